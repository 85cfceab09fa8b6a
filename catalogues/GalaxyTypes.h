#pragma once
// Galaxy picture class of a morphological (Hubble) type.
#include <QString>

// The first three characters of a morphological type reduced to "I", "E", "Sa", "Sb", "Sc", "SBa",
// "SBb", "SBc" (case-sensitive containment tests in this order: I or SBm; E, Sm or S0; Sa, SAa or
// SAA; Sb, SAb or SAB; Sc, SAc or SAC; SBa; SBb; SBc), or those three characters themselves.
QString GalaxyTextureClass(const QString &morphologicalType);
