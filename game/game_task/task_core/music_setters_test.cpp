// The music controller's state setters and the track request.
#include <gtest/gtest.h>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

// Seeds a controller in PSP memory, runs each setter by its address, then reads back the fields it
// writes and ones it must leave alone. The seeds are values no setter stores, so an untouched
// field can be told from a rewritten one.
constexpr u32 MUSIC = 0x08B00000;

class MusicSettersTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(MUSIC + 0x0, 77);
    psp_store_u32(MUSIC + 0x4, 5);
    psp_store_u16(MUSIC + 0xC, 0x1111);
    psp_store_u32(MUSIC + 0x10, 3);
  }
};

TEST_F(MusicSettersTest, StateByKind) {
  struct Case {
    u32 kind, state, countdown;
  };
  // 0x100 must keep the seeded state 5; comparing only the low byte of a1 would take it for kind
  // 0.
  const Case cases[] = {{0, 0, 77}, {1, 9, 150}, {2, 20, 77}, {3, 5, 77}, {0xFFFFFFFF, 5, 77}, {0x100, 5, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Reseeds, or the 150 of kind 1 would still be in the countdown for kind 2.
    SetUp();
    reg(R_A0) = MUSIC;
    reg(R_A1) = c.kind;
    run(gt::music_state_set_by_kind::address);
    EXPECT_EQ(psp_load_u32(MUSIC + 4), c.state);
    EXPECT_EQ(psp_load_u32(MUSIC + 0), c.countdown);
    EXPECT_EQ(psp_load_u16(MUSIC + 0xC), 0x1111u);
  }
}

TEST_F(MusicSettersTest, FixedStatesAndTrackRequest) {
  reg(R_A0) = MUSIC;
  run(gt::music_state_set_10::address);
  EXPECT_EQ(psp_load_u32(MUSIC + 4), 10u);
  reg(R_A0) = MUSIC;
  run(gt::music_state_set_12::address);
  EXPECT_EQ(psp_load_u32(MUSIC + 4), 12u);
  EXPECT_EQ(psp_load_u32(MUSIC + 0), 77u);

  reg(R_A0) = MUSIC;
  reg(R_A1) = 0x3002A;
  run(gt::music_track_request::address);
  EXPECT_EQ(psp_load_u16(MUSIC + 0xC), 0x2Au);
  // A 32-bit store of 0x3002A would leave 3 here.
  EXPECT_EQ(psp_load_u16(MUSIC + 0xE), 0u);
  EXPECT_EQ(psp_load_u32(MUSIC + 0x10), 127u);
  EXPECT_EQ(psp_load_u32(MUSIC + 4), 12u);
}

}  // namespace
