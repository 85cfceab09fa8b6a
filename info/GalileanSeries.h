#pragma once
// Data of the chart of Jupiter's four large moons: for a run of instants one
// hour apart, the signed angular distance of Io, Europa, Ganymede and Callisto
// from Jupiter as seen by the observer.
#include <QList>

#include <functional>

class CalculsAstronomiques;

namespace galilean
{

// Appends count values to each series (not emptied first), one per hour from startJulianDay (UT), when
// body is Jupiter's slot (5); any other body appends nothing. Each value is the moon's separation from
// Jupiter (rad, apparent places without refraction), positive when the moon's right ascension is smaller
// than Jupiter's (west of the planet), negative or zero otherwise. The layer's JourJulien, JourJulienTT
// and pressure are put back afterwards and recompute (the planets and satellites for the view's own
// mode) is run, also when nothing was computed.
void GalileanMoonSeries(CalculsAstronomiques &sky, QList<double> &io, QList<double> &europa,
                        QList<double> &ganymede, QList<double> &callisto, int body, double startJulianDay,
                        int count, const std::function<void(CalculsAstronomiques &)> &recompute);

} // namespace galilean
