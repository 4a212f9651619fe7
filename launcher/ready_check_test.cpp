/*
 * Runs the Ready Check against real files laid out in a game_tree and compares its items, text
 * included, with what that layout should give. complete() builds a layout that passes; the
 * fixture's tests start from it, change files or settings, and read the result by index, so they
 * rely on the order of the list: disc image, EBOOT, host, fonts, decoder, saves, then the graphics
 * card when a renderer is named. Stubs answer whether the host runs and the decoder loads, so
 * neither is needed on the machine. The last two tests need no fixture, as they call helpers that
 * take all their input as arguments.
 */
#include "launcher/ready_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "launcher/launcher_test_support.h"
#include "launcher/paths.h"
#include "launcher/settings.h"

namespace launcher {
namespace {

using launcher_test::game_tree;

constexpr std::uint64_t MIB = 1048576;

bool decoder_present(std::string*) { return true; }
std::string host_runs(const LauncherSettings&) { return std::string(); }
// The text put in `why` comes back inside the parentheses of the "Movies and music" detail, so
// DecoderAndSavesNeverBlock has to repeat it word for word.
bool decoder_absent(std::string* why) {
  *why = "cannot load avutil-57.dll: The specified module could not be found (copy it next to the program)";
  return false;
}

// The probes are set through free functions and outlive a test, so the constructor installs the
// stubs and the destructor takes them out again. Without that, a probe replaced in one test would
// still answer in the next.
struct ready_fixture : ::testing::Test {
  game_tree tree;
  LauncherSettings settings;
  ready_fixture() {
    set_decoder_probe(decoder_present);
    set_host_probe(host_runs);  // that the host runs is the probe's own test (host_process_test)
  }
  ~ready_fixture() override {
    set_decoder_probe(nullptr);
    set_host_probe(nullptr);
  }

  // Everything in place: the check passes with no warning.
  void complete() {
    // Offset 0x8000 lies well inside the first 1 MiB block, so the scan finds the id there.
    launcher_test::make_image(tree.work() + "/game.iso", 2 * MIB, 0x8000, "KVTE-07342");
    // settings.iso stays empty here, so the check gets the image's path from this file.
    tree.write("work/iso.txt", tree.work() + "/game.iso\n");
    // The literal is split because a hex escape takes in all hex digits after it: written as one,
    // the E of "ELF" would become part of the escape.
    tree.write("work/KVTE07342_EBOOT.BIN", "\x7F" "ELF rest");
    tree.write("app/skql_host", "host");
    font("ltn0.pgf");
    font("jpn0.pgf");
  }
  // A font file the host can read, under this name.
  void font(const std::string& name) {
    // Copies the bytes of a real font, because count_font_files parses the file and a placeholder
    // text would be refused.
    tree.write("work/root/flash0/font/" + name, launcher_test::read_all(SKQL_TEST_FONT));
  }
  ReadyItem item(std::size_t i, const std::string& renderer = "") {
    const std::vector<ReadyItem> items = run_ready_check(settings, renderer);
    return i < items.size() ? items[i] : ReadyItem{false, false, "<none>", "<none>"};
  }
};

TEST_F(ready_fixture, EverythingInPlace) {
  complete();
  const std::vector<ReadyItem> items = run_ready_check(settings, "Mesa llvmpipe");
  // An assertion that ends the test, since the loop below indexes TITLES and DETAILS by the size
  // of the list.
  ASSERT_EQ(items.size(), 7u);
  const char* const TITLES[] = {"Game dump", "Decrypted EBOOT", "Recompiled game", "PSP fonts",
                                "Movies and music", "Saves", "Graphics card"};
  // complete() makes no overlay folders, so the host's detail is its bare name, without the "of
  // 298 overlays" part.
  const std::string DETAILS[] = {"Skarnveil Quellin, KVTE07342 (Europe)", "KVTE07342_EBOOT.BIN", "skql_host",
                                 "2 system fonts", "FFmpeg found",
                                 "none yet in profile \"Default\": the game starts fresh", "Mesa llvmpipe"};
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(TITLES[i]);
    EXPECT_EQ(items[i].title, TITLES[i]);
    EXPECT_EQ(items[i].detail, DETAILS[i]);
    EXPECT_TRUE(items[i].passed);
    EXPECT_FALSE(items[i].warning);
  }
  EXPECT_TRUE(ready_check_passed(items));
  EXPECT_EQ(run_ready_check(settings, "").size(), 6u);  // no graphics card name: ends after Saves
}

TEST_F(ready_fixture, DiscImage) {
  complete();
  // work/iso.txt still names a good image, so "not found" also shows that a path in the settings
  // wins and that the check does not fall back to the file.
  settings.iso = tree.work() + "/none.iso";
  EXPECT_EQ(item(0).detail, "not found: " + settings.iso);
  settings.iso = tree.work();  // a folder is no image
  EXPECT_EQ(item(0).detail, "not found: " + tree.work());
  EXPECT_FALSE(item(0).passed || item(0).warning);

  // The id is 9 characters without the dash and 10 with it, so MIB - 9 and MIB - 10 put its last
  // byte at the end of the first block. At MIB - 4, four characters fall in the first block and
  // five in the second; neither block holds the whole id, so it is not found.
  struct Case {
    std::uint64_t size, offset;
    const char* text;
    bool found;
  } const CASES[] = {
      {3 * MIB, 2 * MIB + 5, "KVTE07342", true},
      {MIB, MIB - 9, "KVTE07342", true},        // ends exactly at the end of the first block
      {MIB, MIB - 10, "KVTE-07342", true},
      {2 * MIB, MIB - 4, "KVTE07342", false},   // across the first block boundary
      {2 * MIB, MIB - 5, "KVTE-07342", false},
      {40 * MIB, 32 * MIB - 9, "KVTE07342", true},  // the last bytes of the 32nd block
      {40 * MIB, 32 * MIB, "KVTE07342", false},     // only past the first 32 MiB
      {100, 0, "KVTE07342", true},
      {100, 95, "KVTE07342", false},  // cut off by the end of the file
      {100, 0, "KVTE_07342", false},
      {100, 0, "kvte07342", false},
      {0, 0, "", false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::to_string(c.size) + " @ " + std::to_string(c.offset));
    const std::string path = tree.work() + "/case.iso";
    launcher_test::make_image(path, c.size, c.offset, c.text);
    EXPECT_EQ(iso_has_game_id(path), c.found);
    settings.iso = path;
    const ReadyItem i = item(0);
    EXPECT_EQ(i.passed, c.found);
    EXPECT_EQ(i.warning, !c.found);
    if (!c.found) {
      EXPECT_EQ(i.detail, "not recognised as KVTE07342 (Europe): case.iso");
    }
    EXPECT_TRUE(ready_check_passed(run_ready_check(settings, "")));  // a warning never blocks
  }
  // A file that cannot be opened counts as having no id.
  EXPECT_FALSE(iso_has_game_id(tree.work() + "/none.iso"));

  // Both sources of the path must be empty to get this message. Unlike an unrecognised image,
  // having none set is a failure and blocks the start.
  settings.iso.clear();
  tree.write("work/iso.txt", "");
  EXPECT_EQ(item(0).detail, "no ISO set (write its path into work/iso.txt, or choose it under Advanced)");
  EXPECT_FALSE(ready_check_passed(run_ready_check(settings, "")));
}

TEST_F(ready_fixture, Eboot) {
  complete();
  // The first four bytes decide, and they must match exactly: a file of just those four passes,
  // one of three is too short, and lower-case letters fail.
  struct Case {
    std::string content;
    bool passed;
  } const CASES[] = {{"\x7F" "ELF", true}, {"\x7F" "EL", false}, {"~PSP encrypted", false}, {"", false},
                     {"\x7F" "elf....", false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.content);
    tree.write("work/KVTE07342_EBOOT.BIN", c.content);
    const ReadyItem i = item(1);
    EXPECT_EQ(i.passed, c.passed);
    EXPECT_FALSE(i.warning);
    EXPECT_EQ(i.detail, c.passed ? "KVTE07342_EBOOT.BIN" : "not decrypted (no ELF header)");
    EXPECT_EQ(ready_check_passed(run_ready_check(settings, "")), c.passed);
  }
  // The file under the default name is still there, so the message shows that a path in
  // settings.eboot replaces it.
  settings.eboot = tree.work() + "/other.bin";
  EXPECT_EQ(item(1).detail, "not found: " + settings.eboot);
}

TEST_F(ready_fixture, RecompiledGame) {
  complete();
  // Makes ovl0 to ovl295, 296 folders. The plain file below adds nothing and ovl296 brings the
  // count to 297, one short of OVERLAY_COUNT.
  for (int i = 0; i < 296; ++i) tree.make_folder("work/gen_ovl/ovl" + std::to_string(i));
  tree.write("work/gen_ovl/not_a_folder", "");
  tree.make_folder("work/gen_ovl/ovl296");
  ReadyItem i = item(2);
  EXPECT_TRUE(i.passed);
  EXPECT_TRUE(i.warning);  // 297 of 298
  EXPECT_EQ(i.detail, "skql_host, 297 of 298 overlays recompiled");
  tree.make_folder("work/gen_ovl/ovl297");
  i = item(2);
  EXPECT_TRUE(i.passed);
  EXPECT_FALSE(i.warning);
  EXPECT_EQ(i.detail, "skql_host, 298 of 298 overlays recompiled");
  // A 299th folder: more than OVERLAY_COUNT is no reason to warn.
  tree.make_folder("work/gen_ovl/ovl298");
  EXPECT_FALSE(item(2).warning);

  // A file that is there but does not run fails with the probe's words.
  set_host_probe([](const LauncherSettings&) { return std::string("does not run (Exec format error)"); });
  i = item(2);
  EXPECT_FALSE(i.passed || i.warning);
  EXPECT_EQ(i.detail, tree.app() + "/skql_host does not run (Exec format error)");
  // With the probe answering well again, the next failure can come only from the missing file.
  set_host_probe(host_runs);

  std::filesystem::remove(tree.app() + "/skql_host");
  i = item(2);
  EXPECT_FALSE(i.passed || i.warning);
  EXPECT_EQ(i.detail, "skql_host is missing next to the launcher in " + tree.app() + ": put it there");
  // In the build tree it was built in the advice is that tree's build command.
  tree.write("CMakeCache.txt", "");
  tree.make_folder("launcher/ui");
  // The build place outlasts the test, so it is kept here and put back at the end. The checks in
  // between are EXPECT, not ASSERT, so that a failed one does not skip the restore.
  const BuildPlace this_build = build_place();
  set_build_place({tree.top() + "/launcher/ui", tree.top(), ""});
  init_folders((tree.top() + "/launcher/ui").c_str());
  i = item(2);
  EXPECT_FALSE(i.passed || i.warning);
  EXPECT_EQ(i.detail, "skql_host is not built in " + tree.top() + ": build it (cmake --build " + tree.top() +
                          " --target skql_host)");
  // The host is looked for at the top of the build tree, not in launcher/ui, the folder given to
  // init_folders.
  tree.write("skql_host", "host");
  EXPECT_TRUE(item(2).passed);
  set_build_place(this_build);
}

TEST_F(ready_fixture, FontsComeFromTheDefaultProfileWithTheExactExtension) {
  complete();
  tree.write("work/root/flash0/font/CAPS.PGF", "f");
  tree.write("work/root/flash0/font/.pgf", "f");
  tree.write("work/root/flash0/font/noext", "f");
  tree.make_folder("work/root/flash0/font/folder.pgf");
  tree.write("work/root/flash0/font/double.x.pgf", "f");
  // The three are ltn0.pgf and jpn0.pgf from complete() and double.x.pgf, whose extension starts
  // at its last dot. CAPS.PGF differs in case, ".pgf" has only a leading dot, and folder.pgf is no
  // regular file. The contents do not matter to this count.
  EXPECT_EQ(count_files_with_extension(tree.work() + "/root/flash0/font", ".pgf"), 3);
  EXPECT_EQ(count_files_with_extension(tree.top() + "/missing", ".pgf"), 0);
}

// Only the file names the host reads count as fonts: any other .pgf file is never drawn with,
// so it does not make the check pass.
TEST_F(ready_fixture, FontsAreTheFilesTheHostReads) {
  complete();
  const std::string fonts = tree.work() + "/root/flash0/font";
  std::filesystem::remove_all(fonts);
  // Near misses: ltn16 is one past the range, two names differ from a known one in case alone, and
  // kr1 is not on the list.
  const char* const OTHERS[] = {"dummy.pgf", "ltn16.pgf", "LTN0.pgf", "jpn0.PGF", "kr1.pgf", ".pgf"};
  for (const char* name : OTHERS) tree.write(std::string("work/root/flash0/font/") + name, "f");
  tree.make_folder("work/root/flash0/font/ltn1.pgf");  // a folder of a font's name is no font
  settings.profile = "Other";  // the fonts always come from the Default profile
  const std::string NONE =
      "none in work/root/flash0/font (the host reads jpn0.pgf, ltn0.pgf to ltn15.pgf and kr0.pgf): all text would be blank";
  EXPECT_EQ(count_font_files(fonts), 0);
  EXPECT_FALSE(item(3).passed || item(3).warning);
  EXPECT_EQ(item(3).detail, NONE);
  EXPECT_FALSE(ready_check_passed(run_ready_check(settings, "")));
  // Takes both ends of the ltn range, 0 and 15, and one between them.
  const char* const KNOWN[] = {"jpn0.pgf", "ltn0.pgf", "ltn9.pgf", "ltn15.pgf", "kr0.pgf"};
  for (const char* name : KNOWN) font(name);
  EXPECT_EQ(count_font_files(fonts), 5);
  EXPECT_TRUE(item(3).passed);
  EXPECT_EQ(item(3).detail, "5 system fonts");
  for (const char* name : {"jpn0.pgf", "ltn0.pgf", "ltn9.pgf", "ltn15.pgf"}) std::filesystem::remove(fonts + "/" + name);
  EXPECT_EQ(item(3).detail, "1 system font");
  // A folder that does not exist gives the same result as one without usable fonts.
  std::filesystem::remove_all(tree.work() + "/root/flash0");
  EXPECT_EQ(item(3).detail, NONE);
}

// A file of a font's name must parse as a font: a text file is named with the parser's reason,
// a warning beside real fonts, a failure alone.
TEST_F(ready_fixture, AFontFileMustParse) {
  complete();
  const std::string fonts = tree.work() + "/root/flash0/font";
  tree.write("work/root/flash0/font/kr0.pgf", "eleven byte");
  std::vector<std::string> refused;
  EXPECT_EQ(count_font_files(fonts, &refused), 2);
  ASSERT_EQ(refused.size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix test; the parser's own
  // wording is left open. Later lines reuse refused[0], which stays right because kr0.pgf is not
  // changed again.
  EXPECT_EQ(refused[0].rfind("kr0.pgf (", 0), 0u) << refused[0];
  ReadyItem i = item(3);
  EXPECT_TRUE(i.warning);
  EXPECT_EQ(i.detail, "2 system fonts; no PGF font: " + refused[0]);
  EXPECT_TRUE(ready_check_passed(run_ready_check(settings, "")));

  std::filesystem::remove(fonts + "/ltn0.pgf");
  EXPECT_EQ(item(3).detail, "1 system font; no PGF font: " + refused[0]);  // one, in the singular
  std::filesystem::remove(fonts + "/jpn0.pgf");
  i = item(3);
  EXPECT_FALSE(i.passed || i.warning);
  EXPECT_EQ(i.detail, "no PGF font: " + refused[0] + ": all text would be blank");
  // A cut font is refused too.
  const std::string whole = launcher_test::read_all(SKQL_TEST_FONT);
  // Both good fonts are gone by now and kr0.pgf is still refused, so a count of 0 means that the
  // half file was refused as well.
  tree.write("work/root/flash0/font/ltn0.pgf", whole.substr(0, whole.size() / 2));
  EXPECT_EQ(count_font_files(fonts), 0);
}

TEST_F(ready_fixture, DecoderAndSavesNeverBlock) {
  complete();
  set_decoder_probe(decoder_absent);
  EXPECT_FALSE(item(4).passed);
  EXPECT_TRUE(item(4).warning);
  EXPECT_EQ(item(4).detail,
            "no FFmpeg next to the game (cannot load avutil-57.dll: The specified module could not be found (copy it "
            "next to the program)): movies black, music silent");
  EXPECT_TRUE(ready_check_passed(run_ready_check(settings, "")));

  const std::string saves = tree.work() + "/profiles/p2/ms/PSP/SAVEDATA";
  // The profile moves the saves folder to work/profiles/p2, while the fonts stay where they were.
  settings.profile = "p2";
  tree.write("work/profiles/p2/ms/PSP/SAVEDATA/KVTE07342DATA01", "a file, not a save");
  tree.make_folder("work/profiles/p2/ms/PSP/SAVEDATA/ULES01213DATA00");
  // One character short of the "KVTE07342" prefix, so it is not counted; the folder above belongs
  // to another id, and the entry before that is a file.
  tree.make_folder("work/profiles/p2/ms/PSP/SAVEDATA/KVTE0734");
  EXPECT_EQ(count_saves(profile_root("p2")), 0);
  EXPECT_EQ(item(5).detail, "none yet in profile \"p2\": the game starts fresh");
  EXPECT_TRUE(item(5).passed);
  tree.make_folder("work/profiles/p2/ms/PSP/SAVEDATA/KVTE07342DATA00");
  // The bare prefix with nothing after it counts too, which makes two saves.
  tree.make_folder("work/profiles/p2/ms/PSP/SAVEDATA/KVTE07342");
  EXPECT_EQ(count_saves(profile_root("p2")), 2);
  EXPECT_EQ(item(5).detail, "found in " + saves);
}

TEST(ReadyCheck, PassedWhenEveryItemIsPassedOrAWarning) {
  // The fields are passed, warning, title and detail, in that order. Only `failed` has neither
  // flag set, and a single such item is enough to make the list fail.
  const ReadyItem ok{true, false, "a", ""}, warn{false, true, "b", ""}, both{true, true, "c", ""},
      failed{false, false, "d", ""};
  EXPECT_TRUE(ready_check_passed({}));
  EXPECT_TRUE(ready_check_passed({ok, warn, both}));
  EXPECT_FALSE(ready_check_passed({ok, failed, warn}));
  EXPECT_FALSE(ready_check_passed({failed}));
}

TEST(ReadyCheck, CountSubfoldersFollowsLinks) {
  game_tree tree;
  tree.make_folder("d/one");
  tree.make_folder("target");
  tree.write("d/file", "");
  // The link's target lies outside "d", so it adds to the count only through the link: "one" and
  // "link" make 2. This overload throws on an error, so where links cannot be made the test fails
  // here and not at the count.
  std::filesystem::create_directory_symlink(tree.top() + "/target", tree.top() + "/d/link");
  EXPECT_EQ(count_subfolders(tree.top() + "/d"), 2);
  EXPECT_EQ(count_subfolders(tree.top() + "/none"), 0);
  // A path that is a file gives 0, just like one that does not exist.
  EXPECT_EQ(count_subfolders(tree.top() + "/d/file"), 0);
}

}  // namespace
}  // namespace launcher
