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

void ClassMenusQML::ShowInformationsSups(bool nightModeOff, bool flag, const QString &colour, int fontSize)
{
    strip.shown = true;
    anchorInformationsSups->setProperty("AfficherSondes", false);
    anchorInformationsSups->setProperty("NightMode", nightModeOff);
    anchorInformationsSups->setProperty("Couleur", colour);
    anchorInformationsSups->setProperty("font_size", fontSize);
    anchorInformationsSups->setProperty("FullScreen", fullScreen);
    RecordOpened(QStringLiteral("ShowInformationsSups"), {nightModeOff, flag, colour, fontSize});
}



void ClassMenusQML::ShowMenuAndroid(bool landscape, bool nightMode, bool planetarium)
{
    touchMenuFull.shown = fullMenuShown = true;
    RecordOpened(QStringLiteral("ShowMenuAndroid"), {landscape, nightMode, planetarium});
}

void ClassMenusQML::ShowMenuAndroid1(bool landscape, bool nightMode)
{
    touchMenu1.shown = compactMenuShown = true;
    RecordOpened(QStringLiteral("ShowMenuAndroid1"), {landscape, nightMode});
}

void ClassMenusQML::ShowMenuAndroid2(bool landscape, bool nightMode)
{
    touchMenu2.shown = secondaryMenuShown = true;
    RecordOpened(QStringLiteral("ShowMenuAndroid2"), {landscape, nightMode});
}

void ClassMenusQML::ShowAnimationMenu(bool realTime, bool timeReversed, double timeRate)
{
    animationPage.shown = boxShown = true;
    RecordOpened(QStringLiteral("ShowAnimationMenu"), {realTime, timeReversed, timeRate});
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

void ClassMenusQML::DisplayGeoDate(const QString &monthName, bool realTime, const QString &deltaT, bool flag,
                                   int day, int year, int hour, int minute, double second)
{
    markObservationPage(*this);
    observationDatePage.shown = true;
    RecordOpened(QStringLiteral("DisplayGeoDate"),
                 {monthName, realTime, deltaT, flag, day, year, hour, minute, second});
}


void ClassMenusQML::DisplayTempPressure(bool weatherServer, bool flag, double temperature, double pressure)
{
    markObservationPage(*this);
    RecordOpened(QStringLiteral("DisplayTempPressure"), {weatherServer, flag, temperature, pressure});
}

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
ORVALON3_CONFIGURATION_PAGE(DisplayGrids)
ORVALON3_CONFIGURATION_PAGE(DisplayMilkyWay)
ORVALON3_CONFIGURATION_PAGE(DisplayLandscapes)
ORVALON3_CONFIGURATION_HUB_PAGE(DisplayPlanets)
ORVALON3_CONFIGURATION_HUB_PAGE(DisplaySatellites)
ORVALON3_CONFIGURATION_PAGE(DisplayAsteroids)
ORVALON3_CONFIGURATION_PAGE(DisplayComets)
ORVALON3_CONFIGURATION_PAGE(DisplayCatalogsStars)
ORVALON3_CONFIGURATION_PAGE(DisplayCatalogsGalaxies)
ORVALON3_CONFIGURATION_PAGE(DisplayVideoMode)
ORVALON3_CONFIGURATION_HUB_PAGE(Display3DOptions)
ORVALON3_CONFIGURATION_PAGE(ShowOptions)
#undef ORVALON3_CONFIGURATION_PAGE
#undef ORVALON3_CONFIGURATION_HUB_PAGE


void ClassMenusQML::DisplayOculaires(int tab, int entry)
{
    markConfigurationPage(*this);
    eyepieceEditor.shown = true;
    RecordOpened(QStringLiteral("DisplayOculaires"), {tab, entry});
}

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




