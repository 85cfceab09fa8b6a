#!/usr/bin/env python3
"""Turns the public coefficient tables of the planetary-satellite theories
into one C++ source of static tables (declared in astro/SatelliteTheoryTables.h).

Usage: gen_satellites.py OUTPUT.cpp SATELLITES_FOLDER

Inputs (SATELLITES_FOLDER):
  gust86/gust86.json                    GUST86, Uranus
  tass17/tass17_constants.csv, tass17/tass17_terms.csv   TASS 1.7, Saturn
  l1/l1_constants.csv, l1/l1_terms.csv  L1, Galilean satellites
  mars/marssat_terms.csv (optional)     Phobos and Deimos term lists: columns
      satellite (Phobos|Deimos), series (a|lambda|z|zeta), phase_rad,
      frequency_rad_per_day, amplitude; one row per term in list order.

The Phobos and Deimos term values are not part of the public data set. When
mars/marssat_terms.csv is absent only the leading term of every list, as
published with the description of the series, is built in and
MarsSatelliteTermsComplete is false (positions then differ from the full
series by up to about 20 km).

Every table is checked before anything is written (counts of satellites,
groups and terms); a mismatch stops the build with a message naming the table.
Numbers are copied token for token from the sources except where a unit
conversion is needed (GUST86 secular frequencies in degrees per Julian year).
"""
import csv
import json
import math
import os
import sys


class TableError(Exception):
    pass


def number(token):
    """A C++ double literal for a numeric text token, kept as written."""
    text = token.strip()
    float(text)  # validates
    text = text.replace("D", "E").replace("d", "e")
    if not any(c in text for c in ".eE"):
        text += ".0"
    return text


def real(value):
    return repr(float(value))


# --- GUST86 ---------------------------------------------------------------

GUST86_COUNTS = {  # mean motion / mean longitude / z extra terms
    "Miranda": (5, 7, 3), "Ariel": (3, 8, 4), "Umbriel": (6, 19, 11),
    "Titania": (12, 19, 13), "Oberon": (10, 14, 12),
}


def gust86(folder, out):
    path = os.path.join(folder, "gust86", "gust86.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    if abs(data["epoch_jd"] - 2444239.5) > 0:
        raise TableError(f"{path}: epoch {data['epoch_jd']} is not JD 2444239.5")
    arguments = data["secular_arguments"]
    for key in ("fqn_rad_per_day", "phn_rad", "fqe_deg_per_julian_year", "phe_rad",
                "fqi_deg_per_julian_year", "phi_rad"):
        if len(arguments[key]) != 5:
            raise TableError(f"{path}: {key} does not hold five values")
    per_year = math.pi / 180.0 / 365.25

    def five(values, scale=None):
        return "{" + ", ".join(real(v * scale) if scale else real(v) for v in values) + "}"

    out.append("} // namespace")
    out.append("const Gust86Arguments Gust86SecularArguments = {")
    out.append("    " + five(arguments["fqn_rad_per_day"]) + ",")
    out.append("    " + five(arguments["phn_rad"]) + ",")
    out.append("    " + five(arguments["fqe_deg_per_julian_year"], per_year) + ",")
    out.append("    " + five(arguments["phe_rad"]) + ",")
    out.append("    " + five(arguments["fqi_deg_per_julian_year"], per_year) + ",")
    out.append("    " + five(arguments["phi_rad"]) + ",")
    out.append("};")
    out.append("namespace {")

    satellites = data["satellites"]
    if [s["name"] for s in satellites] != list(GUST86_COUNTS):
        raise TableError(f"{path}: satellites are not Miranda, Ariel, Umbriel, Titania, Oberon")

    def terms(name, series, values):
        rows = []
        for t in values:
            an, ae = t["an"], t["ae"]
            if len(an) != 5 or len(ae) != 5 or any(abs(m) > 127 for m in an + ae):
                raise TableError(f"{path}: {name} {series}: bad multipliers {an} {ae}")
            rows.append("    {%s, {%s}, {%s}}," % (real(t["amplitude"]), ", ".join(map(str, an)),
                                                ", ".join(map(str, ae))))
        return rows

    records = []
    for s in satellites:
        name = s["name"]
        mm, ml, z = s["mean_motion"], s["mean_longitude"], s["z"]
        counts = (len(mm["terms"]), len(ml["terms"]), len(z["terms"]))
        if counts != GUST86_COUNTS[name]:
            raise TableError(f"{path}: {name} holds {counts} terms, expected {GUST86_COUNTS[name]}")
        if len(z["secular_ae"]) != 5 or len(s["zeta"]["secular_ai"]) != 5:
            raise TableError(f"{path}: {name}: secular amplitudes are not five")
        for series, values in (("MeanMotion", mm["terms"]), ("MeanLongitude", ml["terms"]), ("Z", z["terms"])):
            out.append(f"const Gust86Term Gust86{name}{series}[] = {{")
            out.extend(terms(name, series, values))
            out.append("};")
        records.append(
            "    {%s, Gust86%sMeanMotion, %d, %s, %s, Gust86%sMeanLongitude, %d, %s, Gust86%sZ, %d, %s},"
            % (real(mm["const"]), name, counts[0], real(ml["const"]), real(ml["rate_rad_per_day"]), name,
               counts[1], five(z["secular_ae"]), name, counts[2], five(s["zeta"]["secular_ai"])))
    out.append("} // namespace")
    out.append("const Gust86Satellite Gust86Satellites[5] = {")
    out.extend(records)
    out.append("};")
    out.append("namespace {")


# --- TASS 1.7 -------------------------------------------------------------

TASS_NAMES = ["Mimas", "Enceladus", "Tethys", "Dione", "Rhea", "Titan", "Iapetus", "Hyperion"]
TASS_SERIES = ["n", "lambda", "z", "zeta"]
TASS_GROUPS = [(2, 3, 4, 2), (2, 10, 9, 2), (3, 13, 12, 3), (9, 17, 17, 3), (10, 17, 18, 1),
               (6, 9, 10, 1), (26, 29, 38, 19), (1, 1, 1, 1)]
# Satellites 0-5 hold exactly these terms; Iapetus and Hyperion at least these
# (the data set keeps the complete series, all of which are used).
TASS_TERMS = [(7, 35, 38, 32), (2, 12, 13, 4), (3, 40, 23, 33), (9, 19, 21, 8), (10, 27, 21, 8),
              (6, 36, 34, 21), (83, 189, 139, 73), (109, 227, 195, 58)]


def tass17(folder, out):
    cpath = os.path.join(folder, "tass17", "tass17_constants.csv")
    tpath = os.path.join(folder, "tass17", "tass17_terms.csv")
    with open(cpath, encoding="utf-8") as f:
        constants = list(csv.DictReader(f))
    if [int(r["sat_index"]) for r in constants] != list(range(8)) or \
            [r["satellite"] for r in constants] != TASS_NAMES:
        raise TableError(f"{cpath}: satellites are not {TASS_NAMES}")
    with open(tpath, encoding="utf-8") as f:
        rows = list(csv.DictReader(f))

    # groups[s][v] = list of (multipliers, [terms]) in file order
    groups = [[[] for _ in TASS_SERIES] for _ in TASS_NAMES]
    keys = [[{} for _ in TASS_SERIES] for _ in TASS_NAMES]
    for r in rows:
        s, v = int(r["sat_index"]), TASS_SERIES.index(r["series"])
        m = tuple(int(r[f"m{j}"]) for j in range(7))
        g = int(r["group"])
        if g not in keys[s][v]:
            if g != len(groups[s][v]):
                raise TableError(f"{tpath}: {r['source']}: group {g} out of order")
            keys[s][v][g] = m
            groups[s][v].append((m, []))
        if keys[s][v][g] != m:
            raise TableError(f"{tpath}: {r['source']}: multipliers differ inside group {g}")
        groups[s][v][g][1].append((number(r["amplitude"]), number(r["phase_rad"]),
                                   number(r["frequency_rad_per_day"])))

    for s, name in enumerate(TASS_NAMES):
        counts = tuple(len(groups[s][v]) for v in range(4))
        if counts != TASS_GROUPS[s]:
            raise TableError(f"{tpath}: {name} has groups {counts}, expected {TASS_GROUPS[s]}")
        terms = tuple(sum(len(g[1]) for g in groups[s][v]) for v in range(4))
        exact = s < 6
        if (exact and terms != TASS_TERMS[s]) or any(a < b for a, b in zip(terms, TASS_TERMS[s])):
            raise TableError(f"{tpath}: {name} has terms {terms}, expected {TASS_TERMS[s]}")
        if s < 7 and any(groups[s][1][0][0]):
            raise TableError(f"{tpath}: {name}: first mean-longitude group is not the long-period part")

    term_lines, group_lines, satellite_lines = [], [], []
    for s, name in enumerate(TASS_NAMES):
        c = constants[s]
        series = []
        for v in range(4):
            series.append("{%d, %d}" % (len(group_lines), len(groups[s][v])))
            for m, terms in groups[s][v]:
                group_lines.append("    {{%s}, %d, %d}, // %s %s" % (", ".join(map(str, m)), len(term_lines),
                                                               len(terms), name, TASS_SERIES[v]))
                term_lines.extend("    {%s, %s, %s}," % t for t in terms)
        satellite_lines.append("    {%s, %s, %s, %s, %s, %s, %s, {%s}}, // %s" % (
            number(c["n0_rad_per_day"]), number(c["e0"]), number(c["lambda0_rad"]), number(c["k0"]),
            number(c["h0"]), number(c["q0"]), number(c["p0"]), ", ".join(series), name))
    out.append("} // namespace")
    out.append("const Tass17Term Tass17Terms[] = {")
    out.extend(term_lines)
    out.append("};")
    out.append(f"const int Tass17TermCount = {len(term_lines)};")
    out.append("const Tass17Group Tass17Groups[] = {")
    out.extend(group_lines)
    out.append("};")
    out.append("const Tass17Satellite Tass17Satellites[8] = {")
    out.extend(satellite_lines)
    out.append("};")
    out.append("namespace {")


# --- L1 -------------------------------------------------------------------

L1_NAMES = ["Io", "Europa", "Ganymede", "Callisto"]
L1_SERIES = ["a", "lambda", "z", "zeta"]
L1_COUNTS = [(38, 32, 23, 15), (38, 36, 41, 25), (38, 31, 50, 18), (22, 19, 46, 18)]


def l1(folder, out):
    cpath = os.path.join(folder, "l1", "l1_constants.csv")
    tpath = os.path.join(folder, "l1", "l1_terms.csv")
    with open(cpath, encoding="utf-8") as f:
        constants = list(csv.DictReader(f))
    if [r["satellite"] for r in constants] != L1_NAMES:
        raise TableError(f"{cpath}: satellites are not {L1_NAMES}")
    if any(float(r["epoch_jd"]) != 2433282.5 for r in constants):
        raise TableError(f"{cpath}: epoch is not JD 2433282.5")
    with open(tpath, encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    lists = [[[] for _ in L1_SERIES] for _ in L1_NAMES]
    for r in rows:
        s, v = int(r["sat_index"]), L1_SERIES.index(r["series"])
        if int(r["term"]) != len(lists[s][v]) + 1:
            raise TableError(f"{tpath}: {r['satellite']} {r['series']}: term {r['term']} out of order")
        lists[s][v].append((number(r["amplitude"]), number(r["phase_rad"]), number(r["frequency_rad_per_day"])))
    records = []
    for s, name in enumerate(L1_NAMES):
        counts = tuple(len(x) for x in lists[s])
        if counts != L1_COUNTS[s]:
            raise TableError(f"{tpath}: {name} has terms {counts}, expected {L1_COUNTS[s]}")
        if float(lists[s][0][0][1]) != 0.0 or float(lists[s][0][0][2]) != 0.0:
            raise TableError(f"{tpath}: {name}: first a term is not the constant")
        for v, series in enumerate(L1_SERIES):
            out.append(f"const L1Term L1{name}_{series}[] = {{")
            out.extend("    {%s, %s, %s}," % t for t in lists[s][v])
            out.append("};")
        c = constants[s]
        records.append("    {%s, %s, {L1%s_a, L1%s_lambda, L1%s_z, L1%s_zeta}, {%s}}," % (
            number(c["lambda0_rad"]), number(c["n_rad_per_day"]), name, name, name, name,
            ", ".join(str(n) for n in counts)))
    out.append("} // namespace")
    out.append("const L1Satellite L1Satellites[4] = {")
    out.extend(records)
    out.append("};")
    out.append("namespace {")


# --- Phobos and Deimos ----------------------------------------------------

MARS_NAMES = ["Phobos", "Deimos"]
MARS_SERIES = ["a", "lambda", "z", "zeta"]
MARS_COUNTS = [(16, 42, 27, 28), (25, 21, 15, 27)]
# Leading term (phase rad, frequency rad/day, amplitude) of every list, as
# published with the description of the series.
MARS_LEADING = [
    [("5.01349035013", "27.155673822", "4.53754e-09"), ("5.33416956827", "0.0091459140666", "5.01684813e-05"),
     ("1.40438212488", "0.00759558851117", "0.0151411091252"),
     ("2.05810712849", "-0.00760486132858", "0.00940860518312")],
    [("6.14680353057", "2.29441303685", "5.39836e-09"), ("2.48817562179", "0.000315337764669", "0.00248303166019"),
     ("2.19864941951", "0.000314840189256", "0.00027441315346"),
     ("2.98150693351", "-0.000315481135556", "0.0156269331996")],
]


def mars(folder, out):
    path = os.path.join(folder, "mars", "marssat_terms.csv")
    lists = [[[] for _ in MARS_SERIES] for _ in MARS_NAMES]
    complete = os.path.exists(path)
    if complete:
        with open(path, encoding="utf-8") as f:
            for r in csv.DictReader(f):
                s, v = MARS_NAMES.index(r["satellite"]), MARS_SERIES.index(r["series"])
                lists[s][v].append((number(r["phase_rad"]), number(r["frequency_rad_per_day"]),
                                    number(r["amplitude"])))
        for s, name in enumerate(MARS_NAMES):
            counts = tuple(len(x) for x in lists[s])
            if counts != MARS_COUNTS[s]:
                raise TableError(f"{path}: {name} has terms {counts}, expected {MARS_COUNTS[s]}")
            for v in range(4):
                if tuple(float(x) for x in lists[s][v][0]) != tuple(float(x) for x in MARS_LEADING[s][v]):
                    raise TableError(f"{path}: {name} {MARS_SERIES[v]}: first term differs from the published one")
    else:
        for s in range(2):
            for v in range(4):
                lists[s][v].append(MARS_LEADING[s][v])
    records = []
    for s, name in enumerate(MARS_NAMES):
        for v, series in enumerate(MARS_SERIES):
            out.append(f"const MarsSeriesTerm Mars{name}_{series}[] = {{")
            out.extend("    {%s, %s, %s}," % t for t in lists[s][v])
            out.append("};")
        records.append("    {{Mars%s_a, Mars%s_lambda, Mars%s_z, Mars%s_zeta}, {%s}}," % (
            name, name, name, name, ", ".join(str(len(x)) for x in lists[s])))
    out.append("} // namespace")
    out.append("const MarsSeriesTerms MarsSatelliteTerms[2] = {")
    out.extend(records)
    out.append("};")
    out.append(f"const bool MarsSatelliteTermsComplete = {'true' if complete else 'false'};")
    out.append("namespace {")


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    output, folder = argv[1], argv[2]
    out = ["// Generated by tools/gen_satellites/gen_satellites.py from the public",
           "// satellite data set; do not edit.",
           '#include "astro/SatelliteTheoryTables.h"', "", "namespace {"]
    try:
        gust86(folder, out)
        tass17(folder, out)
        l1(folder, out)
        mars(folder, out)
    except (TableError, OSError, KeyError, ValueError) as error:
        sys.stderr.write(f"gen_satellites: {error}\n")
        return 1
    out.append("} // namespace")
    text = "\n".join(out) + "\n"
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(temporary, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
