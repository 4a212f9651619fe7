// The launcher's client of the achievements service: the user's progress in the game with the
// pictures in the image cache, and the sign-in that gets a login token for unlocking during
// play. Each runs on a detached worker and publishes under web_state_mutex; the Achievements
// page copies snapshots. The password goes out once, in the login request, and is kept nowhere.
#pragma once

#include <string>
#include <vector>

#include "launcher/web.h"

namespace launcher {

// Where the client asks (defaults from the build settings; set on the interface thread before
// a task starts): the service's web site and its image host, scheme and host without a trailing
// slash, and the game's number on the service.
extern std::string achievements_site_url;
extern std::string achievements_media_url;
extern int achievements_game_id;

struct AchievementEntry {
  int id = 0;
  int points = 0;
  int display_order = 0;
  std::string title;
  std::string description;
  std::string badge_name;
  std::string date_earned;           // empty while not earned
  std::string date_earned_hardcore;  // empty while not earned in hardcore
  std::string badge_path;            // cached unlocked badge, empty until it is in place
  std::string badge_locked_path;     // cached locked badge
  bool unlocked() const { return !date_earned.empty() || !date_earned_hardcore.empty(); }
};

struct AchievementProgress {
  WebTaskState state = WebTaskState::Idle;
  std::string title;
  std::string icon_path;
  std::string user;  // the user the fetch was started for
  int achievement_count = 0;
  int unlocked_count = 0;
  int hardcore_count = 0;
  int points_total = 0;
  int points_unlocked = 0;
  std::vector<AchievementEntry> achievements;  // in display order
  std::string error;
};

struct SignInState {
  WebTaskState state = WebTaskState::Idle;
  std::string user;   // as the service spells it
  std::string token;  // secret: never logged or shown
  std::string error;
};

// Always starts, superseding a fetch still running (its result is dropped).
void start_progress_fetch(const std::string& user, const std::string& key);
void clear_progress();
AchievementProgress progress_snapshot();

// Starts unless a sign-in is running.
void start_sign_in(const std::string& user, const std::string& password);
void clear_sign_in();
SignInState sign_in_snapshot();

// The workers' bodies. The fetch publishes only while `generation` is still the newest.
void fetch_achievement_progress(const std::string& user, const std::string& key, unsigned generation);
void sign_in(const std::string& user, const std::string& password);
// The cached file for `file_name` in launcher/cache, fetched from `url` when it is missing or
// empty; "" when it cannot be had.
std::string cache_image(const std::string& url, const std::string& file_name);
// Letters, digits, hyphens and underscores only, not empty: the names that may become file names.
bool badge_name_is_safe(const std::string& name);
// The current generation of the progress fetches (tests start a fetch's body with it).
unsigned progress_generation_now();

}  // namespace launcher
