// Actions 34, 35 and 36 of the companion, the reactions its trigger gauges start: a chain of
// four motions switched at frame cues with a joint effect every 32 ticks (34), one long motion
// with periodic effects and two sounds over 240 frames (35), and one effect held for five
// periods of 60 frames (36). Each clears the gauges that start it. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game/game_task/companion/companion_steps.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// Steps the companion through three reactions, one call per frame, each a small state machine on
// the action phase byte. Phase 0 starts a motion and clears counters, the middle phases wait for
// an animation cue or a timer, and the closing else branch waits for the motion to end before it
// hands over to the follow action. A phase written during a call takes effect on the next one,
// because the branches form a single if/else chain. Actions 35 and 36 share motions 1067 and 1063
// and the frame timer, which phase 0 must load before a later phase counts it down.
constexpr u32 MODE_STANDING = 3;
constexpr u32 MOTION_CHAIN_FIRST = 1060, MOTION_CHAIN_SECOND = 1065, MOTION_CHAIN_THIRD = 1066;
constexpr u32 MOTION_CHAIN_LAST = 1064;
constexpr u32 MOTION_HOLD = 1067, MOTION_HOLD_END = 1063;
// A cue is a frame of the motion already playing, not of the one it leads to: 120 is tested during
// 1060, 116 during 1065 and 50 during 1066. CUE_EFFECTS belongs to action 35 and is tested during
// 1067.
constexpr f32 CUE_SECOND = 120.0f, CUE_THIRD = 116.0f, CUE_LAST = 50.0f, CUE_EFFECTS = 168.0f;

// The mask keeps the low five bits, so the period must stay a power of two. 65536 is a multiple of
// 32, so the spacing holds when the 16-bit counter wraps.
constexpr u32 CHAIN_EFFECT_MASK = 0x1F;  // a joint effect on every 32nd tick
constexpr u32 CHAIN_EFFECT = 5, CHAIN_EFFECT_JOINT = 2;
constexpr f32 CHAIN_EFFECT_SIZE = 0.3f;  // x the model scale

constexpr u32 HOLD_FRAMES = 240;
constexpr u32 HOLD_EFFECT_PERIOD = 90;   // effects on ticks 0, 10 and 20 of each 90
constexpr u32 HOLD_EFFECT = 4, HOLD_EFFECT_BYTE = 10;
constexpr f32 HOLD_EFFECT_SIZE = 0.6f, HOLD_EFFECT_AHEAD = 10.0f;  // x the model scale
// Signed, because the timer is read signed and the remainder must keep its sign.
constexpr s32 HOLD_SOUND_PERIOD = 135, HOLD_SOUND_AT = 68;
constexpr u32 HOLD_SOUND = 38;
// The vector takes bytes 16 to 31 of the frame, below s0 at 40 and ra at 44. Moving it or
// shrinking the frame must not make them overlap.
constexpr u32 HOLD_FRAME = 48, HOLD_VECTOR = 16;  // the effect's position vector in the frame

constexpr u32 COUNTDOWN_PERIODS = 5, COUNTDOWN_PERIOD = 60;
constexpr u32 COUNTDOWN_EFFECT_BYTE = 3, COUNTDOWN_EFFECT_HALF_58 = 10, COUNTDOWN_EFFECT_HALF_56 = 60;
constexpr f32 COUNTDOWN_EFFECT_SIZE = 70.0f, COUNTDOWN_EFFECT_RATE = 1.0f;

u32 phase_of(u32 companion) { return psp_load_u8(companion + COMPANION_CHARACTER_ACTION_PHASE); }
void set_phase(u32 companion, u32 phase) { psp_store_u8(companion + COMPANION_CHARACTER_ACTION_PHASE, phase); }
u32 ticks() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
f32 scale(u32 companion) { return psp_load_float(companion + PLAYER_CHARACTER_SIZE_X); }

// Lowers the frame timer +5628 (16-bit wrap) and answers it signed.
s32 count_down(u32 companion) {
  // A timer at 1 answers 0. A timer at 0 stores 0xFFFF and answers -1, so the callers' tests for
  // zero or less still hold after the wrap.
  const u32 value = kit::sub(psp_load_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER), 1);
  psp_store_u16(companion + COMPANION_CHARACTER_FRAME_COUNTER, value);
  return kit::as_signed(kit::sext16(value));
}

}  // namespace

// a0 = companion. Action 34: the companion turns its back on the push direction.
// 0x09a81b28 companion_cued_motion_chain
constexpr kit::frame_layout COMPANION_CUED_MOTION_CHAIN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Phase 0 sets the yaw to the direction plus 0x8000, half a turn of a 16-bit angle: 0xC000 becomes
// 0x14000, whose low half is 0x4000. Phases 1 to 3 then trade one motion for the next at their
// cues.
KIT_BODY(companion_cued_motion_chain) {
  KIT_BEGIN(companion_cued_motion_chain);
  KIT_FRAME_OPEN(COMPANION_CUED_MOTION_CHAIN_FRAME);
  // The companion stays in s0 because a0 is reloaded with arguments for the calls below.
  reg(R_S0) = reg(R_A0);
  // Runs before the phase step and so sees the phase left by the previous frame: the effect can
  // come on the very call that starts motion 1060, and stops once phase 4 is stored.
  if (phase_of(reg(R_S0)) < 4 && (ticks() & CHAIN_EFFECT_MASK) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = CHAIN_EFFECT;
    reg(R_A2) = 0;
    reg(R_A3) = CHAIN_EFFECT_JOINT;
    reg(R_T0) = 0;
    guest_regs.f[12] = scale(reg(R_S0)) * CHAIN_EFFECT_SIZE;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_joint);
  }
  if (phase_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(2, companion_set_motion, reg(R_S0), MOTION_CHAIN_FIRST, 4, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_SECOND_COUNTER, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_FIRST_COUNTER, 0);
    KIT_CALL_NOADDR_WITH(3, player_timers_1088_reset, reg(R_S0));
    // the 32-bit sum, not masked: a later turn masks it
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STATE_DIRECTION), 0x8000));
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_STANDING);
    set_phase(reg(R_S0), 1);
  } else if (phase_of(reg(R_S0)) == 1) {
    // The cue frame goes in f12, apart from the integer arguments, and must be set before the
    // call. The answer comes back in v0; zero leaves the phase alone, so the test repeats next
    // frame.
    guest_regs.f[12] = CUE_SECOND; KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(5, companion_set_motion, reg(R_S0), MOTION_CHAIN_SECOND, 4, 0);
      set_phase(reg(R_S0), 2);
    }
  } else if (phase_of(reg(R_S0)) == 2) {
    guest_regs.f[12] = CUE_THIRD; KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_window_test, reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(7, companion_set_motion, reg(R_S0), MOTION_CHAIN_THIRD, 4, 0);
      set_phase(reg(R_S0), 3);
    }
  } else if (phase_of(reg(R_S0)) == 3) {
    guest_regs.f[12] = CUE_LAST; KIT_CALL_NOADDR_WITH(8, eboot::animation_frame_window_test, reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(9, companion_set_motion, reg(R_S0), MOTION_CHAIN_LAST, 4, 0);
      // Held while motion 1064 plays and zeroed in the last branch. Another way out of phase 4
      // would have to zero it too.
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, PLAYER_CHARACTER_TIMER_HOLD);
      set_phase(reg(R_S0), 4);
    }
  } else if (companion_motion_ended(reg(R_S0))) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, 0);
    KIT_CALL_NOADDR_WITH(10, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = companion. Action 35. The effect's position vector (0, 0, 10 x scale, its w not set)
// lies at sp + 16.
// 0x09a81cf0 companion_timed_effect_hold
constexpr kit::frame_layout COMPANION_TIMED_EFFECT_HOLD_FRAME{HOLD_FRAME, {{R_RA, 44}, {R_S0, 40}}};
KIT_BODY(companion_timed_effect_hold) {
  KIT_BEGIN(companion_timed_effect_hold);
  KIT_FRAME_OPEN(COMPANION_TIMED_EFFECT_HOLD_FRAME);
  reg(R_S0) = reg(R_A0);
  if (phase_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_HOLD, 4, 0);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_GAUGE0_B, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_FIRST_COUNTER, 0);
    KIT_CALL_NOADDR_WITH(2, player_timers_1088_reset, reg(R_S0));
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_STANDING);
    set_phase(reg(R_S0), 1);
    // Loaded here but first lowered in phase 2, so the wait for frame 168 takes nothing from the
    // 240 frames.
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, HOLD_FRAMES);
  } else if (phase_of(reg(R_S0)) == 1) {
    guest_regs.f[12] = CUE_EFFECTS; KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) != 0) set_phase(reg(R_S0), 2);
  } else if (phase_of(reg(R_S0)) == 2) {
    // The vector is rebuilt on every phase 2 call, even when no effect follows. At scale 2.0 its
    // third component is 20.0.
    psp_store_float(kit::reg(R_SP) + HOLD_VECTOR, 0.0f);
    psp_store_float(kit::reg(R_SP) + HOLD_VECTOR + 4, 0.0f);
    psp_store_float(kit::reg(R_SP) + HOLD_VECTOR + 8, scale(reg(R_S0)) * HOLD_EFFECT_AHEAD);
    reg(R_V0) = ticks() % HOLD_EFFECT_PERIOD;
    // The cycle follows the game's tick counter, not the start of the hold. With one tick per
    // frame, 240 frames cover two cycles and 60 ticks, giving six to nine effects depending on the
    // starting tick, away from the counter's wrap.
    if (reg(R_V0) == 0 || reg(R_V0) == 10 || reg(R_V0) == 20) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = HOLD_EFFECT;
      reg(R_A2) = HOLD_EFFECT_BYTE;
      // Points into this function's own stack frame, so the address is good only until the frame
      // closes.
      reg(R_A3) = kit::reg(R_SP) + HOLD_VECTOR;
      guest_regs.f[12] = scale(reg(R_S0)) * HOLD_EFFECT_SIZE;
      KIT_CALL_NOADDR(4, game_sub::spawn_class06_at_position);
    }
    // Tested before the decrement, so a full hold shows it the values 240 down to 1. It matches at
    // 203 on the 38th call and at 68 on the 173rd.
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER))) % HOLD_SOUND_PERIOD == HOLD_SOUND_AT) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = HOLD_SOUND;
      reg(R_A2) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
      KIT_CALL_NOADDR(5, player_sound_at_point);
    }
    // The 240th call takes the timer from 1 to 0 and ends the hold, after that frame's effect and
    // sound have had their turn.
    if (count_down(reg(R_S0)) <= 0) {
      KIT_CALL_NOADDR_WITH(6, companion_set_motion, reg(R_S0), MOTION_HOLD_END, 4, 0);
      set_phase(reg(R_S0), 3);
    }
  } else if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(7, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// a0 = companion. Action 36: the periods left count down in byte +471.
// 0x09a81ea0 companion_countdown_hold
constexpr kit::frame_layout COMPANION_COUNTDOWN_HOLD_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Two nested counters make the length: the timer runs 60 calls per period and byte +471 counts
// five periods, so phase 1 lasts 300 calls.
KIT_BODY(companion_countdown_hold) {
  KIT_BEGIN(companion_countdown_hold);
  KIT_FRAME_OPEN(COMPANION_COUNTDOWN_HOLD_FRAME);
  reg(R_S0) = reg(R_A0);
  if (phase_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, companion_set_motion, reg(R_S0), MOTION_HOLD, 4, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, COUNTDOWN_PERIODS);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1_COUNTDOWN, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACCUM1, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MODE_STANDING);
    set_phase(reg(R_S0), 1);
    psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, COUNTDOWN_PERIOD);
    // The effect is spawned once, in phase 0, and its result is not kept, so the later phases have
    // no hold on it.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = COUNTDOWN_EFFECT_BYTE;
    reg(R_A2) = COUNTDOWN_EFFECT_HALF_58;
    reg(R_A3) = COUNTDOWN_EFFECT_HALF_56;
    guest_regs.f[12] = COUNTDOWN_EFFECT_SIZE;
    guest_regs.f[13] = COUNTDOWN_EFFECT_RATE;
    KIT_CALL_NOADDR(2, game_sub::spawn_class18);
  } else if (phase_of(reg(R_S0)) == 1) {
    if (count_down(reg(R_S0)) < 1) {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, kit::sub(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471), 1));
      // Reloaded in the same call that reaches zero, which keeps a period at exactly 60 calls. The
      // last period reloads it too, leaving 60 behind.
      psp_store_u16(reg(R_S0) + COMPANION_CHARACTER_FRAME_COUNTER, COUNTDOWN_PERIOD);
    }
    // Checked on every phase 1 call, not just when a period runs out, so a byte that is already
    // zero ends the hold without waiting for the timer.
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) == 0) {
      // Actions 34 and 35 make this reset in phase 0; here it waits until the five periods are
      // over.
      KIT_CALL_NOADDR_WITH(3, player_timers_1088_reset, reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, companion_set_motion, reg(R_S0), MOTION_HOLD_END, 4, 0);
      set_phase(reg(R_S0), 2);
    }
  } else if (companion_motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(5, companion_change_action, reg(R_S0), COMPANION_ACTION_FOLLOW);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
