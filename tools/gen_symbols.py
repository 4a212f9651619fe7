#!/usr/bin/env python3
"""Generates the translation kit's declarations and data from the project's tables.

Inputs (tab-separated, header line first):
  symbols.tsv  module, address, name, aliases, kind (function | inner | stub), check
  modules.tsv  module, file, load_address, hash (0x... or unknown)
  imports.tsv  nid, name, library, stub_address, registered
  shared_bodies.tsv (optional, --shared)  host, address, modules: the guest code at `address`
               is the same in the host module and in each listed module, so the host's native
               entry serves all of them (a function row shares its inner entries with it)

Outputs, all under --out:
  <prefix>/modules.h                    each module's namespace: its id and the kit's templates
                                        (changes only with modules.tsv: the precompiled part)
  <prefix>/<module>.h                   tags, names and inner-entry tables of one module
  <prefix>/imports.h                    one descriptor per firmware import
  <prefix>/<module>_entries_<base>.cpp  entry stubs, weak placeholders, import stubs and
                                        registration rows of the rows in one 256 KiB address
                                        window (so an edited row rewrites one window's file); the
                                        last one also holds the module's registration routine
  <prefix>/<module>_register.cpp        the registration routine of a module without rows
  <prefix>/overlay_table.cpp            the built-in overlay table

With --per-source (the game's own tables) <module>.h and imports.h only include the header named
by the macro KIT_USES_HEADER, and a run with --uses LIST writes one such header per source file
named in LIST: kit_uses/<path of the source below --uses-root>.h (a line "header<TAB>source..."
names one header for several sources compiled as one unit), with the tags, names and imports
that source (and the game headers it includes) names, and the inner-entry tables of the functions whose bodies it defines. So a table edit recompiles only the sources that name a row it
touches.

A file is rewritten only when its content changes. Malformed rows, duplicate addresses or names,
and names that refer to nothing (a module missing from modules.tsv, a stub without an import, an
inner entry before any function) end the run with the file and line of the offending row.

A module registers the host's entry at each shared address, and its own row there gets no entry
or placeholder of its own: only a weak alias of its body (so the linked program still shows the
row untranslated), which the source defining the host's body replaces by a strong alias of it.

  gen_symbols.py --symbols S --modules M --imports I [--shared T] --out DIR [--modules-only a,b]
                 [--list] [--per-source] [--uses LIST --uses-root DIR]
"""

import argparse
import os
import re
import sys

import scan_cache

PREFIX = "kit_gen"  # include folder of the outputs; --prefix changes it (the kit's own tests)
WINDOW = 0x40000  # guest bytes per generated entries file: about 1,300 rows of the game's code

IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")
ADDR = re.compile(r"0x[0-9a-fA-F]{8}\Z")
KINDS = ("function", "inner", "stub")

# Names that cannot become C++ aliases: keywords, and macros of the C library headers that game
# code sees. A row using one must be renamed in the table.
RESERVED = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
co_return co_yield decltype default delete do double dynamic_cast else enum explicit export extern
false float for friend goto if inline int long mutable namespace new noexcept not not_eq nullptr
operator or or_eq private protected public register reinterpret_cast requires return short signed
sizeof static static_assert static_cast struct switch template this thread_local throw true try
typedef typeid typename union unsigned using virtual void volatile wchar_t while xor xor_eq
assert errno stdin stdout stderr offsetof NULL EOF setjmp va_start va_end va_arg va_copy
u8 u16 u32 u64 s8 s16 s32 s64 f32 f64 kit std game imports
""".split())

KIND_FUNCTION, KIND_INNER, KIND_STUB = 0, 1, 2


class TableError(Exception):
    pass


def fail(path, line, message):
    raise TableError(f"{path}:{line}: {message}")


def read_tsv(path, columns):
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except OSError as e:
        raise TableError(f"{path}: cannot read: {e.strerror}")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines:
        fail(path, 1, "empty table (a header line is required)")
    header = lines[0].rstrip("\r").split("\t")
    if header != columns:
        fail(path, 1, f"header must be {' | '.join(columns)}, is {' | '.join(header)}")
    rows = []
    for i, raw in enumerate(lines[1:], start=2):
        raw = raw.rstrip("\r")
        if raw.strip() == "":
            fail(path, i, "empty line")
        cells = raw.split("\t")
        if len(cells) != len(columns):
            fail(path, i, f"{len(cells)} columns, {len(columns)} expected")
        rows.append((i, cells))
    return rows


def parse_addr(path, line, text, what):
    if not ADDR.match(text):
        fail(path, line, f"{what} '{text}' is not 0x and eight hex digits")
    return int(text, 16)


def check_name(path, line, name, what):
    if not IDENT.match(name):
        fail(path, line, f"{what} '{name}' is not a C++ identifier")
    if name in RESERVED:
        fail(path, line, f"{what} '{name}' is reserved in C++ or by the kit; rename it in the table")
    if name.startswith(("kit_", "KIT_")):
        fail(path, line, f"{what} '{name}': the kit_ and KIT_ prefixes are the kit's own")


class Module:
    def __init__(self, name, file, load, hash_value, index):
        self.name, self.file, self.load, self.hash, self.index = name, file, load, hash_value, index
        self.symbols = []  # [address, canonical, aliases, kind, owner address]


def load_tables(symbols_path, modules_path, imports_path):
    modules = {}
    for line, (name, file, load, hash_text) in read_tsv(modules_path, ["module", "file", "load_address", "hash"]):
        check_name(modules_path, line, name, "module")
        if name in modules:
            fail(modules_path, line, f"module '{name}' listed twice")
        if not file or "/" in file or "\\" in file:
            fail(modules_path, line, f"file name '{file}' must be a bare file name")
        load_value = parse_addr(modules_path, line, load, "load address")
        if hash_text == "unknown":
            hash_value = 0
        else:
            hash_value = parse_addr(modules_path, line, hash_text, "hash")
            if hash_value == 0:
                fail(modules_path, line, "hash 0 is reserved for 'unknown'")
        modules[name] = Module(name, file, load_value, hash_value, len(modules))
    if "eboot" not in modules:
        fail(modules_path, 1, "the main executable's module 'eboot' is missing")
    if modules["eboot"].index != 0:
        fail(modules_path, 2, "'eboot' must be the first module")

    seen_addr = {}
    seen_name = {}
    for line, (mod, addr_text, name, aliases, kind, check) in read_tsv(
            symbols_path, ["module", "address", "name", "aliases", "kind", "check"]):
        if mod not in modules:
            fail(symbols_path, line, f"unknown module '{mod}' (not in {os.path.basename(modules_path)})")
        addr = parse_addr(symbols_path, line, addr_text, "address")
        if addr & 3:
            fail(symbols_path, line, f"address {addr_text} is not a multiple of 4")
        if kind not in KINDS:
            fail(symbols_path, line, f"kind '{kind}' is not one of {', '.join(KINDS)}")
        if kind == "stub" and mod != "eboot":
            fail(symbols_path, line, "import stubs belong to module eboot")
        if check not in ("", "?"):
            fail(symbols_path, line, f"check mark '{check}' must be empty or '?'")
        if (mod, addr) in seen_addr:
            fail(symbols_path, line, f"address {addr_text} of module {mod} already on line {seen_addr[(mod, addr)]}")
        seen_addr[(mod, addr)] = line
        check_name(symbols_path, line, name, "name")
        generic = "psp_func_%08X" % addr
        if name.startswith("psp_func_") and name != generic:
            fail(symbols_path, line, f"name '{name}' does not match its address (expected {generic})")
        alias_list = [a for a in aliases.split(",")] if aliases else []
        names = [generic] + ([name] if name != generic else []) + alias_list
        for a in alias_list:
            check_name(symbols_path, line, a, "alias")
            if a.startswith("psp_func_"):
                fail(symbols_path, line, f"alias '{a}': generic names come from the address")
        for n in names:
            key = (mod, n)
            if key in seen_name and n != generic:
                fail(symbols_path, line, f"name '{n}' of module {mod} already on line {seen_name[key]}")
            seen_name[key] = line
        modules[mod].symbols.append([addr, name, alias_list, KINDS.index(kind), None, line])

    # Owners: an inner entry belongs to the nearest function (or stub) below it in its module.
    for m in modules.values():
        m.symbols.sort(key=lambda s: s[0])
        owner = None
        for s in m.symbols:
            if s[3] != KIND_INNER:
                owner = s[0]
                s[4] = s[0]
            elif owner is None:
                s[4] = None  # no function below it: registered, but its entry reports a table fault
            else:
                s[4] = owner

    imports = []
    seen_nid = {}
    seen_import = {}
    stubs = {s[0]: s for s in modules["eboot"].symbols if s[3] == KIND_STUB}
    used_stubs = set()
    for line, (nid_text, name, library, stub_text, registered) in read_tsv(
            imports_path, ["nid", "name", "library", "stub_address", "registered"]):
        nid = parse_addr(imports_path, line, nid_text, "NID")
        if nid in seen_nid:
            fail(imports_path, line, f"NID {nid_text} already on line {seen_nid[nid]}")
        seen_nid[nid] = line
        if registered not in ("yes", "no"):
            fail(imports_path, line, f"registered must be yes or no, is '{registered}'")
        ident = name if name else "import_%08x" % nid
        check_name(imports_path, line, ident, "firmware name")
        if ident in seen_import:
            fail(imports_path, line, f"firmware name '{ident}' already on line {seen_import[ident]}")
        seen_import[ident] = line
        stub = None
        if stub_text:
            stub = parse_addr(imports_path, line, stub_text, "stub address")
            if stub not in stubs:
                fail(imports_path, line, f"stub address {stub_text} has no 'stub' row of module eboot in "
                     f"{os.path.basename(symbols_path)}")
            if stub in used_stubs:
                fail(imports_path, line, f"stub address {stub_text} is the stub of another import too")
            used_stubs.add(stub)
            stub_name = stubs[stub][1]
            if name and stub_name != name and not stub_name.startswith("psp_func_"):
                fail(imports_path, line, f"stub {stub_text} is named '{stub_name}' in the symbol table, "
                     f"the import '{name}'")
        imports.append((nid, ident, name, library, stub))
    for addr, s in stubs.items():
        if addr not in used_stubs:
            fail(symbols_path, s[5], f"stub 0x{addr:08x} is the stub of no import in {os.path.basename(imports_path)}")
    nid_of_stub = {stub: nid for nid, _, _, _, stub in imports if stub is not None}
    return modules, imports, nid_of_stub


def load_shared(path, modules):
    """The shared-body table: {(module, address): host} for every row a host serves, the inner
    entries of a shared function included (each with the host that has its own body there)."""
    served = {}
    where = {}
    rows_of = {m.name: {s[0]: s for s in m.symbols} for m in modules.values()}
    inner = {m.name: inner_entries(m) for m in modules.values()}
    listed = []
    for line, (host, addr_text, names) in read_tsv(path, ["host", "address", "modules"]):
        if host not in modules:
            fail(path, line, f"unknown host module '{host}'")
        addr = parse_addr(path, line, addr_text, "address")
        hrow = rows_of[host].get(addr)
        if hrow is None:
            fail(path, line, f"host {host} has no row at {addr_text}")
        if not names:
            fail(path, line, f"{host} {addr_text} is shared with no module")
        seen = set()
        for name in names.split(","):
            if name not in modules:
                fail(path, line, f"unknown module '{name}'")
            if name == host:
                fail(path, line, f"{host} {addr_text}: the host is listed among the modules it serves")
            if name in seen:
                fail(path, line, f"{name} {addr_text}: listed twice")
            seen.add(name)
            mrow = rows_of[name].get(addr)
            if mrow is None:
                fail(path, line, f"{name} has no row at {addr_text} (the table gives it {host}'s body)")
            if (mrow[3] == KIND_INNER) != (hrow[3] == KIND_INNER):
                fail(path, line, f"{name} {addr_text}: kind differs from {host}'s row")
            entries = [(addr, mrow, hrow)]
            if hrow[3] != KIND_INNER:
                if inner[name].get(addr, []) != inner[host].get(addr, []):
                    fail(path, line, f"{name} {addr_text}: its inner entries differ from {host}'s")
                entries += [(a, rows_of[name][a], rows_of[host][a]) for a in inner[host].get(addr, [])]
            for a, _, _ in entries:
                if (name, a) in where:
                    fail(path, line, f"{name} 0x{a:08x}: already served by the row on line {where[(name, a)]}")
                where[(name, a)] = line
                served[(name, a)] = host
        listed.append((line, host, addr))
    for line, host, addr in listed:
        if (host, addr) in served:
            fail(path, line, f"host {host} 0x{addr:08x} is itself served by {served[(host, addr)]}")
    # A shared function's inner entry whose host takes that entry from another host (a set-up
    # one stage serves whose tail a third stage serves) is that other host's. One step: a host
    # listed at an address is never served there, so the other host's entry is its own.
    for (name, a), host in list(served.items()):
        served[(name, a)] = served.get((host, a), host)
    return served


def body_symbol(module, addr):
    """The mangled name of game::<module>::psp_func_XXXXXXXX::body(unsigned int)."""
    tag = tag_name(addr)
    return f"_ZN4game{len(module)}{module}{len(tag)}{tag}4bodyEj"


HEADER_NOTE = "// Generated by tools/gen_symbols.py from {inputs}. Do not edit.\n"


def tag_name(addr):
    return "psp_func_%08X" % addr


def names_of(symbol):
    """Every C++ name of a row: the generic one, the canonical one and the aliases."""
    addr, name, aliases = symbol[0], symbol[1], symbol[2]
    t = tag_name(addr)
    return [t] + ([name] if name != t else []) + aliases


def inner_entries(m):
    """The inner entries of each function (and stub) of a module, by owner address."""
    table = {s[0]: [] for s in m.symbols if s[3] != KIND_INNER}
    for s in m.symbols:
        if s[3] == KIND_INNER and s[4] is not None:
            table[s[4]].append(s[0])
    return table


def modules_header(modules, inputs):
    out = [HEADER_NOTE.format(inputs=inputs), '#pragma once\n\n#include "game/kit/tag.h"\n\n',
           "// Each module's namespace: its id, the templates KIT_ENTRIES and the generated entry tables\n"
           "// specialise, and its registration routine.\n"]
    for m in modules.values():
        out.append(f"namespace game::{m.name} {{ inline constexpr int KIT_MODULE_ID = {m.index}; "
                   "KIT_MODULE_TEMPLATES void kit_register_module(); }\n")
    return "".join(out)


def tag_line(s):
    addr, kind, owner = s[0], s[3], s[4]
    if kind == KIND_INNER:
        return f"KIT_TAG_INNER({tag_name(addr)}, 0x{addr:08X}u, 0x{(owner or 0):08X}u)\n"
    return f"KIT_TAG_FUNCTION({tag_name(addr)}, 0x{addr:08X}u)\n"


def inner_table_line(addr, inner):
    body = ", ".join(f"0x{a:08X}u" for a in inner) if inner else "0u"
    return (f"template <> struct kit_inner<{tag_name(addr)}> {{ static constexpr u32 count = {len(inner)}u; "
            f"static constexpr u32 list[] = {{{body}}}; }};\n")


def module_block(m, symbols, tables, inner, wanted=None):
    """Tags and names of `symbols` and inner-entry tables of the functions at `tables`, in the
    module's namespace; with `wanted`, only the names in it."""
    if not symbols:
        return ""
    out = [f"namespace game::{m.name} {{\n#define KIT_M {m.index}\n"]
    out += [tag_line(s) for s in symbols]
    for s in symbols:
        t = tag_name(s[0])
        out += [f"using {n} = {t};\n" for n in names_of(s)[1:] if wanted is None or n in wanted]
    out += [inner_table_line(a, inner[a]) for a in tables]
    out.append(f"#undef KIT_M\n}}  // namespace game::{m.name}\n")
    return "".join(out)


def import_line(imp):
    nid, ident, _, _, stub = imp
    if stub is None:
        return (f"struct {ident} {{ static constexpr u32 nid = 0x{nid:08X}u; "
                f"static constexpr bool has_stub = false; }};\n")
    return (f"struct {ident} {{ static constexpr u32 nid = 0x{nid:08X}u; "
            f"static constexpr bool has_stub = true; using stub = ::game::eboot::{tag_name(stub)}; }};\n")


def imports_block(imports):
    if not imports:
        return ""
    return "namespace game::imports {\n" + "".join(import_line(i) for i in imports) + "}  // namespace game::imports\n"


def module_header(m, inputs):
    inner = inner_entries(m)
    return (HEADER_NOTE.format(inputs=inputs) + f'#pragma once\n\n#include "{PREFIX}/modules.h"\n\n' +
            module_block(m, m.symbols, sorted(inner), inner))


def imports_header(imports, inputs):
    return (HEADER_NOTE.format(inputs=inputs) + f'#pragma once\n\n#include "{PREFIX}/eboot.h"\n\n'
            "// One descriptor per firmware function the game imports: its NID and, where the table\n"
            "// knows it, the main executable's import stub.\n" + imports_block(imports))


FORWARD = """#pragma once

#include "{prefix}/modules.h"

// The tags, names and imports a source uses come from its own generated header, so that a table
// edit recompiles only the sources that name what it touches.
#ifndef KIT_USES_HEADER
#error "KIT_USES_HEADER is not defined: register this source's target with the game's build (game/CMakeLists.txt)"
#endif
#include KIT_USES_HEADER
"""


def forwarding_header(inputs):
    return HEADER_NOTE.format(inputs=inputs) + FORWARD.format(prefix=PREFIX)


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def window_of(addr):
    return addr & ~(WINDOW - 1)


def windows(m):
    """The module's rows by address window, in address order."""
    out = {}
    for s in m.symbols:
        out.setdefault(window_of(s[0]), []).append(s)
    return out


def entries_cpp(m, base, rows, nid_of_stub, inputs, bases=None, served=None, modules=None):
    """The entries of one window; the last window's file also holds the registration routine
    (`bases`: every window of the module), which changes only when a window appears or empties.
    A row that `served` gives to a host registers the host's entry and gets no entry of its own."""
    served = served or {}
    by_addr = {s[0]: s for s in m.symbols}
    tags = {s[0]: s for s in rows}
    for s in rows:
        if s[3] == KIND_INNER and s[4] is not None:
            tags.setdefault(s[4], by_addr[s[4]])
    hosts = {}
    for s in rows:
        host = served.get((m.name, s[0]))
        if host is not None:
            hosts.setdefault(host, set()).add(s[0])
    out = [HEADER_NOTE.format(inputs=inputs),
           f'#include "{PREFIX}/modules.h"\n\n#include "game/kit/kit_generated.h"\n\n']
    for host in sorted(hosts):
        h = modules[host]
        hrows = {s[0]: s for s in h.symbols}
        out.append(f"namespace game::{host} {{\n#define KIT_M {h.index}\n")
        out += [tag_line(hrows[a]) for a in sorted(hosts[host])]
        out.append(f"#undef KIT_M\n}}  // namespace game::{host}\n")
    if any(s[3] != KIND_INNER for s in rows if (m.name, s[0]) in served):
        out.append("KIT_GEN_SERVED_PLACEHOLDER()\n")
    out.append(f"namespace game::{m.name} {{\n#define KIT_M {m.index}\n")
    out += [tag_line(tags[a]) for a in sorted(tags)]
    for addr, name, aliases, kind, owner, _ in rows:
        t = tag_name(addr)
        if (m.name, addr) in served:
            if kind != KIND_INNER:
                out.append(f"KIT_GEN_SERVED({c_string(body_symbol(m.name, addr))})\n")
        elif kind == KIND_FUNCTION:
            out.append(f"KIT_GEN_FUNCTION({t}, {c_string(name)})\n")
        elif kind == KIND_STUB:
            out.append(f"KIT_GEN_STUB({t}, 0x{nid_of_stub[addr]:08X}u)\n")
        elif owner is None:
            out.append(f"KIT_GEN_ORPHAN({t})\n")
        else:
            out.append(f"KIT_GEN_INNER({t}, {tag_name(owner)})\n")
    suffix = f"{base:08X}"
    for label, want in (("PRIMARY", (KIND_FUNCTION, KIND_STUB)), ("INNER", (KIND_INNER,))):
        sel = [r for r in rows if r[3] in want]
        out.append(f"extern const ::guest_function_entry KIT_{label}_{suffix}[];\n")
        out.append(f"constexpr ::guest_function_entry KIT_{label}_{suffix}[] = {{\n")
        for addr, *_ in sel:
            host = served.get((m.name, addr))
            where = f"::game::{host}::" if host is not None else ""
            out.append(f"  {{0x{addr:08X}u, &{where}{tag_name(addr)}::fn}},\n")
        if not sel:
            out.append("  {0u, nullptr},\n")
        out.append("};\n")
        out.append(f"extern const u32 KIT_{label}_{suffix}_COUNT;\n")
        out.append(f"constexpr u32 KIT_{label}_{suffix}_COUNT = {len(sel)}u;\n")
    if bases:
        out.append(register_code(bases))
    out.append(f"#undef KIT_M\n}}  // namespace game::{m.name}\n")
    return "".join(out)


def register_code(bases):
    """The module's registration routine over the tables of its windows."""
    out = []
    for b in bases[:-1]:
        for label in ("PRIMARY", "INNER"):
            out.append(f"extern const ::guest_function_entry KIT_{label}_{b:08X}[];\n")
            out.append(f"extern const u32 KIT_{label}_{b:08X}_COUNT;\n")
    out.append("\n// Primaries replace whatever the address held; inner entries never replace a function.\n")
    out.append("void kit_register_module() {\n")
    for label, absent in (("PRIMARY", "false"), ("INNER", "true")):
        for b in bases:
            out.append(f"  ::psp_register_table(KIT_{label}_{b:08X}, KIT_{label}_{b:08X}_COUNT, {absent});\n")
    out.append("}\n")
    return "".join(out)


def register_cpp(m, inputs):
    """The registration routine of a module without rows."""
    return (HEADER_NOTE.format(inputs=inputs) + f'#include "{PREFIX}/modules.h"\n\n'
            f"namespace game::{m.name} {{\nvoid kit_register_module() {{}}\n}}  // namespace game::{m.name}\n")


def overlay_cpp(modules, inputs):
    overlays = [m for m in modules.values() if m.name != "eboot"]
    out = [HEADER_NOTE.format(inputs=inputs),
           "#include \"game/kit/modules.h\"\n\n#include \"host/core/overlay_switch.h\"\n\n"]
    for m in modules.values():
        out.append(f"namespace game::{m.name} {{ void kit_register_module(); }}\n")
    out.append("\nnamespace {\n")
    out.append(f"const overlay_table_entry s_overlays[{len(overlays)}] = {{\n")
    for m in overlays:
        out.append(f"  {{0x{m.hash:08X}u, 0x{m.load:08X}u, {c_string(m.file)}, &game::{m.name}::kit_register_module}},\n")
    out.append("};\n}  // namespace\n\n")
    out.append("const overlay_table_entry* game_overlay_table() { return s_overlays; }\n")
    out.append(f"u32 game_overlay_count() {{ return {len(overlays)}u; }}\n")
    out.append("void game_register_main_module() { game::eboot::kit_register_module(); }\n")
    return "".join(out)


def entry_file_names(m):
    names = [f"{PREFIX}/{m.name}_entries_{b:08X}.cpp" for b in windows(m)]
    return names or [f"{PREFIX}/{m.name}_register.cpp"]


def outputs_for(modules, selected):
    files = [f"{PREFIX}/modules.h", f"{PREFIX}/imports.h"]
    for m in modules.values():
        if selected and m.name not in selected:
            continue
        files.append(f"{PREFIX}/{m.name}.h")
        files += entry_file_names(m)
    if not selected:
        files.append(f"{PREFIX}/overlay_table.cpp")
    return files


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)
    return True


# --- Per-source headers.

IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
# A source's header holds the tag of every row it names and only the names it uses, so that an
# added alias compiles nothing until a source uses it.
GAME_INCLUDE = re.compile(r'^\s*#\s*include\s*"(game/[^"]+)"', re.M)
BODY_NAME = re.compile(r"\bKIT_(?:BODY|ENTRIES|BEGIN|ENTER)\s*\(\s*([A-Za-z_][A-Za-z0-9_]*)")
GAME_NAMESPACE = re.compile(r"\bnamespace\s+game::([A-Za-z_][A-Za-z0-9_]*)")


MACRO = re.compile(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*)\(([^)]*)\)((?:.*\\\n)*.*)$", re.M)
INVOCATION = re.compile(r"\b([A-Z][A-Z0-9_]*)\s*\(\s*([A-Za-z_][A-Za-z0-9_]*)")


# The state of each file as this run first read it, for the cache of the next run.
FILE_STATS = {}


def scan_file(path, cache):
    """The identifiers, body names, game includes and game namespaces of one file (comments and
    strings left out), the body forms it defines (a macro whose first parameter names the body
    it defines: KIT_BODY(P), or another form's invocation with P first) and the macro
    invocations it makes, read once per run."""
    from check_game_sources import strip
    real = os.path.realpath(path)
    if real not in cache:
        FILE_STATS[real] = scan_cache.stat_key(real)  # before the read: an edit during it shows
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except OSError as e:
            raise TableError(f"{path}: cannot read: {e.strerror}")
        code = re.sub(r"^\s*#\s*include\b.*$", "", strip(text), flags=re.M)
        forms = {}  # macro -> the macros its first parameter is handed to
        named = set()  # bodies named in macros: a literal name, or a parameter that is not the
        #                first (left unknown, so the source gets the tables of every name)
        for name, params, replacement in MACRO.findall(code):
            plist = [x.strip() for x in params.split(",")]
            forms[name] = {macro for macro, arg in INVOCATION.findall(replacement) if arg == plist[0]}
            named |= {b for b in BODY_NAME.findall(replacement) if b != plist[0]}
        plain = MACRO.sub("", code)
        cache[real] = (set(IDENTIFIER.findall(code)), set(BODY_NAME.findall(plain)) | named, GAME_INCLUDE.findall(text),
                       set(GAME_NAMESPACE.findall(code)), forms, set(INVOCATION.findall(plain)))
    return real, cache[real]


def scan_source(path, root, seen=None, cache=None, missing=None):
    """The identifiers of a source and of the game headers it includes, the names it defines
    bodies for (by KIT_BODY or a body form) and the game namespaces it opens; `seen` collects
    every file read, `missing` the game includes that name no file."""
    seen = set() if seen is None else seen
    missing = set() if missing is None else missing
    cache = {} if cache is None else cache
    idents, bodies, spaces, forms, invocations = set(), set(), set(), {}, set()
    pending = [path]
    while pending:
        real, (i, b, includes, sp, f, inv) = scan_file(pending.pop(), cache)
        if real in seen:
            continue
        seen.add(real)
        idents |= i
        bodies |= b
        spaces |= sp
        forms.update(f)
        invocations |= inv
        for inc in includes:
            target = os.path.join(root, inc)
            if os.path.exists(target):
                pending.append(target)
            else:
                missing.add(os.path.realpath(target))
    # A body form: a macro handing its first parameter to KIT_BODY, or to another body form.
    body_forms = {"KIT_BODY"}
    grew = True
    while grew:
        grew = False
        for name, targets in forms.items():
            if name not in body_forms and targets & body_forms:
                body_forms.add(name)
                grew = True
    bodies |= {arg for macro, arg in invocations if macro in body_forms and macro != "KIT_BODY"}
    return idents, bodies, spaces


class NameIndex:
    def __init__(self, modules, imports, served=None):
        self.rows = {}  # name -> [(module, symbol)]
        self.serves = {}  # (host, address) -> the modules whose function row it serves
        for (name, addr), host in sorted((served or {}).items()):
            kind = next(s[3] for s in modules[name].symbols if s[0] == addr)
            if kind != KIND_INNER:
                self.serves.setdefault((host, addr), []).append(name)
        for m in modules.values():
            for s in m.symbols:
                for n in names_of(s):
                    self.rows.setdefault(n, []).append((m, s))
        self.imports = {imp[1]: imp for imp in imports}
        self.stub_rows = {s[0]: s for s in modules["eboot"].symbols if s[3] == KIND_STUB}
        self.inner = {m.name: inner_entries(m) for m in modules.values()}


def served_aliases(index, bodies, spaces):
    """Strong aliases, for each module a host's body serves, of the host bodies a source defines
    (a body named in KIT_BODY inside its module's namespace): the served rows count as
    translated where the host's body is."""
    out = []
    done = set()
    for n in sorted(bodies):
        for m, s in index.rows.get(n, ()):
            if m.name not in spaces or (m.name, s[0]) in done:
                continue
            done.add((m.name, s[0]))
            for name in index.serves.get((m.name, s[0]), ()):
                alias, target = body_symbol(name, s[0]), body_symbol(m.name, s[0])
                out.append(f'asm(".globl {alias}\\n.set {alias}, {target}\\n");\n')
    if not out:
        return ""
    return "// The modules this source's shared bodies serve.\n" + "".join(out)


def uses_header(modules, index, idents, bodies, source_name, inputs, spaces=()):
    used = {m.name: {} for m in modules.values()}
    tables = {m.name: set() for m in modules.values()}
    known_bodies = all(b in index.rows for b in bodies)
    for n in idents:
        for m, s in index.rows.get(n, ()):
            used[m.name][s[0]] = s
            # Inner-entry tables for the bodies this source defines; where a macro names the
            # body (KIT_BODY(F) in a #define), for every function it names.
            if s[3] != KIND_INNER and (n in bodies or not known_bodies):
                tables[m.name].add(s[0])
    imports = sorted((index.imports[n] for n in idents if n in index.imports), key=lambda i: i[1])
    for imp in imports:
        if imp[4] is not None:
            used["eboot"][imp[4]] = index.stub_rows[imp[4]]
    out = [HEADER_NOTE.format(inputs=inputs).replace(". Do not edit.", f" for {source_name}. Do not edit."),
           f'#pragma once\n\n#include "{PREFIX}/modules.h"\n\n']
    for m in modules.values():
        syms = [used[m.name][a] for a in sorted(used[m.name])]
        out.append(module_block(m, syms, sorted(tables[m.name]), index.inner[m.name], idents))
    out.append(imports_block(imports))
    out.append(served_aliases(index, bodies, spaces))
    return "".join(out)


def uses_path(source, root):
    rel = os.path.relpath(os.path.realpath(source), os.path.realpath(root))
    return os.path.join("kit_uses", rel + ".h")


def scan_uses(list_path, root, read=None, kept=None, output=None):
    """Each line of a uses list, a source or "header<TAB>source<TAB>source..." (one header for
    several sources compiled as one unit, a batch of test files): the header named (None for a
    source), the members, the identifiers, bodies and game namespaces they and the game headers
    they include hold, the files that result came from (path -> state as read) and the line
    itself (the key of its cache entry); `read` collects every file read. With `kept` (a
    ScanCache) and `output` (the header a line's result is written to), a line whose files are
    unchanged since the cached run and whose output is there is not read again nor yielded."""
    try:
        with open(list_path, encoding="utf-8") as f:
            lines = [line.strip() for line in f if line.strip()]
    except OSError as e:
        raise TableError(f"{list_path}: cannot read: {e.strerror}")
    cache = {}
    for line in lines:
        fields = line.split("\t")
        header = fields[0] if len(fields) > 1 else None
        members = fields[1:] if len(fields) > 1 else fields
        hit = kept.get(line) if kept is not None else None
        if hit is not None and os.path.exists(output(header, members)):
            if read is not None:
                read |= {p for p, s in hit[0].items() if s is not None}
            continue
        seen, missing = set(), set()
        idents, bodies, spaces = set(), set(), set()
        for source in members:
            i, b, sp = scan_source(source, root, seen, cache, missing)
            idents |= i
            bodies |= b
            spaces |= sp
        if read is not None:
            read |= seen
        files = {p: FILE_STATS[p] for p in seen}
        files.update({p: None for p in missing})
        yield header, members, idents, bodies, spaces, files, line


def write_stamp(stamp, depfile, count, read):
    """The stamp of a --uses run and, when asked, its depfile naming every file read."""
    with open(stamp, "w", encoding="utf-8") as f:
        f.write(f"{count} sources\n")
    if depfile:
        deps = " ".join(p.replace(" ", "\\ ") for p in sorted(read))
        write_if_changed(depfile, f"{stamp}: {deps}\n")


def write_per_line(list_path, root, read, kept, output, text_of):
    """The per-source writers' one loop: for each line of a uses list, text_of(header, members,
    idents, bodies, spaces) written to output(header, members). With `kept` (a ScanCache) only
    the lines whose files changed are read and written, and each written line is kept for the
    next run. Returns the number of lines."""
    for header, members, idents, bodies, spaces, files, line in scan_uses(list_path, root, read, kept, output):
        write_if_changed(output(header, members), text_of(header, members, idents, bodies, spaces))
        if kept is not None:
            kept.put(line, files, None)
    with open(list_path, encoding="utf-8") as f:
        return sum(1 for line in f if line.strip())


def write_uses(modules, imports, list_path, root, out_dir, inputs, read=None, served=None, kept=None):
    """Writes each line's header; returns the number of lines."""
    index = NameIndex(modules, imports, served)

    def output(header, members):
        return os.path.join(out_dir, header or uses_path(members[0], root))

    def text_of(header, members, idents, bodies, spaces):
        name = ", ".join(os.path.relpath(m, root) for m in members)
        return uses_header(modules, index, idents, bodies, name, inputs, spaces)

    return write_per_line(list_path, root, read, kept, output, text_of)


def main(argv):
    global PREFIX
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--symbols", required=True)
    p.add_argument("--modules", required=True)
    p.add_argument("--imports", required=True)
    p.add_argument("--shared", help="the shared-body table (host, address, modules)")
    p.add_argument("--out", required=True)
    p.add_argument("--modules-only", default="", help="comma-separated modules (no overlay table)")
    p.add_argument("--prefix", default=PREFIX, help="include folder of the outputs")
    p.add_argument("--per-source", action="store_true",
                   help="module and import headers include the source's own header (KIT_USES_HEADER)")
    p.add_argument("--uses", help="a file listing source files: write their per-source headers and stop")
    p.add_argument("--uses-root", help="the folder the sources' paths (and game/... includes) are below")
    p.add_argument("--stamp", help="file touched after every run (the build's record of it)")
    p.add_argument("--depfile", help="with --uses: a depfile naming every file read, for the stamp")
    p.add_argument("--cache", help="with --uses: a file keeping each source's result for the next run")
    p.add_argument("--list", action="store_true", help="print the output files, one a line, and stop")
    args = p.parse_args(argv)
    if not IDENT.match(args.prefix):
        print(f"gen_symbols: --prefix '{args.prefix}' must be one folder name", file=sys.stderr)
        return 1
    PREFIX = args.prefix
    try:
        modules, imports, nid_of_stub = load_tables(args.symbols, args.modules, args.imports)
        served = load_shared(args.shared, modules) if args.shared else {}
    except TableError as e:
        print(f"gen_symbols: {e}", file=sys.stderr)
        return 1
    selected = set(x for x in args.modules_only.split(",") if x)
    for s in selected:
        if s not in modules:
            print(f"gen_symbols: --modules-only names unknown module '{s}'", file=sys.stderr)
            return 1
    inputs = " ".join(os.path.basename(x) for x in (args.symbols, args.modules, args.imports, args.shared) if x)
    if args.uses:
        if not args.uses_root:
            print("gen_symbols: --uses needs --uses-root", file=sys.stderr)
            return 1
        read = set()
        tables = [p for p in (args.symbols, args.modules, args.imports, args.shared) if p]
        tools = scan_cache.tools("gen_symbols.py", "check_game_sources.py")
        kept = scan_cache.ScanCache(args.cache, tables + tools) if args.cache else None
        try:
            count = write_uses(modules, imports, args.uses, args.uses_root, args.out, inputs, read, served, kept)
        except TableError as e:
            print(f"gen_symbols: {e}", file=sys.stderr)
            return 1
        if kept is not None:
            kept.save()
        if args.stamp:
            write_stamp(args.stamp, args.depfile, count, read)
        return 0
    if args.list:
        print("\n".join(outputs_for(modules, selected)))
        return 0
    files = {f"{PREFIX}/modules.h": modules_header(modules, inputs),
             f"{PREFIX}/imports.h": forwarding_header(inputs) if args.per_source else imports_header(imports, inputs)}
    for m in modules.values():
        if selected and m.name not in selected:
            continue
        files[f"{PREFIX}/{m.name}.h"] = forwarding_header(inputs) if args.per_source else module_header(m, inputs)
        groups = windows(m)
        bases = list(groups)
        for base, rows in groups.items():
            files[f"{PREFIX}/{m.name}_entries_{base:08X}.cpp"] = entries_cpp(
                m, base, rows, nid_of_stub if m.name == "eboot" else {}, inputs,
                bases if base == bases[-1] else None, served, modules)
        if not bases:
            files[f"{PREFIX}/{m.name}_register.cpp"] = register_cpp(m, inputs)
    if not selected:
        files[f"{PREFIX}/overlay_table.cpp"] = overlay_cpp(modules, inputs)
    for rel, text in files.items():
        write_if_changed(os.path.join(args.out, rel), text)
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write(f"{sum(len(m.symbols) for m in modules.values())} symbols\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
