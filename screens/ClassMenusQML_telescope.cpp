// Screen-manager services of the telescope commands.
#include "screens/ClassMenusQML.h"

void ClassMenusQML::DisplayTelescopeIndi(int slewRate, int trackRate)
{
    // The hand controller starts from the rates last sent, so that the sliders and the mount agree.
    anchorTelescopeIndi->setProperty("speed", slewRate);
    anchorTelescopeIndi->setProperty("speed_tracking", trackRate);
    indiController.shown = true;
    RecordOpened(QStringLiteral("DisplayTelescopeIndi"), {slewRate, trackRate});
}
