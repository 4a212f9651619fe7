/*
 * Sets up a shot object, its draw node and the manager records at fixed PSP addresses, runs one
 * routine at a time on them and checks what it passes on. The model load, model draw, projection
 * and no-op calls are replaced by fakes that write their argument registers to an event log. The
 * tests compare that log, the captured matrix or the node's flag word with hand-written values.
 * The square root and arc tangent are checked directly through the float registers.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 NODE = 0x08C5A000, AREA_MANAGER = 0x08CB0000, AREA_OBJECT = 0x08CB1000, OBJECTS = 0x08CC0000;
constexpr u32 RENDER = 0x08CB5000;
constexpr u32 AREA_MODEL = AREA_OBJECT + 464, AREA_DRAW = AREA_OBJECT + 112;
constexpr u32 ITEM_MODEL = OBJECTS + 0x19040, ITEM_DRAW = OBJECTS + 0x19460;

using Events = std::vector<std::string>;

class TaskClass4DrawTest : public TaskClassTest {
 protected:
  // Holds the last loaded matrix. A draw that loads nothing leaves the previous one here, so check
  // it only after a run that must draw.
  std::vector<f32> matrix;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    // The manager's first word is the area object, so the area model is reached through two
    // pointers.
    psp_store_u32(AREA_MANAGER, AREA_OBJECT);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    // The node's position 1, 2, 3 must come back as matrix elements 12 to 14.
    psp_store_float(NODE + 32, 1.0f);
    psp_store_float(NODE + 36, 2.0f);
    psp_store_float(NODE + 40, 3.0f);
    // Copies the sixteen floats during the call, so later checks don't depend on what that guest
    // memory holds afterwards.
    fake_fn(eb::world_matrix_translate_load::address, [this] {
      log("load " + hex(reg(R_A1)));
      matrix.clear();
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
    });
    fake_fn(eb::model_draw::address, [this] {
      log("draw " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + str(reg(R_A3)));
    });
  }
  void draw(u32 variant, u32 area, u32 current) {
    psp_store_u8(OBJECT + 13, variant);
    psp_store_u16(OBJECT + 24, area);
    psp_store_u16(STATE + 0x6AF0E, current);
    reg(R_A0) = OBJECT;
    reg(R_A1) = NODE;
    run(gt::task_class_4_draw_model::address);
  }
};

// The mesh group by variant and area: 0, 4 and 6 from the area model, 1 the manager model's
// 133 everywhere; other variants and areas draw nothing, nor does an object of another area.
TEST_F(TaskClass4DrawTest, GroupByVariantAndArea) {
  const struct {
    u32 variant, area;
    // A group of -1 marks a case that must log nothing; its scales are then unused.
    s32 group;
    bool manager;
    f32 sx, sz;
  } cases[] = {{0, 182, 2, false, 2.0f, 1.0f},  {0, 178, 2, false, 2.0f, 1.0f}, {0, 180, 4, false, 2.0f, 1.0f},
               {0, 176, 4, false, 2.0f, 1.0f},  {0, 25, 13, false, 2.0f, 1.0f}, {0, 78, 4, false, 2.0f, 1.0f},
               {0, 12, 4, false, 2.0f, 1.0f},   {0, 13, -1, false, 0, 0},       {1, 999, 133, true, 1.0f, 1.0f},
               {4, 81, 3, false, 1, 1},         {4, 80, 24, false, 1, 1},       {4, 28, 24, false, 1, 1},
               {4, 77, 3, false, 1, 1},         {4, 30, 2, false, 1, 1},        {4, 11, 2, false, 1, 1},
               {4, 12, -1, false, 0, 0},        {6, 109, 7, false, 1.7f, 1.7f}, {6, 100, 7, false, 1.7f, 1.7f},
               {6, 103, 4, false, 1.7f, 1.7f},  {7, 90, -1, false, 0, 0},       {7, 57, -1, false, 0, 0},
               {2, 12, -1, false, 0, 0},        {8, 12, -1, false, 0, 0},       {200, 12, -1, false, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant * 1000 + c.area);
    // A velocity along +z adds no turn, so the matrix diagonal shows the bare scale.
    psp_store_float(OBJECT + 160, 0.0f);
    psp_store_float(OBJECT + 164, 0.0f);
    psp_store_float(OBJECT + 168, 1.0f);
    draw(c.variant, c.area, c.area);
    if (c.group < 0) {
      EXPECT_TRUE(take().empty());
      continue;
    }
    const u32 model = c.manager ? ITEM_MODEL : AREA_MODEL, params = c.manager ? ITEM_DRAW : AREA_DRAW;
    EXPECT_EQ(take(), (Events{"load " + hex(model + 16), "draw " + hex(model) + " 0 " + hex(params) + " " +
                                                           str(static_cast<u32>(c.group))}));
    ASSERT_EQ(matrix.size(), 16u);
    EXPECT_NEAR(matrix[0], c.sx, 1e-6);
    EXPECT_NEAR(matrix[10], c.sz, 1e-6);
    // Y is doubled for variant 0 alone: variant 6 scales by 1.7, 1, 1.7 and variant 0 by 2, 2, 1.
    EXPECT_NEAR(matrix[5], c.variant == 0 ? 2.0f : 1.0f, 1e-6);
    EXPECT_EQ(matrix[12], 1.0f);
    EXPECT_EQ(matrix[13], 2.0f);
    EXPECT_EQ(matrix[14], 3.0f);
    EXPECT_EQ(matrix[15], 1.0f);
  }
  // Variant 1 drew in area 999 above without an area of its own, so here the mismatch of 5 and 6
  // is what must stop it.
  draw(1, 5, 6);
  EXPECT_TRUE(take().empty());
}

// Variant 0 turns along its velocity: straight along +z keeps the scale matrix, straight down
// tilts it a quarter turn about X, along +x turns it a quarter turn about Y.
TEST_F(TaskClass4DrawTest, Variant0FollowsItsVelocity) {
  const struct {
    f32 vx, vy, vz;
    // Three rows of three, set against a matrix with four floats per row: row 1, column 2 is m[5]
    // here and matrix[6] there. The last row is the unit direction of flight, so velocity (0, -5,
    // 0) gives (0, -1, 0).
    f32 m[9];
  } cases[] = {{0, 0, 5, {2, 0, 0, 0, 2, 0, 0, 0, 1}}, {0, -5, 0, {2, 0, 0, 0, 0, 2, 0, -1, 0}},
               {5, 0, 0, {0, 0, -2, 0, 2, 0, 1, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vx + 10 * c.vy);
    psp_store_float(OBJECT + 160, c.vx);
    psp_store_float(OBJECT + 164, c.vy);
    psp_store_float(OBJECT + 168, c.vz);
    // Area 25 is one where variant 0 draws, so the matrix is filled anew for each velocity.
    draw(0, 25, 25);
    take();
    ASSERT_EQ(matrix.size(), 16u);
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(matrix[4 * i + j], c.m[3 * i + j], 1e-4) << i << j;
    }
  }
}

TEST_F(TaskClass4DrawTest, QueueUsesTheRenderLayer) {
  logged(gt::task_object_noop::address, "noop", {R_A0, R_A1});
  logged(eb::camera_project_point::address, "project", {R_A0, R_A1, R_A2, R_A3, R_T0});
  const struct {
    // Flag value 4 marks a queued node: 3 becomes 7 when the argument is 0, but stays 3 when it is
    // 1, though the point is still projected. A node already at 7, or a null node, is not
    // projected. The no-op call is expected in all four cases.
    u32 node, flags, flag, layer, after;
    bool queued;
  } cases[] = {{NODE, 3, 0, 7, 7, true}, {NODE, 3, 1, 5, 3, true}, {NODE, 7, 1, 5, 7, false}, {0, 3, 0, 5, 3, false}};
  for (const auto& c : cases) {
    psp_store_u32(OBJECT + 132, c.node);
    psp_store_u8(OBJECT + 224, c.layer);
    psp_store_u32(NODE + 4, c.flags);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    run(gt::task_class_4_queue_draw_node::address);
    Events want;
    if (c.queued) want.push_back("project " + hex(RENDER) + " " + str(c.layer) + " " + hex(NODE) + " " + hex(NODE + 32) + " 0");
    want.push_back("noop " + hex(OBJECT) + " " + hex(c.flag));
    EXPECT_EQ(take(), want);
    EXPECT_EQ(psp_load_u32(NODE + 4), c.after);
  }
}

TEST_F(TaskClass4DrawTest, SquareRootAndArcTangent) {
  guest_regs.f[12] = 9.0f;
  run(gt::float_sqrt::address);
  EXPECT_EQ(guest_regs.f[0], 3.0f);
  // The operand order matters: f12 is y and f13 is x, so (-1, 0) gives minus a quarter turn, where
  // swapped operands would give a half turn.
  guest_regs.f[12] = -1.0f;
  guest_regs.f[13] = 0.0f;
  run(gt::float_atan2::address);
  EXPECT_NEAR(guest_regs.f[0], -1.5707964f, 1e-5);
}

}  // namespace
