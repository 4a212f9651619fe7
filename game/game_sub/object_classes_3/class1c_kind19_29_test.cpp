// Class 0x1c's kinds 19 and 29: the sequence steps, the phase starts with their draws in order,
// the launch sound count, the kind-29 launch, the ended test from particle 2 and the scatter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// One object lies in emulated memory with its particles as 96-byte records from +96. PARTICLE is
// the record at index 4, so its fields are addressed as PARTICLE plus an offset while the object's
// own fields stay relative to OBJECT.
constexpr u32 OBJECT = 0x08D00000;
constexpr u32 PARTICLE = OBJECT + 96 + 96 * 4;
constexpr u32 OWNER = 0x08D20000;
constexpr u32 GAME_STATE = 0x08C60000, WORK_AREA = 0x08C40000;

// Drives the guest functions by setting argument registers, running an address and reading
// emulated memory back. The random generators and the sound request are replaced by fakes that
// append a name to one shared log, so a test can assert how many calls were made and also how the
// different generators interleave.
class Class1cKind19And29Test : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A631A0, WORK_AREA);
    for (u32 a = STACK_TOP; a < STACK_TOP + 64; a += 4) psp_store_u32(a, 0x5A5A5A5A);
    // Values leave the queue from the front, and an empty queue yields 0 instead of failing. A
    // surplus draw therefore shows up in the log, not here.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      draws.push_back("r16");
      reg(R_V0) = r16.empty() ? 0 : r16.front();
      if (!r16.empty()) r16.erase(r16.begin());
    });
    fake_fn(eb::random_unit_float::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      draws.push_back("unit");
      // Unlike the two queued fakes, this value is not consumed: repeated calls in one start get
      // the same number until the test changes it.
      guest_regs.f[0] = unit;
    });
    fake_fn(eb::random_signed_float::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      draws.push_back("signed");
      guest_regs.f[0] = signed_values.empty() ? 0.0f : signed_values.front();
      if (!signed_values.empty()) signed_values.erase(signed_values.begin());
    });
    // The 0x61 returned here is what the sound fake expects in a3, which proves that the flags are
    // passed on. This call is not logged, so its place among the draws is not checked.
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = 0x61;
    });
    fake_fn(game::game_task::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), 24u);
      EXPECT_EQ(reg(R_A2), 0xFFFFFF85u);  // the owner kind's byte 0x85, signed
      EXPECT_EQ(reg(R_A3), 0x61u);
      EXPECT_EQ(reg(R_T0), 0x1Cu);
      EXPECT_EQ(reg(R_T1), PARTICLE + 48);
      EXPECT_EQ(reg(R_T2), 3u);
      draws.push_back("sound");
    });
  }
  // Resets the object and the draw log but leaves the value queues and the unit value alone, so a
  // test that calls this repeatedly must refill the queues itself. The cleared 1136 bytes reach
  // past the particles to the elevation at +1124.
  void prepare(u32 phase) {
    for (u32 a = OBJECT; a < OBJECT + 1136; a += 4) psp_store_u32(a, 0);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_u32(OBJECT + 32, 0x1C000002);
    const f32 opos[4] = {100.0f, 200.0f, 300.0f, 7.0f};
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + 16 + 4 * k, opos[k]);
    psp_store_float(OBJECT + 60, 2.0f);
    // The owner's byte 6 selects entry 6 of the table. Its value 0x85 is above 0x7F, so a load
    // without sign extension would give 0x85 and fail the check in the sound fake.
    psp_store_u8(OWNER + 488, 6);
    psp_store_u8(0x089AA1C8 + 6, 0x85);
    for (u32 k = 0; k < 24; ++k) psp_store_u32(PARTICLE + 4 * k, 0x3F800000 + k);  // junk the starts overwrite
    psp_store_u8(PARTICLE, phase);
    psp_store_u8(PARTICLE + 17, 9);  // a scale mode each start replaces
    draws.clear();
  }
  void run2(u32 address) {
    reg(R_A0) = OBJECT;
    reg(R_A1) = PARTICLE;
    run(address);
  }
  static u32 u16at(u32 off) { return psp_load_u16(PARTICLE + off); }
  static f32 fat(u32 off) { return psp_load_float(PARTICLE + off); }
  std::vector<u32> r16;
  std::vector<f32> signed_values;
  f32 unit = 0.5f;
  std::vector<std::string> draws;
};

using Draws = std::vector<std::string>;

// The step at object +43 selects a phase byte and a time halfword, and the timer becomes the clock
// minus that time. Phase 1 turns the base yaw by half a turn, adds -6372, 0 or 6372 by step mod 3,
// then the low 13 bits of a draw less 4096. In the first case 0x9000 - 6372 + 0x345 - 4096 gives
// 27233. Phase 2 also keeps 13 bits but subtracts 8192 on even steps only. Phases 0 and 3 copy the
// base without drawing.
TEST_F(Class1cKind19And29Test, Kind19NextPhase) {
  struct Case {
    u32 step, phase, yaw_base, random;
    u32 want_yaw;
    bool draws;
  };
  const Case cases[] = {
      {3, 1, 0x1000, 0x2345, (0x1000 + 0x8000 - 6372 + 0x0345 - 4096) & 0xFFFF, true},   // 3 mod 3 = 0
      {4, 1, 0x1000, 0x2345, (0x1000 + 0x8000 + 0x0345 - 4096) & 0xFFFF, true},          // 4 mod 3 = 1
      {5, 1, 0x1000, 0xFFFF, (0x1000 + 0x8000 + 6372 + 0x1FFF - 4096) & 0xFFFF, true},   // 5 mod 3 = 2
      {2, 2, 0xF000, 0x1FFF, (0xF000 + 0x8000 - 8192 + 0x1FFF) & 0xFFFF, true},          // even step
      {3, 2, 0xF000, 0x2000, (0xF000 + 0x8000) & 0xFFFF, true},                         // odd step
      {6, 0, 0xF123, 0, 0xF123, false},
      {7, 3, 0x8000, 0, 0x8000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " phase " << c.phase);
    // Phase 9 appears nowhere in the cases, so the phase check can pass only if the call stored
    // the table's value.
    prepare(9);
    psp_store_u8(0x09CF4870 + c.step, c.phase);
    psp_store_u16(0x09CF4880 + 2 * c.step, 50);
    psp_store_u8(OBJECT + 43, c.step);
    psp_store_u16(OBJECT + 56, 20);  // the level clock
    psp_store_u16(OBJECT + 58, c.yaw_base);
    r16 = {c.random};
    run2(gs::class1c_particle_next_phase_kind19::address);
    EXPECT_EQ(psp_load_u8(PARTICLE), c.phase);
    EXPECT_EQ(u16at(2), 0xFFE2u);  // 20 - 50
    EXPECT_EQ(u16at(6), c.want_yaw);
    EXPECT_EQ(psp_load_u8(OBJECT + 43), c.step + 1);
    EXPECT_EQ(draws, c.draws ? Draws{"r16"} : Draws{});
  }
  // A table phase of 255 ends the sequence: it is stored as the particle's phase, but the step is
  // not advanced, so a later call reads the same end entry again.
  prepare(9);
  psp_store_u8(0x09CF4870 + 4, 255);
  psp_store_u8(OBJECT + 43, 4);
  run2(gs::class1c_particle_next_phase_kind19::address);
  EXPECT_EQ(psp_load_u8(PARTICLE), 255u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 4u);
  EXPECT_EQ(u16at(2), 0x3F80u);  // the junk word's upper half: untouched
  EXPECT_TRUE(draws.empty());
}

TEST_F(Class1cKind19And29Test, Kind19Start) {
  // Phase 0 keeps its height and takes x and z from the object.
  prepare(0);
  // Differs from the object's height of 200, so the result shows whether phase 0 left the height
  // alone.
  psp_store_float(PARTICLE + 52, -9.0f);
  run2(gs::class1c_particle_start_kind19::address);
  EXPECT_EQ(fat(48), 100.0f);
  EXPECT_EQ(fat(52), -9.0f);
  EXPECT_EQ(fat(56), 300.0f);
  EXPECT_EQ(fat(60), 7.0f);
  EXPECT_EQ(psp_load_u8(PARTICLE + 17), 0u);
  EXPECT_EQ(fat(20), 2.0f);
  EXPECT_TRUE(draws.empty());
  // Phases 1 and 2: roll and its step, the random bit, the size and the speed.
  const struct {
    u32 phase;
    f32 scale, speed;
  } cases[] = {{1, 2.0f, 40.0f}, {2, 1.0f, 15.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    prepare(c.phase);
    // The first draw becomes the roll. Of the second only the low bit is kept, so 3 is stored as 1
    // at +1.
    r16 = {0x1234, 0x0003};
    run2(gs::class1c_particle_start_kind19::address);
    EXPECT_EQ(fat(52), 200.0f);
    EXPECT_EQ(psp_load_u8(PARTICLE + 17), 1u);
    EXPECT_EQ(u16at(8), 0x1234u);
    EXPECT_EQ(u16at(14), 91u);
    EXPECT_EQ(psp_load_u8(PARTICLE + 1), 1u);
    EXPECT_EQ(fat(20), c.scale);
    EXPECT_EQ(fat(24), c.speed);
    EXPECT_EQ(draws, (Draws{"r16", "r16"}));
  }
  // Other phases only take the object's position.
  prepare(3);
  // Holds the junk word from the setup; comparing raw bits shows that this phase does not write
  // the size.
  const u32 scale_before = psp_load_u32(PARTICLE + 20);
  run2(gs::class1c_particle_start_kind19::address);
  EXPECT_EQ(fat(52), 200.0f);
  EXPECT_EQ(psp_load_u32(PARTICLE + 20), scale_before);
  EXPECT_TRUE(draws.empty());
}

// In phase 0 the call sets the timer to 1 and uses up no step. Otherwise it reads the step tables
// as kind 19 does, but takes the clock from the byte at object +42. That byte is unsigned: 200 -
// 30 gives 170, where a signed read would give a negative timer.
TEST_F(Class1cKind19And29Test, Kind29NextPhase) {
  prepare(0);
  psp_store_u8(OBJECT + 43, 3);
  run2(gs::class1c_particle_next_phase_kind29::address);
  EXPECT_EQ(u16at(2), 1u);
  EXPECT_EQ(psp_load_u8(PARTICLE), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 3u);

  prepare(2);
  psp_store_u8(0x09CF4E20 + 3, 5);
  psp_store_u16(0x09CF4E30 + 6, 30);
  psp_store_u8(OBJECT + 42, 200);
  psp_store_u8(OBJECT + 43, 3);
  run2(gs::class1c_particle_next_phase_kind29::address);
  EXPECT_EQ(psp_load_u8(PARTICLE), 5u);
  EXPECT_EQ(u16at(2), 170u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 4u);

  prepare(2);
  psp_store_u8(0x09CF4E20 + 3, 255);
  psp_store_u8(OBJECT + 43, 3);
  run2(gs::class1c_particle_next_phase_kind29::address);
  EXPECT_EQ(psp_load_u8(PARTICLE), 255u);
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 3u);
}

// The order of the draws decides which value lands in which field, so the log is checked after
// each phase. In phases 0 and 1 the last 16-bit draw sets only the sign of the spin: 4 is even and
// negates it, 1 is odd and keeps it.
TEST_F(Class1cKind19And29Test, Kind29Start) {
  for (u32 p = 0; p < 4; ++p) psp_store_u16(0x09CF4E18 + 2 * p, 2);
  // Phase 0: three angles, a spin of 16 degrees over 2, negated on an even draw.
  prepare(0);
  r16 = {0x1111, 0x2222, 0x3333, 0x0004};
  run2(gs::class1c_particle_start_kind29::address);
  EXPECT_EQ(u16at(4), 0x1111u);
  EXPECT_EQ(u16at(6), 0x2222u);
  EXPECT_EQ(u16at(8), 0x3333u);
  EXPECT_EQ(u16at(10), 0u);
  EXPECT_EQ(u16at(12), 0u);
  EXPECT_EQ(u16at(14), (0x10000u - 1456) & 0xFFFF);  // trunc(16 / 2 * 65536 / 360 + 0.5)
  EXPECT_EQ(psp_load_u8(PARTICLE + 17), 0u);
  EXPECT_EQ(fat(20), 2.0f);
  EXPECT_EQ(draws, (Draws{"r16", "r16", "r16", "r16"}));

  // Phase 1: a raised pitch, the object's elevation as yaw, a spin of 60 over 2 (odd: kept).
  prepare(1);
  psp_store_u16(OBJECT + 1124, 0x4567);
  r16 = {0x0ABC, 0x0001};
  run2(gs::class1c_particle_start_kind29::address);
  EXPECT_EQ(u16at(4), 17294u);  // trunc((0.5 * 50 + 70) * 65536 / 360 + 0.5)
  EXPECT_EQ(u16at(6), 0x4567u);
  EXPECT_EQ(u16at(8), 0x0ABCu);
  EXPECT_EQ(u16at(14), 5461u);
  EXPECT_EQ(psp_load_u8(PARTICLE + 17), 0u);
  EXPECT_EQ(draws, (Draws{"unit", "r16", "r16"}));

  // Phase 3 and above.
  prepare(3);
  r16 = {0x7777, 0x9999};
  // With 0.25 the pitch is 82.5 degrees, or 15019 units, and the speed is 112.5; both unit draws
  // return the same value.
  unit = 0.25f;
  run2(gs::class1c_particle_start_kind29::address);
  EXPECT_EQ(u16at(4), static_cast<u32>((0.25f * 50.0f + 70.0f) * 65536.0f / 360.0f + 0.5f));
  EXPECT_EQ(u16at(6), 0x7777u);
  EXPECT_EQ(u16at(8), 0u);
  EXPECT_EQ(psp_load_u8(PARTICLE + 17), 0u);
  EXPECT_EQ(fat(20), 2.0f * 1.3f);
  EXPECT_EQ(fat(48), 100.0f);
  EXPECT_EQ(fat(60), 7.0f);
  EXPECT_EQ(fat(24), (0.25f * 100.0f + 200.0f) / 2.0f);
  EXPECT_EQ(draws, (Draws{"unit", "r16", "r16", "unit"}));
}

// The halfword at object +58, the base yaw for kind 19, counts starts here. The sound is requested
// when the count before the start is even, so 0 and 0xFFFE sound and 1 does not, and the count
// then goes up by one.
TEST_F(Class1cKind19And29Test, Kind29Phase2ScattersAndSoundsEverySecondStart) {
  for (u32 p = 0; p < 4; ++p) psp_store_u16(0x09CF4E18 + 2 * p, 2);
  const struct {
    u32 elevation, count;
    f32 dx, dz;
    bool sound;
  } cases[] = {{0, 0, 300.0f, 200.0f, true}, {0x4000, 1, 200.0f, -300.0f, false}, {0x4000, 0xFFFE, 200.0f, -300.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "elevation " << c.elevation << " count " << c.count);
    prepare(2);
    psp_store_u16(OBJECT + 1124, c.elevation);
    psp_store_u16(OBJECT + 58, c.count);
    r16 = {0x0ABC, 0x0002};
    signed_values = {0.5f, -0.5f, 0.25f};
    run2(gs::class1c_particle_start_kind29::address);
    EXPECT_EQ(psp_load_u8(PARTICLE + 17), 1u);
    EXPECT_EQ(u16at(8), 0x0ABCu);
    EXPECT_EQ(u16at(14), (0x10000u - 910) & 0xFFFF);  // trunc(10 / 2 * 65536 / 360 + 0.5), negated
    // d = (0.5 * 300, -0.5 * 150, 0.25 * 400) x the size factor 2, turned by the elevation.
    EXPECT_NEAR(fat(48), 100.0f + c.dx, 1e-3);
    EXPECT_EQ(fat(52), 200.0f - 150.0f);
    EXPECT_NEAR(fat(56), 300.0f + c.dz, 1e-3);
    EXPECT_EQ(fat(60), 7.0f);
    EXPECT_EQ(fat(24), (0.5f * 100.0f + 100.0f) / 2.0f);
    Draws want = {"r16", "r16", "signed", "signed", "signed", "unit"};
    if (c.sound) want.push_back("sound");
    EXPECT_EQ(draws, want);
    EXPECT_EQ(psp_load_u16(OBJECT + 58), (c.count + 1) & 0xFFFF);
  }
}

// The launch sets the step back to 2, whatever it was, and moves particles 2 to 7 on in index
// order. Particle 2 is in phase 0 and takes no step, so particles 3 to 7 take steps 2 to 6 and the
// step ends at 7. Particle 5, for example, takes step 4: phase 14 and timer 100 - 4 = 96.
TEST_F(Class1cKind19And29Test, LaunchRestartsParticles2To7FromStep2) {
  prepare(0);
  for (u32 i = 0; i < 9; ++i) {
    psp_store_u8(OBJECT + 96 + 96 * i, i == 2 ? 0 : 1);
    psp_store_u16(OBJECT + 96 + 96 * i + 2, 0x4444);
  }
  for (u32 s = 0; s < 10; ++s) {
    psp_store_u8(0x09CF4E20 + s, 10 + s);
    psp_store_u16(0x09CF4E30 + 2 * s, s);
  }
  psp_store_u8(OBJECT + 42, 100);
  psp_store_u8(OBJECT + 43, 9);
  reg(R_A0) = OBJECT;
  run(gs::class1c_particles_launch_kind29::address);
  EXPECT_EQ(psp_load_u16(OBJECT + 96 + 96 * 2 + 2), 1u);  // phase 0: timer 1 only
  EXPECT_EQ(psp_load_u8(OBJECT + 96 + 96 * 2), 0u);
  for (u32 i = 3; i < 8; ++i) {
    const u32 step = 2 + (i - 3);
    EXPECT_EQ(psp_load_u8(OBJECT + 96 + 96 * i), 10 + step) << i;
    EXPECT_EQ(psp_load_u16(OBJECT + 96 + 96 * i + 2), 100 - step) << i;
  }
  // Particles outside the launched range must keep their marker timers.
  for (const u32 i : {0u, 1u, 8u}) EXPECT_EQ(psp_load_u16(OBJECT + 96 + 96 * i + 2), 0x4444u) << i;
  EXPECT_EQ(psp_load_u8(OBJECT + 43), 7u);
}

// The object's kind selects a particle count, and the result is 1 when the particles from index 2
// up to that count are in phase 255. Particles 0 and 1 and those at or past the count are ignored.
// A count of 2 leaves nothing to test and gives 1, and so does 0xFFFF, which acts as -1.
TEST_F(Class1cKind19And29Test, EndedFromParticle2) {
  struct Case {
    u32 count;
    std::vector<u32> phases;
    u32 want;
  };
  const Case cases[] = {
      {2, {0, 0, 0}, 1},          {0xFFFF, {0, 0, 0}, 1},        {3, {0, 0, 255, 0}, 1},
      {3, {0, 0, 1, 255}, 0},     {5, {0, 0, 255, 255, 255, 0}, 1}, {5, {255, 255, 255, 0, 255}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count);
    prepare(0);
    psp_store_u8(OBJECT + 36, 29);
    psp_store_u16(0x09CF5BA8 + 2 * 29, c.count);
    for (u32 i = 0; i < c.phases.size(); ++i) psp_store_u8(OBJECT + 96 + 96 * i, c.phases[i]);
    reg(R_A0) = OBJECT;
    run(gs::class1c_particles_ended_from2::address);
    EXPECT_EQ(reg(R_V0), c.want);
  }
}

// The spread arrives in f12 and is multiplied by a separate signed draw for x, y and z, in that
// order: 1 + 0.5 * 300 = 151, 2 - 300 = -298 and 3 + 75 = 78. The fourth component is kept.
TEST_F(Class1cKind19And29Test, ScatterMovesEachAxisByItsOwnDraw) {
  prepare(0);
  const f32 pos[4] = {1.0f, 2.0f, 3.0f, 4.0f};
  for (u32 k = 0; k < 4; ++k) psp_store_float(PARTICLE + 48 + 4 * k, pos[k]);
  signed_values = {0.5f, -1.0f, 0.25f};
  // An unusable object address, since the scatter works from the particle in a1 alone.
  reg(R_A0) = 0xDEADBEEF;
  reg(R_A1) = PARTICLE;
  guest_regs.f[12] = 300.0f;
  run(gs::class1c_particle_scatter::address);
  EXPECT_EQ(fat(48), 151.0f);
  EXPECT_EQ(fat(52), -298.0f);
  EXPECT_EQ(fat(56), 78.0f);
  EXPECT_EQ(fat(60), 4.0f);
  EXPECT_EQ(draws, (Draws{"signed", "signed", "signed"}));
}

}  // namespace
