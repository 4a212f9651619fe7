// The em14 change_action: the mode-3/4 refusal, the group cases and their preparations (gauges
// of group 4, placement of group 5, area arrival of group 7), and the group-0 and group-3
// starters.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/globals.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// The fakes compare a0 and a1 with these guest addresses, so each record needs its own value; a
// routine handed the wrong pointer then fails the comparison.
constexpr u32 MONSTER = 0x08C00000, PLAY = 0x08CA0000, GAME_STATE = 0x08CB0000, MAP = 0x08CC0000;

// The position in the array is the group number, not the address order: group 4 sits at 09D1E5A8,
// above group 5 at 09D1E554, and group 6 above group 7. Sorting the list by address would send
// groups to each other's code.
const u32 CASES[8] = {em::psp_func_09D1E4F4::address, em::psp_func_09D1E50C::address,
                      em::psp_func_09D1E524::address, em::psp_func_09D1E53C::address,
                      em::psp_func_09D1E5A8::address, em::psp_func_09D1E554::address,
                      em::psp_func_09D1E97C::address, em::psp_func_09D1E714::address};

// Each callee of the change is replaced by a fake that appends a short tag to `order`. The tests
// compare the whole list, so a missing, extra or misplaced call fails just as a wrong argument
// does.
class Em14ChangeActionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em14::kit_register_module);
    // These cells hold pointers, so the routine reaches the records through one more load. The
    // mode46 fake expects PLAY and the floor fake expects MAP, which fails if the wrong cell is
    // read.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    // The dispatch reads its target from this table in guest memory, one 4-byte address per group;
    // group 7 lies at +28.
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM14_CHANGE_ACTION_CASES + 4 * g, CASES[g]);
    note(gt::actor_pick_initial_target::address, "target");
    fake_fn(gt::actor_load_kind_params::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      order.push_back("params");
    });
    // The motion speed is sampled at the moment of the call, since the order matters: the speed
    // has to be 1.0 before the action changes. The numbers are logged in hex, so index 16 appears
    // as "10" and group 0x10006 as "10006".
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      speed_at_change = psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED);
      std::ostringstream s;
      s << std::hex << "change " << reg(R_A1) << "/" << reg(R_A2) << " " << reg(R_A3);
      order.push_back(s.str());
    });
    // These routines need only a check of a0 and a tag. Those with a second argument or a result
    // get their own fakes below.
    const struct {
      u32 address;
      const char* name;
    } gauges[] = {{gt::actor_gauge0_end::address, "g0end"},
                  {gt::actor_gauge1_end::address, "g1end"},
                  {gt::actor_gauge2_end::address, "g2end"},
                  {gt::actor_gauge3_end::address, "g3end"},
                  {gt::actor_gauge0_raise_threshold::address, "g0raise"},
                  {gt::actor_gauge1_raise_threshold::address, "g1raise"},
                  {gt::actor_gauge2_raise_threshold::address, "g2raise"},
                  {gt::actor_gauge3_raise_threshold::address, "g3raise"},
                  {gt::actor_reset_gauge_block::address, "block"},
                  {gt::actor_reset_gauge_block_b::address, "blockb"},
                  {gt::actor_gauge_dispatch::address, "dispatch"},
                  {gt::actor_state_apply::address, "apply"},
                  {gt::actor_target_player_select::address, "select"},
                  {gt::actor_place_from_area_table::address, "place"}};
    for (const auto& g : gauges) note(g.address, g.name);
    // The second argument is fixed at 2 here, which a plain tag would not check.
    fake_fn(gt::actor_update_1908::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 2u);
      order.push_back("1908");
    });
    // The answer comes from the fixture's `mode46`, so a test picks the branch by setting the
    // field before the change.
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), MONSTER);
      order.push_back("mode46");
      reg(R_V0) = mode46;
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("area?");
      reg(R_V0) = in_area;
    });
    // The floor height returns in f0, as a float result does. With a depth of 1000 it gives the
    // height of -750 that the arrival test expects.
    fake_fn(gs::collision_floor_height_below::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      order.push_back("floor");
      guest_regs.f[0] = 250.0f;
    });
  }

  // The lambda keeps the pointer and not a copy of the text, so `name` must outlive the fixture.
  // The string literals passed here do.
  void note(u32 address, const char* name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back(name);
    });
  }

  // The speed starts at 0.5 so that both outcomes show: a refused change leaves 0.5, an accepted
  // one reaches the change fake with 1.0. The log is cleared first, so several changes can run in
  // one test without mixing their entries.
  std::vector<std::string> change(u32 group, u32 index, u32 mode) {
    order.clear();
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    speed_at_change = 0.0f;
    reg(R_A0) = MONSTER;
    reg(R_A1) = group;
    reg(R_A2) = index;
    reg(R_A3) = mode;
    call(em::em14_change_action::address);
    return order;
  }

  using V = std::vector<std::string>;
  V order;
  // Stays 0.0 when the change fake was not reached since the last `change`.
  f32 speed_at_change = 0.0f;
  // Results handed out by the mode46 and area fakes; 0 takes the path without placement and
  // without the floor query.
  u32 mode46 = 0, in_area = 0;
};

// Without control the refusal comes before anything else: no parameters are loaded and the speed
// keeps 0.5. Mode 0x103 is refused like mode 3, so the high bits do not count in the comparison,
// yet they are passed on to the change.
TEST_F(Em14ChangeActionTest, ModesThreeAndFourNeedControl) {
  for (u32 mode : {3u, 4u, 0x103u}) {
    SCOPED_TRACE(mode);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
    EXPECT_EQ(change(6, 1, mode), V{});
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 0.5f);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    // With control the target is picked before the parameters are loaded. The 0x103 case is
    // spelled out because to_string writes decimal and would give 259, while the fake logs hex.
    EXPECT_EQ(change(6, 1, mode), (V{"target", "params", mode == 0x103 ? "change 6/1 103" : "change 6/1 " + std::to_string(mode)}));
  }
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  // Modes 2 and 5 pass without control, and no target is picked for them.
  EXPECT_EQ(change(6, 2, 2), (V{"params", "change 6/2 2"}));
  EXPECT_EQ(speed_at_change, 1.0f);
  EXPECT_EQ(change(6, 2, 5), (V{"params", "change 6/2 5"}));
}

// A group beyond the eight table entries must not index the table. The parameters are already
// loaded by then, but no action change follows.
TEST_F(Em14ChangeActionTest, GroupEightOrMoreLoadsParamsOnly) {
  for (u32 g : {8u, 9u, 0xFFFFu}) {
    SCOPED_TRACE(g);
    EXPECT_EQ(change(g, 1, 0), V{"params"});
  }
  // Only the low 16 bits select the group; the whole word goes on.
  EXPECT_EQ(change(0x10006, 1, 0), (V{"params", "change 10006/1 0"}));
}

// Groups 1 and 2 have their starters faked, while groups 0 and 3 run the real ones. The faked
// groups log no "change" entry, which shows that the change is left to the starter and not
// repeated after it.
TEST_F(Em14ChangeActionTest, GroupsZeroToThreeRunTheirStarters) {
  fake_fn(em::em14_start_group1_action::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    order.push_back("start1 " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
  });
  fake_fn(em::em14_start_group2_action::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    order.push_back("start2 " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
  });
  // Index 5 of group 0 and index 6 of group 3 have no step of their own, so only the change itself
  // is logged.
  EXPECT_EQ(change(0, 5, 2), (V{"params", "change 0/5 2"}));
  EXPECT_EQ(change(1, 7, 1), (V{"params", "start1 7 1"}));
  EXPECT_EQ(change(2, 9, 0), (V{"params", "start2 9 0"}));
  EXPECT_EQ(change(3, 6, 2), (V{"params", "change 3/6 2"}));
}

// The gauge step runs between the parameters and the change. Indices without a step (0, 7, 24)
// still change the action. Index 0x10013 has 19 in its low 16 bits and so takes the dispatch step,
// but it reaches the change whole, as "4/10013".
TEST_F(Em14ChangeActionTest, GroupFourRunsTheGaugeStepOfTheIndex) {
  const struct {
    u32 index;
    V steps;
  } cases[] = {{11, {"g2end"}}, {14, {"g2end"}}, {15, {"apply", "1908"}}, {17, {"g2raise"}},
               {18, {"g0raise"}}, {19, {"dispatch"}}, {20, {"g3end"}}, {21, {"g3end"}},
               {22, {"g3end"}}, {23, {"g3raise"}}, {7, {}}, {0, {}}, {24, {}}, {0x10013, {"dispatch"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // A value the routine has no reason to write: group 4 must leave the ground mode alone, unlike
    // group 7's arrival and the group-0 starter.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    V expect{"params"};
    expect.insert(expect.end(), c.steps.begin(), c.steps.end());
    // Hex as in the change fake: index 23 is expected as "4/17".
    std::ostringstream s;
    s << "change 4/" << std::hex << c.index << " 0";
    expect.push_back(s.str());
    EXPECT_EQ(change(4, c.index, 0), expect);
    EXPECT_EQ(speed_at_change, 1.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 9u);
  }
}

// Bit 0 is ORed into the marks, so 0x40 becomes 0x41 and a second pass changes nothing more. The
// part state is a byte counter: 0xFE goes to 0xFF and then wraps to 0.
TEST_F(Em14ChangeActionTest, GroupFourIndexFourMarksAndCounts) {
  psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, 0x40);
  psp_store_u8(MONSTER + GAME_ACTOR_PART_STATE, 0xFE);
  EXPECT_EQ(change(4, 4, 0), (V{"params", "dispatch", "change 4/4 0"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FINAL_MARKS), 0x41u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_STATE), 0xFFu);
  change(4, 4, 0);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_PART_STATE), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FINAL_MARKS), 0x41u);
}

// The mode46 value is asked for at index 3 alone: with it still at 1, index 2 neither asks nor
// places. The placement comes before the change.
TEST_F(Em14ChangeActionTest, GroupFivePlacesOnlyForIndexThreeWhenAsked) {
  mode46 = 0;
  EXPECT_EQ(change(5, 3, 0), (V{"params", "mode46", "change 5/3 0"}));
  mode46 = 1;
  EXPECT_EQ(change(5, 3, 0), (V{"params", "mode46", "place", "change 5/3 0"}));
  EXPECT_EQ(change(5, 2, 0), (V{"params", "change 5/2 0"}));
  EXPECT_EQ(speed_at_change, 1.0f);
}

// The area number picks a 16-bit entry of the variant table; the entry is the area used, except
// that 0xFFFF falls back to the area number itself. That is why {0xFFFF, 22, 3} and {0x10016, 1,
// 3} expect the same point: the second stores 0x16, which is 22. The coordinates are raw float
// bits, so the match is exact.
TEST_F(Em14ChangeActionTest, GroupSevenArrivalPointsByAreaAndSeed) {
  const struct {
    u32 table, byte, seed, x, z, yaw;
  } cases[] = {{22, 1, 0, 0x462A1C66u, 0x4632DACDu, 0x91D3}, {22, 1, 5, 0x4619959Au, 0x46084666u, 0x1B78},
               {22, 2, 2, 0x46057266u, 0x461F8D9Au, 0x73BF}, {0x10016, 1, 3, 0x4612F666u, 0x461D6CCDu, 0x7556},
               {9, 3, 0, 0x460B2ACDu, 0x4627DA66u, 0x5BB5},  {9, 3, 0xFFFD, 0x46151F33u, 0x45FA7CCDu, 0x24FB},
               {0xFFFF, 9, 2, 0x46428D33u, 0x45FDDB33u, 0xCB61}, {0xFFFF, 22, 3, 0x4612F666u, 0x461D6CCDu, 0x7556},
               {9, 4, 3, 0x4646BE66u, 0x46177533u, 0xCFA3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, c.byte);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.byte, c.table & 0xFFFF);
    // The seed selects among the points of one area. 5 and 0xFFFD check that larger values also
    // land on a valid point.
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, c.seed);
    EXPECT_EQ(change(7, 16, 1), (V{"params", "area?", "change 7/10 1"}));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION), c.x);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Z), c.z);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw);
  }
}

// Area 4 maps to 5 (its entry is at 2 * 4 = +8), an area without arrival points, so x, z and yaw
// must survive. The state bytes are written all the same.
TEST_F(Em14ChangeActionTest, GroupSevenArrivalStateAndFloor) {
  psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 4);
  psp_store_u16(MAP_VARIANT_TABLE + 8, 5);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 1.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 2.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 3.0f);
  psp_store_float(MONSTER + GAME_ACTOR_DEPTH, 1000.0f);
  in_area = 0;
  EXPECT_EQ(change(7, 16, 0), (V{"params", "area?", "change 7/10 0"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 2.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 4u);
  // In the area the height becomes the floor minus the depth: 250 - 1000 = -750. Outside it, y
  // kept its 2.0 and the floor was not queried.
  in_area = 1;
  EXPECT_EQ(change(7, 16, 0), (V{"params", "area?", "floor", "change 7/10 0"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), -750.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1234u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 1.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Z), 3.0f);
  // Any other index: speed and change only.
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
  // Index 15 is logged as "f". The gauge event was cleared just before, so a stray arrival would
  // show as 2.
  EXPECT_EQ(change(7, 15, 0), (V{"params", "change 7/f 0"}));
  EXPECT_EQ(speed_at_change, 1.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
}

TEST_F(Em14ChangeActionTest, GroupSixIsTheCommonEndOnly) {
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  EXPECT_EQ(change(6, 0, 0), (V{"params", "change 6/0 0"}));
}

// The XOR folds both arguments into one number, so losing or altering one of them changes the
// result.
TEST_F(Em14ChangeActionTest, KindSetupForwardsEverything) {
  u32 seen = 0;
  fake_fn(gt::actor_kind_setup_virtual_calls::address, [&] { seen = reg(R_A0) ^ reg(R_A1); }, {});
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0x55;
  call(em::em14_kind_setup::address);
  EXPECT_EQ(seen, MONSTER ^ 0x55u);
}

// Calls the starters directly, without the refusal and parameter load of the change action; hence
// no "params" in these logs.
class Em14StartersTest : public Em14ChangeActionTest {
 protected:
  // The arguments sit one register lower than in `change`: a1 is the index and a2 the mode. The
  // starter supplies the group number itself.
  std::vector<std::string> start(u32 function, u32 index, u32 mode) {
    order.clear();
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = MONSTER;
    reg(R_A1) = index;
    reg(R_A2) = mode;
    call(function);
    return order;
  }
};

// Each index has at most one gauge step, chosen by the low 16 bits: 0x10018 acts as 24. The ground
// mode goes from 4 to 0 for every index here, while the counter is cleared at index 34 alone and
// keeps its 7 elsewhere.
TEST_F(Em14StartersTest, GroupZeroGaugeStepsThenChange) {
  const struct {
    u32 index;
    V steps;
  } cases[] = {{18, {"blockb"}}, {20, {"g0end"}},   {21, {"g0end"}},   {29, {"g0end"}},  {23, {"block"}},
               {24, {"g0raise"}}, {27, {"g1end"}}, {28, {"g1raise"}}, {33, {"g2raise"}}, {35, {"g3raise"}},
               {34, {}},          {36, {}},        {37, {}},          {0, {}},           {0x10018, {"g0raise"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
    psp_store_u8(MONSTER + GAME_ACTOR_COUNTER_1522, 7);
    V expect = c.steps;
    std::ostringstream s;
    s << "change 0/" << std::hex << c.index << " 2";
    expect.push_back(s.str());
    EXPECT_EQ(start(em::em14_start_group0_action::address, c.index, 2), expect);
    EXPECT_EQ(speed_at_change, 1.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_COUNTER_1522), c.index == 34 ? 0u : 7u);
  }
}

// Indices 0, 27 and 29 select a target player before the change. The second loop holds indices
// that only change the action, with the step timer of 77 untouched.
TEST_F(Em14StartersTest, GroupThreeTargetSteps) {
  for (u32 index : {0u, 27u, 29u}) {
    SCOPED_TRACE(index);
    std::ostringstream s;
    s << "change 3/" << std::hex << index << " 1";
    EXPECT_EQ(start(em::em14_start_group3_action::address, index, 1), (V{"select", s.str()}));
    EXPECT_EQ(speed_at_change, 1.0f);
  }
  for (u32 index : {3u, 6u, 28u, 30u}) {
    SCOPED_TRACE(index);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 77);
    EXPECT_EQ(start(em::em14_start_group3_action::address, index, 0).size(), 1u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 77u);
  }
}

// The distance is taken in x and z only: (180, 240) gives 300 whatever dy is. Index 17 derives the
// timer from it, 300 / 30 + 30 = 40, with the fraction dropped: a distance of 5 gives 30. Index 15
// keeps the timer and adds 500 to the distance, 50 + 500 = 550. Target player 255 means no target:
// the timer becomes 150, the approach flag 0, and the distance is not written.
TEST_F(Em14StartersTest, GroupThreeMeasuresTheTargetPoint) {
  const struct {
    u32 index, player;
    f32 dx, dy, dz;
    u32 timer, approach;
    f32 distance;
  } cases[] = {{17, 2, 180.0f, 999.0f, 240.0f, 40, 1, 300.0f},  // 300 / 30 + 30
               {17, 0, 3.0f, -50.0f, 4.0f, 30, 1, 5.0f},
               {17, 1, -600.0f, 0.0f, 0.0f, 50, 1, 600.0f},
               {15, 2, 30.0f, 0.0f, 40.0f, 77, 1, 550.0f},
               {15, 255, 30.0f, 0.0f, 40.0f, 150, 0, -1.0f},
               {17, 255, 30.0f, 0.0f, 40.0f, 150, 0, -1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index * 1000 + c.player);
    psp_store_u8(MONSTER + GAME_ACTOR_TARGET_PLAYER, c.player);
    // 77, 9 and -1 occur in no computed result, so a field that still holds one was not written.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 77);
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 9);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, -1.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 100.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 10.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, -200.0f);
    // The target is placed relative to the monster, so dx, dy and dz are exactly the differences
    // the routine measures.
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 100.0f + c.dx);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4, 10.0f + c.dy);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, -200.0f + c.dz);
    start(em::em14_start_group3_action::address, c.index, 0);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.timer);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_APPROACH), c.approach);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), c.distance);
  }
}

}  // namespace
