/*
 * Runs the achievements client against a local web server whose answers are files in a temporary
 * tree, and checks the published snapshots, the cached pictures and the server's request log. The
 * fixture points the client's global addresses at that server and puts them back afterwards. Most
 * tests call the worker bodies directly on the test's thread, so a result is complete when the
 * call returns. The tests of superseding, clearing and a second sign-in start real detached
 * workers and poll the snapshots instead. Answers must be written before the request that is to
 * read them.
 */
#include "launcher/achievements.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "launcher/launcher_test_support.h"
#include "launcher/paths.h"
#include "launcher/web_test_server.h"

namespace launcher {
namespace {

using launcher_test::read_all;

// Serves both as the path of the answer file below "served" and as the text looked for in the
// request log, so the two cannot drift apart.
constexpr char API[] = "/API/API_GetGameInfoAndUserProgress.php";

// Five entries out of display order: two share DisplayOrder 2 (IDs 9 and 4), one is earned in
// hardcore only, points come as a number, a string and null; the badges include names that must
// never become file names.
constexpr char LIST_ITEMS[] = R"(
  "9": {"ID": 9, "Points": 5, "DisplayOrder": 2, "Title": "Nine", "BadgeName": "b9", "DateEarned": "2026-01-01"},
  "4": {"ID": 4, "Points": "10", "DisplayOrder": 2, "Title": "Four", "BadgeName": "../evil", "DateEarned": ""},
  "1": {"ID": 1, "Points": 25, "DisplayOrder": 7, "Title": "One", "BadgeName": "b-1_x", "DateEarnedHardcore": "2026-02-02"},
  "3": {"ID": 3, "Points": null, "DisplayOrder": 1, "Title": 3, "BadgeName": "a.b"},
  "8": {"ID": 8.9, "Points": 1, "DisplayOrder": -1, "Description": "first", "BadgeName": "b8"},
  "6": {"ID": 6, "Points": 0, "DisplayOrder": 0, "BadgeName": ""})";

// NumAchievements is left out on purpose, so the count has to come from the list's length. The
// hardcore count is a string with trailing text, to test lenient number reading.
std::string object_answer() {
  return std::string(R"({"Title": "Skarnveil", "NumAwardedToUser": 2, "NumAwardedToUserHardcore": "1x",
    "ImageIcon": "/Images/icon.png", "Achievements": {)") + LIST_ITEMS + "}}";
}

// The same entries as an array.
std::string array_answer() {
  // Turns the object's members into array elements by cutting the keys out. Each pattern, such as
  // "9": with its quotes and space, occurs once in the list, at the head of its entry, so the
  // first match is the right one. A new entry in LIST_ITEMS needs its key added here.
  std::string items = LIST_ITEMS;
  for (const char* key : {"\"9\": ", "\"4\": ", "\"1\": ", "\"3\": ", "\"8\": ", "\"6\": "}) {
    items.erase(items.find(key), std::char_traits<char>::length(key));
  }
  return R"({"Title": "Skarnveil", "NumAchievements": 0, "Achievements": [)" + items + "]}";
}

// Each test gets a fresh object and so a fresh tree, but the client's addresses, game number and
// published states are globals that outlive it. That is why they are saved, cleared and restored
// here.
class achievements_fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_site_ = achievements_site_url;
    saved_media_ = achievements_media_url;
    saved_game_ = achievements_game_id;
    achievements_game_id = 3321;
    tree.write("served/Badge/b8.png", "PNG-b8");
    tree.write("served/Badge/b8_lock.png", "PNG-b8-lock");
    tree.write("served/Badge/b9.png", "PNG-b9");
    tree.write("served/Badge/b9_lock.png", "PNG-b9-lock");
    tree.write("served/Badge/b-1_x.png", "PNG-b1");
    tree.write("served/Badge/b-1_x_lock.png", "PNG-b1-lock");
    tree.write("served/Images/icon.png", "PNG-icon");
    // Clearing removes what an earlier test in the same process published, so a test starts from
    // Idle.
    clear_progress();
    clear_sign_in();
  }
  void TearDown() override {
    achievements_site_url = saved_site_;
    achievements_media_url = saved_media_;
    achievements_game_id = saved_game_;
  }
  // One server plays both the web site and the image host, so a single request log shows the API
  // calls and the picture requests.
  void serve(launcher_test::web_server& server) {
    achievements_site_url = server.base();
    achievements_media_url = server.base();
  }
  void answer(const std::string& body, int status = 200) {
    tree.write(std::string("served") + API, body);
    const std::string st = tree.top() + "/served" + API + ".status";
    // A status file left by an earlier case would spoil a later 200, so it goes first. Removing a
    // file that does not exist is not an error.
    std::filesystem::remove(st);
    if (status != 200) tree.write(std::string("served") + API + ".status", std::to_string(status));
  }
  // Runs a fetch's body to its end on this thread, as the newest fetch.
  AchievementProgress fetch(const std::string& user = "me", const std::string& key = "k") {
    // The generation must be read after the clear, because the body publishes only while the
    // number it was given is still the newest.
    start_generation();
    fetch_achievement_progress(user, key, progress_generation_now());
    return progress_snapshot();
  }
  // clear_progress also ends the current generation, which OnlyTheNewestFetchPublishes relies on
  // when it clears a running fetch.
  static void start_generation() { clear_progress(); }
  std::string cache(const std::string& name) const { return tree.work() + "/launcher/cache/" + name; }

  launcher_test::game_tree tree;
  std::string served() const { return tree.top() + "/served"; }

 private:
  std::string saved_site_, saved_media_;
  int saved_game_ = 0;
};

// Polls up to 500 times at 10 ms, so about five seconds before it gives up. It then returns the
// last value anyway, and the caller's expectations fail showing what was really there. Callers
// name T explicitly because it cannot be deduced from a lambda.
template <typename T>
T wait_until(const std::function<T()>& snapshot, const std::function<bool(const T&)>& done) {
  T value = snapshot();
  for (int i = 0; i < 500 && !done(value); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    value = snapshot();
  }
  return value;
}

TEST_F(achievements_fixture, ListsInDisplayOrderWithTotalsEitherShape) {
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  serve(server);
  // The service's list may be an object keyed by ID or a plain array; both must give the same
  // entries, order and totals.
  for (const std::string& body : {object_answer(), array_answer()}) {
    answer(body);
    // The space and the ampersand are there for the encoding check on the request log at the end.
    const AchievementProgress p = fetch("a b", "k&y");
    ASSERT_EQ(p.state, WebTaskState::Done) << p.error;
    EXPECT_EQ(p.title, "Skarnveil");
    EXPECT_EQ(p.user, "a b");
    // An assertion rather than an expectation, since the lines below index into the list.
    ASSERT_EQ(p.achievements.size(), 6u);
    std::vector<int> ids;
    for (const AchievementEntry& e : p.achievements) ids.push_back(e.id);
    // DisplayOrder -1, 0, 1, 2 (IDs 4 then 9), 7; ID 8.9 read as 8.
    EXPECT_EQ(ids, (std::vector<int>{8, 6, 3, 4, 9, 1}));
    EXPECT_EQ(p.achievements[2].title, "3");  // a number's compact text
    EXPECT_EQ(p.achievements[2].points, 0);   // null
    EXPECT_EQ(p.achievements[3].points, 10);  // "10"
    EXPECT_EQ(p.achievements[0].description, "first");
    // Summed in display order for IDs 8, 6, 4, 9 and 1, which gives 41; ID 3 has null points and
    // adds nothing.
    EXPECT_EQ(p.points_total, 1 + 0 + 10 + 5 + 25);
    EXPECT_EQ(p.points_unlocked, 5 + 25);  // Nine, and One by its hardcore date alone
    EXPECT_EQ(p.achievement_count, 6);     // absent or 0: the list's length
  }
  // The loop ended with the array answer, which is still being served here.
  EXPECT_EQ(fetch().unlocked_count, 0);  // the array answer has no NumAwardedToUser
  answer(object_answer());
  const AchievementProgress p = fetch();
  EXPECT_EQ(p.unlocked_count, 2);
  EXPECT_EQ(p.hardcore_count, 1);  // "1x" reads as 1
  // The query: the game, the user twice and the key, each encoded.
  EXPECT_NE(server.request_log().find(std::string(API) + "?g=3321&u=a%20b&z=a%20b&y=k%26y\n"), std::string::npos);
}

// Indexes below are display positions: 0 is ID 8, 1 is ID 6, 2 is ID 3, 3 is ID 4, 4 is ID 9 and 5
// is ID 1.
TEST_F(achievements_fixture, PicturesAreCachedUnderSafeNamesOnly) {
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  serve(server);
  answer(object_answer());
  AchievementProgress p = fetch();
  ASSERT_EQ(p.state, WebTaskState::Done) << p.error;
  EXPECT_EQ(p.icon_path, cache("game_icon.png"));
  EXPECT_EQ(read_all(p.icon_path), "PNG-icon");
  EXPECT_EQ(read_all(p.achievements[0].badge_path), "PNG-b8");  // the first in order
  EXPECT_EQ(p.achievements[4].badge_path, cache("badge_b9.png"));  // Nine
  EXPECT_EQ(read_all(p.achievements[4].badge_locked_path), "PNG-b9-lock");
  EXPECT_EQ(read_all(p.achievements[5].badge_path), "PNG-b1");  // One
  for (int i : {1, 2, 3}) {  // empty, "a.b" and "../evil": no pictures, no requests
    EXPECT_EQ(p.achievements[i].badge_path, "");
    EXPECT_EQ(p.achievements[i].badge_locked_path, "");
  }
  // This is where "../evil.png" would land if it were resolved from the cache directory.
  EXPECT_FALSE(std::filesystem::exists(tree.work() + "/launcher/evil.png"));
  EXPECT_EQ(server.request_log().find("evil"), std::string::npos);
  EXPECT_EQ(server.request_log().find("a.b"), std::string::npos);
  EXPECT_EQ(server.requests("/Badge/b9.png"), 1);

  // A second fetch takes the cached files; an emptied one is fetched again.
  tree.write("work/launcher/cache/badge_b9_lock.png", "");
  // The counts that follow tell a cached file from a fetched one: b9.png stays at one request,
  // while the emptied b9_lock.png rises to two.
  p = fetch();
  EXPECT_EQ(read_all(p.achievements[4].badge_locked_path), "PNG-b9-lock");
  EXPECT_EQ(server.requests("/Badge/b9.png"), 1);
  EXPECT_EQ(server.requests("/Badge/b9_lock.png"), 2);
  EXPECT_EQ(server.requests("/Images/icon.png"), 1);

  // A picture the image host does not have leaves its path empty.
  std::filesystem::remove(served() + "/Badge/b-1_x_lock.png");
  // The cached copy has to go as well, or the fetch would use it and never ask the host.
  std::filesystem::remove(cache("badge_b-1_x_lock.png"));
  p = fetch();
  EXPECT_EQ(p.achievements[5].badge_locked_path, "");
  // The two pictures of a badge stand alone: losing the locked one does not cost the unlocked one.
  EXPECT_EQ(p.achievements[5].badge_path, cache("badge_b-1_x.png"));
}

// Each icon lacks the leading slash, so joined to a bare host it would change where the request
// goes: "@" turns the text before it into user information, ".evil.example" extends the host name
// and ":1" reads as a port.
TEST_F(achievements_fixture, AnIconOffTheImageHostIsNotAsked) {
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  serve(server);
  for (const char* icon : {"@evil.example/x.png", ".evil.example/x.png", ":1/x.png"}) {
    answer(std::string(R"({"ImageIcon": ")") + icon + R"(", "Achievements": []})");
    const AchievementProgress p = fetch();
    // A refused icon costs only the picture; the progress itself is still published.
    EXPECT_EQ(p.state, WebTaskState::Done);
    EXPECT_EQ(p.icon_path, "") << icon;
  }
  EXPECT_FALSE(std::filesystem::exists(cache("game_icon.png")));
}

TEST_F(achievements_fixture, FailuresSayWhy) {
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  serve(server);
  struct Case {
    std::string body;
    int status;
    const char* error_prefix;
  };
  // The cases pair a body with a status, since either can decide the message: "{}" is reported as
  // HTTP 500 under that status, while a 200 answer is judged by its content.
  const Case CASES[] = {
      {"{}", 401, "the username or Web API key was not accepted"},
      {"{}", 403, "the username or Web API key was not accepted"},
      {"{}", 500, "HTTP 500"},
      {R"({"message": "Too many requests"})", 200, "Too many requests"},
      {R"({"Title": "x"})", 200, "the username or Web API key was not accepted"},
      {"[]", 200, "the username or Web API key was not accepted"},
      {"<html><body>maintenance</body></html>", 200, "unreadable answer: [json.exception.parse_error"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.body + " " + std::to_string(c.status));
    answer(c.body, c.status);
    const AchievementProgress p = fetch();
    EXPECT_EQ(p.state, WebTaskState::Failed);
    // Searching backwards from position 0 can only match at the start, so this compares a prefix.
    // The parser's own message goes on after the part given in the table.
    EXPECT_EQ(p.error.rfind(c.error_prefix, 0), 0u) << p.error;
  }
  // Plain http to a host that is not this machine: nothing goes out with the key.
  achievements_site_url = "http://achievements.example";
  EXPECT_EQ(fetch().error, "the achievements service's address is not an https address");
}

TEST_F(achievements_fixture, OnlyTheNewestFetchPublishes) {
  launcher_test::web_server server(served(), nullptr, "slow");
  ASSERT_TRUE(server.running());
  serve(server);
  answer(object_answer());
  start_progress_fetch("slow", "k");  // answered a second late
  // No waiting is needed: the running state and the user must be visible as soon as the start
  // returns.
  EXPECT_EQ(progress_snapshot().state, WebTaskState::Running);
  EXPECT_EQ(progress_snapshot().user, "slow");
  start_progress_fetch("fast", "k");
  const auto snap = [] { return progress_snapshot(); };
  // Waits for the last entry's badge too, because a badge path stays empty until its file is in
  // place.
  AchievementProgress p = wait_until<AchievementProgress>(snap, [](const AchievementProgress& v) {
    return v.state != WebTaskState::Running && v.achievements.size() == 6 && !v.achievements[5].badge_path.empty();
  });
  EXPECT_EQ(p.user, "fast");
  // The workers are detached and cannot be joined, so the test sleeps past the one-second delay
  // before it checks that the late answer changed nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));  // the slow one has ended by now
  EXPECT_EQ(progress_snapshot().user, "fast");

  // Cleared while running: nothing shows up later.
  start_progress_fetch("slow", "k");
  clear_progress();
  // The same wait proves the clear holds, and lets the worker finish before the fixture restores
  // the addresses.
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  p = progress_snapshot();
  EXPECT_EQ(p.state, WebTaskState::Idle);
  EXPECT_EQ(p.user, "");
  EXPECT_TRUE(p.achievements.empty());
}

TEST_F(achievements_fixture, SignInGetsATokenOrTheReason) {
  launcher_test::web_server server(served(), nullptr, "slow");
  ASSERT_TRUE(server.running());
  serve(server);
  struct Case {
    std::string body;
    int status;
    WebTaskState state;
    const char* user;
    const char* token;
    const char* error;
  };
  // Success needs both a true boolean and a token. A readable error text wins over the status, as
  // with 401, while an unreadable body falls back to the status unless that is 200.
  const Case CASES[] = {
      {R"({"Success": true, "User": "Me", "Token": "t0k"})", 200, WebTaskState::Done, "Me", "t0k", ""},
      {R"({"Success": true, "User": "Me"})", 200, WebTaskState::Failed, "", "", "the username or password was not accepted"},
      {R"({"Success": false, "Error": "Invalid password"})", 401, WebTaskState::Failed, "", "", "Invalid password"},
      {"<html>oops</html>", 500, WebTaskState::Failed, "", "", "HTTP 500"},
      {"<html>oops</html>", 200, WebTaskState::Failed, "", "", "unreadable answer"},
      {R"({"Success": "yes", "Token": "t"})", 200, WebTaskState::Failed, "", "", "unreadable answer"},
      {R"(["Success"])", 200, WebTaskState::Failed, "", "", "unreadable answer"},
      {"", 404, WebTaskState::Failed, "", "", "HTTP 404"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.body + " " + std::to_string(c.status));
    tree.write("served/dorequest.php", c.body);
    std::filesystem::remove(served() + "/dorequest.php.status");
    if (c.status != 200) tree.write("served/dorequest.php.status", std::to_string(c.status));
    sign_in("me", "p&ss word");
    const SignInState s = sign_in_snapshot();
    EXPECT_EQ(s.state, c.state);
    // User and token must stay empty on every failure, so no half-filled sign-in can be taken for
    // a good one.
    EXPECT_EQ(s.user, c.user);
    EXPECT_EQ(s.token, c.token);
    EXPECT_EQ(s.error, c.error);
  }
  // One request for each of the eight cases; the count after the overlapping starts builds on
  // this.
  EXPECT_EQ(server.requests("/dorequest.php"), 8);

  // A second start while one runs changes nothing; the first one's result lands.
  tree.write("served/dorequest.php", R"({"Success": true, "User": "Slow", "Token": "s"})");
  std::filesystem::remove(served() + "/dorequest.php.status");
  start_sign_in("slow", "pw");
  start_sign_in("fast", "pw");
  EXPECT_EQ(sign_in_snapshot().state, WebTaskState::Running);
  const auto snap = [] { return sign_in_snapshot(); };
  const SignInState s =
      wait_until<SignInState>(snap, [](const SignInState& v) { return v.state != WebTaskState::Running; });
  EXPECT_EQ(s.user, "Slow");
  // Both starts would have read the same body, so the user name alone cannot show which one ran.
  // The count can: 8 + 1 is 9, and a second request would have made it 10.
  EXPECT_EQ(server.requests("/dorequest.php"), 9);
  clear_sign_in();
  EXPECT_EQ(sign_in_snapshot().state, WebTaskState::Idle);
  EXPECT_EQ(sign_in_snapshot().token, "");

  // The address is checked before anything is sent, so the password does not leave over plain
  // http.
  achievements_site_url = "http://achievements.example";
  sign_in("me", "pw");
  EXPECT_EQ(sign_in_snapshot().error, "the achievements service's address is not an https address");
}

TEST_F(achievements_fixture, SignInFormIsEncoded) {
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  achievements_site_url = server.base();
  tree.write("served/dorequest.php", R"({"Success": true, "User": "U", "Token": "T"})");
  sign_in("a b", "p&ss=word+");
  EXPECT_EQ(sign_in_snapshot().state, WebTaskState::Done);
  // Left raw, "&" and "=" would split the password into other fields and "+" would be decoded as a
  // space. The newline at the end of the pattern shows that nothing follows the password.
  EXPECT_NE(server.request_log().find("/dorequest.php r=login2&u=a%20b&p=p%26ss%3Dword%2B\n"), std::string::npos)
      << server.request_log();
}

}  // namespace
}  // namespace launcher
