#include "launcher/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "host/platform/file.h"
#include "host/platform/url_opener.h"
#include "launcher/settings.h"

namespace launcher {

namespace fs = std::filesystem;

namespace {

constexpr int WORK_SEARCH_LEVELS = 6;  // the application folder and its five nearest ancestors
constexpr std::size_t PROFILE_NAME_MAX = 32;
constexpr char DEFAULT_PROFILE[] = "Default";

std::string s_app_folder = ".";
std::string s_game_folder = ".";

// The build names these (absolute) for the launcher it makes; a build that names none has no
// build tree to look in.
#ifndef SKQL_LAUNCHER_BUILD_FOLDER
#define SKQL_LAUNCHER_BUILD_FOLDER ""
#define SKQL_LAUNCHER_BUILD_TREE ""
#define SKQL_LAUNCHER_SOURCE_FOLDER ""
#endif
BuildPlace s_build_place{SKQL_LAUNCHER_BUILD_FOLDER, SKQL_LAUNCHER_BUILD_TREE, SKQL_LAUNCHER_SOURCE_FOLDER};

bool is_folder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(native_path(path), ec);
}

bool exists_at_all(const std::string& path) {
  std::error_code ec;
  return fs::exists(native_path(path), ec);
}

std::string strip_trailing_separators(std::string path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

std::string parent_of(const std::string& path) {
  const std::string parent = utf8_path(native_path(path).parent_path());
  return parent.empty() ? path : parent;
}

bool valid_new_profile_name(const std::string& name) {
  if (name.empty() || name.size() > PROFILE_NAME_MAX || name == DEFAULT_PROFILE) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_';
  });
}

}  // namespace

std::filesystem::path native_path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8_path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string join_path(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

BuildPlace build_place() { return s_build_place; }
void set_build_place(const BuildPlace& place) { s_build_place = place; }

namespace {

// True when the launcher runs from the folder its build made it in (the same folder by another
// name counts too: a link, a trailing separator).
bool runs_in_its_build_tree() {
  if (s_build_place.launcher_folder.empty()) return false;
  std::error_code ec;
  return fs::equivalent(native_path(s_app_folder), native_path(s_build_place.launcher_folder), ec) && !ec;
}

}  // namespace

void init_folders(const char* base_path) {
  s_app_folder = strip_trailing_separators(base_path ? base_path : ".");
  if (s_app_folder.empty()) s_app_folder = "/";  // the base path was the file-system root
  s_game_folder = s_app_folder;
  std::string candidate = s_app_folder;
  for (int level = 0; level < WORK_SEARCH_LEVELS; ++level) {
    if (is_folder(join_path(candidate, "work"))) {
      s_game_folder = candidate;
      return;
    }
    const std::string parent = parent_of(candidate);
    if (parent == candidate) break;
    candidate = parent;
  }
  // A work folder made inside the build tree would go when the tree is cleaned, the saves with
  // it: a launcher in its build tree keeps its data in the checkout it was built from.
  if (runs_in_its_build_tree() && !s_build_place.source.empty() && is_folder(s_build_place.source))
    s_game_folder = strip_trailing_separators(s_build_place.source);
}

std::string app_folder() { return s_app_folder; }
std::string game_folder() { return s_game_folder; }
std::string work_folder() { return join_path(s_game_folder, "work"); }
std::string launcher_folder() { return join_path(work_folder(), "launcher"); }
std::string launcher_ini_path() { return join_path(launcher_folder(), "launcher.ini"); }
namespace {

// A build tree's top holds its cache of settings.
bool is_build_tree(const std::string& folder) { return file_exists(join_path(folder, "CMakeCache.txt")); }

bool same_folder(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  return fs::equivalent(native_path(a), native_path(b), ec) && !ec;
}

// The value of a cache's entry `key` ("NAME:TYPE="), on a line of its own ("" without one).
std::string cache_entry(const std::string& cache, const std::string& key) {
  for (std::size_t at = cache.find(key); at != std::string::npos; at = cache.find(key, at + 1)) {
    if (at > 0 && cache[at - 1] != '\n') continue;
    const std::size_t begin = at + key.size();
    std::string value = cache.substr(begin, cache.find('\n', begin) - begin);
    while (!value.empty() && value.back() == '\r') value.pop_back();
    return value;
  }
  return std::string();
}

// The checkout a build tree was configured from, as its cache names it ("" when it names none).
std::string tree_checkout(const std::string& tree) {
  return cache_entry(read_file(join_path(tree, "CMakeCache.txt")), "CMAKE_HOME_DIRECTORY:INTERNAL=");
}

// This project's name, as its top CMakeLists.txt declares it and its build trees' caches repeat.
constexpr char PROJECT_NAME[] = "skql";

// Whether the folder is a checkout of this project: its CMakeLists.txt declares the project.
bool is_project_checkout(const std::string& folder) {
  const std::string text = read_file(join_path(folder, "CMakeLists.txt"));
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::size_t at = text.find_first_not_of(" \t", begin);
    if (at < end && text.compare(at, 8, "project(") == 0) {
      at = text.find_first_not_of(" \t", at + 8);
      const std::size_t name_end = at < end ? text.find_first_of(" \t\r)", at) : std::string::npos;
      return name_end != std::string::npos && name_end <= end && text.compare(at, name_end - at, PROJECT_NAME) == 0;
    }
    begin = end + 1;
  }
  return false;
}

// The checkout a tree of this project's was configured from, "" when its cache names none or
// the folder it names is no checkout of this project (a cache of another project, a folder that
// was emptied or is another one by now).
std::string project_tree_checkout(const std::string& tree) {
  const std::string cache = read_file(join_path(tree, "CMakeCache.txt"));
  if (cache_entry(cache, "CMAKE_PROJECT_NAME:STATIC=") != PROJECT_NAME) return std::string();
  const std::string home = cache_entry(cache, "CMAKE_HOME_DIRECTORY:INTERNAL=");
  return !home.empty() && is_project_checkout(home) ? home : std::string();
}

// An absolute path as it is written (the folders a message names keep the separators of the
// path they were found from); a relative one made absolute.
std::string absolute_folder(const std::string& path) {
  if (native_path(path).is_absolute()) return strip_trailing_separators(path);
  std::error_code ec;
  const fs::path absolute = fs::absolute(native_path(path), ec);
  return strip_trailing_separators(ec ? path : utf8_path(absolute.lexically_normal()));
}

// The checkouts this launcher belongs to: the one its build names, and the one whose build tree
// holds the folder the launcher runs from (a copy of a build tree knows its checkout so). The
// second counts only when that tree is one of this project's and the folder it names is still a
// checkout of it: any other CMakeCache.txt above the launcher says nothing of where it belongs.
std::vector<std::string> own_checkouts() {
  std::vector<std::string> out;
  if (!s_build_place.source.empty()) out.push_back(strip_trailing_separators(s_build_place.source));
  for (std::string folder = absolute_folder(s_app_folder); !folder.empty();) {
    if (is_build_tree(folder)) {
      const std::string home = project_tree_checkout(folder);
      if (!home.empty()) out.push_back(strip_trailing_separators(home));
      break;
    }
    const std::string parent = parent_of(folder);
    if (parent == folder) break;
    folder = parent;
  }
  return out;
}

}  // namespace

std::string host_build_tree() {
  // Only the tree this launcher was built in: a CMakeCache.txt beside some other copy of it
  // (an installed one) says nothing of what the program of that name there is.
  if (!runs_in_its_build_tree() || !is_build_tree(s_build_place.tree)) return std::string();
  return strip_trailing_separators(s_build_place.tree);
}

BuildRisk build_folder_holding(const std::string& path) {
  const std::vector<std::string> checkouts = own_checkouts();
  if (checkouts.empty()) return {};
  for (std::string folder = absolute_folder(path); !folder.empty();) {
    if (is_build_tree(folder)) {
      if (same_folder(folder, s_build_place.tree)) return {folder, true, checkouts.front()};
      const std::string home = tree_checkout(folder);
      // An in-source build's tree is the checkout itself, which the advice would name again.
      for (const std::string& checkout : checkouts)
        if (same_folder(home, checkout) && !same_folder(folder, checkout)) return {folder, true, checkout};
    }
    for (const std::string& checkout : checkouts)
      if (same_folder(folder, join_path(checkout, "build"))) return {folder, false, checkout};
    const std::string parent = parent_of(folder);
    if (parent == folder) break;
    folder = parent;
  }
  return {};
}

std::string work_folder_notice() {
  const std::string work = work_folder();
  if (exists_at_all(work) && !is_folder(work))
    return work + " is a file, not a folder: no settings, profiles or saves can be kept until it is moved away.";
  std::string notice;
  if (!exists_at_all(launcher_ini_path())) notice = "Settings, profiles and saves are kept in " + work + ".";
  const BuildRisk risk = build_folder_holding(work);
  if (!risk.folder.empty()) {
    if (!notice.empty()) notice += ' ';
    const char* what = risk.tree ? "build tree" : "build folder";
    notice += work + " is inside the " + what + " " + risk.folder + ": cleaning it deletes the saves with it. Move it out of the " +
              what + " (to " + join_path(risk.checkout, "work") + ").";
  }
  return notice;
}

std::string host_exe_path() {
  const std::string beside = join_path(s_app_folder, HOST_PROGRAM_NAME);
  if (file_exists(beside)) return beside;
  const std::string tree = host_build_tree();
  return tree.empty() ? beside : join_path(tree, HOST_PROGRAM_NAME);
}

std::string host_missing_advice() {
  const std::string tree = host_build_tree();
  if (!tree.empty())
    return std::string(HOST_PROGRAM_NAME) + " is not built in " + tree + ": build it (cmake --build " + tree +
           " --target skql_host)";
  return std::string(HOST_PROGRAM_NAME) + " is missing next to the launcher in " + s_app_folder + ": put it there";
}

std::string eboot_path(const LauncherSettings& settings) {
  if (!settings.eboot.empty()) return settings.eboot;
  return join_path(work_folder(), "KVTE07342_EBOOT.BIN");
}

std::string iso_path(const LauncherSettings& settings) {
  if (!settings.iso.empty()) return settings.iso;
  std::string text = read_file(join_path(work_folder(), "iso.txt"));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  if (text.size() > 2 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

std::string disc_file_path(const std::string& file_name) {
  const std::string root = join_path(work_folder(), "root");
  // The disc's files are the root's: one that a link leads out of the root is none of them.
  if (platform::resolve_in_folder(root, "disc/PSP_GAME/" + file_name).status == platform::tree_status::outside)
    return std::string();
  return join_path(join_path(root, "disc/PSP_GAME"), file_name);
}

bool profile_name_is_safe(const std::string& name) {
  if (name.empty() || name == DEFAULT_PROFILE) return true;
  if (name == "." || name == "..") return false;
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string profile_root(const std::string& name) {
  if (name.empty() || name == DEFAULT_PROFILE || !profile_name_is_safe(name)) return join_path(work_folder(), "root");
  return join_path(join_path(work_folder(), "profiles"), name);
}

namespace {

std::string profiles_folder_problem() {
  // The profiles are the work folder's: a link that leads work/profiles elsewhere is not
  // followed, so no listing, creation or deletion reaches what it points at.
  if (platform::resolve_in_folder(work_folder(), "profiles").status == platform::tree_status::outside)
    return "work/profiles leads out of the work folder (a link): it is not followed";
  return std::string();
}

}  // namespace

std::string profile_problem(const std::string& name) {
  // Those names are the Default profile's folder (profile_root): never below work/profiles.
  if (name.empty() || name == DEFAULT_PROFILE || !profile_name_is_safe(name)) return std::string();
  return profiles_folder_problem();
}

std::vector<std::string> list_profiles() {
  std::vector<std::string> names;
  if (!profiles_folder_problem().empty()) return {DEFAULT_PROFILE};
  std::error_code ec;
  fs::directory_iterator it(native_path(join_path(work_folder(), "profiles")), ec);
  // A failing entry or step ends the listing with what was read; it never throws.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code type_ec;
    if (it->is_directory(type_ec)) names.push_back(utf8_path(it->path().filename()));
  }
  std::sort(names.begin(), names.end());
  names.insert(names.begin(), DEFAULT_PROFILE);
  return names;
}

bool create_profile(const std::string& name, std::string* error) {
  if (!valid_new_profile_name(name)) {
    *error = "Use up to 32 letters, digits, spaces, - or _.";
    return false;
  }
  *error = profiles_folder_problem();
  if (!error->empty()) return false;
  const std::string folder = profile_root(name);
  if (exists_at_all(folder)) {
    *error = "That profile exists already.";
    return false;
  }
  std::error_code ec;
  fs::create_directories(native_path(join_path(folder, "ms/PSP/SAVEDATA")), ec);
  if (ec) {
    *error = ec.message();
    return false;
  }
  const std::string flash0 = join_path(profile_root(DEFAULT_PROFILE), "flash0");
  if (is_folder(flash0)) {
    std::error_code copy_ec;
    fs::copy(native_path(flash0), native_path(join_path(folder, "flash0")), fs::copy_options::recursive, copy_ec);
  }
  return true;
}

bool delete_profile(const std::string& name, std::string* error) {
  if (name.empty() || name == DEFAULT_PROFILE) {
    *error = "The Default profile stays.";
    return false;
  }
  if (!profile_name_is_safe(name)) {
    *error = "That is not a profile name.";
    return false;
  }
  *error = profile_problem(name);
  if (!error->empty()) return false;
  std::error_code ec;
  // remove_all removes a link in the profiles folder, never what it points to.
  fs::remove_all(native_path(profile_root(name)), ec);
  if (ec) {
    *error = ec.message();
    return false;
  }
  return true;
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(native_path(path), ec);
}

std::string read_file(const std::string& path) {
  // The launcher's files are small texts (settings, bindings, cheats, a run's log): a file past
  // this is none of them, and is not read into memory.
  constexpr std::uint64_t TEXT_FILE_MAX_BYTES = 64 << 20;
  std::string why;
  auto bytes = platform::read_file_limited(path, TEXT_FILE_MAX_BYTES, &why);
  if (!bytes) return std::string();
  return std::string(bytes->begin(), bytes->end());
}

bool write_file(const std::string& path, const std::string& text, bool owner_only) {
  const fs::path parent = native_path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
  }
  return platform::write_file_replace(path, text.data(), text.size(),
                                      owner_only ? platform::file_access::owner_only : platform::file_access::everyone);
}

std::string url_for_open(const std::string& target) {
  if (target.size() > 2 && target.find("://") != std::string::npos) return target;
  // An absolute path already brings the slash that starts a local file URL's path.
  if (!target.empty() && target[0] == '/') return "file://" + target;
  return "file:///" + target;
}

void open_url(const std::string& target) { platform::open_url(url_for_open(target)); }

}  // namespace launcher
