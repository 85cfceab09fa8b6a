#include "Orvalon3View.h"

#include <QOpenGLFunctions>

QOrvalon3View::QOrvalon3View(const QString &, const QString &, QWidget *parent)
    : QOpenGLWidget(parent)
{
}

QOrvalon3View::~QOrvalon3View() = default;

void QOrvalon3View::RequestRepaint()
{
    update();
}

void QOrvalon3View::initializeGL()
{
}

void QOrvalon3View::paintGL()
{
    auto *f = context()->functions();
    f->glClearColor(0.f, 0.f, 0.f, 1.f);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void QOrvalon3View::ExitApplication() {}
void QOrvalon3View::ShutdownAndQuit() {}
