#pragma once
// Pictures and hints of the icon bar: the picture file (under the textures'
// "icons" folder) and the untranslated hint (translation context
// QOrvalon3View) of every icon command, the course bar, the menu icon and the
// take-off icon.
#include "view/IconBarLayout.h"

#include <QString>

namespace iconbar
{

// The picture and the hint of one icon; an empty texture means no picture, a null hint no hint.
struct IconPicture {
    QString texture;
    const char *hint = nullptr;
};

// Bar an icon is drawn in: the hints of "Open" and of "News on map" depend on it.
enum class IconBarKind { Column, TopBar, Grid };

// Picture and hint of a slot's command in layout mode (MODES 1 to 8) in the given bar; a grids' slot
// shows its grid icon's.
IconPicture PictureOf(IconSlot slot, int mode, IconBarKind bar);

// The course bar, position 0 to 3: pass, voice on, voice off, end of the course.
IconPicture CoursePicture(int position);

// The menu icon of the touch layouts and the take-off icon.
IconPicture MenuIconPicture();
IconPicture TakeOffPicture();

} // namespace iconbar
