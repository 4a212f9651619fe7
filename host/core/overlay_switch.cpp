/*
 * Keeps the function table in step with the overlays that lie in the guest's slots. overlay_switch
 * copies a slot's image out of guest memory, hashes the copy and, where the hash differs from the
 * slot's last one, clears the slot's range, then registers the matching module or saves the image
 * to the folder. The table, folder and unpatch hook are set beforehand and live in file-level
 * variables beside the last hashes and states; no lock guards them, so calls must not overlap.
 * overlay_slot_state_of reads those states, while overlay_slot_of reads the bounds in guest memory
 * afresh.
 */
#include "host/core/overlay_switch.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "host/core/diag.h"
#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/return_chain.h"
#include "host/platform/file.h"

namespace {

constexpr std::size_t OVERLAY_PATH_MAX = OVERLAY_PATH_SIZE - 1;
constexpr u32 NAME_OFFSET = 32;
constexpr u32 NAME_LENGTH = 32;

// The caller's array is borrowed, not copied, so it must stay alive until another table is set.
const overlay_table_entry* s_table = nullptr;
u32 s_table_count = 0;
std::string s_folder;
void (*s_unpatch)(u32, u8*, u64) = nullptr;
// Indexed by slot number, 1 to 4, so element 0 goes unused; a hash of 0 stands for no image.
u32 s_slot_hash[OVERLAY_SLOTS + 1] = {};
overlay_slot_state s_slot_state[OVERLAY_SLOTS + 1] = {};

struct slot_bounds {
  u32 start, end;
  bool empty() const { return start == 0 || end <= start; }
};

// Neighbouring slots share a word: word 2 ends slot 1 and starts slot 2.
slot_bounds slot(int a) {
  return {psp_load_u32(OVERLAY_SLOT_TABLE + 4u * static_cast<u32>(a)),
          psp_load_u32(OVERLAY_SLOT_TABLE + 4u * static_cast<u32>(a + 1))};
}

bool same_name(const char* image_name, const char* file) {
  // The image names itself without the file's extension or with it; letters in either case.
  std::string a = image_name, b = file;
  for (char& c : a) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  for (char& c : b) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  // An image without a name is no match, even for a file such as ".ovl", whose stem is empty too.
  if (a.empty()) return false;
  if (a == b) return true;
  const std::size_t dot = b.rfind('.');
  // Only the last extension is cut: "EM07" matches "em07.ovl" because both sides come down to
  // "em07".
  return dot != std::string::npos && a == b.substr(0, dot);
}

// An entry whose hash is not recorded yet, recognised by its name and load address.
const overlay_table_entry* find_by_name(const char* name, u32 load_address) {
  for (u32 i = 0; i < s_table_count; ++i) {
    const overlay_table_entry& e = s_table[i];
    // An entry with a recorded hash never matches by name, so a changed image of that name stays
    // unknown.
    if (e.hash == 0 && e.load_address == load_address && e.file && same_name(name, e.file)) return &e;
  }
  return nullptr;
}

// The nearest of `folder` and its parents that exists, when that is no folder (so no file can
// be made below it); "" otherwise.
std::string file_in_the_way(std::string folder) {
  for (;;) {
    // For "a/f/x" with f a plain file, x is not found, the path is cut to "a/f", and that is
    // returned.
    if (const auto st = platform::file_stat(folder)) return st->is_directory ? std::string() : folder;
    const std::size_t slash = folder.find_last_of("/\\");
    if (slash == std::string::npos || slash == 0) return std::string();  // the first name: nothing in the way
    folder.resize(slash);
  }
}

overlay_image_save save_unknown(int a, u32 hash, const std::vector<u8>& image, char (&path)[OVERLAY_PATH_MAX + 1]) {
  if (s_folder.empty()) return overlay_image_save::no_folder;
  // Set before the checks below, so the slot's state can name the path for each outcome but
  // no_folder. Slot 3 with hash 0x1A2B gives slot3_00001A2B.bin.
  std::snprintf(path, sizeof path, "%s/slot%d_%08X.bin", s_folder.c_str(), a, hash);
  if (platform::file_exists(path)) return overlay_image_save::already_saved;  // never overwritten
  std::string why;
  const std::string in_the_way = file_in_the_way(s_folder);
  if (!in_the_way.empty()) {
    why = platform::printable_path(in_the_way) + " is a file, not a folder";
  } else {
    platform::make_directories(s_folder);
    if (platform::write_file_atomic(path, image.data(), image.size(), &why)) {
      // The folder lies beside the root ("<root>/../overlays"): the line names it as it is read.
      diag_print("core", diag_level::warning, "skql: saved %s\n", platform::shown_path(path).c_str());
      return overlay_image_save::saved;
    }
  }
  diag_print("core", diag_level::warning, "skql: cannot write %s: %s\n", platform::printable_path(path).c_str(),
             why.c_str());
  return overlay_image_save::write_failed;
}

}  // namespace

u32 fnv1a32(const u8* bytes, std::size_t length) {
  u32 h = 0x811C9DC5u;
  for (std::size_t i = 0; i < length; ++i) h = (h ^ bytes[i]) * 0x01000193u;
  return h;
}

void overlay_set_table(const overlay_table_entry* entries, u32 count) {
  s_table = entries;
  s_table_count = count;
}

const overlay_table_entry* overlay_table_find(u32 hash) {
  for (u32 i = 0; i < s_table_count; ++i) {
    // 0 marks an entry whose hash is not known, so it must not match as a hash.
    if (s_table[i].hash == hash && hash != 0) return &s_table[i];
  }
  return nullptr;
}

const overlay_table_entry* overlay_table_find_last(u32 hash) {
  for (u32 i = s_table_count; i-- > 0;) {
    if (s_table[i].hash == hash && hash != 0) return &s_table[i];
  }
  return nullptr;
}

void overlay_set_folder(const char* folder) { s_folder = folder ? folder : ""; }
void overlay_set_unpatch_hook(void (*hook)(u32, u8*, u64)) { s_unpatch = hook; }
void overlay_reset() {
  // With the hashes at 0, the next switch takes an image already in its slot as new and registers
  // it again.
  std::memset(s_slot_hash, 0, sizeof s_slot_hash);
  std::memset(s_slot_state, 0, sizeof s_slot_state);
}

void overlay_switch() {
  for (int a = 1; a <= OVERLAY_SLOTS; ++a) {
    const slot_bounds b = slot(a);
    if (b.empty()) continue;

    u32 hash = 0;
    std::vector<u8> image;
    char name[NAME_LENGTH + 1] = {};
    if (psp_load_u32(b.start) == OVERLAY_MAGIC) {
      const u64 code = psp_load_u32(b.start + 12);
      const u64 data = psp_load_u32(b.start + 16);
      // Added in 64 bits: code 0xFFFFFFC0 and data 0x80 make 0x100000080, which the size check
      // refuses; in 32 bits the sum would wrap to 0x80 and pass.
      const u64 total = OVERLAY_HEADER_SIZE + code + data;
      const u8* src = total <= static_cast<u64>(b.end - b.start) ? psp_mem_translate(b.start, total) : nullptr;
      if (src) {
        // A failed copy leaves the slot's old hash in place, so the next switch tries it again.
        try {
          image.assign(src, src + total);
        } catch (const std::bad_alloc&) {
          return;  // no memory for the copy: the whole switch stops here
        }
        const u64 hashed = OVERLAY_HEADER_SIZE + code;
        // The hook changes the copy alone; an unknown image is therefore saved without the patches
        // as well.
        if (s_unpatch) s_unpatch(b.start, image.data(), hashed);
        hash = fnv1a32(image.data(), static_cast<std::size_t>(hashed));
        std::memcpy(name, image.data() + NAME_OFFSET, NAME_LENGTH);
      }
    }

    if (hash == s_slot_hash[a]) continue;
    // The old entries go first: the new module's lie in the same range and would be cleared with
    // them.
    psp_unregister_range(b.start, b.end);
    // Needs the outgoing hash, so it comes before that is overwritten.
    psp_functions_entered_switch(b.start, b.end, s_slot_hash[a], hash);
    s_slot_hash[a] = hash;
    overlay_slot_state& state = s_slot_state[a];
    state = {};
    state.hash = hash;
    std::memcpy(state.name, name, sizeof state.name);
    if (hash == 0) {
      diag_print("core", diag_level::warning, "skql: overlay slot %d emptied\n", a);
      continue;
    }
    const overlay_table_entry* e = overlay_table_find(hash);
    if (!e) e = find_by_name(name, b.start);
    if (e) {
      state.recognised = true;
      if (e->register_module) e->register_module();
      diag_print("core", diag_level::warning, "skql: overlay slot %d: %s (%08X) loaded, recompiled code switched in\n",
                 a, name, hash);
    } else {
      diag_print("core", diag_level::warning, "skql: overlay slot %d: %s (%08X) loaded, NOT recompiled yet\n", a, name,
                 hash);
      state.save = save_unknown(a, hash, image, state.path);
    }
  }
}

overlay_slot_state overlay_slot_state_of(int slot) {
  if (slot < 1 || slot > OVERLAY_SLOTS) return {};
  return s_slot_state[slot];
}

int overlay_slot_of(u32 address) {
  for (int a = 1; a <= OVERLAY_SLOTS; ++a) {
    const slot_bounds b = slot(a);
    if (!b.empty() && b.start <= address && address < b.end) return a;
  }
  return -1;
}
