// The SDL window has no dialogs of the system's own: the shell draws its dialogs as panels.
#include "host/platform/window_dialog.h"

namespace platform {

bool window_dialogs_native() { return false; }
dialog_handle window_dialog_open(const dialog_form&) { return nullptr; }
void window_dialog_close(dialog_handle) {}
std::u16string window_dialog_text(dialog_handle, int) { return {}; }
void window_dialog_set_text(dialog_handle, int, const std::u16string&, bool) {}
void window_dialog_focus(dialog_handle, int) {}
void window_dialog_enable(dialog_handle, int, bool) {}
bool window_dialog_checked(dialog_handle, int) { return false; }
void window_dialog_list_set(dialog_handle, int, const std::vector<std::string>&) {}
int window_dialog_list_selected(dialog_handle, int) { return -1; }
bool window_dialog_post(dialog_handle, std::uint32_t, std::uintptr_t, std::intptr_t) { return false; }
bool window_dialog_message_box(dialog_handle, const char*, const char*, bool) { return false; }

}  // namespace platform
