/*
 * Fetches a player's achievement progress and signs a player in over the web, leaving the results
 * for other threads to copy. Each start function marks its state as running under web_state_mutex
 * and hands the slow work to a detached thread, which builds its result in a local object and
 * takes the lock only to store it. A progress fetch also carries a generation number, and its
 * result is dropped once a later start or clear has changed that number. Progress is published
 * first without badge pictures, whose paths are then filled in one entry at a time.
 */
#include "launcher/achievements.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "launcher/json_answer.h"
#include "launcher/paths.h"

#ifndef SKQL_ACHIEVEMENTS_SITE_URL
#define SKQL_ACHIEVEMENTS_SITE_URL ""
#endif
#ifndef SKQL_ACHIEVEMENTS_MEDIA_URL
#define SKQL_ACHIEVEMENTS_MEDIA_URL ""
#endif
#ifndef SKQL_ACHIEVEMENTS_GAME_ID
#define SKQL_ACHIEVEMENTS_GAME_ID 0
#endif

namespace launcher {

std::string achievements_site_url = SKQL_ACHIEVEMENTS_SITE_URL;
std::string achievements_media_url = SKQL_ACHIEVEMENTS_MEDIA_URL;
int achievements_game_id = SKQL_ACHIEVEMENTS_GAME_ID;

namespace {

constexpr char NOT_ACCEPTED[] = "the username or Web API key was not accepted";
// The key and the password travel in these requests: never over plain http to the network.
constexpr char SITE_NOT_HTTPS[] = "the achievements service's address is not an https address";

// All guarded by web_state_mutex.
AchievementProgress s_progress;
SignInState s_sign_in;
// Goes up on each start and each clear. A worker compares it with the number it was given before
// it writes to s_progress.
unsigned s_progress_generation = 0;

using json = nlohmann::json;

// Converting a double outside the int range is undefined, so the value is clamped first: 3e9 gives
// 2147483647, -2.7 gives -2. NaN would pass through the clamp, hence its own test.
int clamp_to_int(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// The lenient number: 0 for what is absent or not a number or string; integers keep their low
// 32 bits, fractions are cut toward zero, a string gives the number at its start.
int number_member(const json& object, const char* key) {
  if (!object.is_object()) return 0;
  auto it = object.find(key);
  if (it == object.end()) return 0;
  if (it->is_number_unsigned()) return static_cast<int>(static_cast<unsigned>(it->get<std::uint64_t>()));
  if (it->is_number_integer()) return static_cast<int>(static_cast<unsigned>(it->get<std::int64_t>()));
  if (it->is_number_float()) return clamp_to_int(it->get<double>());
  if (it->is_string()) {
    // atoi's reading, without its undefined overflow.
    const std::string& s = it->get_ref<const std::string&>();
    // strtoll stops at the first non-digit and saturates on overflow, so "12abc" gives 12, "abc"
    // gives 0 and a huge number ends at the int limit.
    return clamp_to_int(static_cast<double>(std::strtoll(s.c_str(), nullptr, 10)));
  }
  return 0;
}

// The lenient text: "" for what is absent or null, a string as it stands, anything else as its
// compact JSON text.
std::string text_member(const json& object, const char* key) {
  if (!object.is_object()) return std::string();
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::string();
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

// True also for a member whose value is null.
bool has_member(const json& object, const char* key) { return object.is_object() && object.contains(key); }

// Fills p without locking, as it belongs to the caller. JSON exceptions are left to the caller,
// which turns them into a failed state.
void read_progress(const std::string& body, AchievementProgress* p) {
  const json answer = parse_answer(body);
  if (!has_member(answer, "Achievements")) {
    p->state = WebTaskState::Failed;
    p->error = has_member(answer, "message") ? text_member(answer, "message") : NOT_ACCEPTED;
    return;
  }
  p->title = text_member(answer, "Title");
  p->achievement_count = number_member(answer, "NumAchievements");
  p->unlocked_count = number_member(answer, "NumAwardedToUser");
  p->hardcore_count = number_member(answer, "NumAwardedToUserHardcore");
  const std::string icon = text_member(answer, "ImageIcon");
  if (!icon.empty()) {
    // The icon's path comes from the answer: only a picture on the image host is asked for.
    const std::string url = achievements_media_url + icon;
    if (url_on_site(url, achievements_media_url)) p->icon_path = cache_image(url, "game_icon.png");
  }
  // The list may be an array or an object; iterating an object visits its values, so its keys are
  // ignored. Any other type, null included, yields no entries but still ends as Done.
  const json& list = answer["Achievements"];
  if (list.is_object() || list.is_array()) {
    for (const json& item : list) {
      AchievementEntry e;
      e.id = number_member(item, "ID");
      e.points = number_member(item, "Points");
      e.display_order = number_member(item, "DisplayOrder");
      e.title = text_member(item, "Title");
      e.description = text_member(item, "Description");
      e.badge_name = text_member(item, "BadgeName");
      e.date_earned = text_member(item, "DateEarned");
      e.date_earned_hardcore = text_member(item, "DateEarnedHardcore");
      // Sums wrap like the 32-bit counters they are shown as.
      p->points_total = static_cast<int>(static_cast<unsigned>(p->points_total) + static_cast<unsigned>(e.points));
      if (e.unlocked()) {
        p->points_unlocked =
            static_cast<int>(static_cast<unsigned>(p->points_unlocked) + static_cast<unsigned>(e.points));
      }
      p->achievements.push_back(std::move(e));
    }
  }
  // Orders by display order, then id: (2, id 5), (1, id 9), (1, id 3) becomes (1, id 3), (1, id
  // 9), (2, id 5). Entries equal in both keep the answer's order.
  std::stable_sort(p->achievements.begin(), p->achievements.end(),
                   [](const AchievementEntry& a, const AchievementEntry& b) {
                     return a.display_order != b.display_order ? a.display_order < b.display_order : a.id < b.id;
                   });
  // A total that is absent or zero falls back to the number of entries read.
  if (p->achievement_count == 0) p->achievement_count = static_cast<int>(p->achievements.size());
  p->state = WebTaskState::Done;
}

// Nothing joins the thread, so body must own what it uses; both callers capture copies. Returns
// false when the system cannot start a thread.
template <typename Body>
bool start_worker(Body body) {
  try {
    std::thread(std::move(body)).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace

// The name becomes part of both a URL and a file name, so only ASCII letters, digits, '-' and '_'
// pass: "00123_a" does, "../x" and an empty name do not.
bool badge_name_is_safe(const std::string& name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// Returns the path of the cached file, downloading it only when needed, or an empty string on
// failure. The lookup goes by file_name alone, so an existing file is returned whatever url says.
std::string cache_image(const std::string& url, const std::string& file_name) {
  const std::string path = join_path(join_path(launcher_folder(), "cache"), file_name);
  std::error_code ec;
  const std::filesystem::path fs_path = native_path(path);
  if (std::filesystem::is_regular_file(fs_path, ec)) {
    const auto size = std::filesystem::file_size(fs_path, ec);
    // An empty file counts as missing and is downloaded again; one whose size cannot be read is
    // used as it is.
    if (ec || size != 0) return path;
  }
  std::string body, error;
  if (!web_address_allowed(url) || !http_get(url, &body, &error) || body.empty()) return std::string();
  return write_file(path, body) ? path : std::string();
}

// Blocks on the network, so start_progress_fetch runs it on a worker.
void fetch_achievement_progress(const std::string& user, const std::string& key, unsigned generation) {
  AchievementProgress p;
  p.user = user;
  const std::string url = achievements_site_url + "/API/API_GetGameInfoAndUserProgress.php?g=" +
                          std::to_string(achievements_game_id) + "&u=" + url_encode(user) + "&z=" +
                          url_encode(user) + "&y=" + url_encode(key);
  std::string body, error;
  if (!web_address_allowed(achievements_site_url)) {
    p.state = WebTaskState::Failed;
    p.error = SITE_NOT_HTTPS;
  } else if (!http_get(url, &body, &error)) {
    p.state = WebTaskState::Failed;
    p.error = error == "HTTP 401" || error == "HTTP 403" ? NOT_ACCEPTED : error;
  } else {
    // An exception that left the worker's body would end the process.
    try {
      read_progress(body, &p);
    } catch (const json::exception& e) {
      p.state = WebTaskState::Failed;
      p.error = std::string("unreadable answer: ") + e.what();
    }
  }
  {
    std::lock_guard<std::mutex> lock(web_state_mutex);
    // Checked under the same lock as the write, so no clear can slip in between. A worker started
    // as 4 finds 5 after a clear and drops its result.
    if (s_progress_generation != generation) return;
    // Copied, not moved: the loop below still reads p.
    s_progress = p;
  }
  if (p.state != WebTaskState::Done) return;
  for (size_t i = 0; i < p.achievements.size(); ++i) {
    const std::string& name = p.achievements[i].badge_name;
    if (!badge_name_is_safe(name)) continue;
    std::string unlocked = cache_image(achievements_media_url + "/Badge/" + name + ".png", "badge_" + name + ".png");
    std::string locked =
        cache_image(achievements_media_url + "/Badge/" + name + "_lock.png", "badge_" + name + "_lock.png");
    // Taken only after both downloads, so snapshot callers do not wait for the network.
    std::lock_guard<std::mutex> lock(web_state_mutex);
    if (s_progress_generation != generation) return;
    // With the generation unchanged, s_progress still holds the list copied from p, so index i
    // means the same entry.
    s_progress.achievements[i].badge_path = std::move(unlocked);
    s_progress.achievements[i].badge_locked_path = std::move(locked);
  }
}

void start_progress_fetch(const std::string& user, const std::string& key) {
  unsigned generation;
  {
    std::lock_guard<std::mutex> lock(web_state_mutex);
    // Raising the number makes any earlier worker stale before the new one starts.
    generation = ++s_progress_generation;
    s_progress = AchievementProgress();
    s_progress.state = WebTaskState::Running;
    s_progress.user = user;
  }
  if (!start_worker([user, key, generation] { fetch_achievement_progress(user, key, generation); })) {
    std::lock_guard<std::mutex> lock(web_state_mutex);
    // The lock was released in between, so a newer start or clear may own the state by now.
    if (s_progress_generation == generation) {
      s_progress.state = WebTaskState::Failed;
      s_progress.error = "no thread for the request";
    }
  }
}

void clear_progress() {
  std::lock_guard<std::mutex> lock(web_state_mutex);
  // A running fetch is not interrupted; it stops at its next generation check.
  ++s_progress_generation;
  s_progress = AchievementProgress();
}

AchievementProgress progress_snapshot() {
  std::lock_guard<std::mutex> lock(web_state_mutex);
  return s_progress;
}

unsigned progress_generation_now() {
  std::lock_guard<std::mutex> lock(web_state_mutex);
  return s_progress_generation;
}

void sign_in(const std::string& user, const std::string& password) {
  SignInState s;
  const std::string form = "r=login2&u=" + url_encode(user) + "&p=" + url_encode(password);
  std::string body, error;
  if (!web_address_allowed(achievements_site_url)) {
    s.state = WebTaskState::Failed;
    s.error = SITE_NOT_HTTPS;
    std::lock_guard<std::mutex> lock(web_state_mutex);
    s_sign_in = std::move(s);
    return;
  }
  const bool ok = http_post(achievements_site_url + "/dorequest.php", form, &body, &error);
  // A failed request that still brought a body is parsed, since the body may hold the service's
  // own error text.
  if (!ok && body.empty()) {
    s.state = WebTaskState::Failed;
    s.error = error;
  } else {
    try {
      const json answer = parse_answer(body);
      const bool success = answer.is_object() && answer.contains("Success") ? answer["Success"].get<bool>() : false;
      // Sends a non-object answer down the same path as malformed JSON, to the catch below.
      if (!answer.is_object()) throw json::type_error::create(302, "the answer is not an object", &answer);
      if (success && answer.contains("Token")) {
        s.state = WebTaskState::Done;
        s.user = text_member(answer, "User");
        s.token = text_member(answer, "Token");
      } else {
        s.state = WebTaskState::Failed;
        s.error = answer.contains("Error") ? text_member(answer, "Error") : "the username or password was not accepted";
      }
    } catch (const json::exception&) {
      // Drops anything already filled in before the exception.
      s = SignInState();
      s.state = WebTaskState::Failed;
      s.error = ok ? "unreadable answer" : error;
    }
  }
  std::lock_guard<std::mutex> lock(web_state_mutex);
  s_sign_in = std::move(s);
}

void start_sign_in(const std::string& user, const std::string& password) {
  {
    std::lock_guard<std::mutex> lock(web_state_mutex);
    // A second call during a running sign-in is ignored, its arguments included.
    if (s_sign_in.state == WebTaskState::Running) return;
    s_sign_in = SignInState();
    // Set before the thread starts; set afterwards, it could overwrite a result the worker had
    // already stored.
    s_sign_in.state = WebTaskState::Running;
  }
  if (!start_worker([user, password] { sign_in(user, password); })) {
    std::lock_guard<std::mutex> lock(web_state_mutex);
    s_sign_in.state = WebTaskState::Failed;
    s_sign_in.error = "no thread for the request";
  }
}

void clear_sign_in() {
  std::lock_guard<std::mutex> lock(web_state_mutex);
  s_sign_in = SignInState();
}

// Returns a copy, so the caller can read it without holding the lock.
SignInState sign_in_snapshot() {
  std::lock_guard<std::mutex> lock(web_state_mutex);
  return s_sign_in;
}

}  // namespace launcher
