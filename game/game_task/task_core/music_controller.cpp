// The background-music controller of play: its per-frame update with the phase override, the 21
// state handlers that run inside the update's frame, the common finish (delayed fade-ins and the
// voice check), and the two routines by which the area code prepares a new area's music.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/task_core/music_controller.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/event_scene_control.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 MUSIC_STATE_COUNT = 21;

constexpr u32 PLAY_STATUS_FLAGS = 0x28;
constexpr u32 EVENT_MUSIC_ELSEWHERE = 1;       // the event word's value when the area runs its own music

constexpr u32 CHANNEL_MUSIC = 0;
constexpr u32 SLOT_PART0 = 0x12;
constexpr u32 SLOT_PART1 = 0x13;
constexpr u32 SLOT_PART2 = 0x14;
constexpr u32 PARTS_FLAGS = 2;
constexpr u32 FULL_VOLUME = 127;
constexpr u32 HELD_DOWN_VOLUME = 50;
constexpr u32 HOLD_FRAMES = 150;
constexpr u32 PHASE_HOLD_FRAMES = 80;
constexpr u32 FADE_FRAMES = 15;

constexpr u32 TRACK_PHASE_ONE = 0x18FB;
constexpr u32 TRACK_FIXED = 0x18FC;
constexpr u32 TRACK_PHASE_OTHER = 0x18FD;
constexpr u32 TRACK_OPENING = 0x18FE;
constexpr u32 TRACK_SCENE_MARKER = 0x197D;

constexpr u32 AREA_SHORT_VARIANTS_A = 0x97;
constexpr u32 AREA_SHORT_VARIANTS_B = 0x10;
constexpr u32 AREA_FULL_RELOAD = 1;

constexpr u32 VOICE_KIND = 6;
constexpr u32 VOICE_ID = 0xE0;

u32 sound_manager() { return word(SOUND_MANAGER_PTR); }
u32 event_word() { return word(word(EVENT_OBJECT_PTR) + EVENT_SCENE_CONTROL_REQUESTED); }
u32 area_manager_area() { return psp_load_u16(word(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER); }

// s0 is the record throughout the update.
u32 flags() { return word(reg(R_S0) + MUSIC_CONTROLLER_FLAGS); }
void set_flags(u32 bits) { psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_FLAGS, flags() | bits); }
void clear_flags(u32 bits) { psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_FLAGS, flags() & ~bits); }
u32 state() { return word(reg(R_S0) + MUSIC_CONTROLLER_STATE); }
void set_state(u32 s) { psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_STATE, s); }
void mark(u32 track) { psp_store_u16(reg(R_S0) + MUSIC_CONTROLLER_PLAYING_TRACK, track); }

// Full volume, or the lower one while a jingle or another sound holds the music down; read from
// the global record, the same one as s0.
u32 held_down_volume() {
  return (word(word(SOUND_OBJECT_PTR) + MUSIC_CONTROLLER_FLAGS) & MUSIC_CONTROLLER_FLAGS_HELD_DOWN) != 0 ? HELD_DOWN_VOLUME
                                                                                       : FULL_VOLUME;
}
// The level a fade-in of the finish ramps to: the requested volume in states 0-3, else full.
u32 fade_in_volume() {
  return kit::slt(state(), 4) ? word(reg(R_S0) + MUSIC_CONTROLLER_VOLUME) : FULL_VOLUME;
}

}  // namespace

// The sound requests the handlers are made of; N numbers the call within the update's body.
// Leave the handler while channel 0 still fades, or while the sound manager still loads.
#define MUSIC_WAIT_FADE(N)                              \
  do {                                                  \
    reg(R_A0) = sound_manager();                        \
    reg(R_A1) = CHANNEL_MUSIC;                          \
    KIT_CALL_NOADDR(N, eboot::sound_channel_fading);    \
    if (reg(R_V0) != 0) goto state_exit;                \
  } while (0)
#define MUSIC_WAIT_LOADING(N)                                                \
  do {                                                                       \
    KIT_CALL_NOADDR_WITH(N, eboot::sound_load_busy_class2, sound_manager()); \
    if ((reg(R_V0) & 0xFF) != 0) goto state_exit;                            \
  } while (0)
#define MUSIC_WAIT_HOLD()                                                   \
  do {                                                                      \
    if (word(reg(R_S0) + MUSIC_CONTROLLER_COUNTDOWN) != 0) goto state_exit; \
  } while (0)

// 0x09a63a98 music_controller_update: a0 = MusicController. A 16-byte frame, ra at +12, s1 at +8,
// s0 at +4; s0 = the record throughout, s1 free for the handlers. The handlers are entries of
// this body reached through the state table; each ends in music_state_exit (0x09a64564), which
// runs on into music_update_finish (0x09a64568) and music_frame_return (0x09a646e4).
constexpr kit::frame_layout FRAME_OF_MUSIC_CONTROLLER_UPDATE{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(music_controller_update, inner(0x09a63bb4), inner(0x09a63c48), inner(0x09a63d20),
            inner(0x09a63e34), inner(0x09a63e54), inner(0x09a63ed8), inner(0x09a63f2c), inner(0x09a63fa4),
            inner(0x09a63fdc), inner(0x09a6405c), inner(0x09a64098), inner(0x09a64134), inner(0x09a642b0),
            inner(0x09a642d0), inner(0x09a64318), inner(0x09a64344), inner(0x09a643ac), inner(0x09a643f4),
            inner(0x09a6443c), inner(0x09a644a0), inner(0x09a64564), inner(0x09a64568), inner(0x09a646e4));
KIT_BODY(music_controller_update) {
  KIT_BEGIN(music_controller_update);
  KIT_FRAME_OPEN(FRAME_OF_MUSIC_CONTROLLER_UPDATE);
  reg(R_S0) = reg(R_A0);
  if (event_word() == EVENT_MUSIC_ELSEWHERE) {
    KIT_FRAME_RELOAD_RA();
    goto frame_return;
  }
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(1, eboot::area_stage_word_444);
  psp_store_u8(reg(R_S0) + MUSIC_CONTROLLER_VARIANT, reg(R_V0) & 0xFF);
  // The phase override: phases 3-7 take every state below 15 into the phase tracks.
  if (kit::slt(state(), 15)) {
    KIT_CALL_NOADDR_WITH(2, eboot::record_mode46_check, word(PLAY_STATE_PTR), 1);
    if (reg(R_V0) == 1) {
      const u32 w = word(word(PLAY_STATE_PTR) + PLAY_STATUS_FLAGS);
      if ((w & 0x2) != 0 || (w & 0x10) != 0 || (w & 0x80004) == 0x80004) {
        set_state(15);
        psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_COUNTDOWN, PHASE_HOLD_FRAMES);
      } else {
        KIT_CALL_NOADDR_WITH(3, eboot::sound_entry_set_pair_global, sound_manager(), CHANNEL_MUSIC, FADE_FRAMES);
        set_state(16);
      }
    } else if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(4, eboot::sound_entry_set_pair_global, sound_manager(), CHANNEL_MUSIC, FADE_FRAMES);
      set_state(18);
    }
  }
  if (state() < MUSIC_STATE_COUNT) KIT_JUMP(word(MUSIC_STATE_TABLE + 4 * state()));
  reg(R_V1) = flags();
  goto update_finish;

  // State 0: wait for engagement or a change of the area variant.
  KIT_LABEL(0x09a63bb4);
  KIT_CALL_NOADDR_WITH(10, area_engagement_level, reg(R_S0));
  if (reg(R_V0) != 0) {
    set_state(4);
    KIT_CALL_NOADDR_WITH(11, eboot::sound_entry_set_pair_global, sound_manager(), CHANNEL_MUSIC, FADE_FRAMES);
    goto state_exit;
  }
  if (psp_load_u8(reg(R_S0) + MUSIC_CONTROLLER_VARIANT) == psp_load_u8(reg(R_S0) + MUSIC_CONTROLLER_VARIANT_HANDLED)) goto state_exit;
  if (psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) != 0) goto state_exit;
  set_state(1);
  KIT_CALL_NOADDR_WITH(12, eboot::sound_entry_set_pair_global, sound_manager(), CHANNEL_MUSIC, FADE_FRAMES);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
  KIT_CALL_NOADDR(13, variant_change_sound_play);
  goto state_exit;

  // State 1: start the area's track once the old one has faded.
  KIT_LABEL(0x09a63c48);
  MUSIC_WAIT_FADE(20);
  KIT_CALL_NOADDR_WITH(21, eboot::sound_record_reset, sound_manager(), CHANNEL_MUSIC);
  KIT_CALL_NOADDR_WITH(22, music_track_choose, reg(R_S0));
  KIT_CALL_NOADDR_WITH(23, eboot::sound_request_object_b, sound_manager(), CHANNEL_MUSIC, psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_REQUESTED_TRACK), FADE_FRAMES, word(reg(R_S0) + MUSIC_CONTROLLER_VOLUME));
  {
    const u32 f = flags();
    const u32 area = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
    u32 next = 0;
    if ((f & MUSIC_CONTROLLER_FLAG_NO_AREA_TRACK) == 0) {
      if (area == AREA_SHORT_VARIANTS_A || area == AREA_SHORT_VARIANTS_B) {
        next = (f & MUSIC_CONTROLLER_FLAG_SHORT_AREA_LOADED) != 0 ? 0 : 2;
      } else if (area == AREA_FULL_RELOAD) {
        next = (f & MUSIC_CONTROLLER_FLAG_AREA_LOADED) != 0 ? 0 : 2;
      }
    }
    set_state(next);
  }
  goto state_exit;

  // State 2: load the first of the three music slots not loaded yet.
  KIT_LABEL(0x09a63d20);
  if ((flags() & MUSIC_CONTROLLER_FLAG_AREA_LOADED) == 0) {
    psp_store_u16(reg(R_S0) + MUSIC_CONTROLLER_REQUESTED_TRACK, area_base_track(area_manager_area()));
    KIT_CALL_NOADDR_WITH(30, eboot::music_parts_play, sound_manager(), SLOT_PART0, psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_REQUESTED_TRACK), MUSIC_CONTROLLER_NO_TRACK, MUSIC_CONTROLLER_NO_TRACK, PARTS_FLAGS);
    set_flags(MUSIC_CONTROLLER_FLAG_AREA_LOADED);
  } else if ((flags() & MUSIC_CONTROLLER_FLAG_8) == 0) {
    KIT_CALL_NOADDR_WITH(31, variant_tracks_collect, reg(R_S0), psp_load_u16(game_state() + GAME_STATE_AREA_ID));
    KIT_CALL_NOADDR_WITH(32, eboot::music_parts_play, sound_manager(), SLOT_PART1, psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_VARIANT_TRACK_1), MUSIC_CONTROLLER_NO_TRACK, MUSIC_CONTROLLER_NO_TRACK, PARTS_FLAGS);
    set_flags(MUSIC_CONTROLLER_FLAG_8);
  } else if ((flags() & MUSIC_CONTROLLER_FLAG_SHORT_AREA_LOADED) == 0) {
    KIT_CALL_NOADDR_WITH(33, variant_tracks_collect, reg(R_S0), psp_load_u16(game_state() + GAME_STATE_AREA_ID));
    KIT_CALL_NOADDR_WITH(34, eboot::music_parts_play, sound_manager(), SLOT_PART2, psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_VARIANT_TRACK_2), MUSIC_CONTROLLER_NO_TRACK, MUSIC_CONTROLLER_NO_TRACK, PARTS_FLAGS);
    set_flags(MUSIC_CONTROLLER_FLAG_SHORT_AREA_LOADED);
  }
  set_state(3);
  goto state_exit;

  // State 3: wait for the slot's load.
  KIT_LABEL(0x09a63e34);
  MUSIC_WAIT_LOADING(40);
  set_state(0);
  goto state_exit;

  // State 4: the engagement sequence's opening track.
  KIT_LABEL(0x09a63e54);
  MUSIC_WAIT_FADE(50);
  KIT_CALL_NOADDR_WITH(51, eboot::sound_record_reset, sound_manager(), CHANNEL_MUSIC);
  KIT_CALL_NOADDR_WITH(52, eboot::sound_request_object_b, sound_manager(), CHANNEL_MUSIC, TRACK_OPENING, 5, held_down_volume());
  mark(TRACK_OPENING);
  psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_COUNTDOWN, HOLD_FRAMES);
  set_state(5);
  goto state_exit;

  // State 5: after the hold, follow the engagement: over (10), an actor's track (6) or wait.
  KIT_LABEL(0x09a63ed8);
  MUSIC_WAIT_HOLD();
  KIT_CALL_NOADDR_WITH(60, area_engagement_level, reg(R_S0));
  if (reg(R_V0) == 0) {
    set_state(10);
    KIT_CALL_NOADDR_WITH(61, eboot::sound_entry_set_pair_global, sound_manager(), CHANNEL_MUSIC, FADE_FRAMES);
  } else if (reg(R_V0) == 2) {
    set_state(6);
  }
  goto state_exit;

  // State 6: pick the track of the area's actors and prepare slot 18 for it (s1 = the track).
  KIT_LABEL(0x09a63f2c);
  MUSIC_WAIT_LOADING(70);
  KIT_CALL_NOADDR_WITH(71, area_track_pick, reg(R_S0));
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  psp_store_u16(reg(R_S0) + MUSIC_CONTROLLER_REQUESTED_TRACK, reg(R_S1));
  reg(R_A0) = word(FILE_SYSTEM_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_TO_NOADDR(72, word(word(reg(R_A0)) + 24));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = sound_manager();
  reg(R_A1) = SLOT_PART0;
  KIT_CALL_NOADDR(73, eboot::sound_slot_size_set);
  reg(R_A0) = sound_manager();
  reg(R_A1) = SLOT_PART0;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 1;
  reg(R_T0) = PARTS_FLAGS;
  KIT_CALL_NOADDR(74, eboot::sound_record_update);
  set_state(7);
  goto state_exit;

  // State 7: once loaded, fade the opening out.
  KIT_LABEL(0x09a63fa4);
  MUSIC_WAIT_LOADING(80);
  KIT_CALL_NOADDR_WITH(81, eboot::sound_entry_set_pair_global, sound_manager(), CHANNEL_MUSIC, FADE_FRAMES);
  set_state(8);
  goto state_exit;

  // State 8: play the picked track and hold it.
  KIT_LABEL(0x09a63fdc);
  MUSIC_WAIT_FADE(90);
  KIT_CALL_NOADDR_WITH(91, eboot::sound_record_reset, sound_manager(), CHANNEL_MUSIC);
  KIT_CALL_NOADDR_WITH(92, eboot::sound_request_queue, sound_manager(), CHANNEL_MUSIC, psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_REQUESTED_TRACK), held_down_volume());
  mark(psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_REQUESTED_TRACK));
  psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_COUNTDOWN, HOLD_FRAMES);
  set_state(9);
  goto state_exit;

  // State 9: after the hold, fade out once the engagement is over.
  KIT_LABEL(0x09a6405c);
  MUSIC_WAIT_HOLD();
  KIT_CALL_NOADDR_WITH(100, area_engagement_level, reg(R_S0));
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(101, eboot::sound_entry_set_pair_global, sound_manager(), CHANNEL_MUSIC, FADE_FRAMES);
    set_state(10);
  }
  goto state_exit;

  // State 10: back to the area's music: choose it again and reload slot 18.
  KIT_LABEL(0x09a64098);
  MUSIC_WAIT_FADE(110);
  MUSIC_WAIT_LOADING(111);
  KIT_CALL_NOADDR_WITH(112, eboot::sound_record_reset, sound_manager(), CHANNEL_MUSIC);
  KIT_CALL_NOADDR_WITH(113, music_track_choose, reg(R_S0));
  KIT_CALL_NOADDR_WITH(114, variant_tracks_collect, reg(R_S0), psp_load_u16(game_state() + GAME_STATE_AREA_ID));
  KIT_CALL_NOADDR_WITH(115, music_track_resolve, reg(R_S0));
  KIT_CALL_NOADDR_WITH(116, eboot::music_parts_play, sound_manager(), SLOT_PART0, reg(R_V0) & 0xFFFF, MUSIC_CONTROLLER_NO_TRACK, MUSIC_CONTROLLER_NO_TRACK, PARTS_FLAGS);
  set_state(11);
  goto state_exit;

  // State 11: load slots 19 and 20, then start the requested track (s1 = the track).
  KIT_LABEL(0x09a64134);
  KIT_CALL_NOADDR_WITH(120, variant_tracks_collect, reg(R_S0), psp_load_u16(game_state() + GAME_STATE_AREA_ID));
  if ((flags() & MUSIC_CONTROLLER_FLAG_PART1_REQUESTED) == 0) {
    KIT_CALL_NOADDR_WITH(121, eboot::sound_load_busy_class2, sound_manager());
    if ((reg(R_V0) & 0xFF) == 0) {
      if (psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_VARIANT_TRACK_1) == MUSIC_CONTROLLER_NO_TRACK) {
        set_state(0);
      } else {
        set_flags(MUSIC_CONTROLLER_FLAG_PART1_REQUESTED);
        KIT_CALL_NOADDR_WITH(122, eboot::music_parts_play, sound_manager(), SLOT_PART1, psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_VARIANT_TRACK_1), MUSIC_CONTROLLER_NO_TRACK, MUSIC_CONTROLLER_NO_TRACK, PARTS_FLAGS);
      }
    }
  } else if ((flags() & MUSIC_CONTROLLER_FLAG_PART2_REQUESTED) == 0) {
    KIT_CALL_NOADDR_WITH(123, eboot::sound_load_busy_class2, sound_manager());
    if ((reg(R_V0) & 0xFF) == 0) {
      KIT_CALL_NOADDR_WITH(124, eboot::music_parts_play, sound_manager(), SLOT_PART2, psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_VARIANT_TRACK_2), MUSIC_CONTROLLER_NO_TRACK, MUSIC_CONTROLLER_NO_TRACK, PARTS_FLAGS);
      set_flags(MUSIC_CONTROLLER_FLAG_PART2_REQUESTED);
    }
  } else {
    reg(R_A0) = sound_manager();
    KIT_CALL_NOADDR(125, eboot::sound_file_voice_call);
    if ((reg(R_V0) & 0xFF) == 0) {
      clear_flags(MUSIC_CONTROLLER_FLAG_PART1_REQUESTED | MUSIC_CONTROLLER_FLAG_PART2_REQUESTED);
      set_state(0);
    }
  }
  if (state() == 0) {
    reg(R_S1) = psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_REQUESTED_TRACK);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(126, eboot::track_starts_direct);
    if ((reg(R_V0) & 0xFF) == 1) {
      KIT_CALL_NOADDR_WITH(127, eboot::sound_request_queue, sound_manager(), CHANNEL_MUSIC, reg(R_S1), word(reg(R_S0) + MUSIC_CONTROLLER_VOLUME));
    } else {
      KIT_CALL_NOADDR_WITH(128, eboot::sound_request_object_b, sound_manager(), CHANNEL_MUSIC, reg(R_S1), 4, word(reg(R_S0) + MUSIC_CONTROLLER_VOLUME));
    }
    mark(reg(R_S1));
  }
  goto state_exit;

  // State 12: a short fade before the fixed track.
  KIT_LABEL(0x09a642b0);
  KIT_CALL_NOADDR_WITH(130, eboot::sound_entry_set_pair_global, sound_manager(), CHANNEL_MUSIC, 4);
  set_state(13);
  goto state_exit;

  // State 13: the fixed track at full volume.
  KIT_LABEL(0x09a642d0);
  MUSIC_WAIT_FADE(140);
  KIT_CALL_NOADDR_WITH(141, eboot::sound_request_queue, sound_manager(), CHANNEL_MUSIC, TRACK_FIXED, FULL_VOLUME);
  mark(TRACK_FIXED);
  set_state(14);
  goto state_exit;

  // States 14 and 15: after the hold, fade out into the phase tracks.
  KIT_LABEL(0x09a64318);
  MUSIC_WAIT_HOLD();
  KIT_CALL_NOADDR_WITH(150, eboot::sound_entry_set_pair_global, sound_manager(), CHANNEL_MUSIC, FADE_FRAMES);
  set_state(16);
  goto state_exit;

  // State 16: the first phase track.
  KIT_LABEL(0x09a64344);
  MUSIC_WAIT_FADE(160);
  KIT_CALL_NOADDR_WITH(161, eboot::sound_request_queue, sound_manager(), CHANNEL_MUSIC, TRACK_PHASE_ONE, held_down_volume());
  mark(TRACK_PHASE_ONE);
  set_state(17);
  goto state_exit;

  // State 17: switch to the other phase track when the phase check gives -1.
  KIT_LABEL(0x09a643ac);
  KIT_CALL_NOADDR_WITH(170, eboot::record_mode46_check, word(PLAY_STATE_PTR), 1);
  if (reg(R_V0) == 0xFFFFFFFFu) {
    KIT_CALL_NOADDR_WITH(171, eboot::sound_request_queue, sound_manager(), CHANNEL_MUSIC, TRACK_PHASE_OTHER, FULL_VOLUME);
    mark(TRACK_PHASE_OTHER);
    set_state(19);
  }
  goto state_exit;

  // State 18: the other phase track first.
  KIT_LABEL(0x09a643f4);
  MUSIC_WAIT_FADE(180);
  KIT_CALL_NOADDR_WITH(181, eboot::sound_request_queue, sound_manager(), CHANNEL_MUSIC, TRACK_PHASE_OTHER, FULL_VOLUME);
  mark(TRACK_PHASE_OTHER);
  set_state(19);
  goto state_exit;

  // State 19: back to the first phase track when the phase check gives 1.
  KIT_LABEL(0x09a6443c);
  KIT_CALL_NOADDR_WITH(190, eboot::record_mode46_check, word(PLAY_STATE_PTR), 1);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(191, eboot::sound_request_queue, sound_manager(), CHANNEL_MUSIC, TRACK_PHASE_ONE, held_down_volume());
    mark(TRACK_PHASE_ONE);
    set_state(17);
  }
  goto state_exit;

  // State 20: the scene track when slot 18 holds the scene marker, else the area's music again.
  KIT_LABEL(0x09a644a0);
  reg(R_A0) = word(MUSIC_TABLE_PTR);
  reg(R_A1) = SLOT_PART0;
  KIT_CALL_NOADDR(200, eboot::sound_slot_record_track);
  if ((reg(R_V0) & 0xFFFF) == TRACK_SCENE_MARKER) {
    KIT_CALL_NOADDR_WITH(201, eboot::sound_request_queue, sound_manager(), CHANNEL_MUSIC, psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_SCENE_TRACK), psp_load_u16(AREA_MUSIC_TABLE + AREA_MUSIC_ENTRY_SIZE * area_manager_area() + AREA_MUSIC_ENTRY_VOLUME));
    set_state(0);
  } else {
    KIT_CALL_NOADDR_WITH(202, eboot::sound_record_reset, sound_manager(), CHANNEL_MUSIC);
    KIT_CALL_NOADDR_WITH(203, music_track_choose, reg(R_S0));
    KIT_CALL_NOADDR_WITH(204, variant_tracks_collect, reg(R_S0), psp_load_u16(game_state() + GAME_STATE_AREA_ID));
    KIT_CALL_NOADDR_WITH(205, music_track_resolve, reg(R_S0));
    KIT_CALL_NOADDR_WITH(206, eboot::music_parts_play, sound_manager(), SLOT_PART0, reg(R_V0) & 0xFFFF, MUSIC_CONTROLLER_NO_TRACK, MUSIC_CONTROLLER_NO_TRACK, PARTS_FLAGS);
    set_state(11);
  }

state_exit:
  KIT_LABEL(0x09a64564);  // music_state_exit
  reg(R_V1) = flags();

update_finish:
  KIT_LABEL(0x09a64568);  // music_update_finish: v1 = the flag word
  if ((reg(R_V1) & MUSIC_CONTROLLER_FLAG_DELAYED_FADE_IN) != 0) {
    const u32 c = kit::sext16(psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_FADE_IN_DELAY));
    if (kit::slt(0, c)) psp_store_u16(reg(R_S0) + MUSIC_CONTROLLER_FADE_IN_DELAY, c - 1);
    if (psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_FADE_IN_DELAY) == 0) {
      KIT_CALL_NOADDR_WITH(210, eboot::sound_request_object_d94, sound_manager(), CHANNEL_MUSIC, FADE_FRAMES, fade_in_volume());
      clear_flags(MUSIC_CONTROLLER_FLAG_DELAYED_FADE_IN);
    }
  }
  if ((flags() & MUSIC_CONTROLLER_FLAG_PHASE_FADE_IN) != 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(211, eboot::byte46_kind_switch);
    if ((reg(R_V0) & 0xFF) == 1) {
      KIT_CALL_NOADDR_WITH(212, eboot::sound_request_object_d94, sound_manager(), CHANNEL_MUSIC, FADE_FRAMES, fade_in_volume());
      clear_flags(MUSIC_CONTROLLER_FLAG_PHASE_FADE_IN);
    }
  }
  if ((word(game_state() + GAME_STATE_FLAGS) & 1) == 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(213, eboot::byte46_kind_switch);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = sound_manager();
      reg(R_A1) = VOICE_KIND;
      reg(R_A2) = VOICE_ID;
      reg(R_A3) = 1;
      KIT_CALL_NOADDR(214, eboot::voice_query_positive);
      if (reg(R_V0) != 0) {
        reg(R_A0) = sound_manager();
        reg(R_A1) = VOICE_KIND;
        reg(R_A2) = VOICE_ID;
        reg(R_A3) = 1;
        reg(R_T0) = 0;
        KIT_CALL_NOADDR(215, eboot::voice_op_by_t0);
      }
    }
  }
  KIT_FRAME_RELOAD_RA();

frame_return:
  KIT_LABEL(0x09a646e4);  // music_frame_return: ra already loaded
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a63988 music_choose_initial: no arguments; settles the new area's first request, from the
// area record's own track when the area runs a sequence and the record names one. A 16-byte
// frame, ra at +12; the record is read again from its global word after every call.
constexpr kit::frame_layout MUSIC_CHOOSE_INITIAL_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(music_choose_initial);
KIT_BODY(music_choose_initial) {
  KIT_BEGIN(music_choose_initial);
  KIT_FRAME_OPEN(MUSIC_CHOOSE_INITIAL_FRAME);
  if (event_word() == 0) {
    reg(R_A0) = word(SOUND_OBJECT_PTR);
    KIT_CALL_NOADDR(1, music_track_choose);
    reg(R_A1) = 0;
  } else {
    reg(R_A0) = word(EVENT_OBJECT_PTR);
    KIT_CALL_NOADDR(2, eboot::area_record_track_get);
    if ((reg(R_V0) & 0xFFFF) == MUSIC_CONTROLLER_NO_TRACK) {
      reg(R_A0) = word(SOUND_OBJECT_PTR);
      KIT_CALL_NOADDR(3, music_track_choose);
      reg(R_A1) = 0;
    } else {
      reg(R_A1) = reg(R_V0) & 0xFFFF;
      reg(R_A0) = word(SOUND_OBJECT_PTR);
      KIT_CALL_NOADDR(4, music_track_request);
      reg(R_A1) = 1;
    }
  }
  reg(R_A0) = word(SOUND_OBJECT_PTR);
  KIT_CALL_NOADDR(5, eboot::music_flag18_set);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a63a28 music_start_ready: no arguments; v0 = 1 when the area's music may start. A 16-byte
// frame with ra at +12, as music_choose_initial's (the routine's own frame is not described).
constexpr kit::frame_layout MUSIC_START_READY_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(music_start_ready);
KIT_BODY(music_start_ready) {
  KIT_BEGIN(music_start_ready);
  KIT_FRAME_OPEN(MUSIC_START_READY_FRAME);
  reg(R_V0) = 1;
  if (event_word() == EVENT_MUSIC_ELSEWHERE) {
    reg(R_A0) = word(SOUND_OBJECT_PTR);
    KIT_CALL_NOADDR(1, eboot::music_flag18_get);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_V0) = 0;
    } else {
      reg(R_A0) = word(EVENT_OBJECT_PTR);
      KIT_CALL_NOADDR(2, eboot::area_record_byte6_get);
      reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef MUSIC_WAIT_FADE
#undef MUSIC_WAIT_LOADING
#undef MUSIC_WAIT_HOLD

}  // namespace game::game_task
