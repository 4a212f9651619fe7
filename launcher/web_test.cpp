/*
 * Runs the request routine against local servers and checks the address functions by table. The
 * fixture sets short time-outs and a 4096-byte cap for the whole process and puts the defaults
 * back afterwards. Its tests ask server paths that behave in a set way, such as /echo, /stall or
 * /redirect, then look at the returned flag, the body and the error text. Where nothing may be
 * sent, the server's count of requests is the proof. The last two tests need no server.
 */
#include "launcher/web.h"

#include <gtest/gtest.h>

#include <chrono>

#include "launcher/launcher_test_support.h"
#include "launcher/web_test_server.h"

namespace launcher {
namespace {

using launcher_test::test_authority;
using launcher_test::web_server;

// Short time-outs so the stalling cases end quickly; the cap small enough to pass in a test.
class web_fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    WebLimits limits;
    limits.resolve_ms = limits.connect_ms = limits.send_ms = 2000;
    limits.receive_ms = 1000;
    limits.max_body_bytes = 4096;
    set_web_limits(limits);
  }
  // The limits are process-wide, so later tests would otherwise inherit these, a test's ca_file
  // included.
  void TearDown() override { set_web_limits(WebLimits()); }

  platform::scoped_temp_dir root{"skql_web_root"};
};

TEST_F(web_fixture, StatusDecidesAndTheBodyIsKept) {
  web_server server(root.path());
  ASSERT_TRUE(server.running());
  struct Case {
    int status;
    bool ok;
    const char* error;
  };
  const Case CASES[] = {{200, true, "untouched"}, {401, false, "HTTP 401"}, {403, false, "HTTP 403"},
                        {404, false, "HTTP 404"}, {500, false, "HTTP 500"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.status);
    // Both strings start with marks: the old body must be gone whatever the status, and the error
    // must be left alone on success.
    std::string body = "old bytes", error = "untouched";
    EXPECT_EQ(http_get(server.base() + "/status/" + std::to_string(c.status), &body, &error), c.ok);
    EXPECT_EQ(body, "page " + std::to_string(c.status));
    EXPECT_EQ(error, c.error);
  }
  // A 200 with nothing in it is a success with an empty body.
  launcher_test::game_tree tree;
  tree.write("served/empty", "");
  web_server files(tree.top() + "/served");
  std::string body = "x", error;
  EXPECT_TRUE(http_get(files.base() + "/empty", &body, &error));
  EXPECT_EQ(body, "");
}

TEST_F(web_fixture, RequestsCarryTheirHeadersAndForm) {
  web_server server(root.path());
  ASSERT_TRUE(server.running());
  std::string body, error;
  ASSERT_TRUE(http_post(server.base() + "/echo", "r=login2&u=a%20b", &body, &error)) << error;
  // The echo has one item per line: method, content type, length, user agent, Accept, then the
  // form. The length of 16 counts "%20" as three characters, as sent.
  EXPECT_EQ(body,
            "POST\napplication/x-www-form-urlencoded\n16\nQuellinRecomp-Launcher/0.3.2\n"
            "application/json, */*\nr=login2&u=a%20b");
  // An empty form is still a POST with its content type and a length of 0.
  ASSERT_TRUE(http_post(server.base() + "/echo", "", &body, &error)) << error;
  EXPECT_EQ(body, "POST\napplication/x-www-form-urlencoded\n0\nQuellinRecomp-Launcher/0.3.2\napplication/json, */*\n");
  ASSERT_TRUE(http_get(server.base() + "/echo?x=1", &body, &error)) << error;
  EXPECT_EQ(body, "GET\n\n\nQuellinRecomp-Launcher/0.3.2\napplication/json, */*\n");
  // The target goes out as the URL has it, query included.
  EXPECT_NE(server.request_log().find("/echo?x=1\n"), std::string::npos);
}

TEST_F(web_fixture, WhatIsNotAnHttpUrlIsRefusedUnsent) {
  web_server server(root.path());
  ASSERT_TRUE(server.running());
  const std::string port = std::to_string(server.port());
  // The last two cases go one over the limit of 2047: the slash before 2047 letters makes a path
  // of 2048, and the question mark does the same for the query.
  const std::string CASES[] = {"word",
                               "",
                               "ftp://127.0.0.1:" + port + "/echo",
                               "file:///etc/passwd",
                               "http://",
                               "http://:" + port + "/echo",
                               "http://127.0.0.1:x/echo",
                               "http://127.0.0.1:" + port + "@evil/echo",
                               "http://" + std::string(256, 'a') + "/echo",
                               "http://127.0.0.1:" + port + "/" + std::string(2047, 'p'),
                               "http://127.0.0.1:" + port + "/echo?" + std::string(2047, 'q')};
  for (const std::string& url : CASES) {
    SCOPED_TRACE(url.substr(0, 60));
    std::string body = "old", error;
    EXPECT_FALSE(http_get(url, &body, &error));
    EXPECT_EQ(error, "bad URL");
    EXPECT_EQ(body, "");
  }
  EXPECT_EQ(server.requests("/echo"), 0);
  // At the limits themselves the request goes out.
  std::string body, error;
  // The slash and 2046 letters make exactly 2047. The server has no such page, so "HTTP 404" shows
  // that the request was sent and answered.
  EXPECT_FALSE(http_get("http://127.0.0.1:" + port + "/" + std::string(2046, 'p'), &body, &error));
  EXPECT_EQ(error, "HTTP 404");
}

// "no connection (<the library's words>)": never a bare number the user cannot read.
bool no_connection_in_words(const std::string& error) {
  // http_request writes "error" and a number when the library gave no text; the second rfind rules
  // that form out. The size test rules out empty brackets.
  return error.rfind("no connection (", 0) == 0 && error.rfind("no connection (error ", 0) != 0 && error.back() == ')' &&
         error.size() > std::string("no connection ()").size();
}

TEST_F(web_fixture, NoAnswerIsNoConnection) {
  web_server server(root.path());
  ASSERT_TRUE(server.running());
  std::string body = "old", error;
  // Nobody listens on the server's port once it is gone; a closed connection; a stall.
  EXPECT_FALSE(http_get(server.base() + "/close", &body, &error));
  EXPECT_TRUE(no_connection_in_words(error)) << error;
  EXPECT_EQ(body, "");
  // Timed from both sides: a failure well before 1 s would have another cause than the time-out,
  // and one after 4 s would mean that it came too late.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(http_get(server.base() + "/stall", &body, &error));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(error, "no connection (Timeout was reached)");
  // The receive time-out is 1 s; curl checks it about once a second.
  EXPECT_LT(waited, std::chrono::seconds(4));
  EXPECT_GE(waited, std::chrono::milliseconds(900));
}

TEST_F(web_fixture, NothingPastTheCapAndNoRedirectToPlainHttp) {
  web_server server(root.path());
  ASSERT_TRUE(server.running());
  std::string body, error;
  EXPECT_TRUE(http_get(server.base() + "/big?n=4096", &body, &error));  // at the cap
  EXPECT_EQ(body.size(), 4096u);
  EXPECT_FALSE(http_get(server.base() + "/big?n=4097", &body, &error));
  EXPECT_EQ(error, "the answer is larger than 4096 bytes");
  EXPECT_EQ(body, "");
  // A redirect to an http address is not followed, whatever the first request was.
  EXPECT_FALSE(http_get(server.base() + "/redirect?to=" + url_encode(server.base() + "/echo"), &body, &error));
  EXPECT_TRUE(no_connection_in_words(error)) << error;
  EXPECT_EQ(server.requests("/echo"), 0);
}

TEST_F(web_fixture, TlsIsVerified) {
  test_authority ca;
  if (!ca.ok) GTEST_SKIP() << "openssl could not make a test authority";
  web_server server(root.path(), &ca);
  ASSERT_TRUE(server.running());
  std::string body, error;
  // Without the test authority the certificate is nobody's.
  EXPECT_FALSE(http_get(server.base() + "/status/200", &body, &error));
  EXPECT_TRUE(no_connection_in_words(error)) << error;
  // Starts from the current limits, so the fixture's short time-outs stay and only the authority
  // is added.
  WebLimits limits = web_limits();
  limits.ca_file = ca.ca_cert;
  set_web_limits(limits);
  EXPECT_TRUE(http_get(server.base() + "/status/200", &body, &error)) << error;
  EXPECT_EQ(body, "page 200");
  // A plain server's redirect to the TLS one is followed.
  web_server plain(root.path());
  ASSERT_TRUE(plain.running());
  // The first hop is plain http and the second https, which https_redirects_only allows; the
  // authority set above still applies to the second.
  EXPECT_TRUE(http_get(plain.base() + "/redirect?to=" + url_encode(server.base() + "/status/200"), &body, &error))
      << error;
  EXPECT_EQ(body, "page 200");
}

TEST(web, UrlEncodeKeepsOnlyTheUnreservedBytes) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The encoding works on bytes, so a two-byte UTF-8 letter becomes two groups. A percent sign is
  // encoded as well, so text that is already encoded would be encoded twice.
  const Case CASES[] = {{"a b&c=d", "a%20b%26c%3Dd"}, {"\xC3\xA9", "%C3%A9"},  {"+", "%2B"},
                        {"-._~", "-._~"},             {"AZaz09", "AZaz09"}, {"", ""},
                        {"/?#%", "%2F%3F%23%25"},     {"\x7f\x01", "%7F%01"}};
  for (const Case& c : CASES) EXPECT_EQ(url_encode(c.in), c.out) << c.in;
}

TEST(web, AddressChecks) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case ALLOWED[] = {{"https://example.org", true},      {"HTTPS://example.org/x", true},
                          {"http://example.org", false},      {"http://127.0.0.1:8080/a", true},
                          {"http://127.1.2.3", true},         {"http://127.example.org", false},
                          {"http://localhost:1", true},       {"http://[::1]:80/", true},
                          {"http://[::2]/", false},           {"ftp://127.0.0.1", false},
                          {"https://", false},                {"word", false}};
  for (const Case& c : ALLOWED) EXPECT_EQ(web_address_allowed(c.url), c.allowed) << c.url;
  // A host name of 255 units still splits; one more does not.
  EXPECT_TRUE(web_address_allowed("https://" + std::string(255, 'h') + "/x"));
  EXPECT_FALSE(web_address_allowed("https://" + std::string(256, 'h') + "/x"));

  // Here the flag means "on the site". A query may follow the host directly; a longer host name or
  // another port makes another site.
  const Case ON_SITE[] = {{"https://media.example/Images/1.png", true},
                          {"https://media.example", true},
                          {"https://media.example?x", true},
                          {"https://media.example.evil.net/x", false},
                          {"https://media.example@evil.net/x", false},
                          {"https://media.example:444/x", false},
                          {"http://media.example/x", false},
                          {"https://other.example/x", false},
                          {"javascript:alert(1)", false}};
  for (const Case& c : ON_SITE) EXPECT_EQ(url_on_site(c.url, "https://media.example"), c.allowed) << c.url;
  // A site that carries a path matches nothing, so callers must pass scheme and host alone.
  EXPECT_FALSE(url_on_site("https://media.example/x", "https://media.example/sub"));
}

}  // namespace
}  // namespace launcher
