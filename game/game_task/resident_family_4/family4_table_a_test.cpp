/*
 * Drives the table A action routines one call at a time against faked engine calls and compares
 * the ordered list of logged calls, then the actor's bytes, with what each step should produce. A
 * test seeds actor fields by raw offset, runs a routine at a chosen step with the motion ended or
 * not, and reads the step byte and fields back. The first fixture adds the fakes that the rest and
 * hold actions need. The second builds on it with an actor list in guest memory, which the partner
 * search walks. State carries over between calls within a test, so seeding order matters.
 */
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_action_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

class Family4TableATest : public Family4ActionTest {
 protected:
  void SetUp() override {
    Family4ActionTest::SetUp();
    logged(gt::actor_set_byte_975::address, "975", {R_A1});
    track(gt::actor_begin_action::address, "begin");
    // Logged register values appear in hexadecimal, so sound cue 81 at joint 19 reads "sound 51
    // 13" and cue 82 reads "sound 52 13".
    logged(gt::family4_sound_at_joint::address, "sound", {R_A1, R_A2});
    logged(gt::family4_emit_periodic_effect::address, "cue", {R_A1});
    logged(gt::actor_set_motion_from_kind_table::address, "kind_motion", {R_A1, R_A2, R_A3});
  }
};

// Kinds 51 and 84 take the lead-in motion 22 and stop at step 1, unless the stored motion id is
// 1022 or 1073 to 1075. Those ids, and other kinds, go straight to motion 75 with the step raised
// twice, to 2. The held bytes are written only on the lead-in path.
TEST_F(Family4TableATest, RestWithCuesStartsByKindAndMotion) {
  const u32 fn = gt::family4_action_rest_with_cues::address;
  struct Case {
    u32 kind, motion;
    Events events;
    u32 step, held;
  };
  const std::vector<Case> cases = {
      {84, 1000, {"975 2", "motion 22 0 0", "begin"}, 1, 1},
      {51, 1021, {"975 2", "motion 22 0 0", "begin"}, 1, 1},
      {84, 1074, {"975 2", "motion 75 0 0", "begin"}, 2, 0},
      {51, 1022, {"975 2", "motion 75 0 0", "begin"}, 2, 0},
      {84, 1073, {"975 2", "motion 75 0 0", "begin"}, 2, 0},
      {84, 1075, {"975 2", "motion 75 0 0", "begin"}, 2, 0},
      {53, 1000, {"975 2", "motion 75 0 0", "begin"}, 2, 0},
      {61, 1000, {"975 2", "motion 75 0 0", "begin"}, 2, 0},
  };
  for (const Case& c : cases) {
    kind(c.kind);
    put16(804, c.motion);
    put8(1555, 0);
    put16(698, 0);
    // Non-zero seeds here and on the next line make the routine's clearing of both bytes visible.
    put8(1527, 7);
    put8(640, 2);
    put8(1520, 0);
    put8(1206, 0);
    EXPECT_EQ(at(fn, 0, false), c.events) << c.kind << " " << c.motion;
    EXPECT_EQ(step_byte(), c.step);
    EXPECT_EQ(u8_at(1555), c.held);
    EXPECT_EQ(u16_at(698), c.held ? 5u : 0u);
    EXPECT_EQ(u8_at(1527), 0u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1520), 5u);
    EXPECT_EQ(u8_at(1206), 2u);
  }
}

TEST_F(Family4TableATest, RestWithCuesWaitsForFrame14WhileTheGateHolds) {
  const u32 fn = gt::family4_action_rest_with_cues::address;
  // Frame 13 is short of the 14 that the routine tests for, so the step stays at 1 and only the
  // gate byte at +190 decides whether the hold is renewed.
  frame_now = 13.0f;
  put8(190, 1);
  put8(1555, 0);
  EXPECT_EQ(at(fn, 1, false), Events{"975 2"});
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(u16_at(698), 5u);
  put8(190, 0);
  // Cleared again so that a 1 found after the call could only come from that call, which must not
  // write it with the gate at 0.
  put8(1555, 0);
  EXPECT_EQ(at(fn, 1, false), Events{"975 2"});
  EXPECT_EQ(u8_at(1555), 0u);
  frame_now = 14.0f;
  EXPECT_EQ(at(fn, 1, false), (Events{"975 2", "motion 75 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
}

// The cues depend on the timer's remainder by 135, taken before the countdown: 270 gives 0 and
// plays cue 81, while 203 gives 68 and plays cue 82. The division is signed, so -67 leaves -67
// rather than 68 and is silent, while -135 leaves 0 and sounds. A timer of 1 or less moves to step
// 3 and makes the request in the same call.
TEST_F(Family4TableATest, RestWithCuesTimerCuesAndFollowUp) {
  const u32 fn = gt::family4_action_rest_with_cues::address;
  struct Case {
    u32 kind, timer, variant;
    Events events;
    u32 step;
  };
  const std::vector<Case> cases = {
      {51, 136, 0, {"975 2", "cue 0"}, 2},
      {51, 135, 0, {"975 2", "sound 51 13", "cue 0"}, 2},
      {85, 270, 0, {"975 2", "sound 51 13", "cue 1"}, 2},
      {52, 68, 0, {"975 2", "sound 52 13", "cue 1"}, 2},
      {51, 203, 0, {"975 2", "sound 52 13", "cue 0"}, 2},
      {51, 1, 0, {"975 2", "cue 0", "change 4 11 3"}, 3},
      {51, 1, 1, {"975 2", "cue 0", "change 4 19 3"}, 3},
      {51, 1, 2, {"975 2", "cue 0", "change 4 32 3"}, 3},
      {51, 1, 3, {"975 2", "cue 0", "change 4 33 3"}, 3},
      {51, 1, 5, {"975 2", "cue 0"}, 3},
      {51, 0, 1, {"975 2", "sound 51 13", "cue 0", "change 4 19 3"}, 3},
      {51, static_cast<u32>(-67), 0, {"975 2", "cue 0", "change 4 11 3"}, 3},
      {51, static_cast<u32>(-135), 0, {"975 2", "sound 51 13", "cue 0", "change 4 11 3"}, 3},
  };
  for (const Case& c : cases) {
    kind(c.kind);
    put32(1044, c.timer);
    // Emptied for each case, because the checks below use it to tell whether this call made a
    // request; a leftover entry would make a case without one, such as variant 5, look at the
    // wrong step.
    steps_at_change.clear();
    EXPECT_EQ(at(fn, 2, false, c.variant), c.events) << c.timer;
    if (!steps_at_change.empty()) { EXPECT_EQ(steps_at_change.back(), c.step); }
    if (steps_at_change.empty()) { EXPECT_EQ(step_byte(), c.step); }
  }
  // Step 3: the effect on every call, the request only while controlled.
  kind(52);
  put8(1755, 0);
  EXPECT_EQ(at(fn, 3, false, 2), (Events{"975 2", "cue 1"}));
  put8(1755, 1);
  EXPECT_EQ(at(fn, 3, false, 2), (Events{"975 2", "cue 1", "change 4 32 3"}));
  // Variant 9 has no follow-up action, so even a controlled actor gets only the periodic effect.
  EXPECT_EQ(at(fn, 3, false, 9), (Events{"975 2", "cue 1"}));
  EXPECT_EQ(at(fn, 4, false, 2), (Events{"975 2"}));
}

// Variant 0x100 must pick the non-zero motion, because the routine compares the whole a1 word, not
// the low byte kept in s1. The motion 59 or 52 action finishes with its step still 1, while the
// others advance to 2 first.
TEST_F(Family4TableATest, SingleMotionActionsOfTablesAAndB) {
  struct Case {
    u32 fn, variant, kind;
    std::string motion;
    bool clears_1527;
    u32 step_after;
  };
  const std::vector<Case> cases = {
      {gt::family4_action_motion59_or_52::address, 0, 84, "motion 59 0 0", true, 1},
      {gt::family4_action_motion59_or_52::address, 0, 51, "motion 59 0 0", true, 1},
      {gt::family4_action_motion59_or_52::address, 0, 61, "motion 52 0 0", true, 1},
      {gt::family4_action_motion89::address, 0, 51, "motion 89 0 0", true, 2},
      {gt::family4_action_motion12_or_15::address, 0, 51, "motion 12 0 0", false, 2},
      {gt::family4_action_motion12_or_15::address, 2, 51, "motion 15 0 0", false, 2},
      {gt::family4_action_motion12_or_15::address, 0x100, 51, "motion 15 0 0", false, 2},
      {gt::family4_action_motion14_or_13::address, 0, 51, "motion 14 0 0", false, 2},
      {gt::family4_action_motion14_or_13::address, 2, 51, "motion 13 0 0", false, 2},
      {gt::family4_action_motion16::address, 0, 51, "motion 16 0 0", false, 2},
      {gt::family4_action_motion10::address, 0, 51, "motion 10 0 0", false, 2},
  };
  for (const Case& c : cases) {
    kind(c.kind);
    put8(640, 2);
    put8(1527, 7);
    EXPECT_EQ(at(c.fn, 0, true, c.variant), Events{c.motion}) << c.motion;
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1527), c.clears_1527 ? 0u : 7u);
    EXPECT_EQ(at(c.fn, 1, false, c.variant), Events{});
    EXPECT_EQ(at(c.fn, 1, true, c.variant), Events{"finish"});
    EXPECT_EQ(step_byte(), c.step_after);
    EXPECT_EQ(at(c.fn, 2, true, c.variant), Events{});
  }
}

TEST_F(Family4TableATest, HoldKindMotion4WritesTheHeldStateOnEveryCall) {
  const u32 fn = gt::family4_action_hold_kind_motion4::address;
  // Step 7 is one the routine has no branch for, which shows that the hold bytes are written
  // before the step is looked at. The motion is passed as ended, yet no finish may follow.
  for (const u32 s : {0u, 1u, 7u}) {
    put8(1204, 0);
    put16(698, 0);
    put16(862, 0);
    put8(1555, 0);
    put8(1527, 3);
    EXPECT_EQ(at(fn, s, true), s == 0 ? Events{"kind_motion 4 0 0"} : Events{});
    EXPECT_EQ(u8_at(1204), 5u);
    EXPECT_EQ(u16_at(698), 5u);
    EXPECT_EQ(u16_at(862), 5u);
    EXPECT_EQ(u8_at(1555), 1u);
    EXPECT_EQ(u8_at(1527), s == 0 ? 0u : 3u);
    EXPECT_EQ(step_byte(), s == 0 ? 1u : s);
  }
}

TEST_F(Family4TableATest, Motion86EmitAndReloadKindParams) {
  logged(gt::actor_emit_object_and_sound::address, "emit", {R_A1, R_A2});
  logged(gt::actor_set_1604_from_kind::address, "1604", {R_A1});
  logged(gt::actor_load_kind_params::address, "params", {R_A1});
  u32 fn = gt::family4_action_motion86_emit::address;
  put8(1527, 3);
  EXPECT_EQ(at(fn, 0, true), Events{"motion 86 0 0"});
  EXPECT_EQ(u8_at(1527), 3u);
  // Makes the frame 184 test succeed. The emit check and the end check are separate, so one call
  // can do both, with the emit first.
  crossed = {184.0f};
  EXPECT_EQ(at(fn, 1, false), Events{"emit 8c00200 0"});
  EXPECT_EQ(at(fn, 1, true), (Events{"emit 8c00200 0", "finish"}));
  EXPECT_EQ(step_byte(), 2u);
  crossed = {};
  EXPECT_EQ(at(fn, 1, false), Events{});
  fn = gt::family4_action_reload_kind_params::address;
  // No motion is started here, so the later finish depends on whatever motion was already playing.
  EXPECT_EQ(at(fn, 0, true), (Events{"1604 0", "params 0"}));
  EXPECT_EQ(at(fn, 1, false), Events{});
  EXPECT_EQ(at(fn, 1, true), Events{"finish"});
  EXPECT_EQ(step_byte(), 2u);
}

class Family4PartnerTest : public Family4TableATest {
 protected:
  static constexpr u32 TABLE = 0x08D40000;
  u32 flag = 0;
  void SetUp() override {
    Family4TableATest::SetUp();
    psp_store_u32(0x09C121B0, TABLE);
    // Returns the whole flag word as set by the test, letting a case try values other than 0 and
    // 1.
    fake_fn(ge::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 342u);
      log("flag");
      reg(R_V0) = flag;
    });
    logged(gt::actor_add_damage_points::address, "damage", {R_A1});
    track(gt::actor_start_kind_speed_entry::address, "speed");
    // The actor's own +1198 value; the search passes over listed actors that hold the same one.
    put16(1198, 4);
    // Read as a signed 16-bit value, 0xFFFE is widened to fffffffe before it reaches the damage
    // call.
    put16(1392, 0xFFFE);
  }
  // Writes list entry i and just the fields the search reads. Only bit 0 of live counts, so a
  // value of 2 stands for an entry to be passed over, and mode goes to the +1198 field compared
  // with the actor's own.
  void listed(u32 i, u32 p, u32 kind, u32 mode, u32 set, u32 number, u32 live = 1) {
    psp_store_u32(TABLE + 4640 + 4 * i, p);
    psp_store_u32(p + 4, live);
    psp_store_u8(p + 488, kind);
    psp_store_u16(p + 1198, mode);
    psp_store_u8(p + 664, set);
    psp_store_u8(p + 665, number);
  }
};

TEST_F(Family4PartnerTest, GateThenTimerOrPartner) {
  const u32 fn = gt::family4_action_wait_for_partner::address;
  put8(1204, 0);
  put16(862, 0);
  put8(640, 2);
  EXPECT_EQ(at(fn, 0, false, 1), Events{});
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(u16_at(862), 5u);
  EXPECT_EQ(at(fn, 1, false, 0), Events{"flag"});
  EXPECT_EQ(step_byte(), 1u);
  flag = 1;
  EXPECT_EQ(at(fn, 1, false, 0), Events{"flag"});
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 18000u);
  // The flag result must equal 1 exactly, so 0x100 does not open the gate. Variant 0x101 does,
  // since its low byte is 1, though the flag is still queried first.
  flag = 0x100;
  set_step(1);
  EXPECT_EQ(at(fn, 1, false, 0x101), Events{"flag"});
  EXPECT_EQ(step_byte(), 2u);
  // Uncontrolled: the timer falls but the end is not noticed.
  put32(1044, 1);
  EXPECT_EQ(at(fn, 2, false), Events{});
  EXPECT_EQ(u32_at(1044), 0u);
  EXPECT_EQ(at(fn, 2, false), Events{});
  EXPECT_EQ(u32_at(1044), 0u);
  put8(1755, 1);
  // With the timer at 0 the wait ends without a partner having answered.
  EXPECT_EQ(at(fn, 2, false), (Events{"damage fffffffe", "speed", "finish"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(u8_at(1315), 0u);
  put8(1204, 0);
  EXPECT_EQ(at(fn, 3, false), Events{});
  EXPECT_EQ(u8_at(1204), 5u);
}

// The search stops at the first actor that is live, of kind 53 or 89 and different in +1198, and
// that one alone decides. An actor at entry 3 in set 6 number 2 therefore keeps the wait going
// even though entry 5 would answer.
TEST_F(Family4PartnerTest, FirstQualifyingActorDecides) {
  const u32 fn = gt::family4_action_wait_for_partner::address;
  // An uncontrolled actor returns before the search, so no case could end without this.
  put8(1755, 1);
  struct Listed {
    u32 i, kind, mode, set, number, live;
  };
  struct Case {
    std::vector<Listed> listed;
    bool ends;
  };
  const std::vector<Case> cases = {
      {{}, false},
      {{{0, 89, 1, 5, 7, 1}}, true},
      {{{3, 53, 1, 6, 1, 1}}, true},
      {{{3, 53, 1, 6, 0, 1}}, true},
      {{{3, 53, 1, 6, 2, 1}, {5, 89, 1, 5, 0, 1}}, false},
      {{{2, 53, 4, 5, 0, 1}, {5, 89, 1, 5, 0, 1}}, true},   // same +1198: passed over
      {{{2, 52, 1, 5, 0, 1}, {5, 89, 1, 5, 0, 1}}, true},   // other kind: passed over
      {{{2, 89, 1, 5, 0, 2}, {19, 53, 1, 5, 0, 1}}, true},  // not live: passed over
      {{{2, 89, 1, 4, 0, 1}}, false},
  };
  u32 k = 0;
  for (const Case& c : cases) {
    // Clears all 20 entries the search covers, or actors from an earlier case would still be
    // found.
    for (u32 i = 0; i < 20; ++i) psp_store_u32(TABLE + 4640 + 4 * i, 0);
    for (const Listed& l : c.listed) listed(l.i, 0x08D60000 + 0x1000 * l.i, l.kind, l.mode, l.set, l.number, l.live);
    // Well above 0, so an ending can only come from a partner; the 99 checked below shows the
    // timer falls once per call either way.
    put32(1044, 100);
    EXPECT_EQ(at(fn, 2, false), c.ends ? (Events{"damage fffffffe", "speed", "finish"}) : Events{}) << k;
    EXPECT_EQ(u32_at(1044), 99u);
    ++k;
  }
}

}  // namespace
