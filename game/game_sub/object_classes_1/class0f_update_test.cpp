// The sprite cluster's update (lifetime, the kind-5 ride, the element walk and steps M1-M7),
// the relaunch rule and the owner's effect joint.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/game_sub/object_classes_1/class0f_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the update, the relaunch rule and the joint lookup by address against guest registers and
// memory, then reads back object flags, state words, element fields and slots. The fixture
// replaces both keyframe lookups with fakes that log the curve asked for, so the path of the
// running keyframe index can be compared as a list. Within a test, age, flags and element frames
// carry over from one update to the next, as they would over successive game frames, and a test
// rewinds them by hand where it needs a fresh start.
constexpr u32 CURVE_BASE = 0x08DA0000, LIFE_TABLE = 0x08DB0000;

class Class0FUpdateTest : public Class0FTest {
 protected:
  void SetUp() override {
    Class0FTest::SetUp();
    // kinds 0..9 -> M1, M2, M3, M4, M5, M6, M7, M1, M4, M7
    put_cases(CLASS0F_UPDATE_STEP_CASES, {0, 1, 2, 3, 4, 5, 6, 0, 3, 6});
    put_cases(SOUND_CASES, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Curve pointers lie 16 bytes apart, so the fakes can turn an address back into its table
    // index: CURVE_BASE + 0xA0 is curve 10.
    for (u32 x = 0; x < 28; ++x) psp_store_u32(CLASS0F_CURVES + 4 * x, CURVE_BASE + 16 * x);
    // Shared defaults: the first keyframe index is 10 and a skipped element adds 3. Tests override
    // just the entries they depend on.
    for (u32 k = 0; k < 10; ++k) {
      put_table16(CLASS0F_LIFETIMES, k, 100);
      put_table16(SKIP_ADVANCES, k, 3);
      put_table16(CLASS0F_COUNTS, k, 1);
      put_table16(CLASS0F_FIRST_CURVES, k, 10);
      put_table16(ELEMENT_LIFETIMES, k, 20);
    }
    // The three endings get distinct handler words, so state_word shows which one the update took.
    put_handler(CLASS0F_UPDATE_STATE_OWNER_RELEASED, 0x100);
    put_handler(STATE_NO_JOINT, 0x200);
    put_handler(CLASS0F_UPDATE_STATE_EXPIRED, 0x300);
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      curves.push_back((reg(R_A1) - CURVE_BASE) / 16);
      const f32 t = guest_regs.f[12];
      // Writes t, t + 1, t + 2, which lets a test read the element frame handed over in f12 out of
      // the size vector.
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A2) + 4 * k, t + static_cast<f32>(k));
    });
    fake_fn(eb::key_lerp_scalar::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      // Alpha lookups are logged with 100 added so that both kinds share one ordered list: {10,
      // 111} is a size from curve 10, then an alpha from curve 11.
      curves.push_back(100 + (reg(R_A1) - CURVE_BASE) / 16);
      // The update reads the alpha back from the address it passed in a2, a word in its own stack
      // frame.
      psp_store_float(reg(R_A2), scalar);
      guest_regs.f[0] = scalar;
    });
    // Kind 5 and the joint lookup both read through this owner pointer.
    psp_store_u32(OBJECT + 12, OWNER);
  }
  // An element whose slot word is zero is still aged and stepped, but nothing is placed or hidden
  // for it; tests that look at slots must call this first.
  void give_slots(u32 n) {
    for (u32 i = 0; i < n; ++i) psp_store_u32(element(i), slot(i));
  }
  // Runs one update of the object as the given kind. It resets the curve log but not age, flags or
  // element frames.
  void update(u32 kind) {
    psp_store_u8(OBJECT + 36, kind);
    curves.clear();
    reg(R_A0) = OBJECT;
    run(gs::class0f_update::address);
  }
  // The walk sets this bit on a slot before looking at the element's frame and clears it again on
  // placement, so after a walk a set bit means the element was skipped.
  static bool hidden(u32 i) { return (psp_load_u32(slot(i) + 4) & 4) != 0; }
  static u32 flags() { return psp_load_u32(OBJECT + 72); }
  f32 scalar = 0.5f;
  std::vector<u32> curves;
};

// Age is raised first and then compared, and the display ends once lifetime < age. With lifetime
// 5, age 5 is still drawn and the sixth update, at age 6, ends it. A count of 0 keeps the element
// walk out.
TEST_F(Class0FUpdateTest, LifetimeEndsTheDisplay) {
  put_table16(CLASS0F_LIFETIMES, 3, 5);
  put_table16(CLASS0F_COUNTS, 3, 0);
  psp_store_u32(OBJECT + 72, 1);
  for (u32 age = 1; age <= 6; ++age) {
    SCOPED_TRACE(age);
    update(3);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), age);
    EXPECT_EQ((flags() & 0x10) != 0, age <= 5);
    EXPECT_EQ(state_word(OBJECT, 0), age <= 5 ? 0u : 0x300u);
  }
}

// The first update already brings the age to 1, above a lifetime of 0, so the drawn flag set on
// entry is cleared again before the walk.
TEST_F(Class0FUpdateTest, ZeroLifetimeIsNeverDrawn) {
  put_table16(CLASS0F_LIFETIMES, 0, 0);
  give_slots(1);
  psp_store_u32(slot(0) + 4, 0);
  update(0);
  EXPECT_EQ(flags() & 0x10, 0u);
  EXPECT_FALSE(hidden(0));  // no element was walked
}

// The sound test reads the age before it is raised, so age 5 is met in the sixth update. It also
// comes before the expiry check, which is why a lifetime of 2 does not silence it.
TEST_F(Class0FUpdateTest, KindSoundInTheSixthUpdate) {
  put_table16(CLASS0F_LIFETIMES, 2, 2);
  put_table16(CLASS0F_COUNTS, 2, 0);
  for (u32 n = 0; n < 7; ++n) update(2);
  ASSERT_EQ(sounds().size(), 1u);  // at age 5, also past the lifetime
  EXPECT_EQ(sounds()[0].id, 94u);
  // Rewinds the age so that kind 4 passes through age 5 as well.
  psp_store_u16(OBJECT + 56, 0);
  for (u32 n = 0; n < 7; ++n) update(4);  // kind 4 is extended instead, no sound
  EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(Class0FUpdateTest, KindFourAndFiveAreExtendedByTheVariant) {
  put_table16(CLASS0F_LIFETIMES, 4, 5);
  put_table16(CLASS0F_COUNTS, 4, 0);
  psp_store_u8(OBJECT + 43, 2);  // 5 + 20
  // The limit is 5 + 10 x 2 = 25. The next update reaches age 25 and stays drawn; the one after
  // reaches 26 and ends.
  psp_store_u16(OBJECT + 56, 24);
  update(4);
  EXPECT_NE(flags() & 0x10, 0u);
  update(4);
  EXPECT_EQ(flags() & 0x10, 0u);
}

TEST_F(Class0FUpdateTest, KindFiveRidesOnItsOwnersJoint) {
  u32 joint_calls = 0;
  bool reached = true;  // owner kind 7 in motion 1007: joint 37 once frame 4 is reached
  psp_store_u8(OWNER + 488, 7);
  psp_store_u16(OWNER + 804, 1007);
  fake_fn(eb::animation_frame_reached_test::address, [&] { reg(R_V0) = reached ? 1 : 0; });
  fake_fn(eb::model_joint_position_get::address, [&] {
    ++joint_calls;
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A1), OBJECT + 16);
    EXPECT_EQ(reg(R_A2), 37u);
  });
  put_table16(CLASS0F_COUNTS, 5, 0);
  update(5);
  EXPECT_EQ(joint_calls, 1u);
  EXPECT_NE(flags() & 0x10, 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 1u);

  // The lookup now gives -1, so the update ends before the position call and before the age is
  // raised.
  reached = false;
  update(5);
  EXPECT_EQ(flags() & 0x10, 0u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x200u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 1u);  // not aged

  reached = true;
  // Holds the drawn bit 0x10 and the owner-gone flag among the low bits. That flag is tested
  // before the joint lookup, so joint_calls stays at 1 although the frame counts as reached again.
  // Ending clears just the drawn bit, leaving 0x03.
  psp_store_u32(OBJECT + 72, 0x13);
  update(5);
  EXPECT_EQ(flags(), 0x03u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x100u);
  EXPECT_EQ(joint_calls, 1u);
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 1u);
}

// The frame is a signed 16-bit count raised before it is tested: values below 1 are a start delay,
// 1 to the element lifetime is shown, and beyond that this kind stays hidden because it has no
// relaunch.
TEST_F(Class0FUpdateTest, ElementsWaitLiveAndEnd) {
  // kind 6 (M7: no curves); element lifetime 20, skip advance 3
  give_slots(1);
  psp_store_u16(element(0) + 52, 0xFFFE);  // -2
  for (u32 k = 0; k < 3; ++k) psp_store_float(element(0) + 16 + 4 * k, 5.0f + static_cast<f32>(k));
  struct Step {
    s16 frame;
    bool shown;
  };
  const Step steps[] = {{-1, false}, {0, false}, {1, true}, {2, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.frame);
    update(6);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(element(0) + 52)), s.frame);
    EXPECT_EQ(hidden(0), !s.shown);
  }
  // M7 leaves the offset at zero, so the slot receives the element's position unchanged.
  EXPECT_EQ(psp_load_float(slot(0) + 16), 5.0f);
  EXPECT_EQ(psp_load_float(slot(0) + 24), 7.0f);
  psp_store_u16(element(0) + 52, 19);
  update(6);  // 20 = EL: still alive
  EXPECT_FALSE(hidden(0));
  update(6);  // 21: over
  EXPECT_TRUE(hidden(0));
}

TEST_F(Class0FUpdateTest, SkippedElementsAdvanceTheKeyframeIndex) {
  // kind 2 (M3, one curve) with a per-element lifetime table: X runs on across elements
  put_table16(CLASS0F_COUNTS, 2, 3);
  psp_store_u32(ELEMENT_LIFETIME_TABLES + 8, LIFE_TABLE);
  put_table16(LIFE_TABLE, 0, 30);
  put_table16(LIFE_TABLE, 1, 30);
  // A lifetime of 1 still gives one shown frame, since frame 1 <= 1. Element 2 therefore steps and
  // reveals the index left by the two before it: 10 + 1 + 3 = 14.
  put_table16(LIFE_TABLE, 2, 1);
  psp_store_u16(element(0) + 52, 0);
  psp_store_u16(element(1) + 52, 0xFFF0);  // delayed: X += 3
  psp_store_u16(element(2) + 52, 0);
  update(2);
  EXPECT_EQ(curves, (std::vector<u32>{10, 14}));  // 10, +1, +3
  // without a table every element starts again at T
  psp_store_u32(ELEMENT_LIFETIME_TABLES + 8, 0);
  psp_store_u16(element(0) + 52, 0);
  psp_store_u16(element(1) + 52, 0);
  psp_store_u16(element(2) + 52, 0xFFF0);
  update(2);
  EXPECT_EQ(curves, (std::vector<u32>{10, 10}));
}

TEST_F(Class0FUpdateTest, StepM1MovesElementsZeroAndTwoAlongTheAngle) {
  put_table16(CLASS0F_COUNTS, 0, 3);
  put_table16(ELEMENT_LIFETIMES, 0, 50);
  give_slots(3);
  psp_store_u16(OBJECT + 58, 0);
  scalar = 1.1f;  // 280.5 -> 280 -> byte 24
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u16(element(i) + 58, i);
    // The spin is a 16-bit angle: 0xFFF0 + 0x20 keeps only 0x0010.
    psp_store_u16(element(i) + 54, 0xFFF0);
    psp_store_u16(element(i) + 56, 0x20);
  }
  update(0);
  EXPECT_EQ(curves, (std::vector<u32>{10, 111, 10, 111, 10, 111}));  // X = T for each element
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(psp_load_float(element(i) + 32), 1.0f);  // t = 1
    EXPECT_EQ(psp_load_float(element(i) + 40), 3.0f);
    EXPECT_EQ(psp_load_u8(element(i) + 60), 24u);
    EXPECT_EQ(psp_load_u16(element(i) + 54), 0x10u);  // wraps
    const bool moves = i != 1;
    EXPECT_NEAR(psp_load_float(element(i) + 24), moves ? 2.0f : 0.0f, 1e-6);  // cos 0 x 100 / 50
    EXPECT_NEAR(psp_load_float(element(i) + 16), 0.0f, 1e-6);
    EXPECT_EQ(psp_load_float(element(i) + 20), 0.0f);
  }
  // a quarter turn moves along +x
  psp_store_u16(OBJECT + 58, 0x4000);
  for (u32 i = 0; i < 3; ++i) psp_store_u16(element(i) + 52, 0);
  update(0);
  // 0x4000 of 65536 is a quarter turn, so sin is 1 and x gains 100 / 50 = 2, while z gains almost
  // nothing.
  EXPECT_NEAR(psp_load_float(element(0) + 16), 2.0f, 1e-5);
}

// The rise of 60 / lifetime goes into the element's position and accumulates. The camera offset is
// added only to the slot, so it must not show up in the element or it would build up frame after
// frame.
TEST_F(Class0FUpdateTest, StepM2RisesAndPushesAlongTheView) {
  put_table16(CLASS0F_COUNTS, 1, 2);
  put_table16(ELEMENT_LIFETIMES, 1, 30);
  give_slots(2);
  for (u32 i = 0; i < 2; ++i) psp_store_u16(element(i) + 56, 5);
  update(1);
  EXPECT_EQ(curves, (std::vector<u32>{10, 10}));
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(psp_load_float(element(i) + 20), 60.0f / 30.0f);
    EXPECT_EQ(psp_load_u16(element(i) + 54), 5u);
    EXPECT_EQ(psp_load_u8(element(i) + 60), 0u);  // no alpha curve
  }
  EXPECT_EQ(psp_load_float(slot(0) + 24), 0.0f);
  EXPECT_EQ(psp_load_float(slot(1) + 24), 10.0f);  // 10 x i along the camera's z row
  EXPECT_EQ(psp_load_float(slot(1) + 20), 2.0f);
  EXPECT_EQ(psp_load_float(element(1) + 24), 0.0f);  // the element keeps its position
}

TEST_F(Class0FUpdateTest, StepsM4M5M6) {
  put_table16(CLASS0F_COUNTS, 3, 2);
  give_slots(2);
  scalar = -0.5f;  // -127.5 -> -127 -> 0x81
  update(3);  // M4
  EXPECT_EQ(curves, (std::vector<u32>{10, 111, 10, 111}));
  EXPECT_EQ(psp_load_u8(element(1) + 60), 0x81u);
  EXPECT_EQ(psp_load_float(slot(1) + 24), 0.0f);

  // M5 copies four words of the object's position into the element at each step, the fourth
  // included, which the check at +28 relies on.
  for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, 50.0f);
  put_table16(CLASS0F_COUNTS, 4, 2);
  for (u32 i = 0; i < 2; ++i) psp_store_u16(element(i) + 52, 0);
  update(4);  // M5: follows the object, then M6
  EXPECT_EQ(psp_load_float(element(1) + 28), 50.0f);
  // The offset along the view is 20 - 5 x index: 20 for element 0 and 15 for element 1.
  EXPECT_EQ(psp_load_float(slot(0) + 24), 70.0f);  // 50 + 20
  EXPECT_EQ(psp_load_float(slot(1) + 24), 65.0f);  // 50 + 15

}

// Kind 5 would first need an owner's joint. With the step table remapped, kind 6 reaches M6
// without one, and the same loop can run it.
TEST_F(Class0FUpdateTest, EachStepAdvancesTheKeyframeIndex) {
  // kinds 0..6 -> M1, M2, M3, M4, M5, M7, M6; a lifetime table lets X run on
  put_cases(CLASS0F_UPDATE_STEP_CASES, {0, 1, 2, 3, 4, 6, 5, 0, 3, 6});
  struct Case {
    u32 kind;
    std::vector<u32> curves;
  };
  const Case cases[] = {
      {0, {10, 111, 12, 113}}, {1, {10, 11}}, {2, {10, 11}}, {3, {10, 111, 12, 113}}, {4, {10, 111, 12, 113}},
      {6, {10, 111, 12, 113}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    put_table16(CLASS0F_COUNTS, c.kind, 2);
    psp_store_u32(ELEMENT_LIFETIME_TABLES + 4 * c.kind, LIFE_TABLE);
    put_table16(LIFE_TABLE, 0, 30);
    put_table16(LIFE_TABLE, 1, 30);
    give_slots(2);
    scalar = 0.2f;  // 51
    for (u32 i = 0; i < 2; ++i) {
      psp_store_u16(element(i) + 52, 0);
      // Cleared because an earlier case leaves 51 here, which would hide a step that wrongly
      // writes alpha or fails to.
      psp_store_u8(element(i) + 60, 0);
    }
    update(c.kind);
    EXPECT_EQ(curves, c.curves);
    // Four logged lookups mean two per element, size and alpha, so 0.2 x 255 = 51 is stored. M2
    // and M3 log one each and leave the byte at 0.
    EXPECT_EQ(psp_load_u8(element(1) + 60), c.curves.size() == 4 ? 51u : 0u);
  }
}

// A relaunch count at or above the limit refuses before the role is looked at. Below it, role 6
// restarts and raises the count, while roles 3 and 4 only get a delay and return 0: -14 while the
// count is 0, else -6. A frame of -14 is shown again at the fifteenth update, when it reaches 1.
TEST_F(Class0FUpdateTest, RelaunchRule) {
  struct Case {
    u32 role, relaunches, limit;
    u32 result;
    s16 frame;
    u32 relaunches_after;
    u32 draws;
  };
  const Case cases[] = {
      {6, 0, 2, 1, 1, 1, 1},   {6, 1, 2, 1, 1, 2, 1}, {6, 2, 2, 0, 77, 2, 0}, {6, 0, 0, 0, 77, 0, 0},
      {3, 0, 2, 0, -14, 0, 0}, {4, 1, 2, 0, -6, 1, 0}, {5, 0, 2, 0, 77, 0, 0}, {0, 0, 2, 0, 77, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role * 100 + c.relaunches * 10 + c.limit);
    draws = 0;
    randoms = {0x4321};
    psp_store_u16(element(0) + 58, c.role);
    // 77 marks an untouched frame; cases that expect it back took neither the restart nor the
    // delay.
    psp_store_u16(element(0) + 52, 77);
    psp_store_u16(element(0) + 54, 0);
    psp_store_u8(OBJECT + 42, c.relaunches);
    psp_store_u8(OBJECT + 43, c.limit);
    reg(R_A0) = OBJECT;
    reg(R_A1) = element(0);
    run(gs::class0f_relaunch_element::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(static_cast<s16>(psp_load_u16(element(0) + 52)), c.frame);
    EXPECT_EQ(psp_load_u8(OBJECT + 42), c.relaunches_after);
    EXPECT_EQ(draws, c.draws);
    EXPECT_EQ(psp_load_u16(element(0) + 54), c.draws != 0 ? 0x4321u : 0u);
  }
}

// Frame 3 becomes 4, past the lifetime of 3, so all seven elements ask for a relaunch, in index
// order.
TEST_F(Class0FUpdateTest, KindFourRelaunchesItsLastElement) {
  put_table16(CLASS0F_COUNTS, 4, 7);
  put_table16(ELEMENT_LIFETIMES, 4, 3);
  put_table16(CLASS0F_LIFETIMES, 4, 1000);
  give_slots(7);
  psp_store_u8(OBJECT + 43, 1);
  for (u32 i = 0; i < 7; ++i) {
    psp_store_u16(element(i) + 58, i);
    psp_store_u16(element(i) + 52, 3);  // over in this update
  }
  update(4);
  EXPECT_FALSE(hidden(6));  // relaunched at frame 1 and stepped (M5)
  EXPECT_EQ(psp_load_u16(element(6) + 52), 1u);
  EXPECT_TRUE(hidden(3));
  // Element 3 is walked before element 6 raises the count, so it still sees 0 and gets the longer
  // delay.
  EXPECT_EQ(static_cast<s16>(psp_load_u16(element(3) + 52)), -14);
  EXPECT_EQ(psp_load_u8(OBJECT + 42), 1u);
}

// A joint needs a row matching both kind and motion, and the row's frame must be reached. Kind 44
// has no row for motion 1106 although kind 22 does, and kind 3 is in no group; both give -1.
TEST_F(Class0FUpdateTest, OwnerEffectJoint) {
  struct Case {
    u32 kind, motion;
    bool reached;
    s32 joint;
    f32 frame;
  };
  const Case cases[] = {
      {44, 1051, true, 34, 160.0f}, {44, 1106, true, -1, 0.0f}, {22, 1106, true, 34, 110.0f},
      {1, 1054, false, -1, 110.0f}, {2, 1032, true, 51, 66.0f},  {65, 1032, true, 39, 62.0f},
      {45, 1054, true, 34, 78.0f},  {7, 1007, true, 37, 4.0f},   {78, 1040, true, 35, 60.0f},
      {89, 1059, true, 19, 64.0f},  {85, 1086, true, 19, 100.0f}, {3, 1054, true, -1, 0.0f},
      {14, 1111, true, 34, 112.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10000 + c.motion);
    // Stays 0 when no row matches, because the frame test is then never called. Kind 1 in motion
    // 1054 does ask for frame 110 and gets -1 only because that frame is not reached.
    f32 asked = 0.0f;
    fake_fn(eb::animation_frame_reached_test::address, [&] {
      EXPECT_EQ(reg(R_A0), OWNER + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      asked = guest_regs.f[12];
      reg(R_V0) = c.reached ? 1 : 0;
    });
    psp_store_u8(OWNER + 488, c.kind);
    psp_store_u16(OWNER + 804, c.motion);
    reg(R_A0) = OBJECT;
    run(gs::class0f_owner_effect_joint::address);
    EXPECT_EQ(static_cast<s32>(reg(R_V0)), c.joint);
    EXPECT_EQ(asked, c.frame);
  }
}

}  // namespace
