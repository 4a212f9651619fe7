// The em15 set-up: the entry's hand-over, the initialisation's scripted placement and start
// action, the state reset, the two forwarding entries and the attachment spawns.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace {

namespace em = game::em15;
namespace gt = game::game_task;
namespace gs = game::game_sub;

// CHANGE stands behind the action-change slot of the actor's table, so the start action shows up
// in the log like any other call.
constexpr u32 ACTOR = monster_test::MONSTER, VTABLE = 0x08C10000, CHANGE = 0x08C18000;
constexpr u32 STATE = 0x08A00000, MANAGER = 0x08B80000;

// One logged call. Comparing whole vectors of these checks the order, the arguments and the
// absence of extra calls at once, and a register the callee does not take is logged as 0.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class Em15SetupTest : public monster_test::MonsterTest {
 protected:
  std::vector<Call> log;
  // What the faked flag test returns; with 0 the scripted actor counts as not yet placed.
  u32 flag_answer = 0;
  // Wider than 16 bits on purpose, so the hit points must come out as the low half, 0x2345.
  u32 scaled = 0x12345;
  // Also wider than 16 bits: the stored yaw must be 0xABCD.
  u32 yaw = 0x1ABCD;
  u32 own_fields_seen = 0;  // s0 while the kind value is read

  // Builds a monster of kind 15 and fakes every callee that the tests log. The plain fakes leave
  // v0 alone, while the flag test, the kind value and the yaw return the members above, which a
  // test may change before a run.
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em15::kit_register_module, VTABLE, CHANGE);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 15);
    // 0xFFFF in a map's entry means it has no other base map, so each of the 64 maps starts out as
    // its own base.
    for (u32 m = 0; m < 64; ++m) psp_store_u16(game_task_map(m), 0xFFFF);
    // These three are logged with all four argument registers. The fakes below log 0 for registers
    // their callee does not take, since those hold leftovers that would make the comparison depend
    // on earlier calls.
    for (const u32 fn : std::initializer_list<u32>{CHANGE, gt::actor_set_motion_from_kind_table::address,
                                                   gt::actor_kind_setup_virtual_calls::address}) {
      // fn is captured by value, because the fake is called long after this loop has ended.
      fake_fn(fn, [this, fn] { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    }
    fake_fn(gs::managed_object_spawn_class_a::address, [this] {  // a0 to a2
      log.push_back({gs::managed_object_spawn_class_a::address, reg(R_A0), reg(R_A1), reg(R_A2), 0});
    });
    fake_fn(gs::spawn_class01_on_entity::address, [this] {  // a0 and a1
      log.push_back({gs::spawn_class01_on_entity::address, reg(R_A0), reg(R_A1), 0, 0});
    });
    fake_fn(gt::actor_part_scale_enable::address, [this] {  // takes a0 and a1 only
      log.push_back({gt::actor_part_scale_enable::address, reg(R_A0), reg(R_A1), 0, 0});
    });
    fake_fn(game::eboot::progress_flag_test::address, [this] {
      log.push_back({game::eboot::progress_flag_test::address, reg(R_A0), reg(R_A1), 0, 0});
      reg(R_V0) = flag_answer;
    });
    fake_fn(gt::kind_value_scaled::address, [this] {
      log.push_back({gt::kind_value_scaled::address, reg(R_A0), reg(R_A1), 0, 0});
      // s0 can only be sampled here, inside the call; the routine restores the caller's s0 before
      // it returns.
      own_fields_seen = reg(R_S0);
      reg(R_V0) = scaled;
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      log.push_back({gt::yaw_between_points::address, reg(R_A0), reg(R_A1), reg(R_A2), 0});
      reg(R_V0) = yaw;
    });
  }
  // Address of a map's 16-bit entry in the variant table: map 22 lies at offset 44.
  static u32 game_task_map(u32 m) { return MAP_VARIANT_TABLE + 2 * m; }
  // Starts from an empty log and sets a0 alone, so the other argument registers keep what earlier
  // code left and a routine must set the ones it passes on.
  void run(u32 fn) {
    log.clear();
    reg(R_A0) = ACTOR;
    call(fn);
  }
  // An expected call on the actor, with 0 for each argument not given, to match what the fakes
  // log.
  static Call of(u32 fn, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) { return {fn, ACTOR, a1, a2, a3}; }
  // The four calls of the state reset in order. Every initialisation must begin with them, so the
  // tests append their further calls to this list.
  static std::vector<Call> reset_calls() {
    return {of(gt::actor_set_motion_from_kind_table::address, 1, 0, 0),
            of(gt::actor_part_scale_enable::address, 3), of(gt::actor_part_scale_enable::address, 4),
            of(gt::kind_value_scaled::address, 0)};
  }
  // Fills the fields with values the reset never writes, so a field it forgot would be noticed.
  void dirty_reset_fields() {
    // 0x77 is neither 0 nor 1, the two values the reset gives these bytes.
    for (const u32 o : {GAME_ACTOR_ACTION_END_FLAG, GAME_ACTOR_GAUGE_EVENT, GAME_ACTOR_HOLD_MARK_B, GAME_ACTOR_MARKER,
                        EM15_MONSTER_STATUS_BYTE_A, EM15_MONSTER_STATUS_BYTE_B, EM15_MONSTER_SCROLL_LATCH})
      psp_store_u8(ACTOR + o, 0x77);
    // Hit points and their maximum start out unequal, so both have to be written to end up the
    // same.
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 3);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 9);
    for (const u32 o : {EM15_MONSTER_WORD_1964, EM15_MONSTER_WORD_1984, EM15_MONSTER_WORD_1988, EM15_MONSTER_WORD_1992})
      psp_store_u32(ACTOR + o, 0x55555555);
  }
  // Expected values after a reset; the hit points follow from the default kind value, 0x12345 cut
  // to 16 bits.
  void expect_reset_fields() {
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS), 0x2345u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX), 0x2345u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
    for (const u32 o : {GAME_ACTOR_GAUGE_EVENT, GAME_ACTOR_HOLD_MARK_B, GAME_ACTOR_MARKER, EM15_MONSTER_STATUS_BYTE_A,
                        EM15_MONSTER_STATUS_BYTE_B, EM15_MONSTER_SCROLL_LATCH})
      EXPECT_EQ(psp_load_u8(ACTOR + o), 0u) << o;
    EXPECT_EQ(psp_load_u16(ACTOR + EM15_MONSTER_ANGLE_1956), 0x4000u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_WORD_1964), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_WORD_1984), 256u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_WORD_1988), 512u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_WORD_1992), 256u);
  }
};

TEST_F(Em15SetupTest, ResetRestoresFullHitPointsAndStartingFields) {
  // The direct routine and its forwarding entry must behave alike; the fields are dirtied again
  // before the second one, so it cannot pass on the first one's work.
  for (const u32 fn : std::initializer_list<u32>{em::em15_reset_state::address, em::em15_reset_state_entry::address}) {
    dirty_reset_fields();
    run(fn);
    EXPECT_EQ(log, reset_calls());
    EXPECT_EQ(own_fields_seen, ACTOR + 1936);  // the reset keeps the actor's own fields in s0
    expect_reset_fields();
  }
}

TEST_F(Em15SetupTest, OtherKindIsOnlyReset) {
  // The direct neighbours of 15 and 45, plus 0, so a range check in place of two exact comparisons
  // would fail.
  for (const u32 kind : {0u, 14u, 16u, 44u, 46u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    // The scripted case is set as well, to show that the kind is checked before it.
    psp_store_u16(STATE + GAME_STATE_PLAY_DATA, 10203);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 5);
    run(em::em15_monster_init::address);
    // A log equal to the reset alone also proves that the flag was not asked and no action was
    // started.
    EXPECT_EQ(log, reset_calls()) << kind;
    // The ground byte keeps its 5, since the early return comes before it is cleared.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 5u);
  }
}

TEST_F(Em15SetupTest, ScriptedCasePlacesTheActor) {
  for (const u32 kind : {15u, 45u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u16(STATE + GAME_STATE_PLAY_DATA, 10203);
    // The ground byte, the angles and the two heights start out nonzero because zero is expected
    // for them afterwards.
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 5);
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 7);
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 7);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 7.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, 7.0f);
    flag_answer = 0x100;  // only the low byte counts
    // Going in through the overlay entry covers its hand-over to the initialisation too.
    run(em::em15_overlay_entry::address);
    auto expected = reset_calls();
    expected.push_back({game::eboot::progress_flag_test::address, STATE, 329, 0, 0});
    // The yaw runs from the actor's position to the target point, in that order; swapped points
    // would face the actor the other way.
    expected.push_back(of(gt::yaw_between_points::address, ACTOR + GAME_ACTOR_POSITION, ACTOR + GAME_ACTOR_TARGET_POINT));
    // The base map here is not 22, so the start index is 1.
    expected.push_back(of(CHANGE, 0, 1, 0));
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_AREA), 94u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION), 12220.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 0.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Z), 10119.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), 9290.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_Y), 0.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 10238.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
    // 0x1ABCD from the fake, cut to 16 bits.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0xABCDu);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  }
}

// Three ways past the placement: the flag is already set, the case number is one off, or there is
// no case number. The ground byte is cleared and the start action follows in all of them.
TEST_F(Em15SetupTest, PlacedOrOtherCaseKeepsPositionButStillStarts) {
  struct Case { u32 id, flag; bool asks; };
  for (const Case c : {Case{10203, 1, true}, Case{10202, 0, false}, Case{0, 0, false}}) {
    psp_store_u16(STATE + GAME_STATE_PLAY_DATA, c.id);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 12);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, 5.0f);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 5);
    flag_answer = c.flag;
    run(em::em15_monster_init::address);
    auto expected = reset_calls();
    // The flag is asked about only in the scripted case; the other two go straight on to the start
    // action.
    if (c.asks) expected.push_back({game::eboot::progress_flag_test::address, STATE, 329, 0, 0});
    expected.push_back(of(CHANGE, 0, 1, 0));
    EXPECT_EQ(log, expected) << c.id;
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_AREA), 12u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION), 5.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  }
}

TEST_F(Em15SetupTest, StartActionFollowsTheBaseMap) {
  struct Case { u32 map, alias; u32 index; };
  // Each case gives the area number, its table entry and the expected start index. Number 30
  // mapped to 22 gets 41, and number 22 mapped to 21 gets 1, so the base map decides and not the
  // number.
  for (const Case c : {Case{22, 0xFFFF, 41}, Case{30, 22, 41}, Case{22, 21, 1}, Case{21, 0xFFFF, 1}}) {
    psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, c.map);
    psp_store_u16(game_task_map(c.map), c.alias & 0xFFFF);
    run(em::em15_monster_init::address);
    ASSERT_FALSE(log.empty());
    // The action change is the last call of an initialisation, so the end of the log holds the
    // start index in a2.
    EXPECT_EQ(log.back(), of(CHANGE, 0, c.index, 0)) << c.map;
    // Puts the entry back, so that one case's mapping cannot reach the next.
    psp_store_u16(game_task_map(c.map), 0xFFFF);
  }
}

TEST_F(Em15SetupTest, ScriptedAreaTakesTheMapsForm) {
  // The manager's map is map 7; the variant flag is 1 when map 7 has a base map of its own.
  struct Case { u32 map7, variant94, alias94, area; };
  // Area 94 stays when its side value equals the map's variant flag, and otherwise becomes the
  // counterpart. With map 7 mapped to 3 the flag is 1: side 1 keeps 94, and side 0 gives 200. A
  // counterpart of 0xFFFF means there is none, so 94 stays.
  for (const Case c : {Case{0xFFFF, 0, 200, 94}, Case{0xFFFF, 1, 200, 200}, Case{3, 1, 200, 94},
                       Case{3, 0, 200, 200}, Case{3, 0, 0xFFFF, 94}}) {
    psp_store_u16(STATE + GAME_STATE_PLAY_DATA, 10203);
    // Makes map 7 the manager's current map, whose table entry then decides the variant flag.
    psp_store_u32(MANAGER + AREA_MANAGER_ZONE_SET, 7);
    psp_store_u16(game_task_map(7), c.map7);
    psp_store_u16(AREA_SIDE_TABLE + 2 * 94, c.variant94);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 94, c.alias94);
    // The flag answer is still 0, so the actor is placed again in each round and its area is
    // written anew.
    run(em::em15_monster_init::address);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_AREA), c.area) << c.map7 << " " << c.variant94;
  }
}

TEST_F(Em15SetupTest, KindSetupEntryHandsOverWithRegistersUnchanged) {
  // Three different values, so a register that was lost, cleared or swapped on the way would show
  // up.
  reg(R_A1) = 0x1111;
  reg(R_A2) = 0x2222;
  reg(R_A3) = 0x3333;
  log.clear();
  reg(R_A0) = ACTOR;
  call(em::em15_kind_setup_entry::address);
  EXPECT_EQ(log, (std::vector<Call>{of(gt::actor_kind_setup_virtual_calls::address, 0x1111, 0x2222, 0x3333)}));
}

// The log is cleared at the start of each run and so holds the second one only, while the call
// counters cover both runs.
TEST_F(Em15SetupTest, AttachmentsSpawnBothObjectsEveryTime) {
  run(em::em15_spawn_attachments::address);
  // Leftovers in a1 and a2 must not reach the spawns, which still have to receive 34 and 0.
  reg(R_A2) = 0x99;
  reg(R_A1) = 0x98;
  run(em::em15_spawn_attachments::address);
  EXPECT_EQ(log, (std::vector<Call>{of(gs::managed_object_spawn_class_a::address, 34, 0),
                                    of(gs::spawn_class01_on_entity::address, 0)}));
  EXPECT_EQ(calls(gs::managed_object_spawn_class_a::address), 2);
  EXPECT_EQ(calls(gs::spawn_class01_on_entity::address), 2);
}

}  // namespace
