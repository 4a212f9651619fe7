// The achievements client on rcheevos' rc_client; see achievements.h. s_library lets one thread
// at a time into the library (the frame step, a server call's completion, start-up), which its
// own lock does not do for all it shares; no thread holds it across a server call or a badge
// fetch. s_lock guards our own state (settings, hooks, the thread count) and is never held
// across a hook or a call into the library.
#include "host/shell/achievements.h"

#include <rc_client.h>
#include <rc_consoles.h>
#include <rc_error.h>
#include <rc_hash.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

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

// The noun for a count, so that one is "1 point".
const char* plural(unsigned count, const char* one, const char* many) { return count == 1 ? one : many; }

constexpr const char* CLIENT_NAME = "QuellinRecomp/0.1";
#ifdef _WIN32
constexpr const char* PLATFORM_NAME = "Windows";
#else
constexpr const char* PLATFORM_NAME = "Linux";
#endif
constexpr const char* GAME_NAME = "Skarnveil Quellin";
constexpr const char* SERVICE_TITLE = "RETROACHIEVEMENTS";
constexpr std::size_t CACHE_FOLDER_MAX = 599;
constexpr std::size_t USER_AGENT_MAX = 255;
constexpr std::size_t CLAUSE_MAX = 127;
constexpr std::size_t URL_MAX = 512;
constexpr std::size_t WORKER_STACK_BYTES = 512 * 1024;
constexpr int TIMING_FRAMES = 300;
constexpr int TEST_TOAST_FRAME = 300;

// One toast, handed to a toast thread of its own.
struct toast_request {
  std::string title;
  std::string text;
  std::string description;
  std::string badge_url;
  std::string badge_name;
  bool chime;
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
std::string s_user_agent;  // empty until the client exists
int s_workers = 0;
platform::http_timeouts s_timeouts;
achievements_hooks s_hooks{default_toast, audio_play_chime, default_line};

// Made on the first start and kept; achievements_reset (tests) destroys it once no thread runs.
std::atomic<rc_client_t*> s_client{nullptr};
std::atomic<u64> s_clock_skip_ms{0};

// The guest thread's own (the frame step).
bool s_paused = false;
int s_test_toast = -1;  // -1 not read yet, 0 off, 1 on
u64 s_frame_calls = 0;
u64 s_timed_frames = 0;
double s_time_sum_us = 0;
double s_time_max_us = 0;

achievements_hooks hooks() {
  std::lock_guard<std::mutex> g(s_lock);
  return s_hooks;
}

void say(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
void say(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  hooks().line(text);
}

void RC_CCONV library_log(const char* message, const rc_client_t*) { say("rcheevos: %s\n", message); }

platform::http_request base_request(const std::string& url) {
  platform::http_request r;
  r.url = url;
  std::lock_guard<std::mutex> g(s_lock);
  r.user_agent = s_user_agent.empty() ? std::string(CLIENT_NAME) : s_user_agent;
  r.timeouts = s_timeouts;
  return r;
}

platform::http_response http_get(const std::string& url) { return platform::http_perform(base_request(url)); }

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

void run_toast(const toast_request& t) {
  std::string cache;
  {
    std::lock_guard<std::mutex> g(s_lock);
    cache = s_cache;
  }
  // An empty folder is a folder name too long to keep: no badges then.
  const std::string badge = cache.empty() ? "" : badge_cache_get(cache, t.badge_name.c_str(), t.badge_url, http_get);
  const achievements_hooks h = hooks();
  h.toast(t.title.c_str(), t.text.c_str(), t.description.c_str(), badge.c_str());
  if (t.chime) h.chime();
}

// A toast thread fetches the badge, queues the card and plays the chime; a toast that cannot
// get a thread is dropped.
void show_toast(toast_request t) { start_worker([t = std::move(t)] { run_toast(t); }); }

// The library's memory reader: guest RAM seen from 0.
uint32_t RC_CCONV read_memory(uint32_t address, uint8_t* buffer, uint32_t num_bytes, rc_client_t*) {
  return achievements_read_memory(address, buffer, num_bytes);
}

// Taken before the library's own lock, never after it. Recursive: a call into the library that
// finds no thread for its server call runs that call, and its completion, on the same thread.
std::recursive_mutex s_library;

// One server call, on its own thread: the request copied, performed, and the library's
// completion called with the answer (status -2 when none came).
struct server_call {
  std::string url;
  std::optional<std::string> post_data;
  std::optional<std::string> content_type;
  rc_client_server_callback_t callback;
  void* callback_data;
};

void perform_call(const server_call& call) {
  platform::http_request r = base_request(call.url);
  r.post_data = call.post_data;
  r.content_type = call.content_type;
  const platform::http_response answer = platform::http_perform(r);
  // Without an answer the library takes the body as the reason, which it then passes on to the
  // completion (and its own log): the transport's words, never an empty text.
  const std::string body =
      answer.status != 0 ? answer.body : (answer.error.empty() ? std::string("no answer came") : answer.error);
  rc_api_server_response_t response{};
  response.body = body.c_str();
  response.body_length = body.size();
  response.http_status_code = answer.status != 0 ? answer.status : RC_API_SERVER_RESPONSE_RETRYABLE_CLIENT_ERROR;
  // One completion at a time, and none beside the frame step: the library sends a game's data
  // and session requests together, and their completions share a record that the one ending
  // first fills in only after it has counted itself done (run side by side, the other could
  // start the game without the session's answer: the user's unlocks); an award's completion
  // and the frame step's unlocks both update the user's score unguarded.
  std::lock_guard<std::recursive_mutex> g(s_library);
  call.callback(&response, call.callback_data);
}

void RC_CCONV server_call_hook(const rc_api_request_t* request, rc_client_server_callback_t callback, void* callback_data,
                               rc_client_t*) {
  server_call call{request->url ? request->url : "", std::nullopt, std::nullopt, callback, callback_data};
  if (request->post_data) call.post_data = std::string(request->post_data);
  if (request->content_type && *request->content_type) call.content_type = std::string(request->content_type);
  auto body = [call = std::move(call)] { perform_call(call); };
  if (!start_worker(body)) body();
}

rc_clock_t RC_CCONV library_clock(const rc_client_t*) {
  return platform::monotonic_us() / 1000 + s_clock_skip_ms.load(std::memory_order_relaxed);
}

std::string game_title(const rc_client_game_t* game) {
  return game && game->title && *game->title ? std::string(game->title) : std::string(GAME_NAME);
}

void RC_CCONV game_loaded(int result, const char* error_message, rc_client_t* client, void*) {
  if (result != RC_OK) {
    const bool said = error_message && *error_message;
    say("achievements: could not load the game's set: %s\n", said ? error_message : "?");
    show_toast({SERVICE_TITLE, "No achievements", said ? error_message : "The game was not recognised.", "", "", false});
    return;
  }
  const rc_client_game_t* game = rc_client_get_game_info(client);
  rc_client_user_game_summary_t summary{};
  rc_client_get_user_game_summary(client, &summary);
  char text[160];
  std::snprintf(text, sizeof text, "%u of %u %s unlocked  \xC2\xB7  %u of %u %s  \xC2\xB7  softcore",
                summary.num_unlocked_achievements, summary.num_core_achievements,
                plural(summary.num_core_achievements, "achievement", "achievements"), summary.points_unlocked,
                summary.points_core, plural(summary.points_core, "point", "points"));
  say("achievements: %s (game %u): %s\n", game && game->title && *game->title ? game->title : "?", game ? game->id : 0u, text);
  char url[URL_MAX] = {};
  const bool badge = game && game->badge_name && *game->badge_name && rc_client_game_get_image_url(game, url, sizeof url) == RC_OK;
  show_toast({SERVICE_TITLE, game_title(game), text, badge ? url : "", badge ? game->badge_name : "", false});
}

// A sign-in that failed, said with advice that fits its cause: a server that could not be
// reached (the account may be fine; nothing to do but wait), an account the server refused
// (sign in again), or whatever else the server said.
void say_sign_in_failed(int result, const char* error_message) {
  const std::string reason = error_message && *error_message ? error_message : "?";
  if (result == RC_NO_RESPONSE) {
    say("achievements: sign-in failed: the server could not be reached (%s); no achievements this run\n",
        reason.c_str());
    show_toast({SERVICE_TITLE, "Server unreachable", reason + ". No achievements this run.", "", "", false});
    return;
  }
  if (result == RC_INVALID_CREDENTIALS || result == RC_EXPIRED_TOKEN || result == RC_ACCESS_DENIED) {
    say("achievements: sign-in failed: the server refused the account (%s); sign in again in the launcher\n",
        reason.c_str());
    show_toast({SERVICE_TITLE, "Sign-in failed", reason + " Sign in again in the launcher.", "", "", false});
    return;
  }
  say("achievements: sign-in failed: %s\n", reason.c_str());
  show_toast({SERVICE_TITLE, "Sign-in failed", reason, "", "", false});
}

void RC_CCONV logged_in(int result, const char* error_message, rc_client_t* client, void* userdata) {
  if (result != RC_OK) {
    say_sign_in_failed(result, error_message);
    return;
  }
  const rc_client_user_t* user = rc_client_get_user_info(client);
  say("achievements: signed in as %s\n", user && user->display_name && *user->display_name ? user->display_name : "?");
  // The disc image's path travels as the login's user data (a copy owned by this chain).
  std::string* iso = static_cast<std::string*>(userdata);
  rc_client_begin_identify_and_load_game(client, RC_CONSOLE_PSP, iso->c_str(), nullptr, 0, game_loaded, nullptr);
}

void achievement_triggered(const rc_client_achievement_t& a) {
  say("achievements: unlocked \"%s\" (%u, %u points)\n", a.title ? a.title : "", a.id, a.points);
  char heading[64];
  std::snprintf(heading, sizeof heading, "ACHIEVEMENT UNLOCKED  \xC2\xB7  %u pts", a.points);
  char url[URL_MAX] = {};
  const bool badge = rc_client_achievement_get_image_url(&a, RC_CLIENT_ACHIEVEMENT_STATE_UNLOCKED, url, sizeof url) == RC_OK;
  show_toast({heading, a.title ? a.title : "", a.description ? a.description : "", badge ? url : "", a.badge_name, true});
}

void RC_CCONV on_event(const rc_client_event_t* event, rc_client_t* client) {
  switch (event->type) {
    case RC_CLIENT_EVENT_ACHIEVEMENT_TRIGGERED:
      if (event->achievement) achievement_triggered(*event->achievement);
      break;
    case RC_CLIENT_EVENT_GAME_COMPLETED: {
      rc_client_user_game_summary_t summary{};
      rc_client_get_user_game_summary(client, &summary);
      char description[64];
      std::snprintf(description, sizeof description, "Every achievement, %u %s.", summary.points_unlocked,
                    plural(summary.points_unlocked, "point", "points"));
      show_toast({"SET MASTERED", game_title(rc_client_get_game_info(client)), description, "", "", true});
      break;
    }
    case RC_CLIENT_EVENT_SERVER_ERROR: {
      const rc_client_server_error_t* e = event->server_error;
      say("achievements: server error in %s: %s\n", e && e->api ? e->api : "?",
          e && e->error_message ? e->error_message : "?");
      break;
    }
    case RC_CLIENT_EVENT_DISCONNECTED:
      say("achievements: offline; unlocks are kept and sent later\n");
      show_toast({SERVICE_TITLE, "Offline", "Unlocks are kept and sent when the connection is back.", "", "", false});
      break;
    case RC_CLIENT_EVENT_RECONNECTED:
      say("achievements: back online, pending unlocks sent\n");
      break;
    default:
      break;
  }
}

rc_client_t* make_client() {
  rc_client_t* client = rc_client_create(read_memory, server_call_hook);
  if (!client) return nullptr;
  char clause[CLAUSE_MAX + 1] = {};
  rc_client_get_user_agent_clause(client, clause, sizeof clause);
  std::string agent = std::string(CLIENT_NAME) + " (" + PLATFORM_NAME + ") " + clause;
  if (agent.size() > USER_AGENT_MAX) agent.resize(USER_AGENT_MAX);
  {
    std::lock_guard<std::mutex> g(s_lock);
    s_user_agent = agent;
  }
  rc_client_enable_logging(client, RC_CLIENT_LOG_LEVEL_WARN, library_log);
  rc_client_set_event_handler(client, on_event);
  rc_client_set_hardcore_enabled(client, 0);
  rc_client_set_get_time_millisecs_function(client, library_clock);
  rc_hash_init_default_cdreader();
  return client;
}

void test_toast_step() {
  if (s_test_toast < 0) s_test_toast = platform::env_get("SKQL_TEST_TOAST").empty() ? 0 : 1;
  if (s_test_toast == 1 && s_frame_calls == TEST_TOAST_FRAME) {
    show_toast({"ACHIEVEMENT UNLOCKED  \xC2\xB7  10 pts", "Welcome to Ferrowe Village",
                "A test of the unlock toast: this is how an earned achievement is shown.", "", "", true});
  }
}

// The login's user data: the disc image's path, alive as long as the client may call back.
std::string s_login_iso;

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
  {
    std::lock_guard<std::mutex> g(s_lock);
    s_cache = cache;
  }
  if (user.empty() || token.empty()) return;
  if (iso.empty()) {
    say("achievements: no disc image, so the game cannot be identified\n");
    return;
  }
  std::lock_guard<std::recursive_mutex> library(s_library);
  rc_client_t* client = s_client.load();
  if (client) {
    rc_client_unload_game(client);
    rc_client_logout(client);
  } else {
    client = make_client();
    if (!client) {
      say("achievements: the achievements client could not be made\n");
      return;
    }
    s_client.store(client);
  }
  // A login still running from an earlier start was aborted by the logout above and will not
  // call back, so the path can be replaced.
  s_login_iso = iso;
  if (cache_too_long) say("achievements: the badge cache folder's name is too long; toasts show no badges\n");
  say("achievements: signing in as %s\n", user.c_str());
  rc_client_begin_login_with_token(client, user.c_str(), token.c_str(), logged_in, &s_login_iso);
}

void achievements_frame() {
  ++s_frame_calls;
  test_toast_step();
  rc_client_t* client = s_client.load();
  if (!client) return;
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
  bool checking = false;
  {
    std::lock_guard<std::recursive_mutex> library(s_library);
    rc_client_do_frame(client);
    checking = rc_client_is_game_loaded(client) != 0;
  }
  // The checks' time is told only while a set is loaded: without one (a failed sign-in, an
  // unknown game) the step checks nothing and its figure would say nothing.
  if (!checking) {
    s_timed_frames = 0;
    s_time_sum_us = s_time_max_us = 0;
    return;
  }
  const double us = static_cast<double>(platform::monotonic_ns() - t0) / 1000.0;
  s_time_sum_us += us;
  s_time_max_us = std::max(s_time_max_us, us);
  if (++s_timed_frames == TIMING_FRAMES) {
    say("achievements: checks take %.0f us a frame on average, %.0f us at most\n", s_time_sum_us / TIMING_FRAMES, s_time_max_us);
    s_timed_frames = 0;
    s_time_sum_us = s_time_max_us = 0;
  }
}

void achievements_set_server(const char* host, const char*) {
  // The library keeps one host for every client (and serves images from it too when it is not
  // its default), so it may be set before the client exists.
  std::lock_guard<std::recursive_mutex> library(s_library);
  rc_client_set_host(s_client.load(), host && *host ? host : nullptr);
}

void achievements_set_hooks(const achievements_hooks& hooks) {
  std::lock_guard<std::mutex> g(s_lock);
  s_hooks.toast = hooks.toast ? hooks.toast : default_toast;
  s_hooks.chime = hooks.chime ? hooks.chime : audio_play_chime;
  s_hooks.line = hooks.line ? hooks.line : default_line;
}

void achievements_set_network(const platform::http_timeouts& timeouts) {
  std::lock_guard<std::mutex> g(s_lock);
  s_timeouts = timeouts;
}

void achievements_skip_time(u32 ms) { s_clock_skip_ms.fetch_add(ms, std::memory_order_relaxed); }

bool achievements_wait_idle(int timeout_ms) {
  std::unique_lock<std::mutex> g(s_lock);
  return s_changed.wait_for(g, std::chrono::milliseconds(timeout_ms), [] { return s_workers == 0; });
}

int achievements_active_count() {
  std::lock_guard<std::recursive_mutex> library(s_library);
  rc_client_t* client = s_client.load();
  if (!client) return 0;
  rc_client_achievement_list_t* list =
      rc_client_create_achievement_list(client, RC_CLIENT_ACHIEVEMENT_CATEGORY_CORE, RC_CLIENT_ACHIEVEMENT_LIST_GROUPING_LOCK_STATE);
  if (!list) return 0;
  int active = 0;
  for (u32 b = 0; b < list->num_buckets; ++b) {
    const rc_client_achievement_bucket_t& bucket = list->buckets[b];
    for (u32 i = 0; i < bucket.num_achievements; ++i) active += bucket.achievements[i]->state == RC_CLIENT_ACHIEVEMENT_STATE_ACTIVE;
  }
  rc_client_destroy_achievement_list(list);
  return active;
}

void achievements_reset() {
  achievements_wait_idle(60000);
  {
    std::lock_guard<std::recursive_mutex> library(s_library);
    rc_client_t* client = s_client.exchange(nullptr);
    if (client) rc_client_destroy(client);
  }
  achievements_wait_idle(60000);
  {
    std::lock_guard<std::mutex> g(s_lock);
    s_cache.assign(1, '.');
    s_user_agent.clear();
    s_timeouts = platform::http_timeouts{};
    s_hooks = {default_toast, audio_play_chime, default_line};
  }
  s_clock_skip_ms.store(0);
  s_login_iso.clear();
  s_paused = false;
  s_test_toast = -1;
  s_frame_calls = 0;
  s_timed_frames = 0;
  s_time_sum_us = s_time_max_us = 0;
}
