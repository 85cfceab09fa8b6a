// The frame record's composition, once per frame: the instant, the observer, the window, the
// pull-back, the projection and one transform per sky frame, from the state the tick and the camera
// engine left for the frame.
#include "app/Units.h"
#include "engine3d/render3D.h"

#include <cmath>

namespace
{

// Columns of a rotation (the images of the x, y and z unit vectors) with a translation.
QMatrix4x4 frameMatrix(const QVector3D &x, const QVector3D &y, const QVector3D &z, const QVector3D &t)
{
    return QMatrix4x4(x.x(), y.x(), z.x(), t.x(), x.y(), y.y(), z.y(), t.y(), x.z(), y.z(), z.z(), t.z(),
                      0.0f, 0.0f, 0.0f, 1.0f);
}

QVector3D unitOf(double longitude, double latitude)
{
    return QVector3D(float(std::cos(latitude) * std::cos(longitude)),
                     float(std::cos(latitude) * std::sin(longitude)), float(std::sin(latitude)));
}

} // namespace

void render3D::AttachFrameStateEngine()
{
    frameState.engine = this;
}

const FrameState &render3D::ComposeFrameState()
{
    FrameState &f = frameState;
    AttachFrameStateEngine();

    // Instant and observer.
    f.julianDay = JourJulien;
    f.localSiderealTime = TempsSideralLocal;
    f.obliquity = Obliquite;
    f.latitude = LatitudeObservateur;
    for (int i = 0; i < 3; ++i)
        f.observerPosition[i] = PositionObservateur[i];
    f.observerSunDistance = Vec3dLength(PositionObservateur);

    // Window, pull-back and projection.
    f.width = LargeurVue;
    f.height = HauteurVue;
    f.aspect = HauteurVue > 0 ? float(LargeurVue) / float(HauteurVue) : 1.0f;
    f.pullBackFactor = FacteurOrigine;
    f.pullBack = QVector3D(FacteurOrigine * float(OrigineScene[0]), FacteurOrigine * float(OrigineScene[1]),
                           FacteurOrigine * float(OrigineScene[2]));
    f.planetarium = Planetarium;
    f.mvp = mvpMatrix;
    f.inverseView = sceneCamera.inverseView;
    f.eye = sceneCamera.eye;
    f.centre = sceneCamera.centre;
    f.up = sceneCamera.up;
    f.look = (sceneCamera.centre - sceneCamera.eye).normalized();

    // Sky frames. Horizontal: in the planetarium its scene axes (x east, y down, z north), as
    // SpheriqueVersVecteur places an azimuth and altitude.
    const QVector3D offset = -f.pullBack;
    QMatrix4x4 horizontal = frameMatrix(QVector3D(0, 0, 1), QVector3D(1, 0, 0), QVector3D(0, -1, 0), offset);

    // J2000: the sky matrix, as SkyUnitToScene turns a catalogue direction (its first axis negated in
    // navigation 3D), brought to unit radius.
    const float flip = Planetarium ? 1.0f : -1.0f;
    const auto skyColumn = [&](int j) {
        return QVector3D(skyMatrix(j, 0), skyMatrix(j, 1), skyMatrix(j, 2)) / units::SkyRadiusF;
    };
    // SkyUnitToScene reads (cos d sin a, sin d, cos d cos a): the unit x axis (a = 0, d = 0) is its third
    // component, the y axis (a = 90 degrees) its first, the pole its second.
    const QVector3D skyTranslation(skyMatrix(3, 0), skyMatrix(3, 1), skyMatrix(3, 2));
    const QMatrix4x4 j2000 =
        frameMatrix(skyColumn(2), flip * skyColumn(0), skyColumn(1), skyTranslation + offset);
    f.skyTransforms[std::size_t(SkyFrame::J2000)] = j2000;

    // The local sidereal time and the latitude turn the equator of the date onto the horizon
    // (EquatorialVersHorizontal): equatorial unit vector -> (north, east, zenith), hour-angle axes first.
    const double s = std::sin(LatitudeObservateur), c = std::cos(LatitudeObservateur);
    const double lst = TempsSideralLocal;
    const auto horizontalOf = [&](double ex, double ey, double ez) {
        const double qx = ex * std::cos(lst) + ey * std::sin(lst);
        const double qy = ey * std::cos(lst) - ex * std::sin(lst);
        const double qz = ez;
        return QVector3D(float(-s * qx + c * qz), float(qy), float(c * qx + s * qz));
    };
    const QMatrix4x4 turn =
        frameMatrix(horizontalOf(1, 0, 0), horizontalOf(0, 1, 0), horizontalOf(0, 0, 1), QVector3D());

    // Equator of the date: in the planetarium turned onto the horizon; in navigation 3D the J2000 frame
    // precessed (CorrectionPrecession of the unit axes), and the observer's horizon turned back onto it.
    QMatrix4x4 ofDate;
    if (Planetarium) {
        ofDate = horizontal * turn;
    } else {
        // The J2000 axes carried to the date, turned round: the precession the tick and the stars use
        // (from J2000 to the date), so that the frame's start does not refill its angles the other way.
        QVector3D axes[3];
        const double places[3][2] = {{0.0, 0.0}, {units::HalfPi, 0.0}, {0.0, units::HalfPi}};
        for (int i = 0; i < 3; ++i) {
            double ra = places[i][0], dec = places[i][1];
            f.convert(SkyFrame::J2000, SkyFrame::EquatorialOfDate, ra, dec);
            axes[i] = unitOf(ra, dec);
        }
        ofDate = j2000 * frameMatrix(axes[0], axes[1], axes[2], QVector3D()).transposed();
        horizontal = ofDate * turn.transposed();
    }
    f.skyTransforms[std::size_t(SkyFrame::Horizontal)] = horizontal;
    f.skyTransforms[std::size_t(SkyFrame::EquatorialOfDate)] = ofDate;

    // Ecliptic of the date: about the equinox by the obliquity (EcliptiqueVersEquatorial).
    const float so = float(SinObliquite), co = float(CosObliquite);
    f.skyTransforms[std::size_t(SkyFrame::Ecliptic)] =
        ofDate * frameMatrix(QVector3D(1, 0, 0), QVector3D(0, co, so), QVector3D(0, -so, co), QVector3D());

    // Galactic: onto the J2000 equator.
    f.skyTransforms[std::size_t(SkyFrame::Galactic)] = j2000 * GalacticToJ2000Rotation();
    return f;
}
