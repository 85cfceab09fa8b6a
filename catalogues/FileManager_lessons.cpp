// Guided lessons: the lesson list (learning/learning.ini) and the steps of one
// lesson file (INI text in learning/learning%1.html).
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"
#include "catalogues/TextUtilities.h"

#include <QFileInfo>

namespace
{

// Keys of a lesson step, in the order of the DefLessonStep fields.
struct StepKey {
    // Text after the group prefix. The match is on the whole key, so the spaces and capitals of a
    // key such as "Planets Names" count.
    const char *key;
    // Pointer to the member this key fills. It lets LoadLesson store every value in one loop
    // without naming the fields, and only QString members fit.
    QString DefLessonStep::*field;
};
const StepKey kStepKeys[] = {
    {"text_bg", &DefLessonStep::text_bg},
    {"text_fr", &DefLessonStep::text_fr},
    {"text_en", &DefLessonStep::text_en},
    {"text_es", &DefLessonStep::text_es},
    {"mode", &DefLessonStep::mode},
    {"follow", &DefLessonStep::follow},
    {"goto", &DefLessonStep::goto_},
    {"rotate", &DefLessonStep::rotate},
    {"orbits", &DefLessonStep::orbits},
    {"Planets Names", &DefLessonStep::planetsNames},
    {"Constellations Names", &DefLessonStep::constellationsNames},
    {"activate_gyro", &DefLessonStep::activate_gyro},
    {"test_day", &DefLessonStep::test_day},
    {"realtime", &DefLessonStep::realtime},
    {"find", &DefLessonStep::find},
    {"locate", &DefLessonStep::locate},
    {"show_window", &DefLessonStep::show_window},
    {"sky_colors", &DefLessonStep::sky_colors},
    {"tests", &DefLessonStep::tests},
    {"JJ", &DefLessonStep::JJ},
    {"Constellations Figures", &DefLessonStep::constellationsFigures},
    {"Constellations Drawings", &DefLessonStep::constellationsDrawings},
    {"Stars Names", &DefLessonStep::starsNames},
    {"landscape", &DefLessonStep::landscape},
    {"field_of_view", &DefLessonStep::field_of_view},
    {"read_description", &DefLessonStep::read_description},
    {"reduction_of_items", &DefLessonStep::reduction_of_items},
    {"animationX", &DefLessonStep::animationX},
};
// A row added or dropped must change this number too. A field added to DefLessonStep without a row
// still compiles and is then never read.
static_assert(std::size(kStepKeys) == 28);

// Appends to list the records of the numbered groups of the file at path (group: the groups' name
// with %1 for their number, from 0), read by read(settings, prefix, record), which is false for the
// first empty group, where the list ends; false when the file is missing.
template <class Record, class Read>
bool readNumberedGroups(const QString &path, const char *group, std::vector<Record> &list, Read read)
{
    // QSettings opens a missing file as an empty one, so without this test the caller could not
    // tell a missing file from one with no groups.
    if (!QFileInfo(path).isFile())
        return false;
    QSettings settings(path, QSettings::IniFormat);
    // There is no upper bound: the first empty group ends the list, even if later ones are filled.
    // Groups 0, 1 and 3 give two records.
    for (int n = 0;; ++n) {
        // A new record for each group, so nothing read for one group carries over into the next;
        // the one that ends the list is dropped.
        Record record;
        if (!read(settings, QString::fromLatin1(group).arg(n), record))
            break;
        list.push_back(std::move(record));
    }
    return true;
}

} // namespace

bool FileManager::LoadLessonsList(const QString &dataDir)
{
    const QString path = dataDir + QStringLiteral("/learning/learning.ini");
    // One object serves the titles of all entries. The lambda holds it by reference, which works
    // because read is only called before readNumberedGroups returns.
    NameCuts titles(NameKind::Lesson, path);
    return readNumberedGroups(
        path, "LEARNING_%1/", LessonsList,
        [&titles](const QSettings &settings, const QString &prefix, DefLessonEntry &entry) {
            entry.titleBg = titles(inivalues::text(settings, prefix + QStringLiteral("element_bg")));
            entry.titleFr = titles(inivalues::text(settings, prefix + QStringLiteral("element_fr")));
            entry.titleEn = titles(inivalues::text(settings, prefix + QStringLiteral("element_en")));
            entry.titleEs = titles(inivalues::text(settings, prefix + QStringLiteral("element_es")));
            // A title in one language is enough to keep the entry and go on. A group with only a
            // link ends the list.
            if (entry.titleBg.isEmpty() && entry.titleFr.isEmpty() && entry.titleEn.isEmpty() &&
                entry.titleEs.isEmpty())
                return false;
            entry.link = inivalues::integer(settings, prefix + QStringLiteral("link"));
            return true;
        });
}

bool FileManager::LoadLesson(const QString &path)
{
    // Emptied before the file is looked for, so a missing file returns false and leaves no steps
    // of the lesson before.
    LessonSteps.clear();
    return readNumberedGroups(path, "ELEMENT_%1/", LessonSteps,
                              [](const QSettings &settings, const QString &prefix, DefLessonStep &step) {
                                  bool empty = true;
                                  for (const StepKey &key : kStepKeys) {
                                      QString &field = step.*(key.field);
                                      field = inivalues::text(settings, prefix + QLatin1String(key.key));
                                      // Stays true only while each field read so far is blank. One
                                      // filled key of the 28 therefore keeps the step, and keys
                                      // outside the table do not count.
                                      empty = empty && field.isEmpty();
                                  }
                                  return !empty;
                              });
}

// Replaces all the steps with ones the caller has built, without reading a file. The caller's
// vector should not be relied on for its contents afterwards.
void FileManager::TakeLessonSteps(std::vector<DefLessonStep> &&steps)
{
    LessonSteps = std::move(steps);
}
