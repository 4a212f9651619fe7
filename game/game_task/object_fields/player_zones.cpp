// The player character's ties to the current area, refreshed every frame: the zone that holds the
// player, its area point, the ground attributes under it (the ground lock and the status kind the
// condition update applies) and the flag that a listed roster actor stands near. Main thread only.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/stage_desc_entry.h"
#include "game_records/eboot/stage_descriptor.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {


constexpr u32 GROUND_ATTR_LOCK = 0x08;           // in byte 0
constexpr u32 GROUND_ATTR_STATUS = 0x03;         // in byte 1

constexpr u32 ZONE_KIND_WIDE = 23;
constexpr u32 FLAG_WIDE_REACH = 0x80000;         // ModelObject flag that widens a kind-23 zone
constexpr f32 ZONE_WIDE_BONUS = 30.0f, ZONE_HEIGHT_BAND = 50.0f;

constexpr u32 SIZE_CLASS_SMALL = 3;
constexpr f32 NEAR_HEIGHT_GATE = 100.0f, NEAR_RADIUS_SMALL = 300.0f, NEAR_RADIUS_LARGE = 500.0f;

// The current area's record, from the area object's descriptor slot: a0 = the area object, v0 =
// the record (0 for none).
#define CURRENT_AREA_RECORD(N)                   \
  reg(R_A0) = word(word(AREA_MANAGER_PTR));      \
  KIT_CALL_TO_NOADDR(N, word(word(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR))

}  // namespace

// 0x09a6e638 player_zone_lookup: a0 = player. Records in current_zone the first zone of the current
// area that holds the player (within 50 of its height, on or inside its radius; kind 23 reaches 30
// further with flag 0x80000), 0 when none does. The index in s0, the record in s1, the player in
// s2, 30.0 in f20, 50.0 in f21, the distance in f22. Entries: 0x09a6e6c4 the loop head (f2 = the
// record's centre y), 0x09a6e7a0 the exit, 0x09a6e7a4 the shared exit after ra is reloaded.
constexpr kit::frame_layout PLAYER_ZONE_LOOKUP_FRAME{
    48, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}, {kit::float_reg(20), 16}, {kit::float_reg(21), 20},
         {kit::float_reg(22), 24}}};
KIT_ENTRIES(player_zone_lookup, inner(0x09a6e6c4), inner(0x09a6e7a0), inner(0x09a6e7a4));
KIT_BODY(player_zone_lookup) {
  KIT_BEGIN(player_zone_lookup);
  KIT_FRAME_OPEN(PLAYER_ZONE_LOOKUP_FRAME);
  reg(R_S2) = reg(R_A0);
  psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_SPOT, 0);
  CURRENT_AREA_RECORD(1);
  reg(R_S1) = word(reg(R_V0) + STAGE_DESCRIPTOR_ENTRIES);
  if (reg(R_S1) == 0) goto exit;
  CURRENT_AREA_RECORD(2);
  if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_ENTRY_COUNT))) < 1) goto exit;
  reg(R_S0) = 0;
  freg(20) = ZONE_WIDE_BONUS;
  freg(21) = ZONE_HEIGHT_BAND;
  for (;;) {
    freg(2) = psp_load_float(reg(R_S1) + STAGE_DESC_ENTRY_POSITION + 4);
    KIT_LABEL(0x09a6e6c4);
    {
      const f32 y = psp_load_float(reg(R_S2) + PLAYER_CHARACTER_Y);
      if (y < freg(2) - freg(21) || !(y < freg(2) + freg(21))) goto next;
      const f32 dx = psp_load_float(reg(R_S2) + PLAYER_CHARACTER_POSITION_QUAD) - psp_load_float(reg(R_S1) + STAGE_DESC_ENTRY_POSITION);
      const f32 dz = psp_load_float(reg(R_S2) + PLAYER_CHARACTER_Z) - psp_load_float(reg(R_S1) + STAGE_DESC_ENTRY_POSITION + 8);
      freg(22) = std::sqrt(dx * dx + dz * dz);
    }
    if (psp_load_u16(reg(R_S1) + STAGE_DESC_ENTRY_KIND) == ZONE_KIND_WIDE) {
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = FLAG_WIDE_REACH;
      KIT_CALL_NOADDR(3, eboot::actor_flag_mask_test);
      if (reg(R_V0) != 0) freg(22) = freg(22) - freg(20);
    }
    if (freg(22) <= psp_load_float(reg(R_S1) + STAGE_DESC_ENTRY_RADIUS)) {
      psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_SPOT, reg(R_S1));
      goto exit;
    }
  next:
    reg(R_S0) = kit::add(reg(R_S0), 1);
    reg(R_S1) = kit::add(reg(R_S1), STAGE_DESC_ENTRY_SIZE);
    CURRENT_AREA_RECORD(4);
    if (!kit::slt(reg(R_S0), kit::sext8(psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_ENTRY_COUNT)))) goto exit;
  }
exit:
  KIT_LABEL(0x09a6e7a0);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a6e7a4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a6e7c8 player_area_refresh: a0 = player. The area point, then the ground lock and the ground
// status kind. The player in s0.
constexpr kit::frame_layout PLAYER_AREA_REFRESH_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(player_area_refresh) {
  KIT_BEGIN(player_area_refresh);
  KIT_FRAME_OPEN(PLAYER_AREA_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::area_point_lookup);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, player_ground_lock_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, player_ground_status_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6e800 player_ground_lock_update: a0 = player. ground_lock from bit 3 of byte 0 of the ground
// attribute entry under the player; unchanged without an area manager or a current record. The
// player in s0.
constexpr kit::frame_layout PLAYER_GROUND_LOCK_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(player_ground_lock_update) {
  KIT_BEGIN(player_ground_lock_update);
  if (word(word(AREA_MANAGER_PTR)) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(PLAYER_GROUND_LOCK_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  CURRENT_AREA_RECORD(1);
  if (reg(R_V0) != 0) {
    const u32 entry = word(reg(R_V0) + STAGE_DESCRIPTOR_GROUND_ATTR_TABLE) + 4 * psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GROUND_CONTACT);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_GROUND_LOCK, (psp_load_u8(entry) & GROUND_ATTR_LOCK) != 0 ? 1 : 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6e878 player_ground_status_update: a0 = player. area_status_kind from bits 0-1 of byte 1 of
// the ground attribute entry under the player; unchanged without an area manager or a current
// record. The player in s0.
constexpr kit::frame_layout PLAYER_GROUND_STATUS_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(player_ground_status_update) {
  KIT_BEGIN(player_ground_status_update);
  if (word(word(AREA_MANAGER_PTR)) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(PLAYER_GROUND_STATUS_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  CURRENT_AREA_RECORD(1);
  if (reg(R_V0) != 0) {
    const u32 entry = word(reg(R_V0) + STAGE_DESCRIPTOR_GROUND_ATTR_TABLE) + 4 * psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GROUND_CONTACT);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_AREA_STATUS_KIND, psp_load_u8(entry + 1) & GROUND_ATTR_STATUS);  // raw: byte 1 of the 4-byte ground attribute entry
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6e8e0 player_near_actor_flag_update: a0 = player. Sets action flag 0x100 while a listed
// roster actor of size class 3 (within 300) or above (within 500) stands near the player
// horizontally and less than 300 below it; clears it otherwise, and at once in the restricted
// mode or more than 100 above the ground. No frame. The loop head 0x09a6e944 runs with a0 the
// player, a1 = 3, a3 the roster, t2 the slot, t0 = 4 x the slot, f1 = 500.0, f5 the player's y
// and f6 = 300.0; 0x09a6ea24 is the return.
KIT_ENTRIES(player_near_actor_flag_update, inner(0x09a6e944), inner(0x09a6ea24));
KIT_BODY(player_near_actor_flag_update) {
  KIT_BEGIN(player_near_actor_flag_update);
  if (psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_SPECIAL_STANCE) != 0) goto clear;
  freg(5) = psp_load_float(reg(R_A0) + PLAYER_CHARACTER_Y);
  if (freg(5) - psp_load_float(reg(R_A0) + PLAYER_CHARACTER_FLOOR_HEIGHT) > NEAR_HEIGHT_GATE) goto clear;
  reg(R_A3) = word(TASK_ACTOR_SLOTS_PTR);
  // No roster: nothing is near (its slots are not read at address 0).
  if (reg(R_A3) == 0) goto clear;
  reg(R_A1) = SIZE_CLASS_SMALL;
  reg(R_T2) = 0;
  reg(R_T0) = 0;
  freg(1) = NEAR_RADIUS_LARGE;
  freg(6) = NEAR_RADIUS_SMALL;
  for (;;) {
    KIT_LABEL(0x09a6e944);
    {
      const u32 actor = word(reg(R_A3) + TASK_ACTOR_SLOTS_ACTORS + reg(R_T0));
      if (actor != 0 && (word(actor + GAME_ACTOR_FLAGS) & GAME_ACTOR_LISTED) != 0 &&
          psp_load_u8(actor + GAME_ACTOR_WEIGHT) >= reg(R_A1)) {
        const f32 r = psp_load_u8(actor + GAME_ACTOR_WEIGHT) == reg(R_A1) ? freg(6) : freg(1);
        const f32 dx = psp_load_float(reg(R_A0) + PLAYER_CHARACTER_POSITION_QUAD) - psp_load_float(actor + GAME_ACTOR_POSITION);
        const f32 dz = psp_load_float(reg(R_A0) + PLAYER_CHARACTER_Z) - psp_load_float(actor + GAME_ACTOR_POSITION_Z);
        if (dx * dx + dz * dz <= r * r && freg(5) - psp_load_float(actor + GAME_ACTOR_POSITION_Y) < freg(6)) {
          psp_store_u32(reg(R_A0) + PLAYER_CHARACTER_ACTION_FLAGS, word(reg(R_A0) + PLAYER_CHARACTER_ACTION_FLAGS) | PLAYER_CHARACTER_ACT_NEAR_ACTOR);
          goto done;
        }
      }
    }
    reg(R_T2) = kit::add(reg(R_T2), 1);
    reg(R_T0) = kit::add(reg(R_T0), 4);
    if (reg(R_T2) >= TASK_ACTOR_SLOTS_COUNT) break;
  }
clear:
  psp_store_u32(reg(R_A0) + PLAYER_CHARACTER_ACTION_FLAGS, word(reg(R_A0) + PLAYER_CHARACTER_ACTION_FLAGS) & ~PLAYER_CHARACTER_ACT_NEAR_ACTOR);
done:
  KIT_LABEL(0x09a6ea24);
  KIT_RETURN();
  KIT_END();
}

#undef CURRENT_AREA_RECORD

}  // namespace game::game_task
