// The demo task's test fixture: the task record and the objects its scenes reach through the
// main executable's pointer words, fakes of every neighbour that log their calls with their
// arguments, and the overlay's step tables filled with the scene entries.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/kit/guest_test.h"
#include "game_records/demo/demo_task.h"
#include "game_records/demo/globals.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/demo_sub/movie_player_state.h"
#include "game_records/eboot/fe_resource_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/screen_fade.h"
#include "kit_gen/demo.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace demo_test {

namespace dm = game::demo;
namespace ds = game::demo_sub;
namespace eb = game::eboot;

constexpr u32 TASK = 0x09000000, FADE = 0x09010000, FE = 0x09020000, FILES = 0x09030000,
              FILES_VT = 0x09031000, MENU = 0x09040000, TEXTS = 0x09050000, REGISTRY = 0x09060000,
              SAVEDATA = 0x09070000, PLAYER = 0x09080000, GFX = 0x09200000, SOUND = 0x08400000,
              WORK = 0x08200000, GAME = 0x08B00000;
constexpr u32 FS_READ = 0x09031100, FS_BUSY = 0x09031104;
constexpr u32 STEP = DEMO_TASK_STEP;

using Log = std::vector<std::string>;

inline std::string signed_text(u32 v) { return std::to_string(static_cast<s32>(v)); }

class DemoTest : public GuestTest {
 protected:
  Log seen;
  std::map<std::string, u32> results;  // v0 a logged fake answers, by its name

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(ds::kit_register_module);
    register_module(dm::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(FE_RESOURCE_STATE_PTR, FE);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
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
  }

  // A fake that logs "name a0 a1 ..." (n arguments from a0 on, then t0.. as the ABI has them)
  // and answers results[name] in v0.
  void note(u32 address, const std::string& name, int n, std::function<void()> extra = {}) {
    fake_fn(address, [this, name, n, extra] {
      static const int order[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
      std::string s = name;
      for (int i = 0; i < n; ++i) s += " " + signed_text(reg(order[i]));
      seen.push_back(s);
      if (extra) extra();
      auto it = results.find(name);
      reg(R_V0) = it == results.end() ? 0 : it->second;
    });
  }

  // The fakes most scenes reach: the fade, the request test, the sound request (its ninth
  // argument word kept in sound_arg8) and the front-end pictures.
  u32 sound_arg8 = 0xFFFFFFFF;
  void note_scene_services() {
    fake_vec3();
    note(eb::screen_fade_start_black::address, "fade", 3);
    note(eb::sound_effect_request::address, "sound", 8, [this] { sound_arg8 = psp_load_u32(reg(R_SP)); });
    note(ds::fe_draw_image_a::address, "image", 2);
    note(eb::text_set_layer::address, "layer", 2);
    note(eb::text_set_attr_pair::address, "attr", 3);
    note(eb::text_print_offset::address, "print", 8);
  }
  size_t count_of(const std::string& s) const { return static_cast<size_t>(std::count(seen.begin(), seen.end(), s)); }
  bool logged(const std::string& s) const { return std::find(seen.begin(), seen.end(), s) != seen.end(); }
  void press(u32 bits) { psp_store_u32(PAD_PRESSED_WORD, bits); }
  void repeat(u32 bits) { psp_store_u32(PAD_LATCHED_PTR, bits); }

  void set_step(u32 v) { psp_store_u32(TASK + STEP, v); }
  u32 step() { return psp_load_u32(TASK + STEP); }
  u32 field(u32 offset) { return psp_load_u32(TASK + offset); }
  void set_field(u32 offset, u32 v) { psp_store_u32(TASK + offset, v); }
  void set_fade(u32 state) { psp_store_u32(FADE + SCREEN_FADE_STATE, state); }

  // A scene entered as the task's update enters it: a0 the task, the other argument registers
  // holding whatever the caller left.
  void run(u32 entry) {
    for (int r : {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) reg(r) = 0xBAD00000u + static_cast<u32>(r);
    reg(R_A0) = TASK;
    call(entry);
  }

  // A request constant of the overlay's data and the handler record it must reach.
  void set_request(u32 at, u32 a, u32 b, u32 c) {
    psp_store_u32(at, a);
    psp_store_u32(at + 4, b);
    psp_store_u32(at + 8, c);
  }
  std::vector<u32> request() {
    return {field(GAME_PROCESS_HANDLER), field(GAME_PROCESS_HANDLER + 4), field(GAME_PROCESS_HANDLER + 8)};
  }
  // vec3_bits_nonzero as the main executable has it: any of the three words non-zero.
  void fake_vec3() {
    fake_fn(eb::vec3_bits_nonzero::address, [this] {
      const u32 p = reg(R_A0);
      seen.push_back("vec3");
      reg(R_V0) = (psp_load_u32(p) | psp_load_u32(p + 4) | psp_load_u32(p + 8)) != 0 ? 1 : 0;
    });
  }
};

}  // namespace demo_test
