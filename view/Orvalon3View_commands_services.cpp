// Least versions of the services of the interaction, information and download
// subsystems that the command handlers call. Each does the smallest thing its
// name says; the subsystems that own them replace these when they are built.
#include "view/Orvalon3View.h"

#include "info/ObjectPages.h"
#include "screens/ClassMenusQML.h"
#include "view/CommandRules.h"

// --- Toggles: each changes its setting and writes the settings file (the grids excepted).

// --- Boxes

// --- Time controls: each changes the rate and rebases the simulated clock.


// --- Modules (no online catalogue and no installer yet)
QString QOrvalon3View::FindModuleName(const QString &) const
{
    return QString();
}

// --- Information pages and events (no page builders yet: empty texts)
QStringList QOrvalon3View::RiseTransitSetRows(double, bool)
{
    return QStringList(10, QString());
}

QString QOrvalon3View::BuildEventsList(int, int, int, bool)
{
    return QString();
}

QString QOrvalon3View::BuildEventsPage(const QString &events)
{
    return events;
}

QString QOrvalon3View::BuildRisesSetsPage(const QString &rows, double, double, double)
{
    return rows;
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
