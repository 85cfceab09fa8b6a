#pragma once
// What the screens tests share: the QML warnings collected from the first test to the last, one
// engine with the screen manager made on it as the program makes it (its bridges bound under their
// context properties), and the documents from the resources created in that engine as the manager
// creates them. The lookups of a document's elements are in QuickItems.h.
#include "QmlWarnings.h"
#include "QuickItems.h"
#include "screens/ClassMenusQML.h"

#include <QByteArray>
#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QQuickWindow>
#include <QString>
#include <QTest>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace screentest
{

using quickitems::itemWithId;
using quickitems::sceneCentre;

class ScreensFixture
{
  public:
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<ClassMenusQML> manager;

    // From initTestCase: collects the warnings, makes the engine and the screen manager on it, and
    // the build folder's screenshots/ where the tests leave their pictures; false when that folder
    // cannot be made.
    bool start()
    {
        previousHandler = qInstallMessageHandler(collectWarnings);
        engine = std::make_unique<QQmlEngine>();
        manager = std::make_unique<ClassMenusQML>(engine.get());
        return QDir().mkpath(QStringLiteral(ORVALON3_BINARY_DIR "/screenshots"));
    }
    // From cleanupTestCase: the manager and the engine go, and the previous message handler is back.
    void stop()
    {
        manager.reset();
        engine.reset();
        qInstallMessageHandler(previousHandler);
    }

    // The configuration pages' bridge, bound as "anchor".
    QObject *anchor() const { return engine->rootContext()->contextProperty("anchor").value<QObject *>(); }

    // The layout values the manager writes into a page's bridge before the page opens (scale 1,
    // 400 wide, opaque, in a window), with the page's height, then the page's own values: where the
    // manager puts them, on the bridge when it declares the property, else, given the manager's
    // "pageSettings", there.
    static void putLayout(QObject *bridge, double height, const QVariantMap &values = {},
                          QQmlPropertyMap *pageSettings = nullptr)
    {
        bridge->setProperty("Coef", 1.0);
        bridge->setProperty("width", 400.0);
        bridge->setProperty("Trans", 1.0);
        bridge->setProperty("Height", height);
        bridge->setProperty("FullScreen", false);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const QByteArray name = it.key().toLatin1();
            if (pageSettings && bridge->metaObject()->indexOfProperty(name.constData()) < 0)
                pageSettings->insert(it.key(), it.value());
            else
                bridge->setProperty(name.constData(), it.value());
        }
    }
    // The page's value of the property: the bridge's when it declares it, else the one in
    // "pageSettings".
    QVariant pageValue(const QString &name) const
    {
        QObject *bridge = anchor();
        const QByteArray property = name.toLatin1();
        if (bridge->metaObject()->indexOfProperty(property.constData()) >= 0)
            return bridge->property(property.constData());
        return manager->pageSettings->value(name);
    }

    // The document qml/<name>.qml from the resources created in the engine and its window shown,
    // width wide and height high where they are given; null, with the component's errors as a
    // warning, when it cannot be made, and, with waitExposed, when the window is not exposed in time.
    std::unique_ptr<QQuickWindow> open(const QString &name, int width = 0, int height = 0,
                                       bool waitExposed = false) const
    {
        QQmlComponent component(engine.get(), QUrl("qrc:///qml/" + name + ".qml"));
        std::unique_ptr<QObject> root(component.create());
        if (!root) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        if (!qobject_cast<QQuickWindow *>(root.get()))
            return nullptr;
        std::unique_ptr<QQuickWindow> window(static_cast<QQuickWindow *>(root.release()));
        if (width > 0)
            window->setWidth(width);
        if (height > 0)
            window->setHeight(height);
        window->show();
        if (waitExposed && !QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }

    // From cleanup: fails the test that has just run when a warning was collected since init.
    static void verifyNoWarnings()
    {
        QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n')));
    }
};

} // namespace screentest
