// The arcade message lookups, the keyed tables and the message window, title and prompt.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Runs the arcade message lookups and the drawing routines built on them against a small message
// file laid out in guest memory. The base fixture fakes the registry search and memcpy, so a
// lookup goes the whole way from key or id through the table offsets to a text address. Tests fill
// the keyed tables and the id list themselves, then compare the returned address, and in places
// the number of faked calls, which shows how far a lookup got. The window fixture adds fakes that
// log the drawing calls in order.
constexpr u32 REGISTRY = 0x08C00000, FILE = 0x08D00001;  // the file starts off a word boundary
constexpr u32 TABLE0 = 0x100, TABLE2 = 0x203;
constexpr u32 MENU = 0x08E00000, TEXT = 0x08E10000, TASK = 0x08E20000;

// Writes the low byte first, the guest's word order, so 0x203 is stored as 03 02 00 00 at whatever
// address is given.
void store_unaligned(u32 at, u32 word) {
  for (u32 i = 0; i < 4; ++i) psp_store_u8(at + i, (word >> (8 * i)) & 0xFF);
}

class ArcadeMessagesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    // The offsets of the tables start 8 bytes into the file, one word per table, so table 2 has
    // its own at 8 + 2 x 4 = 16.
    store_unaligned(FILE + 8, TABLE0);
    store_unaligned(FILE + 8 + 8, TABLE2);
    fake_fn(eb::res_registry_find::address, [this] {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 4u);
      reg(R_V0) = FILE;
    });
    // The lookup copies a single table entry with this call, hence the fixed size of 4. The keyed
    // routines copy their tables with their own loops and do not come through here.
    fake_fn(eb::memcpy::address, [this] {
      EXPECT_EQ(reg(R_A2), 4u);
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
  }
  // Sets a0 to a2 and leaves the t registers as they are, so a test can place format arguments in
  // them beforehand. The result is v0, which means nothing for the drawing routines.
  u32 run(u32 routine, u32 a1, u32 a2 = 0) {
    reg(R_A0) = TASK;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(routine);
    return reg(R_V0);
  }
  // Message id `id` of table 0 is the text at TABLE0 + 0x1000 + id.
  static u32 text_of(u32 id) { return FILE + TABLE0 + 0x1000 + id; }
  // Entries are offsets from the table's start, not from the file's. For id 40 the entry at table
  // + 160 holds 0x1028. Table 0 begins at the odd address 0x08D00101, so the entry is written by
  // bytes.
  static void give_text(u32 id) { store_unaligned(FILE + TABLE0 + 4 * id, 0x1000 + id); }
};

TEST_F(ArcadeMessagesTest, TableIsTheFilePlusItsOffset) {
  EXPECT_EQ(run(at::arcade_msg_table::address, 0), FILE + TABLE0);
  EXPECT_EQ(run(at::arcade_msg_table::address, 2), FILE + TABLE2);
}

TEST_F(ArcadeMessagesTest, LookupMasksTheIdAndKnowsAbsentTexts) {
  // Entry 6 and entry 7 separate the two special-looking offsets: 0xFFFFFFFF means no text, while
  // 0 is an ordinary offset.
  store_unaligned(FILE + TABLE2 + 4 * 3, 0x40);
  store_unaligned(FILE + TABLE2 + 4 * 6, 0xFFFFFFFF);
  store_unaligned(FILE + TABLE2 + 4 * 7, 0);
  struct Case { u32 id; u32 expected; u32 copies; } const CASES[] = {
      {3, FILE + TABLE2 + 0x40, 1},        // an odd table start: copied byte by byte
      {0x10003, FILE + TABLE2 + 0x40, 1},  // only the low 16 bits are the id
      {6, 0, 1},                           // 0xFFFFFFFF: no text
      {7, FILE + TABLE2, 1},               // 0: the table's own start
      {0xFFFF, 0, 0},                      // no message: nothing read
      {0x1FFFF, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.id);
    // The call count keeps growing over the cases, so each case compares the difference.
    const u32 copies = calls(eb::memcpy::address);
    EXPECT_EQ(run(at::arcade_msg_lookup::address, 2, c.id), c.expected);
    EXPECT_EQ(calls(eb::memcpy::address) - copies, c.copies);
  }
}

TEST_F(ArcadeMessagesTest, TextIsTableZero) {
  give_text(9);
  EXPECT_EQ(run(at::arcade_msg_text::address, 9), text_of(9));
}

// Key table A: keys 20001, 20002, 20003 then the terminator; their indices pick ids at 122 on.
TEST_F(ArcadeMessagesTest, KeyedPairsFindTheFirstMatchUpToTheTerminator) {
  // The second 20002 pair and the 20009 pair behind the terminator are there to be passed over:
  // finding either would change a result below.
  const u32 keys[][2] = {{20001, 0}, {20002, 2}, {20003, 1}, {20002, 0}, {0xFFFF, 0}, {20009, 0}};
  for (u32 i = 0; i < 6; ++i) {
    psp_store_u16(ARCADE_KEYED_MSGS + 4 * i, keys[i][0]);
    psp_store_u16(ARCADE_KEYED_MSGS + 4 * i + 2, keys[i][1]);
  }
  // Fills the rest of the 24 pairs with the key behind the terminator, so a scan that ran on would
  // meet it at once.
  for (u32 i = 6; i < 24; ++i) psp_store_u16(ARCADE_KEYED_MSGS + 4 * i, 20009);
  // A pair's index counts from entry 122 of the id list. Key 20002 has index 2, so entry 124 gives
  // id 42, and that id picks the text.
  psp_store_u16(ARCADE_MSG_IDS + 2 * 122, 40);
  psp_store_u16(ARCADE_MSG_IDS + 2 * 123, 41);
  psp_store_u16(ARCADE_MSG_IDS + 2 * 124, 42);
  give_text(40);
  give_text(41);
  give_text(42);
  struct Case { u32 key; u32 expected; } const CASES[] = {
      {20001, text_of(40)},
      {0x14E22, text_of(42)},  // 20002: the first of its two pairs wins
      {20003, text_of(41)},    // the last pair before the terminator
      {20009, 0},              // after the terminator: not seen
      {0xFFFF, 0},             // the terminator never matches
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(run(at::arcade_msg_by_key::address, c.key), c.expected);
  }
}

TEST_F(ArcadeMessagesTest, KeyedPairsGiveZeroForAnEmptyTableOrAnAbsentId) {
  psp_store_u16(ARCADE_KEYED_MSGS, 0xFFFF);
  // The key sought stands in the second pair, behind a terminator in the first, so the table
  // counts as empty.
  psp_store_u16(ARCADE_KEYED_MSGS + 4, 20001);
  EXPECT_EQ(run(at::arcade_msg_by_key::address, 20001), 0u);
  // Without a match the routine returns 0 before it asks for the message file.
  EXPECT_EQ(calls(eb::res_registry_find::address), 0u);
  psp_store_u16(ARCADE_KEYED_MSGS, 20001);
  psp_store_u16(ARCADE_KEYED_MSGS + 4, 0xFFFF);
  psp_store_u16(ARCADE_MSG_IDS + 2 * 122, 0xFFFF);  // the pair's id is "no message"
  EXPECT_EQ(run(at::arcade_msg_by_key::address, 20001), 0u);
  // Here the key is found, but the lookup turns id 0xFFFF into 0 before it copies a table entry.
  EXPECT_EQ(calls(eb::memcpy::address), 0u);
}

TEST_F(ArcadeMessagesTest, KeyedScansStopAtTheEndOfTheCopiedTable) {
  // No terminator in either table: the last copied entry is still found, and a key beyond
  // them (in the frame's caller) never is.
  for (u32 i = 0; i < 24; ++i) psp_store_u16(ARCADE_KEYED_MSGS + 4 * i, 100 + i);
  for (u32 i = 0; i < 24; ++i) psp_store_u16(ARCADE_KEYED_COLUMN_MSGS + 12 * i, 100 + i);
  psp_store_u16(ARCADE_KEYED_MSGS + 4 * 23 + 2, 1);
  psp_store_u16(ARCADE_KEYED_COLUMN_MSGS + 12 * 23 + 2, 1);
  psp_store_u16(ARCADE_MSG_IDS + 2 * 123, 50);
  psp_store_u16(ARCADE_MSG_IDS + 2 * 147, 51);
  give_text(50);
  give_text(51);
  // The words past the copies hold the key sought.
  const auto keyed_stack = [] {
    for (u32 a = STACK_TOP - 0x400; a < STACK_TOP + 0x40; a += 4) psp_store_u32(a, 200);
  };
  keyed_stack();
  EXPECT_EQ(run(at::arcade_msg_by_key::address, 123), text_of(50));
  keyed_stack();
  EXPECT_EQ(run(at::arcade_msg_by_key::address, 200), 0u);
  keyed_stack();
  EXPECT_EQ(run(at::arcade_msg_by_key_column::address, 123, 0), text_of(51));
  keyed_stack();
  EXPECT_EQ(run(at::arcade_msg_by_key_column::address, 200, 0), 0u);
}

TEST_F(ArcadeMessagesTest, KeyedRowsReadTheColumnsIndex) {
  // Row 0 key 7, row 1 key 30001 with indices 0..4 = 5, 6, 7, 8, 9, then the terminator.
  psp_store_u16(ARCADE_KEYED_COLUMN_MSGS, 7);
  psp_store_u16(ARCADE_KEYED_COLUMN_MSGS + 12, 30001);
  for (u32 c = 0; c < 5; ++c) psp_store_u16(ARCADE_KEYED_COLUMN_MSGS + 12 + 2 + 2 * c, 5 + c);
  psp_store_u16(ARCADE_KEYED_COLUMN_MSGS + 24, 0xFFFF);
  // Indices of the rows count from entry 146. Column 3 of key 30001 holds 8, so entry 154 gives id
  // 68.
  for (u32 k = 0; k < 10; ++k) {
    psp_store_u16(ARCADE_MSG_IDS + 2 * (146 + k), 60 + k);
    give_text(60 + k);
  }
  struct Case { u32 key, column, expected; } const CASES[] = {
      {30001, 0, text_of(65)},  // the second halfword of the row
      {30001, 3, text_of(68)},  // row + 8
      {30001, 4, text_of(69)},  // the sixth halfword
      {0x17531, 1, text_of(66)},
      {30002, 0, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(run(at::arcade_msg_by_key_column::address, c.key, c.column), c.expected);
  }
  psp_store_u16(ARCADE_KEYED_COLUMN_MSGS, 0xFFFF);
  EXPECT_EQ(run(at::arcade_msg_by_key_column::address, 30001, 0), 0u);
  // Key 30002 and the emptied table return before the message file is asked for.
  EXPECT_EQ(calls(eb::res_registry_find::address), 4u);  // the four matches only
}

// The drawing routines, as a log of what reached the main executable.
class ArcadeMessageWindowTest : public ArcadeMessagesTest {
 protected:
  void SetUp() override {
    ArcadeMessagesTest::SetUp();
    // The text routines carry t0 to t3 through the attribute and size calls into the printf, so
    // the fakes for those calls must leave these registers alone.
    const auto keep_t = regs(R_V0, R_T0, R_T1, R_T2, R_T3);  // leaves that touch no t register
    fake_fn(eb::text_set_layer::address, [this] { log.push_back({1, reg(R_A0), reg(R_A1)}); }, {keep_t});
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back({2, reg(R_A0), reg(R_A1)}); }, {keep_t});
    fake_fn(eb::text_set_attr_pair::address,
            [this] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2)}); }, {keep_t});
    // Logs the draw layer as it stands during the call, which checks that the layer is stored
    // first.
    fake_fn(eb::ui_emit_2d_state::address, [this] {
      log.push_back({4, reg(R_A0), psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER)});
    });
    fake_fn(eb::ui_text_box_draw_set64::address, [this] {
      log.push_back({5, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)});
    });
    // t0 and t3 stand for the four format arguments, the first and the last of them.
    fake_fn(eb::text_printf_layout::address, [this] {
      log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T3)});
    });
    fake_fn(eb::text_printf::address, [this] {
      log.push_back({7, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T3)});
    });
    fake_fn(eb::ui_text_block_centred_draw::address, [this] {
      log.push_back({8, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)});
    });
  }
  std::vector<std::vector<u32>> log;
};

TEST_F(ArcadeMessageWindowTest, WindowIsLayerElevenWithTextLayerTwo) {
  run(at::arcade_msg_window_draw::address, 0);
  const std::vector<std::vector<u32>> expected = {
      {1, TEXT, 2}, {4, MENU, 11}, {5, MENU, 40, 200, 400, 64, 255}};
  EXPECT_EQ(log, expected);
}

TEST_F(ArcadeMessageWindowTest, TextsPassTheCallersFormatArguments) {
  // Set before the run and again before the second one, since a call need not preserve t
  // registers.
  reg(R_T0) = 0xA0;
  reg(R_T3) = 0xA3;
  run(at::arcade_msg_window_text::address, 0x08F00000);
  std::vector<std::vector<u32>> expected = {
      {2, TEXT, 0}, {3, TEXT, 14, 14}, {6, TEXT, 51, 212, 0x08F00000, 0xA0, 0xA3}};
  EXPECT_EQ(log, expected);
  log.clear();
  reg(R_T0) = 0xA0;
  reg(R_T3) = 0xA3;
  run(at::arcade_screen_title_draw::address, 0x08F00010);
  // The last row puts the character size back to 14 x 14, so text drawn after a title does not
  // inherit its 24 x 24.
  expected = {{2, TEXT, 0}, {3, TEXT, 24, 24}, {7, TEXT, 16, 8, 0x08F00010, 0xA0, 0xA3}, {3, TEXT, 14, 14}};
  EXPECT_EQ(log, expected);
}

TEST_F(ArcadeMessageWindowTest, ByteValueIsItsLowEightBits) {
  const u32 CASES[][2] = {{0x1FF, 255}, {256, 0}, {7, 7}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c[0]);
    log.clear();
    run(at::arcade_msg_window_printf_u8::address, 0x08F00020, c[0]);
    // Attribute, size and printf make three rows. In the printf's row index 4 is the format and
    // index 5 the value: 0x1FF keeps its low byte, 255, and 256 becomes 0.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2][0], 6u);
    EXPECT_EQ(log[2][4], 0x08F00020u);
    EXPECT_EQ(log[2][5], c[1]);
    EXPECT_EQ(log[1], (std::vector<u32>{3, TEXT, 14, 14}));
  }
}

TEST_F(ArcadeMessageWindowTest, PromptShowsTheQuestionAndTheChoiceLine) {
  psp_store_u16(ARCADE_MSG_IDS + 2 * 20, 70);
  psp_store_u16(ARCADE_MSG_IDS + 2 * 21, 71);
  give_text(70);
  give_text(71);
  // Cursor 0 shows the second choice, entry 21 of the id list. 1, 2 and 0xFF all show the first,
  // entry 20, because the routine tests for zero and not for 1.
  const u32 CASES[][2] = {{0, 71}, {1, 70}, {2, 70}, {0xFF, 70}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c[0]);
    log.clear();
    run(at::arcade_choice_prompt_draw::address, 0x08F00030, c[0]);
    // The choice line is 16 below the question, one line step. Unlike the window text, the prompt
    // sets the size before the attribute, and the comparison holds it to that order.
    const std::vector<std::vector<u32>> expected = {
        {1, TEXT, 2},      {4, MENU, 11},
        {3, TEXT, 14, 14}, {2, TEXT, 0},
        {8, MENU, 240, 220, 0x08F00030, 14, 16},
        {8, MENU, 240, 236, text_of(c[1]), 14, 16}};
    EXPECT_EQ(log, expected);
  }
}

}  // namespace
