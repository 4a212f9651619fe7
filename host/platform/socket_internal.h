// Internal to host/platform: what the socket backends share with socket_common.cpp.
#pragma once

#include <cstddef>

namespace platform {

// Fills `len` bytes from a xorshift generator seeded by the clocks and `salt`'s address: the
// random source's stand-in when the system's fails.
void fill_pseudo_random(unsigned char* p, std::size_t len, const void* salt);

}  // namespace platform
