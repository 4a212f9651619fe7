// The text prompt's state machine and the window's dialogs without a window: the panels are
// driven by keys, typed text and clicks as the window would pass them, the room service and the
// window's posting are fakes.
#include "host/shell/window_dialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/shell/room_service.h"
#include "host/shell/text_prompt.h"

namespace {

constexpr int VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32, VK_DOWN = 40, VK_RIGHT = 39;

// The window as the prompt and the dialogs see it.
std::atomic<bool> s_window_up{true};
std::atomic<bool> s_post_ok{true};
std::mutex s_posted_lock;
std::vector<u32> s_posted;
int s_titles = 0;

bool fake_post(u32 code) {
  if (!s_post_ok.load()) return false;
  std::lock_guard<std::mutex> g(s_posted_lock);
  s_posted.push_back(code);
  return true;
}

// Waits (bounded) for a posted code and hands it to the dialogs as the window thread would.
bool deliver(u32 code) {
  for (int i = 0; i < 400; ++i) {
    {
      std::lock_guard<std::mutex> g(s_posted_lock);
      for (std::size_t k = 0; k < s_posted.size(); ++k) {
        if (s_posted[k] == code) {
          s_posted.erase(s_posted.begin() + static_cast<long>(k));
          dialogs_message(code);
          return true;
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The relay's room hooks.
struct fake_rooms {
  int relay = 0;
  int result = 0;
  const char* message = "";
  const char* code = "SK-4K7Q";  // the room this device is in; "" for none
  std::vector<room_list_item> listed;
  std::atomic<bool> hold{false};  // the operation waits while set
  std::mutex lock;
  std::vector<std::string> calls;  // "create <passcode> <internet>" / "join <code> <passcode>"
};
fake_rooms* s_rooms = new fake_rooms;

int fake_relay() { return s_rooms->relay; }
void record(const std::string& call) {
  std::lock_guard<std::mutex> g(s_rooms->lock);
  s_rooms->calls.push_back(call);
}
int fake_create(const char* passcode, int internet, char* message, std::size_t capacity) {
  for (int i = 0; i < 400 && s_rooms->hold.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  record(std::string("create '") + passcode + "' " + std::to_string(internet));
  std::snprintf(message, capacity, "%s", s_rooms->message);
  return s_rooms->result;
}
int fake_join(const char* code, const char* passcode, char* message, std::size_t capacity) {
  record(std::string("join '") + code + "' '" + passcode + "'");
  std::snprintf(message, capacity, "%s", s_rooms->message);
  return s_rooms->result;
}
int fake_list(room_list_item* entries, int capacity) {
  int n = 0;
  for (; n < capacity && n < static_cast<int>(s_rooms->listed.size()); ++n) entries[n] = s_rooms->listed[n];
  return n;
}
void fake_code(char* out) { std::snprintf(out, 8, "%s", s_rooms->code); }

room_list_item room(const char* code, const char* name, u32 members, u32 passcode, u32 internet, u32 fps, s32 ping) {
  room_list_item r{};
  std::snprintf(r.code, sizeof r.code, "%s", code);
  std::snprintf(r.name, sizeof r.name, "%s", name);
  r.members = members;
  r.passcode = passcode;
  r.internet = internet;
  r.frame_rate = fps;
  r.ping_ms = ping;
  return r;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += (s.empty() ? "" : "\n") + l;
  return s;
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    s_window_up = true;
    s_post_ok = true;
    {
      std::lock_guard<std::mutex> g(s_posted_lock);
      s_posted.clear();
    }
    s_rooms->relay = 0;
    s_rooms->result = 0;
    s_rooms->message = "";
    s_rooms->code = "SK-4K7Q";
    s_rooms->listed.clear();
    s_rooms->hold = false;
    s_rooms->calls.clear();
    prompt_set_window({[] { return s_window_up.load(); }, [] { return fake_post(PROMPT_OPEN_CODE); }});
    dialogs_set_host({fake_post, [] { ++s_titles; }});
    window_set_room_service({fake_relay, fake_create, fake_join, fake_list, fake_code});
  }
  void TearDown() override {
    // An operation still under way ends, and its result is taken, before the next test.
    s_rooms->hold = false;
    if (room_operation_running()) deliver(ROOM_OPERATION_DONE_CODE);
    deliver_pending_list();
    dialogs_close_all();
    if (prompt_state_now() == PROMPT_OPEN) prompt_finish(nullptr);
  }
  void deliver_pending_list() {
    bool pending = false;
    {
      std::lock_guard<std::mutex> g(s_posted_lock);
      for (u32 c : s_posted) pending = pending || c == ROOM_LIST_READY_CODE;
    }
    if (pending) deliver(ROOM_LIST_READY_CODE);
  }
  std::vector<std::string> calls() {
    std::lock_guard<std::mutex> g(s_rooms->lock);
    return s_rooms->calls;
  }
  void type(const char* text) { dialogs_text(text); }
  void key(int vk, bool shift = false) { dialogs_key(vk, shift); }
  std::string top_caption() { return dialogs_top() ? dialogs_top()->caption() : ""; }
  std::string top_text() { return dialogs_top() ? joined(dialogs_top()->labels()) : ""; }
  // Opens Join Server and delivers its room list.
  void open_join() {
    dialogs_join_server();
    ASSERT_EQ(top_caption(), "Join Server");
    ASSERT_TRUE(deliver(ROOM_LIST_READY_CODE));
  }
};

TEST_F(Dialogs, ThePromptOpensOnceAndAnswersItsPoller) {
  u16 out[16];
  const u16 initial[] = {'a', 'b', 'c', 0};
  s_window_up = false;
  EXPECT_EQ(window_prompt_open("Name:", initial, 10), -1);  // no window
  s_window_up = true;
  s_post_ok = false;
  EXPECT_EQ(window_prompt_open("Name:", initial, 10), -1);  // the window could not be asked
  EXPECT_EQ(prompt_state_now(), PROMPT_NONE);
  s_post_ok = true;
  EXPECT_EQ(window_prompt_open("Name:", initial, 10), 0);
  EXPECT_EQ(window_prompt_open("Other:", initial, 10), -1);  // one at a time
  EXPECT_EQ(prompt_current().label, "Name:");
  EXPECT_EQ(window_prompt_poll(out, 16), -1);  // open
  s_window_up = false;
  EXPECT_EQ(window_prompt_poll(out, 16), -2);  // its window closed
  s_window_up = true;
  const std::u16string typed = u"Hello world";
  prompt_finish(&typed);
  EXPECT_EQ(prompt_state_now(), PROMPT_DONE);
  // Capacity smaller than the text: capacity - 1 units and a terminator; the rest untouched.
  for (u16& u : out) u = 0xBEEF;
  EXPECT_EQ(window_prompt_poll(out, 6), 5);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(out)), u"Hello");
  EXPECT_EQ(out[6], 0xBEEF);
  EXPECT_EQ(window_prompt_poll(out, 1), 0);  // only the terminator
  EXPECT_EQ(out[0], 0);
  out[0] = 0xBEEF;
  EXPECT_EQ(window_prompt_poll(out, 0), 0);  // no room at all: untouched
  EXPECT_EQ(out[0], 0xBEEF);
  EXPECT_EQ(window_prompt_poll(out, 16), 11);  // done stays until the next open
  // Cancelled: -2, as is a prompt never opened.
  EXPECT_EQ(window_prompt_open(nullptr, nullptr, 0), 0);
  prompt_finish(nullptr);
  EXPECT_EQ(window_prompt_poll(out, 16), -2);
  prompt_finish(&typed);  // an ended prompt stays ended
  EXPECT_EQ(prompt_state_now(), PROMPT_CANCELLED);
}

TEST_F(Dialogs, ThePromptsLabelTextAndLength) {
  struct Case {
    const char* label;
    int max_length;
    const char* shown_label;
    int kept_length;
  };
  const Case CASES[] = {
      {nullptr, 0, "Enter text:", 128}, {"", 1, "Enter text:", 1}, {"Name:", 127, "Name:", 127},
      {"Name:", 128, "Name:", 128},     {"Name:", -5, "Name:", 128},
  };
  std::u16string long_text(200, u'x');
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.max_length);
    ASSERT_EQ(window_prompt_open(c.label, reinterpret_cast<const u16*>(long_text.c_str()), c.max_length), 0);
    const prompt_request r = prompt_current();
    EXPECT_EQ(r.label, c.shown_label);
    EXPECT_EQ(r.max_length, c.kept_length);
    EXPECT_EQ(r.text.size(), 128u);  // the initial text up to 128 units
    prompt_finish(nullptr);
  }
  ASSERT_EQ(window_prompt_open(std::string(200, 'L').c_str(), nullptr, 5), 0);
  EXPECT_EQ(prompt_current().label.size(), 127u);
  EXPECT_TRUE(prompt_current().text.empty());
  prompt_finish(nullptr);
}

// Many threads open at once: exactly one wins.
TEST_F(Dialogs, ThePromptIsOpenedAtomically) {
  for (int round = 0; round < 20; ++round) {
    std::atomic<int> won{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&] {
        if (window_prompt_open("race", nullptr, 4) == 0) ++won;
      });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(won.load(), 1);
    prompt_finish(nullptr);
  }
}

// The keyboard's prompt as a panel: "Chat" or "Keyboard", the initial text all selected, typing
// replaces it, the limit holds; OK or Enter answers, Cancel, Escape and the close box cancel.
TEST_F(Dialogs, ThePromptPanelAnswersOkAndCancel) {
  struct Case {
    const char* label;
    const char* caption;
    const char* typed;
    int finish_vk;  // 0: click OK, -1: click the close box
    int state;
    const char16_t* answer;
  };
  const Case CASES[] = {
      {"Chat: room SK-4K7Q (Enter sends, Esc cancels)", "Chat", "hello", VK_RETURN, PROMPT_DONE, u"hello"},
      {"Hunter name", "Keyboard", "Aline the Brave", 0, PROMPT_DONE, u"Aline"},  // max 5
      {"Chatter", "Chat", "x", VK_ESCAPE, PROMPT_CANCELLED, nullptr},
      {"Name", "Keyboard", "", VK_RETURN, PROMPT_DONE, u"old"},  // untouched: the initial text
      {"Name", "Keyboard", "x", -1, PROMPT_CANCELLED, nullptr},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.label);
    const u16 initial[] = {'o', 'l', 'd', 0};
    ASSERT_EQ(window_prompt_open(c.label, initial, 5), 0);
    ASSERT_TRUE(deliver(PROMPT_OPEN_CODE));
    ASSERT_EQ(top_caption(), c.caption);
    dialog_panel& p = *dialogs_top();
    EXPECT_EQ(p.client_width(), 324);
    EXPECT_EQ(p.client_height(), 108);
    EXPECT_EQ(p.focused(), ID_PROMPT_TEXT);
    EXPECT_TRUE(p.find(ID_PROMPT_TEXT)->all_selected);
    type(c.typed);
    if (c.finish_vk > 0) {
      key(c.finish_vk);
    } else {
      p.place(960, 544);
      const int x = c.finish_vk == 0 ? p.x0() + 1 + 150 + 5 : p.x1() - 4;
      const int y = c.finish_vk == 0 ? p.y0() + 1 + PANEL_CAPTION_HEIGHT + 75 : p.y0() + 5;
      dialogs_click(x, y, 1);
    }
    EXPECT_FALSE(dialogs_open());
    EXPECT_EQ(prompt_state_now(), c.state);
    u16 out[130];
    const int n = window_prompt_poll(out, 130);
    if (c.answer) {
      EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(out), static_cast<std::size_t>(n)), c.answer);
    } else {
      EXPECT_EQ(n, -2);
    }
  }
  // The window going away ends an open prompt as cancelled.
  ASSERT_EQ(window_prompt_open("Name", nullptr, 5), 0);
  ASSERT_TRUE(deliver(PROMPT_OPEN_CODE));
  dialogs_close_all();
  EXPECT_EQ(prompt_state_now(), PROMPT_CANCELLED);
}

// The edit box: digits only, upper case, its limit, caret keys and backspace; Tab moves focus.
TEST_F(Dialogs, EditBoxesFilterAndLimit) {
  open_join();
  dialog_panel& p = *dialogs_top();
  EXPECT_EQ(p.focused(), ID_ROOM_CODE);
  type("sk-4k7q99x");  // upper case, at most 9
  EXPECT_EQ(p.edit_ascii(ID_ROOM_CODE), "SK-4K7Q99");
  key(8);  // backspace
  key(37);  // left
  key(46);  // delete
  EXPECT_EQ(p.edit_ascii(ID_ROOM_CODE), "SK-4K7Q");
  type("\xc3\xa9");  // é: one unit, shown as '?'
  EXPECT_EQ(p.edit_ascii(ID_ROOM_CODE), "SK-4K7Q?");
  key(VK_TAB);
  EXPECT_EQ(p.focused(), ID_PASSCODE);
  type("1a2b3c4d5");  // digits only, at most 4
  EXPECT_EQ(p.edit_ascii(ID_PASSCODE), "1234");
  key(VK_TAB);
  EXPECT_EQ(p.focused(), ID_DEFAULT_BUTTON);
  key(VK_TAB, true);
  EXPECT_EQ(p.focused(), ID_PASSCODE);
  EXPECT_EQ(utf8_to_utf16("a\xf0\x9f\x98\x80\xff"), std::u16string(u"a\xD83D\xDE00\xFFFD"));
}

TEST_F(Dialogs, CreateServerChecksThePasscode) {
  struct Case {
    int relay;
    const char* typed;
    bool choose_lan;
    const char* call;  // null: refused with the passcode box
  };
  const Case CASES[] = {
      {0, "", false, "create '' 0"},
      {0, "1234", false, "create '1234' 0"},
      {1, "1234", false, "create '1234' 1"},  // internet, selected at first
      {1, "", true, "create '' 0"},           // this network
      {0, "12", false, nullptr},
      {1, "123", false, nullptr},
      {0, "12a", false, nullptr},  // "12": the box takes digits only
      {0, "123456", false, "create '1234' 0"},  // the box holds 4
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.relay << " '" << c.typed << "'");
    s_rooms->relay = c.relay;
    s_rooms->calls.clear();
    dialogs_create_server();
    ASSERT_EQ(top_caption(), "Create Server");
    dialog_panel& p = *dialogs_top();
    EXPECT_EQ(p.client_height(), c.relay ? 140 : 108);
    EXPECT_EQ(p.find(ID_INTERNET) != nullptr, c.relay == 1);
    EXPECT_EQ(p.focused(), ID_PASSCODE);
    type(c.typed);
    if (c.choose_lan) {
      p.focus(ID_INTERNET);
      key(VK_RIGHT);  // the arrow moves to "This network (LAN)" and checks it
      EXPECT_TRUE(p.find(ID_LAN)->checked);
      EXPECT_FALSE(p.find(ID_INTERNET)->checked);
    }
    key(VK_RETURN);
    if (!c.call) {
      EXPECT_EQ(top_caption(), "Multiplayer");
      EXPECT_EQ(top_text(), "A passcode is 4 digits (or empty for a public room).");
      key(VK_RETURN);  // OK closes the box; the dialog stays, its passcode box focused
      EXPECT_EQ(top_caption(), "Create Server");
      EXPECT_EQ(dialogs_top()->focused(), ID_PASSCODE);
      key(VK_ESCAPE);
      EXPECT_FALSE(dialogs_open());
      EXPECT_FALSE(room_operation_running());
      continue;
    }
    EXPECT_FALSE(dialogs_open());
    ASSERT_TRUE(deliver(ROOM_OPERATION_DONE_CODE));
    EXPECT_EQ(calls(), std::vector<std::string>{c.call});
    EXPECT_FALSE(room_operation_running());
    ASSERT_EQ(top_caption(), "Multiplayer");  // the room is open
    key(VK_SPACE);  // the focused OK
    EXPECT_FALSE(dialogs_open());
  }
}

// What the window shows when a room operation ends, and the title while it runs; a second
// request while one runs is ignored.
TEST_F(Dialogs, RoomOperationResults) {
  s_rooms->hold = true;
  const int titles = s_titles;
  dialogs_create_server();
  type("1234");
  key(VK_RETURN);
  EXPECT_TRUE(room_operation_running());
  EXPECT_STREQ(room_operation_title(), "SKQL - creating a room...");
  EXPECT_GT(s_titles, titles);
  dialogs_create_server();  // ignored while it runs
  dialogs_join_server();
  EXPECT_FALSE(dialogs_open());
  s_rooms->hold = false;
  ASSERT_TRUE(deliver(ROOM_OPERATION_DONE_CODE));
  EXPECT_EQ(room_operation_title(), nullptr);
  EXPECT_EQ(top_text(),
            "Room SK-4K7Q is open with a passcode.\n\nOther players find it under Join Server and enter the passcode, "
            "or type SK-4K7Q there.\nThen go to the Gathering Hall as usual.");
  key(VK_RETURN);
  // Without a passcode; then a failure shows the relay's own message.
  dialogs_create_server();
  key(VK_RETURN);
  ASSERT_TRUE(deliver(ROOM_OPERATION_DONE_CODE));
  EXPECT_EQ(top_text(), "Room SK-4K7Q is open.\n\nOther players find it under Join Server, or type SK-4K7Q there.\n"
                        "Then go to the Gathering Hall as usual.");
  key(VK_RETURN);
  s_rooms->result = -1;
  s_rooms->message = "Could not start a server on this device.";
  dialogs_create_server();
  key(VK_RETURN);
  ASSERT_TRUE(deliver(ROOM_OPERATION_DONE_CODE));
  EXPECT_EQ(top_caption(), "Multiplayer");
  EXPECT_EQ(top_text(), "Could not start a server on this device.");
  key(VK_RETURN);
  // A successful join shows nothing.
  s_rooms->result = 0;
  open_join();
  type("SK-1111");
  key(VK_RETURN);
  EXPECT_STREQ(room_operation_title(), "SKQL - joining the room...");
  ASSERT_TRUE(deliver(ROOM_OPERATION_DONE_CODE));
  EXPECT_FALSE(dialogs_open());
  // With no window to tell, the operation still ends.
  open_join();
  type("SK-2222");
  s_post_ok = false;
  key(VK_RETURN);
  for (int i = 0; i < 400 && room_operation_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(room_operation_running());
  s_post_ok = true;
}

// Leave Server leaves a room; in none it says so, and leaves nothing.
TEST_F(Dialogs, LeaveServerOutsideARoomSaysSo) {
  static int s_left = 0;
  s_left = 0;
  dialogs_leave_server([] { ++s_left; });
  EXPECT_EQ(s_left, 1);
  EXPECT_FALSE(dialogs_open());
  s_rooms->code = "";
  dialogs_leave_server([] { ++s_left; });
  EXPECT_EQ(s_left, 1);
  EXPECT_EQ(top_caption(), "Multiplayer");
  EXPECT_EQ(top_text(), "You are in no room, so there is none to leave.\n\nCreate Server or Join Server puts you in one.");
  key(VK_RETURN);
  EXPECT_FALSE(dialogs_open());
}

TEST_F(Dialogs, JoinServerListsRoomsAndChecksTheCode) {
  s_rooms->listed = {room("SK-AAAA", "Hunters", 2, 1, 1, 60, 40), room("SK-BBBB", "Open hall", 1, 0, 0, 0, -1)};
  dialogs_join_server();
  dialog_panel& p = *dialogs_top();
  EXPECT_EQ(p.client_width(), 420);
  EXPECT_EQ(p.client_height(), 292);
  EXPECT_EQ(p.find(ID_ROOM_LIST)->rows, std::vector<std::string>{"Looking for rooms..."});
  EXPECT_FALSE(p.find(ID_REFRESH)->enabled);
  ASSERT_TRUE(deliver(ROOM_LIST_READY_CODE));
  EXPECT_TRUE(p.find(ID_REFRESH)->enabled);
  ASSERT_EQ(p.find(ID_ROOM_LIST)->rows.size(), 2u);
  EXPECT_EQ(p.find(ID_ROOM_LIST)->rows[0], "Hunters                  2/4   60 FPS  40 ms  [passcode]  (internet)");
  EXPECT_EQ(p.find(ID_ROOM_LIST)->rows[1], "Open hall                1/4   (LAN)");

  struct Case {
    const char* code;
    const char* passcode;
    const char* caption;  // of the top panel afterwards
    const char* text;     // of the box, or the call made
    int focus;            // in the Join dialog afterwards (0: closed)
  };
  const Case CASES[] = {
      {"", "", "Multiplayer", "Pick a room, or type its code.", ID_ROOM_CODE},
      {"sk-aaaa", "", "Multiplayer", "This room has a passcode.", ID_PASSCODE},
      {"SK-AAAA", "12", "Multiplayer", "A passcode is 4 digits (or empty for a public room).", ID_PASSCODE},
      {"sk-aaaa", "4321", "", "join 'SK-AAAA' '4321'", 0},
      {"SK-BBBB", "", "", "join 'SK-BBBB' ''", 0},
      {"SK-CCCC", "", "", "join 'SK-CCCC' ''", 0},  // not listed: the relay decides
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.code << " / " << c.passcode);
    s_rooms->calls.clear();
    if (!dialogs_open()) open_join();
    dialog_panel& d = *dialogs_top();
    d.set_edit(ID_ROOM_CODE, u"", false);
    d.set_edit(ID_PASSCODE, u"", false);
    d.focus(ID_ROOM_CODE);
    type(c.code);
    d.focus(ID_PASSCODE);
    type(c.passcode);
    key(VK_RETURN);
    if (c.focus != 0) {
      EXPECT_EQ(top_caption(), c.caption);
      EXPECT_EQ(top_text(), c.text);
      key(VK_RETURN);
      ASSERT_EQ(top_caption(), "Join Server");
      EXPECT_EQ(dialogs_top()->focused(), c.focus);
      continue;
    }
    EXPECT_FALSE(dialogs_open());
    ASSERT_TRUE(deliver(ROOM_OPERATION_DONE_CODE));
    EXPECT_EQ(calls(), std::vector<std::string>{c.text});
  }
}

// Selecting a room copies its code; a double-click joins a room without a passcode at once and
// only selects one with a passcode.
TEST_F(Dialogs, SelectingAndDoubleClickingRooms) {
  s_rooms->listed = {room("SK-AAAA", "Hunters", 2, 1, 1, 60, 40), room("SK-BBBB", "Open hall", 1, 0, 0, 0, -1)};
  open_join();
  dialog_panel& p = *dialogs_top();
  p.place(960, 544);
  const widget& list = *p.find(ID_ROOM_LIST);
  auto row_point = [&](int row, int* x, int* y) {
    *x = p.x0() + 1 + list.x + 20;
    *y = p.y0() + 1 + PANEL_CAPTION_HEIGHT + list.y + 2 + row * PANEL_LIST_ROW_HEIGHT + 5;
  };
  int x, y;
  row_point(0, &x, &y);
  dialogs_click(x, y, 2);  // double-click on the room with a passcode
  ASSERT_TRUE(dialogs_open());
  EXPECT_EQ(p.edit_ascii(ID_ROOM_CODE), "SK-AAAA");
  EXPECT_EQ(p.focused(), ID_PASSCODE);
  EXPECT_TRUE(calls().empty());
  row_point(1, &x, &y);
  dialogs_click(x, y, 1);
  EXPECT_EQ(p.edit_ascii(ID_ROOM_CODE), "SK-BBBB");
  EXPECT_EQ(p.focused(), ID_DEFAULT_BUTTON);
  p.focus(ID_ROOM_LIST);
  key(38);  // up: the keyboard selects too
  EXPECT_EQ(p.edit_ascii(ID_ROOM_CODE), "SK-AAAA");
  EXPECT_EQ(p.focused(), ID_PASSCODE);
  row_point(5, &x, &y);
  dialogs_click(x, y, 1);  // below the rows: nothing
  EXPECT_EQ(p.edit_ascii(ID_ROOM_CODE), "SK-AAAA");
  row_point(1, &x, &y);
  dialogs_click(x, y, 2);
  EXPECT_FALSE(dialogs_open());
  ASSERT_TRUE(deliver(ROOM_OPERATION_DONE_CODE));
  EXPECT_EQ(calls(), std::vector<std::string>{"join 'SK-BBBB' ''"});
  // No rooms, then Refresh.
  s_rooms->listed.clear();
  open_join();
  EXPECT_EQ(dialogs_top()->find(ID_ROOM_LIST)->rows,
            std::vector<std::string>{"No rooms found. Refresh, or type a code below."});
  s_rooms->listed = {room("SK-CCCC", "Later", 3, 0, 0, 30, 0)};
  dialogs_top()->focus(ID_REFRESH);
  key(VK_SPACE);
  EXPECT_FALSE(dialogs_top()->find(ID_REFRESH)->enabled);
  ASSERT_TRUE(deliver(ROOM_LIST_READY_CODE));
  EXPECT_EQ(dialogs_top()->find(ID_ROOM_LIST)->rows, std::vector<std::string>{"Later                    3/4   30 FPS  0 ms  (LAN)"});
}

// The line that says no rooms were found is not a room: choosing it fills nothing and joins nothing.
TEST_F(Dialogs, TheNoRoomsLineIsNotARoom) {
  open_join();
  dialog_panel& p = *dialogs_top();
  p.place(960, 544);
  const widget& list = *p.find(ID_ROOM_LIST);
  ASSERT_EQ(list.rows, std::vector<std::string>{"No rooms found. Refresh, or type a code below."});
  const int x = p.x0() + 1 + list.x + 20, y = p.y0() + 1 + PANEL_CAPTION_HEIGHT + list.y + 2 + 5;
  dialogs_click(x, y, 2);
  EXPECT_TRUE(dialogs_open());
  EXPECT_EQ(p.edit_ascii(ID_ROOM_CODE), "");
  EXPECT_FALSE(room_operation_running());
  EXPECT_TRUE(calls().empty());
}

TEST_F(Dialogs, ThePasscodeRule) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case CASES[] = {{"", true},     {"0000", true},   {"1234", true},  {"9999", true}, {"123", false},
                        {"12345", false}, {"12a4", false}, {" 123", false}, {"/123", false}, {":123", false}};
  for (const Case& c : CASES) EXPECT_EQ(room_passcode_valid(c.text), c.valid) << c.text;
}

// Every panel's controls: kind, id, text, place and size in client pixels.
TEST_F(Dialogs, PanelLayouts) {
  struct Control {
    widget_kind kind;
    int id;
    const char* text;
    int x, y, w, h;
  };
  using k = widget_kind;
  const std::vector<Control> create_lan = {
      {k::label, 0, "Passcode (4 digits), or empty for a public room:", 12, 12, 300, 18},
      {k::edit, ID_PASSCODE, "", 12, 34, 120, 24},
      {k::button, ID_DEFAULT_BUTTON, "Create", 150, 70, 78, 26},
      {k::button, ID_CANCEL, "Cancel", 234, 70, 78, 26},
  };
  const std::vector<Control> create_relay = {
      {k::radio, ID_INTERNET, "Internet", 12, 10, 100, 20},
      {k::radio, ID_LAN, "This network (LAN)", 120, 10, 190, 20},
      {k::label, 0, "Passcode (4 digits), or empty for a public room:", 12, 44, 300, 18},
      {k::edit, ID_PASSCODE, "", 12, 66, 120, 24},
      {k::button, ID_DEFAULT_BUTTON, "Create", 150, 102, 78, 26},
      {k::button, ID_CANCEL, "Cancel", 234, 102, 78, 26},
  };
  const std::vector<Control> join = {
      {k::label, 0, "Rooms:", 12, 10, 100, 18},
      {k::list, ID_ROOM_LIST, "", 12, 30, 396, 150},
      {k::button, ID_REFRESH, "Refresh", 330, 186, 78, 26},
      {k::label, 0, "Room code:", 12, 192, 70, 18},
      {k::edit, ID_ROOM_CODE, "", 86, 188, 110, 24},
      {k::label, 0, "Passcode:", 12, 224, 70, 18},
      {k::edit, ID_PASSCODE, "", 86, 220, 110, 24},
      {k::button, ID_DEFAULT_BUTTON, "Join", 246, 254, 78, 26},
      {k::button, ID_CANCEL, "Cancel", 330, 254, 78, 26},
  };
  const std::vector<Control> prompt = {
      {k::label, 0, "Name:", 12, 12, 300, 18},
      {k::edit, ID_PROMPT_TEXT, "", 12, 34, 300, 24},
      {k::button, ID_DEFAULT_BUTTON, "OK", 150, 70, 78, 26},
      {k::button, ID_CANCEL, "Cancel", 234, 70, 78, 26},
  };
  auto check = [](const dialog_panel& p, const std::vector<Control>& expected) {
    ASSERT_EQ(p.widgets().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const widget& w = p.widgets()[i];
      const Control& c = expected[i];
      SCOPED_TRACE(testing::Message() << p.caption() << " control " << i);
      EXPECT_EQ(w.kind, c.kind);
      EXPECT_EQ(w.id, c.id);
      EXPECT_EQ(w.text, c.text);
      EXPECT_EQ(w.x, c.x);
      EXPECT_EQ(w.y, c.y);
      EXPECT_EQ(w.w, c.w);
      EXPECT_EQ(w.h, c.h);
      EXPECT_EQ(w.is_default, c.id == ID_DEFAULT_BUTTON);
    }
  };
  dialogs_create_server();
  check(*dialogs_top(), create_lan);
  EXPECT_EQ(dialogs_top()->client_width(), 324);
  EXPECT_EQ(dialogs_top()->client_height(), 108);
  EXPECT_EQ(dialogs_top()->find(ID_PASSCODE)->limit, 4);
  EXPECT_EQ(dialogs_top()->find(ID_PASSCODE)->filter, edit_filter::digits);
  key(VK_ESCAPE);
  s_rooms->relay = 1;
  dialogs_create_server();
  check(*dialogs_top(), create_relay);
  EXPECT_EQ(dialogs_top()->client_width(), 324);
  EXPECT_EQ(dialogs_top()->client_height(), 140);
  EXPECT_TRUE(dialogs_top()->find(ID_INTERNET)->checked);
  EXPECT_FALSE(dialogs_top()->find(ID_LAN)->checked);
  key(VK_ESCAPE);
  open_join();
  check(*dialogs_top(), join);
  EXPECT_EQ(dialogs_top()->find(ID_ROOM_CODE)->limit, 9);
  EXPECT_EQ(dialogs_top()->find(ID_ROOM_CODE)->filter, edit_filter::upper);
  EXPECT_EQ(dialogs_top()->find(ID_PASSCODE)->limit, 4);
  EXPECT_EQ(dialogs_top()->find(ID_ROOM_LIST)->selected, -1);
  key(VK_ESCAPE);
  ASSERT_EQ(window_prompt_open("Name:", nullptr, 12), 0);
  ASSERT_TRUE(deliver(PROMPT_OPEN_CODE));
  check(*dialogs_top(), prompt);
  EXPECT_EQ(dialogs_top()->find(ID_PROMPT_TEXT)->limit, 12);
  key(VK_ESCAPE);
  // A message box is as wide as its longest line needs, at least 220; a relay that gives no
  // reason gets one.
  s_rooms->result = -1;
  dialogs_create_server();
  key(VK_RETURN);
  ASSERT_TRUE(deliver(ROOM_OPERATION_DONE_CODE));
  EXPECT_EQ(top_text(), "Multiplayer is not available in this build.");
  EXPECT_EQ(dialogs_top()->client_width(), text_width("Multiplayer is not available in this build.") + 64);
  key(VK_RETURN);
  s_rooms->message = "No.";
  dialogs_create_server();
  key(VK_RETURN);
  ASSERT_TRUE(deliver(ROOM_OPERATION_DONE_CODE));
  EXPECT_EQ(top_text(), "No.");
  EXPECT_EQ(dialogs_top()->client_width(), 220);
}

// The panels draw inside the canvas whatever its size, and a panel that fits sits 60 pixels in.
TEST_F(Dialogs, PanelsArePlacedAndDrawnInsideTheCanvas) {
  std::vector<u32> pixels(480 * 272, 0);
  dialogs_join_server();
  dialogs_draw(canvas{pixels.data(), 480, 480, 272});
  dialog_panel& p = *dialogs_top();
  EXPECT_EQ(p.x0(), 480 - 422);  // moved in to fit the width
  EXPECT_EQ(p.y0(), 0);          // taller than the canvas: from the top
  std::vector<u32> big(960 * 544, 0);
  dialogs_draw(canvas{big.data(), 960, 960, 544});
  EXPECT_EQ(p.x0(), 60);
  EXPECT_EQ(p.y0(), 60);
  EXPECT_EQ(big[59 * 960 + 100], 0u);
  EXPECT_NE(big[61 * 960 + 100], 0u);
}

}  // namespace
