// The launcher's only way to the network: one blocking request routine for GET and form POSTs,
// the percent-encoding of query values, and what the background web tasks share (their state
// and the lock they publish under). Requests run on worker threads, never on the interface
// thread; any number may run at once (they share no state).
#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace launcher {

// Idle 0, Running 1, Done 2, Failed 3 (the web tasks' states).
enum class WebTaskState { Idle = 0, Running = 1, Done = 2, Failed = 3 };

// Guards the published records of the achievements progress, the sign-in and the update check.
// Held only to start, reset, copy or publish: never across a request or a file operation.
extern std::mutex web_state_mutex;

// Time-outs (ms) and the body cap of every request. Defaults: the look-up and the connection
// 10 s each, sending 15 s, a silent answer 30 s; bodies up to 64 MiB. Tests shorten them.
struct WebLimits {
  int resolve_ms = 10000;
  int connect_ms = 10000;
  int send_ms = 15000;
  int receive_ms = 30000;
  size_t max_body_bytes = 64u << 20;
  // A certificate file to trust in place of the system's (tests: their own authority).
  std::string ca_file;
};
void set_web_limits(const WebLimits& limits);
WebLimits web_limits();

// GET without a form body, POST with one (an empty one still makes a POST). `body` is emptied
// and then holds what the server sent, whatever the status; true only for status 200, else
// `error` says why ("bad URL", "no connection (<the HTTP library's words>)", "HTTP <status>"; on success it is left
// as it was). Only http and https URLs are asked, and redirects are followed only to https.
bool http_request(const std::string& url, const std::string* form, std::string* body, std::string* error);
bool http_get(const std::string& url, std::string* body, std::string* error);
bool http_post(const std::string& url, const std::string& form, std::string* body, std::string* error);

// Percent-encoding of one query value or form field: letters, digits and - . _ ~ stay, every
// other byte becomes %XX (upper-case hex); a space is %20.
std::string url_encode(std::string_view text);

// True when `url` is an address on `site` (a scheme and host such as "https://host[:port]",
// without a trailing slash): the same scheme, host and port, then nothing or a path or query.
// Addresses that answers hand back are checked through it before anything opens or asks them.
bool url_on_site(std::string_view url, std::string_view site);

// True for an https address with a host, and for an http one whose host is this machine's
// loopback (127.x.x.x, ::1, localhost): the addresses settings may name for requests that carry
// a password, a key or what the game will run. Plain http elsewhere could be read or changed
// on the way.
bool web_address_allowed(std::string_view url);

}  // namespace launcher
