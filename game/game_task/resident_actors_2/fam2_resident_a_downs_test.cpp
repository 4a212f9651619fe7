#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;

namespace {

constexpr u32 FLAGS = 4, MODE_468 = 468, KIND = 488, YAW = 500, X = 512, VX = 576, VY = 580, VZ = 584;
constexpr u32 AX = 592, AY = 596, AZ = 600, POSTURE = 640, HOLD_698 = 698, HOLD_862 = 862, PUSH = 864;
constexpr u32 COLLISION = 1040, TIMER = 1044, VARIANT = 1198, BYTE_1204 = 1204, END_FLAG = 1205;
constexpr u32 START_MARK = 1315, MOTION_FLAGS = 1592, TIMED_END = 1755, COUNTDOWN = 2004, LISTED = 2027;
constexpr u32 PLAY_OBJECT = 0x08C74000;  // ActorStepTest::PLAY
constexpr u32 SLOTS = 0x08B61000, STATE = 0x08B90000;

using Events = std::vector<std::string>;

class ResidentADownsTest : public ActorStepTest {
 protected:
  u32 landed = 0;          // what actor_apply_gravity answers
  f32 crossed = -1.0f;     // the frame layer 0 crosses this update
  u32 record_answer = 0;   // record_mode46_value
  u32 flag_answer = 0;     // progress_flag_test
  f32 az_at_gravity = 0.0f;

  void SetUp() override {
    ActorStepTest::SetUp();
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(GAME_STATE_PTR, STATE);
    track(gt::resident_a_end_action::address, "end");
    track(gt::actor_begin_action::address, "begin");
    track(gt::actor_gauge2_end::address, "gauge2 end");
    track(gt::actor_gauge2_raise_threshold::address, "gauge2 raise");
    fake_fn(game::eboot::actor_clear_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      for (u32 o = AX; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0);
      log("clear");
    });
    fake_fn(gt::actor_apply_gravity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      az_at_gravity = psp_load_float(ACTOR + AZ);
      log("gravity");
      reg(R_V0) = landed;
    });
    fake_fn(gt::actor_post_request::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("request " + str(reg(R_A1)) + " " + str(reg(R_A2)));
    });
    fake_fn(gt::kind_scaled_behaviour_call::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("effect " + str(reg(R_A1)));
    });
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("975 " + str(reg(R_A1)));
    });
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 120.0f);
      reg(R_V0) = guest_regs.f[12] == crossed ? 1 : 0;
    });
    fake_fn(game::game_sub::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 90.0f);
      EXPECT_EQ(guest_regs.f[13], 1.0f);
      log("spawn18 " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + std::to_string(static_cast<s32>(reg(R_A3))));
    });
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      ++statuses;
    });
    fake_fn(gt::resident_a_return_taken_item::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 1936);
      log("give back");
    });
    fake_fn(game::eboot::record_sequence_step::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_OBJECT);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log("record step");
    });
    fake_fn(gt::pointer_list_remove::address, [this] {
      EXPECT_EQ(reg(R_A0), SLOTS);
      EXPECT_EQ(reg(R_A1), ACTOR + 1968);
      log("unlist");
    });
    fake_fn(gt::actor_emit_objects_and_sounds::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + X);
      log("emit");
    });
    fake_fn(game::eboot::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_OBJECT);
      EXPECT_EQ(reg(R_A1), ACTOR);
      reg(R_V0) = record_answer;
    });
    fake_fn(game::eboot::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 325u);
      reg(R_V0) = flag_answer;
    });
  }
  int statuses = 0;
  f32 value(u32 o) { return psp_load_float(ACTOR + o); }
  s32 timer() { return static_cast<s32>(psp_load_u32(ACTOR + TIMER)); }
};

// The three knock-downs as a whole: their motions, the facing away from the push (not reduced)
// and the end once the last motion is over; a step they do not have does nothing.
TEST_F(ResidentADownsTest, FallAndRiseFacesAwayFromThePush) {
  const struct {
    u32 push;
    u32 yaw;
  } cases[] = {{0, 0x8000}, {0x8000, 0x10000}, {0xFFFF, 0x17FFF}, {0x1234, 0x9234}};
  for (const auto& c : cases) {
    set_step(0);
    psp_store_u16(ACTOR + PUSH, c.push);
    playing(true);
    step(gt::resident_a_fall_and_rise::address);
    EXPECT_EQ(take(), (Events{"motion 60 0 0", "begin"}));
    EXPECT_EQ(psp_load_u32(ACTOR + YAW), c.yaw) << c.push;
    step(gt::resident_a_fall_and_rise::address);
    EXPECT_TRUE(take().empty());
    playing(false);
    step(gt::resident_a_fall_and_rise::address);
    EXPECT_EQ(take(), (Events{"motion 64 0 0"}));
    EXPECT_EQ(step_byte(), 2u);
    playing(true);
    step(gt::resident_a_fall_and_rise::address);
    EXPECT_TRUE(take().empty());
    playing(false);
    step(gt::resident_a_fall_and_rise::address);
    EXPECT_EQ(take(), (Events{"end"}));
  }
  for (u32 routine : std::initializer_list<u32>{gt::resident_a_fall_and_rise::address, gt::resident_a_blown_back::address,
                      gt::resident_a_timed_down_and_rise::address, gt::resident_a_gauge2_down::address,
                      gt::resident_a_class18_then_action_0_16::address, gt::resident_a_collapse::address}) {
    set_step(9);
    playing(false);
    psp_store_u32(ACTOR + TIMER, 0);
    step(routine);
    for (const std::string& e : take()) {
      EXPECT_TRUE(e == "975 4" || e == "effect 2") << e;  // only the gauge-2 down's per-frame calls
    }
    EXPECT_EQ(step_byte(), 9u);
  }
}

// The throw along the push: (0, 10, -12) turned by the new yaw, gravity -0.4 and the z brake 0.15;
// the acceleration x, the velocity's fourth word and the actor's facing as the Part says.
TEST_F(ResidentADownsTest, BlownBackThrowsAlongThePush) {
  for (u32 push : {0u, 0x4000u, 0x8000u, 0xC000u, 0x1357u}) {
    set_step(0);
    psp_store_u16(ACTOR + PUSH, push);
    psp_store_float(ACTOR + AX, 7.0f);
    psp_store_u32(ACTOR + 588, 0x77);
    step(gt::resident_a_blown_back::address);
    EXPECT_EQ(take(), (Events{"motion 61 0 0", "clear", "begin"}));
    const u32 yaw = push + 0x8000;
    EXPECT_EQ(psp_load_u32(ACTOR + YAW), yaw);
    const f32 a = gt::vec::angle_radians(yaw);
    EXPECT_EQ(value(VX), -12.0f * gt::vec::vsin(a)) << push;
    EXPECT_EQ(value(VZ), -12.0f * gt::vec::vcos(a)) << push;
    EXPECT_NEAR(value(VX), -12.0f * std::sin(a), 1e-3f);
    EXPECT_NEAR(value(VZ), -12.0f * std::cos(a), 1e-3f);
    EXPECT_EQ(value(VY), 10.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + 588), 0x77u);
    EXPECT_EQ(value(AX), 0.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + AY), 0xBECCCCCDu);
    EXPECT_EQ(psp_load_u32(ACTOR + AZ), 0x3E19999Au);
    EXPECT_EQ(psp_load_u8(ACTOR + POSTURE), 2u);
    EXPECT_EQ(step_byte(), 1u);
  }
}

// In the air: the brake is cleared before the gravity step unless it opposes a negative z
// velocity (a NaN product counts as below 0); the landing starts 90 frames of lying.
TEST_F(ResidentADownsTest, BlownBackBrakesLandsAndLies) {
  const f32 nan = std::nanf("");
  const struct {
    f32 az, vz, after;
  } cases[] = {{0.15f, -12.0f, 0.15f}, {0.15f, 12.0f, 0.0f}, {0.15f, 0.0f, 0.0f},
               {0.0f, -3.0f, 0.0f},    {0.15f, nan, 0.15f},   {-0.5f, 2.0f, -0.5f}};
  for (const auto& c : cases) {
    set_step(1);
    psp_store_u8(ACTOR + POSTURE, 2);
    psp_store_float(ACTOR + AZ, c.az);
    psp_store_float(ACTOR + VZ, c.vz);
    landed = 0;
    step(gt::resident_a_blown_back::address);
    EXPECT_EQ(take(), (Events{"gravity"}));
    EXPECT_EQ(az_at_gravity, c.after) << c.az << " " << c.vz;
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + POSTURE), 2u);
  }
  landed = 1;
  step(gt::resident_a_blown_back::address);
  EXPECT_EQ(take(), (Events{"gravity", "motion 62 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + POSTURE), 0u);
  EXPECT_EQ(timer(), 90);
  EXPECT_EQ(step_until_change(gt::resident_a_blown_back::address, 89), 89u);
  EXPECT_TRUE(take().empty());
  step(gt::resident_a_blown_back::address);  // the 90th frame of lying
  EXPECT_EQ(take(), (Events{"motion 63 0 0"}));
  EXPECT_EQ(step_byte(), 3u);
  playing(true);
  step(gt::resident_a_blown_back::address);
  EXPECT_TRUE(take().empty());
  playing(false);
  step(gt::resident_a_blown_back::address);
  EXPECT_EQ(take(), (Events{"end"}));
}

// The timed lie keeps the timer its caller set: n frames of motion 31 (1 for a timer at or below
// 0), then motion 63 and the end.
TEST_F(ResidentADownsTest, TimedDownRunsOutTheCallersTimer) {
  const struct {
    u32 timer;
    u32 frames;
  } cases[] = {{3, 3}, {1, 1}, {0, 1}, {0xFFFFFFF0u, 1}};
  for (const auto& c : cases) {
    set_step(0);
    psp_store_u32(ACTOR + TIMER, c.timer);
    step(gt::resident_a_timed_down_and_rise::address);
    EXPECT_EQ(take(), (Events{"motion 31 0 0", "request 0 144", "begin"}));
    EXPECT_EQ(psp_load_u32(ACTOR + TIMER), c.timer);
    u32 n = 0;
    while (step_byte() == 1 && n < 10) {
      step(gt::resident_a_timed_down_and_rise::address);
      ++n;
    }
    EXPECT_EQ(n, c.frames) << c.timer;
    EXPECT_EQ(take(), (Events{"motion 63 0 0"}));
    playing(false);
    step(gt::resident_a_timed_down_and_rise::address);
    EXPECT_EQ(take(), (Events{"end"}));
  }
}

// The gauge-2 down from its start to its end: the effect and the reaction class on every frame
// before the last step, the timer counted on every frame down to 0, motion 65 for 58 frames and
// motion 64 once the timer has run out.
TEST_F(ResidentADownsTest, Gauge2DownRunsItsChain) {
  const struct {
    u32 timer;
    u32 step3_frames;  // frames of motion 66, the frame that starts motion 64 included
  } cases[] = {{0, 1}, {300, 300 - 61}, {61, 1}, {62, 1}, {63, 2}};  // 61 frames before step 3
  for (const auto& c : cases) {
    set_step(0);
    psp_store_u32(ACTOR + TIMER, c.timer);
    psp_store_u16(ACTOR + PUSH, 0x9000);
    crossed = -1.0f;
    step(gt::resident_a_gauge2_down::address);
    EXPECT_EQ(take(), (Events{"effect 2", "975 4", "motion 60 0 0", "gauge2 end", "begin"}));
    EXPECT_EQ(psp_load_u32(ACTOR + YAW), 0x11000u);
    EXPECT_EQ(psp_load_u8(ACTOR + START_MARK), 1u);
    step(gt::resident_a_gauge2_down::address);
    EXPECT_EQ(take(), (Events{"effect 2", "975 4"}));
    crossed = 120.0f;
    step(gt::resident_a_gauge2_down::address);
    EXPECT_EQ(take(), (Events{"effect 2", "975 4", "motion 65 0 0"}));
    EXPECT_EQ(psp_load_u16(ACTOR + COUNTDOWN), 58u);
    for (u32 i = 1; i < 58; ++i) step(gt::resident_a_gauge2_down::address);
    EXPECT_EQ(step_byte(), 2u);
    take();
    step(gt::resident_a_gauge2_down::address);  // the 58th frame of motion 65
    EXPECT_EQ(take(), (Events{"effect 2", "975 4", "motion 66 0 0"}));
    u32 n = 0;
    while (step_byte() == 3 && n < 400) {
      step(gt::resident_a_gauge2_down::address);
      ++n;
    }
    EXPECT_EQ(n, c.step3_frames) << c.timer;
    EXPECT_EQ(timer(), 0);
    const Events e = take();
    ASSERT_GE(e.size(), 4u);
    EXPECT_EQ(Events(e.end() - 4, e.end()), (Events{"effect 2", "975 4", "motion 64 0 0", "gauge2 raise"}));
    playing(true);
    step(gt::resident_a_gauge2_down::address);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(psp_load_u8(ACTOR + START_MARK), 1u);
    playing(false);
    step(gt::resident_a_gauge2_down::address);
    EXPECT_EQ(take(), (Events{"end"}));
    EXPECT_EQ(psp_load_u8(ACTOR + START_MARK), 0u);
    EXPECT_EQ(timer(), 0);
  }
}

// The 58-frame hold reads the countdown as signed 16 bits: a countdown left at 0 wraps to -1 and
// ends at once, as does one of 0x8001.
TEST_F(ResidentADownsTest, Gauge2DownCountdownIsSigned) {
  for (u32 left : {0u, 0x8001u, 2u}) {
    set_step(2);
    psp_store_u32(ACTOR + TIMER, 50);
    psp_store_u16(ACTOR + COUNTDOWN, left);
    step(gt::resident_a_gauge2_down::address);
    EXPECT_EQ(step_byte(), left == 2 ? 2u : 3u) << left;
    EXPECT_EQ(psp_load_u16(ACTOR + COUNTDOWN), (left - 1) & 0xFFFF);
    EXPECT_EQ(timer(), 49);
    take();
  }
}

// The class-0x18 wait: the object gets the timer's low half read signed; the change to (0,16) when
// the timer runs out, repeated on later frames only while the timed end flag is set.
TEST_F(ResidentADownsTest, Class18WaitEntersAction016) {
  const struct {
    u32 timer;
    const char* spawn;
  } cases[] = {{1, "spawn18 1 0 1"}, {0x10005, "spawn18 1 0 5"}, {0xFFFF, "spawn18 1 0 -1"}};
  for (const auto& c : cases) {
    set_step(0);
    psp_store_u8(ACTOR + POSTURE, 3);
    psp_store_u32(ACTOR + TIMER, c.timer);
    step(gt::resident_a_class18_then_action_0_16::address);
    EXPECT_EQ(take(), (Events{"motion 31 0 0", c.spawn}));
    EXPECT_EQ(psp_load_u8(ACTOR + POSTURE), 0u);
    EXPECT_EQ(step_byte(), 1u);
  }
  psp_store_u32(ACTOR + TIMER, 2);
  step(gt::resident_a_class18_then_action_0_16::address);
  EXPECT_TRUE(take().empty());
  step(gt::resident_a_class18_then_action_0_16::address);
  EXPECT_EQ(take(), (Events{"change 0 16 4"}));
  EXPECT_EQ(steps_at_change.back(), 2u);
  set_step(2);
  psp_store_u8(ACTOR + TIMED_END, 0);
  step(gt::resident_a_class18_then_action_0_16::address);
  EXPECT_TRUE(take().empty());
  psp_store_u8(ACTOR + TIMED_END, 1);
  step(gt::resident_a_class18_then_action_0_16::address);
  EXPECT_EQ(take(), (Events{"change 0 16 4"}));
}

// The collapse: the holds and the status on every frame; the item given back and the record
// advanced before any motion plays; at the end the withdrawal only for a listed actor and the
// objects only for kind 23, the actor out of view and (5,2) in mode 4.
TEST_F(ResidentADownsTest, CollapseGivesBackAndLeaves) {
  const struct {
    u32 kind, listed;
    Events end;
  } cases[] = {
      {23, 1, {"unlist", "emit", "change 5 2 4"}},
      {22, 1, {"unlist", "change 5 2 4"}},
      {23, 2, {"emit", "change 5 2 4"}},
      {0, 0, {"change 5 2 4"}},
  };
  for (const auto& c : cases) {
    set_step(0);
    statuses = 0;
    psp_store_u8(ACTOR + KIND, c.kind);
    psp_store_u8(ACTOR + LISTED, c.listed);
    psp_store_u8(ACTOR + POSTURE, 2);
    psp_store_u16(ACTOR + PUSH, 0x100);
    psp_store_u32(ACTOR + MOTION_FLAGS, 0x18001);
    step(gt::resident_a_collapse::address);
    EXPECT_EQ(take(), (Events{"motion 60 0 0", "give back", "record step"}));
    EXPECT_EQ(psp_load_u32(ACTOR + YAW), 0x8100u);
    EXPECT_EQ(psp_load_u8(ACTOR + POSTURE), 0u);
    for (const u32 motion : {64u, 17u}) {
      playing(true);
      step(gt::resident_a_collapse::address);
      EXPECT_TRUE(take().empty());
      playing(false);
      step(gt::resident_a_collapse::address);
      EXPECT_EQ(take(), (Events{"motion " + str(motion) + " 0 0"}));
    }
    playing(true);
    step(gt::resident_a_collapse::address);
    EXPECT_EQ(psp_load_u32(ACTOR + MOTION_FLAGS), 0x18001u);
    psp_store_u16(ACTOR + HOLD_698, 0);
    psp_store_u16(ACTOR + HOLD_862, 0);
    playing(false);
    step(gt::resident_a_collapse::address);
    EXPECT_EQ(take(), c.end) << c.kind << " " << c.listed;
    EXPECT_EQ(psp_load_u8(ACTOR + LISTED), c.listed == 1 ? 2u : c.listed);
    EXPECT_EQ(psp_load_u32(ACTOR + MOTION_FLAGS), 0x10001u);
    EXPECT_EQ(psp_load_u16(ACTOR + HOLD_698), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + HOLD_862), 10u);
    EXPECT_EQ(statuses, 7);
  }
}

// After the collapse: the record's answer on every frame of step 0; 0 marks the actor, any other
// answer restarts it by its variant; another step does nothing.
TEST_F(ResidentADownsTest, AfterCollapseAsksTheRecord) {
  const struct {
    u32 answer, variant, step;
    Events events;
    u32 mode;
  } cases[] = {
      {0, 12, 0, {}, 2},
      {1, 12, 0, {"change 0 1 0"}, 0},
      {1, 11, 0, {"change 1 8 0"}, 0},
      {2, 0xFFFF, 0, {"change 1 8 0"}, 0},
      {1, 12, 1, {}, 0},
  };
  for (const auto& c : cases) {
    set_step(c.step);
    psp_store_u8(ACTOR + MODE_468, 0);
    record_answer = c.answer;
    psp_store_u16(ACTOR + VARIANT, c.variant);
    step(gt::resident_a_after_collapse::address);
    EXPECT_EQ(take(), c.events) << c.answer << " " << c.variant;
    EXPECT_EQ(psp_load_u8(ACTOR + MODE_468), c.mode);
    if (c.events.empty()) {
      EXPECT_EQ(step_byte(), c.step);
    }
  }
}

// The progress-flag wait: motion 1 out of view with bit 0x4 set, the holds on every frame, and
// the end only on an answer of exactly 1.
TEST_F(ResidentADownsTest, WaitsForProgressFlag325) {
  set_step(0);
  psp_store_u32(ACTOR + COLLISION, 0x7);
  psp_store_u8(ACTOR + POSTURE, 1);
  psp_store_u32(ACTOR + MOTION_FLAGS, 0x8003);
  psp_store_u32(ACTOR + FLAGS, 0x10);
  psp_store_u8(ACTOR + END_FLAG, 1);
  step(gt::resident_a_wait_progress_flag_325::address);
  EXPECT_EQ(take(), (Events{"motion 1 0 0"}));
  EXPECT_EQ(psp_load_u32(ACTOR + COLLISION), 0x5u);
  EXPECT_EQ(psp_load_u8(ACTOR + POSTURE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + MOTION_FLAGS), 0x3u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x14u);
  EXPECT_EQ(psp_load_u8(ACTOR + END_FLAG), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + BYTE_1204), 5u);
  EXPECT_EQ(psp_load_u16(ACTOR + HOLD_862), 5u);
  for (u32 answer : {0u, 2u, 0xFFFFFFFFu}) {
    flag_answer = answer;
    psp_store_u8(ACTOR + BYTE_1204, 0);
    step(gt::resident_a_wait_progress_flag_325::address);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + BYTE_1204), 5u);
  }
  flag_answer = 1;
  step(gt::resident_a_wait_progress_flag_325::address);
  EXPECT_EQ(take(), (Events{"end"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + MOTION_FLAGS), 0x8003u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x10u);
  step(gt::resident_a_wait_progress_flag_325::address);
  EXPECT_TRUE(take().empty());
}

}  // namespace
