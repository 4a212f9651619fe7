// The area load phase of the lobby scene: the current area's overlay, its data file, the area
// itself, the lobby's per-area file, its music, sound banks and voices, and for areas 46 and 17
// the local player's voice banks, one or more steps a frame; then the next phase. Also the attach
// of the area's stage object. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game/kit/split_frame_close.h"
#include "game/lobby_task/scene_controller/adhoc_relay.h"
#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_manager.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/lobby_table20_entry.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/scene_select_menu.h"

namespace game::lobby_task {
namespace {

constexpr u32 STEP_COUNT = 12;
constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 NO_ENTRY = 0xFFFFFFFF;
constexpr u32 OVERLAY_FILES = 5542;       // the area's overlay file is area + 5542
constexpr u32 AREA_FILES = 5808;          // its data file area + 5808
constexpr u32 OVERLAY_SLOT = 4;
constexpr u32 AREA_VARIANT_FILE = 46;
constexpr u32 AREA_VOICES = 17;  // with 46, the areas that request the player's voice banks
constexpr u32 NO_MUSIC = 0xFFFF;

// The 48-byte frame: the phase constant's copy at +16, s0 (the controller) at +32, s1 (the
// area) at +36, s2 (its place entry, 0 none) at +40, ra at +44.
constexpr u32 PHASE_COPY = 16;

u32 area_manager() { return psp_load_u32(AREA_MANAGER_PTR); }
u32 file_cache() { return psp_load_u32(FILE_CACHE_PTR); }
u32 step() { return psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 s) { psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP, s); }
bool entry_flag(u32 flag) { return reg(R_S2) != 0 && (psp_load_u8(reg(R_S2) + LOBBY_TABLE20_ENTRY_FLAGS) & flag) != 0; }
u32 overlay_file() { return kit::add(reg(R_S1), OVERLAY_FILES) & 0xFFFF; }

}  // namespace

// 0x09a6cf68 lobby_area_stage_setup: attaches the lobby area's stage object to the area manager
// through the main executable's routine, which also makes the object's first set-up call; the
// area load's steps make the second. The area manager is the one behind its global.
KIT_BODY(lobby_area_stage_setup) {
  KIT_ENTER(lobby_area_stage_setup);
  reg(R_A0) = area_manager();
  KIT_TAIL(eboot::area_stage_attach);
}

// 0x09a6cf80 scene_phase_area_load: a0 the controller. The pending-area shortcut, then steps
// 0..11 through the step table with the area and its place entry of this call.
constexpr kit::frame_layout SCENE_PHASE_AREA_LOAD_FRAME{48, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(scene_phase_area_load, inner(0x09a6d0d8), inner(0x09a6d168), inner(0x09a6d274), inner(0x09a6d32c),
            inner(0x09a6d338), inner(0x09a6d344), inner(0x09a6d36c), inner(0x09a6d3dc), inner(0x09a6d3fc),
            inner(0x09a6d468), inner(0x09a6d480), inner(0x09a6d4b4), inner(0x09a6d524), inner(0x09a6d528));
KIT_BODY(scene_phase_area_load) {
  KIT_BEGIN(scene_phase_area_load);
  KIT_FRAME_OPEN(SCENE_PHASE_AREA_LOAD_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(psp_load_u32(LOBBY_BYTE_TEST_PTR) + SCENE_SELECT_MENU_AREA_ID) ==
      psp_load_u16(game_state() + GAME_STATE_AREA_ID)) {
    psp_store_u16(psp_load_u32(LOBBY_BYTE_TEST_PTR) + SCENE_SELECT_MENU_AREA_ID, NO_AREA);
    reg(R_A0) = area_manager();
    KIT_CALL_NOADDR(1, eboot::area_flags_clear);
    // The shortcut's phase, with the step left as it is.
    for (u32 w = 0; w < 3; ++w) psp_store_u32(reg(R_SP) + PHASE_COPY + 4 * w, psp_load_u32(SHORTCUT_PHASE + 4 * w));
    reg(R_A0) = kit::add(reg(R_SP), PHASE_COPY);
    KIT_CALL_NOADDR(2, eboot::vec3_bits_nonzero);
    if (reg(R_V0) != 0) {
      for (u32 w = 0; w < 3; ++w) {
        psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_HANDLER + 4 * w, psp_load_u32(reg(R_SP) + PHASE_COPY + 4 * w));
      }
    }
    goto leave;
  }
  scene::adhoc_notice_relay();
  reg(R_S1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
  reg(R_S2) = 0;
  reg(R_A1) = psp_load_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE_ARGUMENT);
  if (reg(R_A1) != NO_ENTRY) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    KIT_CALL_NOADDR(3, lobby_table20_entry);
    reg(R_S2) = reg(R_V0);
  }
  if (step() >= STEP_COUNT) goto leave;
  KIT_JUMP(psp_load_u32(STEPS_09B0E6F8 + 4 * step()));

  KIT_LABEL(0x09a6d0d8);  // step 0: the area's overlay
  if (entry_flag(LOBBY_TABLE20_ENTRY_FLAG_PARKS_FADE)) {
    const u32 fade = psp_load_u32(SCREEN_FADE_PTR);
    psp_store_u32(fade + SCREEN_FADE_PARKED_STATE, psp_load_u32(fade + SCREEN_FADE_STATE));
    psp_store_u32(fade + SCREEN_FADE_STATE, 0);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, eboot::state_word_168712_set);
  }
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = overlay_file();
  reg(R_A2) = OVERLAY_SLOT;
  KIT_CALL_NOADDR(5, eboot::overlay_slot_load_start);
  psp_store_u8(psp_load_u32(SOUND_MANAGER_PTR) + SOUND_MANAGER_ATTENUATION_MODE, 0);
  set_step(1);
  goto leave;

  KIT_LABEL(0x09a6d168);  // step 1: the overlay in, the area object, the area file requested
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = 15;
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(6, eboot::voice_query_positive);
  if (reg(R_V0) != 0) goto leave;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(7, eboot::overlay_slot_load_status);
  if (reg(R_V0) != 0) goto leave;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = overlay_file();
  reg(R_A2) = OVERLAY_SLOT;
  KIT_CALL_NOADDR(8, eboot::overlay_slot_load);
  reg(R_A0) = area_manager();
  KIT_CALL_NOADDR(9, eboot::area_object_select);
  if (!entry_flag(LOBBY_TABLE20_ENTRY_FLAG_NO_AREA_FILE)) {
    if (reg(R_S1) == AREA_VARIANT_FILE) {
      reg(R_A0) = area_manager();
      KIT_CALL_NOADDR(10, eboot::area46_file_id);
      reg(R_A2) = reg(R_V0);
    } else {
      reg(R_A2) = kit::add(reg(R_S1), AREA_FILES) & 0xFFFF;
    }
    reg(R_A0) = file_cache();
    reg(R_A1) = FILE_CACHE_AREA_ENTRY;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(11, eboot::file_entry_load);
  }
  set_step(2);
  goto leave;

  KIT_LABEL(0x09a6d274);  // step 2: the area built from its file
  reg(R_A0) = file_cache();
  reg(R_A1) = FILE_CACHE_AREA_ENTRY;
  KIT_CALL_NOADDR(12, eboot::resource_record_check);
  if (reg(R_V0) != 0) goto leave;
  reg(R_A2) = entry_flag(LOBBY_TABLE20_ENTRY_FLAG_NO_AREA_FILE) ? 0 : 1;
  {
    const u32 entry = file_cache() + FILE_CACHE_ENTRY_SIZE * FILE_CACHE_AREA_ENTRY;
    reg(R_A1) = (psp_load_u16(entry + FILE_CACHE_ENTRY_FLAGS) & FILE_CACHE_ENTRY_LOADED) != 0
                    ? psp_load_u32(entry + FILE_CACHE_ENTRY_BUFFER)
                    : 0;
  }
  reg(R_A0) = area_manager();
  KIT_CALL_NOADDR(13, eboot::area_build_from_file);
  reg(R_A0) = psp_load_u32(area_manager() + AREA_MANAGER_AREA_OBJECT);
  KIT_CALL_NOADDR(14, eboot::area_render_setup);
  reg(R_A0) = area_manager();
  KIT_CALL_NOADDR(15, eboot::area_call_pair_a);
  reg(R_A0) = psp_load_u32(area_manager() + AREA_MANAGER_AREA_OBJECT);
  KIT_CALL_TO_NOADDR(16, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_AREA_LOADED));
  reg(R_A0) = psp_load_u32(LIGHT_SET_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(17, eboot::model_halfword348_set);
  set_step(kit::add(step(), 1));
  KIT_LABEL(0x09a6d32c);  // step 3
  set_step(kit::add(step(), 1));
  KIT_LABEL(0x09a6d338);  // step 4
  set_step(kit::add(step(), 1));
  KIT_LABEL(0x09a6d344);  // step 5: the lobby's per-area file
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(18, lobby_area_file_step);
  if ((reg(R_V0) & 0xFF) == 0) goto leave;
  set_step(6);
  KIT_LABEL(0x09a6d36c);  // step 6: the area's music; a different one playing is stopped
  reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
  KIT_CALL_NOADDR(19, area_music_select);
  reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
  KIT_CALL_NOADDR(20, eboot::sound_record_halfword8_get);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
  KIT_CALL_NOADDR(21, eboot::sound_record_halfword12_equals);
  if ((reg(R_V0) & 0xFF) == 0 && psp_load_u16(psp_load_u32(SOUND_OBJECT_PTR) + MUSIC_CONTROLLER_PLAYING_TRACK) != NO_MUSIC) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(22, eboot::sound_record_reset);
  }
  set_step(7);
  goto leave;

  KIT_LABEL(0x09a6d3dc);  // step 7: the area's sound banks
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(23, area_bank_load_step);
  if ((reg(R_V0) & 0xFF) == 0) goto leave;
  set_step(8);
  KIT_LABEL(0x09a6d3fc);  // step 8: its voices
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(24, area_voice_load_step);
  if ((reg(R_V0) & 0xFF) != 1) goto leave;
  if (reg(R_S1) == AREA_VARIANT_FILE || reg(R_S1) == AREA_VOICES) {
    set_step(9);
    goto leave;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(25, area_extra_file_load);
  set_step(11);
  goto leave;

  KIT_LABEL(0x09a6d468);  // step 9: the local player's voice banks
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(26, player_voice_banks_request);
  set_step(10);
  goto leave;

  KIT_LABEL(0x09a6d480);  // step 10: once loaded, the extra file
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  KIT_CALL_NOADDR(27, eboot::sound_load_busy);
  if ((reg(R_V0) & 0xFF) != 0) goto leave;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(28, area_extra_file_load);
  set_step(11);
  goto leave;

  KIT_LABEL(0x09a6d4b4);  // step 11: the reads done, the next phase
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(29, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) != 0) goto leave;
  SCENE_HANDOVER(30, R_S0, 0, AREA_LOAD_NEXT_PHASE, PHASE_COPY)
leave:
  KIT_LABEL(0x09a6d524);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a6d528);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
