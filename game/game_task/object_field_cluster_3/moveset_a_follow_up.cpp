// Move set A's follow-up check: the pending command's attack set, and the follow-up attack of
// that set from the running one, chosen by the direction input. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_a_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 NO_SET = 255;
constexpr u32 MARK_ATTACK = 0x800;  // in PLAYER_CHARACTER_QUEST_FLAGS, the move-set marks
constexpr u32 FOLLOW_UP_MODE = 4;
constexpr u32 DIR_RIGHT = 0x800000;
constexpr u32 DIR_LEFT = 0x200000;

}  // namespace

// The follow-up of one cell: the direction test on MASK picks action X (true) or Y, started as
// (1, action) in mode 4; the character in s1 (calls N0, N1).
#define MA_FOLLOW_UP(N, MASK, X, Y)                                                                        \
  kit::reg(R_A0) = kit::reg(R_S1);                                                                       \
  kit::reg(R_A1) = (MASK);                                                                               \
  KIT_CALL_NOADDR(N##0, cx_object_step_a);                                                               \
  kit::reg(R_A2) = kit::reg(R_V0) == 1 ? (X) : (Y);                                                      \
  kit::reg(R_A0) = kit::reg(R_S1);                                                                       \
  kit::reg(R_A1) = 1;                                                                                    \
  kit::reg(R_A3) = FOLLOW_UP_MODE;                                                                       \
  KIT_CALL_TO_NOADDR(N##1, psp_load_u32(psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION));

// 0x09ba2d28 moveset_a_command_set_number: a0 the character. v0 = the attack set the pending
// command asks for (3: 2, 1: 1, 2: 4, else 255); v1 = the command word.
KIT_BODY(moveset_a_command_set_number) {
  KIT_ENTER(moveset_a_command_set_number);
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_A0) + PLAYER_CHARACTER_STATE_4384);
  if (kit::reg(R_V1) == 3) {
    kit::reg(R_V0) = 2;
  } else if (kit::reg(R_V1) == 1) {
    kit::reg(R_V0) = 1;
  } else if (kit::reg(R_V1) == 2) {
    kit::reg(R_V0) = 4;
  } else {
    kit::reg(R_V0) = NO_SET;
  }
  KIT_RETURN();
}

// 0x09ba2d68 moveset_a_follow_up_check: a0 the character, a1 the running attack set. When the
// character may act: the evade try, the attack mark and modifiers reset, and the follow-up of the
// asked set (with its one direction test) started as (1, action) in mode 4. s0 the running set, s1
// the character.
constexpr kit::frame_layout MOVESET_A_FOLLOW_UP_CHECK_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(moveset_a_follow_up_check);
KIT_BODY(moveset_a_follow_up_check) {
  KIT_BEGIN(moveset_a_follow_up_check);
  KIT_FRAME_OPEN(MOVESET_A_FOLLOW_UP_CHECK_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, cx_object_flag_check);
  if (kit::reg(R_V0) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_NOADDR(2, directional_base_action_try);
  psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) & ~MARK_ATTACK);
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_NOADDR(3, object_set_4372_and_flag);
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_NOADDR(4, moveset_a_command_set_number);
  kit::reg(R_V0) &= 0xFF;
  if (kit::reg(R_V0) == 0 || kit::reg(R_V0) == kit::reg(R_S0)) goto done;
  if (kit::reg(R_V0) == 4) {
    if (kit::reg(R_S0) == 1) {
      MA_FOLLOW_UP(5, DIR_RIGHT, 24, 22)
    } else if (kit::reg(R_S0) == 2) {
      MA_FOLLOW_UP(6, DIR_LEFT, 25, 21)
    }
  } else if (kit::reg(R_V0) == 2) {
    if (kit::reg(R_S0) == 1) {
      MA_FOLLOW_UP(7, DIR_LEFT, 12, 10)
    } else if (kit::reg(R_S0) == 3 || kit::reg(R_S0) == 4) {
      MA_FOLLOW_UP(8, DIR_LEFT, 11, 9)
    }
  } else if (kit::reg(R_V0) == 1) {
    if (kit::reg(R_S0) == 2) {
      MA_FOLLOW_UP(9, DIR_RIGHT, 8, 6)
    } else if (kit::reg(R_S0) == 3 || kit::reg(R_S0) == 4) {
      MA_FOLLOW_UP(10, DIR_RIGHT, 7, 5)
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
