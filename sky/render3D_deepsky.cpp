// Deep-sky objects of the OpenNGC and EDSC catalogues: pictures, soft
// outlines, type symbols and name labels, zone by zone around the view.
#include "app/Units.h"
#include "astro/DeepSkyDesignation.h"
#include "engine3d/render3D.h"
#include "sky/SkyLabelKinds.h"

#include <QOpenGLBuffer>
#include <QOpenGLTexture>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <span>

namespace
{

struct DeepSkySymbol {
    QOpenGLTexture *texture = nullptr;
    QVector3D colour;
};

// Entries of a comma-separated list, surrounding blanks removed.
QSet<QString> listEntries(const QString &list)
{
    // A trailing comma or an empty part yields an empty entry in the set, so a caller has to rule
    // out empty names before looking one up.
    QSet<QString> entries;
    for (const QString &part : list.split(QLatin1Char(',')))
        entries.insert(part.trimmed());
    return entries;
}

// What both deep-sky passes read of the frame.
struct DeepSkyFrame {
    float F;               // radians, field of view
    bool hideBelowHorizon; // an opaque landscape hides what stands below the horizon
    float skyFade;         // 0..the pass's cap, from the sky's brightness
    float zoneRange;       // radians, how far from the view centre a zone's centre may stand
    float visibleAngle;    // radians, the visibility cone of an object
    bool shownExtended;    // pictures and outlines shown (no sky survey, or a wide field)
    QMatrix4x4 billboard;  // turns a quad to face the camera
    QVector3D look;        // the camera's line of sight
};

// The frame's values, the sky's fade capped at fadeCap.
DeepSkyFrame deepSkyFrame(const render3D &e, float fadeCap)
{
    const float F = e.frameState.fieldOfView;
    return {F,
            e.Planetarium && e.Landscape && e.landscapeOpacity == 1.0f && F > 0.1f,
            std::min(fadeCap, float(e.skyColor[3]) / 150.0f),
            std::max(1.0f, F / (std::cos(float(e.viewCentreDec)) * 0.4f)),
            std::max(0.02f, F),
            !e.dss || F > 0.05f,
            e.sceneCamera.inverseView,
            e.sceneCamera.centre - e.sceneCamera.eye};
}

// The record ranges [begin, end) of the zones 1..60 of zones whose centre stands within range of the
// view centre (records: the size of the catalogue list); given the zones' centre altitudes (rad, by zone
// number), the zones whose centre stands lower than -0.3 rad are left out.
std::vector<std::pair<size_t, size_t>> nearZones(const render3D &e,
                                                 const std::array<ZoneIndexEntryDeepSky, 61> &zones,
                                                 size_t records, float range,
                                                 std::span<const double> centreAltitudes)
{
    std::vector<std::pair<size_t, size_t>> ranges;
    for (size_t zone = 1; zone <= 60; ++zone) {
        const ZoneIndexEntryDeepSky &entry = zones[zone];
        // Right ascension wraps round, so its difference goes through ReplierAngle, while
        // declination can be compared directly.
        if (render3D::ReplierAngle(entry.centreRa - e.viewCentreRa) > range ||
            std::abs(entry.centreDec - e.viewCentreDec) > range)
            continue;
        // With an empty span the size test fails for every zone, which is how a caller turns the
        // altitude rule off.
        if (zone < centreAltitudes.size() && centreAltitudes[zone] < -0.3)
            continue;
        // A zone starts where the previous one ends, so entry 0 has to supply the start of zone 1.
        // Negative indices become 0 and the end is held to the list size; a range whose begin is
        // not below its end is simply not walked by the callers' loops.
        ranges.emplace_back(size_t(std::max(0, zones[zone - 1].endIndex)),
                            std::min(size_t(std::max(0, entry.endIndex)), records));
    }
    return ranges;
}

} // namespace

// Rotation (degrees) of a deep-sky drawing: position angle against the window's north at the centre.
static float deepSkyRotation(const QMatrix4x4 &mvp, int width, int height, const QVector3D &centre,
                             const QVector3D &north, float positionAngle)
{
    const QVector3D a = mvp.map(centre), b = mvp.map(north);
    // Both points go from normalised device coordinates to window pixels before the angle is
    // taken, because a non-square window would otherwise distort it. The y axis is flipped, as
    // window rows count downwards.
    const float ax = (1.0f + a.x()) / 2.0f * float(width), ay = (1.0f - a.y()) / 2.0f * float(height);
    const float bx = (1.0f + b.x()) / 2.0f * float(width), by = (1.0f - b.y()) / 2.0f * float(height);
    const float dx = bx - ax, dy = by - ay;
    float angle = positionAngle * units::DegreesToRadiansF - std::atan(dy / dx);
    // The arctangent covers only half a turn, so a north point to the left of the centre needs
    // another half turn. With north straight up, dx is 0 and the ratio is infinite, giving -90
    // degrees; a position angle of 30 then results in a rotation of 60.
    if (dx < 0.0f)
        angle += units::PiF;
    return units::FoldTwoPiF(units::PiF - angle) * units::RadiansToDegreesF;
}

// Sets up the program, quad buffers and additive blending that drawDeepSkyQuad and
// drawDeepSkySymbol rely on. The checks come before any GL call, so on false nothing has been
// bound and the caller must return without drawing.
bool render3D::beginDeepSkyPass()
{
    if (!ObjetsCielProfond || !inSolarSystem || modeSwitchInProgress || !unitQuadMesh.vertexBuffer ||
        !unitQuadMesh.indexBuffer)
        return false;
    BindBasicProgram();
    unitQuadMesh.vertexBuffer->bind();
    unitQuadMesh.indexBuffer->bind();
    SetStarBrightnessThreshold(2.0f * std::tan(0.3f * frameState.fieldOfView));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    programBasic.setUniformValue("mvp_matrix", mvpMatrix);
    extraFunctions.initializeOpenGLFunctions();
    return true;
}

void render3D::drawDeepSkyQuad(const QMatrix4x4 &model, const QVector4D &diffuse)
{
    programBasic.setUniformValue("mat", model);
    programBasic.setUniformValue("v_diffuse", diffuse);
    // The null pointer is an offset into the bound index buffer, so the unit quad's buffers from
    // beginDeepSkyPass must still be bound here. The caller binds the texture beforehand.
    glDrawElements(GLenum(primitiveMode), 4, GL_UNSIGNED_SHORT, nullptr);
}

void render3D::drawDeepSkySymbol(QOpenGLTexture *texture, const QVector3D &colour, const QVector3D &position,
                                 float skyFade)
{
    texture->bind();
    extraFunctions.glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // Symbols are blended over the sky instead of added to it, and the zero and one factors leave
    // the framebuffer's alpha untouched. Additive blending is put back at the end because the
    // pictures and outlines of the following objects expect it.
    extraFunctions.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    QMatrix4x4 model;
    model.translate(position);
    model = model * sceneCamera.inverseView;
    // Scaling with the field of view keeps a symbol at about the same size in the window while
    // zooming.
    model.scale(2.5f * frameState.fieldOfView);
    drawDeepSkyQuad(model, QVector4D(colour, 1.0f - skyFade));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

namespace
{

// Index in NebulasParameters of the picture drawn for OpenNGC object i, -1 for none: its own picture, or
// for a globular cluster the shared one (entry 11) unless the Gaia part-3 stars draw the cluster.
qint64 nebulaPictureIndex(const render3D &e, const DefNebula &object, size_t i)
{
    qint64 pictureIndex = -1;
    if (!e.DeepSkyPictures)
        return pictureIndex;
    if (!object.typeCode.contains(QStringLiteral("GCl"))) {
        // The first entry pointing to this object wins. This is a linear search for each object,
        // which the caller limits to objects large enough to be drawn extended.
        for (size_t p = 0; p < e.NebulasParameters.size(); ++p)
            if (e.NebulasParameters[p].catalogueIndex == qint64(i)) {
                pictureIndex = qint64(p);
                break;
            }
    } else if (!(e.skyCataloguesFlag && e.GaiaPart3 && e.MagnitudeLimiteTravail > 18.0f)) {
        pictureIndex = 11;
    }
    // Guards the fixed index 11 when the table is shorter than that, so callers may index
    // NebulasParameters with any result that is not negative.
    if (pictureIndex >= qint64(e.NebulasParameters.size()))
        pictureIndex = -1;
    return pictureIndex;
}

// The type symbol of an OpenNGC type code and its colour; no texture for the other types.
DeepSkySymbol ngcTypeSymbol(const render3D &e, const QString &type)
{
    // The codes are compared whole, unlike the substring test for globular clusters in
    // nebulaPictureIndex, so a compound code gets a symbol only if it is listed here.
    if (type == QLatin1String("PN") || type == QLatin1String("Cl+N") || type == QLatin1String("HII") ||
        type == QLatin1String("DrkN") || type == QLatin1String("EmN") || type == QLatin1String("Neb") ||
        type == QLatin1String("RfN"))
        return {e.nebulaSymbolTexture, QVector3D(0.6f, 0.1f, 0.1f)};
    if (type == QLatin1String("G"))
        return {e.galaxySymbolTexture, QVector3D(0.2f, 0.2f, 0.8f)};
    if (type == QLatin1String("OCl"))
        return {e.openClusterSymbolTexture, QVector3D(0.3f, 0.8f, 0.3f)};
    if (type == QLatin1String("GCl"))
        return {e.globularClusterSymbolTexture, QVector3D(1.0f, 0.3f, 0.3f)};
    return {};
}

// The name label of OpenNGC object i (field F, radians; look: the view's direction), when it is in the
// view and bright enough at this field.
void queueNebulaLabel(render3D &e, const DefNebula &object, size_t i, float F, const QVector3D &look)
{
    QVector3D p;
    p = e.frameState.toScene(SkyFrame::J2000, object.ra, object.dec, units::SkyRadiusF);
    float window[2];
    if (!e.ProjectToWindow(window, p))
        return;
    // The floor of 3 keeps very bright, zero or negative magnitudes from blowing up or inverting
    // the quotient below.
    const float m = std::max(3.0f, object.magnitude);
    const float k = e.DeepSkyBrightObjectsNames && object.magnitude < 8.0f ? 0.1f : 0.8f;
    // Fainter objects need a narrower field. At magnitude 10 with k at 0.8, a field of 0.1 rad
    // gives about 0.86 and the label appears, while 0.3 rad gives about 0.29 and it is dropped.
    // The smaller k for bright objects makes the value eight times larger.
    const float opacity = std::min(1.0f, 250.0f / (m * F * k) * 0.7f / 255.0f);
    if (!(opacity > 0.3f))
        return;
    // The tenth power dims labels quickly away from the line of sight: a dot product of 0.9 leaves
    // about 0.35.
    const float fade = e.vision_centrale
                           ? std::min(1.0f, std::pow(QVector3D::dotProduct(p.normalized(), look), 10.0f))
                           : 1.0f;
    e.AddSkyLabel(LabelAt(window[0], window[1], DeepSkyDisplayName(object), SKY_LABEL_OPENNGC, opacity, fade,
                          qint64(i)));
}

} // namespace

void render3D::DrawNebulaeNGC(const FrameState &frame)
{
    // Cleared before the early return so that a skipped pass leaves no names from an earlier
    // frame. DrawNebulaeEDSC reads this list to suppress duplicate outlines, so this pass has to
    // run first in a frame.
    drawnNebulaNames.clear();
    if (!beginDeepSkyPass())
        return;
    const auto [F, hideBelowHorizon, skyFade, zoneRange, visibleAngle, shownExtended, billboard, look] =
        deepSkyFrame(*this, 0.95f);

    for (const auto &[begin, end] : nearZones(*this, OpenNGCZones, OpenNGCObjects.size(), zoneRange,
                                              hideBelowHorizon ? std::span<const double>(OpenNGCZoneAltitudes)
                                                               : std::span<const double>())) {
        for (size_t i = begin; i < end; ++i) {
            const DefNebula &object = OpenNGCObjects[i];
            // Leaving the loop here relies on the records of each zone being ordered from bright
            // to faint; in an unordered zone, brighter objects after the first faint one would be
            // lost.
            if (object.magnitude > workingDeepSkyLimit || object.magnitude > MagnitudeLimiteCielProfond)
                break;
            QVector3D position;
            position = frame.toScene(SkyFrame::J2000, object.ra, object.dec, units::SkyRadiusF);
            if (!IsVisible(position, visibleAngle))
                continue;
            // Only objects large enough in the current field get a picture, outline or symbol.
            // Smaller ones still reach the label step below.
            if (60.0f * object.majorAxis > 2.0f * starBrightnessThreshold) {
                const qint64 pictureIndex = shownExtended ? nebulaPictureIndex(*this, object, i) : -1;
                const DefNebulasParameters *picture =
                    pictureIndex >= 0 ? &NebulasParameters[size_t(pictureIndex)] : nullptr;
                float ra = object.ra, dec = object.dec;
                if (picture) {
                    // A picture with both coordinates set replaces the catalogue position.
                    // Otherwise its translations shift that position in thousandths of a radian, 2
                    // meaning 0.002 rad. The symbol follows the moved position, but the label is
                    // placed from the catalogue one.
                    if (picture->RA != 0.0f && picture->De != 0.0f) {
                        ra = picture->RA;
                        dec = picture->De;
                    } else {
                        ra += picture->RaTranslation / 1000.0f;
                        dec += picture->DeTranslation / 1000.0f;
                    }
                    position = frame.toScene(SkyFrame::J2000, ra, dec, units::SkyRadiusF);
                }
                QVector3D north;
                // A point 0.01 rad further north, projected together with the centre, shows which
                // way north runs in the window.
                north = frame.toScene(SkyFrame::J2000, ra, dec + 0.01f, units::SkyRadiusF);
                const float rotation = deepSkyRotation(frame.mvp, frame.width, frame.height, position, north,
                                                       float(object.positionAngle));
                if (shownExtended) {
                    bool pictureDrawn = false, pictureMissing = false;
                    if (DeepSkyPictures && picture && !picture->Name.isEmpty() &&
                        pictureIndex < qint64(nebulaPictureTextures.size())) {
                        QOpenGLTexture *texture = nebulaPictureTextures[size_t(pictureIndex)].first;
                        if (texture) {
                            texture->bind();
                            // Brighter objects and narrower fields give stronger pictures:
                            // magnitude 8 at 0.1 rad yields about 0.37, and magnitude 3 would
                            // reach 0.98 but is capped at 0.8.
                            const float opacity =
                                std::min(0.8f, 250.0f / (std::max(3.0f, object.magnitude) * F * 10.0f) *
                                                   3.0f / 255.0f);
                            QMatrix4x4 model;
                            model.translate(position);
                            model.scale(60.0f * object.majorAxis * picture->Scale);
                            model.rotate(rotation + picture->Rotation, position);
                            // Factors on the right act on the quad first: it is turned to the
                            // camera, then rotated about the direction to the object, then scaled
                            // and moved into place. The scale is uniform, so its place before the
                            // rotation does no harm.
                            model = model * billboard;
                            drawDeepSkyQuad(model, QVector4D(opacity, opacity, opacity, 1.0f - skyFade));
                            // Each name ends with a comma so that the lists of successive objects
                            // can be joined directly; DrawNebulaeEDSC splits them again.
                            drawnNebulaNames +=
                                object.commonName + QLatin1Char(',') + object.identifiers + QLatin1Char(',');
                            pictureDrawn = true;
                        } else {
                            // A picture without a texture is marked as wanted, and the outline is
                            // held back for it meanwhile. The marks have their own size, set by
                            // SizeNebulaPicturesWanted, hence the separate bounds check.
                            pictureMissing = true;
                            if (size_t(pictureIndex) < nebulaPicturesWanted.size())
                                nebulaPicturesWanted[size_t(pictureIndex)] = true;
                        }
                    }
                    if (!pictureDrawn && !pictureMissing) {
                        const float opacity =
                            std::min(0.2f, 100.0f / (std::max(3.0f, object.magnitude) * F * 10.0f) / 255.0f);
                        if (nebulaShapeTexture1 && nebulaShapeTexture2 && opacity > 0.01f) {
                            const bool galaxyShape = object.typeCode.contains(QStringLiteral("GALXY")) &&
                                                     !object.typeCode.contains(QStringLiteral("Ir"));
                            (galaxyShape ? nebulaShapeTexture2 : nebulaShapeTexture1)->bind();
                            const float s = picture ? picture->Scale : 1.0f;
                            QMatrix4x4 model;
                            model.translate(position);
                            model.rotate(rotation, position);
                            model = model * billboard;
                            // The scale comes last and so acts on the quad's own axes. With two
                            // different axis lengths, scaling after the rotation would skew the
                            // ellipse.
                            model.scale(60.0f * object.majorAxis * s, 60.0f * object.minorAxis * s);
                            drawDeepSkyQuad(model, QVector4D(opacity, opacity, opacity, 1.0f - skyFade));
                        }
                    }
                }
                if (frame.planetarium && DeepSkyGraphics) {
                    const DeepSkySymbol symbol = ngcTypeSymbol(*this, object.typeCode);
                    if (symbol.texture)
                        drawDeepSkySymbol(symbol.texture, symbol.colour, position, skyFade);
                }
            }
            if (NomsObjetsCielProfond)
                queueNebulaLabel(*this, object, i, F, look);
        }
    }
}

void render3D::DrawNebulaeEDSC(const FrameState &frame)
{
    if (!beginDeepSkyPass())
        return;
    const auto [F, hideBelowHorizon, skyFade, zoneRange, visibleAngle, shownExtended, billboard, look] =
        deepSkyFrame(*this, 0.9f);
    // Splitting the list once here gives whole-name lookups, so that a short designation is not
    // found inside a longer one.
    const QSet<QString> drawnNames = listEntries(drawnNebulaNames);

    for (const auto &[begin, end] : nearZones(*this, EDSCZones, EDSCObjects.size(), zoneRange, {})) {
        for (size_t i = begin; i < end; ++i) {
            const DefNebulaBig &object = EDSCObjects[i];
            // The brighter of the two magnitudes decides. Since the order of the records is not
            // relied on for this derived value, faint objects are skipped one by one instead of
            // ending the zone as in the OpenNGC pass.
            const float m = std::max(3.0f, std::min(object.blueMagnitude, object.visualMagnitude));
            if (!(m < workingDeepSkyLimit && m < MagnitudeLimiteCielProfond))
                continue;
            QVector3D position;
            position = frame.toScene(SkyFrame::J2000, object.ra, object.dec, units::SkyRadiusF);
            // The horizon is tested per object here, as no zone altitudes are passed to nearZones.
            // Scene y grows downwards, so positive values lie below the horizon, and the margin of
            // 0.2 keeps objects just under it.
            if (hideBelowHorizon && F <= 1.04f && position.y() > 0.2f)
                continue;
            if (ReplierAngle(double(object.ra) - viewCentreRa) > visibleAngle ||
                std::abs(double(object.dec) - viewCentreDec) > visibleAngle ||
                !IsVisible(position, visibleAngle))
                continue;
            if (60.0f * object.majorAxis > 2.0f * starBrightnessThreshold) {
                QVector3D north;
                north = frame.toScene(SkyFrame::J2000, object.ra, object.dec + 0.01f, units::SkyRadiusF);
                // A position angle of 99 is treated as none given, and the outline is then left
                // unrotated.
                const float rotation = object.positionAngle == 99
                                           ? 0.0f
                                           : deepSkyRotation(frame.mvp, frame.width, frame.height, position,
                                                             north, float(object.positionAngle));
                const float opacity = std::min(0.2f, 100.0f / (m * F * 10.0f) / 255.0f);
                // An object whose picture the OpenNGC pass drew (by its M or NGC name) gets no outline.
                const auto pictureDrawn = [&](const QString &preferred) {
                    const QString name =
                        DeepSkyDesignation(object.ngc, object.ic, object.messier, object.caldwell,
                                           object.barnard, object.ldn, object.lbn, object.pgc, preferred);
                    // The empty check is needed because the joined list ends in a comma and so
                    // puts an empty entry in the set; without it, objects lacking a designation
                    // would count as already drawn.
                    return !name.isEmpty() && drawnNames.contains(name);
                };
                if (shownExtended && nebulaShapeTexture1 && nebulaShapeTexture2 && opacity > 0.01f &&
                    !pictureDrawn(QStringLiteral("M")) && !pictureDrawn(QStringLiteral("NGC"))) {
                    nebulaShapeTexture1->bind();
                    QMatrix4x4 model;
                    model.translate(position);
                    model.rotate(rotation, position);
                    model = model * billboard;
                    model.scale(60.0f * object.majorAxis, 60.0f * object.minorAxis);
                    drawDeepSkyQuad(model, QVector4D(opacity, opacity, opacity, 1.0f - skyFade));
                }
                if (frame.planetarium && DeepSkyGraphics) {
                    DeepSkySymbol symbol;
                    // Codes not listed leave the texture null, and no symbol is drawn for them.
                    switch (object.typeCode) {
                    case 1:
                    case 2:
                    case 19:
                    case 20:
                    case 78:
                        symbol = {galaxySymbolTexture, QVector3D(0.2f, 0.2f, 0.8f)};
                        break;
                    case 3:
                        symbol = {globularClusterSymbolTexture, QVector3D(1.0f, 0.3f, 0.3f)};
                        break;
                    case 4:
                        symbol = {openClusterSymbolTexture, QVector3D(0.3f, 0.8f, 0.3f)};
                        break;
                    case 5:
                    case 6:
                    case 8:
                    case 11:
                    case 14:
                        symbol = {nebulaSymbolTexture, QVector3D(0.6f, 0.1f, 0.1f)};
                        break;
                    default:
                        break;
                    }
                    if (symbol.texture)
                        drawDeepSkySymbol(symbol.texture, symbol.colour, position, skyFade);
                }
            }
            if (NomsObjetsCielProfond) {
                float window[2];
                // The label is the last step for an object, so skipping to the next one is
                // harmless here; a step added after it would be skipped as well.
                if (!ProjectToWindow(window, position))
                    continue;
                // The usual factor of 5 holds labels back until the field is narrow: at magnitude
                // 10, a field of 0.04 rad gives about 0.34 and passes, while 0.05 rad gives 0.27
                // and does not. Type 7 never gets the bright-object boost.
                const float k = DeepSkyBrightObjectsNames && m < 8.0f && object.typeCode != 7 ? 0.1f : 5.0f;
                const float opacity = std::min(0.95f, 250.0f / (m * F * k) * 0.7f / 255.0f);
                if (!(opacity > 0.3f))
                    continue;
                const float fade =
                    vision_centrale
                        ? std::min(1.0f, std::pow(QVector3D::dotProduct(position.normalized(), look), 10.0f))
                        : 1.0f;
                const QString designation =
                    DeepSkyDesignation(object.ngc, object.ic, object.messier, object.caldwell, object.barnard,
                                       object.ldn, object.lbn, object.pgc, QString());
                AddSkyLabel(
                    LabelAt(window[0], window[1], designation, SKY_LABEL_EDSC, opacity, fade, qint64(i)));
            }
        }
    }
}

void render3D::SizeNebulaPicturesWanted(std::size_t count)
{
    // Existing marks survive a resize, and added entries start as not wanted.
    nebulaPicturesWanted.resize(count, false);
}

void render3D::ForgetNebulaPicturesWanted()
{
    // Clears the marks but keeps the size, so the bounds check in DrawNebulaeNGC goes on accepting
    // the same indices.
    nebulaPicturesWanted.assign(nebulaPicturesWanted.size(), false);
}
