// The arcade task's start-up: the shared game objects it uses reset, its own character's player
// record (slot 5) prepared from the overlay's data, the player data it must not disturb saved
// and cleared, and the loading phase selected. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_record.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

constexpr u32 FRAME = 32;
constexpr u32 PHASE_COPY = 0;  // the phase pointer's copy in the frame
constexpr u32 OWN_SLOT = 5;
constexpr u32 ARCADE_MODE = 0x8;  // in GAME_STATE_FLAGS
constexpr u32 SOUND_SET = 6;
constexpr u32 MODEL_AREA = 0xF9000;
constexpr u32 OWN_EQUIPMENT = 5;  // equipment records 1 to 5 get their kind and id
constexpr u32 COLOUR_STRIDE = 4, COLOUR_KEPT = 0xF0;
constexpr u32 SAVED_IDS = 5, SAVED_EFFECTS = 8;

u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 game_state(u32 field) { return kit::add(psp_load_u32(GAME_STATE_PTR), field); }
// A field of the own character's player record (slot 5).
u32 own(u32 field) {
  return game_state(kit::add(GAME_STATE_PLAYER_RECORDS, kit::add(kit::mul(PLAYER_RECORD_SIZE, OWN_SLOT), field)));
}

}  // namespace

// 0x09a5f240 arcade_task_entry: the module's first entry, straight on with every register.
KIT_BODY(arcade_task_entry) {
  KIT_ENTER(arcade_task_entry);
  KIT_TAIL(arcade_task_init);
}

// 0x09a5f280 arcade_task_init: a0 the task. 32-byte frame: +0 the phase pointer's copy, s0 +16
// (the task), ra +20.
constexpr kit::frame_layout FRAME_OF_ARCADE_TASK_INIT{FRAME, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(arcade_task_init) {
  KIT_ENTER(arcade_task_init);
  KIT_FRAME_OPEN(FRAME_OF_ARCADE_TASK_INIT);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, eboot::sound_bank_activate);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = SOUND_SET;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(2, eboot::music_layout_set);
  psp_store_u32(game_state(GAME_STATE_FLAGS), psp_load_u32(game_state(GAME_STATE_FLAGS)) | ARCADE_MODE);
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  KIT_CALL_NOADDR(3, eboot::render_state_reset);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(4, eboot::player_manager_reset);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(5, eboot::player_manager_run_handler);
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, eboot::lighting_source_select);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(7, eboot::player_records_clear);
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(8, game_sub::text_panel_reset);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(9, eboot::ui_request_ring_init);
  psp_store_u8(own(PLAYER_RECORD_LOOKS), psp_load_u8(ARCADE_OWN_LOOKS));
  psp_store_u32(own(PLAYER_RECORD_PROFILE_COLOUR), psp_load_u32(ARCADE_OWN_COLOUR));
  psp_store_u8(own(PLAYER_RECORD_PROFILE), 0);
  psp_store_u8(own(PLAYER_RECORD_IN_USE), 1);
  psp_store_u16(own(PLAYER_RECORD_WORD_2), 0);
  psp_store_u8(own(PLAYER_RECORD_PROFILE + 1), psp_load_u8(ARCADE_OWN_PROFILE));
  for (u32 k = 0; k < OWN_EQUIPMENT; ++k) {
    const u32 record = kit::add(PLAYER_RECORD_EQUIPMENT, kit::mul(PLAYER_RECORD_EQUIPMENT_SIZE, k + 1));
    psp_store_u8(own(record + 1), k);
    psp_store_u16(own(record + 2), psp_load_u16(kit::add(ARCADE_OWN_EQUIPMENT_IDS, 2 * k)));
    const u32 colour = own(kit::add(PLAYER_RECORD_COLOURS, COLOUR_STRIDE * k));
    psp_store_u8(colour, psp_load_u8(colour) & COLOUR_KEPT);
  }
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  KIT_CALL_NOADDR(10, eboot::model_object_manager_reset);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  reg(R_A1) = MODEL_AREA;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(11, eboot::model_pool_region_b_open);
  reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
  reg(R_A1) = ARCADE_MEMORY_SLOTS;
  KIT_CALL_NOADDR(12, eboot::model_pool_slots_define_b);
  psp_store_u8(task(ARCADE_TASK_START_MARK), 0xFF);
  SCREEN_CAMERA(13, R_S0, ARCADE_FIRST_PHASE, PHASE_COPY);
  reg(R_A0) = task(ARCADE_TASK_SAVED_LOCAL_IDS);
  reg(R_A1) = game_state(GAME_STATE_LOCAL_ID_LIST);
  reg(R_A2) = SAVED_IDS;
  KIT_CALL_NOADDR(14, eboot::memcpy);
  reg(R_A0) = game_state(GAME_STATE_LOCAL_ID_LIST);
  reg(R_A1) = 0;
  reg(R_A2) = SAVED_IDS;
  KIT_CALL_NOADDR(15, eboot::memset);
  psp_store_u16(task(ARCADE_TASK_SAVED_EFFECT_4), psp_load_u16(game_state(GAME_STATE_PENDING_EFFECT_4)));
  for (u32 i = 0; i < SAVED_EFFECTS; ++i)
    psp_store_u8(task(ARCADE_TASK_SAVED_EFFECTS + i), psp_load_u8(game_state(GAME_STATE_PENDING_EFFECTS + i)));
  psp_store_u16(game_state(GAME_STATE_PENDING_EFFECT_4), 0);
  for (u32 i = 0; i < SAVED_EFFECTS; ++i) psp_store_u8(game_state(GAME_STATE_PENDING_EFFECTS + i), 0);
  psp_store_u8(game_state(GAME_STATE_PLAYER_INDEX), 0);
  KIT_FRAME_RETURN();
}

}  // namespace game::arcade_task
