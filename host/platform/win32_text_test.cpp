// The system's error texts as the Windows backends give them to a reader: inserts filled with
// the name the error is about, WinHTTP's codes in words (its own DLL's, else ours), never a
// bare number or a raw "%1".
#include "host/platform/win32_internal.h"

#include <gtest/gtest.h>
#include <winsock2.h>

#include <string>

#include "host/platform/http.h"

namespace {

TEST(Win32Text, InsertsTakeTheSubject) {
  struct Case {
    const char* message;
    const char* subject;
    const char* expected;
  };
  const Case CASES[] = {
      {"%1 is not a valid Win32 application", "avutil-57.dll", "avutil-57.dll is not a valid Win32 application"},
      {"Bad EXE format for %1", "avutil-57.dll", "Bad EXE format for avutil-57.dll"},
      {"Bad EXE format for %1", "", "Bad EXE format for the file"},
      {"The ordinal %1!u! could not be located in %2", "x.dll", "The ordinal x.dll could not be located in x.dll"},
      {"%12 and %9", "n", "n and n"},
      {"%10th, %19th, %2s and %20", "n", "nth, nth, ns and n"},  // one digit or two, up to %99
      {"%1!!, %2!s", "n", "n, n!s"},                    // an empty form; an unclosed one stays text
      {"100% done, 50%", "n", "100% done, 50%"},  // no insert: a per cent sign stays
      {"", "n", ""},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(platform::win32::with_inserts(c.message, c.subject), c.expected);
  }
  const std::string bad = platform::win32::error_text(ERROR_BAD_EXE_FORMAT, "avutil-57.dll");
  EXPECT_NE(bad.find("avutil-57.dll"), std::string::npos) << bad;
  EXPECT_EQ(bad.find('%'), std::string::npos) << bad;
  ASSERT_FALSE(bad.empty());
  EXPECT_NE(bad.back(), '.') << bad;  // a sentence inside ours: no full stop, no line break
  EXPECT_EQ(bad.find_first_of("\r\n"), std::string::npos) << bad;
  EXPECT_NE(bad.back(), ' ') << bad;
  EXPECT_EQ(platform::win32::error_text(ERROR_FILE_NOT_FOUND), "No such file or directory");
}

// Every common WinHTTP code reads as words, here and on a system whose WinHTTP has its own.
TEST(Win32Text, WinHttpCodesReadAsWords) {
  LoadLibraryW(L"winhttp.dll");  // as the HTTP backend has it loaded
  const DWORD CODES[] = {12002, 12005, 12006, 12007, 12017, 12029, 12030, 12037,
                         12038, 12044, 12045, 12152, 12157, 12169, 12175, 12180};
  for (const DWORD code : CODES) {
    SCOPED_TRACE(code);
    ASSERT_NE(platform::win32::http_error_words(code), nullptr);
    const std::string text = platform::win32::http_error_text(code);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find('%'), std::string::npos) << text;
    EXPECT_EQ(text.find(std::to_string(code)), std::string::npos) << text;
  }
  EXPECT_STREQ(platform::win32::http_error_words(12007), "the server's name could not be resolved");
  EXPECT_EQ(platform::win32::http_error_words(12999), nullptr);
  // A code neither table knows still says what failed.
  const std::string unknown = platform::win32::http_error_text(12999);
  EXPECT_FALSE(unknown.empty());
  EXPECT_EQ(unknown.find('%'), std::string::npos) << unknown;
}

// A request to a closed loopback port: the reason in words, not "cannot connect: error 12029".
TEST(Win32Text, ARefusedRequestSaysWhyInWords) {
  WSADATA wsa;
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &wsa), 0);
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_NE(s, INVALID_SOCKET);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  int length = sizeof at;
  ASSERT_EQ(getsockname(s, reinterpret_cast<sockaddr*>(&at), &length), 0);
  closesocket(s);  // the port is free again: nothing listens there
  platform::http_request request;
  request.url = "http://127.0.0.1:" + std::to_string(ntohs(at.sin_port)) + "/";
  request.user_agent = "skql-test";
  const platform::http_response answer = platform::http_perform(request);
  WSACleanup();
  EXPECT_NE(answer.error_code, 0);
  EXPECT_FALSE(answer.error.empty());
  EXPECT_EQ(answer.error.find("error 12"), std::string::npos) << answer.error;
  EXPECT_EQ(answer.error.find("no answer"), std::string::npos) << answer.error;
  EXPECT_EQ(answer.error.find('%'), std::string::npos) << answer.error;
}

}  // namespace
