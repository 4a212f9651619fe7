// The EBOOT loader against executables built by the MIPS cross compiler, with the cross
// readelf/objdump views of the same files as the reference.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/eboot_loader.h"
#include "host/core/eboot_load_capture.h"
#include "host/core/guest_memory.h"
#include "host/platform/file.h"

namespace {

const std::string INPUTS = SKQL_EBOOT_INPUTS;

// The index counts program headers of every type, so it can be compared with the segment numbers
// the loader prints.
struct readelf_segment {
  u32 index;
  std::string type;
  u32 offset, vaddr, filesz, memsz;
};

struct reference {
  u32 entry = 0;
  std::vector<readelf_segment> segments;  // every program header, in order
  std::vector<u8> module_info;            // the section's bytes
};

// Base 16 accepts an optional 0x prefix, so this serves readelf's "0x..." fields and objdump's
// bare digit pairs alike. Text with no hex digits gives 0.
u32 hex(const std::string& s) { return static_cast<u32>(std::strtoul(s.c_str(), nullptr, 16)); }

// Parses the two text dumps into one reference. ASSERT macros need a void function, so a missing
// dump is recorded with EXPECT and an empty reference is returned; the callers' own ASSERTs on its
// contents then end their tests.
reference read_reference() {
  reference ref;
  const auto readelf = platform::read_file(INPUTS + "/le.readelf.txt");
  const auto objdump = platform::read_file(INPUTS + "/le.modinfo.txt");
  EXPECT_TRUE(readelf && objdump);
  if (!readelf || !objdump) return ref;
  std::istringstream lines(std::string(readelf->begin(), readelf->end()));
  std::string line;
  bool in_table = false;
  while (std::getline(lines, line)) {
    if (line.rfind("Entry point ", 0) == 0) ref.entry = hex(line.substr(12));
    if (line.rfind("  Type ", 0) == 0) {
      in_table = true;
      continue;
    }
    if (!in_table) continue;
    // The blank line closes the program header table; reading on would take the section-to-segment
    // mapping below it for more segments.
    if (line.empty()) break;
    std::istringstream fields(line);
    readelf_segment s{};
    std::string offset, vaddr, paddr, filesz, memsz;
    // The physical address is read only to step over it to the sizes. Flags and alignment stay
    // unread, since flags such as "R E" would split into two fields.
    fields >> s.type >> offset >> vaddr >> paddr >> filesz >> memsz;
    s.index = static_cast<u32>(ref.segments.size());
    s.offset = hex(offset);
    s.vaddr = hex(vaddr);
    s.filesz = hex(filesz);
    s.memsz = hex(memsz);
    ref.segments.push_back(s);
  }
  // objdump -s rows: " ADDRESS WORD WORD WORD WORD  ascii", the hex part ending at a double space.
  std::istringstream rows(std::string(objdump->begin(), objdump->end()));
  bool in_contents = false;
  while (std::getline(rows, line)) {
    if (line.rfind("Contents of section", 0) == 0) {
      in_contents = true;
      continue;
    }
    if (!in_contents || line.size() < 2 || line[0] != ' ') continue;
    // The search starts past the leading space, and the cut drops the ascii column, whose
    // characters could otherwise be parsed as hex.
    std::istringstream groups(line.substr(1, line.find("  ", 1) - 1));
    std::string group;
    groups >> group;  // the address
    while (groups >> group) {
      // Takes two digits per byte, left to right, which keeps file order: "0010" gives 0x00, then
      // 0x10.
      for (std::size_t k = 0; k + 1 < group.size(); k += 2) ref.module_info.push_back(static_cast<u8>(hex(group.substr(k, 2))));
    }
  }
  return ref;
}

std::vector<u8> input(const char* name) {
  auto bytes = platform::read_file(INPUTS + "/" + name);
  EXPECT_TRUE(bytes.has_value()) << name;
  return bytes ? *bytes : std::vector<u8>{};
}


struct EbootRealFile : ::testing::Test {
  void SetUp() override { ASSERT_EQ(psp_mem_init(), 0); }
};

TEST_F(EbootRealFile, LoadMatchesReadelfAndObjdump) {
  const reference ref = read_reference();
  const std::vector<u8> file = input("le.elf");
  // This size also covers the fixed-offset reads of the name and gp further down.
  ASSERT_EQ(ref.module_info.size(), 40u);  // the record the guest's module_info.S lays out
  // Guest memory starts dirty, so the cleared tails are seen to be cleared.
  std::memset(psp_mem_translate(0x08800000, 0x100000), 0xAA, 0x100000);
  const eboot_load_result r = eboot_load_captured(file);
  ASSERT_TRUE(r.ok) << r.err;

  std::string expected;
  // Starting from the extremes lets the first LOAD segment replace both. The high bound is
  // exclusive: address plus memory size.
  u32 low = 0xFFFFFFFF, high = 0;
  int tails = 0, others = 0;
  char line[160];
  for (const readelf_segment& s : ref.segments) {
    if (s.type != "LOAD") {
      ++others;
      continue;
    }
    std::snprintf(line, sizeof line, "segment %u  0x%08X  file %u  mem %u\n", s.index, s.vaddr, s.filesz, s.memsz);
    expected += line;
    if (s.vaddr < low) low = s.vaddr;
    if (s.vaddr + s.memsz > high) high = s.vaddr + s.memsz;
    const u8* placed = psp_mem_translate(s.vaddr, s.memsz);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(std::memcmp(placed, &file[s.offset], s.filesz), 0) << s.index;
    for (u32 k = s.filesz; k < s.memsz; ++k) ASSERT_EQ(placed[k], 0) << s.index << " +" << k;
    if (s.memsz > s.filesz) ++tails;
  }
  EXPECT_GE(tails, 1);   // the fixture has a bss to clear
  EXPECT_GE(others, 1);  // and a non-loadable header to pass over
  // One byte longer than the 28-byte name field and zeroed, so a name filling the field is still
  // terminated.
  char name[29] = {};
  std::memcpy(name, &ref.module_info[4], 28);
  u32 gp;
  std::memcpy(&gp, &ref.module_info[32], 4);
  std::snprintf(line, sizeof line, "module %s  entry 0x%08X  image 0x%08X..0x%08X  gp 0x%08X\n", name, ref.entry, low,
                high, gp);
  expected += line;
  // Comparing the whole text also pins the order of the segment lines and rules out a line for a
  // skipped header.
  EXPECT_EQ(r.out, expected);
  EXPECT_STREQ(r.image.module_name, "skql_loader_test");
  EXPECT_EQ(r.image.entry, ref.entry);
  EXPECT_EQ(r.image.gp, gp);
  EXPECT_NE(gp, 0u);
}

TEST_F(EbootRealFile, RefusalsOfBuiltFiles) {
  struct Case {
    const char* file;
    const char* err;
  };
  const Case CASES[] = {
      {"be.elf", "not a little-endian ELF32 -- is the EBOOT decrypted?\n"},
      {"pie.elf", "ELF type 0x0003: only fixed-address executables are handled here\n"},
      {"machine.elf", "not a MIPS ELF\n"},
      {"noload.elf", "no PT_LOAD segment\n"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.file);
    const eboot_load_result r = eboot_load_captured(input(c.file));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST_F(EbootRealFile, CutInsideTheLastSegmentIsRefused) {
  const reference ref = read_reference();
  const readelf_segment* last = nullptr;
  for (const readelf_segment& s : ref.segments) {
    // Later matches overwrite earlier ones, leaving the last LOAD header that has file bytes. An
    // empty segment would offer no byte to cut. The pointer refers into ref.segments, which must
    // stay unchanged while it is used.
    if (s.type == "LOAD" && s.filesz > 0) last = &s;
  }
  ASSERT_NE(last, nullptr);
  std::vector<u8> file = input("le.elf");
  ASSERT_GE(file.size(), last->offset + last->filesz);
  // Drops just the segment's final byte, the smallest cut that must be refused: offset 0x1000 with
  // 0x200 file bytes leaves 0x11FF.
  file.resize(last->offset + last->filesz - 1);
  const eboot_load_result r = eboot_load_captured(file);
  EXPECT_FALSE(r.ok);
  char expected[64];
  std::snprintf(expected, sizeof expected, "segment %u runs past the file\n", last->index);
  EXPECT_EQ(r.err, expected);
}

TEST_F(EbootRealFile, WithoutSectionHeadersLoadsUnnamed) {
  std::vector<u8> file = input("le.elf");
  ASSERT_GE(file.size(), 52u);
  std::memset(&file[32], 0, 4);  // e_shoff
  // One four-byte write clears both adjacent 16-bit fields, at offsets 48 and 50 of the 52-byte
  // ELF32 header.
  std::memset(&file[48], 0, 4);  // e_shnum, e_shstrndx
  const eboot_load_result r = eboot_load_captured(file);
  ASSERT_TRUE(r.ok) << r.err;
  // The program headers are untouched, so the load still succeeds and the entry is kept; only the
  // module's name and gp fall back to defaults.
  EXPECT_NE(r.out.find("module (unknown)  entry 0x08804000  image 0x08804000.."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  gp 0x00000000\n"), std::string::npos);
  EXPECT_EQ(r.image.gp, 0u);
}

}  // namespace
