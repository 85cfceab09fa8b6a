// The news box: one news article as rich text in a 300 x 200 window near the
// pointer. Every request replaces the box shown; its window is created 200 ms
// later, and only by the newest request, at that request's place.
#include "screens/ClassMenusQML.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

namespace
{
constexpr int News2DelayMs = 200;
} // namespace

void ClassMenusQML::ShowNews2(const QString &text, int x, int y)
{
    const int sequence = ++news2Sequence;
    DeleteQML(news2Box.window, news2Box.component, news2Box.shown);
    RecordOpened(QStringLiteral("ShowNews2"), {text, x, y});
    if (!viewEngine || !anchorNews2)
        return;
    viewEngine->rootContext()->setContextProperty(QStringLiteral("anchornews2"), anchorNews2);
    delete news2Box.component.data();
    auto *component = new QQmlComponent(viewEngine);
    news2Box.component = component;
    try {
        component->loadUrl(QUrl(QStringLiteral("qrc:///qml/news2.qml")));
        anchorNews2->setProperty("Height", boxHeight);
        anchorNews2->setProperty("Trans", trans);
        anchorNews2->setProperty("text", text);
        anchorNews2->setProperty("command", QString());
        anchorNews2->setProperty("FullScreen", fullScreen);
        if (component->isReady()) {
            news2Box.shown = true;
            raiseRequested = true;
            QTimer::singleShot(News2DelayMs, Qt::PreciseTimer, this,
                               [this, x, y, sequence] { ShowNews2Timeout(x, y, sequence); });
        } else {
            qWarning() << "Component component_news2QML not ready:" << component->errorString();
            delete component;
            news2Box.component = nullptr;
        }
    } catch (...) {
        delete news2Box.component.data();
        news2Box.component = nullptr;
        qWarning() << "Exception escaping the QML display (component_news2QML)";
    }
}

void ClassMenusQML::ShowNews2Timeout(int x, int y, int sequence)
{
    // A newer request took over: its own timer places the box at its own position, so this one
    // leaves the component and the flag alone.
    if (sequence != news2Sequence)
        return;
    auto *component = qobject_cast<QQmlComponent *>(news2Box.component.data());
    if (!component || !component->isReady() || news2Box.window)
        return;
    QQuickWindow *window = CreateBoxWindow(component, QStringLiteral("news2"));
    news2Box.window = window;
    if (!window) {
        qWarning() << "Failed to create window news2QML";
        delete component;
        news2Box.component = nullptr;
        return;
    }
    window->setPosition(x, y);
    window->setWidth(News2BoxWidth);
    window->setHeight(News2BoxHeight);
    if (!window->isVisible()) {
        QPointer<QQuickWindow> guarded(window);
        window->show();
        if (guarded)
            guarded->raise();
    }
}
