#include "host/shell/dialog_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int VK_BACK = 8, VK_TAB = 9, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_RIGHT = 39, VK_DELETE = 46;
constexpr u32 TEXT_RGB = 0xF0F0F0, BORDER_RGB = 0x808080;

widget edit_box(int id, int limit, edit_filter filter) {
  widget w;
  w.kind = widget_kind::edit;
  w.id = id;
  w.x = 10;
  w.y = 10;
  w.w = 200;
  w.h = 24;
  w.limit = limit;
  w.filter = filter;
  return w;
}

// Keys on an edit box, from a given start: a table of what each sequence leaves.
TEST(DialogPanel, EditKeys) {
  struct Case {
    const char* name;
    const char16_t* start;
    bool selected;
    std::vector<int> keys;
    const char* typed;  // after the keys
    const char* value;
    int caret;
  };
  const Case CASES[] = {
      {"backspace clears a selection", u"abc", true, {VK_BACK}, "", "", 0},
      {"delete clears a selection", u"abc", true, {VK_DELETE}, "xy", "xy", 2},
      {"left keeps a selection's text", u"abc", true, {VK_LEFT}, "", "abc", 0},
      {"right ends a selection at the end", u"abc", true, {VK_RIGHT}, "d", "abcd", 4},
      {"home then typing inserts in front", u"abc", false, {VK_HOME}, "x", "xabc", 1},
      {"end after home", u"abc", false, {VK_HOME, VK_END}, "x", "abcx", 4},
      {"backspace in the middle", u"abcd", false, {VK_LEFT, VK_BACK}, "", "abd", 2},
      {"delete at the caret", u"abcd", false, {VK_HOME, VK_DELETE}, "", "bcd", 0},
      {"backspace at the start does nothing", u"ab", false, {VK_HOME, VK_BACK}, "", "ab", 0},
      {"delete at the end does nothing", u"ab", false, {VK_DELETE}, "", "ab", 2},
      {"a selection replaced by typing", u"abc", true, {}, "z", "z", 1},
      {"control characters are not text", u"", false, {}, "a\tb\x7f", "ab", 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    dialog_panel p("t", 300, 100);
    p.add(edit_box(1, 0, edit_filter::any));  // no limit
    p.set_edit(1, c.start, c.selected);
    p.focus(1);
    for (int k : c.keys) p.key(k, false);
    p.text(c.typed);
    EXPECT_EQ(p.edit_ascii(1), c.value);
    EXPECT_EQ(p.find(1)->caret, c.caret);
  }
  // No limit: long text is kept; a filter refusing every unit keeps the selection.
  dialog_panel p("t", 300, 100);
  p.add(edit_box(1, 0, edit_filter::any));
  p.add(edit_box(2, 4, edit_filter::digits));
  p.focus(1);
  p.text(std::string(150, 'a').c_str());
  EXPECT_EQ(p.edit_ascii(1).size(), 150u);
  p.set_edit(2, u"12", true);
  p.focus(2);
  p.text("x");
  EXPECT_TRUE(p.find(2)->all_selected);
  p.text("09");
  EXPECT_EQ(p.edit_ascii(2), "09");
  p.set_edit(2, u"123456", false);  // set text is held to the limit too
  EXPECT_EQ(p.edit_ascii(2), "1234");
}

TEST(DialogPanel, FocusMovesOverFocusableControlsOnly) {
  dialog_panel p("t", 300, 100);
  p.add(edit_box(1, 0, edit_filter::any));  // index 0
  widget label;
  label.text = "label";
  p.add(label);
  widget off = edit_box(3, 0, edit_filter::any);
  off.enabled = false;
  p.add(off);
  p.add(edit_box(4, 0, edit_filter::any));
  EXPECT_EQ(p.focused(), 0);
  p.key(VK_TAB, false);  // nothing focused: the first
  EXPECT_EQ(p.focused(), 1);
  p.key(VK_TAB, false);  // over the label and the disabled box
  EXPECT_EQ(p.focused(), 4);
  p.key(VK_TAB, false);  // around
  EXPECT_EQ(p.focused(), 1);
  p.key(VK_TAB, true);
  EXPECT_EQ(p.focused(), 4);
  p.focus(3);  // disabled: not taken
  EXPECT_EQ(p.focused(), 4);
  dialog_panel q("t", 300, 100);
  q.key(VK_TAB, true);  // no controls: nothing
  EXPECT_EQ(q.focused(), 0);
}

TEST(DialogPanel, Utf8) {
  struct Case {
    const char* in;
    std::u16string out;
  };
  const Case CASES[] = {
      {"abc", u"abc"},
      {"\xc3\xa9", u"\u00e9"},
      {"\xe2\x82\xac", u"\u20ac"},
      {"\xf0\x9f\x98\x80", u"\xD83D\xDE00"},
      {"\xed\xa0\x80", u"\xFFFD"},  // an encoded surrogate
      {"\xed\xbf\xbf", u"\xFFFD"},
      {"\xc3(", u"\xFFFD("},        // a lead byte without its continuation
      {"\x80x", u"\xFFFDx"},
      {"\xf4\x90\x80\x80", u"\xFFFD"},  // above U+10FFFF
  };
  for (const Case& c : CASES) EXPECT_EQ(utf8_to_utf16(c.in), c.out) << c.in;
  EXPECT_EQ(utf8_to_utf16(nullptr), u"");
  EXPECT_EQ(utf16_to_ascii(u"a\u00e9b"), "a?b");
}

// Drawn: the frame, the caret of a focused empty box, the default button's second frame and the
// list's text.
TEST(DialogPanel, Drawing) {
  dialog_panel p("Caption", 300, 200);
  p.add(edit_box(1, 0, edit_filter::any));
  widget ok;
  ok.kind = widget_kind::button;
  ok.id = 2;
  ok.x = 10;
  ok.y = 50;
  ok.w = 78;
  ok.h = 26;
  ok.text = "OK";
  ok.is_default = true;
  p.add(ok);
  widget list;
  list.kind = widget_kind::list;
  list.id = 3;
  list.x = 10;
  list.y = 90;
  list.w = 200;
  list.h = 60;
  list.rows = {"MMMMMMMM"};
  p.add(list);
  p.focus(1);
  std::vector<u32> pixels(640 * 400, 0);
  const canvas c{pixels.data(), 640, 640, 400};
  p.place(640, 400);
  p.draw(c);
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)]; };
  const int ox = p.x0() + 1, oy = p.y0() + 1 + PANEL_CAPTION_HEIGHT;
  EXPECT_EQ(at(p.x0(), p.y0()), BORDER_RGB);
  EXPECT_EQ(at(p.x1() - 1, p.y1() - 1), BORDER_RGB);
  EXPECT_EQ(at(ox + 10 + 4, oy + 10 + 12), TEXT_RGB);  // the caret
  EXPECT_EQ(at(ox + 10 + 40, oy + 50 + 1), BORDER_RGB);  // the default button's inner frame
  int text_pixels = 0;
  for (int y = oy + 92; y < oy + 92 + PANEL_LIST_ROW_HEIGHT; ++y) {
    for (int x = ox + 14; x < ox + 14 + 8 * PANEL_FIXED_CELL; ++x) text_pixels += at(x, y) == TEXT_RGB;
  }
  EXPECT_GT(text_pixels, 8 * 4);  // every M drawn
  int close_pixels = 0;  // the close box's mark
  for (int y = p.y0() + 1; y < p.y0() + 1 + PANEL_CAPTION_HEIGHT; ++y) {
    for (int x = p.x1() - 16; x < p.x1() - 2; ++x) close_pixels += at(x, y) == TEXT_RGB;
  }
  EXPECT_GT(close_pixels, 0);
}

}  // namespace
