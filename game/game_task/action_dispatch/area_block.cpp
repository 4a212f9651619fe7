// Command 14 of the action script: a two-way block whose body runs while the actor stands in the
// given area, the operand taken in the current map variant's form. Runs on the game task's guest
// thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/two_way_block.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 OP_IF_AREA = 14;

// The operand (high byte first) in its current form against the actor's area as stored.
bool in_area(u32 actor, u32 operands) {
  const u32 area = psp_load_u8(operands) << 8 | psp_load_u8(operands + 1);
  return psp_load_u16(actor + GAME_ACTOR_AREA) == area_id_remap(area);
}

}  // namespace

// a0 = actor, a1 = the sub-code; v0 = the next position.
// 0x09abd380 action_if_area_is
KIT_ENTRIES(action_if_area_is, inner(0x09abd47c), inner(0x09abd510), resume(0x09abd51c), inner(0x09abd520));
KIT_BODY(action_if_area_is) {
  KIT_BEGIN(action_if_area_is);
  TWO_WAY_STANDARD_HANDLER(OP_IF_AREA, 2, in_area(kit::reg(R_S0), kit::reg(R_A1)), 0x09abd47c, 0x09abd510, 0x09abd514,
                           0x09abd520);
}

}  // namespace game::game_task
