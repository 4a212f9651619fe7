// The fading spots: the initialiser's white option, the start's two spots (rolled points, the
// second spot 30 frames later), the update's move to a new point, the queueing and the draw's
// fades and drift.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/fading_spots.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Exercises the life of one fading spots record: the initialiser links it to its creation record,
// the start rolls both spots, the update steps their progress and the draw turns progress into
// opacity and drift. The record, its parameters and a table of five points are built in guest
// memory, and the routines run by address with their callees faked. Random results come from one
// queue, consumed strictly in call order, so a test's rolls also fix which value serves as a point
// and which as a duration. State changes are seen through the handler words in the record.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 POINTS = 0x08D80000;
constexpr u32 OLD_HANDLER = 0x0A000000;

class FadingSpotsTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Each word gets a mark carrying its own offset, such as 0x77770010 at +16, so a field used
    // without being set up is easy to recognise.
    for (u32 a = RECORD; a < RECORD + 96; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    // A handler takes three words; giving each its own value shows which of them a state change
    // replaced.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_float(PARAMS + AREA_FADING_SPOTS_PLACEMENT_DRIFT, 60.0f);
    psp_store_u16(PARAMS + AREA_FADING_SPOTS_PLACEMENT_FADE, 10);
    // With a fade of 10 this makes the shortest duration 40 + 2 * 10 = 60, and the extra range of
    // 16 adds 0 to 15.
    psp_store_u16(PARAMS + AREA_FADING_SPOTS_PLACEMENT_HOLD, 40);
    psp_store_u16(PARAMS + AREA_FADING_SPOTS_PLACEMENT_EXTRA, 16);
    // Larger than a byte on purpose: the colour and alpha calls must get 0x0107 whole, while the
    // model draw gets it masked to 0x07.
    psp_store_u16(PARAMS + AREA_FADING_SPOTS_PLACEMENT_GROUP, 0x0107);
    psp_store_u16(PARAMS + AREA_FADING_SPOTS_PLACEMENT_POINTS, 5);
    psp_store_u32(PARAMS + AREA_FADING_SPOTS_PLACEMENT_TABLE, POINTS);
    for (u32 p = 0; p < 5; ++p) {
      // Point p is (100p, 100p + 1, 100p + 2, 100p + 3), so point 2 is 200, 201, 202, 203 and a
      // coordinate names both its point and its axis.
      for (u32 i = 0; i < 4; ++i) psp_store_float(POINTS + 16 * p + 4 * i, 100.0f * static_cast<f32>(p) + static_cast<f32>(i));
    }
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      // Guards front() and pop_front(), which are undefined on an empty deque. The assertion
      // leaves only this lambda, so the guest routine carries on with whatever v0 held.
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
  }
  static u32 half(u32 i, u32 field) { return psp_load_u16(RECORD + AREA_FADING_SPOTS_SPOTS + FADING_SPOT_SIZE * i + field); }
  // Takes point, progress, duration in that order, and the values are stored as halfwords.
  static void set_spot(u32 i, u32 point, u32 progress, u32 duration) {
    const u32 s = RECORD + AREA_FADING_SPOTS_SPOTS + FADING_SPOT_SIZE * i;
    psp_store_u16(s + FADING_SPOT_POINT, point);
    psp_store_u16(s + FADING_SPOT_PROGRESS, progress);
    psp_store_u16(s + FADING_SPOT_DURATION, duration);
  }
  std::deque<u32> rolls;
};

TEST_F(FadingSpotsTest, InitKeepsTheOptionsAndWhitensOnRequest) {
  // Bit 2 alone asks for white: 3 sets only the two drift bits and must not whiten, while 4 and
  // all ones must.
  for (u32 options : {0u, 3u, 4u, 0xFFFFFFFFu}) {
    psp_store_u32(PARAMS, options);
    put_handler(FADING_SPOTS_START_STATE, 0x0C000000);
    u32 whitened = 0;
    fake_fn(eb::model_part_color2_set::address, [&] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0x0107u);
      EXPECT_EQ(reg(R_A2), 255u);
      EXPECT_EQ(reg(R_A3), 255u);
      EXPECT_EQ(reg(R_T0), 255u);
      ++whitened;
    });
    reg(R_A0) = RECORD;
    reg(R_A1) = PARAMS;
    // The fixture already stored PARAMS here; clearing it makes the check below depend on the
    // initialiser's own store.
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, 0);
    run(gs::area_fading_spots_init::address);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_FADING_SPOTS_OPTIONS), options);
    // The last of the three handler words, so the start state has to be installed as a whole and
    // not just its first word.
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 8), 0x0C000002u);
    EXPECT_EQ(whitened, (options & 4) != 0 ? 1u : 0u) << options;
  }
}

// Spot 0 rolls its point from 0, spot 1 from spot 0's point (1 when that was 0); durations are
// hold + 2 fades + roll mod extra, the second 30 frames longer.
TEST_F(FadingSpotsTest, StartPlacesBothSpotsOutOfStep) {
  // The rolls are listed in the order drawn: point 0, duration 0, point 1, duration 1.
  struct Case {
    u32 extra;
    std::vector<u32> rolls;
    u32 point0, point1, duration0, duration1;
  };
  // First row: 7 mod 5 = 2 and 60 + 20 mod 16 = 64, then (2 + 9) mod 5 = 1 and 60 + 33 mod 16 + 30
  // = 91. In the second, 10 mod 5 = 0 carries on as 1, so the next point is (1 + 4) mod 5 = 0 and
  // not 4; both spots may thus share a point.
  const Case cases[] = {
      {16, {7, 20, 9, 33}, 2, (2 + 9) % 5, 60 + 4, 60 + 1 + 30},
      {16, {10, 5, 4, 17}, 0, (1 + 4) % 5, 60 + 5, 60 + 1 + 30},  // a point of 0 steps on from 1
      {0, {3, 1000, 2, 7}, 3, 0, 60 + 1000, 60 + 7 + 30},        // no extra range: the whole roll
  };
  for (const Case& c : cases) {
    psp_store_u16(PARAMS + AREA_FADING_SPOTS_PLACEMENT_EXTRA, c.extra);
    for (u32 i = 0; i < 4; ++i) psp_store_float(PARAMS + AREA_FADING_SPOTS_PLACEMENT_QUEUE_AT + 4 * i, 5.0f + static_cast<f32>(i));
    // Stale values that the start must overwrite: 9 is no valid index among five points, and a
    // progress left at 9 would begin the spot part of the way through.
    set_spot(0, 9, 9, 9);
    set_spot(1, 9, 9, 9);
    rolls.assign(c.rolls.begin(), c.rolls.end());
    put_handler(FADING_SPOTS_RUN_STATE, 0x0B000000);
    u32 slot_calls = 0;
    fake_fn(SLOT_24_FN, [&] {
      EXPECT_EQ(reg(R_A0), RECORD);
      ++slot_calls;
    });
    reg(R_A0) = RECORD;
    run(gs::area_fading_spots_start::address);
    // Together with the fake's own assertion this fixes the number of draws at exactly four.
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(slot_calls, 1u);
    EXPECT_EQ(half(0, FADING_SPOT_POINT), c.point0);
    EXPECT_EQ(half(1, FADING_SPOT_POINT), c.point1);
    EXPECT_EQ(half(0, FADING_SPOT_DURATION), c.duration0);
    EXPECT_EQ(half(1, FADING_SPOT_DURATION), c.duration1);
    EXPECT_EQ(half(0, FADING_SPOT_PROGRESS), 0u);
    EXPECT_EQ(half(1, FADING_SPOT_PROGRESS), 0u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_float(RECORD + AREA_FADING_SPOTS_POSITION + 4 * i), 5.0f + static_cast<f32>(i));
    // Seeing the run state here shows that the handler was switched as well as the leaf's own slot
    // called.
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
  }
}

// A spot moves on only on the update after its progress passes its duration.
TEST_F(FadingSpotsTest, UpdateMovesASpotOnPastItsDuration) {
  // Progress is raised before it is compared, and the comparison is strict: 63 becomes 64, which
  // does not exceed 64, so spot 0 stays. Spot 1 reaches 65 and moves, and it alone consumes the
  // two rolls.
  set_spot(0, 3, 63, 64);
  set_spot(1, 4, 64, 64);
  rolls = {12, 21};  // spot 1: point 12 mod 5, duration 60 + 21 mod 16
  reg(R_A0) = RECORD;
  run(gs::area_fading_spots_update::address);
  EXPECT_EQ(half(0, FADING_SPOT_PROGRESS), 64u);
  EXPECT_EQ(half(0, FADING_SPOT_POINT), 3u);
  EXPECT_EQ(half(1, FADING_SPOT_POINT), 2u);
  EXPECT_EQ(half(1, FADING_SPOT_DURATION), 65u);
  EXPECT_EQ(half(1, FADING_SPOT_PROGRESS), 0u);
  // Now spot 0 goes from 64 to 65 and moves: point 4 mod 5 = 4, duration 60 + 3 = 63. Spot 1 only
  // steps from 0 to 1 and draws nothing.
  rolls = {4, 3};
  // a0 has to be loaded again, because the random calls inside the first update overwrote it with
  // the work area.
  reg(R_A0) = RECORD;
  run(gs::area_fading_spots_update::address);
  EXPECT_EQ(half(0, FADING_SPOT_POINT), 4u);
  EXPECT_EQ(half(0, FADING_SPOT_DURATION), 63u);  // no 30 frames here
  EXPECT_EQ(half(0, FADING_SPOT_PROGRESS), 0u);
  EXPECT_EQ(half(1, FADING_SPOT_PROGRESS), 1u);
  EXPECT_TRUE(rolls.empty());
}

TEST_F(FadingSpotsTest, QueuesInLayerSixAtItsPosition) {
  // Makes the running state equal to the handler words the fixture put in the record, which is the
  // condition for queueing.
  put_handler(FADING_SPOTS_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, FADING_SPOTS_RUNNING_STATE);
  EXPECT_EQ(queue(gs::area_fading_spots_submit::address, RECORD),
            (std::vector<Queued>{{6, RECORD + AREA_FADING_SPOTS_POSITION, 1}}));
  // Changing the state's first word is enough to break the match, so the record is no longer
  // queued.
  psp_store_u32(FADING_SPOTS_RUNNING_STATE, 1);
  EXPECT_TRUE(queue(gs::area_fading_spots_submit::address, RECORD).empty());
}

// The opacity by progress p of duration d with fade f: p / f x 255 while fading in, 255 while
// d - f >= p, then (d - p) / f x 255; the drift moves x (or z) by p / d of the whole distance.
TEST_F(FadingSpotsTest, DrawFadesAndDriftsBothSpots) {
  struct Case {
    u32 options, fade, progress, duration;
    u32 alpha;
    f32 x, z;
  };
  // Fractions are cut off: 5 / 10 * 255 = 127.5 gives 127, and (15 - 12) / 10 * 255 = 76.5 gives
  // 76. The rise is tested first, so progress 4 of 6 with fade 10 gives 102 although the fall
  // would apply too. A fade of 0 skips both divisions at progress 0. Drift is 60 / 64 * 16 = 15,
  // and with both option bits set x wins.
  const Case cases[] = {
      {0, 10, 5, 64, 127, 200, 202},          {0, 10, 10, 64, 255, 200, 202},
      {0, 10, 54, 64, 255, 200, 202},         {0, 10, 59, 64, 127, 200, 202},
      {0, 10, 64, 64, 0, 200, 202},           {0, 0, 0, 64, 255, 200, 202},
      {0, 10, 12, 15, 76, 200, 202},          // d between f and 2f: straight to (d - p) / f
      {0, 10, 4, 6, 102, 200, 202},           // d below f
      {1, 10, 16, 64, 255, 200 + 15, 202},    {2, 10, 16, 64, 255, 200, 202 + 15},
      {3, 10, 16, 64, 255, 200 + 15, 202},
  };
  for (const Case& c : cases) {
    psp_store_u32(RECORD + AREA_FADING_SPOTS_OPTIONS, c.options);
    psp_store_u16(PARAMS + AREA_FADING_SPOTS_PLACEMENT_FADE, c.fade);
    set_spot(0, 2, c.progress, c.duration);
    // Spot 1 keeps progress 0 in each row, so its drift is 0 even with the options set, and its x
    // and z stay at 400 and 402.
    set_spot(1, 4, 0, 64);
    // The draw moves the list cursor on, so it is rewound for each row to keep the command words
    // at fixed places.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    std::vector<std::vector<f32>> matrices;
    std::vector<u32> alphas;
    clear_lines();
    // The matrix is copied during the call, because both spots build theirs in the same stack
    // frame and the second overwrites the first.
    fake_line(eb::world_matrix_scaled_load::address, "matrix", 0, [&] {
      EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
      std::vector<f32> m;
      for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
      matrices.push_back(m);
    });
    fake_line(eb::model_part_alpha_set::address, "alpha", 0, [&] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0x0107u);
      alphas.push_back(reg(R_A2));
    });
    fake_line(eb::model_draw::address, "draw", 0, [&] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      EXPECT_EQ(reg(R_A3), 0x07u);
    });
    reg(R_A0) = RECORD;
    run(gs::area_fading_spots_draw::address);
    // Both spots use one model and group, so each spot's matrix and alpha must be set just before
    // its own draw; setting both alphas first would draw both spots with the second one.
    EXPECT_EQ(lines(), (std::vector<std::string>{"matrix", "alpha", "draw", "matrix", "alpha", "draw"}));
    ASSERT_EQ(matrices.size(), 2u);
    EXPECT_EQ(alphas[0], c.alpha) << c.progress << "/" << c.duration << " fade " << c.fade;
    EXPECT_EQ(alphas[1], c.fade == 0 ? 255u : 0u);
    // Compared with a float tolerance because the drift goes through a division; y is untouched by
    // drift and must match exactly.
    EXPECT_FLOAT_EQ(matrices[0][12], c.x);
    EXPECT_EQ(matrices[0][13], 201.0f);
    EXPECT_FLOAT_EQ(matrices[0][14], c.z);
    // The point's fourth word is 203, so a 1 here shows that the matrix does not take it over.
    EXPECT_EQ(matrices[0][15], 1.0f);
    // Indices 0, 5 and 10 are the diagonal, so the matrix has no rotation or scale of its own; the
    // scale is passed separately in a1.
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(matrices[0][i], i % 5 == 0 ? 1.0f : 0.0f);
    EXPECT_EQ(matrices[1][12], 400.0f);
    EXPECT_EQ(matrices[1][14], 402.0f);
    // The faked calls write nothing to the list, so the two words sent before the loop and the two
    // sent after it lie side by side, 16 bytes in all.
    EXPECT_EQ(psp_load_u32(GE_LIST), 0xDBFF0006u);
    EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0xE7000001u);
    EXPECT_EQ(psp_load_u32(GE_LIST + 8), 0xDBFF8007u);
    EXPECT_EQ(psp_load_u32(GE_LIST + 12), 0xE7000000u);
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 16);
  }
}

TEST_F(FadingSpotsTest, DestructorUnwindsToTheBase) {
  reg(R_A0) = RECORD;
  // The flag is ignored, so even with 1 the record remains readable, and its table word ends as
  // the base's.
  reg(R_A1) = 1;
  run(gs::area_fading_spots_destruct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
  // A null record is allowed and comes back as 0.
  reg(R_A0) = 0;
  run(gs::area_fading_spots_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
