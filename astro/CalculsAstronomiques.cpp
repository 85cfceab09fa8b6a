/*
 * Construction takes the header's member initialisers unchanged; destruction releases members
 * automatically.
 */
#include "CalculsAstronomiques.h"

CalculsAstronomiques::CalculsAstronomiques() = default;
CalculsAstronomiques::~CalculsAstronomiques() = default;
