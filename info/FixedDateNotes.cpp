// Calendar notes of the events list.
#include "info/FixedDateNotes.h"

#include <QCoreApplication>

namespace events
{

// The Delta Aurigids stand on 8 September although their line names October.
// clang-format off
const std::array<FixedDateNote, 36> FixedDateNotes = {{
    {1, 3, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Quadrantids meteor shower, from 1th to 5th january.<br>")},
    {1, 18, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Delta Cancrids meteor shower, from 1th to 24th january.<br>")},
    {1, 19, QT_TRANSLATE_NOOP("QOrvalon3View", "The Sun enters in the Sea Goat constellation.<br>")},
    {2, 7, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Alpha Centraurids meteor shower, from 28th january to 21th february.<br>")},
    {2, 14, QT_TRANSLATE_NOOP("QOrvalon3View", "From mid-February to early March, zodiacal light is possible in the evening, at sunset.<br>")},
    {2, 16, QT_TRANSLATE_NOOP("QOrvalon3View", "The Sun enters in the Water Carrier constellation.<br>")},
    {2, 24, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Delta Leonids meteor shower, from 15th february to 10th march.<br>")},
    {3, 11, QT_TRANSLATE_NOOP("QOrvalon3View", "The Sun enters in the Fisches constellation.<br>")},
    {3, 24, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Virginids meteor shower, from 25th january to 15th april.<br>")},
    {4, 18, QT_TRANSLATE_NOOP("QOrvalon3View", "The Sun enters in the Ram constellation.<br>")},
    {4, 22, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Lyrids meteor shower, from 16th to 25th april.<br>")},
    {5, 14, QT_TRANSLATE_NOOP("QOrvalon3View", "The Sun enters in the Bull constellation.<br>")},
    {6, 22, QT_TRANSLATE_NOOP("QOrvalon3View", "The Sun enters in the Twins constellation.<br>")},
    {6, 27, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Bootids meteor shower, from 26th june to 2nd july.<br>")},
    {7, 10, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Pegasids meteor shower, from 7th to 13th july.<br>")},
    {7, 20, QT_TRANSLATE_NOOP("QOrvalon3View", "The Sun enters in the Crab constellation.<br>")},
    {8, 10, QT_TRANSLATE_NOOP("QOrvalon3View", "The Sun enters in the Lion constellation.<br>")},
    {8, 12, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Perseids meteor shower, from 17th july to 20th august.<br>")},
    {8, 18, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Kappa Cygnids meteor shower, from 3rd to 25th august.<br>")},
    {8, 20, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Iota Aquarids meteor shower, from 11th to 31th august.<br>")},
    {8, 25, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Gamma Leonids meteor shower, from 14th august to 12th september.<br>")},
    {9, 8, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Delta Aurigids meteor shower, from 10th to 18th october.<br>")},
    {9, 16, QT_TRANSLATE_NOOP("QOrvalon3View", "The Sun enters in the Virgin constellation.<br>")},
    {9, 20, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Piscids meteor shower, from 1th to 30th september.<br>")},
    {9, 27, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Sextandites meteor shower, from 9th september to 9th october.<br>")},
    {10, 8, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Draconids meteor shower, from 6th to 10th october.<br>")},
    {10, 18, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Epsilon Geminids meteor shower, from 14th to 27th october.<br>")},
    {10, 21, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Orionids meteor shower, from 12th october to 7th november.<br>")},
    {10, 31, QT_TRANSLATE_NOOP("QOrvalon3View", "The Sun enters in the Scales constellation.<br>")},
    {11, 5, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Orionids South meteor shower, from 1th to 25th november.<br>")},
    {11, 12, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Nothern Taurids meteor shower, from 1th to 25th november.<br>")},
    {11, 17, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Leonids meteor shower, from 14th to 21th november.<br>")},
    {11, 23, QT_TRANSLATE_NOOP("QOrvalon3View", "The Sun enters in the Scorpion constellation.<br>")},
    {12, 12, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Sigma Hydrids meteor shower, from 3rd to 15th december.<br>")},
    {12, 14, QT_TRANSLATE_NOOP("QOrvalon3View", "Maximum of Geminids meteor shower, from 4th to 17th december.<br>")},
    {12, 18, QT_TRANSLATE_NOOP("QOrvalon3View", "The Sun enters in the Archer constellation.<br>")},
}};
// clang-format on

const char *FixedDateNoteKey(int month, int day)
{
    // The scan runs in table order and stops at the first entry where both numbers match: (8, 12)
    // passes 17 entries and returns the line of the 18th, the Perseids. As it returns one line, a
    // second note added for a date already in the table would never be reached; such a text has to
    // join the existing line.
    for (const FixedDateNote &note : FixedDateNotes)
        if (note.month == month && note.day == day)
            return note.line;
    // There is no range check, and none is needed: month 13 or day 0 matches no entry and ends
    // here, just like a real date without a note such as 29 February. Null rather than an empty
    // text lets callers tell the case with a plain pointer test.
    return nullptr;
}

// Uses FixedDateNoteKey for the search, so both functions agree on which dates have a note. The
// translation is made at each call and not stored, so the text follows the translators installed
// at that moment, while the table itself can be built before the application object exists.
QString FixedDateNoteText(int month, int day)
{
    // The pointer leads to a string literal of the table: it stays valid for the whole run and
    // must not be freed.
    const char *key = FixedDateNoteKey(month, day);
    // The context must be the one given to QT_TRANSLATE_NOOP in the table, or the lookup finds no
    // entry and the English source text comes back. That source text is itself the lookup key, so
    // changing even its spelling in the table loses the existing translations until their files
    // are changed too. A date without a note skips the lookup and gives a null QString, for which
    // isEmpty() is true.
    return key ? QCoreApplication::translate("QOrvalon3View", key) : QString();
}

} // namespace events
