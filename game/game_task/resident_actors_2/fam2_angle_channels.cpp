// The four angle channels of a family-2 actor: per channel a scripted angle played from a keyframe
// script that repeats after a delay, and an eased angle brought to 0 or to the channel's rest angle
// over 20 frames; the channel mode byte chooses scripts, delays and targets. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_actor_y.h"
#include "game_records/game_task/angle_script_key.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// Tables of the task overlay's data, by channel.

constexpr u32 MODE_A = 1, MODE_B = 2, MODE_REST = 3;
constexpr u32 EASE_IDLE = 0, EASE_TO_ZERO = 1, EASE_TO_REST = 2;
constexpr u32 EASE_FRAMES = 20;

u32 mode_of(u32 actor) { return psp_load_u8(actor + RESIDENT_ACTOR_Y_CHANNEL_MODE); }

// One frame of a channel's script, entered by the step's jump (t0 = work block, a2 = the run
// state byte, a3 = 2i, v1 = the script, t1 = the time, t3 = the first key): the first key whose
// time is not below t adds its value to the scripted angle; the end key (time 0 after key 0)
// closes the script and gives the final angle.
void script_frame() {
  const u32 actor = kit::sub(reg(R_T0), RESIDENT_ACTOR_Y_CLASS_BLOCK);
  const u32 scripted = actor + RESIDENT_ACTOR_Y_CHANNEL_SCRIPTED + 2 * reg(R_A3);
  for (;;) {
    const u32 key = reg(R_V1) + ANGLE_SCRIPT_KEY_SIZE * reg(R_T3);
    const u32 time = psp_load_u16(key + ANGLE_SCRIPT_KEY_TIME);
    if (kit::as_signed(kit::sext8(reg(R_T3))) > 0 && time == 0) break;
    if (time >= (reg(R_T1) & 0xFFFF)) {
      psp_store_u16(scripted, kit::add(psp_load_u16(scripted), psp_load_u16(key + ANGLE_SCRIPT_KEY_VALUE)));
      return;
    }
    reg(R_T3) = kit::add(reg(R_T3), 1) & 0xFF;
  }
  const u32 delay = actor + RESIDENT_ACTOR_Y_CHANNEL_DELAY + reg(R_A3);
  if (mode_of(actor) == MODE_B) {
    psp_store_u8(reg(R_A2), RESIDENT_ACTOR_Y_RUN_DELAY);
    psp_store_u16(delay, psp_load_u16(CHANNEL_REPEAT_DELAYS_2 + reg(R_A3)));
  } else if (mode_of(actor) == MODE_A) {
    psp_store_u8(reg(R_A2), RESIDENT_ACTOR_Y_RUN_DELAY);
    psp_store_u16(delay, psp_load_u16(CHANNEL_REPEAT_DELAYS_1 + reg(R_A3)));
  } else {
    psp_store_u8(reg(R_A2), RESIDENT_ACTOR_Y_RUN_IDLE);
  }
  psp_store_u16(scripted, psp_load_u16(reg(R_V1) + ANGLE_SCRIPT_KEY_SIZE * reg(R_T3) + ANGLE_SCRIPT_KEY_VALUE));
}

}  // namespace

// 0x09af13b8 fam2_angle_channel_step: a0 = actor, a1 = channel. The run state: the start delay by
// the mode, the script's start when it runs out (B in mode 2, else A), and one script frame at
// the clock's time, played by a jump into the script routine.
KIT_BODY(fam2_angle_channel_step) {
  KIT_ENTER(fam2_angle_channel_step);
  {
    const u32 actor = reg(R_A0);
    reg(R_T0) = kit::add(actor, RESIDENT_ACTOR_Y_CLASS_BLOCK);
    reg(R_A3) = kit::mul(reg(R_A1), 2);
    reg(R_A2) = actor + RESIDENT_ACTOR_Y_CHANNEL_RUN_STATE + reg(R_A3);
    const u32 state = psp_load_u8(reg(R_A2));
    const u32 mode = mode_of(actor);
    const u32 delay = actor + RESIDENT_ACTOR_Y_CHANNEL_DELAY + reg(R_A3);
    const u32 clock = actor + RESIDENT_ACTOR_Y_CHANNEL_CLOCK + reg(R_A3);
    if (state == RESIDENT_ACTOR_Y_RUN_IDLE) {
      if (mode == MODE_B) {
        psp_store_u8(reg(R_A2), RESIDENT_ACTOR_Y_RUN_DELAY);
        psp_store_u16(delay, psp_load_u16(CHANNEL_START_DELAYS_2 + reg(R_A3)));
      } else if (mode == MODE_A) {
        psp_store_u8(reg(R_A2), RESIDENT_ACTOR_Y_RUN_DELAY);
        psp_store_u16(delay, psp_load_u16(CHANNEL_START_DELAYS_1 + reg(R_A3)));
      }
    } else if (state == RESIDENT_ACTOR_Y_RUN_DELAY) {
      const u32 left = kit::sub(kit::sext16(psp_load_u16(delay)), 1);
      psp_store_u16(delay, left);
      if (kit::as_signed(left) <= 0) {
        psp_store_u8(reg(R_A2), mode == MODE_B ? RESIDENT_ACTOR_Y_RUN_SCRIPT_B : RESIDENT_ACTOR_Y_RUN_SCRIPT_A);
        psp_store_u16(delay, 0);
        psp_store_u16(clock, 0);
      }
    } else if (state == RESIDENT_ACTOR_Y_RUN_SCRIPT_A || state == RESIDENT_ACTOR_Y_RUN_SCRIPT_B) {
      reg(R_T1) = psp_load_u16(clock);
      psp_store_u16(clock, kit::add(reg(R_T1), 1));
      reg(R_A0) = kit::mul(reg(R_A1), 4);
      reg(R_V1) = psp_load_u32((state == RESIDENT_ACTOR_Y_RUN_SCRIPT_A ? CHANNEL_SCRIPTS_A : CHANNEL_SCRIPTS_B) + reg(R_A0));
      reg(R_T3) = 0;
      if (state == RESIDENT_ACTOR_Y_RUN_SCRIPT_A) KIT_TAIL(fam2_angle_channel_script_a);
      KIT_TAIL(fam2_angle_channel_script_b);
    }
  }
  KIT_TAIL(fam2_angle_channel_step_return);
}

// 0x09af14a8 fam2_angle_channel_script_a: one frame of a script of table A.
KIT_BODY(fam2_angle_channel_script_a) {
  KIT_ENTER(fam2_angle_channel_script_a);
  script_frame();
  KIT_RETURN();
}

// 0x09af15cc fam2_angle_channel_script_b: one frame of a script of table B; its return is the
// one the step leaves through when it plays no script.
KIT_ENTRIES(fam2_angle_channel_script_b, inner(0x09af16c4));
KIT_BODY(fam2_angle_channel_script_b) {
  KIT_BEGIN(fam2_angle_channel_script_b);
  script_frame();
  KIT_LABEL(0x09af16c4);  // fam2_angle_channel_step_return
  KIT_RETURN();
  KIT_END();
}

// 0x09af1220 fam2_angle_channel_ease: a0 = actor, a1 = channel. The ease state: an ease of 20
// frames starts when the eased angle is off its target (0 in mode 1, the rest angle in modes 2
// and 3); each frame moves it by the remaining difference over the frames left (up through the
// wrap toward 0, down by the wrapped difference toward the rest angle).
KIT_BODY(fam2_angle_channel_ease) {
  KIT_ENTER(fam2_angle_channel_ease);
  const u32 actor = reg(R_A0);
  const u32 i = reg(R_A1);
  const u32 state_at = actor + RESIDENT_ACTOR_Y_CHANNEL_EASE_STATE + 2 * i;
  const u32 eased_at = actor + RESIDENT_ACTOR_Y_CHANNEL_EASED + 4 * i;
  const u32 count_at = actor + RESIDENT_ACTOR_Y_CHANNEL_COUNTDOWN + i;
  const u32 rest = psp_load_u16(CHANNEL_REST_ANGLES + 2 * i);
  const u32 mode = mode_of(actor);
  const u32 state = psp_load_u8(state_at);
  const u32 eased = psp_load_u16(eased_at);
  if (state == EASE_IDLE) {
    if (mode == MODE_B || mode == MODE_REST) {
      if (eased != rest) {
        psp_store_u8(state_at, EASE_TO_REST);
        psp_store_u8(count_at, EASE_FRAMES);
      }
    } else if (mode == MODE_A && eased != 0) {
      psp_store_u8(state_at, EASE_TO_ZERO);
      psp_store_u8(count_at, EASE_FRAMES);
    }
  } else if (state == EASE_TO_ZERO || state == EASE_TO_REST) {
    const u32 left = kit::sub(kit::sext8(psp_load_u8(count_at)), 1);
    psp_store_u8(count_at, left & 0xFF);
    if (kit::as_signed(left) <= 0) {
      psp_store_u16(eased_at, state == EASE_TO_ZERO ? 0 : rest);
      psp_store_u8(state_at, EASE_IDLE);
    } else if (state == EASE_TO_ZERO) {
      kit::div(kit::sub(0x10000, eased), left);
      psp_store_u16(eased_at, kit::add(eased, guest_regs.lo));
    } else {
      kit::div(kit::sub(eased, rest) & 0xFFFF, left);
      psp_store_u16(eased_at, kit::sub(eased, guest_regs.lo));
    }
  }
  KIT_RETURN();
}

}  // namespace game::game_task
