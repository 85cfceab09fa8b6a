#!/usr/bin/env python3
"""Writes the asteroid and comet element files of the data directory, in the
Minor Planet Center's one-line formats that the program reads:

- data/mpc5000.dat, the numbered asteroids in the order of their numbers
  (MPC "Export Format for Minor-Planet Orbits", one 194-character line each);
- data/Soft00Unusual.txt, the asteroids without a number, in the same format;
- data/Soft00Cmt.txt, the comets (MPC "Export Format for Comet Orbits", one
  168-character line each).

The elements come from two public sets (see PROVENANCE.md next to this file):
the NASA/JPL Small-Body Database tables of Debian's kstars-data package
(asteroids.dat and comets.dat, JSON: one row per object, the fields named in
the table's "fields" list) and the Minor Planet Center excerpts of the shared
data (samples/mpc: the first ten numbered asteroids and 292 comets, already
in the one-line formats, with later epochs). An object of both keeps the MPC
line, copied unchanged; the others are written from the JPL row. Nothing is
estimated: a field the row does not give stays blank (read as 0), except the
slope parameter G of an asteroid, which is 0.15 when the row has none, the
value the database's absolute magnitudes H are computed with.

Left out, and counted on the standard output: rows
without one of the elements, asteroids on open orbits (e >= 1, which the
minor-planet format cannot hold) and comets whose perihelion passage lies
outside the years 1500-3000 (the program's comet reader stops at such a line).

Each file is written when it is missing, or when the set-up wrote it with an
earlier making: a stamp next to it (<file>.made) holds the making's number and
the file's SHA-256. A file without a stamp, or changed since (an update of the
elements downloaded by the program), is never replaced.

Usage: smallbodies.py <data directory> <asteroids.dat> <comets.dat> <MPC samples folder>"""
import hashlib
import json
import math
import os
import re
import sys

# Number of the making of the files: a file the set-up wrote with a smaller
# number is written again.
MAKING = 1

# Gaussian gravitational constant, degrees per day: the mean daily motion of a
# body of negligible mass at 1 AU, n = K / a^1.5.
GAUSS_DEGREES_PER_DAY = math.degrees(0.01720209895)

# The slope parameter of the H, G magnitudes where none was measured.
DEFAULT_SLOPE_G = 0.15

ASTEROIDS_FILE = "mpc5000.dat"
UNUSUAL_FILE = "Soft00Unusual.txt"
COMETS_FILE = "Soft00Cmt.txt"
MPC_ASTEROIDS_SAMPLE = "MPCORB_excerpt_first10.dat"
MPC_COMETS_SAMPLE = "CometEls_excerpt.txt"

ASTEROID_LINE_LENGTH = 194  # up to the end of the readable designation (columns 167-194)
COMET_LINE_LENGTH = 168  # up to the end of the reference (columns 160-168)
FIRST_PERIHELION_YEAR, LAST_PERIHELION_YEAR = 1500, 3000


# --- Dates -----------------------------------------------------------------

def calendar_date(jd):
    """(year, month, day with its fraction) of a Julian day, Gregorian from
    1582 October 15 and Julian before (Meeus, Astronomical Algorithms, 7)."""
    z = math.floor(jd + 0.5)
    f = jd + 0.5 - z
    if z >= 2299161:
        alpha = math.floor((z - 1867216.25) / 36524.25)
        z = z + 1 + alpha - math.floor(alpha / 4)
    b = z + 1524
    c = math.floor((b - 122.1) / 365.25)
    d = math.floor(365.25 * c)
    e = math.floor((b - d) / 30.6001)
    day = b - d - math.floor(30.6001 * e) + f
    month = e - 1 if e < 14 else e - 13
    year = c - 4716 if month > 2 else c - 4715
    return int(year), int(month), day


def packed_digit(value):
    """One character of the packed forms: 1-9, then A for 10 ... Z for 35, a for 36 ... z for 61."""
    alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    return alphabet[value]


def packed_century(year):
    """The letter of the century of a year of the packed forms (I for 1800-1899, J, K ...)."""
    return packed_digit(year // 100)


def packed_epoch(mjd):
    """The packed date (such as "K2289") of an epoch at 0 h TT given as a
    modified Julian day."""
    year, month, day = calendar_date(mjd + 2400000.5)
    return "%s%02d%s%s" % (packed_century(year), year % 100, packed_digit(month), packed_digit(int(day)))


# --- Designations -------------------------------------------------------------

PROVISIONAL = re.compile(r"^(\d{4}) ([A-Z])([A-Z])(\d*)$")
SURVEY = re.compile(r"^(\d{4}) (P-L|T-[123])$")


def packed_provisional(designation):
    """The 7-character packed form of a provisional designation ("2004 DJ64"
    -> "K04D64J", "2040 P-L" -> "PLS2040"); None for another form."""
    survey = SURVEY.match(designation)
    if survey:
        number, kind = survey.groups()
        return kind.replace("-", "") + "S" + number
    match = PROVISIONAL.match(designation)
    if not match:
        return None
    year, half_month, letter, cycle = match.groups()
    cycle = int(cycle or 0)
    if cycle >= 620:
        return None
    cycle_code = packed_digit(cycle // 10) + str(cycle % 10)
    return "%s%s%s%s%s" % (packed_century(int(year)), year[2:], half_month, cycle_code, letter)


def packed_number(number):
    """The 5-character packed form of a minor-planet number: 00001 ... 99999,
    then A0000 for 100000 ... z9999 for 619999, then ~0000 in base 62."""
    if number < 100000:
        return "%05d" % number
    if number < 620000:
        return packed_digit(number // 10000) + "%04d" % (number % 10000)
    rest, code = number - 620000, ""
    for _ in range(4):
        rest, digit = divmod(rest, 62)
        code = packed_digit(digit) + code
    return "~" + code


NUMBERED_NAME = re.compile(r"^\s*(\d+)\s+(.*?)\s*$")
UNNUMBERED_NAME = re.compile(r"^\s*\((.*)\)\s*$")


def asteroid_identity(full_name):
    """(number or None, packed designation, readable designation) of a JPL
    "full_name": "     1 Ceres (A801 AA)" -> (1, "00001", "(1) Ceres"),
    "  3708 (1974 FV1)" -> (3708, "03708", "(3708) 1974 FV1"), "(2004 MN4)"
    -> (None, "K04M04N", "2004 MN4"). The packed designation is blank for a
    form it has none of."""
    numbered = NUMBERED_NAME.match(full_name)
    if numbered:
        number = int(numbered.group(1))
        rest = numbered.group(2)
        provisional = UNNUMBERED_NAME.match(rest)
        name = provisional.group(1) if provisional else re.sub(r"\s*\([^()]*\)$", "", rest)
        return number, packed_number(number), "(%d) %s" % (number, name)
    unnumbered = UNNUMBERED_NAME.match(full_name)
    designation = unnumbered.group(1) if unnumbered else full_name.strip()
    return None, packed_provisional(designation) or "", designation


PERIODIC_NAME = re.compile(r"^(\d+)([PDXI])(?:-([A-Z]+))?/")
COMET_DESIGNATION = re.compile(r"^([PCDXIA])/(-?\d{3,4}) ([A-Z]{1,2})(\d*)(?:-([A-Z]+))?")


def packed_comet_designation(name):
    """Columns 1-12 of a comet line: the periodic number and orbit type
    ("0001P" for 1P/Halley) or the orbit type and packed provisional
    designation ("    CK20F030" for C/2020 F3), a fragment as the small
    letter of column 12; blank for a form the packing does not hold."""
    periodic = PERIODIC_NAME.match(name)
    if periodic:
        number, kind, fragment = periodic.groups()
        if int(number) > 9999 or (fragment and len(fragment) > 1):
            return ""
        return ("%04d%s" % (int(number), kind)).ljust(11) + (fragment.lower() if fragment else " ")
    provisional = COMET_DESIGNATION.match(name)
    if not provisional:
        return ""
    kind, year, letters, cycle, fragment = provisional.groups()
    year = int(year)
    cycle = int(cycle or 0)
    if not 1000 <= year <= 6199 or len(letters) != 1 or cycle >= 620 or (fragment and len(fragment) > 1):
        return ""
    code = "%s%02d%s%s%d" % (packed_century(year), year % 100, letters, packed_digit(cycle // 10), cycle % 10)
    return "    " + kind + code + (fragment.lower() if fragment else "0")


def comet_key(name):
    """What names one comet in both sets: "1P" for 1P/Halley, "73P-B" for a
    fragment, otherwise the provisional designation ("C/2020 F3")."""
    periodic = PERIODIC_NAME.match(name)
    if periodic:
        number, kind, fragment = periodic.groups()
        return "%d%s%s" % (int(number), kind, "-" + fragment if fragment else "")
    return re.sub(r"\s*\(.*$", "", name).strip()


# --- Fields ------------------------------------------------------------------

def fixed(value, width, decimals):
    """A number right-aligned in width characters with the given decimals, or
    as many as still fit (a far object's semi-major axis)."""
    for places in range(decimals, -1, -1):
        text = "%*.*f" % (width, places, value)
        if len(text) <= width:
            return text
    raise ValueError("%r does not fit in %d characters" % (value, width))


def put(line, first, last, text):
    """Writes text into the columns first..last (counted from 1) of a list of characters."""
    width = last - first + 1
    if len(text) > width:
        raise ValueError("%r is wider than columns %d-%d" % (text, first, last))
    line[first - 1:last] = list(text.ljust(width))


def number_field(row, fields, name):
    """The row's value of the named field as a float; None when the row has none."""
    value = row[fields[name]]
    if value is None or value == "":
        return None
    return float(value)


# --- Lines ---------------------------------------------------------------------

def asteroid_line(row, fields):
    """(number or None, line) of a JPL asteroid row; None when the row lacks an
    element or its orbit is open."""
    values = {key: number_field(row, fields, key) for key in ("H", "G", "epoch_mjd", "ma", "w", "om", "i", "e", "a")}
    if any(values[key] is None for key in ("H", "epoch_mjd", "ma", "w", "om", "i", "e", "a")):
        return None
    if values["e"] >= 1.0 or values["a"] <= 0.0:
        return None
    if not float(values["epoch_mjd"]).is_integer():
        return None
    number, packed, readable = asteroid_identity(row[fields["full_name"]])
    a = values["a"]
    g = values["G"] if values["G"] is not None else DEFAULT_SLOPE_G
    line = [" "] * ASTEROID_LINE_LENGTH
    put(line, 1, 7, packed)
    put(line, 9, 13, fixed(values["H"], 5, 2))
    put(line, 15, 19, fixed(g, 5, 2))
    put(line, 21, 25, packed_epoch(values["epoch_mjd"]))
    put(line, 27, 35, fixed(values["ma"], 9, 5))
    put(line, 38, 46, fixed(values["w"], 9, 5))
    put(line, 49, 57, fixed(values["om"], 9, 5))
    put(line, 60, 68, fixed(values["i"], 9, 5))
    put(line, 71, 79, fixed(values["e"], 9, 7))
    put(line, 81, 91, fixed(GAUSS_DEGREES_PER_DAY / (a * math.sqrt(a)), 11, 8))
    put(line, 93, 103, fixed(a, 11, 7))
    put(line, 167, ASTEROID_LINE_LENGTH, readable[:ASTEROID_LINE_LENGTH - 166])
    return number, "".join(line).rstrip()


def comet_line(row, fields):
    """(key, line) of a JPL comet row; None when the row lacks an element or
    its perihelion passage lies outside the years the program reads."""
    values = {key: number_field(row, fields, key) for key in ("tp", "q", "e", "w", "om", "i", "epoch.mjd", "M1")}
    if any(values[key] is None for key in ("tp", "q", "e", "w", "om", "i")):
        return None
    # The day is written with four decimals: the date is taken from the rounded instant.
    year, month, day = calendar_date(round(values["tp"], 4))
    if not FIRST_PERIHELION_YEAR <= year <= LAST_PERIHELION_YEAR:
        return None
    name = row[fields["full_name"]].strip()
    line = [" "] * COMET_LINE_LENGTH
    put(line, 1, 12, packed_comet_designation(name))
    put(line, 15, 18, "%4d" % year)
    put(line, 20, 21, "%02d" % month)
    put(line, 23, 29, fixed(day, 7, 4))
    put(line, 31, 39, fixed(values["q"], 9, 6))
    put(line, 42, 49, fixed(values["e"], 8, 6))
    put(line, 52, 59, fixed(values["w"], 8, 4))
    put(line, 62, 69, fixed(values["om"], 8, 4))
    put(line, 72, 79, fixed(values["i"], 8, 4))
    epoch = values["epoch.mjd"]
    if epoch is not None and float(epoch).is_integer():
        epoch_year, epoch_month, epoch_day = calendar_date(epoch + 2400000.5)
        put(line, 82, 89, "%04d%02d%02d" % (epoch_year, epoch_month, int(epoch_day)))
    if values["M1"] is not None:
        put(line, 92, 95, fixed(values["M1"], 4, 1))
    # The program's reader ends the name 15 characters before the end of the line (column 153).
    put(line, 103, 153, name)
    return comet_key(name), "".join(line)


# --- Files -------------------------------------------------------------------

def read_table(path):
    """(rows, field index by name) of a JPL table."""
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    return table["data"], {name: i for i, name in enumerate(table["fields"])}


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\r\n") for line in f if line.strip()]


def mpc_asteroid_number(line):
    """The number of a numbered MPC asteroid line (packed columns 1-5), or None."""
    code = line[:5]
    if re.fullmatch(r"\d{5}", code):
        return int(code)
    if re.fullmatch(r"[A-Za-z]\d{4}", code):
        return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz".index(code[0]) * 10000 + int(code[1:])
    return None


def converted(table, line_of):
    """(what line_of made of each row it could take, how many rows it left out, how many rows) of a JPL
    table."""
    rows, fields = read_table(table)
    made = [m for m in (line_of(row, fields) for row in rows) if m is not None]
    return made, len(rows) - len(made), len(rows)


def asteroid_files(asteroids_table, mpc_folder, notes):
    """(numbered lines, unnumbered lines) of the asteroid files."""
    made, skipped, count = converted(asteroids_table, asteroid_line)
    numbered = {number: line for number, line in made if number is not None}
    unnumbered = [line for number, line in made if number is None]
    for line in read_lines(os.path.join(mpc_folder, MPC_ASTEROIDS_SAMPLE)):
        number = mpc_asteroid_number(line)
        if number is not None:
            numbered[number] = line
    if skipped:
        notes.append("%d of %d asteroid rows left out (an element missing, or an open orbit)" % (skipped, count))
    return [numbered[n] for n in sorted(numbered)], unnumbered


def comet_file(comets_table, mpc_folder, notes):
    """The lines of the comet file: the MPC excerpt's, then the JPL comets it does not hold."""
    lines = read_lines(os.path.join(mpc_folder, MPC_COMETS_SAMPLE))
    known = {comet_key(line[102:].split("  ")[0].strip()) for line in lines}
    made, left_out, count = converted(comets_table, comet_line)
    for key, line in made:
        if key not in known:
            known.add(key)
            lines.append(line)
    if left_out:
        notes.append("%d of %d comet rows left out (an element missing, or a perihelion before %d or after %d)"
                     % (left_out, count, FIRST_PERIHELION_YEAR, LAST_PERIHELION_YEAR))
    return lines


def file_sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def stamp_path(target):
    return target + ".made"


def file_making(target):
    """The making with which the set-up wrote the file at `target`, or None
    when it did not write it (none there, a link, no stamp that matches)."""
    if os.path.islink(target) or not os.path.isfile(target):
        return None
    try:
        with open(stamp_path(target), encoding="ascii") as f:
            match = re.fullmatch(r"making (\d+)\nsha256 ([0-9a-f]{64})\n", f.read())
    except (OSError, UnicodeDecodeError):
        return None
    if not match or match.group(2) != file_sha256(target):
        return None
    return int(match.group(1))


def needs_making(target):
    """True when the file is missing or the set-up wrote it with an earlier making."""
    if not os.path.lexists(target):
        return True
    making = file_making(target)
    return making is not None and making < MAKING


def write_with_stamp(target, lines):
    """Writes the lines (LF ends) to target, replacing it only once complete, and its stamp."""
    os.makedirs(os.path.dirname(target), exist_ok=True)
    for path, text in ((target, "".join(line + "\n" for line in lines)), (stamp_path(target), None)):
        if text is None:
            text = "making %d\nsha256 %s\n" % (MAKING, file_sha256(target))
        temporary = "%s.part.%d" % (path, os.getpid())
        try:
            with open(temporary, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
            os.replace(temporary, path)
        except BaseException:
            if os.path.exists(temporary):
                os.remove(temporary)
            raise


def install(data_directory, asteroids_table, comets_table, mpc_folder):
    """Writes the three files under data_directory/data where they need it;
    returns what was left out of them (texts for the standard output)."""
    notes = []
    folder = os.path.join(data_directory, "data")
    targets = {name: os.path.join(folder, name) for name in (ASTEROIDS_FILE, UNUSUAL_FILE, COMETS_FILE)}
    if needs_making(targets[ASTEROIDS_FILE]) or needs_making(targets[UNUSUAL_FILE]):
        numbered, unnumbered = asteroid_files(asteroids_table, mpc_folder, notes)
        for name, lines in ((ASTEROIDS_FILE, numbered), (UNUSUAL_FILE, unnumbered)):
            if needs_making(targets[name]):
                write_with_stamp(targets[name], lines)
    if needs_making(targets[COMETS_FILE]):
        write_with_stamp(targets[COMETS_FILE], comet_file(comets_table, mpc_folder, notes))
    return notes


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__.split("Usage: ")[1])
        return 2
    for note in install(*argv[1:]):
        print("prepare-data: " + note)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
