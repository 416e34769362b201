#!/usr/bin/env python3
"""Fails on a member whose name starts with `_` in a public section of a class or struct.

A leading underscore is our mark for internals, so such a member must sit under private: or
protected:. Other classes reach state through named operations and tests through one access
struct per class. Prints file:line for each offender and exits 1; exits 0 when there are none.

Usage: public_underscore_members.py [DIR_OR_HEADER ...]   (default: the src/ folder)
"""
import os
import re
import sys

TOKEN = re.compile(r"""
    (?P<ws>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<string>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
  | (?P<ident>[A-Za-z_][A-Za-z_0-9]*)
  | (?P<number>\d[\w.']*)
  | (?P<punct>::|->|.)
""", re.S | re.X)


def tokenize(text):
    """(kind, value, line) triples without comments, strings or preprocessor lines."""
    # Preprocessor lines (with their continuations) carry no members.
    lines = text.split("\n")
    keep, cont = [], False
    for line in lines:
        directive = cont or line.lstrip().startswith("#")
        keep.append("" if directive else line)
        cont = directive and line.endswith("\\")
    text = "\n".join(keep)
    out, line = [], 1
    for m in TOKEN.finditer(text):
        kind = m.lastgroup if m.lastgroup != "delim" else "string"
        if m.group("string") is not None:
            kind = "string"
        value = m.group(0)
        if kind not in ("ws", "comment"):
            out.append((kind, value, line))
        line += value.count("\n")
    return out


class Parser:
    def __init__(self, path, tokens):
        self.path, self.toks, self.i = path, tokens, 0
        self.offenders = []

    def peek(self, k=0):
        j = self.i + k
        return self.toks[j] if j < len(self.toks) else (None, None, 0)

    def skip_block(self):
        """At '{': skips to after the matching '}'."""
        depth = 0
        while self.i < len(self.toks):
            v = self.toks[self.i][1]
            self.i += 1
            if v == "{":
                depth += 1
            elif v == "}":
                depth -= 1
                if depth == 0:
                    return

    def opens_class(self, stmt):
        """True when the tokens before a '{' head a class, struct or union body."""
        vals = [t[1] for t in stmt]
        for k, v in enumerate(vals):
            if v in ("class", "struct", "union"):
                if k > 0 and vals[k - 1] == "enum":
                    return False
                # `struct X` in a template argument or a function return type is not a body head.
                return "(" not in vals[k:] and "=" not in vals[k:]
        return False

    @staticmethod
    def class_key(stmt):
        """class, struct or union: the key outside template arguments (`template <class T> struct`)."""
        depth, key = 0, None
        for t in stmt:
            v = t[1]
            if v == "<":
                depth += 1
            elif v == ">" and depth:
                depth -= 1
            elif depth == 0 and v in ("class", "struct", "union"):
                key = v
        return key

    def scope(self, in_class, access):
        """Parses until the '}' closing this scope (or the end); in_class tells whether statements
        here are member declarations."""
        stmt = []
        while self.i < len(self.toks):
            kind, v, line = self.peek()
            if v == "}":
                self.i += 1
                if in_class and stmt:
                    self.member(stmt, access)
                return
            if v == "{":
                if self.opens_class(stmt):
                    self.i += 1
                    self.scope(True, "private" if self.class_key(stmt) == "class" else "public")
                    # What follows the body (`} _name;`) declares a member of the outer scope.
                    stmt.append(("punct", "{class}", line))
                    continue
                if in_class:
                    self.skip_block()
                    stmt.append(("punct", "{}", line))
                    prev = [t[1] for t in stmt]
                    # A function body ends the declaration; a brace initializer goes on to ';'.
                    if self.peek()[1] != ";" and self.peek()[1] != "," and ")" in prev and "=" not in prev:
                        self.member(stmt, access)
                        stmt = []
                    continue
                # namespace, extern "C", enum or function body outside a class: namespaces hold
                # classes, anything else holds no members.
                head = [t[1] for t in stmt]
                self.i += 1
                if "namespace" in head or (head[:1] == ["extern"]):
                    self.scope(False, access)
                else:
                    self.i -= 1
                    self.skip_block()
                stmt = []
                continue
            self.i += 1
            if in_class and kind == "ident" and v in ("public", "private", "protected") and self.peek()[1] == ":":
                self.i += 1
                access = v
                stmt = []
                continue
            if v == ";":
                if in_class and stmt:
                    self.member(stmt, access)
                stmt = []
                continue
            stmt.append((kind, v, line))

    def member(self, stmt, access):
        if access != "public":
            return
        vals = [t[1] for t in stmt]
        if not vals or vals[0] in ("friend", "using", "typedef", "static_assert"):
            return
        # Drop a leading template header.
        if vals[0] == "template":
            depth, k = 0, 1
            while k < len(vals):
                if vals[k] == "<":
                    depth += 1
                elif vals[k] == ">":
                    depth -= 1
                    if depth == 0:
                        k += 1
                        break
                k += 1
            stmt = stmt[k:]
        for name, line in self.declared_names(stmt):
            if name.startswith("_"):
                self.offenders.append((line, name))

    @staticmethod
    def declared_names(stmt):
        """Names a member declaration introduces: a function's name, or each data declarator's."""
        vals = [t[1] for t in stmt]
        if "operator" in vals:
            return []
        # Tokens outside template arguments and brackets, with the parenthesised part of
        # decltype(...) and alignas(...) dropped.
        top, angle, paren, skip = [], 0, 0, None
        for t in stmt:
            v = t[1]
            if skip is not None:
                if v == "(":
                    skip += 1
                elif v == ")":
                    skip -= 1
                    if skip == 0:
                        skip = None
                continue
            if paren == 0 and angle == 0 and v in ("decltype", "alignas"):
                skip = 0
                continue
            if v == "<" and paren == 0:
                angle += 1
            elif v == ">" and angle and paren == 0:
                angle -= 1
            elif v in "([":
                if paren == 0 and angle == 0:
                    top.append((t, v == "("))
                paren += 1
                continue
            elif v in ")]":
                paren -= 1
                continue
            if paren == 0 and angle == 0:
                top.append((t, False))
        names, declarator, done = [], [], False
        for k, (t, opens_call) in enumerate(top):
            v = t[1]
            if opens_call and not done:
                # A call-looking '(' before any initializer: a function, named by what precedes it.
                prev = [x for x, _ in top[:k] if x[0] == "ident"]
                return [(prev[-1][1], prev[-1][2])] if prev and top[k - 1][0][0] == "ident" else []
            if v == ",":
                if declarator:
                    names.append(declarator[-1])
                declarator, done = [], False
                continue
            if v in ("=", ":", "{}"):
                done = True
            if v == "{class}":
                declarator = []  # what follows a nested type's body names the member
                continue
            if not done and t[0] == "ident":
                declarator.append((v, t[2]))
        if declarator:
            names.append(declarator[-1])
        return names


def scan(path):
    with open(path, encoding="utf-8") as f:
        parser = Parser(path, tokenize(f.read()))
    parser.scope(False, "public")
    return parser.offenders


def headers(roots):
    for root in roots:
        if os.path.isfile(root):
            yield root
            continue
        for folder, _, files in sorted(os.walk(root)):
            for name in sorted(files):
                if name.endswith((".h", ".hpp")):
                    yield os.path.join(folder, name)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    roots = argv[1:] or [os.path.join(here, "..", "..", "src")]
    found = 0
    for path in headers(roots):
        for line, name in scan(path):
            print(f"{os.path.normpath(path)}:{line}: `{name}` is public; move it under private: or protected:")
            found += 1
    if found:
        print(f"{found} public member(s) named with a leading underscore")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
