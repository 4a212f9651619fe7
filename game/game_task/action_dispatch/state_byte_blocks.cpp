// Two-way blocks of the action script on the actor's state byte +640: command 8 runs its body
// when it is 0, 31 when it is 1, 9 when it is 2. Runs on the game task's guest thread only, with
// the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/two_way_block.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 OP_IF_640_IS_0 = 8, OP_IF_640_IS_1 = 31, OP_IF_640_IS_2 = 9;

bool state_is(u32 actor, u32 value) { return psp_load_u8(actor + GAME_ACTOR_GROUND) == value; }

}  // namespace

// Each handler: a0 = actor, a1 = the sub-code; v0 = the next position.
// 0x09abcf08 action_if_byte_640_is_0
KIT_ENTRIES(action_if_byte_640_is_0, inner(0x09abcf50), inner(0x09abcfe4), resume(0x09abcff0), inner(0x09abcff4));
KIT_BODY(action_if_byte_640_is_0) {
  KIT_BEGIN(action_if_byte_640_is_0);
  TWO_WAY_STANDARD_HANDLER(OP_IF_640_IS_0, 0, state_is(kit::reg(R_S0), 0), 0x09abcf50, 0x09abcfe4, 0x09abcfe8,
                           0x09abcff4);
}

// 0x09abd008 action_if_byte_640_is_1
KIT_ENTRIES(action_if_byte_640_is_1, inner(0x09abd050), inner(0x09abd0e4), resume(0x09abd0f0), inner(0x09abd0f4));
KIT_BODY(action_if_byte_640_is_1) {
  KIT_BEGIN(action_if_byte_640_is_1);
  TWO_WAY_STANDARD_HANDLER(OP_IF_640_IS_1, 0, state_is(kit::reg(R_S0), 1), 0x09abd050, 0x09abd0e4, 0x09abd0e8,
                           0x09abd0f4);
}

// 0x09abd108 action_if_byte_640_is_2
KIT_ENTRIES(action_if_byte_640_is_2, inner(0x09abd150), inner(0x09abd1e4), resume(0x09abd1f0), inner(0x09abd1f4));
KIT_BODY(action_if_byte_640_is_2) {
  KIT_BEGIN(action_if_byte_640_is_2);
  TWO_WAY_STANDARD_HANDLER(OP_IF_640_IS_2, 0, state_is(kit::reg(R_S0), 2), 0x09abd150, 0x09abd1e4, 0x09abd1e8,
                           0x09abd1f4);
}

}  // namespace game::game_task
