// Move set B's answers to the control step: the action a pending command starts (a shot, the
// burst, the load, motion 1413 or the evade), the common action the set falls back to, and
// the start of the load sequence. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/character_state/player_character.h"
#include "game/game_task/object_field_cluster_3/moveset_a_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 COMMAND_SHOOT = 1;
constexpr u32 COMMAND_LOAD = 2;
constexpr u32 COMMAND_1413 = 3;
constexpr u32 EVADE_STAMINA = 75;
constexpr u32 LOADED_MARK = 0x10;       // in PLAYER_CHARACTER_MAIN_FLAGS: a command was taken with shots loaded
constexpr u32 NO_1413 = 0x1000;         // in PLAYER_CHARACTER_MAIN_FLAGS
constexpr u32 HELD_TRIGGER = 0x200;     // in PLAYER_CHARACTER_PAD_HELD
constexpr u32 TRIGGER_MARK = 0x2000;    // in PLAYER_CHARACTER_QUEST_FLAGS
constexpr u32 LOAD_FLAGS_ASKED = 0x02001600;
constexpr u32 LOAD_FLAGS = 0x02000600;  // the flags that select the second load motion
constexpr u32 KIND_1 = 1;

// A refill is possible: nothing is loaded, or the load is below both the capacity and the stock.
inline bool refill_possible(u32 pc) {
  const u32 n = psp_load_u8(pc + PLAYER_CHARACTER_BOUND_FILL);
  return n == 0 || (n < psp_load_u8(pc + PLAYER_CHARACTER_BOUND_CAPACITY) &&
                    static_cast<s32>(n) < kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_BOUND_STOCK))));
}
inline bool stock_left(u32 pc) {
  return kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_BOUND_STOCK))) > 0;
}
inline void trigger_mark(u32 pc) {
  if ((psp_load_u32(pc + PLAYER_CHARACTER_PAD_HELD) & HELD_TRIGGER) != 0) {
    psp_store_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS) | TRIGGER_MARK);
  }
}

}  // namespace

// 0x09ba3d88 moveset_b_start_from_command: a0 the character. The evade comes first; then, with
// shots loaded, a shoot command fires (the burst when available, else the shot of the shot level);
// with none loaded it plays motion 1412; a load command loads when a refill is possible and stock
// is left; command 3 plays motion 1413 unless the guard byte or bit 0x1000 of +1556 forbids it. s0
// the character (its frame layout is assumed, not known from the guest).
constexpr kit::frame_layout MOVESET_B_START_FROM_COMMAND_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(moveset_b_start_from_command);
KIT_BODY(moveset_b_start_from_command) {
  KIT_BEGIN(moveset_b_start_from_command);
  KIT_FRAME_OPEN(MOVESET_B_START_FROM_COMMAND_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if ((psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0 &&
      kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_COUNTER))) >= static_cast<s32>(EVADE_STAMINA)) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, object_kind_dispatch);
    if (kit::as_signed(kit::reg(R_V0)) > 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(2, cx_object_set_800);
    }
    KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 0, 28, 4);
    goto done;
  }
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL) != 0) {
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | LOADED_MARK);
    if (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == COMMAND_SHOOT) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(4, moveset_b_burst_available);
      if (kit::reg(R_V0) == 1) {
        KIT_CALL_TO_NOADDR_WITH(5, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 8, 5);
        goto done;
      }
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_CATEGORY);
      KIT_CALL_NOADDR(6, cx_lookup_1257);
      if (kit::reg(R_V0) == 2) {
        KIT_CALL_TO_NOADDR_WITH(7, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 5, 5);
      } else if (kit::reg(R_V0) == 0) {
        KIT_CALL_TO_NOADDR_WITH(8, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 0, 5);
      } else {
        KIT_CALL_TO_NOADDR_WITH(9, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 4, 5);
      }
      goto done;
    }
  } else if (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == COMMAND_SHOOT) {
    KIT_CALL_TO_NOADDR_WITH(10, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 2, 5);
    goto done;
  }
  if (refill_possible(kit::reg(R_S0)) && psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == COMMAND_LOAD &&
      stock_left(kit::reg(R_S0))) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 1;
    kit::reg(R_A2) = 1;
    kit::reg(R_A3) = 5;
    KIT_CALL_NOADDR(11, cx_object_handler_call);
    goto done;
  }
  if (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == COMMAND_1413 && psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK) == 0 &&
      (psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & NO_1413) == 0) {
    KIT_CALL_TO_NOADDR_WITH(12, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 3, 4);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba3fc0 moveset_b_enter_common_action: a0 the character, a1 a flag (its low byte). Common
// action 4 for kind 1 or a flag of 0, else 23; a held trigger sets bit 0x2000 of +4380. s0 the
// character (16-byte frame: s0 +8, ra +12; ours).
constexpr kit::frame_layout MOVESET_B_ENTER_COMMON_ACTION_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(moveset_b_enter_common_action);
KIT_BODY(moveset_b_enter_common_action) {
  KIT_BEGIN(moveset_b_enter_common_action);
  KIT_FRAME_OPEN(MOVESET_B_ENTER_COMMON_ACTION_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_KIND) == KIND_1 || (kit::reg(R_A1) & 0xFF) == 0) {
    KIT_CALL_TO_NOADDR_WITH(1, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 0, 4, 0);
  } else {
    KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 0, 23, 0);
  }
  trigger_mark(kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba4050 moveset_b_start_load: a0 the character. With a refill possible and stock left the
// load sequence starts (action 7, the second first motion, for a kind other than 1 whose flag
// set has one of the bits 0x02000600; else action 6) and a held trigger sets bit 0x2000 of
// +4380; otherwise the common action of that flag. s0 the character, s1 the flag (16-byte
// frame: s0 +4, s1 +8, ra +12; ours).
constexpr kit::frame_layout MOVESET_B_START_LOAD_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(moveset_b_start_load);
KIT_BODY(moveset_b_start_load) {
  KIT_BEGIN(moveset_b_start_load);
  KIT_FRAME_OPEN(MOVESET_B_START_LOAD_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A1) = LOAD_FLAGS_ASKED;
  KIT_CALL_NOADDR(1, eboot::actor_flag_mask_test);
  kit::reg(R_S1) = (kit::reg(R_V0) & LOAD_FLAGS) != 0 ? 1 : 0;
  if (refill_possible(kit::reg(R_S0)) && stock_left(kit::reg(R_S0))) {
    if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_KIND) != KIND_1 && kit::reg(R_S1) == 1) {
      KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 7, 4);
    } else {
      KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 6, 4);
    }
    trigger_mark(kit::reg(R_S0));
  } else {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S1);
    KIT_CALL_NOADDR(4, moveset_b_enter_common_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
