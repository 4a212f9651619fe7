/*
 * Drives guest page, view and backdrop functions through the argument registers and guest memory,
 * then checks the task record and the calls they made. A test fills registers, calls a function by
 * its guest address and reads fields back from DL_TASK_STATE. Callees such as memset, the element
 * creator and the tile drawer are replaced by fakes that append text to a list, so one comparison
 * covers both arguments and call order. The second fixture extends the first with a fake process
 * node, a hand-built element table and a list of drawn tiles.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

constexpr u32 NODE = 0x08A00000;
// Record i sits at ELEMS + 0x100 * i, so index 256 already lands on STRINGS. The full-table test
// goes up to index 758 and can do so because it puts no strings there; a test that needs both must
// keep its indices below 256.
constexpr u32 ELEMS = 0x08A10000;  // element records, 0x100 apart
constexpr u32 STRINGS = 0x08A20000;

void put(u32 at, const std::string& s) {
  for (u32 i = 0; i < s.size(); ++i) psp_store_u8(at + i, static_cast<u8>(s[i]));
  psp_store_u8(at + static_cast<u32>(s.size()), 0);
}
// Reads up to the terminating zero or 600 characters, whichever comes first, so a missing
// terminator gives a long wrong string instead of an endless loop. The strcpy fake goes through
// here as well and so has the same limit.
std::string text(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at + static_cast<u32>(s.size()))) != 0 && s.size() < 600;) s += static_cast<char>(c);
  return s;
}
u32 elem(u32 i) { return ELEMS + 0x100 * i; }

}  // namespace

class PageViewTest : public GuestTest {
 protected:
  // Shared by the fakes in call order. Tests that make several calls clear it in between, or else
  // compare the whole accumulated sequence.
  std::vector<std::string> log;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // Points the guest's screen-state pointer at the fixed task record, so code that goes through
    // the pointer and tests that use DL_TASK_STATE directly work on the same bytes.
    psp_store_u32(DL_SCREEN_STATE_PTR, DL_TASK_STATE);
    // Logs destination, value and length, and also does the fill, because later checks read the
    // memory the guest code expects to be cleared.
    fake_fn(game::eboot::memset::address, [this] {
      log.push_back("memset " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A2)));
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(game::eboot::strcpy::address, [this] { put(reg(R_A0), text(reg(R_A1))); });
    // Records thirteen arguments: eight from a0-a3 and t0-t3, then five words from the stack at
    // sp. The expected "elem ..." strings in the tests list them in that order, in decimal.
    fake_fn(dl::dl_elem_create::address, [this] {
      std::string s = "elem";
      for (int r : {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) s += " " + std::to_string(reg(r));
      for (u32 i = 0; i < 5; ++i) s += " " + std::to_string(psp_load_u32(reg(R_SP) + 4 * i));
      log.push_back(s);
      reg(R_V0) = 0xFFFFFFFF;
    });
  }
  u32 flags() { return psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS); }
  // Returned in the order vertical, horizontal, status bar; the three-number lists in the tests
  // follow it.
  std::vector<u32> bars() {
    return {psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_VSCROLL_REQUEST), psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_HSCROLL_REQUEST),
            psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_STATUS_BAR_REQUEST)};
  }
  // The address parameter lets the same helper drive the 16-bit variant, which takes its arguments
  // in the same two registers.
  void grow(u32 right, u32 bottom, u32 address = dl::dl_page_extent_grow::address) {
    reg(R_A0) = right;
    reg(R_A1) = bottom;
    call(address);
  }
};

// The left margin is set to 9 before each pass, so the final 0 shows that the reset wrote it. The
// cleared length 3036 is 759 table entries of 4 bytes. Argument 2 is there to show that the busy
// byte follows a0 == 1 and not merely a nonzero a0.
TEST_F(PageViewTest, PageResetAndTheViewItRequests) {
  for (const u32 a0 : {1u, 0u, 2u}) {
    SCOPED_TRACE(a0);
    log.clear();
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_LEFT, 9);
    reg(R_A0) = a0;
    call(dl::psp_func_09A6B0DC::address);
    EXPECT_EQ(log, (std::vector<std::string>{"memset " + std::to_string(DL_ELEM_TABLE) + " 0 3036"}));
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_BUSY), a0 == 1 ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_COLOUR), 0xFF000001u);
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_RESET_MARK), 1u);
    EXPECT_EQ(flags(), 0x02EFu);
    EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_PAGE_DATA_POS), DL_TASK_STATE + 2144);
    // 0x02EF has both 0x2 and 0x4 set, which is the combination that asks for 2, 2, 1 in
    // ViewResetByFlags too.
    EXPECT_EQ(bars(), (std::vector<u32>{2, 2, 1}));
    EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_LEFT), 0u);
  }
}

// Both callees of the page setup are faked, so the log proves their order and that the caption
// receives the default text address. The thunk is checked by seeing its target run.
TEST_F(PageViewTest, PageSetupAndTheTextResetThunk) {
  fake_fn(dl::psp_func_09A6B660::address, [this] { log.push_back("screens"); });
  fake_fn(dl::dl_caption_show::address, [this] { log.push_back("caption " + std::to_string(reg(R_A0))); });
  call(dl::psp_func_09A81018::address);
  fake_fn(dl::dl_text_state_reset::address, [this] { log.push_back("text reset"); });
  call(dl::dl_text_state_reset_thunk::address);
  EXPECT_EQ(log, (std::vector<std::string>{"screens", "caption " + std::to_string(DL_DEFAULT_TEXT), "text reset"}));
}

// Thumb lengths are a constant divided by the content size, rounded down: 65280 is 240 * 272 and
// 200448 is 432 * 464. A page of height 300 therefore gets 217, and its bar is needed because 300
// is more than 272.
TEST_F(PageViewTest, ExtentOfAFullHeightPage) {
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x2);
  grow(100, 300);
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_HEIGHT), 300u);
  EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_VTHUMB_LENGTH), 217u);  // 65280 / 300
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_VBAR_NEEDED), 1u);
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_WIDTH), 100u);
  EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_HTHUMB_LENGTH), 2004u);  // 200448 / 100
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_HBAR_NEEDED), 0u);
  // a smaller bottom edge and a larger right edge: only the width changes
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, 0x6);
  grow(465, 200);
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_HEIGHT), 300u);
  // With flags 0x6 a recalculation for height 300 would give 160, so the unchanged 217 shows that
  // the smaller bottom edge skipped the height part altogether.
  EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_VTHUMB_LENGTH), 217u);
  EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_HTHUMB_LENGTH), 431u);  // 200448 / 465
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_HBAR_NEEDED), 1u);
  // an equal right edge is taken again
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_HTHUMB_LENGTH, 7);
  // The planted 7 can only turn back into 431 if a right edge equal to the stored width passes the
  // comparison and the division runs again.
  grow(465, 0);
  EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_HTHUMB_LENGTH), 431u);
}

// Flags 0x2 without 0x4 allow a height of 272 before a bar is needed; the other combinations here
// allow 236. Each limit is tested on both sides: 65280 / 272 = 240 and 65280 / 273 = 239, then
// 48144 / 236 = 204 and 48144 / 237 = 203, where 48144 is 204 * 236.
TEST_F(PageViewTest, ExtentHeightLimitsByView) {
  const struct {
    u32 flags, bottom, thumb, needed;
  } CASES[] = {{0x2, 272, 240, 0}, {0x2, 273, 239, 1}, {0x6, 236, 204, 0}, {0x6, 237, 203, 1},
               {0x0, 300, 160, 1}, {0x4, 300, 160, 1}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.bottom);
    // The extent only grows, so without this reset the case with bottom 236 would be ignored after
    // the one with 273. The bar flag is cleared for the same reason, to keep one case from leaking
    // into the next.
    psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_HEIGHT, 0);
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_VBAR_NEEDED, 0);
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, c.flags);
    grow(0, c.bottom);
    EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_VTHUMB_LENGTH), c.thumb);
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_VBAR_NEEDED), c.needed);
  }
}

// Covers the exact width limit, a division by zero, signed comparison and 16-bit truncation. The
// order matters, since the stored width and height carry over from one call to the next.
TEST_F(PageViewTest, ExtentEdgeValues) {
  grow(464, 0);
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_HBAR_NEEDED), 0u);
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_WIDTH, 0);
  grow(0, 0);  // a zero width: the guest's quotient -1
  EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_HTHUMB_LENGTH), 0xFFFFu);
  // 0xFFFFFFF0 is -16 when signed, so a bottom of 0 counts as larger and replaces it. An unsigned
  // comparison would leave the old value in place.
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_HEIGHT, 0xFFFFFFF0);  // a negative height grows to 0
  grow(0xFFFFFFFF, 0);
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_HEIGHT), 0u);
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_WIDTH), 0u);  // -1 is below 0
  // Both stored sizes are 0 at this point, so the truncated values 0xABCD and 0x10 are larger and
  // get stored.
  grow(0x1ABCD, 0x10010, dl::dl_page_extent_grow_u16::address);
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_WIDTH), 0xABCDu);
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_HEIGHT), 0x10u);
}

// Strings, mode and flags arrive in registers and must end up in the task record, while the stale
// top margin of 5 must be cleared by the view reset that goes with a new page.
TEST_F(PageViewTest, PageBeginStoresTheViewAndItsStrings) {
  put(STRINGS, "one");
  put(STRINGS + 0x100, "two");
  put(STRINGS + 0x200, "three");
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PAGE_OPTION, 1);
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_TOP, 5);
  const auto begin = [&](u32 f) {
    reg(R_A0) = f;
    reg(R_A1) = STRINGS;
    reg(R_A2) = STRINGS + 0x100;
    reg(R_A3) = STRINGS + 0x200;
    reg(R_T0) = 7;
    call(dl::dl_page_begin::address);
  };
  // Bit 0x10000 is lost because the flags field has 16 bits, and 0x8 is added because the page
  // option is 1: 0x10002 becomes 0x000A.
  begin(0x10002);
  EXPECT_EQ(flags(), 0x000Au);
  EXPECT_EQ(text(DL_TASK_STATE + DL_TASK_STATE_PAGE_STRING1), "one");
  EXPECT_EQ(text(DL_TASK_STATE + DL_TASK_STATE_PAGE_STRING2), "two");
  EXPECT_EQ(text(DL_TASK_STATE + DL_TASK_STATE_PAGE_STRING3), "three");
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_PAGE_MODE), 7u);
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_START_COUNTDOWN), 10u);
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_PAGE_STARTED), 1u);
  EXPECT_EQ(psp_load_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_TOP), 0u);
  EXPECT_EQ(bars(), (std::vector<u32>{2, 1, 4}));
  // Passing 0x8 already set gives the same 0x000A, so the option sets the bit rather than adding
  // or toggling it.
  begin(0x000A);
  EXPECT_EQ(flags(), 0x000Au);
  // With the option at 0 the flags come through unchanged, and 0x6 now asks for both scroll bars.
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PAGE_OPTION, 0);
  begin(0x0006);
  EXPECT_EQ(flags(), 0x0006u);
  EXPECT_EQ(bars(), (std::vector<u32>{2, 2, 1}));
}

// The vertical request is 2 when 0x2 is set and 1 otherwise. The horizontal request becomes 2, and
// the status bar request 1, when 0x2 and 0x4 are set together. The margins start at 3 so that
// their zeros are real writes.
TEST_F(PageViewTest, ViewResetByFlags) {
  const struct {
    u32 flags;
    std::vector<u32> states;
  } CASES[] = {{0x6, {2, 2, 1}}, {0x2, {2, 1, 4}}, {0x4, {1, 1, 4}}, {0x0, {1, 1, 4}}, {0x2EF, {2, 2, 1}}};
  for (const auto& c : CASES) {
    for (const u32 m : {DL_TASK_STATE_MARGIN_TOP, DL_TASK_STATE_MARGIN_BOTTOM, DL_TASK_STATE_MARGIN_LEFT,
                        DL_TASK_STATE_MARGIN_RIGHT})
      psp_store_u16(DL_TASK_STATE + m, 3);
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_VIEW_FLAGS, c.flags);
    call(dl::dl_view_reset::address);
    EXPECT_EQ(bars(), c.states);
    for (const u32 m : {DL_TASK_STATE_MARGIN_TOP, DL_TASK_STATE_MARGIN_BOTTOM, DL_TASK_STATE_MARGIN_LEFT,
                        DL_TASK_STATE_MARGIN_RIGHT})
      EXPECT_EQ(psp_load_u16(DL_TASK_STATE + m), 0u);
  }
}

// The text element (kind 13) comes before the frame (kind 15) and takes the fixed colour
// 4278190081, which is 0xFF000001, while the frame takes the caller's 0xFF00FF00. Both receive the
// right edge as the full 65552; the truncation to 0x10 applies to the page extent.
TEST_F(PageViewTest, CellFrameCreatesTheTextThenTheFrame) {
  put(STRINGS, "caption");
  const auto frame = [&](u32 text_address) {
    log.clear();
    reg(R_A0) = 10;
    reg(R_A1) = 20;
    reg(R_A2) = 0x10010;
    reg(R_A3) = 40;
    reg(R_T0) = 3;
    reg(R_T1) = 0xFF00FF00;
    reg(R_T2) = 1;
    reg(R_T3) = text_address;
    call(dl::dl_cell_frame_create::address);
  };
  const std::string def = std::to_string(DL_DEFAULT_TEXT);
  frame(STRINGS);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "elem 13 4 10 20 65552 40 4278190081 3 0 0 " + def + " " + std::to_string(STRINGS) + " " + def,
                     "elem 15 1 10 20 65552 40 4278255360 3 1 0 " + def + " " + def + " " + def}));
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_WIDTH), 0x10u);  // the extent takes 16 bits
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_HEIGHT), 40u);
  // "caption" has seven letters, so this address is that of its terminating zero.
  frame(STRINGS + 7);  // an empty text: the frame only
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].substr(0, 8), "elem 15 ");
}

// The creators differ mainly in how they reorder their arguments for the element creator, so the
// inputs are distinct numbers that can be traced into the logged string.
TEST_F(PageViewTest, TextAndPlainElementCreators) {
  const std::string def = std::to_string(DL_DEFAULT_TEXT);
  for (const auto& [address, kind] : std::vector<std::pair<u32, u32>>{{dl::dl_open_kind17::address, 17},
                                                                      {dl::dl_open_kind18::address, 18}}) {
    log.clear();
    reg(R_A0) = 1;
    reg(R_A1) = 2;
    reg(R_A2) = 0xAA;
    reg(R_A3) = 0xBB;
    reg(R_T0) = 0x10300;
    reg(R_T1) = 0x20400;
    reg(R_T2) = 0xC0;
    reg(R_T3) = 0xD0;
    // The low byte 0x77 is logged as 119; the 0xEE above it must be dropped.
    psp_store_u32(reg(R_SP), 0xEE77);  // the first stacked byte counts
    call(address);
    // The last two register arguments change places on the way: 0xD0 (208) from t3 is passed ahead
    // of 0xC0 (192) from t2.
    EXPECT_EQ(log, (std::vector<std::string>{"elem " + std::to_string(kind) + " 1 1 2 66304 132096 170 187 119 0 208 192 " + def}));
  }
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_WIDTH), 0x300u);
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_CONTENT_HEIGHT), 0x400u);
  log.clear();
  reg(R_A0) = 11;
  reg(R_A1) = 12;
  reg(R_A2) = 13;
  reg(R_A3) = 14;
  call(dl::dl_open_kind19::address);
  reg(R_A0) = 21;
  reg(R_A1) = 22;
  call(dl::dl_open_kind20::address);
  // Kind 19 swaps its first two arguments (12 before 11) and passes 13 and 14 on in order. Kind 20
  // keeps 21 before 22 and ends with the default text.
  EXPECT_EQ(log, (std::vector<std::string>{"elem 19 1 0 0 0 0 4278190081 16 0 12 11 13 14",
                                           "elem 20 1 0 0 0 0 4278190081 16 0 0 21 22 " + def}));
}

// Replaces the process list and the image drawer, so spawn, update and draw can be run one at a
// time on a single node at NODE.
class BackdropTest : public PageViewTest {
 protected:
  std::vector<std::string> tiles;
  // What the fake add returns; a test sets it to 0 to play a failed add.
  u32 add_result = NODE;
  void SetUp() override {
    PageViewTest::SetUp();
    fake_fn(dl::dl_proc_add::address, [this] {
      log.push_back("add " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1)));
      reg(R_V0) = add_result;
    });
    fake_fn(dl::dl_proc_remove::address, [this] { log.push_back("remove " + std::to_string(reg(R_A0))); });
    fake_fn(dl::dl_proc_list_draw::address, [this] { log.push_back("list draw " + std::to_string(reg(R_A0))); });
    // Tiles are recorded as "slot x,y WxH". The floats from f12-f15 are cut to whole numbers, so a
    // fractional position would not show here.
    fake_fn(dl::dl_draw_image::address, [this] {
      tiles.push_back(std::to_string(reg(R_A0)) + " " + std::to_string(static_cast<int>(guest_regs.f[12])) + "," +
                      std::to_string(static_cast<int>(guest_regs.f[13])) + " " +
                      std::to_string(static_cast<int>(guest_regs.f[14])) + "x" +
                      std::to_string(static_cast<int>(guest_regs.f[15])));
    });
  }
  // The state argument goes into the UPDATE_ON byte, which the search treats as the entry's state,
  // and the fixed argument goes into FACING, which the backdrop uses to turn scrolling off.
  void element(u32 i, u32 state, u32 kind, u32 status, u32 slot = 0, u32 fixed = 0) {
    psp_store_u32(DL_ELEM_TABLE + 4 * i, elem(i));
    psp_store_u8(elem(i) + DL_PROC_NODE_UPDATE_ON, state);
    psp_store_u8(elem(i) + DL_PROC_NODE_KIND, kind);
    psp_store_u8(elem(i) + DL_PROC_NODE_PICTURE_STATUS, status);
    psp_store_u8(elem(i) + DL_PROC_NODE_IMAGE_SLOT, slot);
    psp_store_u8(elem(i) + DL_PROC_NODE_FACING, fixed);
  }
  // Stores a nonzero address, which is what marks the slot as filled. Addresses are words and
  // sizes are halfwords, hence the different strides.
  void picture(u32 slot, u32 w, u32 h) {
    psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_PICTURES + 4 * slot, 0x09000000 + slot);
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_PICTURE_WIDTHS + 2 * slot, w);
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_PICTURE_HEIGHTS + 2 * slot, h);
  }
  void request(u32 r) { psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_BACKDROP_REQUEST, r); }
  u32 node_state() { return psp_load_u8(NODE + DL_PROC_NODE_STATE); }
  void update() {
    reg(R_A0) = NODE;
    call(dl::dl_backdrop_update::address);
  }
  void draw() {
    reg(R_A0) = NODE;
    call(dl::dl_backdrop_draw::address);
  }
  // Puts the node straight into the visible state, so draw tests need neither a search nor an
  // update first.
  void shown(u32 slot, f32 w, f32 h, u32 fixed = 0) {
    psp_store_u8(NODE + DL_PROC_NODE_STATE, 1);
    psp_store_u8(NODE + DL_PROC_NODE_IMAGE_SLOT, slot);
    psp_store_u8(NODE + DL_PROC_NODE_FACING, fixed);
    psp_store_float(NODE + DL_PROC_NODE_WIDTH, w);
    psp_store_float(NODE + DL_PROC_NODE_HEIGHT, h);
  }
};

// The node is filled with 0x5A beforehand, so the zero fields checked below must have been written
// by the spawn. The request ends as 0 after a failed add and as 1 after a successful one, and 1 is
// what starts the picture search in the next update.
TEST_F(BackdropTest, SpawnOnlyOnRequestOne) {
  for (u32 i = 0; i < 84; ++i) psp_store_u8(NODE + i, 0x5A);
  reg(R_A0) = 2;
  call(dl::dl_backdrop_spawn::address);
  EXPECT_TRUE(log.empty());
  add_result = 0;
  reg(R_A0) = 1;
  call(dl::dl_backdrop_spawn::address);
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_BACKDROP_REQUEST), 0u);
  add_result = NODE;
  reg(R_A0) = 1;
  call(dl::dl_backdrop_spawn::address);
  EXPECT_EQ(log, (std::vector<std::string>{"add 0 0", "add 0 0"}));
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_BACKDROP_REQUEST), 1u);
  EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_UPDATE_ON), 1u);
  EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_DRAW_ON), 1u);
  EXPECT_EQ(psp_load_u32(NODE + DL_PROC_NODE_UPDATE), dl::dl_backdrop_update::address);
  EXPECT_EQ(psp_load_u32(NODE + DL_PROC_NODE_DRAW), dl::dl_backdrop_draw::address);
  for (const u32 f : {DL_PROC_NODE_X, DL_PROC_NODE_Y, DL_PROC_NODE_WIDTH, DL_PROC_NODE_HEIGHT})
    EXPECT_EQ(psp_load_float(NODE + f), 0.0f);
  for (const u32 f : {DL_PROC_NODE_FACING, DL_PROC_NODE_STATE, DL_PROC_NODE_DRAW_STATE})
    EXPECT_EQ(psp_load_u8(NODE + f), 0u);
  for (const u32 f : {DL_PROC_NODE_FRAME, DL_PROC_NODE_TICKS, DL_PROC_NODE_RANDOM_TURN, DL_PROC_NODE_SPEED})
    EXPECT_EQ(psp_load_u16(NODE + f), 0u);
  call(dl::dl_backdrop_list_draw::address);
  EXPECT_EQ(log.back(), "list draw 0");
}

// Request 4 leads to state 99, on which the draw removes the node; 2 shows it and 3 hides it.
// Requests 5 and 0 leave the planted 7 alone. Request 1 runs the search and is tested separately.
TEST_F(BackdropTest, UpdateFollowsTheRequest) {
  const struct {
    u32 request, state;
  } CASES[] = {{4, 99}, {2, 1}, {3, 0}, {5, 7}, {0, 7}};
  for (const auto& c : CASES) {
    psp_store_u8(NODE + DL_PROC_NODE_STATE, 7);
    request(c.request);
    update();
    EXPECT_EQ(node_state(), c.state);
  }
  for (const u32 entry : std::vector<u32>{dl::psp_func_09A82A44::address, dl::psp_func_09A82A50::address}) {
    psp_store_u8(NODE + DL_PROC_NODE_STATE, 7);
    reg(R_A0) = NODE;
    call(entry);
    EXPECT_EQ(node_state(), entry == dl::psp_func_09A82A44::address ? 99u : 0u);
  }
  call(dl::dl_nop_b::address);
}

// Each of the first three entries fails in one respect: kind, state or status. The fourth matches,
// so its slot and fixed flag are copied and the size comes from the picture tables. The node stays
// at state 0 with the request moved to 2, which makes the following update show it.
TEST_F(BackdropTest, SearchTakesTheFirstLoadedPicture) {
  picture(4, 64, 32);
  element(0, 1, 2, 2);   // another kind
  element(1, 6, 13, 2);  // not active: skipped
  element(2, 1, 13, 7);  // another status: skipped
  element(3, 1, 13, 2, 4, 1);
  psp_store_u8(NODE + DL_PROC_NODE_STATE, 5);
  request(1);
  update();
  EXPECT_EQ(node_state(), 0u);
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_BACKDROP_REQUEST), 2u);
  EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_IMAGE_SLOT), 4u);
  EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_FACING), 1u);
  EXPECT_EQ(psp_load_float(NODE + DL_PROC_NODE_WIDTH), 64.0f);
  EXPECT_EQ(psp_load_float(NODE + DL_PROC_NODE_HEIGHT), 32.0f);
}

// The first active entry of kind 13 decides, even though a loaded one follows it. Status 1 or 0
// keeps the request at 1, so the search is repeated at the next update, and status 3 turns it into
// 3, which then hides the node.
TEST_F(BackdropTest, SearchWaitsGivesUpOrStopsAtTheTablesEnd) {
  const struct {
    u32 first_status, first_state;
    u32 want;
  } CASES[] = {{1, 1, 1}, {0, 1, 1}, {3, 1, 3}};
  for (const auto& c : CASES) {
    element(0, c.first_state, 13, c.first_status);
    element(1, 1, 13, 2);
    request(1);
    update();
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_BACKDROP_REQUEST), c.want);
  }
  // Entry 1 is still loaded and would match, so an unchanged request proves that the walk stopped
  // here. A state such as 6 is merely passed over.
  element(0, 0, 13, 2);  // a state-0 entry ends the table
  request(1);
  update();
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_BACKDROP_REQUEST), 1u);
  psp_store_u32(DL_ELEM_TABLE, 0);  // so does a null entry
  update();
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_BACKDROP_REQUEST), 1u);
  for (u32 i = 0; i < 759; ++i) element(i, 1, 2, 0);  // a full table without a picture
  update();
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_BACKDROP_REQUEST), 1u);
}

// The first tile starts at minus the scroll modulo the tile size: -(10 mod 64) = -10 and -(100 mod
// 64) = -36. Eight columns and five rows give 40 tiles, drawn row by row, so index 7 ends the
// first row.
TEST_F(BackdropTest, DrawTilesShiftedByTheScroll) {
  picture(0, 64, 64);
  shown(0, 64.0f, 64.0f);
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_X, 10);
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_Y, 0x10064);  // the low 16 bits count: 100
  draw();
  ASSERT_EQ(tiles.size(), 40u);  // rows -36, 28, 92, 156, 220; columns -10 .. 438
  EXPECT_EQ(tiles[0], "0 -10,-36 64x64");
  EXPECT_EQ(tiles[7], "0 438,-36 64x64");
  EXPECT_EQ(tiles[39], "0 438,220 64x64");
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_DRAW_BUDGET), 40u);
}

// A fixed backdrop starts at the margins, read as signed 16-bit values, and ignores the scroll of
// 55. Three columns from 30 and three rows from -10 give nine tiles.
TEST_F(BackdropTest, DrawFixedTilesFromTheViewOrigin) {
  picture(2, 200, 100);
  shown(2, 200.0f, 100.0f, 1);
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_TOP, 0xFFF6);  // -10
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_MARGIN_LEFT, 30);
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_Y, 55);
  draw();
  EXPECT_EQ(tiles, (std::vector<std::string>{"2 30,-10 200x100", "2 230,-10 200x100", "2 430,-10 200x100",
                                             "2 30,90 200x100", "2 230,90 200x100", "2 430,90 200x100",
                                             "2 30,190 200x100", "2 230,190 200x100", "2 430,190 200x100"}));
  tiles.clear();
  psp_store_u8(NODE + DL_PROC_NODE_FACING, 0);
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_SCROLL_Y, 0xFFCE);  // -50: the remainder keeps the dividend's sign
  // The counter runs on between draws, so it is set back to 0 to give the second draw the same
  // conditions as the first.
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_DRAW_BUDGET, 0);
  draw();
  EXPECT_EQ(tiles[0], "2 30,40 200x100");  // -10 - (-50 mod 100)
}

// One draw stops after 640 tiles. The shared counter has a limit of its own: starting at 1000 it
// leaves room for 24 more, up to 1024.
TEST_F(BackdropTest, DrawBudgets) {
  picture(0, 1, 1);
  shown(0, 1.0f, 1.0f);
  draw();
  EXPECT_EQ(tiles.size(), 640u);
  EXPECT_EQ(psp_load_u32(DL_TASK_STATE + DL_TASK_STATE_DRAW_BUDGET), 641u);  // the refused tile still counts
  tiles.clear();
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_DRAW_BUDGET, 1000);
  draw();
  EXPECT_EQ(tiles.size(), 24u);
  tiles.clear();
  picture(1, 0, 0);  // a zero step: repeated tiles until the draw's limit
  shown(1, 0.0f, 0.0f);
  psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_DRAW_BUDGET, 0);
  draw();
  EXPECT_EQ(tiles.size(), 640u);
}

// State 99 removes the node and draws nothing, and the removal count is a byte that wraps from 255
// to 0. State 0 and a slot without a picture also draw nothing, and the log size of 1 shows that
// neither removes the node again.
TEST_F(BackdropTest, DrawEndsHidesOrLacksAPicture) {
  picture(0, 64, 64);
  shown(0, 64.0f, 64.0f);
  psp_store_u8(NODE + DL_PROC_NODE_STATE, 99);
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_REMOVED_NODES, 255);
  draw();
  EXPECT_EQ(log, (std::vector<std::string>{"remove " + std::to_string(NODE)}));
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_REMOVED_NODES), 0u);
  psp_store_u8(NODE + DL_PROC_NODE_STATE, 0);
  draw();
  psp_store_u8(NODE + DL_PROC_NODE_STATE, 1);
  psp_store_u8(NODE + DL_PROC_NODE_IMAGE_SLOT, 5);  // an empty slot
  draw();
  EXPECT_TRUE(tiles.empty());
  EXPECT_EQ(log.size(), 1u);
}
