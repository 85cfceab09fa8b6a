#pragma once
// The screen manager: opens, places and closes the Qt Quick screens over the
// main view on the view's QML engine. One instance, created by the main view.
#include <QObject>
#include <QPointer>

class QQmlEngine;
class QWindow;

class ClassMenusQML : public QObject {
    Q_OBJECT
public:
    // engine: the view's QML engine that hosts every screen (not owned).
    explicit ClassMenusQML(QQmlEngine *engine, QObject *parent = nullptr);
    ~ClassMenusQML() override;

    // Publishes a window into which the log writer echoes loading lines (null
    // window: closed); bridge is the window's bridge object.
    void SetLogoWindow(QWindow *window, QObject *bridge);
    void SetLoadingWindow(QWindow *window, QObject *bridge);
    void SetDownloadsWindow(QWindow *window, QObject *bridge);

    // The view's QML engine.
    QQmlEngine *viewEngine = nullptr;
};

// The one screen manager (null before the main view creates it and after its destruction).
extern ClassMenusQML *MenusQML;
