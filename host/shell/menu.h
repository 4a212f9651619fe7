// The window's own menu, drawn inside the client area in place of a system menu bar: a bar of
// titles along the top edge that shows while the pointer rests there, drop-down lists with one
// level of submenus, opened by a left click on a title and driven by mouse or keyboard (arrows,
// Enter, Escape). Window thread only.
#pragma once

#include <string>
#include <vector>

#include "host/platform/window.h"
#include "host/shell/text_draw.h"

// The same entries as the system's menu bar is built from, where the window has one.
using menu_item = platform::window_menu_entry;

constexpr int MENU_BAR_HEIGHT = 16;
constexpr int MENU_ITEM_HEIGHT = 16;

class window_menu {
 public:
  // Opens with the given bar (built with the current check marks) and top entry `top`.
  void open(std::vector<menu_item> bar, int top);
  void close();
  bool is_open() const { return open_; }
  // What a drawing of the menu shows besides its entries: two equal views draw alike.
  struct view {
    bool open;
    int top, item, sub_item;
    bool sub_open;
    bool operator==(const view&) const = default;
  };
  view shown() const { return open_ ? view{true, top_, item_, sub_item_, sub_open_} : view{}; }

  // Input while open; each answers a command id to run (> 0), 0 to stay open, -1 when the menu
  // closed without a command.
  int mouse_move(int x, int y);
  int click(int x, int y);
  int key(int vk);

  void draw(const canvas& c) const;
  // The bar alone (titles, no list), shown while the pointer rests over it and the menu is shut.
  static void draw_bar(const canvas& c, const std::vector<menu_item>& bar);
  // The bar title under x, or -1.
  static int title_at(const std::vector<menu_item>& bar, int x);

  // Text as shown: mnemonic markers removed, accelerator split off.
  static std::string shown_label(const std::string& label, std::string* accelerator);

 private:
  struct box {
    int x0, y0, x1, y1;
  };
  box bar_box(int top) const;
  box list_box(int top) const;
  box sub_box() const;
  int item_y(const std::vector<menu_item>& items, int index) const;
  int item_at(const std::vector<menu_item>& items, const box& b, int y) const;
  int activate(const menu_item& item, bool in_sub);
  void draw_list(const canvas& c, const std::vector<menu_item>& items, const box& b, int highlight) const;

  std::vector<menu_item> bar_;
  bool open_ = false;
  int top_ = 0;
  int item_ = -1;
  int sub_item_ = -1;
  bool sub_open_ = false;
};
