#pragma once
// The date, time, time-zone offset and pressure of the computation layer, and the observer's place,
// kept while a search or a course steps the layer through other instants, and put back afterwards.
// Their planetarium computations stand the observer at the Earth's centre: in navigation 3D the
// camera is put back where it was.
#include "astro/CalculsAstronomiques.h"

#include <algorithm>

struct SavedSkyClock {
    explicit SavedSkyClock(const CalculsAstronomiques &sky)
        : year(sky.Annee), month(sky.Mois), day(sky.Jour), hour(sky.Heure), minute(sky.Minute),
          second(sky.Seconde), timeZone(sky.FuseauHoraire), pressure(sky.Pression)
    {
        std::copy(sky.PositionObservateur, sky.PositionObservateur + 3, observer);
    }
    void Restore(CalculsAstronomiques &sky) const
    {
        sky.SetDateFields(year, month, day, hour, minute, second);
        sky.SetTimeZoneOffset(timeZone);
        sky.SetPressure(pressure);
        sky.SetObserverPosition(observer[0], observer[1], observer[2]);
    }
    double year, month, day, hour, minute, second, timeZone, pressure;
    double observer[3];
};
