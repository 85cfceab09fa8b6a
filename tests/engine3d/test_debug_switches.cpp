// Renderer debug switches: default and parse of a set value for every switch
// of the table (through the evaluation of a given variable text), the edge
// cases of the reading kinds, one-time reading of cached getters, and the
// getters that combine switches.
#include "RenderTestFixture.h"
#include "engine3d/DebugSwitches.h"

#include <QSet>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace testsupport;

namespace
{

// Checks how the text of a debug switch becomes a number and how the getters use that number. The
// rows of cases feed a data-driven test that looks up each switch by name and evaluates the given
// text directly, without touching the environment. The same rows serve as the list of names that
// the switch table must match. The remaining tests set or clear real environment variables and
// call the getters, so there the order of calls matters: a cached getter keeps what it saw first,
// and variables stay set for the whole process.
constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

// One switch, one text and the number it must give. A switch has several rows: one for the unset
// default, the others for limits and odd input. Out-of-range numbers are not treated alike:
// OVDBG_THR_TESSPIX clamps 300 to 256 and 0.5 to 1, while OVDBG_THR_KNEECOEF answers 1.5 with its
// default 0.25. A new row has to follow the rule of its own switch.
struct Case {
    // Must match the name in the switch table exactly, since it is the lookup key and also what
    // the completeness test compares.
    const char *name;
    // Text that is no number also depends on the switch: "word" gives 0 for OVDBG_THR_RELIEFREF
    // but the default 1 for OVDBG_THR_RELIEF_MARS. On/off switches differ too: "on" enables
    // OVDBG_THR_MOONTESS3 but leaves OVDBG_THR_MESHLOG at 0, and "00" does not turn
    // OVDBG_THR_SHADOW off although "0" does.
    const char *text; // "" = unset
    // Fractions such as 0.4 are written as double(0.4f), because the float nearest to 0.4 differs
    // from the double by more than the comparison tolerates. Values such as 0.25 are exact in both
    // types and need no cast.
    double expected;  // NaN = no value
};

// Expected values follow the switch tables: default first, then set values (limits, kinds).
const Case cases[] = {
    {"OVDBG_MESH", "", 0},
    {"OVDBG_MESH", "0x10", 16},
    {"OVDBG_MESH", "abc", 0},
    {"OVDBG_SHADOWVIZ", "", 0},
    {"OVDBG_SHADOWVIZ", "3", 3},
    {"OVDBG_NOSAMPLE", "", 0},
    {"OVDBG_NOSAMPLE", "1", 1},
    {"OVDBG_NOSHOW", "", 0},
    {"OVDBG_NOSHOW", "2", 2},
    {"OVDBG_NORMALVIZ", "", 0},
    {"OVDBG_NORMALVIZ", "5", 5},
    {"OVDBG_THR_SHADOWFLIP", "", 0},
    {"OVDBG_THR_SHADOWFLIP", "4", 4},
    {"OVDBG_THR_TESSPATCH", "", 6},
    {"OVDBG_THR_TESSPATCH", "0", 1},
    {"OVDBG_THR_TESSPATCH", "100", 64},
    {"OVDBG_THR_TESSSCREEN", "", 1},
    {"OVDBG_THR_TESSSCREEN", "0", 0},
    {"OVDBG_THR_TESSPIX", "", 16},
    {"OVDBG_THR_TESSPIX", "300", 256},
    {"OVDBG_THR_TESSPIX", "0.5", 1},
    {"OVDBG_THR_TESS", "", -1},
    {"OVDBG_THR_TESS", "0", 0},
    {"OVDBG_THR_TESS", "-5", -1},
    {"OVDBG_THR_TESS", "7", 7},
    {"OVDBG_THR_LIFT", "", 0},
    {"OVDBG_THR_LIFT", "-1", 0},
    {"OVDBG_THR_LIFT", "0.25", 0.25},
    {"OVDBG_THR_LIFT", "x", 0},
    {"OVDBG_THR_RAYON", "", double(1.0001f)},
    {"OVDBG_THR_RAYON", "1.2", double(1.0001f)},
    {"OVDBG_THR_RAYON", "1.05", double(1.05f)},
    {"OVDBG_THR_RAYON_PLAT", "", NoValue},
    {"OVDBG_THR_RAYON_PLAT", "1.05", double(1.05f)},
    {"OVDBG_THR_RAYON_PLAT", "1.1", NoValue},
    {"OVDBG_THR_DEPASSE", "", 1},
    {"OVDBG_THR_DEPASSE", "5", 1},
    {"OVDBG_THR_DEPASSE", "-3", 0},
    {"OVDBG_THR_DEPASSE", "0", 0},
    {"OVDBG_THR_INVERT", "", 0},
    {"OVDBG_THR_INVERT", "1", 1},
    {"OVDBG_THR_INVERT", " 1", 0},
    {"OVDBG_THR_MESHLOG", "", 0},
    {"OVDBG_THR_MESHLOG", "1", 1},
    {"OVDBG_THR_MESHLOG", "on", 0},
    {"OVDBG_THR_RELIEFBORD", "", 24},
    {"OVDBG_THR_RELIEFBORD", "300", 256},
    {"OVDBG_THR_RELIEFBORD_TUILES", "", 3},
    {"OVDBG_THR_RELIEFBORD_TUILES", "9", 6},
    {"OVDBG_THR_RELIEFBORD_TOUS", "", 0},
    {"OVDBG_THR_RELIEFBORD_TOUS", "on", 0},
    {"OVDBG_THR_RELIEFBORD_TOUS", "1", 1},
    {"OVDBG_THR_FONDUVIZ", "", 0},
    {"OVDBG_THR_FONDUVIZ", "1", 1},
    {"OVDBG_THR_DATUM", "", double(0.0039063096f)},
    {"OVDBG_THR_DATUM", "-1", 0},
    {"OVDBG_THR_KNEE", "", 0},
    {"OVDBG_THR_KNEE", "0.2", double(0.2f)},
    {"OVDBG_THR_KNEECOEF", "", 0.25},
    {"OVDBG_THR_KNEECOEF", "1", 1},
    {"OVDBG_THR_KNEECOEF", "1.5", 0.25},
    {"OVDBG_THR_KNEECOEF", "0", 0.25},
    {"OVDBG_THR_NORMAL", "", 0},
    {"OVDBG_THR_NORMAL", "2", 1},
    {"OVDBG_THR_SLOPEMAX", "", 1},
    {"OVDBG_THR_SLOPEMAX", "-2", 0},
    {"OVDBG_THR_SLOPEMAX", "50", 50},
    {"OVDBG_THR_PLATRELIEF", "", 0},
    {"OVDBG_THR_PLATRELIEF", "1", 1},
    {"OVDBG_THR_RELIEFREF", "", 2},
    {"OVDBG_THR_RELIEFREF", "7", 2},
    {"OVDBG_THR_RELIEFREF", "word", 0},
    {"OVDBG_THR_RELIEFREF", "1", 1},
    {"OVDBG_THR_RELIEFAMP", "", double(0.93f)},
    {"OVDBG_THR_RELIEFAMP", "1.5", 1},
    {"OVDBG_THR_RELIEF_MARS", "", 1},
    {"OVDBG_THR_RELIEF_MARS", "-2", 1},
    {"OVDBG_THR_RELIEF_MARS", "word", 1},
    {"OVDBG_THR_RELIEF_MARS", "2", 2},
    {"OVDBG_THR_RELIEFCAP", "", double(0.4f)},
    {"OVDBG_THR_RELIEFCAP", "-1", 0},
    {"OVDBG_THR_RELIEFCAP_MARS", "", double(0.08f)},
    {"OVDBG_THR_RELIEFCAP_MARS", "3", 1},
    {"OVDBG_THR_EARTHTESS3", "", 0},
    {"OVDBG_THR_EARTHTESS3", "ON", 1},
    {"OVDBG_THR_MOONTESS3", "", 0},
    {"OVDBG_THR_MOONTESS3", "on", 1},
    {"OVDBG_THR_MARSTESS3", "", 0},
    {"OVDBG_THR_MARSTESS3", "1", 1},
    {"OVDBG_THR_PENTETESS", "", 0},
    {"OVDBG_THR_PENTETESS", "on", 0},
    {"OVDBG_THR_PENTETESS", "1", 1},
    {"OVDBG_THR_NORMALE", "", 1},
    {"OVDBG_THR_NORMALE", "Off", 0},
    {"OVDBG_THR_NORMALE", "00", 1},
    {"OVDBG_THR_PENTE_ANCIEN", "", 0},
    {"OVDBG_THR_PENTE_ANCIEN", "1", 1},
    {"OVDBG_THR_PENTE", "", 1},
    {"OVDBG_THR_PENTE", "40", 32},
    {"OVDBG_THR_BUMPFORCE", "", 1},
    {"OVDBG_THR_BUMPFORCE", "5", 4},
    {"OVDBG_THR_BUMPFORCE", "x", 1},
    {"OVDBG_THR_BUMPLIMBE", "", double(0.15f)},
    {"OVDBG_THR_BUMPLIMBE", "off", 0},
    {"OVDBG_THR_BUMPLIMBE", "0", 0},
    {"OVDBG_THR_BUMPLIMBE", "0.5", 0.5},
    {"OVDBG_THR_BUMPLIMBE_LARGEUR", "", double(0.7f)},
    {"OVDBG_THR_BUMPLIMBE_LARGEUR", "0.01", double(0.05f)},
    {"OVDBG_THR_PARALLAXBORD", "", double(0.004f)},
    {"OVDBG_THR_PARALLAXBORD", "-1", double(0.004f)},
    {"OVDBG_THR_PARALLAXBORD", "word", double(0.004f)},
    {"OVDBG_THR_PARALLAXBORD", "0.01", double(0.01f)},
    {"OVDBG_THR_PARALLAXPLIS", "", 6},
    {"OVDBG_THR_PARALLAXPLIS", "40", 32},
    {"OVDBG_THR_PARALLAXOMBRE", "", 1},
    {"OVDBG_THR_PARALLAXOMBRE", "OFF", 0},
    {"OVDBG_THR_TEINTE_NIVEAU", "", 0},
    {"OVDBG_THR_TEINTE_NIVEAU", "On", 1},
    {"OVDBG_THR_COULEUR_OMBRUE", "", NoValue},
    {"OVDBG_THR_COULEUR_OMBRUE", "ON", 1},
    {"OVDBG_THR_COULEUR_OMBRUE", "off", 0},
    {"OVDBG_THR_COULEUR_OMBRUE", "maybe", NoValue},
    {"OVDBG_THR_NEARFAR", "", 0},
    {"OVDBG_THR_NEARFAR", "0", 1},
    {"OVDBG_THR_NEARFAR", "00", 0},
    {"OVDBG_THR_PARITE", "", 1},
    {"OVDBG_THR_PARITE", "0", 0},
    {"OVDBG_THR_PARITE", "x", 0},
    {"OVDBG_THR_SHADOW", "", 1},
    {"OVDBG_THR_SHADOW", "OFF", 0},
    {"OVDBG_THR_SHADOW", "Off", 0},
    {"OVDBG_THR_SHADOW", "00", 1},
    {"OVDBG_THR_SHADOW", "0 ", 1},
    {"OVDBG_THR_TILESHADOW", "", 0},
    {"OVDBG_THR_TILESHADOW", "1", 1},
    {"OVDBG_THR_SHADOWOFFSET", "", double(0.003f)},
    {"OVDBG_THR_SHADOWOFFSET", "-2", -2},
    {"OVDBG_THR_SHADOWBIAS", "", 0},
    {"OVDBG_THR_SHADOWBIAS", "0.01", double(0.01f)},
    {"OVDBG_THR_SHADOWBIAS", "w", 0},
    {"OVDBG_THR_SHADOWFORCE", "", double(0.4f)},
    {"OVDBG_THR_SHADOWFORCE", "2", 1},
    {"OVDBG_THR_SHADOWFORCE", "w", double(0.4f)},
    {"OVDBG_THR_SHADOWFLOOR", "", double(0.22f)},
    {"OVDBG_THR_SHADOWFLOOR", "-1", 0},
    {"OVDBG_THR_TERMDOUX", "", double(0.18f)},
    {"OVDBG_THR_TERMDOUX", "0.9", double(0.8f)},
    {"OVDBG_THR_SHADOWBORD", "", double(0.1f)},
    {"OVDBG_THR_SHADOWBORD", "x", 0},
    {"OVDBG_THR_SHADOWBORDMONDE", "", double(0.15f)},
    {"OVDBG_THR_SHADOWBORDMONDE", "w", double(0.15f)},
    {"OVDBG_THR_SHADOWBORDMONDE", "0.3", double(0.3f)},
    {"OVDBG_THR_SHADOWSLOPE", "", 1},
    {"OVDBG_THR_SHADOWSLOPE", "3", 3},
    {"OVDBG_THR_SHADOWTEXELS", "", 0.25},
    {"OVDBG_THR_SHADOWTEXELS", "-1", 0},
    {"OVDBG_THR_SHADOWCAPFLOOR", "", 0.125},
    {"OVDBG_THR_SHADOWCAPFLOOR", "2", 1},
    {"OVDBG_THR_SHADOWTESSMIN", "", 4},
    {"OVDBG_THR_SHADOWTESSMIN", "12", 8},
    {"OVDBG_THR_SHADOWTESSMIN", "0", 4},
    {"OVDBG_THR_SHADOWTESS", "", 1},
    {"OVDBG_THR_SHADOWTESS", "9", 4},
    {"OVDBG_THR_SHADOWZBOX", "", 1},
    {"OVDBG_THR_SHADOWZBOX", "5", 1},
    {"OVDBG_THR_SHADOWZBOX", "0", 0},
    {"OVDBG_THR_SHADOWZTIGHT", "", 1},
    {"OVDBG_THR_SHADOWZTIGHT", "-4", 0},
    {"OVDBG_THR_DIAMMIN", "", double(0.9f)},
    {"OVDBG_THR_DIAMMIN", "-1", double(0.9f)},
    {"OVDBG_THR_DIAMMIN", "0.5", 0.5},
    {"OVDBG_THR_HYSTERESE", "", double(1.142857f)},
    {"OVDBG_THR_HYSTERESE", "0.5", 1},
    {"OVDBG_THR_HYSTERESE", "9", 4},
    {"OVDBG_THR_HYSTERESE", "word", 1},
    {"OVDBG_THR_COLLER", "", double(1.6f)},
    {"OVDBG_THR_COLLER", "0", 1},
    {"OVDBG_THR_ENTRETIEN", "", 3},
    {"OVDBG_THR_ENTRETIEN", "99", 60},
    {"OVDBG_THR_VOISINSPRET", "", 1},
    {"OVDBG_THR_VOISINSPRET", "0", 0},
    {"OVDBG_THR_VOISINSPRET", "off", 1},
    {"OVDBG_THR_MARS4", "", 1},
    {"OVDBG_THR_MARS4", "0", 0},
    {"OVDBG_THR_MARS4_PORTAIL", "", 0.25},
    {"OVDBG_THR_MARS4_PORTAIL", "3", 1},
    {"OVDBG_THR_MARS4_TESS", "", 0},
    {"OVDBG_THR_MARS4_TESS", "1", 1},
    {"OVDBG_THR_SOL_PORTEE", "", double(0.6f)},
    {"OVDBG_THR_SOL_PORTEE", "5", double(0.6f)},
    {"OVDBG_THR_SOL_PORTEE", "0", 0},
    {"OVDBG_THR_ACTIVERANDOM", "", 0},
    {"OVDBG_THR_ACTIVERANDOM", "2", 2},
    {"OVDBG_THR_DEDUP", "", 1},
    {"OVDBG_THR_DEDUP", "0", 0},
    {"OVDBG_THR_REPAIR", "", 1},
    {"OVDBG_THR_REPAIR", "OfF", 0},
    {"OVDBG_THR_RECOUVREMENT", "", 1},
    {"OVDBG_THR_RECOUVREMENT", "off", 0},
    {"OVDBG_THR_DOUBLURE_SOL", "", 1},
    {"OVDBG_THR_DOUBLURE_SOL", "0", 0},
    {"OVDBG_THR_PLAT_SANS_ECRITURE", "", 1},
    {"OVDBG_THR_PLAT_SANS_ECRITURE", "0", 0},
    {"OVDBG_THR_TESS_SANS_PROFONDEUR", "", 0},
    {"OVDBG_THR_TESS_SANS_PROFONDEUR", "ON", 1},
    {"OVDBG_THR_PADCOL", "", 1},
    {"OVDBG_THR_PADCOL", "off", 0},
    {"OVDBG_THR_PADREAD", "", 2},
    {"OVDBG_THR_PADREAD", "9", 4},
    {"OVDBG_THR_PADMIR", "", NoValue},
    {"OVDBG_THR_PADMIR", "On", 1},
    {"OVDBG_THR_PADMIR", "x", 0},
    {"OVDBG_THR_MAPSTATS", "", 1},
    {"OVDBG_THR_MAPSTATS", "0", 0},
    {"OVDBG_THR_HUD", "", 1},
    {"OVDBG_THR_HUD", "off", 0},
    {"OVDBG_THR_LEGACY", "", NoValue},
    {"OVDBG_THR_LEGACY", "0", 0},
    {"OVDBG_THR_LEGACY", "3", 3},
    {"OVDBG_THR_LEGACY", "w", 0},
    {"OVDBG_THR_TERRE_NIVEAU4", "", 0},
    {"OVDBG_THR_TERRE_NIVEAU4", "png", 1},
    {"OVDBG_THR_TERRE_NIVEAU4", "PNG", 0},
    {"OVDBG_THR_TEXSCALE", "", 1},
    {"OVDBG_THR_TEXSCALE", "0.5", 4},
    {"OVDBG_THR_TEXSCALE", "0.75", 2},
    {"OVDBG_THR_TEXSCALE", "1", 1},
    {"OVDBG_THR_TEXSCALE", "w", 1},
    {"OVDBG_THR_RELIEFMIP", "", 1},
    {"OVDBG_THR_RELIEFMIP", "off", 0},
    {"OVDBG_SOL_PLANCHER", "", 1},
    {"OVDBG_SOL_PLANCHER", "0", 0},
    {"OVDBG_SOL_PLANCHER_KM", "", 30},
    {"OVDBG_SOL_PLANCHER_KM", "2000000", 1000000},
    {"OVDBG_WALK_GRAB", "", 1},
    {"OVDBG_WALK_GRAB", "2.5", 2.5},
    {"OVDBG_THR_ANCIEN", "", 0},
    {"OVDBG_THR_ANCIEN", "1", 1},
    {"OVDBG_GL_PROBE", "", 1},
    {"OVDBG_GL_PROBE", "0", 0},
    {"OVDBG_GL_PROBE", "no", 1},
};

} // namespace

// The first two tests work on text and names alone; the last two go through the process
// environment and the getters.
class DebugSwitchesTest : public QObject
{
    Q_OBJECT
  private slots:
    // Turns each row of cases into a named test row. The name holds both the switch and the text,
    // so a failure shows at once which input gave the wrong number.
    void everySwitchHasItsDefaultAndParse_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("expected");
        for (const Case &c : cases)
            QTest::addRow("%s=\"%s\"", c.name, c.text)
                << QByteArray(c.name) << QByteArray(c.text) << c.expected;
    }
    void everySwitchHasItsDefaultAndParse()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, text);
        QFETCH(double, expected);
        // The lookup can come back null for an unknown name, so the check that follows has to
        // stand before the row is dereferenced. It ends the test for that row and reports the
        // name.
        const debugswitch::Switch *row = debugswitch::Find(name.constData());
        QVERIFY2(row, name.constData());
        // Passing the text as an argument lets one process try many texts for the same switch,
        // which a getter that caches its first reading could not do.
        const double value = debugswitch::Evaluate(*row, text);
        // NaN is not equal to itself, so a missing value is recognised with isnan. A number where
        // none is expected fails here and is printed.
        if (std::isnan(expected))
            QVERIFY2(std::isnan(value), qPrintable(QString::number(value)));
        else
            QCOMPARE(value, expected);
    }

    // The table holds exactly the switches of the renderer: none missing, none invented.
    void tableMatchesTheCases()
    {
        // The set folds the several rows of a switch into one name, so the two sides can be
        // compared as plain sets of names.
        QSet<QByteArray> tested;
        for (const Case &c : cases)
            tested.insert(c.name);
        QSet<QByteArray> table;
        for (const debugswitch::Switch &row : debugswitch::Switches())
            table.insert(row.name);
        // The fixed count catches a switch added to or removed from the table and the cases
        // together, which the set comparison alone would accept. Adding a switch therefore means a
        // table row, at least one case and a new number here.
        QCOMPARE(table.size(), 94);
        QCOMPARE(table, tested);
    }

    // A cached switch is read at its first use and keeps that value; an each-use switch follows the
    // environment; a combining getter does not read the pixel switch while the screen switch is off.
    void cachedAndEachUseReading()
    {
        qputenv("OVDBG_THR_KNEE", "0.5");
        // This has to be the first call of DbgThrKnee in the process, as it fixes the value. The
        // later change to 0.7 must go unnoticed.
        QCOMPARE(DbgThrKnee(), 0.5f);
        qputenv("OVDBG_THR_KNEE", "0.7");
        QCOMPARE(DbgThrKnee(), 0.5f);

        // This getter reads the variable again on each call: 0 while it is set, then the default 1
        // once it is removed.
        qputenv("OVDBG_THR_DEDUP", "0");
        QCOMPARE(DbgThrDedup(), 0);
        qunsetenv("OVDBG_THR_DEDUP");
        QCOMPARE(DbgThrDedup(), 1);

        qputenv("OVDBG_THR_TESSSCREEN", "0");
        qputenv("OVDBG_THR_TESSPIX", "100");
        // 100 would be a valid pixel size, within the limits of 1 and 256, so the zero can only
        // come from the screen switch being off.
        QCOMPARE(DbgThrTessScreenPix(), 0.0f);

        // An unrecognised word counts as no value, so the getter decides by its argument: true for
        // 4, false for 3. Once the switch says "on", 3 gives true as well.
        qputenv("OVDBG_THR_COULEUR_OMBRUE", "maybe");
        QVERIFY(DbgThrCouleurOmbree(4));
        QVERIFY(!DbgThrCouleurOmbree(3));
        qputenv("OVDBG_THR_COULEUR_OMBRUE", "on");
        QVERIFY(DbgThrCouleurOmbree(3));
        // Removed again so that the setting does not reach later getter calls in this process.
        qunsetenv("OVDBG_THR_COULEUR_OMBRUE");

        // An empty variable counts as unset. The getter then falls back on its argument, true for
        // 1 and 2 and false for 3 and 4.
        qputenv("OVDBG_THR_PADMIR", "");
        QVERIFY(DbgThrPadMirror(1) && DbgThrPadMirror(2) && !DbgThrPadMirror(3) && !DbgThrPadMirror(4));
    }

    // The relief shadow bias falls back on the view's current shadowBias while the switch is unset.
    void shadowBiasFallsBackOnTheView()
    {
        // Cleared first because a value inherited from the environment would take precedence over
        // the view's field.
        qunsetenv("OVDBG_THR_SHADOWBIAS");
        EngineUnderTest engine;
        // The fallback belongs to the getter, not to the table: evaluating the unset switch gives
        // 0 in the cases above, while a new engine answers 0.002 here.
        QCOMPARE(engine.DbgThrShadowBias(), 0.002f);
        engine.shadowBias = 0.005f;
        // The second read must follow the changed field, so the fallback may not be remembered
        // from the first call.
        QCOMPARE(engine.DbgThrShadowBias(), 0.005f);
    }
};

// Runs with a core application object only, so the tests need no display.
QTEST_GUILESS_MAIN(DebugSwitchesTest)
#include "test_debug_switches.moc"
