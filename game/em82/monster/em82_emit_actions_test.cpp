// The em82 emit actions: the aimed variant's turn in place, steering and emission by table index,
// kind and blend flags, and the plain variant.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_emit_record.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses for the fake monster and the word stored at TASK_OBJECT_MANAGER_PTR. They
// differ, so a spawn call that swaps its first two arguments fails the fake's checks.
constexpr u32 MONSTER = 0x08C00000, MANAGER = 0x08C40000;

// Runs one action call at a time against fakes that check the fixed arguments and append a short
// token to the log. The monster's step byte lives in guest memory and carries over between calls,
// so each test walks the action forward by calling it repeatedly and changing turned, reached,
// window or the layer flags in between.
class Em82EmitActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    // Frames and parameters are all distinct, so a logged parameter or tested frame identifies the
    // record used. Record 0 holds 2, the one frame value that the motion speed scales.
    const u32 frames[4] = {2, 10, 20, 30}, params[4] = {7, 11, 13, 17};
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u16(EM82_EMIT_RECORDS + EM82_EMIT_RECORD_SIZE * i + EM82_EMIT_RECORD_FRAME, frames[i]);
      psp_store_u16(EM82_EMIT_RECORDS + EM82_EMIT_RECORD_SIZE * i + EM82_EMIT_RECORD_PARAMETER, params[i]);
    }
    fake_fn(em::em82_end_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("done");
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("M" + std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)) + "/" + std::to_string(reg(R_A3)));
    });
    // A zero result keeps the aimed action on step 1 unless its no-aim flag is set.
    fake_fn(gt::actor_turn_to_target_step::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 3640u);
      EXPECT_EQ(reg(R_A2), 3u);
      EXPECT_EQ(reg(R_A3), 6u);
      EXPECT_EQ(reg(R_T0), 5u);
      note("turn");
      reg(R_V0) = turned;
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 68u);
      EXPECT_EQ(reg(R_A2), 1u);
      note("steer");
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 80.0f);
      reg(R_V0) = reached ? 1 : 0;
    });
    // Crossing is simulated by exact equality with window. The requested frame is kept in tested
    // even when nothing is crossed, which lets tests check the frame calculation without an
    // emission.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested = guest_regs.f[12];
      reg(R_V0) = guest_regs.f[12] == window ? 1 : 0;
    });
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      EXPECT_EQ(reg(R_A2), 34u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T2), 0u);
      note("emit" + std::to_string(reg(R_A3)) + "," + std::to_string(reg(R_T1)));
      reg(R_V0) = 0;
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // The action keeps its table index in s1 and its no-aim flag in s4, so both are preloaded with
  // marker values that must survive the call. The log is cleared first, so the result covers this
  // call alone.
  std::string aimed(u32 index, u32 kind, u32 blend, u32 no_aim) {
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = index;
    reg(R_A2) = kind;
    reg(R_A3) = blend;
    reg(R_T0) = no_aim;
    reg(R_S1) = 0x51;
    reg(R_S4) = 0x54;
    call(em::em82_aimed_emit_action::address);
    EXPECT_EQ(reg(R_S1), 0x51u);
    EXPECT_EQ(reg(R_S4), 0x54u);
    return log;
  }
  std::string plain() {
    log.clear();
    reg(R_A0) = MONSTER;
    call(em::em82_emit_action::address);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  // Zero makes layer 0 count as ended, which sends a motion step to its end action.
  void set_running(bool running) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, running ? 1 : 0); }
  u32 flags() { return psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS); }
  u32 turned = 0;
  bool reached = false;
  // No record frame can be negative, so -1 means nothing is crossed.
  f32 window = -1.0f, tested = -1.0f;
  std::string log;
};

TEST_F(Em82EmitActionsTest, AimedTurnsThenEmitsRecordAndEnds) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 3);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x7);
  set_running(true);
  // Step 0 falls through into step 1 within the same call, so the first call already turns.
  EXPECT_EQ(aimed(1, 0, 0, 0), "turn");
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(flags(), 0x7u);
  turned = 1;
  EXPECT_EQ(aimed(1, 0, 0, 0), "turn M108/0/0");
  EXPECT_EQ(step(), 2u);
  // Starting the motion clears bit 1 only: 0x7 becomes 0x5.
  EXPECT_EQ(flags(), 0x5u);
  EXPECT_EQ(aimed(1, 0, 0, 0), "steer");
  EXPECT_EQ(tested, 10.0f);
  window = 10.0f;
  EXPECT_EQ(aimed(1, 0, 0, 0), "steer emit28,11");
  EXPECT_EQ(aimed(1, 0, 0, 0), "steer emit28,11");  // every crossing emits
  reached = true;
  window = -1.0f;
  EXPECT_EQ(aimed(1, 0, 0, 0), "");
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x7);
  set_running(false);
  EXPECT_EQ(aimed(1, 0, 0, 0), "done");
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(flags(), 0x5u);
  // Step 3 matches no branch, so a further call does nothing.
  EXPECT_EQ(aimed(1, 0, 0, 0), "");
}

TEST_F(Em82EmitActionsTest, AimedFlags) {
  // turned stays 0 here, so only the no-aim flag can move the action on to step 2.
  set_running(true);
  // The no-aim flag: the turn still runs once, its result ignored; no steering.
  EXPECT_EQ(aimed(3, 1, 1, 1), "turn M108/4/44");
  EXPECT_EQ(step(), 2u);
  window = 30.0f;
  set_running(false);
  EXPECT_EQ(aimed(3, 1, 1, 1), "emit40,17 done");  // emission first, then the end
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em82EmitActionsTest, AimedRecordIndexAndSpeedRule) {
  // Starts directly at step 2 to skip the turn; with reached set, steering stays out of the log
  // too.
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 2);
  set_running(true);
  reached = true;
  EXPECT_EQ(aimed(2, 0, 0, 0), "");
  EXPECT_EQ(tested, 20.0f);
  EXPECT_EQ(aimed(0, 0, 0, 0), "");
  EXPECT_EQ(tested, 2.0f);
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.5f);
  EXPECT_EQ(aimed(0, 0, 0, 0), "");
  EXPECT_EQ(tested, 3.0f);  // 2.0 scaled by the speed
  // At speed 1.5 a scaled 3 would be tested as 4.5, so 3.0 shows that only a frame of exactly 2 is
  // scaled.
  psp_store_u16(EM82_EMIT_RECORDS + EM82_EMIT_RECORD_FRAME, 3);
  EXPECT_EQ(aimed(0, 0, 0, 0), "");
  EXPECT_EQ(tested, 3.0f);  // 3.0 unchanged
  EXPECT_EQ(aimed(2, 0, 0, 0), "");
  EXPECT_EQ(tested, 20.0f);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em82EmitActionsTest, Plain) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 3);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x6);
  set_running(true);
  // The plain action starts its motion in the first call without turning, and steering waits for
  // the next call.
  EXPECT_EQ(plain(), "M108/0/0");
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(flags(), 0x4u);
  EXPECT_EQ(plain(), "steer");
  EXPECT_EQ(tested, 2.0f);
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
  // Record 0's frame 2 at speed 0.5 is tested as 1.0.
  window = 1.0f;
  EXPECT_EQ(plain(), "steer emit28,7");
  reached = true;
  // Passing frame 80 stops the steering but not the emission, which depends on the window test
  // alone.
  EXPECT_EQ(plain(), "emit28,7");
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x6);
  set_running(false);
  window = -1.0f;
  EXPECT_EQ(plain(), "done");
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(flags(), 0x4u);
  EXPECT_EQ(plain(), "");
}

}  // namespace
