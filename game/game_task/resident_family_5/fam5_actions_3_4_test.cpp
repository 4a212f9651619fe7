// Actions 3 and 4 of the flying family-5 actors: the spawning sub-actions, the begin motion, the
// descent and landing, and the timed hold.
#include "game/game_task/resident_family_5/fam5_flight_test_fixture.h"

namespace {

using namespace fam5_flight_test;

// Drives each sub-action one update at a time and compares the calls it logs, in order, with an
// expected list, then checks the actor's step, mode, timer or height. The tests steer a routine
// through the fixture: crossed lists the frames the window test accepts, current is the frame the
// reached test compares, and end_layer0 stops the motion. Some cases walk a routine from step 0 to
// its exit, others set the step by hand to reach one branch. The loops reuse one actor, so each
// case has to put back what the last one changed.
class Fam5Actions34Test : public Fam5FlightTest {};

TEST_F(Fam5Actions34Test, OneMotionSpawners) {
  struct Case {
    u32 routine;
    const char* motion;
    f32 frame;
    const char* spawn;
  };
  const Case CASES[] = {{gt::fam5_act3_0_spawn_at_46::address, "motion 16 0 0", 46.0f, "spawn34 1"},
                        {gt::fam5_act3_4_spawn_at_24::address, "motion 12 0 0", 24.0f, "spawn08 19 24 0 15474 0"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    set_step(0);
    crossed.clear();
    // Sets layer 0 running again after the previous case ended it.
    psp_store_u16(ACTOR + 188, 1);
    EXPECT_EQ(update(c.routine), Log{c.motion});
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(mode(), 2u);
    // One frame off must not spawn, which shows that the routine tests for its own frame.
    crossed = {c.frame + 1.0f};
    EXPECT_EQ(update(c.routine), Log{});
    crossed = {c.frame};
    EXPECT_EQ(update(c.routine), Log{c.spawn});
    end_layer0();
    EXPECT_EQ(update(c.routine), Log{"enter20"});  // a stop wins over the frame
    set_step(2);
    EXPECT_EQ(update(c.routine), Log{});
  }
}

TEST_F(Fam5Actions34Test, HoldSpawnByVariant) {
  struct Case {
    u32 v, hold;
  };
  // The last case has a bit above the low byte; only the low 1 counts, so the hold is 50.
  const Case CASES[] = {{0, 40}, {1, 50}, {2, 60}, {0x101, 50}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.v);
    set_step(0);
    psp_store_u16(ACTOR + 188, 1);
    // A nonzero start value lets the check below see that the set-up clears the byte.
    psp_store_u8(ACTOR + 470, 3);
    crossed.clear();
    EXPECT_EQ(update(gt::fam5_act3_hold_spawn::address, c.v), Log{"motion 14 0 0"});
    EXPECT_EQ(psp_load_u8(ACTOR + 470), 0u);
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(timer(), c.hold);
    // Counts hold - 1 silent updates, 39 for variant 0; the next one ends the hold.
    for (u32 i = 1; i < c.hold; ++i) EXPECT_EQ(update(gt::fam5_act3_hold_spawn::address, c.v), Log{});
    EXPECT_EQ(update(gt::fam5_act3_hold_spawn::address, c.v), Log{"motion 15 0 0"});
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(update(gt::fam5_act3_hold_spawn::address, c.v), Log{});
    crossed = {8.0f};
    EXPECT_EQ(update(gt::fam5_act3_hold_spawn::address, c.v), Log{"spawn08 19 24 0 8192 0"});
    end_layer0();
    EXPECT_EQ(update(gt::fam5_act3_hold_spawn::address, c.v), Log{"enter20"});
  }
  set_step(3);
  EXPECT_EQ(update(gt::fam5_act3_hold_spawn::address, 0), Log{});
}

TEST_F(Fam5Actions34Test, HoldSpawnOutsideItsVariants) {
  // 3 is the first value past the range, and 0xFF is negative as a signed byte yet has to be kept
  // out as well.
  for (u32 v : {3u, 0xFFu}) {
    SCOPED_TRACE(v);
    set_step(0);
    set_timer(7);
    update(gt::fam5_act3_hold_spawn::address, v);
    EXPECT_EQ(timer(), 7u);  // kept
    set_step(2);
    // The frame is crossed and layer 0 still runs, so the variant alone holds the spawn back.
    crossed = {8.0f};
    EXPECT_EQ(update(gt::fam5_act3_hold_spawn::address, v), Log{});  // never spawns
  }
}

TEST_F(Fam5Actions34Test, MovingSpawnsClampThenSpawnOrEnd) {
  EXPECT_EQ(update(gt::fam5_act3_5_moving_spawns::address), (Log{"motion 17 0 0", "curve 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(mode(), 2u);
  place(-3.0f, 0.0f);
  // Both frames in one update: each has its own test, so both objects come, value 2 first.
  crossed = {104.0f, 168.0f};
  EXPECT_EQ(update(gt::fam5_act3_5_moving_spawns::address), (Log{"curvestep", "spawn34 2", "spawn34 3"}));
  EXPECT_EQ(height(), 0.0f);
  place(3.0f, 0.0f);
  crossed = {168.0f};
  EXPECT_EQ(update(gt::fam5_act3_5_moving_spawns::address), (Log{"curvestep", "spawn34 3"}));
  EXPECT_EQ(height(), 3.0f);
  crossed = {104.0f};
  EXPECT_EQ(update(gt::fam5_act3_5_moving_spawns::address), (Log{"curvestep", "spawn34 2"}));
  // Everything at once: both frames crossed, the motion over and the height below the ground. The
  // clamp still happens, and neither object is spawned.
  crossed = {104.0f, 168.0f};
  end_layer0();
  place(-1.0f, 0.0f);
  EXPECT_EQ(update(gt::fam5_act3_5_moving_spawns::address), (Log{"curvestep", "enter20"}));
  EXPECT_EQ(height(), 0.0f);
  set_step(2);
  EXPECT_EQ(update(gt::fam5_act3_5_moving_spawns::address), Log{});
}

TEST_F(Fam5Actions34Test, BeginMotion) {
  EXPECT_EQ(update(gt::fam5_act4_0_begin_motion::address), (Log{"begin", "motion 18 0 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(mode(), 2u);
  EXPECT_EQ(update(gt::fam5_act4_0_begin_motion::address), Log{});
  end_layer0();
  EXPECT_EQ(update(gt::fam5_act4_0_begin_motion::address), Log{"enter20"});
  set_step(2);
  EXPECT_EQ(update(gt::fam5_act4_0_begin_motion::address), Log{});
}

TEST_F(Fam5Actions34Test, DescentLandsThenAsksForTheHold) {
  struct Case {
    u32 f, sub;
  };
  const Case CASES[] = {{0, 2}, {1, 5}, {0x100, 2}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.f);
    set_step(0);
    psp_store_u16(ACTOR + 188, 1);
    crossed.clear();
    // Sinking by 10 from 125 gives 115, 105, then 95, which is under the ground at 100 and so
    // lands.
    place(125.0f, 100.0f);
    // The motion comes before the entry reset here, while the begin motion has them the other way
    // round.
    EXPECT_EQ(update(gt::fam5_act4_descend_land::address, c.f), (Log{"motion 19 0 0", "begin"}));
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(ld(ACTOR + 580), 10.0f);
    EXPECT_EQ(update(gt::fam5_act4_descend_land::address, c.f), Log{});
    EXPECT_EQ(height(), 115.0f);
    update(gt::fam5_act4_descend_land::address, c.f);
    EXPECT_EQ(height(), 105.0f);
    EXPECT_EQ(update(gt::fam5_act4_descend_land::address, c.f), Log{"motion 20 0 0"});
    EXPECT_EQ(height(), 100.0f);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(mode(), 0u);
    EXPECT_EQ(update(gt::fam5_act4_descend_land::address, c.f), Log{});
    end_layer0();
    EXPECT_EQ(update(gt::fam5_act4_descend_land::address, c.f), Log{"req 4 " + std::to_string(c.sub) + " 3"});
    EXPECT_EQ(step(), 3u);
    // Layer 0 is still over, but step 3 looks only at the byte at 1755, which is 0 here.
    EXPECT_EQ(update(gt::fam5_act4_descend_land::address, c.f), Log{});
    psp_store_u8(ACTOR + 1755, 1);
    EXPECT_EQ(update(gt::fam5_act4_descend_land::address, c.f), Log{"req 4 " + std::to_string(c.sub) + " 3"});
    psp_store_u8(ACTOR + 1755, 0);
  }
  // Even with the byte set, a step past 3 asks for nothing.
  set_step(4);
  psp_store_u8(ACTOR + 1755, 1);
  EXPECT_EQ(update(gt::fam5_act4_descend_land::address, 0), Log{});
}

TEST_F(Fam5Actions34Test, DescentSpeedsUpAtFrame66AndLandsExactly) {
  set_step(1);
  place(200.0f, 100.0f);
  st(ACTOR + 580, 7.0f);  // left by another routine: used as it is
  update(gt::fam5_act4_descend_land::address, 0);
  EXPECT_EQ(height(), 193.0f);
  crossed = {66.0f};
  update(gt::fam5_act4_descend_land::address, 0);
  EXPECT_EQ(ld(ACTOR + 580), 40.0f);
  EXPECT_EQ(height(), 153.0f);
  // No frame is crossed now, so the drop is the 40 stored by the update before.
  crossed.clear();
  place(140.0f, 100.0f);
  EXPECT_EQ(update(gt::fam5_act4_descend_land::address, 0), Log{"motion 20 0 0"});  // 140 - 40 = the ground
  EXPECT_EQ(step(), 2u);
}

TEST_F(Fam5Actions34Test, TimedHoldByLength) {
  struct Case {
    u32 f, hold;
  };
  const Case CASES[] = {{0, 150}, {1, 240}, {0x100, 150}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.f);
    set_step(0);
    current = 0.0f;
    // Seeded so that the mode check at the end of the loop can tell whether the routine wrote it.
    psp_store_u8(ACTOR + 640, 2);
    EXPECT_EQ(update(gt::fam5_act4_timed_hold::address, c.f), (Log{"b975 4", "begin", "motion 21 0 0"}));
    EXPECT_EQ(timer(), c.hold);
    // The byte-975 call is expected even in updates that only count down.
    for (u32 i = 1; i < c.hold; ++i) EXPECT_EQ(update(gt::fam5_act4_timed_hold::address, c.f), Log{"b975 4"});
    EXPECT_EQ(update(gt::fam5_act4_timed_hold::address, c.f), (Log{"b975 4", "motion 11 0 0"}));
    EXPECT_EQ(step(), 2u);
    current = 89.9f;
    EXPECT_EQ(update(gt::fam5_act4_timed_hold::address, c.f), Log{"b975 4"});
    current = 95.0f;  // reached, not crossed
    EXPECT_EQ(update(gt::fam5_act4_timed_hold::address, c.f), (Log{"b975 4", "enter01"}));
    EXPECT_EQ(step(), 3u);
    // The frame is still past 90, so only the step keeps the entry from being called a second
    // time.
    EXPECT_EQ(update(gt::fam5_act4_timed_hold::address, c.f), Log{"b975 4"});
    EXPECT_EQ(mode(), 2u);  // not its business
  }
}

}  // namespace
