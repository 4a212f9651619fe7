// The Windows build's menu bar (Windows build only; under wine on an Xvfb server of its own): the
// host window made by window_start carries the system's menu with the bar's titles and command
// ids; a chosen item (WM_COMMAND, as the menu loop sends it) runs the window's command, and the
// check marks set when a menu opens (WM_INITMENUPOPUP) and the settings written back show it.
#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "host/audio/audio_stream.h"
#include "host/core/game_hooks.h"
#include "host/core/guest_memory.h"
#include "host/core/overlay_switch.h"
#include "host/mods/mod_requests.h"
#include "host/mods/mods.h"
#include "host/platform/file.h"
#include "host/shell/ctrl.h"
#include "host/shell/host_window.h"
#include "host/shell/input_state.h"
#include "host/shell/key_bindings.h"

namespace {

constexpr int WAIT_MS = 5000;
constexpr u32 TEST_MOD_HASH = 0x7E570001;
const u32 TEST_MOD_WORD = 0x03E00008;
const mod_descriptor TEST_MODS[] = {
    {"testmod", "Test &&Mod", "a mod of this test", 0, MODS_RESERVED_START, 1, &TEST_MOD_WORD, nullptr, 0, TEST_MOD_HASH},
    // No image: the installer leaves it out as not recompiled.
    {"leftmod", "Left Mod", "a mod left out", 1, MODS_RESERVED_START + 0x100, 0, nullptr, nullptr, 0, 0x7E570002},
};
const overlay_table_entry TEST_OVERLAYS[] = {{TEST_MOD_HASH, 0x09E20000, "built-in:testmod", nullptr}};

bool under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Bounded wait for a state the window thread reaches.
bool eventually(const std::function<bool()>& done) {
  for (int i = 0; i < WAIT_MS / 10; ++i) {
    if (done()) return true;
    Sleep(10);
  }
  return done();
}

std::string ini_path() {
  char dir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, dir);
  return std::string(dir) + "skql_menu_test_" + std::to_string(GetCurrentProcessId()) + ".ini";
}

class WindowMenuWin32 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (under_wine() && !std::getenv("DISPLAY")) return;
    if (psp_mem_init() != 0) return;
    overlay_set_table(TEST_OVERLAYS, 1);
    ::testing::internal::CaptureStdout();  // the mod's installation line
    mods_install_table(TEST_MODS, 2, [](u32 address, u32, const char*) { return address; });
    ::testing::internal::GetCapturedStdout();
    SetEnvironmentVariableA("SKQL_LAUNCHER_INI", ini_path().c_str());
    window_configure(false, 0, 0, nullptr);
    std::string why;
    s_started = window_start(1, &why) == 0;
    s_why = why;
  }
  static void TearDownTestSuite() { DeleteFileA(ini_path().c_str()); }

  void SetUp() override {
    if (under_wine() && !std::getenv("DISPLAY")) GTEST_SKIP() << "wine has no X display here (the test runs under Xvfb)";
    ASSERT_TRUE(s_started) << s_why;
    hwnd_ = FindWindowW(L"skql_host", nullptr);
    ASSERT_NE(hwnd_, nullptr);
    bar_ = GetMenu(hwnd_);
    ASSERT_NE(bar_, nullptr);
  }

  // Chooses the item as the menu loop does: the command reaches the window procedure.
  void choose(int id) { SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // Opens every menu of the bar as far as the window sees it, then reads the item's check mark.
  bool checked(int id) {
    for (int i = 0; i < GetMenuItemCount(bar_); ++i) {
      SendMessageW(hwnd_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(bar_, i)), i);
    }
    const UINT state = GetMenuState(bar_, static_cast<UINT>(id), MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
  }
  static std::string ini_text() {
    const auto bytes = platform::read_file(ini_path());
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }
  static bool ini_has(const std::string& line) { return ini_text().find(line + "\n") != std::string::npos; }

  static inline bool s_started = false;
  static inline std::string s_why;
  HWND hwnd_ = nullptr;
  HMENU bar_ = nullptr;
};

std::wstring menu_text(HMENU menu, UINT item, UINT by) {
  wchar_t text[128] = {};
  GetMenuStringW(menu, item, text, 128, by);
  return text;
}

TEST_F(WindowMenuWin32, TheBarItsItemsAndTheirIds) {
  ASSERT_EQ(GetMenuItemCount(bar_), 3);
  EXPECT_EQ(menu_text(bar_, 0, MF_BYPOSITION), L"&Multiplayer");
  EXPECT_EQ(menu_text(bar_, 1, MF_BYPOSITION), L"&Options");
  EXPECT_EQ(menu_text(bar_, 2, MF_BYPOSITION), L"&Help");
  struct Case {
    UINT id;
    const wchar_t* text;
  };
  const Case CASES[] = {
      {100, L"&Create Server"}, {101, L"&Join Server..."}, {102, L"&Leave Server"},
      {210, L"100%"},           {201, L"10%"},             {200, L"Muted"},
      {220, L"25%"},            {223, L"100% (default)"},  {228, L"300%"},
      {113, L"&Mouse look\tF7"}, {114, L"&Widescreen (fill the window)"},
      {240, L"Test &&Mod"},     {103, L"&About"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(menu_text(bar_, c.id, MF_BYCOMMAND), c.text);
  }
  // Leave Server and Mouse look come after a separator, volume 100% first in its submenu.
  const HMENU multiplayer = GetSubMenu(bar_, 0);
  EXPECT_EQ(GetMenuItemCount(multiplayer), 4);
  EXPECT_EQ(GetMenuItemID(multiplayer, 2), 0u);  // the separator
  EXPECT_EQ(GetMenuItemID(multiplayer, 3), 102u);
  const HMENU options = GetSubMenu(bar_, 1);
  EXPECT_EQ(menu_text(options, 0, MF_BYPOSITION), L"&Volume\tF5 / F6");
  EXPECT_EQ(GetMenuItemID(GetSubMenu(options, 0), 0), 210u);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(options, 0), 10), 200u);
  EXPECT_EQ(menu_text(options, 6, MF_BYPOSITION), L"M&ods");
}

// The class's icon is the program's resource 1, the 32 x 32 picture drawn for it.
TEST_F(WindowMenuWin32, TheWindowShowsTheProgramsIcon) {
  const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd_, GCLP_HICON));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP colour{};
  ASSERT_NE(info.hbmColor, nullptr);
  GetObjectW(info.hbmColor, sizeof colour, &colour);
  EXPECT_EQ(colour.bmWidth, 32);
  EXPECT_EQ(colour.bmHeight, 32);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

TEST_F(WindowMenuWin32, AVolumeStepIsSetCheckedAndWrittenBack) {
  for (const int volume : {50, 0, 100}) {
    SCOPED_TRACE(volume);
    choose(MENU_VOLUME_BASE + volume / 10);  // 200 + volume / 10
    ASSERT_TRUE(eventually([&] { return audio_volume() == volume; }));
    EXPECT_TRUE(checked(MENU_VOLUME_BASE + volume / 10));
    EXPECT_FALSE(checked(MENU_VOLUME_BASE + (volume == 50 ? 10 : 5)));
    EXPECT_TRUE(ini_has("volume=" + std::to_string(volume))) << ini_text();
    EXPECT_TRUE(window_volume_shown());
  }
}

TEST_F(WindowMenuWin32, ASensitivityIsSetCheckedAndWrittenBack) {
  choose(MENU_SENSITIVITY_BASE + 6);  // the seventh step: 200%
  ASSERT_TRUE(eventually([] { return mouse_sensitivity() == 200; }));
  EXPECT_TRUE(checked(MENU_SENSITIVITY_BASE + 6));
  EXPECT_FALSE(checked(MENU_SENSITIVITY_BASE + 3));
  EXPECT_TRUE(ini_has("mouse_sens=200")) << ini_text();
  choose(MENU_SENSITIVITY_BASE + 3);
  ASSERT_TRUE(eventually([] { return mouse_sensitivity() == 100; }));
  EXPECT_TRUE(checked(MENU_SENSITIVITY_BASE + 3));
  EXPECT_TRUE(ini_has("mouse_sens=100")) << ini_text();
}

// Mouse look is the window's own state: only its check mark (and the held cursor) show it.
TEST_F(WindowMenuWin32, MouseLookTogglesItsCheckMarkAndTheCursorHold) {
  const bool before = checked(MENU_MOUSE_LOOK);
  choose(MENU_MOUSE_LOOK);
  ASSERT_TRUE(eventually([&] { return checked(MENU_MOUSE_LOOK) != before; }));
  choose(MENU_MOUSE_LOOK);
  ASSERT_TRUE(eventually([&] { return checked(MENU_MOUSE_LOOK) == before; }));
}

TEST_F(WindowMenuWin32, WidescreenIsCheckedAndWrittenBack) {
  const int before = widescreen_enabled();
  choose(MENU_WIDESCREEN);
  ASSERT_TRUE(eventually([&] { return widescreen_enabled() == 1 - before; }));
  EXPECT_EQ(checked(MENU_WIDESCREEN), before == 0);
  EXPECT_TRUE(ini_has("widescreen=" + std::to_string(1 - before))) << ini_text();
  choose(MENU_WIDESCREEN);
  ASSERT_TRUE(eventually([&] { return widescreen_enabled() == before; }));
  EXPECT_EQ(checked(MENU_WIDESCREEN), before != 0);
}

// The mod's switch is queued for the guest side, which owns the patch words: the setting is
// written at once, the check mark follows once the switch ran.
TEST_F(WindowMenuWin32, AModIsSwitchedOnTheGuestSideThenChecked) {
  const int before = mod_enabled(0);
  ASSERT_EQ(mod_installed(0), 1);
  EXPECT_EQ(checked(MENU_MOD_BASE), before != 0);
  mods_requests_clear();
  choose(MENU_MOD_BASE);
  const std::string line = "mod_testmod=" + std::to_string(1 - before);
  ASSERT_TRUE(eventually([&] { return ini_has(line); })) << ini_text();
  EXPECT_EQ(checked(MENU_MOD_BASE), before != 0);  // not switched yet
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(mods_requests_run(), 1);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(mod_enabled(0), 1 - before);
  EXPECT_EQ(checked(MENU_MOD_BASE), before == 0);
}

// A mod the installer left out is named with its reason and greyed, so it is not offered as a
// switch that would work; choosing it anyway changes nothing.
TEST_F(WindowMenuWin32, AModLeftOutIsGreyedWithItsReason) {
  checked(MENU_MOD_BASE + 1);  // the menus opened once, as the user would
  const UINT left_out = GetMenuState(bar_, MENU_MOD_BASE + 1, MF_BYCOMMAND);
  ASSERT_NE(left_out, static_cast<UINT>(-1));
  EXPECT_NE(left_out & MF_GRAYED, 0u);
  EXPECT_EQ(GetMenuState(bar_, MENU_MOD_BASE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(menu_text(bar_, MENU_MOD_BASE + 1, MF_BYCOMMAND), L"Left Mod (left out: its code is not recompiled (run setup))");
  EXPECT_EQ(menu_text(bar_, MENU_MOD_BASE, MF_BYCOMMAND), L"Test &&Mod");
  mods_requests_clear();
  choose(MENU_MOD_BASE + 1);
  ::testing::internal::CaptureStdout();
  mods_requests_run();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(mod_enabled(1), 0);
  EXPECT_EQ(ini_text().find("mod_leftmod="), std::string::npos) << ini_text();
}

// About is a message box of the system's own, owned by the window, with the version line; its OK
// closes it and the window goes on.
TEST_F(WindowMenuWin32, AboutIsAMessageBoxOwnedByTheWindow) {
  PostMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(MENU_ABOUT, 0), 0);  // the box holds the window thread
  HWND box = nullptr;
  ASSERT_TRUE(eventually([&] { return (box = FindWindowW(L"#32770", L"About")) != nullptr; }));
  EXPECT_EQ(GetWindow(box, GW_OWNER), hwnd_);
  std::wstring text;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t part[512] = {};
    GetWindowTextW(child, part, 512);
    text += part;
  }
  EXPECT_NE(text.find(L"Version 0.3.2"), std::wstring::npos) << text.size();
  // The panel's lines flow: a sentence broken for the panel's width is whole.
  EXPECT_NE(text.find(L"translated ahead of time"), std::wstring::npos);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(eventually([] { return FindWindowW(L"#32770", L"About") == nullptr; }));
  // The window's loop runs again: a command is answered.
  const int volume = audio_volume() == 30 ? 40 : 30;
  choose(MENU_VOLUME_BASE + volume / 10);
  EXPECT_TRUE(eventually([&] { return audio_volume() == volume; }));
}

// While a menu of the bar is open the system's menu loop has the keyboard, key-ups included:
// what was held is let go, and the window shows as in its menu.
TEST_F(WindowMenuWin32, TheMenuLoopReleasesHeldKeysAndShowsTheMenuOpen) {
  g_input.held_buttons.fetch_or(0x4000);  // cross, as a held key gives it
  g_input.held_directions.fetch_or(KEY_DIR_UP);
  Sleep(100);  // several turns of the window's loop (every 16 ms at most): held while no menu is open
  EXPECT_EQ(g_input.held_buttons.load(), 0x4000u);
  EXPECT_EQ(g_input.held_directions.load(), KEY_DIR_UP);
  SendMessageW(hwnd_, WM_ENTERMENULOOP, FALSE, 0);
  EXPECT_TRUE(eventually([] { return window_menu_shown(); }));
  EXPECT_TRUE(eventually([] { return g_input.held_buttons.load() == 0 && g_input.held_directions.load() == 0; }));
  SendMessageW(hwnd_, WM_EXITMENULOOP, FALSE, 0);
  EXPECT_TRUE(eventually([] { return !window_menu_shown(); }));
  // Held again after the menu closed: nothing lets go of it any more.
  g_input.held_buttons.fetch_or(0x4000);
  Sleep(100);
  EXPECT_EQ(g_input.held_buttons.load(), 0x4000u);
  g_input.held_buttons.store(0);
  g_input.held_directions.store(0);
}

// Full screen (F11) has no menu bar; leaving it puts the same bar back.
TEST_F(WindowMenuWin32, FullScreenTakesTheMenuBarAwayAndBack) {
  constexpr LPARAM F11_FIRST_PRESS = 0x00570001;  // scan code 0x57, repeat count 1, was up
  SendMessageW(hwnd_, WM_KEYDOWN, VK_F11, F11_FIRST_PRESS);
  SendMessageW(hwnd_, WM_KEYUP, VK_F11, F11_FIRST_PRESS | 0xC0000000);
  ASSERT_TRUE(eventually([&] { return GetMenu(hwnd_) == nullptr; }));
  SendMessageW(hwnd_, WM_KEYDOWN, VK_F11, F11_FIRST_PRESS);
  SendMessageW(hwnd_, WM_KEYUP, VK_F11, F11_FIRST_PRESS | 0xC0000000);
  ASSERT_TRUE(eventually([&] { return GetMenu(hwnd_) == bar_; }));
  EXPECT_EQ(GetMenuItemCount(bar_), 3);
}

}  // namespace
