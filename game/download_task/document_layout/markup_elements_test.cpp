// The element markup handlers: images, image-map areas, input controls, requests, choice lists,
// links, rules, blocks and alignment regions.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/download_task/document_layout/markup_test_fixture.h"

#include "game_records/download_task/dl_control_attrs.h"
#include "game_records/download_task/dl_image_attrs.h"
#include "game_records/download_task/dl_rule_attrs.h"
#include "game_records/download_task/dl_table_attrs.h"

namespace {

using namespace markup_test;
using Log = std::vector<std::string>;

// Image, control, rule and table attributes are all laid over this one scratch area. The tests
// therefore write it afresh before checking another element kind, since a field of one layout can
// share bytes with a field of another.
constexpr u32 ELEM = DL_DOC_STATE_SCRATCH;
// Offset of the text run that is waiting to be laid out. Add DOC to get the address that the
// handlers pass on.
constexpr u32 RUN = DL_DOC_STATE_PENDING_TEXT;

// Lower-case hex without a prefix, which is how the expected log lines spell numbers: a capacity
// of 256 appears as "100".
std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

class MarkupElementsTest : public MarkupTest {
 protected:
  void SetUp() override {
    MarkupTest::SetUp();
    fake_fn(dt::dl_blocks_close_for::address, [this] {
      // The second argument is logged relative to DOC, so expected lines use hex(RUN) here,
      // whereas close_open lines carry the absolute hex(DOC + RUN).
      log_call("close_for", {reg(R_A0), reg(R_A1) - DOC, reg(R_A2)});
      reg(R_V0) = close_result;
    });
    fake_fn(dt::dl_doc_block_push::address, [this] {
      log_call("block_push", {reg(R_A0)});
      reg(R_V0) = push_result;
    });
    fake_fn(dt::dl_block_finish::address, [this] {
      log_call("finish", {reg(R_A0)});
      // Reports -1 on purpose. dl_block_setup hands this result back to its caller, while
      // dl_tag_block_open_setup still returns 0, and the two block tests tell those cases apart.
      reg(R_V0) = 0xFFFFFFFF;
    });
  }
  // Takes an offset into the document state, not an address.
  static std::string text(u32 off) { return read(DOC + off); }
  u32 close_result = 0, push_result = 3;
};

TEST_F(MarkupElementsTest, TextAttributesReadStraightIntoTheirFields) {
  // The capacity and fold columns are the arguments expected in the log of the read, not inputs to
  // the handler.
  const struct {
    u32 fn, field, capacity, fold;
  } cases[] = {
      {dt::dl_attr_image_text_a::address, ELEM + DL_IMAGE_ATTRS_SOURCE, 256, 0},
      {dt::dl_attr_image_text_c::address, ELEM + DL_IMAGE_ATTRS_NAME, 256, 0},
      {dt::dl_attr_map_name::address, DL_DOC_STATE_ANCHOR_NAME, 256, 0},
      {dt::dl_attr_area_shape::address, ELEM + DL_IMAGE_ATTRS_SHAPE, 16, 0},
      {dt::dl_attr_area_text_b::address, ELEM + DL_IMAGE_ATTRS_SECOND_TEXT, 256, 0},
      {dt::dl_attr_area_text_c::address, ELEM + DL_IMAGE_ATTRS_NAME, 256, 0},
      {dt::dl_ctl_attr_name::address, ELEM + DL_CONTROL_ATTRS_NAME, 256, 0},
      {dt::dl_ctl_attr_text2::address, ELEM + DL_CONTROL_ATTRS_PICTURE_TEXT_A, 256, 0},
      {dt::dl_attr_request_text::address, DL_DOC_STATE_REQUEST_TEXT, 256, 0},
      {dt::dl_choice_entry_attr_value::address, DL_DOC_STATE_OPTION_VALUE, 256, 0},
      {dt::dl_choice_attr_name::address, DL_DOC_STATE_LIST_NAME, 256, 0},
      {dt::dl_attr_block_text::address, ELEM + DL_TABLE_ATTRS_BACKGROUND, 256, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fn);
    log.clear();
    write(DOC + c.field, "before");
    // Two queued values for two calls: first an attribute without a value, then one longer than
    // every capacity in the table.
    values = {NO_VALUE, std::string(300, 'v')};
    EXPECT_EQ(handle(c.fn), 0u);
    EXPECT_EQ(text(c.field), "before");  // no '=': the field keeps what it held
    EXPECT_EQ(handle(c.fn), 0u);
    // The kept text is two characters shorter than the capacity: 254 of the 300 for a 256-byte
    // field, 14 for the 16-byte shape.
    EXPECT_EQ(text(c.field), std::string(c.capacity - 2, 'v'));
    // The same line is expected twice because the read is made, and logged, even when there turns
    // out to be no value.
    const std::string read_line = "read " + hex(c.field) + " " + hex(c.capacity) + " " + hex(c.fold);
    EXPECT_EQ(log, (Log{read_line, read_line}));
  }
}

// Each handler reads one number and cuts it to the width of its field. Limits and defaults are
// applied after the cut, so a large number can wrap into the valid range or become 0 and pick up
// the default.
TEST_F(MarkupElementsTest, NumberAttributesKeepTheirLowBits) {
  // Worked rows: 70000 - 65536 = 4464 for a halfword and 300 - 256 = 44 for a byte. A control
  // width of 65536 has low bits 0 and becomes 16. A maximum length of 65543 is cut to 7, which is
  // within 1 to 256 and is kept, while 0 and 257 become 256. A rule height of 0x10002 is cut to 2
  // and raised to the minimum of 4.
  const struct {
    u32 fn, field, number, stored;
    bool byte;
  } cases[] = {
      {dt::dl_attr_image_width::address, ELEM + DL_IMAGE_ATTRS_WIDTH, 70000, 4464, false},
      {dt::dl_attr_image_height::address, ELEM + DL_IMAGE_ATTRS_HEIGHT, 48, 48, false},
      {dt::dl_attr_image_option::address, ELEM + DL_IMAGE_ATTRS_OPTION, 300, 44, true},
      {dt::dl_ctl_attr_box_width::address, ELEM + DL_CONTROL_ATTRS_PICTURE_WIDTH, 0, 0, false},
      {dt::dl_ctl_attr_box_height::address, ELEM + DL_CONTROL_ATTRS_PICTURE_HEIGHT, 0x10021, 0x21, false},
      {dt::dl_ctl_attr_width::address, ELEM + DL_CONTROL_ATTRS_SIZE_GIVEN, 0, 16, false},
      {dt::dl_ctl_attr_width::address, ELEM + DL_CONTROL_ATTRS_SIZE_GIVEN, 65552, 16, false},
      {dt::dl_ctl_attr_width::address, ELEM + DL_CONTROL_ATTRS_SIZE_GIVEN, 65536, 16, false},
      {dt::dl_ctl_attr_width::address, ELEM + DL_CONTROL_ATTRS_SIZE_GIVEN, 5, 5, false},
      {dt::dl_ctl_attr_maxlen::address, ELEM + DL_CONTROL_ATTRS_MAX_LENGTH, 0, 256, false},
      {dt::dl_ctl_attr_maxlen::address, ELEM + DL_CONTROL_ATTRS_MAX_LENGTH, 257, 256, false},
      {dt::dl_ctl_attr_maxlen::address, ELEM + DL_CONTROL_ATTRS_MAX_LENGTH, 65535, 256, false},
      {dt::dl_ctl_attr_maxlen::address, ELEM + DL_CONTROL_ATTRS_MAX_LENGTH, 256, 256, false},
      {dt::dl_ctl_attr_maxlen::address, ELEM + DL_CONTROL_ATTRS_MAX_LENGTH, 1, 1, false},
      {dt::dl_ctl_attr_maxlen::address, ELEM + DL_CONTROL_ATTRS_MAX_LENGTH, 65536 + 7, 7, false},
      {dt::dl_rule_attr_height::address, ELEM + DL_RULE_ATTRS_BAR_HEIGHT, 2, 4, false},
      {dt::dl_rule_attr_height::address, ELEM + DL_RULE_ATTRS_BAR_HEIGHT, 4, 4, false},
      {dt::dl_rule_attr_height::address, ELEM + DL_RULE_ATTRS_BAR_HEIGHT, 5, 5, false},
      {dt::dl_rule_attr_height::address, ELEM + DL_RULE_ATTRS_BAR_HEIGHT, 0x10002, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fn << " " << c.number);
    log.clear();
    // Fills the field and the bytes after it with a pattern, so that a store wider than the field
    // shows up in the neighbour checked below.
    psp_store_u32(DOC + c.field, 0xAAAAAAAA);
    numbers = {c.number};
    EXPECT_EQ(handle(c.fn), 0u);
    EXPECT_EQ(log, (Log{"read_number"}));
    if (c.byte) {
      EXPECT_EQ(u8at(c.field), c.stored);
      // The next byte must be intact: a halfword store of 300 would have put other data here.
      EXPECT_EQ(u8at(c.field + 1), 0xAAu);
    } else {
      EXPECT_EQ(u16at(c.field), c.stored);
      EXPECT_EQ(u16at(c.field + 2), 0xAAAAu);
    }
  }
}

// Begin and end together log the same three steps as the default handler does alone. The pending
// text is laid out first, so it comes before the image in the document.
TEST_F(MarkupElementsTest, ImageElements) {
  run_text("before");
  handle(dt::dl_tag_image_begin::address);
  handle(dt::dl_tag_image_end::address);
  run_text("x");
  handle(dt::dl_tag_image_default::address);
  // The second text is read into its field and then decoded in place, so the decode line must
  // carry the absolute address of that same field.
  values = {"a&amp;b"};
  handle(dt::dl_attr_image_text_b::address);
  EXPECT_EQ(log, (Log{"layout:before 0", "image_reset", "image_place", "layout:x 0", "image_reset", "image_place",
                      "read " + hex(ELEM + DL_IMAGE_ATTRS_SECOND_TEXT) + " 100 0",
                      "decode " + hex(DOC + ELEM + DL_IMAGE_ATTRS_SECOND_TEXT)}));
  // The decode is only logged here and the entity stays as written. What this test covers is the
  // address handed over, not the decoding.
  EXPECT_EQ(text(ELEM + DL_IMAGE_ATTRS_SECOND_TEXT), "a&amp;b");
}

TEST_F(MarkupElementsTest, MapAndAreaRecords) {
  write(DOC + DL_DOC_STATE_ANCHOR_NAME, "map");
  // Non-zero bytes on both sides of the 256-byte limit show where the clearing stops: offset 255
  // must become 0 and offset 256 must stay 2.
  psp_store_u8(DOC + DL_DOC_STATE_ANCHOR_NAME + 255, 1);
  psp_store_u8(DOC + DL_DOC_STATE_ANCHOR_NAME + 256, 2);
  handle(dt::dl_tag_map_end::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_ANCHOR_NAME), 0u);
  EXPECT_EQ(u8at(DL_DOC_STATE_ANCHOR_NAME + 255), 0u);
  EXPECT_EQ(u8at(DL_DOC_STATE_ANCHOR_NAME + 256), 2u);
  // Fills 800 bytes, eight more than the 792 that the area start clears, so the end of the cleared
  // range can be seen from both sides.
  for (u32 i = 0; i < 800; ++i) psp_store_u8(DOC + ELEM + i, 0x5A);
  handle(dt::dl_tag_area_begin::address);
  EXPECT_EQ(u8at(ELEM), 0u);
  EXPECT_EQ(u8at(ELEM + 791), 0u);
  EXPECT_EQ(u8at(ELEM + 792), 0x5Au);
}

// Digits build up a number, a comma moves on to the next field and other characters are skipped.
// The tests give four fields a known filler, so a coordinate that was not reached can be told from
// one stored as 0.
TEST_F(MarkupElementsTest, AreaCoordinates) {
  // Examples: "1a2" gives 12 because the letter is skipped, "5,,7" stores 0 for the empty middle
  // part and leaves the fourth field alone, "70000" wraps to 4464, and an empty value stores
  // nothing.
  const struct {
    const char* value;
    u32 c[4];
  } cases[] = {{"10,20,30,40", {10, 20, 30, 40}}, {"5,,7", {5, 0, 7, 0x7777}}, {"1,2,3,4,5", {1, 2, 3, 4}},
               {"1a2", {12, 0x7777, 0x7777, 0x7777}}, {"70000", {4464, 0x7777, 0x7777, 0x7777}},
               {"1,2,3,4,", {1, 2, 3, 4}},         {",9", {0, 9, 0x7777, 0x7777}}, {"", {0x7777, 0x7777, 0x7777, 0x7777}}};
  const u32 fields[] = {DL_IMAGE_ATTRS_X0, DL_IMAGE_ATTRS_Y0, DL_IMAGE_ATTRS_X1, DL_IMAGE_ATTRS_Y1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    for (u32 f : fields) psp_store_u16(DOC + ELEM + f, 0x7777);
    // Guard halfword behind the fourth coordinate. With "1,2,3,4,5" or a trailing comma, a store
    // that did not stop after four would land here.
    psp_store_u16(DOC + ELEM + DL_IMAGE_ATTRS_Y1 + 2, 0x7777);
    values = {c.value};
    EXPECT_EQ(handle(dt::dl_attr_area_coords::address), 0u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(u16at(ELEM + fields[i]), c.c[i]) << i;
    EXPECT_EQ(u16at(ELEM + DL_IMAGE_ATTRS_Y1 + 2), 0x7777u);
  }
}

// The area end folds the shape through a lookup table in place and registers the area only when
// the result equals the whole reference text. "rectx" is therefore refused although it starts with
// "rect".
TEST_F(MarkupElementsTest, AreaEndRegistersTheOneShape) {
  // The table and the reference word live in emulated memory, so the test fills them itself. Only
  // A to Z are changed, by adding 32: 'R' (82) becomes 'r' (114).
  for (u32 i = 0; i < 256; ++i) psp_store_u8(DL_FOLD_TABLE + i, static_cast<u8>(i >= 'A' && i <= 'Z' ? i + 32 : i));
  write(DL_AREA_SHAPE_TEXT, "rect");
  const struct {
    const char* shape;
    bool registered;
  } cases[] = {{"RECT", true}, {"rect", true}, {"Rect", true}, {"circle", false}, {"rectx", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    log.clear();
    // Clears all 16 bytes first, so that a shorter shape does not leave letters of the previous
    // case behind its terminator.
    for (u32 i = 0; i < 16; ++i) psp_store_u8(DOC + ELEM + DL_IMAGE_ATTRS_SHAPE + i, 0);
    write(DOC + ELEM + DL_IMAGE_ATTRS_SHAPE, c.shape);
    psp_store_u8(DOC + ELEM + DL_IMAGE_ATTRS_SHAPE + 15, 'Q');  // folded with the rest
    psp_store_u8(DOC + ELEM + DL_IMAGE_ATTRS_SHAPE + 16, 'Q');  // beyond the shape: kept
    EXPECT_EQ(handle(dt::dl_tag_area_end::address), 0u);
    EXPECT_EQ(log, c.registered ? Log{"area"} : Log{});
    // The 'Q' lies behind the terminator and is still folded: the handler goes over all 16 bytes
    // and does not stop at the end of the string.
    EXPECT_EQ(u8at(ELEM + DL_IMAGE_ATTRS_SHAPE + 15), 'q');
    EXPECT_EQ(u8at(ELEM + DL_IMAGE_ATTRS_SHAPE + 16), 'Q');
  }
}

TEST_F(MarkupElementsTest, ControlStartKindAndFinish) {
  run_text("label");
  handle(dt::dl_ctl_begin::address);
  // Order matters: the open entry or block text is closed off and the label laid out before the
  // element attributes are reset for the new control.
  EXPECT_EQ(log, (Log{"close_open " + hex(CURSOR) + " " + hex(DOC + RUN), "layout:label 0", "elem_reset"}));
  log.clear();
  // The number the keyword lookup is made to answer with. The handler stores it as the kind,
  // whatever the text was.
  keyword = 5;
  values = {"Text", "", NO_VALUE};
  handle(dt::dl_ctl_attr_kind::address);
  // The kind text goes through a buffer and not into the element. The lookup then gets that text,
  // the table address and 9.
  EXPECT_EQ(log, (Log{"read_cleared f540 100 0", "keyword:Text " + hex(DL_CTL_KIND_KEYWORDS) + " 9"}));
  EXPECT_EQ(u8at(ELEM + DL_CONTROL_ATTRS_KIND), 5u);
  handle(dt::dl_ctl_attr_kind::address);
  handle(dt::dl_ctl_attr_kind::address);
  EXPECT_EQ(u8at(ELEM + DL_CONTROL_ATTRS_KIND), 5u);
  // Defaults of kinds 2 and 3 without a value; a value keeps them out.
  write(DL_CTL_DEFAULT_TEXT_2, "Submit");
  write(DL_CTL_DEFAULT_TEXT_3, "Reset");
  // Each row starts with "mine" in the value field. Only kind 2 or 3 with the given flag at 0 has
  // it replaced by the default, and kind 1 has no default, so "mine" stays.
  const struct {
    u32 kind, given;
    const char* want;
  } cases[] = {{2, 0, "Submit"}, {3, 0, "Reset"}, {1, 0, "mine"}, {2, 1, "mine"}, {3, 1, "mine"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.given);
    log.clear();
    write(DOC + ELEM + DL_CONTROL_ATTRS_VALUE, "mine");
    psp_store_u8(DOC + ELEM + DL_CONTROL_ATTRS_KIND, static_cast<u8>(c.kind));
    psp_store_u8(DOC + ELEM + DL_CONTROL_ATTRS_VALUE_GIVEN, static_cast<u8>(c.given));
    EXPECT_EQ(handle(dt::dl_ctl_finish::address), 0u);
    EXPECT_EQ(text(ELEM + DL_CONTROL_ATTRS_VALUE), c.want);
    // The control is placed once per finish, whether or not a default was filled in.
    EXPECT_EQ(log, (Log{"ctl_place"}));
  }
  log.clear();
  run_text("");
  psp_store_u8(DOC + ELEM + DL_CONTROL_ATTRS_VALUE_GIVEN, 0);
  psp_store_u8(DOC + ELEM + DL_CONTROL_ATTRS_KIND, 0);
  // One handler does the work of begin and finish: its log is the three begin steps followed by
  // the placing. Kind 0 and an empty run keep default texts and pending text out of the picture.
  handle(dt::dl_ctl_begin_finish::address);
  EXPECT_EQ(log, (Log{"close_open " + hex(CURSOR) + " " + hex(DOC + RUN), "layout: 0", "elem_reset", "ctl_place"}));
}

TEST_F(MarkupElementsTest, ControlValueTextsFlagAndExtra) {
  values = {NO_VALUE};
  handle(dt::dl_ctl_attr_value::address);
  EXPECT_EQ(u8at(ELEM + DL_CONTROL_ATTRS_VALUE_GIVEN), 1u);  // whatever was read
  values = {"x&lt;y", "p&gt;q"};
  handle(dt::dl_ctl_attr_value::address);
  handle(dt::dl_ctl_attr_text3::address);
  EXPECT_EQ(log.back(), "decode " + hex(DOC + ELEM + DL_CONTROL_ATTRS_PICTURE_TEXT_B));
  // The value and the third text each log a read and then a decode, so the last four lines are
  // read, decode, read, decode, and the third from the end is the decode of the value.
  EXPECT_EQ(log[log.size() - 3], "decode " + hex(DOC + ELEM + DL_CONTROL_ATTRS_VALUE));
  EXPECT_EQ(text(ELEM + DL_CONTROL_ATTRS_VALUE), "x&lt;y");
  EXPECT_EQ(text(ELEM + DL_CONTROL_ATTRS_PICTURE_TEXT_B), "p&gt;q");
  handle(dt::dl_ctl_attr_flag::address);
  EXPECT_EQ(u8at(ELEM + DL_CONTROL_ATTRS_CHECKED), 1u);
  log.clear();
  psp_store_u8(DOC + ELEM + DL_CONTROL_ATTRS_PICTURE_OPTION, 9);
  // One number serves both calls below. With the switch off the handler returns without reading,
  // so the number is still queued when the switch is on, and 0x1FE is then cut to the byte 0xFE.
  numbers = {0x1FE};
  handle(dt::dl_ctl_attr_extra::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(u8at(ELEM + DL_CONTROL_ATTRS_PICTURE_OPTION), 9u);
  psp_store_u8(DOC + DL_DOC_STATE_PARSER_SWITCH, 1);
  handle(dt::dl_ctl_attr_extra::address);
  EXPECT_EQ(u8at(ELEM + DL_CONTROL_ATTRS_PICTURE_OPTION), 0xFEu);
}

TEST_F(MarkupElementsTest, RequestElements) {
  // Fills the request state with non-zero bytes, so the test can tell what the request start
  // clears from what it leaves.
  for (u32 i = 0; i < 280; ++i) psp_store_u8(DOC + DL_DOC_STATE_REQUEST_TEXT + i, 0x33);
  run_text("t");
  handle(dt::dl_tag_request_begin::address);
  // The pending text is laid out with mode 2, where images and controls use 0.
  EXPECT_EQ(log, (Log{"layout:t 2"}));
  EXPECT_EQ(u8at(DL_DOC_STATE_PARSER_BYTE_B), 0u);
  // Byte 274 keeps its filler, so the clearing must end before it.
  EXPECT_EQ(u8at(DL_DOC_STATE_REQUEST_TEXT + 274), 0x33u);
  write(DL_REQUEST_MARK_TEXT, "mark");
  // "MARKED" is accepted against "mark": neither the letter case nor the extra letters at the end
  // prevent the match.
  values = {"MARKED", "other"};
  handle(dt::dl_attr_request_mark::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_PARSER_BYTE_A), 1u);
  handle(dt::dl_attr_request_mark::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_PARSER_BYTE_A), 1u);  // left as it was
  // With the feature switch off the kind and fields change nothing and read nothing.
  log.clear();
  for (u32 fn : std::initializer_list<u32>{dt::dl_attr_request_kind_1::address, dt::dl_attr_request_field_a::address,
                                           dt::dl_attr_request_field_b::address})
    handle(fn);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(u8at(DL_DOC_STATE_PARSER_BYTE_B), 0u);
  psp_store_u8(DOC + DL_DOC_STATE_PARSER_SWITCH, 1);
  const u32 kinds[] = {dt::dl_attr_request_kind_1::address, dt::dl_attr_request_kind_2::address,
                       dt::dl_attr_request_kind_3::address};
  // With the switch on, the three handlers store 1, 2 and 3. They read no value, since the log
  // further down contains nothing but the two field reads.
  for (u32 k = 0; k < 3; ++k) {
    handle(kinds[k]);
    EXPECT_EQ(u8at(DL_DOC_STATE_PARSER_BYTE_B), k + 1);
  }
  values = {"ABCDEFGHIJ", "xy"};
  handle(dt::dl_attr_request_field_a::address);
  handle(dt::dl_attr_request_field_b::address);
  EXPECT_EQ(log, (Log{"read " + hex(DL_DOC_STATE_REQUEST_FIELD_A) + " 8 1", "read " + hex(DL_DOC_STATE_REQUEST_FIELD_B) + " 8 1"}));
  // The fields are read with a capacity of 8 and folding on, so ten capitals come back as seven
  // lower-case letters.
  EXPECT_EQ(text(DL_DOC_STATE_REQUEST_FIELD_A), "abcdefg");
}

// The request end picks a prefix by the kind byte, joins it with the request text and hands the
// result, with both fields, to dl_open_kind19. It acts only while the output switch is on.
TEST_F(MarkupElementsTest, RequestEndJoinsPrefixAndText) {
  write(DL_REQUEST_PREFIX_1, "one:");
  write(DL_REQUEST_PREFIX_2, "two:");
  write(DL_REQUEST_PREFIX_3, "three:");
  // Logs the joined text, the second argument as a number and the two field strings, so a single
  // line shows everything that was handed over.
  fake_fn(dt::dl_open_kind19::address, [this] {
    log.push_back("kind19 " + read(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + read(reg(R_A2)) + " " + read(reg(R_A3)));
  });
  write(DOC + DL_DOC_STATE_REQUEST_TEXT, "req");
  write(DOC + DL_DOC_STATE_REQUEST_FIELD_A, "fa");
  write(DOC + DL_DOC_STATE_REQUEST_FIELD_B, "fb");
  psp_store_u8(DOC + DL_DOC_STATE_PARSER_BYTE_A, 1);
  handle(dt::dl_tag_request_end::address);  // not building: nothing
  EXPECT_TRUE(log.empty());
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  // Indexed by kind. Kinds 1 to 3 have a prefix, while 0 and 4, on either side of that range, pass
  // the text on as it is.
  const char* want[] = {"req", "one:req", "two:req", "three:req", "req"};
  for (u32 kind = 0; kind < 5; ++kind) {
    SCOPED_TRACE(kind);
    log.clear();
    // Old text in the token buffer must not show up in the result, including for the kinds that
    // have no prefix.
    write(DOC + DL_DOC_STATE_TOKEN_BUFFER, "stale");
    psp_store_u8(DOC + DL_DOC_STATE_PARSER_BYTE_B, static_cast<u8>(kind));
    EXPECT_EQ(handle(dt::dl_tag_request_end::address), 0u);
    EXPECT_EQ(log, (Log{std::string("kind19 ") + want[kind] + " 1 fa fb"}));
  }
  // A prefix and a long text are cut to 255 characters, terminated whatever the scratch held.
  for (u32 i = 0; i < 256; ++i) psp_store_u8(DOC + DL_DOC_STATE_TOKEN_BUFFER + i, 'Z');
  write(DOC + DL_DOC_STATE_REQUEST_TEXT, std::string(254, 'r'));
  psp_store_u8(DOC + DL_DOC_STATE_PARSER_BYTE_B, 3);
  log.clear();
  handle(dt::dl_tag_request_end::address);
  // "three:" takes 6 characters, so 249 of the 254 letters fit: 6 + 249 = 255.
  EXPECT_EQ(log, (Log{"kind19 three:" + std::string(249, 'r') + " 1 fa fb"}));
}

// Follows one list from opening to closing. The list flag and the entry flag decide which text
// runs are handed to the list, and the log gathered over all the steps is checked at the end.
TEST_F(MarkupElementsTest, ChoiceListsAndEntries) {
  run_text("before");
  handle(dt::dl_choice_open::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LIST_OPEN), 1u);
  run_text("one");
  // Filler that shows the extent of the clearing: the entry start zeroes the option value up to
  // offset 256 and leaves offset 257.
  for (u32 i = 0; i < 260; ++i) psp_store_u8(DOC + DL_DOC_STATE_OPTION_VALUE + i, 0x44);
  handle(dt::dl_choice_entry_open::address);  // nothing open yet: nothing handed on
  EXPECT_EQ(u8at(DL_DOC_STATE_OPTION_OPEN), 1u);
  EXPECT_EQ(u8at(DL_DOC_STATE_OPTION_VALUE + 256), 0u);
  EXPECT_EQ(u8at(DL_DOC_STATE_OPTION_VALUE + 257), 0x44u);
  EXPECT_EQ(text(RUN), "");
  run_text("first");
  handle(dt::dl_choice_entry_begin::address);  // closes the first with its text, keeps the run
  EXPECT_EQ(text(RUN), "first");
  run_text("second");
  handle(dt::dl_choice_entry_end::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_OPTION_OPEN), 0u);
  handle(dt::dl_choice_entry_end::address);  // without an open entry it still hands the run on
  run_text("tail");
  handle(dt::dl_choice_close::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LIST_OPEN), 0u);
  EXPECT_EQ(text(RUN), "");
  const std::string close_open = "close_open " + hex(CURSOR) + " " + hex(DOC + RUN);
  const std::string run = "entry_add " + hex(DOC + RUN);
  // The three runs come from the entry start that closed "first", the entry end for "second" and
  // the extra entry end. "tail" adds none, because no entry is open when the list closes.
  EXPECT_EQ(log, (Log{close_open, "layout:before 0", "start_list", run, run, run, "finish_list"}));
  log.clear();
  for (u32 i = 0; i < 260; ++i) psp_store_u8(DOC + DL_DOC_STATE_LIST_NAME + i, 0x44);
  // This begin clears the list name up to offset 257 and leaves the list closed, so the name
  // attribute can be read before dl_choice_start opens the list.
  handle(dt::dl_choice_begin::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LIST_NAME + 257), 0u);
  EXPECT_EQ(u8at(DL_DOC_STATE_LIST_NAME + 258), 0x44u);
  EXPECT_EQ(u8at(DL_DOC_STATE_LIST_OPEN), 0u);
  handle(dt::dl_choice_start::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LIST_OPEN), 1u);
  EXPECT_EQ(log, (Log{close_open, "layout: 0", "start_list"}));
  // The entry closer on its own: only an open entry is handed on.
  log.clear();
  reg(R_A0) = 0x09B50000;
  call(dt::dl_choice_entry_close::address);
  psp_store_u8(DOC + DL_DOC_STATE_OPTION_OPEN, 1);
  // The argument register is loaded again because the first call may have changed it. The address
  // is passed through unchanged to entry_add.
  reg(R_A0) = 0x09B50000;
  call(dt::dl_choice_entry_close::address);
  EXPECT_EQ(log, (Log{"entry_add 9b50000"}));
  EXPECT_EQ(u8at(DL_DOC_STATE_OPTION_OPEN), 0u);
}

// The link state follows the attributes: 0 for no target, 1 for a target starting with '#', 2 for
// another document and 3 for an anchor. The text is laid out under whatever state is set at that
// moment, so the order of the state changes matters.
TEST_F(MarkupElementsTest, LinkTargetsAnchorsAndClose) {
  // Starts with leftovers of an earlier link, which the link start has to clear.
  psp_store_u8(DOC + DL_DOC_STATE_LINK_STATE, 2);
  psp_store_u8(DOC + DL_DOC_STATE_LINK_PREFIX_ON, 1);
  psp_store_u8(DOC + DL_DOC_STATE_LINK_STYLE_COUNT, 4);
  write(DOC + DL_DOC_STATE_SECOND_LINK_TEXT, "x");
  run_text("before");
  fake_fn(dt::dl_layout_step::address, [this] {
    log.push_back("layout:" + read(reg(R_A0)) + " " + hex(reg(R_A1)) + " kind " + hex(u8at(DL_DOC_STATE_LINK_STATE)));
    psp_store_u8(reg(R_A0), 0);
  });
  handle(dt::dl_link_begin::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LINK_PREFIX_ON), 0u);
  EXPECT_EQ(u8at(DL_DOC_STATE_LINK_STYLE_COUNT), 0u);
  EXPECT_EQ(u8at(DL_DOC_STATE_SECOND_LINK_TEXT), 0u);
  // One value for each of the five target calls below, in order. The last one is an attribute
  // without a value and leaves the state as the call before set it.
  values = {"", "#top", "page.htm", "#", NO_VALUE};
  handle(dt::dl_link_attr_target::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LINK_STATE), 0u);
  handle(dt::dl_link_attr_target::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LINK_STATE), 1u);
  // The '#' is kept as part of the stored place.
  EXPECT_EQ(text(DL_DOC_STATE_PLACE_TARGET), "#top");
  handle(dt::dl_link_attr_target::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LINK_STATE), 2u);
  EXPECT_EQ(text(DL_DOC_STATE_DOC_TARGET), "page.htm");
  // The two kinds of target have separate fields, so storing a document target does not disturb
  // the earlier place.
  EXPECT_EQ(text(DL_DOC_STATE_PLACE_TARGET), "#top");
  handle(dt::dl_link_attr_target::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LINK_STATE), 1u);
  EXPECT_EQ(text(DL_DOC_STATE_PLACE_TARGET), "#");
  handle(dt::dl_link_attr_target::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LINK_STATE), 1u);
  values = {"", "here"};
  handle(dt::dl_link_attr_anchor::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LINK_STATE), 1u);
  handle(dt::dl_link_attr_anchor::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LINK_STATE), 3u);
  EXPECT_EQ(log.back(), "anchor " + hex(DOC + DL_DOC_STATE_TOKEN_BUFFER));
  // State 0 rather than the leftover 2: the start resets the state before it lays out the text in
  // front of the link, so that text does not become part of a link.
  EXPECT_EQ(log.front(), "layout:before 0 kind 0");
  // Flag and extra only with the feature switch.
  values = {"extra-value-longer-than-16"};
  handle(dt::dl_link_attr_flag::address);
  handle(dt::dl_link_attr_extra::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LINK_PREFIX_ON), 0u);
  EXPECT_EQ(u8at(DL_DOC_STATE_SECOND_LINK_TEXT), 0u);
  psp_store_u8(DOC + DL_DOC_STATE_PARSER_SWITCH, 1);
  handle(dt::dl_link_attr_flag::address);
  handle(dt::dl_link_attr_extra::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_LINK_PREFIX_ON), 1u);
  // Cut to 14 characters, two fewer than the 16-byte capacity.
  EXPECT_EQ(text(DL_DOC_STATE_SECOND_LINK_TEXT), "extra-value-lo");
  // The close lays the text out without its trailing spaces, still as the link.
  const struct {
    const char* run;
    const char* laid;
  } cases[] = {{"link  ", "link"}, {"   ", ""}, {"a\t ", "a\t"}, {"", ""}, {" b", " b"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.run);
    log.clear();
    psp_store_u8(DOC + DL_DOC_STATE_LINK_STATE, 2);
    run_text(c.run);
    handle(dt::dl_link_close::address);
    EXPECT_EQ(log, (Log{std::string("layout:") + c.laid + " 0 kind 2"}));
    // The state is dropped only after the layout, which still saw 2. Clearing it earlier would lay
    // the link's own text out as plain text.
    EXPECT_EQ(u8at(DL_DOC_STATE_LINK_STATE), 0u);
  }
}

TEST_F(MarkupElementsTest, Rules) {
  run_text("t");
  handle(dt::dl_rule_plain::address);
  EXPECT_EQ(u16at(ELEM + DL_RULE_ATTRS_BAR_HEIGHT), 4u);
  EXPECT_EQ(u16at(ELEM + DL_RULE_ATTRS_BAR_WIDTH), 0u);
  // Puts other values in, so the 4 and 0 checked next must come from dl_rule_begin and not from
  // the plain rule before it.
  psp_store_u16(DOC + ELEM + DL_RULE_ATTRS_BAR_HEIGHT, 9);
  psp_store_u16(DOC + ELEM + DL_RULE_ATTRS_BAR_WIDTH, 9);
  handle(dt::dl_rule_begin::address);
  EXPECT_EQ(u16at(ELEM + DL_RULE_ATTRS_BAR_HEIGHT), 4u);
  EXPECT_EQ(u16at(ELEM + DL_RULE_ATTRS_BAR_WIDTH), 0u);
  handle(dt::dl_rule_finish::address);
  // The plain rule accounts for the first two lines, the begin for the third and the finish for
  // the last two. The rule argument is 0 while the width is 0.
  EXPECT_EQ(log, (Log{"layout:t 2", "rule 0", "layout: 2", "layout: 2", "rule 0"}));
  // The parsed number is cut to a halfword first and then raised to at least 2: 70000 becomes
  // 4464, and 0x10001 becomes 1 and then 2.
  const struct {
    const char* value;
    u32 parsed, width;
  } cases[] = {{"50%", 232, 232}, {"0", 0, 2}, {"1", 1, 2}, {"2", 2, 2}, {"70000", 70000, 4464}, {"x", 0x10001, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    log.clear();
    values = {c.value};
    numbers = {c.parsed};
    handle(dt::dl_rule_attr_width::address);
    EXPECT_EQ(log, (Log{"read_cleared f540 100 0", std::string("parse_size:") + c.value + " 0"}));
    EXPECT_EQ(u16at(ELEM + DL_RULE_ATTRS_BAR_WIDTH), c.width);
  }
  log.clear();
  values = {""};
  handle(dt::dl_rule_attr_width::address);
  EXPECT_EQ(u16at(ELEM + DL_RULE_ATTRS_BAR_WIDTH), 2u);
  handle(dt::dl_rule_finish::address);
  // An empty value skips the size parser, and with a width of 2 stored the rule is placed with 1
  // instead of 0.
  EXPECT_EQ(log, (Log{"read_cleared f540 100 0", "layout: 2", "rule 1"}));
}

// Both openers close what is open, lay out the text, reset the attributes and push a block. The
// second also sets the block up. A failing close or push ends the sequence with -1.
TEST_F(MarkupElementsTest, BlockOpeners) {
  current(7);
  run_text("txt");
  EXPECT_EQ(handle(dt::dl_tag_block_open::address), 0u);
  const std::string close_open = "close_open " + hex(CURSOR) + " " + hex(DOC + RUN);
  const std::string close_for = "close_for " + hex(CURSOR) + " " + hex(RUN) + " 1";
  EXPECT_EQ(log, (Log{close_open, close_for, "layout:txt 2", "attrs_reset", "block_push 1"}));
  log.clear();
  EXPECT_EQ(handle(dt::dl_tag_block_open_setup::address), 0u);  // the set-up's -1 is not passed on
  EXPECT_EQ(log, (Log{close_open, close_for, "layout: 2", "attrs_reset", "block_push 1", "metrics 0",
                      "apply " + hex(block(7)), "text_record " + hex(DOC + ELEM + DL_TABLE_ATTRS_BACKGROUND),
                      "finish " + hex(block(7))}));
  for (u32 fn : std::initializer_list<u32>{dt::dl_tag_block_open::address, dt::dl_tag_block_open_setup::address}) {
    SCOPED_TRACE(fn);
    log.clear();
    close_result = 0xFFFFFFFF;
    EXPECT_EQ(handle(fn), 0xFFFFFFFFu);
    // A failed close stops the handler before the layout, so the pending text and the attributes
    // are left alone.
    EXPECT_EQ(log, (Log{close_open, close_for}));
    close_result = 0;
    push_result = 0x80000000;
    log.clear();
    EXPECT_EQ(handle(fn), 0xFFFFFFFFu);
    // The push is the last entry, so no set-up step runs on a block that could not be made.
    EXPECT_EQ(log.back(), "block_push 1");
    push_result = 0;
    EXPECT_EQ(handle(fn), 0u);
  }
}

TEST_F(MarkupElementsTest, BlockSetupTakesTheCurrentBlock) {
  current(2);
  // Font 3 has to come back as the argument of the metrics call, which shows that the set-up reads
  // it from the current block.
  psp_store_u8(block(2) + DL_BLOCK_FONT, 3);
  psp_store_u8(DOC + DL_DOC_STATE_RUN_START, 1);
  reg(R_A0) = CURSOR;
  reg(R_A1) = DOC + RUN;
  call(dt::dl_block_setup::address);
  EXPECT_EQ(reg(R_V0), 0xFFFFFFFFu);  // the completion's result
  EXPECT_EQ(u8at(DL_DOC_STATE_RUN_START), 0u);
  EXPECT_EQ(log, (Log{"metrics 3", "apply " + hex(block(2)),
                      "text_record " + hex(DOC + ELEM + DL_TABLE_ATTRS_BACKGROUND), "finish " + hex(block(2))}));
}

// Each handler reads its value in every pass but stores it only when the pass mode is 0xF6. Other
// passes leave the attribute fields as they were.
TEST_F(MarkupElementsTest, BlockAttributesAreTakenOnlyWhileMeasuring) {
  // For the border, a text starting with a digit stores the number plus one, cut to a byte, except
  // that 0 stays 0: 2 gives 3, 510 gives 0xFF and 511 wraps to 0. Other texts give 2, and ':' and
  // '/' are the characters just outside '0' to '9'. A bad colour becomes 0xFFFFFFFF for the first
  // colour and 0 for the second.
  const struct {
    u32 fn, field, size;  // size: 2 halfword, 4 word, 1 byte
    u32 parsed;
    const char* value;
    u32 want;
  } cases[] = {
      {dt::dl_attr_block_num_a::address, DL_TABLE_ATTRS_MARGIN, 2, 7, "7", 7},
      {dt::dl_attr_block_num_b::address, DL_TABLE_ATTRS_SPACING, 2, 0x12345, "9", 0x2345},
      {dt::dl_attr_block_height::address, DL_TABLE_ATTRS_HEIGHT, 2, 30, "30", 30},
      {dt::dl_attr_block_width::address, DL_TABLE_ATTRS_WIDTH, 2, 150, "50%", 150},
      {dt::dl_attr_block_colour_a::address, DL_TABLE_ATTRS_COLOUR, 4, 0, "#00FF00", 0xFF00},
      {dt::dl_attr_block_colour_a::address, DL_TABLE_ATTRS_COLOUR, 4, 0, "bad", 0xFFFFFFFF},
      {dt::dl_attr_block_colour_b::address, DL_TABLE_ATTRS_SECOND_COLOUR, 4, 0, "#0000FF", 0xFF},
      {dt::dl_attr_block_colour_b::address, DL_TABLE_ATTRS_SECOND_COLOUR, 4, 0, "bad", 0},
      {dt::dl_attr_block_frame::address, DL_TABLE_ATTRS_BORDER, 1, 0, "yes", 2},
      {dt::dl_attr_block_frame::address, DL_TABLE_ATTRS_BORDER, 1, 0, "0", 0},
      {dt::dl_attr_block_frame::address, DL_TABLE_ATTRS_BORDER, 1, 2, "2", 3},
      {dt::dl_attr_block_frame::address, DL_TABLE_ATTRS_BORDER, 1, 0x1FF, "511", 0},
      {dt::dl_attr_block_frame::address, DL_TABLE_ATTRS_BORDER, 1, 0x1FE, "510", 0xFF},
      {dt::dl_attr_block_frame::address, DL_TABLE_ATTRS_BORDER, 1, 0, ":", 2},
      {dt::dl_attr_block_frame::address, DL_TABLE_ATTRS_BORDER, 1, 0, "/", 2},
  };
  current(1);
  // Gives block 1 an enclosing block 300 wide, which the width handler uses as its percentage
  // base.
  psp_store_u32(block(1) + DL_BLOCK_PARENT, block(0));
  psp_store_u16(block(0) + DL_BLOCK_WIDTH, 300);
  auto load = [](u32 at, u32 size) { return size == 1 ? psp_load_u8(at) : size == 2 ? psp_load_u16(at) : psp_load_u32(at); };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fn << " " << c.value);
    for (u32 pass : {1u, 0u, 0xF6u}) {
      log.clear();
      psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, static_cast<u8>(pass));
      psp_store_u32(DOC + ELEM + c.field, 0xCDCDCDCD);
      values = {c.value};
      numbers = {c.parsed};
      EXPECT_EQ(handle(c.fn), 0u);
      EXPECT_EQ(log.front(), "read_cleared f540 100 0");
      EXPECT_EQ(load(DOC + ELEM + c.field, c.size), pass == 0xF6 ? c.want : load(DOC + ELEM + c.field, c.size) | 0)
          << pass;
      // Outside the storing pass the read is the only call made, and the whole word still holds
      // its filler.
      if (pass != 0xF6) {
        EXPECT_EQ(log.size(), 1u);
        EXPECT_EQ(psp_load_u32(DOC + ELEM + c.field), 0xCDCDCDCDu);
      }
    }
  }
  // The width's percentage base: the enclosing block's width, 0 without one.
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);
  log.clear();
  values = {"50%"};
  numbers = {232};
  handle(dt::dl_attr_block_width::address);
  // 12c is 300 in hex, the width of block 0. The base comes from the parent and not from the
  // current block.
  EXPECT_EQ(log.back(), "parse_size:50% 12c");
  psp_store_u32(block(1) + DL_BLOCK_PARENT, 0);
  values = {"50%"};
  handle(dt::dl_attr_block_width::address);
  EXPECT_EQ(log.back(), "parse_size:50% 0");
  // An empty value stores nothing even while measuring.
  psp_store_u16(DOC + ELEM + DL_TABLE_ATTRS_SPACING, 2);
  values = {""};
  handle(dt::dl_attr_block_num_b::address);
  EXPECT_EQ(u16at(ELEM + DL_TABLE_ATTRS_SPACING), 2u);
}

// The high half of the centring byte counts the open centred regions and the low half holds other
// bits, here 5, which must survive each change. One region adds 0x10, so 0x05 becomes 0x15 and
// then 0x25.
TEST_F(MarkupElementsTest, AlignmentRegionsCountCentring) {
  current(3);
  const u32 centring = block(3) + DL_BLOCK_CENTRING;
  psp_store_u8(centring, 0x05);
  // Opens a region and gives it an alignment. The number is the keyword lookup's answer: 2 is
  // centring, and 1 is an alignment that is not counted.
  auto start = [this](u32 value) {
    handle(dt::dl_tag_align_begin::address);
    keyword = value;
    values = {"center"};
    handle(dt::dl_attr_align::address);
  };
  run_text("before");
  start(2);
  EXPECT_EQ(log.front(), "layout:before 0");  // the start lays the text before it out
  EXPECT_EQ(psp_load_u8(centring), 0x15u);
  start(2);
  EXPECT_EQ(psp_load_u8(centring), 0x25u);
  handle(dt::dl_tag_align_end::address);
  EXPECT_EQ(psp_load_u8(centring), 0x15u);
  start(1);  // not centring: no count, and its end does not lower it
  EXPECT_EQ(psp_load_u8(centring), 0x15u);
  // The end looks at the entry of the region it closes. That one was not centring, so the two
  // outer centred regions stay correctly counted at one remaining.
  handle(dt::dl_tag_align_end::address);
  EXPECT_EQ(psp_load_u8(centring), 0x15u);
  handle(dt::dl_tag_align_end::address);
  EXPECT_EQ(psp_load_u8(centring), 0x05u);
  EXPECT_EQ(u8at(DL_DOC_STATE_ANCHOR_SEARCH), 0u);
  // No cell is placed in this test. The next test sets the open depth to 1, and there a centring
  // start does place one.
  EXPECT_TRUE(std::find(log.begin(), log.end(), "place " + hex(DOC + DL_DOC_STATE_CELL_CURSOR)) == log.end());
  // An end with nothing open clears the count; a start without a value leaves it.
  psp_store_u8(centring, 0x35);
  handle(dt::dl_tag_align_end::address);
  EXPECT_EQ(psp_load_u8(centring), 0x05u);
  // Its entry starts clear (the first start left a centring entry there), so its end lowers
  // nothing either.
  psp_store_u8(centring, 0x15);
  handle(dt::dl_tag_align_begin::address);
  values = {""};
  handle(dt::dl_attr_align::address);
  EXPECT_EQ(psp_load_u8(centring), 0x15u);
  handle(dt::dl_tag_align_end::address);
  EXPECT_EQ(psp_load_u8(centring), 0x15u);
  EXPECT_EQ(u8at(DL_DOC_STATE_ANCHOR_SEARCH), 0u);
}

// Goes past both limits: the count has only four bits and stops at 15, and the alignment stack
// records 16 entries. The depth counter goes on to 17, so that each end still matches its start.
TEST_F(MarkupElementsTest, SeventeenCentredRegionsInANestedBlock) {
  current(3);
  const u32 centring = block(3) + DL_BLOCK_CENTRING;
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 1);
  keyword = 2;
  u32 places = 0;
  for (u32 i = 1; i <= 17; ++i) {
    SCOPED_TRACE(i);
    handle(dt::dl_tag_align_begin::address);
    values = {"center"};
    log.clear();
    handle(dt::dl_attr_align::address);
    const bool placed = !log.empty() && log.back() == "place " + hex(DOC + DL_DOC_STATE_CELL_CURSOR);
    places += placed;
    // The sixteenth region is placed although the count is already full. The seventeenth is beyond
    // the stack and is not placed.
    EXPECT_EQ(placed, i <= 16);
    EXPECT_EQ(psp_load_u8(centring) >> 4, i < 15 ? i : 15);
    EXPECT_EQ(u8at(DL_DOC_STATE_ANCHOR_SEARCH), i);
  }
  EXPECT_EQ(places, 16u);
  for (u32 i = 0; i < 17; ++i) handle(dt::dl_tag_align_end::address);
  // Sixteen recorded centring entries are closed against a count of 15, so lowering has to stop at
  // 0. Taking 0x10 from 0x00 would wrap the byte to 0xF0.
  EXPECT_EQ(psp_load_u8(centring), 0u);
  EXPECT_EQ(u8at(DL_DOC_STATE_ANCHOR_SEARCH), 0u);
  // The last of the 16 entries was used, and it still holds 2 because closing a region does not
  // wipe its entry.
  EXPECT_EQ(u8at(DL_DOC_STATE_ALIGN_STACK + 15), 2u);
}

}  // namespace
