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
void QOrvalon3View::processGraphics() {}
void QOrvalon3View::RenderFrame() {}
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
void QOrvalon3View::PollTelescopePages() {}
void QOrvalon3View::PollEyepieceEditor() {}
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
