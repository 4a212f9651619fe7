/*
 * Turns the argument vector into a host_options and builds the usage text. The parser takes the
 * first two arguments as positionals, then walks the rest once from left to right, so a repeated
 * option keeps its last value. Flags are tested first; any other name is looked up in a table of
 * options that consume the next argument, whatever it looks like.
 */
#include "host/options.h"

#include <cstdlib>
#include <cstring>

std::string host_usage(const char* program) {
  return std::string("usage: ") + program +
         " <decrypted EBOOT> <root dir> [--iso FILE] [--budget N] [--seconds N] [--window [SCALE]] [--fullscreen] "
         "[--size WxH] [--keys INI] [--press SCRIPT] [--snap N] [--name NAME]\n"
         "       multiplayer: [--net-create | --net-join CODE] [--net-pass 5806] [--nick NAME] [--mac 02:..] "
         "[--relay HOST[:PORT]]\n";
}

namespace {

// Reads leading digits and stops there: "960x544" gives 960, and text without a number gives 0
// with no error.
int decimal(const char* s) { return static_cast<int>(std::strtol(s, nullptr, 10)); }

}  // namespace

bool parse_host_options(int argc, const char* const* argv, const std::string& default_keys, host_options& out) {
  if (argc < 3) return false;
  // Clears whatever the caller had in `out`; the early return above leaves it untouched.
  out = host_options{};
  out.eboot = argv[1];
  out.root = argv[2];
  out.keys = default_keys;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--window") {
      out.window_scale = 2;
      // Only the first character is tested, and an argument that fails stays unconsumed, so in
      // "--window --fullscreen" the second option is still scanned.
      if (has_value && argv[i + 1][0] >= '1' && argv[i + 1][0] <= '9') out.window_scale = decimal(argv[++i]);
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
    // A name must stand here and in the chain below; missing here, its value would be scanned as
    // an argument.
    static const char* const VALUED[] = {"--net-join", "--net-pass", "--nick",  "--mac",  "--relay", "--iso",
                                         "--budget",   "--seconds",  "--press", "--snap", "--name",  "--size",
                                         "--keys"};
    bool valued = false;
    for (const char* v : VALUED) valued = valued || a == v;
    if (!valued) continue;       // not an option of ours: skipped
    if (!has_value) break;       // an option that needs a value, standing last, ends the scan
    const char* v = argv[++i];
    if (a == "--net-join") out.net_join = v;
    else if (a == "--net-pass") out.net_pass = v;
    else if (a == "--nick") out.nick = v;
    else if (a == "--mac") out.mac = v;
    else if (a == "--relay") out.relay = v;
    else if (a == "--iso") out.iso = v;
    else if (a == "--budget") out.budget = std::strtoull(v, nullptr, 0);
    else if (a == "--seconds") out.seconds = decimal(v);
    else if (a == "--press") out.press = v;
    else if (a == "--snap") out.snap = decimal(v);
    else if (a == "--name") out.name = v;
    else if (a == "--keys") out.keys = v;
    else if (a == "--size") {
      // "960x544" gives 960 and 544; without an 'x' the height is 0.
      const char* x = std::strchr(v, 'x');
      out.width = decimal(v);
      out.height = x ? decimal(x + 1) : 0;
    }
  }
  return true;
}
