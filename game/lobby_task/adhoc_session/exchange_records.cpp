// The lobby exchange screen's record queries: whether the money counter covers a price.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::lobby_task {

using kit::reg;

// 0x09af0c78 counter_696f0_at_least
KIT_BODY(counter_696f0_at_least) {
  KIT_ENTER(counter_696f0_at_least);
  const u32 balance = psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BALANCE);
  reg(R_V0) = balance >= reg(R_A1) ? 1 : 0;  // compared unsigned
  KIT_RETURN();
}

}  // namespace game::lobby_task
