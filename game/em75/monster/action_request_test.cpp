// The em75 action request (its rules, the group blocks and their preparations), the group-2 and
// group-3 preparations by code, and the periodic spawn, the class-0x18 spawn with its request and
// the scripted (0, 21) request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// The guest addresses lie 64 KiB apart. REQUEST and AREA_MOVED stand for code, so fakes are bound
// to them instead of data being written there.
constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, REQUEST = 0x08C20000, AREA_MOVED = 0x08C30000;
constexpr u32 STATE = 0x08C40000, RECORD_OBJECT = 0x08C50000;

using Change = std::tuple<u32, u32, u32>;  // group, code, mode
// Comparing a whole recorded list with this one-entry list also proves that no second call was
// made.
std::vector<Change> one(u32 a, u32 b, u32 c) { return {Change{a, b, c}}; }

// Runs the real em75 routines against faked callees. The fakes write their names to `log` in call
// order, and those that take a group, code and mode also keep the triple, so a test can check both
// the order of the steps and the values handed on. Actor memory persists between calls within one
// test, so later steps build on fields stored earlier.
class Em75ActionRequestTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    // Groups 2 and 3 of the request run their real routines through this registration. The two
    // action-set routines of the same module are replaced by fakes further down.
    register_module(game::em75::kit_register_module);
    // The monster's first word is its class table. The code loads the area-moved and change-action
    // operations through it, so both slots must hold addresses that have a fake.
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, REQUEST);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_AREA_MOVED, AREA_MOVED);
    // Both globals hold pointers: the periodic spawn follows the first to read the frame counter,
    // while the request passes the second on unread as the record object.
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAY_STATE_PTR, RECORD_OBJECT);
    // Kind 75 is the neutral default for the request, whose special rules name kinds 81 and 88.
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 75);
    // The group table: group g's block.
    const u32 blocks[8] = {0x09d3d7c8, 0x09d3d7e0, 0x09d3d7f8, 0x09d3d810, 0x09d3d828, 0x09d3d8ac, 0x09d3d900, 0x09d3dafc};
    // The request jumps to whatever address the table holds, so the table must be filled before
    // any request with a group below 8. The group-2 and group-3 tables are left to the tests that
    // need them.
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM75_GROUP_REQUESTS + 4 * g, blocks[g]);
    // The speed is checked inside the fake, at the moment of the call. This proves that 1.0 is
    // stored before the change of action and not after it.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
      changes.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
      log.push_back("change");
    });
    // Requests through the class table go to their own list, so a request that replaces a change
    // can be told from a direct change of action.
    fake_fn(REQUEST, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      requests.push_back({reg(R_A1), reg(R_A2), reg(R_A3)});
      log.push_back("request");
    });
    fake_fn(AREA_MOVED, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("area_moved");
    });
    const std::pair<u32, const char*> routines[] = {
        {gt::actor_pick_initial_target::address, "pick"},       {gt::actor_action_flags_reset::address, "flags_reset"},
        {gt::actor_reset_size_percent::address, "size"},        {gt::actor_place_at_spawn::address, "place"},
        {gt::actor_gauge_dispatch::address, "gauge"},           {gt::actor_state_apply::address, "state_apply"},
        {gt::actor_gauge2_end::address, "g2_end"},              {gt::actor_gauge2_raise_threshold::address, "g2_raise"},
        {gt::actor_gauge0_raise_threshold::address, "g0_raise"}, {gt::actor_gauge1_raise_threshold::address, "g1_raise"},
        {gt::actor_gauge3_end::address, "g3_end"},              {gt::actor_gauge3_raise_threshold::address, "g3_raise"},
        {gt::actor_begin_action::address, "begin"},             {eb::actor_clear_velocity_acceleration::address, "clear"}};
    for (const auto& r : routines) {
      // The name is copied into the lambda by value because the fake is called long after this
      // loop has ended.
      const std::string name = r.second;
      fake_fn(r.first, [this, name] {
        EXPECT_EQ(reg(R_A0), ACTOR) << name;
        log.push_back(name);
      });
    }
    fake_fn(gt::actor_load_kind_params::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("params");
    });
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD_OBJECT);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log.push_back("record");
      // Read through `this` at call time, so a test can alter `record` between requests without
      // binding the fake again.
      reg(R_V0) = record;
    });
    const std::pair<u32, const char*> sets[] = {{em::em75_enter_action_set0::address, "set0"},
                                                {em::em75_enter_action_set1::address, "set1"}};
    for (const auto& s : sets) {
      const std::string name = s.second;
      fake_fn(s.first, [this, name] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        // The first value tells which set was entered, 0 or 1, so the triple reads as group, code
        // and mode, like those in `changes`.
        sets_seen.push_back({name == "set0" ? 0u : 1u, reg(R_A1), reg(R_A2)});
        log.push_back(name);
      });
    }
  }
  // Runs one full request with cleared records. The motion speed starts at 0.5 so that a missing
  // store of 1.0 shows up in the change fake.
  void request(u32 group, u32 code, u32 mode) {
    log.clear();
    changes.clear();
    requests.clear();
    sets_seen.clear();
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = group;
    reg(R_A2) = code;
    reg(R_A3) = mode;
    call(em::em75_action_request::address);
  }
  // Calls a group routine directly. These take the code in a1 and the mode in a2, with no group
  // argument. The default mode 7 is just a recognisable value that must arrive unchanged in the
  // change of action.
  void change(u32 routine, u32 code, u32 mode = 7) {
    log.clear();
    changes.clear();
    requests.clear();
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = code;
    reg(R_A2) = mode;
    call(routine);
  }
  std::vector<std::string> log;
  std::vector<Change> changes, requests, sets_seen;
  u32 record = 0;
};

TEST_F(Em75ActionRequestTest, RulesBeforeTheBlock) {
  // Both bytes start at 1 because the request clears them before its mode filter, so they must
  // read 0 even after a request that is turned away.
  psp_store_u8(ACTOR + EM75_MONSTER_KEEP_PIECES, 1);
  psp_store_u8(ACTOR + EM75_MONSTER_PIECE_RULE, 1);
  // Not controlled, modes 3 and 4: nothing but the two cleared bytes.
  for (const u32 mode : {3u, 4u, 0x103u}) {
    // The filter looks at the low byte of the mode, so 0x103 counts as 3 and is turned away as
    // well.
    request(4, 5, mode);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u8(ACTOR + EM75_MONSTER_KEEP_PIECES), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM75_MONSTER_PIECE_RULE), 0u);
  }
  // Mode 2 passes the filter, and code 5 has no preparation in group 4, which leaves the parameter
  // load and the plain change.
  request(4, 5, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"params", "change"}));
  EXPECT_EQ(changes, one(4, 5, 2));
  // Kind 88 marks bit 0 of +1040.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 88);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x10);
  // The flag is set before the filter runs, so even this uncontrolled mode-3 request turns 0x10
  // into 0x11.
  request(9, 0, 3);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x11u);
  // Controlled: the target pick, the mode filter off; group 8 or more ends after the parameters.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  // Group 8 is the first value past the eight-entry table. The bound check must stop it before the
  // jump, yet the target pick and the parameter load have already run.
  request(8, 0, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"pick", "params"}));
  request(0x10004, 0x30007, 3);  // the low halfwords count
  EXPECT_EQ(changes, one(4, 7, 3));
}

TEST_F(Em75ActionRequestTest, RewritesUnderControl) {
  // With every entry leading to the exit, a code that stays in group 2 makes no recorded set call,
  // so an entry in `sets_seen` can come from the rewrite alone.
  for (u32 k = 0; k < 25; ++k) psp_store_u32(EM75_GROUP2_PREPARATIONS + 4 * k, 0x09d3d048);  // no change
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  const u32 rewritten[] = {1, 2, 8, 9, 10, 11, 13, 14, 15, 16, 18, 19, 22, 24};
  // Together with the rewritten codes this covers 0 to 24. Code 25 is added as the first one that
  // group 2 drops without reading its table.
  const u32 kept[] = {0, 3, 4, 5, 6, 7, 12, 17, 20, 21, 23, 25};
  for (const u32 code : rewritten) {
    SCOPED_TRACE(code);
    request(2, code, 1);
    // Group and code both change, from (2, code) to (0, 1), while the mode passes through. The
    // request then runs group 0's block, which enters set 0.
    EXPECT_EQ(sets_seen, one(0, 1, 1));
  }
  for (const u32 code : kept) {
    SCOPED_TRACE(code);
    request(2, code, 1);
    EXPECT_TRUE(sets_seen.empty());
  }
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  // Code 13 is on the rewrite list, but the rule needs a GROUND byte of 0, so with 2 it stays in
  // group 2.
  request(2, 13, 1);
  EXPECT_TRUE(sets_seen.empty());
  // Kind 81 in mode 4: group 3 takes code 26.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 81);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 4);
  // The group-3 table is not needed here: codes 5 and 26 lie below its first code, 60, and go
  // straight to the change of action.
  request(3, 5, 1);
  EXPECT_EQ(changes, one(3, 26, 1));
  request(3, 26, 1);
  EXPECT_EQ(changes, one(3, 26, 1));
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 75);
  // The GROUND byte is still 4, so the kind alone now keeps code 5 from becoming 26.
  request(3, 5, 1);
  EXPECT_EQ(changes, one(3, 5, 1));
}

TEST_F(Em75ActionRequestTest, GroupBlocks) {
  request(0, 9, 2);
  EXPECT_EQ(sets_seen, one(0, 9, 2));
  // Groups 0 and 1 leave any change of action to the set routine, which is faked here, so the
  // request itself must make none.
  EXPECT_TRUE(changes.empty());
  request(1, 8, 5);
  EXPECT_EQ(sets_seen, one(1, 8, 5));
  // Block A.
  const std::pair<u32, std::vector<std::string>> a[] = {
      {153, {"params", "flags_reset", "change"}}, {0, {"params", "size", "change"}}, {1, {"params", "size", "change"}},
      {2, {"params", "size", "change"}},          {6, {"params", "size", "change"}}, {3, {"params", "change"}}};
  for (const auto& c : a) {
    SCOPED_TRACE(c.first);
    request(4, c.first, 1);
    // The order matters as much as the names: the kind parameters load first, then the preparation
    // runs, then the action changes.
    EXPECT_EQ(log, c.second);
    EXPECT_EQ(changes, one(4, c.first, 1));
  }
  // Block 5: only code 4 asks the record.
  request(5, 4, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"params", "record", "change"}));
  // A nonzero answer from the record adds the placement, which must come before the change of
  // action.
  record = 1;
  request(5, 4, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"params", "record", "place", "change"}));
  // `record` is still 1, yet code 3 neither asks for it nor places the monster.
  request(5, 3, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"params", "change"}));
  // Block 7: code 16 to the area's height, airborne.
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 3);
  // Heights are 4-byte floats indexed by area, so area 3 reads offset 3 x 4 = 12.
  psp_store_float(AREA_HEIGHTS + 12, 444.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 1.0f);
  request(7, 16, 1);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 444.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(changes, one(7, 16, 1));
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  // Code 15 skips the preparation, so the GROUND byte put back to 0 must stay 0.
  request(7, 15, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(changes, one(7, 15, 1));
}

TEST_F(Em75ActionRequestTest, BlockBPreparations) {
  struct Case {
    u32 code, kind;
    std::vector<std::string> calls;
  };
  // Kind 81 reverses the use of state_apply: code 4 calls it for that kind alone, while code 15
  // calls it for other kinds. Codes 5 and 29 match no branch.
  const Case cases[] = {
      {4, 75, {"gauge"}},         {4, 81, {"gauge", "state_apply"}}, {11, 75, {"g2_end"}},  {12, 75, {"gauge"}},
      {14, 75, {"g2_end"}},       {26, 75, {"g2_end"}},              {15, 75, {"state_apply"}},
      {15, 81, {}},               {17, 75, {"g2_raise"}},            {27, 75, {"g2_raise"}}, {18, 75, {"g0_raise"}},
      {19, 75, {"g1_raise"}},     {20, 75, {"g3_end"}},              {21, 75, {"g3_end"}},  {22, 75, {"g3_raise"}},
      {23, 75, {"gauge"}},        {28, 75, {"gauge"}},               {5, 75, {}},           {29, 75, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    // The other bits must survive the marking: 0x40 with bit 0 set gives 0x41.
    psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, 0x40);
    // Starting at the byte's top value tests the wrap: 0xFF + 1 is cut to 8 bits and gives 0.
    psp_store_u8(ACTOR + GAME_ACTOR_PART_STATE, 0xFF);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_HIT_LOCKOUT, 0);
    request(6, c.code, 1);
    // Drops the leading "params" and the closing "change", leaving the preparation calls. This
    // relies on the log holding at least those two entries.
    std::vector<std::string> calls(log.begin() + 1, log.end() - 1);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(changes, one(6, c.code, 1));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FINAL_MARKS), c.code == 4 ? 0x41u : 0x40u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_STATE), c.code == 4 ? 0u : 0xFFu);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), c.code == 12 ? 50u : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_HIT_LOCKOUT), c.code == 28 ? 2u : 0u);
  }
}

TEST_F(Em75ActionRequestTest, Group2Preparations) {
  const u32 blocks[] = {0x09d3cd9c, 0x09d3cdc0, 0x09d3cdf0, 0x09d3ce4c, 0x09d3ce9c,
                        0x09d3cf04, 0x09d3cf50, 0x09d3cfd8, 0x09d3d048, 0x09d3d050};
  // The mapping is the test's own: code k runs blocks[k]. The last entry is the common join, which
  // changes the action without any preparation.
  for (u32 k = 0; k < 10; ++k) psp_store_u32(EM75_GROUP2_PREPARATIONS + 4 * k, blocks[k]);
  // Codes of 25 or more: speed 1.0, no change.
  change(em::em75_change_action_group2::address, 25);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  // 0: a status of 1 under control takes code 3.
  change(em::em75_change_action_group2::address, 0);
  EXPECT_EQ(changes, one(2, 0, 7));
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  // 0x10000 is cut to its low halfword, 0, so it picks the same entry as the call before.
  change(em::em75_change_action_group2::address, 0x10000);
  EXPECT_EQ(changes, one(2, 3, 7));
  // 1: the fast run.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 50.0f);
  change(em::em75_change_action_group2::address, 1);
  EXPECT_EQ(changes, one(2, 18, 7));
  // The threshold includes 50 itself, so 50.0 gives code 18 while 49.9 keeps code 1.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 49.9f);
  change(em::em75_change_action_group2::address, 1);
  EXPECT_EQ(changes, one(2, 1, 7));
  // 2: speed 20 and 3 x trunc(95 / 20) frames.
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 57.0f);  // (57, 76, 0) from the origin: 95
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 76.0f);
  change(em::em75_change_action_group2::address, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"clear", "change"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 20.0f);
  // The division is cut before it is multiplied: 95 / 20 = 4.75 becomes 4, and 3 x 4 = 12.
  // Multiplying first would give 14.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 12u);
  // 3: the area-moved operation, then (2, 1, 1) replaces the change unless target mode 3.
  change(em::em75_change_action_group2::address, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"area_moved", "request"}));
  EXPECT_EQ(requests, one(2, 1, 1));
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 3);
  change(em::em75_change_action_group2::address, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"area_moved", "change"}));
  // 6: the group-2 marker and the ground distance's frames (the height left out).
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 60.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 9999.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 80.0f);
  change(em::em75_change_action_group2::address, 6);
  // The 9999 in the target's height must not count. The ground distance of (60, 80) is 100.
  EXPECT_EQ(psp_load_u8(ACTOR + EM75_MONSTER_GROUP2_MARKER), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 3u);  // trunc(100 x 1.5 / 50)
  // 7: a speed of 0 or less becomes 20; the distance's frames.
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, -5.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 0.0f);
  change(em::em75_change_action_group2::address, 7);
  // The speed is replaced before it divides the distance, so a zero or negative speed never
  // reaches the frame count.
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 20.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 5u);  // trunc(100 / 20)
  // 8: no change at all; 9: the plain change.
  change(em::em75_change_action_group2::address, 8);
  EXPECT_TRUE(log.empty());
  change(em::em75_change_action_group2::address, 9);
  EXPECT_EQ(changes, one(2, 9, 7));
  // Not controlled: 6 marks only, 7 keeps the timer.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  // 77 is a marker value. The frame counts of codes 6 and 7 are computed under control, so neither
  // call may touch it.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
  change(em::em75_change_action_group2::address, 6);
  change(em::em75_change_action_group2::address, 7);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 77u);
  change(em::em75_change_action_group2::address, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"area_moved", "change"}));
}

TEST_F(Em75ActionRequestTest, Group2TargetSlots) {
  psp_store_u32(EM75_GROUP2_PREPARATIONS + 4 * 4, 0x09d3ce9c);
  psp_store_u32(EM75_GROUP2_PREPARATIONS + 4 * 5, 0x09d3cf04);
  // Holds index, mode and parameter as they stand when the copy is called, which proves that the
  // block stores them beforehand.
  std::vector<std::tuple<u32, u32, u32>> slots;
  fake_fn(gt::actor_copy_slots_1284_to_1290::address, [&slots] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), ACTOR + GAME_ACTOR_TARGET_POINT);
    slots.push_back({psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE),
                     psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM)});
  });
  // 9 and 7 are marker values. Without the motion flag, code 4 sets the mode to 2 and the
  // parameter to 0 but leaves the index alone, hence (9, 2, 0).
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 9);
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM, 7);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  change(em::em75_change_action_group2::address, 4);
  EXPECT_EQ(slots.back(), (std::tuple<u32, u32, u32>{9, 2, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"area_moved", "change"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 500u);
  // With the flag set, code 4 also clears the index and uses parameter 3, giving (0, 2, 3).
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x200);
  change(em::em75_change_action_group2::address, 4);
  EXPECT_EQ(slots.back(), (std::tuple<u32, u32, u32>{0, 2, 3}));
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 9);
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 7);
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM, 7);
  change(em::em75_change_action_group2::address, 5);
  EXPECT_EQ(slots.back(), (std::tuple<u32, u32, u32>{0, 2, 3}));
  // Without the flag, code 5 stores none of the three but still calls the copy. Mode 2 and
  // parameter 3 are left over from the previous call, and 9 is the fresh marker.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 9);
  change(em::em75_change_action_group2::address, 5);
  EXPECT_EQ(slots.back(), (std::tuple<u32, u32, u32>{9, 2, 3}));
  EXPECT_EQ(slots.size(), 4u);
  // Without control both codes skip the slots and the copy, so the count stays at four, but the
  // 500-frame timer is still set.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0);
  change(em::em75_change_action_group2::address, 4);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 500u);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0);
  change(em::em75_change_action_group2::address, 5);
  EXPECT_EQ(slots.size(), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 500u);
}

TEST_F(Em75ActionRequestTest, Group3Variants) {
  const u32 blocks[] = {0x09d3d0f0, 0x09d3d0fc, 0x09d3d108, 0x09d3d114, 0x09d3d120, 0x09d3d128};
  // The last entry jumps straight to the join, which stores no variant, so the marker 9 written
  // before the call must remain.
  const u32 variants[] = {1, 2, 3, 1, 2, 9};
  for (u32 k = 0; k < 6; ++k) psp_store_u32(EM75_GROUP3_PREPARATIONS + 4 * k, blocks[k]);
  for (u32 k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    psp_store_u8(ACTOR + EM75_MONSTER_GROUP3_VARIANT, 9);
    change(em::em75_change_action_group3::address, 60 + k, 4);
    EXPECT_EQ(psp_load_u8(ACTOR + EM75_MONSTER_GROUP3_VARIANT), variants[k]);
    EXPECT_EQ(changes, one(3, 60 + k, 4));
  }
  // Entry 47 is the last of the table, for code 107 = 60 + 47.
  psp_store_u32(EM75_GROUP3_PREPARATIONS + 4 * 47, 0x09d3d0f0);
  // Codes outside 60 to 107 skip the table but still change the action. The test is one unsigned
  // comparison: 59 - 60 wraps to a huge value, and 108 - 60 = 48 is one past the end.
  for (const u32 code : {59u, 108u, 0u}) {
    psp_store_u8(ACTOR + EM75_MONSTER_GROUP3_VARIANT, 9);
    change(em::em75_change_action_group3::address, code, 4);
    EXPECT_EQ(psp_load_u8(ACTOR + EM75_MONSTER_GROUP3_VARIANT), 9u);
    EXPECT_EQ(changes, one(3, code, 4));
  }
  change(em::em75_change_action_group3::address, 107, 4);
  EXPECT_EQ(psp_load_u8(ACTOR + EM75_MONSTER_GROUP3_VARIANT), 1u);
}

TEST_F(Em75ActionRequestTest, PeriodicClass06) {
  // Effect, an unused 0, the three vector components and the value passed in f12.
  std::vector<std::tuple<u32, u32, f32, f32, f32, f32>> made;
  // The vector lies in the routine's own stack frame, so it has to be read during the call and not
  // afterwards.
  fake_fn(gs::spawn_class06_at_position::address, [&made] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 3u);
    made.push_back({kit::reg(R_A2), 0, psp_load_float(kit::reg(R_A3)), psp_load_float(kit::reg(R_A3) + 4),
                    psp_load_float(kit::reg(R_A3) + 8), guest_regs.f[12]});
  });
  // A counter of 0 also spawns, since 0 % 60 is 0. The top halfword value does not: 65535 % 60 is
  // 15.
  const std::pair<u32, bool> counters[] = {{120, true}, {121, false}, {0, true}, {60, true}, {59, false}, {0xFFFF, false}};
  for (const auto& c : counters) {
    SCOPED_TRACE(c.first);
    made.clear();
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, c.first);
    reg(R_A0) = ACTOR;
    call(em::em75_spawn_class06_periodic::address);
    EXPECT_EQ(made.size(), c.second ? 1u : 0u);
  }
  psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, 180);
  const std::pair<u32, std::tuple<u32, u32, f32, f32, f32, f32>> kinds[] = {
      {75, {36, 0, 0.0f, 100.0f, 0.0f, 2.0f}}, {81, {36, 0, 0.0f, 100.0f, 0.0f, 2.0f}},
      {76, {32, 0, 0.0f, 100.0f, 100.0f, 2.0f}}, {88, {32, 0, 0.0f, 100.0f, 100.0f, 2.0f}}};
  // Kinds 75 and 81 share effect 36 with a third component of 0; the other kinds tried get effect
  // 32 and 100.
  for (const auto& k : kinds) {
    made.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, k.first);
    reg(R_A0) = ACTOR;
    call(em::em75_spawn_class06_periodic::address);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], k.second);
  }
}

TEST_F(Em75ActionRequestTest, Class18AndItsRequest) {
  u32 made = 0;
  fake_fn(gs::spawn_class18::address, [&made] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), 2u);
    EXPECT_EQ(kit::reg(R_A2), 35u);
    // The halfword 0xFF9C is sign-extended for the argument, while the monster's hold-time field
    // keeps the plain 16 bits.
    EXPECT_EQ(kit::reg(R_A3), 0xFFFFFF9Cu);  // -100
    EXPECT_EQ(guest_regs.f[12], 150.0f);
    EXPECT_EQ(guest_regs.f[13], 3.0f);
    ++made;
  });
  u32 reaction = 0;
  fake_fn(gt::actor_test_bytes_1520_1522::address, [&reaction] { kit::reg(R_V0) = reaction; });
  // The hold time is found by kind, so the value goes into the record of kind 75, the fixture's
  // default.
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 75 + ACTOR_KIND_PARAMS_HOLD_TIME, 0xFF9C);
  // The end flag starts at 9 so that its clearing shows: it is set to 0 just before the request
  // and stays 9 when no request is made. `made` keeps counting across runs.
  auto run = [this] {
    requests.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 9);
    reg(R_A0) = ACTOR;
    call(em::em75_spawn_class18_and_request::address);
  };
  // Without control the object, the gauge event and the hold time are still handled, and the
  // routine stops there.
  run();
  EXPECT_EQ(made, 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 10u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_HOLD_TIME), 0xFF9Cu);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 9u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  run();
  EXPECT_EQ(requests, one(4, 10, 2));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  run();
  EXPECT_EQ(requests, one(4, 9, 2));
  // The answer is masked to its low byte, so 0x101 counts as 1 and blocks the request.
  reaction = 0x101;  // the low byte is 1
  run();
  EXPECT_TRUE(requests.empty());
  // An answer of 2 does not block, which leaves bit 3 of GAUGE_FULL as the one reason for
  // refusing.
  reaction = 2;
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_FULL, 8);
  run();
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 9u);
  // 0xF7 has every bit set except bit 3, so the request goes through again.
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_FULL, 0xF7);
  run();
  EXPECT_EQ(requests, one(4, 9, 2));
}

TEST_F(Em75ActionRequestTest, Group0Code21) {
  struct Case {
    u32 kind, mode;
    std::vector<std::string> log;
  };
  // Kinds 76 and 88 stop when the GROUND byte is 1 and otherwise begin their action before the
  // request. Kinds 75 and 81 ignore that byte and request at once.
  const Case cases[] = {{88, 1, {}}, {88, 0, {"begin", "request"}}, {76, 2, {"begin", "request"}},
                        {76, 1, {}}, {75, 1, {"request"}},          {81, 0, {"request"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.mode);
    log.clear();
    requests.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, c.mode);
    reg(R_A0) = ACTOR;
    call(em::em75_request_group0_code21::address);
    EXPECT_EQ(log, c.log);
    if (!c.log.empty()) {
      EXPECT_EQ(requests, one(0, 21, 4));
    }
  }
}

}  // namespace
