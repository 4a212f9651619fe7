// skql_host's command line: two positional arguments, then options scanned left to right. One
// table describes every option: the scan, the help text and the README's table come from it.
#pragma once

#include <cstdint>
#include <string>

struct host_options {
  std::string eboot;
  std::string root;
  std::string iso;
  std::uint64_t budget = 2000000000ull;
  int seconds = 60;
  int window_scale = 0;  // 0: no window, audio or gamepad
  bool fullscreen = false;
  int width = 0, height = 0;
  std::string keys;
  std::string press;
  int snap = 0;
  std::string name;
  bool net_create = false;
  std::string net_join;
  std::string net_pass;
  std::string nick;
  std::string mac;
  std::string relay;
};

// The usage text, with the program's own path.
std::string host_usage(const char* program);
// The help text: the usage line, one line per option, then the environment variables.
std::string host_help(const char* program);

enum class host_parse {
  ok,
  help,       // --help or -h: print host_help, exit 0
  too_few,    // fewer than two positional arguments: print the usage, exit 2
  bad_value,  // a value that is malformed or out of range: the message says which, exit 2
};

// `default_keys` is the key bindings file used when --keys is absent (the SKQL_INPUT_INI value,
// or empty). Messages (the refusal of a bad value; one warning line per argument that is not an
// option and is skipped) are appended to `messages`, each a whole line.
host_parse parse_host_options(int argc, const char* const* argv, const std::string& default_keys, host_options& out,
                              std::string* messages = nullptr);
