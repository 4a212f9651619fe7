/*
 * Runs four em21 action handlers frame by frame on faked callees and checks the calls, actor
 * fields and step changes of their hold and fade. The fixture supplies the guest memory, the call
 * log and the switches for a running motion and for the decision byte. SetUp points the handlers
 * at a play state and a camera and fills the chain handler's step table. Most of the tests play a
 * handler's opening until it reaches its hold step, then pass to hold_and_fade, which needs
 * exactly that step and a timer of 1800.
 */
#include "game/em21/monster/em21_handler_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em21/globals.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
using namespace em21_test;

namespace {

constexpr u32 PLAY_STATE = 0x08D00000, CAMERA = 0x08D10000;

// Adds two switchable answers to the handler fixture: mode_check lets the hold count or freezes
// it, and window says whether the animation is at the frame asked for.
class Em21HoldFadeTest : public Em21HandlerTest {
 protected:
  // Nonzero lets the hold's timer run; 0 keeps it at its current value.
  u32 mode_check = 1;
  u32 window = 0;
  void SetUp() override {
    Em21HandlerTest::SetUp();
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The chain handler jumps through this guest table, so its six step routines must be in place
    // before the first frame; the hold is entry 4 and the fade entry 5.
    const u32 chain[6] = {em::psp_func_09D270E0::address, em::psp_func_09D2712C::address, em::psp_func_09D27164::address,
                          em::psp_func_09D27194::address, em::psp_func_09D271D8::address, em::psp_func_09D2722C::address};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM21_FADE_CHAIN_STEPS + 4 * i, chain[i]);
    logged({gt::actor_init_bytes_1206_1522::address, gt::actor_set_status::address, ge::record_sequence_step::address,
            ge::record_sequence_step_b::address, gt::actor_gauge1_end::address,
            gt::actor_clear_halfwords_1108_1220::address, gt::actor_create_linked_object::address,
            gt::actor_update_linked_object::address, gt::actor_release_linked_object::address,
            ge::camera_shake_from_actor::address});
    fake_fn(ge::record_kind_mode_check::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note(ge::record_kind_mode_check::address);
      reg(R_V0) = mode_check;
    });
    // The handler must ask about frame 212 for animator slot 0; a wrong argument fails here,
    // inside the call, not in the test body.
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 212.0f);
      reg(R_V0) = window;
    });
  }
  // The calls other than the prologue's.
  std::vector<u32> work() const {
    std::vector<u32> out;
    for (const Call& c : log) {
      // Both prologue calls are dropped, so an empty result means that the step itself called
      // nothing that is logged.
      if (c.fn != gt::actor_init_bytes_1206_1522::address && c.fn != gt::actor_set_status::address) out.push_back(c.fn);
    }
    return out;
  }
  // The hold and the fade from the hold's step, with LINKED world object calls.
  void hold_and_fade(u32 entry, u32 hold_step, bool linked) {
    // hold_step differs by handler, 2 or 4, and the fade is expected at the step after it.
    ASSERT_EQ(step(), hold_step);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1800u);
    mode_check = 0;
    frame(entry);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1800u);  // held while the record says so
    if (linked) {
      EXPECT_EQ(work(), (std::vector<u32>{gt::actor_update_linked_object::address, ge::record_kind_mode_check::address}));
    } else {
      EXPECT_EQ(work(), std::vector<u32>{ge::record_kind_mode_check::address});
    }
    mode_check = 1;
    // Shortens the wait of 1800 frames to one: the next frame counts 1 down to 0 and starts the
    // fade with 150.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
    frame(entry);
    EXPECT_EQ(step(), hold_step + 1);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 150u);
    EXPECT_EQ(work().back(), linked ? u32{gt::actor_release_linked_object::address} : u32{ge::record_kind_mode_check::address});
    frame(entry);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 253u);  // 149 / 150 x 255
    // The first fade frame left 149, so 148 more leave 1, where the level is 1 / 150 x 255 = 1.7,
    // cut to 1.
    for (int i = 0; i < 148; ++i) frame(entry);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 1u);
    frame(entry);
    EXPECT_TRUE(work().empty());  // no decision byte: no hand-over
    // The frame that brings the timer to 0 writes no new level, so the 1 of the frame before
    // stays.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
    controlled(1);
    frame(entry);
    EXPECT_EQ(log.back(), change(5, 4, 4));
  }
};

TEST_F(Em21HoldFadeTest, PlainHoldsWithoutAWorldObject) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 4);
  frame(em::em21_action_hold_fade_plain::address);
  // Comparing a2 and a3 with the logged values themselves leaves them unchecked; only the
  // function, the actor and the 1 count.
  EXPECT_EQ(log[0], (Call{gt::actor_init_bytes_1206_1522::address, ACTOR, 1, log[0].a2, log[0].a3}));
  EXPECT_EQ(work(), (std::vector<u32>{ge::record_sequence_step_b::address, gt::actor_gauge1_end::address,
                                      gt::actor_clear_halfwords_1108_1220::address, em::em21_action_setup::address,
                                      gt::actor_set_motion::address}));
  EXPECT_EQ(log[1].a0, PLAY_STATE);
  EXPECT_EQ(log[4], setup(0, 1));
  EXPECT_EQ(log[5], motion(38));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  // Only the bit of value 2 is cleared: 0x3 becomes 0x1.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  running(true);
  frame(em::em21_action_hold_fade_plain::address);
  EXPECT_TRUE(work().empty());
  running(false);
  frame(em::em21_action_hold_fade_plain::address);
  EXPECT_EQ(log.back(), motion(34));
  hold_and_fade(em::em21_action_hold_fade_plain::address, 2, false);
}

TEST_F(Em21HoldFadeTest, CameraRequestsAtFrame212ThenHolds) {
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  frame(em::em21_action_hold_fade_camera::address);
  EXPECT_EQ(log[0], (Call{gt::actor_set_status::address, ACTOR, 0, 0, log[0].a3}));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(work(), (std::vector<u32>{gt::actor_set_motion::address, ge::record_sequence_step::address}));
  EXPECT_EQ(log[1], motion(68));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  running(true);
  // The window opens while the motion still runs, so the camera request cannot depend on the
  // motion's end.
  window = 1;
  frame(em::em21_action_hold_fade_camera::address);
  EXPECT_EQ(log.back(), (Call{ge::camera_shake_from_actor::address, CAMERA, 2, ACTOR, log.back().a3}));
  window = 0;
  frame(em::em21_action_hold_fade_camera::address);
  EXPECT_TRUE(work().empty());
  running(false);
  frame(em::em21_action_hold_fade_camera::address);
  EXPECT_EQ(work(), std::vector<u32>{gt::actor_create_linked_object::address});
  // Entering the hold clears the remaining bit too: 0x3 became 0x1 on the first frame and becomes
  // 0 here.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  hold_and_fade(em::em21_action_hold_fade_camera::address, 2, true);
}

TEST_F(Em21HoldFadeTest, SingleMarksEveryFrame) {
  frame(em::em21_action_hold_fade_single::address);
  EXPECT_EQ(log[1], motion(97));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
  // Both fields are wiped between the frames, so finding 5 again proves that the second pass
  // writes them itself.
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  psp_store_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_, 0);
  frame(em::em21_action_hold_fade_single::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_COUNTDOWN_698_), 5u);
  hold_and_fade(em::em21_action_hold_fade_single::address, 2, true);
}

TEST_F(Em21HoldFadeTest, ChainPlaysThreeMotionsThroughItsTable) {
  frame(em::em21_action_hold_fade_chain::address);
  EXPECT_EQ(log[1], motion(75));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 3u);
  running(true);
  frame(em::em21_action_hold_fade_chain::address);
  EXPECT_TRUE(work().empty());
  running(false);
  frame(em::em21_action_hold_fade_chain::address);
  EXPECT_EQ(log.back(), motion(128));
  running(true);
  frame(em::em21_action_hold_fade_chain::address);
  EXPECT_TRUE(work().empty());
  EXPECT_EQ(step(), 2u);
  // motion 128 ends and 127 is already over when the flags are read again: the hold begins too
  running(false);
  frame(em::em21_action_hold_fade_chain::address);
  EXPECT_EQ(work(), (std::vector<u32>{gt::actor_set_motion::address, gt::actor_create_linked_object::address}));
  EXPECT_EQ(log[1], motion(127));
  EXPECT_EQ(step(), 4u);
  hold_and_fade(em::em21_action_hold_fade_chain::address, 4, true);
  // Step 6 is one past the six table entries; the handler has to do nothing there.
  set_step(6);
  frame(em::em21_action_hold_fade_chain::address);
  EXPECT_TRUE(work().empty());
}

TEST_F(Em21HoldFadeTest, ChainStep3WaitsForMotion127) {
  // Starts at step 3 directly, because the test above passes through steps 2 and 3 within one
  // frame and never sees step 3 wait.
  set_step(3);
  running(true);
  frame(em::em21_action_hold_fade_chain::address);
  EXPECT_TRUE(work().empty());
  running(false);
  frame(em::em21_action_hold_fade_chain::address);
  EXPECT_EQ(step(), 4u);
}

}  // namespace
