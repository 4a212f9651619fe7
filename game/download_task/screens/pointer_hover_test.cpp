/*
 * Places elements in the table, moves the pointer and checks which element index the hover search
 * stores, and whether it sets the request byte. The run helper presets both result fields before
 * the call, so a result left by an earlier case cannot pass for a new one. The fixture scrolls the
 * page by (100, 50), so a point on screen is its document position less that amount.
 */
#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

namespace {

constexpr u32 BARS = 0x02, HBAR = 0x04;
constexpr u32 NONE = 0xFFFF;

}  // namespace

class PointerHoverTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    scroll(100, 50);
    insets(0, 0, 0, 0);
  }
  void run(s32 x, s32 y) {
    ts16(DL_TASK_STATE_HOVER_ELEMENT, NONE);
    ts8(DL_TASK_STATE_STATUS_BAR_REQUEST, 0);
    pointer(x, y);
    call(dl::dl_pointer_hover::address);
  }
  // The cast drops any sign extension, so a stored 0xFFFF compares equal to NONE.
  u32 hover() { return static_cast<u16>(ts16(DL_TASK_STATE_HOVER_ELEMENT)); }
  u32 empty_spot() { return ts8(DL_TASK_STATE_STATUS_BAR_REQUEST); }
};

TEST_F(PointerHoverTest, PointableKinds) {
  struct Case {
    u32 kind, sub_kind, state;
    const char* text;
    bool pointable;
  };
  // Kinds 6 and 7 count without text, while 2, 17 and 18 need a non-empty target string. Kind 13
  // counts here with sub-kind 3 or 5 and a non-zero picture status.
  const Case cases[] = {
      {6, 1, 0, "", true},   {7, 1, 0, "", true},    {2, 1, 0, "a", true},   {2, 1, 0, "", false},
      {17, 1, 0, "a", true}, {17, 1, 0, "", false},  {18, 1, 0, "a", true},  {18, 1, 0, "", false},
      {13, 3, 1, "", true},  {13, 5, 2, "", true},   {13, 3, 0, "", false},  {13, 4, 1, "", false},
      {8, 1, 1, "a", false}, {3, 1, 1, "a", false},  {5, 1, 1, "a", false},  {0, 1, 1, "a", false},
      {6, 0, 0, "", false},  // not in use
      {2, 1, 0, "\x80", true},  // a first byte read signed is still non-zero
  };
  for (const Case& c : cases) {
    const u32 e = element(4, c.kind, c.sub_kind, 150.0f, 80.0f, 40.0f, 20.0f);
    psp_store_u8(e + DL_PROC_NODE_PICTURE_STATUS, static_cast<u8>(c.state));
    target(4, c.text);
    // Slots 0 to 3 must be filled because a zero word would end the scan before slot 4.
    for (u32 i = 0; i < 4; ++i) element(i, 15, 1, 150.0f, 80.0f, 40.0f, 20.0f);  // boxes are never pointable
    run(60, 40);  // document (160, 90)
    EXPECT_EQ(hover(), c.pointable ? 4u : NONE) << c.kind << "/" << c.sub_kind;
    EXPECT_EQ(empty_spot(), c.pointable ? 0u : 1u) << c.kind << "/" << c.sub_kind;
  }
}

TEST_F(PointerHoverTest, Edges) {
  // element at screen (50, 30) to (90, 50)
  struct Case {
    s32 x, y;
    bool hit;
  };
  // The x edges belong to the element and the y edges do not: x 50 and 90 hit, while y 30 and 50
  // miss.
  const Case cases[] = {{50, 40, true},  {90, 40, true},  {49, 40, false}, {91, 40, false},
                        {70, 30, false}, {70, 31, true},  {70, 49, true},  {70, 50, false}};
  for (const Case& c : cases) {
    element(0, 6, 1, 150.0f, 80.0f, 40.0f, 20.0f);
    run(c.x, c.y);
    EXPECT_EQ(hover(), c.hit ? 0u : NONE) << c.x << "," << c.y;
  }
}

TEST_F(PointerHoverTest, FirstInTableOrderAndTheTablesEnd) {
  element(0, 6, 1, 150.0f, 80.0f, 40.0f, 20.0f);
  element(1, 7, 1, 150.0f, 80.0f, 40.0f, 20.0f);
  run(60, 40);
  EXPECT_EQ(hover(), 0u);
  psp_store_u8(ELEMENTS + DL_PROC_NODE_SUB_KIND, 0);  // element 0 not in use: skipped
  run(60, 40);
  EXPECT_EQ(hover(), 1u);
  psp_store_u32(DL_ELEM_TABLE + 4, 0);  // a zero word ends the table
  element(2, 6, 1, 150.0f, 80.0f, 40.0f, 20.0f);
  run(60, 40);
  EXPECT_EQ(hover(), NONE);
  EXPECT_EQ(empty_spot(), 1u);
}

TEST_F(PointerHoverTest, ScansTheWholeTable) {
  for (u32 i = 0; i < 759; ++i) element(i, 5, 1, 0.0f, 0.0f, 1.0f, 1.0f);
  element(758, 6, 1, 150.0f, 80.0f, 40.0f, 20.0f);
  run(60, 40);
  EXPECT_EQ(hover(), 758u);
  // Element 758 stops being pointable, so a hit could now come only from slot 759.
  psp_store_u8(ELEMENTS + 0x100 * 758 + DL_PROC_NODE_KIND, 5);
  element(759, 6, 1, 150.0f, 80.0f, 40.0f, 20.0f);  // the word past the table: never read
  run(60, 40);
  EXPECT_EQ(hover(), NONE);
  EXPECT_EQ(empty_spot(), 1u);
}

TEST_F(PointerHoverTest, ScrollBarsAreExcluded) {
  struct Case {
    u32 flags;
    s32 bottom, right, x, y;
    bool scanned;
  };
  // With BARS, x above 464 less the right inset is excluded, and so is a band above the bottom
  // edge: y 257 misses but 272 is scanned again. HBAR moves that band up by 20, so 237 misses and
  // 252 is scanned.
  const Case cases[] = {
      {BARS, 0, 0, 465, 100, false}, {BARS, 0, 0, 464, 100, true},  {BARS, 0, 10, 455, 100, false},
      {BARS, 0, 0, 100, 257, false}, {BARS, 0, 0, 100, 256, true},  {BARS, 0, 0, 100, 272, true},
      {BARS, 10, 0, 100, 247, false}, {BARS, 10, 0, 100, 262, true},
      {BARS | HBAR, 0, 0, 100, 237, false}, {BARS | HBAR, 0, 0, 100, 236, true}, {BARS | HBAR, 0, 0, 100, 252, true},
      {BARS | HBAR, 20, 0, 100, 217, false},
      {0, 0, 0, 465, 257, true},
  };
  for (const Case& c : cases) {
    ts16(DL_TASK_STATE_VIEW_FLAGS, c.flags);
    insets(0, c.bottom, 0, c.right);
    // Centres a 2 x 2 box on the pointer in document coordinates, keeping y strictly inside:
    // screen y 100 is document 150, between 149 and 151.
    element(0, 6, 1, 100.0f + static_cast<f32>(c.x) - 1.0f, 50.0f + static_cast<f32>(c.y) - 1.0f, 2.0f, 2.0f);
    run(c.x, c.y);
    EXPECT_EQ(hover(), c.scanned ? 0u : NONE) << c.flags << " " << c.x << "," << c.y;
    // HBAR gives a request of 1 even on a hit; with BARS alone an excluded point leaves the preset
    // 0.
    EXPECT_EQ(empty_spot(), (c.flags & HBAR) != 0 ? 1u : 0u) << c.flags << " " << c.x << "," << c.y;
  }
}
