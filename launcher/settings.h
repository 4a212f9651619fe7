// Every user choice of the launcher, and its file launcher.ini. The record is read and written on
// the interface thread only; other threads get copies of the values they need.
//
// The file holds the achievements key and login token. This platform has no per-user secret
// store among the libraries the launcher uses, so the file itself protects them: it is always
// written as a new file only its owner can read (mode 0600) that replaces the old one, and
// nothing logs them. A value protected by a platform that has such a store (marked with
// PROTECTED_VALUE_MARKER) cannot be turned back here and reads as empty: the user signs in
// again.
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
bool load_settings(LauncherSettings& settings);
// Writes the whole record to launcher.ini (owner-only, replacing the file); false on failure.
bool save_settings(const LauncherSettings& settings);

// The file's text for a record, and the record's fields from a file's text (over `settings`).
std::string settings_text(const LauncherSettings& settings);
void parse_settings_text(std::string_view text, LauncherSettings& settings);

// Line feed -> backslash n, backslash -> two backslashes, carriage returns dropped.
std::string escape_value(std::string_view text);
// Backslash n -> line feed, backslash x -> x; a final lone backslash stays.
std::string unescape_value(std::string_view text);

}  // namespace launcher
