// Labels of the space view drawn for real: close above the Moon the names of the
// places near the point under the camera join the sky label list as kind 17 and
// are drawn at once with the body's own label; far places, places of other
// bodies, small-scale places and every place with "Planets Names" below 2 are not.
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/SpaceLabelKinds.h"

#include <QtTest>

using namespace testsupport;

namespace
{

DefSurfaceLocation place(qint64 body, const char *name, double latitudeDeg, double longitudeDeg, int type,
                         float zoom = 0.0f)
{
    DefSurfaceLocation p;
    p.body = body;
    p.name = QString::fromLatin1(name);
    p.latitude = float(latitudeDeg * units::DegreesToRadians);
    p.longitude = float(longitudeDeg * units::DegreesToRadians);
    p.type = type;
    p.zoom = zoom;
    return p;
}

struct MoonScene {
    RenderFixture fixture;
    SpaceViewPlacement moon;
    bool ready = false;

    MoonScene()
    {
        if (!fixture.make(128, 128))
            return;
        EngineUnderTest &e = *fixture.engine;
        e.CreateTextBatchMesh();
        fixture.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.8f);
        e.PlanetsNames = 2;
        e.Planete[BodyEarth].Diametre = 12742.0;
        DefPlanete &m = e.Planete[BodyMoon];
        m.Diametre = 3474.2;
        m.DiametreApparent = 1.2;
        m.DistanceObservateur = 0.0018;
        m.DistanceSurface = 0.00005; // range factor about 0.147
        // The Moon's centre one scene unit ahead, radius 0.9: its south pole (local -z) faces the camera.
        moon.scenePosition[2] = 1.0;
        moon.model.translate(0, 0, 1);
        moon.model.scale(0.9f);
        e.SurfaceLocations = {
            place(BodyMoon, "Near", -89.0, 0.0, 5),          // 0.10 from the camera: named
            place(BodyMoon, "Far", -78.0, 0.0, 5),           // 0.22 away: beyond the reach at 50 km
            place(BodyMars, "Mars", -89.0, 0.0, 5),          // another body
            place(BodyMoon, "Wide", -89.5, 90.0, 11),        // type 11 needs 1.5 rad
            place(BodyMoon, "Zoomed", -89.5, 45.0, 5, 1.0f), // zoom 1 needs 2.5 rad
            place(BodyMoon, "Mare", -88.0, 180.0, 17),       // named, protected
        };
        ready = true;
    }

    std::vector<QString> placeNames() const
    {
        std::vector<QString> names;
        for (const SkyLabel &label : fixture.engine->skyLabels)
            if (label.type == SpaceLabelPlaceKind)
                names.push_back(label.text);
        return names;
    }
    int hitsOf(TYPE hitType) const
    {
        int n = 0;
        for (const LabelHitEntry &hit : fixture.engine->labelHits)
            n += hit.hitType == hitType ? 1 : 0;
        return n;
    }
    void draw()
    {
        EngineUnderTest &e = *fixture.engine;
        fixture.clear();
        fixture.target.context.functions()->glDisable(GL_DEPTH_TEST);
        e.skyLabels.clear();
        e.labelHits.clear();
        e.BindBasicProgram();
        e.DrawSpaceViewLabel(e.ComposeFrameState(), VisibleObject{BodyMoon, TYPE_BODY, 0.0018}, moon);
    }
};

} // namespace

class SpaceLabelDrawTest : public QObject
{
    Q_OBJECT
  private slots:
    // Near and Mare are named (in list order), queued as kind 17 and drawn with the Moon's label;
    // the text queue is empty afterwards and GL reports no error.
    void placesNearTheCameraNamed()
    {
        MoonScene scene;
        QVERIFY(scene.ready);
        scene.draw();
        EngineUnderTest &e = *scene.fixture.engine;
        QCOMPARE(scene.fixture.target.context.functions()->glGetError(), GLenum(GL_NO_ERROR));
        QCOMPARE(scene.placeNames(), (std::vector<QString>{"Near", "Mare"}));
        const SkyLabel &near = e.skyLabels[0], &mare = e.skyLabels[1];
        QVERIFY(!near.keepVisible);
        QVERIFY(mare.keepVisible);
        // Window places: Near above the centre, Mare below it, both on the middle column.
        QCOMPARE_NEAR(near.x, 64.0, 1.0);
        QVERIFY(near.y < 64.0f);
        QCOMPARE_NEAR(mare.x, 64.0, 1.0);
        QVERIFY(mare.y > 64.0f);
        QCOMPARE(scene.hitsOf(TYPE_SURFACE_PLACE), 8); // "Near" + "Mare", one per glyph
        QVERIFY(scene.hitsOf(TYPE_BODY) > 0);          // the Moon's own name
        QVERIFY(e.glyphQueue.empty());
        QVERIFY(!bool(scene.fixture.target.context.functions()->glIsEnabled(GL_DEPTH_TEST)));
        QVERIFY(litPixels(scene.fixture.image(), 8) > 0);
    }

    // "Planets Names" 1, or a Moon not filling the view: no place is named.
    void noPlacesWithoutTheSwitchOrFarAway()
    {
        MoonScene scene;
        QVERIFY(scene.ready);
        EngineUnderTest &e = *scene.fixture.engine;
        e.PlanetsNames = 1;
        scene.draw();
        QVERIFY(scene.placeNames().empty());
        QVERIFY(scene.hitsOf(TYPE_BODY) > 0);
        e.PlanetsNames = 2;
        e.Planete[BodyMoon].DiametreApparent = 1.0;
        scene.draw();
        QVERIFY(scene.placeNames().empty());
        QCOMPARE(scene.fixture.target.context.functions()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Higher up the reach widens: at 200 km (range factor 0.5) the far place is named too.
    void reachWidensWithHeight()
    {
        MoonScene scene;
        QVERIFY(scene.ready);
        scene.fixture.engine->Planete[BodyMoon].DistanceSurface = 0.0002;
        scene.draw();
        QCOMPARE(scene.placeNames(), (std::vector<QString>{"Near", "Far", "Mare"}));
    }
};

QTEST_MAIN(SpaceLabelDrawTest)
#include "gltest_space_labels.moc"
