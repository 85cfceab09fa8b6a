// The eyepiece field on the sky as a user meets it: the whole program started as main() starts it
// on a fresh home with the settings of a first start (the machine's zone not the observer's), its
// calculation tick and its frames running. A 25 mm eyepiece of 52 degrees on a 1000 mm telescope,
// typed into the field editor's form, listed, chosen and shown with "View on map", is drawn at the
// centre of the sky as a circle of its true field (52 / (1000 / 25) = 1.3 degrees), measured in
// pixels at two fields of view reached with the zoom key, whatever the direction the view faces.
// The editor closed leaves it drawn; "View on map" again takes it away. The field is written when
// the program ends and drawn again after the next start. Any QML warning fails the test.
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

using namespace programtest;

namespace
{

constexpr int kWaitMs = 30000;
// 52 degrees of apparent field magnified 1000 / 25 = 40 times.
constexpr double kTrueFieldDegrees = 1.3;

// The circle of the drawn field in the difference of two pictures of the same sky, one with the
// field and one without: along 72 rays from the view's centre, the distance of the pixel that
// changed most. The distances of the rays that met a change.
std::vector<double> radiiOfChange(const QImage &without, const QImage &with, double largest)
{
    const QPointF centre(without.width() / 2.0, without.height() / 2.0);
    std::vector<double> radii;
    for (int k = 0; k < 72; ++k) {
        const double angle = k * 5.0 * M_PI / 180.0;
        int best = 0;
        double bestAt = -1.0;
        for (double d = 2.0; d < largest; d += 0.25) {
            const QPoint p = (centre + QPointF(std::cos(angle), std::sin(angle)) * d).toPoint();
            if (!without.rect().contains(p))
                break;
            const QColor a = without.pixelColor(p), b = with.pixelColor(p);
            const int change =
                std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            if (change > best) {
                best = change;
                bestAt = d;
            }
        }
        if (best > 40)
            radii.push_back(bestAt);
    }
    return radii;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

class EyepieceFieldTest : public QObject
{
    Q_OBJECT

    // The machine keeps Tokyo's time while the observer is in Paris.
    MachineZone zone{"Asia/Tokyo"};
    ProgramUnderTest program{QStringLiteral("eyepiece-field-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

    // The true field's diameter in pixels at the view's centre: the perspective's pixels per unit of
    // tangent are half the view's height over the tangent of half the field of view.
    double expectedDiameter(const QImage &sky) const
    {
        const double half = kTrueFieldDegrees / 2.0 * M_PI / 180.0;
        return 2.0 * std::tan(half) * (sky.height() / 2.0) / std::tan(double(view->FieldOfView) / 2.0);
    }

    // The zoom key pressed on the view until the field of view is at most the degrees given; the
    // sky drawn after the last step.
    QImage zoomTo(double degrees)
    {
        view->activateWindow();
        view->setFocus();
        for (int i = 0; i < 200 && double(view->FieldOfView) * 180.0 / M_PI > degrees; ++i)
            QTest::keyClick(view, Qt::Key_Plus);
        const quint64 frame = view->images;
        (void)QTest::qWaitFor([&] { return view->images > frame + 3; }, kWaitMs);
        return program.grabSky();
    }

    // The editor's "View on map" pressed; waits until the view draws what it chose.
    bool pressViewOnMap(bool drawn)
    {
        QQuickWindow *editor = shownFadedWindow(menus().eyepieceEditor, kWaitMs);
        if (!editor || !clickItem(editor, itemById(editor, "button1")))
            return false;
        if (!QTest::qWaitFor([&] { return (view->shownEyepieceField >= 0) == drawn; }, kWaitMs))
            return false;
        const quint64 frame = view->images;
        return QTest::qWaitFor([&] { return view->images > frame + 3; }, kWaitMs);
    }

    // The circle between the two pictures against the true field at the view's scale: what is wrong
    // with it, empty when it is right.
    QString circleFault(const QImage &without, const QImage &with, const QString &name) const
    {
        const double expected = expectedDiameter(with);
        const std::vector<double> radii = radiiOfChange(without, with, 0.9 * expected);
        const double diameter = 2.0 * median(radii);
        const QString what =
            QStringLiteral("%1: %2 rays met a change, diameter %3 px for %4 px expected at %5 deg")
                .arg(name)
                .arg(radii.size())
                .arg(diameter)
                .arg(expected)
                .arg(double(view->FieldOfView) * 180.0 / M_PI);
        qInfo().noquote() << what;
        if (radii.size() < 60 || std::abs(diameter - expected) > 0.03 * expected)
            return what;
        // Round: nearly every ray meets it at that distance.
        const long round = std::count_if(radii.begin(), radii.end(), [&](double r) {
            return std::abs(2.0 * r - expected) <= 0.03 * expected + 2.0;
        });
        return round >= 60 ? QString() : what + QStringLiteral(", %1 rays on it").arg(round);
    }

  private slots:
    void initTestCase()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        // Paris on a winter night, the clock standing, the view as a first start leaves it.
        QVERIFY(program.writeSettings("[Animation Settings]\n"
                                      "Real time=false\n"
                                      "[Divers]\n"
                                      "Show presentation box=false\n"
                                      "[Observation Settings]\n"
                                      "Year=2026\nMonth=1\nDay=15\nHour=23\nMinute=0\nSecond=0\n"
                                      "Latitude=48.8566\nLongitude=2.3522\nElevation=35\n"
                                      "Country=France\nTimezone=Europe/Paris\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        startCollectingQmlWarnings();
    }
    void cleanupTestCase()
    {
        stopCollectingQmlWarnings();
        program.stop();
    }
    void init() { qmlWarnings().clear(); }
    void cleanup() { QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join('\n'))); }

    // Typed into the form, listed, and chosen with a click on its entry.
    void eyepieceTyped()
    {
        view->OpenEyepiecesBox();
        QQuickWindow *editor = shownFadedWindow(menus().eyepieceEditor, kWaitMs);
        QVERIFY(editor);
        QVERIFY(clickItem(editor, itemById(editor, "button"))); // Add
        QQuickItem *form = itemById(editor, "groupBox_eyesfield");
        QTRY_VERIFY(form->isVisible());
        typeInto(editor, itemById(editor, "textInput_description1"), "Plossl 25");
        typeInto(editor, itemById(editor, "textInput_eyepiece_length"), "25");
        typeInto(editor, itemById(editor, "textInput_telescope_length"), "1000");
        typeInto(editor, itemById(editor, "textInput_apparent_field"), "52");
        QVERIFY(clickItem(editor, itemById(editor, "button4"))); // Ok
        QQuickItem *entry = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((entry = textItems(editor, "Plossl 25", true).value(0)) != nullptr, kWaitMs);
        QVERIFY(clickItem(editor, entry));
        QTRY_VERIFY_WITH_TIMEOUT(view->eyepieceSelected >= 0, kWaitMs);
        program.grabOverSky("editor");
        closePage(menus().eyepieceEditor);
    }

    // The circle at about 10 and about 3.2 degrees of field of view, the view turned by its keys
    // (the direction of a first start, then east, west and north).
    void circleOfTrueField_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("first start") << int(Qt::Key_unknown) << QStringLiteral("start");
        QTest::newRow("east") << int(Qt::Key_E) << QStringLiteral("east");
        QTest::newRow("west") << int(Qt::Key_W) << QStringLiteral("west");
        QTest::newRow("north") << int(Qt::Key_N) << QStringLiteral("north");
    }
    void circleOfTrueField()
    {
        QFETCH(int, key);
        QFETCH(QString, name);
        view->activateWindow();
        view->setFocus();
        if (key != Qt::Key_unknown)
            QTest::keyClick(view, Qt::Key(key));
        QTest::keyClick(view, Qt::Key_Z);

        // About 10 degrees: the sky without, then with the circle.
        const QImage wide = zoomTo(10.0);
        view->OpenEyepiecesBox();
        QVERIFY(pressViewOnMap(true));
        const QImage wideWith = program.grabSky();
        program.grabOverSky(name + "-wide");
        const QString wideFault = circleFault(wide, wideWith, "about 10 degrees");
        QVERIFY2(wideFault.isEmpty(), qPrintable(wideFault));

        // The editor closed, the field stays drawn; at about 3.2 degrees with, then without it.
        closePage(menus().eyepieceEditor);
        const QImage narrowWith = zoomTo(3.2);
        program.grabOverSky(name + "-narrow");
        view->OpenEyepiecesBox();
        QVERIFY(pressViewOnMap(false));
        const QImage narrow = program.grabSky();
        const QString narrowFault = circleFault(narrow, narrowWith, "about 3.2 degrees");
        QVERIFY2(narrowFault.isEmpty(), qPrintable(narrowFault));
        closePage(menus().eyepieceEditor);
    }

    // Written to the field file when the program ends, read back at the next start: chosen again
    // and shown, it is drawn at the same size.
    void drawnAfterRestart()
    {
        stopCollectingQmlWarnings();
        program.stop();
        QCOMPARE(savedValue(program.data + "/eyefields.ini", "Eyepieces/description eyepiece 0").toString(),
                 QStringLiteral("Plossl 25"));
        QVERIFY(program.start());
        startCollectingQmlWarnings();
        const QImage without = zoomTo(3.2);
        view->OpenEyepiecesBox();
        QQuickWindow *editor = shownFadedWindow(menus().eyepieceEditor, kWaitMs);
        QVERIFY(editor);
        QQuickItem *entry = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((entry = textItems(editor, "Plossl 25", true).value(0)) != nullptr, kWaitMs);
        QVERIFY(clickItem(editor, entry));
        QTRY_VERIFY_WITH_TIMEOUT(view->eyepieceSelected >= 0, kWaitMs);
        QVERIFY(pressViewOnMap(true));
        program.grabOverSky("after-restart");
        const QString fault = circleFault(without, program.grabSky(), "after a restart");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        closePage(menus().eyepieceEditor);
    }
};

QTEST_MAIN(EyepieceFieldTest)
#include "gltest_eyepiece_field.moc"
