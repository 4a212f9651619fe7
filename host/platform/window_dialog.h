// Modal dialogs of the system's standard child controls, owned by the desktop window (Win32): each
// a top-level window of its own class, placed 60 pixels right and down from the window's corner;
// the window is disabled while one shows and enabled (and brought to the front) when the last one
// closes. They run on the window thread and are pumped by window_wait_event like the window
// itself. Where the system has no such dialogs (SDL) window_dialogs_native is false, every open
// fails and the caller draws its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class dialog_control_kind { label, edit, button, radio, list };
enum class dialog_edit_filter { any, digits, upper };

struct dialog_control {
  dialog_control_kind kind = dialog_control_kind::label;
  int id = 0;  // 0: not addressed (labels)
  int x = 0, y = 0, w = 0, h = 0;  // client pixels
  std::string text;  // UTF-8: a label's or button's text
  bool is_default = false;  // the push button that Enter presses
  bool checked = false;     // radio buttons
  int limit = 0;            // edit boxes: at most this many characters (0: the system's limit)
  dialog_edit_filter filter = dialog_edit_filter::any;
};

// The system's handle of one open dialog (its window), null for none.
using dialog_handle = void*;

enum class dialog_notice {
  command,       // a push button (Enter presses the default one; Escape and the close box the cancel one)
  selection,     // a list's line was selected
  double_click,  // a list's line was double-clicked
  message,       // a message posted by window_dialog_post (`code`, `wparam`, `lparam`)
};
struct dialog_note {
  dialog_notice kind;
  int id;  // the control (command, selection, double click)
  std::uint32_t code;
  std::uintptr_t wparam;
  std::intptr_t lparam;
};
using dialog_notify = void (*)(dialog_handle dialog, const dialog_note& note);

struct dialog_form {
  const char* class_name;  // registered once per name
  const char* title;
  int client_width, client_height;
  std::vector<dialog_control> controls;
  int focus_id;   // the control that has the keyboard first
  int cancel_id;  // what Escape and the close box press
  dialog_notify notify;
};

// True when dialogs of the system's own can be shown now (a window is up and the system has them).
bool window_dialogs_native();
// Window thread: the open dialog, or null when it could not be made (the window stays enabled).
dialog_handle window_dialog_open(const dialog_form& form);
void window_dialog_close(dialog_handle dialog);
// Window thread: the controls' contents.
std::u16string window_dialog_text(dialog_handle dialog, int id);
void window_dialog_set_text(dialog_handle dialog, int id, const std::u16string& text, bool select_all);
void window_dialog_focus(dialog_handle dialog, int id);
void window_dialog_enable(dialog_handle dialog, int id, bool on);
bool window_dialog_checked(dialog_handle dialog, int id);
void window_dialog_list_set(dialog_handle dialog, int id, const std::vector<std::string>& rows);
// The selected line, -1 for none.
int window_dialog_list_selected(dialog_handle dialog, int id);
// Any thread: posts `code` (0x8000-0xBFFF) to the dialog, which notifies it as a message; false
// when the dialog is gone or the queue refused it.
bool window_dialog_post(dialog_handle dialog, std::uint32_t code, std::uintptr_t wparam, std::intptr_t lparam);
// Window thread: a modal message box owned by `owner` (null: the window), with the warning icon
// or the information icon; false when none could be shown.
bool window_dialog_message_box(dialog_handle owner, const char* title, const char* text, bool warning);

}  // namespace platform
