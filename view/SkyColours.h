#pragma once
// Sky colours of the gradient sky from the Sun's altitude: linear
// interpolation between fixed keyframes from the Sun at the zenith down to the
// end of astronomical twilight. Pure function, no state, any thread.

// altitude: the Sun's altitude above the horizon, degrees.
// zenith, horizon, sunBand, fourth: red, green, blue, each 0..1 (byte value / 255, not quantised).
// twilight: 0 (full day) .. 1 (night); may be null, then nothing is written there.
void SkyColorsForSunAltitude(double zenith[3], double horizon[3], double sunBand[3], double fourth[3],
                             double *twilight, double altitude);
