#pragma once
// The main view: one OpenGL widget that holds the whole program state.
#include "render3D.h"

#include <QOpenGLWidget>
#include <QPointer>

class QTimer;
class ReportSender;

class QOrvalon3View : public QOpenGLWidget, public render3D {
    Q_OBJECT
public:
    QOrvalon3View(const QString &text1, const QString &text2, QWidget *parent = nullptr);
    ~QOrvalon3View() override;

    void RequestRepaint() override;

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

protected:
    void initializeGL() override;
    void paintGL() override;
};
