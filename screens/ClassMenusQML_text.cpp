// The text box: a one-line bubble with the hint of the object or icon under
// the pointer. Every request replaces the bubble; its window is created 200 ms
// later, and only by the newest request.
#include "screens/ClassMenusQML.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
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
    DeleteQML(textBox.window, textBox.component, textBox.shown);
    RecordOpened(QStringLiteral("ShowTexte"), {text, x, y});
    if (!viewEngine)
        return;
    viewEngine->rootContext()->setContextProperty(QStringLiteral("anchortexte"), anchorTexte);
    delete textBox.component.data();
    auto *component = new QQmlComponent(viewEngine);
    textBox.component = component;
    try {
        component->loadUrl(QUrl(QStringLiteral("qrc:///qml/texte.qml")));
        anchorTexte->setProperty("Height", boxHeight);
        anchorTexte->setProperty("Trans", trans);
        anchorTexte->setProperty("text", text);
        anchorTexte->setProperty("command", QString());
        anchorTexte->setProperty("FullScreen", fullScreen);
        if (component->isReady()) {
            textBox.shown = true;
            raiseRequested = true;
            QTimer::singleShot(TexteDelayMs, Qt::PreciseTimer, this,
                               [this, x, y, text, sequence] { ShowTexteTimeout(x, y, text, sequence); });
        } else {
            qWarning() << "Component component_texteQML not ready:" << component->errorString();
            delete component;
            textBox.component = nullptr;
        }
    } catch (...) {
        delete textBox.component.data();
        textBox.component = nullptr;
        qWarning() << "Exception escaping the QML display (component_texteQML)";
    }
}

// The request's text was written to the strip's bridge when the request was made.
void ClassMenusQML::ShowTexteTimeout(int x, int y, const QString &, int sequence)
{
    if (sequence != texteSequence) {
        // A newer request (or a close) took over: the component and the flag are
        // the newer request's, so this one leaves them alone.
        qDebug().noquote() << "[texteQML] Timer invalidé par un nouvel appel (seq " << sequence << "->"
                           << texteSequence << ")";
        return;
    }
    auto *component = qobject_cast<QQmlComponent *>(textBox.component.data());
    const bool ready = component && component->isReady();
    qWarning().noquote() << QStringLiteral(
                                "TRACE BULLE creation differee seq=%1 fenetre=%2 composant_pret=%3")
                                .arg(sequence)
                                .arg(textBox.window ? 1 : 0)
                                .arg(ready ? 1 : 0);
    if (!ready || textBox.window)
        return;
    QQuickWindow *window = CreateBoxWindow(component, QStringLiteral("texte"));
    textBox.window = window;
    if (!window) {
        qWarning() << "Failed to create window texteQML";
        delete component;
        textBox.component = nullptr;
        return;
    }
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
            qWarning().noquote() << "TRACE BULLE fenetre detruite pendant show";
    }
}
