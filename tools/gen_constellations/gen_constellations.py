#!/usr/bin/env python3
"""Generates the constellation line, boundary vertex and boundary pair tables.

Reads the public stick-figure set (points in radians, J2000, with pen flags,
and the point range of each constellation row) and the public boundary set
(vertices in degrees, J2000, and segments as pairs of vertex numbers), checks
them, and writes:

- a header with the table sizes and the figure range of each constellation row
  (constexpr, so the name table can take its ranges from it);
- a source defining ConstellationLines, BoundaryVertices (right ascension and
  declination packed as hours.minutes and degrees.arcminutes, the minutes kept
  with their fraction so that nothing is lost to the packing) and BoundaryPairs.

Any inconsistency of the input stops the build with a message naming the file
and the line.
"""

import argparse
import csv
import math
import os
import sys

CONSTELLATION_ROWS = 88

ATTRIBUTION = (
    "// Figures: Marc van der Sluys, ConstellationLines, doi:10.5281/zenodo.10397192 (CC BY 4.0),\n"
    "// positions from the Yale Bright Star Catalogue (CDS V/50). Boundaries: Davenhall & Leggett,\n"
    "// CDS VI/49, J2000, as converted by d3-celestial (c) 2015 Olaf Frohn, BSD-3-Clause."
)


class DataError(Exception):
    pass


def read_rows(path, columns):
    try:
        with open(path, newline="", encoding="utf-8") as f:
            reader = csv.DictReader(f)
            missing = [c for c in columns if c not in (reader.fieldnames or [])]
            if missing:
                raise DataError(f"{path}: missing columns {', '.join(missing)}")
            return [(n + 2, row) for n, row in enumerate(reader)]
    except OSError as e:
        raise DataError(f"{path}: {e.strerror}") from e


def number(path, line, row, column, kind=float):
    try:
        value = kind(row[column])
    except (TypeError, ValueError):
        raise DataError(f"{path}:{line}: column {column} is not a number: {row[column]!r}")
    if kind is float and not math.isfinite(value):
        raise DataError(f"{path}:{line}: column {column} is not finite")
    return value


def read_figures(points_path, ranges_path):
    points = []
    for line, row in read_rows(points_path, ["point", "constellation_row", "ra_rad", "dec_rad", "pen"]):
        index = number(points_path, line, row, "point", int)
        if index != len(points):
            raise DataError(f"{points_path}:{line}: point {index} out of order (expected {len(points)})")
        owner = number(points_path, line, row, "constellation_row", int)
        ra = number(points_path, line, row, "ra_rad")
        dec = number(points_path, line, row, "dec_rad")
        pen = number(points_path, line, row, "pen", int)
        if not 0 <= owner < CONSTELLATION_ROWS:
            raise DataError(f"{points_path}:{line}: constellation row {owner} outside 0..87")
        if not (0.0 <= ra < 2.0 * math.pi and -math.pi / 2 <= dec <= math.pi / 2):
            raise DataError(f"{points_path}:{line}: position ({ra}, {dec}) is not a valid RA/Dec in radians")
        if pen not in (0, 1):
            raise DataError(f"{points_path}:{line}: pen flag {pen} is neither 0 nor 1")
        points.append((owner, ra, dec, pen))
    if not points:
        raise DataError(f"{points_path}: no points")
    if points[0][3] != 0:
        raise DataError(f"{points_path}: the first point does not start a polyline")

    ranges = [None] * CONSTELLATION_ROWS
    abbreviations = [None] * CONSTELLATION_ROWS
    for line, row in read_rows(ranges_path, ["constellation_row", "abbr", "first_point", "end_point"]):
        owner = number(ranges_path, line, row, "constellation_row", int)
        first = number(ranges_path, line, row, "first_point", int)
        end = number(ranges_path, line, row, "end_point", int)
        if not 0 <= owner < CONSTELLATION_ROWS or ranges[owner] is not None:
            raise DataError(f"{ranges_path}:{line}: constellation row {owner} invalid or repeated")
        if not 0 <= first < end <= len(points):
            raise DataError(f"{ranges_path}:{line}: range [{first}, {end}) outside the {len(points)} points")
        if points[first][3] != 0:
            raise DataError(f"{ranges_path}:{line}: the figure of row {owner} does not start with pen flag 0")
        for k in range(first, end):
            if points[k][0] != owner:
                raise DataError(f"{ranges_path}:{line}: point {k} belongs to row {points[k][0]}, not {owner}")
        abbreviation = row["abbr"].strip()
        if len(abbreviation) != 3 or not abbreviation.isalpha():
            raise DataError(f"{ranges_path}:{line}: abbreviation {abbreviation!r} is not three letters")
        ranges[owner] = (first, end)
        abbreviations[owner] = abbreviation
    if None in ranges:
        raise DataError(f"{ranges_path}: no range for row {ranges.index(None)}")
    covered = sorted(ranges)
    position = 0
    for first, end in covered:
        if first != position:
            raise DataError(f"{ranges_path}: the ranges leave a gap or overlap at point {position}")
        position = end
    if position != len(points):
        raise DataError(f"{ranges_path}: the ranges end at point {position}, the table has {len(points)}")
    return points, ranges, abbreviations


def pack_hours_minutes(degrees):
    """RA in degrees to hours + minutes of time / 100 (minutes with 6 decimals)."""
    minutes = round((degrees % 360.0) * 4.0, 6)
    hours, minutes = divmod(minutes, 60.0)
    hours %= 24
    return round(hours + minutes / 100.0, 8)


def pack_degrees_minutes(degrees):
    """Dec in degrees to ±(degrees + arcminutes / 100) (minutes with 6 decimals)."""
    sign = -1.0 if degrees < 0 else 1.0
    minutes = round(abs(degrees) * 60.0, 6)
    whole, minutes = divmod(minutes, 60.0)
    return sign * round(whole + minutes / 100.0, 8)


def read_boundaries(vertices_path, segments_path):
    vertices = []
    for line, row in read_rows(vertices_path, ["vertex", "ra_deg", "dec_deg"]):
        index = number(vertices_path, line, row, "vertex", int)
        if index != len(vertices):
            raise DataError(f"{vertices_path}:{line}: vertex {index} out of order (expected {len(vertices)})")
        ra = number(vertices_path, line, row, "ra_deg")
        dec = number(vertices_path, line, row, "dec_deg")
        if not (0.0 <= ra < 360.0 and -90.0 <= dec <= 90.0):
            raise DataError(f"{vertices_path}:{line}: position ({ra}, {dec}) is not a valid RA/Dec in degrees")
        vertices.append((pack_hours_minutes(ra), pack_degrees_minutes(dec)))
    if not vertices:
        raise DataError(f"{vertices_path}: no vertices")

    pairs = []
    for line, row in read_rows(segments_path, ["segment", "v1", "v2"]):
        index = number(segments_path, line, row, "segment", int)
        if index != len(pairs):
            raise DataError(f"{segments_path}:{line}: segment {index} out of order (expected {len(pairs)})")
        first = number(segments_path, line, row, "v1", int)
        second = number(segments_path, line, row, "v2", int)
        if not (0 <= first < len(vertices) and 0 <= second < len(vertices)):
            raise DataError(f"{segments_path}:{line}: vertex rows ({first}, {second}) outside 0..{len(vertices) - 1}")
        pairs.append((first, second))
    if not pairs:
        raise DataError(f"{segments_path}: no segments")
    return vertices, pairs


def write_text(path, text):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def header_text(points, ranges, abbreviations, vertices, pairs, sources):
    out = [
        "// Generated by tools/gen_constellations/gen_constellations.py; do not edit.",
        "// Sources: " + ", ".join(os.path.basename(s) for s in sources),
        ATTRIBUTION,
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstddef>",
        "#include <cstdint>",
        "",
        f"inline constexpr std::size_t ConstellationLinePointCount = {len(points)};",
        f"inline constexpr std::size_t BoundaryVertexCount = {len(vertices)};",
        f"inline constexpr std::size_t BoundaryPairCount = {len(pairs)};",
        "",
        "// Half-open point range [first, end) of the figure of each constellation row.",
        f"inline constexpr std::array<std::array<std::uint32_t, 2>, {CONSTELLATION_ROWS}> ConstellationFigureLineRanges = {{{{",
    ]
    out += [f"    {{{first}, {end}}}, // {abbreviations[r]}" for r, (first, end) in enumerate(ranges)]
    out += [
        "}};",
        "",
        "// Abbreviation of the constellation each range was made for, by row.",
        f"inline constexpr std::array<const char *, {CONSTELLATION_ROWS}> ConstellationFigureLineAbbreviations = {{{{",
    ]
    out += [f'    "{a}",' for a in abbreviations]
    out += ["}};", ""]
    return "\n".join(out)


def source_text(points, vertices, pairs, sources):
    out = [
        "// Generated by tools/gen_constellations/gen_constellations.py; do not edit.",
        "// Sources: " + ", ".join(os.path.basename(s) for s in sources),
        ATTRIBUTION,
        '#include "ephemeris/ConstellationLineTables.h"',
        "",
        "const std::array<ConstellationLinePoint, ConstellationLinePointCount> ConstellationLines = {{",
    ]
    out += [f"    {{{ra!r}, {dec!r}, {pen}}}," for _, ra, dec, pen in points]
    out += [
        "}};",
        "",
        "std::array<BoundaryVertex, BoundaryVertexCount> BoundaryVertices = {{",
    ]
    out += [f"    {{{i}, {ra!r}, {dec!r}, 0.0, 0.0}}," for i, (ra, dec) in enumerate(vertices)]
    out += [
        "}};",
        "",
        "const std::array<BoundaryPair, BoundaryPairCount> BoundaryPairs = {{",
    ]
    out += [f"    {{{a}, {b}}}," for a, b in pairs]
    out += ["}};", ""]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--figure-points", required=True)
    parser.add_argument("--figure-ranges", required=True)
    parser.add_argument("--boundary-vertices", required=True)
    parser.add_argument("--boundary-segments", required=True)
    parser.add_argument("--header", required=True, help="generated header to write")
    parser.add_argument("--source", required=True, help="generated source to write")
    args = parser.parse_args()
    sources = [args.figure_points, args.figure_ranges, args.boundary_vertices, args.boundary_segments]
    try:
        points, ranges, abbreviations = read_figures(args.figure_points, args.figure_ranges)
        vertices, pairs = read_boundaries(args.boundary_vertices, args.boundary_segments)
    except DataError as e:
        print(f"gen_constellations: {e}", file=sys.stderr)
        return 1
    write_text(args.header, header_text(points, ranges, abbreviations, vertices, pairs, sources))
    write_text(args.source, source_text(points, vertices, pairs, sources))
    return 0


if __name__ == "__main__":
    sys.exit(main())
