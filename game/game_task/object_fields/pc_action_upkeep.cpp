// The closing half of the player character's frame core: the flag 0x1000 of +1556 kept in step
// with the action and the state queries, the body collision step, the periodic state reports
// and the local player's two effect routines. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/area_manager.h"
#include "game/eboot/camera_session/camera_controller.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 CORE_FRAME = 80;            // the frame core's frame, closed here
constexpr u32 CORE_STACK_ARGUMENT = 0;    // the sound request's ninth argument

constexpr u32 REPORT_PERIODIC = 2;
constexpr u32 REPORT_ROTATING = 11;          // 11 + (frame & 3)
constexpr u32 SOUND_HELD_END = 21;
constexpr u32 BUTTON_R = 0x200;
constexpr f32 BODY_RADIUS = 40.0f;

u32 flags_of(u32 pc) { return psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS); }
void set_held(u32 pc) { psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, flags_of(pc) | PLAYER_CHARACTER_MAIN_HELD); }
void clear_held(u32 pc) { psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, flags_of(pc) & ~PLAYER_CHARACTER_MAIN_HELD); }
// Flips the bit from whatever it was, so two calls in a row cancel out; the result depends on the
// previous state, unlike the set and clear helpers.
void toggle_held(u32 pc) { psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, flags_of(pc) ^ PLAYER_CHARACTER_MAIN_HELD); }
bool held(u32 pc) { return (flags_of(pc) & PLAYER_CHARACTER_MAIN_HELD) != 0; }

bool is_pair(u32 pc, u32 g, u32 n) {
  return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP) == g && psp_load_u8(pc + PLAYER_CHARACTER_ACTION_NUMBER) == n;
}
bool kind_1_or_5(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_KIND) == 1 || psp_load_u8(pc + PLAYER_CHARACTER_KIND) == 5; }
bool flagged(u32 pc) { return (psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0; }

// Whether the state report of frame f is sent, and of which kind (0: none).
u32 report_kind(s32 f, u32 rate) {
  // Multiples of 30 come first and ignore the rate, so a rate above 2 still gets this report and
  // no other.
  if (f % 30 == 0) return REPORT_PERIODIC;
  const bool due = rate == 0 || (rate == 1 && f % 5 == 0) || (rate == 2 && f % 10 == 0);
  // At rate 1, frame 35 is due and 35 & 3 is 3, which gives kind 14; frame 36 gives 0 and sends
  // nothing.
  return due ? REPORT_ROTATING + (static_cast<u32>(f) & 3) : 0;
}

}  // namespace

// Reloads a0 before the call, because the callee before it may have changed it, while s0 is
// preserved across calls. It expands to two statements, so it needs braces under an if.
#define PC_UPKEEP_CALL(N, F) \
  reg(R_A0) = reg(R_S0);     \
  KIT_CALL_NOADDR(N, F)

// 0x09a66dd0 pc_action_state_upkeep: entered only by the frame core's jump, with s0 = the
// character, v0 = its +1556 and the frame core's 80-byte frame (ra +28, s0 +24) open; closes it.
KIT_BODY(pc_action_state_upkeep) {
  KIT_BEGIN(pc_action_state_upkeep);
  // The flags come from v0 and are not read again, so the caller must jump here with v0 still
  // equal to the stored word, or a newer change is overwritten.
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, reg(R_V0) | PLAYER_CHARACTER_MAIN_UPKEEP);
  PC_UPKEEP_CALL(1, eboot::actor_vector_to_point);
  // Groups 2 and 3 keep their held and hidden flags as they are, but still get the collision step,
  // the reports and the rest of the tail.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 2 || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 3) {
    goto tail;
  }
  // v0 still holds the last call's result; zero stands for "no" when the query below is not made.
  reg(R_V0) = 0;
  if (flagged(reg(R_S0)) && kind_1_or_5(reg(R_S0))) {
    PC_UPKEEP_CALL(2, pc_state_query_a);
  }
  // Three ways to settle the held flag: the query said yes, the character is flagged but the query
  // said no or was not asked, or it is not flagged at all.
  if (reg(R_V0) != 0) {
    // The query holds: the action decides.
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 0) {
      const u32 n = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER);
      // In group 0, actions 58 and 27 drop the flag, 28 and 103 to 106 leave it alone, and every
      // other number flips it.
      if (n == 58 || n == 27) {
        clear_held(reg(R_S0));
      } else if (!(n == 106 || n == 105 || n == 104 || n == 103 || n == 28)) {
        toggle_held(reg(R_S0));
      }
    } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) != 6) {
      // Groups other than 0 and 6 flip the flag too, unless the pair test with 1 and 3 answers
      // nonzero. Group 6 leaves it alone.
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      reg(R_A2) = 3;
      KIT_CALL_NOADDR(3, eboot::actor_byte_pair_equals);
      if (reg(R_V0) == 0) toggle_held(reg(R_S0));
    }
    // Comes after the action's decision so that falling wins over a flip that has just set the
    // flag.
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) == PLAYER_CHARACTER_FALLING) clear_held(reg(R_S0));
    reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
    KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_ITEM_154));
    // A zero low byte from the area object leads to the reset below; the id test decides only
    // whether the sound is requested first.
    if ((reg(R_V0) & 0xFF) == 0) {
      PC_UPKEEP_CALL(5, eboot::actor_id666_matches_record);
      if (reg(R_V0) != 0) {
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = 0;
        reg(R_A2) = SOUND_HELD_END;
        reg(R_A3) = 0;
        reg(R_T0) = 0;
        reg(R_T1) = 0;
        reg(R_T2) = 0;
        reg(R_T3) = 0;
        // The first eight arguments fill a0 to a3 and t0 to t3, so the ninth goes on the stack, in
        // the frame the caller opened.
        psp_store_u32(reg(R_SP) + CORE_STACK_ARGUMENT, 0);
        KIT_CALL_NOADDR(6, eboot::sound_effect_request);
      }
      PC_UPKEEP_CALL(7, object_reset_1556);
    }
  } else if (flagged(reg(R_S0))) {
    // While the gauge byte is 1 the flag is neither set nor reset.
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_FROZEN) != 1) {
      if (is_pair(reg(R_S0), 0, 101) || is_pair(reg(R_S0), 0, 102)) {
        set_held(reg(R_S0));
      } else {
        PC_UPKEEP_CALL(8, object_reset_1556);
      }
    }
  } else {
    PC_UPKEEP_CALL(9, eboot::action_pair_group_b_test);
    if (reg(R_V0) == 1) {
      // Uses the newly pressed buttons, so keeping R down does not flip the flag again in each
      // frame.
      if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & BUTTON_R) toggle_held(reg(R_S0));
    } else if (is_pair(reg(R_S0), 0, 101) || is_pair(reg(R_S0), 0, 102)) {
      set_held(reg(R_S0));
    } else {
      PC_UPKEEP_CALL(10, object_reset_1556);
    }
  }
  // Reads the flag back from memory, so it acts on what the branches above and their calls have
  // left there.
  if (held(reg(R_S0))) {
    PC_UPKEEP_CALL(11, pc_state_query_b);
    if ((reg(R_V0) & 0xFF) == 1) {
      // Written again on each pass that gets here; the tail sets it back to 0 once the flag is no
      // longer held.
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK, 10);
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(12, eboot::camera_actor_flags_check);
      if (reg(R_V0) == 1) {
        psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_OBJECT_FLAGS) | PLAYER_CHARACTER_HIDDEN);
      }
    }
  } else if (pc_is_local(reg(R_S0)) || (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_SHOWN)) {
    // A character that is neither local nor marked as shown keeps its hidden bit even after the
    // held flag has gone.
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_OBJECT_FLAGS) & ~PLAYER_CHARACTER_HIDDEN);
  }

tail:
  reg(R_A0) = reg(R_S0);
  // The radius travels in f12, the first float argument register, beside the character in a0.
  guest_regs.f[12] = BODY_RADIUS;
  KIT_CALL_NOADDR(13, game_sub::collision_body_step);
  // Also reached by groups 2 and 3, which skipped the block that writes the 10.
  if (!held(reg(R_S0))) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK, 0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 8) {
    PC_UPKEEP_CALL(14, pc_kind8_query);
    if ((reg(R_V0) & 0xFFFF) == 0) {
      PC_UPKEEP_CALL(15, pc_bytes_4354_clear);
    }
  }
  PC_UPKEEP_CALL(16, eboot::actor_id666_matches_record);
  // Everything below, from the proximity step to the effects, runs only when the id test answers
  // nonzero.
  if (reg(R_V0) == 0) goto done;
  PC_UPKEEP_CALL(17, pc_list_proximity_step);
  {
    const u32 f = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER);
    // The first byte of the net object is the rate. The frame counter is read once, so the due
    // test and the rotation use the same frame.
    const u32 kind = report_kind(kit::as_signed(f), psp_load_u8(psp_load_u32(NET_OBJECT_PTR)));
    reg(R_A1) = kind;
    // The report's fifth argument: 0 with the periodic kind, 1 with the rotating ones. It is set
    // even for kind 0, where no call follows.
    reg(R_T0) = kind == REPORT_PERIODIC ? 0 : 1;
  }
  if (reg(R_A1) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_TO_NOADDR(18, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STATE_REPORT));
  }
  if (!pc_is_local(reg(R_S0)) || held(reg(R_S0)) || (flags_of(reg(R_S0)) & PLAYER_CHARACTER_MAIN_EFFECTS) == 0) goto done;
  PC_UPKEEP_CALL(19, eboot::action_pair_group_b_test);
  // Action (0, 54) gets this effect only while its byte at +470 is below 9; from 9 on it goes on
  // to the tests for the other effect.
  if (reg(R_V0) == 1 && (!is_pair(reg(R_S0), 0, 54) || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) < 9)) {
    PC_UPKEEP_CALL(20, pc_upkeep_effect_b);
    goto done;
  }
  if (kind_1_or_5(reg(R_S0)) && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK) == 0 && flagged(reg(R_S0)) &&
      psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) != 2 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) != 6) {
    const u32 camera = psp_load_u32(CAMERA_PTR);
    // One of three is enough: the follow camera's auto-turn state is nonzero, a view other than 0
    // is active, or the game setting is 1.
    if (psp_load_u8(camera + (CAMERA_VIEWS + CAMERA_CONTROLLER_STATE + FOLLOW_CAMERA_STATE_AUTO_TURN)) != 0 || psp_load_u8(camera + CAMERA_VIEW_INDEX) != 0 ||
        kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_NO_AUTO_TURN)) == 1) {
      PC_UPKEEP_CALL(21, pc_upkeep_effect_a);
    }
  }
done:
  // The offsets are those of the caller's 80-byte frame, and every path ends here because this
  // body must release that frame on the caller's behalf.
  kit::restore(R_RA, 28);
  kit::restore(R_S0, 24);
  kit::frame_close(CORE_FRAME);
  // The frame released is the frame core's: its balance was the frame core's to keep, so the
  // return skips the check of this body's own entry sp.
  (void)kit_sp_entry;
  ::kit::guest_return(kit_self::address, 0);
  return;
  KIT_END();
}

}  // namespace game::game_task
