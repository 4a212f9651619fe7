// The item hand-over dialog: the table dispatch, the announcement and its wait, the choice with
// the blinking prompt, the slot choice and its details, the confirmation and the give, the store
// into the box, the end, the countdown tail; and the drawing by state.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/game_state.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/ui_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;
using Drawn = UiDrawTest::Drawn;

constexpr u32 C = UiDrawTest::CONTEXT;
constexpr u32 GAME_STATE = 0x08B80200;
constexpr u32 SOUNDS = 0x08AA4000;
constexpr u32 TEXT_SYSTEM = 0x08AA0000;
constexpr u32 STORAGE = 0x08AD0000;
constexpr u32 LOBBY = 0x08AB0000;
constexpr u32 CHARACTER = 0x08AC0000;
constexpr u32 SOUND = ge::sound_effect_request::address;
// These offsets are spelled as numbers and do not follow the dialog's own constants, so a moved
// field has to be changed here too.
constexpr u32 STATE = C + 1327, CHOICE = C + 1420, PROMPT = C + 1422, TIMER = C + 1426, SERIAL = C + 1421;
constexpr u32 ITEM = 0x0123;
// Entry n is the label of state n; SetUp copies them into the table the step jumps through.
constexpr u32 CASES[8] = {0x0883e968, 0x0883e988, 0x0883ea2c, 0x0883ea78, 0x0883eccc, 0x0883ee54, 0x0883ef88, 0x0883efe0};

// Points the globals at made-up objects, swaps the called routines for recorders or small fakes,
// and runs the step one state at a time. Tests steer the fakes through push_serial, pending and
// room.
class ItemReceiveDialogTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(C + MENU_CONTEXT_PLAYER, CHARACTER);
    for (u32 s = 0; s < 8; ++s) psp_store_u32(0x08931124 + 4 * s, CASES[s]);
    record(SOUND, 1);
    for (const u32 a : std::vector<u32>{ge::menu_grid_cursor_input::address, ge::menu_button_latch::address,
                                        ge::player_skill_refresh::address, ge::item_give_local::address,
                                        ge::pouch_save_copy::address, game::lobby_task::lobby_post_msg::address,
                                        ge::data_record_process::address}) {
      record(a, 0);
    }
    fake_fn(ge::ui_request_push::address, [this] {
      drawn.push_back({ge::ui_request_push::address, {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}});
      reg(R_V0) = push_serial;
    });
    // This fake and the two after it add nothing to drawn, so the order() checks and the drawn
    // indexes in the tests do not count them.
    fake_fn(ge::ui_request_pending::address, [this] {
      EXPECT_EQ(reg(R_A1), psp_load_u8(SERIAL));
      reg(R_V0) = pending;
    });
    fake_fn(ge::game_state_pair_12168_check::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), ITEM);
      reg(R_V0) = room;
    });
    // The answer carries the slot asked for: slot 5 gives 0x205.
    fake_fn(ge::pouch_slot_item_get::address, [this] { reg(R_V0) = 0x200 + reg(R_A1); });
    psp_store_u16(C + MENU_CONTEXT_GIVE_ITEM, ITEM);
    psp_store_u8(C + MENU_CONTEXT_GIVE_COUNT, 3);
  }
  // Forces the state before the call, so a test enters any state directly. The other context
  // fields carry over from the step before, and several checks rely on that. drawn holds the
  // records of this call alone.
  u32 step(u32 state, u32 pad) {
    drawn.clear();
    psp_store_u8(STATE, static_cast<u8>(state));
    run(ge::item_receive_dialog_step::address, {pad});
    return reg(R_V0);
  }
  // Cuts each sound call down to its bank and id, a1 and a2.
  std::vector<Words> sounds() const {
    std::vector<Words> s;
    for (const Drawn& d : drawn) {
      if (d.routine == SOUND) s.push_back({d.args[1], d.args[2]});
    }
    return s;
  }
  std::vector<u32> order() const {
    std::vector<u32> o;
    for (const Drawn& d : drawn) o.push_back(d.routine);
    return o;
  }
  // By default the request is still in the ring, and the room equals the count of 3, the smallest
  // room the box accepts for it.
  u32 push_serial = 9, pending = 1, room = 3;
};

TEST_F(ItemReceiveDialogTest, IdleAnnouncementAndTail) {
  // C + 4510 is the hold that the idle state counts down: 2 becomes 1, and 0 stays 0 instead of
  // wrapping.
  psp_store_u16(C + 4510, 2);
  EXPECT_EQ(step(0, 0), 0u);
  EXPECT_EQ(psp_load_u16(C + 4510), 1u);
  psp_store_u16(C + 4510, 0);
  step(0, 0);
  EXPECT_EQ(psp_load_u16(C + 4510), 0u);
  // The push: a full ring answers 255, pushed again on the next frame.
  psp_store_u8(SERIAL, 255);
  // An id with its top bit set brings out the sign extension: 0x8001 reaches the push as
  // 0xFFFF8001.
  psp_store_u16(C + MENU_CONTEXT_GIVE_ITEM, 0x8001);
  push_serial = 255;
  EXPECT_EQ(step(1, 0), 0u);
  EXPECT_EQ(drawn[0].args, (Words{C, 1, 0, 0xFFFF8001}));
  EXPECT_EQ(psp_load_u8(SERIAL), 255u);
  EXPECT_EQ(psp_load_u8(TIMER), 0xFFu);
  psp_store_u16(C + MENU_CONTEXT_GIVE_ITEM, ITEM);
  push_serial = 9;
  step(1, 0);
  EXPECT_EQ(psp_load_u8(SERIAL), 9u);
  // Still queued: wait; gone from the ring: on with countdown 0; current: countdown 4.
  EXPECT_EQ(step(1, 0), 1u);
  EXPECT_EQ(psp_load_u8(STATE), 1u);
  pending = 0;
  EXPECT_EQ(step(1, 0), 1u);
  EXPECT_EQ(psp_load_u8(STATE), 2u);
  EXPECT_EQ(psp_load_u8(TIMER), 0u);
  EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_UI_FLAGS), 0x100u);
  // pending is still 0 here, so getting 4 and not 0 shows that the current serial is tested before
  // the ring.
  psp_store_u8(GAME_STATE + 897, 9);
  EXPECT_EQ(step(1, 0), 1u);
  EXPECT_EQ(psp_load_u8(TIMER), 4u);
  // The tail: counts down while the request is current, stops at -1 when it is not.
  psp_store_u8(TIMER, 4);
  // States 8 and 200 lie outside the table and go straight to the tail, which exercises the
  // countdown without any input handling.
  EXPECT_EQ(step(8, 0), 1u);
  EXPECT_EQ(psp_load_u8(TIMER), 3u);
  // The countdown drops from 3 to 2 first; then serial 9 against the current 10 overwrites it with
  // 255.
  psp_store_u8(GAME_STATE + 897, 10);
  step(200, 0);
  EXPECT_EQ(psp_load_u8(TIMER), 0xFFu);
  step(8, 0);
  EXPECT_EQ(psp_load_u8(TIMER), 0xFFu);
  // At 0 with the request current again, the value rests instead of going on to -1.
  psp_store_u8(TIMER, 0);
  psp_store_u8(GAME_STATE + 897, 9);
  step(8, 0);
  EXPECT_EQ(psp_load_u8(TIMER), 0u);
}

TEST_F(ItemReceiveDialogTest, ChoiceMenu) {
  // The room check picks the first choice: room below the count starts on the pouch.
  psp_store_u32(C + MENU_CONTEXT_UI_FLAGS, 0xFFF);
  room = 2;
  step(2, 0);
  EXPECT_EQ(psp_load_u8(CHOICE), 1u);
  EXPECT_EQ(psp_load_u8(STATE), 3u);
  EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_UI_FLAGS), 0x7FFu);
  // The counter is 1 and not 0 because state 2 clears it and falls into state 3, which adds 1.
  EXPECT_EQ(psp_load_u8(C + 1428), 1u);
  EXPECT_EQ(drawn[0].args[2], 0u);  // the grid cursor sees left and right only
  room = 3;
  step(2, 0);
  EXPECT_EQ(psp_load_u8(CHOICE), 0u);
  // The prompt blinks: 20 up to the counter's 63, then the item's + 24 for 64 frames.
  for (u32 f = 2; f <= 130; ++f) {
    step(3, 0xA0);
    const u32 expected = (f & 0x7F) < 64 ? 20 : ITEM + 24;
    ASSERT_EQ(psp_load_u16(PROMPT), expected) << f;
  }
  EXPECT_EQ(drawn[0].args[2], 0xA0u);
  // Up from 0 is 2, down from 2 is 0; up before down.
  psp_store_u8(CHOICE, 0);
  // 0x50 holds up and down together.
  step(3, 0x50);
  EXPECT_EQ(psp_load_u8(CHOICE), 2u);
  EXPECT_EQ(sounds(), (std::vector<Words>{{0, 23}}));
  step(3, 0x40);
  EXPECT_EQ(psp_load_u8(CHOICE), 0u);
  // Cross: into the box with exactly enough room; too little is refused.
  EXPECT_EQ(step(3, 0x4010), 1u);
  EXPECT_EQ(psp_load_u8(STATE), 7u);
  EXPECT_EQ(psp_load_u8(C + 1408), 6u);
  EXPECT_EQ(sounds(), (std::vector<Words>{{1, 136}}));
  for (const Drawn& d : drawn) {
    if (d.routine != SOUND) continue;
    // The manager, then every other argument 0, the stack word too.
    EXPECT_EQ(d.args, (std::vector<u32>{SOUNDS, 1, 136, 0, 0, 0, 0, 0, 0}));
  }
  // One short of the count: the state stays 3 and the refusal sound plays.
  room = 2;
  step(3, 0x4000);
  EXPECT_EQ(psp_load_u8(STATE), 3u);
  EXPECT_EQ(sounds(), (std::vector<Words>{{0, 21}}));
  psp_store_u8(CHOICE, 1);
  step(3, 0x4000);
  EXPECT_EQ(psp_load_u8(STATE), 4u);
  // The blink has already set a prompt earlier in this frame; the pouch branch overwrites it with
  // 21.
  EXPECT_EQ(psp_load_u16(PROMPT), 21u);
  psp_store_u8(CHOICE, 2);
  step(3, 0x4000);
  EXPECT_EQ(psp_load_u8(STATE), 6u);
  EXPECT_EQ(sounds(), (std::vector<Words>{{0, 19}}));
}

TEST_F(ItemReceiveDialogTest, SlotChoiceConfirmAndEnd) {
  psp_store_u8(C + MENU_CONTEXT_POUCH_CURSOR, 5);
  // Square turns the details on; then the prompt is the slot's item + 24.
  step(4, 0x8000);
  EXPECT_EQ(psp_load_u8(C + 1498), 1u);
  EXPECT_EQ(sounds(), (std::vector<Words>{{0, 9}}));
  EXPECT_EQ(psp_load_u16(PROMPT), 0x200u + 5 + 24);
  // With the details on, circle only turns them off.
  step(4, 0x2000);
  EXPECT_EQ(psp_load_u8(C + 1498), 0u);
  EXPECT_EQ(psp_load_u8(STATE), 4u);
  EXPECT_EQ(psp_load_u16(PROMPT), 21u);
  EXPECT_EQ(drawn[1].args[2], 0u);  // the grid cursor without circle
  // Circle goes back to the choice, cross on to the confirmation starting on no.
  psp_store_u8(C + 1428, 9);
  step(4, 0x2000);
  EXPECT_EQ(psp_load_u8(STATE), 3u);
  EXPECT_EQ(psp_load_u16(PROMPT), 20u);
  EXPECT_EQ(psp_load_u8(C + 1428), 0u);
  step(4, 0x4000);
  EXPECT_EQ(psp_load_u8(STATE), 5u);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_SELECTOR), 1u);
  EXPECT_EQ(psp_load_u16(PROMPT), 22u);
  // No (the second line) or circle: back to the slot.
  step(5, 0x4000);
  EXPECT_EQ(psp_load_u8(STATE), 4u);
  EXPECT_EQ(sounds(), (std::vector<Words>{{0, 20}}));
  // Circle goes back even with the selector on yes.
  psp_store_u8(C + MENU_CONTEXT_SELECTOR, 0);
  step(5, 0x2000);
  EXPECT_EQ(psp_load_u8(STATE), 4u);
  // Up alone leads to no branch of the state, so the latch is the one call; 0x50 is its mask of up
  // and down.
  step(5, 0x10);
  EXPECT_EQ(order(), (Words{ge::menu_button_latch::address}));
  EXPECT_EQ(drawn[0].args[2], 0x50u);
  // Yes: the slot emptied, the item given, the pouch saved in lobby mode.
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 1);
  step(5, 0x4000);
  EXPECT_EQ(order(), (Words{ge::menu_button_latch::address, ge::player_skill_refresh::address, ge::item_give_local::address,
                            ge::pouch_save_copy::address, SOUND}));
  EXPECT_EQ(Words(drawn[1].args.begin(), drawn[1].args.begin() + 2), (Words{CHARACTER, 5}));
  EXPECT_EQ(Words(drawn[2].args.begin(), drawn[2].args.begin() + 4), (Words{CHARACTER, ITEM, 3, 0}));
  EXPECT_EQ(psp_load_u8(STATE), 6u);
  // With bit 0 clear, the sequence differs from the one above only by the missing save copy.
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0);
  step(5, 0x4000);
  EXPECT_EQ(order(), (Words{ge::menu_button_latch::address, ge::player_skill_refresh::address, ge::item_give_local::address, SOUND}));

  // The end: the flag word by +1325 and +1405.
  struct Case {
    u32 side, cursor, flags, menu_flags;
  };
  const Case cases[] = {{1, 0, 0x1FF, 0xF4}, {1, 2, 0x0FF, 0xF0}, {0, 0, 0x0FF, 0xF0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side * 10 + c.cursor);
    psp_store_u8(C + 1325, static_cast<u8>(c.side));
    psp_store_u8(C + 1405, static_cast<u8>(c.cursor));
    psp_store_u32(C + MENU_CONTEXT_UI_FLAGS, 0x1FF);
    // Bit 4 starts as the opposite of what the case expects, so both the setting and the clearing
    // have to happen for the check to pass.
    psp_store_u32(C + MENU_CONTEXT_MENU_FLAGS, 0xF0 | (c.menu_flags == 0xF4 ? 0 : 4));
    psp_store_u16(C + MENU_CONTEXT_GIVE_ITEM, ITEM);
    EXPECT_EQ(step(6, 0), 0u);
    EXPECT_EQ(psp_load_u8(STATE), 0u);
    EXPECT_EQ(psp_load_u16(C + MENU_CONTEXT_GIVE_ITEM), 0u);
    EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_UI_FLAGS), c.flags);
    EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_MENU_FLAGS), c.menu_flags);
  }
}

TEST_F(ItemReceiveDialogTest, StoreOnTheSixthFrame) {
  psp_store_u8(C + 1408, 6);
  psp_store_u8(C + 1325, 0);
  // These five frames take the counter from 6 to 1 and make no recorded call.
  for (u32 f = 1; f < 6; ++f) {
    EXPECT_EQ(step(7, 0), 1u);
    EXPECT_TRUE(order().empty()) << f;
  }
  EXPECT_EQ(step(7, 0), 0u);
  EXPECT_EQ(order(), (Words{game::lobby_task::lobby_post_msg::address, ge::data_record_process::address}));
  EXPECT_EQ(Words(drawn[0].args.begin(), drawn[0].args.begin() + 2), (Words{LOBBY, 20}));
  // The store still gets the item although the same call clears it afterwards, so this pins the
  // store before the end state's clearing.
  EXPECT_EQ(Words(drawn[1].args.begin(), drawn[1].args.begin() + 4), (Words{GAME_STATE, ITEM, 3, 0xFFFF}));
  EXPECT_EQ(psp_load_u8(STATE), 0u);
  EXPECT_EQ(psp_load_u16(C + MENU_CONTEXT_GIVE_ITEM), 0u);
}

// Keeps the step fixture's globals and room fake, records the drawing calls, and gives the lookups
// answers that can be told apart.
class ItemReceiveDrawTest : public ItemReceiveDialogTest {
 protected:
  void SetUp() override {
    ItemReceiveDialogTest::SetUp();
    for (const u32 a : std::vector<u32>{ge::menu_pouch_line_draw::address, ge::ui_text_line_draw::address,
                                        ge::menu_prompt_box_draw::address, ge::ui_layout_window_draw::address,
                                        ge::ui_sprite_draw::address, ge::text_printf_attr::address,
                                        ge::ui_window_draw_by_kind::address, ge::sprintf::address}) {
      record(a, 0);
    }
    // Each lookup answers with a base of its own plus the id, so an expected pointer names both:
    // 0x0900004C is table 0 with id 0x4C, 0x09100123 is table 1 with the item.
    fake_fn(ge::game_data_table0_record::address, [] { guest_regs.r[R_V0] = 0x09000000 + guest_regs.r[R_A1]; });
    fake_fn(ge::game_data_table1_record::address, [] { guest_regs.r[R_V0] = 0x09100000 + guest_regs.r[R_A1]; });
    fake_fn(game::lobby_task::lobby_msg_text::address, [] { guest_regs.r[R_V0] = 0x09500000 + guest_regs.r[R_A1]; });
    fake_fn(ge::text_string_width::address, [] { guest_regs.r[R_V0] = 10; });
    fake_fn(ge::ui_layout_copy_offset::address, [this] {
      // The first and last words of the 20-byte layout are checked, so a copy that stops short is
      // noticed.
      EXPECT_EQ(psp_load_u32(reg(R_A1)), 0x4B88u);  // the frame's copy of the window's layout
      EXPECT_EQ(psp_load_u32(reg(R_A1) + 16), 0x4B98u);
      for (u32 k = 0; k < 20; ++k) psp_store_u8(reg(R_A0) + k, psp_load_u8(reg(R_A1) + k));
      psp_store_u16(reg(R_A0) + 12, 300);
      psp_store_u16(reg(R_A0) + 14, 100);
      psp_store_u16(reg(R_A0) + 16, 18);
    });
    for (u32 s = 0; s < 8; ++s) {
      // The two tables start 28 bytes apart, which is seven words, so entry 7 of the first
      // overwrites entry 0 of the second with 0x107. The draw reads the second table only in
      // states 3 and 4, so the checks are not affected.
      psp_store_u32(0x0893AA94 + 4 * s, 0x100 + s);
      psp_store_u32(0x0893AAB0 + 4 * s, 0x200 + s);
    }
    for (u32 k = 0; k < 20; k += 4) psp_store_u32(0x0893B488 + k, 0x4B88 + k);
    // Each text id repeats the low digits of its own address, so a wrong pointer in a failure
    // shows which word was read.
    psp_store_u16(0x089AC84C, 0x4C);
    psp_store_u16(0x089AC84E, 0x4E);
    psp_store_u16(0x089AC600, 0x600);
    psp_store_u16(0x089AC602, 0x602);
    psp_store_u16(0x089AC9FE, 0x9FE);
    psp_store_u16(0x09B04E06, 0xE06);
    psp_store_u8(0x0893B0F4 + 8, 12);  // the announcement's width factor
    // Any value but 0 selects the item line; the announcement test sets 0 itself.
    psp_store_u8(TIMER, 1);
    psp_store_u16(PROMPT, 77);
  }
  void draw(u32 state) {
    drawn.clear();
    psp_store_u8(STATE, static_cast<u8>(state));
    run(ge::item_receive_dialog_draw::address, {});
  }
  // Gives the first n arguments of each call to one routine, in call order, so checks can leave
  // out registers the call does not set.
  std::vector<Words> of(u32 routine, std::size_t n) const {
    std::vector<Words> out;
    for (const Drawn& d : drawn) {
      if (d.routine == routine) out.push_back(Words(d.args.begin(), d.args.begin() + static_cast<long>(n)));
    }
    return out;
  }
};

TEST_F(ItemReceiveDrawTest, NothingBeforeTheChoiceOrWhileStoring) {
  for (const u32 s : {0u, 1u, 2u, 7u}) {
    draw(s);
    EXPECT_TRUE(drawn.empty()) << s;
  }
}

TEST_F(ItemReceiveDrawTest, ChoiceWindowLinesAndItemLine) {
  psp_store_u8(C + MENU_CONTEXT_POUCH_CURSOR, 4);
  psp_store_u8(CHOICE, 2);
  room = 2;
  draw(3);
  EXPECT_EQ(of(ge::menu_pouch_line_draw::address, 5), (std::vector<Words>{{C, 4, 0x103, 16, 0}}));
  // Three or more: the name and count formatted into the frame's buffer.
  const auto named = of(ge::ui_text_line_draw::address, 4);
  ASSERT_EQ(named.size(), 1u);
  // The buffer lies in the draw's stack frame, so its address is taken from the sprintf call
  // instead of being written out.
  EXPECT_EQ(named[0], (Words{C, 0x0893B11C, of(ge::sprintf::address, 1)[0][0], 255}));
  EXPECT_EQ(of(ge::sprintf::address, 4)[0][1], 0x0900004Eu);
  EXPECT_EQ(of(ge::sprintf::address, 4)[0][2], 0x09100000u + ITEM);
  EXPECT_EQ(of(ge::sprintf::address, 4)[0][3], 3u);
  EXPECT_EQ(of(ge::menu_prompt_box_draw::address, 4), (std::vector<Words>{{C, 1, 77, 0xFFFFFFFF}}));
  const auto windows = of(ge::ui_window_draw_by_kind::address, 6);
  ASSERT_EQ(windows.size(), 1u);
  // The box is in the stack frame too, so its address is compared with itself and only the other
  // arguments are pinned. The next check reads the box's word at +24: 0x203 is the table entry of
  // state 3.
  EXPECT_EQ(windows[0], (Words{C, windows[0][1], 0, 2, 255, 0}));
  EXPECT_EQ(psp_load_u32(windows[0][1] + 24), 0x203u);
  // The lines: the box line dimmed while the room is below the count.
  EXPECT_EQ(of(ge::text_printf_attr::address, 5),
            (std::vector<Words>{{TEXT_SYSTEM, 300, 100, 10, 0x09500E06},
                                {TEXT_SYSTEM, 300, 118, 0, 0x09000600},
                                {TEXT_SYSTEM, 300, 136, 0, 0x09000602}}));
  // Room 3 for a count of 1 lifts the dimming, and a count below 2 switches to the plain name with
  // no formatting.
  room = 3;
  psp_store_u8(C + MENU_CONTEXT_GIVE_COUNT, 1);
  draw(3);
  EXPECT_EQ(of(ge::text_printf_attr::address, 5)[0][3], 0u);
  EXPECT_EQ(of(ge::ui_text_line_draw::address, 4), (std::vector<Words>{{C, 0x0893B108, 0x09100000 + ITEM, 255}}));
  EXPECT_TRUE(of(ge::sprintf::address, 1).empty());
}

TEST_F(ItemReceiveDrawTest, AnnouncementSlotHintAndYesNo) {
  // Countdown 0: the announcement centred on 240. Width 10 x 12 = 120: x 240 - 30, box
  // 16 * ((60 + 32) / 16) = 80 wide at 240 - 40.
  psp_store_u8(TIMER, 0);
  // The low byte starts full, so 0xFE afterwards shows that bit 0 alone was cleared.
  psp_store_u32(CHARACTER + 1556, 0xFF);
  draw(6);
  const auto lines = of(ge::ui_text_line_draw::address, 4);
  // One text line in all: the announcement replaces the item line and is not added to it.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0][2], 0x0900004Cu);
  EXPECT_EQ(psp_load_u16(lines[0][1] + 12), 210u);
  EXPECT_EQ(psp_load_u16(lines[0][1] + 4), 80u);
  EXPECT_EQ(psp_load_u16(lines[0][1] + 0), 200u);
  EXPECT_EQ(psp_load_u32(CHARACTER + 1556), 0xFEu);
  EXPECT_TRUE(of(ge::ui_window_draw_by_kind::address, 1).empty());  // state 6: no more
  // State 4: the hint while the details are off, then the window.
  psp_store_u8(TIMER, 1);
  draw(4);
  EXPECT_EQ(of(ge::ui_sprite_draw::address, 4), (std::vector<Words>{{C, 270, 80, 53}}));
  // The hint is printed before the window's three lines, so it is the first record.
  EXPECT_EQ(of(ge::text_printf_attr::address, 5)[0], (Words{TEXT_SYSTEM, 288, 82, 0, 0x090009FE}));
  EXPECT_EQ(of(ge::ui_window_draw_by_kind::address, 1).size(), 1u);
  psp_store_u8(C + 1498, 1);
  draw(4);
  EXPECT_TRUE(of(ge::ui_sprite_draw::address, 1).empty());
  EXPECT_EQ(of(ge::ui_window_draw_by_kind::address, 1).size(), 1u);
  // State 5: the yes/no row only.
  psp_store_u8(C + MENU_CONTEXT_SELECTOR, 1);
  draw(5);
  EXPECT_EQ(of(ge::ui_layout_window_draw::address, 6), (std::vector<Words>{{C, 0x0893B130, 0, 1, 255, 0}}));
  EXPECT_TRUE(of(ge::ui_window_draw_by_kind::address, 1).empty());
}

}  // namespace
