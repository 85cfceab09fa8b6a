#pragma once
// Display settings needed before the application object exists: the OpenGL
// surface format and version, the screen scale of the boxes, and the main
// window's geometry and show mode, read from the start-up keys of orvalon3.ini.
#include "app/MainWindowDefaults.h"

#include <QRect>
#include <QString>

class QOrvalon3View;

struct StartupSettings {
    // Show the main window maximised ("Divers/Main is maximized").
    bool mainIsMaximized = MainWindowDefaults::kMaximized;
    // Swap behaviour name: "DefaultSwapBehavior", "SingleBuffer", "DoubleBuffer", "TripleBuffer" ("3D Settings/Buffer").
    QString buffer = QString::fromLatin1(StartupDefaults::kBuffer);
    // Samples per pixel as a decimal text ("3D Settings/Multisampling").
    QString multisampling = QString::fromLatin1(StartupDefaults::kMultisampling);
    // OpenGL version menu id: "auto", "gl4.3", "gl4.1", "es3.2", "es3.1" ("3D Settings/OpenGL version").
    QString openGLVersion = QString::fromLatin1(StartupDefaults::kOpenGLVersion);
    // Show the main window full screen ("3D Settings/Full screen").
    bool fullScreen = StartupDefaults::kFullScreen;
    // Scale factor of the screens and boxes, 0.5 to 3.0; becomes QT_SCALE_FACTOR ("Divers/Scale boxes").
    double scaleBoxes = StartupDefaults::kScaleBoxes;
    // Swap interval 1 (true) or 0 ("3D Settings/VSync").
    bool vSync = StartupDefaults::kVSync;
    // Left edge of the main window, pixels, virtual desktop ("Divers/Main box posx").
    qint32 mainBoxPosX = MainWindowDefaults::kPosX;
    // Top edge of the main window, pixels ("Divers/Main box posy").
    qint32 mainBoxPosY = MainWindowDefaults::kPosY;
    // Width of the main window, pixels ("Divers/Main box dimx").
    qint32 mainBoxDimX = MainWindowDefaults::kDimX;
    // Height of the main window, pixels ("Divers/Main box dimy").
    qint32 mainBoxDimY = MainWindowDefaults::kDimY;

    // Fills the record from the settings file: 1 when the file does not exist,
    // otherwise the QSettings status (0 no error, 1 access error, 2 format error).
    int Read();
    // Probes the OpenGL versions of the menu choice and sets the application-wide
    // default format; leaves the probe report. Needs the application object.
    void ResolveOpenGLVersion() const;
    // Creates, configures and shows the main window (texts passed to the view
    // unchanged); the view deletes itself on close or when the application quits.
    QOrvalon3View *CreateMainWindow(const QString &text1, const QString &text2) const;
};

// Absolute path of orvalon3.ini, the same file the main view reads and writes.
QString SettingsFilePath();

// Geometry of a shown, not maximised main window: the stored rectangle with its
// left edge and top edge raised to those of the available area (pixels) and its
// size cut to the available size; right and bottom edges are not checked.
QRect ClampMainWindowGeometry(const StartupSettings &settings, const QRect &available);
