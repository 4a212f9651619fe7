/*
 * Runs the bomb's draw callback and its queue method against fakes for the model and camera calls.
 * SetUp lays out an object manager, a model with its material table and a draw node; draw() picks
 * the variant and runs the callback. The tests check the order of calls, the captured world
 * matrix, and the material and node bytes that are written.
 */
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 NODE = 0x08C5A000, OBJECTS = 0x08CC0000, RENDER = 0x08CB5000;
// MODEL and DRAWS lie inside the object manager's block, at the offsets the draw adds to the
// manager pointer.
constexpr u32 MODEL = OBJECTS + 0x19040, DRAWS = OBJECTS + 0x19460, MODEL_DATA = 0x08CE0000;
constexpr u32 MATERIALS = 0x08CE1000, INDEXES = 0x08CE2000;
constexpr u32 AREA = 17;

using Events = std::vector<std::string>;

class TaskHandBombDrawTest : public TaskClassTest {
 protected:
  // Number of listed materials that the byte16 fake answers with.
  u32 count = 0;
  std::vector<f32> matrix;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    // The model's first word is what the count and list calls receive as a0; the word at +8 leads
    // to the materials whose alpha is cleared.
    psp_store_u32(MODEL, MODEL_DATA);
    psp_store_u32(MODEL + 8, MATERIALS);
    psp_store_u16(STATE + 0x6AF0E, AREA);
    psp_store_u16(OBJECT + 24, AREA);
    psp_store_float(NODE + 32, 1.0f);
    psp_store_float(NODE + 36, 2.0f);
    psp_store_float(NODE + 40, 3.0f);
    // Copies the matrix during the call, because it lives in the draw's own stack frame and is
    // gone once the draw returns.
    fake_fn(eb::world_matrix_translate_load::address, [this] {
      log("load " + hex(reg(R_A1)));
      matrix.clear();
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
    });
    fake_fn(eb::model_draw::address, [this] {
      log("draw " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + hex(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    fake_fn(eb::model_record_byte16::address, [this] {
      log("count " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = count;
    });
    fake_fn(eb::model_record_halfword18::address, [this] {
      log("list " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)));
      reg(R_V0) = INDEXES;
    });
  }
  void draw(u32 variant) {
    psp_store_u8(OBJECT + 13, variant);
    reg(R_A0) = OBJECT;
    reg(R_A1) = NODE;
    run(gt::task_hand_bomb_draw::address);
  }
};

TEST_F(TaskHandBombDrawTest, NothingOutsideTheCurrentArea) {
  psp_store_u16(OBJECT + 24, AREA + 1);
  draw(0);
  EXPECT_TRUE(take().empty());
}

// The model stands at the node, scaled and turned so that its +z axis points along
// (sin h, 0, cos h); then the variant's group from the table.
TEST_F(TaskHandBombDrawTest, DrawsTheVariantsGroupScaledAndTurned) {
  // Headings are signed: 0xFFFFC000 is -16384, a quarter turn the other way, so its sine is -1.
  // The last row shows that a scale of 0 is still drawn.
  const struct {
    u32 heading;
    f32 scale, s, c;
  } cases[] = {{0, 1.0f, 0.0f, 1.0f}, {16384, 2.0f, 1.0f, 0.0f}, {0xFFFFC000, 0.5f, -1.0f, 0.0f}, {0, 0.0f, 0.0f, 1.0f}};
  // The table holds a halfword per variant. 0x107 is not group 55, and only its low byte, 7,
  // reaches the draw.
  psp_store_u16(TASK_HAND_BOMB_DRAW_MESH_GROUPS + 2 * 3, 0x107);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    psp_store_u32(OBJECT + 148, c.heading);
    psp_store_float(OBJECT + 160, c.scale);
    draw(3);
    EXPECT_EQ(take(), (Events{"load " + hex(MODEL + 16), "draw " + hex(MODEL) + " 0 " + hex(DRAWS) + " 7"}));
    ASSERT_EQ(matrix.size(), 16u);
    EXPECT_NEAR(matrix[8], c.scale * c.s, 1e-5);
    EXPECT_NEAR(matrix[10], c.scale * c.c, 1e-5);
    EXPECT_NEAR(matrix[0], c.scale * c.c, 1e-5);
    EXPECT_NEAR(matrix[2], -c.scale * c.s, 1e-5);
    EXPECT_EQ(matrix[5], c.scale);
    for (u32 i : {1u, 3u, 4u, 6u, 7u, 9u, 11u}) EXPECT_EQ(matrix[i], 0.0f) << i;
    EXPECT_EQ(matrix[12], 1.0f);
    EXPECT_EQ(matrix[13], 2.0f);
    EXPECT_EQ(matrix[14], 3.0f);
    EXPECT_EQ(matrix[15], 1.0f);
  }
}

// Group 55: every listed material after the first gets alpha 0; a count of 0 or 1 writes none.
TEST_F(TaskHandBombDrawTest, Group55HidesAllButTheFirstMaterial) {
  psp_store_u16(TASK_HAND_BOMB_DRAW_MESH_GROUPS + 2 * 5, 55);
  // Entries are material numbers, not positions. With a count of 3, material 4 comes first and
  // stays visible while 1 and 6 are hidden; with 2, only 1 is.
  const u8 list[] = {4, 1, 6};
  for (u32 i = 0; i < 3; ++i) psp_store_u8(INDEXES + i, list[i]);
  for (u32 n : {0u, 1u, 3u, 2u}) {
    SCOPED_TRACE(n);
    // Materials are 16 bytes with alpha at +3. They are refilled for each count, so the 2 that
    // follows the 3 does not inherit hidden materials.
    for (u32 m = 0; m < 8; ++m) psp_store_u8(MATERIALS + 16 * m + 3, 0xEE);
    count = n;
    draw(5);
    // The list is asked for and the group drawn even when the count is 0.
    EXPECT_EQ(take(), (Events{"load " + hex(MODEL + 16), "count " + hex(MODEL_DATA) + " 55",
                              "list " + hex(MODEL_DATA) + " 55 0", "draw " + hex(MODEL) + " 0 " + hex(DRAWS) + " 55"}));
    for (u32 m = 0; m < 8; ++m) {
      const bool hidden = (n >= 2 && m == 1) || (n >= 3 && m == 6);
      EXPECT_EQ(psp_load_u8(MATERIALS + 16 * m + 3), hidden ? 0u : 0xEEu) << m;
    }
  }
}

// A node is queued only if there is one and bit 4 of its flags is clear. Queuing sets that bit
// when the flag argument is 0, taking 3 to 7, and leaves the flags at 3 when it is 1. The noop
// call follows in all four cases, queued or not.
TEST_F(TaskHandBombDrawTest, QueueEntersTheNodeOnce) {
  logged(gt::task_object_noop::address, "noop", {R_A0, R_A1});
  logged(eb::camera_project_point::address, "project", {R_A0, R_A1, R_A2, R_A3, R_T0});
  const struct {
    u32 node, flags, flag, after;
    bool queued;
  } cases[] = {{NODE, 3, 0, 7, true}, {NODE, 3, 1, 3, true}, {NODE, 7, 1, 7, false}, {0, 3, 0, 3, false}};
  for (const auto& c : cases) {
    psp_store_u32(OBJECT + 132, c.node);
    psp_store_u32(NODE + 4, c.flags);
    reg(R_A0) = OBJECT;
    reg(R_A1) = c.flag;
    run(gt::task_hand_bomb_queue_node::address);
    Events want;
    if (c.queued) want.push_back("project " + hex(RENDER) + " 5 " + hex(NODE) + " " + hex(NODE + 32) + " 0");
    want.push_back("noop " + hex(OBJECT) + " " + hex(c.flag));
    EXPECT_EQ(take(), want);
    EXPECT_EQ(psp_load_u32(NODE + 4), c.after);
  }
}

}  // namespace
