// The text system's start-up: call order and arguments, the glyph grid from the font's largest
// glyph, and both colour tables copied (also when the copy is entered by dispatch).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 TEXT = 0x08C22000;
constexpr u32 SLOTS = 0x08C26000;
constexpr u32 BUFFER_1 = 0x09000000;
constexpr u32 BUFFER_2 = 0x09001000;

class TextGridTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(TEXTURE_SLOT_TABLE_PTR, SLOTS);
    psp_store_u32(SLOTS + 88, BUFFER_1);
    psp_store_u32(SLOTS + 112, BUFFER_2);
    for (u32 k = 0; k < 64; ++k) psp_store_u16(0x08931ABC + 2 * k, static_cast<u16>(0x8000 + 3 * k));
  }
};

TEST_F(TextGridTest, GridFromTheLargestGlyph) {
  struct Case {
    u32 w, h;
    u32 cell_w, cell_h, per_row, rows, per_texture;
  };
  const Case CASES[] = {{15, 15, 16, 16, 16, 14, 224}, {16, 16, 16, 16, 16, 14, 224}, {21, 9, 22, 10, 11, 21, 231}};
  fake_fn(eb::heap_init::address, [this] {
    EXPECT_EQ(reg(R_A0), 0x08A631B8u);
    EXPECT_EQ(reg(R_A1), 0x08A631E0u);
    EXPECT_EQ(reg(R_A2), 0x28000u);
  });
  u32 glyph_w = 0, glyph_h = 0;
  fake_fn(eb::text_font_setup::address, [&] {
    EXPECT_EQ(reg(R_A0), TEXT);
    psp_store_u16(TEXT + 92, static_cast<u16>(glyph_w));
    psp_store_u16(TEXT + 94, static_cast<u16>(glyph_h));
  });
  callee_arg_list slot_ids;
  fake_logged(eb::texture_slot_setup::address, "", [this] {
    EXPECT_EQ(reg(R_A0), SLOTS);
    EXPECT_EQ(reg(R_A2), 256u);
    EXPECT_EQ(reg(R_A3), 256u);
    EXPECT_EQ(reg(R_T0), 4u);
    EXPECT_EQ(reg(R_T1), 0u);
    EXPECT_EQ(reg(R_T2), 0xFFFFFFFFu);
  });
  slot_ids.bind(call_log, eb::texture_slot_setup::address, 1);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.w);
    glyph_w = c.w;
    glyph_h = c.h;
    psp_store_u32(0x08A8B1E0, 5);
    psp_store_u32(0x08A8B1E4, 5);
    reg(R_A0) = TEXT;
    call(eb::text_system_init::address);
    EXPECT_EQ(psp_load_u8(TEXT + 276), c.cell_w);
    EXPECT_EQ(psp_load_u8(TEXT + 277), c.cell_h);
    EXPECT_EQ(psp_load_u8(TEXT + 278), 0u);
    EXPECT_EQ(psp_load_u8(TEXT + 279), 2u);
    EXPECT_EQ(psp_load_u8(TEXT + 280), c.cell_w);
    EXPECT_EQ(psp_load_u8(TEXT + 281), c.cell_h + 2);
    EXPECT_EQ(psp_load_u8(TEXT + 282), c.per_row);
    EXPECT_EQ(psp_load_u8(TEXT + 283), c.rows);
    EXPECT_EQ(psp_load_u16(TEXT + 284), c.per_texture);
    EXPECT_EQ(psp_load_u16(TEXT + 286), 3 * c.per_texture);
    EXPECT_EQ(psp_load_u32(0x08A8B1E0), 0u);
    EXPECT_EQ(psp_load_u32(0x08A8B1E4), 0u);
  }
  EXPECT_EQ(slot_ids, (std::vector<u32>{3, 4, 5, 3, 4, 5, 3, 4, 5}));
  for (u32 k = 0; k < 64; ++k) {
    EXPECT_EQ(psp_load_u16(BUFFER_1 + 2 * k), 0x8000 + 3 * k);
    EXPECT_EQ(psp_load_u16(BUFFER_2 + 2 * k), 0x8000 + 3 * k);
  }
  EXPECT_EQ(psp_load_u16(SLOTS + 92), 2u);
  EXPECT_EQ(psp_load_u16(SLOTS + 116), 2u);
}

TEST_F(TextGridTest, FontTexturesOnTheirOwn) {
  // Entered alone, as its caller does: the three slots, then both colour tables, and the
  // caller's registers as they were (its tail releases the frame before the copies).
  callee_arg_list slot_ids;
  fake_logged(eb::texture_slot_setup::address, "", [this] { EXPECT_EQ(reg(R_A0), SLOTS); });
  slot_ids.bind(call_log, eb::texture_slot_setup::address, 1);
  psp_store_u16(SLOTS + 92, 7);
  call(eb::font_textures_init::address);
  EXPECT_EQ(slot_ids, (std::vector<u32>{3, 4, 5}));
  EXPECT_EQ(psp_load_u16(SLOTS + 92), 2u);
  for (u32 k = 0; k < 64; ++k) EXPECT_EQ(psp_load_u16(BUFFER_1 + 2 * k), 0x8000 + 3 * k);
}

TEST_F(TextGridTest, SecondCopyEnteredByDispatch) {
  reg(R_A1) = 0;
  reg(R_A2) = BUFFER_2;
  reg(R_A3) = 0x08931ABC;
  call(0x08890a0c);
  for (u32 k = 0; k < 64; ++k) EXPECT_EQ(psp_load_u16(BUFFER_2 + 2 * k), 0x8000 + 3 * k);
  EXPECT_EQ(psp_load_u16(BUFFER_2 + 128), 0u);
  EXPECT_EQ(psp_load_u16(BUFFER_1), 0u);
}

}  // namespace
