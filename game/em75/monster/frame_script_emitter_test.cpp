// The em75 frame script emitter (class 0x24): the set-up, the three streams with their steps and
// anchors, the seven script events with their per-variant words, and the motion test.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_frame_script_emitter.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Each region starts 0x10000 after the one before, which keeps the records apart. KIND_A and
// KIND_B are plain values that the emitter passes on, so a test can recognise them in the
// spawner's arguments.
constexpr u32 OWNER = 0x08C00000, OBJECT = 0x08C10000, MANAGER = 0x08C20000, WORK = 0x08C30000;
constexpr u32 VTABLE = 0x08C40000, HOOK = 0x08C50000, COLLISION = 0x08C60000;
constexpr u32 KIND_A = 0x1100, KIND_B = 0x1200;
constexpr f32 TWO_PI = 6.2831855f;

// Turns 16-bit angle units into radians, with 65536 units to a full turn: 0x4000 gives 90 degrees,
// about 1.5708. Results are compared with EXPECT_EQ, so the order of the float operations matters;
// a rearranged formula could round differently.
f32 radians(s32 units) { return static_cast<f32>(units) * 360.0f / 65536.0f / 360.0f * TWO_PI; }

// One spawner call: its argument registers, its first four stack words and the vectors they point
// to. The vectors are copied at the time of the call because the update reuses the same stack
// slots for later events.
struct Spawn {
  std::string name;
  u32 a0, a1, a2, a3, t0, t1, t2;
  f32 position[4], rotation[4], scale[4], tilt[4];
  u32 words[4];
};

// Runs the set-up or one update against guest records and replaced callees. A test chooses the
// frames that pass through passing, then reads what happened from three records: tested for the
// frames asked about, log for the order of calls, and spawns for the arguments.
class Em75FrameScriptEmitterTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(COLLISION_MAP_PTR, COLLISION);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, KIND_A);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, KIND_B);
    psp_store_u32(OBJECT + MANAGED_OBJECT_VTABLE, VTABLE);
    psp_store_u32(VTABLE + MANAGED_OBJECT_VT_START_HOOK, HOOK);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1091);
    // At speed 1.0 the frame 2.0 of event 3 stays 2.0, so tests can name it directly in passing.
    psp_store_float(OWNER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    psp_store_float(OWNER + GAME_ACTOR_GROUND_HEIGHT, -20.0f);
    // Variant 1's tables.
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 1);
    // With variant 1 the halfword tables are read at +2 and the word tables at +4, so a wrong
    // index or element size misses these entries. Here the value 1 makes pair_a and pair_b take
    // the second word of their pairs.
    psp_store_u16(0x09d52590 + 2, 1);            // pair 1: the common tables
    psp_store_u16(0x09d52598 + 2, 61);           // stream a3
    psp_store_u32(0x09d52610 + 4, 0x09d5A610);   // stream word 2
    psp_store_u32(0x09d52678 + 4, 0x09d5A678);   // late stream word 3
    psp_store_float(0x09d527a0 + 4, 2.0f);       // event 3's frame
    psp_store_u16(0x09d527a8 + 2, 33);           // event 3's t0
    psp_store_u32(0x09d52800 + 4, 0x09d5A800);
    psp_store_u32(0x09d52888 + 4, 0x09d5A888);
    psp_store_u32(0x09d528d8 + 4, 0x09d5A8D8);
    psp_store_u16(0x09d528e0 + 2, 62);
    psp_store_u32(0x09d52988 + 4, 0x09d5A988);
    psp_store_u32(0x09d529d8 + 4, 0x09d5A9D8);
    psp_store_u32(0x09d52aa0 + 4, 0x09d5AAA0);
    psp_store_u16(0x09d52b38 + 2, 63);
    psp_store_u32(0x09d52be8 + 4, 0x09d5ABE8);
    // The set-up's table pairs.
    psp_store_u32(OBJECT + EM75_FRAME_SCRIPT_EMITTER_TABLES_A, KIND_A);
    // Most tests call the update without the set-up, so the words that the set-up would bind are
    // written here by hand.
    psp_store_u32(OBJECT + EM75_FRAME_SCRIPT_EMITTER_TABLES_A + 4, MANAGER + OBJECT_MANAGER_SET1_MODELS);
    psp_store_u32(OBJECT + EM75_FRAME_SCRIPT_EMITTER_TABLES_B, KIND_B);
    psp_store_u32(OBJECT + EM75_FRAME_SCRIPT_EMITTER_TABLES_B + 4, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
    psp_store_float(OBJECT + EM75_FRAME_SCRIPT_EMITTER_ROTATION + 4, 0.0f);
    // A frame passes if its float value is exactly in passing. The frame is noted first, passed or
    // not, which lets a test check the order of the tests as well as their outcome.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = passing.count(guest_regs.f[12]) ? 1 : 0;
    });
    // Draws count up from 1000 within an update, so a value tells which draw it came from: 1000 is
    // the first (the roll) and 1001 the second (the tilt).
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("r");
      reg(R_V0) = 1000 + draws++;
    });
    // A record of three words counts as set when at least one of them is nonzero; the state tests
    // rely on this to present an empty record.
    fake_fn(eb::member_pointer_is_set::address, [] {
      const u32 a = kit::reg(R_A0);
      kit::reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    fake_fn(HOOK, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back("hook");
    });
    // Writes 100 times the joint number plus the axis index, so a position reveals its joint:
    // joint 35 gives (3500, 3501, 3502) and joint 28 starts at 2800.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      log.push_back("joint" + std::to_string(reg(R_A2)));
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 100.0f * reg(R_A2) + k);
    });
    // The height goes back in f0, the float return register, where the ground events read it.
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), COLLISION);
      log.push_back("floor");
      guest_regs.f[0] = floor;
    });
    const std::pair<u32, const char*> spawners[] = {{gs::managed_object_spawn_effect_a::address, "ea"},
                                                    {gs::managed_object_spawn_effect_b::address, "eb"},
                                                    {gs::managed_object_spawn_effect_c::address, "ec"},
                                                    {gs::spawn_class21::address, "c21"}};
    for (const auto& s : spawners) {
      const std::string name = s.second;
      fake_fn(s.first, [this, name] {
        // The initialisers are positional, so they must stay in the order of the fields of Spawn.
        Spawn c{name, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), {}, {}, {}, {}, {}};
        // Rotation and scale must lie on 16-byte boundaries, which the PSP's quadword vector loads
        // require. This guards the layout of the update's stack frame.
        EXPECT_EQ(reg(R_T2) & 15, 0u);
        EXPECT_EQ(reg(R_T3) & 15, 0u);
        for (u32 k = 0; k < 4; ++k) {
          c.position[k] = psp_load_float(reg(R_T1) + 4 * k);
          c.rotation[k] = psp_load_float(reg(R_T2) + 4 * k);
          c.scale[k] = psp_load_float(reg(R_T3) + 4 * k);
          c.words[k] = psp_load_u32(reg(R_SP) + 4 * k);
        }
        // For these two spawners the second stack word points to the tilt. For the others it is a
        // record or a table word, so it must not be read as a vector.
        if (name == "eb" || name == "c21")
          for (u32 k = 0; k < 4; ++k) c.tilt[k] = psp_load_float(c.words[1] + 4 * k);
        spawns.push_back(c);
        log.push_back(name);
        // The update advances a stream's step without looking at v0, so this result must not hold
        // the step back.
        reg(R_V0) = static_cast<u32>(-1);
      });
    }
  }
  // Clears the records and restarts the draws at 1000, but leaves passing, floor and guest memory
  // alone, so these carry over from one update to the next within a test.
  void update() {
    spawns.clear();
    log.clear();
    tested.clear();
    draws = 0;
    reg(R_A0) = OBJECT;
    call(em::em75_class24_update::address);
  }
  void steps(u32 a, u32 b, u32 c) {
    psp_store_u8(OBJECT + EM75_FRAME_SCRIPT_EMITTER_STREAM_STEPS, a);
    psp_store_u8(OBJECT + EM75_FRAME_SCRIPT_EMITTER_STREAM_STEPS + 1, b);
    psp_store_u8(OBJECT + EM75_FRAME_SCRIPT_EMITTER_STREAM_STEPS + 2, c);
  }
  std::vector<std::string> log;
  std::vector<Spawn> spawns;
  std::vector<f32> tested;
  std::set<f32> passing;
  u32 draws = 0;
  // Below the owner's ground of -20, so by default the floor is the lower of the two heights.
  f32 floor = -30.0f;
};

TEST_F(Em75FrameScriptEmitterTest, SetupClearsStepsAndBindsThePairs) {
  // 0x1000 is a sixteenth of a turn, so the stored yaw should be 22.5 degrees in radians.
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x1000);
  // Wipes what SetUp wrote to the first pair, so the values checked below must come from the
  // set-up.
  for (u32 k = 0; k < 16; ++k) psp_store_u8(OBJECT + EM75_FRAME_SCRIPT_EMITTER_TABLES_A + k, 0);
  steps(3, 4, 5);
  psp_store_u32(EM75_CLASS24_STATE, 0x24);
  reg(R_A0) = OBJECT;
  call(em::em75_class24_setup::address);
  EXPECT_EQ(psp_load_u8(OBJECT + EM75_FRAME_SCRIPT_EMITTER_STREAM_STEPS), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + EM75_FRAME_SCRIPT_EMITTER_STREAM_STEPS + 1), 0u);
  EXPECT_EQ(psp_load_u8(OBJECT + EM75_FRAME_SCRIPT_EMITTER_STREAM_STEPS + 2), 0u);
  EXPECT_EQ(psp_load_float(OBJECT + EM75_FRAME_SCRIPT_EMITTER_ROTATION + 4), radians(0x1000));
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_FRAME_SCRIPT_EMITTER_TABLES_A), KIND_A);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_FRAME_SCRIPT_EMITTER_TABLES_A + 4), MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_FRAME_SCRIPT_EMITTER_TABLES_B), KIND_B);
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_FRAME_SCRIPT_EMITTER_TABLES_B + 4), MANAGER + OBJECT_MANAGER_SET1_DRAWS);
  EXPECT_EQ(log, std::vector<std::string>{"hook"});
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x24u);
  // With an empty state record the set-up must leave the state as it is, so the 0x24 from the
  // first call remains.
  psp_store_u32(EM75_CLASS24_STATE, 0);
  reg(R_A0) = OBJECT;
  call(em::em75_class24_setup::address);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x24u);
}

TEST_F(Em75FrameScriptEmitterTest, TestedFramesInOrder) {
  steps(0, 2, 8);  // stream 3 is done
  update();
  // Stream 1 asks for 34 * 0 + 34 and stream 2 for 34 * 2 + 44 = 112. Since nothing passes, event
  // 2 falls through from 50 to 110, 160 and 210, and event 5 from 120 to 220. The second 110 is
  // event 4's own test.
  const std::vector<f32> expected = {34.0f, 44.0f + 68.0f, 74.0f, 50.0f, 110.0f, 160.0f, 210.0f, 2.0f, 110.0f, 120.0f, 220.0f,
                                     68.0f, 286.0f};
  EXPECT_EQ(tested, expected);
  EXPECT_TRUE(spawns.empty());
  // At another speed only a frame of 2.0 is scaled.
  psp_store_float(OWNER + GAME_ACTOR_MOTION_SPEED, 1.5f);
  update();
  EXPECT_EQ(tested[0], 34.0f);
  // Index 7 is event 3: two stream tests, one for event 1 and four for event 2 come before it. Its
  // frame becomes 2.0 * 1.5 = 3.0.
  EXPECT_EQ(tested[7], 3.0f);
}

TEST_F(Em75FrameScriptEmitterTest, StreamStepsFirstLateAndScaled) {
  struct Case {
    u32 step;
    std::string spawner;
    f32 scale;
    bool anchors;
  };
  // Steps 0 to 3 use the first spawner and 4 to 7 the late one. Step 1 is left out here: its
  // frame, 34 * 1 + 34 = 68, is also event 6's, so a second effect would spawn.
  const Case cases[] = {{0, "eb", 1.0f, true}, {2, "eb", 1.0f, false}, {3, "eb", 1.0f, false}, {4, "c21", 1.0f, false},
                        {5, "c21", 1.0f, false}, {6, "c21", 0.8f, false}, {7, "c21", 0.6f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // A step of 8 ends a stream, so streams 2 and 3 stay silent and the single spawn belongs to
    // stream 1.
    steps(c.step, 8, 8);
    passing = {34.0f * static_cast<f32>(c.step) + 34.0f};
    // The 7.0 shows whether the anchor was read again: step 0 overwrites it with joint 35's 3500,
    // while later steps must spawn at the kept point.
    for (u32 k = 0; k < 16; k += 4) psp_store_float(OBJECT + EM75_FRAME_SCRIPT_EMITTER_STREAM_ANCHORS + k, 7.0f);
    update();
    ASSERT_EQ(spawns.size(), 1u);
    const Spawn& s = spawns[0];
    EXPECT_EQ(s.name, c.spawner);
    // Both draws come before the joint is read; changing this order would alter the log even if
    // the values stayed the same.
    EXPECT_EQ(log, c.anchors ? (std::vector<std::string>{"r", "r", "joint35", c.spawner})
                             : (std::vector<std::string>{"r", "r", c.spawner}));
    EXPECT_EQ(s.a0, c.spawner == "eb" ? 4397u : 4365u);
    EXPECT_EQ(s.a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
    EXPECT_EQ(s.a2, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
    EXPECT_EQ(s.a3, 61u);
    EXPECT_EQ(s.t0, 17u);
    EXPECT_EQ(s.t1, OBJECT + EM75_FRAME_SCRIPT_EMITTER_STREAM_ANCHORS);
    EXPECT_EQ(s.position[0], c.anchors ? 3500.0f : 7.0f);
    // The first draw is the roll: 1000 units, about 5.5 degrees.
    EXPECT_EQ(s.rotation[2], radians(1000));
    EXPECT_EQ(s.tilt[2], 1.0f * 0.1f / 360.0f * TWO_PI);  // 1001 mod 40 = 1
    EXPECT_EQ(s.scale[0], c.scale);
    EXPECT_EQ(s.scale[3], 0.0f);
    EXPECT_EQ(s.words[0], 0x09d52680u);
    EXPECT_EQ(s.words[2], 0x09d5A610u);
    // The first half ends with a fixed word for every variant, the late half with variant 1's
    // entry from its own table.
    EXPECT_EQ(s.words[3], c.spawner == "eb" ? 0x09d52618u : 0x09d5A678u);
    EXPECT_EQ(psp_load_u8(OBJECT + EM75_FRAME_SCRIPT_EMITTER_STREAM_STEPS), c.step + 1);
  }
  // Streams 2 and 3: their own anchors and records; a stream not reached keeps its step.
  steps(8, 0, 1);
  // 34 * 0 + 44 = 44 for stream 2 and 34 * 1 + 40 = 74 for stream 3. As 74 is also event 1's
  // frame, three effects are expected, the streams first.
  passing = {44.0f, 74.0f};  // stream 2's step 0; stream 3's step 1 (and event 1)
  update();
  ASSERT_EQ(spawns.size(), 3u);
  EXPECT_EQ(spawns[0].t1, OBJECT + EM75_FRAME_SCRIPT_EMITTER_STREAM_ANCHORS + 16);
  EXPECT_EQ(spawns[0].words[0], 0x09d526a8u);
  EXPECT_EQ(spawns[1].t1, OBJECT + EM75_FRAME_SCRIPT_EMITTER_STREAM_ANCHORS + 32);
  EXPECT_EQ(spawns[1].words[0], 0x09d526d0u);
  EXPECT_EQ(spawns[2].words[0], 0x09d526f8u);  // event 1
  EXPECT_EQ(psp_load_u8(OBJECT + EM75_FRAME_SCRIPT_EMITTER_STREAM_STEPS + 1), 1u);
  EXPECT_EQ(psp_load_u8(OBJECT + EM75_FRAME_SCRIPT_EMITTER_STREAM_STEPS + 2), 2u);
  steps(8, 8, 8);
  // 34 + 34 * 8 = 306 is where a ninth step would fall; a finished stream is skipped before its
  // frame is tested.
  passing = {34.0f + 34.0f * 8};
  update();
  EXPECT_TRUE(spawns.empty());
}

TEST_F(Em75FrameScriptEmitterTest, ScriptEvents) {
  // All streams are finished, so every spawn in this test comes from a script event.
  steps(8, 8, 8);
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0);
  psp_store_float(OBJECT + EM75_FRAME_SCRIPT_EMITTER_ROTATION + 4, 0.0f);
  // Frame 50 places the forward point; 110 fires events 2 and 4.
  passing = {50.0f};
  update();
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0].name, "ec");
  EXPECT_EQ(spawns[0].a0, 4136u);
  EXPECT_EQ(spawns[0].a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(spawns[0].a3, 139u);
  EXPECT_EQ(spawns[0].t0, 15u);
  EXPECT_EQ(spawns[0].t1, OBJECT + EM75_FRAME_SCRIPT_EMITTER_FORWARD_ANCHOR);
  EXPECT_EQ(spawns[0].position[0], 3500.0f + 80.0f);
  EXPECT_EQ(spawns[0].position[1], 3501.0f + 160.0f);
  EXPECT_EQ(spawns[0].position[2], 3502.0f + 150.0f);
  // This event makes a single draw and uses it as the yaw, unlike the streams, which put theirs in
  // the roll.
  EXPECT_EQ(spawns[0].rotation[1], radians(1000));
  EXPECT_EQ(spawns[0].rotation[2], 0.0f);
  EXPECT_EQ(spawns[0].words[0], 0x09d52720u);
  EXPECT_EQ(spawns[0].words[2], 0x09d52780u);
  // Turned by the kept yaw: a quarter turn takes (80, 150) to about (150, -80).
  psp_store_float(OBJECT + EM75_FRAME_SCRIPT_EMITTER_ROTATION + 4, radians(0x4000));
  passing = {50.0f};
  update();
  ASSERT_EQ(spawns.size(), 1u);
  // Compared with a tolerance because the float sine and cosine of a quarter turn are not exactly
  // 1 and 0.
  EXPECT_NEAR(spawns[0].position[0], 3500.0f + 150.0f, 1e-3);
  EXPECT_NEAR(spawns[0].position[2], 3502.0f - 80.0f, 1e-3);
  psp_store_float(OBJECT + EM75_FRAME_SCRIPT_EMITTER_ROTATION + 4, 0.0f);
  // Runs frame 50 again at yaw 0 to put the anchor back to 3580, which the loop below expects to
  // find kept.
  passing = {50.0f};
  update();
  for (const f32 f : {110.0f, 160.0f, 210.0f}) {
    SCOPED_TRACE(f);
    passing = {f};
    update();
    // Frame 110 also fires event 4, so there may be two spawns; event 2 runs earlier and is
    // therefore the first.
    ASSERT_GE(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].a0, 4136u);
    EXPECT_EQ(spawns[0].position[0], 3580.0f);  // the point set at frame 50
  }

  // Event 3 at its table frame (2.0), on the lower of floor and ground, 5 above.
  passing = {2.0f};
  // The floor is lower here: min(-30, -20) + 5 = -25.
  floor = -30.0f;
  update();
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"joint35", "floor", "ea"}));
  EXPECT_EQ(spawns[0].a0, 4108u);
  EXPECT_EQ(spawns[0].a1, KIND_A);
  EXPECT_EQ(spawns[0].a2, KIND_B);
  EXPECT_EQ(spawns[0].a3, 6u);
  EXPECT_EQ(spawns[0].t0, 33u);
  EXPECT_EQ(spawns[0].position[1], -25.0f);
  // Ground effects take the rotation kept in the object, not one drawn for the event.
  EXPECT_EQ(spawns[0].t2, OBJECT + EM75_FRAME_SCRIPT_EMITTER_ROTATION);
  EXPECT_EQ(spawns[0].words[0], 0x09d5A800u);
  EXPECT_EQ(spawns[0].words[1], 0x09d5A888u);
  EXPECT_EQ(spawns[0].words[2], 0x09d5A8D8u);
  // Now the ground at -20 wins over the floor at -10, and -20 + 5 = -15.
  floor = -10.0f;  // the ground is lower
  update();
  EXPECT_EQ(spawns[0].position[1], -15.0f);
  // Equal heights give the same -15 whichever of the two is taken.
  floor = -20.0f;
  update();
  EXPECT_EQ(spawns[0].position[1], -15.0f);

  // Frame 110: events 2 and 4.
  passing = {110.0f};
  // Event 4 has no lift, so the lower height is used as it is: min(-40, -20) + 0 = -40.
  floor = -40.0f;
  update();
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[1].a3, 62u);
  EXPECT_EQ(spawns[1].t0, 18u);
  EXPECT_EQ(spawns[1].position[1], -40.0f);
  EXPECT_EQ(spawns[1].words[1], 0x09d5A988u);
  EXPECT_EQ(spawns[1].words[2], 0x09d5A9D8u);

  // Event 5 at joint 28 (120 or else 220), event 6 at joint 35 (68), event 7 at joint 48 (286).
  for (const f32 f : {120.0f, 220.0f}) {
    passing = {f};
    update();
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].name, "ea");
    EXPECT_EQ(spawns[0].a0, 4365u);
    // Event 5 reads the second word of each pair directly, so the variant's pair number has no
    // effect on it.
    EXPECT_EQ(spawns[0].a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
    EXPECT_EQ(spawns[0].a2, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
    EXPECT_EQ(spawns[0].a3, 85u);
    EXPECT_EQ(spawns[0].t0, 20u);
    EXPECT_EQ(spawns[0].position[0], 2800.0f);
    // The first two words are the same for each variant; the third comes from the variant's table.
    EXPECT_EQ(spawns[0].words[0], 0x09d529e0u);
    EXPECT_EQ(spawns[0].words[1], 0x09d52a28u);
    EXPECT_EQ(spawns[0].words[2], 0x09d5AAA0u);
  }
  passing = {68.0f};
  update();
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0].name, "ec");
  EXPECT_EQ(spawns[0].a0, 32u);
  EXPECT_EQ(spawns[0].a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(spawns[0].t0, 20u);
  EXPECT_EQ(spawns[0].position[0], 3500.0f);
  EXPECT_EQ(spawns[0].a2, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
  EXPECT_EQ(spawns[0].words[0], 0x09d52aa8u);
  EXPECT_EQ(spawns[0].words[1], 0x09d52ae0u);
  EXPECT_EQ(spawns[0].words[2], 0x09d52b18u);
  passing = {286.0f};
  update();
  ASSERT_EQ(spawns.size(), 1u);
  // Here the joint is read before the two draws, the reverse of a stream's step 0.
  EXPECT_EQ(log, (std::vector<std::string>{"joint48", "r", "r", "eb"}));
  EXPECT_EQ(spawns[0].a3, 63u);
  EXPECT_EQ(spawns[0].t0, 25u);
  EXPECT_EQ(spawns[0].position[0], 4800.0f);
  EXPECT_EQ(spawns[0].words[0], 0x09d52b40u);
  EXPECT_EQ(spawns[0].words[2], 0x09d5ABE8u);
  EXPECT_EQ(spawns[0].words[3], 0x09d52bf0u);
  passing = {74.0f};
  update();
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"joint35", "r", "r", "eb"}));
  EXPECT_EQ(spawns[0].a3, 61u);
  EXPECT_EQ(spawns[0].a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(spawns[0].words[2], 0x09d5A610u);
  EXPECT_EQ(spawns[0].words[3], 0x09d52618u);
  // Pair 0: the kind's tables.
  psp_store_u16(0x09d52590 + 2, 0);
  // passing still holds 74, so this is event 1 again, now with the first word of each pair.
  update();
  EXPECT_EQ(spawns[0].a1, KIND_A);
  EXPECT_EQ(spawns[0].a2, KIND_B);
}

TEST_F(Em75FrameScriptEmitterTest, MotionTest) {
  steps(8, 8, 8);
  psp_store_u32(EM75_CLASS24_END_STATE, 0xE4);
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x55);
  // The motion is still 1091 and no frame passes, so the state must stay untouched.
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x55u);
  // Any id other than 1091 ends the script; 1092 makes the update copy the end state into the
  // object.
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1092);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0xE4u);
  // An empty end record is not copied, so the state keeps 0x55 although the motion has changed.
  psp_store_u32(EM75_CLASS24_END_STATE, 0);
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x55);
  update();
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE), 0x55u);
}

}  // namespace
