#include "host/platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace platform {

namespace {

std::once_flag s_curl_init;

struct body_sink {
  std::string body;
  std::size_t cap = 0;  // 0: none
  bool over = false;
};

size_t append_body(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<body_sink*>(user);
  const size_t n = size * count;
  if (sink->cap != 0 && n > sink->cap - sink->body.size()) {
    sink->over = true;
    return 0;  // a short count makes curl end the transfer
  }
  sink->body.append(data, n);
  return n;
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
  body_sink sink;
  sink.cap = request.max_body_bytes;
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
  // A stall anywhere after that (sending or receiving) is less than a byte a second for the
  // receive time-out; the whole transfer is bounded by the sum of all four.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(t.receive_ms) / 1000));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(t.resolve_ms) + t.connect_ms + t.send_ms + t.receive_ms);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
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
    out.body = std::move(sink.body);
  } else {
    // A status line followed by a cut-short body is no answer either: half a reply must not be
    // taken for the whole one.
    out.error = sink.over ? "the answer is larger than allowed" : curl_easy_strerror(rc);
    out.error_code = static_cast<int>(rc);
    out.too_large = sink.over;
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return out;
}

}  // namespace platform
