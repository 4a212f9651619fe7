// The model projectile's spawners, queue, start and per-frame method: the flights' motion, arc,
// owner test and looping sound, the joint burst's track and lifetime, and the lobby scene's end.
#include <gtest/gtest.h>

#include <vector>

#include "game/lobby_task/area_initialisers/scene_object_test_fixture.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/lobby_model_projectile.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 START = 0x08DA0000;
constexpr u32 MATRIX = 0x08DA0100;
constexpr u32 OWNER = 0x08DB0000;
constexpr u32 PROGRESS = 0x08DC0000;
constexpr u32 VTABLE_COPY = 0x08DC1000;

// One sound request, with the fields named after where the arguments were passed: id comes from
// a2, the others from their registers, and s0 to s2 are the three words at the caller's stack
// pointer, not the saved registers of those names.
struct Sound {
  u32 id, a1, a3, t0, t1, t2, t3, s0, s1, s2;
  bool operator==(const Sound&) const = default;
};

// Sets up a straight flight in mid-air that an update keeps alive: the gate is 1, the owner's
// motion and step are within the accepted values, and the flags are 0x11. Each test then changes
// the one or two fields it is about.
class ModelProjectileTest : public SceneObjectTest {
 protected:
  void SetUp() override {
    SceneObjectTest::SetUp();
    // Each state record gets a handler value taken from its own address, so that handler_is can
    // tell which state the object was switched to.
    for (u32 r : {MODEL_PROJECTILE_FALLBACK_STATE, MODEL_PROJECTILE_JOINT_FALLBACK_STATE, MODEL_PROJECTILE_RUN_STATE,
                  MODEL_PROJECTILE_SCENE_OFF_STATE, MODEL_PROJECTILE_OWNER_DONE_STATE, MODEL_PROJECTILE_END_STATE})
      put_handler(r, r & 0xFFFF);
    psp_store_u32(SOUND_MANAGER_PTR, 0x08DD0000);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    // The value 1 lets the projectile run; the scene-end test shows that both 0 and 2 end it.
    psp_store_u8(PROGRESS + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 1);
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08DD0000u);
      const u32 sp = reg(R_SP);
      sounds.push_back({reg(R_A2), reg(R_A1), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3), psp_load_u32(sp),
                        psp_load_u32(sp + 4), psp_load_u32(sp + 8)});
    });
    psp_store_u32(OBJECT + MANAGED_OBJECT_ID, 0x2E000042);
    psp_store_u32(OBJECT + MANAGED_OBJECT_SLOTS, NODE);
    // Bit 0x10 is set while the projectile is live: start adds it to 1, and an ending update takes
    // it away and leaves the rest.
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 0);
    psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_AGE, 3);
    psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_LIFETIME, 30);
    psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_SOUND_PHASE, 5);
    psp_store_u16(OWNER + LOBBY_CHARACTER_MOTION_CODE, 1000);
    psp_store_u8(OWNER + LOBBY_CHARACTER_ACTION_STEP, 30);
    // Origin (100, 200, 300, 400) and velocity (1, 2, 3, 4) differ on each axis, so a mixed-up
    // component changes the result.
    for (u32 j = 0; j < 4; ++j) {
      set(LOBBY_MODEL_PROJECTILE_ORIGIN + 4 * j, 100.0f * (j + 1));
      set(LOBBY_MODEL_PROJECTILE_VELOCITY + 4 * j, 1.0f + j);
    }
    set(LOBBY_MODEL_PROJECTILE_SPIN, 1.0f);
  }
  void update() {
    reg(R_A0) = OBJECT;
    run(lt::model_projectile_update::address);
  }
  // The start sound and the loop sound differ in their id alone. t2 is the address of the object's
  // position, not a copy of it.
  static Sound sound(u32 id) { return {id, 1, 0, 96, 0, OBJECT + MANAGED_OBJECT_POSITION, 2, 0, 0, 0}; }
  std::vector<Sound> sounds;
};

class ModelProjectileSpawnTest : public ModelProjectileTest {
 protected:
  void SetUp() override {
    ModelProjectileTest::SetUp();
    // Each word is filled with 0x77770000 plus its own offset, so a field the spawner leaves alone
    // can be recognised, and a field it should clear does not start at zero.
    for (u32 a = OBJECT + 96; a < OBJECT + LOBBY_MODEL_PROJECTILE_SIZE; a += 4) psp_store_u32(a, 0x77770000 + a - OBJECT);
    psp_store_u32(OBJECT + MANAGED_OBJECT_ID, 0x2E000042);
    fake_factory(gs::new_managed_class2e::address, OBJECT);
    slot_result = NODE;
    // Start and target are 60 apart on all four components, so an equal velocity is expected on
    // each, except for the height, which the flight ignores.
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(START + 4 * i, 10.0f * (i + 1));
      psp_store_float(MODEL_PROJECTILE_TARGET + 4 * i, 70.0f + 10.0f * i);
    }
    // Sixteen distinct bit patterns, compared later as words, show that the matrix is copied
    // unchanged and in order.
    for (u32 i = 0; i < 16; ++i) psp_store_u32(MATRIX + 4 * i, 0x3F000000 + i);
  }
  void spawn(u32 variant, u32 matrix) {
    reg(R_A0) = variant;
    reg(R_A1) = START;
    reg(R_A2) = matrix;
    reg(R_A3) = OWNER;
    // The argument is wider than the field: the sound phase is stored as a halfword, so 0x10007
    // must arrive as 7.
    reg(R_T0) = 0x10007;
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, 0x7777);  // the new object's leftover
    run(lt::model_projectile_spawn::address);
  }
};

TEST_F(ModelProjectileSpawnTest, FlightHeadsForTheTargetInTheGroundPlane) {
  spawn(0, MATRIX);
  EXPECT_EQ(inits(), std::vector<u32>{OBJECT});
  EXPECT_EQ(psp_load_u32(MANAGER + OBJECT_MANAGER_TAIL), OBJECT);
  EXPECT_EQ(byte(MANAGED_OBJECT_VARIANT), 0u);
  EXPECT_EQ(half(LOBBY_MODEL_PROJECTILE_MESH_GROUP), 55u);
  EXPECT_EQ(half(LOBBY_MODEL_PROJECTILE_LIFETIME), 30u);
  EXPECT_EQ(word(MANAGED_OBJECT_OWNER), OWNER);
  EXPECT_EQ(half(LOBBY_MODEL_PROJECTILE_SOUND_PHASE), 7u);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(word(LOBBY_MODEL_PROJECTILE_ORIENTATION + 4 * i), 0x3F000000 + i);
  EXPECT_EQ(word(LOBBY_MODEL_PROJECTILE_SIZE), 0x77770000u + LOBBY_MODEL_PROJECTILE_SIZE) << "nothing past the object";
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(fl(LOBBY_MODEL_PROJECTILE_ORIGIN + 4 * i), 10.0f * (i + 1));
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4 * i), 10.0f * (i + 1));
    EXPECT_EQ(word(LOBBY_MODEL_PROJECTILE_BURST_SCALE + 4 * i), 0u);
  }
  // The velocity is compared exactly, so the expectation multiplies by the reciprocal of the
  // 30-frame lifetime in the same way. The 60 units to cover give about 2 per frame.
  const f32 per_frame = 1.0f / 30.0f;
  EXPECT_EQ(fl(LOBBY_MODEL_PROJECTILE_VELOCITY), 60.0f * per_frame);
  EXPECT_EQ(fl(LOBBY_MODEL_PROJECTILE_VELOCITY + 4), 0.0f);
  EXPECT_EQ(fl(LOBBY_MODEL_PROJECTILE_VELOCITY + 8), 60.0f * per_frame);
  EXPECT_EQ(fl(LOBBY_MODEL_PROJECTILE_VELOCITY + 12), 60.0f * per_frame);
  EXPECT_EQ(word(MANAGED_OBJECT_SLOTS), NODE);
  EXPECT_EQ(slot_requests()[0].tag, 0x2Eu);
  EXPECT_EQ(state_word(OBJECT, 0), 0x7777004Cu) << "the fallback is not stored with a node";
}

TEST_F(ModelProjectileSpawnTest, ArcFlightHasItsHeightAndTheIdentity) {
  // The variant is kept as a byte, so 0x101 becomes 1. A zero matrix pointer asks for the identity
  // orientation.
  spawn(0x101, 0);
  EXPECT_EQ(byte(MANAGED_OBJECT_VARIANT), 1u);
  EXPECT_EQ(fl(LOBBY_MODEL_PROJECTILE_ARC_HEIGHT), 100.0f);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(fl(LOBBY_MODEL_PROJECTILE_ORIENTATION + 4 * i), i % 5 == 0 ? 1.0f : 0.0f);
}

TEST_F(ModelProjectileSpawnTest, WithoutANodeTheFallbacksAreStored) {
  slot_result = 0;
  spawn(0, 0);
  EXPECT_TRUE(handler_is(MODEL_PROJECTILE_FALLBACK_STATE));
  // The joint lookup may leave its output unset here, since this test looks at the stored state
  // and not at the position.
  fake_fn(eb::model_joint_position_get::address, [] {});
  reg(R_A0) = OWNER;
  reg(R_A1) = 10;
  reg(R_A2) = 2;
  run(lt::model_projectile_spawn_at_joint::address);
  EXPECT_TRUE(handler_is(MODEL_PROJECTILE_JOINT_FALLBACK_STATE));
}

TEST_F(ModelProjectileSpawnTest, AFullHeapMakesNothing) {
  fake_factory(gs::new_managed_class2e::address, 0);
  spawn(0, MATRIX);
  reg(R_A0) = OWNER;
  run(lt::model_projectile_spawn_at_joint::address);
  // Both spawners did ask the factory once. With no object returned, neither goes on to initialise
  // anything or to request a slot.
  EXPECT_EQ(made, 2u);
  EXPECT_TRUE(inits().empty());
  EXPECT_TRUE(slot_requests().empty());
}

TEST_F(ModelProjectileSpawnTest, JointBurstSitsAtTheJointPlusATurnedOffset) {
  plain_camera();
  // A rows: x -> -z, y -> y, z -> x; the offset (1, 2, 3) turns to (3, 2, -1) (dot products with the rows).
  for (u32 i = 0; i < 12; ++i) psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * i, 0.0f);
  // Byte offsets 8, 20 and 32 are column 2 of row 0, column 1 of row 1 and column 0 of row 2, as
  // rows are 16 bytes apart. The rows are therefore (0, 0, -1), (0, 1, 0) and (1, 0, 0).
  psp_store_float(CAMERA + CAMERA_TO_WORLD + 8, -1.0f);
  psp_store_float(CAMERA + CAMERA_TO_WORLD + 20, 1.0f);
  psp_store_float(CAMERA + CAMERA_TO_WORLD + 32, 1.0f);
  for (u32 i = 0; i < 4; ++i) psp_store_float(MODEL_PROJECTILE_JOINT_OFFSET + 4 * i, 1.0f + i);
  fake_fn(eb::model_joint_position_get::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], OWNER);
    EXPECT_EQ(guest_regs.r[R_A2], 0xFFFFFFFEu) << "the joint as a signed halfword";
    // The lookup writes three floats, matching the x, y and z that the spawner then uses for the
    // origin and position.
    for (u32 i = 0; i < 3; ++i) psp_store_float(guest_regs.r[R_A1] + 4 * i, 100.0f * (i + 1));
  });
  reg(R_A0) = OWNER;
  // The low halfword 0xFFFE is joint -2 once sign-extended. The variant below is likewise cut to
  // its low byte, from 0x302 to 2.
  reg(R_A1) = 0x1FFFE;
  reg(R_A2) = 0x302;
  run(lt::model_projectile_spawn_at_joint::address);
  EXPECT_EQ(byte(MANAGED_OBJECT_VARIANT), 2u);
  EXPECT_EQ(half(LOBBY_MODEL_PROJECTILE_MESH_GROUP), 23u);
  EXPECT_EQ(half(LOBBY_MODEL_PROJECTILE_LIFETIME), 10u);
  // The dot products of (1, 2, 3) with the three rows are -3, 2 and 1, which put the burst at (97,
  // 202, 301).
  const f32 at[3] = {100.0f - 3.0f, 200.0f + 2.0f, 300.0f + 1.0f};  // o.A0 = -3, o.A1 = 2, o.A2 = 1
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(fl(LOBBY_MODEL_PROJECTILE_ORIGIN + 4 * i), at[i]) << i;
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4 * i), at[i]) << i;
  }
  EXPECT_EQ(word(LOBBY_MODEL_PROJECTILE_ORIGIN + 12), 0x77770000u + LOBBY_MODEL_PROJECTILE_ORIGIN + 12) << "x, y, z only";
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(fl(LOBBY_MODEL_PROJECTILE_ORIENTATION + 4 * i), i % 5 == 0 ? 1.0f : 0.0f);
  for (u32 i = 0; i < 16; i += 4) {
    EXPECT_EQ(word(LOBBY_MODEL_PROJECTILE_VELOCITY + i), 0u);
    EXPECT_EQ(word(LOBBY_MODEL_PROJECTILE_BURST_SCALE + i), 0u);
  }
  EXPECT_EQ(word(MANAGED_OBJECT_SLOTS), NODE);
}

TEST_F(ModelProjectileTest, QueueStopsPastTheLifetime) {
  struct Case {
    u32 age;
    bool queued;
  };
  // The limit is inclusive and signed: age 30 equals the lifetime and is still queued, 31 is not,
  // and 0xFFFF counts as -1 and is queued, while 0x7FFF is far past the end.
  for (const Case c : {Case{30, true}, Case{31, false}, Case{0, true}, Case{0xFFFF, true}, Case{0x7FFF, false}}) {
    SCOPED_TRACE(c.age);
    forget_queued();
    psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_AGE, c.age);
    reg(R_A0) = OBJECT;
    run(lt::model_projectile_queue::address);
    if (c.queued) {
      EXPECT_EQ(queued(), (std::vector<Queued>{{5, NODE, NODE + MANAGED_SLOT_POSITION, 0}}));
    } else {
      EXPECT_TRUE(queued().empty());
    }
  }
}

TEST_F(ModelProjectileTest, StartLaunchesFlightsWithASound) {
  install_vtable(VTABLE_COPY);
  for (u32 v : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(v);
    sounds.clear();
    forget_hooks();
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, v);
    // The live bit is cleared before each start, so the 0x11 checked below has to come from the
    // start method.
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 1);
    reg(R_A0) = OBJECT;
    run(lt::model_projectile_start::address);
    EXPECT_EQ(half(LOBBY_MODEL_PROJECTILE_AGE), 0u);
    EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x11u);
    EXPECT_EQ(hooks(), std::vector<u32>{OBJECT});
    EXPECT_TRUE(handler_is(MODEL_PROJECTILE_RUN_STATE));
    // Variants 0 and 1 are the flights and are launched with sound 36. The burst and variant 3
    // start in silence but still enter the run state.
    if (v < 2) {
      EXPECT_EQ(sounds, std::vector<Sound>{sound(36)});
    } else {
      EXPECT_TRUE(sounds.empty());
    }
  }
}

TEST_F(ModelProjectileTest, TheLobbySceneEndingEndsEveryVariant) {
  for (u32 v : {0u, 1u, 2u}) {
    for (u32 flag : {0u, 2u}) {
      SCOPED_TRACE(v * 10 + flag);
      put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
      psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
      psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, v);
      // Phase 0 is the one at which a running flight plays its loop sound at once, so silence here
      // shows that the update ends before it gets to the sound.
      psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_SOUND_PHASE, 0);
      psp_store_u8(PROGRESS + GAME_SUB_PROGRESS_AREA_SOUND_GATE, flag);
      // The marker position and the age of 3 must both survive, since the ending frame neither
      // moves nor ages the projectile.
      psp_store_u32(OBJECT + MANAGED_OBJECT_POSITION, 0x1234);
      update();
      EXPECT_TRUE(handler_is(MODEL_PROJECTILE_SCENE_OFF_STATE));
      EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x01u);
      EXPECT_EQ(word(MANAGED_OBJECT_POSITION), 0x1234u);
      EXPECT_EQ(half(LOBBY_MODEL_PROJECTILE_AGE), 3u);
      EXPECT_TRUE(sounds.empty());
    }
  }
}

TEST_F(ModelProjectileTest, StraightFlightMovesFor76FramesThenRests) {
  struct Case {
    u32 age;
    bool moves;
  };
  // Movement covers ages 0 to 75, well past the lifetime of 30. The age is signed, so 0xFFFF is
  // -1: the flight sits one step before its origin, x = 99, and the counter wraps to 0.
  for (const Case c : {Case{0, true}, Case{30, true}, Case{75, true}, Case{76, false}, Case{0xFFFF, true}}) {
    SCOPED_TRACE(c.age);
    psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_AGE, c.age);
    // The -1 marker shows whether the position was written, as no moving case yields it on x, y or
    // z.
    for (u32 j = 0; j < 4; ++j) set(MANAGED_OBJECT_POSITION + 4 * j, -1.0f);
    update();
    // The position is worked out afresh from origin plus velocity times age, with the age before
    // it is advanced. At age 30 it is (130, 260, 390), whatever the previous position was.
    const f32 t = static_cast<f32>(static_cast<s16>(c.age));
    for (u32 j = 0; j < 3; ++j) EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4 * j), c.moves ? 100.0f * (j + 1) + (1.0f + j) * t : -1.0f);
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 12), -1.0f) << "the fourth word is not moved";
    // The node receives all four words in each case, also when the flight is at rest.
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(NODE + MANAGED_SLOT_POSITION + i), word(MANAGED_OBJECT_POSITION + i));
    EXPECT_EQ(half(LOBBY_MODEL_PROJECTILE_AGE), (c.age + 1) & 0xFFFF);
    EXPECT_EQ(fl(LOBBY_MODEL_PROJECTILE_SPIN), 1.0f);
  }
  // Neither passing the lifetime nor coming to rest ends a flight; the live bit is still set.
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x11u);
}

TEST_F(ModelProjectileTest, ArcFlightRisesAndFallsWhileSpinning) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 1);
  set(LOBBY_MODEL_PROJECTILE_ARC_HEIGHT, 100.0f);
  struct Case {
    u32 age;
    f32 lift;
  };
  // The lift is zero at launch, the full height of 100 at half the lifetime, age 15, and zero
  // again at 30. Later it stays zero, while x and z go on: age 75 gives x = 175 and z = 525.
  for (const Case c : {Case{0, 0.0f}, Case{15, 100.0f}, Case{30, 0.0f}, Case{75, 0.0f}}) {
    SCOPED_TRACE(c.age);
    psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_AGE, c.age);
    set(LOBBY_MODEL_PROJECTILE_SPIN, 1.0f);
    update();
    const f32 t = static_cast<f32>(c.age);
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION), 100.0f + 1.0f * t);
    // The height is the origin's plus the lift. The y velocity of 2 set by the fixture has no part
    // in it.
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4), 200.0f + c.lift);
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 8), 300.0f + 3.0f * t);
    EXPECT_EQ(fl(LOBBY_MODEL_PROJECTILE_SPIN), 1.0f - 0.040142573f);
    EXPECT_EQ(psp_load_u32(NODE + MANAGED_SLOT_POSITION + 4), word(MANAGED_OBJECT_POSITION + 4));
  }
  psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_AGE, 76);
  set(MANAGED_OBJECT_POSITION + 4, -1.0f);
  update();
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4), -1.0f);
  EXPECT_EQ(fl(LOBBY_MODEL_PROJECTILE_SPIN), 1.0f - 0.040142573f) << "no spin at rest";
}

TEST_F(ModelProjectileTest, FlightEndsWhenTheOwnersMotionChanges) {
  struct Case {
    u32 motion, step;
    bool ends;
  };
  // These cases bracket both limits: with step 30 the flight survives motion 1047 and ends at
  // 1048, and with motion 1000 it survives step 25 and ends at 24.
  for (const Case c : {Case{1048, 30, true}, Case{1047, 30, false}, Case{1000, 24, true}, Case{1000, 25, false}}) {
    SCOPED_TRACE(c.motion * 100 + c.step);
    sounds.clear();
    put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
    psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_AGE, 3);
    // With phase 0 the loop sound is due in this very frame, so the cases show that the owner test
    // comes first: an ending flight plays nothing and its phase stays 0.
    psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_SOUND_PHASE, 0);
    psp_store_u16(OWNER + LOBBY_CHARACTER_MOTION_CODE, c.motion);
    psp_store_u8(OWNER + LOBBY_CHARACTER_ACTION_STEP, c.step);
    update();
    // The age advances even in the frame that ends the flight, unlike when the scene ends.
    EXPECT_EQ(half(LOBBY_MODEL_PROJECTILE_AGE), 4u);
    if (c.ends) {
      EXPECT_TRUE(handler_is(MODEL_PROJECTILE_OWNER_DONE_STATE));
      EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x01u);
      EXPECT_TRUE(sounds.empty());
      EXPECT_EQ(half(LOBBY_MODEL_PROJECTILE_SOUND_PHASE), 0u);
    } else {
      EXPECT_EQ(state_word(OBJECT, 0), 0x9900u);
      EXPECT_EQ(sounds, std::vector<Sound>{sound(37)});
      EXPECT_EQ(half(LOBBY_MODEL_PROJECTILE_SOUND_PHASE), 1u);
    }
  }
}

TEST_F(ModelProjectileTest, LoopSoundPlaysEveryFifteenFrames) {
  struct Case {
    u32 phase;
    u32 first_sound;  // the call (1-based) that plays first
  };
  // From phase 7, eight updates bring the counter to 15 and the ninth plays. A phase already past
  // 15, such as 20, plays on the second update instead of waiting for the next multiple of 15.
  for (const Case c : {Case{0, 1}, Case{7, 9}, Case{20, 2}, Case{14, 2}}) {
    SCOPED_TRACE(c.phase);
    sounds.clear();
    psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_SOUND_PHASE, c.phase);
    std::vector<u32> played;
    // Running 15 calls past the first sound catches exactly one repeat. The age is not reset
    // between cases, so the 74 updates take it from 3 to 77, and the sound goes on past the
    // lifetime and after the flight has come to rest.
    for (u32 n = 1; n <= c.first_sound + 15; ++n) {
      const size_t before = sounds.size();
      update();
      if (sounds.size() != before) played.push_back(n);
    }
    EXPECT_EQ(played, (std::vector<u32>{c.first_sound, c.first_sound + 15}));
    for (const Sound& s : sounds) EXPECT_EQ(s, sound(37));
  }
}

TEST_F(ModelProjectileTest, JointBurstFollowsItsTrackAndEndsPastItsLifetime) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 2);
  psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_LIFETIME, 10);
  std::vector<f32> times;
  // The fake records the time passed to the track lookup and writes no scale, so the test covers
  // the arguments and not the interpolation.
  fake_fn(eb::key_lerp_vec3::address, [&] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    EXPECT_EQ(reg(R_A1), MODEL_PROJECTILE_BURST_SCALE_TRACK);
    EXPECT_EQ(reg(R_A2), OBJECT + LOBBY_MODEL_PROJECTILE_BURST_SCALE);
    times.push_back(guest_regs.f[12]);
  });
  psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_AGE, 0);
  u32 frames = 0;
  // The loop follows the live bit, and the limit of 20 keeps a burst that fails to end from
  // hanging the test.
  while ((word(MANAGED_OBJECT_FLAGS) & 0x10) != 0 && frames < 20) {
    update();
    ++frames;
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(NODE + MANAGED_SLOT_POSITION + i), word(MANAGED_OBJECT_POSITION + i));
  }
  // Ages 0 to 10 are all played, both ends included, which makes 11 frames for a lifetime of 10.
  // The track is read at the age before it advances, so the last time is 10.
  EXPECT_EQ(frames, 11u);
  EXPECT_EQ(times.size(), 11u);
  EXPECT_EQ(times.back(), 10.0f);
  EXPECT_TRUE(handler_is(MODEL_PROJECTILE_END_STATE));
  EXPECT_TRUE(sounds.empty());
  // An end request ends it at once.
  psp_store_u16(OBJECT + LOBBY_MODEL_PROJECTILE_AGE, 0);
  // 0x19 is the live flags plus bit 0x08, the end request. At age 0 the lifetime cannot be the
  // reason for ending, and afterwards the request bit is still set while 0x10 is gone.
  psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x19);
  put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
  update();
  EXPECT_TRUE(handler_is(MODEL_PROJECTILE_END_STATE));
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x09u);
}

TEST_F(ModelProjectileTest, OtherVariantsOnlyMoveTheNode) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 3);
  set(MANAGED_OBJECT_POSITION, 77.0f);
  update();
  // The position is still passed on to the node, but the age, the sound phase and the sounds
  // belong to the known variants and stay as they were.
  EXPECT_EQ(psp_load_float(NODE + MANAGED_SLOT_POSITION), 77.0f);
  EXPECT_EQ(half(LOBBY_MODEL_PROJECTILE_AGE), 3u);
  EXPECT_EQ(half(LOBBY_MODEL_PROJECTILE_SOUND_PHASE), 5u);
  EXPECT_TRUE(sounds.empty());
}

}  // namespace
