// Modal dialog panels drawn inside the window: a captioned box of labels, one-line edit boxes,
// push buttons, radio buttons and a list, laid out in client pixels as a dialog's controls
// would be. Keyboard focus moves with Tab and Shift+Tab; Enter presses the focused button or else
// the default one; Escape is Cancel; a click focuses and presses. A panel only reports what
// happened; its owner decides. Window thread only.
#pragma once

#include <string>
#include <vector>

#include "host/shell/text_draw.h"

constexpr int PANEL_CAPTION_HEIGHT = 20;
constexpr int PANEL_OFFSET = 60;  // from the window's top-left corner
constexpr int PANEL_LIST_ROW_HEIGHT = 14;
constexpr int PANEL_FIXED_CELL = 6;  // character cell of the list's fixed-pitch text
// Escape, and the caption's close box, press this id.
constexpr int PANEL_CANCEL_ID = 105;

enum class widget_kind { label, edit, button, radio, list };
enum class edit_filter { any, digits, upper };

struct widget {
  widget_kind kind = widget_kind::label;
  int id = 0;  // 0: not addressed (labels)
  int x = 0, y = 0, w = 0, h = 0;
  std::string text;  // label, button and radio text
  bool enabled = true;
  bool is_default = false;  // the button Enter presses
  // Edit boxes: UTF-16 units, a limit in units, the filter, all selected or a caret.
  std::u16string value;
  int limit = 0;  // 0: none
  edit_filter filter = edit_filter::any;
  bool all_selected = false;
  int caret = 0;
  // Radio buttons (one group per panel).
  bool checked = false;
  // Lists.
  std::vector<std::string> rows;
  int selected = -1;
  int top = 0;
};

enum class panel_event_kind { none, command, selection, double_click };
struct panel_event {
  panel_event_kind kind = panel_event_kind::none;
  int id = 0;
};

class dialog_panel {
 public:
  dialog_panel(std::string caption, int client_width, int client_height);

  widget& add(const widget& w);
  widget* find(int id);
  const widget* find(int id) const;
  const std::vector<widget>& widgets() const { return widgets_; }
  void focus(int id);
  int focused() const;
  const std::string& caption() const { return caption_; }
  int client_width() const { return client_w_; }
  int client_height() const { return client_h_; }

  // Places the panel in a window of the given size: 60 pixels from the top-left corner, moved
  // in as far as needed to fit.
  void place(int window_width, int window_height);
  // Outer box in window pixels.
  int x0() const { return x_; }
  int y0() const { return y_; }
  int x1() const { return x_ + client_w_ + 2; }
  int y1() const { return y_ + PANEL_CAPTION_HEIGHT + client_h_ + 2; }

  panel_event key(int vk, bool shift);
  panel_event text(const char* utf8);
  panel_event click(int x, int y, int clicks);  // window pixels

  void draw(const canvas& c) const;

  // The labels' texts in order (a message box's lines).
  std::vector<std::string> labels() const;
  // Edit box text as ASCII ('?' for units above 127).
  std::string edit_ascii(int id) const;
  void set_edit(int id, const std::u16string& value, bool select_all);

 private:
  int origin_x() const { return x_ + 1; }
  int origin_y() const { return y_ + 1 + PANEL_CAPTION_HEIGHT; }
  bool focusable(const widget& w) const;
  void move_focus(int step);
  panel_event press(const widget& w);
  void list_step(widget& w, int step);
  void edit_insert(widget& w, const std::u16string& units);

  std::string caption_;
  int client_w_, client_h_;
  int x_ = PANEL_OFFSET, y_ = PANEL_OFFSET;
  std::vector<widget> widgets_;
  int focus_ = -1;  // index into widgets_
};

// UTF-8 text to UTF-16 units (malformed bytes become U+FFFD).
std::u16string utf8_to_utf16(const char* utf8);
std::string utf16_to_ascii(const std::u16string& units);
