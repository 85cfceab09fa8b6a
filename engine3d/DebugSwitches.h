#pragma once
// Debug and tuning switches of the renderer, read from OVDBG_ environment
// variables. Unset (or set to the empty text), each gives the program's normal
// behaviour. Cached switches are read at their first use and kept for the run;
// the few read on each use follow the running process's environment.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace debugswitch
{

// How the text of a variable becomes a value.
enum class Kind {
    I,          // integer, auto base (qEnvironmentVariableIntValue): unparsable gives 0
    N,          // base-10 integer: unparsable gives 0, then the limits
    F,          // float: unparsable gives 0, then the limits
    FOff,       // as F, and "off" (any case) gives 0
    Fk,         // float: unparsable keeps the default
    D,          // double: unparsable gives 0, then the limits
    SInt,       // text with a default text, then QString::toInt: unparsable gives 0
    SFloat,     // text with a default text, then QString::toFloat: unparsable gives 0
    SFloatKeep, // as SFloat, but unparsable keeps the default
    B0,         // 1 unless exactly "0"
    B0f,        // 1 unless exactly "0" or "off" (any case)
    B1,         // 1 only for exactly "1"
    B1n,        // 1 only for exactly "1" or "on" (any case)
    Exactly,    // 1 only for exactly the row's text
    Tri,        // "1"/"on" give 1, "0"/"off" give 0 (any case), anything else the default
    OnElseOff   // "1"/"on" (any case) give 1, any other set value 0
};

// One row of the switch table.
struct Switch {
    const char *name;           // environment variable
    Kind kind;                  // reading kind
    double fallback;            // value when unset or empty; NaN: no value (the user's own behaviour)
    double (*limit)(double);    // limits applied after reading (also to the default); null: none
    const char *text = nullptr; // Exactly: the text that switches it on
};

// Every switch of the renderer, in table order.
const std::vector<Switch> &Switches();
// Row of the switch name; null when there is none.
const Switch *Find(const char *name);
// Value of row for the variable text raw (empty: unset): kind, default and limits applied; 0/1 for
// the on/off kinds; NaN when the row has no value (automatic or not applied).
double Evaluate(const Switch &row, const QByteArray &raw);
// Value of the switch name from the environment now (no cache); NaN for an unknown name.
double ReadNow(const char *name);

// Reading helpers used by code that keeps its own cache.
// N: base-10 integer of the raw value; unset or empty -> fallback; unparsable -> 0.
int readInt(const char *name, int fallback);
// F: float of the raw value; unset or empty -> fallback; unparsable -> 0.
float readFloat(const char *name, float fallback);
// B0f: off only for exactly "0" or, in any case, "off".
bool readOnUnlessZeroOrOff(const char *name);
// B1: on only for exactly "1".
bool readOnlyOne(const char *name);

} // namespace debugswitch

// --- Cached getters (first call reads the variable; the value is kept for the run)
// Shadow and model passes.
int DbgMesh();          // OVDBG_MESH: non-zero logs model relief parameters
int DbgShadowViz();     // OVDBG_SHADOWVIZ: u_shadowViz debug view number (0 normal)
int DbgNoSample();      // OVDBG_NOSAMPLE: non-zero stops shadow-map sampling
int DbgNoShow();        // OVDBG_NOSHOW: non-zero skips the shadow depth pass
int DbgNormalViz();     // OVDBG_NORMALVIZ: u_normalViz value
int DbgThrShadowFlip(); // OVDBG_THR_SHADOWFLIP: 2 or more reverse the relief light sign; 4 also zero
                        // amplitude

// Tessellated relief: geometry, borders and shading.
int ThrTessPatchDensity();      // OVDBG_THR_TESSPATCH: patches per 64 map texels, 1..64 (6)
float DbgThrTessScreenPix();    // pixels per triangle edge, 1..256 (16); 0 when OVDBG_THR_TESSSCREEN is off
int DbgThrTess();               // OVDBG_THR_TESS: forced tessellation floor, -1 automatic
float DbgThrLift();             // OVDBG_THR_LIFT: radial patch lift, sphere radius units, >= 0 (0)
float DbgThrRayon();            // OVDBG_THR_RAYON: band mesh radius, sphere radius units, [0.9, 1.1] (1.0001)
int DbgThrDepasse();            // OVDBG_THR_DEPASSE: 1 tiles overlap by 1/256, 0 none
bool DbgThrInvert();            // OVDBG_THR_INVERT: levels 1 and 2 band meshes mirrored
float DbgThrReliefBord();       // OVDBG_THR_RELIEFBORD: fold width, map texels, [0, 256] (24)
float DbgThrReliefBordTuiles(); // OVDBG_THR_RELIEFBORD_TUILES: ramp width, tiles, [0, 6] (3)
bool DbgThrReliefBordTous();    // OVDBG_THR_RELIEFBORD_TOUS: fold on all four tile sides
bool DbgThrFonduViz();          // OVDBG_THR_FONDUVIZ: colour the relief fold-down
float DbgThrDatum();            // OVDBG_THR_DATUM: height datum, height-map units, >= 0
float DbgThrKnee();             // OVDBG_THR_KNEE: knee height, height-map units, >= 0 (0 off)
float DbgThrKneeCoef();         // OVDBG_THR_KNEECOEF: slope above the knee, (0, 1] (0.25)
float DbgThrNormal();           // OVDBG_THR_NORMAL: mesh (0) to relief (1) normal mix
float DbgThrSlopeMax();         // OVDBG_THR_SLOPEMAX: world slope per radius, >= 0 (1; 0 unlimited)
bool DbgThrPlatRelief();        // OVDBG_THR_PLATRELIEF: flattens the relief
int DbgThrReliefRef();          // OVDBG_THR_RELIEFREF: 0 own level, 1 level-3 scale, 2 level-4 scale
float DbgThrReliefAmp();        // OVDBG_THR_RELIEFAMP: relief amplitude factor, [0, 1] (0.93)
float DbgThrReliefMars();       // OVDBG_THR_RELIEF_MARS: extra amplitude factor of Mars (1)
float DbgThrReliefCap();        // OVDBG_THR_RELIEFCAP: cap over camera height / radius, [0, 1] (0.4)
float DbgThrReliefCapMars();    // OVDBG_THR_RELIEFCAP_MARS: the same for Mars (0.08)
bool DbgThrEarthTess3();        // OVDBG_THR_EARTHTESS3: Earth level-3 tiles tessellated
bool DbgThrMoonTess3();         // OVDBG_THR_MOONTESS3
bool DbgThrMarsTess3();         // OVDBG_THR_MARSTESS3
bool DbgThrPenteTess();         // OVDBG_THR_PENTETESS: slope scale sent to tessellated tiles
bool DbgThrNormale();           // OVDBG_THR_NORMALE: slope shading from the height map (on)
bool DbgThrPenteAncien();       // OVDBG_THR_PENTE_ANCIEN: old slope factors
float DbgThrPente();            // OVDBG_THR_PENTE: slope scale multiplier, [0, 32] (1)
float DbgThrBumpForce();        // OVDBG_THR_BUMPFORCE: bump strength multiplier, [0, 4] (1)
float DbgThrBumpLimbe();        // OVDBG_THR_BUMPLIMBE: bump floor at the limb, [0, 1] (0.15)
float DbgThrBumpLimbeLargeur(); // OVDBG_THR_BUMPLIMBE_LARGEUR: cosine of the fade end, [0.05, 1] (0.7)
float DbgThrParallaxBord();     // OVDBG_THR_PARALLAXBORD: parallax bound, tile fraction (0.004)
float DbgThrParallaxPlis();     // OVDBG_THR_PARALLAXPLIS: fold width, map texels, [0, 32] (6)
float DbgThrParallaxOmbre();    // OVDBG_THR_PARALLAXOMBRE: parallax self-shadow strength, [0, 1] (1)

// Shadows of the relief tiles.
bool DbgThrShadow();            // OVDBG_THR_SHADOW: relief tiles cast shadows (on)
bool DbgThrTileShadow();        // OVDBG_THR_TILESHADOW: shadow sampling of sphere and flat tiles
float DbgThrShadowOffset();     // OVDBG_THR_SHADOWOFFSET: glPolygonOffset factor and units (0.003)
float DbgThrShadowBiasSwitch(); // OVDBG_THR_SHADOWBIAS as read (0 unless set above 0)
float DbgThrShadowForce();      // OVDBG_THR_SHADOWFORCE: shadow strength, [0, 1] (0.4)
float DbgThrShadowFloor();      // OVDBG_THR_SHADOWFLOOR: darkest shadow, [0, 1] (0.22)
float DbgThrTermDoux();         // OVDBG_THR_TERMDOUX: soft terminator width, [0, 0.8] (0.18)
float DbgThrShadowBord();       // OVDBG_THR_SHADOWBORD: light-frame edge fade, frame fraction (0.1)
float DbgThrShadowBordMonde();  // OVDBG_THR_SHADOWBORDMONDE: edge fade factor of the box half-size (0.15)
float DbgThrShadowSlope();      // OVDBG_THR_SHADOWSLOPE: slope weight of the shadow bias (1)
float DbgThrShadowTexels();     // OVDBG_THR_SHADOWTEXELS: occlusion threshold, texels, >= 0 (0.25)
float DbgThrShadowCapFloor();   // OVDBG_THR_SHADOWCAPFLOOR: box half-size floor, fraction, [0, 1] (0.125)
int DbgThrShadowTessMin();      // OVDBG_THR_SHADOWTESSMIN: minimum shadow tessellation level, 1..8 (4)
float DbgThrShadowTess();       // OVDBG_THR_SHADOWTESS: shadow tessellation multiplier, [0, 4] (1)
int DbgThrShadowZBox();         // OVDBG_THR_SHADOWZBOX: 1 measured depth extent, 0 formula
int DbgThrShadowZTight();       // OVDBG_THR_SHADOWZTIGHT: tight depth bound, 0 or 1

// Surface tile pyramid, tile images and tile drawing.
float DbgThrHysterese();         // OVDBG_THR_HYSTERESE: relief off below threshold / this, [1, 4] (1.142857)
float DbgThrColler();            // OVDBG_THR_COLLER: keep-distance widening, [1, 4] (1.6)
int DbgThrEntretien();           // OVDBG_THR_ENTRETIEN: updates before a tile stops waiting, 0..60 (3)
bool DbgThrVoisinsPret();        // OVDBG_THR_VOISINSPRET: new tiles wait for their neighbours (on)
bool DbgThrMars4();              // OVDBG_THR_MARS4: Mars level-4 tiles selected (on)
float DbgThrMars4Portail();      // OVDBG_THR_MARS4_PORTAIL: gate, fraction of the camera distance (0.25)
bool DbgThrMars4Tess();          // OVDBG_THR_MARS4_TESS: "1" stops Mars level-4 tiles
float DbgThrSolPortee();         // OVDBG_THR_SOL_PORTEE: horizon distance multiple, [0, 4] (0.6; 0 no limit)
bool DbgThrRepair();             // OVDBG_THR_REPAIR: repair pass of level-3 tiles (on)
bool DbgThrRecouvrement();       // OVDBG_THR_RECOUVREMENT: children may cover a parent tile (on)
bool DbgThrDoublureSol();        // OVDBG_THR_DOUBLURE_SOL: level-1 lining under finer tiles (on)
bool DbgThrPlatSansEcriture();   // OVDBG_THR_PLAT_SANS_ECRITURE: flat tiles without depth writes (on)
bool DbgThrTessSansProfondeur(); // OVDBG_THR_TESS_SANS_PROFONDEUR: tessellated tiles without depth test
bool DbgThrPadCol();             // OVDBG_THR_PADCOL: colour tiles carry a one-texel border (on)
int DbgThrPadRead();             // OVDBG_THR_PADREAD: neighbour strips read from disk, 0..4 (2)
bool DbgThrPadMirror(int level); // OVDBG_THR_PADMIR: swapped longitude neighbours at level 1..4
bool DbgThrHud();                // OVDBG_THR_HUD: tile counters in the heads-up text (on)
QString DbgThrTerreNiveau4Suffix(); // OVDBG_THR_TERRE_NIVEAU4: ".png" for exactly "png", else ".jpg"

// Textures, navigation, downloads and start-up.
int TextureScaleDivisor(); // OVDBG_THR_TEXSCALE: 1, 2 or 4 for square 512/1024 tile images
bool ReliefMipmapsOn();    // OVDBG_THR_RELIEFMIP: relief textures get mipmaps (on)
bool DbgSolPlancher();     // OVDBG_SOL_PLANCHER: camera kept above the ground floor (on)
double DbgSolPlancherKm(); // OVDBG_SOL_PLANCHER_KM: ground floor height, km, [0, 1e6] (30)
double DbgWalkGrab();      // OVDBG_WALK_GRAB: drag factor around the locked object (1)
int DbgThrAncien();        // OVDBG_THR_ANCIEN: non-zero uses the old texture download folder

// --- Switches read on each use (no cache)
float DbgThrDiamMin();                  // OVDBG_THR_DIAMMIN: relief switch-on diameter, rad, > 0 (0.9)
int DbgThrActiveRandom();               // OVDBG_THR_ACTIVERANDOM: non-zero: random tile request turns
int DbgThrDedup();                      // OVDBG_THR_DEDUP: non-zero releases covered level-2 tiles (1)
int DbgThrMapStats();                   // OVDBG_THR_MAPSTATS: non-zero composes the seam statistics (1)
bool DbgThrTeinteNiveau();              // OVDBG_THR_TEINTE_NIVEAU: tints tile colours by level
bool DbgThrCouleurOmbree(int body);     // OVDBG_THR_COULEUR_OMBRUE: colour map carries its shading (Mars on)
bool DbgThrNearFar();                   // OVDBG_THR_NEARFAR: exactly "0" uses the fixed planes in navigation
std::optional<float> DbgThrRayonPlat(); // OVDBG_THR_RAYON_PLAT: flat tile radius strictly in (0.9, 1.1)
float DbgThrParite();                   // OVDBG_THR_PARITE: u_parite (1)
std::optional<int> DbgThrLegacy(); // OVDBG_THR_LEGACY: Earth sphere (non-zero) or tiles (0); none automatic
bool DbgThrMeshLog();              // OVDBG_THR_MESHLOG: band-mesh log lines
bool DbgGlProbe();                 // OVDBG_GL_PROBE: the OpenGL version probe runs (off only for "0")
