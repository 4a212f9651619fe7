// The player character's state voice and short state handlers: pieces of the state step entered
// through its state table, which start the next action, turn the character and leave through
// the voice tail or the common end. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/pc_state_common.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 STATE_FRAME = 64;

void fall_and_clear(u32 pc) {
  psp_store_u8(pc + PLAYER_CHARACTER_FALL_STATE, PLAYER_CHARACTER_FALLING);
  psp_store_u8(pc + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
}

}  // namespace

// 0x09a6c75c pc_state_voice: a0 = the voice kind, in the state step's frame. Kinds 0 and 1 draw
// a voice (also -1, which is requested as it is) at the character's position; the common end
// follows: 0x09a6c7fc first runs the vital depletion on a0; 0x09a6c804 takes v1 = s0 & 0xFF,
// 0x09a6c808 stops the local player's looping sound when v1 is 0, 0x09a6c834 reloads ra and
// 0x09a6c838 restores s0..s5 and releases the frame.
KIT_ENTRIES(pc_state_voice, inner(0x09a6c7fc), resume(0x09a6c804), inner(0x09a6c808), resume(0x09a6c834),
            inner(0x09a6c838));
KIT_BODY(pc_state_voice) {
  KIT_BEGIN(pc_state_voice);
  if ((reg(R_A0) & 0xFF) <= 1) {
    const bool kind0 = (reg(R_A0) & 0xFF) == 0;
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = kind0 ? 32 : 34;
    reg(R_A2) = kind0 ? 2 : 4;
    reg(R_A3) = kind0 ? 33 : 34;
    reg(R_T0) = kind0 ? 2 : 0;
    KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = 0;
    reg(R_A3) = reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_T0) = 1;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(2, game_sub::entity_sound_request);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(3, game_sub::entity_sound_request_alt);
  }
  // The end releases the state step's frame: it runs through its entry, with that entry's
  // (skipped) sp check rather than this body's.
  KIT_JUMP(0x09a6c804);
  KIT_LABEL(0x09a6c7fc);
  KIT_CALL(0x09a6c7fc, pc_state_health_out);
  reg(R_V1) = reg(R_S0) & 0xFF;
  KIT_LABEL(0x09a6c808);
  if (reg(R_V1) == 0 && pc_is_local(reg(R_S1))) {
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
    KIT_CALL(0x09a6c82c, eboot::sound_loop_state_end);
  }
  kit::restore(R_RA, 44);
  KIT_LABEL(0x09a6c838);
  kit::restore(R_S5, 40);
  kit::restore(R_S4, 36);
  kit::restore(R_S3, 32);
  kit::restore(R_S2, 28);
  kit::restore(R_S1, 24);
  kit::restore(R_S0, 20);
  kit::frame_close(STATE_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09a6bb84 pc_state_special_or_turn: the special stance of a living, rested character in one
// of the listed pairs (no action, no voice); otherwise the turn. 0x09a6bc04 takes v0 = s5 &
// 0xFFFF and runs into pc_state_turn_and_act (0x09a6bc08, v0 = the facing offset).
KIT_ENTRIES(pc_state_special_or_turn, inner(0x09a6bc04), inner(0x09a6bc08));
KIT_BODY(pc_state_special_or_turn) {
  KIT_BEGIN(pc_state_special_or_turn);
  if (kit::as_signed(reg(R_V1)) > 0 && !pc_state_worn_out(reg(R_S1))) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::player_action_pair_test);
    if (reg(R_V0) == 1 && psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STATE_LEVEL) < 11) {
      PC_STATE_CALL(2, pc_other_player_hold_test);
      if (reg(R_V0) == 1) {
        PC_STATE_CALL(3, pc_pending_4422_flush);
        fall_and_clear(reg(R_S1));
        reg(R_S3) = 2;
        reg(R_A0) = reg(R_S3) & 0xFF;
        KIT_TAIL(pc_state_voice);
      }
    }
  }
  KIT_LABEL(0x09a6bc04);
  reg(R_V0) = reg(R_S5) & 0xFFFF;
  KIT_LABEL(0x09a6bc08);
  if (reg(R_V0) < PLAYER_CHARACTER_STATE_BACK_HALF) {
    pc_state_face(reg(R_S1), false);
    PC_STATE_ACTION(4, 2, reg(R_S2) == 2 ? 5 : 14);
  } else {
    pc_state_face(reg(R_S1), true);
    PC_STATE_ACTION(5, 2, reg(R_S2) == 2 ? 2 : 7);
  }
  PC_STATE_CALL(6, pc_pending_4422_flush);
  fall_and_clear(reg(R_S1));
  reg(R_S3) = 1;
  reg(R_A0) = reg(R_S3) & 0xFF;
  KIT_TAIL(pc_state_voice);
  KIT_END();
}

// 0x09a6bce0 pc_state_act_39: action (2, 39) unless the group is 3 or 4.
KIT_BODY(pc_state_act_39) {
  KIT_BEGIN(pc_state_act_39);
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP) == 3 || psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP) == 4) {
    PC_STATE_END_QUIET();
  }
  PC_STATE_ACTION(1, 2, 39);
  PC_STATE_CALL(2, pc_pending_4422_flush);
  fall_and_clear(reg(R_S1));
  reg(R_S3) = 1;
  reg(R_A0) = reg(R_S3) & 0xFF;
  KIT_TAIL(pc_state_voice);
  KIT_END();
}

// 0x09a6c1c0 pc_state_act_by_state: states 22 to 28 pick their own reaction; skills and the
// flag-word bit 512 block it.
KIT_BODY(pc_state_act_by_state) {
  KIT_BEGIN(pc_state_act_by_state);
  PC_STATE_CONTINUE_24(1);
  PC_STATE_ASK(2, eboot::player_skill_list_contains, 91);
  if (reg(R_V0) == 1) PC_STATE_END_QUIET();
  PC_STATE_ASK(3, eboot::object_flag_word_test, 512);
  if (reg(R_V0) == 1 && psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_STATE_SPECIAL_BYTE) >= 2) PC_STATE_END_QUIET();
  PC_STATE_ASK(4, eboot::player_skill_list_contains, 90);
  if (reg(R_V0) != 1) {
    PC_STATE_ASK(5, eboot::object_flag_word_test, 512);
  }
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S4) & 0xFF;
    KIT_CALL_NOADDR(6, game_sub::code_in_22_to_25);
    if (reg(R_V0) == 1) PC_STATE_END_QUIET();
  }
  pc_state_face(reg(R_S1), true);
  PC_STATE_CALL(7, pc_pending_4422_flush);
  reg(R_V0) = reg(R_S2) == 22 || reg(R_S2) == 26   ? 25
              : reg(R_S2) == 23 || reg(R_S2) == 27 ? 18
              : reg(R_S2) == 24 || reg(R_S2) == 28 ? 17
                                                   : 16;
  PC_STATE_ACTION(8, 2, reg(R_V0));
  reg(R_S3) = 0;
  PC_STATE_VOICE();
  KIT_END();
}

// 0x09a6c394 pc_state_act_19: action (2, 37) for state 19, else (2, 29), unless skill 181 or the
// flag-word bit 0x1000 blocks it; the facing stays. 0x09a6c468 is the end with s0 = 1 that the
// handlers share.
KIT_ENTRIES(pc_state_act_19, inner(0x09a6c468));
KIT_BODY(pc_state_act_19) {
  KIT_BEGIN(pc_state_act_19);
  PC_STATE_CONTINUE_24(1);
  PC_STATE_ASK(2, eboot::player_skill_list_contains, 181);
  if (reg(R_V0) != 1) {
    PC_STATE_ASK(3, eboot::object_flag_word_test, 0x1000);
  }
  if (reg(R_V0) == 1) goto quiet;
  PC_STATE_CALL(4, pc_pending_4422_flush);
  PC_STATE_ACTION(5, 2, reg(R_S2) == 19 ? 37 : 29);
  reg(R_S3) = 0;
  PC_STATE_VOICE();
quiet:
  KIT_LABEL(0x09a6c468);
  reg(R_S0) = 1;
  reg(R_V1) = reg(R_S0);
  KIT_TAIL(psp_func_09A6C808);
  KIT_END();
}

// 0x09a6c470 pc_state_act_group4: action (4, 4), then the end with s0 = 1.
KIT_BODY(pc_state_act_group4) {
  KIT_BEGIN(pc_state_act_group4);
  PC_STATE_ACTION(1, 4, 4);
  PC_STATE_END_QUIET();
  KIT_END();
}

}  // namespace game::game_task
