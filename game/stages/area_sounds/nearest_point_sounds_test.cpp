// stage082's area sound: the nearer sound point gives the position (the earlier on a tie), the
// words are the last point's, the counter's multiples of the interval add the timed request, the
// kept request runs every time; the flag bit skips the kind switch; the special mode stops the
// voice (6, 192, 10) when it plays and skips the points; the descriptor walk runs always.
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/stage082.h"

namespace {

namespace eb = game::eboot;

// The object, the managers and the player stand at separate addresses, so the fakes can tell which
// pointer they were given.
constexpr u32 OBJECT = 0x09E00000, STATE = 0x09000000, SOUND_MANAGER = 0x08C00000, PLAYER_MANAGER = 0x09E10000,
              PLAYER = 0x09E20000;
constexpr u32 POINTS = 0x09D63700;

class NearestPointSoundTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    load_stage(game::stage082::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 1);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_float(PLAYER + GAME_ACTOR_POSITION, 0.0f);
    psp_store_float(PLAYER + GAME_ACTOR_POSITION_Z, 0.0f);
    // Both default distances from the player at the origin are whole (3-4-5 and 6-8-10), so the
    // first point is clearly the nearer.
    point(0, 4, 3.0f, 4.0f);  // 5 away
    point(1, 4, 6.0f, 8.0f);  // 10 away
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = PLAYER;
    });
    fake_fn(eb::byte46_kind_switch::address, [this] {
      ++switches;
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = kind;
    });
    fake_fn(eb::voice_query_positive::address, [this] {
      ++queries;
      EXPECT_EQ((std::vector<u32>{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}),
                (std::vector<u32>{SOUND_MANAGER, 6, 192, 10}));
      reg(R_V0) = voice;
    });
    fake_fn(eb::voice_op_by_t0::address, [this] {
      ++stops;
      EXPECT_EQ((std::vector<u32>{reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}),
                (std::vector<u32>{SOUND_MANAGER, 6, 192, 10, 0}));
    });
    fake_fn(eb::sound_effect_request_at::address, [this] {
      const u32 sp = reg(R_SP);
      timed.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T3), psp_load_u32(sp),
                       psp_load_u32(sp + 4), psp_load_u32(sp + 8)});
      // The position vector has to sit at sp + 64, since position() reads it from there.
      EXPECT_EQ(reg(R_T2), sp + 64);
      EXPECT_EQ(sp, STACK_TOP - 96);
      EXPECT_EQ(psp_load_u32(sp + 44), GuestTest::RETURN_POINT);
      // Spoils the first stack word, so the kept request sees 0 there only if the method stores it
      // again after this call.
      psp_store_u32(sp, 0xDEAD);  // the method writes the stack word anew afterwards
      position();
    });
    fake_fn(eb::sound_effect_request_at_b::address, [this] {
      kept.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T2), reg(R_T3), psp_load_u32(reg(R_SP))});
      EXPECT_EQ(reg(R_T1), reg(R_SP) + 64);
      position();
    });
    fake_fn(eb::area_descriptor_walk::address, [this] {
      ++walks;
      EXPECT_EQ(reg(R_A0), OBJECT);
      // A marker result: run() expects it in v0, which shows nothing after the walk overwrites
      // that register.
      reg(R_V0) = 0x3A1C;
    });
  }
  // Writes one 32-byte record. The bank, id and extra word carry the point's index, so a request
  // shows whose words it used: 0xB1 is the second point's bank.
  void point(u32 i, u32 interval, f32 x, f32 z) {
    const u32 p = POINTS + 32 * i;
    psp_store_u32(p, interval);
    psp_store_u32(p + 4, 0xB0 + i);
    psp_store_u32(p + 8, 0x50 + i);
    psp_store_u32(p + 12, 0xE0 + i);
    psp_store_float(p + 16, x);
    // The request's position is expected to hold 0 in its second component, so 99 there would show
    // that this word had been copied.
    psp_store_float(p + 20, 99.0f);  // not read
    psp_store_float(p + 24, z);
  }
  // Reads the vector while the method's frame is still open. Both request fakes call it, so after
  // a run got holds what the later request saw.
  void position() {
    got.clear();
    for (u32 k = 0; k < 16; k += 4) got.push_back(psp_load_float(reg(R_SP) + 64 + k));
  }
  // Clears the counters and records but not got, kind or voice. The walk is expected once on every
  // path, so the check stands here for all the tests.
  void run(u32 flags, u16 counter) {
    psp_store_u32(STATE + GAME_STATE_FLAGS, flags);
    psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, counter);
    switches = queries = stops = walks = 0;
    timed.clear();
    kept.clear();
    reg(R_A0) = OBJECT;
    call(0x09D63120);
    EXPECT_EQ(walks, 1);
    EXPECT_EQ(reg(R_V0), 0x3A1Cu);
  }
  // With kind 0 the special mode is off, so tests that leave it alone reach the points.
  u32 kind = 0, voice = 0;
  int switches = 0, queries = 0, stops = 0, walks = 0;
  std::vector<std::vector<u32>> timed, kept;
  std::vector<f32> got;
};

// The position is the first point's (distance 5 against 10), while bank, id and extra word are the
// second's, because the scan loads the words of each point it examines. Counter 8 is a multiple of
// interval 4, so the timed request is made too.
TEST_F(NearestPointSoundTest, TheNearerPointsPlaceWithTheLastPointsWords) {
  run(0, 8);
  EXPECT_EQ(switches, 1);
  ASSERT_EQ(timed.size(), 1u);
  EXPECT_EQ(timed[0], (std::vector<u32>{SOUND_MANAGER, 0xB1, 0x51, 0, 192, 10, 0xE1, 0, 0, 0}));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0], (std::vector<u32>{SOUND_MANAGER, 0xB1, 0, 192, 10, 0xE1, 0, 0}));
  EXPECT_EQ(got, (std::vector<f32>{3.0f, 0.0f, 4.0f, 0.0f}));
}

// The comparison is strict, so an equal distance of 5 does not replace the first point. At (1, 1)
// the distance is about 1.41 and the second point wins.
TEST_F(NearestPointSoundTest, ATieKeepsTheFirstPointAndTheSecondWinsWhenNearer) {
  point(1, 4, -3.0f, -4.0f);  // 5 away too
  run(0, 0);
  EXPECT_EQ(got, (std::vector<f32>{3.0f, 0.0f, 4.0f, 0.0f}));
  point(1, 4, 1.0f, 1.0f);
  run(0, 0);
  EXPECT_EQ(got, (std::vector<f32>{1.0f, 0.0f, 1.0f, 0.0f}));
}

TEST_F(NearestPointSoundTest, TheTimedRequestFollowsTheIntervalOfTheLastPoint) {
  struct Case {
    u32 interval;
    u16 counter;
    size_t timed;
  };
  // Only the second point's interval varies; the first keeps 4. Counter 7 with interval 1
  // therefore fires, though 7 is no multiple of 4, and so does 0xFFFE with interval 2. An interval
  // of 0 leaves the counter itself as the remainder: 5 stays silent, 0 fires.
  const Case cases[] = {{4, 0, 1}, {4, 8, 1}, {4, 9, 0}, {2, 1, 0}, {2, 0xFFFE, 1}, {1, 7, 1}, {0, 5, 0}, {0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << " " << c.counter);
    point(1, c.interval, 6.0f, 8.0f);
    run(0, c.counter);
    EXPECT_EQ(timed.size(), c.timed);
    EXPECT_EQ(kept.size(), 1u);
  }
}

TEST_F(NearestPointSoundTest, TheSpecialModeStopsThePlayingVoiceInstead) {
  struct Case {
    u32 flags, kind, voice;
    int switches, queries, stops;
    size_t kept;
  };
  // Only the low byte of the switch's result counts: 0x201 means the special mode, 0x100 does not.
  // A silent voice is queried but not stopped. Flags 3 acts like 1, since only bit 0 is tested.
  const Case cases[] = {
      {0, 1, 1, 1, 1, 1, 0}, {0, 0x201, 1, 1, 1, 1, 0}, {0, 1, 0, 1, 1, 0, 0},
      {0, 2, 1, 1, 0, 0, 1}, {0, 0x100, 1, 1, 0, 0, 1},
      {1, 1, 1, 0, 0, 0, 1}, {3, 1, 1, 0, 0, 0, 1},  // the flag bit: no switch, the points run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.kind << " " << c.voice);
    kind = c.kind;
    voice = c.voice;
    // Counter 3 is no multiple of 4, so no timed request is due, and the kept request alone tells
    // whether the points ran.
    run(c.flags, 3);
    EXPECT_EQ(switches, c.switches);
    EXPECT_EQ(queries, c.queries);
    EXPECT_EQ(stops, c.stops);
    EXPECT_EQ(kept.size(), c.kept);
  }
}

TEST_F(NearestPointSoundTest, NoLocalPlayerSkipsThePointsAndTheRequests) {
  // Takes the place of the fixture's fake. Counter 0 is a multiple of the interval, so with a
  // player both requests would be made, and their absence comes from the null player alone.
  fake_fn(eb::player_table_get::address, [this] { reg(R_V0) = 0; });
  run(0, 0);
  EXPECT_TRUE(timed.empty());
  EXPECT_TRUE(kept.empty());
}

}  // namespace
