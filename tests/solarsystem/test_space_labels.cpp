// Labels of the space view, without drawing: which entries are named and how
// (distance limits, switches, the locked object), the reach of the surface place
// names as the camera descends, and the hiding of overlapping place names.
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/NameTables.h"
#include "solarsystem/SpaceLabelKinds.h"

#include <QtTest>

using namespace testsupport;

namespace
{

// An engine with one entry of each small-body list and every label switch on.
struct LabelScene {
    EngineUnderTest engine;
    // Gives every list an entry at index 0, so a row of labelRules can use index 0 with any kind.
    // The additional object stays unnamed here because labelRules sets its name and diameter per
    // row.
    LabelScene()
    {
        EngineUnderTest &e = engine;
        e.PlanetsNames = 1;
        e.afficher_sondes = true;
        e.afficher_asteroides = e.calculer_asteroides = true;
        e.afficher_cometes = e.calculer_cometes = true;
        // Index -1 matches no entry, so the distance limits apply in full until a "locked" setup
        // replaces it.
        e.locked.index = -1;
        e.locked.kind = TYPE_BODY;
        // Well above the 0.3 of the "tiny" rows, so a body counts as small only when its row asks
        // for it.
        for (DefPlanete &body : e.Planete)
            body.Diametre = 1000.0;
        e.Asteroides.resize(1);
        e.Asteroides[0].name = QStringLiteral("Vesta");
        e.Cometes.resize(1);
        e.Cometes[0].name = QStringLiteral("1P/Halley");
        e.ObjetsSupDef.resize(1);
        e.Satellites.resize(1);
        e.Satellites[0].name = QStringLiteral("ISS");
    }
};

// The text matters beyond its content: the overlap rule takes the box width from its length, 10
// pixels per character in these tests. With keep set, the label may hide others but is not hidden
// itself.
SkyLabel placeLabel(float x, float y, const QString &text, bool keep = false)
{
    SkyLabel label;
    label.x = x;
    label.y = y;
    label.text = text;
    label.type = SpaceLabelPlaceKind;
    label.alpha = 1.0f;
    label.keepVisible = keep;
    return label;
}

// Keeps the order of the labels, so one comparison shows both how many were hidden and which ones.
QVector<int> kinds(const std::vector<SkyLabel> &labels)
{
    QVector<int> out;
    for (const SkyLabel &label : labels)
        out.push_back(label.type);
    return out;
}

} // namespace

// Lets a QTest data column hold this vector through QVariant. The macro has to stand outside any
// namespace and before the class that uses the type.
Q_DECLARE_METATYPE(std::vector<SkyLabel>)

class SpaceLabelTest : public QObject
{
    Q_OBJECT
  private slots:
    // The label of each kind: distance limits (million km), switches and the locked object.
    // textKind 0 means no label.
    void labelRules_data()
    {
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("distance");
        // The setup is a small keyword text that labelRules decodes, partly by prefix and partly
        // by substring, so "big locked" combines two changes.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("textKind");
        QTest::addColumn<bool>("flush");
        const TYPE body = TYPE_BODY, ast = TYPE_ASTEROID, com = TYPE_COMET, obj = TYPE_ADDITIONAL_OBJECT,
                   sat = TYPE_ARTIFICIAL_SATELLITE;
        // The pairs of rows bracket each limit: 5 for moons, 100000 for Jupiter. The nearby star
        // at 6 has no label, while the Sun keeps its own at 1e9.
        QTest::newRow("Moon at 4.9") << body << int(BodyMoon) << 4.9 << "" << 8 << true;
        QTest::newRow("Moon at 5.1") << body << int(BodyMoon) << 5.1 << "" << 0 << false;
        QTest::newRow("Jupiter at 99999") << body << int(BodyJupiter) << 99999.0 << "" << 8 << true;
        QTest::newRow("Jupiter at 100001") << body << int(BodyJupiter) << 100001.0 << "" << 0 << false;
        QTest::newRow("Io at 5.1") << body << int(BodyIo) << 5.1 << "" << 0 << false;
        QTest::newRow("Io at 4") << body << int(BodyIo) << 4.0 << "" << 8 << true;
        QTest::newRow("nearby star at 6") << body << int(BodyChosenStar) << 6.0 << "" << 0 << false;
        QTest::newRow("Sun far out") << body << int(BodySun) << 1e9 << "" << 8 << true;
        QTest::newRow("shaped moon at 1") << TYPE_SHAPED_MOON << int(BodyPhoebe) << 1.0 << "" << 8 << true;
        QTest::newRow("Planets Names 0") << body << int(BodyMars) << 1.0 << "names off" << 0 << false;
        // A body this small is labelled with kind 10, the satellites' kind, and so follows the
        // satellite switch: the next row turns that off and the label goes.
        QTest::newRow("tiny body, satellite names") << body << int(BodyMars) << 1.0 << "tiny" << 10 << true;
        QTest::newRow("tiny body, no satellite names")
            << body << int(BodyMars) << 1.0 << "tiny sats off" << 0 << false;
        QTest::newRow("asteroid at 99999") << ast << 0 << 99999.0 << "" << 5 << false;
        // The limit itself is excluded: 99999 is labelled and 100000 is not.
        QTest::newRow("asteroid at 100000") << ast << 0 << 100000.0 << "" << 0 << false;
        QTest::newRow("asteroid not computed") << ast << 0 << 1.0 << "no compute" << 0 << false;
        QTest::newRow("comet near") << com << 0 << 10.0 << "" << 6 << false;
        QTest::newRow("comet not shown") << com << 0 << 10.0 << "no show" << 0 << false;
        QTest::newRow("satellite at 6") << sat << 0 << 6.0 << "" << 0 << false;
        // Being locked lifts the distance limit of 5: the same satellite at 6 has no label in the
        // row before.
        QTest::newRow("satellite at 6, locked") << sat << 0 << 6.0 << "locked" << 10 << true;
        QTest::newRow("satellite at 1, names off") << sat << 0 << 1.0 << "sats off" << 0 << false;
        // Here the setup is also the object's name. The match is case-sensitive: at 0.8 km only
        // the lower-case spelling gets a label.
        QTest::newRow("Amsat7 of 0.8 km") << obj << 0 << 1.0 << "Amsat7" << 0 << false;
        QTest::newRow("amsat7 of 0.8 km") << obj << 0 << 1.0 << "amsat7" << 10 << true;
        QTest::newRow("object of 3 km") << obj << 0 << 1.0 << "big" << 8 << true;
        QTest::newRow("object at 6") << obj << 0 << 6.0 << "big" << 0 << false;
        QTest::newRow("object at 6, locked") << obj << 0 << 6.0 << "big locked" << 8 << true;
        QTest::newRow("object with a comet shape") << obj << 0 << 1.0 << "big comet" << 0 << false;
    }
    void labelRules()
    {
        QFETCH(TYPE, kind);
        QFETCH(int, index);
        QFETCH(double, distance);
        QFETCH(QString, setup);
        QFETCH(int, textKind);
        QFETCH(bool, flush);
        LabelScene scene;
        EngineUnderTest &e = scene.engine;
        // The distance is stored in the records as well as in the VisibleObject below, so the two
        // agree whichever one the rule reads.
        e.Planete[size_t(index)].DistanceObservateur = distance;
        e.Asteroides[0].observerDistance = distance;
        e.Cometes[0].observerDistance = distance;
        e.Satellites[0].observerDistance = distance;
        DefObjetSup &object = e.ObjetsSupDef[0];
        object.observerDistance = distance;
        object.diameter = setup.startsWith("big") ? 3.0 : 0.8;
        object.name = setup.startsWith("big") ? QStringLiteral("Voyager 1") : setup;
        if (setup.contains("comet"))
            object.cometIndex = 0;
        if (setup == "names off")
            e.PlanetsNames = 0;
        if (setup.startsWith("tiny"))
            e.Planete[size_t(index)].Diametre = 0.3;
        // A substring test, because both "sats off" and "tiny sats off" must switch the satellite
        // names off.
        if (setup.contains("sats off"))
            e.afficher_sondes = false;
        if (setup == "no compute")
            e.calculer_asteroides = false;
        if (setup == "no show")
            e.afficher_cometes = false;
        // The lock is put on index 0, so a locked row must use index 0 itself, as the present ones
        // do.
        if (setup.contains("locked")) {
            e.locked.index = 0;
            e.locked.kind = kind;
        }
        const render3D::SpaceLabelRule rule = e.SpaceLabelRuleFor(VisibleObject{index, kind, distance});
        QCOMPARE(rule.textKind, textKind);
        QCOMPARE(rule.text.isEmpty(), textKind == 0);
        // Without a label only the empty text is checked, so the flush value in those rows has no
        // effect.
        if (textKind == 0)
            return;
        QCOMPARE(rule.flush, flush);
        // A moon drawn with its shape model is still reported as a body.
        QCOMPARE(rule.objectKind, kind == TYPE_SHAPED_MOON ? TYPE_BODY : kind);
        if (kind == TYPE_BODY || kind == TYPE_SHAPED_MOON)
            QCOMPARE(rule.text, QObject::tr(BodyNames[size_t(index)].toUtf8().constData()));
    }

    // The place names reach out to f times the distance to the centre; f grows with the height
    // above the surface scaled by the Earth-to-body diameter ratio, up to 0.5.
    void surfacePlaceRange_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("tolerance");
        // Heights are in million km. The 50 km row gives 0.1467 / (0.00005 x 3.67), a slope of
        // about 800; at that slope 170 km gives 0.499, inside the tolerance, and 200 km gives
        // 0.587, which the cap cuts to 0.5.
        QTest::newRow("170 km: at the cap") << 0.00017 << 0.5 << 0.002;
        QTest::newRow("200 km: capped") << 0.0002 << 0.5 << 0.0;
        QTest::newRow("50 km") << 0.00005 << 0.1467 << 0.0005;
        QTest::newRow("on the ground") << 0.0 << 0.0 << 0.0;
    }
    void surfacePlaceRange()
    {
        QFETCH(double, height);
        QFETCH(double, factor);
        QFETCH(double, tolerance);
        // The Earth and the Moon: D_E / D_n = 3.67.
        QCOMPARE_NEAR(render3D::SurfacePlaceRangeFactor(12742.0, 3474.2, height), factor, tolerance);
        // Checked apart from the comparison above, whose tolerance of 0.002 would let a value
        // slightly over the cap pass.
        QVERIFY(render3D::SurfacePlaceRangeFactor(12742.0, 3474.2, height) <= 0.5f);
    }

    // Boxes 10 pixels high ((12 - 2) x 1) and 10 pixels wide per character.
    void overlappingPlacesHidden_data()
    {
        QTest::addColumn<std::vector<SkyLabel>>("labels");
        QTest::addColumn<QVector<int>>("after");
        const int P = SpaceLabelPlaceKind, H = SpaceLabelHidden;
        // "Aa" covers x 0 to 20 and "Bb" 10 to 30, with 5 pixels shared in height. The later label
        // of the list wins.
        QTest::newRow("two overlapping: the first hidden")
            << std::vector<SkyLabel>{placeLabel(0, 0, "Aa"), placeLabel(10, 5, "Bb")} << QVector<int>{H, P};
        QTest::newRow("same origin") << std::vector<SkyLabel>{placeLabel(5, 5, "Aa"), placeLabel(5, 5, "Bb")}
                                     << QVector<int>{H, P};
        // Nine characters make the first box 90 pixels wide, and "B" covers only x 20 to 30 of it.
        // Order decides, not size.
        QTest::newRow("one inside the other")
            << std::vector<SkyLabel>{placeLabel(0, 0, "Long name"), placeLabel(20, 2, "B")}
            << QVector<int>{H, P};
        // "Mare" covers x 5 to 45 and meets both. "Bb" would have survived "Aa" alone, but gives
        // way to the protected name.
        QTest::newRow("a protected place hides both and stays")
            << std::vector<SkyLabel>{placeLabel(0, 0, "Aa"), placeLabel(10, 5, "Bb"),
                                     placeLabel(5, 3, "Mare", true)}
            << QVector<int>{H, H, P};
        // Both boxes have an edge at x = 20; a shared edge is no overlap. The next row shows the
        // same for y = 10.
        QTest::newRow("touching side by side: both kept")
            << std::vector<SkyLabel>{placeLabel(0, 0, "Aa"), placeLabel(20, 0, "Bb")} << QVector<int>{P, P};
        QTest::newRow("touching one above the other: both kept")
            << std::vector<SkyLabel>{placeLabel(0, 0, "Aa"), placeLabel(5, 10, "Bb")} << QVector<int>{P, P};
        QTest::newRow("apart") << std::vector<SkyLabel>{placeLabel(0, 0, "Aa"), placeLabel(100, 50, "Bb")}
                               << QVector<int>{P, P};
        // Both labels start at the same point, yet neither is hidden, since only labels of the
        // place kind are compared.
        std::vector<SkyLabel> other{placeLabel(0, 0, "Aa"), placeLabel(0, 0, "Star")};
        other[1].type = 6;
        QTest::newRow("labels of other kinds do not count") << other << QVector<int>{P, 6};
    }
    void overlappingPlacesHidden()
    {
        QFETCH(std::vector<SkyLabel>, labels);
        QFETCH(QVector<int>, after);
        // The range is evaluated once, before any type changes, so hiding one label cannot alter
        // the result for the next. Labels are only marked, never removed, which keeps the returned
        // positions valid.
        for (const std::size_t n : render3D::OverlappingPlaceLabels(labels, 12.0f, 1.0f))
            labels[n].type = SpaceLabelHidden;
        QCOMPARE(kinds(labels), after);
    }

    // Place colours: the fixed colours of the protected types, the setting for the others.
    void placeColours()
    {
        // Types 17, 13 and 1 ignore the setting passed in, while type 5 returns it unchanged. Its
        // four bytes differ, so swapped components would show.
        QCOMPARE(render3D::SurfacePlaceColour(17, 0x11223344u), 0xE25B5B00u);
        QCOMPARE(render3D::SurfacePlaceColour(13, 0x11223344u), 0xD8333300u);
        QCOMPARE(render3D::SurfacePlaceColour(1, 0x11223344u), 0xB48C7D00u);
        QCOMPARE(render3D::SurfacePlaceColour(5, 0x11223344u), 0x11223344u);
    }
};

// Runs with a QCoreApplication only, so the tests here must not need fonts or windows; the label
// boxes come from the numbers passed in.
QTEST_GUILESS_MAIN(SpaceLabelTest)
#include "test_space_labels.moc"
