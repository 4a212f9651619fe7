// The particle effect prop's start handler and kind steps: the kinds' set-up, the emitters'
// spawns, the thrown piece's arc and landing splash, the riser, the spark and the puff.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <vector>

#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"
#include "game_records/lobby_task/particle_effect_prop.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// These are plain guest addresses. AREA_MANAGER and SOUNDS are only compared as pointers passed on
// to calls, while OWNER also holds the frame step that the emitter and riser timers read.
constexpr u32 OWNER = 0x08DB0000;
constexpr u32 AREA_MANAGER = 0x08DB1000;
constexpr u32 VTABLE_COPY = 0x08DC8000;
constexpr u32 SET_UP = 0x08DC9000;
constexpr u32 SOUNDS = 0x08DF0000;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// The expected angle mirrors the code: the roll is reduced modulo 360 as an integer first, so 370
// gives 10 / 360 * TWO_PI, about 0.1745.
f32 deg(u32 r) { return static_cast<f32>(r % 360) / 360.0f * TWO_PI; }

// Runs the start handler or a single kind step on RECORD with the calls around it faked. Tests
// queue the random draws beforehand: whole-number rolls for angles in rolls, unit floats in
// fractions. The steps never advance the frame counter, so tests of counter-driven kinds must do
// it; the emitter and riser advance their own float timer instead.
class ParticleKindsTest : public AreaPropTest {
 protected:
  void SetUp() override {
    AreaPropTest::SetUp();
    put_handler(PARTICLE_EFFECT_RUN_STATE, 0x2000);
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, OWNER);
    psp_store_float(OWNER + 148, 2.0f);  // the timers move by 1.0 a frame
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, VTABLE_COPY);
    // Start loads the table pointer from the record and then the function from this slot, so both
    // words must be set for the class set-up call to land on the fake.
    psp_store_u32(VTABLE_COPY + AREA_SUB_RECORD_VT_START, SET_UP);
    fake_fn(SET_UP, [] { EXPECT_EQ(guest_regs.r[R_A0], RECORD); });
    // Draws are handed out in queue order, so the first fraction goes to the first angle spun. On
    // an empty queue the assert leaves only this lambda, and the guest code carries on with the
    // old f0.
    fake_fn(eb::random_unit_float::address, [this] {
      ASSERT_FALSE(fractions.empty()) << "an unexpected fraction";
      guest_regs.f[0] = fractions.front();
      fractions.pop_front();
    });
    // Each component gets its own value, 100, 200, 300 and 400, so a mixed-up offset shows in the
    // checks.
    for (u32 i = 0; i < 4; ++i) set(PARTICLE_EFFECT_PROP_POSITION + 4 * i, 100.0f * (i + 1));
  }
  // A fraction left over means the code drew fewer than the test queued; the fake catches the
  // opposite case.
  void TearDown() override {
    EXPECT_TRUE(fractions.empty());
    AreaPropTest::TearDown();
  }
  void kind(u32 k) { psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_KIND, k); }
  // Start resets the step state, counter and alpha but not the flags, so a record that has ended
  // stays ended until a test writes the flags again.
  void start() {
    reg(R_A0) = RECORD;
    run(lt::particle_effect_start::address);
  }
  // a0 is loaded anew for each update, because the guest code is free to change it.
  void step(u32 address) {
    reg(R_A0) = RECORD;
    run(address);
  }
  bool alive() const { return (word(AREA_SUB_RECORD_FLAGS) & 1) != 0; }
  std::deque<f32> fractions;
};

TEST_F(ParticleKindsTest, StartResetsAndSetsUpEmitters) {
  struct Case {
    // first is the spawn interval and second the emitting length, both in timer units.
    u32 kind, first, second;
  };
  for (const Case c : {Case{0, 4, 56}, Case{4, 4, 60}, Case{5, 2, 12}}) {
    SCOPED_TRACE(c.kind);
    kind(c.kind);
    // Stale values go in first, so the zeros checked below can only come from start.
    psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_STEP_STATE, 2);
    psp_store_u16(RECORD + PARTICLE_EFFECT_PROP_COUNTER, 9);
    set(PARTICLE_EFFECT_PROP_MOTION, 5.0f);
    start();
    EXPECT_EQ(byte(PARTICLE_EFFECT_PROP_STEP_STATE), 0u);
    EXPECT_EQ(half(PARTICLE_EFFECT_PROP_COUNTER), 0u);
    // Start writes 255 for every kind, and the emitter set-up then overwrites it with 0.
    EXPECT_EQ(byte(PARTICLE_EFFECT_PROP_ALPHA), 0u);
    EXPECT_EQ(byte(PARTICLE_EFFECT_PROP_DURATION_1), c.first);
    EXPECT_EQ(byte(PARTICLE_EFFECT_PROP_DURATION_2), c.second);
    EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_MOTION), 0.0f);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_HOME + 4 * i), 100.0f * (i + 1));
    EXPECT_TRUE(same_handler(RECORD + AREA_SUB_RECORD_HANDLER, PARTICLE_EFFECT_RUN_STATE));
  }
  EXPECT_EQ(calls(SET_UP), 3u);
}

// Kinds 1 to 3 share one set-up. The rise of 5 and fall of 8 frames add up to the 13 steps that
// the horizontal rate is divided over.
TEST_F(ParticleKindsTest, StartAimsThrownPiecesAtTheTarget) {
  for (u32 k : {1u, 2u, 3u}) {
    kind(k);
    start();
    EXPECT_EQ(byte(PARTICLE_EFFECT_PROP_ALPHA), 255u);
    EXPECT_EQ(byte(PARTICLE_EFFECT_PROP_DURATION_1), 5u);
    EXPECT_EQ(byte(PARTICLE_EFFECT_PROP_DURATION_2), 8u);
    const f32 target[4] = {5352.0f, 156.0f, 5044.0f, 0.0f};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_TARGET + 4 * i), target[i]);
    // Written as a multiplication by 1/13, as in the code, because the comparison is exact and a
    // division could round differently.
    EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_MOTION), (5352.0f - 100.0f) * (1.0f / 13.0f));
    // This slot first gets a per-frame rate like the others, (156 - 200) / 13, and is then
    // overwritten with the height from the start point to the peak, 19.
    EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_MOTION + 4), 219.0f - 200.0f) << "the rise height";
    EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_MOTION + 8), (5044.0f - 300.0f) * (1.0f / 13.0f));
    EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_MOTION + 12), (0.0f - 400.0f) * (1.0f / 13.0f));
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(word(PARTICLE_EFFECT_PROP_ANGLES + i), 0u);
    // The expected word is a marker built from its own offset; finding it intact shows that start
    // did not write the matrix.
    EXPECT_EQ(word(PARTICLE_EFFECT_PROP_BASE_MATRIX), 0x77770000u + PARTICLE_EFFECT_PROP_BASE_MATRIX) << "the angles only";
  }
}

TEST_F(ParticleKindsTest, StartSetsUpTheRiserSparksAndPuffs) {
  kind(6);
  // A single roll suffices, since only the middle angle of the riser is random; 370 wraps to 10
  // degrees.
  rolls = {370};
  start();
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_MOTION), 0.0f);
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_MOTION + 4), 0.46f);
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_POSITION + 4), 177.0f);
  // The rise step counts up from home - 23, so a home copied after the drop would leave the riser
  // 23 too low.
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_HOME + 4), 200.0f) << "home is taken before the drop";
  EXPECT_EQ(byte(PARTICLE_EFFECT_PROP_DURATION_1), 85u);
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_ANGLES), 0.0f);
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_ANGLES + 4), deg(370));
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_ANGLES + 8), 0.0f);
  struct Case {
    u32 kind;
    f32 vx, vz, arc;
  };
  // The -1.0 for kind 10 is the value seeded below: that kind does not write its z rate, while 14
  // and 15 do.
  for (const Case c : {Case{10, -7.5f, -1.0f, 30.0f}, Case{14, -2.5f, 0.0f, 20.0f}, Case{15, 0.0f, -3.3333333f, 20.0f}}) {
    SCOPED_TRACE(c.kind);
    kind(c.kind);
    set(PARTICLE_EFFECT_PROP_MOTION + 8, -1.0f);
    fractions = {0.5f};
    rolls = {10, 20, 380};
    start();
    EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_MOTION), c.vx);
    EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_MOTION + 8), c.vz);
    // The fraction adds up to 10 to the base height: 0.5 gives 35 for kind 10 and 25 for the other
    // two.
    EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_MOTION + 4), c.arc + 5.0f);
    EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_ANGLES), deg(10));
    EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_ANGLES + 4), deg(20));
    EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_ANGLES + 8), deg(380));
    EXPECT_EQ(byte(PARTICLE_EFFECT_PROP_ALPHA), 255u);
  }
  kind(7);  // no set-up of its own
  set(PARTICLE_EFFECT_PROP_MOTION, 9.0f);
  start();
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_MOTION), 9.0f);
  EXPECT_EQ(byte(PARTICLE_EFFECT_PROP_ALPHA), 255u);
}

TEST_F(ParticleKindsTest, EmitterSpawnsOnItsIntervalUntilItsLength) {
  kind(5);
  // The top bit is set so that the sign extension shows: 0x8021 must arrive as 0xFFFF8021.
  psp_store_u16(RECORD + PARTICLE_EFFECT_PROP_PART, 0x8021);
  psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_DURATION_1, 2);
  psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_DURATION_2, 12);
  psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_STEP_STATE, 0);
  set(PARTICLE_EFFECT_PROP_MOTION, 0.0f);
  std::vector<f32> spawned_at;
  fake_fn(eb::area_create_effect_emitter::address, [&] {
    EXPECT_EQ(reg(R_A0), AREA_MANAGER);
    EXPECT_EQ(reg(R_A1), 15u);
    EXPECT_EQ(reg(R_A2), OWNER);
    EXPECT_EQ(reg(R_A3), 0xFFFF8021u);
    EXPECT_EQ(reg(R_T0), RECORD + PARTICLE_EFFECT_PROP_HOME);
    EXPECT_EQ(reg(R_T1), 0u);
    // The timer is read during the call, before the step moves it on, so the list holds the values
    // that triggered each spawn.
    spawned_at.push_back(fl(PARTICLE_EFFECT_PROP_MOTION));
  });
  u32 frames = 0;
  // The frame limit keeps a record that never ends from hanging the test.
  while (alive() && frames < 40) {
    step(lt::particle_effect_emit::address);
    ++frames;
  }
  // 12 still spawns because the emitter stops only once the timer is greater than the length. At
  // 13 the state changes, and 13 is no multiple of 2.
  EXPECT_EQ(spawned_at, (std::vector<f32>{0, 2, 4, 6, 8, 10, 12}));
  EXPECT_EQ(frames, 15u);  // timers 0 to 13, then the end
}

// The interval test uses the truncated timer, so at 0.5 a frame each whole value is seen twice.
// The timer reaches 5.0 on frame 11, which passes the length of 4, and frame 12 ends the record.
TEST_F(ParticleKindsTest, EmitterAtHalfStepsSpawnsTwicePerMultiple) {
  kind(0);
  psp_store_float(OWNER + 148, 1.0f);
  psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_DURATION_1, 4);
  psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_DURATION_2, 4);
  psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_STEP_STATE, 0);
  set(PARTICLE_EFFECT_PROP_MOTION, 0.0f);
  u32 spawns = 0;
  fake_fn(eb::area_create_effect_emitter::address, [&] {
    EXPECT_EQ(reg(R_A1), 10u);
    ++spawns;
  });
  for (u32 n = 0; n < 12; ++n) step(lt::particle_effect_emit::address);
  EXPECT_EQ(spawns, 4u);  // timers 0, 0.5 and 4, 4.5
  EXPECT_FALSE(alive());
}

// Starts a kind 1 piece and logs the landing calls, one row of arguments per call, with floats
// kept as bit patterns.
class ThrownKindTest : public ParticleKindsTest {
 protected:
  void SetUp() override {
    ParticleKindsTest::SetUp();
    kind(1);
    start();
    fake_fn(gs::spawn_class08_at_position::address, [this] {
      const u32 p = reg(R_A0);
      // The fourth argument is either 0 or a pointer to the vector; for a pointer the first float
      // is logged. Memory is read inside the fake because point and vector lie in the step's stack
      // frame, and the step raises the point's height between calls.
      effects.push_back({reg(R_A1), reg(R_A2), reg(R_A3) < 0x08000000 ? reg(R_A3) : std::bit_cast<u32>(psp_load_float(reg(R_A3))),
                         std::bit_cast<u32>(guest_regs.f[12]),
                         std::bit_cast<u32>(psp_load_float(p + 4))});
    });
    fake_fn(lt::scene_rec_init_d::address, [this] {
      pieces.push_back({reg(R_A1), reg(R_A2), std::bit_cast<u32>(guest_regs.f[12]),
                        std::bit_cast<u32>(psp_load_float(reg(R_A0) + 4))});
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      // The last three entries are the stack arguments, which the step zeroes at the bottom of its
      // frame before the call.
      sounds.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                        psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4), psp_load_u32(reg(R_SP) + 8)});
    });
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(PARTICLE_SPLASH_POINT + 4 * i, 1000.0f * (i + 1));
      psp_store_float(PARTICLE_SPLASH_VECTOR + 4 * i, 7.0f);
    }
  }
  // One update: the counter steps on before the kind's step.
  void frame() {
    // The step resets the counter to 0 at the peak, so the first fall frame sees 1.
    psp_store_u16(RECORD + PARTICLE_EFFECT_PROP_COUNTER, half(PARTICLE_EFFECT_PROP_COUNTER) + 1);
    step(lt::particle_effect_throw::address);
  }
  std::vector<std::vector<u32>> effects, pieces, sounds;
};

TEST_F(ThrownKindTest, RisesToThePeakFallsAndLands) {
  const f32 dx = fl(PARTICLE_EFFECT_PROP_MOTION);
  std::vector<f32> heights;
  // Counters 1 to 5 rise, with the peak at 5, and counters 1 to 8 fall, with the landing at 8: 13
  // frames in all.
  for (u32 n = 0; n < 13; ++n) {
    frame();
    heights.push_back(fl(PARTICLE_EFFECT_PROP_POSITION + 4));
    if (n < 12) { EXPECT_TRUE(effects.empty()) << n; }
  }
  // Rise: 200 + arc(10, 19, t) for t = 1..4, 219 at 5; fall: 156 + arc(16, 63, 8 + t) for t = 1..7.
  const f32 rise[4] = {200.0f + (19.0f - (-0.8f * 19.0f) * -0.8f), 200.0f + (19.0f - (-0.6f * 19.0f) * -0.6f),
                       200.0f + (19.0f - (-0.4f * 19.0f) * -0.4f), 200.0f + (19.0f - (-0.2f * 19.0f) * -0.2f)};
  for (u32 i = 0; i < 4; ++i) EXPECT_NEAR(heights[i], rise[i], 1e-3f) << i;
  EXPECT_EQ(heights[4], 219.0f);
  // From the peak on, the slot holds the drop to the target, 63, in place of the rise of 19.
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_MOTION + 4), 219.0f - 156.0f);
  EXPECT_NEAR(heights[5], 156.0f + (63.0f - (0.125f * 63.0f) * 0.125f), 1e-3f);
  // Landed on the 13th frame: at the target, with the splash at the data point.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(word(PARTICLE_EFFECT_PROP_POSITION + 4 * i), word(PARTICLE_EFFECT_PROP_TARGET + 4 * i));
  // Only the first effect sits at the data point's own height of 2000; the 17 is added once and
  // stays for the later calls.
  EXPECT_EQ(effects, (std::vector<std::vector<u32>>{
                         {0, 3, 0, std::bit_cast<u32>(3.0f), std::bit_cast<u32>(2000.0f)},
                         {2, 3, 0, std::bit_cast<u32>(2.25f), std::bit_cast<u32>(2017.0f)},
                         {4, 3, std::bit_cast<u32>(7.0f), std::bit_cast<u32>(0.6f), std::bit_cast<u32>(2017.0f)}}));
  EXPECT_EQ(pieces, (std::vector<std::vector<u32>>{{5, 0, std::bit_cast<u32>(1.6f), std::bit_cast<u32>(2017.0f)},
                                                   {5, 1, std::bit_cast<u32>(1.6f), std::bit_cast<u32>(2017.0f)}}));
  EXPECT_EQ(sounds, (std::vector<std::vector<u32>>{{SOUNDS, 3, 54, 0, 128, 8, RECORD + PARTICLE_EFFECT_PROP_POSITION, 2, 0, 0, 0}}));
  // Landing only changes the state; the record ends on the following update.
  EXPECT_EQ(byte(PARTICLE_EFFECT_PROP_STEP_STATE), 2u);
  EXPECT_TRUE(alive());
  frame();
  EXPECT_FALSE(alive());
  // The spin is applied before the state is looked at, so the ending update counts too, which
  // makes 14 turns.
  EXPECT_NEAR(fl(PARTICLE_EFFECT_PROP_ANGLES), -14.0f * std::bit_cast<f32>(0x3F060A92u), 1e-4f);
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_POSITION), 5352.0f + dx) << "the end frame still moves";
}

TEST_F(ParticleKindsTest, RiserClimbsHoldsAndEnds) {
  kind(6);
  rolls = {0};
  start();
  std::vector<f32> heights;
  u32 frames = 0;
  while (alive() && frames < 120) {
    step(lt::particle_effect_rise::address);
    heights.push_back(fl(PARTICLE_EFFECT_PROP_POSITION + 4));
    ++frames;
  }
  EXPECT_EQ(heights[0], 0.46f * 0.0f + 200.0f - 23.0f);
  EXPECT_EQ(heights[10], 0.46f * 10.0f + 200.0f - 23.0f);
  // At timer 49 the height is 0.46 * 49 + 177 = 199.54, just short of home; the jump to exactly
  // 200 comes only when the timer reaches 85.
  EXPECT_EQ(heights[49], 0.46f * 49.0f + 200.0f - 23.0f);
  EXPECT_EQ(heights[60], heights[49]) << "held from timer 50";
  EXPECT_EQ(heights[85], 200.0f);
  EXPECT_EQ(frames, 87u);  // timers 0 to 85, then the end
}

TEST_F(ParticleKindsTest, SparkFadesFromFrameNineAndEnds) {
  kind(10);
  fractions = {0.0f};
  rolls = {0, 0, 0};
  start();
  std::vector<u32> alphas;
  u32 frames = 0;
  while (alive() && frames < 30) {
    psp_store_u16(RECORD + PARTICLE_EFFECT_PROP_COUNTER, half(PARTICLE_EFFECT_PROP_COUNTER) + 1);
    // The ending update spins nothing, so fractions queued for it would be left over and fail
    // TearDown.
    if (byte(PARTICLE_EFFECT_PROP_STEP_STATE) == 0) fractions = {0.0f, 1.0f, 0.5f};
    step(lt::particle_effect_spark::address);
    alphas.push_back(byte(PARTICLE_EFFECT_PROP_ALPHA));
    ++frames;
  }
  // Counters 9 to 12 each take 60 off, 255 down to 15. The update at 12 sets the ending state but
  // still fades, moves and spins; the 13th only ends the record.
  EXPECT_EQ(alphas, (std::vector<u32>{255, 255, 255, 255, 255, 255, 255, 255, 195, 135, 75, 15, 15}));
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_POSITION), 100.0f - 12 * 7.5f);
  EXPECT_NEAR(fl(PARTICLE_EFFECT_PROP_POSITION + 4), 200.0f, 1e-3f) << "the arc ends at home height";
  // A fraction of 0 turns an angle by half a degree and a fraction of 1 by a full degree.
  const f32 spin0 = 0.5f / 360.0f * TWO_PI, spin1 = (0.5f * 1.0f + 0.5f) / 360.0f * TWO_PI;
  EXPECT_NEAR(fl(PARTICLE_EFFECT_PROP_ANGLES), 12 * spin0, 1e-5f);
  EXPECT_NEAR(fl(PARTICLE_EFFECT_PROP_ANGLES + 4), 12 * spin1, 1e-5f);
  psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_STEP_STATE, 3);
  // The alive flag is set again because the loop above ended the record.
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  step(lt::particle_effect_spark::address);
  EXPECT_TRUE(alive()) << "other states do nothing";
}

// The puff moves at counters 1 to 12, keeps its place from 13, and keeps growing and spinning up
// to 16.
TEST_F(ParticleKindsTest, PuffFliesStandsGrowsAndEnds) {
  kind(14);
  fractions = {0.0f};
  rolls = {0, 0, 0};
  start();
  u32 frames = 0;
  while (alive() && frames < 30) {
    psp_store_u16(RECORD + PARTICLE_EFFECT_PROP_COUNTER, half(PARTICLE_EFFECT_PROP_COUNTER) + 1);
    if (byte(PARTICLE_EFFECT_PROP_STEP_STATE) == 0) fractions = {0.0f, 0.0f, 0.0f};
    step(lt::particle_effect_puff::address);
    ++frames;
    if (half(PARTICLE_EFFECT_PROP_COUNTER) == 8) {
      // At counter 8 the scale is 0.75. It fills the first three diagonal entries, at indices 0, 5
      // and 10, and the last stays 1.
      const f32 s = 8.0f * 0.0625f * 0.5f + 0.5f;
      for (u32 i = 0; i < 16; ++i) EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_BASE_MATRIX + 4 * i), i == 15 ? 1.0f : i % 5 == 0 ? s : 0.0f) << i;
    }
  }
  // The update at counter 16 sets the ending state and still writes the full scale of 1.0; the
  // 17th ends the record.
  EXPECT_EQ(frames, 17u);
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_POSITION), 100.0f - 12 * 2.5f) << "stands from frame 13";
  EXPECT_EQ(byte(PARTICLE_EFFECT_PROP_ALPHA), 255u - 4 * 60);
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_BASE_MATRIX), 1.0f);
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_POSITION + 4), 200.0f) << "the arc's end at home height";
  psp_store_u8(RECORD + PARTICLE_EFFECT_PROP_STEP_STATE, 2);
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  // In state 0 a counter of 3 would move the piece and write a scale of 0.59375 over the marker
  // 5.0.
  psp_store_u16(RECORD + PARTICLE_EFFECT_PROP_COUNTER, 3);
  set(PARTICLE_EFFECT_PROP_BASE_MATRIX, 5.0f);
  step(lt::particle_effect_puff::address);
  EXPECT_TRUE(alive());
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_BASE_MATRIX), 5.0f) << "other states do nothing";
}

TEST_F(ParticleKindsTest, PuffOfKindFifteenDriftsAlongZ) {
  kind(15);
  fractions = {0.0f};
  rolls = {0, 0, 0};
  start();
  f32 z = 300.0f;
  for (u32 t = 1; t <= 12; ++t) {
    psp_store_u16(RECORD + PARTICLE_EFFECT_PROP_COUNTER, t);
    fractions = {0.0f, 0.0f, 0.0f};
    step(lt::particle_effect_puff::address);
    // The expected z is built up by the same repeated float addition as in the step, because one
    // multiplication by 12 could round differently and the comparison is exact.
    z = z + -3.3333333f;
  }
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_POSITION + 8), z);
  EXPECT_EQ(fl(PARTICLE_EFFECT_PROP_POSITION), 100.0f);
}

}  // namespace
