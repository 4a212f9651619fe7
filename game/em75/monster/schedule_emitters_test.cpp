// The em75 scheduled effect sequences (classes 0x20 and 0x22): their set-ups, the schedule rows
// each counter or time mark makes with their arguments and draws, and the end step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_frame_counter_emitter.h"
#include "game_records/em75/em75_time_mark_emitter.h"
#include "game_records/em75/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses for the records the routines read, spaced 0x10000 apart so that fields at small
// offsets from one base do not land in another record.
constexpr u32 OWNER = 0x08C00000, OBJECT = 0x08C10000, MANAGER = 0x08C20000, WORK = 0x08C30000;
constexpr u32 VTABLE = 0x08C40000, HOOK = 0x08C50000, SOUND = 0x08C60000;
// Marker values, not addresses to follow: the tests only compare them with a1 and a2, to tell
// spawns that take the object's own model and draw record from spawns that take the object
// manager's set.
constexpr u32 TABLE_A = 0x1100, TABLE_B = 0x1200;
constexpr f32 TWO_PI = 6.2831855f;

// Angle units to radians, 65536 to the turn: 0x4000 gives 90 / 360 * 2 pi = 1.5707964. The tests
// compare with EXPECT_EQ, so the order of the float operations matters; a shorter formula could
// round differently. The argument is signed, so 100 - 3641 becomes the small negative angle of
// -3541 units.
f32 radians(s32 units) { return static_cast<f32>(units) * 360.0f / 65536.0f / 360.0f * TWO_PI; }

// One recorded spawner call. The quads are copied by value at the moment of the call, because the
// routines build the next spawn in the same stack frame. The words are the first four at sp; a
// call that passes two or three records leaves the remaining entries as whatever the frame held,
// so only the words a row writes mean something.
struct Spawn {
  std::string name;
  u32 a0, a1, a2, a3, t0;
  f32 position[4], rotation[4], scale[4];
  u32 words[4];
};

// Runs the real routines against faked callees. The fakes share one log, so a test can check the
// order of draws, joint reads, spawns and hook calls, while the spawns list keeps the arguments.
// Guest memory persists between runs inside a test, which several tests use to show that a field
// was left alone.
class Em75ScheduleEmittersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, TABLE_A);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, TABLE_B);
    psp_store_u32(OBJECT + MANAGED_OBJECT_VTABLE, VTABLE);
    psp_store_u32(VTABLE + MANAGED_OBJECT_VT_START_HOOK, HOOK);
    // Position (10, 20, 30, 40): four different values, so a swapped or dropped component shows,
    // the fourth included.
    for (u32 k = 0; k < 4; ++k) psp_store_float(OBJECT + MANAGED_OBJECT_POSITION + 4 * k, 10.0f * (k + 1));
    // Class 0x20 ends as soon as its owner's motion is not 1055, so this default keeps it running
    // unless a test changes it.
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1055);
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      reg(R_V0) = in_area;
    });
    // Draws come from the list in order and start over at its end; with an empty list each draw is
    // 7. Logging "r" lets a test pin how many draws a row takes and that they come before its
    // spawn.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("r");
      reg(R_V0) = draws.empty() ? 7 : draws[(next_draw++) % draws.size()];
    });
    // A record counts as set when one of its three words is nonzero. That is why tests can put
    // their marker at +0, +4 or +8, and why an all-zero record leaves the object's state as it
    // was.
    fake_fn(eb::member_pointer_is_set::address, [] {
      const u32 a = kit::reg(R_A0);
      kit::reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
    fake_fn(HOOK, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      log.push_back("hook");
    });
    fake_fn(eb::sound_param_curve_flag_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      log.push_back("sound");
    });
    // Writes x, y and z as 100, 101 and 102 and leaves the fourth word untouched, so a test can
    // check that the word survives. Each call overwrites the position, so offsets from an earlier
    // run do not add up.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), OWNER);
      EXPECT_EQ(reg(R_A1), OBJECT + MANAGED_OBJECT_POSITION);
      log.push_back("joint" + std::to_string(reg(R_A2)));
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 100.0f + k);
    });
    const std::pair<u32, const char*> spawners[] = {{gs::spawn_class21_b::address, "b"},
                                                    {gs::model_effect_spawn_14::address, "c21c"},
                                                    {gs::managed_object_spawn_effect_b::address, "eb"},
                                                    {gs::managed_object_spawn_effect_c::address, "ec"}};
    for (const auto& s : spawners) {
      // An owned copy, captured by value, since the fake is called long after this loop has
      // finished.
      const std::string name = s.second;
      fake_fn(s.first, [this, name] {
        Spawn c{name, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), {}, {}, {}, {}};
        // t1, t2 and t3 hold guest pointers to the position, rotation and scale quads; the stack
        // words start at the caller's sp.
        for (u32 k = 0; k < 4; ++k) {
          c.position[k] = psp_load_float(reg(R_T1) + 4 * k);
          c.rotation[k] = psp_load_float(reg(R_T2) + 4 * k);
          c.scale[k] = psp_load_float(reg(R_T3) + 4 * k);
          c.words[k] = psp_load_u32(reg(R_SP) + 4 * k);
        }
        spawns.push_back(c);
        log.push_back(name);
        // The routines do not use a spawner's result: where they read v0 for a value, a fresh draw
        // has replaced it. Leaving -1 here would make a stale read visible.
        reg(R_V0) = static_cast<u32>(-1);
      });
    }
  }
  // Clears the records of the previous run but not next_draw, so a test that needs its list of
  // draws from the start must reset that itself.
  void run(u32 routine) {
    spawns.clear();
    log.clear();
    reg(R_A0) = OBJECT;
    call(routine);
  }
  void update20(u32 counter) {
    // Stored as a halfword, which the routine reads back signed: 0xFFFB arrives as -5.
    psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_56, counter);
    run(em::em75_class20_update::address);
  }
  std::vector<std::string> spawn_names() const {
    std::vector<std::string> n;
    // Name and effect number in decimal: 0x100E is 4110, 0x100C is 4108, 0x1028 is 4136 and 0x102C
    // is 4140.
    for (const Spawn& s : spawns) n.push_back(s.name + ":" + std::to_string(s.a0));
    return n;
  }
  // Only the first word of the state record; tests with a marker at +4 or +8 read those words
  // directly.
  u32 state() const { return psp_load_u32(OBJECT + MANAGED_OBJECT_STATE); }
  std::vector<std::string> log;
  std::vector<Spawn> spawns;
  std::vector<u32> draws;
  size_t next_draw = 0;
  u32 in_area = 1;
};

TEST_F(Em75ScheduleEmittersTest, Class20SetupTurnsTheOffsetAndMakesTheGroundEffect) {
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0);
  psp_store_float(EM75_CLASS20_OFFSET, 1.0f);
  psp_store_float(EM75_CLASS20_OFFSET + 4, 2.0f);
  psp_store_float(EM75_CLASS20_OFFSET + 8, 3.0f);
  psp_store_u32(EM75_CLASS20_STATE, 0xA1);
  // The bits of 1.0f in the fourth word, which neither the joint read nor the turned offset may
  // change.
  psp_store_u32(OBJECT + MANAGED_OBJECT_POSITION + 12, 0x3F800000);
  run(em::em75_class20_setup::address);
  EXPECT_EQ(log, (std::vector<std::string>{"joint33", "b", "hook"}));
  // At yaw 0 the offset is added unturned: (100, 101, 102) + (1, 2, 3).
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION), 101.0f);
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 4), 103.0f);
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 8), 105.0f);
  EXPECT_EQ(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 12), 1.0f);
  ASSERT_EQ(spawns.size(), 1u);
  const Spawn& s = spawns[0];
  EXPECT_EQ(s.a0, 0x100Cu);
  EXPECT_EQ(s.a1, TABLE_A);
  EXPECT_EQ(s.a2, TABLE_B);
  EXPECT_EQ(s.a3, 2u);
  EXPECT_EQ(s.t0, 13u);
  // The drop of 200 is applied to the copy in the stack frame, so the effect is at -97 while the
  // object's own y stays 103, as checked above.
  EXPECT_EQ(s.position[1], 103.0f - 200.0f);
  EXPECT_EQ(s.position[0], 101.0f);
  EXPECT_EQ(s.scale[0], 1.0f);
  EXPECT_EQ(s.scale[3], 0.0f);
  EXPECT_EQ(s.words[0], 0x09d51ad0u);
  EXPECT_EQ(s.words[1], 0x09d51af8u);
  EXPECT_EQ(state(), 0xA1u);

  // A quarter turn: the offset's x goes to z and z to -x; not in the area: no effect.
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x4000);
  in_area = 2;  // only a byte of 1 is in the area
  // With the record cleared, the state should still hold the 0xA1 installed by the first run.
  psp_store_u32(EM75_CLASS20_STATE, 0);
  run(em::em75_class20_setup::address);
  EXPECT_EQ(log, (std::vector<std::string>{"joint33", "hook"}));
  // 100 + 3 for x and 102 - 1 for z. The cosine of the float quarter turn is not exactly zero,
  // hence the tolerance.
  EXPECT_NEAR(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION), 103.0f, 1e-4);
  EXPECT_NEAR(psp_load_float(OBJECT + MANAGED_OBJECT_POSITION + 8), 101.0f, 1e-4);
  EXPECT_EQ(psp_load_float(OBJECT + EM75_FRAME_COUNTER_EMITTER_ROTATION + 4), radians(0x4000));
  EXPECT_EQ(psp_load_float(OBJECT + EM75_FRAME_COUNTER_EMITTER_ROTATION), 0.0f);
  EXPECT_EQ(state(), 0xA1u);  // an all-zero record is not installed
}

TEST_F(Em75ScheduleEmittersTest, Class20RowsByCounter) {
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0);
  struct Case {
    u32 counter;
    std::vector<std::string> spawns;
  };
  // The counters sit on the edges of the rows. 15 is the last for row 1, as 20 is a multiple of 5
  // but not below 16. 24 and 74 meet row 3 (0 and 50 past 24) as well as row 4 or 5, in that
  // order. 78 is the last for row 8, 79 the last for row 3 (55 past 24) and 82 the last for row 9
  // (30 past 52).
  const Case cases[] = {
      {0, {"b:4110"}},
      {1, {}},
      {5, {"b:4110"}},
      {15, {"b:4110"}},
      {20, {}},
      {23, {"b:4108"}},
      {24, {"b:4108", "c21c:4140"}},
      {29, {"b:4108"}},
      {30, {"ec:4136", "ec:4136"}},
      {48, {"ec:4136"}},
      {52, {"ec:4136"}},
      {58, {"ec:4136"}},
      {74, {"b:4108", "c21c:4140"}},
      {78, {"ec:4136"}},
      {79, {"b:4108"}},
      {82, {"ec:4136"}},
      {84, {}},
      {88, {}},
      {0xFFFB, {"b:4110"}},  // -5: signed, below 16 and a multiple of 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    update20(c.counter);
    EXPECT_EQ(spawn_names(), c.spawns);
  }
}

TEST_F(Em75ScheduleEmittersTest, Class20RowArguments) {
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0);
  psp_store_float(OWNER + GAME_ACTOR_GROUND_HEIGHT, -40.0f);
  psp_store_float(OBJECT + EM75_FRAME_COUNTER_EMITTER_ROTATION, 0.25f);
  psp_store_float(OBJECT + EM75_FRAME_COUNTER_EMITTER_ROTATION + 4, 0.5f);
  // The first draw is the roll, 0x10007 cut to 7 units; the second is the size, giving 0.3 + 0.5 =
  // 0.8 on all three axes.
  draws = {0x10007, 23};  // the high bits are dropped
  update20(0);
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"r", "r", "b"}));
  EXPECT_EQ(spawns[0].a1, TABLE_A);
  EXPECT_EQ(spawns[0].a2, TABLE_B);
  EXPECT_EQ(spawns[0].a3, 0u);
  EXPECT_EQ(spawns[0].t0, 15u);
  EXPECT_EQ(spawns[0].position[0], 10.0f);
  EXPECT_EQ(spawns[0].rotation[0], 0.25f);
  EXPECT_EQ(spawns[0].rotation[1], 0.5f);
  EXPECT_EQ(spawns[0].rotation[2], radians(7));
  EXPECT_EQ(spawns[0].scale[0], 3.0f * 0.1f + 0.5f);  // 23 mod 10 = 3
  EXPECT_EQ(spawns[0].scale[3], 0.0f);
  EXPECT_EQ(spawns[0].words[0], 0x09d51a90u);
  EXPECT_EQ(spawns[0].words[1], 0x09d51ab8u);

  // A single entry serves both rows. Row 3 uses all 3700 units as its roll; row 4 uses 60 -
  // 1820.4166 = -1760.4166 units, about -9.7 degrees, from a range of roughly 10 degrees either
  // way.
  draws = {3700};  // 3700 mod 3640 = 60
  update20(24);
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[0].words[0], 0x09d51b50u);
  EXPECT_EQ(spawns[0].rotation[0], 0.25f);
  EXPECT_EQ(spawns[0].rotation[1], 0.5f);
  EXPECT_EQ(spawns[0].rotation[2], radians(3700));
  EXPECT_EQ(spawns[0].a3, 1u);
  EXPECT_EQ(spawns[0].t0, 10u);
  EXPECT_EQ(spawns[1].a1, TABLE_A);
  EXPECT_EQ(spawns[1].a3, 3u);
  EXPECT_EQ(spawns[1].t0, 48u);
  EXPECT_EQ(spawns[1].position[0], 10.0f);
  EXPECT_EQ(spawns[1].position[1], 20.0f);
  // At yaw 0 the 300 ahead goes wholly into z. This row is not grounded, so y keeps the object's
  // 20.
  EXPECT_EQ(spawns[1].position[2], 30.0f + 300.0f);
  EXPECT_EQ(spawns[1].position[3], 40.0f);
  EXPECT_EQ(spawns[1].rotation[2], (60.0f - 1820.4166f) * 360.0f / 65536.0f / 360.0f * TWO_PI);
  EXPECT_EQ(spawns[1].words[0], 0x09d51b90u);
  EXPECT_EQ(spawns[1].words[1], 0x09d51bc8u);
  update20(74);
  // Row 5 shares its first record with row 4 and differs in the second.
  EXPECT_EQ(spawns[1].words[1], 0x09d51bf0u);

  psp_store_u32(OWNER + GAME_ACTOR_YAW, 100);
  draws = {11, 12};
  // Earlier updates have moved next_draw on, so without the reset the pair might start at 12
  // instead of 11.
  next_draw = 0;
  update20(30);
  ASSERT_EQ(spawns.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(spawns[i].a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
    EXPECT_EQ(spawns[i].a2, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
    EXPECT_EQ(spawns[i].a3, 139u);
    EXPECT_EQ(spawns[i].t0, 24u);
    // Ground height plus 50 gives 10, which replaces the object's y of 20.
    EXPECT_EQ(spawns[i].position[1], -40.0f + 50.0f);
    EXPECT_EQ(spawns[i].rotation[0], 0.0f);
    // One draw for each pass of the loop: 11 for the first effect, 12 for the second.
    EXPECT_EQ(spawns[i].rotation[2], radians(static_cast<s32>(11 + i)));
    EXPECT_EQ(spawns[i].words[0], 0x09d51c18u);
    EXPECT_EQ(spawns[i].words[1], 0x09d51c70u);
    EXPECT_EQ(spawns[i].words[2], 0x09d51c98u);
  }
  EXPECT_EQ(spawns[0].rotation[1], radians(100 + 3641));
  EXPECT_EQ(spawns[1].rotation[1], radians(100 - 3641));

  // Rows 8 and 9: distance, roll, then the yaw offset.
  draws = {250, 9, 55};  // 250 + 100 ahead; u = (5.5 + 15.0) x 65536 / 360 + 0.5
  next_draw = 0;
  // Computed with the routine's own float steps: 20.5 degrees is about 3731.9 units, and adding
  // 0.5 before truncation rounds it to 3732.
  const u32 u = static_cast<u32>((55.0f * 0.1f + 15.0f) * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
  update20(48);
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"r", "r", "r", "ec"}));
  EXPECT_EQ(spawns[0].t0, 15u);
  // A tolerance because the turn's own arithmetic need not match std::cos to the last bit.
  EXPECT_NEAR(spawns[0].position[2], 30.0f + 350.0f * std::cos(radians(100)), 1e-3);
  EXPECT_EQ(spawns[0].position[1], 10.0f);
  EXPECT_EQ(spawns[0].rotation[2], radians(9));
  // 100 - u wraps as unsigned, and the cast turns it back into -3632. Row 8 subtracts the offset;
  // row 9, below, adds it.
  EXPECT_EQ(spawns[0].rotation[1], radians(static_cast<s32>(100 - u)));
  EXPECT_EQ(spawns[0].words[0], 0x09d51cb0u);
  EXPECT_EQ(spawns[0].words[1], 0x09d51cf8u);
  EXPECT_EQ(spawns[0].words[2], 0x09d51d20u);
  next_draw = 0;
  update20(52);
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0].rotation[1], radians(static_cast<s32>(100 + u)));
}

// The end test looks at the counter after it is raised: 84 becomes 85 and goes on, 85 becomes 86
// and ends. Another motion ends it at any count. Being outside the area skips the rows but neither
// the count nor the end test, as the two cases with in_area 0 show.
TEST_F(Em75ScheduleEmittersTest, Class20CounterAndEndStep) {
  psp_store_u32(EM75_CLASS20_END_STATE, 0xE1);
  struct Case {
    u32 counter, motion, in_area;
    bool ends;
  };
  const Case cases[] = {{40, 1055, 1, false}, {84, 1055, 1, false}, {85, 1055, 1, true}, {40, 1056, 1, true},
                        {40, 1055, 0, false}, {85, 1055, 0, true},  {100, 1055, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x55);
    psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, c.motion);
    in_area = c.in_area;
    update20(c.counter);
    EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), c.counter + 1);
    EXPECT_EQ(state(), c.ends ? 0xE1u : 0x55u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "sound"), c.ends ? 1 : 0);
  }
  // Not in the area: no row, even at a counter that has one.
  in_area = 2;
  update20(0);
  EXPECT_TRUE(spawns.empty());
  psp_store_u32(EM75_CLASS20_END_STATE, 0);
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x55);
  // 91 is past the end, but the all-zero end record is not installed, so the state stays 0x55.
  update20(90);
  EXPECT_EQ(state(), 0x55u);
  // The counter wraps as a halfword.
  update20(0xFFFF);
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_56), 0u);
}

TEST_F(Em75ScheduleEmittersTest, Class22SetupKeepsMotionAndYaw) {
  psp_store_u32(OWNER + GAME_ACTOR_YAW, 0x2000);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1091);
  // Stale values from an earlier use, so the zeros checked below must come from the set-up.
  psp_store_float(OBJECT + EM75_TIME_MARK_EMITTER_ELAPSED, 5.0f);
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_58, 4);
  psp_store_u32(OBJECT + MANAGED_OBJECT_FLAGS, 1);
  psp_store_u32(EM75_CLASS22_STATE + 8, 0xB2);
  run(em::em75_class22_setup::address);
  EXPECT_EQ(log, std::vector<std::string>{"hook"});
  EXPECT_EQ(psp_load_u32(OBJECT + EM75_TIME_MARK_EMITTER_ELAPSED), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_58), 0u);
  EXPECT_EQ(psp_load_u16(OBJECT + EM75_TIME_MARK_EMITTER_MOTION_CODE), 1091u);
  EXPECT_EQ(psp_load_float(OBJECT + EM75_TIME_MARK_EMITTER_ROTATION + 4), radians(0x2000));
  EXPECT_EQ(psp_load_float(OBJECT + EM75_TIME_MARK_EMITTER_ROTATION + 8), 0.0f);
  // The earlier bit 1 is kept and the drawn flag is added to it.
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_FLAGS), 0x11u);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 8), 0xB2u);
  psp_store_u32(EM75_CLASS22_STATE + 8, 0);
  // The second run has an all-zero record, so this marker must survive it.
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 8, 0x77);
  run(em::em75_class22_setup::address);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 8), 0x77u);
}

TEST_F(Em75ScheduleEmittersTest, Class22MarksByStep) {
  psp_store_u16(OBJECT + EM75_TIME_MARK_EMITTER_MOTION_CODE, 1055);
  psp_store_u32(EM75_CLASS22_END_STATE, 0xE2);
  struct Step {
    f32 t, d;
    std::vector<u32> a3s;  // the spawns by a3 (row 7 is a3 0)
    bool ends;
  };
  // A step of 20.0 from 0: rows 1, 2, 5; nothing; row 3; rows 4, 6, 7.
  const Step steps[] = {{0.0f, 20.0f, {74, 74, 35}, false},
                        {20.0f, 20.0f, {}, false},
                        {40.0f, 20.0f, {74}, false},
                        {60.0f, 20.0f, {74, 35, 0}, true},
                        {66.0f, 1.0f, {74, 0}, false},
                        {65.5f, 0.5f, {}, false},
                        {10.0f, 0.0f, {}, false},
                        {10.0f, -1.0f, {}, false},
                        {9.5f, 0.5f, {}, false},
                        {9.5f, 0.75f, {74}, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.t);
    psp_store_float(OBJECT + EM75_TIME_MARK_EMITTER_ELAPSED, s.t);
    psp_store_float(OWNER + GAME_ACTOR_LAYER0_STEP, s.d);
    // The ending case starts at 4 so that its three spawns bring the count to 7. The others start
    // at 0 and make at most three, which keeps the count from ending them.
    psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_58, s.ends ? 4 : 0);
    psp_store_u32(OBJECT + MANAGED_OBJECT_STATE, 0x55);
    run(em::em75_class22_update::address);
    std::vector<u32> a3s;
    for (const Spawn& p : spawns) a3s.push_back(p.a3);
    EXPECT_EQ(a3s, s.a3s);
    EXPECT_EQ(psp_load_u16(OBJECT + MANAGED_OBJECT_HALF_58), (s.ends ? 4 : 0) + s.a3s.size());
    EXPECT_EQ(psp_load_float(OBJECT + EM75_TIME_MARK_EMITTER_ELAPSED), s.t + s.d);
    EXPECT_EQ(state(), s.ends ? 0xE2u : 0x55u);
    // The joint is read first in each update, even in one that spawns nothing, so the position
    // follows the owner throughout.
    EXPECT_EQ(log.front(), "joint19");
  }
}

TEST_F(Em75ScheduleEmittersTest, Class22SpawnArgumentsAndEnd) {
  psp_store_u16(OBJECT + EM75_TIME_MARK_EMITTER_MOTION_CODE, 1055);
  psp_store_float(OBJECT + EM75_TIME_MARK_EMITTER_ROTATION + 4, 0.75f);
  // 65 to 67 crosses only the time 66, which belongs to both the fourth mark and the last one.
  psp_store_float(OBJECT + EM75_TIME_MARK_EMITTER_ELAPSED, 65.0f);
  psp_store_float(OWNER + GAME_ACTOR_LAYER0_STEP, 2.0f);
  // The first draw is the spin, masked to 0x37F (895 units, about 4.9 degrees); the second is the
  // roll. The mask lacks bit 0x80, and 0x1FFF has that bit set, so a plain 10-bit mask would give
  // a different result.
  draws = {0x1FFF, 300};  // 0x1FFF & 0x37F = 0x37F
  run(em::em75_class22_update::address);
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"joint19", "r", "r", "eb", "ec"}));
  const Spawn& b = spawns[0];
  EXPECT_EQ(b.a0, 0x102Du);
  EXPECT_EQ(b.a1, MANAGER + OBJECT_MANAGER_SET1_MODELS);
  EXPECT_EQ(b.a2, MANAGER + OBJECT_MANAGER_SET1_DRAWS);
  EXPECT_EQ(b.a3, 74u);
  EXPECT_EQ(b.t0, 25u);
  EXPECT_EQ(b.position[0], 100.0f);
  EXPECT_EQ(b.rotation[0], 0.0f);
  EXPECT_EQ(b.rotation[1], 0.75f);
  EXPECT_EQ(b.rotation[2], radians(300));
  EXPECT_EQ(b.scale[1], 1.0f);
  EXPECT_EQ(b.words[0], 0x09d51ec8u);
  EXPECT_EQ(b.words[2], 0x09d51f00u);
  EXPECT_EQ(b.words[3], 0x09d51f38u);
  // For this spawner the second stack word is the address of the spin vector in the routine's
  // frame, not a record. Reading it after the return works because nothing later in this update
  // writes to that vector again.
  EXPECT_EQ(psp_load_float(b.words[1] + 8), radians(0x37F));
  const Spawn& c = spawns[1];
  EXPECT_EQ(c.a0, 0x102Cu);
  EXPECT_EQ(c.a1, TABLE_A);
  EXPECT_EQ(c.a2, TABLE_B);
  EXPECT_EQ(c.a3, 0u);
  EXPECT_EQ(c.t0, 9u);
  // The last effect takes the object's stored rotation without a roll, which is why the log shows
  // no draws between "eb" and "ec".
  EXPECT_EQ(c.rotation[1], 0.75f);
  EXPECT_EQ(c.words[0], 0x09d52028u);
  EXPECT_EQ(c.words[1], 0x09d52060u);
  EXPECT_EQ(c.words[2], 0x09d52098u);

  // The motion changed: the end record at once, and none when it is all zero.
  psp_store_u32(EM75_CLASS22_END_STATE + 4, 0xE2);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1056);
  // With a step of zero no mark can be hit, so only the change of motion can cause the end.
  psp_store_float(OWNER + GAME_ACTOR_LAYER0_STEP, 0.0f);
  run(em::em75_class22_update::address);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 4), 0xE2u);
  psp_store_u32(EM75_CLASS22_END_STATE + 4, 0);
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 4, 0x66);
  run(em::em75_class22_update::address);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 4), 0x66u);
  // Seven spawns end it whatever the motion.
  psp_store_u32(EM75_CLASS22_END_STATE + 4, 0xE3);
  psp_store_u16(OWNER + GAME_ACTOR_MOTION_ID, 1055);
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_58, 7);
  run(em::em75_class22_update::address);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 4), 0xE3u);
  // One below the limit, with the motion matching and no new spawn, so the sequence must go on
  // even though an end record is set.
  psp_store_u16(OBJECT + MANAGED_OBJECT_HALF_58, 6);
  psp_store_u32(OBJECT + MANAGED_OBJECT_STATE + 4, 0x66);
  run(em::em75_class22_update::address);
  EXPECT_EQ(psp_load_u32(OBJECT + MANAGED_OBJECT_STATE + 4), 0x66u);
}

}  // namespace
