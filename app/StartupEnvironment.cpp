#include "app/StartupEnvironment.h"

#include "app/StartupSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSettings>
#include <QStringList>
#include <QTextCodec>

void SetStartupEnvironment()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (!qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        qputenv("QSG_RHI_BACKEND", "opengl");
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "1");

    const bool software =
        qgetenv("O3_QML_BACKEND") == "software" || qgetenv("QT_QUICK_BACKEND") == "software";
    QQuickWindow::setGraphicsApi(software ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL);

    if (QTextCodec *utf8 = QTextCodec::codecForName("UTF-8"))
        QTextCodec::setCodecForLocale(utf8);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Every start links its shader programs from their sources, not from the program binaries Qt keeps
    // under the user's cache folder. With that cache on, a program given its sources holds no shader
    // objects until it is linked, and the start tells a variant program that was built by its shader
    // objects: the variant programs (the navigation view's globes, the Earth's night side, the sky sphere
    // over the cleared colour, the horizon glow) were never linked and their draws took the ordinary
    // programs (the whole Earth with the day side's program: the 3D view's moving frame 124 ms of
    // processor against 72 ms). Mesa's own shader cache still spares the second start the compilation.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
}

bool DirectoryHasWebViewPlugin(const QString &directory, const QString &name)
{
    if (directory.isEmpty())
        return false;
    const QDir webview(directory + QStringLiteral("/webview"));
    if (!webview.exists())
        return false;
    const QString pattern =
        name.isEmpty() ? QStringLiteral("*qtwebview_*") : QStringLiteral("*qtwebview_%1.*").arg(name);
    const QFileInfoList files = webview.entryInfoList({pattern}, QDir::Files, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        if (file.suffix().compare(QLatin1String("debug"), Qt::CaseInsensitive) != 0)
            return true;
    }
    return false;
}

void ChooseWebViewPlugin(const QString &programPath)
{
    const QByteArray imposed = qgetenv("QT_WEBVIEW_PLUGIN");
    if (!imposed.isEmpty()) {
        qWarning() << "O3: QtWebView plug-in set by the environment:" << QString::fromLocal8Bit(imposed);
        return;
    }

    QString name;
    {
        QSettings settings(SettingsFilePath(), QSettings::IniFormat);
        name = settings.value(QStringLiteral("Divers/WebView plugin"), QString()).toString().trimmed();
    }
    if (name.compare(QLatin1String("native"), Qt::CaseInsensitive) == 0)
        name.clear();
    if (name.isEmpty())
        return;

    QStringList directories;
    if (!programPath.isEmpty()) {
        const QString programDirectory = QFileInfo(programPath).absolutePath();
        directories << programDirectory << programDirectory + QStringLiteral("/plugins");
    }
    directories << QLibraryInfo::path(QLibraryInfo::PluginsPath);

    for (const QString &directory : std::as_const(directories)) {
        if (DirectoryHasWebViewPlugin(directory, name)) {
            qputenv("QT_WEBVIEW_PLUGIN", name.toLocal8Bit());
            qWarning() << "O3: QtWebView plug-in:" << name;
            return;
        }
    }
    qWarning() << "O3: QtWebView plug-in" << name
               << "not found, Qt's default choice kept. Folders searched:" << directories;
}

bool IsQtWebViewPluginAvailable()
{
    const QByteArray chosen = qgetenv("QT_WEBVIEW_PLUGIN");
    if (chosen.isEmpty())
        qWarning() << "O3: QtWebView plug-in (QT_WEBVIEW_PLUGIN)"
                   << "(not set, Qt's default choice)";
    else
        qWarning() << "O3: QtWebView plug-in (QT_WEBVIEW_PLUGIN)" << QString::fromLocal8Bit(chosen);

    QStringList paths = QCoreApplication::libraryPaths();
    const QString applicationDirectory = QCoreApplication::applicationDirPath();
    if (!applicationDirectory.isEmpty() && !paths.contains(applicationDirectory))
        paths << applicationDirectory;

    for (const QString &path : std::as_const(paths)) {
        if (DirectoryHasWebViewPlugin(path, QString()))
            return true;
    }
    qWarning() << "O3: no QtWebView plug-in (\"webview\" subfolder) found in:" << paths;
    return false;
}

namespace
{
bool webViewStarted = false;
} // namespace

void SetWebViewStarted(bool started)
{
    webViewStarted = started;
}

bool WebViewStarted()
{
    return webViewStarted;
}
