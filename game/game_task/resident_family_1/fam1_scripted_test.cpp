/*
 * Runs guest routines of one actor family a frame at a time and checks their calls and the actor
 * bytes they leave behind. The base fixture faces the routines with faked callees that log their
 * entry registers, and each fake also checks the guest stack at that moment. A frame goes through
 * step(), which empties the log, writes the step byte and runs the routine; expect_calls() then
 * compares the log with the expected list. Actor memory carries over between frames of one test,
 * so later steps can check that earlier changes were undone. The entrance tests are driven by
 * tables that pair each jump-table case with the cue it waits for.
 */
#include <cstring>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 SETTER = 0x08C18000;  // the class's action setter, faked
constexpr u32 GAME_STATE = 0x08B40000;

// A call as the expectations name it: the callee, a0-a3, t0 and f12 of its entry in call_log.
struct Call {
  u32 fn, a0, a1, a2, a3, t0;
  f32 f12;
  bool operator==(const Call&) const = default;
};

class Fam1ScriptedTest : public TaskCoreTest {
 protected:
  // Returned whole in v0, so a test can answer with values such as 2 or 0x101 and see whether the
  // routine accepts only exactly 1.
  u32 flag_answer = 0;     // progress_flag_test
  // The default of -1 matches none of the frames the routines ask about here, which are all
  // positive, so the window test answers 0 until a test sets this.
  f32 window_frame = -1;   // the frame the window test finds passed in this frame
  f32 layer_frame = 0;     // what the reached test compares with
  // It is 16 when the routine under test is entered directly, and must be raised when that routine
  // calls on through another one with its own frame.
  u32 frames_open = 16;    // the guest frame bytes below the caller's sp at every call seen

  void SetUp() override {
    TaskCoreTest::SetUp();
    // The setter is reached through guest memory: the actor's first word gives the table, and the
    // word at +136 in it gives the function. Without both stores an action change would not land
    // on the fake.
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 136, SETTER);
    // This global holds the pointer that flag_test() expects as a0 of the flag query.
    psp_store_u32(0x089CC438, GAME_STATE);
    for (const u32 fn : std::initializer_list<u32>{gt::fam1_enter_action_0_1::address, SETTER, gt::actor_set_motion::address,
                         gt::actor_set_layer_motion::address, gt::actor_reset_size_percent::address,
                         gt::actor_set_byte_975::address, gt::actor_gauge0_end::address,
                         gt::behaviour_call_by_state_phase::address, gt::actor_reset_step_timer_c::address}) {
      // These fakes set no result, so v0 keeps whatever it held. fn is captured by value because
      // the loop variable is gone by the time the fake runs.
      fake_logged(fn, "", [this, fn] { check_frame(fn); });
    }
    fake_logged(ge::progress_flag_test::address, "", [this] {
      check_frame(ge::progress_flag_test::address);
      reg(R_V0) = flag_answer;
    });
    fake_logged(ge::animation_frame_window_test::address, "", [this] {
      check_frame(ge::animation_frame_window_test::address);
      // Exact float equality is enough, because the tests set window_frame from the same constants
      // that the routine is expected to pass.
      reg(R_V0) = guest_regs.f[12] == window_frame ? 1 : 0;
    });
    fake_logged(ge::animation_frame_reached_test::address, "", [this] {
      check_frame(ge::animation_frame_reached_test::address);
      reg(R_V0) = guest_regs.f[12] <= layer_frame ? 1 : 0;
    });
  }
  void check_frame(u32 fn) {
    EXPECT_EQ(reg(R_SP), STACK_TOP - frames_open) << fn;
    // The slot is STACK_TOP - 4 at either depth: with 32 bytes open, the outer routine's 16-byte
    // frame still lies directly below STACK_TOP.
    EXPECT_EQ(psp_load_u32(STACK_TOP - 16 + 12), RETURN_POINT) << fn;  // the routine entered keeps ra at +12
  }
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.f[0]});
    return out;
  }
  // Runs exactly one frame. The step byte is written each time, so a caller can repeat a step or
  // jump to one regardless of where the last frame left it. Clearing the log first keeps
  // expectations to this frame's calls, and the last check requires the stack pointer to be
  // restored.
  void step(u32 fn, u32 step_byte) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, step_byte);
    reg(R_A0) = ACTOR;
    reg(R_A1) = ACTOR + 1936;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  u32 step_byte() const { return psp_load_u8(ACTOR + 469); }
  // The helpers below build expected entries. Arguments they leave at 0 matter only where
  // expect_calls() compares them for that callee.
  static Call setter(u32 group, u32 action, u32 mode) { return {SETTER, ACTOR, group, action, mode, 0, 0}; }
  static Call flag_test(u32 flag) { return {ge::progress_flag_test::address, GAME_STATE, flag, 0, 0, 0, 0}; }
  static Call layer(u32 id, u32 blend) { return {gt::actor_set_layer_motion::address, ACTOR, id, blend, 0, 0, 0}; }
  static Call window(f32 f) { return {ge::animation_frame_window_test::address, ACTOR + 128, 0, 0, 0, 0, f}; }
  static Call reached(f32 f) { return {ge::animation_frame_reached_test::address, ACTOR + 128, 0, 0, 0, 0, f}; }
  static Call of(u32 fn) { return {fn, ACTOR, 0, 0, 0, 0, 0}; }
  // Compares the calls on what each callee reads.
  void expect_calls(const std::vector<Call>& expected) {
    // The fatal check leaves this helper on a length mismatch, so the loop cannot index past the
    // shorter list; the calling test itself carries on.
    ASSERT_EQ(log().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const Call& e = expected[i];
      const Call g = log()[i];
      // The callee and a0 are compared for every entry. Callees without a branch below are checked
      // on these two alone, since their other registers may hold leftovers.
      EXPECT_EQ(g.fn, e.fn) << i;
      EXPECT_EQ(g.a0, e.a0) << i;
      if (e.fn == SETTER || e.fn == gt::actor_set_motion::address) {
        EXPECT_EQ(g.a1, e.a1) << i;
        EXPECT_EQ(g.a2, e.a2) << i;
        EXPECT_EQ(g.a3, e.a3) << i;
      } else if (e.fn == gt::actor_set_layer_motion::address) {
        EXPECT_EQ(g.a1, e.a1) << i;
        EXPECT_EQ(g.a2, e.a2) << i;
        // The last two arguments must be 0 whatever the expected entry says.
        EXPECT_EQ(g.a3, 0u) << i;
        EXPECT_EQ(g.t0, 0u) << i;
      } else if (e.fn == ge::progress_flag_test::address || e.fn == gt::actor_set_byte_975::address) {
        EXPECT_EQ(g.a1, e.a1) << i;
      } else if (e.fn == ge::animation_frame_window_test::address ||
                 e.fn == ge::animation_frame_reached_test::address) {
        EXPECT_EQ(g.a1, 0u) << i;
        EXPECT_EQ(g.f12, e.f12) << i;
      } else if (e.fn == gt::behaviour_call_by_state_phase::address) {
        // The arguments are fixed here rather than taken from the expected entry, which is why
        // of() is enough to describe this call.
        EXPECT_EQ(g.a1, 15u) << i;
        EXPECT_EQ(g.a2, 0x09BDA8D0u) << i;
        EXPECT_EQ(g.f12, 1.0f) << i;
      }
    }
  }
};

TEST_F(Fam1ScriptedTest, HoldsChangeNothing) {
  // Multiplying by an odd constant gives each word address a different value, so a stray store is
  // unlikely to match what was already there. The 2080 bytes make 520 words.
  for (u32 a = ACTOR; a < ACTOR + 2080; a += 4) psp_store_u32(a, a * 2654435761u);
  // The fill has just overwritten the actor's first word, so the table pointer must be put back
  // before the snapshot is taken.
  psp_store_u32(ACTOR, VTABLE);
  std::vector<u8> before(2080);
  for (u32 i = 0; i < 2080; ++i) before[i] = psp_load_u8(ACTOR + i);
  for (const u32 fn : std::initializer_list<u32>{gt::fam1_hold::address, gt::psp_func_09B0C8A0::address, gt::psp_func_09B0C8A8::address,
                       gt::psp_func_09B0C938::address}) {
    reg(R_A0) = ACTOR;
    run(fn);
    for (u32 i = 0; i < 2080; ++i) ASSERT_EQ(psp_load_u8(ACTOR + i), before[i]) << fn << " +" << i;
  }
}

TEST_F(Fam1ScriptedTest, Group6VariantSetsOnlyVariantsZeroToTwo) {
  // The high values probe the width and sign of the range check: 0x8002 has low byte 2, and both
  // it and 0xFFFF are negative as signed 16-bit numbers, so a byte compare or a lone signed "below
  // 3" test would wrongly accept them.
  const std::pair<u16, bool> rows[] = {{0, true}, {1, true}, {2, true}, {3, false}, {0xFFFF, false},
                                       {0x8002, false}, {0x7FFF, false}};
  for (const auto& [variant, sets] : rows) {
    SCOPED_TRACE(variant);
    psp_store_u16(ACTOR + 1198, variant);
    step(gt::fam1_enter_group6_variant::address, 0);
    if (sets) {
      expect_calls({setter(6, variant, 0)});
    } else {
      EXPECT_TRUE(log().empty());
    }
  }
}

// The parameter pairs a routine's address with the flag number it must query.
class Fam1WaitFlagTest : public Fam1ScriptedTest, public ::testing::WithParamInterface<std::pair<u32, u32>> {};

TEST_P(Fam1WaitFlagTest, HidesThenShowsOnTheFrameTheFlagIsFound) {
  const auto [fn, flag] = GetParam();
  psp_store_u32(ACTOR + 1040, 0x7);
  psp_store_u8(ACTOR + 640, 2);
  psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
  psp_store_u32(ACTOR + 4, 0x1);
  psp_store_u8(ACTOR + 560, 200);
  psp_store_u8(ACTOR + 1205, 1);
  flag_answer = 1;  // already set: the first frame still hides
  step(fn, 0);
  // The list holds no flag query, which shows that step 0 does not look at the flag even though it
  // would be answered with 1.
  expect_calls({{gt::actor_set_motion::address, ACTOR, 1, 0, 0, 0, 0}});
  EXPECT_EQ(step_byte(), 1u);
  // Only the bit of value 2 goes: 0x7 becomes 0x5. Likewise +1592 loses 0x8000 and +4 gains 0x4,
  // and the show step must reverse those last two.
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0x5u);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
  EXPECT_EQ(psp_load_u32(ACTOR + 4), 0x5u);
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1205), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);

  // Neither 2 nor 0x101 may end the wait: the first rules out a plain nonzero test, the second a
  // test of the low byte alone.
  for (const u32 answer : std::initializer_list<u32>{0u, 2u, 0x101u}) {
    flag_answer = answer;
    // Zeroing these fields before the frame makes the 5 read afterwards proof that this frame
    // wrote it, not an earlier one.
    psp_store_u8(ACTOR + 1204, 0);
    psp_store_u16(ACTOR + 862, 0);
    step(fn, 1);
    expect_calls({flag_test(flag)});
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 560), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);
  }
  flag_answer = 1;
  psp_store_u8(ACTOR + 1204, 0);
  step(fn, 1);
  expect_calls({flag_test(flag), of(gt::fam1_enter_action_0_1::address)});
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(ACTOR + 4), 0x1u);
  // The byte began at 200 and was hidden to 0, yet showing gives 255: the earlier value is not
  // restored.
  EXPECT_EQ(psp_load_u8(ACTOR + 560), 255u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);

  psp_store_u8(ACTOR + 1204, 0);
  psp_store_u16(ACTOR + 862, 0);
  // Step 2 is the resting state: the flag is no longer queried, but the two per-frame fields are
  // still refreshed.
  step(fn, 2);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);
}

INSTANTIATE_TEST_SUITE_P(AllWaits, Fam1WaitFlagTest,
                         ::testing::Values(std::pair<u32, u32>{gt::fam1_wait_flag_340::address, 340},
                                           std::pair<u32, u32>{gt::fam1_wait_flag_331::address, 331},
                                           std::pair<u32, u32>{gt::fam1_wait_flag_339::address, 339},
                                           std::pair<u32, u32>{gt::fam1_wait_flag_343::address, 343}));

// Each kind names a cue and its effect, and selects the branch of the entrance test that checks
// it. A new kind needs a branch there as well.
enum Kind { HIDE, PLACE, AFTER_END, AT_FRAME, TURN, TIMER_AFTER_END, TIMER_AT_FRAME, TIMER_1043, AT_FRAME_1043, SPAWN, FINISH };

// The fields change meaning with the kind, and omitted ones are 0. For example, {HIDE, 0, 103}
// means that the step sets the timer to 103, not that it plays motion 103.
struct Step {
  Kind kind;
  f32 frame = 0;  // AT_FRAME, TIMER_AT_FRAME, AT_FRAME_1043; x for PLACE
  u32 motion = 0;  // AFTER_END, AT_FRAME; the timer for HIDE, TIMER_*; z (as float bits) for PLACE
  u32 blend = 0;   // AFTER_END, AT_FRAME, AT_FRAME_1043; the yaw for PLACE
};

// cases holds the code addresses written to the guest jump table at table, and steps[i] describes
// what cases[i] does, so the two lists must keep the same length and order.
struct Sequence {
  u32 fn, table;
  std::vector<u32> cases;
  std::vector<Step> steps;
};

// Step has a single float field, which x takes, so z travels as its bit pattern in an integer
// field and the PLACE branch copies it back.
Step place(f32 x, f32 z, u32 yaw) {
  u32 bits;
  std::memcpy(&bits, &z, 4);
  return {PLACE, x, bits, yaw};
}

// A step that sets the timer comes right before the one that counts it down: HIDE before PLACE,
// and TIMER_AFTER_END or TIMER_AT_FRAME before TIMER_1043. The third sequence uses AT_FRAME_1043
// instead and so needs no second timer.
const Sequence kSequences[] = {
    {gt::fam1_entrance_a::address, 0x09C0DEF0,
     {0x09b0cd64, 0x09b0cdb0, 0x09b0ce28, 0x09b0ce60, 0x09b0ce98, 0x09b0cee0, 0x09b0cf88, 0x09b0cfb0, 0x09b0cffc, 0x09b0d04c},
     {{HIDE, 0, 103}, place(8500.0f, 8600.0f, 0x9C73), {AFTER_END, 0, 1011, 0}, {AFTER_END, 0, 1011, 0},
      {AT_FRAME, 212.0f, 1007, 8}, {TURN}, {TIMER_AFTER_END, 0, 16}, {TIMER_1043}, {SPAWN}, {FINISH}}},
    {gt::fam1_entrance_b::address, 0x09C0DF18,
     {0x09b0d12c, 0x09b0d178, 0x09b0d1f0, 0x09b0d228, 0x09b0d260, 0x09b0d298, 0x09b0d2cc, 0x09b0d318, 0x09b0d368},
     {{HIDE, 0, 148}, place(8290.0f, 7880.0f, 0xEB62), {AFTER_END, 0, 1011, 0}, {AFTER_END, 0, 1022, 0},
      {AFTER_END, 0, 1011, 0}, {TIMER_AT_FRAME, 290.0f, 16}, {TIMER_1043}, {SPAWN}, {FINISH}}},
    {gt::fam1_entrance_c::address, 0x09C0DF40,
     {0x09b0d44c, 0x09b0d498, 0x09b0d50c, 0x09b0d544, 0x09b0d58c, 0x09b0d5c4, 0x09b0d5fc, 0x09b0d658, 0x09b0d6a8},
     {{HIDE, 0, 203}, place(7400.0f, 8200.0f, 0x31C7), {AFTER_END, 0, 1011, 0}, {AT_FRAME, 288.0f, 1025, 0},
      {AFTER_END, 0, 1051, 4}, {AFTER_END, 0, 1011, 4}, {AT_FRAME_1043, 288.0f, 0, 4}, {SPAWN}, {FINISH}}},
};

// The switch reaches the case the table names: each case shows itself by its handler's first
// step-1 frame.
TEST_F(Fam1ScriptedTest, GroupSwitchReachesTheCaseTheTableNames) {
  const u32 cases[12] = {0x09b0d75c, 0x09b0d76c, 0x09b0d77c, 0x09b0d78c, 0x09b0d79c, 0x09b0d7ac,
                         0x09b0d7bc, 0x09b0d7cc, 0x09b0d7dc, 0x09b0d7ec, 0x09b0d7fc, 0x09b0d80c};
  // The table is filled in reverse, so action 0 must reach cases[11]. A switch that ignored the
  // table and went by case order would be caught.
  for (u32 n = 0; n < 12; ++n) psp_store_u32(FAM1_SCRIPTED_GROUP_CASES + 4 * n, cases[11 - n]);
  // The word after the twelve entries leads to a flag-waiting case, so if the range check let
  // action 12 through, a flag query would appear in the log.
  psp_store_u32(FAM1_SCRIPTED_GROUP_CASES + 48, cases[5]);
  psp_store_u16(ACTOR + 1198, 1);
  for (const Sequence& q : kSequences) {
    // Three of the cases enter the entrance routines, which jump through tables of their own, so
    // these must be filled too.
    for (u32 n = 0; n < q.cases.size(); ++n) psp_store_u32(q.table + 4 * n, q.cases[n]);
  }
  const u32 flags[4] = {340, 331, 339, 343};
  const f32 placed_x[3] = {8500.0f, 8290.0f, 7400.0f};
  frames_open = 32;  // the switch's frame and the handler's
  for (u32 action = 0; action < 14; ++action) {
    SCOPED_TRACE(action);
    psp_store_u8(ACTOR + 665, action);
    // With the timer at 1, an entrance's placing step counts down to 0 and acts within this one
    // frame. For actions 12 and 13 the untouched 1 shows that nothing ran.
    psp_store_u32(ACTOR + 1044, 1);
    psp_store_float(ACTOR + 512, 0.0f);
    step(gt::fam1_scripted_group_switch::address, 1);
    if (action >= 12) {
      EXPECT_TRUE(log().empty());
      EXPECT_EQ(psp_load_u32(ACTOR + 1044), 1u);
      continue;
    }
    const u32 c = 11 - action;  // the case reached
    if (c == 0 || c == 1 || c == 2 || c == 4) {
      EXPECT_TRUE(log().empty());
    } else if (c == 3) {
      expect_calls({setter(6, 1, 0)});
    } else if (c <= 8) {
      expect_calls({flag_test(flags[c - 5])});
    } else {
      expect_calls({layer(1011, 0)});
      // The three entrances make the same layer call here, so the x position is what tells them
      // apart: action 0 gives case 11 and x 7400.
      EXPECT_EQ(psp_load_float(ACTOR + 512), placed_x[c - 9]);
    }
  }
}

class Fam1EntranceTest : public Fam1ScriptedTest, public ::testing::WithParamInterface<size_t> {
 protected:
  // One frame at step s, with the per-frame fields checked.
  void frame(const Sequence& q, u32 s, bool collision_bit_1_set = false) {
    psp_store_u8(ACTOR + 1204, 0);
    psp_store_u16(ACTOR + 862, 0);
    psp_store_u16(ACTOR + 698, 0);
    // The lowest bit is set beforehand so that an ordinary frame has to clear it; only the
    // finishing frame is expected to end with it set.
    psp_store_u32(ACTOR + 1040, psp_load_u32(ACTOR + 1040) | 1);
    psp_store_float(ACTOR + 1200, 0.25f);
    step(q.fn, s);
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), 5u);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), 5u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), 5u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1040) & 1, collision_bit_1_set ? 1u : 0u);
    EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
  }
  void not_yet(const Sequence& q, u32 s, const std::vector<Call>& calls) {
    frame(q, s);
    expect_calls(calls);
    EXPECT_EQ(step_byte(), s);
  }
  void cue(const Sequence& q, u32 s, const std::vector<Call>& calls) {
    frame(q, s);
    expect_calls(calls);
    EXPECT_EQ(step_byte(), s + 1);
  }
  // Starting from 3, the frames leave 2, 1 and 0, and the third one acts. The step therefore
  // decrements first and tests afterwards, in the same frame.
  void timer_steps(const Sequence& q, u32 s, const std::vector<Call>& at_zero) {
    psp_store_u32(ACTOR + 1044, 3);
    not_yet(q, s, {});
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 2u);
    not_yet(q, s, {});
    cue(q, s, at_zero);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 0u);
    // A timer already at 0 or below acts on its first frame.
    for (const u32 t : std::initializer_list<u32>{0u, 0xFFFFFFF0u}) {
      // 0xFFFFFFF0 is -16 as a signed number; an unsigned compare would go on counting instead of
      // acting.
      psp_store_u32(ACTOR + 1044, t);
      cue(q, s, at_zero);
    }
  }
};

TEST_P(Fam1EntranceTest, EachCaseWaitsForItsCueThenAdvances) {
  const Sequence& q = kSequences[GetParam()];
  for (u32 s = 0; s < q.cases.size(); ++s) psp_store_u32(q.table + 4 * s, q.cases[s]);
  const std::vector<Call> gauge_1043_tail = {{gt::actor_set_byte_975::address, ACTOR, 2, 0, 0, 0, 0},
                                             of(gt::actor_gauge0_end::address)};
  for (u32 s = 0; s < q.steps.size(); ++s) {
    SCOPED_TRACE(s);
    const Step& st = q.steps[s];
    // A positive halfword here keeps the end-of-motion steps waiting. The branches below release
    // them with 0 or with 0xFFFE, which is -2, so the test is a signed "not above zero".
    psp_store_u16(ACTOR + 188, 1);
    window_frame = -1;
    switch (st.kind) {
      case HIDE: {
        psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
        psp_store_u8(ACTOR + 640, 2);
        psp_store_u32(ACTOR + 1592, 0xFFFFFFFF);
        psp_store_u32(ACTOR + 4, 0);
        cue(q, s, {of(gt::actor_reset_size_percent::address)});
        // Two bits are gone: the lowest is cleared in every frame but the finishing one, while the
        // bit of value 2 is cleared by this step.
        EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFFFFFFFCu);
        EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
        EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFF7FFFu);
        EXPECT_EQ(psp_load_u32(ACTOR + 4), 4u);
        EXPECT_EQ(psp_load_u32(ACTOR + 1044), st.motion);
        break;
      }
      case PLACE: {
        f32 z;
        std::memcpy(&z, &st.motion, 4);
        // A nonzero height shows that placing writes 0 there and does not just leave the field
        // alone.
        psp_store_float(ACTOR + 516, 77.0f);
        timer_steps(q, s, {layer(1011, 0)});
        EXPECT_EQ(psp_load_float(ACTOR + 512), st.frame);
        EXPECT_EQ(psp_load_float(ACTOR + 516), 0.0f);
        EXPECT_EQ(psp_load_float(ACTOR + 520), z);
        EXPECT_EQ(psp_load_u32(ACTOR + 500), st.blend);
        // These two words return to what they were before the HIDE step changed them, which relies
        // on the steps running in order on the same actor.
        EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0xFFFFFFFFu);
        EXPECT_EQ(psp_load_u32(ACTOR + 4), 0u);
        break;
      }
      case AFTER_END:
        not_yet(q, s, {});
        psp_store_u16(ACTOR + 188, 0xFFFE);
        cue(q, s, {layer(st.motion, st.blend)});
        break;
      case AT_FRAME:
        not_yet(q, s, {window(st.frame)});
        window_frame = st.frame;
        cue(q, s, {window(st.frame), layer(st.motion, st.blend)});
        break;
      case TURN: {
        // The turn applies from frame 22 up to but not including 42, and the samples sit on either
        // side of both limits. Each turning frame adds 0x666, so 0xFFFFF000 becomes 0xFFFFF666,
        // with the upper half kept.
        const std::pair<f32, bool> frames[] = {{21.5f, false}, {22.0f, true}, {41.9f, true}, {42.0f, false}};
        for (const auto& [f, turns] : frames) {
          SCOPED_TRACE(f);
          layer_frame = f;
          psp_store_u32(ACTOR + 500, 0xFFFFF000);
          std::vector<Call> calls = {reached(22.0f)};
          // The second limit is queried only once the first is reached, so frame 21.5 logs one
          // such call and the others two. The window query for frame 52 follows in either case.
          if (f >= 22.0f) calls.push_back(reached(42.0f));
          calls.push_back(window(52.0f));
          not_yet(q, s, calls);
          EXPECT_EQ(psp_load_u32(ACTOR + 500), turns ? 0xFFFFF666u : 0xFFFFF000u);
        }
        layer_frame = 52.0f;
        window_frame = 52.0f;
        cue(q, s, {reached(22.0f), reached(42.0f), window(52.0f), layer(1011, 8)});
        break;
      }
      case TIMER_AFTER_END:
        // 99 differs from the timer values in the tables, so it shows that the timer is neither
        // set nor counted down before the cue.
        psp_store_u32(ACTOR + 1044, 99);
        not_yet(q, s, {});
        EXPECT_EQ(psp_load_u32(ACTOR + 1044), 99u);
        psp_store_u16(ACTOR + 188, 0);
        cue(q, s, {});
        EXPECT_EQ(psp_load_u32(ACTOR + 1044), st.motion);
        break;
      case TIMER_AT_FRAME:
        psp_store_u32(ACTOR + 1044, 99);
        not_yet(q, s, {window(st.frame)});
        EXPECT_EQ(psp_load_u32(ACTOR + 1044), 99u);
        window_frame = st.frame;
        cue(q, s, {window(st.frame)});
        EXPECT_EQ(psp_load_u32(ACTOR + 1044), st.motion);
        break;
      case TIMER_1043: {
        std::vector<Call> calls = {layer(1043, 0)};
        calls.insert(calls.end(), gauge_1043_tail.begin(), gauge_1043_tail.end());
        timer_steps(q, s, calls);
        break;
      }
      case AT_FRAME_1043: {
        not_yet(q, s, {window(st.frame)});
        window_frame = st.frame;
        std::vector<Call> calls = {window(st.frame), layer(1043, st.blend)};
        calls.insert(calls.end(), gauge_1043_tail.begin(), gauge_1043_tail.end());
        cue(q, s, calls);
        break;
      }
      case SPAWN:
        // This call is made on waiting frames as well as on the cue; only the layer motion waits
        // for the end.
        not_yet(q, s, {of(gt::behaviour_call_by_state_phase::address)});
        psp_store_u16(ACTOR + 188, 0);
        cue(q, s, {of(gt::behaviour_call_by_state_phase::address), layer(1044, 0)});
        break;
      case FINISH: {
        psp_store_u32(ACTOR + 1040, 0x10);
        psp_store_u8(ACTOR + 1206, 0);
        for (const u32 answer : std::initializer_list<u32>{0u, 2u}) {
          flag_answer = answer;
          not_yet(q, s, {flag_test(357)});
        }
        EXPECT_EQ(psp_load_u8(ACTOR + 1206), 0u);
        flag_answer = 1;
        // cue() does not fit here, because the step byte ends at 2 rather than s + 1 and the
        // lowest bit must be set: 0x10 becomes 0x11.
        frame(q, s, true);
        expect_calls({flag_test(357), of(gt::actor_reset_step_timer_c::address), setter(0, 7, 4)});
        EXPECT_EQ(step_byte(), 2u);
        EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0x11u);
        EXPECT_EQ(psp_load_u8(ACTOR + 1206), 2u);
        break;
      }
    }
  }
  // A step past the table only refreshes the per-frame fields.
  const u32 count = static_cast<u32>(q.cases.size());
  // The word past the table leads to the hiding case, which would log a call and overwrite the
  // timer value 7 if the range check let it through. For the first entrance this word is also the
  // second one's first entry (0x09C0DEF0 + 40 = 0x09C0DF18), so each test must write its own table
  // before running.
  psp_store_u32(q.table + 4 * count, q.cases[0]);
  for (const u32 s : std::initializer_list<u32>{count, count + 1, 255u}) {
    psp_store_u32(ACTOR + 1044, 7);
    not_yet(q, s, {});
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 7u);
  }
}

// The parameters are indexes into kSequences, so a sequence added there is not run by this suite
// until its index is listed here.
INSTANTIATE_TEST_SUITE_P(AllEntrances, Fam1EntranceTest, ::testing::Values(0, 1, 2));

}  // namespace
