// The em82 descent action entered at its step pieces, as the guest's jumps reach them inside the
// action's frame: the cleared movement words, the first step's move, fall and landing, the third
// step's end, and the ground clamp and return that every piece ends in.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
using Log = std::vector<std::string>;

class Em82Group7TailsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    fake_logged(gt::actor_move_by_velocity::address, "move");
    fake_logged(eb::animation_frame_window_test::address, "window",
                [this] { reg(R_V0) = guest_regs.f[12] == mark ? 1 : 0; });
    fake_logged(gt::actor_set_motion::address, "motion");
    fake_logged(em::em82_end_action::address, "end");
    psp_store_float(ACTOR + GAME_ACTOR_SIZE + 4, 1.0f);
  }
  // Entered by a jump inside the action's 16-byte frame (the caller's s0 0x1111, s1 0x2222 and
  // ra), which the floor tail releases: call()'s reports must be exactly that s0, s1 and sp moved.
  Log run(u32 f) {
    call_log.clear();
    const u32 caller_sp = reg(R_SP);
    reg(R_SP) = caller_sp - 16;
    psp_store_u32(reg(R_SP) + 12, GuestTest::RETURN_POINT);
    psp_store_u32(reg(R_SP) + 8, 0x2222);
    psp_store_u32(reg(R_SP) + 4, 0x1111);
    reg(R_S1) = ACTOR;
    reg(R_S0) = ACTOR + EM82_MONSTER_BLOCK;
    reg(R_A0) = ACTOR;
    ::testing::TestPartResultArray results;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      call(f);
    }
    std::string moved;
    for (int k = 0; k < results.size(); ++k) {
      const std::string m = results.GetTestPartResult(k).message();
      for (const char* r : {"s0", "s1", "sp"})
        if (m.find(std::string("callee-saved register ") + r + " not restored") != std::string::npos) moved += r;
    }
    EXPECT_EQ(results.size(), 3);
    EXPECT_EQ(moved, "s0s1sp");
    EXPECT_EQ(reg(R_SP), caller_sp);
    EXPECT_EQ(reg(R_S0), 0x1111u);
    EXPECT_EQ(reg(R_S1), 0x2222u);
    return described();
  }
  // The calls in order, each checked for the arguments its callee always takes: the move (actor,
  // its angle slots), the window test of the animator at the frame in f12, the motion a1 with
  // (a2, a3) = (0, 0), the end of the actor.
  Log described() const {
    Log out;
    for (const guest_call& c : call_log) {
      const std::string name = c.name;
      if (name == "window") {
        EXPECT_EQ(c.arg(0), ACTOR + GAME_ACTOR_ANIMATOR);
        out.push_back("window " + std::to_string(static_cast<int>(c.f[0])));
        continue;
      }
      EXPECT_EQ(c.arg(0), ACTOR) << name;
      if (name == "move") {
        EXPECT_EQ(c.arg(1), ACTOR + EM82_MONSTER_ANGLE_SLOTS);
      }
      if (name == "motion") {
        EXPECT_EQ(c.arg(2), 0u);
        EXPECT_EQ(c.arg(3), 0u);
        out.push_back("motion " + std::to_string(c.arg(1)));
        continue;
      }
      out.push_back(name);
    }
    return out;
  }
  static f32 height() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  static void height(f32 y) { psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y); }
  f32 mark = -1.0f;
};

TEST_F(Em82Group7TailsTest, ClearedWordsThenTheFloor) {
  psp_store_u32(ACTOR + EM82_MONSTER_ANGLE_SLOTS, 5);
  psp_store_u32(ACTOR + EM82_MONSTER_ANGLE_SLOTS + 4, 6);
  psp_store_u32(ACTOR + EM82_MONSTER_ANGLE_SLOTS + 8, 7);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 10.0f);
  height(5.0f);
  EXPECT_EQ(run(em::psp_func_09D2995C::address), Log{});
  EXPECT_EQ(psp_load_u32(ACTOR + EM82_MONSTER_ANGLE_SLOTS), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM82_MONSTER_ANGLE_SLOTS + 4), 6u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM82_MONSTER_ANGLE_SLOTS + 8), 0u);
  EXPECT_EQ(height(), 10.0f);
  height(12.0f);
  run(em::psp_func_09D2995C::address);
  EXPECT_EQ(height(), 12.0f);
}

TEST_F(Em82Group7TailsTest, FirstStepFallsAndLandsLowEnough) {
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  height(700.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -12.0f);
  reg(R_V0) = 0x1234;
  reg(R_A2) = 0x77;
  reg(R_A3) = 0x88;
  EXPECT_EQ(run(em::psp_func_09D29968::address), Log{"move"});  // 700 >= 630: no landing test
  EXPECT_EQ(psp_load_u32(ACTOR + EM82_MONSTER_ANGLE_SLOTS + 4), 0x1234u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -11.25f);
  height(300.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  EXPECT_EQ(run(em::psp_func_09D29968::address), (Log{"move", "window 10", "window 86", "window 160"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -10.0f);
  mark = 86.0f;
  EXPECT_EQ(run(em::psp_func_09D29968::address), (Log{"move", "window 10", "window 86", "motion 11"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES), 1u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -10.0f);  // (0 - 300) / 30
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 30u);
  height(150.0f);
  mark = 10.0f;
  run(em::psp_func_09D29968::address);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -5.0f);
  height(0.0f);  // on the ground: (0 - 0) / 30 is not below 0, so -10
  run(em::psp_func_09D29968::address);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -10.0f);
  height(-30.0f);  // already below: not below 0, so -10
  run(em::psp_func_09D29968::address);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -10.0f);
  EXPECT_EQ(height(), 0.0f);
}

TEST_F(Em82Group7TailsTest, ThirdStepEndsOnceTheMotionHasEnded) {
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 1);
  psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, 3);
  reg(R_A2) = 3;
  EXPECT_EQ(run(em::psp_func_09D29AF8::address), Log{});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES), 3u);
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 0);
  reg(R_A2) = 3;
  EXPECT_EQ(run(em::psp_func_09D29AF8::address), Log{"end"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES), 4u);
}

}  // namespace
