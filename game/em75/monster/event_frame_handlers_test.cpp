// The em75 frame handlers of motions 1088, 1090, 1091 and 1093: the frames by kind, the late
// fixed-position call of action 0/31, and the objects with their arguments.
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
#include "game_records/em75/globals.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Three separate guest addresses, so a handler that passes the wrong pointer in a register fails
// the fakes' address checks.
constexpr u32 ACTOR = 0x08C00000, TASKS = 0x08C10000, CAMERA = 0x08C20000;

// Runs the real handlers against fakes of the functions they call. Each fake checks the fixed
// arguments itself and logs what varies by case, so a test compares one ordered list of calls. A
// new callee in a handler needs its own fake here.
class Em75EventFrameHandlersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 88);
    // Spot 88 holds 1 to 4 and spot 76 holds 5 to 8, so the first and last words tell which block
    // was copied and that the copy reached its end.
    for (u32 k = 0; k < 4; ++k) {
      psp_store_float(EM75_MOTION1088_SPOT_88 + 4 * k, 1.0f + k);
      psp_store_float(EM75_MOTION1088_SPOT_76 + 4 * k, 5.0f + k);
    }
    // Passes exactly the frames listed in passing. The float lookup is exact, which works because
    // the tests name the same constants that the handlers load into f12.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = passing.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      tested.push_back(-guest_regs.f[12]);  // reached tests marked negative
      // Hands back the whole register, not just 0 or 1, so a test can set bits above the low byte.
      reg(R_V0) = reached;
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back("c14:" + std::to_string(std::bit_cast<u32>(guest_regs.f[12])));
    });
    fake_fn(gs::spawn_class14_at_entity_point_b::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 30u);
      // The vector lies 176 bytes into the frame that run opens, so this holds only while the
      // handler leaves sp where the dispatcher had it.
      EXPECT_EQ(reg(R_T0), reg(R_SP) + 176);
      for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_u32(reg(R_T0) + 4 * k), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.5f);
      // Dirties the vector after the zero check. In motion 1090 the spawn at 97.0 reuses the
      // memory of the one at 88.0, so the loop above fails there unless the handler clears it
      // before each call.
      psp_store_u32(reg(R_T0) + 4, 0x7777);
      log.push_back("c14b:" + std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A3)));
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 16u);
      EXPECT_EQ(reg(R_A2), 7u);
      EXPECT_EQ(guest_regs.f[12], 10.0f);
      log.push_back("c0d");
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[12]), 0x3FCCCCCDu);
      log.push_back("phase" + std::to_string(reg(R_A1)) + "@" + std::to_string(static_cast<int>(psp_load_float(reg(R_A2)))) +
                    "," + std::to_string(static_cast<int>(psp_load_float(reg(R_A2) + 12))));
    });
    fake_fn(gt::spawn_task_object_em75_a::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log.push_back("task" + std::to_string(reg(R_A2)));
    });
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), ACTOR);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A3), 18u);
      log.push_back("task07");
    });
    fake_fn(eb::camera_shake_at_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 5u);
      EXPECT_EQ(reg(R_A2), ACTOR);
      EXPECT_EQ(reg(R_A3), 1u);
      log.push_back("shake");
    });
    // The handlers leave by a tail jump here instead of returning, so this fake has to set ra to
    // bring control back to the test. Its log entry shows that the exit was reached, and after
    // which calls.
    fake_fn(em::em75_motion_frame_dispatch_exit::address, [this] {
      log.push_back("exit");
      reg(R_RA) = RETURN_POINT;
    });
  }
  // Stands in for the dispatcher: opens its 368-byte frame, then sets s1 to the monster and v0 and
  // v1 to what the handler expects on entry. Only log and tested are cleared; passing, reached and
  // the actor's bytes carry over to the next run.
  void run(u32 handler, u32 v0 = 0, u32 v1 = 0) {
    log.clear();
    tested.clear();
    kit::frame_open(368);
    reg(R_S1) = ACTOR;
    reg(R_V0) = v0;
    reg(R_V1) = v1;
    call(handler);
    kit::frame_close(368);
  }
  std::vector<std::string> log;
  std::vector<f32> tested;
  std::set<f32> passing;
  u32 reached = 0;
};

TEST_F(Em75EventFrameHandlersTest, Motion1088) {
  const std::string size12 = std::to_string(0x3F99999Au), size10 = std::to_string(0x3F800000u);
  // Both kinds' frames would pass, so the single entry in tested shows that the handler asked only
  // for its own kind's frame.
  passing = {134.0f, 140.0f};
  run(em::em75_motion_1088_frames::address, 0, 88);
  EXPECT_EQ(tested, std::vector<f32>{134.0f});
  EXPECT_EQ(log, (std::vector<std::string>{"c14:" + size12, "exit"}));
  run(em::em75_motion_1088_frames::address, 0, 76);
  EXPECT_EQ(tested, std::vector<f32>{140.0f});
  EXPECT_EQ(log, (std::vector<std::string>{"c14:" + size10, "exit"}));
  // In action 0/31 at or past 360.0: the kind's block every step.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 31);
  passing = {};
  reached = 1;
  run(em::em75_motion_1088_frames::address, 0, 88);
  EXPECT_EQ(tested, (std::vector<f32>{134.0f, -360.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"phase33@1,4", "exit"}));
  // The kind reaches this handler twice: v1 picks the 134.0 or 140.0 test, and the actor's byte
  // picks the block and code. Both have to change together here.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 76);
  run(em::em75_motion_1088_frames::address, 0, 76);
  EXPECT_EQ(log, (std::vector<std::string>{"phase37@5,8", "exit"}));
  // The handler compares only the low byte with 1: 0x100 & 0xFF is 0, so a nonzero register still
  // counts as not reached.
  reached = 0x100;
  run(em::em75_motion_1088_frames::address, 0, 76);
  EXPECT_EQ(log, std::vector<std::string>{"exit"});
  reached = 1;
  // With action 4/31, and then 0/30 below, just one half of the 0/31 condition holds, and the
  // 360.0 test must not even be asked.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 4);
  run(em::em75_motion_1088_frames::address, 0, 76);
  EXPECT_EQ(tested, std::vector<f32>{140.0f});
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, 30);
  run(em::em75_motion_1088_frames::address, 0, 76);
  EXPECT_EQ(tested, std::vector<f32>{140.0f});
}

TEST_F(Em75EventFrameHandlersTest, Motion1090) {
  passing = {40.0f, 88.0f, 97.0f, 116.0f};
  // The first frame travels in v0 as raw float bits, and the handler has to read it before the
  // first test's result overwrites v0.
  run(em::em75_motion_1090_frames::address, std::bit_cast<u32>(40.0f));
  EXPECT_EQ(tested, (std::vector<f32>{40.0f, 88.0f, 97.0f, 116.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"task31", "c14b:0/15", "c14b:1/9", "c0d", "exit"}));
  // One passing frame out of four shows that the steps don't depend on each other: the second
  // class-0x14 object appears without the first.
  passing = {97.0f};
  run(em::em75_motion_1090_frames::address, std::bit_cast<u32>(40.0f));
  EXPECT_EQ(log, (std::vector<std::string>{"c14b:1/9", "exit"}));
}

TEST_F(Em75EventFrameHandlersTest, Motions1091And1093) {
  passing = {62.0f};
  run(em::em75_motion_1091_frames::address, std::bit_cast<u32>(62.0f));
  EXPECT_EQ(log, (std::vector<std::string>{"task35", "task36", "exit"}));
  // Motion 1091 takes the kind from the actor's byte; v1 stays 0 in these runs.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 76);
  run(em::em75_motion_1091_frames::address, std::bit_cast<u32>(62.0f));
  EXPECT_EQ(log, (std::vector<std::string>{"task24", "task23", "exit"}));
  passing = {};
  run(em::em75_motion_1091_frames::address, std::bit_cast<u32>(62.0f));
  EXPECT_EQ(log, std::vector<std::string>{"exit"});
  passing = {6.0f, 156.0f};
  run(em::em75_motion_1093_frames::address, std::bit_cast<u32>(6.0f));
  EXPECT_EQ(tested, (std::vector<f32>{6.0f, 156.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"task5", "shake", "task07", "exit"}));
  // The shake and the class-7 object hang on 156.0 alone and come without task object 5.
  passing = {156.0f};
  run(em::em75_motion_1093_frames::address, std::bit_cast<u32>(6.0f));
  EXPECT_EQ(log, (std::vector<std::string>{"shake", "task07", "exit"}));
}

}  // namespace
