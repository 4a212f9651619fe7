// The em75 rest chains: the timed rests with their spans, the heal's cap, the held-back requests,
// the closings, the cued waits' effect and sound cues, and the return motions.
#include "game/em75/actions/action_test_fixture.h"

#include "game_records/em75/globals.h"

namespace {

using namespace em75_action_test;

// Steps the em75 rest, closing, cued wait and return handlers one call at a time against a monster
// record in emulated memory, with the functions they call hooked so that they write to a log. The
// step field in that record carries a chain from one call to the next, so the order of calls
// within a test matters. Between calls a test changes the timer, whether the motion still runs, or
// whether the monster is controlled. It then compares the monster's fields and the log, which
// holds the calls of the latest run only.
class RestActionsTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    motions();
    logged(gt::actor_set_byte_975::address, "975");
    logged(gt::actor_load_kind_params::address, "params");
    logged(gt::actor_set_motion_from_kind_table::address, "kind motion");
    logged(gt::actor_clear_byte_1350::address, "1350");
    logged(gt::actor_hp_regen_step::address, "regen", [this] {
      // The entry is logged with a1 before this hook runs. The cap arrives in a2, so it replaces
      // a1 in the entry.
      log.back().arg = reg(R_A2);  // the cap
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A3), 6u);
    });
  }
  // The heal, the cued waits and the closings hold this byte at 2; a closing puts it back to 0
  // before it asks for the change.
  u32 marks() { return psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT); }
  // em75_action_finish reads this same byte to choose between group 2 and group 0, so the mode an
  // action leaves here decides where such a finish goes.
  u32 mode() { return psp_load_u8(MONSTER + GAME_ACTOR_GROUND); }
  // Runs the handler until its step leaves `from` (at most `limit` calls); returns the calls.
  u32 until_step_leaves(u32 fn, u32 from, u32 a1 = 0, u32 limit = 10000) {
    u32 calls = 0;
    // The count includes the call that leaves the step. If the step never moves, the limit ends
    // the loop and the caller's comparison fails instead of the test hanging.
    while (step() == from && calls < limit) {
      run(fn, a1);
      ++calls;
    }
    return calls;
  }
};

TEST_F(RestActionsTest, HealRestsByKindAndVariant) {
  struct Case {
    u32 kind, variant, mode, timer, cap, next;
  };
  // The kind sets the length and the share: 9000 and 0.4 for 75 and 81, 7200 and 0.7 for 76 and
  // 88, so 1000 hit points give caps of 400 and 700. The variant sets the mode and the next
  // number: 0 and 14 for variant 0, 4 and 29 for variants 1 and 2.
  const Case cases[] = {{75, 0, 0, 9000, 400, 14}, {81, 1, 4, 9000, 400, 29}, {76, 2, 4, 7200, 700, 29},
                        {88, 0, 0, 7200, 700, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.variant);
    set_kind(c.kind);
    set_step(0);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, 1000);
    // Two bits are set so that the 0x1 expected below shows bit 1 cleared and bit 0 kept.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    run(em::em75_rest_heal::address, c.variant);
    EXPECT_EQ(log, (Log{{"975", 2}, {"motion", 38}, {"params", 1}}));
    EXPECT_EQ(timer(), static_cast<s32>(c.timer));
    EXPECT_EQ(mode(), c.mode);
    EXPECT_EQ(marks(), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
    running(true);
    run(em::em75_rest_heal::address, c.variant);
    EXPECT_EQ(log, (Log{{"975", 2}}));
    running(false);
    // The call that finds the motion over only starts motion 34. Regeneration and counting begin
    // one call later, where the timer is first seen one lower.
    run(em::em75_rest_heal::address, c.variant);
    EXPECT_EQ(log, (Log{{"975", 2}, {"motion", 34}}));
    run(em::em75_rest_heal::address, c.variant);
    EXPECT_EQ(log, (Log{{"975", 2}, {"regen", c.cap}}));
    EXPECT_EQ(timer(), static_cast<s32>(c.timer) - 1);
    // Skips to the last count: 1 goes to 0, and that same call still regenerates before it asks
    // for the change.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
    run(em::em75_rest_heal::address, c.variant);
    // a1 of the byte clear is what the regeneration left
    EXPECT_EQ(log, (Log{{"975", 2}, {"regen", c.cap}, {"1350", 0xDEAD0005}, change(0, c.next, 4)}));
    EXPECT_EQ(step(), 3u);
    // Step 3 repeats the request, but holds it back while controlled is 0.
    controlled(0);
    run(em::em75_rest_heal::address, c.variant);
    EXPECT_EQ(log, (Log{{"975", 2}}));
    controlled(1);
    run(em::em75_rest_heal::address, c.variant);
    EXPECT_EQ(log, (Log{{"975", 2}, change(0, c.next, 4)}));
    set_step(4);
    // Zeroed so that the 2 read below must come from this call: step 4 requests nothing but still
    // writes the mark.
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    run(em::em75_rest_heal::address, c.variant);
    EXPECT_EQ(log, (Log{{"975", 2}}));
    EXPECT_EQ(marks(), 2u);
  }
}

TEST_F(RestActionsTest, HealCapTruncatesTheShare) {
  set_kind(76);
  set_step(2);
  // Leaves the three counting calls far from the end, so no change joins the log.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 100);
  // The maximum is taken as a signed halfword, so 0xFFFF counts as -1. The share is cut toward
  // zero: 3 x 0.7 = 2.1 gives 2, and -0.7 gives 0, not -1.
  for (const auto& [max, cap] : {std::pair<u32, u32>{19, 13}, {0xFFFF, 0}, {3, 2}}) {
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, max);
    run(em::em75_rest_heal::address);
    EXPECT_EQ(log, (Log{{"975", 2}, {"regen", cap}})) << max;  // 19 x 0.7 = 13.3; -1 x 0.7 = -0.7
  }
}

TEST_F(RestActionsTest, TimedRestsRunOnTheRequestersSpan) {
  struct Case {
    u32 fn, kind, mode;
    Log open;
    Log hold;
    u32 next;
  };
  // The first timed rest opens through the kind table for 75 and 81 but sets motion 38 directly
  // for 76. The hold alone takes mode 4 and starts no second motion when its first one ends.
  const Case cases[] = {
      {em::em75_rest_timed_a::address, 75, 0, {{"975", 2}, {"kind motion", 38}, {"params", 1}}, {{"975", 2}, {"motion", 34}}, 16},
      {em::em75_rest_timed_a::address, 81, 0, {{"975", 2}, {"kind motion", 38}, {"params", 1}}, {{"975", 2}, {"motion", 34}}, 16},
      {em::em75_rest_timed_a::address, 76, 0, {{"975", 2}, {"motion", 38}, {"params", 1}}, {{"975", 2}, {"motion", 34}}, 16},
      {em::em75_rest_timed_b::address, 75, 0, {{"975", 2}, {"motion", 38}, {"params", 1}}, {{"975", 2}, {"motion", 34}}, 18},
      {em::em75_hold_timed::address, 81, 4, {{"975", 2}, {"motion", 88}, {"params", 1}}, {{"975", 2}}, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next * 100 + c.kind);
    set_kind(c.kind);
    set_step(0);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 3);
    // No case expects 9, so a mode of 0 afterwards shows that the opening call wrote it.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    run(c.fn);
    EXPECT_EQ(log, c.open);
    EXPECT_EQ(timer(), 3);  // not set here
    EXPECT_EQ(mode(), c.mode);
    running(false);
    run(c.fn);
    EXPECT_EQ(log, c.hold);
    EXPECT_EQ(step(), 2u);
    // The timer goes 3, 2, 1, 0 and the third call itself asks for the change, so a span of n
    // takes n calls in this step.
    EXPECT_EQ(until_step_leaves(c.fn, 2), 3u);
    EXPECT_EQ(log, (Log{{"975", 2}, change(0, c.next, 4)}));
    EXPECT_EQ(timer(), 0);
  }
  // A negative span has run out on the first counting call.
  set_step(2);
  // Read as signed this is -16, so the end has to be tested as zero or less; a test for exactly
  // zero would miss it.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0xFFFFFFF0);
  run(em::em75_rest_timed_b::address);
  EXPECT_EQ(log, (Log{{"975", 2}, change(0, 18, 4)}));
}

TEST_F(RestActionsTest, ClosingsPlayTheirMotionOnRowZero) {
  struct Case {
    u32 fn, variant, mode, motion, next;
  };
  // Variant 0x100 has a zero low byte yet gives the same result as 1, so the heal's closing must
  // not cut the variant to a byte.
  const Case cases[] = {{em::em75_rest_heal_end::address, 0, 0, 37, 21},   {em::em75_rest_heal_end::address, 1, 4, 37, 30},
                        {em::em75_rest_heal_end::address, 0x100, 4, 37, 30}, {em::em75_rest_timed_a_end::address, 0, 0, 37, 21},
                        {em::em75_rest_timed_b_end::address, 0, 0, 37, 21}, {em::em75_hold_timed_end::address, 0, 0, 89, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn + c.variant);
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    run(c.fn, c.variant);
    EXPECT_EQ(log, (Log{{"motion", c.motion}, {"params", 0}}));
    EXPECT_EQ(mode(), c.mode);
    EXPECT_EQ(marks(), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x2u);  // left alone
    running(true);
    // Cleared between calls to show that the waiting step writes the mark again.
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    run(c.fn, c.variant);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(marks(), 2u);
    running(false);
    // This runs inside the change call, so the mark must already be 0 when the request is made,
    // not just when the handler returns.
    on_change = [this] { EXPECT_EQ(marks(), 0u); };
    run(c.fn, c.variant);
    on_change = nullptr;
    EXPECT_EQ(log, (Log{change(0, c.next, 4)}));
    EXPECT_EQ(step(), 2u);
    controlled(0);
    run(c.fn, c.variant);
    EXPECT_TRUE(log.empty());
    controlled(1);
    run(c.fn, c.variant);
    EXPECT_EQ(log, (Log{change(0, c.next, 4)}));
    EXPECT_EQ(marks(), 0u);
    set_step(3);
    // 7 is a value no closing writes, so finding it again shows that step 3 leaves the mark alone.
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 7);
    run(c.fn, c.variant);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(marks(), 7u);
  }
}

// Adds the effect and sound hooks and gives each wait its own position, so that a test can tell
// which quad a handler passed on.
class CuedWaitTest : public RestActionsTest {
 protected:
  void SetUp() override {
    RestActionsTest::SetUp();
    logged(gt::behaviour_call_by_state_phase::address, "effect", [this] {
      EXPECT_EQ(reg(R_A1), 37u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      // Copied during the call because the quad lies in the handler's stack frame, which is given
      // up when the handler returns.
      quad = {psp_load_float(reg(R_A2)), psp_load_float(reg(R_A2) + 4), psp_load_float(reg(R_A2) + 8),
              psp_load_float(reg(R_A2) + 12)};
      EXPECT_GE(reg(R_A2), reg(R_SP));  // a quad of the handler's frame
    });
    logged(em::em75_sound_at_joint::address, "sound", [this] { EXPECT_EQ(reg(R_A2), 37u); });
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(EM75_CUED_WAIT_A_POSITION + 4 * i, 1.0f + static_cast<f32>(i));
      psp_store_float(EM75_CUED_WAIT_B_POSITION + 4 * i, 5.0f + static_cast<f32>(i));
    }
  }
  std::vector<f32> quad;
};

TEST_F(CuedWaitTest, StepsAndTheCues) {
  struct Case {
    u32 fn, next;
    f32 first;
  };
  const Case cases[] = {{em::em75_cued_wait_a::address, 18, 1.0f}, {em::em75_cued_wait_b::address, 19, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    set_kind(75);
    set_step(0);
    // 270 is a multiple of 135, so the opening call already sounds. That call does not count; the
    // next one brings the timer to 269, which has no cue.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 270);
    run(c.fn);
    EXPECT_EQ(log, (Log{{"975", 2}, {"motion", 97}, {"params", 1}, {"effect", 37}, {"sound", 85}}));
    EXPECT_EQ(quad, (std::vector<f32>{c.first, c.first + 1, c.first + 2, c.first + 3}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
    EXPECT_EQ(marks(), 2u);
    run(c.fn);
    EXPECT_EQ(log, (Log{{"975", 2}, {"effect", 37}}));
    EXPECT_EQ(timer(), 269);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
    run(c.fn);  // reaches 0: the change and the sound of the remainder 0
    EXPECT_EQ(log, (Log{{"975", 2}, change(4, c.next, 3), {"effect", 37}, {"sound", 85}}));
    // With the request held back the timer stays at 0, whose remainder is 0, so the sound repeats
    // on each such call.
    controlled(0);
    run(c.fn);
    EXPECT_EQ(log, (Log{{"975", 2}, {"effect", 37}, {"sound", 85}}));
    EXPECT_EQ(timer(), 0);
    controlled(1);
    run(c.fn);
    EXPECT_EQ(log, (Log{{"975", 2}, change(4, c.next, 3), {"effect", 37}, {"sound", 85}}));
  }
}

TEST_F(CuedWaitTest, TheQuadStaysInTheFrame) {
  // Marks the word just past the source quad. A copy of more than four floats could carry it over
  // the word kept at STACK_TOP.
  psp_store_u32(EM75_CUED_WAIT_A_POSITION + 16, 0x12345678);
  psp_store_u32(STACK_TOP, 0xCAFE0001);
  set_step(3);
  run(em::em75_cued_wait_a::address);
  EXPECT_EQ(psp_load_u32(STACK_TOP), 0xCAFE0001u);
  EXPECT_EQ(quad.size(), 4u);
}

TEST_F(CuedWaitTest, SoundsByKindAndRemainder) {
  struct Case {
    u32 kind, timer;
    Log sounds;
  };
  // Cues follow the timer's remainder by 135. Remainder 0 sounds 85 for kind 75 and 87 for the
  // others; kind 81 also sounds 79 at 68, as in 203 - 135 = 68. The remainder keeps its sign, so
  // -67 does not count as 68, while -135 still gives 0.
  const Case cases[] = {
      {75, 135, {{"sound", 85}}}, {75, 68, {}}, {76, 270, {{"sound", 87}}}, {88, 1, {}},
      {81, 135, {{"sound", 87}}}, {81, 203, {{"sound", 79}}}, {81, 68, {{"sound", 79}}},
      {81, static_cast<u32>(-67), {}}, {81, static_cast<u32>(-135), {{"sound", 87}}}, {75, static_cast<u32>(-270), {{"sound", 85}}},
  };
  for (const Case& c : cases) {
    set_kind(c.kind);
    set_step(3);  // no step work: the timer as it stands
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, c.timer);
    run(em::em75_cued_wait_a::address);
    Log want{{"975", 2}, {"effect", 37}};
    for (const Call& s : c.sounds) want.push_back(s);
    EXPECT_EQ(log, want) << c.kind << " " << static_cast<s32>(c.timer);
  }
}

TEST_F(RestActionsTest, ReturnMotionByKindStatusAndVariant) {
  logged(em::em75_action_finish::address, "finish", [this] { EXPECT_EQ(reg(R_A2), 0u); });
  logged(em::em75_action_finish_group2::address, "group2", [this] {
    EXPECT_EQ(reg(R_A2), 2u);  // left over, unread
    EXPECT_EQ(reg(R_A3), step());
  });
  struct Case {
    u32 kind, status, variant, mode;
    bool second;
    Call finish;
  };
  // Motion 32 follows only for kinds 75 and 81 with status 0. Variant 0 ends in the plain finish,
  // which in mode 0 leads to group 0 number 1; a nonzero variant takes mode 4 and the group 2
  // finish with 2, which leads to number 6.
  const Case cases[] = {
      {75, 0, 0, 0, true, {"finish", 0}},   {81, 0, 0, 0, true, {"finish", 0}}, {75, 1, 0, 0, false, {"finish", 0}},
      {76, 0, 0, 0, false, {"finish", 0}},  {75, 0, 1, 4, true, {"group2", 2}}, {88, 0, 0x100, 4, false, {"group2", 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.status * 10 + c.variant);
    set_kind(c.kind);
    psp_store_u8(MONSTER + GAME_ACTOR_STATUS, c.status);
    set_step(0);
    run(em::em75_return_motion::address, c.variant);
    EXPECT_EQ(log, (Log{{"motion", 62}}));
    EXPECT_EQ(mode(), c.mode);
    running(true);
    run(em::em75_return_motion::address, c.variant);
    EXPECT_TRUE(log.empty());
    running(false);
    run(em::em75_return_motion::address, c.variant, 0x77);  // a2 is set for the finish
    if (c.second) {
      EXPECT_EQ(log, (Log{{"motion", 32}}));
      psp_store_u8(MONSTER + GAME_ACTOR_STATUS, 1);  // does not cut motion 32 short
      running(true);
      run(em::em75_return_motion::address, c.variant);
      EXPECT_TRUE(log.empty());
      running(false);
      run(em::em75_return_motion::address, c.variant, 0x77);
    }
    EXPECT_EQ(log, (Log{c.finish}));
  }
  set_step(3);
  run(em::em75_return_motion::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(RestActionsTest, BriefMotionFinishesIntoRestingActionThree) {
  finishes();
  // Here 0x100 plays motion 31 like variant 0, unlike in the return motion, where it counts as
  // nonzero. The finish gets 1, which em75_action_finish turns into group 0 number 3 while the
  // mode is 0.
  for (const auto& [variant, motion] : {std::pair<u32, u32>{0, 31}, {0x100, 31}, {1, 32}}) {
    set_step(0);
    run(em::em75_brief_motion::address, variant);
    EXPECT_EQ(log, (Log{{"motion", motion}})) << variant;
    running(true);
    run(em::em75_brief_motion::address, variant);
    EXPECT_TRUE(log.empty());
    running(false);
    run(em::em75_brief_motion::address, variant);
    EXPECT_EQ(log, (Log{{"finish", 1}}));
    EXPECT_EQ(step(), 2u);
    run(em::em75_brief_motion::address, variant);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
