// The scrolling layer set: the start's resets, the update's camera step, speed and camera
// scrolls with their wraps, the box fade and the drawing position, the queueing held by the
// area's flash, the draw's matrices, colours and GE words, and the overlay's square root and
// arc tangent copies.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/eboot/graphics_base/camera_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/scroll_layers.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest memory addresses for the blocks the routines read and write. The tests reach them through
// plain stores and loads, so each block needs its own range.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 MODEL_BLOCK = 0x08D78000;
constexpr u32 AREA_MANAGER = 0x08D90000;
constexpr u32 AREA_OBJECT = 0x08D98000;
constexpr u32 GAME_STATE = 0x08DB0000;
constexpr u32 PLAYER_MANAGER = 0x08DC0000;
constexpr u32 PLAYER = 0x08DD0000;
constexpr u32 CAMERA = 0x08E00000;
constexpr u32 TABLES = 0x08E20000;  // opacity, speed and camera tables 0x100 apart
constexpr u32 OLD_HANDLER = 0x0A000000;
constexpr u32 LIST_INDEX = 2;
// SetUp stores LIST_INDEX in the placement as well, so this address is the one the start has to
// work out: the base of the lists plus two whole list sizes.
constexpr u32 LIST = SCROLL_LAYERS_LISTS + AREA_SCROLL_LAYER_LIST_SIZE * LIST_INDEX;

// Builds one complete record in guest memory, with its placement, model, layer list, camera and
// player, and replaces the routines it calls with fakes. The tests change single fields, run one
// routine, and read the record back.
class ScrollLayersTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Each word of the record is filled with 0x77770000 plus its own offset, so a field the code
    // leaves alone can still be recognised later. This has to come before the stores below, which
    // overwrite part of the pattern.
    for (u32 a = RECORD; a < RECORD + 160; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    // The three handler words differ by one, so a copy or comparison that mixes up the words
    // shows.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(RECORD + AREA_SCROLL_LAYERS_LIST, LIST);
    psp_store_u32(MODEL + MODEL_INSTANCE_BLOCK, MODEL_BLOCK);
    // 40 mesh groups leave room for groups 10, 11 and 12, which three layers use when the first
    // group is 10.
    psp_store_u16(MODEL_BLOCK + MODEL_DATA_BLOCK_PARTS, 40);
    psp_store_u16(PARAMS + AREA_SCROLL_LAYERS_PLACEMENT_FIRST_GROUP, 10);
    psp_store_u16(PARAMS + AREA_SCROLL_LAYERS_PLACEMENT_LIST_INDEX, LIST_INDEX);
    psp_store_float(PARAMS + AREA_SCROLL_LAYERS_PLACEMENT_BOX_X_MIN, -100.0f);
    psp_store_float(PARAMS + AREA_SCROLL_LAYERS_PLACEMENT_BOX_Z_MIN, -50.0f);
    psp_store_float(PARAMS + AREA_SCROLL_LAYERS_PLACEMENT_BOX_X_MAX, 100.0f);
    psp_store_float(PARAMS + AREA_SCROLL_LAYERS_PLACEMENT_BOX_Z_MAX, 50.0f);
    layers({0, 0, 0}, 0);
    // The opacity, speed and camera table pointers lie one after the other in the list, so one
    // loop from the opacity field fills all three.
    for (u32 t = 0; t < 3; ++t) psp_store_u32(LIST + AREA_SCROLL_LAYER_LIST_OPACITY + 4 * t, TABLES + 0x100 * t);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER + AREA_MANAGER_AREA_OBJECT, AREA_OBJECT);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // Axes of an unrotated camera standing at (500, 60, -700); row 3 holds the point. Tests that
    // need a turn or another axis replace these rows.
    camera_rows({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {500, 60, -700, 1});
    // The fake reads the member at the time of the call, so a test can change the variant without
    // installing the fake again.
    fake_fn(eb::area_object_word_1092_get::address, [this] {
      EXPECT_EQ(reg(R_A0), AREA_MANAGER);
      reg(R_V0) = variant;
    });
    // Counts the calls as well as doing the rounding, which lets a test check whether the wrap ran
    // at all.
    fake_fn(eb::floorf_vfpu::address, [this] {
      ++floors;
      guest_regs.f[0] = std::floor(guest_regs.f[12]);
    }, {regs(R_V0)});
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = PLAYER;
    });
  }
  // The list's layer count and flags.
  static void layers(std::vector<u32> flags, u32 count) {
    // The count is independent of how many flags are given. Flags beyond the count are still
    // stored, so a test can show that the code ignores them.
    psp_store_u16(LIST + AREA_SCROLL_LAYER_LIST_COUNT, count);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(LIST + AREA_SCROLL_LAYER_LIST_FLAGS + 4 * i, i < flags.size() ? flags[i] : 0);
  }
  // Element variant + 3 x layer of table t (0 opacity, 1 speed, 2 camera).
  static void table(u32 t, u32 variant, u32 layer, f32 value) {
    // Each layer has a row of three floats, one for each variant. Variant 1 of layer 2 is element
    // 1 + 3 x 2 = 7, at byte 28.
    psp_store_float(TABLES + 0x100 * t + 4 * (variant + 3 * layer), value);
  }
  // Writes the four rows of the camera-to-world matrix, 16 bytes apart. Each vector must hold at
  // least four values.
  static void camera_rows(std::vector<f32> r0, std::vector<f32> r1, std::vector<f32> r2, std::vector<f32> r3) {
    const std::vector<f32>* rows[4] = {&r0, &r1, &r2, &r3};
    for (u32 r = 0; r < 4; ++r) {
      for (u32 i = 0; i < 4; ++i) psp_store_float(CAMERA + CAMERA_TO_WORLD + 16 * r + 4 * i, (*rows[r])[i]);
    }
  }
  static f32 fl(u32 offset) { return psp_load_float(RECORD + offset); }
  static void set(u32 offset, f32 v) { psp_store_float(RECORD + offset, v); }
  // Only the x and z of the player are stored, since the box has no height limits.
  static void player_at(f32 x, f32 z) {
    psp_store_float(PLAYER + 512, x);
    psp_store_float(PLAYER + 520, z);
  }
  void update() {
    reg(R_A0) = RECORD;
    run(gs::area_scroll_layers_update::address);
  }
  // Collects the words from the start of the list up to the cursor. A second draw in one test must
  // first put the cursor back, or the earlier words are returned too.
  std::vector<u32> ge_words() const {
    std::vector<u32> out;
    for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) out.push_back(psp_load_u32(a));
    return out;
  }
  u32 variant = 1;
  u32 floors = 0;
};

TEST_F(ScrollLayersTest, StartPicksTheListResetsTheLayersAndTheCameraReference) {
  // Clearing the pointer that SetUp stored proves that the start finds the list from the
  // placement's index.
  psp_store_u32(RECORD + AREA_SCROLL_LAYERS_LIST, 0);
  // Layer 0 is a speed layer and layer 1 a camera layer. The third has flags but lies past the
  // count of 2.
  layers({0x100 | 0x400, 0x200 | 0x800, 0x001}, 2);
  table(1, 1, 0, 0.125f);
  table(1, 1, 1, 0.5f);
  put_handler(SCROLL_LAYERS_RUN_STATE, 0x0B000000);
  reg(R_A0) = RECORD;
  run(gs::area_scroll_layers_start::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SCROLL_LAYERS_LIST), LIST);
  // A speed layer starts at the full speed of its variant, here element 1 of the speed table, so
  // no easing is needed after the start.
  EXPECT_EQ(fl(AREA_SCROLL_LAYERS_SPEED), 0.125f);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SCROLL_LAYERS_SPEED + 4), 0x77770074u);  // not a speed layer
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(fl(AREA_SCROLL_LAYERS_OPACITY + 4 * i), 0.0f);
    EXPECT_EQ(fl(AREA_SCROLL_LAYERS_U + 4 * i), 0.0f);
    EXPECT_EQ(fl(AREA_SCROLL_LAYERS_V + 4 * i), 0.0f);
  }
  // The third layer is past the count: untouched.
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SCROLL_LAYERS_OPACITY + 8), 0x7777006Cu);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SCROLL_LAYERS_U + 8), 0x77770084u);
  // The zeroed camera point and heading are what the first update measures its rise and turn from.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_SCROLL_LAYERS_CAMERA_POINT + 4 * i), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_LAYERS_HALF_96), 0u);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_LAYERS_HEADING), 0u);
  // The whole three-word handler is taken over, not just its first word.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i), 0x0B000000 + i);
  // No layers: only the list, the reference and the handler.
  layers({0x100}, 0);
  // The second run begins with the record as the first one left it, so the handler word checked at
  // the end already holds 0x0B000000.
  put_handler(SCROLL_LAYERS_RUN_STATE, 0);
  set(AREA_SCROLL_LAYERS_OPACITY, 0.75f);
  reg(R_A0) = RECORD;
  run(gs::area_scroll_layers_start::address);
  EXPECT_EQ(fl(AREA_SCROLL_LAYERS_OPACITY), 0.75f);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
}

// A speed layer eases its speed by 0.001 toward the variant's and moves u (or v) by it, keeping
// only the fraction (1.0 becomes 0.0).
TEST_F(ScrollLayersTest, SpeedLayersEaseTheirSpeedAndScrollTheChosenOffset) {
  // The first five values are the state before one update and the last three the state expected
  // after it.
  struct Case {
    u32 flags;
    f32 speed, goal, u, v;
    f32 want_speed, want_u, want_v;
  };
  // In the first row the speed goes from 0.0100 to 0.0110 and u from 0.25 to 0.261. In the second
  // a full step would pass 0.0105, so it lands on the goal. In the sixth, 0.25 - 0.5 = -0.25 has
  // the floor -1, and subtracting that gives 0.75. The last row shows that the speed eases even
  // when no offset is chosen.
  const Case cases[] = {
      {0x100 | 0x400, 0.0100f, 0.0200f, 0.25f, 0.5f, 0.0110f, 0.25f + 0.0110f, 0.5f},
      {0x100 | 0x400, 0.0100f, 0.0105f, 0.25f, 0.5f, 0.0105f, 0.25f + 0.0105f, 0.5f},  // stops at the goal
      {0x100 | 0x800, 0.0300f, 0.0200f, 0.25f, 0.5f, 0.0290f, 0.25f, 0.5f + 0.0290f},
      {0x100 | 0x800, 0.0300f, 0.0295f, 0.25f, 0.5f, 0.0295f, 0.25f, 0.5f + 0.0295f},
      {0x100 | 0xC00, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f},     // u wins; 1.0 wraps to 0
      {0x100 | 0x400, -0.5f, -0.5f, 0.25f, 0.5f, -0.5f, 0.75f, 0.5f},  // below 0 wraps up
      {0x100, 0.01f, 0.02f, 0.25f, 0.5f, 0.011f, 0.25f, 0.5f},        // neither offset
  };
  // Differs from the fixture's default of 1, so a wrong column of the table would give a wrong
  // goal.
  variant = 2;
  for (const Case& c : cases) {
    layers({c.flags}, 1);
    table(1, 2, 0, c.goal);
    // A goal of 0 with an opacity of 0 keeps the fade out of this test.
    table(0, 2, 0, 0.0f);
    set(AREA_SCROLL_LAYERS_SPEED, c.speed);
    set(AREA_SCROLL_LAYERS_U, c.u);
    set(AREA_SCROLL_LAYERS_V, c.v);
    set(AREA_SCROLL_LAYERS_OPACITY, 0.0f);
    floors = 0;
    update();
    EXPECT_FLOAT_EQ(fl(AREA_SCROLL_LAYERS_SPEED), c.want_speed) << c.flags << " " << c.speed;
    EXPECT_FLOAT_EQ(fl(AREA_SCROLL_LAYERS_U), c.want_u) << c.flags << " " << c.speed;
    EXPECT_FLOAT_EQ(fl(AREA_SCROLL_LAYERS_V), c.want_v) << c.flags << " " << c.speed;
    // One floor call for the offset that moved. Having both offset bits set still gives one call,
    // because only u is scrolled.
    EXPECT_EQ(floors, (c.flags & 0xC00) != 0 ? 1u : 0u);
  }
}

// The first camera layer takes the camera's turn (a signed halfword of heading units) and rise
// since the last update into the offsets, then the variant's extra; values outside 0..1 wrap.
TEST_F(ScrollLayersTest, CameraLayersFollowTheTurnAndRise) {
  // Layer 1 scrolls u, which follows the turn, and layer 2 scrolls v, which follows the rise. Both
  // use the step measured once for the update.
  layers({0x001, 0x200 | 0x400, 0x200 | 0x800}, 3);
  table(2, 1, 1, 0.0625f);
  table(2, 1, 2, 0.125f);
  set(AREA_SCROLL_LAYERS_U + 4, 0.5f);
  set(AREA_SCROLL_LAYERS_V + 4, 0.25f);
  set(AREA_SCROLL_LAYERS_U + 8, 0.75f);
  set(AREA_SCROLL_LAYERS_V + 8, 0.5f);
  set(AREA_SCROLL_LAYERS_U, 3.5f);  // not a camera layer: left alone
  // Looking along +x: heading a quarter turn (16384); last heading 16380, last height 10.
  camera_rows({1, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {500, 60, -700, 1});
  // With the new heading at 16384 the turn is 4 units.
  psp_store_u16(RECORD + AREA_SCROLL_LAYERS_HEADING, 16380);
  set(AREA_SCROLL_LAYERS_CAMERA_POINT + 4, 10.0f);
  // The fourth word of the stored point is a marker, because the update must write only x, y and
  // z.
  psp_store_u32(RECORD + AREA_SCROLL_LAYERS_CAMERA_POINT + 12, 0x12345678);
  update();
  const u32 heading = psp_load_u16(RECORD + AREA_SCROLL_LAYERS_HEADING);
  // The heading comes from an arc tangent and may be off by one unit, so the expected turn below
  // is worked out from the heading actually stored.
  EXPECT_NEAR(static_cast<f32>(heading), 16384.0f, 1.0f);
  // The factor per heading unit is given as a bit pattern so that it is the exact float, free of
  // decimal rounding.
  const f32 turn = std::bit_cast<f32>(0x38920DCBu) * static_cast<f32>(static_cast<s32>(heading) - 16380);
  EXPECT_FLOAT_EQ(fl(AREA_SCROLL_LAYERS_U + 4), 0.5f + turn + 0.0625f);
  EXPECT_EQ(fl(AREA_SCROLL_LAYERS_V + 4), 0.25f);
  EXPECT_EQ(fl(AREA_SCROLL_LAYERS_U + 8), 0.75f);
  // The camera rose from 10 to 60, so v gains 50 x 0.001 = 0.05 and then the extra 0.125, ending
  // at 0.675.
  EXPECT_FLOAT_EQ(fl(AREA_SCROLL_LAYERS_V + 8), 0.5f + 0.001f * 50.0f + 0.125f);
  EXPECT_EQ(fl(AREA_SCROLL_LAYERS_U), 3.5f);
  EXPECT_EQ(fl(AREA_SCROLL_LAYERS_CAMERA_POINT), 500.0f);
  EXPECT_EQ(fl(AREA_SCROLL_LAYERS_CAMERA_POINT + 4), 60.0f);
  EXPECT_EQ(fl(AREA_SCROLL_LAYERS_CAMERA_POINT + 8), -700.0f);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SCROLL_LAYERS_CAMERA_POINT + 12), 0x12345678u);
  // Across the wrap a heading of 65535 before 0 is a turn of +1; 1.0 stays, beyond wraps.
  camera_rows({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {500, 60, -700, 1});
  // The difference 0 - 65535 taken as a signed halfword is +1. Without that narrowing the offset
  // would jump by almost a full circle of heading units.
  psp_store_u16(RECORD + AREA_SCROLL_LAYERS_HEADING, 65535);
  // With no extras, what changes below comes from the turn and the wrap alone.
  table(2, 1, 1, 0.0f);
  table(2, 1, 2, 0.0f);
  set(AREA_SCROLL_LAYERS_U + 4, 1.0f - std::bit_cast<f32>(0x38920DCBu));
  set(AREA_SCROLL_LAYERS_V + 4, 1.0f);
  set(AREA_SCROLL_LAYERS_U + 8, -0.25f);
  set(AREA_SCROLL_LAYERS_V + 8, 1.0f);  // the rise is 0 now
  update();
  EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_LAYERS_HEADING), 0u);
  // One unit of turn brings u to exactly 1.0. This wrap leaves 1.0 as it is, unlike the speed
  // layers, where 1.0 becomes 0.
  EXPECT_FLOAT_EQ(fl(AREA_SCROLL_LAYERS_U + 4), 1.0f);
  EXPECT_EQ(fl(AREA_SCROLL_LAYERS_V + 4), 1.0f);
  // This layer scrolls v, yet its u is wrapped from -0.25 to 0.75: both offsets of a camera layer
  // are brought into range.
  EXPECT_EQ(fl(AREA_SCROLL_LAYERS_U + 8), 0.75f);
  EXPECT_EQ(fl(AREA_SCROLL_LAYERS_V + 8), 1.0f);
  // Without a camera table only the wrap is done.
  psp_store_u32(LIST + AREA_SCROLL_LAYER_LIST_CAMERA, 0);
  set(AREA_SCROLL_LAYERS_U + 4, 2.25f);
  // The camera turns by a quarter again. If that turn were added, u would not end at exactly 0.25,
  // so the missing table switches off the turn as well as the extra.
  camera_rows({1, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {500, 60, -700, 1});
  update();
  EXPECT_EQ(fl(AREA_SCROLL_LAYERS_U + 4), 0.25f);
}

// The camera stands at x 500 here, so a reference still reading 9 and 77 shows that the update
// measures the camera only when some layer needs it.
TEST_F(ScrollLayersTest, NoCameraLayerLeavesTheReference) {
  layers({0x100 | 0x400, 0x001}, 2);
  psp_store_u16(RECORD + AREA_SCROLL_LAYERS_HEADING, 77);
  set(AREA_SCROLL_LAYERS_CAMERA_POINT, 9.0f);
  update();
  EXPECT_EQ(psp_load_u16(RECORD + AREA_SCROLL_LAYERS_HEADING), 77u);
  EXPECT_EQ(fl(AREA_SCROLL_LAYERS_CAMERA_POINT), 9.0f);
}

// Inside the box (borders included) the opacity steps 0.025 toward the target and stops there;
// outside it steps down to 0.
TEST_F(ScrollLayersTest, OpacityFadesByThePlayersBox) {
  struct Case {
    f32 x, z, a, goal, want;
  };
  // The float nearest to 0.025, given as bits so the expected sums use the same step as the code.
  const f32 step = std::bit_cast<f32>(0x3CCCCCCDu);
  // The point (100, 50) is a corner of the box and counts as inside. 0.79 + 0.025 would pass 0.8
  // and stops there, as does 0.81 - 0.025 from above. Outside, 0.01 - 0.025 stops at 0, while an
  // opacity already below 0 is left alone instead of being raised.
  const Case cases[] = {
      {0, 0, 0.5f, 0.8f, 0.5f + step},       {100, 50, 0.5f, 0.8f, 0.5f + step},
      {-100, -50, 0.79f, 0.8f, 0.8f},        {0, 0, 0.9f, 0.8f, 0.9f - step},
      {0, 0, 0.81f, 0.8f, 0.8f},             {0, 0, 0.8f, 0.8f, 0.8f},
      {100.5f, 0, 0.5f, 0.8f, 0.5f - step},  {0, -50.5f, 0.5f, 0.8f, 0.5f - step},
      {0, 51, 0.01f, 0.8f, 0.0f},            {-101, 0, 0.0f, 0.8f, 0.0f},
      {-101, 0, -0.5f, 0.8f, -0.5f},
  };
  // The case is run on the second layer, so its goal is element 1 + 3 x 1 = 4 and a mistake in the
  // layer's stride would show.
  layers({0x001, 0x001}, 2);
  for (const Case& c : cases) {
    player_at(c.x, c.z);
    table(0, 1, 1, c.goal);
    set(AREA_SCROLL_LAYERS_OPACITY + 4, c.a);
    update();
    EXPECT_FLOAT_EQ(fl(AREA_SCROLL_LAYERS_OPACITY + 4), c.want) << c.x << "," << c.z << " " << c.a;
  }
}

// The drawing position is the camera's; lists 8 and 9 put it 40 ahead along the view axis, and 9
// also 12 down along the camera's up axis.
TEST_F(ScrollLayersTest, TheDrawingPositionFollowsTheCamera) {
  // The up and view rows are not unit vectors, which makes each axis's share of the shift visible.
  // The view row also has a fourth component of 2.
  camera_rows({1, 0, 0, 0}, {0, 0.5f, 0, 0}, {0.25f, 0, 1, 2}, {500, 60, -700, 1});
  struct Case {
    u32 index;
    f32 want[4];
  };
  // For list 8, x is 500 - 40 x 0.25 = 490 and z is -700 - 40 = -740. List 9 also lowers y by 12 x
  // 0.5 to 54. The fourth word is not copied from the camera, so it starts at 9, but the step
  // along the view axis covers it: 9 - 40 x 2 = -71.
  const Case cases[] = {{2, {500, 60, -700, 9}}, {8, {490, 60, -740, 9 - 80}}, {9, {490, 54, -740, 9 - 80}}};
  for (const Case& c : cases) {
    // Only the placement's index changes; the record keeps its list pointer. The shift therefore
    // depends on the index itself.
    psp_store_u16(PARAMS + AREA_SCROLL_LAYERS_PLACEMENT_LIST_INDEX, c.index);
    set(AREA_SCROLL_LAYERS_POSITION + 12, 9.0f);
    update();
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(fl(AREA_SCROLL_LAYERS_POSITION + 4 * i), c.want[i]) << c.index << " " << i;
  }
}

TEST_F(ScrollLayersTest, QueuesInLayerEightUnlessTheAreaFlashes) {
  // The running state is made equal to the record's own handler, which the submit requires before
  // it queues anything.
  put_handler(SCROLL_LAYERS_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, SCROLL_LAYERS_RUNNING_STATE);
  // Modes that must not hold the drawing back. 0x0101 has a low byte of 1, so it would be mistaken
  // for mode 1 if only a byte were compared.
  for (u32 mode : {0u, 3u, 0xFFFFu, 0x0101u}) {
    psp_store_u16(AREA_OBJECT + AREA_OBJECT_FLASH_MODE, mode);
    EXPECT_EQ(queue(gs::area_scroll_layers_submit::address, RECORD),
              (std::vector<Queued>{{8, RECORD + AREA_SCROLL_LAYERS_POSITION, 0}})) << mode;
  }
  for (u32 mode : {1u, 2u}) {
    psp_store_u16(AREA_OBJECT + AREA_OBJECT_FLASH_MODE, mode);
    EXPECT_TRUE(queue(gs::area_scroll_layers_submit::address, RECORD).empty()) << mode;
  }
  // The flash is cleared first, so the changed second word of the running state is the only reason
  // left for not queueing.
  psp_store_u16(AREA_OBJECT + AREA_OBJECT_FLASH_MODE, 0);
  psp_store_u32(SCROLL_LAYERS_RUNNING_STATE + 4, 7);
  EXPECT_TRUE(queue(gs::area_scroll_layers_submit::address, RECORD).empty());
}

// Adds recognisable camera matrices and layer values, and fakes for the model routines that record
// their calls in order.
class ScrollLayersDrawTest : public ScrollLayersTest {
 protected:
  void SetUp() override {
    ScrollLayersTest::SetUp();
    // The stored projection counts from 1000, the camera-to-world matrix from 2 and the faked
    // perspective from 300, so any number in the output tells which matrix it came from.
    for (u32 i = 0; i < 16; ++i) psp_store_float(CAMERA + CAMERA_PROJECTION + 4 * i, 1000.0f + static_cast<f32>(i));
    for (u32 i = 0; i < 16; ++i) psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * i, 2.0f + static_cast<f32>(i));
    psp_store_float(CAMERA + CAMERA_NEAR, 10.0f);
    psp_store_float(CAMERA + CAMERA_FAR, 9000.0f);
    psp_store_float(CAMERA + CAMERA_ASPECT, 1.75f);
    for (u32 i = 0; i < 3; ++i) {
      set(AREA_SCROLL_LAYERS_POSITION + 4 * i, -1.0f - static_cast<f32>(i));
      set(AREA_SCROLL_LAYERS_OPACITY + 4 * i, 0.5f + 0.25f * static_cast<f32>(i));
      set(AREA_SCROLL_LAYERS_U + 4 * i, 0.125f * static_cast<f32>(i + 1));
      set(AREA_SCROLL_LAYERS_V + 4 * i, 0.0625f * static_cast<f32>(i + 1));
    }
    fake_fn(eb::matrix_perspective::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(guest_regs.f[12], std::bit_cast<f32>(0x3F5F66F4u));
      EXPECT_EQ(guest_regs.f[13], 1.75f);
      EXPECT_EQ(guest_regs.f[14], 10.0f);
      EXPECT_EQ(guest_regs.f[15], 9000.0f);
      for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A1) + 4 * i, 300.0f + static_cast<f32>(i));
      log.push_back("projection");
    });
    // The matrix is copied at the time of the call, because the draw goes on changing it for later
    // layers.
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
      std::vector<f32> m;
      for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
      matrices.push_back(m);
      log.push_back("matrix");
    });
    // Makes one fake for each of the two colour routines. Both must receive full 255 components,
    // so a layer's translucency comes from its alpha alone.
    auto colour = [this](const char* what) {
      return [this, what] {
        EXPECT_EQ(reg(R_A0), MODEL);
        EXPECT_EQ(reg(R_A2), 255u);
        EXPECT_EQ(reg(R_A3), 255u);
        EXPECT_EQ(reg(R_T0), 255u);
        log.push_back(std::string(what) + " " + std::to_string(reg(R_A1)));
      };
    };
    fake_fn(eb::model_part_color_set::address, colour("colour"));
    fake_fn(eb::model_part_color2_set::address, colour("colour2"));
    fake_fn(eb::model_part_alpha_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      log.push_back("alpha " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      log.push_back("draw " + std::to_string(reg(R_A3)));
    });
  }
  void draw() {
    reg(R_A0) = RECORD;
    run(gs::area_scroll_layers_draw::address);
  }
  // One word starts the matrix and sixteen carry its elements. Each float loses its low 8 bits to
  // fit under the command byte: 300.0 is 0x43960000 and becomes 0x3F439600.
  static std::vector<u32> projection_words(f32 base) {
    std::vector<u32> w{0x3E000000};
    for (u32 i = 0; i < 16; ++i) w.push_back(0x3F000000 | (std::bit_cast<u32>(base + static_cast<f32>(i)) >> 8));
    return w;
  }
  // The u and v words of layer i, matching the values set in SetUp. For layer 0, 0.125 is
  // 0x3E000000 and gives 0x4A3E0000.
  static std::vector<u32> offsets(u32 i) {
    return {0x4A000000 | (std::bit_cast<u32>(0.125f * static_cast<f32>(i + 1)) >> 8),
            0x4B000000 | (std::bit_cast<u32>(0.0625f * static_cast<f32>(i + 1)) >> 8)};
  }
  std::vector<std::string> log;
  std::vector<std::vector<f32>> matrices;
};

TEST_F(ScrollLayersDrawTest, EachLayerDrawsWithItsMatrixColoursOpacityAndOffsets) {
  // One layer for each matrix kind: bit 0x001 is fixed in the world, 0x002 takes the camera's axes
  // and the drawing position, and 0x004 takes only the drawing position.
  layers({0x001, 0x002, 0x004}, 3);
  draw();
  std::vector<u32> want{0xDBFF0006, 0xE7000001, 0xDE000001};
  auto append = [&want](const std::vector<u32>& w) { want.insert(want.end(), w.begin(), w.end()); };
  // The first layer has no projection of its own, so its offsets come first. The other two each
  // load the faked perspective before their offsets.
  append(offsets(0));
  append(projection_words(300));
  append(offsets(1));
  append(projection_words(300));
  append(offsets(2));
  // After the last layer the camera's stored projection is put back, so later drawing does not
  // inherit the layers' perspective.
  append(projection_words(1000));
  append({0x4A000000, 0x4B000000, 0xE7000000, 0xDE000005, 0xDBFF8007});
  EXPECT_EQ(ge_words(), want);
  // Alpha is the opacity times 255 with the fraction dropped: 0.5 gives 127, 0.75 gives 191 and
  // 1.0 gives 255. Groups count up from the placement's first group, 10.
  EXPECT_EQ(log, (std::vector<std::string>{"matrix", "colour 10", "colour2 10", "alpha 10 127", "draw 10",
                                           "projection", "matrix", "colour 11", "colour2 11", "alpha 11 191", "draw 11",
                                           "projection", "matrix", "colour 12", "colour2 12", "alpha 12 255", "draw 12"}));
  ASSERT_EQ(matrices.size(), 3u);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(matrices[0][i], i % 5 == 0 ? 1.0f : 0.0f) << i;
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(matrices[1][i], 2.0f + static_cast<f32>(i)) << i;  // the camera's axes
  EXPECT_EQ(matrices[1][12], -1.0f);
  EXPECT_EQ(matrices[1][13], -2.0f);
  EXPECT_EQ(matrices[1][14], -3.0f);
  EXPECT_EQ(matrices[1][15], 17.0f);  // the camera row's fourth word stays
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(matrices[2][i], i % 5 == 0 ? 1.0f : 0.0f) << i;
  // The third matrix has plain axes again, so nothing of the second layer's camera axes remains;
  // only the translation is shared.
  EXPECT_EQ(matrices[2][12], -1.0f);
  EXPECT_EQ(matrices[2][15], 1.0f);
}

// The loop stops at the model's last mesh group; a layer with no matrix bit keeps the last
// matrix; list 9 stretches the matrix's y row by 1.5 each time.
TEST_F(ScrollLayersDrawTest, StopsAtTheGroupCountKeepsTheMatrixAndStretchesForListNine) {
  layers({0x001, 0x100, 0x001}, 3);
  // With 12 groups the valid numbers end at 11, so the third layer, which would draw group 12, is
  // skipped.
  psp_store_u16(MODEL_BLOCK + MODEL_DATA_BLOCK_PARTS, 12);
  psp_store_u16(PARAMS + AREA_SCROLL_LAYERS_PLACEMENT_LIST_INDEX, 9);
  draw();
  ASSERT_EQ(matrices.size(), 2u);
  EXPECT_EQ(matrices[0][5], 1.5f);
  // The second layer has no matrix bit and stretches what the first left: 1.5 x 1.5 = 2.25. The
  // stretch adds up until a layer sets a new matrix.
  EXPECT_EQ(matrices[1][5], 2.25f);
  EXPECT_EQ(matrices[1][0], 1.0f);
  EXPECT_EQ(log.back(), "draw 11");
  // A first group past the count draws nothing, and no layers at all only set and restore.
  for (u32 count : {3u, 0u}) {
    layers({0x001, 0x001, 0x001}, count);
    // With three layers the count of 10 rules out the first group, number 10. With no layers the
    // model has plenty of groups, so the empty list alone stops the loop.
    psp_store_u16(MODEL_BLOCK + MODEL_DATA_BLOCK_PARTS, count == 3 ? 10 : 40);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    log.clear();
    draw();
    EXPECT_TRUE(log.empty());
    std::vector<u32> want{0xDBFF0006, 0xE7000001, 0xDE000001};
    // The projection is restored even though no layer replaced it.
    const std::vector<u32> restore = projection_words(1000);
    want.insert(want.end(), restore.begin(), restore.end());
    want.insert(want.end(), {0x4A000000, 0x4B000000, 0xE7000000, 0xDE000005, 0xDBFF8007});
    EXPECT_EQ(ge_words(), want);
  }
}

TEST_F(ScrollLayersTest, TheOverlaysSquareRootAndArcTangentCopies) {
  const f32 roots[][2] = {{4.0f, 2.0f}, {2.0f, std::sqrt(2.0f)}, {0.0f, 0.0f}};
  for (const auto& r : roots) {
    guest_regs.f[12] = r[0];
    run(gs::sqrtf_vfpu_2::address);
    EXPECT_NEAR(guest_regs.f[0], r[1], 1e-6f) << r[0];
  }
  // The first argument is y and the second x. The cases cover the upward axis, the negative x
  // axis, the third quadrant with its negative angle, and an ordinary 3-4-5 triangle.
  const f32 angles[][3] = {{1, 0, 1.5707964f}, {0, -1, 3.1415927f}, {-1, -1, -2.3561945f}, {3, 4, 0.6435011f}};
  for (const auto& a : angles) {
    guest_regs.f[12] = a[0];
    guest_regs.f[13] = a[1];
    run(gs::atan2f_vfpu_2::address);
    EXPECT_NEAR(guest_regs.f[0], a[2], 2e-6f) << a[0] << "," << a[1];
  }
}

TEST_F(ScrollLayersTest, InitAndDestructorFollowTheFamily) {
  put_handler(SCROLL_LAYERS_START_STATE, 0x0C000000);
  reg(R_A0) = RECORD;
  // This placement address differs from the one in SetUp, so the check below can only pass if the
  // init stores its argument.
  reg(R_A1) = PARAMS + 0x40;
  run(gs::area_scroll_layers_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS + 0x40);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0C000000u);
  reg(R_A0) = RECORD;
  reg(R_A1) = 1;
  run(gs::area_scroll_layers_destruct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  // The destructor leaves the base node's table in the record's first word and returns the record.
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
  // A null record is accepted and returned as null.
  reg(R_A0) = 0;
  run(gs::area_scroll_layers_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
