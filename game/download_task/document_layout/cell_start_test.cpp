// The cell start's order of calls, its failures and the span height of a cell spanning rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"

namespace {

namespace dt = game::download_task;

// Address of entry i in the block array inside the document state; index() turns such an address
// back into its number for the log.
u32 block(u32 i) { return LayoutTest::DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * i; }

// The helpers the cell start calls are replaced by fakes that append a line to log, so one vector
// comparison checks both the order of the calls and the blocks they were given.
class CellStartTest : public LayoutTest {
 protected:
  std::vector<std::string> log;
  // What the faked skip leaves in v0; 0xFFFFFFFF makes the start give up straight after it.
  u32 skip_result = 0;
  u32 fresh_cell = 0;  // the skip opens this block as the current one
  void SetUp() override {
    LayoutTest::SetUp();
    // Stands in for the lookup of the current cell and its row: the block goes out through a0, its
    // parent through a1. The index is read afresh at each call, so a lookup made after the skip
    // sees the block the skip switched to.
    fake_fn(dt::dl_doc_current_block::address, [this] {
      const u32 c = block(psp_load_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK));
      psp_store_u32(reg(R_A0), c);
      psp_store_u32(reg(R_A1), psp_load_u32(c + DL_BLOCK_PARENT));
      // A block without a parent counts as a failed lookup, which is what the failure test uses
      // blocks 0 and 4 for.
      reg(R_V0) = psp_load_u32(c + DL_BLOCK_PARENT) == 0 ? 0xFFFFFFFF : 0;
    });
    // Makes a fake that logs its name and the blocks in a0 and a1. The inner lambda copies the
    // name pointer, since it runs long after SetUp has returned.
    auto two = [this](const char* name) {
      return [this, name] { log.push_back(std::string(name) + " " + index(reg(R_A0)) + " " + index(reg(R_A1))); };
    };
    auto one = [this](const char* name) {
      return [this, name] { log.push_back(std::string(name) + " " + index(reg(R_A0))); };
    };
    fake_fn(dt::dl_table_cell_inherit::address, two("inherit"));
    fake_fn(dt::dl_string_push::address, [this] {
      EXPECT_EQ(reg(R_A0), DOC + DL_DOC_STATE_CELL_BACKGROUND);
      log.push_back("push");
    });
    fake_fn(dt::dl_table_cell_skip_spans::address, [this] {
      log.push_back("skip " + index(reg(R_A0)) + " " + index(reg(R_A1)));
      // The switch happens before the fake returns, so the start has to look the current block up
      // again to size and place the right cell.
      if (fresh_cell != 0) psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, fresh_cell);
      reg(R_V0) = skip_result;
    });
    fake_fn(dt::dl_table_cell_size::address, two("size"));
    fake_fn(dt::dl_table_cell_place::address, two("place"));
    fake_fn(dt::dl_table_cell_begin::address, one("begin"));
    // The span height is read from the block when the alignment is called, so a logged height also
    // shows that it was stored before the call.
    fake_fn(dt::dl_block_valign::address, [this] {
      log.push_back("valign " + index(reg(R_A0)) + " " + std::to_string(psp_load_u16(reg(R_A0) + DL_BLOCK_SPAN_HEIGHT)));
    });
    fake_fn(dt::dl_doc_block_place::address, [this] {
      EXPECT_EQ(reg(R_A0), DOC + DL_DOC_STATE_CELL_CURSOR);
      log.push_back("line");
      reg(R_V0) = 0x5555;  // the start gives its own result
    });
    // Block 3 is the current cell; it and block 5 have block 2 as their row. Block 4 is left
    // without a row.
    psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 3);
    psp_store_u32(block(3) + DL_BLOCK_PARENT, block(2));
    psp_store_u32(block(5) + DL_BLOCK_PARENT, block(2));
  }
  std::string index(u32 b) { return b == 0 ? "0" : std::to_string((b - block(0)) / DL_BLOCK_SIZE); }
  // The two arguments are arbitrary non-block values: the blocks in the log must come from the
  // lookup, not from what the caller passed.
  u32 start() {
    reg(R_A0) = 0x1111;
    reg(R_A1) = 0x2222;
    call(dt::dl_cell_start::address);
    return reg(R_V0);
  }
};

TEST_F(CellStartTest, CellWithoutRowSpan) {
  // A non-zero start value, so the 0 expected below proves that the start clears the field.
  psp_store_u16(block(3) + DL_BLOCK_WORK, 9);
  EXPECT_EQ(start(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"inherit 3 2", "push", "skip 3 2", "size 3 2", "place 3 2", "begin 3",
                                           "line"}));
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_RUN_START), 1u);
  EXPECT_EQ(psp_load_u16(block(3) + DL_BLOCK_WORK), 0u);
}

TEST_F(CellStartTest, TheFreshCellOfASkipIsTheOneStarted) {
  fresh_cell = 5;
  EXPECT_EQ(start(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"inherit 3 2", "push", "skip 3 2", "size 5 2", "place 5 2", "begin 5",
                                           "line"}));
}

TEST_F(CellStartTest, SpanHeightCoversTheChainOfRows) {
  // The row is 40 high and the cell's margin of 2 is taken off at top and bottom: 40 - 2 * 2 = 36.
  // The spacing of 3 adds nothing while no further row is linked.
  const u32 c = block(3);
  psp_store_u8(c + DL_BLOCK_ROW_SPAN, 3);
  psp_store_u8(c + DL_BLOCK_MARGIN, 2);
  psp_store_u8(c + DL_BLOCK_SPACING, 3);
  psp_store_u16(block(2) + DL_BLOCK_HEIGHT, 40);
  EXPECT_EQ(start(), 0u);  // the measuring pass: the chain is still empty
  EXPECT_EQ(log.back(), "line");
  EXPECT_EQ(log[log.size() - 2], "valign 3 36");
  // Placeholders 7 and 9 in rows 6 (30 high) and 8 (20 high); their own margins do not count.
  psp_store_u16(c + DL_BLOCK_SPAN_NEXT, 7);
  psp_store_u32(block(7) + DL_BLOCK_PARENT, block(6));
  psp_store_u16(block(7) + DL_BLOCK_SPAN_NEXT, 9);
  // If this margin were counted, the height would drop by another 100, so a mistake here can't go
  // unnoticed.
  psp_store_u8(block(7) + DL_BLOCK_MARGIN, 50);
  psp_store_u32(block(9) + DL_BLOCK_PARENT, block(8));
  psp_store_u16(block(6) + DL_BLOCK_HEIGHT, 30);
  psp_store_u16(block(8) + DL_BLOCK_HEIGHT, 20);
  log.clear();
  EXPECT_EQ(start(), 0u);
  EXPECT_EQ(log[log.size() - 2], "valign 3 92");  // 40 + 30 + 20 + 2 * 3 - 2 * 2
  psp_store_u16(c + DL_BLOCK_SPAN_NEXT, 0);
  // With the chain cut again the sum is 2 - 2 * 2 = -2, which wraps to 65534 in the 16-bit field;
  // there is no clamp at 0.
  psp_store_u16(block(2) + DL_BLOCK_HEIGHT, 2);
  log.clear();
  start();
  EXPECT_EQ(log[log.size() - 2], "valign 3 65534");
}

TEST_F(CellStartTest, Failures) {
  // Block 0 has no parent, so the first lookup fails before anything is logged and the run start
  // flag stays 0.
  psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 0);
  EXPECT_EQ(start(), 0xFFFFFFFFu);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_RUN_START), 0u);
  psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 3);
  skip_result = 0xFFFFFFFF;
  EXPECT_EQ(start(), 0xFFFFFFFFu);
  EXPECT_EQ(log.back(), "skip 3 2");
  skip_result = 0;
  // The first lookup still finds block 3 and the skip succeeds; the second lookup then lands on
  // block 4 and fails, so no size or place call follows.
  fresh_cell = 4;  // a fresh block without a row
  log.clear();
  EXPECT_EQ(start(), 0xFFFFFFFFu);
  EXPECT_EQ(log.back(), "skip 3 2");
}

}  // namespace
