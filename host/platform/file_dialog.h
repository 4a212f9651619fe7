// The desktop's open-file dialog (zenity or kdialog where installed). The dialog runs on a
// detached thread of its own and answers through the callback there: the chosen path, or null
// when it was cancelled or failed.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct file_filter {
  std::string name;     // "PSP disc image"
  std::string pattern;  // extensions separated by ';' ("iso;cso"), or "*"
};

using file_dialog_callback = void (*)(void* user, const char* path);

// False (and no callback) when the desktop has no dialog program; the caller then offers a plain
// text field only.
bool open_file_dialog(const std::vector<file_filter>& filters, file_dialog_callback callback, void* user);

}  // namespace platform
