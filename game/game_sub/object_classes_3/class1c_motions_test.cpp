// Class 0x1c's particle motion cases and the update's per-particle tail: each case's move from
// one fixed particle, where it ends (the tail, or the loop step with the slot left hidden), the
// spin and slot update of the tail and the loop step's next particle or return.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Enters single pieces of the update loop directly, with the registers, object, frame and slot the
// update would have at that point. prepare builds that state, enter runs one piece, and a fake at
// the loop head stops the run and records which particle comes next. The tests then read the
// result back from emulated memory, mostly through expect_finished or expect_held. prepare has to
// precede each enter, because it resets the loop head counter as well as the memory. The last
// tests cover the phase dispatch, the tail without a slot, and the return that releases the frame.
constexpr u32 OBJECT = 0x08D00000;
// Record 3 of the object: records start 96 bytes in and take 96 bytes each. The 3 has to agree
// with the index prepare puts in s2.
constexpr u32 PARTICLE = OBJECT + 96 + 96 * 3;
constexpr u32 OWNER = 0x08D20000;
constexpr u32 SLOT = 0x08D30000;
constexpr u32 FRAME_SP = 0x08F00000;  // sp as the update's frame leaves it
constexpr f32 R = 0.70710678f;        // sin 45°

// Offset expected from the start position (10, 20, 30), not an absolute position.
struct Moved {
  f32 dx, dy, dz;
};

class Class1cMotionsTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // A motion case continues the loop instead of returning, so the run has to be ended here. s1
    // and s2 are copied first, since they show which particle the loop would take next.
    fake_fn(LOOP_HEAD, [this] {
      ++loop_heads;
      next_particle = reg(R_S1);
      next_index = reg(R_S2);
      end_run();
    });
  }
  // One particle in phase PHASE, the object, owner and frame around it.
  void prepare(u32 phase) {
    // Covers the object and its records, up to fields past offset 1124. The slot lies outside this
    // range: only its word at +4 is reset below, so a position shown by an earlier run stays at
    // SLOT + 16.
    for (u32 a = OBJECT; a < OBJECT + 1136; a += 4) psp_store_u32(a, 0);
    psp_store_u8(PARTICLE, phase);
    psp_store_u8(PARTICLE + 1, 1);          // variant: a quarter turn
    psp_store_u16(PARTICLE + 2, 2);         // timer
    psp_store_u16(PARTICLE + 4, 0x2000);    // pitch 45°
    psp_store_u16(PARTICLE + 6, 0xC000);    // yaw -90°
    psp_store_u16(PARTICLE + 8, 0x0100);    // roll
    // The three steps at +10, +12 and +14 are what the tail adds to pitch, yaw and roll. The yaw
    // pair is chosen to wrap: 0xC000 + 0x4000 gives 0 in 16 bits.
    psp_store_u16(PARTICLE + 10, 0x0010);   // steps
    psp_store_u16(PARTICLE + 12, 0x4000);
    psp_store_u16(PARTICLE + 14, 0x0030);
    psp_store_float(PARTICLE + 20, 0.5f);   // overall scale
    psp_store_float(PARTICLE + 24, 4.0f);   // speed
    psp_store_float(PARTICLE + 28, 2.0f);   // second speed
    const f32 pos[4] = {10.0f, 20.0f, 30.0f, 1.0f};
    for (u32 k = 0; k < 4; ++k) psp_store_float(PARTICLE + 48 + 4 * k, pos[k]);
    psp_store_u32(PARTICLE + 80, SLOT);
    // All bits set, so that the single bit the tail clears to show the particle stands out:
    // 0xFFFFFFFF becomes 0xFFFFFFFB.
    psp_store_u32(SLOT + 4, 0xFFFFFFFF);
    // The fourth component is 7 where the particle has 1, so a motion that copies the object's
    // position is seen to copy all four components.
    const f32 opos[4] = {100.0f, 200.0f, 300.0f, 7.0f};
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, opos[k]);
    psp_store_u32(OBJECT + 32, 0x1C000005);
    psp_store_u16(OBJECT + 58, 0x4000);     // base yaw 90°
    psp_store_float(OBJECT + 60, 2.0f);     // size
    psp_store_u16(OBJECT + 1124, 0x2000);   // elevation 45°
    const f32 point[4] = {-1.0f, -2.0f, -3.0f, -4.0f};
    for (u32 k = 0; k < 4; ++k) psp_store_float(FRAME_SP + 64 + 4 * k, point[k]);
    // The upper half is filler: a yaw of 0x1234 in the particle proves that just the low halfword
    // is used.
    psp_store_u32(FRAME_SP + 80, 0xABCD1234);  // the owner's yaw halfword, read as a word
    reg(R_SP) = FRAME_SP;
    reg(R_S0) = OBJECT;
    reg(R_S1) = PARTICLE;
    // Index 3 with a count of 5 in s3 leaves one more particle, so the loop step goes back to the
    // loop head with index 4.
    reg(R_S2) = 3;
    reg(R_S3) = 5;
    reg(R_S4) = OWNER;
    // Phase duration; the landing test expects this 44 in the particle's timer.
    reg(R_S6) = 44;
    loop_heads = 0;
  }
  // Runs one piece and checks that it reached the loop head exactly once, moved on by one 96-byte
  // record and left sp alone. The expected index 4 assumes prepare's index 3, and a second enter
  // without prepare would fail on the counter.
  void enter(u32 address) {
    const u32 sp = reg(R_SP);
    call(address);
    EXPECT_EQ(loop_heads, 1u);
    EXPECT_EQ(next_particle, PARTICLE + 96);
    EXPECT_EQ(next_index, 4u);
    EXPECT_EQ(reg(R_SP), sp);
  }
  static f32 pos(u32 k) { return psp_load_float(PARTICLE + 48 + 4 * k); }
  // The particle ran the tail: spun by its steps and shown at its position.
  static void expect_finished() {
    EXPECT_EQ(psp_load_u16(PARTICLE + 4), 0x2010u);
    EXPECT_EQ(psp_load_u16(PARTICLE + 6), 0x0000u);  // 0xC000 + 0x4000
    EXPECT_EQ(psp_load_u16(PARTICLE + 8), 0x0130u);
    EXPECT_EQ(psp_load_u32(SLOT + 4), 0xFFFFFFFBu);
    for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(SLOT + 16 + k), psp_load_u32(PARTICLE + 48 + k)) << k;
  }
  // Angles unspun and slot still hidden. The zero at SLOT + 16 requires that no particle was shown
  // earlier in the same test, because prepare does not clear it.
  static void expect_held() {
    EXPECT_EQ(psp_load_u16(PARTICLE + 4), 0x2000u);
    EXPECT_EQ(psp_load_u16(PARTICLE + 6), 0xC000u);
    EXPECT_EQ(psp_load_u32(SLOT + 4), 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(SLOT + 16), 0u);
  }
  u32 loop_heads = 0, next_particle = 0, next_index = 0;
};

// One table row: kind and a1 are handed over in v1 and a1, while speed and speed2 are the values
// expected in the particle afterwards.
struct Case {
  const char* name;
  u32 address, phase, kind, a1;
  Moved moved;
  f32 speed, speed2;
  // Optional change to the prepared state, for rows that need a different object.
  std::function<void()> setup = nullptr;
};

TEST_F(Class1cMotionsTest, EachMotionMovesItsParticle) {
  // Speed 4 at a pitch of 45° splits into 2.83 across and 2.83 down; the yaw of -90° turns the
  // horizontal share to -x.
  const f32 s45 = 4.0f * R;
  // Rows with a changed speed show that the speed is updated before the move: "fall 1" drops 4 to
  // 1.5 and rises by 1.5, "glide 2" scales 4 by 0.9 and moves -3.6 in x. Rows for a phase the
  // motion does not handle expect no movement but still the tail. "drop, step 1" ends at 18,
  // exactly the object's height, and does not count as landed.
  const Case cases[] = {
      {"lift 4", gs::class1c_motion_lift_phase4::address, 4, 0, 0, {0, 6, 0}, 4, 2},
      {"lift 3", gs::class1c_motion_lift_phase4::address, 3, 0, 0, {0, 0, 0}, 4, 2},
      {"object vector", gs::class1c_motion_add_object_vector::address, 0, 0, 0, {1500, 3000, 4500}, 4, 2},
      {"fall 1", gs::class1c_motion_fall::address, 1, 0, 0, {0, 1.5f, 0}, 1.5f, 2},
      {"fall 0", gs::class1c_motion_fall::address, 0, 0, 0, {0, 0, 0}, 4, 2},
      {"fly heading", gs::class1c_motion_fly_heading::address, 1, 0, 0, {-s45, -s45, 0}, 4, 2},
      {"fly heading 0", gs::class1c_motion_fly_heading::address, 0, 0, 0, {0, 0, 0}, 4, 2},
      {"fall phase2 k42", gs::class1c_motion_fall_phase2::address, 2, 42, 0, {0, 2, 0}, 2, 2},
      {"fall phase2 k8", gs::class1c_motion_fall_phase2::address, 2, 8, 0, {0, 3, 0}, 3, 2},
      {"fall phase2 k5", gs::class1c_motion_fall_phase2::address, 2, 5, 0, {0, 4, 0}, 4, 2},
      {"fall phase2 p1", gs::class1c_motion_fall_phase2::address, 1, 42, 0, {0, 0, 0}, 4, 2},
      {"fall phase01 1 k43", gs::class1c_motion_fall_phase01::address, 1, 43, 0, {0, 2, 0}, 2, 2},
      {"fall phase01 1 k9", gs::class1c_motion_fall_phase01::address, 1, 9, 0, {0, 3, 0}, 3, 2},
      {"fall phase01 1 k7", gs::class1c_motion_fall_phase01::address, 1, 7, 0, {0, 4, 0}, 4, 2},
      {"fall phase01 0 k43", gs::class1c_motion_fall_phase01::address, 0, 43, 0, {0, 4.0f - 1.4f, 0}, 4.0f - 1.4f, 2},
      {"fall phase01 0 k9", gs::class1c_motion_fall_phase01::address, 0, 9, 0, {0, 0, 0}, 4, 2},
      {"fall phase01 2", gs::class1c_motion_fall_phase01::address, 2, 43, 0, {0, 0, 0}, 4, 2},
      {"fly elevated", gs::class1c_motion_fly_elevated::address, 2, 0, 0, {-s45, -s45, 0}, 4, 2},
      {"fly elevated 1", gs::class1c_motion_fly_elevated::address, 1, 0, 0, {0, 0, 0}, 4, 2},
      {"glide 1", gs::class1c_motion_owner_point_glide::address, 1, 0, 0, {0, 0, 0}, 4, 2},
      {"glide 2", gs::class1c_motion_owner_point_glide::address, 2, 0, 0, {-3.6f, 20, 0}, 4.0f * 0.9f, 2},
      {"glide23 2", gs::class1c_motion_glide_phase23::address, 2, 0, 0, {-4, 0, 0}, 4, 2},
      {"glide23 3", gs::class1c_motion_glide_phase23::address, 3, 0, 0, {-4, 0, 0}, 4, 2},
      {"glide23 4", gs::class1c_motion_glide_phase23::address, 4, 0, 0, {0, 0, 0}, 4, 2},
      {"burst 3", gs::class1c_motion_burst::address, 3, 0, 0, {0, 2, 0}, 2, 2},
      {"burst 4", gs::class1c_motion_burst::address, 4, 0, 0, {0, -6, -4}, 4, -6},    // base yaw + variant: 180°
      {"burst 5", gs::class1c_motion_burst::address, 5, 0, 0, {0, -6, -4}, 4, -6},
      {"burst 6", gs::class1c_motion_burst::address, 6, 0, 0, {-3.8f, 16, 0}, 4.0f * 0.95f, 2},
      {"burst 7", gs::class1c_motion_burst::address, 7, 0, 0, {-3.8f, 16, 0}, 4.0f * 0.95f, 2},
      {"burst 8", gs::class1c_motion_burst::address, 8, 0, 0, {0, 0, 0}, 4, 2},
      {"glide size", gs::class1c_motion_glide_rise_size::address, 1, 0, 0, {-3.6f, 20, 0}, 4.0f * 0.9f, 2},
      {"glide size 0", gs::class1c_motion_glide_rise_size::address, 0, 0, 0, {0, 0, 0}, 4, 2},
      {"glide scale", gs::class1c_motion_glide_rise_scale::address, 1, 0, 0, {-3.8f, 1.5f, 0}, 4.0f * 0.95f, 2},
      {"glide scale 0", gs::class1c_motion_glide_rise_scale::address, 0, 0, 0, {0, 0, 0}, 4, 2},
      {"rise scale", gs::class1c_motion_rise_scale::address, 0, 0, 0, {0, 2.5f, 0}, 4, 2},
      {"fall fast", gs::class1c_motion_fall_fast::address, 0, 0, 0, {0, 2, 0}, 2, 2},
      {"push heading", gs::class1c_motion_push_object_heading::address, 0, 0, 0, {-7.5f * R, 7.5f * R, 0}, 4, 2},
      {"push early", gs::class1c_motion_push_early::address, 0, 0, 0, {12.5f * R, -12.5f * R, 0}, 4, 2},
      {"point rise 2", gs::class1c_motion_owner_point_rise::address, 2, 0, 0, {0, 4, 0}, 4, 2},
      {"arc early", gs::class1c_motion_arc::address, 0, 0, 1, {0, -1, -3.8f}, 3.8f, -1},
      {"arc late", gs::class1c_motion_arc::address, 0, 0, 2, {0, 0.5f, -3.8f}, 3.8f, 0.5f},
      {"arc a1 negative", gs::class1c_motion_arc::address, 0, 0, 0xFFFFFFFF, {0, -1, -3.8f}, 3.8f, -1},
      {"hover", gs::class1c_motion_hover_object::address, 0, 0, 0, {0, 280, 0}, 4, 2},
      {"fall 2", gs::class1c_motion_fall_2::address, 0, 0, 0, {0, 2, 0}, 2, 2},
      {"toss 2", gs::class1c_motion_toss_phase2::address, 2, 0, 0, {4, -2, 0}, 4, 2},
      {"toss 2 at 1", gs::class1c_motion_toss_phase2::address, 1, 0, 0, {0, 0, 0}, 4, 2},
      {"toss 0", gs::class1c_motion_toss_phase0::address, 0, 0, 0, {4, 10, 0}, 4, 2},
      {"toss 0 at 2", gs::class1c_motion_toss_phase0::address, 2, 0, 0, {0, 0, 0}, 4, 2},
      {"drop stays up", gs::class1c_motion_drop_land::address, 0, 0, 0, {0, 0, 0}, 0, 2,
       [] { psp_store_float(OBJECT + 20, -100.0f); }},
      {"drop, step 1", gs::class1c_motion_drop_land::address, 0, 0, 0, {0, -2, 0}, -2, 2,
       [] { psp_store_float(OBJECT + 20, 18.0f); psp_store_u8(OBJECT + 43, 1); }},
      {"rise size", gs::class1c_motion_rise_size::address, 0, 0, 0, {0, 30, 0}, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prepare(c.phase);
    // Has to follow prepare, which would overwrite the row's changes.
    if (c.setup) c.setup();
    reg(R_V1) = c.kind;
    reg(R_A1) = c.a1;
    enter(c.address);
    // The tolerance absorbs rounding in the sines, cosines and products; w is compared exactly
    // because these motions must leave it alone.
    EXPECT_NEAR(pos(0), 10.0f + c.moved.dx, 2e-3);
    EXPECT_NEAR(pos(1), 20.0f + c.moved.dy, 2e-3);
    EXPECT_NEAR(pos(2), 30.0f + c.moved.dz, 2e-3);
    EXPECT_EQ(pos(3), 1.0f);
    EXPECT_FLOAT_EQ(psp_load_float(PARTICLE + 24), c.speed);
    EXPECT_FLOAT_EQ(psp_load_float(PARTICLE + 28), c.speed2);
    expect_finished();
  }
}

// These motions replace the position instead of adding to it, with either the frame's point or the
// object's position. Copies are exact, so no tolerance is used, and expect_finished does not fit
// because some of them also set the yaw.
TEST_F(Class1cMotionsTest, PlacingMotions) {
  struct Place {
    const char* name;
    u32 address, phase;
    f32 x, y, z, w;
    // Yaw after the motion and before the tail's step: 0x1234 is the owner's, 0xC000 the
    // particle's own left untouched, 0x4000 equals the object's base yaw.
    u32 yaw_before_spin;
  };
  const Place cases[] = {
      {"glide at owner", gs::class1c_motion_owner_point_glide::address, 0, -1, -2, -3, -4, 0x1234},
      {"rise at owner 0", gs::class1c_motion_owner_point_rise::address, 0, -1, -2, -3, -4, 0xC000},
      {"rise at owner 1", gs::class1c_motion_owner_point_rise::address, 1, -1, -2, -3, -4, 0x1234},
      {"follow", gs::class1c_motion_follow_object::address, 3, 100, 200, 300, 7, 0xC000},
      {"follow and grow", gs::class1c_motion_follow_object_grow::address, 3, 100, 200, 300, 7, 0x4000},
      {"at object", gs::class1c_motion_at_object::address, 3, 100, 200, 300, 7, 0xC000},
  };
  for (const Place& c : cases) {
    SCOPED_TRACE(c.name);
    prepare(c.phase);
    enter(c.address);
    EXPECT_EQ(pos(0), c.x);
    EXPECT_EQ(pos(1), c.y);
    EXPECT_EQ(pos(2), c.z);
    EXPECT_EQ(pos(3), c.w);
    // The mask mirrors the 16-bit field: 0xC000 + 0x4000 is 0x10000, stored as 0.
    EXPECT_EQ(psp_load_u16(PARTICLE + 6), (c.yaw_before_spin + 0x4000) & 0xFFFF);
  }
}

TEST_F(Class1cMotionsTest, GrowApproachesOneAndNeverPassesIt) {
  // Each step closes a hundredth of the gap to 1: 0.5 becomes 0.505 and 0 becomes 0.01. A scale
  // above 1 is set to 1 at once, as 1.5 shows.
  for (const auto& [before, after] : {std::pair{0.5f, 0.5f + 0.5f * 0.01f}, std::pair{1.5f, 1.0f},
                                      std::pair{1.0f, 1.0f}, std::pair{0.0f, 0.01f}}) {
    prepare(0);
    psp_store_float(PARTICLE + 20, before);
    enter(gs::class1c_motion_follow_object_grow::address);
    EXPECT_EQ(psp_load_float(PARTICLE + 20), after) << before;
  }
}

TEST_F(Class1cMotionsTest, PushLateClearsTheRollStep) {
  prepare(0);
  // Past the early stretch; the "push early" row runs with prepare's timer of 2 and keeps its roll
  // step of 0x30.
  psp_store_u16(PARTICLE + 2, 11);
  enter(gs::class1c_motion_push_early::address);
  EXPECT_EQ(psp_load_u16(PARTICLE + 14), 0u);
  EXPECT_EQ(psp_load_u16(PARTICLE + 8), 0x0100u);  // the tail adds the cleared step
}

TEST_F(Class1cMotionsTest, HeldGlideStaysHiddenAndStill) {
  // The held phases come before the phase 0 run below, which writes the slot position that
  // expect_held needs to be zero. Phase 9 shows that the hold is not limited to the phases that
  // glide.
  for (const u32 p : {1u, 2u, 9u}) {
    SCOPED_TRACE(p);
    prepare(p);
    psp_store_u8(OBJECT + 64, 1);
    enter(gs::class1c_motion_owner_point_glide::address);
    EXPECT_EQ(pos(0), 10.0f);
    EXPECT_EQ(pos(1), 20.0f);
    // Without the hold, phase 2 would have cut the speed to 3.6.
    EXPECT_EQ(psp_load_float(PARTICLE + 24), 4.0f);
    expect_held();
  }
  // Phase 0 is placed whatever the flag, and spins and shows.
  prepare(0);
  psp_store_u8(OBJECT + 64, 1);
  enter(gs::class1c_motion_owner_point_glide::address);
  EXPECT_EQ(pos(0), -1.0f);
  EXPECT_EQ(psp_load_u16(PARTICLE + 6), 0x5234u);  // the owner's yaw 0x1234 + the step
  EXPECT_EQ(psp_load_u32(SLOT + 4), 0xFFFFFFFBu);
}

TEST_F(Class1cMotionsTest, LandingAsksForOneSoundAndEndsThePhase) {
  u32 sounds = 0;
  // The value returned here has to reappear as the sound request's fourth argument, which ties the
  // two calls together.
  fake_fn(eb::model_draw_flags::address, [] {
    EXPECT_EQ(kit::reg(R_A0), OWNER);
    kit::reg(R_V0) = 0x64;
  });
  fake_fn(game::game_task::actor_request_sound::address, [&] {
    EXPECT_EQ(kit::reg(R_A0), OWNER);
    EXPECT_EQ(kit::reg(R_A1), 50u);
    EXPECT_EQ(kit::reg(R_A2), 0xFFFFFFFEu);  // the kind's byte, signed
    EXPECT_EQ(kit::reg(R_A3), 0x64u);
    EXPECT_EQ(kit::reg(R_T0), 0x1Cu);
    EXPECT_EQ(kit::reg(R_T1), PARTICLE + 48);
    EXPECT_EQ(kit::reg(R_T2), 3u);
    ++sounds;
  });
  // The object's height of 200 is above the particle's 20, so the particle counts as landed on its
  // first step.
  prepare(0);
  // The owner's byte 9 selects the entry of the byte table written on the next line; 0xFE there
  // must arrive sign-extended in a2.
  psp_store_u8(OWNER + 488, 9);
  psp_store_u8(0x089AA1C8 + 9, 0xFE);
  enter(gs::class1c_motion_drop_land::address);
  EXPECT_EQ(sounds, 1u);
  EXPECT_EQ(psp_load_u16(PARTICLE + 2), 44u);  // the phase duration
  EXPECT_EQ(pos(1), 20.0f);                     // speed 4 - 4
  EXPECT_EQ(psp_load_float(PARTICLE + 24), 0.0f);
  // Landing leaves by the loop step and not by the tail, so there is no spin and the slot stays
  // hidden.
  expect_held();
}

TEST_F(Class1cMotionsTest, ByPhaseDispatchesThroughThePhaseTable) {
  constexpr u32 TARGET = 0x08E00000;
  u32 reached = 0, a1 = 0;
  // The dispatch jumps here and does not come back, so the fake ends the run itself. It keeps a1
  // because the target receives the phase in it.
  fake_fn(TARGET, [&] {
    ++reached;
    a1 = kit::reg(R_A1);
    end_run();
  });
  // Just entry 3 of the seven leads to the fake, so a wrong index would leave reached at 0.
  for (u32 p = 0; p < 7; ++p) psp_store_u32(0x09CFAE50 + 4 * p, p == 3 ? TARGET : 0x09CA2488);
  prepare(3);
  // Uses call and not enter, since the run stops at the target before the loop head is reached.
  call(gs::class1c_motion_by_phase::address);
  EXPECT_EQ(reached, 1u);
  EXPECT_EQ(a1, 3u);

  psp_store_u32(0x09CFAE50 + 4 * 7, TARGET);  // past the table: never read
  // Phase 7 is the first beyond the seven entries. With the target planted there, a lookup without
  // the range check would raise reached to 2; instead the particle goes straight to the tail.
  prepare(7);
  enter(gs::class1c_motion_by_phase::address);
  EXPECT_EQ(reached, 1u);
  expect_finished();
}

TEST_F(Class1cMotionsTest, TailWithoutASlotAndTheUpdatesReturn) {
  prepare(0);
  psp_store_u32(PARTICLE + 80, 0);
  // This entry takes the pitch step from a0 and not from the record's 0x0010: 0x2000 + 0xFFF0
  // wraps to 0x1FF0, a step of -16.
  reg(R_A0) = 0xFFF0;  // the pitch step as a0
  enter(gs::class1c_particle_finish::address);
  EXPECT_EQ(psp_load_u16(PARTICLE + 4), 0x1FF0u);
  EXPECT_EQ(psp_load_u32(SLOT + 4), 0xFFFFFFFFu);

  // The last particle returns from the update: ra and s0..s8, f20..f31 from the frame, which
  // is released. The test's own call sees registers it did not hand over, which is the point.
  prepare(0);
  reg(R_S2) = 4;  // the last of five
  // Nine words from +440: s0 to s7, then fp at +472. The return address follows at +476 and ends
  // the 480-byte frame.
  for (u32 n = 0; n < 9; ++n) psp_store_u32(FRAME_SP + 440 + 4 * n, 0x5000 + n);
  // f20 to f31 fill +392 to +436, directly below the saved integer registers. Quarters are exact
  // in single precision, so the values can be compared for equality.
  for (u32 f = 0; f < 12; ++f) psp_store_float(FRAME_SP + 392 + 4 * f, static_cast<f32>(f) + 0.25f);
  psp_store_u32(FRAME_SP + 476, 0x08E10000);
  testing::TestPartResultArray results;
  {
    // Collects this thread's failures instead of reporting them. The enclosing braces end its life
    // right after the call, so the expectations below report normally again.
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    call(gs::class1c_particle_finish_b::address);
  }
  // Without at least one collected failure the loop below would check nothing and pass.
  EXPECT_GT(results.size(), 0);
  for (int i = 0; i < results.size(); ++i) {
    // The fixture names the return to the frame's ra and every register the test did not hand over.
    const std::string message = results.GetTestPartResult(i).message();
    // Any other collected failure is reported here as a real one, so the interception cannot hide
    // it.
    EXPECT_TRUE(message.find("not restored") != std::string::npos ||
                message.find("returned to 0x8e10000") != std::string::npos) << message;
  }
  // Index 4 + 1 equals the count of 5, so the tail must take the return and not the loop.
  EXPECT_EQ(loop_heads, 0u);
  EXPECT_EQ(reg(R_SP), FRAME_SP + 480);
  EXPECT_EQ(reg(R_RA), 0x08E10000u);
  for (u32 n = 0; n < 8; ++n) EXPECT_EQ(reg(R_S0 + static_cast<int>(n)), 0x5000u + n) << n;
  EXPECT_EQ(reg(R_FP), 0x5008u);
  for (int f = 0; f < 12; ++f) EXPECT_EQ(guest_regs.f[20 + f], static_cast<f32>(f) + 0.25f) << f;
  EXPECT_EQ(psp_load_u32(SLOT + 4), 0xFFFFFFFBu);  // the last particle was still shown
}

}  // namespace
