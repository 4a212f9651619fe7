// Overlay switching: after the game has read an overlay file into one of its slots and
// invalidated the instruction cache, find out which overlay sits in each slot by hashing its
// image and switch that overlay's translated module into the function table. Runs inside a
// firmware call, on the CPU token holder.
#pragma once

#include <cstddef>

#include "host/core/types.h"

// The game's own table of slot bounds: words a and a + 1 bound slot a (1 to 4).
constexpr u32 OVERLAY_SLOT_TABLE = 0x089CBA70;
constexpr u32 OVERLAY_MAGIC = 0x336F574D;  // "MWo3"
constexpr u32 OVERLAY_HEADER_SIZE = 64;
constexpr int OVERLAY_SLOTS = 4;

struct overlay_table_entry {
  u32 hash;                 // FNV-1a of header + code; 0 while the image's hash is not known
  u32 load_address;
  const char* file;         // e.g. "game_task.ovl"
  void (*register_module)();
};

// FNV-1a 32 over a byte span.
u32 fnv1a32(const u8* bytes, std::size_t length);

// The built-in overlay table (the game side hands it over at start-up; it outlives the run).
void overlay_set_table(const overlay_table_entry* entries, u32 count);
const overlay_table_entry* overlay_table_find(u32 hash);
// The last entry with the hash (the built-in mods' installer takes the last of several), or null.
const overlay_table_entry* overlay_table_find_last(u32 hash);
// Folder for images that match no translated module; empty: nothing is saved.
void overlay_set_folder(const char* folder);
// Undoes the built-in mods' patches in a host copy of guest memory starting at `address`.
void overlay_set_unpatch_hook(void (*hook)(u32 address, u8* copy, u64 length));
// Forgets every slot's last hash.
void overlay_reset();

void overlay_switch();

constexpr std::size_t OVERLAY_PATH_SIZE = 700;

// What the last switch found in a slot, for messages about code in it.
enum class overlay_image_save {
  not_needed,     // a recognised module, or no image
  saved,          // written to `path` by this run
  already_saved,  // `path` was there already and is kept
  no_folder,      // no folder set
  write_failed,   // `path` could not be written
};
struct overlay_slot_state {
  u32 hash;          // 0: no image switched (never switched, emptied, or not an overlay image)
  bool recognised;   // a translated module was switched in
  char name[33];     // the image's own name
  overlay_image_save save;
  char path[OVERLAY_PATH_SIZE];    // of the saved image, for the saved, already_saved and write_failed cases
};
// The slot's state (1 to 4); a slot out of range reads as one with no image.
overlay_slot_state overlay_slot_state_of(int slot);
// The slot (1 to 4) whose non-empty range holds the address, or -1.
int overlay_slot_of(u32 address);
