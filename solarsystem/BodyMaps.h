#pragma once
// The maps of the bodies (and of the Sun's textures): one fall-back rule for every map, and the loads
// that read them on the picture workers and send them to OpenGL a slice at a time. A map slot holds the
// plain map of its kind from the start; the picture takes its place once sent whole; a map whose files
// cannot be read leaves the plain map there for good. So a missing or late map never leaves a body
// without its globe.
#include "engine3d/StreamedTexture.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Basic;
class QOpenGLTexture;

// What a map of a body is for.
enum class MapKind {
    Surface,     // the colour of the globe (the Sun's and the star sprites' too)
    Relief,      // a normal or height map: the plain one is flat
    NightLights, // the Earth's lights on its night side: the plain one has none
    Reflection,  // the Earth's specular mask: the plain one reflects nothing
    Clouds,      // the Earth's cloud layers: none stands in, the globe is drawn without clouds
    Rings,       // Saturn's rings: the plain one is clear, rings and their shadow unseen
};

// What stands in for a map.
struct MapFallback {
    QStringList files;  // file names (name.extension) read in turn, the map's own first, then the body's
                        // other map of the same kind (Titan's and Venus's surface under and above their
                        // clouds)
    bool plain = false; // a plain map of one colour holds the slot meanwhile, and for good when none of
                        // the files can be read
    QRgb colour = 0;    // the plain map's colour and alpha
};

// The fall-back of a body's map file (name.extension) of a kind: the one rule every map load reads.
MapFallback BodyMapFallback(MapKind kind, const QString &file);

// The plain map of a colour: a one-texel texture with its single mipmap level (context current).
QOpenGLTexture *MakePlainMap(QRgb colour);

// The largest side (texels) of a body's map drawn on a disc of discPixels pixels across: the map's
// width spans the globe's circumference, pi discPixels at the disc's centre, twice that so that the
// level of detail the texture unit picks is a reduction of the picture, to the next power of two
// (64 at least).
int MapSideForDisc(float discPixels);

// The map loads of one texture holder (a body, the Sun's textures), by slot. GUI thread, with the holder's
// context current for every call that makes or deletes a texture (Start, Send, Clear, the destructor).
class BodyMapLoads
{
  public:
    BodyMapLoads();
    ~BodyMapLoads();
    BodyMapLoads(const BodyMapLoads &) = delete;
    BodyMapLoads &operator=(const BodyMapLoads &) = delete;

    // Starts the map of a kind for the slot (empty, its texture released by the caller): the plain map of
    // the kind takes the slot at once when the rule gives one, and the files of the rule are read, each
    // looked for in the folders in turn (full folder paths; with ddsFirst first under its name with the
    // extension ".dds"). mode 0 plain, 1 alpha from brightness (Utils3D::ReadImage); maxTextureSize texels
    // (0 no limit). A load pending for the slot is dropped. log receives the lines of the load.
    void Start(QOpenGLTexture *&slot, MapKind kind, const QString &file, const QStringList &folders, int mode,
               bool mipmaps, int maxTextureSize, bool ddsFirst, Basic *log);
    // The map of the slot is wanted at side texels at least (0: the file's own size). When it was read
    // smaller than that from a larger file (Start's maxTextureSize), the file is read again at that side;
    // the slot keeps its map until the wider one has arrived. Nothing while a load of the slot is pending.
    void Widen(QOpenGLTexture *&slot, int side);
    // Sends the maps read meanwhile while budget (bytes, lowered by what is sent) lasts; a map sent whole
    // takes its slot (the plain map there is released). True when a map took its slot.
    bool Send(qint64 &budget);
    // The loads not ended (read or being sent).
    int Pending() const { return int(loads.size()); }
    // Drops the loads not ended (their half-sent textures destroyed) and what the maps were read from.
    void Clear();

  private:
    struct Load {
        QOpenGLTexture **slot = nullptr;
        std::unique_ptr<StreamedTexture> stream;
    };
    // What each slot's map was read from, at what largest side, and whether its file is larger.
    struct Map {
        QOpenGLTexture **slot = nullptr;
        StreamedPicture picture;
        bool cut = false;
        Basic *log = nullptr;
    };
    std::vector<Load> loads;
    std::vector<Map> maps;
};
