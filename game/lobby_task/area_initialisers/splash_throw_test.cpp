// The splash prop's thrown object: the flight frame, the splash with its spray and distance
// result, the ripples, the sinking and fading, and its two ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/area_prop_splash.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 GAME_STATE = 0x08DC0000;
constexpr u32 OWNER = 0x08DB0000;
constexpr u32 OBJECTS = 0x08E00000;
constexpr u32 LOBBY_RESULT = 0x08DA0000;
// The step loads this address from OBJECT_MANAGER_PTR, which the SetUp below does not write, so
// the constant must agree with the address already held there.
constexpr u32 MANAGER = 0x08C00000;

// One spawn call. The point is stored by value because the step reuses a single stack slot for its
// effects, and a saved address would show only the last one.
struct Effect {
  f32 x, y, z;
  u32 variant;
  f32 size;
};

// Runs the throw step alone, one frame per step(). The step does not advance the counter itself,
// so each test sets the frame it wants.
class SplashThrowTest : public AreaPropTest {
 protected:
  void SetUp() override {
    AreaPropTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_DRAW_COUNT_SOURCE_PTR, LOBBY_RESULT);
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    psp_store_u32(RECORD + AREA_PROP_SPLASH_OWNER, OWNER);
    psp_store_u8(RECORD + AREA_PROP_SPLASH_PHASE, 0);
    psp_store_u8(RECORD + AREA_PROP_SPLASH_SPLASHED, 0);
    psp_store_u16(RECORD + AREA_PROP_SPLASH_COUNTER, 1);
    // With zero angles the step's rotation is just its added quarter turn about x, which maps (x,
    // y, z) to (x, -z, y).
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_float(RECORD + AREA_PROP_SPLASH_ANGLES + i, 0.0f);
      psp_store_float(RECORD + AREA_PROP_SPLASH_POSITION + i, 0.0f);
    }
    set(AREA_PROP_SPLASH_POSITION, 100.0f);
    set(AREA_PROP_SPLASH_POSITION + 4, 50.0f);
    set(AREA_PROP_SPLASH_POSITION + 8, 200.0f);
    set(AREA_PROP_SPLASH_TERM, 0.0f);
    // The flight components all differ, so a swapped axis or sign shows up. The sinking vector has
    // only z, which the quarter turn makes purely downward.
    const f32 flight[4] = {1.0f, 2.0f, 3.0f, 0.0f}, sink[4] = {0.0f, 0.0f, 0.5f, 0.0f};
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(SPLASH_FLIGHT_VELOCITY + 4 * i, flight[i]);
      psp_store_float(SPLASH_SINK_VELOCITY + 4 * i, sink[i]);
    }
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 0);
    fake_fn(eb::key_lerp_vec3::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), SPLASH_THROWN_SCALE_CURVE);
      EXPECT_EQ(reg(R_A2), RECORD + AREA_PROP_SPLASH_SCALE);
      curve_times.push_back(guest_regs.f[12]);
    });
    // This fake has to do the real sum, since the step compares the new height with the water
    // right after it. Target and first operand are the same address, which works because each
    // component is read before it is written.
    fake_fn(eb::vec4_add::address, [] {
      for (u32 i = 0; i < 16; i += 4)
        psp_store_float(guest_regs.r[R_A0] + i, psp_load_float(guest_regs.r[R_A1] + i) + psp_load_float(guest_regs.r[R_A2] + i));
    });
    fake_fn(gs::spawn_class08_at_position::address, [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      effects.push_back({psp_load_float(reg(R_A0)), psp_load_float(reg(R_A0) + 4), psp_load_float(reg(R_A0) + 8), reg(R_A1),
                         guest_regs.f[12]});
    });
    fake_fn(gs::managed_objects_nth::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      // Past the end it returns null, which the step takes as the end of its scan.
      reg(R_V0) = reg(R_A1) < objects.size() ? objects[reg(R_A1)] : 0;
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 8u);
      EXPECT_EQ(reg(R_A2), 16u);
      // The "not done" answer is 0x100, not 0, to check that the step looks only at the low byte
      // of the result.
      reg(R_V0) = owner_done ? 1 : 0x100;
    });
  }
  // Adds an object to the scan and updates the manager's count. Its height is 999, so a distance
  // that wrongly included y would be far off.
  void object(u32 id, u32 variant, f32 x, f32 z) {
    const u32 o = OBJECTS + 0x100 * static_cast<u32>(objects.size());
    psp_store_u32(o + MANAGED_OBJECT_ID, id);
    psp_store_u8(o + MANAGED_OBJECT_VARIANT, variant);
    psp_store_float(o + MANAGED_OBJECT_POSITION, x);
    psp_store_float(o + MANAGED_OBJECT_POSITION + 4, 999.0f);
    psp_store_float(o + MANAGED_OBJECT_POSITION + 8, z);
    objects.push_back(o);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, static_cast<u32>(objects.size()));
  }
  void step() {
    reg(R_A0) = RECORD;
    run(lt::area_prop_splash_throw_step::address);
  }
  bool alive() { return (word(AREA_SUB_RECORD_FLAGS) & 1) != 0; }
  std::vector<f32> curve_times;
  std::vector<Effect> effects;
  std::vector<u32> objects;
  bool owner_done = false;
};

// At counter 1 the fall term is 9.8 / 30 / 4, about 0.082, so the height goes from 50 to about
// 46.92, still above the water, and nothing splashes.
TEST_F(SplashThrowTest, FlightTurnsFallsAndSpins) {
  step();
  EXPECT_EQ(curve_times, (std::vector<f32>{1.0f}));
  // Angles 0: the flight vector turned by a quarter turn about x: (1, -3, 2).
  const f32 w = 1.0f * 9.8f / 30.0f / 4.0f;
  EXPECT_NEAR(fl(AREA_PROP_SPLASH_VELOCITY), 1.0f, 1e-5);
  EXPECT_NEAR(fl(AREA_PROP_SPLASH_VELOCITY + 4), -3.0f - w, 1e-5);
  EXPECT_NEAR(fl(AREA_PROP_SPLASH_VELOCITY + 8), 2.0f, 1e-5);
  EXPECT_EQ(fl(AREA_PROP_SPLASH_TERM), w);
  EXPECT_NEAR(fl(AREA_PROP_SPLASH_POSITION), 101.0f, 1e-4);
  EXPECT_NEAR(fl(AREA_PROP_SPLASH_POSITION + 4), 50.0f - 3.0f - w, 1e-4);
  EXPECT_NEAR(fl(AREA_PROP_SPLASH_POSITION + 8), 202.0f, 1e-4);
  // The spin is added after the velocity is computed, so this frame still flew with angle 0.
  EXPECT_EQ(fl(AREA_PROP_SPLASH_ANGLES), 0.04363323f);
  EXPECT_TRUE(effects.empty());
  EXPECT_TRUE(alive());
  // The next frame subtracts only the growth of the term.
  psp_store_u16(RECORD + AREA_PROP_SPLASH_COUNTER, 2);
  set(AREA_PROP_SPLASH_ANGLES, 0.0f);
  step();
  // At counter 2 the term is about 0.327. The velocity loses only 0.327 - 0.082 = 0.245, because
  // the step adds back the term stored by the frame before.
  const f32 w2 = 4.0f * 9.8f / 30.0f / 4.0f;
  EXPECT_NEAR(fl(AREA_PROP_SPLASH_VELOCITY + 4), -3.0f - (w2 - w), 1e-5);
}

TEST_F(SplashThrowTest, SplashSpraysAndMeasuresTheDistance) {
  set(AREA_PROP_SPLASH_POSITION + 4, -18.0f);  // falls below -20 this frame
  // Only this object and the last one match both class 0x30 and variant 2, so the mean is x = 106,
  // z = 208. With the record at about (101, 202) the distance is the root of 25 + 36, about 7.81.
  object(0x30000001, 2, 103.0f, 204.0f);
  object(0x30000002, 1, 5000.0f, 5000.0f);  // another variant
  object(0x31000003, 2, 5000.0f, 5000.0f);  // another class
  object(0x30000004, 2, 109.0f, 212.0f);
  // Three rolls for each spray: x, z and size. 0x200 & 0x1FF is 0, giving -256; 0x1FF gives 511 -
  // 256 = 255; 3 gives 3 * 0.5 + 4 = 5.5.
  rolls = {0x200, 0x1FF, 3, 0, 0x100, 0};
  step();
  // Two sprays of two effects each, then two closing effects.
  ASSERT_EQ(effects.size(), 6u);
  EXPECT_EQ(effects[0].x, fl(AREA_PROP_SPLASH_POSITION) - 256.0f);
  EXPECT_EQ(effects[0].y, -20.0f);
  EXPECT_EQ(effects[0].z, fl(AREA_PROP_SPLASH_POSITION + 8) + 255.0f);
  EXPECT_EQ(effects[0].variant, 2u);
  EXPECT_EQ(effects[0].size, 5.5f);
  EXPECT_EQ(effects[1].variant, 4u);
  EXPECT_EQ(effects[1].size, 5.5f * 1.5f);
  EXPECT_EQ(effects[2].x, fl(AREA_PROP_SPLASH_POSITION) - 256.0f);
  EXPECT_EQ(effects[2].z, fl(AREA_PROP_SPLASH_POSITION + 8));
  EXPECT_EQ(effects[2].size, 4.0f);
  // The first closing effect reuses the last spray's point, which is still in the stack slot.
  EXPECT_EQ(effects[4].x, effects[2].x);
  EXPECT_EQ(effects[4].variant, 2u);
  EXPECT_EQ(effects[4].size, 8.0f);
  EXPECT_EQ(effects[5].x, fl(AREA_PROP_SPLASH_POSITION));
  // The second closing effect sits at the record itself, about -21.08, not at the water height of
  // -20.
  EXPECT_EQ(effects[5].y, fl(AREA_PROP_SPLASH_POSITION + 4));
  EXPECT_EQ(effects[5].variant, 4u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_SPLASHED), 1u);
  EXPECT_EQ(byte(AREA_PROP_SPLASH_PHASE), 1u);
  // The counter restarts at the splash, so the ripple, fade and end frames are counted from there.
  EXPECT_EQ(half(AREA_PROP_SPLASH_COUNTER), 0u);
  const f32 dx = 106.0f - fl(AREA_PROP_SPLASH_POSITION), dz = 208.0f - fl(AREA_PROP_SPLASH_POSITION + 8);
  EXPECT_NEAR(psp_load_float(LOBBY_RESULT), std::sqrt(dx * dx + dz * dz), 1e-3);
  EXPECT_TRUE(alive());
}

TEST_F(SplashThrowTest, NoSplashObjectsGiveTenThousand) {
  set(AREA_PROP_SPLASH_POSITION + 4, -18.0f);
  // Right class but variant 3, so it does not count.
  object(0x30000001, 3, 0.0f, 0.0f);
  objects.push_back(0);  // a null result ends the scan
  // This one would match, but the null before it stops the scan first, so no object is counted and
  // the fixed 10000 is stored.
  object(0x30000002, 2, 0.0f, 0.0f);
  rolls = {0, 0, 0, 0, 0, 0};
  step();
  EXPECT_EQ(psp_load_float(LOBBY_RESULT), 10000.0f);
}

TEST_F(SplashThrowTest, AfterTheSplashRipplesSinkAndFade) {
  psp_store_u8(RECORD + AREA_PROP_SPLASH_PHASE, 1);
  psp_store_u8(RECORD + AREA_PROP_SPLASH_SPLASHED, 1);
  set(AREA_PROP_SPLASH_TERM, 1.0f);
  struct Case {
    u32 counter;
    bool ripples;
    u32 alpha;
  };
  // Ripples appear from frame 3 to 9 inclusive, and these cases sit on both sides of each edge.
  // Alpha is (20 - counter) / 20 * 255, truncated: frame 2 gives 229.5, stored as 229, and frame
  // 20 gives 0.
  for (const Case& c : {Case{2, false, 229}, Case{3, true, 216}, Case{9, true, 140}, Case{10, false, 127}, Case{20, false, 0}}) {
    psp_store_u16(RECORD + AREA_PROP_SPLASH_COUNTER, c.counter);
    effects.clear();
    // Five ripples take three rolls each. 0x3F0 gives 1008 - 512 = 496 for x, 0 gives -512 for z,
    // and 5 & 4 = 4 gives a size of 2.
    if (c.ripples)
      for (u32 i = 0; i < 5; ++i)
        for (u32 r : {0x3F0u, 0x000u, 5u}) rolls.push_back(r);
    step();
    EXPECT_EQ(effects.size(), c.ripples ? 10u : 0u) << c.counter;
    if (c.ripples) {
      EXPECT_EQ(effects[0].x, effects[1].x);
      EXPECT_EQ(effects[0].variant, 2u);
      EXPECT_EQ(effects[1].variant, 4u);
      EXPECT_EQ(effects[0].size, 2.0f);
      EXPECT_EQ(effects[0].y, -20.0f);
      EXPECT_EQ(effects[0].x, 100.0f + 496.0f);
      EXPECT_NEAR(effects[0].z, 200.0f - 512.0f, 0.1);
    }
    EXPECT_EQ(byte(AREA_PROP_SPLASH_ALPHA), c.alpha) << c.counter;
    EXPECT_TRUE(alive());
  }
  // A set splashed byte skips the curve call altogether.
  EXPECT_TRUE(curve_times.empty()) << "the scale stops following the curve";
}

// The stored 0.75 is larger than the new term of 9.8 / 300, about 0.033, so the velocity is -0.5 +
// 0.717 = 0.217 and the object rises a little on this frame before it sinks.
TEST_F(SplashThrowTest, FirstSinkingFrameUsesTheLastFlightTerm) {
  psp_store_u8(RECORD + AREA_PROP_SPLASH_PHASE, 1);
  psp_store_u8(RECORD + AREA_PROP_SPLASH_SPLASHED, 1);
  psp_store_u16(RECORD + AREA_PROP_SPLASH_COUNTER, 1);
  set(AREA_PROP_SPLASH_TERM, 0.75f);
  step();
  EXPECT_NEAR(fl(AREA_PROP_SPLASH_POSITION + 4), 50.0f + (-0.5f + 0.75f - 9.8f / 300.0f), 1e-4) << "moved by the velocity";
  // The sinking vector (0, 0, 0.5) turned a quarter turn about x: (0, -0.5, 0).
  EXPECT_NEAR(fl(AREA_PROP_SPLASH_VELOCITY + 4), -0.5f + 0.75f - 9.8f / 300.0f, 1e-5);
  EXPECT_EQ(fl(AREA_PROP_SPLASH_TERM), 1.0f * 9.8f / 30.0f / 10.0f);
}

TEST_F(SplashThrowTest, EndsAtFrame21OrWhenTheOwnerIsDone) {
  psp_store_u8(RECORD + AREA_PROP_SPLASH_PHASE, 1);
  psp_store_u8(RECORD + AREA_PROP_SPLASH_SPLASHED, 1);
  psp_store_u16(RECORD + AREA_PROP_SPLASH_COUNTER, 21);
  // Compared as a raw word, so even the smallest movement would be noticed.
  const u32 y = word(AREA_PROP_SPLASH_POSITION + 4);
  step();
  EXPECT_FALSE(alive());
  EXPECT_EQ(word(AREA_PROP_SPLASH_POSITION + 4), y);
  // The frame limit is tested before the owner is asked, so the query must not run at frame 21.
  EXPECT_EQ(calls(eb::actor_byte_pair_equals::address), 0u);
  // The first ending cleared the alive bit, so it is set again for the second case. Frame 12 lies
  // after the ripples and before the limit, leaving the owner as the only reason to end.
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  psp_store_u16(RECORD + AREA_PROP_SPLASH_COUNTER, 12);
  owner_done = true;
  step();
  EXPECT_FALSE(alive());
  EXPECT_EQ(word(AREA_PROP_SPLASH_POSITION + 4), y);
}

// Phase 2 matches neither the flight nor the sinking branch: the record keeps its place and stays
// alive. The splashed byte is set so that the curve call is skipped as well.
TEST_F(SplashThrowTest, OtherPhasesDoNothing) {
  psp_store_u8(RECORD + AREA_PROP_SPLASH_PHASE, 2);
  psp_store_u8(RECORD + AREA_PROP_SPLASH_SPLASHED, 1);
  const u32 y = word(AREA_PROP_SPLASH_POSITION + 4);
  step();
  EXPECT_EQ(word(AREA_PROP_SPLASH_POSITION + 4), y);
  EXPECT_TRUE(alive());
}

}  // namespace
