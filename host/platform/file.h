// File helpers: whole-file reads and writes, existence, directory creation and listing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The whole file, or nullopt when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> read_file(const std::string& path);
// Writes `bytes` to path through a temporary file and a rename, so a failure never leaves a
// half-written file behind; false on failure.
bool write_file_atomic(const std::string& path, const void* bytes, std::size_t size);
bool file_exists(const std::string& path);
bool is_directory(const std::string& path);
// Creates the directory and any missing parents; true when it exists afterwards.
bool make_directories(const std::string& path);
// Names of the entries of a directory (without "." and ".."), sorted; empty when unreadable.
std::vector<std::string> list_directory(const std::string& path);

}  // namespace platform
