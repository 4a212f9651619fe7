/*
 * Runs family 2's ground handlers and the airborne switch one frame at a time, with the functions
 * they call replaced by logging fakes. A test writes the actor's fields into guest memory, calls a
 * handler at a chosen step, then compares the logged calls and the fields left behind. The fixture
 * puts a fake action setter in the actor's method table and lets a test pick the value returned by
 * the approach step and the frame test. Actor memory persists between steps of one test, so a
 * field that matters must be set again before the next call.
 */
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 SETTER = 0x08C18000;  // the class's action setter, faked

// A call as the expectations name it, read from its entry in call_log.
struct Call {
  u32 fn, a0, a1, a2, a3, t0, t1, t2;
  // First float argument, read from the float slots of the log entry rather than from its integer
  // ones.
  f32 f12;
};

// Builds the fake actor and offers the helpers the tests share. The tests use raw byte offsets, so
// a changed actor layout shows up here as a failure: 469 is the step, 665 the action number, 804
// the motion id, 1044 the action timer, 188 the layer flags.
class Family2GroundTest : public TaskCoreTest {
 protected:
  u32 answer = 0;  // approach step and frame test
  // Filled while the effect call runs, because the vector lives in the down handler's stack frame,
  // which is gone once the handler returns.
  f32 vector_seen[3] = {};

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VTABLE);
    // Handlers find the setter through two loads, the actor's first word and then this slot, so
    // both stores are needed before a step that asks for another action.
    psp_store_u32(VTABLE + 136, SETTER);
    for (const u32 fn : std::initializer_list<u32>{
             SETTER, gt::actor_set_motion::address, gt::fam2_enter_action_0_1::address, gt::actor_set_byte_975::address,
             gt::actor_request_sound::address, ge::model_joint_position_get::address, gt::actor_turn_toward_target::address,
             ge::actor_flags_set::address, ge::actor_flags_clear::address}) {
      fake_logged(fn);
    }
    fake_logged(gt::behaviour_call_by_state_phase::address, "", [this] {
      for (u32 i = 0; i < 3; ++i) vector_seen[i] = psp_load_float(reg(R_A2) + 4 * i);
    });
    // The value has no meaning of its own here; the down test looks for it in a3 of the sound
    // request, which proves the result is passed on.
    fake_logged(ge::object_sound_flags::address, "", [this] {
      reg(R_V0) = 0x60;
    });
    // Both fakes can share one answer because no handler tested here calls the two functions in
    // the same frame. The value is read at call time, so a test may change it between steps.
    for (const u32 fn : {u32{gt::actor_approach_step::address}, u32{ge::animation_frame_reached_test::address}}) {
      fake_logged(fn, "", [this, fn] {
        reg(R_V0) = answer;
      });
    }
  }
  std::vector<Call> log() const {
    std::vector<Call> out;
    // Integer slots 4 to 6 of the log entry are the fifth to seventh arguments, which the handlers
    // pass in t0 to t2.
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.a[6], c.f[0]});
    return out;
  }
  // Runs one frame of a handler at step s. The log is emptied first, so later checks see this
  // frame's calls alone, and the stack pointer must come back to its start, which catches a frame
  // opened but not closed.
  void step(u32 fn, u32 s) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, s);
    reg(R_A0) = ACTOR;
    // A recognisable value in a1, so that an argument the handler forgot to set does not match by
    // chance.
    reg(R_A1) = 0x5555;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  std::vector<u32> fns() const {
    std::vector<u32> f;
    for (const Call& c : log()) f.push_back(c.fn);
    return f;
  }
  // Searches from the end, so the latest call of fn wins. Returns a copy, since log() builds a new
  // vector each time.
  Call last(u32 fn) const {
    const std::vector<Call> calls = log();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
      if (it->fn == fn) return *it;
    }
    ADD_FAILURE() << "no call of " << fn;
    return log().front();
  }
  void expect_motion(u32 record, u32 blend = 0) {
    const Call& c = last(gt::actor_set_motion::address);
    EXPECT_EQ(c.a0, ACTOR);
    EXPECT_EQ(c.a1, record);
    EXPECT_EQ(c.a2, blend);
    EXPECT_EQ(c.a3, 0u);
  }
  // Checks the latest setter request: group, action and the third argument, in that order.
  void expect_set(u32 g, u32 a, u32 m) {
    const Call& c = last(SETTER);
    EXPECT_EQ(c.a0, ACTOR);
    EXPECT_EQ(c.a1, g);
    EXPECT_EQ(c.a2, a);
    EXPECT_EQ(c.a3, m);
  }
  u32 u8_at(u32 o) const { return psp_load_u8(ACTOR + o); }
  u32 u32_at(u32 o) const { return psp_load_u32(ACTOR + o); }
};

constexpr u32 MOTION = gt::actor_set_motion::address;
constexpr u32 END01 = gt::fam2_enter_action_0_1::address;

// Each row runs a switch with the step at 0, so the first calls and the motion record identify the
// handler chosen. Actions 5 in group 0 and 3 in group 1 have no handler and must call nothing.
TEST_F(Family2GroundTest, GroupSwitchesCopyThePairAndPickTheHandler) {
  struct Row {
    u32 fn, action;
    std::vector<u32> first;  // the calls of the handler's step 0
    bool copies;
  };
  const std::vector<Row> rows = {
      {gt::fam2_group0_run_action::address, 4, {MOTION}, true},
      {gt::fam2_group0_run_action::address, 3, {gt::actor_set_byte_975::address, MOTION}, true},
      {gt::fam2_group0_run_action::address, 2, {MOTION}, true},
      {gt::fam2_group0_run_action::address, 1, {MOTION}, true},
      {gt::fam2_group0_run_action::address, 0, {}, true},
      {gt::fam2_group0_run_action::address, 5, {}, true},
      {gt::fam2_group1_run_action::address, 2, {ge::actor_flags_set::address, MOTION}, false},
      {gt::fam2_group1_run_action::address, 1, {MOTION}, false},
      {gt::fam2_group1_run_action::address, 0, {MOTION}, false},
      {gt::fam2_group1_run_action::address, 3, {}, false},
  };
  // Motion records by group, then action. The zeros are fillers: action 0 of group 0 starts no
  // motion, and the rows without calls never look here.
  const u32 records[2][5] = {{0, 5, 19, 21, 22}, {8, 9, 6, 0, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.action);
    psp_store_u8(ACTOR + 664, 0x33);
    psp_store_u8(ACTOR + 665, r.action);
    // Marker bytes for the last pair. Group 0 overwrites them with 0x33 and the action, even for
    // the unhandled action 5, while group 1 must leave them alone.
    psp_store_u8(ACTOR + 1120, 0xEE);
    psp_store_u8(ACTOR + 1121, 0xEE);
    // Motion id 0 matches no record, so the idle and motion 19 really start, and the down handler
    // takes its motion 21 path to step 1 instead of going straight to step 2.
    psp_store_u16(ACTOR + 804, 0);
    step(r.fn, 0);
    EXPECT_EQ(fns(), r.first);
    if (!r.first.empty()) {
      expect_motion(records[r.fn == gt::fam2_group1_run_action::address][r.action]);
      EXPECT_EQ(u8_at(469), 1u);
    }
    EXPECT_EQ(u8_at(1120), r.copies ? 0x33u : 0xEEu);
    EXPECT_EQ(u8_at(1121), r.copies ? r.action : 0xEEu);
  }
}

TEST_F(Family2GroundTest, IdleWaitsAccordingToTheRandomValue) {
  // The low two bits of the seed count: 6 & 3 is 2, giving 30 * 3 = 90 frames, and 0xFFFF & 3 is
  // 3, giving 120.
  for (const auto& [seed, timer] : {std::pair<u16, u32>{0, 30}, {1, 60}, {6, 90}, {0xFFFF, 120}}) {
    SCOPED_TRACE(seed);
    psp_store_u16(ACTOR + 802, seed);
    psp_store_u8(ACTOR + 640, 2);
    psp_store_u16(ACTOR + 804, 1005);  // motion 5 already shows: not restarted
    step(gt::fam2_ground_idle::address, 0);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(u32_at(1044), timer);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(469), 1u);
  }
  psp_store_u16(ACTOR + 804, 1019);
  step(gt::fam2_ground_idle::address, 0);
  expect_motion(5);
  // The timer is decremented before a signed test, so 1 becomes 0 and ends, and 0 becomes -1 and
  // ends too. 0x80000000 wraps to 0x7FFFFFFF, which is positive, and goes on.
  for (const auto& [before, ends] : {std::pair<u32, bool>{3, false}, {2, false}, {1, true}, {0, true}, {0x80000000, false}}) {
    SCOPED_TRACE(before);
    psp_store_u32(ACTOR + 1044, before);
    step(gt::fam2_ground_idle::address, 1);
    EXPECT_EQ(u32_at(1044), before - 1);
    EXPECT_EQ(fns(), ends ? std::vector<u32>{END01} : std::vector<u32>{});
  }
  step(gt::fam2_ground_idle::address, 2);
  EXPECT_TRUE(log().empty());
}

TEST_F(Family2GroundTest, SingleMotionAndGetUpEndWithTheirMotion) {
  // The id is 1000 plus the record, so 1019 means motion 19 already plays and must not be
  // restarted.
  psp_store_u16(ACTOR + 804, 1019);
  step(gt::fam2_ground_play_motion19::address, 0);
  EXPECT_TRUE(log().empty());
  psp_store_u16(ACTOR + 804, 1005);
  psp_store_u8(ACTOR + 640, 2);
  step(gt::fam2_ground_play_motion19::address, 0);
  expect_motion(19);
  EXPECT_EQ(u8_at(640), 0u);
  psp_store_u16(ACTOR + 188, 1);
  step(gt::fam2_ground_play_motion19::address, 1);
  EXPECT_TRUE(log().empty());
  // All bits but the lowest are set: the end of the motion depends on bit 0 alone.
  psp_store_u16(ACTOR + 188, 0xFFFE);
  step(gt::fam2_ground_play_motion19::address, 1);
  EXPECT_EQ(fns(), std::vector<u32>{END01});
  step(gt::fam2_ground_play_motion19::address, 2);
  EXPECT_TRUE(log().empty());

  psp_store_u8(ACTOR + 640, 2);
  psp_store_u8(ACTOR + 1206, 0);
  step(gt::fam2_ground_get_up::address, 0);
  expect_motion(22);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(1206), 2u);
  EXPECT_EQ(u8_at(469), 1u);
  psp_store_u16(ACTOR + 188, 1);
  // Cleared so that the next check proves step 1 writes the down mark again in each frame, not
  // just in step 0.
  psp_store_u8(ACTOR + 1206, 0);
  step(gt::fam2_ground_get_up::address, 1);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(u8_at(1206), 2u);
  psp_store_u16(ACTOR + 188, 0);
  step(gt::fam2_ground_get_up::address, 1);
  EXPECT_EQ(fns(), std::vector<u32>{END01});
  EXPECT_EQ(u8_at(1206), 0u);
  EXPECT_EQ(u8_at(469), 2u);
  // Once the action has ended, step 2 must leave the mark untouched, whatever it holds.
  psp_store_u8(ACTOR + 1206, 7);
  step(gt::fam2_ground_get_up::address, 2);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(u8_at(1206), 7u);
}

TEST_F(Family2GroundTest, DownLiesUntilItsTimerThenAsksToGetUp) {
  // Holds in every step, because the down handler makes this call and writes the mark before it
  // looks at the step.
  const auto marked = [&] {
    EXPECT_EQ(log().front().fn, gt::actor_set_byte_975::address);
    EXPECT_EQ(log().front().a1, 2u);
    EXPECT_EQ(u8_at(1206), 2u);
  };
  psp_store_u8(ACTOR + 640, 2);
  // Motion 14 showing skips the fall: the handler starts motion 16 and goes straight to step 2.
  // With 1013 below it plays motion 21 first and enters step 2 when that ends.
  psp_store_u16(ACTOR + 804, 1014);
  step(gt::fam2_ground_down::address, 0);
  marked();
  expect_motion(16);
  EXPECT_EQ(u8_at(469), 2u);
  EXPECT_EQ(u8_at(640), 0u);
  psp_store_u16(ACTOR + 804, 1013);
  step(gt::fam2_ground_down::address, 0);
  expect_motion(21);
  EXPECT_EQ(u8_at(469), 1u);
  psp_store_u16(ACTOR + 188, 1);
  step(gt::fam2_ground_down::address, 1);
  EXPECT_EQ(fns(), std::vector<u32>{gt::actor_set_byte_975::address});
  psp_store_u16(ACTOR + 188, 0);
  step(gt::fam2_ground_down::address, 1);
  expect_motion(16);
  EXPECT_EQ(u8_at(469), 2u);

  // Lying: the effect call every frame, kind 80's sound on multiples of 135.
  psp_store_u8(ACTOR + 488, 80);
  // A byte with its top bit set, to prove sign extension: it must reach the sound request as
  // 0xFFFFFFF6, while the other table's 5 stays 5.
  psp_store_u8(0x089AA1C8 + 80, 0xF6);  // -10
  psp_store_u8(0x089AB79C + 80, 0x05);
  struct Row {
    u32 before;
    bool sound, ends;
  };
  // The sound test uses the timer before the decrement. So 270 sounds, 271 does not, 1 ends
  // silently, and 0 both sounds and ends, since its remainder is 0 as well. The division is
  // signed, so -135 also counts as a multiple.
  const Row rows[] = {{271, false, false}, {270, true, false}, {135, true, false}, {2, false, false},
                      {1, false, true},    {0, true, true},    {0xFFFFFF79, true, true}};  // -135
  for (const Row& r : rows) {
    SCOPED_TRACE(r.before);
    psp_store_u32(ACTOR + 1044, r.before);
    step(gt::fam2_ground_down::address, 2);
    marked();
    const Call& b = last(gt::behaviour_call_by_state_phase::address);
    EXPECT_EQ(b.a1, 8u);
    EXPECT_EQ(b.a2, STACK_TOP - 48 + 32);
    EXPECT_EQ(b.f12, 0.6f);
    EXPECT_EQ(vector_seen[0], 0.0f);
    EXPECT_EQ(vector_seen[1], 0.0f);
    EXPECT_EQ(vector_seen[2], 20.0f);
    std::vector<u32> expected = {gt::actor_set_byte_975::address, gt::behaviour_call_by_state_phase::address};
    if (r.sound) {
      expected.insert(expected.end(), {ge::model_joint_position_get::address, ge::object_sound_flags::address,
                                       gt::actor_request_sound::address});
    }
    if (r.ends) expected.push_back(SETTER);
    EXPECT_EQ(fns(), expected);
    if (r.sound) {
      const Call& j = last(ge::model_joint_position_get::address);
      EXPECT_EQ(j.a1, STACK_TOP - 48 + 16);
      EXPECT_EQ(j.a2, 0u);
      const Call& s = last(gt::actor_request_sound::address);
      EXPECT_EQ(s.a1, 43u);
      EXPECT_EQ(s.a2, 0xFFFFFFF6u);
      EXPECT_EQ(s.a3, 0x60u);
      EXPECT_EQ(s.t0, 5u);
      EXPECT_EQ(s.t1, 0u);
      EXPECT_EQ(s.t2, STACK_TOP - 48 + 16);
    }
    if (r.ends) expect_set(0, 4, 4);
    EXPECT_EQ(u8_at(469), r.ends ? 3u : 2u);
    EXPECT_EQ(u32_at(1044), r.before - 1);
  }
  // 270 would sound for kind 80; kind 79 gets the effect call only.
  psp_store_u8(ACTOR + 488, 79);
  psp_store_u32(ACTOR + 1044, 270);
  step(gt::fam2_ground_down::address, 2);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_byte_975::address, gt::behaviour_call_by_state_phase::address}));

  // Any nonzero value counts as controlled. The step stays 3 after the request, so the handler
  // asks again each frame until the action really changes.
  for (const auto& [controlled, asks] : {std::pair<u32, bool>{0, false}, {1, true}, {2, true}}) {
    psp_store_u8(ACTOR + 1755, controlled);
    step(gt::fam2_ground_down::address, 3);
    const std::vector<u32> expected =
        asks ? std::vector<u32>{gt::actor_set_byte_975::address, SETTER} : std::vector<u32>{gt::actor_set_byte_975::address};
    EXPECT_EQ(fns(), expected);
    if (asks) expect_set(0, 4, 4);
    EXPECT_EQ(u8_at(469), 3u);
  }
}

TEST_F(Family2GroundTest, ApproachesEndWhenTheBudgetOrTheTimerRunsOut) {
  for (const auto& [fn, record, fast] : {std::tuple<u32, u32, bool>{gt::fam2_approach_motion8::address, 8, true},
                                         std::tuple<u32, u32, bool>{gt::fam2_approach_motion9::address, 9, false}}) {
    SCOPED_TRACE(record);
    // The speed is reset to 1.0 for each kind, so 1.2 can only come from the handler: motion 8
    // with kind 24 sets it, motion 9 never does.
    for (const u32 kind : {24u, 23u}) {
      psp_store_u8(ACTOR + 488, kind);
      psp_store_float(ACTOR + 1200, 1.0f);
      psp_store_u8(ACTOR + 640, 2);
      step(fn, 0);
      expect_motion(record);
      EXPECT_EQ(u8_at(640), 0u);
      EXPECT_EQ(psp_load_float(ACTOR + 1200), fast && kind == 24 ? 1.2f : 1.0f);
    }
    psp_store_u8(ACTOR + 1591, 1);
    // One frame left, so a timer wrongly counted down on the aim-flag path would show at once.
    psp_store_u32(ACTOR + 1044, 1);
    // Only the low byte of the result is compared with 1, so 0x201 ends the walk and 2 does not.
    for (const auto& [result, ends] : {std::pair<u32, bool>{0, false}, {2, false}, {0x201, true}, {1, true}}) {
      answer = result;
      step(fn, 1);
      const Call c = log().front();
      EXPECT_EQ(c.fn, gt::actor_approach_step::address);
      EXPECT_EQ(c.a1, 64u);
      EXPECT_EQ(c.a2, 1u);
      EXPECT_EQ(log().size(), ends ? 2u : 1u);
      EXPECT_EQ(u32_at(1044), 1u);  // the timer waits while the aim flag is set
    }
    psp_store_u8(ACTOR + 1591, 0);
    for (const auto& [before, ends] : {std::pair<u32, bool>{2, false}, {1, true}, {0, true}}) {
      psp_store_u32(ACTOR + 1044, before);
      step(fn, 1);
      EXPECT_EQ(fns(), ends ? std::vector<u32>{END01} : std::vector<u32>{});
      EXPECT_EQ(u32_at(1044), before - 1);
    }
    step(fn, 2);
    EXPECT_TRUE(log().empty());
  }
}

TEST_F(Family2GroundTest, TurnOnTheSpotHoldsTheTargetFlagThroughMotionsSixAndSeven) {
  const std::vector<u32> turning = {gt::actor_turn_toward_target::address, ge::animation_frame_reached_test::address};
  psp_store_u8(ACTOR + 640, 2);
  step(gt::fam2_turn_to_target_motions_6_7::address, 0);
  EXPECT_EQ(fns(), (std::vector<u32>{ge::actor_flags_set::address, MOTION}));
  EXPECT_EQ(log()[0].a1, 0x20000u);
  expect_motion(6);
  EXPECT_EQ(u8_at(640), 0u);
  // The whole result must equal 1 here, so 2 keeps the actor turning in motion 6, unlike the
  // masked test in the approaches.
  for (const u32 reached : {0u, 2u}) {
    answer = reached;
    step(gt::fam2_turn_to_target_motions_6_7::address, 1);
    EXPECT_EQ(fns(), turning);
    EXPECT_EQ(log()[0].a1, 1820u);
    EXPECT_EQ(log()[0].a2, 0u);
    EXPECT_EQ(log()[1].a0, ACTOR + 128);
    EXPECT_EQ(log()[1].a1, 0u);
    EXPECT_EQ(log()[1].f12, 16.0f);
    EXPECT_EQ(u8_at(469), 1u);
  }
  answer = 1;
  step(gt::fam2_turn_to_target_motions_6_7::address, 1);
  // Motion 7 is the one motion in these handlers started with a nonzero third argument, 10.
  expect_motion(7, 10);
  EXPECT_EQ(u8_at(469), 2u);
  psp_store_u16(ACTOR + 188, 1);
  step(gt::fam2_turn_to_target_motions_6_7::address, 2);
  EXPECT_EQ(fns(), std::vector<u32>{gt::actor_turn_toward_target::address});
  psp_store_u16(ACTOR + 188, 0);
  step(gt::fam2_turn_to_target_motions_6_7::address, 2);
  // The order matters: the target flag is released before the action ends, and the last frame
  // still turns first.
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_turn_toward_target::address, ge::actor_flags_clear::address, END01}));
  EXPECT_EQ(log()[1].a1, 0x20000u);
  EXPECT_EQ(u8_at(469), 3u);
}

TEST_F(Family2GroundTest, AirborneSwitchCallsTheCasesHandlerWithItsVariant) {
  const u32 handlers[17] = {gt::fam2_curve_flight_motion2::address, gt::fam2_curve_flight_motion3::address,
                            gt::fam2_take_off_and_land::address,    gt::fam2_hover::address,
                            gt::fam2_take_off_to_hover::address,    gt::fam2_fly_to_target_point::address,
                            gt::fam2_descend_and_land::address,     gt::fam2_curve_flight_motion3::address,
                            gt::fam2_act_dash_once::address,        gt::fam2_act_drift_turning::address,
                            gt::fam2_act_dash_repeat::address,      gt::fam2_fly_to_target_point::address,
                            gt::fam2_act_turn_to_point::address,    gt::fam2_act_match_height::address,
                            gt::fam2_act_wait_tally::address,       gt::fam2_act_descend_fade_in::address,
                            gt::fam2_act_match_height::address};
  // Cases without a variant leave a1 as the switch set it, holding the table's address.
  const u32 variants[17] = {0, 0, 0, GROUP2_CASES, GROUP2_CASES, GROUP2_CASES, GROUP2_CASES, 1, GROUP2_CASES, GROUP2_CASES, GROUP2_CASES, GROUP2_CASES, GROUP2_CASES, 0,
                            GROUP2_CASES, GROUP2_CASES, 1};
  for (const u32 h : handlers) fake_logged(h);
  // Fills the table backwards, with case entries 16 bytes apart, to prove the jump goes through
  // the table and not by a fixed order. Action 0 gets 0x09b106d4 + 256 = 0x09b107d4, the last
  // case, which calls the height handler with variant 1.
  for (u32 a = 0; a < 17; ++a) psp_store_u32(GROUP2_CASES + 4 * a, 0x09b106d4 + 16 * (16 - a));
  // A valid entry just past the end: if the switch let action 17 through, a handler would be
  // logged and the test would fail.
  psp_store_u32(GROUP2_CASES + 4 * 17, 0x09b106d4);
  for (u32 action = 0; action < 19; ++action) {
    SCOPED_TRACE(action);
    psp_store_u8(ACTOR + 665, action);
    step(gt::fam2_group2_run_action::address, 0);
    if (action >= 17) {
      EXPECT_TRUE(log().empty());
      continue;
    }
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].fn, handlers[16 - action]);
    EXPECT_EQ(log()[0].a0, ACTOR);
    EXPECT_EQ(log()[0].a1, variants[16 - action]);
  }
}

}  // namespace
