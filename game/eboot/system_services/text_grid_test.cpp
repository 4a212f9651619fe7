// The text system's start-up: call order and arguments, the glyph grid from the font's largest
// glyph, the three colour tables copied (also when a copy loop is entered by dispatch), and the
// layer queues, glyph cache, first frame start, palette and default glyphs made ready.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/text_system.h"

namespace {

namespace eb = game::eboot;

constexpr u32 TEXT = 0x08C22000;
constexpr u32 SLOTS = 0x08C26000;
constexpr u32 BUFFER_1 = 0x09000000;
constexpr u32 BUFFER_2 = 0x09001000;
constexpr u32 BUFFER_3 = 0x09002000;

// The calls that make the text system ready after the colour tables, in order, each with a0 the
// TextSystem.
const std::vector<u32> READY_CALLS = {eb::glyph_cache_reset::address, eb::text_frame_begin::address,
                                      eb::text_palette_init::address, eb::text_preload_default_glyphs::address};

class TextGridTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(TEXTURE_SLOT_TABLE_PTR, SLOTS);
    psp_store_u32(SLOTS + 88, BUFFER_1);
    psp_store_u32(SLOTS + 112, BUFFER_2);
    psp_store_u32(SLOTS + 136, BUFFER_3);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    for (u32 k = 0; k < 64; ++k) psp_store_u16(0x08931ABC + 2 * k, static_cast<u16>(0x8000 + 3 * k));
    psp_store_u16(0x08931ABC + 128, 0xBEEF);  // past the table: a copy that runs on shows it
    for (u32 f : READY_CALLS) fake_logged(f, "", [this] { EXPECT_EQ(reg(R_A0), TEXT); });
  }

  // The calls of READY_CALLS' callees, in order.
  std::vector<u32> ready_calls() const {
    std::vector<u32> out;
    for (u32 f : logged_fns()) {
      if (std::find(READY_CALLS.begin(), READY_CALLS.end(), f) != READY_CALLS.end()) out.push_back(f);
    }
    return out;
  }

  static void expect_table_copied(u32 buffer) {
    for (u32 k = 0; k < 64; ++k) EXPECT_EQ(psp_load_u16(buffer + 2 * k), 0x8000 + 3 * k) << std::hex << buffer;
    EXPECT_EQ(psp_load_u16(buffer + 128), 0u) << "copied past the 64 halfwords";
  }

  // Each layer's queue at this object + 552 + 1,536 x layer; the rasteriser's centring cleared.
  static void expect_queues_ready() {
    for (u32 layer = 0; layer < 6; ++layer) {
      EXPECT_EQ(psp_load_u32(TEXT + TEXT_SYSTEM_QUEUES + 4 * layer), TEXT + 552 + 1536 * layer) << layer;
    }
    EXPECT_EQ(psp_load_u8(TEXT + TEXT_SYSTEM_CENTRING), 0u);
  }

  void preset_queues() {
    for (u32 layer = 0; layer < 6; ++layer) psp_store_u32(TEXT + TEXT_SYSTEM_QUEUES + 4 * layer, 0xDEAD0000 + layer);
    psp_store_u8(TEXT + TEXT_SYSTEM_CENTRING, 7);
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
    preset_queues();
    reg(R_A0) = TEXT;
    call(eb::text_system_init::address);
    expect_queues_ready();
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
  for (u32 buffer : {BUFFER_1, BUFFER_2, BUFFER_3}) expect_table_copied(buffer);
  EXPECT_EQ(psp_load_u16(SLOTS + 92), 2u);
  EXPECT_EQ(psp_load_u16(SLOTS + 116), 2u);
  EXPECT_EQ(psp_load_u16(SLOTS + 140), 2u);
  std::vector<u32> three_runs;
  for (int run = 0; run < 3; ++run) three_runs.insert(three_runs.end(), READY_CALLS.begin(), READY_CALLS.end());
  EXPECT_EQ(ready_calls(), three_runs);
}

TEST_F(TextGridTest, FontTexturesOnTheirOwn) {
  // Entered alone, as its caller does: the three slots, the three colour tables, then the text
  // system made ready in order, and the caller's registers as they were.
  callee_arg_list slot_ids;
  fake_logged(eb::texture_slot_setup::address, "", [this] { EXPECT_EQ(reg(R_A0), SLOTS); });
  slot_ids.bind(call_log, eb::texture_slot_setup::address, 1);
  for (u32 state : {92u, 116u, 140u}) psp_store_u16(SLOTS + state, 7);
  preset_queues();
  call(eb::font_textures_init::address);
  EXPECT_EQ(slot_ids, (std::vector<u32>{3, 4, 5}));
  for (u32 state : {92u, 116u, 140u}) EXPECT_EQ(psp_load_u16(SLOTS + state), 2u) << state;
  for (u32 buffer : {BUFFER_1, BUFFER_2, BUFFER_3}) expect_table_copied(buffer);
  expect_queues_ready();
  EXPECT_EQ(ready_calls(), READY_CALLS);
}

TEST_F(TextGridTest, CopyLoopEnteredByDispatchRunsOnAndReleasesItsFrame) {
  // 0x08890a0c is entered with font_textures_init's frame open (ra +12, s0 +8): it copies into
  // the slot-4 buffer it is handed and the slot-5 one, makes the text system ready and releases
  // those 16 bytes. The first buffer is not touched.
  allow_unbalanced_stack();
  const u32 sp = reg(R_SP) - 16;
  stack_store(sp + 12, RETURN_POINT);
  stack_store(sp + 8, reg(R_S0));
  reg(R_SP) = sp;
  preset_queues();
  reg(R_A1) = 0;
  reg(R_A2) = BUFFER_2;
  reg(R_A3) = 0x08931ABC;
  EXPECT_NONFATAL_FAILURE(call(0x08890a0c), "callee-saved register sp not restored");
  EXPECT_EQ(reg(R_SP), sp + 16);
  for (u32 buffer : {BUFFER_2, BUFFER_3}) expect_table_copied(buffer);
  EXPECT_EQ(psp_load_u16(BUFFER_1), 0u);
  expect_queues_ready();
  EXPECT_EQ(ready_calls(), READY_CALLS);
}

}  // namespace
