#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 OBJECTS = 0x08D00000;               // the game_sub ObjectManager
constexpr u32 MODEL = OBJECTS + 0x19040, DRAWS = OBJECTS + 0x19460;
constexpr u32 MODEL_DATA = 0x08CC0000, MATERIALS = 0x08CC1000, INDEXES = 0x08CC2000;
constexpr u32 NODE = 0x08C50000, RENDER = 0x08CB0000, GE = 0x08CD0000;
constexpr u32 AREA = 0x0123;

using Events = std::vector<std::string>;

class PlacedObjectDrawTest : public TaskClassTest {
 protected:
  u32 materials = 4;
  std::vector<f32> matrix;  // the world matrix given to world_matrix_translate_load
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, AREA);
    psp_store_u32(MODEL, MODEL_DATA);
    psp_store_u32(MODEL + 8, MATERIALS);
    fake_fn(eb::model_record_byte16::address, [this] {
      log("count " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = materials;
    });
    fake_fn(eb::model_record_halfword18::address, [this] {
      log("list " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)));
      reg(R_V0) = INDEXES;
    });
    fake_fn(eb::world_matrix_translate_load::address, [this] {
      log("world " + hex(reg(R_A1)));
      matrix.clear();
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
    });
    logged(eb::model_draw::address, "draw", {R_A0, R_A1, R_A2, R_A3});
    logged(eb::camera_project_point::address, "queue", {R_A0, R_A1, R_A2, R_A3, R_T0});
    logged(gt::task_object_noop::address, "noop", {R_A0, R_A1});
    // Material indexes 3, 1, 0, 2, 5: records 16 bytes apart, alpha at +3.
    const u8 order[] = {3, 1, 0, 2, 5};
    for (u32 i = 0; i < 5; ++i) psp_store_u8(INDEXES + i, order[i]);
    psp_store_u8(INDEXES + 5, 7);  // past the list: never written
    for (u32 i = 0; i < 4; ++i) psp_store_float(NODE + 32 + 4 * i, 100.0f * (i + 1));
    psp_store_u16(OBJECT + 24, AREA);
    psp_store_u8(OBJECT + 320, 1);
  }
  void reset_alphas() {
    for (u32 i = 0; i < 8; ++i) psp_store_u8(MATERIALS + 16 * i + 3, 0x77);
  }
  u32 alpha(u32 record) { return psp_load_u8(MATERIALS + 16 * record + 3); }
  void draw(u32 sub_kind) {
    psp_store_u8(OBJECT + 13, sub_kind);
    reg(R_A0) = OBJECT;
    reg(R_A1) = NODE;
    run(gt::task_placed_object_draw_model::address);
  }
};

// Each variant: its scale and turn, its mesh group, the alphas it writes by material place, the
// matrix at the node's point, then the draw.
TEST_F(PlacedObjectDrawTest, ModelVariants) {
  const struct {
    u32 entry;
    f32 scale;
    u32 group;
    u32 alphas[5];  // by material place; 0x77 = unchanged
  } cases[] = {
      {gt::task_placed_object_draw_scale3_entry::address, 3.0f, 55, {0x77, 0, 0, 0, 0}},
      {gt::task_placed_object_draw_scale4_5::address, 4.5f, 55, {0x77, 0, 0, 0, 0}},
      {gt::task_placed_object_draw_group116::address, 1.0f, 116, {0x77, 0x77, 0x77, 0x77, 0x77}},
      {gt::task_placed_object_draw_scale2_1::address, std::bit_cast<f32>(0x40066666u), 55, {255, 255, 0, 0x77, 0x77}},
  };
  psp_store_u32(OBJECT + 148, 16384);  // a quarter turn: +z along +x
  for (const auto& c : cases) {
    for (u32 i = 0; i < 8; ++i) psp_store_u32(MODEL_CASES + 4 * i, c.entry);
    reset_alphas();
    materials = 5;
    draw(3);
    Events expected;
    if (c.group == 55) {
      expected.push_back("count " + hex(MODEL_DATA) + " 55");
      expected.push_back("list " + hex(MODEL_DATA) + " 55 0");
    }
    expected.push_back("world " + hex(MODEL + 16));
    expected.push_back("draw " + hex(MODEL) + " 0 " + hex(DRAWS) + " " + hex(c.group));
    EXPECT_EQ(take(), expected) << c.scale;
    const u8 order[] = {3, 1, 0, 2, 5};
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(alpha(order[i]), c.alphas[i]) << c.scale << " place " << i;
    EXPECT_EQ(alpha(7), 0x77u) << c.scale;
    ASSERT_EQ(matrix.size(), 16u);
    EXPECT_NEAR(matrix[0], 0.0f, 1e-5);  // row 0: (s cos, 0, -s sin)
    EXPECT_NEAR(matrix[2], -c.scale, 1e-5);
    EXPECT_EQ(matrix[5], c.scale);
    EXPECT_NEAR(matrix[8], c.scale, 1e-5);  // row 2: (s sin, 0, s cos)
    EXPECT_NEAR(matrix[10], 0.0f, 1e-5);
    EXPECT_EQ(matrix[3], 0.0f);
    EXPECT_EQ(matrix[12], 100.0f);
    EXPECT_EQ(matrix[13], 200.0f);
    EXPECT_EQ(matrix[14], 300.0f);
    EXPECT_EQ(matrix[15], 1.0f);
  }
}

// The tilted variant: scale 3.0 turned by spin, then pitch, then yaw; alphas 255, 0, 255 and the
// rest unchanged.
TEST_F(PlacedObjectDrawTest, TiltedVariant) {
  for (u32 i = 0; i < 8; ++i) psp_store_u32(MODEL_CASES + 4 * i, gt::task_placed_object_draw_tilted::address);
  psp_store_u32(OBJECT + 152, 16384);  // spin a quarter turn
  psp_store_u32(OBJECT + 144, 16384);  // pitch a quarter turn
  psp_store_u32(OBJECT + 148, 0);
  reset_alphas();
  materials = 5;
  draw(1);
  take();
  EXPECT_EQ(alpha(3), 255u);
  EXPECT_EQ(alpha(1), 0u);
  EXPECT_EQ(alpha(0), 255u);
  EXPECT_EQ(alpha(2), 0x77u);
  // Row 0 (3, 0, 0) spun to (0, 0, -3), then pitched about x: (0, 3, 0).
  EXPECT_NEAR(matrix[0], 0.0f, 1e-5);
  EXPECT_NEAR(matrix[1], 3.0f, 1e-5);
  EXPECT_NEAR(matrix[2], 0.0f, 1e-5);
  // Row 1 (0, 3, 0) pitched: (0, 0, 3).
  EXPECT_NEAR(matrix[6], 3.0f, 1e-5);
}

// Sub-kinds of 8 and more draw the scale-3.0 variant without the table; nothing is drawn for
// another area or with the draw enable off; a group without materials writes no alpha.
TEST_F(PlacedObjectDrawTest, DefaultsAndNothingDrawn) {
  for (u32 i = 0; i < 8; ++i) psp_store_u32(MODEL_CASES + 4 * i, 0);
  reset_alphas();
  materials = 0;
  draw(9);
  EXPECT_EQ(take().back(), "draw " + hex(MODEL) + " 0 " + hex(DRAWS) + " 37");
  EXPECT_EQ(alpha(3), 0x77u);
  EXPECT_NEAR(matrix[0], 3.0f, 1e-5);
  psp_store_u16(OBJECT + 24, 0x99);
  draw(9);
  EXPECT_TRUE(take().empty());
  psp_store_u16(OBJECT + 24, AREA);
  psp_store_u8(OBJECT + 320, 0);
  draw(9);
  EXPECT_TRUE(take().empty());
}

// Queueing: the shown base node in layer 5 for every sub-kind; sub-kind 4 also its shown marker
// nodes (layer 5 for the upright marker, 7 for the flat ones); a flag of 0 hides each node after.
TEST_F(PlacedObjectDrawTest, QueueNodes) {
  constexpr u32 BASE = 0x08C51000, MARKER_NODES = 0x08C52000;
  psp_store_u32(OBJECT + 132, BASE);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_u16(OBJECT + 260 + 16 * i, i);
    psp_store_u32(OBJECT + 264 + 16 * i, i == 1 ? 0 : MARKER_NODES + 64 * i);
  }
  const struct {
    u32 sub_kind, flag;
  } cases[] = {{4, 0}, {4, 1}, {3, 0}, {4, 0x100}};
  for (const auto& c : cases) {
    psp_store_u32(BASE + 4, 3);
    psp_store_u32(MARKER_NODES + 4, 3);
    psp_store_u32(MARKER_NODES + 128 + 4, 3);
    psp_store_u8(OBJECT + 13, c.sub_kind);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    run(gt::task_placed_object_queue_nodes::address);
    Events expected;
    if (c.sub_kind == 4) {
      expected.push_back("queue " + hex(RENDER) + " 7 " + hex(MARKER_NODES) + " " + hex(MARKER_NODES + 32) + " 0");
      expected.push_back("queue " + hex(RENDER) + " 5 " + hex(MARKER_NODES + 128) + " " + hex(MARKER_NODES + 160) + " 0");
    }
    expected.push_back("queue " + hex(RENDER) + " 5 " + hex(BASE) + " " + hex(BASE + 32) + " 0");
    expected.push_back("noop " + hex(OBJECT) + " " + hex(c.flag & 0xFF));
    EXPECT_EQ(take(), expected) << c.sub_kind << " " << c.flag;
    const u32 flags = (c.flag & 0xFF) == 0 ? 7 : 3;
    EXPECT_EQ(psp_load_u32(BASE + 4), flags);
    EXPECT_EQ(psp_load_u32(MARKER_NODES + 4), c.sub_kind == 4 ? flags : 3u);
  }
  // Hidden nodes are not queued; with flag 0 the second call queues nothing.
  psp_store_u8(OBJECT + 13, 4);
  reg(R_A0) = OBJECT;
  reg(R_A1) = 0;
  run(gt::task_placed_object_queue_nodes::address);
  EXPECT_EQ(take(), (Events{"noop " + hex(OBJECT) + " 0"}));
}

// ---- markers ----

class PlacedObjectMarkerTest : public PlacedObjectDrawTest {
 protected:
  std::vector<f32> size{2.0f, 4.0f, 6.0f};
  std::vector<u32> frame_offsets;  // where the frame's vectors lie, from sp
  void SetUp() override {
    PlacedObjectDrawTest::SetUp();
    for (u32 i = 0; i < 3; ++i) psp_store_u16(0x09C03050 + 2 * i, 60 + i);
    fake_fn(eb::game_data_lookup_entry_c::address, [this] {
      log("curve_c " + hex(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A2) + 4 * i, size[i]);
    });
    fake_fn(eb::game_data_lookup_entry_a::address, [this] {
      log("curve_a " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + std::to_string(guest_regs.f[12]));
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_A2) + 4 * i, size[i]);
    });
    fake_fn(eb::game_data_lookup_entry_b::address, [this] {
      log("colour " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
      frame_offsets.push_back(reg(R_A3) - reg(R_SP));
      psp_store_u32(reg(R_A3), 0xC0FFEE);
    });
    fake_fn(eb::vec3_transform_pair::address, [this] {
      frame_offsets.push_back(reg(R_A0) - reg(R_SP));
      frame_offsets.push_back(reg(R_A1) - reg(R_SP));
      frame_offsets.push_back(reg(R_T0) - reg(R_SP));
      log("transform " + std::to_string(psp_load_float(reg(R_A0) + 4)) + " " +
          std::to_string(psp_load_float(reg(R_A1))) + " " + std::to_string(psp_load_float(reg(R_A1) + 4)) + " " +
          hex(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    logged(eb::model_part_color2_set::address, "color2", {R_A0, R_A1, R_A2, R_A3, R_T0});
    logged(eb::model_part_alpha_set::address, "alpha", {R_A0, R_A1, R_A2});
    fake_fn(eb::model_draw_with_offset::address, [this] {
      log("draw_offset " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " +" + hex(reg(R_A2) - reg(R_SP)) + " " +
          hex(reg(R_A3)) + " " + hex(reg(R_T0)) + " " + hex(reg(R_T1)));
    });
  }
  void marker_record(u32 i, u32 kind, u32 time, u32 entry, u32 angle) {
    const u32 r = OBJECT + 260 + 16 * i;
    psp_store_u16(r, kind);
    psp_store_u16(r + 8, time);
    psp_store_u16(r + 10, entry);
    psp_store_u16(r + 12, angle);
    psp_store_u32(NODE + 16, i);
  }
  std::vector<u32> ge_words() {
    std::vector<u32> w;
    for (u32 a = GE; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) w.push_back(psp_load_u32(a));
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    return w;
  }
  void draw_marker() {
    reg(R_A0) = OBJECT;
    reg(R_A1) = NODE;
    run(gt::task_placed_object_draw_marker::address);
  }
};

// Flat markers (kinds 0 and 1): their size and colour curves at the time, laid flat (x angle
// -pi/2, order 1), drawn with the colour word without depth writes; then the texture state reset.
TEST_F(PlacedObjectMarkerTest, FlatMarkers) {
  for (u32 kind : {0u, 1u}) {
    marker_record(kind, kind, 12, 0xFFFE, 0);
    draw_marker();
    const u32 sizes = kind == 0 ? 0x09C02F98 : 0x09C02FC0, colours = kind == 0 ? 0x09C03010 : 0x09C03030;
    EXPECT_EQ(take(), (Events{"curve_c " + hex(sizes) + " 12.000000",
                              "colour " + hex(STATE) + " " + hex(colours) + " fffffffe",
                              "transform 4.000000 -1.570796 0.000000 " + hex(NODE + 32) + " 1",
                              "draw_offset " + hex(MODEL) + " " + hex(DRAWS) + " +20 " + hex(60 + kind) + " 2 c0ffee"}))
        << kind;
    EXPECT_EQ(ge_words(), (std::vector<u32>{0xE7000001, 0xE7000000, 0x4A000000, 0x4B000000, 0xC6000101}));
    // The frame's colour word +156, size vector +112, angles +96 and matrix +32.
    EXPECT_EQ(frame_offsets, (std::vector<u32>{156, 112, 96, 32}));
    frame_offsets.clear();
  }
}

// The upright marker (kind 2): its texture scrolled by time (0.375 at 40), its size curve, three
// times as tall while the watch holds, turned to its angle (order 2) and drawn opaque.
TEST_F(PlacedObjectMarkerTest, UprightMarker) {
  const struct {
    u32 time, watch;
    f32 v, height;
  } cases[] = {{40, 0, 0.375f, 4.0f}, {80, 2, 0.75f, 12.0f}, {20, 1, 0.1875f, 4.0f}};
  for (const auto& c : cases) {
    marker_record(2, 2, c.time, 0, 16384);
    psp_store_u8(OBJECT + 224, c.watch);
    draw_marker();
    const Events e = take();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0], "curve_a " + hex(STATE) + " 9c02fe8 " + std::to_string(static_cast<f32>(c.time)));
    EXPECT_EQ(e[1], "transform " + std::to_string(c.height) + " 0.000000 1.570796 " + hex(NODE + 32) + " 2");
    EXPECT_EQ(e[2], "world " + hex(MODEL + 16));
    EXPECT_EQ(e[3], "color2 " + hex(MODEL) + " 3e ff ff ff");
    EXPECT_EQ(e[4], "alpha " + hex(MODEL) + " 3e ff");
    EXPECT_EQ(e[5], "draw " + hex(MODEL) + " 0 " + hex(DRAWS) + " 3e");
    EXPECT_EQ(ge_words(), (std::vector<u32>{0x4A000000, 0x4B000000 | (std::bit_cast<u32>(c.v) >> 8), 0xC6000000,
                                            0x4A000000, 0x4B000000, 0xC6000101}))
        << c.time;
  }
}

// Nothing drawn and no GE word for a time of 0 or below, a kind of 3 or more or negative, another
// area or the draw enable off.
TEST_F(PlacedObjectMarkerTest, NothingDrawn) {
  const struct {
    u32 kind, time, area, enable;
  } cases[] = {{0, 0, AREA, 1}, {2, 0xFFFF, AREA, 1}, {3, 5, AREA, 1}, {0xFFFF, 5, AREA, 1}, {0, 5, 0x99, 1}, {0, 5, AREA, 0}};
  for (const auto& c : cases) {
    marker_record(0, c.kind, c.time, 0, 0);
    psp_store_u16(OBJECT + 24, c.area);
    psp_store_u8(OBJECT + 320, c.enable);
    draw_marker();
    EXPECT_TRUE(take().empty()) << c.kind << " " << c.time;
    EXPECT_TRUE(ge_words().empty()) << c.kind << " " << c.time;
  }
}

}  // namespace
