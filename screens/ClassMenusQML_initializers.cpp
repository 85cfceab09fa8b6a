// Initial values of the 3D options, modules, galaxy catalogue and log report
// pages, written into the configuration bridge after the common properties and
// the settings the settings table places on them (WritePageSettings).
#include "app/OpenGLProbe.h"
#include "screens/ClassMenusQML.h"
#include "screens/ConfigurationPageReader.h"

#include <QFile>
#include <QTextStream>

// Lists go to the bridge with the index of the current entry, found by comparing text; a stored
// value missing from its list gets a fallback index, while the stored text itself is left as it
// is.
void ClassMenusQML::Write3DOptionsValues(QObject *bridge, const Page3DValues &v) const
{
    QStringList samples;
    // Gives "0", "2", "4", "6", "8", as strings because the stored count is looked up as text.
    for (int n = 0; n <= 8; n += 2)
        samples << QString::number(n);
    bridge->setProperty("multisampling", samples);
    bridge->setProperty("wireframe", v.wireframe);
    bridge->setProperty("fps_limit", QString::number(v.fpsLimit));
    bridge->setProperty("currentBuffer", v.buffer);
    bridge->setProperty("screen_luminosity", v.screenLuminosity);
    bridge->setProperty("multisampling_active", !android);
    // The order matters: a name's place here is the index the page receives.
    const QStringList buffers{QStringLiteral("DefaultSwapBehavior"), QStringLiteral("SingleBuffer"),
                              QStringLiteral("DoubleBuffer"), QStringLiteral("TripleBuffer")};
    const int buffer = int(buffers.indexOf(v.buffer));
    // An unknown buffer name selects entry 2, DoubleBuffer.
    bridge->setProperty("currentIndexBuffer", buffer < 0 ? 2 : buffer);
    // The stored count is shown as it is: an entry of the list is chosen, any other count shows
    // with no entry chosen and stays stored.
    bridge->setProperty("currentMultisampling", v.multisampling);
    // "4" gives index 2; "3" isn't in the list and gives -1.
    bridge->setProperty("currentIndexMultisampling", int(samples.indexOf(v.multisampling)));
    QStringList labels;
    for (const QString &label : OpenGLVersionMenuLabels())
        labels << configuration::Tr(label.toUtf8().constData());
    bridge->setProperty("glVersionModel", labels);
    // The row found among the ids is used as a row of the labels, so both lists must keep the same
    // order. If an id occurs more than once its last row wins; an unknown id selects row 0.
    const int version = int(OpenGLVersionMenuIds().lastIndexOf(v.openGLVersion));
    bridge->setProperty("currentIndexGLVersion", version < 0 ? 0 : version);
}

// Fills two parallel lists, a name and its "Y" or "N" at the same index. With optional modules A
// and C, a required B, and only C installed, they are A, C and N, Y.
void ClassMenusQML::WriteModulesValues(QObject *bridge, const std::vector<DefVersions> &catalogue,
                                       const std::vector<DefVersions> &installed)
{
    QStringList names, flags;
    for (const DefVersions &module : catalogue) {
        if (!module.optional || module.test)
            continue;
        names << module.name;
        // Matched by name alone: an installed module counts as present whatever its version.
        const bool present = std::any_of(installed.begin(), installed.end(),
                                         [&](const DefVersions &i) { return i.name == module.name; });
        flags << (present ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    bridge->setProperty("liste_modules", names);
    bridge->setProperty("liste_modules_actives", flags);
}

void ClassMenusQML::WriteGalaxyCatalogueValues(QObject *bridge, const QString &dataDirectory)
{
    // Tested at each call, so a catalogue added or removed since shows the next time the values
    // are written.
    bridge->setProperty("enabledEDD", QFile::exists(dataDirectory + QStringLiteral("/cat/EDD/edd.cat")));
}

// Joins the log and the settings file into one text. A file that can't be opened is left out, and
// if neither opens the report is empty.
void ClassMenusQML::WriteLogValues(QObject *bridge, const QString &dataDirectory)
{
    QString report;
    QFile log(dataDirectory + QStringLiteral("/orvalon3.log"));
    if (log.open(QIODevice::ReadOnly | QIODevice::Text))
        report = QTextStream(&log).readAll();
    QFile settings(dataDirectory + QStringLiteral("/orvalon3.ini"));
    // The heading is added only with the settings' text, so it never stands above nothing because
    // the file is missing.
    if (settings.open(QIODevice::ReadOnly | QIODevice::Text))
        report += QStringLiteral("\n\n\nConfigulation file:\n\n") + QTextStream(&settings).readAll();
    bridge->setProperty("log", report);
}
