// The choice of the background-music track: the pick by the area's actors and mode, the task's
// own area track table, the per-area table with its variant overrides, and the choice that
// settles the controller's request, volume and state.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_core/area_ids.h"
#include "game/game_task/task_core/music_controller.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_TRACK_ENTRIES = 15;
constexpr u32 MODE_ONE = 1;
constexpr u32 KIND_MODE_ONE = 0x37;
constexpr u32 AREA_KIND_OVERRIDE = 0x109;
constexpr u32 TRACK_KIND_OVERRIDE = 0x19E9;
constexpr u32 NO_TRACK = 0xFFFF;

constexpr u32 AREA_TRACK_ENTRY = 6;

constexpr u32 PLAY_STATUS_FLAGS = 0x28;
constexpr u32 PLAY_STATUS_FIXED_TRACK = 0x800;
constexpr u32 PLAY_STATUS_PICKED_TRACK = 0x400;
constexpr u32 TRACK_FIXED = 0x19D4;
constexpr u32 TRACK_MODE_ONE = 0x18FB;
constexpr u32 TRACK_MODE_OTHER = 0x18FD;
constexpr u32 STATE_PLAY = 0;
constexpr u32 STATE_MODE_ONE = 0x11;
constexpr u32 STATE_MODE_OTHER = 0x13;
constexpr u32 FULL_VOLUME = 127;
constexpr u32 MUSIC_FLAG_FROM_AREA_TABLE = 0x1;
constexpr u32 MUSIC_FLAG_ALTERNATE = 0x80;

u32 current_area() { return psp_load_u16(game_state() + GAME_STATE_AREA_ID); }
u32 slot_actor(u32 i) { return word(word(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * i); }

u32 mode_one_track(bool kind_present, u32 canonical) {
  if (kind_present) return canonical == 12 ? 0x19E3 : 0x19E2;
  if (canonical == 12) return 0x19C9;
  if (canonical == 11 || canonical == 28) return 0x19D2;
  if (canonical == 30 || canonical == 14) return 0x19D1;
  return 0x19CA;
}

}  // namespace

// 0x09a648f0 area_track_pick: a0 not read; v0 = the track for the area. A leaf: t0 = b, t1 the
// actor slot, t2 the actor, t3 the kind table entry. Entries: 0x09a64968 the actor loop,
// 0x09a649a0 the kind table loop, 0x09a649e4 the step to the next actor, 0x09a649f4 the fallback,
// 0x09a64a18 mode 1, 0x09a64a28 its actor loop, 0x09a64c14 the return.
KIT_ENTRIES(area_track_pick, inner(0x09a64968), inner(0x09a649a0), inner(0x09a649e4), inner(0x09a649f4),
            inner(0x09a64a18), inner(0x09a64a28), inner(0x09a64c14));
KIT_BODY(area_track_pick) {
  KIT_BEGIN(area_track_pick);
  reg(R_T0) = psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER);
  reg(R_T4) = psp_load_u16(MAP_VARIANT_TABLE + 2 * reg(R_T0));
  if (reg(R_T4) == NO_TRACK) reg(R_T4) = reg(R_T0);
  if (reg(R_T4) == MODE_ONE) goto mode_one;
  reg(R_T1) = 0;
  KIT_LABEL(0x09a64968);
  while (reg(R_T1) < TASK_ACTOR_SLOTS_COUNT) {
    reg(R_T2) = slot_actor(reg(R_T1));
    if (reg(R_T2) != 0) {
      reg(R_T3) = 0;
      KIT_LABEL(0x09a649a0);
      while (reg(R_T3) < KIND_TRACK_ENTRIES) {
        if (psp_load_u16(KIND_TRACK_TABLE + 4 * reg(R_T3)) == psp_load_u8(reg(R_T2) + GAME_ACTOR_KIND_BYTE)) {
          reg(R_V0) = current_area() == AREA_KIND_OVERRIDE ? TRACK_KIND_OVERRIDE
                                                            : psp_load_u16(KIND_TRACK_TABLE + 4 * reg(R_T3) + 2);
          if (reg(R_V0) != NO_TRACK) goto done;
          break;
        }
        reg(R_T3) += 1;
      }
    }
    KIT_LABEL(0x09a649e4);
    reg(R_T1) += 1;
  }
  KIT_LABEL(0x09a649f4);
  reg(R_V0) = psp_load_u16(FALLBACK_TRACKS + 2 * reg(R_T0));
  goto done;
mode_one:
  KIT_LABEL(0x09a64a18);
  reg(R_T1) = 0;
  reg(R_T2) = 0;  // 1 once an actor of kind 0x37 is found
  KIT_LABEL(0x09a64a28);
  while (reg(R_T1) < TASK_ACTOR_SLOTS_COUNT) {
    if (slot_actor(reg(R_T1)) != 0 && psp_load_u8(slot_actor(reg(R_T1)) + GAME_ACTOR_KIND_BYTE) == KIND_MODE_ONE) {
      reg(R_T2) = 1;
      break;
    }
    reg(R_T1) += 1;
  }
  {
    const u32 area = current_area();
    reg(R_V0) = mode_one_track(reg(R_T2) != 0, area == AREA_NONE ? AREA_NONE : area_canonical_id(area));
  }
done:
  KIT_LABEL(0x09a64c14);
  KIT_RETURN();
  KIT_END();
}

// 0x09a646f8 area_track_table_lookup: a0 = MusicController; v0 = the current area's track in the
// task's area track table (its volume into +0x10), or 0xFFFF. A leaf: t0 walks the table.
// Entries: 0x09a6472c the search loop, 0x09a647b4 the return.
KIT_ENTRIES(area_track_table_lookup, inner(0x09a6472c), inner(0x09a647b4));
KIT_BODY(area_track_table_lookup) {
  KIT_BEGIN(area_track_table_lookup);
  reg(R_V0) = NO_TRACK;
  reg(R_T0) = AREA_TRACK_TABLE;
  if (psp_load_u16(reg(R_T0) + 2) != NO_TRACK) {
    KIT_LABEL(0x09a6472c);
    while (psp_load_u16(reg(R_T0)) != current_area()) {
      reg(R_T0) += AREA_TRACK_ENTRY;
      if (psp_load_u16(reg(R_T0) + 2) == NO_TRACK) goto done;
    }
    if (psp_load_u8(game_state() + GAME_STATE_MESSAGE_VARIANT) != 0) {
      psp_store_u32(reg(R_A0) + MUSIC_CONTROLLER_FLAGS, word(reg(R_A0) + MUSIC_CONTROLLER_FLAGS) | MUSIC_FLAG_ALTERNATE);
    } else {
      psp_store_u32(reg(R_A0) + MUSIC_CONTROLLER_VOLUME, psp_load_u16(reg(R_T0) + 4));
      reg(R_V0) = psp_load_u16(reg(R_T0) + 2);
    }
  }
done:
  KIT_LABEL(0x09a647b4);
  KIT_RETURN();
  KIT_END();
}

// 0x09a64f58 music_track_from_area_table: a0 = MusicController; the request and volume from the
// per-area table, overridden by the current area's entry for the area variant. A leaf: t0 walks
// the variant table. Entries: 0x09a64fd8 the variant search loop, 0x09a65010 the return.
KIT_ENTRIES(music_track_from_area_table, inner(0x09a64fd8), inner(0x09a65010));
KIT_BODY(music_track_from_area_table) {
  KIT_BEGIN(music_track_from_area_table);
  psp_store_u16(reg(R_A0) + MUSIC_CONTROLLER_PREVIOUS_REQUEST, psp_load_u16(reg(R_A0) + MUSIC_CONTROLLER_REQUESTED_TRACK));
  reg(R_T1) = AREA_MUSIC_TABLE + AREA_MUSIC_ENTRY_SIZE * psp_load_u16(word(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER);
  psp_store_u16(reg(R_A0) + MUSIC_CONTROLLER_REQUESTED_TRACK, psp_load_u16(reg(R_T1)));
  psp_store_u32(reg(R_A0) + MUSIC_CONTROLLER_VOLUME, psp_load_u16(reg(R_T1) + AREA_MUSIC_ENTRY_VOLUME));
  reg(R_T0) = VARIANT_TRACK_TABLE;
  if (psp_load_u8(reg(R_A0) + MUSIC_CONTROLLER_VARIANT) != 0 && psp_load_u16(reg(R_T0)) != AREA_MUSIC_VARIANT_END) {
    KIT_LABEL(0x09a64fd8);
    while (psp_load_u16(reg(R_T0)) != AREA_MUSIC_VARIANT_END) {
      if (psp_load_u16(reg(R_T0)) == current_area() &&
          psp_load_u16(reg(R_T0) + AREA_MUSIC_VARIANT_VARIANT) == psp_load_u8(reg(R_A0) + MUSIC_CONTROLLER_VARIANT)) {
        psp_store_u16(reg(R_A0) + MUSIC_CONTROLLER_REQUESTED_TRACK, psp_load_u16(reg(R_T0) + AREA_MUSIC_VARIANT_TRACK));
        psp_store_u32(reg(R_A0) + MUSIC_CONTROLLER_VOLUME, psp_load_u8(reg(R_T0) + AREA_MUSIC_VARIANT_VOLUME));
        break;
      }
      reg(R_T0) += AREA_MUSIC_VARIANT_SIZE;
    }
  }
  KIT_LABEL(0x09a65010);
  KIT_RETURN();
  KIT_END();
}

// 0x09a647c0 music_track_choose: a0 = MusicController; settles the requested track, volume and
// state code, and marks the variant handled. The controller in s0.
constexpr kit::frame_layout MUSIC_TRACK_CHOOSE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(music_track_choose) {
  KIT_BEGIN(music_track_choose);
  KIT_FRAME_OPEN(MUSIC_TRACK_CHOOSE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::record_mode46_check);
  if (reg(R_V0) != 0) {
    const u32 track = reg(R_V0) == 1 ? TRACK_MODE_ONE : TRACK_MODE_OTHER;
    psp_store_u16(reg(R_S0) + MUSIC_CONTROLLER_REQUESTED_TRACK, track);
    if (psp_load_u16(reg(R_S0) + MUSIC_CONTROLLER_PLAYING_TRACK) != track)
      psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_STATE, reg(R_V0) == 1 ? STATE_MODE_ONE : STATE_MODE_OTHER);
    psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_VOLUME, FULL_VOLUME);
  } else if ((word(word(PLAY_STATE_PTR) + PLAY_STATUS_FLAGS) & PLAY_STATUS_FIXED_TRACK) != 0) {
    psp_store_u16(reg(R_S0) + MUSIC_CONTROLLER_REQUESTED_TRACK, TRACK_FIXED);
    psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_VOLUME, FULL_VOLUME);
    psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_STATE, STATE_PLAY);
  } else if ((word(word(PLAY_STATE_PTR) + PLAY_STATUS_FLAGS) & PLAY_STATUS_PICKED_TRACK) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, area_track_pick);
    psp_store_u16(reg(R_S0) + MUSIC_CONTROLLER_REQUESTED_TRACK, reg(R_V0));
    psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_VOLUME, FULL_VOLUME);
    psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_STATE, STATE_PLAY);
  } else if ((word(reg(R_S0) + MUSIC_CONTROLLER_FLAGS) & MUSIC_FLAG_FROM_AREA_TABLE) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, music_track_from_area_table);
    psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_STATE, STATE_PLAY);
  } else {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, area_track_table_lookup);
    if ((reg(R_V0) & 0xFFFF) != NO_TRACK) {
      psp_store_u16(reg(R_S0) + MUSIC_CONTROLLER_REQUESTED_TRACK, reg(R_V0));
      psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_FLAGS, word(reg(R_S0) + MUSIC_CONTROLLER_FLAGS) | MUSIC_FLAG_FROM_AREA_TABLE);
    } else {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, music_track_from_area_table);
    }
    psp_store_u32(reg(R_S0) + MUSIC_CONTROLLER_STATE, STATE_PLAY);
  }
  psp_store_u8(reg(R_S0) + MUSIC_CONTROLLER_VARIANT_HANDLED, psp_load_u8(reg(R_S0) + MUSIC_CONTROLLER_VARIANT));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
