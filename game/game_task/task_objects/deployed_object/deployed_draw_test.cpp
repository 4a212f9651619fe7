/*
 * Checks how a deployed object queues its draw entries and how its model and sprites are drawn, by
 * running the routines on emulated memory with the renderer calls faked. The fakes check their
 * arguments and copy out what the tests compare, such as the matrix, the part number and the layer
 * of each queued entry. Texture and depth commands are read back from a small buffer that stands
 * in for the display list. The object, the category table and the material colours persist between
 * runs in a test, so steps restore what an earlier run changed.
 */
#include <cmath>
#include <string>

#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_objects_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_object_manager.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 OBJ = TASK_OBJECT_MANAGER_INSTANCE + 0x400;
constexpr u32 RS = 0x08A40000;
constexpr u32 OM = 0x08A50000;
constexpr u32 CAMERA = 0x08A60000;
constexpr u32 GE = 0x08A70000;
constexpr u32 MATERIALS = 0x08A48000;
constexpr u32 LIST = 0x08A49000;

// Entries are 64 bytes apart; the tests use flags at offset 4, the record index at 16 and the
// position at 32.
u32 slot(u32 i) { return TASK_OBJECT_MANAGER_INSTANCE + TASK_OBJECT_MANAGER_SLOTS + 64 * i; }

}  // namespace

class DeployedDrawTest : public TaskObjectsTest {
 protected:
  // The entries queued in call_log: layer a1, entry a2.
  std::vector<std::pair<u32, u32>> queued() const {
    std::vector<std::pair<u32, u32>> out;
    // The log's order is kept, so a comparison also checks that the sprites' layer 7 is filled
    // before the model's layer 5.
    for (const guest_call& c : calls_of(eb::draw_queue_insert_by_depth::address)) out.push_back({c.arg(1), c.arg(2)});
    return out;
  }
  std::vector<f32> matrix;
  // 0xFFFF means nothing was drawn: the draw passes the part masked to one byte, so no real part
  // can equal it.
  u32 drawn_part = 0xFFFF;
  void SetUp() override {
    TaskObjectsTest::SetUp();
    psp_store_u32(0x089CBFFC, RS);
    psp_store_u32(0x09D19760, OM);
    psp_store_u32(0x089CBBE4, CAMERA);
    // This word is the write cursor itself. Each command is stored where it points and moves it on
    // by 4.
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(OM + 0x19040 + 8, MATERIALS);
    // Category 1 makes kind 22 fused, which its sprite records need in order to be queued;
    // category 2 makes kind 7 launched.
    psp_store_u8(DEPLOYED_CATEGORIES + 22, 1);
    psp_store_u8(DEPLOYED_CATEGORIES + 7, 2);
    psp_store_u16(OBJ + 24, 12);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
    fake_logged(eb::draw_queue_insert_by_depth::address, "queue", [this] {
      EXPECT_EQ(reg(R_A0), RS);
      EXPECT_EQ(reg(R_A3), reg(R_A2) + 32);
      EXPECT_EQ(reg(R_T0), 0u);
    });
    fake_fn(eb::world_matrix_scale_load::address, [this] {
      EXPECT_EQ(reg(R_A1), OM + 0x19040 + 16);
      matrix.clear();
      // Copied during the call because the matrix lives in the draw routine's stack frame, which
      // is released when the run returns.
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
    });
    fake_fn(eb::model_record_byte16::address, [this] { reg(R_V0) = 3; });
    fake_fn(eb::model_part_material_list::address, [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), OM + 0x19040);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), OM + 0x19460);
      drawn_part = reg(R_A3);
    });
    // The list runs backwards, 2, 1, 0, so the tests can tell the first place in the list from
    // material number 0.
    for (u32 i = 0; i < 3; ++i) psp_store_u8(LIST + i, 2 - i);
    // Three materials of 16 bytes. The top byte, 0x80, is the alpha; whitening replaces the lower
    // three bytes, so 0x80102030 becomes 0x80FFFFFF.
    for (u32 i = 0; i < 48; i += 4) psp_store_u32(MATERIALS + i, 0x80102030);
  }
  void queue(u32 flag) {
    // Drops the calls of the previous run, so queued() reports the latest one alone.
    forget(eb::draw_queue_insert_by_depth::address);
    reg(R_A0) = OBJ;
    reg(R_A1) = flag;
    run(gt::deployed_object_queue_draw_entries::address);
  }
};

TEST_F(DeployedDrawTest, QueueMarksWithAZeroFlag) {
  psp_store_u8(OBJ + 13, 22);
  psp_store_u32(OBJ + 132, slot(0));
  psp_store_u32(OBJ + 228, slot(1));
  psp_store_u32(OBJ + 244, slot(2));
  // Bits 1 and 2 are set beforehand to show that marking adds bit 4 and keeps them: 3 becomes 7.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(slot(i) + 4, 3);
  queue(0x201);  // a non-zero flag byte: queued(), not marked
  EXPECT_EQ(queued(), (std::vector<std::pair<u32, u32>>{{7, slot(1)}, {7, slot(2)}, {5, slot(0)}}));
  EXPECT_EQ(psp_load_u32(slot(0) + 4), 3u);
  queue(0);
  EXPECT_EQ(queued().size(), 3u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(slot(i) + 4), 7u);
  queue(0);  // marked: nothing more this frame
  EXPECT_TRUE(queued().empty());
  psp_store_u8(OBJ + 13, 7);  // another kind: the records are not looked at
  // Takes the marks off again; a marked entry would be skipped and the kind check would not be
  // tested.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(slot(i) + 4, 3);
  // A flag of 1 leaves the entries unmarked, so the runs that follow need no reset.
  queue(1);
  EXPECT_EQ(queued(), (std::vector<std::pair<u32, u32>>{{5, slot(0)}}));
  psp_store_u8(OBJ + 13, 22);  // kind 22 of another category: the records are not looked at either
  psp_store_u8(DEPLOYED_CATEGORIES + 22, 0);
  queue(1);
  EXPECT_EQ(queued(), (std::vector<std::pair<u32, u32>>{{5, slot(0)}}));
  // An object without a first entry queues nothing and must not touch the flags through a null
  // pointer.
  psp_store_u32(OBJ + 132, 0);
  queue(1);
  EXPECT_TRUE(queued().empty());
}

TEST_F(DeployedDrawTest, ModelIsTurnedByItsCategory) {
  const u32 entry = slot(0);
  psp_store_float(entry + 32, 1.0f);
  psp_store_float(entry + 36, 2.0f);
  psp_store_float(entry + 40, 3.0f);
  psp_store_u16(0x09BFDF50 + 2 * 3, 55);
  psp_store_u8(OBJ + 13, 3);  // thrown, spinning about x
  // Each count adds 2048 to a 16-bit angle: 16 * 2048 = 0x8000, half a turn, and a count of 32
  // would wrap to 0.
  psp_store_u16(OBJ + 194, 16);  // half a turn
  reg(R_A0) = OBJ;
  reg(R_A1) = entry;
  run(gt::deployed_object_draw::address);
  ASSERT_EQ(matrix.size(), 16u);
  EXPECT_NEAR(matrix[5], -1.0f, 1e-5f);  // cos pi
  EXPECT_NEAR(matrix[10], -1.0f, 1e-5f);
  EXPECT_EQ(matrix[0], 1.0f);
  EXPECT_EQ(matrix[12], 1.0f);
  EXPECT_EQ(matrix[14], 3.0f);
  EXPECT_EQ(drawn_part, 55u);
  // Part 55: all white, all but the list's first transparent.
  EXPECT_EQ(psp_load_u32(MATERIALS + 32), 0x80FFFFFFu);  // list[0] = 2
  EXPECT_EQ(psp_load_u32(MATERIALS + 16), 0x00FFFFFFu);
  EXPECT_EQ(psp_load_u32(MATERIALS + 0), 0x00FFFFFFu);
  // A launched charge: x by its pitch, then y by its yaw.
  psp_store_u8(OBJ + 13, 7);
  // The part is compared with 55 at full width but passed to the model draw as its low byte, so
  // 0x102 arrives as 2.
  psp_store_u16(0x09BFDF50 + 2 * 7, 0x102);
  psp_store_u32(OBJ + 144, 0);
  // 0x4000 is a quarter turn. With the pitch at 0 the matrix shows the yaw alone.
  psp_store_u32(OBJ + 148, 0x4000);
  // The first draw left the materials white and two of them transparent, so the colours are set
  // afresh before alpha is checked.
  for (u32 i = 0; i < 48; i += 4) psp_store_u32(MATERIALS + i, 0x80102030);
  reg(R_A0) = OBJ;
  reg(R_A1) = entry;
  run(gt::deployed_object_draw::address);
  EXPECT_NEAR(matrix[2], -1.0f, 1e-5f);  // row 0 of Y(pi/2): (0, 0, -1)
  EXPECT_NEAR(matrix[8], 1.0f, 1e-5f);
  EXPECT_EQ(drawn_part, 0x02u);
  EXPECT_EQ(psp_load_u32(MATERIALS + 16), 0x80FFFFFFu);  // another part keeps its alpha
  // A fused charge (kind 22): y by its yaw alone.
  psp_store_u8(OBJ + 13, 22);
  // A quarter turn of pitch is stored on purpose: if it were applied, matrix[5] would be 0 instead
  // of 1.
  psp_store_u32(OBJ + 144, 0x4000);
  psp_store_u32(OBJ + 148, 0x4000);
  reg(R_A0) = OBJ;
  reg(R_A1) = entry;
  run(gt::deployed_object_draw::address);
  EXPECT_NEAR(matrix[2], -1.0f, 1e-5f);
  EXPECT_NEAR(matrix[8], 1.0f, 1e-5f);
  EXPECT_NEAR(matrix[5], 1.0f, 1e-5f);  // no pitch
  // Outside the current area nothing is drawn.
  psp_store_u16(OBJ + 24, 13);
  drawn_part = 0xFFFF;
  reg(R_A0) = OBJ;
  reg(R_A1) = entry;
  run(gt::deployed_object_draw::address);
  EXPECT_EQ(drawn_part, 0xFFFFu);
}

TEST_F(DeployedDrawTest, SpritesFaceTheCameraAndStepTheirFlipbook) {
  const u32 entry = slot(1);
  // The entry's index picks the record, so the mode and counter are read from record 1, 16 bytes
  // after record 0.
  psp_store_u32(entry + 16, 1);
  psp_store_u16(OBJ + 240, 1);  // record 1, mode 1
  psp_store_u16(0x09BFE020 + 2, 77);
  // A step of 20 bytes walks the diagonal of a 4 x 4 float matrix. Doubling turns the curve's
  // scale (3, 4, 1) into the (6, 8, 2) expected below.
  for (u32 i = 0; i < 3; ++i) psp_store_float(CAMERA + 3264 + 20 * i, 2.0f);  // twice the identity
  fake_fn(eb::game_data_lookup_entry_c::address, [this] {
    EXPECT_EQ(reg(R_A1), 0x09BFDFB0u);
    psp_store_float(reg(R_A2), 3.0f);
    psp_store_float(reg(R_A2) + 4, 4.0f);
    psp_store_float(reg(R_A2) + 8, 1.0f);
  });
  fake_fn(eb::game_data_lookup_entry_b::address, [this] {
    EXPECT_EQ(reg(R_A1), 0x09BFDFF0u);
    psp_store_u32(reg(R_A3), 0x11223344);
  });
  fake_fn(eb::vec3_transform_pair::address, [this] {
    EXPECT_EQ(reg(R_A3), 0u);
    for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_T0) + 4 * i, 0.0f);
    for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_T0) + 20 * i, psp_load_float(reg(R_A0) + 4 * i));
    // A position in the last row; it must come through unchanged because the camera turn rewrites
    // only the upper 3 x 3.
    for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_T0) + 48 + 4 * i, 5.0f + static_cast<f32>(i));
  });
  std::vector<f32> drawn;
  fake_fn(eb::model_draw_with_offset::address, [&] {
    EXPECT_EQ(reg(R_A3), 77u);
    EXPECT_EQ(reg(R_T0), 2u);
    EXPECT_EQ(reg(R_T1), 0x11223344u);
    drawn = {psp_load_float(reg(R_A2)), psp_load_float(reg(R_A2) + 20), psp_load_float(reg(R_A2) + 40)};
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(reg(R_A2) + 48 + 4 * i), 5.0f + static_cast<f32>(i));  // kept
  });
  // Bit 0 of the counter moves u by 0.25 and bit 1 moves v by 0.0625. A command carries the
  // float's upper 24 bits: 0.25 is 0x3E800000, giving 0x4A3E8000. Counter 4 has both bits clear
  // and is back at the first frame.
  const u32 OFFSETS[][2] = {{0x4A3E8000, 0x4B000000}, {0x4A000000, 0x4B3D8000}, {0x4A3E8000, 0x4B3D8000}, {0x4A000000, 0x4B000000}};
  for (u32 c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    // One draw writes six commands, so the cursor is rewound for each counter to keep the offsets
    // below fixed.
    psp_store_u32(0x089CC000, GE);
    psp_store_u16(OBJ + 248, c);
    reg(R_A0) = OBJ;
    reg(R_A1) = entry;
    run(gt::deployed_object_draw_effect::address);
    EXPECT_EQ(psp_load_u32(GE), OFFSETS[c - 1][0]);
    EXPECT_EQ(psp_load_u32(GE + 4), OFFSETS[c - 1][1]);
    // Depth writes must go off before the sprite and on after it, and both offsets return to 0 so
    // that later draws do not inherit them.
    EXPECT_EQ(psp_load_u32(GE + 8), 0xE7000001u);
    EXPECT_EQ(psp_load_u32(GE + 12), 0xE7000000u);
    EXPECT_EQ(psp_load_u32(GE + 16), 0x4A000000u);
    EXPECT_EQ(psp_load_u32(GE + 20), 0x4B000000u);
    EXPECT_EQ(drawn, (std::vector<f32>{6.0f, 8.0f, 2.0f}));
  }
  psp_store_u16(OBJ + 240, 5);  // another mode: nothing
  psp_store_u32(0x089CC000, GE);
  reg(R_A0) = OBJ;
  reg(R_A1) = entry;
  run(gt::deployed_object_draw_effect::address);
  // An unmoved cursor proves that a mode above 1 leaves before any command is written.
  EXPECT_EQ(psp_load_u32(0x089CC000), GE);
}
