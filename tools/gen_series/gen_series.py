#!/usr/bin/env python3
"""Turns the eleven JSON coefficient tables of the analytical planetary and
lunar series into one C++ source of static tables.

Usage: gen_series.py OUTPUT.cpp SERIES_FOLDER

Every table is checked before anything is written: its header values and
sizes must be the fixed ones the series evaluator is built for, and walking
the term list must consume exactly all codes and all coefficients. Any
mismatch stops the build with a message naming the table.

Numbers are copied token for token from the JSON text, so the compiled
values are exactly those of the source tables.
"""
import json
import os
import sys

# file stem, C++ name, integer coefficients, fixed header values:
# (arguments, harmonic limits, time power, terms, code bytes, coefficients per
#  array, arrays filled, mean distance, scale)
TABLES = [
    ("mercury", "MercurySeriesTable", False,
     (9, [11, 14, 10, 11, 4, 5, 2], 6, 130, 747, 400, 3, 0.3870983098, 1.0)),
    ("venus", "VenusSeriesTable", False,
     (9, [5, 14, 13, 8, 4, 5, 1], 5, 108, 639, 284, 3, 0.72332982, 1.0)),
    ("earth", "BarycentreSeriesTable", True,
     (12, [2, 11, 14, 19, 6, 10, 2, 2, 0, 1, 1, 4], 3, 233, 1483, 738, 3,
      1.000139872959708, 1e-4)),
    ("mars", "MarsSeriesTable", False,
     (9, [0, 5, 12, 24, 9, 7, 3, 2], 5, 201, 1291, 677, 3, 1.53033488271, 1.0)),
    ("jupiter", "JupiterSeriesTable", False,
     (9, [0, 0, 1, 0, 9, 16, 7, 5], 6, 142, 905, 595, 3, 5.2026032092, 1.0)),
    ("saturn", "SaturnSeriesTable", False,
     (9, [0, 0, 1, 0, 8, 18, 9, 5], 7, 215, 1453, 788, 3, 9.55758135486, 1.0)),
    ("uranus", "UranusSeriesTable", False,
     (9, [0, 0, 0, 0, 5, 10, 9, 12], 6, 177, 1167, 532, 3, 19.2184460618, 1.0)),
    ("neptune", "NeptuneSeriesTable", False,
     (9, [0, 0, 0, 0, 3, 8, 7, 9], 3, 59, 369, 162, 3, 30.1103868694, 1.0)),
    ("pluto", "PlutoSeriesTable", False,
     (9, [0, 0, 0, 0, 2, 2, 9, 13, 13], 7, 173, 1087, 604, 3, 39.54, 1.0)),
    ("moonlr", "MoonLongitudeSeriesTable", True,
     (14, [3, 26, 29, 23, 5, 10, 0, 0, 0, 8, 4, 4, 6, 2], 3, 632, 5019, 1562, 2,
      0.00257356868953, 1e-4)),
    ("moonlat", "MoonLatitudeSeriesTable", True,
     (14, [0, 26, 29, 8, 3, 5, 0, 0, 0, 6, 5, 3, 5, 1], 3, 361, 3157, 850, 1,
      None, 1e-4)),
]


class TableError(Exception):
    pass


def walk(codes):
    """Walks a term list; returns (terms, coefficients per array, code bytes,
    largest multiplier per argument number, largest degree)."""
    i = terms = coefficients = 0
    largest = {}
    degree_max = 0
    while True:
        if i >= len(codes):
            raise TableError("term list ends without a negative count")
        n = codes[i]
        i += 1
        if n < 0:
            return terms, coefficients, i, largest, degree_max
        terms += 1
        if n == 0:
            d = codes[i]
            i += 1
            coefficients += d + 1
        else:
            for _ in range(n):
                j, m = codes[i], codes[i + 1]
                i += 2
                if j != 0:
                    largest[m] = max(largest.get(m, 0), abs(j))
            d = codes[i]
            i += 1
            coefficients += 2 * (d + 1)
        degree_max = max(degree_max, d)


def check(stem, source, fixed):
    args, limits, power, nterms, nbytes, ncoef, arrays, distance, scale = fixed
    limits = limits + [0] * (18 - len(limits))

    def fail(what):
        raise TableError("series table '%s': %s" % (stem, what))

    codes = [int(c) for c in source["arg_tbl"]]
    if int(source["maxargs"]) != args:
        fail("argument count %s, expected %d" % (source["maxargs"], args))
    harmonic = [int(h) for h in source["max_harmonic"]]
    harmonic = harmonic + [0] * (18 - len(harmonic))
    if harmonic != limits:
        fail("harmonic limits %s, expected %s" % (harmonic, limits))
    if int(source["max_power_of_t"]) != power:
        fail("time power limit %s, expected %d" % (source["max_power_of_t"], power))
    if abs(float(source["timescale"]) - 3652500.0) > 0:
        fail("time scale %s, expected 3652500" % source["timescale"])
    if abs(float(source["trunclvl"]) - scale) > 1e-15:
        fail("scale %s, expected %g" % (source["trunclvl"], scale))
    if distance is not None and abs(float(source["distance"]) - distance) > 1e-15:
        fail("mean distance %s, expected %.15g" % (source["distance"], distance))
    if any(c < -128 or c > 127 for c in codes):
        fail("a term code does not fit a signed byte")
    terms, coefficients, used, largest, degree = walk(codes)
    if used != len(codes) or used != nbytes:
        fail("term list walk used %d of %d codes, expected %d" % (used, len(codes), nbytes))
    if terms != nterms:
        fail("%d terms, expected %d" % (terms, nterms))
    if degree > power:
        fail("a term of degree %d exceeds the time power limit %d" % (degree, power))
    for m, j in largest.items():
        if m < 1 or m > args or j > limits[m - 1]:
            fail("multiplier %d of argument %d exceeds its harmonic limit" % (j, m))
    names = ["lon_tbl", "lat_tbl", "rad_tbl"]
    for k, name in enumerate(names):
        expected = ncoef if k < arrays else 0
        if stem == "moonlr" and name == "lat_tbl":
            expected = 0
        if stem == "moonlr" and name == "rad_tbl":
            expected = ncoef
        if len(source[name]) != expected:
            fail("%s holds %d coefficients, expected %d" % (name, len(source[name]), expected))
        if expected and coefficients != expected:
            fail("term list takes %d coefficients per array, %s holds %d"
                 % (coefficients, name, expected))


def array_text(ctype, name, values, integer):
    out = ["static const %s %s[%d] = {" % (ctype, name, max(len(values), 1))]
    if not values:
        values = ["0"]
    line = "   "
    for v in values:
        token = ("INT64_C(%s)" % v) if integer else v
        if integer is False and all(ch not in v for ch in ".eE"):
            token = v + ".0"
        if len(line) + len(token) + 2 > 100:
            out.append(line)
            line = "   "
        line += " " + token + ","
    out.append(line)
    out.append("};")
    return "\n".join(out)


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: gen_series.py OUTPUT.cpp SERIES_FOLDER\n")
        return 2
    output, folder = sys.argv[1], sys.argv[2]
    parts = [
        "// Generated by tools/gen_series/gen_series.py from the series data set;",
        "// do not edit. Coefficients: S. L. Moshier, plan404 (fit to JPL DE404).",
        "#include \"ephemeris/AnalyticalSeries.h\"",
        "",
        "#include <cstdint>",
        "",
        "namespace {",
    ]
    definitions = []
    try:
        for stem, cname, integer, fixed in TABLES:
            path = os.path.join(folder, stem + ".json")
            try:
                with open(path, encoding="utf-8") as f:
                    source = json.load(f, parse_float=str, parse_int=str)
            except (OSError, ValueError) as e:
                raise TableError("cannot read series table %s: %s" % (path, e))
            check(stem, source, fixed)
            ctype = "std::int64_t" if integer else "double"
            parts.append("")
            parts.append("const std::int8_t %sTerms[%d] = {" % (cname, len(source["arg_tbl"])))
            codes = source["arg_tbl"]
            for k in range(0, len(codes), 24):
                parts.append("    " + ", ".join(codes[k:k + 24]) + ",")
            parts.append("};")
            arrays = []
            for tag, key in (("Longitude", "lon_tbl"), ("Latitude", "lat_tbl"), ("Radius", "rad_tbl")):
                values = source[key]
                if values:
                    parts.append(array_text(ctype, cname + tag, values, integer).replace("static ", ""))
                    arrays.append(cname + tag)
                else:
                    arrays.append(None)
            args, limits, power, nterms, nbytes, ncoef, _, distance, scale = fixed
            limits = limits + [0] * (18 - len(limits))
            def coefficients(name):
                return "{nullptr, nullptr}" if name is None else (
                    "{nullptr, %s}" % name if integer else "{%s, nullptr}" % name)

            definitions.append(
                "const PlanetSeriesTable %s = {\n"
                "    %d, {%s}, %d,\n"
                "    %sTerms,\n"
                "    %s,\n    %s,\n    %s,\n"
                "    %s, %s, %s,\n"
                "    %d, %d, %d};\n"
                % (cname, args, ", ".join(str(h) for h in limits), power, cname,
                   coefficients(arrays[0]), coefficients(arrays[1]), coefficients(arrays[2]),
                   source["distance"] if distance is not None else "0.0",
                   source["timescale"], source["trunclvl"],
                   nterms, nbytes, ncoef))
    except TableError as e:
        sys.stderr.write("gen_series.py: %s\n" % e)
        return 1
    parts.append("")
    parts.append("} // namespace")
    parts.append("")
    parts.extend(definitions)
    text = "\n".join(parts) + "\n"
    tmp = output + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
