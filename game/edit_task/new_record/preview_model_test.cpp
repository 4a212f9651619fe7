// The preview models' small operations: initialisation and its hook, the appearance, the motion
// by layer, the facing's return and the destructor.
#include "game/edit_task/character_edit/edit_test_fixture.h"
#include "game_records/edit_task/edit_preview_model.h"

namespace {

using namespace edit_test;

// Guest addresses 64 KiB apart, so that the model, its method table and the lookup's fake entry
// cannot overlap. RECORD is not read through by these tests: it is a base to which the lookup adds
// the id.
constexpr u32 MODEL = 0x09400000, VTABLE = 0x09410000, LOOKUP = 0x09420000, RECORD = 0x09430000;
// An offset, not an address: the second word of the angles, to be added to MODEL.
constexpr u32 FACING = MODEL_OBJECT_ANGLES + 4;

// Puts a model with a one-entry method table in guest memory and replaces the two calls
// edit_model_set_motion makes, so a test can compare the ids looked up and the layers started with
// what it expects.
class PreviewModelTest : public EditTest {
 protected:
  std::vector<u32> lookups;
  std::vector<std::pair<u32, u32>> layers;  // {record, layer}
  void SetUp() override {
    EditTest::SetUp();
    // The code under test reaches the lookup in two loads, the table from the model's first word
    // and the entry from the table, so both words have to be in place before a motion is set for
    // every layer.
    psp_store_u32(MODEL, VTABLE);
    psp_store_u32(VTABLE + MODEL_OBJECT_VT_MOTION_LOOKUP, LOOKUP);
    fake_fn(LOOKUP, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      lookups.push_back(reg(R_A1));
      // The result carries the id, so a record in the layers list shows which lookup it came from:
      // id 107 gives RECORD + 107.
      reg(R_V0) = RECORD + reg(R_A1);
    });
    fake_fn(eb::model_layer_byte296_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL + EDIT_PREVIEW_MODEL_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      layers.emplace_back(reg(R_A1), reg(R_A2));
    });
  }
  // Loads the argument registers as a guest caller would: model, id, record, layer. A layer of
  // 0xFFFFFFFF selects the loop over every layer, and then the record is ignored.
  void motion(u32 id, u32 record, u32 layer, u32 entry = et::edit_model_set_motion::address) {
    reg(R_A0) = MODEL;
    reg(R_A1) = id;
    reg(R_A2) = record;
    reg(R_A3) = layer;
    call(entry);
  }
  // Reads the whole word, because the code steps on the low half but stores all 32 bits.
  u32 facing() const { return psp_load_u32(MODEL + FACING); }
  void yaw() {
    reg(R_A0) = MODEL;
    call(et::edit_model_yaw_return::address);
  }
};

TEST_F(PreviewModelTest, InitResetsTransformPartsAndColourButKeepsTheIndex) {
  fake_fn(eb::model_record_init::address, [this] {
    EXPECT_EQ(reg(R_A0), MODEL);
    // Stands for a field the record's initialisation fills; finding 3 there afterwards shows that
    // the later clears leave it alone.
    psp_store_u32(MODEL + 4, 3);
  });
  // This fake really writes, since the test then looks for zeros; the size check pins each of the
  // three clears to 16 bytes.
  fake_fn(eb::memset::address, [this] {
    EXPECT_EQ(reg(R_A2), 16u);
    for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
  });
  // Each range starts non-zero, so a skipped clear would leave its own pattern behind.
  for (u32 i = 0; i < 16; ++i) {
    psp_store_u8(MODEL + MODEL_OBJECT_ANGLES + i, 0x11);
    psp_store_u8(MODEL + MODEL_OBJECT_POSITION + i, 0x22);
    psp_store_u8(MODEL + MODEL_OBJECT_PREV_POSITION + i, 0x33);
  }
  psp_store_u16(MODEL + EDIT_PREVIEW_MODEL_HELD_FACING, 7);
  for (u32 i = 0; i < 4; ++i) psp_store_u16(MODEL + MODEL_OBJECT_MOTION_IDS + 2 * i, 9);
  psp_store_u8(MODEL + MODEL_OBJECT_MODEL_INDEX, 1);
  psp_store_u8(MODEL + EDIT_PREVIEW_MODEL_FIRST_PART, 4);
  psp_store_u8(MODEL + EDIT_PREVIEW_MODEL_SECOND_PART, 5);
  psp_store_u8(MODEL + EDIT_PREVIEW_MODEL_COLOURED_PART, 6);
  psp_store_u32(MODEL + MODEL_OBJECT_CALLBACK, 0xAA);  // kept: the overlay's constant is null
  psp_store_u32(MODEL + MODEL_OBJECT_CALLBACK + 8, 0xBB);
  reg(R_A0) = MODEL;
  call(et::edit_model_init::address);
  EXPECT_EQ(psp_load_u32(MODEL + 4), 3u);
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(psp_load_u8(MODEL + MODEL_OBJECT_ANGLES + i), 0u);
    EXPECT_EQ(psp_load_u8(MODEL + MODEL_OBJECT_POSITION + i), 0u);
    EXPECT_EQ(psp_load_u8(MODEL + MODEL_OBJECT_PREV_POSITION + i), 0u);
  }
  EXPECT_EQ(psp_load_u16(MODEL + EDIT_PREVIEW_MODEL_HELD_FACING), 0u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(psp_load_float(MODEL + MODEL_OBJECT_SCALE + 4 * i), 1.0f);
    EXPECT_EQ(psp_load_u32(MODEL + MODEL_OBJECT_SENT_COLOURS + 4 * i), 0xFFFFFFFFu);
  }
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u16(MODEL + MODEL_OBJECT_MOTION_IDS + 2 * i), 0u);
  EXPECT_EQ(psp_load_u8(MODEL + MODEL_OBJECT_BYTE560), 255u);
  EXPECT_EQ(psp_load_u8(MODEL + EDIT_PREVIEW_MODEL_FIRST_PART), 0u);
  EXPECT_EQ(psp_load_u8(MODEL + EDIT_PREVIEW_MODEL_SECOND_PART), 0u);
  EXPECT_EQ(psp_load_u8(MODEL + EDIT_PREVIEW_MODEL_COLOURED_PART), 0u);
  EXPECT_EQ(psp_load_u32(MODEL + EDIT_PREVIEW_MODEL_COLOUR), 0x00FFFFFFu);
  EXPECT_EQ(psp_load_u8(MODEL + MODEL_OBJECT_MODEL_INDEX), 1u);
  EXPECT_EQ(psp_load_u32(MODEL + MODEL_OBJECT_CALLBACK), 0xAAu);
  EXPECT_EQ(psp_load_u32(MODEL + MODEL_OBJECT_CALLBACK + 8), 0xBBu);
}

TEST_F(PreviewModelTest, InitCopiesTheOverlaysHookWhenSet) {
  // Both calls do nothing here, so what changes in the callback words comes from the hook copy
  // alone.
  fake_fn(eb::model_record_init::address, [] {});
  fake_fn(eb::memset::address, [] {});
  psp_store_u32(EDIT_MODEL_HOOK + 4, 0x80000000);  // -0.0 bits count as set
  psp_store_u32(EDIT_MODEL_HOOK + 8, 0x09a00000);
  psp_store_u32(MODEL + MODEL_OBJECT_CALLBACK, 0xAA);
  // The two words past the hook differ, so copying four words instead of three would turn 0xCC
  // into 0xEE.
  psp_store_u32(MODEL + MODEL_OBJECT_CALLBACK + 12, 0xCC);  // the word after the hook
  psp_store_u32(EDIT_MODEL_HOOK + 12, 0xEE);
  reg(R_A0) = MODEL;
  call(et::edit_model_init::address);
  EXPECT_EQ(psp_load_u32(MODEL + MODEL_OBJECT_CALLBACK + 12), 0xCCu);
  // The hook's first word is 0 and still replaces 0xAA: once the hook counts as set, all three
  // words are copied, zeros included.
  EXPECT_EQ(psp_load_u32(MODEL + MODEL_OBJECT_CALLBACK), 0u);
  EXPECT_EQ(psp_load_u32(MODEL + MODEL_OBJECT_CALLBACK + 4), 0x80000000u);
  EXPECT_EQ(psp_load_u32(MODEL + MODEL_OBJECT_CALLBACK + 8), 0x09a00000u);
}

TEST_F(PreviewModelTest, HookRunsOnlyWhenSet) {
  fake_fn(eb::member_function_pointer_call::address, [this] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_T9), MODEL + MODEL_OBJECT_CALLBACK);
  });
  reg(R_A0) = MODEL;
  call(et::edit_model_run_hook::address);
  EXPECT_EQ(calls(eb::member_function_pointer_call::address), 0);
  // Only the third word is filled, which is enough for the hook to count as set.
  psp_store_u32(MODEL + MODEL_OBJECT_CALLBACK + 8, 0x09a00000);
  reg(R_A0) = MODEL;
  call(et::edit_model_run_hook::address);
  EXPECT_EQ(calls(eb::member_function_pointer_call::address), 1);
}

TEST_F(PreviewModelTest, AppearanceStoresTheLowBytes) {
  reg(R_A0) = MODEL;
  // The bytes above the low one are filled to show that they are dropped: 0x1203 is stored as 3.
  reg(R_A1) = 0x1203;
  reg(R_A2) = 0x3404;
  reg(R_A3) = 0x80112233;
  reg(R_T0) = 0x5605;
  call(et::edit_model_set_appearance::address);
  EXPECT_EQ(psp_load_u8(MODEL + EDIT_PREVIEW_MODEL_FIRST_PART), 5u);
  EXPECT_EQ(psp_load_u8(MODEL + EDIT_PREVIEW_MODEL_SECOND_PART), 3u);
  EXPECT_EQ(psp_load_u8(MODEL + EDIT_PREVIEW_MODEL_COLOURED_PART), 4u);
  EXPECT_EQ(psp_load_u32(MODEL + EDIT_PREVIEW_MODEL_COLOUR), 0x80112233u);
  // A 16-bit store of 0x3404 would leave 0x34 in this neighbouring byte.
  EXPECT_EQ(psp_load_u8(MODEL + EDIT_PREVIEW_MODEL_COLOURED_PART + 1), 0u);
}

TEST_F(PreviewModelTest, EveryLayerLooksUpIdPlusHundredPerLayer) {
  psp_store_u16(MODEL + EDIT_PREVIEW_MODEL_LAYER_COUNT, 3);
  // The record 0x12345678 must not turn up in the results. With three layers the ids are 7, 7 +
  // 100 and 7 + 200.
  motion(7, 0x12345678, 0xFFFFFFFF);
  EXPECT_EQ(lookups, (std::vector<u32>{7, 107, 207}));
  EXPECT_EQ(layers, (std::vector<std::pair<u32, u32>>{{RECORD + 7, 0}, {RECORD + 107, 1}, {RECORD + 207, 2}}));
  EXPECT_EQ(psp_load_u16(MODEL + MODEL_OBJECT_MOTION_IDS), 7u);
}

TEST_F(PreviewModelTest, NoLayersStartsNothingButKeepsTheId) {
  // The layer count is not written here and the test expects it to read 0, so the loop ends before
  // its first lookup; the id is still stored, because that store follows both branches.
  motion(0x1234, 0, 0xFFFFFFFF);
  EXPECT_TRUE(lookups.empty());
  EXPECT_TRUE(layers.empty());
  EXPECT_EQ(psp_load_u16(MODEL + MODEL_OBJECT_MOTION_IDS), 0x1234u);
}

TEST_F(PreviewModelTest, OneLayerUsesTheRecordGiven) {
  psp_store_u16(MODEL + EDIT_PREVIEW_MODEL_LAYER_COUNT, 3);
  // A layer other than 0xFFFFFFFF goes straight through with its record, without a lookup or a
  // look at the layer count.
  motion(55, RECORD, 2);
  EXPECT_TRUE(lookups.empty());
  EXPECT_EQ(layers, (std::vector<std::pair<u32, u32>>{{RECORD, 2}}));
  EXPECT_EQ(psp_load_u16(MODEL + MODEL_OBJECT_MOTION_IDS), 55u);
}

// The low half is read as signed and moved by 0x1000 towards 0; a step that would reach or cross 0
// stores 0. From 0xEFFF (-4097) one step gives 0xFFFF (-1) and the next gives 0. From 0x00012000
// the first step keeps the upper half, 0x00011000, while the last clears the whole word.
TEST_F(PreviewModelTest, FacingReturnsToTheFront) {
  struct Case {
    u32 start;
    std::vector<u32> steps;
  };
  const Case cases[] = {
      {0x1000, {0}},
      {0x1001, {0x0001, 0}},
      {0xF000, {0}},
      {0xF001, {0}},
      {0xEFFF, {0xFFFF, 0}},
      {0x8000, {0x9000, 0xA000, 0xB000, 0xC000, 0xD000, 0xE000, 0xF000, 0}},
      {0x00010000, {0x00010000}},  // low half 0: nothing
      {0x00012000, {0x00011000, 0}},
      {0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    psp_store_u32(MODEL + FACING, c.start);
    for (u32 want : c.steps) {
      yaw();
      EXPECT_EQ(facing(), want);
    }
  }
}

TEST_F(PreviewModelTest, HeldFacingStaysPut) {
  // Any non-zero value holds the facing, so each start below must come back unchanged.
  psp_store_u16(MODEL + EDIT_PREVIEW_MODEL_HELD_FACING, 0x0400);
  for (u32 w : {0x1000u, 0x8000u, 0x0001u}) {
    psp_store_u32(MODEL + FACING, w);
    yaw();
    EXPECT_EQ(facing(), w);
  }
}

TEST_F(PreviewModelTest, DestructorRestoresTheClassAndDeletesOnPositiveFlags) {
  fake_fn(eb::model_object_destruct::address, [this] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    // Checked inside the fake, so the class's own table must already be back when the base
    // destructor is called, not just at the end.
    EXPECT_EQ(psp_load_u32(MODEL), EDIT_MODEL_VTABLE);
  });
  fake_fn(eb::model_object_delete_step::address, [this] { EXPECT_EQ(reg(R_A0), MODEL); });
  struct Case {
    u32 flags;
    int deletes;
  };
  // Only the low 16 bits count, read as signed: 0x00010000 reads as 0 and 0x8001 as negative, so
  // neither deletes, while 0x00010001 reads as 1 and does.
  const Case cases[] = {{0, 0}, {1, 1}, {0x7FFF, 1}, {0x00010000, 0}, {0x8001, 0}, {0x00010001, 1}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    psp_store_u32(MODEL, VTABLE);
    reg(R_A0) = MODEL;
    reg(R_A1) = c.flags;
    call(et::edit_model_destruct::address);
    // The call counts add up over the cases, so the expected number is a running total too.
    n += c.deletes;
    EXPECT_EQ(reg(R_V0), MODEL);
    EXPECT_EQ(psp_load_u32(MODEL), EDIT_MODEL_VTABLE);
    EXPECT_EQ(calls(eb::model_object_delete_step::address), n);
    EXPECT_EQ(calls(eb::model_object_destruct::address), static_cast<u32>(&c - cases + 1));
  }
}

TEST_F(PreviewModelTest, DestructorOfNullDoesNothing) {
  fake_fn(eb::model_object_destruct::address, [] { ADD_FAILURE(); });
  reg(R_A0) = 0;
  // The flag asks for deletion, yet a null model must return 0 before the base destructor is
  // reached.
  reg(R_A1) = 1;
  call(et::edit_model_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
