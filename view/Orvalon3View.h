#pragma once
// The main view: one OpenGL widget that holds the whole program state.
#include "engine3d/render3D.h"

#include <QOpenGLWidget>
#include <QPointer>

class QLocale;
class QOpenGLDebugMessage;
class QQmlEngine;
class QTimer;
class ReportSender;

class QOrvalon3View : public QOpenGLWidget, public render3D {
    Q_OBJECT
public:
    QOrvalon3View(const QString &text1, const QString &text2, QWidget *parent = nullptr);
    ~QOrvalon3View() override;

    void RequestRepaint() override;

    // GL start (Orvalon3View_gl.cpp): chooses, compiles and links the shader set.
    void InitShaders();
    // Logs a KHR_debug message unless it is a notification.
    void OnOpenGLDebugMessage(const QOpenGLDebugMessage &message);
    // A required shader failed: closes the view when asked, then schedules the quit.
    void ShaderStartupFailed(bool closeView) override;

    // Settings file and configuration files (Orvalon3View_config.cpp).
    void InitVariables();
    void SetDefaultColors1();
    void ModifyCFGFiles(const QString &path, int status);
    void LoadConfigurationFile();
    void SaveConfigurationFile();

    // Crash reports (Orvalon3View_crashreport.cpp).
    void OfferCrashReport();
    void SendCrashReport(const QString &endpoint);

    // Early exit during start-up and orderly stop after a fatal failure.
    void ExitApplication();
    void ShutdownAndQuit();

    // Pending crash report of the previous session (empty when none).
    QString PendingCrashReportPath;
    // Uploader of the crash report, null until the first upload.
    ReportSender *CrashReportSender = nullptr;
    // Session heartbeat timer (15000 ms).
    QTimer *SessionTimer = nullptr;
    // The pending report was already offered in this run.
    bool CrashReportOffered = false;
    // Main settings file: data directory + "/orvalon3.ini".
    QString MainSettingsFile;

    // Start-up frame (Orvalon3View.cpp).
    // "Divers/WebView active" for this run: false when no web-view plug-in exists.
    bool WebViewActive = true;
    // The QML engine that hosts every screen (owned by the view).
    QQmlEngine *viewEngine = nullptr;
    // Set by the exit roads; the view refuses further work.
    bool closing = false;

protected:
    void initializeGL() override;
    void paintGL() override;
};

// LANGUAGES value of a locale: 2 to 10 when it is the default locale of a
// translated language (language, script and main territory), else 1 (English).
int LanguageOfLocale(const QLocale &locale);
