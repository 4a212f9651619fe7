// The built-in mods: their descriptors and patch records, the installer that runs at start-up,
// switching a mod on or off, and hiding their run-time patches from the overlay hash. The
// installer runs on the start-up thread before any guest thread exists; switching writes guest
// words and so runs with the CPU token (the window's requests reach it through
// mod_requests.h); the accessors may be called from any thread.
#pragma once

#include <cstddef>

#include "host/core/types.h"

constexpr u32 MODS_RESERVED_START = 0x09E10000;
constexpr u32 MODS_RESERVED_END = 0x09E50000;
constexpr int MODS_INSTALLED_MAX = 16;

// One word of the game's code that a mod replaces. Switch flag 1: written by the installer when
// the mod goes on or off; 0: written by the mod's own code while it runs, only undone here.
struct mod_patch_record {
  u32 address;
  u32 off_word;  // the game's own word
  u32 on_word;   // the patched word
  u8 switch_flag;
  u8 reserved[3];
};
static_assert(sizeof(mod_patch_record) == 16);

struct mod_descriptor {
  const char* key;    // in SKQL_MODS and the launcher's setting "mod_<key>"
  const char* title;  // in the window's menu and in messages
  const char* description;
  s32 default_on;
  u32 code_address;  // where the image is copied
  u32 word_count;
  // The image's code and data words (guest order), built in along with the mod's translated
  // code; null while it is not, and the mod then counts as not recompiled.
  const u32* image;
  const mod_patch_record* patches;
  u32 patch_count;
  u32 module_hash;  // the mod's translated module in the table of built-in overlays
};

// The three built-in mods, in menu order: target camera, damage numbers, gathering nodes.
const mod_descriptor* mod_builtin_descriptors();
int mod_builtin_count();

// How the installer reserves its guest range: the kernel's sysmem_reserve_range (the reserved
// address, or anything else when the range is not free).
using mods_reserve_fn = u32 (*)(u32 address, u32 size, const char* name);
// Installs the built-in mods (reads SKQL_MODS); prints one line per mod.
void mods_install(mods_reserve_fn reserve);
// The same over any descriptor table (tests); the table must outlive the process's use of it.
void mods_install_table(const mod_descriptor* table, int count, mods_reserve_fn reserve);

// Writes the mod's patch words for on (1) or off (0).
void mod_apply_patches(int index, int on);
// Switches an installed mod whose state differs; prints "mods: <title> on|off".
void mod_set_enabled(int index, int on);
int mod_count();
const char* mod_key(int index);
const char* mod_title(int index);
// 1 when the index is valid and that mod is on.
int mod_enabled(int index);
int mod_installed(int index);
// Why the installer left the mod out, in the words of its "left out" message; "" for a mod it
// installed (or an index out of range).
const char* mod_left_out(int index);

// In a host copy of guest memory from `start` (`length` bytes), puts back the off word of every
// record without the switch flag (of every mod, installed or not) whose whole word lies in the
// copy and holds its on word there. Guest memory is not changed.
void mods_unpatch_copy(u32 start, u8* buffer, u64 length);

// The value SKQL_MODS gives a key: 1 or 0 for the first item "<key>=<number>", else the default.
int mods_setting(const char* setting, const char* key, int default_on);

// Tests: the built-in table again, nothing installed, everything off.
void mods_reset();
