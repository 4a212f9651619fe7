// Every user choice of the launcher, and its file launcher.ini. The record is read and written on
// the interface thread only; other threads get copies of the values they need.
//
// The achievements key and login token go to the desktop's secret store; the file keeps only
// their names there, as PROTECTED_VALUE_MARKER and the name in Base64. Where no store answers the
// file keeps them plain, and protects them itself: it is always written as a new file only its
// owner can read (mode 0600) that replaces the old one, and nothing logs them. A protected value
// the store does not know (another account's file, another platform's) reads as empty: the user
// signs in again. One the store cannot answer for now (locked) reads as empty too, but is
// written back unchanged while the value stays empty, so it is not lost. A plain value (an
// older file) is read as it is and goes to the store at the next save.
//
// On Windows the file holds the values sealed for the user by the system's data protection, as
// the marker and the sealed bytes in Base64; one that does not open (another account's) reads as
// empty and is written back unchanged while the value stays empty. A value that cannot be sealed
// is written empty, never in clear text.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace launcher {

inline constexpr char PROTECTED_VALUE_MARKER[] = "protected:";

struct LauncherSettings {
  std::string profile = "Default";
  int render_scale = 2;
  std::string output = "960x544";
  bool fullscreen = false;
  int volume = 100;
  int mouse_sens = 100;
  bool widescreen = false;
  std::map<std::string, bool> mods;  // by key, in byte order
  bool fps60 = false;
  std::string nick;
  std::string gamepad;  // "": the first connected; "none": keyboard only; else a GUID text
  std::string gamepad_name;
  bool check_updates = true;
  bool close_on_start = false;
  std::string extra_env;   // KEY=VALUE lines
  std::string extra_args;  // extra command-line text
  std::string iso;
  std::string eboot;
  std::string ra_user;
  std::string ra_key;    // secret: never logged or shown
  std::string ra_token;  // secret: never logged or shown
  bool ra_ingame = true;
};

extern LauncherSettings launcher_settings;

// Reads launcher.ini over the record; false (record untouched) when the file cannot be read.
// A file that is there but cannot be read (not a regular file, too large, another user's) is
// remembered as the load problem until a read succeeds or the user replaces it.
bool load_settings(LauncherSettings& settings);
// Writes the whole record to launcher.ini (owner-only, replacing the file); false on failure,
// and false without writing while there is a load problem: the unread file's settings stay.
bool save_settings(const LauncherSettings& settings);
// "cannot read <path>: <reason>" while launcher.ini is there but unreadable, else "".
const std::string& settings_load_problem();
// The user's own choice to replace an unreadable launcher.ini with these settings.
bool replace_unreadable_settings(const LauncherSettings& settings);
// Whether the secrets are kept in the desktop's store (else in launcher.ini), as the last read or
// write found it; asks the store once when neither has happened yet.
bool secrets_in_desktop_store();
// Tests: forget what the store did and any load problem, as at start-up.
void forget_secret_store_state();

// The file's text for a record, and the record's fields from a file's text (over `settings`).
std::string settings_text(const LauncherSettings& settings);
void parse_settings_text(std::string_view text, LauncherSettings& settings);

// Line feed -> backslash n, backslash -> two backslashes, carriage returns dropped.
std::string escape_value(std::string_view text);
// Backslash n -> line feed, backslash x -> x; a final lone backslash stays.
std::string unescape_value(std::string_view text);

}  // namespace launcher
