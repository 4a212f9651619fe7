// Hands a web address or a file URL to the desktop's default handler (browser, file manager).
#pragma once

#include <string>

namespace platform {

// False when the desktop refused or has no handler; nothing waits for the handler.
bool open_url(const std::string& url);

}  // namespace platform
