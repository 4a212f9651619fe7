// The em20 vitals reactions: the action each starts (mode 2), the timer resets and actor-core
// calls before it, the guards that leave the actor alone, and the frame tail every one ends at.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;

// ACTOR, VTABLE and START are guest addresses picked by the test. START gets a fake function, and
// the fixture makes the actor's start-action operation lead to it.
constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08C10000, START = 0x08C18000;
constexpr u32 TAIL = em::em20_frame_tail_entry::address;
constexpr u32 TA = gt::actor_reset_step_timer_a::address, TB = gt::actor_reset_step_timer_b::address,
              TC = gt::actor_reset_step_timer_c::address, TD = gt::actor_reset_step_timer_d::address,
              TE = gt::actor_reset_step_timer_e::address;
constexpr u32 HP = gt::actor_hp_percent_bracket::address, GAUGE = gt::actor_gauge_1914_set::address,
              TRIPLE = gt::actor_set_slot_triple::address, TEST_AB = gt::actor_test_bytes_1520_1522::address;

// One logged call: the function's address and a1 to a3. a0 is left out because the fakes check it
// against ACTOR themselves. The defaulted equality lets whole vectors be compared, so the order of
// calls counts too.
struct Call {
  u32 fn, a1, a2, a3;
  bool operator==(const Call&) const = default;
};
Call start(u32 g, u32 s) { return {START, g, s, 2}; }
// For calls where only the actor matters the arguments are logged as zero, since a1 to a3 may hold
// leftovers that no test should depend on.
Call on(u32 fn) { return {fn, 0, 0, 0}; }
Call hp(u32 bracket) { return {HP, bracket, 0, 0}; }

// A case names only the fields it changes. The default pair (1, 1) is one no guard tests for, and
// ground 0 is not the airborne value 2.
struct State {
  u32 group = 1, sub = 1, ground = 0, a = 0, b = 0, motion = 0, kind = 0, test_ab = 0;
};

class Em20ReactionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    // A start reaches its function through the actor's table, so both the table pointer and the
    // entry in it must be in place before a reaction runs.
    psp_store_u32(ACTOR + GAME_ACTOR_VTABLE, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, START);
    // A negative halfword shows the sign extension: the bracket call must receive 0xFFFFFFF6 in
    // a1, where a zero-extended load would give 0x0000FFF6.
    psp_store_u16(ACTOR + GAME_ACTOR_HP_BRACKET, 0xFFF6);  // -10
    fake_fn(START, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // the action-over flag is cleared only after the start
      step_at_start = psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG);
      log.push_back({START, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    for (u32 fn : {TA, TB, TC, TD, TE, TRIPLE}) {
      // fn is captured by value so that each fake logs its own address after the loop has moved
      // on.
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log.push_back(on(fn));
      });
    }
    fake_fn(HP, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back(hp(reg(R_A1)));
    });
    fake_fn(GAUGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 28) << "the update frame's status byte";
      log.push_back(on(GAUGE));
    });
    fake_fn(TEST_AB, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back(on(TEST_AB));
      // The whole word goes into v0, so a case can set bits above the low byte and show that the
      // reaction looks at the low byte alone.
      reg(R_V0) = test_ab;
    });
    // The frame tail: it restores ra from the update's frame.
    fake_fn(TAIL, [this] {
      ++tails;
      EXPECT_EQ(reg(R_S1), ACTOR);
      // The reactions leave by a jump to the tail and do not return themselves, so the fake points
      // ra at the harness's return point for call to come back.
      reg(R_RA) = GuestTest::RETURN_POINT;
    });
  }

  // Runs one reaction from a fresh state and returns its calls in order. Every byte named in State
  // is rewritten, so cases within a test don't affect each other; the bracket halfword stays as
  // SetUp left it.
  std::vector<Call> run(u32 entry, const State& s) {
    log.clear();
    tails = 0;
    test_ab = s.test_ab;
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, s.group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, s.sub);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, s.ground);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, s.a);
    psp_store_u8(ACTOR + GAME_ACTOR_COUNTER_1522, s.b);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, s.motion);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, s.kind);
    // Preset to 1 so that a reaction that clears the flag can be told from one that leaves it
    // alone.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 1);
    // The reactions take the actor from s1 and not from a0, as they run inside the update's frame.
    reg(R_S1) = ACTOR;
    reg(R_S0) = ACTOR + 1936;
    call(entry);
    EXPECT_EQ(tails, 1) << "every reaction ends at the frame tail";
    return log;
  }

  std::vector<Call> log;
  // step_at_start keeps the end flag as it was at the latest start. run does not reset it, so it
  // means something only after a case that starts an action.
  u32 test_ab = 0, step_at_start = 0;
  int tails = 0;
};

using Calls = std::vector<Call>;

TEST_F(Em20ReactionsTest, Group5) {
  const u32 e = em::em20_react_group5::address;
  // Airborne is tested before switch A, so ground 2 gives (5, 2) even with the switch set. Ground
  // 3 below counts as not airborne, since only 2 does.
  EXPECT_EQ(run(e, {.ground = 2, .a = 1}), (Calls{start(5, 2)}));
  EXPECT_EQ(run(e, {.ground = 2}), (Calls{start(5, 2)}));
  EXPECT_EQ(run(e, {.ground = 1, .a = 0xFF}), (Calls{start(5, 1)}));
  EXPECT_EQ(run(e, {.ground = 3}), (Calls{start(5, 0)}));
}

TEST_F(Em20ReactionsTest, React4_12) {
  const u32 e = em::em20_react_4_12::address;
  EXPECT_EQ(run(e, {.a = 1}), Calls{});
  // Switch B does not hold this reaction back, and the gauge and slot calls must come before the
  // start.
  EXPECT_EQ(run(e, {.b = 1}), (Calls{on(GAUGE), on(TRIPLE), start(4, 12)}));
}

TEST_F(Em20ReactionsTest, PairGuardedReactions) {
  const struct {
    u32 entry, timer, with_a_sub, own_sub;
  } rows[] = {{em::em20_react_4_21::address, TB, 22, 21}, {em::em20_react_4_11::address, TA, 14, 11}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.own_sub);
    // switch A: the other action, even when already in it or in (4, 8)
    for (u32 sub : {r.with_a_sub, 8u, r.own_sub, 1u})
      EXPECT_EQ(run(r.entry, {.group = 4, .sub = sub, .a = 0x80}), (Calls{on(r.timer), start(4, r.with_a_sub)}));
    EXPECT_EQ(run(r.entry, {.group = 4, .sub = r.own_sub}), Calls{});
    EXPECT_EQ(run(r.entry, {.group = 4, .sub = 8}), Calls{});
    // both bytes of the pair count
    EXPECT_EQ(run(r.entry, {.group = 0, .sub = r.own_sub}), (Calls{on(r.timer), start(4, r.own_sub)}));
    EXPECT_EQ(run(r.entry, {.group = 3, .sub = 8}), (Calls{on(r.timer), start(4, r.own_sub)}));
    // The switch A action is not among the guarded pairs, so with A clear the reaction leaves it
    // for its own action; switch B plays no part.
    EXPECT_EQ(run(r.entry, {.group = 4, .sub = r.with_a_sub, .b = 1}), (Calls{on(r.timer), start(4, r.own_sub)}));
  }
}

// Each case starts from the very pair the reaction starts, with switch A set, to show that neither
// stops it.
TEST_F(Em20ReactionsTest, React4_24And4_4AndStart4_15Always) {
  EXPECT_EQ(run(em::em20_react_4_24::address, {.group = 4, .sub = 24, .a = 1}), (Calls{on(TD), start(4, 24)}));
  EXPECT_EQ(run(em::em20_react_4_4::address, {.group = 4, .sub = 4, .a = 1}), (Calls{start(4, 4)}));
  EXPECT_EQ(run(em::em20_react_start_4_15::address, {.group = 4, .sub = 15, .a = 1}), (Calls{start(4, 15)}));
}

TEST_F(Em20ReactionsTest, React4_15BothForms) {
  // The second form makes its final start by jumping to em20_react_start_4_15, which ends at the
  // tail itself, so the count of one tail holds for both.
  for (const u32 e : {u32{em::em20_react_4_15::address}, u32{em::em20_react_4_15_b::address}}) {
    SCOPED_TRACE(e);
    EXPECT_EQ(run(e, {.group = 4, .sub = 15, .ground = 2}), Calls{});
    EXPECT_EQ(run(e, {.ground = 2, .a = 1}), Calls{});
    EXPECT_EQ(run(e, {.ground = 2}), (Calls{hp(0xFFFFFFF6), start(4, 8)}));
    // In the air a held motion skips only the bracket call, and kind 20 is not looked at. On the
    // ground either one stops the reaction, as the next cases show.
    EXPECT_EQ(run(e, {.ground = 2, .motion = 0x20, .kind = 20}), (Calls{start(4, 8)}));
    EXPECT_EQ(run(e, {.ground = 0, .motion = 0x20}), Calls{});
    EXPECT_EQ(run(e, {.kind = 20}), Calls{});
    EXPECT_EQ(run(e, {.kind = 39}), Calls{});
    // 0xFFDF sets every low bit but 0x20, so only that bit holds the motion. Kinds 21 and 38 are
    // neighbours of the excluded 20 and 39.
    EXPECT_EQ(run(e, {.group = 0, .sub = 15, .motion = 0xFFDF, .kind = 21}), (Calls{hp(0xFFFFFFF6), start(4, 15)}));
    EXPECT_EQ(run(e, {.group = 4, .sub = 14, .ground = 1, .kind = 38}), (Calls{hp(0xFFFFFFF6), start(4, 15)}));
  }
}

TEST_F(Em20ReactionsTest, React4_8) {
  const u32 e = em::em20_react_4_8::address;
  EXPECT_EQ(run(e, {.group = 4, .sub = 8}), Calls{});
  EXPECT_EQ(run(e, {.group = 5, .sub = 8}), (Calls{start(4, 8)}));
  EXPECT_EQ(run(e, {.group = 4, .sub = 9}), (Calls{start(4, 8)}));
}

TEST_F(Em20ReactionsTest, React0_27) {
  const u32 e = em::em20_react_0_27::address;
  EXPECT_EQ(run(e, {.a = 0xFF, .b = 3, .test_ab = 1}), (Calls{on(TEST_AB), on(TE), start(6, 4)}));
  // 0x101 has low byte 1, so the switch branch runs and passes over the (0, 27) guard. With 0x100
  // the low byte is 0 and the guard applies.
  EXPECT_EQ(run(e, {.group = 0, .sub = 27, .b = 3, .test_ab = 0x101}), (Calls{on(TEST_AB), on(TE), start(6, 5)}));
  EXPECT_EQ(run(e, {.group = 0, .sub = 27, .test_ab = 0x100}), (Calls{on(TEST_AB)}));
  // The low byte must equal 1; 2 falls through to the pair guard, which stops at (4, 8).
  EXPECT_EQ(run(e, {.group = 4, .sub = 8, .test_ab = 2}), (Calls{on(TEST_AB)}));
  EXPECT_EQ(run(e, {.group = 4, .sub = 27}), (Calls{on(TEST_AB), on(TE), start(0, 27)}));
  EXPECT_EQ(run(e, {.group = 0, .sub = 8}), (Calls{on(TEST_AB), on(TE), start(0, 27)}));
}

TEST_F(Em20ReactionsTest, React0_20) {
  const u32 e = em::em20_react_0_20::address;
  EXPECT_EQ(run(e, {.group = 0, .sub = 20, .a = 1, .b = 1}), (Calls{on(TC), start(0, 29)}));
  // Switch B bypasses the pair guard, so (0, 20) restarts from itself and also starts from (4, 8).
  // Switch A is tested first and wins when both are set.
  EXPECT_EQ(run(e, {.group = 0, .sub = 20, .b = 1}), (Calls{on(TC), start(0, 20)}));
  EXPECT_EQ(run(e, {.group = 4, .sub = 8, .b = 0x80}), (Calls{on(TC), start(0, 20)}));
  EXPECT_EQ(run(e, {.group = 0, .sub = 20}), Calls{});
  EXPECT_EQ(run(e, {.group = 4, .sub = 8}), Calls{});
  EXPECT_EQ(run(e, {.group = 4, .sub = 20}), (Calls{on(TC), start(0, 20)}));
  EXPECT_EQ(run(e, {.group = 0, .sub = 8}), (Calls{on(TC), start(0, 20)}));
}

TEST_F(Em20ReactionsTest, BySubActionAlone) {
  const u32 e = em::em20_react_by_sub_action::address;
  const struct {
    u32 sub;
    Calls calls;
  } rows[] = {{31, {start(4, 19)}},
              {29, {start(4, 18)}},
              {27, {start(0, 28)}},
              {21, {start(0, 24)}},
              {20, {start(0, 24)}},
              {18, {start(0, 23), hp(0xFFFFFFF6)}}};
  for (const auto& r : rows) {
    // Three groups give the same calls for each sub-action, because the reaction never reads the
    // group byte.
    for (u32 group : {0u, 4u, 7u}) {
      SCOPED_TRACE(testing::Message() << "sub " << r.sub << " group " << group);
      EXPECT_EQ(run(e, {.group = group, .sub = r.sub}), r.calls);
      // Still the preset 1, so the flag was not yet cleared when the start ran.
      EXPECT_EQ(step_at_start, 1u);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u) << "the action-over flag cleared";
    }
  }
  // Mostly neighbours of the handled numbers, plus both ends of the byte range; none may start an
  // action or touch the flag.
  for (u32 sub : {19u, 0u, 30u, 28u, 22u, 17u, 255u}) {
    SCOPED_TRACE(sub);
    EXPECT_EQ(run(e, {.group = 4, .sub = sub}), Calls{});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
  }
}

}  // namespace
