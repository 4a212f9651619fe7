// Class 0x1c's phase starts of kind 12 and of the scripted kinds: each phase's fields, the
// steps over the phase's duration, the random signs and the order of the draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the two phase-start routines on a prepared object and particle and checks the launch values
// they write. The random sources are fakes that hand out queued values and record their order, so
// a test scripts the draws, runs a routine and compares both the fields and the draw sequence.
// Kind 12 branches on the phase in code, while the scripted kinds jump through a table in guest
// memory that the tests fill themselves.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 PARTICLE = OBJECT + 96 + 96 * 5;
constexpr u32 GAME_STATE = 0x08C60000, WORK_AREA = 0x08C40000;

class Class1cPhaseStartTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A631A0, WORK_AREA);
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      draws.push_back("r16");
      // An empty queue yields 0 and still records the draw, so a surplus draw shows up as a
      // difference in draws.
      reg(R_V0) = r16.empty() ? 0 : r16.front();
      if (!r16.empty()) r16.erase(r16.begin());
    });
    fake_fn(eb::random_unit_float::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      draws.push_back("unit");
      guest_regs.f[0] = units.empty() ? 0.0f : units.front();
      if (!units.empty()) units.erase(units.begin());
    });
  }
  void prepare(u32 phase, u32 variant) {
    for (u32 a = OBJECT; a < OBJECT + 1136; a += 4) psp_store_u32(a, 0);
    const f32 opos[4] = {100.1f, 200.2f, 300.3f, 7.7f};  // no zero low bytes
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, opos[k]);
    // As a signed halfword this is -0x1000, the base yaw for the scripted heading case; the 0x5000
    // at offset 1124 is the one kind 12 uses.
    psp_store_u16(OBJECT + 58, 0xF000);
    psp_store_float(OBJECT + 60, 2.0f);
    psp_store_u16(OBJECT + 1124, 0x5000);
    // Gives the particle a scale of 10 and makes untouched fields recognisable. In halfwords the
    // pattern is 0x0000 then 0x4120, so offsets 4, 8 and 12 read 0 even before a routine runs.
    for (u32 k = 1; k < 24; ++k) psp_store_u32(PARTICLE + 4 * k, 0x41200000);  // 10.0 everywhere
    psp_store_u8(PARTICLE, phase);
    psp_store_u8(PARTICLE + 1, variant);
    psp_store_u8(PARTICLE + 17, 9);  // a scale mode the starts replace or keep
    psp_store_u16(PARTICLE + 2, 1);
    for (u32 p = 0; p < 16; ++p) {
      // Two tables with different values, kind 12's at 30 + phase and the scripted kinds' at 40 +
      // phase, so a step computed from the wrong table gives a different result.
      psp_store_u16(0x09CF4140 + 2 * p, 30 + p);
      psp_store_u16(0x09CF4690 + 2 * p, 40 + p);
    }
    // The scripted start reads the duration by phase without a limit, so phase 255 needs an entry
    // far beyond the 16 filled above.
    psp_store_u16(0x09CF4690 + 2 * 255, 50);
    draws.clear();
  }
  void run2(u32 address) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = PARTICLE;
    run(address);
  }
  static u32 h(u32 off) { return psp_load_u16(PARTICLE + off); }
  static f32 f(u32 off) { return psp_load_float(PARTICLE + off); }
  // Mirrors the routine's angle step: 60 degrees over 30 frames is 2 degrees a frame, 364.09
  // units, stored as 364. It handles positive steps; the tests form negative ones by subtracting
  // from 0x10000.
  static u32 step(f32 degrees, f32 duration) { return static_cast<u32>(degrees / duration * 65536.0f / 360.0f + 0.5f); }
  static void expect_at_object() {
    for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(psp_load_u32(PARTICLE + 48 + k), psp_load_u32(OBJECT + 16 + k)) << k;
  }
  std::vector<u32> r16;
  std::vector<f32> units;
  std::vector<std::string> draws;
};

using Draws = std::vector<std::string>;

TEST_F(Class1cPhaseStartTest, Kind12Phases) {
  // Phase 0: a tilt of 70 degrees and up, 60 degrees of roll over 30 frames, odd sign.
  for (const auto& [r, tilt] : {std::pair{0.0f, 12743u}, std::pair{1.023f, 22054u}}) {
    prepare(0, 0);
    units = {r};
    // The first value becomes the roll, and the lowest bit of the second decides the sign of the
    // roll step.
    r16 = {0x1234, 0x0001};
    run2(gs::class1c_particle_start_kind12::address);
    EXPECT_EQ(f(20), 2.0f);
    EXPECT_EQ(psp_load_u8(PARTICLE + 17), 0u);
    // A draw of 0 gives the base 12743; 1.023 adds trunc(9311.3), giving 22054.
    EXPECT_EQ(h(4), tilt);
    EXPECT_EQ(h(8), 0x1234u);
    EXPECT_EQ(h(14), (0x10000 - step(60.0f, 30.0f)) & 0xFFFF);
    EXPECT_EQ(f(48), 10.0f);  // phase 0 keeps its position
    EXPECT_EQ(draws, (Draws{"unit", "r16", "r16"}));
  }
  // Phase 1: a tilt of 80 degrees and up, the object's position and elevation, 600 degrees.
  prepare(1, 0);
  units = {0.5f};
  r16 = {0x0BCD, 0x0002};
  run2(gs::class1c_particle_start_kind12::address);
  EXPECT_EQ(f(20), 2.0f);
  EXPECT_EQ(psp_load_u8(PARTICLE + 17), 0u);
  // 2730 + 14564 = 17294.
  EXPECT_EQ(h(4), static_cast<u32>(0.5f * 5461.0f) + 14564);
  expect_at_object();
  EXPECT_EQ(h(6), 0x5000u);
  EXPECT_EQ(h(14), step(600.0f, 31.0f));  // even: kept
  EXPECT_EQ(draws, (Draws{"unit", "r16", "r16"}));
  // Phase 2 (and any other): three quarters of the size, turned by the variant.
  for (const u32 p : {2u, 7u}) {
    SCOPED_TRACE(p);
    prepare(p, 3);
    // The fill leaves 0 in this halfword, so without a nonzero value here the check that the pitch
    // is cleared would pass by itself.
    psp_store_u16(PARTICLE + 4, 0x7777);  // the pitch
    r16 = {0x0BCD, 0x0003};
    run2(gs::class1c_particle_start_kind12::address);
    EXPECT_EQ(f(20), 1.5f);
    EXPECT_EQ(psp_load_u8(PARTICLE + 17), 1u);
    EXPECT_EQ(h(4), 0u);
    expect_at_object();
    EXPECT_EQ(h(6), 0x1000u);  // 0x5000 + 0xC000
    // The speed uses the reduced scale stored just before it, 1.5, and not the object's size of 2.
    EXPECT_EQ(f(24), 1.5f * 120.0f);
    EXPECT_EQ(h(14), (0x10000 - step(30.0f, 30.0f + p)) & 0xFFFF);
    // No unit draw is expected, because this phase sets the pitch to 0 instead of drawing a tilt.
    EXPECT_EQ(draws, (Draws{"r16", "r16"}));
  }
}

// Each row names the case's entry address, the phase that leads to it, the scripted draws and the
// checks. The phase also fixes the duration, 40 + phase, that the steps are divided by.
TEST_F(Class1cPhaseStartTest, ScriptedKindCases) {
  struct Case {
    const char* name;
    u32 entry, phase;
    std::vector<u32> r16;
    std::vector<f32> units;
    Draws draws;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"quarter roll", 0x09CA5934, 0, {}, {}, {}, [] {
         EXPECT_EQ(psp_load_u8(PARTICLE + 17), 1u);
         EXPECT_EQ(h(8), 0x4000u);
         EXPECT_EQ(h(6), 0u);
       }},
      {"yaw turning", 0x09CA5948, 1, {0x4321}, {}, {"r16"}, [] {
         EXPECT_EQ(psp_load_u8(PARTICLE + 17), 0u);
         EXPECT_EQ(h(6), 0x4321u);
         EXPECT_EQ(h(12), step(48.0f, 41.0f));
       }},
      {"variant", 0x09CA59C0, 2, {0x0007}, {}, {"r16"}, [] {
         EXPECT_EQ(psp_load_u8(PARTICLE + 17), 1u);
         EXPECT_EQ(h(8), 0x4000u);
         // 7 & 3 = 3 replaces the variant of 1 that prepare stored.
         EXPECT_EQ(psp_load_u8(PARTICLE + 1), 3u);
       }},
      {"yaw and speed", 0x09CA59EC, 3, {0x8888}, {}, {"r16"}, [] {
         EXPECT_EQ(psp_load_u8(PARTICLE + 17), 0u);
         EXPECT_EQ(h(6), 0x8888u);
         EXPECT_EQ(f(24), 50.0f);  // the scale 10 x 5
       }},
      {"tumble", 0x09CA5A1C, 4, {0x1111, 0x2222, 0x3333, 0x0000, 0x01FF, 0x0101}, {0.5f, 1.0f},
       {"r16", "r16", "r16", "r16", "r16", "r16", "unit", "unit"}, [] {
         EXPECT_EQ(psp_load_u8(PARTICLE + 17), 0u);
         EXPECT_EQ(h(4), 0x1111u);
         EXPECT_EQ(h(6), 0x2222u);
         EXPECT_EQ(h(8), 0x3333u);
         // The low nine bits minus 256: 0 gives -256, 0x1FF gives 255 and 0x101 gives 1, so both
         // ends of the range are covered.
         EXPECT_EQ(h(10), 0xFF00u);  // -256
         EXPECT_EQ(h(12), 255u);
         EXPECT_EQ(h(14), 1u);
         // 500 units over phase 4's 44 frames, times the scale of 10.
         EXPECT_EQ(f(24), (0.5f * 200.0f + 400.0f) / 44.0f * 10.0f);
         EXPECT_EQ(f(28), 10.0f * (1.0f * 25.0f + 70.0f));
       }},
      {"heading", 0x09CA5B44, 5, {0x5555, 0x0001}, {}, {"r16", "r16"}, [] {
         EXPECT_EQ(psp_load_u8(PARTICLE + 17), 1u);
         EXPECT_EQ(h(8), 0x5555u);
         EXPECT_EQ(h(14), (0x10000 - step(50.0f, 45.0f)) & 0xFFFF);
         EXPECT_EQ(h(6), 0x3000u);  // -0x1000 + 1 x 0x4000 ... variant 1
         EXPECT_EQ(f(24), 300.0f);
       }},
      {"tilt, mode 0", 0x09CA5C10, 6, {0x6666, 0x0002}, {0.25f}, {"unit", "r16", "r16"}, [] {
         EXPECT_EQ(psp_load_u8(PARTICLE + 17), 0u);
         // 1365 + 14564 = 15929.
         EXPECT_EQ(h(4), static_cast<u32>(0.25f * 5461.0f) + 14564);
         EXPECT_EQ(h(8), 0x6666u);
         EXPECT_EQ(h(14), step(600.0f, 46.0f));
       }},
      {"tilt", 0x09CA5C14, 7, {0x6666, 0x0003}, {0.25f}, {"unit", "r16", "r16"}, [] {
         EXPECT_EQ(psp_load_u8(PARTICLE + 17), 9u);  // the case itself keeps the mode
         EXPECT_EQ(h(14), (0x10000 - step(600.0f, 47.0f)) & 0xFFFF);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prepare(c.phase, 1);
    // The other entries lead straight to the exit, so a jump by the wrong index would leave the
    // case's fields unwritten.
    for (u32 p = 0; p < 9; ++p) psp_store_u32(BY_PHASE_CASES + 4 * p, p == c.phase ? c.entry : 0x09CA5D0C);
    r16 = c.r16;
    units = c.units;
    run2(gs::class1c_particle_start_by_phase::address);
    EXPECT_EQ(draws, c.draws);
    expect_at_object();
    // Every case starts from cleared angles and steps.
    if (c.entry != 0x09CA5A1C) {
      // The fill left 0x4120 here, so 0 proves the clearing loop ran. The tumble case is left out
      // because it writes its own pitch step.
      EXPECT_EQ(h(10), 0u);
    }
    c.check();
  }
}

TEST_F(Class1cPhaseStartTest, PhasesPastTheTableTakeTheTiltCaseWithMode0) {
  for (const u32 p : {9u, 255u}) {
    SCOPED_TRACE(p);
    prepare(p, 0);
    // Entry 9 is filled too, so a bound that let phase 9 through would take the quarter-turn case
    // and leave scale mode 1.
    for (u32 k = 0; k < 10; ++k) psp_store_u32(BY_PHASE_CASES + 4 * k, 0x09CA5934);  // never taken
    units = {0.0f};
    r16 = {0x7777, 0x0000};
    run2(gs::class1c_particle_start_by_phase::address);
    EXPECT_EQ(psp_load_u8(PARTICLE + 17), 0u);
    EXPECT_EQ(h(4), 14564u);
    EXPECT_EQ(h(8), 0x7777u);
    // Phase 9 reads 40 + 9 = 49, and phase 255 the separately stored 50.
    EXPECT_EQ(h(14), step(600.0f, p == 9 ? 49.0f : 50.0f));
    EXPECT_EQ(draws, (Draws{"unit", "r16", "r16"}));
  }
}

}  // namespace
