// The scene handler that takes the player out of the lobby to a destination area: the lobby's
// sounds silenced and the own character reset, the screen covered, the file requests dropped,
// the other players and the lobby characters released, then the destination applied and the
// hand-over. It never runs the lobby scene frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/net_request.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_player_character.h"
#include "game_records/eboot/lobby_table20_entry.h"
#include "game_records/eboot/scene_request_controller.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 NET_PLAY = 0x1;
// The session's error flag the lost link raises.
constexpr u32 FIRST_VOICE = 1, LAST_VOICE = 10;
constexpr u32 OWN_RESOURCE_RECORD = 1, LOBBY_RESOURCE_RECORD = 0;
constexpr u32 NO_DESTINATION = 0xFFFFFFFFu;
constexpr u32 PLAYER_SLOTS = 6;

u32 step() { return psp_load_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_STEP, step); }
u32 context() { return psp_load_u32(LOBBY_OBJECT_PTR); }

}  // namespace

// 0x09a71338 lobby_scene_depart: every call first flags the session's error when network play
// has lost its link, then runs its step: 0 silences and resets, covers in one frame; 1 drops
// the notices and file requests; 2 waits for the file system; 3 releases the other players
// (from 0x09a71510), the notices, the lobby characters and objects; 4 (0x09a71580) applies the
// destination and hands over. 48-byte frame: s0 (the own player object, then 140 x the slot)
// +0, s1 (the slot, then the destination record) +4, s2 (the controller) +8, ra +12, the
// constant copied to +16. 0x09a71724 restores ra and 0x09a71728 the rest before the return.
constexpr kit::frame_layout LOBBY_SCENE_DEPART_FRAME{48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_scene_depart, inner(0x09a71510), inner(0x09a71580), inner(0x09a71724), inner(0x09a71728));
KIT_BODY(lobby_scene_depart) {
  KIT_BEGIN(lobby_scene_depart);
  KIT_FRAME_OPEN(LOBBY_SCENE_DEPART_FRAME);
  reg(R_S2) = reg(R_A0);
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NET_PLAY) != 0 &&
      psp_load_u8(psp_load_u32(ADHOC_LAYER_PTR) + NET_REQUEST_LINK) != 0) {
    psp_store_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_ERROR, 1);
  }
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  if (step() == 0) {
    reg(R_A1) = FIRST_VOICE;
    reg(R_A2) = LAST_VOICE;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR_WITH(2, eboot::voice_range_switch, psp_load_u32(SOUND_MANAGER_PTR));
    reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
    KIT_CALL_NOADDR_WITH(3, eboot::area_voice_request, psp_load_u32(SOUND_MANAGER_PTR));
    reg(R_A1) = 0;
    reg(R_A2) = 4;
    KIT_CALL_NOADDR_WITH(4, eboot::sound_slot_fade_out, psp_load_u32(SOUND_MANAGER_PTR));
    psp_store_u32(reg(R_S0) + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS,
                  psp_load_u32(reg(R_S0) + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS) & ~1u);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(5, eboot::actor_byte640_flags_update);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(6, lobby_actor_set_motion_pair);
    psp_store_u8(context() + LOBBY_CONTEXT_BUSY, 1);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR_WITH(7, eboot::object_word428_clear, psp_load_u32(MEMORY_OBJECT_PTR));
    reg(R_A1) = OWN_RESOURCE_RECORD;
    KIT_CALL_NOADDR_WITH(8, eboot::resource_record_release, psp_load_u32(FILE_CACHE_PTR));
    reg(R_A1) = 1;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR_WITH(9, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR));
    set_step(1);
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(10, slots6_clear, psp_load_u32(CHAR_QUEUE_PTR));
    KIT_CALL_NOADDR_WITH(11, eboot::file_requests_cancel, psp_load_u32(FILE_SYSTEM_PTR));
    set_step(2);
  } else if (step() == 2) {
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    KIT_CALL_TO_NOADDR(12, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
    if (reg(R_V0) == 0) set_step(3);
  } else if (step() == 3) {
    reg(R_S1) = 1;
    reg(R_S0) = PLAYER_RECORD_SIZE;
    do {
      KIT_LABEL(0x09a71510);
      psp_store_u8(kit::add(game_state() + GAME_STATE_PLAYER_RECORDS, reg(R_S0)), 0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR_WITH(13, eboot::player_slot_data_release, psp_load_u32(PLAYER_MANAGER_PTR));
      reg(R_S0) = kit::add(reg(R_S0), PLAYER_RECORD_SIZE);
      reg(R_S1) = kit::add(reg(R_S1), 1);
    } while (kit::slt(reg(R_S1), PLAYER_SLOTS) != 0);
    KIT_CALL_NOADDR_WITH(14, slots7_clear, psp_load_u32(CHAR_QUEUE_PTR));
    KIT_CALL_NOADDR_WITH(15, lobby_chars_destroy_all, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
    KIT_CALL_NOADDR_WITH(16, eboot::player_objects_destroy_all, psp_load_u32(PLAYER_MANAGER_PTR));
    KIT_CALL_NOADDR_WITH(17, game_sub::managed_list_call_a, psp_load_u32(OBJECT_MANAGER_PTR));
    set_step(4);
  } else if (step() == 4) {
    KIT_LABEL(0x09a71580);
    if (psp_load_u32(context() + LOBBY_CONTEXT_MODE_ARGUMENT) == NO_DESTINATION) {
      SCENE_HANDOVER(18, R_S2, 0, STAYED_HANDLER, 16);
      goto leave;
    }
    reg(R_A0) = context();
    reg(R_A1) = psp_load_u32(context() + LOBBY_CONTEXT_MODE_ARGUMENT);
    KIT_CALL_NOADDR(19, lobby_table20_entry);
    reg(R_S1) = reg(R_V0);
    psp_store_u16(reg(R_S2) + SCENE_REQUEST_CONTROLLER_DEST_AREA, psp_load_u16(reg(R_S1) + LOBBY_TABLE20_ENTRY_AREA_ID));
    for (u32 w = 0; w < 3; ++w)
      psp_store_u32(reg(R_S2) + SCENE_REQUEST_CONTROLLER_DEST_POSITION + 4 * w,
                    psp_load_u32(reg(R_S1) + LOBBY_TABLE20_ENTRY_POSITION + 4 * w));
    psp_store_u16(reg(R_S2) + SCENE_REQUEST_CONTROLLER_DEST_EXTRA, psp_load_u16(reg(R_S1) + LOBBY_TABLE20_ENTRY_EXTRA));
    KIT_CALL_NOADDR_WITH(20, area_memo_store, psp_load_u32(LOBBY_BYTE_TEST_PTR));
    if (psp_load_u16(reg(R_S2) + SCENE_REQUEST_CONTROLLER_DEST_AREA) !=
        psp_load_u16(psp_load_u32(LOBBY_BYTE_TEST_PTR) + 2)) {  // raw: the mode-56 record's halfword +2 (0xFFFF when built): it has no table of its own
      KIT_CALL_NOADDR_WITH(21, eboot::area_objects_destroy_all, psp_load_u32(AREA_MANAGER_PTR));
      KIT_CALL_NOADDR_WITH(22, eboot::area_heap_reset, psp_load_u32(AREA_MANAGER_PTR));
      KIT_CALL_NOADDR_WITH(23, eboot::area_stage_release, psp_load_u32(AREA_MANAGER_PTR));
      if ((psp_load_u8(reg(R_S1) + LOBBY_TABLE20_ENTRY_FLAGS) & LOBBY_TABLE20_ENTRY_FLAG_NO_AREA_FILE) == 0) {
        KIT_CALL_NOADDR_WITH(24, lobby_block5_release, psp_load_u32(LOBBY_OBJECT_PTR));
        reg(R_A1) = LOBBY_RESOURCE_RECORD;
        KIT_CALL_NOADDR_WITH(25, eboot::resource_record_release, psp_load_u32(FILE_CACHE_PTR));
      }
    }
    psp_store_u16(game_state() + GAME_STATE_AREA_ID, psp_load_u16(reg(R_S2) + SCENE_REQUEST_CONTROLLER_DEST_AREA));
    psp_store_u16(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER,
                  psp_load_u16(reg(R_S2) + SCENE_REQUEST_CONTROLLER_DEST_AREA));
    KIT_CALL_NOADDR_WITH(26, area_music_select, psp_load_u32(SOUND_OBJECT_PTR));
    SCENE_HANDOVER(27, R_S2, 0, DEPARTED_HANDLER, 16);
  }
leave:
  KIT_LABEL(0x09a71724);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a71728);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
