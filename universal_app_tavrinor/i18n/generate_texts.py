#!/usr/bin/env python3
"""Generates the application's text catalogues from the text tables.

Usage: generate_texts.py --output-dir DIR [--namespace NS] TABLE.tsv...

The tables are read in the order given (CMake passes texts/*.tsv sorted by file
name) as one table; the format is described at the top of texts/common.tsv.
Writes, into DIR:
  app_localizations.h/.cpp  the abstract AppLocalizations and the two static
                            catalogues AppLocalizationsEn and AppLocalizationsRu
  tr.h                      the QML singleton Tr: a property per text, an
                            invokable function per text with parameters, one
                            `changed` signal per language switch
Any fault of a table fails the run, naming the file, the line and the key.
Files are rewritten only when their content changes, so an edit of one text
does not rebuild what did not change.
"""

import argparse
import os
import re
import sys

IDENTIFIER = re.compile(r"^[a-z][A-Za-z0-9]*$")
PLACEHOLDER = re.compile(r"\{([A-Za-z_][A-Za-z0-9_]*)\}")

# Names a key or a parameter cannot take: C++ keywords and alternative tokens,
# the members every QObject and the generated classes already have, and words
# QML reserves.
RESERVED = {
    # C++
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
    "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval",
    "constexpr", "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
    "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
    "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
    "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
    "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "wchar_t", "while", "final", "override", "signals", "slots", "emit", "foreach",
    # QObject, QML and the generated classes
    "objectName", "objectNameChanged", "destroyed", "deleteLater", "parent", "children", "changed",
    "language", "localeName", "localizations", "setLocalizations", "create", "english", "russian",
    "connect", "disconnect", "event", "metaObject", "tr", "trUtf8", "property", "setProperty",
    "toString", "valueOf", "function", "var", "let", "in", "of", "instanceof", "typeof", "with", "yield",
    "null", "undefined", "import", "super", "arguments", "eval",
}

ESCAPES = {"n": "\n", "t": "\t", "\\": "\\"}


class TableError(Exception):
    pass


class Row:
    def __init__(self, path, line, key, en, ru, params):
        self.path, self.line, self.key = path, line, key
        self.en, self.ru, self.params = en, ru, params

    def where(self):
        return f"{self.path}:{self.line}: {self.key}"


def unescape(cell):
    """`\\n`, `\\t` and `\\\\`; any other backslash is an error."""
    out = []
    i = 0
    while i < len(cell):
        ch = cell[i]
        if ch == "\\":
            if i + 1 >= len(cell) or cell[i + 1] not in ESCAPES:
                raise TableError(f"unknown escape {cell[i:i + 2]!r} (use \\n, \\t or \\\\)")
            out.append(ESCAPES[cell[i + 1]])
            i += 2
        else:
            out.append(ch)
            i += 1
    return "".join(out)


def placeholders(text):
    return [match.group(1) for match in PLACEHOLDER.finditer(text)]


def read_tables(paths):
    rows, errors, first_seen = [], [], {}
    for path in paths:
        try:
            with open(path, "rb") as handle:
                data = handle.read()
            text = data.decode("utf-8")
        except (OSError, UnicodeDecodeError) as error:
            errors.append(f"{path}: cannot be read as UTF-8 ({error})")
            continue
        if text.startswith("\ufeff"):
            errors.append(f"{path}:1: the file starts with a byte order mark")
            text = text[1:]
        name = os.path.basename(path)
        for number, line in enumerate(text.split("\n"), start=1):
            if line == "" or line.startswith("#"):
                continue
            cells = line.split("\t")
            key = cells[0]
            where = f"{name}:{number}: {key or '(no key)'}"
            try:
                if "\r" in line:
                    raise TableError("carriage return in the line (save the file with LF line ends)")
                if len(cells) not in (3, 4):
                    raise TableError(f"{len(cells)} cells; a row is key, en, ru and optionally parameters, "
                                     "separated by single tabs")
                if not IDENTIFIER.match(key):
                    raise TableError("the key is not an identifier (a lower-case letter, then letters and digits)")
                if key in RESERVED:
                    raise TableError("the key is a reserved word")
                if key in first_seen:
                    raise TableError(f"duplicate key (first at {first_seen[key]})")
                first_seen[key] = f"{name}:{number}"
                en, ru = unescape(cells[1]), unescape(cells[2])
                for language, value in (("en", en), ("ru", ru)):
                    if value == "":
                        raise TableError(f"empty {language} cell (a text equal in both languages is written twice)")
                params = [p.strip() for p in cells[3].split(",")] if len(cells) == 4 and cells[3].strip() else []
                for param in params:
                    if not IDENTIFIER.match(param) or param in RESERVED:
                        raise TableError(f"parameter {param!r} is not an identifier")
                if len(set(params)) != len(params):
                    raise TableError("a parameter is named twice")
                used_en, used_ru = placeholders(en), placeholders(ru)
                if set(used_en) != set(used_ru):
                    raise TableError(f"parameters differ between languages: en {sorted(set(used_en))}, "
                                     f"ru {sorted(set(used_ru))}")
                if set(used_en) != set(params):
                    raise TableError(f"the texts use {sorted(set(used_en))} but the row declares {params}")
                rows.append(Row(name, number, key, en, ru, params))
            except TableError as error:
                errors.append(f"{where}: {error}")
    return rows, errors


def cpp_literal(text):
    """An ASCII-only C++ string literal: every other character as a universal character name."""
    out = []
    for ch in text:
        code = ord(ch)
        if ch == "\n":
            out.append("\\n")
        elif ch == "\t":
            out.append("\\t")
        elif ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "?":
            out.append("\\?")  # no trigraphs
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        elif code <= 0xFFFF:
            out.append(f"\\u{code:04X}")
        else:
            out.append(f"\\U{code:08X}")
    return '"' + "".join(out) + '"'


def signature(row):
    return ", ".join(f"const QString &{p}" for p in row.params)


def body(row, text):
    """The expression that builds a text: literals and parameters joined."""
    if not row.params:
        return f"QStringLiteral({cpp_literal(text)})"
    parts, last = [], 0
    for match in PLACEHOLDER.finditer(text):
        if match.start() > last:
            parts.append(f"QStringLiteral({cpp_literal(text[last:match.start()])})")
        parts.append(match.group(1))
        last = match.end()
    if last < len(text):
        parts.append(f"QStringLiteral({cpp_literal(text[last:])})")
    if len(parts) == 1:
        return f"QString({parts[0]})"
    return "QString(" + " % ".join(parts) + ")"


HEADER = "// Generated by universal_app_tavrinor/i18n/generate_texts.py from the text tables. Do not edit.\n"


def wrap(namespace, text):
    if not namespace:
        return text
    return f"namespace {namespace} {{\n\n{text}\n}}  // namespace {namespace}\n"


def localizations_header(rows, namespace):
    members = []
    for row in rows:
        members.append(f"    virtual QString {row.key}({signature(row)}) const = 0;")
    catalogue = []
    for cls in ("AppLocalizationsEn", "AppLocalizationsRu"):
        overrides = "\n".join(f"    QString {row.key}({signature(row)}) const override;" for row in rows)
        catalogue.append(f"class {cls} final : public AppLocalizations {{\npublic:\n"
                         f"    QString localeName() const override;\n{overrides}\n}};\n")
    classes = (
        "// Every text of the interface in one language; the two catalogues are\n"
        "// static and live for the whole process, so a reference to one stays valid.\n"
        "class AppLocalizations {\npublic:\n"
        "    virtual ~AppLocalizations() = default;\n"
        "    // \"en\" or \"ru\".\n"
        "    virtual QString localeName() const = 0;\n\n"
        "    static const AppLocalizations &english();\n"
        "    static const AppLocalizations &russian();\n\n"
        + "\n".join(members) + "\n};\n\n" + "\n".join(catalogue))
    return (HEADER + "#pragma once\n\n#include <QString>\n#include <QStringBuilder>\n\n" + wrap(namespace, classes))


def localizations_source(rows, namespace):
    parts = []
    for cls, lang in (("AppLocalizationsEn", "en"), ("AppLocalizationsRu", "ru")):
        parts.append(f'QString {cls}::localeName() const {{ return QStringLiteral("{lang}"); }}\n')
        for row in rows:
            text = row.en if lang == "en" else row.ru
            params = signature(row)
            parts.append(f"QString {cls}::{row.key}({params}) const {{ return {body(row, text)}; }}")
        parts.append("")
    parts.append("const AppLocalizations &AppLocalizations::english() {\n"
                 "    static const AppLocalizationsEn catalogue;\n    return catalogue;\n}\n")
    parts.append("const AppLocalizations &AppLocalizations::russian() {\n"
                 "    static const AppLocalizationsRu catalogue;\n    return catalogue;\n}\n")
    return HEADER + '#include "app_localizations.h"\n\n' + wrap(namespace, "\n".join(parts))


def tr_header(rows, namespace):
    properties = ["    Q_PROPERTY(QString language READ language NOTIFY changed)"]
    accessors = []
    for row in rows:
        if row.params:
            args = ", ".join(row.params)
            accessors.append(f"    Q_INVOKABLE QString {row.key}({signature(row)}) const "
                             f"{{ return m_localizations->{row.key}({args}); }}")
        else:
            properties.append(f"    Q_PROPERTY(QString {row.key} READ {row.key} NOTIFY changed)")
            accessors.append(f"    QString {row.key}() const {{ return m_localizations->{row.key}(); }}")
    cls = (
        "// The texts of the current language for QML: `Tr.key` for a text, `Tr.key(a, b)`\n"
        "// for a text with parameters. One `changed` per language switch re-evaluates\n"
        "// every binding that reads a text.\n"
        "class Tr : public QObject {\n    Q_OBJECT\n    QML_ELEMENT\n    QML_SINGLETON\n"
        + "\n".join(properties) + "\n"
        "public:\n"
        "    // No default constructor: with one, QML would build its own instance\n"
        "    // instead of calling create().\n"
        "    explicit Tr(const AppLocalizations &initial, QObject *parent = nullptr)\n"
        "        : QObject(parent), m_localizations(&initial) {}\n"
        "    // The application's instance for `engine` (defined by the application).\n"
        "    static Tr *create(QQmlEngine *engine, QJSEngine *);\n\n"
        "    const AppLocalizations &localizations() const { return *m_localizations; }\n"
        "    // Emits `changed` once when the catalogue is another one.\n"
        "    void setLocalizations(const AppLocalizations &localizations) {\n"
        "        if (&localizations == m_localizations) return;\n"
        "        m_localizations = &localizations;\n"
        "        emit changed();\n    }\n"
        "    QString language() const { return m_localizations->localeName(); }\n\n"
        + "\n".join(accessors) + "\n\n"
        "signals:\n    void changed();\n\n"
        "private:\n    const AppLocalizations *m_localizations;\n};\n")
    return (HEADER + "#pragma once\n\n#include <QObject>\n#include <QString>\n#include <QtQml/qqmlregistration.h>\n\n"
            '#include "app_localizations.h"\n\nclass QQmlEngine;\nclass QJSEngine;\n\n' + wrap(namespace, cls))


def write_if_changed(path, content):
    try:
        with open(path, "r", encoding="utf-8", newline="") as handle:
            if handle.read() == content:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8", newline="\n") as handle:
        handle.write(content)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--output-dir", required=True)
    parser.add_argument("--namespace", default="")
    parser.add_argument("tables", nargs="+")
    args = parser.parse_args()

    rows, errors = read_tables(args.tables)
    if not errors and not rows:
        errors.append("the tables hold no row")
    if errors:
        for error in errors:
            print(f"error: {error}", file=sys.stderr)
        print(f"{len(errors)} fault(s) in the text tables", file=sys.stderr)
        return 1

    os.makedirs(args.output_dir, exist_ok=True)
    outputs = {
        "app_localizations.h": localizations_header(rows, args.namespace),
        "app_localizations.cpp": localizations_source(rows, args.namespace),
        "tr.h": tr_header(rows, args.namespace),
    }
    for name, content in outputs.items():
        write_if_changed(os.path.join(args.output_dir, name), content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
