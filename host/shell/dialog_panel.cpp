// The in-window dialog panels: focus, keys, typed text, clicks and drawing, in the colours of the
// in-window menu.
#include "host/shell/dialog_panel.h"

#include <algorithm>

namespace {

constexpr u32 CAPTION_BG = 0x202020;
constexpr u32 PANEL_BG = 0x303030;
constexpr u32 FIELD_BG = 0x181818;
constexpr u32 BUTTON_BG = 0x404040;
constexpr u32 HIGHLIGHT_BG = 0x3060A0;
constexpr u32 TEXT_RGB = 0xF0F0F0;
constexpr u32 DIM_RGB = 0x808080;
constexpr u32 BORDER_RGB = 0x808080;
// Windows virtual-key codes. The four arrows run from 37 to 40 without a gap, and key() relies on
// that for its VK_LEFT to VK_DOWN range test.
constexpr int VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32, VK_END = 35, VK_HOME = 36,
              VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_DELETE = 46;
constexpr int CLOSE_BOX = 16;

// The right and bottom edges are excluded, so two widgets that touch never both claim a pixel.
bool inside(const widget& w, int x, int y) { return x >= w.x && x < w.x + w.w && y >= w.y && y < w.y + w.h; }

// Whole rows between a 2-pixel margin above and below: a height of 60 gives 56 / 14 = 4. At least
// 1 comes back, so paging and scrolling always have a row to move by.
int visible_rows(const widget& w) { return std::max(1, (w.h - 4) / PANEL_LIST_ROW_HEIGHT); }

// Text in fixed cells, so the list's columns line up.
void draw_fixed(const canvas& c, int x, int y, const std::string& text, int right, u32 rgb) {
  // draw_text takes a terminated string, so each character goes through this two-byte buffer,
  // whose second byte stays 0.
  char one[2] = {0, 0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int cx = x + static_cast<int>(i) * PANEL_FIXED_CELL;
    // A character that would cross the right edge is left out whole rather than cut.
    if (cx + PANEL_FIXED_CELL > right) break;
    one[0] = text[i];
    draw_text(c, cx, y, one, rgb);
  }
}

// The caret stays in view: the shown text starts at the first unit from which the text up to
// the caret fits the box.
std::string edit_shown(const widget& w, int* caret_x) {
  // One byte per UTF-16 unit, so the caret, counted in units, also indexes this string.
  const std::string all = utf16_to_ascii(w.value);
  // The text is drawn 4 pixels in from the left, and the same margin is kept on the right.
  const int room = w.w - 8;
  // With everything selected the caret counts as being at the end, so a long value shows its tail.
  // The clamp keeps the substr calls below in range whatever caret the widget holds.
  const int caret = std::clamp(w.all_selected ? static_cast<int>(all.size()) : w.caret, 0, static_cast<int>(all.size()));
  int start = 0;
  while (start < caret && text_width(all.substr(start, caret - start).c_str()) > room) ++start;
  // What lies before the caret already fits, so trimming from the back removes only text after it.
  std::string shown = all.substr(start);
  while (!shown.empty() && text_width(shown.c_str()) > room) shown.pop_back();
  *caret_x = text_width(all.substr(start, caret - start).c_str());
  return shown;
}

}  // namespace

std::u16string utf8_to_utf16(const char* utf8) {
  std::u16string out;
  // Null is read as empty text. The bytes are taken as unsigned so that the range and mask tests
  // work on values from 0 to 255.
  const auto* p = reinterpret_cast<const unsigned char*>(utf8 ? utf8 : "");
  while (*p) {
    // A byte that can't lead a sequence, such as a stray continuation byte, keeps this value with
    // no extra bytes, so it yields one U+FFFD.
    u32 cp = 0xFFFD;
    int extra = 0;
    if (*p < 0x80) {
      cp = *p;
    } else if ((*p & 0xE0) == 0xC0) {
      cp = *p & 0x1F;
      extra = 1;
    } else if ((*p & 0xF0) == 0xE0) {
      cp = *p & 0x0F;
      extra = 2;
    } else if ((*p & 0xF8) == 0xF0) {
      cp = *p & 0x07;
      extra = 3;
    }
    ++p;
    for (int i = 0; i < extra; ++i) {
      // The byte that breaks a sequence is not consumed and is decoded next as a lead of its own:
      // C3 followed by "(" gives U+FFFD and then "(". The terminating zero fails this test too, so
      // a cut-off sequence can't run past the end.
      if ((*p & 0xC0) != 0x80) {
        cp = 0xFFFD;
        break;
      }
      // Each continuation byte adds six bits. E2 82 AC starts as 2, becomes 2 * 64 + 2 = 130, then
      // 130 * 64 + 44 = 8364, which is U+20AC.
      cp = cp << 6 | (*p++ & 0x3F);
    }
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    // Above U+FFFF a surrogate pair is needed. U+1F600 less 0x10000 is 0xF600; its top bits 0x3D
    // give D83D and its low ten bits 0x200 give DE00.
    if (cp >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string utf16_to_ascii(const std::u16string& units) {
  std::string out;
  for (char16_t u : units) out += u > 127 ? '?' : static_cast<char>(u);
  return out;
}

dialog_panel::dialog_panel(std::string caption, int client_width, int client_height)
    : caption_(std::move(caption)), client_w_(client_width), client_h_(client_height) {}

// The returned reference, like a pointer from find(), holds only until the next add, which may
// move the vector's storage.
widget& dialog_panel::add(const widget& w) {
  widgets_.push_back(w);
  return widgets_.back();
}

// Id 0 never matches, since unaddressed widgets share it. With duplicate ids the first added wins.
widget* dialog_panel::find(int id) {
  for (widget& w : widgets_) {
    if (w.id == id && id != 0) return &w;
  }
  return nullptr;
}

// The cast only reuses the search above, which changes nothing.
const widget* dialog_panel::find(int id) const { return const_cast<dialog_panel*>(this)->find(id); }

bool dialog_panel::focusable(const widget& w) const { return w.enabled && w.kind != widget_kind::label; }

// An unknown id, a label or a disabled widget leaves the focus where it was.
void dialog_panel::focus(int id) {
  for (std::size_t i = 0; i < widgets_.size(); ++i) {
    if (widgets_[i].id == id && focusable(widgets_[i])) focus_ = static_cast<int>(i);
  }
}

// focus_ stays a valid index because widgets are only ever appended. 0 means that nothing has the
// focus.
int dialog_panel::focused() const { return focus_ >= 0 ? widgets_[focus_].id : 0; }

// The outer size adds a 1-pixel border on each side, matching x1() and y1(). A 300-pixel client is
// 302 wide, so in a 320-pixel window x becomes 18. In a window too small for it, x is 0 and the
// panel runs off the right side, keeping its left edge visible.
void dialog_panel::place(int window_width, int window_height) {
  const int w = client_w_ + 2, h = client_h_ + PANEL_CAPTION_HEIGHT + 2;
  x_ = std::max(0, std::min(PANEL_OFFSET, window_width - w));
  y_ = std::max(0, std::min(PANEL_OFFSET, window_height - h));
}

void dialog_panel::move_focus(int step) {
  const int n = static_cast<int>(widgets_.size());
  // Without a focus the walk starts just outside the list, so Tab lands on the first candidate and
  // Shift+Tab on the last.
  const int start = focus_ >= 0 ? focus_ : (step > 0 ? -1 : n);
  for (int k = 1; k <= n; ++k) {
    // % keeps the sign of a negative operand, hence the second + n: from index 0 of 4, a step of
    // -1 gives -1 and then 3. An empty panel never gets here, so there is no division by zero.
    const int i = ((start + step * k) % n + n) % n;
    if (focusable(widgets_[i])) {
      focus_ = i;
      return;
    }
  }
}

// Only a button yields a command. A radio button changes state silently, so the owner reads its
// checked flag. The argument must be an element of widgets_, because the radio group is updated by
// comparing addresses.
panel_event dialog_panel::press(const widget& w) {
  if (!w.enabled) return {};
  if (w.kind == widget_kind::button) return {panel_event_kind::command, w.id};
  if (w.kind == widget_kind::radio) {
    for (widget& o : widgets_) {
      if (o.kind == widget_kind::radio) o.checked = &o == &w;
    }
  }
  return {};
}

void dialog_panel::list_step(widget& w, int step) {
  const int n = static_cast<int>(w.rows.size());
  if (n == 0) return;
  // With no selection yet, Down picks the first row and Up the last. Otherwise the step stops at
  // either end without wrapping.
  w.selected = std::clamp(w.selected < 0 ? (step > 0 ? 0 : n - 1) : w.selected + step, 0, n - 1);
  // Scrolls just far enough to show the selected row. With 4 rows visible from top 0, stepping
  // from row 3 to 4 makes top 4 - 4 + 1 = 1.
  if (w.selected < w.top) w.top = w.selected;
  if (w.selected >= w.top + visible_rows(w)) w.top = w.selected - visible_rows(w) + 1;
}

void dialog_panel::edit_insert(widget& w, const std::u16string& units) {
  // Filtering comes first and the selection is cleared only afterwards, so the old text is lost
  // only when something will replace it.
  std::u16string accepted;
  for (char16_t u : units) {
    if (u < 0x20 || u == 0x7F) continue;
    if (w.filter == edit_filter::digits && (u < '0' || u > '9')) continue;
    if (w.filter == edit_filter::upper && u >= 'a' && u <= 'z') u = static_cast<char16_t>(u - 'a' + 'A');
    accepted.push_back(u);
  }
  if (accepted.empty()) return;  // a refused key keeps the selection
  if (w.all_selected) {
    w.value.clear();
    w.caret = 0;
    w.all_selected = false;
  }
  for (char16_t u : accepted) {
    // Tested after a selected value has been cleared, so a full box can still be typed over. Units
    // beyond the limit are dropped.
    if (w.limit > 0 && static_cast<int>(w.value.size()) >= w.limit) break;
    w.value.insert(w.value.begin() + w.caret, u);
    ++w.caret;
  }
}

panel_event dialog_panel::key(int vk, bool shift) {
  widget* f = focus_ >= 0 ? &widgets_[focus_] : nullptr;
  // Tab, Escape and Enter are handled before the focused widget is looked at, so they work with
  // any focus or none.
  switch (vk) {
    case VK_TAB:
      move_focus(shift ? -1 : 1);
      return {};
    case VK_ESCAPE:
      return {panel_event_kind::command, PANEL_CANCEL_ID};
    case VK_RETURN:
      if (f && f->kind == widget_kind::button) return press(*f);
      for (const widget& w : widgets_) {
        if (w.is_default && w.enabled) return {panel_event_kind::command, w.id};
      }
      return {};
    default:
      break;
  }
  if (!f) return {};
  if (f->kind == widget_kind::button || f->kind == widget_kind::radio) {
    if (vk == VK_SPACE) return press(*f);
    if (f->kind == widget_kind::radio && vk >= VK_LEFT && vk <= VK_DOWN) {
      const int step = vk == VK_RIGHT || vk == VK_DOWN ? 1 : -1;
      const int n = static_cast<int>(widgets_.size());
      for (int k = 1; k < n; ++k) {
        // k stays below n, so adding n once keeps the index from going negative: from 1 of 5,
        // three steps back is (1 - 3 + 5) % 5 = 3. Other kinds and disabled radio buttons are
        // passed over.
        widget& o = widgets_[(focus_ + step * k + n) % n];
        if (o.kind == widget_kind::radio && o.enabled) {
          focus_ = static_cast<int>(&o - widgets_.data());
          return press(o);
        }
      }
    }
    return {};
  }
  if (f->kind == widget_kind::list) {
    if (vk != VK_UP && vk != VK_DOWN) return {};
    const int before = f->selected;
    list_step(*f, vk == VK_DOWN ? 1 : -1);
    // An arrow at the first or last row changes nothing and so reports nothing.
    return f->selected != before ? panel_event{panel_event_kind::selection, f->id} : panel_event{};
  }
  if (f->kind != widget_kind::edit) return {};
  const int n = static_cast<int>(f->value.size());
  if (f->all_selected && (vk == VK_BACK || vk == VK_DELETE)) {
    f->value.clear();
    f->caret = 0;
    f->all_selected = false;
    return {};
  }
  // The first Left or Right on a selected value only collapses the selection to that end.
  // was_selected then stops the switch below from moving one unit further.
  if (f->all_selected && (vk == VK_LEFT || vk == VK_HOME)) f->caret = 0;
  if (f->all_selected && (vk == VK_RIGHT || vk == VK_END)) f->caret = n;
  const bool was_selected = f->all_selected;
  if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_HOME || vk == VK_END) f->all_selected = false;
  // The owner can change value through find(), so the caret is brought back into range before it
  // is used for erasing.
  f->caret = std::clamp(f->caret, 0, n);
  switch (vk) {
    case VK_BACK:
      // The caret moves back first and then indexes the unit to remove: in "abcd" with the caret
      // at 3, it becomes 2 and "c" goes, leaving "abd".
      if (f->caret > 0) f->value.erase(static_cast<std::size_t>(--f->caret), 1);
      break;
    case VK_DELETE:
      if (f->caret < n) f->value.erase(static_cast<std::size_t>(f->caret), 1);
      break;
    case VK_LEFT:
      if (!was_selected && f->caret > 0) --f->caret;
      break;
    case VK_RIGHT:
      if (!was_selected && f->caret < n) ++f->caret;
      break;
    case VK_HOME:
      f->caret = 0;
      break;
    case VK_END:
      f->caret = n;
      break;
    default:
      break;
  }
  return {};
}

// Typed text is dropped unless an edit box has the focus. The event is none even when the value
// changes, so the owner reads the result with edit_ascii().
panel_event dialog_panel::text(const char* utf8) {
  if (focus_ < 0 || widgets_[focus_].kind != widget_kind::edit) return {};
  edit_insert(widgets_[focus_], utf8_to_utf16(utf8));
  return {};
}

panel_event dialog_panel::click(int x, int y, int clicks) {
  // The caption's close box cancels, as closing a dialog would.
  if (y >= y_ && y < y_ + PANEL_CAPTION_HEIGHT && x >= x1() - CLOSE_BOX - 2 && x < x1()) {
    return {panel_event_kind::command, PANEL_CANCEL_ID};
  }
  // Widgets are laid out in client pixels, so the click is shifted from window pixels before any
  // hit test.
  const int cx = x - origin_x(), cy = y - origin_y();
  for (std::size_t i = 0; i < widgets_.size(); ++i) {
    widget& w = widgets_[i];
    // Labels and disabled widgets let the click through to a later widget under the same point.
    // Among the rest the first added wins.
    if (!inside(w, cx, cy) || !focusable(w)) continue;
    focus_ = static_cast<int>(i);
    if (w.kind == widget_kind::edit) {
      w.all_selected = false;
      const std::string all = utf16_to_ascii(w.value);
      int caret = 0;
      while (caret < static_cast<int>(all.size()) && text_width(all.substr(0, caret + 1).c_str()) < cx - w.x - 4) ++caret;
      w.caret = caret;
      return {};
    }
    if (w.kind == widget_kind::list) {
      const int rows = static_cast<int>(w.rows.size());
      if (cx >= w.x + w.w - 12 && rows > visible_rows(w)) {  // the scroll bar pages
        const int page = visible_rows(w);
        // Paging leaves the selection alone. With 10 rows, 4 to a page and top 5, a click in the
        // lower half asks for 9 and is held at 6, the last full page.
        w.top = std::clamp(w.top + (cy < w.y + w.h / 2 ? -page : page), 0, rows - page);
        return {};
      }
      // The division truncates toward zero, so the 2-pixel margin above the rows counts as the
      // first visible row.
      const int row = w.top + (cy - w.y - 2) / PANEL_LIST_ROW_HEIGHT;
      if (row < 0 || row >= rows) return {};
      w.selected = row;
      // Unlike the arrow keys, a click on the row already selected is reported again.
      return {clicks >= 2 ? panel_event_kind::double_click : panel_event_kind::selection, w.id};
    }
    return press(w);
  }
  return {};
}

// Later calls paint over earlier ones, so backgrounds come before frames and text.
void dialog_panel::draw(const canvas& c) const {
  fill_rect(c, x_, y_, x1(), y1(), PANEL_BG);
  frame_rect(c, x_, y_, x1(), y1(), BORDER_RGB);
  fill_rect(c, x_ + 1, y_ + 1, x1() - 1, y_ + 1 + PANEL_CAPTION_HEIGHT, CAPTION_BG);
  draw_text(c, x_ + 8, y_ + 1 + (PANEL_CAPTION_HEIGHT - TEXT_LINE_HEIGHT) / 2, caption_.c_str(), TEXT_RGB);
  draw_text(c, x1() - CLOSE_BOX + 2, y_ + 1 + (PANEL_CAPTION_HEIGHT - TEXT_LINE_HEIGHT) / 2, "x", TEXT_RGB);
  const int ox = origin_x(), oy = origin_y();
  for (std::size_t i = 0; i < widgets_.size(); ++i) {
    const widget& w = widgets_[i];
    const bool focused = static_cast<int>(i) == focus_;
    const int x = ox + w.x, y = oy + w.y;
    const u32 ink = w.enabled ? TEXT_RGB : DIM_RGB;
    const int text_y = y + (w.h - TEXT_LINE_HEIGHT) / 2;
    switch (w.kind) {
      case widget_kind::label:
        draw_text(c, x, y + 2, w.text.c_str(), ink);
        break;
      case widget_kind::edit: {
        fill_rect(c, x, y, x + w.w, y + w.h, FIELD_BG);
        frame_rect(c, x, y, x + w.w, y + w.h, focused ? HIGHLIGHT_BG : BORDER_RGB);
        int caret_x = 0;
        const std::string shown = edit_shown(w, &caret_x);
        // Selected text gets a highlight behind it and no caret. The caret bar below is drawn only
        // for a focused box without a selection.
        if (w.all_selected && !shown.empty()) fill_rect(c, x + 3, y + 3, x + 5 + text_width(shown.c_str()), y + w.h - 3, HIGHLIGHT_BG);
        draw_text(c, x + 4, text_y, shown.c_str(), ink);
        if (focused && !w.all_selected) fill_rect(c, x + 4 + caret_x, y + 4, x + 5 + caret_x, y + w.h - 4, TEXT_RGB);
        break;
      }
      case widget_kind::button: {
        fill_rect(c, x, y, x + w.w, y + w.h, focused ? HIGHLIGHT_BG : BUTTON_BG);
        frame_rect(c, x, y, x + w.w, y + w.h, BORDER_RGB);
        if (w.is_default) frame_rect(c, x + 1, y + 1, x + w.w - 1, y + w.h - 1, BORDER_RGB);
        draw_text(c, x + (w.w - text_width(w.text.c_str())) / 2, text_y, w.text.c_str(), ink);
        break;
      }
      case widget_kind::radio: {
        const int by = y + (w.h - 10) / 2;
        frame_rect(c, x + 1, by, x + 11, by + 10, BORDER_RGB);
        if (w.checked) fill_rect(c, x + 4, by + 3, x + 8, by + 7, TEXT_RGB);
        draw_text(c, x + 16, text_y, w.text.c_str(), ink);
        if (focused) frame_rect(c, x + 14, text_y, x + 18 + text_width(w.text.c_str()), text_y + TEXT_LINE_HEIGHT, HIGHLIGHT_BG);
        break;
      }
      case widget_kind::list: {
        fill_rect(c, x, y, x + w.w, y + w.h, FIELD_BG);
        frame_rect(c, x, y, x + w.w, y + w.h, focused ? HIGHLIGHT_BG : BORDER_RGB);
        const int rows = static_cast<int>(w.rows.size()), page = visible_rows(w);
        // Keeps the rows and their highlight clear of the 12-pixel scroll bar, which is present
        // only when the rows don't fit.
        const int right = x + w.w - (rows > page ? 14 : 2);
        for (int r = w.top; r < rows && r < w.top + page; ++r) {
          const int ry = y + 2 + (r - w.top) * PANEL_LIST_ROW_HEIGHT;
          if (r == w.selected) fill_rect(c, x + 1, ry, right, ry + PANEL_LIST_ROW_HEIGHT, HIGHLIGHT_BG);
          draw_fixed(c, x + 4, ry + 1, w.rows[r], right, ink);
        }
        if (rows > page) {  // the vertical scroll bar and its thumb
          fill_rect(c, x + w.w - 12, y + 1, x + w.w - 1, y + w.h - 1, BUTTON_BG);
          // The thumb's share of the track is the share of rows visible, but at least 8 pixels:
          // height 60 with 4 of 10 rows gives 56 * 4 / 10 = 22.
          const int track = w.h - 4, thumb = std::max(8, track * page / rows);
          // Spreads top over the free track: with 34 pixels free and 6 scroll positions, top 3
          // puts the thumb 17 down and top 6 puts it at the end.
          const int ty = y + 2 + (track - thumb) * w.top / std::max(1, rows - page);
          fill_rect(c, x + w.w - 10, ty, x + w.w - 3, ty + thumb, BORDER_RGB);
        }
        break;
      }
    }
  }
}

std::vector<std::string> dialog_panel::labels() const {
  std::vector<std::string> out;
  for (const widget& w : widgets_) {
    if (w.kind == widget_kind::label) out.push_back(w.text);
  }
  return out;
}

// An unknown id gives the same empty string as an empty box.
std::string dialog_panel::edit_ascii(int id) const {
  const widget* w = find(id);
  return w ? utf16_to_ascii(w->value) : std::string();
}

// The limit applies here but the filter does not: "123456" with a limit of 4 becomes "1234", caret
// at 4. An empty value is never marked as selected.
void dialog_panel::set_edit(int id, const std::u16string& value, bool select_all) {
  widget* w = find(id);
  if (!w) return;
  w->value = w->limit > 0 ? value.substr(0, static_cast<std::size_t>(w->limit)) : value;
  w->caret = static_cast<int>(w->value.size());
  w->all_selected = select_all && !w->value.empty();
}
