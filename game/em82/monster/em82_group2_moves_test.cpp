// The em82 group-2 moves: the curve move on motion 18, the drop and landing with its fall-speed
// loop, sink, camera shake and floor clamp, and the curve move with a turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the three em82 group-2 actions one frame at a time against fakes placed at the addresses of
// the functions they call. Each fake adds a short token to a shared log, and a tick returns that
// log, so one string comparison checks which calls a frame made, in what order and with which
// arguments. State that the actions keep between frames lives in the monster's record in guest
// memory. The tests write it directly to jump to a step, a height or a timer value, then read it
// back.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000, CAMERA = 0x08C30000;

// Uses %g so that a whole frame number prints as "38", where std::to_string would give "38.000000"
// and break the expected strings.
std::string f(f32 x) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(x));
  return b;
}

// The fakes take their answers from crossed and curve_done, which a test changes between ticks to
// move an action on. The movement fakes change no position, so a height stays as the test set it
// unless the action itself writes it.
class Em82Group2MovesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // The record's first word points to a method table whose action-change slot holds CHANGE, so a
    // call made through that table reaches the fake below and is logged as "C" with its three
    // arguments.
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    fake_fn(CHANGE, [this] {
      note("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(em::em82_end_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("end");
    });
    fake_fn(em::em82_enter_action_2_14_or_15::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("chain" + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("M" + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      note("cross" + f(guest_regs.f[12]));
      // Says yes to one exact frame. The comparison can be exact because the frames are small
      // whole numbers, and the default of -1 matches none that the tests expect.
      reg(R_V0) = guest_regs.f[12] == crossed ? 1 : 0;
    });
    fake_fn(em::em82_curve_set_start::address, [this] { note("curves" + std::to_string(reg(R_A1))); });
    fake_fn(em::em82_curve_set_step::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("curve");
      // The raw value goes back to the action: 0 keeps the curve move going and 2 ends it.
      reg(R_V0) = curve_done;
    });
    fake_fn(em::em82_move_by_motion_curve::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("glide" + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("turn" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("still");
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM82_MONSTER_ANGLE_SLOTS);
      // Logs the middle angle slot at the moment of the call, so the token also proves that the
      // yaw was copied there before the move: yaw 0x1234 gives "move4660".
      note("move" + std::to_string(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 4)));
    });
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), MONSTER);
      note("shake");
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // One frame: the log is emptied first, so the result holds this frame's calls alone, and a0 is
  // set again because the previous call may have changed it.
  std::string tick(u32 entry) {
    log.clear();
    reg(R_A0) = MONSTER;
    call(entry);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  void y(f32 v) { psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, v); }
  f32 y() { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  void floor(f32 v) { psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, v); }
  // The vertical speed, negative when falling.
  f32 fall() { return psp_load_float(MONSTER + GAME_ACTOR_LIFT_A); }
  f32 crossed = -1.0f;
  u32 curve_done = 0;
  std::string log;
};

TEST_F(Em82Group2MovesTest, CurveMoveOnMotion18) {
  // Set beforehand so that the clearing in step 0 can be seen.
  psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 1);
  EXPECT_EQ(tick(em::em82_action_curve_move_motion_18::address), "M18 curves2");
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
  EXPECT_EQ(tick(em::em82_action_curve_move_motion_18::address), "cross38");
  crossed = 38.0f;
  // The frame that meets 38 also takes the first curve step, so no frame is lost between steps 1
  // and 2.
  EXPECT_EQ(tick(em::em82_action_curve_move_motion_18::address), "cross38 curve");
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(tick(em::em82_action_curve_move_motion_18::address), "curve");
  curve_done = 2;
  EXPECT_EQ(tick(em::em82_action_curve_move_motion_18::address), "curve chain0");
  EXPECT_EQ(step(), 3u);
  // Step 3 has nothing left to do, so the chained action is not requested twice.
  EXPECT_EQ(tick(em::em82_action_curve_move_motion_18::address), "");
}

TEST_F(Em82Group2MovesTest, DropStartsWithAFallSpeedFromItsHeight) {
  const struct {
    f32 above;
    f32 speed;
  } cases[] = {{1000.0f, -10.0f}, {500.0f, -10.0f}, {1005.0f, -10.75f}, {1000.0f + 10.75f + 11.5f, -11.5f},
               {1e9f, -200.5f}, {NAN, -10.0f}};
  for (const auto& c : cases) {
    // The previous case left the action in step 1, so each case has to go back to step 0.
    set_step(0);
    floor(100.0f);
    y(100.0f + c.above);
    psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 5);
    psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 5);
    psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS, 5);
    psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8, 5);
    psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 1);
    EXPECT_EQ(tick(em::em82_action_drop_land::address), "M15 still");
    EXPECT_EQ(fall(), c.speed) << c.above;
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
  }
}

TEST_F(Em82Group2MovesTest, DropLandsNearTheFloorAtALandingFrame) {
  floor(100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_SIZE + 4, 2.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
  set_step(1);
  y(100.0f + 1260.0f);  // at 630 x 2 above: still high
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -12.0f);
  EXPECT_EQ(tick(em::em82_action_drop_land::address), "move4660");
  // While still high the fall slows by 0.75 a frame: -12 becomes -11.25. Exactly 1260 above the
  // floor still counts as high.
  EXPECT_EQ(fall(), -11.25f);
  y(100.0f + 1200.0f);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -10.0f);
  // At 1200 above, under the 1260 limit, the speed is left alone and the three landing frames are
  // asked for in turn.
  EXPECT_EQ(tick(em::em82_action_drop_land::address), "move4660 cross10 cross86 cross160");
  EXPECT_EQ(fall(), -10.0f);
  EXPECT_EQ(step(), 1u);
  crossed = 86.0f;
  // A match at 86 ends the search, so 160 is not asked for.
  EXPECT_EQ(tick(em::em82_action_drop_land::address), "move4660 cross10 cross86 M11");
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(fall(), -40.0f);  // (100 - 1300) / 30
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 30u);
  set_step(1);
  y(50.0f);  // below the floor: never a rising speed; the clamp lifts it
  EXPECT_EQ(tick(em::em82_action_drop_land::address), "move4660 cross10 cross86 M11");
  // (100 - 50) / 30 would be about +1.67, a climb, but the speed comes out as -10.
  EXPECT_EQ(fall(), -10.0f);
  EXPECT_EQ(y(), 100.0f);
}

TEST_F(Em82Group2MovesTest, DropSinksFor31FramesThenStands) {
  floor(100.0f);
  y(150.0f);
  set_step(2);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 30);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 7);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS, 5);
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8, 5);
  psp_store_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 12, 0x77);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 9);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 9);
  // The move is a fake, so the height stays at 150 and the timer alone decides when the sink ends.
  // It starts at 30, and these 30 frames all remain in step 2.
  for (int t = 0; t < 30; ++t) EXPECT_EQ(tick(em::em82_action_drop_land::address), "move7") << t;
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 8), 0u);
  // The word after the three angle slots must survive, which shows that the clearing stops at the
  // right place.
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_ANGLE_SLOTS + 12), 0x77u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 9u);
  EXPECT_EQ(step(), 2u);
  // The 31st frame still moves first, then starts motion 19 and shakes the camera. The height is
  // set to the floor, and pitch and roll, untouched until now, are cleared.
  EXPECT_EQ(tick(em::em82_action_drop_land::address), "move7 M19 shake");
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(y(), 100.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  // A set layer flag stands for a motion still playing; the action ends once it is clear.
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 1);
  EXPECT_EQ(tick(em::em82_action_drop_land::address), "");
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, 0);
  EXPECT_EQ(tick(em::em82_action_drop_land::address), "end");
  EXPECT_EQ(step(), 4u);
  // Steps without work of their own still get the floor clamp: 20 is lifted to 100 and 300 stays.
  // NaN stays too, because it does not compare as below the floor.
  for (u32 s : {4u, 200u}) {
    set_step(s);
    y(20.0f);
    EXPECT_EQ(tick(em::em82_action_drop_land::address), "");
    EXPECT_EQ(y(), 100.0f);
    y(300.0f);
    tick(em::em82_action_drop_land::address);
    EXPECT_EQ(y(), 300.0f);
    y(NAN);
    tick(em::em82_action_drop_land::address);
    EXPECT_TRUE(std::isnan(y()));
  }
}

TEST_F(Em82Group2MovesTest, CurveMoveTurning) {
  floor(100.0f);
  y(50.0f);
  psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, 1);
  EXPECT_EQ(tick(em::em82_action_curve_move_turning::address), "M15");
  EXPECT_EQ(psp_load_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM82_MONSTER_TURN_RATE), 256u);
  EXPECT_EQ(y(), 100.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 301);
  // The chain request belongs to the frame entered with 301 on the timer; the next frame does not
  // repeat it.
  EXPECT_EQ(tick(em::em82_action_curve_move_turning::address), "glide1 turn256,1 chain0");
  EXPECT_EQ(tick(em::em82_action_curve_move_turning::address), "glide1 turn256,1");
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  // When the timer runs out, the action change falls between the curve move and the turn, so the
  // turn still happens on that frame.
  EXPECT_EQ(tick(em::em82_action_curve_move_turning::address), "glide1 C2,1,1 turn256,1");
  EXPECT_EQ(step(), 2u);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 300);
  EXPECT_EQ(tick(em::em82_action_curve_move_turning::address), "glide1 turn256,1");
  // Step 2 goes on moving and turning but no longer counts the timer.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 300u);
  set_step(3);
  y(10.0f);
  EXPECT_EQ(tick(em::em82_action_curve_move_turning::address), "");
  EXPECT_EQ(y(), 100.0f);
}

}  // namespace
