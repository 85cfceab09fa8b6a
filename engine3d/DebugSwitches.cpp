// Switch getters: each reads its variable once and keeps the value for the run.
#include "DebugSwitches.h"

#include <QByteArray>
#include <QtGlobal>

namespace debugswitch {

int readInt(const char *name, int fallback)
{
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
    const QByteArray raw = qgetenv(name);
    return !(raw == "0" || raw.toLower() == "off");
}

bool readOnlyOne(const char *name)
{
    return qgetenv(name) == "1";
}

} // namespace debugswitch

float DbgThrRayon()
{
    static float value = -1.0f;
    if (value < 0.0f) {
        const float read = debugswitch::readFloat("OVDBG_THR_RAYON", 1.0001f);
        value = (read < 0.9f || read > 1.1f) ? 1.0001f : read;
    }
    return value;
}

int DbgThrDepasse()
{
    static int value = -1;
    if (value < 0) {
        const int read = debugswitch::readInt("OVDBG_THR_DEPASSE", 1);
        value = read < 0 ? 0 : (read > 0 ? 1 : 0);
    }
    return value;
}

int ThrTessPatchDensity()
{
    static int value = -1;
    if (value < 0)
        value = qBound(1, debugswitch::readInt("OVDBG_THR_TESSPATCH", 6), 64);
    return value;
}

int TextureScaleDivisor()
{
    static int value = -1;
    if (value < 0) {
        const QByteArray raw = qgetenv("OVDBG_THR_TEXSCALE");
        bool ok = false;
        const float scale = raw.toFloat(&ok);
        if (raw.isEmpty() || !ok || scale <= 0.0f || scale >= 1.0f)
            value = 1;
        else if (scale > 0.5f)
            value = 2;
        else
            value = 4;
    }
    return value;
}

bool ReliefMipmapsOn()
{
    static int value = -1;
    if (value < 0)
        value = debugswitch::readOnUnlessZeroOrOff("OVDBG_THR_RELIEFMIP") ? 1 : 0;
    return value == 1;
}
