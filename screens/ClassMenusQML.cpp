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

void ClassMenusQML::CloseAll()
{
    for (QmlBoxSlot *box : {&messageBox, &homeBox, &downloadsBox, &optionsPage, &observationDatePage, &strip,
                            &informationBox, &riseSetBox, &telescopePage, &indiController, &eyepieceEditor,
                            &animationPage, &maintenancePage, &searchBox, &starCataloguePage, &display3DPage,
                            &fontsPage, &fontSizesPage, &ephemeridesBox, &ephemeridesResults, &textBox, &news2Box,
                            &touchMenu1, &touchMenu2, &touchMenuFull}) {
        if (box->window)
            box->window->close();
        box->shown = false;
    }
    boxShown = presentationShown = infoBoxShown = searchBoxShown = messageBoxShown = downloadsShown = false;
    touchMenuShown = compactMenuShown = secondaryMenuShown = fullMenuShown = false;
}
