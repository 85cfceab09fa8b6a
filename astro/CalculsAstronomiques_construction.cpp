// Construction of the computation layer: every record, table and member at its
// start value. The values come from the member initialisers of the header (each
// member has one there, so that the step that owns it is its only other writer);
// the observer's atmosphere is set through its setters.
#include "astro/CalculsAstronomiques.h"

#include "ephemeris/ApparentPlaces.h"

CalculsAstronomiques::CalculsAstronomiques()
{
    // Every record, table and matrix starts at its member initialiser: the zone tables, the body slots and
    // the poles all zero, the record vectors empty, the index tables all -1 (none), no exoplanet locked,
    // the sky and view-projection matrices the identity, the Sun-Moon separation 1.0 (marked computed),
    // the century files allowed, Gaia part 1 in use and parts 2 and 3 not, the working limiting
    // magnitude 7.5.

    // Observer's atmosphere (with the refraction factor that follows from it).
    SetPressure(1013.0);
    SetTemperature(10.0);
}

CalculsAstronomiques::~CalculsAstronomiques()
{
    // The century file of the apparent-place module is closed with the layer; no apparent place may be
    // computed after this.
    CloseApparentPlaceFile();
}

void CalculsAstronomiques::SetDataDirectory(const QString &directory)
{
    RepertoireDonnees = directory;
}
