// The em75 scripted tracks: the starts, the per-step shares of the movement track's velocity and
// the turn track's rotation words, the segment changes, the end, and a track without keys.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em75.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em75/em75_track_state.h"
#include "game_records/em75/globals.h"

namespace {

namespace em = game::em75;

// Exercises the movement and turn track players through guest calls: keys are written to guest
// memory, a start call loads a track into its shared state record, and step calls then apply that
// state to the actor. Key times count half steps, since a key time of 20 ends after 10 steps.
// Movement steps replace the actor's velocity, while turn steps accumulate onto its rotation
// words. A start must come before the steps, and the keys before the start.
constexpr u32 ACTOR = 0x08C00000, MOVE_KEYS = 0x08C10000, TURN_KEYS = 0x08C20000;

class Em75TrackPlayerTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(EM75_MOVE_TRACKS, MOVE_KEYS);
    psp_store_u32(EM75_TURN_TRACKS, TURN_KEYS);
  }
  // Keys are 16 bytes apart: the time, then three floats. A short key such as {-1.0f} leaves its
  // remaining words as they were, which is enough for an end marker.
  void move_keys(std::initializer_list<std::vector<f32>> keys) {
    u32 k = 0;
    for (const auto& key : keys) {
      for (u32 j = 0; j < key.size(); ++j) psp_store_float(MOVE_KEYS + 16 * k + 4 * j, key[j]);
      ++k;
    }
  }
  // Turn keys are 12 bytes apart: a float time and three halfwords, with the last two bytes left
  // unwritten.
  void turn_key(u32 k, f32 time, u32 a, u32 b, u32 c) {
    psp_store_float(TURN_KEYS + 12 * k, time);
    psp_store_u16(TURN_KEYS + 12 * k + 4, a);
    psp_store_u16(TURN_KEYS + 12 * k + 6, b);
    psp_store_u16(TURN_KEYS + 12 * k + 8, c);
  }
  // The track number picks one word of the pointer table, so track 1 reads its keys from the
  // pointer at +4.
  void start_move(u32 track = 0) {
    reg(R_A1) = track;
    call(em::em75_move_track_start::address);
  }
  void start_turn(u32 track = 0) {
    reg(R_A1) = track;
    call(em::em75_turn_track_start::address);
  }
  void step_move() {
    reg(R_A0) = ACTOR;
    call(em::em75_move_track_step::address);
  }
  void step_turn() {
    reg(R_A0) = ACTOR;
    call(em::em75_track_advance::address);
  }
  f32 vx() const { return psp_load_float(ACTOR + GAME_ACTOR_VELOCITY); }
};

TEST_F(Em75TrackPlayerTest, TenStepSegmentEndsExactly) {
  move_keys({{0.0f, 0.0f, 0.0f, 0.0f}, {20.0f, 100.0f, 50.0f, -10.0f}, {-1.0f, 0.0f, 0.0f, 0.0f}});
  start_move();
  EXPECT_EQ(psp_load_float(EM75_MOVE_TRACK_STATE + EM75_TRACK_STATE_END), 10.0f);
  EXPECT_EQ(psp_load_float(EM75_MOVE_TRACK_STATE + EM75_TRACK_STATE_DURATION), 10.0f);
  for (u32 s = 0; s < 10; ++s) {
    SCOPED_TRACE(s);
    psp_store_float(ACTOR + GAME_ACTOR_VELOCITY, 0.0f);
    step_move();
    // The comparison is exact, so the expected value takes the fraction first and then multiplies;
    // another order could round differently.
    EXPECT_EQ(vx(), 100.0f * (1.0f / 10.0f));
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_VELOCITY + 4), 50.0f * (1.0f / 10.0f));
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_VELOCITY + 8), -10.0f * (1.0f / 10.0f));
  }
  EXPECT_EQ(psp_load_u16(EM75_MOVE_TRACK_STATE + EM75_TRACK_STATE_ENDED), 1u);
  // The end marker's time is kept as -1, not halved like an ordinary key time.
  EXPECT_EQ(psp_load_float(EM75_MOVE_TRACK_STATE + EM75_TRACK_STATE_END), -1.0f);
  psp_store_float(ACTOR + GAME_ACTOR_VELOCITY, 77.0f);
  step_move();
  EXPECT_EQ(vx(), 77.0f);
}

TEST_F(Em75TrackPlayerTest, HalfStepOverTheEndAndTheNextSegment) {
  move_keys({{0.0f, 0.0f, 0.0f, 0.0f}, {15.0f, 75.0f, 0.0f, 0.0f}, {-1.0f}});
  start_move();
  // Velocity is not cleared between these steps, yet one share is expected, so each step must
  // overwrite it. After seven steps the time is 7.0 of 7.5, leaving half a step for the eighth.
  for (u32 s = 0; s < 7; ++s) step_move();
  EXPECT_EQ(vx(), 75.0f * (1.0f / 7.5f));
  step_move();
  EXPECT_EQ(vx(), 75.0f * (0.5f / 7.5f));
  EXPECT_EQ(psp_load_u16(EM75_MOVE_TRACK_STATE + EM75_TRACK_STATE_ENDED), 1u);
  // Two segments: the step across the boundary takes the new segment's share.
  move_keys({{0.0f, 0.0f, 0.0f, 0.0f}, {3.0f, 30.0f, 0.0f, 0.0f}, {7.0f, 10.0f, 0.0f, 0.0f}, {-1.0f}});
  // Starting again must clear the ended mark left by the first track, or the next step would do
  // nothing.
  start_move();
  step_move();  // time 1.0 of end 1.5
  EXPECT_EQ(vx(), 30.0f * (1.0f / 1.5f));
  step_move();  // time 2.0: 0.5 over; the next segment 1.5 .. 3.5, change -20
  EXPECT_EQ(vx(), -20.0f * (0.5f / 2.0f));
  EXPECT_EQ(psp_load_u16(EM75_MOVE_TRACK_STATE + EM75_TRACK_STATE_INDEX), 1u);
  EXPECT_EQ(psp_load_float(EM75_MOVE_TRACK_STATE + EM75_TRACK_STATE_END), 3.5f);
}

TEST_F(Em75TrackPlayerTest, TurnTrackAddsTheSharesAndWraps) {
  turn_key(0, 0.0f, 0, 0x7000, 100);
  // Time 4.0 gives two steps, so each adds half the change: pitch 500, yaw 0x1000, roll -100.
  turn_key(1, 4.0f, 1000, 0x9000, 0xFF9C);  // yaw change 0x2000; roll change -200
  turn_key(2, -1.0f, 0, 0, 0);
  start_turn();
  EXPECT_EQ(psp_load_u16(EM75_TURN_TRACK_STATE + EM75_TRACK_STATE_CHANGES + 2), 0x2000u);
  EXPECT_EQ(psp_load_u16(EM75_TURN_TRACK_STATE + EM75_TRACK_STATE_CHANGES + 4), 0xFF38u);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 10);
  // The nonzero upper half shows that the share is added to the whole 32-bit word.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x12340000);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 0);
  step_turn();
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 10u + 500u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x12340000u + 0x1000u);
  // The negative roll share is sign-extended, giving 0xFFFFFF9C rather than 0x0000FF9C.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), static_cast<u32>(-100));
  step_turn();  // lands on the end: a full share again, then the end
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x12340000u + 0x2000u);
  EXPECT_EQ(psp_load_u16(EM75_TURN_TRACK_STATE + EM75_TRACK_STATE_ENDED), 1u);
  step_turn();
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x12340000u + 0x2000u);
}

TEST_F(Em75TrackPlayerTest, ATrackWithoutKeysDoesNothing) {
  psp_store_u32(EM75_MOVE_TRACKS + 4, 0);
  psp_store_u32(EM75_TURN_TRACKS + 4, 0);
  start_move(1);
  start_turn(1);
  EXPECT_EQ(psp_load_u32(EM75_MOVE_TRACK_STATE + EM75_TRACK_STATE_MOVE_KEYS), 0u);
  psp_store_float(ACTOR + GAME_ACTOR_VELOCITY, 5.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 9);
  step_move();
  step_turn();
  EXPECT_EQ(vx(), 5.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 9u);
}

}  // namespace
