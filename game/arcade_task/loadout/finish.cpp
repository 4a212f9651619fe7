// The arcade task's take-down: the preset characters out of player slots 0 to 4, the whole
// scene at the task's end, and the task's end routine that hands the chosen entry over to play
// or undoes the task's changes. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_task.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/screen_fade.h"

namespace game::arcade_task {

using kit::reg;

namespace {

constexpr u32 PRESET_SLOTS = 5;
constexpr u32 TASK_FILE_CACHE_ENTRY = 7;
constexpr u32 SCENE_FLAG_0x8 = 0x8, ENTRY_IN_PLAY = 0x4;  // in GAME_STATE_FLAGS
constexpr u32 RESULT_BACKED_OUT = 10, RESULT_PLAY = 11;
constexpr u32 MSG_FILE_BLOCK = 4, ENTRY_LIST_BLOCK = 16, PICTURE_PACK_BLOCK = 15;
constexpr u32 SAVED_LOCAL_IDS_BYTES = 5, SAVED_EFFECTS_BYTES = 8;

}  // namespace

// 0x09a6b390 arcade_player_slots_clear: slots 0 to 4 (0x09a6b3a0, the loop, s0 the slot): each
// slot's memory released, its character destroyed where there is one; slot 5 stays. 16-byte
// frame, ra +12, s0 +8.
constexpr kit::frame_layout ARCADE_PLAYER_SLOTS_CLEAR_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(arcade_player_slots_clear, inner(0x09a6b3a0));
KIT_BODY(arcade_player_slots_clear) {
  KIT_BEGIN(arcade_player_slots_clear);
  KIT_FRAME_OPEN(ARCADE_PLAYER_SLOTS_CLEAR_FRAME);
  reg(R_S0) = 0;
  KIT_LABEL(0x09a6b3a0);  // arcade_player_slots_clear_loop
  do {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S0) & 0xFF;
    KIT_CALL_NOADDR(1, eboot::player_manager_remove);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::player_table_get);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(3, eboot::player_character_remove);
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
  } while (kit::slt(reg(R_S0), PRESET_SLOTS) != 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6b3f8 arcade_scene_release: all six player slots, the task's file-cache entry, the scene
// memory object's resources and lists, the six player records, and flag 0x8 of the GameState.
// 16-byte frame, ra +12.
constexpr kit::frame_layout ARCADE_SCENE_RELEASE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(arcade_scene_release) {
  KIT_ENTER(arcade_scene_release);
  KIT_FRAME_OPEN(ARCADE_SCENE_RELEASE_FRAME);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(1, eboot::player_manager_remove_all);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(2, eboot::player_characters_remove_all);
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = TASK_FILE_CACHE_ENTRY;
  KIT_CALL_NOADDR(3, eboot::resource_record_release);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  KIT_CALL_NOADDR(4, eboot::model_pool_region_b_close);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  KIT_CALL_NOADDR(5, eboot::model_pool_slots_clear_b);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  KIT_CALL_NOADDR(6, eboot::model_pool_reset);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(7, eboot::player_records_clear);
  reg(R_V1) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_FLAGS);
  psp_store_u32(reg(R_V1), psp_load_u32(reg(R_V1)) & ~SCENE_FLAG_0x8);
  KIT_FRAME_RETURN();
}

// 0x09a6b4b0 arcade_task_finish: a0 the task. The scene goes; a chosen entry's loadout goes on
// the user's character (result 11), else the own loadout, the fade and the saved GameState
// bytes come back (result 10); the task is done and its three registry blocks are freed.
// 16-byte frame, ra +12, s0 +8 (the task).
constexpr kit::frame_layout FRAME_OF_ARCADE_TASK_FINISH{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(arcade_task_finish) {
  KIT_ENTER(arcade_task_finish);
  KIT_FRAME_OPEN(FRAME_OF_ARCADE_TASK_FINISH);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::music_stop);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, arcade_scene_release);
  if (psp_load_u8(kit::add(reg(R_S0), ARCADE_TASK_LEAVE)) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, arcade_loadout_restore);
    reg(R_V1) = psp_load_u32(SCREEN_FADE_PTR);
    if (psp_load_u32(kit::add(reg(R_V1), SCREEN_FADE_STATE)) == 0)
      psp_store_u32(kit::add(reg(R_V1), SCREEN_FADE_STATE), psp_load_u32(kit::add(reg(R_V1), SCREEN_FADE_PARKED_STATE)));
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    KIT_CALL_NOADDR(4, eboot::state_word_168712_clear);
    reg(R_A0) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_LOCAL_ID_LIST);
    reg(R_A1) = kit::add(reg(R_S0), ARCADE_TASK_SAVED_LOCAL_IDS);
    reg(R_A2) = SAVED_LOCAL_IDS_BYTES;
    KIT_CALL_NOADDR(5, eboot::memcpy);
    reg(R_V1) = psp_load_u32(GAME_STATE_PTR);
    psp_store_u16(kit::add(reg(R_V1), GAME_STATE_PENDING_EFFECT_4),
                  psp_load_u16(kit::add(reg(R_S0), ARCADE_TASK_SAVED_EFFECT_4)));
    for (u32 i = 0; i < SAVED_EFFECTS_BYTES; ++i) {
      psp_store_u8(kit::add(reg(R_V1), GAME_STATE_PENDING_EFFECTS + i),
                   psp_load_u8(kit::add(reg(R_S0), ARCADE_TASK_SAVED_EFFECTS + i)));
    }
    reg(R_V0) = RESULT_BACKED_OUT;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(kit::add(reg(R_S0), ARCADE_TASK_ENTRY_ID));
    reg(R_A2) = kit::sext8(psp_load_u8(kit::add(reg(R_S0), ARCADE_TASK_CHAR_SLOT)));
    KIT_CALL_NOADDR(6, arcade_loadout_apply);
    psp_store_u32(kit::add(psp_load_u32(NOTICE_PANEL_STATE_PTR), NOTICE_PANEL_STATE_PLAYER_SLOT),
                  kit::sext8(psp_load_u8(kit::add(reg(R_S0), ARCADE_TASK_CHAR_SLOT))));
    reg(R_V1) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_FLAGS);
    psp_store_u32(reg(R_V1), psp_load_u32(reg(R_V1)) | ENTRY_IN_PLAY);
    reg(R_V0) = RESULT_PLAY;
  }
  psp_store_u8(kit::add(reg(R_S0), ARCADE_TASK_DONE), 1);
  psp_store_u32(kit::add(reg(R_S0), ARCADE_TASK_RESULT), reg(R_V0));
  for (reg(R_S0) = 0; reg(R_S0) < 3; reg(R_S0) = kit::add(reg(R_S0), 1)) {
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = reg(R_S0) == 0 ? MSG_FILE_BLOCK : reg(R_S0) == 1 ? ENTRY_LIST_BLOCK : PICTURE_PACK_BLOCK;
    KIT_CALL_NOADDR(7, eboot::res_registry_free_id);
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::arcade_task
