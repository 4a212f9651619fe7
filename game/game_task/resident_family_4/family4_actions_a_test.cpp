/*
 * Runs the family-4 residents' actions one call at a time and checks the logged calls, in order,
 * together with the actor fields they leave. A check enters an action at a chosen step, with a
 * chosen answer to whether the motion has ended and sometimes a variant, then compares the log of
 * the replaced callees. Offsets such as 640 or 1044 are bytes into the actor. Fields keep their
 * values from one check to the next, so the order of the lines matters. The derived fixtures log
 * more callees, with register values in hexadecimal.
 */
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_action_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

class Family4ActionsATest : public Family4ActionTest {};

// The end flag is already true at step 0, which shows that starting the motion takes a call of its
// own and that the end is first looked at in step 1.
TEST_F(Family4ActionsATest, SingleMotionActions) {
  struct Case {
    u32 fn, motion;
    bool clears;
    u32 step_after;  // the step once finished
  };
  for (const Case& c : {Case{gt::family4_action_motion51::address, 51, true, 2},
                        Case{gt::family4_action_motion62::address, 62, false, 2},
                        Case{gt::family4_action_motion85::address, 85, true, 2},
                        Case{gt::family4_action_motion32::address, 32, true, 2},
                        Case{gt::family4_action_motion87::address, 87, true, 1}}) {
    put8(640, 2);
    EXPECT_EQ(at(c.fn, 0, true), Events{"motion " + str(c.motion) + " 0 0"});
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(640), c.clears ? 0u : 2u);
    EXPECT_EQ(at(c.fn, 1, false), Events{});
    EXPECT_EQ(step_byte(), 1u);
    // The 9s are sentinels: motion 32 must zero 1206 at its end and motion 87 must zero 976 and
    // 978, while a field that is not the action's own must still read 9.
    put8(1206, 9);
    put8(976, 9);
    put16(978, 9);
    EXPECT_EQ(at(c.fn, 1, true), Events{"finish"});
    EXPECT_EQ(step_byte(), c.step_after);
    EXPECT_EQ(u8_at(1206), c.motion == 32 ? 0u : 9u);
    EXPECT_EQ(u8_at(976), c.motion == 87 ? 0u : 9u);
    EXPECT_EQ(u16_at(978), c.motion == 87 ? 0u : 9u);
    EXPECT_EQ(at(c.fn, 2, true), Events{});
  }
  EXPECT_EQ(at(gt::family4_action_nothing::address, 0, true), Events{});
  EXPECT_EQ(step_byte(), 0u);
}

// The step stays at 1 after the end and no finish is logged. Byte 1205 is reset before both
// passes, so each has to write the 1 itself.
TEST_F(Family4ActionsATest, Motion1MarksTheActionOverOnEveryCallAfterTheEnd) {
  const u32 fn = gt::family4_action_motion1_mark_done::address;
  put8(640, 2);
  EXPECT_EQ(at(fn, 0, true), Events{"motion 1 0 0"});
  EXPECT_EQ(u8_at(640), 0u);
  put8(1205, 0);
  EXPECT_EQ(at(fn, 1, false), Events{});
  EXPECT_EQ(u8_at(1205), 0u);
  for (int i = 0; i < 2; ++i) {
    put8(1205, 0);
    EXPECT_EQ(at(fn, 1, true), Events{});
    EXPECT_EQ(u8_at(1205), 1u);
    EXPECT_EQ(step_byte(), 1u);
  }
}

TEST_F(Family4ActionsATest, MotionByKind) {
  for (const auto& [k, motion] : std::vector<std::pair<u32, std::string>>{
           {52, "motion 83 0 0"}, {62, "motion 83 0 0"}, {85, "motion 83 0 0"}, {61, "motion 22 6 14"},
           {84, "motion 22 6 14"}, {53, "motion 22 6 14"}}) {
    kind(k);
    put8(640, 2);
    put8(1315, 0);
    // Replaces the motion setter's log to capture byte 640 at the moment of the call. It must
    // still hold 2 there and 0 afterwards, so the motion has to be set before the byte is cleared.
    fake_fn(gt::actor_set_motion::address, [this] {
      log("motion " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " mode " + str(u8_at(640)));
    });
    EXPECT_EQ(at(gt::family4_action_motion_by_kind::address, 0, true), Events{motion + " mode 2"});
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1315), 1u);
    EXPECT_EQ(at(gt::family4_action_motion_by_kind::address, 1, true), Events{"finish"});
    EXPECT_EQ(step_byte(), 2u);
  }
}

TEST_F(Family4ActionsATest, Pause10EndsOnTheTenthCall) {
  const u32 fn = gt::family4_action_pause10::address;
  put8(1527, 3);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 51 0 0"});
  EXPECT_EQ(u32_at(1044), 10u);
  EXPECT_EQ(u8_at(1527), 0u);
  // Step 0 stored 10. Nine calls bring it down to 1 without an event, and the tenth finishes.
  for (u32 i = 9; i >= 1; --i) {
    EXPECT_EQ(at(fn, 1, false), Events{});
    EXPECT_EQ(u32_at(1044), i);
  }
  EXPECT_EQ(at(fn, 1, false), Events{"finish"});
  EXPECT_EQ(step_byte(), 2u);
  // As a signed word this is -16: a timer already below zero finishes at once instead of counting
  // down from a huge unsigned value.
  put32(1044, 0xFFFFFFF0);
  EXPECT_EQ(at(fn, 1, false), Events{"finish"});
}

TEST_F(Family4ActionsATest, Motion1CountdownRequestsAndRepeatsWhileControlled) {
  const u32 fn = gt::family4_action_motion1_countdown::address;
  put8(1204, 0);
  put16(862, 0);
  EXPECT_EQ(at(fn, 0, true), Events{"motion 1 0 0"});
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(u16_at(862), 2u);
  // From 2, the first call only counts and the second requests the change. The step recorded at
  // the request is already 2, so the action moves on before it asks.
  put32(1044, 2);
  EXPECT_EQ(at(fn, 1, true), Events{});
  EXPECT_EQ(at(fn, 1, true), Events{"change 2 19 1"});
  EXPECT_EQ(steps_at_change.back(), 2u);
  put32(1044, 0);
  EXPECT_EQ(at(fn, 1, true), Events{"change 2 19 1"});
  // At step 2 byte 1755 decides: 0 leaves the action waiting, non-zero repeats the request.
  put8(1755, 0);
  EXPECT_EQ(at(fn, 2, true), Events{});
  put8(1755, 1);
  EXPECT_EQ(at(fn, 2, true), Events{"change 2 19 1"});
  put8(1204, 0);
  EXPECT_EQ(at(fn, 3, true), Events{});
  EXPECT_EQ(u8_at(1204), 5u);
}

// Logs the callees shared by the rest actions. The registers listed are printed after the label in
// hexadecimal, so 1f4 stands for 500.
class Family4RestTest : public Family4ActionsATest {
 protected:
  void SetUp() override {
    Family4ActionsATest::SetUp();
    logged(gt::actor_set_byte_975::address, "975", {R_A1});
    logged(gt::actor_hp_regen_step::address, "regen", {R_A1, R_A2, R_A3});
    logged(gt::family4_emit_periodic_effect::address, "cue", {R_A1});
    track(gt::actor_clear_byte_1350::address, "clear_1350");
    logged(gt::actor_set_motion_from_kind_table::address, "kind_motion", {R_A1, R_A2, R_A3});
  }
};

TEST_F(Family4RestTest, RestWithRecovery) {
  const u32 fn = gt::family4_action_rest_with_recovery::address;
  // An odd value makes the rounding visible: half of 1001 is 500 (1f4) and two fifths are 400
  // (190), remainders dropped, which are the regen amounts expected below.
  put16(1054, 1001);
  EXPECT_EQ(at(fn, 0, true), (Events{"975 2", "motion 34 0 0"}));
  EXPECT_EQ(u32_at(1044), 5400u);
  EXPECT_EQ(u8_at(1206), 2u);
  EXPECT_EQ(at(fn, 1, false), Events{"975 2"});
  EXPECT_EQ(at(fn, 1, true), (Events{"975 2", "motion 31 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  struct Case {
    u32 kind;
    std::string regen;
  };
  for (const Case& c : {Case{61, "regen 1 190 6"}, Case{52, "regen 1 1f4 8"}, Case{89, "regen 1 1f4 6"}}) {
    kind(c.kind);
    // A timer of 2 gives one ordinary call and one last call. Regen and cue run on both; the last
    // adds the clear and the request, by which time the step is already 3.
    put32(1044, 2);
    EXPECT_EQ(at(fn, 2, false), (Events{"975 2", c.regen, "cue 0"})) << c.kind;
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(at(fn, 2, false), (Events{"975 2", c.regen, "cue 0", "clear_1350", "change 0 26 4"}));
    EXPECT_EQ(steps_at_change.back(), 3u);
  }
  put8(1755, 0);
  // Byte 1206 is written back to 2 while the action waits at step 3, not just when the rest
  // begins.
  put8(1206, 0);
  EXPECT_EQ(at(fn, 3, false), Events{"975 2"});
  EXPECT_EQ(u8_at(1206), 2u);
  put8(1755, 2);
  EXPECT_EQ(at(fn, 3, false), (Events{"975 2", "change 0 26 4"}));
  EXPECT_EQ(at(fn, 4, false), Events{"975 2"});
}

TEST_F(Family4RestTest, RestCountdownByVariant) {
  const u32 fn = gt::family4_action_rest_countdown::address;
  kind(85);
  EXPECT_EQ(at(fn, 0, true), (Events{"975 2", "motion 33 0 0"}));
  kind(51);
  EXPECT_EQ(at(fn, 0, true), (Events{"975 2", "kind_motion 21 0 0"}));
  EXPECT_EQ(at(fn, 1, true), (Events{"975 2", "motion 31 0 0"}));
  // Only the low byte of the variant counts: 0x100 behaves like 0, while 1 and 7 share the other
  // request.
  for (const auto& [variant, request] : std::vector<std::pair<u32, std::string>>{
           {0, "change 0 4 4"}, {1, "change 0 38 4"}, {0x100, "change 0 4 4"}, {7, "change 0 38 4"}}) {
    put32(1044, 1);
    EXPECT_EQ(at(fn, 2, false, variant), (Events{"975 2", "cue 0", request}));
    put8(1755, 1);
    EXPECT_EQ(at(fn, 3, false, variant), (Events{"975 2", request}));
    put8(1755, 0);
    EXPECT_EQ(at(fn, 3, false, variant), (Events{"975 2"}));
  }
  put32(1044, 3);
  EXPECT_EQ(at(fn, 2, false), (Events{"975 2", "cue 0"}));
  EXPECT_EQ(u32_at(1044), 2u);
}

TEST_F(Family4RestTest, LoopToFrameByVariant) {
  const u32 fn = gt::family4_action_loop_to_frame::address;
  EXPECT_EQ(at(fn, 0, true, 0), (Events{"975 3", "motion 57 0 0"}));
  EXPECT_EQ(at(fn, 0, true, 1), (Events{"motion 84 0 0"}));
  // The frames in crossed are those the animation window test reports as passed. Variant 1 leaves
  // at 200; variant 0 ignores that frame and waits for 300.
  crossed = {200.0f};
  EXPECT_EQ(at(fn, 1, true, 0), (Events{"975 3"}));
  EXPECT_EQ(at(fn, 1, true, 1), (Events{"change 0 34 4"}));
  crossed = {300.0f};
  EXPECT_EQ(at(fn, 1, true, 0), (Events{"975 3", "change 0 34 4"}));
  EXPECT_EQ(steps_at_change.back(), 2u);
  put8(1755, 1);
  EXPECT_EQ(at(fn, 2, true, 1), (Events{"change 0 34 4"}));
  put8(1755, 0);
  EXPECT_EQ(at(fn, 2, true, 1), (Events{}));
}

class Family4TurnTest : public Family4ActionsATest {
 protected:
  void SetUp() override {
    Family4ActionsATest::SetUp();
    logged(gt::actor_set_byte_975::address, "975", {R_A1});
    logged(gt::actor_add_hp_clamped::address, "hp", {R_A1});
    logged(gt::actor_add_clamped_1172::address, "gauge_a", {R_A1});
    logged(gt::actor_add_clamped_1176::address, "gauge_b", {R_A1});
    track(gt::actor_clear_bytes_1324_1352::address, "clear_1324");
    track(gt::actor_clear_bytes_1323_1353::address, "clear_1323");
  }
  // Gives the yaw change made by one call at step 1. A negative turn is added in its 16-bit form,
  // so -327 reads as 65209, and starting from 0x10000 shows that the sum is not cut to 16 bits.
  u32 turned(u32 fn, u32 variant, f32 frame, f32 speed) {
    frame_now = frame;
    putf(1200, speed);
    put32(500, 0x10000);
    at(fn, 1, false, variant);
    return kit::sub(u32_at(500), 0x10000);
  }
};

TEST_F(Family4TurnTest, TurnRoundInItsWindows) {
  const u32 fn = gt::family4_action_turn_round::address;
  EXPECT_EQ(at(fn, 0, false, 0), Events{"motion 53 0 0"});
  EXPECT_EQ(at(fn, 0, false, 1), Events{"motion 54 0 0"});
  struct Case {
    u32 variant;
    f32 frame, speed;
    u32 turn;
  };
  // The windows include their first frame and exclude their last: 102 to 202, then 402 to 452
  // turning the other way, with variant 1 mirroring variant 0. At speed 2 the turn is 655, not
  // twice 327, so the fraction must survive until after the scaling (327.68 x 2 = 655.36).
  const std::vector<Case> cases = {
      {0, 101.9f, 1.0f, 0},  {0, 102.0f, 1.0f, 65209}, {1, 150.0f, 1.0f, 327}, {0, 202.0f, 1.0f, 0},
      {0, 402.0f, 1.0f, 655}, {1, 451.0f, 1.0f, 65536 - 655}, {0, 452.0f, 1.0f, 0}, {0, 150.0f, 2.0f, 65536 - 655},
      {0, 420.0f, 0.0f, 0},  {1, 300.0f, 1.0f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(turned(fn, c.variant, c.frame, c.speed), c.turn) << c.variant << " " << c.frame;
  }
  EXPECT_EQ(at(fn, 1, true, 0), Events{"finish"});
  EXPECT_EQ(step_byte(), 2u);
}

TEST_F(Family4TurnTest, TurnAndRecover) {
  const u32 fn = gt::family4_action_turn_and_recover::address;
  EXPECT_EQ(at(fn, 0, false), (Events{"975 3", "motion 57 0 0"}));
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(u32_at(1044), 240u);
  // Both variants turn the same way here, inside a window that holds 4 and 25 but not 3 or 26. The
  // later turn at 370 is 64824, or -712 in 16 bits, and is over by 418.
  EXPECT_EQ(turned(fn, 0, 4.0f, 1.0f), 1638u);
  EXPECT_EQ(turned(fn, 1, 25.0f, 1.0f), 1638u);
  EXPECT_EQ(turned(fn, 0, 26.0f, 1.0f), 0u);
  EXPECT_EQ(turned(fn, 0, 370.0f, 1.0f), 64824u);
  EXPECT_EQ(turned(fn, 0, 418.0f, 1.0f), 0u);
  EXPECT_EQ(turned(fn, 0, 3.0f, 1.0f), 0u);
  take();
  // From 1000, variant 0 adds a twentieth, 50 (32 in hexadecimal), and variant 1 a hundredth, 10
  // (a). The 100 in 1188 reaches gauge_a whole, as 64.
  put16(1054, 1000);
  put32(1188, 100);
  EXPECT_EQ(at(fn, 1, true, 0), (Events{"975 3", "hp 32", "gauge_a 64", "clear_1324", "finish"}));
  EXPECT_EQ(at(fn, 1, true, 1), (Events{"975 3", "hp a", "gauge_a 64", "clear_1324", "finish"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(at(fn, 2, true, 1), (Events{"975 3"}));
}

TEST_F(Family4TurnTest, RecoverHp) {
  const u32 fn = gt::family4_action_recover_hp::address;
  put16(1054, 1000);
  put8(1527, 4);
  // The 222 (de) for gauge_b is the last event of the call at every step, even at step 3 after the
  // finish.
  EXPECT_EQ(at(fn, 0, true), (Events{"975 3", "motion 55 0 0", "gauge_b de"}));
  EXPECT_EQ(u32_at(1044), 300u);
  EXPECT_EQ(u8_at(1527), 0u);
  put32(1044, 2);
  EXPECT_EQ(at(fn, 1, true), (Events{"975 3", "gauge_b de"}));
  EXPECT_EQ(at(fn, 1, true), (Events{"975 3", "motion 56 0 0", "hp 32", "gauge_b de"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(at(fn, 2, false), (Events{"975 3", "gauge_b de"}));
  EXPECT_EQ(at(fn, 2, true), (Events{"975 3", "clear_1323", "finish", "gauge_b de"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(at(fn, 3, true), (Events{"975 3", "gauge_b de"}));
}

class Family4EventsTest : public Family4ActionsATest {
 protected:
  static constexpr u32 SLOTS = 0x08D40000;
  void SetUp() override {
    Family4ActionsATest::SetUp();
    // The address stored here comes back as the first argument of the add events, and the one
    // stored at the end of this method as that of the task26 events.
    psp_store_u32(0x09C121B0, SLOTS);
    logged(gt::actor_add_damage_points::address, "damage", {R_A1});
    logged(gt::task_set0_add::address, "add", {R_A0, R_A1});
    logged(gs::spawn_class0f_on_entity::address, "class0f", {R_A0, R_A1, R_A2}, 0, {12});
    logged(gt::spawn_task_object_26::address, "task26", {R_A0, R_A1, R_A2});
    psp_store_u32(0x09C18FD0, 0x08D48000);
  }
};

TEST_F(Family4EventsTest, Motion52EventsByVariant) {
  const u32 fn = gt::family4_action_motion52_events::address;
  put8(1527, 1);
  EXPECT_EQ(at(fn, 0, false), Events{"motion 52 0 0"});
  EXPECT_EQ(u8_at(1527), 0u);
  // Variant 2: the damage gauge at frame 50; +1220 set to 1 only when above 0.
  crossed = {50.0f, 120.0f};
  // The halfword is read as signed, hence a damage of -16 (fffffff0). Frame 120 is crossed too,
  // but byte 2013 staying 0 shows that variant 2 makes no point entry.
  put16(1392, 0xFFF0);
  for (const auto& [hold, after] : std::vector<std::pair<u32, u32>>{{7, 1}, {0, 0}, {0xFFFF, 0xFFFF}}) {
    put16(1220, hold);
    put8(2013, 0);
    EXPECT_EQ(at(fn, 1, false, 2), Events{"damage fffffff0"});
    EXPECT_EQ(u16_at(1220), after);
    EXPECT_EQ(u8_at(1315), 1u);
    EXPECT_EQ(u8_at(2013), 0u);
  }
  // The frame's event still runs on the call that finishes the action, and runs before the finish.
  EXPECT_EQ(at(fn, 1, true, 2), (Events{"damage fffffff0", "finish"}));
  EXPECT_EQ(u8_at(1315), 0u);
  EXPECT_EQ(step_byte(), 2u);
  // Variants 0 and 1: the point entry at frame 120 while +1401 is 0.
  store_pos(1.5f, 2.5f, 3.5f);
  put16(666, 42);
  for (const u32 v : {0u, 1u}) {
    put8(2013, 0);
    put8(1315, 1);
    // The entry lies inside the actor: 8c007b0 is the actor at 8c00000 plus 0x7b0, which is 1968,
    // where the copied position begins.
    EXPECT_EQ(at(fn, 1, false, v), Events{"add 8d40000 8c007b0"});
    EXPECT_EQ(u8_at(1315), 1u);
    EXPECT_EQ(u8_at(2013), 1u);
    EXPECT_EQ(f_at(1968), 1.5f);
    EXPECT_EQ(f_at(1972), 2.5f);
    EXPECT_EQ(f_at(1976), 3.5f);
    EXPECT_EQ(f_at(1980), 1.0f);
    EXPECT_EQ(f_at(1984), 3000.0f);
    EXPECT_EQ(u8_at(1990), 3u);
    EXPECT_EQ(u16_at(1992), 42u);
  }
  put8(1401, 1);
  put8(2013, 0);
  EXPECT_EQ(at(fn, 1, false, 0), Events{});
  EXPECT_EQ(u8_at(2013), 0u);
  put8(1401, 0);
  crossed = {};
  EXPECT_EQ(at(fn, 1, false, 0), Events{});
  EXPECT_EQ(at(fn, 1, false, 3), Events{});
  EXPECT_EQ(at(fn, 2, true, 0), Events{});
}

TEST_F(Family4EventsTest, Motion86Spawn) {
  const u32 fn = gt::family4_action_motion86_spawn::address;
  EXPECT_EQ(at(fn, 0, true), Events{"motion 86 0 0"});
  putf(544, 10.0f);
  crossed = {128.0f};
  EXPECT_EQ(at(fn, 1, false), (Events{"class0f 8c00000 5 1 f12=4", "task26 8d48000 8c00000 22"}));
  EXPECT_EQ(step_byte(), 1u);
  // Both spawns come before the change to motion 87, so a frame crossed on the last call of motion
  // 86 is not lost.
  EXPECT_EQ(at(fn, 1, true), (Events{"class0f 8c00000 5 1 f12=4", "task26 8d48000 8c00000 22", "motion 87 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  crossed = {};
  EXPECT_EQ(at(fn, 2, false), Events{});
  EXPECT_EQ(at(fn, 2, true), Events{"finish"});
  EXPECT_EQ(step_byte(), 3u);
}

}  // namespace
