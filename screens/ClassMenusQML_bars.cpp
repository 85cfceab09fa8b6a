// Screen-manager services used by the overlay sync, the icon bars and the menu
// bar. The openers here that take a list of values only mark their box shown
// and record what was opened, so that the view's dispatch runs whole.
#include "screens/ClassMenusQML.h"
#include "screens/GeoPositionLists.h"

#include "app/Basic.h"

#include <QWindow>

void ClassMenusQML::RecordOpened(const QString &name, const QVariantList &values)
{
    openedScreens.append(name);
    lastOpenedValues = values;
    lastOpened = name;
    lastOpenedArgs = values;
}

// --- Page openers: an observation page or a configuration page slides over the view.
namespace
{
void markObservationPage(ClassMenusQML &m)
{
    m.observationPageShown = true;
    m.boxShown = true;
}
void markConfigurationPage(ClassMenusQML &m)
{
    m.configurationPageShown = true;
    m.boxShown = true;
}
} // namespace

#define ORVALON3_CONFIGURATION_PAGE(Name)                                                                    \
    void ClassMenusQML::Name(const QVariantList &values)                                                     \
    {                                                                                                        \
        markConfigurationPage(*this);                                                                        \
        RecordOpened(QStringLiteral(#Name), values);                                                         \
    }
#define ORVALON3_CONFIGURATION_HUB_PAGE(Name)                                                                \
    void ClassMenusQML::Name(const QVariantList &values, bool hub)                                           \
    {                                                                                                        \
        markConfigurationPage(*this);                                                                        \
        RecordOpened(QStringLiteral(#Name), QVariantList(values) << hub);                                    \
    }
ORVALON3_CONFIGURATION_PAGE(DisplayConstellationsOptions)
ORVALON3_CONFIGURATION_HUB_PAGE(DisplayStarsOptions)
ORVALON3_CONFIGURATION_PAGE(DisplayDeepSky)
ORVALON3_CONFIGURATION_PAGE(DisplayGrids)
ORVALON3_CONFIGURATION_PAGE(DisplayMilkyWay)
ORVALON3_CONFIGURATION_PAGE(DisplayLandscapes)
ORVALON3_CONFIGURATION_PAGE(DisplayLandscapesParameters)
ORVALON3_CONFIGURATION_HUB_PAGE(DisplayPlanets)
ORVALON3_CONFIGURATION_HUB_PAGE(DisplaySatellites)
ORVALON3_CONFIGURATION_PAGE(DisplayAsteroids)
ORVALON3_CONFIGURATION_PAGE(DisplayComets)
ORVALON3_CONFIGURATION_PAGE(DisplayCatalogsStars)
ORVALON3_CONFIGURATION_PAGE(DisplayCatalogsGalaxies)
ORVALON3_CONFIGURATION_PAGE(DisplayVideoMode)
ORVALON3_CONFIGURATION_HUB_PAGE(Display3DOptions)
#undef ORVALON3_CONFIGURATION_PAGE
#undef ORVALON3_CONFIGURATION_HUB_PAGE


void ClassMenusQML::DisplayModulesOptions(const QVariantList &catalogue, const QVariantList &installed,
                                          bool hub)
{
    markConfigurationPage(*this);
    RecordOpened(QStringLiteral("DisplayModulesOptions"), {catalogue, installed, hub});
}

void ClassMenusQML::ShowDSSMenu(const QVariantList &settings, const QVariantList &surveys)
{
    markConfigurationPage(*this);
    dssPage.shown = true;
    RecordOpened(QStringLiteral("ShowDSSMenu"), {settings, surveys});
}




