// The achievements client's badge cache: one file "<folder>/badge_<name>.png" per badge, fetched
// once and then read from disk. Names come from the server, so only plain names (letters,
// digits, '-' and '_', 1 to 15 of them) are cached: any other name writes nothing and gives no
// badge, so a name can never reach outside the folder. Toast threads call it; the guest thread
// never does.
#pragma once

#include <string>

#include "host/platform/http.h"

constexpr int BADGE_NAME_MAX = 15;

// True for a name the cache keeps a file for.
bool badge_name_cacheable(const char* name);

// The cached file of `name` in `folder` ("." when empty), or "" for a name not cacheable.
std::string badge_cache_path(const std::string& folder, const char* name);

// The badge file for `name`: the cached one when it exists, else `url` fetched through `fetch`
// (a GET) and, on status 200 with a non-empty body, written to the cache (the folder made when
// missing). "" when there is no badge: no URL, a name not cacheable, a failed fetch or write.
using badge_fetch_fn = platform::http_response (*)(const std::string& url);
std::string badge_cache_get(const std::string& folder, const char* name, const std::string& url, badge_fetch_fn fetch);
