/*
 * Checks that reading the bindings file gives the expected table, that writing a table gives the
 * expected text, and that scancode naming and blank trimming hold at their edges. Tests that touch
 * the file first make a game_tree, because input_ini_path() leads into the temporary tree only
 * while that object lives. Results are compared with literal text, so changing a default, the row
 * order or the header means changing these tests too.
 */
#include "launcher/key_bindings.h"

#include <gtest/gtest.h>

#include "launcher/launcher_test_support.h"
#include "launcher/paths.h"

namespace launcher {
namespace {

using launcher_test::game_tree;

// The fallback differs from "", which is a valid result here: an action with no keys.
std::string keys_of(const std::vector<KeyBinding>& table, const std::string& id) {
  for (const KeyBinding& b : table) {
    if (b.id == id) return b.keys;
  }
  return "<no row>";
}

TEST(KeyBindings, MissingFileGivesDefaultsAndWritingThemGivesTheFile) {
  game_tree tree;
  const std::vector<KeyBinding> table = read_key_bindings(input_ini_path());
  // Ends the test on a short table, since indexes 0 and 15 below would read past its end.
  ASSERT_EQ(table.size(), static_cast<std::size_t>(KEY_BINDING_COUNT));
  EXPECT_EQ(table[0].id, "cross");
  EXPECT_EQ(table[0].label, "Cross");
  EXPECT_EQ(table[0].keys, "k, space");
  EXPECT_EQ(table[15].id, "stick_right");
  EXPECT_EQ(table[15].label, "Analog right");
  EXPECT_EQ(input_ini_path(), tree.work() + "/launcher/input.ini");
  ASSERT_TRUE(write_key_bindings(input_ini_path(), table));
  EXPECT_EQ(launcher_test::read_all(input_ini_path()),
            "# SKQL keyboard bindings: action = key[, key...]. Written by the launcher;\n"
            "# key names are listed in host/keys. Controllers work alongside.\n"
            "cross = k, space\ncircle = l\nsquare = j\ntriangle = i\nl = q\nr = e\nstart = enter\n"
            "select = v, backspace\nup = up\ndown = down\nleft = left\nright = right\nstick_up = w\n"
            "stick_down = s\nstick_left = a\nstick_right = d\n");
}

// The expected values fix the line syntax: '#' cuts the rest of a line before '=' is looked for,
// so "cross # = z" keeps the default, and the first '=' splits, so "cross = a = b" gives "a = b".
// Action names are case-sensitive, and the last line for an action wins.
TEST(KeyBindings, ReaderCases) {
  struct Case {
    const char* file;
    const char* id;
    const char* keys;
  } const CASES[] = {
      {"cross=z", "cross", "z"},
      {"  cross   =   z  # comment", "cross", "z"},
      {"Cross = z", "cross", "k, space"},
      {"cross", "cross", "k, space"},
      {"cross = a\ncross = b", "cross", "b"},
      {"cross =", "cross", ""},
      {"cross = K,SPACE", "cross", "K,SPACE"},
      {"# cross = z", "cross", "k, space"},
      {"cross # = z", "cross", "k, space"},
      {"cross = a = b", "cross", "a = b"},
      {"cross = z\r\ncircle = x\r\n", "circle", "x"},
      {"cross = z\r\n", "cross", "z"},
      {"l = p\n", "l", "p"},
      {"l = p\n", "left", "left"},
      {"\t stick_left\t=\tf1, kp0 ", "stick_left", "f1, kp0"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.file);
    game_tree tree;
    tree.write("work/launcher/input.ini", c.file);
    EXPECT_EQ(keys_of(read_key_bindings(input_ini_path()), c.id), c.keys);
  }
}

// An empty list is not the same as no line: without a cross line the reader gives "k, space",
// while "cross = " reads back as "". The writer must therefore keep the row of an action without
// keys.
TEST(KeyBindings, EmptyListIsWrittenAsIs) {
  game_tree tree;
  std::vector<KeyBinding> table = default_key_bindings();
  table[0].keys = "";
  table[1].keys = "K,SPACE";
  ASSERT_TRUE(write_key_bindings(input_ini_path(), table));
  const std::string text = launcher_test::read_all(input_ini_path());
  EXPECT_NE(text.find("\ncross = \ncircle = K,SPACE\n"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  const auto back = read_key_bindings(input_ini_path());
  EXPECT_EQ(keys_of(back, "cross"), "");
  EXPECT_EQ(keys_of(back, "circle"), "K,SPACE");
}

// An empty name means the scancode has none. Zero follows nine, so 38 is "9" and 39 is "0", and
// the keypad does the same at 97 and 98. Names can't come from an offset alone: 60 and 68 lie
// between f1 (58) and f12 (69) but have none.
TEST(KeyBindings, ScancodeNames) {
  struct Case {
    int scancode;
    const char* name;
  } const CASES[] = {
      {4, "a"},          {29, "z"},          {30, "1"},        {38, "9"},        {39, "0"},
      {40, "enter"},     {41, ""},           {42, "backspace"}, {43, "tab"},      {44, "space"},
      {45, "minus"},     {49, "backslash"},  {50, ""},         {52, "quote"},    {56, "slash"},
      {57, "capslock"},  {58, "f1"},         {59, "f2"},       {60, ""},         {61, "f4"},
      {67, "f10"},       {68, ""},           {69, "f12"},      {70, ""},         {72, ""},
      {73, "insert"},    {78, "pagedown"},   {79, "right"},    {82, "up"},       {83, ""},
      {84, "kp_divide"}, {87, "kp_plus"},    {88, ""},         {89, "kp1"},      {97, "kp9"},
      {98, "kp0"},       {99, "kp_period"},  {100, ""},        {223, ""},        {224, "lctrl"},
      {226, "lalt"},     {227, ""},          {228, "rctrl"},   {230, "ralt"},    {231, ""},
      {3, ""},           {0, ""},            {-1, ""},         {512, ""},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.scancode);
    EXPECT_EQ(key_name_of_scancode(c.scancode), c.name);
  }
}

TEST(KeyBindings, TrimBlanks) {
  EXPECT_EQ(trim_blanks(" \t\n\v\f\r"), "");
  EXPECT_EQ(trim_blanks(""), "");
  EXPECT_EQ(trim_blanks("\tk, space \r"), "k, space");
  EXPECT_EQ(trim_blanks("x"), "x");
}

}  // namespace
}  // namespace launcher
