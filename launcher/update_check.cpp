/*
 * Asks a web service for a repository's newest release and works out whether its tag is a higher
 * version than launcher_version. start_update_check marks the shared record Running, copies the
 * repository name and starts a detached thread; that thread runs check_for_update without the lock
 * and then replaces the record in one step. update_snapshot hands out copies, so a reader does not
 * see a half-filled result. A failed check comes back as a Failed state with a message.
 */
#include "launcher/update_check.h"


#include <nlohmann/json.hpp>

#include <mutex>
#include <system_error>
#include <thread>

#include "launcher/json_answer.h"
#include "launcher/run_log.h"

#ifndef SKQL_RELEASE_API_URL
#define SKQL_RELEASE_API_URL ""
#endif
#ifndef SKQL_RELEASE_SITE_URL
#define SKQL_RELEASE_SITE_URL ""
#endif
#ifndef SKQL_RELEASE_REPOSITORY
#define SKQL_RELEASE_REPOSITORY ""
#endif

namespace launcher {

// The worker reads the two addresses without a lock, so they must stay unchanged while a check
// runs; the repository name is copied for it at the start.
std::string release_api_url = SKQL_RELEASE_API_URL;
std::string release_site_url = SKQL_RELEASE_SITE_URL;
std::string release_repository = SKQL_RELEASE_REPOSITORY;

namespace {

UpdateInfo s_update;  // guarded by web_state_mutex

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A present member must be a string (null included in "wrong type"); an absent one gives the
// fallback. nlohmann's get<std::string> throws type_error with the library's message.
std::string strict_text(const nlohmann::json& answer, const char* key, const std::string& fallback) {
  auto it = answer.find(key);
  if (it == answer.end()) return fallback;
  return it->get<std::string>();
}

}  // namespace

// Reads the leading dot-separated numbers and drops the rest: "v0.4.0-beta" gives 0, 4, 0 because
// the dash ends the walk. Text without a leading number gives an empty list.
std::vector<int> parse_version(std::string_view text) {
  std::vector<int> numbers;
  if (!text.empty() && (text[0] == 'v' || text[0] == 'V')) text.remove_prefix(1);
  size_t i = 0;
  while (i < text.size() && is_digit(text[i])) {
    // Wraps like the 32-bit reading it replaces; a version that long names nothing real.
    unsigned value = 0;
    while (i < text.size() && is_digit(text[i])) value = value * 10u + static_cast<unsigned>(text[i++] - '0');
    numbers.push_back(static_cast<int>(value));
    // A dot counts only when something follows it: "2." ends here with 2, while "1..2" steps past
    // the first dot and stops at the second with 1.
    if (i >= text.size() || text[i] != '.' || i + 1 >= text.size()) break;
    ++i;
  }
  return numbers;
}

bool version_is_newer(std::string_view candidate, std::string_view current) {
  std::vector<int> a = parse_version(candidate);
  std::vector<int> b = parse_version(current);
  if (a.empty()) return false;
  size_t n = std::max(a.size(), b.size());
  a.resize(n, 0);
  b.resize(n, 0);
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] > b[i];
  }
  return false;
}

namespace {
bool names_a_repository(const std::string& repository) {
  return !repository.empty() && repository.find('/') != std::string::npos;
}
}  // namespace

bool release_repository_set() { return names_a_repository(release_repository); }

UpdateInfo check_for_update(const std::string& repository) {
  UpdateInfo info;
  if (!names_a_repository(repository)) {
    info.state = WebTaskState::Failed;
    info.error = "no repository set (owner/name)";
    return info;
  }
  const std::string release_page = release_site_url + "/" + repository + "/releases";
  std::string body, error;
  if (!web_address_allowed(release_api_url)) {
    info.state = WebTaskState::Failed;
    info.error = "the release service's address is not an https address";
    return info;
  }
  if (!http_get(release_api_url + "/repos/" + repository + "/releases/latest", &body, &error)) {
    info.state = WebTaskState::Failed;
    info.error = error == "HTTP 404" ? "no release published yet (or the repository is private)" : error;
    return info;
  }
  // The fields are filled in order and Done is set last. When a member has the wrong type, what
  // was read before it stays: a null body leaves tag and name set in a Failed result.
  try {
    nlohmann::json answer = parse_answer(body);
    if (!answer.is_object()) {
      throw nlohmann::json::type_error::create(302, "the answer is not an object", &answer);
    }
    info.tag = strict_text(answer, "tag_name", "");
    info.name = strict_text(answer, "name", info.tag);
    info.notes = strict_text(answer, "body", "");
    info.page_url = strict_text(answer, "html_url", release_page);
    // The page is handed to the desktop's opener: only an address on the release site itself.
    if (!url_on_site(info.page_url, release_site_url)) info.page_url = release_page;
    info.newer = version_is_newer(info.tag, launcher_version);
    info.state = WebTaskState::Done;
  } catch (const nlohmann::json::exception& e) {
    info.state = WebTaskState::Failed;
    info.error = std::string("unreadable answer: ") + e.what();
  }
  return info;
}

void start_update_check() {
  std::string repository;
  {
    std::lock_guard<std::mutex> lock(web_state_mutex);
    if (s_update.state == WebTaskState::Running) return;
    s_update = UpdateInfo();
    s_update.state = WebTaskState::Running;
    repository = release_repository;
  }
  try {
    std::thread([repository] {
      UpdateInfo result = check_for_update(repository);
      std::lock_guard<std::mutex> lock(web_state_mutex);
      s_update = std::move(result);
    }).detach();
  } catch (const std::system_error&) {
    // Without this the record would stay Running and each later start would return early.
    std::lock_guard<std::mutex> lock(web_state_mutex);
    s_update.state = WebTaskState::Failed;
    s_update.error = "no thread for the request";
  }
}

UpdateInfo update_snapshot() {
  std::lock_guard<std::mutex> lock(web_state_mutex);
  return s_update;
}

}  // namespace launcher
