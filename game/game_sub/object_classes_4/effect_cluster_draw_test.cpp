// The effect cluster's drawing: which elements are filed in layer 7, and for a filed slot the
// set-up block's parameters, the world matrix's orientation by mode, the area colour and the GE
// words around the model draw.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the faked records. They lie far enough apart that the offsets used below
// never make one block run into the next.
constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, GAME_STATE = 0x08B80000, CAMERA = 0x08BA0000;
constexpr u32 RENDER = 0x08BC0000, GE_LIST = 0x08D50000, SLOT = 0x08D30000, GROUP_ARRAY = 0x08D40000;
constexpr u32 MODEL = 0x08E00000, DRAW_STATE = 0x08E10000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Elements start 96 bytes into the object and are 96 bytes each, so element(1) is OBJECT + 192.
// Within an element the tests write the slot pointer at +0, type at +4, sub-kind at +5, colour at
// +32, scale at +48, size factor at +64 and the three angles at +70, +72 and +74.
u32 element(u32 i) { return OBJECT + 96 + 96 * i; }

// One model draw as its fake saw it. The matrix is copied because the routine builds it in its own
// stack frame, which is gone once the run ends; ge_before holds the GE words emitted up to that
// moment, so their order around the draw can be checked.
struct Drawn {
  u32 model, state, group, blend, colour;
  f32 w[16];
  std::vector<u32> ge_before;
};

class EffectClusterDrawTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(OBJECT + MANAGED_OBJECT_OWNER, OWNER);
    psp_store_u32(OBJECT + MANAGED_OBJECT_MODEL, MODEL);
    psp_store_u32(OBJECT + MANAGED_OBJECT_DRAW_RECORD, DRAW_STATE);
    // The answer goes back in v0 and the calls are counted, so a test can tell "asked and refused"
    // from "not asked at all".
    fake_fn(eb::camera_actor_flags_check::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1), OWNER);
      ++checks;
      reg(R_V0) = camera_answer;
    });
    fake_fn(eb::draw_list_insert::address, [this] {
      EXPECT_EQ(reg(R_A0), RENDER);
      EXPECT_EQ(reg(R_A1), 7u);
      EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
      EXPECT_EQ(reg(R_T0), 0u);
      queued.push_back(reg(R_A2));
    });
    // Records the scale, angles and rotation order, then hands back a fixed matrix whatever they
    // were. What the draw later receives therefore shows only the orientation step. The matrix
    // address must be a multiple of 16 because the VFPU quad loads that follow need it.
    fake_fn(eb::transform_matrix_compose::address, [this] {
      EXPECT_EQ(reg(R_A2), SLOT + 16);
      EXPECT_EQ(reg(R_T0) % 16, 0u);
      order = reg(R_A3);
      for (u32 i = 0; i < 3; ++i) {
        scale[i] = ld(reg(R_A0) + 4 * i);
        angles[i] = ld(reg(R_A1) + 4 * i);
      }
      for (u32 k = 0; k < 16; ++k) st(reg(R_T0) + 4 * k, built[k]);
    });
    // Overwrites all sixteen words of the composed matrix, so in the facing mode nothing of built
    // survives into the draw.
    fake_fn(eb::basis_face_camera::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A2), SLOT + 16);
      ++faced;
      for (u32 k = 0; k < 16; ++k) st(reg(R_A1) + 4 * k, faced_matrix[k]);
    });
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      Drawn d{reg(R_A0), reg(R_A1), reg(R_A3), reg(R_T0), reg(R_T1), {}, ge()};
      for (u32 k = 0; k < 16; ++k) d.w[k] = ld(reg(R_A2) + 4 * k);
      drawn.push_back(d);
    });
    // Stands in for the area lookup: the colour word is written through the pointer in a1, which
    // is where the set-up block reads it back.
    fake_fn(gs::table_word_by_state_id::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      psp_store_u32(reg(R_A1), area_colour);
    });
    for (u32 k = 0; k < 16; ++k) built[k] = static_cast<f32>(k + 1);  // rows (1 2 3 4) .. (13 14 15 16)
    // The camera's two matrices: a permutation of the axes (x -> y, y -> z, z -> x) scaled by 2,
    // and a turn of y into -y.
    const f32 to_world[16] = {0, 2, 0, 9, 0, 0, 2, 9, 2, 0, 0, 9, 9, 9, 9, 9};
    const f32 yaw[16] = {1, 0, 0, 7, 0, -1, 0, 7, 0, 0, 1, 7, 7, 7, 7, 7};
    // To-world rows go at camera +3200, yaw rows at +3264. The 9s and 7s fill the fourth column
    // and fourth row, which the 3 x 3 product must ignore; if it used them, the checks on
    // translation and fourth column would fail.
    for (u32 k = 0; k < 16; ++k) {
      st(CAMERA + 3200 + 4 * k, to_world[k]);
      st(CAMERA + 3264 + 4 * k, yaw[k]);
    }
    psp_store_u32(SLOT + 4, 0);
    // The slot's index byte is what leads the draw routine to its element, so slot index 1 and
    // element(1) belong together.
    psp_store_u8(SLOT + 32, 1);
    psp_store_u32(element(1), SLOT);
    // All 18 variants share one group array, in which type t has mesh group 0x100 + t; the group a
    // draw receives thus names the type that was looked up.
    for (u32 v = 0; v < 18; ++v) psp_store_u32(0x09CF7FC0 + 4 * v, GROUP_ARRAY);
    for (u32 t = 0; t < 16; ++t) psp_store_u16(GROUP_ARRAY + 2 * t, 0x100 + t);
  }
  // Reads the words between the list's start and the cursor. Called inside the draw fake it gives
  // the words so far, after the run the complete list.
  std::vector<u32> ge() const {
    std::vector<u32> out;
    for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) out.push_back(psp_load_u32(a));
    return out;
  }
  void queue() {
    queued.clear();
    checks = 0;
    reg(R_A0) = OBJECT;
    run(gs::class29_queue_draw::address);
  }
  // Draws element 1 of VARIANT with TYPE through set-up block BLOCK (its table entry).
  void draw(u32 variant, u32 type, u32 block) {
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, variant);
    psp_store_u8(element(1) + 4, type);
    // The table has one entry per variant, so variant 18 must not be written; the routine leaves
    // before reading an entry for it.
    if (variant < 18) psp_store_u32(SETUP_BLOCKS + 4 * variant, block);
    drawn.clear();
    faced = 0;
    // Rewinding the cursor makes ge() show this draw's words alone. The recorded order is not
    // reset here; a test that needs to see "not composed" sets it itself.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class29_draw_element::address);
  }

  // No set-up block chooses order 0xFF, so finding it unchanged means the matrix was never
  // composed.
  u32 camera_answer = 0, checks = 0, order = 0xFF, faced = 0, area_colour = 0;
  f32 scale[3] = {}, angles[3] = {};
  f32 built[16] = {};
  f32 faced_matrix[16] = {};
  std::vector<u32> queued;
  std::vector<Drawn> drawn;
};

TEST_F(EffectClusterDrawTest, QueueFilesTheShownElementsOfTheVariantsCount) {
  psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, 5);
  // The counts are signed halfwords indexed by variant, hence +10 for variant 5. The fifth element
  // has a shown slot but lies past the count of four, and the second has no slot.
  psp_store_u16(0x09CF7F20 + 10, 4);  // four elements
  const u32 slots[] = {0x08D31000, 0, 0x08D31040, 0x08D31080, 0x08D310C0};
  for (u32 i = 0; i < 5; ++i) psp_store_u32(element(i), slots[i]);
  psp_store_u32(slots[2] + 4, 0xFFFFFFFB);  // every flag but the hidden one
  psp_store_u32(slots[3] + 4, 0x04);        // hidden
  queue();
  EXPECT_EQ(queued, (std::vector<u32>{slots[0], slots[2]}));
  EXPECT_EQ(checks, 0u);
  // 0xFFFF is sign-extended to -1, so the loop's signed test 0 < -1 fails at once. An unsigned
  // count would walk far past the object.
  psp_store_u16(0x09CF7F20 + 10, 0xFFFF);  // a negative count files nothing
  queue();
  EXPECT_TRUE(queued.empty());
}

TEST_F(EffectClusterDrawTest, TheLocalPlayersVariant12FilesNothingWhileTheCameraSaysSo) {
  psp_store_u16(0x09CF7F20 + 24, 1);
  psp_store_u32(element(0), 0x08D31000);
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
  const struct {
    // slot is the owner's task slot, compared as a full halfword with the player index 2, so 0x102
    // does not match and the camera is not asked. The answer is judged by its low byte: 0x101
    // counts as 1 and files nothing, while 2 still files the element.
    u32 variant, sub, slot, answer;
    u32 checks, filed;
  } cases[] = {
      {12, 1, 2, 1, 1, 0},     {12, 1, 2, 0x101, 1, 0}, {12, 1, 2, 0, 1, 1}, {12, 1, 2, 2, 1, 1},
      {12, 1, 0x102, 1, 0, 1}, {12, 0, 2, 1, 0, 1},     {12, 2, 2, 1, 0, 1}, {13, 1, 2, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant * 1000 + c.sub * 100 + c.answer);
    psp_store_u16(0x09CF7F20 + 2 * c.variant, 1);
    psp_store_u8(OBJECT + MANAGED_OBJECT_VARIANT, c.variant);
    psp_store_u8(OBJECT + 42, c.sub);
    psp_store_u16(OWNER + GAME_ACTOR_TASK_SLOT, c.slot);
    camera_answer = c.answer;
    queue();
    EXPECT_EQ(checks, c.checks);
    EXPECT_EQ(queued.size(), c.filed);
  }
}

TEST_F(EffectClusterDrawTest, TheSetUpBlocksChooseBlendOrderAndMode) {
  // Table A's and B's entries are game data: here each type's entry is given by the case.
  struct Case {
    const char* what;
    u32 block, type, inner;  // inner: the entry of table A / B for the type, 0 none
    bool draws;
    u32 blend, order;
    u32 mode;  // 0 as built, 1 to-world, 2 yaw, 3 facing
  };
  // Values a block does not set keep their defaults: blend 1, order 0, to-world mode. So the row
  // through 0x09cb2618 expects blend 1, and the 299c rows expect order 0. Where draws is false the
  // last three columns are not read.
  const Case cases[] = {
      {"25d8 type 6", 0x09cb25d8, 6, 0, true, 2, 3, 1},
      {"25d8 to 2604", 0x09cb25d8, 5, 0x09cb2604, true, 2, 3, 1},
      {"25d8 to 2608", 0x09cb25d8, 0, 0x09cb2608, true, 1, 3, 1},
      {"25d8 to 2610", 0x09cb25d8, 2, 0x09cb2610, true, 1, 3, 1},
      {"25d8 to 2618", 0x09cb25d8, 3, 0x09cb2618, true, 1, 0, 0},
      {"25d8 to 2624", 0x09cb25d8, 4, 0x09cb2624, true, 2, 7, 0},
      {"2634 type 0", 0x09cb2634, 0, 0, true, 2, 3, 1},
      {"2634 type 2", 0x09cb2634, 2, 0, true, 1, 3, 1},
      {"2634 type 3", 0x09cb2634, 3, 0, true, 2, 3, 1},
      {"270c type 10", 0x09cb270c, 10, 0, false, 0, 0, 0},
      {"270c to 2738", 0x09cb270c, 9, 0x09cb2738, true, 2, 5, 1},
      {"270c to 2740", 0x09cb270c, 0, 0x09cb2740, true, 2, 3, 1},
      {"270c to 2748", 0x09cb270c, 1, 0x09cb2748, true, 2, 4, 3},
      {"275c type 0", 0x09cb275c, 0, 0, true, 2, 3, 1},
      {"275c type 1", 0x09cb275c, 1, 0, true, 2, 4, 3},
      {"275c type 2", 0x09cb275c, 2, 0, true, 2, 7, 0},
      {"275c type 3", 0x09cb275c, 3, 0, false, 0, 0, 0},
      {"27b4 type 0", 0x09cb27b4, 0, 0, true, 2, 1, 0},
      {"27b4 type 1", 0x09cb27b4, 1, 0, true, 2, 0, 0},
      {"27b4 type 2", 0x09cb27b4, 2, 0, false, 0, 0, 0},
      {"27ec", 0x09cb27ec, 7, 0, true, 1, 3, 1},
      {"27f4", 0x09cb27f4, 7, 0, true, 1, 3, 1},
      {"2800 type 1", 0x09cb2800, 1, 0, true, 2, 5, 1},
      {"2800 type 0", 0x09cb2800, 0, 0, true, 2, 5, 1},
      {"2800 type 2", 0x09cb2800, 2, 0, true, 2, 3, 1},
      {"2800 type 3", 0x09cb2800, 3, 0, true, 2, 3, 1},
      {"2800 type 4", 0x09cb2800, 4, 0, false, 0, 0, 0},
      {"2980", 0x09cb2980, 9, 0, true, 2, 3, 1},
      {"2990", 0x09cb2990, 9, 0, true, 1, 3, 1},
      {"299c type 0", 0x09cb299c, 0, 0, true, 2, 0, 2},
      {"299c type 9", 0x09cb299c, 9, 0, true, 2, 0, 2},
      {"2a58 type 0 sub 0", 0x09cb2a58, 0, 0, true, 2, 0, 1},
      {"2a58 type 1", 0x09cb2a58, 1, 0, true, 2, 0, 1},
      {"2a58 type 2", 0x09cb2a58, 2, 0, true, 2, 0, 0},
      {"2a58 type 3", 0x09cb2a58, 3, 0, true, 1, 3, 1},
      {"2a58 type 4", 0x09cb2a58, 4, 0, true, 1, 3, 1},
      {"2a58 type 5", 0x09cb2a58, 5, 0, false, 0, 0, 0},
      {"2aec sub 0", 0x09cb2aec, 0, 0, true, 2, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.inner != 0) {
      // Block 0x09cb25d8 jumps through table A and 0x09cb270c through table B. Filling both lets a
      // row give one inner address without naming its table.
      psp_store_u32(TYPE_BLOCKS_A + 4 * c.type, c.inner);
      psp_store_u32(TYPE_BLOCKS_B + 4 * c.type, c.inner);
    }
    order = 0xFF;
    // Variant 4 has no special case in the draw routine, so the block and type alone decide the
    // outcome.
    draw(4, c.type, c.block);
    if (!c.draws) {
      // A type that draws nothing leaves before the common tail: no matrix, no depth-write words
      // and no model draw.
      EXPECT_TRUE(drawn.empty());
      EXPECT_TRUE(ge().empty());
      EXPECT_EQ(order, 0xFFu);
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].blend, c.blend);
    EXPECT_EQ(order, c.order);
    // The faced matrix is left at zero in this test, so mode 3 is recognised by the call count
    // alone.
    EXPECT_EQ(faced, c.mode == 3 ? 1u : 0u);
    // Mode 1 turns W's upper 3 x 3 by the to-world rows (x -> 2y, y -> 2z, z -> 2x); mode 2 by
    // the yaw rows (y -> -y); translation and fourth column kept.
    if (c.mode == 0) { EXPECT_EQ(drawn[0].w[0], 1.0f); }
    if (c.mode == 1) {
      EXPECT_EQ(drawn[0].w[0], 6.0f);   // row 0 (1 2 3) -> (2 * 3, 2 * 1, 2 * 2)
      EXPECT_EQ(drawn[0].w[1], 2.0f);
      EXPECT_EQ(drawn[0].w[2], 4.0f);
      EXPECT_EQ(drawn[0].w[9], 18.0f);  // row 2 (9 10 11): y' = 2 x
    }
    if (c.mode == 2) {
      // Row 0 (1 2 3) becomes (1, -2, 3): only y changes sign.
      EXPECT_EQ(drawn[0].w[0], 1.0f);
      EXPECT_EQ(drawn[0].w[1], -2.0f);
      EXPECT_EQ(drawn[0].w[5], -6.0f);
    }
    if (c.mode != 3) {
      EXPECT_EQ(drawn[0].w[3], 4.0f);
      EXPECT_EQ(drawn[0].w[12], 13.0f);
    }
  }
  // Block 0x09cb2aec's blend follows the sub-variant.
  psp_store_u8(OBJECT + 42, 1);
  draw(4, 0, 0x09cb2aec);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].blend, 3u);
  // 0x09cb2a58's type 0 with a sub-kind: order 1, as built.
  psp_store_u8(element(1) + 5, 2);
  // With sub-kind 0 the same type keeps order 0 and the to-world mode, as its row in the table
  // expects.
  draw(4, 0, 0x09cb2a58);
  EXPECT_EQ(order, 1u);
  EXPECT_EQ(drawn[0].w[0], 1.0f);
}

TEST_F(EffectClusterDrawTest, TheTailBuildsDrawsAndResetsTheGeState) {
  const u32 e = element(1);
  // The scales 1.5, 2.5 and 3.5 times the size factor 2 give the 3, 5 and 7 expected below.
  for (u32 i = 0; i < 3; ++i) st(e + 48 + 4 * i, 1.5f + static_cast<f32>(i));
  st(e + 64, 2.0f);
  // Angles are 16-bit fractions of a full turn: 0x4000 is a quarter (pi / 2), 0x8000 a half and
  // 0xC000 three quarters.
  psp_store_u16(e + 70, 0x4000);
  psp_store_u16(e + 72, 0x8000);
  psp_store_u16(e + 74, 0xC000);
  psp_store_u32(e + 32, 0x80402010);
  psp_store_u16(GROUP_ARRAY + 2 * 2, 0xFFF0);
  draw(3, 2, 0x09cb27ec);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].model, MODEL);
  EXPECT_EQ(drawn[0].state, DRAW_STATE);
  EXPECT_EQ(drawn[0].group, 0xFFFFFFF0u);  // the signed group of type 2
  EXPECT_EQ(drawn[0].colour, 0x80402010u);
  // Only the depth-writes-off word comes before the draw. Turning depth writes on again and
  // zeroing both texture offsets follow it, even for a block that set no offset.
  EXPECT_EQ(drawn[0].ge_before, std::vector<u32>{0xE7000001u});
  EXPECT_EQ(ge(), (std::vector<u32>{0xE7000001u, 0xE7000000u, 0x4A000000u, 0x4B000000u}));
  EXPECT_EQ(scale[0], 3.0f);
  EXPECT_EQ(scale[1], 5.0f);
  EXPECT_EQ(scale[2], 7.0f);
  EXPECT_FLOAT_EQ(angles[0], 1.5707964f);
  EXPECT_FLOAT_EQ(angles[1], 3.1415927f);
  EXPECT_FLOAT_EQ(angles[2], 4.712389f);
  // Variant 10's type 1 draws the mesh group of its sub-kind; variants 18 and more draw nothing.
  psp_store_u8(e + 5, 0x37);
  draw(10, 1, 0x09cb27ec);
  EXPECT_EQ(drawn[0].group, 0x37u);
  // Only type 1 of variant 10 uses the sub-kind; type 3 goes back to the group array and gets
  // 0x103.
  draw(10, 3, 0x09cb27ec);
  EXPECT_EQ(drawn[0].group, 0x103u);
  draw(11, 1, 0x09cb27ec);
  EXPECT_EQ(drawn[0].group, 0x101u);
  draw(18, 1, 0x09cb27ec);
  EXPECT_TRUE(drawn.empty());
  EXPECT_TRUE(ge().empty());
  // The element is the slot's index's.
  psp_store_u8(SLOT + 32, 3);
  // draw() still writes the type to element(1), so element 3's type is not set here and the colour
  // is the one thing checked.
  psp_store_u32(element(3) + 32, 0x11223344);
  draw(3, 2, 0x09cb27ec);
  EXPECT_EQ(drawn[0].colour, 0x11223344u);
}

TEST_F(EffectClusterDrawTest, FacingTheEyeTurnsAQuarterAboutXAndScalesTheRows) {
  const u32 e = element(1);
  st(e + 48, 2.0f);
  st(e + 52, 3.0f);
  st(e + 56, 5.0f);
  // With size 0.5 the row factors are 2 x 0.5 = 1, 3 x 0.5 = 1.5 and 5 x 0.5 = 2.5.
  st(e + 64, 0.5f);
  for (u32 k = 0; k < 16; ++k) faced_matrix[k] = static_cast<f32>(k + 1) * 0.5f;
  draw(4, 1, 0x09cb275c);  // type 1: order 4, facing the eye
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(faced, 1u);
  // In this mode the composer gets unit scale, because the facing step replaces its matrix and the
  // element's scale is multiplied in afterwards.
  EXPECT_EQ(scale[0], 1.0f);
  EXPECT_EQ(scale[1], 1.0f);
  EXPECT_EQ(scale[2], 1.0f);
  // The VFPU form multiplies Q from the left: rows 0, 2 and -1 of the faced matrix, then row r
  // times scale r x size (1, 1.5, 2.5).
  const f32 k[3] = {1.0f, 1.5f, 2.5f};
  // Row 1, for example, is faced row 2 (4.5, 5, 5.5) times 1.5 = (6.75, 7.5, 8.25); row 2 is the
  // negated faced row 1 (2.5, 3, 3.5) times 2.5 = (-6.25, -7.5, -8.75).
  const u32 from[3] = {0, 2, 1};
  const f32 sign[3] = {1.0f, 1.0f, -1.0f};
  for (u32 r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    for (u32 c = 0; c < 3; ++c) EXPECT_NEAR(drawn[0].w[4 * r + c], sign[r] * faced_matrix[4 * from[r] + c] * k[r], 1e-4);
    // The product and the scaling write only x, y and z of the first three rows, so the fourth
    // column and the translation row must match exactly, without a tolerance.
    EXPECT_EQ(drawn[0].w[4 * r + 3], faced_matrix[4 * r + 3]);
  }
  for (u32 i = 12; i < 16; ++i) EXPECT_EQ(drawn[0].w[i], faced_matrix[i]);
}

TEST_F(EffectClusterDrawTest, TextureOffsetsComeBeforeTheDrawAndAreResetAfter) {
  // A GE float operand is the upper 24 bits of the single: 0.75 is 0x3F400000, which shifted right
  // by 8 and joined to the command byte gives 0x4A3F4000.
  draw(4, 1, 0x09cb2634);
  EXPECT_EQ(drawn[0].ge_before, (std::vector<u32>{0x4A3F4000u, 0x4B3E8000u, 0xE7000001u}));  // 0.75, 0.25
  const struct {
    // Bit 0 of the sub-kind picks u (0 or 0.25) and bit 1 picks v (0 or 0.0625); higher bits do
    // not count, so 7 gives the same as 3 would. Sub-kind 0 still emits both words, with zero
    // offsets.
    u32 sub, u, v;
  } cases[] = {{0, 0x4A000000, 0x4B000000}, {1, 0x4A3E8000, 0x4B000000}, {2, 0x4A000000, 0x4B3D8000}, {7, 0x4A3E8000, 0x4B3D8000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    psp_store_u8(element(1) + 5, c.sub);
    draw(4, 1, 0x09cb299c);
    EXPECT_EQ(drawn[0].ge_before, (std::vector<u32>{c.u, c.v, 0xE7000001u}));
    draw(4, 0, 0x09cb299c);
    EXPECT_EQ(drawn[0].ge_before, std::vector<u32>{0xE7000001u});
  }
  draw(4, 0, 0x09cb2634);
  EXPECT_EQ(drawn[0].ge_before, std::vector<u32>{0xE7000001u});
}

TEST_F(EffectClusterDrawTest, TheAreaColourReplacesTheElementsAndScalesItsAlpha) {
  const struct {
    // Colour words hold alpha in the top byte. The product is truncated, so 100.39 becomes 0x64;
    // an area alpha of 255 keeps the element's 0x10, and one of 0 makes it 0.
    u32 type, area, before, after;
    bool draws;
    u32 mode;
  } cases[] = {
      {0, 0x80332211, 0xC8AABBCC, 0x64332211, true, 2},  // 128 / 255 x 200 = 100.39
      {1, 0xFF010203, 0x10FFFFFF, 0x10010203, true, 1},
      {2, 0x00445566, 0xFF000000, 0x00445566, true, 0},
      {3, 0xFF778899, 0x7F000000, 0x7F778899, false, 0},  // no draw, the colour stays changed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    area_colour = c.area;
    // The block writes its result back into the element, so each case needs its starting colour
    // stored afresh.
    psp_store_u32(element(1) + 32, c.before);
    draw(4, c.type, 0x09cb2858);
    // Checked before the no-draw cases are skipped, because the colour is changed before the type
    // is tested.
    EXPECT_EQ(psp_load_u32(element(1) + 32), c.after);
    ASSERT_EQ(drawn.size(), c.draws ? 1u : 0u);
    if (!c.draws) continue;
    EXPECT_EQ(order, 3u);
    EXPECT_EQ(drawn[0].colour, c.after);
    EXPECT_EQ(drawn[0].blend, 1u);
    if (c.mode == 0) { EXPECT_EQ(drawn[0].w[0], 1.0f); }
    // The yaw matrix also leaves w[0] at 1 and the to-world matrix also gives w[1] = 2, so it
    // takes both values to prove the matrix is as built.
    if (c.mode == 0) { EXPECT_EQ(drawn[0].w[1], 2.0f); }
    if (c.mode == 1) { EXPECT_EQ(drawn[0].w[0], 6.0f); }
    if (c.mode == 2) { EXPECT_EQ(drawn[0].w[1], -2.0f); }
  }
}

}  // namespace
