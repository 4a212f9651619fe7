// The em15 group-2 and group-3 preparations: the table's block runs before the action change,
// the redirecting blocks make their own request instead, and the approach and zone blocks pick
// their index from the angles, the zones and the distances.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"
#include "game_records/em15/globals.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

// Guest addresses picked for the tests. SetUp stores SLOT72 in the actor's table and the next
// three in the pointer globals the blocks load from; PLAYER is what the faked player lookup
// answers, so it should turn up as the target object.
constexpr u32 SLOT72 = 0x08C18100, STATE = 0x08A00000, MANAGER = 0x08A10000, MAP = 0x08A20000;
constexpr u32 PLAYER = 0x08A30000;
using Names = std::vector<std::string>;

// Replaces the callees of the preparations with fakes that append name and argument registers to
// `log`, so a test can compare the exact order of calls. Memory and the answers below persist
// between `enter` calls in one test; only the log is cleared, so earlier flags, timers and
// requests carry over unless a test writes them again.
class Em15EnterActionsTest : public Em15ActionFixture {
 protected:
  std::deque<u32> yaws;      // answers of yaw_between_points, in order
  f32 player_x = 0, player_z = 0;
  // `cell_answer` is the return value of the faked collision query, 0 meaning no cell under the
  // player; `zone` is the halfword it writes for its caller.
  u32 cell_answer = 1, zone = 1;
  // The float arguments of the last faked approach call. The log holds integer registers only, so
  // these are checked separately.
  f32 f12 = 0, f13 = 0;

  // The base setup runs first, since the lines after it add to its actor and its log. The number
  // passed to `note` is how many argument registers are recorded, which is why a `change` entry
  // has four values and a `slot72` entry one.
  void SetUp() override {
    Em15ActionFixture::SetUp();
    psp_store_u32(VTABLE + GAME_ACTOR_VT_AREA_MOVED, SLOT72);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    note(SLOT72, "slot72", 1);
    note(ge::actor_flags_clear::address, "flags_clear", 2);
    note(ge::actor_clear_velocity_acceleration::address, "clear_velocity", 1);
    note(gt::actor_target_choice_switch::address, "choice", 2);
    note(gt::actor_resolve_target_point::address, "resolve", 2);
    note(gt::actor_change_action::address, "change", 4);
    note(ge::player_table_get::address, "player", 2);
    answer["player"] = PLAYER;
    fake_fn(gt::actor_approach_begin::address, [this] {
      log.push_back({"approach", {reg(R_A0), reg(R_A1)}});
      f12 = guest_regs.f[12];
      f13 = guest_regs.f[13];
    });
    // Hands out the queued answers one per call and 0 once the queue is empty, so a test that
    // queues nothing still gets a defined angle.
    fake_fn(gt::yaw_between_points::address, [this] {
      log.push_back({"yaw", {reg(R_A0), reg(R_A1), reg(R_A2)}});
      reg(R_V0) = yaws.empty() ? 0 : yaws.front();
      if (!yaws.empty()) yaws.pop_front();
    });
    fake_fn(em::em15_kind_point_query::address, [this] {
      log.push_back({"kind_point", {reg(R_A0)}});
      psp_store_float(reg(R_A1), 1.0f);
      reg(R_V0) = answer["kind_point"];
    });
    // Register a2 is the output buffer and is left out of the record. The height is fixed at 77,
    // so a test can tell whether it was copied, and whether it leaked into a distance that should
    // be flat.
    fake_fn(gt::target_slot_position_get::address, [this] {
      log.push_back({"position", {reg(R_A0), reg(R_A1), reg(R_A3)}});
      psp_store_float(reg(R_A2), player_x);
      psp_store_float(reg(R_A2) + 4, 77.0f);
      psp_store_float(reg(R_A2) + 8, player_z);
    });
    // Records the gaps between the pointers, not the pointers themselves, so the expectation does
    // not depend on the stack address: {MAP, 4, 16} means a2 lies 16 bytes after a1 and a3 lies 4
    // bytes after a2. The zone goes into the second halfword at a3.
    fake_fn(gs::collision_point_query::address, [this] {
      log.push_back({"cell", {reg(R_A0), kit::sub(reg(R_A3), reg(R_A2)), kit::sub(reg(R_A2), reg(R_A1))}});
      psp_store_u16(reg(R_A3) + 2, zone);
      reg(R_V0) = cell_answer;
    });
  }
  // Plants `block` in the table entry for `index` and calls the group's entry function, so a block
  // can be tried under an index of the test's choosing. Only the low half picks the entry:
  // 0x00070005 writes entry 5. The index must lie inside the table, because the store is not
  // bounded here.
  void enter(u32 group, u32 block, u32 index, u32 argument = 0x44) {
    const u32 table = group == 2 ? EM15_GROUP2_PREPARATIONS : EM15_GROUP3_PREPARATIONS;
    psp_store_u32(table + 4 * (index & 0xFFFF), block);
    log.clear();
    // Starts at 0.5 so that the 1.0 expected after the call must have been written by the
    // preparation, whichever block ran.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = index;
    reg(R_A2) = argument;
    call(group == 2 ? u32{em::em15_enter_group2_action::address} : u32{em::em15_enter_group3_action::address});
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
  static Call change(u32 group, u32 index, u32 argument = 0x44) { return {"change", {ACTOR, group, index, argument}}; }
  static Call choice() { return {"choice", {ACTOR, ACTOR + GAME_ACTOR_TARGET_POINT}}; }
  void selection(u32 index, u32 mode, u32 param) {
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), index);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), mode);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM), param);
  }
  // Fills the request with 7s, a value no block here is expected to write, so finding 7, 7, 7
  // afterwards shows that the request was left alone.
  void selection_reset() {
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 7);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 7);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM, 7);
  }
  void position(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, x);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, z);
  }
  // Sets three components only; the fourth word of the target point keeps whatever it held.
  void target(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, x);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, y);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, z);
  }
};

// Calls the functions directly, because `enter` would write a word beyond the table. The bound
// applies to the low half: 0x00010024 has low half 36 and is treated like 36, yet the change
// receives the full index.
TEST_F(Em15EnterActionsTest, IndexPastTheTablesChangesAtOnce) {
  for (const u32 index : {36u, 0x00010024u}) {
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = index;
    reg(R_A2) = 9;
    call(em::em15_enter_group2_action::address);
    EXPECT_EQ(log, std::vector<Call>{change(2, index, 9)});
  }
  for (const u32 index : {17u, 0xFFFFu}) {
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = index;
    reg(R_A2) = 9;
    call(em::em15_enter_group3_action::address);
    EXPECT_EQ(log, std::vector<Call>{change(3, index, 9)});
  }
}

// The group-2 preparation keeps s0-s4 and f20 for its caller across the action change, which
// here clobbers them all: each comes back from the frame.
TEST_F(Em15EnterActionsTest, GroupTwoGivesBackTheRegistersItKeeps) {
  static constexpr int KEPT[] = {R_S0, R_S1, R_S2, R_S3, R_S4};
  // Takes the place of the logging fake, so this test checks registers and not the log. Each
  // register gets its own junk value here and its own starting value below, so two swapped frame
  // slots would be noticed as well as a missing restore.
  fake_fn(gt::actor_change_action::address, [this] {
    for (const int r : KEPT) reg(r) = 0xDEAD0000u + static_cast<u32>(r);
    guest_regs.f[20] = -1.0f;
  });
  for (const int r : KEPT) reg(r) = 0x5A000000u + static_cast<u32>(r);
  guest_regs.f[20] = 6.5f;
  const u32 sp = reg(R_SP);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 36;  // past the table: straight to the change
  reg(R_A2) = 9;
  call(em::em15_enter_group2_action::address);
  for (const int r : KEPT) EXPECT_EQ(reg(r), 0x5A000000u + static_cast<u32>(r)) << "register " << r;
  EXPECT_EQ(guest_regs.f[20], 6.5f);
  EXPECT_EQ(reg(R_SP), sp);
}

// For each group, the join and the address four bytes after it must lead to the bare action
// change, with the high half of the index passed on unaltered.
TEST_F(Em15EnterActionsTest, JoinPointsAndTheHighHalfOfTheIndex) {
  enter(2, 0x09d1e290, 0x00070005);  // the table word may be the join itself
  EXPECT_EQ(log, std::vector<Call>{change(2, 0x00070005)});
  enter(2, 0x09d1e294, 4);
  EXPECT_EQ(log, std::vector<Call>{change(2, 4)});
  enter(3, 0x09d1e4d0, 0x00030002);
  EXPECT_EQ(log, std::vector<Call>{change(3, 0x00030002)});
  enter(3, 0x09d1e4d4, 2);
  EXPECT_EQ(log, std::vector<Call>{change(3, 2)});
}

TEST_F(Em15EnterActionsTest, SimpleGroupTwoBlocks) {
  enter(2, 0x09d1dda0, 3);
  EXPECT_EQ(log, (std::vector<Call>{{"flags_clear", {ACTOR, 0x20000}}, change(2, 3)}));
  position(0, 0, 0);
  target(30.0f, 40.0f, 120.0f);  // length 130: 3 x trunc(130 / 20)
  enter(2, 0x09d1ddb0, 3);
  EXPECT_EQ(log, (std::vector<Call>{{"clear_velocity", {ACTOR}}, change(2, 3)}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 20.0f);
  EXPECT_EQ(timer(), 18u);
  target(0.0f, 100.0f, 0.0f);  // the height counts in this distance: 3 x trunc(100 / 20)
  enter(2, 0x09d1ddb0, 3);
  EXPECT_EQ(timer(), 15u);
  // Puts the timer at 1 so that the 500 below cannot be left over from an earlier block.
  set_timer(1);
  enter(2, 0x09d1def0, 3);
  EXPECT_EQ(timer(), 500u);
  enter(2, 0x09d1df34, 3);
  EXPECT_EQ(log, (std::vector<Call>{{"flags_clear", {ACTOR, 0x20000}}, {"approach", {ACTOR, 2}}, change(2, 3)}));
  EXPECT_EQ(f12, 1000.0f);
  EXPECT_EQ(f13, 500.0f);
}

TEST_F(Em15EnterActionsTest, RedirectingBlocks) {
  // A redirected case ends in `request` with no `change` after it; a case that is not redirected
  // ends in `change` with the index it was given. The last field is the whole expected log, so an
  // extra call fails too.
  struct Case { u32 block; bool controlled; u32 mode; u32 ground_code; std::vector<Call> calls; };
  const Call slot72{"slot72", {ACTOR}};
  const Case cases[] = {
      {0x09d1de1c, true, 0, 0, {request(2, 1, 1)}},
      {0x09d1de1c, true, 3, 0, {change(2, 6)}},
      {0x09d1de1c, false, 0, 0, {change(2, 6)}},
      {0x09d1de0c, true, 1, 0, {slot72, request(2, 1, 1)}},
      {0x09d1de0c, false, 1, 0, {slot72, change(2, 6)}},
      {0x09d1defc, true, 0, 0, {request(0, 7, 1)}},
      {0x09d1defc, true, 0, 1, {change(2, 6)}},
      {0x09d1defc, false, 0, 0, {change(2, 6)}},
  };
  for (const Case& c : cases) {
    controlled(c.controlled);
    psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, c.mode);
    psp_store_u8(ACTOR + EM15_MONSTER_GROUND_CODE, c.ground_code);
    enter(2, c.block, 6);
    EXPECT_EQ(log, c.calls) << std::hex << c.block << " " << c.controlled << c.mode << c.ground_code;
  }
}

TEST_F(Em15EnterActionsTest, TargetSelectionBlocks) {
  const Call slot72{"slot72", {ACTOR}};
  controlled(false);
  selection(0, 0, 0);
  set_timer(0);
  enter(2, 0x09d1de5c, 8);
  EXPECT_EQ(log, (std::vector<Call>{slot72, change(2, 8)}));
  EXPECT_EQ(timer(), 500u);
  selection(0, 0, 0);
  controlled(true);
  // A 9 here makes the 0 expected below a real write; the uncontrolled run before it had to leave
  // the request as it was.
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 9);
  enter(2, 0x09d1de5c, 8);
  EXPECT_EQ(log, (std::vector<Call>{choice(), slot72, change(2, 8)}));
  selection(0, 2, 1);
  // 0x09d1dea4: the request is set only with motion flag 0x200; the copy is made either way.
  selection_reset();
  enter(2, 0x09d1dea4, 8);
  EXPECT_EQ(log, (std::vector<Call>{choice(), change(2, 8)}));
  selection(7, 7, 7);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x200);
  enter(2, 0x09d1dea4, 8);
  selection(0, 2, 3);
  selection_reset();
  // The complement of the flag: with every other bit set the request still stays at 7s, so the
  // block tests that single bit and not the whole word.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0xFFFFFDFF);  // every flag but 0x200
  enter(2, 0x09d1dea4, 8);
  selection(7, 7, 7);
  controlled(false);
  set_timer(0);
  enter(2, 0x09d1dea4, 8);
  EXPECT_EQ(log, std::vector<Call>{change(2, 8)});
  EXPECT_EQ(timer(), 500u);
}

TEST_F(Em15EnterActionsTest, ApproachBlockPicksTheIndexByAngle) {
  controlled(false);
  // Without control the block resolves the target point, sets the lap counter to 4 and keeps the
  // index; no angle is asked for.
  enter(2, 0x09d1df60, 29);
  EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_LAP_COUNTER), 4u);
  EXPECT_EQ(log, (std::vector<Call>{{"resolve", {ACTOR, ACTOR + GAME_ACTOR_TARGET_POINT}}, change(2, 29)}));
  controlled(true);
  // The yaw's low half is 0x1000, so the answers below are written as 0x1000 plus an offset.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x11000);  // only the low half counts
  // `a` answers the first angle query, towards the target, and `b` the second. An offset of `a`
  // within 0x2000 either way keeps the index, otherwise it becomes 31. An offset of `b` from
  // 0x4000 to 0xC000 inclusive turns index 29 into 30. Where `b` is 0 its offset is 0xF000,
  // outside that range, so those rows depend on `a` alone. A replaced index loses its high half:
  // 0x0001001D becomes plain 30.
  struct Case { u32 a, b, index, expected; };
  const Case cases[] = {{0x1000 + 0x2000, 0, 29, 29},       // exactly 0x2000 to the side: inside
                        {0x1000 + 0x2001, 0, 29, 31},       // beyond: turned around
                        {0x1000u - 0x2001u, 0, 29, 31},     // 0xDFFF
                        {0x1000u - 0x2000u, 0, 29, 29},     // 0xE000: inside
                        {0x1000, 0x1000 + 0x4000, 29, 30},  // the kind point behind: stepped aside
                        {0x1000, 0x1000 + 0xC000, 29, 30},
                        {0x1000, 0x1000 + 0x3FFF, 29, 29},
                        {0x1000, 0x1000 + 0xC001, 29, 29},
                        {0x1000, 0x1000 + 0x8000, 0x0001001C, 0x0001001C},  // only index 29 steps aside
                        {0x1000, 0x1000 + 0x8000, 0x0001001D, 30}};
  for (const Case& c : cases) {
    // Assigning the whole queue drops an answer the previous case may not have used, which would
    // otherwise shift the order.
    yaws = {c.a, c.b};
    answer["kind_point"] = 0x103;
    enter(2, 0x09d1df60, c.index);
    selection(3, 2, 2);
    EXPECT_EQ(log.back(), change(2, c.expected)) << std::hex << c.a << " " << c.b;
    // Stops with the printed log when it is too short, before `at(2)` would throw.
    ASSERT_GE(log.size(), 3u) << testing::PrintToString(log);
    EXPECT_EQ(log.at(2), (Call{"yaw", {ACTOR, ACTOR + GAME_ACTOR_POSITION, ACTOR + GAME_ACTOR_TARGET_POINT}}));
  }
}

TEST_F(Em15EnterActionsTest, ZoneBlock) {
  controlled(false);
  enter(2, 0x09d1e05c, 5);
  EXPECT_EQ(log, std::vector<Call>{change(2, 5)});
  controlled(true);
  psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
  // With 255 as the target player, the lookup uses the player index from the game state, here 2.
  // The block then settles on index 34 and clears the approach flag without asking for a position.
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 255);
  psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
  enter(2, 0x09d1e05c, 5);
  EXPECT_EQ(log, (std::vector<Call>{{"player", {MANAGER, 2}}, change(2, 34)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 0u);
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 1);
  position(0, 0, 0);
  // `index` is the expected action and `slot` the request index, checked only when the action
  // stays 5. The rows fit (zone - 1) & 3, or (zone - 2) & 3 when the two zones are two apart: from
  // 4 to 2 gives 0, from 2 to 4 gives 2, and from 1 to 4 gives 3.
  struct Case { u32 cell; f32 px; u32 previous, zone; u32 index; u32 slot; };
  const Case cases[] = {{0, 1000.0f, 1, 2, 34, 0},     // no cell under the player
                        {1, 1000.0f, 2, 2, 34, 0},     // the same zone
                        {1, 1000.0f, 0, 2, 34, 0},     // no previous zone
                        {1, 1000.0f, 5, 2, 34, 0},     // previous zone 5 or more
                        {1, 1000.0f, 0xFFFF, 2, 5, 1}, // -1 is below 5 (signed)
                        {1, 500.0f, 1, 2, 34, 0},      // exactly 500 away
                        {1, 501.0f, 1, 2, 5, 1},       // (2 - 1) & 3
                        {1, 1000.0f, 3, 1, 5, 3},      // opposite: (1 - 2) & 3
                        {1, 1000.0f, 4, 2, 5, 0},
                        {1, 1000.0f, 2, 4, 5, 2},
                        {1, 1000.0f, 1, 3, 5, 1},
                        {1, 1000.0f, 1, 4, 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cell << " " << c.px << " " << c.previous << " " << c.zone);
    cell_answer = c.cell;
    player_x = c.px;
    player_z = 0.0f;
    zone = c.zone;
    psp_store_u16(ACTOR + EM15_MONSTER_PREVIOUS_ZONE, c.previous);
    // Cleared for each case, so finding PLAYER afterwards proves the store happens even when the
    // action becomes 34.
    psp_store_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT, 0);
    // The height of 5 must not count: the distance left is expected to be exactly 900, while a
    // distance in three dimensions would come out slightly larger.
    target(900.0f, 5.0f, 0.0f);
    // A marker that has to survive whenever the action becomes 34, since that outcome makes no
    // request.
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 0xEE);
    enter(2, 0x09d1e05c, 5);
    EXPECT_EQ(log.back(), change(2, c.index));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), PLAYER);
    EXPECT_EQ(log.at(1), (Call{"position", {ACTOR, 1, 0}}));
    if (c.cell) { EXPECT_EQ(log.at(2), (Call{"cell", {MAP, 4, 16}})); }  // the height, then the cell, after the point
    if (c.index == 5) {
      selection(c.slot, 2, 2);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 1u);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 900.0f);
    } else {
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), 0xEEu);
    }
  }
  // The target point the selection made is itself within 500: index 34 after all.
  cell_answer = 1;
  player_x = 1000.0f;
  zone = 2;
  psp_store_u16(ACTOR + EM15_MONSTER_PREVIOUS_ZONE, 1);
  // 300 and -400 give a distance of exactly 500, and the limit must be exceeded. The player at
  // 1000 passes the first check, so this isolates the second one; the distance is stored even
  // though the action is replaced.
  target(300.0f, 0.0f, -400.0f);
  enter(2, 0x09d1e05c, 5);
  EXPECT_EQ(log.back(), change(2, 34));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 500.0f);
}

TEST_F(Em15EnterActionsTest, GroupThreeTargetAtThePlayer) {
  // Here 255 means no lookup at all, unlike in the group-2 zone block: the distance left is simply
  // 2500.
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 255);
  enter(3, 0x09d1e318, 4);
  EXPECT_EQ(log, std::vector<Call>{change(3, 4)});
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 2500.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 3);
  position(0, 0, 0);
  // `px` is the player's distance along x and `stored` the distance left, held between 2500 and
  // 5000: 100 becomes 2500, 6000 becomes 5000, and both limits pass through as they are.
  struct Case { f32 px, stored; };
  player_x = 0.0f;
  // Puts the player off along z only, so the distance must include z and the target's old z of 1
  // must be overwritten. The height of 77 is copied to the target but not counted, or the result
  // would exceed 3000.
  player_z = 3000.0f;
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 1.0f);
  enter(3, 0x09d1e318, 4);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 3000.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 3000.0f);
  for (const Case c : {Case{3000.0f, 3000.0f}, Case{2500.0f, 2500.0f}, Case{5000.0f, 5000.0f},
                       Case{100.0f, 2500.0f}, Case{6000.0f, 5000.0f}}) {
    player_x = c.px;
    player_z = 0.0f;
    enter(3, 0x09d1e318, 4);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 0.0f);
    EXPECT_EQ(log, (std::vector<Call>{{"player", {MANAGER, 3}}, {"position", {ACTOR, 3, 0}}, change(3, 4)}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_OBJECT), PLAYER);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), c.px);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4), 77.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 12), 1.0f);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), c.stored) << c.px;
  }
}

TEST_F(Em15EnterActionsTest, GroupThreeTurnBudgetAndFlag) {
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 0);
  // In mode 0 the budget is (300 + seed % 120) / 2 rounded down, so it runs from 150 to 209. Seed
  // 119 gives 419 / 2 = 209, seed 120 wraps to 150, and 0xFFFF leaves remainder 15, giving 157.
  // The seed is read as unsigned.
  for (const auto& [seed, budget] : {std::pair<u32, u32>{0, 150}, {119, 209}, {120, 150}, {0xFFFF, (300 + 0xFFFF % 120) >> 1}}) {
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, seed);
    // Set beforehand so that the 0 expected below shows the flag being cleared.
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
    enter(3, 0x09d1e430, 1);
    EXPECT_EQ(timer(), budget) << seed;
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 0u);
    EXPECT_EQ(log, (std::vector<Call>{{"flags_clear", {ACTOR, 0x20000}}, {"approach", {ACTOR, 0}}, change(3, 1)}));
    EXPECT_EQ(f12, 1000.0f);
    EXPECT_EQ(f13, -1000.0f);
  }
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 2);
  // In a mode other than 0 the budget is the distance left, truncated and then divided by 7 as a
  // signed integer: 706.9 becomes 706 and then 100, and -20 becomes -2, stored as 0xFFFFFFFE. No
  // lower bound is applied.
  for (const auto& [left, budget] : {std::pair<f32, u32>{700.0f, 100}, {706.9f, 100}, {-20.0f, 0xFFFFFFFE}}) {
    psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, left);
    enter(3, 0x09d1e430, 1);
    EXPECT_EQ(timer(), budget) << left;
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 1u);
  }
  // This block only sets the frame mark before the change; the log shows no other call.
  enter(3, 0x09d1e4c8, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(log, std::vector<Call>{change(3, 1)});
}

}  // namespace
