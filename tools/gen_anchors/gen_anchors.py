#!/usr/bin/env python3
"""Writes the bridge classes between the Qt Quick screens and the program.

Usage: gen_anchors.py <output folder> <table.tsv>...

Each table (screens/anchors/<Class>.tsv, described in screens/anchors/README.md)
gives one class: its change signals, its properties in declaration order and its
invokable methods in declaration order. For every table the script writes
<output folder>/<Class>.h and <Class>.cpp: a QObject subclass with one member
per property, Q_PROPERTY declarations with READ, WRITE and NOTIFY, the change
signals and the invokable setter methods.

Every store into a property (its WRITE function or one of its setter methods)
emits the property's NOTIFY signal, so that a screen's bindings follow what the
program writes; a store whose row names another signal emits that one after it.

The script checks the tables against each other (a setter named in a property
row must exist as a method row writing that property, every signal must be
declared, names must be unique) and stops with a message on the first fault, so
that a typo in a table fails the build instead of reaching the screens.
"""
import os
import sys

# Property types and the C++ type of their member, parameter and zero value.
TYPES = {
    "double": ("double", "double", "0.0"),
    "float": ("double", "float", "0.0"),  # float property over a double member
    "int": ("int", "int", "0"),
    "bool": ("bool", "bool", "false"),
    "QString": ("QString", "const QString &", None),
    "QStringList": ("QStringList", "const QStringList &", None),
    "QByteArray": ("QByteArray", "const QByteArray &", None),
    "QList<double>": ("QList<double>", "const QList<double> &", None),
    "QVariantList": ("QVariantList", "const QVariantList &", None),
}
SIGNALS = ("CheckedChanged", "ValueChanged", "TextChanged", "Clicked", "ModelChanged", "comboListChanged",
           "textEdited")
# Methods whose body is not a plain store: name -> (return type, parameter type).
SPECIALS = {
    "get_modules_actives": ("bool", "int"),
    "set_modules_actives": ("void", "int"),
    "getTimeLine": ("double", "int"),
    "getNbElementsTimeLine": ("int", "-"),
    "getTimeLineText": ("QString", "int"),
}


class TableError(Exception):
    pass


def read_table(path):
    cls = {"file": path, "name": None, "context": None, "signals": [], "properties": [], "methods": [],
           "members": []}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cols = line.split("\t")
            where = f"{path}:{number}"
            kind = cols[0]
            want = {"class": 2, "context": 2, "signal": 2, "property": 7, "method": 6, "member": 4}
            if kind not in want:
                raise TableError(f"{where}: unknown row kind '{kind}'")
            if len(cols) != want[kind]:
                raise TableError(f"{where}: a '{kind}' row has {want[kind]} columns, this one {len(cols)}")
            if kind == "class":
                cls["name"] = cols[1]
            elif kind == "context":
                cls["context"] = cols[1]
            elif kind == "signal":
                if cols[1] not in SIGNALS:
                    raise TableError(f"{where}: '{cols[1]}' is not one of the change signals {SIGNALS}")
                cls["signals"].append(cols[1])
            elif kind == "property":
                _, name, typ, initial, notify, emits, setter = cols
                if typ not in TYPES:
                    raise TableError(f"{where}: unknown type '{typ}'")
                cls["properties"].append(dict(name=name, type=typ, initial=initial, notify=notify, emits=emits,
                                              setter=setter, where=where))
            elif kind == "method":
                _, name, ret, arg, prop, emits = cols
                cls["methods"].append(dict(name=name, ret=ret, arg=arg, prop=prop, emits=emits, where=where))
            elif kind == "member":
                _, name, typ, initial = cols
                if typ not in TYPES:
                    raise TableError(f"{where}: unknown type '{typ}'")
                cls["members"].append(dict(name=name, type=typ, initial=initial, where=where))
    check(cls)
    return cls


def check(cls):
    path = cls["file"]
    if not cls["name"] or cls["context"] is None:
        raise TableError(f"{path}: 'class' and 'context' rows are required")
    if os.path.splitext(os.path.basename(path))[0] != cls["name"]:
        raise TableError(f"{path}: the file is not named after its class {cls['name']}")
    if len(set(cls["signals"])) != len(cls["signals"]):
        raise TableError(f"{path}: a signal is declared twice")
    props = {}
    for p in cls["properties"]:
        if p["name"] in props:
            raise TableError(f"{p['where']}: property '{p['name']}' declared twice")
        props[p["name"]] = p
        for s in (p["notify"],) + ((p["emits"],) if p["emits"] != "-" else ()):
            if s not in cls["signals"]:
                raise TableError(f"{p['where']}: signal '{s}' is not declared by the class")
    methods = {}
    for m in cls["methods"]:
        if m["name"] in methods:
            raise TableError(f"{m['where']}: method '{m['name']}' declared twice")
        if m["name"] in props:
            raise TableError(f"{m['where']}: method '{m['name']}' has a property's name")
        methods[m["name"]] = m
        if m["prop"] == "-":
            if SPECIALS.get(m["name"]) != (m["ret"], m["arg"]):
                raise TableError(f"{m['where']}: '{m['name']}' writes no property and is no known accessor")
            continue
        if m["prop"] not in props:
            raise TableError(f"{m['where']}: '{m['name']}' writes the unknown property '{m['prop']}'")
        p = props[m["prop"]]
        if m["ret"] != "void":
            raise TableError(f"{m['where']}: a setter returns nothing")
        # A setter takes the property's type; a float setter may store into a double or float property.
        if m["arg"] != p["type"] and not (m["arg"] == "float" and p["type"] in ("double", "float")):
            raise TableError(f"{m['where']}: '{m['name']}' takes {m['arg']}, property '{p['name']}' is {p['type']}")
        if m["emits"] != "-" and m["emits"] not in cls["signals"]:
            raise TableError(f"{m['where']}: signal '{m['emits']}' is not declared by the class")
        if p["setter"] != m["name"]:
            raise TableError(f"{m['where']}: property '{p['name']}' names '{p['setter']}' as its setter")
    for p in cls["properties"]:
        if p["setter"] != "-" and methods.get(p["setter"], {}).get("prop") != p["name"]:
            raise TableError(f"{p['where']}: setter '{p['setter']}' of '{p['name']}' has no method row")


def initial_value(typ, initial, where):
    """C++ initializer of a member; '-' (not set by the constructor) and 'empty' give the zero value."""
    member, _, zero = TYPES[typ]
    if initial in ("-", "empty"):
        return zero
    if typ in ("double", "float"):
        float(initial)
        return initial if "." in initial or "e" in initial else initial + ".0"
    if typ == "int":
        int(initial)
        return initial
    if typ == "bool":
        if initial not in ("true", "false"):
            raise TableError(f"{where}: bool initial value '{initial}'")
        return initial
    raise TableError(f"{where}: a {typ} starts empty ('empty' or '-'), not '{initial}'")


def store_signals(notify, emits):
    out = [notify]
    if emits not in ("-", notify):
        out.append(emits)
    return out


def generate(cls):
    name = cls["name"]
    props = {p["name"]: p for p in cls["properties"]}
    h = []
    h.append("#pragma once")
    h.append(f"// Generated by tools/gen_anchors/gen_anchors.py from screens/anchors/{name}.tsv: edit the table.")
    h.append("#include <QByteArray>")
    h.append("#include <QList>")
    h.append("#include <QObject>")
    h.append("#include <QString>")
    h.append("#include <QStringList>")
    h.append("#include <QVariantList>")
    h.append("")
    h.append(f"class {name} : public QObject")
    h.append("{")
    h.append("    Q_OBJECT")
    for p in cls["properties"]:
        h.append(f"    Q_PROPERTY({p['type']} {p['name']} READ read_{p['name']} WRITE write_{p['name']} "
                 f"NOTIFY {p['notify']})")
    h.append("")
    h.append("public:")
    context = cls["context"]
    h.append("    // Context property under which the screens see the object (empty: none).")
    h.append(f"    static constexpr const char *ContextProperty = \"{'' if context == '-' else context}\";")
    h.append("")
    h.append(f"    explicit {name}(QObject *parent = nullptr);")
    h.append("")
    h.append("    // READ and WRITE of the properties; a WRITE stores without any check and signals.")
    for p in cls["properties"]:
        member, param, _ = TYPES[p["type"]]
        h.append(f"    {p['type']} read_{p['name']}() const {{ return {cast(p['type'], 'm_' + p['name'])}; }}")
        h.append(f"    void write_{p['name']}({param} value);")
    h.append("")
    h.append("    // Methods the screens call, in declaration order.")
    for m in cls["methods"]:
        if m["prop"] == "-":
            arg = "" if m["arg"] == "-" else f"{TYPES[m['arg']][1]} index"
            h.append(f"    Q_INVOKABLE {m['ret']} {m['name']}({arg});")
        else:
            h.append(f"    Q_INVOKABLE void {m['name']}({TYPES[m['arg']][1]} value);")
    for mem in cls["members"]:
        h.append("")
        h.append("    // Read directly by the program (no property exposes it).")
        h.append(f"    {TYPES[mem['type']][0]} {mem['name']} = {initial_value(mem['type'], mem['initial'], mem['where'])};")
    h.append("")
    h.append("signals:")
    for s in cls["signals"]:
        h.append(f"    void {s}();")
    h.append("")
    h.append("private:")
    for p in cls["properties"]:
        member = TYPES[p["type"]][0]
        init = initial_value(p["type"], p["initial"], p["where"])
        h.append(f"    {member} m_{p['name']}{'{}' if init is None else ' = ' + init};")
    h.append("};")

    c = []
    c.append(f"// Generated by tools/gen_anchors/gen_anchors.py from screens/anchors/{name}.tsv: edit the table.")
    c.append(f'#include "screens/anchors/{name}.h"')
    c.append("")
    c.append(f"{name}::{name}(QObject *parent) : QObject(parent) {{}}")
    for p in cls["properties"]:
        _, param, _ = TYPES[p["type"]]
        c.append("")
        c.append(f"void {name}::write_{p['name']}({param} value)")
        c.append("{")
        c.extend(store_body(cls, p, store_signals(p["notify"], p["emits"])))
        c.append("}")
    for m in cls["methods"]:
        c.append("")
        if m["prop"] == "-":
            arg = "" if m["arg"] == "-" else f"{TYPES[m['arg']][1]} index"
            c.append(f"{m['ret']} {name}::{m['name']}({arg})")
            c.append("{")
            c.extend(special_body(cls, m))
            c.append("}")
        else:
            p = props[m["prop"]]
            c.append(f"void {name}::{m['name']}({TYPES[m['arg']][1]} value)")
            c.append("{")
            c.extend(store_body(cls, p, store_signals(p["notify"], m["emits"])))
            c.append("}")
    return "\n".join(h) + "\n", "\n".join(c) + "\n"


def cast(typ, expr):
    return f"float({expr})" if typ == "float" else expr


def store_body(cls, p, signals):
    body = [f"    m_{p['name']} = value;"]
    body += [f"    emit {s}();" for s in signals]
    return body


def special_body(cls, m):
    n = m["name"]
    if n == "get_modules_actives":
        return ["    return index >= 0 && index < m_liste_modules_actives.size() &&",
                "           m_liste_modules_actives.at(index) == QLatin1String(\"Y\");"]
    if n == "set_modules_actives":
        return ["    // Flips one entry (\"Y\" becomes \"N\", anything else \"Y\") and records its index;",
                "    // the check box already shows the new state, so nothing is signalled.",
                "    if (index < 0 || index >= m_liste_modules_actives.size())",
                "        return;",
                "    const bool active = m_liste_modules_actives.at(index) == QLatin1String(\"Y\");",
                "    m_liste_modules_actives[index] = active ? QStringLiteral(\"N\") : QStringLiteral(\"Y\");",
                "    index_modules_actives = index;"]
    if n == "getTimeLine":
        return ["    return index >= 0 && index < m_TimeLine.size() ? m_TimeLine.at(index) : 0.0;"]
    if n == "getNbElementsTimeLine":
        return ["    return int(m_TimeLine.size());"]
    if n == "getTimeLineText":
        return ["    return index >= 0 && index < m_TimeLineText.size() ? m_TimeLineText.at(index) : QString();"]
    raise TableError(f"{m['where']}: no body for '{n}'")


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    try:
        classes = [read_table(p) for p in argv[2:]]
        for cls in classes:
            header, source = generate(cls)
            write_if_changed(os.path.join(out, cls["name"] + ".h"), header)
            write_if_changed(os.path.join(out, cls["name"] + ".cpp"), source)
    except (TableError, ValueError) as e:
        print(f"gen_anchors: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
