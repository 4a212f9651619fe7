// The model particle's behaviour: destructor, node attach, start, queue, the per-frame method's
// motion, track and tail, the variants' blocks through the jump table, the hop, and the draw.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/scene_object_test_fixture.h"
#include "game_records/lobby_task/lobby_model_particle.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// The addresses only need to be distinct. The fakes compare TRACK, MODEL and DRAW_SET as pointer
// values, so no track, model or draw data is laid out behind them here.
constexpr u32 VTABLE_COPY = 0x08DB0000;
constexpr u32 TRACK = 0x08DC0000;
constexpr u32 MODEL = 0x08DD0000;
constexpr u32 DRAW_SET = 0x08DE0000;

// The jump table's blocks by their entries.
constexpr u32 BLOCK1 = lt::psp_func_09AF41E0::address;
constexpr u32 BLOCK2 = lt::psp_func_09AF425C::address;
constexpr u32 BLOCK3 = lt::psp_func_09AF430C::address;
constexpr u32 BLOCK4 = lt::psp_func_09AF43A0::address;
constexpr u32 TAIL = lt::psp_func_09AF4428::address;

// Builds one particle in guest memory whose fields have easily recognised values, so a test
// changes only the field it is about. Every test starts at age 3, variant 0 and no scale track.
class ModelParticleTest : public SceneObjectTest {
 protected:
  void SetUp() override {
    SceneObjectTest::SetUp();
    for (u32 r : {MODEL_PARTICLE_RUN_STATE, MODEL_PARTICLE_LEAVE1_STATE, MODEL_PARTICLE_LEAVE2_STATE,
                  MODEL_PARTICLE_LEAVE3_STATE, MODEL_PARTICLE_LEAVE4_STATE, MODEL_PARTICLE_END_STATE})
      put_handler(r, r & 0xFFFF);
    // Variants 1 and 3 enter the tail directly, while 0, 2, 4 and 5 go through blocks 1 to 4
    // first. Block numbers and variant numbers therefore differ: variant 4 runs block 3.
    const u32 blocks[6] = {BLOCK1, TAIL, BLOCK2, TAIL, BLOCK3, BLOCK4};
    for (u32 v = 0; v < 6; ++v) psp_store_u32(MODEL_PARTICLE_VARIANT_CASES + 4 * v, blocks[v]);
    // The top byte, 0x2D, is the class and comes back as the tag in the attach test's node
    // request.
    psp_store_u32(OBJECT + MANAGED_OBJECT_ID, 0x2D000042);
    psp_store_u32(OBJECT + MANAGED_OBJECT_SLOTS, NODE);
    // Bit 0x10 is the drawn state that start sets and that an end or a leave clears. Bit 0x01 is
    // there to show that neighbouring flags survive.
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, MODEL);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, DRAW_SET);
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 0);
    psp_store_u16(OBJECT + LOBBY_MODEL_PARTICLE_AGE, 3);
    psp_store_u16(OBJECT + LOBBY_MODEL_PARTICLE_LIFETIME, 30);
    psp_store_u32(OBJECT + LOBBY_MODEL_PARTICLE_SCALE_TRACK, 0);
    // Each component gets its own origin, velocity and spin step, so a swapped axis shows. The
    // values are exact in binary, which lets the tests compare floats with EXPECT_EQ.
    for (u32 j = 0; j < 4; ++j) {
      set(LOBBY_MODEL_PARTICLE_ORIGIN + 4 * j, 100.0f * (j + 1));
      set(LOBBY_MODEL_PARTICLE_VELOCITY + 4 * j, 1.0f + j);
      set(LOBBY_MODEL_PARTICLE_SPIN_STEP + 4 * j, 0.25f * (j + 1));
      set(LOBBY_MODEL_PARTICLE_ANGLES + 4 * j, 1.0f);
    }
    for (u32 j = 0; j < 3; ++j) set(LOBBY_MODEL_PARTICLE_SCALE + 4 * j, 2.0f);
    set(LOBBY_MODEL_PARTICLE_SIZE_FACTOR, 0.5f);
  }
  void update() {
    reg(R_A0) = OBJECT;
    run(lt::model_particle_update::address);
  }
  // The object ran its tail: the node at the position and the counter one on.
  void expect_tail(u32 age) {
    // The words are compared as raw bits, so the node must hold an exact copy of the object's
    // position, fourth word included.
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(NODE + MANAGED_SLOT_POSITION + i), word(MANAGED_OBJECT_POSITION + i));
    EXPECT_EQ(half(LOBBY_MODEL_PARTICLE_AGE), age);
  }
};

TEST_F(ModelParticleTest, DestroyInstallsItsTable) {
  u32 seen = 0;
  // The vtable is sampled inside the base destructor's fake, which proves that the class's own
  // table is stored before the base destructor runs. Reading it after the run would not show the
  // order.
  fake_fn(gs::managed_object_destruct::address, [&] { seen = word(MANAGED_OBJECT_VTABLE); });
  fake_fn(gs::managed_object_delete::address, [] {});
  reg(R_A0) = OBJECT;
  reg(R_A1) = 1;
  run(lt::model_particle_destroy::address);
  EXPECT_EQ(seen, MODEL_PARTICLE_VTABLE);
  EXPECT_EQ(reg(R_V0), OBJECT);
  EXPECT_EQ(calls(gs::managed_object_delete::address), 1u);
}

TEST_F(ModelParticleTest, AttachTakesANodeOfTableBTaggedWithTheClass) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT, 0);
  // This differs from the NODE that SetUp left in the slot field, so a stale pointer cannot pass
  // for the new one.
  slot_result = NODE + 0x30;
  reg(R_A0) = OBJECT;
  run(lt::model_particle_attach_node::address);
  EXPECT_EQ(reg(R_V0), 1u);
  ASSERT_EQ(slot_requests().size(), 1u);
  EXPECT_EQ(slot_requests()[0].count, 1u);
  EXPECT_EQ(slot_requests()[0].tag, 0x2Du);
  EXPECT_EQ(slot_requests()[0].table, 0u);
  EXPECT_EQ(word(MANAGED_OBJECT_SLOTS), NODE + 0x30);
  EXPECT_EQ(byte(MANAGED_OBJECT_SLOT_COUNT), 1u);
  EXPECT_EQ(owners(), (std::vector<std::pair<u32, u32>>{{NODE + 0x30, OBJECT}}));

  // With no node to be had, attach returns 0, clears the old slot pointer and leaves the count at
  // 0. The owner list keeps its single entry from the first half, so no owner is set on a null
  // node.
  slot_result = 0;
  psp_store_u8(OBJECT + MANAGED_OBJECT_SLOT_COUNT, 0);
  reg(R_A0) = OBJECT;
  run(lt::model_particle_attach_node::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(word(MANAGED_OBJECT_SLOTS), 0u);
  EXPECT_EQ(byte(MANAGED_OBJECT_SLOT_COUNT), 0u);
  EXPECT_EQ(owners().size(), 1u);
}

TEST_F(ModelParticleTest, StartDrawsRunsTheHookAndTheRunRecord) {
  install_vtable(VTABLE_COPY);
  // The drawn bit starts clear, so the 0x11 expected below shows that start adds 0x10 and keeps
  // 0x01. The age likewise falls from SetUp's 3 to 0.
  psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x01);
  reg(R_A0) = OBJECT;
  run(lt::model_particle_start::address);
  EXPECT_EQ(half(LOBBY_MODEL_PARTICLE_AGE), 0u);
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x11u);
  EXPECT_EQ(hooks(), std::vector<u32>{OBJECT});
  EXPECT_TRUE(handler_is(MODEL_PARTICLE_RUN_STATE));
}

TEST_F(ModelParticleTest, QueueHidesVariantOneInSceneModeSix) {
  struct Case {
    u32 variant, mode;
    bool queued;
  };
  // Only the pair of variant 1 and mode 6 is held back. The other cases change one half of that
  // pair, or the mode to 7, to show that neither half is enough alone.
  for (const Case c : {Case{1, 6, false}, Case{1, 2, true}, Case{0, 6, true}, Case{2, 6, true}, Case{1, 7, true}}) {
    SCOPED_TRACE(c.variant * 10 + c.mode);
    forget_queued();
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, c.variant);
    scene_mode = c.mode;
    reg(R_A0) = OBJECT;
    run(lt::model_particle_queue::address);
    if (c.queued) {
      // The third field points at the position inside the node, not at the object's own, so what
      // is queued depends on the tail having copied the position across.
      EXPECT_EQ(queued(), (std::vector<Queued>{{7, NODE, NODE + MANAGED_SLOT_POSITION, 0}}));
    } else {
      EXPECT_TRUE(queued().empty());
    }
  }
}

TEST_F(ModelParticleTest, UpdateSpinsMovesAndRunsTheTail) {
  // Variant 1 has no block of its own, so this checks the common motion alone, and the scene mode
  // must not be read at all.
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 1);
  update();
  // Each angle was 1.0 and gains its step of 0.25, 0.5 or 0.75. The fourth has a step of 1.0 in
  // memory, so it would read 2.0 if the loop ran one too far.
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_ANGLES), 1.25f);
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_ANGLES + 4), 1.5f);
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_ANGLES + 8), 1.75f);
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_ANGLES + 12), 1.0f) << "the fourth angle word stays";
  // origin + velocity x 3
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION), 103.0f);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4), 206.0f);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 8), 309.0f);
  // Scaling and adding the origin here as for the other three would give 400 + 4 x 3 = 412.
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 12), 4.0f) << "the velocity's fourth word";
  expect_tail(4);
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x11u);
  EXPECT_EQ(mode_reads, 0u);
  EXPECT_EQ(calls(eb::key_lerp_vec3::address), 0u);
}

TEST_F(ModelParticleTest, UpdateEvaluatesTheScaleTrackAtTheAge) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 3);
  psp_store_u32(OBJECT + LOBBY_MODEL_PARTICLE_SCALE_TRACK, TRACK);
  psp_store_u16(OBJECT + LOBBY_MODEL_PARTICLE_AGE, 0xFFFE);  // -2
  // The age must arrive as a signed float, -2 rather than 65534. Writing through a2 shows that the
  // track's result lands in the object's own scale.
  fake_fn(eb::key_lerp_vec3::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
    EXPECT_EQ(guest_regs.r[R_A1], TRACK);
    EXPECT_EQ(guest_regs.r[R_A2], OBJECT + LOBBY_MODEL_PARTICLE_SCALE);
    EXPECT_EQ(guest_regs.f[12], -2.0f);
    psp_store_float(guest_regs.r[R_A2], 7.0f);
  });
  update();
  EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_SCALE), 7.0f);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION), 98.0f);  // 100 + 1 x -2
  expect_tail(0xFFFF);
}

TEST_F(ModelParticleTest, TailEndsPastTheLifetimeOrOnRequest) {
  struct Case {
    u32 age, lifetime, flags;
    bool ends;
  };
  // The age is advanced as 16 bits and the end comes once it is past the lifetime: 29 becomes 30
  // and stays, 30 becomes 31 and ends. 0xFFFF wraps to 0, which is not past 0, and 0x7FFF becomes
  // 0x8000, which is negative. Flag 0x08 in 0x19 ends the particle at age 3, long before its
  // lifetime.
  for (const Case c : {Case{29, 30, 0x11, false}, Case{30, 30, 0x11, true}, Case{0, 0, 0x11, true}, Case{3, 30, 0x19, true},
                       Case{0x7FFF, 0xFFFF, 0x11, false}, Case{0xFFFF, 0, 0x11, false}}) {
    SCOPED_TRACE(c.age);
    // A marker that is not one of the state records' own handlers, so an untouched state can be
    // told from a newly installed one.
    put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
    // Variant 9 lies beyond the six table entries and must still reach the tail instead of jumping
    // through whatever follows the table.
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 9);
    psp_store_u16(OBJECT + LOBBY_MODEL_PARTICLE_AGE, c.age);
    psp_store_u16(OBJECT + LOBBY_MODEL_PARTICLE_LIFETIME, c.lifetime);
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, c.flags);
    update();
    EXPECT_EQ(half(LOBBY_MODEL_PARTICLE_AGE), (c.age + 1) & 0xFFFF);
    if (c.ends) {
      EXPECT_TRUE(handler_is(MODEL_PARTICLE_END_STATE));
      // Only the drawn bit goes; the request bit stays, so 0x19 becomes 0x09.
      EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), c.flags & ~0x10u);
    } else {
      EXPECT_EQ(state_word(OBJECT, 0), 0x9900u);
      EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), c.flags);
    }
  }
}

TEST_F(ModelParticleTest, VariantBlocksRunInTheirScenesAndLeaveOtherwise) {
  struct Case {
    u32 variant, mode;
    u32 leave;  // 0: the tail runs
  };
  // Variants 0 and 5 run in mode 2, variant 2 in mode 6, and variant 4 in modes 5 and 7 but not in
  // the 6 between them, so its test is not a plain range. Variants 1 and 3 have no scene
  // condition.
  const Case cases[] = {
      {0, 2, 0}, {0, 3, MODEL_PARTICLE_LEAVE1_STATE}, {0, 6, MODEL_PARTICLE_LEAVE1_STATE},
      {2, 6, 0}, {2, 2, MODEL_PARTICLE_LEAVE2_STATE}, {2, 7, MODEL_PARTICLE_LEAVE2_STATE},
      {4, 5, 0}, {4, 7, 0},                            {4, 6, MODEL_PARTICLE_LEAVE3_STATE}, {4, 4, MODEL_PARTICLE_LEAVE3_STATE},
      {4, 8, MODEL_PARTICLE_LEAVE3_STATE},              {5, 2, 0}, {5, 1, MODEL_PARTICLE_LEAVE4_STATE},
      {1, 6, 0}, {3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 10 + c.mode);
    put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, c.variant);
    psp_store_u16(OBJECT + LOBBY_MODEL_PARTICLE_AGE, 3);
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
    // The marker shows whether the tail copied a position into the node; on a leave it must
    // survive.
    psp_store_u32(NODE + MANAGED_SLOT_POSITION, 0xABCD);
    // In phase 2 the hop changes neither height nor phase, so a hop run by a block carries nothing
    // over into the next case.
    psp_store_u8(OBJECT + LOBBY_MODEL_PARTICLE_HOP_PHASE, 2);
    // The shrink works on the stored scale, 2.0 x 0.5 = 1.0, so without this reset the next
    // shrinking case would start from 1.0 and give 0.5.
    for (u32 j = 0; j < 3; ++j) set(LOBBY_MODEL_PARTICLE_SCALE + 4 * j, 2.0f);
    mode_reads = 0;
    scene_mode = c.mode;
    update();
    // A block with a scene condition reads the mode exactly once, whether it then runs or leaves.
    EXPECT_EQ(mode_reads, c.variant == 1 || c.variant == 3 ? 0u : 1u);
    if (c.leave == 0) {
      expect_tail(4);
      EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x11u);
      EXPECT_EQ(state_word(OBJECT, 0), 0x9900u);
      // Blocks 2 and 4 shrink by the size factor.
      EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_SCALE + 4), c.variant == 2 || c.variant == 5 ? 1.0f : 2.0f);
    } else {
      EXPECT_TRUE(handler_is(c.leave));
      EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x01u);
      EXPECT_EQ(half(LOBBY_MODEL_PARTICLE_AGE), 3u) << "no tail on a leave";
      EXPECT_EQ(psp_load_u32(NODE + MANAGED_SLOT_POSITION), 0xABCDu);
      // The scene check comes before the size factor, so a leaving particle keeps its scale of 2.0
      // even in variant 2 or 5.
      EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_SCALE + 4), 2.0f);
    }
  }
}

TEST_F(ModelParticleTest, AZeroLeaveRecordStillHides) {
  // A record with no handler is not installed, so the old state remains, yet the drawn bit is
  // cleared all the same. Mode 0 sends SetUp's variant 0 down its leave path.
  put_handler(MODEL_PARTICLE_LEAVE1_STATE, 0);
  put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
  scene_mode = 0;
  update();
  EXPECT_EQ(state_word(OBJECT, 0), 0x9900u);
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x01u);
}

TEST_F(ModelParticleTest, HopRisesThenFallsBelowTheGround) {
  set(LOBBY_MODEL_PARTICLE_ORIGIN + 4, 100.0f);  // the ground
  struct Case {
    u32 phase, age;
    f32 y;
    u32 phase_after;
  };
  // The rise fits 100 + 0.72 x age x (10 - age), giving 117.28 at age 4 and its peak of 118 at 5.
  // The fall fits 118 - 2 x (age - 5) squared, giving 86 at 9 and 68 at 10. Ages past 5 or 10 are
  // held at that limit and move the phase on by one step per call, so phase 0 at age 12 gives 118
  // and phase 1. Age 0xFFFB counts as -5 and is not held at 0, giving 46.
  const Case cases[] = {
      {0, 0, 100.0f, 0},  {0, 4, 117.28f, 0}, {0, 5, 118.0f, 1}, {0, 12, 118.0f, 1}, {0, 0xFFFB, 46.0f, 0},
      {1, 5, 118.0f, 1},  {1, 9, 86.0f, 1},   {1, 10, 68.0f, 2}, {1, 12, 68.0f, 2},  {2, 4, -1.0f, 2},
      {7, 4, -1.0f, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase * 100 + c.age);
    psp_store_u8(OBJECT + LOBBY_MODEL_PARTICLE_HOP_PHASE, c.phase);
    psp_store_u16(OBJECT + LOBBY_MODEL_PARTICLE_AGE, c.age);
    set(MANAGED_OBJECT_POSITION + 4, -1.0f);
    // The hop applies the size factor in every phase, including 2 and 7 where it leaves the height
    // at the -1 set above, so the scale must be restored for each case.
    for (u32 j = 0; j < 3; ++j) set(LOBBY_MODEL_PARTICLE_SCALE + 4 * j, 2.0f);
    reg(R_A0) = OBJECT;
    run(lt::model_particle_hop::address);
    EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION + 4), c.y, 1e-4f);
    EXPECT_EQ(byte(LOBBY_MODEL_PARTICLE_HOP_PHASE), c.phase_after);
    for (u32 j = 0; j < 3; ++j) EXPECT_EQ(fl(LOBBY_MODEL_PARTICLE_SCALE + 4 * j), 1.0f);
  }
}

// Replaces the model and colour calls with recorders, so a draw is judged by the matrix, tints and
// display-list words it hands over.
class ModelParticleDrawTest : public ModelParticleTest {
 protected:
  // All three setters record into one list, so comparing it checks their order as well as their
  // arguments. Fields a setter does not use stay 0.
  struct Tint {
    u32 kind, group, a, b, c;  // kind 0 alpha, 1 second colour, 2 blend
    bool operator==(const Tint&) const = default;
  };
  void SetUp() override {
    ModelParticleTest::SetUp();
    plain_camera();
    // The value exceeds a byte on purpose: the tint setters receive all of 0x134, while the model
    // draw receives only the low byte, 0x34.
    psp_store_u16(OBJECT + LOBBY_MODEL_PARTICLE_MESH_GROUP, 0x134);
    set(LOBBY_MODEL_PARTICLE_ANGLES + 8, 0.0f);
    for (u32 j = 0; j < 3; ++j) set(LOBBY_MODEL_PARTICLE_SCALE + 4 * j, 1.0f);
    for (u32 j = 0; j < 3; ++j) set(MANAGED_OBJECT_POSITION + 4 * j, 5.0f + j);
    psp_store_u32(OBJECT + LOBBY_MODEL_PARTICLE_COLOUR_TRACK, 0);
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
      for (u32 i = 0; i < 16; ++i) matrix[i] = psp_load_float(reg(R_A0) + 4 * i);
    });
    fake_fn(eb::model_part_alpha_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      tints.push_back({0, reg(R_A1), reg(R_A2), 0, 0});
    });
    fake_fn(eb::model_part_color2_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      tints.push_back({1, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    fake_fn(eb::model_set_word4::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      tints.push_back({2, reg(R_A1), reg(R_A2), 0, 0});
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), DRAW_SET);
      EXPECT_EQ(reg(R_A3), 0x34u);
      // A marker in the display list, which lets a test see the state words that go out before the
      // model and those that go out after it.
      ge_emit(0x55000000);
    });
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), TRACK);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFDu);  // the age -3, sign-extended
      psp_store_u32(reg(R_A3), 0x28141E0A);  // r 0x0A, g 0x1E, b 0x14, a 0x28
    });
    fake_fn(gs::table_word_by_state_id::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      // The top byte, 0xDD, must not show up anywhere: the alpha still comes from the colour
      // track.
      psp_store_u32(reg(R_A1), 0xDDCCBBAA);
    });
  }
  static void ge_emit(u32 w) {
    const u32 c = psp_load_u32(GE_LIST_CURSOR_PTR);
    psp_store_u32(c, w);
    // The cursor has to move on, or the next word the draw writes would overwrite the marker.
    psp_store_u32(GE_LIST_CURSOR_PTR, c + 4);
  }
  void draw() {
    reg(R_A0) = OBJECT;
    reg(R_A1) = NODE;
    run(lt::model_particle_draw::address);
  }
  f32 matrix[16] = {};
  std::vector<Tint> tints;
};

TEST_F(ModelParticleDrawTest, NoTrackDrawsOpaqueWhiteWithTheFixedBlend) {
  draw();
  // The state words after the marker mirror those before it in reverse order, so the model is
  // drawn inside a bracket that is closed again.
  EXPECT_EQ(ge(), (std::vector<u32>{0xDBFF0006, 0xE7000001, 0x55000000, 0xE7000000, 0xDBFF8007}));
  EXPECT_EQ(tints, (std::vector<Tint>{{0, 0x134, 255, 0, 0}, {1, 0x134, 255, 255, 255}, {2, 0x134, 2, 0, 0}}));
  // A roll of 0 and a unit scale: the axes are the camera's rows (here the identity).
  const f32 expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(matrix[i], expected[i]) << i;
  EXPECT_EQ(calls(eb::key_lerp_rgba::address), 0u);
}

TEST_F(ModelParticleDrawTest, TrackColoursAndTheAreaColourForVariantFour) {
  psp_store_u32(OBJECT + LOBBY_MODEL_PARTICLE_COLOUR_TRACK, TRACK);
  psp_store_u16(OBJECT + LOBBY_MODEL_PARTICLE_AGE, 0xFFFD);
  struct Case {
    u32 variant;
    std::vector<Tint> tints;
  };
  // Variant 4 keeps the track's alpha of 0x28 but takes red, green and blue from the area table.
  // The last tint is 1 for variants 4 and 5 and 2 for variant 3.
  const Case cases[] = {
      {3, {{0, 0x134, 0x28, 0, 0}, {1, 0x134, 0x0A, 0x1E, 0x14}, {2, 0x134, 2, 0, 0}}},
      {4, {{0, 0x134, 0x28, 0, 0}, {1, 0x134, 0xAA, 0xBB, 0xCC}, {2, 0x134, 1, 0, 0}}},
      {5, {{0, 0x134, 0x28, 0, 0}, {1, 0x134, 0x0A, 0x1E, 0x14}, {2, 0x134, 1, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    // The recorders append, so the list would otherwise still hold the previous variant's three
    // tints.
    tints.clear();
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, c.variant);
    draw();
    EXPECT_EQ(tints, c.tints);
  }
  // One lookup over all three draws, so variants 3 and 5 never consult the area table.
  EXPECT_EQ(calls(gs::table_word_by_state_id::address), 1u);
}

TEST_F(ModelParticleDrawTest, RollAndScaleTurnWithTheCamera) {
  // A rows: x -> -z, y -> y, z -> x.
  for (u32 i = 0; i < 12; ++i) psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * i, 0.0f);
  // Rows are 16 bytes apart, so offsets 8, 20 and 32 are row 0 column 2, row 1 column 1 and row 2
  // column 0. Each row is the image of one axis.
  psp_store_float(CAMERA + CAMERA_TO_WORLD + 8, -1.0f);
  psp_store_float(CAMERA + CAMERA_TO_WORLD + 20, 1.0f);
  psp_store_float(CAMERA + CAMERA_TO_WORLD + 32, 1.0f);
  set(LOBBY_MODEL_PARTICLE_ANGLES + 8, std::bit_cast<f32>(0x3FC90FDBu));  // a quarter turn
  set(LOBBY_MODEL_PARTICLE_SCALE, 2.0f);
  set(LOBBY_MODEL_PARTICLE_SCALE + 4, 3.0f);
  set(LOBBY_MODEL_PARTICLE_SCALE + 8, 4.0f);
  // The unequal scales expose the order of the steps: scaling before the roll would make the x
  // axis 2 long instead of 3.
  draw();
  // x axis -> (0, 1, 0) rolled, scaled (0, 3, 0), turned (0, 3, 0); y axis -> (-1, 0, 0) -> (-2, 0, 0)
  // -> (0, 0, 2); z axis -> (0, 0, 4) -> (4, 0, 0).
  const f32 expected[16] = {0, 3, 0, 0, 0, 0, 2, 0, 4, 0, 0, 0, 5, 6, 7, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], expected[i], 1e-5f) << i;
}

}  // namespace
