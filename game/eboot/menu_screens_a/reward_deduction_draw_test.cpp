// The reward deduction page's drawing: where the chain starts by sub-state, the deduction line
// and its note, the base reward's note by the mode check, and the name box and counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;

constexpr u32 RECORD = 0x08A70000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 QUEST = 0x08A80000;
constexpr u32 PLAYER = 0x08A90000;
constexpr u32 PLAYERS = 0x08A91000;
constexpr u32 MENU = 0x08A94000;
constexpr u32 TEXT = 0x08A93000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 MESSAGES = 0x08A40000;
// Sub-states 4 and 5 share the countdown step, so both draw the shortest page.
constexpr u32 STEPS[6] = {0x0887a4a0, 0x0887a4f0, 0x0887a58c, 0x0887a654, 0x0887a6e8, 0x0887a6e8};

class DeductionDrawTest : public MenuLogTest {
 protected:
  // What the faked mode check returns; a test changes it before drawing to get the other note and
  // title.
  u32 mode_check = 1;

  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    // The draw takes its jump target from this table in guest memory, so it has to be filled
    // before any sub-state below 6 is drawn.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x089318B4 + 4 * i, STEPS[i]);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, QUEST);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(0x08A62CB4, RECORD);
    psp_store_u32(0x09A44C5C, 0x5A5A0000);
    // The language index. With 1, the second entry of each offset table counts: 100 for the prompt
    // and 10 for the name box.
    psp_store_u32(WORK + 0xF7A574, 1);
    // Each message id is the low 12 bits of its own address, so a logged id tells which table
    // entry was read: the one at 0x089B53B8 holds 0x3B8.
    for (u32 a = 0x089B53A0; a < 0x089B5440; a += 2) psp_store_u16(a, a & 0xFFF);
    for (u32 i = 0; i < 7; ++i) {
      psp_store_u16(0x089A88FC + 2 * i, 100 * i);  // prompt offsets
      psp_store_u16(0x089A890C + 2 * i, 10 * i);   // name box offsets
    }
    // The same trick for the coordinates: the halfword at 0x089A88F6 holds 0xF6, so a wrong table
    // entry shows up as a wrong coordinate.
    for (u32 a = 0x089A88F0; a < 0x089A88FA; a += 2) psp_store_u16(a, a & 0xFF);
    // The amount still to pay and the base reward differ, so a mix-up of the two fields would show
    // in the log.
    psp_store_u32(RECORD + 20, 900);
    psp_store_u32(RECORD + 24, 1000);
    psp_store_u16(RECORD + 170, 61);
    psp_store_u32(GAME_STATE + 0x696EC, 31337);
    // Returns base plus id in place of a text, which lets the expected lines name a message by its
    // id alone.
    fake_fn(game::game_task::data_block_entry_lookup::address, [this] { reg(R_V0) = MESSAGES + reg(R_A1); });
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      reg(R_V0) = PLAYER;
    });
    fake_fn(ge::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEST);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = mode_check;
    });
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_text_fn(ge::text_set_position::address, "position", {R_A1, R_A2});
    log_text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0});
    log_text_fn(ge::text_printf_layout_noxy::address, "noxy", {R_A1, R_A2});
    log_text_fn(ge::text_put_wide_at::address, "wide", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    log_fn(ge::result_panels_draw::address, "panels", {R_A0});
    log_fn(ge::text_draw_centered::address, "centered", {R_A1, R_A2});
    log_fn(ge::ui_text_draw_right_aligned::address, "right", {R_A0, R_A1, R_A3});
    log_fn(ge::sprintf::address, "sprintf", {R_A1, R_A2});
    log_fn(ge::indexed_table_ptr_or_overlay_call::address, "quest_name", {R_A1}, 0x08A60000);
  }
  void draw(u32 substate) {
    psp_store_u16(RECORD + 164, substate);
    seen.clear();
    // A value other than the expected one, so that the check after the run proves the draw wrote
    // the layer itself.
    psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 2);
    reg(R_A0) = RECORD;
    run(ge::reward_deduction_page_draw::address);
    EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);  // the notices' layer
  }
  // Printed as signed, so the deduction reads -30 and not 4294967266. Expected values with the top
  // bit set must go through here as well.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
};

TEST_F(DeductionDrawTest, WholePage) {
  psp_store_u8(PLAYER + 4414, 3);
  // Sub-state 7 lies past the six table entries, so no jump is taken and every step is drawn.
  draw(7);
  // The value 0xDEAD0006 marks calls for which the page prepares no a2. The buffer address is
  // worked out from the stack pointer after the return, less the frame of 320, plus 64.
  const std::vector<std::string> expected = {
      "layer 0", "2d", "panels " + n(RECORD), "attr 0", "pair 16 16",
      "sprite 128 240 51", "position 148 242", "noxy " + n(MESSAGES + 0x3B8) + " " + n(0xDEAD0006),
      "right 244 " + n(0xF6) + " 16", "printf 244 " + n(0xF6) + " " + n(0x089A891C) + " 900",
      "sprintf " + n(MESSAGES + 0x3CE) + " -30", "right 244 " + n(0xF4) + " 16",
      "position " + n(0xF8) + " " + n(0xF4), "noxy " + n(MESSAGES + 0x3D0) + " 3",
      "sprintf " + n(MESSAGES + 0x3D6) + " 1000", "right 244 " + n(0xF2) + " 16",
      "position " + n(0xF8) + " " + n(0xF2), "noxy " + n(MESSAGES + 0x3D4) + " " + n(0xDEAD0006),
      "sprintf " + n(MESSAGES + 0x3C2) + " " + n(0xDEAD0006), "centered 48 " + n(reg(R_SP) - 320 + 64),
      "quest_name 0", "centered " + n(0xF0) + " " + n(0x08A60000),
      "position 252 242", "noxy " + n(MESSAGES + 0x3C6) + " 2",
      "right 254 15 16", "wide 254 15 " + n(GAME_STATE + 1184),
      "right 244 178 16", "printf 244 178 " + n(0x089A891C) + " 31337",
  };
  // An assert, because the loop below indexes both lists and must not run past the shorter one.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << i;
}

TEST_F(DeductionDrawTest, ChainStartsBySubState) {
  // The whole page logs 28 lines. Entry 0 leaves out the prompt's 3, entry 1 another 2, and
  // entries 2, 3 and 4 another 4 each: 25, 23, 19, 15, 11.
  const struct {
    u32 substate;
    size_t lines;
  } CASES[] = {{0, 25}, {1, 23}, {2, 19}, {3, 15}, {4, 11}, {5, 11}, {6, 28}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.substate);
    // A deduction of one unit keeps the note's two lines in the counts for sub-states 0, 1 and 6.
    psp_store_u8(PLAYER + 4414, 1);
    draw(c.substate);
    EXPECT_EQ(seen.size(), c.lines);
    // Whatever the start, the chain runs to its end, and the counter is the last thing drawn.
    EXPECT_EQ(seen.back(), "printf 244 178 " + n(0x089A891C) + " 31337");
  }
}

TEST_F(DeductionDrawTest, NoDeductionNoteAndOtherTitle) {
  psp_store_u8(PLAYER + 4414, 0);
  mode_check = 0;
  draw(1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "sprintf " + n(MESSAGES + 0x3CE) + " 0"), 1);
  // The note's message address must appear in no logged call at all, whatever the function.
  for (const auto& l : seen) EXPECT_EQ(l.find(n(MESSAGES + 0x3D0)), std::string::npos) << l;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "noxy " + n(MESSAGES + 0x3D2) + " " + n(0xDEAD0006)), 1);
  // The title follows the mode check too: id 0x3C4 here against 0x3C2 on the whole page.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "sprintf " + n(MESSAGES + 0x3C4) + " " + n(0xDEAD0006)), 1);
}

}  // namespace
