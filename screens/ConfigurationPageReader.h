#pragma once
// The configuration controller's view of one visible page: it reads the page's
// bridge properties by name and tells a value the user changed from one the
// page merely shows. The first poll after the page's window appeared only
// records what the page shows; later polls report the properties whose value
// differs from the one recorded, so that looking at a page never rewrites a
// setting (a page that shows a setting rounded would otherwise store the
// rounded value back).
#include "screens/ClassMenusQML.h"

#include <QObject>
#include <QQmlPropertyMap>
#include <QVariant>

#include <initializer_list>

namespace configuration
{

class PageReader
{
  public:
    // document: the name of the page's screen document, whose settings CopyPageSettings stores;
    // shown: the values of those settings that the bridge declares no property for.
    PageReader(QObject *bridge, ClassMenusQML::PageSnapshot &snapshot, QWindow *window,
               const QString &document = QString(), QQmlPropertyMap *shown = nullptr)
        : bridge(bridge), snapshot(snapshot), document(document), shown(shown)
    {
        if (snapshot.window != window) {
            snapshot.window = window;
            snapshot.values.clear();
        }
        first = snapshot.values.isEmpty();
    }

    // The page's value of the property: the bridge's, or the shown settings' for a property the bridge
    // does not declare.
    QVariant Value(const char *name) const
    {
        if (fromShownSettings(name))
            return shown->value(QString::fromLatin1(name));
        return bridge->property(name);
    }

    // The property holds another value than at the last poll (never on the first poll); the new
    // value is recorded.
    bool Changed(const char *name)
    {
        const QVariant now = Value(name);
        const auto seen = snapshot.values.find(QByteArray(name));
        if (seen == snapshot.values.end()) {
            snapshot.values.insert(QByteArray(name), now);
            return false;
        }
        if (*seen == now)
            return false;
        *seen = now;
        return true;
    }

    // Writes a value the page must show and records it as shown.
    void Write(const char *name, const QVariant &value)
    {
        if (fromShownSettings(name))
            shown->insert(QString::fromLatin1(name), value);
        else
            bridge->setProperty(name, value);
        snapshot.values.insert(QByteArray(name), Value(name));
    }

    // A setting was stored from the page, or a command of the page was served.
    void MarkStored() { stored = true; }

    QObject *bridge;
    ClassMenusQML::PageSnapshot &snapshot;
    QString document;
    QQmlPropertyMap *shown;
    bool first = false;  // first poll since the page's window appeared
    bool stored = false; // a setting was stored or a command served in this poll

    // Copies each changed property into its setting, converted by convert.
    template <typename T, typename Convert>
    void Copy(FileManager &settings, std::initializer_list<std::pair<const char *, T FileManager::*>> rows,
              Convert convert)
    {
        for (const auto &row : rows)
            if (Changed(row.first)) {
                settings.*(row.second) = convert(Value(row.first));
                MarkStored();
            }
    }
    // Stores each changed value of the settings the settings table places on this page. A value the
    // setting refuses (no number, or outside its range) gives way on the page to the value in force.
    void CopyPageSettings(FileManager &settings)
    {
        for (const FileManager::PageSetting &setting : settings.PageSettings(document)) {
            const char *property = setting.property.constData();
            if (!Changed(property))
                continue;
            if (settings.StorePageSetting(document, setting.property, Value(property)))
                MarkStored();
            else
                Write(property, setting.value);
        }
    }

    void CopyBools(FileManager &settings,
                   std::initializer_list<std::pair<const char *, bool FileManager::*>> rows)
    {
        Copy<bool>(settings, rows, [](const QVariant &v) { return v.toBool(); });
    }

  private:
    bool fromShownSettings(const char *name) const
    {
        return shown && bridge->metaObject()->indexOfProperty(name) < 0;
    }
};

// One page block of the controller: the page's reader, the screen manager and the values of the call.
struct PageBlock {
    ClassMenusQML &menus;
    ConfigurationValues &values;
    FileManager &settings;
    PageReader &page;
};

// The page blocks, each run while its page is visible.
// A page whose settings all go straight into their settings (the rows of the settings table that
// place them on the page).
void PlainPage(PageBlock &b);
void ConstellationsPage(PageBlock &b);
void StarsPage(PageBlock &b);
void LandscapesPage(PageBlock &b);
void PlanetariumParametersPage(PageBlock &b);
void PlanetsPage(PageBlock &b);
void Display3DPage(PageBlock &b);
void OptionsPage(PageBlock &b);
void SkySurveyPage(PageBlock &b);
void AnimationPage(PageBlock &b);
void ObjectListPage(PageBlock &b, ConfigurationPage which);
void TelescopesPage(PageBlock &b);
void ModulesPage(PageBlock &b);
void LogReportPage(PageBlock &b);
void DatePage(PageBlock &b);
void PositionPage(PageBlock &b);
void TemperaturePressurePage(PageBlock &b);
void CameraPage(PageBlock &b);

// Translation in the screen manager's context.
QString Tr(const char *text);
// The month of the observing date as the date page shows it (its translated name; a month outside
// 1..12 shows the nearest one).
QString ShownMonthName(const ConfigurationValues &values, double month);

} // namespace configuration
