// Memory dumps: the game's part of guest RAM written raw to a file below the memdump folder
// beside the root folder, on request or at the frame steps SKQL_MEMDUMP_AT lists. Call with the
// CPU token (the guest side of the window's request queue, or the cheats' frame step), so the
// bytes are those of one moment of the game.
#pragma once

#include <cstddef>
#include <string>

#include "host/core/types.h"

constexpr u32 MEMDUMP_START = 0x08800000;
constexpr u32 MEMDUMP_SIZE = 0x1800000;  // to 0x0A000000: 24 MB
// The buffer the window passes for the saved file's path.
constexpr std::size_t MEMDUMP_PATH_BYTES = 1100;

// The root folder the dumps sit beside, kept by cheats_load ("" before it has one; null: "").
void memdump_set_root(const char* root);
const char* memdump_root();
// "<root>/../memdump", with the kept root ("work/root" before there is one).
std::string memdump_folder();
// Writes "<folder>/dump-<YYYYmmdd-HHMMSS>.bin" as a new file (taken already: "-2", "-3", ...
// before ".bin"): 0 when every byte was written, else -1, each failure said. The path goes to
// `out` (cut to its capacity) when the file was made, even when it was cut short and removed
// again (a failed write leaves no part of a dump behind); null: none.
int memdump_save(char* out, std::size_t capacity);
// The folder a dump's path lies in, as a person reads it: "work/root/../memdump/dump-1.bin"
// gives "work/memdump" when the two name one folder, else the path's own folder; printable.
std::string memdump_folder_shown(const std::string& path);
// The window's notice for a dump's result and path: "Memory dump saved (<folder>)", or
// "Memory dump failed" (also without a path).
std::string memdump_result_text(int result, const char* path);
// The frame step's part: saves a dump for every item of SKQL_MEMDUMP_AT (read at the first call)
// that equals frame_counter + 1. Failures are silent.
void memdump_frame(u32 frame_counter);
// How many items of a SKQL_MEMDUMP_AT text ask for a dump at this frame step: each item's
// leading digits (none: 0) compared with frame_counter + 1.
int memdump_listed(const char* setting, u32 frame_counter);
// Tests: SKQL_MEMDUMP_AT is read again at the next frame step.
void memdump_reset();
