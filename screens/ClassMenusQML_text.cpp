// The text box: a one-line bubble with the hint of the object or icon under
// the pointer. Every request replaces the bubble; its window is created 200 ms
// later, and only by the newest request.
#include "screens/ClassMenusQML.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

namespace
{
constexpr int TexteDelayMs = 200;
constexpr int TexteHeight = 30; // pixels
} // namespace

bool ClassMenusQML::TakeViewPress()
{
    if (downloadsShown || loadingShown)
        return false;
    if (textBox.IsUp())
        textBox.shown = false;
    if (news2Box.IsUp())
        news2Box.shown = false;
    return true;
}

void ClassMenusQML::ShowTexte(const QString &text, int x, int y)
{
    const int sequence = ++texteSequence;
    OpenTextBox(textBox, QStringLiteral("ShowTexte"), QStringLiteral("anchortexte"), anchorTexte,
                QStringLiteral("qrc:///qml/texte.qml"), "component_texteQML", text, x, y, TexteDelayMs,
                [this, x, y, text, sequence] { ShowTexteTimeout(x, y, text, sequence); });
}

void ClassMenusQML::OpenTextBox(QmlBoxSlot &box, const QString &opener, const QString &contextName,
                                QObject *bridge, const QString &url, const char *logName, const QString &text,
                                int x, int y, int delayMs, const std::function<void()> &timeout)
{
    DeleteQML(box.window, box.component, box.shown);
    RecordOpened(opener, {text, x, y});
    if (!viewEngine || !bridge)
        return;
    QQmlComponent *component = NewBoxComponent(box, contextName, bridge);
    LoadBoxDocument(
        box, component, url, logName,
        [this, bridge, &text] {
            bridge->setProperty("Height", boxHeight);
            bridge->setProperty("Trans", trans);
            bridge->setProperty("text", text);
            bridge->setProperty("command", QString());
            bridge->setProperty("FullScreen", fullScreen);
        },
        [this, &box, delayMs, timeout] {
            box.shown = true;
            raiseRequested = true;
            QTimer::singleShot(delayMs, Qt::PreciseTimer, this, timeout);
        });
}

// The request's text was written to the strip's bridge when the request was made.
void ClassMenusQML::ShowTexteTimeout(int x, int y, const QString &, int sequence)
{
    if (sequence != texteSequence) {
        // A newer request (or a close) took over: the component and the flag are
        // the newer request's, so this one leaves them alone.
        qDebug().noquote() << "[texteQML] Timer invalidated by a newer call (seq " << sequence << "->"
                           << texteSequence << ")";
        return;
    }
    const bool ready = textBox.ReadyComponent() != nullptr;
    qWarning().noquote() << QStringLiteral(
                                "TRACE BULLE deferred creation seq=%1 window=%2 component_ready=%3")
                                .arg(sequence)
                                .arg(textBox.window ? 1 : 0)
                                .arg(ready ? 1 : 0);
    if (!ready || textBox.window)
        return;
    QQuickWindow *window = CreateBoxWindowOrDrop(textBox, QStringLiteral("texte"));
    if (!window)
        return;
    const int width = anchorTexte ? anchorTexte->property("width").toInt() : 0;
    window->setPosition(x, y);
    window->setWidth(width);
    window->setHeight(TexteHeight);
    QSurfaceFormat format = window->format();
    format.setAlphaBufferSize(8);
    window->setFormat(format);
    window->setColor(Qt::transparent);
    if (!window->isVisible()) {
        QPointer<QQuickWindow> guarded(window);
        window->show();
        if (guarded)
            guarded->raise();
        else
            qWarning().noquote() << "TRACE BULLE window destroyed while shown";
    }
}
