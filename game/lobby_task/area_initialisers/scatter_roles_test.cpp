// The scatter prop's roles: the burst's groups and sectors, the debris piece's flight, gravity,
// end and tumble, and the stream's, spray's and ring's schedules and effects.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <vector>

#include "game/eboot/model_world/matrix.h"
#include "game/lobby_task/area_initialisers/area_prop_test_fixture.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/area_prop_scatter.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// The roles only hand this address on to calls that the tests fake, so no memory behind it is set
// up.
constexpr u32 OWNER = 0x08DB0000;
constexpr u32 AREA_MANAGER = 0x08DB1000;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// Shared setup for all roles: two queues feed the random draws, rolls for integers and fractions
// for unit floats, and each spawned effect is recorded. A test must queue its draws in the order
// the role consumes them.
class ScatterRolesTest : public AreaPropTest {
 protected:
  // One call of the effect spawner: the arguments as passed, then values read through the three
  // pointers during the call. The ring reuses one stack block of angles for its three effects, so
  // reading it later would show only the last.
  struct Effect {
    u32 code, models, draws, a3, t0, position, angles, scale, data_a, data_b;
    f32 px, py, pz, angle_z, s;
    bool operator==(const Effect&) const = default;
  };
  void SetUp() override {
    AreaPropTest::SetUp();
    // alive() tests bit 0, which a role clears to end itself; a test that goes on after an end
    // must write this word again.
    psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, OWNER);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    // Gives 10, 20, 30 and 40, so a swapped or shifted component shows up.
    for (u32 i = 0; i < 4; ++i) set(AREA_PROP_SCATTER_POSITION + 4 * i, 10.0f * (i + 1));
    // The result goes into f0, where the ring reads it. On an empty queue the assertion fails the
    // test and leaves only this lambda, with f0 unchanged.
    fake_fn(eb::random_unit_float::address, [this] {
      ASSERT_FALSE(fractions.empty());
      guest_regs.f[0] = fractions.front();
      fractions.pop_front();
    });
    // Arguments one to eight arrive in a0 to a3 and t0 to t3; the last two are the words at sp and
    // sp + 4.
    fake_fn(gs::spawn_class21_b::address, [this] {
      const u32 sp = reg(R_SP);
      effects.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                         psp_load_u32(sp), psp_load_u32(sp + 4), psp_load_float(reg(R_T1)), psp_load_float(reg(R_T1) + 4),
                         psp_load_float(reg(R_T1) + 8), psp_load_float(reg(R_T2) + 8), psp_load_float(reg(R_T3))});
    });
  }
  // A fraction left over means the role drew fewer than expected, so the count of draws is checked
  // as well as their use.
  void TearDown() override {
    EXPECT_TRUE(fractions.empty());
    AreaPropTest::TearDown();
  }
  // Runs one update at frame t. The roles read the counter but do not advance it, so the test sets
  // it before each run.
  void at(u32 address, u32 t) {
    psp_store_u16(RECORD + AREA_PROP_SCATTER_COUNTER, t);
    reg(R_A0) = RECORD;
    run(address);
  }
  bool alive() const { return (word(AREA_SUB_RECORD_FLAGS) & 1) != 0; }
  std::deque<f32> fractions;
  std::vector<Effect> effects;
};

TEST_F(ScatterRolesTest, BurstSpreadsEachGroupOverTheTurn) {
  const u8 counts[8] = {2, 1, 0, 1, 1, 3, 0, 0};  // group 0: 2; 1: 0 (skipped); 2: 1 + r mod 3; 3: 0, range 0
  for (u32 i = 0; i < 8; ++i) psp_store_u8(SCATTER_BURST_COUNTS + i, counts[i]);
  // The top bit is set so that the sign extension shows: the pieces must receive 0xFFFF8005, not
  // 0x00008005.
  psp_store_u16(RECORD + AREA_PROP_SCATTER_LIFE, 0x8005);
  struct Piece {
    u32 role, owner, life, group, position, a0, ay, az;
    bool operator==(const Piece&) const = default;
  };
  std::vector<Piece> pieces;
  fake_fn(eb::area_create_actor_linked_model::address, [&] {
    EXPECT_EQ(reg(R_A0), AREA_MANAGER);
    // The angle block lies in the burst's own frame and is rewritten for the next piece, so it has
    // to be copied during the call.
    const u32 b = reg(R_T2);
    pieces.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), psp_load_u32(b), psp_load_u32(b + 4), psp_load_u32(b + 8)});
  });
  // Group 0: count 2, width 32767: draws 100, 40000 (mod 32767 = 7233), then 5, 6. Group 1: one
  // draw, none made. Group 2: draw 4 gives 1 + 4 mod 3 = 2 pieces of width 32767. Group 3: count 0.
  rolls = {7, 100, 40000, 5, 6, 0, 4, 1, 2, 3, 32768, 9};
  // The twelve rolls are used up exactly: one count draw per group, even where the range is 0, and
  // two angle draws per piece. In group 0, 7 mod 1 adds nothing to the base of 2; in group 2 the
  // roll 32768 mod 32767 leaves 1.
  at(lt::area_prop_scatter_burst::address, 0);
  const u32 life = 0xFFFF8005, at_position = RECORD + AREA_PROP_SCATTER_POSITION;
  // The second piece of a group starts one sector width, 32767, further on. The group number is 7
  // plus the table index, so the skipped group leaves a gap at 8.
  EXPECT_EQ(pieces, (std::vector<Piece>{{10, OWNER, life, 7, at_position, 0, 100, 7233},
                                        {10, OWNER, life, 7, at_position, 0, 32767 + 5, 32767 + 6},
                                        {10, OWNER, life, 9, at_position, 0, 1, 2},
                                        {10, OWNER, life, 9, at_position, 0, 32767 + 3, 32767 + 1}}));
  EXPECT_FALSE(alive());
}

// A count of 0 has to skip the group before the sector width is worked out, as that divides by the
// count.
TEST_F(ScatterRolesTest, BurstWithNoPiecesStillEnds) {
  for (u32 i = 0; i < 8; ++i) psp_store_u8(SCATTER_BURST_COUNTS + i, 0);
  rolls = {1, 2, 3, 4};
  at(lt::area_prop_scatter_burst::address, 0);
  EXPECT_FALSE(alive());
  EXPECT_EQ(calls(eb::area_create_actor_linked_model::address), 0u);
}

// A piece at height 100 with no turn, no spin and nothing fallen yet, so that each test changes
// only the fields it is about.
class DebrisTest : public ScatterRolesTest {
 protected:
  void SetUp() override {
    ScatterRolesTest::SetUp();
    psp_store_u16(RECORD + AREA_PROP_SCATTER_LIFE, 30);
    set(AREA_PROP_SCATTER_SPEED, 51.0f);
    set(AREA_PROP_SCATTER_FALLEN, 0.0f);
    for (u32 i = 0; i < 3; ++i) {
      // Only the low half of each word is the angle, here 0; the filled upper half would turn the
      // flight if the step read the whole word.
      psp_store_u32(RECORD + AREA_PROP_SCATTER_LAUNCH + 4 * i, 0xABCD0000);
      set(AREA_PROP_SCATTER_ANGLES + 4 * i, 0.0f);
    }
    // For a debris piece these three fields hold the spin about x, y and z; the stream and the
    // spray use the first two as their period and last frame.
    psp_store_u16(RECORD + AREA_PROP_SCATTER_PERIOD, 0);
    psp_store_u16(RECORD + AREA_PROP_SCATTER_LAST, 0);
    psp_store_u16(RECORD + AREA_PROP_SCATTER_SPIN_Z, 0);
    set(AREA_PROP_SCATTER_POSITION + 4, 100.0f);
    // Adds all four components. The step passes the position as both target and first operand, so
    // the sum is made in place.
    fake_fn(eb::vec4_add::address, [] {
      for (u32 i = 0; i < 16; i += 4)
        psp_store_float(guest_regs.r[R_A0] + i, psp_load_float(guest_regs.r[R_A1] + i) + psp_load_float(guest_regs.r[R_A2] + i));
    });
  }
};

TEST_F(DebrisTest, FliesAlongItsLaunchAndFalls) {
  // Launch angles 0: straight along z at 51 a frame; the fall adds up to 9.8 t^2 / 60.
  at(lt::area_prop_scatter_debris_step::address, 0);
  EXPECT_EQ(fl(AREA_PROP_SCATTER_POSITION), 10.0f);
  EXPECT_EQ(fl(AREA_PROP_SCATTER_POSITION + 4), 100.0f);
  EXPECT_EQ(fl(AREA_PROP_SCATTER_POSITION + 8), 30.0f + 51.0f);
  at(lt::area_prop_scatter_debris_step::address, 1);
  const f32 d1 = ((9.8f * 1.0f) / 30.0f) / 2.0f;
  // The record keeps the total fall so far and each step subtracts only the growth: 9.8 / 60,
  // about 0.163, at t = 1.
  EXPECT_EQ(fl(AREA_PROP_SCATTER_POSITION + 4), 100.0f - d1);
  at(lt::area_prop_scatter_debris_step::address, 2);
  const f32 d2 = ((9.8f * 4.0f) / 30.0f) / 2.0f;
  // The second step takes off 0.653 - 0.163 = 0.49, so the two steps together give d2. The
  // tolerance covers the rounding of two subtractions; the stored total below is exact.
  EXPECT_NEAR(fl(AREA_PROP_SCATTER_POSITION + 4), 100.0f - d2, 1e-4f);
  EXPECT_EQ(fl(AREA_PROP_SCATTER_FALLEN), d2);
  EXPECT_TRUE(alive());
}

TEST_F(DebrisTest, LaunchAnglesTurnTheVelocity) {
  // About y by a quarter turn (16384 units): z -> x; then about z by a quarter turn: x -> y.
  psp_store_u16(RECORD + AREA_PROP_SCATTER_LAUNCH + 4, 16384);
  at(lt::area_prop_scatter_debris_step::address, 0);
  EXPECT_NEAR(fl(AREA_PROP_SCATTER_POSITION), 10.0f + 51.0f, 1e-3f);
  EXPECT_NEAR(fl(AREA_PROP_SCATTER_POSITION + 8), 30.0f, 1e-3f);
  // The turn about y stays set, so this also checks the order x, y, z: with z first, the flight
  // along z would be unchanged by it and would end up along x.
  psp_store_u16(RECORD + AREA_PROP_SCATTER_LAUNCH + 8, 16384);
  set(AREA_PROP_SCATTER_FALLEN, 0.0f);
  at(lt::area_prop_scatter_debris_step::address, 0);
  EXPECT_NEAR(fl(AREA_PROP_SCATTER_POSITION), 61.0f, 1e-3f);
  EXPECT_NEAR(fl(AREA_PROP_SCATTER_POSITION + 4), 100.0f + 51.0f, 1e-3f);
  // About x by a quarter turn: z -> -y.
  for (u32 i = 0; i < 3; ++i) psp_store_u16(RECORD + AREA_PROP_SCATTER_LAUNCH + 4 * i, i == 0 ? 16384 : 0);
  at(lt::area_prop_scatter_debris_step::address, 0);
  // The height was 151 after the step before, and 51 straight down brings it back to 100.
  EXPECT_NEAR(fl(AREA_PROP_SCATTER_POSITION + 4), 100.0f, 1e-3f) << "a quarter turn about x points the flight down";
  EXPECT_TRUE(alive());
}

TEST_F(DebrisTest, EndsPastItsLifeOrBelowTheGround) {
  psp_store_u16(RECORD + AREA_PROP_SCATTER_LIFE, 5);
  // The step ends a piece only when its life is less than t, so t = 5 still moves it and t = 6
  // does not.
  at(lt::area_prop_scatter_debris_step::address, 5);
  EXPECT_TRUE(alive()) << "moves while t is at most its life";
  const f32 z = fl(AREA_PROP_SCATTER_POSITION + 8);
  at(lt::area_prop_scatter_debris_step::address, 6);
  EXPECT_FALSE(alive());
  EXPECT_EQ(fl(AREA_PROP_SCATTER_POSITION + 8), z) << "no move past its life";
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  set(AREA_PROP_SCATTER_FALLEN, 0.0f);
  set(AREA_PROP_SCATTER_POSITION + 4, -0.5f);
  // With a spin of 0 the angle would stay 0 in either case; a spin of 1 makes a wrongly applied
  // tumble visible.
  psp_store_u16(RECORD + AREA_PROP_SCATTER_PERIOD, 1);
  at(lt::area_prop_scatter_debris_step::address, 0);
  EXPECT_FALSE(alive());
  EXPECT_EQ(fl(AREA_PROP_SCATTER_ANGLES), 0.0f) << "no tumble in the update it ends";
  psp_store_u32(RECORD + AREA_SUB_RECORD_FLAGS, 3);
  set(AREA_PROP_SCATTER_POSITION + 4, 0.0f);
  at(lt::area_prop_scatter_debris_step::address, 0);
  EXPECT_TRUE(alive()) << "height 0 is not below the ground";
}

TEST_F(DebrisTest, TumblesByItsSpinBytes) {
  psp_store_u16(RECORD + AREA_PROP_SCATTER_PERIOD, 1);
  psp_store_u16(RECORD + AREA_PROP_SCATTER_LAST, 2);
  // 255 sets the top bit of the shifted word, so the result is positive only if the word is
  // converted as unsigned.
  psp_store_u16(RECORD + AREA_PROP_SCATTER_SPIN_Z, 255);
  at(lt::area_prop_scatter_debris_step::address, 0);
  // Repeats the float operations in the same order as the step, because the angles are compared
  // for exact equality.
  const auto spin = [](u32 b) { return static_cast<f32>(b << 24) * 360.0f / 65536.0f / 360.0f * TWO_PI; };
  EXPECT_EQ(fl(AREA_PROP_SCATTER_ANGLES), spin(1));
  EXPECT_EQ(fl(AREA_PROP_SCATTER_ANGLES + 4), spin(2));
  EXPECT_EQ(fl(AREA_PROP_SCATTER_ANGLES + 8), spin(255));
}

TEST_F(ScatterRolesTest, StreamEmitsOnItsPeriodUntilItsLastFrame) {
  psp_store_u16(RECORD + AREA_PROP_SCATTER_PERIOD, 2);
  psp_store_u16(RECORD + AREA_PROP_SCATTER_LAST, 12);
  // Sign-extended by the stream, this reaches the particle call as 0xFFFFFFF0.
  psp_store_u16(RECORD + AREA_PROP_SCATTER_LIFE, 0xFFF0);
  std::vector<u32> emitted;
  fake_fn(lt::scene_rec_init_c::address, [&] {
    EXPECT_EQ(reg(R_A0), RECORD + AREA_PROP_SCATTER_POSITION);
    EXPECT_EQ(reg(R_A1), 0xFFFFFFF0u);
    emitted.push_back(half(AREA_PROP_SCATTER_COUNTER));
  });
  u32 t = 0;
  // The limit of 30 keeps the loop finite if the role fails to end.
  for (; alive() && t < 30; ++t) at(lt::area_prop_scatter_stream::address, t);
  EXPECT_EQ(emitted, (std::vector<u32>{0, 2, 4, 6, 8, 10, 12}));
  EXPECT_EQ(t, 14u);  // ends in the update with t = 13
}

TEST_F(ScatterRolesTest, SprayEmitsFourEffectsWithRandomAngles) {
  psp_store_u16(RECORD + AREA_PROP_SCATTER_PERIOD, 1);
  psp_store_u16(RECORD + AREA_PROP_SCATTER_LAST, 3);
  u32 t = 0;
  for (; alive() && t < 30; ++t) {
    // One emission takes three draws, reduced mod 360 to whole degrees: 370 gives 10 and 725 gives
    // 5.
    rolls = {10 + t, 370, 725};
    // Frame 4 is past the last frame, 3, so the role ends before it draws anything.
    if (t == 4) rolls.clear();
    at(lt::area_prop_scatter_spray::address, t);
  }
  EXPECT_EQ(t, 5u);
  ASSERT_EQ(effects.size(), 4u);
  const u32 pos = RECORD + AREA_PROP_SCATTER_POSITION, angles = RECORD + AREA_PROP_SCATTER_ANGLES,
            scale = RECORD + AREA_PROP_SCATTER_SPEED;
  const Effect first = {8204, MANAGER + OBJECT_MANAGER_SET1_MODELS, MANAGER + OBJECT_MANAGER_SET1_DRAWS, 42, 5, pos, angles, scale,
                        SCATTER_SPRAY_DATA_A, SCATTER_SPRAY_DATA_B, 10.0f, 20.0f, 30.0f, 5.0f / 360.0f * TWO_PI, 1.0f};
  EXPECT_EQ(effects[0], first);
  // The spray writes its angles into the record, so the last emission remains there: 10 + 3 = 13
  // degrees about x.
  EXPECT_EQ(fl(AREA_PROP_SCATTER_ANGLES), 13.0f / 360.0f * TWO_PI);
  EXPECT_EQ(fl(AREA_PROP_SCATTER_ANGLES + 4), 10.0f / 360.0f * TWO_PI);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(fl(AREA_PROP_SCATTER_SPEED + 4 * i), i < 3 ? 1.0f : 0.0f);
}

TEST_F(ScatterRolesTest, RingEmitsThreeEffectsEveryThirdFrameTwelveTimes) {
  psp_store_u16(RECORD + AREA_PROP_SCATTER_EMITTED, 0);
  // An offset of 11 makes the table index wrap at once: 11 for the first emission, then (1 + 11)
  // mod 12 = 0.
  psp_store_u8(RECORD + AREA_PROP_SCATTER_RING_OFFSET, 11);
  for (u32 i = 0; i < 12; ++i) psp_store_u8(SCATTER_RING_SECTORS + i, i == 11 ? 3 : i == 0 ? 6 : 0);
  // The joint is at (100, 200, 300); the ring raises y by 20, hence the centre height of 220
  // expected below.
  fake_fn(eb::model_joint_position_get::address, [this] {
    EXPECT_EQ(reg(R_A0), OWNER);
    EXPECT_EQ(reg(R_A2), 2u);
    for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A1) + 4 * i, 100.0f * (i + 1));
  });
  u32 t = 0;
  for (; alive() && t < 60; ++t) {
    if (t % 3 == 0) {
      // Used in this order: the scale, 0.045 + 0.06 = 0.105; the radius, 0 * 45 + 35 = 35; and the
      // place within the sector, its middle. They are queued only on emission frames, since the
      // other frames draw none.
      fractions = {1.0f, 0.0f, 0.5f};
      // One roll for each effect's angle about z, in 65536ths of a turn: a quarter, none and a
      // half.
      rolls = {16384, 0, 32768};
    }
    at(lt::area_prop_scatter_ring::address, t);
  }
  EXPECT_EQ(t, 34u);  // the twelfth emission at t = 33 ends it
  EXPECT_EQ(half(AREA_PROP_SCATTER_EMITTED), 12u);
  ASSERT_EQ(effects.size(), 36u);
  // First emission: index (0 + 11) mod 12 = 11, sector 3; radius 35, angle pi/2 + pi/12.
  const f32 theta = std::bit_cast<f32>(0x3F060A92u) * 3.0f + 0.5f * std::bit_cast<f32>(0x3F060A92u);
  const f32 s = 0.045f + 1.0f * 0.06f;
  const u32 a3s[3] = {37, 84, 65}, t0s[3] = {22, 10, 27};
  const u32 data[6] = {SCATTER_RING_DATA_1A, SCATTER_RING_DATA_1B, SCATTER_RING_DATA_2A,
                       SCATTER_RING_DATA_2B, SCATTER_RING_DATA_3A, SCATTER_RING_DATA_3B};
  const f32 alphas[3] = {TWO_PI / 4.0f, 0.0f, TWO_PI / 2.0f};
  for (u32 i = 0; i < 3; ++i) {
    const Effect& e = effects[i];
    EXPECT_EQ(e.code, 8461u);
    EXPECT_EQ(e.models, MANAGER + OBJECT_MANAGER_SET1_MODELS);
    EXPECT_EQ(e.draws, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
    EXPECT_EQ(e.a3, a3s[i]);
    EXPECT_EQ(e.t0, t0s[i]);
    EXPECT_EQ(e.data_a, data[2 * i]);
    EXPECT_EQ(e.data_b, data[2 * i + 1]);
    EXPECT_NEAR(e.px, 100.0f + 35.0f * std::cos(theta), 1e-3f);
    EXPECT_NEAR(e.py, 220.0f + 35.0f * std::sin(theta), 1e-3f);
    EXPECT_EQ(e.pz, 300.0f);
    EXPECT_NEAR(e.angle_z, alphas[i], 1e-6f);
    EXPECT_EQ(e.s, s);
    // This reads the ring's stack frame after it has returned, so it sees the last emission's
    // scale. It equals s because every emission was given the same fractions.
    for (u32 w = 0; w < 4; ++w) EXPECT_EQ(psp_load_float(e.scale + 4 * w), w < 3 ? s : 0.0f) << "a uniform scale";
    EXPECT_EQ(psp_load_float(e.angles), 0.0f);
    EXPECT_EQ(psp_load_float(e.angles + 4), 0.0f);
    EXPECT_EQ(psp_load_u32(e.angles + 12), 0u);
  }
  // Second emission: index 0, sector 6: angle pi + pi/12.
  const f32 theta2 = std::bit_cast<f32>(0x3F060A92u) * 6.0f + 0.5f * std::bit_cast<f32>(0x3F060A92u);
  // Effect 3 is the first of the second emission, as each emission adds three.
  EXPECT_NEAR(effects[3].px, 100.0f + 35.0f * std::cos(theta2), 1e-3f);
}

}  // namespace
