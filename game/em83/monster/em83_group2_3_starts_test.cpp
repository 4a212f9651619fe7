// The em83 start routines of groups 2 and 3 (cases, redirect rules, the approach with its turn
// check and countdown) and the waypoint choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em83.h"
#include "kit_gen/game_task.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace {

namespace em = game::em83;
namespace gt = game::game_task;

// These are fixed guest addresses, spaced far enough apart that the actor, its vtable and the
// waypoint data do not overlap. CHANGE holds no real code; it is only an address for a fake
// function.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08D10000, CHANGE = 0x08D50000;
// KIND is written to the actor and also indexes the kind parameter table, so the two uses must
// agree. LIST holds waypoints of three floats, 12 bytes apart.
constexpr u32 KIND = 83, TARGET_DATA = 0x08C50000, AREA_TABLE = 0x08C51000, LIST = 0x08C52000;
using Order = std::vector<std::string>;

// Runs the real start routines with their callees replaced by recorders. Each recorder appends a
// string to order, so a test compares the whole call sequence, arguments included, in a single
// check.
class Em83Group23Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    psp_store_u32(MONSTER + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    // A redirect goes through the actor's vtable and is recorded as "vchange", while the ordinary
    // change is a direct call recorded as "change". The two prefixes let a test tell which path
    // set the action.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("vchange(" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
                      std::to_string(reg(R_A3)) + ")");
    });
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("change(" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
                      std::to_string(reg(R_A3)) + ")");
    });
    // These callees are checked for the actor in a0 only, so their name alone is recorded.
    const std::pair<u32, const char*> calls[] = {
        {gt::actor_gauge0_end::address, "g0_end"},
        {gt::actor_gauge1_end::address, "g1_end"},
        {gt::actor_gauge0_raise_threshold::address, "g0_raise"},
        {gt::actor_gauge1_raise_threshold::address, "g1_raise"},
        {gt::actor_gauge2_raise_threshold::address, "g2_raise"},
        {gt::actor_target_player_select::address, "player"}};
    for (const auto& c : calls) {
      // The lambda outlives this loop, so it captures its own copy of the name rather than a
      // reference to c.
      const std::string name = c.second;
      fake_fn(c.first, [this, name] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        order.push_back(name);
      });
    }
    // The float arguments arrive in f12 and f13. std::to_string prints six decimals, which is why
    // the expected text reads "1000.000000".
    fake_fn(gt::actor_turn_rate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("budget(" + std::to_string(reg(R_A1)) + "," + std::to_string(guest_regs.f[12]) + "," +
                      std::to_string(guest_regs.f[13]) + ")");
    });
    // The answer comes from the away member: 0 means the monster is in its area and leads to the
    // redirect, 1 lets the case go on.
    fake_fn(em::em83_flag20_or_away_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      order.push_back("away");
      reg(R_V0) = away;
    });
  }
  // Runs one start routine and leaves its calls in order. The speed is checked here, so every test
  // that uses this helper also proves the reset to 1.0, even for an index past the table.
  void start(u32 address, u32 index, u32 mode) {
    order.clear();
    // Both values differ from what the routines write (speed 1.0; height 0, 500 or 1000), so a
    // field left untouched shows up.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    psp_store_float(MONSTER + GAME_ACTOR_DEPTH, 3.0f);
    reg(R_A0) = MONSTER;
    reg(R_A1) = index;
    reg(R_A2) = mode;
    call(address);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
  // Overwrites one word of the start table, so a test picks the case entry itself and does not
  // depend on the overlay's own mapping of index to case.
  void route2(u32 index, u32 entry) { psp_store_u32(EM83_GROUP2_START_CASES + 4 * index, entry); }
  void route3(u32 index, u32 entry) { psp_store_u32(EM83_GROUP3_START_CASES + 4 * index, entry); }
  f32 depth() { return psp_load_float(MONSTER + GAME_ACTOR_DEPTH); }

  Order order;
  u32 away = 1;
};

TEST_F(Em83Group23Test, Group2IndexPastTheTable) {
  // 35 is the first index past the table. 0x10023 has 35 in its low half, so it is out of range
  // with or without its high bits. Speed and height are still set, but no action change is made.
  const u32 indices[] = {35, 60, 0x10023};
  for (u32 i : indices) {
    start(em::em83_group2_action_start::address, i, 2);
    EXPECT_EQ(order, Order{});
    EXPECT_EQ(depth(), 500.0f);
  }
}

TEST_F(Em83Group23Test, Group2GaugeCase) {
  struct Case {
    u32 index;
    const char* gauge;
  };
  // All these indices are routed to the same entry, so the gauge call must follow from the index
  // itself. 22 and 0 stand for the indices without a gauge.
  const Case cases[] = {{25, "g1_raise"}, {24, "g0_raise"}, {21, "g2_raise"}, {20, "g1_end"},
                        {19, "g0_end"},   {22, nullptr},    {0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    route2(c.index, em::psp_func_09D1DDBC::address);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
    start(em::em83_group2_action_start::address, c.index, 3);
    Order want;
    // The gauge call comes first and does not depend on the area rule; it is expected in all three
    // runs below.
    if (c.gauge) want.push_back(c.gauge);
    want.push_back("change(2," + std::to_string(c.index) + ",3)");
    EXPECT_EQ(order, want);
    EXPECT_EQ(depth(), 500.0f);
    // With the permission byte and the monster in its area the gauge is made, then the redirect.
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    away = 0;
    start(em::em83_group2_action_start::address, c.index, 3);
    // The list is edited rather than rebuilt: the final change is replaced by the area test and
    // the redirect, and the gauge stays in front.
    want.pop_back();
    want.push_back("away");
    want.push_back("vchange(0,1,1)");
    EXPECT_EQ(order, want);
    away = 1;
    start(em::em83_group2_action_start::address, c.index, 3);
    want.pop_back();
    want.push_back("change(2," + std::to_string(c.index) + ",3)");
    EXPECT_EQ(order, want);
  }
}

TEST_F(Em83Group23Test, Group2AreaRuleCases) {
  struct Case {
    u32 entry;
    Order tail;  // after the rule when it does not redirect
  };
  // The first entry sets the turn budget and keeps the index, 6. The second changes to action 8
  // although the index is 6, so its action number is fixed by the case.
  const Case cases[] = {
      {em::psp_func_09D1DE90::address, {"budget(0,1000.000000,500.000000)", "change(2,6,1)"}},
      {em::psp_func_09D1DEF8::address, {"change(2,8,1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    route2(6, c.entry);
    // Without the permission byte the area test is not called at all, so "away" is missing from
    // the record.
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
    start(em::em83_group2_action_start::address, 6, 1);
    EXPECT_EQ(order, c.tail);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    away = 1;
    start(em::em83_group2_action_start::address, 6, 1);
    Order want{"away"};
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(order, want);
    away = 0;
    start(em::em83_group2_action_start::address, 6, 1);
    EXPECT_EQ(order, (Order{"away", "vchange(0,1,1)"}));
  }
}

// These cases redirect on a collision flag instead of the area test, so "away" never appears.
// Height and motion flags are written before that decision and hold even when the redirect is
// taken.
TEST_F(Em83Group23Test, Group2HeightCases) {
  struct Case {
    u32 entry;
    f32 height;
    bool flag800, budget;
  };
  const Case cases[] = {
      {em::psp_func_09D1E10C::address, 0.0f, true, false},
      {em::psp_func_09D1E120::address, 1000.0f, false, false},
      {em::psp_func_09D1E128::address, 500.0f, false, false},
      {em::psp_func_09D1E16C::address, 1000.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    route2(30, c.entry);
    for (u32 permission = 0; permission < 2; ++permission) {
      for (u32 bound = 0; bound < 2; ++bound) {
        psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, permission);
        // Bit 0x1 is set in both values, so only bit 0x40 can make the difference: 0x41 blocks the
        // redirect, 0x01 allows it.
        psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, bound ? 0x41u : 0x01u);
        // Reset before each run, since the first case adds 0x800 and the bit would carry over.
        // Ending at 0x801 also shows that the existing bit is kept.
        psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x1);
        start(em::em83_group2_action_start::address, 30, 2);
        Order want;
        if (permission && !bound) {
          want.push_back("vchange(0,1,1)");
        } else {
          if (c.budget) want.push_back("budget(0,1000.000000,500.000000)");
          want.push_back("change(2,30,2)");
        }
        EXPECT_EQ(order, want) << permission << bound;
        EXPECT_EQ(depth(), c.height);
        EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), c.flag800 ? 0x801u : 0x1u);
      }
    }
  }
}

TEST_F(Em83Group23Test, Group2PlainAndEmptyCases) {
  route2(3, em::psp_func_09D1E1D8::address);
  start(em::em83_group2_action_start::address, 3, 1);
  EXPECT_EQ(order, Order{});
  route2(3, em::psp_func_09D1E1E0::address);
  start(em::em83_group2_action_start::address, 3, 1);
  EXPECT_EQ(order, Order{"change(2,3,1)"});
  route2(3, em::psp_func_09D1E1E4::address);  // the change itself takes a2 as it stands
  order.clear();
  reg(R_A0) = MONSTER;
  reg(R_A1) = 3;
  // This 1 ends up as both the action and the mode in "change(2,1,1)"; index 3 does not reach the
  // call.
  reg(R_A2) = 1;
  call(em::em83_group2_action_start::address);
  EXPECT_EQ(order, Order{"change(2,1,1)"});
}

// Adds what the approach case needs: permission, a yaw, waypoints and a target point. Indices 10
// and 12 share the entry because the far-turn rule treats them differently.
class Em83ApproachTest : public Em83Group23Test {
 protected:
  void SetUp() override {
    Em83Group23Test::SetUp();
    route2(10, em::psp_func_09D1DF48::address);
    route2(12, em::psp_func_09D1DF48::address);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x56781234);  // only the low half counts
    // The waypoint choice runs for real: waypoint 3 lies at the monster, so 3 is the nearest and
    // waypoint 0 the next one.
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, TARGET_DATA);
    psp_store_u32(TARGET_DATA + 8, AREA_TABLE);
    // Waypoint 3 has the monster's x and z, so its ground distance is 0. The x of waypoint 0,
    // 7.0e5, is what the yaw fake uses to recognise the next waypoint.
    const f32 points[4][3] = {{7.0e5f, 0.0f, 0.0f}, {0.0f, 0.0f, 9.0e5f}, {-8.0e5f, 0.0f, 0.0f}, {100.0f, 0.0f, -50.0f}};
    for (u32 i = 0; i < 4; ++i)
      for (u32 k = 0; k < 3; ++k) psp_store_float(LIST + 12 * i + 4 * k, points[i][k]);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 100.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION + 4, 1.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION + 8, -50.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 100.0f);  // at the monster: D = 0
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, -50.0f);
    fake_fn(gt::actor_id_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), AREA_TABLE);
      order.push_back("pick");
      reg(R_V0) = LIST;
    });
    // The three request fields must be written before this copy. They are 3, 2, 2 even in tests
    // that start with mode 1, so they do not follow the mode argument.
    fake_fn(gt::actor_copy_slots_1284_to_1290::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX), 3u);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE), 2u);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_PARAM), 2u);
      order.push_back("to1290");
    });
    fake_fn(gt::actor_copy_slots_1290_to_1284::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
      order.push_back("to1284");
    });
    // One function serves both yaw queries, so the fake tells them apart by the destination
    // pointer in a2: the actor's target point gives d1, anything else must be the next waypoint
    // and gives d2.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      if (reg(R_A2) == MONSTER + GAME_ACTOR_TARGET_POINT) {
        reg(R_V0) = 0x50000 + d1;  // high bits dropped by the mask
      } else {
        EXPECT_EQ(psp_load_float(reg(R_A2)), 7.0e5f);  // the next waypoint in the frame
        // The waypoint choice writes its result into the caller's stack frame, so the pointer must
        // lie just below the top of the guest stack.
        EXPECT_TRUE(reg(R_A2) < STACK_TOP && reg(R_A2) > STACK_TOP - 0x100);
        reg(R_V0) = d2;
      }
      order.push_back("yaw");
    });
  }
  // d1 is the yaw towards the target point, d2 the yaw towards the next waypoint.
  u32 d1 = 0, d2 = 0;
};

// Without permission the approach skips the waypoint choice and both yaw queries. The preset 77
// shows that the countdown is left alone.
TEST_F(Em83ApproachTest, WithoutPermissionOnlyCopiesBack) {
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 77);
  start(em::em83_group2_action_start::address, 10, 2);
  EXPECT_EQ(order, (Order{"to1284", "change(2,10,2)"}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_BYTE_1943), 4u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 77u);
}

// The redirect leaves before the byte at EM83_MONSTER_BYTE_1943 is written, so it does not become
// 4 as in the test above.
TEST_F(Em83ApproachTest, RedirectBeforeTheApproach) {
  away = 0;
  start(em::em83_group2_action_start::address, 10, 2);
  EXPECT_EQ(order, (Order{"away", "vchange(0,1,1)"}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_BYTE_1943), 0u);
}

TEST_F(Em83ApproachTest, TurnCheckByTheTargetYaw) {
  struct Case {
    u32 d1;
    bool turn;
  };
  // The differences are 16-bit and wrap, so 0xE000 is -0x2000. Up to 0x2000 either way goes on
  // with the approach; 0x2001 to 0xDFFF changes to action 9 and skips the second yaw query and the
  // countdown.
  const Case cases[] = {{0x2000, false}, {0x2001, true}, {0xDFFF, true}, {0xE000, false}, {0, false}, {0xFFFF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d1);
    // Adding the monster's yaw makes the routine's subtraction give c.d1 back. For 0xFFFF the sum
    // wraps to 0x1233.
    d1 = (c.d1 + 0x1234) & 0xFFFF;
    d2 = 0x1234;
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 77);
    start(em::em83_group2_action_start::address, 10, 2);
    if (c.turn) {
      EXPECT_EQ(order, (Order{"away", "pick", "to1290", "yaw", "change(2,9,2)"}));
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 77u);
    } else {
      EXPECT_EQ(order, (Order{"away", "pick", "to1290", "yaw", "yaw", "change(2,10,2)"}));
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);  // D = 0
    }
  }
}

TEST_F(Em83ApproachTest, FarTurnOfTheNextWaypoint) {
  struct Case {
    u32 index, d2, want;
  };
  // From 0x4000 to 0xC000, both included, index 10 becomes 11, while 12 stays 12. 0x2000A acts as
  // 10, so only the low half of the index counts.
  const Case cases[] = {{10, 0x4000, 11}, {10, 0xC000, 11}, {10, 0x3FFF, 10}, {10, 0xC001, 10},
                        {12, 0x8000, 12}, {0x2000A, 0x8000, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d2);
    // Equal to the monster's yaw, so the first turn check passes and the second yaw decides.
    d1 = 0x1234;
    d2 = (c.d2 + 0x1234) & 0xFFFF;
    start(em::em83_group2_action_start::address, c.index, 1);
    EXPECT_EQ(order.back(), "change(2," + std::to_string(c.want) + ",1)");
  }
}

TEST_F(Em83ApproachTest, CountdownFromTheGroundDistance) {
  struct Case {
    f32 dx, dy, dz;
    u32 frames;
  };
  // 600 and 800 on the ground give 1000 and 60 frames whatever the height. The values fit distance
  // times 0.06 with the fraction dropped: 17 gives 1.02 and so 1, 16 gives 0.96 and so 0.
  const Case cases[] = {{1000.0f, 0.0f, 0.0f, 60}, {600.0f, 5000.0f, 800.0f, 60}, {0.0f, 9.0f, 0.0f, 0},
                        {16.0f, 0.0f, 0.0f, 0},     {-17.0f, 0.0f, 0.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 100.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION + 4, 1.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION + 8, -50.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 100.0f + c.dx);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4, 1.0f + c.dy);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, -50.0f + c.dz);
    // d1 stays 0 here, so the difference to yaw 0x1234 is 0xEDCC. That lies above 0xE000, so no
    // turn is made and the countdown is reached.
    start(em::em83_group2_action_start::address, 12, 1);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.frames);
  }
}

TEST_F(Em83Group23Test, Group3Cases) {
  struct Case {
    u32 entry;
    Order in_area;   // permission set, the monster in its area (the test answers 0)
    Order away_or_no;  // the test answers 1
    bool mark;
  };
  // The first two entries differ only in the player selection in front of the area rule. The third
  // selects the player and sets a byte, with no area rule; the last two only change the action.
  const Case cases[] = {
      {em::psp_func_09D1E26C::address, {"player", "away", "vchange(0,1,1)"}, {"player", "away", "change(3,4,5)"}, false},
      {em::psp_func_09D1E274::address, {"away", "vchange(0,1,1)"}, {"away", "change(3,4,5)"}, false},
      {em::psp_func_09D1E2BC::address, {"player", "change(3,4,5)"}, {"player", "change(3,4,5)"}, true},
      {em::psp_func_09D1E2D8::address, {"change(3,4,5)"}, {"change(3,4,5)"}, false},
      {em::psp_func_09D1E2DC::address, {"change(3,4,5)"}, {"change(3,4,5)"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    route3(4, c.entry);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    away = 0;
    // Cleared first so that a mark left by the third case cannot pass for one made by this run.
    psp_store_u8(MONSTER + EM83_MONSTER_BYTE_1955, 0);
    start(em::em83_group3_action_start::address, 4, 5);
    EXPECT_EQ(order, c.in_area);
    EXPECT_EQ(psp_load_u8(MONSTER + EM83_MONSTER_BYTE_1955), c.mark ? 1u : 0u);
    away = 1;
    start(em::em83_group3_action_start::address, 4, 5);
    EXPECT_EQ(order, c.away_or_no);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);  // no permission: never a redirect
    away = 0;
    start(em::em83_group3_action_start::address, 4, 5);
    Order want = c.away_or_no;
    // Permission is checked before the area test, so the expected calls are those of the "away"
    // run without the test itself.
    want.erase(std::remove(want.begin(), want.end(), "away"), want.end());
    EXPECT_EQ(order, want);
  }
  // 13 is the first index past the group 3 table, and 0x3000D has 13 in its low half.
  const u32 past[] = {13, 0x3000D};
  for (u32 i : past) {
    start(em::em83_group3_action_start::address, i, 5);
    EXPECT_EQ(order, Order{});
  }
  EXPECT_EQ(depth(), 3.0f);  // group 3 leaves the height alone
}

// ---- the waypoint choice ----

class Em83WaypointTest : public GuestTest {
 protected:
  // Only the list lookup is faked here. The lookup must receive the table pointer reached through
  // the kind parameters and the word at offset 8 of the target data.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_TABLE_SET, TARGET_DATA);
    psp_store_u32(TARGET_DATA + 8, AREA_TABLE);
    fake_fn(gt::actor_id_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), AREA_TABLE);
      reg(R_V0) = list;
    });
  }
  void point(u32 i, f32 x, f32 y, f32 z) {
    psp_store_float(LIST + 12 * i, x);
    psp_store_float(LIST + 12 * i + 4, y);
    psp_store_float(LIST + 12 * i + 8, z);
  }
  // Returns the index of the nearest waypoint, while the coordinates of the one after it are
  // written to OUT.
  u32 pick() {
    reg(R_A0) = MONSTER;
    reg(R_A1) = OUT;
    call(em::em83_pick_next_waypoint::address);
    return reg(R_V0);
  }
  static constexpr u32 OUT = 0x08C60000;
  u32 list = LIST;
};

TEST_F(Em83WaypointTest, NoListForTheArea) {
  list = 0;
  // The fill makes sure that the zero expected in the middle word was really written by the
  // routine.
  pattern_fill(OUT, 12);
  EXPECT_EQ(pick(), 0u);
  EXPECT_EQ(psp_load_float(OUT), 1000.0f);
  EXPECT_EQ(psp_load_float(OUT + 4), 0.0f);
  EXPECT_EQ(psp_load_float(OUT + 8), 1000.0f);
}

// The ground distances are 500, 100, 300 and about 566, so waypoint 1 is nearest and waypoint 2 is
// the next.
TEST_F(Em83WaypointTest, NearestInTheGroundPlaneAndTheNextOne) {
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 0.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION + 4, 0.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION + 8, 0.0f);
  point(0, 500.0f, 0.0f, 0.0f);
  point(1, 100.0f, 9999.0f, 0.0f);  // its height does not count
  point(2, 0.0f, -25.0f, 300.0f);
  point(3, 400.0f, 1.0f, 400.0f);
  EXPECT_EQ(pick(), 1u);
  EXPECT_EQ(psp_load_float(OUT), 0.0f);
  EXPECT_EQ(psp_load_float(OUT + 4), -25.0f);
  EXPECT_EQ(psp_load_float(OUT + 8), 300.0f);
  point(3, -10.0f, 5.0f, 20.0f);  // nearest: the next is waypoint 0
  EXPECT_EQ(pick(), 3u);
  EXPECT_EQ(psp_load_float(OUT), 500.0f);
  EXPECT_EQ(psp_load_float(OUT + 4), 0.0f);
  EXPECT_EQ(psp_load_float(OUT + 8), 0.0f);
}

TEST_F(Em83WaypointTest, OnlyFourWaypointsCount) {
  // Distances that overflow to infinity: nothing past the fourth distance may be taken as nearer.
  for (u32 i = 0; i < 4; ++i) point(i, 1.0e30f, static_cast<f32>(i), 0.0f);
  // The square of 1.0e30 exceeds the float range, so all four distances are infinite and none is
  // less than the first. The height 1.0 below identifies waypoint 1 as the next.
  EXPECT_EQ(pick(), 0u);
  EXPECT_EQ(psp_load_float(OUT + 4), 1.0f);
}

// A later waypoint is taken only if its distance is strictly less, and a comparison with NaN is
// false. Both rules leave the earlier choice in place.
TEST_F(Em83WaypointTest, TiesAndNaNKeepTheLowerIndex) {
  point(0, 100.0f, 0.0f, 0.0f);
  point(1, 0.0f, 0.0f, 100.0f);
  point(2, -100.0f, 0.0f, 0.0f);
  point(3, 0.0f, 7.0f, -100.0f);
  EXPECT_EQ(pick(), 0u);
  EXPECT_EQ(psp_load_float(OUT + 8), 100.0f);
  point(0, std::nanf(""), 0.0f, 0.0f);  // best NaN: no later point is taken
  EXPECT_EQ(pick(), 0u);
  point(0, 200.0f, 0.0f, 0.0f);
  point(2, std::nanf(""), 0.0f, 0.0f);  // a NaN distance is skipped
  // The distances are now 200, 100, NaN and 100: waypoint 1 beats 0, 2 is skipped and 3 only ties.
  EXPECT_EQ(pick(), 1u);
  // NaN is not equal to itself, so the copied x is compared by its bits.
  EXPECT_EQ(psp_load_u32(OUT), std::bit_cast<u32>(std::nanf("")));
  EXPECT_EQ(psp_load_float(OUT + 4), 0.0f);
}

}  // namespace
