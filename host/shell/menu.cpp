// The in-window menu: layout from the text widths, hit tests and drawing.
#include "host/shell/menu.h"

#include <algorithm>

namespace {

// Runs a menu bar with drop-down lists and one level of submenus inside the window. Boxes are
// worked out afresh from the text widths, so hit tests and drawing agree without stored positions.
// Mouse and keyboard steer the same state: the open title, the highlighted row, and the submenu
// with its own row, where -1 means no row. Both report -1 when the menu is closed or has just
// closed without a choice, 0 when nothing was chosen, and a positive id for a chosen item, which
// also closes the menu.
constexpr u32 BAR_BG = 0x202020;
constexpr u32 LIST_BG = 0x303030;
constexpr u32 HIGHLIGHT_BG = 0x3060A0;
constexpr u32 TEXT_RGB = 0xF0F0F0;
constexpr u32 DISABLED_RGB = 0x8C8C8C;  // a choice that does nothing
constexpr u32 BORDER_RGB = 0x808080;
constexpr int SEPARATOR_HEIGHT = 6;
constexpr int PAD = 8;
constexpr int CHECK_COLUMN = 16;
constexpr int VK_RETURN = 13, VK_ESCAPE = 27, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40;

// Example: a label 60 wide with a shortcut 40 wide needs 16 + 60 + 16 + 40 + 16 = 148, and 16 more
// with a submenu arrow. Narrow lists are held at 80.
int list_width(const std::vector<menu_item>& items) {
  int w = 80;
  for (const menu_item& it : items) {
    std::string accel;
    const std::string shown = window_menu::shown_label(it.label, &accel);
    int iw = CHECK_COLUMN + text_width(shown.c_str()) + PAD * 2;
    if (!accel.empty()) iw += text_width(accel.c_str()) + PAD * 2;
    if (!it.sub.empty()) iw += PAD * 2;
    w = std::max(w, iw);
  }
  return w;
}

int list_height(const std::vector<menu_item>& items) {
  int h = 4;
  for (const menu_item& it : items) h += MENU_ITEM_HEIGHT + (it.separator_before ? SEPARATOR_HEIGHT : 0);
  return h;
}

}  // namespace

// "&File\tCtrl+F" gives "File" and the accelerator "Ctrl+F"; "A && B" gives "A & B". Without a
// tab, find returns npos and the whole label is text.
std::string window_menu::shown_label(const std::string& label, std::string* accelerator) {
  std::string out;
  std::size_t tab = label.find('\t');
  const std::string text = label.substr(0, tab);
  if (accelerator) *accelerator = tab == std::string::npos ? std::string() : label.substr(tab + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
    if (text[i] == '&') ++i;  // "&&" shows one '&'
    out += text[i];
  }
  return out;
}

void window_menu::open(std::vector<menu_item> bar, int top) {
  bar_ = std::move(bar);
  open_ = !bar_.empty();
  // With three titles, 5 becomes 2 and -1 becomes 0. The inner max keeps clamp's bounds in order
  // for an empty bar.
  top_ = std::clamp(top, 0, std::max(0, static_cast<int>(bar_.size()) - 1));
  item_ = -1;
  sub_item_ = -1;
  sub_open_ = false;
}

// bar_ is kept: activate still reads the id from an item inside it after this call.
void window_menu::close() {
  open_ = false;
  sub_open_ = false;
}

window_menu::box window_menu::bar_box(int top) const {
  int x = 4;
  for (int i = 0; i < top; ++i) x += text_width(shown_label(bar_[i].label, nullptr).c_str()) + PAD * 2;
  const int w = text_width(shown_label(bar_[top].label, nullptr).c_str()) + PAD * 2;
  return {x, 0, x + w, MENU_BAR_HEIGHT};
}

window_menu::box window_menu::list_box(int top) const {
  const box t = bar_box(top);
  const auto& items = bar_[top].sub;
  return {t.x0, MENU_BAR_HEIGHT, t.x0 + list_width(items), MENU_BAR_HEIGHT + list_height(items)};
}

// Needs item_ to name a row with a submenu; that holds while sub_open_ is set, because code that
// changes item_ also updates the flag. Taking 2 off y cancels the list's top margin, so a first
// submenu row without a separator lines up with its parent.
window_menu::box window_menu::sub_box() const {
  const box l = list_box(top_);
  const auto& items = bar_[top_].sub;
  const auto& sub = items[item_].sub;
  const int y = l.y0 + item_y(items, item_) - 2;
  return {l.x1 - 2, y, l.x1 - 2 + list_width(sub), y + list_height(sub)};
}

int window_menu::item_y(const std::vector<menu_item>& items, int index) const {
  int y = 2;
  for (int i = 0; i < index; ++i) y += MENU_ITEM_HEIGHT + (items[i].separator_before ? SEPARATOR_HEIGHT : 0);
  return y + (items[index].separator_before ? SEPARATOR_HEIGHT : 0);
}

// Separator gaps and the 2-pixel margins belong to no row and give -1.
int window_menu::item_at(const std::vector<menu_item>& items, const box& b, int y) const {
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const int iy = b.y0 + item_y(items, i);
    if (y >= iy && y < iy + MENU_ITEM_HEIGHT) return i;
  }
  return -1;
}

// Rows inside a submenu cannot open another one. A disabled row, or one whose id is not positive,
// gives 0 and leaves the menu open.
int window_menu::activate(const menu_item& item, bool in_sub) {
  if (!item.sub.empty() && !in_sub) {
    sub_open_ = true;
    sub_item_ = 0;
    return 0;
  }
  if (item.id <= 0 || item.disabled) return 0;
  close();
  return item.id;
}

int window_menu::mouse_move(int x, int y) {
  if (!open_) return -1;
  if (y < MENU_BAR_HEIGHT) {
    for (int t = 0; t < static_cast<int>(bar_.size()); ++t) {
      const box b = bar_box(t);
      if (x >= b.x0 && x < b.x1 && t != top_) {
        top_ = t;
        item_ = -1;
        sub_open_ = false;
      }
    }
    return 0;
  }
  // Tested before the list because the submenu overlaps its right edge by 2 pixels.
  if (sub_open_) {
    const box s = sub_box();
    if (x >= s.x0 && x < s.x1 && y >= s.y0 && y < s.y1) {
      sub_item_ = item_at(bar_[top_].sub[item_].sub, s, y);
      return 0;
    }
  }
  const box l = list_box(top_);
  if (x >= l.x0 && x < l.x1 && y >= l.y0 && y < l.y1) {
    const int i = item_at(bar_[top_].sub, l, y);
    // Moving within one row changes nothing, so its submenu stays open. A submenu opened by
    // hovering starts with sub_item_ -1, which leaves the arrow keys with the parent list.
    if (i != item_) {
      item_ = i;
      sub_open_ = i >= 0 && !bar_[top_].sub[i].sub.empty();
      sub_item_ = -1;
    }
  }
  return 0;
}

int window_menu::click(int x, int y) {
  if (!open_) return -1;
  // Brings the highlight under the pointer first, since the code below picks the row from item_
  // and sub_item_.
  mouse_move(x, y);
  if (y < MENU_BAR_HEIGHT) {
    for (int t = 0; t < static_cast<int>(bar_.size()); ++t) {
      const box b = bar_box(t);
      if (x >= b.x0 && x < b.x1) return 0;
    }
    close();
    return -1;
  }
  if (sub_open_) {
    const box s = sub_box();
    if (x >= s.x0 && x < s.x1 && y >= s.y0 && y < s.y1) {
      return sub_item_ >= 0 ? activate(bar_[top_].sub[item_].sub[sub_item_], true) : 0;
    }
  }
  const box l = list_box(top_);
  if (x >= l.x0 && x < l.x1 && y >= l.y0 && y < l.y1) return item_ >= 0 ? activate(bar_[top_].sub[item_], false) : 0;
  close();
  return -1;
}

int window_menu::key(int vk) {
  if (!open_) return -1;
  const auto& items = bar_[top_].sub;
  const int n = static_cast<int>(items.size());
  switch (vk) {
    case VK_ESCAPE:
      if (sub_open_ && sub_item_ >= 0) {
        sub_open_ = false;
        return 0;
      }
      close();
      return -1;
    case VK_LEFT:
      if (sub_open_ && sub_item_ >= 0) {
        sub_open_ = false;
        sub_item_ = -1;
      } else {
        // Adding the size before the remainder keeps the value from going negative: from 0 of 3
        // titles, (0 + 3 - 1) % 3 = 2.
        top_ = (top_ + static_cast<int>(bar_.size()) - 1) % static_cast<int>(bar_.size());
        item_ = -1;
        sub_open_ = false;
      }
      return 0;
    case VK_RIGHT:
      if (item_ >= 0 && !items[item_].sub.empty() && (!sub_open_ || sub_item_ < 0)) {
        sub_open_ = true;
        sub_item_ = 0;
      } else {
        top_ = (top_ + 1) % static_cast<int>(bar_.size());
        item_ = -1;
        sub_open_ = false;
      }
      return 0;
    case VK_UP:
    case VK_DOWN: {
      const int step = vk == VK_DOWN ? 1 : -1;
      if (sub_open_ && sub_item_ >= 0) {
        const int m = static_cast<int>(items[item_].sub.size());
        sub_item_ = (sub_item_ + step + m) % m;
      } else if (n > 0) {
        // With no row highlighted, down starts at the first and up at the last. Disabled rows are
        // stopped on too.
        item_ = item_ < 0 ? (step > 0 ? 0 : n - 1) : (item_ + step + n) % n;
        sub_open_ = false;
      }
      return 0;
    }
    case VK_RETURN:
      if (sub_open_ && sub_item_ >= 0) return activate(items[item_].sub[sub_item_], true);
      if (item_ >= 0) return activate(items[item_], false);
      return 0;
    default:
      return 0;
  }
}

void window_menu::draw_list(const canvas& c, const std::vector<menu_item>& items, const box& b, int highlight) const {
  fill_rect(c, b.x0, b.y0, b.x1, b.y1, LIST_BG);
  frame_rect(c, b.x0, b.y0, b.x1, b.y1, BORDER_RGB);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const menu_item& it = items[i];
    const int y = b.y0 + item_y(items, i);
    // y is already below the gap, so the 1-pixel line at y - 3 sits in the middle of the 6 pixels
    // above the row.
    if (it.separator_before) fill_rect(c, b.x0 + 4, y - SEPARATOR_HEIGHT / 2, b.x1 - 4, y - SEPARATOR_HEIGHT / 2 + 1, BORDER_RGB);
    if (i == highlight) fill_rect(c, b.x0 + 1, y, b.x1 - 1, y + MENU_ITEM_HEIGHT, HIGHLIGHT_BG);
    std::string accel;
    const std::string shown = shown_label(it.label, &accel);
    if (it.checked) draw_text(c, b.x0 + 5, y + 1, "x", TEXT_RGB);
    draw_text(c, b.x0 + CHECK_COLUMN, y + 1, shown.c_str(), it.disabled ? DISABLED_RGB : TEXT_RGB);
    if (!accel.empty()) draw_text(c, b.x1 - PAD - text_width(accel.c_str()), y + 1, accel.c_str(), TEXT_RGB);
    if (!it.sub.empty()) draw_text(c, b.x1 - PAD - 4, y + 1, ">", TEXT_RGB);
  }
}

// Walks the same positions as bar_box, but over a bar passed in, so it needs no open menu. A
// change to the spacing has to be made in both and in draw_bar.
int window_menu::title_at(const std::vector<menu_item>& bar, int x) {
  int x0 = 4;
  for (int t = 0; t < static_cast<int>(bar.size()); ++t) {
    const int x1 = x0 + text_width(shown_label(bar[t].label, nullptr).c_str()) + PAD * 2;
    if (x >= x0 && x < x1) return t;
    x0 = x1;
  }
  return -1;
}

void window_menu::draw_bar(const canvas& c, const std::vector<menu_item>& bar) {
  fill_rect(c, 0, 0, c.width, MENU_BAR_HEIGHT, BAR_BG);
  int x0 = 4;
  for (const menu_item& t : bar) {
    const std::string shown = shown_label(t.label, nullptr);
    draw_text(c, x0 + PAD, 1, shown.c_str(), TEXT_RGB);
    x0 += text_width(shown.c_str()) + PAD * 2;
  }
}

void window_menu::draw(const canvas& c) const {
  if (!open_) return;
  fill_rect(c, 0, 0, c.width, MENU_BAR_HEIGHT, BAR_BG);
  for (int t = 0; t < static_cast<int>(bar_.size()); ++t) {
    const box b = bar_box(t);
    if (t == top_) fill_rect(c, b.x0, b.y0, b.x1, b.y1, HIGHLIGHT_BG);
    draw_text(c, b.x0 + PAD, 1, shown_label(bar_[t].label, nullptr).c_str(), TEXT_RGB);
  }
  draw_list(c, bar_[top_].sub, list_box(top_), item_);
  // Drawn last so that the submenu lies over the list's edge where they overlap.
  if (sub_open_ && item_ >= 0 && !bar_[top_].sub[item_].sub.empty()) {
    draw_list(c, bar_[top_].sub[item_].sub, sub_box(), sub_item_);
  }
}
