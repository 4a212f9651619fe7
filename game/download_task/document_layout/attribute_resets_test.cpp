// The start values of the attribute records, the closing of an open choice list and the title
// text's hand-over.
#include <gtest/gtest.h>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_control_attrs.h"
#include "game_records/download_task/dl_table_attrs.h"

namespace {

namespace dt = game::download_task;

// The table and control records both begin at this address, so each reset overwrites what the
// other left there.
constexpr u32 SCRATCH = LayoutTest::DOC + DL_DOC_STATE_SCRATCH;

// Each test dirties guest memory, runs one routine by its address and reads the fields back, so a
// field that should be zero cannot pass just because memory started out as zero.
class AttributeResetTest : public LayoutTest {
 protected:
  // The end is exclusive: filling from SCRATCH to SCRATCH + 300 writes offsets 0 to 299.
  void fill(u32 from, u32 to, u32 byte) {
    for (u32 a = from; a < to; ++a) psp_store_u8(a, byte);
  }
};

TEST_F(AttributeResetTest, ControlResetClearsTheWholeScratchArea) {
  fill(SCRATCH - 4, SCRATCH + 1040, 0x5A);
  // Leaves the table's 0xFFFFFFFF colours and spacing of 2 in the shared area, which the control
  // reset must wipe.
  call(dt::dl_table_attrs_reset::address);
  call(dt::dl_control_attrs_reset::address);
  for (u32 i = 0; i < 1036; ++i) {
    // The length is a little-endian halfword at offset 514, so its 1 lands in byte 515; both
    // picture sizes fit in their low bytes, at 1030 and 1032.
    const u32 want = i == 514 + 1 ? 1 : i == 1030 || i == 1032 ? 30 : 0;  // 256 = 0x0100, 30 = 0x001E
    if (psp_load_u8(SCRATCH + i) != want) ADD_FAILURE() << "byte " << i;
  }
  EXPECT_EQ(psp_load_u16(SCRATCH + DL_CONTROL_ATTRS_MAX_LENGTH), 256u);
  EXPECT_EQ(psp_load_u16(SCRATCH + DL_CONTROL_ATTRS_PICTURE_WIDTH), 30u);
  EXPECT_EQ(psp_load_u16(SCRATCH + DL_CONTROL_ATTRS_PICTURE_HEIGHT), 30u);
  // The bytes on either side of the 1036-byte record keep the pattern, so the clear neither starts
  // early nor runs long.
  EXPECT_EQ(psp_load_u8(SCRATCH - 1), 0x5Au);
  EXPECT_EQ(psp_load_u8(SCRATCH + 1036), 0x5Au);
}

TEST_F(AttributeResetTest, TableResetGivesItsStartValues) {
  fill(SCRATCH, SCRATCH + 300, 0x5A);
  call(dt::dl_table_attrs_reset::address);
  EXPECT_EQ(psp_load_u16(SCRATCH + DL_TABLE_ATTRS_MARGIN), 0u);
  EXPECT_EQ(psp_load_u16(SCRATCH + DL_TABLE_ATTRS_SPACING), 2u);
  EXPECT_EQ(psp_load_u16(SCRATCH + DL_TABLE_ATTRS_WIDTH), 0u);
  EXPECT_EQ(psp_load_u16(SCRATCH + DL_TABLE_ATTRS_HEIGHT), 0u);
  EXPECT_EQ(psp_load_u32(SCRATCH + DL_TABLE_ATTRS_SECOND_COLOUR), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(SCRATCH + DL_TABLE_ATTRS_COLOUR), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u8(SCRATCH + DL_TABLE_ATTRS_BACKGROUND), 0u);
  EXPECT_EQ(psp_load_u8(SCRATCH + DL_TABLE_ATTRS_BORDER), 0u);
  // Offset 275 is the last byte the 276-byte clear reaches, and 276 must still hold the pattern.
  EXPECT_EQ(psp_load_u8(SCRATCH + 275), 0u);
  EXPECT_EQ(psp_load_u8(SCRATCH + 276), 0x5Au);
}

TEST_F(AttributeResetTest, RowResetKeepsTheCellFields) {
  fill(DOC + DL_DOC_STATE_CELL_WIDTH, DOC + DL_DOC_STATE_CELL_WIDTH + 272, 0x5A);
  call(dt::dl_row_attrs_reset::address);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_CELL_HALIGN), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_CELL_VALIGN), 0u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_CELL_BG_COLOUR), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_CELL_WIDTH), 0x5A5Au);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_CELL_COL_SPAN), 0x5Au);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_CELL_BACKGROUND), 0x5Au);
}

TEST_F(AttributeResetTest, CellResetClearsTheRecordAndEndsPreformattedText) {
  // Covers the 272-byte record plus one guard byte on each side.
  fill(DOC + DL_DOC_STATE_CELL_WIDTH - 1, DOC + DL_DOC_STATE_CELL_WIDTH + 273, 0x5A);
  psp_store_u8(DOC + DL_DOC_STATE_PREFORMATTED, 1);
  call(dt::dl_cell_attrs_reset::address);
  for (u32 i = 0; i < 272; ++i) {
    // Bytes 8 to 11 hold the background colour, stored as all ones after the clear.
    const u32 want = i >= 8 && i < 12 ? 0xFF : 0;
    if (psp_load_u8(DOC + DL_DOC_STATE_CELL_WIDTH + i) != want) ADD_FAILURE() << "byte " << i;
  }
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_PREFORMATTED), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_CELL_WIDTH - 1), 0x5Au);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_CELL_WIDTH + 272), 0x5Au);
}

TEST_F(AttributeResetTest, OpenListIsClosedBeforeTheTag) {
  // 9 and 7 differ from the 2 and 0 written on closing, so an untouched field can be told from a
  // written one.
  psp_store_u32(DOC + DL_DOC_STATE_ELEMENT_CODE, 9);
  psp_store_u32(DOC + DL_DOC_STATE_PARSER_STATE, 7);
  // The closing step must pass a0 and a1 through unchanged, since its tail call hands them
  // straight to the list end handler.
  fake_fn(dt::dl_list_end::address, [this] {
    EXPECT_EQ(reg(R_A0), 0x1234u);
    EXPECT_EQ(reg(R_A1), DOC + DL_DOC_STATE_PENDING_TEXT);
  });
  reg(R_A0) = 0x1234;
  reg(R_A1) = DOC + DL_DOC_STATE_PENDING_TEXT;
  call(dt::dl_open_item_close::address);
  EXPECT_EQ(calls(dt::dl_list_end::address), 0u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_ELEMENT_CODE), 9u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PARSER_STATE), 7u);
  psp_store_u8(DOC + DL_DOC_STATE_LIST_OPEN, 1);
  reg(R_A0) = 0x1234;
  reg(R_A1) = DOC + DL_DOC_STATE_PENDING_TEXT;
  call(dt::dl_open_item_close::address);
  EXPECT_EQ(calls(dt::dl_list_end::address), 1u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_ELEMENT_CODE), 2u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PARSER_STATE), 0u);
}

TEST_F(AttributeResetTest, TitleTextIsShownOnlyWithOutputAndAlwaysTaken) {
  // The text must still be whole here: clearing its first byte before the call would make this
  // read an empty string.
  fake_fn(dt::dl_view_show_title::address, [this] { EXPECT_EQ(text(reg(R_A0)), "Title"); });
  // The flag doubles as the expected call count: 0 after the first pass, 1 after the second.
  for (u32 output : {0u, 1u}) {
    SCOPED_TRACE(output);
    psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, output);
    // Text and length are set up again because each pass empties both.
    put(DOC + DL_DOC_STATE_PENDING_TEXT, "Title");
    psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 5);
    reg(R_A0) = DOC + DL_DOC_STATE_PENDING_TEXT;
    call(dt::dl_title_text_take::address);
    EXPECT_EQ(calls(dt::dl_view_show_title::address), output);
    EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PENDING_LENGTH), 0u);
    EXPECT_EQ(text(DOC + DL_DOC_STATE_PENDING_TEXT), "");
  }
}

}  // namespace
