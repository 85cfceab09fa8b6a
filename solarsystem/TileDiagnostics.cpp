// Counters and "[SHADOW-DBG]" lines of the tile pipeline.
#include "solarsystem/TileDiagnostics.h"
#include "app/Basic.h"
#include "engine3d/DebugSwitches.h"
#include "engine3d/ReliefParameters.h"
#include "solarsystem/TilePyramid.h"

#include <cstdlib>

// Measures the tile pipeline and turns the figures into text lines for the sink. StabilityBlock
// compares the pyramid's needed grids with those of its previous call and sums up the changes in a
// periodic line, together with the growth of the public counters. UploadStatistics and
// SeamStatistics sample pixels through the grey-level functions to show how far a tile's border
// differs from its neighbouring pixels. The two strip failure methods count unusable neighbour
// files and report the first ones. Without a sink the failures are still counted, but no line goes
// out.
int GreyLevelAt(const QImage &image, int x, int y)
{
    if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return 0;
    // Dividing by 257 maps the 16-bit range exactly onto 0..255, since 65535 / 257 = 255.
    if (image.format() == QImage::Format_Grayscale16)
        return reinterpret_cast<const quint16 *>(image.constScanLine(y))[x] / 257;
    // For an image with a colour table this is the index, not the colour behind it.
    if (image.depth() == 8)
        return image.constScanLine(y)[x];
    return qRed(image.pixel(x, y));
}

GreyLevelFigures GreyLevelStats(const QImage &image)
{
    GreyLevelFigures figures;
    // Past this test at least one pixel is sampled, so the divisions by figures.samples below
    // cannot divide by zero.
    if (image.isNull() || image.width() < 2 || image.height() < 2)
        return figures;
    // The step keeps a line to at most 128 samples and is used for the rows too: a width of 512
    // gives 512 / 128 + 1 = 5, hence 103 samples per line.
    const int step = image.width() / 128 + 1;
    qint64 sum = 0;
    int saturated = 0;
    // The minimum has to start at the top of the range, as the default 0 would never be replaced;
    // the maximum can start from its default 0.
    figures.min = 255;
    for (int y = 0; y < image.height(); y += step)
        for (int x = 0; x < image.width(); x += step) {
            const int g = GreyLevelAt(image, x, y);
            figures.min = std::min(figures.min, g);
            figures.max = std::max(figures.max, g);
            sum += g;
            saturated += g == 255;
            ++figures.samples;
        }
    figures.mean = int(sum / figures.samples);
    figures.saturation = saturated * 100 / figures.samples;
    return figures;
}

TileDiagnostics::TileDiagnostics()
{
    // No sink by default: every line carries the "[SHADOW-DBG]" marker, which the program's log writer
    // (TraceDiag) discards, and without a sink the image statistics behind the lines are not worked out.
}

void TileDiagnostics::emitLine(const QString &line)
{
    // Calling an empty std::function throws, and the strip failure methods come here without
    // testing the sink themselves.
    if (sink)
        sink(line);
}

namespace
{

// Level-3 tiles needed with their relief still fading in.
int FadingLevel3Tiles(const TilePyramid &pyramid)
{
    int fading = 0;
    // Levels are numbered from 1 and the array from 0, so level 3 is levels[2].
    const TilePyramid::Level &grid = pyramid.levels[2];
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            const size_t i = size_t(row * grid.columns + column);
            // A needed tile without its relief texture is not counted as fading, and a fade of
            // 0.999 or more counts as finished.
            if (grid.needed[i] && pyramid.HasTileTexture(3, row, column, 1) && grid.reliefFade[i] < 0.999f)
                ++fading;
        }
    return fading;
}

} // namespace

void TileDiagnostics::StabilityBlock(const TilePyramid &pyramid, int body)
{
    // The counters only feed the lines: without a sink nothing is counted, and a sink set later starts
    // from empty grids.
    if (!sink) {
        // Emptied grids make countSwitches start from zeros, so on the first call with a sink each
        // tile needed at that moment counts as switched on.
        for (auto &previous : m_previousNeeded)
            previous.clear();
        m_switchedOn.fill(0);
        m_switchedOff.fill(0);
        return;
    }
    // This goes first because it brings m_previousNeeded to the size of the current grids, which
    // surveyLevel4 then indexes without a check of its own.
    countSwitches(pyramid);
    const int fading3 = FadingLevel3Tiles(pyramid);
    const Level4Figures level4 = surveyLevel4(pyramid);
    // The grids are stored only after both comparisons; stored earlier, they would equal the
    // current ones and no change would be seen.
    for (int level = 1; level <= 4; ++level)
        m_previousNeeded[size_t(level - 1)] = pyramid.levels[size_t(level - 1)].needed;
    ++upkeepCalls;
    // True on calls 1, 31, 61 and so on, so the first line covers a single call and the later ones
    // 30 each.
    if (upkeepCalls % 30 == 1)
        emitStabilityLine(body, level4, fading3);
}

void TileDiagnostics::countSwitches(const TilePyramid &pyramid)
{
    for (int level = 1; level <= 4; ++level) {
        const auto &needed = pyramid.levels[size_t(level - 1)].needed;
        auto &previous = m_previousNeeded[size_t(level - 1)];
        // A grid of another size cannot be compared tile by tile, so it is measured against an
        // all-zero one and its needed tiles count as switched on.
        if (previous.size() != needed.size())
            previous.assign(needed.size(), 0);
        for (size_t i = 0; i < needed.size(); ++i) {
            // Only the passage between zero and non-zero counts; a change from one non-zero value
            // to another is no switch.
            if (!previous[i] && needed[i])
                ++m_switchedOn[size_t(level - 1)];
            else if (previous[i] && !needed[i])
                ++m_switchedOff[size_t(level - 1)];
        }
    }
}

TileDiagnostics::Level4Figures TileDiagnostics::surveyLevel4(const TilePyramid &pyramid)
{
    const TilePyramid::Level &grid = pyramid.levels[3];
    const auto &previous4 = m_previousNeeded[3];
    Level4Figures figures;
    int lines = 0;
    for (int row = 0; row < grid.rows; ++row) {
        // If rowMeshReady is not set, no row counts as missing and missingRows stays 0.
        if (pyramid.rowMeshReady && !pyramid.rowMeshReady(4, row))
            figures.missingRows += 128;
        for (int column = 0; column < grid.columns; ++column) {
            const size_t i = size_t(row * grid.columns + column);
            const bool colour = pyramid.HasTileTexture(4, row, column, 0);
            const bool relief = pyramid.HasTileTexture(4, row, column, 1);
            // Tested before unneeded tiles are skipped, so a tile just switched off gets its line
            // too. The limit of 3 applies to one call, in row order.
            if (grid.needed[i] != previous4[i] && lines < 3) {
                ++lines;
                emitLine(QStringLiteral(
                             "[SHADOW-DBG] STABILITE-D4 tuile=(%1,%2) etat=%3->%4 compteur=%5 couleur=%6 "
                             "relief=%7 troisD=%8")
                             .arg(row)
                             .arg(column)
                             .arg(previous4[i])
                             .arg(grid.needed[i])
                             .arg(grid.activeTicks[i])
                             .arg(colour ? 1 : 0)
                             .arg(relief ? 1 : 0)
                             .arg(grid.relief3D[i]));
            }
            if (!grid.needed[i])
                continue;
            ++figures.needed;
            // The comparisons add 0 or 1, and one tile may enter several figures: with neither
            // texture it counts in noColour and noRelief, but not in fading or neighboursMissing.
            figures.flat += grid.relief3D[i] == 0;
            figures.noColour += !colour;
            figures.noRelief += !relief;
            figures.fading += relief && grid.reliefFade[i] < 0.999f;
            figures.neighboursMissing +=
                colour && relief && !pyramid.TileAndNeighboursReady(4, row, column, true);
        }
    }
    return figures;
}

void TileDiagnostics::emitStabilityLine(int body, const Level4Figures &level4, int fading3)
{
    // A running total like the public counters, so the line prints its growth since the last line.
    const quint32 reliefSwitches = ReliefStateChangeCount();
    // The line is put together in pieces so that the place markers of each can start again at %1.
    QString line =
        QStringLiteral("[SHADOW-DBG] STABILITE pla=%1 activees4=%2 allumes1=%3 eteintes1=%4 allumes2=%5 "
                       "eteintes2=%6 allumes3=%7 eteintes3=%8 allumes4=%9")
            .arg(body)
            .arg(level4.needed)
            .arg(m_switchedOn[0])
            .arg(m_switchedOff[0])
            .arg(m_switchedOn[1])
            .arg(m_switchedOff[1])
            .arg(m_switchedOn[2])
            .arg(m_switchedOff[2])
            .arg(m_switchedOn[3]);
    // The switch counts cover the time since the last line, but the level-4 figures describe this
    // call only. The tessellated count is what is not flat: 40 needed with 15 flat gives 25.
    line += QStringLiteral(" eteintes4=%1 tesseelees4=%2 sansCouleur4=%3 sansRelief4=%4 sansTampon4=%5 "
                           "reliefSous1_4=%6 reliefSous1_3=%7 voisinsAbsents4=%8 couturesFichier=%9")
                .arg(m_switchedOff[3])
                .arg(level4.needed - level4.flat)
                .arg(level4.noColour)
                .arg(level4.noRelief)
                .arg(level4.missingRows)
                .arg(level4.fading)
                .arg(fading3)
                .arg(level4.neighboursMissing)
                .arg(stripsFromFiles - m_lastStrips);
    line += QStringLiteral(" bordsSansVoisine=%1 poses30img=%2 purges30img=%3 portal30img=%4")
                .arg(stripFailures - m_lastFailures)
                .arg(installations - m_lastInstallations)
                .arg(purges - m_lastPurges)
                .arg(reliefSwitches - m_lastReliefSwitches);
    emitLine(line);
    // The totals are kept as the base of the next differences: purges at 7 after a base of 5
    // prints 2. The bases do not move while there is no sink, so the first line after a gap
    // includes what was counted during it.
    m_lastStrips = stripsFromFiles;
    m_lastFailures = stripFailures;
    m_lastInstallations = installations;
    m_lastPurges = purges;
    m_lastReliefSwitches = reliefSwitches;
    m_switchedOn.fill(0);
    m_switchedOff.fill(0);
}

void TileDiagnostics::UploadStatistics(const TilePyramid &pyramid, int level, int row, int column, int kind,
                                       const QImage &raw, const QImage &padded, quint8 mask)
{
    // Nothing receives the line: the image statistics behind it are not worked out.
    if (!sink)
        return;
    if (DbgThrMapStats() == 0)
        return;
    // The first diameter above 0.9 decides, in the order moon, Mars, Earth; if none is, the body
    // stays -1 in the path and in the line.
    int body = -1;
    if (pyramid.moonDiameter > 0.9f)
        body = 10;
    else if (pyramid.marsDiameter > 0.9f)
        body = 4;
    else if (pyramid.earthDiameter > 0.9f)
        body = 3;
    const QString file = pyramid.TilePath(body, level, row, column, kind);
    const GreyLevelFigures rawFigures = GreyLevelStats(raw);
    const GreyLevelFigures paddedFigures = GreyLevelStats(padded);
    if (rawFigures.samples == 0 || paddedFigures.samples == 0)
        return;
    int steps[4] = {0, 0, 0, 0};
    const int w = raw.width(), h = raw.height();
    // The border can be compared only if the padded image is exactly one pixel larger on each
    // side; otherwise the four steps are printed as 0.
    if (padded.width() == w + 2 && padded.height() == h + 2) {
        const int s = w / 128 + 1;
        qint64 sums[4] = {0, 0, 0, 0};
        int lines = 0, columns = 0;
        // Pixel (x, y) of raw lies at (x + 1, y + 1) in padded, so each border pixel is compared
        // with the raw edge pixel beside it. The four corners of the border are left out.
        for (int y = 0; y < h; y += s, ++lines) {
            sums[0] += std::abs(GreyLevelAt(padded, 0, y + 1) - GreyLevelAt(raw, 0, y));
            sums[1] += std::abs(GreyLevelAt(padded, w + 1, y + 1) - GreyLevelAt(raw, w - 1, y));
        }
        for (int x = 0; x < w; x += s, ++columns) {
            sums[2] += std::abs(GreyLevelAt(padded, x + 1, 0) - GreyLevelAt(raw, x, 0));
            sums[3] += std::abs(GreyLevelAt(padded, x + 1, h + 1) - GreyLevelAt(raw, x, h - 1));
        }
        // Each step is the mean absolute grey difference along one side: left and right are
        // divided by the lines sampled, top and bottom by the columns.
        for (int k = 0; k < 2; ++k)
            steps[k] = lines ? int(sums[k] / lines) : 0;
        for (int k = 2; k < 4; ++k)
            steps[k] = columns ? int(sums[k] / columns) : 0;
    }
    // A set bit prints its letter and a clear one a dash, in the order left, right, top, bottom:
    // mask 5 gives "G-H-".
    const QString faces = QString(mask & 1 ? QStringLiteral("G") : QStringLiteral("-")) +
                          (mask & 2 ? QStringLiteral("D") : QStringLiteral("-")) +
                          (mask & 4 ? QStringLiteral("H") : QStringLiteral("-")) +
                          (mask & 8 ? QStringLiteral("B") : QStringLiteral("-"));
    QString line = QStringLiteral("[SHADOW-DBG] CARTE grid=%1 pla=%2 tuile=(%3,%4) type=%5 fichier=%6 "
                                  "brut=[%7..%8..%9")
                       .arg(level)
                       .arg(body)
                       .arg(row)
                       .arg(column)
                       .arg(kind)
                       .arg(file)
                       .arg(rawFigures.min)
                       .arg(rawFigures.mean)
                       .arg(rawFigures.max);
    line += QStringLiteral(" sat=%1%] recousu=[%2..%3..%4 sat=%5%] echant=%6 bits=%7 bord=[G%8..D%9")
                .arg(rawFigures.saturation)
                .arg(paddedFigures.min)
                .arg(paddedFigures.mean)
                .arg(paddedFigures.max)
                .arg(paddedFigures.saturation)
                .arg(rawFigures.samples)
                .arg(raw.depth())
                .arg(steps[0])
                .arg(steps[1]);
    line += QStringLiteral("..H%1..B%2] voisine=[%3]").arg(steps[2]).arg(steps[3]).arg(faces);
    emitLine(line);
}

void TileDiagnostics::SeamStatistics(int level, int row, int column, int waitingRow, int waitingColumn,
                                     int face, const QImage &newImage, const QImage &waitingImage)
{
    // Nothing receives the line: the image statistics behind it are not worked out.
    if (!sink)
        return;
    const int w = newImage.width(), h = newImage.height();
    // Here the step is w / 128 without the added 1: a width of 200 gives 1, and 512 gives 4, which
    // is 128 samples on a square tile.
    const int s = w < 256 ? 1 : w / 128;
    // Faces 1 and 2 are vertical seams and run along the height; the others run along the width.
    const int limit = (face == 1 || face == 2) ? h : w;
    qint64 sum = 0;
    int samples = 0;
    for (int j = 0; j < limit; j += s, ++samples) {
        int a = 0, b = 0;
        // The new image has no border but the waiting one is read as padded by one pixel, hence
        // the j + 1 and its inner edges at 1 and at w or h. Face 1 sets the new tile's right edge
        // against the waiting tile's left inner column, face 2 the reverse; face 4 sets its bottom
        // edge against the top inner row, face 8 the reverse.
        switch (face) {
        case 1:
            a = GreyLevelAt(newImage, w - 1, j);
            b = GreyLevelAt(waitingImage, 1, j + 1);
            break;
        case 2:
            a = GreyLevelAt(newImage, 0, j);
            b = GreyLevelAt(waitingImage, w, j + 1);
            break;
        case 4:
            a = GreyLevelAt(newImage, j, h - 1);
            b = GreyLevelAt(waitingImage, j + 1, 1);
            break;
        case 8:
            a = GreyLevelAt(newImage, j, 0);
            b = GreyLevelAt(waitingImage, j + 1, h);
            break;
        default:
            break;
        }
        sum += std::abs(b - a);
    }
    // Images without pixels give no samples, and the step is then 0.
    const int step = samples ? int(sum / samples) : 0;
    if (DbgThrMapStats() == 0)
        return;
    emitLine(QStringLiteral("[SHADOW-DBG] COUTURE grid=%1 tuile=(%2,%3)+(%4,%5) face=%6 marche=%7")
                 .arg(level)
                 .arg(row)
                 .arg(column)
                 .arg(waitingRow)
                 .arg(waitingColumn)
                 .arg(face)
                 .arg(step));
}

void TileDiagnostics::StripFileFailure(int body, int level, int row, int column, int kind,
                                       const QString &path)
{
    // The limit is shared with StripFormatFailure, so the two kinds together give at most 20
    // lines. Failures met while there is no sink use it up as well.
    if (stripFailures < 20)
        emitLine(QStringLiteral(
                     "[SHADOW-DBG] COUTURE-SANS-FICHIER pla=%1 grid=%2 tuile=(%3,%4) genre=%5 chemin=%6")
                     .arg(body)
                     .arg(level)
                     .arg(row)
                     .arg(column)
                     .arg(kind)
                     .arg(path));
    ++stripFailures;
}

void TileDiagnostics::StripFormatFailure(int body, int level, int row, int column, int kind, int face,
                                         int stripBytes, int tileBytes)
{
    if (stripFailures < 20)
        emitLine(QStringLiteral("[SHADOW-DBG] COUTURE-FORMAT pla=%1 grid=%2 tuile=(%3,%4) genre=%5 bord=%6 "
                                "octetsBande=%7 octetsTuile=%8")
                     .arg(body)
                     .arg(level)
                     .arg(row)
                     .arg(column)
                     .arg(kind)
                     .arg(face)
                     .arg(stripBytes)
                     .arg(tileBytes));
    // Counted even when no line is built, because the stability line prints the growth of this
    // total.
    ++stripFailures;
}
