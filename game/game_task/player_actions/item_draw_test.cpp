/*
 * Runs the two item draw routines on a shared model record, a material array and a graphics
 * command list laid out in the console's memory. Fakes stand in for the engine calls; they check
 * their arguments and append to a log, so a test compares the order of calls first and the
 * material bytes or command words after. A group's material count must be put in counts before the
 * draw, as a group without one counts as 0. Memory keeps its contents between draws of one test,
 * so materials are refilled where an untouched value matters.
 */
#include "game/game_task/player_actions/player_actions_b_test_fixture.h"

#include <bit>
#include <map>
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

constexpr u32 OM = 0x08D50000;
// This offset and the next must equal the ones the draw code adds to the object manager pointer,
// or the fakes reject the addresses they receive.
constexpr u32 MODEL_RECORD = OM + 0x19040;
constexpr u32 DRAW_RECORD = OM + 0x19460;
constexpr u32 MODEL_OBJECT = 0x08D70000;
constexpr u32 MATERIALS = 0x08D71000;
constexpr u32 LIST = 0x08D72000;
constexpr u32 MATRIX = 0x08D73000;
constexpr u32 VISUAL = 0x09CD3438 + 12 * 5;  // a record of game_sub's item visual table
constexpr u32 GE_LIST = 0x08D74000;

class ItemDrawTest : public PlayerActionsBTest {
 protected:
  void SetUp() override {
    PlayerActionsBTest::SetUp();
    psp_store_u32(0x09D19760, OM);
    // The record's first word is the model object handed to the count and list calls, and the word
    // at +8 points to the materials.
    psp_store_u32(MODEL_RECORD, MODEL_OBJECT);
    psp_store_u32(MODEL_RECORD + 8, MATERIALS);
    // Holds the write position of the command list; ge_words measures how far it has moved.
    psp_store_u32(0x089CC000, GE_LIST);
    // Each byte encodes its block, row and channel: row 6 is 60 61 62 in block A and E0 E1 E2 in
    // block B. Eight rows are needed because row 7 serves as the caller's leftover.
    for (u32 row = 0; row < 8; ++row) {
      for (u32 c = 0; c < 3; ++c) {
        psp_store_u8(TINT_ROWS_A + 3 * row + c, static_cast<u8>(0x10 * row + c));
        psp_store_u8(TINT_ROWS_B + 3 * row + c, static_cast<u8>(0x80 + 0x10 * row + c));
      }
    }
    fake_fn(eb::world_matrix_translate_load::address, [this] {
      log.push_back("load(" + hex(kit::reg(R_A0)) + "," + hex(kit::reg(R_A1)) + ")");
    });
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MODEL_OBJECT);
      kit::reg(R_V0) = counts[kit::reg(R_A1)];
    });
    fake_fn(eb::model_part_entry_list_address::address, [] {
      EXPECT_EQ(kit::reg(R_A2), 0u);
      kit::reg(R_V0) = LIST;
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MODEL_RECORD);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      EXPECT_EQ(kit::reg(R_A2), DRAW_RECORD);
      // Records how many command words were out by the time of the draw, which shows whether a
      // command came before or after it.
      log.push_back("draw(" + hex(kit::reg(R_A3)) + ") ge " + std::to_string(ge_words()));
    });
    // The material numbers differ from their list positions, so code that used the position as the
    // index would colour the wrong record.
    for (u32 i = 0; i < 4; ++i) psp_store_u8(LIST + i, static_cast<u8>(3 * i + 1));  // materials 1, 4, 7, 10
  }
  u32 ge_words() const { return (psp_load_u32(0x089CC000) - GE_LIST) / 4; }
  // Materials are 16 bytes each; the mask drops the fourth byte, the alpha.
  u32 colour(u32 material) const { return psp_load_u32(MATERIALS + 16 * material) & 0xFFFFFF; }
  void draw(u32 mode, u32 group) {
    reg(R_A0) = PC;
    reg(R_A1) = MATRIX;
    reg(R_A2) = mode;
    reg(R_A3) = group;
    run(gt::player_item_model_draw::address);
  }
  // The colour of row `row` of block A or B as a material's first three bytes.
  static u32 row_colour(u32 block, u32 row) {
    // Block B, row 3 gives base 0xB0 and so the word 0xB2B1B0, the first channel lying in the
    // lowest byte.
    const u32 base = (block == 0 ? 0 : 0x80) + 0x10 * row;
    return base | (base + 1) << 8 | (base + 2) << 16;
  }

  // Material count by mesh group; the lookup inserts 0 for a group not set.
  std::map<u32, u32> counts;
};

TEST_F(ItemDrawTest, RowModesTintTheFirstTwoListedMaterials) {
  psp_store_u32(TINT_ROW_TABLE + 4 * 0, 0x09a9802c);  // id 47: row 1
  psp_store_u32(TINT_ROW_TABLE + 4 * 1, 0x09a98034);  // id 48: row a0, which is 2 on this path
  psp_store_u32(TINT_ROW_TABLE + 4 * 2, 0x09a9803c);
  psp_store_u32(TINT_ROW_TABLE + 4 * 3, 0x09a98044);
  psp_store_u32(TINT_ROW_TABLE + 4 * 4, 0x09a9804c);
  psp_store_u32(TINT_ROW_TABLE + 4 * 9, 0x09a980d4);  // id 56: no row of its own
  const struct {
    u32 mode, item, byte1690, row;
  } CASES[] = {
      {1, 0, 6, 6},     // mode 1: byte +1690
      {2, 47, 0, 1}, {2, 48, 0, 2}, {2, 49, 0, 3}, {2, 50, 0, 4}, {2, 51, 0, 5},
      {2, 56, 0, 7},    // the table names the join: the caller's s5
      {2, 46, 0, 7},    // outside 47..56: the caller's s5
      {2, 57, 0, 7},
      {3, 47, 0, 7},    // another mode: the caller's s5
  };
  // With three materials listed, the third (number 7) can be shown to stay untouched.
  counts[0x13A] = 3;
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.mode * 1000 + c.item);
    log.clear();
    for (u32 m = 0; m < 12; ++m) psp_store_u32(MATERIALS + 16 * m, 0xEEEEEEEE);
    psp_store_u16(PC + 1684, static_cast<u16>(c.item));
    psp_store_u8(PC + 1690, static_cast<u8>(c.byte1690));
    // No case selects row 7 itself, so finding its colours proves that the routine left s5 alone.
    reg(R_S5) = 7;
    draw(c.mode, 0x13A);  // the signed low half is the group, its low byte the draw part
    EXPECT_EQ(colour(1), row_colour(0, c.row));
    EXPECT_EQ(colour(4), row_colour(1, c.row));
    EXPECT_EQ(psp_load_u32(MATERIALS + 16 * 7), 0xEEEEEEEEu);
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 + 3), 0xEEu);  // alpha untouched
    EXPECT_EQ(log, (std::vector<std::string>{"load(" + hex(MATRIX) + "," + hex(MODEL_RECORD + 16) + ")",
                                             "draw(3a) ge 0"}));
  }
}

// With a count of 0 the tint loop is skipped but the draw still happens; with 1 only block A's row
// is used.
TEST_F(ItemDrawTest, CountsZeroAndOneAndAnUnboundedRowByte) {
  counts[0x3A] = 0;
  psp_store_u32(MATERIALS + 16, 0xEEEEEEEE);
  draw(1, 0x3A);
  EXPECT_EQ(psp_load_u32(MATERIALS + 16), 0xEEEEEEEEu);
  EXPECT_EQ(log.back(), "draw(3a) ge 0");

  counts[0x3A] = 1;
  psp_store_u32(MATERIALS + 64, 0xEEEEEEEE);
  // The byte is read as unsigned, so 200 stays positive and selects offset 3 * 200 = 600.
  psp_store_u8(PC + 1690, 200);  // 600 bytes into each block
  psp_store_u8(TINT_ROWS_A + 600, 0x11);
  psp_store_u8(TINT_ROWS_A + 601, 0x22);
  psp_store_u8(TINT_ROWS_A + 602, 0x33);
  draw(1, 0x3A);
  EXPECT_EQ(colour(1), 0x332211u);
  EXPECT_EQ(psp_load_u32(MATERIALS + 64), 0xEEEEEEEEu);  // the second position is not listed
}

TEST_F(ItemDrawTest, VisualModeColoursTheWholeGroupFromTheRecord) {
  psp_store_u16(VISUAL + 0, 238);
  psp_store_u16(VISUAL + 4, 0x1C5);
  // Colour index 3 selects the word at +12 of the colour table. Its bytes 11, 22 and 33 are passed
  // as the three channels, and the top byte FF is not passed on.
  psp_store_u16(VISUAL + 6, 3);
  psp_store_u32(0x09CD33F0 + 12, 0xFF332211);
  fake_fn(gs::held_item_visual_find::address, [] {
    EXPECT_EQ(kit::reg(R_A1), 238u);
    kit::reg(R_V0) = VISUAL;
  });
  // One fake serves both colour calls and uses the captured address to choose the name it logs.
  for (u32 address : std::initializer_list<u32>{eb::model_part_color_set::address, eb::model_part_color2_set::address}) {
    fake_fn(address, [this, address] {
      EXPECT_EQ(kit::reg(R_A0), MODEL_RECORD);
      log.push_back((address == eb::model_part_color_set::address ? "colour(" : "colour2(") +
                    hex(kit::reg(R_A1)) + "," + hex(kit::reg(R_A2)) + "," + hex(kit::reg(R_A3)) + "," +
                    hex(kit::reg(R_T0)) + ")");
    });
  }
  draw(6, 0x100EE);  // the id's low 16 bits: 238
  // Both colour calls get the full group 0x1C5, while the draw gets its low byte, c5.
  EXPECT_EQ(log, (std::vector<std::string>{"load(" + hex(MATRIX) + "," + hex(MODEL_RECORD + 16) + ")",
                                           "colour(1c5,11,22,33)", "colour2(1c5,11,22,33)", "draw(c5) ge 0"}));
}

// Adds one listed item whose record leads to attachment 1 and colour 2, the entries filled in
// below. Its byte at +2 is the attachment index and the one at +3 the colour index.
class ListedItemTest : public ItemDrawTest {
 protected:
  static constexpr u32 LISTED = 0x09CD36F0 + 6 * 2;
  static constexpr u32 ATTACHMENT = 0x09CD3630 + 64 * 1;
  void SetUp() override {
    ItemDrawTest::SetUp();
    psp_store_u16(LISTED, 1137);
    psp_store_u8(LISTED + 2, 1);
    psp_store_u8(LISTED + 3, 2);
    psp_store_u16(ATTACHMENT, 0x1D);
    psp_store_u32(ATTACHMENT + 4, 0x12345678);
    psp_store_u32(0x09CD35F8 + 8, 0x80604020);
    counts[0x1D] = 2;
    fake_fn(gs::listed_item_visual_find::address, [this] {
      EXPECT_EQ(kit::reg(R_A1) & 0xFFFF, 1137u);  // the finder reads the low half
      kit::reg(R_V0) = LISTED;
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), 5u);
      EXPECT_EQ(kit::reg(R_A2), 9u);
      kit::reg(R_V0) = in_5_9;
    });
    fake_fn(eb::actor_joint_offset_apply::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      // The joint matrix is built in the routine's own frame, at sp + 32, and the matrix load must
      // later receive that same address.
      EXPECT_EQ(kit::reg(R_A1), kit::reg(R_SP) + 32);
      EXPECT_EQ(kit::reg(R_A2), 14u);
      EXPECT_EQ(kit::reg(R_A3), ATTACHMENT + 32);
      EXPECT_EQ(kit::reg(R_T0), ATTACHMENT + 48);
      EXPECT_EQ(kit::reg(R_T1), ATTACHMENT + 16);
      log.push_back("joint");
    });
    fake_fn(eb::model_part_alpha_set::address, [this] {
      log.push_back("alpha(" + hex(kit::reg(R_A1)) + "," + std::to_string(kit::reg(R_A2)) + ")");
    });
    fake_fn(eb::model_part_color2_set::address, [this] {
      log.push_back("colour2(" + hex(kit::reg(R_A2)) + "," + hex(kit::reg(R_A3)) + "," + hex(kit::reg(R_T0)) + ")");
    });
  }
  void draw_listed() {
    reg(R_A0) = PC;
    // The extra 0x20000 shows that bits above the low half of the id do not matter.
    reg(R_A1) = 0x20000 + 1137;
    run(gt::player_listed_item_draw::address);
  }
  // What the faked action 5/9 test returns; 0 lets the item be drawn.
  u32 in_5_9 = 0;
};

TEST_F(ListedItemTest, DrawsOnJointFourteenBetweenTheTextureOffsetAndItsReset) {
  draw_listed();
  // The frame is 112 bytes, so its matrix lies at STACK_TOP - 112 + 32. "ge 1" means the texture
  // offset was already out at the draw, and its reset to 0 was not.
  EXPECT_EQ(log, (std::vector<std::string>{"joint", "load(" + hex(STACK_TOP - 112 + 32) + "," + hex(MODEL_RECORD + 16) + ")",
                                           "alpha(1d,255)", "colour2(80,80,80)", "draw(1d) ge 1"}));
  EXPECT_EQ(psp_load_u32(GE_LIST), 0x4B123456u);  // (0x12345678 >> 8) | 0x4B000000
  EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0x4B000000u);
  EXPECT_EQ(psp_load_u32(MATERIALS + 16 * 1), 0x80604020u);  // position 0: the whole colour word
  // Only list position 0 takes the item's colour; material 4 is at position 1.
  EXPECT_NE(psp_load_u32(MATERIALS + 16 * 4), 0x80604020u);
}

TEST_F(ListedItemTest, PulsingAlphaFollowsTheFrameCounter) {
  // Bit 2 of the flags turns the pulse on; without it the alpha is a constant 255.
  psp_store_u16(LISTED + 4, 2);
  const struct {
    // Counter 32 is a quarter turn (32 << 9 = 16384 of 65536), so the sine is 1 and 0.95 * 255 =
    // 242.25 becomes 242. At 0 and after the full turn at 128 the sine is 0, giving 223.
    u32 counter, alpha;
  } CASES[] = {{0, 223}, {32, 242}, {128, 223}};  // (sin * 0.075 + 0.875) * 255, truncated
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.counter);
    log.clear();
    psp_store_u16(GAME_STATE + 28, static_cast<u16>(c.counter));
    draw_listed();
    EXPECT_EQ(log[2], "alpha(1d," + std::to_string(c.alpha) + ")");
  }
  // Three quarters of a turn gives a sine of -1, the low end: 0.8 * 255 = 204.
  psp_store_u16(GAME_STATE + 28, 96);
  log.clear();
  draw_listed();
  EXPECT_EQ(log[2], "alpha(1d,204)");
}

// All three conditions must hold to suppress the draw: the action pair, motion 51 and a nonzero
// gate. The cases below drop the first and then the last, and five log lines mean a complete draw.
TEST_F(ListedItemTest, BareHandsBehindTheGateInActionFiveNineDrawNothing) {
  in_5_9 = 1;
  psp_store_u16(PC + 804, 51);
  psp_store_u8(PC + 190, 1);
  draw_listed();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ge_words(), 0u);
  in_5_9 = 0x100;  // only the low byte of the pair test counts
  draw_listed();
  EXPECT_EQ(log.size(), 5u);
  in_5_9 = 1;
  psp_store_u8(PC + 190, 0);
  log.clear();
  draw_listed();
  EXPECT_EQ(log.size(), 5u);
  // With no listed materials the colour word is never stored.
  counts[0x1D] = 0;
  log.clear();
  psp_store_u32(MATERIALS + 16, 0xEEEEEEEE);
  draw_listed();
  EXPECT_EQ(log.size(), 5u);  // alpha, second colour and draw still happen
  EXPECT_EQ(psp_load_u32(MATERIALS + 16), 0xEEEEEEEEu);
}

}  // namespace
