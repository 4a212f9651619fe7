// The combine sub-screen: set-up, the two choices with their refusals, the confirmation with the
// held cross, its checks and the ingredients taken, the wait and the roll settled, the product
// stored and the result view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// The guest addresses are all different, so a fake that compares a register with one of them
// catches a pointer handed to the wrong callee.
constexpr u32 RECORD = 0x08A10000, STATE = 0x08A20000, CONTEXT = 0x08A90000, SOUNDS = 0x08AA0000;
constexpr u32 PLAYERS = 0x08AB0000, PLAYER = 0x08AB8000, STORAGE = 0x08AC0000, SOUND_OBJECT = 0x08AD0000;
constexpr u32 PAIR = 0x08AE0000;
// The log prints masks in decimal, so a cross handed on reads as 16384.
constexpr u32 CIRCLE = 0x2000, CROSS = 0x4000, SQUARE = 0x8000, START = 0x0008;
constexpr u32 CASES[7] = {0x09adebb4, 0x09adebdc, 0x09aded04, 0x09adef08, 0x09adf260, 0x09adf36c, 0x09adf400};
// The entry code for an item is its id plus 24, so PRODUCT shows up as 324 in the checks of
// code().
constexpr u32 FIRST = 40, SECOND = 41, PRODUCT = 300;

using Log = std::vector<std::string>;

// Runs the guest routine against fakes of its callees. A logged fake appends one line holding the
// arguments that vary, and its second lambda checks the fixed arguments and sets the result. A
// test prepares the record, calls run() for one sub-state, then compares the returned buttons, the
// ordered log and the record fields. The two plain fakes and the known-pair fake log nothing, so
// their calls don't appear in lines().
class BoxCombineScreenTest : public CallLinesTest {
 protected:
  // These are the answers the fakes give. The defaults describe a combination with nothing in its
  // way, and a test changes just the answer it is about before calling run().
  u32 dialog_open = 0, combinable = 1, pair_found = 1, room = 5, known = 1, left_over = 0;
  // Slots 3 and 4 are the ones chosen() writes for the two items, so the confirmation finds them
  // where they were picked.
  u32 found_first = 3, found_second = 4;
  s32 rolled = PRODUCT;

  u32 byte_of(u32 offset) { return psp_load_u8(RECORD + offset); }
  u32 half_of(u32 offset) { return psp_load_u16(RECORD + offset); }
  u32 code() { return psp_load_u16(CONTEXT + MENU_CONTEXT_ENTRY_CODE); }
  // A box entry takes four bytes and its item id is the halfword at the start.
  u32 box(u32 i) { return STATE + GAME_STATE_ITEM_BOX + 4 * i; }
  // Prints the value as signed, so a sign-extended halfword is visible: 0xFFFF8001 reads as
  // -32767, while a zero-extended 0x8001 reads as 32769.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(SOUND_OBJECT_PTR, SOUND_OBJECT);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    // The table has one word for each of the states 0 to 6. State 7, tried in the first test, lies
    // just past its end.
    for (u32 s = 0; s < 7; ++s) psp_store_u32(COMBINE_STATE_CASES + 4 * s, CASES[s]);
    psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0xFF);
    psp_store_u16(PAIR + 2, PRODUCT);
    psp_store_u32(RECORD + BOX_SCREEN_RECORD_PAIR_RECORD, PAIR);
    // The cursor stands on slot 7, which holds SECOND. A pick therefore logs item 41 and stores
    // slot 7, in the first choice as well as the second.
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR, 7);
    psp_store_u16(box(7), SECOND);
    // The held cross counts while this byte is 1; the tests of the held cross change it to show
    // the refusals.
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAD_ENABLE, 1);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    // Only the second and third arguments are logged. The others must be zero and are ORed
    // together so that one check covers them, including the ninth, which is passed on the stack.
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3) | psp_load_u32(reg(R_SP)), 0u);
    });
    // With the dialog open the buttons are swallowed, otherwise they come back unchanged in the
    // low half. The high half is filled with ones, so a screen that used the whole word would fail
    // the comparisons of buttons.
    fake_fn(lt::psp_func_09AEC4B0::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 0u);
      psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECT_DIALOG, dialog_open);
      reg(R_V0) = 0xFFFF0000 | (dialog_open != 0 ? 0 : reg(R_A1));
    });
    logged_line(lt::box_slot_picker_step::address, "picker", [](const guest_call& c) {
      return c.name + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_ITEM_CURSOR);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    logged_line(lt::item_present::address, "combinable", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), 7u);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = combinable;
    });
    logged_line(lt::combine_pair_select::address, "pair", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      reg(R_V0) = pair_found;
    });
    // The room is compared as a signed number: the tests use 0 and -1 as no room, and 1 as enough.
    logged_line(eb::item_store_room_capped::address, "room", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = room;
    });
    logged_line(lt::box_toggle_step::address, "toggle", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A2), 1u);
    });
    // Any id other than FIRST gets found_second, including the altered first item 0x8001 in the
    // new pair test.
    logged_line(eb::item_store_find::address, "find", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = 0x70000 | (reg(R_A1) == FIRST ? found_first : found_second);  // the low half counts
    });
    logged_line(eb::ui_burst_spawn_middle::address, "cue", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
    });
    // The two item ids are the fourth and fifth arguments. The product count comes back through
    // the pointer in a1, so the fake writes 2 there, and the product id is the return value.
    logged_line(eb::item_combine::address, "roll", [](const guest_call& c) {
      return c.name + " " + n(c.arg(3)) + " " + n(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_PRODUCT_COUNT);
      EXPECT_EQ(reg(R_A2), PLAYER);
      EXPECT_EQ(reg(R_T1), 1u);
      psp_store_u8(reg(R_A1), 2);
      reg(R_V0) = static_cast<u32>(rolled);
    });
    // The line holds the item and the slot hint; 65535 as the hint means that no slot is given.
    // One unit is taken per call.
    logged_line(eb::item_store_remove_at::address, "take", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A2), 1u);
    });
    logged_line(eb::combination_known_set::address, "learned", {}, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), PAIR);
    });
    // The low half of the result is the number that did not fit. The high half is set to 5 so that
    // reading the full word would report a leftover even when left_over is 0.
    logged_line(eb::item_store_put::address, "put", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A3), 0xFFFFu);
      reg(R_V0) = 0x50000 | left_over;
    });
    logged_line(eb::ui_request_push::address, "request", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2)) + " " + n(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
    });
    logged_line(eb::sound_obj_start::address, "object sound", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_OBJECT);
    });
    logged_line(eb::sound_play_table_entry::address, "item sound", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_OBJECT);
    });
    // This call leaves no line, so the result view's log holds just its sound although the pair is
    // looked up again.
    fake_fn(eb::item_combination_known::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), PAIR);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 1u);
      reg(R_V0) = known;
    });
  }

  // Calls the screen once in the given sub-state and returns the buttons it leaves for its caller.
  // The log is cleared first, so lines() covers this call alone, while the record keeps what
  // earlier calls in the same test wrote.
  u32 run(u32 buttons, u32 state) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SUB_STATE, state);
    psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0xFF);
    clear_log();
    reg(R_A0) = RECORD;
    // The upper half is filled with ones to show that the screen works with 16 button bits; the
    // expected results have none of these upper bits.
    reg(R_A1) = 0xFFFF0000 | buttons;
    call(lt::item_box_combine_screen::address);
    // 0xFF becoming 0xFB means that bit 0x04 is cleared and the other low bits are kept, whatever
    // the sub-state.
    EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS), 0xFBu);  // cleared on every call
    return reg(R_V0);
  }
  // Leaves the record as after two successful choices, FIRST in slot 3 and SECOND in slot 4.
  // Passing 1 marks the box as rearranged since then, which makes the slots unusable as hints.
  void chosen(u32 no_hints = 0) {
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_GIFT_SLOT_A, 3);
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_GIFT_ITEM_A, FIRST);
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_GIFT_SLOT_B, 4);
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_GIFT_ITEM_B, SECOND);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_GIFT_NO_HINTS, no_hints);
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_SHOWN_PRODUCT, PRODUCT);
  }
};

// The set-up acts on no button: cross and circle come back as handed in and nothing is called. An
// item id of 0xFFFF stands for no item chosen.
TEST_F(BoxCombineScreenTest, TheSetUpForgetsBothItems) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_GIFT_NO_HINTS, 1);
  EXPECT_EQ(run(CROSS | CIRCLE, 0), static_cast<u32>(CROSS | CIRCLE));
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(code(), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GIFT_NO_HINTS), 0u);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_ITEM_A), 0xFFFFu);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_ITEM_B), 0xFFFFu);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
  EXPECT_EQ(run(CROSS, 7), static_cast<u32>(CROSS));  // no such state
  EXPECT_TRUE(lines().empty());
}

// The picker runs before the item under the cursor is examined, and cross then either stores the
// slot and item and moves to state 2 or plays the refusal sound and stays.
TEST_F(BoxCombineScreenTest, TheFirstChoiceTakesACombinableItem) {
  EXPECT_EQ(run(CROSS, 1), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"picker 16384", "combinable 41", "sound 0 19"}));
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_SLOT_A), 7u);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_ITEM_A), SECOND);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 2u);
  EXPECT_EQ(code(), 1u);

  combinable = 2;  // only 1 means combinable
  EXPECT_EQ(run(CROSS, 1), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"picker 16384", "combinable 41", "sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);

  // Without cross the picker still gets the buttons, but the item is not tested and no sound is
  // played.
  EXPECT_EQ(run(0x10, 1), 0x10u);
  EXPECT_EQ(lines(), (Log{"picker 16"}));
  // Circle wins over a cross pressed with it. It stays in the returned buttons, so the caller sees
  // it, unlike circle in the second choice, which is used up there.
  EXPECT_EQ(run(CIRCLE | CROSS, 1), static_cast<u32>(CIRCLE | CROSS));  // circle closes the entry
  EXPECT_TRUE(lines().empty());
}

// Both choices treat the open dialog alike: the buttons are gone, the picker is skipped and the
// sub-state stays. The no-hints mark has to be set here, because arranging can move an item away
// from the slot remembered for it.
TEST_F(BoxCombineScreenTest, TheArrangeQuestionMarksTheBoxRearranged) {
  dialog_open = 1;
  for (u32 state : {1u, 2u}) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_GIFT_NO_HINTS, 0);
    EXPECT_EQ(run(CROSS, state), 0u);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(code(), 27u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GIFT_NO_HINTS), 1u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), state);
  }
}

TEST_F(BoxCombineScreenTest, TheSecondChoiceNeedsAPairAndShowsItsGuide) {
  chosen();
  // The answer and the error start with stale values, so the zeros checked below must have been
  // written by this call.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 1);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 0);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_ERROR, 2);
  EXPECT_EQ(run(CROSS, 2), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"picker 16384", "combinable 41", "pair 40 41", "room 300", "sound 0 19"}));
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_SLOT_B), 7u);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_ITEM_B), SECOND);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 0u);
  EXPECT_EQ(code(), PRODUCT + 24);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_ERROR), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 3u);

  // A pair that is not yet learned shows entry 9 in place of the product's own entry, so the
  // product is not given away.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 1);
  EXPECT_EQ(run(CROSS, 2), static_cast<u32>(CROSS));
  EXPECT_EQ(code(), 9u);

  // A full store does not stop the choice: the confirmation still opens, with error 2. Entry 2
  // also takes the place of entry 9, since the pair is still marked unlearned here.
  for (u32 r : {0u, 0xFFFFFFFFu}) {  // no room for the product
    room = r;
    EXPECT_EQ(run(CROSS, 2), static_cast<u32>(CROSS));
    EXPECT_EQ(code(), 2u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_ERROR), 2u);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 3u);
  }
}

// The checks run in order and stop at the first failure: an item that can't be combined is not
// looked up as a pair, and without a pair the room is not asked for. Either refusal keeps state 2.
TEST_F(BoxCombineScreenTest, TheSecondChoiceRefusesWhatDoesNotPair) {
  chosen();
  combinable = 0;
  EXPECT_EQ(run(CROSS, 2), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"picker 16384", "combinable 41", "sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 2u);
  combinable = 1;
  pair_found = 0;
  EXPECT_EQ(run(CROSS, 2), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"picker 16384", "combinable 41", "pair 40 41", "sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 2u);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_ITEM_B), SECOND);  // from chosen(), untouched
  EXPECT_EQ(run(0x10, 2), 0x10u);
  EXPECT_EQ(lines(), (Log{"picker 16"}));
}

// Circle returns 0, so the caller does not also take it as closing the entry. The first item is
// forgotten together with the no-hints mark, and the picker does not run.
TEST_F(BoxCombineScreenTest, CircleInTheSecondChoiceGoesBackToTheFirst) {
  chosen(1);
  EXPECT_EQ(run(CIRCLE, 2), 0u);
  EXPECT_EQ(lines(), (Log{"sound 0 20"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GIFT_NO_HINTS), 0u);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_ITEM_A), 0xFFFFu);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
}

// The ingredients and the room are checked again on each call shown here, even without a cross, so
// the error and the slots follow the store's present contents.
TEST_F(BoxCombineScreenTest, TheConfirmationChecksTheIngredientsAndTheRoom) {
  chosen();
  // The toggle step gets all the buttons, 272, while the picker gets only 0x0100, 256. The 0x10
  // that moves the answer thus does not move the list as well.
  EXPECT_EQ(run(0x10 | 0x0100, 3), 0x110u);
  EXPECT_EQ(lines(), (Log{"toggle 272", "picker 256", "find 40", "find 41", "room 300"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_ERROR), 0u);

  // A missing ingredient gets slot 0xFFFF and error 1, and the other one is still looked up and
  // keeps slot 4.
  found_first = 0xFFFF;
  EXPECT_EQ(run(0, 3), 0u);
  EXPECT_EQ(code(), 11u);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_SLOT_A), 0xFFFFu);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_SLOT_B), 4u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_ERROR), 1u);

  room = 1;  // room for one is room
  EXPECT_EQ(run(0, 3), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_ERROR), 1u);
  EXPECT_EQ(code(), 11u);

  // Both problems apply at once. The missing second item still has its slot set to 0xFFFF, but
  // error 2 and entry 2 replace error 1 and entry 11.
  found_first = 3;
  found_second = 0xFFFF;
  room = 0;
  EXPECT_EQ(run(0, 3), 0u);
  EXPECT_EQ(code(), 2u);  // the room check comes last
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_SLOT_B), 0xFFFFu);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_ERROR), 2u);
}

// Without an error the first item stays and only the second is chosen again. With an ingredient
// missing, error 1, both choices start over from state 1.
TEST_F(BoxCombineScreenTest, CircleInTheConfirmationGoesBackByTheError) {
  chosen(1);
  EXPECT_EQ(run(CIRCLE, 3), 0u);
  EXPECT_EQ(lines().back(), "sound 0 20");
  EXPECT_EQ(code(), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 2u);  // choose the second item again
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_ITEM_A), FIRST);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_ITEM_B), 0xFFFFu);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GIFT_NO_HINTS), 0u);

  chosen(1);
  found_second = 0xFFFF;
  EXPECT_EQ(run(CIRCLE, 3), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_ITEM_A), 0xFFFFu);
}

TEST_F(BoxCombineScreenTest, CrossOnNoGoesBackToTheFirstChoice) {
  chosen(1);
  // Answer 1 is no and 0 is yes. The held cross on no plays the same sound as circle and forgets
  // both items, even though nothing is wrong with them.
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 1);
  psp_store_u32(PAD_LATCHED_PTR, CROSS);
  EXPECT_EQ(run(CROSS, 3), 0u);
  EXPECT_EQ(lines().back(), "sound 0 20");
  EXPECT_EQ(code(), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1u);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_ITEM_A), 0xFFFFu);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_ITEM_B), 0xFFFFu);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_GIFT_NO_HINTS), 0u);
}

TEST_F(BoxCombineScreenTest, TheCombinationFollowsTheHeldCross) {
  struct Case {
    u32 pad, choice, shown;
  } const waits[] = {{0, 0, 1}, {CROSS, 0, 0}, {CROSS, 2, 1}, {CROSS | 0x10, 0, 2}};
  for (const Case& c : waits) {
    SCOPED_TRACE(c.pad + c.choice + c.shown);
    chosen();
    psp_store_u32(PAD_LATCHED_PTR, c.pad);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, c.choice);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAD_ENABLE, c.shown);
    EXPECT_EQ(run(CROSS, 3), static_cast<u32>(CROSS));
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 3u);
    // Five lines are the toggle, the picker, the two finds and the room check, so neither a roll
    // nor a sound has followed.
    EXPECT_EQ(lines().size(), 5u);
  }
  // The held cross combines even without a cross handed in.
  chosen();
  psp_store_u32(PAD_LATCHED_PTR, CROSS);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 0);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAD_ENABLE, 1);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 0);
  EXPECT_EQ(run(0x20, 3), 0u);
  // The roll comes before the ingredients are taken, and both takes use the slots found earlier in
  // the same call. The state moves on only after one unit of each item is gone.
  EXPECT_EQ(lines(), (Log{"toggle 32", "picker 0", "find 40", "find 41", "room 300", "roll 40 41", "take 40 3",
                      "take 41 4", "sound 0 19"}));
  // A learned pair waits a single step, so the next call settles the roll; a new pair waits 30 to
  // give its cue time.
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COMBINE_WAIT), 1u);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_ROLLED_PRODUCT), PRODUCT);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_PRODUCT_COUNT), 2u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 4u);
}

TEST_F(BoxCombineScreenTest, ANewPairStartsItsCueAndARearrangedBoxLosesTheHints) {
  chosen(1);
  // The high bit shows the two widenings of the id: the roll gets it sign-extended, 0x8001 -
  // 0x10000 = -32767, while the finds and takes get 32769.
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_GIFT_ITEM_A, 0x8001);  // handed on as an s16
  psp_store_u32(PAD_LATCHED_PTR, CROSS);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 1);
  found_first = 5;
  EXPECT_EQ(run(0, 3), 0u);
  // With the box marked as rearranged both takes pass 65535 instead of a slot, although the finds
  // of this call did return slots.
  EXPECT_EQ(lines(), (Log{"toggle 0", "picker 0", "find 32769", "find 41", "room 300", "cue 0", "roll -32767 41",
                      "take 32769 65535", "take 41 65535", "sound 0 19"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COMBINE_WAIT), 30u);
}

// The error is worked out anew before the cross is looked at, so an ingredient that has gone
// missing ends in the refusal sound with nothing rolled or taken.
TEST_F(BoxCombineScreenTest, AnErrorRefusesTheCombination) {
  chosen();
  psp_store_u32(PAD_LATCHED_PTR, CROSS);
  found_second = 0xFFFF;
  EXPECT_EQ(run(CROSS, 3), static_cast<u32>(CROSS));
  EXPECT_EQ(lines().back(), "sound 0 21");
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 3u);
}

// Circle and START are removed from the returned buttons during the wait, so the caller can't
// close the screen between taking the ingredients and storing the product. The other buttons pass
// through.
TEST_F(BoxCombineScreenTest, TheWaitCountsDownWithoutClosing) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_COMBINE_WAIT, 30);
  EXPECT_EQ(run(CIRCLE | START | CROSS | SQUARE | 0x0001, 4), static_cast<u32>(CROSS | SQUARE | 0x0001));
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COMBINE_WAIT), 29u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 4u);
}

// A wait of 1 runs out in this call, which then settles the roll, looks up the ingredients again
// and stores the product without stopping in state 5. The item used up sets error 1 for the next
// confirmation but does not hold back the product.
TEST_F(BoxCombineScreenTest, ASuccessIsLearnedStoredAndHeard) {
  chosen();
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_COMBINE_WAIT, 1);
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_ROLLED_PRODUCT, PRODUCT);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_PRODUCT_COUNT, 2);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 1);
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_SHOWN_PRODUCT, 0xFFFF);
  found_second = 0xFFFF;  // the last unit of the second item was used
  EXPECT_EQ(run(CIRCLE | 0x10, 4), 0x10u);
  EXPECT_EQ(lines(), (Log{"learned", "cue 1", "find 40", "find 41", "put 300 2", "item sound 300"}));
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_SHOWN_PRODUCT), PRODUCT);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_SLOT_A), 3u);
  EXPECT_EQ(half_of(BOX_SCREEN_RECORD_GIFT_SLOT_B), 0xFFFFu);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_ERROR), 1u);
  EXPECT_EQ(code(), PRODUCT + 24);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COMBINE_WAIT), 30u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 6u);
}

// A roll of 0 or 0xFFFF is a failure. The rolled id is replaced by 155 with a count of 1, the pair
// is not learned, and the entry code becomes 155 + 24 = 179.
TEST_F(BoxCombineScreenTest, AFailureGivesTheFailureItem) {
  chosen();
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_COMBINE_WAIT, 1);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 1);
  for (u32 roll : {0u, 0xFFFFu}) {
    psp_store_u16(RECORD + BOX_SCREEN_RECORD_ROLLED_PRODUCT, roll);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_COMBINE_WAIT, 1);
    EXPECT_EQ(run(0, 4), 0u);
    EXPECT_EQ(lines(), (Log{"cue 2", "find 40", "find 41", "put 155 1", "object sound 6393"}));
    EXPECT_EQ(half_of(BOX_SCREEN_RECORD_ROLLED_PRODUCT), 155u);
    EXPECT_EQ(code(), 155u + 24);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_ERROR), 0u);
  }
}

// Two of the three products are left over, and a request naming the product is pushed. The screen
// still moves on to the result, with the short wait of 1 because the pair is already learned.
TEST_F(BoxCombineScreenTest, AProductThatDoesNotFitIsReported) {
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_ROLLED_PRODUCT, PRODUCT);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_PRODUCT_COUNT, 3);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 0);
  left_over = 2;
  EXPECT_EQ(run(CIRCLE, 5), static_cast<u32>(CIRCLE));  // entered at the store: the buttons as handed in
  EXPECT_EQ(lines(), (Log{"put 300 3", "request 1 3 300"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COMBINE_WAIT), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 6u);
}

// The result view first counts its wait down, ignoring a cross and removing circle. Once the wait
// is 0, a button outside the low four bits or the held cross returns to state 3.
TEST_F(BoxCombineScreenTest, TheResultWaitsThenGoesBackToTheConfirmation) {
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_SHOWN_PRODUCT, PRODUCT);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_COMBINE_WAIT, 2);
  EXPECT_EQ(run(CIRCLE | CROSS, 6), static_cast<u32>(CROSS));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COMBINE_WAIT), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 6u);

  psp_store_u8(RECORD + BOX_SCREEN_RECORD_COMBINE_WAIT, 0);
  psp_store_u32(PAD_LATCHED_PTR, 0);
  EXPECT_EQ(run(0x000F, 6), 0x000Fu);  // SELECT, START and the like do not count
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 6u);

  // The held cross is ignored while the pad byte is 0, and the screen stays in state 6.
  psp_store_u32(PAD_LATCHED_PTR, CROSS);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAD_ENABLE, 0);
  EXPECT_EQ(run(0, 6), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 6u);

  // The rows leave by the held cross, by circle and by another button. The middle pair is not
  // known, so the view returns with entry 9 instead of 324.
  struct Case {
    u32 buttons, pad, known, unlearned, code;
  } const cases[] = {{0, CROSS, 1, 0, PRODUCT + 24}, {CIRCLE, 0, 0, 1, 9}, {0x0100, 0, 1, 0, PRODUCT + 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAD_ENABLE, 1);
    psp_store_u32(PAD_LATCHED_PTR, c.pad);
    // The mark starts as the opposite of what is expected, so the check below passes only if the
    // screen has looked the pair up again and stored the answer.
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAIR_UNLEARNED, 1 - c.unlearned);
    known = c.known;
    // Circle leaves the result view but is taken out of the returned buttons, so the caller does
    // not close the entry with the same press.
    EXPECT_EQ(run(c.buttons, 6), c.buttons & ~CIRCLE);
    EXPECT_EQ(lines(), (Log{"sound 0 19"}));
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_PAIR_UNLEARNED), c.unlearned);
    EXPECT_EQ(code(), c.code);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 3u);
  }
}

}  // namespace
