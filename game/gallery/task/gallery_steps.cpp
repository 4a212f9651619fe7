// The gallery's start, its initial step (the gallery pack, the list of unlocked entries, the
// return from a scene), its movie step on demo_sub's player, and the unlock and seen-bit tests
// of one entry. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/gallery.h"
#include "kit_gen/imports.h"

#include "game/gallery/task/gallery_common.h"
#include "game/kit/split_frame_close.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/demo_sub/movie_player_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/gallery/gallery_scene_flag.h"
#include "game_records/eboot/screen_fade.h"

namespace game::gallery {

using kit::reg;

namespace {

// gallery_step_init's frame: the step reference local at +0, s0 (task) +16, s1 (entry number
// of the list loop) +20, ra +24.
constexpr u32 INIT_FRAME = 32, INIT_LOCAL = 0, INIT_S0 = 16, INIT_S1 = 20, INIT_RA = 24;
// gallery_step_movie's frame: the local at +0, s0 +16, s1 (the player) +20, ra +24.
constexpr u32 MOVIE_FRAME = 32, MOVIE_LOCAL = 0, MOVIE_S0 = 16, MOVIE_S1 = 20, MOVIE_RA = 24;
// gallery_entry_unlocked's frame: ra +12.
constexpr u32 UNLOCK_FRAME = 16, UNLOCK_RA = 12;

constexpr u32 PACK_SIZE = 0x51500, PACK_FILE = 36;
constexpr u32 ENTRIES = 61;
constexpr u32 SOUND_FADE_FRAMES = 16, BUTTON_CIRCLE = 0x2000;

u32 file_system() { return psp_load_u32(FILE_SYSTEM_PTR); }
u32 file_system_slot(u32 slot) { return psp_load_u32(psp_load_u32(file_system()) + slot); }
u32 sound_manager() { return psp_load_u32(SOUND_MANAGER_PTR); }
u32 player_state() { return psp_load_u8(reg(R_S1) + MOVIE_PLAYER_STATE_STATE); }

// The seen bits: bit n of two words in the GameState's flag words.
u32 seen_word(u32 entry) { return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAG_WORDS + 8 + 4 * kit::sra(entry, 5); }

}  // namespace

// 0x09a5f240 gallery_task_entry
KIT_BODY(gallery_task_entry) {
  KIT_ENTER(gallery_task_entry);
  KIT_TAIL(gallery_step_init);
}

// 0x09a5f280 gallery_step_init
constexpr kit::frame_layout GALLERY_STEP_INIT_FRAME{
    INIT_FRAME, {{R_RA, INIT_RA}, {R_S0, INIT_S0}, {R_S1, INIT_S1}}};
KIT_ENTRIES(gallery_step_init, inner(0x09a5f490), inner(0x09a5f4ec), inner(0x09a5f4f0));
KIT_BODY(gallery_step_init) {
  KIT_BEGIN(gallery_step_init);
  KIT_FRAME_OPEN(GALLERY_STEP_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (task_step() == 0) {
    // Park a running fade while the pack loads.
    psp_store_u32(fade_object() + SCREEN_FADE_PARKED_STATE, psp_load_u32(fade_object() + SCREEN_FADE_STATE));
    psp_store_u32(fade_object() + SCREEN_FADE_STATE, 0);
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = PACK_BLOCK;
    reg(R_A2) = PACK_SIZE;
    KIT_CALL_NOADDR(1, eboot::res_registry_alloc);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = file_system();
    reg(R_A1) = PACK_FILE;
    reg(R_A3) = 0xFFFFFFFFu;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 1;
    KIT_CALL_TO_NOADDR(2, file_system_slot(FILE_SYSTEM_VT_READ_REQUEST));
    set_task_step(1);
    KIT_JUMP(0x09a5f4ec);
  }
  if (task_step() != 1) KIT_JUMP(0x09a5f4ec);
  reg(R_A0) = file_system();
  KIT_CALL_TO_NOADDR(3, file_system_slot(FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) != 0) KIT_JUMP(0x09a5f4ec);
  if (psp_load_u32(fade_object() + SCREEN_FADE_STATE) == 0)
    psp_store_u32(fade_object() + SCREEN_FADE_STATE, psp_load_u32(fade_object() + SCREEN_FADE_PARKED_STATE));
  GALLERY_STEP_SWITCH(4, INIT_LOCAL, GALLERY_STEP_LIST_REF);
  if (psp_load_u8(game_state() + GAME_STATE_GALLERY_VISIT) == 0) {
    // A new visit: the list from its top, and the seen bits as the visit found them.
    set_task_byte(GALLERY_TASK_TOP, 0);
    set_task_byte(GALLERY_TASK_CURSOR, 0);
    for (u32 i = 0; i < 8; i += 4)
      psp_store_u32(game_state() + GAME_STATE_GALLERY_SEEN_COPY + i, psp_load_u32(game_state() + GAME_STATE_FLAG_WORDS + 8 + i));
  } else {
    const u32 position = psp_load_u16(game_state() + GAME_STATE_GALLERY_POSITION);
    set_task_byte(GALLERY_TASK_TOP, kit::as_signed(kit::sext8(position >> 8)));
    set_task_byte(GALLERY_TASK_CURSOR, kit::as_signed(kit::sext8(position & 0xFF)));
  }
  set_task_byte(GALLERY_TASK_COUNT, 0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09a5f490);  // the list loop: s1 = entry number
  while (reg(R_S1) < ENTRIES) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(5, gallery_entry_unlocked);
    if (reg(R_V0) == 1) {
      psp_store_u8(reg(R_S0) + GALLERY_TASK_LIST + static_cast<u32>(task_byte(GALLERY_TASK_COUNT)), reg(R_S1));
      set_task_byte(GALLERY_TASK_COUNT, kit::as_signed(kit::add(static_cast<u32>(task_byte(GALLERY_TASK_COUNT)), 1)));
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  if (psp_load_u8(game_state() + GAME_STATE_GALLERY_VISIT) != 0) {
    // Back from a scene: its progress flag goes back to clear when it was clear before. The
    // viewed entry is the one under the restored cursor, known once the list is built.
    if (psp_load_u8(game_state() + GAME_STATE_GALLERY_FLAG_WAS_CLEAR) != 0) {
      const u32 scene = psp_load_u16(entry_record(selected_entry()) + GALLERY_ENTRY_NUMBER);
      reg(R_A0) = game_state();
      reg(R_A1) = kit::sext16(psp_load_u16(GALLERY_SCENE_FLAGS + GALLERY_SCENE_FLAG_SIZE * scene + GALLERY_SCENE_FLAG_FLAG));
      KIT_CALL_NOADDR(6, eboot::progress_flag_clear);
    }
    reg(R_A0) = sound_manager();
    reg(R_A1) = 1;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(7, eboot::voice_channels_op_b);
    reg(R_A0) = sound_manager();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(8, eboot::sound_group_stream_play_silent);
  }
  psp_store_u8(game_state() + GAME_STATE_GALLERY_VISIT, 1);
  reg(R_A0) = fade_object();
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = FADE_OPEN;
  KIT_CALL(0x09a5f4e4, eboot::screen_fade_start_black);  // resumes at the return path
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a5f4f0);  // the epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a601b8 gallery_step_movie
constexpr kit::frame_layout GALLERY_STEP_MOVIE_FRAME{
    MOVIE_FRAME, {{R_RA, MOVIE_RA}, {R_S0, MOVIE_S0}, {R_S1, MOVIE_S1}}};
KIT_BODY(gallery_step_movie) {
  KIT_BEGIN(gallery_step_movie);
  KIT_FRAME_OPEN(GALLERY_STEP_MOVIE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(MOVIE_PLAYER);
  if (task_step() == 0) {
    reg(R_A0) = sound_manager();
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, eboot::voice_query_positive);
    if (reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = kit::sext8(psp_load_u8(game_state() + GAME_STATE_SOUND_LEVEL));
      KIT_CALL_NOADDR(2, demo_sub::movie_load_modules);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = psp_load_u16(entry_record(selected_entry()) + GALLERY_ENTRY_NUMBER);
      KIT_CALL_NOADDR(3, demo_sub::movie_open);
      set_task_step(1);
    }
  } else if (task_step() == 1) {
    if (player_state() == 0) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(4, demo_sub::movie_unload_modules);
      GALLERY_STEP_SWITCH(5, MOVIE_LOCAL, GALLERY_LIST_AFTER_MOVIE_REF);
    } else if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CIRCLE) != 0) {
      set_task_step(2);
      psp_store_u32(GALLERY_SKIP_COUNTDOWN, SOUND_FADE_FRAMES);
    }
  } else if (task_step() == 2 || task_step() == 3) {
    if (task_step() == 2) {
      const u32 c = kit::sub(psp_load_u32(GALLERY_SKIP_COUNTDOWN), 1);
      psp_store_u32(GALLERY_SKIP_COUNTDOWN, c);
      if (kit::as_signed(c) >= 0) {
        // The full volume times c / 16: a 32-bit product shifted right logically.
        const u32 full = psp_load_u32(reg(R_S1) + MOVIE_PLAYER_STATE_FULL_VOLUME);
        psp_store_u32(reg(R_S1) + MOVIE_PLAYER_STATE_VOLUME, kit::srl(kit::mul(full, c), 4));
        psp_store_u32(reg(R_S1) + MOVIE_PLAYER_STATE_FADE_COUNTER, c);
      } else {
        set_task_step(3);
        if (player_state() != 0) {
          reg(R_A0) = psp_load_u32(reg(R_S1) + MOVIE_PLAYER_STATE_EVENT_FLAG);
          reg(R_A1) = MOVIE_PLAYER_STATE_EVENT_STOP;
          KIT_IMPORT_NOADDR(6, sceKernelSetEventFlag);
        }
      }
    }
    // State 3, also in the frame the countdown ran out: wait for the player to stop.
    if (task_step() == 3 && player_state() == 0) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(7, demo_sub::movie_unload_modules);
      GALLERY_STEP_SWITCH(8, MOVIE_LOCAL, GALLERY_LIST_AFTER_SKIP_REF);
    }
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(9, demo_sub::movie_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a603f8 gallery_entry_unlocked
constexpr kit::frame_layout FRAME_OF_GALLERY_ENTRY_UNLOCKED{UNLOCK_FRAME, {{R_RA, UNLOCK_RA}}};
KIT_BODY(gallery_entry_unlocked) {
  KIT_BEGIN(gallery_entry_unlocked);
  KIT_FRAME_OPEN(FRAME_OF_GALLERY_ENTRY_UNLOCKED);
  reg(R_A0) = game_state();
  reg(R_A1) = kit::sext8(reg(R_A1) & 0xFF);
  KIT_CALL_NOADDR(1, eboot::key_table_get);
  if (kit::as_signed(reg(R_V0)) < 0) {
    reg(R_V0) = 1;  // always unlocked
  } else {
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(2, eboot::flag_word_bit_test);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a60438 gallery_entry_unseen
KIT_BODY(gallery_entry_unseen) {
  KIT_ENTER(gallery_entry_unseen);
  const u32 entry = kit::sext8(reg(R_A1) & 0xFF);
  reg(R_V0) = (kit::srl(psp_load_u32(seen_word(entry)), entry & 31) & 1) == 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09a60478 gallery_entry_mark_seen
KIT_BODY(gallery_entry_mark_seen) {
  KIT_ENTER(gallery_entry_mark_seen);
  const u32 entry = kit::sext8(reg(R_A1) & 0xFF);
  const u32 word = seen_word(entry);
  psp_store_u32(word, psp_load_u32(word) | kit::sll(1, entry & 31));
  KIT_RETURN();
}

}  // namespace game::gallery
