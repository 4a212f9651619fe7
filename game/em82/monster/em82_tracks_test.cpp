// The em82 key tracks: the start's first segment, the step's velocity within a segment, at a key
// and past it by a fraction, the end marker, and a track without keys.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/kit/guest_test.h"
#include "kit_gen/em82.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_path_track.h"
#include "game_records/em82/em82_track_key.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;

constexpr u32 ACTOR = 0x08C00000, KEYS = 0x08C10000;

class Em82TracksTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
  }
  // Keys at TIMES (then the end marker), key k at x = 100 k, y = -10 k, z = 0.
  static void keys(std::initializer_list<f32> times) {
    u32 k = 0;
    for (f32 t : times) {
      psp_store_float(KEYS + 16 * k, t);
      psp_store_float(KEYS + 16 * k + 4, 100.0f * k);
      psp_store_float(KEYS + 16 * k + 8, -10.0f * k * k);
      psp_store_float(KEYS + 16 * k + 12, 0.0f);
      ++k;
    }
    psp_store_float(KEYS + 16 * k, -1.0f);
    psp_store_u32(EM82_TRACK_TABLE + 4, KEYS);
  }
  void start(u32 track) {
    reg(R_A1) = track;
    call(em::em82_track_start::address);
  }
  void step() {
    for (u32 k = 0; k < 3; ++k) psp_store_float(ACTOR + GAME_ACTOR_VELOCITY + 4 * k, 777.0f);
    reg(R_A0) = ACTOR;
    call(em::em82_track_step::address);
  }
  static f32 state(u32 field) { return psp_load_float(EM82_TRACK_STATE + field); }
  static f32 vx() { return psp_load_float(ACTOR + GAME_ACTOR_VELOCITY); }
  static f32 vy() { return psp_load_float(ACTOR + GAME_ACTOR_VELOCITY + 4); }
  static u32 finished() { return psp_load_u16(EM82_TRACK_STATE + EM82_PATH_TRACK_FINISHED); }
};

TEST_F(Em82TracksTest, EvenKeysEndExactlyAtTheirFrames) {
  keys({0.0f, 20.0f});
  start(0x101);  // the low byte
  EXPECT_EQ(state(EM82_PATH_TRACK_CLOCK), 0.0f);
  EXPECT_EQ(state(EM82_PATH_TRACK_SEGMENT_END), 10.0f);
  EXPECT_EQ(state(EM82_PATH_TRACK_DURATION), 10.0f);
  EXPECT_EQ(state(EM82_PATH_TRACK_DELTA), 100.0f);
  EXPECT_EQ(state(EM82_PATH_TRACK_DELTA + 4), -10.0f);
  EXPECT_EQ(finished(), 0u);
  for (u32 k = 1; k <= 9; ++k) {
    step();
    EXPECT_EQ(vx(), 100.0f * (1.0f / 10.0f)) << k;
  }
  step();  // t' = 10, o = 0: the old segment's velocity, then the marker
  EXPECT_EQ(vx(), 100.0f * (1.0f / 10.0f));
  EXPECT_EQ(finished(), 1u);
  EXPECT_EQ(state(EM82_PATH_TRACK_SEGMENT_END), -1.0f);
  step();
  EXPECT_EQ(vx(), 777.0f);
}

TEST_F(Em82TracksTest, OddKeysSplitAFrameBetweenSegments) {
  keys({0.0f, 3.0f, 7.0f});
  start(1);
  EXPECT_EQ(state(EM82_PATH_TRACK_DURATION), 1.5f);
  step();
  EXPECT_EQ(vx(), 100.0f * (1.0f / 1.5f));
  step();  // t' = 2, o = 0.5: the new segment (delta x 100, y -30) times 0.5 / 2
  EXPECT_EQ(state(EM82_PATH_TRACK_SEGMENT_END), 3.5f);
  EXPECT_EQ(state(EM82_PATH_TRACK_DURATION), 2.0f);
  EXPECT_EQ(vx(), 100.0f * 0.25f);
  EXPECT_EQ(vy(), -30.0f * 0.25f);
  EXPECT_EQ(psp_load_u16(EM82_TRACK_STATE + EM82_PATH_TRACK_KEY), 1u);
  step();
  EXPECT_EQ(vx(), 100.0f * (1.0f / 2.0f));
  step();  // t' = 4, o = 0.5 at the marker: the old segment times 0.5 / 2
  EXPECT_EQ(vx(), 100.0f * (0.5f / 2.0f));
  EXPECT_EQ(finished(), 1u);
}

TEST_F(Em82TracksTest, StartResetsTheStateFromTheFirstKey) {
  psp_store_float(EM82_TRACK_STATE + EM82_PATH_TRACK_CLOCK, 55.0f);
  psp_store_u16(EM82_TRACK_STATE + EM82_PATH_TRACK_KEY, 5);
  psp_store_u16(EM82_TRACK_STATE + EM82_PATH_TRACK_FINISHED, 1);
  keys({6.0f, 20.0f});
  start(1);
  EXPECT_EQ(state(EM82_PATH_TRACK_CLOCK), 3.0f);
  EXPECT_EQ(state(EM82_PATH_TRACK_SEGMENT_END), 10.0f);
  EXPECT_EQ(state(EM82_PATH_TRACK_DURATION), 7.0f);
  EXPECT_EQ(psp_load_u16(EM82_TRACK_STATE + EM82_PATH_TRACK_KEY), 0u);
  EXPECT_EQ(finished(), 0u);
}

TEST_F(Em82TracksTest, TrackWithoutKeysStopsTheSteps) {
  keys({0.0f, 20.0f});
  start(1);
  psp_store_u32(EM82_TRACK_TABLE, 0);
  start(0);
  EXPECT_EQ(psp_load_u32(EM82_TRACK_STATE + EM82_PATH_TRACK_KEYS), 0u);
  step();
  EXPECT_EQ(vx(), 777.0f);
  EXPECT_EQ(state(EM82_PATH_TRACK_CLOCK), 0.0f);
}

}  // namespace
