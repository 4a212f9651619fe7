// The triggered drop: the initialiser's arming, the start's place and state, the wait for the
// local actor (rectangle or presence), the fall with its first sounds and spawn, the landing
// effect and bounces, the hold while down, the rise with its second sounds, and the draw.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/triggered_drop.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/task_actor_slots.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Made-up guest addresses, spaced so that the blocks never overlap. Actor slot n lies at ACTORS +
// 0x1000 * n, so only slots 0 to 15 fit before TASK_MANAGER.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 GAME_STATE = 0x08DB0000;
constexpr u32 SLOTS = 0x08DC0000;
constexpr u32 ACTORS = 0x08DE0000;  // 0x1000 bytes each
constexpr u32 TASK_MANAGER = 0x08DF0000;
constexpr u32 CAMERA = 0x08E00000;
constexpr u32 OLD_HANDLER = 0x0A000000;
// The raised height in the table and the height where a fall must stop: 2000 - 1750 = 250.
constexpr f32 TOP = 2000.0f;
constexpr f32 FLOOR = TOP - 1750.0f;

// Runs the drop's routines on one record in emulated memory. Outside calls are replaced by fakes,
// and the sound, spawn and landing calls each leave a text line, so a test can compare both order
// and arguments.
class TriggeredDropTest : public CallLinesOf<AreaLeafTest> {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Fills the record with a recognisable pattern first, so a field the code fails to write shows
    // up. The fields a test needs are stored over it afterwards.
    for (u32 a = RECORD; a < RECORD + 80; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u8(RECORD + AREA_SUB_RECORD_KIND, 20);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u8(RECORD + AREA_TRIGGERED_DROP_VARIANT, 1);
    // Every table entry has its own x, which tells a test which one was used: raised gives 100 for
    // variant 0 and 101 for variant 1, placed gives -1 and -2.
    for (u32 v = 0; v < 2; ++v) {
      const f32 raised[3] = {100.0f + v, TOP, 300.0f + v}, placed[3] = {-1.0f - v, -2.0f - v, -3.0f - v};
      for (u32 i = 0; i < 3; ++i) {
        psp_store_float(TRIGGERED_DROP_RAISED + 12 * v + 4 * i, raised[i]);
        psp_store_float(TRIGGERED_DROP_PLACED + 12 * v + 4 * i, placed[i]);
      }
    }
    // Armed by default. Tests of the unarmed record must overwrite this word.
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, AREA_TRIGGERED_DROP_ARMED);
    // The area check answers from the set of actors the test put in the area. The area word stored
    // in the actor plays no part in the answer.
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = here.count(reg(R_A0)) ? 1 : 0; });
    logged_line(gt::actor_request_sound::address, "sound", [](const guest_call& c) {
      // The line holds the sound number, the actor's offset from ACTORS (0x6000 is slot 6), the
      // signed third argument and which of the two sound places was passed.
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(0) - ACTORS) + " " +
                    std::to_string(static_cast<s32>(c.arg(2))) + (c.arg(5) == TRIGGERED_DROP_SOUND_AT_1 ? " at 1" : c.arg(5) == TRIGGERED_DROP_SOUND_AT_2 ? " at 2" : " at ?");
    }, [this] {
      // These arguments are the same for every sound, so they are checked here and left out of the
      // line.
      EXPECT_EQ(reg(R_A3), 128u);
      EXPECT_EQ(reg(R_T0), 20u);
      EXPECT_EQ(reg(R_T2), 10u);
    });
    logged_line(gt::spawn_task_object_21::address, "spawn", {}, [this] {
      EXPECT_EQ(reg(R_A0), TASK_MANAGER);
      EXPECT_EQ(reg(R_A2), 5u);
      EXPECT_EQ(reg(R_T0), 0u);
      // The point is passed by address, so its words are read while the call is running.
      const u32 p = reg(R_A1);
      note(" " + std::to_string(reg(R_A3)) + " " + std::to_string(psp_load_float(p)) + " " +
                    std::to_string(psp_load_float(p + 4)) + " " + std::to_string(psp_load_float(p + 8)));
      EXPECT_EQ(psp_load_u32(p + 12), 0u);  // the point's fourth word
    });
    logged_line(eb::camera_shake_start_at::address, "landing", {}, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 5u);
      EXPECT_EQ(reg(R_A2), RECORD + AREA_TRIGGERED_DROP_POSITION);
      // Adds the height the record holds at the moment of the call. A line with 250 therefore
      // shows that the height was clamped before the effect was started.
      note(" " + std::to_string(psp_load_float(reg(R_A2) + 4)));
    });
  }
  // An actor in SLOT of KIND; in this area when IN_AREA.
  void actor(u32 slot, u32 kind, bool in_area, f32 x = 12000.0f, f32 z = 20000.0f) {
    const u32 a = ACTORS + 0x1000 * slot;
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * slot, a);
    psp_store_u8(a + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_float(a + GAME_ACTOR_POSITION, x);
    psp_store_float(a + GAME_ACTOR_POSITION_Z, z);
    // A height unlike any other in these tests, so that a spawn at y 77 can only have taken it
    // from the actor.
    psp_store_float(a + GAME_ACTOR_GROUND_HEIGHT, 77.0f);
    psp_store_u16(a + GAME_ACTOR_AREA, 0x0300 + slot);
    if (in_area) here.insert(a);
  }
  static u32 state() { return psp_load_u8(RECORD + AREA_TRIGGERED_DROP_STATE); }
  static f32 y() { return psp_load_float(RECORD + AREA_TRIGGERED_DROP_POSITION + 4); }
  static f32 speed() { return psp_load_float(RECORD + AREA_TRIGGERED_DROP_SPEED); }
  // Runs a single update. State, height and speed live in the record, so repeated calls carry on
  // from one another.
  void update() {
    reg(R_A0) = RECORD;
    run(gs::area_triggered_drop_update::address);
  }
  void start() {
    reg(R_A0) = RECORD;
    run(gs::area_triggered_drop_start::address);
  }
  // Addresses of the actors that count as being in the record's area. It must be cleared between
  // cases, or actors from an earlier case would still be found.
  std::set<u32> here;
};

TEST_F(TriggeredDropTest, InitKeepsTheVariantAndArmsTheGameState) {
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0x100);
  put_handler(TRIGGERED_DROP_START_STATE, 0x0C000000);
  reg(R_A0) = RECORD;
  // Only the low byte of 0x301 may end up as the variant: 1, in place of the stale 7 stored below.
  reg(R_A1) = 0x301;
  // The drop's own bytes from +52 are the start's to set: the init leaves them as they are.
  psp_store_u8(RECORD + AREA_TRIGGERED_DROP_STATE, 0x51);
  psp_store_u8(RECORD + AREA_TRIGGERED_DROP_BOUNCES, 0x52);
  psp_store_u16(RECORD + AREA_TRIGGERED_DROP_COUNTER, 0x5153);
  psp_store_u8(RECORD + AREA_TRIGGERED_DROP_VARIANT, 7);
  run(gs::area_triggered_drop_init::address);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_TRIGGERED_DROP_VARIANT), 1u);
  // The armed bit is added to the word, 0x100 becoming 0x102, so other game-state flags survive.
  EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_FLAGS), 0x102u);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_TRIGGERED_DROP_STATE), 0x51u);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_TRIGGERED_DROP_BOUNCES), 0x52u);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_TRIGGERED_DROP_COUNTER), 0x5153u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0C000000u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
}

TEST_F(TriggeredDropTest, StartPlacesAndPicksTheFirstState) {
  actor(3, 36, true);
  struct Case {
    // The flags choose the table, raised when armed and placed when not. Only bit 2 of by_actor
    // lets the actor decide the state: 0xF2 has it, 0xFD does not. With the bit set, motion 1027
    // starts the record down (2) and another motion starts it up (4); without it the state is 0.
    u32 flags, by_actor, motion, variant;
    f32 x;
    u32 state;
  };
  u32 slot_calls = 0;
  fake_fn(SLOT_24_FN, [&] { ++slot_calls; });
  const Case cases[] = {
      {2, 0, 1027, 1, 101, 0}, {0, 0, 1027, 1, -2, 0}, {2, 2, 1027, 0, 100, 2},
      {2, 2, 1026, 1, 101, 4}, {0, 0xF2, 1027, 1, -2, 2}, {0, 0xFD, 1027, 1, -2, 0},
  };
  for (const Case& c : cases) {
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.flags);
    psp_store_u8(GAME_STATE + GAME_STATE_BYTE_1049, c.by_actor);
    psp_store_u16(ACTORS + 0x3000 + GAME_ACTOR_MOTION_ID, c.motion);
    psp_store_u8(RECORD + AREA_TRIGGERED_DROP_VARIANT, c.variant);
    // Stale nines, so that each start has to reset these fields itself.
    psp_store_u8(RECORD + AREA_TRIGGERED_DROP_STATE, 9);
    psp_store_u8(RECORD + AREA_TRIGGERED_DROP_BOUNCES, 9);
    psp_store_u16(RECORD + AREA_TRIGGERED_DROP_COUNTER, 9);
    psp_store_float(RECORD + AREA_TRIGGERED_DROP_SPEED, 9.0f);
    put_handler(TRIGGERED_DROP_RUN_STATE, 0x0B000000);
    start();
    EXPECT_EQ(state(), c.state) << c.flags << " " << c.by_actor << " " << c.motion;
    EXPECT_EQ(psp_load_u8(RECORD + AREA_TRIGGERED_DROP_BOUNCES), 0u);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_TRIGGERED_DROP_COUNTER), 0u);
    EXPECT_EQ(speed(), 0.0f);
    EXPECT_EQ(psp_load_float(RECORD + AREA_TRIGGERED_DROP_POSITION), c.x);
    // Looks at the second handler word, which differs from the first by 1, to show that more than
    // the first word of the state is copied.
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4), 0x0B000001u);
  }
  // The leaf's own start slot runs once for each of the six cases.
  EXPECT_EQ(slot_calls, 6u);
  // No local actor while the actor decides: up.
  here.clear();
  psp_store_u8(GAME_STATE + GAME_STATE_BYTE_1049, 2);
  start();
  EXPECT_EQ(state(), 4u);
}

// The local actor is the first of kind 2, 36 or 71 in this area; in the rectangle (bounds
// excluded, on the ground) it sets the drop off: sounds 54/55, falling at -100, the task object
// at the record's x and z and the actor's ground height.
TEST_F(TriggeredDropTest, WaitingTriggersOnTheLocalActorInTheRectangle) {
  // The rectangle spans x 10900 to 13000 and z 19700 to 20200. 12999, 20199 is inside, while a
  // point on an edge is out. In the last case by_actor is 2, and the actor sets the drop off from
  // 0, 0 and with a ground byte of 1, so neither place nor ground is looked at.
  struct Case {
    f32 x, z;
    u32 ground, by_actor;
    bool triggers;
  };
  const Case cases[] = {
      {12000, 20000, 0, 0, true},   {10900, 20000, 0, 0, false}, {12999, 20199, 0, 0, true},
      {13000, 20000, 0, 0, false},  {12000, 19700, 0, 0, false}, {12000, 20200, 0, 0, false},
      {12000, 20000, 1, 0, false},  {0, 0, 1, 2, true},
  };
  for (const Case& c : cases) {
    here.clear();
    clear_log();
    // Slots 1, 4 and 9 keep the default point inside the rectangle. If one of them were taken for
    // the local actor, the cases that must not trigger would do so.
    actor(1, 2, false);          // not in this area
    actor(4, 5, true);           // another kind
    actor(6, 71, true, c.x, c.z);
    psp_store_u8(ACTORS + 0x6000 + GAME_ACTOR_GROUND, c.ground);
    actor(9, 2, true);           // a later one: never asked about
    // A byte of 0xF6 must reach the sound call as -10, not 246, so it is read as signed.
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + 71, 0xF6);
    psp_store_u8(GAME_STATE + GAME_STATE_BYTE_1049, c.by_actor);
    // A triggering case leaves state 1 and speed -100 behind, so both are reset before every case.
    psp_store_u8(RECORD + AREA_TRIGGERED_DROP_STATE, 0);
    psp_store_float(RECORD + AREA_TRIGGERED_DROP_SPEED, 0.0f);
    for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + AREA_TRIGGERED_DROP_POSITION + 4 * i, 500.0f + static_cast<f32>(i));
    update();
    if (c.triggers) {
      EXPECT_EQ(state(), 1u) << c.x << "," << c.z;
      EXPECT_EQ(speed(), -100.0f);
      // 24576 is 0x6000, the actor in slot 6. The spawn point mixes the record's x and z, 500 and
      // 502, with the actor's ground height 77.
      EXPECT_EQ(lines(), (std::vector<std::string>{"sound 54 24576 -10 at 1", "sound 55 24576 -10 at 2",
                                               "spawn 774 500.000000 77.000000 502.000000"}));
    } else {
      EXPECT_EQ(state(), 0u) << c.x << "," << c.z;
      EXPECT_TRUE(lines().empty());
    }
    // The update that triggers does not move the record yet; the fall begins with the next one.
    EXPECT_EQ(y(), 501.0f);
  }
  // No local actor at all: it keeps waiting.
  here.clear();
  clear_log();
  // With the presence bit set the rectangle is out of play, so only the missing actor can keep the
  // record waiting.
  psp_store_u8(GAME_STATE + GAME_STATE_BYTE_1049, 2);
  psp_store_u8(RECORD + AREA_TRIGGERED_DROP_STATE, 0);
  update();
  EXPECT_EQ(state(), 0u);
  EXPECT_TRUE(lines().empty());
}

// From the trigger: a fall of -100, -120, ... clamped to the floor with the landing effect;
// three bounces at a fifth of the speed; 181 updates down (longer while the actor holds motion
// 1027); sounds 56/57 and a rise of 29.17 a frame to exactly the top.
TEST_F(TriggeredDropTest, AWholeDropFallBouncesHoldAndRise) {
  actor(2, 2, true);
  psp_store_u8(RECORD + AREA_TRIGGERED_DROP_STATE, 1);
  psp_store_float(RECORD + AREA_TRIGGERED_DROP_SPEED, -100.0f);
  psp_store_float(RECORD + AREA_TRIGGERED_DROP_POSITION + 4, TOP);
  // A model of the fall in the same order as the update: move by the current speed first, then
  // take 20 from the speed. The other order would put every height 20 or more too low.
  f32 expect_y = TOP, expect_speed = -100.0f;
  u32 falls = 0;
  while (state() == 1) {
    update();
    expect_y = expect_y + expect_speed;
    expect_speed = expect_speed - 20.0f;
    ++falls;
    // The last step passes the floor and is clamped, so its modelled height is not compared.
    if (expect_y <= FLOOR) break;
    ASSERT_EQ(y(), expect_y) << falls;
  }
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(y(), FLOOR);
  // Ten updates take the speed from -100 to -300, and the landing turns that into 60 upwards.
  EXPECT_EQ(speed(), expect_speed * -0.2f);
  EXPECT_EQ(lines(), (std::vector<std::string>{"landing " + std::to_string(FLOOR)}));
  EXPECT_EQ(falls, 10u);  // 100 + 120 + ... + 280 = 1,900: past 1,750 on the tenth
  u32 landings = 0;
  for (u32 n = 1; n <= 180; ++n) {
    const u32 before = psp_load_u8(RECORD + AREA_TRIGGERED_DROP_BOUNCES);
    update();
    // Sums the rise of the bounce count over each update, so the total is right whatever the count
    // was before.
    landings += psp_load_u8(RECORD + AREA_TRIGGERED_DROP_BOUNCES) - before;
    ASSERT_EQ(state(), 2u) << n;
    ASSERT_GE(y(), FLOOR);
  }
  EXPECT_EQ(landings, 3u);
  // The counter is never set by this test, so 180 after 180 updates also shows that it starts from
  // 0 at the landing.
  EXPECT_EQ(psp_load_u16(RECORD + AREA_TRIGGERED_DROP_COUNTER), 180u);
  const f32 rest = y();
  // These two updates take the counter to 181 and 182. Time is up, but motion 1027 holds the
  // record down while the counter goes on.
  psp_store_u16(ACTORS + 0x2000 + GAME_ACTOR_MOTION_ID, 1027);
  update();
  update();
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_TRIGGERED_DROP_COUNTER), 182u);
  EXPECT_EQ(y(), rest);  // no more bounces
  // Another motion releases it on the very next update, because the counter is already past its
  // limit.
  psp_store_u16(ACTORS + 0x2000 + GAME_ACTOR_MOTION_ID, 1028);
  clear_log();
  update();
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_TRIGGERED_DROP_COUNTER), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"sound 56 8192 0 at 1", "sound 57 8192 0 at 2"}));
  psp_store_u16(RECORD + AREA_TRIGGERED_DROP_COUNTER, 77);  // the rise leaves it alone until the top
  u32 rises = 0;
  // The limit of 100 keeps a rise that never reaches the top from looping for ever.
  while (state() == 3 && rises < 100) {
    update();
    ++rises;
  }
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(y(), TOP);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_TRIGGERED_DROP_COUNTER), 0u);
  EXPECT_EQ(rises, 61u);  // 1,750 / 29.1667 = 60.0: the 61st step passes the top
  // State 4 is final: a further update moves nothing and starts no new wait.
  update();
  EXPECT_EQ(y(), TOP);
  EXPECT_EQ(state(), 4u);
}

// A fall that reaches the floor exactly lands there.
TEST_F(TriggeredDropTest, AFallOntoTheFloorExactlyLands) {
  psp_store_u8(RECORD + AREA_TRIGGERED_DROP_STATE, 1);
  psp_store_float(RECORD + AREA_TRIGGERED_DROP_POSITION + 4, FLOOR + 100.0f);
  psp_store_float(RECORD + AREA_TRIGGERED_DROP_SPEED, -100.0f);
  update();
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(y(), FLOOR);
  // The speed takes its step of -20 before the rebound, so -100 becomes -120 and then 24 upwards.
  EXPECT_EQ(speed(), -120.0f * -0.2f);
}

// The counter goes from 179 to 180 and the record stays down, then to 181 and it rises. The three
// bounces are already spent, so only the counter matters. With no local actor there is nobody to
// hold it down or to carry the sounds.
TEST_F(TriggeredDropTest, DownWithoutAnActorRisesAfter181UpdatesSilently) {
  psp_store_u8(RECORD + AREA_TRIGGERED_DROP_STATE, 2);
  psp_store_u8(RECORD + AREA_TRIGGERED_DROP_BOUNCES, 3);
  psp_store_u16(RECORD + AREA_TRIGGERED_DROP_COUNTER, 179);
  update();
  EXPECT_EQ(state(), 2u);
  update();
  EXPECT_EQ(state(), 3u);
  EXPECT_TRUE(lines().empty());
}

TEST_F(TriggeredDropTest, OnlyTheArmedVariantOneMoves) {
  actor(0, 2, true);
  // Variants 0 and 2 are armed but of the wrong kind, and variant 1 is unarmed; each alone is
  // enough to stop the record.
  for (const auto& [variant, flags] : {std::pair{0u, 2u}, std::pair{1u, 0u}, std::pair{2u, 2u}}) {
    psp_store_u8(RECORD + AREA_TRIGGERED_DROP_VARIANT, variant);
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, flags);
    for (u32 s : {0u, 1u, 3u}) {
      psp_store_u8(RECORD + AREA_TRIGGERED_DROP_STATE, s);
      // Halfway between floor and top, so that a fall or a rise would change it.
      psp_store_float(RECORD + AREA_TRIGGERED_DROP_POSITION + 4, 1000.0f);
      update();
      EXPECT_EQ(state(), s);
      EXPECT_EQ(y(), 1000.0f);
    }
  }
  EXPECT_TRUE(lines().empty());
}

TEST_F(TriggeredDropTest, DrawsItsVariantsPartAndQueuesInLayerFive) {
  // For variant 1 the part number must come from byte 2 of the table.
  psp_store_u8(TRIGGERED_DROP_PARTS + 2, 0x0C);
  std::vector<f32> m;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    // The matrix is copied during the call, since its address may mean nothing once the draw has
    // returned.
    for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    EXPECT_EQ(reg(R_A3), 0x0Cu);
  });
  for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + AREA_TRIGGERED_DROP_POSITION + 4 * i, 5.0f + static_cast<f32>(i));
  reg(R_A0) = RECORD;
  run(gs::area_triggered_drop_draw::address);
  ASSERT_EQ(m.size(), 16u);
  // Elements 12 to 14 are the translation and must equal the record's position; element 0 is 1, so
  // the draw adds no scale of its own.
  EXPECT_EQ(m[12], 5.0f);
  EXPECT_EQ(m[13], 6.0f);
  EXPECT_EQ(m[14], 7.0f);
  EXPECT_EQ(m[0], 1.0f);
  EXPECT_EQ(calls(eb::model_draw::address), 1u);
  // Gives the running state the handler the record has held since SetUp, so the submit finds it
  // installed and queues the record.
  put_handler(TRIGGERED_DROP_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, TRIGGERED_DROP_RUNNING_STATE);
  EXPECT_EQ(queue(gs::area_triggered_drop_submit::address, RECORD),
            (std::vector<Queued>{{5, RECORD + AREA_TRIGGERED_DROP_POSITION, 0}}));
  reg(R_A0) = RECORD;
  run(gs::area_triggered_drop_destruct::address);
  // Destruction leaves the base node's vtable in the record's first word.
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
