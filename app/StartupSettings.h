#pragma once
// Display settings needed before the application object exists: the OpenGL
// surface format and version, the screen scale of the boxes, and the main
// window's geometry and show mode, read from the start-up keys of orvalon3.ini.
#include "app/MainWindowDefaults.h"

#include <QList>
#include <QRect>
#include <QString>

class QOrvalon3View;

struct StartupSettings {
    // Show the main window maximised ("Divers/Main is maximized").
    bool mainIsMaximized = MainWindowDefaults::kMaximized;
    // Swap behaviour name: "DefaultSwapBehavior", "SingleBuffer", "DoubleBuffer", "TripleBuffer" ("3D
    // Settings/Buffer").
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

// Geometry of a shown, not maximised main window on a screen whose available area is given (pixels of
// the virtual desktop): a stored side below the smallest window (MainWindowDefaults::kMinDimX, kMinDimY)
// is replaced by the default side, a side larger than the area is cut to it, and the window is moved
// to lie wholly within the area. When anything was changed, problem receives the log line that says
// what was stored and what is used instead.
QRect ClampMainWindowGeometry(const StartupSettings &settings, const QRect &available,
                              QString *problem = nullptr);
// The available area (pixels) of the screen the main window opens on, among the areas of the screens
// present (the primary first): the one that holds the centre of the stored rectangle (its top-left
// corner when a side is too small), else the primary's. A null rectangle when there is no screen.
QRect MainWindowScreenArea(const StartupSettings &settings, const QList<QRect> &areas);
