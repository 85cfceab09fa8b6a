#pragma once
// Counters and diagnostic lines of the tile pipeline: pyramid stability, the
// quality of tile borders and seams, unusable neighbour files. Every line
// begins with "[SHADOW-DBG]"; the log writer discards such lines, so they are
// built but normally never written (the sink can be replaced to read them).
#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class TilePyramid;

// Grey level 0..255 of pixel (x, y): 0 outside the image; 16-bit grey / 257; 8-bit the byte; else red.
int GreyLevelAt(const QImage &image, int x, int y);

// Grey-level figures of an image sampled every s-th pixel of every s-th line, s = width / 128 + 1.
struct GreyLevelFigures {
    int min = 0;        // 0..255
    int mean = 0;       // integer mean
    int max = 0;        // 0..255
    int saturation = 0; // percent of samples equal to 255 (integer)
    int samples = 0;    // number of samples
};
// All 0 for a null image or one smaller than 2 x 2.
GreyLevelFigures GreyLevelStats(const QImage &image);

class TileDiagnostics
{
  public:
    TileDiagnostics();

    // Process counters (never reset).
    qint64 installations = 0;   // textures put into a slot
    qint64 purges = 0;          // pipeline resets
    qint64 stripsFromFiles = 0; // neighbour strips read from files
    qint64 stripFailures = 0;   // unreadable or unusable neighbour files

    // Receives every line built (default: none, as the program's log writer drops them all anyway).
    std::function<void(const QString &)> sink;

    // Stability block of one upkeep call with the chosen body (-1 none).
    void StabilityBlock(const TilePyramid &pyramid, int body);
    // "CARTE" line of a padded upload (image as received, padded image, missing-face mask).
    void UploadStatistics(const TilePyramid &pyramid, int level, int row, int column, int kind,
                          const QImage &raw, const QImage &padded, quint8 mask);
    // "COUTURE" line of a seam fill, before the border is written; face 1, 2, 4 or 8.
    void SeamStatistics(int level, int row, int column, int waitingRow, int waitingColumn, int face,
                        const QImage &newImage, const QImage &waitingImage);
    // Strip failures: "COUTURE-SANS-FICHIER" (missing or unreadable file) while fewer than 20 failures.
    void StripFileFailure(int body, int level, int row, int column, int kind, const QString &path);
    // "COUTURE-FORMAT" (strip of another pixel size) while fewer than 20 failures.
    void StripFormatFailure(int body, int level, int row, int column, int kind, int face, int stripBytes,
                            int tileBytes);

    quint32 upkeepCalls = 0; // upkeep calls seen by the stability block

  private:
    void emitLine(const QString &line);

    // Steps of StabilityBlock.
    // Counts of the needed level-4 tiles by what they lack.
    struct Level4Figures {
        int needed = 0;            // tiles needed
        int flat = 0;              // needed and drawn flat
        int noColour = 0;          // needed without their colour texture
        int noRelief = 0;          // needed without their relief texture
        int fading = 0;            // relief still fading in
        int neighboursMissing = 0; // both textures, a neighbour not ready
        int missingRows = 0;       // 128 for each row whose mesh is not ready
    };
    // Counts the tiles switched on and off at every level since the previous call.
    void countSwitches(const TilePyramid &pyramid);
    // The level-4 figures; the first 3 tiles whose need changed get a "STABILITE-D4" line each.
    Level4Figures surveyLevel4(const TilePyramid &pyramid);
    // The "STABILITE" line of the 30 calls past; the switch counters start again.
    void emitStabilityLine(int body, const Level4Figures &level4, int fading3);

    std::array<quint32, 4> m_switchedOn{};               // per level, needed 0 -> not 0 since the last line
    std::array<quint32, 4> m_switchedOff{};              // per level, needed not 0 -> 0
    std::array<std::vector<quint8>, 4> m_previousNeeded; // needed grids of the previous call
    qint64 m_lastStrips = 0, m_lastFailures = 0, m_lastInstallations = 0, m_lastPurges = 0;
    quint32 m_lastReliefSwitches = 0;
};
