// The start of an entered area's music: whether the track held in the stage's music slot can be
// kept, the area's variant tracks, and the reload of the music parts that changed.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/task_core/music_controller.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/event_scene_control.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 VARIANT_CHANGE_ENTRY = 8;
constexpr u32 PART_ROUTINE_COUNT = 8;
constexpr u32 STAGE_SLOT = 0x12;  // track slot of part 0; 18 + variant holds the stage's track
constexpr u32 PART1_SLOT = 0x13;
constexpr u32 PART2_SLOT = 0x14;
constexpr u32 STREAM_ENTRY = 0;
constexpr u32 EVENT_QUERY_PARTS = 1;

u32 music() { return word(SOUND_OBJECT_PTR); }
u32 sound_manager() { return word(SOUND_MANAGER_PTR); }
u32 current_area() { return psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_AREA_ID); }

// music_parts_play(SoundManager, first slot, three tracks, 0): 0xFFFF is no track.
void parts_play_args(u32 slot, u32 t1, u32 t2, u32 t3) {
  reg(R_A0) = sound_manager();
  reg(R_A1) = slot;
  reg(R_A2) = t1 & 0xFFFF;
  reg(R_A3) = t2 & 0xFFFF;
  reg(R_T0) = t3 & 0xFFFF;
  reg(R_T1) = 0;
}

}  // namespace

// 0x09a60d80 area_music_start: a0 unused (the GameTask). A The scan over the variant-change table
// keeps its cursor in t0, the current area in t1 and the found flag in v0; s0 holds the stage
// slot's track and s1 the previous request during the keep decision. The part routines are reached
// through the table at PART_ROUTINES and end in area_music_case_none (0x09a6116c, ra reloaded),
// which falls into area_music_tail (0x09a61170).
constexpr kit::frame_layout AREA_MUSIC_START_FRAME{16, {{R_RA, 0xC}, {R_S1, 0x8}, {R_S0, 0x4}}};
KIT_ENTRIES(area_music_start, inner(0x09a60e20), inner(0x09a60e3c), resume(0x09a60ef0), inner(0x09a60f70),
            inner(0x09a61014), inner(0x09a6104c), inner(0x09a61084), inner(0x09a610cc), inner(0x09a61118),
            resume(0x09a6116c), inner(0x09a61170));
KIT_BODY(area_music_start) {
  KIT_BEGIN(area_music_start);
  KIT_FRAME_OPEN(AREA_MUSIC_START_FRAME);
  reg(R_A0) = music();
  KIT_CALL_NOADDR(1, eboot::sound_record_flags_clear_30);
  reg(R_A0) = music();
  KIT_CALL_NOADDR(2, eboot::sound_record_halfword8_get);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = music();
  KIT_CALL_NOADDR(3, eboot::sound_record_halfword12_equals);
  if (reg(R_V0) == 0) {
    // Another track was chosen: the stream stops and the keep decision is skipped.
    reg(R_A0) = sound_manager();
    reg(R_A1) = STREAM_ENTRY;
    KIT_CALL_NOADDR(4, eboot::sound_record_reset);
    goto parts;
  }
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(5, eboot::area_stage_word_444);
  reg(R_A0) = sound_manager();
  reg(R_A1) = reg(R_V0) + STAGE_SLOT;
  KIT_CALL_NOADDR(6, eboot::sound_slot_track_get);
  reg(R_S0) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = music();
  KIT_CALL_NOADDR(7, eboot::sound_record_halfword32_get);
  reg(R_S1) = reg(R_V0);
  reg(R_T0) = VARIANT_CHANGE_TABLE;
  reg(R_T1) = current_area();
  reg(R_V0) = 0;
  if (psp_load_u16(reg(R_T0)) == AREA_MUSIC_VARIANT_END) goto decide;

  KIT_LABEL(0x09a60e20);  // area_music_scan: does the area have an entry?
  while (psp_load_u16(reg(R_T0)) != AREA_MUSIC_VARIANT_END) {
    if (psp_load_u16(reg(R_T0)) == reg(R_T1)) reg(R_V0) = 1;
    reg(R_T0) += VARIANT_CHANGE_ENTRY;
  }

decide:
  KIT_LABEL(0x09a60e3c);  // area_music_decide
  if (reg(R_V0) == 0 || reg(R_S1) == reg(R_S0)) goto keep;
  reg(R_A0) = sound_manager();
  reg(R_A1) = psp_load_u16(music() + MUSIC_CONTROLLER_PLAYING_TRACK);
  KIT_CALL_NOADDR(8, eboot::sound_slot_find_track);
  if (kit::slt(reg(R_V0), STAGE_SLOT)) goto keep;
  // The playing track sits in one of the stage's slots: the stage slot's track becomes the
  // request and the previous request plays.
  reg(R_A0) = sound_manager();
  reg(R_A1) = STREAM_ENTRY;
  KIT_CALL_NOADDR(9, eboot::sound_record_reset);
  psp_store_u16(music() + MUSIC_CONTROLLER_REQUESTED_TRACK, reg(R_S0));
  reg(R_A0) = music();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(10, eboot::sound_record_halfword8_set);
  goto parts;

keep:
  reg(R_A0) = sound_manager();
  reg(R_A1) = STREAM_ENTRY;
  reg(R_A2) = 1;
  KIT_CALL(0x09a60ee8, eboot::sound_slot_flag60_set);  // resumes at area_music_parts (0x09a60ef0)
parts:
  reg(R_A0) = music();
  reg(R_A1) = current_area();
  KIT_CALL_NOADDR(12, variant_tracks_collect);
  reg(R_A0) = music();
  KIT_CALL_NOADDR(13, eboot::sound_record_word36_get);
  reg(R_S0) = reg(R_V0);
  if (word(word(EVENT_OBJECT_PTR) + EVENT_SCENE_CONTROL_REQUESTED) == 1) {
    reg(R_A0) = word(EVENT_OBJECT_PTR);
    reg(R_A1) = EVENT_QUERY_PARTS;
    KIT_CALL_NOADDR(14, eboot::obj06c_query);
    if (reg(R_V0) != 0) reg(R_S0) = 1;
  }
  if (reg(R_S0) < PART_ROUTINE_COUNT) KIT_JUMP(word(PART_ROUTINES + 4 * reg(R_S0)));
  goto none;

  // Part 0 alone; during a scripted sequence the requested track itself, sized from its file.
  KIT_LABEL(0x09a60f70);  // area_music_case_0
  if (word(word(EVENT_OBJECT_PTR) + EVENT_SCENE_CONTROL_REQUESTED) != 0) {
    reg(R_A0) = music();
    KIT_CALL_NOADDR(15, eboot::sound_record_halfword12_get);
    reg(R_S0) = reg(R_V0) & 0xFFFF;
    reg(R_A0) = word(FILE_SYSTEM_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_TO_NOADDR(16, word(word(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SIZE));
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = sound_manager();
    reg(R_A1) = STAGE_SLOT;
    KIT_CALL_NOADDR(17, eboot::sound_slot_size_set);
    reg(R_A0) = sound_manager();
    reg(R_A1) = STAGE_SLOT;
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = 1;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(18, eboot::sound_record_update);
  } else {
    reg(R_A0) = music();
    KIT_CALL_NOADDR(19, music_track_resolve);
    parts_play_args(STAGE_SLOT, reg(R_V0), MUSIC_CONTROLLER_NO_TRACK, MUSIC_CONTROLLER_NO_TRACK);
    KIT_CALL_NOADDR(20, eboot::music_parts_play);
  }
  goto none;

  KIT_LABEL(0x09a61014);  // area_music_case_1: part 1
  reg(R_A0) = music();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(21, eboot::music_record_variant_track);
  parts_play_args(PART1_SLOT, reg(R_V0), MUSIC_CONTROLLER_NO_TRACK, MUSIC_CONTROLLER_NO_TRACK);
  KIT_CALL_NOADDR(22, eboot::music_parts_play);
  goto none;

  KIT_LABEL(0x09a6104c);  // area_music_case_2: part 2
  reg(R_A0) = music();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(23, eboot::music_record_variant_track);
  parts_play_args(PART2_SLOT, reg(R_V0), MUSIC_CONTROLLER_NO_TRACK, MUSIC_CONTROLLER_NO_TRACK);
  KIT_CALL_NOADDR(24, eboot::music_parts_play);
  goto none;

  KIT_LABEL(0x09a61084);  // area_music_case_01: parts 0 and 1
  reg(R_A0) = music();
  KIT_CALL_NOADDR(25, music_track_resolve);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = music();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(26, eboot::music_record_variant_track);
  parts_play_args(STAGE_SLOT, reg(R_S0), reg(R_V0), MUSIC_CONTROLLER_NO_TRACK);
  KIT_CALL_NOADDR(27, eboot::music_parts_play);
  goto none;

  KIT_LABEL(0x09a610cc);  // area_music_case_12: parts 1 and 2
  reg(R_A0) = music();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(28, eboot::music_record_variant_track);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = music();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(29, eboot::music_record_variant_track);
  parts_play_args(PART1_SLOT, reg(R_S0), reg(R_V0), MUSIC_CONTROLLER_NO_TRACK);
  KIT_CALL_NOADDR(30, eboot::music_parts_play);
  goto none;

  KIT_LABEL(0x09a61118);  // area_music_case_012: all three parts in one request
  reg(R_A0) = music();
  KIT_CALL_NOADDR(31, music_track_resolve);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = music();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(32, eboot::music_record_variant_track);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = music();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(33, eboot::music_record_variant_track);
  parts_play_args(STAGE_SLOT, reg(R_S0), reg(R_S1), reg(R_V0));
  KIT_CALL(0x09a61164, eboot::music_parts_play);  // resumes at area_music_case_none (0x09a6116c)
none:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a61170);  // area_music_tail
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
