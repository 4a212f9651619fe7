// The launcher's folders and the paths below them, profiles, and its whole-file reads and
// writes. The two folder texts are set by init_folders before other threads exist and only read
// afterwards; every other function here may run on any thread (none keeps state).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace launcher {

struct LauncherSettings;

// A launcher path (UTF-8) as the file-system library takes it (made wide on Windows), and a
// library path back as UTF-8: every std::filesystem call goes through these.
std::filesystem::path native_path(const std::string& utf8);
std::string utf8_path(const std::filesystem::path& path);

// The host program's file name in the application folder.
#ifdef _WIN32
inline constexpr char HOST_PROGRAM_NAME[] = "skql_host.exe";
#else
inline constexpr char HOST_PROGRAM_NAME[] = "skql_host";
#endif

// Where this launcher was built (absolute paths, all "" for a build that names none): the
// folder the build makes it in, the top of that build tree and the checkout it was built from.
// Only a launcher that runs from that very folder counts as running in its build tree.
struct BuildPlace {
  std::string launcher_folder;
  std::string tree;
  std::string source;
};
BuildPlace build_place();
// Replaces this build's place (tests: a tree of their own). Call before init_folders.
void set_build_place(const BuildPlace& place);

// Finds the folders from the launcher executable's folder (null: "."): the game folder is the
// nearest of that folder and its five nearest ancestors that holds a folder "work". When none
// does and the launcher runs in its build tree, the game folder is the checkout it was built
// from (so the saves outlive the build tree); elsewhere it is the launcher's folder.
void init_folders(const char* base_path);

std::string app_folder();
std::string game_folder();
std::string work_folder();
std::string launcher_folder();
std::string launcher_ini_path();
// The host program: the one beside the launcher, else, for a launcher that runs in the build
// tree it was built in (whose top holds CMakeCache.txt), the host that tree builds; beside the
// launcher when neither is there.
std::string host_exe_path();
// The top of the build tree the launcher was built in when it runs from there, else "".
std::string host_build_tree();
// The folder a build's clean would take `path` with, nearest first: a build tree of this
// launcher's checkout (the tree it was built in, or a folder whose CMakeCache.txt names that
// checkout as its source) or the checkout's build folder. This launcher's checkouts are the one
// its build names and the one whose build tree holds the folder it runs from, when that tree's
// cache is one of this project's and names a folder that is a checkout of it (its CMakeLists.txt
// declares the project); a CMakeCache.txt of anything else is not looked at. `folder` is ""
// when nothing of the kind holds `path`.
struct BuildRisk {
  std::string folder;
  bool tree = false;  // a build tree; false: the checkout's build folder
  std::string checkout;
};
BuildRisk build_folder_holding(const std::string& path);
// What the launcher says of its work folder when it starts, "" for nothing: a `work` that is
// not a folder (nothing can be kept), a work folder inside a build tree or build folder of its
// checkout (cleaning it deletes the saves), and on the first start (no launcher.ini yet) where
// the folder is.
std::string work_folder_notice();
// What to do when host_exe_path names no file, for where the launcher runs from.
std::string host_missing_advice();
// The `eboot` setting, else work/KVTE07342_EBOOT.BIN.
std::string eboot_path(const LauncherSettings& settings);
// The `iso` setting, else the text of work/iso.txt without trailing line ends and blanks or a
// leading byte-order mark ("" without the file).
std::string iso_path(const LauncherSettings& settings);
// work/root/disc/PSP_GAME/<file_name>; "" when a link leads it out of work/root.
std::string disc_file_path(const std::string& file_name);

// True when `name` can name a profile folder: "" and "Default" (the Default profile), or a
// single path component that is not "." or "..". Nothing else reaches the file system as a
// profile, so no profile name leads outside the profiles folder.
bool profile_name_is_safe(const std::string& name);
// work/root for "" and "Default"; work/profiles/<name> for a safe name; for any other name the
// Default profile's folder as well (callers that delete check the name first).
std::string profile_root(const std::string& name);
// Why the profile `name` cannot be used, "" when it can: its folder would be below a profiles
// folder that a link leads out of the work folder (never followed). The Default profile and
// names that are not safe (whose root is the Default profile's) have none.
std::string profile_problem(const std::string& name);
// "Default", then the folders under work/profiles in byte order (only "Default" when the
// profiles folder leads out of the work folder).
std::vector<std::string> list_profiles();
bool create_profile(const std::string& name, std::string* error);
bool delete_profile(const std::string& name, std::string* error);

// True for an existing regular file (links followed); a folder gives false.
bool file_exists(const std::string& path);
// The file's bytes, or "" when it cannot be read: not a regular file, or larger than 64 MiB.
std::string read_file(const std::string& path);
// Creates the parent folders (failures ignored) and replaces the file atomically: readers see
// the old or the new content, never a part. `owner_only` makes a file only its owner can read.
bool write_file(const std::string& path, const std::string& text, bool owner_only = false);

// The text handed to the desktop's opener: a web address (longer than two characters, holding
// "://") unchanged, anything else as "file:///" + the text.
std::string url_for_open(const std::string& target);
void open_url(const std::string& target);

// Path joining with the platform's separator.
std::string join_path(const std::string& a, const std::string& b);

}  // namespace launcher
