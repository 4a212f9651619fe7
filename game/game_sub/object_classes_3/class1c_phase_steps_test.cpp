// Class 0x1c's phase steps: the script entry a particle takes, its variant by step, its start
// delay, the random turn of phases 4 and 6, and the kind-12 restart.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// The particle sits outside the object's own records, since both step functions take it as a
// separate pointer in a1. Only the restart test uses the records inside the object, from offset
// 96.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 PARTICLE = 0x08D10000;
constexpr u32 WORK_AREA = 0x08C40000;

// Addresses of one kind's two parallel tables. The launch step indexes both: step n reads the byte
// at phases + n and the halfword at delays + 2 * n.
struct Script {
  u32 kind, phases, delays;
};
constexpr Script KIND12 = {12, 0x09CF4148, 0x09CF4158};
constexpr Script BY_KIND[] = {
    {15, 0x09CF46A8, 0x09CF46B8}, {17, 0x09CF4790, 0x09CF47A0}, {44, 0x09CF5710, 0x09CF5718}, {45, 0x09CF5728, 0x09CF5738}};

// Places the work area pointer and replaces the random draw, so a test chooses each draw through
// next_random and can count how many were made.
class Class1cPhaseStepsTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x08A631A0, WORK_AREA);
    // The caller's stack above the frame holds values, so a return address read from the
    // wrong place does not come back as the 0 the call began with.
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    // The a0 check shows that the work area pointer was loaded from its global, and a1 has to name
    // stream 1. The value left in v0 is what the caller tests for oddness.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = next_random;
      ++draws;
    });
  }
  // Every script entry of every kind is a decoy except the one under test.
  static void fill_scripts() {
    // A decoy carries its kind in its value: kind 15 gives phase 0x4F and delay 0x10F, kind 17
    // gives 0x51 and 0x111. Reading another kind's table or a neighbouring step therefore shows in
    // the stored phase or timer. No decoy phase is 2, 4, 6 or 255, so none starts a variant
    // choice, a draw or an end. The 16-entry runs of kind 44 overlap each other and kind 45's
    // phases, so a test must store its own entry after this call.
    for (const Script& s : BY_KIND) {
      for (u32 i = 0; i < 16; ++i) {
        psp_store_u8(s.phases + i, 0x40 + s.kind);
        psp_store_u16(s.delays + 2 * i, 0x100 + s.kind);
      }
    }
    for (u32 i = 0; i < 16; ++i) {
      psp_store_u8(KIND12.phases + i, 0x40 + 12);
      psp_store_u16(KIND12.delays + 2 * i, 0x100 + 12);
    }
  }
  // Phase is byte 0, variant byte 1 and the timer the halfword at 2. The tests start from 0x33, 9
  // and 0x7777, which no script step here produces, so a field the code left alone is
  // recognisable.
  void particle(u32 phase, u32 variant, u32 timer) {
    psp_store_u8(PARTICLE, phase);
    psp_store_u8(PARTICLE + 1, variant);
    psp_store_u16(PARTICLE + 2, timer);
  }
  u32 next_random = 0, draws = 0;
};

TEST_F(Class1cPhaseStepsTest, Kind12TakesTheSharedScript) {
  struct Case {
    u32 step, phase, delay, base;
    u32 want_phase, want_variant, want_timer, want_step;
  };
  // In the first row, step 11 with phase 2 gives variant 2, the timer is 20 - 5 = 15 and the step
  // moves to 12. Steps 3 and 13 lie on either side of 10 to 12 and give variant 0. Step 255 also
  // shows that the tables are indexed by the whole unsigned byte.
  const Case cases[] = {
      {11, 2, 5, 20, 2, 2, 15, 12},
      {10, 2, 5, 20, 2, 1, 15, 11},
      {12, 2, 5, 20, 2, 3, 15, 13},
      {3, 2, 5, 20, 2, 0, 15, 4},
      {13, 2, 0, 0, 2, 0, 0, 14},
      {12, 3, 5, 20, 3, 9, 15, 13},             // not phase 2: the old variant stays
      {10, 0, 1, 7, 0, 9, 6, 11},
      {0, 1, 250, 200, 1, 9, 0xFFCE, 1},        // 200 - 250: the timer goes negative
      {255, 4, 1, 0, 4, 9, 0xFFFF, 0},          // the step byte wraps
      {5, 255, 5, 20, 255, 9, 0x7777, 5},       // the script's end: nothing else changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " phase " << c.phase);
    // Refilling removes the entry the previous case stored, so only this case's step holds a
    // meaningful phase and delay.
    fill_scripts();
    psp_store_u8(KIND12.phases + c.step, c.phase);
    psp_store_u16(KIND12.delays + 2 * c.step, c.delay);
    psp_store_u8(OBJECT + 36, 12);
    psp_store_u8(OBJECT + 42, c.base);
    psp_store_u8(OBJECT + 43, c.step);
    particle(0x33, 9, 0x7777);
    reg(R_A0) = OBJECT;
    reg(R_A1) = PARTICLE;
    run(gs::class1c_particle_next_phase::address);
    EXPECT_EQ(psp_load_u8(PARTICLE), c.want_phase);
    EXPECT_EQ(psp_load_u8(PARTICLE + 1), c.want_variant);
    EXPECT_EQ(psp_load_u16(PARTICLE + 2), c.want_timer);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), c.want_step);
  }
}

TEST_F(Class1cPhaseStepsTest, ByKindTakesItsKindsScriptAndTurnsPhases4And6) {
  struct Case {
    u32 step, phase, random;
    u32 want_phase, want_variant, want_draws;
  };
  // The variant depends on the step and the script's phase, not on the draw: phase 4 counts from
  // step 5 and phase 6 from step 9. Step 7 thus gives variant 3 under phase 4 but 0 under phase 6.
  // Only the lowest bit of the draw matters, so 3 and 0xFFFF turn phase 4 into 5 while 2 leaves
  // it. A script that names 5 or 7 directly makes no draw and keeps the old variant 9.
  const Case cases[] = {
      {7, 4, 1, 5, 3, 1}, {6, 4, 3, 5, 2, 1}, {5, 4, 2, 4, 1, 1}, {4, 4, 0, 4, 0, 1}, {8, 4, 0xFFFF, 5, 0, 1},
      {11, 6, 1, 7, 3, 1}, {10, 6, 0, 6, 2, 1}, {9, 6, 5, 7, 1, 1}, {8, 6, 2, 6, 0, 1}, {7, 6, 2, 6, 0, 1},
      {3, 3, 1, 3, 9, 0}, {2, 5, 1, 5, 9, 0}, {1, 7, 1, 7, 9, 0}, {0, 0, 1, 0, 9, 0},
  };
  for (const Script& s : BY_KIND) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << s.kind << " step " << c.step << " phase " << c.phase);
      fill_scripts();
      psp_store_u8(s.phases + c.step, c.phase);
      psp_store_u16(s.delays + 2 * c.step, 40);
      psp_store_u8(OBJECT + 36, s.kind);
      psp_store_u8(OBJECT + 42, 99);  // the kind-12 base time: not used here
      psp_store_u8(OBJECT + 43, c.step);
      psp_store_u16(OBJECT + 56, 30);
      particle(0x33, 9, 0x7777);
      next_random = c.random;
      // The counter lives as long as the fixture, which all kinds and cases of this test share, so
      // it has to restart for each run.
      draws = 0;
      reg(R_A0) = OBJECT;
      reg(R_A1) = PARTICLE;
      run(gs::class1c_particle_next_phase_by_kind::address);
      EXPECT_EQ(psp_load_u8(PARTICLE), c.want_phase);
      EXPECT_EQ(psp_load_u8(PARTICLE + 1), c.want_variant);
      EXPECT_EQ(psp_load_u16(PARTICLE + 2), 0xFFF6u);  // level 30 - delay 40
      EXPECT_EQ(psp_load_u8(OBJECT + 43), c.step + 1);
      EXPECT_EQ(draws, c.want_draws);
    }
  }
}

TEST_F(Class1cPhaseStepsTest, ByKindScriptEndAndKindsWithoutAScript) {
  fill_scripts();
  // Index 2 is kind 44. Its end marker sits at step 4, so the object's step must be 4 for the run
  // to meet it.
  psp_store_u8(BY_KIND[2].phases + 4, 255);
  psp_store_u8(OBJECT + 36, 44);
  psp_store_u8(OBJECT + 43, 4);
  particle(0x33, 9, 0x7777);
  reg(R_A0) = OBJECT;
  reg(R_A1) = PARTICLE;
  run(gs::class1c_particle_next_phase_by_kind::address);
  EXPECT_EQ(psp_load_u8(PARTICLE), 255u);
  EXPECT_EQ(psp_load_u8(PARTICLE + 1), 9u);
  EXPECT_EQ(psp_load_u16(PARTICLE + 2), 0x7777u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 4u);
  EXPECT_EQ(draws, 0u);

  // Kind 12 has a script, but this function does not select it. 16 and 46 are neighbours of
  // scripted kinds, which an inexact comparison would let through.
  for (const u32 kind : {0u, 12u, 16u, 46u, 255u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u8(OBJECT + 43, 2);
    particle(0x33, 9, 0x7777);
    reg(R_A0) = OBJECT;
    reg(R_A1) = PARTICLE;
    run(gs::class1c_particle_next_phase_by_kind::address);
    EXPECT_EQ(psp_load_u8(PARTICLE), 0x33u);
    EXPECT_EQ(psp_load_u16(PARTICLE + 2), 0x7777u);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), 2u);
  }
}

TEST_F(Class1cPhaseStepsTest, RestartHandsTheFirstSevenEntriesToSevenParticles) {
  fill_scripts();
  // Odd phases 1, 3, 5 and so on never equal 2, so no variant is chosen. The eighth entry is valid
  // too, so only the loop's limit keeps it from being used.
  for (u32 i = 0; i < 8; ++i) {
    psp_store_u8(KIND12.phases + i, 2 * i + 1);
    psp_store_u16(KIND12.delays + 2 * i, i);
  }
  psp_store_u8(OBJECT + 36, 3);  // whatever the kind
  psp_store_u8(OBJECT + 42, 50);
  // The restart must clear this 9 before its first call, or the first particle would take entry 9
  // instead of entry 0.
  psp_store_u8(OBJECT + 43, 9);
  for (u32 i = 0; i < 8; ++i) psp_store_u32(OBJECT + 96 + 96 * i, 0xEEEEEEEE);
  reg(R_A0) = OBJECT;
  run(gs::class1c_particles_restart::address);
  // Each call advances the shared step, so particle i receives entry i: particle 3 gets phase 7
  // and timer 50 - 3 = 47.
  for (u32 i = 0; i < 7; ++i) {
    EXPECT_EQ(psp_load_u8(OBJECT + 96 + 96 * i), 2 * i + 1) << i;
    EXPECT_EQ(psp_load_u16(OBJECT + 96 + 96 * i + 2), 50 - i) << i;
  }
  EXPECT_EQ(psp_load_u32(OBJECT + 96 + 96 * 7), 0xEEEEEEEEu);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 7u);

  // A script that ends at once ends all seven and keeps the step at 0.
  psp_store_u8(KIND12.phases, 255);
  reg(R_A0) = OBJECT;
  run(gs::class1c_particles_restart::address);
  // An ended entry does not advance the step, so each of the seven calls reads entry 0 again and
  // meets the same 255.
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(psp_load_u8(OBJECT + 96 + 96 * i), 255u) << i;
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 0u);
}

}  // namespace
