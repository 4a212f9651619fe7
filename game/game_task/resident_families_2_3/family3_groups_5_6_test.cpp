/*
 * Runs the family-3 end, fade and sequence routines against a fake actor in guest memory and
 * checks which calls they make, in which order, and what they store. The routines they call are
 * replaced by fakes that check their arguments and append a short text to an event list. A test
 * sets the actor's step, kind and counters, calls a routine once per simulated frame and compares
 * that frame's list with the expected one. State stays in memory between calls, so the order of
 * the calls within a test matters: many checks begin from what the previous call left.
 */
#include <map>

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

using Events = std::vector<std::string>;

// A made-up address stored behind the camera pointer, so the camera fake can tell that the routine
// loaded the pointer and passed its content.
constexpr u32 CAMERA = 0x08E50000;
// These take the place of the guest step tables, so the position in the array is the step number
// and must follow the order of the cases in the routines.
constexpr u32 CASES_A[7] = {0x09b25a60, 0x09b25ae8, 0x09b25b28, 0x09b25be0, 0x09b25c18, 0x09b25c50, 0x09b25c88};
constexpr u32 CASES_B[13] = {0x09b25d3c, 0x09b25dfc, 0x09b25ec8, 0x09b25f14, 0x09b25f6c, 0x09b25fa4, 0x09b25fec,
                             0x09b26034, 0x09b2606c, 0x09b260b0, 0x09b260ec, 0x09b26124, 0x09b26190};

// The fakes read the answer members at the time of the call, so a test can change an answer
// between two frames without installing anything again.
class Family3Groups56Test : public ResidentTest {
 protected:
  // Answers of the two frame tests, keyed by the exact frame asked for. A frame not entered is
  // answered with no, since looking up a missing key gives false.
  std::map<f32, bool> reached;
  std::map<f32, bool> passed;
  u32 allowed = 1;      // record_kind_mode_check / record_mode46_value answers
  u32 flag_set = 0;     // progress_flag_test's answer

  void SetUp() override {
    ResidentTest::SetUp();
    // SetUp of the base runs first; the pointer and step tables are written on top of it.
    psp_store_u32(0x089CBBE4, CAMERA);
    for (u32 i = 0; i < 7; ++i) psp_store_u32(FAMILY3_GROUPS_5_6_SEQUENCE_A_STEPS + 4 * i, CASES_A[i]);
    for (u32 i = 0; i < 13; ++i) psp_store_u32(SEQUENCE_B_STEPS + 4 * i, CASES_B[i]);
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      log("test " + fstr(guest_regs.f[12]));
      reg(R_V0) = reached[guest_regs.f[12]] ? 1u : 0u;
    });
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      log("window " + fstr(guest_regs.f[12]));
      // Both answers have bits above the low byte, so a routine that tested the whole register
      // would take each miss for a hit.
      reg(R_V0) = passed[guest_regs.f[12]] ? 0x201u : 0x200u;
    });
    track(gt::family3_enter_action_0_1::address, "enter01");
    for (auto [address, name] : std::vector<std::pair<u32, std::string>>{
             {gt::actor_update_linked_object::address, "update"},
             {gt::actor_release_linked_object::address, "release"},
             {gt::actor_create_linked_object::address, "create"},
             {gt::actor_gauge1_end::address, "gauge1"},
             {gt::actor_clear_halfwords_1108_1220::address, "clear1108"},
             {gt::actor_reset_size_percent::address, "size"},
             {ge::actor_clear_velocity_acceleration::address, "clear"}}) {
      track(address, name);
    }
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0u);
      log("status " + str(reg(R_A1)));
    });
    fake_fn(gt::actor_init_bytes_1206_1522::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("init " + str(reg(R_A1)));
    });
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("kind_motion " + str(reg(R_A1)));
    });
    // The play state fakes share one argument check. Those without an answer leave v0 alone, so
    // only the two that are asked a question return the allowed member.
    auto play_state = [this](u32 address, const std::string& name, bool answers) {
      fake_fn(address, [this, name, answers] {
        EXPECT_EQ(reg(R_A0), PLAY);
        EXPECT_EQ(reg(R_A1), ACTOR);
        log(name);
        if (answers) reg(R_V0) = allowed;
      });
    };
    play_state(ge::record_sequence_step::address, "sequence", false);
    play_state(ge::record_sequence_reset::address, "reset", false);
    play_state(ge::record_sequence_step_b::address, "sequence_b", false);
    play_state(ge::record_kind_mode_check::address, "check", true);
    play_state(ge::record_mode46_value::address, "mode46", true);
    fake_fn(ge::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), ACTOR);
      log("camera " + str(reg(R_A1)));
    });
    fake_fn(ge::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      log("flag " + str(reg(R_A1)));
      reg(R_V0) = flag_set;
    });
    // A small model of a fall: the speed is added to the height first and the acceleration to the
    // speed afterwards, so a fall starting at -50 with -10 moves 50 and then 60.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 496);
      putf(516, f_at(516) + f_at(580));
      putf(580, f_at(580) + f_at(596));
      log("move");
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1488);
      log("heading");
      // The upper half is filled so that a missing 16-bit mask would show in the stored yaw.
      reg(R_V0) = 0xABCD1234;
    });
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
      steps_at_change.push_back(step_byte());
    });
  }
  // One simulated frame. The list is emptied first, so the result holds this call's events alone.
  Events go(u32 address) {
    events.clear();
    reg(R_A0) = ACTOR;
    // A junk value in a1, so a routine that used it without loading the step itself would go wrong
    // visibly.
    reg(R_A1) = 0xA1A1;
    run(address);
    return take();
  }
  // The routines the dispatchers reach, logged by name.
  void fake_routines(const std::vector<std::pair<u32, std::string>>& routines) {
    for (auto [address, name] : routines) {
      fake_fn(address, [this, name] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log(name);
      });
    }
  }
};

// Walks the end from step 0 to the fade in one actor, then returns to step 1 for a kind with the
// short period.
TEST_F(Family3Groups56Test, EndInPlace) {
  const u32 e = gt::family3_end_in_place::address;
  put8(488, 48);
  set_step(0);
  // All bits set, so each cleared flag bit shows up in the later comparisons.
  put32(1040, 0xFFFFFFFF);
  put8(470, 9);
  EXPECT_EQ(go(e), (Events{"status 0", "motion 68 0 0", "sequence"}));
  EXPECT_EQ(u16_at(698), 5u);
  EXPECT_EQ(u8_at(470), 0u);
  EXPECT_EQ(u8_at(640), 3u);
  EXPECT_EQ(u32_at(1040), 0xFFFFFFFDu);
  playing(true);
  EXPECT_EQ(go(e), (Events{"status 0", "window 212", "window 290"}));
  // Both frames now answer yes and stay so, which shows the object guarded by the substep while
  // the camera request repeats.
  passed = {{212.0f, true}, {290.0f, true}};
  EXPECT_EQ(go(e), (Events{"status 0", "window 212", "camera 2", "window 290", "create"}));
  EXPECT_EQ(u8_at(470), 1u);
  EXPECT_EQ(go(e), (Events{"status 0", "window 212", "camera 2", "window 290"}));  // created once
  put8(488, 86);
  EXPECT_EQ(go(e), (Events{"status 0", "window 212", "camera 2", "window 290"}));
  // A kind outside 48 and 86 makes the same frame test but no camera request, and the ended motion
  // takes it on to step 2 in this call.
  put8(488, 1);
  playing(false);
  EXPECT_EQ(go(e), (Events{"status 0", "window 212", "window 290"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 1800u);
  EXPECT_EQ(u32_at(1040), 0xFFFFFFFCu);
  // The linked period: gated by the play state for this kind.
  put32(1044, 2);
  allowed = 0;
  EXPECT_EQ(go(e), (Events{"status 0", "update", "check"}));
  EXPECT_EQ(u32_at(1044), 2u);
  allowed = 1;
  // The count goes from 2 to 1 and the step stays; the next call brings it to 0 and releases the
  // object.
  EXPECT_EQ(go(e), (Events{"status 0", "update", "check"}));
  EXPECT_EQ(go(e), (Events{"status 0", "update", "check", "release"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(u32_at(1044), 150u);
  // The fade: 253 first, 127 at 75, 1 last, nothing at 0; then (5, 1) while decided.
  EXPECT_EQ(go(e), (Events{"status 0"}));
  // 149 / 150 * 255 is 253.3, stored without its fraction. The counts set below become 75 and 1
  // and give 127 and 1 in the same way.
  EXPECT_EQ(u8_at(560), 253u);
  put32(1044, 76);
  go(e);
  EXPECT_EQ(u8_at(560), 127u);
  put32(1044, 2);
  go(e);
  EXPECT_EQ(u8_at(560), 1u);
  // The count reaches 0 while undecided, so neither the change is called nor the opacity written.
  put8(1755, 0);
  EXPECT_EQ(go(e), (Events{"status 0"}));
  EXPECT_EQ(u8_at(560), 1u);
  EXPECT_EQ(u32_at(1044), 0u);
  put8(1755, 1);
  EXPECT_EQ(go(e), (Events{"status 0", "change 5 1 4"}));
  put32(1044, 0xFFFFFFF0);  // below 0 stays
  EXPECT_EQ(go(e), (Events{"status 0", "change 5 1 4"}));
  EXPECT_EQ(u32_at(1044), 0xFFFFFFF0u);
  // Kinds 66 and 73: 300 frames, never gated.
  put8(488, 66);
  set_step(1);
  passed.clear();
  EXPECT_EQ(go(e), (Events{"status 0", "window 212", "window 290"}));
  // The motion is still marked as ended, so this single call leaves step 1 and loads the short
  // period.
  EXPECT_EQ(u32_at(1044), 300u);
  // The play state would refuse now, yet the count drops to 299 and no check appears in the list.
  allowed = 0;
  EXPECT_EQ(go(e), (Events{"status 0", "update"}));
  EXPECT_EQ(u32_at(1044), 299u);
  set_step(4);
  EXPECT_EQ(go(e), (Events{"status 0"}));
}

TEST_F(Family3Groups56Test, EndAfterFallAndResolve) {
  const u32 e = gt::family3_end_after_fall::address;
  // The first pair falls faster than the limit and keeps its speed; the second is slower and is
  // brought to -50.
  for (auto [vy, after] : {std::pair{-80.0f, -80.0f}, {-20.0f, -50.0f}}) {
    set_step(0);
    putf(580, vy);
    putf(592, 3.0f);
    put8(470, 3);
    put16(698, 0);
    EXPECT_EQ(go(e), (Events{"status 0", "motion 66 0 0", "sequence"}));
    EXPECT_EQ(u8_at(470), 0u);
    EXPECT_EQ(u16_at(698), 5u);
    EXPECT_EQ(f_at(580), after);
    EXPECT_EQ(f_at(592), 0.0f);
    EXPECT_EQ(f_at(596), -10.0f);
    EXPECT_EQ(u8_at(640), 2u);
  }
  // The first move takes the height from 100 to 50. The second takes 60 and would end at -10, so
  // the expected 0 shows the correction to the ground.
  putf(516, 100.0f);
  putf(716, 0.0f);
  putf(580, -50.0f);
  EXPECT_EQ(go(e), (Events{"status 0", "move"}));
  EXPECT_EQ(go(e), (Events{"status 0", "move", "motion 67 0 0", "clear"}));
  EXPECT_EQ(f_at(516), 0.0f);
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u8_at(640), 0u);
  playing(true);
  EXPECT_EQ(go(e), (Events{"status 0"}));
  playing(false);
  // Kind 73 gets the short period and, in the linked step below, no play state check.
  put8(488, 73);
  EXPECT_EQ(go(e), (Events{"status 0", "create"}));
  EXPECT_EQ(u32_at(1044), 300u);
  EXPECT_EQ(step_byte(), 3u);
  put32(1044, 1);
  EXPECT_EQ(go(e), (Events{"status 0", "update", "release"}));
  EXPECT_EQ(step_byte(), 4u);
  // A count of 1 runs out on this call, so the fade ends and the change follows within the same
  // frame.
  put32(1044, 1);
  put8(1755, 1);
  EXPECT_EQ(go(e), (Events{"status 0", "change 5 1 4"}));
  set_step(5);
  EXPECT_EQ(go(e), (Events{"status 0"}));
  // The resolution: life phase 2, or motion 35 and (7, 0).
  const u32 r = gt::family3_end_resolve::address;
  set_step(0);
  // One answer member serves both play state questions, so it is set again before each outcome of
  // the resolution.
  allowed = 0;
  put8(468, 1);
  EXPECT_EQ(go(r), (Events{"mode46"}));
  EXPECT_EQ(u8_at(468), 2u);
  allowed = 1;
  put8(468, 1);
  EXPECT_EQ(go(r), (Events{"mode46", "kind_motion 35", "change 7 0 0"}));
  EXPECT_EQ(u8_at(468), 1u);
  set_step(1);
  EXPECT_TRUE(go(r).empty());
}

TEST_F(Family3Groups56Test, FadeOutResumeAndPlainEnd) {
  const u32 f = gt::family3_fade_out_and_retire::address;
  set_step(0);
  EXPECT_TRUE(go(f).empty());
  EXPECT_EQ(u32_at(1044), 60u);
  // The counts become 59, 30 and 1, which give 250.75, 127.5 and 4.25 before truncation.
  for (auto [count, opacity] : {std::pair{60u, 250u}, {31u, 127u}, {2u, 4u}}) {
    put32(1044, count);
    EXPECT_TRUE(go(f).empty());
    EXPECT_EQ(u8_at(560), opacity);
  }
  put8(468, 3);
  put32(1592, 0xFFFFFFFF);
  EXPECT_EQ(go(f), (Events{"reset"}));
  // The last loop pass left the count at 1, so this call ends the fade and the opacity keeps the 4
  // from before.
  EXPECT_EQ(u8_at(560), 4u);
  EXPECT_EQ(u8_at(468), 4u);
  EXPECT_EQ(u32_at(1592), 0xFFFF7FFFu);
  EXPECT_EQ(go(f), (Events{"reset"}));  // again on every later call
  EXPECT_EQ(u8_at(468), 5u);
  set_step(2);
  EXPECT_TRUE(go(f).empty());
  // The resume: (0, 1) at once.
  EXPECT_EQ(go(gt::family3_group6_resume::address), (Events{"enter01"}));
  // The plain end.
  const u32 e = gt::family3_end_without_object::address;
  set_step(0);
  EXPECT_EQ(go(e), (Events{"init 1", "motion 33 0 0", "gauge1", "clear1108"}));
  EXPECT_EQ(u32_at(1044), 1800u);
  playing(true);
  EXPECT_EQ(go(e), (Events{"init 1"}));
  playing(false);
  EXPECT_EQ(go(e), (Events{"init 1", "motion 31 0 0", "sequence_b"}));
  // Still the full 1800 after two frames of motion 33, since the count waits for step 2.
  EXPECT_EQ(u32_at(1044), 1800u);
  allowed = 0;
  EXPECT_EQ(go(e), (Events{"init 1", "check"}));
  EXPECT_EQ(u32_at(1044), 1800u);
  allowed = 1;
  // Two allowed calls are needed from a count of 2, and the lists look alike; the step and the new
  // count tell them apart.
  put32(1044, 2);
  EXPECT_EQ(go(e), (Events{"init 1", "check"}));
  EXPECT_EQ(go(e), (Events{"init 1", "check"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(u32_at(1044), 150u);
  EXPECT_EQ(go(e), (Events{"init 1"}));
  EXPECT_EQ(u8_at(560), 253u);
  put32(1044, 1);
  put8(1755, 0);
  EXPECT_EQ(go(e), (Events{"init 1"}));
  put8(1755, 1);
  EXPECT_EQ(go(e), (Events{"init 1", "change 5 1 4"}));
  set_step(4);
  EXPECT_EQ(go(e), (Events{"init 1"}));
}

TEST_F(Family3Groups56Test, ScriptedSequenceA) {
  const u32 a = gt::family3_scripted_sequence_a::address;
  // Kind 67 belongs to the other sequence. The 9 left in the mark shows that the routine leaves
  // before writing it.
  put8(488, 67);
  put8(1204, 9);
  EXPECT_EQ(go(a), (Events{"enter01"}));
  EXPECT_EQ(u8_at(1204), 9u);
  put8(488, 86);
  // The fields are given values different from the expected ones, so a missing store would be
  // noticed.
  set_step(0);
  put32(500, 77);
  put8(470, 3);
  put8(640, 2);
  put8(1397, 0);
  put8(630, 0);
  EXPECT_EQ(go(a), (Events{"size", "status 1", "motion 35 0 0"}));
  EXPECT_EQ(u8_at(470), 0u);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(1397), 2u);
  EXPECT_EQ(u8_at(630), 2u);
  EXPECT_EQ(f_at(512), 10335.0f);
  EXPECT_EQ(f_at(516), 0.0f);
  EXPECT_EQ(f_at(520), 9788.0f);
  EXPECT_EQ(u32_at(500), 0u);
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(u16_at(698), 2u);
  EXPECT_EQ(u8_at(1204), 5u);
  EXPECT_EQ(u16_at(862), 5u);
  EXPECT_EQ(step_byte(), 1u);
  // 179 calls pass without an event and the 180th starts motion 48.
  for (u32 i = 1; i < 180; ++i) ASSERT_TRUE(go(a).empty()) << i;
  put8(1397, 0);
  put8(630, 0);
  EXPECT_EQ(go(a), (Events{"motion 48 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u8_at(1397), 2u);
  EXPECT_EQ(u8_at(630), 2u);
  EXPECT_EQ(go(a), (Events{"test 100"}));
  // Both frames are answered with yes from here, so the frame number in each list shows which
  // branch the substep chose.
  reached = {{100.0f, true}, {46.0f, true}};
  EXPECT_EQ(go(a), (Events{"test 100", "motion 48 0 0"}));
  EXPECT_EQ(go(a), (Events{"test 100", "motion 48 0 0"}));
  EXPECT_EQ(go(a), (Events{"test 46", "motion 34 0 0"}));
  EXPECT_EQ(step_byte(), 3u);
  playing(true);
  EXPECT_TRUE(go(a).empty());
  playing(false);
  EXPECT_EQ(go(a), (Events{"motion 53 0 0"}));
  EXPECT_EQ(go(a), (Events{"motion 52 0 0"}));
  EXPECT_EQ(go(a), (Events{"motion 52 0 0"}));
  EXPECT_EQ(step_byte(), 6u);
  // A whole-register test would take this for set; the expected list has no restart.
  flag_set = 0x100;  // the low byte counts
  EXPECT_EQ(go(a), (Events{"flag 326"}));
  flag_set = 1;
  EXPECT_EQ(go(a), (Events{"flag 326", "enter01"}));
  EXPECT_EQ(u8_at(1204), 0u);
  EXPECT_EQ(u16_at(862), 0u);
  // Past the last step no case is entered, but the marks are written before the step is looked at
  // and so become 5 again.
  set_step(7);
  EXPECT_TRUE(go(a).empty());
  EXPECT_EQ(u8_at(1204), 5u);
  set_step(2);
  put8(470, 3);
  EXPECT_TRUE(go(a).empty());
}

// Covers the thirteen steps in order, then goes back to step 11 for a flag that is already set.
TEST_F(Family3Groups56Test, ScriptedSequenceB) {
  const u32 b = gt::family3_scripted_sequence_b::address;
  put8(488, 48);
  EXPECT_EQ(go(b), (Events{"enter01"}));
  put8(488, 87);
  set_step(0);
  put8(470, 3);
  put8(1555, 1);
  EXPECT_EQ(go(b), (Events{"size", "status 1", "heading", "kind_motion 12"}));
  EXPECT_EQ(u8_at(470), 0u);
  EXPECT_EQ(u8_at(1555), 0u);
  EXPECT_EQ(f_at(512), 10100.0f);
  EXPECT_EQ(f_at(516), 1500.0f);
  EXPECT_EQ(f_at(520), 6580.0f);
  EXPECT_EQ(f_at(1488), 7600.0f);
  EXPECT_EQ(f_at(1496), 7253.0f);
  EXPECT_EQ(u32_at(500), 0x1234u);
  EXPECT_EQ(f_at(672), 1500.0f);
  EXPECT_EQ(u8_at(1321), 5u);
  EXPECT_EQ(u32_at(1044), 300u);
  EXPECT_EQ(u8_at(640), 2u);
  // Step 1: until 300 frames or within 150 of the point (x-z only).
  put8(1321, 0);
  put32(500, 0);
  EXPECT_EQ(go(b), (Events{"heading"}));
  EXPECT_EQ(u32_at(1044), 299u);
  EXPECT_EQ(u8_at(1321), 5u);
  EXPECT_EQ(u32_at(500), 0x1234u);
  // Exactly 150 away in x and far below the point in height, so this passes only if the limit is
  // inclusive and the height is ignored.
  store_pos(7600.0f + 150.0f, 0.0f, 7253.0f);
  EXPECT_EQ(go(b), (Events{"heading", "motion 59 0 0", "clear"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u32_at(1044), 100u);
  EXPECT_EQ(f_at(580), -50.0f);
  EXPECT_EQ(f_at(596), -5.0f);
  set_step(1);
  // Far from the point, with one frame left: here the count alone ends the step.
  store_pos(0.0f, 0.0f, 0.0f);
  put32(1044, 1);
  EXPECT_EQ(go(b), (Events{"heading", "motion 59 0 0", "clear"}));
  // Step 2: the drop at frame 108.
  putf(516, 1500.0f);
  put8(1321, 0);
  EXPECT_EQ(go(b), (Events{"window 108"}));
  EXPECT_EQ(u8_at(1321), 5u);  // held while the drop waits
  passed[108.0f] = true;
  EXPECT_EQ(go(b), (Events{"window 108"}));
  EXPECT_EQ(f_at(516), 1100.0f);
  EXPECT_EQ(u8_at(1321), 0u);
  EXPECT_EQ(step_byte(), 3u);
  // Step 3: the fall to the ground and the landing facing 0xD400.
  putf(716, 1000.0f);
  putf(580, -50.0f);
  putf(596, -5.0f);
  EXPECT_EQ(go(b), (Events{"move"}));
  EXPECT_EQ(go(b), (Events{"move", "motion 11 0 0"}));
  EXPECT_EQ(f_at(516), 1000.0f);
  EXPECT_EQ(u32_at(500), 0xD400u);
  EXPECT_EQ(u8_at(640), 0u);
  // The chain of motions.
  playing(false);
  EXPECT_EQ(go(b), (Events{"motion 52 0 0"}));
  // Assigning the map replaces it, so the answer for frame 108 is gone as well.
  passed = {{40.0f, true}, {170.0f, true}};
  EXPECT_EQ(go(b), (Events{"window 40", "motion 52 0 0"}));
  EXPECT_EQ(go(b), (Events{"window 170", "motion 42 0 0"}));
  EXPECT_EQ(go(b), (Events{"motion 40 0 0"}));
  EXPECT_EQ(go(b), (Events{"test 96"}));
  reached[96.0f] = true;
  EXPECT_EQ(go(b), (Events{"test 96", "motion 81 0 0"}));
  EXPECT_EQ(go(b), (Events{"motion 44 0 0"}));
  EXPECT_EQ(u32_at(1044), 40u);
  // 39 silent calls, then the 40th starts motion 43.
  for (u32 i = 1; i < 40; ++i) ASSERT_TRUE(go(b).empty()) << i;
  EXPECT_EQ(go(b), (Events{"motion 43 0 0"}));
  EXPECT_EQ(step_byte(), 11u);
  // The flag is still unset, so step 11 starts motion 1 and leaves the waiting to step 12.
  EXPECT_EQ(go(b), (Events{"flag 332", "motion 1 0 0"}));
  EXPECT_EQ(step_byte(), 12u);
  EXPECT_EQ(go(b), (Events{"flag 332"}));
  flag_set = 1;
  EXPECT_EQ(go(b), (Events{"flag 332", "enter01"}));
  EXPECT_EQ(u8_at(1204), 0u);
  EXPECT_EQ(u16_at(862), 0u);
  set_step(11);
  EXPECT_EQ(go(b), (Events{"flag 332", "enter01"}));  // already set: no motion 1
  set_step(13);
  EXPECT_TRUE(go(b).empty());
  // With the motion still playing, step 11 does not even ask for the flag, although it is set.
  playing(true);
  set_step(11);
  EXPECT_TRUE(go(b).empty());
}

}  // namespace
