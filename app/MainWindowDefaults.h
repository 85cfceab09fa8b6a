#pragma once
// The main window's show mode and geometry until the user's own are stored.
// One definition for the start-up record (read before the settings file
// exists) and for the settings file, so that the first start opens the
// window that every later start opens.
#include <QtGlobal>

namespace MainWindowDefaults
{
// Shown maximised.
inline constexpr bool kMaximized = false;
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
