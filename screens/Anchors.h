#pragma once
// The bridge objects between the screens and the program. A screen reads the
// properties of its bridge object through bindings and stores values through
// its invokable methods (checkPost_...); the program reads and writes the same
// values by name with QObject::property and QObject::setProperty on its tick.
// The classes are generated at build time from the tables of screens/anchors
// (tools/gen_anchors); their names and signals are the screens' contract.
#include "screens/anchors/AnchorAide.h"
#include "screens/anchors/AnchorBoite.h"
#include "screens/anchors/AnchorChargement.h"
#include "screens/anchors/AnchorConfiguration.h"
#include "screens/anchors/AnchorEphemerides.h"
#include "screens/anchors/AnchorEphemeridesResults.h"
#include "screens/anchors/AnchorInformations.h"
#include "screens/anchors/AnchorInformationsSups.h"
#include "screens/anchors/AnchorLeversCouchers.h"
#include "screens/anchors/AnchorLogo.h"
#include "screens/anchors/AnchorMenuAndroid.h"
#include "screens/anchors/AnchorNews2.h"
#include "screens/anchors/AnchorObservation.h"
#include "screens/anchors/AnchorOculaires.h"
#include "screens/anchors/AnchorPack.h"
#include "screens/anchors/AnchorPresentation.h"
#include "screens/anchors/AnchorSelection.h"
#include "screens/anchors/AnchorTelechargements.h"
#include "screens/anchors/AnchorTelescopeIndi.h"
#include "screens/anchors/AnchorTexte.h"
