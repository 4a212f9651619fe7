// HTTP(S) requests on libcurl: one blocking GET or POST per call, any thread (each call has its
// own connection state). The caller chooses the time-outs; nothing here retries.
#pragma once

#include <optional>
#include <string>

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
  http_timeouts timeouts;
};

struct http_response {
  // The server's status code; 0 when no complete answer came (no connection, no status line,
  // a connection closed or stalled before the answer ended).
  int status = 0;
  std::string body;   // empty unless a complete answer came
  std::string error;  // why there is no answer, empty when there is one
};

// Performs the request: only http and https URLs (redirects too) are followed.
http_response http_perform(const http_request& request);

}  // namespace platform
