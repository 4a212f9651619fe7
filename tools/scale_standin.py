#!/usr/bin/env python3
"""Builds a stand-in of the whole game's translation cold and reports its time and size.

The stand-in is a copy of the checked-in tree (git archive of HEAD) with N synthetic functions
added to the main executable's table at addresses of their own, bodies of today's average shape
(eight per source, half leaves that walk guest memory, half that open a frame and call a
neighbour) and proportional tests (one test file per source, six cases per eight functions),
grouped into parts of 16 sources as the real subsystems are. It builds with the real kit,
generator, source checks, precompiled headers, flags and linker, so the figures are those the
whole game will cost. It is a benchmark, never part of the default build:

  tools/scale_standin.py --functions 20000 --work /tmp/standin --jobs 8

writes the copy to <work>/src, builds it in <work>/build without the compiler cache and prints
the build time, the game tests' run time and the object sizes. --generate-only stops after
writing the copy.
"""

import argparse
import os
import subprocess
import sys
import time

FIRST_ADDRESS = 0x0B000000  # beyond the main executable's own code: no real row is there
STRIDE = 0x80
PER_SOURCE = 8
SOURCES_PER_PART = 16
CASES_PER_SOURCE = 6


def name(i):
    return f"standin_{i:05d}"


def address(i):
    return FIRST_ADDRESS + STRIDE * i


def leaf_body(i):
    n = name(i)
    return f"""// 0x{address(i):08x} {n}: a0 a record of words, a1 a count; v0 the mixed sum of the first
// count & 15 words, the record's word 15 set to it, v1 the count of odd words.
KIT_BODY({n}) {{
  KIT_ENTER({n});
  reg(R_T0) = reg(R_A1) * 0x9E3779B1u + {i}u;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  while (reg(R_T2) < (reg(R_A1) & 15)) {{
    const u32 w = psp_load_u32(reg(R_A0) + 4 * reg(R_T2));
    reg(R_T0) = (reg(R_T0) ^ w) + kit::sll(w, reg(R_T2) & 31);
    if ((w & 1) != 0) reg(R_T1) = reg(R_T1) + 1;
    if (kit::sra(w, 31) != 0) {{
      reg(R_T0) = reg(R_T0) - {i % 97 + 1}u;
    }} else {{
      reg(R_T0) = reg(R_T0) + (psp_load_u16(reg(R_A0) + 2 * reg(R_T2)) & 0xFFu);
    }}
    reg(R_T2) = reg(R_T2) + 1;
  }}
  psp_store_u32(reg(R_A0) + 60, reg(R_T0));
  psp_store_u8(reg(R_A0) + 64, reg(R_T1) & 0xFF);
  reg(R_V0) = reg(R_T0);
  reg(R_V1) = reg(R_T1);
  KIT_RETURN();
}}
"""


def framed_body(i):
    n, callee = name(i), name(i - 1)
    return f"""// 0x{address(i):08x} {n}: a0 a record, a1 a count; runs {callee} on the record and
// on the record 64 bytes on, v0 the sum of both answers plus the record's first word. Frame of
// 24: s0 +16, s1 +12, ra +20.
KIT_BODY({n}) {{
  KIT_BEGIN({n});
  kit::frame_open(24);
  kit::save(R_S0, 16);
  kit::save(R_S1, 12);
  kit::save(R_RA, 20);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, {callee});
  psp_store_u32(reg(R_SP) + 0, reg(R_V0));
  reg(R_A0) = reg(R_S0) + 64;
  reg(R_A1) = reg(R_S1) + {i % 7}u;
  KIT_CALL_NOADDR(2, {callee});
  reg(R_V0) = reg(R_V0) + psp_load_u32(reg(R_SP) + 0) + psp_load_u32(reg(R_S0));
  if (static_cast<s32>(reg(R_V0)) < 0) reg(R_V0) = reg(R_V0) ^ 0x80000000u;
  kit::restore(R_S0, 16);
  kit::restore(R_S1, 12);
  kit::restore(R_RA, 20);
  kit::frame_close(24);
  KIT_RETURN();
  KIT_END();
}}
"""


def source(first):
    bodies = []
    for i in range(first, first + PER_SOURCE):
        bodies.append(leaf_body(i) if i % 2 == 0 else framed_body(i))
    return ("// Synthetic functions of the scale stand-in (tools/scale_standin.py).\n"
            '#include "game/kit/prelude.h"\n\nnamespace game::eboot {\n\nusing kit::reg;\n\n' +
            "\n".join(bodies) + "\n}  // namespace game::eboot\n")


def test_source(first, index):
    consts = "".join(f"constexpr u32 F{i} = 0x{address(i):08x};\n" for i in range(first, first + PER_SOURCE))
    cases = []
    for c in range(CASES_PER_SOURCE):
        leaf = first + 2 * (c % (PER_SOURCE // 2))
        framed = leaf + 1
        cases.append(f"""TEST_F(Standin{index}Test, Case{c}) {{
  const u32 words[] = {{0x{c + 1:x}u, 0x80000000u, 7u, 0x{c * 31 + 3:x}u, 2u, 0xFFFFFFFFu, 9u, 4u}};
  for (u32 k = 0; k < 8; ++k) psp_store_u32(REC + 4 * k, words[k]);
  for (u32 count : {{0u, 1u, 5u, 8u}}) {{
    SCOPED_TRACE(count);
    const u32 expected = mix(REC, count, {leaf}u, {leaf % 97 + 1}u);
    EXPECT_EQ(run(F{leaf}, count), expected);
    EXPECT_EQ(psp_load_u32(REC + 60), expected);
  }}
  psp_store_u32(REC, 100);
  const u32 first = leaf(REC, 3, {leaf}u, {leaf % 97 + 1}u);
  u32 expected = first + leaf(REC + 64, 3 + {framed % 7}u, {leaf}u, {leaf % 97 + 1}u) + 100;
  if ((expected >> 31) != 0) expected ^= 0x80000000u;
  psp_store_u32(REC, 100);
  psp_store_u32(REC + 60, 0);
  EXPECT_EQ(run(F{framed}, 3), expected);
  expect_callee_saved_kept(F{framed});
}}
""")
    return f"""// Tests of the scale stand-in's synthetic functions (tools/scale_standin.py).
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {{

{consts}constexpr u32 REC = 0x08A00000;

// The leaves' sum as the guest computes it.
u32 mix(u32 rec, u32 count, u32 i, u32 minus) {{
  u32 sum = count * 0x9E3779B1u + i;
  for (u32 k = 0; k < (count & 15); ++k) {{
    const u32 w = psp_load_u32(rec + 4 * k);
    sum = (sum ^ w) + (w << (k & 31));
    sum = (w >> 31) != 0 ? sum - minus : sum + (psp_load_u16(rec + 2 * k) & 0xFFu);
  }}
  return sum;
}}

// A leaf's whole effect: the sum, stored at word 15, and the count of odd words at byte 64.
u32 leaf(u32 rec, u32 count, u32 i, u32 minus) {{
  const u32 sum = mix(rec, count, i, minus);
  u32 odd = 0;
  for (u32 k = 0; k < (count & 15); ++k) odd += psp_load_u32(rec + 4 * k) & 1;
  psp_store_u32(rec + 60, sum);
  psp_store_u8(rec + 64, odd & 0xFF);
  return sum;
}}

class Standin{index}Test : public GuestTest {{
 protected:
  void SetUp() override {{
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }}
  u32 run(u32 routine, u32 count) {{
    reg(R_A0) = REC;
    reg(R_A1) = count;
    call(routine);
    return reg(R_V0);
  }}
  void expect_callee_saved_kept(u32 routine) {{
    reg(R_S0) = 0x1111;
    reg(R_S1) = 0x2222;
    run(routine, 1);
    EXPECT_EQ(reg(R_S0), 0x1111u);
    EXPECT_EQ(reg(R_S1), 0x2222u);
  }}
}};

{"".join(cases)}
}}  // namespace
"""


def generate(repo, work, functions):
    src = os.path.join(work, "src")
    if os.path.exists(src):
        sys.exit(f"{src} exists: give a fresh --work folder")
    os.makedirs(src)
    archive = subprocess.run(["git", "-C", repo, "archive", "HEAD"], check=True, capture_output=True).stdout
    subprocess.run(["tar", "-x", "-C", src], input=archive, check=True)
    functions -= functions % PER_SOURCE
    with open(os.path.join(src, "game/symbols.tsv"), "a") as table:
        for i in range(functions):
            table.write(f"eboot\t0x{address(i):08x}\t{name(i)}\t\tfunction\t\n")
    folder = os.path.join(src, "game/eboot/standin")
    os.makedirs(folder)
    sources = functions // PER_SOURCE
    cmake = ["# The scale stand-in's synthetic parts and their tests.\n"]
    for part_first in range(0, sources, SOURCES_PER_PART):
        files = list(range(part_first, min(sources, part_first + SOURCES_PER_PART)))
        for s in files:
            with open(os.path.join(folder, f"standin_{s:04d}.cpp"), "w") as f:
                f.write(source(s * PER_SOURCE))
            with open(os.path.join(folder, f"standin_{s:04d}_test.cpp"), "w") as f:
                f.write(test_source(s * PER_SOURCE, s))
        part = f"game_eboot_standin_{part_first // SOURCES_PER_PART:03d}"
        cmake.append(f"skql_game_part({part} MODULE eboot SOURCES\n" +
                     "".join(f"  standin_{s:04d}.cpp\n" for s in files) + ")\n")
        cmake.append(f"skql_game_test(standin_{part_first // SOURCES_PER_PART:03d}_test SOURCES\n" +
                     "".join(f"  standin_{s:04d}_test.cpp\n" for s in files) +
                     f"  DEPS {part} game_gen_eboot skql_guest_test)\n")
    with open(os.path.join(folder, "CMakeLists.txt"), "w") as f:
        f.writelines(cmake)
    game_cmake = os.path.join(src, "game/CMakeLists.txt")
    text = open(game_cmake).read()
    anchor = "add_subdirectory(eboot/model_world)\n"
    if anchor not in text:
        sys.exit("game/CMakeLists.txt: no add_subdirectory(eboot/model_world) to add the stand-in after")
    open(game_cmake, "w").write(text.replace(anchor, anchor + "add_subdirectory(eboot/standin)\n"))
    return src, functions, sources


def du(path):
    return subprocess.run(["du", "-sh", path], capture_output=True, text=True).stdout.split()[0]


def test_executables(build):
    """(count, total bytes, largest bytes) of the test executables under build."""
    sizes = []
    for folder, _, files in os.walk(build):
        for f in files:
            path = os.path.join(folder, f)
            if f.endswith("_test") and os.access(path, os.X_OK) and os.path.isfile(path):
                sizes.append(os.path.getsize(path))
    return len(sizes), sum(sizes), max(sizes, default=0)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--functions", type=int, default=20000)
    parser.add_argument("--work", required=True, help="a fresh folder for the copy and its build")
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--generate-only", action="store_true")
    args = parser.parse_args(argv)
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    src, functions, sources = generate(repo, os.path.abspath(args.work), args.functions)
    print(f"stand-in: {functions} functions in {sources} sources and {sources} test files under {src}")
    if args.generate_only:
        return 0
    build = os.path.join(os.path.abspath(args.work), "build")
    env = dict(os.environ, CCACHE_DISABLE="1")
    subprocess.run(["cmake", "-S", src, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                    "-DSKQL_BUILD_BENCH=OFF"], check=True, env=env, stdout=subprocess.DEVNULL)
    start = time.monotonic()
    subprocess.run(["cmake", "--build", build, "-j", str(args.jobs)], check=True, env=env,
                   stdout=subprocess.DEVNULL)
    built = time.monotonic() - start
    start = time.monotonic()
    tests = subprocess.run(["ctest", "--test-dir", build, "-j", str(args.jobs), "-R", r"^Standin"],
                           env=env, capture_output=True, text=True)
    tested = time.monotonic() - start
    print(tests.stdout.strip().splitlines()[-3] if tests.stdout.strip() else tests.stderr)
    print(f"cold build on {args.jobs} jobs: {built:.0f} s; stand-in tests: {tested:.0f} s; "
          f"build/game {du(os.path.join(build, 'game'))}, build {du(build)}; load {os.getloadavg()}")
    count, total, largest = test_executables(build)
    print(f"{count} test executables: {total / 1e6:.0f} MB, the largest {largest / 1e6:.1f} MB")
    return 0 if tests.returncode == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
