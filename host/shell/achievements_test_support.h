// Test and benchmark support for the achievements client: the loopback mock server
// (testdata/ra_mock_server.py under Python, a bounded life, 127.0.0.1 only), its control calls,
// and a PSP disc image made with xorriso.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "host/platform/child_process.h"
#include "host/platform/scoped_temp_dir.h"

class ra_mock_server {
 public:
  // Starts the server with this config (see the script) and waits for its port; port() is 0
  // when it did not come up within 10 s.
  explicit ra_mock_server(const nlohmann::json& config, int lifetime_s = 90);
  ~ra_mock_server();
  ra_mock_server(const ra_mock_server&) = delete;
  ra_mock_server& operator=(const ra_mock_server&) = delete;

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Requests counted by key (the r= value or the GET path); 0 for none.
  int count(const std::string& key) const;
  nlohmann::json last(const std::string& key) const;
  // The next `times` requests of `key` get `action` (-1: all of them).
  void set_mode(const std::string& key, const std::string& action, int times = 1, double seconds = 5) const;

 private:
  nlohmann::json get(const std::string& path) const;
  platform::scoped_temp_dir dir_{"skql_ra_mock"};
  std::shared_ptr<platform::child_process> child_;
  int port_ = 0;
};

// The account and set every test starts from: user "alice" / token "tok-1", game 77 "Skarnveil"
// with three core achievements (ids 1-3: 5, 10, 15 points; 2 is unlocked already, 1 fires when
// RAM byte 0x10 is 1, 3 when byte 0x11 is 1) and one unofficial (id 9).
nlohmann::json ra_default_config();

// The same account with a set of `count` core achievements (ids 100 on) over RAM bytes and
// words, none of them true on zeroed RAM, and no unlocks.
nlohmann::json ra_many_achievements_config(int count);

// A disc image holding PSP_GAME/PARAM.SFO and PSP_GAME/SYSDIR/EBOOT.BIN at `path`; false when
// xorriso failed.
bool make_psp_image(const std::string& folder, const std::string& path);
