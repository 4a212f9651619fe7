// The update check: asks the release service for the repository's latest release and tells
// whether it names a newer version than the launcher's own. One check runs at a time on a
// detached worker; the interface reads the result from snapshots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "launcher/web.h"

namespace launcher {

// Where the check asks, set on the interface thread before a check starts (defaults from the
// build settings). The release service's API and web site are https addresses without a
// trailing slash; the repository is written owner/name.
extern std::string release_api_url;
extern std::string release_site_url;
extern std::string release_repository;
// Whether this build names a repository to check (owner/name); without one nothing is asked.
bool release_repository_set();

struct UpdateInfo {
  WebTaskState state = WebTaskState::Idle;
  std::string tag;
  std::string name;      // the tag when the release has none
  std::string notes;
  std::string page_url;  // the repository's release page when the answer gives none we trust
  bool newer = false;
  std::string error;
};

void start_update_check();
UpdateInfo update_snapshot();
// The check itself, as its worker runs it; returns what it publishes.
UpdateInfo check_for_update(const std::string& repository);

std::vector<int> parse_version(std::string_view text);
bool version_is_newer(std::string_view candidate, std::string_view current);

}  // namespace launcher
