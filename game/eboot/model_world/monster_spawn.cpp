// A quest monster's set-up from its placement record: the record made active, the size grown
// for the sized kinds, the row byte, the position (the record's own or a random spawn point of
// the area) and the actor's own finishing steps. Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game_records/eboot/work_area.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"

namespace game::eboot {
namespace {

using quest::load_s8;

constexpr u32 SIZE_GROWTH = 5;
constexpr u32 POSITION_RANDOM = 1;
constexpr u32 SPAWN_ENTRY_SIZE = 8;   // {u16 area, u16 points, u32 offset}
constexpr u32 SPAWN_POINT_SIZE = 16;  // {u32 yaw, f32 x, y, z}
constexpr u32 NO_ID = 0xFFFF;

void place_at(u32 actor, u32 yaw_at, u32 position_at) {
  psp_store_u32(actor + GAME_ACTOR_YAW, psp_load_u32(yaw_at));
  for (u32 k = 0; k < 3; ++k) psp_store_float(actor + GAME_ACTOR_POSITION + 4 * k, psp_load_float(position_at + 4 * k));
}

}  // namespace

// 0x0886a8ac monster_spawn_from_placement: the actor's live record becomes active and sets the
// actor up; v0 the record's monster count, 0 without a live record. s0 record, s1 actor, s2
// context. 16-byte frame: ra +12, s2 +8, s1 +4, s0 +0.
KIT_BODY(monster_spawn_from_placement) {
  KIT_BEGIN(monster_spawn_from_placement);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, placement_find_for_actor);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0 || (psp_load_u16(reg(R_S0) + PLACEMENT_RECORD_STATE) & 1) != 0) {
    reg(R_V0) = 0;
    goto done;
  }
  psp_store_u16(reg(R_S0) + PLACEMENT_RECORD_STATE, 2);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(2, id_in_listed_set_b);
  if (reg(R_V0) == 1) {
    psp_store_u16(reg(R_S1) + GAME_ACTOR_SIZE_PERCENT, psp_load_u16(reg(R_S1) + GAME_ACTOR_SIZE_PERCENT) + SIZE_GROWTH);
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
    KIT_CALL_NOADDR(3, id_list_first_byte);
    {
      const u32 limit = psp_load_u16(SIZE_LIMITS + 2 * (reg(R_V0) & 0xFF));
      if (limit < psp_load_u16(reg(R_S1) + GAME_ACTOR_SIZE_PERCENT)) psp_store_u16(reg(R_S1) + GAME_ACTOR_SIZE_PERCENT, limit);
    }
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(4, game_task::actor_size_class_lookup);
    psp_store_u16(reg(R_S1) + GAME_ACTOR_SOUND_SIZE, reg(R_V0));
    if ((psp_load_u32(reg(R_S2) + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_KEEP_ROW_BYTE) == 0) {
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = load_s8(reg(R_S1) + GAME_ACTOR_RANK_ROW);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(5, monster_row_byte_adjust);
      psp_store_u8(reg(R_S1) + GAME_ACTOR_RANK_ROW, reg(R_V0));
    }
  }
  psp_store_u16(reg(R_S0) + PLACEMENT_RECORD_HP, psp_load_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS));
  reg(R_V0) = 0;
  if (load_s8(reg(R_S0) + PLACEMENT_RECORD_POSITION_MODE) == POSITION_RANDOM) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(6, actor_place_at_random_spawn_point);
  }
  if (reg(R_V0) != 1) place_at(reg(R_S1), reg(R_S0) + PLACEMENT_RECORD_YAW, reg(R_S0) + PLACEMENT_RECORD_POSITION);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_AREA, psp_load_u16(reg(R_S0) + PLACEMENT_RECORD_AREA));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_TO_NOADDR(7, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_OPERATION));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(8, game_task::actor_apply_size_percent);
  reg(R_V0) = load_s8(reg(R_S0) + PLACEMENT_RECORD_LEFT);
done:
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0886aa28 actor_place_at_random_spawn_point: the first spawn-point entry whose (remapped)
// area is the actor's gives one of its points by random16; 0 when no entry matches. s0 the
// QuestData base, s1 actor, s2 the entry; 0x0886aa78 is the entry loop (t0 the variant there).
// 16-byte frame: ra +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(actor_place_at_random_spawn_point, inner(0x0886aa78));
KIT_BODY(actor_place_at_random_spawn_point) {
  KIT_BEGIN(actor_place_at_random_spawn_point);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_DATA);
  reg(R_S2) = reg(R_S0) + psp_load_u32(psp_load_u32(reg(R_A0) + QUEST_CONTEXT_HEADER) + QUEST_DATA_SPAWN_POINTS);
  reg(R_T0) = psp_load_u16(MAP_VARIANT_TABLE + 2 * psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET)) != NO_ID ? 1 : 0;
  for (;;) {
    KIT_LABEL(0x0886aa78);
    u32 id = psp_load_u16(reg(R_S2));
    if (id == NO_ID) {
      reg(R_V0) = 0;
      goto done;
    }
    if (psp_load_u16(AREA_SIDE_TABLE + 2 * id) != reg(R_T0) && psp_load_u16(AREA_COUNTERPART_TABLE + 2 * id) != NO_ID) {
      id = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * id);
    }
    if (id == psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA)) break;
    reg(R_S2) += SPAWN_ENTRY_SIZE;
  }
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, random16);
  kit::divu(reg(R_V0) & 0xFFFF, psp_load_u16(reg(R_S2) + 2));
  {
    const u32 p = reg(R_S0) + psp_load_u32(reg(R_S2) + 4) + SPAWN_POINT_SIZE * guest_regs.hi;
    place_at(reg(R_S1), p, p + 4);
  }
  reg(R_V0) = 1;
done:
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
