/*
 * Runs the family-4 actions for leaving an area, pausing and playing motions 22, 40/41 and 42/88
 * one step at a time, and compares the calls each step makes with an expected list of events.
 * SetUp replaces the called functions with loggers, so an event is a name plus the logged
 * arguments, and the order in the list is the order of the calls. The tests write actor fields by
 * offset, run a step through at(), then read the fields and step_byte() back. Fields carry over
 * from one call to the next within a test, so the order of calls matters.
 */
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_action_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

// SetUp puts these distinct addresses behind three global pointers, so a logged argument shows
// which object was passed: SLOTS appears as 8d40000 in the add event and MANAGER as 8d48000 in the
// pair event.
constexpr u32 CAMERA = 0x08D70000;
constexpr u32 MANAGER = 0x08D48000;
constexpr u32 SLOTS = 0x08D40000;

class Family4AreaActionsTest : public Family4ActionTest {
 protected:
  u32 inside = 1;
  void SetUp() override {
    Family4ActionTest::SetUp();
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u32(0x09C121B0, SLOTS);
    track(ge::actor_clear_velocity_acceleration::address, "clear");
    logged(gt::actor_area_edge_point::address, "edge_point", {R_A1});
    // The answer is wider than 16 bits; the exit action must keep just its low half, 0x5678, in
    // +1898, +500 and +1956.
    logged(gt::yaw_between_points::address, "yaw", {R_A1, R_A2}, 0x12345678);
    logged(gt::actor_move_by_velocity::address, "move", {R_A1});
    fake_fn(gs::point_in_table_rect::address, [this] {
      log("rect " + str(reg(R_A0)) + " " + hex(reg(R_A1)));
      reg(R_V0) = inside;
    });
    logged(gt::family4_place_on_area_entry::address, "entry", {R_A0});
    track(gt::actor_enter_area_at_edge::address, "border");
    logged(gt::actor_target_choice_switch::address, "target", {R_A1});
    logged(gt::task_set0_add::address, "add", {R_A0, R_A1});
    logged(gt::spawn_task_object_26::address, "task26", {R_A2});
    logged(gt::spawn_task_object_23::address, "pair", {R_A0, R_A1});
    logged(ge::camera_shake_from_actor::address, "shake", {R_A1});
    logged(gt::actor_turn_toward_target::address, "turn", {R_A1, R_A2});
  }
  // Checked after step 0 and again after step 4, which makes no logged call, so the marks do not
  // depend on a step having work to do.
  void every_call_marks(u32 v) {
    EXPECT_EQ(u8_at(1204), v);
    EXPECT_EQ(u16_at(698), v);
    EXPECT_EQ(u16_at(862), v);
  }
};

TEST_F(Family4AreaActionsTest, ExitAreaStartsTowardTheEdgeAndWalksOut) {
  const u32 fn = gt::family4_action_exit_area::address;
  // This word must turn up at +1952, beside the yaw at +1956; together they form the start of the
  // block that the move call receives as 8c007a0.
  put32(496, 0x33);
  put32(1960, 7);
  // Pointers are the actor's address plus an offset: 8c005d0 is +1488, where the edge point goes,
  // and 8c00200 is +512, the actor's position.
  EXPECT_EQ(at(fn, 0, false), (Events{"motion 17 0 56", "clear", "edge_point 8c005d0", "yaw 8c00200 8c005d0"}));
  EXPECT_EQ(u32_at(1960), 0u);
  every_call_marks(5);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(f_at(584), 70.0f);
  EXPECT_EQ(u16_at(1898), 0x5678u);
  EXPECT_EQ(u32_at(500), 0x5678u);
  EXPECT_EQ(u32_at(1044), 300u);
  EXPECT_EQ(u32_at(1952), 0x33u);
  EXPECT_EQ(u32_at(1956), 0x5678u);
  put16(666, 12);
  // With 2 frames left and the actor still inside, the first call stays in step 1 and the second
  // brings the timer to 0 and moves on to step 2.
  put32(1044, 2);
  EXPECT_EQ(at(fn, 1, false), (Events{"move 8c007a0", "rect 12 8c00200"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(at(fn, 1, false), (Events{"move 8c007a0", "rect 12 8c00200"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 0u);
  // The low byte of 0x100 is 0, so this counts as outside: the step advances at once and the timer
  // keeps its 9.
  inside = 0x100;
  put32(1044, 9);
  EXPECT_EQ(at(fn, 1, false), (Events{"move 8c007a0", "rect 12 8c00200"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 9u);
}

TEST_F(Family4AreaActionsTest, ExitAreaChangesArea) {
  const u32 fn = gt::family4_action_exit_area::address;
  struct Case {
    u32 requested, destination, controlled;
    Events events;
    u32 destination_after;
  };
  // A missing id (0xFFFF) on either side, or two equal ids, takes the entry path and requests 2 9
  // 1. Differing ids take the border path and request 2 11 1, and a controlled actor then also
  // gets the requested area 7 as its target and destination.
  const std::vector<Case> cases = {
      {0xFFFF, 5, 0, {"entry 8c00000", "change 2 9 1"}, 5},
      {7, 0xFFFF, 0, {"entry 8c00000", "change 2 9 1"}, 7},
      {7, 7, 1, {"entry 8c00000", "change 2 9 1"}, 7},
      {7, 5, 0, {"border", "change 2 11 1"}, 5},
      {7, 5, 1, {"border", "target 8c005d0", "change 2 11 1"}, 7},
  };
  for (const Case& c : cases) {
    put16(1344, c.requested);
    put16(736, c.destination);
    put8(1755, c.controlled);
    put16(1284, 0);
    put16(1286, 0);
    EXPECT_EQ(at(fn, 2, false), c.events) << c.requested << " " << c.destination;
    EXPECT_EQ(u16_at(736), c.destination_after);
    const bool pending = c.controlled && c.events[0] == "border";
    EXPECT_EQ(u16_at(1284), pending ? 7u : 0u);
    EXPECT_EQ(u16_at(1286), pending ? 3u : 0u);
    // The step is already 3 when the change is requested, so it is advanced before that call and
    // not after it.
    EXPECT_EQ(steps_at_change.back(), 3u);
    EXPECT_EQ(u32_at(1044), 600u);
  }
  // An uncontrolled actor waits in step 3, while a controlled one falls back to step 2, where the
  // area change is made again.
  put8(1755, 0);
  EXPECT_EQ(at(fn, 3, false), Events{});
  EXPECT_EQ(step_byte(), 3u);
  put8(1755, 1);
  EXPECT_EQ(at(fn, 3, false), Events{});
  EXPECT_EQ(step_byte(), 2u);
  put8(1204, 0);
  EXPECT_EQ(at(fn, 4, false), Events{});
  every_call_marks(5);
}

TEST_F(Family4AreaActionsTest, PauseRandom) {
  const u32 fn = gt::family4_action_pause_random::address;
  kind(52);
  EXPECT_EQ(at(fn, 0, false), Events{"finish"});
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(u16_at(698), 2u);
  EXPECT_EQ(u8_at(1315), 1u);
  kind(61);
  // The pause is the low four bits of the seed plus one: 0x10 gives 0 + 1 = 1 frame, 0x0F gives 16
  // and 0xFFF3 gives 3 + 1 = 4. The finish comes on the call that uses up the last frame.
  for (const auto& [seed, frames] : std::vector<std::pair<u32, u32>>{{0x10, 1}, {0x0F, 16}, {0xFFF3, 4}}) {
    put16(802, seed);
    EXPECT_EQ(at(fn, 0, false), Events{"motion 4 0 0"});
    EXPECT_EQ(u32_at(1044), frames);
    for (u32 i = 1; i < frames; ++i) EXPECT_EQ(at(fn, 1, false), Events{});
    EXPECT_EQ(at(fn, 1, false), Events{"finish_b"});
    EXPECT_EQ(step_byte(), 2u);
  }
}

TEST_F(Family4AreaActionsTest, Motion22PointEntry) {
  const u32 fn = gt::family4_action_motion22_point_entry::address;
  kind(52);
  put8(1216, 0);
  EXPECT_EQ(at(fn, 0, false), Events{"finish"});
  EXPECT_EQ(u8_at(1216), 0u);
  kind(84);
  store_pos(1.0f, 2.0f, 3.0f);
  put16(666, 9);
  // State 1 blocks the table entry while 0 and 0x80 allow it, so the test is not a plain
  // comparison with zero.
  for (const auto& [state, offered] : std::vector<std::pair<u32, bool>>{{1, false}, {0, true}, {0x80, true}}) {
    put8(1401, state);
    put8(2013, 0);
    put32(1980, 0);
    put16(698, 9);
    Events expected = {"motion 4 0 0"};
    if (offered) expected.push_back("add 8d40000 8c007b0");
    EXPECT_EQ(at(fn, 0, false), expected) << state;
    EXPECT_EQ(u16_at(698), 2u);
    EXPECT_EQ(u8_at(2013), offered ? 1u : 0u);
    EXPECT_EQ(f_at(1980), offered ? 1.0f : 0.0f);
    EXPECT_EQ(u8_at(1555), 10u);
    EXPECT_EQ(u32_at(1044), 1u);
    EXPECT_EQ(u8_at(1216), 2u);
  }
  // The last case added the entry, so its fields can be read here: it begins at +1968 with the
  // actor's x, and +1992 holds the area number from +666. The byte at +2013 is what later makes
  // family4_change_action remove it.
  EXPECT_EQ(f_at(1968), 1.0f);
  EXPECT_EQ(f_at(1984), 6000.0f);
  EXPECT_EQ(u8_at(1990), 3u);
  EXPECT_EQ(u16_at(1992), 9u);
  EXPECT_EQ(at(fn, 1, false), Events{"motion 22 0 0"});
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(step_byte(), 2u);
}

TEST_F(Family4AreaActionsTest, Motion22PhaseOfBothActions) {
  for (const u32 fn : {u32{gt::family4_action_motion22_point_entry::address},
                       u32{gt::family4_action_motion22_timed::address}}) {
    // The value at +1200 shifts the frame that raises task26 6: frame 1 at 0.5, frame 2 at 1.0.
    // Below frame 40 the step also writes 2 to +1397 and +630; at 40 it no longer does.
    putf(1200, 0.5f);
    crossed = {1.0f, 52.0f};
    frame_now = 39.0f;
    put8(1397, 0);
    put8(630, 0);
    EXPECT_EQ(at(fn, 2, false), (Events{"task26 6", "task26 7"}));
    EXPECT_EQ(u8_at(1397), 2u);
    EXPECT_EQ(u8_at(630), 2u);
    putf(1200, 1.0f);
    crossed = {2.0f};
    frame_now = 40.0f;
    put8(1397, 0);
    EXPECT_EQ(at(fn, 2, false), (Events{"task26 6"}));
    EXPECT_EQ(u8_at(1397), 0u);
    // A nonzero +190 sets +1555 and suppresses the write to +1397, although frame 0 is well below
    // 40.
    put8(190, 1);
    put8(1555, 0);
    frame_now = 0.0f;
    EXPECT_EQ(at(fn, 2, false), Events{});
    EXPECT_EQ(u8_at(1555), 1u);
    EXPECT_EQ(u8_at(1397), 0u);
    put8(190, 0);
    crossed = {};
    put8(1315, 1);
    put8(1216, 7);
    put16(698, 9);
    EXPECT_EQ(at(fn, 2, true), Events{"finish"});
    EXPECT_EQ(step_byte(), 3u);
    EXPECT_EQ(u8_at(1315), 0u);
    EXPECT_EQ(u8_at(1216), 2u);
    // The two actions differ in their ending: the timed one clears +1555 and +698, the other
    // leaves both as they were.
    const bool timed = fn == gt::family4_action_motion22_timed::address;
    EXPECT_EQ(u8_at(1555), timed ? 0u : 1u);
    EXPECT_EQ(u16_at(698), timed ? 0u : 9u);
    EXPECT_EQ(at(fn, 3, true), Events{});
  }
}

TEST_F(Family4AreaActionsTest, Motion22TimedWaitsOnTheTimerItFinds) {
  const u32 fn = gt::family4_action_motion22_timed::address;
  // Step 0 does not load the timer, so the value left by the caller decides the wait: calls that
  // find 3, 2 and 1 count down, and the one that finds 0 starts motion 22.
  put32(1044, 3);
  put8(1527, 5);
  put8(640, 2);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 4 0 0"});
  EXPECT_EQ(u8_at(1527), 0u);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u32_at(1044), 3u);
  EXPECT_EQ(u8_at(1397), 2u);
  EXPECT_EQ(u8_at(630), 2u);
  EXPECT_EQ(u8_at(1315), 1u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(at(fn, 1, false), Events{});
  EXPECT_EQ(u32_at(1044), 0u);
  EXPECT_EQ(at(fn, 1, false), Events{"motion 22 0 0"});
  // Read as signed this is -1, which counts as run out, so the motion starts at once.
  put32(1044, 0xFFFFFFFF);
  EXPECT_EQ(at(fn, 1, false), Events{"motion 22 0 0"});
  kind(89);
  EXPECT_EQ(at(fn, 1, false), Events{"finish"});
}

TEST_F(Family4AreaActionsTest, Kind89FlagTest) {
  struct Case {
    u32 kind, flags, expected;
  };
  // Both the kind and bit 0x20 are needed. The value 0xFFFFFFDF has every other bit set and still
  // gives 0, and 0x60 gives 1 rather than the masked bit.
  for (const Case& c : {Case{89, 0x20, 1}, Case{89, 0xFFFFFFDF, 0}, Case{53, 0x20, 0}, Case{89, 0x60, 1}}) {
    kind(c.kind);
    put32(1592, c.flags);
    actor_call(gt::f4a_kind89_flag_test::address);
    EXPECT_EQ(reg(R_V0), c.expected);
  }
}

TEST_F(Family4AreaActionsTest, Motion40And41) {
  const u32 fn = gt::family4_action_motion40_41::address;
  kind(53);
  EXPECT_EQ(at(fn, 0, false), Events{"finish"});
  kind(51);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 40 0 0"});
  // Turning toward the target stops at frame 40: frame 39 still makes the turn call, frame 40 does
  // not.
  frame_now = 39.0f;
  crossed = {36.0f};
  EXPECT_EQ(at(fn, 1, false), (Events{"turn 60 0", "task26 12"}));
  frame_now = 40.0f;
  crossed = {64.0f, 86.0f};
  EXPECT_EQ(at(fn, 1, true), (Events{"task26 18", "task26 1", "motion 41 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(at(fn, 2, false), Events{});
  EXPECT_EQ(at(fn, 2, true), Events{"finish"});
  EXPECT_EQ(step_byte(), 3u);
}

TEST_F(Family4AreaActionsTest, Motion42HoldAndMotion88) {
  const u32 fn = gt::family4_action_motion42_88::address;
  // Variant 1 holds for 40 frames; 0 and 2 hold for 20.
  for (const auto& [variant, hold] : std::vector<std::pair<u32, u32>>{{1, 40}, {0, 20}, {2, 20}}) {
    EXPECT_EQ(at(fn, 0, false, variant), Events{"motion 42 0 0"});
    EXPECT_EQ(u32_at(1044), hold);
    put32(1044, 1);
    EXPECT_EQ(at(fn, 1, false, variant), Events{"motion 88 0 0"});
    EXPECT_EQ(step_byte(), 2u);
  }
}

TEST_F(Family4AreaActionsTest, Motion88FrameEvents) {
  const u32 fn = gt::family4_action_motion42_88::address;
  struct Case {
    u32 kind, variant, flags, control;
    Events events;
  };
  // Kind 89 with bit 0x20 swaps the first effect from 2 to 2f and takes the shake 5 branch even
  // for variant 0. Variant and control answer count by their low byte: 0x101 acts as 1, and 0x200
  // as 0. An answer of 1 leaves out the effects after the query, and kind 52 lacks the pair.
  const std::vector<Case> cases = {
      {89, 1, 0x20, 0, {"task26 2f", "control_query", "task26 30", "shake 5", "pair 8d48000 8c00000"}},
      {53, 1, 0x20, 0, {"task26 2", "control_query", "task26 8", "shake 5", "pair 8d48000 8c00000"}},
      {89, 0, 0x20, 0, {"task26 2f", "control_query", "task26 8", "shake 5", "pair 8d48000 8c00000"}},
      {89, 0, 0x10, 0, {"task26 2", "control_query", "shake 3", "task26 19"}},
      {52, 1, 0, 0, {"task26 2", "control_query", "task26 8", "shake 5"}},
      {61, 0, 0, 0, {"task26 2", "control_query", "shake 3", "task26 19"}},
      {61, 0x101, 0, 0, {"task26 2", "control_query", "task26 8", "shake 5", "pair 8d48000 8c00000"}},
      {61, 0, 0, 0x200, {"task26 2", "control_query", "shake 3", "task26 19"}},
      {61, 1, 0, 1, {"task26 2", "control_query"}},
  };
  crossed = {20.0f, 30.0f};
  for (const Case& c : cases) {
    kind(c.kind);
    put32(1592, c.flags);
    control_answer = c.control;
    EXPECT_EQ(at(fn, 2, false, c.variant), c.events) << c.kind << " " << c.variant;
  }
  crossed = {};
  control_answer = 0;
  EXPECT_EQ(at(fn, 2, false, 0), Events{"control_query"});
  EXPECT_EQ(at(fn, 2, true, 0), (Events{"control_query", "finish"}));
  EXPECT_EQ(step_byte(), 3u);
  // An answer of 1 suppresses effects but must not keep the action from finishing.
  control_answer = 1;
  EXPECT_EQ(at(fn, 2, true, 0), (Events{"control_query", "finish"}));
}

}  // namespace
