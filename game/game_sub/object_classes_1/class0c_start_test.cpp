// The class-0x0c start and release, and the joint-mesh and area-mesh variants.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses for the records the code reaches through pointers. SetUp writes them into
// globals and object fields, and the fakes compare their arguments against them, so a wrong
// pointer load shows up as a failed expectation. The area halfword at GAME_STATE + 0x6AF0E lands
// at 0x08DAAF0E, beyond the other blocks, so the blocks do not overwrite it.
constexpr u32 GAME_STATE = 0x08D40000, POINT_TABLES = 0x08D50000, VTABLE = 0x08D60000, MODEL = 0x08D70000,
              MODEL_DATA = 0x08D71000, MATERIALS = 0x08D72000, LIST = 0x08D73000, AUX = 0x08D74000,
              RENDER_SYSTEM = 0x08D75000, SLOT = 0x08D30000;
constexpr u32 AREA = 0x0404;

// Runs the guest functions on one object in guest memory, with their outside calls replaced by
// fakes. The fakes check fixed arguments on the spot and log the varying ones in the vectors
// below, which a test clears before each run it wants to judge alone. The steps, slot table choice
// and record installs are not faked here, so the head tests also cover the first step.
class Class0cStartTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09C121B0, POINT_TABLES);
    psp_store_u32(0x089CBFFC, RENDER_SYSTEM);
    psp_store_u16(GAME_STATE + 0x6AF0E, AREA);
    // Only bit 0 of the flags at +72 is set. With bit 2 clear a head asks for a slot from table B,
    // and the drawn flag, 0x10, shows as a change from 0x01 to 0x11.
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, AUX);
    psp_store_u32(OBJECT + 72, 1);
    psp_store_u32(MODEL, MODEL_DATA);
    psp_store_u32(MODEL + 8, MATERIALS);
    // Five records for the joint mesh, then five for the area mesh, each in the order failed,
    // step, slot draw, queue, ended. The handler value tells which was installed: index 1 gives
    // 0x200, the joint step, and index 9 gives 0xA00, the area mesh's ended record.
    const u32 records[] = {0x09CE9E80, 0x09CE9E90, 0x09CE9EA0, 0x09CE9EB0, 0x09CE9EC0,
                           0x09CE9F20, 0x09CE9F30, 0x09CE9F40, 0x09CE9F50, 0x09CE9F60};
    for (u32 i = 0; i < std::size(records); ++i) put_handler(records[i], 0x100 * (i + 1));
    fake_fn(gs::managed_slots_free::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A2), 1u);
      freed.push_back(reg(R_A1));
    });
    fake_fn(gs::managed_object_kill::address, [this] { killed.push_back(reg(R_A0)); });
    fake_fn(eb::model_joint_position_get::address, [] {
      EXPECT_EQ(guest_regs.r[R_A2], 18u);
      psp_store_float(guest_regs.r[R_A1], 4.0f);
      // The height of 99 is a decoy: the joint mesh head must replace it with the owner's ground
      // height plus its lift, keeping only x and z from the joint.
      psp_store_float(guest_regs.r[R_A1] + 4, 99.0f);
      psp_store_float(guest_regs.r[R_A1] + 8, 6.0f);
    });
    fake_fn(gt::task_set1_remove::address, [this] {
      EXPECT_EQ(reg(R_A0), POINT_TABLES);
      withdrawn.push_back(reg(R_A1));
    });
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
      EXPECT_EQ(reg(R_A1), 5u);
      EXPECT_EQ(reg(R_A2), SLOT);
      EXPECT_EQ(reg(R_A3), SLOT + 16);
      EXPECT_EQ(reg(R_T0), 0u);
      // An arbitrary answer that the queue functions must hand back in v0.
      reg(R_V0) = 0x51;
    });
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      matrix.clear();
      // The matrix lives in the draw function's stack frame, so it is copied during the call,
      // while that frame is still open.
      for (u32 k = 0; k < 64; k += 4) matrix.push_back(psp_load_float(reg(R_A0) + k));
    });
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL_DATA);
      EXPECT_EQ(reg(R_A1), 58u);
      reg(R_V0) = materials;
    });
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL_DATA);
      EXPECT_EQ(reg(R_A1), 58u);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    fake_fn(eb::model_draw::address, [this] {
      drawn.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    // The material list names entries 3, 1, 2.
    psp_store_u8(LIST, 3);
    // The indices differ from their places in the list, so code that coloured materials by loop
    // counter instead of by list entry would touch the wrong ones.
    psp_store_u8(LIST + 1, 1);
    psp_store_u8(LIST + 2, 2);
  }
  // Returns the fourth byte as well, so that a test can see that colouring writes only the first
  // three bytes of the 16-byte entry.
  std::vector<u32> colour(u32 entry) const {
    const u32 e = MATERIALS + 16 * entry;
    return {psp_load_u8(e), psp_load_u8(e + 1), psp_load_u8(e + 2), psp_load_u8(e + 3)};
  }
  std::vector<u32> freed, killed, withdrawn;
  std::vector<f32> matrix;
  std::vector<std::vector<u32>> drawn;
  std::vector<u32> heads;
  // One more than the two materials that get a colour, so the default run also covers a material
  // that must stay as it was.
  u32 materials = 3;
};

TEST_F(Class0cStartTest, StartRunsTheVariantsCase) {
  // Each head is told by what it does: the billboard publishes its point, the drop clears its
  // style, the area mesh its age, the joint mesh reads its joint; the puff head is faked.
  psp_store_u32(0x089CBBE4, 0x08D76000);  // a camera for the billboard's first step
  fake_fn(gt::task_set2_add::address, [this] { heads.push_back(1); });
  fake_fn(eb::key_lerp_vec3::address, [this] { heads.push_back(5); });
  fake_fn(eb::key_lerp_scalar::address, [] {});
  fake_fn(eb::model_joint_position_get::address, [this] { heads.push_back(18); });
  fake_fn(0x08D61000, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    heads.push_back(99);
  });
  psp_store_u32(VTABLE + 36, 0x08D61000);
  // The case table: variant v goes to the v-th entry below.
  const u32 entries[] = {0x09c6c074, 0x09c6c084, 0x09c6c094, 0x09c6c0a4, 0x09c6c0b4, 0x09c6c064, 0x09c6c074};
  // The test writes the jump table itself, so it proves the dispatch and the case labels, not the
  // contents of the overlay's own table.
  for (u32 v = 0; v < 7; ++v) psp_store_u32(CLASS0C_START_START_CASES + 4 * v, entries[v]);
  struct Case {
    u32 variant, head;
  };
  // Variant 4 reaches the virtual start through its table entry, while 7 and 255 fail the range
  // check and reach it without reading the table.
  const Case cases[] = {{0, 1}, {1, 3}, {2, 4}, {3, 5}, {4, 99}, {5, 18}, {6, 1}, {7, 99}, {255, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    heads.clear();
    psp_store_u8(OBJECT + 36, c.variant);
    psp_store_u8(OBJECT + 41, 0);
    // This value and the age below must be nonzero before each run, because a head is recognised
    // by the field it clears.
    psp_store_u8(OBJECT + 42, 0x77);
    psp_store_u16(OBJECT + 56, 0x55);
    reg(R_A0) = OBJECT;
    run(gs::class0c_start::address);
    // The area mesh's age is still 0 here only because no slot is granted: with one, the head
    // would run the step and leave the age at 1.
    if (psp_load_u8(OBJECT + 42) == 0) {
      heads.push_back(4);
    } else if (psp_load_u16(OBJECT + 56) == 0) {
      heads.push_back(3);
    }
    EXPECT_EQ(heads, std::vector<u32>{c.head});
  }
}

TEST_F(Class0cStartTest, ReleaseFreesTheVariantsSubRecordSlots) {
  // Sub-records start at +96 and are 64 bytes apart, with the slot word at +32. They are filled
  // once for all cases, which works because the release leaves the words in place.
  for (u32 i = 0; i < 5; ++i) psp_store_u32(OBJECT + 96 + 64 * i + 32, 0x08E00000 + 0x30 * i);
  struct Case {
    u32 variant;
    std::vector<u32> freed;
  };
  const Case cases[] = {
      {1, {0x08E00000, 0x08E00030, 0x08E00060}},
      {5, {0x08E00000, 0x08E00030, 0x08E00060, 0x08E00090, 0x08E000C0}},
      {6, {0x08E00000}},
      {3, {}},
      {0, {}},
      {4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    freed.clear();
    killed.clear();
    psp_store_u8(OBJECT + 36, c.variant);
    reg(R_A0) = OBJECT;
    run(gs::class0c_release::address);
    EXPECT_EQ(freed, c.freed);
    EXPECT_EQ(killed, std::vector<u32>{OBJECT});
  }
  // A zero slot word is skipped; the words stay.
  psp_store_u32(OBJECT + 96 + 64 + 32, 0);
  freed.clear();
  psp_store_u8(OBJECT + 36, 1);
  reg(R_A0) = OBJECT;
  run(gs::class0c_release::address);
  // The middle record is skipped but still counts towards the three, so the third is freed and the
  // fourth is not.
  EXPECT_EQ(freed, (std::vector<u32>{0x08E00000, 0x08E00060}));
  EXPECT_EQ(psp_load_u32(OBJECT + 96 + 32), 0x08E00000u);
}

TEST_F(Class0cStartTest, JointMeshHeadStandsAtTheOwnersJoint) {
  psp_store_float(OWNER + 716, 10.0f);
  // Only the low half of the owner's yaw word is kept, so 0x12348000 must arrive as 0x8000.
  psp_store_u32(OWNER + 500, 0x12348000);
  slot_result = SLOT;
  reg(R_A0) = OBJECT;
  run(gs::class0c_joint_mesh_start::address);
  EXPECT_EQ(psp_load_float(OBJECT + 16), 4.0f);
  EXPECT_EQ(psp_load_float(OBJECT + 20), 32.75f);  // 10 + 1.75 x 13
  EXPECT_EQ(psp_load_float(OBJECT + 24), 6.0f);
  EXPECT_EQ(psp_load_u16(OBJECT + 58), 0x8000u);
  EXPECT_EQ(psp_load_float(OBJECT + 60), 1.75f);
  ASSERT_EQ(slot_requests().size(), 1u);
  EXPECT_EQ(slot_requests()[0].count, 1u);
  EXPECT_EQ(slot_requests()[0].tag, 12u);
  EXPECT_EQ(slot_requests()[0].table, 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 68), SLOT);
  EXPECT_EQ(psp_load_u8(OBJECT + 65), 1u);
  EXPECT_EQ(psp_load_u32(SLOT + 36), OBJECT);
  // The head ran the step once: age 1, shown, the slot at the position.
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x11u);
  EXPECT_EQ(psp_load_float(SLOT + 20), 32.75f);
  EXPECT_EQ(state_word(OBJECT, 0), 0x200u);
  EXPECT_EQ(psp_load_u32(OBJECT + 516), 0x300u);
  EXPECT_EQ(psp_load_u32(OBJECT + 528), 0x400u);
}

TEST_F(Class0cStartTest, HeadsWithoutASlotStayHidden) {
  const u32 heads[] = {gs::class0c_joint_mesh_start::address, gs::class0c_area_mesh_start::address};
  const u32 failed[] = {0x100, 0x600};
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    call_log.clear();
    // 0x15 has bits 0, 2 and 4 set: bit 2 selects table A, and bit 4 is the drawn flag that the
    // failure path clears, leaving 0x05.
    psp_store_u32(OBJECT + 72, 0x15);
    put_handler(OBJECT + 76, 0x999);
    reg(R_A0) = OBJECT;
    run(heads[i]);
    ASSERT_EQ(slot_requests().size(), 1u);
    EXPECT_EQ(slot_requests()[0].table, 1u);  // flag bit 2: table A
    EXPECT_EQ(psp_load_u32(OBJECT + 72), 0x05u);
    EXPECT_EQ(psp_load_u8(OBJECT + 65), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 68), 0u);
    EXPECT_EQ(state_word(OBJECT, 0), failed[i]);
    EXPECT_EQ(psp_load_u32(OBJECT + 516), 0u);
    EXPECT_EQ(psp_load_u32(OBJECT + 528), 0u);
  }
  // Unset records leave the fields as they were.
  put_handler(0x09CE9F20, 0);
  put_handler(OBJECT + 76, 0x999);
  reg(R_A0) = OBJECT;
  run(gs::class0c_area_mesh_start::address);
  EXPECT_EQ(state_word(OBJECT, 0), 0x999u);
}

TEST_F(Class0cStartTest, AreaMeshHeadInstallsItsRecords) {
  put_handler(0x09CE9F40, 0);  // an unset slot-draw record is left out
  psp_store_u16(OBJECT + 56, 77);
  slot_result = SLOT;
  reg(R_A0) = OBJECT;
  run(gs::class0c_area_mesh_start::address);
  // The head clears the old age of 77 before its single step, which raises it to 1.
  EXPECT_EQ(psp_load_u16(OBJECT + 56), 1u);
  EXPECT_EQ(psp_load_u32(SLOT + 36), OBJECT);
  EXPECT_EQ(state_word(OBJECT, 0), 0x700u);
  EXPECT_EQ(psp_load_u32(OBJECT + 516), 0u);
  EXPECT_EQ(psp_load_u32(OBJECT + 528), 0x900u);
}

TEST_F(Class0cStartTest, StepsEndAfterTheirLives) {
  psp_store_u32(OBJECT + 68, SLOT);
  struct Case {
    u32 fn, age, done;
    bool shown;
  };
  // The joint mesh tests the age before adding one, so 299 is shown and 300 is not. The area mesh
  // tests it afterwards: 5399 becomes 5400 and is shown, 5400 becomes 5401 and ends. Ages are
  // signed 16-bit, so 0x8000 counts as -32768 and 0xFFFF wraps to 0; both are shown.
  const Case cases[] = {
      {gs::class0c_joint_mesh_step::address, 0, 0, true},
      {gs::class0c_joint_mesh_step::address, 299, 0, true},
      {gs::class0c_joint_mesh_step::address, 300, 0, false},
      {gs::class0c_joint_mesh_step::address, 0x8000, 0, true},
      {gs::class0c_area_mesh_step::address, 5399, 0, true},
      {gs::class0c_area_mesh_step::address, 5400, 0, false},
      {gs::class0c_area_mesh_step::address, 3, 1, false},
      {gs::class0c_area_mesh_step::address, 0xFFFF, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    const bool area = c.fn == gs::class0c_area_mesh_step::address;
    withdrawn.clear();
    put_handler(OBJECT + 76, 0x999);
    psp_store_u16(OBJECT + 56, c.age);
    // The done byte lies at +23 of the point record at +480. Only the area step reads it, and it
    // ends the effect even at age 3.
    psp_store_u8(OBJECT + 503, c.done);
    psp_store_u8(OBJECT + 41, 7);
    psp_store_u32(OBJECT + 72, 0x01);
    psp_store_float(OBJECT + 20, 55.0f);
    psp_store_float(SLOT + 20, 0.0f);
    reg(R_A0) = OBJECT;
    run(c.fn);
    EXPECT_EQ(psp_load_u16(OBJECT + 56), (c.age + 1) & 0xFFFF);
    EXPECT_EQ(psp_load_u32(OBJECT + 72), c.shown ? 0x11u : 0x01u);
    EXPECT_EQ(psp_load_float(SLOT + 20), c.shown ? 55.0f : 0.0f);
    EXPECT_EQ(state_word(OBJECT, 0), c.shown ? 0x999u : (area ? 0xA00u : 0x500u));
    // Only an area step that stays shown clears the byte at +41; when it ends, and in the joint
    // step, the 7 survives.
    EXPECT_EQ(psp_load_u8(OBJECT + 41), area && c.shown ? 0u : 7u);
    const std::vector<u32> expected = area && !c.shown ? std::vector<u32>{OBJECT + 480} : std::vector<u32>{};
    EXPECT_EQ(withdrawn, expected);
  }
}

TEST_F(Class0cStartTest, JointMeshDrawColoursAndTurns) {
  psp_store_float(OBJECT + 16, 1.0f);
  psp_store_float(OBJECT + 20, 2.0f);
  psp_store_float(OBJECT + 24, 3.0f);
  psp_store_float(OBJECT + 60, 1.75f);
  // A full turn is 0x10000, so 0x4000 is 90 degrees.
  psp_store_u16(OBJECT + 58, 0x4000);
  for (u32 e = 0; e < 4; ++e) psp_store_u32(MATERIALS + 16 * e, 0x11223344);
  reg(R_A0) = OBJECT;
  reg(R_A1) = SLOT;
  run(gs::class0c_joint_mesh_draw::address);
  ASSERT_EQ(matrix.size(), 16u);
  // diag(1.75) x Ry(90 deg): row 0 = (0, 0, -1.75), row 2 = (1.75, 0, 0).
  EXPECT_NEAR(matrix[0], 0.0f, 1e-5f);
  EXPECT_NEAR(matrix[2], -1.75f, 1e-5f);
  EXPECT_EQ(matrix[5], 1.75f);
  EXPECT_NEAR(matrix[8], 1.75f, 1e-5f);
  EXPECT_EQ(matrix[12], 1.0f);
  // The lift of 30 is added to the height of 2 without being scaled by 1.75.
  EXPECT_EQ(matrix[13], 32.0f);
  EXPECT_EQ(matrix[14], 3.0f);
  EXPECT_EQ(matrix[15], 1.0f);
  EXPECT_EQ(colour(3), (std::vector<u32>{226, 237, 209, 0x11}));
  EXPECT_EQ(colour(1), (std::vector<u32>{255, 210, 192, 0x11}));
  EXPECT_EQ(colour(2), (std::vector<u32>{0x44, 0x33, 0x22, 0x11}));
  EXPECT_EQ(drawn, (std::vector<std::vector<u32>>{{MODEL, 0, AUX, 58}}));
}

TEST_F(Class0cStartTest, JointMeshDrawWithFewMaterials) {
  // 0xFFFFFFFF is -1 in the signed comparison, so the colour loop is skipped just as for 0. The
  // mesh is drawn in all three cases.
  const u32 counts[] = {0, 1, 0xFFFFFFFF};
  for (u32 n : counts) {
    SCOPED_TRACE(n);
    materials = n;
    drawn.clear();
    for (u32 e = 0; e < 4; ++e) psp_store_u32(MATERIALS + 16 * e, 0);
    reg(R_A0) = OBJECT;
    run(gs::class0c_joint_mesh_draw::address);
    EXPECT_EQ(colour(3), n == 1 ? (std::vector<u32>{226, 237, 209, 0}) : (std::vector<u32>{0, 0, 0, 0}));
    EXPECT_EQ(colour(1), (std::vector<u32>{0, 0, 0, 0}));
    EXPECT_EQ(drawn.size(), 1u);
  }
}

TEST_F(Class0cStartTest, AreaMeshDrawsOnlyInItsArea) {
  psp_store_float(OBJECT + 16, 1.0f);
  psp_store_float(OBJECT + 20, 2.0f);
  psp_store_float(OBJECT + 24, 3.0f);
  psp_store_float(OBJECT + 60, 5.0f);  // not used by the area mesh
  psp_store_u16(OBJECT + 58, 0xC000);   // signed: a quarter turn back
  psp_store_u8(OBJECT + 42, 2);
  // Each style has four bytes per colour table, so style 2 reads at +8. The word is little-endian:
  // 0x00332211 gives 0x11, 0x22, 0x33.
  psp_store_u32(0x09CE9E60 + 8, 0x00332211);
  psp_store_u32(0x09CE9E70 + 8, 0x00665544);
  psp_store_u16(OBJECT + 512, AREA + 1);
  reg(R_A0) = OBJECT;
  run(gs::class0c_area_mesh_draw::address);
  EXPECT_TRUE(drawn.empty());
  // In another area the draw returns before it builds the matrix, so neither the matrix load nor
  // the model draw is reached.
  EXPECT_TRUE(matrix.empty());
  psp_store_u16(OBJECT + 512, AREA);
  reg(R_A0) = OBJECT;
  run(gs::class0c_area_mesh_draw::address);
  ASSERT_EQ(matrix.size(), 16u);
  // Ry(-90 deg): row 0 = (0, 0, 1), row 2 = (-1, 0, 0); no scale, no lift.
  EXPECT_NEAR(matrix[2], 1.0f, 1e-5f);
  EXPECT_NEAR(matrix[8], -1.0f, 1e-5f);
  EXPECT_EQ(matrix[5], 1.0f);
  EXPECT_EQ(matrix[13], 2.0f);
  EXPECT_EQ(colour(3), (std::vector<u32>{0x11, 0x22, 0x33, 0}));
  EXPECT_EQ(colour(1), (std::vector<u32>{0x44, 0x55, 0x66, 0}));
  EXPECT_EQ(colour(2), (std::vector<u32>{0, 0, 0, 0}));
  EXPECT_EQ(drawn, (std::vector<std::vector<u32>>{{MODEL, 0, AUX, 58}}));
}

TEST_F(Class0cStartTest, QueuesPutTheSlotInLayerFive) {
  psp_store_u32(OBJECT + 68, SLOT);
  const u32 fns[] = {gs::class0c_joint_mesh_queue::address, gs::class0c_area_mesh_queue::address};
  for (u32 fn : fns) {
    reg(R_A0) = OBJECT;
    run(fn);
    // The insert is a tail call, so its answer must still be in v0 when the queue function
    // returns.
    EXPECT_EQ(reg(R_V0), 0x51u);
  }
  EXPECT_EQ(calls(eb::draw_list_insert::address), 2u);
}

}  // namespace
