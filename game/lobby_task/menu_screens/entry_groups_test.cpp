/*
 * Checks the group routines of the entry screen by running them on a screen object in guest
 * memory, with the flag, condition, button, cursor and sound calls faked. A test sets the mode
 * byte, the flags or the progress byte, runs one routine and then looks at v0, the bytes written
 * and the logged calls. The routines stay real among themselves: the input routine asks the real
 * lock test, which asks the real level routine. State set by one run therefore remains for the
 * next run in the same test.
 */
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 LOBBY = 0x08C10000;
constexpr u32 STATE = 0x08C20000;
constexpr u32 CONDITIONS = 0x08C30000;

// Arguments are logged as signed, so a cursor of 0xFFFF that was sign-extended shows as -1.
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

class EntryGroupsTest : public CallLinesTest {
 protected:
  // A logging fake whose line is its name and the entry registers `args` (0 = a0 .. 7 = t3).
  void logged_args(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    // The register list is copied into a vector because the array behind an initializer_list is
    // gone soon after this call, while the line is built later, when the guest makes the faked
    // call.
    logged_line(
        address, name,
        [kept = std::vector<int>(args)](const guest_call& c) {
          std::string line = c.name;
          for (int i : kept) line += " " + num(c.arg(i));
          return line;
        },
        std::move(body));
  }
  std::set<u32> flags;  // the record ids whose flag is set
  // The fakes read these when they are called, so a test can change them between runs without
  // registering the fakes again.
  u32 pad = 0, condition = 0, wrapped = 0;
  // The ids asked for, in order. run() does not empty this list, so it covers all runs of a test.
  std::vector<u32> flag_calls;
  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    fake_fn(eb::record_id_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      flag_calls.push_back(reg(R_A1));
      reg(R_V0) = flags.count(reg(R_A1)) ? 1 : 0;
    });
    // Answers from the same mode byte that mode() writes, so the fake and the routines that read
    // the byte directly cannot disagree.
    fake_fn(lt::rec_b105_below_2::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = psp_load_u8(SCREEN + 105) < 2 ? 1 : 0;
    });
    logged_args(gs::id_condition_checks::address, "condition", {1}, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      reg(R_V0) = condition;
    });
    logged_args(gs::id_condition_wrapper::address, "condition 20", {}, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      reg(R_V0) = condition;
    });
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // The upper half is filled with set bits as noise; the input routine keeps only the low 16
      // bits.
      reg(R_V0) = pad | 0x7FFF0000;
    });
    logged_args(lt::lobby_menu_sound::address, "sound", {1}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
    });
    logged_args(lt::cursor_step_wrap::address, "wrap", {1, 2}, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = wrapped;
    });
  }
  void mode(u32 m) { psp_store_u8(SCREEN + 105, m); }
  // Leaves a1 alone on purpose: locked() puts the group there before it calls this.
  u32 run(u32 address) {
    clear_log();
    reg(R_A0) = SCREEN;
    call(address);
    return reg(R_V0);
  }
  u32 level() { return run(lt::entry_level_reached::address); }
  u32 locked(u32 group) {
    reg(R_A1) = group;
    return run(lt::entry_group_locked::address);
  }
  // A row is 160 bytes, which is 80 ids of two bytes, so 79 is the last place. The last id of
  // group 12 lies at 128 + 1920 + 158 = 2206, still before the complete marks at 2221.
  void id(u32 group, u32 i, u32 value) { psp_store_u16(SCREEN + 128 + 160 * group + 2 * i, value); }
};

TEST_F(EntryGroupsTest, GroupIsCompleteWhenEveryIdOfItsRowIsFlagged) {
  // Group 0 complete; group 1 has one unflagged id; group 2 empty; group 12 complete in its
  // last place only; group 5 holds one unflagged id after flagged ones.
  id(0, 0, 100);
  id(0, 3, 101);
  id(1, 0, 100);
  id(1, 79, 200);
  id(12, 79, 101);
  id(5, 0, 100);
  id(5, 1, 101);
  id(5, 2, 300);
  flags = {100, 101};
  // The marks start at 7, so an incomplete group passes only if the routine really writes 0. The
  // byte at 2234, just after the 13 marks, must keep 0x55.
  for (u32 g = 0; g < 13; ++g) psp_store_u8(SCREEN + 2221 + g, 7);
  psp_store_u8(SCREEN + 2234, 0x55);
  run(lt::entry_groups_complete_update::address);
  for (u32 g = 0; g < 13; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(psp_load_u8(SCREEN + 2221 + g), g == 0 || g == 12 ? 1u : 0u);
  }
  EXPECT_EQ(psp_load_u8(SCREEN + 2234), 0x55u);
  // Empty places hold id 0 and are skipped without a flag test, also when they lie between ids:
  // group 0 asks for 100 and 101 only, though they sit in places 0 and 3.
  EXPECT_EQ(flag_calls, (std::vector<u32>{100, 101, 100, 200, 100, 101, 300, 101}));
}

TEST_F(EntryGroupsTest, LevelOfModesZeroAndOneByRecordFlags) {
  struct Case {
    u32 mode;
    std::set<u32> set;
    u32 level;
  };
  // The highest flagged id wins, so 11201 with 10104 gives 8. Level 6 by 10509 also needs 10501,
  // and only in mode 0: the same pair gives 5 in mode 1. With 10509 and 10401 the pair fails and
  // the search goes on down to 4.
  const Case cases[] = {
      {0, {}, 0},
      {0, {11201, 10104}, 8},
      {1, {11107}, 7},
      {0, {11005}, 6},
      {0, {10509, 10501}, 6},
      {1, {10509, 10501}, 5},
      {0, {10509}, 0},
      {0, {10509, 10401}, 4},
      {0, {10501}, 5},
      {1, {10401}, 4},
      {0, {10302}, 3},
      {0, {10203}, 2},
      {1, {10104}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.mode);
    mode(c.mode);
    flags = c.set;
    EXPECT_EQ(level(), c.level);
  }
}

TEST_F(EntryGroupsTest, LevelOfTheOtherModesByTheProgressByte) {
  for (u32 m : {2u, 3u, 4u, 9u}) {
    mode(m);
    // Values up to 8 give the byte plus 2, so 8 gives level 10; from 9 on the level drops to 0.
    for (u32 p : {0u, 1u, 8u, 9u, 255u}) {
      SCOPED_TRACE(m * 1000 + p);
      psp_store_u8(STATE + 0x44BC, p);
      EXPECT_EQ(level(), p <= 8 ? p + 2 : 0u);
    }
  }
  // Mode 5 returns 0 before it looks at the progress byte or the flags, although both would give a
  // higher level here. The empty call list also shows that the other modes above asked for no
  // flag.
  mode(5);
  psp_store_u8(STATE + 0x44BC, 3);
  flags = {11201};
  EXPECT_EQ(level(), 0u);
  EXPECT_TRUE(flag_calls.empty());
}

TEST_F(EntryGroupsTest, RowsOfTheGroupListByMode) {
  const u32 rows[] = {6, 3, 5, 3, 3, 3, 3, 3};
  for (u32 m = 0; m < 8; ++m) {
    SCOPED_TRACE(m);
    mode(m);
    EXPECT_EQ(run(lt::entry_group_rows::address), rows[m]);
  }
  // As a signed byte 0x80 is -128, which matches no listed mode and gets the default of 3 rows.
  mode(0x80);
  EXPECT_EQ(run(lt::entry_group_rows::address), 3u);
}

TEST_F(EntryGroupsTest, GroupsUpToTheLevelAndTheDownloadGroupAreOpen) {
  mode(2);
  psp_store_u8(STATE + 0x44BC, 0);  // level 2
  for (u32 g = 0; g <= 12; ++g) {
    SCOPED_TRACE(g);
    // With nothing held in the extra group, group 11 stays locked like 3 to 10, and only 12 is
    // open above level 2.
    psp_store_u16(SCREEN + 2250, 0);
    EXPECT_EQ(locked(g), g <= 2 || g == 12 ? 0u : 1u);
  }
  EXPECT_EQ(locked(0xFF), 0u);  // a signed byte: -1 lies below every level
  psp_store_u8(STATE + 0x44BC, 9);  // level 0
  EXPECT_EQ(locked(0), 0u);
  EXPECT_EQ(locked(1), 1u);
  mode(0);
  flags = {11201};
  // Level 8 does not reach 12, and the exception for group 12 applies only when the extra group is
  // 11.
  EXPECT_EQ(locked(12), 1u);  // modes 0 and 1 have no download group
  EXPECT_EQ(locked(8), 0u);
  mode(5);
  EXPECT_EQ(locked(0), 0u);
  EXPECT_EQ(locked(1), 1u);
  EXPECT_EQ(locked(12), 0u);
}

TEST_F(EntryGroupsTest, TheExtraGroupOpensWithItsEntryUnlessTheConditionHolds) {
  struct Case {
    u32 mode, group, condition, held;
    const char* asked;
    u32 locked;
  };
  // Only an answer of exactly 1 keeps the group locked: the 2 in mode 2 still opens it. Modes 1
  // and 4 ask no condition, so the held entry alone decides there.
  const Case cases[] = {
      {0, 9, 1, 1, "condition 20", 1}, {0, 9, 0, 1, "condition 20", 0}, {0, 9, 0, 0, "condition 20", 1},
      {1, 9, 1, 1, nullptr, 0},        {1, 9, 1, 0, nullptr, 1},
      {2, 11, 1, 1, "condition 36", 1}, {2, 11, 0, 1, "condition 36", 0}, {2, 11, 2, 1, "condition 36", 0},
      {3, 11, 1, 1, "condition 43", 1}, {3, 11, 0, 0, "condition 43", 1},
      {4, 11, 1, 1, nullptr, 0},       {4, 11, 0, 0, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 100 + c.condition * 10 + c.held);
    mode(c.mode);
    flags = {};
    psp_store_u8(STATE + 0x44BC, 20);  // level 0
    condition = c.condition;
    // 0x100 has a low byte of 0, so the group opens only if the held value is read as a full
    // halfword.
    psp_store_u16(SCREEN + 2250, c.held ? 0x100 : 0);
    EXPECT_EQ(locked(c.group), c.locked);
    EXPECT_EQ(lines(), c.asked ? Events{c.asked} : Events{});
  }
}

TEST_F(EntryGroupsTest, CrossChoosesTheGroupUnderTheCursor) {
  struct Case {
    u32 mode, cursor, group;
  };
  // The cursor maps to a group by mode. In mode 3, cursor 2 gives 2 + 5 = 7, but 3 + 5 reaches 8,
  // so cursor 3 becomes 3 + 8 = 11. In mode 0, cursor 6 jumps to 6 + 3 = 9.
  const Case cases[] = {
      {0, 0, 0}, {0, 5, 5}, {0, 6, 9}, {1, 0, 6},  {1, 3, 9},  {2, 4, 4},  {2, 5, 11},
      {2, 6, 12}, {3, 0, 5}, {3, 2, 7}, {3, 3, 11}, {3, 4, 12}, {4, 0, 8}, {4, 4, 12},
      {5, 0, 0}, {7, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 100 + c.cursor);
    mode(c.mode);
    flags = {11201};                 // modes 0 and 1: level 8
    psp_store_u8(STATE + 0x44BC, 8);  // the others: level 10
    psp_store_u16(SCREEN + 2250, 1);
    psp_store_u16(SCREEN + 98, c.cursor);
    // CROSS and CIRCLE are pressed together; CROSS is tested first and wins.
    pad = 0x4000 | 0x2000 | 0x10;
    EXPECT_EQ(run(lt::entry_group_input::address), 0u);
    EXPECT_EQ(psp_load_u8(SCREEN + 107), c.group);
    EXPECT_EQ(psp_load_u8(SCREEN + 90), c.group);
    ASSERT_FALSE(lines().empty());
    // Only the last line is compared, because an extra group logs its condition first, as with
    // cursor 5 in mode 2.
    EXPECT_EQ(lines().back(), "sound 0");
  }
}

TEST_F(EntryGroupsTest, ALockedGroupKeepsTheList) {
  mode(2);
  psp_store_u8(STATE + 0x44BC, 0);  // level 2
  // Cursor 3 stands for group 3 in mode 2, one above level 2. The choice is refused with sound 7
  // and both group bytes keep their old value.
  psp_store_u16(SCREEN + 98, 3);
  psp_store_u8(SCREEN + 107, 1);
  psp_store_u8(SCREEN + 90, 1);
  pad = 0x4000;
  EXPECT_EQ(run(lt::entry_group_input::address), 2u);
  EXPECT_EQ(lines(), Events{"sound 7"});
  EXPECT_EQ(psp_load_u8(SCREEN + 107), 1u);
  EXPECT_EQ(psp_load_u8(SCREEN + 90), 1u);
}

TEST_F(EntryGroupsTest, CircleCancelsAndOtherwiseTheCursorWraps) {
  mode(1);
  pad = 0x2000 | 0x40;
  EXPECT_EQ(run(lt::entry_group_input::address), 3u);
  EXPECT_EQ(lines(), Events{"sound 3"});

  struct Case {
    u32 mode, count;
  };
  pad = 0x0001;  // a bit beside CIRCLE's is no cancel
  EXPECT_EQ(run(lt::entry_group_input::address), 2u);
  // The count passed on is the regular rows plus 1 in modes 0 and 1, plus 2 in the others: 6 + 1 =
  // 7 in mode 0, but 5 + 2 = 7 in mode 2.
  for (const Case& c : {Case{0, 7}, Case{1, 4}, Case{2, 7}, Case{3, 5}, Case{5, 5}}) {
    SCOPED_TRACE(c.mode);
    mode(c.mode);
    pad = 0x40;
    psp_store_u16(SCREEN + 98, 0xFFFF);
    // Bit 16 is noise: the cursor is stored as a halfword, so 0x10002 has to end up as 2.
    wrapped = 0x10002;
    EXPECT_EQ(run(lt::entry_group_input::address), 2u);
    EXPECT_EQ(lines(), Events{"wrap -1 " + num(c.count)});
    EXPECT_EQ(psp_load_u16(SCREEN + 98), 2u);
  }
}

}  // namespace
