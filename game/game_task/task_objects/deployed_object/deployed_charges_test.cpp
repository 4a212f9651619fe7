/*
 * Runs the two charge steps frame by frame on an object laid out by hand in guest memory, and
 * checks what they call and what they leave in its fields. Fakes stand in for the sound and effect
 * calls and for the spawned object's initialiser; they log each call and check its fixed arguments
 * on the spot. Each test sets the counter, calls fuse() or launch() once per frame, then compares
 * the log, the frames noted by the sound and smoke fakes, and the state word.
 */
#include <string>

#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "kit_gen/game_sub.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 OBJ = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 OWNER = 0x08A40000;

// Only the third word differs between records. It must be nonzero, or the step would not copy the
// record into the object's state.
void set_record(u32 at, u32 w2) {
  psp_store_u32(at, 0);
  psp_store_u32(at + 4, 0);
  psp_store_u32(at + 8, w2);
}

}  // namespace

class DeployedChargesTest : public TaskObjectsTest {
 protected:
  // The calls in call_log as the test reads them.
  std::vector<std::string> made() const {
    // Each logged call becomes its name plus the arguments that vary, such as "task13:20" for type
    // 20. Calls with other names are dropped, so a comparison with the whole list covers only the
    // names handled here.
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      if (c.name == "sound") out.push_back("sound:" + std::to_string(c.arg(2)));
      if (c.name == "02") out.push_back("02:" + std::to_string(c.arg(0)) + "," + std::to_string(c.arg(1)));
      if (c.name == "29") out.push_back("29:" + std::to_string(c.arg(1)));
      if (c.name == "0e") out.push_back("0e:" + std::to_string(c.arg(1)));
      if (c.name == "0d") out.push_back("0d");
      if (c.name == "task13") out.push_back("task13:" + std::to_string(c.arg(3)));
    }
    return out;
  }
  // Frames on which the fakes were called. Clearing call_log does not empty these, so they add up
  // over a whole test.
  std::vector<u32> smoke_frames, sound_frames;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    // The fuse burst and the launch burst get records with different third words, so state() tells
    // which one was copied: 0xF0 or 0x100.
    set_record(0x09BFE0F0, 0xF0);
    set_record(0x09BFE100, 0x100);
    // Owner, area 12 and state byte 2 = 3 are the values the spawned object's fake expects to be
    // handed. The game's area matches the object's, so effects are on by default.
    psp_store_u32(OBJ + 16, OWNER);
    psp_store_u16(OBJ + 24, 12);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    psp_store_u8(OBJ + 138, 3);
    fake_logged(eb::sound_effect_request_at::address, "sound", [this] {
      EXPECT_EQ(reg(R_T3), 1u);
      for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_SP) + k), 0u) << k;  // the stacked arguments
      // The step stores the new counter before it asks for a sound, so this reads the current
      // frame, not the previous one.
      sound_frames.push_back(psp_load_u16(OBJ + 194));
    });
    fake_logged(gs::spawn_class02_at_position::address, "02", [this] {
      EXPECT_EQ(reg(R_A2), 2u);
      EXPECT_EQ(reg(R_A3), OBJ + 64);
      smoke_frames.push_back(psp_load_u16(OBJ + 194));
    });
    fake_logged(gs::spawn_class29_at_position::address, "29");
    fake_logged(gs::spawn_class0e_at_position::address, "0e");
    fake_logged(gs::spawn_class0d_at_position::address, "0d", [this] {
      EXPECT_EQ(psp_load_float(reg(R_A0) + 4), 21.0f);  // 20 below y 41
      EXPECT_EQ(psp_load_u32(reg(R_A0) + 12), 0u);
      EXPECT_EQ(reg(R_A1), 7u);
    });
    // The factory is this part's own: its class's initialiser shows what it made.
    fake_heap();
    fake_logged(gt::task_class_2_init_d::address, "task13", [this] {
      EXPECT_EQ(reg(R_A1), OWNER);
      EXPECT_EQ(reg(R_A2), OBJ + 64);
      EXPECT_EQ(reg(R_T0), 12u);
      EXPECT_EQ(reg(R_T1), 3u);
    });
    psp_store_float(OBJ + 68, 41.0f);
  }
  void fuse(u32 kind) {
    // The kind is written on every call, so a test can switch kinds midway without setting the
    // object up again.
    psp_store_u8(OBJ + 13, kind);
    reg(R_A0) = OBJ;
    run(gt::deployed_object_fuse_step::address);
  }
  void launch(u32 kind) {
    psp_store_u8(OBJ + 13, kind);
    reg(R_A0) = OBJ;
    run(gt::deployed_object_launch_step::address);
  }
  u32 state() { return psp_load_u32(OBJ + TASK_OBJECT_STATE + 8); }
};

TEST_F(DeployedChargesTest, FusedChargePulsesTicksAndBursts) {
  // A span of 75 gives 60 at the first check, more than the 54 frames left, so the first pulse
  // starts on frame 1.
  psp_store_u16(OBJ + 196, 75);
  std::vector<u32> pulses;
  for (u32 frame = 1; frame < 75; ++frame) {
    const u32 before = psp_load_u8(OBJ + 139);
    fuse(3);
    // A change from 0 to 2 marks the start of a pulse; the countdown frames after it are not
    // recorded.
    if (before == 0 && psp_load_u8(OBJ + 139) == 2) pulses.push_back(frame);
  }
  // Each pulse ends two frames after it starts and sets the next: the one at 14 ends on 16 with 39
  // left, 0.8 of that is 31.2, so the next comes with 31 left, on frame 24.
  EXPECT_EQ(pulses, (std::vector<u32>{1, 14, 24, 32, 39, 44, 48, 52}));
  EXPECT_EQ(sound_frames, (std::vector<u32>{1, 15, 30, 45}));
  EXPECT_EQ(smoke_frames.size(), 27u);  // the odd frames below 55
  EXPECT_EQ(smoke_frames.back(), 53u);
  EXPECT_EQ(made()[0], "sound:36");
  EXPECT_EQ(made()[1], "02:49152,0");
  call_log.clear();
  fuse(3);
  EXPECT_EQ(made(), (std::vector<std::string>{"0e:0", "task13:0"}));
  EXPECT_EQ(state(), 0xF0u);
  call_log.clear();
  // One frame short of the burst, so the next call bursts whatever happened before.
  psp_store_u16(OBJ + 194, 74);
  fuse(16);
  EXPECT_EQ(made(), (std::vector<std::string>{"0e:16", "task13:20"}));
}

// A frame counter that wraps to 0 is neither the start's frame 1 nor a 15th: no sound.
TEST_F(DeployedChargesTest, AFrameCounterWrappingToZeroPlaysNoSound) {
  psp_store_u16(OBJ + 196, 75);
  psp_store_u16(OBJ + 194, 0xFFFF);
  fuse(3);
  EXPECT_EQ(psp_load_u16(OBJ + 194), 0u);
  EXPECT_TRUE(sound_frames.empty());
}

TEST_F(DeployedChargesTest, APairChargeWarnsAndBurstsWithItsOwnEffects) {
  psp_store_u16(OBJ + 194, 30);
  psp_store_u16(OBJ + 224, 1);
  for (u32 frame = 31; frame < 75; ++frame) fuse(22);
  EXPECT_EQ(made(), std::vector<std::string>{"sound:146"});
  EXPECT_EQ(sound_frames, std::vector<u32>{62});
  // The calls run from frame 31 to 74, which makes 44.
  EXPECT_EQ(psp_load_u16(OBJ + 234), 44u);  // the pair counted every frame
  call_log.clear();
  fuse(22);
  EXPECT_EQ(made(), (std::vector<std::string>{"29:13", "29:14", "task13:33", "sound:147"}));
  EXPECT_EQ(state(), 0xF0u);
}

TEST_F(DeployedChargesTest, OutsideTheAreaAChargeBurstsSilently) {
  psp_store_u16(OBJ + 24, 13);
  for (u32 frame = 1; frame <= 75; ++frame) fuse(3);
  EXPECT_TRUE(made().empty());
  EXPECT_EQ(state(), 0xF0u);
  call_log.clear();
  // The next call is frame 26, the launch, still outside the area.
  psp_store_u16(OBJ + 194, 25);
  launch(7);  // the launch happens, without its puff
  EXPECT_TRUE(made().empty());
  EXPECT_EQ(psp_load_u8(OBJ + 139), 1u);
}

TEST_F(DeployedChargesTest, LaunchedChargeWaitsRisesArmsAndBursts) {
  // The first call is frame 25 and must still wait; the second is frame 26.
  psp_store_u16(OBJ + 194, 24);
  launch(7);
  EXPECT_EQ(psp_load_u8(OBJ + 139), 0u);
  launch(7);  // frame 26: the launch
  EXPECT_EQ(made(), std::vector<std::string>{"0d"});
  EXPECT_EQ(psp_load_u8(OBJ + 139), 1u);
  EXPECT_EQ(psp_load_u16(OBJ + 194), 0u);
  EXPECT_EQ(psp_load_float(OBJ + 164), 50.0f);
  EXPECT_FLOAT_EQ(psp_load_float(OBJ + 180), -0.2f);
  EXPECT_EQ(psp_load_float(OBJ + 160), 0.0f);  // straight up
  call_log.clear();
  const u32 yaw = psp_load_u32(OBJ + 148);
  for (u32 frame = 1; frame < 18; ++frame) {
    launch(7);
    EXPECT_EQ(psp_load_u8(OBJ + 139), frame < 7 ? 1u : 2u) << frame;
    EXPECT_EQ(psp_load_u8(OBJ + 20), frame < 7 ? 0u : 1u);
  }
  // The launch call itself does not spin, so 17 calls after it give 17 steps.
  EXPECT_EQ(psp_load_u32(OBJ + 144), 17u * 8192);
  EXPECT_EQ(psp_load_u32(OBJ + 148), yaw + 17u * 8192);  // both angles spin
  EXPECT_EQ(sound_frames, (std::vector<u32>{1, 15}));
  EXPECT_EQ(smoke_frames, (std::vector<u32>{1, 3, 5, 7, 9, 11, 13, 15, 17}));
  // Rising straight up: angle16(-pi/2) = 0xC001, plus a half turn.
  EXPECT_EQ(made()[1], "02:" + std::to_string(0x4001) + ",0");
  call_log.clear();
  launch(7);
  EXPECT_EQ(made(), (std::vector<std::string>{"0e:16", "task13:0"}));
  EXPECT_EQ(state(), 0x100u);
}

TEST_F(DeployedChargesTest, KindTwentyFourLaunchesForwardAlongItsYaw) {
  psp_store_u16(OBJ + 194, 25);
  psp_store_u32(OBJ + 148, 0x4000);  // a quarter turn
  launch(24);
  // The result goes through a sine and a cosine, so it is compared with a tolerance.
  EXPECT_NEAR(psp_load_float(OBJ + 160), 30.0f, 1e-4f);  // z turned to x
  EXPECT_NEAR(psp_load_float(OBJ + 168), 0.0f, 1e-4f);
  // Skips the flight: armed and on frame 17, the next call is the burst.
  psp_store_u16(OBJ + 194, 17);
  psp_store_u8(OBJ + 139, 2);
  call_log.clear();
  launch(24);
  EXPECT_EQ(made().back(), "task13:38");
}
