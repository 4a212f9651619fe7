/*
 * Converts text between UTF-8 and UTF-16 and turns Windows error numbers into short phrases. Each
 * conversion asks the system for the size first and then fills a string of exactly that size. An
 * error number is matched against fixed wording or looked up through message_text, which narrows
 * and trims the system's sentence, and with_inserts then fills its placeholders. Nothing is kept
 * between calls.
 */
#include "host/platform/win32_internal.h"

#include <vector>

namespace platform::win32 {

std::wstring widen(const std::string& text) {
  // The system call treats a length of zero as an error, so empty text is answered here.
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) {
    // Not UTF-8: take the bytes as the ANSI code page's, as narrow-character programs would.
    const int m = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(m > 0 ? m : 0), L'\0');
    if (m > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), m);
    return out;
  }
  // The length was passed explicitly, so n counts no terminator and zeros inside the text survive:
  // the two bytes of "é" give n = 1.
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

// `length` counts UTF-16 units and `text` needs no terminator. The last two arguments of the
// system call have to be null for CP_UTF8. A failed conversion gives an empty string.
std::string narrow(const wchar_t* text, std::size_t length) {
  if (length == 0) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring wide_path(const std::string& path) {
  std::wstring w = widen(path);
  // MAX_PATH - 12 is 248, the length at which CreateDirectoryW already refuses a path without the
  // prefix. A path that has the prefix is returned as it is, so it never gets a second one.
  if (w.size() < MAX_PATH - 12 || w.rfind(L"\\\\?\\", 0) == 0) return w;
  // With no buffer the call returns the size including the terminator, with one it returns the
  // length without it: a resolved path of 300 characters gives n = 301, then m = 300. So m >= n
  // means the result outgrew the buffer in between, and the path is returned unresolved.
  const DWORD n = GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
  if (n == 0) return w;
  std::vector<wchar_t> full(n);
  const DWORD m = GetFullPathNameW(w.c_str(), n, full.data(), nullptr);
  if (m == 0 || m >= n) return w;
  std::wstring f(full.data(), m);
  // A network path drops its two leading backslashes: \\server\share\a becomes
  // \\?\UNC\server\share\a.
  if (f.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + f.substr(2);
  return L"\\\\?\\" + f;
}

namespace {

// The system's message for `error` from the message table of `module` (null: the system's own),
// "" when it has none; inserts ("%1") are left for the caller.
std::string message_text(DWORD error, HMODULE module) {
  wchar_t* text = nullptr;
  const DWORD source = module ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM;
  // ALLOCATE_BUFFER makes the system allocate the text and store its address in `text`, hence the
  // cast and the LocalFree below. Without IGNORE_INSERTS the call would look for insert values in
  // the null argument list.
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | source | FORMAT_MESSAGE_IGNORE_INSERTS, module, error, 0,
                                 reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out = n ? narrow(text, n) : std::string();
  if (text) LocalFree(text);
  // Takes off any mix of these endings, so "Not ready. \r\n" becomes "Not ready" and can stand
  // inside a longer sentence.
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' || out.back() == '.'))
    out.pop_back();
  return out;
}

}  // namespace

// One pass from left to right. The subject is appended without being scanned again, so a '%' in a
// file name stays as it is.
std::string with_inserts(const std::string& message, const std::string& subject) {
  std::string out;
  for (std::size_t i = 0; i < message.size(); ++i) {
    // Only '%' followed by 1 to 9 starts an insert; "%0" and "100% done" are copied unchanged.
    if (message[i] == '%' && i + 1 < message.size() && message[i + 1] >= '1' && message[i + 1] <= '9') {
      out += subject.empty() ? "the file" : subject;
      while (i + 1 < message.size() && message[i + 1] >= '0' && message[i + 1] <= '9') ++i;  // the number, %10 and up
      // A printf-like form after the number ("%1!s!") goes with it.
      if (i + 1 < message.size() && message[i + 1] == '!') {
        // In "%1!u! x" the digit leaves i at 1, the search from 3 finds the closing '!' at 4, and
        // the loop goes on at 5. Without a closing '!' i stays put and the rest is copied as text.
        const std::size_t close = message.find('!', i + 2);
        if (close != std::string::npos) i = close;
      }
      continue;
    }
    out += message[i];
  }
  return out;
}

std::string error_text(DWORD error, const std::string& subject) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return "Permission denied";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return "File exists";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    default:
      break;
  }
  // A null module selects the system's own table; a number it does not know becomes "error " and
  // the number.
  const std::string text = message_text(error, nullptr);
  return text.empty() ? "error " + std::to_string(error) : with_inserts(text, subject);
}

// Returns string literals, so there is nothing to free. The codes are plain numbers because
// winhttp.h is not included here.
const char* http_error_words(DWORD error) {
  switch (error) {
    case 12002: return "the server did not answer in time";                         // ERROR_WINHTTP_TIMEOUT
    case 12005: return "the address is not valid";                                  // ERROR_WINHTTP_INVALID_URL
    case 12006: return "the address names no web protocol";                         // ERROR_WINHTTP_UNRECOGNIZED_SCHEME
    case 12007: return "the server's name could not be resolved";                   // ERROR_WINHTTP_NAME_NOT_RESOLVED
    case 12017: return "the request was cancelled";                                 // ERROR_WINHTTP_OPERATION_CANCELLED
    case 12029: return "the server could not be reached";                           // ERROR_WINHTTP_CANNOT_CONNECT
    case 12030: return "the connection to the server broke off";                    // ERROR_WINHTTP_CONNECTION_ERROR
    case 12037: return "the server's certificate has expired or is not valid yet";  // ERROR_WINHTTP_SECURE_CERT_DATE_INVALID
    case 12038: return "the server's certificate is for another name";              // ERROR_WINHTTP_SECURE_CERT_CN_INVALID
    case 12044: return "the server asks for a client certificate";                  // ERROR_WINHTTP_CLIENT_AUTH_CERT_NEEDED
    case 12045: return "the server's certificate is from an authority this system does not trust";  // _SECURE_INVALID_CA
    case 12152: return "the server's answer could not be read";                     // ERROR_WINHTTP_INVALID_SERVER_RESPONSE
    case 12157: return "the secure connection could not be made";                   // ERROR_WINHTTP_SECURE_CHANNEL_ERROR
    case 12169: return "the server's certificate is not valid";                     // ERROR_WINHTTP_SECURE_INVALID_CERT
    case 12175: return "the secure connection failed (the server's certificate)";   // ERROR_WINHTTP_SECURE_FAILURE
    case 12180: return "no proxy could be found";                                   // ERROR_WINHTTP_AUTODETECTION_FAILED
    default: return nullptr;
  }
}

std::string http_error_text(DWORD error) {
  // WinHTTP's messages are in its own DLL's table, not the system's; where that has none (wine),
  // our words for the common ones, then the system's table, then the number.
  if (HMODULE winhttp = GetModuleHandleW(L"winhttp.dll")) {
    // GetModuleHandleW finds the DLL only if it is already loaded and adds no reference, so there
    // is no FreeLibrary to match it.
    const std::string text = message_text(error, winhttp);
    if (!text.empty()) return with_inserts(text, std::string());
  }
  if (const char* words = http_error_words(error)) return words;
  const std::string text = message_text(error, nullptr);
  return text.empty() ? "the web request failed (WinHTTP error " + std::to_string(error) + ")" : with_inserts(text, {});
}

}  // namespace platform::win32
