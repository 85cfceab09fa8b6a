#!/usr/bin/env python3
"""Writes JPL DE405, as Debian's casacore-data-jpl-de405 table holds it, in
the text form of the ephemeris library (KSIZE line, groups 1010 to 1070, then
the text blocks), for de405_text2bin to turn into a binary ephemeris file.

Usage: de405_to_text.py <casacore DE405 table folder> <output text file or ->

Needs Debian's python3-casacore (run it with /usr/bin/python3)."""
import sys

MJD_TO_JD = 2400000.5
# Table keywords that describe the table itself; the ephemeris constants follow
# them in JPL's own order (DENUM, LENUM, TDATEF, TDATEB, CENTER, CLIGHT, AU, ...).
TABLE_KEYWORDS = {"VS_CREATE", "VS_DATE", "VS_VERSION", "VS_TYPE", "TAB_VERSION", "MJD0", "dMJD"}


def classic(value):
    """Classic JPL number style: mantissa 0.ddd (18 digits), exponent letter D."""
    text = "%.17E" % value
    if "E" not in text or "." not in text:
        raise ValueError("not a finite number: %r" % value)
    mantissa, exponent = text.split("E")
    sign = ""
    if mantissa[0] in "+-":
        sign = "-" if mantissa[0] == "-" else ""
        mantissa = mantissa[1:]
    digits = mantissa.replace(".", "")
    return "%26s" % ("%s0.%sD%+03d" % (sign, digits, int(exponent) + 1))


def write_values(out, values):
    for i in range(0, len(values), 3):
        out.write("".join(classic(v) for v in values[i:i + 3]) + "\n")


def group(out, name):
    out.write(" \n%s\n \n" % name)


def record_length(ipt):
    """Doubles per block from the pointer table (13 bodies, nutation has 2 components)."""
    running = 3
    for body, (first, ncf, sub) in enumerate(ipt):
        if first and ncf and sub:
            running += ncf * sub * (2 if body == 11 else 3)
    return running - 1


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    import casacore.tables as ct

    table = ct.table(sys.argv[1], ack=False)
    keywords = table.getkeywords()
    names = [k for k in keywords.keys() if k not in TABLE_KEYWORDS]
    values = [float(keywords[k]) for k in names]
    if names[0] != "DENUM" or "AU" not in names or "EMRAT" not in names:
        raise SystemExit("de405_to_text: the table's constants are not in JPL order (DENUM first)")
    if any(len(n) > 6 for n in names):
        raise SystemExit("de405_to_text: a constant name is longer than 6 characters")

    description = [int(v) for v in table.getcolkeywords("x")["Description"]]
    rows, columns = 3, len(description) // 3
    ipt = [tuple(description[r * columns + c] for r in range(rows)) for c in range(columns)]
    ncoeff = record_length(ipt)

    step = float(keywords["dMJD"])
    mjd = table.getcol("MJD")
    count = len(mjd)
    for k in range(1, count):
        if mjd[k] - mjd[k - 1] != step:
            raise SystemExit("de405_to_text: blocks %d and %d are not contiguous" % (k - 1, k))
    start = mjd[0] + MJD_TO_JD
    end = mjd[-1] + step + MJD_TO_JD
    denum = int(keywords["DENUM"])
    lenum = int(keywords.get("LENUM", denum))

    out = sys.stdout if sys.argv[2] == "-" else open(sys.argv[2], "w")
    out.write("KSIZE=%6d    NCOEFF=%6d\n" % (2 * ncoeff, ncoeff))
    group(out, "GROUP   1010")
    out.write("JPL Planetary Ephemeris DE%03d/LE%03d\n" % (denum, lenum))
    out.write("Start Epoch: JED=%11.1f\n" % start)
    out.write("Final Epoch: JED=%11.1f\n" % end)
    group(out, "GROUP   1030")
    out.write("%12.2f%12.2f%11.0f.\n" % (start, end, step))
    group(out, "GROUP   1040")
    out.write("%6d%6d\n" % (len(names), 6))
    for i in range(0, len(names), 10):
        fields = ["  %-6s" % n for n in names[i:i + 10]]
        fields += [" " * 8] * (10 - len(fields))
        out.write("".join(fields) + "\n")
    group(out, "GROUP   1041")
    out.write("%6d\n" % len(values))
    write_values(out, values)
    group(out, "GROUP   1050")
    for r in range(3):
        out.write("".join("%6d" % row[r] for row in ipt) + "\n")
    group(out, "GROUP   1070")

    coefficients = ncoeff - 2
    for k in range(count):
        x = table.getcell("x", k)
        if len(x) < coefficients:
            raise SystemExit("de405_to_text: block %d holds %d coefficients, %d expected" % (k, len(x), coefficients))
        block_start = mjd[k] + MJD_TO_JD
        out.write("%6d%6d\n" % (k + 1, ncoeff))
        write_values(out, [block_start, block_start + step] + [float(v) for v in x[:coefficients]])
    if out is not sys.stdout:
        out.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
