#pragma once
// The date, time, time-zone offset and pressure of the computation layer, kept
// while a search or a course steps the layer through other instants, and put
// back afterwards.
#include "astro/CalculsAstronomiques.h"

struct SavedSkyClock {
    explicit SavedSkyClock(const CalculsAstronomiques &sky)
        : year(sky.Annee), month(sky.Mois), day(sky.Jour), hour(sky.Heure), minute(sky.Minute),
          second(sky.Seconde), timeZone(sky.FuseauHoraire), pressure(sky.Pression)
    {
    }
    void Restore(CalculsAstronomiques &sky) const
    {
        sky.Annee = year;
        sky.Mois = month;
        sky.Jour = day;
        sky.Heure = hour;
        sky.Minute = minute;
        sky.Seconde = second;
        sky.FuseauHoraire = timeZone;
        sky.Pression = pressure;
    }
    double year, month, day, hour, minute, second, timeZone, pressure;
};
