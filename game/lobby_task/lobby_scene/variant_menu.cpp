// The info menu's variant menu: the unlocked variants of lobby character kind 4, and the fade,
// model reload and rebuild of character 29 when a new one is chosen. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/info_menu_common.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/screen_fade.h"

namespace game::lobby_task {

using kit::reg;
using namespace info_menu;

namespace {

constexpr u32 FADE_FRAMES = 16;
constexpr u32 CHARACTER_ID = 29;
constexpr u32 CHARACTER_KIND = 4;
constexpr u32 MODEL_RECORD = 20;  // kind + 16 in the resource table
constexpr u32 POSE_SET = 0;
constexpr u32 POSE = 144;
constexpr u32 FIRST_FLAG = 235;   // progress flags that unlock codes 2 and 3
constexpr u32 LAST_FLAG = 236;
constexpr u32 UNLOCK_4 = 0x100;   // unlock bits of GameState SAVE_FLAG_LAST for codes 4, 5, 7
constexpr u32 UNLOCK_5 = 0x80;
constexpr u32 UNLOCK_7 = 0x2000;
constexpr u32 STATES = 6;
constexpr u32 TITLE_CHOOSING = 8;
constexpr u32 TITLE_DONE_VARIANT = 9;
constexpr u32 TITLE_CHANGING = 13;
constexpr u32 BANK_SAME = 0;
constexpr u32 SOUND_SAME = 21;
constexpr u32 BANK_NEW = 1;
constexpr u32 SOUND_NEW = 140;
constexpr u32 ALPHA_STEP = 16;
constexpr u32 MODEL_REPLACING = 0x02;  // in LOBBY_CHARACTER_MODEL_FLAGS
constexpr u32 OBJECT_REPLACING = 0x04;  // in LOBBY_CHARACTER_FLAGS

u32 characters() { return psp_load_u32(LOBBY_CHARACTER_LIST_PTR); }
u32 fade() { return psp_load_u32(SCREEN_FADE_PTR); }
bool fading() {
  const u32 s = psp_load_u32(kit::add(fade(), SCREEN_FADE_STATE));
  return s != 0 && s != 3;
}
u32 character(u32 field) { return kit::add(reg(R_S2), field); }
void set_state(u32 s) { psp_store_u8(rec(INFO_MENU_STATE_SUB_PHASE), s); }
void set_sub(u32 s) { psp_store_u8(rec(INFO_MENU_STATE_SUB_STATE), s & 0xFF); }
void add_entry(u32 code) {
  psp_store_u8(rec(kit::add(INFO_MENU_STATE_VARIANT_ENTRIES, reg(R_S1))), code);
  reg(R_S1) = kit::add(reg(R_S1), 1);
}

}  // namespace

// Character 29 into s2 (0 when absent); N numbers the call.
#define FIND_CHARACTER(N)                  \
  reg(R_A0) = characters();                \
  reg(R_A1) = CHARACTER_ID;                \
  KIT_CALL_NOADDR(N, lobby_char_find_id);  \
  reg(R_S2) = reg(R_V0)

// 0x09a612e0 variant_menu_open: a0 the InfoMenuState; v0 1 when the menu opens (0 at progress
// stage 1). The entry list: codes 0, 1, then the unlocked ones; the flag loop's head is
// 0x09a61330. s0 the record, s1 the entry count, s2 the flag / the character, s3 saved; s0..s3
// +12..+24, ra +28.
constexpr kit::frame_layout VARIANT_MENU_OPEN_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(variant_menu_open, inner(0x09a61330));
KIT_BODY(variant_menu_open) {
  KIT_BEGIN(variant_menu_open);
  KIT_FRAME_OPEN(VARIANT_MENU_OPEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (psp_load_u8(kit::add(lobby(), LOBBY_CONTEXT_PROGRESS_STAGE)) == 1) goto out;
  psp_store_u8(rec(INFO_MENU_STATE_BYTE_9), 0);
  reg(R_S1) = 0;
  add_entry(0);
  add_entry(1);
  reg(R_S2) = FIRST_FLAG;
  KIT_LABEL(0x09a61330);
  while (reg(R_S2) <= LAST_FLAG) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, eboot::progress_flag_test);
    if (reg(R_V0) == 1) add_entry(kit::sub(reg(R_S2), 233));
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  reg(R_V1) = psp_load_u32(game_state(GAME_STATE_SAVE_FLAG_LAST));
  if ((reg(R_V1) & UNLOCK_4) != 0) add_entry(4);
  if ((reg(R_V1) & UNLOCK_5) != 0) add_entry(5);
  if ((reg(R_V1) & UNLOCK_7) != 0) add_entry(7);
  psp_store_u8(rec(INFO_MENU_STATE_COUNT), reg(R_S1) & 0xFF);
  FIND_CHARACTER(2);
  if (reg(R_S2) != 0) {
    psp_store_u16(character(LOBBY_CHARACTER_HALF_1266), 0);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = POSE_SET;
    reg(R_A2) = POSE;
    KIT_CALL_NOADDR(3, eboot::actor_byte_pair_equals);
    if (reg(R_V0) == 1) {  // already in the pose: straight to the choice
      set_title(TITLE_CHOOSING);
      set_state(1);
      reg(R_V0) = 1;
      goto out;
    }
  }
  set_state(0);
  set_sub(0);
  KIT_CALL_NOADDR_WITH(4, eboot::screen_fade_start_black, fade(), FADE_FRAMES, 1);
  reg(R_V0) = 1;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a614c0 variant_menu_update: a0 the InfoMenuState; v0 2 while the menu runs, 3 once it is
// left. The state's block comes from the overlay's table; the blocks leave through the shared
// tail 0x09a61874 (v0 2) / 0x09a61878 (v0 as set). s0 the record (+16), s1 the pad bits (+20),
// s2 character 29 (+24), ra +28 of the 32-byte frame.
constexpr kit::frame_layout VARIANT_MENU_UPDATE_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(variant_menu_update, inner(0x09a61528), inner(0x09a615e8), inner(0x09a61710), inner(0x09a61790),
            inner(0x09a617f8), inner(0x09a61834), resume(0x09a61874), inner(0x09a61878));
KIT_BODY(variant_menu_update) {
  KIT_BEGIN(variant_menu_update);
  KIT_FRAME_OPEN(VARIANT_MENU_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  FIND_CHARACTER(2);
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_SUB_PHASE));
  reg(R_V0) = RUNNING;
  if (reg(R_V1) >= STATES) goto tail;
  KIT_JUMP(psp_load_u32(kit::add(VARIANT_MENU_CASES, kit::sll(reg(R_V1), 2))));

  KIT_LABEL(0x09a61528);  // state 0: the intro fade and the pose
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_SUB_STATE));
  if (reg(R_V1) == 0) {
    if (!fading()) set_sub(kit::add(reg(R_V1), 1));
  } else if (reg(R_V1) == 1) {
    if (reg(R_S2) != 0) {
      KIT_CALL_NOADDR_WITH(3, lobby_obj_set_motion, reg(R_S2), POSE_SET, POSE);
    }
    set_title(TITLE_CHOOSING);
    set_sub(kit::add(psp_load_u8(rec(INFO_MENU_STATE_SUB_STATE)), 1));
  } else if (reg(R_V1) == 2) {
    KIT_CALL_NOADDR_WITH(4, eboot::screen_fade_start_black, fade(), FADE_FRAMES, 0);
    set_state(1);
  }
  goto ret2;

  KIT_LABEL(0x09a615e8);  // state 1: choosing
  if (fading()) reg(R_S1) &= 0xF0;
  if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(5, lobby_menu_sound, info_menu::lobby(), SOUND_BACK);
    reg(R_V0) = FINISHED;
    goto tail;
  }
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    reg(R_V1) = psp_load_u8(rec(kit::add(INFO_MENU_STATE_VARIANT_ENTRIES, psp_load_u8(rec(INFO_MENU_STATE_BYTE_9)))));
    if (psp_load_u8(game_state(GAME_STATE_LOBBY_VARIANT_4)) == reg(R_V1)) {
      KIT_CALL_NOADDR_WITH(6, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), BANK_SAME, SOUND_SAME, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto ret2;
    }
    psp_store_u8(game_state(GAME_STATE_LOBBY_VARIANT_4), reg(R_V1));
    set_state(2);
    KIT_CALL_NOADDR_WITH(7, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), BANK_NEW, SOUND_NEW, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_title(TITLE_CHANGING);
    goto ret2;
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = rec(INFO_MENU_STATE_BYTE_9);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = psp_load_u8(rec(INFO_MENU_STATE_COUNT));
  KIT_CALL_NOADDR(8, eboot::menu_cursor_input);
  goto ret2;

  KIT_LABEL(0x09a61710);  // state 2: fade the character out, then reload its model file
  if (reg(R_S2) == 0) goto ret2;
  reg(R_V1) = psp_load_u8(character(LOBBY_CHARACTER_ALPHA));
  psp_store_u8(character(LOBBY_CHARACTER_ALPHA), reg(R_V1) <= ALPHA_STEP ? 0 : kit::sub(reg(R_V1), ALPHA_STEP));
  if (psp_load_u8(character(LOBBY_CHARACTER_ALPHA)) != 0) goto ret2;
  psp_store_u8(character(LOBBY_CHARACTER_MODEL_FLAGS), psp_load_u8(character(LOBBY_CHARACTER_MODEL_FLAGS)) | MODEL_REPLACING);
  psp_store_u32(character(LOBBY_CHARACTER_FLAGS), psp_load_u32(character(LOBBY_CHARACTER_FLAGS)) | OBJECT_REPLACING);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(9, eboot::model_buffers_free);
  reg(R_A0) = characters();
  reg(R_A1) = CHARACTER_KIND;
  KIT_CALL_NOADDR(10, lobby_char_model_release);
  reg(R_A0) = characters();
  reg(R_A1) = CHARACTER_KIND;
  KIT_CALL_NOADDR(11, lobby_char_model_load);
  set_state(3);
  goto ret2;

  KIT_LABEL(0x09a61790);  // state 3: the new file loaded, the character rebuilt
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = MODEL_RECORD;
  KIT_CALL_NOADDR(12, eboot::resource_record_check);
  if (reg(R_V0) != 0) goto ret2;
  // Only a character that is there is rebuilt and written (it left the list: nothing to build).
  if (reg(R_S2) != 0) {
    reg(R_A0) = characters();
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = CHARACTER_KIND;
    KIT_CALL_NOADDR(13, lobby_char_model_build);
    psp_store_u8(character(LOBBY_CHARACTER_MODEL_FLAGS), psp_load_u8(character(LOBBY_CHARACTER_MODEL_FLAGS)) & 0xFD);
    psp_store_u32(character(LOBBY_CHARACTER_FLAGS), psp_load_u32(character(LOBBY_CHARACTER_FLAGS)) & ~OBJECT_REPLACING);
    KIT_CALL_NOADDR_WITH(14, lobby_obj_set_motion, reg(R_S2), POSE_SET, POSE);
  }
  set_state(4);
  goto ret2;

  KIT_LABEL(0x09a617f8);  // state 4: fade the character back in
  if (reg(R_S2) != 0) {
    reg(R_V1) = psp_load_u8(character(LOBBY_CHARACTER_ALPHA));
    psp_store_u8(character(LOBBY_CHARACTER_ALPHA), reg(R_V1) < 240 ? kit::add(reg(R_V1), ALPHA_STEP) : 255);
    if (psp_load_u8(character(LOBBY_CHARACTER_ALPHA)) == 255) set_state(5);
  }
  goto ret2;

  KIT_LABEL(0x09a61834);  // state 5: the done prompt
  set_title(TITLE_DONE_VARIANT);
  set_draw(DRAW_TITLE | DRAW_PROMPT);
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    set_state(1);
    set_title(TITLE_CHOOSING);
    set_draw(DRAW_TITLE);
    reg(R_A0) = lobby();
    reg(R_A1) = SOUND_CONFIRM;
    KIT_CALL(0x09a6186c, lobby_menu_sound);  // returns into the shared tail 0x09a61874
  }
ret2:
  reg(R_V0) = RUNNING;
tail:
  KIT_LABEL(0x09a61878);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
