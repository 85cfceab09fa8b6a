#pragma once
// The main view: one OpenGL widget that holds the whole program state.
#include "render3D.h"

#include <QOpenGLWidget>

class QOrvalon3View : public QOpenGLWidget, public render3D {
    Q_OBJECT
public:
    QOrvalon3View(const QString &text1, const QString &text2, QWidget *parent = nullptr);
    ~QOrvalon3View() override;

    void RequestRepaint() override;

protected:
    void initializeGL() override;
    void paintGL() override;
};
