// The achievements client; see achievements.h. One lock guards the client's state; no thread
// holds it across a server call, a badge fetch or a hook, so the guest thread's frame step only
// ever waits for another thread's few bookkeeping steps.
#include "host/shell/achievements.h"

#include <rc_api_runtime.h>
#include <rc_api_user.h>
#include <rc_error.h>
#include <rc_hash.h>
#include <rc_runtime.h>

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/audio/audio_stream.h"
#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/mods/cheats.h"
#include "host/platform/process.h"
#include "host/platform/thread.h"
#include "host/platform/time.h"
#include "host/shell/badge_cache.h"
#include "host/shell/toasts.h"

namespace {

constexpr const char* CLIENT_NAME = "QuellinRecomp/0.1";
// 10.6 has no call that names itself, so the clause is the version the build links.
constexpr const char* LIBRARY_CLAUSE = "rcheevos/10.6";
constexpr const char* GAME_NAME = "Skarnveil Quellin";
constexpr const char* SERVICE_TITLE = "RETROACHIEVEMENTS";
constexpr std::size_t CACHE_FOLDER_MAX = 599;
constexpr std::size_t WORKER_STACK_BYTES = 512 * 1024;
constexpr int TIMING_FRAMES = 300;
constexpr int TEST_TOAST_FRAME = 300;
constexpr int RETRY_MAX_MS = 120000;
constexpr int STATUS_NONE = -2;  // what the client is handed when no status came

struct achievement {
  unsigned id;
  unsigned points;
  std::string title;
  std::string description;
  std::string badge;
  bool unlocked;
};

// One toast, handed to a toast thread of its own.
struct toast_request {
  std::string title;
  std::string text;
  std::string description;
  std::string badge_url;
  std::string badge_name;
  bool chime;
};

// An unlock waiting to be sent, with the sign-in it was earned under.
struct pending_award {
  unsigned id;
  std::string user;
  std::string token;
  std::string game_hash;
};

struct server_answer {
  std::string body;
  int status;  // STATUS_NONE when no answer came
};

bool default_toast(const char* title, const char* text, const char* description, const char* badge_path) {
  return toast_add(title, text, description, badge_path);
}
void default_line(const char* text) {
  diag_print("shell", diag_level::note, "%s", text);
  std::fflush(stdout);
}

std::mutex s_lock;  // everything in this block
std::condition_variable s_changed;
std::string s_cache = ".";
bool s_client = false;
std::string s_user_agent;
std::string s_user;
std::string s_token;
u32 s_generation = 0;  // a new sign-in or a reset: older threads' results are dropped
bool s_game_loaded = false;
std::string s_game_title;
std::string s_game_hash;
std::vector<achievement> s_achievements;
rc_runtime_t s_runtime;
std::deque<pending_award> s_awards;
bool s_sender_running = false;
bool s_offline = false;
int s_workers = 0;
platform::http_timeouts s_timeouts;
int s_first_retry_ms = 2000;
achievements_hooks s_hooks{default_toast, audio_play_chime, default_line};

// The guest thread's own (the frame step).
bool s_paused = false;
int s_test_toast = -1;  // -1 not read yet, 0 off, 1 on
u64 s_frame_calls = 0;
u64 s_timed_frames = 0;
double s_time_sum_us = 0;
double s_time_max_us = 0;
std::vector<unsigned> s_triggered;

void say(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
void say(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  s_hooks.line(text);
}

void library_log(const char* message) { say("rcheevos: %s\n", message); }

std::string user_agent() {
  std::lock_guard<std::mutex> g(s_lock);
  return s_client ? s_user_agent : std::string(CLIENT_NAME);
}

platform::http_timeouts timeouts() {
  std::lock_guard<std::mutex> g(s_lock);
  return s_timeouts;
}

platform::http_response http_get(const std::string& url) {
  platform::http_request r;
  r.url = url;
  r.user_agent = user_agent();
  r.timeouts = timeouts();
  return platform::http_perform(r);
}

server_answer call_server(const rc_api_request_t& request) {
  platform::http_request r;
  r.url = request.url ? request.url : "";
  if (request.post_data) r.post_data = std::string(request.post_data);
  r.user_agent = user_agent();
  r.timeouts = timeouts();
  platform::http_response answer = platform::http_perform(r);
  if (answer.status == 0) return {std::string(), STATUS_NONE};
  return {std::move(answer.body), answer.status};
}

// Why a server call failed, for the console and the toast; "" when nothing can be said.
std::string failure_text(const server_answer& a, int rc, const rc_api_response_t& response) {
  const char* message = response.error_message && *response.error_message ? response.error_message : nullptr;
  if (rc == RC_OK && message) return message;
  if (a.status == STATUS_NONE) return "no answer from the server";
  if (a.status < 200 || a.status > 299) return "the server answered with HTTP status " + std::to_string(a.status);
  if (rc != RC_OK) return std::string("the server's answer could not be read (") + rc_error_str(rc) + ")";
  return message ? message : "";
}

// One server call: builds the request from `params`, sends it and reads the answer; `read` sees
// the response when the server accepted the call. "" then, else why the call failed. `status`
// (when given) receives the HTTP status, STATUS_NONE without an answer, 0 for a request that
// could not be built.
template <typename Params, typename Response, typename Read>
std::string exchange(int (*init)(rc_api_request_t*, const Params*), const Params& params,
                     int (*process)(Response*, const char*), void (*destroy)(Response*), Read read,
                     int* status = nullptr) {
  if (status) *status = 0;
  rc_api_request_t request;
  if (init(&request, &params) != RC_OK) return "the request could not be built";
  const server_answer a = call_server(request);
  rc_api_destroy_request(&request);
  if (status) *status = a.status;
  Response response;
  const int rc = process(&response, a.body.c_str());
  std::string why;
  if (rc == RC_OK && response.response.succeeded) {
    read(response);
  } else {
    why = failure_text(a, rc, response.response);
    // One character assigned as a count (here and below): GCC 12 at -O3 reports a false
    // overlap (-Wrestrict) in assigning a one-character literal.
    if (why.empty()) why.assign(1, '?');
  }
  destroy(&response);
  return why;
}

// Runs `body` on a short-lived thread counted for achievements_wait_idle; false (body not run)
// when no thread can be made.
bool start_worker(std::function<void()> body) {
  {
    std::lock_guard<std::mutex> g(s_lock);
    ++s_workers;
  }
  platform::thread t;
  const bool started = t.start(
      [body = std::move(body)] {
        body();
        std::lock_guard<std::mutex> g(s_lock);
        --s_workers;
        s_changed.notify_all();
      },
      WORKER_STACK_BYTES);
  if (!started) {
    std::lock_guard<std::mutex> g(s_lock);
    --s_workers;
    s_changed.notify_all();
    return false;
  }
  t.detach();
  return true;
}

std::string image_url(const std::string& name, int type) {
  if (name.empty()) return "";
  rc_api_fetch_image_request_t params{};
  params.image_name = name.c_str();
  params.image_type = type;
  rc_api_request_t request;
  if (rc_api_init_fetch_image_request(&request, &params) != RC_OK) return "";
  std::string url = request.url ? request.url : "";
  rc_api_destroy_request(&request);
  return url;
}

void run_toast(const toast_request& t) {
  std::string cache;
  {
    std::lock_guard<std::mutex> g(s_lock);
    cache = s_cache;
  }
  // An empty folder is a folder name too long to keep: no badges then.
  const std::string badge = cache.empty() ? "" : badge_cache_get(cache, t.badge_name.c_str(), t.badge_url, http_get);
  s_hooks.toast(t.title.c_str(), t.text.c_str(), t.description.c_str(), badge.c_str());
  if (t.chime) s_hooks.chime();
}

// A toast thread fetches the badge, queues the card and plays the chime; a toast that cannot
// get a thread is dropped.
void show_toast(toast_request t) { start_worker([t = std::move(t)] { run_toast(t); }); }

bool current(u32 generation) {
  std::lock_guard<std::mutex> g(s_lock);
  return generation == s_generation;
}

void load_failed(const std::string& console, const std::string& toast) {
  say("achievements: could not load the game's set: %s\n", console.empty() ? "?" : console.c_str());
  show_toast({SERVICE_TITLE, "No achievements", toast.empty() ? "The game was not recognised." : toast, "", "", false});
}

// Identifies the disc, fetches the set and the user's unlocks, and arms the runtime.
void load_game(u32 generation, const std::string& user, const std::string& token, const std::string& iso) {
  char hash[33] = {};
  if (!rc_hash_generate_from_file(hash, RC_CONSOLE_PSP, iso.c_str())) {
    load_failed("the disc image could not be hashed", "The disc image could not be read.");
    return;
  }

  rc_api_resolve_hash_request_t resolve{};
  resolve.username = user.c_str();
  resolve.api_token = token.c_str();
  resolve.game_hash = hash;
  unsigned game_id = 0;
  std::string why = exchange(rc_api_init_resolve_hash_request, resolve, rc_api_process_resolve_hash_response,
                             rc_api_destroy_resolve_hash_response,
                             [&](const rc_api_resolve_hash_response_t& r) { game_id = r.game_id; });
  if (!current(generation)) return;
  if (!why.empty()) return load_failed(why, why);
  if (game_id == 0) return load_failed(std::string("no game on the server has the disc hash ") + hash, "");

  rc_api_fetch_game_data_request_t fetch{};
  fetch.username = user.c_str();
  fetch.api_token = token.c_str();
  fetch.game_id = game_id;
  std::vector<achievement> set;
  std::vector<std::string> definitions;
  std::string title, image;
  why = exchange(rc_api_init_fetch_game_data_request, fetch, rc_api_process_fetch_game_data_response,
                 rc_api_destroy_fetch_game_data_response, [&](const rc_api_fetch_game_data_response_t& game) {
                   for (unsigned i = 0; i < game.num_achievements; ++i) {
                     const rc_api_achievement_definition_t& d = game.achievements[i];
                     if (d.category != RC_ACHIEVEMENT_CATEGORY_CORE) continue;  // unofficial ones are not played
                     set.push_back({d.id, d.points, d.title ? d.title : "", d.description ? d.description : "",
                                    d.badge_name ? d.badge_name : "", false});
                     definitions.push_back(d.definition ? d.definition : "");
                   }
                   title = game.title ? game.title : "";
                   image = game.image_name ? game.image_name : "";
                 });
  if (!current(generation)) return;
  if (!why.empty()) return load_failed(why, why);

  rc_api_start_session_request_t session{};
  session.username = user.c_str();
  session.api_token = token.c_str();
  session.game_id = game_id;
  why = exchange(rc_api_init_start_session_request, session, rc_api_process_start_session_response,
                 rc_api_destroy_start_session_response, [](const rc_api_start_session_response_t&) {});
  if (!current(generation)) return;
  if (!why.empty()) return load_failed(why, why);

  rc_api_fetch_user_unlocks_request_t unlocks_request{};
  unlocks_request.username = user.c_str();
  unlocks_request.api_token = token.c_str();
  unlocks_request.game_id = game_id;
  unlocks_request.hardcore = 0;
  why = exchange(rc_api_init_fetch_user_unlocks_request, unlocks_request, rc_api_process_fetch_user_unlocks_response,
                 rc_api_destroy_fetch_user_unlocks_response, [&](const rc_api_fetch_user_unlocks_response_t& unlocks) {
                   for (unsigned i = 0; i < unlocks.num_achievement_ids; ++i) {
                     for (achievement& x : set) {
                       if (x.id == unlocks.achievement_ids[i]) x.unlocked = true;
                     }
                   }
                 });
  if (!current(generation)) return;
  if (!why.empty()) return load_failed(why, why);

  unsigned unlocked = 0, points = 0, points_unlocked = 0;
  std::vector<std::string> refused;
  {
    std::lock_guard<std::mutex> g(s_lock);
    if (generation != s_generation) return;
    rc_runtime_destroy(&s_runtime);
    rc_runtime_init(&s_runtime);
    for (std::size_t i = 0; i < set.size(); ++i) {
      achievement& x = set[i];
      points += x.points;
      if (x.unlocked) {
        ++unlocked;
        points_unlocked += x.points;
        continue;
      }
      const int parsed = rc_runtime_activate_achievement(&s_runtime, x.id, definitions[i].c_str(), nullptr, 0);
      if (parsed != RC_OK) refused.push_back("achievement " + std::to_string(x.id) + " cannot be checked: " + rc_error_str(parsed));
    }
    s_achievements = std::move(set);
    s_game_loaded = true;
    s_game_title = title;
    s_game_hash = hash;
    for (const std::string& r : refused) say("rcheevos: %s\n", r.c_str());
  }
  const std::size_t total = s_achievements.size();
  char summary[160];
  std::snprintf(summary, sizeof summary, "%u of %u achievements unlocked  \xC2\xB7  %u of %u points  \xC2\xB7  softcore", unlocked,
                static_cast<unsigned>(total), points_unlocked, points);
  say("achievements: %s (game %u): %s\n", title.empty() ? "?" : title.c_str(), game_id, summary);
  show_toast({SERVICE_TITLE, title.empty() ? GAME_NAME : title, summary, image_url(image, RC_IMAGE_TYPE_GAME), image, false});
}

void sign_in(u32 generation, const std::string& user, const std::string& token, const std::string& iso) {
  rc_api_login_request_t params{};
  params.username = user.c_str();
  params.api_token = token.c_str();
  // The server's spelling of the name and the token it hands back serve every later call.
  std::string display = "?", name = user, session_token = token;
  const std::string why = exchange(rc_api_init_login_request, params, rc_api_process_login_response,
                                   rc_api_destroy_login_response, [&](const rc_api_login_response_t& login) {
                                     if (login.display_name && *login.display_name) display = login.display_name;
                                     if (login.username && *login.username) name = login.username;
                                     if (login.api_token && *login.api_token) session_token = login.api_token;
                                   });
  if (!current(generation)) return;
  if (!why.empty()) {
    say("achievements: sign-in failed: %s\n", why.c_str());
    show_toast({SERVICE_TITLE, "Sign-in failed", why == "?" ? "Sign in again." : why, "", "", false});
    return;
  }
  {
    std::lock_guard<std::mutex> g(s_lock);
    if (generation != s_generation) return;
    s_user = name;
    s_token = session_token;
  }
  say("achievements: signed in as %s\n", display.c_str());
  load_game(generation, name, session_token, iso);
}

bool retryable(int status) { return status == STATUS_NONE || status == 429 || status >= 500; }

// Sends the queued unlocks in order. An unlock the server could not be reached for stays first
// in the queue and is tried again after a delay that doubles up to two minutes; one the server
// refuses is reported and dropped.
void send_awards() {
  int delay_ms = 0;
  for (;;) {
    pending_award next;
    u32 generation;
    {
      std::lock_guard<std::mutex> g(s_lock);
      if (delay_ms == 0) delay_ms = s_first_retry_ms;
      if (s_awards.empty()) {
        s_sender_running = false;
        return;
      }
      next = s_awards.front();
      generation = s_generation;
    }
    rc_api_award_achievement_request_t params{};
    params.username = next.user.c_str();
    params.api_token = next.token.c_str();
    params.achievement_id = next.id;
    params.hardcore = 0;
    params.game_hash = next.game_hash.c_str();
    int status = 0;
    const std::string refused = exchange(rc_api_init_award_achievement_request, params, rc_api_process_award_achievement_response,
                                         rc_api_destroy_award_achievement_response,
                                         [](const rc_api_award_achievement_response_t&) {}, &status);
    if (retryable(status)) {
      bool went_offline = false;
      {
        std::unique_lock<std::mutex> g(s_lock);
        went_offline = !s_offline;
        s_offline = true;
      }
      if (went_offline) {
        say("achievements: offline; unlocks are kept and sent later\n");
        show_toast({SERVICE_TITLE, "Offline", "Unlocks are kept and sent when the connection is back.", "", "", false});
      }
      std::unique_lock<std::mutex> g(s_lock);
      const u64 deadline = platform::monotonic_us() + static_cast<u64>(delay_ms) * 1000;
      while (generation == s_generation && platform::monotonic_us() < deadline) {
        s_changed.wait_for(g, std::chrono::microseconds(deadline - std::min(deadline, platform::monotonic_us())));
      }
      delay_ms = std::min(delay_ms * 2, RETRY_MAX_MS);
      if (generation != s_generation && s_awards.empty()) {
        s_sender_running = false;
        return;
      }
      continue;
    }
    if (!refused.empty()) say("achievements: server error in award_achievement: %s\n", refused.c_str());
    bool back_online = false;
    {
      std::lock_guard<std::mutex> g(s_lock);
      if (!s_awards.empty()) s_awards.pop_front();
      if (s_offline && s_awards.empty()) {
        s_offline = false;
        back_online = true;
      }
    }
    delay_ms = 0;
    if (back_online) say("achievements: back online, pending unlocks sent\n");
  }
}

// The sender runs on a thread of its own, never on the guest thread: when no thread can be had,
// the unlocks stay queued and a later frame step tries again.
void start_sender_thread() {
  if (start_worker(send_awards)) return;
  std::lock_guard<std::mutex> g(s_lock);
  s_sender_running = false;
}

// rc_runtime's peek: little-endian values of 1 to 4 bytes; a read that does not get every byte
// gives 0.
unsigned peek(unsigned address, unsigned num_bytes, void*) {
  u8 bytes[4] = {};
  if (num_bytes == 0 || num_bytes > 4) return 0;
  if (achievements_read_memory(address, bytes, num_bytes) != num_bytes) return 0;
  return static_cast<unsigned>(bytes[0]) | static_cast<unsigned>(bytes[1]) << 8 | static_cast<unsigned>(bytes[2]) << 16 |
         static_cast<unsigned>(bytes[3]) << 24;
}

void on_runtime_event(const rc_runtime_event_t* e) {
  if (e->type == RC_RUNTIME_EVENT_ACHIEVEMENT_TRIGGERED) s_triggered.push_back(e->id);
}

// The unlocks of this frame: each is taken out of the runtime, announced, toasted with the chime
// and queued for the server; the last one of the set also shows the mastery card.
void award_triggered() {
  std::vector<toast_request> toasts;
  std::vector<std::string> lines;
  bool start_sender = false;
  {
    std::lock_guard<std::mutex> g(s_lock);
    for (unsigned id : s_triggered) {
      rc_runtime_deactivate_achievement(&s_runtime, id);
      auto it = std::find_if(s_achievements.begin(), s_achievements.end(), [id](const achievement& x) { return x.id == id; });
      if (it == s_achievements.end() || it->unlocked) continue;
      it->unlocked = true;
      char line[512];
      std::snprintf(line, sizeof line, "achievements: unlocked \"%s\" (%u, %u points)\n", it->title.c_str(), it->id, it->points);
      lines.push_back(line);
      char heading[64];
      std::snprintf(heading, sizeof heading, "ACHIEVEMENT UNLOCKED  \xC2\xB7  %u pts", it->points);
      toasts.push_back({heading, it->title, it->description, image_url(it->badge, RC_IMAGE_TYPE_ACHIEVEMENT), it->badge, true});
      s_awards.push_back({id, s_user, s_token, s_game_hash});
      if (!s_sender_running) start_sender = s_sender_running = true;
      const bool mastered = std::all_of(s_achievements.begin(), s_achievements.end(), [](const achievement& x) { return x.unlocked; });
      if (mastered) {
        unsigned points = 0;
        for (const achievement& x : s_achievements) points += x.points;
        char description[64];
        std::snprintf(description, sizeof description, "Every achievement, %u points.", points);
        toasts.push_back({"SET MASTERED", s_game_title.empty() ? GAME_NAME : s_game_title, description, "", "", true});
      }
    }
    s_triggered.clear();
  }
  for (const std::string& l : lines) s_hooks.line(l.c_str());
  for (toast_request& t : toasts) show_toast(std::move(t));
  if (start_sender) start_sender_thread();
}

void test_toast_step() {
  if (s_test_toast < 0) s_test_toast = platform::env_get("SKQL_TEST_TOAST").empty() ? 0 : 1;
  if (s_test_toast == 1 && s_frame_calls == TEST_TOAST_FRAME) {
    show_toast({"ACHIEVEMENT UNLOCKED  \xC2\xB7  10 pts", "Welcome to Ferrowe Village",
                "A test of the unlock toast: this is how an earned achievement is shown.", "", "", true});
  }
}

}  // namespace

u32 achievements_read_memory(u32 address, u8* buffer, u32 count) {
  if (address >= RAM_SIZE) return 0;
  count = std::min(count, RAM_SIZE - address);
  if (count == 0) return 0;
  const u8* p = psp_mem_translate(RAM_BASE + address, count);
  if (!p) return 0;
  std::memcpy(buffer, p, count);
  return count;
}

void achievements_start(const char* iso_path, const char* badge_cache) {
  // The path is kept whole: a cut one would name some other file.
  const std::string iso = iso_path ? iso_path : "";
  std::string cache = badge_cache && *badge_cache ? std::string(badge_cache) : ".";
  // A cut-short folder would be some other folder: badges are left out instead.
  const bool cache_too_long = cache.size() > CACHE_FOLDER_MAX;
  if (cache_too_long) cache.clear();
  const std::string user = platform::env_get("SKQL_RA_USER");
  const std::string token = platform::env_get("SKQL_RA_TOKEN");
  u32 generation;
  {
    std::lock_guard<std::mutex> g(s_lock);
    s_cache = cache;
    if (user.empty() || token.empty()) return;
    if (iso.empty()) {
      generation = 0;
    } else {
      if (s_client) {
        ++s_generation;  // the old sign-in's calls still running are ignored when they end
        s_game_loaded = false;
        s_achievements.clear();
        rc_runtime_destroy(&s_runtime);
        rc_runtime_init(&s_runtime);
        s_user.clear();
        s_token.clear();
        s_changed.notify_all();
      } else {
        rc_runtime_init(&s_runtime);
        s_user_agent = std::string(CLIENT_NAME) + " (Linux) " + LIBRARY_CLAUSE;
        rc_hash_init_error_message_callback(library_log);
        rc_hash_init_default_cdreader();
        s_client = true;
      }
      generation = s_generation;
    }
  }
  if (iso.empty()) {
    say("achievements: no disc image, so the game cannot be identified\n");
    return;
  }
  if (cache_too_long) say("achievements: the badge cache folder's name is too long; toasts show no badges\n");
  say("achievements: signing in as %s\n", user.c_str());
  auto body = [generation, user, token, iso] { sign_in(generation, user, token, iso); };
  if (!start_worker(body)) body();
}

void achievements_frame() {
  ++s_frame_calls;
  test_toast_step();
  {
    std::lock_guard<std::mutex> g(s_lock);
    if (!s_client) return;
  }
  if (cheats_active_count() != 0) {
    if (!s_paused) say("achievements: paused while cheats are on\n");
    s_paused = true;
    return;
  }
  if (s_paused) {
    s_paused = false;
    say("achievements: on again\n");
  }
  const u64 t0 = platform::monotonic_ns();
  bool retry_sender = false;
  {
    std::lock_guard<std::mutex> g(s_lock);
    if (!s_game_loaded) return;  // nothing to check until a set is loaded
    rc_runtime_do_frame(&s_runtime, on_runtime_event, peek, nullptr, nullptr);
    retry_sender = !s_awards.empty() && !s_sender_running;
    if (retry_sender) s_sender_running = true;
  }
  if (retry_sender) start_sender_thread();
  if (!s_triggered.empty()) award_triggered();
  const double us = static_cast<double>(platform::monotonic_ns() - t0) / 1000.0;
  s_time_sum_us += us;
  s_time_max_us = std::max(s_time_max_us, us);
  if (++s_timed_frames == TIMING_FRAMES) {
    say("achievements: checks take %.0f us a frame on average, %.0f us at most\n", s_time_sum_us / TIMING_FRAMES, s_time_max_us);
    s_timed_frames = 0;
    s_time_sum_us = s_time_max_us = 0;
  }
}

void achievements_set_server(const char* host, const char* image_host) {
  rc_api_set_host(host && *host ? host : nullptr);
  rc_api_set_image_host(image_host && *image_host ? image_host : nullptr);
}

void achievements_set_hooks(const achievements_hooks& hooks) {
  s_hooks.toast = hooks.toast ? hooks.toast : default_toast;
  s_hooks.chime = hooks.chime ? hooks.chime : audio_play_chime;
  s_hooks.line = hooks.line ? hooks.line : default_line;
}

void achievements_set_network(const platform::http_timeouts& timeouts, int first_retry_ms) {
  std::lock_guard<std::mutex> g(s_lock);
  s_timeouts = timeouts;
  s_first_retry_ms = std::max(1, first_retry_ms);
}

bool achievements_wait_idle(int timeout_ms) {
  std::unique_lock<std::mutex> g(s_lock);
  return s_changed.wait_for(g, std::chrono::milliseconds(timeout_ms), [] { return s_workers == 0; });
}

int achievements_active_count() {
  std::lock_guard<std::mutex> g(s_lock);
  if (!s_client) return 0;
  int active = 0;  // a deactivated achievement may keep its slot with no trigger
  for (unsigned i = 0; i < s_runtime.trigger_count; ++i) active += s_runtime.triggers[i].trigger != nullptr;
  return active;
}

void achievements_reset() {
  {
    std::lock_guard<std::mutex> g(s_lock);
    ++s_generation;
    s_awards.clear();
    s_changed.notify_all();
  }
  achievements_wait_idle(60000);
  std::lock_guard<std::mutex> g(s_lock);
  if (s_client) rc_runtime_destroy(&s_runtime);
  s_client = false;
  s_cache.assign(1, '.');
  s_user.clear();
  s_token.clear();
  s_game_loaded = false;
  s_game_title.clear();
  s_game_hash.clear();
  s_achievements.clear();
  s_sender_running = false;
  s_offline = false;
  s_timeouts = platform::http_timeouts{};
  s_first_retry_ms = 2000;
  s_hooks = {default_toast, audio_play_chime, default_line};
  s_paused = false;
  s_test_toast = -1;
  s_frame_calls = 0;
  s_timed_frames = 0;
  s_time_sum_us = s_time_max_us = 0;
  s_triggered.clear();
}
