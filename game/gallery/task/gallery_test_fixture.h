// The gallery's test fixture: the task record and the objects its steps reach through the main
// executable's pointer words, logging fakes of every neighbour, the overlay's entry table and an
// unlock table of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/kit/guest_test.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/demo_sub/movie_player_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/gallery/gallery_entry.h"
#include "game_records/gallery/gallery_scene_args.h"
#include "game_records/gallery/gallery_scene_flag.h"
#include "game_records/gallery/gallery_task.h"
#include "game_records/gallery/globals.h"
#include "game_records/eboot/screen_fade.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/gallery.h"
#include "kit_gen/imports.h"

namespace gallery_test {

namespace gl = game::gallery;
namespace ds = game::demo_sub;
namespace eb = game::eboot;

// Gives the gallery tests a guest memory layout in which the task and the objects around it sit at
// fixed addresses. Setup registers the modules, points the executable's pointer words at those
// objects and replaces a few lookups with small working fakes. Tests add logging fakes on top, set
// task bytes and pad words through the helpers, run a body with the task as its argument, and read
// back the log and the task. The log, the results by name and the unlock table are the state that
// tests and fakes share.
constexpr u32 TASK = 0x09000000, FADE = 0x09010000, FE = 0x09020000, FILES = 0x09030000,
              FILES_VT = 0x09031000, MENU = 0x09040000, TEXTS = 0x09050000, REGISTRY = 0x09060000,
              SAVEDATA = 0x09070000, PLAYER = 0x09080000, GFX = 0x09200000, SOUND = 0x08400000,
              WORK = 0x08200000, GAME = 0x08B00000;
// Call targets for the two virtual file system functions; setup puts them in the method table, so
// a fake placed at either address catches the indirect call.
constexpr u32 FS_READ = 0x09031100, FS_BUSY = 0x09031104;
// The third flag word, where the seen bits start: entries 0 to 31 here, the later ones in the next
// word.
constexpr u32 SEEN = GAME + GAME_STATE_FLAG_WORDS + 8;

using Log = std::vector<std::string>;

// Log arguments are printed as signed, so 0xFFFFFFFF reads as -1; expected addresses have to go
// through the same conversion to match.
inline std::string signed_text(u32 v) { return std::to_string(static_cast<s32>(v)); }

class GalleryTest : public GuestTest {
 protected:
  // Calls in the order they were made. It grows across runs until a test clears it.
  Log seen;
  // Looked up at each call, so a test can change an answer between two frames.
  std::map<std::string, u32> results;
  std::map<u32, s32> unlock_bits;  // entry -> bit number; entries not in it: -1 (always unlocked)
  u32 sound_arg8 = 0xFFFFFFFF;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(ds::kit_register_module);
    register_module(gl::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(FE_RESOURCE_STATE_PTR, FE);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    // The object's first word is its method table, which the steps load before they pick a slot.
    psp_store_u32(FILES, FILES_VT);
    psp_store_u32(FILES_VT + FILE_SYSTEM_VT_READ_REQUEST, FS_READ);
    psp_store_u32(FILES_VT + FILE_SYSTEM_VT_IS_BUSY, FS_BUSY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVEDATA);
    psp_store_u32(MOVIE_PLAYER, PLAYER);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // Answers from the test's own table with the entry number as the caller passes it, already
    // sign-extended from a byte.
    fake_fn(eb::key_table_get::address, [this] {
      const s32 entry = static_cast<s32>(reg(R_A1));
      auto it = unlock_bits.find(static_cast<u32>(entry));
      reg(R_V0) = it == unlock_bits.end() ? 0xFFFFFFFFu : static_cast<u32>(it->second);
    });
    // Reads real flag words in guest memory, so tests unlock entries by storing bits: bit 40 is
    // bit 8 of the word at offset 4.
    fake_fn(eb::flag_word_bit_test::address, [this] {
      const u32 b = reg(R_A1);
      reg(R_V0) = (psp_load_u32(reg(R_A0) + GAME_STATE_FLAG_WORDS + 4 * (b >> 5)) >> (b & 31)) & 1;
    });
    // Works on the raw bits, so a float of -0.0 counts as nonzero.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      const u32 p = reg(R_A0);
      reg(R_V0) = (psp_load_u32(p) | psp_load_u32(p + 4) | psp_load_u32(p + 8)) != 0 ? 1 : 0;
    });
    for (u32 r : {GALLERY_STEP_LIST_REF, GALLERY_STEP_MOVIE_REF, GALLERY_LIST_AFTER_MOVIE_REF, GALLERY_LIST_AFTER_SKIP_REF}) {
      // Each reference holds its own address, so a test can tell which one the task was switched
      // to by its handler word.
      psp_store_u32(r, r);
      psp_store_u32(r + 8, 1);
    }
  }

  // At most eight arguments, the size of the register table below. The extra function runs last,
  // after the result is stored, so it can replace it.
  void note(u32 address, const std::string& name, int n, std::function<void()> extra = {}) {
    fake_fn(address, [this, name, n, extra] {
      static const int order[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
      std::string s = name;
      for (int i = 0; i < n; ++i) s += " " + signed_text(reg(order[i]));
      seen.push_back(s);
      auto it = results.find(name);
      reg(R_V0) = it == results.end() ? 0 : it->second;
      if (extra) extra();
    });
  }
  // Matches a whole line, arguments included.
  bool logged(const std::string& s) const { return std::find(seen.begin(), seen.end(), s) != seen.end(); }
  // Matches only at the start of a line, so a short prefix also counts longer names that begin
  // with it.
  size_t count_of(const std::string& prefix) const {
    return static_cast<size_t>(std::count_if(seen.begin(), seen.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }

  void set_state(u32 v) { psp_store_u32(TASK + GALLERY_TASK_STEP, v); }
  u32 state() { return psp_load_u32(TASK + GALLERY_TASK_STEP); }
  // Sign-extends, so a stored 0xFF reads as -1.
  s32 byte(u32 offset) { return static_cast<s8>(psp_load_u8(TASK + offset)); }
  void set_byte(u32 offset, s32 v) { psp_store_u8(TASK + offset, static_cast<u32>(v) & 0xFF); }
  void set_fade(u32 s) { psp_store_u32(FADE + SCREEN_FADE_STATE, s); }
  // The word keeps its value over later runs until it is set again.
  void press(u32 bits) { psp_store_u32(PAD_PRESSED_WORD, bits); }
  void repeat(u32 bits) { psp_store_u32(PAD_LATCHED_PTR, bits); }
  u32 step_reference() { return psp_load_u32(TASK + GAME_PROCESS_HANDLER); }
  // Takes the entry number, not the position in the list.
  u32 entry(u32 n) { return GALLERY_ENTRIES + GALLERY_ENTRY_SIZE * n; }

  // A list of `count` entries 0, 1, 2, ... at the given top and cursor.
  void set_list(s32 count, s32 top, s32 cursor) {
    // Position and entry number agree here, so the cursor is also the number of the selected
    // entry.
    for (s32 i = 0; i < count; ++i) psp_store_u8(TASK + GALLERY_TASK_LIST + static_cast<u32>(i), static_cast<u32>(i));
    set_byte(GALLERY_TASK_COUNT, count);
    set_byte(GALLERY_TASK_TOP, top);
    set_byte(GALLERY_TASK_CURSOR, cursor);
  }

  void run(u32 address) {
    // Set on every run because a body reuses this register for its own calls. Other arguments must
    // be set before the run.
    reg(R_A0) = TASK;
    call(address);
  }
};

}  // namespace gallery_test
