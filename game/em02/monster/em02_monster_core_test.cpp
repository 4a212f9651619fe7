// The em02 monster's fixed entries, set-up, class-0x01 object and per-frame update: the phase
// step, the hit-point marks, the vitals switch with its reaction cases, the game-state events of
// the three kinds and the action run once or twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using monster_test::MONSTER;
// Checks the em02 monster's entries, set-up and per-frame update with their engine neighbours
// replaced by fakes. The fakes check their arguments, log their names in call order and return
// values taken from the fixture's fields, so a test steers the routine by setting those fields and
// the monster's bytes. Action requests are collected as packed numbers and carried no further.
// Jump tables are written by the tests themselves, which lets them send the update into a chosen
// case. Tests with several cases clear the collected lists between updates, because the fixture
// keeps adding to them.
constexpr u32 VTABLE = 0x08D10000, CHANGE = 0x08D50000;
constexpr u32 PLAY = 0x08CA0000, GAME_STATE = 0x08CB0000, CAMERA = 0x08CC0000, AREAS = 0x08CD0000;
// The break levels of gauges 5 and 7, built from the same parts as the set-up's own stores. The
// level of gauge 0 is the same sum without a multiple of the gauge size.
constexpr u32 LEVEL_1450 = GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 5 * ACTOR_DAMAGE_GAUGE_SIZE;
constexpr u32 LEVEL_1466 = GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 7 * ACTOR_DAMAGE_GAUGE_SIZE;

// Puts group, number and mode in one value, so that a request compares as a whole: (5, 2, 2)
// becomes 0x050202. Number and mode must stay below 256 or they would run into the next field.
u32 pack(u32 g, u32 n, u32 m) { return g << 16 | n << 8 | m; }

class Em02MonsterCoreTest : public monster_test::MonsterTest {
 protected:
  // Base set-up first, then the em02 module, then the global pointers through which the routines
  // find the game state, play state, camera and area manager.
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em02::kit_register_module, VTABLE, CHANGE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(AREA_MANAGER_PTR, AREAS);
    // The fake records the request but leaves the action bytes of the monster alone. The action a
    // test has set therefore stays in force through the whole update.
    fake_logged(CHANGE, "change", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      changes.push_back(pack(reg(R_A1), reg(R_A2), reg(R_A3)));
    });
  }

  // Must run before setup(). The logged fakes give the order of the calls; the option bit getter
  // is left out of the log and keeps its own list of the bits asked.
  void fake_setup_neighbours() {
    fake_logged(eb::kind_list_index::address, "list", [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), psp_load_u8(MONSTER + GAME_ACTOR_KIND_BYTE));
      reg(R_V0) = listed;
    });
    fake_logged(gt::kind_value_scaled::address, "scaled", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = 0x10000 | 0x2345;  // the high half is dropped
    });
    fake_logged(eb::actor_kind_setup_a::address, "kind_setup", [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), MONSTER);
      // Writes the hit points but not the maximum, so a test can tell what comes from this call
      // and what the set-up stores itself.
      psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, 777);
    });
    fake_fn(gt::actor_halfword_1908_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      bits_asked.push_back(reg(R_A1));
      // Bit n of option_bits answers the question for option n: with 0x06, options 1 and 2 read 1
      // and the rest read 0.
      reg(R_V0) = (option_bits >> reg(R_A1)) & 1;
    });
    fake_logged(gt::actor_set_motion_from_kind_table::address, "motion", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATUS), 1u);  // set before the motion
    });
  }

  void setup() {
    reg(R_A0) = MONSTER;
    call(em::em02_setup::address);
  }

  // The update's neighbours, each logging its name in call_log.
  void fake_update_neighbours() {
    // The 19 entries start out at the finish, so a result below 19 causes no reaction until a test
    // plants a case address.
    for (u32 k = 0; k < 19; ++k) psp_store_u32(EM02_VITALS_CASES + 4 * k, 0x09d1a950);
    // The phase step is faked as well, so these tests see only its place in the order. Its
    // counting is checked in the joint object tests.
    fake_logged(em::em02_flag_phase_update::address, "phase", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
    });
    fake_logged(gt::actor_update_state_flags_a::address, "state_flags", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
    });
    fake_logged(gt::actor_status_flag_update::address, "status", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 1u);
    });
    fake_logged(gt::actor_hp_percent_bracket::address, "bracket", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // The limit is kept for the test to compare, since its sign extension is what matters.
      bracket_amount = reg(R_A1);
    });
    fake_logged(gt::actor_update_vitals::address, "vitals", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // Evaluated inside the call, where sp still belongs to the update's frame, so this pins the
      // address of the byte the vitals routine is given.
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 28);  // the update's frame +28
      reg(R_V0) = vitals;
    });
    // Three neighbours that need nothing but the monster in a0 share one fake body and differ only
    // in the name they log.
    for (u32 a : std::initializer_list<u32>{gt::actor_reset_step_timer_a::address, gt::actor_reset_step_timer_c::address,
                  gt::actor_gauge3_raise_threshold::address}) {
      const char* name = a == gt::actor_reset_step_timer_a::address   ? "timer_a"
                         : a == gt::actor_reset_step_timer_c::address ? "timer_c"
                                                                      : "gauge3";
      fake_logged(a, name, [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
    }
    fake_logged(eb::actor_flags_clear::address, "flags_clear", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0x20000u);
    });
    fake_logged(eb::progress_flag_test::address, "flag", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      flag_tested = reg(R_A1);
      reg(R_V0) = flag_set;
    });
    fake_logged(eb::record_mode46_check::address, "mode46", [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = mode46;
    });
    fake_logged(eb::camera_actor_request::address, "camera", [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), MONSTER);
    });
    fake_logged(gt::actor_byte1403_update::address, "latch", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = latch;
    });
    fake_logged(gt::actor_action_delay_step::address, "delay_step", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
    });
    fake_logged(gt::actor_set_byte_1555::address, "byte_1555", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
    });
    fake_logged(em::em02_run_action::address, "run", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // Works once: the first run marks the action as changed, and the second finds the switch
      // off. Without this reset the repeated run would raise the mark again.
      if (change_in_run) {
        change_in_run = false;
        psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);
      }
    });
  }

  void update() {
    reg(R_A0) = MONSTER;
    call(em::em02_update::address);
  }
  void set_kind(u32 k) { psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, k); }
  void set_action(u32 g, u32 n) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
  }
  void set_hp(u32 h, u32 max) {
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, h);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, max);
  }
  // A kind with no event in reach: no flag, mode test 0.
  u32 count(const std::string& name) const {
    u32 n = 0;
    // A match adds 1 and a mismatch 0, so the result is how often the name appears since the log
    // was last cleared.
    for (const auto& o : logged_names()) n += o == name;
    return n;
  }

  std::vector<u32> changes;
  std::vector<u32> bits_asked;
  // The default 255 marks the kind as unlisted, which sends the set-up down the scaled value
  // branch.
  u32 listed = 255, option_bits = 0;
  // The default vitals result 19 is the first one past the table, so a test that does not care
  // about reactions gets none.
  u32 vitals = 19, bracket_amount = 0, flag_tested = 0, flag_set = 0, mode46 = 0, latch = 0;
  bool change_in_run = false;
};

// ---- the fixed entries and the class-0x01 object ----

TEST_F(Em02MonsterCoreTest, EntriesClearOnlyThePhaseByte) {
  // Both entries have to behave alike, since the first one merely passes control on to the second.
  for (u32 entry : std::initializer_list<u32>{em::em02_overlay_entry::address, em::em02_phase_clear::address}) {
    SCOPED_TRACE(entry);
    psp_store_u8(MONSTER + EM02_MONSTER_PHASE, 0x7F);
    // The counter and the byte after the phase hold marks of their own, so a store wider than one
    // byte would be caught. The registers are checked for the same reason: callers may still be
    // using a0, a1 and v0.
    psp_store_u8(MONSTER + EM02_MONSTER_PHASE_COUNTER, 0x11);
    psp_store_u8(MONSTER + EM02_MONSTER_PHASE + 1, 0x22);
    reg(R_A0) = MONSTER;
    reg(R_A1) = 0x1234;
    reg(R_V0) = 0x5678;
    call(entry);
    EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_PHASE), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_PHASE_COUNTER), 0x11u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_PHASE + 1), 0x22u);
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 0x1234u);
    EXPECT_EQ(reg(R_V0), 0x5678u);
  }
}

TEST_F(Em02MonsterCoreTest, SpawnClass01PassesZeroInA1AndForwardsTheResult) {
  fake_fn(gs::spawn_class01_on_entity::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 0x99u);
    reg(R_V0) = 0x08E00000;
  });
  reg(R_A0) = MONSTER;
  // The 7 must be replaced by 0 on the way, while the 0x99 in a2 must arrive unchanged.
  reg(R_A1) = 7;
  reg(R_A2) = 0x99;
  call(em::em02_spawn_class01::address);
  EXPECT_EQ(reg(R_V0), 0x08E00000u);
  EXPECT_EQ(calls(gs::spawn_class01_on_entity::address), 1u);
}

// ---- the set-up ----

TEST_F(Em02MonsterCoreTest, SetupPlacesTheMonsterOnlyInArea25WithoutPlayData) {
  struct Case {
    u32 play_data, area, mode;
    bool placed;
    f32 x, z;
  };
  // Rows three and four each break one of the two conditions: area 24 instead of 25, then play
  // data of 1.
  const Case cases[] = {
      {0, 25, 0, true, 12000.0f, 16000.0f},
      {0, 25, 10, true, 9000.0f, 13000.0f},  // 12000 - 300 x 10, 16000 - 300 x 10
      {0, 24, 0, false, 0, 0},
      {1, 25, 0, false, 0, 0},
  };
  fake_setup_neighbours();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area * 100 + c.mode + 10000 * c.play_data);
    psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, c.play_data);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    psp_store_u8(MONSTER + GAME_ACTOR_SLOT_INDEX, c.mode);
    // The marks 1, 2 and 3 differ from the coordinates of the fixed place, so an untouched
    // position can be told from a placed one.
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 1.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 2.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 3.0f);
    setup();
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), c.placed ? c.x : 1.0f);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), c.placed ? 0.0f : 2.0f);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Z), c.placed ? c.z : 3.0f);
  }
}

TEST_F(Em02MonsterCoreTest, SetupFromTheKindTableLeavesTheLevels) {
  fake_setup_neighbours();
  set_kind(36);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 3);
  psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, 9);
  psp_store_u8(MONSTER + LEVEL_1450, 9);
  psp_store_u8(MONSTER + LEVEL_1466, 9);
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 7);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u16(MONSTER + EM02_MONSTER_START_HIT_POINTS, 5);
  // The five options are on, yet the unlisted branch must not ask for any of them; the levels keep
  // their 9 and the list of bits stays empty.
  option_bits = 0x1F;
  setup();
  // The start is a clean sequence: kind lookup, hit points, motion, then the first action. The
  // special set-up call must be absent here.
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"list", "scaled", "motion", "change"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 0x2345u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX), 0x2345u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM02_MONSTER_START_HIT_POINTS), 0x2345u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS), 9u);
  EXPECT_EQ(psp_load_u8(MONSTER + LEVEL_1450), 9u);
  EXPECT_EQ(psp_load_u8(MONSTER + LEVEL_1466), 9u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HELD_PLAYERS), 15u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_PHASE_COUNTER), 0xFFu);
  EXPECT_EQ(changes, std::vector<u32>{pack(0, 1, 0)});
  EXPECT_TRUE(bits_asked.empty());
}

TEST_F(Em02MonsterCoreTest, SpecialSetupTurnsOptionBitsIntoLevels) {
  struct Case {
    u32 bits, level_1410, level_1450, level_1466;
  };
  // A 9 means that the level was not touched. Bits 0 to 2 compete for the gauge 5 level and the
  // lowest set bit wins: 0x07 gives 3, 0x06 gives 2 and 0x04 gives 1. Bits 3 and 4 act on gauges 7
  // and 0 without affecting the others.
  const Case cases[] = {
      {0x00, 9, 9, 9}, {0x07, 9, 3, 9}, {0x06, 9, 2, 9}, {0x04, 9, 1, 9},
      {0x03, 9, 3, 9}, {0x08, 9, 9, 5}, {0x10, 1, 9, 9}, {0x1F, 1, 3, 5},
  };
  fake_setup_neighbours();
  // Any index other than 255 counts as listed; the number itself plays no further part in the
  // set-up.
  listed = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    bits_asked.clear();
    changes.clear();
    option_bits = c.bits;
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, 9);
    psp_store_u8(MONSTER + LEVEL_1450, 9);
    psp_store_u8(MONSTER + LEVEL_1466, 9);
    // Planted so that the check below can show that the listed branch leaves the maximum alone,
    // unlike the scaled branch.
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 1);
    setup();
    // The order of the questions is the rule itself: 2, 1, 0 lets the lowest bit store last and
    // win.
    EXPECT_EQ(bits_asked, (std::vector<u32>{2, 1, 0, 3, 4}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS), c.level_1410);
    EXPECT_EQ(psp_load_u8(MONSTER + LEVEL_1450), c.level_1450);
    EXPECT_EQ(psp_load_u8(MONSTER + LEVEL_1466), c.level_1466);
    EXPECT_EQ(psp_load_u16(MONSTER + EM02_MONSTER_START_HIT_POINTS), 777u);  // from the kind set-up
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX), 1u);
    EXPECT_EQ(changes, std::vector<u32>{pack(0, 1, 0)});
  }
}

// ---- the update: its opening ----

TEST_F(Em02MonsterCoreTest, UpdateRunsItsStepsInOrder) {
  fake_update_neighbours();
  // Kind 36 bypasses the hit-point marks, so no bracket call can slip into the expected order. Its
  // clear progress flag also explains why neither the mode test nor the delay step appears.
  set_kind(36);
  psp_store_u8(MONSTER + GAME_ACTOR_MARKER, 5);
  psp_store_u16(MONSTER + GAME_ACTOR_MARKER_COUNTDOWN, 6);
  update();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"phase", "state_flags", "status", "vitals", "flag", "byte_1555", "run"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MARKER), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_MARKER_COUNTDOWN), 0u);
}

TEST_F(Em02MonsterCoreTest, Kind71AirborneSkipsTheStatusFlags) {
  fake_update_neighbours();
  for (u32 kind : {71u, 2u}) {
    // Ground value 2 is the airborne state and 0 is standing. Of the four combinations only kind
    // 71 in the air goes without the status step.
    for (u32 ground : {0u, 2u}) {
      SCOPED_TRACE(kind * 10 + ground);
      call_log.clear();
      set_kind(kind);
      psp_store_u8(MONSTER + GAME_ACTOR_GROUND, ground);
      // Full hit points keep the update above the 65 percent mark.
      set_hp(1000, 1000);
      update();
      EXPECT_EQ(count("status"), kind == 71 && ground == 2 ? 0u : 1u);
    }
  }
}

TEST_F(Em02MonsterCoreTest, The65PercentMarkRunsTheBracketStep) {
  struct Case {
    u32 hp, max;
    bool below;
  };
  // The mark is truncated and belongs to the lower side. A maximum of 1000 gives 650, and 1003
  // gives 651.95, cut to 651, so 651 counts as below there and 652 does not.
  const Case cases[] = {{650, 1000, true}, {651, 1000, false}, {651, 1003, true}, {652, 1003, false},
                        {0xFFFF, 1000, true}};  // -1 hit points: signed, below the mark
  fake_update_neighbours();
  set_kind(2);
  // As a signed halfword this is -16, which must reach the bracket step as 0xFFFFFFF0 and not as
  // 0x0000FFF0.
  psp_store_u16(MONSTER + GAME_ACTOR_HP_BRACKET, 0xFFF0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp * 10000 + c.max);
    call_log.clear();
    set_hp(c.hp, c.max);
    update();
    EXPECT_EQ(count("bracket"), c.below ? 1u : 0u);
    if (c.below) { EXPECT_EQ(bracket_amount, 0xFFFFFFF0u); }  // the limit read signed
  }
}

TEST_F(Em02MonsterCoreTest, WhileTheFlagIsSetTheTimerRestartsBelowTheMark) {
  fake_update_neighbours();
  set_kind(2);
  // The flag 0x20 is already set, so the bracket step must stay away on both sides of the mark. At
  // 650 the count restarts at 1800, and at 651 it keeps its 3.
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x21);
  for (u32 hp : {650u, 651u}) {
    SCOPED_TRACE(hp);
    call_log.clear();
    psp_store_u16(MONSTER + GAME_ACTOR_SPEED_COUNT, 3);
    set_hp(hp, 1000);
    update();
    EXPECT_EQ(count("bracket"), 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SPEED_COUNT), hp == 650 ? 1800u : 3u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0x21u);
  }
}

TEST_F(Em02MonsterCoreTest, Group5ClearsTheFlagExceptForKind36) {
  fake_update_neighbours();
  set_action(5, 0);
  // Far below the 65 percent mark, so a missing bracket call must be due to group 5 or to kind 36
  // and not to the hit points.
  set_hp(10, 1000);
  for (u32 kind : {2u, 71u, 36u}) {
    SCOPED_TRACE(kind);
    call_log.clear();
    set_kind(kind);
    // Clearing 0x20 turns 0x421 into 0x401; the other two bits must survive.
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x421);
    psp_store_u8(MONSTER + GAME_ACTOR_PART_LEVEL_FLAG, 7);
    update();
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), kind == 36 ? 0x421u : 0x401u);
    EXPECT_EQ(count("bracket"), 0u);
    // kind 36 keeps its state byte in group 5; kind 71 still sets it from its marks
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_LEVEL_FLAG), kind == 36 ? 7u : kind == 71 ? 0u : 7u);
  }
}

TEST_F(Em02MonsterCoreTest, Kind36StateByteFollowsTheFlag) {
  fake_update_neighbours();
  set_kind(36);
  // One hit point would trip the marks of the other kinds. Kind 36 has to ignore it and follow the
  // flag alone.
  set_hp(1, 1000);
  for (u32 flags : {0x20u, 0x0u}) {
    SCOPED_TRACE(flags);
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, flags);
    update();
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_LEVEL_FLAG), flags ? 1u : 0u);
    EXPECT_EQ(count("bracket"), 0u);
  }
}

TEST_F(Em02MonsterCoreTest, Kind71StateByteLiesBetweenThe20And50PercentMarks) {
  struct Case {
    u32 hp, state;
  };
  // With a maximum of 1000 the marks are 200 and 500. The lower one is excluded and the upper one
  // included, so 201 and 500 give 1 while 200 and 501 give 0.
  const Case cases[] = {{500, 1}, {501, 0}, {200, 0}, {201, 1}, {0, 0}, {1000, 0}};
  fake_update_neighbours();
  set_kind(71);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    psp_store_u8(MONSTER + GAME_ACTOR_PART_LEVEL_FLAG, 9);
    set_hp(c.hp, 1000);
    update();
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_LEVEL_FLAG), c.state);
  }
}

TEST_F(Em02MonsterCoreTest, OtherKindsLeaveTheStateByte) {
  fake_update_neighbours();
  set_kind(2);
  // For kind 71, 300 of 1000 would give state 1; kind 2 must leave the byte at 9.
  set_hp(300, 1000);
  psp_store_u8(MONSTER + GAME_ACTOR_PART_LEVEL_FLAG, 9);
  update();
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_LEVEL_FLAG), 9u);
}

// ---- the reaction cases ----

struct ReactionCase {
  // The address of the case to enter, which the test plants in the vitals table.
  u32 entry;
  u32 ground, group, number, hit_type;
  std::vector<u32> changes;
  std::vector<std::string> calls;  // before the finish
  s32 step_after;                  // +1205 afterwards, -1 unchanged (starts at 1)
};

TEST_F(Em02MonsterCoreTest, ReactionCasesRequestTheirActions) {
  const ReactionCase cases[] = {
      {0x09d1a60c, 2, 0, 0, 12, {pack(5, 2, 2)}, {}, -1},
      {0x09d1a60c, 0, 0, 0, 12, {pack(5, 1, 2)}, {}, -1},
      {0x09d1a60c, 0, 0, 0, 11, {pack(5, 0, 2)}, {}, -1},
      {0x09d1a684, 0, 4, 4, 0, {pack(4, 4, 2)}, {}, -1},  // the current action again
      {0x09d1a6a8, 0, 4, 3, 0, {}, {}, -1},
      {0x09d1a6a8, 0, 4, 2, 0, {pack(4, 3, 2)}, {}, -1},
      {0x09d1a6a8, 0, 3, 3, 0, {pack(4, 3, 2)}, {}, -1},
      {0x09d1a6ec, 0, 4, 5, 0, {}, {}, -1},
      {0x09d1a6ec, 0, 4, 3, 0, {}, {}, -1},
      {0x09d1a6ec, 0, 0, 5, 0, {pack(4, 5, 2)}, {"timer_a"}, -1},
      {0x09d1a758, 0, 0, 4, 0, {}, {}, -1},
      {0x09d1a758, 0, 4, 3, 0, {}, {}, -1},
      {0x09d1a758, 0, 4, 4, 0, {pack(0, 4, 2)}, {"timer_c"}, -1},
      {0x09d1a7c0, 0, 0, 4, 0, {pack(0, 5, 2)}, {}, 0},
      {0x09d1a7c0, 0, 0, 3, 0, {}, {}, -1},
      {0x09d1a800, 0, 1, 1, 0, {pack(4, 4, 2)}, {}, -1},
      {0x09d1a824, 2, 0, 0, 0, {pack(4, 3, 2)}, {"flags_clear"}, -1},
      {0x09d1a918, 0, 1, 1, 0, {pack(4, 0, 2)}, {}, 0},
      {0x09d1a918, 2, 1, 1, 0, {}, {}, -1},
      {0x09d1a948, 0, 1, 1, 0, {}, {"gauge3"}, -1},
  };
  fake_update_neighbours();
  // With kind 36 the progress flag test is the first logged call of the finish, so it marks where
  // the reaction ends in the log.
  set_kind(36);
  for (const ReactionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << c.group << "/" << c.number);
    changes.clear();
    call_log.clear();
    // Entry 7 is an arbitrary choice below 19; the result 0x107 reaches it only if the high bits
    // are dropped.
    psp_store_u32(EM02_VITALS_CASES + 4 * 7, c.entry);
    vitals = 0x107;  // only the low byte selects
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.ground);
    set_action(c.group, c.number);
    psp_store_u16(MONSTER + GAME_ACTOR_LAST_HIT_TYPE, c.hit_type);
    // Starts at 1 so that the two cases that clear the flag can be told from those that leave it.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    update();
    EXPECT_EQ(changes, c.changes);
    std::vector<std::string> before;
    // Collects what the reaction itself called: the scan stops at the finish, the fixed opening
    // steps are left out, and the change requests are compared on their own.
    for (const auto& o : logged_names()) {
      if (o == "flag") break;
      if (o != "phase" && o != "state_flags" && o != "status" && o != "vitals" && o != "change") before.push_back(o);
    }
    EXPECT_EQ(before, c.calls);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.step_after < 0 ? 1u : u32(c.step_after));
    EXPECT_EQ(count("run"), 1u);
  }
}

TEST_F(Em02MonsterCoreTest, GroundHitJumpsBySelector) {
  struct Case {
    u32 selector, target;
    u32 change;
  };
  // Selectors 3 and 2 enter the same label and part there: 3 takes (4, 6) and 2 falls through to
  // (4, 2). A target of 0 marks selectors 8 and 9, which lie past the table and must get (4, 2)
  // without a jump.
  const Case cases[] = {
      {0, 0x09d1a888, pack(4, 0, 2)}, {1, 0x09d1a8a8, pack(4, 1, 2)}, {3, 0x09d1a8c8, pack(4, 6, 2)},
      {2, 0x09d1a8c8, pack(4, 2, 2)}, {7, 0x09d1a8cc, pack(4, 2, 2)}, {8, 0, pack(4, 2, 2)},
      {9, 0, pack(4, 2, 2)},
  };
  fake_update_neighbours();
  set_kind(36);
  // Entry 18 is the last of the vitals table, so this also covers its upper end.
  psp_store_u32(EM02_VITALS_CASES + 4 * 18, 0x09d1a824);
  vitals = 18;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    changes.clear();
    call_log.clear();
    // The table is rebuilt for each case, so an entry planted for one selector does not carry over
    // to the next.
    for (u32 k = 0; k < 8; ++k) psp_store_u32(EM02_SELECTOR_CASES + 4 * k, 0x09d1a8cc);
    if (c.target != 0) psp_store_u32(EM02_SELECTOR_CASES + 4 * c.selector, c.target);
    psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, c.selector);
    update();
    EXPECT_EQ(changes, std::vector<u32>{c.change});
    EXPECT_EQ(logged_names().front(), "phase");
    EXPECT_EQ(count("flags_clear"), 1u);
  }
}

TEST_F(Em02MonsterCoreTest, VitalsResultsOf19OrMoreGoStraightToTheFinish) {
  fake_update_neighbours();
  set_kind(36);
  // Here the whole table leads to a request, so a result that wrongly used it would leave a change
  // behind. The run with result 0 shows that the table does work.
  for (u32 k = 0; k < 19; ++k) psp_store_u32(EM02_VITALS_CASES + 4 * k, 0x09d1a684);
  for (u32 v : {19u, 255u}) {
    SCOPED_TRACE(v);
    changes.clear();
    vitals = v;
    update();
    EXPECT_TRUE(changes.empty());
  }
  vitals = 0;
  update();
  EXPECT_EQ(changes, std::vector<u32>{pack(4, 4, 2)});
}

// ---- the finish: the game-state events ----

TEST_F(Em02MonsterCoreTest, WithoutItsFlagKind2WaitsForItsAreaEvent) {
  struct Case {
    u32 area, variant_flag, current, latch;
    bool latch_asked;
    std::vector<u32> changes;
  };
  // area 30's forms: flag halfword 0 (base form), counterpart 25
  const Case cases[] = {
      {25, 0, 25, 1, true, {pack(6, 1, 0)}},
      {25, 0, 25, 0, true, {}},
      {25, 0, 24, 1, false, {}},
      {30, 1, 30, 1, true, {pack(6, 1, 0)}},  // the variant form of 30 is 25
      {30, 0, 30, 1, false, {}},              // the base form of 30 is itself
      {0xFFFF, 1, 0xFFFF, 1, false, {}},
  };
  fake_update_neighbours();
  set_kind(2);
  // Full hit points keep the bracket step out of the log.
  set_hp(1000, 1000);
  psp_store_u32(AREAS + AREA_MANAGER_ZONE_SET, 5);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 25, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 30, 25);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area * 10 + c.variant_flag);
    changes.clear();
    call_log.clear();
    psp_store_u16(AREA_SIDE_TABLE + 2 * 25, c.variant_flag);
    // The update looks only at whether this entry is 0xFFFF. The 7 stands for any other value and
    // switches area 30 to its counterpart, 25.
    psp_store_u16(MAP_VARIANT_TABLE + 2 * 5, c.variant_flag ? 7 : 0xFFFF);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.current);
    latch = c.latch;
    update();
    EXPECT_EQ(flag_tested, 349u);
    // The latch is asked only when the resolved area is 25 and the monster is in the current area.
    // The third row fails on the second condition, the fifth on the first.
    EXPECT_EQ(count("latch"), c.latch_asked ? 1u : 0u);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(count("delay_step"), 0u);  // never the normal step
    EXPECT_EQ(count("mode46"), 0u);
    EXPECT_EQ(count("byte_1555"), 1u);
    EXPECT_EQ(count("run"), 1u);
  }
}

TEST_F(Em02MonsterCoreTest, WithoutItsFlagKind36WaitsForArea88) {
  fake_update_neighbours();
  set_kind(36);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 88);
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 88);
  // The entry says that there is no variant, so area 88 is used in its base form.
  psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);
  latch = 1;
  update();
  EXPECT_EQ(flag_tested, 350u);
  EXPECT_EQ(changes, std::vector<u32>{pack(6, 3, 0)});
  EXPECT_EQ(count("delay_step"), 0u);
}

// One state of the monster with the camera request and the action expected from it. An empty list
// means that the event is held back.
struct ModeEventCase {
  u32 kind, ground, group;
  f32 height;
  u32 area, current;
  bool camera;
  std::vector<u32> changes;
};

TEST_F(Em02MonsterCoreTest, TheModeEventRequestsCameraAndAction) {
  // Rows two and three differ in the current area alone: the camera drops out but the action
  // stays. The height limit includes 3500 and shuts out 3500.5, and only for kind 71, since kind 2
  // gets its camera at 9000. Groups 5 and 6 stop the event altogether.
  const ModeEventCase cases[] = {
      {2, 0, 0, 9000.0f, 3, 3, true, {pack(6, 0, 0)}},
      {2, 2, 0, 9000.0f, 3, 3, true, {pack(6, 2, 0)}},
      {2, 2, 0, 9000.0f, 3, 4, false, {pack(6, 2, 0)}},
      {36, 0, 1, 0.0f, 3, 3, true, {pack(6, 5, 0)}},
      {36, 2, 1, 0.0f, 3, 3, true, {pack(6, 6, 0)}},
      {71, 2, 0, 3500.0f, 3, 3, true, {pack(6, 2, 0)}},
      {71, 2, 0, 3500.5f, 3, 3, false, {pack(6, 2, 0)}},
      {71, 0, 0, 3000.0f, 3, 3, true, {pack(6, 0, 0)}},
      {2, 0, 5, 0.0f, 3, 3, false, {}},
      {36, 0, 6, 0.0f, 3, 3, false, {}},
  };
  fake_update_neighbours();
  // A set flag sends kinds 2 and 36 to the mode test. Kind 71 gets there without asking, because
  // its area here is not 124.
  flag_set = 1;
  mode46 = 1;
  set_hp(1000, 1000);
  for (const ModeEventCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.ground << " " << c.group << " " << c.height);
    changes.clear();
    call_log.clear();
    set_kind(c.kind);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.ground);
    set_action(c.group, 0);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, c.height);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.current);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    update();
    EXPECT_EQ(count("camera"), c.camera ? 1u : 0u);
    EXPECT_EQ(changes, c.changes);
    // The end flag is cleared together with the request; where the group holds the event back, the
    // 1 stays.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.changes.empty() ? 1u : 0u);
    EXPECT_EQ(count("delay_step"), 0u);
  }
}

TEST_F(Em02MonsterCoreTest, WithoutTheModeTestTheNormalStepRuns) {
  fake_update_neighbours();
  flag_set = 1;
  // Kind 5 has no events, so it reaches the normal step without asking the flag or the mode. The
  // other three get there because the mode test answers 0.
  for (u32 kind : {2u, 36u, 71u, 5u}) {
    SCOPED_TRACE(kind);
    call_log.clear();
    set_kind(kind);
    update();
    EXPECT_EQ(count("delay_step"), 1u);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(count("mode46"), kind == 5 ? 0u : 1u);
    EXPECT_EQ(count("flag"), kind == 5 || kind == 71 ? 0u : 1u);  // 71 asks its flag only in area 124
  }
}

TEST_F(Em02MonsterCoreTest, Kind71EventInArea124) {
  struct Case {
    u32 area, flag, latch;
    std::vector<u32> changes;
    u32 mode_tests, delay_steps;
  };
  const Case cases[] = {
      {124, 0, 1, {pack(6, 4, 0)}, 0, 0},
      {124, 0, 0, {}, 0, 0},
      {124, 1, 1, {}, 1, 1},  // flag set: the mode test (0 here), then the normal step
      {125, 0, 1, {}, 1, 1},  // another area: the flag is not asked
  };
  fake_update_neighbours();
  set_kind(71);
  set_hp(1000, 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area * 10 + c.flag);
    changes.clear();
    call_log.clear();
    // Reset by hand, so that 0 afterwards proves that the flag was not asked in area 125.
    flag_tested = 0;
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    flag_set = c.flag;
    latch = c.latch;
    update();
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(flag_tested, c.area == 124 ? 351u : 0u);
    EXPECT_EQ(count("mode46"), c.mode_tests);
    EXPECT_EQ(count("delay_step"), c.delay_steps);
    // In these cases the latch and the mode test exclude each other: a clear flag in area 124
    // waits on the latch, and the other rows go to the mode test.
    EXPECT_EQ(count("latch"), c.mode_tests ? 0u : 1u);
  }
}

TEST_F(Em02MonsterCoreTest, AChangedActionRunsTwice) {
  fake_update_neighbours();
  // A kind without events leaves just the fixed steps in the log, so the doubled run stands out at
  // the end.
  set_kind(5);
  set_hp(1000, 1000);
  // The mark is raised during the first run, as a real action would do it, and the update must
  // answer with a second run before it clears the byte.
  change_in_run = true;
  update();
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"phase", "state_flags", "status", "vitals", "delay_step", "byte_1555",
                                             "run", "run"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
  call_log.clear();
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 0);
  update();
  // With the byte at 0 the action runs once, which shows that the second run depended on the mark.
  EXPECT_EQ(count("run"), 1u);
}

}  // namespace
