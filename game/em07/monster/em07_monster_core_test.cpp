// The em07 monster's set-up, class-0x01 object and per-frame step: the body world object's
// upkeep, the timers, the periodic sync, the two reaction switches, the area rules and the
// action step run once or twice.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em07.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"
#include "game_records/em07/globals.h"

namespace {

namespace em = game::em07;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using monster_test::MONSTER;
// Guest addresses. CHANGE gets a fake function in SetUp, so requests for a new action reach it
// instead of real code.
constexpr u32 VTABLE = 0x08D10000, CHANGE = 0x08D50000;
// Written into the three pointer globals; the fakes then compare the step's arguments with them.
// GAME_STATE is also written through, for the area id that the area 12 test needs.
constexpr u32 PLAY = 0x08CA0000, GAME_STATE = 0x08CB0000, CAMERA = 0x08CC0000;

// Packs an action change into one number for comparison: pack(4, 5, 2) is 0x040502. The last two
// arguments must stay below 256 or they spill into their neighbour's bits.
u32 pack(u32 g, u32 n, u32 m) { return g << 16 | n << 8 | m; }

// googletest builds a new fixture for each test, so the members below start from their defaults
// there. A test that loops over cases shares them between cases and has to clear call_log and
// changes itself.
class Em07MonsterCoreTest : public monster_test::MonsterTest {
 protected:
  // The base set-up runs first, then the module and pointer globals are put in place. The CHANGE
  // fake here records without logging; fake_frame_neighbours puts a logging one in its stead.
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em07::kit_register_module, VTABLE, CHANGE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(CAMERA_PTR, CAMERA);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      changes.push_back(pack(reg(R_A1), reg(R_A2), reg(R_A3)));
    });
  }

  // The per-frame step's neighbours, each logging its name in call_log.
  void fake_frame_neighbours() {
    // 0xFF means no linked object. It is stored on each call, so a case that wants a link must
    // write its handle after calling this.
    psp_store_u8(MONSTER + EM07_MONSTER_LINK_HANDLE, 0xFF);
    // The 1.0 written here is a marker: the "set" fake reads it back, which proves that the step
    // passes on the same buffer and only after it was filled.
    fake_logged(em::em07_linked_object_point::address, "point", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      point_buffer = reg(R_A1);
      psp_store_float(reg(R_A1), 1.0f);
    });
    fake_logged(eb::area_point_set_position::address, "set", [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A2), point_buffer);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 1.0f);
      set_index = reg(R_A1);
    });
    // The returned count decides whether the link is kept; a test sets area_count before the step.
    fake_logged(eb::area_manager_get::address, "get", [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      get_index = reg(R_A1);
      reg(R_V0) = area_count;
    });
    fake_logged(eb::area_point_remove::address, "remove", [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      remove_index = reg(R_A1);
    });
    fake_logged(gt::actor_network_sync_send::address, "sync", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
    });
    // The buffer is checked relative to sp, which a fake sees unchanged from the step's own frame.
    // The returned value selects the reaction handler.
    fake_logged(gt::actor_update_vitals::address, "vitals", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 44);  // the step's frame +44
      reg(R_V0) = vitals;
    });
    fake_logged(gt::actor_gauge3_raise_threshold::address, "gauge3", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
    });
    // The step consults this for a monster in area 12; a result of 1 is the one that can hand it
    // over.
    fake_logged(eb::record_mode46_check::address, "mode46", [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = mode46;
    });
    fake_logged(eb::camera_actor_request::address, "camera", [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), MONSTER);
    });
    fake_logged(eb::progress_flag_test::address, "flag", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      flag_tested = reg(R_A1);
      reg(R_V0) = flag_set;
    });
    // Its result counts as set when it is exactly 1; the area 14 test also tries 0x101.
    fake_logged(gt::actor_byte1403_update::address, "latch", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = latch;
    });
    fake_logged(gt::actor_countdown_1912_tick::address, "run", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
    });
    fake_logged(gt::actor_clear_bytes_975_1555::address, "clear", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
    });
    fake_logged(em::em07_action_dispatch::address, "dispatch", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
    });
    // Same recording as in SetUp, but the name also lands in call_log, so a test can check where
    // the change falls between the other calls.
    fake_logged(CHANGE, "change", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      changes.push_back(pack(reg(R_A1), reg(R_A2), reg(R_A3)));
    });
  }

  void step() {
    reg(R_A0) = MONSTER;
    call(em::em07_monster_frame_step::address);
  }

  std::vector<u32> changes;
  u32 point_buffer = 0, set_index = 0, get_index = 0, remove_index = 0, area_count = 3;
  // The defaults keep the step quiet: 19 is the first vitals result past the handler table, and 0
  // leaves the area rules without a change.
  u32 vitals = 19, mode46 = 0, flag_tested = 0, flag_set = 0, latch = 0;
};

using Order = std::vector<std::string>;

// The fields are seeded with other values first, so a start value that set-up failed to write
// would show. The fakes also check which fields are already written when they are called.
TEST_F(Em07MonsterCoreTest, SetUpWritesTheStartValuesAndLinksTheBodyObject) {
  psp_store_u16(MONSTER + GAME_ACTOR_PART_SCALING, 0x8001);
  psp_store_u8(MONSTER + EM07_MONSTER_STATE_A, 9);
  psp_store_u16(MONSTER + EM07_MONSTER_TIMER_FRAMES, 77);
  psp_store_u8(MONSTER + EM07_MONSTER_TIMER_RUNNING, 1);
  std::vector<std::string> seen;
  fake_fn(gt::actor_part_scale_enable::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    // The shift binds before the OR, so bits 2 and 3 add 4 and 8 to whatever the field already
    // holds.
    psp_store_u16(MONSTER + GAME_ACTOR_PART_SCALING, psp_load_u16(MONSTER + GAME_ACTOR_PART_SCALING) | 1u << reg(R_A1));
    seen.push_back("bit" + std::to_string(reg(R_A1)));
  });
  fake_fn(gt::kind_value_scaled::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 0u);
    reg(R_V0) = 0x12345;  // more than 32,767: only the low 16 bits land
    seen.push_back("hp");
  });
  fake_fn(gt::actor_set_motion_from_kind_table::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 1u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(reg(R_A3), 0u);
    // The held-players value must be in place before the motion is set, not just by the end of
    // set-up.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HELD_PLAYERS), 15u);
    seen.push_back("motion");
  });
  fake_fn(gt::actor_change_action_seeded::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_TIMER_RUNNING), 1u);  // the block comes after
    seen.push_back("action");
  });
  fake_fn(em::em07_linked_object_create::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    // The count of 3 has to be stored before the object is created; the handle comes from the
    // creating call, here 4.
    EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_LINK_COUNT), 3u);
    psp_store_u8(MONSTER + EM07_MONSTER_LINK_HANDLE, 4);
    seen.push_back("link");
  });
  reg(R_A0) = MONSTER;
  call(em::em07_monster_setup::address);
  EXPECT_EQ(seen, (Order{"bit2", "bit3", "hp", "motion", "action", "link"}));
  // 0x8001 | 4 | 8 = 0x800D: the two seeded bits survive, so set-up adds to the field and does not
  // overwrite it.
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_PART_SCALING), 0x800Du);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 0x2345u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX), 0x2345u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_STATUS), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HELD_PLAYERS), 15u);
  // The bit pattern of 1500.0f: exponent 137 - 127 = 10 and mantissa 1.46484375, and 1024 *
  // 1.46484375 = 1500.
  EXPECT_EQ(psp_load_u32(MONSTER + EM07_MONSTER_DISTANCE), 0x44BB8000u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_TIMER_RUNNING), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM07_MONSTER_TIMER_FRAMES), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_STATE_A), 0u);
  // 150 is also the value that the per-frame step re-arms the countdown with after a sync.
  EXPECT_EQ(psp_load_u16(MONSTER + EM07_MONSTER_SYNC_COUNTDOWN), 150u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_LINK_HANDLE), 4u);
}

// Checks that the overlay's entry reaches the set-up, through two of its effects: one link
// creation, and 300 stored as hit points, small enough to be kept whole.
TEST_F(Em07MonsterCoreTest, OverlayStartRunsTheSetUp) {
  u32 links = 0;
  fake_fn(gt::actor_part_scale_enable::address, [] {});
  fake_fn(gt::kind_value_scaled::address, [this] { reg(R_V0) = 300; });
  fake_fn(gt::actor_set_motion_from_kind_table::address, [] {});
  fake_fn(gt::actor_change_action_seeded::address, [] {});
  fake_fn(em::em07_linked_object_create::address, [&] { ++links; });
  reg(R_A0) = MONSTER;
  call(em::em07_overlay_start::address);
  EXPECT_EQ(links, 1u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 300u);
}

// The monster and a fixed 3 go in, and the callee's result has to come back unchanged in v0.
TEST_F(Em07MonsterCoreTest, SpawnClass01PassesThreeAndItsResult) {
  fake_fn(gs::spawn_class01_on_entity::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 3u);
    reg(R_V0) = 0x0ABC0000;
  });
  reg(R_A0) = MONSTER;
  call(em::em07_spawn_class01::address);
  EXPECT_EQ(reg(R_V0), 0x0ABC0000u);
  EXPECT_EQ(calls(gs::spawn_class01_on_entity::address), 1u);
}

// With the handle at 0xFF none of the point, set, get and remove calls may appear. This is the
// shortest order the step makes, and the other tests add to it.
TEST_F(Em07MonsterCoreTest, NoLinkMeansNoAreaCallsAndOneDispatch) {
  fake_frame_neighbours();
  step();
  EXPECT_EQ(logged_names(), (Order{"vitals", "run", "clear", "dispatch"}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_LINK_HANDLE), 0xFFu);
}

TEST_F(Em07MonsterCoreTest, LinkFollowsThePointAndIsReleasedWhenItsCountRunsOut) {
  struct Case {
    u32 count;
    bool released;
  };
  // The count is judged as a signed byte and the link goes when it is below 1. 0x180 keeps 0x80,
  // which is -128, and 0x1FF keeps 0xFF, which is -1, so both release; 0x7F is 127 and stays.
  const Case CASES[] = {{3, false}, {1, false}, {0, true}, {0x180, true}, {0x7F, false}, {0x1FF, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    call_log.clear();
    fake_frame_neighbours();
    psp_store_u8(MONSTER + EM07_MONSTER_LINK_HANDLE, 0x85);  // a handle above 127: the set call sees it unsigned
    area_count = c.count;
    step();
    EXPECT_EQ(set_index, 0x85u);
    // The same handle byte is sign-extended for get and remove: 0x85 becomes 0xFFFFFF85, while set
    // receives plain 0x85.
    EXPECT_EQ(get_index, 0xFFFFFF85u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_LINK_COUNT), c.count & 0xFF);
    if (c.released) {
      EXPECT_EQ(remove_index, 0xFFFFFF85u);
      EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_LINK_HANDLE), 0xFFu);
      EXPECT_EQ(logged_names(), (Order{"point", "set", "get", "remove", "vitals", "run", "clear", "dispatch"}));
    } else {
      EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_LINK_HANDLE), 0x85u);
      EXPECT_EQ(logged_names(), (Order{"point", "set", "get", "vitals", "run", "clear", "dispatch"}));
    }
  }
}

// The frame timer counts up while its running byte is not zero, 2 included, and wraps from 0xFFFF
// to 0. The countdown byte goes down by one, and a result that is negative as a signed byte
// becomes 0.
TEST_F(Em07MonsterCoreTest, TimerAndCountdownStepOncePerFrame) {
  struct Case {
    u32 running, frames, frames_after, countdown, countdown_after;
  };
  const Case CASES[] = {
      {1, 5, 6, 1, 0},           {0, 5, 5, 0, 0},       {1, 0xFFFF, 0, 0xFD, 0},  // -3 becomes 0
      {2, 0x7FFF, 0x8000, 9, 8}, {0, 0, 0, 0x80, 0x7F},  // -128 - 1 wraps to 127 in the byte
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.frames);
    call_log.clear();
    fake_frame_neighbours();
    psp_store_u8(MONSTER + EM07_MONSTER_TIMER_RUNNING, c.running);
    psp_store_u16(MONSTER + EM07_MONSTER_TIMER_FRAMES, c.frames);
    psp_store_u8(MONSTER + GAME_ACTOR_LINK_FLAG, c.countdown);
    step();
    EXPECT_EQ(psp_load_u16(MONSTER + EM07_MONSTER_TIMER_FRAMES), c.frames_after);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LINK_FLAG), c.countdown_after);
  }
}

TEST_F(Em07MonsterCoreTest, SyncCountsDownInNetworkPlayOutsideGroup6) {
  struct Case {
    u32 countdown, group, network, after;
    bool sent;
  };
  const Case CASES[] = {
      {1, 0, 1, 150, true},        // 1 - 1 = 0: re-armed and sent
      {2, 0, 1, 1, false},         // still counting
      {0, 0, 1, 0, false},         // 0 stops the countdown
      {1, 6, 1, 1, false},         // group 6 does not count
      {1, 0, 0, 1, false},         // nor a monster out of network play
      {0xFFF0, 4, 1, 150, true},   // a negative count is below 1 at once
      {0x8000, 4, 1, 150, true},   // -32768 - 1 is still below 1
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.countdown);
    call_log.clear();
    fake_frame_neighbours();
    psp_store_u16(MONSTER + EM07_MONSTER_SYNC_COUNTDOWN, c.countdown);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.network);
    step();
    EXPECT_EQ(psp_load_u16(MONSTER + EM07_MONSTER_SYNC_COUNTDOWN), c.after);
    // No link is set, so a sync is the first logged call when it is sent; otherwise "vitals" comes
    // first.
    EXPECT_EQ(logged_names().front() == "sync", c.sent);
  }
}

// The reaction handlers run as real code here. Each case puts one handler's address into the table
// slot that its vitals result will select, then checks the change it requests.
TEST_F(Em07MonsterCoreTest, VitalsResultSelectsTheReaction) {
  struct Case {
    u32 entry, stance, part;
    u32 breaks;  // of the recorded part
    std::vector<u32> changes;
    bool gauge3;
  };
  // These two are not reached from the vitals table but through the second table, which is indexed
  // by the recorded part.
  const u32 P0 = em::em07_react_part_0_or_3::address, P6 = em::em07_react_part_6_or_3::address;
  const Case CASES[] = {
      {em::em07_react_enter_5_0::address, 0, 0, 0, {pack(5, 0, 2)}, false},
      {em::em07_react_stance_5_or_2::address, 0, 0, 0, {pack(4, 5, 2)}, false},
      {em::em07_react_stance_5_or_2::address, 1, 0, 0, {pack(4, 2, 2)}, false},
      {em::em07_react_stance_5_or_2::address, 2, 0, 0, {pack(4, 2, 2)}, false},
      {em::em07_react_gauge3::address, 0, 0, 0, {}, true},
      {em::em07_react_stance_1_or_part::address, 0, 3, 5, {pack(4, 1, 2)}, false},
      {em::em07_react_stance_1_or_part::address, 1, 3, 2, {pack(4, 0, 2)}, false},   // table 3 -> part case 0
      {em::em07_react_stance_1_or_part::address, 1, 3, 1, {pack(4, 3, 2)}, false},
      {em::em07_react_stance_1_or_part::address, 1, 6, 2, {pack(4, 6, 2)}, false},   // table 6 -> part case 6
      {em::em07_react_stance_1_or_part::address, 1, 6, 1, {pack(4, 3, 2)}, false},
      {em::em07_react_stance_1_or_part::address, 1, 7, 3, {}, false},               // table 7 -> no reaction
      {em::em07_react_stance_1_or_part::address, 1, 8, 3, {}, false},               // past the table
      {em::em07_react_enter_4_3::address, 1, 0, 0, {pack(4, 3, 2)}, false},
      {em::em07_react_none::address, 1, 0, 0, {}, false},
  };
  // Eight entries start as the handler that does nothing, then 3 and 6 get real ones. Part 7
  // therefore finds no reaction inside the table, and part 8 tests the bound past it.
  for (u32 p = 0; p < 8; ++p) psp_store_u32(EM07_PART_CASES + 4 * p, em::em07_react_none::address);
  psp_store_u32(EM07_PART_CASES + 4 * 3, P0);
  psp_store_u32(EM07_PART_CASES + 4 * 6, P6);
  u32 index = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(index);
    call_log.clear();
    changes.clear();
    fake_frame_neighbours();
    // For index 4 this gives 0xA504, which must select entry 4. The high byte would lead far
    // outside the table if it were not dropped.
    vitals = 0xA500 | (index % 19);  // only the low byte indexes the table
    psp_store_u32(EM07_VITALS_CASES + 4 * (index % 19), c.entry);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.stance);
    psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, c.part);
    // The other gauges get 9 breaks, so a handler that read the wrong gauge would not see the
    // case's number. Gauges lie 8 bytes apart.
    for (u32 p = 0; p < 9; ++p) psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * p, p == c.part ? c.breaks : 9);
    step();
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(calls(gt::actor_gauge3_raise_threshold::address), c.gauge3 ? 1u : 0u);
    EXPECT_EQ(logged_names().back(), "dispatch");
    ++index;
  }
}

TEST_F(Em07MonsterCoreTest, VitalsResultOfNineteenOrMoreRunsNoHandler) {
  // The third value is 0x113, whose low byte is 19 again, so the bound is checked after the cut to
  // a byte.
  for (u32 r : {19u, 0xFFu, 0x100u + 19}) {
    SCOPED_TRACE(r);
    call_log.clear();
    fake_frame_neighbours();
    // Filling the 19 entries with a handler that requests a change makes a wrong lookup inside the
    // table visible.
    for (u32 k = 0; k < 19; ++k) psp_store_u32(EM07_VITALS_CASES + 4 * k, em::em07_react_enter_5_0::address);
    vitals = r;
    step();
    EXPECT_TRUE(changes.empty());
  }
  call_log.clear();
  fake_frame_neighbours();
  vitals = 0x100 + 18;  // low byte 18: the last entry
  step();
  EXPECT_EQ(changes, (std::vector<u32>{pack(5, 0, 2)}));
}

// The handover needs mode46 to be exactly 1 and a group other than 5 or 6. The camera request is
// made as well when the game state shows the monster's own area: with 11 shown, the change still
// happens without it.
TEST_F(Em07MonsterCoreTest, Area12HandsTheMonsterToGroup6WhenMode46IsSet) {
  struct Case {
    u32 mode46, group, area_shown;
    Order order;
  };
  const Case CASES[] = {
      {1, 0, 12, {"vitals", "mode46", "camera", "change", "run", "clear", "dispatch"}},
      {1, 3, 11, {"vitals", "mode46", "change", "run", "clear", "dispatch"}},
      {0, 0, 12, {"vitals", "mode46", "run", "clear", "dispatch"}},
      {2, 0, 12, {"vitals", "mode46", "run", "clear", "dispatch"}},
      {1, 5, 12, {"vitals", "mode46", "run", "clear", "dispatch"}},
      {1, 6, 12, {"vitals", "mode46", "run", "clear", "dispatch"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode46 * 100 + c.group);
    call_log.clear();
    changes.clear();
    fake_frame_neighbours();
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 12);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, c.area_shown);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.group);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
    mode46 = c.mode46;
    step();
    EXPECT_EQ(logged_names(), c.order);
    // A handed-over order has six or seven names with "camera" or "change" third; the others have
    // five with "run" third.
    const bool handed = c.order.size() > 5 && c.order[2] != "run";
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), handed ? 0u : 1u);
    if (handed) { EXPECT_EQ(changes, (std::vector<u32>{pack(6, 1, 0)})); }
  }
}

// The flag number follows the kind: 344 for 7 and 345 for 8. While the flag is clear the latch
// update takes the place of "run", and a latch of 1 requests action (6, 0, 0).
TEST_F(Em07MonsterCoreTest, Area14SkipsTheActionRunWhileItsFlagIsClear) {
  struct Case {
    u32 kind, flag_set, latch, flag;
    Order order;
  };
  const Case CASES[] = {
      {7, 0, 1, 344, {"vitals", "flag", "latch", "change", "clear", "dispatch"}},
      {8, 0, 0, 345, {"vitals", "flag", "latch", "clear", "dispatch"}},
      {8, 0, 0x101, 345, {"vitals", "flag", "latch", "clear", "dispatch"}},
      {7, 1, 1, 344, {"vitals", "flag", "run", "clear", "dispatch"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 10 + c.flag_set);
    call_log.clear();
    changes.clear();
    fake_frame_neighbours();
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, 14);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    flag_set = c.flag_set;
    latch = c.latch;
    step();
    EXPECT_EQ(flag_tested, c.flag);
    EXPECT_EQ(logged_names(), c.order);
    if (c.latch == 1 && c.flag_set == 0) { EXPECT_EQ(changes, (std::vector<u32>{pack(6, 0, 0)})); }
  }
}

// The neighbours are fakes that leave the flag alone, so the step itself must clear it. The
// dispatch then runs a second time in the same frame.
TEST_F(Em07MonsterCoreTest, ChangedActionRunsTheDispatchTwice) {
  fake_frame_neighbours();
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);
  step();
  EXPECT_EQ(logged_names(), (Order{"vitals", "run", "clear", "dispatch", "dispatch"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
}

}  // namespace
