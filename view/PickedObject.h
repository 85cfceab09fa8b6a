#pragma once
// The object found under a window point for the context menu: its kind and
// one index per object family (-1 unless that family was found).
#include "astro/TYPE.h"

#include <QtGlobal>

struct PickedObject {
    TYPE kind = TYPE_NONE; // kind of the picked object, TYPE_NONE nothing
    qint64 star = -1, star2 = -1, star3 = -1, tileStar = -1, tile = -1, star3D = -1, body = -1, objetSup = -1,
           nebula = -1, nebulaBig = -1, comet = -1, asteroid = -1, exoplanet = -1, galaxy = -1,
           satellite = -1, constellation = -1, seti = -1, news = -1;
    // Index of the picked kind in its list (the Etoiles3D index of a star when there is one).
    qint64 indexOfKind() const
    {
        switch (kind) {
        case TYPE_STAR:
            return star3D >= 0 ? star3D : star;
        case TYPE_GAIA_PART2_STAR:
            return star2;
        case TYPE_GAIA_PART3_STAR:
            return star3;
        case TYPE_TILE_STAR:
            return tileStar;
        case TYPE_BODY:
            return body;
        case TYPE_ASTEROID:
            return asteroid;
        case TYPE_COMET:
            return comet;
        case TYPE_EXOPLANET:
            return exoplanet;
        case TYPE_COSMIC_FLOW_GALAXY:
            return galaxy;
        case TYPE_ADDITIONAL_OBJECT:
            return objetSup;
        case TYPE_OPENNGC_OBJECT:
            return nebula;
        case TYPE_EDSC_OBJECT:
            return nebulaBig;
        case TYPE_ARTIFICIAL_SATELLITE:
            return satellite;
        case TYPE_CONSTELLATION:
            return constellation;
        case TYPE_NEWS_ARTICLE:
            return news;
        default:
            return -1;
        }
    }
};
