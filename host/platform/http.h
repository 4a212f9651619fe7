// HTTP(S) requests on libcurl: one blocking GET or POST per call, any thread (each call has its
// own connection state). The caller chooses the time-outs; nothing here retries.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct http_timeouts {
  int resolve_ms = 10000;
  int connect_ms = 10000;
  int send_ms = 15000;
  // A transfer that delivers nothing for this long is given up.
  int receive_ms = 30000;
};

struct http_request {
  std::string url;
  std::optional<std::string> post_data;     // set: a POST of these bytes, else a GET
  std::optional<std::string> content_type;  // of a POST; unset: application/x-www-form-urlencoded
  std::string user_agent;
  std::vector<std::string> headers;  // extra "Name: value" lines
  http_timeouts timeouts;
  // A body longer than this is no answer (0: no cap).
  std::size_t max_body_bytes = 0;
  // Redirects are followed only to https addresses.
  bool https_redirects_only = false;
  // A certificate file to trust in place of the system's authorities (empty: the system's).
  std::string ca_file;
};

struct http_response {
  // The server's status code; 0 when no complete answer came (no connection, no status line,
  // a connection closed or stalled before the answer ended).
  int status = 0;
  std::string body;   // empty unless a complete answer came
  std::string error;  // why there is no answer, empty when there is one
  int error_code = 0;  // the HTTP library's number for that reason, 0 with an answer
  bool too_large = false;  // the body passed max_body_bytes
};

// Performs the request: only http and https URLs (redirects too) are followed.
http_response http_perform(const http_request& request);
// The library requests go through, as the About box credits it ("libcurl", "WinHTTP").
const char* http_library();

}  // namespace platform
