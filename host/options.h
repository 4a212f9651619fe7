// skql_host's command line: two positional arguments, then options scanned left to right.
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

// False when fewer than two positional arguments are given. `default_keys` is the key bindings
// file used when --keys is absent (the SKQL_INPUT_INI value, or empty).
bool parse_host_options(int argc, const char* const* argv, const std::string& default_keys, host_options& out);
