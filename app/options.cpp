/*
 * Turns the argument vector into a host_options and builds the usage and help texts.
 * parse_host_options looks for a help request first, then checks the argument count, then scans
 * the rest from left to right, looking up each word in OPTIONS. Flags and --window are settled in
 * the scan itself; the other options pass their next word to store, which runs the matching check
 * and writes the field. A new option therefore needs its table row, a branch in the scan or in
 * store, and a place in the handwritten usage text.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int MAX_SECONDS = 1000000000;  // the watchdog adds 5 s in int arithmetic
// These limits are written out again as plain numbers in the refusal messages and partly in the
// help rows, so a changed limit has to be changed there too.
constexpr int MAX_WINDOW_SCALE = 16;
constexpr int MAX_SNAP = 1000000;
constexpr int MAX_SIDE = 16384;

enum class kind { flag, text, number };

// A row feeds the name lookup and the help text only. Whether an option takes a value is decided
// by the branches of parse_host_options, not by the value field.
struct option_row {
  const char* name;
  const char* value;  // as the help shows it; null for a flag
  const char* help;
};

// The help and README order: the disc, the run's limits, the window, input, then multiplayer.
constexpr option_row OPTIONS[] = {
    {"--iso", "FILE", "serve disc0: from this ISO 9660 image instead of <root>/disc"},
    {"--budget", "N", "stop after N dispatched calls (default 2000000000; 0 = no limit; 0x.. hex, 0.. octal)"},
    {"--seconds", "N", "wall-clock limit of the run in seconds (default 60; the watchdog ends it 5 s later)"},
    {"--window", "[SCALE]",
     "open a window with sound and gamepad; SCALE 1 to 16 (default 2) sizes it and the OpenGL renderer's internal "
     "resolution"},
    {"--fullscreen", nullptr, "make the window full screen"},
    {"--size", "WxH", "window size in pixels (default: SCALE times 480x272)"},
    {"--keys", "INI", "key bindings file (default: $SKQL_INPUT_INI)"},
    {"--press", "SCRIPT", "timed presses as text, e.g. \"120:START 300-310:CROSS+UP\" (README)"},
    {"--snap", "N", "save every Nth frame as <root>/frames/fNNNNNN.ppm (default 0 = none)"},
    {"--name", "NAME", "player name for the system dialogs"},
    {"--net-create", nullptr, "create a multiplayer room at start-up"},
    {"--net-join", "CODE", "join the room with this code at start-up"},
    {"--net-pass", "NNNN", "four-digit passcode of the room to create or join"},
    {"--nick", "NAME", "multiplayer nickname"},
    {"--mac", "XX:XX:XX:XX:XX:XX", "multiplayer MAC address"},
    {"--relay", "HOST[:PORT]", "relay hub (skql_hub) for rooms over the internet"},
    {"--help", nullptr, "print this help and exit (also -h)"},
};

// Every variable the programs read, in the help's and README's order (tools/check_env_docs.py
// keeps this table, the sources and the README's list the same).
struct env_row {
  const char* section;  // the heading it is printed under
  const char* name;
  const char* help;
};

// host_help compares these section pointers, not their text. Rows of one section must use the same
// constant and stand together, or the heading is printed again.
constexpr const char* ENV_HOST = "environment";
constexpr const char* ENV_LAUNCHER = "launcher environment";
constexpr const char* ENV_DEVELOPER = "developers' traces and checks";

constexpr env_row ENVIRONMENT[] = {
    {ENV_HOST, "SKQL_INPUT_INI", "default key bindings file for --keys"},
    {ENV_HOST, "SKQL_RENDER", "renderer: \"software\" (the default), \"gl\" (OpenGL, with --window) or \"null\" (draws nothing)"},
    {ENV_HOST, "SKQL_SMOOTH", "1: with SKQL_RENDER=gl, draw in-between frames"},
    {ENV_HOST, "SKQL_FPS", "60: run the game at 60 frames a second (default 30; in a room only when the room runs at 60)"},
    {ENV_HOST, "SKQL_WATCH", "guest address whose writes are reported (0x.. hex)"},
    {ENV_HOST, "SKQL_WATCH_VALUE", "with SKQL_WATCH: report only writes of this value"},
    {ENV_HOST, "SKQL_PEEK", "ADDR[,COUNT] ...: guest words printed in the end-of-run report (ADDR hex; A>OFF follows the pointer at A)"},
    {ENV_HOST, "SKQL_ENTERED_LIST", "file that gets the distinct functions entered at the end of the run (image hash and address a line)"},
    {ENV_HOST, "SKQL_TEST_ATAN", "run the game's angle routine on eight directions instead of the game"},
    {ENV_HOST, "SKQL_VOLUME", "sound volume in percent, 0 to 100 (default 100)"},
    {ENV_HOST, "SKQL_WIDESCREEN", "1: widen the game's view to the window's aspect"},
    {ENV_HOST, "SKQL_MODS", "built-in mods on or off: targetcam=1,damage=0,gathering=1 (all on by default)"},
    {ENV_HOST, "SKQL_MEMDUMP_AT", "controller reads (1,600,...) at which guest RAM is saved to memdump/"},
    {ENV_HOST, "SKQL_NO_GAMEPAD", "set: ignore gamepads"},
    {ENV_HOST, "SKQL_GAMEPAD_GUID", "use only the gamepad with this SDL GUID"},
    {ENV_HOST, "SKQL_MOUSE_SENS", "mouse-look sensitivity in percent, 25 to 300 (default 100)"},
    {ENV_HOST, "SKQL_BACKEND_LOG", "1: let the sound and display libraries print their own diagnostics"},
    {ENV_HOST, "SKQL_SAVEDATA_SYNC", "0: do not wait for saves to reach the disk (by default they do)"},
    {ENV_HOST, "SKQL_RA_USER", "achievements account name (with SKQL_RA_TOKEN; unset: no achievements)"},
    {ENV_HOST, "SKQL_RA_TOKEN", "achievements login token of that account"},
    {ENV_HOST, "SKQL_TEST_TOAST", "set: show a test unlock toast, with its chime, at the 300th controller read"},
    {ENV_HOST, "SKQL_LAUNCHER_INI", "the launcher's settings file, where menu changes are kept (the launcher sets it)"},
    {ENV_HOST, "SKQL_MOVIE_SYNC_MS", "movie sound latency in ms whose first sound frames are dropped (default 1250)"},
    {ENV_HOST, "SKQL_DUMP_MPEG", "FILE: write the movies' H.264 elementary stream to FILE"},
    {ENV_HOST, "SKQL_TRACE_NOTICE", "1: print each notice of the window's overlay (\"notice: title: text\")"},
    {ENV_LAUNCHER, "SKQL_LAUNCHER_PAGE", "0-7: open the launcher on this page (0 Play ... 7 About)"},
    {ENV_LAUNCHER, "SKQL_LAUNCHER_SHOT", "FILE.png: draw 90 frames, write the window to FILE.png and exit"},
    {ENV_DEVELOPER, "SKQL_TRACE_<CHANNEL>", "1: trace that channel of the diagnostics (SKQL_TRACE_MPEG, SKQL_TRACE_DMAC, ...)"},
    {ENV_DEVELOPER, "TARROW_TRACE_<NAME>", "1: trace that channel of the runtime core (TARROW_TRACE_IO, TARROW_TRACE_SCHED, ...)"},
    {ENV_DEVELOPER, "TARROW_TRACE_PIXEL", "X,Y: trace the depth, texture and blend steps of that pixel in the GE dump"},
    {ENV_DEVELOPER, "TARROW_GE_DUMP", "FIRST[,COUNT]: write COUNT display lists (default 4) from the FIRST on to ge_dump.txt"},
    {ENV_DEVELOPER, "TARROW_GE_WATCH", "ADDR (hex): report each GE command run from that list address"},
    {ENV_DEVELOPER, "TARROW_NO_DEPTH", "1: the software renderer skips the depth test"},
    {ENV_DEVELOPER, "SKQL_IO_READ_DELAY", "MS[,FIRST[,COUNT]]: hold each guest file read MS ms, from read FIRST on (COUNT reads; default all)"},
    {ENV_DEVELOPER, "SKQL_CLOCK_START", "YYYY-MM-DDTHH:MM:SS: the guest's clock (its local time and system time) shows this local date-time at its first read, not the wall clock"},
    {ENV_DEVELOPER, "TARROW_VFPU_COMPAT", "1 or NAME,...: VFPU operations (\"prefix\" for prefixed ones) that stop as traps"},
};

// Whole-string numbers: no sign, no trailing characters, inside [0, max].
bool unsigned_value(const char* s, int base, std::uint64_t max, std::uint64_t& out) {
  // strtoull would skip leading blanks and accept a sign, turning "-5" into a huge number, so the
  // first character must be a digit. This also refuses a null pointer and an empty string.
  if (!s || *s < '0' || *s > '9') return false;
  // strtoull sets errno on overflow but never clears it, so an old error would otherwise refuse a
  // good number.
  errno = 0;
  char* end = nullptr;
  // Base 0 reads the prefix: "0x10" gives 16 and "010" gives 8. Base 10 stops at the x of "0x10",
  // which the next check then refuses.
  const unsigned long long v = std::strtoull(s, &end, base);
  // The end check catches "12k", and in base 0 also "09", where octal reading stops at the 9.
  // 18446744073709551616 overflows and is caught by errno. On refusal `out` keeps its old value.
  if (errno != 0 || *end != '\0' || v > max) return false;
  out = v;
  return true;
}

// Decimal only, so "010" is ten here. `max` must not be negative: the cast to unsigned would make
// it huge, and the result might no longer fit an int.
bool int_value(const char* s, int max, int& out) {
  std::uint64_t v = 0;
  if (!unsigned_value(s, 10, static_cast<std::uint64_t>(max), v)) return false;
  out = static_cast<int>(v);
  return true;
}

// Splits at the first lowercase x: "960x544" gives 960 and 544. With "x544" or "960x" one half is
// empty and is refused by int_value. The width is written before the height is checked, so
// "960x-1" returns false with the width already set to 960.
bool size_value(const char* s, int& width, int& height) {
  const char* x = std::strchr(s, 'x');
  if (!x) return false;
  const std::string w(s, x);
  return int_value(w.c_str(), MAX_SIDE, width) && int_value(x + 1, MAX_SIDE, height);
}

// A short string ends the loop at its terminator, which is no digit, so nothing past the end is
// read: "580" fails at index 3. The last check refuses a fifth character.
bool passcode_value(const char* s) {
  if (*s == '\0') return true;  // no passcode
  for (int i = 0; i < 4; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return s[4] == '\0';
}

// Plain range checks depend on no locale and accept a negative char, which isxdigit must not be
// given.
bool hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Six pairs and five colons make 17 characters, with the colons at indexes 2, 5, 8, 11 and 14. A
// terminator is neither a colon nor a hex digit, so a short string fails before the loop can run
// past its end.
bool mac_value(const char* s) {
  for (int i = 0; i < 17; ++i) {
    if (i % 3 == 2 ? s[i] != ':' : !hex_digit(s[i])) return false;
  }
  return s[17] == '\0';
}

// HOST or HOST:PORT with a port of 1 to 65535.
bool relay_value(const char* s) {
  // The last colon starts the port. If it is also the first character, as in ":27313", there is no
  // host and the value is refused.
  const char* colon = std::strrchr(s, ':');
  if (*s == '\0' || colon == s) return false;
  std::uint64_t port = 0;
  // Without a colon the whole value is the host. unsigned_value refuses the empty port of "hub:"
  // and the 65536 of "hub:65536"; port 0 passes its range, so it needs the extra test.
  return !colon || (unsigned_value(colon + 1, 10, 65535, port) && port > 0);
}

// The whole word must match, so "--seconds=5" is not found and the scan skips it with a warning.
// The pointer leads into the constant table and stays valid.
const option_row* find_option(const std::string& a) {
  for (const option_row& o : OPTIONS) {
    if (a == o.name) return &o;
  }
  return nullptr;
}

// Stores a valued option; false when the value is refused, with what it must be in `need`.
bool store(const std::string& a, const char* v, host_options& out, const char*& need) {
  // Each checked option sets `need` before its test, because the caller builds the refusal message
  // from it. The bounds in that text have to agree with the ones passed to the check.
  if (a == "--budget") {
    need = "a whole number from 0 to 18446744073709551615 (0x.. hexadecimal, 0.. octal)";
    std::uint64_t b = 0;
    if (!unsigned_value(v, 0, UINT64_MAX, b)) return false;
    out.budget = b;
    return true;
  }
  if (a == "--seconds") {
    need = "a whole number of seconds from 0 to 1000000000";
    return int_value(v, MAX_SECONDS, out.seconds);
  }
  if (a == "--snap") {
    need = "a whole number from 0 to 1000000";
    return int_value(v, MAX_SNAP, out.snap);
  }
  if (a == "--size") {
    need = "WIDTHxHEIGHT, each a whole number from 0 to 16384";
    return size_value(v, out.width, out.height);
  }
  if (a == "--net-pass") {
    need = "four digits";
    if (!passcode_value(v)) return false;
    out.net_pass = v;
    return true;
  }
  if (a == "--mac") {
    need = "six two-digit hexadecimal numbers separated by ':'";
    if (!mac_value(v)) return false;
    out.mac = v;
    return true;
  }
  if (a == "--relay") {
    need = "HOST or HOST:PORT with a port from 1 to 65535";
    if (!relay_value(v)) return false;
    out.relay = v;
    return true;
  }
  // These options take any text, even an empty one. A name that matches no branch also ends in
  // true with nothing stored, so a new valued option must get its own branch.
  if (a == "--iso") out.iso = v;
  else if (a == "--keys") out.keys = v;
  else if (a == "--press") out.press = v;
  else if (a == "--name") out.name = v;
  else if (a == "--net-join") out.net_join = v;
  else if (a == "--nick") out.nick = v;
  return true;
}

}  // namespace

// The option list here is written by hand and does not follow OPTIONS. `program` is appended to a
// string, so it must not be null.
std::string host_usage(const char* program) {
  return std::string("usage: ") + program +
         " <decrypted EBOOT> <root dir> [--iso FILE] [--budget N] [--seconds N] [--window [SCALE]] [--fullscreen] "
         "[--size WxH] [--keys INI] [--press SCRIPT] [--snap N] [--name NAME]\n"
         "       multiplayer: [--net-create | --net-join CODE] [--net-pass 5806] [--nick NAME] [--mac 02:..] "
         "[--relay HOST[:PORT]]\n";
}

std::string host_help(const char* program) {
  std::string s = host_usage(program) + "\noptions:\n";
  for (const option_row& o : OPTIONS) {
    std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
    // Pads the left column to 32 characters; an entry of 32 or more gets one blank instead, so the
    // help text never touches the name. "  --iso FILE" has 12 characters and gets 20 blanks.
    left.resize(left.size() < 32 ? 32 : left.size() + 1, ' ');
    s += left + o.help + "\n";
  }
  // Starting from null makes the first row print its heading as well.
  const char* section = nullptr;
  for (const env_row& e : ENVIRONMENT) {
    if (e.section != section) {
      section = e.section;
      s += std::string("\n") + section + ":\n";
    }
    std::string left = std::string("  ") + e.name;
    left.resize(left.size() < 32 ? 32 : left.size() + 1, ' ');
    s += left + e.help + "\n";
  }
  return s;
}

host_parse parse_host_options(int argc, const char* const* argv, const std::string& default_keys, host_options& out,
                              std::string* messages) {
  // Runs before the count check, so "skql_host --help" works without positional arguments. It
  // looks at every word, including one that stands where a value would, and returns before `out`
  // is changed.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return host_parse::help;
  }
  if (argc < 3) return host_parse::too_few;
  // Clears what a reused struct held from an earlier parse. From here on a bad value leaves `out`
  // partly filled, with the options before it already stored.
  out = host_options{};
  out.eboot = argv[1];
  out.root = argv[2];
  // Set before the scan so that --keys can replace it.
  out.keys = default_keys;
  const auto say = [messages](const std::string& line) {
    if (messages) *messages += line + "\n";
  };
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    // Guards each later read of argv[i + 1].
    const bool has_value = i + 1 < argc;
    const option_row* o = find_option(a);
    if (!o) {
      // Not an option of ours: skipped, as the launchers of other versions may pass their own.
      say("skql_host: ignoring '" + a + "', which is not an option (see --help)");
      // Only this one word is skipped. Its value, if it had one, is looked at next as an argument
      // of its own and usually earns a second warning.
      continue;
    }
    if (a == "--window") {
      // Set before looking for a scale, so a bare --window gives 2 even after an earlier "--window
      // 3".
      out.window_scale = 2;
      // A scale is optional: a following word that starts with a digit is taken for it (and
      // "0" refused), any other word is the next argument.
      if (has_value && argv[i + 1][0] >= '0' && argv[i + 1][0] <= '9') {
        const char* v = argv[++i];
        // int_value refuses "17" and "3x" but lets 0 through, so the lower bound is tested here.
        if (!int_value(v, MAX_WINDOW_SCALE, out.window_scale) || out.window_scale < 1) {
          say(std::string("skql_host: --window needs a scale from 1 to 16, not '") + v + "'");
          return host_parse::bad_value;
        }
      }
      continue;
    }
    if (a == "--fullscreen") {
      out.fullscreen = true;
      continue;
    }
    if (a == "--net-create") {
      out.net_create = true;
      continue;
    }
    // A value never starts with "--": "--iso --seconds 5" lacks the image, it does not name a
    // file "--seconds".
    if (!has_value || std::strncmp(argv[i + 1], "--", 2) == 0) {
      say("skql_host: " + a + " needs a value (see --help)");
      return host_parse::bad_value;
    }
    // Moving i onto the value makes the loop's own step land on the word after it. A word with a
    // single dash, such as "-5", gets this far and is judged by store.
    const char* v = argv[++i];
    const char* need = "";
    // A repeated option overwrites the earlier one: "--seconds 5 --seconds 7" leaves 7. The first
    // refused value ends the scan, so at most one refusal is reported.
    if (!store(a, v, out, need)) {
      say("skql_host: " + a + " needs " + need + ", not '" + v + "'");
      return host_parse::bad_value;
    }
  }
  return host_parse::ok;
}
