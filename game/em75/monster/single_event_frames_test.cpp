// The em75 single-event frame handlers of kinds 88 and 76: each one's frame and action, the flag
// tests of motions 1071, 1072 and 1080, and the exit.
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

constexpr u32 ACTOR = 0x08C00000, TASKS = 0x08C10000;

// Runs each handler alone, with the functions it calls replaced by fakes that check their
// arguments and write to one log. The log therefore shows both which action was taken and that the
// exit came after it, once. The frame test is faked too: passing holds the frames that succeed,
// and tested records the frames asked for, so a case can tell a test that failed from one that was
// never made.
class Em75SingleEventFramesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    // The task object handler loads its first argument through this pointer, so the fake can
    // recognise it by the value TASKS.
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    // Handlers take the monster from s1, not from an argument register, as they are jumped to from
    // inside the dispatcher's frame.
    reg(R_S1) = ACTOR;
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(guest_regs.f[12]);
      // Only frames listed in passing get the answer; others return 0, which the handlers read as
      // not passed.
      reg(R_V0) = passing.count(guest_regs.f[12]) ? answer : 0;
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log.push_back("c14@" + std::to_string(reg(R_A1)));
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 7u);
      EXPECT_EQ(guest_regs.f[12], 10.0f);
      log.push_back("c0d@" + std::to_string(reg(R_A1)));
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
    // The dispatcher's exit reloads ra from its frame: back to the test's caller here.
    fake_fn(em::em75_motion_frame_dispatch_exit::address, [this] {
      log.push_back("exit");
      reg(R_RA) = RETURN_POINT;
    });
  }
  // One entry serves both forms of handler: v0 carries the bit pattern of the entry frame, a0 the
  // motion flag word. The results are cleared on each run, but passing and answer keep their
  // values.
  void run(u32 handler, u32 v0, u32 a0) {
    log.clear();
    tested.clear();
    reg(R_V0) = v0;
    reg(R_A0) = a0;
    // A junk value in a1 shows that the handler itself selects layer 0 before the frame test.
    reg(R_A1) = 1234;
    call(handler);
  }
  std::vector<std::string> log;
  std::vector<f32> tested;
  std::set<f32> passing;
  u32 answer = 1;
};

TEST_F(Em75SingleEventFramesTest, EntryFrameHandlers) {
  struct Case {
    u32 handler;
    f32 frame;
    std::string action;
  };
  const Case cases[] = {{em::em75_motion_1056_frames::address, 108.0f, "c14@0"},
                        {em::em75_motion_1060_frames::address, 110.0f, "c0d@3"},
                        {em::em75_motion_1061_frames::address, 78.0f, "c14@1"},
                        {em::em75_motion_1065_frames::address, 70.0f, "c14@0"},
                        {em::em75_motion_1068_frames::address, 442.0f, "c14@0"},
                        {em::em75_motion_1069_frames::address, 70.0f, "c0d@16"},
                        {em::em75_motion_1074_frames::address, 74.0f, "c0d@16"},
                        {em::em75_motion_1085_frames::address, 120.0f, "task30"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    passing = {c.frame};
    // The frame travels as raw bits, not as a converted integer: 108.0 goes in as 0x42D80000 and
    // must reach f12 as 108.0 again.
    run(c.handler, std::bit_cast<u32>(c.frame), 0);
    EXPECT_EQ(tested, std::vector<f32>{c.frame});
    EXPECT_EQ(log, (std::vector<std::string>{c.action, "exit"}));
    // A failed test drops the action but never the exit, which must be taken on every path.
    passing = {};
    run(c.handler, std::bit_cast<u32>(c.frame), 0);
    EXPECT_EQ(log, std::vector<std::string>{"exit"});
    passing = {c.frame};
    answer = 0x100;  // only the low byte counts
    run(c.handler, std::bit_cast<u32>(c.frame), 0);
    EXPECT_EQ(log, std::vector<std::string>{"exit"});
    // The field outlives the loop pass, so without this the next case would fail its first run.
    answer = 1;
  }
}

TEST_F(Em75SingleEventFramesTest, FlagHandlers) {
  const std::pair<u32, f32> cases[] = {{em::em75_motion_1071_frames::address, 103.0f},
                                       {em::em75_motion_1072_frames::address, 104.0f}};
  for (const auto& c : cases) {
    passing = {c.second};
    run(c.first, 0, 0x20);
    EXPECT_EQ(tested, std::vector<f32>{c.second});
    EXPECT_EQ(log, (std::vector<std::string>{"pair", "exit"}));
    // The frame would still pass, so it is the cleared bit alone that stops the pair, whatever the
    // other bits are.
    run(c.first, 0, 0xFFFFFFDF);  // bit 0x20 clear: no test
    EXPECT_TRUE(tested.empty());
    EXPECT_EQ(log, std::vector<std::string>{"exit"});
  }
  // 1080: 72.0, else 154.0, one pair.
  passing = {72.0f, 154.0f};
  run(em::em75_motion_1080_frames::address, 0, 0x20);
  EXPECT_EQ(tested, std::vector<f32>{72.0f});
  EXPECT_EQ(log, (std::vector<std::string>{"pair", "exit"}));
  passing = {154.0f};
  // 0x21 has bit 0 set as well, which must not disturb the test of bit 0x20.
  run(em::em75_motion_1080_frames::address, 0, 0x21);
  EXPECT_EQ(tested, (std::vector<f32>{72.0f, 154.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"pair", "exit"}));
  passing = {};
  run(em::em75_motion_1080_frames::address, 0, 0x20);
  EXPECT_EQ(log, std::vector<std::string>{"exit"});
  run(em::em75_motion_1080_frames::address, 0, 0);
  EXPECT_TRUE(tested.empty());
}

}  // namespace
