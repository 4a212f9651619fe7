// The built-in mods' installer and switches; see mods.h for the thread rule.
#include "host/mods/mods.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/overlay_switch.h"
#include "host/mods/mod_images.h"
#include "host/platform/process.h"

namespace {

// Guest words of the sites: the game's instruction and the mod's jump (or constant).
constexpr mod_patch_record TARGETCAM_PATCHES[] = {
    {0x088874F4, 0x8E6401F4, 0x0A787D80, 1, {}},  // lw a0, 0x1F4(s3) -> j 0x09E1F600
    {0x08869410, 0xA4642C7A, 0x0A787DE0, 1, {}},  // sh a0, 0x2C7A(v1) -> j 0x09E1F780
};
// The installer checks and writes the first two words; the last three have switch flag 0, so it
// does neither. A jump word is 0x08000000 plus a quarter of its target: 0x09E30760 / 4 =
// 0x0278C1D8, which gives 0x0A78C1D8.
constexpr mod_patch_record DAMAGE_PATCHES[] = {
    {0x08841DB4, 0x0E2099B3, 0x0A78C1D8, 1, {}},  // jal 0x088266CC -> j 0x09E30760
    {0x0886941C, 0x03E00008, 0x0A78C2AC, 1, {}},  // jr ra -> j 0x09E30AB0
    {0x09C447DC, 0x24030001, 0x24030008, 0, {}},  // game_sub: addiu v1, zero, 1 -> 8
    {0x09AC79D4, 0xA6A202E4, 0x0A78C178, 0, {}},  // game_task: sh v0, 0x2E4(s5) -> j 0x09E305E0
    {0x09B68954, 0x24020006, 0x0A78C1A9, 0, {}},  // game_task: addiu v0, zero, 6 -> j 0x09E306A4
};
// The second word sits in the first one's delay slot, so it still runs once the jump is in place.
// It becomes a nop because its load goes through v0, which the replaced lui no longer sets.
constexpr mod_patch_record GATHERING_PATCHES[] = {
    {0x08845CE4, 0x3C020894, 0x0A790444, 1, {}},  // lui v0, 0x0894 -> j 0x09E41110
    {0x08845CE8, 0x9445B668, 0x00000000, 1, {}},  // lhu a1, -0x4998(v0) -> nop
};

// The images hold the data the mods' translated code reads (mod_images.cpp).
const mod_descriptor BUILTIN[] = {
    {"targetcam", "Target Camera + Crosshair", "Community mod: Target Camera Mod v0.7, with its crosshair.", 1,
     0x09E1F600, MOD_TARGETCAM_WORDS, mod_targetcam_image(), TARGETCAM_PATCHES, 2, 0xA0879446},
    {"damage", "Damage Numbers", "Community mod: Damage Numbers Display v0.4.", 1, 0x09E305E0, MOD_DAMAGE_WORDS, mod_damage_image(),
     DAMAGE_PATCHES, 5, 0x409E3CD4},
    {"gathering", "Gathering Node Indicators", "Community mod: Gathering Nodes Mod v0.4.", 1, 0x09E41110, MOD_GATHERING_WORDS,
     mod_gathering_image(), GATHERING_PATCHES, 2, 0x774570B6},
};
constexpr int BUILTIN_COUNT = static_cast<int>(sizeof BUILTIN / sizeof BUILTIN[0]);

std::atomic<const mod_descriptor*> s_table{BUILTIN};
std::atomic<int> s_count{BUILTIN_COUNT};
std::atomic<u8> s_installed[MODS_INSTALLED_MAX];
std::atomic<u8> s_on[MODS_INSTALLED_MAX];
// Why the installer left a mod out, in its message's words (static texts); null for a mod it did not.
std::atomic<const char*> s_left_out[MODS_INSTALLED_MAX];

constexpr char NOT_RECOMPILED[] = "its code is not recompiled (run setup)";
constexpr char NOT_AS_EXPECTED[] = "the game's code is not as expected";
constexpr char RANGE_TAKEN[] = "the memory the mods run in is not free";

// Both bounds are needed: a table may have more rows than the state arrays have slots, so row 16
// of a 20-row table is refused. mod() checks nothing and relies on this having passed.
bool valid(int index) { return index >= 0 && index < s_count.load() && index < MODS_INSTALLED_MAX; }
const mod_descriptor& mod(int index) { return s_table.load()[index]; }

void print_state(const mod_descriptor& d, bool on) {
  diag_print("mods", diag_level::note, "mods: %s %s\n", d.title, on ? "on" : "off");
}

}  // namespace

const mod_descriptor* mod_builtin_descriptors() { return BUILTIN; }
int mod_builtin_count() { return BUILTIN_COUNT; }

// A key matches only at the start of an item and directly before "=". For "gathering" in
// "targetcam=0,,gathering=0", the first item and the empty one fail, and the third gives 0.
int mods_setting(const char* setting, const char* key, int default_on) {
  if (!setting) return default_on;
  const std::size_t length = std::strlen(key);
  for (const char* item = setting;;) {
    // item[length] is read only after the key has matched, so it is at most the terminator. atoi
    // stops at the next comma and gives 0 for text that is no number, which means off.
    if (std::strncmp(item, key, length) == 0 && item[length] == '=') return std::atoi(item + length + 1) != 0;
    item = std::strchr(item, ',');
    if (!item) return default_on;
    ++item;
  }
}

void mods_install(mods_reserve_fn reserve) { mods_install_table(BUILTIN, BUILTIN_COUNT, reserve); }

void mods_install_table(const mod_descriptor* table, int count, mods_reserve_fn reserve) {
  s_table.store(table);
  s_count.store(count);
  for (std::atomic<const char*>& why : s_left_out) why.store(nullptr);
  if (count <= 0) return;
  // Only the exact address will do, because the images and the jumps into them use absolute
  // addresses.
  if (reserve(MODS_RESERVED_START, MODS_RESERVED_END - MODS_RESERVED_START, "built-in mods") != MODS_RESERVED_START) {
    diag_print("mods", diag_level::note, "mods: 0x%08X-0x%08X is not free: built-in mods off\n", MODS_RESERVED_START,
               MODS_RESERVED_END);
    for (int i = 0; i < count && i < MODS_INSTALLED_MAX; ++i) s_left_out[i].store(RANGE_TAKEN);
    std::fflush(stdout);
    return;
  }
  const std::string setting = platform::env_get("SKQL_MODS");
  for (int i = 0; i < count && i < MODS_INSTALLED_MAX; ++i) {
    const mod_descriptor& d = table[i];
    // A descriptor without an image skips the lookup and so ends with the same reason as one whose
    // module is not in the table.
    const overlay_table_entry* module = d.image ? overlay_table_find_last(d.module_hash) : nullptr;
    bool as_expected = true;
    // All flagged words are compared before anything is written, so a mod that fails on its second
    // word leaves no trace in guest memory. Words with flag 0 belong to overlays and cannot be
    // expected in memory at start-up.
    for (u32 k = 0; module && k < d.patch_count && as_expected; ++k) {
      const mod_patch_record& r = d.patches[k];
      if (r.switch_flag) as_expected = psp_load_u32(r.address) == r.off_word;
    }
    if (!module || !as_expected) {
      const char* why = !module ? NOT_RECOMPILED : NOT_AS_EXPECTED;
      s_left_out[i].store(why);
      diag_print("mods", diag_level::note, "mods: %s: %s, left out\n", d.title, why);
      continue;
    }
    // The image and its module go in before the patches, so that no jump is written before its
    // target exists.
    for (u32 k = 0; k < d.word_count; ++k) psp_store_u32(d.code_address + 4 * k, d.image[k]);
    if (module->register_module) module->register_module();
    // A mod that the setting turns off still counts as installed, so it can be switched on later.
    // Its off words need no writing, as the check above has just found them in place.
    s_installed[i].store(1);
    const bool on = mods_setting(setting.empty() ? nullptr : setting.c_str(), d.key, d.default_on) != 0;
    s_on[i].store(on ? 1 : 0);
    if (on) mod_apply_patches(i, 1);
    print_state(d, on);
  }
  std::fflush(stdout);
}

// Whether the mod is installed is for the caller to check. Switching on writes only the flagged
// words; switching off also undoes the mod's own writes, for example 0x0A78C178 at 0x09AC79D4 back
// to 0xA6A202E4.
void mod_apply_patches(int index, int on) {
  if (!valid(index)) return;
  const mod_descriptor& d = mod(index);
  for (u32 k = 0; k < d.patch_count; ++k) {
    const mod_patch_record& r = d.patches[k];
    if (r.switch_flag) {
      psp_store_u32(r.address, on ? r.on_word : r.off_word);
    } else if (!on && psp_load_u32(r.address) == r.on_word) {
      psp_store_u32(r.address, r.off_word);  // a word the game has rewritten since stays as it is
    }
  }
}

void mod_set_enabled(int index, int on) {
  // A mod that was left out must not get its patches: the game would jump to code that was never
  // copied.
  if (!valid(index) || !s_installed[index].load()) return;
  const u8 wanted = on != 0 ? 1 : 0;
  if (s_on[index].load() == wanted) return;
  s_on[index].store(wanted);
  mod_apply_patches(index, wanted);
  print_state(mod(index), wanted != 0);
  std::fflush(stdout);
}

int mod_count() { return s_count.load(); }
const char* mod_key(int index) { return valid(index) ? mod(index).key : ""; }
const char* mod_title(int index) { return valid(index) ? mod(index).title : ""; }
int mod_enabled(int index) { return valid(index) && s_on[index].load() ? 1 : 0; }
int mod_installed(int index) { return valid(index) && s_installed[index].load() ? 1 : 0; }
const char* mod_left_out(int index) {
  const char* why = valid(index) ? s_left_out[index].load() : nullptr;
  return why ? why : "";
}

void mods_unpatch_copy(u32 start, u8* buffer, u64 length) {
  const mod_descriptor* table = s_table.load();
  const int count = s_count.load();
  for (int i = 0; i < count; ++i) {
    for (u32 k = 0; k < table[i].patch_count; ++k) {
      const mod_patch_record& r = table[i].patches[k];
      // Flagged words are skipped, so a copy keeps the installer's own jumps. The test against
      // start also keeps the subtraction below from wrapping.
      if (r.switch_flag || r.address % 4 != 0 || r.address < start) continue;
      // For a copy starting at 0x09A5F200, the word at 0x09AC79D4 has offset 0x687D4. The 64-bit
      // type keeps offset + 4 from overflowing.
      const u64 offset = static_cast<u64>(r.address - start);
      if (offset + 4 > length) continue;
      u32 word;
      std::memcpy(&word, buffer + offset, 4);  // guest words are little-endian, as the host's
      if (word == r.on_word) std::memcpy(buffer + offset, &r.off_word, 4);
    }
  }
}

// Guest memory is not touched: images and patch words already written stay there. The left-out
// reasons stay too, until the next install clears them.
void mods_reset() {
  s_table.store(BUILTIN);
  s_count.store(BUILTIN_COUNT);
  for (int i = 0; i < MODS_INSTALLED_MAX; ++i) {
    s_installed[i].store(0);
    s_on[i].store(0);
  }
}
