#pragma once
// Calendar notes of the events list: maxima of meteor showers, the Sun
// entering the constellations of the zodiac and the season of the zodiacal
// light. Tied to the month and day only, the same every year.
#include <QString>

#include <array>

namespace events
{

// One note: civil month 1..12, day of the month, line (translation key of the
// context "QOrvalon3View", ending in "<br>").
struct FixedDateNote {
    int month;
    int day;
    const char *line;
};

// The 36 notes in calendar order; no date has more than one.
extern const std::array<FixedDateNote, 36> FixedDateNotes;

// Source text (untranslated) of the note of (month, day); null when that date has none.
const char *FixedDateNoteKey(int month, int day);

// Translated note of (month, day); empty when that date has none.
QString FixedDateNoteText(int month, int day);

} // namespace events
