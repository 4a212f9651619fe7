// Motion set 0, the movement cycle: standing (0, 0), steering under the stick (0, 1), the
// advance straight ahead (0, 2), the turn into it (0, 3) and the stop (0, 4). Bit 0 of the lobby
// flags switches to the alternative motions. Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "host/core/game_hooks.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_actors/lobby_actor_common.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/lobby_player_character.h"

namespace game::lobby_task {
namespace {

using lobby_actor::is_local_player;
using lobby_actor::layer0_running;

// Steps a lobby character through its movement motions, one call at a time, working on guest
// registers and the character's record in guest memory. Steering, advance, turn and stop use the
// action step byte as a latch: at 0 the call sets the motion up and stores 1, and later calls run
// it or wait for it to end. A behaviour hands over by restarting, by setting a pair directly or by
// requesting one through the character's virtual table. The movement class, derived by a callee,
// decides when steering and advance give way. Position, stick heading and player control are
// touched for the local character alone in those two.
constexpr u32 IDLE_FRAMES = 240;
constexpr u32 FLAG_STEERING = 0x1000;
constexpr u32 FLAG_ADVANCING = 0x600;
// Loaded into both a byte and a timer word. Both are counted down in the setup call too, so they
// stand at 9 when it returns.
constexpr u32 STEER_GUARD = 10;
// While this countdown is nonzero, a movement class of 1 to 4 does not end the advance.
constexpr u32 ADVANCE_GUARD = 30;
// Inclusive: a magnitude of 40 already turns the advance, 39 does not.
constexpr u32 STICK_MOVED = 40;
// The class that keeps an advance going without the guard, and below which steering drops motion
// 3.
constexpr u32 CLASS_FASTEST = 5;

constexpr u32 MOTION_DEFAULT = 1;
constexpr u32 MOTION_STEER = 2;
constexpr u32 MOTION_ADVANCE = 3;
constexpr u32 MOTION_STOP = 30;
constexpr u32 MOTION_ADVANCE_ALT = 39;
constexpr u32 MOTION_TURN = 42;
constexpr u32 MOTION_IDLE_VARIANT = 63;
constexpr u32 MOTION_STEER_VARIANT = 64;
constexpr u32 MOTION_STEER_ALT = 600;

// Behaviour 2's vectors in its 48-byte frame: (0, 0, speed) at +32, its transform at +16.
constexpr u32 ADVANCE_FRAME = 48;
// Fills the last 16 bytes of the frame. The transformed vector lies below it at +16, clear of the
// saved s0 and ra at +8 and +12.
constexpr u32 ADVANCE_LOCAL = 32;
constexpr u32 ADVANCE_ROTATED = 16;

// Reads the flag from memory at each use, so a change takes effect in the middle of a behaviour.
// An advance already under way then changes its speed but keeps the motion chosen in its setup
// call.
bool alternative(u32 c) {
  return (psp_load_u32(c + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS) & LOBBY_PLAYER_CHARACTER_TALLY_REACHED) != 0;
}

u32 code(u32 c) { return psp_load_u16(c + PLAYER_CHARACTER_MOTION_ID); }

// Two loads: the character's first word points to its virtual table, and the entry is read from
// there, so a character with another table gets its own handler.
u32 vt_set_action(u32 c) { return psp_load_u32(psp_load_u32(c) + PLAYER_CHARACTER_VT_SET_ACTION); }

// Stops at 0; a plain decrement would wrap to 255 and start the guard again.
void count_down_u8(u32 address) {
  if (psp_load_u8(address) != 0) psp_store_u8(address, static_cast<u8>(psp_load_u8(address) - 1));
}

}  // namespace

// The class's motion-pair request called directly (no request mark).
#define REQUEST_PAIR(N, NUMBER)                               \
  reg(R_A0) = reg(R_S0);                                      \
  reg(R_A1) = 0;                                              \
  reg(R_A2) = (NUMBER);                                       \
  reg(R_A3) = 0;                                              \
  KIT_CALL_TO_NOADDR(N, vt_set_action(reg(R_S0)))

// The behaviours' frame of SIZE bytes: s0 (the character) +8, ra +12.
consteval kit::frame_layout behaviour_frame(u32 size) { return {size, {{R_RA, 12}, {R_S0, 8}}}; }

// 0x09aaac60 lobby_motion00_stand: a0 = character; the default stance, the idle variant after
// 240 frames, the default restarted after other motions, and the control step.
KIT_BODY(lobby_motion00_stand) {
  KIT_BEGIN(lobby_motion00_stand);
  KIT_FRAME_OPEN(behaviour_frame(16));
  // The character is kept in s0 because the calls below overwrite a0, and s0 is preserved across
  // calls. The frame restores the caller's value.
  reg(R_S0) = reg(R_A0);
  // At most one branch of this chain acts. The idle test comes before the restarts, so motion 5
  // with the timer at 240 and the select byte at 1 goes to 63 and is not restarted.
  if (alternative(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(1, lobby_actor_set_motion_pair, reg(R_S0), 0, 12);
  } else if (kit::slt(IDLE_FRAMES - 1, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER)) &&
             psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_MOTION_SELECT) == 1 && code(reg(R_S0)) != MOTION_IDLE_VARIANT) {
    // The signed test 239 < timer first holds at 240; a timer of 0x80000000 counts as negative and
    // does not pass. The check against 63 keeps the motion from being set again while it plays.
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), MOTION_IDLE_VARIANT, 2, 0);
  } else if (code(reg(R_S0)) == 207 || code(reg(R_S0)) == 622) {
    // Motions 207 and 622 go back to the default with 12 in a2, where the other motions get 4.
    KIT_CALL_NOADDR_WITH(3, lobby_actor_restart, reg(R_S0), 0, 12, 0);
  } else if (code(reg(R_S0)) != MOTION_DEFAULT && code(reg(R_S0)) != MOTION_IDLE_VARIANT) {
    // Both 1 and 63 count as standing, so an idle variant already playing is left alone.
    KIT_CALL_NOADDR_WITH(4, lobby_actor_restart, reg(R_S0), 0, 4, 0);
  }
  // Runs after each branch, so the player can act from the stand whichever motion was chosen.
  KIT_CALL_NOADDR_WITH(5, lobby_player_control_step, reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaad60 lobby_motion01_steer: a0 = character; moves under the stick until it is let go.
KIT_BODY(lobby_motion01_steer) {
  KIT_BEGIN(lobby_motion01_steer);
  KIT_FRAME_OPEN(behaviour_frame(16));
  reg(R_S0) = reg(R_A0);
  // Setup falls through into the normal step, unlike the advance, so the first call already reads
  // the movement class.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, STEER_GUARD);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, STEER_GUARD);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_flags_set, reg(R_S0), FLAG_STEERING);
    if (alternative(reg(R_S0))) {
      // Motion 600 is not set again if it already plays; the two choices below are set without
      // such a check.
      if (code(reg(R_S0)) != MOTION_STEER_ALT) {
        KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), MOTION_STEER_ALT, 4, 0);
      }
    } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_MOTION_SELECT) == 1) {
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, reg(R_S0), MOTION_STEER_VARIANT, 4, 0);
    } else {
      KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_code_set, reg(R_S0), MOTION_STEER, 4, 0);
    }
    // The stand compares this same timer with 240, so clearing it also discards an idle wait that
    // had built up.
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, lobby_actor_move_class);
  // The class is the low byte of v0; the upper bits may hold anything, and without the mask a
  // class of 0 could read as nonzero.
  reg(R_V0) &= 0xFF;
  // Counting comes before the tests below, so guards loaded with 10 allow an exit on the tenth
  // call, not the eleventh.
  count_down_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471);
  if (kit::slt(0, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER))) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
  }
  // v0 must still hold the class here. Only memory helpers run since the call; a guest call placed
  // between them would replace it.
  if (reg(R_V0) == 0 && psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER) == 0) {
    // The stop motion follows just when motion 3 is playing and the guard byte has run out; any
    // other case goes straight back to the default.
    if (code(reg(R_S0)) != MOTION_ADVANCE || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) != 0) {
      KIT_CALL_NOADDR_WITH(7, lobby_actor_restart, reg(R_S0), 0, 4, 0);
    } else {
      REQUEST_PAIR(8, 4);
    }
    reg(R_A0) = reg(R_S0);
    // Both ways of leaving with the class at 0 pass through this mark; the restart for a dropped
    // class below does not.
    KIT_CALL_NOADDR(9, lobby_actor_action_hold_mark);
    goto done;
  }
  // Motion 3 belongs to the fastest class. With class 3 it is restarted at once, and so is class 0
  // while the step timer still runs.
  if (code(reg(R_S0)) == MOTION_ADVANCE && reg(R_V0) < CLASS_FASTEST) {
    KIT_CALL_NOADDR_WITH(10, lobby_actor_restart, reg(R_S0), 0, 4, 0);
    goto done;
  }
  // Another player's character stops here: it has no local stick to read and no control step to
  // run.
  if (!is_local_player(reg(R_S0))) goto done;
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    // The heading comes back in v0 and replaces the class, so the class test has to come first.
    // With class 0 the old target yaw stays.
    KIT_CALL_NOADDR(11, eboot::actor_stick_heading);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(reg(R_V0)));
  }
  KIT_CALL_NOADDR_WITH(12, lobby_player_control_step, reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaaf88 lobby_motion02_advance: a0 = character; the local character moves straight ahead
// along its transform's third row until the movement class drops.
KIT_BODY(lobby_motion02_advance) {
  KIT_BEGIN(lobby_motion02_advance);
  KIT_FRAME_OPEN(behaviour_frame(ADVANCE_FRAME));
  reg(R_S0) = reg(R_A0);
  // The setup call leaves through done, so the character does not move until the second call.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_flags_set, reg(R_S0), FLAG_ADVANCING);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN_1584, ADVANCE_GUARD);
    if (alternative(reg(R_S0))) {
      if (code(reg(R_S0)) != MOTION_ADVANCE_ALT) {
        KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), MOTION_ADVANCE_ALT, 4, 0);
      }
      // f0 carries the frame step to the two stores below. This step is 2.0 at either frame rate,
      // while the normal one is halved from 2.5 to 1.25 at 60 frames per second.
      guest_regs.f[0] = 2.0f;
    } else {
      if (code(reg(R_S0)) != MOTION_ADVANCE) {
        KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, reg(R_S0), MOTION_ADVANCE, 0, 58);
      }
      guest_regs.f[0] = fps60_enabled() ? 1.25f : 2.5f;
    }
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_STEP, guest_regs.f[0]);
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_LAYER1_STEP, guest_regs.f[0]);
    // Takes the low half of the current yaw as the target, 0x2ABCD giving 0xABCD, so no turn left
    // over from before pulls at the advance.
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW)));
    goto done;
  }
  // Changes the target yaw alone. The movement below still follows the transform's present
  // direction.
  if (is_local_player(reg(R_S0)) && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_MAGNITUDE) >= STICK_MOVED) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, eboot::actor_stick_heading);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(reg(R_V0)));
  }
  {
    const u32 c = reg(R_S0);
    const f32 speed = alternative(c) ? 1.0f : 5.0f;
    const u32 local = reg(R_SP) + ADVANCE_LOCAL;
    const u32 rotated = reg(R_SP) + ADVANCE_ROTATED;
    psp_store_float(local, 0.0f);
    psp_store_float(local + 4, 0.0f);
    psp_store_float(local + 8, speed);
    psp_store_float(local + 12, 0.0f);
    // Transforming (0, 0, speed) leaves just the third row scaled by the speed, so the other rows
    // are not needed. With the row (0.5, 9, -0.25) and speed 5 this gives (2.5, 45, -1.25).
    for (u32 i = 0; i < 3; ++i) psp_store_float(rotated + 4 * i, speed * psp_load_float(c + PLAYER_CHARACTER_AXIS_Z + 4 * i));
    // Adds x and z and leaves the height alone: from (10, 3, 20), the example above moves the
    // character to (12.5, 3, 18.75).
    if (is_local_player(c)) {
      psp_store_float(c + PLAYER_CHARACTER_POSITION_QUAD,
                      psp_load_float(c + PLAYER_CHARACTER_POSITION_QUAD) + psp_load_float(rotated));
      psp_store_float(c + PLAYER_CHARACTER_Z, psp_load_float(c + PLAYER_CHARACTER_Z) + psp_load_float(rotated + 8));
    }
  }
  if (!is_local_player(reg(R_S0))) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, lobby_actor_move_class);
  reg(R_V0) &= 0xFF;
  // Class 5 goes on regardless of the countdown, classes 1 to 4 go on while it is nonzero, and
  // class 0 leaves at once even with the countdown running.
  if (reg(R_V0) == CLASS_FASTEST || (reg(R_V0) != 0 && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN_1584) != 0)) {
    KIT_CALL_NOADDR_WITH(7, lobby_player_control_step, reg(R_S0));
  } else if (reg(R_V0) == 0) {
    // The stick was let go, so the stop plays.
    REQUEST_PAIR(8, 4);
  } else {
    // Still moving, but too slowly for the advance, so steering takes over.
    REQUEST_PAIR(9, 1);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aab218 lobby_motion03_turn_start: a0 = character; faces the target heading at once, plays
// motion 42 and goes on into the advance.
KIT_BODY(lobby_motion03_turn_start) {
  KIT_BEGIN(lobby_motion03_turn_start);
  KIT_FRAME_OPEN(behaviour_frame(16));
  reg(R_S0) = reg(R_A0);
  // Tested before the step byte, so the alternative motions skip the turn and go directly to the
  // advance.
  if (alternative(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(1, lobby_actor_set_motion_pair, reg(R_S0), 0, 2);
  } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    // The whole yaw word is replaced by the zero-extended halfword: a target of 0xC123 turns
    // 0x50000 into 0xC123.
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET));
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), MOTION_TURN, 0, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_set, reg(R_S0), FLAG_STEERING);
  } else if (!layer0_running(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 2;
    reg(R_A3) = 0;
    // Asks for (0, 2) through the marking helper, where steering and advance call the virtual
    // entry themselves.
    KIT_CALL_NOADDR(5, obj_vcall27_mark);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aab2e8 lobby_motion04_stop: a0 = character; plays motion 30, then the default (blend 10).
KIT_BODY(lobby_motion04_stop) {
  KIT_BEGIN(lobby_motion04_stop);
  KIT_FRAME_OPEN(behaviour_frame(16));
  reg(R_S0) = reg(R_A0);
  // The alternative motions have no stop of their own here: the pair (0, 12) is set whatever the
  // step byte says.
  if (alternative(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(1, lobby_actor_set_motion_pair, reg(R_S0), 0, 12);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
  } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, reg(R_S0), MOTION_STOP, 4, 0);
  } else if (!layer0_running(reg(R_S0))) {
    // Layer 0 has finished the stop motion, so the default comes back with 10 in a2 in place of
    // the usual 4.
    KIT_CALL_NOADDR_WITH(5, lobby_actor_restart, reg(R_S0), 0, 10, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
