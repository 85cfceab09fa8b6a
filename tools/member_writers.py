#!/usr/bin/env python3
"""Which program files write each fact of the main view's class chain.

Usage: member_writers.py [project folder] [--top N] [--member NAME ...] [--sites] [--table] [--against REV]

The chain is read from its headers: QOrvalon3View and its base classes, down to Position3D. Each data
member of those classes holds facts:
  - a member of a plain type is one fact (`FacteurOrigine`);
  - a member that is a record of the project (a class or struct with data members) holds one fact per
    field (`frameState.fieldOfView`, `tickRules.changingModeTicks`) and the record itself, written whole
    or through its methods (`tickRules`);
  - a member that is a table of such records (std::vector, std::array, a C array) holds the table itself
    (`Cometes`: its size and order, written by push_back, clear, ...), its records written whole
    (`Cometes[]`) and one fact per field of the records (`Cometes[].Nom`).
A reference member (`float &FieldOfView = frameState.fieldOfView;`) is another name of what it refers to;
a const one writes nothing.

Every C++ file of the layer folders is scanned (tests/ and tools/ are not program sources). A write is an
assignment or compound assignment, ++ or --, a call of a mutating method (`push_back`, `clear`,
`setToIdentity`, ...), an address taken (outside a comparison and the sender of a connection), a stream
extraction into it, or the fact passed whole as an argument where every project function of that name
takes a non-const reference there (or a non-const pointer, for an array). Writes through a local
non-const reference or pointer bound to the fact (`auto &list = Cometes;`, `for (auto &c : Cometes)`) are
writes at the line they are made. A name is the chain's member in the body of a method of a chain class
(unless a local or a parameter of the same name hides it) and after `.` or `->` on `this` or on a name the
file (or its header) declares with a chain class type. The GL shader programs (ShaderProgram) are
resources: drawing with them (binding, setting uniforms, passing them on) is not a write, assigning them
or taking their address (the shader set's compile and link) is.

Output: the totals; the members written from the most files, with the files (each member counts the files
that write any of its facts); the facts written from the most files; and the files that write the field
of view. --member lists the files that write the named members or facts, --sites each write with its
line, --table one written fact a line: fact, class, access, count and writer files, tab-separated.
--against REV compares with the sources of a git revision of the project (scanned the same way): for the
N members written from the most files at REV, the files that write each there and now, and the totals.

Limits of a scan without a compiler: a function's parameters are known by its name only (an overload
taking a non-const reference where another does not is not counted); an object of a chain type reached
through a function's result (`view()->FieldOfView`) or under a name the file does not declare with its
chain type is not seen; a write through an iterator, through a pointer handed out by a function, a
`const_cast`, a macro, or a mutating method outside the list below is not seen; a local whose declaration
the type test does not recognise (the second declarator of a declaration) does not hide a member.
"""
import os
import re
import sys

# Top folders that hold no program source.
NOT_PROGRAM = {"tests", "tools", "resources", "cmake"}
SOURCE_SUFFIXES = (".h", ".cpp")
CHAIN_TOP = "QOrvalon3View"
FIELD_OF_VIEW = "frameState.fieldOfView"

# Methods that change the object they are called on (std and Qt containers, strings, matrices, timers,
# futures, smart pointers, colours, dates).
MUTATORS = {
    "push_back", "emplace_back", "pop_back", "push_front", "emplace_front", "pop_front", "emplace",
    "insert", "erase", "clear", "resize", "reserve", "shrink_to_fit", "assign", "swap", "fill", "append",
    "prepend", "push", "pop", "remove", "removeAt", "removeAll", "removeOne", "removeFirst", "removeLast",
    "removeIf", "take", "takeAt", "takeFirst", "takeLast", "replace", "squeeze", "chop", "truncate",
    "detach", "sort", "reset", "release", "start", "restart", "invalidate", "stop", "setFuture", "cancel",
    "waitForFinished", "setToIdentity", "translate", "rotate", "scale", "perspective", "ortho", "frustum",
    "lookAt", "optimize", "normalize", "setX", "setY", "setZ", "setW", "setScalar", "setVector", "setRow",
    "setColumn", "setRect", "setWidth", "setHeight", "setTopLeft", "setBottomRight", "setRgb", "setRgbF",
    "setAlpha", "setAlphaF", "setRed", "setGreen", "setBlue", "setRedF", "setGreenF", "setBlueF", "setHsv",
    "setNamedColor", "setPixel", "setPixelColor", "setDate", "setTime", "setTimeZone", "setOffsetFromUtc",
    "setTimeSpec", "setMSecsSinceEpoch", "setSecsSinceEpoch", "setNum", "setRawData", "setUnicode",
    "setPath", "setFile", "setFileName", "setUrl", "setScheme", "setHost", "setPort", "setQuery",
    "setDeadline", "setRemainingTime", "setPreciseDeadline", "setPreciseRemainingTime",
    "insert_or_assign", "try_emplace", "merge", "splice", "unique", "reverse", "emplace_hint", "extract",
    "setDevicePixelRatio", "setDotsPerMeterX", "setDotsPerMeterY", "setColorTable", "setOffset",
    "exchange", "store", "fetch_add", "fetch_sub", "test_and_set",
}
# Methods that hand out an element of a container (the chain goes on into the element).
ELEMENT_ACCESS = {"back", "front", "at", "first", "last", "operator[]", "data"}
# Functions of the standard library and Qt that change an argument: argument places (None: every one).
MUTATING_FUNCTIONS = {
    "swap": None, "qSwap": None, "exchange": {0}, "move": {0}, "getline": {1}, "sort": {0},
    "stable_sort": {0}, "fill": {0}, "fill_n": {0}, "copy": {2}, "copy_n": {2}, "copy_backward": {2},
    "transform": {2, 3}, "reverse": {0}, "shuffle": {0}, "iota": {0}, "memcpy": {0}, "memmove": {0},
    "memset": {0}, "generate": {0}, "generate_n": {0}, "replace": {0}, "rotate": {0}, "partial_sort": {0},
    "nth_element": {0}, "remove": {0}, "remove_if": {0}, "unique": {0}, "tie": None, "qDeleteAll": None,
    "modf": {1}, "frexp": {1}, "sincos": {1, 2}, "sincosf": {1, 2},
}
# Functions whose pointer arguments are never written through (the sender and receiver of a connection).
NOT_WRITING = {"connect", "disconnect", "qobject_cast", "Q_UNUSED", "qHash", "addressof"}
# Types whose objects are GL resources used by the drawing (only assigned or taken by address to be made).
RESOURCES = {"ShaderProgram"}
# Identifiers after which a name is not a declared one (keywords of statements and expressions).
NOT_TYPES = {
    "return", "case", "else", "new", "delete", "throw", "goto", "sizeof", "alignof", "typeid", "co_return",
    "co_yield", "co_await", "and", "or", "not", "do", "emit", "Q_EMIT", "using", "namespace", "operator",
    "template", "typename", "public", "private", "protected", "default", "if", "while", "for", "switch",
    "decltype", "noexcept", "static_assert", "this", "nullptr", "true", "false",
}
ASSIGNMENTS = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="}
CONTAINERS = {"vector", "array", "QVector", "QList", "deque", "QVarLengthArray"}
ELEMENT = "[]"

TOKEN = re.compile(
    r"(?P<id>[A-Za-z_]\w*)"
    r"|(?P<num>\.?\d(?:[eEpP][+-]|[\w.'])*)"
    r"|(?P<str>\"[^\"]*\"|'[^']*')"
    r"|(?P<op>->\*?|::|\+\+|--|<<=|>>=|<<|==|!=|<=|>=|&&|\|\||[+\-*/%&|^]=|\.\.\.|[^\s\w])")


class Token:
    __slots__ = ("kind", "text", "line", "spaced")

    def __init__(self, kind, text, line, spaced):
        self.kind, self.text, self.line, self.spaced = kind, text, line, spaced

    def __repr__(self):
        return f"{self.text}@{self.line}"


def clean(text):
    """text with comments, preprocessor lines and the insides of literals blanked (lines kept)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        line_start = False
        if c == "\n":
            out.append(c)
            line_start = True
            i += 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == "R" and text.startswith('R"', i) and not (i and (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            end = n if end < 0 else end + len(m.group(1)) + 2
            out.append(' "' + re.sub(r"[^\n]", " ", text[i + 2:end - 1]) + '"')
            i = end
        elif c == '"' or (c == "'" and not (i and (text[i - 1].isalnum() or text[i - 1] == "_"))):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j, n)
            out.append(c + " " * (j - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def tokenize(text):
    tokens, line, last = [], 1, 0
    for m in TOKEN.finditer(text):
        gap = text[last:m.start()]
        line += gap.count("\n")
        tokens.append(Token(m.lastgroup, m.group(), line, bool(gap) or not tokens))
        line += m.group().count("\n")
        last = m.end()
    return tokens


def match_close(tokens, i, opening, closing):
    """Index of the token closing the group opened at tokens[i]."""
    depth = 0
    for j in range(i, len(tokens)):
        t = tokens[j].text
        if t == opening:
            depth += 1
        elif t == closing:
            depth -= 1
            if depth == 0:
                return j
    return len(tokens) - 1


def split_top(tokens, separator=","):
    """tokens split at separators outside (), [], {} and template brackets."""
    parts, current, depth, angle = [], [], 0, 0
    for t in tokens:
        if t.text in "([{":
            depth += 1
        elif t.text in ")]}":
            depth -= 1
        elif t.text == "<" and depth == 0:
            angle += 1
        elif t.text == ">" and depth == 0 and angle:
            angle -= 1
        if t.text == separator and depth == 0 and angle == 0:
            parts.append(current)
            current = []
        else:
            current.append(t)
    if current:
        parts.append(current)
    return parts


def read(root, f):
    with open(os.path.join(root, f), encoding="utf-8", errors="replace") as text:
        return text.read()


# ---------------------------------------------------------------------------
# Classes and their data members

class Member:
    def __init__(self, name, cls, header, line, access, type_tokens, array, const):
        self.name, self.cls, self.header, self.line, self.access = name, cls, header, line, access
        self.type = [t.text for t in type_tokens]
        self.array, self.const = array, const
        self.pointer = False
        self.fields = None  # field names of a record, or of a table's records
        self.table = False


def class_bodies(token_lists):
    """{name: (header, body tokens, bases, default access)} of the classes and structs of the headers."""
    found = {}
    for f, tokens in token_lists.items():
        if not f.endswith(".h"):
            continue
        depth = 0
        for i, t in enumerate(tokens):
            if t.text == "{":
                depth += 1
            elif t.text == "}":
                depth -= 1
            if t.text not in ("class", "struct") or i + 1 >= len(tokens):
                continue
            if i and tokens[i - 1].text in ("enum", "friend", "<", ",", "("):
                continue
            name = tokens[i + 1].text
            j = i + 2
            while j < len(tokens) and tokens[j].text not in ("{", ";", "(", ")", "="):
                j += 1
            if j >= len(tokens) or tokens[j].text != "{":
                continue
            head = tokens[i + 2:j]
            bases = []
            if head and head[0].text in (":", "final"):
                for part in split_top(head[1:] if head[0].text == ":" else head[2:]):
                    names = [x.text for x in part if x.kind == "id" and x.text not in
                             ("public", "private", "protected", "virtual")]
                    if names:
                        bases.append(names[-1])
            end = match_close(tokens, j, "{", "}")
            found.setdefault(name, (f, tokens[j + 1:end], bases, "private" if t.text == "class" else "public"))
    return found


def data_members(body, cls, header, default_access):
    """([Member], {alias: (target, const)}) of the data members and reference members of a class body."""
    members, aliases = [], {}
    access, i, n, start = default_access, 0, len(body), 0
    while i < n:
        t = body[i].text
        if t in ("public", "private", "protected") and i + 1 < n and body[i + 1].text in (":", "slots"):
            access = t
            i += 2 if body[i + 1].text == ":" else 3
            start = i
        elif t in ("signals", "Q_SIGNALS") and i + 1 < n and body[i + 1].text == ":":
            i += 2
            start = i
        elif body[i].kind == "id" and re.fullmatch(r"Q_[A-Z_]+", t) and t not in ("Q_SIGNAL", "Q_SLOT",
                                                                                    "Q_INVOKABLE"):
            i += 1
            if i < n and body[i].text == "(":
                i = match_close(body, i, "(", ")") + 1
            start = i
        elif t == "{":
            head = body[start:i]
            texts = [x.text for x in head]
            close = match_close(body, i, "{", "}")
            angle, nested = 0, False
            for x in texts:
                angle += x == "<"
                angle -= x == ">"
                nested = nested or (angle == 0 and x in ("class", "struct", "union", "enum"))
            nested = nested and "=" not in texts and "(" not in texts
            function = not nested and head and (texts[-1] == ")" or texts[-1] in ("const", "override",
                                                                                  "noexcept", "final"))
            i = close + 1
            if function:
                start = i
        elif t == ";":
            declare(body[start:i], members, aliases, cls, header, access)
            i += 1
            start = i
        else:
            i += 1
    return members, aliases


def declare(statement, members, aliases, cls, header, access):
    texts = [x.text for x in statement]
    if not statement or texts[0] in ("using", "typedef", "friend", "static_assert", "template", "enum",
                                     "Q_SIGNAL", "Q_SLOT", "Q_INVOKABLE") or "operator" in texts:
        return
    if "{" in texts and any(x in texts[:texts.index("{")] for x in ("struct", "class", "union")):
        # `struct X {...} name{...};`: the declarators follow the body, of the type X
        k = texts.index("{")
        close = match_close(statement, k, "{", "}")
        statement = statement[k - 1:k] + statement[close + 1:]
        if len(statement) < 2:
            return
        texts = [x.text for x in statement]
    elif any(x in texts for x in ("struct", "class", "union")):
        # `class QOffscreenSurface *surface = nullptr;`
        statement = [x for x in statement if x.text not in ("struct", "class", "union")]
        texts = [x.text for x in statement]
    static = statement[0].text == "static"
    constexpr = any(x.text == "constexpr" for x in statement)
    type_tokens = None
    for part in split_top(statement):
        decl, initialiser, depth = part, [], 0
        for k, x in enumerate(part):
            if x.text in "([{":
                if x.text == "{" and depth == 0:
                    decl, initialiser = part[:k], part[k:]
                    break
                depth += 1
            elif x.text in ")]}":
                depth -= 1
            elif x.text == "=" and depth == 0:
                decl, initialiser = part[:k], part[k + 1:]
                break
        angle = 0
        for k, x in enumerate(decl):
            if x.text == "<":
                angle += 1
            elif x.text == ">":
                angle -= 1
            elif x.text == "(" and angle == 0:
                if not (k + 1 < len(decl) and decl[k + 1].text == "*"):
                    return  # a function; `(*name)(...)` is a pointer to one
                break
        array = False
        while decl and decl[-1].text == "]":
            depth, k = 0, len(decl) - 1
            while k >= 0:
                depth += decl[k].text == "]"
                depth -= decl[k].text == "["
                if depth == 0:
                    break
                k -= 1
            decl, array = decl[:max(k, 0)], True
        names = [k for k, x in enumerate(decl) if x.kind == "id"]
        if not names:
            continue
        at = names[-1]
        name = decl[at]
        # the declarator's own pointer and reference marks, outside template arguments and parentheses
        own, depth = [], 0
        for x in decl[:at]:
            depth += x.text in ("<", "(")
            depth -= x.text in (">", ")")
            if depth == 0 and x.text in ("*", "&", "&&"):
                own.append(x.text)
        if type_tokens is None:
            type_tokens, depth = [], 0
            for x in decl[:at]:
                depth += x.text in ("<", "(")
                depth -= x.text in (">", ")")
                if depth or x.text not in ("*", "&", "&&"):
                    type_tokens.append(x)
        if not type_tokens:
            continue
        pointer = "*" in own
        const = constexpr or (any(x.text == "const" for x in type_tokens[:1]) and not pointer)
        if "&" in own or "&&" in own:
            if initialiser and all(x.kind == "id" or x.text == "." for x in initialiser):
                aliases[name.text] = ("".join(x.text for x in initialiser), const)
            continue
        if static and constexpr:
            continue
        m = Member(name.text, cls, header, name.line, access, type_tokens, array, const)
        m.pointer = pointer
        members.append(m)


class Chain:
    """The chain's classes, their members by name, reference aliases and the records they hold."""

    def __init__(self, tokens):
        bodies = class_bodies(tokens)
        self.classes, order = [], [CHAIN_TOP]
        while order:
            cls = order.pop(0)
            if cls in bodies and cls not in self.classes:
                self.classes.append(cls)
                order += bodies[cls][2]
        self.members, self.aliases = {}, {}
        for cls in self.classes:
            header, body, _, access = bodies[cls]
            members, aliases = data_members(body, cls, header, access)
            for m in members:
                self.members.setdefault(m.name, m)
            self.aliases.update(aliases)
        fields_of = {}
        for m in self.members.values():
            record, table = self.record_type(m, bodies)
            if record is None:
                continue
            if record not in fields_of:
                header, body, _, access = bodies[record]
                fields_of[record] = [f.name for f in data_members(body, record, header, access)[0]
                                     if not f.const]
            if fields_of[record]:
                m.fields, m.table = fields_of[record], table
        self.names = set(self.members) | set(self.aliases)
        self.aliased_records = {target.split(".")[0] for target, _ in self.aliases.values() if "." in target}

    def record_type(self, m, bodies):
        """(record name, table) of a member holding a record or a table of records of the project."""
        if m.pointer or m.const:
            return None, False
        ids = [t for t in m.type if re.fullmatch(r"[A-Za-z_]\w*", t) and t not in
               ("std", "const", "static", "mutable", "inline", "class", "struct", "frame", "iconbar")]
        if not ids:
            return None, False
        if ids[0] in CONTAINERS and len(ids) > 1 and ids[1] in bodies:
            return ids[1], True
        if ids[-1] in bodies and ids[-1] not in RESOURCES and len(ids) == 1:
            return ids[-1], m.array
        return None, False

    def resolve(self, name, path):
        """The fact a member (or an alias) with the steps after it (field names and ELEMENT) writes;
        None for a const alias or a member that is not a fact."""
        if name in self.aliases:
            target, const = self.aliases[name]
            if const:
                return None
            parts = target.split(".")
            name, path = parts[0], parts[1:] + list(path)
        m = self.members.get(name)
        if m is None or m.const:
            return None
        if not m.fields:
            return name
        if m.table:
            if not path or path[0] != ELEMENT:
                return name
            if len(path) > 1 and path[1] in m.fields:
                return f"{name}[].{path[1]}"
            return f"{name}[]"
        if path and path[0] in m.fields:
            return f"{name}.{path[0]}"
        return name

    def member_of(self, fact):
        return re.match(r"\w+", fact).group()

    def member_key(self, fact):
        """The member a fact counts for: its member, or the field of a record that reference members
        reach into (`frameState.fieldOfView`, which FieldOfView names)."""
        member = self.member_of(fact)
        if member in self.aliased_records and fact.startswith(member + "."):
            return ".".join(fact.split(".")[:2])
        return member

    def facts(self):
        """{fact: member} of every fact the chain's members hold."""
        out = {}
        for name, m in self.members.items():
            if m.const:
                continue
            out[name] = m
            if m.fields and m.table:
                out[f"{name}[]"] = m
            for field in m.fields or []:
                out[f"{name}[].{field}" if m.table else f"{name}.{field}"] = m
        return out


# ---------------------------------------------------------------------------
# Function signatures: the argument places a function takes by non-const reference or pointer

def parameter_flags(params):
    """[(reference, pointer)] of a declaration's parameters, None when they do not read as declared."""
    flags = []
    for part in split_top(params):
        texts = [x.text for x in part]
        if not part or texts == ["void"] or texts == ["..."]:
            continue
        if "=" in texts:
            part = part[:texts.index("=")]
        texts = [x.text for x in part]
        ids = [x for x in part if x.kind == "id"]
        if len(ids) < 2 and not any(x in ("&", "*", "&&") for x in texts):
            return None
        angle, const, ref, ptr = 0, False, False, False
        for k, x in enumerate(part):
            if x.text == "<":
                angle += 1
            elif x.text == ">":
                angle -= 1
            elif angle:
                continue
            elif x.text == "const":
                const = True
            elif x.text == "&":
                ref = not const or (k and part[k - 1].text == "*")
            elif x.text == "*":
                ptr, const = not const, False
            elif x.text == "[":
                ptr = not const
        flags.append((ref, ptr))
    return flags


def signatures(token_lists):
    """{function name: [flags of each declaration]} of the project's declarations and definitions."""
    found = {}
    for tokens in token_lists:
        for i in range(1, len(tokens) - 1):
            if tokens[i].kind != "id" or tokens[i + 1].text != "(":
                continue
            p = tokens[i - 1]
            if not (p.kind == "id" or p.text in ("::", "*", "&", ">", "~")) or p.text in NOT_TYPES:
                continue
            close = match_close(tokens, i + 1, "(", ")")
            after = tokens[close + 1].text if close + 1 < len(tokens) else ";"
            if after not in (";", "{", "const", "override", "noexcept", "final", ":", "=", "->"):
                continue
            flags = parameter_flags(tokens[i + 2:close])
            if flags is not None:
                found.setdefault(tokens[i].text, []).append(flags)
    return found


def argument_writes(overloads, place, array):
    """Every declaration with a parameter at place takes it by non-const reference (or pointer, for an
    array argument)."""
    seen = False
    for flags in overloads:
        if len(flags) <= place:
            continue
        ref, ptr = flags[place]
        if not (ref or (array and ptr)):
            return False
        seen = True
    return seen


# ---------------------------------------------------------------------------
# The scan of one file

class Scope:
    __slots__ = ("kind", "chain", "hidden", "aliases", "parens", "pending")

    def __init__(self, kind, chain):
        self.kind, self.chain = kind, chain
        self.hidden, self.aliases = set(), {}
        self.parens = 0
        self.pending = (set(), {})  # declared in parentheses: for the block that follows


class FileScan:
    def __init__(self, chain, sigs, tokens, view_names):
        self.chain, self.sigs, self.t, self.view_names = chain, sigs, tokens, view_names
        self.writes = []  # (fact, line, how)

    # --- scopes
    def lookup(self, scopes, name):
        """('alias', target) or ('hidden', None) for a local name, None when no local has it."""
        for s in reversed(scopes):
            for hidden, aliases in (s.pending, (s.hidden, s.aliases)):
                if name in aliases:
                    return "alias", aliases[name]
                if name in hidden:
                    return "hidden", None
        return None

    def run(self):
        t, n = self.t, len(self.t)
        scopes = [Scope("ns", False)]
        start = 0  # first token of the statement at namespace or class scope
        for i in range(n):
            tok = t[i]
            top = scopes[-1]
            if tok.text == "{":
                scopes.append(self.open_scope(scopes, start, i))
                start = i + 1
            elif tok.text == "}":
                if len(scopes) > 1:
                    scopes.pop()
                start = i + 1
            elif top.kind in ("ns", "class"):
                if tok.text == ";" or (tok.text == ":" and i and t[i - 1].text in
                                       ("public", "private", "protected", "slots", "signals")):
                    start = i + 1
            elif tok.text == "(":
                top.parens += 1
            elif tok.text == ")":
                top.parens = max(0, top.parens - 1)
            elif tok.text == ";" and top.parens == 0:
                top.hidden |= top.pending[0]
                top.aliases.update(top.pending[1])
                top.pending = (set(), {})
            elif tok.kind == "id":
                self.identifier(scopes, i)
        return self.writes

    def open_scope(self, scopes, start, i):
        t, top = self.t, scopes[-1]
        if top.kind in ("func", "block", "init"):
            s = Scope("block", top.chain)
            s.hidden, s.aliases = set(top.pending[0]), dict(top.pending[1])
            top.pending = (set(), {})
            return s
        head = t[start:i]
        texts = [x.text for x in head]
        if "namespace" in texts[:3] or texts[:1] == ["extern"]:
            return Scope("ns", False)
        if any(x in ("class", "struct", "union", "enum") for x in texts) and "(" not in texts and \
                "=" not in texts:
            k = max(k for k, x in enumerate(texts) if x in ("class", "struct", "union", "enum"))
            return Scope("class", k + 1 < len(texts) and texts[k + 1] in self.chain.classes)
        if "(" not in texts or "=" in texts[:texts.index("(")] or texts[-1:] == ["="]:
            return Scope("init", False)
        # a function definition: its qualified name stands before the first parenthesis
        p = texts.index("(")
        if p and texts[p - 1] == "operator":
            p = texts.index("(", p + 1) if "(" in texts[p + 1:] else p
        qualifier = texts[p - 3] if p >= 3 and texts[p - 2] == "::" else None
        if qualifier is None and p >= 4 and texts[p - 2] == "~" and texts[p - 3] == "::":
            qualifier = texts[p - 4]
        chain = qualifier in self.chain.classes or (top.kind == "class" and top.chain)
        s = Scope("func", chain)
        close = match_close(head, p, "(", ")")
        for part in split_top(head[p + 1:close]):
            texts_part = [x.text for x in part]
            if "=" in texts_part:
                part = part[:texts_part.index("=")]
            names = [x.text for x in part if x.kind == "id"]
            if len(names) >= 2:
                if self.chain_typed(names[:-1]):
                    s.aliases[names[-1]] = (None, "view")
                else:
                    s.hidden.add(names[-1])
        if chain:
            self.initialiser_list(head[close + 1:])
        return s

    def initialiser_list(self, rest):
        texts = [x.text for x in rest]
        if ":" not in texts:
            return
        for k in range(texts.index(":") + 1, len(rest) - 1):
            if rest[k].kind == "id" and rest[k + 1].text in ("(", "{") and rest[k - 1].text in (":", ",", ")",
                                                                                                  "}"):
                fact = self.chain.resolve(rest[k].text, [])
                if fact and rest[k].text in self.chain.names:
                    self.writes.append((fact, rest[k].line, "initialised"))

    # --- names
    def identifier(self, scopes, i):
        t, top = self.t, scopes[-1]
        name = t[i].text
        prev = t[i - 1].text if i else ""
        if self.declares(i):
            target = self.local_alias(scopes, i)
            if target is None and self.chain_typed(self.declared_type(i)):
                target = (None, "view")
            hidden, aliases = top.pending if top.parens > 0 else (top.hidden, top.aliases)
            if target is not None:
                aliases[name] = target
            else:
                hidden.add(name)
                aliases.pop(name, None)
            return
        if prev in (".", "->"):
            obj = t[i - 2] if i >= 2 else None
            if obj is None or obj.kind != "id" or name not in self.chain.names:
                return
            if i >= 3 and t[i - 3].text in (".", "->", "::"):
                return
            if obj.text == "this" or (obj.text in self.view_names and self.lookup(scopes, obj.text) is None) \
                    or self.view_local(scopes, obj.text):
                self.examine(i - 2, i, name, [])
            return
        if prev == "::":
            if i >= 2 and t[i - 2].text in self.chain.classes and top.chain and name in self.chain.names:
                self.examine(i - 2, i, name, [])
            return
        local = self.lookup(scopes, name)
        if local is not None:
            kind, target = local
            if kind == "alias" and target[0] is not None:
                self.examine(i, i, target[0], target[1], via=name)
            return
        if top.chain and name in self.chain.names:
            self.examine(i, i, name, [])

    def chain_typed(self, type_names):
        """A declared type names a chain class, not const (a view the code may write through)."""
        return "const" not in type_names and any(x in self.chain.classes for x in type_names)

    def declared_type(self, i):
        """The type names of the declaration that declares tokens[i]."""
        t, k, out = self.t, i - 1, []
        while k >= 0 and (t[k].kind == "id" or t[k].text in ("::", "*", "&", "&&", "<", ">")):
            out.append(t[k].text)
            k -= 1
        return out

    def view_local(self, scopes, name):
        local = self.lookup(scopes, name)
        return local is not None and local[0] == "alias" and local[1][0] is None and local[1][1] == "view"

    def declares(self, i):
        """tokens[i] is the name a declaration declares."""
        t = self.t
        if i == 0 or i + 1 >= len(t):
            return False
        after = t[i + 1].text
        if after not in ("=", ";", ",", ")", "(", "{", "[", ":"):
            return False
        if after == ":" and i + 2 < len(t) and t[i + 2].text == ":":
            return False
        p = t[i - 1]
        if p.text in ("*", "&", "&&"):
            # `Type *name`, `Type &name` as formatted here; `a * b` has a space after the operator
            return p.spaced and not t[i].spaced and i >= 2 and self.type_end(i - 2)
        if p.kind != "id" or p.text in NOT_TYPES:
            return self.type_end(i - 1) and p.kind != "id"
        if after == "(":
            # `QString name(text);` only where a statement or a parameter begins
            return self.statement_start(i - 1)
        return self.type_end(i - 1)

    def type_end(self, k):
        t = self.t
        p = t[k]
        if p.kind == "id":
            if p.text in NOT_TYPES:
                return False
            return not (k and t[k - 1].text in (".", "->"))
        if p.text == ">":
            return not p.spaced
        if p.text in ("*", "&", "&&"):
            return k and self.type_end(k - 1)
        return False

    def statement_start(self, k):
        t = self.t
        j = k
        while j > 0 and (t[j - 1].kind == "id" or t[j - 1].text in ("::", "<", ">", "*", "&")):
            j -= 1
        return j == 0 or t[j - 1].text in (";", "{", "}", "(", ",", ")", ":")

    def local_alias(self, scopes, i):
        """(member, steps) when tokens[i] declares a non-const reference or pointer bound to a member
        (`auto &x = M.y;`, `for (auto &x : M)`, `T *p = M;` for an array member, `T *p = &M;`);
        (None, 'view') for a name bound to the view (`auto &view = *this;`)."""
        t = self.t
        if i + 1 >= len(t) or t[i + 1].text not in ("=", ":") or t[i - 1].text not in ("&", "&&", "*"):
            return None
        pointer = t[i - 1].text == "*"
        k = i - 2
        while k >= 0 and t[k].text not in (";", "{", "}", "(", ","):
            if t[k].text == "const" and not (k + 1 < len(t) and t[k + 1].text == "*" and pointer):
                return None
            k -= 1
        ranged = t[i + 1].text == ":"
        j = i + 2
        if not ranged and j + 1 < len(t) and t[j].text == "*" and t[j + 1].text == "this":
            return (None, "view")
        address = pointer and j < len(t) and t[j].text == "&"
        if address:
            j += 1
        if j + 2 < len(t) and t[j].kind == "id" and t[j + 1].text in (".", "->") and \
                (t[j].text == "this" or t[j].text in self.view_names):
            j += 2
        if j >= len(t) or t[j].kind != "id":
            return None
        local = self.lookup(scopes, t[j].text)
        if local is not None:
            if local[0] != "alias" or local[1][0] is None:
                return None
            root, steps = local[1][0], list(local[1][1])
        elif scopes[-1].chain and t[j].text in self.chain.names or t[j - 1].text in (".", "->"):
            if t[j].text not in self.chain.names:
                return None
            root, steps = t[j].text, []
        else:
            return None
        j += 1
        while j < len(t):
            if t[j].text == "." and j + 1 < len(t) and t[j + 1].kind == "id":
                if j + 2 < len(t) and t[j + 2].text == "(":
                    if t[j + 1].text not in ELEMENT_ACCESS:
                        return None
                    steps.append(ELEMENT)
                    j = match_close(t, j + 2, "(", ")") + 1
                    continue
                steps.append(t[j + 1].text)
                j += 2
            elif t[j].text == "[":
                steps.append(ELEMENT)
                j = match_close(t, j, "[", "]") + 1
            else:
                break
        if j >= len(t) or t[j].text not in (";", ")", ","):
            return None
        if ranged:
            steps.append(ELEMENT)
        elif pointer and not address:
            m = self.chain.members.get(root)
            if not (m and (m.array or m.table) and not steps):
                return None  # a pointer member copied: writes through it do not change the member
            steps.append(ELEMENT)
        return (root, steps)

    # --- writes
    def examine(self, s, i, name, path, via=None):
        """A member chain that begins at tokens[s] with the member (or alias) name at tokens[i]."""
        t, n = self.t, len(self.t)
        path, j = list(path), i + 1
        method = None
        pointee = False  # the chain went through a pointer: the pointed object is not the fact
        while j < n:
            x = t[j].text
            if x in (".", "->") and j + 1 < n and t[j + 1].kind == "id":
                pointee = pointee or x == "->"
                if j + 2 < n and t[j + 2].text == "(":
                    if t[j + 1].text in ELEMENT_ACCESS and x == ".":
                        path.append(ELEMENT)
                        j = match_close(t, j + 2, "(", ")") + 1
                        continue
                    method = t[j + 1].text
                    break
                if not pointee:
                    path.append(t[j + 1].text)
                j += 2
            elif x == "[":
                if not pointee:
                    path.append(ELEMENT)
                j = match_close(t, j, "[", "]") + 1
            else:
                break
        fact = self.chain.resolve(name, path)
        if fact is None or pointee:
            return
        m = self.chain.members.get(self.chain.member_of(fact))
        resource = m is not None and m.type and m.type[-1] in RESOURCES
        after = t[j].text if j < n else ""
        before = t[s - 1].text if s else ""
        how = None
        if method is not None:
            if resource:
                return
            if method in MUTATORS:
                how = f"{method}()"
            elif method in ("begin", "end", "rbegin", "rend"):
                how = self.argument_write(s, fact, name, algorithm_only=True)
        elif after in ASSIGNMENTS and not (after == "=" and t[j + 1].text == "=" if j + 1 < n else False):
            how = after
        elif after in ("++", "--") or before in ("++", "--"):
            how = after if after in ("++", "--") else before
        elif before == "&" and self.address_of(s) and not resource:
            how = self.address_write(s, j)
        elif before == ">" and s > 1 and t[s - 2].text == ">" and not t[s - 1].spaced:
            how = ">>"
        elif before in ("(", ",", "{") and after in (")", ",", "}") and not resource:
            how = self.argument_write(s, fact, name) if before != "{" else None
        if how:
            self.writes.append((fact, t[i].line, how + (f" (through {via})" if via else "")))

    def address_of(self, s):
        """The `&` before tokens[s] takes an address (it does not follow an operand)."""
        t = self.t
        if s < 2:
            return True
        p = t[s - 2]
        return not ((p.kind in ("id", "num") and p.text not in NOT_TYPES) or p.text in (")", "]"))

    def address_write(self, s, j):
        t = self.t
        after = t[j].text if j < len(t) else ""
        if after in ("==", "!=") or (s >= 2 and t[s - 2].text in ("==", "!=")):
            return None
        function = self.called_function(s - 1)
        if function and function[0] in NOT_WRITING:
            return None
        # `const T *p = &M;`
        k = s - 2
        if k >= 1 and t[k].text == "=" and t[k - 1].kind == "id":
            q = k - 2
            while q >= 0 and t[q].text not in (";", "{", "}", "(", ","):
                if t[q].text == "const":
                    return None
                q -= 1
        return "address taken"

    def called_function(self, s):
        """(name, argument place) of the call whose argument begins at tokens[s], None outside a call."""
        t = self.t
        depth, k, place = 0, s - 1, 0
        while k >= 0:
            x = t[k].text
            if x in (")", "]", "}"):
                depth += 1
            elif x in ("(", "[", "{"):
                if depth == 0:
                    break
                depth -= 1
            elif x == "," and depth == 0:
                place += 1
            elif x == ";" and depth == 0:
                return None
            k -= 1
        if k <= 0 or t[k].text != "(" or t[k - 1].kind != "id":
            return None
        return t[k - 1].text, place, k - 1

    def argument_write(self, s, fact, name, algorithm_only=False):
        """How the argument that begins at tokens[s] writes the fact, when the function takes it by
        non-const reference or pointer."""
        call = self.called_function(s)
        if call is None:
            return None
        function, place, at = call
        t = self.t
        if function in ("begin", "end", "data") and at >= 2 and t[at - 1].text == "::":
            return self.argument_write(at - 2, fact, name, algorithm_only=True)
        places = MUTATING_FUNCTIONS.get(function, False)
        if places is not False and (places is None or place in places):
            if not (algorithm_only and function == "move"):
                return f"{function}()"
        if algorithm_only or function in NOT_WRITING:
            return None
        m = self.chain.members.get(self.chain.member_of(fact))
        array = bool(m and m.array) and fact == m.name
        if function in self.sigs and argument_writes(self.sigs[function], place, array):
            return f"{function}() argument"
        return None


def view_names_of(chain, text):
    """Names a file declares with a chain class type (a non-const pointer or reference)."""
    classes = "|".join(re.escape(c) for c in chain.classes)
    names = set()
    for m in re.finditer(r"(\bconst\s+)?\b(?:" + classes + r")\s*(?:\*\s*(?:const\s+)?|&\s*)(\w+)", text):
        if not m.group(1):
            names.add(m.group(2))
    for m in re.finditer(r"\b(\w+)\s*=\s*(?:static_cast|qobject_cast|dynamic_cast)\s*<\s*(?:" + classes +
                         r")\s*\*", text):
        names.add(m.group(1))
    names.discard("const")
    return names


# ---------------------------------------------------------------------------

def program_files(root):
    files = []
    for top in sorted(os.listdir(root)):
        full = os.path.join(root, top)
        if not os.path.isdir(full) or top.startswith((".", "build")) or top in NOT_PROGRAM:
            continue
        for folder, dirs, names in os.walk(full):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            files += [os.path.relpath(os.path.join(folder, n), root).replace(os.sep, "/")
                      for n in sorted(names) if n.endswith(SOURCE_SUFFIXES)]
    return files


def scan(root, files=None):
    """(chain, [(fact, file, line, how)]) of the writes of the chain's facts in the program files."""
    files = files if files is not None else program_files(root)
    cleaned = {f: clean(read(root, f)) for f in files}
    tokens = {f: tokenize(text) for f, text in cleaned.items()}
    chain = Chain(tokens)
    sigs = signatures(tokens.values())
    writes = []
    for f in files:
        header = re.sub(r"(_\w+)?\.cpp$", ".h", f)
        names = view_names_of(chain, cleaned[f] + (cleaned.get(header, "") if header != f else ""))
        for fact, line, how in FileScan(chain, sigs, tokens[f], names).run():
            writes.append((fact, f, line, how))
    return chain, writes


def writers(writes):
    """{fact: {file: [lines]}}."""
    out = {}
    for fact, f, line, _ in writes:
        out.setdefault(fact, {}).setdefault(f, []).append(line)
    return out


def ranked(by_key, top):
    keys = sorted(by_key, key=lambda k: (-len(by_key[k]), -sum(map(len, by_key[k].values())), k))
    return keys[:top]


def members_written(chain, by_fact):
    """{member: {file: [lines]}}: each member with the files that write any of its facts."""
    by_member = {}
    for fact, files in by_fact.items():
        merged = by_member.setdefault(chain.member_key(fact), {})
        for f, lines in files.items():
            merged.setdefault(f, []).extend(lines)
    return by_member


def compare(root, rev, top):
    """Prints the files writing the members most written at git revision rev, there and in root."""
    import subprocess
    import tempfile
    with tempfile.TemporaryDirectory(prefix="member_writers_") as then_root:
        archive = subprocess.run(["git", "-C", root, "archive", "--format=tar", rev], capture_output=True)
        if archive.returncode != 0:
            print(archive.stderr.decode(errors="replace").strip(), file=sys.stderr)
            return 2
        subprocess.run(["tar", "-x", "-C", then_root], input=archive.stdout, check=True)
        then_chain, then_writes = scan(then_root)
    now_chain, now_writes = scan(root)
    then_facts, now_facts = writers(then_writes), writers(now_writes)
    then, now = members_written(then_chain, then_facts), members_written(now_chain, now_facts)
    print(f"the {top} members written from the most files at {rev}: files that write each, then and now")
    print(f"  {'member':42} {'then':>4} {'now':>4}")
    for key in ranked(then, top):
        print(f"  {key:42} {len(then[key]):4} {len(now.get(key, {})):4}")
    print(f"  {'(those ' + str(top) + ', files summed)':42} {sum(len(then[k]) for k in ranked(then, top)):4} "
          f"{sum(len(now.get(k, {})) for k in ranked(then, top)):4}")
    for label, counts in (("field of view (" + FIELD_OF_VIEW + ")", lambda m, f: len(f.get(FIELD_OF_VIEW, {}))),
                          ("members written from more than one file",
                           lambda m, f: sum(1 for files in m.values() if len(files) > 1)),
                          ("members written", lambda m, f: len(m))):
        print(f"  {label:42} {counts(then, then_facts):4} {counts(now, now_facts):4}")
    return 0


def report(root, top, wanted, sites, table):
    chain, writes = scan(root)
    by_fact = writers(writes)
    facts = chain.facts()
    if table:
        for fact in sorted(by_fact):
            m = facts[fact]
            print(f"{fact}\t{m.cls}\t{m.access}\t{len(by_fact[fact])}\t{' '.join(sorted(by_fact[fact]))}")
        return 0
    by_member = members_written(chain, by_fact)
    if wanted:
        for name in wanted:
            key = name if name in by_fact or name in by_member else chain.resolve(name, [])
            files = by_fact.get(key) or by_member.get(key, {})
            print(f"{name} ({key}): {len(files)} file(s)")
            for f in sorted(files):
                print(f"  {f}")
                if sites:
                    for fact, wf, line, how in writes:
                        if wf == f and key in (fact, chain.member_key(fact), chain.member_of(fact)):
                            print(f"    {f}:{line}: {fact} {how}")
        return 0
    public = sum(1 for m in chain.members.values() if m.access == "public")
    print(f"chain: {' -> '.join(chain.classes)}")
    print(f"data members: {len(chain.members)} ({public} public) and {len(chain.aliases)} reference members; "
          f"facts (a record's fields and a table's columns counted): {len(facts)}")
    print(f"members written: {len(by_member)}, from one file: "
          f"{sum(1 for m in by_member.values() if len(m) == 1)}, from more: "
          f"{sum(1 for m in by_member.values() if len(m) > 1)}")
    print(f"facts written: {len(by_fact)}, from one file: {sum(1 for f in by_fact.values() if len(f) == 1)}, "
          f"from more: {sum(1 for f in by_fact.values() if len(f) > 1)}")
    print(f"files that write a fact: {len({f for _, f, _, _ in writes})}, writes: {len(writes)}")
    for title, by_key in (("members", by_member), ("facts", by_fact)):
        print(f"\nthe {top} {title} written from the most files (files, writes, the files):")
        for key in ranked(by_key, top):
            files = by_key[key]
            print(f"  {key:36} {len(files):3} {sum(map(len, files.values())):4}  {' '.join(sorted(files))}")
    files = by_fact.get(FIELD_OF_VIEW, {})
    print(f"\nthe field of view ({FIELD_OF_VIEW}, also FieldOfView): written in {len(files)} file(s)")
    for f in sorted(files):
        print(f"  {f}: line(s) {', '.join(map(str, files[f]))}")
    return 0


def main(argv):
    args, root = argv[1:], os.getcwd()
    top, wanted, sites, table, against = 50, [], False, False, None
    k = 0
    while k < len(args):
        a = args[k]
        if a == "--top" and k + 1 < len(args):
            top = int(args[k + 1])
            k += 1
        elif a == "--member":
            while k + 1 < len(args) and not args[k + 1].startswith("--"):
                wanted.append(args[k + 1])
                k += 1
        elif a == "--sites":
            sites = True
        elif a == "--table":
            table = True
        elif a == "--against" and k + 1 < len(args):
            against = args[k + 1]
            k += 1
        elif os.path.isdir(a):
            root = a
        else:
            print(__doc__.split("\n\n")[1], file=sys.stderr)
            return 2
        k += 1
    if against:
        return compare(os.path.abspath(root), against, top)
    return report(os.path.abspath(root), top, wanted, sites, table)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
