/*
 * Passes the address to SDL, whose SDL_OpenURL returns 0 on success.
 */
#include "host/platform/url_opener.h"

#include <SDL.h>

namespace platform {

bool open_url(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace platform
