/*
 * Checks the version reading, the answers a release request can get, and the background check. The
 * fixture saves and restores the three global settings, and its answer() writes files that a local
 * web server hands out as the release service's reply. Tests call check_for_update directly where
 * the result matters, and start_update_check with polling where the shared record does. The
 * expected results assume a launcher_version of 0.3.2.
 */
#include "launcher/update_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "launcher/launcher_test_support.h"
#include "launcher/web_test_server.h"

namespace launcher {
namespace {

TEST(update_check, VersionsReadAndCompare) {
  struct Read {
    const char* text;
    std::vector<int> numbers;
  };
  const Read READS[] = {{"1.2.3", {1, 2, 3}}, {"v0.4.0-beta", {0, 4, 0}}, {"2.", {2}},  {"1..2", {1}},
                        {"release", {}},      {"", {}},                   {"V7", {7}}, {"v", {}},
                        {"10.020", {10, 20}}, {".1", {}}};
  for (const Read& r : READS) EXPECT_EQ(parse_version(r.text), r.numbers) << r.text;

  // Against 0.3.2, "0.3.10" wins because 10 > 2 as numbers, though it would lose as text;
  // "1.0-beta" wins on its first number.
  const char* NEWER[] = {"v0.3.3", "0.3.10", "0.3.2.1", "1.0-beta", "V1"};
  const char* NOT_NEWER[] = {"0.3.2", "v0.3.2", "0.3", "0.2.9", "nightly", "", "0.3.2.0"};
  for (const char* t : NEWER) EXPECT_TRUE(version_is_newer(t, "0.3.2")) << t;
  for (const char* t : NOT_NEWER) EXPECT_FALSE(version_is_newer(t, "0.3.2")) << t;
  // Numbers past 2^31 wrap to negative ones and lose (the comparison is signed).
  EXPECT_FALSE(version_is_newer("2147483648", "1"));
  // An unreadable current version counts as zeros, so 1 > 0.
  EXPECT_TRUE(version_is_newer("1", ""));
}

class update_fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_[0] = release_api_url;
    saved_[1] = release_site_url;
    saved_[2] = release_repository;
    // This address is compared and put into page addresses, but not asked, so it need not exist.
    release_site_url = "https://releases.example";
  }
  void TearDown() override {
    release_api_url = saved_[0];
    release_site_url = saved_[1];
    release_repository = saved_[2];
  }
  // A status other than 200 goes into a file beside the answer. Nothing here takes that file away
  // again, so the successful answers of a test must come before the failing ones.
  void answer(const std::string& json, int status = 200) {
    tree.write("served/repos/o/r/releases/latest", json);
    if (status != 200) tree.write("served/repos/o/r/releases/latest.status", std::to_string(status));
  }
  std::string served() const { return tree.top() + "/served"; }

  launcher_test::game_tree tree;
  std::string saved_[3];
};

TEST_F(update_fixture, AnswersGiveTheReleaseOrTheReason) {
  struct Case {
    const char* body;
    WebTaskState state;
    const char* tag;
    const char* name;
    const char* page;
    bool newer;
    const char* error_prefix;
  };
  const char* PAGE = "https://releases.example/o/r/releases";
  // In the row with the null body, tag_name and name were read before the failure and are still
  // expected, while the page, read later, stays empty.
  const Case CASES[] = {
      {R"({"tag_name":"v0.4.0","name":"Spring","body":"notes","html_url":"https://releases.example/o/r/releases/tag/v0.4.0"})",
       WebTaskState::Done, "v0.4.0", "Spring", "https://releases.example/o/r/releases/tag/v0.4.0", true, ""},
      {R"({"tag_name":"0.3.2"})", WebTaskState::Done, "0.3.2", "0.3.2", PAGE, false, ""},
      // An address elsewhere is not handed to the desktop's opener.
      {R"({"tag_name":"1.0","html_url":"file:///etc/passwd"})", WebTaskState::Done, "1.0", "1.0", PAGE, true, ""},
      {R"({"tag_name":"1.0","html_url":"https://releases.example.evil/x"})", WebTaskState::Done, "1.0", "1.0", PAGE,
       true, ""},
      {R"({"tag_name":"1.0","body":null})", WebTaskState::Failed, "1.0", "1.0", "", false,
       "unreadable answer: [json.exception.type_error.302]"},
      {R"({"tag_name":7})", WebTaskState::Failed, "", "", "", false, "unreadable answer: [json.exception.type_error"},
      {R"([1,2])", WebTaskState::Failed, "", "", "", false, "unreadable answer: "},
      {"<html>oops</html>", WebTaskState::Failed, "", "", "", false, "unreadable answer: [json.exception.parse_error"},
  };
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  // The server's plain http address passes the address check because it is on the loopback.
  release_api_url = server.base();
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.body);
    answer(c.body);
    const UpdateInfo info = check_for_update("o/r");
    EXPECT_EQ(info.state, c.state);
    EXPECT_EQ(info.tag, c.tag);
    EXPECT_EQ(info.name, c.name);
    EXPECT_EQ(info.page_url, c.page);
    EXPECT_EQ(info.newer, c.newer);
    EXPECT_EQ(info.error.rfind(c.error_prefix, 0), 0u) << info.error;
  }
  EXPECT_NE(server.request_log().find("/repos/o/r/releases/latest\n"), std::string::npos);

  const auto failed = [](const std::string& repository, const std::string& error) {
    const UpdateInfo info = check_for_update(repository);
    EXPECT_EQ(info.state, WebTaskState::Failed) << error;
    EXPECT_EQ(info.error, error);
  };
  answer("{}", 404);
  failed("o/r", "no release published yet (or the repository is private)");
  answer("{}", 500);
  failed("o/r", "HTTP 500");
  // Counted before the refusals below, to show at the end that none of them sent a request.
  const int asked = server.requests("/repos/o/r/releases/latest");
  failed("", "no repository set (owner/name)");
  failed("just-a-name", "no repository set (owner/name)");
  release_api_url = "http://api.example";
  failed("o/r", "the release service's address is not an https address");
  EXPECT_EQ(server.requests("/repos/o/r/releases/latest"), asked);
}

TEST_F(update_fixture, OneCheckAtATimePublishedWhole) {
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  answer(R"({"tag_name":"v9"})");
  // The first answer must still be on its way when the second start is made, hence the slow
  // address.
  release_api_url = server.base() + "/slow";
  release_repository = "o/r";
  start_update_check();
  EXPECT_EQ(update_snapshot().state, WebTaskState::Running);
  // A second check would fail for want of a repository, so ending with v9 shows that the first one
  // used its own copy of the name.
  release_repository = "";
  start_update_check();  // ignored: the first still runs
  UpdateInfo info;
  // Gives up after about 4 s (400 turns of 10 ms); a check still Running then fails the
  // expectation below.
  for (int i = 0; i < 400; ++i) {
    info = update_snapshot();
    if (info.state != WebTaskState::Running) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(info.state, WebTaskState::Done);
  EXPECT_EQ(info.tag, "v9");
  EXPECT_TRUE(info.newer);
  EXPECT_EQ(server.requests("/repos/o/r/releases/latest"), 1);
}

}  // namespace
}  // namespace launcher
