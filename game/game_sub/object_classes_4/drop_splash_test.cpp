// The falling drop and ring: the start's wait, the choice of a spot ahead of the camera and its
// zones, the fall, the ring, the retries, the queueing and the draw's fades.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/eboot/graphics_base/camera_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/drop_splash.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the drop's start, update, submit, draw, init and destruct entry points on a record laid out
// in guest memory, then checks the fields they leave behind. The fixture lays out one record, its
// placement, a camera and a display list cursor, and replaces the random call with a scripted
// queue of rolls. An update test sets state and counter, queues the rolls that the path should
// consume in order, and runs the update. State runs 0 waiting, 1 falling, 2 ring, then back to 0.
// The drawing and queueing tests capture the calls made instead of rendering.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 ZONES = 0x08D80000;
constexpr u32 CAMERA = 0x08E00000;
constexpr u32 OLD_HANDLER = 0x0A000000;

class DropSplashTest : public CallLinesOf<AreaLeafTest> {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Each word gets a distinct non-zero pattern, so a field that a test expects to be zero or
    // newly set cannot pass on cleared memory.
    for (u32 a = RECORD; a < RECORD + 96; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The high bytes are set on purpose: the alpha call receives the whole halfword (0x0105 is
    // 261) while the draw call receives only the low byte (5).
    psp_store_u16(PARAMS + AREA_DROP_SPLASH_PLACEMENT_DROP_GROUP, 0x0105);
    psp_store_u16(PARAMS + AREA_DROP_SPLASH_PLACEMENT_RING_GROUP, 0x0206);
    psp_store_u32(PARAMS + AREA_DROP_SPLASH_PLACEMENT_ZONE_TABLE, ZONES);
    // The camera at (1000, 80, 2000) looking along -z: its row 2 is +z.
    const f32 row2[4] = {0, 0, 1, 0}, row3[4] = {1000, 80, 2000, 1};
    // A matrix row is 16 bytes, so +32 and +48 are rows 2 and 3. The update takes its heading from
    // row 2 and the spot's origin from row 3, leaving out the camera's height of 80.
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(CAMERA + CAMERA_TO_WORLD + 32 + 4 * i, row2[i]);
      psp_store_float(CAMERA + CAMERA_TO_WORLD + 48 + 4 * i, row3[i]);
    }
    // Each random call takes the next scripted roll. An unexpected call finds the queue empty and
    // fails before front() is read.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
  }
  // A zone is a 32-byte entry: centre in the first three floats and, at +16, the squared radius,
  // which the update compares with the squared distance without taking a root.
  static void zone(u32 i, f32 x, f32 y, f32 z, f32 r2) {
    const f32 c[3] = {x, y, z};
    for (u32 k = 0; k < 3; ++k) psp_store_float(ZONES + 32 * i + 4 * k, c[k]);
    psp_store_float(ZONES + 32 * i + 16, r2);
  }
  static u32 state() { return psp_load_u16(RECORD + AREA_DROP_SPLASH_STATE); }
  // Sign-extended as in the update, because a wait that starts at 0 is decremented to -1 before
  // the spot is tried.
  static s32 counter() { return static_cast<s16>(psp_load_u16(RECORD + AREA_DROP_SPLASH_COUNTER)); }
  static f32 fl(u32 offset) { return psp_load_float(RECORD + offset); }
  // A count of 1 or 0 makes the next update try a spot; 2 or more only counts down.
  static void waiting(u32 count) {
    psp_store_u16(RECORD + AREA_DROP_SPLASH_STATE, 0);
    psp_store_u16(RECORD + AREA_DROP_SPLASH_COUNTER, count);
  }
  void update() {
    reg(R_A0) = RECORD;
    run(gs::area_drop_splash_update::address);
  }
  std::deque<u32> rolls;
};

TEST_F(DropSplashTest, StartWaitsTenToFortyOneFrames) {
  put_handler(DROP_SPLASH_RUN_STATE, 0x0B000000);
  // Begins as the ring, so the state of 0 checked below must come from the start.
  psp_store_u16(RECORD + AREA_DROP_SPLASH_STATE, 2);
  // The roll is masked to 31 and 10 is added, which gives the longest wait, 41.
  rolls = {0xFF};
  reg(R_A0) = RECORD;
  run(gs::area_drop_splash_start::address);
  EXPECT_EQ(counter(), 41);
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
}

// With the camera looking along -z and no spread, the spot lies the roll's distance ahead along
// -z; a zone holding it (strictly inside) starts the fall; one more zone holding it skips it.
TEST_F(DropSplashTest, TheSpotAheadOfTheCameraMustLieInAZone) {
  struct Case {
    u32 spread_roll, distance_roll;
    u32 zones;
    f32 r2;
    u32 state;
    s32 counter;
  };
  const Case cases[] = {
      {8191, 50, 1, 1.0f, 1, 0},    // spot (1000, 0, 1500): inside the first zone
      {8191, 50, 1, 0.001f, 0, 7},  // just outside the sphere: a retry of 7
      {8191, 50, 2, 1.0f, 2, 0},    // inside both zones: straight to the ring
      {8191, 50, 0, 1.0f, 0, 7},    // no zones: a retry
  };
  for (const Case& c : cases) {
    psp_store_u16(PARAMS + AREA_DROP_SPLASH_PLACEMENT_ZONES, c.zones);
    // The distance is 450 + 50 = 500, so z is 2000 - 500 = 1500. Rounding the heading leaves it
    // one 65,536th of a turn off, which moves x by about 0.05. The squared distance of about
    // 0.0023 is inside 1.0 but outside 0.001.
    zone(0, 1000, 0, 1500, c.r2);
    // Half a unit further along z, this zone also holds the spot. The loop does not stop at the
    // first match, so two matches raise the state from 0 to 2.
    zone(1, 1000, 0, 1500.5f, 1.0f);
    waiting(1);
    rolls = {c.spread_roll, c.distance_roll};
    // Only a failed try draws a third roll; 0x17 masked to 15 gives the retry of 7.
    if (c.state == 0) rolls.push_back(0x17);
    update();
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(state(), c.state) << c.zones << " " << c.r2;
    EXPECT_EQ(counter(), c.counter);
    if (c.state != 0) {
      EXPECT_NEAR(fl(AREA_DROP_SPLASH_SPOT), 1000.0f, 0.1f);
      EXPECT_EQ(fl(AREA_DROP_SPLASH_SPOT + 4), 0.0f);
      EXPECT_NEAR(fl(AREA_DROP_SPLASH_SPOT + 8), 1500.0f, 0.1f);
      EXPECT_EQ(fl(AREA_DROP_SPLASH_SPOT + 12), 0.0f);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_DROP_SPLASH_POSITION), psp_load_u32(RECORD + AREA_DROP_SPLASH_SPOT));
    }
  }
}

// The spread turns the spot about the camera by up to 8,192 either way (about 45 degrees).
TEST_F(DropSplashTest, TheSpreadTurnsTheSpotAboutTheCamera) {
  psp_store_u16(PARAMS + AREA_DROP_SPLASH_PLACEMENT_ZONES, 1);
  // A squared radius this large holds every spot tried here, so only the direction is under test.
  zone(0, 0, 0, 0, 1e12f);
  for (const auto& [spread, dx, dz] : {std::tuple{8191u, 0.0, -1.0}, std::tuple{0x3FFFu, 0.7071, -0.7071}, std::tuple{0u, -0.7071, -0.7071}}) {
    // The previous pass left the record falling, so it must be put back to waiting or the update
    // would not roll a spot.
    waiting(0);
    rolls = {spread, 1023};  // the farthest: 1,473
    update();
    // Subtracting a double keeps a spread of 0 at -8191 instead of wrapping as unsigned. A spread
    // of 0x3FFF gives 8192, an eighth of a turn.
    const double a = (spread - 8191.0) * 2 * 3.14159265358979 / 65536.0;
    EXPECT_NEAR(fl(AREA_DROP_SPLASH_SPOT), 1000 - 1473 * std::sin(a), 0.5) << spread;
    EXPECT_NEAR(fl(AREA_DROP_SPLASH_SPOT + 8), 2000 - 1473 * std::cos(a), 0.5) << spread;
    EXPECT_NEAR(fl(AREA_DROP_SPLASH_SPOT), 1000 + 1473 * -dx, 1.5) << spread;
    EXPECT_NEAR(fl(AREA_DROP_SPLASH_SPOT + 8), 2000 + 1473 * dz, 1.5) << spread;
  }
}

// The wait counts down; the update that reaches 0 tries a spot; a retry countdown of 0 tries
// again on the next update.
TEST_F(DropSplashTest, TheWaitCountsDownToATry) {
  psp_store_u16(PARAMS + AREA_DROP_SPLASH_PLACEMENT_ZONES, 0);
  waiting(2);
  // No rolls are queued, so a try made one update early would fail in the random fake.
  update();
  EXPECT_EQ(counter(), 1);
  rolls = {0, 0, 0x10};  // spread, distance, retry 0
  update();
  EXPECT_EQ(counter(), 0);
  rolls = {0, 0, 3};
  update();
  EXPECT_EQ(counter(), 3);
  EXPECT_TRUE(rolls.empty());
}

// Falling: 30 frames from 1,000 above the spot; the 30th resets the counter and draws at the
// spot + 1,000. The ring: 60 frames at the spot, then a wait of 0 to 63.
TEST_F(DropSplashTest, TheFallAndTheRing) {
  psp_store_u16(RECORD + AREA_DROP_SPLASH_STATE, 1);
  psp_store_u16(RECORD + AREA_DROP_SPLASH_COUNTER, 0);
  const f32 spot[4] = {10, 5, 30, 0};
  for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_DROP_SPLASH_SPOT + 4 * i, spot[i]);
  for (s32 n = 1; n <= 29; ++n) {
    update();
    ASSERT_EQ(state(), 1u);
    ASSERT_EQ(counter(), n);
    // Exact equality holds because this repeats the update's operations in the same order with the
    // same step bits. At n = 29 the height is about 38.3.
    ASSERT_EQ(fl(AREA_DROP_SPLASH_POSITION + 4), 5.0f + 1000.0f - static_cast<f32>(n) * std::bit_cast<f32>(0x42055555u));
    ASSERT_EQ(fl(AREA_DROP_SPLASH_POSITION), 10.0f);
    ASSERT_EQ(fl(AREA_DROP_SPLASH_POSITION + 8), 30.0f);
  }
  update();
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(counter(), 0);
  // The counter is reset before the height is computed, so the last falling update subtracts
  // nothing from 1005. The next update, as the ring, brings it down to 5.
  EXPECT_EQ(fl(AREA_DROP_SPLASH_POSITION + 4), 1005.0f);
  for (s32 n = 1; n <= 59; ++n) {
    update();
    ASSERT_EQ(state(), 2u);
    ASSERT_EQ(fl(AREA_DROP_SPLASH_POSITION + 4), 5.0f);
  }
  rolls = {0xFF};
  update();
  EXPECT_EQ(state(), 0u);
  EXPECT_EQ(counter(), 63);
  // States outside 0 to 2 go straight to the exit, so the counter keeps its 63 and no roll is
  // taken.
  for (u32 s : {3u, 0xFFFFu}) {
    psp_store_u16(RECORD + AREA_DROP_SPLASH_STATE, s);
    update();
    EXPECT_EQ(counter(), 63);
  }
}

TEST_F(DropSplashTest, QueuesWhileShownInItsLayers) {
  // The same value that SetUp put in the record's first handler word, so the running state counts
  // as installed.
  put_handler(DROP_SPLASH_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, DROP_SPLASH_RUNNING_STATE);
  for (u32 s : {0u, 1u, 2u, 3u}) {
    psp_store_u16(RECORD + AREA_DROP_SPLASH_STATE, s);
    const std::vector<Queued> want = s == 1 ? std::vector<Queued>{{7, RECORD + AREA_DROP_SPLASH_POSITION, 0}}
                                     : s == 2 ? std::vector<Queued>{{6, RECORD + AREA_DROP_SPLASH_POSITION, 0}}
                                              : std::vector<Queued>{};
    EXPECT_EQ(queue(gs::area_drop_splash_submit::address, RECORD), want) << s;
  }
}

// Falling the drop fades in 8.5 a frame; the ring fades out 4.25 a frame while it spreads.
TEST_F(DropSplashTest, DrawFadesTheDropInAndTheRingOut) {
  std::vector<f32> m;
  // The matrix lives in the draw's stack frame, so it is copied out during the call.
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    m.clear();
    for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  logged_line(eb::model_part_alpha_set::address, "alpha", [](const guest_call& c) {
    return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
  }, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
  });
  logged_line(eb::model_draw::address, "draw", [](const guest_call& c) {
    return c.name + " " + std::to_string(c.arg(3));
  }, [&] {
    EXPECT_EQ(reg(R_A2), MODEL_SET);
  });
  for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + AREA_DROP_SPLASH_POSITION + 4 * i, 1.0f + static_cast<f32>(i));
  struct Case {
    u32 state, t;
    std::vector<std::string> log;
    f32 scale;
    std::vector<u32> words;
  };
  // Alpha is truncated: 29 * 8.5 = 246.5 gives 246, and 59 * 4.25 = 250.75 gives 255 - 250 = 5.
  // Only the ring emits 0xE7000001, while both states end with the same two words.
  const Case cases[] = {
      {1, 0, {"alpha 261 0", "draw 5"}, 1.0f, {0xDBFF0006, 0xDBFF8007, 0xE7000000}},
      {1, 29, {"alpha 261 246", "draw 5"}, 1.0f, {0xDBFF0006, 0xDBFF8007, 0xE7000000}},
      {2, 0, {"alpha 518 255", "draw 6"}, 0.0f, {0xDBFF0006, 0xE7000001, 0xDBFF8007, 0xE7000000}},
      {2, 59, {"alpha 518 5", "draw 6"}, 59 * std::bit_cast<f32>(0x3C888889u), {0xDBFF0006, 0xE7000001, 0xDBFF8007, 0xE7000000}},
  };
  for (const Case& c : cases) {
    clear_log();
    // Rewinding the cursor makes the words read back below belong to this case alone.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u16(RECORD + AREA_DROP_SPLASH_STATE, c.state);
    psp_store_u16(RECORD + AREA_DROP_SPLASH_COUNTER, c.t);
    reg(R_A0) = RECORD;
    run(gs::area_drop_splash_draw::address);
    EXPECT_EQ(lines(), c.log) << c.state << " " << c.t;
    std::vector<u32> words;
    for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) words.push_back(psp_load_u32(a));
    EXPECT_EQ(words, c.words);
    ASSERT_EQ(m.size(), 16u);
    // Elements 0 and 10 are the x and z scales and 5 is the height, which stays 1 so that the ring
    // spreads flat. Elements 12 to 14 hold the position.
    EXPECT_EQ(m[0], c.scale);
    EXPECT_EQ(m[5], 1.0f);
    EXPECT_EQ(m[10], c.scale);
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m[13], 2.0f);
    EXPECT_EQ(m[14], 3.0f);
  }
}

TEST_F(DropSplashTest, InitAndDestructorFollowTheFamily) {
  put_handler(DROP_SPLASH_START_STATE, 0x0C000000);
  reg(R_A0) = RECORD;
  // Differs from the placement that SetUp stored, so the check proves that the init wrote its
  // second argument.
  reg(R_A1) = PARAMS + 0x40;
  run(gs::area_drop_splash_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS + 0x40);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0C000000u);
  reg(R_A0) = RECORD;
  run(gs::area_drop_splash_destruct::address);
  // The destructor leaves the record's first word pointing at the node's vtable.
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
