#pragma once
// Debug and tuning switches of the renderer, read from OVDBG_ environment
// variables on first use and kept for the run. Unset, each gives the
// program's normal behaviour.

// Radius of the colour band meshes and of spheres built with a negative radius, sphere radius
// units (OVDBG_THR_RAYON; 1.0001, values outside [0.9, 1.1] give 1.0001).
float DbgThrRayon();
// Tile overlap switch of the band meshes: 1 widens tiles by 1/256 of their extent, 0 none
// (OVDBG_THR_DEPASSE; negative gives 0, positive 1).
int DbgThrDepasse();
// Tessellation patch density, patches per 64 map texels, 1..64 (OVDBG_THR_TESSPATCH; default 6).
int ThrTessPatchDensity();
// Down-scaling divisor of square 512/1024 surface tiles: 1, 2 or 4 (OVDBG_THR_TEXSCALE).
int TextureScaleDivisor();
// Relief textures get a mipmap chain (OVDBG_THR_RELIEFMIP; off only for "0" or "off").
bool ReliefMipmapsOn();

// Reading helpers shared by the switch getters (kinds of the switch table).
namespace debugswitch {
// N: base-10 integer of the raw value; unset or empty -> fallback; unparsable -> 0.
int readInt(const char *name, int fallback);
// F: float of the raw value; unset or empty -> fallback; unparsable -> 0.
float readFloat(const char *name, float fallback);
// B0f: off only for exactly "0" or, in any case, "off".
bool readOnUnlessZeroOrOff(const char *name);
// B1: on only for exactly "1".
bool readOnlyOne(const char *name);
} // namespace debugswitch
