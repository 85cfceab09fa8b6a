#include "screens/ClassMenusQML.h"
#include "screens/BoxFirstFrame.h"
#include "screens/NewsImageProvider.h"
#include "screens/ScreenTable.h"

#include "app/Basic.h"
#include "catalogues/FileManager.h"
#include "catalogues/LabelCategories.h"

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqml.h>

ClassMenusQML *MenusQML = nullptr;

namespace
{

// Makes one bridge object, registers its class as a type of the module "MyLib"
// 1.0 (once per process: the screens import the module, though none makes an
// object of its own), also under a later version that some screens import,
// and binds the object under its context property.
template <typename Bridge> Bridge *makeBridge(QQmlEngine *engine, int laterMajor = 0)
{
    [[maybe_unused]] static const int registered = [laterMajor] {
        const char *name = Bridge::staticMetaObject.className();
        if (laterMajor > 1)
            qmlRegisterType<Bridge>("MyLib", laterMajor, 0, name);
        return qmlRegisterType<Bridge>("MyLib", 1, 0, name);
    }();
    auto *bridge = new Bridge;
    if (engine && *Bridge::ContextProperty)
        engine->rootContext()->setContextProperty(QString::fromLatin1(Bridge::ContextProperty), bridge);
    return bridge;
}

// The fonts page's label-class buttons, one per row of the label table that has one, in the table's
// order: {text, word}, the text untranslated (the page translates it in its own context).
QJSValue labelClassButtons(QJSEngine *engine)
{
    QJSValue buttons = engine->newArray();
    quint32 index = 0;
    for (const LabelCategory &category : kLabelCategories) {
        if (!category.pageLabel)
            continue;
        QJSValue button = engine->newObject();
        button.setProperty(QStringLiteral("text"), QString::fromUtf8(category.pageLabel));
        button.setProperty(QStringLiteral("word"), QString::fromUtf8(category.commandWord));
        buttons.setProperty(index++, button);
    }
    QJSValue classes = engine->newObject();
    classes.setProperty(QStringLiteral("fontButtons"), buttons);
    return classes;
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

ClassMenusQML::ClassMenusQML(QQmlEngine *engine, QObject *parent) : QObject(parent), viewEngine(engine)
{
    TraceEchoWindows().screenManagerExists = true;
    // The font faces the screens name, mapped once to faces this system has (module "MyLib" 1.0).
    [[maybe_unused]] static const int fontFaces =
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/FontFaces.qml")), "MyLib", 1, 0, "FontFaces");
    // The label classes of the label table that the pages show (module "MyLib" 1.0).
    [[maybe_unused]] static const int labelClasses =
        qmlRegisterSingletonType("MyLib", 1, 0, "LabelClasses",
                                 [](QQmlEngine *, QJSEngine *engine) { return labelClassButtons(engine); });
    if (engine) {
        newsImageProvider = new NewsImageProvider;
        engine->addImageProvider(QStringLiteral("newsimg"), newsImageProvider);
    }
    // The names stay bound on the root context for every screen made later;
    // "anchorlogo" too, which the start-up logo screen reads.
    pageSettings = new QQmlPropertyMap(this);
    if (engine) {
        engine->rootContext()->setContextProperty(QStringLiteral("pageSettings"), pageSettings);
        engine->rootContext()->setContextProperty(QStringLiteral("pageRows"), QVariantList());
    }
    anchorMenuAndroid = makeBridge<AnchorMenuAndroid>(engine);
    anchorTexte = makeBridge<AnchorTexte>(engine);
    anchorNews2 = makeBridge<AnchorNews2>(engine);
    anchorConfiguration = makeBridge<AnchorConfiguration>(engine);
    // The configuration hubs list their entries from the screens table.
    anchorConfiguration->setProperty("hubEntries", ConfigurationHubEntries());
    anchorInformations = makeBridge<AnchorInformations>(engine);
    anchorEphemeridesResults = makeBridge<AnchorEphemeridesResults>(engine);
    anchorBoite = makeBridge<AnchorBoite>(engine);
    anchorInformationsSups = makeBridge<AnchorInformationsSups>(engine);
    anchorTelechargements = makeBridge<AnchorTelechargements>(engine);
    telechargementsTimer = new QTimer(this);
    telechargementsTimer->setSingleShot(true);
    connect(telechargementsTimer, &QTimer::timeout, this, &ClassMenusQML::CreateTelechargementsWindow);
    anchorSelection = makeBridge<AnchorSelection>(engine);
    anchorPresentation = makeBridge<AnchorPresentation>(engine, 3);
    anchorChargement = makeBridge<AnchorChargement>(engine);
    chargementTimer = new QTimer(this);
    chargementTimer->setSingleShot(true);
    connect(chargementTimer, &QTimer::timeout, this, [this] {
        TraceDebug(QStringLiteral("LOADING timer chargementTimer echo -> CreateChargementWindow"));
        CreateChargementWindow();
    });
    anchorAide = makeBridge<AnchorAide>(engine);
    anchorEphemerides = makeBridge<AnchorEphemerides>(engine);
    anchorLeversCouchers = makeBridge<AnchorLeversCouchers>(engine);
    anchorLogo = makeBridge<AnchorLogo>(engine);
    // The splash document is loaded once and kept for the manager's life; no window is made from it
    // (the start-up picture is the widget splash). It is compiled on the engine's loader thread while
    // the start-up goes on: its imports (the Qt Quick modules) took the start a twentieth of a second
    // of waiting.
    if (engine) {
        auto *logo = new QQmlComponent(engine);
        logo->loadUrl(QUrl(QStringLiteral("qrc:///qml/logo_old.qml")), QQmlComponent::Asynchronous);
        logoBox.component = logo;
    }
    anchorObservation = makeBridge<AnchorObservation>(engine);
    anchorOculaires = makeBridge<AnchorOculaires>(engine);
    anchorTelescopeIndi = makeBridge<AnchorTelescopeIndi>(engine);

    stripShown = true;
    // The boxes CloseAll closes: the loading window and the hub, every screen of the screens table,
    // then the other boxes.
    boxSlots = {{&loadingBox, &loadingShown, "chargement"}, {&configurationHub, &hubShown, "configuration"}};
    rowSlots.resize(ScreenRows().size());
    pageSnapshots.resize(ScreenRows().size());
    for (const ScreenRow &row : ScreenRows())
        if (row.document)
            boxSlots.append(
                {&ScreenSlot(row), row.shown ? &(this->*row.shown) : &ScreenSlot(row).shown, row.traceName});
    boxSlots += {
        {&fontSizesPage, &fontSizesPageShown, "other"},
        {&observationHub, &observationHub.shown, "observation"},
        {&informationBox, &informationBox.shown, "informations"},
        {&downloadsBox, &downloadsShown, "telechargements"},
        {&searchBox, &searchBox.shown, "selection"},
        {&searchBox, &searchSimplified, "selection"},
        {&homeBox, &presentationShown, "presentation"},
        {&helpBox, &helpBox.shown, "aide"},
        {&ephemeridesBox, &ephemeridesBox.shown, "ephemerides"},
        {&ephemeridesResults, &ephemeridesResults.shown, "other"},
        {&messageBox, &messageBox.shown, "boite"},
        {&riseSetBox, &riseSetBox.shown, "leverscouchers"},
        {&indiController, &indiController.shown, "other"},
        {&textBox, &textBox.shown, "texte"},
        {&news2Box, &news2Box.shown, "news2"},
        {&touchMenu1, &compactMenuShown, "menuAndroid1"},
        {&touchMenu2, &secondaryMenuShown, "menuAndroid2"},
        {&touchMenuFull, &fullMenuShown, "menuAndroid"},
    };
}

ClassMenusQML::~ClassMenusQML()
{
    CloseAll();
    DeleteQML(strip.window, strip.component, stripShown);
    delete logoBox.component.data();
    TraceEchoWindows() = TraceEchoTargets();
    for (QObject *bridge : Bridges())
        bridge->deleteLater();
}

QList<QObject *> ClassMenusQML::Bridges() const
{
    return {anchorMenuAndroid,
            anchorTexte,
            anchorNews2,
            anchorConfiguration,
            anchorInformations,
            anchorEphemeridesResults,
            anchorBoite,
            anchorInformationsSups,
            anchorTelechargements,
            anchorSelection,
            anchorPresentation,
            anchorChargement,
            anchorAide,
            anchorEphemerides,
            anchorLeversCouchers,
            anchorLogo,
            anchorObservation,
            anchorOculaires,
            anchorTelescopeIndi};
}

void ClassMenusQML::SetLoadingWindow(QWindow *window, QObject *bridge)
{
    TraceEchoWindows().loading = {window, bridge};
}

void ClassMenusQML::SetDownloadsWindow(QWindow *window, QObject *bridge)
{
    TraceEchoWindows().downloads = {window, bridge};
}

void ClassMenusQML::SetNewsImagePath(const QString &path)
{
    if (newsImageProvider)
        newsImageProvider->SetBaseDirectory(path);
}

// ---------------------------------------------------------------------------------------------
// Closing.
// ---------------------------------------------------------------------------------------------

bool DisposeBoxWindow(QPointer<QWindow> &window, QPointer<QObject> &component)
{
    QWindow *closing = window;
    // The window the keys go to, not any window of the main window's family: every box counts as active
    // (QWindow::isActive) while the sky or another box has the keys.
    const bool hadKeys = QGuiApplication::focusWindow() == closing;
    closing->close();
    closing->deleteLater();
    delete component.data();
    component = nullptr;
    window = nullptr;
    return hadKeys;
}

void ClassMenusQML::DeleteQML(QPointer<QWindow> &window, QPointer<QObject> &component, bool &shown)
{
    if (window) {
        qWarning().noquote() << QStringLiteral("TRACE BOITE DeleteQML fenetre=%1 composant=%2")
                                    .arg(BoxTraceName(window), flag(component));
        shown = false;
        if (DisposeBoxWindow(window, component))
            ReturnKeysToSky();
        return;
    }
    if (component) {
        const auto *loaded = qobject_cast<QQmlComponent *>(component.data());
        qWarning().noquote() << QStringLiteral("TRACE BOITE DeleteQML : component deleted %1")
                                    .arg(loaded ? loaded->url().toString() : QString());
        delete component.data();
        component = nullptr;
    }
}

void ClassMenusQML::ReturnKeysToSky()
{
    // Once the event loop is back: a box opened meanwhile (the page a hub hands over to, whatever
    // the order of the closing and the showing) has asked for the keys and keeps them.
    QTimer::singleShot(0, this, [this] {
        if (parentWindow && !(keysBox && keysBox->isVisible()))
            parentWindow->requestActivate();
    });
}

void ClassMenusQML::DeleteQML(QmlBoxSlot &box)
{
    DeleteQML(box.window, box.component, box.shown);
}

void ClassMenusQML::CloseAll()
{
    // A hub about to come back for a page that slid out would close what is opened now.
    ++hubReturnSequence;
    hubComingBack = false;
    for (const BoxEntry &entry : std::as_const(boxSlots)) {
        if (entry.box == &downloadsBox && *entry.shown && !downloadsBox.window) {
            if (downloadsBox.component || telechargementsTimer->isActive())
                qWarning().noquote() << "TRACE BOITE CloseAll : creation download ignoree";
            continue;
        }
        DeleteQML(entry.box->window, entry.box->component, *entry.shown);
    }
    // Flags the view keeps beside the slots' own: nothing is shown any more
    // (but a downloads box still waiting for its window).
    boxShown = presentationShown = infoBoxShown = searchBoxShown = messageBoxShown = false;
    touchMenuShown = compactMenuShown = secondaryMenuShown = fullMenuShown = false;
}

void ClassMenusQML::CloseSearchMenu()
{
    if (searchBox.window && searchBox.window->isVisible() && searchSimplified) {
        searchSimplified = false;
        searchBoxShown = false;
        DeleteQML(searchBox.window, searchBox.component, searchBox.shown);
    }
    touchSearchStarted = false;
}

void ClassMenusQML::CloseAndroidMenus()
{
    DeleteQML(touchMenuFull.window, touchMenuFull.component, fullMenuShown);
    DeleteQML(touchMenu1.window, touchMenu1.component, compactMenuShown);
    DeleteQML(touchMenu2.window, touchMenu2.component, secondaryMenuShown);
    touchMenuFull.shown = touchMenu1.shown = touchMenu2.shown = false;
    compactMenuShown = secondaryMenuShown = fullMenuShown = false;
}

void ClassMenusQML::CloseTexteQML()
{
    ++texteSequence;
    if (textBox.window && textBox.shown) {
        DisposeBoxWindow(textBox.window, textBox.component);
        textBox.shown = false;
    } else if (!textBox.window && textBox.component) {
        // A request still waiting for its timer: its timer now finds itself
        // superseded and leaves everything alone, so the close releases it here.
        delete textBox.component.data();
        textBox.component = nullptr;
        textBox.shown = false;
    }
}

QString ClassMenusQML::BoxTraceName(const QWindow *window) const
{
    if (!window)
        return QStringLiteral("other");
    const std::pair<const QmlBoxSlot *, const char *> order[] = {
        {&informationBox, "informations"},
        {&strip, "informationsSups"},
        {&messageBox, "boite"},
        {&searchBox, "selection"},
        {&configurationHub, "configuration"},
        {&observationHub, "observation"},
        {&helpBox, "aide"},
        {&ephemeridesBox, "ephemerides"},
        {&riseSetBox, "leverscouchers"},
        {&downloadsBox, "telechargements"},
        {&homeBox, "presentation"},
        {&textBox, "texte"},
        {&news2Box, "news2"},
        {&loadingBox, "chargement"},
        {&touchMenuFull, "menuAndroid"},
        {&touchMenu1, "menuAndroid1"},
        {&touchMenu2, "menuAndroid2"},
        {&modulesPage, "configuration_modules"},
    };
    for (const auto &[box, name] : order)
        if (box->window && box->window == window)
            return QString::fromLatin1(name);
    return QStringLiteral("other");
}

// ---------------------------------------------------------------------------------------------
// The common box opener.
// ---------------------------------------------------------------------------------------------

void ClassMenusQML::AfficherBoiteQML(const QmlBoxConfig &config)
{
    CloseAll();
    CloseSearchMenu();
    CloseAndroidMenus();
    QmlBoxSlot &box = *config.box;
    if (box.window) {
        bool ownFlag = false;
        DeleteQML(box.window, box.component, ownFlag);
    }
    if (!viewEngine)
        return;
    QQmlComponent *component = NewBoxComponent(box, config.contextName, config.anchor);
    try {
        component->loadUrl(QUrl(config.url));
        if (QObject *anchor = config.anchor)
            WriteCommonProperties(anchor);
        // The settings the table places on the page, then what the page's opener adds or shows in
        // its own way.
        WritePageSettings(QFileInfo(QUrl(config.url).path()).completeBaseName(), config.anchor);
        if (config.initializer)
            config.initializer(config.anchor);
        if (!component->isReady()) {
            qWarning() << "Component not ready:" << component->errorString();
            box.DropComponent();
            return;
        }
        QQuickWindow *window = CreateBoxWindow(component, config.contextName);
        box.window = window;
        if (!window) {
            qWarning() << "Failed to create window for" << config.url;
            box.DropComponent();
            return;
        }
        if (config.itemsAfterFirstFrame)
            ShowContentAfterFirstFrame(window);
        int width = window->width();
        if (width <= 0)
            width = boxWidth;
        if (width <= 0)
            width = viewWidth;
        if (screenOrientation == Qt::PortraitOrientation ||
            screenOrientation == Qt::InvertedPortraitOrientation)
            width = std::min(width, viewWidth);
        window->setWidth(width);
        window->setHeight(boxHeight);
        window->setPosition(viewX, boxTop);
        window->setColor(Qt::black);
        window->show();
        // The box the user opened takes the keys (its scrolling keys, Escape) and holds them until it
        // closes.
        keysBox = window;
        window->requestActivate();
    } catch (...) {
        box.DropComponent();
        qWarning() << "Exception escaping the QML display of" << config.url;
        return;
    }
    slideVelocity = fastSlide ? 150 : slideSpeed;
    boxShown = true;
}

const FileManager &ClassMenusQML::ShownSettings() const
{
    return shownSettings ? *shownSettings : FileManager::StartValues();
}

void ClassMenusQML::WritePageSettings(const QString &document, QObject *bridge)
{
    if (!bridge)
        return;
    QVariantList rows;
    for (const FileManager::PageSetting &shown : ShownSettings().PageSettings(document)) {
        // The pages show the settings the table places on them from "pageSettings" (no bridge
        // declares one of them: their reader looks there for a property the bridge lacks).
        pageSettings->insert(QString::fromLatin1(shown.property), shown.value);
        if (shown.label.isEmpty())
            continue;
        const QString kind = shown.flag                ? QStringLiteral("flag")
                             : shown.choices.isEmpty() ? QStringLiteral("number")
                                                       : QStringLiteral("choice");
        rows << QVariantMap{{QStringLiteral("property"), QString::fromLatin1(shown.property)},
                            {QStringLiteral("text"), shown.label},
                            {QStringLiteral("enabledWith"), QString::fromLatin1(shown.enabledWith)},
                            {QStringLiteral("kind"), kind},
                            {QStringLiteral("place"), rows.size()},
                            {QStringLiteral("whole"), shown.whole},
                            {QStringLiteral("lowest"), shown.lowest},
                            {QStringLiteral("highest"), shown.highest},
                            {QStringLiteral("choices"), shown.choices}};
    }
    if (viewEngine)
        viewEngine->rootContext()->setContextProperty(QStringLiteral("pageRows"), rows);
}

QQuickWindow *ClassMenusQML::CreateBoxWindow(QQmlComponent *component, const QString &boxName)
{
    if (!component)
        return nullptr;
    QObject *root = nullptr;
    try {
        // The window belongs to the main window before the document can show it: the window manager
        // then keeps it above the sky, in full screen too and when the sky is clicked.
        root = component->beginCreate(viewEngine ? viewEngine->rootContext() : nullptr);
        if (auto *window = qobject_cast<QWindow *>(root)) {
            if (parentWindow)
                window->setTransientParent(parentWindow);
            // A box draws without multisampling: its items smooth their own edges, and on Mesa's
            // software renderer every multisampled window's context kept about 14 MiB after the
            // window was gone, so that each box opened made the program grow for good.
            QSurfaceFormat format = window->requestedFormat();
            format.setSamples(0);
            window->setFormat(format);
        }
        component->completeCreate();
    } catch (...) {
        qWarning() << "QML:" << boxName << "- exception while creating the window";
        return nullptr;
    }
    if (auto *window = qobject_cast<QQuickWindow *>(root)) {
        window->installEventFilter(this);
        QPointer<QQuickWindow> guarded(window);
        connect(window, &QQuickWindow::sceneGraphError, this,
                [guarded, boxName](QQuickWindow::SceneGraphError, const QString &message) {
                    qWarning() << "QML:" << boxName << "- scene graph error:" << message;
                    if (guarded) {
                        guarded->setVisible(false);
                        guarded->close();
                    }
                });
        return window;
    }
    if (root)
        root->deleteLater();
    qWarning() << "QML:" << boxName << "- racine autre que QQuickWindow :" << component->errorString();
    return nullptr;
}

QQuickWindow *ClassMenusQML::CreateBoxWindowOrDrop(QmlBoxSlot &box, const QString &boxName)
{
    QQmlComponent *component = box.ReadyComponent();
    if (!component || box.window)
        return nullptr;
    QQuickWindow *window = CreateBoxWindow(component, boxName);
    box.window = window;
    if (!window) {
        qWarning().noquote() << QStringLiteral("Failed to create window %1QML").arg(boxName);
        box.DropComponent();
    }
    return window;
}

QQmlComponent *ClassMenusQML::NewBoxComponent(QmlBoxSlot &box, const QString &contextName, QObject *bridge)
{
    if (viewEngine)
        viewEngine->rootContext()->setContextProperty(contextName, bridge);
    box.DropComponent();
    if (!viewEngine)
        return nullptr;
    auto *component = new QQmlComponent(viewEngine);
    box.component = component;
    return component;
}

void ClassMenusQML::LoadBoxDocument(QmlBoxSlot &box, QQmlComponent *component, const QString &url,
                                    const char *logName, const std::function<void()> &writeValues,
                                    const std::function<void()> &onReady)
{
    try {
        component->loadUrl(QUrl(url));
        writeValues();
        if (component->isReady()) {
            onReady();
        } else {
            qWarning() << "Component" << logName << "not ready:" << component->errorString();
            box.DropComponent();
        }
    } catch (...) {
        box.DropComponent();
        qWarning().noquote()
            << QStringLiteral("Exception escaping the QML display (%1)").arg(QLatin1String(logName));
    }
}

QQmlComponent *QmlBoxSlot::ReadyComponent() const
{
    auto *loaded = qobject_cast<QQmlComponent *>(component.data());
    return loaded && loaded->isReady() ? loaded : nullptr;
}

void QmlBoxSlot::DropComponent()
{
    delete component.data();
    component = nullptr;
}

void ClassMenusQML::ShowAndRaiseBox(QWindow *window)
{
    QPointer<QWindow> guarded(window);
    if (!guarded)
        return;
    guarded->show();
    if (guarded)
        guarded->raise();
    else
        qWarning().noquote() << "TRACE BOITE window destroyed while shown";
}
