// Internal to host/platform: what the file backends share with file_common.cpp.
#pragma once

#include <string>

namespace platform {

// The end of every temporary file's name that write_file_replace makes.
inline constexpr char TEMP_SUFFIX[] = ".tmp";

struct file_handle;
// True when a read or write of the handle's stream failed.
bool file_error(file_handle* f);

// The system's parts of the folder-confined lookup (resolve_in_tree, file_common.cpp):
// where a path really leads, links followed (false when it cannot be resolved);
bool real_path(const std::string& path, std::string* out);
// whether `real` is `real_root` or lies below it (both real paths);
bool real_path_inside(const std::string& real_root, const std::string& real);
// whether the entry itself exists (a link counts, dangling or not);
bool entry_exists(const std::string& path);
// whether a name is no plain entry of its folder ("", ".", "..", one with a separator, ...).
bool unsafe_component(const std::string& name);
// Equal but for the letter case of ASCII letters.
bool ascii_iequal(const std::string& a, const std::string& b);

#ifndef _WIN32
// The descriptor of a file made as file_create_fresh makes it (for a child's output), or -1 with
// `why` set.
int create_fresh_descriptor(const std::string& path, std::string* why);
#else
// The same as a handle, inheritable when asked, or INVALID_HANDLE_VALUE (the error in
// GetLastError). void* keeps <windows.h> out of this header.
void* create_fresh_handle(const std::string& path, bool inheritable, std::string* why);
#endif

}  // namespace platform
