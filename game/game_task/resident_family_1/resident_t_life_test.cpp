/*
 * Checks the resident actor's set-up, start, respawn and per-frame update against an emulated
 * actor whose callees are replaced by logging fakes. The fixture's members supply the answers
 * those fakes return, and a test sets them, fills actor fields, runs one entry point and compares
 * the call log and the fields afterwards. The update tests steer control through the reaction
 * table, which the fixture fills with the real block addresses. Fields and answers last from run
 * to run inside a test, so cases reset what they depend on.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_task/globals.h"

using namespace rt_test;

namespace {

constexpr u32 OPERATION = 0x08C18100;  // the class's virtual +244, faked
// Separate areas of emulated memory that the game's global pointers are aimed at in SetUp.
constexpr u32 WORK_AREA = 0x08C80000, GAME_STATE = 0x08C84000, AREA_MANAGER = 0x08C88000;
// The update's reaction blocks in address order; tests name a block by its index here, and by
// default code i leads to block i.
constexpr u32 BLOCKS[8] = {0x09b074f8, 0x09b07748, 0x09b0778c, 0x09b077f4, 0x09b0785c, 0x09b07880, 0x09b07994, 0x09b07ac8};

// Replaces what the life functions call, so a run shows their own order of calls and stores and
// nothing of the callees' effects.
class ResidentTLifeTest : public ResidentTTest {
 protected:
  // The defaults describe a quiet frame: 19 is the first code past the reaction table, so no
  // reaction runs, a nonzero chain marks no event, and area_hit 0 reports no point.
  u32 hp = 0, random = 0, counter = 0, area_hit = 0, chain = 1, vitals = 19, flag = 0;
  bool change_in_dispatch = false;
  void SetUp() override {
    ResidentTTest::SetUp();
    psp_store_u32(VTABLE + 244, OPERATION);
    // The code loads these globals through pointers, so the slots must hold valid areas before a
    // test runs.
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    auto logged = [this](u32 fn, auto answer) {
      fake_logged(fn, "", answer);
    };
    auto none = [] {};
    for (const u32 fn : std::initializer_list<u32>{
             gt::actor_set_motion_from_kind_table::address, OPERATION, gt::actor_set_flag_1755::address,
             gt::actor_link_1476_by_kind::address, gt::actor_reset_life_state::address,
             gt::actor_status_tick::address, gt::actor_countdown_1912_tick::address,
             gt::actor_clear_bytes_975_1555::address, gt::actor_reset_step_timer_a::address,
             gt::actor_reset_step_timer_b::address, gt::actor_reset_step_timer_c::address}) {
      logged(fn, none);
    }
    // The answers are read through this when the call happens, so a test can alter a member
    // between runs without installing the fake again.
    logged(gt::kind_value_scaled::address, [this] { reg(R_V0) = hp; });
    logged(ge::random16::address, [this] { reg(R_V0) = random; });
    logged(gt::task_turn_counter_next::address, [this] { reg(R_V0) = counter; });
    logged(gt::actor_find_area_point::address, [this] { reg(R_V0) = area_hit; });
    logged(gt::actor_flag_level_reached::address, [this] { reg(R_V0) = chain; });
    logged(gt::actor_update_vitals::address, [this] { reg(R_V0) = vitals; });
    logged(ge::progress_flag_test::address, [this] { reg(R_V0) = flag; });
    // Sets the action-changed byte at +1207 once and then disarms itself. The second dispatch
    // therefore leaves the byte alone, and the test can count exactly two.
    logged(gt::action_group_dispatch::address, [this] {
      if (change_in_dispatch) psp_store_u8(ACTOR + 1207, 1);
      change_in_dispatch = false;
    });
    for (u32 i = 0; i < 8; ++i) psp_store_u32(RESIDENT_T_LIFE_REACTIONS + 4 * i, BLOCKS[i]);
  }
  // Clears the log first, so counts belong to one run, and then checks that the stack pointer is
  // back at the top, meaning that the frame opened was also closed.
  void call_on(u32 fn) {
    call_log.clear();
    reg(R_A0) = ACTOR;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // Picks the action changes out of the log, in order, as {group, action, third argument}. An
  // empty result means that no change was made.
  std::vector<std::vector<u32>> changes() const {
    std::vector<std::vector<u32>> out;
    for (const guest_call& c : call_log) {
      if (c.fn == CHANGE) {
        EXPECT_EQ(c.a[0], ACTOR);
        out.push_back({c.a[1], c.a[2], c.a[3]});
      }
    }
    return out;
  }
};

TEST_F(ResidentTLifeTest, SetUpTakesItsValuesByKind) {
  struct Case {
    u32 kind, speed;
  };
  // Kind 12 has no speed of its own, so the value stored beforehand must survive.
  for (const Case& c : {Case{30, 0x3F8CCCCD}, Case{35, 0x3F800000}, Case{16, 0x3F800000}, Case{13, 0x3F99999A},
                        Case{12, 0x12345678}}) {
    // Fields are first given values other than those expected, so the checks below prove a store
    // and not a leftover.
    psp_store_u8(ACTOR + 488, c.kind);
    psp_store_u32(ACTOR + 1200, 0x12345678);
    psp_store_u8(ACTOR + 1206, 0);
    psp_store_u8(ACTOR + 2046, 1);
    psp_store_u8(ACTOR + 2066, 1);
    psp_store_u8(ACTOR + 1205, 1);
    psp_store_u8(ACTOR + 640, 2);
    psp_store_float(ACTOR + 512, 1.0f);
    psp_store_float(ACTOR + 516, 2.0f);
    psp_store_float(ACTOR + 520, 3.0f);
    psp_store_u32(ACTOR + 500, 0x12345);
    // The upper half must be dropped: both hit point fields end as 0x321.
    hp = 0xFFFF0321;
    call_on(gt::resident_actor_setup::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1200), c.speed) << c.kind;
    // An unplaced actor makes just these four calls, in this order; the link and the status call
    // are absent.
    EXPECT_EQ(logged_fns(),
              (std::vector<u32>{gt::actor_set_motion_from_kind_table::address, gt::kind_value_scaled::address,
                                OPERATION, gt::actor_set_flag_1755::address}));
    EXPECT_EQ(call_log[0].a[1], 1u);
    EXPECT_EQ(call_log[0].a[2], 0u);
    EXPECT_EQ(call_log[0].a[3], 0u);
    EXPECT_EQ(call_log[1].a[1], 0u);
    EXPECT_EQ(call_log[2].a[0], ACTOR);
    EXPECT_EQ(psp_load_u16(ACTOR + 740), 0x321u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1054), 0x321u);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 2046), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 2066), 0u);
    EXPECT_EQ(psp_load_float(ACTOR + 1968), 1.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 1972), 2.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 1976), 3.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + 2052), 0x12345u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1032), 5u);
  }
  // Placed: the hold and the link. Kind 30 with +1198 = 1: the kind's status time.
  psp_store_u8(ACTOR + 1170, 1);
  psp_store_u8(ACTOR + 488, 30);
  psp_store_u16(ACTOR + 1198, 1);
  psp_store_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 30 + ACTOR_KIND_PARAMS_STATUS_TIMER, 0xFFF0);
  call_on(gt::resident_actor_setup::address);
  // Being placed adds the hold of 5 and the link, and the kind and variant add the status call,
  // which makes six calls.
  EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
  ASSERT_EQ(logged_fns().size(), 6u);
  EXPECT_EQ(call_log[4].fn, gt::actor_link_1476_by_kind::address);
  EXPECT_EQ(call_log[5].fn, gt::actor_set_status::address);
  EXPECT_EQ(call_log[5].a[1], 1u);
  // The stored 0xFFF0 is a signed halfword, -16, and arrives sign-extended.
  EXPECT_EQ(call_log[5].a[2], 0xFFFFFFF0u);
  // Near misses with the kind still 30: 2 and 0xFF are not the placed value, and 0x0101 has a low
  // byte of 1 but is not 1 as a halfword. Both rows fall back to four calls.
  for (const auto& [placed, variant] : {std::pair<u32, u32>{2, 2}, std::pair<u32, u32>{0xFF, 0x0101}}) {
    psp_store_u8(ACTOR + 1170, placed);
    psp_store_u16(ACTOR + 1198, variant);
    psp_store_u8(ACTOR + 1204, 0);
    call_on(gt::resident_actor_setup::address);
    EXPECT_EQ(logged_fns().size(), 4u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), 0u);
  }
  // The second entry runs the same set-up with the caller's frame.
  psp_store_u8(ACTOR + 2066, 1);
  call_on(0x09b07310);
  EXPECT_EQ(logged_fns().size(), 4u);
  EXPECT_EQ(psp_load_u8(ACTOR + 2066), 0u);
}

TEST_F(ResidentTLifeTest, StartPicksTheFrameAndTheFirstAction) {
  // With the bits set, the mask shows: the frame must be 14 and not 15, since odd frames are left
  // out.
  random = 0xFFFF;
  psp_store_u8(ACTOR + 1170, 1);
  call_on(gt::resident_actor_start::address);
  ASSERT_EQ(motions(), std::vector<u32>{1});
  // Searched for by address, because the set-up's calls come first in the log.
  const auto it = std::find_if(call_log.begin(), call_log.end(), [](const guest_call& c) { return c.fn == gt::actor_set_motion::address; });
  EXPECT_EQ(it->a[2], 0u);
  EXPECT_EQ(it->a[3], 14u);
  const auto r = std::find_if(call_log.begin(), call_log.end(), [](const guest_call& c) { return c.fn == ge::random16::address; });
  EXPECT_EQ(r->a[0], WORK_AREA);
  EXPECT_EQ(r->a[1], 1u);
  EXPECT_EQ(changes(), (std::vector<std::vector<u32>>{{0, 10, 0}}));
  // A placed actor must not advance the shared counter.
  EXPECT_EQ(count(gt::task_turn_counter_next::address), 0);
  psp_store_u8(ACTOR + 1170, 0);
  // Just the low two bits count: 0x106 & 3 is 2, giving 19, and 255 & 3 is 3, giving 20.
  for (const auto& [c, action] : {std::pair<u32, u32>{4, 17}, std::pair<u32, u32>{5, 18}, std::pair<u32, u32>{0x106, 19},
                                  std::pair<u32, u32>{255, 20}}) {
    counter = c;
    // Bits 0 and 4 lie outside the mask of 14, so the frame is 0.
    random = 0x0011;
    call_on(gt::resident_actor_start::address);
    EXPECT_EQ(changes(), (std::vector<std::vector<u32>>{{0, action, 0}}));
    const auto t = std::find_if(call_log.begin(), call_log.end(), [](const guest_call& x) { return x.fn == gt::task_turn_counter_next::address; });
    EXPECT_EQ(t->a[0], LIST);
    const auto m = std::find_if(call_log.begin(), call_log.end(), [](const guest_call& x) { return x.fn == gt::actor_set_motion::address; });
    EXPECT_EQ(m->a[3], 0u);
  }
}

TEST_F(ResidentTLifeTest, RespawnReturnsToTheStartPoint) {
  // The saved start point, written directly here so that the respawn can be tested without a
  // set-up before it.
  psp_store_float(ACTOR + 1968, 4.0f);
  psp_store_float(ACTOR + 1972, 5.0f);
  psp_store_float(ACTOR + 1976, 6.0f);
  psp_store_u32(ACTOR + 2052, 0x9999);
  psp_store_u8(ACTOR + 1205, 1);
  psp_store_u8(ACTOR + 1206, 2);
  psp_store_u8(ACTOR + 2046, 1);
  psp_store_u8(ACTOR + 2066, 1);
  psp_store_u8(ACTOR + 640, 2);
  hp = 77;
  // Of the four values, 1 alone counts as placed; 0xFF guards the signed reading of the byte.
  for (const u32 placed : {0u, 1u, 2u, 0xFFu}) {
    psp_store_u8(ACTOR + 1170, placed);
    psp_store_u8(ACTOR + 1204, 0);
    call_on(gt::resident_actor_respawn::address);
    EXPECT_EQ(call_log[0].fn, gt::actor_reset_life_state::address);
    EXPECT_EQ(call_log[0].a[0], ACTOR);
    EXPECT_EQ(call_log[1].fn, gt::actor_set_motion_from_kind_table::address);
    if (placed == 1) {
      // The order matters: a placed actor passes through (0, 12) and ends in (0, 10).
      EXPECT_EQ(changes(), (std::vector<std::vector<u32>>{{0, 12, 0}, {0, 10, 0}}));
      EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
      EXPECT_EQ(count(gt::actor_link_1476_by_kind::address), 1);
    } else {
      EXPECT_EQ(changes(), (std::vector<std::vector<u32>>{{0, 12, 0}}));
      EXPECT_EQ(psp_load_u8(ACTOR + 1204), 0u);
    }
    EXPECT_EQ(count(OPERATION), 1);
    EXPECT_EQ(psp_load_u16(ACTOR + 740), 77u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1054), 77u);
    // The position at +512 and the frame start at +528 must both hold the saved point.
    for (const u32 base : {512u, 528u}) {
      EXPECT_EQ(psp_load_float(ACTOR + base), 4.0f);
      EXPECT_EQ(psp_load_float(ACTOR + base + 4), 5.0f);
      EXPECT_EQ(psp_load_float(ACTOR + base + 8), 6.0f);
    }
    EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x9999u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1206), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 2046), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 2066), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  }
}

TEST_F(ResidentTLifeTest, UpdateRunsTheChecksThenDispatchesOnceOrTwice) {
  const u32 fn = gt::resident_actor_update::address;
  // Runs with the default answers, so no reaction is entered and the log shows the bare sequence,
  // with the countdown ahead of the dispatch.
  call_on(fn);
  EXPECT_EQ(psp_load_u32(ACTOR + 1200), 0x3F99999Au);
  EXPECT_EQ(logged_fns(),
            (std::vector<u32>{gt::actor_find_area_point::address, gt::actor_status_tick::address,
                              gt::actor_update_vitals::address, gt::actor_countdown_1912_tick::address,
                              gt::actor_clear_bytes_975_1555::address, gt::action_group_dispatch::address}));
  EXPECT_EQ(call_log[0].a[1], ACTOR + 2000);
  // The out byte is at +28 of the 32-byte frame, 4 bytes below the stack top.
  EXPECT_EQ(call_log[2].a[1], STACK_TOP - 32 + 28);
  EXPECT_EQ(call_log[5].a[1], ACTOR + 1936);
  // One dispatch reports a change, so it runs a second time and the byte at +1207 ends as 0.
  change_in_dispatch = true;
  call_on(fn);
  EXPECT_EQ(count(gt::action_group_dispatch::address), 2);
  EXPECT_EQ(psp_load_u8(ACTOR + 1207), 0u);

  // The point check: only with +1204 and the status clear and a hit; the chain's 0 marks the event.
  struct Case {
    u32 block, status, hit, chain;
    bool asked, marked;
  };
  // In turn: a hit that marks the event; 0x100, whose low byte is 0 and so is no hit; a nonzero
  // level answer, asked but not marking; a status in the way; and a block byte in the way.
  const Case cases[] = {{0, 0, 1, 0, true, true}, {0, 0, 0x100, 0, false, false}, {0, 0, 1, 1, true, false},
                        {0, 1, 1, 0, false, false}, {3, 0, 1, 0, false, false}};
  for (const Case& c : cases) {
    psp_store_u8(ACTOR + 1204, c.block);
    psp_store_u8(ACTOR + 1209, c.status);
    // Starts with another event pending, so 0x5 shows that the new bit is added and the old one
    // kept.
    psp_store_u8(ACTOR + 1211, 0x1);
    psp_store_u16(ACTOR + 862, 0);
    area_hit = c.hit;
    chain = c.chain;
    call_on(fn);
    EXPECT_EQ(count(gt::actor_flag_level_reached::address), c.asked ? 1 : 0);
    EXPECT_EQ(psp_load_u8(ACTOR + 1211), c.marked ? 0x5u : 0x1u);
    // The scan hold is written while the block byte is nonzero, and left at 0 otherwise.
    EXPECT_EQ(psp_load_u16(ACTOR + 862), c.block ? 5u : 0u);
  }
}

TEST_F(ResidentTLifeTest, ReactionBlocksTurnAndEnterTheirActions) {
  const u32 fn = gt::resident_actor_update::address;
  // The game's table maps code i to block i here.
  struct Dir {
    // h is the hit angle at +864, and code is the table slot that is pointed at the block. new_yaw
    // is compared as a full word, so results that wrap below zero or pass 0xFFFF are written out
    // unmasked.
    u32 block, h, yaw, stance, code, parts;
    u32 new_yaw;
    std::vector<u32> action;
  };
  // Hit 0x3000 with yaw 0x1000 gives d = 0x2000, the first value of quarter A, so the yaw is
  // 0x3000 - 0x4000 = 0xFFFFF000 and the action 3. One less, 0x2FFF, is still front: the yaw
  // becomes the hit angle and the action is 2. With yaw 0xF000 and hit 0x1000 the difference wraps
  // to 0x2000 as well.
  const Dir dirs[] = {
      {5, 0x9000, 0x1000, 0, 5, 0, 0x11000, {4, 1, 2}},         // back
      {5, 0x3000, 0x1000, 0, 5, 0, 0xFFFFF000, {4, 3, 2}},      // d = 0x2000: quarter A
      {5, 0x2FFF, 0x1000, 0, 5, 0, 0x2FFF, {4, 2, 2}},          // d = 0x1FFF: front
      {5, 0x1000, 0x0000, 0, 5, 0, 0x1000, {4, 2, 2}},          // front
      {5, 0x1000, 0xF000, 0, 5, 0, 0xFFFFD000, {4, 3, 2}},      // d = 0x2000: quarter A
      {5, 0xB000, 0x1000, 0, 5, 0, 0xF000, {4, 4, 2}},          // d = 0xA000: quarter B
      {0, 0x9000, 0x1000, 0, 0, 0, 0x11000, {5, 0, 2}},
      {0, 0x9000, 0x1000, 2, 1, 2, 0x11000, {5, 6, 2}},         // the special set
      {0, 0x9000, 0x1000, 2, 0, 2, 0x11000, {5, 0, 2}},         // code 0: ordinary
      {0, 0x3000, 0x1000, 2, 1, 2, 0xFFFFF000, {5, 8, 2}},
      {6, 0x0100, 0x4000, 2, 6, 0, 0x0100, {4, 2, 2}},          // by the angle itself
      {6, 0x0100, 0x4000, 0, 6, 0, 0x4000, {4, 0, 2}},
  };
  for (const Dir& d : dirs) {
    SCOPED_TRACE(testing::Message() << d.block << " " << std::hex << d.h << " " << d.yaw);
    // The table is restored for each row, because the row before may have pointed a slot at
    // another block, as code 1 is pointed at block 0.
    for (u32 i = 0; i < 8; ++i) psp_store_u32(RESIDENT_T_LIFE_REACTIONS + 4 * i, BLOCKS[i]);
    psp_store_u32(RESIDENT_T_LIFE_REACTIONS + 4 * d.code, BLOCKS[d.block]);
    vitals = 0x300 | d.code;  // only the low byte counts
    psp_store_u16(ACTOR + 864, d.h);
    psp_store_u32(ACTOR + 500, d.yaw);
    psp_store_u8(ACTOR + 640, d.stance);
    psp_store_u8(ACTOR + 944, d.parts);
    call_on(fn);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), d.new_yaw);
    EXPECT_EQ(changes(), std::vector<std::vector<u32>>{d.action});
    EXPECT_EQ(count(gt::action_group_dispatch::address), 1);
  }
}

TEST_F(ResidentTLifeTest, PairReactionsSkipTheirListedPairs) {
  const u32 fn = gt::resident_actor_update::address;
  struct Case {
    u32 block, set, number;
    std::vector<u32> action;
    u32 timer_fn;
  };
  const u32 A = gt::actor_reset_step_timer_a::address, B = gt::actor_reset_step_timer_b::address,
            C = gt::actor_reset_step_timer_c::address;
  // An empty action means that the pair blocks the reaction, and a timer_fn of 0 that no step
  // timer is reset. Block 4 has no guard, so (0, 8) is entered even from (0, 8), and block 3
  // likewise re-enters (0, 7).
  const Case cases[] = {
      {1, 0, 0, {4, 1, 2}, 0}, {1, 4, 1, {}, 0},        {1, 4, 2, {4, 1, 2}, 0},
      {2, 4, 6, {4, 6, 2}, A}, {2, 0, 6, {}, 0},        {2, 4, 1, {}, 0},
      {3, 0, 7, {0, 7, 2}, C}, {3, 0, 6, {}, 0},        {4, 0, 8, {0, 8, 2}, 0},
      {7, 0, 0, {4, 8, 2}, B}, {7, 4, 8, {}, 0},        {7, 4, 1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.block << " (" << c.set << "," << c.number << ")");
    vitals = c.block;
    psp_store_u8(ACTOR + 664, c.set);
    psp_store_u8(ACTOR + 665, c.number);
    call_on(fn);
    if (c.action.empty()) {
      EXPECT_TRUE(changes().empty());
    } else {
      EXPECT_EQ(changes(), std::vector<std::vector<u32>>{c.action});
    }
    // The sum over the three resets also catches a wrong timer being reset beside the right one.
    EXPECT_EQ(count(A) + count(B) + count(C), c.timer_fn ? 1 : 0);
    if (c.timer_fn) {
      EXPECT_EQ(count(c.timer_fn), 1);
    }
  }
  // Block 6 clears the end flag at +1205 even on the path that does not turn the actor.
  psp_store_u8(ACTOR + 1205, 1);
  vitals = 6;
  psp_store_u8(ACTOR + 640, 0);
  call_on(fn);
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
}

TEST_F(ResidentTLifeTest, ScriptedConditionForcesTheSceneGroup) {
  const u32 fn = gt::resident_actor_update::address;
  // Meets every part of the condition: play value, area in the game state, the same area in the
  // actor, and a running scene, with the progress flag answering 0 by default.
  psp_store_u16(GAME_STATE + 0x6AF12, 11005);
  psp_store_u16(GAME_STATE + 0x6AF0E, 251);
  psp_store_u16(ACTOR + 666, 251);
  psp_store_u8(GAME_STATE + 1058, 1);
  // Area 251 counts as itself when its variant flag (0) matches the map's: 0xFFFF gives variant 0.
  psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);
  // Action 0 in the last pair stands for no change: variant 2 has no scene action. The countdown
  // is skipped there too.
  for (const auto& [variant, action] : {std::pair<u32, u32>{5, 11}, std::pair<u32, u32>{4, 10}, std::pair<u32, u32>{3, 9},
                                        std::pair<u32, u32>{2, 0}}) {
    psp_store_u16(ACTOR + 1198, variant);
    call_on(fn);
    EXPECT_EQ(count(gt::actor_countdown_1912_tick::address), 0) << variant;
    if (action) {
      EXPECT_EQ(changes(), (std::vector<std::vector<u32>>{{6, action, 0}}));
    } else {
      EXPECT_TRUE(changes().empty());
    }
  }
  // Variant 5 would force action 11, but an actor already in group 6 is left alone, and the
  // countdown still does not run.
  psp_store_u16(ACTOR + 1198, 5);
  psp_store_u8(ACTOR + 664, 6);
  call_on(fn);
  EXPECT_TRUE(changes().empty());
  EXPECT_EQ(count(gt::actor_countdown_1912_tick::address), 0);
  psp_store_u8(ACTOR + 664, 0);
  // With the scene not running, the same variant forces nothing.
  psp_store_u8(GAME_STATE + 1058, 0);
  call_on(fn);
  EXPECT_TRUE(changes().empty());
  psp_store_u8(GAME_STATE + 1058, 1);
  // Outside the condition the action logic runs.
  for (int k = 0; k < 4; ++k) {
    psp_store_u16(GAME_STATE + 0x6AF12, k == 0 ? 11004 : 11005);
    flag = k == 1 ? 1 : 0;
    psp_store_u16(GAME_STATE + 0x6AF0E, k == 2 ? 250 : 251);
    psp_store_u16(ACTOR + 666, k == 3 ? 0xFFFF : 251);
    call_on(fn);
    EXPECT_EQ(count(gt::actor_countdown_1912_tick::address), 1) << k;
    EXPECT_TRUE(changes().empty());
  }
  // The last round has the right play value, so the flag test is reached and its arguments can be
  // read from the log.
  const auto p = std::find_if(call_log.begin(), call_log.end(), [](const guest_call& c) { return c.fn == ge::progress_flag_test::address; });
  ASSERT_NE(p, call_log.end());
  EXPECT_EQ(p->a[0], GAME_STATE);
  EXPECT_EQ(p->a[1], 357u);
}

}  // namespace
