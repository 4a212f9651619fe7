// The per-frame action selection of the player character in a free (cancellable) state: the game
// phase, the movement level, the buttons of the frame and the interaction mode turned into a few
// action requests (the last one of the frame wins), with the kind-handler cases and the finishing
// tail that run in its frame. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {

using kit::reg;

namespace {

// The frame (the guest gives its size and the five saved registers, not their places): s0 (the
// level) at 8, s1 (the character) at 12, s2 (the flag mask) at 16, s3 (the held-buttons flag) at
// 20, s4 (a1) at 24, ra at 28.
constexpr u32 SELECT_FRAME = 32;
constexpr u32 SELECT_S0 = 8;
constexpr u32 SELECT_S1 = 12;
constexpr u32 SELECT_S2 = 16;
constexpr u32 SELECT_S3 = 20;
constexpr u32 SELECT_S4 = 24;
constexpr u32 SELECT_RA = 28;

constexpr u32 KIND_CASE_COUNT = 11;

constexpr u32 PAD_SELECT = 0x1;
constexpr u32 PAD_L = 0x100;
constexpr u32 PAD_CIRCLE = 0x2000;
constexpr u32 PAD_SQUARE = 0x8000;
constexpr u32 MASK_TESTED = 0x02001600;
constexpr u32 MASK_SQUARE_ALT = 0x1200;
constexpr u32 MASK_NO_RUN_TURN = 0x200;
constexpr u32 MASK_CROSS_LONG = 0x02000655;
constexpr u32 MASK_KIND_CASES = 0x02000600;
constexpr u32 MAIN_SQUARE_BLOCKED = 0x1;
constexpr u32 MAIN_OFFERING = 0x40;
constexpr u32 MAIN_OFFER_SENT = 0x8;
constexpr u32 MAIN_PHASE_4_PASSES = 0x2000;
constexpr u32 QUEST_TWO_WAY_RUN = 0x100;  // in PLAYER_CHARACTER_QUEST_FLAGS
constexpr u32 ITEM_NOTICE_SQUARE = 0x1;
constexpr u32 MODE_INTERACT = 1;
constexpr u32 MODE_KIND = 2;
constexpr s32 GAUGE_CROSS_MIN = 75;
constexpr s32 COUNTDOWN_FORCED = 50;
constexpr u32 STICK_LONG_CROSS = 85;
constexpr u32 SAVED_CAMERA_NOTICE = 26;

u32 pc() { return reg(R_S1); }
u32 number() { return psp_load_u8(pc() + PLAYER_CHARACTER_ACTION_NUMBER); }
bool restricted() { return psp_load_u8(pc() + PLAYER_CHARACTER_GROUND_LOCK) != 0; }
bool flagged() { return (psp_load_u32(pc() + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0; }
u32 pressed() { return psp_load_u32(pc() + PLAYER_CHARACTER_PAD_PRESSED); }
void main_flags(u32 clear, u32 set) {
  psp_store_u32(pc() + PLAYER_CHARACTER_MAIN_FLAGS, (psp_load_u32(pc() + PLAYER_CHARACTER_MAIN_FLAGS) & ~clear) | set);
}
// Square counts: the flagged stance off, square pressed, L not held, no cooldown, not blocked.
bool square_allowed() {
  return !flagged() && (pressed() & PAD_SQUARE) != 0 && (psp_load_u32(pc() + PLAYER_CHARACTER_PAD_HELD) & PAD_L) == 0 &&
         psp_load_u8(pc() + PLAYER_CHARACTER_ITEM_COOLDOWN) == 0 && (psp_load_u32(pc() + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_SQUARE_BLOCKED) == 0;
}
void mark_square() { psp_store_u8(pc() + PLAYER_CHARACTER_ITEM_NOTICE, psp_load_u8(pc() + PLAYER_CHARACTER_ITEM_NOTICE) | ITEM_NOTICE_SQUARE); }

}  // namespace

// A plain request (group, number, flags) of the character in s1; N numbers the call.
#define PLAIN(N, G, NUM, F)         \
  request_args(pc(), G, NUM, F);    \
  KIT_CALL_TO_NOADDR(N, plain_request_target(pc()))
#define GATED(N, G, NUM, F)         \
  request_args(pc(), G, NUM, F);    \
  KIT_CALL_NOADDR(N, cx_object_handler_call)
// byte46_kind_switch(GameState, 1): 1 in the low byte ends the selection.
#define PHASE_STOPS(N)                             \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);        \
  reg(R_A1) = 1;                                   \
  KIT_CALL_NOADDR(N, eboot::byte46_kind_switch);   \
  if ((reg(R_V0) & 0xFF) == 1) goto epilogue
// The offer: bit 0x40 of +1556 asks for action (0, 103).
#define OFFER(N)                                                                 \
  if ((psp_load_u32(pc() + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_OFFERING) != 0) { \
    main_flags(PLAYER_CHARACTER_MAIN_NEUTRAL_CALM, 0);                           \
    main_flags(0, MAIN_OFFER_SENT);                                              \
    GATED(N, 0, 103, 16);                                                        \
  }

// 0x09aa5170 player_input_action_select: a0 = character, a1 = phase value (2: cross asks for
// (0, 8) at once; 1 goes to the kind handlers), a2 = non-zero skips the game phase's checks.
// The kind-handler cases 0x09aa5d04..0x09aa5d98 (s1 = the character) continue at 0x09aa5da0,
// which goes into player_action_select_finish (0x09aa5da4); every path leaves through
// 0x09aa5e8c (reloads ra) and 0x09aa5e90 (restores s0..s4 and the frame).
constexpr kit::frame_layout PLAYER_INPUT_ACTION_SELECT_FRAME{
    SELECT_FRAME, {{R_RA, SELECT_RA}, {R_S4, SELECT_S4}, {R_S3, SELECT_S3}, {R_S2, SELECT_S2}, {R_S1, SELECT_S1},
                   {R_S0, SELECT_S0}}};
KIT_ENTRIES(player_input_action_select, inner(0x09aa5d04), inner(0x09aa5d14), inner(0x09aa5d28), inner(0x09aa5d38),
            inner(0x09aa5d48), inner(0x09aa5d58), inner(0x09aa5d68), inner(0x09aa5d78), inner(0x09aa5d88),
            inner(0x09aa5d98), inner(0x09aa5da0), inner(0x09aa5da4), inner(0x09aa5e8c), inner(0x09aa5e90));
KIT_BODY(player_input_action_select) {
  KIT_BEGIN(player_input_action_select);
  KIT_FRAME_OPEN(PLAYER_INPUT_ACTION_SELECT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S4) = reg(R_A1);
  if (!pc_is_local(pc())) {
    if (network_play()) main_flags(0, PLAYER_CHARACTER_MAIN_NEUTRAL_CALM);
    goto epilogue;
  }
  reg(R_V1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MODE_BYTE);
  if (reg(R_V1) == 4 && (psp_load_u32(pc() + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_PHASE_4_PASSES) == 0) {
    GATED(1, 4, 2, 0);
    goto epilogue;
  }
  main_flags(0, PLAYER_CHARACTER_MAIN_NEUTRAL_CALM);
  if (psp_load_u8(pc() + PLAYER_CHARACTER_SPECIAL_STANCE) != 0) goto placement;
  if ((reg(R_A2) & 0xFF) == 0 && (reg(R_V1) == 8 || reg(R_V1) == 7 || reg(R_V1) == 5 || reg(R_V1) == 6)) {
    GATED(2, 4, reg(R_V1) == 8 ? 5 : reg(R_V1) == 7 ? 6 : 3, 0);
    goto epilogue;
  }
  KIT_CALL_NOADDR_WITH(3, eboot::actor_flag_mask_test, pc(), MASK_TESTED);
  reg(R_S2) = reg(R_V0);
  reg(R_S3) = 0;
  if (flagged()) {
    // Branch A: the flagged stance.
    KIT_CALL_NOADDR_WITH(4, object_kind_dispatch, pc());
    reg(R_S0) = reg(R_V0) & 0xFF;
    if (reg(R_S0) >= 1 && reg(R_S0) <= 3 && number() != 36 && number() != 3 && number() != 116 && !restricted()) {
      PLAIN(5, 0, 3, 0);
    }
    if (reg(R_S0) != 0 && restricted() && number() != 59) {
      PLAIN(6, 0, 59, 0);
    }
    PHASE_STOPS(7);
    if (psp_load_u8(pc() + PLAYER_CHARACTER_PENDING_POSE) != 0) {
      KIT_CALL_NOADDR_WITH(8, eboot::object_byte1381_vcall, pc());
    }
    if (flagged() && (pressed() & PAD_SQUARE) != 0) {
      PLAIN(9, 0, (reg(R_S2) & MASK_SQUARE_ALT) != 0 ? 10 : 5, 0);
    }
    KIT_CALL_NOADDR_WITH(10, player_trigger_kind_action, pc(), 1);
    KIT_CALL_NOADDR_WITH(11, player_kind_action_blocked, pc());
    if ((reg(R_V0) & 0xFF) == 0) {
      KIT_CALL_NOADDR_WITH(12, player_kind_handler_dispatch, pc(), reg(R_S4) == 1 ? 1 : 0);
    }
    OFFER(13);
    goto health_rule;
  }
  // Branch B.
  KIT_CALL_NOADDR_WITH(14, object_kind_dispatch, pc());
  reg(R_S0) = reg(R_V0) & 0xFF;
  if (number() == 44 || number() == 63) reg(R_S0) = 0;
  if (reg(R_S0) == 5) {
    if ((reg(R_S2) & MASK_NO_RUN_TURN) == 0) {
      if ((psp_load_u32(pc() + PLAYER_CHARACTER_QUEST_FLAGS) & QUEST_TWO_WAY_RUN) != 0) {
        const u32 d = (psp_load_u32(pc() + PLAYER_CHARACTER_REFERENCE_YAW) - psp_load_u32(pc() + PLAYER_CHARACTER_YAW) + 0x2000) & 0xFFFF;
        request_args(pc(), 0, d <= 0x4000 ? 31 : 32, 0);
      } else {
        request_args(pc(), 0, 31, 0);
      }
      KIT_CALL_TO_NOADDR(15, plain_request_target(pc()));
      reg(R_S3) = 1;
    }
  } else if (reg(R_S0) == 3) {
    if (number() != 1 && number() != 63 && number() != 19 && number() != 36 && number() != 31 && !restricted()) {
      KIT_CALL_NOADDR_WITH(16, cx_object_set_800, pc());
      {
        const u32 d = (psp_load_u16(pc() + PLAYER_CHARACTER_YAW_TARGET) - psp_load_u32(pc() + PLAYER_CHARACTER_YAW)) & 0xFFFF;
        if (d < 0x6000 || d >= 0xA001) {
          request_args(pc(), 0, 1, 0);
        } else {
          request_args(pc(), 0, 63, 64);
        }
      }
      KIT_CALL_TO_NOADDR(17, plain_request_target(pc()));
    }
  } else if (reg(R_S0) == 1) {
    if (number() != 73 && number() != 36 && !restricted()) {
      KIT_CALL_NOADDR_WITH(18, cx_object_set_800, pc());
      PLAIN(19, 0, 73, 0);
    }
  }
  if (psp_load_u8(pc() + PLAYER_CHARACTER_PENDING_POSE) != 0) {
    KIT_CALL_NOADDR_WITH(20, eboot::object_byte1381_vcall, pc());
  }
  if (reg(R_S0) != 0 && restricted() && number() != 59) {
    PLAIN(21, 0, 59, 0);
  }
  PHASE_STOPS(22);
  if ((pressed() & PLAYER_CHARACTER_PAD_CROSS) != 0) {
    if (reg(R_S4) == 2) {
      PLAIN(23, 0, 8, 0);
    } else if ((psp_load_u16(pc() + PLAYER_CHARACTER_STICK_MAGNITUDE) >= STICK_LONG_CROSS && reg(R_S0) != 0) ||
               (reg(R_S2) & MASK_CROSS_LONG) != 0) {
      if (kit::as_signed(kit::sext16(psp_load_u16(pc() + PLAYER_CHARACTER_COUNTER))) >= GAUGE_CROSS_MIN) {
        PLAIN(24, 0, 28, 4);
      }
    } else {
      PLAIN(25, 0, 8, 0);
    }
  }
  if (square_allowed()) {
    KIT_CALL_NOADDR_WITH(26, player_gather_action, pc(), 2);
    KIT_CALL_NOADDR_WITH(27, player_item_use, pc(), 0);
    mark_square();
  }
  reg(R_V1) = (reg(R_S3) != 0 ? psp_load_u32(pc() + PLAYER_CHARACTER_PAD_HELD) : pressed()) & 0xFFFF;
  if (!flagged() && (reg(R_V1) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(28, player_contact_and_ledge_actions, pc());
  }
  if ((pressed() & PAD_SELECT) != 0) {
    PLAIN(29, 1, 99, 4);
  }
  if (psp_load_u32(pc() + PLAYER_CHARACTER_STATE_4384) == MODE_INTERACT) {
    KIT_CALL_NOADDR_WITH(30, player_item_receive_check, pc());
    if ((reg(R_V0) & 0xFF) == 0) {
      KIT_CALL_NOADDR_WITH(31, player_area_point_action, pc(), 0);
      KIT_CALL_NOADDR_WITH(32, player_gather_action, pc(), 0);
    }
  } else {
    OFFER(33);
  }
  KIT_CALL_NOADDR_WITH(34, player_trigger_kind_action, pc(), 0);
  if (psp_load_u32(pc() + PLAYER_CHARACTER_STATE_4384) != MODE_KIND) goto case_none;
  reg(R_V1) = psp_load_u8(pc() + PLAYER_CHARACTER_KIND);
  if ((reg(R_S2) & MASK_KIND_CASES) != 0) {
    if (reg(R_V1) < KIND_CASE_COUNT) KIT_JUMP(psp_load_u32(PLAYER_INPUT_SELECT_KIND_CASES + 4 * reg(R_V1)));
    goto case_none;
  }
  if (reg(R_V1) == 1 || reg(R_V1) == 5) {
    KIT_CALL_NOADDR_WITH(35, moveset_b_enter_common_action, pc(), 0);
  } else if ((psp_load_u32(pc() + PLAYER_CHARACTER_PAD_HELD) & PLAYER_CHARACTER_PAD_RTRIGGER) == 0 || reg(R_V1) == 10) {
    PLAIN(36, 0, 4, 0);
  }
  goto case_none;

placement:
  main_flags(PLAYER_CHARACTER_MAIN_NEUTRAL_CALM, 0);
  KIT_CALL_NOADDR_WITH(37, player_linked_actor_flag_test, pc());
  if ((reg(R_V0) & 0xFF) == 1) {
    PLAIN(38, 2, 7, 0);
    goto epilogue;
  }
  KIT_CALL_NOADDR_WITH(39, object_kind_dispatch, pc());
  if ((reg(R_V0) & 0xFF) != 0 && number() != 18) {
    KIT_CALL_NOADDR_WITH(40, cx_object_set_800, pc());
    PLAIN(41, 0, 18, 0);
  }
  KIT_CALL_NOADDR_WITH(42, player_speed_action_check, pc());
  PHASE_STOPS(43);
  if (!flagged() && (pressed() & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(44, player_item_receive_check, pc());
    if ((reg(R_V0) & 0xFF) == 0) {
      KIT_CALL_NOADDR_WITH(45, player_area_point_action, pc(), 0);
      KIT_CALL_NOADDR_WITH(46, player_gather_action, pc(), 0);
    }
  }
  if (square_allowed()) {
    KIT_CALL_NOADDR_WITH(47, player_item_use, pc(), 2);
    mark_square();
  }
  goto epilogue;

  // The kind-handler cases: the kind's routine, then the finishing tail.
  KIT_LABEL(0x09aa5d04);
  KIT_CALL_NOADDR_WITH(48, moveset_a_start_marked_action, pc());
  goto case_none;
  KIT_LABEL(0x09aa5d14);
  KIT_CALL_NOADDR_WITH(49, moveset_b_enter_common_action, pc(), 1);
  goto case_none;
  KIT_LABEL(0x09aa5d28);
  KIT_CALL_NOADDR_WITH(50, psp_func_09BB69E0, pc());
  goto case_none;
  KIT_LABEL(0x09aa5d38);
  KIT_CALL_NOADDR_WITH(51, moveset_e_enter_action_9, pc());
  goto case_none;
  KIT_LABEL(0x09aa5d48);
  KIT_CALL_NOADDR_WITH(52, player_request_action_15_flagged, pc());
  goto case_none;
  KIT_LABEL(0x09aa5d58);
  KIT_CALL_NOADDR_WITH(53, moveset_d_enter_action_8, pc());
  goto case_none;
  KIT_LABEL(0x09aa5d68);
  KIT_CALL_NOADDR_WITH(54, player_request_action_20_flagged, pc());
  goto case_none;
  KIT_LABEL(0x09aa5d78);
  KIT_CALL_NOADDR_WITH(55, moveset_c_enter_action_8, pc());
  goto case_none;
  KIT_LABEL(0x09aa5d88);
  KIT_CALL_NOADDR_WITH(56, player_request_action_25_flagged, pc());
  goto case_none;
  // The last case's call returns into 0x09aa5da0.
  KIT_LABEL(0x09aa5d98);
  reg(R_A0) = pc();
  KIT_CALL(0x09aa5d98, player_request_action_19_flagged);
case_none:
  reg(R_A0) = pc();
  // 0x09aa5da4 player_action_select_finish: the one-time camera notice of the latch, then the
  // forced (2, 19) at a countdown of 50 or more, else (2, 27) while +4420 is positive.
  KIT_LABEL(0x09aa5da4);
  KIT_CALL_NOADDR(57, player_byte1382_latch);
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(58, eboot::player_save_list_contains, pc(), SAVED_CAMERA_NOTICE);
    if ((reg(R_V0) & 0xFF) == 0) {
      main_flags(PLAYER_CHARACTER_MAIN_NEUTRAL_CALM, 0);
      PLAIN(59, 0, 62, 0);
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = pc();
      KIT_CALL_NOADDR(60, eboot::camera_player_flag_set);
    }
  }
health_rule:
  if (kit::as_signed(kit::sext16(psp_load_u16(pc() + PLAYER_CHARACTER_ACCUM1))) >= COUNTDOWN_FORCED) {
    main_flags(PLAYER_CHARACTER_MAIN_NEUTRAL_CALM, 0);
    GATED(61, 2, 19, 0);
  } else {
    KIT_CALL_NOADDR_WITH(62, player_halfword4420_positive, pc());
    if ((reg(R_V0) & 0xFF) != 0) {
      main_flags(0, PLAYER_CHARACTER_MAIN_NEUTRAL_CALM);
      GATED(63, 2, 27, 0);
    }
  }
epilogue:
  KIT_LABEL(0x09aa5e8c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aa5e90);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
