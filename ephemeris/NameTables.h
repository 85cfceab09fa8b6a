#pragma once
// Fixed display texts shared by the whole program: body, weekday and month
// names, and the proper names of stars by HD number.
//
// Every text is a translation key of the context "QObject": the tables are
// filled during static initialisation, before any translator exists, so they
// hold their source texts; readers translate an entry when they show it
// (TranslateTableText).

#include "ephemeris/BodyIndex.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// Interface language value for which the events list and the date screens use
// the second forms (BodyAltNames, WeekdayShortNames, MonthAltNames).
inline constexpr int LanguageRussian = 5;

// Name key of each body slot of Planete (0 Sun ... 38 Telesto); slots 39 and 40 are empty.
extern const std::array<QString, BodyCount> BodyNames;
// Second-member-of-a-pair name keys of body slots 0 (Sun) to 10 (Moon), "Sun_alt" ...
extern const std::array<QString, 11> BodyAltNames;
// Weekday name keys, index 0 Saturday ... 6 Friday (see WeekdayIndex).
extern const std::array<QString, 7> WeekdayNames;
// Two-letter weekday keys in the same order ("Sa" ... "Fr").
extern const std::array<QString, 7> WeekdayShortNames;
// Month name keys, index = month number - 1, lower case ("january" ...).
extern const std::array<QString, 12> MonthNames;
// Second month name keys in the same order ("january_alt" ...).
extern const std::array<QString, 12> MonthAltNames;

// One proper name of a star.
struct DefNomEtoile {
    qint64 HD = 0;     // Henry Draper catalogue number; 1 stands for the Sun
    QString Nom;       // proper name, translation key of the context "QObject"
    QString Bayer;     // Bayer designation text, empty in the initial list
    QString Flamsteed; // Flamsteed designation text, empty in the initial list
};

// Proper names by HD number: 372 records in storage order (not sorted, HD
// numbers unique, some names repeated), later completed with the designation
// texts of catalogue stars at scene set-up.
extern std::vector<DefNomEtoile> StarProperNames;

// Translation of a table entry in the context "QObject" (the entry itself when
// no translation is installed).
QString TranslateTableText(const QString &key);

// Weekday index (0 Saturday ... 6 Friday) of a Julian day (days, any time scale
// the caller uses for civil dates): trunc(JD - 0.5 + 3) mod 7, 0 when outside 0..6.
int WeekdayIndex(double julianDay);

// Weekday keys of the events list for an interface language value: the
// two-letter forms for Russian, the full names otherwise.
const std::array<QString, 7> &EventWeekdayNames(int language);

// Month keys of the date and ephemeris screens' month lists for an interface
// language value: the "_alt" forms for Russian, the plain names otherwise.
const std::array<QString, 12> &DateScreenMonthNames(int language);

// Name key of a body slot (0..40, range-checked) as the second member of a
// conjunction pair: the "_alt" form for slots 0..10 in Russian, BodyNames otherwise.
const QString &PairedBodyName(int slot, int language);
