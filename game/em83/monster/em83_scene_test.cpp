// The em83 scripted scene through its step table: places, tracks, layer motions, the companion
// object ahead of the monster, the task object at frame 78 and the wait for the flag.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include <bit>
#include <cmath>

#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses written into the two global pointer slots in SetUp. The hooks compare them with
// a0, so the scene has to load these globals to pass.
constexpr u32 MANAGER = 0x08E00000, STATE = 0x08D80000;
// The index is the step number, so the order matters. The 15 entries match the loop bound in
// SetUp, and step 15 is the first one past the end.
constexpr u32 STEPS[] = {em::em83_scene_step_0::address,  em::em83_scene_step_1::address,  em::em83_scene_step_2::address,
                         em::em83_scene_step_3::address,  em::em83_scene_step_4::address,  em::em83_scene_step_5::address,
                         em::em83_scene_step_6::address,  em::em83_scene_step_7::address,  em::em83_scene_step_8::address,
                         em::em83_scene_step_9::address,  em::em83_scene_step_10::address, em::em83_scene_step_11::address,
                         em::em83_scene_step_12::address, em::em83_scene_step_13::address, em::em83_scene_step_14::address};

// Runs the scene action one call at a time against a step table in guest memory. Most hooks append
// to a shared log, so each expectation checks which calls were made and in what order.
class Em83SceneTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    for (u32 k = 0; k < 15; ++k) psp_store_u32(EM83_SCENE_STEPS + 4 * k, STEPS[k]);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // The last argument is how many call arguments get logged, starting at a1 because a0 is the
    // actor: 0 gives "size()", 1 gives "track(0)".
    log_fn(eb::actor_clear_velocity_acceleration::address, "clear_va", 0);
    log_fn(gt::actor_set_size_percent::address, "size", 0);
    log_fn(em::em83_offset_effect_spawn::address, "effect", 1);
    log_fn(em::em83_move_track_start::address, "track", 1);
    log_fn(em::em83_turn_track_start::address, "turn_track", 1);
    log_fn(em::em83_move_track_step::address, "track_step", 0);
    log_fn(em::em83_turn_track_step::address, "turn_step", 0);
    log_fn(em::em83_spawn_class46_object::address, "obj46", 0);
    // The position arrives as a guest pointer in a1, so its three floats are copied during the
    // call for the test to compare later.
    fake_fn(em::em83_spawn_class42_object::address, [this] {
      companion[0] = psp_load_float(reg(R_A1));
      companion[1] = psp_load_float(reg(R_A1) + 4);
      companion[2] = psp_load_float(reg(R_A1) + 8);
      log.push_back("obj42");
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM83_MONSTER_MOVE_ANGLES);
      log.push_back("move");
    });
    // Returns the raw value of window, so a test can also answer with a nonzero result other than
    // 1.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 78.0f);
      reg(R_V0) = window;
    });
    fake_fn(gt::spawn_task_object_09::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      log.push_back("shot(" + arg(reg(R_A2)) + "," + arg(reg(R_A3)) + "," + arg(reg(R_T0)) + "," + arg(reg(R_T1)) + "," +
                    arg(reg(R_T2)) + "," + arg(reg(R_T3)) + ")");
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 356u);
      log.push_back("flag");
      reg(R_V0) = flag;
    });
  }
  f32 get(u32 off) { return psp_load_float(MONSTER + off); }
  void set(u32 off, f32 v) { psp_store_float(MONSTER + off, v); }
  // Sets bit 0 of the collision flags before every call, so a test that finds it clear knows this
  // call cleared it.
  Log scene(u32 s) {
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS) | 1);
    return run_at(em::em83_scene_action::address, s);
  }
  // Compares raw bit patterns, so a coordinate must match exactly, with no tolerance. The yaw is
  // an integer angle, not a float.
  void expect_place(u32 x, u32 y, u32 z, u32 yaw) {
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION), x);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Y), y);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Z), z);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), yaw);
  }
  static u32 b(f32 v) { return std::bit_cast<u32>(v); }
  f32 companion[3] = {};
  u32 window = 0, flag = 0;
};

// Step 15 has no table entry. The three marks of 5 and the cleared bit 0 therefore come from the
// action itself, not from a step.
TEST_F(Em83SceneTest, MarksAndStepsPastTheTable) {
  EXPECT_EQ(scene(15), Log{});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
  EXPECT_EQ(collision() & 1, 0u);
}

TEST_F(Em83SceneTest, StartAndTheFirstTrack) {
  // With all eight low bits set, the 0xFC below shows that bits 0 and 1 were cleared and the rest
  // kept.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  EXPECT_EQ(scene(0), Log{"size()"});
  expect_place(b(18574.0f), b(-969.0f), b(10512.5f), 0xC88A);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(collision(), 0xFCu);
  EXPECT_EQ(timer(), 626u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(scene(1), Log{});
  EXPECT_EQ(timer(), 625u);
  // Jumps to the last count instead of running 625 more calls. The x written next is wrong on
  // purpose, so the place check proves that step 1 writes the position again.
  set_timer(1);
  set(GAME_ACTOR_POSITION, 1.0f);
  EXPECT_EQ(scene(1), (Log{"track(0)", "clear_va()", "layer(1103,0,74,0)", "layer(1303,0,74,1)", "layer(1503,0,74,2)", "effect(2)"}));
  expect_place(b(18574.0f), b(-969.0f), b(10512.5f), 0xC88A);
  // The facing yaw is also copied into the second word of the move angles, the block that the move
  // hook expects in a1.
  EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 4), 0xC88Au);
  EXPECT_EQ(timer(), 121u);
  // From 2, the first call leaves 1 and stays in step 2; the second reaches 0 and advances.
  set_timer(2);
  EXPECT_EQ(scene(2), (Log{"track_step()", "move", "effect(2)"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(scene(2), (Log{"track_step()", "move", "effect(2)"}));  // moves on its last frame too
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 35u);
  set_timer(1);
  EXPECT_EQ(scene(3), Log{});
  expect_place(0x4632F5EC, 0xC483E666, 0x462244CD, 0xC3BD);
  EXPECT_EQ(timer(), 52u);
  EXPECT_EQ(step(), 4u);
}

// The companion appears only when the count becomes 22. From 24, the calls leave 23 (nothing), 22
// (spawn) and 21 (nothing), so it is made once.
TEST_F(Em83SceneTest, CompanionAheadAtCount22) {
  struct Case {
    u32 yaw;
    f32 dx, dz;
  };
  // A full turn is 0x10000 and yaw 0 faces +z. At 0x4000, a quarter turn, the 250 units go to x:
  // 100 + 250 = 350, with z still 200.
  const Case cases[] = {{0x4000, 250.0f, 0.0f}, {0, 0.0f, 250.0f}, {0x8000, 0.0f, -250.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    set(GAME_ACTOR_POSITION, 100.0f);
    set(GAME_ACTOR_POSITION_Y, -999.0f);
    set(GAME_ACTOR_POSITION_Z, 200.0f);
    set(GAME_ACTOR_REFERENCE_HEIGHT, 33.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    set_timer(24);
    EXPECT_EQ(scene(4), Log{});
    EXPECT_EQ(scene(4), Log{"obj42"});
    EXPECT_NEAR(companion[0], 100.0f + c.dx, 0.01f);
    // The height comes from the reference height, 33, and not from the actor's own y, which is set
    // to -999 to tell the two apart.
    EXPECT_EQ(companion[1], 33.0f);
    EXPECT_NEAR(companion[2], 200.0f + c.dz, 0.01f);
    EXPECT_EQ(scene(4), Log{});
  }
  set_timer(1);
  EXPECT_EQ(scene(4), (Log{"motion(119,0,0)", "clear_va()", "track(1)"}));
  EXPECT_EQ(timer(), 19u);
  EXPECT_EQ(step(), 5u);
}

TEST_F(Em83SceneTest, TracksToTheSunkenHeight) {
  // The last frame of step 5 still advances and moves along the old track before the new motion,
  // track 2 and turn track 0 start.
  set_timer(1);
  EXPECT_EQ(scene(5), (Log{"track_step()", "move", "motion(119,0,18)", "clear_va()", "track(2)", "turn_track(0)"}));
  expect_place(0x4627C0CD, b(648.5f), 0x46234C66, 0xC3BD);
  EXPECT_EQ(timer(), 0u);
  set(GAME_ACTOR_GROUND_HEIGHT, -100.0f);
  set(GAME_ACTOR_POSITION_Y, -150.0f);
  // While the motion runs, the ground height is a lower limit for y: -150 is raised to -100, but
  // -50 is already above it and stays.
  running(true);
  EXPECT_EQ(scene(6), (Log{"track_step()", "move", "turn_step()"}));
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -100.0f);
  set(GAME_ACTOR_POSITION_Y, -50.0f);
  EXPECT_EQ(scene(6), (Log{"track_step()", "move", "turn_step()"}));
  EXPECT_EQ(get(GAME_ACTOR_POSITION_Y), -50.0f);
  running(false);
  // Nonzero values, so the zeros below show that the end of step 6 levels the actor.
  psp_store_u32(MONSTER + GAME_ACTOR_PITCH, 3);
  psp_store_u32(MONSTER + GAME_ACTOR_ROLL, 3);
  EXPECT_EQ(scene(6), (Log{"track_step()", "move", "turn_step()", "clear_va()", "motion(121,0,0)"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(scene(7), (Log{"layer(1122,0,0,0)", "layer(1322,0,0,1)", "layer(1522,0,0,2)"}));
  EXPECT_EQ(timer(), 16u);
}

// Each row gives the calls, the place and the next count that a step produces when its own count
// runs out.
TEST_F(Em83SceneTest, PlacesAndLayerMotions) {
  struct Case {
    u32 step;
    Log want;
    u32 x, y, z, yaw, timer;
  };
  const Case cases[] = {
      {8, {"layer(1122,0,16,0)", "layer(1322,0,16,1)", "layer(1522,0,16,2)"}, 0x460F1C66, 0xC2D8999A, 0x46262133, 0xA99B, 41},
      {9, {"layer(1036,0,8,0)", "layer(1236,0,8,1)", "layer(1436,0,8,2)"}, 0x45F1562F, 0xC2B6AF28, 0x45F462A9, 0x2D84, 29},
      {10, {"layer(1036,0,48,0)", "layer(1236,0,48,1)", "layer(1436,0,48,2)"}, 0x45F5ED48, 0xC2B6AF28, 0x45F56D06, 0x2912, 18},
      {11, {"motion(143,0,14)"}, 0x46057F9A, 0xC2B6AE14, 0x4601A8CD, 0x2912, 100},
      {12, {"layer(1047,0,0,0)", "layer(1247,0,0,1)", "layer(1447,0,0,2)"}, 0x4604739A, 0xC2B6AE14, 0x46024ACD, 0x2911, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // The first call leaves 1 and must log nothing; the second reaches 0 and does the work.
    set_timer(2);
    EXPECT_EQ(scene(c.step), Log{});
    // Reset between the two calls, so the ground and collision checks see only what the second
    // call changed.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    EXPECT_EQ(scene(c.step), c.want);
    expect_place(c.x, c.y, c.z, c.yaw);
    EXPECT_EQ(timer(), c.timer);
    EXPECT_EQ(step(), c.step + 1);
    // Only step 9 writes the ground byte; the other steps leave the 2 set above.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.step == 9 ? 0u : 2u);
    EXPECT_EQ(collision(), c.step == 8 || c.step == 11 ? 0xFEu : 0xFCu);  // bit 2 cleared at 9, 10, 12
  }
}

TEST_F(Em83SceneTest, ClosingShotAndTheFlag) {
  running(true);
  window = 1;
  EXPECT_EQ(scene(13), (Log{"shot(34,38,0,1092,0,0)", "obj46()"}));
  // A result of 2 must not fire the shot, so a plain nonzero test in step 13 would fail here.
  window = 2;
  EXPECT_EQ(scene(13), Log{});
  window = 0;
  running(false);
  EXPECT_EQ(scene(13), Log{"motion(1,10,0)"});
  EXPECT_EQ(step(), 14u);
  // The low byte of 0x100 is zero and the scene keeps waiting, so only the low byte of the flag
  // result counts.
  flag = 0x100;
  EXPECT_EQ(scene(14), Log{"flag"});
  EXPECT_EQ(collision() & 1, 0u);
  flag = 1;
  EXPECT_EQ(scene(14), (Log{"flag", "end(0)"}));
  // Bit 0, found clear while waiting, is set once the scene has ended.
  EXPECT_EQ(collision() & 1, 1u);
  EXPECT_EQ(step(), 15u);
}

}  // namespace
