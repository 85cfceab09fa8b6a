#pragma once
// A sky of one star for the view's frame tests: the white pictures the view's
// texture loader provides, the date and observer of the default settings, a
// horizontal place turned into right ascension and declination, and one bright
// star installed there as the only Gaia part-1 star, every zone centred on it,
// the bright-star catalogue emptied.
#include "app/Units.h"
#include "astro/DefStarsLevel1.h"
#include "astro/TYPE.h"
#include "view/Orvalon3View.h"

#include <QImage>
#include <QOpenGLTexture>

#include <cmath>
#include <memory>

namespace onestar
{

// The real view, with the steps the toolkit calls (the GL start, the paint, the scene's meshes)
// opened to the tests.
class TestView : public QOrvalon3View
{
  public:
    TestView() : QOrvalon3View(QString(), QString()) {}
    void startGL() { initializeGL(); }
    void paint() { paintGL(); }
    void makeSceneMeshes() { init(); }
    // The bodies placed by the computation step as the tick calls it, with the scene's brightness
    // where the tick's fade-in leaves it.
    void placeBodies(bool planetarium)
    {
        QMatrix4x4 identity;
        CalculPositions(planetarium, 5, -1, TYPE_BODY, false, identity, 1);
        positionsReady = true;
        sceneLuminosity = screen_luminosity;
    }
};

// Answers every message box of the view with its first button, without showing it.
inline int quietBox(int, const QString &, const QString &)
{
    return 0;
}

// The white picture and the star sprite that the view's texture loader provides (a current GL
// context needed); the caller keeps the texture as long as the view draws with it.
template <class View> std::unique_ptr<QOpenGLTexture> installWhitePictures(View &v)
{
    QImage picture(8, 8, QImage::Format_RGBA8888);
    picture.fill(Qt::white);
    auto white = std::make_unique<QOpenGLTexture>(picture);
    v.whiteTexture = white.get();
    v.starPictureTexture = white.get();
    return white;
}

// The orbital elements, and 2000 January 1 at 0 h with no refraction (geometric places, compared
// with the textbook formulas), at the observer of the default settings.
template <class View> void setJ2000Midnight(View &v)
{
    v.InitialiserElementsOrbitaux();
    v.Annee = 2000;
    v.Mois = 1;
    v.Jour = 1;
    v.Heure = 0;
    v.Minute = 0;
    v.Seconde = 0;
    v.Pression = 0.0;
}

// Right ascension and declination (rad) of a horizontal place (azimuth from north through east),
// from the textbook inverse formulas (Meeus 13.5 and 13.6).
inline void equatorialOf(double azimuth, double altitude, double latitude, double lst, double &ra,
                         double &dec)
{
    const double A = azimuth - units::Pi; // from the south, as in the textbook
    dec = std::asin(std::sin(latitude) * std::sin(altitude) -
                    std::cos(latitude) * std::cos(altitude) * std::cos(A));
    const double H =
        std::atan2(std::sin(A), std::cos(A) * std::sin(latitude) + std::tan(altitude) * std::cos(latitude));
    ra = units::FoldTwoPi(lst - H);
}

// One star of magnitude -1 at (ra, dec) as Gaia part 1, zone 1; every zone centred on it; no BSC5 star.
template <class View> void installOneGaiaStar(View &v, double ra, double dec)
{
    DefStarsLevel1 star;
    star.ra = float(ra);
    star.dec = float(dec);
    star.magnitude = -1.0f;
    star.work = 1.5f;
    star.spectral = 'A';
    v.GaiaStarsLevel1 = {star};
    for (size_t z = 0; z < v.GaiaZonesLevel1.size(); ++z) {
        v.GaiaZonesLevel1[z].endIndex = z == 0 ? 0 : 1;
        v.GaiaZonesLevel1[z].centreRa = ra;
        v.GaiaZonesLevel1[z].centreDec = dec;
    }
    v.BSC5Stars.clear();
    for (auto &zone : v.BSC5Zones)
        zone.endIndex = 0;
}

} // namespace onestar
