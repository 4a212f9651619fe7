// The em54 set-action routines of groups 1 to 4: each preparation reached through its table,
// the substitutions and abandons, the distances and the aim point, the target request in and out
// of network play, group 3's conditions and the ranges that take no preparation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses well apart from each other, so records written at one do not reach the next.
// SET_ACTION and SLOT72 are reached through words stored in VTABLE, and fake_fn binds host lambdas
// to them.
constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C50000, SET_ACTION = 0x08C60000, SLOT72 = 0x08C70000;
constexpr u32 WORK = 0x08C80000;

// Runs the real set-action routines on guest memory with their callees faked. The logging fakes
// append to trace, so comparing one vector checks the calls, their arguments and their order
// together.
class Em54SetActionGroupsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    // network_play() follows this pointer to read the flag word, so the request tests need it set
    // before they write the flags at WORK.
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(ACTOR, VTABLE);
    // The abandon path changes action through this vtable slot and shows as "set(...)", while the
    // common tail calls actor_change_action and shows as "change(...)". The two names tell which
    // exit a routine took.
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, SET_ACTION);
    psp_store_u32(VTABLE + 72, SLOT72);
    // args counts the registers recorded after a0: log("flag", 1) gives "flag(0)", and 0 gives the
    // bare name without parentheses.
    auto log = [this](std::string name, int args) {
      return [this, name, args] {
        EXPECT_EQ(reg(R_A0), ACTOR) << name;
        std::string s = name;
        if (args >= 1) s += "(" + std::to_string(reg(R_A1));
        if (args >= 2) s += "," + std::to_string(reg(R_A2));
        if (args >= 3) s += "," + std::to_string(reg(R_A3));
        if (args >= 1) s += ")";
        trace.push_back(s);
      };
    };
    // The fake opens no frame of its own, so sp is still the routine's. Finding the return address
    // at the saved ra slot shows that the frame is still open when the action changes.
    fake_fn(gt::actor_change_action::address, [this] {
      // ra at +12 of the 16-byte frame, or +124 of group 1's 128-byte frame
      EXPECT_TRUE(psp_load_u32(reg(R_SP) + 12) == RETURN_POINT || psp_load_u32(reg(R_SP) + 124) == RETURN_POINT);
      trace.push_back("change(" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
                      std::to_string(reg(R_A3)) + ")");
    });
    fake_fn(SET_ACTION, log("set", 3));
    fake_fn(SLOT72, log("slot72", 0));
    // The two distances are whole numbers in these routines, so the casts to int lose nothing in
    // the trace.
    fake_fn(gt::actor_turn_rate_update::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      trace.push_back("approach(" + std::to_string(static_cast<int>(guest_regs.f[12])) + "," +
                      std::to_string(static_cast<int>(guest_regs.f[13])) + ")");
    });
    // With the maximum of 1000 set below, a share of 0.3 puts the hit point limit at 300.
    fake_fn(gt::actor_kind_float_check::address, [] { guest_regs.f[0] = 0.3f; });
    fake_fn(eb::actor_clear_velocity_acceleration::address, log("clear", 0));
    fake_fn(gt::actor_copy_slots_1284_to_1290::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_TARGET_POINT);
      trace.push_back("copy");
    });
    // game_flag is read at the time of the call, so a test can change it between requests without
    // binding the fake again.
    fake_fn(gt::game_flag_20000000_set::address, [this] { reg(R_V0) = game_flag; });
    fake_fn(gt::actor_gauge2_end::address, log("g2_end", 0));
    fake_fn(gt::actor_gauge3_end::address, log("g3_end", 0));
    fake_fn(gt::actor_state_apply::address, log("apply", 0));
    fake_fn(gt::actor_gauge_dispatch::address, log("dispatch", 0));
    fake_fn(gt::actor_update_1908::address, log("1908", 1));
    fake_fn(em::em54_state_flag_set::address, log("flag", 1));
    // 500 of 1000 lies above the limit of 300, so action 1 is not substituted unless a test lowers
    // the hit points.
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 1000);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 500);
  }
  // Writes prep into the table slot that the number selects, so a preparation can be tried with a
  // number of the test's choosing; prep 0 leaves the table as it is. The default mode 0x100 has a
  // zero low byte, which counts as mode 0 in network play, yet it must arrive whole as 256 in the
  // trace.
  void request(u32 entry, u32 table, u32 index, u32 prep, u32 number, u32 mode = 0x100) {
    trace.clear();
    if (prep != 0) psp_store_u32(table + 4 * index, prep);
    // A value other than 1.0, so the check after the call proves that the routine wrote the speed.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = number;
    reg(R_A2) = mode;
    call(entry);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
  // The slot is chosen by the low halfword, as in the routine, so number 0x10004 plants its
  // preparation in slot 4.
  void group1(u32 prep, u32 number = 4) {
    request(em::em54_set_action_group1::address, EM54_GROUP1_PREPARATIONS, number & 0xFFFF, prep, number);
  }
  void group2(u32 prep, u32 number = 4, u32 mode = 0x100) {
    request(em::em54_set_action_group2::address, EM54_GROUP2_PREPARATIONS, number & 0xFFFF, prep, number, mode);
  }
  // Marks the target present and puts it at the given offset from the position (10, 20, 30). The
  // fourth word, 7.0, tells a copied target point from an aim point computed by the routine, which
  // ends in 1.0.
  void target_at(f32 dx, f32 dy, f32 dz) {
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    for (u32 k = 0; k < 3; ++k) psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4 * k, 10.0f * (k + 1));
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 10.0f + dx);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 20.0f + dy);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 30.0f + dz);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 12, 7.0f);
  }
  // The routines keep the approach distance or step count in the step timer word, so the tests
  // read it from there.
  u32 distance() const { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  using T = std::vector<std::string>;
  T trace;
  u32 game_flag = 1;
};

TEST_F(Em54SetActionGroupsTest, GroupOneApproachesAndSubstitutions) {
  struct Case {
    u32 prep;
    T trace;
  };
  const Case CASES[] = {
      {0x09d1f8c8, {"approach(1000,500)", "change(1,4,256)"}},
      {0x09d1f8e8, {"approach(1000,800)", "change(1,4,256)"}},
      {0x09d1f908, {"approach(1000,-200)", "change(1,4,256)"}},
      {0x09d1fab8, {"approach(1000,500)", "change(1,4,256)"}},
      {0x09d1faf0, {"approach(1000,-700)", "change(1,4,256)"}},
      {0x09d1fb0c, {"change(1,4,256)"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.prep);
    group1(c.prep);
    EXPECT_EQ(trace, c.trace);
  }
  // The comparison is strict and signed: 299 is below 300, 300 is not, and 0xFFFF sign-extends to
  // -1 and so is below.
  for (u32 hp : {299u, 300u, 0xFFFFu}) {
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, hp);
    group1(0x09d1f86c);
    EXPECT_EQ(trace, (T{"approach(1000,500)", hp != 300 ? "change(1,1,256)" : "change(1,4,256)"}));
  }
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  group1(0x09d1f928);
  EXPECT_EQ(trace, (T{"change(1,3,256)"}));
  group1(0x09d1f940);
  EXPECT_EQ(trace, (T{"change(1,30,256)"}));
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 2);
  group1(0x09d1f940);
  EXPECT_EQ(trace, (T{"change(1,4,256)"}));
  // Kind 64 turns action 4 into 4 + 5 = 9 and then runs on into the next preparation, so the -700
  // approach is set up for both kinds.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 64);
  group1(0x09d1fad8);
  EXPECT_EQ(trace, (T{"approach(1000,-700)", "change(1,9,256)"}));
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 65);
  group1(0x09d1fad8);
  EXPECT_EQ(trace, (T{"approach(1000,-700)", "change(1,4,256)"}));
  group1(0x09d1f8c8, 0x10004);  // the low halfword selects; the full number is passed on
  EXPECT_EQ(trace, (T{"approach(1000,500)", "change(1,65540,256)"}));
  // 31 is the first number out of range. A working preparation planted there would add an approach
  // to the trace if the range check let the number through.
  psp_store_u32(EM54_GROUP1_PREPARATIONS + 4 * 31, 0x09d1f8c8);
  request(em::em54_set_action_group1::address, EM54_GROUP1_PREPARATIONS, 0, 0, 31);
  EXPECT_EQ(trace, (T{"change(1,31,256)"}));
}

TEST_F(Em54SetActionGroupsTest, GroupOneAimPoint) {
  // The height of 50 must not count: sqrt(30 * 30 + 40 * 40) is 50, while all three axes would
  // give 70.
  target_at(30.0f, 50.0f, 40.0f);
  psp_store_u32(ACTOR + EM54_MONSTER_AIM_POINT + 16, 0x5151);  // the word after the aim point
  group1(0x09d1f958);
  EXPECT_EQ(psp_load_u32(ACTOR + EM54_MONSTER_AIM_POINT + 16), 0x5151u);
  EXPECT_EQ(distance(), 50u);  // the XZ distance of (30, 40)
  EXPECT_EQ(psp_load_float(ACTOR + EM54_MONSTER_AIM_POINT), 40.0f);
  EXPECT_EQ(psp_load_float(ACTOR + EM54_MONSTER_AIM_POINT + 12), 7.0f);
  // without a target: the matrix routines build Rz x Rx x Ry from the yaw's radians
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  // Without a target the step timer is an input, the distance to go forward, and the routine
  // leaves it unchanged.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 100);
  // Wider than 16 bits, so the check in the fake shows that the whole yaw word is passed on.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x14000);
  std::vector<std::string> order;
  fake_fn(em::em54_angles_to_radians::address, [&] {
    EXPECT_EQ(reg(R_A1), STACK_TOP - 128 + 16);
    EXPECT_EQ(reg(R_A0), STACK_TOP - 128 + 32);
    EXPECT_EQ(psp_load_u32(reg(R_A1)), 0u);
    EXPECT_EQ(psp_load_u32(reg(R_A1) + 4), 0x14000u);
    EXPECT_EQ(psp_load_u32(reg(R_A1) + 8), 0u);
    // Gives radians x 0, y 1.5 and z 1.0, all different, so the recorded order also shows which
    // component each rotation received.
    for (u32 k = 0; k < 4; ++k) psp_store_float(reg(R_A0) + 4 * k, k == 1 ? 1.5f : 0.5f * k);
    order.push_back("radians");
  });
  fake_fn(em::em54_matrix_identity::address, [&] {
    for (u32 k = 0; k < 16; ++k) psp_store_float(reg(R_A0) + 4 * k, k % 5 == 0 ? 1.0f : 0.0f);
    order.push_back("identity");
  });
  // name is captured by value because it is a parameter that ends when turn returns; order is a
  // local of the test and outlives the calls.
  auto turn = [&](const char* name) {
    return [&, name] {
      EXPECT_EQ(reg(R_A0), reg(R_A1));
      order.push_back(std::string(name) + std::to_string(guest_regs.f[12]));
      if (std::string(name) == "y") {  // a quarter turn: row 2 becomes (1, 0, 0)
        psp_store_float(reg(R_A0) + 32, 1.0f);
        psp_store_float(reg(R_A0) + 40, 0.0f);
      }
    };
  };
  fake_fn(em::em54_matrix_rotate_y::address, turn("y"));
  fake_fn(em::em54_matrix_rotate_x::address, turn("x"));
  fake_fn(em::em54_matrix_rotate_z::address, turn("z"));
  group1(0x09d1f958);
  EXPECT_EQ(order, (std::vector<std::string>{"radians", "identity", "y" + std::to_string(1.5f),
                                             "x" + std::to_string(0.0f), "z" + std::to_string(1.0f)}));
  // The step is 100 times row 2 of the matrix, here (1, 0, 0), added to the position (10, 20, 30).
  EXPECT_EQ(psp_load_float(ACTOR + EM54_MONSTER_AIM_POINT), 10.0f + 100.0f);
  EXPECT_EQ(psp_load_float(ACTOR + EM54_MONSTER_AIM_POINT + 4), 20.0f);
  EXPECT_EQ(psp_load_float(ACTOR + EM54_MONSTER_AIM_POINT + 8), 30.0f);
  EXPECT_EQ(psp_load_float(ACTOR + EM54_MONSTER_AIM_POINT + 12), 1.0f);
  EXPECT_EQ(distance(), 100u);
}

TEST_F(Em54SetActionGroupsTest, GroupTwoAbandonsAndSubstitutes) {
  target_at(0, 0, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 0);
  group2(0x09d1fe0c);
  EXPECT_EQ(trace, (T{"set(2,1,1)"}));
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 1);
  group2(0x09d1fe0c);
  EXPECT_EQ(trace, (T{"change(2,4,256)"}));
  // The current mode is still 1 here. This preparation abandons for modes other than 3, the
  // opposite sense to the one above, which abandons for mode 0.
  group2(0x09d2001c);  // slot +72, then a target of kind 1: abandon
  EXPECT_EQ(trace, (T{"slot72", "set(2,1,1)"}));
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 3);
  // This entry lies after the slot +72 call, so the trace must not contain it.
  group2(0x09d2002c);
  EXPECT_EQ(trace, (T{"change(2,4,256)"}));
  // Mode 0 abandons only together with a target; without one the request goes through.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 0);
  group2(0x09d1fe0c);
  EXPECT_EQ(trace, (T{"change(2,4,256)"}));
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  group2(0x09d1fe44);
  EXPECT_EQ(trace, (T{"change(2,14,256)"}));
  // 17 is the last number that goes through the table, and 18 below is the first that skips it.
  group2(0x09d200c4, 17);
  EXPECT_EQ(trace, (T{"change(2,17,256)"}));
  request(em::em54_set_action_group2::address, EM54_GROUP2_PREPARATIONS, 0, 0, 18);
  EXPECT_EQ(trace, (T{"change(2,18,256)"}));
}

TEST_F(Em54SetActionGroupsTest, GroupTwoDistances) {
  // 100 / 20 is 5 whole steps, and three times that is 15.
  target_at(60.0f, 80.0f, 0.0f);  // 3D distance 100
  group2(0x09d1fe5c);
  EXPECT_EQ(trace, (T{"clear", "change(2,4,256)"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 20.0f);
  EXPECT_EQ(distance(), 15u);
  target_at(71.4f, 0.0f, 0.0f);  // 119 in 3D would also give 15; here 71.4: 3 x 3
  group2(0x09d1fe5c);
  // 71.4 / 20 is cut to 3 before the multiplication; multiplying first would give 10.
  EXPECT_EQ(distance(), 9u);
  target_at(60.0f, 500.0f, 80.0f);  // XZ 100: 150 / 50
  group2(0x09d1feb8);
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_APPROACH), 1u);
  EXPECT_EQ(distance(), 3u);
  // Without a target no distance is computed, so the 77 must survive.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
  group2(0x09d1feb8);
  EXPECT_EQ(distance(), 77u);
}

TEST_F(Em54SetActionGroupsTest, GroupTwoTargetRequests) {
  target_at(60.0f, 0.0f, 80.0f);
  // The low two bits of 0x1237 are 3, which becomes the request index.
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 0x1237);
  for (u32 net : {0u, 1u}) {
    for (u32 mode : {0u, 0x101u}) {
      SCOPED_TRACE(testing::Message() << net << " " << mode);
      psp_store_u32(WORK + WORK_AREA_FLAGS, net);
      // 9 and 77 are marks that survive only when the routine keeps the target as it is.
      psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 9);
      psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
      group2(0x09d1ff40, 4, mode);
      // The approach byte is written before the network check, so it is 4 in all four
      // combinations.
      EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_APPROACH), 4u);
      const bool kept = net == 1 && (mode & 0xFF) == 0;
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), kept ? 9u : 2u);
      // The fake copy moves no data, so the distance comes from target_at: 100 * 1.5 / 50 = 3.
      EXPECT_EQ(distance(), kept ? 77u : 3u);
      if (!kept) {
        EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), 3u);
        EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM), 2u);
      }
    }
  }
  psp_store_u32(WORK + WORK_AREA_FLAGS, 0);
  // Bit 0x200 selects parameter 3 and clears the index; without it the parameter is 0 and the
  // index keeps its 5.
  for (u32 flags : {0x200u, 0u}) {
    SCOPED_TRACE(flags);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, flags);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 5);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 7);
    group2(0x09d2006c);
    EXPECT_EQ(trace, (T{"copy", "slot72", "change(2,4,256)"}));
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), 2u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM), flags ? 3u : 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), flags ? 0u : 5u);
    EXPECT_EQ(distance(), 500u);
  }
  // Without a target no request is copied, but the slot +72 call still happens.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  group2(0x09d2006c);
  EXPECT_EQ(trace, (T{"slot72", "change(2,4,256)"}));
}

TEST_F(Em54SetActionGroupsTest, GroupThreeConditions) {
  struct Case {
    u32 number, kind, target, net, mode, flags, marks, game;
    u32 becomes;
  };
  // The first row meets all the conditions for 4 to become 32, and the next five each break one;
  // the seventh shows that a nonzero mode lifts the network restriction. Action 3 changes with
  // kind 54 and the game flag clear, so it depends on neither. The last row shows that the low
  // halfword is compared and that the whole number is replaced by 31.
  const Case CASES[] = {
      {4, 64, 1, 0, 0, 0x20, 0, 1, 32},   {4, 65, 1, 0, 0, 0x20, 0, 1, 4},   {4, 64, 1, 0, 0, 0x20, 1, 1, 4},
      {4, 64, 1, 0, 0, 0x00, 0, 1, 4},    {4, 64, 0, 0, 0, 0x20, 0, 1, 4},   {4, 64, 1, 1, 0, 0x20, 0, 1, 4},
      {4, 64, 1, 1, 1, 0x20, 0, 1, 32},   {3, 54, 1, 0, 0, 0x20, 0, 0, 33},  {3, 54, 1, 0, 0, 0x00, 0, 0, 3},
      {1, 65, 1, 0, 0, 0x20, 0, 1, 31},   {1, 64, 1, 0, 0, 0x20, 0, 1, 1},   {1, 65, 1, 0, 0, 0x20, 0, 0, 1},
      {0, 65, 1, 0, 0, 0x20, 0, 1, 30},   {0, 65, 1, 0, 0, 0x00, 0, 1, 0},   {2, 65, 1, 0, 0, 0x20, 0, 1, 2},
      {0x10001, 65, 1, 0, 0, 0x20, 0, 1, 31},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.number << " " << c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.target);
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.net);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, c.flags);
    psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, c.marks);
    game_flag = c.game;
    // Group 3 compares the number directly and has no table, so there is no preparation to plant.
    request(em::em54_set_action_group3::address, 0, 0, 0, c.number, c.mode);
    EXPECT_EQ(trace.back(), "change(3," + std::to_string(c.becomes) + "," + std::to_string(c.mode) + ")");
  }
  // These two numbers are handled before the target and network checks.
  for (u32 n : {35u, 11u}) {
    request(em::em54_set_action_group3::address, 0, 0, 0, n);
    EXPECT_EQ(trace, (T{"approach(1000,520)", "change(3," + std::to_string(n) + ",256)"}));
  }
}

TEST_F(Em54SetActionGroupsTest, GroupFourPreparations) {
  struct Case {
    u32 prep;
    T trace;
  };
  const Case CASES[] = {
      {0x09d203c4, {"g2_end", "change(4,5,256)"}},
      {0x09d203d4, {"flag(0)", "apply", "dispatch", "1908(2)", "change(4,5,256)"}},
      {0x09d2040c, {"g3_end", "change(4,5,256)"}},
      {0x09d2041c, {"flag(0)", "change(4,5,256)"}},
      {0x09d2042c, {"dispatch", "change(4,5,256)"}},
      {0x09d2043c, {"dispatch", "change(4,5,256)"}},
      {0x09d2044c, {"change(4,5,256)"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.prep);
    psp_store_u8(ACTOR + GAME_ACTOR_PART_STATE, 4);
    // The group 4 table starts at action 3, so action 5 uses slot 5 - 3 = 2.
    request(em::em54_set_action_group4::address, EM54_GROUP4_PREPARATIONS, 2, c.prep, 5);
    EXPECT_EQ(trace, c.trace);
    // 0x09d2042c and 0x09d2043c leave the same trace; only the added one in the part state tells
    // them apart.
    const bool counts = c.prep == 0x09d203d4 || c.prep == 0x09d2043c;
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_STATE), counts ? 5u : 4u);
  }
  // 2 and 16 lie just outside the range 3 to 15. For 0 and 2 the unsigned subtraction of 3 wraps
  // to a huge value, so a single comparison rejects both ends.
  for (u32 n : {2u, 16u, 0u}) {
    request(em::em54_set_action_group4::address, 0, 0, 0, n);
    EXPECT_EQ(trace, (T{"change(4," + std::to_string(n) + ",256)"}));
  }
}

}  // namespace
