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
  if (platform::file_exists(path)) return path;
  const platform::http_response r = fetch(url);
  if (r.status != 200 || r.body.empty()) return "";
  if (!platform::make_directories(folder.empty() ? std::string(".") : folder)) return "";
  // Through a temporary file and a rename: a badge cut short by a crash is never taken for a
  // cached one.
  if (!platform::write_file_atomic(path, r.body.data(), r.body.size())) return "";
  return path;
}
