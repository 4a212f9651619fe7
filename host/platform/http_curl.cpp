#include "host/platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "host/platform/time.h"

namespace platform {

namespace {

std::once_flag s_curl_init;

// The stall watch: once connected, a transfer that moves nothing (no byte sent, no header line
// or body bytes received) for the receive time-out is ended, whether it waits for the answer to
// start or for more of it. (The connect time-out covers the look-up and the connection.)
struct progress_watch {
  CURL* curl = nullptr;
  bool connected = false;
  curl_off_t up = -1;
  std::uint64_t last_move_us = 0;
  std::uint64_t idle_limit_us = 0;
  std::string body;
  std::size_t cap = 0;  // 0: none
  bool over = false;
  bool stalled = false;  // given up by on_progress: nothing moved for the receive time-out
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* w = static_cast<progress_watch*>(user);
  const size_t n = size * count;
  if (w->cap != 0 && n > w->cap - w->body.size()) {
    w->over = true;
    return 0;  // a short count makes curl end the transfer
  }
  w->body.append(data, n);
  w->last_move_us = monotonic_us();
  return n;
}

size_t on_header(char*, size_t size, size_t count, void* user) {
  static_cast<progress_watch*>(user)->last_move_us = monotonic_us();
  return size * count;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t up) {
  auto* w = static_cast<progress_watch*>(user);
  const std::uint64_t now = monotonic_us();
  if (!w->connected) {
    curl_off_t connect_time = 0;
    curl_easy_getinfo(w->curl, CURLINFO_CONNECT_TIME_T, &connect_time);
    w->connected = connect_time > 0;
    w->last_move_us = now;
    return 0;
  }
  if (up != w->up) {
    w->up = up;
    w->last_move_us = now;
  }
  w->stalled = now - w->last_move_us > w->idle_limit_us;
  return w->stalled ? 1 : 0;
}

}  // namespace

http_response http_perform(const http_request& request) {
  std::call_once(s_curl_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  http_response out;
  CURL* curl = curl_easy_init();
  if (!curl) {
    out.error = "the HTTP library could not start a request";
    return out;
  }
  const http_timeouts& t = request.timeouts;
  curl_slist* headers = nullptr;
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, request.https_redirects_only ? "https" : "http,https");
  if (!request.ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.ca_file.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for resolver time-outs
  if (!request.user_agent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, request.user_agent.c_str());
  // curl's connect phase covers the name look-up and the connection.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.resolve_ms) + t.connect_ms);
  // After that, a transfer that moves nothing for the receive time-out is given up; the whole
  // transfer is bounded by the sum of all four.
  progress_watch watch;
  watch.curl = curl;
  watch.idle_limit_us = static_cast<std::uint64_t>(std::max(t.receive_ms, 1)) * 1000;
  watch.cap = request.max_body_bytes;
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(t.resolve_ms) + t.connect_ms + t.send_ms + t.receive_ms);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &watch);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &watch);
  for (const std::string& h : request.headers) headers = curl_slist_append(headers, h.c_str());
  std::string content_type;
  if (request.post_data) {
    content_type = "Content-Type: " + request.content_type.value_or("application/x-www-form-urlencoded");
    headers = curl_slist_append(headers, content_type.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.post_data->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.post_data->size()));
  }
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  const CURLcode rc = curl_easy_perform(curl);
  if (rc == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    out.status = static_cast<int>(status);
    out.body = std::move(watch.body);
  } else {
    // A status line followed by a cut-short body is no answer either: half a reply must not be
    // taken for the whole one.
    // A stall the watch gave up on is a time-out to the reader, not curl's "aborted by an
    // application callback".
    out.error = watch.over      ? "the answer is larger than allowed"
                : watch.stalled ? curl_easy_strerror(CURLE_OPERATION_TIMEDOUT)
                                : curl_easy_strerror(rc);
    out.error_code = static_cast<int>(rc);
    out.too_large = watch.over;
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return out;
}

const char* http_library() { return "libcurl"; }

}  // namespace platform
