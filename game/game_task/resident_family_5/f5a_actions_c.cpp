// Family5ActorA's reactions and its leaving and coming back: the set-4 waits for the running motion
// with the hand-over to hovering or to the ground, the vanish (with a delayed sound and a fade, or
// at once), the hidden wait for the play state's leave and the fade-in of the reappearance. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 AIRBORNE = 2;
constexpr u32 VANISH_DELAY = 60;
constexpr u32 HIDDEN_FRAMES = 150;
constexpr u32 FADE_IN_FRAMES = 30;
constexpr u32 MOTION_FLAG_SHOWN = 0x8000;
constexpr u32 VANISH_SOUND = 3;

u32 step_of(u32 a) { return psp_load_u8(a + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 a, u32 s) { psp_store_u8(a + GAME_ACTOR_STATE_BYTES, s); }
bool layer0_ended(u32 a) { return (psp_load_u16(a + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }
void status_args(u32 a) {
  reg(R_A0) = a;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
}
void change_args(u32 a, u32 set, u32 number, u32 mode) {
  reg(R_A0) = a;
  reg(R_A1) = set;
  reg(R_A2) = number;
  reg(R_A3) = mode;
}
u32 action_change_of(u32 a) { return psp_load_u32(psp_load_u32(a) + GAME_ACTOR_VT_ACTION_CHANGE); }
// The fade level of a share (0..1) of full, as the guest's float to unsigned conversion leaves it.
u32 fade_level(f32 share) {
  const f32 v = share * 255.0f;
  return (v >= 2147483648.0f ? kit::trunc_w(v - 2147483648.0f) | 0x80000000u : kit::trunc_w(v)) & 0xFF;
}

}  // namespace

// A set-4 reaction: airborne (AIR) or on the ground, the action begun, then once layer 0's motion
// has run out the hand-over HAND_OVER. a0 = the actor.
constexpr kit::frame_layout F5A_MOTION_THEN_FRAME{16, {{R_RA, 12}}};
#define F5A_MOTION_THEN(F, AIR, HAND_OVER)                          \
  KIT_BODY(F) {                                                     \
    KIT_ENTER(F);                                                   \
    KIT_FRAME_OPEN(F5A_MOTION_THEN_FRAME);                          \
    if (step_of(reg(R_A0)) == 0) {                                  \
      psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, (AIR) ? AIRBORNE : 0); \
      set_step(reg(R_A0), 1);                                       \
      KIT_CALL_NOADDR(1, actor_begin_action);                       \
    } else if (step_of(reg(R_A0)) == 1 && layer0_ended(reg(R_A0))) { \
      KIT_CALL_NOADDR(2, HAND_OVER);                                \
    }                                                               \
    KIT_FRAME_RETURN();                                             \
  }

// 0x09b4fbe0 f5a_motion_then_hover_action
F5A_MOTION_THEN(f5a_motion_then_hover_action, true, f5a_enter_hover)
// 0x09b4fc50 f5a_motion_then_ground_action
F5A_MOTION_THEN(f5a_motion_then_ground_action, false, f5a_enter_ground_wait)

// 0x09b4fd40 f5a_vanish_action: a0 = actor (s0), a1 = form (s1, its low byte). The status reset
// every frame; form 0 waits 60 frames, plays sound 3 at joint 2 and fades out over 60 frames, any
// other form is gone at once; then 150 hidden frames and (5, 2) in mode 4. Variant 0 leaves its
// objects and sounds on the floor below it first (the point in the frame's scratch vector).
constexpr kit::frame_layout F5A_VANISH_ACTION_FRAME{32, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(f5a_vanish_action) {
  KIT_ENTER(f5a_vanish_action);
  KIT_FRAME_OPEN(F5A_VANISH_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  status_args(reg(R_S0));
  KIT_CALL_NOADDR(1, actor_set_status);
  if (step_of(reg(R_S0)) == 0) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::record_sequence_step);
    set_step(reg(R_S0), 1);
    if (reg(R_S1) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, VANISH_DELAY);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, VANISH_DELAY);
    } else {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 0);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
    }
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT) == 0) {
      for (u32 i = 0; i < 16; i += 4) {
        psp_store_u32(reg(R_SP) + 16 + i, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION + i));
      }
      psp_store_u32(reg(R_SP) + 20, psp_load_u32(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_SP), 16);
      KIT_CALL_NOADDR(3, actor_emit_object_and_sound_untracked);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SLOPE_HOLD, 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ENTRY_REFUSED, 2);
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) != 0) {
      const u32 left = kit::sub(psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP), 1) & 0xFF;
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, left);
      if (left == 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = VANISH_SOUND;
        KIT_CALL_NOADDR(4, f5a_joint2_sound);
      }
      goto done;
    }
    {
      const u32 a = reg(R_S0);
      if (kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER)) > 0) {
        psp_store_u32(a + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1));
      }
      const u32 t = psp_load_u32(a + GAME_ACTOR_STEP_TIMER);
      if (kit::as_signed(t) > 0) {
        psp_store_u8(a + GAME_ACTOR_FADE_LEVEL,
                     fade_level(static_cast<f32>(kit::as_signed(t)) / static_cast<f32>(VANISH_DELAY)));
      } else {
        psp_store_u32(a + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(a + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_SHOWN);
        psp_store_u8(a + GAME_ACTOR_FADE_LEVEL, 0);
        psp_store_u32(a + GAME_ACTOR_STEP_TIMER, HIDDEN_FRAMES);
        set_step(a, 2);
        psp_store_u8(a + GAME_ACTOR_MARKER, 0);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) <= 0) {
      change_args(reg(R_S0), 5, 2, 4);
      KIT_CALL_TO_NOADDR(5, action_change_of(reg(R_S0)));
    }
  }
done:
  KIT_FRAME_RETURN();
}

// 0x09b4ff18 f5a_vanished_wait_action: a0 = actor (s0). The status reset every frame; hidden
// (life phase 2) until the play state's record answers, then 300 higher and (7, 0).
constexpr kit::frame_layout F5A_VANISHED_WAIT_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(f5a_vanished_wait_action) {
  KIT_ENTER(f5a_vanished_wait_action);
  KIT_FRAME_OPEN(F5A_VANISHED_WAIT_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  status_args(reg(R_S0));
  KIT_CALL_NOADDR(1, actor_set_status);
  if (step_of(reg(R_S0)) == 0) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::record_mode46_value);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, 2);
    } else {
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) + 300.0f);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 0);
      change_args(reg(R_S0), 7, 0, 0);
      KIT_CALL_TO_NOADDR(3, action_change_of(reg(R_S0)));
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b50068 f5a_reappear_action: a0 = actor (s0). Sinking at 10 a frame, a 30-frame fade-in kept
// on the floor and coming down 20 a frame from above 1000 over it; then the hover idle, opaque.
constexpr kit::frame_layout F5A_REAPPEAR_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(f5a_reappear_action) {
  KIT_ENTER(f5a_reappear_action);
  KIT_FRAME_OPEN(F5A_REAPPEAR_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, AIRBORNE);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, -10.0f);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_IN_FRAMES);
  } else if (step_of(reg(R_S0)) == 1) {
    {
      const u32 t = psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL,
                   fade_level(static_cast<f32>(kit::as_signed(kit::sub(FADE_IN_FRAMES, t))) /
                              static_cast<f32>(FADE_IN_FRAMES)));
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::actor_motion_integrate);
    {
      const u32 a = reg(R_S0);
      const f32 y = psp_load_float(a + GAME_ACTOR_POSITION_Y), floor = psp_load_float(a + GAME_ACTOR_GROUND_HEIGHT);
      if (y < floor) {
        psp_store_float(a + GAME_ACTOR_POSITION_Y, floor);
      } else if (y > floor + 1000.0f) {
        psp_store_float(a + GAME_ACTOR_POSITION_Y, y - 20.0f);
      }
      const u32 left = kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(a + GAME_ACTOR_STEP_TIMER, left);
      if (kit::as_signed(left) > 0) goto done;
      psp_store_u32(a + GAME_ACTOR_STEP_TIMER, 0);
      set_step(a, 2);
      psp_store_u8(a + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, f5a_enter_hover);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 255);
  }
done:
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
