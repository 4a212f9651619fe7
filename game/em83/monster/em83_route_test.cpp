// The em83 scripted route through its step table: the placements and facings, the counted waits,
// the distance and turning legs with the trail, the closing cues and the wait for the flag.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include <cmath>

#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 MANAGER = 0x08E00000, STATE = 0x08D80000;
// Indexed by step number, so the order matters: the action jumps to the word at table + 4 * step,
// and a swapped pair would run the wrong routine.
constexpr u32 STEPS[] = {em::em83_route_step_0::address,  em::em83_route_step_1::address,  em::em83_route_step_2::address,
                         em::em83_route_step_3::address,  em::em83_route_step_4::address,  em::em83_route_step_5::address,
                         em::em83_route_step_6::address,  em::em83_route_step_7::address,  em::em83_route_step_8::address,
                         em::em83_route_step_9::address,  em::em83_route_step_10::address, em::em83_route_step_11::address,
                         em::em83_route_step_12::address, em::em83_route_step_13::address};

// Runs the real action against faked callees. The calls land in a log whose order the tests
// compare, while positions, angles, speeds and counts are read back from the monster's memory.
// State persists between runs within a test, so a speed set by one leg drives the next.
class Em83RouteTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    // The action loads its jump target from guest memory, so the table has to be filled before a
    // step below 14 runs.
    for (u32 k = 0; k < 14; ++k) psp_store_u32(EM83_ROUTE_STEPS + 4 * k, STEPS[k]);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // The last number is how many arguments after the actor appear in the log: 0 gives
    // "clear_va()", 1 gives "trail(0)".
    log_fn(eb::actor_clear_velocity_acceleration::address, "clear_va", 0);
    log_fn(em::em83_effect_burst_spawn::address, "burst", 1);
    log_fn(em::em83_offset_effect_spawn::address, "trail", 1);
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      log.push_back("yaw");
      // Bit 16 is set to prove that the caller keeps only the low 16 bits. Bit 12 is forced on as
      // well and survives the mask, so a face_yaw of 0x2345 comes out as 0x3345.
      reg(R_V0) = 0x11000 | face_yaw;
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM83_MONSTER_MOVE_ANGLES);
      // Fails if a leg moves before copying the current yaw into the angle record.
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 4), psp_load_u32(MONSTER + GAME_ACTOR_YAW));
      log.push_back("move");
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      // Only an exact match with the frame passed in f12 opens the window, so a test picks one cue
      // at a time.
      reg(R_V0) = guest_regs.f[12] == window ? 1 : 0;
    });
    fake_fn(gt::spawn_task_object_09::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      log.push_back("shot(" + arg(reg(R_A2)) + "," + arg(reg(R_A3)) + "," + arg(reg(R_T0)) + "," + arg(reg(R_T1)) + "," +
                    arg(reg(R_T2)) + "," + arg(reg(R_T3)) + ")");
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 331u);
      log.push_back("flag");
      // Returned whole, so the caller's masking to the low byte is exercised.
      reg(R_V0) = flag;
    });
  }
  f32 get(u32 off) { return psp_load_float(MONSTER + off); }
  void set(u32 off, f32 v) { psp_store_float(MONSTER + off, v); }
  Log route(u32 s) { return run_at(em::em83_route_action::address, s); }
  u32 face_yaw = 0x1234, flag = 0;
  // Matches neither cue frame, 114 nor 30, so no cue fires until a test sets it.
  f32 window = -1.0f;
};

TEST_F(Em83RouteTest, MarksAndStepsPastTheTable) {
  // 14 is the first step past the table. The two marks are written before the range check, so they
  // appear even though no routine runs.
  EXPECT_EQ(route(14), Log{});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  EXPECT_EQ(route(200), Log{});
  EXPECT_EQ(step(), 200u);
}

TEST_F(Em83RouteTest, StartAtP0FacingT0) {
  // Nonzero values go in first, so the zeros and the single cleared bit checked below must come
  // from the step itself.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 7);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 7);
  psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES, 7);
  psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8, 7);
  EXPECT_EQ(route(0), (Log{"yaw", "clear_va()", "motion(130,0,0)"}));
  EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(get(GAME_ACTOR_POSITION), 14503.0f);
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -535.0f);
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Z), 13027.0f);
  EXPECT_EQ(get(GAME_ACTOR_TARGET_POINT), 14234.0f);
  EXPECT_EQ(get(GAME_ACTOR_TARGET_POINT + 8), 7088.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x1234u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  // From P0 to T0, x differs by 269 and z by 5939, giving about 5945.09.
  EXPECT_NEAR(get(GAME_ACTOR_APPROACH_LEFT), std::sqrt(269.0 * 269.0 + 5939.0 * 5939.0), 0.01);
  EXPECT_EQ(timer(), 180u);
  EXPECT_EQ(collision(), 0xFEu);
}

TEST_F(Em83RouteTest, WaitsAndLegs) {
  // A count of 2 lasts two runs: the first only sets the collision bit, the second also starts
  // motion 131.
  set_timer(2);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0);
  EXPECT_EQ(route(1), Log{});
  EXPECT_EQ(collision(), 1u);
  EXPECT_EQ(route(1), Log{"motion(131,0,0)"});
  EXPECT_EQ(step(), 2u);
  running(true);
  EXPECT_EQ(route(2), Log{});
  running(false);
  EXPECT_EQ(route(2), (Log{"yaw", "motion(102,0,0)"}));
  EXPECT_EQ(get(GAME_ACTOR_POSITION), 14469.0f);
  EXPECT_EQ(timer(), 30u);
  set_timer(1);
  EXPECT_EQ(route(3), Log{});
  EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 30.0f);
  // A distance leg: the trail on every frame, the completion when the distance reaches 0.
  set(GAME_ACTOR_APPROACH_LEFT, 60.0f);
  // The speed of 30 left by step 3 is what is subtracted: 60 - 30 leaves 30, then 30 - 30 gives 0,
  // which ends the leg.
  EXPECT_EQ(route(4), (Log{"move", "trail(0)"}));
  EXPECT_EQ(get(GAME_ACTOR_APPROACH_LEFT), 30.0f);
  EXPECT_EQ(route(4), (Log{"move", "clear_va()", "yaw", "trail(0)"}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(get(GAME_ACTOR_POSITION), 14452.0f);
  EXPECT_EQ(get(GAME_ACTOR_TARGET_POINT), 14408.0f);
  EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 20.0f);
  set(GAME_ACTOR_APPROACH_LEFT, std::nanf(""));
  // NaN less the speed is still NaN, and NaN <= 0 is false, so the leg goes on.
  EXPECT_EQ(route(5), (Log{"move", "trail(0)"}));
  EXPECT_EQ(step(), 5u);
  set(GAME_ACTOR_APPROACH_LEFT, 5.0f);
  face_yaw = 0x2345;
  // The next leg is measured from where the monster stands, on the ground: its height counts for
  // nothing and every bit of its z does.
  set(GAME_ACTOR_POSITION_Y, 123.456f);
  set(GAME_ACTOR_POSITION_Z, 12000.3f);
  // 5 - 20 is -15, so overshooting ends the leg too. Step 5 stores no new position, which is why
  // the height and z set above still apply when the next leg is measured.
  EXPECT_EQ(route(5), (Log{"move", "clear_va()", "yaw", "motion(103,0,0)", "trail(0)"}));
  {
    const f32 dx = get(GAME_ACTOR_TARGET_POINT) - get(GAME_ACTOR_POSITION);
    const f32 dz = get(GAME_ACTOR_TARGET_POINT + 8) - 12000.3f;
    EXPECT_FLOAT_EQ(get(GAME_ACTOR_APPROACH_LEFT), std::sqrt(dx * dx + dz * dz));
  }
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), (0x11000u | 0x2345u) & 0xFFFFu);
  EXPECT_EQ(get(GAME_ACTOR_TARGET_POINT), 14262.0f);
  EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 50.0f);
  set(GAME_ACTOR_APPROACH_LEFT, 1.0f);
  face_yaw = 0x1000;
  EXPECT_EQ(route(6), (Log{"move", "clear_va()", "yaw", "motion(114,0,0)", "trail(0)"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0xFFFFE000u);  // less 0x3000, as a word
  EXPECT_EQ(get(GAME_ACTOR_POSITION), 14376.0f);
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Z), 11656.0f);
  EXPECT_EQ(timer(), 90u);
  EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 60.0f);
}

TEST_F(Em83RouteTest, TurningLegs) {
  // The unmasked yaw that step 6 leaves. Adding 256 and masking gives 0xE100, so the first turning
  // frame brings it back to 16 bits.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0xFFFFE000u);
  set_timer(2);
  psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES, 9);
  EXPECT_EQ(route(7), (Log{"move", "trail(0)"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0xE100u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES), 0u);
  face_yaw = 0x5000;
  EXPECT_EQ(route(7), (Log{"move", "clear_va()", "yaw", "motion(114,0,0)", "trail(0)"}));
  EXPECT_EQ(get(GAME_ACTOR_POSITION), 14015.0f);
  // The turned yaw is replaced on the last frame: 0x5000 toward T7 less 0x3000.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x2000u);
  EXPECT_EQ(timer(), 45u);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0xFF00);
  set_timer(1);
  // No "clear_va()" here: step 8, unlike step 7, goes into the next leg without clearing the
  // velocity.
  EXPECT_EQ(route(8), (Log{"move", "yaw", "motion(108,0,0)", "trail(0)"}));
  EXPECT_EQ(step(), 9u);
  EXPECT_EQ(get(GAME_ACTOR_TARGET_POINT + 8), 9982.0f);
  set(GAME_ACTOR_APPROACH_LEFT, 1.0f);
  EXPECT_EQ(route(9), (Log{"move", "yaw", "motion(103,0,0)", "trail(0)"}));
  EXPECT_EQ(get(GAME_ACTOR_LIFT_A), -5.0f);
  EXPECT_EQ(get(GAME_ACTOR_FORWARD_SPEED), 30.0f);
  set(GAME_ACTOR_APPROACH_LEFT, 1.0f);
  EXPECT_EQ(route(10), (Log{"move", "motion(1,0,0)", "clear_va()", "trail(0)"}));
  EXPECT_EQ(timer(), 210u);
  // The count has just been set to 210, so this run only leaves the trail.
  EXPECT_EQ(route(11), Log{"trail(0)"});
  set_timer(1);
  EXPECT_EQ(route(11), (Log{"yaw", "motion(117,0,0)", "trail(0)"}));
  EXPECT_EQ(get(GAME_ACTOR_POSITION), 15167.0f);
  EXPECT_EQ(get(GAME_ACTOR_TARGET_POINT), 12955.0f);
}

TEST_F(Em83RouteTest, ClosingCuesAndTheFlag) {
  // Keeps the motion from ending, so each cue is seen without the step advancing.
  running(true);
  set(GAME_ACTOR_MOTION_SPEED, 0.5f);
  window = 114.0f;
  // The last argument is the motion speed times 46, truncated: 0.5 gives 23, and 1.0 below gives
  // 46.
  EXPECT_EQ(route(12), Log{"shot(34,1,0,1820,0,23)"});
  set(GAME_ACTOR_MOTION_SPEED, 1.0f);
  EXPECT_EQ(route(12), Log{"shot(34,1,0,1820,0,46)"});
  window = 30.0f;
  EXPECT_EQ(route(12), Log{"burst(0)"});
  window = -1.0f;
  running(false);
  EXPECT_EQ(route(12), (Log{"motion(1,0,0)", "clear_va()"}));
  EXPECT_EQ(step(), 13u);
  // Only a low byte of exactly 1 passes: 2 is nonzero but fails, while 0x101 masks to 1 and ends
  // the action.
  const u32 flags[] = {0, 2, 0x101};
  for (u32 f : flags) {
    flag = f;
    EXPECT_EQ(route(13), f == 0x101 ? (Log{"flag", "end4(0)"}) : Log{"flag"});
  }
  EXPECT_EQ(step(), 14u);
}

}  // namespace
