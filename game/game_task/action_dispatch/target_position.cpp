// Where target number i of an actor stands: a player character, or an actor of the task's slot
// array when the actor's current target mode says so. Only on the game task's guest thread.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 TARGET_MODE_SLOT_ACTOR = 13;    // targets come from the task's actor slots
constexpr u32 NO_TARGET = 255;

}  // namespace

// a0 = actor, a1 = index (low byte), a2 = output vector, a3 = selector (low byte; 0: by the actor's
// target mode). v0 = 1 when found and copied, else 0 with the output untouched. The output in s0.
// 0x09ab9fc8 target_slot_position_get
constexpr kit::frame_layout TARGET_SLOT_POSITION_GET_FRAME{16, {{R_RA, 8}, {R_S0, 0}}};
KIT_BODY(target_slot_position_get) {
  KIT_BEGIN(target_slot_position_get);
  KIT_FRAME_OPEN(TARGET_SLOT_POSITION_GET_FRAME);
  kit::reg(R_S0) = kit::reg(R_A2);
  kit::reg(R_V0) = 0;
  {
    const u32 i = kit::reg(R_A1) & 0xFF;
    if ((kit::reg(R_A3) & 0xFF) == 0 && psp_load_u16(kit::reg(R_A0) + GAME_ACTOR_CURRENT_MODE) == TARGET_MODE_SLOT_ACTOR) {
      if (i == NO_TARGET || i >= TASK_ACTOR_SLOTS_COUNT) goto done;
      kit::reg(R_V0) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * i);
      goto found;
    }
    if (i == NO_TARGET) goto done;
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = i;
  }
  KIT_CALL_NOADDR(1, eboot::player_table_get);
found:
  if (kit::reg(R_V0) != 0) {
    for (u32 k = 0; k < 3; ++k) {
      psp_store_u32(kit::reg(R_S0) + 4 * k, psp_load_u32(kit::reg(R_V0) + GAME_ACTOR_POSITION + 4 * k));
    }
    kit::reg(R_V0) = 1;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
