// The em82 scripted scene: the prologue's held fields, every step's wait and hand-over, the
// placements, the tracks and the end on progress flag 357.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Drives em82_scene_action one call at a time in guest memory, with the functions its steps call
// replaced by fakes that write to a shared log. The fixture fills the step table, and run() picks
// a step through the actor's state byte. What the step did is then read from the log, the state
// byte and the actor's fields. Guest fields, mark and progress keep their values between runs of
// one test, so the order of the runs matters.
constexpr u32 MONSTER = 0x08C00000, GAME_STATE = 0x08C60000;
using Log = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so log, mark, progress and motion_slows start
// from the initialisers below.
class Em82SceneTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // The table gets the addresses of the module's own step functions, not of fakes, so the
    // action's dispatch is under test too. Entry k lies at EM82_SCENE_STEPS + 4 * k, for example
    // step 15 at +60.
    const u32 steps[16] = {em::em82_scene_step_0::address,  em::em82_scene_step_1::address,
                           em::em82_scene_step_2::address,  em::em82_scene_step_3::address,
                           em::em82_scene_step_4::address,  em::em82_scene_step_5::address,
                           em::em82_scene_step_6::address,  em::em82_scene_step_7::address,
                           em::em82_scene_step_8::address,  em::em82_scene_step_9::address,
                           em::em82_scene_step_10::address, em::em82_scene_step_11::address,
                           em::em82_scene_step_12::address, em::em82_scene_step_13::address,
                           em::em82_scene_step_14::address, em::em82_scene_step_15::address};
    for (u32 k = 0; k < 16; ++k) psp_store_u32(EM82_SCENE_STEPS + 4 * k, steps[k]);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // Bit 0 set keeps steps 2, 7 and 12 waiting; the tests store 0 to let them go on.
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
    // The layer number comes in t0, the fifth argument register; a1 to a3 follow it in the log
    // line.
    monster_fake(gt::actor_set_layer_motion::address, [this] {
      if (motion_slows) psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.25f);
      note("layer " + std::to_string(reg(R_T0)) + " " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) +
           "," + std::to_string(reg(R_A3)));
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // f12 carries the frame a step asks about. The fake answers 1 for exactly that frame, so a
      // test also proves which frame the step waits for.
      reg(R_V0) = guest_regs.f[12] == mark ? 1 : 0;
    });
    monster_fake(em::em82_track_start::address, [this] { note("track " + std::to_string(reg(R_A1))); });
    monster_fake(em::em82_track_step::address, [this] { note("track step"); });
    monster_fake(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      note("move");
    });
    monster_fake(gt::actor_reset_size_percent::address, [this] { note("size"); });
    monster_fake(eb::actor_flags_set::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x20000u);
      note("flags");
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 357u);
      note("progress");
      reg(R_V0) = progress;
    });
    monster_fake(em::em82_end_action::address, [this] { note("done"); });
  }
  bool motion_slows = false;
  void monster_fake(u32 address, std::function<void()> body) {
    // The body is captured by value because the fake runs long after this call has returned.
    fake_fn(address, [this, body] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      body();
    });
  }
  // The step is read at the moment of the call: "layer 0 ... @2" during run(1) shows that the
  // state byte had already moved on when the motion was set.
  void note(const std::string& what) { log.push_back(what + " @" + std::to_string(step())); }
  static u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  static void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  static u32 counter() { return psp_load_u16(MONSTER + EM82_MONSTER_SCENE_COUNTER); }
  static void counter(u32 c) { psp_store_u16(MONSTER + EM82_MONSTER_SCENE_COUNTER, c); }
  // The step is forced on each run, so a test can repeat a step or jump to any other without
  // playing the scene up to it.
  Log run(u32 s) {
    set_step(s);
    log.clear();
    reg(R_A0) = MONSTER;
    call(em::em82_scene_action::address);
    return log;
  }
  // The lines expected when one motion goes to layers 0 to 2, with 200 added per layer: a = 1051
  // gives 1051, 1251 and 1451.
  static Log motions(u32 a, u32 blend, u32 arg, u32 at) {
    Log l;
    for (u32 k = 0; k < 3; ++k)
      l.push_back("layer " + std::to_string(k) + " " + std::to_string(a + 200 * k) + "," + std::to_string(blend) + "," +
                  std::to_string(arg) + " @" + std::to_string(at));
    return l;
  }
  static Log join(Log a, const Log& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  Log log;
  // No step tested here asks for frame -1, so the frame waits hold until a test sets a mark.
  f32 mark = -1.0f;
  u32 progress = 0;
};

TEST_F(Em82SceneTest, PrologueHoldsTheSceneFields) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x13);
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x100);
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.0f);
  // Step 16 is one past the 16 table entries. No step runs, which leaves the prologue's own writes
  // to be seen alone.
  EXPECT_EQ(run(16), Log{});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SPEED_COUNT), 5u);
  // Bit 0 is cleared and the rest kept: 0x13 becomes 0x12. In the motion flags below bit 5 is
  // added: 0x100 becomes 0x120.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x12u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0x120u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
  EXPECT_EQ(step(), 16u);
}

TEST_F(Em82SceneTest, OpeningWaitAndFirstPlacement) {
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x8001);
  psp_store_u32(MONSTER + GAME_ACTOR_FLAGS, 0x10);
  counter(77);
  EXPECT_EQ(run(0), Log{"size @1"});
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);  // bits 0 and 1
  // Bit 15 goes and the prologue's bit 5 comes in: 0x8001 becomes 0x21. Step 1 puts bit 15 back
  // below.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0x21u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_FLAGS), 0x14u);
  EXPECT_EQ(counter(), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 56u);
  // Each run adds one to the counter, so 55 runs leave it at 55 and the 56th places the monster.
  for (u32 k = 1; k < 56; ++k) ASSERT_EQ(run(1), Log{}) << k;
  EXPECT_EQ(counter(), 55u);
  EXPECT_EQ(run(1), motions(1051, 0, 0, 2));
  EXPECT_EQ(counter(), 56u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 7950.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 0.8f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Z), 8380.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 25486u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0x8021u);  // the other bits kept
  // Bit 2, set by step 0 (0x10 to 0x14), is taken away again at the placement.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_FLAGS), 0x10u);
}

TEST_F(Em82SceneTest, MotionChainToTheFirstTrack) {
  EXPECT_EQ(run(2), Log{});
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  // Once the layer flag is clear, step 2 sets the same motion 1051 again and hands over to step 3.
  EXPECT_EQ(run(2), motions(1051, 0, 0, 3));
  EXPECT_EQ(run(3), Log{});
  mark = 310.0f;
  EXPECT_EQ(run(3), motions(1100, 6, 20, 4));
  mark = 214.0f;
  EXPECT_EQ(run(4), motions(1052, 0, 24, 5));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 25487u);
  // The counter is raised before it is compared: 502 becomes 503 and waits, then 503 becomes 504
  // and starts the track.
  counter(502);
  EXPECT_EQ(run(5), Log{});  // 503
  // The 9s show that the outer two angle slots are zeroed, while the middle one takes the yaw step
  // 4 left, 25487.
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS, 9);
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8, 9);
  EXPECT_EQ(run(5), Log{"track 0 @6"});  // 504
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4), 25487u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  // The compare is signed: 0x7FFF + 1 becomes -32768, which is below 504, so the step waits.
  counter(0x7FFF);  // 0x8000 reads negative
  EXPECT_EQ(run(5), Log{});
}

TEST_F(Em82SceneTest, TrackZeroLandsThenStillAndHidden) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(6), (Log{"track step @6", "move @6"}));
  mark = 180.0f;
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 33.0f);
  // Track step and move still run on the landing frame, under step 6; the height and the new
  // motion follow them. The height therefore replaces whatever the move left.
  EXPECT_EQ(run(6), join({"track step @6", "move @6"}, motions(1057, 6, 0, 7)));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 33.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(run(7), Log{});
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  EXPECT_EQ(run(7), motions(1105, 6, 0, 8));
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x8000);
  EXPECT_EQ(run(8), Log{});
  // This hand-over makes no logged call, so only the state byte shows it.
  EXPECT_EQ(step(), 9u);
  // The prologue has already written 1.0 in this same call, so the 0 must be stored after it.
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 0.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0x20u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_FLAGS), 4u);
}

TEST_F(Em82SceneTest, SecondPlacementAndTrackOne) {
  // 873 becomes 874 and waits; the second run reaches 875 and places the monster.
  counter(873);
  EXPECT_EQ(run(9), Log{});
  psp_store_u32(MONSTER + GAME_ACTOR_FLAGS, 4);
  // Without the fake's 0.25 the prologue's 1.0 would hide whether the step restores the speed.
  motion_slows = true;  // the motions' speed is put back to 1 after them
  EXPECT_EQ(run(9), motions(1114, 0, 0, 10));
  motion_slows = false;
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 7800.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0xC001u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_FLAGS), 0u);
  mark = 190.0f;
  EXPECT_EQ(run(10), motions(1110, 10, 0, 11));
  mark = 30.0f;
  // A wrong yaw is planted so that the step must write 0xC001 itself, and do so before copying it
  // to the middle angle slot.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 5);
  EXPECT_EQ(run(11), join(motions(1110, 0, 0, 12), {"track 1 @12"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0xC001u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4), 0xC001u);
  const Log follow{"flags @12", "track step @12", "move @12"};
  // The layer flag is still set here, so step 12 follows the track and stays.
  EXPECT_EQ(run(12), follow);
  const struct {
    u32 s, motion;
  } CHAIN[] = {{12, 1112}, {13, 1111}, {14, 1113}};
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  // With the flag clear, steps 12, 13 and 14 still follow the track first, then set the next
  // motion and move on by one.
  for (const auto& c : CHAIN) {
    SCOPED_TRACE(c.s);
    const std::string at = " @" + std::to_string(c.s);
    EXPECT_EQ(run(c.s), join({"flags" + at, "track step" + at, "move" + at}, motions(c.motion, 0, 0, c.s + 1)));
  }
}

TEST_F(Em82SceneTest, LastStepEndsOnTheProgressFlag) {
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x8000);
  // The flag is asked for before the track is followed. While it is unset, the step does the same
  // three calls as steps 12 to 14.
  EXPECT_EQ(run(15), (Log{"progress @15", "flags @15", "track step @15", "move @15"}));
  EXPECT_EQ(step(), 15u);
  progress = 1;
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0);
  // On the ending run the track is not followed, and the step is already 16 when the end action is
  // called.
  EXPECT_EQ(run(15), (Log{"progress @15", "done @16"}));
  // The prologue wrote 5 to these four fields earlier in the same call, so the zeros prove that
  // the end releases them afterwards.
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 0u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SPEED_COUNT), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
  // Bit 5, set again by the prologue, is cleared at the end, while bit 15 stays.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0x8000u);
  progress = 2;  // only 1 ends it
  EXPECT_EQ(run(15), (Log{"progress @15", "flags @15", "track step @15", "move @15"}));
}

}  // namespace
