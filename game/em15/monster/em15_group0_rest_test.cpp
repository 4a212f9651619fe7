// The em15 group-0 restoring, timed and single-motion actions: their steps, the frame cues of
// the cued restore, the hit-point amounts, the countdowns and the repeated successor requests.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

using Names = std::vector<std::string>;

// Runs each handler for one call at a chosen step, with its callees replaced by recorders, and
// compares the ordered log, the stored step and the actor's fields. The tests steer a handler
// through a few inputs: whether layer 0 is running, the timer, the control flag and the set of
// crossed frames. Those inputs persist between calls until a test changes them, so the order of
// the statements in a test matters, while the log is expected to hold the latest call only. Since
// the idle call and the requests are only recorded, the step that the handler itself stored can
// still be read afterwards.
class Em15Group0RestTest : public Em15ActionFixture {
 protected:
  std::set<f32> crossed;  // the layer-0 frames the window test reports crossed
  // Holds every frame the handler asked about, in order, crossed or not; go empties it before each
  // run.
  std::vector<f32> tested;
  // Copied during the emission call, because the vector lies in the handler's own stack frame,
  // which is released on return.
  std::vector<f32> vector_seen;

  void SetUp() override {
    Em15ActionFixture::SetUp();
    // The number is how many integer argument registers go into the log, so an expectation covers
    // exactly those and nothing about the rest.
    note(gt::actor_set_byte_975::address, "975", 2);
    note(gt::actor_set_motion::address, "motion", 4);
    note(gt::actor_set_1604_from_kind::address, "1604", 2);
    note(gt::actor_load_kind_params::address, "kind", 2);
    note(gt::actor_add_hp_clamped::address, "hp", 2);
    note(gt::actor_add_clamped_1172::address, "1172", 2);
    note(gt::actor_add_clamped_1176::address, "1176", 2);
    note(gt::actor_clear_bytes_1323_1353::address, "clear1323", 1);
    note(gt::actor_clear_bytes_1324_1352::address, "clear1324", 1);
    note(gt::actor_joint_sound::address, "sound", 4);
    note(gt::actor_hp_regen_step::address, "regen", 4);
    note(gt::actor_clear_byte_1350::address, "clear1350", 1);
    // The final true also records f12, the spawn size, which the cue test reads from f12_seen
    // apart from the log.
    note(gs::spawn_class14_at_entity_point::address, "spawn", 3, true);
    note(em::em15_action_end_idle::address, "idle", 1);
    // Checks the animator and layer arguments on every query and answers from the crossed set.
    // Exact float comparison works since both sides use the same literals.
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      // Logs only the first two arguments; the third is a stack address, so what it points to is
      // checked through vector_seen.
      log.push_back({"emit", {reg(R_A0), reg(R_A1)}});
      vector_seen = {psp_load_float(reg(R_A2)), psp_load_float(reg(R_A2) + 4), psp_load_float(reg(R_A2) + 8),
                     guest_regs.f[12]};
    });
  }
  void go(u32 fn, u32 step) {
    tested.clear();
    run(fn, step);
  }
  static Call spawn(u32 point, u32 flags) { return {"spawn", {ACTOR, point, flags}}; }
  static Call c975(u32 v) { return {"975", {ACTOR, v}}; }
  static Call c1176() { return {"1176", {ACTOR, 222}}; }
};

TEST_F(Em15Group0RestTest, CuedRestoreStartsUnderKindRowOne) {
  // If step 0 fell through into step 1, this ended motion would bring the heal and motion 59 into
  // the log at once.
  running(false, 0);  // an ended motion is not tested in step 0
  go(em::em15_action_restore_cued::address, 0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log, (std::vector<Call>{c975(3), motion(79), {"1604", {ACTOR, 1}}, {"kind", {ACTOR, 1}}, c1176()}));
  EXPECT_TRUE(tested.empty());
}

TEST_F(Em15Group0RestTest, CuedRestoreFrameCues) {
  running(true, 0);
  struct Case { std::set<f32> crossed; std::vector<Call> effects; std::vector<f32> sizes; };
  const Call sound{"sound", {ACTOR, 38, 35, 0}};
  // Expected spawns follow the order of the table rows, not of the frames: with 138, 210 and 106
  // crossed, the spawn for 106 comes last because its row is the fourth.
  const Case cases[] = {
      {{}, {}, {}},
      {{170.0f}, {sound, spawn(7, 0), spawn(15, 0)}, {5.0f, 1.0f}},  // rows 1 and 6 both fire
      {{56.0f, 108.0f}, {sound, spawn(7, 0)}, {5.0f}},                // row 1 fires once
      {{218.0f}, {spawn(7, 0)}, {2.5f}},
      {{52.0f}, {spawn(8, 0)}, {1.0f}},
      {{130.0f}, {spawn(6, 0)}, {1.0f}},
      {{124.0f}, {spawn(6, 1)}, {1.0f}},
      {{192.0f}, {spawn(16, 0)}, {1.0f}},
      {{138.0f, 210.0f, 106.0f}, {sound, spawn(7, 0), spawn(7, 0), spawn(6, 0)}, {5.0f, 2.5f, 1.0f}},
  };
  for (const Case& c : cases) {
    crossed = c.crossed;
    go(em::em15_action_restore_cued::address, 1);
    // The class byte comes first and the 1176 addition last whatever the cues do, so each case
    // lists only what happens between them.
    std::vector<Call> expected{c975(3)};
    expected.insert(expected.end(), c.effects.begin(), c.effects.end());
    expected.push_back(c1176());
    EXPECT_EQ(log, expected);
    EXPECT_EQ(f12_seen, c.sizes);
    EXPECT_EQ(step(), 1u);
  }
  // With nothing crossed no row stops early, so the list shows all 13 frames in table order, 170
  // twice. None of the unused zero entries may appear in it.
  crossed.clear();
  go(em::em15_action_restore_cued::address, 1);
  EXPECT_EQ(tested, (std::vector<f32>{56, 108, 126, 138, 170, 210, 218, 52, 106, 130, 124, 170, 192}));
}

TEST_F(Em15Group0RestTest, CuedRestoreHealsAndEnds) {
  struct Case { u16 max; u32 amount; };
  // Covers truncation on both sides of one point, 19 * 0.05 = 0.95 giving 0 and 20 giving 1, and
  // the signed reading of the maximum.
  for (const Case c : {Case{1000, 50}, Case{19, 0}, Case{20, 1}, Case{0xFFEC, 0xFFFFFFFF}}) {  // -20 gives -1
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, c.max);
    running(false, 0);
    // A cue in the same call as the motion's end: its spawn has to be logged before motion 59.
    crossed = {52.0f};
    go(em::em15_action_restore_cued::address, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, (std::vector<Call>{c975(3), spawn(8, 0), motion(59), {"hp", {ACTOR, c.amount}}, c1176()}));
  }
  crossed.clear();
  running(true, 0);
  go(em::em15_action_restore_cued::address, 2);
  EXPECT_EQ(log, (std::vector<Call>{c975(3), c1176()}));
  running(false, 0);
  go(em::em15_action_restore_cued::address, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (std::vector<Call>{c975(3), {"1604", {ACTOR, 0}}, {"kind", {ACTOR, 0}}, {"clear1323", {ACTOR}},
                                    idle(), c1176()}));
  // After the end only the two per-call writes remain; a second idle call here would mean that
  // step 3 is being handled.
  go(em::em15_action_restore_cued::address, 3);
  EXPECT_EQ(log, (std::vector<Call>{c975(3), c1176()}));
}

TEST_F(Em15Group0RestTest, RestoreFillsTheCounterAndEnds) {
  const u32 fn = em::em15_action_restore::address;
  go(fn, 0);
  EXPECT_EQ(log, (std::vector<Call>{c975(3), motion(79), {"1604", {ACTOR, 1}}, {"kind", {ACTOR, 1}}}));
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 400);
  // An arbitrary value that turns up nowhere else in the handler, so finding it in the log shows
  // that the amount was read from the limit field.
  psp_store_u32(ACTOR + GAME_ACTOR_COUNTER_A_LIMIT, 0x1234);
  running(true, 0);
  go(fn, 1);
  EXPECT_EQ(log, (std::vector<Call>{c975(3)}));
  running(false, 0);
  go(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{c975(3), motion(59), {"1172", {ACTOR, 0x1234}}, {"clear1324", {ACTOR}},
                                    {"hp", {ACTOR, 20}}}));
  running(true, 0);
  go(fn, 2);
  EXPECT_EQ(log, (std::vector<Call>{c975(3)}));
  running(false, 0);
  go(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (std::vector<Call>{c975(3), {"1604", {ACTOR, 0}}, {"kind", {ACTOR, 0}}, idle()}));
  go(fn, 3);
  EXPECT_EQ(log, (std::vector<Call>{c975(3)}));
}

TEST_F(Em15Group0RestTest, Motion79HandsOverAtFrame200) {
  const u32 fn = em::em15_action_motion79_to_0_40::address;
  go(fn, 0);
  EXPECT_EQ(log, (std::vector<Call>{c975(3), motion(79), {"1604", {ACTOR, 1}}, {"kind", {ACTOR, 1}}}));
  // An ended motion with no crossing at 200 must leave the step at 1.
  running(false, 0);
  go(fn, 1);
  EXPECT_EQ(tested, std::vector<f32>{200.0f});
  EXPECT_EQ(step(), 1u);  // the motion's end is not waited for
  // Cleared before the crossing to show that the first request does not depend on the flag, while
  // the call in step 2 does.
  controlled(false);
  crossed = {200.0f};
  go(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{c975(3), request(0, 40, 4)}));
  go(fn, 2);
  EXPECT_EQ(log, (std::vector<Call>{c975(3)}));
  controlled(true);
  go(fn, 2);
  EXPECT_EQ(log, (std::vector<Call>{c975(3), request(0, 40, 4)}));
  // Nothing handles step 3, so even with the control flag set no further request is made.
  go(fn, 3);
  EXPECT_EQ(log, (std::vector<Call>{c975(3)}));
}

TEST_F(Em15Group0RestTest, Motion59LetsTheRunningMotionFinish) {
  const u32 fn = em::em15_action_motion59_to_idle::address;
  // Set to a non-zero value so that a start which cleared the ground byte, as the motion-to-idle
  // bodies do, would be noticed.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  go(fn, 0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(log, (std::vector<Call>{{"1604", {ACTOR, 0}}, {"kind", {ACTOR, 0}}}));
  running(true, 0);
  go(fn, 1);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  go(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, std::vector<Call>{motion(59)});
  running(true, 0);
  go(fn, 2);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  go(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, std::vector<Call>{idle()});
  go(fn, 3);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em15Group0RestTest, TwoMotionHolds) {
  struct Case { u32 fn, opening, held, period, index; bool clears_1350; };
  const Case cases[] = {{em::em15_action_timed_regen_to_0_23::address, 32, 31, 12, 23, true},
                        {em::em15_action_timed_regen_to_0_24::address, 39, 34, 5, 24, false},
                        {em::em15_action_timed_to_0_24::address, 38, 34, 0, 24, false},
                        {em::em15_action_timed_to_0_28::address, 38, 34, 0, 28, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.fn);
    // A small count that differs from 9000, so the later check tells a hold that sets its own
    // timer from one that leaves it alone.
    set_timer(3);
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    // Bits 1 and 2 are both set and only bit 2 may go, which shows that the start does not clear
    // the whole field.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
    go(c.fn, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
    EXPECT_EQ(log, (std::vector<Call>{c975(2), motion(c.opening), {"kind", {ACTOR, 1}}}));
    EXPECT_EQ(timer(), c.period ? 9000u : 3u);
    running(true, 0);
    go(c.fn, 1);
    EXPECT_EQ(log, (std::vector<Call>{c975(2)}));
    running(false, 0);
    go(c.fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, (std::vector<Call>{c975(2), motion(c.held)}));
    // Two calls of step 2 are enough: the first lowers the count to 1 and stays, the second
    // reaches 0 and hands over.
    set_timer(2);
    // An odd maximum makes the truncation visible: half of 1001 is 500.5 and the limit must be
    // 500.
    psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 1001);
    const std::vector<Call> regen = c.period ? std::vector<Call>{{"regen", {ACTOR, 1, 500, c.period}}}
                                             : std::vector<Call>{};
    std::vector<Call> expected{c975(2)};
    expected.insert(expected.end(), regen.begin(), regen.end());
    go(c.fn, 2);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(timer(), 1u);
    controlled(false);
    go(c.fn, 2);  // the count runs out: the request whatever the control flag holds
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(timer(), 0u);
    // The clearing has to stand after the regeneration, which still runs on the last call, and
    // before the request.
    if (c.clears_1350) expected.push_back({"clear1350", {ACTOR}});
    expected.push_back(request(0, c.index, 4));
    EXPECT_EQ(log, expected);
    go(c.fn, 3);
    EXPECT_EQ(log, (std::vector<Call>{c975(2)}));
    controlled(true);
    go(c.fn, 3);
    EXPECT_EQ(log, (std::vector<Call>{c975(2), request(0, c.index, 4)}));
    go(c.fn, 4);
    EXPECT_EQ(log, (std::vector<Call>{c975(2)}));
    for (const u32 start : {0u, 0xFFFFFFF0u}) {  // a count at 0 or below ends at once
      set_timer(start);
      go(c.fn, 2);
      EXPECT_EQ(step(), 3u) << start;
    }
  }
}

TEST_F(Em15Group0RestTest, EmittingHolds) {
  for (const auto& [fn, index] : {std::pair<u32, u32>{em::em15_action_timed_emit_to_4_15::address, 15u},
                                  std::pair<u32, u32>{em::em15_action_timed_emit_to_4_16::address, 16u}}) {
    SCOPED_TRACE(index);
    const Call emit{"emit", {ACTOR, 34}}, sound{"sound", {ACTOR, 89, 35, 0}};
    // Not a multiple of 135, and step 0 does not count it down, so the start is expected without a
    // sound.
    set_timer(300);
    go(fn, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(log, (std::vector<Call>{c975(2), motion(97), {"kind", {ACTOR, 1}}, emit}));
    EXPECT_EQ(vector_seen, (std::vector<f32>{0.0f, 10.0f, 140.0f, 1.6f}));
    EXPECT_EQ(timer(), 300u);
    set_timer(136);  // counted down to 135 first: the sound plays
    go(fn, 1);
    EXPECT_EQ(log, (std::vector<Call>{c975(2), emit, sound}));
    // The count is now 134, so the sound belongs to a single call.
    go(fn, 1);
    EXPECT_EQ(log, (std::vector<Call>{c975(2), emit}));
    controlled(false);
    set_timer(1);
    go(fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, (std::vector<Call>{c975(2), request(4, index, 3), emit, sound}));
    // With the control flag clear there is no request, yet the emission goes on, and the sound
    // too, because step 2 leaves the timer at 0.
    go(fn, 2);
    EXPECT_EQ(log, (std::vector<Call>{c975(2), emit, sound}));  // still at 0
    controlled(true);
    go(fn, 2);
    EXPECT_EQ(log, (std::vector<Call>{c975(2), request(4, index, 3), emit, sound}));
    // Step 7 has no branch, so the value reaches the division unchanged. Read as unsigned it would
    // leave a remainder of 76; the expected sound shows that the division is signed.
    set_timer(0xFFFFFF79);  // -135
    go(fn, 7);
    EXPECT_EQ(log, (std::vector<Call>{c975(2), emit, sound}));
    set_timer(0xFFFFFF7A);  // -134
    go(fn, 7);
    EXPECT_EQ(log, (std::vector<Call>{c975(2), emit}));
  }
}

TEST_F(Em15Group0RestTest, TimedToThreeThirteen) {
  const u32 fn = em::em15_action_timed_to_3_13::address;
  // Step 5 is not handled by any branch, so it shows that both fields are written apart from the
  // step logic.
  for (const u32 s : {0u, 1u, 2u, 5u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(ACTOR + GAME_ACTOR_SCAN_HOLD, 0);
    set_timer(10);
    go(fn, s);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK), 5u) << s;
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 2u) << s;
  }
  go(fn, 0);
  EXPECT_EQ(log, std::vector<Call>{motion(1)});
  EXPECT_EQ(step(), 1u);
  // The first call lowers this to 1 and must stay silent; the next one reaches 0 and requests with
  // the control flag clear.
  set_timer(2);
  go(fn, 1);
  EXPECT_TRUE(log.empty());
  controlled(false);
  go(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, std::vector<Call>{request(3, 13, 1)});
  go(fn, 2);
  EXPECT_TRUE(log.empty());
  controlled(true);
  go(fn, 2);
  EXPECT_EQ(log, std::vector<Call>{request(3, 13, 1)});
}

TEST_F(Em15Group0RestTest, MotionsToIdle) {
  for (const auto& [fn, record, clears] : {std::tuple<u32, u32, bool>{em::em15_action_motion51_to_idle::address, 51u, true},
                                           std::tuple<u32, u32, bool>{em::em15_action_motion62_to_idle::address, 62u, false}}) {
    SCOPED_TRACE(record);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    // An ended motion already in step 0 must not lead to idle in the same call; the step has to
    // stop at 1.
    running(false, 0);
    go(fn, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), clears ? 1u : 3u);
    EXPECT_EQ(log, std::vector<Call>{motion(record)});
    running(true, 0);
    go(fn, 1);
    EXPECT_TRUE(log.empty());
    running(false, 0);
    go(fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, std::vector<Call>{idle()});
    go(fn, 2);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em15Group0RestTest, MotionsToZeroTwentyFive) {
  for (const auto& [fn, record] : {std::pair<u32, u32>{em::em15_action_motion33_to_0_25::address, 33u},
                                   std::pair<u32, u32>{em::em15_action_motion37_to_0_25::address, 37u}}) {
    SCOPED_TRACE(record);
    auto gauge = [] { return psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT); };
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
    go(fn, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 3u);
    EXPECT_EQ(gauge(), 2u);
    EXPECT_EQ(log, (std::vector<Call>{motion(record), {"kind", {ACTOR, 0}}}));
    // Cleared by hand so that the 2 found after the next call can only come from step 1 itself,
    // not be left over from step 0.
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    running(true, 0);
    go(fn, 1);
    EXPECT_EQ(gauge(), 2u);
    EXPECT_TRUE(log.empty());
    running(false, 0);
    controlled(false);
    go(fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(gauge(), 0u);
    EXPECT_EQ(log, std::vector<Call>{request(0, 25, 4)});
    go(fn, 2);
    EXPECT_TRUE(log.empty());
    controlled(true);
    // A value that the handler does not write: it must survive steps 2 and 3, since after the
    // handover the byte is no longer touched.
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 7);
    go(fn, 2);
    EXPECT_EQ(log, std::vector<Call>{request(0, 25, 4)});
    EXPECT_EQ(gauge(), 7u);
    go(fn, 3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(gauge(), 7u);
  }
}

}  // namespace
