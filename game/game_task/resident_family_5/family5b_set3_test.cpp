// Family5ActorB's set-3 actions: play-once motions, release, leap, jump, summon, cued release and
// the turn away from +864.
#include "game/game_task/resident_family_5/fam5_flight_test_fixture.h"

namespace {

using namespace fam5_flight_test;

class Family5bSet3Test : public Fam5FlightTest {};

// The step byte drives these actions: step 0 requests the motion and moves to 1, step 1 waits for
// layer 0 to end, and step 2 does nothing even though the layer is still ended.
TEST_F(Family5bSet3Test, PlayOnceMotions) {
  EXPECT_EQ(update(gt::family5b_play_motion_21::address), Log{"motion 21 0 0"});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(update(gt::family5b_play_motion_21::address), Log{});
  end_layer0();
  EXPECT_EQ(update(gt::family5b_play_motion_21::address), Log{"end"});
  set_step(2);
  EXPECT_EQ(update(gt::family5b_play_motion_21::address), Log{});
  set_step(0);
  // Layer 0 is still ended from the motion 21 part, so motion 14 needs just one update to start
  // and one more to reach the end action.
  EXPECT_EQ(update(gt::family5b_play_motion_14::address), Log{"motion 14 0 0"});
  EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
  EXPECT_EQ(update(gt::family5b_play_motion_14::address), Log{"end"});
}

// The yaw is the angle at +864 plus half a turn, 0x8000, and does not depend on the old yaw. The
// first case gives 0x9000 + 0x8000 = 0x11000, which keeps its bit above the low 16, and the old
// 0x12345 leaves no trace.
TEST_F(Family5bSet3Test, FaceBackTurnsAwayFromTheAngle) {
  psp_store_u16(ACTOR + 864, 0x9000);
  psp_store_u32(ACTOR + 500, 0x12345);
  EXPECT_EQ(update(gt::family5b_face_back_motion_60::address), (Log{"motion 60 0 0", "begin"}));
  EXPECT_EQ(yaw(), 0x11000u);  // unmasked
  set_step(0);
  psp_store_u16(ACTOR + 864, 0);
  update(gt::family5b_face_back_motion_60::address);
  EXPECT_EQ(yaw(), 0x8000u);
  EXPECT_EQ(update(gt::family5b_face_back_motion_60::address), Log{});
  end_layer0();
  EXPECT_EQ(update(gt::family5b_face_back_motion_60::address), Log{"end"});
}

// Walks the whole release once per variant: motion 25, motion 26, a spawn at frame 45, the mark at
// +1950 dropped at frame 94, then the end action. Just the low byte of the variant selects the
// spawn: 0x102 gives 2 and so "spawn17 6", while 4 is out of range and spawns nothing, yet the
// steps advance all the same.
TEST_F(Family5bSet3Test, ReleaseByVariant) {
  for (u32 v : {0u, 1u, 2u, 3u, 4u, 0x102u}) {
    SCOPED_TRACE(v);
    set_step(0);
    crossed.clear();
    // Storing 1 here undoes the end_layer0 of the previous pass. Without it step 1 would see an
    // ended layer and request motion 26 one call too early.
    psp_store_u16(ACTOR + 188, 1);
    EXPECT_EQ(update(gt::family5b_release_action::address, v), Log{"motion 25 2 0"});
    EXPECT_EQ(update(gt::family5b_release_action::address, v), Log{});
    end_layer0();
    EXPECT_EQ(update(gt::family5b_release_action::address, v), Log{"motion 26 0 0"});
    EXPECT_EQ(update(gt::family5b_release_action::address, v), Log{});  // step 2 has no end test
    EXPECT_EQ(step(), 2u);
    // Step 2 ignored the ended layer, but steps 3 and 4 test it, so the layer has to be running
    // again before frame 45 is crossed.
    psp_store_u16(ACTOR + 188, 1);
    crossed = {45.0f};
    const u32 low = v & 0xFF;
    EXPECT_EQ(update(gt::family5b_release_action::address, v),
              low < 4 ? Log{"spawn17 " + std::to_string(4 + low)} : Log{});
    EXPECT_EQ(step(), 3u);
    // The halfword at +1950 is 1 from the crossing of frame 45 until the crossing of frame 94.
    EXPECT_EQ(psp_load_u16(ACTOR + 1950), 1u);
    crossed = {94.0f};
    EXPECT_EQ(update(gt::family5b_release_action::address, v), Log{});
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1950), 0u);
    end_layer0();
    EXPECT_EQ(update(gt::family5b_release_action::address, v), Log{"end"});
  }
}

// Step 3 watches two things, the crossing of frame 94 and the end of the layer. If the layer ends
// first, the end action is called and +1950 keeps its 1, because the frame 94 branch is what
// clears it.
TEST_F(Family5bSet3Test, ReleaseEndsInStep3WithoutFrame94) {
  set_step(3);
  psp_store_u16(ACTOR + 1950, 1);
  EXPECT_EQ(update(gt::family5b_release_action::address, 0), Log{});
  end_layer0();
  EXPECT_EQ(update(gt::family5b_release_action::address, 0), Log{"end"});
  EXPECT_EQ(psp_load_u16(ACTOR + 1950), 1u);
  crossed = {94.0f};
  EXPECT_EQ(update(gt::family5b_release_action::address, 0), Log{"end"});  // both in one frame
  EXPECT_EQ(step(), 4u);
  set_step(5);
  EXPECT_EQ(update(gt::family5b_release_action::address, 0), Log{});
}

// Follows the leap through its six steps: motions 10 and 22, the launch with motion 27, the change
// to motion 28 on the way down, the landing with motion 29, and the end action.
TEST_F(Family5bSet3Test, LeapTakesOffFallsAndLands) {
  const u32 entries[6] = {0x09b54428, 0x09b54448, 0x09b5447c, 0x09b544ec, 0x09b54554, 0x09b545bc};
  // The steps are reached through a table of six code addresses in guest memory, so it has to be
  // filled before the first update.
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0F760 + 4 * i, entries[i]);
  const u32 leap = gt::family5b_leap_action::address;
  EXPECT_EQ(update(leap), Log{"motion 10 0 0"});
  EXPECT_EQ(update(leap), Log{});
  end_layer0();
  EXPECT_EQ(update(leap), Log{"motion 22 0 0"});
  // The layer is still ended, so the launch follows on the very next update.
  EXPECT_EQ(update(leap), (Log{"motion 27 0 0", "clearva", "spawn29 4"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(mode(), 2u);
  // The float at +580 is the vertical speed and +596 is what is added to it per frame, so the leap
  // starts at 30 upwards and loses 2.5 a frame. The 6 at +584 is a horizontal speed.
  EXPECT_EQ(ld(ACTOR + 580), 30.0f);
  EXPECT_EQ(ld(ACTOR + 596), -2.5f);
  EXPECT_EQ(ld(ACTOR + 584), 6.0f);
  EXPECT_EQ(ld(ACTOR + 576), 0.0f);
  // One frame of flight: the height before it (+532), the height now (+516) and the step expected
  // afterwards.
  struct Frame {
    f32 previous, height;
    u32 step;
  };
  // Step 4 needs both a height lower than the previous one and less than 160 above the floor at
  // 100. The fourth row falls from 270 to 260 but is exactly 160 above, so it stays in step 3; the
  // last falls from 261 to 259, which is 159 above, and moves on.
  const Frame FRAMES[] = {{100.0f, 200.0f, 3}, {260.0f, 260.0f, 3}, {270.0f, 261.0f, 3}, {270.0f, 260.0f, 3},
                          {261.0f, 259.0f, 4}};  // falling and below 160 over the floor
  st(ACTOR + 716, 100.0f);
  for (const Frame& fr : FRAMES) {
    SCOPED_TRACE(fr.height);
    st(ACTOR + 532, fr.previous);
    st(ACTOR + 516, fr.height);
    const Log l = update(leap);
    EXPECT_EQ(step(), fr.step);
    // A frame that stays in step 3 logs one call; the frame that leaves it also logs the request
    // for motion 28.
    EXPECT_EQ(l.size(), fr.step == 4 ? 2u : 1u);
  }
  EXPECT_EQ(log.back(), "motion 28 0 0");
  st(ACTOR + 516, 180.0f);
  EXPECT_EQ(update(leap).size(), 1u);  // 80 above: still falling
  // The landing limit is strict: 179.9 is 79.9 above the floor and lands, where 180.0 did not. The
  // height is then put straight onto the floor, 100.
  st(ACTOR + 516, 179.9f);
  st(ACTOR + 580, -7.0f);
  // Mode 2 is stored beforehand so that the 0 read after the landing must have been written by the
  // landing itself.
  psp_store_u8(ACTOR + 640, 2);
  const Log landing = update(leap);
  EXPECT_EQ(landing.size(), 3u);
  EXPECT_EQ(landing[1], "clearva");
  EXPECT_EQ(landing[2], "motion 29 0 0");
  EXPECT_EQ(height(), 100.0f);
  EXPECT_EQ(mode(), 0u);
  EXPECT_EQ(step(), 5u);
  psp_store_u16(ACTOR + 188, 1);
  EXPECT_EQ(update(leap), Log{});
  end_layer0();
  // The height is moved off the floor on purpose: the last step puts it back to 100 as it ends.
  st(ACTOR + 516, 120.0f);
  EXPECT_EQ(update(leap), Log{"end"});
  EXPECT_EQ(height(), 100.0f);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(psp_load_u8(ACTOR + 2018), 1u);
  EXPECT_EQ(update(leap), Log{});
}

// The leap keeps the actor in s0 and the family block (actor + 1936) in s1 while its calls run.
TEST_F(Family5bSet3Test, TheLeapsRegisters) {
  const u32 entries[6] = {0x09b54428, 0x09b54448, 0x09b5447c, 0x09b544ec, 0x09b54554, 0x09b545bc};
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0F760 + 4 * i, entries[i]);
  u32 s1 = 0;
  // The register is sampled inside the called function, because that is when it has to hold the
  // block address. One update is enough, since step 0 already requests a motion.
  fake_fn(gt::actor_set_motion::address, [&s1] { s1 = guest_regs.r[R_S1]; });
  update(gt::family5b_leap_action::address);
  EXPECT_EQ(s1, ACTOR + 1936);
}

// On leaving step 5 the byte at +2018 becomes 1 if it was 0 and bit 0x20 of +1592 is clear. The
// 0xFFDF row sets the other low 16 bits and shows that they don't block it; the last row shows
// that a nonzero value, 2, is kept.
TEST_F(Family5bSet3Test, LeapReadyFlagAfterTheLanding) {
  const u32 entries[6] = {0x09b54428, 0x09b54448, 0x09b5447c, 0x09b544ec, 0x09b54554, 0x09b545bc};
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09C0F760 + 4 * i, entries[i]);
  struct Case {
    u32 ready, flags, after;
  };
  const Case CASES[] = {{0, 0, 1}, {0, 0x20, 0}, {0, 0xFFDF, 1}, {2, 0, 2}};
  end_layer0();
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    set_step(5);
    psp_store_u8(ACTOR + 2018, c.ready);
    psp_store_u32(ACTOR + 1592, c.flags);
    update(gt::family5b_leap_action::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 2018), c.after);
  }
}

TEST_F(Family5bSet3Test, JumpByLaunchRecord) {
  // Each launch record is three floats, 12 bytes apart: the upward speed for +580, its change per
  // frame for +596 and the speed for +584. The values differ between records, so reading the wrong
  // one shows up.
  for (u32 v = 0; v < 3; ++v) {
    st(0x09BF60B8 + 12 * v, 20.0f + v);
    st(0x09BF60B8 + 12 * v + 4, -2.0f - v);
    st(0x09BF60B8 + 12 * v + 8, 5.0f + v);
  }
  // The low byte of the variant picks the record: 0x101 uses record 1 and launches with 21, -3 and
  // 6.
  for (u32 v : {0u, 1u, 2u, 0x101u}) {
    SCOPED_TRACE(v);
    const u32 low = v & 0xFF;
    set_step(0);
    current = 0.0f;
    psp_store_u16(ACTOR + 188, 1);
    EXPECT_EQ(update(gt::family5b_jump_action::address, v), Log{"motion 23 0 0"});
    // The launch waits for motion 23 to reach frame 8: 7.9 is too early and 8.0 is enough.
    current = 7.9f;
    EXPECT_EQ(update(gt::family5b_jump_action::address, v), Log{});
    current = 8.0f;
    EXPECT_EQ(update(gt::family5b_jump_action::address, v), (Log{"clearva", "spawn29 2"}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(mode(), 2u);
    EXPECT_EQ(ld(ACTOR + 580), 20.0f + low);
    EXPECT_EQ(ld(ACTOR + 596), -2.0f - low);
    EXPECT_EQ(ld(ACTOR + 584), 5.0f + low);
    // The arguments are the height and the floor. Ten above the floor the fall goes on; a height
    // equal to the floor already counts as landed.
    place(10.0f, 0.0f);
    EXPECT_EQ(update(gt::family5b_jump_action::address, v).size(), 1u);
    place(0.0f, 0.0f);
    EXPECT_EQ(update(gt::family5b_jump_action::address, v).back(), "motion 24 0 0");
    EXPECT_EQ(mode(), 0u);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(update(gt::family5b_jump_action::address, v), Log{});
    end_layer0();
    EXPECT_EQ(update(gt::family5b_jump_action::address, v), Log{"end"});
  }
  set_step(2);
  place(-1.0f, 5.0f);
  update(gt::family5b_jump_action::address, 0);
  EXPECT_EQ(height(), 5.0f);  // set onto the floor
  // A height that is not a number fails the comparison with the floor, so the action remains in
  // step 2 rather than landing.
  place(std::nanf(""), 5.0f);
  set_step(2);
  update(gt::family5b_jump_action::address, 0);
  EXPECT_EQ(step(), 2u);
  set_step(4);
  EXPECT_EQ(update(gt::family5b_jump_action::address, 0), Log{});
}

// Step 0 sets the timer to 30 and requests motion 1 unless the motion code is already 1001. Step 1
// does the summon once, and the countdown to the end action starts in that same frame.
TEST_F(Family5bSet3Test, SummonOnceThenCountsDown) {
  EXPECT_EQ(update(gt::family5b_summon_action::address, 0), Log{"motion 1 0 0"});
  EXPECT_EQ(timer(), 30u);
  set_step(0);
  set_motion_code(1001);
  EXPECT_EQ(update(gt::family5b_summon_action::address, 0), Log{});
  EXPECT_EQ(timer(), 30u);
  EXPECT_EQ(update(gt::family5b_summon_action::address, 0), (Log{"count 14 8 3", "spawn17 8"}));
  EXPECT_EQ(timer(), 29u);
  u32 frames = 0;
  // The timer stands at 29 here and the frame that brings it to 0 also ends the action, hence 29
  // frames. The limit of 40 stops the loop if the end never comes.
  while (step() == 2 && frames < 40) {
    ++frames;
    if (update(gt::family5b_summon_action::address, 0) == Log{"end"}) break;
  }
  EXPECT_EQ(frames, 29u);
  set_step(1);
  // With enough set, the count is still made but no object is spawned.
  enough = 1;
  EXPECT_EQ(update(gt::family5b_summon_action::address, 0), (Log{"count 14 8 3", "end"}));  // timer already out
  set_step(3);
  EXPECT_EQ(update(gt::family5b_summon_action::address, 0), Log{});
}

// A nonzero variant tries to emit first, provided the handle at +1584 is 0xFF, or -1 as a signed
// byte, and the signed count at +1585 is above 0. The count 0x80 is -128 and so fails. If the
// handle is still 0xFF after the emit, the ordinary summon follows.
TEST_F(Family5bSet3Test, SummonVariantOneEmitsFirst) {
  struct Case {
    u32 variant, handle, count, emitted;
    Log log;
  };
  const Case CASES[] = {
      {1, 0xFF, 1, 0x02, {"emit"}},
      {1, 0xFF, 1, 0xFF, {"emit", "count 14 8 3", "spawn17 8"}},
      {1, 0xFF, 0, 0x02, {"count 14 8 3", "spawn17 8"}},
      {1, 0xFF, 0x80, 0x02, {"count 14 8 3", "spawn17 8"}},
      {1, 0x03, 1, 0x02, {"count 14 8 3", "spawn17 8"}},
      {0x100, 0xFF, 1, 0x02, {"emit"}},  // the whole word counts
      {0, 0xFF, 1, 0x02, {"count 14 8 3", "spawn17 8"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(1);
    set_timer(10);
    psp_store_u8(ACTOR + 1584, c.handle);
    psp_store_u8(ACTOR + 1585, c.count);
    // This is the handle the faked emit leaves behind: 0x02 means it succeeded, so nothing is
    // spawned, and 0xFF means it did not.
    emitted = c.emitted;
    EXPECT_EQ(update(gt::family5b_summon_action::address, c.variant), c.log);
    // The timer and the step advance the same way whichever path was taken.
    EXPECT_EQ(timer(), 9u);
    EXPECT_EQ(step(), 2u);
  }
}

// Fills in the four cue lists that the cued release reads through a pointer table. A cue takes 8
// bytes: a 16-bit frame, a 16-bit value and a float. Frames and values include the list number, so
// a loaded cue tells which list it came from: list 2 begins with frame 12 and value 200.
class Family5bCuedReleaseTest : public Family5bSet3Test {
 protected:
  void SetUp() override {
    Family5bSet3Test::SetUp();
    for (u32 list = 0; list < 4; ++list) {
      const u32 at = 0x08C40000 + 0x100 * list;
      psp_store_u32(0x09BF56E0 + 4 * list, at);
      for (u32 k = 0; k < 4; ++k) {
        psp_store_u16(at + 8 * k, 10 * (k + 1) + list);  // frames 10, 20, 30, 40 (+ the list)
        psp_store_u16(at + 8 * k + 2, 100 * list + k);
        st(at + 8 * k + 4, 0.5f * (k + 1));
      }
    }
    st(ACTOR + 1200, 1.0f);
  }
};

// The list number is 2 if +1496 is above 700, plus the lowest bit of the seed at +802. So 1000
// with seed 3 gives list 3, while exactly 700 still counts as near. The variant sets the turn
// budget.
TEST_F(Family5bCuedReleaseTest, StartPicksTheListAndBudget) {
  struct Case {
    u32 variant, seed;
    f32 z;
    u32 list, budget;
  };
  // The variant 0x10002 acts as 2, so its upper half is ignored. Variant 3 has no budget of its
  // own and leaves the 0x1234 already at +2016.
  const Case CASES[] = {{0, 0, 700.0f, 0, 0x4000}, {1, 1, 700.0f, 1, 0x5555}, {2, 0, 700.5f, 2, 0x6AAB},
                        {0x10002, 3, 1000.0f, 3, 0x6AAB}, {3, 0, 0.0f, 0, 0x1234}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    psp_store_u16(ACTOR + 2016, 0x1234);
    psp_store_u16(ACTOR + 802, c.seed);
    st(ACTOR + 1496, c.z);
    toward = 0x12345;
    // A stale cue index is planted to show that the start resets it to 0.
    psp_store_u8(ACTOR + 2005, 9);
    EXPECT_EQ(update(gt::family5b_cued_release_action::address, c.variant), Log{"motion 71 0 0"});
    EXPECT_EQ(psp_load_u8(ACTOR + 2004), c.list);
    EXPECT_EQ(psp_load_u8(ACTOR + 2005), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 2006), 10 + c.list);
    EXPECT_EQ(psp_load_u16(ACTOR + 2008), 100 * c.list);
    EXPECT_EQ(ld(ACTOR + 2012), 0.5f);
    EXPECT_EQ(psp_load_u16(ACTOR + 2016), c.budget);
    // The target angle is kept to its low 16 bits: 0x12345 becomes 0x2345.
    EXPECT_EQ(psp_load_u32(ACTOR + 1124), 0x2345u);
  }
  set_step(0);
  st(ACTOR + 1496, std::nanf(""));
  update(gt::family5b_cued_release_action::address, 0);
  EXPECT_EQ(psp_load_u8(ACTOR + 2004), 2u);  // not a number counts as far
  set_step(0);
  // A null list pointer must not be followed, so the cue fields keep their old contents.
  psp_store_u32(0x09BF56E0, 0);
  psp_store_u16(ACTOR + 2006, 77);
  st(ACTOR + 1496, 0.0f);
  update(gt::family5b_cued_release_action::address, 0);
  EXPECT_EQ(psp_load_u16(ACTOR + 2006), 77u);  // no list: the cue stays
}

// The yaw moves towards the target by a twenty-fifth of the budget for each unit of speed,
// truncated: 0x4000 is 16384 and gives 655 at speed 1 and 1310 at speed 2. It takes the shorter
// way round.
TEST_F(Family5bCuedReleaseTest, TurnsWithinItsBudget) {
  struct Case {
    u32 budget;
    f32 speed;
    u32 yaw, target, after;
  };
  const Case CASES[] = {
      {0x4000, 1.0f, 0x10000, 0x4000, 0x10000 + 655},
      {0x5555, 1.0f, 0x10000, 0x4000, 0x10000 + 873},
      {0x6AAB, 1.0f, 0x10000, 0xC000, 0x10000 - 1092},
      {0x4000, 2.0f, 0, 0x4000, 1310},
      {0x4000, 1.0f, 0x100, 0x200, 0x200},           // within the step: lands on it
      {0x4000, 1.0f, 0x8000, 0, 0x8000 - 655},       // half a turn turns negatively
      {0x4000, 1.0f, 0x100, 0x0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.after);
    set_step(1);
    current = 0.0f;
    // A cue at frame 500 is out of reach, so the log stays empty and just the turn is seen.
    psp_store_u16(ACTOR + 2006, 500);
    psp_store_u16(ACTOR + 2016, c.budget);
    st(ACTOR + 1200, c.speed);
    psp_store_u32(ACTOR + 500, c.yaw);
    // The extra high bits must be gone from +1124 after the update, while the yaw may keep its
    // own, as the rows starting at 0x10000 show.
    psp_store_u32(ACTOR + 1124, c.target | 0x70000);
    EXPECT_EQ(update(gt::family5b_cued_release_action::address, 0), Log{});
    EXPECT_EQ(yaw(), c.after);
    EXPECT_EQ(psp_load_u32(ACTOR + 1124), c.target);
  }
  current = 50.0f;  // frame 50 reached: the turn is over
  psp_store_u32(ACTOR + 500, 0);
  psp_store_u32(ACTOR + 1124, 0x4000);
  update(gt::family5b_cued_release_action::address, 0);
  EXPECT_EQ(yaw(), 0u);
}

// One cue is handled per update. Frames 10 and 20 are both crossed, yet the first update fires the
// cue at 10 and loads the next, and the cue at 20 fires on the second.
TEST_F(Family5bCuedReleaseTest, CuesFireOneAFrameThenTheMotionsRunOut) {
  update(gt::family5b_cued_release_action::address, 0);
  // Frame 60 is past the turn, which is over at frame 50, so the yaw plays no part here.
  current = 60.0f;
  crossed = {10.0f, 20.0f};
  EXPECT_EQ(update(gt::family5b_cued_release_action::address, 0), Log{"spawn37 0 0 0.5"});
  EXPECT_EQ(psp_load_u8(ACTOR + 2005), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + 2006), 20u);
  EXPECT_EQ(update(gt::family5b_cued_release_action::address, 0), Log{"spawn37 0 1 1"});
  // The waiting cue is now the one at frame 30, so crossing frame 2 fires nothing.
  crossed = {2.0f};
  EXPECT_EQ(update(gt::family5b_cued_release_action::address, 0), Log{});
  end_layer0();
  EXPECT_EQ(update(gt::family5b_cued_release_action::address, 0), Log{"motion 72 0 0"});
  EXPECT_EQ(step(), 2u);
  // Crossing frame 60 in step 2 clears the byte at +2018 unless bit 0x20 of +1592 is set. Here the
  // bit is set and the 1 survives; below, 0xFFDF has every other low bit but not this one, and the
  // byte becomes 0.
  psp_store_u8(ACTOR + 2018, 1);
  psp_store_u32(ACTOR + 1592, 0x20);
  crossed = {60.0f};
  EXPECT_EQ(update(gt::family5b_cued_release_action::address, 0), Log{"motion 73 0 0"});
  EXPECT_EQ(psp_load_u8(ACTOR + 2018), 1u);
  set_step(2);
  psp_store_u32(ACTOR + 1592, 0xFFDF);
  // The layer is set running again so that step 2 is seen without its move to motion 73.
  psp_store_u16(ACTOR + 188, 1);
  EXPECT_EQ(update(gt::family5b_cued_release_action::address, 0), Log{});
  EXPECT_EQ(psp_load_u8(ACTOR + 2018), 0u);
  end_layer0();
  // This update requests motion 73; the next finds the layer still ended and calls the end action.
  update(gt::family5b_cued_release_action::address, 0);
  EXPECT_EQ(update(gt::family5b_cued_release_action::address, 0), Log{"end"});
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(update(gt::family5b_cued_release_action::address, 0), Log{});
}

// A cue at frame 2 is tested at 2 times the speed: at speed 2 it fires on crossing 4 and not on
// crossing 2. A cue at frame 3 is not scaled and fires at 3 even at speed 2.
TEST_F(Family5bCuedReleaseTest, TheFrameTwoCueMovesWithTheSpeed) {
  update(gt::family5b_cued_release_action::address, 0);
  current = 60.0f;
  struct Case {
    u32 frame;
    f32 speed, crossed;
    bool fires;
  };
  const Case CASES[] = {{2, 2.0f, 4.0f, true}, {2, 2.0f, 2.0f, false}, {3, 2.0f, 3.0f, true}, {2, 1.0f, 2.0f, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frame);
    set_step(1);
    psp_store_u16(ACTOR + 188, 1);
    psp_store_u8(ACTOR + 2005, 0);
    psp_store_u16(ACTOR + 2006, c.frame);
    st(ACTOR + 1200, c.speed);
    crossed = {c.crossed};
    EXPECT_EQ(update(gt::family5b_cued_release_action::address, 0).size(), c.fires ? 1u : 0u);
  }
}

}  // namespace
