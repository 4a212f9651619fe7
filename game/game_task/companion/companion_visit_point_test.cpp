// Action 1: the checks before every phase, the walk and its blocked and availability tests, the
// hidden run to a listed spot, the rise, the motions at the point and the visit tally.
#include "game/game_task/companion/companion_test_fixture.h"

#include <limits>

#include "game_records/eboot/game_state.h"
#include "game/game_sub/collision_map/collision_map.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Guest address of the point record; its offsets +0, +4 and +8 hold the position and the halfword
// at +18 is the count that phases 1, 8 and 10 test for zero.
constexpr u32 POINT = 0x08C44000;
constexpr u32 GAME_STATE = 0x08D00000, QUEST = 0x08D80000;
// The entry addresses of the routine in phase order. They must match the phase labels of
// companion_visit_point_update, since the routine jumps to whatever address the table holds for
// the current phase.
constexpr u32 PHASES[11] = {0x09a78db0, 0x09a78e04, 0x09a78f00, 0x09a78f40, 0x09a791dc, 0x09a7927c,
                            0x09a792e8, 0x09a7931c, 0x09a79350, 0x09a793a8, 0x09a793e4};

// Drives companion_visit_point_update one call at a time. The services it calls are faked to log
// and to check their arguments, so a test compares the exact order of calls, while phase changes
// and field writes are read back from guest memory.
class VisitTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    // The routine finds its phase code through this table in guest memory, so it has to be filled
    // before the first step.
    for (u32 i = 0; i < 11; ++i) psp_store_u32(COMPANION_VISIT_POINT_PHASES + 4 * i, PHASES[i]);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, QUEST);
    psp_store_u32(COLLISION_MAP_PTR, 0x08C80000);
    psp_store_u32(COMPANION + 4640, POINT);
    psp_store_float(POINT + 0, 1000.0f);
    psp_store_float(POINT + 4, 5.0f);
    psp_store_float(POINT + 8, 0.0f);
    psp_store_u16(POINT + 18, 1);
    // The speed factor scales the turn argument: 1.0 gives 2048 on the walk and 4096 on the hidden
    // run.
    psp_store_float(COMPANION + 4560, 1.0f);
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = forbidden;
    });
    // Phase 0 skips the walk only on an answer of exactly 2, while the walk in phase 1 ends on any
    // nonzero answer.
    fake_fn(gt::partner_point_arrival_test::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      EXPECT_EQ(reg(R_A1), POINT);
      log.push_back("near?");
      reg(R_V0) = proximity;
    });
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      EXPECT_EQ(reg(R_A1), POINT);
      log.push_back("turn " + std::to_string(reg(R_A2)));
    });
    // The spot is written through a1, a slot in the routine's own frame. Its coordinates differ
    // from the point's, so a position taken from the point record instead would show.
    fake_fn(eb::area_point_snap::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEST);
      EXPECT_EQ(reg(R_A2), POINT);
      psp_store_float(reg(R_A1), 990.0f);
      psp_store_float(reg(R_A1) + 4, 6.0f);
      psp_store_float(reg(R_A1) + 8, 12.0f);
      log.push_back("spot");
    });
    fake_fn(eb::quest_tally_add::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEST);
      EXPECT_EQ(reg(R_A1), POINT);
      log.push_back("tally");
    });
    // The floor height of -4 written at +716 is what phase 4 sinks the companion from; t2 carries
    // the call's seventh argument.
    fake_fn(gs::actor_ground_contact_update::address, [this] {
      EXPECT_EQ(reg(R_A1), COMPANION);
      EXPECT_EQ(reg(R_T2), 0u);
      psp_store_float(COMPANION + 716, -4.0f);
      log.push_back("ground");
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] { reg(R_V0) = reached; });
  }
  // Enters at the top of the routine, so the checks before the phase jump run again on each step.
  void step() { run(gt::companion_visit_point_update::address); }
  u32 forbidden = 0, proximity = 0, reached = 0;
};

TEST_F(VisitTest, TheChecksBeforeEveryPhaseEndTheAction) {
  // 0x101 is refused because its low byte is 1. Phase 11 is the first past the table and 255 the
  // largest the phase byte can hold; both must end the action without a jump.
  const struct { u32 forbidden, point, phase; } cases[] = {{1, POINT, 0}, {0x101, POINT, 3}, {0, 0, 0}, {0, POINT, 11}, {0, POINT, 255}};
  for (const auto& c : cases) {
    log.clear();
    forbidden = c.forbidden;
    psp_store_u32(COMPANION + 4640, c.point);
    set_phase(c.phase);
    step();
    EXPECT_EQ(log, (Log{"action 17"}));
  }
  log.clear();
  forbidden = 0x100;  // only the low byte answers
  psp_store_u32(COMPANION + 4640, POINT);
  set_phase(0);
  step();
  EXPECT_EQ(log, (Log{"near?", "motion 1012 4 0"}));
}

TEST_F(VisitTest, AWalkEndsAtThePointWithBothMotionsAndTheTally) {
  step();
  EXPECT_EQ(log, (Log{"near?", "motion 1012 4 0"}));
  EXPECT_EQ(phase(), 1u);
  log.clear();
  psp_store_float(COMPANION + 4560, 1.5f);
  step();
  EXPECT_EQ(log, (Log{"turn 3072", "near?"}));  // trunc(1.5 x 2048)
  proximity = 1;
  step();
  EXPECT_EQ(log.back(), "motion 1109 4 0");
  EXPECT_EQ(phase(), 9u);
  // The faked motion start left the running bit set, so this call only writes the timer and stays
  // in phase 9.
  step();
  EXPECT_EQ(psp_load_u16(COMPANION + 698), 2u);
  EXPECT_EQ(phase(), 9u);
  end_motion();
  step();
  EXPECT_EQ(log.back(), "motion 1110 0 0");
  EXPECT_EQ(phase(), 10u);
  // Cleared so that the 2 read back below can only come from phase 10, which writes the timer on
  // each call, before it looks at the motion.
  psp_store_u16(COMPANION + 698, 0);
  step();
  EXPECT_EQ(psp_load_u16(COMPANION + 698), 2u);
  EXPECT_EQ(psp_load_u16(COMPANION + 5062), 0u);
  end_motion();
  step();
  EXPECT_EQ(psp_load_u16(COMPANION + 5062), 300u);
  EXPECT_EQ(log, (Log{"turn 3072", "near?", "turn 3072", "near?", "motion 1109 4 0", "motion 1110 0 0", "tally", "action 17"}));
}

TEST_F(VisitTest, AtThePointAlreadyTheWalkIsSkipped) {
  proximity = 2;
  step();
  EXPECT_EQ(log, (Log{"near?", "motion 1109 4 0"}));
  EXPECT_EQ(phase(), 9u);
}

TEST_F(VisitTest, TheWalkTestsAvailabilityFirstThenTheBlockedCount) {
  // The first row is both unavailable and blocked, and availability wins; its phase stays 1
  // because the faked action change leaves the phase byte alone. The other two rows put the limit
  // between 89 and 90.
  const struct { u32 available, pushed; Log log; u32 phase; } cases[] = {
      {0, 90, {"turn 2048", "action 17"}, 1},
      {1, 90, {"turn 2048", "motion 1017 4 0"}, 2},
      {1, 89, {"turn 2048", "near?"}, 1},
  };
  for (const auto& c : cases) {
    log.clear();
    set_phase(1);
    psp_store_u16(POINT + 18, c.available);
    psp_store_u16(COMPANION + 5044, c.pushed);
    // Both fields are cleared for each row, or the 30000 stored by the blocked row would still be
    // there for the row after it.
    psp_store_u16(COMPANION + 862, 0);
    psp_store_u16(COMPANION + 698, 0);
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.phase);
    EXPECT_EQ(psp_load_u16(COMPANION + 862), c.phase == 2 ? 30000u : 0u);
    EXPECT_EQ(psp_load_u16(COMPANION + 698), c.phase == 2 ? 30000u : 0u);
  }
}

TEST_F(VisitTest, TheHiddenCourseRisesAtTheListedSpot) {
  set_phase(2);
  end_motion();
  step();
  EXPECT_EQ(psp_load_u8(COMPANION + 630), 1u);
  EXPECT_EQ(psp_load_u32(COMPANION + 4380), 0x600u);
  EXPECT_EQ(phase(), 3u);
  log.clear();
  psp_store_float(COMPANION + 512, 700.0f);  // 300 away
  psp_store_float(COMPANION + 544, 9.0f);    // the scale plays no part
  step();
  EXPECT_EQ(log, (Log{"turn 4096"}));
  EXPECT_EQ(phase(), 3u);
  // 1000 - 800 is 200, and the arrival test includes the limit.
  psp_store_float(COMPANION + 512, 800.0f);  // exactly 200
  // The fourth float of the position. The spot replaces only x, y and z, then all four floats are
  // copied to the previous position, so this 3.0 must turn up at +540.
  psp_store_float(COMPANION + 524, 3.0f);
  step();
  EXPECT_EQ(log.back(), "spot");
  EXPECT_EQ(psp_load_float(COMPANION + 512), 990.0f);
  EXPECT_EQ(psp_load_float(COMPANION + 516), 6.0f);
  EXPECT_EQ(psp_load_float(COMPANION + 520), 12.0f);
  EXPECT_EQ(psp_load_float(COMPANION + 528), 990.0f);
  EXPECT_EQ(psp_load_float(COMPANION + 540), 3.0f);
  EXPECT_EQ(psp_load_float(COMPANION + 576), 0.0f);
  EXPECT_EQ(psp_load_float(COMPANION + 584), 0.0f);
  EXPECT_EQ(phase(), 4u);

  log.clear();
  psp_store_u8(COMPANION + 5065, 0);
  step();
  EXPECT_EQ(log, (Log{"ground", "motion 1100 0 0"}));
  EXPECT_EQ(psp_load_u8(COMPANION + 5065), 1u);
  // The sink starts from the floor height of the ground update, not from the spot's y of 6, so
  // that update has to come first: -4 - 78 = -82.
  EXPECT_EQ(psp_load_float(COMPANION + 516), -4.0f - 78.0f);
  EXPECT_EQ(psp_load_float(COMPANION + 580), 28.0f);
  EXPECT_EQ(psp_load_float(COMPANION + 596), -2.0f);
  EXPECT_EQ(psp_load_u8(COMPANION + 630), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5066), 1u);
  EXPECT_EQ(psp_load_u32(COMPANION + 4380), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 2u);
  EXPECT_EQ(phase(), 5u);
  reached = 1;
  end_motion();
  // This course starts at phase 2 and so skips the store of the hold value in phase 1; it is set
  // by hand to show that the end of the rise clears it.
  psp_store_u16(COMPANION + 698, 30000);
  step();
  EXPECT_EQ(psp_load_u16(COMPANION + 698), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 640), 0u);
  EXPECT_EQ(psp_load_u8(COMPANION + 5067), 1u);
  EXPECT_EQ(psp_load_float(COMPANION + 580), 0.0f);  // this rise ends at rest
  EXPECT_EQ(psp_load_float(COMPANION + 596), -5.0f);
  // Phases 6, 7 and 8 in turn. Each start of a motion sets the running bit again, so it must be
  // cleared before every step.
  for (u32 i = 0; i < 3; ++i) {
    end_motion();
    step();
  }
  EXPECT_EQ(psp_load_u16(COMPANION + 862), 0u);
  EXPECT_EQ(log, (Log{"ground", "motion 1100 0 0", "motion 1101 0 0", "motion 1102 4 0", "motion 1103 0 0", "motion 1109 4 0"}));
  EXPECT_EQ(phase(), 9u);
}

// Any comparison with NaN is false, so the routine's negated "distance <= 200" keeps running,
// where a plain "distance > 200" would count as arrival.
TEST_F(VisitTest, ANaNDistanceKeepsTheHiddenRunGoing) {
  set_phase(3);
  psp_store_float(COMPANION + 512, std::numeric_limits<f32>::quiet_NaN());
  step();
  EXPECT_EQ(log, (Log{"turn 4096"}));
  EXPECT_EQ(phase(), 3u);
}

TEST_F(VisitTest, AnUnavailablePointEndsAfterTheRiseAndIsNotCounted) {
  set_phase(8);
  end_motion();
  // Phase 8 clears this hold before it tests availability, so the field is released even when the
  // action ends there.
  psp_store_u16(COMPANION + 862, 30000);
  psp_store_u16(POINT + 18, 0);
  step();
  EXPECT_EQ(log, (Log{"action 17"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 862), 0u);
  log.clear();
  // The motion is still ended from above, as no motion was started since. Phase 10 stores the 300
  // before its availability test, so only the tally is left out.
  set_phase(10);
  step();
  EXPECT_EQ(log, (Log{"action 17"}));
  EXPECT_EQ(psp_load_u16(COMPANION + 5062), 300u);
}

TEST_F(VisitTest, EachPhaseRunsAloneInItsCall) {
  // With the running bit never set, a motion counts as ended as soon as it starts, so nothing but
  // the routine's own exit stops a phase from going on into the next.
  motion_starts_running = false;  // a phase that ran into the next would show here
  const struct { u32 phase; Log log; u32 next; } cases[] = {
      {0, {"near?", "motion 1012 4 0"}, 1},
      {1, {"turn 2048", "near?"}, 1},
      {2, {}, 3},
      {3, {"turn 4096"}, 3},
      {4, {"ground", "motion 1100 0 0"}, 5},
      {5, {"motion 1101 0 0"}, 6},
      {6, {"motion 1102 4 0"}, 7},
      {7, {"motion 1103 0 0"}, 8},
      {8, {"motion 1109 4 0"}, 9},
      {9, {"motion 1110 0 0"}, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    log.clear();
    set_phase(c.phase);
    end_motion();
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(phase(), c.next);
  }
}

}  // namespace
