// The set-0 gauge-draining advances: the fast one (motion 3, 5.0 a frame) and the slow one
// (motions 38 and 39, 1.5 a frame) move the character forward while the gauge drains, and leave
// on a low gauge, a drop ahead, a stray facing, the button event or the kind routine's answer.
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

constexpr u32 FLAGS_ADVANCE = 0x600;
constexpr u32 FAST_MOTION = 3;
constexpr u32 FAST_COUNTDOWN = 30;        // PLAYER_CHARACTER_COUNTDOWN_1584 on the fast advance's first frame
// The 60 FPS step is half of this one, so twice as many frames cover the same stretch of motion.
constexpr f32 FAST_LAYER_STEP = 2.5f;
constexpr f32 FAST_LAYER_STEP_60 = 1.25f;
constexpr f32 FAST_DISTANCE = 5.0f;
constexpr f32 SLOW_DISTANCE = 1.5f;
// The test is a strict less-than: 76 carries on and 75 ends the advance.
constexpr s32 GAUGE_LOW = 76;             // a gauge below this ends the advance
constexpr u32 STRENGTH_TURNS = 40;        // input strength from which the target yaw follows the input
constexpr f32 DROP_AHEAD = 85.0f;
constexpr f32 DROP_DEPTH = -60.0f;
constexpr u32 EVENT_BUTTON = 0x4000;      // in PLAYER_CHARACTER_PAD_PRESSED
constexpr u32 SAVE_LIGHT_DRAIN = 24;      // this save-list entry halves the slow advance's drain
constexpr u32 KIND_ANSWER_SELECT = 5;
constexpr u32 KIND_ANSWER_STOP = 3;
// The drain is passed in an unsigned register, so a negative amount is written as its two's
// complement.
constexpr u32 DRAIN_ONE = 0xFFFFFFFF;     // -1
constexpr u32 DRAIN_TWO = 0xFFFFFFFE;     // -2

// The halfword is sign-extended, so a stored 0xFFFF reads as -1 and counts as below both GAUGE_LOW
// and 1 instead of as 65535.
s32 gauge(u32 pc) { return kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_COUNTER))); }
// The yaw is read as 32 bits but the target holds 16, so whole turns fall away: 0x12345 is stored
// as 0x2345.
void aim_at_yaw(u32 pc) { psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(pc + PLAYER_CHARACTER_YAW)); }
// Adds the bit and keeps the other flags: 0x10 becomes 0x14.
void mark_calm(u32 pc) { psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_NEUTRAL_CALM); }
bool button_event(u32 pc) { return (psp_load_u32(pc + PLAYER_CHARACTER_PAD_PRESSED) & EVENT_BUTTON) != 0; }
// The facing strays when it is more than an eighth of a turn from the reference direction.
bool facing_strays(u32 pc) {
  // Adding 8192 moves the accepted range of -8192 to 8192 onto 0 to 16384, so one unsigned compare
  // covers both sides. A difference of -8193 wraps to 65535 and strays; the mask also drops whole
  // turns.
  const u32 d = kit::add(kit::sub(psp_load_u32(pc + PLAYER_CHARACTER_REFERENCE_YAW), psp_load_u32(pc + PLAYER_CHARACTER_YAW)), 8192) & 0xFFFF;
  return d >= 16385;
}
// With the quest bit clear this is false whatever the facing. The fast advance then cannot leave
// through action 32, while variants 0 and 2 of the slow one leave through 70.
bool strays_with_test(u32 pc) {
  return (psp_load_u32(pc + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_BIT_100) != 0 && facing_strays(pc);
}
// Moves along the x and z parts of the axis and leaves the height alone. With an axis of (0.5,
// 2.0) a distance of 5.0 adds 2.5 to x and 10 to z.
void advance(u32 pc, f32 d) {
  psp_store_float(pc + PLAYER_CHARACTER_POSITION_QUAD, psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD) + d * psp_load_float(pc + PLAYER_CHARACTER_AXIS_Z));
  psp_store_float(pc + PLAYER_CHARACTER_Z,
                  psp_load_float(pc + PLAYER_CHARACTER_Z) + d * psp_load_float(pc + PLAYER_CHARACTER_AXIS_Z + 8));
}
// Both layers get the same step, so they advance at one speed.
void set_layer_steps(u32 pc, f32 s) {
  psp_store_float(pc + PLAYER_CHARACTER_LAYER0_STEP, s);
  psp_store_float(pc + PLAYER_CHARACTER_LAYER1_STEP, s);
}

}  // namespace

// The first frame's common start and end around the motion.
#define ADVANCE_START(N)                                                                       \
  pa::set_step(reg(R_S0), 1);                                                                  \
  KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0); \
  KIT_CALL_NOADDR_WITH(N##2, eboot::actor_flags_set, kit::reg(R_S0), FLAGS_ADVANCE);           \
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0)

// Expands to two statements, so it needs a braced block. The step is already 1 when the chooser
// runs, and the callers leave straight afterwards, so nothing here overwrites what the chooser
// sets.
#define ADVANCE_START_END(N) \
  aim_at_yaw(reg(R_S0));     \
  KIT_CALL_NOADDR_WITH(N, player_input_action_select, reg(R_S0), 0, 0)

// The kind routine's answer R (a register) chooses the follow-up; STOP_SELECTS is the fast
// advance's rule for answer 3 (select while +1584 runs, else action 36), STOP_ENDS whether
// answer 3 ends in action 36 at all. Then byte +480 asks for (0, 59).
#define ADVANCE_FOLLOW_UP(N, R, STOP_SELECTS, STOP_ENDS)                                                                            \
  do {                                                                                                                              \
    if (!pc_is_local(reg(R_S0))) goto leave;                                                                                        \
    KIT_CALL_NOADDR_WITH(N##1, object_kind_dispatch, kit::reg(R_S0));                                                               \
    reg(R) = reg(R_V0) & 0xFF;                                                                                                      \
    if (reg(R) == KIND_ANSWER_SELECT) {                                                                                             \
      KIT_CALL_NOADDR_WITH(N##2, player_input_action_select, reg(R_S0), 0, 0);                                                      \
    } else {                                                                                                                        \
      reg(R_A0) = reg(R_S0);                                                                                                        \
      reg(R_A1) = 0;                                                                                                                \
      reg(R_A2) = 34;                                                                                                               \
      KIT_CALL_NOADDR(N##3, eboot::actor_byte_pair_equals);                                                                         \
      if (reg(R_V0) == 1 && gauge(reg(R_S0)) < 1) {                                                                                 \
        KIT_CALL_NOADDR_WITH(N##4, pc_set_action, reg(R_S0), 0, 33, 0);                                                             \
      } else if (reg(R) == KIND_ANSWER_STOP && (STOP_SELECTS) &&                                                                    \
                 psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN_1584) != 0) {                                                  \
        KIT_CALL_NOADDR_WITH(N##5, player_input_action_select, reg(R_S0), 0, 0);                                                    \
      } else if (reg(R) == KIND_ANSWER_STOP && (STOP_ENDS)) {                                                                       \
        KIT_CALL_NOADDR_WITH(N##6, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 36, 0);                            \
      } else {                                                                                                                      \
        mark_calm(reg(R_S0));                                                                                                       \
        KIT_CALL_NOADDR_WITH(N##7, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 44, 0);                            \
      }                                                                                                                             \
    }                                                                                                                               \
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GROUND_LOCK) != 0) KIT_CALL_NOADDR_WITH(N##8, pc_set_action, reg(R_S0), 0, 59, 0); \
  } while (0)

// 0x09a9e188 action_gauge_advance_fast: a0 = character, a1 = variant (0 or 1). The character in s0,
// s1 (the variant on the first frame, then the kind routine's answer).
constexpr kit::frame_layout ACTION_GAUGE_ADVANCE_FAST_FRAME{48, {{R_RA, 40}, {R_S1, 36}, {R_S0, 32}}};
// The first frame starts the motion and leaves. Later frames drain the gauge and then try the
// exits in a fixed order: low gauge, button, drop ahead, stray facing. The first that applies
// leaves before the position changes; otherwise the character moves and the follow-up is chosen.
KIT_BODY(action_gauge_advance_fast) {
  KIT_BEGIN(action_gauge_advance_fast);
  KIT_FRAME_OPEN(ACTION_GAUGE_ADVANCE_FAST_FRAME);
  // The arguments move to saved registers because the calls below reuse a0 and a1 and may change
  // them. The frame layout restores the caller's s0 and s1 on return.
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  // Runs before the step test, so the flag is set on the first frame and on frames that end in an
  // exit too.
  mark_calm(reg(R_S0));
  if (pa::step_of(reg(R_S0)) == 0) {
    ADVANCE_START(9);
    // The follow-up reads this countdown: while it is not zero, the kind routine's answer 3
    // selects an action instead of going to action 36.
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_COUNTDOWN_1584, FAST_COUNTDOWN);
    // Variant 1 sets the motion even when 3 is already running. Otherwise a running motion 3 is
    // left as it is.
    if (reg(R_S1) == 1) {
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), FAST_MOTION, 4, 30);
    } else if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != FAST_MOTION) {
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), FAST_MOTION, 0, 0);
    }
    set_layer_steps(reg(R_S0), fps60_enabled() ? FAST_LAYER_STEP_60 : FAST_LAYER_STEP);
    ADVANCE_START_END(8);
    goto leave;
  }
  // Only step 1 takes the 60 FPS step.
  set_layer_steps(reg(R_S0), pa::step_of(reg(R_S0)) == 1 && fps60_enabled() ? FAST_LAYER_STEP_60 : FAST_LAYER_STEP);
  // The drain comes before the limit test, so the test sees this frame's gauge.
  KIT_CALL_NOADDR_WITH(6, cx_counter_step_skilled_half_rate, kit::reg(R_S0), DRAIN_ONE);
  if (gauge(reg(R_S0)) < GAUGE_LOW) {
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 34, 0);
    goto leave;
  }
  if (button_event(reg(R_S0))) {
    // The button leaves only when this call answers 0. Any other answer falls through to the tests
    // below, so the press does not end the frame.
    KIT_CALL_NOADDR_WITH(11, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
    if (reg(R_V0) == 0) {
      aim_at_yaw(reg(R_S0));
      KIT_CALL_NOADDR_WITH(12, pc_set_action, reg(R_S0), 0, 28, 4);
      goto leave;
    }
  }
  // A magnitude of 39 leaves the target yaw alone and 40 updates it.
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_MAGNITUDE) >= STRENGTH_TURNS) KIT_CALL_NOADDR_WITH(13, cx_object_set_800, kit::reg(R_S0));
  // The two floats travel in f12 and f13 and are loaded right before the call, because the earlier
  // calls may change those registers.
  guest_regs.f[12] = DROP_AHEAD; guest_regs.f[13] = DROP_DEPTH; KIT_CALL_NOADDR_WITH(14, eboot::actor_floor_probe_ahead, reg(R_S0), 0);
  if (reg(R_V0) != 0) {
    aim_at_yaw(reg(R_S0));
    KIT_CALL_NOADDR_WITH(15, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 6, 0);
    goto leave;
  }
  // Tested after the drop, so a character that both strays and faces a drop takes action 6.
  if (strays_with_test(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(16, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 32, 0);
    goto leave;
  }
  advance(reg(R_S0), FAST_DISTANCE);
  // The answer can overwrite the variant in s1 because the variant is not read after the first
  // frame. Characters that are not local have moved by now but get no follow-up. The pasted digits
  // give call numbers 71 to 78, which the rest of the body must not use.
  ADVANCE_FOLLOW_UP(7, R_S1, true, true);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a9e590 action_gauge_advance_slow: a0 = character, a1 = variant (0, 1 or 2; 1 keeps going
// where the others stop). The character in s0, the variant in s1, the kind routine's answer in s2.
constexpr kit::frame_layout ACTION_GAUGE_ADVANCE_SLOW_FRAME{48, {{R_RA, 40}, {R_S2, 36}, {R_S1, 32}, {R_S0, 28}}};
// Variant 1 drains less and skips the exits for low gauge, facing, button and drop, so only the
// follow-up can end it. Variants 0 and 2 differ in how the motion starts and then behave alike.
KIT_BODY(action_gauge_advance_slow) {
  KIT_BEGIN(action_gauge_advance_slow);
  KIT_FRAME_OPEN(ACTION_GAUGE_ADVANCE_SLOW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  mark_calm(reg(R_S0));
  if (pa::step_of(reg(R_S0)) == 0) {
    ADVANCE_START(9);
    if (reg(R_S1) == 2) {
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 38, 4, 0);
    } else if (reg(R_S1) == 1) {
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 39, 0, 0);
    } else {
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 38, 0, 0);
    }
    ADVANCE_START_END(6);
    goto leave;
  }
  // The answer stays in v0 and is read in each branch below, so no other call may come between.
  KIT_CALL_NOADDR_WITH(10, eboot::player_save_list_contains, kit::reg(R_S0), SAVE_LIGHT_DRAIN);
  if (reg(R_S1) != 1) {
    // With the save-list entry the drain is -1, without it -2.
    KIT_CALL_NOADDR_WITH(11, cx_counter_step_skilled, kit::reg(R_S0), reg(R_V0) != 0 ? DRAIN_ONE : DRAIN_TWO);
    if (gauge(reg(R_S0)) < GAUGE_LOW) {
      KIT_CALL_NOADDR_WITH(12, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 34, 0);
      goto leave;
    }
    // The reverse of the fast advance: this one goes on only while the facing strays, and
    // returning within an eighth of a turn leads to action 70.
    if (!strays_with_test(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(13, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 70, 0);
      goto leave;
    }
    // Unlike the fast advance, the button leaves here without asking byte46_kind_switch.
    if (button_event(reg(R_S0))) {
      aim_at_yaw(reg(R_S0));
      KIT_CALL_NOADDR_WITH(14, pc_set_action, reg(R_S0), 0, 68, 4);
      goto leave;
    }
  } else if (reg(R_V0) != 0) {
    // Variant 1 passes -1 either way; the save-list entry changes which drain routine receives it.
    KIT_CALL_NOADDR_WITH(15, cx_counter_step_skilled_half_rate, kit::reg(R_S0), DRAIN_ONE);
  } else {
    KIT_CALL_NOADDR_WITH(16, cx_counter_step_skilled, kit::reg(R_S0), DRAIN_ONE);
  }
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_MAGNITUDE) >= STRENGTH_TURNS) KIT_CALL_NOADDR_WITH(17, cx_object_set_800, kit::reg(R_S0));
  guest_regs.f[12] = DROP_AHEAD; guest_regs.f[13] = DROP_DEPTH; KIT_CALL_NOADDR_WITH(18, eboot::actor_floor_probe_ahead, reg(R_S0), 0);
  // The probe runs for variant 1 as well, but its answer is ignored, so a drop ahead does not stop
  // it.
  if (reg(R_V0) != 0 && reg(R_S1) != 1) {
    aim_at_yaw(reg(R_S0));
    KIT_CALL_NOADDR_WITH(19, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 6, 0);
    goto leave;
  }
  advance(reg(R_S0), SLOW_DISTANCE);
  // The answer goes to s2 because the last argument reads the variant in s1 after the answer has
  // been stored; with R_S1 it would compare the answer instead. Answer 3 gives action 36 for
  // variants 0 and 2 and action 44 for variant 1, and the countdown plays no part.
  ADVANCE_FOLLOW_UP(7, R_S2, false, reg(R_S1) != 1);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
