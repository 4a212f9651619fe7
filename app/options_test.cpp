/*
 * Checks the command-line scan and the help text through the public functions of options.h alone.
 * Accepted input goes mostly through the parse helper, which adds the fixed first arguments;
 * refused and skipped input calls parse_host_options directly and compares the collected messages
 * word for word. Rewording a message therefore means changing it here too. The last test reads the
 * README from the source tree, so it depends on a file besides the code.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Puts the program name and both positional arguments in front, so a case lists only its options.
// A parse that does not return ok is recorded as a failure, but the test goes on with the options
// as they were left.
host_options parse(std::vector<const char*> args, const std::string& keys = "") {
  args.insert(args.begin(), {"skql_host", "EBOOT.BIN", "work/root"});
  host_options o;
  EXPECT_EQ(parse_host_options(static_cast<int>(args.size()), args.data(), keys, o), host_parse::ok);
  return o;
}

TEST(HostOptions, ScanRules) {
  const host_options plain = parse({});
  EXPECT_EQ(plain.eboot, "EBOOT.BIN");  // the two positional arguments
  EXPECT_EQ(plain.root, "work/root");
  EXPECT_EQ(parse({"--budget", "0x10"}).budget, 16u);
  EXPECT_EQ(parse({"--budget", "010"}).budget, 8u);  // automatic base: leading 0 is octal
  EXPECT_EQ(parse({"--budget", "0"}).budget, 0u);
  EXPECT_EQ(parse({"--budget", "18446744073709551615"}).budget, UINT64_MAX);
  // The later of two equal options wins.
  EXPECT_EQ(parse({"--seconds", "5", "--seconds", "7"}).seconds, 7);
  // The upper bound itself is still accepted; 1000000001 is among the refused values further down.
  EXPECT_EQ(parse({"--seconds", "1000000000"}).seconds, 1000000000);

  // The word after --window does not start with a digit, so it is not taken as a scale and
  // --seconds is still read as an option.
  host_options w = parse({"--window", "--seconds", "3"});
  EXPECT_EQ(w.window_scale, 2);  // the scale is optional
  EXPECT_EQ(w.seconds, 3);
  EXPECT_EQ(parse({"--window", "12"}).window_scale, 12);
  EXPECT_EQ(parse({"--window", "16"}).window_scale, 16);
  // Scales starting with 9 and with 1 cover both ends of the first-digit test, 10 has the 0 as its
  // second digit, and 1 is the smallest scale allowed.
  EXPECT_EQ(parse({"--window", "9"}).window_scale, 9);
  EXPECT_EQ(parse({"--window", "10"}).window_scale, 10);
  EXPECT_EQ(parse({"--window", "1"}).window_scale, 1);
  EXPECT_EQ(parse({"--window"}).window_scale, 2);
  EXPECT_EQ(parse({}).window_scale, 0);

  // The unknown option stands first to show that the scan carries on after it. The helper passes
  // no message string, so the warning is dropped.
  host_options s = parse({"--bogus", "--size", "960x544", "--fullscreen", "--net-create", "--net-join", "ABCD"});
  EXPECT_EQ(s.width, 960);
  EXPECT_EQ(s.height, 544);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_TRUE(s.net_create);
  EXPECT_EQ(s.net_join, "ABCD");

  // The default bindings file holds only while --keys is absent.
  EXPECT_EQ(parse({}, "input.ini").keys, "input.ini");
  EXPECT_EQ(parse({"--keys", "mine.ini"}, "input.ini").keys, "mine.ini");
  host_options f = parse({"--press", "script.txt", "--snap", "30", "--iso", "game.iso", "--name", "Ann"});
  EXPECT_EQ(f.snap, 30);
  // The text after --press is stored as it stands; the parser opens no file and does not check the
  // script.
  EXPECT_EQ(f.press, "script.txt");
  EXPECT_EQ(f.iso, "game.iso");
  EXPECT_EQ(f.name, "Ann");
  // The MAC address mixes upper and lower case and must come back exactly as typed, since the
  // parser checks it without rewriting it.
  host_options n = parse({"--net-pass", "5806", "--nick", "Bo", "--mac", "09:aB:f0:11:2A:FF", "--relay", "hub.example:9"});
  EXPECT_EQ(n.net_pass, "5806");
  EXPECT_EQ(n.nick, "Bo");
  EXPECT_EQ(n.mac, "09:aB:f0:11:2A:FF");
  EXPECT_EQ(n.relay, "hub.example:9");
  EXPECT_EQ(parse({"--relay", "hub.example"}).relay, "hub.example");
  // An empty passcode means none and is accepted, unlike one with the wrong number of digits.
  EXPECT_EQ(parse({"--net-pass", ""}).net_pass, "");
}

TEST(HostOptions, TooFewPositionalsAndHelp) {
  const char* two[] = {"skql_host", "EBOOT.BIN"};
  host_options o;
  // Two words including the program name are one positional argument short.
  EXPECT_EQ(parse_host_options(2, two, "", o), host_parse::too_few);
  // rfind with position 0 can match only at the start, so this tests how the usage begins, with
  // the program name filled in.
  EXPECT_EQ(host_usage("x").rfind("usage: x <decrypted EBOOT> <root dir> [--iso FILE]", 0), 0u);
  for (const char* h : {"--help", "-h"}) {
    const char* alone[] = {"skql_host", h};
    // One argument would be too few for a run, yet the help request wins because it is looked for
    // first.
    EXPECT_EQ(parse_host_options(2, alone, "", o), host_parse::help) << h;
    const char* later[] = {"skql_host", "EBOOT.BIN", "root", "--seconds", "1", h};
    // Here the help request comes last, after a complete and valid command line, and still wins.
    EXPECT_EQ(parse_host_options(6, later, "", o), host_parse::help) << h;
  }
  // Every option of the scan has its help line, and every line is one line.
  const std::string help = host_help("x");
  for (const char* name : {"--iso", "--budget", "--seconds", "--window", "--fullscreen", "--size", "--keys",
                           "--press", "--snap", "--name", "--net-create", "--net-join", "--net-pass", "--nick",
                           "--mac", "--relay", "--help", "SKQL_INPUT_INI", "SKQL_WATCH"}) {
    // The line break and two blanks in front tie the name to the start of a line, and the blank
    // behind it demands the whole name: the row of SKQL_WATCH_VALUE cannot stand in for
    // SKQL_WATCH.
    EXPECT_NE(help.find(std::string("\n  ") + name + " "), std::string::npos) << name;
  }
}

TEST(HostOptions, MalformedOrOutOfRangeValuesAreRefusedByName) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  // These three messages are long and used by several cases, so those cases give only the tail,
  // from the refused value to the closing quote, and the loop puts the two together.
  const char* const BUDGET = "skql_host: --budget needs a whole number from 0 to 18446744073709551615 (0x.. hexadecimal, 0.. octal), not '";
  const char* const SECONDS = "skql_host: --seconds needs a whole number of seconds from 0 to 1000000000, not '";
  const char* const SIZE = "skql_host: --size needs WIDTHxHEIGHT, each a whole number from 0 to 16384, not '";
  // The budget rows cover a sign, letters, nothing at all, trailing text, one above the 64-bit
  // maximum, a hex prefix without digits and a digit that octal lacks. "0x10" is refused for
  // --seconds although --budget takes it, because only the budget is read with an automatic base.
  const Case CASES[] = {
      {{"--budget", "-5"}, "-5'"},
      {{"--budget", "abc"}, "abc'"},
      {{"--budget", ""}, "'"},
      {{"--budget", "12k"}, "12k'"},
      {{"--budget", "18446744073709551616"}, "18446744073709551616'"},
      {{"--budget", "0x"}, "0x'"},
      {{"--budget", "09"}, "09'"},
      {{"--seconds", "abc"}, "abc'"},
      {{"--seconds", "-1"}, "-1'"},
      {{"--seconds", "1000000001"}, "1000000001'"},
      {{"--seconds", "0x10"}, "0x10'"},
      {{"--size", "960"}, "960'"},
      {{"--size", "x544"}, "x544'"},
      {{"--size", "960x"}, "960x'"},
      {{"--size", "960x-1"}, "960x-1'"},
      {{"--size", "16385x1"}, "16385x1'"},
      {{"--snap", "-3"}, "skql_host: --snap needs a whole number from 0 to 1000000, not '-3'"},
      {{"--snap", "1000001"}, "skql_host: --snap needs a whole number from 0 to 1000000, not '1000001'"},
      {{"--window", "17"}, "skql_host: --window needs a scale from 1 to 16, not '17'"},
      {{"--window", "3x"}, "skql_host: --window needs a scale from 1 to 16, not '3x'"},
      {{"--window", "0"}, "skql_host: --window needs a scale from 1 to 16, not '0'"},
      {{"--net-pass", "580"}, "skql_host: --net-pass needs four digits, not '580'"},
      {{"--net-pass", "58061"}, "skql_host: --net-pass needs four digits, not '58061'"},
      {{"--net-pass", "58a6"}, "skql_host: --net-pass needs four digits, not '58a6'"},
      {{"--mac", "02:00:00:00:00"}, "skql_host: --mac needs six two-digit hexadecimal numbers separated by ':', not '02:00:00:00:00'"},
      {{"--mac", "02:00:00:00:00:0g"}, "skql_host: --mac needs six two-digit hexadecimal numbers separated by ':', not '02:00:00:00:00:0g'"},
      {{"--mac", "02-00-00-00-00-00"}, "skql_host: --mac needs six two-digit hexadecimal numbers separated by ':', not '02-00-00-00-00-00'"},
      {{"--mac", "02:00:00:00:00:000"}, "skql_host: --mac needs six two-digit hexadecimal numbers separated by ':', not '02:00:00:00:00:000'"},
      {{"--relay", "hub:0"}, "skql_host: --relay needs HOST or HOST:PORT with a port from 1 to 65535, not 'hub:0'"},
      {{"--relay", "hub:65536"}, "skql_host: --relay needs HOST or HOST:PORT with a port from 1 to 65535, not 'hub:65536'"},
      {{"--relay", "hub:"}, "skql_host: --relay needs HOST or HOST:PORT with a port from 1 to 65535, not 'hub:'"},
      {{"--relay", ":27313"}, "skql_host: --relay needs HOST or HOST:PORT with a port from 1 to 65535, not ':27313'"},
      {{"--relay", ""}, "skql_host: --relay needs HOST or HOST:PORT with a port from 1 to 65535, not ''"},
  };
  for (const Case& c : CASES) {
    std::vector<const char*> args = {"skql_host", "EBOOT.BIN", "root"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Reads the second word, so each case must consist of an option and its value.
    SCOPED_TRACE(std::string(c.args[0]) + " " + c.args[1]);
    host_options o;
    std::string messages;
    EXPECT_EQ(parse_host_options(static_cast<int>(args.size()), args.data(), "", o, &messages), host_parse::bad_value);
    std::string expected = c.message;
    const std::string option = c.args[0];
    // A message that does not begin with the program name is a tail: "-5'" becomes the budget text
    // followed by -5'. Options other than --budget and --seconds fall through to the size text, so
    // a case for another option has to spell out its whole message.
    if (expected.rfind("skql_host:", 0) != 0) {
      expected = (option == "--budget" ? BUDGET : option == "--seconds" ? SECONDS : SIZE) + expected;
    }
    // Comparing the whole string also proves that nothing else was reported.
    EXPECT_EQ(messages, expected + "\n");
  }
}

TEST(HostOptions, SkippedArgumentsGetOneWarningLineEach) {
  // "zero" does not start with a digit, so --window keeps its default scale of 2 and the word is
  // scanned as an argument of its own, which gives the second warning.
  const char* args[] = {"skql_host", "EBOOT.BIN", "root", "--bogus", "--window", "zero", "--seconds", "3"};
  host_options o;
  std::string messages;
  // The count is written by hand and must match the length of the array above.
  EXPECT_EQ(parse_host_options(8, args, "", o, &messages), host_parse::ok);
  EXPECT_EQ(messages,
            "skql_host: ignoring '--bogus', which is not an option (see --help)\n"
            "skql_host: ignoring 'zero', which is not an option (see --help)\n");
  EXPECT_EQ(o.seconds, 3);
  EXPECT_EQ(o.window_scale, 2);
}

// An option that needs a value, standing last, is a usage error that names it, never skipped.
TEST(HostOptions, AValuedOptionWithoutItsValueIsRefused) {
  // The names mix numbers and plain text, since the missing value is noticed before store is
  // called and gives the same message for both. --window stands in front to show that it does not
  // swallow the option after it.
  for (const char* name : {"--seconds", "--budget", "--iso", "--keys", "--relay", "--net-join"}) {
    SCOPED_TRACE(name);
    const char* args[] = {"skql_host", "EBOOT.BIN", "root", "--window", name};
    host_options o;
    std::string messages;
    EXPECT_EQ(parse_host_options(5, args, "", o, &messages), host_parse::bad_value);
    EXPECT_EQ(messages, std::string("skql_host: ") + name + " needs a value (see --help)\n");
  }
}

// Nor does a valued option take the next option for its value: the option is named, and the
// next one is no file name or number.
TEST(HostOptions, AValuedOptionNeverTakesAnOptionAsItsValue) {
  struct Case {
    const char* name;
    const char* next;
  };
  // The two leading dashes decide, not the option table: "--" alone and the unknown "--bogus" are
  // refused as values just like real options.
  const Case CASES[] = {
      {"--iso", "--seconds"}, {"--seconds", "--fullscreen"}, {"--keys", "--iso"}, {"--relay", "--"},
      {"--budget", "--bogus"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::string(c.name) + " " + c.next);
    // The trailing 5 would suit some of these options, but the scan must stop at the missing value
    // and not look further ahead.
    const char* args[] = {"skql_host", "EBOOT.BIN", "root", c.name, c.next, "5"};
    host_options o;
    std::string messages;
    EXPECT_EQ(parse_host_options(6, args, "", o, &messages), host_parse::bad_value);
    EXPECT_EQ(messages, std::string("skql_host: ") + c.name + " needs a value (see --help)\n");
  }
  // One leading '-' is a value still (a negative number is refused by its own rule).
  const host_options dash = parse({"--iso", "-disc.iso"});
  EXPECT_EQ(dash.iso, "-disc.iso");
}

// The README's table of options is the help's: a line of one that is missing from the other
// means they have drifted apart.
TEST(HostOptions, ReadmeListsTheHelpLines) {
  std::ifstream readme(SKQL_SOURCE_DIR "/README.md");
  ASSERT_TRUE(readme.good());
  std::stringstream text;
  text << readme.rdbuf();
  // The program path appears only in the first usage line, which the loop skips, so it does not
  // affect the comparison.
  std::stringstream help(host_help("build/release/skql_host"));
  std::string line;
  int lines = 0;
  while (std::getline(help, line)) {
    // Skips the first usage line, the headings and the empty lines, none of which starts with two
    // blanks. The multiplayer line of the usage is indented and is therefore compared as well.
    if (line.rfind("  ", 0) != 0) continue;
    ++lines;
    // The README must hold the line in full, blanks included, with four more in front, so a change
    // to the column width in host_help needs the README updated too.
    EXPECT_NE(text.str().find("\n    " + line + "\n"), std::string::npos) << "README lacks: " << line;
  }
  // Without this the test would pass with nothing compared if the help were empty or lost its
  // indentation.
  EXPECT_GT(lines, 20);
}

}  // namespace
