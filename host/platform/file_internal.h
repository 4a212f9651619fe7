// Internal to host/platform: what the file backends share with file_common.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// The end of every temporary file's name that write_file_replace makes.
inline constexpr char TEMP_SUFFIX[] = ".tmp";

// How many names a temporary file's creation tries before it gives up.
inline constexpr int TEMP_NAME_TRIES = 16;

// What ends a folder's name in a path.
#if defined(_WIN32)
inline constexpr char PATH_SEPARATORS[] = "/\\";
#else
inline constexpr char PATH_SEPARATORS[] = "/";
#endif

// The start of the name of write_file_replace's temporary file for `path`: the path itself, or
// with `hidden` its name behind a '.'.
std::string replace_temp_stem(const std::string& path, bool hidden);
// The next temporary file name of this process (`process` its number) for `stem`:
// "<stem>.<process>.<n>.tmp".
std::string temp_name(const std::string& stem, unsigned long process);

struct held_folder;

// A replacing writer's temporary file, from just before its creation until it is renamed over
// its target or removed. The process's orderly end (process_exit_now) waits for the writers that
// hold one and removes the files of those still writing, so a stop never leaves one behind; once
// the end has begun no new one is admitted, and its writer fails without creating anything.
class temp_in_flight {
 public:
  temp_in_flight();
  ~temp_in_flight();
  temp_in_flight(const temp_in_flight&) = delete;
  temp_in_flight& operator=(const temp_in_flight&) = delete;
  // False once the process's end has begun: create nothing then.
  bool admitted() const { return admitted_; }
  // The file the writer is about to create: a path, or a name in a held folder.
  void name(const std::string& path);
  void name_in(held_folder* d, const std::string& name);

 private:
  bool admitted_;
  std::string path_;
  held_folder* folder_ = nullptr;
  friend void end_temps_in_flight(std::uint64_t wait_us);
};
// What a writer refused by its temp_in_flight says.
inline constexpr char PROCESS_ENDING[] = "the process is ending";
// Admits no new temporary file, waits up to `wait_us` for the writers holding one to end, then
// removes the files of those still writing.
void end_temps_in_flight(std::uint64_t wait_us);
// How long an orderly end waits for a replacing write in flight (a frame picture, a settings
// file: a few megabytes at most) to finish before it removes the write's temporary file.
inline constexpr std::uint64_t TEMP_FINISH_WAIT_US = 1'000'000;

struct file_handle {
  std::FILE* stream;
  // The last transfer: 'r', 'w' or 0. A stream switching between reading and writing needs a
  // positioning call in between, or the C library may lose or misplace bytes.
  char last;
};
// True when a read or write of the handle's stream failed.
bool file_error(file_handle* f);
// The system's 64-bit positioning of a stream (`origin` SEEK_SET, SEEK_CUR or SEEK_END): 0 when
// it moved.
int stream_seek(std::FILE* stream, std::int64_t offset, int origin);
std::int64_t stream_tell(std::FILE* stream);
// A new file at `path`, created exclusively (never over an existing entry, never through a
// link), as a stream for writing. Null with *taken set when the name is in use, else null with
// `why` set when it cannot be made.
file_handle* create_new_stream(const std::string& path, bool* taken, std::string* why);

// The system's parts of the folder-confined lookup (resolve_in_tree, file_common.cpp):
// where a path really leads, links followed (false when it cannot be resolved);
bool real_path(const std::string& path, std::string* out);
// whether `real` is `real_root` or lies below it (both real paths);
bool real_path_inside(const std::string& real_root, const std::string& real);
// whether the entry itself exists (a link counts, dangling or not);
bool entry_exists(const std::string& path);
// what the entry at `path` is when it is no folder and no link to one ("is a file, not a
// folder", "is a link loop", ...); "" for a folder, a link to one or no entry at all;
std::string entry_in_the_way(const std::string& path);
// whether a name is no plain entry of its folder ("", ".", "..", one with a separator, ...).
bool unsafe_component(const std::string& name);
// The names of a '/'-separated path, empty names (of "a//b", a leading or trailing '/') left out.
std::vector<std::string> split_relative(const std::string& path);
// How many folders the lookups that ignore case have listed so far (each listing is kept until
// the folder changes). For tests.
std::uint64_t folded_listings();
// How many folders' listings are kept (at most 32, the least recently used dropped).
std::size_t folded_folders_kept();
// Equal but for the letter case of ASCII letters.
bool ascii_iequal(const std::string& a, const std::string& b);

#ifndef _WIN32
// Whether the opens below a held folder try openat2 first (where the kernel has it); off, every
// name is walked one at a time, as on a kernel without it. For tests of both ways.
void use_openat2(bool on);
// Whether exchange_in swaps two entries in one step (renameat2) where the kernel and the file
// system have it; off, it answers `unsupported` as on a system without it. For tests of both
// ways.
void use_exchange(bool on);
// Whether file_link_in makes second names; off, it fails as on a file system without them.
void use_links(bool on);
// The descriptor of a file made as file_create_fresh makes it (for a child's output), or -1 with
// `why` set.
int create_fresh_descriptor(const std::string& path, std::string* why);
#else
// The same as a handle, inheritable when asked, or INVALID_HANDLE_VALUE (the error in
// GetLastError). void* keeps <windows.h> out of this header.
void* create_fresh_handle(const std::string& path, bool inheritable, std::string* why);
#endif

}  // namespace platform
