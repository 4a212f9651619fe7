// Action-script opcode 6: the requested target triple (mode, parameter, index), with the id
// requests of modes 3 and 10 and the slot search of mode 13. Runs on the game task's guest
// thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/task_core/area_ids.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 NO_ID = 0xFFFF;
constexpr u32 MOTION_FLAG_TARGETABLE = 0x2;  // in +1592 of a slot actor mode 13 may take

// Mode 3's id after the substitution by the current area's variant.
u32 substitute_id(u32 id) {
  const u32 s = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  const u32 variant = psp_load_u16(MAP_VARIANT_TABLE + 2 * s) != NO_ID ? 1 : 0;
  if (psp_load_u16(AREA_SIDE_TABLE + 2 * id) == variant) return id;
  const u32 other = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * id);
  return other != NO_ID ? other : id;
}

// The ending of an id request: the id is also the parameter and the id copy.
void end_id_request(u32 actor, u32 id) {
  psp_store_u16(actor + GAME_ACTOR_REQUEST_INDEX, id);
  psp_store_u16(actor + GAME_ACTOR_REQUEST_PARAM, psp_load_u16(actor + GAME_ACTOR_REQUEST_INDEX));
  psp_store_u16(actor + GAME_ACTOR_DESTINATION_AREA, psp_load_u16(actor + GAME_ACTOR_REQUEST_INDEX));
  psp_store_u16(actor + GAME_ACTOR_ROUTE_TARGET_AREA, NO_ID);
}

bool slot_actor_qualifies(u32 actor, u32 b) {
  return b != 0 && (psp_load_u32(b + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) &&
         psp_load_u16(b + GAME_ACTOR_AREA) == psp_load_u16(actor + GAME_ACTOR_AREA) && b != actor &&
         (psp_load_u32(b + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_TARGETABLE);
}

}  // namespace

// a0 = actor, a1 = the mode byte; v0 = the next instruction. The actor in s0, the operands in s1.
// 0x09ab8d48 script_op_set_target
constexpr kit::frame_layout SCRIPT_OP_SET_TARGET_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(script_op_set_target, inner(0x09ab8fa4), inner(0x09ab9044), inner(0x09ab9054));
KIT_BODY(script_op_set_target) {
  KIT_BEGIN(script_op_set_target);
  KIT_FRAME_OPEN(SCRIPT_OP_SET_TARGET_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_MODE, psp_load_u8(kit::reg(R_S1)));
  if (psp_load_u8(kit::reg(R_S1)) == TARGET_MODE_SLOT_ACTOR) {
    psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, psp_load_u8(kit::reg(R_S1) + 1));
    psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, psp_load_u8(kit::reg(R_S1) + 2));
    psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, 0);
    kit::reg(R_V1) = 0;
    KIT_LABEL(0x09ab8fa4);  // the slot loop
    for (; kit::reg(R_V1) < TASK_ACTOR_SLOTS_COUNT; kit::reg(R_V1) = kit::reg(R_V1) + 1) {
      if (slot_actor_qualifies(kit::reg(R_S0), psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS +
                                                            4 * kit::reg(R_V1)))) {
        break;
      }
    }
    psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_INDEX,
                  kit::reg(R_V1) < TASK_ACTOR_SLOTS_COUNT ? kit::reg(R_V1) : NO_PLAYER_SLOT);
    kit::reg(R_V0) = kit::reg(R_S1) + 3;
    goto done;
  }
  if (psp_load_u8(kit::reg(R_S1)) == TARGET_MODE_CHOSEN_ID) {
    psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_MODE, TARGET_MODE_ID);
    psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, psp_load_u8(kit::reg(R_S1) + 1));
    psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, psp_load_u8(kit::reg(R_S1) + 2));
    kit::reg(R_V0) = 0;
    if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_CHOSEN_PLAYER) != NO_PLAYER_SLOT) {
      kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_CHOSEN_PLAYER);
      KIT_CALL_NOADDR(1, eboot::player_table_get);
    }
    end_id_request(kit::reg(R_S0), psp_load_u16((kit::reg(R_V0) != 0 ? kit::reg(R_V0) : kit::reg(R_S0)) + GAME_ACTOR_AREA));
    kit::reg(R_V0) = kit::reg(R_S1) + 3;
    goto done;
  }
  if (psp_load_u8(kit::reg(R_S1)) == TARGET_MODE_ID) {
    psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, psp_load_u8(kit::reg(R_S1) + 1));
    {
      const u32 id = psp_load_u8(kit::reg(R_S1) + 2) << 8 | psp_load_u8(kit::reg(R_S1) + 3);
      psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, id);
      end_id_request(kit::reg(R_S0), id != NO_ID ? substitute_id(id) : id);
    }
    kit::reg(R_V0) = kit::reg(R_S1) + 4;
    goto done;
  }
  KIT_LABEL(0x09ab9044);  // any other mode: parameter and index as they stand
  psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, psp_load_u8(kit::reg(R_S1) + 1));
  psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, psp_load_u8(kit::reg(R_S1) + 2));
  kit::reg(R_V0) = kit::reg(R_S1) + 3;
done:
  KIT_LABEL(0x09ab9054);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
