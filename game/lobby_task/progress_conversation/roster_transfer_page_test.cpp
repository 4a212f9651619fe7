// The roster menu's transfer page and the move into storage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Guest addresses for the objects the page works on. Each has its own base, so the checks in the
// fakes can tell which object was passed.
constexpr u32 MENU = 0x08C00000, GS = 0x08A00000, LOBBY = 0x08B10000, MENU_CONTEXT = 0x08B20000,
              CONTROLLER = 0x08B30000, SUB_RECORDS = 0x08B40000;

// Prints the register as signed, so a wrapped difference such as 0xFFFFFFFF appears in the log as
// -1.
std::string num(u32 v) { return std::to_string(kit::as_signed(v)); }
u32 active(u32 i) { return GS + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * i; }
u32 stored(u32 k) { return GS + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * k; }

// Runs the transfer page with its callees replaced by fakes that append to one log. Tests compare
// the whole log, so an extra, missing or reordered call fails just like a wrong argument.
class RosterTransferPageTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CONTEXT);
    psp_store_u32(NETLINK_PEER_TABLE_PTR, CONTROLLER);
    psp_store_u32(GAME_SUB_RECORDS_PTR, SUB_RECORDS);
    // Position 1 of the list holds active record 2; active record 0 shares its identity.
    set(ROSTER_MENU_STATE_ORDER_LIST + 1, 2);
    set(ROSTER_MENU_STATE_LIST_CURSOR, 1);
    set(ROSTER_MENU_STATE_RECORD_COUNT, 3);
    // A nonzero state marks a record as occupied. The page skips the identity comparison for a
    // chosen record whose state is 0, so the default has to be nonzero.
    for (u32 i = 0; i < 5; ++i) psp_store_u8(active(i) + ROSTER_RECORD_STATE, 1);
    // Both identities hold 0x30..0x3F. A test breaks the match by changing a single byte of record
    // 2.
    for (u32 b = 0; b < 16; ++b) {
      psp_store_u8(active(0) + ROSTER_RECORD_IDENTITY + b, 0x30 + b);
      psp_store_u8(active(2) + ROSTER_RECORD_IDENTITY + b, 0x30 + b);
    }
    // 0xFF means that no record is targeted, so tests that never call order() expect no memcmp in
    // their logs.
    psp_store_u8(GS + GAME_STATE_OWN_MEMBER_INDEX, 0xFF);
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = pad;
    });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      log.push_back("sound:" + num(reg(R_A1)));
    });
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      // The first number is the offset of the cursor byte within the menu, which shows which field
      // the page lets the helper move; the others are the buttons and the entry count.
      log.push_back("cursor:" + num(reg(R_A1) - MENU) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)));
    });
    fake_fn(eb::menu_button_latch_value::address, [this] {
      log.push_back("latch:" + num(reg(R_A0)) + "," + num(reg(R_A1)));
      // Returning the flipped input makes the write-back visible: a 0 passed in must end up as 1
      // in the menu's field.
      reg(R_V0) = reg(R_A0) ^ 1;
    });
    fake_fn(eb::memcmp::address, [this] {
      EXPECT_EQ(reg(R_A2), 16u);
      // The division drops the identity's offset inside the record and leaves the record's index.
      log.push_back("memcmp:" + num((reg(R_A0) - GS - GAME_STATE_ROSTER_RECORDS) / ROSTER_RECORD_SIZE));
      u32 diff = 0;
      for (u32 b = 0; b < 16 && diff == 0; ++b) diff = psp_load_u8(reg(R_A0) + b) - psp_load_u8(reg(R_A1) + b);
      reg(R_V0) = diff;
    });
    // A wrong controller logs "bad", which no expected log contains.
    fake_fn(lt::ctl_request_10::address, [this] { log.push_back(reg(R_A0) == CONTROLLER ? "request10" : "bad"); });
    fake_fn(lt::ctl_request_10000_20000::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTROLLER);
      log.push_back("request10000:" + num(reg(R_A1)));
    });
    fake_fn(lt::roster_record_store_copy::address, [this] {
      EXPECT_EQ(reg(R_A0), SUB_RECORDS);
      log.push_back("copy:" + num((reg(R_A1) - GS - GAME_STATE_ROSTER_RECORDS) / ROSTER_RECORD_SIZE) + "," +
                    num(reg(R_A2)));
      // The slot arrives as a byte. A slot from 0 to 12 gets a base state of 8 (slots 0..2) or 4
      // (the rest) and reports success; 255 writes nothing and returns 0. The page's own change to
      // the state then shows on top of that base.
      const u32 slot = reg(R_A2) & 0xFF;
      if (slot < 13) psp_store_u8(stored(slot) + ROSTER_RECORD_STATE, slot < 3 ? 8 : 4);
      reg(R_V0) = slot < 13 ? 1 : 0;
    });
    fake_fn(eb::entry_select_state_reset::address, [this] { log.push_back(reg(R_A0) == GS ? "cancel" : "bad"); });
    fake_fn(eb::entry_select_drop_on_key::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log.push_back("drop:" + num((reg(R_A1) - GS - GAME_STATE_ROSTER_RECORDS) / ROSTER_RECORD_SIZE));
    });
  }
  // Executes one frame of the page in the given state. The log starts empty each time, but guest
  // memory carries over between runs, so looping tests must reset the fields they depend on.
  void run(u32 page_state, u32 buttons) {
    set(ROSTER_MENU_STATE_PAGE_STATE, page_state);
    pad = buttons;
    log.clear();
    reg(R_A0) = MENU;
    call(lt::roster_page_transfer::address);
  }
  static u32 field(u32 f) { return psp_load_u8(MENU + f); }
  static void set(u32 f, u32 v) { psp_store_u8(MENU + f, v); }
  static u32 page_state() { return field(ROSTER_MENU_STATE_PAGE_STATE); }
  // An order (state, target) aimed at active record 0, which has the chosen record's identity.
  static void order(u32 state, u32 target) {
    psp_store_u8(GS + GAME_STATE_OWN_MEMBER_FLAG, state);
    psp_store_u8(GS + GAME_STATE_OWN_MEMBER_INDEX, target);
  }

  Log log;
  u32 pad = 0;
};

TEST_F(RosterTransferPageTest, ActionChoice) {
  set(ROSTER_MENU_STATE_PAGE_FLAG, 1);
  set(ROSTER_MENU_STATE_CHOICE, 1);
  // 0x6000 holds both cancel (0x2000) and confirm (0x4000); cancel wins, clearing the page flag
  // and leaving the state at 0.
  run(0, 0x6000);
  EXPECT_EQ(log, (Log{"sound:3"}));
  EXPECT_EQ(page_state(), 0u);
  EXPECT_EQ(field(ROSTER_MENU_STATE_PAGE_FLAG), 0u);
  // With neither button held, the choice byte at offset 9 goes to the cursor helper with two
  // options.
  run(0, 0x10);
  EXPECT_EQ(log, (Log{"cursor:9,16,2"}));
  // The scene action never looks at the storage.
  for (u32 k = 0; k < 13; ++k) psp_store_u8(stored(k) + ROSTER_RECORD_STATE, 4);
  set(ROSTER_MENU_STATE_REFUSAL_BITS, 0xF0);
  set(ROSTER_MENU_STATE_LIST_CURSOR, 3);
  // The cursor at 3 and the refusal bits at 0xF0 are leftovers that a confirm must clear on
  // entering state 1.
  run(0, 0x4000);
  EXPECT_EQ(log, (Log{"sound:0"}));
  EXPECT_EQ(page_state(), 1u);
  EXPECT_EQ(field(ROSTER_MENU_STATE_LIST_CURSOR), 0u);
  EXPECT_EQ(field(ROSTER_MENU_STATE_REFUSAL_BITS), 0u);
  // The store action needs a free slot.
  set(ROSTER_MENU_STATE_CHOICE, 0);
  run(0, 0x4000);
  EXPECT_EQ(log, (Log{"sound:7"}));
  EXPECT_EQ(page_state(), 0u);
  // Frees the last of the 13 slots, so the search has to reach the end of the storage to succeed.
  psp_store_u8(stored(12) + ROSTER_RECORD_STATE, 0);
  set(ROSTER_MENU_STATE_RECORD_COUNT, 1);
  run(0, 0x4000);
  EXPECT_EQ(log, (Log{"sound:0"}));
  EXPECT_EQ(page_state(), 1u);
  EXPECT_EQ(field(ROSTER_MENU_STATE_REFUSAL_BITS), 4u);  // one record: nothing to pick
}

TEST_F(RosterTransferPageTest, PickingARecord) {
  struct Case {
    u32 pad;
    u8 action, refusals;
    Log log;
    u8 state, yes_no;
  };
  // Storing (action 0) goes to the confirm step 20 with 1 preselected, while action 1 goes
  // straight to 10. Refusal bits block a confirm but not a cancel. The cursor helper gets the list
  // cursor at offset 8 and the record count, 3.
  const Case cases[] = {
      {0x4000, 0, 0, {"sound:0"}, 20, 1},
      {0x4000, 1, 0, {"sound:0"}, 10, 0},
      {0x4000, 0, 4, {"sound:7"}, 1, 0},
      {0x4000, 1, 4, {"sound:7"}, 1, 0},
      {0x6000, 0, 0, {"sound:3"}, 0, 0},
      {0x2000, 0, 4, {"sound:3"}, 0, 0},
      {0x40, 0, 0, {"cursor:8,64,3"}, 1, 0},
  };
  for (const Case& c : cases) {
    // Identifies the failing case by number: pad 0x4000 with action 1 and refusals 4 prints 16384
    // + 10 + 4 = 16398.
    SCOPED_TRACE(c.pad + c.action * 10 + c.refusals);
    set(ROSTER_MENU_STATE_CHOICE, c.action);
    set(ROSTER_MENU_STATE_REFUSAL_BITS, c.refusals);
    set(ROSTER_MENU_STATE_YES_NO_CHOICE, 0);
    set(ROSTER_MENU_STATE_WARNING_MODE, 0);
    run(1, c.pad);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(page_state(), c.state);
    EXPECT_EQ(field(ROSTER_MENU_STATE_YES_NO_CHOICE), c.yes_no);
    EXPECT_EQ(field(ROSTER_MENU_STATE_WARNING_MODE), 0u);
  }
}

TEST_F(RosterTransferPageTest, WarningOnlyForThePlacedOrdersTarget) {
  // The warning needs an order in state 1, a target other than 0xFF, an occupied chosen record and
  // equal identities. The identities are compared last, so memcmp is missing from the log when an
  // earlier condition fails.
  const struct {
    u8 state, target;
    bool identity_same, chosen_empty, warned;
    Log log;
  } cases[] = {
      {1, 0, true, false, true, {"sound:0", "memcmp:0"}},
      {1, 0, false, false, false, {"sound:0", "memcmp:0"}},
      {0, 0, true, false, false, {"sound:0"}},
      {2, 0, true, false, false, {"sound:0"}},
      {1, 0xFF, true, false, false, {"sound:0"}},
      {1, 0, true, true, false, {"sound:0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state * 1000 + c.target * 10 + c.identity_same);
    order(c.state, c.target);
    // Changes just the last of the 16 bytes, so a shorter comparison would wrongly see a match.
    psp_store_u8(active(2) + ROSTER_RECORD_IDENTITY + 15, c.identity_same ? 0x3F : 0x40);
    psp_store_u8(active(2) + ROSTER_RECORD_STATE, c.chosen_empty ? 0 : 1);
    set(ROSTER_MENU_STATE_CHOICE, 0);
    set(ROSTER_MENU_STATE_YES_NO_CHOICE, 0);
    set(ROSTER_MENU_STATE_WARNING_MODE, 0);
    run(1, 0x4000);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(field(ROSTER_MENU_STATE_WARNING_MODE), c.warned ? 1u : 0u);
    // A warned page stays in state 1 and waits for the answer through its warning mode; otherwise
    // it moves on to 20 at once.
    EXPECT_EQ(page_state(), c.warned ? 1u : 20u);
    EXPECT_EQ(field(ROSTER_MENU_STATE_YES_NO_CHOICE), 1u);  // no preselected either way
  }
}

TEST_F(RosterTransferPageTest, WarningYesNo) {
  struct Case {
    u32 pad;
    u8 yes_no, action;
    Log log;
    u8 state, warning, yes_no_after;
  };
  // Cancel and a confirm on 1 both close the warning without calling the latch. A confirm on 0
  // first presets the choice for the next state, 1 for storing and 0 for action 1, and the latch
  // then flips it: 1 becomes 0, 0 becomes 1. The latch sees just the 0xA0 bits, so 0x1F reaches it
  // as 0.
  const Case cases[] = {
      {0x2000, 0, 0, {"sound:3"}, 1, 0, 0},
      {0x6000, 0, 0, {"sound:3"}, 1, 0, 0},
      {0x4000, 1, 0, {"sound:3"}, 1, 0, 1},
      {0x4000, 0, 0, {"sound:0", "latch:1,0"}, 20, 0, 0},
      {0x4000, 0, 1, {"sound:0", "latch:0,0"}, 10, 0, 1},
      {0x4020, 0, 1, {"sound:0", "latch:0,32"}, 10, 0, 1},  // the press is applied after the cross
      {0x80, 1, 0, {"latch:1,128"}, 1, 1, 0},
      {0x1F, 1, 0, {"latch:1,0"}, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad * 100 + c.yes_no * 10 + c.action);
    set(ROSTER_MENU_STATE_WARNING_MODE, 1);
    set(ROSTER_MENU_STATE_YES_NO_CHOICE, c.yes_no);
    set(ROSTER_MENU_STATE_CHOICE, c.action);
    run(1, c.pad);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(page_state(), c.state);
    EXPECT_EQ(field(ROSTER_MENU_STATE_WARNING_MODE), c.warning);
    EXPECT_EQ(field(ROSTER_MENU_STATE_YES_NO_CHOICE), c.yes_no_after);
    // The list cursor must survive the warning, since it still names the chosen record.
    EXPECT_EQ(field(ROSTER_MENU_STATE_LIST_CURSOR), 1u);
  }
}

TEST_F(RosterTransferPageTest, SceneActionReopensTheMenu) {
  set(ROSTER_MENU_STATE_MENU_STATE, 1);
  // State 10 acts without any confirm: even with both buttons held, the request is the sole call
  // logged.
  run(10, 0x6000);
  EXPECT_EQ(log, (Log{"request10"}));
  EXPECT_EQ(field(ROSTER_MENU_STATE_PENDING_APPLY), 1u);
  EXPECT_EQ(field(ROSTER_MENU_STATE_MENU_STATE), 0u);
  EXPECT_EQ(page_state(), 10u);
  // Other page states do nothing.
  for (u8 p : {2, 11, 22, 0xFF}) {
    run(p, 0x6000);
    EXPECT_TRUE(log.empty()) << int(p);
  }
}

TEST_F(RosterTransferPageTest, ConfirmStep) {
  struct Case {
    u32 pad;
    u8 yes_no;
    Log log;
    u8 state, after;
  };
  // Cancel returns to the list without the latch, even when confirm is held too. A confirm goes to
  // 21 on 0 and back to 1 on 1, and the latch still runs afterwards, so the stored choice ends up
  // flipped.
  const Case cases[] = {
      {0x2000, 0, {"sound:3"}, 1, 0},
      {0x6000, 0, {"sound:3"}, 1, 0},
      {0x4000, 0, {"sound:0", "latch:0,0"}, 21, 1},
      {0x4000, 1, {"sound:3", "latch:1,0"}, 1, 0},
      {0x40A0, 0, {"sound:0", "latch:0,160"}, 21, 1},
      {0x20, 0, {"latch:0,32"}, 20, 1},
      {0, 1, {"latch:1,0"}, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pad * 10 + c.yes_no);
    set(ROSTER_MENU_STATE_YES_NO_CHOICE, c.yes_no);
    run(20, c.pad);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(page_state(), c.state);
    EXPECT_EQ(field(ROSTER_MENU_STATE_YES_NO_CHOICE), c.after);
  }
}

TEST_F(RosterTransferPageTest, MoveIntoTheFirstFreeSlot) {
  // The expected status is the fake's base state plus 64 when bit 0 of the marks is set: slot 2
  // with marks 1 gives 8 + 64 = 72, slot 3 with 0xFF gives 4 + 64 = 68, and slot 12 with 0xFE
  // stays 4.
  const struct {
    u32 free_slot;  // 13: none
    u8 marks, stored_status;
  } cases[] = {{0, 0, 8}, {2, 1, 72}, {3, 0xFF, 68}, {12, 0xFE, 4}, {13, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.free_slot);
    // A free_slot of 13 matches no k, so every slot is filled and the page passes 255 as the slot.
    for (u32 k = 0; k < 13; ++k) psp_store_u8(stored(k) + ROSTER_RECORD_STATE, k == c.free_slot ? 0 : 4);
    psp_store_u8(active(2) + ROSTER_RECORD_MARK_BITS, c.marks);
    set(ROSTER_MENU_STATE_PENDING_APPLY, 0);
    run(21, 0);
    const std::string slot = c.free_slot < 13 ? num(c.free_slot) : "255";
    EXPECT_EQ(log, (Log{"copy:2," + slot, "drop:2", "request10000:0"}));
    if (c.free_slot < 13) { EXPECT_EQ(psp_load_u8(stored(c.free_slot) + ROSTER_RECORD_STATE), c.stored_status); }
    EXPECT_EQ(field(ROSTER_MENU_STATE_PENDING_APPLY), 1u);
    EXPECT_EQ(page_state(), 21u);
  }
}

// The order is cancelled only when it is in state 1, has a target and the identities match. The
// cancel comes after the copy and before the drop.
TEST_F(RosterTransferPageTest, MoveCancelsAPlacedOrderForTheRecord) {
  const struct {
    u8 state, target;
    bool same;
    Log log;
  } cases[] = {
      {1, 0, true, {"copy:2,0", "memcmp:0", "cancel", "drop:2", "request10000:0"}},
      {1, 0, false, {"copy:2,0", "memcmp:0", "drop:2", "request10000:0"}},
      {2, 0, true, {"copy:2,0", "drop:2", "request10000:0"}},
      {1, 0xFF, true, {"copy:2,0", "drop:2", "request10000:0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state * 1000 + c.target * 10 + c.same);
    // The fake copy leaves 8 in slot 0, so it has to be freed again for each case to log
    // "copy:2,0".
    psp_store_u8(stored(0) + ROSTER_RECORD_STATE, 0);
    order(c.state, c.target);
    psp_store_u8(active(2) + ROSTER_RECORD_IDENTITY, c.same ? 0x30 : 0x31);
    run(21, 0);
    EXPECT_EQ(log, c.log);
  }
}

}  // namespace
