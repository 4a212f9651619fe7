// The open-file dialog on Windows: the filter list the common dialog is given, and the dialog
// itself (under wine it needs an X display, which its test command gives it with Xvfb) answered
// as a user would: a typed name that exists is the path, with '/' separators, on the dialog's
// own thread; a cancel is no path; the current directory stays where it was.
#include "host/platform/file_dialog.h"

#include <gtest/gtest.h>

#include "host/platform/win32_internal.h"

#include <dlgs.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#include "host/platform/scoped_temp_dir.h"

namespace {

using namespace std::string_literals;

bool under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST(FileDialogWin32, FilterText) {
  struct Case {
    const char* name;
    std::vector<platform::file_filter> filters;
    std::wstring text;
  };
  const Case cases[] = {
      {"two filters, an empty entry passed over",
       {{"PSP disc image", "iso;;cso"}, {"All files", "*"}},
       L"PSP disc image\0*.iso;*.cso\0All files\0*.*\0\0"s},
      {"one extension", {{"Cheats", "ini"}}, L"Cheats\0*.ini\0\0"s},
      {"three extensions", {{"Discs", "iso;cso;bin"}}, L"Discs\0*.iso;*.cso;*.bin\0\0"s},
      {"a filter naming no extension is left out", {{"Nothing", ";"}, {"Images", "png"}}, L"Images\0*.png\0\0"s},
      {"none", {}, L"\0"s},
      {"names in UTF-8", {{"Bild\xc3\xa4r", "jpg"}}, L"Bild\u00e4r\0*.jpg\0\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::win32::file_dialog_filter_text(c.filters), c.text);
  }
}

struct Answer {
  std::mutex mutex;
  bool called = false;
  bool null = false;
  std::string path;
  DWORD thread = 0;
};
// Static, so that an answer coming after a failed test's wait still lands in a live object.
Answer s_answer;

void answered(void* user, const char* path) {
  Answer* answer = static_cast<Answer*>(user);
  std::lock_guard<std::mutex> lock(answer->mutex);
  answer->called = true;
  answer->null = path == nullptr;
  answer->path = path ? path : "";
  answer->thread = GetCurrentThreadId();
}

class FileDialogWin32Shown : public ::testing::Test {
 protected:
  void SetUp() override {
    if (under_wine() && !std::getenv("DISPLAY")) GTEST_SKIP() << "wine has no X display here (the test runs under Xvfb)";
    ASSERT_FALSE(dir_.path().empty());
    std::lock_guard<std::mutex> lock(s_answer.mutex);
    s_answer.called = s_answer.null = false;
    s_answer.path.clear();
    s_answer.thread = 0;
  }

  // The dialog window of this process (bounded wait), or null.
  static HWND find_dialog() {
    for (int i = 0; i < 500; ++i) {
      HWND found = nullptr;
      EnumWindows(
          [](HWND hwnd, LPARAM out) -> BOOL {
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            wchar_t cls[16] = {};
            GetClassNameW(hwnd, cls, 16);
            if (pid == GetCurrentProcessId() && std::wstring(cls) == L"#32770" && IsWindowVisible(hwnd)) {
              *reinterpret_cast<HWND*>(out) = hwnd;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&found));
      if (found) return found;
      Sleep(10);
    }
    return nullptr;
  }

  static bool wait(Answer& answer) {
    for (int i = 0; i < 500; ++i) {
      {
        std::lock_guard<std::mutex> lock(answer.mutex);
        if (answer.called) return true;
      }
      Sleep(10);
    }
    return false;
  }

  platform::scoped_temp_dir dir_{"skql_dialog"};
};

TEST_F(FileDialogWin32Shown, TypedNameIsThePath) {
  const std::string file = dir_ / "my disc.iso";
  std::ofstream(file) << "disc";
  wchar_t before[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, before);
  Answer& answer = s_answer;
  const std::vector<platform::file_filter> filters = {{"PSP disc image", "iso;cso"}, {"All files", "*"}};
  ASSERT_TRUE(platform::open_file_dialog(filters, answered, &answer));
  const HWND dialog = find_dialog();
  ASSERT_NE(dialog, nullptr) << "no dialog opened";
  // The name field: a combo box in the Explorer-style dialog, an edit field in the older one.
  std::wstring typed = platform::win32::widen(file);
  for (wchar_t& c : typed) {
    if (c == L'/') c = L'\\';
  }
  HWND field = GetDlgItem(dialog, cmb13);
  if (!field) field = GetDlgItem(dialog, edt1);
  ASSERT_NE(field, nullptr);
  // The first filter is the one shown.
  EXPECT_EQ(SendDlgItemMessageW(dialog, cmb1, CB_GETCURSEL, 0, 0), 0);
  SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  ASSERT_TRUE(wait(answer)) << "the dialog never answered";
  EXPECT_FALSE(answer.null);
  std::string want = file;
  for (char& c : want) {
    if (c == '\\') c = '/';
  }
  EXPECT_EQ(answer.path, want);
  EXPECT_NE(answer.thread, GetCurrentThreadId());
  wchar_t after[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, after);
  EXPECT_EQ(std::wstring(after), std::wstring(before));
}

TEST_F(FileDialogWin32Shown, CancelIsNoPath) {
  Answer& answer = s_answer;
  ASSERT_TRUE(platform::open_file_dialog({{"PSP disc image", "iso;cso"}}, answered, &answer));
  const HWND dialog = find_dialog();
  ASSERT_NE(dialog, nullptr) << "no dialog opened";
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
  ASSERT_TRUE(wait(answer)) << "the dialog never answered";
  EXPECT_TRUE(answer.null);
}

}  // namespace
