// The installed-data layout: which members take part (digest entry against the reference
// record), the packing into files of at most 0x370000 bytes at the exact boundary, an oversized
// member opening a new file even when the current one is empty, and skipped members taking no space.
#include <gtest/gtest.h>

#include <map>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

constexpr u32 DIGEST_DIFFERS = 0x0884f3fc;
constexpr u32 TABLE_BUILD = 0x0884f440;
constexpr u32 MEMCMP = 0x0880bff0;

constexpr u32 FS = 0x08A00000;
constexpr u32 VTABLE = 0x08B00000;
constexpr u32 SPAN_QUERY = 0x08C00000;

class InstallLayoutTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(FS, VTABLE);
    psp_store_u32(VTABLE + 28, SPAN_QUERY);
    for (u32 i = 0; i < 20; ++i) psp_store_u8(REFERENCE_RECORD + i, static_cast<u8>(0xA0 + i));
    for (u32 id = 0; id < 6657; ++id) installed(id, false);
    fake_fn(MEMCMP, [] {
      int r = 0;
      for (u32 i = 0; i < guest_regs.r[R_A2] && r == 0; ++i) {
        r = static_cast<int>(psp_load_u8(guest_regs.r[R_A0] + i)) - static_cast<int>(psp_load_u8(guest_regs.r[R_A1] + i));
      }
      guest_regs.r[R_V0] = static_cast<u32>(r);
    });
    fake_fn(SPAN_QUERY, [this] {
      EXPECT_EQ(reg(R_A0), FS);
      const auto it = spans.find(reg(R_A1));
      EXPECT_NE(it, spans.end()) << "span of a member that is not installed: " << reg(R_A1);
      reg(R_V0) = it == spans.end() ? 0 : it->second;
    });
  }
  // A member takes part when its digest entry differs from the reference record.
  static void installed(u32 id, bool yes) {
    for (u32 i = 0; i < 20; ++i) psp_store_u8(DIGEST_TABLE + 20 * id + i, psp_load_u8(REFERENCE_RECORD + i));
    if (yes) psp_store_u8(DIGEST_TABLE + 20 * id + 19, 0x00);
  }
  void member(u32 id, u32 span) {
    installed(id, true);
    spans[id] = span;
  }
  static std::pair<u32, u32> entry(u32 id) {
    const u32 e = FS + FILE_SYSTEM_INSTALL_TABLE + 4 * id;
    return {psp_load_u16(e), psp_load_u16(e + 2)};
  }
  void build() {
    for (u32 id = 0; id < 6658; ++id) psp_store_u32(FS + FILE_SYSTEM_INSTALL_TABLE + 4 * id, 0x5A5A5A5A);
    reg(R_A0) = FS;
    call(TABLE_BUILD);
  }
  std::map<u32, u32> spans;
};

TEST_F(InstallLayoutTest, DigestEntryAgainstReference) {
  installed(7, true);
  for (const auto& [id, expected] : {std::pair<u32, u32>{7, 1}, {8, 0}, {0x10007, 1}, {0x10008, 0}}) {
    SCOPED_TRACE(id);
    reg(R_A0) = 0xDEADBEEF;  // not read
    reg(R_A1) = id;
    call(DIGEST_DIFFERS);
    EXPECT_EQ(reg(R_V0), expected);
  }
}

TEST_F(InstallLayoutTest, PackingAtTheFileBoundary) {
  member(0, 0x100000);
  member(2, 0x270000);   // brings the file to exactly 0x370000: stays
  member(3, 0x800);      // one sector more: the next file, at sector 0
  member(4, 0x36F800);   // fills file 1 exactly
  member(6656, 0x1000);  // the last id is part of the loop
  build();
  struct Case {
    u32 id, file, sector;
  };
  const Case CASES[] = {
      {0, 0, 0}, {1, 0xFFFF, 0}, {2, 0, 0x200}, {3, 1, 0}, {4, 1, 1}, {5, 0xFFFF, 0}, {6656, 2, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(entry(c.id), std::make_pair(c.file, c.sector));
  }
  EXPECT_EQ(psp_load_u32(FS + FILE_SYSTEM_INSTALL_TABLE + 4 * 6657), 0x5A5A5A5Au);  // exactly 6,657 entries
  EXPECT_EQ(calls(SPAN_QUERY), 5u);
  EXPECT_EQ(calls(MEMCMP), 6657u);
}

TEST_F(InstallLayoutTest, OversizedMemberOpensANewFileEvenWhenEmpty) {
  member(10, 0x400000);  // the first installed member: file 0 is left unused
  member(11, 0x800);     // file 1 is already overfull
  member(12, 0x800);
  build();
  EXPECT_EQ(entry(10), std::make_pair(1u, 0u));
  EXPECT_EQ(entry(11), std::make_pair(2u, 0u));
  EXPECT_EQ(entry(12), std::make_pair(2u, 1u));
  EXPECT_EQ(entry(9), std::make_pair(0xFFFFu, 0u));
}

}  // namespace
