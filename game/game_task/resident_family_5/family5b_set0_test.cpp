/*
 * Runs the set-0 motion actions frame by frame and checks the motions they start, the fields they
 * mark and the frame on which they finish. Each routine is entered at step 0, held while layer 0
 * plays, then released to reach the end action or the next motion. The end action is only logged
 * here, so the step a routine leaves behind can be read afterwards.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

class Family5bSet0Test : public ResidentTest {
 protected:
  void SetUp() override {
    ResidentTest::SetUp();
    track(gt::family5b_end_action::address, "end");
  }
  // The default a1 is a filler for routines that take no variant; they overwrite the register with
  // the motion number before using it.
  Events go(u32 address, u32 a1 = 0xA1A1) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
};

TEST_F(Family5bSet0Test, SingleMotions) {
  // The code is the motion id already on layer 0. With 1001, motion 1 is not started again, yet
  // the step has already moved to 1, so the routine still waits for the layer and ends normally.
  struct Case {
    u32 routine, a1, code;
    Events start;
    bool grounds;
  } const cases[] = {
      {gt::family5b_play_motion_9::address, 0, 0, {"motion 9 0 0"}, false},
      {gt::family5b_play_motion_10::address, 0, 0, {"motion 10 0 0"}, false},
      {gt::family5b_play_motion_11::address, 0, 0, {"motion 11 0 0"}, false},
      {gt::family5b_play_motion_63::address, 0, 0, {"motion 63 0 0"}, true},
      {gt::family5b_play_motion_1::address, 0, 1002, {"motion 1 0 0"}, false},
      {gt::family5b_play_motion_1::address, 0, 1001, {}, false},
      {gt::family5b_play_motion_by_variant::address, 0, 0, {"motion 2 0 0"}, false},
      {gt::family5b_play_motion_by_variant::address, 1, 0, {"motion 3 0 0"}, false},
      {gt::family5b_play_motion_by_variant::address, 3, 0, {"motion 2 0 0"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.routine) + " " + str(c.a1));
    set_step(0);
    put16(804, c.code);
    // 7 is a marker: it survives unless the routine clears the ground byte, which among these
    // cases only motion 63 does.
    put8(640, 7);
    EXPECT_EQ(go(c.routine, c.a1), c.start);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), c.grounds ? 0u : 7u);
    playing(true);
    EXPECT_TRUE(go(c.routine, c.a1).empty());
    playing(false);
    EXPECT_EQ(go(c.routine, c.a1), (Events{"end"}));
    // These routines stay at step 1 after asking for the end, so the test moves the step itself to
    // show that step 2 does nothing.
    set_step(2);
    EXPECT_TRUE(go(c.routine, c.a1).empty());
  }
  // Motion 9 marks the actor ready when it starts with motion flag 0x20; it never clears it.
  for (auto [flags, ready] : {std::pair{0x20u, 1u}, {0xFFDFu, 0u}}) {
    set_step(0);
    put8(2018, 0);
    // The flags are written inside the fake because the routine reads them after the motion call;
    // a value the start itself produces must count. 0xFFDF sets all the low 16 bits except 0x20.
    fake_fn(gt::actor_set_motion::address, [this, flags] {
      put32(1592, flags);
      log("motion");
    });
    go(gt::family5b_play_motion_9::address);
    EXPECT_EQ(u8_at(2018), ready);
  }
}

TEST_F(Family5bSet0Test, TimedMotionsAndChains) {
  // The random wait: 5 + (seed & 15) frames, then the run marked done on every frame.
  for (auto [seed, frames] : {std::pair{0u, 5u}, {15u, 20u}, {0x12u, 7u}}) {
    set_step(0);
    // Motion 1 already on the layer keeps the start frame silent.
    put16(804, 1001);
    put16(802, seed);
    EXPECT_TRUE(go(gt::family5b_wait_random::address).empty());
    EXPECT_EQ(u32_at(1044), frames);
    put8(1205, 0);
    // The start frame does not count down. For seed 0x12 the count is (0x12 & 15) + 5 = 7: six
    // calls leave 1, and the seventh reaches 0 and sets the flag.
    for (u32 i = 1; i < frames; ++i) go(gt::family5b_wait_random::address);
    EXPECT_EQ(u8_at(1205), 0u);
    go(gt::family5b_wait_random::address);
    EXPECT_EQ(u8_at(1205), 1u);
    // The count now drops to -1; the signed test for 0 or less still holds, so the flag is written
    // again.
    put8(1205, 0);
    go(gt::family5b_wait_random::address);
    EXPECT_EQ(u8_at(1205), 1u);
  }
  set_step(0);
  put16(804, 1000);
  EXPECT_EQ(go(gt::family5b_wait_random::address), (Events{"motion 1 0 0"}));
  // Variant 2: motion 6 for 90 frames, whatever its end.
  set_step(0);
  EXPECT_EQ(go(gt::family5b_play_motion_by_variant::address, 2), (Events{"motion 6 0 0"}));
  // The layer has ended throughout, yet 89 frames pass in silence and the 90th ends, so this
  // variant obeys the timer alone.
  playing(false);
  for (u32 i = 1; i < 90; ++i) ASSERT_TRUE(go(gt::family5b_play_motion_by_variant::address, 2).empty()) << i;
  EXPECT_EQ(go(gt::family5b_play_motion_by_variant::address, 2), (Events{"end"}));
  // Motion 63 with the mark on every frame.
  set_step(0);
  put8(1206, 0);
  EXPECT_EQ(go(gt::family5b_play_motion_63_marked::address), (Events{"motion 63 0 0"}));
  EXPECT_EQ(u8_at(1206), 2u);
  playing(true);
  // Wiping the mark between frames proves it is rewritten while the motion plays. The last frame
  // also writes 2 first, then clears it before the end action.
  put8(1206, 0);
  EXPECT_TRUE(go(gt::family5b_play_motion_63_marked::address).empty());
  EXPECT_EQ(u8_at(1206), 2u);
  playing(false);
  EXPECT_EQ(go(gt::family5b_play_motion_63_marked::address), (Events{"end"}));
  EXPECT_EQ(u8_at(1206), 0u);
  EXPECT_EQ(step_byte(), 2u);
  // Motions 7, 8, 7, 8.
  set_step(0);
  put8(640, 2);
  EXPECT_EQ(go(gt::family5b_play_motions_7_8_twice::address), (Events{"motion 7 0 0"}));
  EXPECT_EQ(u8_at(640), 0u);
  playing(true);
  EXPECT_TRUE(go(gt::family5b_play_motions_7_8_twice::address).empty());
  // From here the layer reads as ended on each frame, so every call advances one step: step 1
  // starts motion 8, step 2 motion 7, step 3 motion 8, and step 4 ends.
  playing(false);
  EXPECT_EQ(go(gt::family5b_play_motions_7_8_twice::address), (Events{"motion 8 0 0"}));
  EXPECT_EQ(go(gt::family5b_play_motions_7_8_twice::address), (Events{"motion 7 0 0"}));
  EXPECT_EQ(go(gt::family5b_play_motions_7_8_twice::address), (Events{"motion 8 0 0"}));
  EXPECT_EQ(step_byte(), 4u);
  EXPECT_EQ(go(gt::family5b_play_motions_7_8_twice::address), (Events{"end"}));
  EXPECT_EQ(step_byte(), 5u);
  EXPECT_TRUE(go(gt::family5b_play_motions_7_8_twice::address).empty());
}

}  // namespace
