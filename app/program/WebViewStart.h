#pragma once
// The start of the web view that the object information box shows its
// encyclopedia article in: it must run before the application object exists.
#include <QString>

// Starts the web view when "Divers/WebView active" (wanted) is on and the
// platform has what it needs: the QtWebView module and its WebEngine plug-in,
// and a Qt Quick scene drawn with OpenGL. As root, WebEngine's sandbox is
// switched off (it refuses to run otherwise). The engine itself is loaded
// when the first web view is made. False, with the reason in
// reason, when it cannot start: the information box then shows its pages in
// rich text.
bool StartWebView(bool wanted, QString &reason);
