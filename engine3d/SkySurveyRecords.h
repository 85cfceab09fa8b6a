#pragma once
// Records of the sky-survey picture display: the texture slots, the zoom
// state that sets the picture resolution and the tile search extent, the
// pending picture load and the state kept from frame to frame.
#include <QRandomGenerator>
#include <QString>
#include <QtGlobal>

#include <array>

// One of the 100 sky-survey texture slots; the slot's texture is render3D::skySurveyTextures[slot].
struct SkySurveySlot {
    QString name;         // relative tile name "<server>-<mode>/RRRmm+DDmm.jpg"; empty = free slot
    qint32 pixelSize = 0; // pixel size the texture was requested at (0 = none)
};

// Zoom state: picture pixel size, visibility sampling grid and tile search half-extent.
struct SkySurveyZoom {
    qint32 state = 2;       // 2 (wide) to 5 (narrowest field)
    qint32 pixelSize = 300; // pixels of a tile picture's height
    qint32 grid = 2;        // n x n visibility samples per tile
    qint32 halfExtent = 10; // degrees searched on each side of the view centre

    // Steps the state for a field of view of fov radians: in below 0.05, 0.025 and 0.008 rad,
    // out from 5 at 0.008 rad and from 4 at 0.025 rad; never back to state 2.
    void Update(float fov)
    {
        if (state == 2 && fov < 0.05f)
            set(3, 300, 3, 5);
        if (state == 3 && fov < 0.025f)
            set(4, 700, 5, 3);
        if (state == 4) {
            if (fov < 0.008f)
                set(5, 1500, 7, 2);
            else if (fov >= 0.025f)
                set(3, 300, 5, 5);
        } else if (state == 5 && fov >= 0.008f) {
            set(4, 700, 10, 3);
            if (fov >= 0.025f)
                set(3, 300, 5, 5);
        }
    }

  private:
    void set(qint32 s, qint32 size, qint32 n, qint32 extent)
    {
        state = s;
        pixelSize = size;
        grid = n;
        halfExtent = extent;
    }
};

// The one picture load that may be under way.
struct SkySurveyPendingLoad {
    bool active = false;  // a load was started and not committed yet
    qint32 slot = 0;      // target slot 0..99
    QString fullPath;     // "<data>/cache/DSS/<relative name>"
    QString relativeName; // name the slot takes at the commit
    qint32 pixelSize = 0; // pixel size requested
};

// State of the display kept across frames (one per view).
struct SkySurveyState {
    SkySurveyZoom zoom;
    SkySurveyPendingLoad pending;
    QString knownFiles;                       // "<file> " for each tile file already found non-empty
    float fovSnapshot = 0.0f;                 // rad, field of view taken every 40th call
    qint64 callCount = 0;                     // calls of render3D::DrawSkySurveyImages
    std::array<SkySurveySlot, 100> tileSlots; // the 100 texture slots
    // Draws of the one-in-five renewal of slots at a stale resolution; seeded from the system's
    // generator, or by a test that needs a repeatable sequence.
    QRandomGenerator renewalDraws{QRandomGenerator::global()->generate()};
};
