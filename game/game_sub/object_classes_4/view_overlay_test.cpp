// The view-facing overlay: the start, the update's position, scroll and fades inside and outside
// the radius, the queueing and the draw's state, projection, offset and opacity.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/eboot/graphics_base/camera_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/view_overlay.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// The guest regions start at least 0x10000 bytes apart, so filling the record or growing the
// display list cannot run into another region.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 RENDER = 0x08D80000;
constexpr u32 CAMERA = 0x08E00000;
// Stands for a three-word handler: the fixture writes this value, plus 1 and plus 2, into
// consecutive words so that each word can be told apart.
constexpr u32 OLD_HANDLER = 0x0A000000;
constexpr double PI = 3.14159265358979323846;

// Drives the overlay's routines on a hand-built record, placement and camera in guest memory. The
// update can run without the start, because SetUp also stores the squared radius; the arc
// functions are replaced by fakes that keep their last argument, so a test sees both the resulting
// opacity and the ratio or cosine that led to it.
class ViewOverlayTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // The pattern goes in first and the named fields are then written over it. A field that a
    // routine should have set but did not keeps 0x7777 in its upper half instead of a plausible 0.
    for (u32 a = RECORD; a < RECORD + 96; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    // The two bytes differ on purpose: the colour setters must receive the whole 0x0203, while the
    // draw must receive only the low byte, 3.
    psp_store_u16(PARAMS + AREA_VIEW_OVERLAY_PLACEMENT_GROUP, 0x0203);
    psp_store_u16(PARAMS + AREA_VIEW_OVERLAY_PLACEMENT_PERIOD, 4);
    psp_store_float(PARAMS + AREA_VIEW_OVERLAY_PLACEMENT_BASE_OPACITY, 0.2f);
    psp_store_float(PARAMS + AREA_VIEW_OVERLAY_PLACEMENT_MAX_OPACITY, 0.8f);
    psp_store_float(PARAMS + AREA_VIEW_OVERLAY_PLACEMENT_RADIUS, 100.0f);
    const f32 point[4] = {0, 0, 1000, 1};
    for (u32 i = 0; i < 4; ++i) psp_store_float(PARAMS + AREA_VIEW_OVERLAY_PLACEMENT_POINT + 4 * i, point[i]);
    // Must stay the square of the placement's radius, 100 * 100, since the tests that call only
    // the update never run the start that derives it.
    psp_store_float(RECORD + AREA_VIEW_OVERLAY_RADIUS2, 10000.0f);
    camera({0, 0, 1, 0}, {0, 10, 0, 1});
    // The argument arrives in f12 and the result goes back in f0; the argument is kept so that
    // tests can check the ratio radius / distance itself.
    fake_fn(eb::asinf_vfpu::address, [this] {
      asked_asin = guest_regs.f[12];
      guest_regs.f[0] = std::asin(guest_regs.f[12]);
    }, {regs(R_V0)});
    fake_fn(eb::acosf_vfpu::address, [this] {
      asked_acos = guest_regs.f[12];
      guest_regs.f[0] = std::acos(guest_regs.f[12]);
    }, {regs(R_V0)});
  }
  // Writes only rows 2 and 3 of the camera-to-world matrix, at 2 * 16 and 3 * 16 bytes: the view
  // axis and the position. The view runs along minus row 2, so a row of (0, 0, 1) looks towards
  // -z.
  static void camera(std::vector<f32> row2, std::vector<f32> row3) {
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(CAMERA + CAMERA_TO_WORLD + 32 + 4 * i, row2[i]);
      psp_store_float(CAMERA + CAMERA_TO_WORLD + 48 + 4 * i, row3[i]);
    }
  }
  static f32 opacity() { return psp_load_float(RECORD + AREA_VIEW_OVERLAY_OPACITY); }
  void update() {
    reg(R_A0) = RECORD;
    run(gs::area_view_overlay_update::address);
  }
  // No sine or cosine can be -9, so a value still at -9 proves that the function was not called.
  f32 asked_asin = -9, asked_acos = -9;
};

TEST_F(ViewOverlayTest, StartScrollsFromZeroInsideAtTheBaseOpacity) {
  put_handler(VIEW_OVERLAY_RUN_STATE, 0x0B000000);
  // A radius other than the fixture's makes the expected 900 differ from the 10000 already stored,
  // so the start must compute the square itself.
  psp_store_float(PARAMS + AREA_VIEW_OVERLAY_PLACEMENT_RADIUS, 30.0f);
  reg(R_A0) = RECORD;
  run(gs::area_view_overlay_start::address);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_VIEW_OVERLAY_SCROLL), 0u);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_VIEW_OVERLAY_OUTSIDE), 0u);
  EXPECT_EQ(opacity(), 0.2f);
  EXPECT_EQ(psp_load_float(RECORD + AREA_VIEW_OVERLAY_RADIUS2), 900.0f);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
}

// The position is 40 along -row 2 from the camera (its fourth lane -40 x row 2's); the scroll
// runs 1, 2, 3, 0 with period 4 (a period of 0 counts on).
TEST_F(ViewOverlayTest, FollowsTheCameraAndScrolls) {
  // With 0.5 in row 2's fourth lane the position's fourth lane becomes 0.5 * -40 = -20; the camera
  // position's own 1 is not added there. The z lane gives 700 - 40 = 660.
  camera({0, 0, 1, 0.5f}, {500, 60, 700, 1});
  psp_store_float(PARAMS + AREA_VIEW_OVERLAY_PLACEMENT_BASE_OPACITY, 0.8f);  // no fading
  psp_store_u16(RECORD + AREA_VIEW_OVERLAY_SCROLL, 0);
  // Five updates pass the wrap once: 3 + 1 reaches the period 4 and becomes 0, and the next update
  // counts on from there.
  for (u32 want : {1u, 2u, 3u, 0u, 1u}) {
    update();
    EXPECT_EQ(psp_load_u16(RECORD + AREA_VIEW_OVERLAY_SCROLL), want);
  }
  EXPECT_EQ(psp_load_float(RECORD + AREA_VIEW_OVERLAY_POSITION), 500.0f);
  EXPECT_EQ(psp_load_float(RECORD + AREA_VIEW_OVERLAY_POSITION + 4), 60.0f);
  EXPECT_EQ(psp_load_float(RECORD + AREA_VIEW_OVERLAY_POSITION + 8), 660.0f);
  EXPECT_EQ(psp_load_float(RECORD + AREA_VIEW_OVERLAY_POSITION + 12), -20.0f);
  EXPECT_EQ(asked_asin, -9.0f);  // equal opacities: no fade at all
  psp_store_u16(PARAMS + AREA_VIEW_OVERLAY_PLACEMENT_PERIOD, 0);
  psp_store_u16(RECORD + AREA_VIEW_OVERLAY_SCROLL, 0xFFFF);
  update();
  EXPECT_EQ(psp_load_u16(RECORD + AREA_VIEW_OVERLAY_SCROLL), 0u);  // the halfword wraps
}

// Inside the radius (on it too) the opacity climbs 0.02 an update to the maximum.
TEST_F(ViewOverlayTest, InsideTheRadiusItFadesIn) {
  // The camera is also 10 above the point. Counting that height would give 100 * 100 + 10 * 10 =
  // 10100, more than 10000, so the inside result holds only for a distance taken without the
  // height.
  camera({0, 0, 1, 0}, {0, 10, 900, 1});  // 100 from the point: on the radius
  psp_store_float(RECORD + AREA_VIEW_OVERLAY_OPACITY, 0.5f);
  // Starts as outside, so the 0 expected below has to come from the update.
  psp_store_u8(RECORD + AREA_VIEW_OVERLAY_OUTSIDE, 1);
  update();
  EXPECT_FLOAT_EQ(opacity(), 0.52f);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_VIEW_OVERLAY_OUTSIDE), 0u);
  // One step would give 0.81, so the result has to be cut to exactly 0.8.
  psp_store_float(RECORD + AREA_VIEW_OVERLAY_OPACITY, 0.79f);
  update();
  EXPECT_EQ(opacity(), 0.8f);
  EXPECT_EQ(asked_asin, -9.0f);
}

// Outside: half = asin(radius / d), angle = acos of the clamped cosine between -view and the
// point; the target base + max - max (angle - half) / pi is taken at once from below or
// approached by 0.02 from above.
TEST_F(ViewOverlayTest, OutsideItFadesByTheViewsAngleToThePoint) {
  camera({0, 0, -1, 0}, {0, 10, 800, 1});  // looking along +z at the point 200 away
  // Starts below the target, the case in which the opacity jumps instead of stepping. The distance
  // of 200 gives the ratio 100 / 200 = 0.5.
  psp_store_float(RECORD + AREA_VIEW_OVERLAY_OPACITY, 0.1f);
  update();
  EXPECT_FLOAT_EQ(asked_asin, 0.5f);
  EXPECT_FLOAT_EQ(asked_acos, 1.0f);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_VIEW_OVERLAY_OUTSIDE), 1u);
  // About 0.5236, a sixth of pi. Looking straight at the point, the target is 1 + 0.8 / 6, about
  // 1.133, which the maximum cuts to 0.8.
  const f32 half = std::asin(0.5f);
  EXPECT_EQ(opacity(), 0.8f);  // 0.2 + 0.8 - 0.8 (0 - half) / pi: above the maximum
  camera({0, 0, 1, 0}, {0, 10, 800, 1});  // looking away: the cosine -1
  update();
  EXPECT_FLOAT_EQ(asked_acos, -1.0f);
  // The angle is pi here, so the target is 1 - 0.8 * 5 / 6, about 0.333. Starting from 0.8 that
  // lies below, and the first update goes down only one step, to 0.78.
  const f32 target = 0.2f + 0.8f - 0.8f * (std::acos(-1.0f) - half) / std::bit_cast<f32>(0x40490FDBu);
  EXPECT_FLOAT_EQ(opacity(), 0.78f);
  // From 0.78 to about 0.333 takes 23 steps, the last one shortened to land on the target. The
  // remaining updates show that the opacity then stays there.
  for (u32 n = 0; n < 40; ++n) update();
  EXPECT_FLOAT_EQ(opacity(), target);
  // Sideways: the cosine 0 gives a quarter turn.
  camera({1, 0, 0, 0}, {0, 10, 800, 1});
  // From 0 the target is above again, so a single update must reach it: 1 - 0.8 * (1/2 - 1/6),
  // about 0.733.
  psp_store_float(RECORD + AREA_VIEW_OVERLAY_OPACITY, 0.0f);
  update();
  EXPECT_NEAR(asked_acos, 0.0f, 1e-6f);
  // Uses the cosine that was really passed instead of an exact quarter turn, so a tiny rounding
  // error in it goes into the expected value too.
  EXPECT_FLOAT_EQ(opacity(), 0.2f + 0.8f - 0.8f * (std::acos(asked_acos) - half) / std::bit_cast<f32>(0x40490FDBu));
}

TEST_F(ViewOverlayTest, QueuesInLayerEight) {
  // Makes the running state equal to the three words SetUp put in the record, which is the
  // condition for queueing.
  put_handler(VIEW_OVERLAY_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, VIEW_OVERLAY_RUNNING_STATE);
  EXPECT_EQ(queue(gs::area_view_overlay_submit::address, RECORD), (std::vector<Queued>{{8, RECORD + AREA_VIEW_OVERLAY_POSITION, 0}}));
  // Only the second word changes, so the comparison must cover more than the first word of the
  // handler.
  psp_store_u32(VIEW_OVERLAY_RUNNING_STATE + 4, 0);
  EXPECT_TRUE(queue(gs::area_view_overlay_submit::address, RECORD).empty());
}

// The fakes log each call by name while the real code appends words to the display list, so the
// order of calls and the list's contents are checked separately. Camera rows, camera projection
// and the overlay's own projection use separate number ranges, which shows where each value came
// from.
TEST_F(ViewOverlayTest, DrawFacesTheViewWithItsOwnProjectionScrollAndOpacity) {
  for (u32 i = 0; i < 16; ++i) psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * i, 2.0f + static_cast<f32>(i));
  for (u32 i = 0; i < 16; ++i) psp_store_float(CAMERA + CAMERA_PROJECTION + 4 * i, 1000.0f + static_cast<f32>(i));
  psp_store_float(CAMERA + CAMERA_ASPECT, 1.5f);
  psp_store_float(CAMERA + CAMERA_NEAR, 5.0f);
  psp_store_float(CAMERA + CAMERA_FAR, 9000.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + AREA_VIEW_OVERLAY_POSITION + 4 * i, -1.0f - static_cast<f32>(i));
  psp_store_u16(RECORD + AREA_VIEW_OVERLAY_SCROLL, 3);
  psp_store_float(RECORD + AREA_VIEW_OVERLAY_OPACITY, 0.5f);
  std::vector<f32> m;
  fake_line(eb::ge_write_preset::address, "preset", 0, [&] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 1u);
  });
  // Copies the matrix during the call, so the checks at the end do not depend on that memory
  // staying unchanged.
  fake_line(eb::world_matrix_scaled_load::address, "matrix", 0, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  // Fills the output with 300 to 315, which must then turn up in the list; the camera's own
  // projection starts at 1000.
  fake_line(eb::matrix_perspective::address, "projection", 0, [&] {
    EXPECT_EQ(reg(R_A0), CAMERA);
    EXPECT_EQ(guest_regs.f[12], std::bit_cast<f32>(0x3F5F66F4u));
    EXPECT_EQ(guest_regs.f[13], 1.5f);
    EXPECT_EQ(guest_regs.f[14], 5.0f);
    EXPECT_EQ(guest_regs.f[15], 9000.0f);
    for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_A1) + 4 * i, 300.0f + static_cast<f32>(i));
  });
  for (u32 a : {u32{eb::model_part_color_set::address}, u32{eb::model_part_color2_set::address}}) {
    fake_line(a, "colour", 0, [this] {
      EXPECT_EQ(reg(R_A1), 0x0203u);
      EXPECT_EQ(reg(R_A2), 255u);
    });
  }
  // An opacity of 0.5 gives 127.5, and the expected 127 shows that the fraction is dropped, not
  // rounded.
  fake_line(eb::model_part_alpha_set::address, "alpha", {R_A2});
  fake_line(eb::model_draw::address, "draw", {R_A3}, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
  });
  reg(R_A0) = RECORD;
  run(gs::area_view_overlay_draw::address);
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"preset", "matrix", "projection", "colour", "colour", "alpha 127", "draw 3"}));
  std::vector<u32> want{0xDBFF0006, 0x3E000000};
  // Each word carries the upper 24 bits of a float: 300.0 is 0x43960000, so its word is
  // 0x3F439600. The low 8 bits are lost.
  for (u32 i = 0; i < 16; ++i) want.push_back(0x3F000000 | (std::bit_cast<u32>(300.0f + static_cast<f32>(i)) >> 8));
  // Scroll 3 of period 4 gives the offset 3 / 4 = 0.75.
  want.push_back(0x4A000000 | (std::bit_cast<u32>(0.75f) >> 8));
  want.push_back(0x3E000000);
  for (u32 i = 0; i < 16; ++i) want.push_back(0x3F000000 | (std::bit_cast<u32>(1000.0f + static_cast<f32>(i)) >> 8));
  // After the camera's projection is back, the texture offset returns to 0 so that it does not
  // carry over into later draws.
  want.insert(want.end(), {0x4A000000, 0xDBFF8007, 0x20000000});
  std::vector<u32> got;
  // Reads up to the cursor the draw left behind, so a surplus word fails the comparison as surely
  // as a missing one.
  for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) got.push_back(psp_load_u32(a));
  EXPECT_EQ(got, want);
  ASSERT_EQ(m.size(), 16u);
  for (u32 r = 0; r < 3; ++r) {
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(m[4 * r + i], 2.0f + static_cast<f32>(4 * r + i));
    // The camera has 5, 9 and 13 in these lanes, so the zeros must be set by the draw; likewise
    // the last lane is 1 and not the camera's 17.
    EXPECT_EQ(m[4 * r + 3], 0.0f);
  }
  EXPECT_EQ(m[12], -1.0f);
  EXPECT_EQ(m[15], 1.0f);
}

TEST_F(ViewOverlayTest, InitAndDestructorFollowTheFamily) {
  put_handler(VIEW_OVERLAY_START_STATE, 0x0C000000);
  reg(R_A0) = RECORD;
  // Differs from the placement SetUp stored, so the check shows that the init took the address
  // from a1.
  reg(R_A1) = PARAMS + 0x40;
  run(gs::area_view_overlay_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS + 0x40);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0C000000u);
  reg(R_A0) = RECORD;
  run(gs::area_view_overlay_destruct::address);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
