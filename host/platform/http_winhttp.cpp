// HTTP(S) requests on WinHTTP: one synchronous GET or POST per call, with the system's automatic
// proxy and its certificate authorities. Redirects are followed here (at most ten), so that the
// https-only rule holds for every hop. A certificate file in place of the system's authorities
// is not supported on Windows: such a request is refused.
#include "host/platform/http.h"

#include "host/platform/win32_internal.h"

#include <winhttp.h>

namespace platform {
namespace {

constexpr int MAX_REDIRECTS = 10;

// In http_perform the handles close in reverse order of declaration: request, connection, session.
// A copy would close the same handle twice, so keep it a plain local.
struct handle {
  HINTERNET h = nullptr;
  ~handle() {
    if (h) WinHttpCloseHandle(h);
  }
};

struct url_parts {
  bool https = false;
  std::wstring host, path;
  INTERNET_PORT port = 0;
};

bool crack(const std::wstring& url, url_parts* out) {
  URL_COMPONENTS c{};
  c.dwStructSize = sizeof c;
  // A length of -1 with a null pointer asks WinHttpCrackUrl for a pointer into `url` and a length
  // instead of a copy. The parts are not null-terminated, so each is taken below with its length.
  c.dwSchemeLength = c.dwHostNameLength = c.dwUrlPathLength = c.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(url.c_str(), 0, 0, &c)) return false;
  if (c.nScheme != INTERNET_SCHEME_HTTP && c.nScheme != INTERNET_SCHEME_HTTPS) return false;
  out->https = c.nScheme == INTERNET_SCHEME_HTTPS;
  out->host.assign(c.lpszHostName, c.dwHostNameLength);
  out->path.assign(c.lpszUrlPath, c.dwUrlPathLength);
  out->path.append(c.lpszExtraInfo, c.dwExtraInfoLength);
  if (out->path.empty()) out->path = L"/";
  out->port = c.nPort;
  return true;
}

std::wstring header_value(HINTERNET request, DWORD query) {
  DWORD bytes = 0;
  // The first call has no buffer and only reports the size, with the terminating null; the second
  // reports it without. For the value /ab that is 8 bytes, then 6, so 4 characters become 3.
  WinHttpQueryHeaders(request, query, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &bytes, WINHTTP_NO_HEADER_INDEX);
  if (bytes == 0) return {};
  std::wstring value(bytes / sizeof(wchar_t), L'\0');
  if (!WinHttpQueryHeaders(request, query, WINHTTP_HEADER_NAME_BY_INDEX, value.data(), &bytes,
                           WINHTTP_NO_HEADER_INDEX))
    return {};
  value.resize(bytes / sizeof(wchar_t));
  return value;
}

constexpr DWORD WINHTTP_ERRORS_FIRST = 12000, WINHTTP_ERRORS_LAST = 12999;

// A WinHTTP error says what went wrong in its own words ("the server's name could not be
// resolved"), which the step's name ("no answer") would only blur; any other error keeps it.
http_response failed(const char* what, DWORD code = GetLastError()) {
  http_response out;
  if (code >= WINHTTP_ERRORS_FIRST && code <= WINHTTP_ERRORS_LAST) {
    out.error = win32::http_error_text(code);
  } else {
    out.error = std::string(what) + (code ? ": " + win32::error_text(code) : std::string());
  }
  // Refusals decided in this code pass 0 and get 1, so that a failed response never carries error
  // code 0.
  out.error_code = static_cast<int>(code ? code : 1);
  return out;
}

}  // namespace

http_response http_perform(const http_request& request) {
  if (!request.ca_file.empty()) return failed("a certificate file is not supported on Windows", 0);
  handle session;
  session.h = WinHttpOpen(win32::widen(request.user_agent).c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                          WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
  // Before Windows 8.1 the automatic proxy is unknown: the system's configured one, then.
  if (!session.h)
    session.h = WinHttpOpen(win32::widen(request.user_agent).c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                            WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
  if (!session.h) return failed("the HTTP library could not start a request");
  const http_timeouts& t = request.timeouts;
  // Set on the session before any connection is made, because handles opened under it take over
  // its timeouts.
  WinHttpSetTimeouts(session.h, t.resolve_ms, t.connect_ms, t.send_ms, t.receive_ms);

  std::wstring url = win32::widen(request.url);
  // Hop 0 is the caller's own address, so ten redirects mean up to 11 requests.
  for (int hop = 0; hop <= MAX_REDIRECTS; ++hop) {
    url_parts u;
    if (!crack(url, &u)) return failed("only http and https addresses are followed", 0);
    if (hop > 0 && request.https_redirects_only && !u.https) return failed("a redirect to a plain http address", 0);
    handle connection;
    connection.h = WinHttpConnect(session.h, u.host.c_str(), u.port, 0);
    // GetLastError() is read as the default argument, while the handles are still open, so closing
    // them on return cannot replace the code.
    if (!connection.h) return failed("cannot connect");
    handle req;
    // Only the first request posts. After a redirect the loop sends a GET with no body and no
    // Content-Type.
    const bool post = request.post_data.has_value() && hop == 0;
    req.h = WinHttpOpenRequest(connection.h, post ? L"POST" : L"GET", u.path.c_str(), nullptr, WINHTTP_NO_REFERER,
                               WINHTTP_DEFAULT_ACCEPT_TYPES, u.https ? WINHTTP_FLAG_SECURE : 0);
    if (!req.h) return failed("cannot open the request");
    // Must be set before the request is sent: otherwise WinHTTP would follow redirects itself,
    // past the hop count and the https check above.
    DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    WinHttpSetOption(req.h, WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
    std::wstring headers;
    for (const std::string& h : request.headers) headers += win32::widen(h) + L"\r\n";
    if (post) {
      headers += L"Content-Type: " +
                 win32::widen(request.content_type.value_or("application/x-www-form-urlencoded")) + L"\r\n";
    }
    // Binding the temporary string to a reference keeps it alive to the end of this pass, so the
    // data given to WinHttpSendRequest stays valid until the response is received.
    const std::string& body = post ? *request.post_data : std::string();
    if (!WinHttpSendRequest(req.h, headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                            headers.empty() ? 0 : static_cast<DWORD>(-1L),
                            body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(body.data()),
                            static_cast<DWORD>(body.size()), static_cast<DWORD>(body.size()), 0) ||
        !WinHttpReceiveResponse(req.h, nullptr))
      return failed("no answer");
    DWORD status = 0, size = sizeof status;
    WinHttpQueryHeaders(req.h, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                        &status, &size, WINHTTP_NO_HEADER_INDEX);
    if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
      const std::wstring location = header_value(req.h, WINHTTP_QUERY_LOCATION);
      if (location.empty()) return failed("a redirect without a location", 0);
      // A path on the same server, or a whole address.
      url = location[0] == L'/' ? (u.https ? L"https://" : L"http://") + u.host + L":" + std::to_wstring(u.port) +
                                      location
                                : location;
      continue;
    }
    http_response out;
    std::string received;
    for (;;) {
      DWORD available = 0;
      if (!WinHttpQueryDataAvailable(req.h, &available)) return failed("the answer was cut short");
      if (available == 0) break;
      // Checked before the buffer grows, so the limit is never exceeded in memory. With a limit of
      // 100 and 90 bytes received, 10 more are accepted and 11 are refused; a limit of 0 means
      // none.
      if (request.max_body_bytes != 0 && received.size() + available > request.max_body_bytes) {
        http_response over = failed("the answer is larger than allowed", 0);
        over.too_large = true;
        return over;
      }
      const std::size_t at = received.size();
      received.resize(at + available);
      DWORD read = 0;
      if (!WinHttpReadData(req.h, received.data() + at, available, &read)) return failed("the answer was cut short");
      // A read may return less than was announced; cutting the string back keeps the next piece
      // directly after this one.
      received.resize(at + read);
    }
    out.status = static_cast<int>(status);
    out.body = std::move(received);
    return out;
  }
  return failed("too many redirects", 0);
}

const char* http_library() { return "WinHTTP"; }

}  // namespace platform
