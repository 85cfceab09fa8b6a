#pragma once
// Astronomical computations layer of the view chain.
#include "Position3D.h"

#include <QString>

class CalculsAstronomiques : public Position3D {
public:
    CalculsAstronomiques();
    ~CalculsAstronomiques() override;

    // Per-user data directory, set by the view at start-up.
    QString RepertoireDonnees;
};
