// The em75 frame handlers of motions 1043 (kind-88 branch), 1046, 1051, 1054 and 1055: the frames
// in their order, the flag tests, the objects and their arguments, and the exit.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// The handlers are run as the motion-frame dispatcher would enter them: inside an open 368-byte
// frame, with the monster in s1 and some inputs already in registers. A faked frame test passes
// exactly the frames listed in `passing` and records each one asked for in `tested`, while the
// faked spawns check their arguments and write to `log`. Each handler leaves by a jump to the
// dispatcher's exit, so a complete run ends with "exit" in the log. `passing` is kept from one run
// to the next, but `log` and `tested` start afresh.
constexpr u32 ACTOR = 0x08C00000, TASKS = 0x08C10000;

class Em75MultiFrameHandlersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    // Speed 1.0 equals the value in f23, so motion 1043's frames are tested unscaled unless a case
    // changes the speed.
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(guest_regs.f[12]);
      // Exact float lookup works because the tested frames are small whole numbers, which f32
      // holds without rounding.
      reg(R_V0) = passing.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(guest_regs.f[12], 6.0f);
      log.push_back("c0d@" + std::to_string(reg(R_A1)));
    });
    fake_fn(gs::spawn_class14_at_entity_point_b::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 30u);
      EXPECT_EQ(reg(R_A3), 48u);
      // The offset vector lies in the dispatcher's frame at sp + 176, so the handler must not have
      // moved sp.
      EXPECT_EQ(reg(R_T0), reg(R_SP) + 176);
      // The words are compared as bits. `run` filled the frame with a pattern, so zeros here prove
      // that the handler wrote all four.
      for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_u32(reg(R_T0) + 4 * k), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.5f);
      psp_store_float(reg(R_T0), 99.0f);  // the next event must zero it again
      log.push_back("c14");
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 48u);
      // Only three floats are written; the fourth word of the vector is left as the handler had
      // it.
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A1) + 4 * k, 10.0f + k);
      log.push_back("joint48");
    });
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), ACTOR);
      EXPECT_EQ(reg(R_A3), 22u);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 12.0f);
      // The fourth word is still 0.0 from the zeroing before the class-0x14 spawn, as the joint
      // position fills only the first three.
      EXPECT_EQ(psp_load_float(reg(R_A2) + 12), 0.0f);
      log.push_back("task07");
    });
    fake_fn(gt::spawn_task_object_em75_a::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log.push_back("task" + std::to_string(reg(R_A2)));
    });
    fake_fn(em::em75_spawn_joint34_effect_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("pair");
    });
    fake_fn(em::em75_spawn_class23_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      // Compared as bits so that the size must be exactly the stored f32 for 1.8.
      EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[12]), 0x3FE66666u);
      log.push_back("c23");
    });
    // The dispatcher's exit restores s0 and ra from its frame: the values of the test's call.
    fake_fn(em::em75_motion_frame_dispatch_exit::address, [this] {
      log.push_back("exit");
      // The loop index is read before s0 is restored; afterwards it would be lost.
      index_at_exit = reg(R_S0);
      reg(R_S0) = entry_s0;
      // The handler never returns by itself, so this is what brings control back to the test's
      // call.
      reg(R_RA) = RETURN_POINT;
    });
  }
  // The handler in the dispatcher's 368-byte frame, s1 the monster.
  void run(u32 handler, u32 v0 = 0, u32 v1 = 0) {
    log.clear();
    tested.clear();
    kit::frame_open(368);
    // Each word gets a pattern holding its own offset, for example 0x57AC00B0 at sp + 176, so a
    // slot the handler failed to write shows up as non-zero.
    for (u32 k = 0; k < 368; k += 4) psp_store_u32(reg(R_SP) + k, 0x57AC0000 | k);
    reg(R_S1) = ACTOR;
    reg(R_V0) = v0;
    reg(R_V1) = v1;
    // s0 is the handler's loop index as well as a saved register, so the caller's value, 0 or 5 in
    // the 1043 cases, is kept for the exit to put back.
    entry_s0 = reg(R_S0);
    call(handler);
    kit::frame_close(368);
  }
  std::vector<std::string> log;
  std::vector<f32> tested;
  std::set<f32> passing;
  u32 entry_s0 = 0, index_at_exit = 0;
};

TEST_F(Em75MultiFrameHandlersTest, Motion1043Branch) {
  auto branch = [this] {
    reg(R_S0) = 0;
    guest_regs.f[20] = 1.5f;
    guest_regs.f[21] = 0.0f;
    guest_regs.f[22] = 2.0f;
    guest_regs.f[23] = 1.0f;
    guest_regs.f[24] = 188.0f;
    guest_regs.f[25] = 10.0f;
    run(em::em75_motion_1043_frames::address);
  };
  // These are indices 1 and 6: 188 + 10 * 1 = 198 and 188 + 10 * 6 = 248. Both make a class-0x14
  // object, but only index 6 goes on to joint 48 and the class-7 task object.
  passing = {198.0f, 248.0f};
  branch();
  EXPECT_EQ(tested, (std::vector<f32>{188.0f, 198.0f, 208.0f, 218.0f, 228.0f, 238.0f, 248.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"c14", "c14", "joint48", "task07", "exit"}));
  // The loop runs through all seven indices even after a frame has passed, so s0 leaves as 7.
  EXPECT_EQ(index_at_exit, 7u);
  // At another speed the same frames (none is 2.0).
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
  passing = {};
  branch();
  EXPECT_EQ(tested, (std::vector<f32>{188.0f, 198.0f, 208.0f, 218.0f, 228.0f, 238.0f, 248.0f}));
  EXPECT_EQ(log, std::vector<std::string>{"exit"});
  // With the first frame at 2.0 and speed 2.0 the speed rule scales it.
  guest_regs.f[24] = 2.0f;
  // The registers are set by hand because `branch` would put f24 back to 188.0.
  reg(R_S0) = 0;
  guest_regs.f[22] = 2.0f;
  guest_regs.f[23] = 1.0f;
  guest_regs.f[25] = 10.0f;
  guest_regs.f[21] = 0.0f;
  guest_regs.f[20] = 1.5f;
  run(em::em75_motion_1043_frames::address);
  // Index 0 gives frame 2.0, which equals f22, so it is multiplied by the speed: 2.0 * 2.0 = 4.0.
  // Index 1 gives 12.0, which does not match and stays as it is.
  EXPECT_EQ(tested[0], 4.0f);
  EXPECT_EQ(tested[1], 12.0f);
  // Entered later in the loop (s0 = 5): only 238.0 and 248.0.
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  guest_regs.f[24] = 188.0f;
  // f20 to f23 and f25 still hold their values from the case above; only the start index and f24
  // change.
  reg(R_S0) = 5;
  run(em::em75_motion_1043_frames::address);
  EXPECT_EQ(tested, (std::vector<f32>{238.0f, 248.0f}));
}

TEST_F(Em75MultiFrameHandlersTest, Motion1046) {
  passing = {234.0f, 532.0f, 570.0f, 544.0f, 552.0f};
  // The first frame arrives in v0 as the bits of a float, not as an integer.
  run(em::em75_motion_1046_frames::address, std::bit_cast<u32>(234.0f));
  // 570.0 is tested before 544.0 and 552.0, so the order is not by rising frame, and objects due
  // in one step are made in this order.
  EXPECT_EQ(tested, (std::vector<f32>{234.0f, 532.0f, 570.0f, 544.0f, 552.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"task11", "task10", "task21", "task22", "c0d@9", "c0d@15", "exit"}));
  passing = {544.0f};
  run(em::em75_motion_1046_frames::address, std::bit_cast<u32>(234.0f));
  EXPECT_EQ(log, (std::vector<std::string>{"c0d@9", "exit"}));
}

TEST_F(Em75MultiFrameHandlersTest, Motions1051And1054) {
  // 464.0 would pass too, but once 252.0 has passed it is not tested, so at most one pair is made
  // per call.
  passing = {252.0f, 464.0f, 84.0f};
  run(em::em75_motion_1051_frames::address, 0, 0x20);
  EXPECT_EQ(tested, (std::vector<f32>{252.0f, 84.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"pair", "task20", "exit"}));
  passing = {464.0f};
  run(em::em75_motion_1051_frames::address, 0, 0x20);
  EXPECT_EQ(tested, (std::vector<f32>{252.0f, 464.0f, 84.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"pair", "exit"}));
  // 0xFFDF sets every low bit except 0x20, which shows that this bit alone guards the pair; 464.0
  // would still pass, yet it is never asked for.
  run(em::em75_motion_1051_frames::address, 0, 0xFFDF);
  EXPECT_EQ(tested, std::vector<f32>{84.0f});
  EXPECT_EQ(log, std::vector<std::string>{"exit"});
  passing = {130.0f, 40.0f, 72.0f, 158.0f};
  run(em::em75_motion_1054_frames::address, 0, 0x20);
  EXPECT_EQ(tested, (std::vector<f32>{130.0f, 40.0f, 72.0f, 158.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"pair", "c0d@15", "c0d@9", "c23", "task28", "exit"}));
  // Without the flag only the pair and its 130.0 test drop out; the other objects are made as
  // before.
  run(em::em75_motion_1054_frames::address, 0, 0);
  EXPECT_EQ(tested, (std::vector<f32>{40.0f, 72.0f, 158.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"c0d@15", "c0d@9", "c23", "task28", "exit"}));
}

TEST_F(Em75MultiFrameHandlersTest, Motion1055) {
  passing = {36.0f};
  run(em::em75_motion_1055_frames::address, std::bit_cast<u32>(36.0f));
  EXPECT_EQ(log, (std::vector<std::string>{"task27", "exit"}));
  // When the frame does not pass, the handler must still reach the dispatcher's exit.
  passing = {};
  run(em::em75_motion_1055_frames::address, std::bit_cast<u32>(36.0f));
  EXPECT_EQ(log, std::vector<std::string>{"exit"});
}

}  // namespace
