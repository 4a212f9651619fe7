// Em54TaskObjectA's drawing: the queue's slot tests and marks by kind and a1, and the draw's
// gates, GPU words, matrices, parts, modes and colours for the own slot and each sub-record type.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/em54_sub_record.h"
#include "game_records/em54/em54_task_object_a.h"
#include "game_records/em54/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// These are guest addresses, not host pointers, chosen far enough apart that the object, slots,
// managers, camera and display list don't overlap in the ranges the tests write.
constexpr u32 OBJECT = 0x08C00000, STATE = 0x08C40000, SLOTS = 0x08C50000, RENDER = 0x08C60000;
constexpr u32 CACHE = 0x08C70000, OM = 0x08C80000, CAMERA = 0x08D00000, LIST = 0x08D10000;
// The sub-records lie inside the object as one array with a fixed stride, so sub(2) is two record
// sizes past the array's start.
u32 sub(u32 i) { return OBJECT + EM54_TASK_OBJECT_A_SUB_RECORDS + EM54_SUB_RECORD_SIZE * i; }
u32 slot(u32 i) { return SLOTS + 64 * i; }

// Fixture that runs the guest queue and draw routines with their callees faked. Each fake checks
// its argument registers and keeps what the tests compare later: the queued slots, or the matrix,
// part, mode and colour of the last model draw.
class Em54TaskObjectADrawTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(OBJECT_MANAGER_PTR, OM);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    // The object's area and the current area agree here, so the area gate is open unless a test
    // changes one of them.
    psp_store_u16(STATE + GAME_STATE_AREA_ID, 2);
    psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 2);
    psp_store_u16(OBJECT + TASK_OBJECT_OWNER_JOINT, 0x0136);  // kind 54 in the low byte
    // Each queued slot arrives here in a2 with a3 pointing at its position, so the order of pushes
    // is the order in which the routine queues them.
    fake_fn(eb::camera_project_point::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A3), reg(R_A2) + TASK_SLOT_POSITION);
      EXPECT_EQ(reg(R_T0), 0u);
      queued.push_back(reg(R_A2));
    });
    fake_fn(gt::task_object_noop::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      noop_a1 = reg(R_A1);
    });
    // Stands in for the resident file lookup. It returns the set index the draw goes on with, and
    // 0xFFFFFFFF means there is no such file. The key must arrive as 0x36, so the 0x01 above it in
    // the halfword has to be masked off.
    fake_fn(eb::record_halfword2_match::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 108), RETURN_POINT);  // ra at +108 of the 112-byte frame
      EXPECT_EQ(reg(R_A1), 0x36u);
      reg(R_V0) = entry;
    });
    // The colour comes back through the pointer in a1, not in v0, so the fake writes it into guest
    // memory.
    fake_fn(gs::table_word_by_state_id::address, [this] {
      EXPECT_EQ(reg(R_A0), OM);
      psp_store_u32(reg(R_A1), colour);
    });
    // The index from the lookup selects a 32-byte model and a 16-byte draw entry; with index 1 a
    // wrong stride gives a wrong address. The matrix is copied here because a2 is only known to
    // point at it during the call, and the count of list words shows which of them came before the
    // model.
    fake_fn(eb::model_draw_with_offset::address, [this] {
      EXPECT_EQ(reg(R_A0), OM + OBJECT_MANAGER_SET2_MODELS + 32 * entry);
      EXPECT_EQ(reg(R_A1), OM + OBJECT_MANAGER_SET2_DRAWS + 16 * entry);
      for (u32 k = 0; k < 16; ++k) matrix[k] = psp_load_float(reg(R_A2) + 4 * k);
      part = reg(R_A3);
      mode = reg(R_T0);
      drawn_colour = reg(R_T1);
      words_before_draw = words().size();
    });
    // Scale (2, 3, 4) and position (10, 11, 12) have different components, so a swapped axis shows
    // up in the matrix. Role -1 marks slot 0 as the object's own slot rather than a sub-record's.
    for (u32 k = 0; k < 3; ++k) psp_store_float(OBJECT + EM54_TASK_OBJECT_A_SCALE + 4 * k, 2.0f + k);
    for (u32 k = 0; k < 3; ++k) psp_store_float(slot(0) + TASK_SLOT_POSITION + 4 * k, 10.0f + k);
    psp_store_u32(slot(0) + TASK_SLOT_ROLE, 0xFFFFFFFF);
  }
  // Reads the display list from its start up to the cursor, so it sees just what has been written
  // since draw() last rewound the cursor.
  std::vector<u32> words() const {
    std::vector<u32> w;
    for (u32 p = LIST; p < psp_load_u32(GE_LIST_CURSOR_PTR); p += 4) w.push_back(psp_load_u32(p));
    return w;
  }
  // Rewinds the list and fills the results with 0xEEEE, so values left by an earlier draw can't
  // pass for this one's. The matrix isn't reset, so it is meaningful only when the model draw was
  // reached.
  void draw(u32 which) {
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    part = mode = drawn_colour = 0xEEEE;
    reg(R_A0) = OBJECT;
    reg(R_A1) = which;
    call(em::em54_task_object_a_draw::address);
  }
  // Clears the list of queued slots first, so each call is judged by itself.
  void queue(u32 a1) {
    queued.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = a1;
    call(em::em54_task_object_a_queue_draw::address);
  }
  std::vector<u32> queued;
  // noop_a1 starts at 0xFF, which no test passes, so a skipped call would be noticed.
  u32 noop_a1 = 0xFF, entry = 1, colour = 0x80FFFFFF;
  u32 part = 0, mode = 0, drawn_colour = 0, words_before_draw = 0;
  f32 matrix[16] = {};
};

// ---- the queue ----

TEST_F(Em54TaskObjectADrawTest, TheQueueEntersEachSlotOnceWhileMarked) {
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 0);
  psp_store_u16(EM54_TASK_A_SUB_COUNTS, 3);
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, slot(0));
  for (u32 i = 0; i < 3; ++i) psp_store_u32(sub(i) + EM54_SUB_RECORD_SLOT, slot(i + 1));
  for (u32 i = 0; i < 4; ++i) psp_store_u32(slot(i) + TASK_SLOT_FLAGS, 3);
  queue(0);
  // Sub-record slots go in by index and the own slot comes last.
  EXPECT_EQ(queued, (std::vector<u32>{slot(1), slot(2), slot(3), slot(0)}));
  // With a1 zero the routine sets bit 4 in the flags, 3 | 4 = 7, and a slot that already has the
  // bit is passed over. That is why the second queue(0) adds nothing.
  EXPECT_EQ(psp_load_u32(slot(2) + TASK_SLOT_FLAGS), 7u);
  EXPECT_EQ(noop_a1, 0u);
  queue(0);
  EXPECT_TRUE(queued.empty());
  for (u32 i = 0; i < 4; ++i) psp_store_u32(slot(i) + TASK_SLOT_FLAGS, 3);
  queue(0x101);  // a byte: 1, not marking
  // The call before left the flags at 3, so all four slots enter again; had it marked them, this
  // list would be empty.
  queue(1);
  EXPECT_EQ(queued.size(), 4u);
  EXPECT_EQ(psp_load_u32(slot(0) + TASK_SLOT_FLAGS), 3u);
  EXPECT_EQ(noop_a1, 1u);
}

TEST_F(Em54TaskObjectADrawTest, OnlyKindsZeroAndTwoQueueTheirSubRecordsAndZeroSlotsAreSkipped) {
  for (u32 kind : {1u, 2u, 3u}) {
    SCOPED_TRACE(kind);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, kind);
    // The counts are halfwords indexed by kind. Every kind here has a count of 2, so it is the
    // kind, not the count, that keeps the sub-records of kinds 1 and 3 out.
    psp_store_u16(EM54_TASK_A_SUB_COUNTS + 2 * kind, 2);
    psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, slot(0));
    // Sub-record 0 has no slot and must be skipped without ending the walk, so for kind 2 the slot
    // of sub-record 1 still goes in.
    psp_store_u32(sub(0) + EM54_SUB_RECORD_SLOT, 0);
    psp_store_u32(sub(1) + EM54_SUB_RECORD_SLOT, slot(2));
    for (u32 i = 0; i < 4; ++i) psp_store_u32(slot(i) + TASK_SLOT_FLAGS, 3);
    queue(1);
    if (kind == 2) {
      EXPECT_EQ(queued, (std::vector<u32>{slot(2), slot(0)}));
    } else {
      EXPECT_EQ(queued, (std::vector<u32>{slot(0)}));
    }
  }
  // With no own slot either, nothing is queued, yet the closing call to task_object_noop still
  // happens and still receives a1.
  psp_store_u32(OBJECT + TASK_OBJECT_DRAW_ENTRY, 0);
  psp_store_u16(EM54_TASK_A_SUB_COUNTS + 2, 0xFFFF);  // no sub-records
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 1);
  queue(1);
  EXPECT_TRUE(queued.empty());
  EXPECT_EQ(noop_a1, 1u);
}

// ---- the draw ----

TEST_F(Em54TaskObjectADrawTest, NothingIsDrawnElsewhereOrWithoutTheResidentFile) {
  // Area 3 against the current 2 stops the draw before the file lookup, hence the zero call count.
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 3);
  draw(slot(0));
  EXPECT_TRUE(words().empty());
  EXPECT_EQ(calls(eb::record_halfword2_match::address), 0u);
  psp_store_u16(OBJECT + TASK_OBJECT_AREA_ID, 2);
  // Here the lookup runs and fails. No list word may have been written by then, or depth writes
  // would stay off for whatever is drawn next.
  entry = 0xFFFFFFFF;
  draw(slot(0));
  EXPECT_TRUE(words().empty());
  EXPECT_EQ(calls(eb::model_draw_with_offset::address), 0u);
}

TEST_F(Em54TaskObjectADrawTest, TheOwnSlotDrawsPartZeroWithItsScrollingTexture) {
  struct Case {
    u16 counter;
    u32 v_word;
  };
  // The scroll is the signed remainder of the counter by 16, over 16. 35 leaves 3, giving 0.1875
  // (0x3E400000); 0xFFFD is -3 and stays -3 / 16 instead of wrapping to 13 / 16. A GE float word
  // carries the top 24 bits of the float below its command byte, hence the shift by 8.
  const Case CASES[] = {{35, 0x4B000000u | (0x3E400000u >> 8)},  // 3 / 16
                        {16, 0x4B000000u},
                        {0xFFFD, 0x4B000000u | (std::bit_cast<u32>(-3.0f / 16.0f) >> 8)}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.counter);
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, 0);
    psp_store_u16(OBJECT + TASK_OBJECT_FRAME_COUNTER, c.counter);
    draw(slot(0));
    // The first two words, depth writes off and the V offset, must precede the model. The last
    // three follow it and turn depth writes on again and zero both texture offsets, so the state
    // doesn't leak into later draws.
    EXPECT_EQ(words(), (std::vector<u32>{0xE7000001, c.v_word, 0xE7000000, 0x4A000000, 0x4B000000}));
    EXPECT_EQ(words_before_draw, 2u);
    EXPECT_EQ(part, 0u);
    EXPECT_EQ(mode, 2u);
    // The own slot is drawn opaque white, not in the 0x80FFFFFF that the faked colour table
    // supplies.
    EXPECT_EQ(drawn_colour, 0xFFFFFFFFu);
    // Rows hold the scaled axes and the fourth row holds the slot's position, so translation sits
    // at elements 12 to 14.
    const f32 expected[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 11, 12, 1};
    for (u32 k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(matrix[k], expected[k]) << k;
  }
}

TEST_F(Em54TaskObjectADrawTest, TheOwnMatrixTurnsAboutXOnlyForKindsOneAndTwo) {
  // Angles count 0x10000 to the full turn, so 0x4000 is 90 degrees. Both angles are set for both
  // draws, and kind 0 has to ignore the X one.
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_X, 0x4000);
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y, 0x4000);
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 0);
  draw(slot(0));
  // S x Ry(90): rows (0, 0, -2), (0, 3, 0), (4, 0, 0)
  const f32 y_only[12] = {0, 0, -2, 0, 0, 3, 0, 0, 4, 0, 0, 0};
  for (u32 k = 0; k < 12; ++k) EXPECT_NEAR(matrix[k], y_only[k], 1e-5) << k;
  psp_store_u8(OBJECT + TASK_OBJECT_KIND, 1);
  draw(slot(0));
  // S x Rx(90) x Ry(90): row 1 = 3 (0, 0, 1) x Ry = (3, 0, 0); row 2 = 4 (0, -1, 0) x Ry = (0, -4, 0)
  const f32 x_then_y[12] = {0, 0, -2, 0, 3, 0, 0, 0, 0, -4, 0, 0};
  for (u32 k = 0; k < 12; ++k) EXPECT_NEAR(matrix[k], x_then_y[k], 1e-5) << k;
}

// Sets up slot 1 as a sub-record's slot whose role is 2. Slot number and role differ on purpose:
// the draw must find its sub-record through the role, so sub(2) is the record filled in.
class Em54SubRecordDrawTest : public Em54TaskObjectADrawTest {
 protected:
  void SetUp() override {
    Em54TaskObjectADrawTest::SetUp();
    psp_store_u8(OBJECT + TASK_OBJECT_KIND, 0);
    psp_store_u32(slot(1) + TASK_SLOT_ROLE, 2);
    for (u32 k = 0; k < 3; ++k) psp_store_float(slot(1) + TASK_SLOT_POSITION + 4 * k, 20.0f + k);
    for (u32 k = 0; k < 3; ++k) psp_store_float(sub(2) + EM54_SUB_RECORD_SCALE + 4 * k, 1.0f + k);
    psp_store_u8(sub(2) + EM54_SUB_RECORD_ALPHA, 0x3F);
    psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 5);
    // the camera block: twice the identity
    for (u32 r = 0; r < 3; ++r) psp_store_float(CAMERA + CAMERA_TO_WORLD + 16 * r + 4 * r, 2.0f);
  }
  // The table holds halfwords indexed by the area number, and area number 5 lands at byte 10.
  void area_type(u32 t) { psp_store_u16(MAP_VARIANT_TABLE + 10, t); }
};

TEST_F(Em54SubRecordDrawTest, PartsTextureOffsetsAndColourByType) {
  struct Case {
    u32 type, flags, area, part;
    std::vector<u32> before;  // words between the depth-off word and the draw
  };
  // 0x3F000000 is 0.5 and 0x3E800000 is 0.25, packed into V offset words.
  const u32 V_HALF = 0x4B000000u | (0x3F000000u >> 8), V_QUARTER = 0x4B000000u | (0x3E800000u >> 8);
  // The V offset depends on type and area together: area 4 gives type 2 a half, area 6 gives type
  // 0 a half. An entry of 0xFFFF falls back to the area number. Type 1 writes no offsets before
  // the model, and its flags choose the part, 1 for flags 2 and 2 for flags 0.
  const Case CASES[] = {
      {2, 0, 4, 3, {0x4A000000, V_HALF}},   {2, 0, 7, 3, {0x4A000000, 0x4B000000}},
      {0, 0, 6, 5, {0x4A000000, V_HALF}},   {0, 0, 11, 5, {0x4A000000, V_QUARTER}},
      {0, 0, 0xFFFF, 5, {0x4A000000, 0x4B000000}},  // the index 5 itself
      {2, 0, 3, 3, {0x4A000000, V_QUARTER}}, {1, 2, 4, 1, {}}, {1, 0, 4, 2, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.area);
    psp_store_u8(sub(2) + EM54_SUB_RECORD_TYPE, c.type);
    psp_store_u8(sub(2) + EM54_SUB_RECORD_FLAGS, c.flags);
    area_type(c.area);
    draw(slot(1));
    std::vector<u32> expected{0xE7000001};
    expected.insert(expected.end(), c.before.begin(), c.before.end());
    // The closing words are the same for each type, so the offsets are zeroed even after type 1,
    // which never set them.
    expected.insert(expected.end(), {0xE7000000, 0x4A000000, 0x4B000000});
    EXPECT_EQ(words(), expected);
    EXPECT_EQ(part, c.part);
    EXPECT_EQ(mode, 1u);
    // The alphas are combined bit by bit, not multiplied: 0x80 & 0x3F is 0, where a product would
    // leave about 0x1F. With 0xFF below, the table's 0x80 passes unchanged.
    EXPECT_EQ(drawn_colour, 0x00FFFFFFu);  // 0x80 & 0x3F
    EXPECT_EQ(matrix[12], 20.0f);
    EXPECT_EQ(matrix[14], 22.0f);
    EXPECT_EQ(matrix[15], 1.0f);
  }
  psp_store_u8(sub(2) + EM54_SUB_RECORD_ALPHA, 0xFF);
  draw(slot(1));
  EXPECT_EQ(drawn_colour, 0x80FFFFFFu);
}

TEST_F(Em54SubRecordDrawTest, MatricesByType) {
  // The object's yaw stays at 90 degrees for the whole test, so each type shows whether it uses
  // it.
  psp_store_u32(OBJECT + TASK_OBJECT_ANGLE_Y, 0x4000);
  psp_store_u16(sub(2) + EM54_SUB_RECORD_ANGLES + 4, 0x4000);  // Z 90
  // type 0: S x Rz(90) x Ry(90). S = diag(1, 2, 3); Rz rows (0,1,0), (-1,0,0); then Ry.
  psp_store_u8(sub(2) + EM54_SUB_RECORD_TYPE, 0);
  draw(slot(1));
  // Row 1 traced: scale 2 times (-1, 0, 0) is (-2, 0, 0), and the yaw turns X into -Z, giving (0,
  // 0, 2).
  const f32 t0[12] = {0, 1, 0, 0, 0, 0, 2, 0, 3, 0, 0, 0};
  for (u32 k = 0; k < 12; ++k) EXPECT_NEAR(matrix[k], t0[k], 1e-5) << k;
  // type 1: S x Rz(90) x the camera block (2 I); the yaw is not used
  psp_store_u8(sub(2) + EM54_SUB_RECORD_TYPE, 1);
  draw(slot(1));
  // Row 1 is again (-2, 0, 0) before the camera, which doubles it to (-4, 0, 0). Had the yaw been
  // applied, the value would sit in the Z column.
  const f32 t1[12] = {0, 2, 0, 0, -4, 0, 0, 0, 0, 0, 6, 0};
  for (u32 k = 0; k < 12; ++k) EXPECT_NEAR(matrix[k], t1[k], 1e-5) << k;
  // a full camera block (its fourth floats set too): only the nine floats of the block change
  for (u32 r = 0; r < 4; ++r)
    for (u32 c = 0; c < 4; ++c) psp_store_float(CAMERA + CAMERA_TO_WORLD + 16 * r + 4 * c, (r == 0 && c == 1) || (r == 1 && c == 0) ? 1.0f : r == 2 && c == 2 ? 1.0f : 7.0f);
  draw(slot(1));
  // Row 0 is (0, 1, 0) before the camera, so a full 4x4 product would bring the camera's 7 into
  // this element. Zero shows that the fourth column stays out.
  EXPECT_EQ(matrix[3], 0.0f);
  EXPECT_EQ(matrix[7], 0.0f);
  EXPECT_EQ(matrix[11], 0.0f);
  // type 2: S x Rx(90) x Ry(0) x Rz(0) x Ry(yaw 90)
  psp_store_u16(sub(2) + EM54_SUB_RECORD_ANGLES, 0x4000);
  psp_store_u16(sub(2) + EM54_SUB_RECORD_ANGLES + 4, 0);
  psp_store_u8(sub(2) + EM54_SUB_RECORD_TYPE, 2);
  draw(slot(1));
  // S x Rx(90): (1,0,0), (0,0,2), (0,-3,0); x Ry(90): (0,0,-1), (2,0,0), (0,-3,0)
  const f32 t2[12] = {0, 0, -1, 0, 2, 0, 0, 0, 0, -3, 0, 0};
  for (u32 k = 0; k < 12; ++k) EXPECT_NEAR(matrix[k], t2[k], 1e-5) << k;
}

}  // namespace
