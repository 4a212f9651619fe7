/*
 * Checks the option scan through a helper that puts a program name and two positionals before the
 * arguments under test, so a case lists only options. Number bases, repeats, missing values and
 * unknown arguments are covered that way. The refusal of a short command line calls the parser
 * directly, since the helper expects success.
 */
#include "host/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

host_options parse(std::vector<const char*> args, const std::string& keys = "") {
  // With these three in front, the caller's arguments start at index 3, where the scan begins.
  args.insert(args.begin(), {"skql_host", "EBOOT.BIN", "work/root"});
  host_options o;
  EXPECT_TRUE(parse_host_options(static_cast<int>(args.size()), args.data(), keys, o));
  return o;
}

TEST(HostOptions, ScanRules) {
  EXPECT_EQ(parse({"--budget", "0x10"}).budget, 16u);
  EXPECT_EQ(parse({"--budget", "010"}).budget, 8u);  // automatic base: leading 0 is octal
  EXPECT_EQ(parse({"--budget", "0"}).budget, 0u);
  EXPECT_EQ(parse({"--seconds"}).seconds, 60);  // a valued option standing last is ignored
  EXPECT_EQ(parse({"--seconds", "5", "--seconds", "7"}).seconds, 7);

  host_options w = parse({"--window", "0", "--seconds", "3"});
  EXPECT_EQ(w.window_scale, 2);  // "0" is not a scale: skipped as an unknown argument
  EXPECT_EQ(w.seconds, 3);
  EXPECT_EQ(parse({"--window", "12"}).window_scale, 12);
  EXPECT_EQ(parse({"--window"}).window_scale, 2);
  EXPECT_EQ(parse({}).window_scale, 0);

  // An unknown name is skipped alone, so the --size after it is still read.
  host_options s = parse({"--bogus", "--size", "960x544", "--fullscreen", "--net-create", "--net-join", "ABCD"});
  EXPECT_EQ(s.width, 960);
  EXPECT_EQ(s.height, 544);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_TRUE(s.net_create);
  EXPECT_EQ(s.net_join, "ABCD");

  EXPECT_EQ(parse({}, "input.ini").keys, "input.ini");
  EXPECT_EQ(parse({"--keys", "mine.ini"}, "input.ini").keys, "mine.ini");
  EXPECT_EQ(parse({"--press", "script.txt", "--snap", "30", "--iso", "game.iso"}).snap, 30);
}

TEST(HostOptions, TooFewPositionals) {
  const char* args[] = {"skql_host", "EBOOT.BIN"};
  host_options o;
  EXPECT_FALSE(parse_host_options(2, args, "", o));
  // Searching backwards from position 0 can match only there, which makes this a prefix test.
  EXPECT_EQ(host_usage("x").rfind("usage: x <decrypted EBOOT> <root dir> [--iso FILE]", 0), 0u);
}

}  // namespace
