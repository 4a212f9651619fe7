/*
 * Feeds the EBOOT loader a small hand-built ELF image and damaged variants of it, and checks the
 * exact lines printed, the bytes placed in guest memory and the image facts returned. Most tests
 * start from sample_elf(), change a few fields with put16 and put32 or multiply its program header
 * with with_segments(), then go through eboot_load_captured(). The file-reading tests use real
 * files in a temporary directory instead, and the last test applies seeded random damage. Tests
 * that load an image need guest memory, which the fixture sets up first.
 */
#include "host/core/eboot_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "host/core/diag.h"
#include "host/core/eboot_load_capture.h"
#include "host/core/guest_memory.h"
#include "host/platform/file.h"
#include "host/platform/scoped_temp_dir.h"

namespace {

// A small valid executable: one PT_LOAD of 0x40 file bytes and 0x80 memory bytes at 0x08804000,
// three sections (null, names, module information inside the segment).
constexpr u32 SEGMENT_OFFSET = 0x100;
// Lies inside the user partition 0x08800000..0x0A000000 and is word-aligned, so the unchanged
// sample loads without a warning.
constexpr u32 SEGMENT_VADDR = 0x08804000;
// Lies 0x10 bytes into the segment's file part, 0x100..0x140; the 36-byte record ends at 0x134, so
// it is also copied to guest memory with the segment.
constexpr u32 MODULE_INFO_OFFSET = 0x110;
constexpr u32 NAMES_OFFSET = 0x180;
constexpr u32 SECTIONS_OFFSET = 0x200;
// 512 + 3 * 40 = 632 bytes, the size quoted in the expected messages. The section table ends
// exactly at the end of the file, so one more entry or one byte of shift takes it outside.
constexpr u32 FILE_SIZE = SECTIONS_OFFSET + 3 * 40;
constexpr u32 PH = 52;  // the program header

// Stores the low 16 bits of v in little-endian order and drops the rest. There is no bounds check:
// the caller makes sure that both bytes exist.
void put16(std::vector<u8>& f, u32 at, u32 v) {
  f[at] = static_cast<u8>(v);
  f[at + 1] = static_cast<u8>(v >> 8);
}
void put32(std::vector<u8>& f, u32 at, u32 v) {
  for (int k = 0; k < 4; ++k) f[at + k] = static_cast<u8>(v >> (8 * k));
}

// Builds the image field by field at the offsets the loader reads. The order matters in one place:
// the segment is filled with a pattern first, and the module record is then written over part of
// it.
std::vector<u8> sample_elf() {
  std::vector<u8> f(FILE_SIZE, 0);
  const u8 ident[] = {0x7F, 'E', 'L', 'F', 1, 1, 1};
  std::memcpy(f.data(), ident, sizeof ident);
  put16(f, 16, 2);                // ET_EXEC
  put16(f, 18, 8);                // EM_MIPS
  put32(f, 20, 1);
  // The entry, 0x08804010, differs from the segment's start, so a loader that mixed up the two
  // would be noticed.
  put32(f, 24, SEGMENT_VADDR + 0x10);
  put32(f, 28, PH);
  put32(f, 32, SECTIONS_OFFSET);
  put16(f, 40, 52);
  // Program header entries of 32 bytes, one of them; then section headers of 40 bytes, three of
  // them, with section 1 holding the names. Refusal cases below change these fields one at a time.
  put16(f, 42, 32);
  put16(f, 44, 1);
  put16(f, 46, 40);
  put16(f, 48, 3);
  put16(f, 50, 1);
  put32(f, PH + 0, 1);  // PT_LOAD
  put32(f, PH + 4, SEGMENT_OFFSET);
  put32(f, PH + 8, SEGMENT_VADDR);
  // The physical address; the loader reads only the type, offset, virtual address and the two
  // sizes of an entry, so this value has no effect on the result.
  put32(f, PH + 12, SEGMENT_VADDR);
  put32(f, PH + 16, 0x40);
  put32(f, PH + 20, 0x80);
  // The pattern runs from 0xC0 to 0xFF and holds no zero, so file bytes are distinct from the
  // cleared tail that follows them in memory.
  for (u32 k = 0; k < 0x40; ++k) f[SEGMENT_OFFSET + k] = static_cast<u8>(0xC0 + k);
  // Clearing the record first gives the nine-character name its terminator and leaves the rest of
  // the 28-byte name field zero.
  std::memset(&f[MODULE_INFO_OFFSET], 0, 36);
  std::memcpy(&f[MODULE_INFO_OFFSET + 4], "synthetic", 9);
  put32(f, MODULE_INFO_OFFSET + 32, 0x08814000);
  const char names[] = "\0.shstrtab\0.rodata.sceModuleInfo";  // names at 1 and 11
  std::memcpy(&f[NAMES_OFFSET], names, sizeof names);
  // In a section header the name index is the first word and the file offset is at byte 16.
  // Section 1 is the name table itself, section 2 the module information.
  put32(f, SECTIONS_OFFSET + 40 + 0, 1);
  put32(f, SECTIONS_OFFSET + 40 + 16, NAMES_OFFSET);
  put32(f, SECTIONS_OFFSET + 80 + 0, 11);
  put32(f, SECTIONS_OFFSET + 80 + 16, MODULE_INFO_OFFSET);
  return f;
}


struct EbootLoader : ::testing::Test {
  void SetUp() override { ASSERT_EQ(psp_mem_init(), 0); }
};

TEST_F(EbootLoader, PlacesTheSegmentClearsItsTailAndReadsTheModuleInformation) {
  // Twice the segment's memory size, prefilled with 0xAA: zeros in the tail must then come from
  // the loader, and an untouched byte at 0x80 shows that clearing stops at the segment's end.
  u8* ram = psp_mem_translate(SEGMENT_VADDR, 0x100);
  std::memset(ram, 0xAA, 0x100);
  const std::vector<u8> file = sample_elf();
  const eboot_load_result r = eboot_load_captured(file);
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "segment 0  0x08804000  file 64  mem 128\n"
            "module synthetic  entry 0x08804010  image 0x08804000..0x08804080  gp 0x08814000\n");
  EXPECT_EQ(std::memcmp(ram, &file[SEGMENT_OFFSET], 0x40), 0);
  for (u32 k = 0x40; k < 0x80; ++k) ASSERT_EQ(ram[k], 0) << k;  // bss
  EXPECT_EQ(ram[0x80], 0xAA);                                    // past the segment: untouched
  EXPECT_EQ(r.image.entry, SEGMENT_VADDR + 0x10);
  EXPECT_EQ(r.image.image_low, SEGMENT_VADDR);
  EXPECT_EQ(r.image.image_high, SEGMENT_VADDR + 0x80);
  EXPECT_STREQ(r.image.module_name, "synthetic");
  EXPECT_EQ(r.image.gp, 0x08814000u);
}

// Each case breaks the valid sample in one respect, and the whole of standard error must equal one
// refusal line. That also shows that no placement warning precedes a refusal, since the loader
// warns only after everything is placed.
TEST_F(EbootLoader, RefusalsPrintTheirLine) {
  const char* const NOT_ELF = "not a little-endian ELF32 -- is the EBOOT decrypted?\n";
  const char* const NO_LOAD = "no PT_LOAD segment\n";
  struct Case {
    const char* what;
    std::function<void(std::vector<u8>&)> mutate;
    const char* err;
  };
  // Several cases sit one step past a limit. A file part of 377 bytes at offset 256 ends at 633 of
  // 632. At 0x09FFFFC0 the 64 file bytes end exactly at 0x0A000000 and are placed, so the refusal
  // comes from the tail. A header table at 601 needs 601 + 32 = 633 bytes.
  const Case CASES[] = {
      {"51 bytes", [](std::vector<u8>& f) { f.resize(51); }, NOT_ELF},
      {"empty", [](std::vector<u8>& f) { f.clear(); }, NOT_ELF},
      {"magic", [](std::vector<u8>& f) { f[3] = 'f'; }, NOT_ELF},
      {"64-bit class", [](std::vector<u8>& f) { f[4] = 2; }, NOT_ELF},
      {"big-endian", [](std::vector<u8>& f) { f[5] = 2; }, NOT_ELF},
      {"machine", [](std::vector<u8>& f) { put16(f, 18, 3); }, "not a MIPS ELF\n"},
      {"relocatable", [](std::vector<u8>& f) { put16(f, 16, 1); },
       "ELF type 0x0001: only fixed-address executables are handled here\n"},
      {"shared object", [](std::vector<u8>& f) { put16(f, 16, 3); },
       "ELF type 0x0003: only fixed-address executables are handled here\n"},
      {"file part past the end", [](std::vector<u8>& f) { put32(f, PH + 16, FILE_SIZE - SEGMENT_OFFSET + 1); },
       "segment 0 runs past the file\n"},
      {"offset + size wrapping 32 bits",
       [](std::vector<u8>& f) {
         // In 32 bits 0xFFFFFFF0 + 0x20 would wrap to 0x10 and look as if it were inside the file;
         // the loader's 64-bit check sees an offset far past the end.
         put32(f, PH + 4, 0xFFFFFFF0);
         put32(f, PH + 16, 0x20);
       },
       "segment 0 runs past the file\n"},
      {"largest file size", [](std::vector<u8>& f) { put32(f, PH + 16, 0xFFFFFFFF); }, "segment 0 runs past the file\n"},
      {"unmapped address", [](std::vector<u8>& f) { put32(f, PH + 8, 0x01000000); },
       "cannot place segment 0 at 0x01000000\n"},
      {"span leaving RAM", [](std::vector<u8>& f) { put32(f, PH + 8, 0x09FFFFF0); },
       "cannot place segment 0 at 0x09FFFFF0\n"},
      {"bss leaving RAM", [](std::vector<u8>& f) { put32(f, PH + 8, 0x09FFFFC0); }, "bss of segment 0 is unmapped\n"},
      {"largest memory size", [](std::vector<u8>& f) { put32(f, PH + 20, 0xFFFFFFFF); },
       "segment 0: the segments up to it need 4294967295 bytes, more than the 33554432 of guest RAM\n"},
      {"memory size just past guest RAM",
       [](std::vector<u8>& f) {
         // With the segment at the start of guest RAM, its size alone decides: 0x02000001 is
         // 33554433 bytes, one more than RAM holds.
         put32(f, PH + 8, 0x08000000);
         put32(f, PH + 20, 0x02000001);
       },
       "segment 0: the segments up to it need 33554433 bytes, more than the 33554432 of guest RAM\n"},
      {"no program headers", [](std::vector<u8>& f) { put16(f, 44, 0); }, NO_LOAD},
      {"header only", [](std::vector<u8>& f) {
         // 52 bytes is the shortest file the header check accepts. With no program headers it
         // passes, nothing is collected, and the refusal comes from the image end still being 0.
         put16(f, 44, 0);
         f.resize(52);
       }, NO_LOAD},
      {"not loadable", [](std::vector<u8>& f) { put32(f, PH, 4); }, NO_LOAD},
      {"headers past the end", [](std::vector<u8>& f) { put32(f, 28, FILE_SIZE - 31); },
       "program header table runs past the file (e_phoff 0x00000259, e_phnum 1, e_phentsize 32: "
       "633 bytes needed, the file has 632)\n"},
      {"header offset wrapping 32 bits", [](std::vector<u8>& f) { put32(f, 28, 0xFFFFFFF0); },
       "program header table runs past the file (e_phoff 0xFFFFFFF0, e_phnum 1, e_phentsize 32: "
       "4294967312 bytes needed, the file has 632)\n"},
      {"65,535 headers in a small file", [](std::vector<u8>& f) { put16(f, 44, 0xFFFF); },
       "program header table runs past the file (e_phoff 0x00000034, e_phnum 65535, e_phentsize 32: "
       "2097172 bytes needed, the file has 632)\n"},
      {"largest entry size", [](std::vector<u8>& f) { put16(f, 42, 0xFFFF); put16(f, 44, 2); },
       "program header table runs past the file (e_phoff 0x00000034, e_phnum 2, e_phentsize 65535: "
       "65619 bytes needed, the file has 632)\n"},
      {"entries shorter than a header", [](std::vector<u8>& f) { put16(f, 42, 31); },
       "program headers of 31 bytes (e_phentsize) are shorter than the 32 an entry needs\n"},
      {"entries of size 0", [](std::vector<u8>& f) { put16(f, 42, 0); },
       "program headers of 0 bytes (e_phentsize) are shorter than the 32 an entry needs\n"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    std::vector<u8> f = sample_elf();
    c.mutate(f);
    const eboot_load_result r = eboot_load_captured(f);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.err, c.err);
  }
}

// Section data is optional to the loader, so every case here must still load; only the name and gp
// may be lost, and the module line then shows "(unknown)".
TEST_F(EbootLoader, MissingOrHostileSectionDataLeavesNameAndGpEmpty) {
  struct Case {
    const char* what;
    std::function<void(std::vector<u8>&)> mutate;
    const char* name;
    u32 gp;
  };
  // Two of the cases traced: four entries need 512 + 160 = 672 bytes of a 632-byte file, so the
  // table is ignored. With entries of size 0 each header read lands on section 0, whose zero
  // offset and name index point at the ELF magic, which is not the section name.
  const Case CASES[] = {
      {"intact", [](std::vector<u8>&) {}, "synthetic", 0x08814000},
      {"no section headers", [](std::vector<u8>& f) { put32(f, 32, 0); }, "", 0},
      {"name table index out of range", [](std::vector<u8>& f) { put16(f, 50, 3); }, "", 0},
      {"table past the end", [](std::vector<u8>& f) { put16(f, 48, 4); }, "", 0},
      {"table offset wrapping 32 bits", [](std::vector<u8>& f) { put32(f, 32, 0xFFFFFFF8); }, "", 0},
      {"entries of size 0", [](std::vector<u8>& f) { put16(f, 46, 0); }, "", 0},
      {"entries too short for sh_offset",
       [](std::vector<u8>& f) {
         // The shrunken table still fits, 608 + 3 * 8 = 632, so the first check passes. The name
         // table's offset would be read at 608 + 8 + 16 = 632, just past the end, and the search
         // stops there.
         put16(f, 46, 8);
         put32(f, 32, FILE_SIZE - 24);
       },
       "", 0},
      {"name outside the file", [](std::vector<u8>& f) { put32(f, SECTIONS_OFFSET + 80, 0x7FFFFFFF); }, "", 0},
      {"name table offset huge", [](std::vector<u8>& f) { put32(f, SECTIONS_OFFSET + 40 + 16, 0xFFFFFFFF); }, "", 0},
      {"name cut by the end of the file",
       [](std::vector<u8>& f) {
         // The 21 characters end at the last byte of the file. The comparison needs 22, terminator
         // included, so the name counts as cut and does not match.
         put32(f, SECTIONS_OFFSET + 40 + 16, FILE_SIZE - 21);  // ".rodata.sceModuleInfo" without its 0
         std::memcpy(&f[FILE_SIZE - 21], ".rodata.sceModuleInfo", 21);
         put32(f, SECTIONS_OFFSET + 80, 0);
       },
       "", 0},
      {"longer name with the same start",
       [](std::vector<u8>& f) { std::memcpy(&f[NAMES_OFFSET + 11], ".rodata.sceModuleInfoX", 23); }, "", 0},
      {"record past the end", [](std::vector<u8>& f) { put32(f, SECTIONS_OFFSET + 80 + 16, FILE_SIZE - 35); }, "", 0},
      {"record just fitting",
       [](std::vector<u8>& f) {
         // The record now covers bytes 596..632, which lie over section 2's own header. The name
         // field starts at 600, and the zero word at 604 ends "tail" before the section's file
         // offset at 608; gp is the last word of the file.
         put32(f, SECTIONS_OFFSET + 80 + 16, FILE_SIZE - 36);
         std::memcpy(&f[FILE_SIZE - 32], "tail", 4);
         put32(f, FILE_SIZE - 4, 0x12345678);
       },
       "tail", 0x12345678},
      {"first match wins even when unusable",
       [](std::vector<u8>& f) {
         // Section 1 takes the matching name and a record at 622, which would need bytes up to
         // 658. The loader stops at the first match, so the intact record of section 2 is not
         // used.
         put32(f, SECTIONS_OFFSET + 16, NAMES_OFFSET);  // names through section 0
         put16(f, 50, 0);
         put32(f, SECTIONS_OFFSET + 40 + 0, 11);  // section 1 matches first, its record is cut
         put32(f, SECTIONS_OFFSET + 40 + 16, FILE_SIZE - 10);
       },
       "", 0},
      {"one character", [](std::vector<u8>& f) { std::memcpy(&f[MODULE_INFO_OFFSET + 4], "A\0", 2); }, "A", 0x08814000},
      {"28 characters, no terminator",
       [](std::vector<u8>& f) { std::memcpy(&f[MODULE_INFO_OFFSET + 4], "ABCDEFGHIJKLMNOPQRSTUVWXYZ01", 28); },
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ01", 0x08814000},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    std::vector<u8> f = sample_elf();
    c.mutate(f);
    const eboot_load_result r = eboot_load_captured(f);
    ASSERT_TRUE(r.ok) << r.err;
    EXPECT_STREQ(r.image.module_name, c.name);
    EXPECT_EQ(r.image.gp, c.gp);
    // The loader prints a placeholder for an empty name, so the expected line is built from what
    // is shown and not from the stored value.
    const std::string shown = c.name[0] == '\0' ? "(unknown)" : c.name;
    EXPECT_NE(r.out.find("module " + shown + "  entry"), std::string::npos) << r.out;
  }
}

TEST_F(EbootLoader, BoundsCoverEverySegment) {
  std::vector<u8> f = sample_elf();
  // Three headers from the old end of the file: the sample's own, a copy placed higher with
  // fewer memory than file bytes, and an empty one lower down.
  put32(f, 28, FILE_SIZE);
  // Only the program headers move and multiply; the section table stays where it was, so the
  // module line is unchanged.
  put16(f, 44, 3);
  f.resize(FILE_SIZE + 96);
  for (u32 k = 0; k < 3; ++k) std::memcpy(&f[FILE_SIZE + 32 * k], &f[PH], 32);
  put32(f, FILE_SIZE + 32 + 8, 0x08900000);
  // Memory size 0x10 is below the file size 0x40, so the end is 0x08900000 + 0x40 = 0x08900040,
  // the upper image bound.
  put32(f, FILE_SIZE + 32 + 20, 0x10);  // the file part still counts for the bounds
  // The empty segment places no bytes but still sets the lower image bound, here to the very start
  // of the partition, which counts as inside.
  put32(f, FILE_SIZE + 64 + 8, 0x08800000);
  put32(f, FILE_SIZE + 64 + 16, 0);
  put32(f, FILE_SIZE + 64 + 20, 0);
  const eboot_load_result r = eboot_load_captured(f);
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "segment 0  0x08804000  file 64  mem 128\n"
            "segment 1  0x08900000  file 64  mem 16\n"
            "segment 2  0x08800000  file 0  mem 0\n"
            "module synthetic  entry 0x08804010  image 0x08800000..0x08900040  gp 0x08814000\n");
}

// The sample with its one program header replaced by `count` copies at the end of the file,
// each then adjusted by `edit`(index, header offset).
std::vector<u8> with_segments(u32 count, const std::function<void(std::vector<u8>&, u32, u32)>& edit) {
  std::vector<u8> f = sample_elf();
  put32(f, 28, FILE_SIZE);
  put16(f, 44, count);
  f.resize(FILE_SIZE + 32 * static_cast<std::size_t>(count));
  for (u32 k = 0; k < count; ++k) {
    // The copy comes first so that `edit` only has to write the fields that differ. The original
    // header at PH stays in the file, but the header offset no longer points to it.
    std::memcpy(&f[FILE_SIZE + 32 * k], &f[PH], 32);
    edit(f, k, FILE_SIZE + 32 * k);
  }
  return f;
}

// Questionable placement is a warning, not a refusal: every case must load. The kinds come in a
// fixed order (alignment, outside the partition, overlap), and each line names the first segment
// of its kind and counts the rest.
TEST_F(EbootLoader, QuestionablePlacementsLoadWithOneWarningLinePerKind) {
  struct Case {
    const char* what;
    u32 count;
    std::function<void(std::vector<u8>&, u32, u32)> edit;
    const char* err;
  };
  // The overlap line names the higher index first, whatever the addresses. With starts 0x08804200,
  // 0x08804100 and 0x088040C0, sorting by address pairs segment 2 with segment 1, and the message
  // reads "segment 2 overlaps segment 1". Equal starts are ordered by index, so four segments at
  // one address give segments 1 and 0 as the first pair.
  const Case CASES[] = {
      {"apart, aligned, inside", 3, [](std::vector<u8>& f, u32 k, u32 h) { put32(f, h + 8, SEGMENT_VADDR + 0x100 * k); },
       ""},
      {"touching ends do not overlap", 2,
       [](std::vector<u8>& f, u32 k, u32 h) { put32(f, h + 8, SEGMENT_VADDR + 0x80 * k); }, ""},
      {"an empty segment inside another", 2,
       [](std::vector<u8>& f, u32 k, u32 h) {
         // An empty segment holds no bytes, so it may lie inside another one without being counted
         // as an overlap.
         if (k == 1) {
           put32(f, h + 8, SEGMENT_VADDR + 0x10);
           put32(f, h + 16, 0);
           put32(f, h + 20, 0);
         }
       },
       ""},
      {"one byte of overlap", 2,
       [](std::vector<u8>& f, u32 k, u32 h) { put32(f, h + 8, SEGMENT_VADDR + 0x7C * k); },
       "warning: segment 1 (0x0880407C..0x088040FC) overlaps segment 0 (1 overlapping segment)\n"},
      {"the lower segment listed later", 3,
       [](std::vector<u8>& f, u32 k, u32 h) { put32(f, h + 8, SEGMENT_VADDR + 0x200 - 0x100 * k + (k == 2 ? 0xC0 : 0)); },
       "warning: segment 2 (0x088040C0..0x08804140) overlaps segment 1 (1 overlapping segment)\n"},
      {"a long segment covering two later ones", 3,
       [](std::vector<u8>& f, u32 k, u32 h) {
         // Segment 0 grows to 0x08804000..0x08805000. Segment 2 does not touch its neighbour,
         // segment 1, but is still counted, because each start is compared with the furthest end
         // so far and not with the previous segment's end.
         put32(f, h + 8, SEGMENT_VADDR + 0x100 * k);
         if (k == 0) put32(f, h + 20, 0x1000);
       },
       "warning: segment 1 (0x08804100..0x08804180) overlaps segment 0 (2 overlapping segments)\n"},
      {"all at one address", 4, [](std::vector<u8>&, u32, u32) {},
       "warning: segment 1 (0x08804000..0x08804080) overlaps segment 0 (3 overlapping segments)\n"},
      {"not word-aligned", 2,
       [](std::vector<u8>& f, u32 k, u32 h) { put32(f, h + 8, SEGMENT_VADDR + 0x100 * k + (k == 1 ? 2 : 0)); },
       "warning: segment 1 at 0x08804102 is not word-aligned (1 such segment)\n"},
      {"in kernel RAM and in VRAM", 3,
       [](std::vector<u8>& f, u32 k, u32 h) {
         // Both extra addresses are mapped guest memory, so the segments can be placed and only
         // the partition warning remains; segment 1 is named and segment 2 appears in the count.
         const u32 at[] = {SEGMENT_VADDR, 0x08000000, 0x04000000};
         put32(f, h + 8, at[k]);
       },
       "warning: segment 1 (0x08000000..0x08000080) lies outside user memory 0x08800000..0x0A000000 "
       "(2 such segments)\n"},
      {"just below the partition", 1, [](std::vector<u8>& f, u32, u32 h) { put32(f, h + 8, 0x087FFFFC); },
       "warning: segment 0 (0x087FFFFC..0x0880007C) lies outside user memory 0x08800000..0x0A000000 "
       "(1 such segment)\n"},
      {"ending at the partition's end", 1, [](std::vector<u8>& f, u32, u32 h) { put32(f, h + 8, 0x0A000000 - 0x80); },
       ""},
      {"an uncached mirror of user memory", 1,
       [](std::vector<u8>& f, u32, u32 h) { put32(f, h + 8, SEGMENT_VADDR | 0x40000000); }, ""},
      {"every kind at once", 2,
       [](std::vector<u8>& f, u32 k, u32 h) { put32(f, h + 8, 0x087FFFF1 + 0x10 * k); },
       "warning: segment 0 at 0x087FFFF1 is not word-aligned (2 such segments)\n"
       "warning: segment 0 (0x087FFFF1..0x08800071) lies outside user memory 0x08800000..0x0A000000 "
       "(1 such segment)\n"
       "warning: segment 1 (0x08800001..0x08800081) overlaps segment 0 (1 overlapping segment)\n"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    const eboot_load_result r = eboot_load_captured(with_segments(c.count, c.edit));
    ASSERT_TRUE(r.ok) << r.err;
    EXPECT_EQ(r.err, c.err);
  }
}

// 65,535 program headers in a 2 MB file: either way the answer comes fast, because the work of
// copying and clearing is bounded by guest RAM, not by the header count.
// Time for work linear in 65,535 segments: well under a second optimised, several times that in an
// unoptimised sanitizer build; a check of every pair (2e9 of them) takes far longer in either.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
constexpr double LINEAR_WORK_SECONDS = 5.0;
#else
constexpr double LINEAR_WORK_SECONDS = 0.5;
#endif

TEST_F(EbootLoader, SixtyFiveThousandSegmentsFinishQuickly) {
  struct Case {
    const char* what;
    u32 memsz;
    bool ok;
  };
  // Sixteen-megabyte segments reach guest RAM's 33554432 bytes with the second one, so the third
  // is refused at 50331648 before anything is copied. At 0x100 bytes each, 65535 segments add up
  // to 16776960 and fit; they share one address, so every one after the first overlaps.
  const Case CASES[] = {
      {"large memory sizes", 0x01000000, false},
      {"small ones, all placed", 0x100, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    const std::vector<u8> f = with_segments(0xFFFF, [&](std::vector<u8>& b, u32, u32 h) { put32(b, h + 20, c.memsz); });
    ASSERT_GT(f.size(), 2000000u);
    // The clock starts after the two-megabyte file is built, so only the load and the capture of
    // its output are timed.
    const auto start = std::chrono::steady_clock::now();
    const eboot_load_result r = eboot_load_captured(f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.ok, c.ok) << r.err;
    EXPECT_LT(seconds, LINEAR_WORK_SECONDS);
    if (!c.ok) {
      EXPECT_EQ(r.err, "segment 2: the segments up to it need 50331648 bytes, more than the 33554432 of guest RAM\n");
    } else {
      EXPECT_EQ(r.err, "warning: segment 1 (0x08804000..0x08804100) overlaps segment 0 (65534 overlapping segments)\n");
    }
  }
}

// What eboot_read_file printed and read.
struct read_result {
  bool ok;
  std::vector<u8> bytes;
  std::string err;
};

read_result read_captured(const std::string& path) {
  read_result r{};
  r.bytes = {0xEE};  // what the buffer held before: never left there by a refusal
  testing::internal::CaptureStderr();
  r.ok = eboot_read_file(path, r.bytes);
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

TEST(EbootFile, HostileFilesAreRefusedWithTheReason) {
  const platform::scoped_temp_dir dir("skql_eboot");
  ASSERT_FALSE(dir.path().empty());
  const std::vector<u8> sample = sample_elf();
  // An ASSERT inside a lambda leaves just the lambda, so a failed write marks the test as failed
  // but the lines after the call still run.
  const auto put = [](const std::string& path, const std::vector<u8>& bytes) {
    ASSERT_TRUE(platform::write_file_atomic(path, bytes.data(), bytes.size()));
  };
  put(dir / "empty.bin", {});
  // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would hang the test
  // instead of failing it.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // Sparse files: the size cap is checked before any byte is read.
  std::vector<u8> head = sample;
  put(dir / "huge.bin", head);
  // truncate lengthens the file with a hole that reads as zeros, so a file one byte over the cap
  // of 25165824 need not be written out in full.
  ASSERT_EQ(truncate((dir / "huge.bin").c_str(), static_cast<off_t>(EBOOT_MAX_FILE_SIZE + 1)), 0);
  put(dir / "largest.bin", head);
  ASSERT_EQ(truncate((dir / "largest.bin").c_str(), static_cast<off_t>(EBOOT_MAX_FILE_SIZE)), 0);
  std::vector<u8> not_elf = sample;
  not_elf[0] = 'M';
  put(dir / "not_elf.bin", not_elf);
  std::vector<u8> table = sample;
  put16(table, 44, 0xFFFF);
  put(dir / "table.bin", table);
  // Twenty bytes keep the magic intact but end before the 52-byte header does, so the refusal is
  // the header's and not a short-read message.
  put(dir / "short.bin", std::vector<u8>(sample.begin(), sample.begin() + 20));

  struct Case {
    std::string path;
    std::string err;
  };
  const Case CASES[] = {
      {dir / "missing.bin", "cannot read " + (dir / "missing.bin") + ": No such file or directory\n"},
      {dir / "empty.bin", "cannot read " + (dir / "empty.bin") + ": the file is empty\n"},
      {dir.path(), "cannot read " + dir.path() + ": it is a directory\n"},
      {dir / "fifo", "cannot read " + (dir / "fifo") + ": it is not a regular file\n"},
      {"/dev/zero", "cannot read /dev/zero: it is not a regular file\n"},
      {dir / "empty.bin/x", "cannot read " + (dir / "empty.bin/x") + ": Not a directory\n"},
      {dir / "huge.bin",
       "cannot read " + (dir / "huge.bin") + ": 25165825 bytes, more than the 25165824 of user memory an EBOOT must fit in\n"},
      {dir / "not_elf.bin", "not a little-endian ELF32 -- is the EBOOT decrypted?\n"},
      {dir / "short.bin", "not a little-endian ELF32 -- is the EBOOT decrypted?\n"},
      {dir / "table.bin",
       "program header table runs past the file (e_phoff 0x00000034, e_phnum 65535, e_phentsize 32: 2097172 bytes "
       "needed, the file has 632)\n"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.path);
    const read_result r = read_captured(c.path);
    EXPECT_FALSE(r.ok);
    // A refusal must leave the buffer empty: neither the earlier 0xEE byte nor a partly read file
    // may reach the caller.
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_EQ(r.err, c.err);
  }

  const read_result largest = read_captured(dir / "largest.bin");
  ASSERT_TRUE(largest.ok) << largest.err;
  // Exactly the cap is still accepted. The front must equal the sample and the last byte must be a
  // zero from the hole, so the read went all the way to the end.
  EXPECT_EQ(largest.bytes.size(), EBOOT_MAX_FILE_SIZE);
  EXPECT_TRUE(std::equal(sample.begin(), sample.end(), largest.bytes.begin()));
  EXPECT_EQ(largest.bytes.back(), 0);

  put(dir / "ok.bin", sample);
  const read_result ok = read_captured(dir / "ok.bin");
  ASSERT_TRUE(ok.ok) << ok.err;
  EXPECT_EQ(ok.err, "");
  EXPECT_EQ(ok.bytes, sample);

  // Root reads anything, so the refusal of an unreadable file shows only for other users.
  if (geteuid() != 0) {
    // Removing all permissions stops the open itself. The content was read successfully just
    // above, so the mode is the sole reason for the refusal.
    ASSERT_EQ(chmod((dir / "ok.bin").c_str(), 0), 0);
    EXPECT_EQ(read_captured(dir / "ok.bin").err, "cannot read " + (dir / "ok.bin") + ": Permission denied\n");
  }
}

// Random mutations of the sample's header, program header and section data: every outcome must
// be a clean load or a one-line refusal, and never a read outside the buffer (the sanitizer
// build checks that).
TEST_F(EbootLoader, SurvivesRandomlyMutatedHeaders) {
  const std::vector<u8> base = sample_elf();
  // The loader's lines, never read; the standard streams come back also when an assertion ends
  // the test.
  struct quiet_diagnostics {
    // The member initialiser runs before the constructor body, so the sink is already open when
    // the redirect is made. If opening fails, the null pointer leaves the standard streams in use
    // and the assertion below ends the test.
    std::FILE* sink = std::fopen("/dev/null", "w");
    quiet_diagnostics() { diag_redirect(sink, sink); }
    ~quiet_diagnostics() {
      // The redirect is taken back before the sink is closed, so no later line can go to a closed
      // stream.
      diag_redirect(nullptr, nullptr);
      if (sink) std::fclose(sink);
    }
  } quiet;
  ASSERT_NE(quiet.sink, nullptr);
  // The fixed seed makes every run produce the same sequence of files, so a failing iteration can
  // be reproduced.
  std::mt19937 rng(0x5EB007u);
  const u32 INTERESTING[] = {0,          1,          0x7F,       0x80,       0xFF,       0xFFFF,
                             0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFF0, FILE_SIZE,  FILE_SIZE - 1,
                             FILE_SIZE - 4, FILE_SIZE - 36, 0x08804000, 0x0A000000, 0x09FFFFFF, 0x04000000};
  // Field starts worth hitting with whole words: header, program header, section headers.
  const u32 FIELDS[] = {16, 18, 24, 28, 32, 42, 44, 46, 48, 50, PH, PH + 4, PH + 8, PH + 16, PH + 20,
                        SECTIONS_OFFSET + 40, SECTIONS_OFFSET + 56, SECTIONS_OFFSET + 80, SECTIONS_OFFSET + 96};
  constexpr int ITERATIONS = 100000;
  int loaded = 0;
  std::vector<u8> f;
  const auto start = std::chrono::steady_clock::now();
  for (int it = 0; it < ITERATIONS; ++it) {
    // Every iteration starts from the intact sample; one to four edits then add up within it, and
    // a cut may be followed by further changes to the shorter file.
    f = base;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      switch (rng() % 4) {
        case 0:  // a random byte in the headers
          if (f.size() >= 64) f[rng() % 64] = static_cast<u8>(rng());
          break;
        case 1:  // a random byte anywhere
          // An earlier cut may have left the file empty, and the remainder by a size of 0 would be
          // undefined.
          if (!f.empty()) f[rng() % f.size()] = static_cast<u8>(rng());
          break;
        case 2: {  // a whole field set to an edge value (16-bit fields take its low half)
          const u32 at = FIELDS[rng() % std::size(FIELDS)];
          const u32 v = INTERESTING[rng() % std::size(INTERESTING)];
          if (at < 52 && at >= 42) {
            put16(f, at, v);
          } else if (at + 4 <= f.size()) {
            put32(f, at, v);
          }
          break;
        }
        default:  // cut the file
          // The + 1 allows any length from 0 to the current size and keeps the divisor above zero.
          // A cut never makes the file longer.
          f.resize(rng() % (f.size() + 1));
          break;
      }
    }
    // Left uninitialised because eboot_load resets the structure before its first check; the
    // fields are read only after a successful load.
    eboot_image image;
    if (eboot_load(f.data(), f.size(), image)) {
      ++loaded;
      ASSERT_LE(image.image_low, image.image_high);
      // The name field has 28 characters plus a terminator the loader adds itself, so even a name
      // without a zero byte must stay within this length.
      ASSERT_LE(std::strlen(image.module_name), 28u);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d mutated files, %d loaded, %.2f s\n", ITERATIONS, loaded, seconds);
  // Both outcomes must occur: if every file loaded or every file was refused, the mutations would
  // exercise only one side of the loader. The time is printed but not limited.
  EXPECT_GT(loaded, 0);
  EXPECT_LT(loaded, ITERATIONS);
}

}  // namespace
