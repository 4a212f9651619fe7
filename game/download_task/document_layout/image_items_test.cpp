// Picture items by link state, the recording of named plain pictures, and the regions added at
// the first matching named position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_image_attrs.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_named_pos.h"

namespace {

namespace dt = game::download_task;

// Checks dl_image_emit and dl_named_pos_region_add through fakes that turn the argument registers
// into one line of text per item. SetUp fills the scratch attributes of one picture; emit() then
// places it on a line, and the link state decides between a plain item and a region. The named
// position table joins the two routines: the first appends to it, the second searches it, and the
// tests fill or read its records directly.
constexpr u32 SCRATCH = LayoutTest::DOC + DL_DOC_STATE_SCRATCH;
constexpr u32 EXTENT = LayoutTest::DOC + DL_DOC_STATE_LINE_EXTENTS;

u32 named(u32 i) { return LayoutTest::DOC + DL_DOC_STATE_NAMED_POSITIONS + DL_NAMED_POS_SIZE * i; }

class ImageItemTest : public LayoutTest {
 protected:
  std::vector<std::string> log;
  void SetUp() override {
    LayoutTest::SetUp();
    fake_fn(dt::dl_item_image::address, [this] {
      log.push_back("image " + rect() + " " + text(reg(R_T0)) + "|" + text(reg(R_T1)) + "|" + std::to_string(reg(R_T2)));
    });
    // The first three texts are the source, the link target and the second text, passed as
    // addresses; the last register holds a number, so it is not read as text.
    fake_fn(dt::dl_region_item_add::address, [this] {
      log.push_back("region " + rect() + " " + text(reg(R_T0)) + "|" + text(reg(R_T1)) + "|" + text(reg(R_T2)) + "|" +
                    std::to_string(reg(R_T3)));
    });
    // dl_image_emit takes the target from the token buffer and not from the returned address, so
    // the fake has to write it there.
    fake_fn(dt::dl_link_target_build::address, [this] {
      put(DOC + DL_DOC_STATE_TOKEN_BUFFER, "built");
      reg(R_V0) = DOC + DL_DOC_STATE_TOKEN_BUFFER;
    });
    put(SCRATCH + DL_IMAGE_ATTRS_SOURCE, "pic.png");
    put(SCRATCH + DL_IMAGE_ATTRS_SECOND_TEXT, "alt");
    psp_store_u16(SCRATCH + DL_IMAGE_ATTRS_WIDTH, 40);
    psp_store_u16(SCRATCH + DL_IMAGE_ATTRS_HEIGHT, 25);
    psp_store_u8(SCRATCH + DL_IMAGE_ATTRS_OPTION, 3);
    // The line is 5 higher than the picture, so a picture standing on the bottom starts 5 below
    // the line's top.
    psp_store_u16(EXTENT + DL_LINE_EXTENT_HEIGHT, 30);
    put(DOC + DL_DOC_STATE_PLACE_TARGET, "#here");
  }
  std::string rect() {
    return std::to_string(reg(R_A0)) + "," + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
           std::to_string(reg(R_A3));
  }
  // Passes the left edge, the line's top and the extent record whose height leads to the line's
  // bottom.
  void emit() {
    log.clear();
    reg(R_A0) = 10;
    reg(R_A1) = 100;
    reg(R_A2) = EXTENT;
    call(dt::dl_image_emit::address);
  }
};

TEST_F(ImageItemTest, ItemByLinkState) {
  emit();
  EXPECT_TRUE(log.empty());  // no output
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  struct Case {
    u32 link;
    const char* item;
  } const cases[] = {
      {0, "image 10,105,50,130 pic.png|alt|3"},  // bottom 100 + 30, top 130 - 25
      {1, "region 10,105,50,130 pic.png|#here|alt|3"},
      {2, "region 10,105,50,130 pic.png|built|alt|3"},
  };
  for (const Case& c : cases) {
    psp_store_u8(DOC + DL_DOC_STATE_LINK_STATE, c.link);
    emit();
    EXPECT_EQ(log, std::vector<std::string>{c.item});
  }
  // A link state outside 0 to 2 matches no branch, so neither an item nor a region is added.
  psp_store_u8(DOC + DL_DOC_STATE_LINK_STATE, 3);
  emit();
  EXPECT_TRUE(log.empty());
  // The plain picture above had no name, so it was drawn without being recorded.
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_NAMED_COUNT), 0u);
}

TEST_F(ImageItemTest, NamedPlainPicturesAreRecordedUpToTheTablesEnd) {
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  put(SCRATCH + DL_IMAGE_ATTRS_NAME, "logo");
  // Lies far behind the end of "logo", so it arrives in the record only if the copy has a fixed
  // length and does not stop at the terminator.
  psp_store_u8(SCRATCH + DL_IMAGE_ATTRS_NAME + 255, 0x42);
  emit();
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_NAMED_COUNT), 1u);
  EXPECT_EQ(text(named(0)), "logo");
  EXPECT_EQ(psp_load_u8(named(0) + 255), 0x42u);  // all 256 bytes
  EXPECT_EQ(psp_load_u16(named(0) + DL_NAMED_POS_X), 10u);
  EXPECT_EQ(psp_load_u16(named(0) + DL_NAMED_POS_Y), 105u);
  psp_store_u8(DOC + DL_DOC_STATE_LINK_STATE, 1);
  emit();  // linked: not recorded
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_NAMED_COUNT), 1u);
  psp_store_u8(DOC + DL_DOC_STATE_LINK_STATE, 0);
  psp_store_u8(DOC + DL_DOC_STATE_NAMED_COUNT, 16);
  // A seventeenth record would start here, and copying the name would overwrite this byte.
  psp_store_u8(named(16), 0x77);  // what follows the table
  emit();
  // The full table stops only the recording; the picture item is still added.
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_NAMED_COUNT), 16u);
  EXPECT_EQ(psp_load_u8(named(16)), 0x77u);
}

TEST_F(ImageItemTest, RegionAtTheFirstMatchingPosition) {
  psp_store_u16(SCRATCH + DL_IMAGE_ATTRS_X0, 1);
  psp_store_u16(SCRATCH + DL_IMAGE_ATTRS_Y0, 2);
  // 0xFFFF + 100 is cut to 16 bits, which gives 99.
  psp_store_u16(SCRATCH + DL_IMAGE_ATTRS_X1, 0xFFFF);
  psp_store_u16(SCRATCH + DL_IMAGE_ATTRS_Y1, 4);
  put(SCRATCH + DL_IMAGE_ATTRS_NAME, "target");
  put(DL_REGION_SOURCE_TEXT, "src");
  put(DOC + DL_DOC_STATE_ANCHOR_NAME, "map");
  put(named(2), "map");    // equal to the name itself: its first byte is skipped, no match
  put(named(5), "#map");   // matches
  put(named(9), "xmap");   // a later match is not taken
  psp_store_u16(named(5) + DL_NAMED_POS_X, 100);
  psp_store_u16(named(5) + DL_NAMED_POS_Y, 200);
  // The named count is left at 0 throughout, as the search goes over all 16 records without
  // reading it.
  call(dt::dl_named_pos_region_add::address);
  EXPECT_TRUE(log.empty());  // no output
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  call(dt::dl_named_pos_region_add::address);
  EXPECT_EQ(log, std::vector<std::string>{"region 101,202,99,204 src|target|alt|0"});  // x1 wraps
  log.clear();
  put(DOC + DL_DOC_STATE_ANCHOR_NAME, "none");
  call(dt::dl_named_pos_region_add::address);
  EXPECT_TRUE(log.empty());
  put(DOC + DL_DOC_STATE_ANCHOR_NAME, "");  // a record never filled matches an empty name
  call(dt::dl_named_pos_region_add::address);
  // Record 0 is the first match and its position is 0,0, so the offsets come out unchanged.
  EXPECT_EQ(log, std::vector<std::string>{"region 1,2,65535,4 src|target|alt|0"});
}

}  // namespace
