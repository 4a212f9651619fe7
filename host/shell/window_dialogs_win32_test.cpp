// The Windows build's room dialogs and text prompt (Windows build only; under wine on an Xvfb
// server of its own): dialogs of the system's standard controls, owned by the host window that
// window_start made and disabling it while they show. Join Server lists the room of an in-process
// hub on loopback (the relay of this run) and joins it; its passcode rule answers in a message
// box of the system's own; the text prompt gives back what was typed into it.
#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "host/net/hub.h"
#include "host/net/hub_test_client.h"
#include "host/net/lan_discovery.h"
#include "host/net/rooms.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/socket.h"
#include "host/shell/host_window.h"
#include "host/shell/room_service.h"
#include "host/shell/text_prompt.h"
#include "host/shell/window_dialogs.h"

namespace {

// How long a wait for something that is to come (a dialog, the room list, a join) may take before
// the test calls it a hang: every wait ends as soon as it sees what it waits for, so this bounds
// only a fault. The room list alone waits out the LAN discovery (0.9 s) and the hub's answer
// (up to 3 s), a join the LAN search (1.5 s), the connection (up to 4 s) and the welcome (1 s);
// under wine on a busy machine each takes longer still.
constexpr int WAIT_MS = 60000;

bool under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool eventually(const std::function<bool()>& done, int ms = WAIT_MS) {
  for (int i = 0; i < ms / 10; ++i) {
    if (done()) return true;
    Sleep(10);
  }
  return done();
}

std::wstring text_of(HWND h) {
  wchar_t text[512] = {};
  GetWindowTextW(h, text, 512);
  return text;
}

// Room for any line the Join list shows (a room's line is under 160 characters).
constexpr int LINE_ROOM = 512;

// Line `i` of the list, empty when there is none. The window thread refills the list between any
// two messages of this thread, so the text is read with one message into room for any line: a
// length asked for first could be the line's before the refill ("Looking for rooms..."), and the
// longer line read into it afterwards overran the heap (seen as a wrong room code, or a crash).
std::wstring list_line(HWND list, int i) {
  // A line past the room fails rather than overruns it: the length asked is the line's as the
  // list stands now, and no line the dialog makes is that long, so a refill before the read fits.
  if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >= LINE_ROOM) {
    ADD_FAILURE() << "line " << i << " of the list is longer than " << LINE_ROOM - 1 << " characters";
    return {};
  }
  wchar_t line[LINE_ROOM] = {};
  const LRESULT n = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
  return n == LB_ERR ? std::wstring() : std::wstring(line, static_cast<std::size_t>(n));
}

// The message box's texts (its static controls), as one string.
std::wstring box_text(HWND box) {
  std::wstring text;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) text += text_of(child);
  return text;
}

void press(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Keys as the user types them: into whatever has the keyboard focus.
void type_text(const std::wstring& text) {
  for (const wchar_t c : text) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = c;
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
  }
}
void type_key(WORD vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
}

class WindowDialogsWin32 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (under_wine() && !std::getenv("DISPLAY")) return;
    // Only loopback: this device's discovery asks a port where nobody answers, the relay is the
    // hub below.
    platform::set_udp_broadcast_address(platform::IPV4_LOOPBACK);
    const platform::socket_handle u = platform::udp_open(0, platform::IPV4_LOOPBACK);
    lan_set_discovery_port(platform::sock_local_port(u));
    platform::sock_close(u);
    hub_set_log_sink([](const char*) {});
    hub_settings s;
    s.bind_address = platform::IPV4_LOOPBACK;
    s.poll_wait_ms = 5;
    s_hub = hub_create(0, 0, 0, s);
    if (!s_hub || hub_create_room(s_hub, s_code, "", "Host") != 0 || hub_start(s_hub) != 0) return;
    // The hub lists rooms that someone is in.
    s_member = new hub_test_client;
    const u8 mac[6] = {0x02, 0, 0, 0, 0, 0x02};
    if (!s_member->connect(hub_port(s_hub)) || hello(*s_member, false, s_code, mac, "Host") != 0) return;
    s_in_room = true;
    s_dir = new platform::scoped_temp_dir;
    const std::string relay = "127.0.0.1:" + std::to_string(hub_port(s_hub));
    ::testing::internal::CaptureStdout();
    net_config_load(s_dir->path().c_str(), "me", "02:00:00:00:00:01", relay.c_str());
    ::testing::internal::GetCapturedStdout();
    window_set_room_service({net_relay_configured, net_create_room, net_join_room, room_list_fetch, net_room_code});
    window_configure(false, 0, 0, nullptr);
    std::string why;
    s_started = window_start(1, &why) == 0;
    s_why = why;
  }
  static void TearDownTestSuite() { net_leave_room(); }

  void SetUp() override {
    if (under_wine() && !std::getenv("DISPLAY")) GTEST_SKIP() << "wine has no X display here (the test runs under Xvfb)";
    ASSERT_NE(s_hub, nullptr);
    ASSERT_TRUE(s_in_room);
    ASSERT_TRUE(s_started) << s_why;
    hwnd_ = FindWindowW(L"skql_host", nullptr);
    ASSERT_NE(hwnd_, nullptr);
  }
  void TearDown() override {
    // Nothing stays open for the next test.
    for (int i = 0; i < 4; ++i) {
      if (const HWND box = FindWindowW(L"#32770", L"Multiplayer")) PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      Sleep(50);
    }
    for (const wchar_t* cls : {L"skql_join", L"skql_create", L"skql_text"}) {
      if (const HWND d = FindWindowW(cls, nullptr)) PostMessageW(d, WM_CLOSE, 0, 0);
    }
    eventually([] { return window_dialogs_shown() == 0 && !room_operation_running(); });
    net_leave_room();
  }

  // The dialog of `cls` once it shows: owned by the window, which it disabled.
  HWND dialog(const wchar_t* cls, const wchar_t* title) {
    HWND d = nullptr;
    EXPECT_TRUE(eventually([&] { return (d = FindWindowW(cls, title)) != nullptr && IsWindowVisible(d); })) << cls;
    if (!d) return nullptr;
    EXPECT_EQ(GetWindow(d, GW_OWNER), hwnd_);
    EXPECT_FALSE(IsWindowEnabled(hwnd_));
    return d;
  }
  HWND message_box(const wchar_t* title) {
    HWND box = nullptr;
    EXPECT_TRUE(eventually([&] { return (box = FindWindowW(L"#32770", title)) != nullptr; }));
    return box;
  }

  static inline hub* s_hub = nullptr;
  static inline hub_test_client* s_member = nullptr;
  static inline bool s_in_room = false;
  static inline char s_code[8] = {};
  static inline platform::scoped_temp_dir* s_dir = nullptr;
  static inline bool s_started = false;
  static inline std::string s_why;
  HWND hwnd_ = nullptr;
};

TEST_F(WindowDialogsWin32, JoinServerListsTheHubsRoomAndJoinsIt) {
  PostMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(MENU_JOIN_SERVER, 0), 0);
  const HWND d = dialog(L"skql_join", L"Join Server");
  ASSERT_NE(d, nullptr);
  RECT client{}, owner{}, frame{};
  GetClientRect(d, &client);
  EXPECT_EQ(client.right, 420);
  EXPECT_EQ(client.bottom, 292);
  GetWindowRect(hwnd_, &owner);
  GetWindowRect(d, &frame);
  EXPECT_EQ(frame.left - owner.left, 60);
  EXPECT_EQ(frame.top - owner.top, 60);
  // The list arrives from its own thread: one line, the hub's room over the internet relay.
  const HWND list = GetDlgItem(d, ID_ROOM_LIST);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(eventually([&] {
    const std::wstring first = list_line(list, 0);
    return !first.empty() && first != L"Looking for rooms...";
  }));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, ID_REFRESH)));
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 1) << list_line(list, 0).c_str();
  const std::wstring line = list_line(list, 0);
  EXPECT_NE(line.find(L"Host"), std::wstring::npos) << line.c_str();
  EXPECT_NE(line.find(L"1/4"), std::wstring::npos) << line.c_str();
  EXPECT_EQ(line.substr(line.size() - 10), L"(internet)") << line.c_str();

  // A passcode of two digits is refused in a box of the system's own; the dialog stays.
  SetWindowTextW(GetDlgItem(d, ID_ROOM_CODE), L"SK-ZZZZ");
  SetWindowTextW(GetDlgItem(d, ID_PASSCODE), L"12");
  press(d, ID_DEFAULT_BUTTON);
  const HWND box = message_box(L"Multiplayer");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetWindow(box, GW_OWNER), d);
  EXPECT_NE(box_text(box).find(L"A passcode is 4 digits (or empty for a public room)."), std::wstring::npos);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(eventually([] { return FindWindowW(L"#32770", L"Multiplayer") == nullptr; }));
  EXPECT_TRUE(IsWindow(d));
  EXPECT_FALSE(room_operation_running());
  SetWindowTextW(GetDlgItem(d, ID_PASSCODE), L"");

  // Selecting the room puts its code in the code box; Join joins it and the window is back.
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  SendMessageW(d, WM_COMMAND, MAKEWPARAM(ID_ROOM_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  EXPECT_EQ(text_of(GetDlgItem(d, ID_ROOM_CODE)), std::wstring(s_code, s_code + 7));
  press(d, ID_DEFAULT_BUTTON);
  ASSERT_TRUE(eventually([&] {
    char code[8] = {};
    net_room_code(code);
    return std::string(code) == s_code && !room_operation_running();
  }));
  EXPECT_FALSE(IsWindow(d));
  EXPECT_TRUE(eventually([&] { return IsWindowEnabled(hwnd_) != 0; }));
  // A successful join shows nothing.
  Sleep(100);
  EXPECT_EQ(FindWindowW(L"#32770", L"Multiplayer"), nullptr);
}

TEST_F(WindowDialogsWin32, TheTextPromptGivesBackWhatWasTyped) {
  const std::u16string initial = u"old";
  ASSERT_EQ(window_prompt_open("Chat: room", reinterpret_cast<const u16*>(initial.c_str()), 20), 0);
  const HWND d = dialog(L"skql_text", L"Chat");
  ASSERT_NE(d, nullptr);
  RECT client{};
  GetClientRect(d, &client);
  EXPECT_EQ(client.right, 324);
  EXPECT_EQ(client.bottom, 108);
  const HWND edit = GetDlgItem(d, ID_PROMPT_TEXT);
  EXPECT_EQ(text_of(edit), L"old");
  u16 out[64] = {};
  EXPECT_EQ(window_prompt_poll(out, 64), -1);  // open
  // The initial text is all selected: what is typed replaces it, Enter presses OK.
  SetForegroundWindow(d);
  ASSERT_TRUE(eventually([&] { return GetForegroundWindow() == d; }));
  type_text(L"hi \x00e9!");
  ASSERT_TRUE(eventually([&] { return text_of(edit) == L"hi \x00e9!"; })) << text_of(edit).size();
  type_key(VK_RETURN);
  int n = -1;
  ASSERT_TRUE(eventually([&] { return (n = window_prompt_poll(out, 64)) >= 0; }));
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(out), static_cast<std::size_t>(n)), u"hi \u00e9!");
  EXPECT_TRUE(eventually([] { return FindWindowW(L"skql_text", nullptr) == nullptr; }));
  EXPECT_TRUE(eventually([&] { return IsWindowEnabled(hwnd_) != 0; }));

  // Any other label is the keyboard's; Escape cancels.
  ASSERT_EQ(window_prompt_open("Name:", nullptr, 8), 0);
  const HWND k = dialog(L"skql_text", L"Keyboard");
  ASSERT_NE(k, nullptr);
  SetForegroundWindow(k);
  ASSERT_TRUE(eventually([&] { return GetForegroundWindow() == k; }));
  type_key(VK_ESCAPE);
  EXPECT_TRUE(eventually([&] { return window_prompt_poll(out, 64) == -2; }));
  EXPECT_TRUE(eventually([] { return FindWindowW(L"skql_text", nullptr) == nullptr; }));
}

TEST_F(WindowDialogsWin32, CreateServerChecksThePasscodeAndOffersTheRelay) {
  PostMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(MENU_CREATE_SERVER, 0), 0);
  const HWND d = dialog(L"skql_create", L"Create Server");
  ASSERT_NE(d, nullptr);
  RECT client{};
  GetClientRect(d, &client);
  EXPECT_EQ(client.bottom, 140);  // with the internet choice: a relay is set
  EXPECT_EQ(SendMessageW(GetDlgItem(d, ID_INTERNET), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(text_of(GetDlgItem(d, ID_DEFAULT_BUTTON)), L"Create");
  // Digits only, at most 4.
  const LONG_PTR style = GetWindowLongPtrW(GetDlgItem(d, ID_PASSCODE), GWL_STYLE);
  EXPECT_NE(style & ES_NUMBER, 0);
  EXPECT_EQ(SendMessageW(GetDlgItem(d, ID_PASSCODE), EM_GETLIMITTEXT, 0, 0), 4);
  SetWindowTextW(GetDlgItem(d, ID_PASSCODE), L"123");
  press(d, ID_DEFAULT_BUTTON);
  const HWND box = message_box(L"Multiplayer");
  ASSERT_NE(box, nullptr);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(eventually([] { return FindWindowW(L"#32770", L"Multiplayer") == nullptr; }));
  EXPECT_FALSE(room_operation_running());
  // Cancel closes it, and the window is enabled and in front again.
  press(d, ID_CANCEL);
  ASSERT_TRUE(eventually([] { return FindWindowW(L"skql_create", nullptr) == nullptr; }));
  EXPECT_TRUE(eventually([&] { return IsWindowEnabled(hwnd_) != 0; }));
}

}  // namespace
