// dl_elem_dispatch's background boxes by the kind's case from the overlay's table.
#include "game/download_task/screens/page_elements_test_fixture.h"

namespace {

using namespace page_elements_test;

// These are entry points inside dl_elem_dispatch, which jumps to the address it finds in the table
// for the kind.
constexpr u32 CONDITIONAL = 0x09a7de28, BOX = 0x09a7de54, NONE = 0x09a7de9c;

class BoxDispatchTest : public PageElementsTest {
 protected:
  void SetUp() override {
    PageElementsTest::SetUp();
    // Kind 13 gets the conditional case and kind 2 the one without a box; the other kinds below 19
    // get the plain box.
    for (u32 k = 0; k < 19; ++k) psp_store_u32(DL_ELEM_BOX_CASES + 4 * k, k == 13 ? CONDITIONAL : k == 2 ? NONE : BOX);
    psp_store_u32(DL_ELEM_TABLE + 4 * 5, ELEM);
  }
  // The default index has bit 16 set, so the lookup finds ELEM in slot 5 only if the upper half is
  // dropped.
  void dispatch(u32 index = 0x10005) {
    drawn.clear();
    reg(R_A0) = index;  // only the low 16 bits count
    reg(R_A1) = 0x80FFEEDD;
    call(dt::dl_elem_dispatch::address);
  }
};

TEST_F(BoxDispatchTest, BoxOverTheScrolledRectangle) {
  scroll(100, 40);
  element(1, 1, 120, 50, 30, 10);
  dispatch();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].fn, dt::dl_fill_view_rect::address);
  EXPECT_EQ(drawn[0].colour, 0x80FFEEDDu);
  // Left is 120 - 100 = 20 and top 50 - 40 = 10; right is 120 + 30 - 100 = 50 and bottom 50 + 10 -
  // 40 = 20.
  EXPECT_EQ(rect(drawn[0]), (std::array<f32, 4>{20, 10, 50, 20}));
}

// Kinds from 19 up skip the table and get a box. A NaN width isn't less than 1, so it gets one
// too.
TEST_F(BoxDispatchTest, CasesByKind) {
  struct Case {
    const char* what;
    u32 kind, st, period, status;
    f32 width;
    bool box;
  } const CASES[] = {
      {"narrow", 1, 1, 0, 0, 0.5f, false},
      {"exactly 1", 1, 1, 0, 0, 1.0f, true},
      {"no-box kind", 2, 1, 0, 0, 40, false},
      {"kind past the table", 19, 1, 0, 0, 40, true},
      {"kind 200", 200, 1, 0, 0, 40, true},
      {"known selected-only image", 13, 5, 2, 2, 40, false},
      {"image not known", 13, 5, 2, 3, 40, true},
      {"still image", 13, 5, 0, 2, 40, true},
      {"image in another state", 13, 4, 2, 2, 40, true},
      {"NaN width", 1, 1, 0, 0, std::numeric_limits<f32>::quiet_NaN(), true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    element(c.kind, c.st, 10, 10, c.width, 10);
    u8_at(DL_PROC_NODE_PERIOD, c.period);
    u8_at(DL_PROC_NODE_PICTURE_STATUS, c.status);
    dispatch();
    EXPECT_EQ(drawn.size(), c.box ? 1u : 0u);
  }
}

}  // namespace
