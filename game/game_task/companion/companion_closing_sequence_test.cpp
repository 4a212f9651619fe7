// The closing sequence of action 28: its timers, the task object and the quest counter, following
// the target until it is gone or rejected, the turn away at the end, and the completion answer.
#include "game/game_task/companion/companion_test_fixture.h"

#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
using Log = std::vector<std::string>;

// Drives target_sequence_step one frame per call and checks what it writes to the companion's
// memory and which routines it calls, in what order. SetUp places a roster, a target, a sphere and
// the state table in emulated memory and replaces the callees with fakes that append to a shared
// log. The tests either play the phases through from the start or store a phase and timer
// directly, then compare the log, the timer, the phase and the returned completion flag.
constexpr u32 ROSTER = 0x08C50000, MANAGER = 0x08D10000, QUEST = 0x08D20000;
constexpr u32 TARGET = 0x08C48000, SPHERE = 0x08C46000;
// Indexed by phase. The routine jumps through this table, so the order has to match phases 0 to 5
// and each address has to be one of its declared inner entries.
constexpr u32 STATES[6] = {0x09a8130c, 0x09a81338, 0x09a81384, 0x09a813d4, 0x09a81514, 0x09a81554};

class ClosingTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    for (u32 i = 0; i < 6; ++i) psp_store_u32(COMPANION_CLOSING_SEQUENCE_STATES + 4 * i, STATES[i]);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, ROSTER);
    psp_store_u32(ROSTER + 0x1220 + 40, TARGET);
    // The target and the companion hold the same halfword here. Later cases change only the
    // companion's copy, which makes the search come back empty.
    psp_store_u16(TARGET + 1196, 0x0501);
    psp_store_u16(COMPANION + 4632, 0x0501);
    psp_store_u32(COMPANION + 4636, SPHERE);
    // A factor of 1.0 makes the turn argument trunc(1.0 * 1536) = 1536, the number seen in the
    // log.
    psp_store_float(COMPANION + 4560, 1.0f);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(PLAY_STATE_PTR, QUEST);
    // The position goes into a slot of the routine's own stack frame, so its address is kept here
    // and compared when the turn is called.
    fake_fn(gt::actor_part_position::address, [this] {
      EXPECT_EQ(reg(R_A1), TARGET);
      EXPECT_EQ(reg(R_A2), SPHERE);
      point = reg(R_A3);
    });
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      EXPECT_EQ(reg(R_A1), point);
      log.push_back("turn " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    // Takes a pointer to the answer, not its value, so a test can change the reply after SetUp has
    // installed the fake.
    const auto test = [this](u32 address, const char* name, u32* answer) {
      fake_fn(address, [this, name, answer] {
        EXPECT_EQ(reg(R_A0), COMPANION);
        EXPECT_EQ(reg(R_A1), TARGET);
        log.push_back(name);
        reg(R_V0) = *answer;
      });
    };
    test(gt::target_listed_action_test::address, "listed?", &listed);
    test(gt::companion_reject_plain_target::address, "plain?", &plain);
    test(gt::companion_reject_marked_target::address, "marked?", &marked);
    fake_fn(gt::spawn_task_object_36::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), COMPANION);
      log.push_back("object36 " + std::to_string(reg(R_A2)));
    });
  }
  u32 step() {
    run(gt::target_sequence_step::address);
    return reg(R_V0);
  }
  u32 timer() const { return psp_load_u16(COMPANION + 5628); }
  u32 point = 0, listed = 0, plain = 0, marked = 0;
};

TEST_F(ClosingTest, AWholeRunFollowsThenTurnsAwayAndCompletes) {
  // Starting at 0xFF shows the wrap to 0 and also exposes a second increment, which would leave 1
  // at the end of the run.
  psp_store_u8(QUEST + 1665, 0xFF);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(log, (Log{"motion 1036 4 0"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 1128), 1000u);
  // The timer was set to 20. Nineteen frames bring it to 1, which is still positive, and the
  // twentieth reaches 0 and spawns the object.
  for (u32 i = 0; i < 19; ++i) step();
  EXPECT_EQ(log.size(), 1u);
  step();
  EXPECT_EQ(log.back(), "object36 1");
  EXPECT_EQ(psp_load_u16(COMPANION + 1128), 0u);
  EXPECT_EQ(psp_load_u16(COMPANION + 5630), 1u);
  EXPECT_EQ(timer(), 110u);
  for (u32 i = 0; i < 109; ++i) step();
  EXPECT_EQ(phase(), 2u);
  step();
  EXPECT_EQ(log.back(), "motion 1016 4 0");
  EXPECT_EQ(psp_load_u8(QUEST + 1665), 0u);  // 8-bit wrap
  EXPECT_EQ(timer(), 150u);
  EXPECT_EQ(phase(), 3u);
  log.clear();
  step();
  EXPECT_EQ(log, (Log{"listed?", "plain?", "marked?", "turn 1536 0"}));
  EXPECT_EQ(timer(), 149u);
  // Skips the remaining 149 frames: the next decrement gives 0 and ends the follow.
  psp_store_u16(COMPANION + 5628, 1);
  log.clear();
  step();  // the follow runs out: motion 1012, no turn
  EXPECT_EQ(log, (Log{"listed?", "plain?", "marked?", "motion 1012 4 0"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 5630), 0u);
  EXPECT_EQ(timer(), 30u);
  EXPECT_EQ(phase(), 5u);
  log.clear();
  // Each frame logs three lines, as phase 5 asks only the plain and marked tests. The timer goes
  // from 30 to 1.
  for (u32 i = 0; i < 29; ++i) EXPECT_EQ(step(), 0u);
  EXPECT_EQ(log.size(), 29u * 3);
  EXPECT_EQ(log.back(), "turn 1536 1");
  EXPECT_EQ(step(), 1u);  // the completing frame still turns away
  EXPECT_EQ(log.back(), "turn 1536 1");
  EXPECT_EQ(phase(), 0u);
  EXPECT_EQ(psp_load_u8(QUEST + 1665), 0u);
}

TEST_F(ClosingTest, FollowingStopsForAGoneOrRejectedTarget) {
  const struct { u32 identity, listed, plain, marked; Log log; } cases[] = {
      {0x0502, 0, 0, 0, {}},
      {0x0501, 1, 0, 0, {"listed?"}},
      {0x0501, 0x101, 0, 0, {"listed?"}},  // the low byte is what counts
      {0x0501, 2, 1, 0, {"listed?", "plain?"}},
      {0x0501, 0, 0, 1, {"listed?", "plain?", "marked?"}},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(3);
    // The target checks come before the countdown, so a rejected target has 77 replaced by 30
    // without a decrement.
    psp_store_u16(COMPANION + 5628, 77);
    psp_store_u16(COMPANION + 4632, c.identity);
    listed = c.listed;
    plain = c.plain;
    marked = c.marked;
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(timer(), 30u);  // not lowered
    EXPECT_EQ(phase(), 4u);
  }
  log.clear();
  // Phase 4 makes no target search, so the log stays empty while 30 runs down to 1. The thirtieth
  // frame starts the motion and loads a new 30.
  for (u32 i = 0; i < 29; ++i) step();
  EXPECT_TRUE(log.empty());
  step();
  EXPECT_EQ(log, (Log{"motion 1012 4 0"}));
  EXPECT_EQ(phase(), 5u);
  EXPECT_EQ(timer(), 30u);
}

TEST_F(ClosingTest, TheTurnAwaySkipsARejectedOrMissingTarget) {
  // Phase 5 rejects on any nonzero answer, so 2 and 3 count here, whereas phase 3 rejects only
  // when the low byte is 1.
  const struct { u32 identity, plain, marked; Log log; } cases[] = {
      {0x0501, 0, 0, {"plain?", "marked?", "turn 1536 1"}},
      {0x0501, 2, 0, {"plain?"}},
      {0x0501, 0, 3, {"plain?", "marked?"}},
      {0x0503, 0, 0, {}},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(5);
    psp_store_u16(COMPANION + 5628, 9);
    psp_store_u16(COMPANION + 4632, c.identity);
    plain = c.plain;
    marked = c.marked;
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(log, c.log);
  }
  log.clear();
  psp_store_u32(COMPANION + 4636, 0);  // no sphere record: nothing is read through it
  psp_store_u16(COMPANION + 4632, 0x0501);
  plain = marked = 0;
  step();
  EXPECT_EQ(log, (Log{"plain?", "marked?"}));
  // 6 is the first value past the table and 255 the largest a byte holds. Both must be caught
  // before the table is indexed.
  for (u32 p : {6u, 255u}) {
    log.clear();
    set_phase(p);
    EXPECT_EQ(step(), 1u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(phase(), 0u);
  }
}

}  // namespace
