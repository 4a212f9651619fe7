// The em15 group-4 actions: the begun single motions, the fall and its landing, the held motion
// sequence's variants and durations, and the holds with their prefixes, exits and repeats.
#include <gtest/gtest.h>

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

// Runs one action for one frame from a chosen step, with the callees replaced by fakes that write
// to a log, so a test can compare the calls, their order and their arguments.
class Em15Group4Test : public Em15ActionFixture {
 protected:
  f32 range = 0, scale = 0;

  // The number after each name is how many argument registers go into the log entry, starting at
  // a0. The expected entries in the tests must have the same length.
  void SetUp() override {
    Em15ActionFixture::SetUp();
    note(gt::actor_set_motion::address, "motion", 4);
    note(gt::actor_begin_action::address, "begin", 1);
    note(ge::actor_clear_velocity_acceleration::address, "clear_velocity", 1);
    note(gt::actor_move_and_accelerate::address, "move_accelerate", 2);
    note(em::em15_clear_tilt::address, "clear_tilt", 1);
    note(em::em15_action_end_idle::address, "idle", 1);
    note(gt::actor_set_byte_975::address, "975", 2);
    note(gt::kind_scaled_behaviour_call::address, "behaviour", 2);
    note(gt::actor_set_slot_triple::address, "slots", 1);
    // This fake is written out by hand because two of the arguments arrive in the float registers
    // f12 and f13, which the log entries do not hold.
    fake_fn(gs::spawn_class18::address, [this] {
      log.push_back({"effect", {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}});
      range = guest_regs.f[12];
      scale = guest_regs.f[13];
    });
  }
  // The step byte is written before the call, so a test can enter a step directly or repeat it.
  // The other fields, the timer among them, keep their values from one call to the next, while the
  // log covers the latest call alone.
  void go(u32 fn, u32 step, u32 a1 = 0) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    call(fn);
  }
  // The faked move does not change the position, so the height given here is the one the landing
  // test sees.
  void place(f32 y, f32 ground) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, ground);
  }
  static Call begin() { return {"begin", {ACTOR}}; }
};

TEST_F(Em15Group4Test, BegunSingleMotions) {
  for (const auto& [fn, record] : {std::pair<u32, u32>{em::em15_action_motion60_to_idle::address, 60},
                                   std::pair<u32, u32>{em::em15_action_motion63_to_idle::address, 63},
                                   std::pair<u32, u32>{em::em15_action_motion64_to_idle::address, 64}}) {
    SCOPED_TRACE(record);
    // Flags of 3 must come out as 1, which shows that bit 2 alone is cleared. The ground byte
    // starts at 2 so that the expected 0 has to come from the action.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    go(fn, 0);
    EXPECT_EQ(log, (std::vector<Call>{begin(), motion(record)}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    // While the layer runs, step 1 makes no calls; once it has stopped, the same step goes to
    // idle.
    running(true, 0);
    go(fn, 1);
    EXPECT_TRUE(log.empty());
    running(false, 0);
    go(fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, std::vector<Call>{idle()});
    // Step 2 has no branch, so the idle call is not made a second time.
    go(fn, 2);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em15Group4Test, FallToGround) {
  const u32 fn = em::em15_action_fall_to_ground::address;
  // The pairs sit around the limit: a rising 10 and a slower -49 are pulled to -50, -50 stays, and
  // the faster -70 is kept.
  for (const auto& [before, after] : {std::pair<f32, f32>{10.0f, -50.0f}, {-49.0f, -50.0f}, {-50.0f, -50.0f},
                                      {-70.0f, -70.0f}}) {
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, before);
    // Non-zero patterns are planted in the first and third components, so the zeros expected below
    // prove that the action wrote them.
    psp_store_u32(ACTOR + GAME_ACTOR_ACCELERATION, 0x1234);
    psp_store_u32(ACTOR + GAME_ACTOR_ACCELERATION + 8, 0x5678);
    go(fn, 0);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), after) << before;
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ACCELERATION), 0u);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ACCELERATION + 8), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(log, (std::vector<Call>{begin(), motion(77), {"clear_tilt", {ACTOR}}}));
  }
  // Half a unit above the ground is still falling: the move is made and nothing else.
  place(100.5f, 100.0f);
  go(fn, 1);
  EXPECT_EQ(names(), Names{"move_accelerate"});
  EXPECT_EQ(log[0], (Call{"move_accelerate", {ACTOR, ACTOR + GAME_ACTOR_PITCH}}));
  // Forty units below the ground stands for a frame that overshot. The height must come back as
  // exactly 100.
  place(60.0f, 100.0f);
  go(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 100.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(log, (std::vector<Call>{{"move_accelerate", {ACTOR, ACTOR + GAME_ACTOR_PITCH}}, motion(78),
                                    {"clear_velocity", {ACTOR}}}));
  running(true, 0);
  go(fn, 2);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  go(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, std::vector<Call>{motion(71)});
  // The layer is still marked as stopped, so step 3 finishes on its first call.
  go(fn, 3);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log, (std::vector<Call>{idle(), {"clear_velocity", {ACTOR}}}));
}

TEST_F(Em15Group4Test, HeldMotionSequence) {
  const u32 fn = em::em15_action_held_motion_sequence::address;
  // The cases cover both parities with and without a prepared count. 0x102 checks that a1 is cut
  // to its low byte, and 4 and 5 check that variants above 3 are not taken for prepared ones.
  struct Case { u32 a1; u32 open, held, close; bool prepared; };
  const Case cases[] = {{0, 74, 75, 72, false}, {1, 69, 70, 71, false}, {2, 74, 75, 72, true},
                        {3, 69, 70, 71, true}, {0x102, 74, 75, 72, true}, {5, 69, 70, 71, false},
                        {4, 74, 75, 72, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a1);
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_END, 61.0f);
    // The timer has to be set before step 0, since the effect's duration is taken from it there.
    set_timer(100);
    go(fn, 0, c.a1);
    std::vector<Call> start{begin(), motion(c.open)};
    if (c.prepared) start.push_back({"effect", {ACTOR, 1, 34, 130}});  // 61 / 2 + 100, truncated
    EXPECT_EQ(log, start);
    if (c.prepared) {
      EXPECT_EQ(range, 150.0f);
      EXPECT_EQ(scale, 3.0f);
    }
    running(true, 0);
    go(fn, 1, c.a1);
    EXPECT_TRUE(log.empty());
    running(false, 0);
    // The value 2 shows whether step 1 touches the timer: a prepared variant must keep it, another
    // must have it replaced by 120.
    set_timer(2);
    go(fn, 1, c.a1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, std::vector<Call>{motion(c.held)});
    EXPECT_EQ(timer(), c.prepared ? 2u : 120u);
    // With 2 left, the first call stays in the hold and the second ends it, so the step advances
    // on exactly the second frame.
    set_timer(2);
    go(fn, 2, c.a1);
    EXPECT_TRUE(log.empty());
    go(fn, 2, c.a1);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(log, std::vector<Call>{motion(c.close)});
    // Distinct values for set and number, with the two targets zeroed, show that each is copied to
    // its own field and not swapped.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 4);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 9);
    psp_store_u8(ACTOR + GAME_ACTOR_LAST_GROUP, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION, 0);
    // Without control the first request must still go out; the silent call at step 4 then shows
    // that the repeat does need control.
    controlled(false);
    go(fn, 3, c.a1);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), 4u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), 9u);
    // The idle path leaves the step at 3, since the faked idle call changes nothing.
    EXPECT_EQ(step(), c.prepared ? 4u : 3u);
    EXPECT_EQ(log, std::vector<Call>{c.prepared ? request(0, 34, 4) : idle()});
    go(fn, 4, c.a1);
    EXPECT_TRUE(log.empty());
    controlled(true);
    go(fn, 4, c.a1);
    EXPECT_EQ(log, std::vector<Call>{request(0, 34, 4)});  // step 4 repeats for any variant
  }
  // A prepared hold of -40 gives a duration shorter than half the motion.
  set_timer(0xFFFFFFD8);
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_END, 61.0f);
  go(fn, 0, 2);
  // Truncation goes toward zero, so -9.5 gives -9; rounding down would give -10, or 0xFFFFFFF6.
  EXPECT_EQ(log.back(), (Call{"effect", {ACTOR, 1, 34, 0xFFFFFFF7}}));  // trunc(30.5 - 40) = -9
}

TEST_F(Em15Group4Test, LoopedMotion96) {
  const u32 fn = em::em15_action_looped_motion96_to_2_23::address;
  auto marked = [] {
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  };
  // The flags stay at 3 here, unlike in the other actions, because step 0 of this one does not
  // clear bit 2.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  go(fn, 0);
  marked();
  EXPECT_EQ(log, std::vector<Call>{motion(96)});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 3u);
  // The counter goes 3, 2, 1, 0 over the next three calls: first with the layer playing, then with
  // one restart, then with the exit.
  psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 3);
  running(true, 0);
  go(fn, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE), 2u);
  running(false, 0);
  go(fn, 1);
  EXPECT_EQ(log, std::vector<Call>{motion(96)});
  // A non-zero value is planted so that the zero expected after the exit proves the byte was
  // cleared in that frame.
  psp_store_u8(ACTOR + GAME_ACTOR_REACTION_1521, 7);
  go(fn, 1);  // the counter runs out in a frame the layer stops: two restarts
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_REACTION_1521), 0u);
  EXPECT_EQ(log, (std::vector<Call>{motion(96), motion(96), request(2, 23, 4)}));
  // 0xFFF0 is -16 as a signed halfword. One less is still not above zero, so the step changes even
  // though the layer is playing.
  psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 0xFFF0);  // a negative counter runs out at once
  running(true, 0);
  go(fn, 1);
  EXPECT_EQ(step(), 2u);
  // The next calls take the two conditions of step 2 apart: controlled but still playing, then
  // stopped but not controlled, then both met.
  controlled(true);
  go(fn, 2);
  EXPECT_TRUE(log.empty());  // the layer still plays
  running(false, 0);
  controlled(false);
  go(fn, 2);
  EXPECT_TRUE(log.empty());
  controlled(true);
  go(fn, 2);
  EXPECT_EQ(log, (std::vector<Call>{motion(96), request(2, 23, 4)}));
}

TEST_F(Em15Group4Test, TimedMotion76) {
  const u32 fn = em::em15_action_timed_motion76_to_0_22::address;
  // These two calls surround the step's own work, so they appear first and last in each expected
  // log, also when the step itself does nothing.
  const Call c975{"975", {ACTOR, 4}}, behaviour{"behaviour", {ACTOR, 2}};
  psp_store_u8(ACTOR + GAME_ACTOR_FRAME_MARK, 0);
  go(fn, 0);
  EXPECT_EQ(log, (std::vector<Call>{c975, begin(), motion(76), behaviour}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  // One quiet frame passes with 2 in the timer; the following call, without a new value, leaves
  // the hold.
  set_timer(2);
  go(fn, 1);
  EXPECT_EQ(log, (std::vector<Call>{c975, behaviour}));
  controlled(false);
  go(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{c975, request(0, 22, 4), behaviour}));
  go(fn, 2);
  EXPECT_EQ(log, (std::vector<Call>{c975, behaviour}));
  controlled(true);
  go(fn, 2);
  EXPECT_EQ(log, (std::vector<Call>{c975, request(0, 22, 4), behaviour}));
}

TEST_F(Em15Group4Test, Motion95KeepsTheSpecialDown) {
  const u32 fn = em::em15_action_motion95_to_4_13::address;
  const Call c975{"975", {ACTOR, 3}};
  psp_store_u8(ACTOR + GAME_ACTOR_FRAME_MARK, 0);
  go(fn, 0);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(log, (std::vector<Call>{c975, begin(), motion(95)}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 50u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  // Values below 5 are lifted to 5, while 5 and 40 stay as they are. The flag is zeroed each time
  // to show that step 1 writes it again on each frame.
  for (const auto& [before, after] : {std::pair<u32, u32>{4, 5}, {5, 5}, {40, 40}, {0, 5}}) {
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, before);
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    running(true, 0);
    go(fn, 1);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), after);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  }
  running(false, 0);
  controlled(false);
  go(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(log, (std::vector<Call>{c975, request(4, 13, 3)}));
  // The low value is planted before an uncontrolled call: the floor must be restored although no
  // request is made.
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 1);
  go(fn, 2);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
  EXPECT_EQ(log, std::vector<Call>{c975});
  controlled(true);
  go(fn, 2);
  EXPECT_EQ(log, (std::vector<Call>{c975, request(4, 13, 3)}));
}

TEST_F(Em15Group4Test, TimedMotion97Variants) {
  const u32 fn = em::em15_action_timed_motion97_to_4::address;
  struct Case { u32 a1; bool sets975, effect, behaviour; u32 index; };
  // Variant 0 has both surrounding calls, variant 1 the effect alone and variant 2 the behaviour
  // call alone. 0x101 must match variant 1 in full.
  for (const Case c : {Case{0, true, false, true, 10}, Case{1, false, true, false, 21},
                       Case{2, false, false, true, 10}, Case{0x101, false, true, false, 21}}) {
    SCOPED_TRACE(c.a1);
    const Call c975{"975", {ACTOR, 4}}, behaviour{"behaviour", {ACTOR, 2}};
    // The calls before and after the step's own work depend on the variant, so the expected logs
    // are put together from these two lists around the fixed part.
    std::vector<Call> pre, post;
    if (c.sets975) pre.push_back(c975);
    if (c.behaviour) post.push_back(behaviour);
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_END, 20.0f);
    set_timer(5);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_FRAME_MARK, 0);
    go(fn, 0, c.a1);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
    std::vector<Call> expected = pre;
    // Motion before begin is the order unique to this action.
    expected.insert(expected.end(), {motion(97), begin()});
    if (c.effect) expected.push_back({"effect", {ACTOR, 1, 34, 15}});
    expected.insert(expected.end(), post.begin(), post.end());
    EXPECT_EQ(log, expected);
    // A timer of 1 runs out on the first call that asks it.
    set_timer(1);
    controlled(false);
    go(fn, 1, c.a1);
    EXPECT_EQ(step(), 2u);
    expected = pre;
    expected.insert(expected.end(), {{"slots", {ACTOR}}, request(4, c.index, 3)});
    expected.insert(expected.end(), post.begin(), post.end());
    EXPECT_EQ(log, expected);
    // The repeat is expected without the slots call, which belongs to the exit frame alone.
    controlled(true);
    go(fn, 2, c.a1);
    expected = pre;
    expected.push_back(request(4, c.index, 3));
    expected.insert(expected.end(), post.begin(), post.end());
    EXPECT_EQ(log, expected);
  }
}

TEST_F(Em15Group4Test, Motion98) {
  const u32 fn = em::em15_action_motion98_to_4_13::address;
  // Just bit 2 is set at the start, so the flags must end at 0. The single entry in the log also
  // shows that no begin-action call is made.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  go(fn, 0);
  EXPECT_EQ(log, std::vector<Call>{motion(98)});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  // Zeroed between the calls so that the 2 below can come from step 1 and not from step 0.
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
  running(true, 0);
  go(fn, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  controlled(false);
  go(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(log, (std::vector<Call>{{"slots", {ACTOR}}, request(4, 13, 3)}));
  go(fn, 2);
  EXPECT_TRUE(log.empty());
  controlled(true);
  go(fn, 2);
  EXPECT_EQ(log, std::vector<Call>{request(4, 13, 3)});
}

}  // namespace
