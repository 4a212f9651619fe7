// The model particle's four spawners: their fields, the order of their random draws, the
// turned offset beside the character's joint, the node attach and its fallback, and a full heap.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <vector>

#include "game/lobby_task/area_initialisers/scene_object_test_fixture.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/lobby_model_particle.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the spawners' a0: four floats are read at POINT by a, c and d, while b takes
// OWNER as a character and reads its heading from there.
constexpr u32 POINT = 0x08DA0000;
constexpr u32 OWNER = 0x08DB0000;
// Built from the same bits as the spawners' constant, so expected angles can be compared exactly
// with EXPECT_EQ rather than within a tolerance.
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// Gives the spawners a faked heap that hands out OBJECT, an empty object list and scripted random
// values. A test queues its draws, sets the argument registers, runs one spawner and then reads
// the fields back from OBJECT.
class ModelParticleSpawnTest : public SceneObjectTest {
 protected:
  void SetUp() override {
    SceneObjectTest::SetUp();
    // Each word is set to 0x77770000 plus its own offset, so a field that a spawner leaves alone
    // can be told from one it stores as 0.
    for (u32 a = OBJECT + 96; a < OBJECT + LOBBY_MODEL_PARTICLE_SIZE; a += 4) psp_store_u32(a, 0x77770000 + a - OBJECT);
    psp_store_u32(OBJECT + MANAGED_OBJECT_ID, 0x2D000042);
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 1);
    // The same address comes back on every call, so a test that spawns repeatedly finds the
    // previous particle's values still in the object.
    fake_factory(gs::new_managed_class2d::address, OBJECT);
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 0);
    // A nonzero result lets the node attach succeed by default; a test that wants the fallback
    // path sets this to 0.
    slot_result = NODE;
    // The point is (10, 20, 30, 40). The fourth word differs from the rest so that copying all 16
    // bytes can be checked.
    for (u32 i = 0; i < 4; ++i) psp_store_float(POINT + 4 * i, 10.0f * (i + 1));
    // Each fallback record gets a handler value taken from the low half of its own address, which
    // ties a stored handler to the record it came from.
    for (u32 r : {PUFF_PARTICLE_FALLBACK_STATE, FALLING_PARTICLE_FALLBACK_STATE, RISING_PARTICLE_FALLBACK_STATE,
                  THROWN_PARTICLE_FALLBACK_STATE})
      put_handler(r, r & 0xFFFF);
    fake_fn(eb::random_signed_float::address, [this] {
      // ASSERT leaves the lambda at once, which matters because front() on an empty deque is
      // undefined. Tests that queue no jitters therefore also check that none are drawn.
      ASSERT_FALSE(jitters.empty()) << "an unexpected jitter";
      guest_regs.f[0] = jitters.front();
      jitters.pop_front();
    });
  }
  void TearDown() override {
    // Values left over mean that the spawner drew fewer jitters than the test queued.
    EXPECT_TRUE(jitters.empty());
    SceneObjectTest::TearDown();
  }
  // The particle is in the list with its node.
  void expect_linked() {
    // The checks here want exactly one init, one slot request and a list of one, so a test that
    // spawns in a loop must clear the records and the list's tail and count before each run.
    EXPECT_EQ(inits(), std::vector<u32>{OBJECT});
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
    EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 1u);
    // ASSERT guards the [0] index below; it ends only this helper, and the calling test carries
    // on.
    ASSERT_EQ(slot_requests().size(), 1u);
    EXPECT_EQ(slot_requests()[0].tag, 0x2Du);
    EXPECT_EQ(word(MANAGED_OBJECT_SLOTS), NODE);
    EXPECT_EQ(byte(MANAGED_OBJECT_SLOT_COUNT), 1u);
    EXPECT_EQ(owners(), (std::vector<std::pair<u32, u32>>{{NODE, OBJECT}}));
  }
  // Keeps the operation order of the spawners' degrees(), so both sides round alike.
  static f32 deg(f32 d) { return d / 360.0f * TWO_PI; }
  // Results for random_signed_float, taken from the front; the puff uses them for x, y and z in
  // turn.
  std::deque<f32> jitters;
};

TEST_F(ModelParticleSpawnTest, PuffRisesWithAJitteredPosition) {
  // 360 is even and divisible by 360, 10 and 20, so the draws give group 74, angle 0, a spin of 0
  // - 5 = -5 degrees and a rise of 40 + 0.
  rolls = {360, 360, 360, 360};  // parity, mod 360, mod 10, mod 20
  // Scaled by 15 these become -4.56, 7.5 and 15.
  jitters = {-0.304f, 0.5f, 1.0f};
  reg(R_A0) = POINT;
  // Only the low byte is stored, so 0x103 becomes variant 3.
  reg(R_A1) = 0x103;
  run(lt::scene_rec_init_a::address);
  expect_linked();
  EXPECT_EQ(byte(MANAGED_OBJECT_VARIANT), 3u);
  EXPECT_EQ(word(MANAGED_OBJECT_OWNER), 0u);
  EXPECT_EQ(half(LOBBY_MODEL_PARTICLE_MESH_GROUP), 74u);
  EXPECT_EQ(half(LOBBY_MODEL_PARTICLE_LIFETIME), 16u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_ORIGIN + 4 * i), 10.0f * (i + 1)) << "the origin is not jittered";
  EXPECT_FLOAT_EQ(fl(MANAGED_OBJECT_POSITION), 10.0f - 4.56f);
  EXPECT_FLOAT_EQ(fl(MANAGED_OBJECT_POSITION + 4), 20.0f + 7.5f);
  EXPECT_FLOAT_EQ(fl(MANAGED_OBJECT_POSITION + 8), 30.0f + 15.0f);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 12), 40.0f);
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_VELOCITY), 0.0f);
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_VELOCITY + 4), 2.5f);  // 40 / 16
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_VELOCITY + 8), 0.0f);
  EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_SPIN_STEP), 0u);
  EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_SPIN_STEP + 4), 0u);
  // The puff clears the spin words one by one and leaves the fourth, unlike the spawners that call
  // still(), which zeroes all four.
  EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_SPIN_STEP + 12), 0x77770000u + LOBBY_MODEL_PARTICLE_SPIN_STEP + 12) << "not written";
  EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_ANGLES), 0u);
  EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_ANGLES + 4), 0u);
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_SPIN_STEP + 8), deg(-5.0f));
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_ANGLES + 8), 0.0f);
  EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_SCALE_TRACK), PUFF_PARTICLE_SCALE_TRACK);
  EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_COLOUR_TRACK), PUFF_PARTICLE_COLOUR_TRACK);
  EXPECT_EQ(state_word(OBJECT, 0), 0x7777004Cu) << "the fallback is not stored with a node";
}

TEST_F(ModelParticleSpawnTest, PuffDrawsInItsOrder) {
  rolls = {7, 367, 19, 33};  // odd: group 72; 367 mod 360 = 7; 19 mod 10 = 9; 33 mod 20 = 13
  // Three values are needed even when the jitter is zero, since the puff draws once per axis.
  jitters = {0.0f, 0.0f, 0.0f};
  reg(R_A0) = POINT;
  reg(R_A1) = 0;
  run(lt::scene_rec_init_a::address);
  EXPECT_EQ(half(LOBBY_MODEL_PARTICLE_MESH_GROUP), 72u);
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_ANGLES + 8), deg(7.0f));
  // The roll of 9 is shifted by -5 to give 4 degrees; below, the rise is (40 + 13) / 16.
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_SPIN_STEP + 8), deg(4.0f));
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_VELOCITY + 4), 53.0f / 16.0f);
}

TEST_F(ModelParticleSpawnTest, FallingParticleStartsBesideTheJoint) {
  // Three different lengths, so a swapped axis or a wrong sign shows up in the result.
  psp_store_float(FALLING_PARTICLE_OFFSET, 3.0f);
  psp_store_float(FALLING_PARTICLE_OFFSET + 4, 4.0f);
  psp_store_float(FALLING_PARTICLE_OFFSET + 8, 5.0f);
  fake_fn(eb::model_joint_position_get::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OWNER);
    EXPECT_EQ(guest_regs.r[R_A1], OBJECT + LOBBY_MODEL_PARTICLE_ORIGIN);
    EXPECT_EQ(guest_regs.r[R_A2], 10u);
    // Writes three floats only. The origin's fourth word keeps its old content, and the spawner
    // still copies it to the position.
    for (u32 i = 0; i < 3; ++i) psp_store_float(guest_regs.r[R_A1] + 4 * i, 100.0f * (i + 1));
  });
  // The heading counts 65536 to a full turn; x, y and z are the offset expected on top of the
  // joint's (100, 200, 300).
  struct Case {
    u32 variant, heading;
    f32 x, y, z;
  };
  // The turn is x = ox cos + oz sin, z = oz cos - ox sin. For 16384 the angle is 90 degrees, so x
  // = 5 and z = 3 with ox = -3. 0xFFFFC000 is read as signed -16384, so the sine is -1 and (3, 4,
  // 5) gives x = -5, z = 3.
  const Case cases[] = {
      {2, 0, -3.0f, 4.0f, 5.0f},          // mirrored, not turned
      {1, 0, 3.0f, 4.0f, 5.0f},           // not mirrored
      {2, 16384, 5.0f, 4.0f, 3.0f},       // a quarter turn: (oz, oy, -ox) with ox = -3
      {1, 0xFFFFC000, -5.0f, 4.0f, 3.0f}  // minus a quarter turn of (3, 4, 5)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    forget_inits();
    call_log.clear();
    forget_owners();
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 0);
    psp_store_u32(OWNER + LOBBY_CHARACTER_HEADING, c.heading);
    rolls = {725, 13, 7};  // mod 360 = 5, mod 10 = 3, & 3 = 3
    reg(R_A0) = OWNER;
    reg(R_A1) = c.variant;
    run(lt::scene_rec_init_b::address);
    expect_linked();
    EXPECT_EQ(byte(MANAGED_OBJECT_VARIANT), c.variant);
    EXPECT_EQ(word(MANAGED_OBJECT_OWNER), OWNER);
    EXPECT_EQ(half(LOBBY_MODEL_PARTICLE_MESH_GROUP), 37u);
    EXPECT_EQ(half(LOBBY_MODEL_PARTICLE_LIFETIME), 30u);
    // A tolerance is needed because the cosine of a quarter turn in floats need not be exactly 0.
    EXPECT_NEAR(fl(LOBBY_MODEL_PARTICLE_ORIGIN), 100.0f + c.x, 1e-4f);
    EXPECT_NEAR(fl(LOBBY_MODEL_PARTICLE_ORIGIN + 4), 200.0f + c.y, 1e-4f);
    EXPECT_NEAR(fl(LOBBY_MODEL_PARTICLE_ORIGIN + 8), 300.0f + c.z, 1e-4f);
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(word(MANAGED_OBJECT_POSITION + i), word(LOBBY_MODEL_PARTICLE_ORIGIN + i));
    EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_ANGLES + 8), deg(5.0f));
    // The roll adds 3 to the base of 20, and the sign makes the particle fall.
    EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_VELOCITY + 4), -(23.0f / 30.0f));
    EXPECT_FLOAT_EQ(fl(LOBBY_MODEL_PARTICLE_SIZE_FACTOR), 1.1f);  // 3 / 10 + 0.8
    EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_SCALE_TRACK), FALLING_PARTICLE_SCALE_TRACK);
    EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_COLOUR_TRACK), FALLING_PARTICLE_COLOUR_TRACK);
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_SPIN_STEP + i), 0u);
    for (u32 f : {0u, 8u}) EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_VELOCITY + f), 0u);
    for (u32 f : {0u, 4u}) EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_ANGLES + f), 0u);
  }
}

TEST_F(ModelParticleSpawnTest, RisingParticleIsAlwaysVariantFour) {
  rolls = {361, 361, 361, 361};  // odd; mod 360 = 1; mod 20 = 1; mod 60 = 1
  reg(R_A0) = POINT;
  // The bit above the low 16 must be dropped before the lifetime is stored, because the velocity
  // is divided by the stored value.
  reg(R_A1) = 0x10020;  // lifetime 32
  run(lt::scene_rec_init_c::address);
  expect_linked();
  EXPECT_EQ(byte(MANAGED_OBJECT_VARIANT), 4u);
  EXPECT_EQ(word(MANAGED_OBJECT_OWNER), 0u);
  EXPECT_EQ(half(LOBBY_MODEL_PARTICLE_MESH_GROUP), 72u);
  EXPECT_EQ(half(LOBBY_MODEL_PARTICLE_LIFETIME), 32u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_ORIGIN + 4 * i), 10.0f * (i + 1));
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4 * i), 10.0f * (i + 1));
  }
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_ANGLES + 8), deg(1.0f));
  // The roll of 1 becomes 1 - 10 = -9, scaled by 0.01 before the conversion to radians, as in the
  // spawner.
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_SPIN_STEP + 8), deg(-9.0f * 0.01f));
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_VELOCITY + 4), 41.0f / 32.0f);
  for (u32 f : {0u, 8u}) EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_VELOCITY + f), 0u);
  for (u32 f : {0u, 4u}) {
    EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_SPIN_STEP + f), 0u);
    EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_ANGLES + f), 0u);
  }
  EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_SCALE_TRACK), RISING_PARTICLE_SCALE_TRACK);
  EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_COLOUR_TRACK), RISING_PARTICLE_COLOUR_TRACK);
}

TEST_F(ModelParticleSpawnTest, ThrownParticleGoesToItsSide) {
  // 0x100 has a zero low byte and so must behave as side 0, both in the velocity's sign and in the
  // stored flag.
  for (u32 side : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(side);
    forget_inits();
    call_log.clear();
    forget_owners();
    psp_store_u32(MANAGER + OBJECT_MANAGER_TAIL, 0);
    psp_store_u32(MANAGER + OBJECT_MANAGER_COUNT, 0);
    // A nonzero phase beforehand proves that the spawner resets it.
    psp_store_u8(OBJECT + LOBBY_MODEL_PARTICLE_HOP_PHASE, 9);
    rolls = {16384};
    reg(R_A0) = POINT;
    reg(R_A1) = 5;
    reg(R_A2) = side;
    guest_regs.f[12] = 1.6f;
    run(lt::scene_rec_init_d::address);
    expect_linked();
    const bool right = (side & 0xFF) != 0;
    EXPECT_EQ(byte(MANAGED_OBJECT_VARIANT), 5u);
    EXPECT_EQ(word(MANAGED_OBJECT_OWNER), 0u);
    EXPECT_EQ(half(LOBBY_MODEL_PARTICLE_MESH_GROUP), 94u);
    EXPECT_EQ(half(LOBBY_MODEL_PARTICLE_LIFETIME), 10u);
    EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_ORIGIN + 4), 40.0f);  // 20 + 20
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4), 40.0f);
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION), 10.0f);
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 12), 40.0f);
    // Over a lifetime of 10 the two sides differ in size as well as sign: 62 / 10 against -75 /
    // 10.
    EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_VELOCITY), right ? 6.2f : -7.5f);
    EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_VELOCITY + 4), 0.0f);
    EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_VELOCITY + 8), 5.8f);
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_SPIN_STEP + i), 0u);
    for (u32 f : {0u, 4u}) EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_ANGLES + f), 0u);
    // The full 16-bit roll is used here, not whole degrees, so 16384 is a quarter turn. The long
    // expression repeats the spawner's steps to round the same way.
    EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_ANGLES + 8), 16384.0f * 360.0f / 65536.0f / 360.0f * TWO_PI);
    EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_SCALE), 0.4f);
    EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_SCALE + 4), 0.4f);
    EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_SCALE + 8), 1.0f);
    EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_SIZE_FACTOR), 1.6f);
    EXPECT_EQ(byte(LOBBY_MODEL_PARTICLE_HOP_PHASE), 0u);
    EXPECT_EQ(byte(LOBBY_MODEL_PARTICLE_SIDE), side & 0xFF);
    EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_SCALE_TRACK), THROWN_PARTICLE_SCALE_TRACK);
    EXPECT_EQ(word(LOBBY_MODEL_PARTICLE_COLOUR_TRACK), THROWN_PARTICLE_COLOUR_TRACK);
  }
}

TEST_F(ModelParticleSpawnTest, WithoutANodeTheFallbackIsStored) {
  struct Case {
    u32 spawner, fallback;
    // How many rolls and jitters each spawner consumes; a change to its random draws must be
    // matched here.
    size_t draws, jitters;
  };
  const Case cases[] = {{lt::scene_rec_init_a::address, PUFF_PARTICLE_FALLBACK_STATE, 4, 3},
                        {lt::scene_rec_init_b::address, FALLING_PARTICLE_FALLBACK_STATE, 3, 0},
                        {lt::scene_rec_init_c::address, RISING_PARTICLE_FALLBACK_STATE, 4, 0},
                        {lt::scene_rec_init_d::address, THROWN_PARTICLE_FALLBACK_STATE, 1, 0}};
  // The joint lookup may write nothing, as this test does not look at positions.
  fake_fn(eb::model_joint_position_get::address, [] {});
  slot_result = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spawner);
    rolls.assign(c.draws, 1);
    jitters.assign(c.jitters, 0.0f);
    reg(R_A0) = c.spawner == lt::scene_rec_init_b::address ? OWNER : POINT;
    run(c.spawner);
    EXPECT_EQ(word(MANAGED_OBJECT_SLOTS), 0u);
    EXPECT_TRUE(handler_is(c.fallback));
  }
  // A fallback of three zero words keeps the default handler.
  put_handler(THROWN_PARTICLE_FALLBACK_STATE, 0);
  // The last run left the thrown particle's fallback in the state, so a distinct handler is put
  // there to show whether a zero record overwrites it.
  put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x5500);
  rolls = {1};
  reg(R_A0) = POINT;
  run(lt::scene_rec_init_d::address);
  EXPECT_EQ(state_word(OBJECT, 0), 0x5500u);
}

TEST_F(ModelParticleSpawnTest, AFullHeapMakesNothing) {
  // A null object sends each spawner straight to its return, before the init, any random draw or
  // any store, so no rolls or jitters are queued.
  fake_factory(gs::new_managed_class2d::address, 0);
  for (u32 spawner : {u32{lt::scene_rec_init_a::address}, u32{lt::scene_rec_init_b::address}, u32{lt::scene_rec_init_c::address},
                      u32{lt::scene_rec_init_d::address}}) {
    reg(R_A0) = POINT;
    run(spawner);
  }
  // One factory call per spawner shows that all four got as far as asking for an object.
  EXPECT_EQ(made, 4u);
  EXPECT_TRUE(inits().empty());
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 0u);
  EXPECT_TRUE(slot_requests().empty());
}

}  // namespace
