// Minimal versions of the view's entry points whose concern is not built yet:
// each does nothing, so that the tick and the frame can call every block in
// its place. A concern that is built defines its entry point in its own file
// and its line here goes.
#include "view/Orvalon3View.h"

void QOrvalon3View::PreCreateWindow() {}
void QOrvalon3View::init() {}
void QOrvalon3View::SelectMeshes() {}
void QOrvalon3View::CreateMeshes(const BodyNeedFlags &) {}
void QOrvalon3View::ReleaseGraphics() {}
void QOrvalon3View::LoadTextures() {}
void QOrvalon3View::SetupFonts() {}
void QOrvalon3View::AbortStartup(const QString &) {}
void QOrvalon3View::processCalculations() {}
bool QOrvalon3View::updated(float) { return true; }
void QOrvalon3View::Heartbeat() {}
void QOrvalon3View::SyncQmlOverlay() {}
void QOrvalon3View::BuildIconBar(int, bool) {}
void QOrvalon3View::CreateMenuBar() {}
void QOrvalon3View::PollStarCataloguePage() {}
void QOrvalon3View::PollFontPages() {}
void QOrvalon3View::PollObservationDatePage() {}
void QOrvalon3View::PollHomeAndMessageBoxes() {}
void QOrvalon3View::Poll3DDisplayPage() {}
void QOrvalon3View::PollEphemerides() {}
void QOrvalon3View::PollInformationBoxes() {}
void QOrvalon3View::PollTelescopePages() {}
void QOrvalon3View::PollEyepieceEditor() {}
void QOrvalon3View::PollSearchBox() {}
void QOrvalon3View::PollAnimationPage() {}
void QOrvalon3View::PollMaintenancePage() {}
void QOrvalon3View::HandleTouchMenuCommand() {}
void QOrvalon3View::UpdateSurfaceTilePyramid() {}
void QOrvalon3View::RequestSurfaceTileDownloads() {}
void QOrvalon3View::UpdateRegionsAndGalaxies() {}
void QOrvalon3View::JourneyStep(float) {}
void QOrvalon3View::WalkOnPlanetStep(float) {}
void QOrvalon3View::UpdateObserverSpeed(float) {}
void QOrvalon3View::UpdateLockPointer() {}
void QOrvalon3View::RequestGaiaTiles() {}
void QOrvalon3View::RequestSkySurveyTiles() {}
void QOrvalon3View::RefreshCloudsAndHubble(double) {}
void QOrvalon3View::RefreshOrbitalDataAndNews(double) {}
void QOrvalon3View::RefreshWeather(double) {}
void QOrvalon3View::ApplyModuleChoices() {}
void QOrvalon3View::LessonStep() {}
void QOrvalon3View::DeviceOrientationStep() {}
void QOrvalon3View::ModeSwitch() {}
void QOrvalon3View::SetCurrentTime() {}
void QOrvalon3View::SelectObject(qint64, int) {}
void QOrvalon3View::LockOn(qint64, int) {}

// Gradient-sky colours by Sun altitude, until the resources concern brings its own: the keyframe
// table interpolated linearly (colours 0..1), the ends held beyond 90 and -18 degrees.
#include "view/FrameRules.h"
void SkyColorsForSunAltitude(double zenith[3], double horizon[3], double sunBand[3], double fourth[3],
                             double *twilight, double altitude)
{
    struct Key {
        double altitude;
        unsigned char c[4][3];
        double twilight;
    };
    static const Key keys[11] = {
        {90, {{100, 148, 228}, {150, 186, 228}, {150, 183, 226}, {255, 253, 246}}, 0.0},
        {45, {{85, 130, 215}, {140, 180, 225}, {145, 178, 222}, {255, 250, 240}}, 0.0},
        {15, {{79, 123, 211}, {157, 184, 221}, {205, 184, 169}, {255, 237, 210}}, 0.0},
        {6, {{72, 112, 200}, {190, 180, 180}, {250, 190, 120}, {255, 215, 170}}, 0.2},
        {1, {{72, 112, 200}, {190, 180, 180}, {250, 190, 120}, {255, 215, 170}}, 0.45},
        {0, {{60, 95, 180}, {210, 150, 95}, {255, 140, 70}, {255, 170, 110}}, 0.5},
        {-1, {{56, 88, 168}, {186, 138, 102}, {231, 132, 78}, {240, 160, 105}}, 0.55},
        {-3, {{48, 73, 145}, {138, 115, 115}, {183, 115, 95}, {190, 130, 100}}, 0.65},
        {-6, {{35, 50, 110}, {65, 80, 135}, {110, 90, 120}, {120, 95, 110}}, 0.8},
        {-12, {{18, 26, 60}, {32, 42, 80}, {50, 45, 85}, {55, 48, 85}}, 1.0},
        {-18, {{8, 12, 28}, {14, 19, 40}, {20, 22, 45}, {22, 24, 46}}, 1.0},
    };
    double *out[4] = {zenith, horizon, sunBand, fourth};
    int upper = 0, lower = 0;
    double t = 0.0;
    if (altitude >= 90.0) {
        upper = lower = 0;
    } else if (altitude <= -18.0) {
        upper = lower = 10;
    } else {
        lower = 10;
        upper = 9;
        for (int k = 1; k <= 9; ++k)
            if (keys[k].altitude <= altitude) {
                lower = k;
                upper = k - 1;
                break;
            }
        t = (altitude - keys[upper].altitude) / (keys[lower].altitude - keys[upper].altitude);
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = (keys[upper].c[i][j] + (keys[lower].c[i][j] - keys[upper].c[i][j]) * t) / 255.0;
    if (twilight)
        *twilight = keys[upper].twilight + (keys[lower].twilight - keys[upper].twilight) * t;
}
