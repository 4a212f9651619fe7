/*
 * Checks the resident's small methods, its part blink, its motion-frame effects and its leap
 * curves, with the callees faked so that their arguments and order show in an event log. The
 * fixtures build on each other: the base one supplies addresses, the blink one adds a model list
 * and pattern table, and the leap one adds keyframe curves. Fields are written by raw actor
 * offset, usually with a value the method must change, so that a skipped store is seen. The leap
 * tests share one actor, whose frame counter moves on with each step, and so they set it again
 * before a step that depends on it.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

// Guest addresses for the faked model data. The P constants are the inner labels of the visibility
// method, each named by the list positions it hides: P013 hides 0, 1 and 3.
class ResidentAMethodsTest : public ResidentTest {
 protected:
  static constexpr u32 MODEL = 0x08D40000;
  static constexpr u32 LIST = 0x08D40100;
  static constexpr u32 DRAWN = 0x08D50000;
  static constexpr u32 P013 = 0x09b15e20, P023 = 0x09b15e4c, P012 = 0x09b15e78, P123 = 0x09b15ea4;
};

TEST_F(ResidentAMethodsTest, DestroyStoresTheClassTableThenRunsTheBase) {
  struct Case {
    u32 object, flag;
    Events want;
  };
  // Only the low half of the flag counts, read as signed, and it must be above 0: 0x10000 becomes
  // 0 and 0xFFFF becomes -1, so neither deletes, while 0x7FFF does. A null object makes no call
  // and comes back as null.
  const Case cases[] = {
      {0, 1, {}},
      {ACTOR, 1, {"base 8c00000 0 vt 89bc854", "delete 8c00000"}},
      {ACTOR, 0x10000, {"base 8c00000 0 vt 89bc854"}},
      {ACTOR, 0xFFFF, {"base 8c00000 0 vt 89bc854"}},
      {ACTOR, 0, {"base 8c00000 0 vt 89bc854"}},
      {ACTOR, 0x7FFF, {"base 8c00000 0 vt 89bc854", "delete 8c00000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    events.clear();
    put32(0, 0x1234);
    fake_fn(gt::actor_base_destructor::address, [this] {
      log("base " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " vt " + hex(u32_at(0)));
      // Overwrites the table word after logging it, so the log proves that the class's own table
      // was in place when the base destructor was entered.
      put32(0, 0x089BBF78);
    });
    logged(ge::empty_leaf_0886454c::address, "delete", {R_A0});
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    run(gt::resident_a_destroy::address);
    EXPECT_EQ(take(), c.want);
    EXPECT_EQ(reg(R_V0), c.object);
  }
}

TEST_F(ResidentAMethodsTest, ResetAndRestart) {
  constexpr u32 OPERATION = 0x08C7D100;
  psp_store_u32(VT + 244, OPERATION);
  logged(gt::actor_set_motion_from_kind_table::address, "kind_motion", {R_A0, R_A1, R_A2, R_A3});
  // The answer is wider than 16 bits, so both hit point fields must keep just the low half,
  // 0x2345.
  logged(gt::kind_value_scaled::address, "kind_value", {R_A0, R_A1}, 0x12345);
  logged(OPERATION, "operation", {R_A0});
  // Each field starts at a value the reset must replace, so the checks below cannot pass by
  // chance.
  put8(640, 2);
  put8(1205, 0);
  put8(1206, 9);
  put8(2038, 1);
  put8(2039, 1);
  step(gt::resident_a_restart::address);
  EXPECT_EQ(take(), (Events{"kind_motion 8c00000 1 0 0", "kind_value 8c00000 0", "operation 8c00000", "change 0 1 0"}));
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u16_at(740), 0x2345u);
  EXPECT_EQ(u16_at(1054), 0x2345u);
  EXPECT_EQ(u8_at(1205), 1u);
  EXPECT_EQ(u8_at(1206), 0u);
  EXPECT_EQ(u8_at(2038), 0u);
  EXPECT_EQ(u8_at(2039), 0u);
  // The second entry of the reset is a jump to the first.
  step(0x09b16868);
  EXPECT_EQ(take(), (Events{"kind_motion 8c00000 1 0 0", "kind_value 8c00000 0", "operation 8c00000"}));
}

TEST_F(ResidentAMethodsTest, OneLineMethods) {
  logged(gs::spawn_class01_on_entity::address, "class01", {R_A0, R_A1, R_A2}, 0x77);
  reg(R_A0) = ACTOR;
  // The 5 must be replaced by 0 while a2 passes through; the callee's 0x77 must come back because
  // the method ends in a tail jump.
  reg(R_A1) = 5;
  reg(R_A2) = 0xBEEF;
  run(gt::resident_a_spawn_class01::address);
  EXPECT_EQ(take(), (Events{"class01 8c00000 0 beef"}));
  EXPECT_EQ(reg(R_V0), 0x77u);
  logged(gt::actor_kind_setup_virtual_calls::address, "kind_setup", {R_A0, R_A1, R_A2, R_A3});
  reg(R_A0) = ACTOR;
  reg(R_A1) = 1;
  reg(R_A2) = 2;
  reg(R_A3) = 3;
  run(gt::resident_a_kind_setup::address);
  EXPECT_EQ(take(), (Events{"kind_setup 8c00000 1 2 3"}));
  reg(R_V0) = 9;
  run(gt::resident_a_answer_zero::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

class ResidentABlinkTest : public ResidentAMethodsTest {
 protected:
  void SetUp() override {
    ResidentAMethodsTest::SetUp();
    put32(80, MODEL);
    put32(88, DRAWN);
    put8(560, 200);
    // Indexed by phase 0 to 7. Later phases never read the table and hide positions 1, 2 and 3.
    const u32 patterns[8] = {P013, P023, P012, P013, P023, P012, P123, P013};
    for (u32 i = 0; i < 8; ++i) psp_store_u32(BLINK_PATTERNS + 4 * i, patterns[i]);
  }
  // Runs the visibility method on a list of count entries and returns their alpha bytes in list
  // order.
  std::vector<u32> blink(u32 count, u32 group = 3) {
    fake_fn(ge::model_record_byte16::address, [this, count, group] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), kit::sext16(group));
      reg(R_V0) = count;
    });
    fake_fn(ge::model_record_entry_address::address, [this, group] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), kit::sext16(group));
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    for (u32 i = 0; i < 16; ++i) {
      // The list runs backwards, so position p draws entry 15 - p. A method that mixed up the
      // position with the entry index would hide the wrong parts.
      psp_store_u8(LIST + i, 15 - i);
      // 0x77 is neither the fade level nor 0, so an entry that was not written can be told apart.
      psp_store_u8(DRAWN + 16 * i + 3, 0x77);
    }
    reg(R_A0) = ACTOR;
    // Junk in the upper half shows that the group is taken from the low 16 bits and sign-extended:
    // 0xFFFF must reach the lookups as -1.
    reg(R_A1) = 0x55550000 | group;
    run(gt::resident_a_update_part_visibility::address);
    std::vector<u32> a;
    for (u32 p = 0; p < count && p < 16; ++p) a.push_back(psp_load_u8(DRAWN + 16 * (15 - p) + 3));
    return a;
  }
};

TEST_F(ResidentABlinkTest, PatternsByPhase) {
  // F is the fade level set in SetUp, H is a hidden part. Position 4 is H in every row, and
  // position 9 is F only in the rows with motion 1040 or 1045.
  constexpr u32 F = 200, H = 0;
  struct Case {
    u32 counter, hold, motion;
    std::vector<u32> want;
  };
  const Case cases[] = {
      {98, 0, 1040, {H, H, F, H, H, F, F, F, F, F}},       // phase 0: the first entry (0, 1, 3)
      {100, 0, 1040, {H, H, H, F, H, F, F, F, F, F}},      // phase 2: the third (0, 1, 2)
      {99, 0, 1045, {H, F, H, H, H, F, F, F, F, F}},       // phase 1: (0, 2, 3)
      {97, 0, 1040, {F, H, H, H, H, F, F, F, F, F}},       // phase 97: 1, 2, 3
      {104, 0, 1041, {F, H, H, H, H, F, F, F, F, H}},      // phase 6 from the table; 9 hidden
      {8, 0, 1040, {F, H, H, H, H, F, F, F, F, F}},        // phase 8: past the table
      {105, 0, 1040, {H, H, F, H, H, F, F, F, F, F}},      // phase 7
      {97, 1, 1040, {H, H, F, H, H, F, F, F, F, F}},       // the hold keeps phase 0
      {65535, 0, 0, {F, H, H, H, H, F, F, F, F, H}},       // 65535 mod 98 = 71
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.counter << " " << c.hold << " " << c.motion);
    frame(c.counter);
    put8(2038, c.hold);
    put16(804, c.motion);
    EXPECT_EQ(blink(10), c.want);
  }
}

TEST_F(ResidentABlinkTest, CountsAndFade) {
  frame(97);
  put16(804, 1040);
  // An empty list must leave before the loop, which tests its count only at the bottom; otherwise
  // one entry would be written.
  EXPECT_TRUE(blink(0).empty());
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(psp_load_u8(DRAWN + 16 * i + 3), 0x77u) << i;
  EXPECT_EQ(blink(3, 0xFFFF), (std::vector<u32>{200, 0, 0}));
  EXPECT_EQ(blink(12), (std::vector<u32>{200, 0, 0, 0, 0, 200, 200, 200, 200, 200, 200, 200}));
  put8(560, 0);
  // Shown parts take the fade level itself, so at level 0 they cannot be told from hidden ones.
  for (u32 a : blink(12)) EXPECT_EQ(a, 0u);
}

TEST_F(ResidentAMethodsTest, MotionFrameEffects) {
  constexpr u32 TOM = 0x08D80000;
  // The manager is read through this pointer, so the spawn must receive the value stored here and
  // not the pointer's address.
  psp_store_u32(0x09C18FD0, TOM);
  struct Case {
    u32 motion;
    u32 window;  // bit n: the n-th frame test answers 1
    Events want;
  };
  // Motion 1023 makes two independent tests: mask 2 fails frame 32 and passes frame 22, so only
  // the second spawn follows. Motion 1044 acts without a frame test, and 1005 does nothing.
  const Case cases[] = {
      {1023, 3, {"window 32", "task18 8d80000 8c00000 2", "window 22", "class0d 8c00000 1b 0"}},
      {1023, 2, {"window 32", "window 22", "class0d 8c00000 1b 0"}},
      {1023, 1, {"window 32", "task18 8d80000 8c00000 2", "window 22"}},
      {1010, 1, {"window 14", "class0d 8c00000 1 0"}},
      {1009, 1, {"window 14", "class0d 8c00000 1 0"}},
      {1008, 1, {"window 12", "class0d 8c00000 1 0"}},
      {1004, 1, {"window 20", "class0d 8c00000 1 0"}},
      {1003, 1, {"window 18", "class0d 8c00000 1 0"}},
      {1003, 0, {"window 18"}},
      {1005, 1, {}},
      {1044, 1, {"behaviour 8c00000 f"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    events.clear();
    put16(804, c.motion);
    // Starts again for each case; the fake holds it by reference, which is valid because the step
    // runs within the same pass of the loop.
    u32 n = 0;
    fake_fn(ge::animation_frame_window_test::address, [this, &n, c] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("window " + fstr(guest_regs.f[12]));
      reg(R_V0) = (c.window >> n++) & 1;
    });
    logged(gt::spawn_task_object_18::address, "task18", {R_A0, R_A1, R_A2});
    logged(gs::spawn_class0d_linked::address, "class0d", {R_A0, R_A1, R_A2});
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_A2)), 0u);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 40.0f);
      EXPECT_EQ(reg(R_A2), STACK_TOP - 32 + 16);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log("behaviour " + hex(reg(R_A0)) + " " + hex(reg(R_A1)));
    });
    step(gt::resident_a_motion_frame_effects::address);
    EXPECT_EQ(take(), c.want);
    // The copy must follow the motion even where no effect fires, as the effects are chosen from
    // the copy.
    EXPECT_EQ(u16_at(2020), c.motion);
  }
}

class ResidentALeapTest : public ResidentAMethodsTest {
 protected:
  static constexpr u32 CURVE = 0x08D90000, CURVE_B = 0x08D90100;

  void SetUp() override {
    ResidentAMethodsTest::SetUp();
    // Pairs of frame and value. A frame of 0 after the first pair ends the curve, and the 99
    // beside it must never show up as a speed.
    const f32 keys[] = {0, 0, 20, 0, 30, 15, 40, 15, 0, 99};
    for (u32 i = 0; i < 10; ++i) psp_store_float(CURVE + 4 * i, keys[i]);
    const f32 keys_b[] = {0, 7, 50, 57, 0, 0};
    for (u32 i = 0; i < 6; ++i) psp_store_float(CURVE_B + 4 * i, keys_b[i]);
    fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Clears the range that holds both leap speeds, 580 and 584, as the setup test relies on it.
      for (u32 o = 576; o <= 604; o += 4) put32(o, 0);
      log("clear");
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 1968);
      log("move " + hex(u32_at(1968)) + " " + hex(u32_at(1972)) + " " + hex(u32_at(1976)));
    });
  }
  u32 leap_step() {
    reg(R_A0) = ACTOR;
    run(gt::resident_a_leap_step::address);
    return reg(R_V0);
  }
};

TEST_F(ResidentALeapTest, SetupChoosesTheCurves) {
  struct Case {
    u32 curve, vertical, forward, frame;
  };
  // The curve number is stored as a byte before it is tested: 0x105 acts as 5 and selects nothing,
  // 0x102 acts as 2 and drives both speeds. Above 3 the old frame, 99, stays.
  for (const Case c : {Case{0, 1, 1, 22}, Case{2, 1, 1, 22}, Case{1, 1, 0, 22}, Case{3, 1, 0, 22},
                       Case{4, 0, 0, 99}, Case{5, 0, 0, 99}, Case{0x105, 0, 0, 99}, Case{0x102, 1, 1, 22}}) {
    SCOPED_TRACE(c.curve);
    put8(2024, 9);
    put8(2025, 9);
    put8(2026, 9);
    put16(2022, 99);
    putf(580, 5.0f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.curve;
    run(gt::resident_a_leap_setup::address);
    EXPECT_EQ(take(), (Events{"clear"}));
    EXPECT_EQ(u8_at(2024), 0u);
    EXPECT_EQ(u8_at(2025), c.vertical);
    EXPECT_EQ(u8_at(2026), c.forward);
    EXPECT_EQ(u8_at(2027), c.curve & 0xFF);
    EXPECT_EQ(u16_at(2022), c.frame);
    EXPECT_EQ(f_at(580), 0.0f);
  }
}

TEST_F(ResidentALeapTest, VerticalCurveFollowsTheKeyframes) {
  psp_store_u32(RESIDENT_A_METHODS_VERTICAL_CURVES + 4 * 2, CURVE);
  put8(2027, 2);
  put8(2025, 1);
  put8(2026, 0);
  put8(640, 0);
  struct Case {
    u32 frame;
    f32 step, v_before, v_after;
    u32 result;
  };
  // Between keys the speed is the rise over the frames per step: at frame 22, 15 / (10 / 1) = 1.5,
  // and a step of 2 gives 3. Past the last key it drops by 1 per call while above -50, so -49.5
  // still goes to -50.5 but -50 stays. NaN fails that comparison and is left alone.
  const Case cases[] = {
      {22, 1.0f, 0.0f, 1.5f, 0},     {22, 2.0f, 0.0f, 3.0f, 0},    {30, 1.0f, 0.0f, 1.5f, 0},  // at a keyframe
      {35, 1.0f, 0.0f, 0.0f, 0},     {20, 1.0f, 9.0f, 0.0f, 0},    {5, 1.0f, 9.0f, 0.0f, 0},
      {0, 1.0f, 9.0f, 0.0f, 0},      {1, 1.0f, 9.0f, 0.0f, 0},     {45, 1.0f, 3.0f, 2.0f, 2},
      {45, 1.0f, -49.5f, -50.5f, 2}, {45, 1.0f, -50.0f, -50.0f, 2}, {45, 1.0f, NAN, NAN, 2},
      {0xFFFE, 1.0f, 9.0f, 0.0f, 0},  // -2: before the second keyframe
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    put16(2022, c.frame);
    putf(148, c.step);
    putf(580, c.v_before);
    EXPECT_EQ(leap_step(), c.result);
    if (std::isnan(c.v_after)) {
      EXPECT_TRUE(std::isnan(f_at(580)));
    } else {
      EXPECT_EQ(f_at(580), c.v_after);
    }
    // The counter is 16 bits wide and gains the step cut to a whole number.
    EXPECT_EQ(u16_at(2022), (c.frame + static_cast<u32>(c.step)) & 0xFFFF);
  }
  EXPECT_TRUE(take().empty());  // on the ground: never moved
  // Frame 0 and 1 take keyframe 0's value.
  psp_store_float(CURVE + 4, 6.5f);
  // Taken as a slope this would be -6.5 / 20 = -0.325, so 6.5 proves the value is used directly.
  put16(2022, 1);
  leap_step();
  EXPECT_EQ(f_at(580), 6.5f);
}

TEST_F(ResidentALeapTest, ForwardCurveStatusHoldAndMove) {
  psp_store_u32(RESIDENT_A_METHODS_FORWARD_CURVES + 4 * 0, CURVE_B);
  psp_store_u32(RESIDENT_A_METHODS_VERTICAL_CURVES + 4 * 0, CURVE);
  put8(2027, 0);
  put8(2025, 1);
  put8(2026, 1);
  put8(640, 2);
  putf(148, 0.5f);
  put32(500, 0x1ABCD);
  // Stale angles on either side of the yaw; both must be zeroed before the move.
  put32(1968, 7);
  put32(1976, 7);
  put16(2022, 22);
  EXPECT_EQ(leap_step(), 0u);
  EXPECT_EQ(f_at(584), 0.5f);   // (57 - 7) / (50 / 0.5)
  EXPECT_EQ(f_at(580), 0.75f);  // 15 / (10 / 0.5)
  EXPECT_EQ(u16_at(2022), 22u);  // a step of 0.5 adds nothing
  EXPECT_EQ(take(), (Events{"move 0 1abcd 0"}));
  // Frames 0 and 1 take the first key's speed as it stands.
  for (u32 frame : {0u, 1u}) {
    put16(2022, frame);
    putf(584, 99.0f);
    leap_step();
    EXPECT_EQ(f_at(584), 7.0f) << frame;
  }
  take();
  put16(2022, 60);
  putf(584, 2.0f);
  // Frame 60 is past both curves, so both ended bits come back. The forward speed then stays as it
  // was, unlike the vertical one, which keeps falling.
  EXPECT_EQ(leap_step(), 4u | 2u);
  EXPECT_EQ(f_at(584), 2.0f);
  // The outer bits of the two nibbles in the hold mask 0xF000000F. The rest of the word,
  // 0x0FFFFFF0, is set too and must not hold the speed by itself. The hold applies both past the
  // end of the curve and between keys.
  for (u32 bit : {0x1u, 0x8u, 0x10000000u, 0x80000000u}) {
    SCOPED_TRACE(bit);
    put32(632, bit | 0x0FFFFFF0);
    putf(584, 2.0f);
    put16(2022, 60);
    EXPECT_EQ(leap_step(), 6u);
    EXPECT_EQ(f_at(584), 0.0f);
    put16(2022, 22);
    putf(584, 2.0f);
    leap_step();
    EXPECT_EQ(f_at(584), 0.0f);
  }
  put32(632, 0x0FFFFFF0);
  put16(2022, 22);
  leap_step();
  EXPECT_EQ(f_at(584), 0.5f);
  // No forward curve: nothing, and the hold is not applied either.
  psp_store_u32(RESIDENT_A_METHODS_FORWARD_CURVES, 0);
  put32(632, 1);
  putf(584, 3.0f);
  EXPECT_EQ(leap_step(), 0u);
  EXPECT_EQ(f_at(584), 3.0f);
  // No curve applies: the counter still advances and the actor moves.
  put8(2025, 0);
  put8(2026, 0);
  putf(148, 3.0f);
  put16(2022, 10);
  // Drops the moves logged by the earlier steps, so that the count below covers one step.
  take();
  EXPECT_EQ(leap_step(), 0u);
  EXPECT_EQ(u16_at(2022), 13u);
  EXPECT_EQ(take().size(), 1u);
}

}  // namespace
