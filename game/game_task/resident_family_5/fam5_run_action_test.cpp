/*
 * Runs guest routines of the family-5 residents one at a time against a test actor and compares
 * the ordered log of their calls, and the actor's bytes, with what is expected. Callees are
 * replaced by fakes that check their arguments, append a line to the shared event list and set v0
 * where the caller reads an answer. A test prepares actor fields, step and guest jump tables, then
 * calls go, which returns the log of that one run. Actor memory carries over between runs, so
 * consecutive calls act as consecutive frames and their order matters.
 */
#include <limits>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

class Fam5RunActionTest : public ResidentTest {
 protected:
  void SetUp() override {
    ResidentTest::SetUp();
    // FadeOut and ReappearCheck expect PLAY in a0 of the calls they fake, although go passes only
    // ACTOR and a1, so the pointer has to be in guest memory before a routine runs.
    psp_store_u32(0x08A62C7C, PLAY);
  }
  // Clears the log first, so the returned list holds only what this run caused. The default a1 is
  // a marker: a callee that logs a1a1 received the register untouched, while 0 or 1 there was set
  // by the routine under test.
  Events go(u32 address, u32 a1 = 0xA1A1) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
  // The window test of layer 0 answers `window_hit` at the frame `window_frame`, 0 elsewhere; the
  // reached test answers whether the frame is at most `current`.
  void fake_frame_tests() {
    // Compares the frame in f12 exactly, which works because the tests use whole frame numbers
    // such as 66 and 158. Each query is logged, so an expected list also proves which frame was
    // asked for.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      log("window " + fstr(guest_regs.f[12]));
      reg(R_V0) = guest_regs.f[12] == window_frame ? window_hit : 0;
    });
    // Leaves no event, unlike the window fake, so a routine that is merely waiting for a frame
    // shows no trace of the question in the expected list.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = guest_regs.f[12] <= current ? 1 : 0;
    });
  }
  f32 window_frame = -1.0f;
  u32 window_hit = 1;
  f32 current = 0.0f;
};

// The reaction table: each code's word names one of the eight reaction entries.
constexpr u32 REACTIONS[8] = {0x09b5aad4, 0x09b5ab24, 0x09b5ab80, 0x09b5abe8,
                              0x09b5ac18, 0x09b5ac48, 0x09b5ac58, 0x09b5ac80};

class Fam5FrameUpdateTest : public Fam5RunActionTest {
 protected:
  void SetUp() override {
    Fam5RunActionTest::SetUp();
    // Nineteen words cycle through the eight entries, so codes 8 and 16 share the entry of code 0
    // and code 18 that of code 2. Code 19 is the first one past the table.
    for (u32 i = 0; i < 19; ++i) psp_store_u32(0x09c0f9a8 + 4 * i, REACTIONS[i % 8]);
    track(gt::actor_status_tick::address, "tick");
    // Supplies the reaction code in v0. The second argument must point 28 bytes into the stack
    // frame of the caller, since sp still has the caller's value when the fake runs.
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 28);
      log("vitals");
      reg(R_V0) = code;
    });
    track(gt::actor_init_counter_1912::address, "1912");
    track(gt::actor_set_byte_1555::address, "1555");
    track(gt::actor_reset_step_timer_a::address, "timer_a");
    track(gt::actor_gauge3_raise_threshold::address, "gauge3");
    // Every action's word names the case of action 0, whose routine stands for the action's run.
    for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09c0f9f8 + 4 * i, 0x09b5acfc);
    fake_fn(gt::fam5_action0_dispatch::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("run");
      // Sets the change flag for as many runs as the counter says. With 2, both runs of a frame
      // set it; from 0 the counter just goes negative and the flag is left alone.
      if (runs_change-- > 0) put8(1207, 1);
    });
  }
  u32 code = 0;
  int runs_change = 0;
};

// Codes 1 and 2 are ignored only while the pair is 4/1 or 4/4: under 4/3 they still request, and
// so does code 2 under 3/1, so set and sub both count. Codes 3, 4 and 6 request with byte 640 at 2
// and do nothing with it at 0, while code 0 requests in both cases but picks a different
// sub-action.
TEST_F(Fam5FrameUpdateTest, ReactionsByCode) {
  const Events tail = {"1912", "1555", "run"};
  struct Case {
    u32 code, mode, set, sub;
    Events reaction;
  } const cases[] = {
      {0, 2, 0, 0, {"change 5 2 2"}},
      {0, 0, 0, 0, {"change 5 0 2"}},
      {1, 0, 0, 0, {"change 4 1 2"}},
      {1, 0, 4, 1, {}},
      {1, 0, 4, 4, {}},
      {1, 0, 4, 3, {"change 4 1 2"}},
      {2, 0, 4, 3, {"timer_a", "change 4 3 2"}},
      {2, 0, 4, 1, {}},
      {2, 0, 4, 4, {}},
      {2, 0, 3, 1, {"timer_a", "change 4 3 2"}},
      {3, 2, 0, 0, {"change 4 1 2"}},
      {3, 0, 0, 0, {}},
      {4, 2, 0, 0, {"change 4 0 2"}},
      {4, 0, 0, 0, {}},
      {5, 0, 0, 0, {"gauge3"}},
      {6, 2, 0, 0, {"change 4 4 2"}},
      {6, 0, 0, 0, {}},
      {7, 2, 0, 0, {}},
      {8, 2, 0, 0, {"change 5 2 2"}},  // the table's word decides: code 8 names the first entry
      {19, 2, 0, 0, {}},
      {200, 2, 0, 0, {}},
      {255, 2, 0, 0, {}},
      {0x100, 2, 0, 0, {"change 5 2 2"}},  // only the low byte counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.code) + " " + str(c.mode) + " " + str(c.set) + "/" + str(c.sub));
    code = c.code;
    put8(640, c.mode);
    pair(c.set, c.sub);
    // Non-zero start values make the writes visible: +1200 must become 1.0 whatever the code is,
    // while +1205 may lose its 7 only through the first reaction entry.
    put8(1205, 7);
    putf(1200, 0.25f);
    // A flag left set here would add a second "run" to the expected tail.
    put8(1207, 0);
    Events want = {"tick", "vitals"};
    want.insert(want.end(), c.reaction.begin(), c.reaction.end());
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(go(gt::fam5_frame_update::address), want);
    EXPECT_EQ(f_at(1200), 1.0f);
    // Codes 0, 8 and 0x100 end in the first entry and clear the byte. Code 200 is also a multiple
    // of 8 but lies past the 19 words, so the 7 stays.
    EXPECT_EQ(u8_at(1205), (c.code & 0xFF) % 8 == 0 && (c.code & 0xFF) < 19 ? 0u : 7u);
  }
}

TEST_F(Fam5FrameUpdateTest, ActionRunsTwiceAfterAChange) {
  // A code past the table causes no reaction, which leaves the action runs as the only thing that
  // varies.
  code = 19;
  for (int changes : {0, 1, 2}) {
    SCOPED_TRACE(changes);
    runs_change = changes;
    put8(1207, 0);
    Events want = {"tick", "vitals", "1912", "1555", "run"};
    // One repeat is the limit: with changes at 2 the second run raises the flag again, yet no
    // third run follows.
    if (changes > 0) want.push_back("run");
    EXPECT_EQ(go(gt::fam5_frame_update::address), want);
    EXPECT_EQ(u8_at(1207), 0u);  // cleared after the second run even when it changed again
  }
  // A flag already set before the frame gets the second run too.
  runs_change = 0;
  put8(1207, 1);
  EXPECT_EQ(go(gt::fam5_frame_update::address), (Events{"tick", "vitals", "1912", "1555", "run", "run"}));
  EXPECT_EQ(u8_at(1207), 0u);
}

TEST_F(Fam5RunActionTest, RunActionByTable) {
  // The routines of actions 0 to 3 are faked; each action's word names case (action mod 4).
  const u32 routines[4] = {gt::fam5_action0_dispatch::address, gt::fam5_action1_return_to_idle::address,
                           gt::fam5_action2_dispatch::address, gt::fam5_action3_dispatch::address};
  for (u32 i = 0; i < 4; ++i) {
    fake_fn(routines[i], [this, i] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("action " + str(i));
    });
  }
  // The case entries lie 16 bytes apart, so words 4 to 7 repeat the entries of words 0 to 3 and
  // set 5 logs "action 1". Sets 8 and 9 are past the eight words and must run nothing.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(0x09c0f9f8 + 4 * i, 0x09b5acfc + 16 * (i % 4));
  for (u32 set = 0; set < 10; ++set) {
    SCOPED_TRACE(set);
    pair(set, 0);
    EXPECT_EQ(go(gt::fam5_run_action::address), set < 8 ? Events{"action " + str(set % 4)} : Events{});
  }
  // The cases of actions 4 to 7 reach their routines: 4 the sub-action's routine, 5 and 7 their
  // halfwords, 6 its fields.
  track(gt::fam5_act4_0_begin_motion::address, "begin");
  for (u32 i = 0; i < 4; ++i) psp_store_u32(0x09c0f990 + 4 * i, 0x09b5a514);
  // Only word 0 is redirected, to the case of action 4, so the pair keeps set 0 while the routine
  // of another action runs.
  psp_store_u32(0x09c0f9f8, 0x09b5ad3c);
  pair(0, 0);
  EXPECT_EQ(go(gt::fam5_run_action::address), (Events{"begin"}));
  // Sub-action 3 starts nothing in actions 5 to 7, so the fields alone tell them apart: action 5
  // leaves 10 and 0 in +862 and +1204, action 6 leaves 0 and 0, action 7 leaves 10 and 5.
  pair(0, 3);
  for (u32 c : {0x09b5ad4cu, 0x09b5ad5cu, 0x09b5ad6cu}) {
    SCOPED_TRACE(hex(c));
    psp_store_u32(0x09c0f9f8, c);
    put16(862, 0);
    put8(1204, 0);
    EXPECT_TRUE(go(gt::fam5_run_action::address).empty());
    EXPECT_EQ(u16_at(862), c == 0x09b5ad5c ? 0u : 10u);
    EXPECT_EQ(u8_at(1204), c == 0x09b5ad4c ? 0u : c == 0x09b5ad5c ? 0u : 5u);
  }
  // Action 6's case runs its routine: sub-action 0 writes its fields.
  pair(0, 0);
  // With sub-action 3 above, action 6 left both fields at 0, which looks the same as no call.
  // Sub-action 0 writes 5 to both and so shows that the routine was reached.
  psp_store_u32(0x09c0f9f8, 0x09b5ad5c);
  put16(862, 0);
  put8(1204, 0);
  go(gt::fam5_run_action::address);
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(u16_at(862), 5u);
}

TEST_F(Fam5RunActionTest, Actions6And7) {
  for (u32 sub : {0u, 1u}) {
    SCOPED_TRACE(sub);
    pair(6, sub);
    put8(1204, 0);
    put16(862, 0);
    go(gt::fam5_action6_routine::address);
    EXPECT_EQ(u8_at(1204), sub == 0 ? 5u : 0u);
    EXPECT_EQ(u16_at(862), sub == 0 ? 5u : 0u);
    EXPECT_EQ(step_byte(), 0u);
  }
  track(gt::fam5_enter_action_2_0::address, "enter20");
  pair(7, 1);
  set_step(0);
  EXPECT_TRUE(go(gt::fam5_action7_routine::address).empty());
  EXPECT_EQ(u16_at(862), 10u);
  EXPECT_EQ(u16_at(698), 10u);
  EXPECT_EQ(u8_at(1204), 5u);
  // Sub-action 0 is followed through its steps without resetting the actor: start motion 1, wait
  // while it plays, enter the next action once it has ended, then stay idle at step 2.
  pair(7, 0);
  playing(true);
  EXPECT_EQ(go(gt::fam5_action7_routine::address), (Events{"motion 1 0 0"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_TRUE(go(gt::fam5_action7_routine::address).empty());
  playing(false);
  EXPECT_EQ(go(gt::fam5_action7_routine::address), (Events{"enter20"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_TRUE(go(gt::fam5_action7_routine::address).empty());
}

TEST_F(Fam5RunActionTest, Action4Dispatch) {
  struct Routine {
    u32 address;
    const char* name;
  } const routines[] = {{gt::fam5_act4_0_begin_motion::address, "begin"},
                        {gt::fam5_act4_descend_land::address, "descend"},
                        {gt::fam5_act4_timed_hold::address, "hold"}};
  // Sub-action 3 is the hold with effect of this file: at a step it has no use for, it only sets +975.
  logged(gt::actor_set_byte_975::address, "975", {R_A1});
  set_step(9);
  for (const Routine& r : routines) {
    const std::string name = r.name;
    fake_fn(r.address, [this, name] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log(name + " " + hex(reg(R_A1)));
    });
  }
  for (u32 i = 0; i < 6; ++i) psp_store_u32(0x09c0f990 + 4 * i, 0x09b5a514 + 16 * i);
  // Sub-actions 1 and 4 share the descent and 2 and 5 the hold, told apart by a1 = 0 or 1.
  // Sub-action 0 passes a1 through unchanged, and 6 and 7 lie past the six table words.
  const Events want[] = {{"begin a1a1"}, {"descend 0"}, {"hold 0"}, {"975 4"}, {"descend 1"}, {"hold 1"}, {}, {}};
  for (u32 sub = 0; sub < 8; ++sub) {
    SCOPED_TRACE(sub);
    pair(4, sub);
    EXPECT_EQ(go(gt::fam5_action4_dispatch::address), want[sub]);
  }
}

TEST_F(Fam5RunActionTest, TimedHoldWithEffect) {
  fake_frame_tests();
  logged(gt::actor_set_byte_975::address, "975", {R_A1});
  track(gt::actor_begin_action::address, "begin");
  logged(gt::kind_scaled_behaviour_call::address, "kindfx", {R_A1});
  const u32 hold = gt::fam5_act4_3_timed_hold_with_effect::address;
  set_step(0);
  EXPECT_EQ(go(hold), (Events{"975 4", "motion 11 0 0", "begin"}));
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(step_byte(), 1u);
  current = 89.5f;
  EXPECT_EQ(go(hold), (Events{"975 4"}));
  current = 90.0f;  // reached, not crossed: the frame's position counts
  EXPECT_EQ(go(hold), (Events{"975 4", "motion 22 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  // Two calls use up a count of 2: the first leaves 1, the second reaches 0 and requests within
  // the same call, after the effect.
  put32(1044, 2);
  EXPECT_EQ(go(hold), (Events{"975 4", "kindfx 2"}));
  EXPECT_EQ(u32_at(1044), 1u);
  EXPECT_EQ(go(hold), (Events{"975 4", "kindfx 2", "change 2 14 4"}));
  EXPECT_EQ(steps_at_change.back(), 3u);  // the step is set before the request
  // Step 3 repeats the request, but only while byte 1755 is non-zero; otherwise the hold keeps
  // waiting at the same step.
  set_step(3);
  put8(1755, 0);
  EXPECT_EQ(go(hold), (Events{"975 4"}));
  EXPECT_EQ(step_byte(), 3u);
  put8(1755, 1);
  EXPECT_EQ(go(hold), (Events{"975 4", "change 2 14 4"}));
  // A timer already run out ends the hold on the first call of step 2.
  set_step(2);
  // As a signed word this is -16, so the end test has to be signed; read as unsigned, the count
  // would be huge and the hold would go on.
  put32(1044, 0xFFFFFFF0);
  EXPECT_EQ(go(hold), (Events{"975 4", "kindfx 2", "change 2 14 4"}));
  set_step(4);
  EXPECT_EQ(go(hold), (Events{"975 4"}));
}

TEST_F(Fam5RunActionTest, Action5Dispatch) {
  // The three routines run for real: the fade-out at a step it has no use for only clears the
  // status, the reappear check at step 0 marks the state byte, the descent starts motion 19.
  logged(gt::actor_set_status::address, "status", {R_A1, R_A2});
  logged(eb::record_mode46_value::address, "mode46", {}, 0);
  const Events want[] = {{"status 0 0"}, {"mode46"}, {"motion 19 0 0"}, {}, {}};
  for (u32 sub = 0; sub < 5; ++sub) {
    SCOPED_TRACE(sub);
    pair(5, sub);
    set_step(sub == 0 ? 9 : 0);
    put8(468, 0);
    put16(862, 0);
    put16(698, 0);
    EXPECT_EQ(go(gt::fam5_action5_dispatch::address), want[sub]);
    EXPECT_EQ(u16_at(862), 10u);
    // The fade-out stores 5 here itself, so a 10 written by the dispatcher must come before the
    // routine is called, or it would overwrite the 5.
    EXPECT_EQ(u16_at(698), sub == 0 ? 5u : 10u);
    EXPECT_EQ(u8_at(468), sub == 1 ? 2u : 0u);
  }
}

TEST_F(Fam5RunActionTest, FadeOut) {
  fake_frame_tests();
  window_frame = 158.0f;
  logged(gt::actor_set_status::address, "status", {R_A1, R_A2});
  fake_fn(eb::record_sequence_step::address, [this] {
    EXPECT_EQ(reg(R_A0), PLAY);
    EXPECT_EQ(reg(R_A1), ACTOR);
    log("rseq");
  });
  track(gt::actor_create_linked_object::address, "link+");
  track(gt::actor_update_linked_object::address, "link~");
  track(gt::actor_release_linked_object::address, "link-");
  const u32 fade = gt::fam5_act5_0_fade_out::address;
  set_step(0);
  put8(470, 9);
  // All low bits are set so that each cleared one shows: step 0 takes away bit 1 (0xFF to 0xFD),
  // and the end of the motion takes away bit 0 (0xFD to 0xFC).
  put32(1040, 0xFF);
  EXPECT_EQ(go(fade), (Events{"status 0 0", "motion 25 0 0", "rseq"}));
  EXPECT_EQ(u16_at(698), 5u);
  EXPECT_EQ(u8_at(470), 0u);
  EXPECT_EQ(u32_at(1040), 0xFDu);
  EXPECT_EQ(u8_at(640), 3u);
  EXPECT_EQ(step_byte(), 1u);
  playing(true);
  EXPECT_EQ(go(fade), (Events{"status 0 0", "window 158", "link+"}));
  EXPECT_EQ(u8_at(470), 1u);
  EXPECT_EQ(go(fade), (Events{"status 0 0", "window 158"}));  // only once, even on a second pass
  playing(false);
  EXPECT_EQ(go(fade), (Events{"status 0 0", "window 158"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 300u);
  EXPECT_EQ(u32_at(1040), 0xFCu);
  // These 299 calls bring the count from 300 to 1 without leaving step 2. The 300th, checked next,
  // still updates the linked object before releasing it.
  for (u32 n = 1; n < 300; ++n) go(fade);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(go(fade), (Events{"status 0 0", "link~", "link-"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(u32_at(1044), 150u);
  // Withholds permission, so the count can reach 0 and the waiting state behind it can be observed
  // without a request.
  put8(1755, 0);
  go(fade);
  EXPECT_EQ(u8_at(560), 253u);  // 149 / 150 x 255 = 253.3
  // After the call above the count is 149, so 148 more leave 1. The alpha is cut off, not rounded:
  // 1.7 is stored as 1, and the call that reaches 0 does not store a new value.
  for (u32 n = 0; n < 148; ++n) go(fade);
  EXPECT_EQ(u32_at(1044), 1u);
  EXPECT_EQ(u8_at(560), 1u);  // 1 / 150 x 255 = 1.7
  EXPECT_EQ(go(fade), (Events{"status 0 0"}));
  EXPECT_EQ(u32_at(1044), 0u);
  EXPECT_EQ(go(fade), (Events{"status 0 0"}));  // no request without permission, the alpha kept
  EXPECT_EQ(u8_at(560), 1u);
  put8(1755, 1);
  EXPECT_EQ(go(fade), (Events{"status 0 0", "change 5 1 4"}));
  // A negative timer is not counted up; it requests too.
  set_step(3);
  put32(1044, 0xFFFFFFFB);
  EXPECT_EQ(go(fade), (Events{"status 0 0", "change 5 1 4"}));
  EXPECT_EQ(u32_at(1044), 0xFFFFFFFBu);
  set_step(4);
  EXPECT_EQ(go(fade), (Events{"status 0 0"}));
}

TEST_F(Fam5RunActionTest, ReappearCheck) {
  u32 answer = 0;
  fake_fn(eb::record_mode46_value::address, [this, &answer] {
    EXPECT_EQ(reg(R_A0), PLAY);
    EXPECT_EQ(reg(R_A1), ACTOR);
    reg(R_V0) = answer;
  });
  logged(gt::actor_set_motion_from_kind_table::address, "kindmotion", {R_A1, R_A2, R_A3});
  const u32 check = gt::fam5_act5_1_reappear_check::address;
  set_step(0);
  put8(468, 0);
  EXPECT_TRUE(go(check).empty());
  EXPECT_EQ(u8_at(468), 2u);
  EXPECT_EQ(step_byte(), 0u);
  put8(468, 0);
  // The low byte is zero but the answer still counts as yes, so the whole word is tested, unlike
  // the reaction code of the frame update.
  answer = 0x100;
  EXPECT_EQ(go(check), (Events{"kindmotion 1 0 0", "change 7 0 0"}));
  EXPECT_EQ(u8_at(468), 0u);
  set_step(1);
  EXPECT_TRUE(go(check).empty());
}

TEST_F(Fam5RunActionTest, Descend) {
  fake_frame_tests();
  window_frame = 66.0f;
  const u32 descend = gt::fam5_act5_2_descend::address;
  set_step(0);
  EXPECT_EQ(go(descend), (Events{"motion 19 0 0"}));
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(f_at(580), 10.0f);
  // Height 100 falls by the speed of 10 to 90. The window hit then raises the speed to 40 before
  // the same call subtracts it, giving 50 and not 80. The next step would give 10, so the height
  // is set to the ground value of 20.
  putf(516, 100.0f);
  putf(716, 20.0f);
  window_hit = 0;
  EXPECT_EQ(go(descend), (Events{"window 66"}));
  EXPECT_EQ(f_at(516), 90.0f);
  window_hit = 1;
  EXPECT_EQ(go(descend), (Events{"window 66"}));
  EXPECT_EQ(f_at(580), 40.0f);
  EXPECT_EQ(f_at(516), 50.0f);
  window_hit = 0;
  EXPECT_EQ(go(descend), (Events{"window 66", "motion 20 0 0"}));  // 10 would be below 20: lands
  EXPECT_EQ(f_at(516), 20.0f);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(f_at(580), 40.0f);  // not cleared
  playing(true);
  EXPECT_TRUE(go(descend).empty());
  playing(false);
  EXPECT_EQ(go(descend), (Events{"change 5 0 2"}));
  // Exactly on the ground lands; a height that is not a number does not.
  set_step(1);
  putf(580, 0.0f);
  putf(516, 20.0f);
  EXPECT_EQ(go(descend), (Events{"window 66", "motion 20 0 0"}));
  set_step(1);
  // A comparison with NaN is false, so landing must be tested as height at or below ground;
  // testing for "not above" would land here.
  putf(716, std::numeric_limits<f32>::quiet_NaN());
  EXPECT_EQ(go(descend), (Events{"window 66"}));
  EXPECT_EQ(step_byte(), 1u);
  set_step(3);
  EXPECT_TRUE(go(descend).empty());
}

}  // namespace
