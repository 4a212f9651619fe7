// The follow camera's frame: activation, freezing, the distance level, the heading rules with the
// target-camera mod's patch site, the level match, and the placement's main rules and output.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/camera_session/camera_test_world.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/camera_session/camera_controller.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace camera_test;
namespace gs = game::game_sub;

constexpr u32 V = CAM + CAMERA_VIEWS;
constexpr u32 S = V + CAMERA_CONTROLLER_STATE;

class FollowTest : public CameraWorld {
 protected:
  u32 fall = 0, snap = 0, turn = 0, blocked_answer = 0;
  f32 floor = -1000.0f, weight = 0.25f, lift = 0.0f;
  std::vector<u32> order;
  callee_arg_list blend_starts;
  u32 sweeps = 0;
  std::function<u32(u32)> sweep;  // call number -> blocked; writes nothing

  void SetUp() override {
    CameraWorld::SetUp();
    psp_store_u8(SETUP + CAMERA_SETUP_RECORD_EYE_KIND, 1);  // the default table
    put(FOLLOW_DISTANCE_TABLE_DEFAULT, 0.9f);
    put(FOLLOW_DISTANCE_TABLE_DEFAULT + 4, 0.2f);
    for (u32 e = 1; e < 6; ++e) {
      put(FOLLOW_DISTANCE_TABLE_DEFAULT + 32 * e + CAMERA_DISTANCE_ENTRY_HEIGHT, 100.0f * e);
      put(FOLLOW_DISTANCE_TABLE_DEFAULT + 32 * e + CAMERA_DISTANCE_ENTRY_RANGE, 200.0f + 10.0f * e);
      put(FOLLOW_DISTANCE_TABLE_DEFAULT + 32 * e + CAMERA_DISTANCE_ENTRY_LOOK_HEIGHT, 50.0f + e);
      put(FOLLOW_DISTANCE_TABLE_DEFAULT + 32 * e + CAMERA_DISTANCE_ENTRY_CLEARANCE, 20.0f);
    }
    psp_store_u32(S + FOLLOW_CAMERA_STATE_TABLE, FOLLOW_DISTANCE_TABLE_DEFAULT);
    psp_store_u8(V + CAMERA_CONTROLLER_HEADING_SOURCE, 255);
    psp_store_u8(V + CAMERA_CONTROLLER_RUN, 1);
    put3(ACTOR + GAME_ACTOR_POSITION, 1000.0f, 0.0f, 2000.0f);
    fake_fn(eb::follow_camera_hold_update::address, [this] { order.push_back(1); });
    fake_fn(eb::camera_pad_latch::address, [this] { order.push_back(2); });
    fake_word(eb::camera_fall_watch::address, [this] { return fall; });
    fake_word(eb::follow_camera_snap_test::address, [this] { return snap; });
    fake_word(eb::camera_turn_step::address, [this] { return turn; });
    fake_logged(eb::camera_blend_start::address);
    blend_starts.bind(call_log, eb::camera_blend_start::address, 1);
    fake_word(eb::actor_byte_pair_equals::address, [] { return 0u; });
    fake_word(gs::collision_sweep_test::address, [this] { return sweep ? sweep(++sweeps) : 0u; });
    fake_float(gs::collision_floor_height_below::address, [this] { return floor; });
    fake_float(eb::camera_floor_height::address, [this] { return floor; });
    fake_fn(gs::collision_point_settle::address, [] {});
    fake_fn(gs::collision_move_check::address, [] {});
    fake_word(eb::follow_camera_facing::address, [this] { return blocked_answer; });
    fake_fn(eb::camera_blend_begin::address, [] {});
    fake_fn(eb::camera_obstruction_timer::address, [] {});
    fake_float(eb::camera_obstruction_lift::address, [this] { return lift; });
    fake_float(eb::camera_blend_weight::address, [this] { return weight; });
    fake_fn(eb::follow_camera_tilt::address, [this] { order.push_back(3); });
  }
  void run() {
    reg(R_A0) = V;
    call(eb::follow_camera_update::address);
  }
};

TEST_F(FollowTest, AnInactiveControllerClearsItsFlagsAndRunsNothing) {
  psp_store_u8(CAM + CAMERA_VIEW_INDEX, 2);
  psp_store_u8(V + CAMERA_CONTROLLER_PRODUCED, 1);
  psp_store_u8(V + CAMERA_CONTROLLER_BLEND, 2);
  run();
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 0u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_RUN), 0u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), 0u);
  EXPECT_TRUE(order.empty());
}

TEST_F(FollowTest, AFrozenCameraOutputsItsLastWorkingView) {
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x81);
  put3(S + FOLLOW_CAMERA_STATE_EYE, 1, 2, 3);
  put3(S + FOLLOW_CAMERA_STATE_LOOK, 4, 5, 6);
  put(S + FOLLOW_CAMERA_STATE_AUX, 0.3f);
  put(S + FOLLOW_CAMERA_STATE_FOV, 0.7f);
  run();
  EXPECT_EQ(at(V + 0), 1.0f);
  EXPECT_EQ(at(V + 8), 3.0f);
  EXPECT_EQ(at(V + 16), 4.0f);
  EXPECT_EQ(at(V + 24), 6.0f);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_ROLL), 0.3f);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_FOV), 0.7f);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 0u);
  EXPECT_TRUE(order.empty());
}

TEST_F(FollowTest, ThePadChangesTheDistanceLevel) {
  struct Case {
    u32 swap, level, pressed, obstruction, fall;
    u32 expected_level, entry, hold;
    u32 fov_bits;
  };
  const Case CASES[] = {
      {0, 2, 0x50, 0, 0, 2, FOLLOW_DISTANCE_TABLE_DEFAULT + 64, 0, 0x3F5F66F3},   // down then up: back at 2, no hold
      {0, 2, 0x40, 0, 0, 1, FOLLOW_DISTANCE_TABLE_DEFAULT + 32, 8, 0x3F5F66F3},
      {0, 1, 0x40, 0, 0, 0, FOLLOW_DISTANCE_TABLE_DEFAULT + 160, 8, 0x3F75BE0B},  // level 0 is the sixth entry, 55 degrees
      {0, 0, 0x40, 0, 0, 0, FOLLOW_DISTANCE_TABLE_DEFAULT + 160, 0, 0x3F75BE0B},  // nothing below 0
      {0, 4, 0x10, 0, 0, 4, FOLLOW_DISTANCE_TABLE_DEFAULT + 128, 0, 0x3F5F66F3},  // nothing above 4
      {1, 2, 0x10, 0, 0, 1, FOLLOW_DISTANCE_TABLE_DEFAULT + 32, 8, 0x3F5F66F3},   // swapped: up lowers
      {2, 2, 0x40, 0, 0, 3, FOLLOW_DISTANCE_TABLE_DEFAULT + 96, 8, 0x3F5F66F3},
      {0, 2, 0x40, 60, 0, 2, FOLLOW_DISTANCE_ENTRY_OBSTRUCTED, 0, 0x3F9C61AB},  // 70 degrees
      {0, 2, 0x40, 5, 0, 1, FOLLOW_DISTANCE_TABLE_DEFAULT + 32, 8, 0x3F9C61AB},
      {0, 2, 0x40, 60, 1, 2, FOLLOW_DISTANCE_ENTRY_FALL, 0, 0x3F9C61AB},
      {0, 2, 0x40, 0, 1, 2, FOLLOW_DISTANCE_ENTRY_FALL, 0, 0x3F666666},  // the old header's fov
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.swap << " " << c.level << " " << c.pressed);
    psp_store_u8(STATE + 0x6ADE1, c.swap);
    psp_store_u8(CAM + CAMERA_DISTANCE_LEVEL, c.level);
    psp_store_u16(S + FOLLOW_CAMERA_STATE_PAD_PRESSED, c.pressed);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_OBSTRUCTION, c.obstruction);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_HOLD, 0);
    fall = c.fall;
    run();
    EXPECT_EQ(psp_load_u8(CAM + CAMERA_DISTANCE_LEVEL), c.expected_level);
    EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_ENTRY), c.entry);
    EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_FOV_GOAL), c.fov_bits);
    // The hold timer counts down once in the placement.
    EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_HOLD), c.fall ? 7u : (c.hold ? c.hold - 1 : 0u));
  }
  EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_TABLE), FOLLOW_DISTANCE_TABLE_DEFAULT);
  EXPECT_EQ(order.back(), 3u);  // finished last
  EXPECT_EQ(order[0], 1u);
  EXPECT_EQ(order[1], 2u);
}

// Every rule of the heading goal, then the quarter step of the heading toward it.
TEST_F(FollowTest, TheHeadingGoalFollowsItsFirstRule) {
  struct Case {
    const char* name;
    u32 request, source, before, held, fps60, swap, snap, mod;
    u32 goal_before, heading_before;
    u32 goal, hold, auto_turn;
  };
  const Case CASES[] = {
      {"request", 1, 3, 2, 0x80, 0, 0, 1, 0, 0x100, 0x100, 0x9234, 0, 0},
      {"pad left", 0, 255, 0, 0x80, 0, 0, 1, 0, 0x100, 0x100, 0x100 + 1150, 8, 0},
      {"pad right 60", 0, 255, 0, 0x20, 1, 0, 0, 0, 0x100, 0x100, 0x100u - 575u, 8, 0},
      {"both cancel", 0, 255, 0, 0xA0, 0, 0, 0, 0, 0x100, 0x100, 0x100, 8, 0},
      {"reversed", 0, 255, 0, 0x80, 0, 2, 0, 0, 0x100, 0x100, 0x100u - 1150u, 8, 0},
      {"face behind", 0, 255, 0, 0, 0, 0, 1, 0, 0x100, 0x100, 0x9000, 20, 0},
      {"auto", 0, 255, 0, 0, 0, 0, 0, 0, 0x100, 0x100, 0x100 + 0x77, 0, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u8(CAM + CAMERA_HEADING_REQUEST, c.request);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_REFERENCE_YAW, 0x1234);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1000);
    psp_store_u8(V + CAMERA_CONTROLLER_HEADING_SOURCE, c.source);
    psp_store_u8(CAM + CAMERA_VIEW_BEFORE, c.before);
    psp_store_u16(S + FOLLOW_CAMERA_STATE_PAD_HELD, c.held);
    psp_set_fps60_enabled(c.fps60 != 0);
    psp_store_u8(STATE + 0x6ADE1, c.swap);
    snap = c.snap;
    turn = 0x77;
    psp_store_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL, c.goal_before);
    psp_store_u16(S + FOLLOW_CAMERA_STATE_HEADING, c.heading_before);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_HOLD, 0);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_TURNING, 0);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_AUTO_TURN, 0);
    run();
    EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL), c.goal & 0xFFFF);
    EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_HOLD), c.hold ? c.hold - 1 : 0u);
    EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_AUTO_TURN), c.auto_turn);
    const u32 diff = static_cast<u32>(static_cast<s16>((c.goal - c.heading_before) & 0xFFFF));
    EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING),
              (c.heading_before + static_cast<u32>(static_cast<s32>(diff) >> 2)) & 0xFFFF);
  }
  psp_set_fps60_enabled(false);
}

// A heading adopted from another controller's view (once, with a hold of 1), or from the wanted
// view when the previous controller was 2 or higher.
TEST_F(FollowTest, TheHeadingFollowsAnotherView) {
  const u32 other = CAM + CAMERA_VIEWS + 3 * CAMERA_CONTROLLER_SIZE;
  put3(other, 10.0f, 0.0f, 0.0f);       // the eye along +x of the target: 0x4000
  put3(other + 16, 0.0f, 0.0f, 0.0f);
  psp_store_u8(V + CAMERA_CONTROLLER_HEADING_SOURCE, 3);
  psp_store_u8(S + FOLLOW_CAMERA_STATE_HOLD, 5);  // a longer hold is cut to this frame's
  run();
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_HEADING_SOURCE), 255u);
  EXPECT_NEAR(static_cast<double>(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL)), 16384.0, 2.0);
  EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING), psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL));
  EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_HOLD), 0u);  // 1, counted down in the placement
  put3(CAM + CAMERA_GOAL_EYE, 0.0f, 0.0f, -10.0f);  // straight behind: half a turn
  put3(CAM + CAMERA_GOAL_TARGET, 0.0f, 0.0f, 0.0f);
  for (const u32 before : {2u, 5u}) {
    psp_store_u8(CAM + CAMERA_VIEW_BEFORE, before);
    psp_store_u16(S + FOLLOW_CAMERA_STATE_HEADING, 0x1234);
    run();
    EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING), psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL)) << before;
    EXPECT_NEAR(static_cast<double>(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL)), 32768.0, 2.0) << before;
  }
}

// A low-view actor (class 3) or one of the four action pairs: height 20, look height 30.
TEST_F(FollowTest, TheLowViewOffsets) {
  psp_store_u8(CAM + CAMERA_HEADING_REQUEST, 1);
  psp_store_u32(ACTOR + PLAYER_CHARACTER_REFERENCE_YAW, 0x8000);
  psp_store_u16(S + FOLLOW_CAMERA_STATE_HEADING, 0);
  psp_store_u8(CAM + CAMERA_DISTANCE_LEVEL, 2);
  psp_store_u8(ACTOR + PLAYER_CHARACTER_SPECIAL_STANCE, 3);
  psp_store_u8(V + CAMERA_CONTROLLER_RUN, 0);
  run();
  EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 4), 30.0f);
  EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_DESIRED_EYE + 4), 20.0f, 1e-3f);
  EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_DESIRED_EYE + 8), 2000.0f + 220.0f, 1e-3f);
  psp_store_u8(ACTOR + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
  fake_word(eb::actor_byte_pair_equals::address, [this] { return reg(R_A1) == 0 && reg(R_A2) == 58 ? 1u : 0u; });
  run();
  EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 4), 30.0f);
}

// Both eye probes blocked while the camera looks at the actor's front: the eye goes to the
// desired target's reachable point and the target side takes over.
TEST_F(FollowTest, BothEyeProbesBlockedSwitchToTheTargetSide) {
  psp_store_u8(CAM + CAMERA_HEADING_REQUEST, 1);
  psp_store_u32(ACTOR + PLAYER_CHARACTER_REFERENCE_YAW, 0x8000);
  psp_store_u16(S + FOLLOW_CAMERA_STATE_HEADING, 0);
  sweep = [this](u32 n) {
    if (n > 2) return 0u;
    put3(reg(R_A3), n == 1 ? 1.0f : 2.0f, 0.0f, 2100.0f);
    return 1u;
  };
  blocked_answer = 1;
  run();
  EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_EYE), 2.0f);
  EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_TARGET_SIDE), 1u);
  EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_NEAR_SIDE), 0u);
  psp_store_u8(S + FOLLOW_CAMERA_STATE_TARGET_SIDE, 0);
  sweeps = 0;
  blocked_answer = 0;
  run();
  EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_EYE), 1.0f);  // not facing: the eye's own stop point
  EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_NEAR_SIDE), 1u);
}

TEST_F(FollowTest, TheHeadingStepShiftsArithmeticallyAndEndsTheTurn) {
  struct Case {
    u32 goal, heading, heading_after, turning_after;
  };
  const Case CASES[] = {
      {0x7FFF, 0x0000, 0x1FFF, 0},   // never overshoots
      {0x0000, 0x0003, 0x0002, 1},   // -3 >> 2 = -1
      {0x8000, 0x0000, 0xE000, 1},   // -0x8000 >> 2
      {0x1000, 0x0000, 0x0400, 1},   // 0x0C00 left: still turning? 0x0C00 < 0x1000 ends it
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.goal);
    psp_store_u8(CAM + CAMERA_HEADING_REQUEST, 1);
    psp_store_u32(ACTOR + PLAYER_CHARACTER_REFERENCE_YAW, c.goal + 0x8000);
    psp_store_u16(S + FOLLOW_CAMERA_STATE_HEADING, c.heading);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_TURNING, 1);
    run();
    EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING), c.heading_after);
    const u32 left = (c.goal - c.heading_after) & 0xFFFF;
    EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_TURNING), left < 0x1000 || left >= 0xF001 ? 0u : 1u);
  }
}

// The patch site: with the mod's jump in place the frame goes on in the mod, which comes back at
// follow_camera_face_behind with its angle in a0.
TEST_F(FollowTest, FaceBehindGoesThroughTheTargetCameraMod) {
  snap = 1;
  psp_store_u32(0x088874F4, 0x0A787D80);
  u32 v1 = 0, s4 = 0;
  fake_fn(0x09E1F600, [&] {
    v1 = reg(R_V1);
    s4 = reg(R_S4);
    reg(R_A0) = 0x2000;
    psp_dispatch(eb::follow_camera_face_behind::address);  // j back into the frame
  });
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1000);
  run();
  EXPECT_EQ(v1, 1u);
  EXPECT_EQ(s4, S);
  EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL), 0xA000u);
  EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_TURNING), 1u);
  EXPECT_EQ(order.back(), 3u);  // the rest of the frame ran
}

TEST_F(FollowTest, TheAutomaticTurnAndTheBehindEase) {
  struct Case {
    s8 mode;
    u32 fall, no_auto, near_side;
    u32 goal;
    bool turn_called;
    f32 dead_zone;
  };
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1000);
  const Case CASES[] = {
      {0, 0, 0, 0, 0x100 + 0x40, true, 4096.0f},
      {1, 0, 0, 0, 0x100 + 0x40, true, 0.0f},
      {-1, 0, 0, 1, 0x100u + ((0x1000u - 0x100u) >> 3) - 4096u, false, 0},
      {0, 1, 0, 0, 0x100, false, 0},
      {0, 0, 1, 1, 0x100u + ((0x1000u - 0x100u) >> 3) - 4096u, false, 0},
      {0, 0, 2, 0, 0x100 + 0x40, true, 4096.0f},
  };
  u32 a1 = 0;
  f32 f12 = 0, f13 = 0, f14 = 0;
  fake_fn(eb::camera_turn_step::address, [&] {
    a1 = reg(R_A1);
    f12 = guest_regs.f[12];
    f13 = guest_regs.f[13];
    f14 = guest_regs.f[14];
    reg(R_V0) = 0x40;
  });
  for (const Case& c : CASES) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const u32 before = calls(eb::camera_turn_step::address);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_CONTROL_MODE, static_cast<u8>(c.mode));
    // The fall watch answers once for the level choice and once for the turn: both the same.
    fall = c.fall;
    psp_store_u8(STATE + 0x6ADE0, c.no_auto);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_NEAR_SIDE, c.near_side);
    psp_store_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL, 0x100);
    // On the target side the placement does not probe the near side again: the ease's own
    // clear shows.
    psp_store_u8(S + FOLLOW_CAMERA_STATE_TARGET_SIDE, 1);
    run();
    EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL), c.goal & 0xFFFF);
    EXPECT_EQ(calls(eb::camera_turn_step::address) - before, c.turn_called ? 1u : 0u);
    if (c.turn_called) {
      EXPECT_EQ(a1, (0x9000u - 0x100u) & 0xFFFF);
      EXPECT_EQ(f12, c.dead_zone);
      EXPECT_EQ(f13, 26624.0f);
      EXPECT_EQ(std::bit_cast<u32>(f14), 0x39638E39u);
      EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_AUTO_TURN), 1u);
    } else {
      EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_AUTO_TURN), 0u);
      EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_NEAR_SIDE), 0u);
    }
  }
}

// Back from the shoulder camera: a 20-frame blend and, with the setting, the level whose eye
// height is nearest the shoulder camera's (entries 2 to 4; a tie keeps the lower).
TEST_F(FollowTest, TheHandBackBlendsAndMatchesTheLevel) {
  psp_store_u8(CAM + CAMERA_VIEW_BEFORE, 1);
  psp_store_u8(S + FOLLOW_CAMERA_STATE_CONTROL_MODE, 0xFF);  // pad control: no automatic turn this frame
  psp_store_u8(STATE + 0x6ADE0, 2);
  psp_store_u8(CAM + CAMERA_DISTANCE_LEVEL, 1);
  put(ACTOR + GAME_ACTOR_POSITION + 4, 10.0f);
  struct Case {
    f32 eye_y;
    u32 level;
  };
  const Case CASES[] = {{10.0f + 290.0f, 3}, {10.0f + 250.0f, 2}, {10.0f + 1000.0f, 4}, {10.0f, 2}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.eye_y);
    put(CAM + CAMERA_VIEWS + CAMERA_CONTROLLER_SIZE + 4, c.eye_y);
    blend_starts.clear();
    run();
    EXPECT_EQ(blend_starts, (std::vector<u32>{20}));
    EXPECT_EQ(psp_load_u8(CAM + CAMERA_DISTANCE_LEVEL), c.level);
    EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_ENTRY), FOLLOW_DISTANCE_TABLE_DEFAULT + 32 * c.level);
  }
  psp_store_u8(STATE + 0x6ADE0, 0);
  psp_store_u8(CAM + CAMERA_DISTANCE_LEVEL, 1);
  run();
  EXPECT_EQ(psp_load_u8(CAM + CAMERA_DISTANCE_LEVEL), 1u);
}

// The first frame puts the eye at the desired eye behind the actor; the output takes the
// working view and the lift.
TEST_F(FollowTest, TheFirstFramePlacesTheEyeAtTheDesiredEye) {
  psp_store_u8(V + CAMERA_CONTROLLER_RUN, 0);
  psp_store_u8(CAM + CAMERA_DISTANCE_LEVEL, 2);
  psp_store_u8(CAM + CAMERA_HEADING_REQUEST, 1);
  psp_store_u32(ACTOR + PLAYER_CHARACTER_REFERENCE_YAW, 0x8000);  // goal 0: the eye along +z
  psp_store_u16(S + FOLLOW_CAMERA_STATE_HEADING, 0);
  lift = 5.0f;
  // What another view left: not produced, the follow view off and unmarked, its own roll and view.
  psp_store_u8(V + CAMERA_CONTROLLER_PRODUCED, 0);
  psp_store_u8(CAM + CAMERA_FOLLOW_ACTIVE, 0);
  psp_store_u8(CAM + CAMERA_FOLLOW_MARK, 0);
  put(V + CAMERA_CONTROLLER_ROLL, 9.0f);
  put(V + CAMERA_CONTROLLER_FOV, 9.0f);
  psp_store_u8(S + FOLLOW_CAMERA_STATE_NEAR_SIDE, 1);  // the request drops a pending behind ease
  run();
  EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_NEAR_SIDE), 0u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_RUN), 1u);
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_PRODUCED), 1u);
  EXPECT_EQ(psp_load_u8(CAM + CAMERA_FOLLOW_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u8(CAM + CAMERA_FOLLOW_MARK), 255u);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_FOV), at(S + FOLLOW_CAMERA_STATE_FOV));
  EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_DESIRED_TARGET), 1000.0f);
  EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 4), 52.0f);  // look height of entry 2
  EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_DESIRED_EYE), 1000.0f, 1e-3f);
  EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_DESIRED_EYE + 8), 2000.0f + 220.0f, 1e-3f);
  EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_EYE + 4), 200.0f, 1e-3f);
  EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_EYE + 8), 2220.0f, 1e-3f);
  EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_FOV), at(S + FOLLOW_CAMERA_STATE_FOV_GOAL));
  EXPECT_NEAR(at(V + 4), 205.0f, 1e-3f);  // the lift on the output only
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_ROLL), at(S + FOLLOW_CAMERA_STATE_AUX));
}

TEST_F(FollowTest, AFarViewActorAndTheLookUpLimit) {
  psp_store_u8(ACTOR + PLAYER_CHARACTER_SPECIAL_STANCE, 2);
  psp_store_u8(CAM + CAMERA_HEADING_REQUEST, 1);
  psp_store_u32(ACTOR + PLAYER_CHARACTER_REFERENCE_YAW, 0x8000);
  psp_store_u16(S + FOLLOW_CAMERA_STATE_HEADING, 0);
  psp_store_u8(V + CAMERA_CONTROLLER_RUN, 0);
  run();
  EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_DESIRED_TARGET + 4), 100.0f);
  EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_DESIRED_EYE + 4), 400.0f, 1e-3f);
  EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_DESIRED_EYE + 8), 2400.0f, 1e-3f);
  // Level 0's entry with the eye 45 below the look point: lowered to 30 degrees above the
  // horizontal; straight above the eye it comes down to the eye's height; a gentle slope stays.
  psp_store_u8(ACTOR + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
  put(FOLLOW_DISTANCE_TABLE_DEFAULT + 160 + CAMERA_DISTANCE_ENTRY_HEIGHT, 10.0f);
  put(FOLLOW_DISTANCE_TABLE_DEFAULT + 160 + CAMERA_DISTANCE_ENTRY_CLEARANCE, -100.0f);
  struct Case {
    f32 range, rise;
  };
  const Case CASES[] = {{20.0f, 0.57735f * 20.0f}, {0.0f, 0.0f}, {250.0f, 45.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.range);
    put(FOLLOW_DISTANCE_TABLE_DEFAULT + 160 + CAMERA_DISTANCE_ENTRY_RANGE, c.range);
    psp_store_u8(V + CAMERA_CONTROLLER_RUN, 0);
    run();
    EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_EYE + 4), 10.0f, 1e-4f);
    EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_LOOK + 4) - at(S + FOLLOW_CAMERA_STATE_EYE + 4), c.rise, 1e-3f);
  }
}

TEST_F(FollowTest, TheBlendCapturesTheWantedViewAndMixesByTheWeight) {
  psp_store_u8(V + CAMERA_CONTROLLER_BLEND, 1);
  put3(CAM + CAMERA_GOAL_EYE, 0.0f, 0.0f, 0.0f);
  put3(CAM + CAMERA_GOAL_TARGET, 8.0f, 8.0f, 8.0f);
  put(CAM + CAMERA_GOAL_ROLL, 1.0f);
  put(CAM + CAMERA_GOAL_FOV, 2.0f);
  put(S + FOLLOW_CAMERA_STATE_AUX, 0.2f);
  put(S + FOLLOW_CAMERA_STATE_FOV, 0.8f);
  put(S + FOLLOW_CAMERA_STATE_FOV_GOAL, 0.8f);
  psp_store_u8(CAM + CAMERA_HEADING_REQUEST, 1);
  psp_store_u32(ACTOR + PLAYER_CHARACTER_REFERENCE_YAW, 0x8000);
  psp_store_u16(S + FOLLOW_CAMERA_STATE_HEADING, 0);
  weight = 0.25f;
  run();
  EXPECT_EQ(psp_load_u8(V + CAMERA_CONTROLLER_BLEND), 2u);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_BLEND_TARGET), 8.0f);
  EXPECT_EQ(at(V + CAMERA_CONTROLLER_BLEND_FOV), 2.0f);
  EXPECT_NEAR(at(V + 16), 8.0f * 0.25f + at(S + FOLLOW_CAMERA_STATE_LOOK) * 0.75f, 1e-2f);
  EXPECT_NEAR(at(V + CAMERA_CONTROLLER_ROLL), 1.0f * 0.25f + 0.2f * 0.75f, 1e-6f);
  EXPECT_NEAR(at(V + CAMERA_CONTROLLER_FOV), 2.0f * 0.25f + at(S + FOLLOW_CAMERA_STATE_FOV) * 0.75f, 1e-6f);
}

// Falling: x and z jump to the desired eye, the height follows a quarter; a blocked way from
// the look point puts the eye at the reachable point and turns the goal by 1024.
TEST_F(FollowTest, AFallingActorTakesTheDesiredEyeAtOnce) {
  fall = 1;
  psp_store_u8(CAM + CAMERA_HEADING_REQUEST, 1);
  psp_store_u32(ACTOR + PLAYER_CHARACTER_REFERENCE_YAW, 0x8000);
  psp_store_u16(S + FOLLOW_CAMERA_STATE_HEADING, 0);
  put(FOLLOW_DISTANCE_ENTRY_FALL + CAMERA_DISTANCE_ENTRY_HEIGHT, 100.0f);
  put(FOLLOW_DISTANCE_ENTRY_FALL + CAMERA_DISTANCE_ENTRY_RANGE, 300.0f);
  put3(S + FOLLOW_CAMERA_STATE_EYE, 0.0f, 0.0f, 0.0f);
  psp_store_u8(S + FOLLOW_CAMERA_STATE_TARGET_SIDE, 1);
  run();
  EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_TARGET_SIDE), 0u);
  EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_EYE), 1000.0f, 1e-3f);
  EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_EYE + 8), 2300.0f, 1e-3f);
  EXPECT_NEAR(at(S + FOLLOW_CAMERA_STATE_EYE + 4), 25.0f, 1e-3f);  // a quarter of the way to 100
  EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_HOLD), 7u);
  sweep = [this](u32 n) {
    if (n != 1) return 0u;  // only the fall probe is blocked
    put3(reg(R_A3), 7.0f, 8.0f, 9.0f);
    return 1u;
  };
  psp_store_u8(CAM + CAMERA_HEADING_REQUEST, 0);
  psp_store_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL, 0);
  snap = 0;
  run();
  EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_EYE), 7.0f);
  EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_EYE + 8), 9.0f);
  EXPECT_EQ(psp_load_u16(S + FOLLOW_CAMERA_STATE_HEADING_GOAL), 1024u);
}

// The floor under the desired target: a drop of 210 or more starts a wider margin (state 1),
// another state goes back to 0 with the new floor; an eye within the clearance is raised, one
// clear above a floor well below marks state 0xFF.
TEST_F(FollowTest, TheFloorTrackingStates) {
  psp_store_u8(CAM + CAMERA_DISTANCE_LEVEL, 2);  // height 200, clearance 20
  struct Case {
    f32 floor, kept;
    u32 state_before, raised_before, state, raised;
    f32 kept_after;
  } const cases[] = {
      {190.0f, 195.0f, 1, 0, 0, 1, 190.0f},      // no drop: state 0, the floor taken, the eye raised
      {190.0f, 490.0f, 0, 0, 1, 1, 490.0f},      // a drop from state 0: state 1, the old floor kept
      {190.0f, 490.0f, 0xFF, 0, 0, 1, 190.0f},   // a drop in another state: back to 0
      {-1000.0f, -995.0f, 0, 1, 0xFF, 0, -1000.0f},  // far below: not raised, state 0xFF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor + c.kept);
    floor = c.floor;
    put(S + FOLLOW_CAMERA_STATE_FLOOR, c.kept);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_FLOOR_STATE, c.state_before);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_RAISED, c.raised_before);
    psp_store_u8(S + FOLLOW_CAMERA_STATE_TARGET_SIDE, 1);  // an open eye probe leaves the target side
    psp_store_u8(S + FOLLOW_CAMERA_STATE_NEAR_SIDE, 1);    // a heading request drops the behind ease
    psp_store_u8(CAM + CAMERA_HEADING_REQUEST, 1);
    run();
    EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_NEAR_SIDE), 0u);
    EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_TARGET_SIDE), 0u);
    EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_FLOOR_STATE), c.state);
    EXPECT_EQ(psp_load_u8(S + FOLLOW_CAMERA_STATE_RAISED), c.raised);
    EXPECT_EQ(at(S + FOLLOW_CAMERA_STATE_FLOOR), c.kept_after);
  }
}

// Each frame takes the distance table the setup names: the default one for an eye kind other
// than 0.
TEST_F(FollowTest, TheFrameTakesTheSetupsDistanceTable) {
  psp_store_u32(S + FOLLOW_CAMERA_STATE_TABLE, SETUP + CAMERA_SETUP_RECORD_KEYS);
  run();
  EXPECT_EQ(psp_load_u32(S + FOLLOW_CAMERA_STATE_TABLE), FOLLOW_DISTANCE_TABLE_DEFAULT);
}

}  // namespace
