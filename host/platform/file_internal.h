// Internal to host/platform: what the file backends share with file_common.cpp.
#pragma once

namespace platform {

// The end of every temporary file's name that write_file_replace makes.
inline constexpr char TEMP_SUFFIX[] = ".tmp";

struct file_handle;
// True when a read or write of the handle's stream failed.
bool file_error(file_handle* f);

}  // namespace platform
