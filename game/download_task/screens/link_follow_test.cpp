/*
 * Runs dl_link_follow on a small element table and checks which way the link goes: leave, prompt,
 * anchor scroll or new address. Routines that leave or restart the view are faked and write to a
 * shared log, so a test reads the order of calls there and the remaining effects from the task and
 * page state. The follow helper builds the link and clears the log just before the call, so
 * anchors, scroll and flags have to be set up ahead of it.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

class LinkFollowTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    fake_string_routines();
    put_text(DL_LEAVE_PREFIX, "leave:");
    put_text(DL_LINK_PREFIX_A, "get:");
    put_text(DL_FRAGMENT_MARKER, "#");
    logged(dl::dl_view_exit::address, "exit");
    fake_fn(dl::dl_request_url_set::address, [this] { log.push_back("url " + text_at(reg(R_A0))); });
    logged(dl::dl_elem13_b5_advance::address, "advance");
    logged(dl::dl_view_restart::address, "restart");
    // The fake does the store as well as checking it: the request pointer must receive the address
    // of the request text, not a copy of the text.
    fake_fn(dl::store_word::address, [this] {
      EXPECT_EQ(reg(R_A0), DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL_PTR);
      EXPECT_EQ(reg(R_A1), DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL);
      psp_store_u32(reg(R_A0), reg(R_A1));
      log.push_back("stored");
    });
    // The anchor scan stops at the first zero word of the table, so slot 0 has to be filled for
    // later slots to be reached.
    element(0, 1, 1, 0, 0, 1, 1);
    ts32(DL_TASK_STATE_CONTENT_HEIGHT, 2000);
  }
  // Puts the link in slot n and fills the empty slots from 1 to n - 1, since a gap would end the
  // anchor scan early. Slots a test has already filled are kept, but slot n itself is overwritten.
  void follow(const std::string& t, u32 n = 3) {
    element(n, 2, 1, 0, 0, 1, 1);
    target(n, t);
    for (u32 i = 1; i < n; ++i)
      if (psp_load_u32(DL_ELEM_TABLE + 4 * i) == 0) element(i, 1, 1, 0, 0, 1, 1);
    log.clear();
    reg(R_A0) = n;
    call(dl::dl_link_follow::address);
  }
  // Kind 14 with a non-zero sub kind is what the scan accepts as an anchor; the name is held in
  // the target field, '#' included.
  void anchor(u32 n, const std::string& name, f32 x, f32 y) {
    element(n, 14, 1, x, y, 1, 1);
    target(n, name);
  }
};

using Log = std::vector<std::string>;

TEST_F(LinkFollowTest, NothingWhileHeldOrForAnEmptyTarget) {
  // A non-zero countdown ends the call before the target is looked at.
  ts8(DL_TASK_STATE_START_COUNTDOWN, 2);
  follow("http://a");
  EXPECT_TRUE(log.empty());
  ts8(DL_TASK_STATE_START_COUNTDOWN, 0);
  follow("");
  EXPECT_TRUE(log.empty());
}

TEST_F(LinkFollowTest, LeavePrefix) {
  follow("leave:now");
  EXPECT_EQ(log, (Log{"exit"}));
}

TEST_F(LinkFollowTest, PromptPrefixOpensTheLinkPrompt) {
  // Focus and link mode start non-zero so that their clearing can be seen.
  ui32(DL_PAGE_UI_STATE_FOCUS, 9);
  ts8(DL_TASK_STATE_LINK_MODE, 4);
  follow("get:file.bin", 7);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ui32(DL_PAGE_UI_STATE_FOCUS), 0);
  EXPECT_EQ(ts8(DL_TASK_STATE_LINK_MODE), 0u);
  EXPECT_EQ(ts16(DL_TASK_STATE_LINK_ELEMENT), 7);
  EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), 6u);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_DIALOG), 9u);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_LINE), 2u);
}

// With no marker in the target the whole text goes to dl_request_url_set, and the two text fields
// and store_word are left alone.
TEST_F(LinkFollowTest, PlainAddress) {
  follow("http://host/page");
  EXPECT_EQ(log, (Log{"url http://host/page", "advance", "restart"}));
}

TEST_F(LinkFollowTest, MarkedAddressKeepsTheFragmentApart) {
  put_text(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL, "stale stale stale");
  put_text(DL_TASK_STATE + DL_TASK_STATE_FRAGMENT_TEXT, "stale stale stale");
  follow("a#b");
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_FRAGMENT_TEXT + 5), 0u);  // cleared past the fragment
  EXPECT_EQ(log, (Log{"stored", "advance", "restart"}));
  EXPECT_EQ(text_at(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL), "a");
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL + 5), 0u);  // cleared
  EXPECT_EQ(text_at(DL_TASK_STATE + DL_TASK_STATE_FRAGMENT_TEXT), "#b");
  // The split is at the first mark, so a second one stays inside the fragment.
  follow("x#y#z");
  EXPECT_EQ(text_at(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL), "x");
  EXPECT_EQ(text_at(DL_TASK_STATE + DL_TASK_STATE_FRAGMENT_TEXT), "#y#z");
}

TEST_F(LinkFollowTest, MarkerOtherThanTheMarkEndsAtTheTarget) {
  // The marker text decides whether and where a fragment starts, while the address copy stops at a
  // literal '#'. With different characters the two parts overlap.
  put_text(DL_FRAGMENT_MARKER, "?");
  follow("page?q");  // no '#': the address part runs to the target's end
  EXPECT_EQ(text_at(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL), "page?q");
  EXPECT_EQ(text_at(DL_TASK_STATE + DL_TASK_STATE_FRAGMENT_TEXT), "?q");
}

TEST_F(LinkFollowTest, LongTargetsAreCutToTheirFields) {
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_FRAGMENT_TEXT + 256, 0x5A);  // the byte after the field
  // Each field is 256 bytes with its ending zero, so 255 characters remain. The fragment's '#' is
  // one of them, which leaves room for 254 of the 300 b's.
  follow(std::string(300, 'a') + "#" + std::string(300, 'b'));
  EXPECT_EQ(text_at(DL_TASK_STATE + DL_TASK_STATE_REQUEST_URL), std::string(255, 'a'));
  EXPECT_EQ(text_at(DL_TASK_STATE + DL_TASK_STATE_FRAGMENT_TEXT), "#" + std::string(254, 'b'));
  EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_FRAGMENT_TEXT + 256), 0x5Au);
  follow("p#" + std::string(254, 'b'));  // 255 characters fit whole
  EXPECT_EQ(text_at(DL_TASK_STATE + DL_TASK_STATE_FRAGMENT_TEXT), "#" + std::string(254, 'b'));
}

TEST_F(LinkFollowTest, AnchorScrolls) {
  struct Case {
    f32 x, y;
    s32 sx0, height;
    u32 flags;
    s32 ex, ey;
  };
  // For x 1000 and scroll 0, 1000 is past 0 + 464, so the scroll becomes 1000 - 444 = 556; 464
  // itself is still inside. For y 800 and height 1000, 800 is past 1000 - 272 = 728, giving 800 -
  // 212 = 588. The flag's 40 is taken off only when that end rule does not apply, as in 700 - 40 =
  // 660, and a negative result becomes 0.
  const Case cases[] = {
      {1000.0f, 50.0f, 0, 2000, 0, 556, 50},  {1000.0f, 50.0f, 0, 2000, 1, 556, 10},
      {1000.0f, 50.0f, 0, 300, 0, 556, 0},    {100.0f, 50.0f, 300, 2000, 0, 100, 50},
      {400.0f, 800.0f, 0, 1000, 0, 0, 588},   {400.0f, 700.0f, 0, 1000, 1, 0, 660},
      {400.0f, 700.0f, 0, 1000, 0, 0, 700},   {464.0f, 20.0f, 0, 2000, 1, 0, 0},
      {400.0f, 728.0f, 0, 1000, 0, 0, 728},   {400.0f, 729.0f, 0, 1000, 0, 0, 517},  // 1000 - 272 is not past
      {465.0f, 20.0f, 0, 2000, 0, 21, 20},
  };
  for (const Case& c : cases) {
    scroll(c.sx0, 33);
    ts32(DL_TASK_STATE_CONTENT_HEIGHT, static_cast<u32>(c.height));
    ts16(DL_TASK_STATE_VIEW_FLAGS, c.flags);
    anchor(1, "#top", c.x, c.y);
    follow("#top");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_X), c.ex) << c.x << "," << c.y;
    EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_Y), c.ey) << c.x << "," << c.y;
  }
}

TEST_F(LinkFollowTest, AnchorsByNameInUseAndInOrder) {
  anchor(1, "#a", 0.0f, 100.0f);
  anchor(2, "#b", 0.0f, 200.0f);
  anchor(4, "#b", 0.0f, 300.0f);
  const u32 unused = ELEMENTS + 0x500;
  anchor(5, "#b", 0.0f, 400.0f);
  // Slot 5 stays non-zero, so the scan passes over this element rather than ending at it.
  psp_store_u8(unused + DL_PROC_NODE_SUB_KIND, 0);
  element(6, 2, 1, 0.0f, 500.0f, 1, 1);  // a link of the same name is no anchor
  target(6, "#b");
  scroll(0, 33);
  follow("#b");
  // The scan does not stop at a match: slot 2 scrolls to 200, then slot 4 overwrites that with
  // 300.
  EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_Y), 300);  // the last in use wins
  scroll(0, 33);
  follow("#none");
  EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_Y), 33);
  psp_store_u32(DL_ELEM_TABLE + 4 * 2, 0);  // a zero word ends the scan
  scroll(0, 33);
  // The link must sit in slot 1 here. With the default slot 3, follow would refill the emptied
  // slot 2 and the scan would go on to the anchor in slot 4.
  follow("#b", 1);
  EXPECT_EQ(ts32(DL_TASK_STATE_SCROLL_Y), 33);
}
