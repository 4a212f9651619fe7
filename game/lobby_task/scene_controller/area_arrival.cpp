// The lobby's arrival in an area: the music chosen for the area, the extra area file, the test
// for a pending lobby event, the area's sound and voice lists applied one entry a frame and the
// own character's voice pair. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/music_controller.h"
#include "game_records/lobby_task/area_sound_list_record.h"
#include "game_records/lobby_task/area_voice_list_record.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/area_voice_entry.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// The resident sub-overlay's area music table: {u16 music id, u16 value} per area record number.
constexpr u32 PHASE_MUSIC = 6648;
constexpr u32 EVENT_FLAG = 2;
// Areas with a file of their own.
constexpr u32 AREA_13 = 13, AREA_13_FILE = 5401;
constexpr u32 AREA_46 = 46, AREA_46_FILE = 5403;
constexpr u32 NO_FILE = 0xFFFF;
// The area whose list leaves its last slot in place.
constexpr u32 KEEP_SLOT_AREA = 46;
constexpr u32 LAST_SLOT = 20;
constexpr u32 LIST_END = 0xFFFF;
// A voice list entry: {u16 channel, u16 p1, p2, p3}; p1 0xFFFF resets the channel.
constexpr u32 VOICE_ENTRY_BYTES = 8;
constexpr u32 VOICE_RESET = 0xFFFF;
// The own character's voices: {u16 first, u16 second}, 17 entries per voice type.
constexpr u32 OWN_VOICE_TYPE_BYTES = 68;
constexpr u32 OWN_VOICE_FIRST = 4693, OWN_VOICE_SECOND = 4694, OWN_VOICE_GROUP = 4695;

u32 sound_manager() { return psp_load_u32(SOUND_MANAGER_PTR); }

// Copies BYTES of lobby data at FROM to the frame at sp + TO, 8 bytes a move.
void copy_records(u32 from, u32 to, u32 bytes) {
  for (u32 i = 0; i < bytes; i += 8) {
    psp_store_u32(reg(R_SP) + to + i, psp_load_u32(from + i));
    psp_store_u32(reg(R_SP) + to + i + 4, psp_load_u32(from + i + 4));
  }
}

// a0..a2 for area_object_forward: the position of the current area in the area list 0.
void area_position_args() {
  reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
}

}  // namespace

// 0x09a78b38 area_sound_list_step: one entry of the current area's sound list per call; v0 = 1
// when the list ended in this call. 112-byte frame: s0..s3 +12..+24, ra +28, the six records
// copied to +40. s0 the controller, s1 the area's record on the frame, s2 the entry, s3 the list
// position and then the slot being cleared. The copy loop runs at 0x09a78b64 (t0 the source, t1
// the frame's copy, t2 the source's end), the slot-clearing loop at 0x09a78c90; 0x09a78cb4 and
// 0x09a78cbc load the result (1, 0) before the ending at 0x09a78cc0.
constexpr kit::frame_layout AREA_SOUND_LIST_STEP_FRAME{
    112, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(area_sound_list_step, inner(0x09a78b64), inner(0x09a78c90), inner(0x09a78cb4), inner(0x09a78cbc),
            inner(0x09a78cc0));
KIT_BODY(area_sound_list_step) {
  KIT_BEGIN(area_sound_list_step);
  KIT_FRAME_OPEN(AREA_SOUND_LIST_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_T0) = AREA_ARRIVAL_SOUND_RECORDS;
  reg(R_T1) = kit::add(reg(R_SP), 40);
  reg(R_T2) = AREA_ARRIVAL_SOUND_RECORDS + 6 * AREA_SOUND_LIST_RECORD_SIZE;
  KIT_LABEL(0x09a78b64);
  while (reg(R_T0) != reg(R_T2)) {
    psp_store_u32(reg(R_T1), psp_load_u32(reg(R_T0)));
    psp_store_u32(reg(R_T1) + 4, psp_load_u32(reg(R_T0) + 4));
    reg(R_T0) = kit::add(reg(R_T0), 8);
    reg(R_T1) = kit::add(reg(R_T1), 8);
  }
  reg(R_A0) = sound_manager();
  KIT_CALL_NOADDR(1, eboot::sound_file_voice_call);
  if (reg(R_V0) != 0) goto result_0;  // a sound load is still pending
  area_position_args();
  KIT_CALL_NOADDR(2, eboot::area_object_forward);
  reg(R_S1) = kit::add(kit::add(reg(R_SP), 40), kit::mul(reg(R_V0), AREA_SOUND_LIST_RECORD_SIZE));
  reg(R_S3) = psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_LIST_POSITION);
  reg(R_S2) = kit::add(psp_load_u32(reg(R_S1) + AREA_SOUND_LIST_RECORD_LIST), kit::mul(reg(R_S3), 4));
  if (psp_load_u16(reg(R_S2)) != LIST_END) {
    if (reg(R_S3) == 0) {
      reg(R_A0) = sound_manager();
      reg(R_A1) = psp_load_u8(reg(R_S1) + AREA_SOUND_LIST_RECORD_BANK);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(3, eboot::sound_bank_table_set);
    }
    if (psp_load_u16(reg(R_S2)) == psp_load_u16(reg(R_S1) + AREA_SOUND_LIST_RECORD_MUSIC_SLOT)) {
      // The music slot plays what the area's music choice left in the music record.
      reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
      KIT_CALL_NOADDR(4, eboot::sound_record_halfword12_get);
      reg(R_A2) = reg(R_V0);
    } else {
      reg(R_A2) = psp_load_u16(reg(R_S2) + 2);
    }
    reg(R_A0) = sound_manager();
    reg(R_A1) = psp_load_u16(reg(R_S2));
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(5, eboot::sound_record_update);
    psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_LIST_POSITION, kit::add(reg(R_S3), 1));
    goto result_0;
  }
  // The end of the list: the slots it did not fill are cleared.
  if (psp_load_u16(reg(R_S1) + AREA_SOUND_LIST_RECORD_AREA_ID) == KEEP_SLOT_AREA) reg(R_S3) = kit::add(reg(R_S3), 1);
  KIT_LABEL(0x09a78c90);
  while (!kit::slt(LAST_SLOT, reg(R_S3))) {
    reg(R_A0) = psp_load_u32(MUSIC_TABLE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(6, eboot::sound_slot_entry_clear);
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_LIST_POSITION, 0);
  KIT_LABEL(0x09a78cb4);
  reg(R_V0) = 1;
  goto ending;
result_0:
  KIT_LABEL(0x09a78cbc);
  reg(R_V0) = 0;
ending:
  KIT_LABEL(0x09a78cc0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a78ce0 area_voice_list_step: one entry of the current area's voice list per call; v0 = 1
// when the list ended in this call. Channel 0 is switched off on every call, also while a load
// is pending. 64-byte frame: s0 +4, s1 +8, ra +12, the six records copied to +16; s0 the
// controller, s1 the entry.
constexpr kit::frame_layout AREA_VOICE_LIST_STEP_FRAME{64, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_BODY(area_voice_list_step) {
  KIT_ENTER(area_voice_list_step);
  KIT_FRAME_OPEN(AREA_VOICE_LIST_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  copy_records(VOICE_RECORDS, 16, 6 * AREA_VOICE_LIST_RECORD_SIZE);
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, eboot::voice_channel_switch);
  reg(R_A0) = sound_manager();
  KIT_CALL_NOADDR(2, eboot::sound_file_voice_call);
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
  } else {
    area_position_args();
    KIT_CALL_NOADDR(3, eboot::area_object_forward);
    reg(R_S1) = kit::add(
        psp_load_u32(kit::add(kit::add(reg(R_SP), 16), kit::mul(reg(R_V0),
                                                                AREA_VOICE_LIST_RECORD_SIZE)) + AREA_VOICE_LIST_RECORD_LIST),
        kit::mul(psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_LIST_POSITION), VOICE_ENTRY_BYTES));
    if (psp_load_u16(reg(R_S1)) == LIST_END) {
      psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_LIST_POSITION, 0);
      reg(R_V0) = 1;
    } else {
      reg(R_A0) = sound_manager();
      reg(R_A1) = psp_load_u16(reg(R_S1));
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(4, eboot::voice_channel_switch);
      reg(R_A0) = sound_manager();
      reg(R_A1) = psp_load_u16(reg(R_S1));
      if (psp_load_u16(reg(R_S1) + AREA_VOICE_ENTRY_P1) == VOICE_RESET) {
        KIT_CALL_NOADDR(5, eboot::voice_channel_reset);
      } else {
        reg(R_A2) = psp_load_u16(reg(R_S1) + AREA_VOICE_ENTRY_P1);
        reg(R_A3) = psp_load_u16(reg(R_S1) + AREA_VOICE_ENTRY_P2);
        reg(R_T0) = psp_load_u16(reg(R_S1) + AREA_VOICE_ENTRY_P3);
        KIT_CALL_NOADDR(6, eboot::voice_layer_update);
      }
      psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_LIST_POSITION,
                    kit::add(psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_LIST_POSITION), 1));
      reg(R_V0) = 0;
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09a78e80 own_player_voice_play: the own character's voice pair, chosen by its PlayerRecord's
// appearance bytes LOOKS and LOOKS_2, as one voice request. 32-byte frame (its layout is this
// body's own): the pairs at +16 and +20, ra +28.
constexpr kit::frame_layout OWN_PLAYER_VOICE_PLAY_FRAME{32, {{R_RA, 28}}};
KIT_BODY(own_player_voice_play) {
  KIT_ENTER(own_player_voice_play);
  KIT_FRAME_OPEN(OWN_PLAYER_VOICE_PLAY_FRAME);
  {
    const u32 record = kit::add(game_state() + GAME_STATE_PLAYER_RECORDS,
                                kit::mul(psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX), PLAYER_RECORD_SIZE));
    const u32 entry = OWN_VOICE_TABLE + OWN_VOICE_TYPE_BYTES * psp_load_u8(record + PLAYER_RECORD_LOOKS) +
                      4 * psp_load_u8(record + PLAYER_RECORD_LOOKS_2);
    psp_store_u16(reg(R_SP) + 16, OWN_VOICE_FIRST);
    psp_store_u16(reg(R_SP) + 18, psp_load_u16(entry));
    psp_store_u16(reg(R_SP) + 20, OWN_VOICE_SECOND);
    psp_store_u16(reg(R_SP) + 22, psp_load_u16(entry + 2));
  }
  reg(R_A0) = sound_manager();
  reg(R_A1) = 2;
  reg(R_A2) = kit::add(reg(R_SP), 16);
  reg(R_A3) = kit::add(reg(R_SP), 20);
  reg(R_T0) = OWN_VOICE_GROUP;
  reg(R_T1) = 2;
  KIT_CALL_NOADDR(1, eboot::sound_voice_request);
  KIT_FRAME_RETURN();
}

// 0x09a79198 area_file_load: the extra file of areas 13 and 46 (a1, its low 16 bits). 16-byte
// frame: ra +12.
constexpr kit::frame_layout AREA_FILE_LOAD_FRAME{16, {{R_RA, 12}}};
KIT_BODY(area_file_load) {
  KIT_ENTER(area_file_load);
  KIT_FRAME_OPEN(AREA_FILE_LOAD_FRAME);
  reg(R_A2) = NO_FILE;
  if ((reg(R_A1) & 0xFFFF) == AREA_13) reg(R_A2) = AREA_13_FILE;
  if ((reg(R_A1) & 0xFFFF) == AREA_46) reg(R_A2) = AREA_46_FILE;
  if (reg(R_A2) != NO_FILE) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = 1;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, eboot::file_entry_load);
  }
  KIT_FRAME_RETURN();
}

// 0x09a79200 area_music_select: the music record in a0 gets the current area's music; with no
// event pending, phase byte 2 plays the phase's own piece and phase byte 1 drops the value.
// 16-byte frame: s0 (the record) +8, ra +12.
constexpr kit::frame_layout AREA_MUSIC_SELECT_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(area_music_select) {
  KIT_ENTER(area_music_select);
  KIT_FRAME_OPEN(AREA_MUSIC_SELECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(NETLINK_PEER_TABLE_PTR);
  KIT_CALL_NOADDR(1, lobby_event_idle);
  {
    const u32 entry = AREA_MUSIC_TABLE + 4 * psp_load_u16(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER);
    const u32 phase = psp_load_u8(psp_load_u32(NETLINK_PEER_TABLE_PTR) + SCENE_REQUEST_CONTROLLER_PHASE);
    const bool idle = (reg(R_V0) & 0xFF) == 1;
    u32 id = psp_load_u16(entry);
    u32 value = psp_load_u16(entry + 2);
    if (idle && phase == 2) id = PHASE_MUSIC;
    if (idle && phase == 1) value = 0;
    psp_store_u16(reg(R_S0) + MUSIC_CONTROLLER_REQUESTED_TRACK, id);
    psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_VOLUME, value);
  }
  KIT_FRAME_RETURN();
}

// 0x09a794c8 lobby_event_idle: v0 = 1 when no lobby event waits in the GameState and progress
// flag 2 is clear. 16-byte frame: ra +12.
constexpr kit::frame_layout LOBBY_EVENT_IDLE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(lobby_event_idle) {
  KIT_ENTER(lobby_event_idle);
  KIT_FRAME_OPEN(LOBBY_EVENT_IDLE_FRAME);
  if (kit::sext8(psp_load_u8(game_state() + GAME_STATE_PENDING_EVENT)) != 0xFFFFFFFFu) {
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = game_state();
    reg(R_A1) = EVENT_FLAG;
    KIT_CALL_NOADDR(1, eboot::progress_flag_test);
    reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
