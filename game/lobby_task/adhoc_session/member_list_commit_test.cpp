// The member list commit: hiring into the roster or the placed list with the price, the log and
// the source removal, the identity recorded from the held member, the roster dismissal, and the
// take-back into the held member.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/member_list_entry.h"
#include "game_records/lobby_task/member_list_menu.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Each guest object has its own address, so a fake's a0 check catches a call that was given the
// wrong object.
constexpr u32 MENU = 0x08A10000, STATE = 0x08A20000, LOBBY = 0x08A40000, RANKS = 0x08A50000, RECORDS = 0x08A58000;
constexpr u32 CHARS = 0x08A60000;

using Log = std::vector<std::string>;

// Every callee is faked and logs one line, so a test reads the commit as an ordered script of
// calls. The fakes for memcpy, memset and memcmp also do the real work, because the tests or the
// commit itself depend on the resulting bytes or result.
class MemberListCommitTest : public CallLinesTest {
 protected:
  // The defaults take the quiet path: prices are already on, so no flag 37 is set, and the
  // character lookup succeeds. Roster mode is off until a test turns it on.
  u32 roster_flag = 0, prices_flag = 1, character = 0x08A61000;

  u32 byte_of(u32 offset) { return psp_load_u8(MENU + offset); }
  static u32 entry(u32 i) { return MENU + MEMBER_LIST_MENU_ENTRIES + MEMBER_LIST_ENTRY_SIZE * i; }
  // The member record starts 8 bytes into its 120-byte entry, so the log shows entry 2's record as
  // member2+8 and its identity, at +96 of the record, as member2+104.
  static u32 member(u32 i) { return entry(i) + MEMBER_LIST_ENTRY_MEMBER; }
  static u32 slot(u32 s) { return STATE + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * s; }
  // Printed as signed, so that the negated price reads -1500 and not 4294965796.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
  // Turns a guest address into a readable name. Entries are tested before the menu because they
  // are addressed from MENU and could otherwise print as menu offsets. A slot name drops the
  // offset within the slot, and an unknown address prints as a number.
  static std::string at(u32 a) {
    if (a >= entry(0) && a < entry(5))
      return "member" + std::to_string((a - entry(0)) / 120) + "+" + std::to_string((a - entry(0)) % 120);
    if (a >= slot(0) && a < slot(13)) return "slot" + std::to_string((a - slot(0)) / 112);
    if (a >= MENU && a < MENU + 700) return "menu+" + std::to_string(a - MENU);
    return n(a);
  }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, RANKS);
    psp_store_u32(GAME_SUB_RECORDS_PTR, RECORDS);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    // First roster slot of each page; the commit adds the cursor to it, so page 1 with cursor 2
    // means slot 6.
    const u8 dismiss[3] = {0, 4, 9};
    for (u32 p = 0; p < 3; ++p) psp_store_u8(MEMBER_ROSTER_PAGE_DISMISS_SLOTS + p, dismiss[p]);
    // The cursor rests on entry 2, so a commit that ignored it and used entry 0 would show in the
    // log.
    psp_store_u8(MENU + MEMBER_LIST_MENU_LIST_CURSOR, 2);
    psp_store_u32(entry(2) + MEMBER_LIST_ENTRY_PRICE, 1500);
    // Each byte is 0x20 plus its offset, which makes a misplaced copy visible. The number byte is
    // therefore 0x21, logged as 33, and the identity runs from 0x80 to 0x8F.
    for (u32 b = 0; b < 112; ++b) psp_store_u8(member(2) + b, 0x20 + b);
    // 0xFF is the mark for no member recorded.
    psp_store_u8(MENU + MEMBER_LIST_MENU_RECORDED_ID, 0xFF);
    logged_line(lt::lobby_menu_sound::address, "sound", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
    });
    logged_line(eb::balance_add_clamped::address, "money", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    // One fake answers for both flags: 93 gives roster_flag, and any other number gives
    // prices_flag.
    logged_line(eb::progress_flag_test::address, "test", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = reg(R_A1) == 93 ? roster_flag : prices_flag;
    });
    logged_line(eb::progress_flag_set::address, "set", [](const guest_call& c) { return c.name + " " + n(c.arg(1)); });
    logged_line(eb::progress_flag_clear::address, "clear", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    });
    // Copying the first byte is enough here. It is the state byte and arrives as 0x20, so the 8 or
    // 4 checked later proves that the commit writes the status after the copy.
    logged_line(lt::exchange_record_assign::address, "copy", {}, [this] {
      note(" " + at(reg(R_A0)) + " " + at(reg(R_A1)));
      psp_store_u8(reg(R_A0), psp_load_u8(reg(R_A1)));
    });
    logged_line(gs::partner_ranking_enter::address, "rank", {}, [this] {
      EXPECT_EQ(reg(R_A0), RECORDS);
      note(" " + at(reg(R_A1)));
    });
    logged_line(gs::partner_summary_rebuild::address, "summary", {}, [this] {
      EXPECT_EQ(reg(R_A0), RECORDS);
    });
    logged_line(eb::stamp_local_time::address, "stamp", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    logged_line(gs::roster_member_add::address, "place", {}, [this] {
      EXPECT_EQ(reg(R_A0), RANKS);
      note(" " + at(reg(R_A1)) + " " + n(reg(R_A2)));
    });
    logged_line(eb::memcpy::address, "memcpy", {}, [this] {
      note(" " + at(reg(R_A0)) + " " + at(reg(R_A1)) + " " + n(reg(R_A2)));
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    logged_line(eb::memset::address, "memset", {}, [this] {
      note(" " + at(reg(R_A0)) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)));
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // Stops at the first differing byte and returns the signed difference; the commit looks only
    // at whether it is zero.
    logged_line(eb::memcmp::address, "memcmp", {}, [this] {
      note(" " + at(reg(R_A0)) + " " + at(reg(R_A1)) + " " + n(reg(R_A2)));
      s32 d = 0;
      for (u32 i = 0; i < reg(R_A2) && d == 0; ++i)
        d = static_cast<s32>(psp_load_u8(reg(R_A0) + i)) - static_cast<s32>(psp_load_u8(reg(R_A1) + i));
      reg(R_V0) = static_cast<u32>(d);
    });
    logged_line(lt::exchange_list_a_remove::address, "remove", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
    });
    // Returns the character member, which a test sets to 0 to play a failed lookup.
    logged_line(lt::lobby_char_find_id::address, "find 7", {}, [this] {
      EXPECT_EQ(reg(R_A0), CHARS);
      EXPECT_EQ(reg(R_A1), 7u);
      reg(R_V0) = character;
    });
    logged_line(gs::roster_member_remove::address, "unplace", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RANKS);
    });
  }
  // View and source choose the path through the commit. Other state carries over between runs in
  // one test, so a test resets what an earlier run changed.
  void run(u32 view, u32 source) {
    psp_store_u8(MENU + MEMBER_LIST_MENU_VIEW, view);
    psp_store_u8(MENU + MEMBER_LIST_MENU_SOURCE, source);
    clear_log();
    reg(R_A0) = MENU;
    call(lt::member_list_commit::address);
  }
};

TEST_F(MemberListCommitTest, AnOfferIsPlaced) {
  run(0, 0);
  // The price of 1500 is passed negated, and the removal names cursor 2 and source 0. Flag 37
  // tests as set, so no set line follows.
  EXPECT_EQ(lines(), (Log{"sound 8", "money -1500", "test 93", "place member2+8 0", "stamp 2 33", "remove 2 0",
                      "test 37"}));
  prices_flag = 0;  // the first take-in turns prices on
  run(0, 0);
  EXPECT_EQ(lines().back(), "set 37");
}

TEST_F(MemberListCommitTest, InRosterModeAnOfferIsHiredIntoTheFirstFreeSlot) {
  roster_flag = 1;
  // Any non-zero state marks a slot as taken, so the search passes 0 to 2 and stops at 3.
  for (u32 s = 0; s < 3; ++s) psp_store_u8(slot(s) + ROSTER_RECORD_STATE, 4);
  // Stale mark and drawn id of the slot about to be filled; both have to be 0 after the hire.
  psp_store_u8(STATE + GAME_STATE_RECORD_MARKS + 3, 0x77);
  psp_store_u16(slot(3) + 16, 0x5555);
  run(0, 0);
  EXPECT_EQ(lines(), (Log{"sound 8", "money -1500", "test 93", "copy slot3 member2+8", "rank member2+8", "summary",
                      "stamp 3 33", "remove 2 0", "test 37"}));
  EXPECT_EQ(psp_load_u8(slot(3) + ROSTER_RECORD_STATE), 4u);  // slots from 3 on get 4
  EXPECT_EQ(psp_load_u16(slot(3) + 16), 0u);
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_RECORD_MARKS + 3), 0u);

  // Slot 3 stays taken from the first hire, so freeing slot 2 makes it the first free one, just
  // below the boundary between status 8 and status 4.
  psp_store_u8(slot(2) + ROSTER_RECORD_STATE, 0);
  run(0, 0);
  EXPECT_EQ(psp_load_u8(slot(2) + ROSTER_RECORD_STATE), 8u);  // the first three slots get 8

  psp_store_u8(slot(0) + ROSTER_RECORD_STATE, 0);  // the search starts at slot 0
  run(0, 0);
  EXPECT_EQ(lines().at(3), "copy slot0 member2+8");

  // With all 13 slots taken the search ends at 13, and the copy, rank and summary calls drop out
  // of the log.
  for (u32 s = 0; s < 13; ++s) psp_store_u8(slot(s) + ROSTER_RECORD_STATE, 1);
  run(0, 0);  // no free slot: paid and logged all the same
  EXPECT_EQ(lines(), (Log{"sound 8", "money -1500", "test 93", "stamp 3 33", "remove 2 0", "test 37"}));
}

TEST_F(MemberListCommitTest, TheHeldMemberIsRecordedWhenTaken) {
  roster_flag = 1;  // not read for the held member
  run(0, 1);
  // There is no "test 93" line, because a non-zero source skips the roster flag. The recording
  // comes before the removal, while the entry still holds the member that the identity is read
  // from.
  EXPECT_EQ(lines(), (Log{"sound 8", "money -1500", "place member2+8 1", "stamp 2 33", "memcpy menu+620 member2+104 16",
                      "clear 48", "remove 2 1", "test 37"}));
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_RECORDED_ID), 0x21u);
  // Last of the 16 identity bytes: record offset 96 + 15 = 111.
  EXPECT_EQ(psp_load_u8(MENU + MEMBER_LIST_MENU_RECORDED_IDENTITY + 15), 0x20u + 111);

  // The first run left 0x21 here; without the reset the check below could not tell whether source
  // 2 recorded anything.
  psp_store_u8(MENU + MEMBER_LIST_MENU_RECORDED_ID, 0xFF);
  run(0, 2);  // another source is not recorded
  EXPECT_EQ(lines(), (Log{"sound 8", "money -1500", "place member2+8 2", "stamp 2 33", "remove 2 2", "test 37"}));
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_RECORDED_ID), 0xFFu);
}

TEST_F(MemberListCommitTest, RosterModeDismissesTheSlotOfPageAndCursor) {
  roster_flag = 1;
  psp_store_u8(MENU + MEMBER_LIST_MENU_ROSTER_PAGE, 1);
  psp_store_u8(MENU + MEMBER_LIST_MENU_LIST_CURSOR, 2);  // slot 4 + 2
  psp_store_u16(STATE + GAME_STATE_RECORD_BITS, 0xFFFF);
  // A slot's pair takes 8 bytes, so slot 6 owns +48 and +52, while +56 is the first word of slot 7
  // and has to survive.
  psp_store_u32(STATE + GAME_STATE_RECORD_PAIRS + 48, 0x11111111);
  psp_store_u32(STATE + GAME_STATE_RECORD_PAIRS + 52, 0x22222222);
  psp_store_u32(STATE + GAME_STATE_RECORD_PAIRS + 56, 0x33333333);
  run(1, 0);
  EXPECT_EQ(lines(), (Log{"sound 8", "test 93", "memset slot6 0 112", "summary"}));
  // Bit 6 alone is cleared: 0xFFFF & ~(1 << 6) = 0xFFBF.
  EXPECT_EQ(psp_load_u16(STATE + GAME_STATE_RECORD_BITS), 0xFFBFu);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_RECORD_PAIRS + 48), 0u);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_RECORD_PAIRS + 52), 0u);
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_RECORD_PAIRS + 56), 0x33333333u);
}

TEST_F(MemberListCommitTest, TheRecordedMemberGoesBackToTheHeldMember) {
  // Number and identity both match the member under the cursor, since 0x20 + 96 is its first
  // identity byte. The take-back needs both.
  psp_store_u8(MENU + MEMBER_LIST_MENU_RECORDED_ID, 0x21);
  for (u32 i = 0; i < 16; ++i) psp_store_u8(MENU + MEMBER_LIST_MENU_RECORDED_IDENTITY + i, 0x20 + 96 + i);
  const u32 held = STATE + GAME_STATE_SPECIAL_OFFER;
  // The 0xEE filler reaches 4 bytes past the record, to catch the byte-pair loops running over its
  // end.
  for (u32 b = 0; b < 112 + 4; ++b) psp_store_u8(held + b, 0xEE);  // and the record after it
  run(1, 0);
  EXPECT_EQ(lines(), (Log{"sound 8", "test 93", "find 7", "memcmp menu+620 member2+104 16", "set 48", "unplace 2"}));
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_RECORDED_ID), 0xFFu);
  for (u32 b = 0; b < 112; ++b) {
    const bool kept = b == 23 || (b >= 45 && b < 48);  // the gaps keep their bytes
    EXPECT_EQ(psp_load_u8(held + b), kept ? 0xEEu : 0x20u + b) << b;
  }
  for (u32 b = 112; b < 116; ++b) EXPECT_EQ(psp_load_u8(held + b), 0xEEu) << b;
}

// Each case breaks one condition of the take-back in the order the commit checks them: no
// character found, another number, another identity. The first two end before memcmp, and all
// three still remove the member from the placed list.
TEST_F(MemberListCommitTest, AnotherMemberOnlyLeavesThePlacedList) {
  const u32 held = STATE + GAME_STATE_SPECIAL_OFFER;
  struct Case {
    u32 character, recorded, identity_seed;
    Log log;
  } const cases[] = {
      {0, 0x21, 0x80, {"sound 8", "test 93", "find 7", "unplace 2"}},
      {0x08A61000, 0x22, 0x80, {"sound 8", "test 93", "find 7", "unplace 2"}},
      {0x08A61000, 0x21, 0x81, {"sound 8", "test 93", "find 7", "memcmp menu+620 member2+104 16", "unplace 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recorded * 1000 + c.identity_seed);
    character = c.character;
    psp_store_u8(MENU + MEMBER_LIST_MENU_RECORDED_ID, c.recorded);
    // Seed 0x80 reproduces the member's identity; 0x81 differs from the first byte on.
    for (u32 i = 0; i < 16; ++i) psp_store_u8(MENU + MEMBER_LIST_MENU_RECORDED_IDENTITY + i, c.identity_seed + i);
    // One marked byte is enough, since the take-back copy begins at offset 0 and would replace it
    // with 0x20.
    psp_store_u8(held, 0xEE);
    run(1, 0);
    EXPECT_EQ(lines(), c.log);
    // A member that is not taken back leaves the record as it was, so the recorded one can still
    // be matched later.
    EXPECT_EQ(byte_of(MEMBER_LIST_MENU_RECORDED_ID), c.recorded);
    EXPECT_EQ(psp_load_u8(held), 0xEEu);
  }
}

// View 2 is the first value past the known ones, and 0x80 sign-extends to a negative number. Both
// leave before the sound, so the log stays empty.
TEST_F(MemberListCommitTest, OtherViewsChangeNothing) {
  run(2, 0);
  EXPECT_TRUE(lines().empty());
  run(0x80, 0);
  EXPECT_TRUE(lines().empty());
}

}  // namespace
