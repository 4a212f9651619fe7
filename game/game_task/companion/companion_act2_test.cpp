// Action 2: the draw of the sequence, the three sequences to their end and the tests that cut
// the repeat of the first two short.
#include "game/game_task/companion/companion_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Runs the companion's action 2 frame by frame and checks which motion, phase and counter each
// frame leaves. SetUp fills the phase table with the update's own inner entry addresses, since the
// update jumps through that table, and replaces the random draw, the target searches and the skill
// append with fakes. Tests either play a sequence from its draw to action 17 or set a phase
// directly and try one rule on it. The helper that ends the motion before stepping matters because
// phases 1 to 8 wait for the current motion to finish unless a repeat is cut short.
constexpr u32 PHASE_ENTRIES[9] = {0x09a79490, 0x09a79574, 0x09a795a4, 0x09a79730, 0x09a79754,
                                  0x09a79794, 0x09a79950, 0x09a79974, 0x09a799d8};
constexpr u32 WORK = 0x08C48000;
constexpr u32 QUEST = 0x08C50000;
constexpr u32 OWNER = 0x08C30000;

class Act2Test : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    for (u32 i = 0; i < 9; ++i) psp_store_u32(COMPANION_ACT2_PHASE_TABLE + 4 * i, PHASE_ENTRIES[i]);
    // The two globals the update reads: the work area handed to the random draw, and the play
    // state whose event byte phase 0 raises.
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x08A62C7C, QUEST);
    psp_store_u32(COMPANION + 4628, OWNER);
    // Percent 50, a maximum of 100 and 100 current hit points keep the companion above its limit,
    // so the repeats run on unless a test changes these.
    psp_store_u8(COMPANION + 4586, 50);
    psp_store_u16(COMPANION + 1054, 100);
    psp_store_u16(COMPANION + 740, 100);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draw;
    });
    fake_fn(gt::companion_find_plain_target::address, [this] { search("plain", plain); });
    fake_fn(gt::companion_find_marked_target::address, [this] { search("marked", marked); });
    fake_fn(eb::player_skill_slot_append::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      EXPECT_EQ(psp_load_u8(reg(R_A2)), 0u);
      log.push_back("skill " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A3)) + " " +
                    std::to_string(reg(R_T0)));
    });
  }
  // Logs range and flag arguments along with the name, so the order of the two searches and what
  // they were given are compared together.
  void search(const char* name, u32 found) {
    EXPECT_EQ(reg(R_A0), COMPANION);
    log.push_back(std::string(name) + " " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                  std::to_string(reg(R_A3)));
    reg(R_V0) = found;
  }
  void step() { run(gt::companion_act2_update::address); }
  // Runs frames until the motion started last has ended and the next one is set.
  void end_and_step() {
    end_motion();
    step();
  }
  u32 draw = 5;  // not a multiple of 1000: no monster check
  u32 plain = 0, marked = 0;
};

TEST_F(Act2Test, TheDrawPicksTheSequence) {
  // The edges of the three ranges are 32 and 33, 65 and 66. 134 % 100 is 34, the second sequence.
  // 0x10000 + 70 is masked to 70 first, giving the third; without the mask 65606 % 100 would be 6
  // and pick the first.
  const struct { u32 draw, motion, phase; } cases[] = {
      {0, 1040, 1},  {32, 1040, 1}, {33, 1048, 4},       {65, 1048, 4},
      {66, 1093, 7}, {99, 1093, 7}, {100 + 34, 1048, 4}, {0x10000 + 70, 1093, 7},  // 16 bits of the draw
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(0);
    // At the top of the byte, so the single increment has to come out as 0.
    psp_store_u8(QUEST + 1663, 255);
    draw = c.draw;
    step();
    EXPECT_EQ(log, (Log{"motion " + std::to_string(c.motion) + " 4 0", "skill 16 8 0"})) << c.draw;
    EXPECT_EQ(phase(), c.phase) << c.draw;
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), 4u);
    EXPECT_EQ(psp_load_u8(QUEST + 1663), 0u);  // the event counter wraps at 8 bits
  }
}

TEST_F(Act2Test, TheFirstSequenceRepeatsItsMotionFourTimes) {
  draw = 10;
  step();
  step();  // the intro still runs
  EXPECT_EQ(phase(), 1u);
  end_and_step();
  EXPECT_EQ(log.back(), "motion 1041 4 0");
  EXPECT_EQ(phase(), 2u);
  step();
  // Still three entries, the intro, the skill and the first 1041: a frame in the middle of the
  // motion adds nothing.
  EXPECT_EQ(log.size(), 3u);
  // The counter starts at 4 and drops at each motion end. Ends at 3, 2 and 1 restart the motion
  // without blending, and the fourth end reaches 0 and closes, so 1041 plays four times: one start
  // and three restarts.
  for (u32 left : {3u, 2u, 1u}) {
    end_and_step();
    EXPECT_EQ(log.back(), "motion 1041 0 0");
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), left);
  }
  end_and_step();
  EXPECT_EQ(log.back(), "motion 1042 4 0");
  EXPECT_EQ(psp_load_u16(COMPANION + 5628), 0u);
  EXPECT_EQ(phase(), 3u);
  step();
  EXPECT_EQ(log.back(), "motion 1042 4 0");
  end_and_step();
  EXPECT_EQ(log.back(), "action 17");
}

TEST_F(Act2Test, TheSecondSequenceTurnsAQuarterAndBack) {
  draw = 40;
  // Bit 16 is set on purpose to show that headings are kept to 16 bits: 0x11000 - 0x4000 = 0xD000,
  // and adding 0x4000 again gives 0x11000, stored as 0x1000.
  psp_store_u32(COMPANION + 500, 0x00011000);
  step();
  end_and_step();
  EXPECT_EQ(log.back(), "motion 1073 0 0");
  EXPECT_EQ(psp_load_u32(COMPANION + 500), 0xD000u);
  EXPECT_EQ(phase(), 5u);
  // Leaves a single repeat, so the next motion end closes the loop instead of restarting it.
  psp_store_u16(COMPANION + 5628, 1);
  end_and_step();
  EXPECT_EQ(log.back(), "motion 1047 0 0");
  EXPECT_EQ(psp_load_u32(COMPANION + 500), 0x1000u);
  EXPECT_EQ(phase(), 6u);
  step();
  EXPECT_NE(log.back(), "action 17");
  end_and_step();
  EXPECT_EQ(log.back(), "action 17");
}

TEST_F(Act2Test, TheThirdSequencePlaysItsMotionFourTimesThenMotion1001) {
  draw = 80;
  step();
  step();
  EXPECT_EQ(log.size(), 2u);
  for (u32 left : {3u, 2u, 1u}) {
    // Neither 0 nor 1, so the 1 read afterwards must have been written by this restart.
    psp_store_u8(COMPANION + 5620, 9);
    end_and_step();
    EXPECT_EQ(log.back(), "motion 1093 0 0");
    EXPECT_EQ(psp_load_u8(COMPANION + 5620), 1u);
    EXPECT_EQ(psp_load_u16(COMPANION + 5628), left);
    EXPECT_EQ(phase(), 7u);
  }
  end_and_step();
  EXPECT_EQ(log.back(), "motion 1001 4 0");
  EXPECT_EQ(psp_load_u8(COMPANION + 5620), 0u);
  EXPECT_EQ(phase(), 8u);
  step();
  EXPECT_EQ(log.back(), "motion 1001 4 0");
  end_and_step();
  EXPECT_EQ(log.back(), "action 17");
}

TEST_F(Act2Test, TheOwnerAndTheHitPointsCutTheRepeatShort) {
  // Actions 76, 79, 80 and 85 count only with owner class 0, while class 2 closes whatever the
  // action. The hit point rows fit a limit of 100 less the percent, which must be exceeded: at 10
  // percent, 90 closes and 91 goes on. Percent 0xFF acts as -1, a limit of 101, and hit points
  // 0xFFFF also act as -1.
  const struct { u32 owner_class, owner_action, percent, hit_points; bool closes; } cases[] = {
      {2, 3, 50, 100, true},   {0, 76, 50, 100, true},  {0, 79, 50, 100, true},  {0, 80, 50, 100, true},
      {0, 85, 50, 100, true},  {0, 77, 50, 100, false}, {1, 76, 50, 100, false}, {3, 85, 50, 100, false},
      {0, 0, 0, 100, true},    {0, 0, 100, 1, false},   {0, 0, 100, 0, true},    {0, 0, 0xFF, 100, true},
      {0, 0, 10, 90, true},    {0, 0, 10, 91, false},   {0, 0, 50, 0xFFFF, true},
  };
  for (const auto& c : cases) {
    // Both repeats share the same tests, so every row is run on each and only the closing motion
    // differs.
    for (u32 p : {2u, 5u}) {
      log.clear();
      set_phase(p);
      psp_store_u16(COMPANION + 188, 1);  // mid-motion
      psp_store_u16(COMPANION + 5628, 3);
      psp_store_u8(OWNER + 664, c.owner_class);
      psp_store_u8(OWNER + 665, c.owner_action);
      psp_store_u8(COMPANION + 4586, c.percent);
      psp_store_u16(COMPANION + 740, c.hit_points);
      step();
      if (c.closes) {
        EXPECT_EQ(log, (Log{p == 2 ? "motion 1042 4 0" : "motion 1047 0 0"})) << c.owner_action << " " << c.percent;
        EXPECT_EQ(phase(), p + 1);
      } else {
        EXPECT_TRUE(log.empty()) << c.owner_action << " " << c.percent;
        EXPECT_EQ(phase(), p);
      }
      // Cutting the repeat short must not use up a count; the counter drops only when a motion
      // ends.
      EXPECT_EQ(psp_load_u16(COMPANION + 5628), 3u);
    }
  }
}

TEST_F(Act2Test, ARareDrawLooksForAMonsterMidMotion) {
  // Only a masked draw divisible by 1000 searches. 0x10000 becomes 0, whereas unmasked it would
  // leave 536. A plain find skips the marked search, and 999 and 1001 never search although both
  // answers are ready.
  const struct { u32 draw, plain, marked; Log searched; bool closes; } cases[] = {
      {1000, 0x08D00000, 0, {"plain 1000 1000 1"}, true},
      {0x10000, 0, 0x08D00000, {"plain 1000 1000 1", "marked 1000 1000 1"}, true},  // 0 after the mask
      {2000, 0, 0, {"plain 1000 1000 1", "marked 1000 1000 1"}, false},
      {999, 0x08D00000, 0x08D00000, {}, false},
      {1001, 0x08D00000, 0x08D00000, {}, false},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(2);
    psp_store_u16(COMPANION + 188, 1);
    draw = c.draw;
    plain = c.plain;
    marked = c.marked;
    step();
    Log expected = c.searched;
    if (c.closes) expected.push_back("motion 1042 4 0");
    EXPECT_EQ(log, expected) << c.draw;
    EXPECT_EQ(phase(), c.closes ? 3u : 2u);
  }
}

TEST_F(Act2Test, APhaseBeyondTheTableRunsTheFinish) {
  // Offset 36 is where phase 9 would land, 4 * 9. It holds the phase 0 entry, so reading it would
  // draw a sequence and fill the log that must stay empty.
  psp_store_u32(COMPANION_ACT2_PHASE_TABLE + 36, PHASE_ENTRIES[0]);  // a word past the table is never read
  for (u32 p : {9u, 255u}) {
    log.clear();
    set_phase(p);
    psp_store_u16(COMPANION + 188, 1);
    step();
    EXPECT_TRUE(log.empty());
    end_and_step();
    EXPECT_EQ(log, (Log{"action 17"}));
  }
}

TEST_F(Act2Test, ThePhaseIsReachedThroughTheGamesTable) {
  // With the usual entry, phase 1 would start motion 1041. Getting action 17 instead shows that
  // the jump follows the table in memory.
  psp_store_u32(COMPANION_ACT2_PHASE_TABLE + 4, PHASE_ENTRIES[3]);  // phase 1 sent to the first outro
  set_phase(1);
  end_and_step();
  EXPECT_EQ(log, (Log{"action 17"}));
}

TEST_F(Act2Test, EachPhaseRunsAloneInItsCall) {
  motion_starts_running = false;  // a phase that ran into the next would show here
  draw = 10;
  // The counts pick the branch: 1 drops to 0 and closes the loops of phases 2 and 5, while 2 drops
  // to 1 and makes phase 7 restart its motion.
  const struct { u32 phase, count; Log log; u32 next; } cases[] = {
      {0, 0, {"motion 1040 4 0", "skill 16 8 0"}, 1},
      {1, 0, {"motion 1041 4 0"}, 2},
      {2, 1, {"motion 1042 4 0"}, 3},
      {3, 0, {"action 17"}, 3},
      {4, 0, {"motion 1073 0 0"}, 5},
      {5, 1, {"motion 1047 0 0"}, 6},
      {6, 0, {"action 17"}, 6},
      {7, 2, {"motion 1093 0 0"}, 7},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(c.phase);
    psp_store_u16(COMPANION + 5628, c.count);
    // A restart takes the motion number from this field, so it has to be in place for the phase 7
    // row.
    psp_store_u16(COMPANION + 804, 1093);  // the motion the third sequence repeats
    end_motion();
    step();
    EXPECT_EQ(log, c.log) << c.phase;
    EXPECT_EQ(phase(), c.next) << c.phase;
  }
}

}  // namespace
