// The badge cache; see badge_cache.h.
#include "host/shell/badge_cache.h"

#include <cstring>

#include "host/platform/file.h"

bool badge_name_cacheable(const char* name) {
  if (!name) return false;
  const std::size_t n = std::strlen(name);
  if (n == 0 || n > static_cast<std::size_t>(BADGE_NAME_MAX)) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = name[i];
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

std::string badge_cache_path(const std::string& folder, const char* name) {
  if (!badge_name_cacheable(name)) return "";
  return (folder.empty() ? std::string(".") : folder) + "/badge_" + name + ".png";
}

std::string badge_cache_get(const std::string& folder, const char* name, const std::string& url, badge_fetch_fn fetch) {
  if (url.empty()) return "";
  const std::string path = badge_cache_path(folder, name);
  if (path.empty()) return "";
  const std::string root = folder.empty() ? std::string(".") : folder;
  const std::string entry = path.substr(root.size() + 1);
  // Only a regular file of the folder itself is a cached badge: a link there that leads out of
  // it, a FIFO or a folder is replaced by a fetched one.
  const platform::held_folder_ptr d(platform::folder_open_beneath(root, "", false, nullptr));
  const auto st = d ? platform::file_stat_in(d.get(), entry) : std::nullopt;
  if (st && !st->is_directory && platform::is_regular_file(path)) return path;
  const platform::http_response r = fetch(url);
  if (r.status != 200 || r.body.empty()) return "";
  if (!platform::make_directories(root)) return "";
  // Through a temporary file and a rename beneath the folder: a badge cut short by a crash is
  // never taken for a cached one, and whatever stands at the name is replaced, never opened.
  if (!platform::write_file_beneath(root, entry, r.body.data(), r.body.size(), false, nullptr)) return "";
  return path;
}
