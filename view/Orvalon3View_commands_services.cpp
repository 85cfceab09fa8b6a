// Least versions of the services of the interaction, information and download
// subsystems that the command handlers call. Each does the smallest thing its
// name says; the subsystems that own them replace these when they are built.
#include "view/Orvalon3View.h"

#include "info/EventsList.h"
#include "info/EventsPages.h"
#include "info/ObjectPages.h"
#include "screens/ClassMenusQML.h"
#include "view/CommandRules.h"

// --- Toggles: each changes its setting and writes the settings file (the grids excepted).

// --- Boxes

// --- Time controls: each changes the rate and rebases the simulated clock.


// --- Modules
QString QOrvalon3View::FindModuleName(const QString &text) const
{
    // The first module of the catalogue whose name contains the text (case-sensitive).
    for (const DefVersions &module : onlineModules)
        if (module.name.contains(text))
            return module.name;
    return QString();
}

// --- Information pages and events
QStringList QOrvalon3View::RiseTransitSetRows(double, bool)
{
    return QStringList(10, QString());
}

// The events of a whole month from the computation layer; the view's date, place and positions are
// those of before the call when it returns.
QString QOrvalon3View::BuildEventsList(int year, int month, int, bool)
{
    events::EventsListOptions options;
    options.universalTime = heuresTU;
    options.language = Language;
    options.recomputePositions = [this](CalculsAstronomiques &) {
        CalculPositions(Planetarium, images, lockedIndex, TYPE(lockedType), false, mvpMatrix, 0);
    };
    return events::BuildEventsList(*this, options, year, month, 1, false, false);
}

QString QOrvalon3View::BuildEventsPage(const QString &events)
{
    return events::BuildEventsPage(*this, Language, heuresTU, events);
}

QString QOrvalon3View::BuildRisesSetsPage(const QString &rows, double day, double month, double year)
{
    return events::BuildRisesSetsPage(*this, Language, heuresTU, rows, day, month, year);
}

QString QOrvalon3View::BuildTonightSummary()
{
    return QString();
}

QString QOrvalon3View::BuildNewsHtml()
{
    return infopages::BuildLessonListHtml(LessonsList, Language);
}

QString QOrvalon3View::BuildNews2ListHtml()
{
    return QString();
}
