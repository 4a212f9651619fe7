// The guest's own opens of host files (sceIoOpen on the extracted disc, the memory stick and the
// other device folders): only a regular file is ever opened, and the open never waits, so a
// FIFO or device put in a device folder fails like a missing file instead of hanging the game
// thread. Any thread may call; no state.
#pragma once

#include <optional>
#include <string>

#include "host/platform/file.h"

// none, failed (missing, leading out of the folder, refused by the system), folder (never opened
// as a file), not_regular (a FIFO, device or socket).
using guest_open_refusal = platform::open_refusal;

// Opens `relative` ('/'-separated names as the lookup found them) below the device folder
// `root` with a C stdio mode ("rb", "r+b", "wb", "w+b", "ab"); with `may_create` a missing file
// is made first, whatever the mode. Every name is taken beneath the folder, a link followed
// only while it stays inside, and the file is looked at on the descriptor that was opened
// without waiting, then used through that same descriptor. Null with *refusal set when it is
// refused, and the reason in *why ("it leads out of the folder", the system's text).
platform::file_handle* guest_file_open(const std::string& root, const std::string& relative, const char* mode,
                                       bool may_create, guest_open_refusal* refusal, std::string* why);

// The status of `relative` below the device folder `root`, its names taken as the opens take
// them; nullopt when it is missing or leads out.
std::optional<platform::file_status> guest_file_stat(const std::string& root, const std::string& relative);
// Renames `from` below `from_root` over `to` below `to_root` (the entries themselves, a link
// never followed at either end), both folders holding them opened as the opens open theirs.
bool guest_file_rename(const std::string& from_root, const std::string& from, const std::string& to_root,
                       const std::string& to);
