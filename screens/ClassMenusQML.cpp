#include "screens/ClassMenusQML.h"

#include "app/Basic.h"

#include <QWindow>

ClassMenusQML *MenusQML = nullptr;

ClassMenusQML::ClassMenusQML(QQmlEngine *engine, QObject *parent)
    : QObject(parent), viewEngine(engine)
{
    TraceEchoWindows().screenManagerExists = true;
}

ClassMenusQML::~ClassMenusQML()
{
    TraceEchoWindows() = TraceEchoTargets();
}

void ClassMenusQML::SetLogoWindow(QWindow *window, QObject *bridge)
{
    TraceEchoWindows().logo = {window, bridge};
}

void ClassMenusQML::SetLoadingWindow(QWindow *window, QObject *bridge)
{
    TraceEchoWindows().loading = {window, bridge};
}

void ClassMenusQML::SetDownloadsWindow(QWindow *window, QObject *bridge)
{
    TraceEchoWindows().downloads = {window, bridge};
}
