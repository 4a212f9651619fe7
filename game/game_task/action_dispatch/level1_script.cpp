// Command 15: enter script level 1 with the parameters of its repeats and variants, when the
// actor's kind lists its area. Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/route_data.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 LEVEL1_MODES = 3;   // modes 0 to 2 select a script
constexpr u32 MODE_LISTED = 1;    // keeps the operand's limit
constexpr u32 COMMAND_LENGTH = 5;  // operand bytes after the code

}  // namespace

// a0 = actor, a1 = the operands; v0 = the next position. The actor in s0, the operands in s1, the
// limit in s2.
// 0x09abd530 action_enter_level1_script
constexpr kit::frame_layout ACTION_ENTER_LEVEL1_SCRIPT_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(action_enter_level1_script) {
  KIT_BEGIN(action_enter_level1_script);
  KIT_FRAME_OPEN(ACTION_ENTER_LEVEL1_SCRIPT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S3) = psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_KIND_BYTE) +
                                ACTOR_KIND_PARAMS_TABLE_SET);
  psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_SUB_PASS, 0);
  psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_SUB_VARIANT, 0xFF);
  psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_SUB_MODE, psp_load_u8(kit::reg(R_S1)));
  psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_SUB_LIST, psp_load_u8(kit::reg(R_S1) + 2));
  psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_SUB_REPEAT, psp_load_u8(kit::reg(R_S1) + 3));
  psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_SUB_NEXT, psp_load_u8(kit::reg(R_S1) + 4));
  kit::reg(R_S2) = psp_load_u8(kit::reg(R_S1) + 1);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1) + COMMAND_LENGTH;
  KIT_CALL_NOADDR(1, actor_script_cursor_set);
  psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_EVENTS_ACTIVE,
               psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_EVENTS_ACTIVE) | SCRIPT_EVENT_SUB);
  if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_SUB_MODE) >= LEVEL1_MODES) {
    kit::reg(R_V0) = psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_CURSOR_SUB);
    goto done;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S3) + KIND_TARGET_DATA_LEVEL1_AREAS);
  kit::reg(R_A2) = kit::sext16(psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_AREA));
  KIT_CALL_NOADDR(2, area_table_lookup);
  if (kit::reg(R_V0) == 0) {
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_EVENTS_ACTIVE,
                 psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_EVENTS_ACTIVE) & ~SCRIPT_EVENT_SUB);
    kit::reg(R_V0) = kit::reg(R_S1) + COMMAND_LENGTH;
    goto done;
  }
  {
    const u32 value = kit::sext16(psp_load_u16(kit::reg(R_V0) + ID_TABLE_ENTRY_COUNT));
    if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_SUB_MODE) != MODE_LISTED &&
        kit::as_signed(value) < kit::as_signed(kit::reg(R_S2))) {
      kit::reg(R_S2) = value & 0xFF;
    }
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_SUB_LIMIT, kit::reg(R_S2));
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_SUB_VARIANTS, value);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_SUB_REPEAT);
  KIT_CALL_NOADDR(3, script_set_level1_script);
  psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_CURSOR_SUB, kit::reg(R_V0));
  kit::reg(R_V0) = psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_CURSOR_SUB);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
