// The sky labels of the celestial-sphere pass (the frame's label list itself is
// kept by solarsystem/render3D_skylabellist.cpp): constellation names, the fade counters of the
// deep-sky and star names, the "Sun" label of navigation 3D, the de-cluttering
// of the label list by kind, the de-overlap of the object labels of the
// planetarium view and the drawing of every label of the star, grid, deep-sky,
// galaxy and constellation kinds.
#include "app/Units.h"
#include "engine3d/render3D.h"
#include "ephemeris/ConstellationNameTables.h"
#include "sky/CelestialSphereLimits.h"
#include "sky/SkyLabelDeclutter.h"
#include "sky/SkyLabelKinds.h"

#include <QHash>
#include <QObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

bool DeclutterIntervalsOverlap(float a0, float a1, float b0, float b1)
{
    return (b0 > a0 && b0 < a1) || (b1 > a0 && b1 < a1) || b0 == a0 || (b0 < a0 && a1 < b1);
}

std::vector<std::size_t> DeclutterSkyLabelList(const std::vector<SkyLabel> &labels, int kind, float boxSize)
{
    std::vector<std::size_t> hidden;
    if (labels.empty())
        return hidden;
    struct Box {
        float x0, y0, x1, y1;
        float priority;
        bool active;
        bool finite;
        int group;
    };
    constexpr float largest = std::numeric_limits<float>::max();
    auto finiteValue = [](float v) { return v >= -largest && v <= largest; };

    std::vector<Box> boxes(labels.size());
    float widest = 1.0f, tallest = 1.0f;
    QHash<QString, int> groupOf;
    std::vector<int> groupCount;
    for (size_t i = 0; i < labels.size(); ++i) {
        const SkyLabel &l = labels[i];
        Box &b = boxes[i];
        b.x0 = l.x;
        b.y0 = l.y;
        b.x1 = b.x0 + float(l.text.length()) * boxSize;
        b.y1 = b.y0 + boxSize;
        b.priority = l.alpha;
        b.active = SkyLabelShown(l.type);
        b.finite = finiteValue(b.x0) && finiteValue(b.y0) && finiteValue(b.x1) && finiteValue(b.y1);
        if (b.finite) {
            widest = std::max(widest, b.x1 - b.x0);
            tallest = std::max(tallest, b.y1 - b.y0);
        }
        auto found = groupOf.constFind(l.text);
        if (found == groupOf.constEnd()) {
            found = groupOf.insert(l.text, int(groupCount.size()));
            groupCount.push_back(0);
        }
        b.group = found.value();
        if (b.active)
            ++groupCount[size_t(b.group)];
    }
    const float cw = widest * 1.01f + 1.0f;
    const float ch = tallest * 1.01f + 1.0f;
    auto cellKey = [](qint64 column, qint64 row) {
        return (quint64(quint32(column + 2147483648LL)) << 32) | quint64(quint32(row + 2147483648LL));
    };
    std::unordered_map<quint64, std::vector<int>> grid;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box &b = boxes[i];
        if (b.active && b.finite)
            grid[cellKey(qint64(std::floor(b.x0 / cw)), qint64(std::floor(b.y0 / ch)))].push_back(int(i));
    }

    auto hide = [&](size_t n) {
        hidden.push_back(n);
        if (boxes[n].active) {
            boxes[n].active = false;
            --groupCount[size_t(boxes[n].group)];
        }
    };
    for (size_t n = 0; n < labels.size(); ++n) {
        if (labels[n].type != kind)
            continue;
        const Box &a = boxes[n];
        if (groupCount[size_t(a.group)] > 1) {
            hide(n);
            continue;
        }
        if (!a.finite)
            continue;
        const qint64 c0 = qint64(std::floor((a.x0 - cw) / cw)) - 1, c1 = qint64(std::floor(a.x1 / cw)) + 1;
        const qint64 r0 = qint64(std::floor((a.y0 - ch) / ch)) - 1, r1 = qint64(std::floor(a.y1 / ch)) + 1;
        bool overlapped = false;
        for (qint64 c = c0; c <= c1 && !overlapped; ++c) {
            for (qint64 r = r0; r <= r1 && !overlapped; ++r) {
                const auto cell = grid.find(cellKey(c, r));
                if (cell == grid.end())
                    continue;
                for (int p : cell->second) {
                    const Box &b = boxes[size_t(p)];
                    if (!b.active || size_t(p) == n || !(b.priority >= a.priority))
                        continue;
                    if (DeclutterIntervalsOverlap(a.x0, a.x1, b.x0, b.x1) &&
                        DeclutterIntervalsOverlap(a.y0, a.y1, b.y0, b.y1)) {
                        overlapped = true;
                        break;
                    }
                }
            }
        }
        if (overlapped)
            hide(n);
    }
    return hidden;
}

void render3D::HideOverlappingLabels()
{
    const float size = float(LabelStyles[LABEL_PLANETS_NAMES].size);
    const float k = float(textScale);
    const float height = size * k;
    for (size_t i = 0; i < skyLabels.size(); ++i) {
        const SkyLabel &a = skyLabels[i];
        if (!SkyLabelKindRowOf(a.type).overlapHidden || a.keepVisible)
            continue;
        const float widthA = float(a.text.length()) * size * k;
        for (size_t j = 0; j < skyLabels.size(); ++j) {
            const SkyLabel &b = skyLabels[j];
            if (j == i || !SkyLabelKindRowOf(b.type).overlapHidden || !(b.alpha >= a.alpha))
                continue;
            const float widthB = float(b.text.length()) * size * k;
            if (b.x + widthB > a.x && a.x + widthA > b.x && b.y + height > a.y && a.y + height > b.y) {
                HideSkyLabel(i);
                break;
            }
        }
    }
}

void render3D::DeclutterSkyLabels(int kind, float characterSize, float scale)
{
    for (const std::size_t n :
         DeclutterSkyLabelList(skyLabels, kind, characterSize * float(textScale) * scale))
        HideSkyLabel(n);
}

namespace
{

quint8 colourByte(quint32 packed, int byte)
{
    return quint8((packed >> (8 * byte)) & 0xFFu);
}

} // namespace

quint32 GridLabelColour(quint32 settingColour, qint32 counter)
{
    auto tripled = [&](int byte) { return quint8(GridLabelColourByte(colourByte(settingColour, byte))); };
    return DivideColorBytes(255, tripled(1), tripled(2), tripled(3), float(counter));
}

quint32 SkyLabelColour(quint32 settingColour, float colourFactor, qint32 counter, float opacity)
{
    const quint32 scaled =
        ScaleColorBytes(colourByte(settingColour, 0), colourByte(settingColour, 1),
                        colourByte(settingColour, 2), colourByte(settingColour, 3), colourFactor);
    return DivideColorBytes(255, colourByte(scaled, 1), colourByte(scaled, 2), colourByte(scaled, 3),
                            float(counter) / opacity);
}

void render3D::AddConstellationNameLabels()
{
    const float F = frameState.fieldOfView;
    const bool belowHorizonRule = Planetarium && Landscape && landscapeOpacity == 1.0f && F > 0.1f;
    const QVector3D look = (sceneCamera.centre - sceneCamera.eye).normalized();
    const float width = float(LargeurVue), height = float(HauteurVue);
    for (size_t c = 0; c < ConstellationNames.size(); ++c) {
        const DefConstellation &constellation = ConstellationNames[c];
        if (belowHorizonRule && constellation.Hauteur < -0.3)
            continue;
        const QVector3D p = frameState.toScene(SkyFrame::J2000, float(constellation.AscensionDroite),
                                               float(constellation.Declinaison), units::SkyRadiusF);
        const QVector3D ndc = mvpMatrix.map(p);
        const float x = (ndc.x() + 1.0f) * 0.5f * width;
        const float y = (1.0f - ndc.y()) * 0.5f * height;
        if (!(x > -50.0f && y > -50.0f && x < width + 50.0f && y < height + 50.0f) || !IsVisible(p, 1.4f * F))
            continue;
        QString text;
        switch (ConstellationsLanguage) {
        case 1:
            text = QObject::tr(constellation.Nom.toUtf8().constData());
            break;
        case 2:
            text = QObject::tr(constellation.Abreviation.toUtf8().constData());
            break;
        case 3:
            text = QObject::tr(constellation.NomLatin.toUtf8().constData());
            break;
        default:
            break;
        }
        if (text.isEmpty())
            continue;
        if (Language != 5 && Language != 6)
            text = text.toUpper();
        float opacity = 1.0f;
        if (vision_centrale) {
            opacity = std::min(1.0f, std::pow(QVector3D::dotProduct(look, p.normalized()), 30.0f));
            if (opacity <= 0.05f)
                continue;
        }
        AddSkyLabel(LabelAt(x, y, text, SKY_LABEL_CONSTELLATION, opacity, opacity, qint64(c)));
    }
}

qint32 render3D::FadeInStep(SkyFadeCounter fade)
{
    qint32 &counter = fadeCounters[size_t(fade)];
    if (counter > FadeHidden)
        return 0;
    if (counter > 1)
        --counter;
    return counter;
}

void render3D::ResetFade(SkyFadeCounter fade)
{
    fadeCounters[size_t(fade)] = FadeHidden;
}

void render3D::FadeByDistance(qint32 counter)
{
    for (const LabelCategory &element : kLabelCategories)
        if (element.distanceFade)
            fadeCounters[size_t(element.fade)] = counter;
}

void render3D::ResetFadeCounters()
{
    fadeCounters = HiddenFadeCounters();
}

void render3D::DrawSkyLabels(const FrameState &frame)
{
    // Constellation names.
    qint32 &names = fadeCounters[FADE_CONSTELLATION_NAMES];
    if (ConstellationsNames && ConstellationsLanguage != 0 && names <= FadeHidden) {
        if (names > 1)
            --names;
        AddConstellationNameLabels();
    } else if (!skyDistanceRuleActive) {
        names = FadeHidden;
    }

    // Name counters of the deep-sky objects and the stars.
    for (auto [on, counter] :
         {std::pair{NomsObjetsCielProfond, FADE_DEEP_SKY_NAMES}, std::pair{StarsNames, FADE_STAR_NAMES}}) {
        qint32 &value = fadeCounters[size_t(counter)];
        if (on)
            value = std::max(1, value - 1);
        else
            value = FadeHidden;
    }

    // "Sun" label of navigation 3D.
    const double distance = CameraDistanceFromSun();
    if (!frame.planetarium && starListPresent && distance > 1e6 && distance < 1e12) {
        const QVector3D sun(float(-frame.observerPosition[0]), float(-frame.observerPosition[1]),
                            float(-frame.observerPosition[2]));
        float window[2];
        if (ProjectToWindow(window, sun))
            DrawText(QObject::tr("Sun"), LabelStyles[LABEL_STARS_NAMES].color | 0xFFu, TEXT_STARS_NAMES,
                     TYPE_STAR, 0, window[0] + 7.0f, window[1], 0.0f, 0.0f, 0.0f, 1.0f, false);
    }

    // De-cluttering, then every label of the kinds drawn here.
    DeclutterSkyLabels(SKY_LABEL_OPENNGC, float(LabelStyles[LABEL_DEEP_SKY_NAMES].size), 0.6f);
    DeclutterSkyLabels(SKY_LABEL_EDSC, float(LabelStyles[LABEL_DEEP_SKY_NAMES].size), 0.6f);
    DeclutterSkyLabels(SKY_LABEL_STAR_NAME, float(LabelStyles[LABEL_STARS_NAMES].size), 0.6f);
    DeclutterSkyLabels(SKY_LABEL_CONSTELLATION, float(LabelStyles[LABEL_CONSTELLATIONS_NAMES].size), 0.6f);

    for (const SkyLabel &label : skyLabels) {
        const SkyLabelKindRow &rule = SkyLabelKindRowOf(label.type);
        if (rule.pass != SkyLabelPass::SkyLabels)
            continue;
        const LabelCategory &category = kLabelCategories[size_t(rule.label)];
        const quint32 setting = LabelStyles[size_t(rule.label)].color;
        const qint32 counter = fadeCounters[size_t(category.fade)];
        const int glyphs = SkyLabelGlyphs(rule);
        if (UnderScreenBars(label.text, glyphs, label.x + rule.xOffset, label.y))
            continue;
        if (rule.grid) {
            DrawText(label.text, GridLabelColour(setting, counter), glyphs, rule.objectKind, 0,
                     label.x + rule.xOffset, label.y, 0.0f, 0.0f, label.rotation, 1.0f, false);
            continue;
        }
        if (!(label.alpha > 0.3f))
            continue;
        QString text = label.text;
        quint32 colour = SkyLabelColour(setting, label.colourScale, counter, label.alpha);
        if (rule.milkyWayName && text == QStringLiteral("Milky way")) {
            text = QObject::tr("Milky way");
            colour = setting | 0xFFu;
        }
        DrawText(text, colour, glyphs, rule.objectKind, label.objectIndex, label.x + rule.xOffset, label.y,
                 0.0f, 0.0f, 0.0f, label.alpha, false);
    }
}
