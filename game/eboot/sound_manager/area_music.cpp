// AreaMusic: which music belongs to the current area and how it plays. The area music plays on
// music player 0; jingles play on player 1 while player 0 is ducked, and the frame step brings
// player 0 back when a jingle has ended. The game task runs the area-music state machine itself.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"

namespace game::eboot {
namespace {

constexpr u32 STOPPED_JINGLE = 6377;         // the one jingle that the jingle end stops
constexpr u32 DUCKED_AREA_MUSIC = 6612;      // area 89's music, ducked also in the early states
constexpr u32 RESTORE_FADE_FRAMES = 15;
constexpr u32 FULL_VOLUME = 127;
constexpr u32 NO_FILE = 0xFFFF;

u32& reg(u32 r) { return kit::reg(r); }
u32 manager() { return psp_load_u32(SOUND_MANAGER_PTR); }
u32 flags_of(u32 record) { return psp_load_u32(record + MUSIC_CONTROLLER_FLAGS); }
void flags_set(u32 record, u32 flags) { psp_store_u32(record + MUSIC_CONTROLLER_FLAGS, flags); }

// The volume to which player 0 comes back: the area music's own in the early states, else full.
u32 restore_volume(u32 record) {
  return kit::slt(psp_load_u32(record + MUSIC_CONTROLLER_STATE), 4) ? psp_load_u32(record + MUSIC_CONTROLLER_VOLUME) : FULL_VOLUME;
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 4}, {R_S0, 0}}};

// 0x08885d80 area_music_construct: a0 = this; v0 = this. 16-byte frame, ra at +4, s0 (this) at
// +0.
KIT_BODY(area_music_construct) {
  KIT_BEGIN(area_music_construct);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(SOUND_OBJECT_PTR, reg(R_S0));
  KIT_CALL_NOADDR(1, area_music_reset);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08885db0 area_music_destruct: a0 = this (0 returns 0), a1 = delete flag, of which the low 16
// bits as a signed number above 0 free the record; v0 = this. 16-byte frame, ra at +4, s0 (this)
// at +0.
KIT_BODY(area_music_destruct) {
  KIT_BEGIN(area_music_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(SOUND_OBJECT_PTR, 0);
  if (kit::slt(0, kit::sext16(reg(R_A1) & 0xFFFF))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, operator_delete);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08885e00 area_music_reset: a0 = this. The countdown, the area volume and the halfwords +14,
// +34 and +40 (and byte +27) keep their values.
KIT_BODY(area_music_reset) {
  KIT_ENTER(area_music_reset);
  const u32 r = reg(R_A0);
  psp_store_u32(r + MUSIC_CONTROLLER_STATE, 0);
  psp_store_u32(r + MUSIC_CONTROLLER_FLAGS, 0);
  psp_store_u16(r + MUSIC_CONTROLLER_PLAYING_TRACK, NO_FILE);
  psp_store_u16(r + MUSIC_CONTROLLER_JINGLE_TRACK, NO_FILE);
  psp_store_u16(r + MUSIC_CONTROLLER_REQUESTED_TRACK, NO_FILE);
  psp_store_u8(r + MUSIC_CONTROLLER_OWN_TRACK, 0);
  psp_store_u8(r + MUSIC_CONTROLLER_VARIANT, 0);
  psp_store_u8(r + MUSIC_CONTROLLER_VARIANT_HANDLED, 0);
  for (u32 i = 0; i < 3; ++i) psp_store_u16(r + MUSIC_CONTROLLER_VARIANT_TRACK_1 + 2 * i, NO_FILE);
  psp_store_u32(r + MUSIC_CONTROLLER_RELOAD, 0);
  psp_store_u16(r + MUSIC_CONTROLLER_FADE_IN_DELAY, 0);
  KIT_RETURN();
}

// 0x08885e3c sound_obj_start: a0 = this, a1 = jingle file id; plays it on player 1 at the full
// volume of its category and marks the jingle under way (no longer ducked). 16-byte frame, ra at
// +8, s1 (file) at +4, s0 (this) at +0.
constexpr kit::frame_layout SOUND_OBJ_START_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(sound_obj_start) {
  KIT_BEGIN(sound_obj_start);
  KIT_FRAME_OPEN(SOUND_OBJ_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = manager();
  reg(R_A2) = reg(R_S1);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, music_play);
  flags_set(reg(R_S0), flags_of(reg(R_S0)) | MUSIC_CONTROLLER_FLAG_JINGLE);
  psp_store_u16(reg(R_S0) + MUSIC_CONTROLLER_JINGLE_TRACK, static_cast<u16>(reg(R_S1)));
  flags_set(reg(R_S0), flags_of(reg(R_S0)) & ~MUSIC_CONTROLLER_FLAG_PHASE_FADE_IN);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08885e9c area_music_jingle_end: a0 = this. Stops jingle 6377 (others play on), brings a
// ducked or jingle-lowered player 0 back over 15 frames and releases the jingle hold. 16-byte
// frame, ra at +4, s0 (this) at +0.
KIT_BODY(area_music_jingle_end) {
  KIT_BEGIN(area_music_jingle_end);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_JINGLE_TRACK) == STOPPED_JINGLE) {
    reg(R_A0) = manager();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, music_stop);
  }
  if ((flags_of(reg(R_S0)) & (MUSIC_CONTROLLER_FLAG_JINGLE | MUSIC_CONTROLLER_FLAG_PHASE_FADE_IN)) != 0) {
    flags_set(reg(R_S0), flags_of(reg(R_S0)) & ~(MUSIC_CONTROLLER_FLAG_JINGLE | MUSIC_CONTROLLER_FLAG_PHASE_FADE_IN));
    reg(R_A0) = manager();
    reg(R_A1) = 0;
    reg(R_A2) = RESTORE_FADE_FRAMES;
    reg(R_A3) = restore_volume(reg(R_S0));
    KIT_CALL_NOADDR(2, music_fade_to);
  }
  flags_set(reg(R_S0), flags_of(reg(R_S0)) & ~MUSIC_CONTROLLER_FLAG_KEEP_JINGLE);
  psp_store_u16(reg(R_S0) + MUSIC_CONTROLLER_FADE_IN_DELAY, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08885f50 area_music_frame: a0 = this. Counts the countdown down, ends a jingle whose player
// has finished (unless held) and, outside the flagged play, runs the game task's area-music step.
// 16-byte frame, ra at +4, s0 (this) at +0.
KIT_BODY(area_music_frame) {
  KIT_BEGIN(area_music_frame);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (kit::slt(0, psp_load_u32(reg(R_S0) + MUSIC_CONTROLLER_COUNTDOWN))) {
    psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_COUNTDOWN, psp_load_u32(reg(R_S0) + MUSIC_CONTROLLER_COUNTDOWN) - 1);
  }
  if ((flags_of(reg(R_S0)) & (MUSIC_CONTROLLER_FLAG_JINGLE | MUSIC_CONTROLLER_FLAG_KEEP_JINGLE)) == MUSIC_CONTROLLER_FLAG_JINGLE) {
    reg(R_A0) = manager();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, music_player_state_get);
    if (!kit::slt(reg(R_V0), MUSIC_STREAM_STATE_RELEASED)) {
      reg(R_A0) = manager();
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(2, music_stop);
      psp_store_u16(reg(R_S0) + MUSIC_CONTROLLER_JINGLE_TRACK, NO_FILE);
      reg(R_A0) = manager();
      reg(R_A1) = 0;
      reg(R_A2) = RESTORE_FADE_FRAMES;
      reg(R_A3) = restore_volume(reg(R_S0));
      KIT_CALL_NOADDR(3, music_fade_to);
      flags_set(reg(R_S0), flags_of(reg(R_S0)) & ~(MUSIC_CONTROLLER_FLAG_FULL_VARIANTS | MUSIC_CONTROLLER_FLAG_JINGLE));
    }
  }
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, game_task::area_music_task_step);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08886048 area_music_file_get: a0 = this; v0 = the area's music file id.
KIT_BODY(area_music_file_get) {
  KIT_ENTER(area_music_file_get);
  reg(R_V0) = psp_load_u16(reg(R_A0) + MUSIC_CONTROLLER_REQUESTED_TRACK);
  KIT_RETURN();
}

// 0x08886050 area_music_extra_file_get: a0 = this, a1 = index (low 16 bits); v0 = that extra
// file id.
KIT_BODY(area_music_extra_file_get) {
  KIT_ENTER(area_music_extra_file_get);
  reg(R_V0) = psp_load_u16(reg(R_A0) + MUSIC_CONTROLLER_VARIANT_TRACK_1 + 2 * (reg(R_A1) & 0xFFFF));
  KIT_RETURN();
}

// 0x08886064 area_music_volume_get: a0 = this; v0 = the area music's volume.
KIT_BODY(area_music_volume_get) {
  KIT_ENTER(area_music_volume_get);
  reg(R_V0) = psp_load_u32(reg(R_A0) + MUSIC_CONTROLLER_VOLUME);
  KIT_RETURN();
}

// 0x0888606c area_music_playing_get: a0 = this; v0 = the file playing on player 0.
KIT_BODY(area_music_playing_get) {
  KIT_ENTER(area_music_playing_get);
  reg(R_V0) = psp_load_u16(reg(R_A0) + MUSIC_CONTROLLER_PLAYING_TRACK);
  KIT_RETURN();
}

// 0x08886074 area_music_playing_set: a0 = this, a1 = file id.
KIT_BODY(area_music_playing_set) {
  KIT_ENTER(area_music_playing_set);
  psp_store_u16(reg(R_A0) + MUSIC_CONTROLLER_PLAYING_TRACK, static_cast<u16>(reg(R_A1)));
  KIT_RETURN();
}

// 0x0888607c area_music_file_is: a0 = this, a1 = file id; v0 = 1 when it is the area's music.
KIT_BODY(area_music_file_is) {
  KIT_ENTER(area_music_file_is);
  reg(R_V0) = psp_load_u16(reg(R_A0) + MUSIC_CONTROLLER_REQUESTED_TRACK) == (reg(R_A1) & 0xFFFF) ? 1 : 0;
  KIT_RETURN();
}

// 0x08886090 area_music_task_flag_get: a0 = this; v0 = the game task's flag byte.
KIT_BODY(area_music_task_flag_get) {
  KIT_ENTER(area_music_task_flag_get);
  reg(R_V0) = psp_load_u8(reg(R_A0) + MUSIC_CONTROLLER_OWN_TRACK);
  KIT_RETURN();
}

// 0x08886098 area_music_task_flag_set: a0 = this, a1 = flag byte.
KIT_BODY(area_music_task_flag_set) {
  KIT_ENTER(area_music_task_flag_set);
  psp_store_u8(reg(R_A0) + MUSIC_CONTROLLER_OWN_TRACK, static_cast<u8>(reg(R_A1)));
  KIT_RETURN();
}

// 0x088860a0 sound_play_table_entry: a0 = this, a1 = item id (low 16 bits); plays the item
// jingle of the item's kind (0, 2 or 3), nothing for other kinds.
KIT_BODY(sound_play_table_entry) {
  KIT_ENTER(sound_play_table_entry);
  const u32 kind = psp_load_u16(ITEM_KIND_TABLE + ITEM_DATA_TABLE_SIZE * (reg(R_A1) & 0xFFFF));
  if (kind == 0) {
    reg(R_A1) = 6390;
  } else if (kind == 2) {
    reg(R_A1) = 6391;
  } else if (kind == 3) {
    reg(R_A1) = 6392;
  } else {
    KIT_RETURN();
  }
  KIT_TAIL(sound_obj_start);
}

// 0x08886124 area_music_extra_file3_get: a0 = this; v0 = the third extra file id.
KIT_BODY(area_music_extra_file3_get) {
  KIT_ENTER(area_music_extra_file3_get);
  reg(R_V0) = psp_load_u16(reg(R_A0) + MUSIC_CONTROLLER_PREVIOUS_REQUEST);
  KIT_RETURN();
}

// 0x0888612c area_music_word36_get: a0 = this; v0 = the word +36.
KIT_BODY(area_music_word36_get) {
  KIT_ENTER(area_music_word36_get);
  reg(R_V0) = psp_load_u32(reg(R_A0) + MUSIC_CONTROLLER_RELOAD);
  KIT_RETURN();
}

// 0x08886134 area_music_flags_clear: a0 = this; clears the game task's flags 0x10 and 0x20.
KIT_BODY(area_music_flags_clear) {
  KIT_ENTER(area_music_flags_clear);
  flags_set(reg(R_A0), flags_of(reg(R_A0)) & ~MUSIC_CONTROLLER_FLAGS_PARTS_REQUESTED);
  KIT_RETURN();
}

// 0x0888616c area_music_state_is_8_or_9: a0 = this; v0 = 1 for state 8 or 9.
KIT_BODY(area_music_state_is_8_or_9) {
  KIT_ENTER(area_music_state_is_8_or_9);
  reg(R_V0) = kit::sltu(psp_load_u32(reg(R_A0) + MUSIC_CONTROLLER_STATE) - 8, 2);
  KIT_RETURN();
}

// 0x0888617c area_music_file_starts_at_once: a1 = file id (low 16 bits; a0 ignored); v0 = 1 for
// the area musics that the game task starts without a fade-in.
KIT_BODY(area_music_file_starts_at_once) {
  KIT_ENTER(area_music_file_starts_at_once);
  static constexpr u16 AT_ONCE[] = {6462, 6469, 6481, 6482, 6483, 6484, 6485, 6488, 6489, 6494, 6517, 6519,
                                    6526, 6527, 6531, 6532, 6533, 6534, 6535, 6536, 6537, 6538, 6539};
  const u32 id = reg(R_A1) & 0xFFFF;
  reg(R_V0) = 0;
  for (u16 file : AT_ONCE) {
    if (id == file) reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x088862a8 area_music_duck: a0 = this, a1 = fade length. Lowers player 0 to 70 from state 15
// on, to 50 from state 4 on, and in the early states only in area 91 or in area 89 while its
// music 6612 plays; a duck clears the jingle bits and marks player 0 ducked. 16-byte frame, ra at
// +4, s0 (this) at +0.
KIT_BODY(area_music_duck) {
  KIT_BEGIN(area_music_duck);
  {
    const u32 state = psp_load_u32(reg(R_A0) + MUSIC_CONTROLLER_STATE);
    const u32 area = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
    if (!kit::slt(state, 15)) {
      reg(R_A3) = 70;
    } else if (!kit::slt(state, 4) || area == 91 ||
               (area == 89 && psp_load_u16(reg(R_A0) + MUSIC_CONTROLLER_PLAYING_TRACK) == DUCKED_AREA_MUSIC)) {
      reg(R_A3) = 50;
    } else {
      KIT_RETURN();
    }
  }
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = reg(R_A1);
  reg(R_A0) = manager();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, music_fade_to);
  flags_set(reg(R_S0), (flags_of(reg(R_S0)) | MUSIC_CONTROLLER_FLAG_PHASE_FADE_IN) & ~(MUSIC_CONTROLLER_FLAG_FULL_VARIANTS | MUSIC_CONTROLLER_FLAG_JINGLE));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
