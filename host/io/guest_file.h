// The guest's own opens of host files (sceIoOpen on the extracted disc, the memory stick and the
// other device folders): only a regular file is ever opened, and the open never waits, so a
// FIFO or device put in a device folder fails like a missing file instead of hanging the game
// thread. Any thread may call; no state.
#pragma once

#include <string>

#include "host/platform/file.h"

enum class guest_open_refusal {
  none,
  failed,       // missing, or the system refused it (permissions, a full table)
  folder,       // a folder, which is never opened as a file
  not_regular,  // a FIFO, device or socket
};

// Opens `path` with a C stdio mode ("rb", "r+b", "wb", "w+b", "ab"); with `may_create` a
// missing file is made first, whatever the mode. The file is looked at on the descriptor that
// was opened without waiting, and only that file (never one put in its place meanwhile) is
// opened for the transfers. Null with *refusal set when it is refused.
platform::file_handle* guest_file_open(const std::string& path, const char* mode, bool may_create,
                                       guest_open_refusal* refusal);
