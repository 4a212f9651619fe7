// PARAM.SFO: the system file (format version 1.1) that describes a save, built from the guest's
// savedata parameter block. Only the CPU token holder calls in (it reads guest memory).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/core/types.h"

// A save's PARAM.SFO is always this long: six entries in slots of fixed size.
constexpr std::size_t PARAM_SFO_BYTES = 1548;

// The file's bytes for the parameter block at `block`, with `directory` (the save folder's name
// as the game spelled it) as SAVEDATA_DIRECTORY.
std::vector<u8> param_sfo_build(u32 block, const std::string& directory);

// Writes the file to path through a temporary file and a rename (flushed to the disk first with
// `sync`), so it is never torn; false when it cannot be written, the old file then untouched.
bool param_sfo_write(const std::string& path, u32 block, const std::string& directory, bool sync);
