// The configuration controller's call from the calculation tick: the view's
// settings and the values of the run that its pages show or change.
#include "view/ConfigurationCall.h"

#include "screens/ClassMenusQML.h"
#include "screens/ScreenTable.h"
#include "view/NetworkLogReportChannel.h"
#include "view/Orvalon3View.h"

#include <utility>

// Collects into one ConfigurationValues what the configuration pages show and change, and passes
// it to the menus, either on the controller's call or when a screen row is opened. The values hold
// pointers into the view and to the caller's wireframe flag rather than copies of the lists, so
// both must outlive them. Reversed time is read through a const pointer and changed through the
// SetTimeReversed callback.
ConfigurationValues ScreenValues(QOrvalon3View &view, bool &wireframe)
{
    ConfigurationValues values;
    values.settings = &view;
    values.dataDirectory = view.workingDirectory;
    values.aboutText = QOrvalon3View::AboutTemplate();
    values.skySurveyServers = &std::as_const(view.skySurveyServers);
    values.moduleCatalogue = &std::as_const(view.onlineModules);
    values.installedModules = &std::as_const(view.moduleList);
    if (IsNetworkOffline())
        values.serviceUnreachableText = QOrvalon3View::NoInternetText();
    values.inverseTime = &std::as_const(view.timeReversed);
    values.setInverseTime = [&view](bool reversed) { view.SetTimeReversed(reversed); };
    values.wireframe = &wireframe;
    values.tessellationSupported = view.tessellationAvailable;
    values.cameraBackground = &view.cameraBackgroundOn;
    values.monthNames = view.TranslatedMonthNames();
    return values;
}

void RunConfigurationController(QOrvalon3View &view, bool &wireframe)
{
    ClassMenusQML *menus = MenusQML;
    if (!menus)
        return;
    // Created on the first call that finds the menus and kept by them, so that later calls share
    // one channel.
    if (!menus->logReportChannel)
        menus->logReportChannel = std::make_unique<NetworkLogReportChannel>();
    ConfigurationValues values = ScreenValues(view, wireframe);
    menus->UpdateConfigurationMenus(values);
}

void OpenScreen(QOrvalon3View &view, const ScreenRow &row, bool returnToHub)
{
    ClassMenusQML *menus = MenusQML;
    if (!menus)
        return;
    bool wire = view.Wire;
    ConfigurationValues values = ScreenValues(view, wire);
    OpenScreenRow(*menus, row, view, values, returnToHub);
}
