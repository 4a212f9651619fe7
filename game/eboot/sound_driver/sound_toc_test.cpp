// The table of contents: loading with its magic, selecting a set, part offsets and the part
// values, with the refusals and their lines.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/sound_driver/strncmp_fake.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Runs the table of contents routines on a small blob built in guest memory and checks both what
// they return and the words they leave in the tables. The fixture lays out a two-set blob and
// replaces printf and strncmp, and run() makes each call with a fresh record of printed lines. The
// tests then follow the order the routines depend on: load a blob, select a set, then read
// offsets. Refused calls are checked for their error code, their three lines and the state they
// leave behind.
constexpr u32 BLOB = 0x08C00000;

class SoundTocTest : public GuestTest {
 protected:
  callee_arg_list printed;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    fake_logged(eb::printf::address);
    printed.bind(call_log, eb::printf::address, 0);
    fake_fn(eb::strncmp::address, strncmp_fake);
    // toc_open compares the blob's start with the text at TOC_MAGIC, so the same eight bytes have
    // to be in both places.
    const char* magic = "SNDTOC01";
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u8(TOC_MAGIC + i, static_cast<u8>(magic[i]));
      psp_store_u8(BLOB + i, static_cast<u8>(magic[i]));
    }
    // The set count is at +8 and the sets start at +16, each with sixteen size words. Set 1
    // therefore begins at 16 + 64 = 80.
    psp_store_u32(BLOB + 8, 2);
    const u32 set0[] = {100, 200, 300, 0};
    for (u32 j = 0; j < 16; ++j) {
      psp_store_u32(BLOB + 16 + 4 * j, j < 4 ? set0[j] : 10);
      psp_store_u32(BLOB + 80 + 4 * j, 1000 + j);
    }
  }
  u32 run(u32 function, u32 a0, u32 a1 = 0) {
    // Cleared before each call, so an expectation on the lines covers only the latest run.
    printed.clear();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    call(function);
    return reg(R_V0);
  }
};

TEST_F(SoundTocTest, LoadSelectsSetZeroAndClearsValues) {
  psp_store_u32(TOC_PART_VALUES + 12, 0x77);
  EXPECT_EQ(run(eb::sound_toc_load::address, BLOB), 0u);
  // Running sums of 100, 200, 300, 0, 10, 10. Part 3 is empty, so parts 3 and 4 both begin at 600.
  const u32 offsets[] = {0, 100, 300, 600, 600, 610, 620};
  for (u32 j = 0; j < 7; ++j) EXPECT_EQ(psp_load_u32(TOC_PART_OFFSETS + 4 * j), offsets[j]) << j;
  EXPECT_EQ(psp_load_u32(TOC_PART_SIZES + 4 * 1), 200u);
  EXPECT_EQ(psp_load_u32(0x09A0EB04), BLOB);
  EXPECT_EQ(psp_load_u32(TOC_PART_VALUES + 12), 0u);
  // Parts 4 to 14 add eleven sizes of 10 to the 600 before them, giving 710.
  EXPECT_EQ(run(eb::sound_toc_part_offset::address, 15), 600u + 11 * 10);
  EXPECT_EQ(run(eb::sound_toc_part_offset::address, 16), 0x80000001u);
  EXPECT_EQ(printed, (std::vector<u32>{0x089B25DC, 0x089B25E4, 0x089B261C}));
  // Set 1, then a set past the count: refused, the selection stays.
  EXPECT_EQ(run(eb::sound_toc_select::address, 1), 0u);
  EXPECT_EQ(psp_load_u32(0x09A0EA80), 1u);
  EXPECT_EQ(psp_load_u32(TOC_PART_OFFSETS + 4 * 2), 1000u + 1001u);
  EXPECT_EQ(psp_load_u32(TOC_PART_SIZES + 4 * 15), 1015u);
  // The blob has two sets, so 2 is the first number refused. The range check comes before any
  // store, which keeps set 1 and its offsets in place.
  EXPECT_EQ(run(eb::sound_toc_select::address, 2), 0x80000003u);
  EXPECT_EQ(printed, (std::vector<u32>{0x089B25DC, 0x089B25E4, 0x089B2604}));
  EXPECT_EQ(psp_load_u32(0x09A0EA80), 1u);
  EXPECT_EQ(psp_load_u32(TOC_PART_OFFSETS + 4 * 2), 2001u);
  EXPECT_EQ(run(eb::toc_select_set::address, 0xFFFFFFFF), 0x80000003u);  // unsigned
  // Sizes wrap as they add up.
  psp_store_u32(BLOB + 16, 0xFFFFFFF0);
  EXPECT_EQ(run(eb::toc_select_set::address, 0), 0u);
  // 0xFFFFFFF0 + 200 wraps to 184; the overflow is not reported.
  EXPECT_EQ(psp_load_u32(TOC_PART_OFFSETS + 4 * 2), 0xFFFFFFF0u + 200);
}

TEST_F(SoundTocTest, BadMagicAndEmptyBlob) {
  EXPECT_EQ(run(eb::sound_toc_load::address, BLOB), 0u);
  psp_store_u32(TOC_PART_VALUES, 5);
  constexpr u32 OTHER = 0x08C10000;
  // Twelve bytes cover the magic and the set count. No sizes are needed, because neither load of
  // this blob gets as far as reading a set.
  for (u32 i = 0; i < 12; ++i) psp_store_u8(OTHER + i, psp_load_u8(BLOB + i));
  psp_store_u8(OTHER + 7, '2');
  EXPECT_EQ(run(eb::sound_toc_load::address, OTHER), 0x80000002u);
  EXPECT_EQ(printed, (std::vector<u32>{0x089B25DC, 0x089B25E4, 0x089B25EC}));
  // The magic is checked before anything is written, so the earlier blob, its offsets and the part
  // values all survive.
  EXPECT_EQ(psp_load_u32(0x09A0EB04), BLOB);
  EXPECT_EQ(psp_load_u32(TOC_PART_OFFSETS + 4), 100u);
  EXPECT_EQ(psp_load_u32(TOC_PART_VALUES), 5u);
  // No sets: the blob is kept, the tables cleared, the select's refusal passed on.
  psp_store_u8(OTHER + 7, '1');
  psp_store_u32(OTHER + 8, 0);
  psp_store_u32(0x09A0EA80, 1);  // the set of the blob before
  EXPECT_EQ(run(eb::sound_toc_load::address, OTHER), 0x80000003u);
  EXPECT_EQ(psp_load_u32(0x09A0EA80), 0u) << "the set is reset with the blob";
  EXPECT_EQ(psp_load_u32(0x09A0EB04), OTHER);
  EXPECT_EQ(psp_load_u32(TOC_PART_OFFSETS + 4), 0u);
  EXPECT_EQ(psp_load_u32(TOC_PART_SIZES + 4), 0u);
  // The part values are cleared only after toc_open succeeds, so they outlive this refusal
  // although the offsets and sizes are already zeroed.
  EXPECT_EQ(psp_load_u32(TOC_PART_VALUES), 5u);
  EXPECT_EQ(run(eb::toc_open::address, OTHER), 0x80000003u);
}

TEST_F(SoundTocTest, PartValues) {
  EXPECT_EQ(run(eb::sound_part_value_set::address, 3, 0x08D00000), 0u);
  EXPECT_EQ(run(eb::sound_part_value_get::address, 3), 0x08D00000u);
  EXPECT_EQ(run(eb::sound_part_value_set::address, 15, 9), 0u);
  EXPECT_EQ(psp_load_u32(TOC_PART_VALUES + 60), 9u);
  EXPECT_TRUE(printed.empty());
  EXPECT_EQ(run(eb::sound_part_value_set::address, 16, 9), 0x80000001u);
  EXPECT_EQ(printed, (std::vector<u32>{0x089B2634, 0x089B263C, 0x089B2644}));
  // Part 16 would land at +64, the word just past the table.
  EXPECT_EQ(psp_load_u32(TOC_PART_VALUES + 64), 0u);
  reg(R_V0) = 0x99;
  // The getter refuses with 0 and not an error code, so by result alone a bad part looks like one
  // whose value is 0.
  EXPECT_EQ(run(eb::sound_part_value_get::address, 16), 0u);
  EXPECT_EQ(printed, (std::vector<u32>{0x089B2634, 0x089B263C, 0x089B2644}));
  EXPECT_EQ(run(eb::sound_toc_load::address, BLOB), 0u);
  EXPECT_EQ(run(eb::sound_part_value_get::address, 3), 0u);
}

}  // namespace
