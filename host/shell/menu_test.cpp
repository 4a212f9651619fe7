#include "host/shell/menu.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<menu_item> sample() {
  std::vector<menu_item> bar(2);
  bar[0].label = "&Options";
  menu_item volume{0, "&Volume\tF5 / F6", false, false, {}};
  volume.sub = {{210, "100%", true, false, {}}, {200, "Muted", false, false, {}}};
  bar[0].sub = {volume, {113, "&Mouse look\tF7", false, true, {}}};
  bar[1].label = "&Help";
  bar[1].sub = {{103, "&About", false, false, {}}};
  return bar;
}

TEST(WindowMenu, Labels) {
  std::string accel;
  EXPECT_EQ(window_menu::shown_label("&Volume\tF5 / F6", &accel), "Volume");
  EXPECT_EQ(accel, "F5 / F6");
  EXPECT_EQ(window_menu::shown_label("M&ods", &accel), "Mods");
  EXPECT_EQ(accel, "");
  EXPECT_EQ(window_menu::shown_label("A && B", nullptr), "A & B");
}

TEST(WindowMenu, KeyboardReachesEveryCommand) {
  window_menu m;
  m.open(sample(), 0);
  EXPECT_EQ(m.key(40), 0);   // down: Volume
  EXPECT_EQ(m.key(39), 0);   // right: into the submenu
  EXPECT_EQ(m.key(40), 0);   // Muted
  EXPECT_EQ(m.key(13), 200);
  EXPECT_FALSE(m.is_open());
  m.open(sample(), 0);
  EXPECT_EQ(m.key(38), 0);  // up wraps to Mouse look
  EXPECT_EQ(m.key(13), 113);
  m.open(sample(), 0);
  EXPECT_EQ(m.key(39), 0);  // right: Help
  EXPECT_EQ(m.key(40), 0);
  EXPECT_EQ(m.key(13), 103);
  m.open(sample(), 0);
  EXPECT_EQ(m.key(27), -1);
  EXPECT_FALSE(m.is_open());
}

// A greyed entry is drawn but gives no command, by key or by mouse, and the menu stays open.
TEST(WindowMenu, ADisabledEntryGivesNoCommand) {
  std::vector<menu_item> bar = sample();
  bar[0].sub[1].disabled = true;  // Mouse look
  window_menu m;
  m.open(bar, 0);
  EXPECT_EQ(m.key(38), 0);  // up wraps to Mouse look
  EXPECT_EQ(m.key(13), 0);
  EXPECT_TRUE(m.is_open());
  const int mouse_look_y = MENU_BAR_HEIGHT + 2 + MENU_ITEM_HEIGHT + 6 + 4;
  EXPECT_EQ(m.click(10, mouse_look_y), 0);
  EXPECT_TRUE(m.is_open());
}

TEST(WindowMenu, MouseClicks) {
  window_menu m;
  m.open(sample(), 0);
  // The first list starts under the bar; its second entry (after a separator) is Mouse look.
  const int mouse_look_y = MENU_BAR_HEIGHT + 2 + MENU_ITEM_HEIGHT + 6 + 4;
  EXPECT_EQ(m.click(10, mouse_look_y), 113);
  m.open(sample(), 0);
  EXPECT_EQ(m.click(10, MENU_BAR_HEIGHT + 4), 0);  // Volume opens its submenu
  EXPECT_TRUE(m.is_open());
  EXPECT_EQ(m.click(5000, 5000), -1);  // outside closes
  EXPECT_FALSE(m.is_open());
}

}  // namespace
