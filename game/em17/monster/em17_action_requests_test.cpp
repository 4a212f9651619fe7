// The action run through the group table, and the action request: the control byte and its modes,
// the kind parameters, the rest override, the group cases and the effects of groups 4 to 7.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em17/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Guest addresses planted behind the work area and play state pointers. The first holds the flags
// word with the network bit; the second is only compared with the argument of the record query.
constexpr u32 WORK = 0x08C70000, RECORDS = 0x08C71000;
// Entry points inside em17_run_action, 16 bytes apart: group 3 is 0x09d1d214 + 48 = 0x09d1d244.
// They have to match the labels of that routine, since the jump goes to whatever word the table
// holds.
const u32 RUN_PIECES[8] = {0x09d1d214, 0x09d1d224, 0x09d1d234, 0x09d1d244, 0x09d1d254, 0x09d1d264, 0x09d1d274, 0x09d1d284};
// Addresses of the eight action switches in group order, where the fakes are installed.
const u32 SWITCHES[8] = {0x09d26ea8, 0x09d27120, 0x09d27278, 0x09d273e0, 0x09d27588, 0x09d27740, 0x09d277e8, 0x09d27880};
// Entry points inside em17_request_action. The order is by group, not by address: the case of
// group 6 lies after that of group 7, so sorting these words would swap the two.
const u32 REQUEST_CASES[8] = {0x09d1d394, 0x09d1d3ac, 0x09d1d3c4, 0x09d1d3dc, 0x09d1d3f4, 0x09d1d574, 0x09d1d69c, 0x09d1d5c8};

// Fixture for the run and the request. It fills both jump tables and replaces the callees with
// logging fakes, so a test sees which case was taken and in what order its effects came before the
// action change.
class RequestTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(PLAY_STATE_PTR, RECORDS);
    for (u32 g = 0; g < 8; ++g) {
      // Both routines jump through these words, so the tables have to be filled before either is
      // called.
      psp_store_u32(EM17_RUN_ROUTINES + 4 * g, RUN_PIECES[g]);
      psp_store_u32(EM17_REQUEST_CASES + 4 * g, REQUEST_CASES[g]);
      fake_fn(SWITCHES[g], [this, g] {
        EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
        log.push_back({"switch", g});
      });
    }
    for (const auto& [fn, what] : std::vector<std::pair<u32, const char*>>{
             {gt::actor_pick_initial_target::address, "target"}, {gt::actor_load_kind_params::address, "params"},
             {gt::actor_gauge_dispatch::address, "dispatch"}, {gt::actor_gauge2_end::address, "g2end"},
             {gt::actor_gauge3_end::address, "g3end"}, {gt::actor_state_apply::address, "state"},
             {gt::actor_update_1908::address, "u1908"}, {gt::actor_gauge0_raise_threshold::address, "g0raise"},
             {gt::actor_gauge1_raise_threshold::address, "g1raise"}, {gt::actor_gauge2_raise_threshold::address, "g2raise"},
             {gt::actor_gauge3_raise_threshold::address, "g3raise"}, {gt::actor_place_at_spawn::address, "place"},
             {gt::actor_gauge1_end::address, "g1end"}}) {
      logged(fn, what);
    }
    // The answer is read when the call is made, so a test can change resting between requests.
    logged(em::em17_rest_test::address, "rest", [this] { guest_regs.r[R_V0] = resting; });
    for (const auto& [fn, what] : std::vector<std::pair<u32, const char*>>{
             {em::em17_enter_group0::address, "enter0"}, {em::em17_enter_group1::address, "enter1"},
             {em::em17_enter_group2::address, "enter2"}, {em::em17_enter_group3::address, "enter3"}}) {
      fake_fn(fn, [this, what = what] {
        EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
        // The index goes into the name and the mode into the argument: group 2, index 5, mode 2 is
        // logged as "enter2 5" with 2.
        log.push_back({std::string(what) + " " + std::to_string(guest_regs.r[R_A1]), guest_regs.r[R_A2]});
      });
    }
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      log.push_back({"change " + std::to_string(guest_regs.r[R_A1]) + "," + std::to_string(guest_regs.r[R_A2]),
                     guest_regs.r[R_A3]});
      // Taken at the moment of the call, because the speed has to be back at 1.0 before the action
      // changes; a read after the request could not show that order.
      speed_at_change = psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED);
    });
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], RECORDS);
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER);
      log.push_back({"records", 0});
      // Nonzero lets group 5, index 4 be placed at its spawn; zero skips the placement.
      guest_regs.r[R_V0] = records;
    });
    // Differs from 1.0 so that the reset before the action change is visible.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
  }
  // Makes one request with a fresh log. The arguments are passed unmasked, so a test can put bits
  // above the halfword or byte that the request keeps.
  void request(u32 group, u32 index, u32 mode) {
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = group;
    reg(R_A2) = index;
    reg(R_A3) = mode;
    call(em::em17_request_action::address);
  }
  // Bit 0 is the network bit. The other bits stay set in both values, so a test of the whole word
  // against zero would take 0xF0 for network play.
  void network(bool on) { psp_store_u32(WORK + WORK_AREA_FLAGS, on ? 0xF1 : 0xF0); }
  // The log after the request's common start (target, params, rest).
  Strings tail_calls() const {
    Strings out;
    for (const Call& c : log) {
      if (c.what == "target" || c.what == "params" || c.what == "rest") continue;
      // A change entry gains its mode, as in "change 4,17/1"; the others keep only the name, so
      // the mode of an enter call has to be checked through log.
      out.push_back(c.what.rfind("change", 0) == 0 ? c.what + "/" + std::to_string(c.arg) : c.what);
    }
    return out;
  }
  u32 resting = 0, records = 1;
  f32 speed_at_change = 0.0f;
};

TEST_F(RequestTest, RunRecordsThePairAndCallsTheGroupsSwitch) {
  // Groups 8 and 9 lie past the table: the pair is still recorded, since the stores come before
  // the range check, but no switch is called.
  for (u32 g = 0; g < 10; ++g) {
    SCOPED_TRACE(g);
    log.clear();
    set_action(g, 5 + g);
    run(em::em17_run_action::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 5 + g);
    EXPECT_EQ(log, g < 8 ? (std::vector<Call>{{"switch", g}}) : std::vector<Call>{});
  }
}

TEST_F(RequestTest, ControlByteAndModes) {
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  // The mode is cut to its low byte, so 0x103 acts as 3. An uncontrolled monster drops modes 3 and
  // 4 before the kind parameters are loaded.
  for (u32 mode : {3u, 4u, 0x103u}) {
    SCOPED_TRACE(mode);
    request(2, 5, mode);
    EXPECT_TRUE(log.empty());  // nothing at all
  }
  request(2, 5, 2);
  EXPECT_EQ(whats(), (Strings{"params", "rest", "enter2 5"}));
  EXPECT_EQ(log[0].arg, 0u);  // kind parameter row 0
  EXPECT_EQ(log[2].arg, 2u);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  // A controlled monster accepts mode 4, and the target pick comes before the parameters.
  request(3, 7, 4);
  EXPECT_EQ(whats(), (Strings{"target", "params", "rest", "enter3 7"}));
  // The range check follows the rest test, so a group of 9 still loads the parameters and could
  // still be redirected to group 0 if the monster were resting.
  request(9, 1, 0);  // group 8 or more: the start only
  EXPECT_EQ(whats(), (Strings{"target", "params", "rest"}));
  // 0x10001 & 0xFFFF is 1, so group 1 is entered.
  request(0x10001, 6, 0);  // the group's low halfword
  EXPECT_EQ(whats(), (Strings{"target", "params", "rest", "enter1 6"}));
}

TEST_F(RequestTest, RestOverride) {
  resting = 1;
  network(false);
  // Group 4, index 4 would have its own effects, but the override replaces the pair before the
  // group's case is chosen, so neither the gauge call nor a change in group 4 appears.
  request(4, 4, 0);
  EXPECT_EQ(tail_calls(), (Strings{"enter0 12"}));
  network(true);
  request(1, 3, 0);  // network play, mode 0: no test
  EXPECT_EQ(whats(), (Strings{"params", "enter1 3"}));
  // The rest test is skipped only when network play and mode 0 come together; with mode 2 it runs
  // again and redirects.
  request(1, 3, 2);
  EXPECT_EQ(tail_calls(), (Strings{"enter0 12"}));
  EXPECT_EQ(log.back().arg, 2u);  // the mode stays
}

TEST_F(RequestTest, Group4EffectsByIndex) {
  struct Case { u32 index; Strings calls; };
  const Case cases[] = {
      {4, {"dispatch"}},   {11, {"g2end"}},   {12, {"dispatch"}}, {14, {"g2end"}},   {16, {"g3end"}},
      {17, {"state", "u1908"}}, {18, {"g2raise"}}, {19, {"g0raise"}}, {20, {"g1raise"}}, {21, {"dispatch"}},
      {22, {"g3end"}},     {23, {"g3raise"}}, {0, {}},            {5, {}},           {0x10004, {"dispatch"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Restored for each case, since index 4 changes the first two and every case here resets the
    // speed.
    psp_store_u8(MONSTER + GAME_ACTOR_PART_STATE, 3);
    psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, 0x80);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    request(4, c.index, 1);
    Strings expect = c.calls;
    // The effects compare the low halfword, but the change gets the full index: 0x10004 takes the
    // effects of index 4 and is passed on as 65540.
    expect.push_back("change 4," + std::to_string(c.index) + "/1");
    EXPECT_EQ(tail_calls(), expect);
    EXPECT_EQ(speed_at_change, 1.0f);
    const bool four = (c.index & 0xFFFF) == 4;
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_STATE), four ? 4u : 3u);
    // Index 4 sets bit 0 and keeps the rest, 0x80 | 1 = 0x81. Indices 12 and 21 make the same
    // gauge call without touching the marks or the part state.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FINAL_MARKS), four ? 0x81u : 0x80u);
    if (c.index == 17) {
      // The change is the last entry, so the call before it is at size - 2.
      EXPECT_EQ(log[log.size() - 2].arg, 2u);  // actor_update_1908 (monster, 2)
    }
  }
}

TEST_F(RequestTest, Groups5And6) {
  request(5, 4, 0);
  EXPECT_EQ(tail_calls(), (Strings{"records", "place", "change 5,4/0"}));
  records = 0;
  request(5, 4, 0);
  EXPECT_EQ(tail_calls(), (Strings{"records", "change 5,4/0"}));
  // Other indices of group 5 do not even ask the records.
  request(5, 3, 0);
  EXPECT_EQ(tail_calls(), (Strings{"change 5,3/0"}));
  request(6, 4, 2);
  // Gauge 1 is ended before the action change, and only for index 4.
  EXPECT_EQ(tail_calls(), (Strings{"g1end", "change 6,4/2"}));
  EXPECT_EQ(speed_at_change, 1.0f);
  request(6, 5, 2);
  EXPECT_EQ(tail_calls(), (Strings{"change 6,5/2"}));
}

TEST_F(RequestTest, Group7ByTheStage) {
  // 0xFFFF makes an area number stand for itself, so number 22 below is stage 22 without a table
  // entry. The forty entries cover both numbers used here.
  for (u32 n = 0; n < 40; ++n) psp_store_u16(MAP_VARIANT_TABLE + 2 * n, 0xFFFF);
  psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 22);
  request(7, 16, 1);
  // On this stage index 16 is replaced by 0 before the change, while the group and the mode stay.
  EXPECT_EQ(tail_calls(), (Strings{"change 7,0/1"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 6270.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 300.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Z), 5398.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x2000u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 30);
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 30, 22);  // number 30 is stage 22 too
  request(7, 16, 1);
  EXPECT_EQ(tail_calls(), (Strings{"change 7,0/1"}));
  // Number 30 now maps to 23, so the other branch runs: Y alone is taken from the area's height,
  // and index 16 is passed on unchanged.
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 30, 23);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 9);
  psp_store_float(AREA_HEIGHTS + 4 * 9, 77.5f);
  request(7, 16, 1);
  EXPECT_EQ(tail_calls(), (Strings{"change 7,16/1"}));
  // Y was left at 300 by the requests above, so 77.5 proves the read from entry 9 of the height
  // table.
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 77.5f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  // Neither branch stores 5, so finding it afterwards shows that index 15 skips the stage handling
  // altogether.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 5);
  request(7, 15, 1);
  EXPECT_EQ(tail_calls(), (Strings{"change 7,15/1"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 5u);
}

}  // namespace
