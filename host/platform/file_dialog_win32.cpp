// The open-file dialog on Windows: the common dialog (GetOpenFileNameW) on a detached thread of
// its own, which answers through the callback there. The dialog is told to leave the process's
// current directory alone: the runtime resolves relative paths against it.
#include "host/platform/file_dialog.h"

#include "host/platform/win32_internal.h"

#include <commdlg.h>
#include <objbase.h>

#include <string>
#include <thread>

namespace platform {

namespace {

// Room for a path of the long form ("\\?\" and up to 32,767 characters).
constexpr DWORD PATH_ROOM = 32768;

}  // namespace

namespace win32 {

// The dialog's filter list: each filter's name and its patterns ("iso;cso" as "*.iso;*.cso",
// "*" as "*.*"), every string ended by a zero and the list by one more.
std::wstring file_dialog_filter_text(const std::vector<file_filter>& filters) {
  std::wstring out;
  for (const file_filter& f : filters) {
    std::wstring patterns;
    if (f.pattern == "*") {
      patterns = L"*.*";
    } else {
      std::size_t start = 0;
      while (start <= f.pattern.size()) {
        std::size_t end = f.pattern.find(';', start);
        if (end == std::string::npos) end = f.pattern.size();
        if (end > start) patterns += (patterns.empty() ? L"*." : L";*.") + widen(f.pattern.substr(start, end - start));
        start = end + 1;
      }
    }
    if (patterns.empty()) continue;  // a filter that names no extension would match nothing
    out += widen(f.name);
    out += L'\0';
    out += patterns;
    out += L'\0';
  }
  out += L'\0';
  return out;
}

}  // namespace win32

bool open_file_dialog(const std::vector<file_filter>& filters, file_dialog_callback callback, void* user) {
  const std::wstring filter = win32::file_dialog_filter_text(filters);
  try {
    std::thread([filter, callback, user] {
      // The dialog's shell parts (the folder view, its extensions) want a single-threaded apartment.
      const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
      std::wstring path(PATH_ROOM, L'\0');
      OPENFILENAMEW ofn{};
      ofn.lStructSize = sizeof ofn;
      ofn.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
      ofn.nFilterIndex = 1;
      ofn.lpstrFile = path.data();
      ofn.nMaxFile = PATH_ROOM;
      ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                  OFN_DONTADDTORECENT;
      const bool chosen = GetOpenFileNameW(&ofn) != 0 && path[0] != L'\0';
      std::string answer;
      if (chosen) {
        answer = win32::narrow(path.c_str(), wcslen(path.c_str()));
        for (char& c : answer) {
          if (c == '\\') c = '/';
        }
      }
      if (SUCCEEDED(com)) CoUninitialize();
      callback(user, chosen ? answer.c_str() : nullptr);
    }).detach();
  } catch (const std::system_error&) {
    return false;  // no thread for the dialog: the caller offers its text field
  }
  return true;
}

}  // namespace platform
