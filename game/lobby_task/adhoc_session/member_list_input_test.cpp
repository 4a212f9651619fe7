// The member list's pad steps: cancel, accept and refusal of an entry, the roster mode's slots and
// pages, the cursor step, and the yes/no confirmation's table of pad answers.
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
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 MENU = 0x08A10000, STATE = 0x08A20000, LOBBY = 0x08A40000, CONTEXT = 0x08A90000;
constexpr u32 LEFT = 0x0080, RIGHT = 0x0020, CIRCLE = 0x2000, CROSS = 0x4000;

using Log = std::vector<std::string>;

class MemberListInputTest : public CallLinesTest {
 protected:
  u32 pad = 0, roster_flag = 0, page_moved = 0;

  u32 byte_of(u32 offset) { return psp_load_u8(MENU + offset); }
  static u32 entry(u32 i) { return MENU + MEMBER_LIST_MENU_ENTRIES + MEMBER_LIST_ENTRY_SIZE * i; }
  static u32 slot(u32 s) { return STATE + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * s; }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    // The pages split thirteen slots without gap or overlap: page 0 holds slots 0 to 3, page 1
    // slots 4 to 8, page 2 slots 9 to 12.
    const u8 first[3] = {0, 4, 9}, counts[3] = {4, 5, 4};
    for (u32 p = 0; p < 3; ++p) {
      psp_store_u8(MEMBER_ROSTER_PAGE_FIRST_SLOTS + p, first[p]);
      psp_store_u8(MEMBER_ROSTER_PAGE_SLOT_COUNTS + p, counts[p]);
    }
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = 0xFFFF0000 | pad;  // the low half counts
    });
    logged_line(lt::lobby_menu_sound::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
    });
    logged_line(eb::progress_flag_test::address, "roster flag", {}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 93u);
      reg(R_V0) = roster_flag;
    });
    logged_line(eb::menu_cursor_input::address, "slots", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2)) + " " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), MENU + MEMBER_LIST_MENU_LIST_CURSOR);
      // Writing 3 through the pointer shows whether the step leaves the callee's cursor in place
      // or resets it after a page change.
      psp_store_u8(reg(R_A1), 3);
    });
    logged_line(eb::menu_cursor_input_lr::address, "pages", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2)) + " " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), MENU + MEMBER_LIST_MENU_ROSTER_PAGE);
      reg(R_V0) = page_moved;
    });
    logged_line(lt::cursor_step_wrap::address, "wrap", [](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(1))) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      // The step stores the result as one byte, so the 0x100 bit must vanish and leave 4.
      reg(R_V0) = 0x100 | 4;
    });
  }
  u32 list(u32 buttons) {
    pad = buttons;
    clear_log();
    reg(R_A0) = MENU;
    call(lt::member_list_input_step::address);
    return reg(R_V0);
  }
  u32 yes_no(u32 buttons, u32 choice) {
    pad = buttons;
    psp_store_u8(MENU + MEMBER_LIST_MENU_ANSWER, choice);
    clear_log();
    reg(R_A0) = MENU;
    call(lt::yes_no_input_step::address);
    return reg(R_V0);
  }
};

// Both buttons are down, and cancel wins. The missing roster flag line shows that circle is
// answered before the mode is worked out.
TEST_F(MemberListInputTest, CircleCancelsFirst) {
  EXPECT_EQ(list(CIRCLE | CROSS), 3u);
  EXPECT_EQ(lines(), (Log{"sound 3"}));
}

TEST_F(MemberListInputTest, CrossTakesASelectableEntry) {
  psp_store_u8(MENU + MEMBER_LIST_MENU_LIST_CURSOR, 2);
  // Each row is entry state, result, sound. Only state 0 is accepted; a marked entry (1) and an
  // empty one (2) are refused alike.
  const u32 cases[][3] = {{0, 0, 0}, {1, 1, 7}, {2, 1, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    psp_store_u32(entry(2) + MEMBER_LIST_ENTRY_STATE, c[0]);
    EXPECT_EQ(list(CROSS), c[1]);
    EXPECT_EQ(lines(), (Log{"roster flag", "sound " + std::to_string(c[2])}));
  }
  psp_store_u8(MENU + MEMBER_LIST_MENU_SOURCE, 1);  // the held member: the flag is not read
  psp_store_u32(entry(2) + MEMBER_LIST_ENTRY_STATE, 0);
  EXPECT_EQ(list(CROSS), 0u);
  EXPECT_EQ(lines(), (Log{"sound 0"}));
}

TEST_F(MemberListInputTest, TheCursorWrapsOverTheEntries) {
  // The cursor is a signed byte, so 0xFF has to reach the wrap call as -1, while the range is
  // passed unsigned.
  psp_store_u8(MENU + MEMBER_LIST_MENU_LIST_CURSOR, 0xFF);
  psp_store_u8(MENU + MEMBER_LIST_MENU_CURSOR_RANGE, 5);
  roster_flag = 1;  // the take-in view is not roster mode
  // The step tests no bit 0x10 itself, so the press falls through to the cursor call. The view
  // byte is still 0, which keeps roster mode off although the flag is set.
  EXPECT_EQ(list(0x10), 2u);
  EXPECT_EQ(lines(), (Log{"roster flag", "wrap -1 5"}));
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_LIST_CURSOR), 4u);
}

TEST_F(MemberListInputTest, RosterModeWorksOnTheRosterSlotsByPage) {
  roster_flag = 1;
  psp_store_u8(MENU + MEMBER_LIST_MENU_VIEW, 1);
  psp_store_u8(MENU + MEMBER_LIST_MENU_ROSTER_PAGE, 1);
  psp_store_u8(MENU + MEMBER_LIST_MENU_LIST_CURSOR, 2);
  // The slot is the page's first slot plus the cursor, 4 + 2 = 6. Any nonzero state there is
  // accepted, the reverse of the entry list, where 0 is the one that can be taken.
  psp_store_u8(slot(6) + ROSTER_RECORD_STATE, 4);  // page 1 starts at slot 4
  EXPECT_EQ(list(CROSS), 0u);
  EXPECT_EQ(lines(), (Log{"roster flag", "sound 0"}));
  psp_store_u8(slot(6) + ROSTER_RECORD_STATE, 0);
  EXPECT_EQ(list(CROSS), 2u);  // an empty slot is not a refusal
  EXPECT_EQ(lines(), (Log{"roster flag", "sound 7"}));

  // Both cursor calls get the same pad word (0x40, logged as 64), first with the page's 5 slots
  // and then with the 3 pages. No page change is reported, so the 3 written by the slot call
  // stays.
  EXPECT_EQ(list(0x40), 2u);
  EXPECT_EQ(lines(), (Log{"roster flag", "slots 64 5", "pages 64 3"}));
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_LIST_CURSOR), 3u);
  page_moved = 1;  // a new page starts on its first slot
  // The slot call writes 3 again during this press, so a final 0 proves that the reset comes after
  // both calls.
  EXPECT_EQ(list(0x20), 2u);
  EXPECT_EQ(byte_of(MEMBER_LIST_MENU_LIST_CURSOR), 0u);
}

TEST_F(MemberListInputTest, TheYesNoQuestion) {
  // The rows also fix the priority when buttons are held together: cross, circle, left, right.
  // Choices 2 and 5 are neither yes nor no: cross treats them as no, left turns them to 0 and
  // right to 1.
  struct Case {
    u32 pad, choice, result, after;
    const char* sound;
  } const cases[] = {
      {CROSS | CIRCLE, 0, 0, 0, nullptr}, {CROSS, 1, 3, 1, "sound 3"}, {CROSS, 2, 3, 2, "sound 3"},
      {CIRCLE, 1, 3, 1, "sound 3"},        {CIRCLE, 0, 2, 1, "sound 3"}, {LEFT, 0, 2, 0, nullptr},
      {LEFT, 1, 2, 0, "sound 1"},          {LEFT | RIGHT, 2, 2, 0, "sound 1"}, {RIGHT, 1, 2, 1, nullptr},
      {RIGHT, 0, 2, 1, "sound 1"},         {RIGHT, 5, 2, 1, "sound 1"},   {0x10, 0, 2, 0, nullptr},
      {CIRCLE | LEFT, 0, 2, 1, "sound 3"}, {0x0001, 0, 2, 0, nullptr},
  };
  for (const Case& c : cases) {
    // The label is the sum in decimal, so cross with choice 1 appears as 16385. No two rows share
    // a sum.
    SCOPED_TRACE(c.pad + c.choice);
    EXPECT_EQ(yes_no(c.pad, c.choice), c.result);
    EXPECT_EQ(byte_of(MEMBER_LIST_MENU_ANSWER), c.after);
    // A null sound demands an empty log, so a confirmed yes, or a move to the side already chosen,
    // must be silent.
    EXPECT_EQ(lines(), c.sound != nullptr ? Log{c.sound} : Log{});
  }
}

}  // namespace
