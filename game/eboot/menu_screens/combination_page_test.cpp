// The item combination page, one frame at a time through its procedure: the frame and the piece
// registers, the guards, the first pick with the rearrangement confirmation, the step after it
// (the rearrangement carried out, the pick following its item), the second pick, the
// confirmation with its checks, the combining wait and its outcome, the result cases, the wait
// and the re-check. Every state is reached through the page's state table (game data, filled
// here with the procedure's own entries) and ends through the page's exits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

// The guest records lie at least 0x8000 bytes apart, so the raw offsets used below cannot run into
// a neighbour. In CTX, +1464 is the step, +1414 the pouch cursor, +1456/+1457 the picked slots,
// +1452/+1454 their items, +1320 the page flags, +1512 the menu flags, +1532 the entry code and
// +1335 the selector of the rearrangement confirmation.
constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 POUCH = 0x08B30000;
constexpr u32 SOUNDS = 0x08B38000;
constexpr u32 STORAGE = 0x08B40000;
constexpr u32 RECORD = 0x08B50000;
constexpr u32 PROBE_STEP = 0x08B70000;  // a fake piece that checks the frame registers

std::string n(u32 v) { return std::to_string(v); }

// Runs single frames of the page against faked callees. Each fake checks the arguments that must
// be fixed and logs the varying ones in `seen`, so a test compares both which calls were made and
// their order.
class CombinationPageTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(SOUND_OBJECT_PTR, 0x08B60000);
    // Both player indices are 1, which makes CHARACTER the local character. combine_result_sound
    // plays an item's sound only when the two match, so a test silences it by changing the one at
    // CHARACTER + 486.
    psp_store_u8(STATE + 40, 1);
    psp_store_u16(CHARACTER + 486, 1);
    psp_store_u32(CTX + MENU_CONTEXT_PLAYER, CHARACTER);
    // The state table of game data: states 0 to 6 to the page's pieces.
    const u32 steps[7] = {eb::pouch_pick_step_update::address, eb::pouch_picked_step_update::address,
                          eb::combine_confirm_state::address,  eb::combine_run_state::address,
                          eb::combine_give_state::address,     eb::combine_result_wait_state::address,
                          eb::combine_recheck_state::address};
    // The procedure jumps to whatever address the table holds for the step, so all seven entries
    // must be filled before any frame runs.
    for (u32 k = 0; k < 7; ++k) psp_store_u32(POUCH_STEP_TABLE + 4 * k, steps[k]);
    // A slot is 4 bytes, the item in the low half and its count at +2, so slot 9 is at POUCH + 36.
    // The procedure asks for slot 0 on entry and the relocation loop asks for the slots from 0 up.
    fake_fn(eb::pouch_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = POUCH + 4 * reg(R_A1);
    });
    // The page passes nine arguments, eight in registers and the last on the stack. Only the
    // manager and the sound number in a2 vary from zero, so one OR over the other registers checks
    // them all.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1) | reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);  // the stack argument
      seen.push_back("sound " + n(reg(R_A2)));
    });
    // The whole button word must arrive here, not the 16-bit copy kept in s1. The mask logged as
    // 160 is LEFT | RIGHT (0x80 + 0x20). RIGHT selects option 1 and LEFT option 0, and the choice
    // stays in the context for the following frames.
    fake_fn(eb::menu_button_latch::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), pad);
      seen.push_back("latch " + n(reg(R_A2)));
      if (reg(R_A1) & reg(R_A2) & PAD_RIGHT) psp_store_u8(CTX + 1335, 1);
      if (reg(R_A1) & reg(R_A2) & PAD_LEFT) psp_store_u8(CTX + 1335, 0);
    });
    // Moves the cursor itself on DOWN, so a test can tell whether the page reads the cursor before
    // or after this call.
    fake_fn(eb::menu_paged_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_A1), CTX + 1414);
      EXPECT_EQ(reg(R_A3), 24u);
      seen.push_back("cursor " + n(reg(R_A2)));
      if (reg(R_A2) & PAD_DOWN) psp_store_u8(CTX + 1414, psp_load_u8(CTX + 1414) + 1);
    });
    // Every slot gets its own item, 500 plus the slot number, so an item number in a log or field
    // tells which slot it came from. The count of 3 is above the limit of 2 that the confirmation
    // tests for.
    for (u32 k = 0; k < 24; ++k) {
      psp_store_u16(POUCH + 4 * k, 500 + k);
      psp_store_u16(POUCH + 4 * k + 2, 3);
    }
  }
  // One frame of the page in `state`: the procedure builds its 48-byte frame, runs the state's
  // piece and leaves through the exits (call() sees the frame released and s0..s4 and ra back).
  u32 frame(u32 state, u32 buttons) {
    // The log covers one frame only. The step is written here as well, so a step stored by a test
    // just before the call has no effect, while the other context fields carry over from frame to
    // frame.
    seen.clear();
    psp_store_u8(CTX + 1464, state);
    pad = buttons;
    reg(R_A0) = CTX;
    reg(R_A1) = buttons;
    call(eb::menu_pouch_page_update::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
  // Writes a slot with the item it held at set-up, not what the pouch holds now; a test can
  // therefore change the pouch to make a pick stale. For example picks(3, 255) stores slot 3 with
  // item 503, and an empty second pick as 255 with 0xFFFF.
  void picks(u32 first, u32 second) {
    psp_store_u8(CTX + 1456, first);
    psp_store_u16(CTX + 1452, first < 24 ? 500 + first : 0xFFFF);
    psp_store_u8(CTX + 1457, second);
    psp_store_u16(CTX + 1454, second < 24 ? 500 + second : 0xFFFF);
  }
  static u32 flags() { return psp_load_u32(CTX + 1320); }
  // Sounds are logged by number: 15 opens a confirmation, 19 is done, 20 is cancel and 21 is
  // refused.
  std::vector<std::string> seen;
  u32 pad = 0;
};

TEST_F(CombinationPageTest, FrameRegistersAndGuards) {
  // A piece finds s4 the context, s3 the buttons, s2 the character, s1 the buttons' low half and
  // s0 pouch slot 0, in the 48-byte frame (s0..s4 at +24..+40, ra at +44) it leaves through.
  std::vector<u32> probe;
  // The procedure jumps to a piece and does not get control back, so this piece has to do the exit
  // itself: the result in v0, s0 to s4 and ra reloaded from the frame, and the 48 bytes released.
  // A changed frame layout would make these loads restore wrong values.
  fake_fn(PROBE_STEP, [&] {
    EXPECT_EQ(reg(R_S4), CTX);
    EXPECT_EQ(reg(R_S2), CHARACTER);
    EXPECT_EQ(reg(R_S0), POUCH);
    probe = {reg(R_S3), reg(R_S1)};
    const u32 sp = reg(R_SP);
    reg(R_V0) = reg(R_S1);
    for (u32 k = 0; k < 5; ++k) reg(R_S0 + static_cast<int>(k)) = psp_load_u32(sp + 24 + 4 * k);
    reg(R_RA) = psp_load_u32(sp + 44);
    reg(R_SP) = sp + 48;
  });
  psp_store_u32(POUCH_STEP_TABLE + 4 * 5, PROBE_STEP);
  // 24 is the first cursor value outside the pouch. The reset happens before the jump, so it holds
  // for whichever piece runs.
  psp_store_u8(CTX + 1414, 24);
  EXPECT_EQ(frame(5, 0x12345678), 0x5678u);
  EXPECT_EQ(probe, (std::vector<u32>{0x12345678, 0x5678}));
  EXPECT_EQ(psp_load_u8(CTX + 1414), 0u);  // out of range: back to 0
  // A state of 7 or more returns the buttons and does nothing else.
  for (u32 state : {7u, 200u}) {
    probe.clear();
    psp_store_u8(CTX + 1414, 23);
    // The help bit is set beforehand because pieces such as the first pick clear it; finding it
    // unchanged shows that no such piece ran. The cursor at 23 is the last valid slot and must not
    // be reset.
    psp_store_u32(CTX + 1512, 0x4);
    EXPECT_EQ(frame(state, 0x14001), 0x4001u);
    EXPECT_TRUE(probe.empty());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(psp_load_u8(CTX + 1414), 23u);
    EXPECT_EQ(psp_load_u32(CTX + 1512), 0x4u);
  }
}

TEST_F(CombinationPageTest, FirstPick) {
  u32 pick_ok = 1;
  fake_fn(eb::pouch_pick_test::address, [&] {
    EXPECT_EQ(reg(R_A0), CTX);
    seen.push_back("test " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    reg(R_V0) = pick_ok;
  });
  psp_store_u8(CTX + 1414, 3);
  psp_store_u32(CTX + 1512, 0x4);
  EXPECT_EQ(frame(0, PAD_CIRCLE | PAD_DOWN), PAD_CIRCLE | PAD_DOWN);  // CIRCLE left to the caller
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0u);
  // A leftover second item must be overwritten with 0xFFFF when the first pick is taken.
  psp_store_u16(CTX + 1454, 0x1234);
  // The cursor input runs before CROSS is looked at, so with DOWN held too the pick is slot 4 with
  // item 504, not slot 3. The logged 16448 is 0x4000 + 0x40.
  EXPECT_EQ(frame(0, PAD_DOWN | PAD_CROSS), PAD_DOWN | PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"cursor 16448", "test 4 504", "sound 19"}));
  EXPECT_EQ(psp_load_u8(CTX + 1456), 4u);
  EXPECT_EQ(psp_load_u16(CTX + 1452), 504u);
  EXPECT_EQ(psp_load_u16(CTX + 1454), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 1u);
  pick_ok = 0;
  // 255 marks the slot as unpicked, so a refused item that was stored anyway would show up as slot
  // 4.
  psp_store_u8(CTX + 1456, 255);
  frame(0, PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"cursor 16384", "test 4 504", "sound 21"}));
  EXPECT_EQ(psp_load_u8(CTX + 1456), 255u);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 0u);
  frame(0, PAD_DOWN);
  EXPECT_EQ(seen, (std::vector<std::string>{"cursor 64"}));
}

TEST_F(CombinationPageTest, RearrangementConfirmation) {
  fake_fn(eb::player_equipment_apply::address, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    seen.push_back("apply " + n(reg(R_A1)));
  });
  psp_store_u8(CTX + 1414, 9);
  // The leftover selector value 7 shows that opening the confirmation puts it back on the first
  // option.
  psp_store_u8(CTX + 1335, 7);
  EXPECT_EQ(frame(0, PAD_SELECT), PAD_SELECT);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 15"}));
  EXPECT_EQ(flags(), 0x10u);
  EXPECT_EQ(psp_load_u8(CTX + 1335), 0u);
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0x4u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 6u);
  // Waiting: the description stays shown.
  psp_store_u16(CTX + 1532, 0);
  // RIGHT also leaves the selector at 1 through the latch fake, and the CROSS frame that follows
  // depends on it to cancel.
  EXPECT_EQ(frame(0, PAD_RIGHT), PAD_RIGHT);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 160"}));
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0x4u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 6u);
  // CROSS on the second option, then CIRCLE: closed with sound 20, CIRCLE consumed.
  EXPECT_EQ(frame(0, PAD_CROSS), PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 160", "sound 20"}));
  EXPECT_EQ(flags(), 0u);
  psp_store_u32(CTX + 1320, 0x10);
  // CIRCLE is tested before CROSS, so pressing both closes the confirmation without rearranging.
  // Only CIRCLE is taken out of the result: 0x6000 comes back as 0x4000.
  EXPECT_EQ(frame(0, PAD_CIRCLE | PAD_CROSS), PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 160", "sound 20"}));
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0u);
  // CROSS on the first option rearranges and puts the cursor on slot 0.
  psp_store_u32(CTX + 1320, 0x10);
  psp_store_u8(CTX + 1335, 0);
  frame(0, PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 160", "apply 0", "sound 19"}));
  EXPECT_EQ(psp_load_u8(CTX + 1414), 0u);
  EXPECT_EQ(flags(), 0u);
}

TEST_F(CombinationPageTest, PickedStepWithTheRearrangementConfirmation) {
  fake_fn(eb::pouch_compact_keep_selection::address, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    seen.push_back("compact " + n(reg(R_A1)));
  });
  // Any answer but 1 counts as a vanished first pick, so the page drops it and returns to step 0
  // before reading the cursor.
  fake_fn(eb::pouch_slot_holds_available_item::address, [this] { reg(R_V0) = 0; });
  // Without the confirmation the second pick runs: the first pick vanished here.
  picks(3, 255);
  psp_store_u32(CTX + 1320, 0x1);
  psp_store_u32(CTX + 1512, 0x4);
  // Bit 16 falls away with the 16-bit copy and CIRCLE is masked out, so 0x12040 comes back as
  // 0x0040.
  EXPECT_EQ(frame(1, 0x12040), 0x0040u);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 0u);
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0u);
  // With it open: CIRCLE closes it, anything but CROSS keeps its help, CROSS cancels it by the
  // selector or carries it out (the cursor to slot 0, the pick after its item).
  struct Case {
    u32 pad, selector;
    std::vector<std::string> calls;
    u32 help, flags;
  } cases[] = {
      {0x2000, 0, {"latch 160", "sound 20"}, 0, 0x21},
      {0x0020, 0, {"latch 160"}, 0x4, 0x31},
      {0x4000, 1, {"latch 160", "sound 20"}, 0, 0x21},
      {0x4000, 0, {"latch 160", "compact 0", "sound 19"}, 0, 0x21},
  };
  for (const Case& c : cases) {
    picks(3, 255);
    // The stored slot 20 disagrees on purpose with item 503, which lies in slot 3. Only a
    // rearrangement searches for the item, so the slot becomes 3 in that case and stays 20 in the
    // others.
    psp_store_u8(CTX + 1456, 20);
    // Bits 0x01 and 0x20 surround the confirmation bit 0x10. Closing must clear that bit alone, so
    // 0x31 becomes 0x21.
    psp_store_u32(CTX + 1320, 0x31);
    psp_store_u32(CTX + 1512, 0x4);
    psp_store_u16(CTX + 1532, 0);
    psp_store_u8(CTX + 1335, c.selector);
    psp_store_u8(CTX + 1414, 9);
    EXPECT_EQ(frame(1, c.pad), c.pad & 0xDFFF) << c.pad;
    EXPECT_EQ(seen, c.calls) << c.pad;
    EXPECT_EQ(psp_load_u32(CTX + 1512), c.help) << c.pad;
    EXPECT_EQ(psp_load_u16(CTX + 1532), c.help != 0 ? 6u : 0u) << c.pad;
    EXPECT_EQ(flags(), c.flags) << c.pad;
    const bool rearranged = c.calls.back() == "sound 19";
    EXPECT_EQ(psp_load_u8(CTX + 1414), rearranged ? 0u : 9u) << c.pad;
    EXPECT_EQ(psp_load_u8(CTX + 1456), rearranged ? 3u : 20u) << c.pad;
    EXPECT_EQ(psp_load_u8(CTX + 1464), 1u) << c.pad;
  }
}

TEST_F(CombinationPageTest, RearrangedPickFollowsItsItem) {
  // The fake moves nothing; the test writes the pouch as it should look after the rearrangement.
  fake_fn(eb::pouch_compact_keep_selection::address, [this] { seen.push_back("compact"); });
  // The pick follows its item to the lowest slot that holds it.
  psp_store_u16(POUCH + 4 * 6, 777);
  // The item is in slots 6 and 9, and the search from slot 0 stops at the first match.
  psp_store_u16(POUCH + 4 * 9, 777);
  psp_store_u16(CTX + 1452, 777);
  psp_store_u8(CTX + 1456, 20);
  psp_store_u8(CTX + 1335, 0);
  psp_store_u32(CTX + 1320, 0x30);
  EXPECT_EQ(frame(1, PAD_CROSS), PAD_CROSS);
  EXPECT_EQ(seen, (std::vector<std::string>{"latch 160", "compact", "sound 19"}));
  EXPECT_EQ(psp_load_u8(CTX + 1456), 6u);
  EXPECT_EQ(psp_load_u16(CTX + 1452), 777u);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 1u);
  EXPECT_EQ(flags(), 0x20u);
  // Gone: the pick is dropped and the page goes back to step 0.
  psp_store_u16(CTX + 1452, 999);
  // Item 999 is in no slot, so the search counts up to 24, the value that makes the page drop the
  // pick.
  psp_store_u32(CTX + 1320, 0x10);
  frame(1, PAD_CROSS);
  EXPECT_EQ(psp_load_u8(CTX + 1456), 255u);
  EXPECT_EQ(psp_load_u16(CTX + 1452), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 0u);
  EXPECT_EQ(flags(), 0u);
  // The item in the last slot is still found.
  psp_store_u16(POUCH + 4 * 23, 999);
  psp_store_u16(CTX + 1452, 999);
  psp_store_u32(CTX + 1320, 0x10);
  frame(1, PAD_CROSS);
  EXPECT_EQ(psp_load_u8(CTX + 1456), 23u);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 1u);
}

TEST_F(CombinationPageTest, SecondPickLatchVanishedPickAndPair) {
  picks(3, 255);
  psp_store_u32(CTX + 1320, 0x1);
  psp_store_u32(CTX + 1512, 0);
  psp_store_u8(CTX + 1335, 7);
  // SELECT is handled before the first pick is checked and before CROSS, so no pair is tried
  // although both buttons are down. Both stay in the returned value.
  EXPECT_EQ(frame(1, 0x4001), 0x4001u);
  EXPECT_EQ(seen, (std::vector<std::string>{"sound 15"}));
  EXPECT_EQ(psp_load_u32(CTX + 1320), 0x11u);
  EXPECT_EQ(psp_load_u8(CTX + 1335), 0u);
  EXPECT_EQ(psp_load_u32(CTX + 1512), 0x4u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 6u);

  u32 check = 0, pair = 0;
  fake_fn(eb::pouch_slot_holds_available_item::address, [&] {
    EXPECT_EQ(reg(R_A1), 3u);
    EXPECT_EQ(reg(R_A2), 503u);
    reg(R_V0) = check;
  });
  // Puts the cursor on 9 whatever the buttons are, so the 9 expected by the pair lookup proves
  // that the cursor input ran first.
  fake_fn(eb::menu_paged_cursor_input::address, [&] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A1), CTX + 1414);
    EXPECT_EQ(reg(R_A3), 24u);
    seen.push_back("cursor " + n(reg(R_A2)));
    psp_store_u8(CTX + 1414, 9);
  });
  fake_fn(eb::menu_combine_lookup::address, [&] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A1), 9u);
    EXPECT_EQ(reg(R_A2), 3u);
    reg(R_V0) = pair;
  });
  // The row with check 2 shows that the second pick compares the whole answer with 1; the
  // confirmation looks only at its low byte. In the CIRCLE row the cursor input still runs before
  // the pick is dropped.
  struct Case {
    u32 check, pair, buttons;
    std::vector<std::string> calls;
    u32 state, first, second;
  } cases[] = {
      {0, 1, 0x4000, {}, 0, 255, 255},                          // the first pick vanished
      {2, 1, 0x4000, {}, 0, 255, 255},
      {1, 1, 0x2000, {"cursor 8192", "sound 20"}, 0, 255, 255},  // back to the first pick
      {1, 1, 0x0010, {"cursor 16"}, 1, 3, 255},
      {1, 0, 0x4000, {"cursor 16384", "sound 21"}, 1, 3, 255},
      {1, 1, 0x4000, {"cursor 16384", "sound 19"}, 2, 3, 9},
  };
  for (const Case& c : cases) {
    picks(3, 255);
    // A leftover confirmation cursor must be put back to 0, so that the confirmation opens on Yes.
    psp_store_u8(CTX + 1465, 7);
    psp_store_u32(CTX + 1320, 0x1);
    check = c.check;
    pair = c.pair;
    EXPECT_EQ(frame(1, c.buttons), c.buttons & 0xDFFF) << c.buttons;  // CIRCLE is taken out
    EXPECT_EQ(seen, c.calls) << c.check << " " << c.buttons;
    EXPECT_EQ(psp_load_u8(CTX + 1464), c.state) << c.check << " " << c.buttons;
    EXPECT_EQ(psp_load_u8(CTX + 1456), c.first);
    EXPECT_EQ(psp_load_u8(CTX + 1457), c.second);
    if (c.state == 2) {
      EXPECT_EQ(psp_load_u16(CTX + 1454), 509u);
      EXPECT_EQ(psp_load_u8(CTX + 1465), 0u);
    }
    if (c.first == 255) {
      EXPECT_EQ(psp_load_u16(CTX + 1452), 0xFFFFu);
    }
  }
}

// Adds fakes that answer from the real pouch contents, so a test makes a pick vanish or move just
// by writing slots. The defaults are a valid pair, slots 2 and 5, with a known recipe for item 700
// and room for it.
class ConfirmTest : public CombinationPageTest {
 protected:
  void SetUp() override {
    CombinationPageTest::SetUp();
    // Moves nothing, so the cursor value given to confirm() is still there when the page reads the
    // buttons.
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A1), CTX + 1465);
      EXPECT_EQ(reg(R_A3), 2u);
    });
    fake_fn(eb::menu_paged_cursor_input::address, [this] {
      seen.push_back("cursor " + n(reg(R_A2)));
    });
    fake_fn(eb::pouch_slot_holds_available_item::address, [this] {
      // only the low byte of the answer counts
      reg(R_V0) = 0x100 | (psp_load_u16(POUCH + 4 * (reg(R_A1) & 0xFF)) == (reg(R_A2) & 0xFFFF) ? 1 : 0);
    });
    fake_fn(eb::pouch_find_item_slot::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 255;
      for (u32 k = 0; k < 24; ++k)
        if (psp_load_u16(POUCH + 4 * k) == reg(R_A1)) {
          reg(R_V0) = k;
          break;
        }
    });
    fake_fn(eb::item_pair_known::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      reg(R_V0) = known;
    });
    // Room must be asked for the recipe's result, 700, and not for an ingredient. A test that
    // wipes the stored result has to put it back before the next frame.
    fake_fn(eb::pouch_add_room::address, [this] {
      EXPECT_EQ(reg(R_A1), 700u);
      reg(R_V0) = room;
    });
    fake_fn(eb::ui_burst_spawn_corner::address, [this] { seen.push_back("effect " + n(reg(R_A1))); });
    // The answer 0xFFFF is -1 as a signed half and so stands for a failed combination. The page
    // only stores it here; the outcome is handled when the wait has run out.
    fake_fn(eb::item_combine::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), CTX + 1509);
      EXPECT_EQ(reg(R_A2), CHARACTER);
      seen.push_back("combine " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " + n(reg(R_T1)));
      reg(R_V0) = 0xFFFF;
    });
    picks(2, 5);
    psp_store_u16(CTX + 1460, 700);
    psp_store_u8(CTX + 1464, 2);
  }
  u32 confirm(u32 pad, u32 cursor = 0) {
    psp_store_u8(CTX + 1465, cursor);
    return frame(2, pad);
  }
  u32 known = 1, room = 5;
};

TEST_F(ConfirmTest, ChecksShowProblemsOrTheResult) {
  // Room 0 gives error 1 and help 12. A negative room gives error 2 and help 13, but only while
  // both counts are at least 2, so counts 1 and 3 pass. Only the low half of the room counts:
  // 0x1FFFF is -1. Without an error the help is the result plus 24, 700 giving 724, or 9 when the
  // result is 0xFFFF.
  struct Case {
    u32 known, room, first_count, second_count, result, errors, help;
  } cases[] = {
      {1, 5, 3, 3, 700, 0, 724},        {1, 0, 3, 3, 700, 1, 12},       {1, 0xFFFF, 2, 2, 700, 2, 13},
      {1, 0xFFFF, 1, 3, 700, 0, 724},   {1, 0x1FFFF, 3, 3, 700, 2, 13}, {0, 0, 3, 3, 0xFFFF, 0, 9},
  };
  for (const Case& c : cases) {
    known = c.known;
    room = c.room;
    psp_store_u16(POUCH + 4 * 2 + 2, c.first_count);
    psp_store_u16(POUCH + 4 * 5 + 2, c.second_count);
    psp_store_u16(CTX + 1460, c.result == 0xFFFF ? 0xFFFF : 700);
    // The learned bit is set beforehand because the page clears it each frame and sets it again
    // only for a known recipe; the last row must end with it clear.
    psp_store_u32(CTX + 1320, 0x80);
    EXPECT_EQ(confirm(0x0020), 0x0020u);
    EXPECT_EQ(seen, (std::vector<std::string>{"cursor 32"}));
    EXPECT_EQ(psp_load_u8(CTX + 1466), c.errors) << c.room;
    EXPECT_EQ(psp_load_u16(CTX + 1532), c.help) << c.room;
    EXPECT_EQ(psp_load_u32(CTX + 1320), c.known ? 0x80u : 0u);
    EXPECT_EQ(psp_load_u32(CTX + 1512) & 0x4, 0x4u);
  }
  // A vanished ingredient that another slot holds moves the pick; one nowhere is error 4.
  psp_store_u16(POUCH + 4 * 2, 999);
  psp_store_u16(POUCH + 4 * 7, 502);
  EXPECT_EQ(confirm(0), 0u);
  EXPECT_EQ(psp_load_u8(CTX + 1456), 7u);
  EXPECT_EQ(psp_load_u8(CTX + 1466), 0u);
  // Now item 505 is in no slot. The search answers 255, which is stored as the slot and raises
  // error 4.
  psp_store_u16(POUCH + 4 * 5, 999);
  known = 1;
  psp_store_u32(CTX + 1320, 0x80);
  EXPECT_EQ(confirm(0), 0u);
  EXPECT_EQ(psp_load_u32(CTX + 1320), 0u);  // an error skips the recipe's checks
  EXPECT_EQ(psp_load_u8(CTX + 1457), 255u);
  EXPECT_EQ(psp_load_u8(CTX + 1466), 4u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 11u);
  EXPECT_EQ(confirm(0x4000), 0x4000u);  // Yes with an error only refuses
  EXPECT_EQ(seen, (std::vector<std::string>{"cursor 0", "sound 21"}));
}

TEST_F(ConfirmTest, YesCombinesNoResets) {
  known = 0;
  psp_store_u32(CTX + 1320, 0x100);
  // CROSS is handled before START and CIRCLE, so all three together combine. The mask 0xDFF7
  // removes the other two, leaving 0x4000 of 0x6008.
  EXPECT_EQ(confirm(0x6008), 0x4000u);  // circle and start are taken out
  EXPECT_EQ(seen, (std::vector<std::string>{"cursor 0", "effect 0", "combine 502 505 0"}));
  EXPECT_EQ(psp_load_u16(CTX + 1458), 30u);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 3u);
  EXPECT_EQ(psp_load_u16(CTX + 1462), 0xFFFFu);
  EXPECT_EQ(psp_load_u32(CTX + 1320) & 0x08, 0x08u);
  // A learned recipe waits one frame and shows no effect; the held cross confirms on Yes only.
  psp_store_u8(CTX + 1464, 2);
  known = 1;
  // This is the word the page reads for held buttons. It has to be cleared again below, or a later
  // frame with the cursor on Yes would combine without a press.
  psp_store_u32(0x08A62C74, 0x4000);
  EXPECT_EQ(confirm(0x0000), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"cursor 0", "combine 502 505 0"}));
  EXPECT_EQ(psp_load_u16(CTX + 1458), 1u);
  psp_store_u8(CTX + 1464, 2);
  EXPECT_EQ(confirm(0x0000, 1), 0u);  // on No the held cross does nothing
  EXPECT_EQ(seen, (std::vector<std::string>{"cursor 0"}));
  EXPECT_EQ(psp_load_u8(CTX + 1464), 2u);
  psp_store_u32(0x08A62C74, 0);
  // No: everything back to the first pick, the cursor on slot 0.
  psp_store_u8(CTX + 1414, 9);
  EXPECT_EQ(confirm(0x4000, 1), 0x4000u);
  EXPECT_EQ(seen, (std::vector<std::string>{"cursor 0", "sound 20"}));
  EXPECT_EQ(psp_load_u8(CTX + 1414), 0u);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 0u);
  EXPECT_EQ(psp_load_u8(CTX + 1456), 255u);
  EXPECT_EQ(psp_load_u8(CTX + 1457), 255u);
  EXPECT_EQ(psp_load_u16(CTX + 1452), 0xFFFFu);
  EXPECT_EQ(psp_load_u16(CTX + 1454), 0xFFFFu);
  picks(2, 5);
  psp_store_u8(CTX + 1464, 2);
  EXPECT_EQ(confirm(0x4000, 2), 0x4000u);  // another cursor value does nothing
  EXPECT_EQ(psp_load_u8(CTX + 1464), 2u);
}

TEST_F(ConfirmTest, StartResetsCircleStepsBack) {
  psp_store_u8(CTX + 1414, 9);
  EXPECT_EQ(confirm(0x0018), 8u);  // 8 whatever else is pressed
  EXPECT_EQ(seen, (std::vector<std::string>{"cursor 0", "sound 20"}));
  EXPECT_EQ(psp_load_u8(CTX + 1464), 0u);  // the page reset
  EXPECT_EQ(psp_load_u8(CTX + 1414), 0u);
  EXPECT_EQ(psp_load_u32(CTX + 1448), 0u);
  picks(2, 5);
  psp_store_u16(CTX + 1460, 700);
  psp_store_u8(CTX + 1464, 2);
  EXPECT_EQ(confirm(0x0010), 0x0010u);
  EXPECT_EQ(seen, (std::vector<std::string>{"cursor 0"}));
  struct Case {
    // Without an error CIRCLE keeps the first pick and puts the cursor on the second pick's slot,
    // 23 being the highest valid one. With the ingredient gone, error 4 drops both picks and
    // returns to step 0, leaving the cursor alone.
    u32 second, vanish, cursor, state, first;
  } cases[] = {{5, false, 5, 1, 2}, {23, false, 23, 1, 2}, {5, true, 0, 0, 255}};
  for (const Case& c : cases) {
    picks(2, c.second);
    psp_store_u8(CTX + 1414, 0);
    psp_store_u8(CTX + 1464, 2);
    if (c.vanish) psp_store_u16(POUCH + 4 * c.second, 1);
    EXPECT_EQ(confirm(0x2040), 0x0040u);
    EXPECT_EQ(seen, (std::vector<std::string>{"cursor 0", "sound 20"}));
    EXPECT_EQ(psp_load_u8(CTX + 1414), c.cursor);
    EXPECT_EQ(psp_load_u8(CTX + 1464), c.state);
    EXPECT_EQ(psp_load_u8(CTX + 1456), c.first);
    EXPECT_EQ(psp_load_u16(CTX + 1452), c.first == 255 ? 0xFFFFu : 502u);
    EXPECT_EQ(psp_load_u8(CTX + 1457), 255u);
    EXPECT_EQ(psp_load_u16(CTX + 1454), 0xFFFFu);
    EXPECT_EQ(psp_load_u16(CTX + 1460), 0xFFFFu);
    psp_store_u16(POUCH + 4 * c.second, 500 + c.second);
    // CIRCLE wiped the stored result to 0xFFFF, and the room fake expects 700 in the next round.
    psp_store_u16(CTX + 1460, 700);
  }
}

TEST_F(CombinationPageTest, RunStateWaitsThenBooksTheOutcome) {
  std::vector<std::string> given;
  fake_fn(eb::combination_known_set::address, [this] {
    EXPECT_EQ(reg(R_A0), STORAGE);
    seen.push_back("known " + n(reg(R_A1)));
  });
  fake_fn(eb::ui_burst_spawn_corner::address, [this] { seen.push_back("effect " + n(reg(R_A1))); });
  // 0x1FF plus 1 is 512, outside the seven results, so the page returns without a jump. This test
  // does not fill the result table, so an answer from -1 to 5 must not be used here.
  u32 give = 0x1FF;
  fake_fn(eb::ui_item_give_notify::address, [&] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A1), CHARACTER);
    EXPECT_EQ(reg(R_A3), 0xFFFFFFFFu);
    EXPECT_EQ(reg(R_T0), 0u);
    seen.push_back("give " + n(reg(R_A2)) + " " + n(reg(R_T1)));
    reg(R_V0) = give;
  });
  psp_store_u32(CTX + 1448, RECORD);
  picks(2, 5);
  psp_store_u16(CTX + 1458, 2);
  psp_store_u16(CTX + 1462, 812);
  psp_store_u8(CTX + 1509, 2);
  psp_store_u8(CTX + 1464, 3);
  EXPECT_EQ(frame(3, 0x2008), 0u);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u16(CTX + 1458), 1u);
  psp_store_u16(POUCH + 4 * 5, 0);  // the second ingredient used up
  // The wait goes from 1 to 0, and step 3 runs on into step 4 within the frame; that is why the
  // give call is in the same log. The step stays 4 because the answer leads to no result piece.
  EXPECT_EQ(frame(3, 0x2010), 0x10u);
  EXPECT_EQ(seen, (std::vector<std::string>{"known " + n(RECORD), "effect 1", "give 812 2"}));
  EXPECT_EQ(psp_load_u16(CTX + 1460), 812u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 836u);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 4u);
  EXPECT_EQ(psp_load_u8(CTX + 1456), 2u);
  EXPECT_EQ(psp_load_u8(CTX + 1457), 255u);
  // A failed roll: item 155, one of it. The first ingredient used up this time.
  psp_store_u16(POUCH + 4 * 2, 0);
  psp_store_u16(CTX + 1458, 1);
  // -1 is not above zero, so the failure branch runs: no recipe is marked known, and the stored
  // result stays 700 while the combined item becomes 155.
  psp_store_u16(CTX + 1462, 0xFFFF);
  psp_store_u16(CTX + 1460, 700);
  psp_store_u8(CTX + 1464, 3);
  psp_store_u16(POUCH + 4 * 2, 0);  // now the first ingredient is used up too
  EXPECT_EQ(frame(3, 0), 0u);
  EXPECT_EQ(psp_load_u8(CTX + 1456), 255u);
  EXPECT_EQ(seen, (std::vector<std::string>{"effect 2", "give 155 1"}));
  EXPECT_EQ(psp_load_u16(CTX + 1462), 155u);
  EXPECT_EQ(psp_load_u16(CTX + 1460), 700u);
  EXPECT_EQ(psp_load_u16(CTX + 1532), 179u);
  EXPECT_EQ(psp_load_u8(CTX + 1456), 255u);
}

TEST_F(CombinationPageTest, GiveResultsGoThroughTheResultTable) {
  fake_fn(eb::sound_obj_start::address, [this] { seen.push_back("obj " + n(reg(R_A1))); });
  fake_fn(eb::sound_play_table_entry::address, [this] { seen.push_back("item sound " + n(reg(R_A1))); });
  fake_fn(eb::ui_request_push::address, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    seen.push_back("push " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
  });
  u32 give = 0;
  fake_fn(eb::ui_item_give_notify::address, [&] { reg(R_V0) = give; });
  // The index is the answer plus 1: -1 and 5 lead to the re-check, 0, 1 and 3 to the sound, 2 and
  // 4 to the notice.
  const u32 table[7] = {eb::combine_result_recheck::address, eb::combine_result_sound::address,
                        eb::combine_result_sound::address,   eb::combine_result_notice::address,
                        eb::combine_result_sound::address,   eb::combine_result_notice::address,
                        eb::combine_result_recheck::address};
  for (u32 k = 0; k < 7; ++k) psp_store_u32(0x08930984 + 4 * k, table[k]);
  // The rows with 0x80 set are recipes learned before: they wait 1 frame instead of 30 and play no
  // sound. Item 0xFFF0 reaches the notice sign-extended as 0xFFFFFFF0. Answer 6 gives index 7, and
  // 0xFFFE gives -1, which is huge when compared unsigned, so neither jumps.
  struct Case {
    u32 result, flags, item, slot;
    std::vector<std::string> calls;
    u32 state, wait;
  } cases[] = {
      {0, 0x08, 812, 1, {"item sound 812"}, 5, 30},
      {0, 0x08, 812, 2, {}, 5, 30},  // another character's result plays no sound
      {1, 0x88, 812, 1, {}, 5, 1},
      {3, 0x08, 155, 1, {"obj 6393"}, 5, 30},
      {2, 0x08, 812, 1, {"push 1 3 812"}, 5, 30},
      {4, 0x88, 0xFFF0, 1, {"push 1 3 " + n(0xFFFFFFF0)}, 5, 1},
      {0xFFFF, 0x208, 812, 1, {}, 6, 99},
      {5, 0x208, 812, 1, {}, 6, 99},
      {6, 0x08, 812, 1, {}, 4, 99},  // out of the table: nothing
      {0xFFFE, 0x08, 812, 1, {}, 4, 99},
  };
  for (const Case& c : cases) {
    give = c.result;
    psp_store_u8(CTX + 1464, 4);
    psp_store_u32(CTX + 1320, c.flags);
    psp_store_u16(CTX + 1462, c.item);
    psp_store_u16(CHARACTER + 486, c.slot);
    // 99 shows whether a piece set the wait; the re-check and the answers outside the table must
    // leave it.
    psp_store_u16(CTX + 1458, 99);
    psp_store_u8(CTX + 1414, 9);
    EXPECT_EQ(frame(4, 0x40), 0x40u);
    EXPECT_EQ(seen, c.calls) << c.result;
    EXPECT_EQ(psp_load_u8(CTX + 1464), c.state) << c.result;
    EXPECT_EQ(psp_load_u16(CTX + 1458), c.wait) << c.result;
    if (c.state == 5) {
      EXPECT_EQ(psp_load_u32(CTX + 1320), c.flags & ~0x08u);
    }
    if (c.state == 6) {
      // Of 0x208 only bit 0x200 is cleared here. The combining bit 0x08 stays set until step 6 has
      // re-checked the picks.
      EXPECT_EQ(psp_load_u32(CTX + 1320), 0x08u);
      EXPECT_EQ(psp_load_u8(CTX + 1414), 0u);
    }
  }
}

TEST_F(CombinationPageTest, WaitStateAndRecheck) {
  // Step 5 accepts the buttons in 0xF3F0. SELECT and START (0x0009), 0x0C00 and bit 16 lie outside
  // it and leave the page waiting. While the wait is above zero, even CROSS is ignored and the
  // count just drops by one.
  struct Case {
    u32 wait, pad, held, state, wait_after;
    bool sound;
  } cases[] = {
      {2, 0x4000, 0, 5, 1, false}, {0, 0x0010, 0, 2, 0, true},  {0, 0x8000, 0, 2, 0, true},
      {0, 0x0009, 0, 5, 0, false}, {0, 0x0C00, 0, 5, 0, false}, {0, 0, 0x4000, 2, 0, true},
      {0, 0x10000, 0, 5, 0, false}, {0, 0x2000, 0, 2, 0, true},  // circle counts, and is dropped
  };
  for (const Case& c : cases) {
    psp_store_u8(CTX + 1464, 5);
    psp_store_u16(CTX + 1458, c.wait);
    psp_store_u32(0x08A62C74, c.held);
    EXPECT_EQ(frame(5, c.pad), c.pad & 0xDFFF) << c.pad;
    EXPECT_EQ(psp_load_u8(CTX + 1464), c.state) << c.pad;
    EXPECT_EQ(psp_load_u16(CTX + 1458), c.wait_after);
    EXPECT_EQ(seen, c.sound ? std::vector<std::string>{"sound 19"} : std::vector<std::string>{}) << c.pad;
  }
  u32 recipe = RECORD;
  fake_fn(eb::item_combination_find::address, [&] {
    EXPECT_EQ(reg(R_A0), STORAGE);
    EXPECT_EQ(reg(R_A1), 502u);
    EXPECT_EQ(reg(R_A2), 505u);
    EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1), 0u);
    seen.push_back("find");
    reg(R_V0) = recipe;
  });
  psp_store_u8(CTX + 1327, 1);
  picks(2, 5);
  psp_store_u8(CTX + 1464, 6);
  EXPECT_EQ(frame(6, 0x2001), 1u);
  EXPECT_EQ(psp_load_u8(CTX + 1464), 6u);  // the notice is still shown
  psp_store_u8(CTX + 1327, 0);
  // The second pick is compared only when the first still matches, so with both items changed just
  // the first is dropped. A missing pick also skips the recipe search, which is why those rows log
  // no call.
  struct Recheck {
    u32 first_item, second_item, found;
    std::vector<std::string> calls;
    u32 first, second, help;
  } rechecks[] = {
      {502, 505, RECORD, {"find"}, 2, 5, 0x4},
      {502, 505, 0, {"find"}, 255, 255, 0},  // the page reset
      {1, 1, RECORD, {}, 255, 5, 0x4},  // the second pick is left alone when the first changed
      {502, 1, RECORD, {}, 2, 255, 0x4},
  };
  for (const Recheck& r : rechecks) {
    picks(2, 5);
    // Slot 2 is at POUCH + 8 and slot 5 at POUCH + 20, the slots given to picks().
    psp_store_u16(POUCH + 8, r.first_item);
    psp_store_u16(POUCH + 20, r.second_item);
    psp_store_u8(CTX + 1464, 6);
    psp_store_u32(CTX + 1320, 0x08);
    psp_store_u32(CTX + 1512, 0x4);
    recipe = r.found;
    EXPECT_EQ(frame(6, 0x4000), 0x4000u);
    EXPECT_EQ(seen, r.calls);
    EXPECT_EQ(psp_load_u8(CTX + 1456), r.first);
    EXPECT_EQ(psp_load_u8(CTX + 1457), r.second);
    // Losing one pick still leads to the confirmation, whose own check can find the item in
    // another slot. Only the reset after a lost recipe empties both picks and ends in step 0.
    EXPECT_EQ(psp_load_u8(CTX + 1464), r.first == 255 && r.second == 255 ? 0u : 2u);
    EXPECT_EQ(psp_load_u32(CTX + 1320), 0x200u);
    EXPECT_EQ(psp_load_u32(CTX + 1512), r.help);
  }
}

}  // namespace
