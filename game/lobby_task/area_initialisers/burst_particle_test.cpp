// The lobby burst particle: the spawner's variants and draws, the per-frame method's mode test,
// spin, track, factor, motion and tail, the queue and the draw's orientation, colour and blend.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/scene_object_test_fixture.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/lobby_burst_particle.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// The two track addresses are only compared as pointers: the tests that sample a track replace the
// sampler with a fake.
constexpr u32 POINT = 0x08DA0000;
constexpr u32 SCALE_TRACK = 0x08DA1000;
constexpr u32 COLOUR_TRACK = 0x08DA2000;
constexpr u32 PROGRESS = 0x08DC0000;
constexpr u32 VTABLE_COPY = 0x08DC1000;
constexpr u32 MODEL = 0x08DD0000;
constexpr u32 DRAW_SET = 0x08DE0000;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// Prepares an object that is past its start: node attached, drawn flag set and the mode byte at
// the value that lets it live. Tests then change only the fields they examine.
class BurstParticleTest : public SceneObjectTest {
 protected:
  void SetUp() override {
    SceneObjectTest::SetUp();
    // Each state record is seeded from the low half of its own address, which lets handler_is tell
    // the states apart.
    for (u32 r : {BURST_PARTICLE_FALLBACK_STATE, BURST_PARTICLE_RUN_STATE, BURST_PARTICLE_MODE_OFF_STATE, BURST_PARTICLE_END_STATE})
      put_handler(r, r & 0xFFFF);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    // With any other value the update takes its early exit before it spins, scales or moves the
    // object.
    psp_store_u8(PROGRESS + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 3);
    psp_store_u32(OBJECT + MANAGED_OBJECT_ID, 0x2F000042);
    psp_store_u32(OBJECT + MANAGED_OBJECT_SLOTS, NODE);
    // Bit 0x10 is the drawn flag, which the update clears when the particle ends; bit 0x01 has to
    // survive that.
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, MODEL);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, DRAW_SET);
    // The point is 10, 20, 30, 40, so a component copied to the wrong place shows up.
    for (u32 i = 0; i < 4; ++i) psp_store_float(POINT + 4 * i, 10.0f * (i + 1));
  }
  void spawn(u32 variant) {
    reg(R_A0) = variant;
    // Bit 16 is set on purpose: the spawner stores the low 16 bits only, so 0x10014 becomes 0x14.
    reg(R_A1) = 0x10014;  // lifetime 20
    reg(R_A2) = POINT;
    reg(R_A3) = SCALE_TRACK;
    reg(R_T0) = COLOUR_TRACK;
    guest_regs.f[12] = 1.5f;
    run(lt::burst_particle_spawn::address);
  }
  void update() {
    reg(R_A0) = OBJECT;
    run(lt::burst_particle_update::address);
  }
  // Repeats the arithmetic of the spawner's turn_angle in the same order, so the floats can be
  // compared exactly. 16384 is a quarter turn. It does not mask its input, so r must stay below
  // 65536.
  static f32 turn(u32 r) { return static_cast<f32>(r) * 360.0f / 65536.0f / 360.0f * TWO_PI; }
};

// Covers the variants that stand still. Variants 1 and 3 take one draw for the roll about z, while
// 0 and 2 take none and get fixed angles.
TEST_F(BurstParticleTest, SpawnSetsTheVariantsFields) {
  fake_factory(gs::new_managed_class2f::address, OBJECT);
  slot_result = NODE;
  struct Case {
    u32 variant;
    std::vector<u32> rolls;
    u32 group;
    f32 x_angle, z_angle;
  };
  // The last case checks that the variant is cut to a byte before it is tested: 0x103 is stored as
  // 3 and so gets mesh group 0 and one draw.
  const Case cases[] = {{0, {}, 42, std::bit_cast<f32>(0x3FC90FDBu), 0.0f},
                        {1, {16384}, 16, 0.0f, turn(16384)},
                        {2, {}, 81, 0.0f, 0.0f},
                        {3, {100}, 0, 0.0f, turn(100)},
                        {0x103, {7}, 0, 0.0f, turn(7)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    // The factory hands out the same object for each case, so its fields from offset 96 on are
    // filled with the pattern again; otherwise values from the previous case could satisfy the
    // checks.
    for (u32 a = OBJECT + 96; a < OBJECT + LOBBY_BURST_PARTICLE_SIZE; a += 4) psp_store_u32(a, 0x77770000 + a - OBJECT);
    rolls.assign(c.rolls.begin(), c.rolls.end());
    spawn(c.variant);
    EXPECT_EQ(byte(MANAGED_OBJECT_VARIANT), c.variant & 0xFF);
    EXPECT_EQ(half(LOBBY_BURST_PARTICLE_LIFETIME), 20u);
    EXPECT_EQ(half(LOBBY_BURST_PARTICLE_MESH_GROUP), c.group);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_BASE + 4 * i), 10.0f * (i + 1));
      EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4 * i), 10.0f * (i + 1));
      // Velocity and spin step are cleared over all four words, whereas the angles are written as
      // three floats only.
      EXPECT_EQ(word(LOBBY_BURST_PARTICLE_VELOCITY + 4 * i), 0u);
      EXPECT_EQ(word(LOBBY_BURST_PARTICLE_SPIN_STEP + 4 * i), 0u);
    }
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_ANGLES), c.x_angle);
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_ANGLES + 4), 0.0f);
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_ANGLES + 8), c.z_angle);
    // The pattern must still be here, since the spawner sets just the x, y and z angles.
    EXPECT_EQ(word(LOBBY_BURST_PARTICLE_ANGLES + 12), 0x77770000u + LOBBY_BURST_PARTICLE_ANGLES + 12);
    EXPECT_EQ(word(LOBBY_BURST_PARTICLE_SCALE), 0x77770000u + LOBBY_BURST_PARTICLE_SCALE) << "the spawner leaves the scale";
    EXPECT_EQ(word(LOBBY_BURST_PARTICLE_SCALE_TRACK), SCALE_TRACK);
    EXPECT_EQ(word(LOBBY_BURST_PARTICLE_COLOUR_TRACK), COLOUR_TRACK);
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_SCALE_FACTOR), 1.5f);
  }
  // One node request for each of the five cases, tagged with the scene-object class number.
  EXPECT_EQ(slot_requests().size(), 5u);
  EXPECT_EQ(slot_requests()[0].tag, 0x2Fu);
}

// Variant 4 takes six draws in a fixed order: mesh group, x offset, y offset, roll angle, spin
// speed and rise. Reordering the draws in the spawner would give each field another field's
// number.
TEST_F(BurstParticleTest, RisingVariantIsJitteredAndSpins) {
  fake_factory(gs::new_managed_class2f::address, OBJECT);
  slot_result = NODE;
  struct Case {
    std::vector<u32> rolls;
    u32 group;
    f32 dx, dy, spin, rise;
  };
  // First case: 2 is even, so group 74; 0 - 25 = -25; 49 - 25 = 24; spin 1 + 0; rise 30 + 0.
  // Second case: 3 is odd, so group 72; 50 mod 50 - 25 = -25; 75 mod 50 - 25 = 0; spin 1 + 19 mod
  // 10 = 10; rise 30 + 39 mod 20 = 49.
  const Case cases[] = {
      {{2, 0, 49, 0, 0, 0}, 74, -25.0f, 24.0f, 1.0f, 30.0f},
      {{3, 50, 75, 32768, 19, 39}, 72, -25.0f, 0.0f, 10.0f, 49.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    for (u32 a = OBJECT + 96; a < OBJECT + LOBBY_BURST_PARTICLE_SIZE; a += 4) psp_store_u32(a, 0x77770000 + a - OBJECT);
    rolls.assign(c.rolls.begin(), c.rolls.end());
    spawn(4);
    EXPECT_EQ(half(LOBBY_BURST_PARTICLE_MESH_GROUP), c.group);
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_BASE), 10.0f + c.dx);
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_BASE + 4), 20.0f + c.dy);
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_BASE + 8), 30.0f);
    // The spawner copies the point to the position before the variant is known, so this variant
    // has to copy the base again after the jitter, or the object would start at the unshifted
    // point.
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(word(MANAGED_OBJECT_POSITION + i), word(LOBBY_BURST_PARTICLE_BASE + i));
    EXPECT_EQ(word(MANAGED_OBJECT_ID), 0x2F000042u) << "the position's four words only";
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_ANGLES + 8), turn(c.rolls[3]));
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_ANGLES), 0.0f);
    // The draw counts tenths of a degree per update, from 1 to 10, converted to radians.
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_SPIN_STEP + 8), c.spin * 0.1f / 360.0f * TWO_PI);
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_SPIN_STEP), 0.0f);
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_SPIN_STEP + 4), 0.0f);
    // The rise is a distance spread over the lifetime of 20: 30 units give a velocity of 1.5 per
    // unit of age.
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_VELOCITY + 4), c.rise / 20.0f);
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_VELOCITY), 0.0f);
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_VELOCITY + 8), 0.0f);
  }
}

// Two different failures: without a node the object is kept, linked into the manager and given the
// fallback state; without an object the spawner returns at once.
TEST_F(BurstParticleTest, SpawnFallbackAndFullHeap) {
  fake_factory(gs::new_managed_class2f::address, OBJECT);
  slot_result = 0;
  spawn(2);
  EXPECT_TRUE(handler_is(BURST_PARTICLE_FALLBACK_STATE));
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  fake_factory(gs::new_managed_class2f::address, 0);
  // Drops the init call of the first spawn, so the empty list below speaks for the second spawn
  // alone. The manager's count of 1 is still the first object.
  forget_inits();
  spawn(2);
  EXPECT_TRUE(inits().empty());
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_COUNT), 1u);
}

// Walks the methods built from the shared scene-object macros in the order of an object's life:
// start, attach, queue, destroy.
TEST_F(BurstParticleTest, StartAttachAndQueueFollowTheTemplate) {
  install_vtable(VTABLE_COPY);
  // The drawn flag is taken away first, so that 0x11 afterwards shows that the start sets it.
  psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 1);
  reg(R_A0) = OBJECT;
  run(lt::burst_particle_start::address);
  EXPECT_EQ(half(LOBBY_BURST_PARTICLE_AGE), 0u);
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x11u);
  EXPECT_EQ(hooks(), std::vector<u32>{OBJECT});
  EXPECT_TRUE(handler_is(BURST_PARTICLE_RUN_STATE));
  slot_result = NODE;
  reg(R_A0) = OBJECT;
  run(lt::burst_particle_attach_node::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(slot_requests()[0].tag, 0x2Fu);
  reg(R_A0) = OBJECT;
  run(lt::burst_particle_queue::address);
  // The node goes into pass 7 along with the address of its own position.
  EXPECT_EQ(queued(), (std::vector<Queued>{{7, NODE, NODE + MANAGED_SLOT_POSITION, 0}}));
  EXPECT_EQ(reg(R_V0), 1u);
  // The base destructor is faked to do nothing, so the table read at the moment of deletion is the
  // one the particle's destructor installed. As seen starts at 0, the check also fails if deletion
  // is not reached.
  fake_fn(gs::managed_object_destruct::address, [] {});
  u32 seen = 0;
  fake_fn(gs::managed_object_delete::address, [&] { seen = word(MANAGED_OBJECT_VTABLE); });
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(lt::burst_particle_destroy::address);
  EXPECT_EQ(seen, BURST_PARTICLE_VTABLE);
}

TEST_F(BurstParticleTest, UpdateEndsWhenTheModeIsNotThree) {
  // 2 and 4 lie on either side of 3, which shows that the test is for equality and not for a
  // threshold.
  for (u32 mode : {0u, 2u, 4u}) {
    put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
    psp_store_u16(OBJECT + LOBBY_BURST_PARTICLE_AGE, 2);
    psp_store_u8(PROGRESS + GAME_SUB_PROGRESS_AREA_SOUND_GATE, mode);
    set(LOBBY_BURST_PARTICLE_ANGLES, 1.0f);
    // The exit comes before any other work: the angle stays 1.0 and the age stays 2, while the
    // state changes and the drawn flag goes.
    update();
    EXPECT_TRUE(handler_is(BURST_PARTICLE_MODE_OFF_STATE));
    EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x01u);
    EXPECT_EQ(half(LOBBY_BURST_PARTICLE_AGE), 2u);
    EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_ANGLES), 1.0f);
  }
}

// One update at age 4 without a scale track. The position is computed afresh from base and
// velocity rather than added to: 100 + 4 * 1 = 104, then 108 and 112.
TEST_F(BurstParticleTest, UpdateSpinsScalesMovesAndAges) {
  psp_store_u16(OBJECT + LOBBY_BURST_PARTICLE_AGE, 4);
  psp_store_u16(OBJECT + LOBBY_BURST_PARTICLE_LIFETIME, 20);
  psp_store_u32(OBJECT + LOBBY_BURST_PARTICLE_SCALE_TRACK, 0);
  for (u32 j = 0; j < 4; ++j) {
    set(LOBBY_BURST_PARTICLE_ANGLES + 4 * j, 1.0f);
    set(LOBBY_BURST_PARTICLE_SPIN_STEP + 4 * j, 0.5f * (j + 1));
    set(LOBBY_BURST_PARTICLE_BASE + 4 * j, 100.0f);
    set(LOBBY_BURST_PARTICLE_VELOCITY + 4 * j, 1.0f + j);
  }
  for (u32 j = 0; j < 3; ++j) set(LOBBY_BURST_PARTICLE_SCALE + 4 * j, 2.0f);
  set(LOBBY_BURST_PARTICLE_SCALE_FACTOR, 0.5f);
  update();
  EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_ANGLES), 1.5f);
  EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_ANGLES + 4), 2.0f);
  EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_ANGLES + 8), 2.5f);
  // Only three angles are spun, so the fourth keeps its value although its step is 2.0.
  EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_ANGLES + 12), 1.0f);
  for (u32 j = 0; j < 3; ++j) EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_SCALE + 4 * j), 1.0f) << "no track: the factor still applies";
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION), 104.0f);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4), 108.0f);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 8), 112.0f);
  // The fourth word is copied from the velocity's fourth word, 4.0, and takes no part in the
  // motion sum.
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 12), 4.0f);
  // The tail passes the new position on to the node, which is what the queue hands over for
  // drawing.
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(NODE + MANAGED_SLOT_POSITION + i), word(MANAGED_OBJECT_POSITION + i));
  // The age goes up after the position is computed, so the motion above used 4 and not 5.
  EXPECT_EQ(half(LOBBY_BURST_PARTICLE_AGE), 5u);
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x11u);
}

TEST_F(BurstParticleTest, TrackSampleIsScaledUnlessTheFactorIsOne) {
  psp_store_u32(OBJECT + LOBBY_BURST_PARTICLE_SCALE_TRACK, SCALE_TRACK);
  psp_store_u16(OBJECT + LOBBY_BURST_PARTICLE_LIFETIME, 20);
  // The fake writes 4.0 to each scale component; the update then multiplies in place, giving 4 *
  // 0.25 = 1 and 4 * 3 = 12. The age must reach the sampler as a float in f12.
  fake_fn(eb::key_lerp_vec3::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
    EXPECT_EQ(guest_regs.r[R_A1], SCALE_TRACK);
    EXPECT_EQ(guest_regs.r[R_A2], OBJECT + LOBBY_BURST_PARTICLE_SCALE);
    EXPECT_EQ(guest_regs.f[12], 6.0f);
    for (u32 j = 0; j < 3; ++j) psp_store_float(guest_regs.r[R_A2] + 4 * j, 4.0f);
  });
  for (const auto& [factor, scale] : std::vector<std::pair<f32, f32>>{{1.0f, 4.0f}, {0.25f, 1.0f}, {3.0f, 12.0f}}) {
    SCOPED_TRACE(factor);
    // Set again for each factor because the update raises the age, and the fake expects 6.0 each
    // time.
    psp_store_u16(OBJECT + LOBBY_BURST_PARTICLE_AGE, 6);
    set(LOBBY_BURST_PARTICLE_SCALE_FACTOR, factor);
    update();
    for (u32 j = 0; j < 3; ++j) EXPECT_EQ(fl(LOBBY_BURST_PARTICLE_SCALE + 4 * j), scale);
  }
}

// With lifetime 3 the particle is still updated at age 3 and ends in that same update, once the
// age has gone past the lifetime.
TEST_F(BurstParticleTest, TailEndsAfterTheAgePassesTheLifetime) {
  psp_store_u32(OBJECT + LOBBY_BURST_PARTICLE_SCALE_TRACK, 0);
  psp_store_u16(OBJECT + LOBBY_BURST_PARTICLE_LIFETIME, 3);
  psp_store_u16(OBJECT + LOBBY_BURST_PARTICLE_AGE, 0);
  u32 frames = 0;
  // The limit of 10 keeps the test from hanging if the drawn flag is not cleared.
  while ((word(MANAGED_OBJECT_FLAGS) & 0x10) != 0 && frames < 10) {
    update();
    ++frames;
  }
  EXPECT_EQ(frames, 4u);  // ages 0 to 3
  EXPECT_TRUE(handler_is(BURST_PARTICLE_END_STATE));
  psp_store_u16(OBJECT + LOBBY_BURST_PARTICLE_AGE, 0);
  // Bit 0x08 ends the particle in the next update although its age is 0. Only the drawn bit is
  // removed, so 0x19 becomes 0x09.
  psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x19);
  put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
  update();
  EXPECT_TRUE(handler_is(BURST_PARTICLE_END_STATE));
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x09u);
}

// Replaces the model calls with fakes that record their arguments, so the tests can check the
// matrix, the colour and the order of the drawing commands.
class BurstParticleDrawTest : public BurstParticleTest {
 protected:
  void SetUp() override {
    BurstParticleTest::SetUp();
    plain_camera();
    // Camera rows: x -> -z, y -> y, z -> x.
    for (u32 i = 0; i < 12; ++i) psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * i, 0.0f);
    // Rows are 16 bytes apart: +8 is z of row 0, +20 is y of row 1 and +32 is x of row 2.
    psp_store_float(CAMERA + CAMERA_TO_WORLD + 8, -1.0f);
    psp_store_float(CAMERA + CAMERA_TO_WORLD + 20, 1.0f);
    psp_store_float(CAMERA + CAMERA_TO_WORLD + 32, 1.0f);
    // Wider than a byte on purpose: the part setters must receive 0x148, while the draw call gets
    // the low byte, 0x48.
    psp_store_u16(OBJECT + LOBBY_BURST_PARTICLE_MESH_GROUP, 0x148);
    // As a signed 16-bit age this is -2, so the colour sampler must receive 0xFFFFFFFE and not
    // 0x0000FFFE.
    psp_store_u16(OBJECT + LOBBY_BURST_PARTICLE_AGE, 0xFFFE);
    set(LOBBY_BURST_PARTICLE_ANGLES + 8, 0.0f);
    for (u32 j = 0; j < 3; ++j) {
      set(LOBBY_BURST_PARTICLE_SCALE + 4 * j, 2.0f + j);
      set(MANAGED_OBJECT_POSITION + 4 * j, 5.0f + j);
    }
    psp_store_u32(OBJECT + LOBBY_BURST_PARTICLE_COLOUR_TRACK, 0);
    // The matrix lies in the draw's own stack frame, so it is copied out during the call.
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
      matrix.clear();
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
    });
    fake_fn(eb::model_part_alpha_set::address, [this] { calls_seen.push_back({0, reg(R_A1), reg(R_A2), 0, 0}); });
    fake_fn(eb::model_part_color2_set::address,
            [this] { calls_seen.push_back({1, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    fake_fn(eb::model_set_word4::address, [this] { calls_seen.push_back({2, reg(R_A1), reg(R_A2), 0, 0}); });
    // Emits one marker word into the display list, which shows that the model is drawn between the
    // opening and the closing commands.
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), DRAW_SET);
      EXPECT_EQ(reg(R_A3), 0x48u);
      const u32 c = psp_load_u32(GE_LIST_CURSOR_PTR);
      psp_store_u32(c, 0x55000000);
      psp_store_u32(GE_LIST_CURSOR_PTR, c + 4);
    });
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), COLOUR_TRACK);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
      // Stored little-endian, the bytes are 0x0A, 0x1E, 0x14 for red, green and blue and 0x28 for
      // alpha, which the draw reads back one at a time.
      psp_store_u32(reg(R_A3), 0x28141E0A);
    });
  }
  // Kind 0 is the alpha setter, 1 the colour setter and 2 the blend setter; fields a setter does
  // not use are recorded as 0.
  struct Seen {
    u32 kind, group, a, b, c;
    bool operator==(const Seen&) const = default;
  };
  void draw() {
    reg(R_A0) = OBJECT;
    reg(R_A1) = NODE;
    run(lt::burst_particle_draw::address);
  }
  std::vector<f32> matrix;
  std::vector<Seen> calls_seen;
};

// Variant 0 gives a plain diagonal of the scales 2, 3, 4. The others scale the camera's rows
// instead: row 0 is 2 * (0, 0, -1), row 2 is 4 * (1, 0, 0). The translation is the same for both.
TEST_F(BurstParticleDrawTest, VariantZeroStaysUprightOthersFaceTheCamera) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 0);
  draw();
  EXPECT_EQ(matrix, (std::vector<f32>{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1}));
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 1);
  draw();
  EXPECT_EQ(matrix, (std::vector<f32>{0, 0, -2, 0, 0, 3, 0, 0, 4, 0, 0, 0, 5, 6, 7, 1}));
  // The list is not cleared between the two draws, so the same five words appear twice.
  EXPECT_EQ(ge(), (std::vector<u32>{0xDBFF0006, 0xE7000001, 0x55000000, 0xE7000000, 0xDBFF8007, 0xDBFF0006, 0xE7000001,
                                    0x55000000, 0xE7000000, 0xDBFF8007}));
}

TEST_F(BurstParticleDrawTest, ColourAndBlendByTrackAndVariant) {
  struct Case {
    u32 variant, track;
    std::vector<Seen> seen;
  };
  // Without a track the colour is opaque white and the sampler is not called. Blend value 1
  // belongs to variant 4 alone; 5, which the spawner has no branch for, gets 2 like the rest.
  const Case cases[] = {
      {1, 0, {{0, 0x148, 255, 0, 0}, {1, 0x148, 255, 255, 255}, {2, 0x148, 2, 0, 0}}},
      {4, 0, {{0, 0x148, 255, 0, 0}, {1, 0x148, 255, 255, 255}, {2, 0x148, 1, 0, 0}}},
      {5, COLOUR_TRACK, {{0, 0x148, 0x28, 0, 0}, {1, 0x148, 0x0A, 0x1E, 0x14}, {2, 0x148, 2, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    calls_seen.clear();
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, c.variant);
    psp_store_u32(OBJECT + LOBBY_BURST_PARTICLE_COLOUR_TRACK, c.track);
    draw();
    EXPECT_EQ(calls_seen, c.seen);
  }
}

}  // namespace
