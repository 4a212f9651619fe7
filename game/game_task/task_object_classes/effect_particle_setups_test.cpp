/*
 * Drives each effect set-up against hand-filled guest memory and compares the fields it leaves in
 * the particle or the effect with values worked out by hand. Scripted answers stand in for the
 * random routines, the joint lookup, the draw flags and the sound request, and most of these stubs
 * log their calls, so a test pins down the order of draws as well as the arithmetic. A test queues
 * its draws and fractions, runs one entry with the particle's type set, then reads memory back.
 * Each queue must be used up exactly, so one draw too many or too few fails. Memory is kept
 * between runs within a test, which is why stale values are planted where a run must overwrite a
 * field or leave it alone.
 */
#include <string>
#include <tuple>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

// The particle's position lies at +16, so the sound request must be handed 0x08C00160.
constexpr u32 PARTICLE = 0x08C00000 + 240 + 96;  // the effect's second particle
// Stored behind WORK_AREA_PTR and expected in a0 by the random16 stub, so a set-up has to pass the
// pointer's content and not its address.
constexpr u32 WORK = 0x08C40000;
constexpr u32 JOINT = 0x08C50000;  // the joint matrix actor_joint_plus208 answers
constexpr u32 OWNER_KIND = 3;

class EffectParticleSetupsTest : public TaskClassTest {
 protected:
  // Consumed from the front. A test must refill it before each run that draws, in the exact order
  // the set-up asks.
  std::vector<u32> draws;      // random16's answers, in order
  // One queue serves both fraction routines; only the logged name, "unit" or "signed", tells which
  // of them was called.
  std::vector<f32> fractions;  // random_unit_fraction's and random_signed_fraction's
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(OBJECT + 16, OWNER);
    psp_store_u8(OWNER + 488, OWNER_KIND);
    // The sound byte for the owner's kind; it comes back as the 5 in the logged sound request.
    psp_store_u8(0x089aa1c8 + OWNER_KIND, 5);
    sizes(1.0f, 1.0f, 1.0f);
    // The two points get different values, 10 to 40 and 100 to 400, so a position copied from the
    // wrong one shows up at once.
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(OBJECT + 64 + 4 * i, 10.0f * (i + 1));
      psp_store_float(OBJECT + 80 + 4 * i, 100.0f * (i + 1));
    }
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      log("rnd");
      EXPECT_FALSE(draws.empty());
      // An empty queue answers 0 after the failed expectation, because front() on an empty vector
      // is undefined.
      reg(R_V0) = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    // The returned lambda holds the name by value and so outlives this call. Its answer goes into
    // f0, where the set-ups read it.
    auto fraction = [this](const char* name) {
      return [this, name] {
        log(name);
        EXPECT_FALSE(fractions.empty());
        guest_regs.f[0] = fractions.empty() ? 0.0f : fractions.front();
        if (!fractions.empty()) fractions.erase(fractions.begin());
      };
    };
    fake_fn(eb::random_unit_fraction::address, fraction("unit"));
    fake_fn(eb::random_signed_fraction::address, fraction("signed"));
    // Checks its argument but logs nothing, so this call does not appear in the event lists; its
    // 0x40 is seen only as a3 of the sound request.
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = 0x40;
    });
    logged(gt::actor_request_sound::address, "sound", {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    fake_fn(eb::actor_joint_plus208::address, [this] {
      log("joint " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = JOINT;
    });
  }
  void sizes(f32 x, f32 y, f32 z) {
    psp_store_float(OWNER + 544, x);
    psp_store_float(OWNER + 548, y);
    psp_store_float(OWNER + 552, z);
  }
  // The type is byte 0 of the particle and has to be written before the run, since the set-ups
  // branch on it. The default a2 is an arbitrary non-zero value for entries that don't read it;
  // burst passes its flag explicitly wherever the flag matters.
  Events go(u32 address, u32 type, u32 a2 = 0xA2A2) {
    psp_store_u8(PARTICLE, type);
    events.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = PARTICLE;
    reg(R_A2) = a2;
    run(address);
    EXPECT_TRUE(draws.empty());
    EXPECT_TRUE(fractions.empty());
    return take();
  }
  f32 pos(u32 axis) { return psp_load_float(PARTICLE + 16 + 4 * axis); }
  u32 u16_at(u32 o) { return psp_load_u16(PARTICLE + o); }
  u32 u8_at(u32 o) { return psp_load_u8(PARTICLE + o); }
  f32 fl(u32 o) { return psp_load_float(PARTICLE + o); }
  // The joint matrix: columns 0..2 (x, y, z axes), translation, w.
  void joint(const f32 (&m)[16]) {
    // Element 4 j + i is row i of column j, so m[12] to m[14] are the translation and m[15] its w,
    // the layout the joint arithmetic reads.
    for (u32 i = 0; i < 16; ++i) psp_store_float(JOINT + 4 * i, m[i]);
  }
};

TEST_F(EffectParticleSetupsTest, ScatterByType) {
  // Types 4 and 3: wide spread 2000 ahead, a size, three angles.
  for (u32 type : {4u, 3u}) {
    SCOPED_TRACE(type);
    sizes(2.0f, 3.0f, 4.0f);
    // For x, 612 is left after the mask 1023, less 512 is 100, times size 2 is 200. The y draw of
    // 512 is the centre and adds nothing; the z draw of 1023 gives 511 x 4. The exact comparisons
    // need a yaw of zero, so the turned case comes later.
    draws = {512 + 100 + 0x4000, 512, 1023, 0x1111, 0x2222, 0x3333};  // the high bits are masked off
    fractions = {0.5f};
    EXPECT_EQ(go(gt::effect_particle_init_scatter::address, type),
              (Events{"rnd", "rnd", "rnd", "unit", "rnd", "rnd", "rnd"}));
    EXPECT_EQ(pos(0), 10.0f + 2.0f * 100);
    EXPECT_EQ(pos(1), 20.0f);
    EXPECT_EQ(pos(2), 30.0f + (4.0f * 511 + 2000.0f));
    EXPECT_EQ(pos(3), 40.0f);
    EXPECT_EQ(fl(64), 3.0f);  // 2 x (0.5 + 1)
    EXPECT_EQ(u16_at(78), 0x1111u);
    EXPECT_EQ(u16_at(80), 0x2222u);
    EXPECT_EQ(u16_at(82), 0x3333u);
  }
  // Type 2: narrower, then the z angle and a spin of (0.5 x 20 + 20) / 30 degrees, negated for an odd
  // angle.
  sizes(2.0f, 3.0f, 4.0f);
  // The spin is cut to 182 after the half is added, and bit 0 of the angle draw itself decides the
  // sign: 3 is odd and gives -182, which is 0xFF4A in 16 bits.
  for (auto [angle, spin] : {std::pair{0x0003u, 0xFF4Au}, {0x0004u, 182u}}) {
    SCOPED_TRACE(angle);
    draws = {256 + 10, 256, 0, angle};
    fractions = {0.5f};
    EXPECT_EQ(go(gt::effect_particle_init_scatter::address, 2), (Events{"rnd", "rnd", "rnd", "rnd", "unit"}));
    EXPECT_EQ(pos(0), 10.0f + 20.0f);
    EXPECT_EQ(pos(1), 20.0f);
    EXPECT_EQ(pos(2), 30.0f + (-1024.0f + 2000.0f));
    EXPECT_EQ(u16_at(82), angle);
    EXPECT_EQ(u16_at(88), spin);  // 65536 / 360 + 0.5 = 182.5
  }
  // Type 1: only ahead, at the effect's height; turned a quarter by the yaw, ahead becomes +x.
  psp_store_u32(OBJECT + 148, 16384);
  // A stale height that the copy from the effect must replace with 20.
  psp_store_float(PARTICLE + 20, 77.0f);
  // The z draw of 511 less 256 leaves 255, times size 4 is 1020 ahead. No draws are spent on x and
  // y for this type.
  draws = {256 + 255, 0x4444, 0x5FFF};
  EXPECT_EQ(go(gt::effect_particle_init_scatter::address, 1), (Events{"rnd", "rnd", "rnd"}));
  EXPECT_NEAR(pos(0), 10.0f + 4.0f * 255, 0.01f);
  EXPECT_EQ(pos(1), 20.0f);
  EXPECT_NEAR(pos(2), 30.0f, 0.01f);
  EXPECT_EQ(u16_at(82), 0x4444u);
  EXPECT_EQ(u16_at(88), 0xFC01u);  // -(0x5FFF & 1023)
  // Any other type: only the copied position.
  psp_store_u16(PARTICLE + 88, 0x99);
  EXPECT_TRUE(go(gt::effect_particle_init_scatter::address, 5).empty());
  EXPECT_EQ(pos(0), 10.0f);
  EXPECT_EQ(pos(2), 30.0f);
  EXPECT_EQ(u16_at(88), 0x99u);
}

TEST_F(EffectParticleSetupsTest, SparkAheadWithItsSound) {
  sizes(2.0f, 3.0f, 4.0f);
  // Kind 18 doubles the whole z part, spread included. The z draw of 64 makes that spread zero, so
  // only 230 against 460 remains.
  for (auto [kind, ahead] : {std::pair{1u, 230.0f}, {18u, 460.0f}}) {
    SCOPED_TRACE(kind);
    psp_store_u8(OBJECT + 13, kind);
    // Bit 0 of the fourth draw is the flag and bit 1 the spin's sign: 3 sets both, 4 neither, 2
    // only the sign.
    for (auto [r, flag, spin] : {std::tuple{3u, 1u, 0xFFA5u}, {4u, 0u, 91u}, {2u, 0u, 0xFFA5u}}) {
      SCOPED_TRACE(r);
      // The fifth draw, 0x7777, has bit 1 set. With r = 4 a sign taken from it instead of the kept
      // fourth draw would turn 91 negative and fail.
      draws = {64 + 10, 32 + 5, 64, r, 0x7777};
      EXPECT_EQ(go(gt::effect_particle_init_spark::address, 1),
                (Events{"rnd", "rnd", "rnd", "rnd", "rnd", "sound 8c10000 1a 5 40 0 8c00160 1"}));
      EXPECT_EQ(pos(0), 10.0f + 20.0f);
      EXPECT_EQ(pos(1), 20.0f + 15.0f);
      EXPECT_EQ(pos(2), 30.0f + ahead);
      EXPECT_EQ(u8_at(91), flag);
      EXPECT_EQ(u16_at(82), 0x7777u);
      EXPECT_EQ(u16_at(88), spin);
    }
  }
  // Another type: the copied position only.
  EXPECT_TRUE(go(gt::effect_particle_init_spark::address, 2).empty());
  EXPECT_EQ(pos(2), 30.0f);
}

TEST_F(EffectParticleSetupsTest, BurstFromTheSecondPoint) {
  // Type 0: 1 - 0.1 x (the owner's size / its kind's size).
  sizes(2.0f, 1.0f, 1.0f);
  // With size 2 against 4 the factor is 1 - 0.1 x 0.5 = 0.95.
  psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * OWNER_KIND + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 4.0f);
  EXPECT_TRUE(go(gt::effect_particle_init_burst::address, 0).empty());
  EXPECT_EQ(fl(64), 0.95f);
  EXPECT_EQ(pos(0), 100.0f);
  EXPECT_EQ(pos(3), 400.0f);
  // Types 1 to 4: 900 ahead, or 1800 with the far flag.
  sizes(2.0f, 3.0f, 4.0f);
  // The frame count for type 1, the divisor of the 15-degree spin; it has to be non-zero before
  // the run.
  psp_store_u16(0x09c09700 + 2 * 1, 30);
  for (auto [far, ahead] : {std::pair{0u, 900.0f}, {1u, 1800.0f}}) {
    for (auto [sign, spin] : {std::pair{1u, 0xFFA5u}, {2u, 91u}}) {
      SCOPED_TRACE(str(far) + " " + str(sign));
      // The x draw of 385 keeps 129 under the mask 255, so its spread is 1 x 2. The sign comes
      // from a draw of its own: 0x6666 is even, so taking it from the angle would miss the
      // negative case.
      draws = {128 + 1 + 0x100, 128 + 3, 128 + 2, 0x6666, sign};
      EXPECT_EQ(go(gt::effect_particle_init_burst::address, 1, far), (Events{"rnd", "rnd", "rnd", "rnd", "rnd"}));
      EXPECT_EQ(fl(64), 3.0f);
      EXPECT_EQ(pos(0), 100.0f + 2.0f);
      EXPECT_EQ(pos(1), 200.0f + 9.0f);
      EXPECT_EQ(pos(2), 300.0f + (8.0f + ahead));
      EXPECT_EQ(pos(3), 400.0f);
      EXPECT_EQ(u16_at(82), 0x6666u);
      EXPECT_EQ(u16_at(88), spin);  // 15 / 30 x 65536 / 360 + 0.5 = 91.5
      EXPECT_EQ(fl(72), 2.0f);
    }
  }
  // The pitch turns first: a quarter turn takes ahead to down, then the yaw leaves it so.
  sizes(1.0f, 1.0f, 1.0f);
  psp_store_u32(OBJECT + 144, 16384);
  psp_store_u16(0x09c09700 + 2 * 4, 60);
  // Three centred draws leave (0, 0, 900) as the vector to turn, and the last 0 keeps the spin
  // positive. Type 4 is the highest that still spreads.
  draws = {128, 128, 128, 0, 0};
  go(gt::effect_particle_init_burst::address, 4, 0);
  EXPECT_NEAR(pos(0), 100.0f, 0.01f);
  EXPECT_NEAR(pos(1), 200.0f - 900.0f, 0.01f);
  EXPECT_NEAR(pos(2), 300.0f, 0.01f);
  EXPECT_EQ(u16_at(88), 46u);  // 15 / 60 x 65536 / 360 + 0.5 = 46.0
  // Above 4: the copy only.
  psp_store_u16(PARTICLE + 82, 0x99);
  EXPECT_TRUE(go(gt::effect_particle_init_burst::address, 5, 0).empty());
  EXPECT_EQ(u16_at(82), 0x99u);
}

TEST_F(EffectParticleSetupsTest, EmitNextHandsOutTheSequence) {
  const u32 types[] = {2, 2, 1, 1, 1, 1, 0, 255};
  // The delays are 10 per step, so with the effect's timer at 100 index 3 must give the particle
  // 70.
  for (u32 i = 0; i < 8; ++i) {
    psp_store_u8(0x09c097d8 + i, types[i]);
    psp_store_u16(0x09c097e8 + 2 * i, 10 * i);
  }
  // A yaw wider than 16 bits, to show that the heading is cut on storing: index 0 sums to 0x17123
  // and leaves 0x7123.
  psp_store_u32(OBJECT + 148, 0x11000);
  psp_store_u16(OBJECT + 194, 100);
  struct Case {
    u32 index;
    u32 heading;
    bool draws;
  } const cases[] = {
      {0, (0x11000 + 0x8000 - 8192 + 0x123) & 0xFFFF, true},  // type 2, even: 8192 to one side
      {1, (0x11000 + 0x8000 + 0x123) & 0xFFFF, true},         // odd: none
      {3, (0x11000 + 0x8000 - 6372 + 0x123 - 4096) & 0xFFFF, true},
      {4, (0x11000 + 0x8000 + 0x123 - 4096) & 0xFFFF, true},
      {5, (0x11000 + 0x8000 + 6372 + 0x123 - 4096) & 0xFFFF, true},
      {6, 0x1000, false},  // another type: the yaw itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    psp_store_u8(OBJECT + 138, c.index);
    if (c.draws) draws = {0xE123};  // 0x1FFF keeps 0x123
    // 0x77 matches no branch and must be overwritten by the sequence's type before the entry
    // chooses one.
    EXPECT_EQ(go(gt::effect_particle_emit_next::address, 0x77),
              c.draws ? Events{"rnd"} : Events{});
    EXPECT_EQ(u8_at(0), types[c.index]);
    EXPECT_EQ(u16_at(76), (100 - 10 * c.index) & 0xFFFF);
    EXPECT_EQ(u16_at(80), c.heading);
    EXPECT_EQ(psp_load_u8(OBJECT + 138), c.index + 1);
  }
  // The end of the sequence: the particle is freed and the sequence stays.
  psp_store_u8(OBJECT + 138, 7);
  psp_store_u16(PARTICLE + 76, 0x55);
  psp_store_u16(PARTICLE + 80, 0x66);
  EXPECT_TRUE(go(gt::effect_particle_emit_next::address, 0x77).empty());
  EXPECT_EQ(u8_at(0), 255u);
  EXPECT_EQ(u16_at(76), 0x55u);
  EXPECT_EQ(u16_at(80), 0x66u);
  EXPECT_EQ(psp_load_u8(OBJECT + 138), 7u);
  // A timer later than the effect's goes negative.
  psp_store_u8(OBJECT + 138, 6);
  psp_store_u16(OBJECT + 194, 0xFFFE);  // -2
  go(gt::effect_particle_emit_next::address, 0x77);
  // -2 less the delay of 60 is -62, stored as 0xFFC2.
  EXPECT_EQ(u16_at(76), (0u - 62u) & 0xFFFF);
}

TEST_F(EffectParticleSetupsTest, AtJointByType) {
  psp_store_u8(OBJECT + 13, 6);
  psp_store_u8(0x09c0aab0 + 6, 14);
  psp_store_float(0x09c0aac8 + 12 * 6, 1.0f);
  psp_store_float(0x09c0aac8 + 12 * 6 + 4, 2.0f);
  psp_store_float(0x09c0aac8 + 12 * 6 + 8, 3.0f);
  // Columns: x axis (0, 1, 0), y axis (-1, 0, 0), z axis (0, 0, 2); translation (100, 200, 300).
  joint({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 100, 200, 300, 1});
  struct Case {
    u32 type, sub;
    f32 size_before;
    f32 size, speed;
    u32 phase;
  } const cases[] = {
      {2, 0, 9.0f, 0.5f, 7.5f, 1},   {2, 2, 9.0f, 1.25f, 18.75f, 1},
      {1, 0, 0.5f, 1.0f, 10.0f, 1},  {1, 2, 0.0f, 2.5f, 0.0f, 1},  // speed from the size before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.type) + " " + str(c.sub));
    psp_store_u8(OBJECT + 139, c.sub);
    psp_store_float(PARTICLE + 64, c.size_before);
    psp_store_float(PARTICLE + 28, 40.0f);
    // Neither 0 nor 1, so the check below proves that the byte was written.
    psp_store_u8(PARTICLE + 1, 7);
    draws = {0x3456, 0x0001};
    EXPECT_EQ(go(gt::effect_particle_init_at_joint::address, c.type), (Events{"joint 8c10000 14", "rnd", "rnd"}));
    EXPECT_EQ(pos(0), 100.0f - 2.0f);  // 100 + 1 x 0 + 2 x -1 + 3 x 0
    EXPECT_EQ(pos(1), 200.0f + 1.0f);
    EXPECT_EQ(pos(2), 300.0f + 6.0f);
    EXPECT_EQ(pos(3), 40.0f);  // the joint's point leaves w alone
    EXPECT_EQ(u8_at(1), c.phase);
    EXPECT_EQ(u16_at(82), 0x3456u);
    EXPECT_EQ(u16_at(88), 91u);
    EXPECT_EQ(u8_at(91), 1u);
    EXPECT_EQ(fl(64), c.size);
    EXPECT_EQ(fl(72), c.speed);
  }
  // Type 0: at the joint but its own height, unspun, size 1.
  psp_store_float(PARTICLE + 20, -5.5f);
  psp_store_u8(PARTICLE + 1, 7);
  EXPECT_EQ(go(gt::effect_particle_init_at_joint::address, 0), (Events{"joint 8c10000 14"}));
  EXPECT_EQ(pos(0), 98.0f);
  EXPECT_EQ(pos(1), -5.5f);
  EXPECT_EQ(pos(2), 306.0f);
  EXPECT_EQ(u8_at(1), 0u);
  EXPECT_EQ(fl(64), 1.0f);
  // Another type: the joint's point only.
  psp_store_float(PARTICLE + 64, 3.0f);
  EXPECT_EQ(go(gt::effect_particle_init_at_joint::address, 3), (Events{"joint 8c10000 14"}));
  EXPECT_EQ(pos(1), 201.0f);
  EXPECT_EQ(fl(64), 3.0f);
  // Still the 0 from the type 0 run; type 3 doesn't write this byte.
  EXPECT_EQ(u8_at(1), 0u);
}

TEST_F(EffectParticleSetupsTest, SpinAboutTheOrigin) {
  for (auto [sign, spin] : {std::pair{1u, 0xF8E4u}, {2u, 1820u}}) {
    SCOPED_TRACE(sign);
    psp_store_float(PARTICLE + 64, 0.5f);
    draws = {0x1357, sign};
    fractions = {1.0f, -0.5f, 0.25f};
    // The 9 is only filler, as this entry doesn't read the particle's type. The position is set
    // outright, so the second pass expects the same numbers without a reset.
    EXPECT_EQ(go(gt::effect_particle_init_spin::address, 9), (Events{"rnd", "rnd", "signed", "signed", "signed"}));
    EXPECT_EQ(u16_at(82), 0x1357u);
    EXPECT_EQ(u16_at(88), spin);
    EXPECT_EQ(pos(0), 20.0f);  // 0.5 x (1.0 x 40)
    EXPECT_EQ(pos(1), -10.0f);
    EXPECT_EQ(pos(2), 5.0f);
  }
}

TEST_F(EffectParticleSetupsTest, AttachToJointFollowsItsZAxis) {
  // A different joint number per kind, so the logged lookup shows which table entry was used. Only
  // kind 2 gets an offset here.
  psp_store_u8(0x09c0aab0 + 10, 7);
  psp_store_u8(0x09c0aab0 + 0, 8);
  psp_store_u8(0x09c0aab0 + 2, 9);
  psp_store_float(0x09c0aac8 + 12 * 2, 1.0f);
  struct Case {
    f32 zx, zy, zz;
    u32 base;
    u32 yaw;
  } const cases[] = {
      {0, 0, 1, 500, 500},
      {1, 0, 0, 0, 16384},
      {-1, 0, 0, 0, 49153},        // the low 16 bits of -16383
      {1, 0, 0, 60000, 76384},     // no wrap
      {0, 0, 0, 7, 7},             // atan2(0, 0) = 0
  };
  psp_store_u8(OBJECT + 13, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    joint({1, 0, 0, 0, 0, 1, 0, 0, c.zx, c.zy, c.zz, 0, 10, 20, 30, 0.5f});
    psp_store_u16(OBJECT + 228, c.base);
    psp_store_u32(OBJECT + 144, 0x99);
    // This entry takes the effect alone, so the run is set up by hand instead of through go, and
    // the log has to be cleared here.
    events.clear();
    reg(R_A0) = OBJECT;
    run(gt::effect_attach_to_joint::address);
    EXPECT_EQ(take(), (Events{"joint 8c10000 9"}));
    EXPECT_EQ(psp_load_float(OBJECT + 64), 11.0f);  // the offset (1, 0, 0) along column 0
    EXPECT_EQ(psp_load_float(OBJECT + 68), 20.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 72), 30.0f);
    EXPECT_EQ(psp_load_float(OBJECT + 76), 0.5f);
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(OBJECT + 80 + i), psp_load_u32(OBJECT + 64 + i));
    EXPECT_EQ(psp_load_u32(OBJECT + 148), c.yaw);
    EXPECT_EQ(psp_load_u32(OBJECT + 144), 0x99u);  // only kind 10 turns the pitch
  }
  // Kind 10: the pitch too, from the z axis's height against its length across.
  psp_store_u8(OBJECT + 13, 10);
  psp_store_u16(OBJECT + 226, 100);
  psp_store_u16(OBJECT + 228, 0);
  // With the z axis straight up its length across is 0, and atan2(1, 0) is a quarter turn, 16384,
  // on top of the captured 100.
  joint({1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 10, 20, 30, 1});
  reg(R_A0) = OBJECT;
  run(gt::effect_attach_to_joint::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 100u + 16384u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0u);
  // Half up, half ahead: across is sqrt(1 x 1 + 0 x 0) = 1, an eighth of a turn up.
  joint({1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 10, 20, 30, 1});
  reg(R_A0) = OBJECT;
  run(gt::effect_attach_to_joint::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 144), 100u + 8192u);
  EXPECT_EQ(psp_load_u32(OBJECT + 148), 0u);
  // Kind 0: the second point 700 x the owner's z size ahead along the yaw.
  psp_store_u8(OBJECT + 13, 0);
  sizes(1.0f, 1.0f, 2.0f);
  // 700 x 2 is 1400. The captured yaw is still 0 from above, so the joint's z axis alone decides
  // whether that goes along z or x.
  for (auto [zx, zz, dx, dz] : {std::tuple{0.0f, 1.0f, 0.0f, 1400.0f}, {1.0f, 0.0f, 1400.0f, 0.0f}}) {
    SCOPED_TRACE(zx);
    joint({1, 0, 0, 0, 0, 1, 0, 0, zx, 0, zz, 0, 10, 20, 30, 1});
    reg(R_A0) = OBJECT;
    run(gt::effect_attach_to_joint::address);
    EXPECT_NEAR(psp_load_float(OBJECT + 80), 10.0f + dx, 0.01f);
    EXPECT_EQ(psp_load_float(OBJECT + 84), 20.0f);
    EXPECT_NEAR(psp_load_float(OBJECT + 88), 30.0f + dz, 0.01f);
    // The effect's own position stays at the joint; only the second point, copied from it
    // beforehand, moves ahead.
    EXPECT_EQ(psp_load_float(OBJECT + 64), 10.0f);
  }
}

}  // namespace
