// Two-way blocks of the action script on the actor's own state: opcode 57 on the counter +1220,
// opcode 11 on the status byte. Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/two_way_block.h"
#include "game_records/eboot/game_actor.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 OP_IF_COUNTER = 57;
constexpr u32 OP_IF_STATUS = 11;

}  // namespace

// Both handlers: a0 = actor, a1 = the sub-code; v0 = the next position. The actor in s0, the
// position in a1.
// 0x09ab7420 script_op_if_counter
constexpr kit::frame_layout SCRIPT_OP_IF_COUNTER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(script_op_if_counter, inner(0x09ab7468), inner(0x09ab74fc), resume(0x09ab7508), inner(0x09ab750c));
KIT_BODY(script_op_if_counter) {
  KIT_BEGIN(script_op_if_counter);
  KIT_FRAME_OPEN(SCRIPT_OP_IF_COUNTER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 sub = psp_load_u8(kit::reg(R_A1));
    kit::reg(R_A1) = kit::reg(R_A1) + 1;
    if (sub == SCRIPT_SUB_ELSE) goto two_way_else;
    if (sub != SCRIPT_SUB_OPEN || psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_HOLD_TIME) != 0) goto two_way_exit;
  }
  TWO_WAY_SKIP_TO_ELSE(1, OP_IF_COUNTER, 0x09ab7468);
two_way_else:
  TWO_WAY_SKIP_TO_END(OP_IF_COUNTER, 0x09ab74fc, 0x09ab7500);
two_way_reload:
  KIT_FRAME_RELOAD_RA();
two_way_exit:
  KIT_LABEL(0x09ab750c);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ab7520 script_op_if_status
constexpr kit::frame_layout SCRIPT_OP_IF_STATUS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(script_op_if_status, inner(0x09ab7574), inner(0x09ab7608), resume(0x09ab7614), inner(0x09ab7618));
KIT_BODY(script_op_if_status) {
  KIT_BEGIN(script_op_if_status);
  KIT_FRAME_OPEN(SCRIPT_OP_IF_STATUS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 sub = psp_load_u8(kit::reg(R_A1));
    kit::reg(R_A1) = kit::reg(R_A1) + 1;
    if (sub == SCRIPT_SUB_ELSE) goto two_way_else;
    if (sub != SCRIPT_SUB_OPEN) goto two_way_exit;
    const u32 value = psp_load_u8(kit::reg(R_A1));
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_STATUS_COPY, psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_STATUS));
    kit::reg(R_A1) = kit::reg(R_A1) + 1;
    if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_STATUS) == value) goto two_way_exit;
  }
  TWO_WAY_SKIP_TO_ELSE(1, OP_IF_STATUS, 0x09ab7574);
two_way_else:
  TWO_WAY_SKIP_TO_END(OP_IF_STATUS, 0x09ab7608, 0x09ab760c);
two_way_reload:
  KIT_FRAME_RELOAD_RA();
two_way_exit:
  KIT_LABEL(0x09ab7618);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
