// The player character's per-kind actions: the right-trigger action chosen by kind through the
// overlay's two case tables, the kind input handler run by kind through the handler table, and
// the test that keeps the handlers from running. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {

using kit::reg;

namespace {

// The case tables: guest code addresses in the overlay's data, one word per kind.
constexpr u32 TRIGGER_STANDING_KINDS = 11;
constexpr u32 TRIGGER_MOVING_KINDS = 10;
constexpr u32 KIND_HANDLER_KINDS = 11;

// The guest gives no slots: ra at 12, s2 at 8, s1 at 4, s0 at 0. The case blocks run in it with
// s2 = the character, s1 = the call mode and s0 = the follow-up flag.
constexpr u32 TRIGGER_FRAME = 16;
constexpr u32 TRIGGER_RA = 12;
constexpr u32 TRIGGER_S2 = 8;
constexpr u32 TRIGGER_S1 = 4;
constexpr u32 TRIGGER_S0 = 0;

// The dispatcher's frame: ra at 12, s1 (the character) at 4, s0 (its a1) at 0.
constexpr u32 HANDLER_FRAME = 16;
constexpr u32 HANDLER_RA = 12;
constexpr u32 HANDLER_S1 = 4;
constexpr u32 HANDLER_S0 = 0;

constexpr u32 PAD_TRIANGLE_CIRCLE = 0x3000;
constexpr u32 TRIGGER_BLOCKING_FLAGS = 0x02001600;  // of the ModelObject flag set
constexpr u32 MODE_MASK_TESTED = 2;
constexpr u32 MODE_TRIGGER_FREE = 3;

constexpr u32 BOUND_NONE = 0xFF;

// A gated request (group, number, 0) of the character in s2.
void trigger_request(u32 group, u32 number) {
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = group;
  reg(R_A2) = number;
  reg(R_A3) = 0;
}

// The two blocks that start a kind routine only for interaction mode 3 or with triangle and
// circle held.
bool trigger_pair_held() {
  return psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_STATE_4384) == MODE_TRIGGER_FREE ||
         (psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_PAD_HELD) & PAD_TRIANGLE_CIRCLE) == PAD_TRIANGLE_CIRCLE;
}

u32 act_variant_bit() { return (psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_BIT_10) != 0 ? 1 : 0; }

}  // namespace

// 0x09aa83d8 player_trigger_kind_action: with R held and the entry condition met, records the
// start pose (a1 = 0 only) and runs the kind's case block of the standing (a1 = 0) or moving
// table; the tail 0x09aa868c turns toward the stick unless a block set the follow-up flag.
constexpr kit::frame_layout PLAYER_TRIGGER_KIND_ACTION_FRAME{
    TRIGGER_FRAME, {{R_RA, TRIGGER_RA}, {R_S2, TRIGGER_S2}, {R_S1, TRIGGER_S1}, {R_S0, TRIGGER_S0}}};
KIT_ENTRIES(player_trigger_kind_action, inner(0x09aa84d4), inner(0x09aa84f0), inner(0x09aa850c),
            inner(0x09aa8534), inner(0x09aa8548), inner(0x09aa855c), inner(0x09aa856c), inner(0x09aa85a4),
            inner(0x09aa8608), inner(0x09aa8624), inner(0x09aa8638), inner(0x09aa864c), inner(0x09aa8688),
            inner(0x09aa868c));
KIT_BODY(player_trigger_kind_action) {
  KIT_BEGIN(player_trigger_kind_action);
  KIT_FRAME_OPEN(PLAYER_TRIGGER_KIND_ACTION_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if ((psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_PAD_HELD) & PLAYER_CHARACTER_PAD_RTRIGGER) == 0) goto leave;
  if ((psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) == 0) {
    if (psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_STATE_4384) == MODE_MASK_TESTED) {
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = TRIGGER_BLOCKING_FLAGS;
      KIT_CALL_NOADDR(1, eboot::actor_flag_mask_test);
      if (reg(R_V0) != 0) goto leave;
    } else if (psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_STATE_4384) != MODE_TRIGGER_FREE &&
               (psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_PAD_HELD) & PAD_TRIANGLE_CIRCLE) != PAD_TRIANGLE_CIRCLE) {
      goto leave;
    }
  }
  if (reg(R_S1) == 0) {
    // The start pose the kind routine and its action find: the position of this frame.
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_MOVE_TARGET + i, psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_POSITION_QUAD + i));
    }
    psp_store_u16(reg(R_S2) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_YAW) & 0xFFFF);
    psp_store_u16(reg(R_S2) + PLAYER_CHARACTER_MOVE_FRAMES, 0);
    psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_MOVE_STEP, 0);
    psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_MOVE_STEP + 4, 0);
    psp_store_u32(reg(R_S2) + PLAYER_CHARACTER_MOVE_STEP + 8, 0);
  }
  reg(R_S0) = 0;
  reg(R_V1) = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_KIND);
  if (reg(R_S1) == 0) {
    if (reg(R_V1) < TRIGGER_STANDING_KINDS) KIT_JUMP(psp_load_u32(TRIGGER_STANDING_CASES + 4 * reg(R_V1)));
    goto tail;
  }
  if (reg(R_V1) < TRIGGER_MOVING_KINDS) KIT_JUMP(psp_load_u32(TRIGGER_MOVING_CASES + 4 * reg(R_V1)));
  goto follow_up;

  KIT_LABEL(0x09aa84d4);
  trigger_request(2, 3);
  KIT_CALL_NOADDR(2, cx_object_handler_call);
  goto tail;
  KIT_LABEL(0x09aa84f0);
  trigger_request(2, 23);
  KIT_CALL_NOADDR(3, cx_object_handler_call);
  goto tail;
  KIT_LABEL(0x09aa850c);
  if (act_variant_bit() == 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(4, kind_trigger_routine_1);
  }
  goto tail;
  KIT_LABEL(0x09aa8534);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, moveset_c_enter_action_3_marked);
  goto tail;
  KIT_LABEL(0x09aa8548);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(6, kind_trigger_routine_3);
  goto tail;
  KIT_LABEL(0x09aa855c);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(7, kind_trigger_routine_4);
  goto tail;
  KIT_LABEL(0x09aa856c);
  if (trigger_pair_held()) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(8, kind_trigger_routine_5);
  }
  goto tail;
  KIT_LABEL(0x09aa85a4);
  if (trigger_pair_held()) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(9, moveset_b_start_load);
  }
  goto tail;
  KIT_LABEL(0x09aa8608);
  trigger_request(2, 3);
  KIT_CALL_NOADDR(10, cx_object_handler_call);
  goto tail;
  KIT_LABEL(0x09aa8624);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(11, moveset_c_enter_action_3_marked);
  goto tail;
  KIT_LABEL(0x09aa8638);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(12, kind_trigger_routine_3);
  goto tail;
  KIT_LABEL(0x09aa864c);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = act_variant_bit();
  KIT_CALL_NOADDR(13, kind_trigger_routine_1);
  goto tail;
follow_up:
  KIT_LABEL(0x09aa8688);
  reg(R_S0) = 1;
tail:
  KIT_LABEL(0x09aa868c);
  if ((reg(R_S0) & 0xFF) == 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(14, object_kind_dispatch);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(15, cx_object_set_800);
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa86c8 player_kind_action_blocked: v0 = 1 when the kind handlers must not run this frame.
KIT_BODY(player_kind_action_blocked) {
  KIT_ENTER(player_kind_action_blocked);
  const u32 pc = reg(R_A0);
  if (psp_load_u8(pc + PLAYER_CHARACTER_GAUGE_FROZEN) != 1 && psp_load_u16(pc + PLAYER_CHARACTER_BOUND_SLOT) == BOUND_NONE) {
    reg(R_V0) = 0;
  } else if ((psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) != 0) {
    reg(R_V0) = 1;
  } else if (psp_load_u8(pc + PLAYER_CHARACTER_PERIOD) != 0) {
    reg(R_V0) = 0;
  } else if (psp_load_u8(pc + PLAYER_CHARACTER_CLASS) != psp_load_u8(pc + PLAYER_CHARACTER_BOUND_CATEGORY) &&
             (psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0) {
    reg(R_V0) = 1;
  } else {
    reg(R_V0) = 0;
  }
  KIT_RETURN();
}

// 0x09aa8750 player_kind_handler_dispatch: when the character may act, runs its kind's input
// handler through the handler table; the blocks run with s1 = the character, s0 = a1, and leave
// through 0x09aa8840 (reloads ra) and 0x09aa8844 (releases the frame).
constexpr kit::frame_layout PLAYER_KIND_HANDLER_DISPATCH_FRAME{
    HANDLER_FRAME, {{R_RA, HANDLER_RA}, {R_S1, HANDLER_S1}, {R_S0, HANDLER_S0}}};
KIT_ENTRIES(player_kind_handler_dispatch, inner(0x09aa87a4), inner(0x09aa87b4), inner(0x09aa87c4),
            inner(0x09aa87d4), inner(0x09aa87e8), inner(0x09aa87f8), inner(0x09aa8808), inner(0x09aa8818),
            inner(0x09aa8828), inner(0x09aa8838), inner(0x09aa8840), inner(0x09aa8844));
KIT_BODY(player_kind_handler_dispatch) {
  KIT_BEGIN(player_kind_handler_dispatch);
  KIT_FRAME_OPEN(PLAYER_KIND_HANDLER_DISPATCH_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR(1, cx_object_flag_check);
  if ((reg(R_V0) & 0xFF) == 0) goto exit;
  reg(R_V1) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND);
  if (reg(R_V1) < KIND_HANDLER_KINDS) KIT_JUMP(psp_load_u32(KIND_HANDLER_CASES + 4 * reg(R_V1)));
  goto exit;

  KIT_LABEL(0x09aa87a4);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, moveset_a_start_from_command);
  goto exit;
  KIT_LABEL(0x09aa87b4);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3, player_kind7_neutral_input);
  goto exit;
  KIT_LABEL(0x09aa87c4);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(4, moveset_b_start_from_command);
  goto exit;
  KIT_LABEL(0x09aa87d4);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(5, kind_input_handler_4);
  goto exit;
  KIT_LABEL(0x09aa87e8);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(6, moveset_c_start_from_command);
  goto exit;
  KIT_LABEL(0x09aa87f8);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(7, player_neutral_command);
  goto exit;
  KIT_LABEL(0x09aa8808);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(8, moveset_d_start_from_command);
  goto exit;
  KIT_LABEL(0x09aa8818);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(9, player_kind9_neutral_input);
  goto exit;
  KIT_LABEL(0x09aa8828);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(10, moveset_e_start_from_command);
  goto exit;
  // The last block's call returns into the exit.
  KIT_LABEL(0x09aa8838);
  reg(R_A0) = reg(R_S1);
  KIT_CALL(0x09aa8838, player_neutral_attack_select);
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aa8844);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
