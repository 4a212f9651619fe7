// The talk marks, the progress-flag setter, the marks' clearing, the lobby-mode reaction test and
// the tier compare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace lt = game::lobby_task;

using Log = std::vector<std::string>;

// Runs lobby_task routines through guest registers and guest memory, with the routines they call
// replaced by logging handlers. SetUp points the global pointers at fixed guest addresses, and
// several handlers check that a0 holds the matching object. A test sets the fields that the
// handlers return, calls run, then compares the log, v0 and the bytes left in guest memory. Since
// run clears the log first, an expected log covers the latest call only.
constexpr u32 LOBBY = 0x08C00000;
constexpr u32 STATE = 0x08C40000;
constexpr u32 CONTROLLER = 0x08C50000;
constexpr u32 RANK_OBJECT = 0x08C60000;
constexpr u32 CHAR_LIST = 0x08C70000;
constexpr u32 CHARS = 0x08C80000;  // character i at CHARS + 0x1000 * i

class TalkMarksTest : public CallLinesTest {
 protected:
  // The handlers read these at call time, so a test may change them between runs. idle and word108
  // go to v0 unchanged; present is how many slots, counted from 0, hold a character.
  u32 idle = 0, word108 = 0, present = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    register_module(gs::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(NETLINK_PEER_TABLE_PTR, CONTROLLER);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, RANK_OBJECT);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHAR_LIST);
    logged_line(eb::progress_flag_set::address, "flag", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    logged_line(lt::lobby_event_idle::address, "idle?", {}, [this] {
      EXPECT_EQ(reg(R_A0), CONTROLLER);
      reg(R_V0) = idle;
    });
    logged_line(gs::object_get_word108::address, "word108", {}, [this] {
      EXPECT_EQ(reg(R_A0), RANK_OBJECT);
      reg(R_V0) = word108;
    });
    logged_line(lt::lobby_char_at::address, "slot", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CHAR_LIST);
      // With present = 5, slot 4 gives 0x08C84000 and slot 5 gives 0, the empty slot.
      reg(R_V0) = reg(R_A1) < present ? CHARS + 0x1000 * reg(R_A1) : 0;
    });
    logged_line(lt::lobby_char_area13_flag_update::address, "toggle", [this](const guest_call& c) {
      return c.name + " " + hex(c.arg(0));
    });
  }
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  u32 run(u32 entry, u32 a0, u32 a1 = 0, u32 a2 = 0) {
    clear_log();
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(entry);
    return reg(R_V0);
  }
};

TEST_F(TalkMarksTest, FlagOnlyForReal) {
  run(lt::talk_progress_flag_unless::address, LOBBY, 77, 0);
  EXPECT_EQ(lines(), (Log{"flag 77"}));
  // 0x100 has a zero low byte, so a routine that tested only that byte would set the flag here and
  // fail.
  for (u32 probe : {1u, 0x100u, 0xFFFFFFFFu}) {
    run(lt::talk_progress_flag_unless::address, LOBBY, 77, probe);
    EXPECT_EQ(lines(), Log{}) << probe;
  }
}

TEST_F(TalkMarksTest, MarkOnlyInAProbeWhileIdle) {
  // Idle is judged by the low byte: 0x100 counts as not idle, 0x101 as idle, and idle ends the
  // routine before word108 is asked. The mark also needs word108 = 0 and a nonzero probe; the last
  // case makes both calls and still leaves the byte 0.
  struct Case {
    u32 idle, word108, probe;
    Log want;
    u32 mark;
  } const cases[] = {
      {0, 0, 1, {"idle?", "word108"}, 1},      {0x100, 0, 1, {"idle?", "word108"}, 1},
      {1, 0, 1, {"idle?"}, 0},                 {0x101, 0, 1, {"idle?"}, 0},
      {0, 5, 1, {"idle?", "word108"}, 0},      {0, 0, 0, {"idle?", "word108"}, 0},
  };
  for (const Case& c : cases) {
    idle = c.idle;
    word108 = c.word108;
    // Cleared for each case, so that a mark left by an earlier one cannot pass for a new one.
    psp_store_u8(CHARS + 1156, 0);
    run(lt::talk_mark_unless_idle::address, LOBBY, CHARS, c.probe);
    EXPECT_EQ(lines(), c.want);
    EXPECT_EQ(psp_load_u8(CHARS + 1156), c.mark) << c.idle << " " << c.word108 << " " << c.probe;
  }
}

TEST_F(TalkMarksTest, ClearMarksUpToTheFirstEmptySlot) {
  present = 5;
  for (u32 i = 0; i < 20; ++i) {
    // Slots 5 to 19 are filled too, although the lookup reports them empty; their marks staying 1
    // shows that nothing past the empty slot is touched.
    psp_store_u32(CHARS + 0x1000 * i + 4, i == 2 ? 2 : 1);  // character 2 is not active
    psp_store_u8(CHARS + 0x1000 * i + 1155, 1);
  }
  run(lt::talk_members_clear_marks::address, 0);
  // Slot 5 returns 0 and ends the walk. Slot 2 is looked up but keeps its mark, and the walk goes
  // on past it.
  EXPECT_EQ(lines(), (Log{"slot 0", "slot 1", "slot 2", "slot 3", "slot 4", "slot 5"}));
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(psp_load_u8(CHARS + 0x1000 * i + 1155), i < 5 && i != 2 ? 0u : 1u) << i;
  // Now slot 20 would be the first empty one, so exactly 20 lookups show that the walk has its own
  // limit.
  present = 20;
  run(lt::talk_members_clear_marks::address, 0);
  EXPECT_EQ(lines().size(), 20u);
}

TEST_F(TalkMarksTest, ReactionByLobbyMode) {
  psp_store_u8(LOBBY + 59, 7);
  psp_store_u8(CHARS + 1152, 7);           // character 0: the partner
  psp_store_u8(CHARS + 0x1000 + 1152, 8);  // character 1: another
  psp_store_u16(CHARS + 804, 1048);
  for (u32 mode : {1u, 2u, 3u, 5u, 9u, 10u, 11u, 35u, 36u, 43u, 44u, 45u, 46u, 57u, 58u}) {
    psp_store_u32(LOBBY, mode);
    EXPECT_EQ(run(lt::rec_type_flag::address, LOBBY, CHARS), 0u) << mode;
    EXPECT_EQ(run(lt::rec_type_flag::address, LOBBY, CHARS + 0x1000), 1u) << mode;
    EXPECT_EQ(lines(), Log{});
  }
  // The other character gets 0 in these modes, where the group above gives it 1.
  for (u32 mode : {6u, 14u}) {
    psp_store_u32(LOBBY, mode);
    EXPECT_EQ(run(lt::rec_type_flag::address, LOBBY, CHARS + 0x1000), 0u) << mode;
  }
  // Mode 60 reverses the first group: 1 for the partner, 0 for the other.
  psp_store_u32(LOBBY, 60);
  EXPECT_EQ(run(lt::rec_type_flag::address, LOBBY, CHARS), 1u);
  EXPECT_EQ(run(lt::rec_type_flag::address, LOBBY, CHARS + 0x1000), 0u);
  // Modes without a rule of their own, among them both neighbours of 60, return 1 and also call
  // the toggle with the character's address.
  for (u32 mode : {0u, 4u, 12u, 59u, 61u}) {
    psp_store_u32(LOBBY, mode);
    EXPECT_EQ(run(lt::rec_type_flag::address, LOBBY, CHARS), 1u) << mode;
    EXPECT_EQ(lines(), (Log{"toggle " + hex(CHARS)}));
  }
}

TEST_F(TalkMarksTest, TierCompare) {
  // want is 1 when half is below (word / 100) & 0xFFFF: 250000 gives 2500, so 2499 yields 1 and
  // 2500 yields 0. tier, returned in v1, matches that quotient divided by 25: 2500 gives 100 and
  // 23592 gives 943.
  struct Case {
    u32 word, half, want, tier;
  } const cases[] = {
      {250000, 99, 1, 100}, {250000, 2500, 0, 100}, {250000, 2499, 1, 100}, {0, 0, 0, 0},
      {0xFFFFFFFF, 0, 1, 943},  // (4294967295 / 100) & 0xFFFF = 23592
  };
  for (const Case& c : cases) {
    psp_store_u32(STATE + GAME_STATE_PROFILE_COUNT, c.word);
    psp_store_u16(STATE + GAME_STATE_ROTATING_GIFT_HUNDREDTH, c.half);
    EXPECT_EQ(run(lt::game_state_tier_compare::address, 0), c.want) << c.word << " " << c.half;
    EXPECT_EQ(reg(R_V1), c.tier);
  }
  EXPECT_EQ(run(lt::starter_none::address, LOBBY, 1, 2), reg(R_V0));
  EXPECT_EQ(lines(), Log{});
}

}  // namespace
