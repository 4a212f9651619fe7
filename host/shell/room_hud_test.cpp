// The room overlay against an in-process loopback hub with raw relay clients as the other members;
// the chat prompt is answered as the window would answer it.
#include "host/shell/room_hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "host/net/frame_rate.h"
#include "host/net/relay_link_test_fixture.h"
#include "host/net/rooms.h"
#include "host/platform/scoped_temp_dir.h"
#include "host/platform/time.h"
#include "host/shell/notices.h"
#include "host/shell/text_prompt.h"

namespace {

using namespace link_test;

TEST(ChatText, Utf16ToUtf8) {
  struct Case {
    const char* what;
    std::vector<u16> units;
    std::string expected;
  };
  const Case CASES[] = {
      {"ASCII", {'h', 'i'}, "hi"},
      {"the first two-byte code point", {0x0080}, "\xC2\x80"},
      {"two bytes", {0x00E9}, "\xC3\xA9"},
      {"the lowest surrogate pair", {0xD800, 0xDC00}, "\xF0\x90\x80\x80"},
      {"three bytes", {0x20AC}, "\xE2\x82\xAC"},
      {"a surrogate pair is one 4-byte character", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
      {"a lone high surrogate is its own code point", {0xD83D, 'x'}, "\xED\xA0\xBD" "x"},
      {"a lone low surrogate too", {0xDE00}, "\xED\xB8\x80"},
      {"ends at the first 0 unit", {'a', 0, 'b'}, "a"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(chat_utf8(c.units.data(), static_cast<int>(c.units.size())), c.expected);
  }
  // At most 400 bytes: no unit starts once 397 are written.
  for (const auto& [unit, pair, bytes] : {std::tuple{u16{'a'}, false, 397u}, {u16{0xE9}, false, 398u},
                                          {u16{0x20AC}, false, 399u}, {u16{0xD83D}, true, 400u}}) {
    std::vector<u16> text;
    for (int i = 0; i < 500; ++i) {
      text.push_back(unit);
      if (pair) text.push_back(0xDE00);
    }
    EXPECT_EQ(chat_utf8(text.data(), static_cast<int>(text.size())).size(), bytes) << std::hex << unit;
  }
}

TEST(ChatText, Sanitise) {
  EXPECT_EQ(chat_sanitise("\x01\x02\x1F\x7F"), "");
  EXPECT_EQ(chat_sanitise("  hi\tthere\x7F "), "hi there");
  EXPECT_EQ(chat_sanitise("caf\xC3\xA9\n"), "caf\xC3\xA9");
  EXPECT_EQ(chat_sanitise(nullptr), "");
}

// Eight notices are kept, the oldest dropped first; each shows for 12 s unless all are asked for.
TEST(Notices, KeepsEightAndShowsTwelveSeconds) {
  notices_clear();
  const std::string long_title(60, 't'), long_text(300, 'x');
  window_add_notice(long_title.c_str(), long_text.c_str(), NOTICE_OWN);
  for (int i = 1; i <= 8; ++i) window_add_notice(nullptr, std::to_string(i).c_str(), NOTICE_SYSTEM);
  notice n[NOTICES_MAX + 1];
  const u64 now = platform::monotonic_us() / 1000;
  ASSERT_EQ(notices_collect(now, false, n, NOTICES_MAX + 1), 8);
  EXPECT_STREQ(n[0].text, "1");  // the first one went
  EXPECT_STREQ(n[7].text, "8");
  EXPECT_STREQ(n[0].title, "");
  EXPECT_EQ(notices_collect(now + NOTICE_SHOW_MS + 1000, false, n, NOTICES_MAX), 0);
  EXPECT_EQ(notices_collect(now + NOTICE_SHOW_MS + 1000, true, n, NOTICES_MAX), 8);
  // A smaller list takes the first that fit and nothing past its end; a notice goes at exactly
  // 12 s after its arrival.
  n[3].kind = -7;
  EXPECT_EQ(notices_collect(now, true, n, 3), 3);
  EXPECT_STREQ(n[2].text, "3");
  EXPECT_EQ(n[3].kind, -7);
  ASSERT_EQ(notices_collect(now, true, n, NOTICES_MAX), 8);
  const u64 last = n[7].arrived_ms;
  EXPECT_EQ(notices_collect(last + NOTICE_SHOW_MS - 1, false, n, NOTICES_MAX) > 0, true);
  EXPECT_EQ(notices_collect(std::max(last, n[0].arrived_ms) + NOTICE_SHOW_MS, false, n, NOTICES_MAX), 0);
  notices_clear();
  window_add_notice(long_title.c_str(), long_text.c_str(), NOTICE_OWN);
  ASSERT_EQ(notices_collect(now, true, n, NOTICES_MAX), 1);
  EXPECT_EQ(std::string(n[0].title), long_title.substr(0, 47));
  EXPECT_EQ(std::string(n[0].text), long_text.substr(0, 255));
  notices_clear();
}

// With SKQL_TRACE_NOTICE=1 each notice is also a line on standard error, as kept (cut to its
// fields), the title and a colon before the text when there is a title; without it, nothing.
TEST(Notices, TheirTraceShowsEachAsKept) {
  const std::string long_title(60, 't');
  // title | text | line (with the trace on)
  const std::tuple<const char*, const char*, std::string> cases[] = {
      {"beta", "hello", "notice: beta: hello\n"},
      {"", "In the room: alpha", "notice: In the room: alpha\n"},
      {nullptr, "Nobody else is here yet", "notice: Nobody else is here yet\n"},
      {long_title.c_str(), "x", "notice: " + long_title.substr(0, 47) + ": x\n"},
      {"b", "", "notice: b: \n"},
  };
  for (const bool on : {true, false}) {
    if (on) {
      setenv("SKQL_TRACE_NOTICE", "1", 1);
    } else {
      unsetenv("SKQL_TRACE_NOTICE");
    }
    for (const auto& [title, text, line] : cases) {
      notices_clear();
      window_add_notice("longer title first", "so that stale bytes would show", NOTICE_OWN);
      ::testing::internal::CaptureStderr();
      window_add_notice(title, text, NOTICE_SYSTEM);
      EXPECT_EQ(::testing::internal::GetCapturedStderr(), on ? line : "") << text;
    }
  }
  notices_clear();
}

std::atomic<int> s_opens{0};

class RoomHud : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    ::testing::internal::CaptureStdout();
    net_config_load(dir_.path().c_str(), "me", "02:00:00:00:00:01", "");
    ::testing::internal::GetCapturedStdout();
    prompt_set_window({[] { return true; },
                       [] {
                         s_opens.fetch_add(1);
                         return true;
                       }});
    prompt_finish(nullptr);
    s_opens = 0;
    room_hud_reset();
    notices_clear();
  }
  void TearDown() override {
    prompt_finish(nullptr);
    prompt_set_window({nullptr, nullptr});
    room_hud_reset();
    notices_clear();
    fps_reset();
    LinkTest::TearDown();
  }
  // Every notice held, as "kind|title|text".
  std::vector<std::string> notices() {
    notice n[NOTICES_MAX];
    const int count = notices_collect(0, true, n, NOTICES_MAX);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(std::to_string(n[i].kind) + "|" + n[i].title + "|" + n[i].text);
    notices_clear();
    return out;
  }
  u32 frame(u32 buttons) { return room_hud_frame(buttons, &x_, &y_); }
  std::string code() {
    char c[8];
    link_room_code(c);
    return c;
  }

  platform::scoped_temp_dir dir_;
  u8 x_ = 10, y_ = 20;
};

TEST_F(RoomHud, OutsideARoomButtonsPass) {
  EXPECT_EQ(frame(0x1 | 0x4000), 0x1u | 0x4000u);
  EXPECT_EQ(s_opens.load(), 0);
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(x_, 10);
}

TEST_F(RoomHud, BannerThenMembersFiftyNineCallsLater) {
  start_hub();
  ASSERT_EQ(join(), 0);
  frame(0);
  EXPECT_EQ(notices(), std::vector<std::string>{"2||Room " + code() + ": press SELECT to chat"});
  for (int i = 0; i < 58; ++i) frame(0);
  EXPECT_TRUE(notices().empty());
  frame(0);  // the 60th call
  EXPECT_EQ(notices(), std::vector<std::string>{"2||Nobody else is here yet"});
  const std::string old = code();
  link_disconnect();
  frame(0);
  EXPECT_EQ(notices(), std::vector<std::string>{"2||You left room " + old});
  frame(0);
  EXPECT_TRUE(notices().empty());
}

TEST_F(RoomHud, MembersJoinsChatAndFrameRate) {
  start_hub();
  fps_set(60);  // this player wants 60, so the room's rate changes are told
  link_set_clock(fake_clock);
  ASSERT_EQ(join(), 0);
  auto a = member(0x10);
  auto b = std::make_unique<hub_test_client>();
  ASSERT_TRUE(b->connect(hub_port(hub_)));
  ASSERT_EQ(hello(*b, false, code_, mac(0x11).b, "\x01"), 0);  // a nickname of control bytes only
  ASSERT_TRUE(wait_until([] { return member_count() == 2; }));
  std::vector<std::string> seen;
  auto until = [&](const std::string& wanted) {
    return wait_until([&] {
      frame(0);
      for (const auto& n : notices()) seen.push_back(n);
      return std::find(seen.begin(), seen.end(), wanted) != seen.end();
    });
  };
  // The member list comes 60 calls after the banner.
  for (int i = 0; i < 60; ++i) frame(0);
  for (const auto& n : notices()) seen.push_back(n);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "2||In the room: m16, Skarn"), seen.end())
      << ::testing::PrintToString(seen);
  // The members who have not said their rate count as 30: the first of them is named.
  EXPECT_TRUE(until("2||Room runs at 30 FPS: m16 plays at 30")) << ::testing::PrintToString(seen);
  const std::string text = "  hello\x07 ";
  ASSERT_TRUE(a->send(RELAY_CHAT, text.data(), text.size()));
  EXPECT_TRUE(until("0|m16|hello")) << ::testing::PrintToString(seen);
  s_now += 2 * LINK_JOIN_QUIET_MS;  // past the quiet time after the join: leaves are told
  b->close();
  ASSERT_TRUE(a->send(RELAY_FPS_WANTED, std::vector<u8>{60}));
  EXPECT_TRUE(until("2||Skarn left the server")) << ::testing::PrintToString(seen);
  EXPECT_TRUE(until("2||Room runs at 60 FPS")) << ::testing::PrintToString(seen);
  auto c = std::make_unique<hub_test_client>();
  ASSERT_TRUE(c->connect(hub_port(hub_)));
  ASSERT_EQ(hello(*c, false, code_, mac(0x12).b, "Cara"), 0);
  EXPECT_TRUE(until("2||Cara joined the server")) << ::testing::PrintToString(seen);
}

TEST_F(RoomHud, SelectOpensTheChatPromptOnce) {
  start_hub();
  ASSERT_EQ(join(), 0);
  auto a = member(0x10);
  frame(0);
  notices();
  EXPECT_EQ(frame(0x1 | 0x40), 0x40u);  // SELECT swallowed
  EXPECT_EQ(s_opens.load(), 1);
  EXPECT_EQ(prompt_current().label, "Chat: room " + code() + " (Enter sends, Esc cancels)");
  EXPECT_EQ(prompt_current().max_length, 100);
  for (int i = 0; i < 5; ++i) {
    x_ = y_ = 0;
    EXPECT_EQ(frame(0x1 | 0x40), 0u);  // held: no second prompt; the game sees nothing
    EXPECT_EQ(x_, 128);
    EXPECT_EQ(y_, 128);
  }
  EXPECT_EQ(s_opens.load(), 1);
  // Answered with an emoji: it reaches the room as one 4-byte character, with an own notice.
  const std::u16string typed = {u'h', u'i', u' ', 0xD83D, 0xDE00};
  prompt_finish(&typed);
  ::testing::internal::CaptureStdout();
  x_ = 0;
  EXPECT_EQ(frame(0x1), 0u);  // the closing call
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "chat: sent 7 bytes\n");
  EXPECT_EQ(x_, 128);
  EXPECT_EQ(notices(), std::vector<std::string>{"1|me|hi \xF0\x9F\x98\x80"});
  test_frame f;
  ASSERT_TRUE(a->recv_type(RELAY_CHAT, &f, WAIT_MS));
  const std::string got(f.payload.end() - 7, f.payload.end());
  EXPECT_EQ(got, "hi \xF0\x9F\x98\x80");
  // Still held from before: no new prompt until SELECT is released and pressed again.
  EXPECT_EQ(frame(0x1), 0u);
  EXPECT_EQ(s_opens.load(), 1);
  frame(0);
  frame(0x1);
  EXPECT_EQ(s_opens.load(), 2);
  // Control characters only: nothing is sent and no notice shows.
  const std::u16string blank = {u'\t', u' ', 0x7F};
  prompt_finish(&blank);
  ::testing::internal::CaptureStdout();
  frame(0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(notices().empty());
  for (const test_frame& t : a->drain(100)) EXPECT_NE(t.type, RELAY_CHAT);
  // A prompt that cannot open still swallows SELECT.
  prompt_set_window({[] { return false; }, [] { return false; }});
  EXPECT_EQ(frame(0x1), 0u);
  EXPECT_EQ(frame(0), 0u);
}

}  // namespace
