#include "app/program/WebViewStart.h"

#include "app/StartupEnvironment.h"

#include <QDir>
#include <QLibraryInfo>

#ifdef ORVALON3_HAS_QTWEBVIEW
#include <unistd.h>
#endif

bool StartWebView(bool wanted, QString &reason)
{
    reason.clear();
    if (!wanted) {
        reason = QStringLiteral("\"Divers/WebView active\" is off");
        return false;
    }
#ifndef ORVALON3_HAS_QTWEBVIEW
    reason = QStringLiteral("the program was built without Qt WebView (qt6-webview-dev)");
    return false;
#else
    if (qgetenv("O3_QML_BACKEND") == "software" || qgetenv("QT_QUICK_BACKEND") == "software") {
        reason =
            QStringLiteral("the screens are drawn by the software renderer, which cannot show a web view");
        return false;
    }
    const QString imports = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
    if (!QDir(imports + QStringLiteral("/QtWebView")).exists()) {
        reason = QStringLiteral("the QML module QtWebView is not installed in %1 (qml6-module-qtwebview)")
                     .arg(imports);
        return false;
    }
    if (!QDir(imports + QStringLiteral("/QtWebEngine")).exists()) {
        reason = QStringLiteral("the QML module QtWebEngine is not installed in %1 (qml6-module-qtwebengine)")
                     .arg(imports);
        return false;
    }
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    const QString chosen = QString::fromLocal8Bit(qgetenv("QT_WEBVIEW_PLUGIN"));
    if (!DirectoryHasWebViewPlugin(plugins, chosen)) {
        reason = QStringLiteral("no QtWebView plug-in %1in %2/webview (qt6-webview-plugins)")
                     .arg(chosen.isEmpty() ? QString() : chosen + QLatin1Char(' '), plugins);
        return false;
    }
    // WebEngine's sandbox does not run as root.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // What the web engine needs before the application object, the contexts shared between threads
    // and a Qt Quick scene drawn with OpenGL, the start-up environment has set already: the engine
    // (its libraries, 17 MiB, a quarter of a second to load) is loaded when the first web view is made,
    // not at every start before the first sky.
    return true;
#endif
}
