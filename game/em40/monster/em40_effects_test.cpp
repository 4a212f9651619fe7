// The em40 frame-cued sounds and small effects: the joint request, the frame rule, the sound span
// with its periodic request, the camera effect, the spawns and the reaction and state tests.
#include "game/em40/monster/em40_test_fixture.h"

#include "game_records/eboot/actor_kind_params.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses of made-up records, 0x10000 apart, so the vector read at JOINT_RECORD + 256
// cannot run into the next one.
constexpr u32 JOINT_RECORD = 0x08C80000;
constexpr u32 SOUND_MANAGER = 0x08C90000;
constexpr u32 CAMERA = 0x08CA0000;
constexpr u32 KIND = 3;

// Stands in for the callees that the sound and frame routines share. Requests and window tests go
// to `log` in call order, so one comparison checks both what was called and in which order; joint
// look-ups are kept apart in `joints`.
class EffectsTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    set_byte(GAME_ACTOR_KIND_BYTE, KIND);
    // The byte 0xFE has its top bit set, so the request must see it sign-extended: the fakes
    // expect 0xFFFFFFFE in a2, not 0xFE.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + KIND, 0xFE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
    // The joint's position is 10, 11, 12 from offset 256 of the record; expect_vector looks for
    // the same three values behind the pointer that a request receives.
    for (u32 i = 0; i < 3; ++i) psp_store_float(JOINT_RECORD + 256 + 4 * i, 10.0f + static_cast<f32>(i));
    fake_fn(eb::model_joint_at::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
      joints.push_back(guest_regs.r[R_A1]);
      guest_regs.r[R_V0] = JOINT_RECORD;
      guest_regs.r[R_A1] = 0xDEAD;  // the callee's registers are not kept
      guest_regs.r[R_A2] = 0xDEAD;
    });
    fake_fn(eb::object_sound_flags::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      guest_regs.r[R_V0] = 0x77;
    });
    // The entry's name carries the last value from t2 and its number the sound from a1. The answer
    // 5 lets a test see that a routine hands the request's result back.
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 0xFFFFFFFEu);
      EXPECT_EQ(guest_regs.r[R_A3], 0x77u);
      EXPECT_EQ(guest_regs.r[R_T0], 0u);
      expect_vector(guest_regs.r[R_T1]);
      log.push_back({"sound " + std::to_string(guest_regs.r[R_T2]), guest_regs.r[R_A1]});
      guest_regs.r[R_V0] = 5;
    });
    // The tested frame is logged in tenths, so 1.0 appears as 10 and 52.0 as 520. The answer is
    // whatever the test put in `passed`.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
      log.push_back({"window " + std::to_string(guest_regs.r[R_A1]), static_cast<u32>(guest_regs.f[12] * 10.0f)});
      guest_regs.r[R_V0] = passed;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], layer);
      // Both answers have bit 8 set, so a routine testing the whole register would take the "not
      // reached" 0x100 for true.
      guest_regs.r[R_V0] = current >= guest_regs.f[12] ? 0x101 : 0x100;  // only the low byte counts
    });
  }
  void expect_vector(u32 at) {
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(at + 4 * i), 10.0f + static_cast<f32>(i));
  }
  void counter(u32 c) { psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c); }
  u32 passed = 0, layer = 0;
  f32 current = 0.0f;
  std::vector<u32> joints;
};

TEST_F(EffectsTest, JointSoundAtTheJointWithLastValueThree) {
  // The sound number has to survive the joint look-up, whose fake overwrites a1 and a2 before the
  // request is made.
  reg(R_A1) = 87;
  reg(R_A2) = 35;
  run(em::em40_joint_sound::address);
  EXPECT_EQ(log, (std::vector<Call>{{"sound 3", 87}}));
  EXPECT_EQ(joints, std::vector<u32>{35});
  EXPECT_EQ(reg(R_V0), 5u);
}

TEST_F(EffectsTest, LayerFrameSoundByTheFrameRule) {
  auto play = [this](u32 frame) {
    log.clear();
    reg(R_A1) = frame;
    reg(R_A2) = 33;
    reg(R_A3) = 35;
    reg(R_T0) = 0x301;  // layer 1 in the low byte
    run(em::em40_layer_frame_sound::address);
    return log;
  };
  // Frame 2 is multiplied by the motion speed, 2 * 0.5 = 1.0, logged as 10, while frame 56 is
  // tested as given and logged as 560.
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
  EXPECT_EQ(play(2), (std::vector<Call>{{"window 1", 10}}));
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(play(56), (std::vector<Call>{{"window 1", 560}}));
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  EXPECT_EQ(play(2), (std::vector<Call>{{"window 1", 20}}));
  passed = 1;
  EXPECT_EQ(play(104), (std::vector<Call>{{"window 1", 1040}, {"sound 3", 33}}));
  EXPECT_EQ(reg(R_V0), 5u);
  // One look-up after four runs: the joint is fetched when the window test passes, not before.
  EXPECT_EQ(joints, std::vector<u32>{35});
}

TEST_F(EffectsTest, SoundSpanRequestsOnEveryFourthCounterInsideTheSpan) {
  u32 at_b = 0;
  fake_fn(eb::sound_effect_request_at_b::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], SOUND_MANAGER);
    EXPECT_EQ(guest_regs.r[R_A1], 9u);
    EXPECT_EQ(guest_regs.r[R_A2], 0xFFFFFFFEu);
    EXPECT_EQ(guest_regs.r[R_A3], 0x77u);
    EXPECT_EQ(guest_regs.r[R_T0], 35u);
    expect_vector(guest_regs.r[R_T1]);
    EXPECT_EQ(guest_regs.r[R_T2], 3u);
    EXPECT_EQ(guest_regs.r[R_T3], 0u);
    // The eight integer argument registers a0 to t3 are used up, so the ninth argument is read
    // from the guest stack at sp + 0.
    EXPECT_EQ(psp_load_u32(guest_regs.r[R_SP]), 0u);
    ++at_b;
  });
  set_byte(GAME_ACTOR_SOUND_BANK, 9);
  // At speed 1.5 the start frame 52 still has to arrive unscaled, as 520 in the log.
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.5f);
  struct Case {
    u32 passed;
    f32 current;
    u32 counter;
    u32 sounds, requests;
  };
  // The opening sound follows the window test alone, as the last case shows at frame 40. The
  // periodic request needs a counter divisible by 4 and a frame from 52 up to but not including
  // 200: 199.9 requests, 51.9 and 200.0 do not, nor do counters 9 and 6.
  const Case CASES[] = {{1, 52.0f, 4, 1, 1}, {0, 100.0f, 8, 0, 1}, {0, 100.0f, 9, 0, 0}, {0, 100.0f, 6, 0, 0},
                        {0, 51.9f, 0, 0, 0}, {0, 199.9f, 0, 0, 1}, {0, 200.0f, 0, 0, 0}, {1, 40.0f, 0, 1, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.current);
    log.clear();
    at_b = 0;
    passed = c.passed;
    current = c.current;
    counter(c.counter);
    reg(R_A1) = 52;
    reg(R_A2) = 200;
    reg(R_A3) = 96;
    reg(R_T0) = 35;
    reg(R_T1) = 3;
    reg(R_T2) = 0;
    run(em::em40_frame_sound_span::address);
    std::vector<Call> want{{"window 0", 520}};
    if (c.sounds) want.push_back({"sound 3", 96});
    EXPECT_EQ(log, want);
    EXPECT_EQ(at_b, c.requests);
  }
  layer = 2;  // the span's layer is its own
  log.clear();
  passed = 0;
  current = 80.0f;
  counter(0);
  reg(R_A1) = 72;
  reg(R_A2) = 178;
  reg(R_A3) = 79;
  reg(R_T0) = 35;
  reg(R_T1) = 3;
  reg(R_T2) = 2;
  run(em::em40_frame_sound_span::address);
  // The window test stays on layer 0 although t2 passes 2; the layer given in t2 is the one the
  // frame-reached fake checks.
  EXPECT_EQ(log, (std::vector<Call>{{"window 0", 720}}));
}

TEST_F(EffectsTest, CameraEffectOnTheFrame) {
  std::vector<u32> codes;
  fake_fn(eb::camera_shake_from_actor::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
    EXPECT_EQ(guest_regs.r[R_A2], ACTOR);
    codes.push_back(guest_regs.r[R_A1]);
  });
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
  reg(R_A1) = 26;
  reg(R_A2) = 2;
  run(em::em40_frame_camera_effect::address);
  EXPECT_EQ(log, (std::vector<Call>{{"window 0", 260}}));
  EXPECT_TRUE(codes.empty());
  passed = 1;
  reg(R_A1) = 2;
  reg(R_A2) = 1;
  run(em::em40_frame_camera_effect::address);
  // The frame rule at speed 2: frame 2 becomes 4.0, logged as 40, while frame 26 above stayed 260.
  // The log is not cleared between the runs, hence the look at its last entry.
  EXPECT_EQ(log.back(), (Call{"window 0", 40}));
  EXPECT_EQ(codes, std::vector<u32>{1});
}

TEST_F(EffectsTest, LandingEffectWhileAnAreaIsShown) {
  fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    EXPECT_EQ(guest_regs.r[R_A2], 0u);
    EXPECT_EQ(guest_regs.f[12], 1.0f);
    log.push_back({"class14", guest_regs.r[R_A1]});
  });
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0);
  run(em::em40_landing_effect::address);
  EXPECT_TRUE(log.empty());
  // The low byte of 0x100 is zero, so the area id must be tested as a whole halfword for the
  // effect to appear.
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x100);
  run(em::em40_landing_effect::address);
  EXPECT_EQ(log, (std::vector<Call>{{"class14", 11}}));
}

TEST_F(EffectsTest, ClassSixEverySixtiethCounter) {
  fake_fn(gs::spawn_class06_at_position::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    EXPECT_EQ(guest_regs.r[R_A1], 3u);
    EXPECT_EQ(guest_regs.r[R_A2], 34u);
    EXPECT_EQ(psp_load_float(guest_regs.r[R_A3]), 0.0f);
    EXPECT_EQ(psp_load_float(guest_regs.r[R_A3] + 4), 100.0f);
    EXPECT_EQ(psp_load_float(guest_regs.r[R_A3] + 8), 0.0f);
    EXPECT_EQ(guest_regs.f[12], 2.0f);
    log.push_back({"class06", 0});
  });
  // 65520 is 60 * 1092 and lies above 32767: read as a signed halfword it would be -16, which 60
  // does not divide, and the spawn would be missed.
  for (u32 c : {0u, 59u, 60u, 61u, 120u, 65520u}) {
    log.clear();
    counter(c);
    run(em::em40_periodic_class06_spawn::address);
    EXPECT_EQ(log.size(), c % 60 == 0 ? 1u : 0u) << c;
  }
}

TEST_F(EffectsTest, StatusTenReaction) {
  fake_fn(gs::spawn_class18::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    EXPECT_EQ(guest_regs.r[R_A1], 2u);
    EXPECT_EQ(guest_regs.r[R_A2], 34u);
    EXPECT_EQ(guest_regs.f[12], 150.0f);
    EXPECT_EQ(guest_regs.f[13], 3.0f);
    log.push_back({"class18", guest_regs.r[R_A3]});
  });
  u32 held = 0;
  fake_fn(gt::actor_test_bytes_1520_1522::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
    guest_regs.r[R_V0] = held;
  });
  // With the top bit set, the two uses differ: the actor's hold time keeps the halfword 0xFFF0,
  // while the spawn receives it sign-extended as 0xFFFFFFF0.
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFFF0);
  // Each run presets the end flag to 7, so a 0 afterwards proves that the action change cleared
  // it. The gauge event 10 and the hold time are expected whether or not the action changes.
  auto react = [this] {
    log.clear();
    set_byte(GAME_ACTOR_ACTION_END_FLAG, 7);
    set_byte(GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u16(ACTOR + GAME_ACTOR_HOLD_TIME, 0);
    run(em::em40_status10_reaction::address);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HOLD_TIME), 0xFFF0u);
    return log;
  };
  const Call spawn{"class18", 0xFFFFFFF0u};
  EXPECT_EQ(react(), std::vector<Call>{spawn});  // not controlled
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_END_FLAG), 7u);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  // The low byte of the answer decides: 0x201 blocks the action change, while 0x200 below counts
  // as zero.
  held = 0x201;
  EXPECT_EQ(react(), std::vector<Call>{spawn});
  held = 0x200;
  set_byte(GAME_ACTOR_GAUGE_FULL, 0x08);
  EXPECT_EQ(react(), std::vector<Call>{spawn});
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_END_FLAG), 7u);
  // 0xF7 is the complement of 0x08, so bit 3 alone blocks the change and the other bits are
  // ignored.
  set_byte(GAME_ACTOR_GAUGE_FULL, 0xF7);
  EXPECT_EQ(react(), (std::vector<Call>{spawn, change(4, 10, 2)}));
  EXPECT_EQ(byte(GAME_ACTOR_ACTION_END_FLAG), 0u);
  // Ground state 2 selects action (4, 9) in place of (4, 10).
  set_byte(GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(react(), (std::vector<Call>{spawn, change(4, 9, 2)}));
}

TEST_F(EffectsTest, FreeStateTest) {
  auto test = [this](u32 group, u32 number, u32 ground, u32 part) {
    set_action(group, number);
    set_byte(GAME_ACTOR_GROUND, ground);
    set_byte(GAME_ACTOR_PART_STATE, part);
    // The preset 7 is neither answer, so a path that leaves v0 unwritten fails the test.
    reg(R_V0) = 7;
    run(em::em40_free_state_test::address);
    return reg(R_V0);
  };
  for (u32 n : {12u, 13u, 14u, 17u, 18u, 19u}) EXPECT_EQ(test(4, n, 0, 0), 0u) << n;
  // These numbers border the two blocked ranges of group 4, 12 to 14 and 17 to 19; the next check
  // shows that number 12 is free in group 3.
  for (u32 n : {11u, 15u, 16u, 20u}) EXPECT_EQ(test(4, n, 0, 0), 1u) << n;
  EXPECT_EQ(test(3, 12, 0, 0), 1u);
  // Of the ground states tried, 2 blocks while 0, 1 and 3 do not; a part state of 0xFF blocks even
  // in action (0, 0).
  EXPECT_EQ(test(4, 15, 2, 0), 0u);
  EXPECT_EQ(test(4, 15, 1, 0), 1u);
  EXPECT_EQ(test(0, 0, 0, 0xFF), 0u);
  EXPECT_EQ(test(0, 0, 3, 0), 1u);
}

TEST_F(EffectsTest, OneInstructionRoutines) {
  noted(gt::actor_init_damage_gauges::address, "parts");
  reg(R_A1) = 0x1234;
  // This routine must call nothing that is logged and must leave a1 as it was; the one run after
  // it reaches the gauge initialiser.
  run(em::psp_func_09D2C398::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(reg(R_A1), 0x1234u);
  run(em::psp_func_09D2C3A0::address);
  EXPECT_EQ(log, (std::vector<Call>{{"parts", 0}}));
}

}  // namespace
