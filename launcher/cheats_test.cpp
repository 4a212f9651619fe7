/*
 * Checks how a cheats file is read, merged with a database text, toggled and downloaded, mostly by
 * comparing the whole file and the message with expected text. The fixture gives its tests a game
 * tree and one path that the helpers and the launcher functions share. Entries from
 * read_cheat_list carry line numbers that set_cheat_enabled takes back, so the toggle tests change
 * the file between the two calls. The download tests replace global settings and a fetcher, poll
 * until the background task ends, and then restore the address and clear the fetcher.
 */
#include "launcher/cheats.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "launcher/launcher_test_support.h"
#include "launcher/paths.h"

namespace launcher {
namespace {

using launcher_test::game_tree;

// The order of the members matters: tree is constructed first, and path is expected to lie under
// its work folder. write() goes through the tree's relative name and text() through path, and both
// must reach the same file.
struct cheats_fixture : ::testing::Test {
  game_tree tree;
  std::string path = cheats_file_path(profile_root("Default"));
  std::string error;
  void write(const std::string& text) { tree.write("work/root/cheats/KVTE07342.ini", text); }
  std::string text() const { return launcher_test::read_all(path); }
};

TEST_F(cheats_fixture, PathAndLineHelpers) {
  EXPECT_EQ(path, tree.work() + "/root/cheats/KVTE07342.ini");
  EXPECT_EQ(strip_leading_blanks(" \t \xEF\xBB\xBF_S x"), "_S x");
  EXPECT_EQ(strip_leading_blanks("\xEF\xBB\xBF\xEF\xBB\xBF_S"), "\xEF\xBB\xBF_S");  // the mark goes once
  // Two of the mark's three bytes are not a mark, so they stay.
  EXPECT_EQ(strip_leading_blanks("\xEF\xBB"), "\xEF\xBB");
  EXPECT_EQ(strip_leading_blanks("  "), "");
  EXPECT_TRUE(cheat_section_matches("_S KVTE07342"));
  // A section line may list several ids, and one match is enough. The hyphen does not count, but
  // an id that is one digit short does not match.
  EXPECT_TRUE(cheat_section_matches("_S ULUS-1 KVTE-07342"));
  EXPECT_FALSE(cheat_section_matches("_S KVTE-0734"));
  EXPECT_FALSE(cheat_section_matches("_S ULES-01213"));
}

TEST_F(cheats_fixture, ParsesEntriesOfThisGamesSections) {
  write(
      "\xEF\xBB\xBF_S KVTE-07342\n"        // 0
      "_G Skarnveil Quellin [EU]\n"        // 1
      "_L 0x20004000 0x1\n"                // 2: before the first cheat: ignored
      "_C1 Max money\n"                    // 3
      "_L 0x2010A6B7 0x00000001\n"         // 4
      "\n"                                 // 5
      "  _C0 Heading only\n"               // 6
      "_L 0x00000000 0x00000000\n"         // 7
      "_C2 No code lines\n"                // 8
      "_C9 Bad code line\n"                // 9
      "_L nonsense\n"                      // 10
      "_S ULES-99999\n"                    // 11
      "_C1 Other game\n"                   // 12
      "_L 0x20010000 0x1\n"                // 13
      "_S KVTE07342\n"                     // 14
      "_C0\n"                              // 15: three characters, empty name
      "_L 0x00000000 0x00000001\n"         // 16
      "_Cx Odd digit\r\n"                  // 17
      "_L 0x30004000 0x1\n");              // 18
  // Line numbers count from 0 over the whole file, with blank lines and other games' sections
  // included. The digits 1, 2 and 9 mean on, while 0 and the "x" of "_Cx" mean off. An entry is a
  // heading when it has no readable code line or just the all-zero one: "0x00000000 0x00000000"
  // makes a heading, "0x00000000 0x00000001" does not.
  const std::vector<CheatEntry> list = read_cheat_list(path);
  // The loop below indexes EXPECTED by the list's size, so a wrong count has to end the test here.
  ASSERT_EQ(list.size(), 6u);
  struct Expect {
    const char* name;
    int line;
    bool enabled, heading, patches_code;
  } const EXPECTED[] = {
      {"Max money", 3, true, false, true},  {"Heading only", 6, false, true, false},
      {"No code lines", 8, true, true, false}, {"Bad code line", 9, true, true, false},
      {"", 15, false, false, false},        {"Odd digit", 17, false, false, false},
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(EXPECTED[i].name);
    EXPECT_EQ(list[i].name, EXPECTED[i].name);
    EXPECT_EQ(list[i].line, EXPECTED[i].line);
    EXPECT_EQ(list[i].enabled, EXPECTED[i].enabled);
    EXPECT_EQ(list[i].heading, EXPECTED[i].heading);
    EXPECT_EQ(list[i].patches_code, EXPECTED[i].patches_code);
  }
  // A missing file reads as an empty list.
  EXPECT_TRUE(read_cheat_list(tree.top() + "/missing.ini").empty());
}

// The cases split an address into its top digit and the 28 bits below. Top digits 0, 1, 2, 4 and 8
// are accepted and 3, 5 and F are not; the low part must lie in 0x4000 to 0x10E6B7, both ends
// included. So 0x2010E6B7 has the low part 0x10E6B7 and passes, while 0x2010E6B8 is one past the
// end.
TEST(Cheats, CodeAreaTest) {
  struct Case {
    unsigned address;
    bool in_code;
  } const CASES[] = {
      {0x20004000, true},  {0x20004001, true},  {0x2010E6B7, true},  {0x2010E6B8, false},
      {0x20003FFF, false}, {0x30004000, false}, {0x00004000, true},  {0x10004000, true},
      {0x40004000, true},  {0x80004000, true},  {0x50004000, false}, {0xF0004000, false},
      {0x00000000, false}, {0x2FFFFFFF, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(cheat_address_in_code(c.address), c.in_code);
  }
}

TEST_F(cheats_fixture, ImportKeepsThisGamesLinesAndSwitchedOnNames) {
  // Of the old file just the names that are switched on carry over. Its code line for "Max money"
  // gives way to the database's, and "Gone" disappears because the database lacks it.
  write("_S KVTE-07342\n_C1 Max money\n_L 0x1 0x2\n_C1 Gone\n_C1 Spaced\n_C1\n");
  const std::string database =
      "_L 0x0 0x1\n"  // before any section: kept
      "_S ULES-00001\n_C1 Foreign\n_L 0x5 0x5\n"
      "_S KVTE07342\n_G Name\n_C0 Max money\n_L 0x20004000 0x00000063\n# note\n"
      "_S ULUS-00002\n_C0 Also foreign\n"
      "  _S KVTE-07342\n\t_C1 New one\n_C0 Spaced \n_C1\n_L 0x3 0x4\r\n";
  // The result counts cheats, not lines: "Max money", "New one", "Spaced " and the empty name make
  // 4. The source's section, "_G" and "#" lines are dropped, and a fresh two-line header takes
  // their place.
  EXPECT_EQ(import_cheats(path, database, &error), 4);
  EXPECT_EQ(text(),
            "_S KVTE-07342\n_G Skarnveil Quellin [EU]\n"
            "_L 0x0 0x1\n"
            "_C1 Max money\n_L 0x20004000 0x00000063\n"
            "_C0 New one\n"  // switched on in the source, off here: only the old file's switches count
            "_C0 Spaced \n"  // trailing blank: another name
            "_C1 \n"         // the empty name was on
            "_L 0x3 0x4\n");
}

TEST_F(cheats_fixture, ImportWithoutCheatsForThisGameLeavesTheFile) {
  write("_C1 Keep\n");
  // A text without a cheat for this game returns -1 before anything is written, so the existing
  // list survives a wrong database.
  EXPECT_EQ(import_cheats(path, "_S ULES-1\n_C0 x\n_L 0x1 0x1\n", &error), -1);
  EXPECT_EQ(error, "no cheats for KVTE-07342 in it");
  EXPECT_EQ(import_cheats(path, "", &error), -1);
  EXPECT_EQ(text(), "_C1 Keep\n");
}

TEST_F(cheats_fixture, ImportCreatesTheFolderAndReportsAFailedWrite) {
  // Nothing was written beforehand, so the import has to make the file itself. Lines without a
  // section line above them count as this game's.
  EXPECT_EQ(import_cheats(path, "_C0 (your cheats)\n", &error), 1);
  EXPECT_EQ(text(), "_S KVTE-07342\n_G Skarnveil Quellin [EU]\n_C0 (your cheats)\n");

  // A regular file in the place of a parent folder makes the write fail whatever the user's
  // permissions are.
  tree.write("work/profiles/p", "a file where the profile folder should be");
  const std::string blocked = cheats_file_path(tree.work() + "/profiles/p");
  EXPECT_EQ(import_cheats(blocked, "_C0 x\n", &error), -1);
  EXPECT_EQ(error, "could not write " + blocked);
}

TEST_F(cheats_fixture, ToggleSetsTheDigitOrReportsAChangedFile) {
  write("_S KVTE-07342\r\n_C0 Max money\r\n_L 0x20004000 0x63\r\n_C1 Other\r\n");
  std::vector<CheatEntry> list = read_cheat_list(path);
  ASSERT_EQ(list.size(), 2u);
  ASSERT_TRUE(set_cheat_enabled(path, list[0], true, &error));
  EXPECT_EQ(text(), "_S KVTE-07342\n_C1 Max money\n_L 0x20004000 0x63\n_C1 Other\n");
  // list is still valid after the first toggle, because setting a digit moves no line. The first
  // toggle has also rewritten the CR LF line ends as plain LF.
  ASSERT_TRUE(set_cheat_enabled(path, list[1], false, &error));
  EXPECT_EQ(text(), "_S KVTE-07342\n_C1 Max money\n_L 0x20004000 0x63\n_C0 Other\n");

  // Another program deleted the section line: the remembered lines moved down by one.
  write("_C1 Max money\n_L 0x20004000 0x63\n_C0 Other\n");
  EXPECT_FALSE(set_cheat_enabled(path, list[1], true, &error));  // line 3 is gone
  EXPECT_EQ(error, "the cheat file changed");
  error.clear();
  EXPECT_FALSE(set_cheat_enabled(path, list[0], false, &error));  // line 1 is now a code line
  EXPECT_EQ(error, "the cheat file changed");
  EXPECT_EQ(text(), "_C1 Max money\n_L 0x20004000 0x63\n_C0 Other\n");
  write("_C0 First\n_C0 Second\n");
  EXPECT_TRUE(set_cheat_enabled(path, list[0], true, &error));  // another cheat line: its digit is set
  EXPECT_EQ(text(), "_C0 First\n_C1 Second\n");
}

TEST_F(cheats_fixture, ToggleRefusesLinesThatAreNoLongerCheats) {
  // Refused are a code line, a "_C" with no digit after it, a line without "_C", an empty file,
  // and line numbers past the end or below zero. The file must stay byte for byte as it was.
  struct Case {
    const char* file;
    int line;
  } const CASES[] = {
      {"_L 0x1 0x2\n", 0}, {"_C\n", 0}, {"x\n", 0}, {"", 0}, {"_C1 a\n", 1}, {"_C1 a\n", -1}, {"ab_C\n", 0},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.file);
    write(c.file);
    CheatEntry e;
    e.line = c.line;
    error.clear();
    EXPECT_FALSE(set_cheat_enabled(path, e, true, &error));
    EXPECT_EQ(error, "the cheat file changed");
    EXPECT_EQ(text(), c.file);
  }
  write("x _C0 y\n");  // the first "_C" of the line is the one set
  CheatEntry e;
  EXPECT_TRUE(set_cheat_enabled(path, e, true, &error));
  EXPECT_EQ(text(), "x _C1 y\n");
}

// Polls for about 5 seconds at most (1000 times 5 ms). A download that hangs comes back as
// Running, so the caller's comparison fails instead of the test blocking.
std::pair<WebTaskState, std::string> wait_for_download() {
  std::string text;
  for (int i = 0; i < 1000; ++i) {
    const WebTaskState s = cheat_download_snapshot(&text);
    if (s != WebTaskState::Running) return {s, text};
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return {WebTaskState::Running, text};
}

TEST_F(cheats_fixture, DownloadImportsAndPublishesItsResult) {
  const std::string saved_url = cheat_database_url, saved_name = cheat_database_name;
  cheat_database_name = "test list";
  using R = std::pair<WebTaskState, std::string>;

  set_cheat_fetcher(nullptr);
  start_cheat_download(path);
  EXPECT_EQ(wait_for_download(), R(WebTaskState::Failed, "Could not download: no web client"));

  std::string asked;
  std::promise<void> release;
  // A shared_future can be copied into the fetcher and waited on by several calls. Once the
  // promise is set, each later wait returns at once.
  std::shared_future<void> released = release.get_future().share();
  set_cheat_fetcher([&asked, released](const std::string& url, std::string* body, std::string* error) {
    released.wait();
    asked = url;
    // The address picks the answer: an error, a list for another game, one cheat, or two. The
    // error case fills the body as well, to show that the text of a failed fetch is not imported.
    if (url.find("404") != std::string::npos) {
      *body = "not found page";
      *error = "HTTP 404";
      return false;
    }
    *body = url.find("empty") != std::string::npos ? "_S ULES-1\n_C0 x\n"
            : url.find("one") != std::string::npos ? "_S KVTE07342\n_C0 A\n"
                                                    : "_S KVTE07342\n_C0 A\n_C1 B\n_L 0x1 0x1\n";
    return true;
  });
  cheat_database_url = "";
  release.set_value();
  start_cheat_download(path);
  EXPECT_EQ(wait_for_download(), R(WebTaskState::Failed, "Could not download: no address for the test list in this build"));

  cheat_database_url = "https://cheats.invalid/404/cheat.db";
  start_cheat_download(path);
  EXPECT_EQ(wait_for_download(), R(WebTaskState::Failed, "Could not download: HTTP 404"));
  // asked is written by the fetcher, so it is read only after the wait has seen the download end.
  EXPECT_EQ(asked, cheat_database_url);
  EXPECT_FALSE(launcher::file_exists(path));

  cheat_database_url = "https://cheats.invalid/empty/cheat.db";
  start_cheat_download(path);
  // The fetch itself worked here, so the import's message appears without the "Could not download"
  // prefix.
  EXPECT_EQ(wait_for_download(), R(WebTaskState::Failed, "no cheats for KVTE-07342 in it"));

  cheat_database_url = "https://cheats.invalid/one/cheat.db";
  start_cheat_download(path);
  EXPECT_EQ(wait_for_download(), R(WebTaskState::Done, "1 cheat for KVTE-07342 from the test list."));
  // Removed so that the two cheats read back below can come only from the next import.
  std::filesystem::remove(path);

  cheat_database_url = "https://cheats.invalid/cheat.db";
  start_cheat_download(path);
  EXPECT_EQ(wait_for_download(), R(WebTaskState::Done, "2 cheats for KVTE-07342 from the test list."));
  EXPECT_EQ(read_cheat_list(path).size(), 2u);

  // The fetcher refers to the local variable asked and must not stay installed after the test
  // returns.
  set_cheat_fetcher(nullptr);
  cheat_database_url = saved_url;
  cheat_database_name = saved_name;
}

TEST_F(cheats_fixture, SecondDownloadWhileOneRunsIsIgnored) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> calls{0};
  set_cheat_fetcher([&calls, released](const std::string&, std::string* body, std::string*) {
    ++calls;
    released.wait();
    *body = "_C0 one\n";
    return true;
  });
  const std::string saved_url = cheat_database_url;
  cheat_database_url = "https://cheats.invalid/cheat.db";
  start_cheat_download(path);
  std::string text;
  // The fetcher is blocked on the promise, so Running is certain here and does not depend on
  // timing.
  EXPECT_EQ(cheat_download_snapshot(&text), WebTaskState::Running);
  EXPECT_EQ(text, "Downloading the " + cheat_database_name + "...");
  // This has to come before release.set_value(): once the first download had ended, a second start
  // would be a legitimate one and calls could reach 2.
  start_cheat_download(path);
  release.set_value();
  EXPECT_EQ(wait_for_download().first, WebTaskState::Done);
  EXPECT_EQ(calls.load(), 1);
  set_cheat_fetcher(nullptr);
  cheat_database_url = saved_url;
}

}  // namespace
}  // namespace launcher
