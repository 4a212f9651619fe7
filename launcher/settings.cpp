#include "launcher/settings.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>

#include "host/platform/file.h"
#include "host/platform/secret_store.h"
#include "launcher/paths.h"
#include "launcher/text_lines.h"

namespace launcher {

LauncherSettings launcher_settings;

namespace {

constexpr std::string_view MOD_PREFIX = "mod_";

// Decimal with leading white space and an optional sign, up to the first other character; no
// digits give 0; beyond 32 bits saturates.
int read_int(std::string_view v) {
  std::size_t i = 0;
  while (i < v.size() && std::isspace(static_cast<unsigned char>(v[i]))) ++i;
  bool negative = false;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) negative = v[i++] == '-';
  std::int64_t n = 0;
  for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
    n = n * 10 + (v[i] - '0');
    if (n > static_cast<std::int64_t>(INT_MAX) + 1) n = static_cast<std::int64_t>(INT_MAX) + 1;
  }
  if (negative) n = -n;
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

bool read_bool(std::string_view v) { return v == "1" || v == "true"; }

constexpr std::string_view MARKER = PROTECTED_VALUE_MARKER;
constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64_encode(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? BASE64[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// Empty for text that is not Base64 (padded, in groups of four).
std::string base64_decode(std::string_view text) {
  std::string out;
  if (text.size() % 4 != 0) return out;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t v = 0;
    std::size_t pad = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const char* at = c ? std::strchr(BASE64, c) : nullptr;
      if (c == '=' && k >= 2 && i + 4 == text.size()) {
        ++pad;
        v <<= 6;
      } else if (at && pad == 0) {
        v = v << 6 | static_cast<std::uint32_t>(at - BASE64);
      } else {
        return std::string();
      }
    }
    for (std::size_t k = 0; k < 3 - pad; ++k) out += static_cast<char>((v >> (16 - 8 * k)) & 0xFF);
  }
  return out;
}

// What the secret store did last: unknown until a value went to it or came from it.
enum class store_seen { unknown, answers, silent };
store_seen s_store = store_seen::unknown;

// The protected forms of the last text read that could not be turned back because the store did
// not answer (locked, say): written back unchanged while the value stays empty, so a store that
// answers again later finds its value still named.
std::map<std::string, std::string, std::less<>> s_unresolved;

// The values this process knows to be in the store, by item name (read from it or put there): a
// save of an unchanged value makes no call to the desktop, and only an item known there is
// removed when its value goes.
std::map<std::string, std::string, std::less<>> s_in_store;

// Why launcher.ini, which is there, could not be read ("" when it could, or is missing). Made on
// first use: test fixtures reset it from static constructors of their own.
std::string& load_problem() {
  static std::string s_load_problem;
  return s_load_problem;
}

std::string read_secret(std::string_view setting, std::string_view raw) {
  // Read as it would be written: the writer drops carriage returns, so a value they split must
  // not read as plain now and as a protected one after the next save.
  std::string clean(raw);
  std::erase(clean, '\r');
  const std::string_view v = clean;
  if (v.substr(0, MARKER.size()) != MARKER) return clean;  // a file older than the store
  const std::string name = base64_decode(v.substr(MARKER.size()));
  if (name.empty()) return std::string();
  std::string value, why;
  if (platform::secret_sealing_available()) {
    // The text is the value sealed for the user. One that does not open (another account's
    // file, a damaged line) reads as empty, and stays in the file until a new value replaces
    // it: the user signs in again, and nothing is lost should the file go back to its owner.
    if (platform::secret_unseal(name, &value, &why)) return value;
    s_unresolved[std::string(setting)] = clean;
    return std::string();
  }
  switch (platform::secret_lookup(name, &value, &why)) {
    case platform::secret_status::ok:
      s_store = store_seen::answers;
      s_in_store[name] = value;
      return value;
    case platform::secret_status::absent:  // another account's file, or the item was deleted
      s_store = store_seen::answers;
      return std::string();
    case platform::secret_status::unavailable:
      s_store = store_seen::silent;
      s_unresolved[std::string(setting)] = clean;
      return std::string();
  }
  return std::string();
}

// The file's form of a secret where the platform seals values for the user: the sealed bytes in
// Base64 behind the marker. A value that cannot be sealed is not written at all (never in clear
// text): the user signs in again.
std::string seal_secret(std::string_view setting, const std::string& plain) {
  if (plain.empty()) {
    const auto kept = s_unresolved.find(setting);
    return kept != s_unresolved.end() ? kept->second : std::string();
  }
  s_unresolved.erase(std::string(setting));
  std::string sealed, why;
  if (!platform::secret_seal(plain, &sealed, &why)) return std::string();
  return std::string(MARKER) + base64_encode(sealed);
}

// The file's form of a secret: in the store under "<setting>@<launcher.ini's path>" and the file
// naming it, or, where no store answers, the plain value (the file is owner-only).
std::string protect_secret(std::string_view setting, const std::string& plain) {
  if (platform::secret_sealing_available()) return seal_secret(setting, plain);
  const std::string name = std::string(setting) + "@" + launcher_ini_path();
  std::string why;
  const auto known = s_in_store.find(name);
  if (plain.empty()) {
    if (const auto kept = s_unresolved.find(setting); kept != s_unresolved.end()) return kept->second;
    if (known != s_in_store.end()) {  // signed out: the store forgets it too
      platform::secret_remove(name, &why);
      s_in_store.erase(known);
    }
    return std::string();
  }
  if (known != s_in_store.end() && known->second == plain) return std::string(MARKER) + base64_encode(name);
  if (platform::secret_store(name, plain, &why) == platform::secret_status::ok) {
    s_store = store_seen::answers;
    s_unresolved.erase(std::string(setting));
    s_in_store[name] = plain;
    return std::string(MARKER) + base64_encode(name);
  }
  s_store = store_seen::silent;
  return plain;
}

void apply(LauncherSettings& s, std::string_view key, const std::string& value) {
  if (key == "profile") s.profile = value;
  else if (key == "render_scale") s.render_scale = clamp(read_int(value), 1, 5);
  else if (key == "output") s.output = value;
  else if (key == "fullscreen") s.fullscreen = read_bool(value);
  else if (key == "volume") s.volume = clamp(read_int(value), 0, 100);
  else if (key == "mouse_sens") s.mouse_sens = clamp(read_int(value), 25, 300);
  else if (key == "widescreen") s.widescreen = read_bool(value);
  else if (key == "fps60") s.fps60 = read_bool(value);
  else if (key == "nick") s.nick = value;
  else if (key == "gamepad") s.gamepad = value;
  else if (key == "gamepad_name") s.gamepad_name = value;
  else if (key == "check_updates") s.check_updates = read_bool(value);
  else if (key == "close_on_start") s.close_on_start = read_bool(value);
  else if (key == "extra_env") s.extra_env = value;
  else if (key == "extra_args") s.extra_args = value;
  else if (key == "iso") s.iso = value;
  else if (key == "eboot") s.eboot = value;
  else if (key == "ra_user") s.ra_user = value;
  else if (key == "ra_key") s.ra_key = read_secret(key, value);
  else if (key == "ra_token") s.ra_token = read_secret(key, value);
  else if (key == "ra_ingame") s.ra_ingame = read_bool(value);
  else if (key.substr(0, MOD_PREFIX.size()) == MOD_PREFIX) s.mods[std::string(key.substr(MOD_PREFIX.size()))] = read_bool(value);
}

void line(std::string& out, std::string_view key, std::string_view value) {
  out.append(key);
  out += '=';
  out.append(value);
  out += '\n';
}
void text_line(std::string& out, std::string_view key, const std::string& value) { line(out, key, escape_value(value)); }
void bool_line(std::string& out, std::string_view key, bool value) { line(out, key, value ? "1" : "0"); }
void int_line(std::string& out, std::string_view key, int value) { line(out, key, std::to_string(value)); }

}  // namespace

std::string escape_value(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else if (c != '\r') out += c;
  }
  return out;
}

std::string unescape_value(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      ++i;
      out += text[i] == 'n' ? '\n' : text[i];
    } else {
      out += text[i];
    }
  }
  return out;
}

void parse_settings_text(std::string_view text, LauncherSettings& settings) {
  s_unresolved.clear();
  for (const std::string& l : split_lines(text)) {
    if (l.empty() || l[0] == '#') continue;
    const std::size_t eq = l.find('=');
    if (eq == std::string::npos) continue;
    apply(settings, std::string_view(l).substr(0, eq), unescape_value(std::string_view(l).substr(eq + 1)));
  }
}

std::string settings_text(const LauncherSettings& s) {
  std::string out = "# QuellinRecomp launcher settings\n";
  text_line(out, "profile", s.profile);
  int_line(out, "render_scale", s.render_scale);
  text_line(out, "output", s.output);
  bool_line(out, "fullscreen", s.fullscreen);
  bool_line(out, "fps60", s.fps60);
  int_line(out, "volume", s.volume);
  int_line(out, "mouse_sens", s.mouse_sens);
  bool_line(out, "widescreen", s.widescreen);
  for (const auto& [key, on] : s.mods) bool_line(out, std::string(MOD_PREFIX) + key, on);
  text_line(out, "nick", s.nick);
  text_line(out, "gamepad", s.gamepad);
  text_line(out, "gamepad_name", s.gamepad_name);
  bool_line(out, "check_updates", s.check_updates);
  bool_line(out, "close_on_start", s.close_on_start);
  text_line(out, "extra_env", s.extra_env);
  text_line(out, "extra_args", s.extra_args);
  text_line(out, "iso", s.iso);
  text_line(out, "eboot", s.eboot);
  text_line(out, "ra_user", s.ra_user);
  text_line(out, "ra_key", s.ra_key);
  text_line(out, "ra_token", s.ra_token);
  bool_line(out, "ra_ingame", s.ra_ingame);
  return out;
}

bool load_settings(LauncherSettings& settings) {
  // A settings file is a few hundred bytes; one past this is none, and is not read into memory.
  constexpr std::uint64_t SETTINGS_FILE_MAX_BYTES = 1 << 20;
  const std::string path = launcher_ini_path();
  std::string why;
  const auto bytes = platform::read_file_limited(path, SETTINGS_FILE_MAX_BYTES, &why);
  if (!bytes) {
    // A missing file is the first start; one that is there but cannot be read holds settings
    // (a nick, a token) that a save of the defaults would lose.
    if (platform::file_exists(path)) load_problem() = "cannot read " + path + ": " + why;
    return false;
  }
  load_problem().clear();
  parse_settings_text(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), settings);
  return true;
}

const std::string& settings_load_problem() { return load_problem(); }

bool replace_unreadable_settings(const LauncherSettings& settings) {
  load_problem().clear();
  return save_settings(settings);
}

bool save_settings(const LauncherSettings& settings) {
  if (!load_problem().empty()) return false;
  LauncherSettings file_form = settings;
  file_form.ra_key = protect_secret("ra_key", settings.ra_key);
  file_form.ra_token = protect_secret("ra_token", settings.ra_token);
  return write_file(launcher_ini_path(), settings_text(file_form), /*owner_only=*/true);
}

bool secrets_in_desktop_store() {
  if (s_store == store_seen::unknown) {
    std::string value, why;
    const auto answer = platform::secret_lookup("probe@" + launcher_ini_path(), &value, &why);
    s_store = answer == platform::secret_status::unavailable ? store_seen::silent : store_seen::answers;
  }
  return s_store == store_seen::answers;
}

void forget_secret_store_state() {
  s_store = store_seen::unknown;
  s_unresolved.clear();
  s_in_store.clear();
  load_problem().clear();
}

}  // namespace launcher
