// Test support: the scripted web server (testdata/web_server.py) on 127.0.0.1, started for one
// test and ended with it (and by its own lifetime in any case), plain or with TLS from a test
// authority made by the openssl command.
#pragma once

#include <memory>
#include <string>

#include "host/platform/child_process.h"
#include "host/platform/scoped_temp_dir.h"

namespace launcher_test {

// A certificate authority and a server certificate for 127.0.0.1 signed by it, made in a fresh
// folder; empty paths when openssl is missing.
struct test_authority {
  test_authority();
  platform::scoped_temp_dir dir{"skql_ca"};
  std::string ca_cert, server_cert, server_key;
  bool ok = false;
};

class web_server {
 public:
  // Serves files below `root`; with `tls`, through https with the authority's certificate.
  // `slow_user`: requests whose u= is that name are answered a second late.
  explicit web_server(const std::string& root, const test_authority* tls = nullptr,
                      const std::string& slow_user = "", double lifetime_s = 30);
  ~web_server();
  bool running() const { return port_ != 0; }
  int port() const { return port_; }
  // "http://127.0.0.1:<port>" (https with TLS).
  std::string base() const;
  // How many requests the server had for `path` so far (asked through /count, not counted).
  int requests(const std::string& path) const;
  // Every request target so far, one per line, as the server received them.
  std::string request_log() const;

 private:
  platform::scoped_temp_dir out_{"skql_web"};
  std::string root_;
  bool tls_ = false;
  std::shared_ptr<platform::child_process> child_;
  int port_ = 0;
};

}  // namespace launcher_test
