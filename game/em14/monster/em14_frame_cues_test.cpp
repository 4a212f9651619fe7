// The em14 frame cues: the frame rule under the motion speed, the sound request at a joint's
// world position, the camera event and the point-11 spawn's area condition.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

using Log = std::vector<std::string>;

// MONSTER is what run passes in a0. JOINT is the record the joint lookup returns, and CAMERA and
// GAME_STATE are reached through their global pointers.
constexpr u32 MONSTER = 0x08C00000, JOINT = 0x08C40000, CAMERA = 0x08C50000, GAME_STATE = 0x08C60000;
constexpr u32 KIND = 9;

// Each routine the cues call is replaced by one that checks its arguments and logs a short text,
// so a test compares the whole sequence of calls. The passes field decides what the frame window
// test answers, which makes a cue fire or stay silent.
class Em14FrameCuesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em14::kit_register_module);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u8(ACTOR_KIND_SOUND_BYTES + KIND, 0xFE);  // -2, passed on sign-extended
    // At speed 1.0 the cue frame is never scaled, so tests that leave the speed alone see the
    // frame they passed in.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    // These three words are the joint's world position; the sound request must find them copied
    // into the caller's frame.
    psp_store_float(JOINT + 256, 1.5f);
    psp_store_float(JOINT + 260, -2.5f);
    psp_store_float(JOINT + 264, 7.0f);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      std::ostringstream s;
      s << "window " << reg(R_A1) << "@" << guest_regs.f[12];
      log.push_back(s.str());
      // Read while the tested routine's frame is still open. In the 16-byte frame sp+12 holds the
      // saved ra; in the 32-byte sound frame it is no ra slot, so window_ra has meaning for the
      // camera routine only.
      window_sp = reg(R_SP);
      window_ra = psp_load_u32(reg(R_SP) + 12);
      reg(R_V0) = passes;
    });
    fake_fn(eb::model_joint_at::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      log.push_back("joint " + std::to_string(reg(R_A1)));
      reg(R_V0) = JOINT;
    });
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // A marker value that must arrive unchanged in a3 of the sound request.
      reg(R_V0) = 0x55;
    });
    fake_fn(gt::actor_request_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFEu);
      EXPECT_EQ(reg(R_A3), 0x55u);
      EXPECT_EQ(reg(R_T0), 0u);
      EXPECT_EQ(reg(R_T2), 3u);
      EXPECT_EQ(reg(R_T1), GuestTest::STACK_TOP - 32);  // the vector at the bottom of a 32-byte frame
      EXPECT_EQ(psp_load_float(reg(R_T1)), 1.5f);
      EXPECT_EQ(psp_load_float(reg(R_T1) + 4), -2.5f);
      EXPECT_EQ(psp_load_float(reg(R_T1) + 8), 7.0f);
      log.push_back("sound " + std::to_string(reg(R_A1)));
      reg(R_V0) = 0x77;
    });
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), MONSTER);
      log.push_back("camera " + std::to_string(reg(R_A1)));
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 11u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);  // ra saved at +12
      log.push_back("spawn");
    });
  }
  // Sets a0 alone. The other argument registers must be loaded before each run, as the routines
  // overwrite them for their own calls.
  Log run(u32 routine) {
    log.clear();
    reg(R_A0) = MONSTER;
    call(routine);
    return log;
  }
  Log log;
  u32 passes = 0;
  u32 window_sp = 0, window_ra = 0;
};

TEST_F(Em14FrameCuesTest, SoundAtJointRequestsAtTheJointsWorldPosition) {
  reg(R_A1) = 87;
  reg(R_A2) = 35;
  EXPECT_EQ(run(em::em14_sound_at_joint::address), (Log{"joint 35", "sound 87"}));
}

TEST_F(Em14FrameCuesTest, FrameRuleScalesOnlyFrame2ByTheSpeed) {
  // Frame 2 at speed 0.5 is tested as 1, and at speed 2.0 as 4. Frames 3, 4 and 36 stay as they
  // are at any speed listed, and 0xFFFFFFFE is read as signed -2, which does not match 2 either.
  const struct {
    f32 speed;
    u32 frame;
    const char* tested;
  } cases[] = {{1.0f, 2, "2"}, {1.0f, 36, "36"}, {0.5f, 2, "1"}, {2.0f, 2, "4"},
               {0.5f, 3, "3"}, {0.5f, 36, "36"}, {2.0f, 4, "4"}, {0.5f, 0xFFFFFFFE, "-2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, c.speed);
    reg(R_A1) = c.frame;
    reg(R_A2) = 47;
    reg(R_A3) = 35;
    // 0x103 & 0xFF gives layer 3, as the expected log shows. Since passes is 0, the window test is
    // the only call made.
    reg(R_T0) = 0x103;  // the low byte is the layer
    EXPECT_EQ(run(em::em14_layer_frame_sound_at_joint::address), Log{std::string("window 3@") + c.tested});
    // The first routine put the layer into a1 for its window test, so the frame is loaded again
    // here.
    reg(R_A1) = c.frame;
    reg(R_A2) = 1;
    EXPECT_EQ(run(em::em14_motion_frame_camera_event::address), Log{std::string("window 0@") + c.tested});
  }
}

TEST_F(Em14FrameCuesTest, CuesFireOnTheTickTheLayerPassesTheFrame) {
  passes = 1;
  reg(R_A1) = 36;
  reg(R_A2) = 47;
  reg(R_A3) = 35;
  reg(R_T0) = 1;
  EXPECT_EQ(run(em::em14_layer_frame_sound_at_joint::address), (Log{"window 1@36", "joint 35", "sound 47"}));
  reg(R_A1) = 52;
  reg(R_A2) = 1;
  // The camera routine takes no layer argument: it tests layer 0, and the 1 logged after "camera"
  // is the event kind from a2.
  EXPECT_EQ(run(em::em14_motion_frame_camera_event::address), (Log{"window 0@52", "camera 1"}));
  // The camera routine's 16-byte frame, ra saved at +12.
  EXPECT_EQ(window_sp, GuestTest::STACK_TOP - 16);
  EXPECT_EQ(window_ra, GuestTest::RETURN_POINT);
}

TEST_F(Em14FrameCuesTest, Point11SpawnNeedsAnArea) {
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0);
  EXPECT_EQ(run(em::em14_spawn_class14_point11::address), Log{});
  // 0x100 has a zero low byte, so it spawns only if the area is compared as a whole halfword.
  for (u32 area : {1u, 0x100u, 0xFFFFu}) {
    SCOPED_TRACE(area);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, area);
    EXPECT_EQ(run(em::em14_spawn_class14_point11::address), Log{"spawn"});
  }
}

TEST_F(Em14FrameCuesTest, SecondEntryOfEnterAction01JumpsIntoIt) {
  fake_fn(em::em14_enter_action_0_1::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    log.push_back("enter 0 1");
  });
  // Enters at the inner address rather than the routine's start. No spawn is logged, and a0 must
  // still be the monster when the jump lands.
  EXPECT_EQ(run(0x09d26f30), Log{"enter 0 1"});
}

}  // namespace
