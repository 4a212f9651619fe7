// The em15 action request: the refused modes, the target refresh, the group paths through the
// overlay's group table, the gauge steps of group 5 and the height of groups 6 and 7.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_task.h"
#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace em = game::em15;
namespace gt = game::game_task;

// Guest addresses standing for the actor, the game state and the play state; SetUp stores the last
// two in the pointer globals that the request loads them through.
constexpr u32 ACTOR = 0x08C00000, STATE = 0x08A00000, PLAY = 0x08B00000;
// Labels inside em15_request_action, ordered by group: entry g is where the request continues for
// group g.
constexpr u32 GROUP_PATHS[8] = {0x09d1d55c, 0x09d1d574, 0x09d1d58c, 0x09d1d5a4,
                                0x09d1d5bc, 0x09d1d610, 0x09d1d6cc, 0x09d1d6ec};
// The last entry, 0x09d1d6a8, is the shared change itself, so an index sent there changes the
// action with no gauge service before it.
constexpr u32 GAUGE_ENTRIES[8] = {0x09d1d640, 0x09d1d650, 0x09d1d660, 0x09d1d670,
                                  0x09d1d680, 0x09d1d690, 0x09d1d6a0, 0x09d1d6a8};
// Must keep the order of the first seven GAUGE_ENTRIES, because the group 5 test finds the
// expected service by the same position.
const u32 GAUGE_SERVICES[7] = {gt::actor_gauge2_raise_threshold::address, gt::actor_gauge2_end::address,
                               gt::actor_gauge_dispatch::address, gt::actor_gauge0_raise_threshold::address,
                               gt::actor_gauge1_raise_threshold::address, gt::actor_gauge3_end::address,
                               gt::actor_gauge3_raise_threshold::address};

// One faked call with its argument registers; arguments that a callee is not given are logged as
// 0, so whole logs compare with ==.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

// Runs the real request against faked callees that append to one log, so a test checks which calls
// were made, their arguments and their order together.
class Em15RequestTest : public GuestTest {
 protected:
  std::vector<Call> log;
  // Answer of the faked record_mode46_value, read when the fake runs, so a test can change it
  // between requests.
  u32 mode46 = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em15::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    // The request jumps to whatever address this table holds for the group, so it must be filled
    // before any request with a group below 8.
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM15_ACTION_GROUP_ENTRIES + 4 * g, GROUP_PATHS[g]);
    // Index 10 + i takes gauge entry i; 18 to 21 repeat the first four.
    for (u32 i = 0; i < 12; ++i) psp_store_u32(EM15_GAUGE_STEP_ENTRIES + 4 * i, GAUGE_ENTRIES[i % 8]);
    for (u32 m = 0; m < 32; ++m) psp_store_u16(MAP_VARIANT_TABLE + 2 * m, 0xFFFF);
    // Starts away from 1.0, so that the shared change's write of full speed can be seen.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    // Services with a0 (and a1) only.
    for (const u32 fn : std::initializer_list<u32>{gt::actor_pick_initial_target::address, gt::actor_place_at_spawn::address,
                         gt::actor_gauge1_end::address, gt::actor_load_kind_params::address}) {
      // Only actor_load_kind_params has its a1 logged, since the request sets it to 0 there; for
      // the others a1 is merely what an earlier step left behind.
      fake_fn(fn, [this, fn] { log.push_back({fn, reg(R_A0), fn == gt::actor_load_kind_params::address ? reg(R_A1) : 0, 0, 0}); });
    }
    for (const u32 fn : GAUGE_SERVICES) fake_fn(fn, [this, fn] { log.push_back({fn, reg(R_A0), 0, 0, 0}); });
    for (const u32 fn : std::initializer_list<u32>{em::em15_enter_group0::address, em::em15_enter_group1::address,
                         em::em15_enter_group2_action::address, em::em15_enter_group3_action::address}) {
      // The entry routines get actor, index and mode in a0 to a2; the group is not passed on, as
      // the choice of routine already expresses it.
      fake_fn(fn, [this, fn] { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), 0}); });
    }
    fake_fn(gt::actor_change_action::address, [this] {
      log.push_back({gt::actor_change_action::address, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(game::eboot::record_mode46_value::address, [this] {
      log.push_back({game::eboot::record_mode46_value::address, reg(R_A0), reg(R_A1), 0, 0});
      reg(R_V0) = mode46;
    });
  }
  // Clears the log but not guest memory: actor fields written by one request remain for the next
  // unless the test resets them.
  void request(u32 group, u32 index, u32 mode) {
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = group;
    reg(R_A2) = index;
    reg(R_A3) = mode;
    call(em::em15_request_action::address);
  }
  static Call load() { return {gt::actor_load_kind_params::address, ACTOR, 0, 0, 0}; }
  static Call change(u32 g, u32 i, u32 m) { return {gt::actor_change_action::address, ACTOR, g, i, m}; }
  static Call one(u32 fn) { return {fn, ACTOR, 0, 0, 0}; }
  f32 speed() const { return psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED); }
};

TEST_F(Em15RequestTest, ModesThreeAndFourRefusedUnlessControlled) {
  // The mode is compared by its low byte, so 0x103 is refused as 3. The refusal comes before the
  // parameter reload, hence the empty log.
  for (const u32 mode : {3u, 4u, 0x103u}) {
    request(0, 1, mode);
    EXPECT_TRUE(log.empty()) << mode;
  }
  // A controlled actor skips the mode check: mode 3 now picks a target, reloads the parameters and
  // reaches group 0, in that order.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  request(0, 1, 3);
  EXPECT_EQ(log, (std::vector<Call>{one(gt::actor_pick_initial_target::address), load(),
                                    {em::em15_enter_group0::address, ACTOR, 1, 3, 0}}));
}

TEST_F(Em15RequestTest, GroupsZeroToThreeTakeTheirEntryRoutines) {
  const u32 entries[4] = {em::em15_enter_group0::address, em::em15_enter_group1::address,
                          em::em15_enter_group2_action::address, em::em15_enter_group3_action::address};
  for (u32 g = 0; g < 4; ++g) {
    // 0x10000 + g selects path g, while the index arrives unmasked as 0x70009.
    request(0x10000 + g, 0x70009, 2);  // group and index compare by their low 16 bits
    EXPECT_EQ(log, (std::vector<Call>{load(), {entries[g], ACTOR, 0x70009, 2, 0}})) << g;
  }
}

TEST_F(Em15RequestTest, GroupEightOrMoreOnlyReloadsParameters) {
  // The bound is tested after the reload but before the table is read, so 8, the first group past
  // its end, leaves just the reload in the log.
  for (const u32 g : {8u, 9u, 0xFFFFu}) {
    request(g, 1, 0);
    EXPECT_EQ(log, (std::vector<Call>{load()})) << g;
  }
}

TEST_F(Em15RequestTest, GroupFourPlacesOnlyForIndexThreeWhenAsked) {
  struct Case { u32 index, answer; bool asks, places; };
  for (const Case c : {Case{3, 1, true, true}, Case{3, 0, false, false}, Case{2, 1, false, false},
                       Case{0x10003, 1, true, true}}) {
    mode46 = c.answer;
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    request(4, c.index, 1);
    std::vector<Call> expected{load()};
    // The query is made for index 3 whatever it answers; 0x10003 counts as 3 in its low 16 bits.
    // Only a nonzero answer adds the placement.
    if (c.index == 3 || c.index == 0x10003) expected.push_back({game::eboot::record_mode46_value::address, PLAY, ACTOR, 0, 0});
    if (c.places) expected.push_back(one(gt::actor_place_at_spawn::address));
    // The action change follows with or without a placement, and receives the full index, 0x10003
    // included.
    expected.push_back(change(4, c.index, 1));
    EXPECT_EQ(log, expected) << c.index << " " << c.answer;
    EXPECT_EQ(speed(), 1.0f);
  }
}

TEST_F(Em15RequestTest, GroupFiveTakesTheGaugeStepOfItsIndex) {
  // 9 and 22 lie just outside the table's range of 10 to 21 and go straight to the shared change.
  for (u32 index = 9; index <= 22; ++index) {
    // Reset on each pass, since the previous request left 1.0 and would hide a missing write.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    request(5, index, 2);
    std::vector<Call> expected{load()};
    // Index 17 gives (17 - 10) % 8 = 7, the entry without a service; index 18 wraps to 0 and
    // repeats the service of index 10.
    if (index >= 10 && index <= 21 && (index - 10) % 8 < 7) expected.push_back(one(GAUGE_SERVICES[(index - 10) % 8]));
    expected.push_back(change(5, index, 2));
    EXPECT_EQ(log, expected) << index;
    EXPECT_EQ(speed(), 1.0f) << index;
  }
}

TEST_F(Em15RequestTest, GroupsSixAndSevenSetTheAreasHeight) {
  struct Case { u32 group, index, map_base; bool ends_gauge, height; u32 passed; };
  // The height is looked up by the actor's own area, 5, whereas the map check uses the game
  // state's area number, 9; different values show if the two are mixed up.
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 5);
  psp_store_float(AREA_HEIGHTS + 4 * 5, 321.5f);
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 9);
  // Group 6 differs from 7 only at index 4, where gauge 1 ends first. At index 16 with map 22 the
  // height is still set but action 0 is requested; index 3 on the same map passes unchanged.
  for (const Case c : {Case{6, 4, 0xFFFF, true, false, 4}, Case{7, 4, 0xFFFF, false, false, 4},
                       Case{6, 16, 0xFFFF, false, true, 16}, Case{7, 16, 0xFFFF, false, true, 16},
                       Case{7, 16, 22, false, true, 0}, Case{7, 3, 22, false, false, 3}}) {
    psp_store_u16(MAP_VARIANT_TABLE + 2 * 9, c.map_base);
    // Neither -1.0 nor the 7 below is a value the height step writes here, so finding them
    // afterwards proves that it was skipped.
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, -1.0f);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 7);
    request(c.group, c.index, 1);
    std::vector<Call> expected{load()};
    if (c.ends_gauge) expected.push_back(one(gt::actor_gauge1_end::address));
    expected.push_back(change(c.group, c.passed, 1));
    EXPECT_EQ(log, expected) << c.group << " " << c.index;
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), c.height ? 321.5f : -1.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), c.height ? 2u : 7u);
    // Groups 6 and 7 call the action change themselves, bypassing the shared change, so the speed
    // from SetUp survives.
    EXPECT_EQ(speed(), 0.5f);
  }
}

}  // namespace
