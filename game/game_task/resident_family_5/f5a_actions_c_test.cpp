/*
 * Runs the motion, vanish, wait and reappear actions one call at a time, with the routines they
 * call replaced by fakes that write to an event log. go() empties the log, loads a0 and a1, runs
 * one address and returns what was logged, so each comparison covers a single call and its order.
 * Progress between calls lives in actor memory, reached by byte offset: the step, the timer at
 * +1044 and the byte at +560. Later expectations in a test therefore depend on the calls before
 * them.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

class F5aActionsCTest : public ResidentTest {
 protected:
  // Returned in v0 by the faked record_mode46_value; a test sets it before the call it should
  // affect.
  u32 answer = 0;

  void SetUp() override {
    ResidentTest::SetUp();
    track(gt::actor_begin_action::address, "begin");
    track(gt::f5a_enter_hover::address, "hover");
    track(gt::f5a_enter_ground_wait::address, "ground");
    track(ge::actor_clear_velocity_acceleration::address, "clear");
    track(ge::actor_motion_integrate::address, "integrate");
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      log("status");
    });
    fake_fn(ge::record_sequence_step::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("sequence");
    });
    fake_fn(ge::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("record");
      reg(R_V0) = answer;
    });
    // a1 points to three floats and a word. Their contents are logged during the call, so the
    // comparison does not depend on where the record lies.
    fake_fn(gt::actor_emit_object_and_sound_untracked::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("emit " + fstr(psp_load_float(reg(R_A1))) + " " + fstr(psp_load_float(reg(R_A1) + 4)) + " " +
          fstr(psp_load_float(reg(R_A1) + 8)) + " " + hex(psp_load_u32(reg(R_A1) + 12)));
    });
    fake_fn(gt::f5a_joint2_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("sound " + str(reg(R_A1)));
    });
    fake_fn(CHANGE, [this] { log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3))); });
  }
  Events go(u32 address, u32 a1 = 0xA1A1) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
};

TEST_F(F5aActionsCTest, MotionThenHandOver) {
  for (auto [address, ground, hand_over] :
       {std::tuple{gt::f5a_motion_then_hover_action::address + 0u, 2u, "hover"},
        {gt::f5a_motion_then_ground_action::address + 0u, 0u, "ground"}}) {
    set_step(0);
    // 7 is neither expected result, so a missing write to +640 would show.
    put8(640, 7);
    EXPECT_EQ(go(address), (Events{"begin"}));
    EXPECT_EQ(u8_at(640), ground);
    playing(true);
    EXPECT_TRUE(go(address).empty());
    playing(false);
    EXPECT_EQ(go(address), (Events{hand_over}));
    set_step(2);
    EXPECT_TRUE(go(address).empty());
  }
}

TEST_F(F5aActionsCTest, VanishWithFadeAndAtOnce) {
  const u32 v = gt::f5a_vanish_action::address;
  store_pos(1.0f, 2.0f, 3.0f);
  put32(524, 0x77);
  putf(716, -5.0f);
  set_step(0);
  put16(1198, 0);
  // 0x100 has a low byte of 0 and gives the same form as the plain 0 passed later. The emitted
  // height is the -5 from +716, not the position's 2, and the last word comes from +524.
  EXPECT_EQ(go(v, 0x100), (Events{"status", "sequence", "emit 1 -5 3 77"}));
  EXPECT_EQ(u8_at(470), 60u);
  EXPECT_EQ(u32_at(1044), 60u);
  // 59 quiet calls, then the sound on the 60th. The timer at +1044 is still 60 after them, as the
  // next call's 59 / 60 shows.
  for (u32 i = 1; i < 60; ++i) ASSERT_EQ(go(v, 0), (Events{"status"})) << i;
  EXPECT_EQ(go(v, 0), (Events{"status", "sound 3"}));
  EXPECT_EQ(u8_at(1397), 2u);
  EXPECT_EQ(u8_at(630), 2u);
  put8(560, 255);
  go(v, 0);
  EXPECT_EQ(u8_at(560), 250u);  // 59 / 60 * 255
  // The byte follows the timer, not its own last value: 2 drops to 1, and 1 / 60 * 255 = 4.25 is
  // stored as 4.
  put32(1044, 2);
  go(v, 0);
  EXPECT_EQ(u8_at(560), 4u);
  // With all bits set beforehand, the result shows that bit 15 alone is cleared.
  put32(1592, 0xFFFFFFFF);
  put8(976, 9);
  go(v, 0);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u8_at(560), 0u);
  EXPECT_EQ(u32_at(1044), 150u);
  EXPECT_EQ(u32_at(1592), 0xFFFF7FFFu);
  EXPECT_EQ(u8_at(976), 0u);
  for (u32 i = 1; i < 150; ++i) ASSERT_EQ(go(v, 0), (Events{"status"})) << i;
  EXPECT_EQ(go(v, 0), (Events{"status", "change 5 2 4"}));
  // Form 1 for a variant other than 0: gone at once, no objects.
  set_step(0);
  put16(1198, 3);
  put8(560, 255);
  put8(470, 9);
  put32(1044, 7);  // no delay: the timer is cleared
  EXPECT_EQ(go(v, 1), (Events{"status", "sequence"}));
  EXPECT_EQ(u32_at(1044), 0u);
  EXPECT_EQ(u8_at(560), 0u);
  EXPECT_EQ(u8_at(470), 0u);
  // With +470 and the timer both 0, the second call goes straight to the 150-call wait, without
  // the sound.
  EXPECT_EQ(go(v, 1), (Events{"status"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 150u);
  set_step(3);
  EXPECT_EQ(go(v, 1), (Events{"status"}));
}

TEST_F(F5aActionsCTest, VanishedWaitAndReappear) {
  const u32 w = gt::f5a_vanished_wait_action::address;
  set_step(0);
  put8(468, 1);
  answer = 0;
  EXPECT_EQ(go(w), (Events{"status", "record"}));
  EXPECT_EQ(u8_at(468), 2u);
  answer = 5;
  // Leaving the wait raises the height by 300, from 10 to 310.
  putf(516, 10.0f);
  put8(560, 9);
  EXPECT_EQ(go(w), (Events{"status", "record", "change 7 0 0"}));
  EXPECT_EQ(f_at(516), 310.0f);
  EXPECT_EQ(u8_at(560), 0u);
  set_step(1);
  EXPECT_EQ(go(w), (Events{"status"}));
  const u32 r = gt::f5a_reappear_action::address;
  set_step(0);
  put8(1527, 9);
  put8(640, 0);
  EXPECT_EQ(go(r), (Events{"clear"}));
  EXPECT_EQ(f_at(580), -10.0f);
  EXPECT_EQ(u32_at(1044), 30u);
  EXPECT_EQ(u8_at(1527), 0u);
  EXPECT_EQ(u8_at(640), 2u);
  putf(716, 0.0f);
  // The integrator is faked, so the drop from 1500 to 1480 is the action's own. The timer does not
  // count on this call: the next one yields 1 / 30, not 2 / 30.
  putf(516, 1500.0f);
  EXPECT_EQ(go(r), (Events{"integrate"}));
  EXPECT_EQ(u8_at(560), 0u);
  EXPECT_EQ(f_at(516), 1480.0f);
  // Below the height at +716, here 0, the position is raised to it; 1000 further down is left
  // alone.
  putf(516, -3.0f);
  go(r);
  EXPECT_EQ(f_at(516), 0.0f);
  EXPECT_EQ(u8_at(560), 8u);  // 1 / 30 * 255
  putf(516, 1000.0f);
  go(r);
  EXPECT_EQ(f_at(516), 1000.0f);
  put32(1044, 1);
  put8(1204, 5);
  EXPECT_EQ(go(r), (Events{"integrate", "hover"}));
  EXPECT_EQ(u8_at(560), 255u);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 0u);
  EXPECT_EQ(u8_at(1204), 0u);
  EXPECT_TRUE(go(r).empty());
  // A timer already run out ends the descent with 0, not a negative count.
  set_step(1);
  put32(1044, 0);
  EXPECT_EQ(go(r), (Events{"integrate", "hover"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 0u);
}

}  // namespace
