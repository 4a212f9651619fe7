// The leaps: the twins' launch, hold, fall, landing, closing window and hand-overs.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>

#include "game/game_task/player_actions/action_group_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// SetUp writes this as the floor height, so the hold height comes out at 73. A clamp that ignored
// the floor would give 63 and fail the checks.
constexpr f32 GROUND = 10.0f;

// Drives both leaps on a guest character with the engine calls replaced by fakes. Most fakes
// append a line to the log, so comparing the whole log checks the calls, their arguments and their
// order. The integration fake moves the character without logging, which is why a plain hold call
// leaves the log empty.
class LeapTest : public ActionGroupTest {
 protected:
  void SetUp() override {
    ActionGroupTest::SetUp();
    fake_fn(eb::model_joint_position_get::address, [this] {
      log.push_back("joint " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A2)));
      const u32 out = kit::reg(R_A1);
      joint_slot = out - kit::reg(R_SP);  // where on the caller's frame the position goes
      // The key packs object and joint into one number, which stays unique while joint numbers are
      // below 64.
      const auto it = joints.find(u64{kit::reg(R_A0)} * 64 + kit::reg(R_A2));
      const f32* p = it == joints.end() ? nullptr : it->second;
      // A joint without an entry gives the origin, so the lift leaves a height above 0 as it was.
      for (u32 i = 0; i < 3; ++i) psp_store_float(out + 4 * i, p ? p[i] : 0.0f);
    });
    logged(eb::actor_clear_acceleration::address, "clear_acceleration", {R_A0});
    // The integration as the main executable does it: velocity += acceleration, position += velocity.
    fake_fn(eb::actor_motion_integrate::address, [] {
      const u32 a = kit::reg(R_A0);
      for (u32 i = 0; i < 12; i += 4) {
        // Velocity is updated first and the position then uses the new value, so an acceleration
        // of -50 from rest already moves the height by -50 in the first call.
        psp_store_float(a + 576 + i, psp_load_float(a + 576 + i) + psp_load_float(a + 592 + i));
        psp_store_float(a + 512 + i, psp_load_float(a + 512 + i) + psp_load_float(a + 576 + i));
      }
    });
    // The answer 0x41 comes back as 65 in the fourth field of the sound line, which proves that
    // the result is passed on.
    answers(eb::model_draw_flags::address, "draw_flags", 0x41, {R_A0});
    fake_fn(eb::actor_sound_request::address, [this] {
      // Eight arguments come from registers and the ninth from the word at the stack pointer, so
      // the log covers the full call.
      log.push_back("sound " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " +
                    num(kit::reg(R_A3)) + " " + num(kit::reg(R_T0)) + " " + num(kit::reg(R_T1)) + " " +
                    num(kit::reg(R_T2)) + " " + num(kit::reg(R_T3)) + " " + num(psp_load_u32(kit::reg(R_SP))));
    });
    logged(gs::psp_func_09C55FA0::address, "gear_cue", {R_A0, R_A1});
    fake_fn(gt::followup_latch_window::address, [this] {
      log.push_back("latch_window " + num(kit::reg(R_A1)) + " " + g(guest_regs.f[12]) + other_a0());
      kit::reg(R_V0) = window_answer;
    });
    logged(gt::psp_func_09A90C20::address, "lock_from_ids", {R_A0});
    psp_store_float(PC + PLAYER_CHARACTER_FLOOR_HEIGHT, GROUND);
  }
  void at_step(u32 s) { psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, s); }
  f32 at(u32 offset) { return psp_load_float(PC + offset); }

  // Only pointers are kept, so the arrays behind them must outlive the run.
  std::map<u64, const f32*> joints;  // by object * 64 + joint
  u32 joint_slot = 0;
  u32 window_answer = 0;
};

// The motion strings use the log's own format of code and two arguments, so they can be compared
// with log lines directly.
struct Twin {
  u32 address;
  std::string launch, follow, landing, close;
  u32 launch_code;
  bool copies_yaw;
  f32 d, gravity;
  u32 handover;
  std::string window;
  u32 end_blend;
};
const Twin TWINS[] = {
    {gt::leap_action_a::address, "motion 205 0 16", "motion 214 0 0", "motion 206 0 0", "motion 207 2 0", 205, false,
     -11.17f, -0.33333334f, 1, "92", 6},
    {gt::leap_action_b::address, "motion 208 0 0", "motion 220 0 0", "motion 209 0 0", "motion 216 0 0", 208, true,
     11.5f, -0.25f, 2, "76", 8},
};

TEST_F(LeapTest, LaunchLiftsToJointTwoAndSetsVelocityAlongTheYaw) {
  static const f32 JOINT2[] = {0.0f, 40.0f, 0.0f};
  joints[u64{PC} * 64 + 2] = JOINT2;
  struct Yaw {
    u32 yaw;
    f32 sin, cos;
  };
  // The last two yaws have upper bits set: 0xFFFFC000 must act as a quarter turn back and 0x18000
  // as a half turn.
  const Yaw YAWS[] = {{0, 0.0f, 1.0f}, {0x4000, 1.0f, 0.0f}, {0xFFFFC000, -1.0f, 0.0f}, {0x18000, 0.0f, -1.0f}};
  for (const Twin& t : TWINS) {
    for (const Yaw& y : YAWS) {
      SCOPED_TRACE(testing::Message() << t.launch << " yaw " << y.yaw);
      log.clear();
      psp_store_u32(PC + PLAYER_CHARACTER_YAW, y.yaw);
      // A marker value shows whether the yaw was copied: leap_action_a must leave it,
      // leap_action_b must replace it.
      psp_store_u16(PC + PLAYER_CHARACTER_YAW_TARGET, 0x7777);
      psp_store_float(PC + 516, 35.0f);
      // With all eight low bits set, the expected 0xEF shows that bit 0x10 alone is cleared.
      psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0xFF);
      psp_store_u8(PC + PLAYER_CHARACTER_SPECIAL_STANCE, 3);
      psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
      psp_store_float(PC + 580, 5.0f);
      at_step(0);
      run_pc(t.address);
      EXPECT_EQ(log, (std::vector<std::string>{t.launch, "joint " + num(PC) + " 2", "anim_step 2 0 1",
                                               "clear_acceleration " + num(PC)}));
      EXPECT_EQ(at(516), 40.0f);
      EXPECT_EQ(joint_slot, 16u);
      EXPECT_NEAR(at(576), 2.0f * t.d * y.sin, 1e-4);
      EXPECT_EQ(at(580), 0.0f);
      EXPECT_NEAR(at(584), 2.0f * t.d * y.cos, 1e-4);
      EXPECT_EQ(at(596), t.gravity);
      EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER), 16u);
      EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), t.copies_yaw ? y.yaw & 0xFFFF : 0x7777u);
      EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS), 0xEFu);
      EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_SPECIAL_STANCE), 0u);
      EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
      EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_HALF_862), 2u);
      EXPECT_EQ(step(), 1u);
    }
    psp_store_float(PC + 516, 41.0f);  // above the joint: kept
    at_step(0);
    run_pc(t.address);
    EXPECT_EQ(at(516), 41.0f);
  }
  // leap_action_a at yaw 0 launches at (0, 0, -22.34).
  psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0);
  at_step(0);
  run_pc(gt::leap_action_a::address);
  EXPECT_FLOAT_EQ(at(584), -22.34f);
}

TEST_F(LeapTest, HoldsSixteenCallsThenFallsAndLands) {
  for (const Twin& t : TWINS) {
    SCOPED_TRACE(t.launch);
    psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0);
    // This starts below the hold height and no joint is entered here, so the first hold call has
    // to raise the character from 30 to 73.
    psp_store_float(PC + 516, GROUND + 20.0f);
    at_step(0);
    run_pc(t.address);
    // The launch writes its own gravity, so the override has to come after it.
    psp_store_float(PC + 596, -50.0f);  // a fast fall: the hold still keeps ground + 63
    set_playing(true);
    for (u32 i = 0; i < 16; ++i) {
      log.clear();
      run_pc(t.address);
      EXPECT_EQ(log, (std::vector<std::string>{})) << i;
      EXPECT_EQ(at(516), GROUND + 63.0f) << i;
    }
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER), 0u);
    // Rising: no landing.
    psp_store_float(PC + 580, 1.0f);
    psp_store_float(PC + 596, 0.0f);
    // The move adds 1 and ends exactly at ground + 63, which meets the height condition; only the
    // upward speed prevents the landing.
    psp_store_float(PC + 516, GROUND + 62.0f);
    run_pc(t.address);
    EXPECT_EQ(step(), 1u);
    // Higher than ground + 63 after the move: no landing.
    psp_store_float(PC + 580, 0.0f);
    // Speed and acceleration are both 0 here, so the height alone prevents the landing.
    psp_store_float(PC + 516, GROUND + 63.5f);
    run_pc(t.address);
    EXPECT_EQ(step(), 1u);
    // At ground + 63 with no vertical speed: lands at once on the ground.
    log.clear();
    psp_store_float(PC + 516, GROUND + 63.0f);
    psp_store_u8(PC + PLAYER_CHARACTER_FALL_STATE, 0);
    run_pc(t.address);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(at(516), GROUND);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_FALL_STATE), 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"draw_flags " + num(PC),
                                             "sound " + num(PC) + " 66 0 65 0 " + num(PC + 512) + " 1 0 0",
                                             "gear_cue " + num(PC) + " 2", t.landing}));
  }
}

TEST_F(LeapTest, FollowOnMotionOnlyWhileTheLaunchMotionIsOnLayerZero) {
  for (const Twin& t : TWINS) {
    SCOPED_TRACE(t.launch);
    at_step(1);
    // A running timer keeps the three calls below in the hold, so no landing can add lines to the
    // log.
    psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 5);
    set_playing(false);
    psp_store_u16(PC + PLAYER_CHARACTER_MOTION_ID, t.launch_code);
    log.clear();
    run_pc(t.address);
    EXPECT_EQ(log, (std::vector<std::string>{t.follow}));
    // The motion has finished but is not the launch motion, so the follow-on must not start.
    psp_store_u16(PC + PLAYER_CHARACTER_MOTION_ID, t.launch_code + 1);
    log.clear();
    run_pc(t.address);
    EXPECT_TRUE(log.empty());
    psp_store_u16(PC + PLAYER_CHARACTER_MOTION_ID, t.launch_code);
    set_playing(true);
    run_pc(t.address);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(LeapTest, LandingStepClosesOrHandsOverOrWaits) {
  for (const Twin& t : TWINS) {
    SCOPED_TRACE(t.launch);
    set_playing(true);
    at_step(2);
    log.clear();
    run_pc(t.address);
    EXPECT_TRUE(log.empty());
    set_playing(false);
    psp_store_u16(PC + PLAYER_CHARACTER_HEALTH, 1);
    run_pc(t.address);
    EXPECT_EQ(log, (std::vector<std::string>{t.close}));
    EXPECT_EQ(step(), 3u);
    // Health is read as a signed half-word, so 0x8000 is -32768 and takes the same path as 0.
    for (u32 health : {0u, 0x8000u}) {
      at_step(2);
      log.clear();
      psp_store_u16(PC + PLAYER_CHARACTER_HEALTH, health);
      run_pc(t.address);
      EXPECT_EQ(log, (std::vector<std::string>{"handler_call 3 " + std::to_string(t.handover) + " 0"}));
      // The hand-over leaves the step at 2, since the faked handler changes nothing.
      EXPECT_EQ(step(), 2u);
    }
    make_remote();
    log.clear();
    // The step is still 2 and health still negative from the loop, so only the change of player
    // alters the outcome.
    run_pc(t.address);
    EXPECT_EQ(log, (std::vector<std::string>{"flags_set 0x20000"}));
    EXPECT_EQ(step(), 4u);
    log.clear();
    run_pc(t.address);  // step 4 waits
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_HALF_862), 2u);
    // The next twin needs a local player again for its hand-over checks.
    psp_store_u16(PC + 486, LOCAL_INDEX);
  }
}

TEST_F(LeapTest, ClosingMotionKeepsTheWindowLatchThenEnds) {
  for (const Twin& t : TWINS) {
    // The closing branch takes every step without its own test, so 5 and 0xFF must behave like 3.
    for (u32 s : {3u, 5u, 0xFFu}) {
      SCOPED_TRACE(testing::Message() << t.launch << " step " << s);
      at_step(s);
      set_playing(true);
      // The latch byte 7 must reach the window call as 1.
      psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 7);
      window_answer = 0x100;  // the byte of the answer is kept
      log.clear();
      run_pc(t.address);
      EXPECT_EQ(log, (std::vector<std::string>{"latch_window 1 " + t.window}));
      EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
      window_answer = 1;
      log.clear();
      run_pc(t.address);
      EXPECT_EQ(log, (std::vector<std::string>{"latch_window 0 " + t.window}));
      EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 1u);
      // Once the motion has finished, the window is not consulted again and the action ends in the
      // same call.
      set_playing(false);
      log.clear();
      run_pc(t.address);
      EXPECT_EQ(log, (std::vector<std::string>{"update 0 " + std::to_string(t.end_blend) + " 0",
                                               "lock_from_ids " + num(PC)}));
    }
  }
}

}  // namespace
