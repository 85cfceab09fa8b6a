// The sky label list: de-cluttering by kind (duplicate texts, overlapping
// boxes against labels of at least the same opacity, touching boxes, other
// kinds as obstacles, non-finite boxes), and the label colours (grid labels
// saturate at 255 instead of wrapping, faded and scaled name colours).
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "sky/CelestialSphereLimits.h"
#include "sky/SkyLabelDeclutter.h"
#include "sky/SkyLabelKinds.h"

#include <QtTest>

#include <limits>

namespace
{

// Labels written "kind x y opacity text" separated by ';' (text without blanks).
std::vector<SkyLabel> parseLabels(const QString &spec)
{
    std::vector<SkyLabel> out;
    // Items are split at ';' and simplified() drops the blank after it, so "; 1 5 5 0.5 cd" still
    // yields its kind in f[0]. The five fields are indexed unchecked, so a row with fewer of them
    // breaks the test itself, and a text with a blank keeps only its first word.
    for (const QString &item : spec.split(';', Qt::SkipEmptyParts)) {
        const QStringList f = item.simplified().split(' ');
        SkyLabel l;
        l.type = f[0].toInt();
        l.x = f[1] == QStringLiteral("inf") ? std::numeric_limits<float>::infinity() : f[1].toFloat();
        l.y = f[2].toFloat();
        l.alpha = f[3].toFloat();
        l.text = f[4];
        out.push_back(l);
    }
    return out;
}

// Gives the kind numbers in list order, hidden labels included as 0, so one string shows both
// which labels went and that the order was kept.
QString kindsOf(const std::vector<SkyLabel> &labels)
{
    QStringList kinds;
    for (const SkyLabel &l : labels)
        kinds << QString::number(l.type);
    return kinds.join(' ');
}

} // namespace

// Qt Test runs each private slot as a test and calls it once per row of the slot with the same
// name plus _data.
class SkyLabelsTest : public QObject
{
    Q_OBJECT
  private slots:
    // Box height 10 px, width 10 px per character: one de-cluttering call of the given kind.
    void declutter_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QString>("kindsAfter");
        // The boxes span 0..40, 100..140 and 200..240, so only the duplicate rule can hide
        // anything here.
        QTest::newRow("three Vega: only the last stays")
            << 1 << "1 0 0 1 Vega; 1 100 100 1 Vega; 1 200 200 1 Vega"
            << "0 0 1";
        // Boxes 0..20 and 5..25 overlap at equal opacity. The first gives way, and once hidden it
        // no longer counts against the second.
        QTest::newRow("equal opacity overlap: first hidden") << 1 << "1 0 0 0.5 ab; 1 5 5 0.5 cd"
                                                             << "0 1";
        // An obstacle needs at least the label's own opacity: 0.5 cannot hide the first label at
        // 0.9, but 0.9 hides the second.
        QTest::newRow("brighter second protects itself, dimmer first hidden")
            << 1 << "1 0 0 0.9 ab; 1 5 5 0.5 cd"
            << "1 0";
        QTest::newRow("touching boxes do not overlap") << 1 << "1 0 0 0.5 ab; 1 20 0 0.5 cd"
                                                       << "1 1";
        QTest::newRow("touching vertically do not overlap") << 1 << "1 0 0 0.5 ab; 1 0 10 0.5 cd"
                                                            << "1 1";
        QTest::newRow("same corner overlaps") << 1 << "1 50 50 0.5 ab; 1 50 50 0.5 cd"
                                              << "0 1";
        // Across, 10..20 lies wholly inside 0..80, so the overlap must be found although neither
        // end of the wide box falls within the narrow one.
        QTest::newRow("obstacle strictly containing") << 1 << "1 10 2 0.5 a; 1 0 0 0.5 abcdefgh"
                                                      << "0 1";
        QTest::newRow("deep-sky label under a brighter star label") << 13 << "13 0 0 0.5 M42; 1 5 0 0.9 Rigel"
                                                                    << "0 1";
        // The star is dimmer and overlapped, yet stays because the call is for kind 13; M42 stays
        // because 0.5 is below its 0.9.
        QTest::newRow("other kinds are not hidden themselves") << 13 << "1 0 0 0.5 Rigel; 13 5 0 0.9 M42"
                                                               << "1 13";
        // The kind 0 label has opacity 1 and overlaps the other, so it would hide it if it
        // counted.
        QTest::newRow("hidden labels are no obstacles") << 1 << "0 0 0 1 ab; 1 5 5 0.5 cd"
                                                        << "0 1";
        QTest::newRow("duplicate text of a later label of another kind")
            << 1 << "1 0 0 1 Orion; 16 300 300 1 Orion"
            << "0 16";
        // The two infinite boxes share a position but are not compared. The x labels at 0..10 and
        // 40..50 do not touch, so the third goes as a duplicate alone.
        QTest::newRow("non-finite box: only the duplicate rule")
            << 1 << "1 inf 0 1 ab; 1 inf 0 1 cd; 1 0 0 1 x; 1 40 0 1 x"
            << "1 1 0 1";
        QTest::newRow("far apart in the grid") << 1 << "1 0 0 0.5 ab; 1 1000 1000 0.5 cd"
                                               << "1 1";
    }
    void declutter()
    {
        QFETCH(int, kind);
        QFETCH(QString, labels);
        QFETCH(QString, kindsAfter);
        std::vector<SkyLabel> list = parseLabels(labels);
        // The call only returns indices into the list; the hiding is done here, after all
        // decisions are made.
        for (const std::size_t n : DeclutterSkyLabelList(list, kind, 10.0f))
            list[n].type = SKY_LABEL_HIDDEN;
        QCOMPARE(kindsOf(list), kindsAfter);
    }

    // The render3D entry point builds the box from the font size, the view's font scale and the factor.
    void declutterUsesFontScale()
    {
        testsupport::EngineUnderTest e;
        // The factors multiply: 10 x 2 x 0.6 = 12 px per character, hence 24 px for two
        // characters.
        e.textScale = 2;
        e.skyLabels = parseLabels("1 0 0 0.5 ab; 1 25 0 0.5 cd");
        e.DeclutterSkyLabels(1, 10.0f, 0.6f); // box 12 px per character: 0..24 and 25..49
        QCOMPARE(kindsOf(e.skyLabels), QStringLiteral("1 1"));
        // Reuses the list, which works only because the smaller font hid nothing before.
        e.DeclutterSkyLabels(1, 20.0f, 0.6f); // 24 px per character: 0..48 overlaps 25..73
        QCOMPARE(kindsOf(e.skyLabels), QStringLiteral("0 1"));
    }

    void intervalOverlap_data()
    {
        QTest::addColumn<float>("a0");
        QTest::addColumn<float>("a1");
        QTest::addColumn<float>("b0");
        QTest::addColumn<float>("b1");
        QTest::addColumn<bool>("overlap");
        QTest::newRow("start inside") << 0.f << 10.f << 5.f << 15.f << true;
        QTest::newRow("end inside") << 5.f << 15.f << 0.f << 10.f << true;
        QTest::newRow("equal starts") << 0.f << 10.f << 0.f << 10.f << true;
        QTest::newRow("touching at end") << 0.f << 10.f << 10.f << 20.f << false;
        QTest::newRow("touching at start") << 10.f << 20.f << 0.f << 10.f << false;
        QTest::newRow("containing") << 5.f << 6.f << 0.f << 10.f << true;
        QTest::newRow("apart") << 0.f << 1.f << 5.f << 6.f << false;
    }
    void intervalOverlap()
    {
        QFETCH(float, a0);
        QFETCH(float, a1);
        QFETCH(float, b0);
        QFETCH(float, b1);
        QFETCH(bool, overlap);
        QCOMPARE(DeclutterIntervalsOverlap(a0, a1, b0, b1), overlap);
    }

    // Grid labels: three times each colour byte, saturated (a brighter setting never gives a darker
    // label), then divided by the counter.
    void gridLabelColourSaturates_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("expected");
        QTest::newRow("80 -> 240") << 80 << 1 << 240;
        QTest::newRow("85 -> 255") << 85 << 1 << 255;
        QTest::newRow("100 -> 255, not 44") << 100 << 1 << 255;
        QTest::newRow("255 -> 255") << 255 << 1 << 255;
        QTest::newRow("0 -> 0") << 0 << 1 << 0;
        // Saturation comes before the division: 3 x 100 is held at 255 and then halved, whereas
        // 300 / 2 would give 150.
        QTest::newRow("100, counter 2 -> 127.5 -> 128 (even)") << 100 << 2 << 128;
        QTest::newRow("70, counter 4 -> 52.5 -> 52 (even)") << 70 << 4 << 52;
    }
    void gridLabelColourSaturates()
    {
        QFETCH(int, byte);
        QFETCH(int, counter);
        QFETCH(int, expected);
        // The third byte, 7, triples to 21 and never saturates, so it checks the division
        // separately from the clamp.
        const quint32 setting = PackedColor(quint32(byte), quint32(byte / 2), 7);
        const quint32 colour = GridLabelColour(setting, counter);
        QCOMPARE(int((colour >> 8) & 0xFF), expected);
        // nearbyint in the default rounding mode takes halves to the even neighbour, as the
        // expected values of the rows do.
        QCOMPARE(int(colour & 0xFF), int(std::nearbyint(255.0f / float(counter))));
        QCOMPARE(int((colour >> 24) & 0xFF), int(std::nearbyint(float(21) / float(counter))));
        // Monotonic: a brighter setting never gives a darker label.
        if (byte < 255)
            QVERIFY(((GridLabelColour(PackedColor(quint32(byte + 1), 0, 0), counter) >> 8) & 0xFF) >=
                    ((GridLabelColour(PackedColor(quint32(byte), 0, 0), counter) >> 8) & 0xFF));
    }

    // Names: alpha 255 divided by counter / opacity; 0.31 at counter 1 gives 79.
    void nameLabelColour()
    {
        const quint32 setting = PackedColor(200, 100, 50);
        const quint32 c = SkyLabelColour(setting, 1.0f, 1, 0.31f);
        // Opacity scales the alpha as well as the colour bytes: 255 x 0.31 = 79.05, rounded to 79.
        QCOMPARE(int(c & 0xFF), 79);
        QCOMPARE(int((c >> 8) & 0xFF), 62);  // 200 x 0.31 = 62
        QCOMPARE(int((c >> 16) & 0xFF), 31); // 100 x 0.31
        // The factor 0.5 dims only the colour bytes, while the counter 2 divides alpha too;
        // otherwise alpha would be 64 rather than 128.
        const quint32 half = SkyLabelColour(setting, 0.5f, 2, 1.0f);
        QCOMPARE(int((half >> 8) & 0xFF), 50); // 200 x 0.5 / 2
        QCOMPARE(int(half & 0xFF), 128);       // 255 / 2 = 127.5 -> 128
    }
};

// Runs under a QCoreApplication, so no window system is needed.
QTEST_GUILESS_MAIN(SkyLabelsTest)
#include "test_sky_labels.moc"
