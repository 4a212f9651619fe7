// Web addresses and file URLs go to the desktop's handler through ShellExecute.
#include "host/platform/url_opener.h"

#include "host/platform/win32_internal.h"

#include <shellapi.h>

namespace platform {

bool open_url(const std::string& url) {
  // Only addresses the desktop's handlers own: no program or document path is started this way.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("file://", 0) != 0) return false;
  const auto rc = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", win32::widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return rc > 32;
}

}  // namespace platform
