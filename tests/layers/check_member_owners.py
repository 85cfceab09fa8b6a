#!/usr/bin/env python3
"""Checks that each fact of the main view's class chain is written by its owner only.

Usage: check_member_owners.py <project folder> [--seed]

The owners stand in member_owners.tsv beside this script: one row a line, the member or the fact and the
file that owns it, separated by a tab. A member's row covers all its facts (a record's fields, a table's
columns); a row of one fact (`frameState.fieldOfView`, `Cometes[].Nom`) takes precedence over it. A row
that names several files is a fact still written from each of them: each must still write it (the list
only shrinks), and no other file may. tools/member_writers.py says what a fact and a write are, and what
its scan cannot see.

Faults, printed as file:line: message (exit status 1 when there is any):
  - a write of a fact outside its owner;
  - a write of a fact that no row covers (a new member: name its owner);
  - a row for a member or fact the chain does not have, or naming a file that does not exist;
  - a file of a shared row that no longer writes the fact (take it out of the row).
--seed prints a table of the writers as they are now (each member's row the files most of its facts
have, a row for each fact written by others), to start or rebuild the table from.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "member_owners.tsv")


def load_writers_module(root):
    sys.dont_write_bytecode = True  # leaves nothing in the source folder
    sys.path.insert(0, os.path.join(root, "tools"))
    import member_writers  # noqa: E402
    sys.path.pop(0)
    return member_writers


def read_table(path):
    """{member or fact: ([files], line number)}, and the faults of malformed lines."""
    rows, faults = {}, []
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 2 or not parts[1].split():
                faults.append(f"{os.path.basename(path)}:{number}: a row is a member or fact, a tab and its "
                              "owner file(s)")
                continue
            if parts[0] in rows:
                faults.append(f"{os.path.basename(path)}:{number}: {parts[0]} has a row already")
            rows[parts[0]] = (parts[1].split(), number)
    return rows, faults


def row_of(rows, fact, member):
    return rows.get(fact) or rows.get(member)


def check(root, table=TABLE, files=None):
    mw = load_writers_module(root)
    chain, writes = mw.scan(root, files)
    rows, faults = read_table(table)
    facts = chain.facts()
    name = os.path.basename(table)
    for key, (owners, number) in sorted(rows.items(), key=lambda r: r[1][1]):
        if key not in facts:
            faults.append(f"{name}:{number}: {key} is no member or fact of the view chain")
        for owner in owners:
            if not os.path.isfile(os.path.join(root, owner)):
                faults.append(f"{name}:{number}: {owner} does not exist")
    written = {}
    for fact, f, line, how in writes:
        member = chain.member_of(fact)
        row = row_of(rows, fact, member)
        key = fact if fact in rows else member
        if row is None:
            faults.append(f"{f}:{line}: {fact} written ({how}), and no row of {name} names its owner")
            continue
        written.setdefault(key, set()).add(f)
        if f not in row[0]:
            owner = row[0][0] if len(row[0]) == 1 else " or ".join(row[0])
            faults.append(f"{f}:{line}: {fact} written ({how}) outside its owner {owner}")
    for key, (owners, number) in rows.items():
        if len(owners) > 1:
            for owner in owners:
                if owner not in written.get(key, set()):
                    faults.append(f"{name}:{number}: {owner} no longer writes {key}: take it out of the row")
    return faults


def seed(root):
    mw = load_writers_module(root)
    chain, writes = mw.scan(root)
    by_fact = mw.writers(writes)
    by_member = {}
    for fact, files in by_fact.items():
        by_member.setdefault(chain.member_of(fact), {})[fact] = tuple(sorted(files))
    lines = []
    for member in sorted(by_member):
        sets = list(by_member[member].values())
        # the member's row is the row of the member itself written whole, when it is
        common = by_member[member].get(member) or max(set(sets), key=lambda s: (sets.count(s), -len(s)))
        lines.append(f"{member}\t{' '.join(common)}")
        for fact, files in sorted(by_member[member].items()):
            if files != common:
                lines.append(f"{fact}\t{' '.join(files)}")
    return lines


def main(argv):
    if len(argv) not in (2, 3) or not os.path.isdir(argv[1]) or (len(argv) == 3 and argv[2] != "--seed"):
        print("usage: check_member_owners.py <project folder> [--seed]", file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1])
    if len(argv) == 3:
        print("\n".join(seed(root)))
        return 0
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) against the owners of the view chain's members")
        return 1
    rows, _ = read_table(TABLE)
    shared = sum(1 for owners, _ in rows.values() if len(owners) > 1)
    print(f"every write of the view chain's members is in its owner ({len(rows)} rows, {shared} still shared)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
