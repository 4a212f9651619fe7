// The em20 start-action operation: the early return of an uncontrolled self-request, the target
// pick, kind parameters and slot release, the group-3 override, the group start routines and
// the direct commits of groups 5 to 7.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000, PLAY_STATE = 0x08A40000;
constexpr u32 PICK = gt::actor_pick_initial_target::address, KIND = gt::actor_load_kind_params::address;
constexpr u32 RELEASE = eb::area_point_remove::address, PAIR = eb::actor_byte_pair_equals::address;
constexpr u32 MODE46 = eb::record_mode46_value::address, PLACE = gt::actor_place_at_spawn::address;
constexpr u32 CHANGE = gt::actor_change_action::address;
constexpr u32 G0 = em::em20_start_group0::address, G1 = em::em20_start_group1::address,
              G2 = em::em20_start_group2::address, G3 = em::em20_start_group3::address,
              G4 = em::em20_start_group4::address;
// The case blocks in group order. They must match the labels inside em20_start_action, which jumps
// to whatever address the table holds for the group.
constexpr u32 CASES[8] = {0x09d1b624, 0x09d1b63c, 0x09d1b654, 0x09d1b66c, 0x09d1b684, 0x09d1b69c, 0x09d1b6f0, 0x09d1b748};

// Arguments that a callee does not take are logged as 0, so whole entries can be compared with the
// defaulted operator.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

// Runs em20_start_action against faked callees. Tests that never call controlled(true) take the
// uncontrolled path and so rely on that byte starting at 0.
class Em20StartActionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    for (u32 i = 0; i < 8; ++i) psp_store_u32(EM20_START_GROUPS + 4 * i, CASES[i]);
    // 0xFF means that no slot is held. A 0 would count as slot 0 and add a release to the first
    // start.
    psp_store_u8(ACTOR + EM20_MONSTER_HELD_AREA_SLOT, 0xFF);
    for (u32 fn : {PICK, KIND, RELEASE, PLACE, CHANGE, G0, G1, G2, G3, G4}) {
      fake_fn(fn, [this, fn] {
        // At every one of these calls the 32-byte frame must be open and s0 and s4 already loaded,
        // so the register setup has to stay ahead of the first call.
        EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 32);
        EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), GuestTest::RETURN_POINT) << "ra at sp+28";
        EXPECT_EQ(reg(R_S0), ACTOR + 1936) << "the work block in s0";
        EXPECT_EQ(reg(R_S4), ACTOR);
        // only the arguments each callee takes
        const bool one = fn == PICK || fn == PLACE, two = fn == KIND || fn == RELEASE;
        // Registers a callee does not take may hold leftovers from earlier steps. Masking them to
        // 0 keeps the expected entries independent of that.
        log.push_back({fn, reg(R_A0), one ? 0 : reg(R_A1), one || two ? 0 : reg(R_A2), fn == CHANGE ? reg(R_A3) : 0});
        // The speed is sampled inside the commit, because the routine must store it before the
        // call; a read after the return could not show that order.
        if (fn == CHANGE) speed = psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED);
      });
    }
    // Answers from the actor's own action bytes, so in() decides whether the group-3 override
    // applies.
    fake_fn(PAIR, [this] {
      log.push_back({PAIR, reg(R_A0), reg(R_A1), reg(R_A2), 0});
      reg(R_V0) = psp_load_u8(ACTOR + GAME_ACTOR_ACTION_SET) == reg(R_A1) &&
                  psp_load_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER) == reg(R_A2);
    });
    fake_fn(MODE46, [this] {
      log.push_back({MODE46, reg(R_A0), reg(R_A1), 0, 0});
      reg(R_V0) = mode46;
    });
  }

  // The words go in whole, high halves included, so tests can show which parts the routine masks
  // and which it passes on.
  void start(u32 group, u32 sub, u32 mode) {
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = group;
    reg(R_A2) = sub;
    reg(R_A3) = mode;
    call(em::em20_start_action::address);
  }
  // For tests where only the order of the callees matters, not their arguments.
  std::vector<u32> fns() const {
    std::vector<u32> out;
    for (const Call& c : log) out.push_back(c.fn);
    return out;
  }
  void controlled(bool on) { psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, on); }
  // Sets the action the actor is already in, as opposed to the one that start() requests.
  void in(u32 group, u32 sub) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, sub);
  }

  std::vector<Call> log;
  u32 mode46 = 0;
  f32 speed = 0;
};

TEST_F(Em20StartActionTest, UncontrolledSelfRequestChangesNothing) {
  // Only the low byte of the mode decides: 0x103 counts as 3 and 0x7704 as 4.
  for (u32 mode : {3u, 4u, 0x103u, 0x7704u}) {
    SCOPED_TRACE(mode);
    // Both bytes are seeded with values a normal start would overwrite, so finding them unchanged
    // proves that the return comes before those steps.
    psp_store_u8(ACTOR + EM20_MONSTER_ALTERNATE_FRAME, 1);
    psp_store_u8(ACTOR + EM20_MONSTER_HELD_AREA_SLOT, 4);
    start(0, 5, mode);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_ALTERNATE_FRAME), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_HELD_AREA_SLOT), 4u);
  }
}

TEST_F(Em20StartActionTest, UncontrolledOtherModesStartWithoutPickOrOverride) {
  // This current action would trigger the override for a controlled actor. Here the pair test must
  // not even be called.
  in(3, 9);
  for (u32 mode : {0u, 1u, 2u, 5u}) {
    SCOPED_TRACE(mode);
    start(2, 6, mode);
    const std::vector<Call> want = {{KIND, ACTOR, 0, 0, 0}, {G2, ACTOR, 6, mode, 0}};
    EXPECT_EQ(log, want);
  }
}

TEST_F(Em20StartActionTest, ControlledPicksATargetFirstAndReachesEachGroupStart) {
  controlled(true);
  const u32 routines[5] = {G0, G1, G2, G3, G4};
  for (u32 g = 0; g < 5; ++g) {
    SCOPED_TRACE(g);
    // Mode 3 ends the call early only for an uncontrolled actor, so here it goes through to the
    // group routine.
    start(0x30000 | g, 0x10009, 3);  // only the group's low halfword counts; sub and mode go on whole
    ASSERT_FALSE(log.empty());
    // Only the first two entries and the last are compared, because pair tests come in between for
    // groups 0 to 3 but not for group 4.
    EXPECT_EQ(log.front(), (Call{PICK, ACTOR, 0, 0, 0}));
    EXPECT_EQ(log[1].fn, KIND);
    EXPECT_EQ(log.back(), (Call{routines[g], ACTOR, 0x10009, 3, 0}));
  }
}

TEST_F(Em20StartActionTest, EveryStartClearsTheAlternateFrameAndReleasesTheHeldSlot) {
  psp_store_u8(ACTOR + EM20_MONSTER_ALTERNATE_FRAME, 1);
  psp_store_u8(ACTOR + EM20_MONSTER_HELD_AREA_SLOT, 0xFE);  // slot -2: sign-extended
  start(0, 1, 0);
  // The release falls between the parameter load and the group's routine, so that routine starts
  // with no slot held.
  const std::vector<Call> want = {{KIND, ACTOR, 0, 0, 0}, {RELEASE, PLAY_STATE, 0xFFFFFFFE, 0, 0}, {G0, ACTOR, 1, 0, 0}};
  EXPECT_EQ(log, want);
  EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_ALTERNATE_FRAME), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_HELD_AREA_SLOT), 0xFFu);
  start(0, 1, 0);  // none held now: no release
  EXPECT_EQ(fns(), (std::vector<u32>{KIND, G0}));
}

TEST_F(Em20StartActionTest, GroupsOf8OrMoreLoadParametersAndStop) {
  psp_store_u8(ACTOR + EM20_MONSTER_HELD_AREA_SLOT, 2);
  // 8 is the first value outside the eight-entry jump table and 0xFFFF the largest halfword. The
  // bound check comes late, so the parameter load and the slot release have already happened.
  for (u32 g : {8u, 9u, 0xFFFFu}) {
    SCOPED_TRACE(g);
    // Each start leaves 0xFF here, so the slot is set again for every group.
    psp_store_u8(ACTOR + EM20_MONSTER_HELD_AREA_SLOT, 2);
    start(g, 0, 0);
    EXPECT_EQ(fns(), (std::vector<u32>{KIND, RELEASE}));
  }
}

TEST_F(Em20StartActionTest, OverrideTurnsStartsIntoGroup3Sub7WhileIn3_9Or3_4) {
  // routine 0 marks group 5, which commits directly and has no start routine. pair_tests lists the
  // second number of each comparison, in call order.
  struct Case {
    u32 group, sub;
    bool controlled;
    u32 in_group, in_sub;
    u32 routine, want_sub;
    std::vector<u32> pair_tests;
  };
  // Being in (3, 9) settles it with one comparison; (3, 4) needs both; (3, 5) fails both and keeps
  // the request. Groups 4 and 5 and an uncontrolled actor skip the comparisons. 0x10002 is judged
  // by its low halfword, 2, and so is overridden.
  const Case cases[] = {
      {2, 6, true, 3, 9, G3, 7, {9}},       {2, 6, true, 3, 4, G3, 7, {9, 4}},
      {0, 6, true, 3, 5, G0, 6, {9, 4}},    {4, 6, true, 3, 9, G4, 6, {}},
      {5, 6, true, 3, 9, 0, 6, {}},         {2, 6, false, 3, 9, G2, 6, {}},
      {0x10002, 6, true, 3, 9, G3, 7, {9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << " in " << c.in_group << "," << c.in_sub);
    controlled(c.controlled);
    in(c.in_group, c.in_sub);
    start(c.group, c.sub, 0);
    std::vector<u32> tests;
    for (const Call& l : log)
      if (l.fn == PAIR) {
        EXPECT_EQ(l.a0, ACTOR);
        EXPECT_EQ(l.a1, 3u);
        tests.push_back(l.a2);
      }
    EXPECT_EQ(tests, c.pair_tests);
    if (c.routine != 0) {
      EXPECT_EQ(log.back(), (Call{c.routine, ACTOR, c.want_sub, 0, 0}));
    } else {
      EXPECT_EQ(log.back(), (Call{CHANGE, ACTOR, 5, 6, 0}));
    }
  }
}

TEST_F(Em20StartActionTest, Group5PlacesAgainForSub3WhenTheRecordSaysSo) {
  // 0x100 has a zero low byte, so it shows that the whole word of the answer is tested.
  for (u32 answer : {0u, 0x100u}) {
    SCOPED_TRACE(answer);
    mode46 = answer;
    // The low halfword 3 selects the placing step, but the commit still receives 0x20003 unmasked.
    start(5, 0x20003, 7);
    std::vector<Call> want = {{KIND, ACTOR, 0, 0, 0}, {MODE46, PLAY_STATE, ACTOR, 0, 0}};
    if (answer != 0) want.push_back({PLACE, ACTOR, 0, 0, 0});
    want.push_back({CHANGE, ACTOR, 5, 0x20003, 7});
    EXPECT_EQ(log, want);
    EXPECT_EQ(speed, 1.0f);
  }
  // With another sub the record is not consulted at all, whatever mode46 holds.
  start(5, 2, 7);
  EXPECT_EQ(fns(), (std::vector<u32>{KIND, CHANGE}));
}

TEST_F(Em20StartActionTest, Group6Sub16HoversAtTheAreaHeight) {
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 4);
  psp_store_float(AREA_HEIGHTS + 16, 123.5f);  // area 4: 16 bytes into the table
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 9.0f);
  // A speed other than 1.0 is seeded so that the reset before the commit is visible.
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
  start(6, 16, 1);
  EXPECT_EQ(log.back(), (Call{CHANGE, ACTOR, 6, 16, 1}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 123.5f);
  EXPECT_EQ(speed, 1.0f);
  // Ground state and height are put back, so that sub 15 would be caught if it changed either.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 9.0f);
  start(6, 15, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 9.0f);
  EXPECT_EQ(log.back(), (Call{CHANGE, ACTOR, 6, 15, 1}));
}

TEST_F(Em20StartActionTest, Group7CommitsAsGiven) {
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.25f);
  // Sub and mode carry high bits on purpose: group 7 masks neither and adds no step of its own
  // before the commit.
  start(7, 0x10003, 0x202);
  EXPECT_EQ(log, (std::vector<Call>{{KIND, ACTOR, 0, 0, 0}, {CHANGE, ACTOR, 7, 0x10003, 0x202}}));
  EXPECT_EQ(speed, 1.0f);
}

}  // namespace
