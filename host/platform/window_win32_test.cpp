// The Win32 window (Windows build only; under wine it needs an X display, which its test command
// gives it with Xvfb): real input through SendInput arrives as the window events the SDL backend
// reports (the same virtual-key codes, left/right modifiers, numpad codes with Num Lock off,
// repeats, UTF-8 text, buttons and double clicks), relative mouse motion holds and confines the
// cursor, posted codes cross threads, the software canvas shows in the window, full screen covers
// the monitor and comes back, and the OpenGL 3.3 core context is made on another thread.
#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/platform/window.h"
#include "host/platform/window_dialog.h"

namespace {

using platform::window_event;
using platform::window_event_kind;

constexpr int WIDTH = 480;
constexpr int HEIGHT = 272;
constexpr int WAIT_MS = 3000;

bool under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

class WindowWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (under_wine() && !std::getenv("DISPLAY")) GTEST_SKIP() << "wine has no X display here (the test runs under Xvfb)";
    std::string error;
    ASSERT_TRUE(platform::window_open({"SKQL test", WIDTH, HEIGHT, false}, &error)) << error;
    hwnd_ = FindWindowW(L"skql_host", nullptr);
    ASSERT_NE(hwnd_, nullptr);
    SetForegroundWindow(hwnd_);
    SetFocus(hwnd_);
    drain(200);
  }
  void TearDown() override {
    if (hwnd_) platform::window_close();
  }

  // Pumps the window (bounded) until an event satisfies `match`; every event seen is kept.
  bool wait_for(const std::function<bool(const window_event&)>& match, int ms = WAIT_MS) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
      window_event e;
      if (!platform::window_wait_event(&e, 20)) continue;
      seen_.push_back(e);
      if (match(e)) {
        last_ = e;
        return true;
      }
    }
    return false;
  }
  void drain(int ms) {
    wait_for([](const window_event&) { return false; }, ms);
    seen_.clear();
  }

  static void send_key(WORD vk, WORD scan, bool extended, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = scan;
    in.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    ASSERT_EQ(SendInput(1, &in, sizeof in), 1u);
  }
  static void send_unicode(wchar_t unit) {
    INPUT in[2]{};
    for (int i = 0; i < 2; ++i) {
      in[i].type = INPUT_KEYBOARD;
      in[i].ki.wScan = unit;
      in[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
    }
    ASSERT_EQ(SendInput(2, in, sizeof in[0]), 2u);
  }
  static void send_mouse(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    ASSERT_EQ(SendInput(1, &in, sizeof in), 1u);
  }
  void cursor_to_client(int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd_, &p);
    SetCursorPos(p.x, p.y);
  }

  HWND hwnd_ = nullptr;
  std::vector<window_event> seen_;
  window_event last_{};
};

TEST_F(WindowWin32, OpensWithTheClientSizeAskedForAndTakesItsTitle) {
  int w = 0, h = 0;
  platform::window_client_size(&w, &h);
  EXPECT_EQ(w, WIDTH);
  EXPECT_EQ(h, HEIGHT);
  EXPECT_TRUE(platform::window_loop_running());
  platform::window_set_title("SKQL (recompiled) - caf\xc3\xa9");
  wchar_t title[64] = {};
  GetWindowTextW(hwnd_, title, 64);
  EXPECT_STREQ(title, L"SKQL (recompiled) - caf\u00e9");
}

// The process is per-monitor DPI-aware once the window is open: the system never stretches the
// client area, which stays the size asked for in physical pixels.
TEST_F(WindowWin32, IsPerMonitorDpiAware) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  using thread_context_fn = HANDLE(WINAPI*)();
  using awareness_fn = int(WINAPI*)(HANDLE);
  const auto thread_context = reinterpret_cast<thread_context_fn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
  const auto awareness = reinterpret_cast<awareness_fn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  if (!thread_context || !awareness) GTEST_SKIP() << "this system has no DPI awareness contexts";
  EXPECT_EQ(awareness(thread_context()), 2);  // DPI_AWARENESS_PER_MONITOR_AWARE
  int w = 0, h = 0;
  platform::window_client_size(&w, &h);
  EXPECT_EQ(w, WIDTH);
  EXPECT_EQ(h, HEIGHT);
}

// Moved to a monitor of another scale (WM_DPICHANGED): the client area keeps its pixels, the
// window goes where the system suggests, with the frame of the new scale around it.
TEST_F(WindowWin32, ADpiChangeKeepsTheClientAreaWhereTheSystemSuggests) {
  RECT suggested{40, 30, 40 + WIDTH * 3 / 2, 30 + HEIGHT * 3 / 2};  // the system's guess: 150 %
  SendMessageW(hwnd_, 0x02E0, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  drain(100);
  int w = 0, h = 0;
  platform::window_client_size(&w, &h);
  EXPECT_EQ(w, WIDTH);
  EXPECT_EQ(h, HEIGHT);
  RECT outer{};
  GetWindowRect(hwnd_, &outer);
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 30);
}

TEST_F(WindowWin32, KeysArriveAsTheVirtualKeyCodesOfTheSdlBackend) {
  struct Case {
    const char* name;
    WORD vk;
    WORD scan;
    bool extended;
    int expected;
  };
  const Case CASES[] = {
      {"letter", 'A', 0x1E, false, 'A'},
      {"digit", '7', 0x08, false, '7'},
      {"F5", VK_F5, 0x3F, false, 116},
      {"left shift", VK_LSHIFT, 0x2A, false, 160},
      {"right shift", VK_RSHIFT, 0x36, false, 161},
      {"left ctrl", VK_LCONTROL, 0x1D, false, 162},
      {"right ctrl", VK_RCONTROL, 0x1D, true, 163},
      {"left alt", VK_LMENU, 0x38, false, 164},
      {"right alt", VK_RMENU, 0x38, true, 165},
      {"enter", VK_RETURN, 0x1C, false, 13},
      {"numpad enter", VK_RETURN, 0x1C, true, 13},
      {"home", VK_HOME, 0x47, true, 36},
      {"numpad 7, num lock off", VK_HOME, 0x47, false, 103},
      {"numpad 5, num lock off", VK_CLEAR, 0x4C, false, 101},
      {"numpad 3", VK_NUMPAD3, 0x51, false, 99},
      {"comma", VK_OEM_COMMA, 0x33, false, 188},
      {"F13, outside the set", VK_F13, 0x64, false, 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    send_key(c.vk, c.scan, c.extended, false);
    ASSERT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::key_down; }));
    EXPECT_EQ(last_.key, c.expected);
    EXPECT_FALSE(last_.repeat);
    send_key(c.vk, c.scan, c.extended, true);
    ASSERT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::key_up; }));
    EXPECT_EQ(last_.key, c.expected);
  }
}

TEST_F(WindowWin32, AHeldKeyRepeatsAndModifiersAreReported) {
  const auto key_down = [](const window_event& e) { return e.kind == window_event_kind::key_down; };
  send_key('A', 0x1E, false, false);
  ASSERT_TRUE(wait_for(key_down));
  EXPECT_FALSE(last_.repeat);
  EXPECT_FALSE(last_.shift);
  EXPECT_FALSE(last_.alt);
  send_key('A', 0x1E, false, false);  // a second down without an up: the auto-repeat's form
  ASSERT_TRUE(wait_for(key_down));
  EXPECT_TRUE(last_.repeat);
  send_key('A', 0x1E, false, true);

  send_key(VK_LSHIFT, 0x2A, false, false);
  send_key('B', 0x30, false, false);
  ASSERT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::key_down && e.key == 'B'; }));
  EXPECT_TRUE(last_.shift);
  send_key('B', 0x30, false, true);
  send_key(VK_LSHIFT, 0x2A, false, true);

  send_key(VK_LMENU, 0x38, false, false);
  send_key(VK_RETURN, 0x1C, false, false);
  ASSERT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::key_down && e.key == 13; }));
  EXPECT_TRUE(last_.alt);  // Alt+Enter, the full-screen key, comes as a system key
  send_key(VK_RETURN, 0x1C, false, true);
  send_key(VK_LMENU, 0x38, false, true);
  ASSERT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::key_up && e.key == 164; }));
  // The system menu's loop never took the window: it still answers.
  EXPECT_TRUE(platform::window_post(0xDEAD0001));
  ASSERT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::user; }, 1000));
}

TEST_F(WindowWin32, TypedTextArrivesAsUtf8WithoutControlCharacters) {
  struct Case {
    const char* name;
    std::vector<wchar_t> units;
    const char* expected;  // null: no text event
  };
  const Case CASES[] = {
      {"ascii", {L'q'}, "q"},
      {"latin-1", {0x00E9}, "\xc3\xa9"},
      {"surrogate pair", {0xD83D, 0xDE00}, "\xf0\x9f\x98\x80"},
      {"carriage return", {L'\r'}, nullptr},
      {"backspace", {L'\b'}, nullptr},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    seen_.clear();
    for (wchar_t u : c.units) send_unicode(u);
    // The character of a key is queued when its down is read, so before the last unit's up.
    size_t ups = 0;
    ASSERT_TRUE(wait_for([&](const window_event& e) {
      return e.kind == window_event_kind::key_up && ++ups == c.units.size();
    }));
    std::vector<std::string> texts;
    for (const window_event& e : seen_) {
      if (e.kind == window_event_kind::text) texts.emplace_back(e.text);
    }
    if (c.expected) {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], c.expected);
    } else {
      EXPECT_TRUE(texts.empty());
    }
  }
}

TEST_F(WindowWin32, ButtonsAndDoubleClicksArriveWithTheirClientPoint) {
  cursor_to_client(100, 50);
  struct Case {
    const char* name;
    DWORD down, up;
    int button;
  };
  const Case CASES[] = {
      {"left", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1},
      {"middle", MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 2},
      {"right", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 3},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    send_mouse(c.down);
    ASSERT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::mouse_down; }));
    EXPECT_EQ(last_.button, c.button);
    EXPECT_EQ(last_.x, 100);
    EXPECT_EQ(last_.y, 50);
    EXPECT_EQ(last_.clicks, 1);
    send_mouse(c.up);
    ASSERT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::mouse_up; }));
    EXPECT_EQ(last_.button, c.button);
    Sleep(GetDoubleClickTime() + 50);  // the next case's click is a first click again
  }
  send_mouse(MOUSEEVENTF_LEFTDOWN);
  send_mouse(MOUSEEVENTF_LEFTUP);
  send_mouse(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::mouse_down && e.clicks == 2; }));
  EXPECT_EQ(last_.button, 1);
  send_mouse(MOUSEEVENTF_LEFTUP);
}

TEST_F(WindowWin32, RelativeMouseHoldsTheCursorAndReportsHowFarItWent) {
  cursor_to_client(200, 100);
  drain(100);
  cursor_to_client(230, 90);
  ASSERT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::mouse_motion; }));
  EXPECT_EQ(last_.x, 230);
  EXPECT_EQ(last_.y, 90);

  platform::window_set_relative_mouse(true);
  POINT held;
  GetCursorPos(&held);
  RECT clip, frame;
  GetClipCursor(&clip);
  GetWindowRect(hwnd_, &frame);
  EXPECT_TRUE(EqualRect(&clip, &frame)) << "the cursor is confined to the window";
  seen_.clear();
  SetCursorPos(held.x + 7, held.y - 3);
  ASSERT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::mouse_motion; }));
  EXPECT_EQ(last_.dx, 7);
  EXPECT_EQ(last_.dy, -3);
  drain(100);
  POINT now;
  GetCursorPos(&now);
  EXPECT_EQ(now.x, held.x);  // put back where it is held
  EXPECT_EQ(now.y, held.y);

  platform::window_set_relative_mouse(false);
  GetClipCursor(&clip);
  EXPECT_FALSE(EqualRect(&clip, &frame)) << "the confinement ends";
  CURSORINFO ci{};
  ci.cbSize = sizeof ci;
  GetCursorInfo(&ci);
  EXPECT_NE(ci.flags & CURSOR_SHOWING, 0u);
}

TEST_F(WindowWin32, ClosingTheWindowInMouseLookGivesTheCursorBack) {
  cursor_to_client(200, 100);
  platform::window_set_relative_mouse(true);
  platform::window_close();
  hwnd_ = nullptr;
  RECT clip;
  GetClipCursor(&clip);
  EXPECT_EQ(clip.right - clip.left, GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(clip.bottom - clip.top, GetSystemMetrics(SM_CYVIRTUALSCREEN));
  CURSORINFO ci{};
  ci.cbSize = sizeof ci;
  GetCursorInfo(&ci);
  EXPECT_NE(ci.flags & CURSOR_SHOWING, 0u);
}

TEST_F(WindowWin32, CodesPostedFromOtherThreadsArriveInOrder) {
  std::thread poster([] {
    for (std::uint32_t i = 0; i < 20; ++i) ASSERT_TRUE(platform::window_post(0xDEAD0100 + i));
  });
  poster.join();
  std::vector<std::uint32_t> codes;
  while (codes.size() < 20 &&
         wait_for([](const window_event& e) { return e.kind == window_event_kind::user; }, WAIT_MS)) {
    codes.push_back(last_.code);
  }
  ASSERT_EQ(codes.size(), 20u);
  for (std::uint32_t i = 0; i < 20; ++i) EXPECT_EQ(codes[i], 0xDEAD0100 + i);
}

// Codes of the application's message range travel as those messages and arrive as the same codes,
// mixed in order with the others.
TEST_F(WindowWin32, CodesOfTheApplicationRangeArriveAsTheirOwnMessages) {
  const std::uint32_t sent[] = {0x8001, 0xDEAD0300, 0x8003, 0xBFFF, 0xC000};
  std::thread poster([&] {
    for (const std::uint32_t code : sent) ASSERT_TRUE(platform::window_post(code));
  });
  poster.join();
  std::vector<std::uint32_t> codes;
  while (codes.size() < 5 &&
         wait_for([](const window_event& e) { return e.kind == window_event_kind::user; }, WAIT_MS)) {
    codes.push_back(last_.code);
  }
  EXPECT_EQ(codes, std::vector<std::uint32_t>(std::begin(sent), std::end(sent)));
}

std::vector<platform::dialog_note>* s_notes = nullptr;
platform::dialog_handle s_noted_dialog = nullptr;

// A dialog of standard controls owned by the window: placed 60 pixels from its corner with the
// client size asked for, the window disabled while it shows; its keyboard interface (Enter for
// the default button, Escape and the close box for the cancel one), list notices and posted
// messages reach its handler; closed, the window is enabled again and nothing reaches it.
TEST_F(WindowWin32, ADialogOfStandardControlsIsOwnedByTheWindowAndAnswersItsKeys) {
  std::vector<platform::dialog_note> notes;
  s_notes = &notes;
  using k = platform::dialog_control_kind;
  platform::dialog_form form{"skql_test_dialog", "Test dialog", 300, 120, {}, 106, 105,
                             [](platform::dialog_handle d, const platform::dialog_note& n) {
                               s_noted_dialog = d;
                               s_notes->push_back(n);
                             }};
  platform::dialog_control c;
  c.kind = k::edit, c.id = 106, c.x = 12, c.y = 10, c.w = 120, c.h = 24, c.limit = 4;
  c.filter = platform::dialog_edit_filter::digits;
  form.controls.push_back(c);
  c = {};
  c.kind = k::list, c.id = 108, c.x = 12, c.y = 40, c.w = 150, c.h = 60;
  form.controls.push_back(c);
  c = {};
  c.kind = k::button, c.id = 104, c.x = 180, c.y = 80, c.w = 50, c.h = 26, c.text = "OK", c.is_default = true;
  form.controls.push_back(c);
  c.id = 105, c.x = 236, c.text = "Cancel", c.is_default = false;
  form.controls.push_back(c);
  const platform::dialog_handle d = platform::window_dialog_open(form);
  ASSERT_NE(d, nullptr);
  const HWND hwnd = static_cast<HWND>(d);
  EXPECT_EQ(FindWindowW(L"skql_test_dialog", L"Test dialog"), hwnd);
  EXPECT_EQ(GetWindow(hwnd, GW_OWNER), hwnd_);
  EXPECT_FALSE(IsWindowEnabled(hwnd_));
  RECT client{}, owner{}, frame{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 120);
  GetWindowRect(hwnd_, &owner);
  GetWindowRect(hwnd, &frame);
  EXPECT_EQ(frame.left - owner.left, 60);
  EXPECT_EQ(frame.top - owner.top, 60);
  EXPECT_NE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);

  // Typed digits land in the focused edit box, letters do not, at most 4; Enter presses OK.
  SetForegroundWindow(hwnd);
  drain(200);
  EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, 106));
  for (const wchar_t unit : std::wstring(L"12a345")) send_unicode(unit);
  drain(300);
  EXPECT_EQ(platform::window_dialog_text(d, 106), u"1234");
  send_key(VK_RETURN, 0x1C, false, false);
  send_key(VK_RETURN, 0x1C, false, true);
  send_key(VK_ESCAPE, 0x01, false, false);
  send_key(VK_ESCAPE, 0x01, false, true);
  drain(300);
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  // The list's notices, and a message posted from another thread.
  platform::window_dialog_list_set(d, 108, {"first", "second"});
  const HWND list = GetDlgItem(hwnd, 108);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  SendMessageW(list, LB_SETCURSEL, 1, 0);
  EXPECT_EQ(platform::window_dialog_list_selected(d, 108), 1);
  PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(108, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(108, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
  std::thread poster([d] {
    EXPECT_TRUE(platform::window_dialog_post(d, 0x8002, 2, 77));
    EXPECT_TRUE(platform::window_dialog_post(d, 0xBFFF, 0, 0));  // the range's last
  });
  poster.join();
  EXPECT_FALSE(platform::window_dialog_post(d, 0x8000, 0, 0));  // outside the application's range
  EXPECT_FALSE(platform::window_dialog_post(d, 0xC000, 0, 0));
  drain(300);
  ASSERT_EQ(notes.size(), 7u);
  EXPECT_EQ(s_noted_dialog, d);
  using n = platform::dialog_notice;
  const std::pair<n, int> wanted[] = {{n::command, 104}, {n::command, 105}, {n::command, 105},
                                      {n::selection, 108}, {n::double_click, 108}, {n::message, 0},
                                      {n::message, 0}};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(notes[i].kind, wanted[i].first);
    EXPECT_EQ(notes[i].id, wanted[i].second);
  }
  EXPECT_EQ(notes[5].code, 0x8002u);
  EXPECT_EQ(notes[5].wparam, 2u);
  EXPECT_EQ(notes[5].lparam, 77);
  EXPECT_EQ(notes[6].code, 0xBFFFu);
  // Nothing closed it: that is its handler's to do.
  EXPECT_TRUE(IsWindow(hwnd));
  platform::window_dialog_close(d);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(IsWindowEnabled(hwnd_));
  EXPECT_FALSE(platform::window_dialog_post(d, 0x8002, 0, 0));
  s_notes = nullptr;
}

// Without a window there is no dialog and no message box to own.
TEST(WindowWin32Closed, NoDialogWithoutAWindow) {
  platform::dialog_form form{"skql_test_dialog", "Test dialog", 100, 100, {}, 0, 105, nullptr};
  EXPECT_FALSE(platform::window_dialogs_native());
  EXPECT_EQ(platform::window_dialog_open(form), nullptr);
  EXPECT_FALSE(platform::window_dialog_message_box(nullptr, "t", "x", false));
}

// Moving the window by its frame runs the system's modal loop inside the window procedure; the
// window's owner still gets its events (and so draws its frames) meanwhile.
TEST_F(WindowWin32, EventsStillArriveWhileTheWindowIsMovedByItsFrame) {
  const DWORD thread = GetCurrentThreadId();
  const auto moving = [thread] {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    return GetGUIThreadInfo(thread, &gui) && (gui.flags & GUI_INMOVESIZE) != 0;
  };
  ASSERT_TRUE(PostMessageW(hwnd_, WM_SYSCOMMAND, SC_MOVE, 0));  // the keyboard's move loop
  std::atomic<bool> stop{false};
  std::thread poster([&] {
    for (int i = 0; i < 300 && !stop.load(); ++i) {
      platform::window_post(0xDEAD0200);
      Sleep(10);
    }
    // Escape ends the move loop, also when no event came through it (the test cannot hang).
    send_key(VK_ESCAPE, 0x01, false, false);
    send_key(VK_ESCAPE, 0x01, false, true);
  });
  int during = 0;
  wait_for([&](const window_event& e) { return e.kind == window_event_kind::user && moving() && ++during == 5; });
  stop.store(true);
  poster.join();
  drain(300);
  EXPECT_EQ(during, 5);
  EXPECT_FALSE(moving());
}

TEST_F(WindowWin32, CloseAndFocusLossAreEventsAndTheWindowStays) {
  // The launcher's stop: WM_CLOSE posted to the window of class "skql_host".
  ASSERT_TRUE(PostMessageW(hwnd_, WM_CLOSE, 0, 0));
  ASSERT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::close; }));
  EXPECT_TRUE(IsWindow(hwnd_));  // the window thread's owner closes it when its loop ends

  const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                     nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  SetFocus(other);
  EXPECT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::focus_lost; }));
  DestroyWindow(other);
}

// The message box of this thread, 0 while none shows.
HWND message_box_of(DWORD thread) {
  HWND found = nullptr;
  EnumThreadWindows(
      thread,
      [](HWND w, LPARAM out) {
        wchar_t name[16] = {};
        if (GetClassNameW(w, name, 16) > 0 && lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(w)) {
          *reinterpret_cast<HWND*>(out) = w;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// What the window's owner heard of a close: how often, and whether a message box still showed.
std::atomic<int> s_close_requests{0};
std::atomic<bool> s_box_at_close_request{false};
void note_close_request() {
  s_box_at_close_request.store(message_box_of(GetCurrentThreadId()) != nullptr);
  ++s_close_requests;
}

// The launcher's Stop while the About box (a message box of the system's) is open: WM_CLOSE
// posted, as the launcher posts it, to the process's top-level windows that have no owner (the
// box has one, the window). The box ends and the window's owner sees the close, so the host ends
// by itself instead of being terminated once the launcher's wait runs out; the owner hears of the
// close while the box still shows, so that its run can end before the box has gone.
TEST_F(WindowWin32, AStopWhileAMessageBoxShowsEndsTheBoxAndIsAClose) {
  platform::window_close();
  std::string error;
  ASSERT_TRUE(platform::window_open({"SKQL test", WIDTH, HEIGHT, false, nullptr, note_close_request}, &error)) << error;
  hwnd_ = FindWindowW(L"skql_host", nullptr);
  ASSERT_NE(hwnd_, nullptr);
  s_close_requests.store(0);
  const DWORD self = GetCurrentThreadId();
  std::atomic<bool> posted{false}, dismissed{false};
  std::thread stopper([&] {
    const DWORD end = GetTickCount() + 20000;
    while (!message_box_of(self) && static_cast<LONG>(end - GetTickCount()) > 0) Sleep(5);
    EnumWindows(
        [](HWND w, LPARAM) {
          DWORD owner = 0;
          GetWindowThreadProcessId(w, &owner);
          if (owner == GetCurrentProcessId() && GetWindow(w, GW_OWNER) == nullptr) PostMessageW(w, WM_CLOSE, 0, 0);
          return TRUE;
        },
        0);
    posted.store(true);
    // A box still open long after is dismissed here, so the test fails instead of hanging.
    const DWORD give_up = GetTickCount() + 20000;
    while (message_box_of(self) && static_cast<LONG>(give_up - GetTickCount()) > 0) Sleep(5);
    if (const HWND box = message_box_of(self)) {
      dismissed.store(true);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  });
  EXPECT_TRUE(platform::window_message_box("About", "A box the Stop must not wait for."));
  stopper.join();
  EXPECT_TRUE(posted.load());
  EXPECT_FALSE(dismissed.load()) << "the box stayed open after the stop";
  EXPECT_TRUE(wait_for([](const window_event& e) { return e.kind == window_event_kind::close; }));
  EXPECT_TRUE(IsWindowEnabled(hwnd_));  // the box gave the window back
  EXPECT_EQ(s_close_requests.load(), 1);
  EXPECT_TRUE(s_box_at_close_request.load());
}

TEST_F(WindowWin32, TheSoftwareCanvasShowsInTheWindow) {
  std::uint32_t* pixels = nullptr;
  int pitch = 0, w = 0, h = 0;
  ASSERT_TRUE(platform::window_canvas_lock(&pixels, &pitch, &w, &h));
  ASSERT_EQ(w, WIDTH);
  ASSERT_EQ(h, HEIGHT);
  ASSERT_GE(pitch, w);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixels[y * pitch + x] = x < w / 2 ? 0x00FF0000u : 0x000000FFu;  // red | blue
  }
  pixels[10 * pitch + 20] = 0x0012AB34u;
  platform::window_canvas_present();
  const HDC dc = GetDC(hwnd_);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, w - 5, h - 5), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 20, 10), RGB(0x12, 0xAB, 0x34));
  ReleaseDC(hwnd_, dc);

  // Minimised there is nothing to draw into.
  ShowWindow(hwnd_, SW_MINIMIZE);
  drain(100);
  EXPECT_FALSE(platform::window_canvas_lock(&pixels, &pitch, &w, &h));
  ShowWindow(hwnd_, SW_RESTORE);
  drain(100);
  EXPECT_TRUE(platform::window_canvas_lock(&pixels, &pitch, &w, &h));
  platform::window_canvas_present();
}

TEST_F(WindowWin32, FullScreenCoversTheMonitorAndGivesTheWindowBack) {
  EXPECT_FALSE(platform::window_is_fullscreen());
  platform::window_set_fullscreen(true);
  drain(100);
  EXPECT_TRUE(platform::window_is_fullscreen());
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &mi));
  int w = 0, h = 0;
  platform::window_client_size(&w, &h);
  EXPECT_EQ(w, mi.rcMonitor.right - mi.rcMonitor.left);
  EXPECT_EQ(h, mi.rcMonitor.bottom - mi.rcMonitor.top);
  platform::window_set_fullscreen(false);
  drain(100);
  EXPECT_FALSE(platform::window_is_fullscreen());
  platform::window_client_size(&w, &h);
  EXPECT_EQ(w, WIDTH);
  EXPECT_EQ(h, HEIGHT);
}

TEST_F(WindowWin32, TheOpenGlContextIsMadeAndDrawnOnTheRenderThread) {
  const gl_context_ops ops = platform::window_gl_ops();
  EXPECT_EQ(ops.is_es, 0);
  std::string failure;
  std::uint32_t pixel = 0;
  std::string version;
  std::atomic<bool> done{false};
  std::thread render([&] {
    struct finished {
      std::atomic<bool>& flag;
      ~finished() {
        flag.store(true);
        platform::window_post(0xDEAD0004);  // wakes the pumping loop
      }
    } mark{done};
    if (ops.make_current(ops.user) != 0) {
      failure = "no OpenGL 3.3 core context";
      return;
    }
    using clear_color_fn = void(APIENTRY*)(float, float, float, float);
    using clear_fn = void(APIENTRY*)(unsigned);
    using read_fn = void(APIENTRY*)(int, int, int, int, unsigned, unsigned, void*);
    using string_fn = const unsigned char*(APIENTRY*)(unsigned);
    // 1.1 entry points come from opengl32.dll, 3.x ones through wglGetProcAddress.
    const auto clear_color = reinterpret_cast<clear_color_fn>(ops.get_proc(ops.user, "glClearColor"));
    const auto clear = reinterpret_cast<clear_fn>(ops.get_proc(ops.user, "glClear"));
    const auto read = reinterpret_cast<read_fn>(ops.get_proc(ops.user, "glReadPixels"));
    const auto get_string = reinterpret_cast<string_fn>(ops.get_proc(ops.user, "glGetString"));
    if (!clear_color || !clear || !read || !get_string || !ops.get_proc(ops.user, "glGenVertexArrays")) {
      failure = "an entry point is missing";
      return;
    }
    if (ops.get_proc(ops.user, "glNoSuchFunction") != nullptr) failure = "a missing entry point was found";
    constexpr unsigned GL_VERSION = 0x1F02, GL_COLOR_BUFFER_BIT = 0x4000, GL_RGBA = 0x1908, GL_UNSIGNED_BYTE = 0x1401;
    const unsigned char* v = get_string(GL_VERSION);
    version = v ? reinterpret_cast<const char*>(v) : "";
    clear_color(0.0f, 1.0f, 0.0f, 1.0f);
    clear(GL_COLOR_BUFFER_BIT);
    read(WIDTH / 2, HEIGHT / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    ops.swap(ops.user);
    if (ops.make_current(ops.user) != 0) failure = "the context could not be made current again";
  });
  // The window thread keeps pumping while the render thread works, as in a run.
  wait_for([&](const window_event&) { return done.load(); }, 10000);
  render.join();
  ASSERT_TRUE(failure.empty()) << failure;
  EXPECT_TRUE(version.rfind("3.", 0) == 0 || version.rfind("4.", 0) == 0) << version;
  EXPECT_EQ(pixel, 0xFF00FF00u);  // R 0, G 255, B 0, A 255 in byte order
  int w = 0, h = 0;
  ops.size(ops.user, &w, &h);
  EXPECT_EQ(w, WIDTH);
  EXPECT_EQ(h, HEIGHT);
}

TEST(WindowWin32Closed, NothingIsPostedOrDrawnWithoutAWindow) {
  EXPECT_FALSE(platform::window_loop_running());
  EXPECT_FALSE(platform::window_post(0xDEAD0003));
  std::uint32_t* pixels = nullptr;
  int pitch = 0, w = 0, h = 0;
  EXPECT_FALSE(platform::window_canvas_lock(&pixels, &pitch, &w, &h));
  platform::window_client_size(&w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_FALSE(platform::window_is_fullscreen());
}

}  // namespace
