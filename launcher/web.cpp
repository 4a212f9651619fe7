/*
 * Sends the launcher's HTTP requests and judges addresses. http_get and http_post both go through
 * http_request, which checks the URL, lets the platform layer do the transfer and turns its result
 * into a body, an error text and a yes or no. The request routine, url_on_site and
 * web_address_allowed all refuse what split_url cannot split. The limits are shared between
 * threads behind a mutex of their own; web_state_mutex is defined here but not locked here.
 */
#include "launcher/web.h"

#include <cstdio>

#include "host/platform/http.h"
#include "launcher/run_log.h"

namespace launcher {

std::mutex web_state_mutex;

namespace {

std::mutex s_limits_mutex;
WebLimits s_limits;

constexpr size_t MAX_HOST = 255;    // units of the host name, terminator not counted
constexpr size_t MAX_TARGET = 2047; // of the path and of the query, each

bool equal_ascii_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The views point into the text given to split_url, so that text must outlive them.
struct url_parts {
  std::string_view scheme;  // "http" or "https", as written
  std::string_view authority;  // host and optional :port
  std::string_view path;
  std::string_view query;  // from "?" on
};

// Splits an absolute http or https URL; false for anything else (a word, another scheme, an
// empty host, a port that is not a number, a part too long).
bool split_url(std::string_view url, url_parts* out) {
  size_t colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  out->scheme = url.substr(0, colon);
  if (!equal_ascii_nocase(out->scheme, "http") && !equal_ascii_nocase(out->scheme, "https")) return false;
  std::string_view rest = url.substr(colon + 3);
  size_t end = rest.find_first_of("/?#");
  out->authority = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  if (out->authority.empty() || out->authority.find_first_of(" @\\") != std::string_view::npos) return false;
  std::string_view host = out->authority;
  // An IPv6 address has colons of its own, so the port is looked for after the closing bracket.
  if (host.front() == '[') {
    size_t close = host.find(']');
    if (close == std::string_view::npos) return false;
    std::string_view after = host.substr(close + 1);
    if (!after.empty() && after.front() != ':') return false;
    host = host.substr(0, close + 1);
  } else if (size_t port = host.rfind(':'); port != std::string_view::npos) {
    std::string_view digits = host.substr(port + 1);
    if (digits.empty() || digits.size() > 5) return false;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
    }
    host = host.substr(0, port);
  }
  if (host.empty() || host.size() > MAX_HOST) return false;
  // The fragment goes first, so a "?" behind "#" is not taken for a query: "/a#b?c" gives the path
  // "/a" and no query.
  size_t hash = rest.find('#');
  if (hash != std::string_view::npos) rest = rest.substr(0, hash);
  size_t q = rest.find('?');
  out->path = rest.substr(0, q);
  out->query = q == std::string_view::npos ? std::string_view() : rest.substr(q);
  // The path counts its slash and the query its question mark, so "/" with 2046 more characters
  // just fits.
  return out->path.size() <= MAX_TARGET && out->query.size() <= MAX_TARGET;
}

}  // namespace

void set_web_limits(const WebLimits& limits) {
  std::lock_guard<std::mutex> lock(s_limits_mutex);
  s_limits = limits;
}

WebLimits web_limits() {
  std::lock_guard<std::mutex> lock(s_limits_mutex);
  return s_limits;
}

bool http_request(const std::string& url, const std::string* form, std::string* body, std::string* error) {
  body->clear();
  url_parts parts;
  if (!split_url(url, &parts)) {
    *error = "bad URL";
    return false;
  }
  // One copy serves the whole request: the cap named in the error text is then the cap that was
  // applied, even if the limits change meanwhile.
  const WebLimits limits = web_limits();
  platform::http_request request;
  request.url = url;
  request.user_agent = std::string("QuellinRecomp-Launcher/") + launcher_version;
  request.headers.push_back("Accept: application/json, */*");
  // The pointer decides, not the length, so an empty form is still sent as a POST.
  if (form) request.post_data = *form;
  request.timeouts = {limits.resolve_ms, limits.connect_ms, limits.send_ms, limits.receive_ms};
  request.max_body_bytes = limits.max_body_bytes;
  request.https_redirects_only = true;
  request.ca_file = limits.ca_file;
  platform::http_response response = platform::http_perform(request);
  if (response.too_large) {
    *error = "the answer is larger than " + std::to_string(limits.max_body_bytes) + " bytes";
    return false;
  }
  if (response.status == 0) {
    // The library's words ("Couldn't resolve host name"), as the host says them too.
    *error = "no connection (" +
             (response.error.empty() ? "error " + std::to_string(response.error_code) : response.error) + ")";
    return false;
  }
  *body = std::move(response.body);
  // The body was handed over first, so the text of an error page reaches the caller.
  if (response.status != 200) {
    *error = "HTTP " + std::to_string(response.status);
    return false;
  }
  return true;
}

bool http_get(const std::string& url, std::string* body, std::string* error) {
  return http_request(url, nullptr, body, error);
}

bool http_post(const std::string& url, const std::string& form, std::string* body, std::string* error) {
  return http_request(url, &form, body, error);
}

std::string url_encode(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Plain char may be signed; the cast keeps the byte in 0 to 255 so that it can index HEX
    // below: 0xC3 gives HEX[12] and HEX[3], "%C3".
    const auto c = static_cast<unsigned char>(ch);
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (keep) {
      out += ch;
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

bool url_on_site(std::string_view url, std::string_view site) {
  url_parts a, b;
  if (!split_url(url, &a) || !split_url(site, &b)) return false;
  // The authorities are compared whole, since a prefix test alone would take the host "site.other"
  // for "site". The prefix must also match byte for byte, and a site with a path, even a lone
  // slash, matches nothing.
  return equal_ascii_nocase(a.scheme, b.scheme) && equal_ascii_nocase(a.authority, b.authority) &&
         url.compare(0, site.size(), site) == 0 && b.path.empty() && b.query.empty();
}

bool web_address_allowed(std::string_view url) {
  url_parts parts;
  if (!split_url(url, &parts)) return false;
  if (equal_ascii_nocase(parts.scheme, "https")) return true;
  std::string_view host = parts.authority;
  // split_url has refused an empty authority, so front() has a character to read. Only the short
  // spelling [::1] is recognised.
  if (host.front() == '[') return host.substr(0, 5) == "[::1]";
  host = host.substr(0, host.rfind(':'));
  if (equal_ascii_nocase(host, "localhost")) return true;
  // 127.x.x.x as a numeric address only: "127.example.com" is somebody's name.
  return host.substr(0, 4) == "127." &&
         host.find_first_not_of("0123456789.") == std::string_view::npos;
}

}  // namespace launcher
