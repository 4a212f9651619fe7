// The parts of the file helpers that the POSIX and Win32 backends share: whole-file reads, the
// open-file functions over the C library's streams, directory listings over the directory
// searches, the names of the replacing writers' temporary files and the folder-confined lookups.
#include "host/platform/file.h"

#include "host/platform/file_internal.h"
#include "host/platform/process.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

namespace platform {

bool write_file_atomic(const std::string& path, const void* bytes, std::size_t size, std::string* why) {
  return write_file_replace(path, bytes, size, replace_options{}, why);
}

bool write_file_replace(const std::string& path, const void* bytes, std::size_t size, file_access access) {
  replace_options options;
  options.access = access;
  return write_file_replace(path, bytes, size, options, nullptr);
}

bool write_file_replace(const std::string& path, const void* bytes, std::size_t size, const replace_options& options) {
  return write_file_replace(path, bytes, size, options, nullptr);
}

std::string replace_temp_stem(const std::string& path, bool hidden) {
  if (!hidden) return path;
  const std::size_t slash = path.find_last_of(PATH_SEPARATORS);
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, base) + "." + path.substr(base);
}

std::string temp_name(const std::string& stem, unsigned long process) {
  static std::atomic<unsigned> s_temp_serial{0};
  return stem + "." + std::to_string(process) + "." + std::to_string(s_temp_serial.fetch_add(1)) + TEMP_SUFFIX;
}

namespace {
std::mutex s_temps_lock;
std::condition_variable s_temps_ended;
std::vector<temp_in_flight*> s_temps;  // under s_temps_lock
bool s_temps_closed = false;           // under s_temps_lock; set once, for good
}  // namespace

temp_in_flight::temp_in_flight() {
  const std::lock_guard<std::mutex> hold(s_temps_lock);
  admitted_ = !s_temps_closed;
  if (admitted_) s_temps.push_back(this);
}

temp_in_flight::~temp_in_flight() {
  if (!admitted_) return;
  const std::lock_guard<std::mutex> hold(s_temps_lock);
  s_temps.erase(std::find(s_temps.begin(), s_temps.end(), this));
  s_temps_ended.notify_all();
}

void temp_in_flight::name(const std::string& path) {
  const std::lock_guard<std::mutex> hold(s_temps_lock);
  path_ = path;
  folder_ = nullptr;
}

void temp_in_flight::name_in(held_folder* d, const std::string& name) {
  const std::lock_guard<std::mutex> hold(s_temps_lock);
  path_ = name;
  folder_ = d;
}

void end_temps_in_flight(std::uint64_t wait_us) {
  std::unique_lock<std::mutex> hold(s_temps_lock);
  s_temps_closed = true;
  s_temps_ended.wait_for(hold, std::chrono::microseconds(wait_us), [] { return s_temps.empty(); });
  // A writer still at work loses its file: its rename then fails, its target untouched. A file
  // already renamed is no longer there under its temporary name, and nothing else takes that name.
  for (const temp_in_flight* t : s_temps) {
    if (t->folder_) {
      remove_in(t->folder_, t->path_, false, nullptr);
    } else {
      remove_file(t->path_);
    }
  }
}

std::vector<std::string> list_directory(const std::string& path) {
  std::vector<std::string> names;
  dir_search* d = dir_open(path);
  if (!d) return names;
  std::string n;
  while (dir_next(d, &n))
    if (n != "." && n != "..") names.push_back(n);
  dir_close(d);
  std::sort(names.begin(), names.end());
  return names;
}

file_handle* file_create_unique(const std::string& stem, const std::string& suffix, std::string* path, std::string* why) {
  for (int n = 1; n <= UNIQUE_NAME_TRIES; ++n) {
    *path = n == 1 ? stem + suffix : stem + "-" + std::to_string(n) + suffix;
    bool taken = false;
    file_handle* f = create_new_stream(*path, &taken, why);
    if (!taken) return f;
  }
  *why = "every name up to " + std::to_string(UNIQUE_NAME_TRIES) + " is taken";
  return nullptr;
}

namespace {
void switch_direction(file_handle* f, char next) {
  if (f->last != 0 && f->last != next) stream_seek(f->stream, 0, SEEK_CUR);
  f->last = next;
}
}  // namespace

bool file_close(file_handle* f) {
  if (!f) return true;
  const bool ok = std::fclose(f->stream) == 0;
  delete f;
  return ok;
}

std::size_t file_read(file_handle* f, void* out, std::size_t size) {
  if (size == 0) return 0;
  switch_direction(f, 'r');
  return std::fread(out, 1, size, f->stream);
}

std::size_t file_write(file_handle* f, const void* bytes, std::size_t size) {
  if (size == 0) return 0;
  switch_direction(f, 'w');
  return std::fwrite(bytes, 1, size, f->stream);
}

bool file_error(file_handle* f) { return std::ferror(f->stream) != 0; }

bool file_flush(file_handle* f) { return std::fflush(f->stream) == 0; }

std::int64_t file_seek(file_handle* f, std::int64_t offset, int whence) {
  const int w = whence == 1 ? SEEK_CUR : whence == 2 ? SEEK_END : SEEK_SET;
  if (stream_seek(f->stream, offset, w) != 0) return -1;
  f->last = 0;
  return stream_tell(f->stream);
}

bool file_read_at(file_handle* f, std::uint64_t offset, void* out, std::size_t size) {
  if (offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
  if (stream_seek(f->stream, static_cast<std::int64_t>(offset), SEEK_SET) != 0) return false;
  f->last = 'r';
  return std::fread(out, 1, size, f->stream) == size;
}

std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) {
  std::string why;
  return read_file_limited(path, UINT64_MAX, &why);
}

std::optional<std::vector<std::uint8_t>> read_file_limited(const std::string& path, std::uint64_t limit,
                                                           std::string* why) {
  std::uint64_t size = 0;
  file_handle* f = file_open_regular(path, &size, why);
  if (!f) return std::nullopt;
  const auto too_large = [&] {
    *why = "it is larger than " + std::to_string(limit) + " bytes";
    file_close(f);
    return std::nullopt;
  };
  if (size > limit) return too_large();
  // Read to the end rather than to the size seen at the open: a file may still be growing (a
  // log), and the limit holds for what is read.
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(size));
  std::uint8_t buf[65536];
  for (;;) {
    const std::size_t n = file_read(f, buf, sizeof buf);
    if (out.size() + n > limit) return too_large();
    out.insert(out.end(), buf, buf + n);
    if (n < sizeof buf) break;
  }
  const bool failed = file_error(f);
  file_close(f);
  if (failed) {
    *why = "a read failed";
    return std::nullopt;
  }
  return out;
}

bool is_hidden_replace_temp(const std::string& name) {
  // ".<name>.<pid>.<n>.tmp": two dot-separated runs of digits before the suffix.
  const std::size_t suffix = sizeof TEMP_SUFFIX - 1;
  if (name.size() < 1 + suffix || name[0] != '.' || name.compare(name.size() - suffix, suffix, TEMP_SUFFIX) != 0)
    return false;
  std::size_t end = name.size() - suffix;
  for (int run = 0; run < 2; ++run) {
    std::size_t begin = end;
    while (begin > 0 && name[begin - 1] >= '0' && name[begin - 1] <= '9') --begin;
    if (begin == end || begin < 2 || name[begin - 1] != '.') return false;
    end = begin - 1;
  }
  return end >= 2;  // '.' and at least one character of the name
}

std::vector<std::string> split_relative(const std::string& path) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at <= path.size();) {
    std::size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    if (slash > at) names.push_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  return names;
}

bool ascii_iequal(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

namespace {

std::string fold_case(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

// The folders listed for lookups that ignore case: each folder's names by their upper-case
// form (the smallest by byte order where several fold alike), kept while the folder's change
// stamp stays the same, so a lookup in a large folder lists it once rather than every time.
// A listing made while the folder's last change is too recent to be told apart from a later
// one (file times have a coarse grain) is used once and not kept. At most FOLDED_FOLDERS_MAX
// folders are kept, the least recently used dropped. Any thread may look up: one mutex.
constexpr std::size_t FOLDED_FOLDERS_MAX = 32;
constexpr std::int64_t FOLDED_RACY_NS = 100'000'000;  // 0.1 s
struct folded_folder {
  file_stamp stamp;
  std::unordered_map<std::string, std::string> names;
  std::uint64_t last_use;
};
std::mutex s_folded_mutex;
std::map<std::string, folded_folder> s_folded;
std::uint64_t s_folded_uses = 0;
std::atomic<std::uint64_t> s_folded_listings{0};

// `listed`: the stamp of the folder the names came from (nullopt where the system cannot tell).
std::unordered_map<std::string, std::string> fold_listing(const std::string& dir,
                                                          std::optional<file_stamp>* listed = nullptr) {
  s_folded_listings.fetch_add(1, std::memory_order_relaxed);
  std::unordered_map<std::string, std::string> names;
  dir_search* d = dir_open(dir);
  if (!d) return names;
  if (listed) *listed = dir_stamp(d);
  std::string n;
  while (dir_next(d, &n)) {
    if (n == "." || n == "..") continue;
    auto [it, added] = names.emplace(fold_case(n), n);
    if (!added && n < it->second) it->second = n;
  }
  dir_close(d);
  return names;
}

// The entry of `dir` equal to `name` ignoring ASCII case, the smallest by byte order; empty
// when there is none.
std::string find_ignoring_case(const std::string& dir, const std::string& name) {
  const std::optional<file_stamp> stamp = file_change_stamp(dir);
  const std::string key = fold_case(name);
  const auto answer = [&](const std::unordered_map<std::string, std::string>& names) {
    const auto it = names.find(key);
    return it == names.end() ? std::string() : it->second;
  };
  if (!stamp) return answer(fold_listing(dir));
  {
    std::lock_guard<std::mutex> lock(s_folded_mutex);
    const auto it = s_folded.find(dir);
    if (it != s_folded.end() && it->second.stamp == *stamp) {
      it->second.last_use = ++s_folded_uses;
      return answer(it->second.names);
    }
  }
  std::optional<file_stamp> listed;
  std::unordered_map<std::string, std::string> names = fold_listing(dir, &listed);
  std::string found = answer(names);
  // A path through a link swapped while it was stamped and listed names another folder's
  // entries: kept only under the stamp of the folder they came from.
  if (listed && *listed != *stamp) return found;
  const std::int64_t now_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
  if (now_ns - std::max(stamp->modified_ns, stamp->changed_ns) < FOLDED_RACY_NS) return found;
  // Kept only when the folder did not change while it was listed.
  if (file_change_stamp(dir) != stamp) return found;
  std::lock_guard<std::mutex> lock(s_folded_mutex);
  if (s_folded.size() >= FOLDED_FOLDERS_MAX && s_folded.find(dir) == s_folded.end()) {
    auto oldest = s_folded.begin();
    for (auto it = s_folded.begin(); it != s_folded.end(); ++it)
      if (it->second.last_use < oldest->second.last_use) oldest = it;
    s_folded.erase(oldest);
  }
  s_folded[dir] = folded_folder{*stamp, std::move(names), ++s_folded_uses};
  return found;
}

tree_path resolve(const std::string& root, const std::vector<std::string>& components, bool allow_missing_leaf,
                  bool fold_case) {
  std::string real_root;
  if (!real_path(root, &real_root)) return {tree_status::missing, root};
  std::string cur = root;
  bool leaf_missing = false;
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string& name = components[i];
    if (unsafe_component(name)) return {tree_status::outside, cur + "/" + name};
    const std::string exact = cur + "/" + name;
    if (entry_exists(exact)) {
      cur = exact;
      continue;
    }
    const std::string other = fold_case ? find_ignoring_case(cur, name) : std::string();
    if (!other.empty()) {
      cur += "/" + other;
      continue;
    }
    if (i + 1 == components.size() && allow_missing_leaf) {
      leaf_missing = true;
      cur = exact;
      break;
    }
    return {tree_status::missing, exact};
  }
  std::string real;
  if (leaf_missing) {
    const std::string parent = cur.substr(0, cur.rfind('/'));
    if (!real_path(parent, &real) || !is_directory(real)) return {tree_status::missing, cur};
    return {real_path_inside(real_root, real) ? tree_status::found : tree_status::outside, cur};
  }
  if (!real_path(cur, &real)) {
    // Exists as an entry but does not resolve: a dangling or looping link.
    return {allow_missing_leaf ? tree_status::outside : tree_status::missing, cur};
  }
  return {real_path_inside(real_root, real) ? tree_status::found : tree_status::outside, cur};
}

}  // namespace

tree_path resolve_in_tree(const std::string& root, const std::vector<std::string>& components,
                          bool allow_missing_leaf) {
  return resolve(root, components, allow_missing_leaf, true);
}

tree_path resolve_in_folder(const std::string& root, const std::string& relative) {
  std::vector<std::string> components;
  for (std::size_t at = 0;;) {
    const std::size_t slash = relative.find('/', at);
    components.push_back(relative.substr(at, slash - at));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  return resolve(root, components, true, false);
}

namespace {
// The folder holding `relative` below `root`, held, and the entry's name in it.
held_folder* hold_parent(const std::string& root, const std::string& relative, bool make_folders, std::string* name,
                         std::string* why) {
  std::vector<std::string> names = split_relative(relative);
  if (names.empty()) {
    *why = "it is no file name";
    return nullptr;
  }
  *name = names.back();
  names.pop_back();
  std::string parent;
  for (const std::string& n : names) parent += (parent.empty() ? "" : "/") + n;
  return folder_open_beneath(root, parent, make_folders, why);
}
}  // namespace

std::optional<std::vector<std::uint8_t>> read_file_beneath(const std::string& root, const std::string& relative,
                                                           std::uint64_t limit, std::string* why) {
  std::string ignored, name;
  if (!why) why = &ignored;
  const held_folder_ptr d(hold_parent(root, relative, false, &name, why));
  if (!d) return std::nullopt;
  open_refusal refusal = open_refusal::none;
  std::uint64_t size = 0;
  file_handle* f = file_open_in(d.get(), name, "rb", false, &refusal, &size, why);
  if (!f) return std::nullopt;
  std::vector<std::uint8_t> out;
  bool ok = size <= limit;
  if (ok) {
    // What the open saw, and no more: a file that grows meanwhile ends at the limit.
    out.resize(static_cast<std::size_t>(size));
    out.resize(file_read(f, out.data(), out.size()));
    std::uint8_t more[4096];
    for (std::size_t n; ok && (n = file_read(f, more, sizeof more)) > 0;) {
      ok = out.size() + n <= limit;
      if (ok) out.insert(out.end(), more, more + n);
    }
  }
  if (!ok) *why = "it is larger than " + std::to_string(limit) + " bytes";
  if (ok && file_error(f)) {
    *why = "a read failed";
    ok = false;
  }
  file_close(f);
  if (!ok) return std::nullopt;
  return out;
}

bool write_file_beneath(const std::string& root, const std::string& relative, const void* bytes, std::size_t size,
                        bool make_folders, std::string* why) {
  std::string ignored, name;
  if (!why) why = &ignored;
  const held_folder_ptr d(hold_parent(root, relative, make_folders, &name, why));
  if (!d) return false;
  temp_in_flight in_flight;
  if (!in_flight.admitted()) {
    *why = PROCESS_ENDING;
    return false;
  }
  for (int attempt = 0; attempt < TEMP_NAME_TRIES; ++attempt) {
    const std::string temp = temp_name("." + name, process_id());
    in_flight.name_in(d.get(), temp);
    if (!file_write_new_in(d.get(), temp, bytes, size, true, why)) {
      if (file_stat_in(d.get(), temp)) continue;  // another writer's name: the next one
      return false;
    }
    if (file_rename_in(d.get(), temp, d.get(), name, true, why)) return true;
    const std::string renamed = "it cannot be renamed";
    if (why->rfind(renamed, 0) == 0) *why = "it cannot be replaced" + why->substr(renamed.size());
    remove_in(d.get(), temp, false, nullptr);
    return false;
  }
  return false;
}

std::string tree_obstacle(const std::string& root, const std::string& path) {
  const std::string above = folder_obstacle(root);
  if (!above.empty() || path.compare(0, root.size(), root) != 0) return above;
  for (std::size_t end = root.size(); end != std::string::npos;) {
    end = path.find_first_of(PATH_SEPARATORS, end + 1);
    const std::string entry = path.substr(0, end);
    if (!entry_exists(entry)) return "";
    // The last name may be a file; it is in the way only as a link that cannot be followed.
    std::string real;
    const bool last = end == std::string::npos;
    const std::string why = last && real_path(entry, &real) ? std::string() : entry_in_the_way(entry);
    if (!why.empty()) return printable_path(entry) + " " + why;
  }
  return "";
}

std::string shown_path(const std::string& path) {
  const std::string normal = std::filesystem::path(path).lexically_normal().generic_string();
  if (normal == path) return printable_path(path);
  const auto a = file_change_stamp(path), b = file_change_stamp(normal);
  return printable_path(a && b && *a == *b ? normal : path);
}

std::string folder_obstacle(const std::string& path) {
  // Each entry from the first name on: a drive ("C:") or the path's root is no entry to check.
  std::size_t end = 0;
  while (end != std::string::npos) {
    end = path.find_first_of(PATH_SEPARATORS, end + 1);
    const std::string entry = path.substr(0, end);
    if (entry.empty() || entry.back() == ':' || entry.find_first_not_of(PATH_SEPARATORS) == std::string::npos) continue;
    const std::string why = entry_in_the_way(entry);
    if (!why.empty()) return printable_path(entry) + " " + why;
    if (!entry_exists(entry)) return "";  // what follows can be made
  }
  return "";
}

namespace {

// The length (1 to 4) of the well-formed UTF-8 sequence at `at`, with its code point in *code;
// 0 where the bytes there are none: a byte that starts no sequence (a continuation byte, 0xC0,
// 0xC1, 0xF5 and above), a sequence cut short, an overlong form, a surrogate, past U+10FFFF.
std::size_t utf8_sequence(const std::string& s, std::size_t at, char32_t* code) {
  const auto lead = static_cast<unsigned char>(s[at]);
  if (lead < 0x80) {
    *code = lead;
    return 1;
  }
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range: the rest are 0x80..0xBF
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;   // below: an overlong form
    if (lead == 0xED) high = 0x9F;  // above: a surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;   // below: an overlong form
    if (lead == 0xF4) high = 0x8F;  // above: past U+10FFFF
  } else {
    return 0;
  }
  if (s.size() - at < n) return 0;
  char32_t c = lead & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[at + i]);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  *code = c;
  return n;
}

// What a line never shows as it is: the C0 controls and DEL, the C1 controls (0x9B starts a
// terminal's escape as ESC [ does), and the marks, embeddings, overrides and isolates that turn
// the direction of the text around them (a name could show its end before its start).
bool escaped_in_lines(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string printable_path(const std::string& path) {
  static const char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (std::size_t at = 0; at < path.size();) {
    char32_t code = 0;
    const std::size_t n = utf8_sequence(path, at, &code);
    if (n != 0 && !escaped_in_lines(code)) {
      out.append(path, at, n);
      at += n;
      continue;
    }
    // Byte by byte: each byte of an escaped character, or the one byte that starts no
    // character (what follows it is looked at afresh).
    for (const std::size_t end = at + (n == 0 ? 1 : n); at < end; ++at) {
      const auto b = static_cast<unsigned char>(path[at]);
      out += "\\x";
      out += HEX[b >> 4];
      out += HEX[b & 0xF];
    }
  }
  return out;
}

std::uint64_t folded_listings() { return s_folded_listings.load(std::memory_order_relaxed); }

std::size_t folded_folders_kept() {
  std::lock_guard<std::mutex> lock(s_folded_mutex);
  return s_folded.size();
}

}  // namespace platform
