#pragma once
// Process environment fixed before the application object exists, and the
// choice and detection of the QtWebView plug-in.
#include <QString>

// Sets QT_QPA_PLATFORM ("xcb") and QSG_RHI_BACKEND ("opengl") when unset,
// QT_AUTO_SCREEN_SCALE_FACTOR=1, the Qt Quick graphics API (software when
// O3_QML_BACKEND or QT_QUICK_BACKEND is exactly "software", else OpenGL), the
// UTF-8 locale codec, shared OpenGL contexts and shader programs linked from
// their sources at every start (no program binaries in Qt's disk cache).
void SetStartupEnvironment();
// Sets QT_WEBVIEW_PLUGIN to the plug-in named by "Divers/WebView plugin" when
// it is found next to the program (programPath, may be empty) or in Qt's
// plug-in folder; an already set QT_WEBVIEW_PLUGIN wins.
void ChooseWebViewPlugin(const QString &programPath);
// True when directory/webview holds a QtWebView plug-in file (named by name, or
// any when name is empty) whose suffix is not "debug".
bool DirectoryHasWebViewPlugin(const QString &directory, const QString &name);
// True when any QtWebView plug-in is found in the application's library paths
// or its own folder. Needs the application object.
bool IsQtWebViewPluginAvailable();
// Whether the program started the information box's web view before its
// application object existed (false until it did, and in every other process).
void SetWebViewStarted(bool started);
bool WebViewStarted();
