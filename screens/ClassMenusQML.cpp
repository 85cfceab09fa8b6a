#include "screens/ClassMenusQML.h"

#include "app/Basic.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QWindow>
#include <QtQml/qqml.h>

ClassMenusQML *MenusQML = nullptr;

namespace
{

// Makes one bridge object, registers its class as a type of the module "MyLib"
// 1.0 (once per process: the screens import the module, though none makes an
// object of its own) and binds the object under its context property.
template <typename Bridge> Bridge *makeBridge(QQmlEngine *engine)
{
    static const int registered =
        qmlRegisterType<Bridge>("MyLib", 1, 0, Bridge::staticMetaObject.className());
    Q_UNUSED(registered);
    auto *bridge = new Bridge;
    if (engine && *Bridge::ContextProperty)
        engine->rootContext()->setContextProperty(QString::fromLatin1(Bridge::ContextProperty), bridge);
    return bridge;
}

} // namespace

ClassMenusQML::ClassMenusQML(QQmlEngine *engine, QObject *parent)
    : QObject(parent), viewEngine(engine)
{
    TraceEchoWindows().screenManagerExists = true;
    // The names stay bound on the root context for every screen made later;
    // "anchorlogo" too, which the start-up logo screen reads.
    anchorMenuAndroid = makeBridge<AnchorMenuAndroid>(engine);
    anchorTexte = makeBridge<AnchorTexte>(engine);
    anchorNews2 = makeBridge<AnchorNews2>(engine);
    anchorConfiguration = makeBridge<AnchorConfiguration>(engine);
    anchorInformations = makeBridge<AnchorInformations>(engine);
    anchorEphemeridesResults = makeBridge<AnchorEphemeridesResults>(engine);
    anchorBoite = makeBridge<AnchorBoite>(engine);
    anchorInformationsSups = makeBridge<AnchorInformationsSups>(engine);
    anchorTelechargements = makeBridge<AnchorTelechargements>(engine);
    anchorSelection = makeBridge<AnchorSelection>(engine);
    anchorPresentation = makeBridge<AnchorPresentation>(engine);
    anchorChargement = makeBridge<AnchorChargement>(engine);
    anchorAide = makeBridge<AnchorAide>(engine);
    anchorEphemerides = makeBridge<AnchorEphemerides>(engine);
    anchorLeversCouchers = makeBridge<AnchorLeversCouchers>(engine);
    anchorLogo = makeBridge<AnchorLogo>(engine);
    anchorObservation = makeBridge<AnchorObservation>(engine);
    anchorOculaires = makeBridge<AnchorOculaires>(engine);
    anchorTelescopeIndi = makeBridge<AnchorTelescopeIndi>(engine);
}

ClassMenusQML::~ClassMenusQML()
{
    TraceEchoWindows() = TraceEchoTargets();
    for (QObject *bridge : Bridges())
        bridge->deleteLater();
}

QList<QObject *> ClassMenusQML::Bridges() const
{
    return {anchorMenuAndroid, anchorTexte, anchorNews2, anchorConfiguration, anchorInformations,
            anchorEphemeridesResults, anchorBoite, anchorInformationsSups, anchorTelechargements,
            anchorSelection, anchorPresentation, anchorChargement, anchorAide, anchorEphemerides,
            anchorLeversCouchers, anchorLogo, anchorObservation, anchorOculaires, anchorTelescopeIndi};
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
