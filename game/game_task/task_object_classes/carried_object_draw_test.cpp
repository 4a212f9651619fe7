// CarriedTaskObject's drawing: the area gate, the world matrix by scale, yaw and slot position,
// the part by kind with the mesh list of part 55, the model draw's arguments, and entries at the
// mesh loop and the model draw inside the function's frame.
#include <cmath>
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/globals.h"
#include "host/core/function_table.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 SLOT = 0x08C90000;
constexpr u32 OM = 0x08D00000;
constexpr u32 MODEL = 0x08D40000;
constexpr u32 MESHES = 0x08D50000;
constexpr u32 LIST = 0x08D60000;
constexpr u32 AREA = 0x2A;
// Registered in SetUp as a callable routine, so that run() can start the draw part way through its
// body with a frame already open.
constexpr u32 ROUTER = 0x08D80000;  // opens the draw's frame and enters it inside

using Events = std::vector<std::string>;

// Fakes the four eboot routines the draw calls. Each logs its call as text, so a test compares
// call order and arguments as one list, while the matrix and the mesh bytes are checked
// separately.
class CarriedDrawTest : public TaskClassTest {
 protected:
  // Copied while the load call runs, because the draw builds the matrix in its own stack frame,
  // which is given up on return.
  std::vector<f32> matrix;
  // What the faked mesh count returns; the loop bound in s3.
  u32 meshes = 3;
  // The address the router jumps to, and the registers it sets just before.
  u32 entry = 0;
  std::vector<std::pair<int, u32>> entry_regs;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(OBJECT_MANAGER_PTR, OM);
    psp_store_u32(OM + OBJECT_MANAGER_SET1_MODELS, MODEL);
    // The word from which the mesh loop takes the base of its 16-byte entries.
    psp_store_u32(OM + OBJECT_MANAGER_SET1_MODELS + 8, MESHES);
    // Equal area ids on both sides open the area gate; a test closes it by changing the object's
    // id alone.
    psp_store_u16(STATE + GAME_STATE_AREA_ID, AREA);
    psp_store_u16(OBJECT + 24, AREA);
    for (u32 i = 0; i < 3; ++i) psp_store_float(SLOT + 32 + 4 * i, 100.0f + i);
    fake_fn(eb::world_matrix_scale_load::address, [this] {
      EXPECT_EQ(reg(R_A1), OM + OBJECT_MANAGER_SET1_MODELS + 16);
      matrix.clear();
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
      log("load");
    });
    fake_fn(eb::model_record_byte16::address, [this] {
      log("count " + hex(reg(R_A0)) + " " + str(reg(R_A1)));
      reg(R_V0) = meshes;
    });
    fake_fn(eb::model_group_list_address::address, [this] {
      log("list " + hex(reg(R_A0)) + " " + str(reg(R_A1)) + " " + str(reg(R_A2)));
      reg(R_V0) = LIST;
    });
    logged(eb::model_draw::address, "draw", {R_A0, R_A1, R_A2, R_A3});
    // Mesh list 5, 2, 7 over entries whose byte +3 starts at 0xEE.
    psp_store_u8(LIST, 5);
    psp_store_u8(LIST + 1, 2);
    psp_store_u8(LIST + 2, 7);
    // Eight entries reach the highest listed mesh, 7. The nonzero start value makes a stored 0
    // visible.
    for (u32 m = 0; m < 8; ++m) psp_store_u8(MESHES + 16 * m + 3, 0xEE);
    fake_fn(ROUTER, [this] {
      reg(R_SP) -= 96;
      psp_store_u32(reg(R_SP) + 92, reg(R_RA));
      // s0 to s5 go to +64 to +84, where the draw's epilogue reloads them. They must be saved
      // before entry_regs overwrites them, or the caller would get the test's values back.
      for (u32 i = 0; i < 6; ++i) psp_store_u32(reg(R_SP) + 64 + 4 * i, reg(R_S0 + i));
      for (const auto& [r, value] : entry_regs) reg(r) = value;
      // The entered code pops the 96 bytes itself, so the router doesn't restore sp.
      psp_dispatch(entry);
    });
  }
  void draw(u32 kind, f32 scale, u32 yaw) {
    psp_store_u8(OBJECT + 13, kind);
    psp_store_float(OBJECT + 160, scale);
    psp_store_u32(OBJECT + 148, yaw);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gt::carried_object_draw::address);
  }
  std::string drawn(u32 part) {
    return "draw " + hex(OM + OBJECT_MANAGER_SET1_MODELS) + " 0 " + hex(OM + OBJECT_MANAGER_SET1_DRAWS) + " " + hex(part);
  }
  // Bytes in list order, then mesh 0, which is not listed and so must keep 0xEE in every case.
  std::vector<u32> mesh_bytes() {
    std::vector<u32> b;
    for (u32 m : {5u, 2u, 7u, 0u}) b.push_back(psp_load_u8(MESHES + 16 * m + 3));
    return b;
  }
};

TEST_F(CarriedDrawTest, TheMatrixIsTheScaleTurnedByTheYawAtTheSlot) {
  psp_store_u16(CARRIED_OBJECT_DRAW_PART_TABLE + 2 * 1, 3);
  // A full turn is 65536 yaw units. 0xFFFFC000 is -16384 as a signed word, a quarter turn the
  // other way. At yaw 16384 and scale 2, row 0 becomes (0, 0, -2) and row 2 (2, 0, 0).
  const struct {
    u32 yaw;
    f32 c, s;
  } cases[] = {{0, 1, 0}, {16384, 0, 1}, {0xFFFFC000, 0, -1}, {65536, 1, 0}, {32768, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    draw(1, 2.0f, c.yaw);
    EXPECT_EQ(take(), (Events{"load", drawn(3)}));
    ASSERT_EQ(matrix.size(), 16u);
    const f32 want[16] = {2 * c.c, 0, -2 * c.s, 0, 0, 2, 0, 0, 2 * c.s, 0, 2 * c.c, 0, 100, 101, 102, 1};
    for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(matrix[i], want[i], 1e-5) << i;
  }
  // Scale 0 right after the start: zero axes.
  draw(1, 0.0f, 0);
  take();
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(std::fabs(matrix[i]), 0.0f) << i;
}

TEST_F(CarriedDrawTest, PartFiftyFiveKeepsOnlyItsFirstListedMesh) {
  const struct {
    u32 part, count;
    Events events;
    std::vector<u32> bytes;
  } cases[] = {
      {55, 3, {"load", "count " + hex(MODEL) + " 55", "list " + hex(MODEL) + " 55 0", "draw"}, {0xEE, 0, 0, 0xEE}},
      {55, 1, {"load", "count " + hex(MODEL) + " 55", "list " + hex(MODEL) + " 55 0", "draw"}, {0xEE, 0xEE, 0xEE, 0xEE}},
      {55, 0, {"load", "count " + hex(MODEL) + " 55", "list " + hex(MODEL) + " 55 0", "draw"}, {0xEE, 0xEE, 0xEE, 0xEE}},
      {0x0137, 3, {"load", "draw"}, {0xEE, 0xEE, 0xEE, 0xEE}},  // draws 0x37, but no list step
      {54, 3, {"load", "draw"}, {0xEE, 0xEE, 0xEE, 0xEE}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.part << " " << c.count);
    // The draw never turns a mesh back on, so zeros from the previous case would remain.
    for (u32 m = 0; m < 8; ++m) psp_store_u8(MESHES + 16 * m + 3, 0xEE);
    psp_store_u16(CARRIED_OBJECT_DRAW_PART_TABLE + 2 * 2, c.part);
    meshes = c.count;
    draw(2, 1.0f, 0);
    Events e = take();
    ASSERT_FALSE(e.empty());
    // The last event is checked in full here, then shortened so that it matches the table's plain
    // "draw".
    EXPECT_EQ(e.back(), drawn(c.part & 0xFF));
    e.back() = "draw";
    EXPECT_EQ(e, c.events);
    EXPECT_EQ(mesh_bytes(), c.bytes);
  }
}

TEST_F(CarriedDrawTest, OutsideTheAreaNothingIsDrawn) {
  psp_store_u16(OBJECT + 24, AREA + 1);
  draw(0, 1.0f, 0);
  // An empty log also shows that the matrix was not loaded, since the gate comes first.
  EXPECT_TRUE(take().empty());
}

TEST_F(CarriedDrawTest, EntriesInsideTheFrame) {
  psp_store_u16(CARRIED_OBJECT_DRAW_PART_TABLE, 55);
  // The mesh loop at i = 1 of 3: the second and third meshes go off.
  entry = 0x09b9d968;
  entry_regs = {{R_S0, OBJECT}, {R_S1, SLOT}, {R_S2, 55}, {R_S3, 3}, {R_S4, LIST}, {R_S5, 1}};
  run(ROUTER);
  EXPECT_EQ(take(), (Events{drawn(55)}));
  EXPECT_EQ(mesh_bytes(), (std::vector<u32>{0xEE, 0, 0, 0xEE}));
  // At the model draw, with the part in s2.
  for (u32 at : {0x09b9d990u, 0x09b9d994u}) {
    entry = at;
    // The part comes from s2, not from the table's 55, and only its low byte reaches the draw:
    // 0x0212 gives 0x12.
    entry_regs = {{R_S2, 0x0212}};
    run(ROUTER);
    EXPECT_EQ(take(), (Events{drawn(0x12)}));
  }
  // After it: only the return.
  entry = 0x09b9d9a4;
  entry_regs = {};
  run(ROUTER);
  EXPECT_TRUE(take().empty());
}

}  // namespace
