// The em54 status step: the kind's state bytes, the area's updates, each vitals reaction through
// the reactions table, and the finish with its events, mode branch, dispatch and air state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

// The two virtual slots and the action change get made-up code addresses, where fakes are
// installed.
constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C50000, SET_ACTION = 0x08C60000, SLOT88 = 0x08C70000,
              SLOT92 = 0x08C70100;
constexpr u32 STATE = 0x08C80000, PLAY = 0x08C90000, CAMERA = 0x08CA0000, MANAGER = 0x08CB0000;
constexpr u32 SP = 0x09FF0000;
// In table order, so the position here is the vitals result that leads to the entry: step(3)
// reaches 0x09d2b6b0.
constexpr u32 ENTRIES[12] = {0x09d2b584, 0x09d2b5d0, 0x09d2b644, 0x09d2b6b0, 0x09d2b70c, 0x09d2b790,
                             0x09d2b810, 0x09d2b890, 0x09d2b930, 0x09d2b9bc, 0x09d2bba8, 0x09d2bbd8};

using T = std::vector<std::string>;

// Everything the step calls is faked and logged, and the results that steer it are plain fields of
// the fixture. A test sets the fields, runs step() and compares the trace.
class Em54StatusTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    // The step finds its virtual calls through the first word of the actor, so a small table is
    // built in guest memory.
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, SET_ACTION);
    psp_store_u32(VTABLE + 88, SLOT88);
    psp_store_u32(VTABLE + 92, SLOT92);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    // With every variant entry empty, an area number stands for its own code until a test stores
    // an entry.
    for (u32 k = 0; k < 32; ++k) psp_store_u16(MAP_VARIANT_TABLE + 2 * k, 0xFFFF);
    for (u32 k = 0; k < 12; ++k) psp_store_u32(EM54_STATUS_REACTIONS + 4 * k, ENTRIES[k]);
    // Words 12 to 18 lead straight to the finish, which completes the 19 words the step may index.
    for (u32 k = 12; k < 19; ++k) psp_store_u32(EM54_STATUS_REACTIONS + 4 * k, em::em54_status_finish::address);
    // Builds a fake that checks for the actor in a0 and logs a name. The name is captured by value
    // because the fake outlives the call that made it.
    auto log = [this](std::string name) {
      return [this, name] {
        EXPECT_EQ(reg(R_A0), ACTOR) << name;
        trace.push_back(name);
      };
    };
    fake_fn(gt::actor_status_tick::address, log("tick"));
    fake_fn(gt::actor_update_state_flags_a::address, log("flags"));
    fake_fn(gt::actor_kind_float_check::address, log("float"));
    fake_fn(SLOT88, [this] { trace.push_back("s88"); reg(R_V0) = slot_result; });
    fake_fn(SLOT92, [this] { trace.push_back("s92"); reg(R_V0) = slot_result; });
    fake_fn(gt::actor_kind_flags_1323_update::address, log("1323"));
    fake_fn(gt::actor_update_byte_1350::address, log("1350"));
    fake_fn(gt::actor_adjust_1172_1324_by_kind::address, log("1172"));
    fake_fn(gt::actor_kind_table_update::address, log("table"));
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The out pointer must be +28 in the 32-byte frame. The next three checks find the caller's
      // s0, s1 and return address at +4, +8 and +12, so this fake also pins the frame layout.
      EXPECT_EQ(reg(R_A1), SP - 32 + 28);
      EXPECT_EQ(psp_load_u32(SP - 32 + 4), S0_MARK);
      EXPECT_EQ(psp_load_u32(SP - 32 + 8), S1_MARK);
      EXPECT_EQ(psp_load_u32(SP - 32 + 12), RETURN_POINT);
      trace.push_back("vitals");
      // Garbage in the upper half shows that only the low byte is taken as the result.
      reg(R_V0) = 0xABCD0000u | vitals;
    });
    fake_fn(SET_ACTION, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Each action change must see the work block in s0, even though the step's own code does not
      // read that register afterwards.
      EXPECT_EQ(reg(R_S0), ACTOR + EM54_MONSTER_WORK_BLOCK);
      trace.push_back("set(" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
                      std::to_string(reg(R_A3)) + ")");
      // Plays the part of a real change by leaving the chosen value in the changed mark, which
      // decides on the second dispatch.
      psp_store_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED, changed);
    });
    fake_fn(gt::actor_reset_step_timer_a::address, log("ta"));
    fake_fn(gt::actor_reset_step_timer_b::address, log("tb"));
    fake_fn(gt::actor_reset_step_timer_c::address, log("tc"));
    fake_fn(gt::actor_reset_step_timer_e::address, log("te"));
    fake_fn(gt::actor_hp_percent_bracket::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      trace.push_back("hp(" + std::to_string(static_cast<s32>(reg(R_A1))) + ")");
    });
    fake_fn(gt::actor_merge_bits_1910::address, log("1910"));
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      trace.push_back("flag(" + std::to_string(reg(R_A1)) + ")");
      reg(R_V0) = flag_set;
    });
    fake_fn(eb::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), 0u);
      trace.push_back("mode");
      reg(R_V0) = mode_on;
    });
    fake_fn(eb::camera_actor_request::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), ACTOR);
      trace.push_back("camera");
    });
    fake_fn(gt::actor_count_down_1912::address, log("1912"));
    fake_fn(gt::actor_set_byte_1555::address, log("1555"));
    fake_fn(em::em54_action_dispatch::address, log("dispatch"));
  }
  // Recognisable values for the caller's registers, looked for in the frame and again after the
  // return.
  static constexpr u32 S0_MARK = 0x1234, S1_MARK = 0x5678;
  // One status step; the trace from the vitals on (or all of it).
  T step(u32 v, bool from_vitals = true) {
    trace.clear();
    vitals = v;
    reg(R_SP) = SP;
    reg(R_S0) = S0_MARK;
    reg(R_S1) = S1_MARK;
    reg(R_A0) = ACTOR;
    call(em::em54_status_update::address);
    // The frame must be released and both registers restored on whichever path the step took.
    EXPECT_EQ(reg(R_SP), SP);
    EXPECT_EQ(reg(R_S0), S0_MARK);
    EXPECT_EQ(reg(R_S1), S1_MARK);
    if (!from_vitals) return trace;
    T out;
    bool on = false;
    for (const auto& s : trace) {
      // An entry is copied before the comparison below, so "vitals" itself stays out of the
      // result.
      if (on) out.push_back(s);
      if (s == "vitals") on = true;
    }
    return out;
  }
  // the tail every step ends with after no event: mode, countdown, 1555, dispatch
  static T tail() { return {"mode", "1912", "1555", "dispatch"}; }
  void kind(u32 k) { psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, k); }
  void ground(u32 g) { psp_store_u8(ACTOR + GAME_ACTOR_GROUND, g); }
  // Sets the current action, which the guards in the reactions compare against.
  void pair(u32 c, u32 i) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, i);
  }
  static T with_tail(T t) {
    for (auto& s : tail()) t.push_back(s);
    return t;
  }
  T trace;
  // The default result 0xFF is past the table, so a plain step goes directly to the finish.
  u32 vitals = 0xFF, slot_result = 0, flag_set = 0, mode_on = 0, changed = 0;
};

TEST_F(Em54StatusTest, KindSlotsSetTheStateBytes) {
  for (u32 k : {54u, 60u, 55u}) {
    // Result 2 tells the two tests apart, since it passes for kind 55 but not for 54 or 60. 0x101
    // shows that only the low byte counts.
    for (u32 r : {0u, 1u, 2u, 0x101u}) {
      SCOPED_TRACE(std::to_string(k) + "/" + std::to_string(r));
      kind(k);
      slot_result = r;
      // Preset to 9, so a 0 afterwards proves that the step cleared the byte and did not merely
      // leave it.
      psp_store_u8(ACTOR + GAME_ACTOR_PART_LEVEL_FLAG, 9);
      psp_store_u8(ACTOR + GAME_ACTOR_BYTE_1589, 9);
      const bool small = k != 55;
      const T all = step(0xFF, false);
      EXPECT_EQ(all, (T{"tick", "flags", "float", small ? "s88" : "s92", "vitals", "mode", "1912", "1555", "dispatch"}));
      const bool on = small ? (r & 0xFF) == 1 : (r & 0xFF) != 0;
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_LEVEL_FLAG), on ? 1u : 0u);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_BYTE_1589), on ? 2u : 0u);
    }
  }
}

TEST_F(Em54StatusTest, AreaCodesChooseTheUpdates) {
  struct Case {
    u32 code, kind;
    T updates;
  };
  // Codes 3, 5, 6 and 11 differ between small and other kinds, so each appears with both. The last
  // rows cover codes that have no update.
  const Case CASES[] = {
      {3, 54, {"1323", "1350"}}, {3, 55, {"1350"}}, {4, 55, {"1350"}}, {4, 60, {"1350"}},
      {5, 55, {"1350", "1172"}}, {5, 54, {}},       {6, 60, {"1350", "1323", "1172", "table"}},
      {6, 55, {}},               {11, 54, {"1350"}}, {11, 55, {}},    {8, 54, {}},
      {9, 55, {}},               {10, 54, {}},       {2, 54, {}},     {12, 54, {}},
  };
  // Area number 7 selects the variant halfword at 2 * 7 = 14, which is where the loop stores each
  // code.
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 7);
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.kind));
    kind(c.kind);
    psp_store_u16(MAP_VARIANT_TABLE + 14, c.code);
    T all = step(0xFF, false);
    T want{"tick", "flags", "float", c.kind == 55 ? "s92" : "s88"};
    for (auto& s : c.updates) want.push_back(s);
    want.push_back("vitals");
    EXPECT_EQ(all, with_tail(want));
  }
  // the index stands for itself where the variant table has no entry
  psp_store_u16(MAP_VARIANT_TABLE + 14, 0xFFFF);
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 4);
  kind(55);
  EXPECT_EQ(step(0xFF, false), (T{"tick", "flags", "float", "s92", "1350", "vitals", "mode", "1912", "1555", "dispatch"}));
  // the hold mark and the skip flag pass the updates by
  psp_store_u8(ACTOR + GAME_ACTOR_HOLD_MARK_B, 1);
  EXPECT_EQ(step(0xFF, false), (T{"tick", "flags", "float", "s92", "vitals", "mode", "1912", "1555", "dispatch"}));
  // A mark of 2 does not skip the updates by itself, so the skip seen next comes from the flag
  // alone.
  psp_store_u8(ACTOR + GAME_ACTOR_HOLD_MARK_B, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  EXPECT_EQ(step(0xFF, false), (T{"tick", "flags", "float", "s92", "vitals", "mode", "1912", "1555", "dispatch"}));
  // All bits except 0x20 are set, and the updates run again: no other flag bit stops them.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, ~0x20u);
  EXPECT_EQ(step(0xFF, false), (T{"tick", "flags", "float", "s92", "1350", "vitals", "mode", "1912", "1555", "dispatch"}));
}

TEST_F(Em54StatusTest, SimpleReactions) {
  kind(55);
  struct Case {
    u32 entry, ground, set, number;
    T trace;
  };
  // Each row gives the table entry, the state, the current action and the calls expected after the
  // vitals. The row with (3,4) shows that the guard compares the whole pair: number 4 in another
  // set does not hold the change back.
  const Case CASES[] = {
      {0, 2, 0, 0, {"set(5,2,2)"}},
      {0, 0, 0, 0, {"set(5,0,2)"}},
      {1, 2, 0, 0, {"set(4,8,2)"}},
      {1, 1, 0, 0, {"set(4,11,2)"}},
      {1, 0, 0, 0, {"set(4,3,2)"}},
      {2, 0, 0, 0, {"set(4,14,2)"}},
      {2, 1, 0, 0, {}},
      {3, 0, 0, 0, {"set(4,4,2)"}},
      {3, 0, 4, 4, {}},
      {3, 0, 4, 8, {}},
      {3, 0, 3, 4, {"set(4,4,2)"}},
      {4, 0, 0, 0, {"ta", "set(4,5,2)"}},
      {4, 0, 4, 5, {}},
      {4, 0, 4, 8, {}},
      {4, 0, 4, 4, {}},
      {5, 0, 0, 0, {"te", "set(0,21,2)"}},
      {5, 0, 0, 21, {}},
      {5, 0, 4, 4, {}},
      {5, 0, 4, 8, {}},
      {6, 0, 4, 0, {"tc", "set(0,11,2)"}},
      {6, 0, 0, 11, {}},
      {6, 0, 4, 4, {}},
      {6, 0, 4, 8, {}},
      {10, 0, 0, 0, {"set(4,0,2)"}},
      {10, 2, 0, 0, {}},
      {11, 0, 0, 0, {"tb", "set(4,12,2)"}},
      {11, 0, 4, 12, {}},
      {11, 0, 4, 4, {}},
      {11, 0, 4, 8, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::to_string(c.entry) + "/" + std::to_string(c.ground) + "/" + std::to_string(c.set) + "," +
                 std::to_string(c.number));
    ground(c.ground);
    pair(c.set, c.number);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 9);
    EXPECT_EQ(step(c.entry), with_tail(c.trace));
    // Of the entries in this table only 10 clears the end flag, and only when it really changes
    // the action, which it does not in state 2.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), c.entry == 10 && c.ground != 2 ? 0u : 9u);
  }
  kind(54);
  ground(0);
  // The same entry that gave a larger kind action 14 gives a small one 13.
  EXPECT_EQ(step(2), with_tail({"set(4,13,2)"}));
  // results past the table, and the 8-bit result
  EXPECT_EQ(step(19), tail());
  // The low byte of 0x113 is 19, the first value past the table.
  EXPECT_EQ(step(0x113), tail());
  EXPECT_EQ(step(12), tail());  // a table word naming the finish
  EXPECT_EQ(step(0xFF), tail());
  // The low byte of 0x100 is 0, so this is reaction 0 and not a result out of range.
  EXPECT_EQ(step(0x100), with_tail({"set(5,0,2)"}));
}

TEST_F(Em54StatusTest, IndexAndPartReactions) {
  kind(55);
  // As a signed halfword this is -16, which the bracket routine must receive.
  psp_store_u16(ACTOR + GAME_ACTOR_HP_BRACKET, 0xFFF0);
  for (u32 i : {21u, 11u, 9u, 4u}) {
    SCOPED_TRACE(i);
    // Set 3 is none of the sets these actions start in, which shows that the number alone decides.
    pair(3, i);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 9);
    const T want = i == 21 ? T{"set(0,22,2)"} : i == 11 ? T{"set(0,12,2)"} : i == 9 ? T{"set(0,10,2)", "hp(-16)"} : T{};
    EXPECT_EQ(step(7), with_tail(want));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), i == 4 ? 9u : 0u);
  }
  for (u32 k : {54u, 55u}) {
    // 0xFF is -1 as a signed byte, so for kind 55 it must act like 0 and not like a positive
    // state.
    for (u32 part : {0u, 1u, 0xFFu}) {
      kind(k);
      psp_store_u8(ACTOR + GAME_ACTOR_PART_STATE, part);
      const bool six = k == 54 || part == 1;
      EXPECT_EQ(step(8), with_tail({six ? "set(4,6,2)" : "set(4,15,2)"}));
    }
  }
  // by the state byte and the recorded part
  kind(55);
  ground(2);
  psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, 0);
  EXPECT_EQ(step(9), with_tail({"set(4,8,2)"}));
  psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, 3);
  EXPECT_EQ(step(9), with_tail({"set(4,4,2)"}));
  ground(1);
  EXPECT_EQ(step(9), with_tail({"set(4,2,2)"}));
  // Gauges are 8 bytes apart, so this is part 3. For kind 55 the level makes no difference in
  // state 1; the same level gives kind 54 action 11 just below.
  psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * 3, 2);
  EXPECT_EQ(step(9), with_tail({"set(4,2,2)"}));
  kind(54);
  EXPECT_EQ(step(9), with_tail({"set(4,11,2)"}));
  psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * 3, 1);
  EXPECT_EQ(step(9), with_tail({"set(4,2,2)"}));
  psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, 0);
  EXPECT_EQ(step(9), with_tail({"set(4,11,2)"}));
  ground(0);
  struct Case {
    u32 part, level;
    u32 number;
  };
  // State 0 rows with part, level and expected action number. Parts 1, 2 and 5 give 0 even at
  // level 2, while parts 3 and 4 give 1 from level 2 up.
  const Case CASES[] = {{0, 0, 3}, {1, 2, 0}, {2, 2, 0}, {5, 2, 0}, {3, 2, 1}, {3, 1, 0}, {4, 3, 1}, {6, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.part);
    psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, c.part);
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * c.part, c.level);
    EXPECT_EQ(step(9), with_tail({"1910", "set(4," + std::to_string(c.number) + ",2)"}));
  }
}

TEST_F(Em54StatusTest, EventsOfTheSituation) {
  kind(54);
  struct Event {
    u32 selector, flag, target, index;
    bool small_only;
  };
  // The event rows are written out again here, so an unintended edit of the step's own table makes
  // this test fail.
  const Event EVENTS[] = {{10506, 336, 65, 5, false},
                          {10413, 335, 169, 3, false},
                          {10414, 338, 124, 7, false},
                          {10317, 334, 106, 2, true},
                          {10318, 328, 4, 6, true}};
  // the side table says every area is its own on side 0; zone word 0 has no variant
  psp_store_u32(MANAGER + AREA_MANAGER_ZONE_SET, 0);
  psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);
  psp_store_u8(STATE + GAME_STATE_SCENE_RUNNING, 1);
  for (const Event& e : EVENTS) {
    SCOPED_TRACE(e.selector);
    psp_store_u16(STATE + GAME_STATE_PLAY_DATA, e.selector);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, e.target);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, e.target);
    pair(0, 0);
    const std::string f = "flag(" + std::to_string(e.flag) + ")";
    const std::string s = "set(6," + std::to_string(e.index) + ",1)";
    flag_set = 0;
    EXPECT_EQ(step(0xFF), (T{f, s, "1555", "dispatch"}));
    // Only the low byte of the flag result counts, so 0x100 still means that the flag is clear and
    // the event goes ahead.
    flag_set = 0x100;
    EXPECT_EQ(step(0xFF), (T{f, s, "1555", "dispatch"}));
    flag_set = 1;
    // Once the flag is set the event is over, and the step takes the ordinary mode branch with its
    // countdown.
    EXPECT_EQ(step(0xFF), (T{f, "mode", "1912", "1555", "dispatch"}));
    flag_set = 0;
    pair(6, 0);
    // The action is already in set 6, so nothing is started. Mode and countdown are still missing
    // from the trace, because the event remains current.
    EXPECT_EQ(step(0xFF), (T{f, "1555", "dispatch"}));
    pair(0, 0);
    psp_store_u8(STATE + GAME_STATE_SCENE_RUNNING, 2);
    EXPECT_EQ(step(0xFF), (T{f, "1555", "dispatch"}));
    psp_store_u8(STATE + GAME_STATE_SCENE_RUNNING, 1);
    // The actor is in the right area but the game's current area is another one.
    psp_store_u16(STATE + GAME_STATE_AREA_ID, e.target + 1);
    EXPECT_EQ(step(0xFF), (T{f, "1555", "dispatch"}));
    psp_store_u16(STATE + GAME_STATE_AREA_ID, e.target);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, e.target + 1);
    // Both areas agree again but are not the event's target, so the target comparison is what
    // fails here.
    psp_store_u16(STATE + GAME_STATE_AREA_ID, e.target + 1);
    EXPECT_EQ(step(0xFF), (T{f, "1555", "dispatch"}));
    // an area on the other side counts as its counterpart
    psp_store_u16(AREA_SIDE_TABLE + 2 * (e.target + 1), 1);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * (e.target + 1), e.target);
    EXPECT_EQ(step(0xFF), (T{f, s, "1555", "dispatch"}));
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * (e.target + 1), 0xFFFF);
    EXPECT_EQ(step(0xFF), (T{f, "1555", "dispatch"}));
    // Put back to side 0, because the tables persist into the next round of the loop.
    psp_store_u16(AREA_SIDE_TABLE + 2 * (e.target + 1), 0);
  }
  kind(55);
  for (const Event& e : EVENTS) {
    SCOPED_TRACE(e.selector);
    psp_store_u16(STATE + GAME_STATE_PLAY_DATA, e.selector);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, e.target);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, e.target);
    // A small-only event counts as no event at all for kind 55, so not even its flag is asked for.
    if (e.small_only)
      EXPECT_EQ(step(0xFF), tail());
    else
      EXPECT_EQ(step(0xFF), (T{"flag(" + std::to_string(e.flag) + ")", "set(6," + std::to_string(e.index) + ",1)",
                               "1555", "dispatch"}));
  }
  // with a variant for the zone the areas of side 1 stand for themselves
  kind(54);
  psp_store_u16(STATE + GAME_STATE_PLAY_DATA, 10506);
  psp_store_u32(MANAGER + AREA_MANAGER_ZONE_SET, 5);
  // Zone 5 has its halfword at 2 * 5 = 10. Any entry but 0xFFFF makes side 1 the one in use.
  psp_store_u16(MAP_VARIANT_TABLE + 10, 3);
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 65);
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 65);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 65, 66);
  // Area 65 is still on side 0, so it now counts as its counterpart 66 and misses the target.
  EXPECT_EQ(step(0xFF), (T{"flag(336)", "1555", "dispatch"}));
  psp_store_u16(AREA_SIDE_TABLE + 2 * 65, 1);
  EXPECT_EQ(step(0xFF), (T{"flag(336)", "set(6,5,1)", "1555", "dispatch"}));
  // A selector next to a known one matches no row, which leads to the mode branch.
  psp_store_u16(STATE + GAME_STATE_PLAY_DATA, 10507);
  EXPECT_EQ(step(0xFF), tail());
}

TEST_F(Em54StatusTest, ModeBranchDispatchAndAirState) {
  kind(55);
  mode_on = 1;
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 12);
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 12);
  // Sets 5 and 6 must pass through the branch without a change and keep their end flag at 9.
  for (u32 set : {0u, 5u, 6u, 2u}) {
    for (u32 g : {2u, 0u}) {
      SCOPED_TRACE(std::to_string(set) + "/" + std::to_string(g));
      pair(set, 1);
      ground(g);
      psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 9);
      const bool on = set != 5 && set != 6;
      T want{"mode"};
      if (on && g == 2) want.push_back("set(6,1,0)");
      if (on && g != 2) {
        want.push_back("camera");
        want.push_back("set(6,0,0)");
      }
      for (auto& s : {"1912", "1555", "dispatch"}) want.push_back(s);
      EXPECT_EQ(step(0xFF), want);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), on ? 0u : 9u);
    }
  }
  pair(0, 0);
  ground(0);
  // The actor is now outside the game's current area: the action still changes, but no camera
  // request is made.
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 13);
  EXPECT_EQ(step(0xFF), (T{"mode", "set(6,0,0)", "1912", "1555", "dispatch"}));
  mode_on = 0;
  // a change dispatches twice and clears the mark
  changed = 1;
  // Reaction 0 changes the action and the fake raises the mark, hence two dispatches.
  EXPECT_EQ(step(0), (T{"set(5,0,2)", "mode", "1912", "1555", "dispatch", "dispatch"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED), 0u);
  changed = 0;
  // the air state in action set 2
  for (u32 set : {2u, 3u}) {
    for (u32 air : {1u, 0u, 0x81u}) {
      pair(set, 0);
      // The air state is addressed as byte 73 of the work block. 0x81 has its low bit set but
      // reads as -127, so it must not count as 1.
      psp_store_u8(ACTOR + EM54_MONSTER_WORK_BLOCK + 73, air);
      psp_store_u8(ACTOR + GAME_ACTOR_HIT_LOCKOUT, 7);
      step(0xFF);
      // The lockout was preset to 7. Only set 2 with air state 1 replaces it, and the other five
      // combinations leave it alone.
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_HIT_LOCKOUT), set == 2 && air == 1 ? 2u : 7u);
    }
  }
}

}  // namespace
