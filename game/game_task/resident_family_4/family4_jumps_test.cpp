/*
 * Drives four family-4 actions one step at a time against faked game functions: the jump, the
 * drop-in, the jump of kinds 52, 62 and 85, and the jump into another area. A test sets raw actor
 * fields by byte offset, runs one step through the fixture, then checks the order of the logged
 * calls, the step byte and the fields written. The faked move shifts the height by `fall`, so the
 * test decides whether the actor is still airborne after a step. Fields carry over between calls
 * within a test, so later checks build on what earlier ones left.
 */
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_action_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 CAMERA = 0x08D70000;
constexpr u32 MANAGER = 0x08D48000;

class Family4JumpsTest : public Family4ActionTest {
 protected:
  f32 fall = 0.0f;  // what each move does to the height
  void SetUp() override {
    Family4ActionTest::SetUp();
    // The actions load these two pointers from their globals themselves. The values come back as
    // the first logged argument, 8d70000 in a shake event and 8d48000 in a task26 event.
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x09C18FD0, MANAGER);
    track(ge::actor_clear_velocity_acceleration::address, "clear");
    // The height at 516 changes by `fall` alone, while the vertical velocity at 580 gains the
    // gravity at 596. Keeping the two apart lets a test place the actor exactly and still turn it
    // from rising to falling. The angles must be passed from 1952, where the take-off copies them.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 1952);
      putf(516, f_at(516) + fall);
      putf(580, f_at(580) + f_at(596));
      log("fly");
    });
    // Logged registers appear in hexadecimal in the expected events, so the 2b of a task26 event
    // is 43.
    logged(ge::camera_shake_from_actor::address, "shake", {R_A0, R_A1, R_A2});
    logged(gt::spawn_task_object_26::address, "task26", {R_A0, R_A1, R_A2});
    logged(gt::actor_set_motion_from_kind_table::address, "kind_motion", {R_A1, R_A2, R_A3});
    track(gt::actor_begin_action::address, "begin");
    logged(gt::family4_place_on_area_entry::address, "entry", {R_A0});
    track(gt::actor_enter_area_at_edge::address, "edge");
    logged(gt::actor_target_choice_switch::address, "target", {R_A1});
  }
  void velocities(f32 up, f32 forward, f32 gravity) {
    EXPECT_EQ(f_at(580), up);
    EXPECT_EQ(f_at(584), forward);
    EXPECT_EQ(f_at(596), gravity);
  }
};

// The kind sets the take-off frame: 48 for 53 and 89, 52 for 51 and 61, 56 for 52, 62 and 85. The
// last three also share one launch whatever the selector; for the others selector 1 gives the
// stronger one. Only the low byte of the selector counts, so 0x101 acts as 1, and 7 falls back to
// the launch of 0.
TEST_F(Family4JumpsTest, JumpTakeOffFrameAndLaunchByKindAndSelector) {
  const u32 fn = gt::family4_action_jump::address;
  struct Case {
    u32 kind, selector;
    f32 frame, up, forward, gravity;
  };
  // This is -6.4 given by its bits, since the velocities are compared for exact equality.
  const f32 g = std::bit_cast<f32>(0xC0CCCCCDu);
  const std::vector<Case> cases = {
      {53, 0, 48.0f, 105.0f, 30.0f, g}, {89, 1, 48.0f, 150.0f, 45.0f, -5.0f}, {62, 0, 56.0f, 80.0f, 45.0f, -4.0f},
      {85, 1, 56.0f, 80.0f, 45.0f, -4.0f}, {61, 7, 52.0f, 105.0f, 30.0f, g}, {51, 0x101, 52.0f, 150.0f, 45.0f, -5.0f},
      {52, 0, 56.0f, 80.0f, 45.0f, -4.0f},
  };
  for (const Case& c : cases) {
    kind(c.kind);
    // These are stale values that the steps must replace: the take-off copies 496 and 500 to 1952
    // and 1956 and clears 1960, while step 0 clears 640 and 1527.
    put32(496, 0x111);
    put32(500, 0x2222);
    put32(1960, 9);
    put8(640, 2);
    put8(1527, 1);
    EXPECT_EQ(at(fn, 0, false, c.selector), (Events{"motion 17 0 0", "clear"}));
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), 0u) << "on the ground until the take-off";
    EXPECT_EQ(u8_at(1527), 0u);
    // Half a frame early, the step must wait without launching.
    frame_now = c.frame - 0.5f;
    EXPECT_EQ(at(fn, 1, false, c.selector), Events{});
    EXPECT_EQ(step_byte(), 1u);
    frame_now = c.frame;
    put8(1315, 0);
    EXPECT_EQ(at(fn, 1, false, c.selector), Events{});
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(u8_at(1315), 1u);
    velocities(c.up, c.forward, c.gravity);
    EXPECT_EQ(u32_at(1952), 0x111u);
    EXPECT_EQ(u32_at(1956), 0x2222u);
    EXPECT_EQ(u32_at(1960), 0u);
  }
}

// Selector 2 solves the launch for a target at 1488. With gravity -6.4 over 60 frames the fall is
// 0.5 * 6.4 * 3600 = 11520, so level ground needs 11520 / 60 = 192 upward, and 600 units away
// needs 10 forward. A target 600 higher adds 600 / 60 = 10, giving 202 upward and 0 forward. Frame
// 100 is past the take-off frame of both kinds.
TEST_F(Family4JumpsTest, AimedLaunchReachesTheTargetIn60Frames) {
  const u32 fn = gt::family4_action_jump::address;
  frame_now = 100.0f;
  for (const u32 k : {51u, 85u}) {
    kind(k);
    store_pos(100.0f, 50.0f, 200.0f);
    putf(1488, 460.0f);
    putf(1492, 50.0f);
    putf(1496, 680.0f);  // 600 away on the ground
    at(fn, 1, false, 2);
    velocities(192.0f, 10.0f, std::bit_cast<f32>(0xC0CCCCCDu));
    putf(1488, 100.0f);
    putf(1492, 650.0f);
    putf(1496, 200.0f);
    at(fn, 1, false, 2);
    velocities(202.0f, 0.0f, std::bit_cast<f32>(0xC0CCCCCDu));
  }
}

TEST_F(Family4JumpsTest, JumpFliesLandsAndFinishes) {
  const u32 fn = gt::family4_action_jump::address;
  // One move brings the velocity from 1 to 0, which already counts as the top of the jump and
  // starts motion 18.
  putf(580, 1.0f);
  putf(596, -1.0f);
  putf(716, 100.0f);
  store_pos(0.0f, 300.0f, 0.0f);
  fall = -150.0f;
  EXPECT_EQ(at(fn, 2, false), (Events{"fly", "motion 18 0 0"}));  // the move comes before the test
  EXPECT_EQ(step_byte(), 3u);
  fall = -20.0f;
  EXPECT_EQ(at(fn, 3, false), (Events{"fly"}));
  EXPECT_EQ(f_at(516), 130.0f);
  // From 150 the move ends at 0, below the ground height of 100 in 716, so the landing must put
  // the actor back on 100. Only the blend of motion 20 depends on the kind.
  fall = -150.0f;
  put8(640, 2);
  for (const auto& [k, blend] : std::vector<std::pair<u32, u32>>{{62, 8}, {51, 0}}) {
    kind(k);
    store_pos(0.0f, 150.0f, 0.0f);
    EXPECT_EQ(at(fn, 3, false), (Events{"fly", "shake 8d70000 5 8c00000", "motion 20 " + str(blend) + " 0"}));
    EXPECT_EQ(f_at(516), 100.0f);
    EXPECT_EQ(step_byte(), 4u);
    EXPECT_EQ(u8_at(640), 0u);
  }
  put8(1315, 1);
  EXPECT_EQ(at(fn, 4, false), Events{});
  EXPECT_EQ(at(fn, 4, true), Events{"finish"});
  EXPECT_EQ(u8_at(1315), 0u);
  EXPECT_EQ(step_byte(), 5u);
  EXPECT_EQ(at(fn, 5, true), Events{});
}

TEST_F(Family4JumpsTest, DropIn) {
  const u32 fn = gt::family4_action_drop_in::address;
  for (const auto& [k, begins] : std::vector<std::pair<u32, bool>>{{89, true}, {51, true}, {61, false}, {85, false}}) {
    kind(k);
    put16(1342, 77);
    put8(1216, 0);
    Events expected = {"kind_motion 12 0 0", "clear"};
    if (begins) expected.push_back("begin");
    // The fake overwrites 1342, the previous area, so finding 77 afterwards shows that the action
    // saves the field before the call and restores it.
    fake_fn(gt::actor_begin_action::address, [this] {
      put16(1342, 0xFFFF);
      log("begin");
    });
    EXPECT_EQ(at(fn, 0, false), expected) << k;
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u16_at(1342), 77u);
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(u8_at(1315), 1u);
    EXPECT_EQ(u8_at(1216), 2u);
    velocities(-30.0f, 0.0f, -4.7f);
  }
  // The first move ends at 10.5, just above the ground at 10, and the second at 5.5, which lands.
  putf(716, 10.0f);
  store_pos(0.0f, 11.0f, 0.0f);
  fall = -0.5f;
  EXPECT_EQ(at(fn, 1, false), Events{"fly"});
  fall = -5.0f;
  kind(85);
  EXPECT_EQ(at(fn, 1, false), (Events{"fly", "shake 8d70000 5 8c00000", "motion 20 8 0"}));
  EXPECT_EQ(step_byte(), 2u);
  // For kind 85 the finish writes 1284, 1286 and 1288 only when 1755 is set; the stale 9s show
  // which fields were left alone. Kind 61 leaves 1286 alone even when controlled.
  for (const u32 controlled : {0u, 1u}) {
    put8(1755, controlled);
    put16(1286, 9);
    put16(1288, 9);
    put16(1284, 9);
    EXPECT_EQ(at(fn, 2, true), Events{"finish"});
    EXPECT_EQ(u16_at(1286), controlled ? 2u : 9u);
    EXPECT_EQ(u16_at(1288), controlled ? 0u : 9u);
    EXPECT_EQ(u16_at(1284), controlled ? 0u : 9u);
    EXPECT_EQ(u8_at(1315), 0u);
  }
  kind(61);
  put8(1755, 1);
  put16(1286, 9);
  EXPECT_EQ(at(fn, 2, true), Events{"finish"});
  EXPECT_EQ(u16_at(1286), 9u);
  // Step 3 has no work left, yet 1216 is still set to 2, so that write does not belong to step 0
  // alone.
  put8(1216, 0);
  EXPECT_EQ(at(fn, 3, true), Events{});
  EXPECT_EQ(u8_at(1216), 2u);
}

TEST_F(Family4JumpsTest, Group2JumpLaunches) {
  const u32 fn = gt::family4_action_jump_52_62_85::address;
  kind(51);
  EXPECT_EQ(at(fn, 0, false), Events{"finish"});
  EXPECT_EQ(step_byte(), 0u);
  struct Case {
    u32 kind, selector;
    f32 size, up, forward, gravity;
  };
  // The size at 548 can scale the upward speed and gravity but not the forward speed: 70 and -5.5
  // become 35 and -2.75 at 0.5, or 69.3 and -5.445 at 0.99. Some launches ignore it, such as kind
  // 62 with selector 2, which keeps 50 and -5.5 at size 0.5.
  const std::vector<Case> cases = {
      {52, 0, 0.5f, 35.0f, 4.0f, -2.75f},  {52, 0, 1.0f, 70.0f, 4.0f, -5.5f},  {62, 2, 0.5f, 50.0f, 76.0f, -5.5f},
      {52, 2, 0.5f, 35.0f, 76.0f, -2.75f}, {62, 3, 0.5f, 30.0f, 75.0f, -1.0f}, {85, 4, 0.5f, 100.0f, 20.0f, -5.5f},
      {62, 5, 0.5f, 35.0f, 44.0f, -2.75f}, {62, 1, 2.0f, 50.0f, 44.0f, -5.5f}, {85, 1, 0.99f, 69.3f, 44.0f, -5.445f},
  };
  for (const Case& c : cases) {
    kind(c.kind);
    EXPECT_EQ(at(fn, 0, false, c.selector), (Events{"motion 48 0 0", "clear"}));
    putf(548, c.size);
    putf(1900, 740.0f);
    frame_now = 25.0f;
    EXPECT_EQ(at(fn, 1, false, c.selector), Events{});
    EXPECT_EQ(step_byte(), 1u);
    frame_now = 26.0f;
    put8(1315, 0);
    EXPECT_EQ(at(fn, 1, false, c.selector), Events{});
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(u8_at(1315), 1u);
    // Scaled values such as 70 * 0.99 are not exact in f32, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(f_at(580), c.up) << c.selector;
    EXPECT_FLOAT_EQ(f_at(584), c.forward);
    EXPECT_FLOAT_EQ(f_at(596), c.gravity);
  }
}

TEST_F(Family4JumpsTest, Group2JumpSpawnsAndLands) {
  const u32 fn = gt::family4_action_jump_52_62_85::address;
  kind(62);
  putf(716, 0.0f);
  store_pos(0.0f, 100.0f, 0.0f);
  crossed = {50.0f};
  EXPECT_EQ(at(fn, 2, false, 1), (Events{"task26 8d48000 8c00000 21", "fly"}));
  EXPECT_EQ(at(fn, 2, false, 4), (Events{"task26 8d48000 8c00000 2b", "fly"}));
  crossed = {};
  // The move ends exactly on the ground height of 0, which counts as landed. Selector 4 spawns a
  // second task after the landing motion; selector 0 below spawns none.
  fall = -100.0f;
  control_answer = 1;
  EXPECT_EQ(at(fn, 2, false, 4),
            (Events{"fly", "control_query", "shake 8d70000 2 8c00000", "motion 49 0 0", "task26 8d48000 8c00000 2c"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(f_at(516), 0.0f);
  // Only the low byte of the answer is tested, so 0x100 reads as no and the shake argument is 5
  // instead of 2.
  control_answer = 0x100;
  store_pos(0.0f, 0.0f, 0.0f);
  EXPECT_EQ(at(fn, 2, false, 0), (Events{"fly", "control_query", "shake 8d70000 5 8c00000", "motion 49 0 0"}));
  EXPECT_EQ(at(fn, 3, false), Events{});
  EXPECT_EQ(at(fn, 3, true), Events{"finish"});
  EXPECT_EQ(step_byte(), 4u);
}

TEST_F(Family4JumpsTest, JumpOutOfTheArea) {
  const u32 fn = gt::family4_action_jump_to_other_area::address;
  kind(89);
  put8(1216, 0);
  put8(640, 2);
  put8(1527, 1);
  EXPECT_EQ(at(fn, 0, false), (Events{"motion 17 0 0", "clear"}));
  EXPECT_EQ(u8_at(1216), 2u);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(1527), 0u);
  frame_now = 48.0f;
  EXPECT_EQ(at(fn, 1, false), Events{});
  velocities(230.0f, 70.0f, -1.55f);
  EXPECT_EQ(u32_at(1044), 150u);
  EXPECT_EQ(u8_at(640), 2u);
  // Field 1044 counts down once per step: from 2 the actor just flies on, while from 1, as in the
  // cases below, it changes area.
  put32(1044, 2);
  put16(1344, 0xFFFF);
  put16(736, 5);
  EXPECT_EQ(at(fn, 2, false), Events{"fly"});
  struct Case {
    u32 requested, destination, controlled;
    Events events;
    u32 destination_after;
  };
  // The actor is placed by the entry routine when no area is requested, when it has no destination
  // (it then takes the requested one), or when both agree. If they differ it enters at the edge,
  // and only a controlled actor takes over the requested area and chooses a target.
  const std::vector<Case> cases = {
      {0xFFFF, 5, 0, {"fly", "entry 8c00000", "change 2 9 1"}, 5},
      {7, 0xFFFF, 0, {"fly", "entry 8c00000", "change 2 9 1"}, 7},
      {7, 7, 0, {"fly", "entry 8c00000", "change 2 9 1"}, 7},
      {7, 5, 0, {"fly", "edge", "change 2 11 1"}, 5},
      {7, 5, 1, {"fly", "edge", "target 8c005d0", "change 2 11 1"}, 7},
  };
  for (const Case& c : cases) {
    put16(1344, c.requested);
    put16(736, c.destination);
    put8(1755, c.controlled);
    put16(1284, 0);
    put16(1286, 0);
    put32(1044, 1);
    EXPECT_EQ(at(fn, 2, false), c.events) << c.requested << " " << c.destination;
    EXPECT_EQ(u16_at(736), c.destination_after);
    EXPECT_EQ(u16_at(1284), c.controlled ? 7u : 0u);
    EXPECT_EQ(u16_at(1286), c.controlled ? 3u : 0u);
    // The step byte must already be 3 when the action change is called, not afterwards.
    EXPECT_EQ(steps_at_change.back(), 3u);
  }
  put8(1755, 0);
  EXPECT_EQ(at(fn, 3, false), Events{});
  EXPECT_EQ(step_byte(), 3u);
  // A controlled actor returns to step 2, while an uncontrolled one stays in step 3.
  put8(1755, 1);
  EXPECT_EQ(at(fn, 3, false), Events{});
  EXPECT_EQ(step_byte(), 2u);
}

}  // namespace
