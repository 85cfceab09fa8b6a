#pragma once
// The first values of the settings the start-up record reads before the
// application object exists: the main window's show mode and geometry until
// the user's own are stored, and the surface and box-scale keys. One definition
// for the start-up record and for the settings table (catalogues/SettingsValues.h),
// so that a start whose file lacks one of these keys makes the window and
// surface a first start makes.
#include <QtGlobal>

namespace MainWindowDefaults
{
// Shown maximised: a first start fills the screen's area, whatever its size; the place and size
// below are the window's once the user has made it a normal window.
inline constexpr bool kMaximized = true;
// Left edge, pixels of the virtual desktop.
inline constexpr qint32 kPosX = 200;
// Top edge, pixels.
inline constexpr qint32 kPosY = 200;
// Width, pixels.
inline constexpr qint32 kDimX = 800;
// Height, pixels.
inline constexpr qint32 kDimY = 600;
// Narrowest and lowest window, pixels, that still holds the icon bar and a box: a stored size
// below them is refused.
inline constexpr qint32 kMinDimX = 320;
inline constexpr qint32 kMinDimY = 240;
} // namespace MainWindowDefaults

namespace StartupDefaults
{
// "3D Settings/Buffer": swap behaviour name.
inline constexpr char kBuffer[] = "DoubleBuffer";
// "3D Settings/Multisampling": samples per pixel, as text.
inline constexpr char kMultisampling[] = "2";
// "3D Settings/OpenGL version": menu id, "auto" probes the versions.
inline constexpr char kOpenGLVersion[] = "auto";
// "3D Settings/Full screen".
inline constexpr bool kFullScreen = false;
// "3D Settings/VSync": swap interval 1.
inline constexpr bool kVSync = true;
// "Divers/Scale boxes": scale factor of the boxes.
inline constexpr double kScaleBoxes = 1.0;
} // namespace StartupDefaults
