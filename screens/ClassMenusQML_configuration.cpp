// The configuration controller: the layout values of the bridges, the codes of
// the configuration hub and of the observation hub, the page blocks of every
// visible page in their fixed order, and the help box's "exit".
#include "screens/ClassMenusQML.h"
#include "screens/ConfigurationPageReader.h"
#include "screens/ScreenTable.h"

#include <QCoreApplication>
#include <QWindow>

#include <array>
#include <cmath>

using namespace configuration;

QString configuration::Tr(const char *text)
{
    return QCoreApplication::translate("ClassMenusQML", text);
}

QString configuration::ShownMonthName(const ConfigurationValues &values, double month)
{
    const int m = month < 1.0 ? 1 : (month > 12.0 ? 12 : int(month));
    return values.monthNames.value(m - 1);
}

namespace
{

bool isVisible(const QWindow *window)
{
    return window && window->isVisible();
}

// The bridge object of a screen.
QObject *bridgeOf(const ClassMenusQML &m, ScreenBridge bridge)
{
    switch (bridge) {
    case ScreenBridge::Configuration:
        return m.anchorConfiguration;
    case ScreenBridge::Observation:
        return m.anchorObservation;
    case ScreenBridge::Eyepieces:
        return m.anchorOculaires;
    }
    return nullptr;
}

// A hub's code: opens its screen with the settings it shows, or asks for the exit; a free code
// opens nothing.
void openHubCode(ClassMenusQML &m, ScreenHub hub, int code, ConfigurationValues &v)
{
    if (const ScreenRow *row = ScreenRowOfHubCode(hub, code))
        OpenScreenRow(m, *row, *v.settings, v, true);
}

} // namespace

QmlBoxSlot &ClassMenusQML::ConfigurationPageSlot(ConfigurationPage page)
{
    // A value that names no page (Count) is given a real slot, the temperature page's, rather than none.
    const bool named = int(page) >= 0 && page < ConfigurationPage::Count;
    return ScreenSlot(ScreenRowOf(named ? page : ConfigurationPage::TemperaturePressure));
}

QmlBoxSlot &ClassMenusQML::ScreenSlot(const ScreenRow &row)
{
    return row.slot ? this->*row.slot : rowSlots[ScreenRowIndex(row)];
}

QString ClassMenusQML::ConfigurationPageDocument(ConfigurationPage page)
{
    const bool named = int(page) >= 0 && page < ConfigurationPage::Count;
    return named ? QString::fromLatin1(ScreenRowOf(page).document) : QString();
}

QWindow *ClassMenusQML::ConfigurationPageWindow(ConfigurationPage page) const
{
    return const_cast<ClassMenusQML *>(this)->ConfigurationPageSlot(page).window;
}

void ClassMenusQML::UpdateConfigurationMenus(ConfigurationValues &values)
{
    if (viewClosing || !values.settings)
        return;
    FileManager &settings = *values.settings;
    languageIndex = settings.Language;

    // Layout values: those of the configuration pages on every call, the others only when they differ.
    if (QObject *c = anchorConfiguration) {
        c->setProperty("Coef", float(dipNorm));
        c->setProperty("width", boxWidth);
        c->setProperty("Trans", trans);
        c->setProperty("Height", boxHeight);
        c->setProperty("FullScreen", fullScreen);
        c->setProperty("Planetarium", settings.Planetarium);
    }
    for (QObject *bridge :
         {static_cast<QObject *>(anchorSelection), static_cast<QObject *>(anchorObservation),
          static_cast<QObject *>(anchorAide), static_cast<QObject *>(anchorOculaires),
          static_cast<QObject *>(anchorEphemerides), static_cast<QObject *>(anchorEphemeridesResults),
          static_cast<QObject *>(anchorBoite), static_cast<QObject *>(anchorLeversCouchers),
          static_cast<QObject *>(anchorTexte), static_cast<QObject *>(anchorNews2)})
        if (bridge && bridge->property("width").toInt() != boxWidth)
            bridge->setProperty("width", boxWidth);
    // The position page's map reads the Earth's picture from the data directory.
    if (anchorObservation &&
        anchorObservation->property("application_path").toString() != values.dataDirectory)
        anchorObservation->setProperty("application_path", values.dataDirectory);
    if (anchorInformations && std::abs(anchorInformations->property("Height").toInt() - boxHeight) > 100)
        anchorInformations->setProperty("Height", boxHeight);
    if (QObject *c = anchorConfiguration) {
        c->setProperty("Android", false);
        c->setProperty("macOS", false);
        c->setProperty("iOS", false);
    }
    if (!boxShown)
        return;

    CloseSearchMenu();

    // The configuration hub's code.
    if (isVisible(configurationHub.window) && anchorConfiguration) {
        const int code = anchorConfiguration->property("select").toInt();
        anchorConfiguration->setProperty("select", -1);
        current_posy_configuration = anchorConfiguration->property("current_posy_configuration").toInt();
        openHubCode(*this, ScreenHub::Configuration, code, values);
    }
    // The observation hub's code.
    if (isVisible(observationHub.window) && anchorObservation) {
        const int code = anchorObservation->property("selectobservation").toInt();
        anchorObservation->setProperty("selectobservation", -1);
        anchorObservation->setProperty("Coef", float(dipNorm));
        anchorObservation->setProperty("width", boxWidth);
        anchorObservation->setProperty("Trans", trans);
        anchorObservation->setProperty("Height", boxHeight);
        anchorObservation->setProperty("FullScreen", fullScreen);
        openHubCode(*this, ScreenHub::Observation, code, values);
    }

    // The pages, in the table's order.
    for (const ScreenRow &row : ScreenRows()) {
        if (!row.block)
            continue;
        PageSnapshot &snapshot = pageSnapshots[ScreenRowIndex(row)];
        QWindow *window = ScreenSlot(row).window;
        QObject *bridge = bridgeOf(*this, row.bridge);
        if (!isVisible(window) || !bridge) {
            snapshot = PageSnapshot{};
            continue;
        }
        PageReader reader(bridge, snapshot, window, QString::fromLatin1(row.document), pageSettings);
        PageBlock block{*this, values, settings, reader};
        row.block(block);
        // A page that stored a value asks for the settings file to be written; the planetarium
        // parameters page asks for none and the log report page withdraws the request itself.
        if (reader.stored && row.page != ConfigurationPage::PlanetariumParameters &&
            row.page != ConfigurationPage::LogReport)
            saveRequested = true;
        // A stored value may change what the sky shows: a still sky is drawn again.
        if (reader.stored)
            redrawRequest = true;
    }

    // The help box asks to be closed.
    if (isVisible(helpBox.window) && anchorAide &&
        anchorAide->property("command").toString() == QLatin1String("exit")) {
        anchorAide->setProperty("command", QString());
        DeleteQML(helpBox);
    }
}

QObject *ClassMenusQML::ScreenBridgeObject(const ScreenRow &row) const
{
    return bridgeOf(*this, row.bridge);
}
