// The fall and two-motion fade-outs: the fall through the step table and its landing, motions 82,
// 108 and 68, the hold with the linked object, the fade and the final change.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include "game_records/em17/em17_monster.h"
#include "game_records/em17/globals.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Drives the fall action and the action of motions 108 and 68 through their steps, one update per
// run, with fake game functions in place of the real ones. The fakes log their calls, and the fake
// move also changes the monster's height and speed, so the fall reaches the floor by itself. Tests
// steer the later steps through the motion state, the frame window's answer, the records' answer,
// the timer and the control byte. Step and timer carry over between updates, so the order of the
// runs matters.
constexpr u32 RECORDS = 0x08C70000, CAMERA = 0x08C71000;
// The labels inside the fall action's body, in step order. The action jumps to the word it reads
// at index step, so SetUp has to store them in guest memory before step 0 to 5 can run.
const u32 FALL_STEPS[6] = {0x09d26498, 0x09d26500, 0x09d26560, 0x09d265c0, 0x09d26604, 0x09d26654};

class FallFadeTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    psp_store_u32(PLAY_STATE_PTR, RECORDS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    for (u32 s = 0; s < 6; ++s) psp_store_u32(EM17_FALL_FADE_STEPS + 4 * s, FALL_STEPS[s]);
    // Keeps a2 as well, because the log holds one argument per call and motion 82 is the one
    // started with a 6 there.
    logged(gt::actor_set_motion::address, "motion", [this] { blend = guest_regs.r[R_A2]; });
    logged(gt::actor_set_status::address, "status", [] { EXPECT_EQ(guest_regs.r[R_A2], 0u); });
    // Moves by the current speed first and adds the acceleration afterwards, so the first move
    // uses the speed that step 0 left.
    logged(gt::actor_move_and_accelerate::address, "move", [] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + EM17_MONSTER_MOVE_ANGLES);
      const f32 v = psp_load_float(MONSTER + GAME_ACTOR_LIFT_A);
      psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y) + v);
      psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, v + psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 4));
    });
    logged(eb::actor_clear_velocity_acceleration::address, "clear");
    logged(gt::actor_create_linked_object::address, "link");
    logged(gt::actor_update_linked_object::address, "linkupdate");
    logged(gt::actor_release_linked_object::address, "release");
    // Both fakes return allowed, but the actions look at the result of the check alone; a 0 there
    // keeps the hold from counting.
    for (u32 fn : {u32{eb::record_sequence_step::address}, u32{eb::record_kind_mode_check::address}}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(guest_regs.r[R_A0], RECORDS);
        EXPECT_EQ(guest_regs.r[R_A1], MONSTER);
        log.push_back({fn == eb::record_sequence_step::address ? "seq" : "check", 0});
        guest_regs.r[R_V0] = allowed;
      });
    }
    // Logs the frame asked for, since the two actions test different ones: 60 for the landing and
    // 212 for the camera effect.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      log.push_back({"window", static_cast<u32>(guest_regs.f[12])});
      guest_regs.r[R_V0] = crossing;
    });
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  }
  // Zeroes +698 before the run so that the 5 must come from this update. The status call is
  // expected first because both actions make it before they look at the step.
  void step_run(u32 fn) {
    log.clear();
    psp_store_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_, 0);
    run(fn);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
    EXPECT_EQ(log[0].what, "status");
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  // Drops the status call that opens each update. It needs a log with at least one entry, which a
  // run through step_run supplies.
  Strings after_status() const {
    Strings w = whats();
    return Strings(w.begin() + 1, w.end());
  }
  u32 allowed = 1, crossing = 0, blend = 0xEE;
};

TEST_F(FallFadeTest, FallLandsThenMotion82) {
  const u32 F = em::em17_action_fall_land_fade::address;
  // Step 0 only lowers a speed that is above -50: -80 is kept and 10 becomes -50. The second pair
  // has to come last, since the fall below starts from its -50.
  const struct { f32 before, after; } speeds[] = {{-80.0f, -80.0f}, {10.0f, -50.0f}};
  for (const auto& s : speeds) {
    set_step(0);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, s.before);
    // Three distinct marks show that step 0 clears the first and third words and leaves the middle
    // one, 0x701, alone.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 4 * i, 0x700 + i);
    step_run(F);
    EXPECT_EQ(after_status(), (Strings{"motion"}));
    EXPECT_EQ(log[1].arg, 77u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), s.after);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 4), 0x701u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  }
  // With speeds of -50, -60, -70 and -80 the height goes 200, 150, 90, 20 and then -60. That is at
  // or below the ground height 0, so the fourth move lands and the height is set to exactly 0.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 200.0f);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  step_run(F);  // 150
  EXPECT_EQ(after_status(), (Strings{"move"}));
  step_run(F);  // 90
  step_run(F);  // 20
  step_run(F);  // -50: lands
  EXPECT_EQ(after_status(), (Strings{"move", "motion", "clear"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 0.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(step(), 2u);
  step_run(F);
  EXPECT_EQ(after_status(), (Strings{"window"}));
  EXPECT_EQ(log[1].arg, 60u);
  crossing = 1;
  // Any nonzero value will do; it shows that the step which starts motion 82 resets the timer.
  timer(77);
  step_run(F);
  EXPECT_EQ(after_status(), (Strings{"window", "motion", "seq"}));
  EXPECT_EQ(log[2].arg, 82u);
  EXPECT_EQ(blend, 6u);
  EXPECT_EQ(timer(), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 3u);
  running(true);
  step_run(F);
  EXPECT_TRUE(after_status().empty());
  running(false);
  step_run(F);
  EXPECT_EQ(after_status(), (Strings{"link"}));
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS) & 1, 0u);
  EXPECT_EQ(step(), 4u);
  // A refused update leaves the timer at 1800, although the linked object is still updated before
  // the records are asked.
  allowed = 0;
  step_run(F);
  EXPECT_EQ(timer(), 1800u);
  allowed = 1;
  timer(1);
  step_run(F);
  EXPECT_EQ(after_status(), (Strings{"linkupdate", "check", "release"}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(timer(), 150u);
  step_run(F);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL), 253u);
  // The count reaches 0 without control, so the action waits in the fade and makes no change until
  // the control byte is set.
  timer(1);
  step_run(F);
  EXPECT_TRUE(changes().empty());
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  step_run(F);
  EXPECT_EQ(changes(), (Strings{"change 5,4/4"}));
  // Step 6 fails the bound of 6 steps, so the action returns after its opening marks without
  // reading the table.
  set_step(6);
  step_run(F);
  EXPECT_TRUE(after_status().empty());
}

// The landing test compares heights and ignores the direction of travel: a speed of +3 takes the
// monster from -10 to -7, still under the floor at 0, and it lands.
TEST_F(FallFadeTest, FallFromBelowTheFloorLandsOnTheFirstMove) {
  set_step(1);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 3.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, -10.0f);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  step_run(em::em17_action_fall_land_fade::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 0.0f);
}

TEST_F(FallFadeTest, Motions108Then68) {
  const u32 F = em::em17_action_motion_108_68_fade::address;
  step_run(F);
  EXPECT_EQ(after_status(), (Strings{"motion", "seq"}));
  EXPECT_EQ(log[1].arg, 108u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  // Goes back to the entry with motion 108 already in the motion field. The action then skips the
  // motion call but still makes the record sequence call.
  set_step(0);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 108);  // already playing: kept
  step_run(F);
  EXPECT_EQ(after_status(), (Strings{"seq"}));
  running(false);
  step_run(F);
  EXPECT_EQ(after_status(), (Strings{"motion"}));
  EXPECT_EQ(log[1].arg, 68u);
  EXPECT_EQ(step(), 2u);
  running(true);
  crossing = 1;
  step_run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"status", 0}, {"window", 212}, {"camera", 2}}));
  // The crossing answer stays 1, so the next update both fires the camera effect and finds the
  // motion ended.
  running(false);
  step_run(F);  // the camera before the hold is set up
  EXPECT_EQ(after_status(), (Strings{"window", "camera", "link"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 1800u);
  timer(1);
  step_run(F);
  EXPECT_EQ(after_status(), (Strings{"linkupdate", "check", "release"}));
  EXPECT_EQ(step(), 4u);
  // Control is already there when the count reaches 0, so the change comes in that same update.
  timer(1);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  step_run(F);
  EXPECT_EQ(changes(), (Strings{"change 5,4/4"}));
  // No branch handles step 5, so nothing follows the status call.
  set_step(5);
  step_run(F);
  EXPECT_TRUE(after_status().empty());
}

}  // namespace
