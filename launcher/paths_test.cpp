#include "launcher/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "launcher/launcher_test_support.h"
#include "launcher/settings.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using launcher_test::game_tree;

TEST(Folders, WorkFolderIsFoundInTheNearestOfSixLevels) {
  game_tree tree;  // app folder top/app, work folder top/work
  EXPECT_EQ(app_folder(), tree.app());
  EXPECT_EQ(game_folder(), tree.top());
  EXPECT_EQ(launcher_ini_path(), tree.top() + "/work/launcher/launcher.ini");
  EXPECT_EQ(host_exe_path(), tree.app() + "/skql_host");

  const std::string deep = tree.top() + "/a/b/c/d/e";  // top is the fifth ancestor of deep
  fs::create_directories(deep);
  init_folders(deep.c_str());
  EXPECT_EQ(game_folder(), tree.top());
  const std::string deeper = deep + "/f";  // top is its sixth ancestor: not looked at
  fs::create_directories(deeper);
  init_folders(deeper.c_str());
  EXPECT_EQ(game_folder(), deeper);
  EXPECT_EQ(work_folder(), deeper + "/work");

  tree.make_folder("a/b/c/d/work");  // a nearer one wins
  init_folders(deeper.c_str());
  EXPECT_EQ(game_folder(), tree.top() + "/a/b/c/d");
}

TEST(Folders, AFileNamedWorkDoesNotCountAndTrailingSeparatorsGo) {
  game_tree tree;
  tree.write("x/bin/work", "not a folder");
  fs::create_directories(tree.top() + "/x/bin");
  const std::string bin = tree.top() + "/x/bin";
  init_folders((bin + "//\\").c_str());
  EXPECT_EQ(app_folder(), bin);
  EXPECT_EQ(game_folder(), tree.top());  // found two levels up, past the file
  init_folders(bin.c_str());
  EXPECT_EQ(app_folder(), bin);
  init_folders(nullptr);
  EXPECT_EQ(app_folder(), ".");
  init_folders("/");
  EXPECT_EQ(app_folder(), "/");
  EXPECT_EQ(host_exe_path(), "/skql_host");
}

// Makes `place` this build's for one test, and puts the real one back.
class build_place_scope {
 public:
  explicit build_place_scope(const BuildPlace& place) : saved_(build_place()) { set_build_place(place); }
  ~build_place_scope() { set_build_place(saved_); }
  build_place_scope(const build_place_scope&) = delete;
  build_place_scope& operator=(const build_place_scope&) = delete;

 private:
  BuildPlace saved_;
};

// A launcher in the launcher/ui folder of the build tree it was built in finds the host at the
// tree's top; a copy beside it comes first; anywhere else only the copy beside it counts. The
// advice names what is true where it runs.
TEST(Folders, TheHostIsFoundBesideTheLauncherOrInItsBuildTree) {
  game_tree tree;
  const std::string build = tree.top() + "/build/release";
  const std::string ui = build + "/launcher/ui";
  const build_place_scope place({ui, build, tree.top()});
  fs::create_directories(ui);
  init_folders(ui.c_str());
  EXPECT_EQ(host_build_tree(), "");  // no CMakeCache.txt: no build tree
  EXPECT_EQ(host_exe_path(), ui + "/skql_host");
  EXPECT_EQ(host_missing_advice(), "skql_host is missing next to the launcher in " + ui + ": put it there");

  tree.write("build/release/CMakeCache.txt", "");
  init_folders((ui + "/").c_str());
  EXPECT_EQ(host_build_tree(), build);
  EXPECT_EQ(host_exe_path(), build + "/skql_host");  // named there even before it is built
  EXPECT_EQ(host_missing_advice(),
            "skql_host is not built in " + build + ": build it (cmake --build " + build + " --target skql_host)");
  tree.write("build/release/skql_host", "host");
  EXPECT_EQ(host_exe_path(), build + "/skql_host");
  tree.write("build/release/launcher/ui/skql_host", "a copy");
  EXPECT_EQ(host_exe_path(), ui + "/skql_host");
  fs::remove(ui + "/skql_host");
  fs::create_directories(ui + "/skql_host");  // a folder of that name is no host
  EXPECT_EQ(host_exe_path(), build + "/skql_host");
}

// An installed launcher with a build tree's cache and a program named skql_host planted two
// folders up (or at its own folder's top) never starts that program: only the tree it was built
// in counts, and only when it runs from there.
TEST(Folders, NoOtherTreeLendsTheLauncherAHost) {
  game_tree tree;
  const build_place_scope place({tree.top() + "/build/release/launcher/ui", tree.top() + "/build/release", tree.top()});
  const std::string installed = tree.top() + "/opt/skql/lib/ui";
  fs::create_directories(installed);
  tree.write("opt/skql/CMakeCache.txt", "");
  tree.write("opt/skql/skql_host", "planted");
  tree.write("opt/skql/lib/ui/CMakeCache.txt", "");
  init_folders(installed.c_str());
  EXPECT_EQ(host_build_tree(), "");
  EXPECT_EQ(host_exe_path(), installed + "/skql_host");
  EXPECT_EQ(host_missing_advice(), "skql_host is missing next to the launcher in " + installed + ": put it there");
}

// With no work folder anywhere it looks, a launcher in its build tree keeps its data in the
// checkout (which its search reaches from launcher/ui on the next start); a launcher anywhere
// else in its own folder, as ever. A work folder found in the tree stays in use.
TEST(Folders, ALauncherInItsBuildTreeKeepsItsWorkFolderInTheCheckout) {
  game_tree tree;
  fs::remove_all(tree.work());
  const std::string checkout = tree.top() + "/src";
  const std::string ui = tree.top() + "/out/of/tree/launcher/ui";  // the checkout out of reach
  fs::create_directories(ui);
  fs::create_directories(checkout);
  const build_place_scope place({ui, tree.top() + "/out/of/tree", checkout});
  init_folders(ui.c_str());
  EXPECT_EQ(work_folder(), checkout + "/work");
  const std::string elsewhere = tree.top() + "/1/2/3/4/elsewhere";  // nothing above within reach
  fs::create_directories(elsewhere);
  init_folders(elsewhere.c_str());
  EXPECT_EQ(work_folder(), elsewhere + "/work");

  tree.make_folder("out/of/tree/launcher/ui/work");
  init_folders(ui.c_str());
  EXPECT_EQ(work_folder(), ui + "/work");
}

// The notice at start: where the folder is on the first start only; a `work` that is a file
// named whatever else holds.
TEST(Folders, TheWorkFolderNoticeSaysWhereAndWhatIsAtRisk) {
  game_tree tree;
  const build_place_scope place({"", "", ""});  // a build that names no place: no build folder to warn of
  init_folders(tree.app().c_str());
  const std::string work = tree.work();
  fs::remove(launcher_ini_path());
  EXPECT_EQ(work_folder_notice(), "Settings, profiles and saves are kept in " + work + ".");
  tree.write("work/launcher/launcher.ini", "check_updates=0\n");
  EXPECT_EQ(work_folder_notice(), "");
  tree.write("CMakeCache.txt", "");  // the work folder is inside some tree, not one of this checkout
  EXPECT_EQ(work_folder_notice(), "");

  fs::remove_all(work);
  const std::string deep = tree.top() + "/1/2/3/4/app";  // no work folder above within reach
  tree.write("1/2/3/4/app/work", "a file");
  init_folders(deep.c_str());
  EXPECT_EQ(work_folder_notice(), deep + "/work is a file, not a folder: no settings, profiles or saves can be "
                                         "kept until it is moved away.");
}

// The build-tree warning: a work folder that a clean of this launcher's checkout would take
// (inside its build folder, or a tree configured from it or the tree the launcher was built in)
// is warned of, with where to move it; one below any other CMakeCache.txt is not.
TEST(Folders, OnlyAWorkFolderInThisCheckoutsBuildFolderOrTreesIsWarnedOf) {
  struct Case {
    const char* name;
    const char* work;        // the game folder below top, holding work/
    const char* app;         // the launcher's folder below top
    const char* place_tree;  // the build's tree below top ("" none), its checkout is always top/src
    std::vector<std::pair<const char*, const char*>> caches;  // a CMakeCache.txt's folder, its home below top
    const char* at_risk;  // "" none; else the folder the warning names
    bool tree;
    const char* checkout = "src";  // the checkout the advice names
    bool crlf = false;             // the caches' lines end as a Windows build writes them
    const char* project = "skql";  // the project the caches name
    // The folders below top made checkouts of the project (the others a cache names are made
    // as empty folders).
    std::vector<const char*> checkouts = {"src"};
  };
  const Case CASES[] = {
      {"the checkout's own work folder", "src", "src/build/release/launcher/ui", "src/build/release",
       {{"src/build/release", "src"}}, "", false},
      {"in the build folder, in no tree", "src/build", "src/build/release/launcher/ui", "src/build/release",
       {{"src/build/release", "src"}}, "src/build", false},
      {"deep in the build folder", "src/build/old/saves", "src/build/old/saves/bin", "src/build/release", {}, "src/build", false},
      {"in the preset tree the launcher was built in", "src/build/release", "src/build/release/launcher/ui",
       "src/build/release", {{"src/build/release", "src"}}, "src/build/release", true},
      {"in a tree of this checkout out of the source", "out/tree", "out/tree/bin", "", {{"out/tree", "src"}}, "out/tree",
       true},
      {"a cache written on Windows", "out/tree", "out/tree/bin", "", {{"out/tree", "src"}}, "out/tree", true, "src", true},
      // The tree nearest the launcher's folder names its checkout; a cache further up does not.
      {"only the nearest tree above the launcher", "o/build", "o/build/t/ui", "", {{"o/build/t", "s2"}, {"o", "o"}}, "",
       false},
      {"in the build's own tree wherever it is", "b/w", "b/w/bin", "b", {{"b", ""}}, "b", true},
      {"below a stray CMakeCache.txt of nothing", "games", "games/bin", "src/build/release", {{"", ""}}, "", false},
      {"below a tree whose checkout is gone", "moved/build/x", "moved/build/x/bin", "src/build/release",
       {{"moved/build/x", "gone"}}, "", false},
      {"another checkout's build folder", "other/build", "other/build/bin", "src/build/release", {}, "", false},
      {"an in-source tree: the checkout itself", "src", "src/bin", "", {{"src", "src"}}, "", false},
      // A copy of a build tree (built elsewhere) knows its checkout from the tree it runs in.
      {"a copied tree's checkout, from where it runs", "co/build", "co/build/copy/ui", "elsewhere",
       {{"co/build/copy", "co"}}, "co/build", false, "co", false, "skql", {"src", "co"}},
      // A tree above the launcher names its checkout only when it is this project's and the
      // folder it names is a checkout of it.
      {"a copied tree naming an empty folder", "co/build", "co/build/copy/ui", "elsewhere",
       {{"co/build/copy", "elsewhere"}}, "", false},
      {"a copied tree naming its own folder's parent, no checkout", "x/build", "x/build/bin", "", {{"x/build", "x"}}, "",
       false},
      {"another project's tree", "co/build", "co/build/copy/ui", "elsewhere", {{"co/build/copy", "co"}}, "", false, "co",
       false, "other", {"src", "co"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    game_tree tree;
    fs::remove_all(tree.work());
    const std::string top = tree.top();
    fs::create_directories(top + "/src");
    fs::create_directories(top + "/other");
    const char* end = c.crlf ? "\r\n" : "\n";
    for (const auto& [folder, home] : c.caches) {
      const std::string named = *home ? top + "/" + home : std::string();
      if (*home && std::string(home) != "gone") fs::create_directories(named);
      tree.write(std::string(folder) + (*folder ? "/" : "") + "CMakeCache.txt",
                 std::string("# This is the CMakeCache file.") + end + "CMAKE_BUILD_TYPE:STRING=Release" + end +
                     "CMAKE_PROJECT_NAME:STATIC=" + c.project + end + "CMAKE_HOME_DIRECTORY:INTERNAL=" + named + end);
    }
    for (const char* checkout : c.checkouts)
      tree.write(std::string(checkout) + "/CMakeLists.txt",
                 std::string("cmake_minimum_required(VERSION 3.25)") + end + "project(" + c.project + " LANGUAGES C CXX)" + end);
    tree.make_folder(std::string(c.work) + "/work");
    tree.make_folder(c.app);
    tree.write(std::string(c.work) + "/work/launcher/launcher.ini", "check_updates=0\n");
    const std::string place_tree = *c.place_tree ? top + "/" + c.place_tree : std::string();
    const build_place_scope place({place_tree.empty() ? "" : place_tree + "/launcher/ui", place_tree, top + "/src"});
    init_folders((top + "/" + c.app).c_str());
    const std::string work = top + "/" + c.work + "/work";
    ASSERT_EQ(work_folder(), work);
    const BuildRisk risk = build_folder_holding(work);
    if (!*c.at_risk) {
      EXPECT_EQ(risk.folder, "");
      EXPECT_EQ(work_folder_notice(), "");
      continue;
    }
    const std::string folder = top + "/" + c.at_risk;
    EXPECT_EQ(risk.folder, folder);
    EXPECT_EQ(risk.tree, c.tree);
    const std::string what = c.tree ? "build tree" : "build folder";
    const std::string checkout = top + "/" + c.checkout;
    EXPECT_EQ(risk.checkout, checkout);
    const std::string warning = work + " is inside the " + what + " " + folder +
                                ": cleaning it deletes the saves with it. Move it out of the " + what + " (to " +
                                checkout + "/work).";
    EXPECT_EQ(work_folder_notice(), warning);
    fs::remove(work + "/launcher/launcher.ini");  // the first start: both, one after the other
    EXPECT_EQ(work_folder_notice(), "Settings, profiles and saves are kept in " + work + ". " + warning);
  }
}

// A cache names its checkout only on a line of its own ("CMAKE_HOME_DIRECTORY:INTERNAL=..."); a
// cache without that line, or with it inside another line, names none and warns of nothing.
TEST(Folders, ACacheNamesItsCheckoutOnlyOnALineOfItsOwn) {
  struct Case {
    const char* cache;
    bool names;  // it names top/src, a checkout of this project
  } const CASES[] = {
      {"", false},
      {"CMAKE_BUILD_TYPE:STRING=Release\n", false},
      {"#CMAKE_HOME_DIRECTORY:INTERNAL=@/src\n", false},
      {"X CMAKE_HOME_DIRECTORY:INTERNAL=@/src\n", false},
      {"X CMAKE_HOME_DIRECTORY:INTERNAL=@/other\nCMAKE_HOME_DIRECTORY:INTERNAL=@/src\n", true},
      {"CMAKE_HOME_DIRECTORY:INTERNAL=@/src\n", true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.cache);
    game_tree tree;
    fs::remove_all(tree.work());
    const std::string top = tree.top();
    tree.write("src/CMakeLists.txt", "project(skql LANGUAGES C CXX VERSION 0.3.2)\n");
    // The case's text first: a key at its very start, or one byte in, is tried as well.
    std::string text = std::string(c.cache) + "CMAKE_PROJECT_NAME:STATIC=skql\n";
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@')) text.replace(at, 1, top);
    tree.write("t/CMakeCache.txt", text);
    tree.make_folder("t/work");
    tree.make_folder("t/bin");
    const build_place_scope place({"", "", ""});
    init_folders((top + "/t/bin").c_str());
    ASSERT_EQ(work_folder(), top + "/t/work");
    EXPECT_EQ(build_folder_holding(work_folder()).folder, c.names ? top + "/t" : "");
  }
}

// A checkout of this project is a folder whose CMakeLists.txt declares it, on a line of its own.
TEST(Folders, ACheckoutIsOneWhoseCMakeListsDeclaresTheProject) {
  struct Case {
    const char* lists;  // "" no CMakeLists.txt
    bool checkout;
  } const CASES[] = {
      {"", false},
      {"project(skql LANGUAGES C CXX VERSION 0.3.2)\n", true},
      {"cmake_minimum_required(VERSION 3.25)\r\n  project( skql)\r\n", true},
      {"project(skql)", true},
      {"project(skqlx LANGUAGES C)\n", false},
      {"project(other)\nproject(skql)\n", false},  // the first declaration is the project's
      {"# project(skql)\n", false},
      {"add_subdirectory(skql)\n", false},
      {"cmake_minimum_required(VERSION 3.25)", false},  // a last line without its line feed
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.lists);
    game_tree tree;
    fs::remove_all(tree.work());
    const std::string top = tree.top();
    if (*c.lists) tree.write("co/CMakeLists.txt", c.lists);
    else fs::create_directories(top + "/co");
    tree.write("co/build/t/CMakeCache.txt", "CMAKE_PROJECT_NAME:STATIC=skql\nCMAKE_HOME_DIRECTORY:INTERNAL=" + top + "/co\n");
    tree.make_folder("co/build/work");
    tree.make_folder("co/build/t/bin");
    const build_place_scope place({"", "", ""});
    init_folders((top + "/co/build/t/bin").c_str());
    ASSERT_EQ(work_folder(), top + "/co/build/work");
    EXPECT_EQ(build_folder_holding(work_folder()).folder, c.checkout ? top + "/co/build" : "");
  }
}

// The launcher of this very build tree finds the host this tree built.
TEST(Folders, TheLauncherOfThisBuildFindsItsHost) {
  const fs::path host = SKQL_BUILT_HOST;
  if (!fs::exists(host)) GTEST_SKIP() << host << " is not built (a build without the whole game)";
  const std::string ui = (host.parent_path() / "launcher/ui").string();
  ASSERT_TRUE(fs::is_directory(ui));
  init_folders(ui.c_str());
  EXPECT_EQ(fs::path(host_exe_path()), host);
  EXPECT_EQ(fs::path(host_build_tree()), host.parent_path());
  init_folders(nullptr);
}

TEST(Folders, DerivedPaths) {
  game_tree tree;
  EXPECT_EQ(disc_file_path("ICON0.PNG"), tree.work() + "/root/disc/PSP_GAME/ICON0.PNG");
  EXPECT_EQ(profile_root(""), tree.work() + "/root");
  EXPECT_EQ(profile_root("Default"), tree.work() + "/root");
  EXPECT_EQ(profile_root("default"), tree.work() + "/profiles/default");
  LauncherSettings s;
  EXPECT_EQ(eboot_path(s), tree.work() + "/KVTE07342_EBOOT.BIN");
  s.eboot = "/elsewhere/e.bin";
  EXPECT_EQ(eboot_path(s), "/elsewhere/e.bin");
}

TEST(Folders, IsoPathFromIsoTxt) {
  struct Case {
    const char* file;
    const char* path;
  } const CASES[] = {
      {"/games/q.iso\r\n", "/games/q.iso"},
      {"\xEF\xBB\xBF/games/q.iso\n", "/games/q.iso"},
      {"\xEF\xBB\xBF\r\n", ""},
      {" /games/q.iso  \n\n", " /games/q.iso"},
      {"/games/q.iso\t\n", "/games/q.iso\t"},
      {"/a\n/b\n", "/a\n/b"},
      {"ab", "ab"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB", "\xEF\xBB"},  // two bytes: no mark to remove
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.file);
    game_tree tree;
    tree.write("work/iso.txt", c.file);
    EXPECT_EQ(iso_path(LauncherSettings{}), c.path);
  }
  game_tree tree;
  EXPECT_EQ(iso_path(LauncherSettings{}), "");  // no iso.txt
  tree.write("work/iso.txt", "/from/file.iso");
  LauncherSettings s;
  s.iso = "/from/setting.iso";
  EXPECT_EQ(iso_path(s), "/from/setting.iso");
}

TEST(Profiles, ListIsDefaultThenFoldersInByteOrder) {
  game_tree tree;
  EXPECT_EQ(list_profiles(), std::vector<std::string>{"Default"});
  tree.make_folder("work/profiles/b");
  tree.make_folder("work/profiles/A");
  tree.make_folder("work/profiles/a");
  tree.write("work/profiles/c.txt", "");
  fs::create_directory_symlink(tree.top() + "/work/profiles/b", tree.top() + "/work/profiles/B-link");
  EXPECT_EQ(list_profiles(), (std::vector<std::string>{"Default", "A", "B-link", "a", "b"}));
}

TEST(Profiles, CreateChecksTheNameAndCopiesFlash0) {
  game_tree tree;
  std::string error;
  for (const std::string& bad : {std::string(33, 'x'), std::string("a.b"), std::string("Default"), std::string(""),
                                 std::string("../up"), std::string("a/b"), std::string("tab\t")}) {
    SCOPED_TRACE(bad);
    error.clear();
    EXPECT_FALSE(create_profile(bad, &error));
    EXPECT_EQ(error, "Use up to 32 letters, digits, spaces, - or _.");
  }
  EXPECT_TRUE(create_profile(std::string(32, 'x'), &error));
  EXPECT_TRUE(create_profile("az AZ 09 -_", &error));  // every kind of character, edges included
  EXPECT_TRUE(create_profile("default", &error));
  EXPECT_TRUE(fs::is_directory(tree.work() + "/profiles/default/ms/PSP/SAVEDATA"));
  EXPECT_FALSE(fs::exists(tree.work() + "/profiles/default/flash0"));
  EXPECT_FALSE(create_profile("default", &error));
  EXPECT_EQ(error, "That profile exists already.");
  tree.write("work/profiles/file one", "");
  EXPECT_FALSE(create_profile("file one", &error));
  EXPECT_EQ(error, "That profile exists already.");

  tree.write("work/root/flash0/font/ltn0.pgf", "font");
  EXPECT_TRUE(create_profile("Two_2-b", &error));
  EXPECT_EQ(launcher_test::read_all(tree.work() + "/profiles/Two_2-b/flash0/font/ltn0.pgf"), "font");
}

TEST(Profiles, DeleteKeepsDefaultAndNeverLeavesTheProfilesFolder) {
  game_tree tree;
  std::string error;
  EXPECT_FALSE(delete_profile("Default", &error));
  EXPECT_EQ(error, "The Default profile stays.");
  EXPECT_FALSE(delete_profile("", &error));
  EXPECT_EQ(error, "The Default profile stays.");
  EXPECT_TRUE(delete_profile("never-made", &error));

  tree.write("work/root/keep", "default profile data");
  tree.write("work/keep", "work data");
  tree.write("outside/keep", "outside");
  for (const char* hostile : {"..", ".", "../..", "../root", "../../outside", "a/../..", "/", "x\\..\\.."}) {
    SCOPED_TRACE(hostile);
    error.clear();
    EXPECT_FALSE(profile_name_is_safe(hostile));
    EXPECT_EQ(profile_root(hostile), tree.work() + "/root");
    EXPECT_FALSE(delete_profile(hostile, &error));
    EXPECT_EQ(error, "That is not a profile name.");
  }
  EXPECT_EQ(launcher_test::read_all(tree.work() + "/root/keep"), "default profile data");
  EXPECT_EQ(launcher_test::read_all(tree.work() + "/keep"), "work data");
  EXPECT_EQ(launcher_test::read_all(tree.top() + "/outside/keep"), "outside");

  // A profile that is a link: the link goes, what it points at stays.
  tree.make_folder("work/profiles");
  fs::create_directory_symlink(tree.top() + "/outside", tree.work() + "/profiles/linked");
  EXPECT_TRUE(delete_profile("linked", &error));
  EXPECT_FALSE(fs::exists(tree.work() + "/profiles/linked"));
  EXPECT_EQ(launcher_test::read_all(tree.top() + "/outside/keep"), "outside");

  ASSERT_TRUE(create_profile("gone", &error));
  tree.write("work/profiles/gone/ms/PSP/SAVEDATA/KVTE07342DATA00/DATA.BIN", "save");
  EXPECT_TRUE(delete_profile("gone", &error));
  EXPECT_FALSE(fs::exists(tree.work() + "/profiles/gone"));
  EXPECT_EQ(list_profiles(), std::vector<std::string>{"Default"});
}

// A profiles folder that is a link out of the work folder is not followed: nothing is listed,
// made or deleted through it, and the game is not started on a profile below it; each says why.
TEST(Profiles, AProfilesFolderLinkedOutOfTheWorkFolderIsNotFollowed) {
  game_tree tree;
  tree.write("outside/kept/ms/PSP/SAVEDATA/KVTE07342DATA00/DATA.BIN", "save");
  fs::create_directory_symlink(tree.top() + "/outside", tree.work() + "/profiles");
  const std::string why = "work/profiles leads out of the work folder (a link): it is not followed";
  EXPECT_EQ(list_profiles(), std::vector<std::string>{"Default"});
  std::string error;
  EXPECT_FALSE(create_profile("fresh", &error));
  EXPECT_EQ(error, why);
  EXPECT_FALSE(fs::exists(tree.top() + "/outside/fresh"));
  error.clear();
  EXPECT_FALSE(delete_profile("kept", &error));
  EXPECT_EQ(error, why);
  EXPECT_EQ(launcher_test::read_all(tree.top() + "/outside/kept/ms/PSP/SAVEDATA/KVTE07342DATA00/DATA.BIN"), "save");
  EXPECT_EQ(profile_problem("kept"), why);
  EXPECT_EQ(profile_problem("Default"), "");
  EXPECT_EQ(profile_problem(".."), "");  // not a profile name: its root is the Default one's

  // A dangling link leads nowhere inside either; a link to a folder inside the work folder is
  // followed as ever.
  fs::remove(tree.work() + "/profiles");
  fs::create_directory_symlink(tree.top() + "/nowhere", tree.work() + "/profiles");
  EXPECT_EQ(profile_problem("kept"), why);
  fs::remove(tree.work() + "/profiles");
  tree.make_folder("work/real_profiles/inside");
  fs::create_directory_symlink(tree.work() + "/real_profiles", tree.work() + "/profiles");
  EXPECT_EQ(profile_problem("inside"), "");
  EXPECT_EQ(list_profiles(), (std::vector<std::string>{"Default", "inside"}));
  EXPECT_TRUE(create_profile("made", &error)) << error;
  EXPECT_TRUE(fs::is_directory(tree.work() + "/real_profiles/made/ms/PSP/SAVEDATA"));
}

TEST(Files, ExistsReadAndAtomicWrite) {
  game_tree tree;
  tree.make_folder("dir");
  EXPECT_FALSE(file_exists(tree.top() + "/dir"));
  EXPECT_FALSE(file_exists(tree.top() + "/none"));
  EXPECT_EQ(read_file(tree.top() + "/none"), "");

  const std::string path = tree.top() + "/new/deep/file.txt";
  ASSERT_TRUE(write_file(path, std::string("a\0b\r\n", 5)));
  EXPECT_TRUE(file_exists(path));
  EXPECT_EQ(read_file(path), std::string("a\0b\r\n", 5));
  ASSERT_TRUE(write_file(path, "short"));
  EXPECT_EQ(read_file(path), "short");  // replaced whole, nothing of the longer content left
  ASSERT_TRUE(write_file(path, "1"));
  EXPECT_EQ(read_file(path), "1");
  ASSERT_TRUE(write_file(path, ""));
  EXPECT_TRUE(file_exists(path));
  EXPECT_EQ(read_file(path), "");
  EXPECT_NE(launcher_test::file_mode(path) & 0044u, 0u) << "umask 077 in this shell?";
  ASSERT_TRUE(write_file(path, "secret", true));
  EXPECT_EQ(launcher_test::file_mode(path), 0600u);
  EXPECT_EQ(read_file(path), "secret");
  // No temporary file stays behind.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(tree.top() + "/new/deep")) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1);
  EXPECT_FALSE(write_file(tree.top() + "/dir", "over a folder"));
}

TEST(Files, UrlForOpen) {
  struct Case {
    const char* target;
    const char* url;
  } const CASES[] = {
      {"https://example.invalid/x", "https://example.invalid/x"},
      {"a://", "a://"},
      {"://", "://"},
      {"a:", "file:///a:"},
      {"/home/u/work", "file:///home/u/work"},
      {"C:/Games/work", "file:///C:/Games/work"},
      {"", "file:///"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(url_for_open(c.target), c.url);
  }
}

}  // namespace
}  // namespace launcher
