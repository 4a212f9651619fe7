// The item action screen: its entry step, and the per-frame step through the slot list with the
// rearrangement confirmation, the option list, discard, give (game and lobby), hand over, move
// and the give outcome; the neighbouring menu routines are faked and logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

// Guest addresses spaced so the faked records do not overlap. POUCH lies inside STATE and works
// out to 0x08AEAEA6, which is aligned to 2 bytes but not 4, so a slot is accessed as two
// halfwords: item id at +0, count at +2.
constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 POUCH = STATE + 0x6AEA6;
constexpr u32 SOUNDS = 0x08B30000;
constexpr u32 MEMBER = 0x08B40000;
constexpr u32 SESSION = 0x08B41000;

// Runs the real menu_page_update_f and menu_main_update against faked neighbours. Each logging
// fake appends one line to `seen`, so a test checks which routines ran, in what order and with
// which arguments. The permission and member fakes read fixture fields at call time, so a test
// changes an answer by assigning the field.
class ItemActionTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(0x09A0B544, SESSION);
    psp_store_u32(0x08A62D90, 0x08B50000);
    psp_store_u32(0x08A62C50, 0x08B51000);
    psp_store_u32(CTX + MENU_CONTEXT_PLAYER, CHARACTER);
    // Bit 0x4 of this character word permits the pouch actions. The give tests also watch 0x40,
    // set when a request is made, and 0x8, which marks it done.
    psp_store_u32(CHARACTER + 1556, 0x4);
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);  // the stack argument
      log(reg(R_A1) == 1 ? "sound1" : "sound", {reg(R_A2)});
    });
    fake_fn(eb::pouch_slot_ptr::address, [this] { reg(R_V0) = POUCH + 4 * reg(R_A1); });
    fake_fn(eb::menu_pouch_slot_item::address, [this] { reg(R_V0) = psp_load_u16(POUCH + 4 * reg(R_A1)); });
    fake_fn(eb::pouch_slot_item_data::address, [this] {
      reg(R_V0) = ITEM_DATA_TABLE + 24 * psp_load_u16(POUCH + 4 * reg(R_A1));
    });
    // Lowers the state byte itself, as the callers rely on it for the step from state 2 to state
    // 1.
    fake_fn(eb::menu_pouch_step_back::address, [this] {
      log("back", {});
      psp_store_u8(CTX + 1413, psp_load_u8(CTX + 1413) - 1);
    });
    // a1 is the pad and a2 the mask of buttons that count: 160 is left and right, 80 is up and
    // down. Right or down (0x60) selects the second option by storing 1, left or up (0x90) the
    // first by storing 0. Other buttons leave +1335 as it was.
    fake_fn(eb::menu_button_latch::address, [this] {
      log("latch", {reg(R_A2)});
      if (reg(R_A1) & reg(R_A2) & 0x60) psp_store_u8(CTX + 1335, 1);
      if (reg(R_A1) & reg(R_A2) & 0x90) psp_store_u8(CTX + 1335, 0);
    });
    fake_fn(eb::menu_pouch_cursor_input::address, [this] { log("cursor", {reg(R_A1) - CTX, reg(R_A2)}); });
    // The logged pair is the cursor byte's offset in the context and the number of rows, so
    // "vcursor 1416 4" is the option cursor over four options.
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A2), buttons);
      log("vcursor", {reg(R_A1) - CTX, reg(R_A3)});
    });
    fake_fn(eb::menu_item_detail_toggle::address, [this] { log("detail", {reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::menu_quantity_input::address, [this] { log("quantity", {reg(R_A1)}); });
    // Right moves the cursor on by 8 slots at once, which lets a test choose a destination and
    // confirm it in a single frame.
    fake_fn(eb::menu_paged_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A2), buttons);
      log("paged", {reg(R_A1) - CTX, reg(R_A3)});
      if (reg(R_A2) & PAD_RIGHT) psp_store_u8(reg(R_A1), psp_load_u8(reg(R_A1)) + 8);
    });
    fake_fn(eb::item_give_allowed::address, [this] { reg(R_V0) = give_allowed; });
    fake_fn(eb::item_hand_over_allowed::address, [this] { reg(R_V0) = hand_over_allowed; });
    fake_fn(eb::item_hand_over::address, [this] { log("handover", {reg(R_A1), reg(R_A2)}); });
    // Logged as "empty" because discarding calls it with the chosen slot in a1. The fake leaves
    // the pouch unchanged.
    fake_fn(eb::player_skill_refresh::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      log("empty", {reg(R_A1)});
    });
    fake_fn(eb::player_equipment_apply::address, [this] { log("apply", {reg(R_A1)}); });
    fake_fn(eb::menu_record_cursor_reset::address, [this] { log("leave_lobby", {}); });
    fake_fn(eb::menu_context_reset_flags::address, [this] { log("leave", {}); });
    fake_fn(eb::sound_request_by_area_id::address, [this] { log("duck", {reg(R_A1)}); });
    fake_fn(eb::sound_obj_start::address, [this] { log("obj", {reg(R_A1)}); });
    fake_fn(eb::net_other_member_get::address, [this] { reg(R_V0) = member; });
    fake_fn(eb::net_member_state_code::address, [this] { reg(R_V0) = member_state; });
    fake_fn(eb::net_member_give_set::address, [this] {
      EXPECT_EQ(reg(R_A0), SESSION);
      log("netgive", {reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(eb::netlink_object_countdown::address, [this] { log("publish", {}); });
    // Three kinds of slot for the tests: a stack of five, an empty slot, and a single item, which
    // skips the quantity step.
    slot(0, 100, 5);
    slot(1, 0, 0);
    slot(2, 200, 1);
  }
  void log(const char* what, std::vector<u32> args) {
    std::string l = what;
    for (u32 a : args) l += " " + std::to_string(a);
    seen.push_back(l);
  }
  static void slot(u32 n, u32 item, u32 count) {
    psp_store_u16(POUCH + 4 * n, item);
    psp_store_u16(POUCH + 4 * n + 2, count);
  }
  static void set(u32 field, u32 v) { psp_store_u8(CTX + field, v); }
  static u32 get(u32 field) { return psp_load_u8(CTX + field); }
  // Runs one frame and returns the buttons left for the caller, 0 when all were consumed. The log
  // is cleared first, so `seen` holds this frame alone, and `buttons` is kept so the cursor fakes
  // can check that they receive the whole pad.
  u32 frame(u32 pad) {
    buttons = pad;
    seen.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = pad;
    call(eb::menu_main_update::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  // State `state` on the cursor slot with option `option` at step `step`.
  static void at(u32 state, u32 cursor, u32 option = 0, u32 step = 0) {
    set(1413, state);
    set(1414, cursor);
    set(1416, option);
    set(1417, step);
  }
  std::vector<std::string> seen;
  u32 give_allowed = 1, hand_over_allowed = 1, member = MEMBER, member_state = 0, buttons = 0;
};

// The give target starts on the first player who is not the own one: own player 0 gives target 1,
// own player 2 gives target 0.
TEST_F(ItemActionTest, EntryStep) {
  for (u32 own : {0u, 2u}) {
    // Seeded with 9 so that a zero afterwards proves the step wrote the byte.
    for (u32 b : {1413u, 1414u, 1415u, 1416u, 1417u, 1535u, 4615u}) set(b, 9);
    psp_store_u32(CTX + 1320, 0x10);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, own);
    reg(R_A0) = CTX;
    call(eb::menu_page_update_f::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(get(1415), own == 0 ? 1u : 0u);
    for (u32 b : {1413u, 1414u, 1416u, 1417u, 1535u, 4615u}) EXPECT_EQ(get(b), 0u) << b;
    // Flag 0x10, the open rearrangement confirmation, must be gone on entry, leaving just 0x100.
    EXPECT_EQ(psp_load_u32(CTX + 1320), 0x100u);
    EXPECT_EQ(psp_load_u32(CTX + 1512) & 4, 4u);
    EXPECT_EQ(get(1534), 1u);
    // The help id is the item id plus 24, the same bias menu_help_line_draw subtracts for group 1.
    EXPECT_EQ(psp_load_u16(CTX + 1532), 124u);  // slot 0 holds item 100
  }
  psp_store_u32(STATE + GAME_STATE_FLAGS, 1);  // lobby mode: no skip
  psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 0);
  reg(R_A0) = CTX;
  call(eb::menu_page_update_f::address);
  EXPECT_EQ(get(1415), 0u);
}

TEST_F(ItemActionTest, SlotListAndRearrangement) {
  at(0, 0);
  EXPECT_EQ(frame(PAD_CIRCLE | PAD_UP), PAD_CIRCLE | PAD_UP);  // CIRCLE is left to the caller
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(frame(PAD_CROSS), PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"cursor 1414 16384", "sound 19"}));
  EXPECT_EQ(get(1413), 1u);
  // Slot 1 is empty, so CROSS is refused and the state stays on the list.
  at(0, 1);
  frame(PAD_CROSS);
  EXPECT_EQ(seen.back(), "sound 21");
  EXPECT_EQ(get(1413), 0u);
  // SELECT opens the confirmation; CROSS on the first option rearranges and keeps the row.
  at(0, 13);
  EXPECT_EQ(frame(PAD_SELECT), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 15"}));
  EXPECT_EQ(psp_load_u32(CTX + 1320) & 0x10, 0x10u);
  EXPECT_EQ(frame(PAD_LEFT), PAD_LEFT);  // still open
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 160"}));
  EXPECT_EQ(frame(PAD_CROSS), 0u);
  // The slot list still runs in the frame that closes the confirmation, but with no buttons.
  // Otherwise the same CROSS would also choose a slot.
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 160", "apply 0", "sound 19", "cursor 1414 0"}));
  // Cursor 13 becomes 5, the same place within the first group of 8 slots (13 - 8).
  EXPECT_EQ(get(1414), 5u);
  EXPECT_EQ(psp_load_u32(CTX + 1320) & 0x10, 0u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 6u);
  // The second option, or CIRCLE, closes it with sound 20.
  for (u32 button : {PAD_CROSS, PAD_CIRCLE}) {
    // Opens the confirmation directly through its flag, without a SELECT frame.
    psp_store_u32(CTX + 1320, 0x10);
    set(1335, 1);
    EXPECT_EQ(frame(button), 0u);
    EXPECT_EQ(seen, (std::vector<std::string>{"latch 160", "sound 20", "cursor 1414 0"}));
  }
}

TEST_F(ItemActionTest, OptionList) {
  at(1, 1);  // the slot emptied under the screen
  // CIRCLE is consumed even though the list takes over, while CROSS is passed on.
  EXPECT_EQ(frame(PAD_CIRCLE | PAD_CROSS), PAD_CROSS);
  EXPECT_EQ(get(1413), 0u);
  at(1, 0, 0);
  EXPECT_EQ(frame(PAD_CIRCLE), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"vcursor 1416 4", "detail 100 0", "sound 20"}));
  EXPECT_EQ(get(1413), 0u);
  // The first four fields set up the frame and the rest are expected afterwards. A step of 9 or a
  // target of 99 is the seeded value, meaning the code did not write it.
  struct Case {
    u32 option, slot, allowed, flags;
    u32 state, step, selector, target;
    std::string sound;
  };
  const Case cases[] = {
      {0, 0, 1, 4, 2, 0, 1, 99, "sound 19"},   // discard: the selector on the second option
      {1, 0, 1, 4, 2, 0, 0, 99, "sound 19"},   // give: quantity first
      {1, 2, 1, 4, 2, 1, 0, 99, "sound 19"},   // a single item skips the quantity
      {1, 0, 0, 4, 1, 9, 0, 99, "sound 21"},   // refused
      {2, 0, 1, 4, 2, 0, 0, 99, "sound 19"},   // hand over
      {2, 0, 0, 4, 1, 9, 0, 99, "sound 21"},
      {3, 0, 1, 4, 2, 9, 0, 0, "sound 19"},    // move: the destination starts at the source
      {0, 0, 1, 0, 1, 9, 0, 99, "sound 21"},   // pouch actions not allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option * 100 + c.slot * 10 + c.allowed);
    at(1, c.slot, c.option, 9);
    set(1335, 0);
    set(1429, 99);
    set(1418, 7);
    psp_store_u32(CHARACTER + 1556, c.flags);
    // Each option asks its own permission: the other one answers the opposite.
    give_allowed = c.option == 1 ? c.allowed : 1 - c.allowed;
    // For discard and move both permissions answer 0 when `allowed` is 1, so these options must
    // succeed without either.
    hand_over_allowed = c.option == 2 ? c.allowed : 1 - c.allowed;
    EXPECT_EQ(frame(PAD_CROSS | PAD_SQUARE), PAD_CROSS | PAD_SQUARE);
    EXPECT_EQ(seen.back(), c.sound);
    EXPECT_EQ(get(1413), c.state);
    EXPECT_EQ(get(1417), c.step);
    EXPECT_EQ(get(1335), c.selector);
    EXPECT_EQ(get(1429), c.target);
    // The quantity was seeded with 7, so 1 shows that give and hand over restart it.
    if (c.state == 2 && (c.option == 1 || c.option == 2)) { EXPECT_EQ(get(1418), 1u); }
  }
}

TEST_F(ItemActionTest, DiscardAndGuards) {
  at(2, 0, 0);
  set(1335, 1);
  EXPECT_EQ(frame(PAD_DOWN), PAD_DOWN);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 80"}));
  EXPECT_EQ(psp_load_u16(CTX + 1532), 0u);
  set(1335, 0);
  // With the selector on the first option CROSS discards slot 0 and returns to the list. On the
  // second option it steps back instead.
  frame(PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 80", "empty 0", "sound 19"}));
  EXPECT_EQ(get(1413), 0u);
  at(2, 0, 0);
  set(1335, 1);
  frame(PAD_CROSS);
  EXPECT_EQ(seen.back(), "back");
  at(2, 0, 0);
  // CIRCLE is handled before the selector, so no latch is logged, and UP remains for the caller.
  EXPECT_EQ(frame(PAD_CIRCLE | PAD_UP), PAD_UP);
  EXPECT_EQ(seen, (std::vector<std::string>{"back"}));
  // An emptied slot goes back to the list, a lost permission to the options, an unknown option
  // to the list; the first two consume every button.
  at(2, 1, 0);
  EXPECT_EQ(frame(PAD_CROSS), 0u);
  EXPECT_EQ(get(1413), 0u);
  // The emptied slot has item 0, so its help id is 24 + 0.
  EXPECT_EQ(psp_load_u16(CTX + 1532), 24u);
  at(2, 0, 0);
  psp_store_u32(CHARACTER + 1556, 0);
  EXPECT_EQ(frame(PAD_CROSS), 0u);
  EXPECT_EQ(get(1413), 1u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 124u);
  psp_store_u32(CHARACTER + 1556, 4);
  at(2, 0, 7);
  EXPECT_EQ(frame(PAD_CROSS), PAD_CROSS);
  EXPECT_EQ(get(1413), 0u);
  // A hand-over notification plays first and is cleared; an unknown state changes nothing.
  set(4615, 1);
  at(9, 0);
  EXPECT_EQ(frame(PAD_CROSS), PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"duck 4", "obj 6392"}));
  EXPECT_EQ(get(4615), 0u);
  EXPECT_EQ(get(1413), 9u);
}

TEST_F(ItemActionTest, GiveInTheGame) {
  psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 1);
  at(2, 0, 1, 0);
  set(1418, 3);
  frame(PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"quantity 16384", "sound 19"}));
  EXPECT_EQ(psp_load_u16(CTX + 1532), 1u);
  EXPECT_EQ(get(1417), 1u);
  // The target skips the own player (1) and wraps over 0..3.
  const struct {
    u32 from, button, to;
  } moves[] = {{0, PAD_DOWN, 2}, {2, PAD_UP, 0}, {0, PAD_UP, 3}, {3, PAD_DOWN, 0}, {2, PAD_UP | PAD_DOWN, 0}};
  // Each move makes one sound. From 0, down passes 1 and lands on 2; from 0, up wraps to 3. With
  // both buttons held just UP counts: 2 goes to 0, whereas applying both would end on 2 again.
  for (const auto& m : moves) {
    set(1415, m.from);
    frame(m.button);
    EXPECT_EQ(get(1415), m.to) << m.from << " " << m.button;
    EXPECT_EQ(seen, (std::vector<std::string>{"sound 23"}));
  }
  // An absent target is refused; a present one gets the request.
  set(1415, 2);
  frame(PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 21"}));
  // The target's presence byte: player records are 140 bytes apart, starting at STATE + 48.
  psp_store_u8(STATE + 48 + 140 * 2, 1);
  EXPECT_EQ(frame(PAD_CROSS), 0u);
  EXPECT_EQ(psp_load_u8(CHARACTER + 1481), 2u);
  EXPECT_EQ(psp_load_u16(CHARACTER + 1482), 100u);
  EXPECT_EQ(psp_load_u16(CHARACTER + 1484), 3u);
  // The request adds 0x40 to the permission bit 0x4. The target, item and quantity are already in
  // the character record for the other side to read.
  EXPECT_EQ(psp_load_u32(CHARACTER + 1556), 0x44u);
  EXPECT_EQ(get(1413), 3u);
  // The next frame: not done goes back to the target step.
  EXPECT_EQ(frame(PAD_CROSS), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 21"}));
  EXPECT_EQ(get(1413), 2u);
  EXPECT_EQ(get(1416), 1u);
  EXPECT_EQ(get(1417), 1u);
  // The failed wait leaves the request bit set; the screen alone goes back.
  EXPECT_EQ(psp_load_u32(CHARACTER + 1556), 0x44u);
  set(1413, 3);
  // 0x4C is 0x44 with the done bit 0x8, which makes state 3 leave the screen.
  psp_store_u32(CHARACTER + 1556, 0x4C);
  EXPECT_EQ(frame(0), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"leave", "sound 19"}));
  // CIRCLE at the target step: back to the quantity, or out of the option for a single item or a
  // fixed-count item; refused giving steps back at once.
  psp_store_u32(CHARACTER + 1556, 4);
  at(2, 0, 1, 1);
  EXPECT_EQ(frame(PAD_CIRCLE), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 20"}));
  EXPECT_EQ(get(1417), 0u);
  at(2, 2, 1, 1);
  frame(PAD_CIRCLE);
  EXPECT_EQ(seen, (std::vector<std::string>{"back"}));
  psp_store_u8(ITEM_DATA_TABLE + 24 * 100 + 3, 255);
  at(2, 0, 1, 1);
  frame(PAD_CIRCLE);
  EXPECT_EQ(seen, (std::vector<std::string>{"back"}));
  at(2, 0, 1, 0);
  // Unlike the discard step, this way back consumes UP as well.
  EXPECT_EQ(frame(PAD_CIRCLE | PAD_UP), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"back"}));
  give_allowed = 0;
  at(2, 0, 1, 1);
  EXPECT_EQ(frame(PAD_CROSS), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"back"}));
}

TEST_F(ItemActionTest, GiveInTheLobby) {
  psp_store_u32(STATE + GAME_STATE_FLAGS, 1);
  // Eight distinct bytes, 0x31 to 0x38, so the copy into the character record can be checked byte
  // by byte.
  for (u32 i = 0; i < 8; ++i) psp_store_u8(MEMBER + i, 0x31 + i);
  at(2, 0, 1, 1);
  set(1415, 1);
  set(1418, 2);
  // In the lobby the target is a plain cursor over three members, without the skipping of the own
  // player used in the game.
  frame(PAD_DOWN);
  EXPECT_EQ(seen, (std::vector<std::string>{"vcursor 1415 3"}));
  struct Case {
    u32 member, byte191, state;
    bool valid;
  };
  // A target is refused when there is no member, when its byte 191 is set, or when its state code
  // is 2. The last case passes all three checks.
  const Case cases[] = {{0, 0, 0, false}, {MEMBER, 5, 0, false}, {MEMBER, 0, 2, false}, {MEMBER, 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member + c.byte191 + c.state);
    // at() does not touch the target or quantity, so the 2 set above is still there for the
    // accepted give.
    at(2, 0, 1, 1);
    member = c.member;
    psp_store_u8(MEMBER + 191, c.byte191);
    member_state = c.state;
    frame(PAD_CROSS);
    if (!c.valid) {
      EXPECT_EQ(seen.back(), "sound 21");
      continue;
    }
    // The give is stored in the session before it is published; the log fixes that order.
    EXPECT_EQ(seen, (std::vector<std::string>{"vcursor 1415 3", "netgive " + std::to_string(MEMBER) + " 100 2",
                                              "publish"}));
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(CHARACTER + 1486 + i), 0x31u + i) << i;
    EXPECT_EQ(get(1413), 3u);
  }
  set(1413, 3);
  psp_store_u32(CHARACTER + 1556, 0x4C);
  frame(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"leave_lobby", "sound 19"}));
}

TEST_F(ItemActionTest, HandOver) {
  at(2, 0, 2, 0);
  set(1418, 4);
  frame(PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"quantity 16384", "sound 19"}));
  EXPECT_EQ(get(1417), 1u);
  // The confirmation opens on the second option, so a repeated CROSS would decline. The UP frame
  // below moves it to the first before CROSS hands over.
  EXPECT_EQ(get(1335), 1u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 5u);
  frame(PAD_UP);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 80"}));
  EXPECT_EQ(frame(PAD_CROSS), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 80", "handover 100 4", "sound 19"}));
  EXPECT_EQ(get(1413), 0u);
  // CROSS on the second option counts as CIRCLE: back to the quantity, or out for one item.
  at(2, 0, 2, 1);
  set(1335, 1);
  EXPECT_EQ(frame(PAD_CROSS | PAD_CIRCLE), PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 80", "sound 20"}));
  EXPECT_EQ(get(1417), 0u);
  at(2, 2, 2, 1);
  set(1335, 1);
  frame(PAD_CROSS);
  EXPECT_EQ(seen.back(), "back");
  // Refused: back to the options with the slot's entry.
  hand_over_allowed = 0;
  at(2, 0, 2, 1);
  // The permission is checked again at this step, so losing it midway hands nothing over. CIRCLE
  // is consumed and CROSS passed on.
  EXPECT_EQ(frame(PAD_CIRCLE | PAD_CROSS), PAD_CROSS);
  EXPECT_EQ(get(1413), 1u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 124u);
}

TEST_F(ItemActionTest, MoveKeepsReferencesOnTheirStacks) {
  at(2, 0, 3);
  set(1429, 0);
  // Source and destination are both slot 0, so the move is refused.
  frame(PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"paged 1429 24", "sound 21"}));
  struct Case {
    bool lobby;
    u32 ref_a, ref_b, next_a, next_b;
  };
  // Slots 0 and 8 trade places, and a reference to one must then name the other. 0x1200 counts as
  // slot 0 by its low byte and is rewritten as 0x0008, losing the high byte. Slot 5 takes no part
  // and stays, and in lobby mode neither reference changes.
  const Case cases[] = {{false, 0x1200, 8, 0x0008, 0}, {false, 8, 0, 0, 8}, {false, 5, 5, 5, 5}, {true, 0, 8, 0, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ref_a * 10 + c.ref_b);
    // Refilled for each case, since the previous one swapped the two slots.
    slot(0, 100, 5);
    slot(8, 300, 2);
    psp_store_u32(STATE + GAME_STATE_FLAGS, c.lobby ? 1 : 0);
    psp_store_u16(CHARACTER + 1670, c.ref_a);
    psp_store_u8(CHARACTER + 1526, c.ref_b);
    at(2, 0, 3);
    set(1429, 0);
    frame(PAD_CROSS | PAD_RIGHT);
    EXPECT_EQ(seen, (std::vector<std::string>{"paged 1429 24", "sound1 139"}));
    EXPECT_EQ(psp_load_u16(POUCH + 0), 300u);
    EXPECT_EQ(psp_load_u16(POUCH + 2), 2u);
    // Offset 32 is slot 8 at 4 bytes a slot; item and count travel together.
    EXPECT_EQ(psp_load_u16(POUCH + 32), 100u);
    EXPECT_EQ(psp_load_u16(POUCH + 34), 5u);
    EXPECT_EQ(psp_load_u16(CHARACTER + 1670), c.next_a);
    EXPECT_EQ(psp_load_u8(CHARACTER + 1526), c.next_b);
    // The cursor follows the moved item to slot 8, so the help id is still 124 for item 100.
    EXPECT_EQ(get(1414), 8u);
    EXPECT_EQ(get(1413), 0u);
    EXPECT_EQ(psp_load_u16(CTX + 1532), 124u);
  }
}

}  // namespace
