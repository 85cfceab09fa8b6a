// The switch table (kind, default and limits of every OVDBG_ variable), the
// evaluation of one variable text, and the getters with their caches.
#include "engine3d/DebugSwitches.h"

#include <QtGlobal>

#include <cmath>
#include <cstring>
#include <limits>

namespace debugswitch
{

namespace
{

// Marks "no value": a row with this fallback lets its getter tell an unset variable from 0. Test
// it with std::isnan, since NaN compares unequal to everything, itself included.
constexpr double None = std::numeric_limits<double>::quiet_NaN();

double clampTo(double v, double low, double high)
{
    // Both comparisons are false for NaN, so a NaN passes through unchanged instead of landing on
    // a bound.
    return v < low ? low : (v > high ? high : v);
}

double notNegative(double v)
{
    return v < 0.0 ? 0.0 : v;
}

// One limit rule per distinct row; float rows compare with float constants.
double limitTessPatch(double v)
{
    return clampTo(v, 1, 64);
}
double limitTessScreen(double v)
{
    return v < 1 ? 0 : 1;
}
double limitTessPix(double v)
{
    return clampTo(v, 1, 256);
}
double limitTess(double v)
{
    // Folds every negative number into -1, which is also the table default; 0 stays 0 and so
    // remains distinct from it.
    return v < 0 ? -1 : v;
}
double limitRayon(double v)
{
    // Replaces instead of clamping: 1.2 gives 1.0001, not 1.1. The bounds are float constants
    // because the text is parsed as float too: "0.9" equals 0.9f and is kept, whereas a double 0.9
    // is slightly larger and would reject it.
    return (v < 0.9f || v > 1.1f) ? double(1.0001f) : v;
}
double limitRayonPlat(double v)
{
    // Both ends are excluded here, and a value outside becomes NaN, which the getter reports as no
    // value. Unreadable text arrives as 0 and ends the same way.
    return (v > 0.9f && v < 1.1f) ? v : None;
}
double limitDepasse(double v)
{
    return v > 0 ? 1 : 0;
}
double limitReliefBord(double v)
{
    return clampTo(v, 0, 256);
}
double limitReliefBordTuiles(double v)
{
    return clampTo(v, 0, 6);
}
double limitKneeCoef(double v)
{
    // 0 lies outside the accepted range, so unreadable text, which arrives as 0, also returns to
    // 0.25.
    return (v > 0 && v <= 1) ? v : double(0.25f);
}
double limitUnit(double v)
{
    return clampTo(v, 0, 1);
}
double limitReliefRef(double v)
{
    return v > 2 ? 2 : (v < 1 ? 0 : v);
}
double limitReliefMars(double v)
{
    return v < 0 ? 1 : v;
}
double limitPente(double v)
{
    return clampTo(v, 0, 32);
}
double limitBumpForce(double v)
{
    return clampTo(v, 0, 4);
}
double limitBumpLimbeLargeur(double v)
{
    return clampTo(v, double(0.05f), 1);
}
double limitParallaxBord(double v)
{
    return v > 0 ? v : double(0.004f);
}
double limitTermDoux(double v)
{
    return clampTo(v, 0, double(0.8f));
}
double limitShadowTessMin(double v)
{
    // The two ends behave differently: below 1 the default 4 comes back, above 8 the value is cut
    // to 8. So 0 gives 4 while 1 stays 1.
    return v < 1 ? 4 : (v > 8 ? 8 : v);
}
double limitFour(double v)
{
    return clampTo(v, 0, 4);
}
double limitDiamMin(double v)
{
    return v > 0 ? v : double(0.9f);
}
double limitHysterese(double v)
{
    return clampTo(v, 1, 4);
}
double limitColler(double v)
{
    return clampTo(v, 1, 4);
}
double limitEntretien(double v)
{
    return clampTo(v, 0, 60);
}
double limitSolPortee(double v)
{
    // Out-of-range values return to the default rather than to the nearest end: 5 gives 0.6, not
    // 4. The ends 0 and 4 are kept.
    return (v < 0 || v > 4) ? double(0.6f) : v;
}
double limitPadRead(double v)
{
    return clampTo(v, 0, 4);
}
double limitTexScale(double v)
{
    // Turns a scale into a whole divisor: 0.75 gives 2, while 0.5 and 0.25 give 4. Other input,
    // such as 1, 0, a negative or a scale above 1, reaches the last return and gives 1.
    if (v > 0.5f && v < 1.0f)
        return 2;
    if (v > 0.0f && v <= 0.5f)
        return 4;
    return 1;
}
double limitPlancherKm(double v)
{
    return clampTo(v, 0, 1000000);
}

double f(float value)
{
    // A default rounded to float equals what a float conversion of the same text gives: unset and
    // "0.93" both become double(0.93f) for OVDBG_THR_RELIEFAMP. The getter's cast back to float
    // then loses nothing.
    return double(value);
}

// Columns: name, conversion kind, value when unset, limit and, for Kind::Exactly, the text to
// match. A null limit passes the value unchanged. The limit also runs on the default, so a default
// has to survive its own rule. A NaN default suits only getters that test for NaN. The vector is
// built during static initialisation, so no static initialiser of another source file may call a
// getter: it could run before the table exists.
const std::vector<Switch> table = {
    // Integer debug switches of the shadow and model passes.
    {"OVDBG_MESH", Kind::I, 0, nullptr},
    {"OVDBG_SHADOWVIZ", Kind::I, 0, nullptr},
    {"OVDBG_NOSAMPLE", Kind::I, 0, nullptr},
    {"OVDBG_NOSHOW", Kind::I, 0, nullptr},
    {"OVDBG_NORMALVIZ", Kind::I, 0, nullptr},
    {"OVDBG_THR_SHADOWFLIP", Kind::I, 0, nullptr},
    // Tessellated relief: geometry, borders and shading.
    {"OVDBG_THR_TESSPATCH", Kind::N, 6, limitTessPatch},
    {"OVDBG_THR_TESSSCREEN", Kind::N, 1, limitTessScreen},
    {"OVDBG_THR_TESSPIX", Kind::F, 16, limitTessPix},
    {"OVDBG_THR_TESS", Kind::N, -1, limitTess},
    {"OVDBG_THR_LIFT", Kind::SFloat, 0, notNegative},
    {"OVDBG_THR_RAYON", Kind::F, f(1.0001f), limitRayon},
    {"OVDBG_THR_RAYON_PLAT", Kind::F, None, limitRayonPlat},
    {"OVDBG_THR_DEPASSE", Kind::N, 1, limitDepasse},
    {"OVDBG_THR_INVERT", Kind::B1, 0, nullptr},
    {"OVDBG_THR_MESHLOG", Kind::B1, 0, nullptr},
    {"OVDBG_THR_RELIEFBORD", Kind::F, 24, limitReliefBord},
    {"OVDBG_THR_RELIEFBORD_TUILES", Kind::F, 3, limitReliefBordTuiles},
    {"OVDBG_THR_RELIEFBORD_TOUS", Kind::B1, 0, nullptr},
    {"OVDBG_THR_FONDUVIZ", Kind::B1, 0, nullptr},
    {"OVDBG_THR_DATUM", Kind::F, f(0.0039063096f), notNegative},
    {"OVDBG_THR_KNEE", Kind::F, 0, notNegative},
    {"OVDBG_THR_KNEECOEF", Kind::F, f(0.25f), limitKneeCoef},
    {"OVDBG_THR_NORMAL", Kind::F, 0, limitUnit},
    {"OVDBG_THR_SLOPEMAX", Kind::F, 1, notNegative},
    {"OVDBG_THR_PLATRELIEF", Kind::B1, 0, nullptr},
    {"OVDBG_THR_RELIEFREF", Kind::N, 2, limitReliefRef},
    {"OVDBG_THR_RELIEFAMP", Kind::F, f(0.93f), limitUnit},
    {"OVDBG_THR_RELIEF_MARS", Kind::Fk, 1, limitReliefMars},
    {"OVDBG_THR_RELIEFCAP", Kind::F, f(0.4f), limitUnit},
    {"OVDBG_THR_RELIEFCAP_MARS", Kind::F, f(0.08f), limitUnit},
    {"OVDBG_THR_EARTHTESS3", Kind::B1n, 0, nullptr},
    {"OVDBG_THR_MOONTESS3", Kind::B1n, 0, nullptr},
    {"OVDBG_THR_MARSTESS3", Kind::B1n, 0, nullptr},
    {"OVDBG_THR_PENTETESS", Kind::B1, 0, nullptr},
    {"OVDBG_THR_NORMALE", Kind::B0f, 1, nullptr},
    {"OVDBG_THR_PENTE_ANCIEN", Kind::B1, 0, nullptr},
    {"OVDBG_THR_PENTE", Kind::F, 1, limitPente},
    {"OVDBG_THR_BUMPFORCE", Kind::Fk, 1, limitBumpForce},
    {"OVDBG_THR_BUMPLIMBE", Kind::FOff, f(0.15f), limitUnit},
    {"OVDBG_THR_BUMPLIMBE_LARGEUR", Kind::F, f(0.7f), limitBumpLimbeLargeur},
    {"OVDBG_THR_PARALLAXBORD", Kind::Fk, f(0.004f), limitParallaxBord},
    {"OVDBG_THR_PARALLAXPLIS", Kind::F, 6, limitPente},
    {"OVDBG_THR_PARALLAXOMBRE", Kind::FOff, 1, limitUnit},
    {"OVDBG_THR_TEINTE_NIVEAU", Kind::B1n, 0, nullptr},
    {"OVDBG_THR_COULEUR_OMBRUE", Kind::Tri, None, nullptr},
    {"OVDBG_THR_NEARFAR", Kind::Exactly, 0, nullptr, "0"},
    {"OVDBG_THR_PARITE", Kind::SFloat, 1, nullptr},
    // Shadows of the relief tiles.
    {"OVDBG_THR_SHADOW", Kind::B0f, 1, nullptr},
    {"OVDBG_THR_TILESHADOW", Kind::B1, 0, nullptr},
    {"OVDBG_THR_SHADOWOFFSET", Kind::F, f(0.003f), nullptr},
    {"OVDBG_THR_SHADOWBIAS", Kind::Fk, 0, nullptr},
    {"OVDBG_THR_SHADOWFORCE", Kind::Fk, f(0.4f), limitUnit},
    {"OVDBG_THR_SHADOWFLOOR", Kind::Fk, f(0.22f), limitUnit},
    {"OVDBG_THR_TERMDOUX", Kind::Fk, f(0.18f), limitTermDoux},
    {"OVDBG_THR_SHADOWBORD", Kind::F, f(0.1f), limitUnit},
    {"OVDBG_THR_SHADOWBORDMONDE", Kind::SFloatKeep, f(0.15f), nullptr},
    {"OVDBG_THR_SHADOWSLOPE", Kind::Fk, 1, nullptr},
    {"OVDBG_THR_SHADOWTEXELS", Kind::Fk, f(0.25f), notNegative},
    {"OVDBG_THR_SHADOWCAPFLOOR", Kind::Fk, f(0.125f), limitUnit},
    {"OVDBG_THR_SHADOWTESSMIN", Kind::N, 4, limitShadowTessMin},
    {"OVDBG_THR_SHADOWTESS", Kind::Fk, 1, limitFour},
    {"OVDBG_THR_SHADOWZBOX", Kind::N, 1, limitUnit},
    {"OVDBG_THR_SHADOWZTIGHT", Kind::N, 1, limitUnit},
    // Surface tile pyramid, tile images and tile drawing.
    {"OVDBG_THR_DIAMMIN", Kind::SFloat, f(0.9f), limitDiamMin},
    {"OVDBG_THR_HYSTERESE", Kind::F, f(1.142857f), limitHysterese},
    {"OVDBG_THR_COLLER", Kind::F, f(1.6f), limitColler},
    {"OVDBG_THR_ENTRETIEN", Kind::N, 3, limitEntretien},
    {"OVDBG_THR_VOISINSPRET", Kind::B0, 1, nullptr},
    {"OVDBG_THR_MARS4", Kind::B0, 1, nullptr},
    {"OVDBG_THR_MARS4_PORTAIL", Kind::F, f(0.25f), limitUnit},
    {"OVDBG_THR_MARS4_TESS", Kind::B1, 0, nullptr},
    {"OVDBG_THR_SOL_PORTEE", Kind::F, f(0.6f), limitSolPortee},
    {"OVDBG_THR_ACTIVERANDOM", Kind::SInt, 0, nullptr},
    {"OVDBG_THR_DEDUP", Kind::SInt, 1, nullptr},
    {"OVDBG_THR_REPAIR", Kind::B0f, 1, nullptr},
    {"OVDBG_THR_RECOUVREMENT", Kind::B0f, 1, nullptr},
    {"OVDBG_THR_DOUBLURE_SOL", Kind::B0f, 1, nullptr},
    {"OVDBG_THR_PLAT_SANS_ECRITURE", Kind::B0f, 1, nullptr},
    {"OVDBG_THR_TESS_SANS_PROFONDEUR", Kind::B1n, 0, nullptr},
    {"OVDBG_THR_PADCOL", Kind::B0f, 1, nullptr},
    {"OVDBG_THR_PADREAD", Kind::N, 2, limitPadRead},
    {"OVDBG_THR_PADMIR", Kind::OnElseOff, None, nullptr},
    {"OVDBG_THR_MAPSTATS", Kind::SInt, 1, nullptr},
    {"OVDBG_THR_HUD", Kind::B0f, 1, nullptr},
    {"OVDBG_THR_LEGACY", Kind::N, None, nullptr},
    {"OVDBG_THR_TERRE_NIVEAU4", Kind::Exactly, 0, nullptr, "png"},
    // Textures, navigation, downloads and start-up.
    {"OVDBG_THR_TEXSCALE", Kind::Fk, 1, limitTexScale},
    {"OVDBG_THR_RELIEFMIP", Kind::B0f, 1, nullptr},
    {"OVDBG_SOL_PLANCHER", Kind::B0f, 1, nullptr},
    {"OVDBG_SOL_PLANCHER_KM", Kind::D, 30, limitPlancherKm},
    {"OVDBG_WALK_GRAB", Kind::D, 1, nullptr},
    {"OVDBG_THR_ANCIEN", Kind::I, 0, nullptr},
    {"OVDBG_GL_PROBE", Kind::B0, 1, nullptr},
};

bool isOnText(const QByteArray &raw)
{
    return raw == "1" || raw.toLower() == "on";
}

bool isOffText(const QByteArray &raw)
{
    // Not the negation of isOnText: "yes" or an empty text satisfies neither, and the caller
    // decides what that means.
    return raw == "0" || raw.toLower() == "off";
}

// Kind applied to a set, non-empty text; NaN from a conversion keeps the default.
double convert(const Switch &row, const QByteArray &raw)
{
    bool ok = false;
    switch (row.kind) {
    // Base 0 lets the prefix choose the base: "0x10" gives 16 and "010" gives 8.
    case Kind::I: {
        const int value = raw.toInt(&ok, 0);
        return ok ? value : 0;
    }
    // Decimal only: "010" gives 10 and "0x10" is unreadable. Unreadable text becomes 0, not the
    // default, and still goes through the limit: "abc" for OVDBG_THR_TESSPATCH ends at 1, while
    // unset gives 6.
    case Kind::N: {
        const int value = raw.toInt(&ok, 10);
        return ok ? value : 0;
    }
    case Kind::F: {
        const float value = raw.toFloat(&ok);
        return ok ? double(value) : 0.0;
    }
    case Kind::FOff: {
        if (raw.toLower() == "off")
            return 0.0;
        const float value = raw.toFloat(&ok);
        return ok ? double(value) : 0.0;
    }
    // Differs from Kind::F for unreadable text alone, which keeps the row's default here: "abc"
    // leaves OVDBG_THR_SHADOWFORCE at 0.4, where Kind::F would give 0.
    case Kind::Fk: {
        const float value = raw.toFloat(&ok);
        return ok ? double(value) : row.fallback;
    }
    case Kind::D: {
        const double value = raw.toDouble(&ok);
        return ok ? value : 0.0;
    }
    // Words are unreadable as integers, so "on" gives 0 here, even for a row whose default is 1
    // such as OVDBG_THR_DEDUP.
    case Kind::SInt: {
        const int value = QString::fromLocal8Bit(raw).toInt(&ok);
        return ok ? value : 0;
    }
    case Kind::SFloat: {
        const float value = QString::fromLocal8Bit(raw).toFloat(&ok);
        return ok ? double(value) : 0.0;
    }
    case Kind::SFloatKeep: {
        const float value = QString::fromLocal8Bit(raw).toFloat(&ok);
        return ok ? double(value) : row.fallback;
    }
    // The on/off kinds differ in the texts they recognise. This one is off for exactly "0"; "off"
    // leaves it on.
    case Kind::B0:
        return raw == "0" ? 0 : 1;
    // Off for "0" and for "off" in any letter case; "no" or "false" still gives 1.
    case Kind::B0f:
        return isOffText(raw) ? 0 : 1;
    // On for exactly "1"; "on" and "2" give 0. Kind::B1n accepts "on" as well.
    case Kind::B1:
        return raw == "1" ? 1 : 0;
    case Kind::B1n:
        return isOnText(raw) ? 1 : 0;
    // The match is case-sensitive: "PNG" does not select "png". OVDBG_THR_NEARFAR matches the text
    // "0", so setting that variable to 0 yields 1.
    case Kind::Exactly:
        return raw == row.text ? 1 : 0;
    // Unrecognised text keeps the default, which is NaN in the row of this kind, so it counts as
    // unset.
    case Kind::Tri:
        return isOnText(raw) ? 1 : (isOffText(raw) ? 0 : row.fallback);
    // Maps texts as Kind::B1n does, but its row defaults to NaN: a non-empty text gives 1 or 0,
    // and an unset variable stays recognisable.
    case Kind::OnElseOff:
        return isOnText(raw) ? 1 : 0;
    }
    // Every case returns, so this is reached only by a kind without a case; such a row would read
    // as its default whatever the text.
    return row.fallback;
}

} // namespace

const std::vector<Switch> &Switches()
{
    return table;
}

const Switch *Find(const char *name)
{
    // The comparison is exact, including letter case. The pointer leads into the const table, so
    // it stays valid while the program runs.
    for (const Switch &row : table) {
        if (std::strcmp(row.name, name) == 0)
            return &row;
    }
    return nullptr;
}

double Evaluate(const Switch &row, const QByteArray &raw)
{
    // qgetenv gives an empty array both for an unset variable and for one set to nothing, so both
    // take the default. The limit comes last and applies either way.
    const double value = raw.isEmpty() ? row.fallback : convert(row, raw);
    return row.limit ? row.limit(value) : value;
}

double ReadNow(const char *name)
{
    const Switch *row = Find(name);
    // An unknown name is not reported: it yields NaN, just like an unset variable whose default is
    // NaN.
    return row ? Evaluate(*row, qgetenv(name)) : None;
}

int readInt(const char *name, int fallback)
{
    // Works without the table, so no limit applies and the caller brings the default. Only unset
    // or empty gives that default: with fallback 5, "abc" returns 0.
    const QByteArray raw = qgetenv(name);
    if (raw.isEmpty())
        return fallback;
    bool ok = false;
    const int value = raw.toInt(&ok, 10);
    return ok ? value : 0;
}

float readFloat(const char *name, float fallback)
{
    const QByteArray raw = qgetenv(name);
    if (raw.isEmpty())
        return fallback;
    bool ok = false;
    const float value = raw.toFloat(&ok);
    return ok ? value : 0.0f;
}

bool readOnUnlessZeroOrOff(const char *name)
{
    // An unset variable reads as an empty text, which is not an off text, so the result is true;
    // readOnlyOne gives false in that case.
    return !isOffText(qgetenv(name));
}

bool readOnlyOne(const char *name)
{
    return qgetenv(name) == "1";
}

} // namespace debugswitch

namespace
{

int readIntNow(const char *name)
{
    // Converting NaN to int is undefined, so the name has to be in the table with a numeric
    // default. A fraction would be cut toward zero.
    return int(debugswitch::ReadNow(name));
}

float readFloatNow(const char *name)
{
    return float(debugswitch::ReadNow(name));
}

bool readFlagNow(const char *name)
{
    // NaN compares unequal to 0 and would read as true, so getters of rows with a NaN default use
    // std::isnan instead.
    return debugswitch::ReadNow(name) != 0.0;
}

} // namespace

// Each cached getter keeps its value in a function-local static, initialised once (thread-safe).
int DbgMesh()
{
    static const int v = readIntNow("OVDBG_MESH");
    return v;
}
int DbgShadowViz()
{
    static const int v = readIntNow("OVDBG_SHADOWVIZ");
    return v;
}
int DbgNoSample()
{
    static const int v = readIntNow("OVDBG_NOSAMPLE");
    return v;
}
int DbgNoShow()
{
    static const int v = readIntNow("OVDBG_NOSHOW");
    return v;
}
int DbgNormalViz()
{
    static const int v = readIntNow("OVDBG_NORMALVIZ");
    return v;
}
int DbgThrShadowFlip()
{
    static const int v = readIntNow("OVDBG_THR_SHADOWFLIP");
    return v;
}

int ThrTessPatchDensity()
{
    static const int v = readIntNow("OVDBG_THR_TESSPATCH");
    return v;
}
float DbgThrTessScreenPix()
{
    static const bool screen = readFlagNow("OVDBG_THR_TESSSCREEN");
    // 0 stands for off and cannot be mistaken for a pixel size, because limitTessPix raises
    // smaller numbers to 1. The size is looked up only when the switch is on.
    if (!screen)
        return 0.0f;
    static const float pixels = readFloatNow("OVDBG_THR_TESSPIX");
    return pixels;
}
int DbgThrTess()
{
    static const int v = readIntNow("OVDBG_THR_TESS");
    return v;
}
float DbgThrLift()
{
    static const float v = readFloatNow("OVDBG_THR_LIFT");
    return v;
}
float DbgThrRayon()
{
    static const float v = readFloatNow("OVDBG_THR_RAYON");
    return v;
}
int DbgThrDepasse()
{
    static const int v = readIntNow("OVDBG_THR_DEPASSE");
    return v;
}
bool DbgThrInvert()
{
    static const bool v = readFlagNow("OVDBG_THR_INVERT");
    return v;
}
float DbgThrReliefBord()
{
    static const float v = readFloatNow("OVDBG_THR_RELIEFBORD");
    return v;
}
float DbgThrReliefBordTuiles()
{
    static const float v = readFloatNow("OVDBG_THR_RELIEFBORD_TUILES");
    return v;
}
bool DbgThrReliefBordTous()
{
    static const bool v = readFlagNow("OVDBG_THR_RELIEFBORD_TOUS");
    return v;
}
bool DbgThrFonduViz()
{
    static const bool v = readFlagNow("OVDBG_THR_FONDUVIZ");
    return v;
}
float DbgThrDatum()
{
    static const float v = readFloatNow("OVDBG_THR_DATUM");
    return v;
}
float DbgThrKnee()
{
    static const float v = readFloatNow("OVDBG_THR_KNEE");
    return v;
}
float DbgThrKneeCoef()
{
    static const float v = readFloatNow("OVDBG_THR_KNEECOEF");
    return v;
}
float DbgThrNormal()
{
    static const float v = readFloatNow("OVDBG_THR_NORMAL");
    return v;
}
float DbgThrSlopeMax()
{
    static const float v = readFloatNow("OVDBG_THR_SLOPEMAX");
    return v;
}
bool DbgThrPlatRelief()
{
    static const bool v = readFlagNow("OVDBG_THR_PLATRELIEF");
    return v;
}
int DbgThrReliefRef()
{
    static const int v = readIntNow("OVDBG_THR_RELIEFREF");
    return v;
}
float DbgThrReliefAmp()
{
    static const float v = readFloatNow("OVDBG_THR_RELIEFAMP");
    return v;
}
float DbgThrReliefMars()
{
    // Zero is kept, whereas a negative number or unreadable text gives 1.
    static const float v = readFloatNow("OVDBG_THR_RELIEF_MARS");
    return v;
}
float DbgThrReliefCap()
{
    static const float v = readFloatNow("OVDBG_THR_RELIEFCAP");
    return v;
}
float DbgThrReliefCapMars()
{
    static const float v = readFloatNow("OVDBG_THR_RELIEFCAP_MARS");
    return v;
}
bool DbgThrEarthTess3()
{
    static const bool v = readFlagNow("OVDBG_THR_EARTHTESS3");
    return v;
}
bool DbgThrMoonTess3()
{
    static const bool v = readFlagNow("OVDBG_THR_MOONTESS3");
    return v;
}
bool DbgThrMarsTess3()
{
    static const bool v = readFlagNow("OVDBG_THR_MARSTESS3");
    return v;
}
bool DbgThrPenteTess()
{
    static const bool v = readFlagNow("OVDBG_THR_PENTETESS");
    return v;
}
bool DbgThrNormale()
{
    static const bool v = readFlagNow("OVDBG_THR_NORMALE");
    return v;
}
bool DbgThrPenteAncien()
{
    static const bool v = readFlagNow("OVDBG_THR_PENTE_ANCIEN");
    return v;
}
float DbgThrPente()
{
    static const float v = readFloatNow("OVDBG_THR_PENTE");
    return v;
}
float DbgThrBumpForce()
{
    static const float v = readFloatNow("OVDBG_THR_BUMPFORCE");
    return v;
}
float DbgThrBumpLimbe()
{
    static const float v = readFloatNow("OVDBG_THR_BUMPLIMBE");
    return v;
}
float DbgThrBumpLimbeLargeur()
{
    static const float v = readFloatNow("OVDBG_THR_BUMPLIMBE_LARGEUR");
    return v;
}
float DbgThrParallaxBord()
{
    // The result is positive whatever the text: 0, negatives and unreadable input all end at
    // 0.004.
    static const float v = readFloatNow("OVDBG_THR_PARALLAXBORD");
    return v;
}
float DbgThrParallaxPlis()
{
    static const float v = readFloatNow("OVDBG_THR_PARALLAXPLIS");
    return v;
}
float DbgThrParallaxOmbre()
{
    static const float v = readFloatNow("OVDBG_THR_PARALLAXOMBRE");
    return v;
}

bool DbgThrShadow()
{
    static const bool v = readFlagNow("OVDBG_THR_SHADOW");
    return v;
}
bool DbgThrTileShadow()
{
    static const bool v = readFlagNow("OVDBG_THR_TILESHADOW");
    return v;
}
float DbgThrShadowOffset()
{
    // No limit rule here: negative offsets pass through, and unreadable text gives 0 rather than
    // 0.003.
    static const float v = readFloatNow("OVDBG_THR_SHADOWOFFSET");
    return v;
}
float DbgThrShadowBiasSwitch()
{
    static const float v = readFloatNow("OVDBG_THR_SHADOWBIAS");
    return v;
}
float DbgThrShadowForce()
{
    static const float v = readFloatNow("OVDBG_THR_SHADOWFORCE");
    return v;
}
float DbgThrShadowFloor()
{
    static const float v = readFloatNow("OVDBG_THR_SHADOWFLOOR");
    return v;
}
float DbgThrTermDoux()
{
    static const float v = readFloatNow("OVDBG_THR_TERMDOUX");
    return v;
}
float DbgThrShadowBord()
{
    static const float v = readFloatNow("OVDBG_THR_SHADOWBORD");
    return v;
}
float DbgThrShadowBordMonde()
{
    static const float v = readFloatNow("OVDBG_THR_SHADOWBORDMONDE");
    return v;
}
float DbgThrShadowSlope()
{
    static const float v = readFloatNow("OVDBG_THR_SHADOWSLOPE");
    return v;
}
float DbgThrShadowTexels()
{
    static const float v = readFloatNow("OVDBG_THR_SHADOWTEXELS");
    return v;
}
float DbgThrShadowCapFloor()
{
    static const float v = readFloatNow("OVDBG_THR_SHADOWCAPFLOOR");
    return v;
}
int DbgThrShadowTessMin()
{
    static const int v = readIntNow("OVDBG_THR_SHADOWTESSMIN");
    return v;
}
float DbgThrShadowTess()
{
    static const float v = readFloatNow("OVDBG_THR_SHADOWTESS");
    return v;
}
int DbgThrShadowZBox()
{
    static const int v = readIntNow("OVDBG_THR_SHADOWZBOX");
    return v;
}
int DbgThrShadowZTight()
{
    static const int v = readIntNow("OVDBG_THR_SHADOWZTIGHT");
    return v;
}

float DbgThrHysterese()
{
    // Unreadable text becomes 0 and is then raised to 1, not to the default 1.142857.
    static const float v = readFloatNow("OVDBG_THR_HYSTERESE");
    return v;
}
float DbgThrColler()
{
    static const float v = readFloatNow("OVDBG_THR_COLLER");
    return v;
}
int DbgThrEntretien()
{
    static const int v = readIntNow("OVDBG_THR_ENTRETIEN");
    return v;
}
bool DbgThrVoisinsPret()
{
    // Only "0" turns this off; "off" leaves it on, whereas DbgThrRepair accepts both.
    static const bool v = readFlagNow("OVDBG_THR_VOISINSPRET");
    return v;
}
bool DbgThrMars4()
{
    static const bool v = readFlagNow("OVDBG_THR_MARS4");
    return v;
}
float DbgThrMars4Portail()
{
    static const float v = readFloatNow("OVDBG_THR_MARS4_PORTAIL");
    return v;
}
bool DbgThrMars4Tess()
{
    static const bool v = readFlagNow("OVDBG_THR_MARS4_TESS");
    return v;
}
float DbgThrSolPortee()
{
    // 0 is inside the accepted range, so unreadable text yields 0 and not the default 0.6.
    static const float v = readFloatNow("OVDBG_THR_SOL_PORTEE");
    return v;
}
bool DbgThrRepair()
{
    static const bool v = readFlagNow("OVDBG_THR_REPAIR");
    return v;
}
bool DbgThrRecouvrement()
{
    static const bool v = readFlagNow("OVDBG_THR_RECOUVREMENT");
    return v;
}
bool DbgThrDoublureSol()
{
    static const bool v = readFlagNow("OVDBG_THR_DOUBLURE_SOL");
    return v;
}
bool DbgThrPlatSansEcriture()
{
    static const bool v = readFlagNow("OVDBG_THR_PLAT_SANS_ECRITURE");
    return v;
}
bool DbgThrTessSansProfondeur()
{
    static const bool v = readFlagNow("OVDBG_THR_TESS_SANS_PROFONDEUR");
    return v;
}
bool DbgThrPadCol()
{
    static const bool v = readFlagNow("OVDBG_THR_PADCOL");
    return v;
}
int DbgThrPadRead()
{
    static const int v = readIntNow("OVDBG_THR_PADREAD");
    return v;
}
bool DbgThrPadMirror(int level)
{
    // Cached as a double so that NaN survives. The level counts only while the variable is unset,
    // and then 1 and 2 give true; "1" or "on" gives true for every level, other texts false for
    // every level.
    static const double v = debugswitch::ReadNow("OVDBG_THR_PADMIR");
    return std::isnan(v) ? (level == 1 || level == 2) : v != 0.0;
}
bool DbgThrHud()
{
    static const bool v = readFlagNow("OVDBG_THR_HUD");
    return v;
}
QString DbgThrTerreNiveau4Suffix()
{
    static const bool png = readFlagNow("OVDBG_THR_TERRE_NIVEAU4");
    return png ? QStringLiteral(".png") : QStringLiteral(".jpg");
}

int TextureScaleDivisor()
{
    // limitTexScale returns just 1, 2 or 4, so the cast to int is exact and the divisor is never
    // 0.
    static const int v = readIntNow("OVDBG_THR_TEXSCALE");
    return v;
}
bool ReliefMipmapsOn()
{
    static const bool v = readFlagNow("OVDBG_THR_RELIEFMIP");
    return v;
}
bool DbgSolPlancher()
{
    static const bool v = readFlagNow("OVDBG_SOL_PLANCHER");
    return v;
}
double DbgSolPlancherKm()
{
    // Stays in double from text to caller; unset gives 30, unreadable text 0.
    static const double v = debugswitch::ReadNow("OVDBG_SOL_PLANCHER_KM");
    return v;
}
double DbgWalkGrab()
{
    static const double v = debugswitch::ReadNow("OVDBG_WALK_GRAB");
    return v;
}
int DbgThrAncien()
{
    static const int v = readIntNow("OVDBG_THR_ANCIEN");
    return v;
}

float DbgThrDiamMin()
{
    // This getter and those below it hold no static: each call searches the table and reads the
    // environment again, so a change made while the program runs takes effect.
    return readFloatNow("OVDBG_THR_DIAMMIN");
}
int DbgThrActiveRandom()
{
    return readIntNow("OVDBG_THR_ACTIVERANDOM");
}
int DbgThrDedup()
{
    return readIntNow("OVDBG_THR_DEDUP");
}
int DbgThrMapStats()
{
    return readIntNow("OVDBG_THR_MAPSTATS");
}
bool DbgThrTeinteNiveau()
{
    return readFlagNow("OVDBG_THR_TEINTE_NIVEAU");
}
bool DbgThrCouleurOmbree(int body)
{
    // The name has to be spelt as in the table, which differs from this function's own spelling; a
    // mismatch would give NaN and look like unset. Unset or unrecognised text leaves the answer to
    // body, true for 4 alone, while a recognised on or off text overrides it for every body.
    const double v = debugswitch::ReadNow("OVDBG_THR_COULEUR_OMBRUE");
    return std::isnan(v) ? body == 4 : v != 0.0;
}
bool DbgThrNearFar()
{
    // True only when the variable is exactly "0"; unset, "1" and "off" all give false.
    return readFlagNow("OVDBG_THR_NEARFAR");
}
std::optional<float> DbgThrRayonPlat()
{
    const double v = debugswitch::ReadNow("OVDBG_THR_RAYON_PLAT");
    // Empty covers unset, unreadable and out-of-range input alike, so a value that is present lies
    // strictly between 0.9f and 1.1f.
    return std::isnan(v) ? std::nullopt : std::optional<float>(float(v));
}
float DbgThrParite()
{
    return readFloatNow("OVDBG_THR_PARITE");
}
std::optional<int> DbgThrLegacy()
{
    const double v = debugswitch::ReadNow("OVDBG_THR_LEGACY");
    // This row has no limit that turns 0 into NaN, so unreadable text returns an optional holding
    // 0; only an unset or empty variable gives std::nullopt.
    return std::isnan(v) ? std::nullopt : std::optional<int>(int(v));
}
bool DbgThrMeshLog()
{
    return readFlagNow("OVDBG_THR_MESHLOG");
}
bool DbgGlProbe()
{
    return readFlagNow("OVDBG_GL_PROBE");
}
