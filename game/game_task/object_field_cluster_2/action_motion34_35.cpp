// The set-0 actions of motions 34 and 35: the entry that starts one of them by where the running
// motion stands and steps forward under the button check, and the two holds with their button
// windows, gauge spending and exit tests (a ledge ahead for 34, the reference height for 35).
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "host/core/game_hooks.h"
#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 FLAG_ENTER = 0x20000;
constexpr u32 ENTER_MODE = 0x8002;        // control mode 2, bit 3 of +648 cleared
constexpr u32 HOLD_COUNTDOWN = 2;         // PLAYER_CHARACTER_TIMER_698, every frame
constexpr f32 HOLD_STEP = 1.6f;           // layer steps of variant 0
constexpr f32 HOLD_STEP_60 = 0.8f;
constexpr f32 HOLD34_STEP_FAST = 2.5f;    // variant 1
constexpr f32 HOLD34_STEP_FAST_60 = 1.25f;
constexpr f32 HOLD35_STEP_FAST = 2.6f;
constexpr f32 PROBE_AHEAD = 55.0f;
constexpr f32 PROBE_RISE = 180.0f;
constexpr f32 PROBE_RANGE = 30.0f;

// The 32-byte frame of the motion-34 hold: the ledge probe's height output at +16, s0 (the
// character) at +20, s1 (the variant) at +24, ra at +28.
constexpr u32 HOLD34_FRAME = 32;
constexpr u32 HOLD34_PROBE_OUT = 16;

s32 gauge(u32 pc) { return kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_COUNTER))); }
void set_layer_steps(u32 pc, f32 s) {
  psp_store_float(pc + PLAYER_CHARACTER_LAYER0_STEP, s);
  psp_store_float(pc + PLAYER_CHARACTER_LAYER1_STEP, s);
}
f32 hold34_step(u32 variant) {
  if (variant == 1) return fps60_enabled() ? HOLD34_STEP_FAST_60 : HOLD34_STEP_FAST;
  return fps60_enabled() ? HOLD_STEP_60 : HOLD_STEP;
}
f32 hold35_step(u32 variant) { return variant == 1 ? HOLD35_STEP_FAST : HOLD_STEP; }

}  // namespace

// The forward step of 3.0 along the yaw.
#define MOTION_STEP_ALONG(n) KIT_CALL_NOADDR_WITH(n, player_step_along_facing, kit::reg(R_S0), 1)

// One frame of a hold: layer steps STEP, on the first frame the own motion OWN (from OTHER by
// where it stands: reached FROM -> parameter FROM_YES, else FROM_NO), later the button window
// crossing W1 or W2; then the gauge and the exit test EXIT (a macro taking a call number).
#define MOTION_HOLD_FRAME(STEP, OWN, OTHER, FROM, FROM_YES, FROM_NO, W1, W2, EXIT)                                                                                           \
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);                                                                                                     \
  set_layer_steps(reg(R_S0), (STEP));                                                                                                                                        \
  if (pa::step_of(reg(R_S0)) == 0) {                                                                                                                                         \
    pa::set_step(reg(R_S0), 1);                                                                                                                                              \
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 2, 0, 0);                                                                                \
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SPECIAL_STANCE, 0);                                                                                                            \
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == (OTHER)) {                                                                                                   \
      guest_regs.f[12] = ((FROM)); KIT_CALL_NOADDR_WITH(2, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);                      \
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), OWN, 0, reg(R_V0) == 1 ? (FROM_YES) : (FROM_NO));                                  \
    } else if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != (OWN)) {                                                                                              \
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), OWN, 4, 0);                                                                        \
    }                                                                                                                                                                        \
  } else {                                                                                                                                                                   \
    guest_regs.f[12] = ((W1)); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + ::PLAYER_CHARACTER_ANIMATOR, 0);                         \
    if (reg(R_V0) != 1) { guest_regs.f[12] = ((W2)); KIT_CALL_NOADDR_WITH(6, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + ::PLAYER_CHARACTER_ANIMATOR, 0); } \
    if (reg(R_V0) == 1 && pc_is_local(reg(R_S0))) {                                                                                                                          \
      KIT_CALL_NOADDR_WITH(7, player_direction_action_request, kit::reg(R_S0), 1);                                                                                           \
      if (reg(R_V0) == 0) {                                                                                                                                                  \
        KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 39, 0);                                                                        \
      } else if (reg(R_S1) == 1) {                                                                                                                                           \
        KIT_CALL_NOADDR_WITH(9, player_gauge_drain_by_skills, kit::reg(R_S0));                                                                                               \
      }                                                                                                                                                                      \
    }                                                                                                                                                                        \
  }                                                                                                                                                                          \
  if (gauge(reg(R_S0)) <= 0) {                                                                                                                                               \
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 48, 0);                                                                           \
  } else {                                                                                                                                                                   \
    EXIT(11);                                                                                                                                                                \
    MOTION_STEP_ALONG(12);                                                                                                                                                   \
  }

// Motion 34's exit: a ledge 55 ahead (its height output unread) takes action (0, 27).
#define HOLD34_EXIT(n)                                                                                        \
  do {                                                                                                        \
    reg(R_A0) = reg(R_S0);                                                                                    \
    reg(R_A1) = reg(R_SP) + HOLD34_PROBE_OUT;                                                                 \
    guest_regs.f[12] = PROBE_AHEAD;                                                                           \
    guest_regs.f[13] = PROBE_RISE;                                                                            \
    guest_regs.f[14] = PROBE_RANGE;                                                                           \
    KIT_CALL_NOADDR(n##0, player_floor_band_probe);                                                           \
    if (reg(R_V0) != 0) {                                                                                     \
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW)); \
      KIT_CALL_NOADDR_WITH(n##1, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 27, 12);       \
    }                                                                                                         \
  } while (0)

// Motion 35's exit: down at the reference height +716 takes action (0, 42).
#define HOLD35_EXIT(n)                                                                                                                 \
  do {                                                                                                                                 \
    if (psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) <= psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT)) { \
      KIT_CALL_NOADDR_WITH(n##0, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 42, 0);                                 \
    }                                                                                                                                  \
  } while (0)

// 0x09a9ebb0 action_motion34_35_enter: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12.
KIT_BODY(action_motion34_35_enter) {
  KIT_BEGIN(action_motion34_35_enter);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_flags_set, kit::reg(R_S0), FLAG_ENTER);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == 34) {
      guest_regs.f[12] = (46.0f); KIT_CALL_NOADDR_WITH(2, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + ::PLAYER_CHARACTER_ANIMATOR, 0);
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 34, 0, reg(R_V0) == 1 ? 46 : 90);
    } else {
      guest_regs.f[12] = (0.0f); KIT_CALL_NOADDR_WITH(4, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + ::PLAYER_CHARACTER_ANIMATOR, 0);
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 35, 0, reg(R_V0) == 1 ? 0 : 44);
    }
  } else {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
  }
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), ENTER_MODE, 0, 0);
  MOTION_STEP_ALONG(7);
  KIT_CALL_NOADDR_WITH(8, player_direction_action_request, kit::reg(R_S0), 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9ecd8 action_motion34_hold: a0 = character, a1 = variant (1: the faster steps and the
// gauge spending).
constexpr kit::frame_layout ACTION_MOTION34_HOLD_FRAME{HOLD34_FRAME, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_BODY(action_motion34_hold) {
  KIT_BEGIN(action_motion34_hold);
  KIT_FRAME_OPEN(ACTION_MOTION34_HOLD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  MOTION_HOLD_FRAME(hold34_step(reg(R_S1)), 34, 35, 40.0f, 90, 46, 46.0f, 90.0f, HOLD34_EXIT);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9eef8 action_motion35_hold: a0 = character, a1 = variant (1: the faster steps and the gauge
// spending). The character in s0, the variant in s1.
constexpr kit::frame_layout ACTION_MOTION35_HOLD_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(action_motion35_hold) {
  KIT_BEGIN(action_motion35_hold);
  KIT_FRAME_OPEN(ACTION_MOTION35_HOLD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  MOTION_HOLD_FRAME(hold35_step(reg(R_S1)), 35, 34, 86.0f, 44, 0, 0.0f, 44.0f, HOLD35_EXIT);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
