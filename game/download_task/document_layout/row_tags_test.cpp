// The row tags and the row start, the option's selected attribute, the style tag and the
// handlers that do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"

namespace {

namespace dt = game::download_task;

// Checks the row tags, the row start and a few small handlers with the functions they call
// replaced by fakes. Each fake but the current-block lookup adds an entry to the log, and two of
// them return results a test can choose, so a test sees both the order of calls and where a
// failure cuts it short. `run` gives each handler fresh pending text and the same two arguments.
// The current block and its parent link stay in memory from one run to the next.
constexpr u32 CURSOR_WORD = LayoutTest::DOC + DL_DOC_STATE_READ_POINTER;
constexpr u32 PENDING = LayoutTest::DOC + DL_DOC_STATE_PENDING_TEXT;

u32 block(u32 i) { return LayoutTest::DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * i; }

class RowTagTest : public LayoutTest {
 protected:
  std::vector<std::string> log;
  // The handlers test these as signed numbers, so 0xFFFFFFFF is -1 and means failure, while 0 lets
  // them go on.
  u32 fix_result = 0, push_result = 0;
  void SetUp() override {
    LayoutTest::SetUp();
    fake_fn(dt::dl_open_item_close::address, [this] {
      EXPECT_EQ(reg(R_A0), CURSOR_WORD);
      EXPECT_EQ(reg(R_A1), PENDING);
      log.push_back("close item");
    });
    // The same two arguments are expected after the first call, so the handler must have kept them
    // across it.
    fake_fn(dt::dl_table_fix_before_open::address, [this] {
      EXPECT_EQ(reg(R_A0), CURSOR_WORD);
      EXPECT_EQ(reg(R_A1), PENDING);
      log.push_back("fix " + std::to_string(reg(R_A2)));
      reg(R_V0) = fix_result;
    });
    fake_fn(dt::dl_row_attrs_reset::address, [this] { log.push_back("reset"); });
    fake_fn(dt::dl_doc_block_push::address, [this] {
      log.push_back("push " + std::to_string(reg(R_A0)));
      // Stands in for a successful push by making block 2 current, which is the block the row
      // start then looks up.
      psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 2);
      reg(R_V0) = push_result;
    });
    fake_fn(dt::dl_doc_current_block::address, [this] {
      const u32 c = block(psp_load_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK));
      psp_store_u32(reg(R_A0), c);
      psp_store_u32(reg(R_A1), psp_load_u32(c + DL_BLOCK_PARENT));
      // The lookup fails when the block has no parent, so a test can make the row start fail by
      // zeroing the parent link.
      reg(R_V0) = psp_load_u32(c + DL_BLOCK_PARENT) == 0 ? 0xFFFFFFFF : 0;
    });
    fake_fn(dt::dl_table_row_inherit::address, [this] {
      // The two digits tell whether the row and the table arguments were right; "11" means both
      // were.
      log.push_back("inherit " + std::to_string(reg(R_A0) == block(2)) + std::to_string(reg(R_A1) == block(1)));
    });
    fake_fn(dt::dl_table_row_place::address, [this] {
      log.push_back("place " + std::to_string(reg(R_A0) == block(2)) + std::to_string(reg(R_A1) == block(1)));
    });
    fake_fn(dt::dl_style_attrs_reset::address, [this] { log.push_back("style reset"); });
    fake_fn(dt::dl_layout_step::address, [this] {
      // The text is read at the moment of the call, which shows whether it was still pending when
      // the layout step ran.
      log.push_back("step " + text(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
    });
    psp_store_u32(block(2) + DL_BLOCK_PARENT, block(1));
  }
  u32 run(u32 fn) {
    log.clear();
    put(PENDING, "pending");
    psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 7);
    reg(R_A0) = CURSOR_WORD;
    reg(R_A1) = PENDING;
    reg(R_V0) = 0x1234;  // every handler gives its own result
    call(fn);
    return reg(R_V0);
  }
};

TEST_F(RowTagTest, RowTagsPushARowAndOneStartsIt) {
  // Seeds other than 0 show which tag starts the row: the plain one leaves column 5 alone, the
  // starting one zeroes both fields.
  psp_store_u8(block(2) + DL_BLOCK_COLUMN, 5);
  psp_store_u8(DOC + DL_DOC_STATE_RUN_START, 1);
  EXPECT_EQ(run(dt::dl_row_tag_open::address), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"close item", "fix 2", "reset", "push 2"}));
  EXPECT_EQ(text(PENDING), "");
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PENDING_LENGTH), 0u);
  EXPECT_EQ(psp_load_u8(block(2) + DL_BLOCK_COLUMN), 5u);
  EXPECT_EQ(run(dt::dl_row_tag_open_start::address), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"close item", "fix 2", "reset", "push 2", "inherit 11", "place 11"}));
  EXPECT_EQ(psp_load_u8(block(2) + DL_BLOCK_COLUMN), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_RUN_START), 0u);
  EXPECT_EQ(run(dt::dl_row_start::address), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"inherit 11", "place 11"}));
}

TEST_F(RowTagTest, Failures) {
  // A failed fix returns before the pending text is dropped, so the text survives. A failed push
  // comes after the drop, so there the text is already gone.
  fix_result = 0xFFFFFFFF;
  EXPECT_EQ(run(dt::dl_row_tag_open_start::address), 0xFFFFFFFFu);
  EXPECT_EQ(log, (std::vector<std::string>{"close item", "fix 2"}));
  EXPECT_EQ(text(PENDING), "pending");
  fix_result = 0;
  push_result = 0xFFFFFFFF;
  EXPECT_EQ(run(dt::dl_row_tag_open::address), 0xFFFFFFFFu);
  EXPECT_EQ(text(PENDING), "");
  push_result = 0;
  psp_store_u32(block(2) + DL_BLOCK_PARENT, 0);  // the start fails, the handler does not
  EXPECT_EQ(run(dt::dl_row_tag_open_start::address), 0u);
  // Neither inherit nor place follows the push, since the row start gives up as soon as the lookup
  // fails. Called by itself, it passes that failure on as its result.
  EXPECT_EQ(log.back(), "push 2");
  EXPECT_EQ(run(dt::dl_row_start::address), 0xFFFFFFFFu);
  EXPECT_TRUE(log.empty());
}

TEST_F(RowTagTest, SmallHandlers) {
  EXPECT_EQ(run(dt::dl_option_attr_selected::address), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_OPTION_SELECTED), 1u);
  // A second run leaves the value at 1, so the attribute sets the flag rather than toggling or
  // counting.
  EXPECT_EQ(run(dt::dl_option_attr_selected::address), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_OPTION_SELECTED), 1u);
  EXPECT_EQ(psp_load_u32(CURSOR_WORD), 0u);
  EXPECT_EQ(run(dt::dl_style_tag_open::address), 0u);
  // The style attributes are reset first, and then the text gathered before the tag is laid with
  // step 0.
  EXPECT_EQ(log, (std::vector<std::string>{"style reset", "step pending 0"}));
  // `run` puts 0x1234 in the result register beforehand, so a 0 here shows that even these
  // handlers set their result.
  for (u32 fn : {u32{dt::dl_ignore_handler_a::address}, u32{dt::dl_ignore_handler_b::address}}) {
    EXPECT_EQ(run(fn), 0u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(text(PENDING), "pending");
  }
}

}  // namespace
