// Pure rules of the icon bars: geometry per menu layout for a given view size,
// slot colours, the show/hide rule with its log lines, the click test, the
// command tables and the hint delay.
#include "TestSupport.h"
#include "view/IconBarLayout.h"
#include "view/MenuLabels.h"

#include <QtTest>

#include <array>
#include <functional>

using namespace iconbar;

// Each rule is tried without a window or a view: a test hands plain numbers, flags or texts to the
// functions under test and compares what comes back. The slots ending in _data fill a table, and
// Qt Test then runs the slot of the same name once per row. The show/hide test and the hint test
// are different: they step one state object through a sequence of frames, so the order of their
// steps is part of what they check.
class IconBarRulesTest : public QObject
{
    Q_OBJECT
  private slots:
    // Desktop layouts: top row centred on n spacings, left and right columns from row r.
    void desktopGeometry_data()
    {
        // A row streams its values in the order of these columns, and desktopGeometry() fetches
        // them by the same names and types. A wrong order or type shows only when the test runs,
        // so a new column has to be added here, in each row and in the fetches together.
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("fov");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("size");
        // Places are given by the middle of an icon, so the first column and the top row stand
        // half an icon from the edge: 20 for a 40-pixel icon.
        QTest::addColumn<double>("topX0"); // first of three top-row slots (n = 2)
        QTest::addColumn<double>("topY");
        QTest::addColumn<double>("leftX");
        // The second slot stands at (r + 1) x size: with r = 4 in layout 1 that is 5 x 40 = 200,
        // with r = 3 in layout 3 it is 4 x 64 = 256.
        QTest::addColumn<double>("leftY1"); // second left-column slot
        // Half an icon in from the right edge: 1200 - 40 / 2 = 1180, and 1168 with the 64-pixel
        // icons of layout 3.
        QTest::addColumn<double>("rightX");
        // s = 800 / 800 = 1: size 40, row centred: (1200 - 2 x 40) / 2 = 560.
        QTest::newRow("layout 1") << 1 << 1200.0 << 800.0 << 0.75 << 1.5 << 40.0 << 560.0 << 20.0 << 20.0
                                  << 200.0 << 1180.0;
        // Layout 7 lowers the top row by 30 pixels for the widget menu bar.
        QTest::newRow("layout 7") << 7 << 1200.0 << 800.0 << 0.75 << 1.5 << 40.0 << 560.0 << 50.0 << 20.0
                                  << 200.0 << 1180.0;
        // Layout 2 as layout 1, scaled with the height: s = 400 / 800.
        QTest::newRow("layout 2 small")
            << 2 << 600.0 << 400.0 << 0.5 << 1.0 << 20.0 << 280.0 << 10.0 << 10.0 << 100.0 << 590.0;
        // Layout 3: s = 800 / 500 = 1.6, q = 3 x FOV, columns from row 3.
        QTest::newRow("layout 3") << 3 << 1200.0 << 800.0 << 0.75 << 2.25 << 64.0 << 536.0 << 32.0 << 32.0
                                  << 256.0 << 1168.0;
        // A wide field divides q by sqrt(FOV + 0.25): 2 x 1.0 / sqrt(1.25).
        QTest::newRow("layout 1 wide field") << 1 << 1200.0 << 800.0 << 1.0 << 2.0 / std::sqrt(1.25) << 40.0
                                             << 560.0 << 20.0 << 20.0 << 200.0 << 1180.0;
    }
    void desktopGeometry()
    {
        QFETCH(int, mode);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, fov);
        // The desktop scale takes the height and not the width. Its s then feeds the places below,
        // where the width only matters to the top row and the right column.
        const LayoutScale scale = DesktopScale(mode, height, fov);
        QFETCH(double, q);
        QCOMPARE_NEAR(scale.q, q, 1e-9);
        // Slots 0 and 2 are the two ends of a row with n = 2 spacings, which lets their sum be
        // tested for symmetry further down.
        const SlotPlace top0 = DesktopTopRow(mode, width, scale.s, 2, 0);
        const SlotPlace top2 = DesktopTopRow(mode, width, scale.s, 2, 2);
        const SlotPlace left1 = DesktopLeftColumn(mode, scale.s, 1);
        const SlotPlace right0 = DesktopRightColumn(mode, width, scale.s, 0);
        QFETCH(double, size);
        QFETCH(double, topX0);
        QFETCH(double, topY);
        QFETCH(double, leftX);
        QFETCH(double, leftY1);
        QFETCH(double, rightX);
        QCOMPARE_NEAR(top0.size, size, 1e-9);
        QCOMPARE_NEAR(top0.x, topX0, 1e-9);
        QCOMPARE_NEAR(top0.y, topY, 1e-9);
        // Three icons are centred on two spacings: symmetric about the middle of the view.
        QCOMPARE_NEAR(top0.x + top2.x, width, 1e-9);
        QCOMPARE_NEAR(left1.x, leftX, 1e-9);
        QCOMPARE_NEAR(left1.y, leftY1, 1e-9);
        QCOMPARE_NEAR(right0.x, rightX, 1e-9);
        // The right column is tested on its first slot, so the start row itself is seen: 4 x 40 =
        // 160 in layout 1, 3 x 64 = 192 in layout 3.
        QCOMPARE_NEAR(right0.y, (mode == 3 ? 3 : 4) * size, 1e-9);
    }

    // Touch layouts: 8 columns in landscape (s from the width), 5 in portrait (s from the height).
    void touchGeometry_data()
    {
        // As above, the columns and the fetches in touchGeometry() must agree in name and type.
        QTest::addColumn<int>("mode");
        // Of the orientation values used here, 1 gives the portrait grid and both 2 and 8 give the
        // landscape one.
        QTest::addColumn<int>("orientation");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("fade");
        QTest::addColumn<int>("columns");
        // The field of view is fixed at 0.75 by the test, so at full fade q is 5 x 0.75 = 3.75 in
        // landscape and 3 x 0.75 = 2.25 in portrait.
        QTest::addColumn<double>("q");
        QTest::addColumn<int>("slot");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // s = 1000 / 500 = 2, size 80: x0 = (1000 - 7 x 80) / 2 = 220, y0 = (500 - 25 / 8 x 80) / 2 = 125.
        QTest::newRow("landscape slot 0")
            << 5 << 2 << 1000.0 << 500.0 << 1.0 << 8 << 3.75 << 0 << 220.0 << 125.0;
        // Slots fill row by row: slot 9 of 8 columns is row 1, column 1, so x = 220 + 80 = 300 and
        // y = 125 + 80 = 205.
        QTest::newRow("landscape slot 9")
            << 5 << 8 << 1000.0 << 500.0 << 1.0 << 8 << 3.75 << 9 << 300.0 << 205.0;
        // s = 900 / 450 = 2: x0 = (450 - 4 x 80) / 2 = 65, y0 = (900 - 5 x 80) / 2 = 250; slot 7 = row 1,
        // column 2.
        QTest::newRow("portrait slot 7")
            << 5 << 1 << 450.0 << 900.0 << 1.0 << 5 << 2.25 << 7 << 225.0 << 330.0;
        // Layout 4 scales q by 0.95; a menu that has not faded in keeps q at 1e-5.
        QTest::newRow("layout 4") << 4 << 2 << 1000.0 << 500.0 << 0.5 << 8 << 0.5 * 3.75 * 0.95 << 0 << 220.0
                                  << 125.0;
        // With a fade of 0 the product would be 0; the small floor keeps q positive. The place is
        // not affected by the fade: slot 0 stands at x0, y0 as in the portrait row above.
        QTest::newRow("not faded in") << 8 << 1 << 450.0 << 900.0 << 0.0 << 5 << 1e-5 << 0 << 65.0 << 250.0;
    }
    void touchGeometry()
    {
        QFETCH(int, mode);
        QFETCH(int, orientation);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, fade);
        QFETCH(int, columns);
        QFETCH(double, q);
        QFETCH(int, slot);
        QFETCH(double, x);
        QFETCH(double, y);
        // The column count and s found here are passed on to the grid, so a wrong orientation
        // would show in the places as well as in the count.
        const TouchScale scale = TouchLayoutScale(mode, orientation, width, height, 0.75, fade);
        QCOMPARE(scale.columns, columns);
        QCOMPARE_NEAR(scale.q, q, 1e-12);
        const SlotPlace place = TouchGrid(width, height, scale.columns, scale.s, 40.0 * scale.s, slot);
        QCOMPARE_NEAR(place.x, x, 1e-9);
        QCOMPARE_NEAR(place.y, y, 1e-9);
        // The icon size is the one passed in, 40 x s, and s is 2 in all the rows of this table.
        QCOMPARE_NEAR(place.size, 80.0, 1e-9);
    }

    void lessonAndCornerGeometry()
    {
        // Portrait 450 x 900: s = 2, controls 60 pixels apart from the right edge, 50 above the bottom.
        const LayoutScale lesson = LessonScale(1, 450.0, 900.0, 0.75, 1.0);
        // In portrait the lesson's q is 1.5 x the field of view at full fade: 0.75 x 1.5 = 1.125.
        QCOMPARE_NEAR(lesson.q, 0.75 * 1.5, 1e-12);
        QCOMPARE_NEAR(LessonControl(450.0, 900.0, lesson.s, 0, -1.0).x, 390.0, 1e-9);
        QCOMPARE_NEAR(LessonControl(450.0, 900.0, lesson.s, 1, -1.0).x, 330.0, 1e-9);
        // A negative last argument asks for the default height, 900 - 50 = 850. The next check
        // passes 700 instead, and that value is used as y unchanged.
        QCOMPARE_NEAR(LessonControl(450.0, 900.0, lesson.s, 1, -1.0).y, 850.0, 1e-9);
        QCOMPARE_NEAR(LessonControl(450.0, 900.0, lesson.s, 1, 700.0).y, 700.0, 1e-9);
        QCOMPARE_NEAR(LessonScale(2, 100.0, 100.0, 0.01, 1.0).q, 0.1, 1e-12); // floor of q

        // With the third argument 0 and the flag off the button stands 40 above the bottom. With
        // 56 and the flag on, the whole 56 is taken off and 31 more: 600 - 56 - 31 = 513.
        QCOMPARE_NEAR(MenuButtonPlace(800, 600, 0, false).y, 560.0, 1e-9);
        QCOMPARE_NEAR(MenuButtonPlace(800, 600, 56, true).y, 600.0 - 56 - 31, 1e-9);
        // These four checks share the view size and differ in the layout and the last flag.
        // Layouts 1 and 6 have the same flag, so the 30 pixels between 50 and 80 come from the
        // layout alone.
        QCOMPARE_NEAR(CornerIconPlace(1, 2, 800, 600, 10, false).y, 50.0, 1e-9);
        QCOMPARE_NEAR(CornerIconPlace(6, 2, 800, 600, 10, false).y, 80.0, 1e-9);
        QCOMPARE_NEAR(CornerIconPlace(7, 2, 800, 600, 10, true).y, 90.0, 1e-9);
        QCOMPARE_NEAR(CornerIconPlace(4, 2, 800, 600, 10, true).y, 60.0, 1e-9);
        // Layout 3 landscape: s = 430 / 430, 8 rows of 40 pixels.
        const SlotPlace compass3 = CornerIconPlace(3, 2, 800, 430, 10, false);
        QCOMPARE_NEAR(compass3.size, 40.0, 1e-9);
        // Half an icon in from the right edge, 800 - 20, while y is the 8 rows of 40 pixels.
        QCOMPARE_NEAR(compass3.x, 780.0, 1e-9);
        QCOMPARE_NEAR(compass3.y, 320.0, 1e-9);
    }

    void slotColours_data()
    {
        // The colour depends on these four inputs together. In the rows a night value of 1.0
        // stands for day and 0.3 for night, and a state of 1 or 2 means lit.
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<float>("night");
        // Kept free of the brightness factor so that the rows stay readable; the test multiplies
        // by k. Pressed by day is then 0.8 x 0.85 = 0.68 for red and 0.2 x 0.85 = 0.17 for green
        // and blue.
        QTest::addColumn<QVector<float>>("rgb"); // in units of k
        QTest::newRow("pressed day") << true << 0 << true << 1.0f << QVector<float>{0.8f, 0.2f, 0.2f};
        QTest::newRow("pressed night") << true << 0 << true << 0.3f << QVector<float>{1.0f, 1.0f, 1.0f};
        QTest::newRow("lit day") << false << 1 << true << 1.0f << QVector<float>{0.8f, 0.5f, 0.5f};
        QTest::newRow("lit night") << false << 2 << true << 0.3f << QVector<float>{0.3f, 0.1f, 0.1f};
        QTest::newRow("plain") << false << 0 << true << 0.3f << QVector<float>{0.8f, 0.8f, 0.8f};
        // Pressed and lit are both set on purpose: either would give another colour, so the grey
        // result proves that a hidden item wins over them.
        QTest::newRow("hidden overrides, day")
            << true << 1 << false << 1.0f << QVector<float>{0.3f, 0.3f, 0.3f};
        QTest::newRow("hidden overrides, night")
            << true << 1 << false << 0.3f << QVector<float>{0.2f, 0.15f, 0.15f};
    }
    void slotColours()
    {
        QFETCH(bool, pressed);
        QFETCH(int, state);
        QFETCH(bool, visible);
        QFETCH(float, night);
        QFETCH(QVector<float>, rgb);
        const float luminosity = 2.0f; // k = 0.85
        const auto colour = SlotColour(pressed, state, visible, night, luminosity);
        for (int i = 0; i < 3; ++i)
            QCOMPARE_NEAR(colour[size_t(i)], rgb[i] * 0.85f, 1e-6);
        // The fourth component stays at 1 whatever the brightness; only the three colours are
        // scaled by k.
        QCOMPARE(colour[3], 1.0f);
    }

    // One log line per change of state, none while the state holds.
    void showHideSequence()
    {
        // These three objects live through the whole sequence. A frame starts from what the one
        // before left behind, so moving or removing a frame changes the expected lines after it.
        bool shown = false;
        bool hideRequest = false;
        ScreensSeen seen;
        // Without a manager the icons are wanted whatever else is set, and none of the hide
        // reasons below could be seen.
        seen.managerExists = true;
        // One step of the sequence: setUp changes only what is new in that frame, line is the
        // expected log text (empty for none) and draw tells whether the icons are drawn.
        struct Frame {
            const char *what;
            bool changingMode;
            std::function<void(ScreensSeen &, bool &)> setUp;
            const char *line;
            bool draw;
        };
        const std::vector<Frame> frames = {
            {"start, nothing open", false, [](ScreensSeen &, bool &) {}, "Icones affichées", true},
            {"still nothing open", false, [](ScreensSeen &, bool &) {}, "", true},
            {"a box opens", false, [](ScreensSeen &s, bool &) { s.boxShown = true; },
             "Icones masquées: displayQMLBoxInProgress", false},
            {"the box stays", false, [](ScreensSeen &, bool &) {}, "", false},
            {"the box closes", false, [](ScreensSeen &s, bool &) { s.boxShown = false; }, "Icones affichées",
             true},
            {"information box visible", false, [](ScreensSeen &s, bool &) { s.informationVisible = true; },
             "Icones masquées: informationsQML visible", false},
            {"search menu as touch menu", false, [](ScreensSeen &s, bool &) { s.searchSimplified = true; },
             "Icones affichées", true},
            {"a lesson shows them whatever is open", false,
             [](ScreensSeen &s, bool &) {
                 // The information box is left visible while the search menu's exception is
                 // withdrawn, so the lesson is the only thing that keeps the icons on screen. They
                 // were already shown, hence no log line.
                 s.searchSimplified = false;
                 s.lessonActive = true;
             },
             "", true},
            {"mode switch", true, [](ScreensSeen &, bool &) {}, "Icones masquées: changingMode", false},
            {"mode switch goes on", true, [](ScreensSeen &, bool &) {}, "", false},
            {"after the switch", false,
             [](ScreensSeen &s, bool &) {
                 // Both flags are cleared together: with the lesson over, an information box still
                 // marked visible would hide the icons again.
                 s.lessonActive = false;
                 s.informationVisible = false;
             },
             "Icones affichées", true},
            {"hide request", false, [](ScreensSeen &, bool &h) { h = true; }, "Icones masquées: unknown",
             false},
            {"request served", false, [](ScreensSeen &, bool &) {}, "Icones affichées", true},
        };
        for (const Frame &f : frames) {
            // The change has to come before the step, which judges the state as it stands in the
            // same frame.
            f.setUp(seen, hideRequest);
            const VisibilityStep step = StepVisibility(shown, hideRequest, f.changingMode, seen);
            // The expected texts hold accented letters, so they are read as UTF-8. An empty
            // expected text also equals a null QString, so it does not matter which of the two a
            // silent step returns.
            QVERIFY2(step.logLine == QString::fromUtf8(f.line),
                     qPrintable(QStringLiteral("%1: got \"%2\"").arg(f.what, step.logLine)));
            QVERIFY2(step.draw == f.draw, f.what);
            // The step takes the request by reference and clears it, so one request hides the
            // icons for one frame and the next frame shows them again.
            QVERIFY(!hideRequest);
        }
        // No screen manager: always wanted.
        QVERIFY(IconsWanted(ScreensSeen{}));
        // A fresh object, so that no flag from the sequence above can supply the reason first.
        ScreensSeen dss;
        dss.managerExists = true;
        dss.dssPageVisible = true;
        QCOMPARE(HideReason(dss), QStringLiteral("configuration_dssQML visible"));
        // Cleared before the next page is set, so that the second reason is tested with one page
        // open.
        dss.dssPageVisible = false;
        dss.animationPageVisible = true;
        QCOMPARE(HideReason(dss), QStringLiteral("configuration_animationQML visible"));
    }

    void clickTest_data()
    {
        // The first three columns are the released button, the state of the right button and
        // whether a press position is known; dx and dy are the movement since the press.
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("rightHeld");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<bool>("click");
        QTest::newRow("same place") << true << false << true << 0.0 << 0.0 << true;
        // The distance is the sum of both movements without their signs: 5 + 3 = 8 is still a
        // click. The next row has 5 + 4 = 9 and is not, although the straight line is only about
        // 6.4.
        QTest::newRow("distance 8") << true << false << true << 5.0 << -3.0 << true;
        QTest::newRow("distance 9 (5 right, 4 down)") << true << false << true << 5.0 << 4.0 << false;
        // With no press position there is nothing to measure from, so even a movement of 100 + 100
        // counts as a click.
        QTest::newRow("no press recorded") << true << false << false << 100.0 << 100.0 << true;
        QTest::newRow("right button released") << false << false << true << 0.0 << 0.0 << false;
        // The left button alone is not enough: a right button held at the same time rules the
        // click out, even with no movement.
        QTest::newRow("right button held") << true << true << true << 0.0 << 0.0 << false;
    }
    void clickTest()
    {
        QFETCH(bool, left);
        QFETCH(bool, rightHeld);
        QFETCH(bool, recorded);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(bool, click);
        QCOMPARE(IsClick(left, rightHeld, recorded, 300.0, 200.0, 300.0 + dx, 200.0 + dy), click);
    }

    void commandTables_data()
    {
        QTest::addColumn<int>("bar"); // 0 navigation, 1 tools, 2 display, 3 full
        // Mode and landscape are filled in for every row but not always read: the tools and
        // display tables ignore the orientation, and the full bar depends on the position only.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("position");
        // Held as int, so that the enum needs no metatype and a failure prints both numbers.
        QTest::addColumn<int>("command");
        using C = IconCommand;
        QTest::newRow("landscape 15 flips the chart") << 0 << 1 << true << 15 << int(C::FlipChart);
        // Position 15 has a command in landscape only, so it must be looked up with the
        // orientation of the bar being drawn.
        QTest::newRow("portrait 15 has no command") << 0 << 1 << false << 15 << int(C::None);
        QTest::newRow("portrait 2 zooms in") << 0 << 2 << false << 2 << int(C::ZoomIn);
        QTest::newRow("layout 3 portrait 2") << 0 << 3 << false << 2 << int(C::ToggleVirtualReality);
        QTest::newRow("layout 3 landscape 5 finds") << 0 << 3 << true << 5 << int(C::Find);
        QTest::newRow("landscape 20 documentation") << 0 << 7 << true << 20 << int(C::OpenDocumentation);
        // Position 20 is the last one with a command in the row before; the number after it must
        // give None rather than read past the table.
        QTest::newRow("landscape 21 none") << 0 << 1 << true << 21 << int(C::None);
        QTest::newRow("tools 6 reverse") << 1 << 1 << true << 6 << int(C::Reverse);
        QTest::newRow("tools 6 layout 3 mode switch") << 1 << 3 << true << 6 << int(C::ModeSwitch);
        QTest::newRow("tools 12 night mode") << 1 << 2 << true << 12 << int(C::ToggleNightMode);
        QTest::newRow("tools 8 layout 3 none") << 1 << 3 << true << 8 << int(C::None);
        // Layout 1 has the clouds at 10 and its grids from 11 on. Layout 2 has its grids from 10
        // on, so the same position gives different commands.
        QTest::newRow("display 10 layout 1 clouds") << 2 << 1 << true << 10 << int(C::ToggleClouds);
        QTest::newRow("display 10 layout 2 grids") << 2 << 2 << true << 10 << int(C::ToggleGrids);
        QTest::newRow("display 6 layout 3 gradient") << 2 << 3 << true << 6 << int(C::ToggleGradientSky);
        QTest::newRow("display 12 layout 2 none") << 2 << 2 << true << 12 << int(C::None);
        QTest::newRow("full 5 compass") << 3 << 5 << true << 5 << int(C::ToggleVirtualReality);
        QTest::newRow("full 29 news on map") << 3 << 5 << true << 29 << int(C::ToggleNewsOnMap);
        QTest::newRow("full 33 closes") << 3 << 5 << true << 33 << int(C::CloseView);
        QTest::newRow("full 34 none") << 3 << 5 << true << 34 << int(C::None);
        // Positions count from 1, so 0 is outside the table and has to be answered with None.
        QTest::newRow("position 0 none") << 2 << 1 << true << 0 << int(C::None);
    }
    void commandTables()
    {
        QFETCH(int, bar);
        QFETCH(int, mode);
        QFETCH(bool, landscape);
        QFETCH(int, position);
        QFETCH(int, command);
        // Starting from None means that a bar which sets nothing cannot pass by chance against a
        // row that expects a command.
        IconCommand got = IconCommand::None;
        switch (bar) {
        case 0:
            got = NavigationCommand(mode, landscape, position);
            break;
        case 1:
            got = ToolsCommand(mode, position);
            break;
        case 2:
            got = DisplaySlot(mode, position).command;
            break;
        default:
            got = FullBarCommand(position);
            break;
        }
        QCOMPARE(int(got), command);
    }

    // The display bars that hold the grids hold one slot per grid icon of the grid table, side by
    // side where the grids stand, and the commands after them move along by the icons added; layout
    // 3's bar has no grids.
    void gridIconSlots_data()
    {
        QTest::addColumn<int>("mode");
        // Position of the first grid slot. The later ones follow without a gap, so in layout 1
        // icon 0 is at 11 and icon 1 at 12.
        QTest::addColumn<int>("gridsPosition"); // 0: none
        QTest::addColumn<int>("after");         // the command after the grids
        QTest::newRow("layout 1") << 1 << 11 << int(IconCommand::ToggleOrbits);
        QTest::newRow("layout 2") << 2 << 10 << int(IconCommand::ToggleOrbits);
        QTest::newRow("layout 7") << 7 << 11 << int(IconCommand::ToggleOrbits);
        QTest::newRow("layout 3") << 3 << 0 << int(IconCommand::None);
    }
    void gridIconSlots()
    {
        QFETCH(int, mode);
        QFETCH(int, gridsPosition);
        QFETCH(int, after);
        // Sized by the grid table, so an icon added there is counted here without a change to the
        // test.
        std::array<int, SKY_GRID_ICON_COUNT> perIcon{};
        // The scan must reach the last grid slot. If the icons ever ran past position 21, their
        // counts would stay 0 and the test would fail.
        for (int p = 1; p <= 21; ++p) {
            const IconSlot slot = DisplaySlot(mode, p);
            if (slot.command != IconCommand::ToggleGrids)
                continue;
            // The slot's icon number is its distance from the first grid slot, which proves both
            // the order and that the slots stand side by side.
            QCOMPARE(int(slot.gridIcon), p - gridsPosition);
            ++perIcon[std::size_t(slot.gridIcon)];
        }
        // Exactly one slot per icon: a missing icon gives 0 and a doubled one gives 2. In layout 3
        // each count must stay 0.
        for (const int count : perIcon)
            QCOMPARE(count, gridsPosition ? 1 : 0);
        // The command after the grids is found by adding the number of icons to their start, so it
        // moves when the table grows. Layout 3 has no such place and is left out.
        if (gridsPosition)
            QCOMPARE(int(DisplaySlot(mode, gridsPosition + int(SKY_GRID_ICON_COUNT)).command), after);
    }

    // The hint shows after 51 frames of rest, once; another icon waits 51 frames of its own.
    void hintDelay()
    {
        // The state carries the count and the last hint from call to call; a call stands for one
        // frame.
        HintState state;
        const QString a = QStringLiteral("Zoom in");
        const QString b = QStringLiteral("Zoom out");
        for (int frame = 1; frame <= 50; ++frame)
            QVERIFY(StepHint(state, a).isEmpty());
        QCOMPARE(StepHint(state, a), a); // frame 51
        // The pointer is still on the same icon: once given, the hint is not repeated, even after
        // far more than 51 further frames.
        for (int frame = 0; frame < 100; ++frame)
            QVERIFY(StepHint(state, a).isEmpty());
        // Going straight from one icon to another restarts the count, so the frames already spent
        // on the first do not shorten the wait.
        for (int frame = 1; frame <= 50; ++frame)
            QVERIFY(StepHint(state, b).isEmpty());
        QCOMPARE(StepHint(state, b), b);
        // Leaving the icons forgets the last hint: coming back shows it again after 51 frames.
        QVERIFY(StepHint(state, QString()).isEmpty());
        // An empty text means no icon under the pointer. Without that frame this same text would
        // count as already shown and stay silent.
        for (int frame = 1; frame <= 50; ++frame)
            QVERIFY(StepHint(state, b).isEmpty());
        QCOMPARE(StepHint(state, b), b);
    }

    // Every entry of the menu bar reaches exactly its own action; the two "Stars" entries are told
    // apart by their menu; an unknown text, or a text of the former language, reaches nothing.
    void menuLabels()
    {
        // The lookup takes a translation function and compares translated texts. This one returns
        // the text as it is, which stands for the untranslated menu.
        const auto same = [](const char *text) { return QString::fromUtf8(text); };
        QSet<int> actions;
        for (const MenuLabel &row : MenuLabels()) {
            // Label and menu are given together, since a label alone can fit two entries.
            const std::vector<MenuAction> got = MenuActionsFor(same(row.label), same(row.menu), same);
            QVERIFY2(got.size() == 1 && got[0] == row.action, row.label);
            actions.insert(int(row.action));
        }
        // A set drops duplicates, so equal sizes prove that no two entries share an action.
        QCOMPARE(actions.size(), int(MenuLabels().size())); // one action per entry
        // Two menus carry this label, so with no menu name it is ambiguous and nothing is chosen.
        QVERIFY(MenuActionsFor(QStringLiteral("Stars"), QString(), same).empty());
        QVERIFY(MenuActionsFor(QStringLiteral("Nothing here"), QStringLiteral("File"), same).empty());
        QVERIFY(MenuActionsFor(QStringLiteral("exit"), QStringLiteral("File"), same).empty()); // case matters
        // Stands in for a real translation: the prefix makes each text differ from its source, so
        // an untranslated text cannot match by accident.
        const auto french = [](const char *text) { return QStringLiteral("fr:") + QString::fromUtf8(text); };
        // The menu name fits the language but the label does not, and that is enough to reach
        // nothing.
        QVERIFY(MenuActionsFor(QStringLiteral("Exit"), QStringLiteral("fr:File"), french).empty());
        const std::vector<MenuAction> stars =
            MenuActionsFor(QStringLiteral("fr:Stars"), QStringLiteral("fr:Catalogues"), french);
        // Under the catalogues menu the label must give the star catalogue page, not the other
        // entry of the same name.
        QVERIFY(stars.size() == 1 &&
                stars[0] == ScreenMenuAction(ScreenRowOf(ConfigurationPage::StarCatalogues)));
        // A label that only one menu carries matches whatever menu it is reported under.
        QCOMPARE(MenuActionsFor(QStringLiteral("Exit"), QString(), same).size(), size_t(1));
    }

    void newsMarker()
    {
        // Three texts per language: language 1 reads entries 6 to 8 and language 2 entries 0 to 2.
        // Entries 3 to 5 stay empty throughout.
        std::array<QString, 9> texts;
        for (int i = 6; i < 9; ++i)
            texts[size_t(i)] = QStringLiteral("en");
        // All three English texts are there and the distance is small, so both conditions hold;
        // the next two checks break one at a time.
        QVERIFY(NewsMarkerWanted(texts, 1, 150.0));
        QVERIFY(!NewsMarkerWanted(texts, 1, 1e6));   // outside the solar system
        QVERIFY(!NewsMarkerWanted(texts, 2, 150.0)); // no French texts
        // Two of three are filled. The marker needs the complete set, so it must stay away until
        // entry 2 arrives.
        texts[0] = texts[1] = QStringLiteral("fr");
        QVERIFY(!NewsMarkerWanted(texts, 2, 150.0)); // one French text missing
        texts[2] = QStringLiteral("fr");
        QVERIFY(NewsMarkerWanted(texts, 2, 150.0));
        // The French and English texts are complete by now, so this shows that they do not stand
        // in for a language without texts.
        QVERIFY(!NewsMarkerWanted(texts, 3, 150.0)); // Spanish
    }
};

// Runs with a core application and no GUI, so the tests here need no display and must not create
// windows or pixmaps.
QTEST_GUILESS_MAIN(IconBarRulesTest)
#include "test_icon_bar_rules.moc"
