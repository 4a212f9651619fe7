// The lobby splash object: its three spawners, the per-frame method's mode test, ageing and
// lifetime, the queue's passes and the draw's alpha test, colours and blend.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/lobby_task/area_initialisers/scene_object_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/lobby_task/lobby_splash_object.h"

namespace {

namespace lt = game::lobby_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses chosen for the records the tests plant. The code under test sees them only as
// register values and as pointers stored in guest memory.
constexpr u32 CHARACTER = 0x08DA0000;
constexpr u32 POINT = 0x08DA1000;
constexpr u32 TRACK = 0x08DA2000;
constexpr u32 SCALE = 0x08DA3000;
constexpr u32 COLOUR = 0x08DA4000;
constexpr u32 OWNER_RECORD = 0x08DA5000;
constexpr u32 PLAYERS = 0x08DB0000;
constexpr u32 PROGRESS = 0x08DC0000;
constexpr u32 VTABLE_COPY = 0x08DC1000;
constexpr u32 MODEL = 0x08DD0000;
constexpr u32 DRAW_SET = 0x08DE0000;
constexpr u32 SOUNDS = 0x08DF0000;
// Two pi is given by its bits, so angle expectations built from it can be compared exactly rather
// than within a tolerance.
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// Drives each guest function through registers: arguments go in a0 upwards, floats in f12, and
// results are read back as fields of the object at OBJECT. Calls out of the function are replaced
// by fakes that record or check what they receive.
class SplashObjectTest : public SceneObjectTest {
 protected:
  void SetUp() override {
    SceneObjectTest::SetUp();
    // Each state record gets the low 16 bits of its own address as its handler word, so a check of
    // the object's state can tell which record was copied in.
    for (u32 r : {SPLASH_THROWN_FALLBACK_STATE, SPLASH_SINKER_FALLBACK_STATE, SPLASH_ROAMER_FALLBACK_STATE, SPLASH_OBJECT_RUN_STATE,
                  SPLASH_OBJECT_MODE_OFF_STATE, SPLASH_OBJECT_END_STATE, SPLASH_SINKER_END_STATE, SPLASH_ROAMER_END_STATE})
      put_handler(r, r & 0xFFFF);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    // 2 is the one mode in which the update keeps an object going; UpdateEndsWhenTheModeIsNotTwo
    // overwrites it.
    psp_store_u8(PROGRESS + GAME_SUB_PROGRESS_AREA_SOUND_GATE, 2);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    // A non-zero index, so the sinker's player lookup shows that it really read this byte.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
    psp_store_u32(OBJECT + MANAGED_OBJECT_ID, 0x30000042);
    psp_store_u32(OBJECT + MANAGED_OBJECT_SLOTS, NODE);
    // Bit 0x10 is the one the update clears to end an object, leaving 0x01; the ageing test loops
    // on it.
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, MODEL);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, DRAW_SET);
    // All four components differ, and the character's are ten times the point's, so a swapped
    // component or a wrong source changes a checked value.
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(CHARACTER + LOBBY_CHARACTER_POSITION + 4 * i, 100.0f * (i + 1));
      psp_store_float(POINT + 4 * i, 10.0f * (i + 1));
    }
  }
  // Fills the object from offset 40 up with 0x7777 over the word's own offset (offset 40 holds
  // 0x77770028), so a field the spawner leaves alone can be recognised. Call it before setting any
  // object field, because it overwrites them.
  void spawn_ready() {
    for (u32 a = OBJECT + 40; a < OBJECT + LOBBY_SPLASH_OBJECT_SIZE; a += 4) psp_store_u32(a, 0x77770000 + a - OBJECT);
    fake_factory(gs::new_managed_class30::address, OBJECT);
    slot_result = NODE;
  }
  void update() {
    reg(R_A0) = OBJECT;
    run(lt::splash_object_update::address);
  }
};

TEST_F(SplashObjectTest, ThrownObjectStartsBesideTheCharacter) {
  spawn_ready();
  // The offset's fourth component is 4, yet the position's w is expected to stay 400: only x, y
  // and z are moved.
  for (u32 i = 0; i < 4; ++i) psp_store_float(SPLASH_THROWN_OFFSET + 4 * i, 1.0f + i);
  psp_store_u32(CHARACTER + LOBBY_CHARACTER_HEADING, 0);
  std::vector<u32> effect;
  // This runs in the middle of the spawn. The track word must still hold the fill pattern here and
  // be 0 after the return, which fixes the order of the two steps.
  fake_fn(gs::spawn_class12_at_position_angles::address, [&] {
    effect = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)};
    EXPECT_EQ(word(LOBBY_SPLASH_OBJECT_COLOUR_TRACK), 0x77770000u + LOBBY_SPLASH_OBJECT_COLOUR_TRACK) << "the track is stored last";
  });
  std::vector<u32> sound;
  // The first eight arguments arrive in a0 to a3 and t0 to t3; the ninth is on the guest stack, so
  // it has to be read while the call is in progress.
  fake_fn(eb::sound_effect_request::address, [&] {
    sound = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3), psp_load_u32(reg(R_SP))};
  });
  // This and the next argument carry bits above their field's width: 0x105 must be stored as the
  // byte 5 and 0x10009 as the halfword 9.
  reg(R_A0) = 0x105;
  reg(R_A1) = 0x10009;
  reg(R_A2) = CHARACTER;
  guest_regs.f[12] = 0.5f;
  run(lt::splash_object_spawn_thrown::address);
  EXPECT_EQ(byte(MANAGED_OBJECT_VARIANT), 5u);
  EXPECT_EQ(half(LOBBY_SPLASH_OBJECT_LIFETIME), 9u);
  EXPECT_EQ(word(MANAGED_OBJECT_OWNER), CHARACTER);
  EXPECT_EQ(half(LOBBY_SPLASH_OBJECT_MESH_GROUP), 41u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_BASE + 4 * i), 100.0f * (i + 1)) << "the base keeps the character's position";
  // Heading 0: phi = -pi/2, so the offset (1, 2, 3) moves by (-3, 2, 1).
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION), 97.0f, 1e-4f);
  // Height takes no part in the turn, so 200 + 2 is exact, while x and z pass through sine and
  // cosine and need a tolerance.
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4), 202.0f);
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION + 8), 301.0f, 1e-4f);
  EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 12), 400.0f);
  // About minus 10 degrees in radians.
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_ANGLES), -0.17453294f);
  for (u32 i = 1; i < 4; ++i) EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_ANGLES + 4 * i), 0.0f);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_SCALE + 4 * i), i < 3 ? 1.0f : 0.0f);
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_DEPTH), 0.0f);
  const f32 velocity[4] = {0.0f, 10.0f, 100.0f, 0.0f};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_VELOCITY + 4 * i), velocity[i]);
  // Angles are passed as 65536ths of a turn, with 0.5 added before truncation. Minus 10 degrees is
  // -1820.44, which becomes -1819.94 and then -1819, or 0xF8E5. Heading 0 gives 0, and taking off
  // 0x4000 leaves 0xC000.
  EXPECT_EQ(effect, (std::vector<u32>{OBJECT + MANAGED_OBJECT_POSITION, 10, 0xF8E5, 0xC000}));
  EXPECT_EQ(sound, (std::vector<u32>{SOUNDS, 6, 56, 0, 128, 5, 0, 0, 0}));
  EXPECT_EQ(word(LOBBY_SPLASH_OBJECT_COLOUR_TRACK), 0u);
  EXPECT_EQ(word(MANAGED_OBJECT_SLOTS), NODE);
  EXPECT_EQ(slot_requests()[0].tag, 0x30u);
}

TEST_F(SplashObjectTest, ThrownObjectTurnsWithTheHeading) {
  spawn_ready();
  for (u32 i = 0; i < 4; ++i) psp_store_float(SPLASH_THROWN_OFFSET + 4 * i, 1.0f + i);
  // The word has to be read as signed: -16384 of 65536 is -90 degrees, whereas an unsigned reading
  // would give a huge angle.
  psp_store_u32(CHARACTER + LOBBY_CHARACTER_HEADING, 0xFFFFC000);  // minus a quarter turn
  std::vector<u32> effect;
  fake_fn(gs::spawn_class12_at_position_angles::address, [&] { effect = {reg(R_A2), reg(R_A3)}; });
  fake_fn(eb::sound_effect_request::address, [] {});
  reg(R_A0) = 0;
  reg(R_A1) = 9;
  reg(R_A2) = CHARACTER;
  guest_regs.f[12] = 1.0f;
  run(lt::splash_object_spawn_thrown::address);
  // Worked step by step: -16384 * 360 / 65536 is -90, over 360 is -0.25, times two pi is about
  // -1.5708. The comparison below is exact, so regrouping these operations could change the last
  // bit.
  const f32 heading = -16384.0f * 360.0f / 65536.0f / 360.0f * TWO_PI;
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_ANGLES + 4), heading);
  // phi = -pi: the offset moves by (-1, 2, -3).
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION), 99.0f, 1e-4f);
  EXPECT_NEAR(fl(MANAGED_OBJECT_POSITION + 8), 297.0f, 1e-4f);
  EXPECT_EQ(effect, (std::vector<u32>{0xF8E5, 0x8001}));  // -16383.5 truncates to 0xC001; minus 0x4000
}

TEST_F(SplashObjectTest, SinkerBelongsToTheLocalPlayer) {
  spawn_ready();
  // The owner is not an argument of this spawner: it comes from the player table, looked up with
  // the manager pointer and the index 3 planted in SetUp.
  fake_fn(eb::player_table_get::address, [this] {
    EXPECT_EQ(reg(R_A0), PLAYERS);
    EXPECT_EQ(reg(R_A1), 3u);
    reg(R_V0) = CHARACTER;
  });
  // The order matters: the first roll feeds the depth and the second the third angle, where 16384
  // / 65536 is 0.25 of a turn.
  rolls = {35, 16384};  // depth 5 + 80; roll a quarter turn
  reg(R_A0) = 1;
  // Again wider than the fields: 0x20011 is kept as 0x11, and 0x1F7 below as the byte 0xF7.
  reg(R_A1) = 0x20011;
  reg(R_A2) = 0x1F7;
  reg(R_A3) = POINT;
  reg(R_T0) = TRACK;
  run(lt::splash_object_spawn_sinker::address);
  EXPECT_EQ(byte(MANAGED_OBJECT_VARIANT), 1u);
  EXPECT_EQ(half(LOBBY_SPLASH_OBJECT_LIFETIME), 0x11u);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_STATE), 0xF7u);
  EXPECT_EQ(word(MANAGED_OBJECT_OWNER), CHARACTER);
  EXPECT_EQ(half(LOBBY_SPLASH_OBJECT_MESH_GROUP), 94u);
  // Unlike the thrown object, nothing is added to the position, so it and the base both start at
  // the given point.
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4 * i), 10.0f * (i + 1));
    EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_BASE + 4 * i), 10.0f * (i + 1));
    EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_SCALE + 4 * i), i < 3 ? 1.0f : 0.0f);
  }
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_DEPTH), 85.0f);
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_ANGLES), 0.0f);
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_ANGLES + 4), 0.0f);
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_ANGLES + 8), 16384.0f * 360.0f / 65536.0f / 360.0f * TWO_PI);
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_ANGLES + 12), 0.0f);
  EXPECT_EQ(word(LOBBY_SPLASH_OBJECT_COLOUR_TRACK), TRACK);
}

TEST_F(SplashObjectTest, RoamerTakesItsScaleAndColour) {
  spawn_ready();
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(SCALE + 4 * i, 2.0f + i);
    // 255 checks that the colour bytes are read as unsigned; a signed read would give -1.
    psp_store_u8(COLOUR + i, i == 0 ? 255 : 7 * i);
  }
  // A fourth byte that must be ignored: the velocity's w is later expected to keep its fill
  // pattern.
  psp_store_u8(COLOUR + 3, 99);
  reg(R_A0) = 2;
  reg(R_A1) = 0x10033;
  reg(R_A2) = OWNER_RECORD;
  reg(R_A3) = POINT;
  reg(R_T0) = SCALE;
  reg(R_T1) = COLOUR;
  run(lt::splash_object_spawn_roamer::address);
  EXPECT_EQ(byte(MANAGED_OBJECT_VARIANT), 2u);
  EXPECT_EQ(word(MANAGED_OBJECT_OWNER), OWNER_RECORD);
  EXPECT_EQ(byte(LOBBY_SPLASH_OBJECT_ROAM_STATE), 0u);
  // For a roamer the second argument is the mesh group, cut to 16 bits; for the other two spawners
  // it is the lifetime, which is left untouched here.
  EXPECT_EQ(half(LOBBY_SPLASH_OBJECT_MESH_GROUP), 0x33u);
  EXPECT_EQ(half(LOBBY_SPLASH_OBJECT_LIFETIME), 0x7777u) << "not set";
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(fl(MANAGED_OBJECT_POSITION + 4 * i), 10.0f * (i + 1));
    EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_BASE + 4 * i), 10.0f * (i + 1));
    EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_SCALE + 4 * i), i < 3 ? 2.0f + i : 0.0f);
    EXPECT_EQ(word(LOBBY_SPLASH_OBJECT_ANGLES + 4 * i), 0u);
  }
  // A roamer keeps its colour in the velocity fields as floats, and the draw reads it from there.
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_VELOCITY), 255.0f);
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_VELOCITY + 4), 7.0f);
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_VELOCITY + 8), 14.0f);
  EXPECT_EQ(word(LOBBY_SPLASH_OBJECT_VELOCITY + 12), 0x77770000u + LOBBY_SPLASH_OBJECT_VELOCITY + 12);
  // About 5 degrees in radians.
  EXPECT_EQ(fl(LOBBY_SPLASH_OBJECT_DEPTH), 0.08726647f);
  EXPECT_EQ(word(LOBBY_SPLASH_OBJECT_COLOUR_TRACK), 0u);
}

TEST_F(SplashObjectTest, SpawnersStoreTheirFallbacksAndStopOnAFullHeap) {
  fake_fn(gs::spawn_class12_at_position_angles::address, [] {});
  fake_fn(eb::sound_effect_request::address, [] {});
  fake_fn(eb::player_table_get::address, [] { guest_regs.r[R_V0] = CHARACTER; });
  struct Case {
    u32 spawner, fallback;
    // How many random rolls the spawner takes; the sinker needs two, for its depth and its angle.
    size_t draws;
  };
  const Case cases[] = {{lt::splash_object_spawn_thrown::address, SPLASH_THROWN_FALLBACK_STATE, 0},
                        {lt::splash_object_spawn_sinker::address, SPLASH_SINKER_FALLBACK_STATE, 2},
                        {lt::splash_object_spawn_roamer::address, SPLASH_ROAMER_FALLBACK_STATE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spawner);
    spawn_ready();
    // The object is obtained but its slot is not, which must leave the object in the spawner's
    // fallback state.
    slot_result = 0;
    rolls.assign(c.draws, 1);
    reg(R_A2) = CHARACTER;
    reg(R_A3) = POINT;
    reg(R_T0) = SCALE;
    reg(R_T1) = COLOUR;
    run(c.spawner);
    EXPECT_TRUE(handler_is(c.fallback));
  }
  // Now the factory itself returns 0, so no spawner may initialise anything. The earlier
  // initialisations are forgotten first, so that an empty list proves it.
  fake_factory(gs::new_managed_class30::address, 0);
  forget_inits();
  for (const Case& c : cases) run(c.spawner);
  EXPECT_TRUE(inits().empty());
  // The count runs over both loops: the single call comes from the thrown object in the first.
  EXPECT_EQ(calls(eb::sound_effect_request::address), 1u) << "no sound without an object";
}

TEST_F(SplashObjectTest, StartAttachDestroyFollowTheTemplate) {
  install_vtable(VTABLE_COPY);
  // Bit 0x10 is left clear so the start has to raise it, giving 0x11.
  psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 1);
  reg(R_A0) = OBJECT;
  run(lt::splash_object_start::address);
  EXPECT_EQ(half(LOBBY_SPLASH_OBJECT_AGE), 0u);
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x11u);
  EXPECT_EQ(hooks(), std::vector<u32>{OBJECT});
  EXPECT_TRUE(handler_is(SPLASH_OBJECT_RUN_STATE));
  slot_result = NODE;
  reg(R_A0) = OBJECT;
  run(lt::splash_object_attach_node::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(slot_requests()[0].tag, 0x30u);
  u32 seen = 0;
  // The vtable is sampled at the moment the base destructor is called. The object still points to
  // the copy installed above, so a match proves that destroy put the class's own vtable back
  // first.
  fake_fn(gs::managed_object_destruct::address, [&] { seen = word(MANAGED_OBJECT_VTABLE); });
  fake_fn(gs::managed_object_delete::address, [] {});
  reg(R_A0) = OBJECT;
  // With 0 in a1 the object is destructed but its memory is not released.
  reg(R_A1) = 0;
  run(lt::splash_object_destroy::address);
  EXPECT_EQ(seen, SPLASH_OBJECT_VTABLE);
  EXPECT_EQ(calls(gs::managed_object_delete::address), 0u);
}

TEST_F(SplashObjectTest, QueueUsesPassFiveForRoamers) {
  for (const auto& [v, pass] : std::vector<std::pair<u32, u32>>{{2, 5}, {0, 7}, {1, 7}, {3, 7}}) {
    // Cleared each round so the comparison also proves that exactly one entry is queued per call.
    forget_queued();
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, v);
    reg(R_A0) = OBJECT;
    run(lt::splash_object_queue::address);
    EXPECT_EQ(queued(), (std::vector<Queued>{{pass, NODE, NODE + MANAGED_SLOT_POSITION, 0}}));
    EXPECT_EQ(reg(R_V0), 1u);
  }
}

TEST_F(SplashObjectTest, UpdateEndsWhenTheModeIsNotTwo) {
  for (u32 mode : {0u, 1u, 3u}) {
    // Planted again each round; otherwise the state left by the previous mode would satisfy the
    // check by itself.
    put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
    psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x11);
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 3);
    psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_AGE, 2);
    psp_store_u8(PROGRESS + GAME_SUB_PROGRESS_AREA_SOUND_GATE, mode);
    update();
    EXPECT_TRUE(handler_is(SPLASH_OBJECT_MODE_OFF_STATE));
    EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x01u);
    // The age is unchanged, so the mode test ends the update before any ageing.
    EXPECT_EQ(half(LOBBY_SPLASH_OBJECT_AGE), 2u);
  }
}

TEST_F(SplashObjectTest, OtherVariantsAgeAndEndByLifetime) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 3);
  psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_LIFETIME, 2);
  psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_AGE, 0);
  set(MANAGED_OBJECT_POSITION, 12.0f);
  u32 frames = 0;
  // The limit of 10 keeps the loop finite if the object fails to end.
  while ((word(MANAGED_OBJECT_FLAGS) & 0x10) != 0 && frames < 10) {
    update();
    ++frames;
  }
  // With a lifetime of 2 the object survives two updates and the third ends it.
  EXPECT_EQ(frames, 3u);
  EXPECT_TRUE(handler_is(SPLASH_OBJECT_END_STATE));
  EXPECT_EQ(psp_load_float(NODE + MANAGED_SLOT_POSITION), 12.0f);
  // The age goes back to 0 so the lifetime cannot be the cause: the added flag 0x08 must end the
  // object in a single update.
  psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_AGE, 0);
  psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 0x19);
  put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
  update();
  EXPECT_TRUE(handler_is(SPLASH_OBJECT_END_STATE));
}

TEST_F(SplashObjectTest, RoamersNeverAge) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 2);
  // A lifetime of 0 would end an ageing object during these three updates, so surviving them with
  // age 0 shows that roamers skip the count.
  psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_LIFETIME, 0);
  psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_AGE, 0);
  psp_store_u8(OBJECT + LOBBY_SPLASH_OBJECT_ROAM_STATE, 7);  // a state that does nothing
  psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER_RECORD);
  fake_fn(eb::player_table_get::address, [] { guest_regs.r[R_V0] = CHARACTER; });
  fake_fn(eb::actor_byte_pair_equals::address, [] { guest_regs.r[R_V0] = 0; });
  set(MANAGED_OBJECT_POSITION, 12.0f);
  put_handler(OBJECT + MANAGED_OBJECT_STATE, 0x9900);
  for (u32 n = 0; n < 3; ++n) update();
  EXPECT_EQ(half(LOBBY_SPLASH_OBJECT_AGE), 0u);
  EXPECT_EQ(word(MANAGED_OBJECT_FLAGS), 0x11u);
  EXPECT_EQ(state_word(OBJECT, 0), 0x9900u);
  EXPECT_EQ(psp_load_float(NODE + MANAGED_SLOT_POSITION), 12.0f);
}

// Adds fakes for the model calls the draw makes, recording the matrix and the part settings in
// call order.
class SplashObjectDrawTest : public SplashObjectTest {
 protected:
  struct Seen {
    // Here kind is the index into kinds: 0 alpha, 1 colour, 2 second colour, 3 word 4. Values a
    // call does not take are stored as 0.
    u32 kind, a, b, c;
    bool operator==(const Seen&) const = default;
  };
  void SetUp() override {
    SplashObjectTest::SetUp();
    // Wider than a byte on purpose: the part setters must receive the whole 0x129, the model draw
    // only its low byte 0x29.
    psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_MESH_GROUP, 0x129);
    psp_store_u16(OBJECT + LOBBY_SPLASH_OBJECT_AGE, 4);
    psp_store_u32(OBJECT + LOBBY_SPLASH_OBJECT_COLOUR_TRACK, 0);
    for (u32 i = 0; i < 4; ++i) {
      set(LOBBY_SPLASH_OBJECT_SCALE + 4 * i, 2.0f);
      set(LOBBY_SPLASH_OBJECT_ANGLES + 4 * i, 0.0f);
      set(MANAGED_OBJECT_POSITION + 4 * i, 5.0f + i);
    }
    set(LOBBY_SPLASH_OBJECT_VELOCITY, 255.0f);
    set(LOBBY_SPLASH_OBJECT_VELOCITY + 4, 0.0f);
    set(LOBBY_SPLASH_OBJECT_VELOCITY + 8, 12.9f);
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
      matrix.clear();
      // Copied during the call, since the matrix is handed over only as a guest address.
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
    });
    const u32 kinds[4] = {eb::model_part_alpha_set::address, eb::model_part_color_set::address, eb::model_part_color2_set::address,
                          eb::model_set_word4::address};
    for (u32 k = 0; k < 4; ++k)
      fake_fn(kinds[k], [this, k] {
        EXPECT_EQ(reg(R_A0), MODEL);
        EXPECT_EQ(reg(R_A1), 0x129u);
        // Only the two colour setters take three components; for the others a3 and t0 could hold
        // leftovers, so 0 is recorded.
        seen.push_back({k, reg(R_A2), k == 1 || k == 2 ? reg(R_A3) : 0, k == 1 || k == 2 ? reg(R_T0) : 0});
      });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), DRAW_SET);
      EXPECT_EQ(reg(R_A3), 0x29u);
      // The fake draw appends a marker word and advances the cursor, so the list shows which
      // commands come before the draw and which after.
      const u32 c = psp_load_u32(GE_LIST_CURSOR_PTR);
      psp_store_u32(c, 0x55000000);
      psp_store_u32(GE_LIST_CURSOR_PTR, c + 4);
    });
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), TRACK);
      EXPECT_EQ(reg(R_A2), 4u);
      // Stored little-endian, the bytes are 0A, 1E, 14, 28: red, green, blue, then alpha, as the
      // track rows of the table expect.
      psp_store_u32(reg(R_A3), 0x28141E0A);
    });
  }
  void draw() {
    reg(R_A0) = OBJECT;
    reg(R_A1) = NODE;
    run(lt::splash_object_draw::address);
  }
  std::vector<f32> matrix;
  std::vector<Seen> seen;
};

TEST_F(SplashObjectDrawTest, ColoursByTrackRoamerOrWhite) {
  struct Case {
    u32 variant, track;
    std::vector<Seen> seen;
    std::vector<u32> ge;
  };
  // A track overrides the variant's colour and supplies the alpha. Without one, a roamer sets both
  // colours from its velocity fields (12.9 truncates to 12) and variant 0 sets only the second, to
  // white. Roamers also omit the command word before the draw.
  const Case cases[] = {
      {0, 0, {{0, 255, 0, 0}, {2, 255, 255, 255}, {3, 1, 0, 0}}, {0xDBFF0006, 0x55000000, 0xDBFF8007}},
      {2, 0, {{0, 255, 0, 0}, {1, 255, 0, 12}, {2, 255, 0, 12}, {3, 1, 0, 0}}, {0x55000000, 0xDBFF8007}},
      {2, TRACK, {{0, 0x28, 0, 0}, {2, 0x0A, 0x1E, 0x14}, {3, 1, 0, 0}}, {0x55000000, 0xDBFF8007}},
      {1, TRACK, {{0, 0x28, 0, 0}, {2, 0x0A, 0x1E, 0x14}, {3, 1, 0, 0}}, {0xDBFF0006, 0x55000000, 0xDBFF8007}},
  };
  for (const Case& c : cases) {
    // The trace number is the variant times ten, plus one with a track: 21 is a roamer with a
    // track.
    SCOPED_TRACE(c.variant * 10 + (c.track != 0));
    seen.clear();
    // The cursor is rewound so that each case's commands start at the head of the list.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, c.variant);
    psp_store_u32(OBJECT + LOBBY_SPLASH_OBJECT_COLOUR_TRACK, c.track);
    draw();
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(ge(), c.ge);
  }
}

TEST_F(SplashObjectDrawTest, MatrixIsScaledThenTurnedAboutXYZ) {
  set(LOBBY_SPLASH_OBJECT_SCALE + 4, 3.0f);
  set(LOBBY_SPLASH_OBJECT_ANGLES + 4, std::bit_cast<f32>(0x3FC90FDBu));  // a quarter turn about y
  draw();
  // x axis (2, 0, 0) -> (0, 0, -2); y axis (0, 3, 0) stays; z axis (0, 0, 2) -> (2, 0, 0).
  const f32 expected[16] = {0, 0, -2, 0, 0, 3, 0, 0, 2, 0, 0, 0, 5, 6, 7, 1};
  // The last row is the position with w fixed at 1, although the object's stored w is 8. The
  // tolerance is needed because the cosine of a float quarter turn is not exactly 0.
  for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], expected[i], 1e-6f) << i;
}

}  // namespace
