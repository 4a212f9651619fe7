// The rank labels: which characters get one, where their record comes from, the colour steps
// and the depth window.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

// Runs the label routine against a guest memory set up by hand, with its callees replaced by fakes
// that record their arguments. The fixture's put() fills a character slot, draw() runs the
// routine, and the tests then read the collected labels. The fake camera passes world coordinates
// straight through, so expected screen positions can be worked out from the numbers given to
// put().
constexpr u32 RANK_LABELS = 0x088392f4;

constexpr u32 WORD108 = 0x09c1c108;
constexpr u32 CHAR_AT = 0x09adc408;
constexpr u32 SET_ATTR_PAIR = 0x08890de8;
constexpr u32 GUEST_CAMERA_PROJECT = 0x08814674;
constexpr u32 LOBBY_MSG_TEXT = 0x09a7b790;
constexpr u32 STRING_WIDTH = 0x08890e48;
constexpr u32 PRINT_OFFSET = 0x0889198c;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 GAME_STATE = 0x09000000;
constexpr u32 TEXT_SYSTEM = 0x08AC0000;
constexpr u32 LOBBY_OBJECT = 0x08AD0000;
constexpr u32 CHAR_LIST = 0x08B30000;
constexpr u32 CHARS = 0x08B40000;  // character slot s at CHARS + 0x800 * s
constexpr u32 CAMERA = 0x08B60000;
constexpr u32 SKIP_OBJECT = 0x08B70000;
constexpr u32 ALT_RECORDS = 0x08B80000;

u32 character(u32 slot) { return CHARS + 0x800 * slot; }

class RankLabelsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJECT);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(0x09B23A98, CHAR_LIST);
    psp_store_u32(0x09CFB898, SKIP_OBJECT);
    psp_store_u32(0x09CFBBC8, ALT_RECORDS);
    // Name number i gets message id 0x100 + i, and the fake text lookup returns 0x08AF0000 plus
    // the id. A label's text address therefore shows which record the name number was read from.
    for (u32 i = 0; i < 32; ++i) psp_store_u16(0x09B05300 + 2 * i, 0x100 + i);
    fake_fn(WORD108, [this] {
      EXPECT_EQ(reg(R_A0), SKIP_OBJECT);
      reg(R_V0) = skip;
    });
    fake_fn(SET_ATTR_PAIR, [this] { pairs.push_back({reg(R_A1), reg(R_A2)}); });
    fake_fn(CHAR_AT, [this] {
      EXPECT_EQ(reg(R_A0), CHAR_LIST);
      // The range check comes first so that a slot past 19 cannot index beyond the present array.
      reg(R_V0) = reg(R_A1) < 20 && present[reg(R_A1)] ? character(reg(R_A1)) : 0;
    });
    // The camera puts screen (x, y) = (world x, world y) and depth = world z.
    fake_fn(GUEST_CAMERA_PROJECT, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      // The coordinates are copied as raw words, which keeps the float bits exact for the depth
      // limit cases.
      for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_A1) + 4 * i, psp_load_u32(reg(R_A2) + 4 * i));
      psp_store_float(reg(R_A1) + 12, 1.0f);
      // The height is taken from the routine's input point, so it shows the lift of 110 before any
      // projection.
      lifted.push_back(psp_load_float(reg(R_A2) + 4));
    });
    fake_fn(LOBBY_MSG_TEXT, [this] { reg(R_V0) = 0x08AF0000 + reg(R_A1); });
    // A fixed width of 5 moves each label 15 to the left of its character's x.
    fake_fn(STRING_WIDTH, [this] { reg(R_V0) = 5; });
    fake_fn(PRINT_OFFSET, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      EXPECT_EQ(reg(R_A3), 1u);
      EXPECT_EQ(reg(R_T2), 1u);
      EXPECT_EQ(reg(R_T3), 1u);
      // A label is stored as x, y, colour and text address, in that order; the tests index into
      // it.
      labels.push_back({reg(R_A1), reg(R_A2), reg(R_T0), reg(R_T1)});
    });
  }
  // A character of `kind` at (x, y, depth) with record index `record`.
  void put(u32 slot, u32 kind, f32 x, f32 y, f32 depth, u32 record, u32 flags = 1) {
    // The slot stays filled for later draws in the same test, since draw() does not clear the
    // array.
    present[slot] = true;
    const u32 c = character(slot);
    psp_store_u32(c + 4, flags);
    psp_store_u16(c + 486, record);
    psp_store_float(c + 512, x);
    psp_store_float(c + 516, y);
    psp_store_float(c + 520, depth);
    psp_store_u8(c + 1152, kind);
  }
  void draw() {
    // Only labels and lifted start afresh on each draw. The attribute pairs pile up over the
    // draws, so a test looks at the last one.
    labels.clear();
    lifted.clear();
    reg(R_A0) = CONTEXT;
    call(RANK_LABELS);
  }
  bool present[20] = {};
  u32 skip = 0;
  std::vector<std::vector<u32>> pairs, labels;
  std::vector<f32> lifted;
};

TEST_F(RankLabelsTest, ColourStepsByKindAndRank) {
  struct Case {
    u32 kind, rank, attribute;
  } cases[] = {{28, 9, 2}, {28, 0x7F, 2}, {28, 8, 7}, {28, 7, 7}, {28, 6, 6}, {28, 4, 6}, {28, 3, 5},
               {28, 0xFF, 5}, {28, 0x80, 5}, {32, 15, 2}, {32, 0xFF, 2}, {32, 14, 7}, {32, 10, 7},
               {32, 9, 6},  {32, 5, 6},     {32, 4, 5},  {32, 0, 5}};
  // The rank goes into both tables, at byte 3 for kind 28 and byte 22 for kind 32, while the name
  // numbers differ: 4 in the first, 6 in the second. The text address thus proves which table was
  // read. The values sit on both sides of each step, and 0xFF and 0x80 show that kind 28 treats
  // its byte as signed.
  for (const Case& c : cases) {
    put(3, c.kind, 100.0f, 50.0f, 10.0f, 2);
    psp_store_u8(GAME_STATE + 0x696FC + 112 * 2 + 3, c.rank);
    psp_store_u8(GAME_STATE + 0x69BEC + 112 * 2 + 22, c.rank);
    psp_store_u8(GAME_STATE + 0x696FC + 112 * 2 + 1, 4);
    psp_store_u8(GAME_STATE + 0x69BEC + 112 * 2 + 1, 6);
    draw();
    ASSERT_EQ(labels.size(), 1u) << c.kind << " " << c.rank;
    // x is 100 - 3 * 5 = 85 and y is 50 + 110 = 160.
    EXPECT_EQ(labels[0], (std::vector<u32>{85, 160, c.attribute, 0x08AF0100u + (c.kind == 28 ? 4 : 6)}))
        << c.kind << " " << c.rank;
  }
  EXPECT_EQ(lifted.back(), 160.0f);
  EXPECT_EQ(pairs.back(), (std::vector<u32>{12, 12}));
}

TEST_F(RankLabelsTest, WhoGetsALabel) {
  put(0, 28, 10.0f, 0.0f, 0.0f, 0);        // depth exactly 0: drawn
  put(1, 32, 20.0f, 0.0f, -0.5f, 0);       // behind the camera
  put(2, 28, 30.0f, 0.0f, 65535.9f, 0);    // truncates to 65535: drawn
  put(3, 28, 40.0f, 0.0f, 65536.0f, 0);    // too far
  put(4, 29, 50.0f, 0.0f, 1.0f, 0);        // another kind
  put(5, 28, 60.0f, 0.0f, 1.0f, 0, 0xFE);  // not active
  put(19, 32, -70.0f, -200.0f, 1.0f, 1);   // the last slot; x0 = -85, y0 = -90
  draw();
  std::vector<u32> xs;
  for (const auto& l : labels) xs.push_back(l[0]);
  // Slots 0, 2 and 19 remain, in slot order: 10 - 15 = -5, 30 - 15 = 15 and -70 - 15 = -85, the
  // negative ones seen as 32-bit words.
  EXPECT_EQ(xs, (std::vector<u32>{0xFFFFFFFB, 15, 0xFFFFFFAB}));
  // -200 + 110 = -90, sign-extended to a full word.
  EXPECT_EQ(labels.back()[1], 0xFFFFFFA6u);
  EXPECT_EQ(calls(CHAR_AT), 20u);

  skip = 1;  // the game_sub switch hides every label
  draw();
  EXPECT_TRUE(labels.empty());
  // The count runs on from the first draw, so an unchanged 20 means the slot loop was not entered
  // at all.
  EXPECT_EQ(calls(CHAR_AT), 20u);
}

TEST_F(RankLabelsTest, SavedKindReadsTheChosenRecords) {
  put(7, 32, 100.0f, 0.0f, 1.0f, 3);
  psp_store_u8(GAME_STATE + 0x69BEC + 112 * 3 + 22, 12);
  psp_store_u8(GAME_STATE + 0x69BEC + 112 * 3 + 1, 9);
  psp_store_u8(ALT_RECORDS + 112 * 3 + 22, 1);
  psp_store_u8(ALT_RECORDS + 112 * 3 + 1, 11);
  draw();
  // Level 12 falls in the 10 to 14 step, so the colour is 7, and name number 9 gives text 0x109.
  EXPECT_EQ(labels[0][2], 7u);
  EXPECT_EQ(labels[0][3], 0x08AF0109u);
  // This byte of the context switches kind 32 to the other table, where level 1 gives colour 5 and
  // name number 11 gives text 0x10B.
  psp_store_u8(CONTEXT + 4496, 1);
  draw();
  EXPECT_EQ(labels[0][2], 5u);
  EXPECT_EQ(labels[0][3], 0x08AF010Bu);
}

}  // namespace
