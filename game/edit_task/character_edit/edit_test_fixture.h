// The character-creation task's test fixture: the task record and the objects its phases reach
// through the main executable's pointer words, and logging fakes of the neighbours.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/screen_fade.h"
#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

namespace edit_test {

namespace et = game::edit_task;
namespace eb = game::eboot;

constexpr u32 TASK = 0x09000000, FADE = 0x09010000, FILES = 0x09030000, FILES_VT = 0x09031000, MENU = 0x09040000,
              SAVEDATA = 0x09070000, SOUND = 0x08400000, WORK = 0x08200000, GAME = 0x08B00000, RENDER = 0x09080000,
              MEMORY = 0x09100000, CACHE = 0x09090000, LIGHTS = 0x090A0000;
// Lies at FILES_VT + 0x104. Nothing real is there: it is the address SetUp puts in the file
// system's table, and tests that need it attach a fake.
constexpr u32 FS_BUSY = 0x09031104;

using Log = std::vector<std::string>;

// Logged arguments are printed as signed, so 0xFFFFFFFF reads "-1". Expected lines must build
// their addresses with this too.
inline std::string signed_text(u32 v) { return std::to_string(static_cast<s32>(v)); }

// Runs guest code against a task record and a set of objects at fixed addresses. note() replaces a
// function with a fake that logs to `seen` and answers from `results`.
class EditTest : public GuestTest {
 protected:
  Log seen;
  // Return values by the name given to note(). An entry lasts until it is changed, and a name
  // without one returns 0.
  std::map<std::string, u32> results;
  // Starts at all ones, so a later 0 shows that a sound call really passed 0.
  u32 sound_arg8 = 0xFFFFFFFF;
  u32 sound_id_arg8 = 0xFFFFFFFF;  // the ninth argument of the last request by id alone

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(et::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    // The busy check is a virtual call, so it needs the whole chain: the object's first word, the
    // table, then the function's address.
    psp_store_u32(FILES, FILES_VT);
    psp_store_u32(FILES_VT + FILE_SYSTEM_VT_IS_BUSY, FS_BUSY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVEDATA);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u32(LIGHT_SET_PTR, LIGHTS);
    // This fake works out a true answer from guest memory and logs nothing, so it never appears in
    // the expected logs.
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      const u32 p = reg(R_A0);
      reg(R_V0) = (psp_load_u32(p) | psp_load_u32(p + 4) | psp_load_u32(p + 8)) != 0 ? 1 : 0;
    });
    note(eb::screen_fade_start_black::address, "fade", 3);
    // Eight arguments fit in registers, so the ninth is read from the stack pointer at the time of
    // the call.
    note(eb::sound_effect_request::address, "sound", 3, [this] { sound_arg8 = psp_load_u32(reg(R_SP)); });
    note(eb::sound_request_by_id::address, "sound_id", 8,
         [this] { sound_arg8 = sound_id_arg8 = psp_load_u32(reg(R_SP)); });
  }

  // Logs the first n register arguments, with n at most 8, the length of `order`. `extra` runs
  // after V0 is set, so it can replace the return value.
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
  bool logged(const std::string& s) const { return std::find(seen.begin(), seen.end(), s) != seen.end(); }

  void set_step(u32 v) { psp_store_u32(TASK + EDIT_TASK_STEP, v); }
  u32 step() { return psp_load_u32(TASK + EDIT_TASK_STEP); }
  u32 field(u32 offset) { return psp_load_u32(TASK + offset); }
  void set_field(u32 offset, u32 v) { psp_store_u32(TASK + offset, v); }
  u32 byte(u32 offset) { return psp_load_u8(TASK + offset); }
  void set_fade(u32 s) { psp_store_u32(FADE + SCREEN_FADE_STATE, s); }
  void press(u32 bits) { psp_store_u32(PAD_PRESSED_WORD, bits); }
  u32 request() { return field(GAME_PROCESS_HANDLER); }
  // Makes the record recognisable: its first word is its own address, which request() reads back
  // from the handler field once the request is made.
  void set_request(u32 at) {
    psp_store_u32(at, at);
    psp_store_u32(at + 8, 1);
  }

  void run(u32 address) {
    // The other argument registers get junk, so an argument the phase forgets to set shows in the
    // log as an odd large negative number and not as a plausible 0.
    for (int r : {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) reg(r) = 0xBAD00000u + static_cast<u32>(r);
    reg(R_A0) = TASK;
    call(address);
  }
};

}  // namespace edit_test
