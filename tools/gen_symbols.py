#!/usr/bin/env python3
"""Generates the translation kit's declarations and data from the project's tables.

Inputs (tab-separated, header line first):
  symbols.tsv  module, address, name, aliases, kind (function | inner | stub), check
  modules.tsv  module, file, load_address, hash (0x... or unknown)
  imports.tsv  nid, name, library, stub_address, registered

Outputs, all under --out:
  <prefix>/<module>.h             tags, aliases and the entry table of one module
  <prefix>/imports.h              one descriptor per firmware import
  <prefix>/<module>_entries<N>.cpp entry stubs, weak placeholders, import stubs, registration rows;
                                  the last one also holds the module's registration routine
  <prefix>/overlay_table.cpp      the built-in overlay table

A file is rewritten only when its content changes. Malformed rows, duplicate addresses or names,
and names that refer to nothing (a module missing from modules.tsv, a stub without an import, an
inner entry before any function) end the run with the file and line of the offending row.

  gen_symbols.py --symbols S --modules M --imports I --out DIR [--modules-only a,b] [--list]
"""

import argparse
import os
import re
import sys

PREFIX = "kit_gen"  # include folder of the outputs; --prefix changes it (the kit's own tests)
CHUNK = 2500  # symbols per generated .cpp: keeps each one a few seconds, and builds parallel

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


HEADER_NOTE = "// Generated by tools/gen_symbols.py from {inputs}. Do not edit.\n"


def tag_name(addr):
    return "psp_func_%08X" % addr


def module_header(m, inputs):
    out = [HEADER_NOTE.format(inputs=inputs), "#pragma once\n\n#include \"game/kit/tag.h\"\n\n",
           f"namespace game::{m.name} {{\n",
           f"inline constexpr int KIT_MODULE_ID = {m.index};\n",
           "// Specialised by KIT_ENTRIES for each translated function with inner entries.\n",
           "template <typename F> struct kit_entries {\n"
           "  static constexpr ::kit::entry_list<0> list{};\n"
           "  enum placed : u32 { kit_function_entry = F::address };\n"
           "};\n"]
    # The entry table the kit's compile-time checks search: address, owner (0 for functions and
    # stubs), kind, sorted by address.
    out.append("inline constexpr ::kit::table_row KIT_TABLE[] = {\n")
    for addr, name, aliases, kind, owner, _ in m.symbols:
        out.append(f"  {{0x{addr:08X}u, 0x{(owner if kind == KIND_INNER and owner else 0):08X}u, {kind}}},\n")
    if not m.symbols:
        out.append("  {0u, 0u, -1},\n")
    out.append("};\n")
    out.append(f"inline constexpr u32 KIT_TABLE_SIZE = {len(m.symbols)}u;\n")
    out.append(f"#define KIT_M {m.index}\n")
    for addr, name, aliases, kind, owner, _ in m.symbols:
        t = tag_name(addr)
        if kind == KIND_INNER:
            out.append(f"KIT_TAG_INNER({t}, 0x{addr:08X}u, 0x{(owner or 0):08X}u)\n")
        else:
            out.append(f"KIT_TAG_FUNCTION({t}, 0x{addr:08X}u)\n")
    for addr, name, aliases, kind, owner, _ in m.symbols:
        t = tag_name(addr)
        for n in ([name] if name != t else []) + aliases:
            out.append(f"using {n} = {t};\n")
    out.append("#undef KIT_M\n")
    out.append(f"void kit_register_module();\n")
    out.append(f"}}  // namespace game::{m.name}\n")
    return "".join(out)


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def entries_cpp(m, chunk_index, chunks, rows, nid_of_stub, inputs):
    out = [HEADER_NOTE.format(inputs=inputs),
           f"#include \"{PREFIX}/{m.name}.h\"\n\n#include \"game/kit/kit_generated.h\"\n\n",
           f"namespace game::{m.name} {{\n"]
    for addr, name, aliases, kind, owner, _ in rows:
        t = tag_name(addr)
        if kind == KIND_FUNCTION:
            out.append(f"KIT_GEN_FUNCTION({t}, {c_string(name)})\n")
        elif kind == KIND_STUB:
            out.append(f"KIT_GEN_STUB({t}, 0x{nid_of_stub[addr]:08X}u)\n")
        elif owner is None:
            out.append(f"KIT_GEN_ORPHAN({t})\n")
        else:
            out.append(f"KIT_GEN_INNER({t}, {tag_name(owner)})\n")
    for label, want in (("PRIMARY", (KIND_FUNCTION, KIND_STUB)), ("INNER", (KIND_INNER,))):
        sel = [r for r in rows if r[3] in want]
        out.append(f"extern const ::guest_function_entry KIT_{label}_{chunk_index}[];\n")
        out.append(f"constexpr ::guest_function_entry KIT_{label}_{chunk_index}[] = {{\n")
        for addr, *_ in sel:
            out.append(f"  {{0x{addr:08X}u, &{tag_name(addr)}::fn}},\n")
        if not sel:
            out.append("  {0u, nullptr},\n")
        out.append("};\n")
        out.append(f"extern const u32 KIT_{label}_{chunk_index}_COUNT;\n")
        out.append(f"constexpr u32 KIT_{label}_{chunk_index}_COUNT = {len(sel)}u;\n")
    if chunk_index == chunks - 1:
        out.append(register_code(m, chunks))
    out.append(f"}}  // namespace game::{m.name}\n")
    return "".join(out)


def register_code(m, chunks):
    out = []
    for i in range(chunks - 1):
        for label in ("PRIMARY", "INNER"):
            out.append(f"extern const ::guest_function_entry KIT_{label}_{i}[];\n")
            out.append(f"extern const u32 KIT_{label}_{i}_COUNT;\n")
    out.append("\n// Primaries replace whatever the address held; inner entries never replace a function.\n")
    out.append("void kit_register_module() {\n")
    for label, absent in (("PRIMARY", "false"), ("INNER", "true")):
        for i in range(chunks):
            out.append(f"  ::psp_register_table(KIT_{label}_{i}, KIT_{label}_{i}_COUNT, {absent});\n")
    out.append("}\n")
    return "".join(out)


def imports_header(imports, inputs):
    out = [HEADER_NOTE.format(inputs=inputs), f"#pragma once\n\n#include \"{PREFIX}/eboot.h\"\n\n",
           "// One descriptor per firmware function the game imports: its NID and, where the table\n"
           "// knows it, the main executable's import stub.\n",
           "namespace game::imports {\n"]
    for nid, ident, name, library, stub in imports:
        if stub is None:
            out.append(f"struct {ident} {{ static constexpr u32 nid = 0x{nid:08X}u; "
                       f"static constexpr bool has_stub = false; }};\n")
        else:
            out.append(f"struct {ident} {{ static constexpr u32 nid = 0x{nid:08X}u; "
                       f"static constexpr bool has_stub = true; using stub = ::game::eboot::{tag_name(stub)}; }};\n")
    out.append("}  // namespace game::imports\n")
    return "".join(out)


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


def outputs_for(modules, selected):
    files = [f"{PREFIX}/imports.h"]
    for m in modules.values():
        if selected and m.name not in selected:
            continue
        files.append(f"{PREFIX}/{m.name}.h")
        for i in range(chunk_count(m)):
            files.append(f"{PREFIX}/{m.name}_entries{i}.cpp")
    if not selected:
        files.append(f"{PREFIX}/overlay_table.cpp")
    return files


def chunk_count(m):
    return max(1, (len(m.symbols) + CHUNK - 1) // CHUNK)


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


def main(argv):
    global PREFIX
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--symbols", required=True)
    p.add_argument("--modules", required=True)
    p.add_argument("--imports", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--modules-only", default="", help="comma-separated modules (no overlay table)")
    p.add_argument("--prefix", default=PREFIX, help="include folder of the outputs")
    p.add_argument("--stamp", help="file touched after every run (the build's record of it)")
    p.add_argument("--list", action="store_true", help="print the output files, one a line, and stop")
    args = p.parse_args(argv)
    if not IDENT.match(args.prefix):
        print(f"gen_symbols: --prefix '{args.prefix}' must be one folder name", file=sys.stderr)
        return 1
    PREFIX = args.prefix
    try:
        modules, imports, nid_of_stub = load_tables(args.symbols, args.modules, args.imports)
    except TableError as e:
        print(f"gen_symbols: {e}", file=sys.stderr)
        return 1
    selected = set(x for x in args.modules_only.split(",") if x)
    for s in selected:
        if s not in modules:
            print(f"gen_symbols: --modules-only names unknown module '{s}'", file=sys.stderr)
            return 1
    if args.list:
        print("\n".join(outputs_for(modules, selected)))
        return 0
    inputs = " ".join(os.path.basename(x) for x in (args.symbols, args.modules, args.imports))
    files = {f"{PREFIX}/imports.h": imports_header(imports, inputs)}
    for m in modules.values():
        if selected and m.name not in selected:
            continue
        files[f"{PREFIX}/{m.name}.h"] = module_header(m, inputs)
        n = chunk_count(m)
        for i in range(n):
            files[f"{PREFIX}/{m.name}_entries{i}.cpp"] = entries_cpp(
                m, i, n, m.symbols[i * CHUNK:(i + 1) * CHUNK], nid_of_stub if m.name == "eboot" else {}, inputs)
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
