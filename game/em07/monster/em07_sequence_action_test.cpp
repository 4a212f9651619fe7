// The em07 group-5 action: its per-call writes, the two motions, the part objects' life and the
// end at step 99.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em07.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em07;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives em07_action_sequence_8_67 one call at a time with the functions it calls replaced by
// fakes. Each fake checks its arguments and most append a tag to log, so comparing log checks both
// which calls were made and their order. run() plants the step, the motion flag and the frame-test
// answer; the test then reads the resulting step and fields from guest memory. Fields that run()
// does not write carry over from one call to the next.
constexpr u32 MONSTER = 0x08C00000, PLAY = 0x08CA0000, CAMERA = 0x08CC0000;
using Log = std::vector<std::string>;

class Em07SequenceActionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em07::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // run() zeroes the countdown before the call, so finding 5 here shows that the action writes
    // it afresh each time and before this call.
    fake_fn(gt::actor_set_status::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
      log.push_back("status");
    });
    // The tag also records the ground byte at the moment of the call: "m8/9" is motion 8 while the
    // byte is still 9.
    fake_fn(gt::actor_set_motion::address, [this] {
      log.push_back("m" + std::to_string(reg(R_A1)) + "/" + std::to_string(psp_load_u8(MONSTER + GAME_ACTOR_GROUND)));
    });
    fake_fn(eb::record_sequence_step::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), MONSTER);
      log.push_back("record");
    });
    fake_fn(eb::camera_request_for_monster_if_active::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log.push_back("camera");
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + 128);
      EXPECT_EQ(guest_regs.f[12], 450.0f);
      reg(R_V0) = reached;
    });
    for (const auto& [a, name] : std::vector<std::pair<u32, std::string>>{
             {em::em07_part_objects_create::address, "create"},
             {em::em07_part_objects_update::address, "update"},
             {em::em07_part_objects_release::address, "release"},
             {em::em07_end_action::address, "finish"}}) {
      // name is captured by value because the fake runs long after the loop's temporary vector is
      // gone.
      fake_fn(a, [this, name] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        log.push_back(name);
      });
    }
  }
  // log is not cleared here, so two runs in a row add up in one expectation.
  void run(u32 step, bool running, u32 hit = 0) {
    reached = hit;
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, running ? 1 : 0);
    psp_store_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_, 0);
    reg(R_A0) = MONSTER;
    call(em::em07_action_sequence_8_67::address);
  }
  u32 step() const { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  Log log;
  u32 reached = 0;
};

TEST_F(Em07SequenceActionTest, RunsThroughItsSteps) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 7);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
  run(0, true);
  EXPECT_EQ(log, (Log{"status", "m8/9", "record", "camera"}));  // the motion before the stance
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
  // Only bit 1 is cleared at step 0; line by line the mask shrinks further when step 2 ends and
  // bit 0 goes too.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
  log.clear();
  run(1, true, 0);
  EXPECT_EQ(step(), 1u);
  // The motion flag is set in both calls, so the frame test alone moves step 1 on.
  run(1, true, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (Log{"status", "status", "m67/0"}));
  log.clear();
  run(2, true);
  EXPECT_EQ(step(), 2u);
  run(2, false);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 3u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFCu);
  EXPECT_EQ(log, (Log{"status", "status", "create"}));
  log.clear();
  // Step 3 updates the parts whether or not the motion runs, and does not advance by itself.
  run(3, true);
  run(3, false);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (Log{"status", "update", "status", "update"}));
  log.clear();
  run(99, true);
  EXPECT_EQ(step(), 100u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 13333u);
  EXPECT_EQ(log, (Log{"status", "release", "finish"}));
  log.clear();
  // Steps without work of their own still make the status call.
  for (u32 s : {4u, 98u, 100u}) run(s, false);
  EXPECT_EQ(log, (Log{"status", "status", "status"}));
}

}  // namespace
