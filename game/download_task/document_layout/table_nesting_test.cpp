// The implied table, row and cell openers and the fix-ups before a table element opens and
// before one closes, over a small stack of blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"

namespace {

namespace dt = game::download_task;

// Runs the table openers and the two fix-up functions on a hand-built stack of open blocks and
// checks their return value, the order of their calls and the implied flag. The functions they
// call are replaced by fakes that keep just enough state (block count, current block, open depth,
// open stack, kind and open byte) for the next decision to be right. Each fake adds a line to a
// shared log, which is emptied before every call under test. In the stacks and logs, kind 1 is a
// table, 2 a row, and 3 and 4 are cells.
constexpr u32 CURSOR_WORD = LayoutTest::DOC + DL_DOC_STATE_READ_POINTER;
constexpr u32 PENDING = LayoutTest::DOC + DL_DOC_STATE_PENDING_TEXT;

// Record 0 stands for the page itself; the stacks built below start at record 1.
u32 block(u32 i) { return LayoutTest::DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * i; }

class TableNestingTest : public LayoutTest {
 protected:
  // "push" is followed by the kind of the new block, while "span above" is followed by a block
  // index, so the two numbers must not be compared.
  std::vector<std::string> log;
  // What the fakes answer. Zero means success, or no spanning cell. A value stays set for the
  // following calls of the same test until it is changed, and gtest builds a new fixture for the
  // next test.
  u32 push_result = 0, span_cell = 0, fill_result = 0;
  void SetUp() override {
    LayoutTest::SetUp();
    // Makes the block in the top stack slot current and hands its address back through the word a0
    // points to, so the code under test sees whatever stack() or an earlier fake left there.
    fake_fn(dt::dl_doc_select_top::address, [this] {
      const u32 i = psp_load_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2 * depth());
      psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, i);
      psp_store_u32(reg(R_A0), block(i));
    });
    fake_fn(dt::dl_doc_block_push::address, [this] {
      log.push_back("push " + std::to_string(reg(R_A0)));
      // A failing push is logged but leaves count, depth and stack as they were, so a failed
      // opener shows its push and no start.
      if (push_result != 0) {
        reg(R_V0) = push_result;
        return;
      }
      const u32 n = psp_load_u16(DOC + DL_DOC_STATE_BLOCK_COUNT) + 1;
      psp_store_u16(DOC + DL_DOC_STATE_BLOCK_COUNT, n);
      psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, n);
      // The depth goes up before the slot is written, because depth() is read again for the slot
      // address. From depth 0 and count 0, block 1 lands in slot 1 and slot 0 stays with the page.
      psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, depth() + 1);
      psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2 * depth(), n);
      psp_store_u8(block(n) + DL_BLOCK_KIND, reg(R_A0));
      psp_store_u8(block(n) + DL_BLOCK_OPEN, 1);
      reg(R_V0) = 0;
    });
    // Builds a fake that only logs its name. With parser_args set it also checks that a0 and a1
    // still carry the cursor word and the pending text, which must survive the reset and the push
    // made before a start.
    auto note = [this](const char* name, bool parser_args) {
      return [this, name, parser_args] {
        if (parser_args) {
          EXPECT_EQ(reg(R_A0), CURSOR_WORD);
          EXPECT_EQ(reg(R_A1), PENDING);
        }
        log.push_back(name);
      };
    };
    fake_fn(dt::dl_table_attrs_reset::address, note("table reset", false));
    fake_fn(dt::dl_row_attrs_reset::address, note("row reset", false));
    fake_fn(dt::dl_cell_attrs_reset::address, note("cell reset", false));
    fake_fn(dt::dl_table_start::address, note("table start", true));
    fake_fn(dt::dl_row_start::address, note("row start", true));
    fake_fn(dt::dl_cell_start::address, note("cell start", true));
    // The closers close the top block.
    auto closer = [this](const char* name) {
      return [this, name] {
        EXPECT_EQ(reg(R_A0), CURSOR_WORD);
        EXPECT_EQ(reg(R_A1), PENDING);
        log.push_back(name);
        // The open byte is cleared while depth() still points at the block being closed; lowering
        // the depth first would mark its parent closed instead.
        psp_store_u8(block(psp_load_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2 * depth())) + DL_BLOCK_OPEN, 0);
        psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, depth() - 1);
        reg(R_V0) = 0;
      };
    };
    fake_fn(dt::dl_table_close::address, closer("table close"));
    fake_fn(dt::dl_row_close::address, closer("row close"));
    fake_fn(dt::dl_cell_close::address, closer("cell close"));
    fake_fn(dt::dl_table_row_span_above::address, [this] {
      // Turns the address in a0 back into a block index: block(2) is logged as "span above 2".
      log.push_back("span above " + std::to_string((reg(R_A0) - block(0)) / DL_BLOCK_SIZE));
      reg(R_V0) = span_cell;
    });
    fake_fn(dt::dl_table_row_fill_spans::address, [this] {
      // Logs 1 when the cell found by the span search is the one passed on, and 0 for a different
      // address.
      log.push_back("fill " + std::to_string(reg(R_A0) == span_cell));
      reg(R_V0) = fill_result;
    });
  }
  u32 depth() { return psp_load_u8(DOC + DL_DOC_STATE_OPEN_DEPTH); }
  // Opens the blocks of these kinds as blocks 1, 2, ... on the stack.
  void stack(const std::vector<u32>& kinds) {
    // Starting from depth 0 makes an empty list mean page level, with no table open. Records
    // beyond the list keep their old bytes.
    psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 0);
    psp_store_u16(DOC + DL_DOC_STATE_BLOCK_COUNT, 0);
    psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 0);
    for (u32 i = 0; i < kinds.size(); ++i) {
      const u32 n = i + 1;
      psp_store_u16(DOC + DL_DOC_STATE_BLOCK_COUNT, n);
      psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, n);
      psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2 * n, n);
      psp_store_u8(block(n) + DL_BLOCK_KIND, kinds[i]);
      psp_store_u8(block(n) + DL_BLOCK_OPEN, 1);
      // Each block has the next one as its first child and the last has none. In {1, 2, 4} the
      // table therefore has a row even after a test lowers the depth to 1, while in {1} it is
      // bare.
      psp_store_u32(block(n) + DL_BLOCK_FIRST_CHILD, i + 1 < kinds.size() ? block(n + 1) : 0);
      psp_store_u8(block(n) + DL_BLOCK_IMPLIED_FLAG, 0);
    }
  }
  u32 run(u32 fn, u32 a2) {
    // Emptying the log here means an expectation sees the latest call alone, even when several
    // calls share one stack.
    log.clear();
    reg(R_A0) = CURSOR_WORD;
    reg(R_A1) = PENDING;
    reg(R_A2) = a2;
    call(fn);
    return reg(R_V0);
  }
  // Bit 8 is set on top of the kind or level, so the expected results hold only if the functions
  // look at the low byte.
  u32 before_open(u32 kind) { return run(dt::dl_table_fix_before_open::address, 0x100 | kind); }
  u32 before_close(u32 level) { return run(dt::dl_table_fix_before_close::address, 0x100 | level); }
  using Log = std::vector<std::string>;
};

// The three openers run one after the other on the same state. Each resets its attributes, pushes
// its kind and then starts; when the push fails, its result is returned and the start is skipped.
TEST_F(TableNestingTest, ImpliedOpeners) {
  EXPECT_EQ(run(dt::dl_table_open::address, 0), 0u);
  EXPECT_EQ(log, (Log{"table reset", "push 1", "table start"}));
  EXPECT_EQ(run(dt::dl_table_row_open::address, 0), 0u);
  EXPECT_EQ(log, (Log{"row reset", "push 2", "row start"}));
  EXPECT_EQ(run(dt::dl_table_cell_open::address, 0), 0u);
  EXPECT_EQ(log, (Log{"cell reset", "push 4", "cell start"}));
  push_result = 0xFFFFFFFF;
  EXPECT_EQ(run(dt::dl_table_cell_open::address, 0), 0xFFFFFFFFu);
  EXPECT_EQ(log, (Log{"cell reset", "push 4"}));
}

TEST_F(TableNestingTest, BeforeATableOpens) {
  stack({1, 2, 4});
  EXPECT_EQ(before_open(1), 0u);  // inside a cell: the new table nests
  EXPECT_TRUE(log.empty());
  // Blocks 4 and 5 are a table and row nested in the cell, block 3. Closing both leaves that cell
  // on top to hold the new table.
  stack({1, 2, 4, 1, 2});
  EXPECT_EQ(before_open(1), 0u);  // an open row without a cell: it and its table end
  EXPECT_EQ(log, (Log{"row close", "table close"}));
  stack({1, 2, 4, 1});
  EXPECT_EQ(before_open(1), 0u);
  EXPECT_EQ(log, (Log{"table close"}));
  psp_store_u8(block(4) + DL_BLOCK_OPEN, 0);
  EXPECT_EQ(before_open(1), 0u);
  EXPECT_TRUE(log.empty());
  stack({1, 2});  // block 2 is the first that counts
  EXPECT_EQ(before_open(1), 0u);
  EXPECT_EQ(log, (Log{"row close", "table close"}));
  stack({1});  // block 1 is left alone, even as an open table
  EXPECT_EQ(before_open(1), 0u);
  EXPECT_TRUE(log.empty());
  stack({});
  EXPECT_EQ(before_open(1), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(TableNestingTest, BeforeARowOpens) {
  stack({});
  EXPECT_EQ(before_open(2), 0u);  // at page level: an implied table
  EXPECT_EQ(log, (Log{"table reset", "push 1", "table start"}));
  // The table stays open, since the new row belongs to it.
  stack({1, 2, 4});
  EXPECT_EQ(before_open(2), 0u);
  EXPECT_EQ(log, (Log{"cell close", "row close"}));
  // The cell is still on top of the stack but no longer open, so it gets no second close, while
  // the row does.
  stack({1, 2, 3});
  psp_store_u8(block(3) + DL_BLOCK_OPEN, 0);
  EXPECT_EQ(before_open(2), 0u);
  EXPECT_EQ(log, (Log{"row close"}));
  // Just the inner row ends; the outer cell and row below it are left open.
  stack({1, 2, 4, 1, 2});
  EXPECT_EQ(before_open(2), 0u);
  EXPECT_EQ(log, (Log{"row close"}));
  stack({1});
  EXPECT_EQ(before_open(2), 0u);
  EXPECT_TRUE(log.empty());
  stack({});
  push_result = 0xFFFFFFFF;
  EXPECT_EQ(before_open(2), 0xFFFFFFFFu);
}

TEST_F(TableNestingTest, BeforeACellOpens) {
  stack({});
  EXPECT_EQ(before_open(4), 0u);  // an implied table and no row: the test saw the page
  EXPECT_EQ(log, (Log{"table reset", "push 1", "table start"}));
  // With the table already on top a row is implied, and kind 3 is treated as a cell just like kind
  // 4.
  stack({1});
  EXPECT_EQ(before_open(3), 0u);
  EXPECT_EQ(log, (Log{"row reset", "push 2", "row start"}));
  stack({1, 2, 4});
  EXPECT_EQ(before_open(4), 0u);
  EXPECT_EQ(log, (Log{"cell close"}));
  stack({1, 2});
  EXPECT_EQ(before_open(4), 0u);
  EXPECT_TRUE(log.empty());
  // Kind 5 is no table element here and changes nothing.
  EXPECT_EQ(before_open(5), 0u);
  EXPECT_TRUE(log.empty());
  stack({1});
  push_result = 0xFFFFFFFF;
  EXPECT_EQ(before_open(4), 0xFFFFFFFFu);
  stack({});
  EXPECT_EQ(before_open(4), 0xFFFFFFFFu);  // the implied table fails
}

TEST_F(TableNestingTest, BeforeATableCloses) {
  stack({1});
  EXPECT_EQ(before_close(1), 0u);  // an empty table gets a row with an empty cell
  EXPECT_EQ(log, (Log{"row reset", "push 2", "row start", "cell reset", "push 4", "cell start", "cell close",
                      "row close"}));
  // The flag goes to the block that was on top at the call, here the table. The implied row does
  // not get it, although its cell is implied too.
  EXPECT_EQ(psp_load_u8(block(1) + DL_BLOCK_IMPLIED_FLAG), 1u);
  EXPECT_EQ(psp_load_u8(block(2) + DL_BLOCK_IMPLIED_FLAG), 0u);
  stack({1, 2});
  EXPECT_EQ(before_close(1), 0u);
  EXPECT_EQ(log, (Log{"cell reset", "push 4", "cell start", "cell close", "row close"}));
  EXPECT_EQ(psp_load_u8(block(2) + DL_BLOCK_IMPLIED_FLAG), 1u);
  stack({1, 2, 4});
  EXPECT_EQ(before_close(1), 0u);
  EXPECT_EQ(log, (Log{"cell close", "row close"}));
  stack({1, 2, 4});
  psp_store_u8(block(1) + DL_BLOCK_IMPLIED_FLAG, 1);  // not on top: it does not matter here
  // Depth 1 puts the table back on top while its first child is still set. The flag outweighs that
  // child, so a row is made again.
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  EXPECT_EQ(before_close(1), 0u);  // an implied table with rows is still bare
  EXPECT_EQ(log.front(), "row reset");
  stack({1});
  push_result = 0xFFFFFFFF;
  EXPECT_EQ(before_close(1), 0xFFFFFFFFu);
}

TEST_F(TableNestingTest, BeforeARowCloses) {
  stack({1, 2});
  psp_store_u32(block(1) + DL_BLOCK_FIRST_CHILD, block(2));
  stack({1, 2, 4});
  // The table is on top, open and has a row, so there is no row to close. The answer is
  // 0xFFFFFFFE, distinct from the 0xFFFFFFFF of a failed push.
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  EXPECT_EQ(before_close(2), 0xFFFFFFFEu);  // rows already, none open: nothing to close
  EXPECT_TRUE(log.empty());
  // The implied row is left open for the close that follows, and is already searched for a cell
  // spanning down from above. No such cell is found, so no fill is logged.
  stack({1});
  EXPECT_EQ(before_close(2), 0u);  // a bare table gets an implied row
  EXPECT_EQ(log, (Log{"row reset", "push 2", "row start", "span above 2"}));
  EXPECT_EQ(psp_load_u8(block(1) + DL_BLOCK_IMPLIED_FLAG), 1u);
  stack({1, 2});
  // Any non-zero address will do as the spanning cell, since the fakes just compare and pass it
  // on.
  span_cell = block(7);
  EXPECT_EQ(before_close(2), 0u);
  EXPECT_EQ(log, (Log{"span above 2", "fill 1"}));
  fill_result = 0xFFFFFFFF;
  EXPECT_EQ(before_close(2), 0xFFFFFFFFu);
  fill_result = 0;
  span_cell = 0;
  // With a cell on top, that cell is closed and no span search is made.
  stack({1, 2, 3});
  EXPECT_EQ(before_close(2), 0u);
  EXPECT_EQ(log, (Log{"cell close"}));
  stack({1, 2, 4});
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  psp_store_u8(block(1) + DL_BLOCK_OPEN, 0);  // a closed table with rows: go on
  EXPECT_EQ(before_close(2), 0u);
  stack({1});
  push_result = 0xFFFFFFFF;  // the implied row fails
  EXPECT_EQ(before_close(2), 0xFFFFFFFFu);
}

TEST_F(TableNestingTest, BeforeACellCloses) {
  stack({1, 2});
  EXPECT_EQ(before_close(4), 0u);
  EXPECT_EQ(log, (Log{"cell reset", "push 4", "cell start"}));
  // Two levels are missing, so a row and then a cell are opened. The implied cell is pushed as
  // kind 4 although a kind 3 is closing.
  stack({1});
  EXPECT_EQ(before_close(3), 0u);
  EXPECT_EQ(log, (Log{"row reset", "push 2", "row start", "cell reset", "push 4", "cell start"}));
  EXPECT_EQ(psp_load_u8(block(1) + DL_BLOCK_IMPLIED_FLAG), 1u);
  stack({1, 2});
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  EXPECT_EQ(before_close(4), 0xFFFFFFFEu);
  // The same stack gives 0 instead of 0xFFFFFFFE once the table is marked closed.
  psp_store_u8(block(1) + DL_BLOCK_OPEN, 0);
  EXPECT_EQ(before_close(4), 0u);
  stack({1, 2, 4});
  EXPECT_EQ(before_close(4), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(before_close(9), 0u);
  stack({1, 2});
  push_result = 0xFFFFFFFF;
  EXPECT_EQ(before_close(4), 0xFFFFFFFFu);
}

}  // namespace
