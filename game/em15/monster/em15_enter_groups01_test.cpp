// The em15 group-0 and group-1 preparations: the work of each group-0 index, the replacements of
// indices 7, 1, 3 and 0, the random wait of index 41 and the budgets of the group-1 paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;

// Runs the two em15 entry routines on a guest actor and checks which helpers they call, in what
// order and with what arguments. The helpers are replaced by recorders that append to a shared
// log, so a test sets actor fields, calls enter and compares the log and the stored bytes. The log
// is emptied at the start of each enter, while actor fields carry over from one case to the next.
// Where a result depends on such a field, the test stores it first.
constexpr u32 WORK = 0x08AA0000;
using Names = std::vector<std::string>;

class Em15EnterGroups01Test : public Em15ActionFixture {
 protected:
  // Answer of the faked hit-point fraction; with 0.5 the limit is half the maximum.
  f32 fraction = 0.5f;

  void SetUp() override {
    Em15ActionFixture::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    note(gt::actor_change_action::address, "change", 4);
    note(ge::random16::address, "random", 2);
    note(gt::actor_select_slot_triple::address, "retarget", 2);
    note(gt::actor_gauge0_end::address, "gauge0_end", 1);
    note(gt::actor_gauge1_end::address, "gauge1_end", 1);
    note(gt::actor_gauge0_raise_threshold::address, "gauge0_raise", 1);
    note(gt::actor_gauge1_raise_threshold::address, "gauge1_raise", 1);
    note(gt::actor_gauge2_raise_threshold::address, "gauge2_raise", 1);
    note(gt::actor_gauge3_raise_threshold::address, "gauge3_raise", 1);
    note(gt::actor_reset_gauge_block::address, "reset_block", 1);
    note(gt::actor_reset_gauge_block_b::address, "reset_block_b", 1);
    note(ge::actor_flags_clear::address, "flags_clear", 2);
    // Faked by hand because the result goes back in f0, the float return register.
    fake_fn(gt::actor_kind_hp_fraction::address, [this] {
      log.push_back({"fraction", {reg(R_A0)}});
      guest_regs.f[0] = fraction;
    });
    // The two distances travel in f12 and f13, outside the logged integer arguments, so they are
    // checked here.
    fake_fn(gt::actor_approach_begin::address, [this] {
      log.push_back({"approach", {reg(R_A0), reg(R_A1)}});
      EXPECT_EQ(guest_regs.f[12], 1000.0f);
      EXPECT_EQ(guest_regs.f[13], 500.0f);
    });
  }
  void enter(u32 group, u32 index, u32 mode = 3) {
    log.clear();
    // Both fields start at values that differ from the expected 1.0 and 0, so the checks after the
    // call prove that the routine wrote them.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.25f);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    reg(R_A0) = ACTOR;
    reg(R_A1) = index;
    reg(R_A2) = mode;
    call(group == 0 ? u32{em::em15_enter_group0::address} : u32{em::em15_enter_group1::address});
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  }
  static Call change(u32 group, u32 index, u32 mode = 3) { return {"change", {ACTOR, group, index, mode}}; }
  void hp(u16 now, u16 max) {
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, now);
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, max);
  }
};

TEST_F(Em15EnterGroups01Test, GroupZeroWork) {
  struct Case { u32 index; std::vector<std::string> work; };
  // The last case has 34 in its low half (0x22) and extra high bits: the work is chosen by the low
  // 16 bits, yet the change call still receives the whole value.
  const Case cases[] = {{40, {"retarget"}},       {34, {"gauge3_raise"}}, {31, {"gauge1_end"}}, {29, {"gauge0_end"}},
                        {28, {"gauge1_raise"}},   {27, {"gauge1_end"}},   {24, {"gauge0_raise"}}, {23, {"reset_block"}},
                        {22, {"gauge2_raise"}},   {21, {"gauge0_end"}},   {20, {"gauge0_end"}}, {18, {"reset_block_b"}},
                        {2, {}},                  {0x10022, {"gauge3_raise"}}};
  for (const Case& c : cases) {
    enter(0, c.index);
    Names expected = c.work;
    expected.push_back("change");
    EXPECT_EQ(names(), expected) << c.index;
    EXPECT_EQ(log.back(), change(0, c.index));
    if (!c.work.empty()) { EXPECT_EQ(log[0].args[0], ACTOR); }
  }
  enter(0, 40);
  EXPECT_EQ(log[0], (Call{"retarget", {ACTOR, 10000}}));
  // Seeded with 9 so that the zero afterwards can only come from index 33.
  psp_store_u8(ACTOR + GAME_ACTOR_COUNTER_1522, 9);
  enter(0, 33);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTER_1522), 0u);
}

TEST_F(Em15EnterGroups01Test, GroupZeroRandomWait) {
  // Each budget is 300 + 30 x (low half mod 5): 7 leaves 2 and gives 360. 0x10003 must be cut to 3
  // for 390, as the uncut value leaves 4 and would give 420.
  for (const auto& [r, budget] : {std::pair<u32, u32>{0, 300}, {4, 420}, {7, 360}, {0x10003, 390}}) {
    answer["random"] = r;
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 9);
    enter(0, 41);
    EXPECT_EQ(timer(), budget) << r;
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(log, (std::vector<Call>{{"random", {WORK, 1}}, change(0, 41)}));
  }
}

TEST_F(Em15EnterGroups01Test, GroupZeroReplacements) {
  // Status 2 keeps index 7, so the replacement needs a status of exactly 1 and not just a nonzero
  // one.
  for (const auto& [status, expected] : {std::pair<u32, u32>{0, 7}, {1, 8}, {2, 7}}) {
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, status);
    enter(0, 7);
    EXPECT_EQ(log.back(), change(0, expected)) << status;
  }
  struct Case { u16 now, max; u32 status; u32 index; };
  // Index 17 needs status 1 and hit points at or above the limit: 50 of 100 passes, 49 does not.
  // 0xFFFF stays at index 1 because the hit points are compared as signed, that is as -1.
  const Case cases[] = {{50, 100, 1, 17}, {49, 100, 1, 1}, {51, 101, 1, 17},  // limit trunc(101 x 0.5) = 50
                        {90, 100, 0, 1}, {0xFFFF, 100, 1, 1}};
  for (const Case& c : cases) {
    hp(c.now, c.max);
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, c.status);
    enter(0, 1);
    EXPECT_EQ(log.back(), change(0, c.index)) << c.now << " " << c.status;
    EXPECT_EQ(log[0], (Call{"fraction", {ACTOR}}));
  }
}

TEST_F(Em15EnterGroups01Test, GroupOneIndices) {
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  enter(1, 3);
  EXPECT_EQ(log, std::vector<Call>{change(1, 5)});
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 0);
  enter(1, 3);
  EXPECT_EQ(log, std::vector<Call>{change(1, 3)});
  // These indices leave the timer alone, shown by the 9 surviving.
  for (const u32 index : {5u, 7u, 2u}) {
    set_timer(9);
    enter(1, index);
    EXPECT_EQ(log, std::vector<Call>{change(1, index)});
    EXPECT_EQ(timer(), 9u);
  }
}

TEST_F(Em15EnterGroups01Test, GroupOneRefreshedPath) {
  hp(80, 100);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 2);
  // The faked approach call does not touch this distance, so the budget comes straight from it:
  // 2107 / 7 = 301.
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 2107.0f);
  enter(1, 0);
  EXPECT_EQ(names(), (Names{"flags_clear", "fraction", "approach", "change"}));
  EXPECT_EQ(log[0], (Call{"flags_clear", {ACTOR, 0x20000}}));
  EXPECT_EQ(log.back(), change(1, 0));
  EXPECT_EQ(timer(), 301u);  // not limited on this path
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 1u);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 0);
  // With mode 0 the budget is (seed + 180) / 2 rounded down: 119 gives 149. Seed 121 is back at 90
  // where the plain sum would give 150, so the seed wraps first.
  for (const auto& [seed, budget] : {std::pair<u32, u32>{0, 90}, {119, 149}, {121, 90}}) {
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, seed);
    enter(1, 0);
    EXPECT_EQ(timer(), budget) << seed;
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 0u);
  }
}

TEST_F(Em15EnterGroups01Test, GroupOneMeasuredPath) {
  hp(10, 100);  // below the limit: index 6
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 2);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 500.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 2107.0f);
  // The heights differ by 1000, yet the distance expected below is exactly 2107, so only x and z
  // are measured.
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, -500.0f);
  enter(1, 0);
  EXPECT_EQ(names(), (Names{"flags_clear", "fraction", "flags_clear", "change"}));
  EXPECT_EQ(log.back(), change(1, 6));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_APPROACH), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 2107.0f);
  EXPECT_EQ(timer(), 300u);  // 301 limited
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, 100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 800.0f);
  // Asked for directly, index 6 skips the hit-point check, so no fraction call is logged. The z
  // gap is 800 - 100 = 700, and 700 / 7 = 100.
  enter(1, 6);
  EXPECT_EQ(names(), (Names{"flags_clear", "change"}));
  EXPECT_EQ(timer(), 100u);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 60);
  // A marker value: with mode 0 the path must not measure, so 5.0 has to survive.
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 5.0f);
  enter(1, 6);
  EXPECT_EQ(timer(), 120u);  // (60 + 180) / 2
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_APPROACH_LEFT), 5.0f);
}

}  // namespace
