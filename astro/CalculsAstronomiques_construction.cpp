// Construction of the computation layer: every record, table and member at its
// start value. Most values come from the member initialisers of the header;
// the order below is that of the start-up contract of the layer.
#include "CalculsAstronomiques.h"

CalculsAstronomiques::CalculsAstronomiques()
{
    // Zone tables: every field zero.
    BSC5Zones.fill(ZoneIndexEntry{});
    GaiaZonesLevel1.fill(ZoneIndexEntry{});
    GaiaZonesLevel2.fill(ZoneIndexEntry{});

    // Body slots: all numbers 0, no orbit line, no orientation record.
    Planete.fill(DefPlanete{});
    PolesPlanetes.fill(QVector3D(0.0f, 0.0f, 0.0f));

    // The sky and view-projection matrices start as the identity.
    MatriceCiel.setToIdentity();
    MatriceVueProjection.setToIdentity();
}

CalculsAstronomiques::~CalculsAstronomiques() = default;
