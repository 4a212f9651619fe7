// The START menu's open, poll, reset and close, and the menu frame routine: which input runs on
// which frame, the passes with their layers, and the START menu's pages.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/eboot/ui_drawing/ui_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/ui_drawing/ui_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;
using Drawn = UiDrawTest::Drawn;

constexpr u32 C = UiDrawTest::CONTEXT;
// Guest addresses for the objects that the menu code reaches through global pointer words; SetUp
// stores each into its pointer, so the tests can read and write the objects directly.
constexpr u32 GAME_STATE = 0x08B80200;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 TEXT_SYSTEM = 0x08AA0000;
constexpr u32 LOBBY = 0x08AB0000;
constexpr u32 SOUNDS = 0x08AA4000;

// Runs the real menu routines while the calls they make out to drawing, input and sound land in
// the drawn list, so a test can check which calls happened, in what order and with which
// arguments. Routines such as menu_subwindow_step and the three passes are not faked, so their own
// branches run too.
class UiStartMenuTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    // The open follows this pointer to the lobby object and compares the object's first word with
    // 12, so LOBBY itself holds the lobby state.
    psp_store_u32(0x09B22D70, LOBBY);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    for (const u32 a : std::vector<u32>{
             ge::text_set_layer::address, ge::area_overlay_draw::address, ge::menu_subwindow_draw::address,
             ge::pouch_save_copy::address, ge::start_menu_input::address, ge::ui_bursts_draw::address,
             ge::menu_context_tick::address, ge::ui_panel_frame_draw::address, ge::ui_text_reveal_draw::address,
             ge::start_menu_top_draw::address, ge::menu_state_query::address, ge::psp_func_08816F24::address,
             ge::item_pouch_page_draw::address, ge::menu_screen_draw_b::address, ge::menu_screen_draw_a::address,
             ge::menu_sub_forward::address, ge::menu_item_row_draw::address, ge::lobby_menu4_draw::address,
             ge::record_list_menu_draw::address, ge::lobby_settings_draw::address, ge::member_list_page_draw::address,
             ge::member_pick_page_draw::address, ge::name_grid_page_draw::address, ge::notice_lines_draw::address}) {
      record(a, 0);
    }
    record(ge::sound_effect_request::address, 1);
    // The passes store the draw layer byte just before this call, and the next pass overwrites it.
    // The fake therefore copies the byte at call time, which lets the frame test read a layer for
    // each pass.
    fake_fn(ge::ui_emit_2d_state::address, [this] {
      drawn.push_back({ge::ui_emit_2d_state::address, {psp_load_u8(C + MENU_CONTEXT_DRAW_LAYER)}});
    });
    // Bit 16 is set on purpose: menu_frame_run masks the result with 0xFFFF, so 0x14008 must reach
    // the sub-window input as 0x4008.
    fake_fn(ge::start_menu_buttons_get::address, [] { guest_regs.r[R_V0] = 0x14008; });
    // menu_subwindow_step leaves a1 alone before this call, so the buttons checked here are the
    // ones its caller passed.
    fake_fn(ge::menu_subwindow_input::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x4008u);
      drawn.push_back({ge::menu_subwindow_input::address, {}});
      reg(R_V0) = subwindow;
    });
  }
  std::vector<u32> order() const {
    std::vector<u32> o;
    for (const Drawn& d : drawn) o.push_back(d.routine);
    return o;
  }
  // Result of the faked sub-window input. Non-zero makes the step refresh the pouch copy and makes
  // the frame routine skip start_menu_input.
  u32 subwindow = 0;
};

TEST_F(UiStartMenuTest, OpenResetPollAndClose) {
  // With every bit set beforehand, the later compare with ~0xB00 shows that the reset drops bits
  // 8, 9 and 11 and leaves the others.
  psp_store_u32(C + MENU_CONTEXT_UI_FLAGS, 0xFFFFFFFF);
  psp_store_u32(C + MENU_CONTEXT_MENU_FLAGS, 0x40);
  // The page cursor, which the reset copies into the entry code and does not change.
  psp_store_u8(C + 4380, 7);
  // Covers four bytes at once: the menu state at 4376 and the three spare bytes after it, all of
  // which the reset zeroes.
  psp_store_u32(C + 4376, 0x01010101);
  psp_store_u16(C + 4382, 0x5555);  // buttons latched before: the open forgets them
  run(ge::psp_func_08834400::address, {});
  EXPECT_EQ(psp_load_u8(GAME_STATE + 16), 1u);
  EXPECT_EQ(psp_load_u32(LOBBY), 12u);
  EXPECT_EQ(psp_load_u32(C + 4376), 0u);
  EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_UI_FLAGS), ~0xB00u);
  // The reset first sets bit 2, then clears bit 6: 0x40 becomes 0x44, then 0x04.
  EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_MENU_FLAGS), 0x4u);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_ENTRY_KIND), 4u);
  EXPECT_EQ(psp_load_u16(C + MENU_CONTEXT_ENTRY_CODE), 7u);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_ENTRY_DETAIL), 255u);
  EXPECT_EQ(psp_load_u8(C + 4381), 1u);
  EXPECT_EQ(psp_load_u16(C + 4382), 0u);
  // The ninth value is the argument passed on the stack, after the eight in registers.
  EXPECT_EQ(drawn, (std::vector<Drawn>{{ge::sound_effect_request::address, {SOUNDS, 0, 17, 0, 0, 0, 0, 0, 0}}}));
  // Already in state 12: nothing at all.
  drawn.clear();
  // Dirties the state word again. The lobby word is still 12 from the first open, so the early
  // return must leave this value in place.
  psp_store_u32(C + 4376, 0x01010101);
  run(ge::psp_func_08834400::address, {});
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(psp_load_u32(C + 4376), 0x01010101u);

  // The poll latches the buttons while open; closed, it closes again and answers 1.
  fake_fn(ge::buttons_unless_blocked::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
    // Wider than the 16-bit latch, so 0x12345 is stored as 0x2345.
    guest_regs.r[R_V0] = 0x12345;
  });
  run(ge::start_menu_poll::address, {});
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u16(C + 4382), 0x2345u);
  psp_store_u8(C + 4381, 0);
  // Marks all six bursts in use: the records are 12 bytes apart with the in-use byte at +2, so the
  // last one written is 4394 + 60 + 2 = 4456.
  for (u32 b = 0; b < 6; ++b) psp_store_u8(C + 4394 + 12 * b + 2, 1);
  // Mixes the three window bits with two others: 0x1B01 without 0xB00 leaves 0x1001.
  psp_store_u32(C + MENU_CONTEXT_UI_FLAGS, 0x1B01);
  psp_store_u32(C + MENU_CONTEXT_MENU_FLAGS, 0x40);
  // The second poll finds the menu already closed, and closing again must give the same answer and
  // state.
  for (int i = 0; i < 2; ++i) {
    run(ge::start_menu_poll::address, {});
    EXPECT_EQ(reg(R_V0), 1u);
  }
  EXPECT_EQ(psp_load_u8(GAME_STATE + 16), 0u);
  EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_UI_FLAGS), 0x1001u);
  EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_MENU_FLAGS), 0x44u);  // close keeps bit 6
  for (u32 b = 0; b < 6; ++b) EXPECT_EQ(psp_load_u8(C + 4394 + 12 * b + 2), 0u);
  EXPECT_EQ(psp_load_u8(C + 4380), 7u);
  EXPECT_EQ(psp_load_u16(C + 4382), 0x2345u);
  // The one call came from the poll made while the menu was open; the closed polls return without
  // reading buttons, which is why the latch above still holds 0x2345.
  EXPECT_EQ(calls(ge::buttons_unless_blocked::address), 1u);
}

TEST_F(UiStartMenuTest, FrameRoutineInputAndPasses) {
  const u32 SW = ge::menu_subwindow_input::address, SI = ge::start_menu_input::address, B = ge::ui_bursts_draw::address,
            T = ge::menu_context_tick::address, L = ge::text_set_layer::address, E = ge::ui_emit_2d_state::address,
            P = ge::ui_panel_frame_draw::address;
  // The first five fields are written to guest memory, or to the faked result in the case of sub,
  // before the frame runs; order is the call sequence expected from it.
  struct Case {
    u32 input, revealing, sub, area, open;
    std::vector<u32> order;
  };
  psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, 1);
  // The rows take one path each. Input 0 runs both input routines; a sub-window result of 5
  // replaces the START menu input with the pouch copy, and area 13 adds the overlay in the first
  // pass; input 2 skips straight to the tick, with the open menu drawn in the second pass; a
  // reveal flag of 3 also skips input and draws the message in the third pass.
  for (const Case& c : std::vector<Case>{
           {0, 0, 0, 0, 0, {SW, SI, B, T, L, E, L, E, L, E, P}},
           {1, 0, 5, 13, 0, {SW, ge::pouch_save_copy::address, B, T, L, E, ge::area_overlay_draw::address, L, E, L, E, P}},
           {2, 0, 0, 0, 1, {T, L, E, L, E, ge::start_menu_top_draw::address, L, E, P}},
           {1, 3, 0, 0, 0, {T, L, E, L, E, L, E, ge::ui_text_reveal_draw::address, P}}}) {
    drawn.clear();
    subwindow = c.sub;
    psp_store_u8(C + 1324, static_cast<u8>(c.input));
    psp_store_u8(C + 1520, static_cast<u8>(c.revealing));
    psp_store_u8(C + MENU_CONTEXT_PROMPT_KIND, 0);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, static_cast<u16>(c.area));
    psp_store_u8(GAME_STATE + 16, static_cast<u8>(c.open));
    // With bit 2 clear, start_menu_draw does not add menu_state_query to the order of the row that
    // has the menu open.
    psp_store_u32(C + MENU_CONTEXT_MENU_FLAGS, 0);
    psp_store_u32(C + 1536, 5);
    psp_store_u8(C + 1542, 0x80);
    run(ge::menu_frame_run::address, {});
    EXPECT_EQ(order(), c.order) << c.input << " " << c.revealing;
    EXPECT_EQ(psp_load_u8(C + 1324), c.input == 0 ? 1u : c.input);
    // Input state 2 jumps past the counter, so 5 stays. The revealing row still counts down to 4,
    // because the reveal check comes after the counter.
    EXPECT_EQ(psp_load_u32(C + 1536), c.input > 1 ? 5u : 4u);
    EXPECT_EQ(psp_load_u8(C + 1542), c.input > 1 ? 0x80u : 0u);
    // The message pass clears the flag once it has drawn, so the 3 in the last row lasts for a
    // single frame.
    EXPECT_EQ(psp_load_u8(C + 1520), 0u);
    // The layers of the passes: 9, 10, 11 with text layers 0, 1, 2.
    std::vector<u32> layers;
    for (const Drawn& d : drawn) {
      if (d.routine == E) layers.push_back(d.args[0]);
      if (d.routine == L) layers.push_back(d.args[1]);
    }
    // Each text layer precedes its draw layer because text_set_layer is called before
    // ui_emit_2d_state, although the draw layer byte is stored first.
    EXPECT_EQ(layers, (std::vector<u32>{0, 9, 1, 10, 2, 11}));
  }
  // The counter stops at 0; a negative one becomes 0; outside network play nothing changes.
  for (const auto& [network, before, after] : std::vector<std::tuple<u32, u32, u32>>{
           {1, 0, 0}, {1, 0xFFFFFFF0, 0}, {0, 5, 5}}) {
    psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, network);
    psp_store_u8(C + 1324, 1);
    psp_store_u32(C + 1536, before);
    run(ge::menu_frame_run::address, {});
    // The compare is signed: 0xFFFFFFF0 reads as -16, which is not above 0, so 0 is stored instead
    // of a decrement.
    EXPECT_EQ(psp_load_u32(C + 1536), after);
  }
  // An open sub-window hides the START menu.
  drawn.clear();
  // Input state 2 keeps the input routines out of the list, which fixes the positions: the tick,
  // two calls for each of the first two passes, then the window at index 5.
  psp_store_u8(C + 1324, 2);
  psp_store_u8(C + MENU_CONTEXT_PROMPT_KIND, 1);
  psp_store_u8(GAME_STATE + 16, 1);
  run(ge::menu_frame_run::address, {});
  EXPECT_EQ(order()[5], ge::menu_subwindow_draw::address);
}

TEST_F(UiStartMenuTest, StartMenuPages) {
  // Entry points inside start_menu_draw, one for each page; the routine at the same index below is
  // what that entry calls.
  const u32 entries[13] = {0x0883479c, 0x088347ac, 0x088347bc, 0x088347cc, 0x088347dc, 0x088347ec, 0x088347fc,
                           0x0883480c, 0x0883481c, 0x0883482c, 0x0883483c, 0x0883484c, 0x0883485c};
  const u32 routines[13] = {ge::psp_func_08816F24::address,   ge::item_pouch_page_draw::address,
                            ge::menu_screen_draw_b::address,  ge::menu_screen_draw_a::address,
                            ge::menu_sub_forward::address,    ge::menu_item_row_draw::address,
                            ge::lobby_menu4_draw::address,    ge::record_list_menu_draw::address,
                            ge::lobby_settings_draw::address, ge::member_list_page_draw::address,
                            ge::member_pick_page_draw::address, ge::name_grid_page_draw::address,
                            ge::notice_lines_draw::address};
  // start_menu_draw jumps through this table in guest memory, so the table has to be filled before
  // a page can be drawn.
  for (u32 i = 0; i < 13; ++i) psp_store_u32(0x08930F40 + 4 * i, entries[i]);
  psp_store_u8(C + 4376, 1);
  // Goes two past the 13-entry table: pages 13 and 14 fail the bounds check and go to the tail
  // without a jump. Page 13 then records nothing, and page 14 only the state window.
  for (u32 page = 0; page < 15; ++page) {
    drawn.clear();
    psp_store_u8(C + 4380, static_cast<u8>(page));
    // Even pages set bit 2, so the state window is tested both with and without a page: page 2
    // expects two calls, page 3 one.
    psp_store_u32(C + MENU_CONTEXT_MENU_FLAGS, page % 2 == 0 ? 4 : 0);
    run(ge::start_menu_draw::address, {});
    std::vector<Drawn> want;
    if (page < 13) want.push_back({routines[page], {C}});
    if (page % 2 == 0) want.push_back({ge::menu_state_query::address, {C}});
    // Stops the test on a mismatch, since the loop below indexes drawn by the size of want.
    ASSERT_EQ(drawn.size(), want.size()) << page;
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(drawn[i].routine, want[i].routine) << page;
      EXPECT_EQ(drawn[i].args[0], C) << page;
    }
  }
  // The page list, and a state other than 0 and 1: the state window only.
  drawn.clear();
  psp_store_u8(C + 4376, 0);
  psp_store_u32(C + MENU_CONTEXT_MENU_FLAGS, 0);
  run(ge::start_menu_draw::address, {});
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].routine, ge::start_menu_top_draw::address);
  EXPECT_EQ(drawn[0].args[1], 0u);
  drawn.clear();
  psp_store_u8(C + 4376, 2);
  psp_store_u32(C + MENU_CONTEXT_MENU_FLAGS, 4);
  run(ge::start_menu_draw::address, {});
  EXPECT_EQ(order(), std::vector<u32>{ge::menu_state_query::address});
}

// The close on its own shuts an open menu; the sub-window step, entered on its own (its caller
// restores s1 itself), hands back the caller's s0 and s1.
TEST_F(UiStartMenuTest, CloseShutsAnOpenMenuAndTheSubWindowStepKeepsRegisters) {
  psp_store_u8(C + 4381, 1);
  run(ge::start_menu_close::address, {});
  EXPECT_EQ(psp_load_u8(C + 4381), 0u);
  for (const u32 result : {0u, 5u}) {
    subwindow = result;
    // The listed argument arrives in a1 as the buttons, the value that the faked sub-window input
    // checks.
    run(ge::menu_subwindow_step::address, {0x4008});
    // The result has to survive the pouch copy call made for 5, so the step keeps it in s1 and
    // moves it back to v0 at the end.
    EXPECT_EQ(reg(R_V0), result);
  }
}

}  // namespace
