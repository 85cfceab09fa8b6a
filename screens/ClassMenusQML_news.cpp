// The news box: one news article as rich text in a 300 x 200 window near the
// pointer. Every request replaces the box shown; its window is created 200 ms
// later, and only by the newest request, at that request's place.
#include "screens/ClassMenusQML.h"

#include <QDebug>
#include <QQmlComponent>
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
    OpenTextBox(news2Box, QStringLiteral("ShowNews2"), QStringLiteral("anchornews2"), anchorNews2,
                QStringLiteral("qrc:///qml/news2.qml"), "component_news2QML", text, x, y, News2DelayMs,
                [this, x, y, sequence] { ShowNews2Timeout(x, y, sequence); });
}

void ClassMenusQML::ShowNews2Timeout(int x, int y, int sequence)
{
    // A newer request took over: its own timer places the box at its own position, so this one
    // leaves the component and the flag alone.
    if (sequence != news2Sequence)
        return;
    QQuickWindow *window = CreateBoxWindowOrDrop(news2Box, QStringLiteral("news2"));
    if (!window)
        return;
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
