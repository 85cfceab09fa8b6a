// Picking inverts projection: a body slot and a star record projected to the
// window are picked back at that point; label glyphs win within 12 pixels;
// picking stars leaves their stored magnitudes unchanged.
#include "RenderTestFixture.h"
#include "app/Units.h"
#include "astro/TYPE.h"
#include "ephemeris/ConstellationNameTables.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>

using namespace testsupport;

namespace
{

// Collects everything one PickObject call reports: the kind, the eighteen index outputs in
// argument order, and the engine's own pickedIndex. Each output family keeps a fixed position in
// idx, so the test tables can name a family by slot number, and the accessors below cover the
// slots that are checked most.
struct PickResult {
    TYPE kind = TYPE_NONE;
    qint64 idx[18];
    qint64 picked = -1; // the engine's pickedIndex after the pick
    // The array has no initialiser of its own, so it is filled here with -1, the value for nothing
    // found. Zero would not do, because 0 is a valid index in these lists. PickObject can also
    // return without writing its outputs, as menuShownLeavesTheSlots checks, and the result must
    // still be defined then.
    PickResult() { std::fill(std::begin(idx), std::end(idx), -1); }
    qint64 star() const { return idx[0]; }
    qint64 tileStar() const { return idx[3]; }
    qint64 tile() const { return idx[4]; }
    qint64 star3D() const { return idx[5]; }
    qint64 body() const { return idx[6]; }
    qint64 comet() const { return idx[10]; }
};

// Runs one pick at window pixel (x, y), origin top left. Mode 0 is the hover pick and mode 1 the
// context menu pick, which also searches tile stars. The result starts fresh on each call, so
// nothing carries over from an earlier pick.
PickResult pick(render3D &engine, double x, double y, int mode)
{
    PickResult r;
    qint64 *s = r.idx;
    // The argument order defines the slot numbers used throughout the tests: s[n] receives output
    // n. Changing the parameter list of PickObject means changing the accessors of PickResult and
    // the slot columns of the data tables with it.
    engine.PickObject(&r.kind, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10],
                      &s[11], &s[12], &s[13], &s[14], &s[15], &s[16], &s[17], x, y, mode);
    r.picked = engine.pickedIndex;
    return r;
}

// Window point (pixels, origin top left) of a scene point.
QPointF windowOf(const render3D &engine, const QVector3D &point)
{
    float w[2];
    // QMatrix4x4::map on a QVector3D already divides by w, so x and y come out as normalised
    // device coordinates. A point behind the camera would also yield a finite result, so callers
    // should pass points in front of it.
    const QVector3D mapped = engine.mvpMatrix.map(point);
    w[0] = mapped.x();
    w[1] = mapped.y();
    // Converts in place: w goes in as device coordinates and comes out as window pixels, using the
    // engine's view size, which must therefore be set beforehand.
    engine.NdcToWindow(w);
    return QPointF(w[0], w[1]);
}

// Planetarium engine of 800 x 600 pixels aimed at (azimuth, altitude) with the given field of view.
void aimPlanetarium(render3D &engine, float fieldOfView, double azimuth, double altitude)
{
    // Everything the projection depends on is set before UpdateProjection, and the camera is
    // turned after it. The tests set up their records only after this call, since the conversions
    // in j2000Of and windowOfJ2000 read the latitude, sidereal time and date given here.
    engine.Planetarium = true;
    engine.LargeurVue = 800;
    engine.HauteurVue = 600;
    engine.aspectRatio = 800.0f / 600.0f;
    engine.FieldOfView = fieldOfView;
    engine.UpdateProjection(engine.aspectRatio, 0, 0);
    engine.LookTowards(azimuth, altitude);
    // Copied last, once projection and direction are both final, so that the two matrices describe
    // the same view. windowOf projects with mvpMatrix, and a copy taken earlier would leave the
    // engine with two different views.
    engine.MatriceVueProjection = engine.mvpMatrix;
    engine.LatitudeObservateur = 0.8;
    // The sine and cosine are stored separately from the latitude, so a different latitude has to
    // be entered on all three lines or the conversions to and from the horizon would disagree.
    engine.SinLatitude = std::sin(0.8);
    engine.CosLatitude = std::cos(0.8);
    // This Julian day is 8455.5 days, about 23 years, after J2000 (2451545.0). Precession over
    // that time amounts to roughly a third of a degree, far more than the separations tested here,
    // so J2000 places and places of date cannot be interchanged.
    engine.JourJulien = 2460000.5;
    engine.TempsSideralLocal = 1.3;
}

// J2000 place (ra, dec radians) whose horizontal place without refraction is (azimuth, altitude).
void j2000Of(const render3D &engine, double azimuth, double altitude, double &ra, double &dec)
{
    // The order matters: the horizontal place is first turned into an equatorial place of date,
    // and only then is that place carried back to J2000 by the correction with true. windowOfJ2000
    // takes the same two steps in reverse, with false. The results are written into ra and dec.
    CalculsAstronomiques::HorizontalVersEquatorial(ra, dec, engine.TempsSideralLocal,
                                                   engine.LatitudeObservateur, azimuth, altitude);
    engine.CorrectionPrecession(ra, dec, true);
}

// Window point of a J2000 place through its refracted horizontal place of date.
QPointF windowOfJ2000(const render3D &engine, double ra, double dec)
{
    double az = 0.0, alt = 0.0;
    // ra and dec are by-value parameters, so correcting them in place does not touch the caller's
    // J2000 values.
    engine.CorrectionPrecession(ra, dec, false);
    // Refraction is applied here but not in j2000Of, so a place made from (azimuth, altitude) does
    // not land exactly on that altitude in the window. Clicks on J2000 records must therefore come
    // from this function, not from horizontalDirection with the original altitude.
    engine.EquatorialVersHorizontal(az, alt, true, engine.TempsSideralLocal, ra, dec);
    return windowOf(engine, horizontalDirection(az, alt));
}

} // namespace

// Each test builds its own EngineUnderTest, aims it, plants synthetic records, projects a known
// place to a pixel and picks there. A function ending in _data fills the table for the test of the
// same name, which Qt Test runs once per row. The engine is fresh every time, but
// ConstellationNames is a global table shared by all tests, so any test that edits it must put the
// entry back.
class PickingTest : public QObject
{
    Q_OBJECT
  private slots:
    void bodyProjectedIsPickedBack()
    {
        EngineUnderTest engine;
        // The view is aimed 0.05 rad away from the body in both azimuth and altitude, so the round
        // trip is checked off the centre of the window, where an error in scale or in the sign of
        // an axis would show.
        aimPlanetarium(engine, 0.75f, 2.05, 0.35);
        engine.Planete[5].Azimut = 2.0;
        engine.Planete[5].Hauteur = 0.4;
        // A disc this small, 0.0001 rad in radius, cannot reach the second click 0.02 rad away, so
        // the second pick tests the reach around the body and not its size.
        engine.Planete[5].DiametreApparent = 0.0002;
        const QPointF p = windowOf(engine, horizontalDirection(2.0, 0.4));
        const PickResult r = pick(engine, p.x(), p.y(), 0);
        QCOMPARE(r.kind, TYPE_BODY);
        QCOMPARE(r.body(), 5);
        // 0.02 rad away the body is out of reach.
        const QPointF q = windowOf(engine, horizontalDirection(2.0, 0.42));
        QCOMPARE(pick(engine, q.x(), q.y(), 0).kind, TYPE_NONE);
    }

    // A body under the horizon is not picked through the opaque ground, at a wide field and zoomed in
    // (the ground is drawn at every field); without the landscape it is.
    void noPickThroughTheGround_data()
    {
        // The second and third rows differ only in the landscape flag, which pins the changed
        // result on the ground and not on the zoom.
        QTest::addColumn<float>("fov");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<TYPE>("kind");
        QTest::newRow("wide field, ground") << 0.75f << true << TYPE_NONE;
        QTest::newRow("0.05 rad, ground") << 0.05f << true << TYPE_NONE;
        QTest::newRow("0.05 rad, no landscape") << 0.05f << false << TYPE_BODY;
    }
    void noPickThroughTheGround()
    {
        QFETCH(float, fov);
        QFETCH(bool, landscape);
        QFETCH(TYPE, kind);
        EngineUnderTest engine;
        // The view is centred on the body itself, 0.01 rad under the horizon, so the click falls
        // in the middle of the window at both fields. At the 0.05 rad field the horizon is still
        // close to the centre of the view.
        aimPlanetarium(engine, fov, 2.0, -0.01);
        engine.Landscape = landscape;
        // Full opacity is set in every row, including the one without a landscape, so that only
        // the Landscape flag decides whether the ground blocks the pick.
        engine.frameState.landscapeOpacity = 1.0f;
        engine.Planete[5].Azimut = 2.0;
        engine.Planete[5].Hauteur = -0.01;
        engine.Planete[5].DiametreApparent = 0.0002;
        const QPointF p = windowOf(engine, horizontalDirection(2.0, -0.01));
        QCOMPARE(pick(engine, p.x(), p.y(), 0).kind, kind);
    }

    // The offset is applied to x and y alike. In the first row the glyph is 11 pixels away on each
    // axis, about 15.6 along the diagonal, and still wins, so the limit of 12 holds per axis and
    // not as a circle. The row named 12 px uses 12.01 so that float rounding cannot bring it back
    // inside the limit.
    void labelGlyphWinsWithinTwelvePixels_data()
    {
        QTest::addColumn<float>("offset");
        QTest::addColumn<float>("opacity");
        QTest::addColumn<TYPE>("kind");
        QTest::newRow("11 px") << 11.0f << 1.0f << TYPE_COMET;
        QTest::newRow("12 px") << 12.01f << 1.0f << TYPE_BODY;
        // The glyph sits exactly on the point here, so only its low opacity can make the pick pass
        // it over and fall back to the body.
        QTest::newRow("opacity 0.3") << 0.0f << 0.3f << TYPE_BODY;
    }
    void labelGlyphWinsWithinTwelvePixels()
    {
        QFETCH(float, offset);
        QFETCH(float, opacity);
        QFETCH(TYPE, kind);
        EngineUnderTest engine;
        aimPlanetarium(engine, 0.75f, 2.05, 0.35);
        engine.Planete[5].Azimut = 2.0;
        engine.Planete[5].Hauteur = 0.4;
        engine.Planete[5].DiametreApparent = 0.0002;
        const QPointF p = windowOf(engine, horizontalDirection(2.0, 0.4));
        // The test adds no comet record, only this glyph, so a comet in the result can come only
        // from the label. The body lies exactly under the click and would win if the glyph were
        // ignored.
        LabelHitEntry hit;
        hit.x = float(p.x()) + offset;
        // Worked example: for a point 200 pixels from the top and an offset of 11, hit.y is 600 -
        // 211 = 389 from the bottom, which is 11 pixels below the point on the screen.
        hit.y = 600.0f - (float(p.y()) + offset); // glyph y is measured from the bottom edge
        hit.hitRef = 0;
        hit.hitType = TYPE_COMET;
        hit.opacity = opacity;
        engine.labelHits.push_back(hit);
        const PickResult r = pick(engine, p.x(), p.y(), 0);
        QCOMPARE(r.kind, kind);
        // The index is checked in the slot that belongs to the expected kind: comet 0 from the
        // glyph's hitRef, or body 5 from the planet table.
        QCOMPARE(r.kind == TYPE_COMET ? r.comet() : r.body(), kind == TYPE_COMET ? 0 : 5);
    }

    // A label glyph under the point gives the pick by the rule of its kind: each labelled kind while the
    // 3D star list is empty (Phobos and Deimos aside), only a star while the list is in use (its entry of
    // the list), a galaxy before all while the galaxies are searched; the glyphs of other kinds are
    // passed over. The pick's index is the label's object, in the slot of its kind.
    void labelOfEachKind_data()
    {
        // The two flag columns select the rule under test: stars3D fills the 3D star list and
        // galaxies turns on the galaxy search. Where a kind is expected, hitRef is non-zero, so a
        // slot that merely defaulted to 0 could not pass.
        QTest::addColumn<TYPE>("hitType");
        QTest::addColumn<qint64>("hitRef");
        QTest::addColumn<bool>("stars3D");
        QTest::addColumn<bool>("galaxies");
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<int>("slot"); // the kind's slot among the eighteen outputs, -1 none
        QTest::newRow("star") << TYPE_STAR << qint64(7) << false << false << TYPE_STAR << 0;
        // The test gives the list two entries, so 1 is its last valid index. The kind stays
        // TYPE_STAR, but the index must arrive in slot 5 and not in slot 0, which is for catalogue
        // stars.
        QTest::newRow("star of the 3D list") << TYPE_STAR << qint64(1) << true << false << TYPE_STAR << 5;
        QTest::newRow("body") << TYPE_BODY << qint64(5) << false << false << TYPE_BODY << 6;
        // This row and the next differ from the body row above only in the body index, 16 and 17,
        // so the refusal depends on which body is labelled and not on its kind.
        QTest::newRow("Phobos") << TYPE_BODY << qint64(16) << false << false << TYPE_NONE << -1;
        QTest::newRow("Deimos") << TYPE_BODY << qint64(17) << false << false << TYPE_NONE << -1;
        QTest::newRow("body with the 3D list") << TYPE_BODY << qint64(5) << true << false << TYPE_NONE << -1;
        QTest::newRow("additional object")
            << TYPE_ADDITIONAL_OBJECT << qint64(3) << false << false << TYPE_ADDITIONAL_OBJECT << 7;
        QTest::newRow("OpenNGC object")
            << TYPE_OPENNGC_OBJECT << qint64(3) << false << false << TYPE_OPENNGC_OBJECT << 8;
        QTest::newRow("EDSC object") << TYPE_EDSC_OBJECT << qint64(3) << false << false << TYPE_EDSC_OBJECT
                                     << 9;
        QTest::newRow("comet") << TYPE_COMET << qint64(3) << false << false << TYPE_COMET << 10;
        QTest::newRow("asteroid") << TYPE_ASTEROID << qint64(3) << false << false << TYPE_ASTEROID << 11;
        QTest::newRow("exoplanet") << TYPE_EXOPLANET << qint64(3) << false << false << TYPE_EXOPLANET << 12;
        QTest::newRow("galaxy") << TYPE_COSMIC_FLOW_GALAXY << qint64(3) << false << false
                                << TYPE_COSMIC_FLOW_GALAXY << 13;
        QTest::newRow("galaxy with the 3D list, galaxies searched")
            << TYPE_COSMIC_FLOW_GALAXY << qint64(3) << true << true << TYPE_COSMIC_FLOW_GALAXY << 13;
        // Same list and same label as the row before, with only the galaxy search turned off. The
        // pair shows that the search, and not the label, lets a galaxy through while the 3D list
        // is in use.
        QTest::newRow("galaxy with the 3D list")
            << TYPE_COSMIC_FLOW_GALAXY << qint64(3) << true << false << TYPE_NONE << -1;
        QTest::newRow("artificial satellite")
            << TYPE_ARTIFICIAL_SATELLITE << qint64(3) << false << false << TYPE_ARTIFICIAL_SATELLITE << 14;
        QTest::newRow("constellation")
            << TYPE_CONSTELLATION << qint64(3) << false << false << TYPE_CONSTELLATION << 15;
        QTest::newRow("news article") << TYPE_NEWS_ARTICLE << qint64(0) << false << false << TYPE_NONE << -1;
        QTest::newRow("Gaia part 2 star")
            << TYPE_GAIA_PART2_STAR << qint64(0) << false << false << TYPE_NONE << -1;
        QTest::newRow("tile star") << TYPE_TILE_STAR << qint64(0) << false << false << TYPE_NONE << -1;
        QTest::newRow("surface place")
            << TYPE_SURFACE_PLACE << qint64(0) << false << false << TYPE_NONE << -1;
    }
    void labelOfEachKind()
    {
        QFETCH(TYPE, hitType);
        QFETCH(qint64, hitRef);
        QFETCH(bool, stars3D);
        QFETCH(bool, galaxies);
        QFETCH(TYPE, kind);
        QFETCH(int, slot);
        EngineUnderTest engine;
        aimPlanetarium(engine, 0.75f, 2.05, 0.35);
        // News markers are switched off so that none of them can answer the pick in place of the
        // label.
        engine.NewsOnMap = false;
        if (stars3D)
            engine.Etoiles3D.assign(2, DefEtoile3D());
        // Both switches change together, since the galaxy search is set up with the two of them
        // here and in eachFamilyPickedAlone.
        engine.skyCataloguesFlag = galaxies;
        engine.UseGalaxiesCatalogue = galaxies;
        LabelHitEntry hit;
        // The click at (400, 300) is the centre of the 800 x 600 window. The glyph lies 5 pixels
        // to its right and, with y = 600 - 295 = 305 from the bottom, 5 pixels above it, well
        // within the 12 pixel limit on both axes.
        hit.x = 400.0f + 5.0f;
        hit.y = 600.0f - (300.0f - 5.0f); // glyph y is measured from the bottom edge
        hit.hitRef = hitRef;
        hit.hitType = hitType;
        hit.opacity = 1.0f;
        engine.labelHits.push_back(hit);
        const PickResult r = pick(engine, 400.0, 300.0, 1);
        QCOMPARE(r.kind, kind);
        QCOMPARE(r.picked, slot < 0 ? qint64(-1) : hitRef);
        // All eighteen outputs are compared, so an index written to a second slot fails as surely
        // as a missing one. With slot -1 no position matches, and every output has to be -1.
        for (int other = 0; other < 18; ++other)
            QVERIFY2(r.idx[other] == (other == slot ? hitRef : -1),
                     qPrintable(QStringLiteral("slot %1 is %2").arg(other).arg(r.idx[other])));
    }

    // A Gaia part 1 star record placed on the window through its horizontal place is picked back,
    // the brighter of two near stars at a wide field, and the Moon within a quarter degree wins.
    void starRecordProjectedIsPickedBack()
    {
        EngineUnderTest engine;
        // A field of 0.15 rad, under the 0.2 that brighterOrNearerStar uses to choose its zone
        // centre, lets the zone centre below be simply the place of the star.
        aimPlanetarium(engine, 0.15f, 1.0, 0.5);
        engine.starMagnitudeThreshold = 12.0f;
        // Star place such that its horizontal place is near the view centre.
        double ra = 0.0, dec = 0.0;
        CalculsAstronomiques::HorizontalVersEquatorial(ra, dec, engine.TempsSideralLocal,
                                                       engine.LatitudeObservateur, 1.0, 0.5);
        engine.CorrectionPrecession(ra, dec, true);
        DefStarsLevel1 star;
        star.ra = float(ra);
        star.dec = float(dec);
        star.magnitude = 4.0f;
        star.work = 1.0f;
        engine.GaiaStarsLevel1 = {star};
        engine.GaiaZonesLevel1[1].centreRa = ra;
        engine.GaiaZonesLevel1[1].centreDec = dec;
        // endIndex works as a running end over the star list. Zone 1 ends at 1 and so holds record
        // 0, and the later zones end at the same index and are therefore empty. Leaving them unset
        // would break the ascending order.
        for (size_t z = 1; z < engine.GaiaZonesLevel1.size(); ++z)
            engine.GaiaZonesLevel1[z].endIndex = 1;
        QVector3D point;
        // The point is computed from the float values kept in the record, not from the double ra
        // and dec, so the click includes the same rounding as the star the engine searches.
        engine.StarPosition3D(0, true, false, point, star.dec, star.ra, units::SkyRadiusF);
        const QPointF p = windowOf(engine, point);
        PickResult r = pick(engine, p.x(), p.y(), 0);
        QCOMPARE(r.kind, TYPE_STAR);
        QCOMPARE(r.star(), 0);

        // The Moon a little away (within a quarter degree, beyond tolWide) takes over.
        double az = 0.0, alt = 0.0, raDate = ra, decDate = dec;
        engine.CorrectionPrecession(raDate, decDate, false);
        engine.EquatorialVersHorizontal(az, alt, true, engine.TempsSideralLocal, raDate, decDate);
        // A shift of 0.003 rad in azimuth at altitude 0.5 is about 0.003 * cos(0.5) = 0.0026 rad
        // on the sky, or 0.15 degree. That is within a quarter degree and also within the disc's
        // radius of 0.0045. The star is still exactly under the point, so the Moon wins by
        // precedence and not by distance.
        engine.Planete[BodyMoon].Azimut = az + 0.003;
        engine.Planete[BodyMoon].Hauteur = alt;
        engine.Planete[BodyMoon].DiametreApparent = 0.009; // the point lies on the disc, beyond tolWide
        r = pick(engine, p.x(), p.y(), 0);
        QCOMPARE(r.kind, TYPE_BODY);
        QCOMPARE(r.body(), 10);
    }

    // Tile stars are searched by the context menu only; a star brighter than magnitude 0 is looked up
    // as magnitude 0 but its record keeps its own magnitude.
    void tileStarMagnitudeUnchanged()
    {
        EngineUnderTest engine;
        aimPlanetarium(engine, 0.04f, 1.0, 0.5);
        engine.gaiaTileStarsActive = true;
        double ra = 0.0, dec = 0.0;
        CalculsAstronomiques::HorizontalVersEquatorial(ra, dec, engine.TempsSideralLocal,
                                                       engine.LatitudeObservateur, 1.0, 0.5);
        engine.CorrectionPrecession(ra, dec, true);
        GaiaTileZone zone;
        // The first star is a decoy 0.01 rad away in right ascension, and the second lies at the
        // clicked place. Together with the empty tile put in front of this one, the right answer
        // is tile 1, star 1, which neither a default nor the first entry could produce.
        zone.stars.push_back({float(ra) + 0.01f, float(dec), 5.0f, 0.0f});
        zone.stars.push_back({float(ra), float(dec), -1.5f, 0.0f});
        engine.GaiaTiles = {GaiaTileZone(), zone};
        QVector3D point;
        engine.StarPosition3D(0, true, false, point, float(dec), float(ra), units::SkyRadiusF);
        const QPointF p = windowOf(engine, point);
        QCOMPARE(pick(engine, p.x(), p.y(), 0).kind, TYPE_NONE); // the hover pick never returns tile stars
        const PickResult r = pick(engine, p.x(), p.y(), 1);
        QCOMPARE(r.kind, TYPE_TILE_STAR);
        QCOMPARE(r.tile(), 1);
        QCOMPARE(r.tileStar(), 1);
        // A lookup that wrote its clamped magnitude back would leave 0 here instead of -1.5. The
        // decoy's magnitude is checked as well, because the search may pass over it on the way.
        QCOMPARE(engine.GaiaTiles[1].stars[1].magnitude, -1.5f);
        QCOMPARE(engine.GaiaTiles[1].stars[0].magnitude, 5.0f);
    }

    // Navigation 3D with the 3D star list: the star under the point is picked and the stored apparent
    // magnitudes (the Sun's -26.8 included) stay as they were.
    void star3DMagnitudesUnchanged()
    {
        EngineUnderTest engine;
        engine.Planetarium = false;
        engine.LargeurVue = 800;
        engine.HauteurVue = 600;
        engine.aspectRatio = 800.0f / 600.0f;
        engine.FieldOfView = 0.8f;
        // All navigation tests start with the same sequence: Rotations with 0, then with 1, then
        // UpdateProjection, then the matrix copy. The camera vectors and projected points used
        // below are valid only after it.
        engine.Rotations(0, true, false, false, 0.0, 0.0);
        engine.Rotations(1, false, false, false, 0.0, 0.0);
        engine.UpdateProjection(engine.aspectRatio, 0, 0);
        engine.MatriceVueProjection = engine.mvpMatrix;
        const QVector3D look = (engine.sceneCamera.centre - engine.sceneCamera.eye).normalized();
        // side is perpendicular to the look direction and to the scene's y axis, so adding a
        // multiple of it moves a target sideways in the view. It would collapse to zero if the
        // camera looked straight along y.
        const QVector3D side = QVector3D::crossProduct(look, QVector3D(0, 1, 0)).normalized();
        DefEtoile3D sun;
        sun.apparentMagnitude = -26.8f;
        // The Sun goes atan(0.3), about 0.29 rad, to one side and the star atan(0.1), about 0.10
        // rad, to the other. Nearly 0.4 rad therefore separates them, and neither can be picked by
        // a click on the other.
        const QVector3D sunDirection = (look + 0.3f * side).normalized() * 1e6f;
        // The camera's eye is added so that the entry, seen from the eye, lies in exactly the
        // chosen direction.
        sun.x = sunDirection.x() + engine.sceneCamera.eye.x();
        sun.y = sunDirection.y() + engine.sceneCamera.eye.y();
        sun.z = sunDirection.z() + engine.sceneCamera.eye.z();
        DefEtoile3D bright;
        bright.apparentMagnitude = -1.0f;
        const QVector3D starDirection = (look - 0.1f * side).normalized() * 1e9f;
        bright.x = starDirection.x() + engine.sceneCamera.eye.x();
        bright.y = starDirection.y() + engine.sceneCamera.eye.y();
        bright.z = starDirection.z() + engine.sceneCamera.eye.z();
        // The Sun is entry 0 and the star entry 1, the order that the expected indices and the
        // final magnitude checks rely on.
        engine.Etoiles3D = {sun, bright};
        const QPointF p = windowOf(engine, starDirection);
        PickResult r = pick(engine, p.x(), p.y(), 0);
        QCOMPARE(r.kind, TYPE_STAR);
        QCOMPARE(r.star3D(), 1);
        QCOMPARE(r.picked, 1); // the star is known by its entry of the 3D list
        // Catalogue stars and entries of the 3D list share TYPE_STAR, so the slot is what tells
        // them apart. The catalogue slot must stay empty here.
        QCOMPARE(r.star(), -1);
        const QPointF s = windowOf(engine, sunDirection);
        r = pick(engine, s.x(), s.y(), 0);
        QCOMPARE(r.kind, TYPE_STAR);
        QCOMPARE(r.star3D(), 0);
        QCOMPARE(engine.Etoiles3D[0].apparentMagnitude, -26.8f);
        QCOMPARE(engine.Etoiles3D[1].apparentMagnitude, -1.0f);
    }

    // A sky direction (the equator and ecliptic labels) lands at its own direction in navigation 3D,
    // also when the caller passes the list flag while the 3D star list holds the Sun.
    void skyDirectionIgnoresTheStarList()
    {
        EngineUnderTest engine;
        engine.Planetarium = false;
        engine.LargeurVue = 800;
        engine.HauteurVue = 600;
        engine.aspectRatio = 800.0f / 600.0f;
        engine.FieldOfView = 1.2f;
        engine.Rotations(0, true, false, false, 0.0, 0.0);
        engine.Rotations(1, false, false, false, 0.0, 0.0);
        engine.UpdateProjection(engine.aspectRatio, 0, 0);
        engine.MatriceVueProjection = engine.mvpMatrix;
        float expected[2];
        QVector3D expectedPoint;
        // The reference is taken while the 3D list is still empty and with the list flag off. It
        // has to come before Etoiles3D is filled, since otherwise both calls would see the Sun and
        // the comparison would prove nothing.
        engine.ObjectToWindow(true, false, false, expected, &expectedPoint, 0.3, 0.2, 0.0, 0.0);
        DefEtoile3D sun;
        // The Sun is placed more than 500000 units from the origin, so a point shifted by its
        // position or replaced by it would differ plainly from the reference.
        sun.x = -5e5f;
        sun.y = 2e5f;
        sun.z = 1e5f;
        engine.Etoiles3D = {sun};
        float window[2];
        QVector3D point;
        engine.ObjectToWindow(true, false, true, window, &point, 0.3, 0.2, 0.0, 0.0);
        QCOMPARE(point, expectedPoint);
        QCOMPARE(window[0], expected[0]);
        QCOMPARE(window[1], expected[1]);
        // Rules out that the call returned the position of list entry 0, the Sun, instead of the
        // requested direction.
        QVERIFY((point - QVector3D(sun.x, sun.y, sun.z)).length() > 1.0f);
    }

    // Two stars of one zone near the point: at a wide field the brighter (stored first) wins although
    // farther; below a field of 0.1 the nearer one.
    void brighterOrNearerStar_data()
    {
        // The separation shrinks with the field: 0.0015 of 0.5 and 0.00015 of 0.05 are both 0.3
        // percent of the view. On the screen the two stars are equally far apart in both rows, so
        // the different winner comes from the field alone.
        QTest::addColumn<float>("fieldOfView");
        QTest::addColumn<double>("separation");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("field 0.5") << 0.5f << 0.0015 << qint64(0);
        QTest::newRow("field 0.05") << 0.05f << 0.00015 << qint64(1);
    }
    void brighterOrNearerStar()
    {
        QFETCH(float, fieldOfView);
        QFETCH(double, separation);
        QFETCH(qint64, expected);
        EngineUnderTest engine;
        aimPlanetarium(engine, fieldOfView, 1.0, 0.5);
        engine.starMagnitudeThreshold = 12.0f;
        double raA, decA, raB, decB;
        // Circles of equal altitude shrink by cos(altitude), so the azimuth step is enlarged to
        // give the wanted distance on the sky. For 0.0015 at altitude 0.5 the step is 0.0015 /
        // 0.878, about 0.0017.
        j2000Of(engine, 1.0 + separation / std::cos(0.5), 0.5, raA, decA);
        j2000Of(engine, 1.0, 0.5, raB, decB);
        DefStarsLevel1 brighter, fainter;
        brighter.ra = float(raA);
        brighter.dec = float(decA);
        brighter.magnitude = 2.0f;
        brighter.work = 1.0f;
        // Copying the whole record carries over the work value too, so the two stars differ only
        // in place and magnitude.
        fainter = brighter;
        fainter.ra = float(raB);
        fainter.dec = float(decB);
        fainter.magnitude = 4.0f;
        engine.GaiaStarsLevel1 = {brighter, fainter};
        // Zone 1 holds both; its centre is placed where the zone test of this field sees it.
        if (fieldOfView > 0.2f) {
            // These numbers repeat the aim of the view, azimuth 1.0 and altitude 0.5 with its sign
            // turned, so a change of the aim above must be made here as well.
            engine.GaiaZonesLevel1[1].centreRa = 1.0; // the equatorial vector along the view direction
            engine.GaiaZonesLevel1[1].centreDec = -0.5;
        } else {
            engine.GaiaZonesLevel1[1].centreRa = raB;
            engine.GaiaZonesLevel1[1].centreDec = decB;
        }
        // Zone 1 ends at 2 and so covers both records, while the zones after it end at the same
        // index and stay empty.
        for (size_t z = 1; z < engine.GaiaZonesLevel1.size(); ++z)
            engine.GaiaZonesLevel1[z].endIndex = 2;
        // The click is exactly on the fainter star, computed from its stored floats. The brighter
        // one is the full separation away and can win only by magnitude.
        const QPointF p = windowOfJ2000(engine, double(fainter.ra), double(fainter.dec));
        const PickResult r = pick(engine, p.x(), p.y(), 0);
        QCOMPARE(r.kind, TYPE_STAR);
        QCOMPARE(r.star(), expected);
    }

    // A comet alone is chosen; a comet and an asteroid at exactly the same separation leave nothing.
    void tieBetweenFamiliesGivesNothing_data()
    {
        QTest::addColumn<bool>("withAsteroid");
        QTest::addColumn<TYPE>("kind");
        QTest::newRow("comet alone") << false << TYPE_COMET;
        QTest::newRow("tie") << true << TYPE_NONE;
    }
    void tieBetweenFamiliesGivesNothing()
    {
        QFETCH(bool, withAsteroid);
        QFETCH(TYPE, kind);
        EngineUnderTest engine;
        aimPlanetarium(engine, 0.75f, 2.05, 0.35);
        DefComets comet;
        // The step of 0.009 / cos(0.4), about 0.0098 in azimuth, puts the comet's centre 0.009 rad
        // from the click, just inside its radius of 0.01.
        comet.azimuth = 2.0 + 0.009 / std::cos(0.4); // beyond tolWide, inside its disc
        comet.altitude = 0.4;
        comet.angularRadius = 0.01f;
        engine.Cometes = {comet};
        engine.IndexListeCometes[0] = 0;
        if (withAsteroid) {
            DefAsteroids asteroid;
            // The asteroid takes over the comet's own values, so both separations come out
            // identical to the last bit and neither object is strictly nearer. Even a small
            // difference would break the tie and let one of them win.
            asteroid.azimuth = comet.azimuth;
            asteroid.altitude = comet.altitude;
            asteroid.angularRadius = 0.01f;
            engine.Asteroides = {asteroid};
            engine.IndexListeAsteroides[0] = 0;
        }
        const QPointF p = windowOf(engine, horizontalDirection(2.0, 0.4));
        QCOMPARE(pick(engine, p.x(), p.y(), 0).kind, kind);
    }

    // Checks the fallback: with no other object planted near the click, a constellation label
    // point 0.015 rad above it gives the pick, and its index goes to slot 15.
    void constellationWhenNothingElseIsNear()
    {
        EngineUnderTest engine;
        aimPlanetarium(engine, 0.75f, 2.05, 0.35);
        const DefConstellation saved = ConstellationNames[5];
        ConstellationNames[5].Azimut = 2.0;
        ConstellationNames[5].Hauteur = 0.4 + 0.015;
        const QPointF p = windowOf(engine, horizontalDirection(2.0, 0.4));
        PickResult r = pick(engine, p.x(), p.y(), 0);
        // Restored before the checks because a failing QCOMPARE returns from the function at once,
        // which would leave the global table changed for the tests that follow.
        ConstellationNames[5] = saved;
        QCOMPARE(r.kind, TYPE_CONSTELLATION);
        QCOMPARE(r.idx[15], 5);
    }

    // Two deep-sky objects whose half minor axes both hold the point: the later one fills the slot and
    // the planetarium rule chooses it.
    void laterDeepSkyObjectWins()
    {
        EngineUnderTest engine;
        aimPlanetarium(engine, 0.75f, 1.0, 0.5);
        double ra, dec;
        j2000Of(engine, 1.0, 0.5, ra, dec);
        DefNebula nebula;
        nebula.ra = float(ra);
        nebula.dec = float(dec);
        nebula.minorAxis = 0.01f;
        nebula.majorAxis = 0.02f;
        // The two records are identical, so distance, size and magnitude cannot separate them and
        // only their order in the list decides between index 0 and index 1.
        engine.OpenNGCObjects = {nebula, nebula};
        const QPointF p = windowOfJ2000(engine, ra, dec);
        const PickResult r = pick(engine, p.x(), p.y(), 0);
        QCOMPARE(r.kind, TYPE_OPENNGC_OBJECT);
        QCOMPARE(r.idx[8], 1);
    }

    // One object of each family alone at the clicked point of the planetarium is picked with its kind
    // and its own slot, every other slot left at -1.
    void eachFamilyPickedAlone_data()
    {
        // The fields differ because the families are searched at different zooms, and the mode is
        // 1 for the stars sought through the context menu. Slot 4 has no row of its own, as the
        // tile star fills slots 3 and 4 together. Slot 5 belongs to the navigation star list and
        // is covered by star3DMagnitudesUnchanged.
        QTest::addColumn<QString>("family");
        QTest::addColumn<float>("fieldOfView");
        QTest::addColumn<int>("mode");
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<int>("slot"); // index of the family's slot among the eighteen outputs
        QTest::newRow("catalogue star") << "star" << 0.15f << 0 << TYPE_STAR << 0;
        QTest::newRow("Gaia part 2 star, context menu") << "level2" << 0.1f << 1 << TYPE_GAIA_PART2_STAR << 1;
        QTest::newRow("Gaia part 3 star, context menu") << "level3" << 0.1f << 1 << TYPE_GAIA_PART3_STAR << 2;
        QTest::newRow("tile star, context menu") << "tile" << 0.04f << 1 << TYPE_TILE_STAR << 3;
        QTest::newRow("planet") << "body" << 0.75f << 0 << TYPE_BODY << 6;
        QTest::newRow("additional object") << "objetsup" << 0.01f << 0 << TYPE_ADDITIONAL_OBJECT << 7;
        QTest::newRow("OpenNGC object") << "nebula" << 0.75f << 0 << TYPE_OPENNGC_OBJECT << 8;
        QTest::newRow("EDSC object") << "nebulabig" << 0.75f << 0 << TYPE_EDSC_OBJECT << 9;
        QTest::newRow("comet") << "comet" << 0.75f << 0 << TYPE_COMET << 10;
        QTest::newRow("asteroid") << "asteroid" << 0.75f << 0 << TYPE_ASTEROID << 11;
        QTest::newRow("galaxy") << "galaxy" << 0.75f << 0 << TYPE_COSMIC_FLOW_GALAXY << 13;
        QTest::newRow("artificial satellite") << "satellite" << 0.75f << 0 << TYPE_ARTIFICIAL_SATELLITE << 14;
        QTest::newRow("constellation") << "constellation" << 0.75f << 0 << TYPE_CONSTELLATION << 15;
        QTest::newRow("news marker") << "news" << 0.75f << 0 << TYPE_NEWS_ARTICLE << 17;
    }
    // A single body serves all families: the branch for the row plants one object at azimuth 1.0,
    // altitude 0.5 and, if its record is a J2000 place, moves the click to the refracted position.
    // The pick and the checks after it are common to all rows.
    void eachFamilyPickedAlone()
    {
        QFETCH(QString, family);
        QFETCH(float, fieldOfView);
        QFETCH(int, mode);
        QFETCH(TYPE, kind);
        QFETCH(int, slot);
        EngineUnderTest engine;
        aimPlanetarium(engine, fieldOfView, 1.0, 0.5);
        // Off for every family, so that a marker cannot compete with the planted object. The news
        // branch turns it on again.
        engine.NewsOnMap = false;
        const double azimuth = 1.0, altitude = 0.5;
        double ra = 0.0, dec = 0.0;
        j2000Of(engine, azimuth, altitude, ra, dec);
        // Click on the horizontal place, or on the refracted place of a catalogue (J2000) record.
        QPointF click = windowOf(engine, horizontalDirection(azimuth, altitude));
        // Saved whatever the family, so that the restore after the pick needs no condition.
        const DefConstellation savedConstellation = ConstellationNames[5];
        if (family == "star") {
            engine.starMagnitudeThreshold = 12.0f;
            DefStarsLevel1 star;
            star.ra = float(ra);
            star.dec = float(dec);
            star.magnitude = 4.0f;
            star.work = 1.0f;
            engine.GaiaStarsLevel1 = {star};
            engine.GaiaZonesLevel1[1].centreRa = ra;
            engine.GaiaZonesLevel1[1].centreDec = dec;
            for (size_t z = 1; z < engine.GaiaZonesLevel1.size(); ++z)
                engine.GaiaZonesLevel1[z].endIndex = 1;
            click = windowOfJ2000(engine, double(star.ra), double(star.dec));
        } else if (family == "level2" || family == "level3") {
            engine.starMagnitudeThreshold = 12.0f;
            // The deeper star lists are given this working limit in addition to the star
            // threshold. The star's magnitude of 11 lies under both limits of 12.
            engine.MagnitudeLimiteTravail = 12.0f;
            DefStarsLevel2 star;
            star.ra = float(ra);
            star.dec = float(dec);
            star.magnitude = 11.0f;
            star.work[0] = 1.0f;
            if (family == "level2") {
                // Only the list under test is activated and filled, so a star reported in the
                // wrong one of slots 1 and 2 fails the check of the other slots.
                engine.gaiaLevel2Active = true;
                engine.GaiaStarsLevel2 = {star};
            } else {
                engine.gaiaLevel3Active = true;
                engine.GaiaStarsLevel3 = {star};
            }
            click = windowOfJ2000(engine, double(star.ra), double(star.dec));
        } else if (family == "tile") {
            engine.gaiaTileStarsActive = true;
            GaiaTileZone zone;
            zone.stars.push_back({float(ra), float(dec), 5.0f, 0.0f});
            engine.GaiaTiles = {zone};
            click = windowOfJ2000(engine, ra, dec);
        } else if (family == "body") {
            engine.Planete[5].Azimut = azimuth;
            engine.Planete[5].Hauteur = altitude;
            engine.Planete[5].DiametreApparent = 0.0002;
        } else if (family == "objetsup") {
            DefObjetSup object;
            object.azimuth = azimuth;
            object.altitude = altitude;
            object.apparentDiameter = 0.0001;
            // The default object in front moves the planted one to index 1, so the test notices if
            // the first entry is returned regardless of position.
            engine.ObjetsSupDef = {DefObjetSup(), object};
        } else if (family == "nebula" || family == "nebulabig") {
            engine.workingDeepSkyLimit = 12.0f;
            if (family == "nebula") {
                DefNebula nebula;
                nebula.ra = float(ra);
                nebula.dec = float(dec);
                nebula.magnitude = 9.0f;
                nebula.minorAxis = 0.01f;
                nebula.majorAxis = 0.02f;
                engine.OpenNGCObjects = {nebula};
            } else {
                DefNebulaBig nebula;
                nebula.ra = float(ra);
                nebula.dec = float(dec);
                // The visual magnitude of 9 lies under the working limit of 12 while the blue one
                // lies far over it, so the record is within the limit in one band only.
                nebula.visualMagnitude = 9.0f;
                nebula.blueMagnitude = 99.0f;
                nebula.minorAxis = 0.01f;
                nebula.majorAxis = 0.02f;
                engine.EDSCObjects = {nebula};
            }
            // The detour through float reproduces the rounding of the stored coordinates, so the
            // click falls exactly on the record.
            click = windowOfJ2000(engine, double(float(ra)), double(float(dec)));
        } else if (family == "comet") {
            engine.calculer_cometes = true;
            DefComets comet;
            comet.azimuth = azimuth;
            comet.altitude = altitude;
            comet.angularRadius = 0.001f;
            engine.Cometes = {comet};
            engine.IndexListeCometes[0] = 0;
        } else if (family == "asteroid") {
            engine.calculer_asteroides = true;
            DefAsteroids asteroid;
            asteroid.azimuth = azimuth;
            asteroid.altitude = altitude;
            asteroid.angularRadius = 0.001f;
            engine.Asteroides = {asteroid};
            engine.IndexListeAsteroides[0] = 0;
        } else if (family == "galaxy") {
            engine.skyCataloguesFlag = true;
            engine.UseGalaxiesCatalogue = true;
            engine.GalaxiesFalseColors = true;
            float a = 0.0f, b = 0.0f;
            QVector3D direction;
            // The galaxy is placed by inverting the click: the engine turns the pixel into a
            // direction, and the record is set 1e6 units from the observer along it. The call also
            // fills a and b, which the test does not use.
            engine.EcranVersCiel(a, b, true, &direction, true, click.x(), click.y());
            DefGalaxy galaxy;
            galaxy.x = engine.PositionObservateur[0] + 1e6 * double(direction.x());
            galaxy.y = engine.PositionObservateur[1] + 1e6 * double(direction.y());
            galaxy.z = engine.PositionObservateur[2] + 1e6 * double(direction.z());
            engine.CosmicFlows = {DefGalaxy(), galaxy};
            // The first record lies behind the observer.
            engine.CosmicFlows[0].x = engine.PositionObservateur[0] - 1e6 * double(direction.x());
            engine.CosmicFlows[0].y = engine.PositionObservateur[1] - 1e6 * double(direction.y());
            engine.CosmicFlows[0].z = engine.PositionObservateur[2] - 1e6 * double(direction.z());
        } else if (family == "satellite") {
            DefSatellites satellite;
            satellite.azimuth = azimuth;
            satellite.altitude = altitude;
            satellite.apparentRadius = 0.0001;
            engine.Satellites = {satellite};
        } else if (family == "constellation") {
            ConstellationNames[5].Azimut = azimuth;
            ConstellationNames[5].Hauteur = altitude + 0.015;
        } else if (family == "news") {
            engine.NewsOnMap = true;
            News2Item item;
            item.markerAzimuth = azimuth;
            item.markerAltitude = altitude;
            engine.News2List = {News2Item(), item};
            // The first item is hidden, so the pick has to pass over it and return index 1.
            engine.News2List[0].shown = false;
        }
        const PickResult r = pick(engine, click.x(), click.y(), mode);
        ConstellationNames[5] = savedConstellation;
        QCOMPARE(r.kind, kind);
        // Families whose list starts with a filler entry expect 1. The planet and the
        // constellation are edited in place at position 5 of their fixed tables, and the others
        // are the only record of their list, hence 0.
        const qint64 expectedIndex = family == "objetsup" || family == "galaxy" || family == "news" ? 1
                                     : family == "constellation"                                    ? 5
                                     : family == "body"                                             ? 5
                                                                                                    : 0;
        QCOMPARE(r.idx[slot], expectedIndex);
        QCOMPARE(r.picked, expectedIndex);
        for (int other = 0; other < 18; ++other) {
            // The tile star also gives its tile; the constellation label point may be found beside another
            // family.
            if (other == slot || (family == "tile" && other == 4) || other == 15)
                continue;
            QVERIFY2(r.idx[other] == -1,
                     qPrintable(QStringLiteral("slot %1 is %2").arg(other).arg(r.idx[other])));
        }
    }

    // Navigation 3D: an additional object, a satellite or a planet near the observer, in front of the
    // camera at the clicked sky direction, is picked at once with its own kind.
    void nearObjectPickedInNavigation_data()
    {
        // The index column is needed because the object and the satellite are the first entry of a
        // new list, while the planet is edited in place at entry 4.
        QTest::addColumn<QString>("family");
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<int>("slot");
        QTest::addColumn<qint64>("index");
        QTest::newRow("additional object") << "objetsup" << TYPE_ADDITIONAL_OBJECT << 7 << qint64(0);
        QTest::newRow("artificial satellite") << "satellite" << TYPE_ARTIFICIAL_SATELLITE << 14 << qint64(0);
        QTest::newRow("planet") << "body" << TYPE_BODY << 6 << qint64(4);
    }
    void nearObjectPickedInNavigation()
    {
        QFETCH(QString, family);
        QFETCH(TYPE, kind);
        QFETCH(int, slot);
        QFETCH(qint64, index);
        EngineUnderTest engine;
        engine.Planetarium = false;
        engine.LargeurVue = 800;
        engine.HauteurVue = 600;
        engine.aspectRatio = 800.0f / 600.0f;
        engine.FieldOfView = 0.8f;
        engine.Rotations(0, true, false, false, 0.0, 0.0);
        engine.Rotations(1, false, false, false, 0.0, 0.0);
        engine.UpdateProjection(engine.aspectRatio, 0, 0);
        engine.MatriceVueProjection = engine.mvpMatrix;
        // The click is 30 pixels right of the window centre and 20 above it, so the sky direction
        // has to be taken from the click and cannot be confused with the view axis.
        const double x = 430.0, y = 280.0;
        float lon = 0.0f, lat = 0.0f;
        QVector3D direction;
        engine.EcranVersCiel(lon, lat, false, &direction, true, x, y);
        // Brings the longitude into the range from 0 to 2 pi. For example, -0.5 becomes 5.783,
        // while 1.0 becomes 7.283 and then 1.0 again. Adding one full turn is enough as long as
        // the value is not below -2 pi.
        const double ra = std::fmod(double(lon) + 2.0 * units::Pi, 2.0 * units::Pi), dec = lat;
        // A scene point (x mirrored) one million km along the camera's look.
        const QVector3D look = (engine.sceneCamera.centre - engine.sceneCamera.eye).normalized();
        // look has length 1, so the object ends up exactly one unit from the observer, in
        // agreement with the observer distance of 1.0 stored in each record below.
        const double px = engine.PositionObservateur[0] - double(look.x());
        const double py = engine.PositionObservateur[1] + double(look.y());
        const double pz = engine.PositionObservateur[2] + double(look.z());
        if (family == "objetsup") {
            DefObjetSup object;
            object.raJ2000 = ra;
            object.decJ2000 = dec;
            object.x = px;
            object.y = py;
            object.z = pz;
            object.apparentDiameter = 0.002;
            object.observerDistance = 1.0;
            engine.ObjetsSupDef = {object};
        } else if (family == "satellite") {
            DefSatellites satellite;
            satellite.rightAscension = ra;
            satellite.declination = dec;
            satellite.x = px;
            satellite.y = py;
            satellite.z = pz;
            // This field is a radius, so 0.001 gives the same disc as the apparent diameter of
            // 0.002 used for the other two families.
            satellite.apparentRadius = 0.001;
            satellite.observerDistance = 1.0;
            engine.Satellites = {satellite};
        } else {
            // A reference, because the planet table belongs to the engine and the entry has to be
            // changed in place. A copy would leave the engine without the planet.
            DefPlanete &p = engine.Planete[4];
            p.AscensionDroiteCiel = ra;
            p.DeclinaisonCiel = dec;
            p.X = px;
            p.Y = py;
            p.Z = pz;
            p.DiametreApparent = 0.002;
            p.DistanceObservateur = 1.0;
        }
        const PickResult r = pick(engine, x, y, 0);
        QCOMPARE(r.kind, kind);
        QCOMPARE(r.idx[slot], index);
        QCOMPARE(r.picked, index);
    }

    // While the menu is shown, PickObject must return without touching its outputs, so the object
    // the menu was opened for stays selected. The test calls PickObject directly because pick
    // would start from an empty result and hide a reset.
    void menuShownLeavesTheSlots()
    {
        EngineUnderTest engine;
        aimPlanetarium(engine, 0.75f, 2.05, 0.35);
        engine.menuShown = true;
        PickResult r;
        // The preset values differ from the defaults on purpose: a pick that cleared its outputs
        // would leave TYPE_NONE and -1, and both checks would fail.
        r.kind = TYPE_ASTEROID;
        r.idx[6] = 3;
        qint64 *s = r.idx;
        engine.PickObject(&r.kind, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9],
                          &s[10], &s[11], &s[12], &s[13], &s[14], &s[15], &s[16], &s[17], 400, 300, 0);
        QCOMPARE(r.kind, TYPE_ASTEROID);
        QCOMPARE(r.body(), 3);
    }
};

// The guiless main creates only a QCoreApplication, so the tests run without a display. They work
// on matrices and records alone. The moc file is included after it because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_GUILESS_MAIN(PickingTest)
#include "test_picking.moc"
