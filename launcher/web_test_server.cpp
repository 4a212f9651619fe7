/*
 * Starts a Python web server as a child process for a test and lets the test query it. The
 * constructor launches the script and polls its output file for the port; base() builds the URL
 * from that port, and requests() fetches counts through it. A test_authority passed in supplies
 * the certificate and key paths for https, so it has to be made first.
 */
#include "launcher/web_test_server.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "launcher/web.h"

#ifndef SKQL_PYTHON3
#error "SKQL_PYTHON3 names the Python interpreter"
#endif
#ifndef SKQL_WEB_SERVER_SCRIPT
#error "SKQL_WEB_SERVER_SCRIPT names testdata/web_server.py"
#endif

namespace launcher_test {

namespace {

// A file that can't be opened gives an empty string, so callers may poll before it exists.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

}  // namespace

test_authority::test_authority() {
  if (dir.path().empty()) return;
  // The paths are set before openssl runs, so they are filled in even when it fails; only `ok`
  // tells whether every command succeeded.
  ca_cert = dir / "ca.pem";
  server_cert = dir / "server.pem";
  server_key = dir / "server.key";
  const std::string d = dir.path();
  // A throw-away authority and a certificate for 127.0.0.1 that it signs (valid for a day).
  ok = run("cd '" + d + "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 1"
           " -subj /CN=skql-test-ca >/dev/null 2>&1"
           " && openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj /CN=127.0.0.1"
           " >/dev/null 2>&1"
           " && printf 'subjectAltName=IP:127.0.0.1\\n' > san.ext"
           " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem"
           " -days 1 -extfile san.ext >/dev/null 2>&1");
}

web_server::web_server(const std::string& root, const test_authority* tls, const std::string& slow_user,
                       double lifetime_s)
    : root_(root), tls_(tls != nullptr) {
  platform::child_request request;
  request.argv = {SKQL_PYTHON3, SKQL_WEB_SERVER_SCRIPT, "--root", root, "--log-dir", out_.path(),
                  "--lifetime", std::to_string(lifetime_s)};
  if (tls) {
    request.argv.insert(request.argv.end(), {"--cert", tls->server_cert, "--key", tls->server_key});
  }
  if (!slow_user.empty()) request.argv.insert(request.argv.end(), {"--slow-user", slow_user});
  request.env = {"PATH=/usr/bin:/bin"};
  request.output_path = out_ / "server.out";
  platform::child_start started = platform::start_child(request);
  if (started.status != platform::child_start_status::started) return;
  child_ = started.child;
  // The port is the first line the server prints (5 s at most).
  for (int i = 0; i < 500; ++i) {
    const std::string text = read_text(request.output_path);
    // Waiting for the newline avoids a half-written number: "81" could be the start of "8123\n".
    if (text.find('\n') != std::string::npos) {
      port_ = std::atoi(text.c_str());
      return;
    }
    // A child that has already exited ends the wait early; port_ stays 0 and running() is false.
    if (child_->wait_exit(0)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Stops and reaps the child before the members are destroyed, so out_ still exists while the
// server may be writing to it.
web_server::~web_server() {
  if (!child_) return;
  child_->terminate();
  platform::child_exit ignored;
  child_->reap(&ignored);
}

std::string web_server::base() const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

int web_server::requests(const std::string& path) const {
  std::string body, error;
  launcher::http_get(base() + "/count", &body, &error);
  std::istringstream lines(body);
  std::string p;
  int n = 0;
  // Reads pairs of path and count: with "/a 2\n/b 1", asking for "/b" skips the first pair and
  // returns 1. A path without a pair, or an empty body, gives 0.
  while (lines >> p >> n) {
    if (p == path) return n;
  }
  return 0;
}

std::string web_server::request_log() const { return read_text(out_ / "requests.log"); }

}  // namespace launcher_test
