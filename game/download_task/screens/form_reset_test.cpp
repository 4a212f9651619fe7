#include "game/download_task/screens/page_view_test_fixture.h"

namespace dl = game::download_task;
using namespace page_view_test;

namespace {

constexpr u32 BUFFERS = 0x08A30000;  // element n's current text at + 0x100 n, its initial at + 0x80

}  // namespace

class FormResetTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    fake_string_routines();
  }
  u32 field(u32 n, u32 kind, u32 sub_kind = 1) { return element(n, kind, sub_kind, 0, 0, 1, 1); }
  u32 text_field(u32 n, const std::string& now, const std::string& initial) {
    const u32 e = field(n, 6);
    psp_store_u32(e + DL_PROC_NODE_TEXT_BUFFER, BUFFERS + 0x100 * n);
    psp_store_u32(e + DL_PROC_NODE_TEXT3, BUFFERS + 0x100 * n + 0x80);
    put_text(BUFFERS + 0x100 * n, now);
    put_text(BUFFERS + 0x100 * n + 0x80, initial);
    return e;
  }
  u32 two_state(u32 n, u32 kind, u32 now, u32 initial) {
    const u32 e = field(n, kind);
    psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, static_cast<u8>(now));
    psp_store_u16(e + DL_PROC_NODE_INITIAL_STATE, static_cast<u16>(initial));
    return e;
  }
  u32 option(u32 n, u32 position, u32 chosen) {
    const u32 e = field(n, 8, 22);
    psp_store_u8(e + DL_PROC_NODE_OPTION_NUMBER, static_cast<u8>(position));
    psp_store_u16(e + DL_PROC_NODE_INITIAL_STATE, static_cast<u16>(chosen));
    psp_store_u8(e + DL_PROC_NODE_FORM_VALUE, 9);
    target(n, "opt" + std::to_string(position));
    return e;
  }
  void reset(u32 b) {
    reg(R_A0) = b;
    reg(R_T2) = 0x33;  // the form search starts from nothing whatever t2 held
    call(dl::dl_form_reset::address);
  }
  u32 value(u32 n) { return psp_load_u8(ELEMENTS + 0x100 * n + DL_PROC_NODE_FORM_VALUE); }
};

TEST_F(FormResetTest, ResetsTheButtonsForm) {
  field(0, 1);
  field(1, 19);
  two_state(2, 12, 1, 0);  // another form's
  field(3, 19);
  text_field(4, "typed", "initial");
  two_state(5, 12, 0, 0x101);  // the low byte
  two_state(6, 11, 1, 0);
  field(7, 8);  // a select with three options
  psp_store_u8(ELEMENTS + 0x700 + DL_PROC_NODE_FORM_VALUE, 5);
  option(8, 1, 0);
  option(9, 2, 1);
  option(10, 3, 0);
  field(11, 4);  // the reset button
  field(12, 19);
  two_state(13, 12, 1, 0);  // the next form's
  reset(11);
  EXPECT_EQ(value(11), 1u);
  EXPECT_EQ(ts16(DL_TASK_STATE_ARROW_COUNTDOWN), 6);
  EXPECT_EQ(text_at(BUFFERS + 0x400), "initial");
  EXPECT_EQ(value(5), 1u);
  EXPECT_EQ(value(6), 0u);
  EXPECT_EQ(value(2), 1u);
  EXPECT_EQ(value(13), 1u);
  EXPECT_EQ(value(7), 2u);  // option 2 was chosen at first
  EXPECT_EQ(value(8), 0u);
  EXPECT_EQ(value(9), 1u);
  EXPECT_EQ(value(10), 0u);
  EXPECT_EQ(psp_load_u32(ELEMENTS + 0x700 + DL_PROC_NODE_TARGET), STRINGS + 0x900);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_LINE), 9u);
}

TEST_F(FormResetTest, ListsEndOnTheLastChosenOrTheFirst) {
  field(0, 1);
  field(1, 8);
  option(2, 1, 1);
  option(3, 2, 1);
  field(4, 8);
  option(5, 1, 0);
  option(6, 2, 0);
  field(7, 8);  // a select without options keeps 0
  psp_store_u8(ELEMENTS + 0x700 + DL_PROC_NODE_FORM_VALUE, 4);
  field(8, 4);
  const u64 bad = psp_bad_access_count();
  reset(8);  // no form start before: from element 1; the walk ends at the empty word 9
  EXPECT_EQ(psp_bad_access_count(), bad);
  EXPECT_EQ(value(1), 2u);
  EXPECT_EQ(psp_load_u32(ELEMENTS + 0x100 + DL_PROC_NODE_TARGET), STRINGS + 0x300);
  EXPECT_EQ(value(4), 1u);
  EXPECT_EQ(psp_load_u32(ELEMENTS + 0x400 + DL_PROC_NODE_TARGET), STRINGS + 0x500);
  EXPECT_EQ(value(5), 0u);  // the first option's own state becomes its +12
  EXPECT_EQ(value(7), 0u);
  EXPECT_EQ(ui8(DL_PAGE_UI_STATE_OPTION_LINE), 5u);
}

TEST_F(FormResetTest, ANonResetElementResetsTheLastForm) {
  field(0, 1);
  field(1, 19);
  two_state(2, 12, 1, 0);
  field(3, 19);
  two_state(4, 12, 1, 0);
  two_state(5, 3, 0, 0);  // called for a submit button: the walk runs to the table's end
  reset(5);
  EXPECT_EQ(value(2), 1u);
  EXPECT_EQ(value(4), 0u);
  EXPECT_EQ(value(5), 1u);
}

TEST_F(FormResetTest, AFormStartAtTheTablesEndHasNoFields) {
  for (u32 i = 0; i < 759; ++i) field(i, 1);
  field(758, 19);
  field(3, 4);
  reset(3);  // the button is found first: fields from 1
  two_state(1, 12, 1, 0);
  reset(3);
  EXPECT_EQ(value(1), 0u);
  field(3, 1);
  two_state(1, 12, 1, 0);
  reset(2);  // no button found: the last start is 758, no field after it
  EXPECT_EQ(value(1), 1u);
}

TEST_F(FormResetTest, AnUnusedElementEndsBothWalks) {
  field(0, 1);
  field(1, 19);
  two_state(2, 12, 1, 0);
  two_state(3, 12, 1, 0);
  psp_store_u8(ELEMENTS + 0x300 + DL_PROC_NODE_SUB_KIND, 0);  // unused
  two_state(4, 12, 1, 0);
  field(5, 4);
  reset(5);  // the search stops at 3, so the button is never met: the fields from 2
  EXPECT_EQ(value(2), 0u);
  EXPECT_EQ(value(3), 1u);
  EXPECT_EQ(value(4), 1u);
}

TEST_F(FormResetTest, BothWalksStayInTheTable) {
  field(0, 1);
  field(1, 19);
  two_state(2, 12, 1, 0);
  for (u32 i = 3; i < 759; ++i) field(i, 1);
  field(759, 19);  // past the table: never a form start
  reset(3);        // not a button: the search runs to the table's end
  EXPECT_EQ(value(2), 0u);
  two_state(2, 12, 1, 0);
  two_state(759, 12, 1, 0);  // past the table: never a field
  reset(3);
  EXPECT_EQ(value(2), 0u);
  EXPECT_EQ(value(759), 1u);
}
