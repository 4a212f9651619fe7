// The focused element's label: page mode 4's own name, the run rule of the other modes, the
// fallback name and the trim of trailing blanks.
#include "game/download_task/screens/dialog_parts_test_fixture.h"

namespace {

using namespace page_elements_test;

constexpr u32 DEST = 0x08E60000;

class FocusLabelTest : public DialogPartsTest {
 protected:
  void SetUp() override {
    DialogPartsTest::SetUp();
    put(DL_FOCUS_FALLBACK_NAME, std::string("none") + '\0');
  }
  // Writes one record at a fixed place per index and points table slot i at it, so a second call
  // with the same i replaces the element for later checks.
  u32 el(u32 i, u32 kind, u32 st, const std::string& t1, const std::string& name, const std::string& t3 = "") {
    const u32 at = ELEM + 0x100 * i;
    psp_store_u8(at, st);
    psp_store_u8(at + DL_PROC_NODE_KIND, kind);
    psp_store_u32(at + DL_PROC_NODE_TARGET, text(t1));
    psp_store_u32(at + DL_PROC_NODE_TEXT_BUFFER, text(name));
    psp_store_u32(at + DL_PROC_NODE_TEXT3, text(t3));
    psp_store_u32(DL_ELEM_TABLE + 4 * i, at);
    return at;
  }
  std::string label(u32 focused, u32 mode = 0) {
    psp_store_u16(STATE + DL_TASK_STATE_HOVER_ELEMENT, focused);
    psp_store_u8(STATE + DL_TASK_STATE_PAGE_MODE, mode);
    // The filler is nonzero, so the string read back ends only where the routine itself stored a
    // terminator.
    for (u32 i = 0; i < 300; ++i) psp_store_u8(DEST + i, 0xAA);
    reg(R_A0) = DEST;
    call(dt::dl_copy_focus_label::address);
    const std::string s = str(DEST);
    EXPECT_EQ(reg(R_V0), s.size());
    return s;
  }
};

TEST_F(FocusLabelTest, PageModeFourTakesTheFocusedElementsOwnName) {
  el(3, 2, 1, "t", "abc  ", "alt");
  // Mode 4 jumps past the trim, so the trailing blanks stay.
  EXPECT_EQ(label(3, 4), "abc  ");
  el(3, 13, 1, "t", "name", "alt");
  EXPECT_EQ(label(3, 4), "");
  el(3, 13, 3, "t", "name", "alt3");
  EXPECT_EQ(label(3, 4), "alt3");
  el(3, 13, 5, "t", "name", "alt5");
  EXPECT_EQ(label(3, 4), "alt5");
  el(3, 1, 1, "t", "name", "alt");
  EXPECT_EQ(label(3, 4), "");
  EXPECT_EQ(label(9, 4), "");  // an empty slot
  el(3, 2, 1, "t", std::string(300, 'q'));
  EXPECT_EQ(label(3, 4), std::string(255, 'q'));
}

TEST_F(FocusLabelTest, RunRule) {
  el(4, 14, 1, "T", "head");
  el(5, 2, 1, "T", "five");
  el(6, 13, 3, "T", "six");
  el(7, 1, 1, "X", "seven");
  el(8, 2, 1, "T", "eight");
  // The scan goes back from 7 to the head at 4, then forward from 5, whose text matches "T" at
  // once.
  EXPECT_EQ(label(7), "five");
  el(5, 2, 1, "U", "five");
  EXPECT_EQ(label(7), "six");
  el(6, 13, 2, "T", "six");
  // With state 2 the image no longer counts, so the forward index reaches 7 and the focused
  // element's own name is taken.
  EXPECT_EQ(label(7), "seven");
  // The focused element of kind 14 is its own head.
  EXPECT_EQ(label(4), "five");
  // Focused index 0: element 1's name.
  el(1, 1, 1, "A", "one");
  el(0, 0, 1, "A", "zero");
  EXPECT_EQ(label(0), "one");
  // A head that is an empty slot matches nothing.
  psp_store_u32(DL_ELEM_TABLE + 4 * 4, 0);
  el(5, 2, 1, "T", "five");
  EXPECT_EQ(label(7), "seven");
  // The backward scan runs out at element 0.
  for (u32 i = 1; i < 8; ++i) el(i, 1, 1, "T", "n" + std::to_string(i));
  el(0, 14, 1, "T", "zero");
  el(2, 2, 1, "T", "two");
  EXPECT_EQ(label(7), "two");
}

TEST_F(FocusLabelTest, FallbackAndTrim) {
  el(1, 1, 1, "a", "");
  EXPECT_EQ(label(1), "none");
  el(1, 1, 1, "a", "   ");
  // The length test runs before the trim: three blanks pass it, then are cut to nothing without
  // the fallback.
  EXPECT_EQ(label(1), "");
  psp_store_u32(DL_ELEM_TABLE + 4, 0);
  // The backward scan stops at empty slot 1, so the name is looked up in slot 2, which must yield
  // none here.
  EXPECT_EQ(label(1), "none");
  psp_store_u8(DL_TEXT_ENCODING, 0);
  el(1, 1, 1, "a", "\x41\xE3\x80\x80\x20");
  EXPECT_EQ(label(1), "\x41");
  el(1, 1, 1, "a", "\x41\x81\x40\x20");
  EXPECT_EQ(label(1), "\x41\x81\x40");
  // After the space is cut the index is 1, too low for a three-byte blank, so both bytes stay.
  el(1, 1, 1, "a", "\x80\x80 ");
  EXPECT_EQ(label(1), "\x80\x80");
  psp_store_u8(DL_TEXT_ENCODING, 1);
  el(1, 1, 1, "a", "\x41\x81\x40\x20");
  EXPECT_EQ(label(1), "\x41");
  el(1, 1, 1, "a", "\x41\xE3\x80\x80");
  EXPECT_EQ(label(1), "\x41\xE3\x80\x80");
  // The copy stops at 255 bytes, so the blank at offset 300 never reaches the trim.
  el(1, 1, 1, "a", std::string(300, 'z') + " ");
  EXPECT_EQ(label(1), std::string(255, 'z'));
}

}  // namespace
