// The fade-out actions: each member's per-update calls, start and end-of-motion sequences, the
// hold counted only while the records allow it, the fade of +560 and the final change.
#include "game/em17/monster/em17_handler_test_fixture.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Runs the four fade-out actions one update at a time against fake game functions and checks the
// calls they make and the monster's fields in guest memory. The fakes write their names and
// arguments to a shared log, and a test steers the action between updates by setting the motion
// state, the records' answer, the step timer or the control byte. Within a test the updates build
// on one another, since the step byte and the timer carry over from one to the next.
constexpr u32 RECORDS = 0x08C70000, CAMERA = 0x08C71000;

class FadeTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    psp_store_u32(PLAY_STATE_PTR, RECORDS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    logged(gt::actor_set_motion::address, "motion");
    logged(gt::actor_init_bytes_1206_1522::address, "init");
    logged(gt::actor_load_kind_params::address, "params");
    logged(gt::actor_clear_halfwords_1108_1220::address, "clear1108");
    logged(gt::actor_gauge1_end::address, "gauge1end");
    logged(gt::actor_set_status::address, "status", [] { EXPECT_EQ(guest_regs.r[R_A2], 0u); });
    logged(gt::actor_create_linked_object::address, "link");
    logged(gt::actor_update_linked_object::address, "linkupdate");
    // Keeps the timer as it stood at the release, because the log alone cannot show whether the
    // fade's 150 was stored before or after that call.
    logged(gt::actor_release_linked_object::address, "release", [this] { timer_at_release = timer(); });
    logged(em::em17_periodic_effect::address, "periodic");
    // One fake body serves the three record functions and tells them apart by address. All of them
    // answer with allowed, so setting it to 0 makes the records refuse the hold's count.
    for (u32 fn : {u32{eb::record_sequence_step::address}, u32{eb::record_sequence_step_b::address},
                   u32{eb::record_kind_mode_check::address}}) {
      fake_fn(fn, [this, fn] {
        EXPECT_EQ(guest_regs.r[R_A0], RECORDS);
        EXPECT_EQ(guest_regs.r[R_A1], MONSTER);
        log.push_back({fn == eb::record_sequence_step::address     ? "seq"
                       : fn == eb::record_sequence_step_b::address ? "seqb"
                                                                   : "check",
                       0});
        guest_regs.r[R_V0] = allowed;
      });
    }
    // Checks the frame but logs nothing, so this call does not appear in the expected lists.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.f[12], 212.0f);
      guest_regs.r[R_V0] = crossing;
    });
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], CAMERA);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER);
      log.push_back({"camera", guest_regs.r[R_A1]});
    });
    // All low bits start set so that a cleared one shows: 0xFD means bit 2 was cleared, 0xFE means
    // bit 1 was.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 255);
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  // Clears the log first, so log indices and whats() refer to a single update.
  void step_run(u32 fn) {
    log.clear();
    run(fn);
  }
  // 0xEE is neither 0 nor 150, the two values expected at a release, so a release that never
  // happens cannot pass for one.
  u32 allowed = 1, crossing = 0, timer_at_release = 0xEE;
};

TEST_F(FadeTest, Motion97FadeAllSteps) {
  const u32 F = em::em17_action_motion_97_fade::address;
  step_run(F);
  EXPECT_EQ(whats(), (Strings{"init", "motion", "params", "clear1108", "periodic"}));
  EXPECT_EQ(log[0].arg, 0u);
  EXPECT_EQ(log[1].arg, 97u);
  EXPECT_EQ(log[2].arg, 1u);
  EXPECT_EQ(timer(), 1800u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  running(true);
  step_run(F);
  EXPECT_EQ(whats(), (Strings{"init", "periodic"}));
  running(false);
  step_run(F);
  EXPECT_EQ(whats(), (Strings{"init", "seqb", "periodic"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 1800u);
  // The records refuse five updates in a row; the step stays in the hold and its timer must not
  // move.
  allowed = 0;
  for (u32 i = 0; i < 5; ++i) step_run(F);
  EXPECT_EQ(timer(), 1800u);  // refused frames do not count
  allowed = 1;
  // Skips most of the 1,800 updates. The first update counts 2 to 1 and stays in step 2; the
  // second reaches 0 and moves on to the fade.
  timer(2);
  step_run(F);
  EXPECT_EQ(step(), 2u);
  step_run(F);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 150u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL), 255u);
  std::vector<u32> levels;
  // The timer falls before the level is worked out, so these updates cover timers 149 down to 1.
  // The division drops the fraction: 149 * 255 / 150 gives 253, 148 gives 251 and 1 gives 1.
  for (u32 i = 0; i < 149; ++i) {
    step_run(F);
    levels.push_back(psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL));
  }
  EXPECT_EQ(levels.front(), 253u);
  EXPECT_EQ(levels[1], 251u);
  EXPECT_EQ(levels.back(), 1u);
  // Entry 0 belongs to timer 149, so the level for timer t is at index 149 - t.
  for (u32 t = 1; t < 150; ++t) EXPECT_EQ(levels[149 - t], t * 255 / 150) << t;
  EXPECT_TRUE(changes().empty());
  step_run(F);  // timer 0: no control yet
  EXPECT_EQ(timer(), 0u);
  EXPECT_TRUE(changes().empty());
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL), 1u);
  // The count is already at 0 and the action has only been waiting for control, so the next update
  // makes the change.
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  step_run(F);
  EXPECT_EQ(changes(), (Strings{"change 5,4/4"}));
  EXPECT_EQ(whats().back(), "periodic");
  // A step past the fade has no work of its own; only the calls made on every update remain.
  set_step(4);
  step_run(F);
  EXPECT_EQ(whats(), (Strings{"init", "periodic"}));
}

TEST_F(FadeTest, Motion38Then34) {
  const u32 F = em::em17_action_motion_38_34_fade::address;
  // Starts from a nonzero stance so that the 0 expected below must come from the entry step.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  step_run(F);
  EXPECT_EQ(whats(), (Strings{"init", "gauge1end", "clear1108", "motion", "params"}));
  EXPECT_EQ(log[0].arg, 1u);
  EXPECT_EQ(log[3].arg, 38u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  running(false);
  step_run(F);
  // The update that finds motion 38 ended starts motion 34 and the hold together, so the 1,800
  // updates do not wait for motion 34 to end.
  EXPECT_EQ(whats(), (Strings{"init", "motion", "seqb"}));
  EXPECT_EQ(log[1].arg, 34u);
  EXPECT_EQ(timer(), 1800u);
  timer(1);
  step_run(F);
  EXPECT_EQ(whats(), (Strings{"init", "check"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 150u);
}

TEST_F(FadeTest, Motion68WithTheCameraAndTheLinkedObject) {
  const u32 F = em::em17_action_motion_68_fade::address;
  step_run(F);
  EXPECT_EQ(whats(), (Strings{"status", "motion", "seq"}));
  EXPECT_EQ(log[0].arg, 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 3u);
  running(true);
  crossing = 1;
  step_run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"status", 0}, {"camera", 2}}));
  running(false);
  // Sets all the bits again, so that 0xFE below shows just the bit cleared when the object is
  // linked.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  step_run(F);  // the camera before the end of the step
  EXPECT_EQ(whats(), (Strings{"status", "camera", "link"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFEu);
  EXPECT_EQ(timer(), 1800u);
  timer(1);
  step_run(F);
  EXPECT_EQ(whats(), (Strings{"status", "linkupdate", "check", "release"}));
  // Here the fade's timer is already stored when the object is released; the linked fade of motion
  // 97 does these in the other order.
  EXPECT_EQ(timer_at_release, 150u);
  EXPECT_EQ(step(), 3u);
}

TEST_F(FadeTest, LinkedFadeCountsItsFirstTimerDuringTheMotion) {
  const u32 F = em::em17_action_motion_97_linked_fade::address;
  // A value with both bytes in use, so the 5 read back shows that the whole halfword was written.
  psp_store_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_, 0x1234);
  step_run(F);
  EXPECT_EQ(whats(), (Strings{"status", "motion", "seq"}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(timer(), 3600u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  running(true);
  // Zeroed by hand so that the 5 expected after the next updates proves it is stored again, not
  // left over from the entry.
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  step_run(F);
  step_run(F);
  EXPECT_EQ(timer(), 3598u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  running(false);
  // The end of the motion replaces what is left of the first count, 3598 here, with the hold's
  // 1,800.
  step_run(F);
  EXPECT_EQ(whats(), (Strings{"status", "link"}));
  EXPECT_EQ(timer(), 1800u);
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 0);
  step_run(F);
  EXPECT_EQ(whats(), (Strings{"status", "linkupdate", "check"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 5u);
  timer(1);
  step_run(F);
  EXPECT_EQ(whats(), (Strings{"status", "linkupdate", "check", "release"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 0u);
  // The last count has taken the timer from 1 to 0, and the release still sees that 0.
  EXPECT_EQ(timer_at_release, 1u - 1u);  // released before the fade's timer is set
  EXPECT_EQ(timer(), 150u);
}

}  // namespace

namespace {

// Enters the fade directly at step 3, the same number in all four actions. Control is held from
// the start, which shows that it does not end the fade while the timer is above 0. With control
// present, the update that counts 1 to 0 also makes the change.
TEST_F(FadeTest, EveryMemberFadesAndEnds) {
  for (u32 fn : {u32{em::em17_action_motion_97_fade::address}, u32{em::em17_action_motion_38_34_fade::address},
                 u32{em::em17_action_motion_68_fade::address}, u32{em::em17_action_motion_97_linked_fade::address}}) {
    // Prints the address of the action under test with a failure, since the loop shares its
    // expectations among the four.
    SCOPED_TRACE(testing::Message() << std::hex << fn);
    set_step(3);
    timer(150);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    step_run(fn);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL), 253u);
    EXPECT_TRUE(changes().empty());
    timer(1);
    step_run(fn);
    EXPECT_EQ(changes(), (Strings{"change 5,4/4"}));
  }
}

}  // namespace
