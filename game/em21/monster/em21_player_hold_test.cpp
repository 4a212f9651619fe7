/*
 * Runs the two hold handlers of em21 one frame at a time against guest memory, with the game
 * functions they call replaced by fakes, and then checks the calls made and the fields left
 * behind. The fixture sets up a state in which the grab succeeds, and a test breaks one condition
 * or moves the step before calling frame(), which starts each frame with an empty log. The matrix
 * routines are not faked, so the flight tests cover them through the target point, and a second
 * fixture calls them directly with their arguments in registers.
 */
#include <cmath>

#include "game/em21/monster/em21_handler_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
using namespace em21_test;

namespace {

constexpr u32 WORK = ACTOR + EM21_MONSTER_WORK;
constexpr u32 ANGLES = WORK + EM21_WORK_MOVE_ANGLES;
// The fakes compare their arguments with these addresses, so they must stay distinct and far
// enough apart for the records written at them not to overlap.
constexpr u32 PLAYER = 0x08D00000, MANAGER = 0x08D10000, GAME_STATE = 0x08D20000, CAMERA = 0x08D30000;

class Em21PlayerHoldTest : public Em21HandlerTest {
 protected:
  // What the faked player table returns; 0 stands for an empty target slot.
  u32 table_player = PLAYER;
  // Answers of the faked checks. The fakes read them at call time, so a change takes effect from
  // the next frame; 1 everywhere lets the grab go through.
  u32 owned = 1, peer = 1, pair = 1;
  // Grows over all frames, unlike the log, so a test that counts effects must clear it first.
  std::vector<f32> effect_sizes;
  u32 moves = 0;

  void SetUp() override {
    Em21HandlerTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 3);
    // This fake makes no note, and neither do those for the byte pair, the move and the yaw, so
    // the expected call lists leave these calls out.
    fake_fn(ge::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = table_player;
    });
    fake_fn(em::em21_has_owned_class22_object::address, [this] {
      EXPECT_EQ(reg(R_A1), PLAYER);
      note(em::em21_has_owned_class22_object::address);
      reg(R_V0) = owned;
    });
    fake_fn(em::em21_area_peer_check::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), PLAYER);
      note(em::em21_area_peer_check::address);
      reg(R_V0) = peer;
    });
    fake_fn(ge::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 83u);
      reg(R_V0) = pair;
    });
    fake_fn(em::em21_effect_kind5_with_sound::address, [this] {
      note(em::em21_effect_kind5_with_sound::address);
      effect_sizes.push_back(guest_regs.f[12]);
    });
    // The yaw has to be in the move angles before the mover is called, since the mover takes its
    // heading from there; checking it inside the fake proves the order.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A1), ANGLES);
      EXPECT_EQ(psp_load_u32(ANGLES + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));
      ++moves;
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
      // Wider than 16 bits on purpose: the handler masks the result, so 0x8000 must end up in the
      // actor's yaw.
      reg(R_V0) = 0x18000;
    });
    logged({ge::camera_request_mode10::address, ge::actor_clear_velocity_acceleration::address});
    // the local, active player in the actor's area
    psp_store_u16(PLAYER + PLAYER_CHARACTER_PLAYER_INDEX, 2);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
    // Bit 0 is the one the grab wait tests before it takes a player.
    psp_store_u32(PLAYER + PLAYER_CHARACTER_OBJECT_FLAGS, 1);
    psp_store_u16(PLAYER + PLAYER_CHARACTER_AREA, 7);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, 7);
  }
  bool holding() const { return (psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS) & 0x40) != 0; }
};

TEST_F(Em21PlayerHoldTest, GrabWaitStartMarksTheLocalPlayer) {
  // All low bits are set so that the result shows that only the hold bit goes: 0xFF without 0x40
  // is 0xBF.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0xFF);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x2);
  frame(em::em21_action_grab_wait::address);
  EXPECT_EQ(fns(), (std::vector<u32>{em::em21_action_setup::address, gt::actor_set_motion::address,
                                     em::em21_has_owned_class22_object::address, em::em21_area_peer_check::address}));
  EXPECT_EQ(log[0], setup(4, 0));
  EXPECT_EQ(log[1], motion(100));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS), 0xBFu);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 120u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  // The handler copies the low byte of the step timer it has just set, so the mark equals the full
  // wait of 120.
  EXPECT_EQ(psp_load_u8(PLAYER + PLAYER_CHARACTER_BYTE_1520), 120u);
}

TEST_F(Em21PlayerHoldTest, GrabWaitStartLeavesOtherPlayersUnmarked) {
  const struct {
    const char* what;
    // Index 2 is the local player. Each row fails one check of the start step, and the byte must
    // then keep the 0 written before the frame.
    u32 index, owned, peer;
  } CASES[] = {{"not local", 1, 1, 1}, {"nothing owned", 2, 0, 1}, {"engaged peer", 2, 1, 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    // The start step moves on to step 1, so it has to be rewound for each case.
    set_step(0);
    psp_store_u8(PLAYER + PLAYER_CHARACTER_BYTE_1520, 0);
    psp_store_u16(PLAYER + PLAYER_CHARACTER_PLAYER_INDEX, c.index);
    owned = c.owned;
    peer = c.peer;
    frame(em::em21_action_grab_wait::address);
    EXPECT_EQ(psp_load_u8(PLAYER + PLAYER_CHARACTER_BYTE_1520), 0u);
  }
  // Without a player the start step still does its setup and motion, but the null test comes
  // before both player checks, so neither is called.
  table_player = 0;
  set_step(0);
  frame(em::em21_action_grab_wait::address);
  EXPECT_EQ(fns(), (std::vector<u32>{em::em21_action_setup::address, gt::actor_set_motion::address}));
}

TEST_F(Em21PlayerHoldTest, GrabHoldsThePlayerAndFliesOff) {
  set_step(1);
  controlled(1);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 50);
  frame(em::em21_action_grab_wait::address);
  EXPECT_EQ(log.back(), change(2, 18, 1));
  EXPECT_TRUE(holding());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LINKED_PLAYER), 3u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 50u);  // no countdown
  // Step 2 has no branch in the grab wait, so a further frame requests nothing.
  frame(em::em21_action_grab_wait::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em21PlayerHoldTest, GrabRefusedByAPeerEndsTheAction) {
  set_step(1);
  controlled(1);
  peer = 0;
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 50);
  frame(em::em21_action_grab_wait::address);
  EXPECT_EQ(log.back(), end4());
  EXPECT_FALSE(holding());
  EXPECT_EQ(step(), 2u);
  // The refusal leaves the handler before the countdown, so the timer keeps its value here too.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 50u);
}

TEST_F(Em21PlayerHoldTest, WithoutTheGrabConditionsTheWaitCountsDown) {
  const struct {
    const char* what;
    u32 decision, status, flags, index, area;
    // Each row breaks one grab condition and leaves the others met. The status row uses 2 because
    // 1 would end the wait at once, and 0xFFFFFFFE clears nothing but bit 0. A refusing peer has
    // no row, as it ends the action instead of letting the wait go on.
    u32 pair, owned;
  } CASES[] = {{"no decision", 0, 0, 1, 2, 7, 1, 1}, {"a status", 1, 2, 1, 2, 7, 1, 1},
               {"inactive", 1, 0, 0xFFFFFFFE, 2, 7, 1, 1}, {"not local", 1, 0, 1, 1, 7, 1, 1},
               {"not in (0, 83)", 1, 0, 1, 2, 7, 0, 1}, {"another area", 1, 0, 1, 2, 8, 1, 1},
               {"nothing owned", 1, 0, 1, 2, 7, 1, 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    set_step(1);
    controlled(c.decision);
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, c.status);
    psp_store_u32(PLAYER + PLAYER_CHARACTER_OBJECT_FLAGS, c.flags);
    psp_store_u16(PLAYER + PLAYER_CHARACTER_PLAYER_INDEX, c.index);
    psp_store_u16(PLAYER + PLAYER_CHARACTER_AREA, c.area);
    pair = c.pair;
    owned = c.owned;
    // Two frames are left: the first counts down to 1 and stays in step 1, the second runs out and
    // ends the action.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
    frame(em::em21_action_grab_wait::address);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1u);
    EXPECT_EQ(step(), 1u);
    EXPECT_FALSE(holding());
    frame(em::em21_action_grab_wait::address);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log.back(), end4());
  }
}

TEST_F(Em21PlayerHoldTest, StatusOneEndsTheWaitAtOnce) {
  set_step(1);
  psp_store_u8(ACTOR + GAME_ACTOR_STATUS, 1);
  // Far from running out, so only the status can have ended the wait.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 100);
  frame(em::em21_action_grab_wait::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log.back(), end4());
}

TEST_F(Em21PlayerHoldTest, FlightWithoutAPlayerEnds) {
  // The null test comes before the step is looked at, so each step gives the same single call. The
  // lockout byte is written earlier still and is 5 even on this path.
  for (const u32 s : {0u, 1u, 2u}) {
    set_step(s);
    table_player = 0;
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x40);
    frame(em::em21_action_fly_ahead_of_player::address);
    EXPECT_EQ(log, (std::vector<Call>{end4()}));
    EXPECT_FALSE(holding());
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_HIT_LOCKOUT), 5u);
  }
}

TEST_F(Em21PlayerHoldTest, FlightAimsAheadOfThePlayerAndArrivesIn195Frames) {
  psp_store_u32(PLAYER + PLAYER_CHARACTER_YAW, 0);
  psp_store_float(PLAYER + PLAYER_CHARACTER_POSITION_QUAD, 100.0f);
  psp_store_float(PLAYER + PLAYER_CHARACTER_Y, 50.0f);
  psp_store_float(PLAYER + PLAYER_CHARACTER_Z, 200.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 440.0f);
  // With yaw 0 the point ahead is (100, 50, 200 + 700 = 900). The actor starts 1950 units short of
  // it in z and 390 above it, which makes both speeds whole numbers over 195 frames.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, 900.0f - 1950.0f);
  // Nonzero beforehand, so the test sees the start step clear the two angles beside the yaw.
  psp_store_u32(ANGLES, 3);
  psp_store_u32(ANGLES + 8, 3);
  psp_store_u32(ACTOR + GAME_ACTOR_TARGET_POINT + 12, 0x5A5A5A5A);  // the word after the point
  frame(em::em21_action_fly_ahead_of_player::address);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_TARGET_POINT + 12), 0x5A5A5A5Au);
  EXPECT_EQ(fns(), (std::vector<u32>{em::em21_action_setup::address, gt::actor_set_motion::address,
                                     ge::actor_clear_velocity_acceleration::address,
                                     em::em21_effect_kind5_with_sound::address, ge::camera_request_mode10::address}));
  EXPECT_EQ(log[1], motion(132));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(log[4].a0, CAMERA);
  EXPECT_EQ(log[4].a1, ACTOR);
  EXPECT_TRUE(holding());
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LINKED_PLAYER), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 195u);
  EXPECT_FLOAT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), 100.0f);
  EXPECT_FLOAT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4), 50.0f);
  EXPECT_FLOAT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 900.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x8000u);
  EXPECT_FLOAT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -2.0f);          // (50 - 440) / 195
  EXPECT_FLOAT_EQ(psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED), 10.0f);   // 1950 / 195
  EXPECT_EQ(psp_load_u32(ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(ANGLES + 8), 0u);
  // Drops the effect of the start step, leaving those of the flight at timer values 180, 120 and
  // 60.
  effect_sizes.clear();
  // The start frame does not move the actor. These 194 frames bring the timer from 195 to 1, and
  // the next one moves a last time before it runs out, which makes 195 moves.
  for (int i = 0; i < 194; ++i) frame(em::em21_action_fly_ahead_of_player::address);
  EXPECT_EQ(step(), 1u);
  frame(em::em21_action_fly_ahead_of_player::address);
  EXPECT_EQ(log.back(), change(4, 15, 3));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(moves, 195u);
  EXPECT_EQ(effect_sizes, (std::vector<f32>{8.0f, 8.0f, 8.0f}));
  frame(em::em21_action_fly_ahead_of_player::address);
  EXPECT_TRUE(log.empty());
  // In step 2 the flight waits for the decision and then requests the same release action again.
  controlled(1);
  frame(em::em21_action_fly_ahead_of_player::address);
  EXPECT_EQ(log, (std::vector<Call>{change(4, 15, 3)}));
}

TEST_F(Em21PlayerHoldTest, FlightOfAnotherPlayerMakesNoCameraRequest) {
  psp_store_u16(PLAYER + PLAYER_CHARACTER_PLAYER_INDEX, 1);
  frame(em::em21_action_fly_ahead_of_player::address);
  // The local player test guards only the camera request, so the effect becomes the last call.
  EXPECT_EQ(fns().back(), em::em21_effect_kind5_with_sound::address);
}

TEST_F(Em21PlayerHoldTest, PointAheadFollowsThePlayersYaw) {
  psp_store_u32(PLAYER + PLAYER_CHARACTER_YAW, 0x4000);  // a quarter turn
  frame(em::em21_action_fly_ahead_of_player::address);
  // The yaw becomes about 1.5708 radians, so the third column of the matrix is near (-1, 0, 0) and
  // 700 ahead means -700 in x. The cosine is not exactly 0, hence the tolerance.
  EXPECT_NEAR(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), -700.0f, 0.01f);
  EXPECT_NEAR(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 0.0f, 0.01f);
}

class Em21MatrixTest : public GuestTest {
 protected:
  static constexpr u32 A = 0x08C00000, B = 0x08C00100;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em21::kit_register_module);
  }
  void fill(u32 m) {
    // Entry (row, col) gets 4 * row + col + 1, so all sixteen differ and a swapped row or column
    // shows up.
    for (u32 i = 0; i < 16; ++i) psp_store_float(m + 4 * i, static_cast<f32>(i + 1));
  }
  f32 at(u32 m, u32 row, u32 col) const { return psp_load_float(m + 16 * row + 4 * col); }
  void rotate(u32 entry, u32 dest, u32 source, f32 angle) {
    reg(R_A0) = dest;
    reg(R_A1) = source;
    guest_regs.f[12] = angle;
    call(entry);
  }
};

TEST_F(Em21MatrixTest, IdentityAndRadians) {
  fill(A);
  reg(R_A0) = A;
  call(em::em21_matrix_identity::address);
  for (u32 r = 0; r < 4; ++r) {
    for (u32 c = 0; c < 4; ++c) EXPECT_EQ(at(A, r, c), r == c ? 1.0f : 0.0f);
  }
  // Only the low 16 bits count, so this converts as 32768; 0xFFFF below is the largest angle that
  // passes unchanged.
  psp_store_u32(B, 0x18000);
  psp_store_u32(B + 4, 16384);
  psp_store_u32(B + 8, 0xFFFF);
  // Nonzero, so the test sees the fourth word of the result being cleared.
  psp_store_u32(A + 12, 7);
  reg(R_A0) = A;
  reg(R_A1) = B;
  call(em::em21_angles_to_radians::address);
  EXPECT_FLOAT_EQ(psp_load_float(A), 32768.0f * 9.58738e-5f);
  EXPECT_FLOAT_EQ(psp_load_float(A + 4), 16384.0f * 9.58738e-5f);
  EXPECT_FLOAT_EQ(psp_load_float(A + 8), 65535.0f * 9.58738e-5f);
  EXPECT_EQ(psp_load_u32(A + 12), 0u);
}

TEST_F(Em21MatrixTest, RotationsMultiplyFromTheLeftAndKeepTheRest) {
  const f32 q = 1.5707964f;  // a quarter turn: c ~ 0, s = 1
  const struct {
    u32 entry;
    // First the sign, then the source row counted from 1. For the Z turn, row 0 is c * row 0 + s *
    // row 1, which is +row 2 in this count, and row 1 is -s * row 0, which is {-1, 1}.
    int rows[3][2];  // each result row: +-(source row + 1)
  } CASES[] = {
      {em::em21_matrix_rotate_z::address, {{1, 2}, {-1, 1}, {1, 3}}},
      {em::em21_matrix_rotate_x::address, {{1, 1}, {1, 3}, {-1, 2}}},
      {em::em21_matrix_rotate_y::address, {{-1, 3}, {1, 2}, {1, 1}}},
  };
  for (const auto& c : CASES) {
    fill(B);
    // The routines write only the 3x3 part, so the destination needs known values for the checks
    // on its fourth row and column.
    fill(A);
    rotate(c.entry, A, B, q);
    for (u32 r = 0; r < 3; ++r) {
      const f32 sign = static_cast<f32>(c.rows[r][0]);
      const u32 src = static_cast<u32>(c.rows[r][1] - 1);
      for (u32 k = 0; k < 3; ++k) EXPECT_NEAR(at(A, r, k), sign * at(B, src, k), 1e-5f);
      EXPECT_EQ(at(A, r, 3), at(B, r, 3));  // the fourth column is kept
    }
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(at(A, 3, k), 13.0f + static_cast<f32>(k));
    // in place: the source is read whole first
    rotate(c.entry, B, B, q);
    for (u32 r = 0; r < 3; ++r) {
      // Exact equality holds because the same sums run on the same inputs; a routine that wrote
      // rows before reading them all would differ here.
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(at(B, r, k), at(A, r, k));
    }
  }
}

}  // namespace
