#pragma once
// The bridge objects between the screens and the program. A screen stores a
// value through the object (its checkPost_ methods, added with the screens);
// the program reads and writes the same value as a named property of the
// object, so the tick and the frame only use QObject::property and
// QObject::setProperty with the property names the screens use.
#include <QObject>

#define ORVALON3_ANCHOR(Name)                                                                                          \
    class Name : public QObject {                                                                                      \
        Q_OBJECT                                                                                                       \
    public:                                                                                                            \
        explicit Name(QObject *parent = nullptr) : QObject(parent) {}                                                 \
    };

ORVALON3_ANCHOR(AnchorConfiguration)
ORVALON3_ANCHOR(AnchorObservation)
ORVALON3_ANCHOR(AnchorOculaires)
ORVALON3_ANCHOR(AnchorTelechargements)
ORVALON3_ANCHOR(AnchorInformations)
ORVALON3_ANCHOR(AnchorSelection)
ORVALON3_ANCHOR(AnchorPresentation)
ORVALON3_ANCHOR(AnchorInformationsSups)
ORVALON3_ANCHOR(AnchorAide)
ORVALON3_ANCHOR(AnchorEphemerides)
ORVALON3_ANCHOR(AnchorEphemeridesResults)
ORVALON3_ANCHOR(AnchorBoite)
ORVALON3_ANCHOR(AnchorLeversCouchers)
ORVALON3_ANCHOR(AnchorTelescopeIndi)
ORVALON3_ANCHOR(AnchorMenuAndroid)
ORVALON3_ANCHOR(AnchorTexte)
ORVALON3_ANCHOR(AnchorNews2)
ORVALON3_ANCHOR(AnchorChargement)
ORVALON3_ANCHOR(AnchorLogo)
ORVALON3_ANCHOR(AnchorPack)

#undef ORVALON3_ANCHOR
