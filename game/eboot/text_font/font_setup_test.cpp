// Font set-up: the library calls in order with the handles kept, and the memory callbacks'
// counters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/text_font/text_system.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;
// Guest address handed to font_lib_open as its first argument; the test reads the stored library,
// index and handle back at offsets from it.
constexpr u32 TEXT = 0x099712C0;

class FontSetupTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
};

TEST_F(FontSetupTest, OpenKeepsHandlesAndInformation) {
  fake_hle_logged(im::sceFontNewLib::nid, "new", [this] { reg(R_V0) = 0x0F000001; });
  fake_hle_logged(im::sceFontGetNumFontList::nid, "count", [this] { reg(R_V0) = 3; });
  fake_logged(eb::memset::address, "memset", [this] {
    for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, static_cast<u8>(reg(R_A1)));
  });
  // The search record as the library reads it: cleared but for the one criterion set.
  fake_hle_logged(im::sceFontFindOptimumFont::nid, "find", [this] {
    // The record is read while the call is in progress, before later code can reuse its memory. Of
    // its 168 bytes, byte 26 alone must be 1.
    for (u32 i = 0; i < 168; ++i) EXPECT_EQ(psp_load_u8(reg(R_A1) + i), i == 26 ? 1u : 0u) << i;
    reg(R_V0) = 2;
  });
  fake_hle_logged(im::sceFontOpen::nid, "open", [this] { reg(R_V0) = 0x0F010000; });
  fake_hle_logged(im::sceFontGetFontInfo::nid, "info", [this] { reg(R_V0) = 0; });
  reg(R_A0) = TEXT;
  call(eb::font_lib_open::address);
  // Every call after the first passes the error word the first was given.
  ASSERT_FALSE(call_log.empty());
  // The test does not fix where the error word lives, so its address is taken from the first call
  // and compared with the later ones.
  const u32 error_word = call_log[0].arg(1);
  EXPECT_NE(error_word, 0u);
  ASSERT_TRUE(calls_match(call_log, {{"new", {0x089AD380, error_word}},
                                     {"count", {0x0F000001, error_word}},
                                     {"memset", {}},
                                     {"find", {0x0F000001}},
                                     {"open", {0x0F000001, 2, 0, error_word}},
                                     {"info", {0x0F010000, TEXT + 12}}}));
  // Checked apart from the list above because the argument before it is the search record, whose
  // address is not known in advance.
  EXPECT_EQ(call_log[3].arg(2), error_word);
  EXPECT_EQ(psp_load_u32(TEXT + TEXT_SYSTEM_FONT_LIB), 0x0F000001u);
  EXPECT_EQ(psp_load_u32(TEXT + TEXT_SYSTEM_FONT_INDEX), 2u);
  EXPECT_EQ(psp_load_u32(TEXT + TEXT_SYSTEM_FONT_HANDLE), 0x0F010000u);
}

TEST_F(FontSetupTest, MemoryCallbacksCountWholeBlocks) {
  u32 next = 0x08A70010;
  u32 asked = 0;
  fake_fn(eb::heap_alloc::address, [&] {
    EXPECT_EQ(reg(R_A0), START_HEAP);
    EXPECT_EQ(reg(R_A2), 4u);
    asked = reg(R_A1);
    // A request above 0x1000 bytes fails with 0, which drives the path where the counters must
    // stay put.
    if (asked > 0x1000) {
      reg(R_V0) = 0;
      return;
    }
    // The callbacks count from this word, 16 bytes before the block: 4 bytes give 19 / 16 + 2 = 3
    // units, or 48 bytes, and 100 bytes give 7 + 2 = 9 units, or 144.
    psp_store_u32(next - 16, (asked + 15) / 16 + 2);  // the header's unit count
    reg(R_V0) = next;
    next += 0x100;
  });
  fake_fn(eb::heap_free::address, [&] {
    EXPECT_EQ(reg(R_A0), START_HEAP);
    // An arbitrary result, used to show that font_mem_free hands back what heap_free returned.
    reg(R_V0) = 0x77;
  });
  auto alloc = [&](u32 size) {
    reg(R_A0) = 0x1234;
    reg(R_A1) = size;
    call(eb::font_mem_alloc::address);
    return reg(R_V0);
  };
  // A request for zero bytes reaches the heap as 4.
  const u32 a = alloc(0);
  EXPECT_EQ(asked, 4u);
  EXPECT_EQ(psp_load_u32(FONT_MEM_IN_USE), 48u);  // 3 units
  const u32 b = alloc(100);
  EXPECT_EQ(psp_load_u32(FONT_MEM_IN_USE), 48u + 144u);
  EXPECT_EQ(psp_load_u32(FONT_MEM_PEAK), 192u);
  EXPECT_EQ(alloc(0x2000), 0u);  // no room: nothing counted
  EXPECT_EQ(psp_load_u32(FONT_MEM_IN_USE), 192u);
  // The block goes in the second argument. Its 144 bytes leave the in-use count, 192 - 144 = 48,
  // while the peak keeps its high mark.
  reg(R_A0) = 0;
  reg(R_A1) = b;
  call(eb::font_mem_free::address);
  EXPECT_EQ(reg(R_V0), 0x77u);
  EXPECT_EQ(psp_load_u32(FONT_MEM_IN_USE), 48u);
  EXPECT_EQ(psp_load_u32(FONT_MEM_PEAK), 192u);
  alloc(10);
  EXPECT_EQ(psp_load_u32(FONT_MEM_IN_USE), 96u);
  EXPECT_EQ(psp_load_u32(FONT_MEM_PEAK), 192u);
  // The peak compares signed: a counter past 2^31 is below a positive peak.
  psp_store_u32(FONT_MEM_IN_USE, 0x7FFFFFF0);
  // Adding 48 gives 0x80000020, negative when signed, so the peak stays at 192; an unsigned
  // comparison would raise it.
  alloc(10);
  EXPECT_EQ(psp_load_u32(FONT_MEM_PEAK), 192u);
  (void)a;
}

}  // namespace
