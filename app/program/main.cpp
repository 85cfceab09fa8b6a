#include "Orvalon3View.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    auto *view = new QOrvalon3View(QString(), QString());
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->show();
    return app.exec();
}
