// The class-0x14 per-slot draw: the head, every draw case (matrix, mesh, sets, flag, colour or
// alpha, GE words) and the two ways out.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 OBJECT = 0x08D00000, OWNER = 0x08D10000, SLOT = 0x08D20000, GE = 0x08D30000, CAMERA = 0x08D40000,
              GAME_STATE = 0x08D50000, CACHE = 0x08D51000, FLAG_TABLE_WORD = 0x08D52000;
constexpr u32 AREA_COLOUR = 0x80326496;  // (150, 100, 50, 128)
constexpr u32 KEY_COLOUR = 0x11223344;
// The 64-byte part record number 2 of the object. It has to agree with the index byte SetUp writes
// at SLOT + 32.
constexpr u32 PART = OBJECT + 96 + 64 * 2;
// Labels for which of the two draw routines was called; they are not guest addresses.
constexpr u32 TINTED = 1, WHITE = 2;
// Built from its bits because the angles are compared with EXPECT_EQ, so the constant must match
// to the last bit.
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 HALF_PI = 1.5707964f;

f32 fl(u32 at) { return psp_load_float(at); }

// The arguments of one draw call, copied while the call runs. The last word is a full colour for
// the tinted routine and a bare alpha for the white one; row0 is read through the matrix pointer.
struct Drawn {
  u32 routine, model, texture, mesh, flag, last;
  f32 row0[3];
};

class Class14DrawSlotTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // The GE list cursor. Words written by the code land at GE and move this pointer on, which is
    // how ge_words finds the end.
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09A4F0D0, CACHE);
    // The camera's facing rows swap x and y.
    const f32 c[12] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    for (u32 i = 0; i < 12; ++i) psp_store_float(CAMERA + 3200 + 4 * i, c[i]);
    psp_store_u32(OBJECT + 12, OWNER);
    psp_store_float(OBJECT + 16, 5.0f);
    // Selects part 2, the record at PART.
    psp_store_u8(SLOT + 32, 2);
    // The part's own scale, 1, 2, 3. With the factor 2.0 at PART + 48 most cases hand 2, 4, 6 to
    // the matrix compose; sprite_two_mesh is expected to leave the factor out.
    for (u32 i = 0; i < 4; ++i) psp_store_float(PART + 4 * i, 1.0f + static_cast<f32>(i));
    psp_store_float(PART + 48, 2.0f);
    psp_store_float(PART + 36, 0.5f);
    // A quarter of a 16-bit full turn, so 0x4000 of 0x10000 becomes the half pi expected among the
    // angles.
    psp_store_u16(PART + 42, 0x4000);
    // The key time is negative on purpose: the key_lerp_rgba fake expects it sign-extended to
    // 0xFFFFFFFD.
    psp_store_u16(PART + 40, 0xFFFD);  // -3
    fake_fn(gs::table_word_by_state_id::address, [] { psp_store_u32(guest_regs.r[R_A1], AREA_COLOUR); });
    // Records what the matrix is composed from. Translation is kept as the pointer passed, so a
    // test can tell the slot's vector from the object's.
    fake_fn(eb::transform_matrix_compose::address, [this] {
      for (u32 i = 0; i < 3; ++i) {
        scale.push_back(fl(reg(R_A0) + 4 * i));
        angle.push_back(fl(reg(R_A1) + 4 * i));
      }
      translation = reg(R_A2);
      order = reg(R_A3);
      // Writes rows (1, 2, 3, 0), (5, 6, 7, 0), (9, 10, 11, 0), (13, 14, 15, 1). The values differ
      // from each other, so a later camera turn or yaw shows up in the first row.
      for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_T0) + 4 * i, i % 4 == 3 ? (i == 15 ? 1.0f : 0.0f) : 1.0f + i);
    });
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A2), 0xFFFFFFFDu);
      key_tables.push_back(reg(R_A1));
      psp_store_u32(reg(R_A3), KEY_COLOUR);
    });
    // One recorder serves both draw routines; the captured label tells them apart.
    for (u32 routine : {TINTED, WHITE}) {
      fake_fn(routine == TINTED ? u32{eb::model_part_draw_tinted::address} : u32{eb::model_part_draw_alpha::address},
              [this, routine] {
                Drawn d{routine, reg(R_A0), reg(R_A1), reg(R_A3), reg(R_T0), reg(R_T1), {}};
                for (u32 i = 0; i < 3; ++i) d.row0[i] = fl(reg(R_A2) + 4 * i);
                drawn.push_back(d);
                // The list length at the moment of the draw, which separates words sent before it
                // from the closing ones.
                ge_at_draw = ge_words().size();
              });
    }
    fake_fn(eb::key_slot_index_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      EXPECT_EQ(reg(R_A1), psp_load_u8(OWNER + 488));
      // Only the low byte of this result counts, as a signed value; the tests below set the upper
      // bits to show it.
      reg(R_V0) = owner_entry;
    });
  }
  // The words from the start of the list up to the current cursor, in the order they were written.
  std::vector<u32> ge_words() {
    std::vector<u32> w;
    for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  // Runs the slot draw once with a given case. The cursor and the recordings are reset first, so
  // each run is judged alone; the fixture's call counts are not reset here.
  void draw(u32 variant, u32 case_address) {
    psp_store_u32(0x089CC000, GE);
    scale.clear();
    angle.clear();
    key_tables.clear();
    drawn.clear();
    ge_at_draw = 0;
    psp_store_u8(OBJECT + 36, variant);
    // The case table is indexed by variant and has 34 entries of 4 bytes. The entry is pointed at
    // the wanted case, and for 34 or more nothing is stored, since that would write past the
    // table.
    if (variant < 34) psp_store_u32(CLASS14_DRAW_SLOT_DRAW_CASES + 4 * variant, case_address);
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class14_draw_slot::address);
  }
  // Three values are appended for each compose call, so a size of 3 means the matrix was composed
  // exactly once.
  std::vector<f32> scale, angle;
  u32 translation = 0, order = 0, owner_entry = 1, ge_at_draw = 0;
  std::vector<u32> key_tables;
  std::vector<Drawn> drawn;
};

constexpr u32 M1 = 0x08C00000 + 0x19040, T1 = 0x08C00000 + 0x19460;   // the draw state's sets
// Model entries are 32 bytes apart and texture entries 16, so entry 1 lies one step beyond each
// base.
constexpr u32 M2 = 0x08C00000 + 0x194A0 + 32, T2 = 0x08C00000 + 0x19A20 + 16;  // the owner's (h = 1)

TEST_F(Class14DrawSlotTest, VariantsOf34OrMoreDrawNothingButCloseTheList) {
  draw(34, 0);
  EXPECT_TRUE(drawn.empty());
  // The first word comes from the head and the last two from the closing exit, which is reached
  // even though no case runs.
  EXPECT_EQ(ge_words(), (std::vector<u32>{0xE7000001, 0x4A000000, 0xE7000000}));
}

TEST_F(Class14DrawSlotTest, EveryDrawCase) {
  struct Case {
    const char* what;
    // Inputs: sub goes to PART + 32, source to OBJECT + 42, flags to OBJECT + 43, word to OBJECT +
    // 736 and cell to OBJECT + 41.
    u32 address, variant, sub, source, flags, word, cell;
    // Expected: scale, angles, order, translation, the camera turn, key table (0 none), the draw.
    f32 sx;
    f32 ay, az;
    u32 order;
    u32 translation;
    f32 row0[3];
    u32 key_table;
    Drawn want;
    std::vector<u32> ge_before;  // the words between the head's and the closing ones
  };
  const u32 T = SLOT + 16;
  // First rows derived from the faked (1, 2, 3). The camera swap gives (2, 1, 3); a half turn that
  // negates y and z makes it (2, -1, -3); a quarter turn about y takes (1, 2, 3) to (3, 2, -1).
  const f32 FACING[3] = {2, 1, 3}, PLAIN[3] = {1, 2, 3}, HALF_FACING[3] = {2, -1, -3}, YAWED[3] = {3, 2, -1};
  // The product 127.5 is truncated to 127. Tinted draws carry the alpha in the colour's top byte,
  // white draws pass it as a plain number.
  const u32 AP = 127, AA = 64;  // 255 x 0.5; 255 x 128/255 x 0.5
  // Rows sharing an address differ in one selector. In sprite_turned, word 2 brings in the area's
  // alpha (64) without a turn, word 1 turns the sprite but keeps 127, and variant 3 does both.
  const Case cases[] = {
      {"sprite_by_variant", 0x09c8aea0, 5, 0, 0, 0, 0, 0, 2, 0, HALF_PI, 3, T, {}, 0, {TINTED, M1, T1, 74, 1, AP << 24 | 0x326496, {}}, {}},
      {"sprite_by_variant 14", 0x09c8aea0, 14, 0, 0, 0, 0, 0, 2, 0, HALF_PI, 3, T, {}, 0, {TINTED, M1, T1, 35, 1, AP << 24 | 0x326496, {}}, {}},
      {"sprite_by_variant 12", 0x09c8aea0, 12, 0, 0, 0, 0, 0, 2, 0, HALF_PI, 3, T, {}, 0, {TINTED, M1, T1, 74, 1, AP << 24 | 0xFFFFFF, {}}, {}},
      {"sprite_by_variant 20", 0x09c8aea0, 20, 0, 0, 0, 0, 0, 2, 0, HALF_PI, 3, T, {}, 0, {TINTED, M1, T1, 74, 1, AP << 24 | 0x546D7F, {}}, {}},
      {"sprite_turned", 0x09c8b044, 5, 0, 0, 0, 2, 0, 2, 0, HALF_PI, 3, T, {}, 0, {TINTED, M1, T1, 74, 1, AA << 24 | 0x326496, {}}, {}},
      {"sprite_turned reversed", 0x09c8b044, 5, 1, 0, 0, 1, 0, 2, 0, HALF_PI, 3, T, {}, 0, {TINTED, M1, T1, 35, 1, AP << 24 | 0x326496, {}}, {}},
      {"sprite_turned 3", 0x09c8b044, 3, 0, 0, 0, 0, 0, 2, 0, HALF_PI, 3, T, {}, 0, {TINTED, M1, T1, 74, 1, AA << 24 | 0x326496, {}}, {}},
      {"sprite_two_mesh", 0x09c8b268, 5, 0xFF, 0, 0, 1, 0, 1, 0, HALF_PI, 3, T, {}, 0, {TINTED, M1, T1, 35, 1, AP << 24 | 0x326496, {}}, {}},
      {"mesh85", 0x09c8b3e4, 5, 0, 0, 0, 0, 0, 2, 0, HALF_PI, 3, T, {}, 0, {WHITE, M1, T1, 85, 1, AP, {}}, {}},
      {"mesh93_yawed", 0x09c8b52c, 5, 0, 0, 0, 0, 0, 2, 0, 0, 2, OBJECT + 16, {}, 0, {WHITE, M1, T1, 93, 1, AP, {}}, {0xE7000001}},
      {"white_or_area 0", 0x09c8b698, 5, 0, 0, 0, 0, 0, 2, 0, HALF_PI, 3, T, {}, 0, {TINTED, M1, T1, 74, 1, AA << 24 | 0x326496, {}}, {}},
      {"white_or_area 1", 0x09c8b698, 5, 1, 0, 0, 0, 0, 2, 0, HALF_PI, 3, T, {}, 0, {WHITE, M1, T1, 35, 1, AP, {}}, {}},
      {"mesh42_keyed", 0x09c8b850, 5, 0, 0, 0, 0, 0, 2, HALF_PI, 0, 2, T, {}, 0x09CF0BA8, {TINTED, M1, T1, 42, 2, KEY_COLOUR, {}}, {0xE7000001}},
      {"mesh36_flip 0", 0x09c8b954, 5, 0, 0, 0, 0, 0, 2, PI, 0, 2, T, {}, 0, {WHITE, M1, T1, 36, 1, AP, {}}, {}},
      {"mesh36_flip 1", 0x09c8b954, 5, 1, 0, 0, 0, 0, 2, 0, 0, 2, T, {}, 0, {WHITE, M1, T1, 36, 1, AP, {}}, {}},
      {"sprite_keyed", 0x09c8ba5c, 5, 0, 0, 0, 0, 0, 2, 0, HALF_PI, 3, T, {}, 0x09CF1538, {TINTED, M1, T1, 74, 1, KEY_COLOUR, {}}, {}},
      {"sprite_keyed flags 1", 0x09c8ba5c, 5, 0, 0, 1, 0, 0, 2, 0, HALF_PI, 3, T, {}, 0x09CF1560, {TINTED, M1, T1, 74, 1, KEY_COLOUR, {}}, {}},
      {"sprite_flag_keyed", 0x09c8c54c, 5, 0, 0, 2, 0, 0, 2, 0, HALF_PI, 3, T, {}, FLAG_TABLE_WORD, {TINTED, M1, T1, 74, 1, KEY_COLOUR, {}}, {}},
      {"mesh42_keyed_b", 0x09c8c688, 5, 0, 0, 0, 0, 0, 2, HALF_PI, 0, 2, T, {}, 0x09CF1DE0, {TINTED, M1, T1, 42, 2, KEY_COLOUR, {}}, {0xE7000001}},
      {"sprite_keyed_b", 0x09c8c788, 5, 0, 0, 0, 0, 0, 2, 0, HALF_PI, 3, T, {}, 0x09CF1E68, {TINTED, M1, T1, 74, 1, KEY_COLOUR, {}}, {}},
  };
  // Entry 2 of a table of 4-byte pointers, matching the flags value 2 in the sprite_flag_keyed
  // row.
  psp_store_u32(FLAG_TABLES + 8, FLAG_TABLE_WORD);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every selector is rewritten on each pass, so no row inherits a value from the one before.
    psp_store_u8(PART + 32, c.sub);
    psp_store_u8(OBJECT + 42, c.source);
    psp_store_u8(OBJECT + 43, c.flags);
    psp_store_u32(OBJECT + 736, c.word);
    psp_store_u8(OBJECT + 41, c.cell);
    draw(c.variant, c.address);
    // Stops here if the count is wrong, because drawn[0] is read next.
    ASSERT_EQ(drawn.size(), 1u);
    const Drawn& d = drawn[0];
    EXPECT_EQ(d.routine, c.want.routine);
    EXPECT_EQ(d.model, c.want.model);
    EXPECT_EQ(d.texture, c.want.texture);
    EXPECT_EQ(d.mesh, c.want.mesh);
    EXPECT_EQ(d.flag, c.want.flag);
    EXPECT_EQ(d.last, c.want.last);
    ASSERT_EQ(scale.size(), 3u);
    EXPECT_EQ(scale[0], c.sx);
    // The part's third scale component is 3, so this also catches a factor applied to x alone.
    EXPECT_EQ(scale[2], 3.0f * c.sx);
    EXPECT_EQ(angle[0], 0.0f);
    EXPECT_EQ(angle[1], c.ay);
    EXPECT_EQ(angle[2], c.az);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(translation, c.translation);
    // Bit 0 of the word or variant 3 asks for the half turn; word 2 alone does not.
    const bool turned = c.address == 0x09c8b044 && (c.variant == 3 || (c.word & 1) != 0);
    // Rotation order 2 goes with meshes that keep their composed matrix, except mesh36_flip, which
    // is still turned to the camera. The yawed mesh has a row of its own.
    const f32* row = c.address == 0x09c8b52c ? YAWED
                     : turned ? HALF_FACING
                     : c.order == 2 && c.address != 0x09c8b954 ? PLAIN
                                                               : FACING;
    for (u32 i = 0; i < 3; ++i) EXPECT_NEAR(d.row0[i], row[i], 1e-5) << i;
    // Compares the whole list, so a case without a key table must not call the key lerp at all.
    EXPECT_EQ(key_tables, c.key_table == 0 ? std::vector<u32>{} : std::vector<u32>{c.key_table});
    std::vector<u32> ge{0xE7000001};
    ge.insert(ge.end(), c.ge_before.begin(), c.ge_before.end());
    // Taken before the closing words are appended: the head's word and the case's own must precede
    // the draw, and the closing two must follow it.
    EXPECT_EQ(ge_at_draw, ge.size());
    ge.push_back(0x4A000000);
    ge.push_back(0xE7000000);
    EXPECT_EQ(ge_words(), ge);
  }
}

// Two cases that choose model set, mesh, key table and U offset from the kind byte at OBJECT + 42
// and the part's sub value.
TEST_F(Class14DrawSlotTest, OwnerKindCases) {
  struct Case {
    u32 address, source, sub, cell;
    // True when model and texture come from the owner's entry (M2, T2), false for the draw state's
    // sets (M1, T1).
    bool owner_model;
    // A u_word of 0 means no word is sent; an offset of zero is still sent, as 0x4A000000.
    u32 mesh, flag, table, u_word;
  };
  constexpr u32 A = 0x09c8bba0, B = 0x09c8bfdc;
  // The low 24 bits of a U word are the top 24 bits of a float: 0x3F4000 is 0.75, from cell 3 in
  // case A, and 0x3E8000 is 0.25.
  const Case cases[] = {
      {A, 82, 0, 0, true, 0, 1, 0x09CF17D8, 0},   {A, 82, 1, 0, false, 74, 1, 0x09CF17F8, 0},
      {A, 40, 0, 0, true, 2, 1, 0x09CF17D8, 0},   {A, 6, 3, 0, false, 74, 1, 0x09CF17F8, 0},
      {A, 22, 0, 0, false, 74, 1, 0x09CF18D8, 0}, {A, 22, 1, 0, false, 74, 1, 0x09CF18F8, 0},
      {A, 17, 0, 0, false, 132, 2, 0x09CF1898, 0}, {A, 17, 1, 0, false, 132, 2, 0x09CF18B8, 0},
      {A, 15, 0, 0, false, 132, 2, 0x09CF1858, 0}, {A, 15, 1, 0, false, 132, 2, 0x09CF1878, 0},
      {A, 20, 0, 0, false, 74, 1, 0x09CF1798, 0}, {A, 20, 1, 0, false, 74, 1, 0x09CF17B8, 0},
      {A, 11, 0, 3, true, 2, 2, 0x09CF1758, 0x4A3F4000},  // U offset 3 / 4
      {A, 1, 0, 0, true, 2, 2, 0x09CF1758, 0x4A000000}, {A, 1, 1, 0, false, 74, 1, 0x09CF1778, 0},
      {A, 14, 0, 0, false, 74, 1, 0x09CF1918, 0}, {A, 0, 1, 0, false, 74, 1, 0x09CF1938, 0},
      {B, 83, 0, 0, false, 74, 1, 0x09CF1A78, 0}, {B, 83, 1, 0, false, 74, 1, 0x09CF1A78, 0},
      {B, 36, 0, 0, true, 2, 2, 0x09CF1B18, 0x4A3E8000}, {B, 2, 1, 0, false, 74, 1, 0x09CF1B38, 0},
      {B, 71, 0, 0, false, 74, 1, 0x09CF1AF8, 0}, {B, 14, 1, 0, false, 74, 1, 0x09CF1AF8, 0},
      {B, 22, 0, 1, false, 132, 2, 0x09CF1AB8, 0}, {B, 22, 1, 0, false, 74, 1, 0x09CF1AD8, 0},
      {B, 47, 0, 0, false, 132, 2, 0x09CF1AB8, 0}, {B, 34, 0, 0, false, 74, 1, 0x09CF1A98, 0},
      {B, 21, 0, 0, false, 74, 1, 0x09CF1A58, 0}, {B, 45, 1, 0, false, 132, 2, 0x09CF1A38, 0},
      {B, 82, 0, 0, true, 0, 1, 0x09CF1818, 0},   {B, 82, 2, 0, false, 74, 1, 0x09CF1838, 0},
      {B, 38, 0, 0, true, 2, 1, 0x09CF19F8, 0},   {B, 78, 1, 0, false, 74, 1, 0x09CF1A18, 0},
      {B, 20, 0, 0, false, 74, 1, 0x09CF19D8, 0}, {B, 11, 0, 0, true, 2, 2, 0x09CF1998, 0x4A3E8000},
      {B, 42, 3, 0, false, 74, 1, 0x09CF19B8, 0}, {B, 5, 0, 0, false, 74, 1, 0x09CF1AF8, 0},
  };
  // The value the key_slot_index_get fake expects as its second argument.
  psp_store_u8(OWNER + 488, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.address == A ? "A" : "B") << " kind " << c.source << " sub " << c.sub);
    psp_store_u8(PART + 32, c.sub);
    psp_store_u8(OBJECT + 42, c.source);
    psp_store_u8(OBJECT + 41, c.cell);
    draw(7, c.address);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].routine, TINTED);
    EXPECT_EQ(drawn[0].model, c.owner_model ? M2 : M1);
    EXPECT_EQ(drawn[0].texture, c.owner_model ? T2 : T1);
    EXPECT_EQ(drawn[0].mesh, c.mesh);
    EXPECT_EQ(drawn[0].flag, c.flag);
    EXPECT_EQ(drawn[0].last, KEY_COLOUR);
    EXPECT_EQ(key_tables, (std::vector<u32>{c.table}));
    // Kind 82 with sub 0 draws at a hundredth of the usual 2.0. The tolerance is there because
    // 0.02 has no exact float form.
    EXPECT_NEAR(scale[0], c.source == 82 && c.sub == 0 ? 0.02f : 2.0f, 1e-7);
    EXPECT_EQ(angle[2], HALF_PI);
    std::vector<u32> ge{0xE7000001};
    if (c.u_word != 0) ge.push_back(c.u_word);
    ge.push_back(0x4A000000);
    ge.push_back(0xE7000000);
    EXPECT_EQ(ge_words(), ge);
  }
}

// A missing owner entry or a missing owner leaves by the other exit, which does not close the
// list.
TEST_F(Class14DrawSlotTest, OwnerKindCasesDrawNothingWithoutTheOwnersModel) {
  owner_entry = 0x1FF;  // -1 as a byte
  for (u32 address : {0x09c8bba0u, 0x09c8bfdcu}) {
    SCOPED_TRACE(address);
    psp_store_u8(OBJECT + 42, 82);
    draw(7, address);
    EXPECT_TRUE(drawn.empty());
    // The lookup comes before the matrix work, so nothing has been composed either.
    EXPECT_TRUE(scale.empty());
    // Only the head's word is present; compare the three words for a variant of 34 or more.
    EXPECT_EQ(ge_words(), (std::vector<u32>{0xE7000001}));
  }
  // No owner: nothing to look up, nothing drawn.
  owner_entry = 1;
  psp_store_u32(OBJECT + 12, 0);
  for (u32 address : {0x09c8bba0u, 0x09c8bfdcu}) {
    draw(7, address);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(ge_words(), (std::vector<u32>{0xE7000001}));
  }
  // Both lookups belong to the first loop; with a null owner the function is not called.
  EXPECT_EQ(calls(eb::key_slot_index_get::address), 2u);
  psp_store_u32(OBJECT + 12, OWNER);
  owner_entry = 0x100;  // 0 as a byte: the first entry
  draw(7, 0x09c8bba0);
  ASSERT_EQ(drawn.size(), 1u);
  // Entry 0 is valid and sits at the base of the model entries; only a negative byte means no
  // model.
  EXPECT_EQ(drawn[0].model, 0x08C00000 + 0x194A0u);
}

TEST_F(Class14DrawSlotTest, AreaAlphaScalesTheAlpha) {
  // Area colour (150, 100, 50, 255) with the part's alpha 1.0: alpha 255 either way.
  fake_fn(gs::table_word_by_state_id::address, [] { psp_store_u32(guest_regs.r[R_A1], 0xFF326496); });
  psp_store_float(PART + 36, 1.0f);
  psp_store_u8(PART + 32, 0);
  // Sub 0 takes the branch of this case that uses the area's colour and alpha.
  draw(5, 0x09c8b698);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].last, 0xFF326496u);
  // Alpha 0 on the area: the sprite is clear.
  fake_fn(gs::table_word_by_state_id::address, [] { psp_store_u32(guest_regs.r[R_A1], 0x00326496); });
  draw(5, 0x09c8b698);
  // A zero alpha does not suppress the draw: the call is still made, with the colour bytes intact
  // and the top byte 0.
  EXPECT_EQ(drawn[0].last, 0x00326496u);
}

}  // namespace
