// The music code's reading of the area: how engaged play in it is, the sound of a change of area
// variant, the area's variant tracks with the part-0 track they leave, and the check of which
// music slots must be reloaded for the next area.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/music_controller.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 PLAY_STATUS_FLAGS = 0x28;
constexpr u32 PLAY_STATUS_NO_ENGAGEMENT = 0x600;  // bits 0x200 and 0x400

// Actor and player fields the engagement rating reads.
constexpr u32 ACTOR_ACTION_PASSIVE = 5;
constexpr u32 ACTOR_MOTION_ENGAGED = 0x20;
constexpr u32 ACTOR_KIND_ENGAGES = 0x1;  // in ACTOR_KIND_PARAMS_FLAGS
constexpr u32 KIND_CALMING_A = 15;
constexpr u32 KIND_CALMING_B = 45;
constexpr u32 KIND_NEVER = 29;
constexpr u32 KIND_MOTION_KEYED = 59;
constexpr u32 PLAYER_SLOTS = 4;

constexpr u32 AREA_SOUND_ENTRY = 8;
constexpr u32 CHANGE_ENTRY = 4;  // {u8 before, u8 after, u8 bank, u8 number}, before 0xFF ends
constexpr u32 CHANGE_END = 0xFF;
constexpr u32 CHANGE_SOUND_T0 = 0xE0;

constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 AREA_SHORT_VARIANTS_A = 0x97;
constexpr u32 AREA_SHORT_VARIANTS_B = 0x10;
constexpr u32 AREA_FULL_RELOAD = 1;

constexpr u32 SLOT_PART0 = 0x12;
constexpr u32 SLOT_PART1 = 0x13;
constexpr u32 SLOT_PART2 = 0x14;

u32 current_area() { return psp_load_u16(game_state() + GAME_STATE_AREA_ID); }
bool short_variant_area(u32 area) { return area == AREA_SHORT_VARIANTS_A || area == AREA_SHORT_VARIANTS_B; }

}  // namespace

// 0x09a64c20 area_engagement_level: a0 not read; v0 = 2 when an actor of the area engages, 1 when a
// player in it is engaged, else 0. s0 is the loop index; s1 is set once an actor of kind 59 was
// seen. Entries: 0x09a64cd8 the actor loop, 0x09a64dd4 the player loop, 0x09a64e34 the shared exit.
constexpr kit::frame_layout AREA_ENGAGEMENT_LEVEL_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(area_engagement_level, inner(0x09a64cd8), inner(0x09a64dd4), inner(0x09a64e34));
KIT_BODY(area_engagement_level) {
  KIT_BEGIN(area_engagement_level);
  KIT_FRAME_OPEN(AREA_ENGAGEMENT_LEVEL_FRAME);
  reg(R_V0) = 0;
  if (psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) != 0) goto done;
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(2, eboot::stage_param_by_area);
  // The local player is there during play; without one the rating goes on as if it stood elsewhere.
  if (reg(R_S0) != 0 && psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) == reg(R_V0)) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_V0) = 0;
  if ((word(word(PLAY_STATE_PTR) + PLAY_STATUS_FLAGS) & PLAY_STATUS_NO_ENGAGEMENT) != 0) goto done;
  reg(R_S1) = 0;
  reg(R_S0) = 0;
  KIT_LABEL(0x09a64cd8);
  while (reg(R_S0) < TASK_ACTOR_SLOTS_COUNT) {
    const u32 actor = word(word(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S0));
    reg(R_S0) += 1;
    if (actor == 0) continue;
    const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
    if (kind == KIND_CALMING_A || kind == KIND_CALMING_B) {
      reg(R_V0) = 0;
      goto done;
    }
    if (kind == KIND_MOTION_KEYED) reg(R_S1) = 1;
    const bool accepted =
        (psp_load_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_FLAGS) & ACTOR_KIND_ENGAGES) != 0 &&
        psp_load_u8(actor + GAME_ACTOR_ACTION_SET) != ACTOR_ACTION_PASSIVE && psp_load_u8(actor + GAME_ACTOR_STATUS) == 1 &&
        psp_load_u16(actor + GAME_ACTOR_AREA) == current_area() && kind != KIND_NEVER;
    if (accepted && (kind != KIND_MOTION_KEYED || (word(actor + GAME_ACTOR_MOTION_FLAGS) & ACTOR_MOTION_ENGAGED) != 0)) {
      reg(R_V0) = 2;
      goto done;
    }
  }
  reg(R_V0) = 0;
  if (reg(R_S1) != 0) goto done;
  reg(R_S0) = 0;
  KIT_LABEL(0x09a64dd4);
  while (reg(R_S0) < PLAYER_SLOTS) {
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(3, eboot::player_table_get);
    if (reg(R_V0) != 0 && psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_LATCH_VALUE) != 0 &&
        psp_load_u16(reg(R_V0) + GAME_ACTOR_AREA) == current_area()) {
      reg(R_V0) = 1;
      goto done;
    }
    reg(R_S0) += 1;
  }
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x09a64e34);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a64eb0 variant_change_sound_play: a0 = MusicController, a1 = area id; plays the area's sound
// for the variant change +0x1A -> +0x19, if it lists one. The frame holds the request's ninth
// argument at +0. t8 walks the area table, t9 the change list. Entries: 0x09a64ec8 the area table
// loop, 0x09a64ee4 the change list loop, 0x09a64f50 the exit.
constexpr kit::frame_layout VARIANT_CHANGE_SOUND_PLAY_FRAME{32, {{R_RA, 0x1C}}};
KIT_ENTRIES(variant_change_sound_play, inner(0x09a64ec8), inner(0x09a64ee4), inner(0x09a64f50));
KIT_BODY(variant_change_sound_play) {
  KIT_BEGIN(variant_change_sound_play);
  KIT_FRAME_OPEN(VARIANT_CHANGE_SOUND_PLAY_FRAME);
  reg(R_A1) &= 0xFFFF;
  reg(R_T8) = VARIANT_CHANGE_TABLE;
  KIT_LABEL(0x09a64ec8);
  while (psp_load_u16(reg(R_T8)) != NO_AREA && psp_load_u16(reg(R_T8)) != reg(R_A1)) reg(R_T8) += AREA_SOUND_ENTRY;
  if (psp_load_u16(reg(R_T8)) == NO_AREA) goto done;
  reg(R_T9) = word(reg(R_T8) + 4);
  KIT_LABEL(0x09a64ee4);
  while (psp_load_u8(reg(R_T9)) != CHANGE_END) {
    if (psp_load_u8(reg(R_T9)) == psp_load_u8(reg(R_A0) + MUSIC_CONTROLLER_VARIANT_HANDLED) &&
        psp_load_u8(reg(R_T9) + 1) == psp_load_u8(reg(R_A0) + MUSIC_CONTROLLER_VARIANT)) {
      reg(R_A1) = psp_load_u8(reg(R_T9) + 2);
      reg(R_A2) = psp_load_u8(reg(R_T9) + 3);
      reg(R_A0) = word(SOUND_MANAGER_PTR);
      reg(R_A3) = 0;
      reg(R_T0) = CHANGE_SOUND_T0;
      reg(R_T1) = 1;
      reg(R_T2) = 0;
      reg(R_T3) = 0;
      psp_store_u32(reg(R_SP) + 0, 0);
      KIT_CALL_NOADDR(1, eboot::sound_effect_request);
      goto done;
    }
    reg(R_T9) += CHANGE_ENTRY;
  }
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a64f50);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a65018 variant_tracks_collect: a0 = MusicController, a1 = area id; the area's variant
// tracks into +0x1C and +0x1E (0xFFFF none). t0 walks the table, t1 is the next part field.
// Entry 0x09a65040: the table loop.
KIT_ENTRIES(variant_tracks_collect, inner(0x09a65040));
KIT_BODY(variant_tracks_collect) {
  KIT_BEGIN(variant_tracks_collect);
  reg(R_A1) &= 0xFFFF;
  psp_store_u16(reg(R_A0) + MUSIC_CONTROLLER_VARIANT_TRACK_2, MUSIC_CONTROLLER_NO_TRACK);
  psp_store_u16(reg(R_A0) + MUSIC_CONTROLLER_VARIANT_TRACK_1, MUSIC_CONTROLLER_NO_TRACK);
  reg(R_T0) = VARIANT_TRACK_TABLE;
  reg(R_T1) = reg(R_A0) + MUSIC_CONTROLLER_VARIANT_TRACK_1;
  KIT_LABEL(0x09a65040);
  while (psp_load_u16(reg(R_T0)) != NO_AREA) {
    if (psp_load_u16(reg(R_T0)) == reg(R_A1) && reg(R_T1) <= reg(R_A0) + MUSIC_CONTROLLER_VARIANT_TRACK_2) {
      psp_store_u16(reg(R_T1), psp_load_u16(reg(R_T0) + AREA_MUSIC_VARIANT_TRACK));
      reg(R_T1) += 2;
    }
    reg(R_T0) += AREA_MUSIC_VARIANT_SIZE;
  }
  if ((word(reg(R_A0) + MUSIC_CONTROLLER_FLAGS) & MUSIC_CONTROLLER_FLAG_FULL_VARIANTS) == 0 && short_variant_area(reg(R_A1)) &&
      psp_load_u8(game_state() + GAME_STATE_MESSAGE_VARIANT) == 0)
    psp_store_u16(reg(R_A0) + MUSIC_CONTROLLER_VARIANT_TRACK_2, MUSIC_CONTROLLER_NO_TRACK);
  KIT_RETURN();
  KIT_END();
}

// 0x09a650d8 music_track_resolve: a0 = MusicController; v0 = the requested track, or the base
// track of the area manager's area when the request is one of the variant tracks. a0 walks the
// two variant fields; entry 0x09a650f8 is that loop.
KIT_ENTRIES(music_track_resolve, inner(0x09a650f8));
KIT_BODY(music_track_resolve) {
  KIT_BEGIN(music_track_resolve);
  reg(R_T0) = psp_load_u16(reg(R_A0) + MUSIC_CONTROLLER_REQUESTED_TRACK);
  reg(R_V0) = reg(R_T0);
  reg(R_T1) = reg(R_A0) + 4;  // raw: the end of the walk: two fields
  KIT_LABEL(0x09a650f8);
  while (reg(R_A0) != reg(R_T1)) {
    if (psp_load_u16(reg(R_A0) + MUSIC_CONTROLLER_VARIANT_TRACK_1) == reg(R_T0))
      reg(R_V0) = area_base_track(psp_load_u16(word(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER));
    reg(R_A0) += 2;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09a65130 music_slot_check: a0 = MusicController, a1 = the area about to be entered; sets the
// reload bits +0x24 for the music parts whose slot does not already hold the area's track. The area
// in s2, the controller in s0; s1 holds the slot's track across the collection.
constexpr kit::frame_layout FRAME_OF_MUSIC_SLOT_CHECK{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(music_slot_check) {
  KIT_BEGIN(music_slot_check);
  KIT_FRAME_OPEN(FRAME_OF_MUSIC_SLOT_CHECK);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFFFF;
  psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_RELOAD, 0);
  {
    const u32 area = current_area();
    const u32 flags = word(reg(R_S0) + MUSIC_CONTROLLER_FLAGS);
    if (short_variant_area(area) && (flags & MUSIC_CONTROLLER_FLAG_SHORT_AREA_LOADED) == 0)
      psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_RELOAD, MUSIC_CONTROLLER_RELOAD_ALL);
    if (area == AREA_FULL_RELOAD && (flags & MUSIC_CONTROLLER_FLAG_AREA_LOADED) == 0)
      psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_RELOAD, MUSIC_CONTROLLER_RELOAD_ALL);
    psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_FLAGS, flags | MUSIC_CONTROLLER_FLAGS_SLOTS_CHECKED);
  }
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  reg(R_A1) = SLOT_PART0;
  KIT_CALL_NOADDR(1, eboot::sound_slot_track_get);
  if (reg(R_V0) != area_base_track(reg(R_S2)))
    psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_RELOAD, word(reg(R_S0) + MUSIC_CONTROLLER_RELOAD) | 1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, variant_tracks_collect);
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  reg(R_A1) = SLOT_PART1;
  KIT_CALL_NOADDR(3, eboot::sound_slot_track_get);
  reg(R_S1) = psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_VARIANT_TRACK_1);
  if (reg(R_S1) != MUSIC_CONTROLLER_NO_TRACK && reg(R_S1) != reg(R_V0))
    psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_RELOAD, word(reg(R_S0) + MUSIC_CONTROLLER_RELOAD) | 2);
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  reg(R_A1) = SLOT_PART2;
  KIT_CALL_NOADDR(4, eboot::sound_slot_track_get);
  reg(R_S1) = psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_VARIANT_TRACK_2);
  if (reg(R_S1) != MUSIC_CONTROLLER_NO_TRACK && reg(R_S1) != reg(R_V0))
    psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_RELOAD, word(reg(R_S0) + MUSIC_CONTROLLER_RELOAD) | 4);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
