// The em01 turn-and-emit actions: motion 49 turning toward the target player under sub-state 13,
// motion 46 twice with an emission at frame 6 (on layer 1 both times, or first on layer 0 for the
// airborne double volley), motion 15 on the table step, and the hand-over to (2, 14). Their step
// blocks are reached through the overlay's tables and run in the head's frame. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace game::em01 {
namespace {

using namespace steps;

// 16 bytes: s0 (the actor's own block) +4, s1 (the actor) +8, ra +12.
constexpr u32 EMIT_FRAME = 16, EMIT_S0 = 4, EMIT_S1 = 8, EMIT_RA = 12;
constexpr u32 EMIT_STEPS = 7, VOLLEY_STEPS = 6, MOVE_EMIT_STEPS = 7;
constexpr f32 TURN_END_FRAME = 60.0f, EMIT_FRAME_ON_LAYER = 6.0f, SETTLE_FRAME = 40.0f;
constexpr u32 CLASS11_JOINT = 36, TASK_JOINT = 34, TASK_VARIANT = 2, TURN_TASK_ANGLE = 7828, STEP_TASK_ANGLE = 11651;
constexpr u32 TURN_AT_PLAYER = 2;

inline u32 emitter() { return kit::reg(R_S1); }

}  // namespace
}  // namespace game::em01

// The cue, the sub-state's frame and the step by the direction byte in s1, of the actor in s0.
// Numbers N0-N2.
#define EM01_MOVE_CARRY(N)                                                     \
  KIT_CALL_NOADDR_WITH(N##0, em01_motion_frame_sound, reg(R_S0), 120, 32, 35); \
  KIT_CALL_NOADDR_WITH(N##1, em01_substate_update, ::kit::reg(R_S0));          \
  KIT_CALL_NOADDR_WITH(N##2, em01_step_forward_10, ::kit::reg(R_S0), reg(R_S1))

// animation_frame_window_test(the animator, LAYER, FRAME_). N numbers the call.
#define EM01_EMIT_WINDOW(N, LAYER, FRAME_)                            \
  do {                                                                \
    reg(R_A0) = kit::add(emitter(), GAME_ACTOR_ANIMATOR);             \
    reg(R_A1) = (LAYER);                                              \
    guest_regs.f[12] = (FRAME_);                                      \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);           \
  } while (0)

// The turn toward the target player. N numbers the call.
#define EM01_EMIT_TURN(N)                                                    \
  do {                                                                       \
    reg(R_A0) = emitter();                                                   \
    reg(R_A1) = psp_load_u16(emitter() + EM01_MONSTER_YAW_STEP);             \
    reg(R_A2) = TURN_AT_PLAYER;                                              \
    KIT_CALL_NOADDR(N, game_task::actor_turn_toward_target);                 \
  } while (0)

// Ten units along the yaw, or against it, by the direction byte in s0. N numbers the call.
#define EM01_EMIT_STEP(N) KIT_CALL_NOADDR_WITH(N, em01_step_forward_10, emitter(), reg(R_S0))

// The sub-state's frame and the movement MOVE. Numbers N0, N1.
#define EM01_EMIT_CARRY(N, MOVE)                                             \
  reg(R_A0) = emitter();                                                     \
  KIT_CALL_NOADDR(N##0, em01_substate_update);                               \
  MOVE(N##1)

// The emission when layer LAYER passes frame 6: two class-0x11 objects at joint 36 and the
// class-8 task object at joint 34 with the angle word ANGLE. Numbers N0-N3.
#define EM01_EMIT_GROUP(N, LAYER, ANGLE)                                                          \
  EM01_EMIT_WINDOW(N##0, LAYER, EMIT_FRAME_ON_LAYER);                                             \
  if (reg(R_V0) != 0) {                                                                           \
    KIT_CALL_NOADDR_WITH(N##1, game_sub::spawn_class11_at_joint, emitter(), CLASS11_JOINT, 1, 0); \
    KIT_CALL_NOADDR_WITH(N##2, game_sub::spawn_class11_at_joint, emitter(), CLASS11_JOINT, 2, 0); \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                                            \
    reg(R_A1) = emitter();                                                                        \
    reg(R_A2) = TASK_JOINT;                                                                       \
    reg(R_A3) = 0;                                                                                \
    reg(R_T0) = TASK_VARIANT;                                                                     \
    reg(R_T1) = (ANGLE);                                                                          \
    reg(R_T2) = 0;                                                                                \
    KIT_CALL_NOADDR(N##3, game_task::spawn_task_object_08);                                       \
  }

// One turn-and-emit action F on the table TABLE of STEPS step blocks: START the start, OPEN the
// opening (two steps on at frame 60), FIRST and SECOND the emissions (the first on layer
// FIRST_LAYER, the second on layer 1, task objects with the angle word ANGLE), CLOSE the closing
// motion; EXIT loads the floor into f1 for the clamp at CLAMP, the end of every call. MOVE is the
// movement of the middle steps. s1 = the actor, s0 = S0_VALUE (from a0 and a1), a2 = the step.
namespace game::em01 {
constexpr kit::frame_layout EM01_TURN_EMIT_ACTION_FRAME{
    EMIT_FRAME, {{R_RA, EMIT_RA}, {R_S1, EMIT_S1}, {R_S0, EMIT_S0}}};
}  // namespace game::em01
#define EM01_TURN_EMIT_ACTION(F, S0_VALUE, MOVE, TABLE, STEPS, START, OPEN, FIRST, SECOND, CLOSE, EXIT, CLAMP, \
                              FIRST_LAYER, ANGLE)                                                              \
  KIT_BODY(F) {                                                                                                \
    KIT_BEGIN(F);                                                                                              \
    KIT_FRAME_OPEN(EM01_TURN_EMIT_ACTION_FRAME);                                                               \
    reg(R_S1) = reg(R_A0);                                                                                     \
    reg(R_S0) = (S0_VALUE);                                                                                    \
    reg(R_A2) = step_of(emitter());                                                                            \
    if (reg(R_A2) < (STEPS)) KIT_JUMP(psp_load_u32((TABLE) + 4 * reg(R_A2)));                                  \
    goto tail;                                                                                                 \
                                                                                                               \
    KIT_LABEL(START);                                                                                          \
    set_step(emitter(), kit::add(reg(R_A2), 1));                                                               \
    psp_store_u8(emitter() + GAME_ACTOR_GROUND, 2);                                                            \
    clear_start_bit(emitter());                                                                                \
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, emitter(), 49, 0, 0);                                 \
    KIT_CALL_NOADDR_WITH(2, em01_substate_set, emitter(), 13);                                                 \
    goto tail;                                                                                                 \
                                                                                                               \
    KIT_LABEL(OPEN);                                                                                           \
    reg(R_A0) = emitter();                                                                                     \
    reg(R_A1) = 120;                                                                                           \
    reg(R_A2) = 32;                                                                                            \
    reg(R_A3) = 35;                                                                                            \
    KIT_CALL_NOADDR(3, em01_motion_frame_sound);                                                               \
    EM01_EMIT_CARRY(4, MOVE);                                                                                  \
    EM01_EMIT_WINDOW(5, 0, TURN_END_FRAME);                                                                    \
    if (reg(R_V0) != 0) {                                                                                      \
      advance(emitter());                                                                                      \
      advance(emitter());                                                                                      \
      KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, emitter(), 46, 0, 0);                               \
      KIT_CALL_NOADDR_WITH(7, em01_substate_set, emitter(), 16);                                               \
    }                                                                                                          \
    goto tail;                                                                                                 \
                                                                                                               \
    KIT_LABEL(FIRST);                                                                                          \
    EM01_EMIT_CARRY(8, MOVE);                                                                                  \
    EM01_EMIT_GROUP(9, FIRST_LAYER, ANGLE)                                                                     \
    if (!layer_running(emitter(), 0)) {                                                                        \
      advance(emitter());                                                                                      \
      KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, emitter(), 46, 4, 0);                              \
    }                                                                                                          \
    goto tail;                                                                                                 \
                                                                                                               \
    KIT_LABEL(SECOND);                                                                                         \
    EM01_EMIT_CARRY(11, MOVE);                                                                                 \
    EM01_EMIT_GROUP(12, 1, ANGLE)                                                                              \
    EM01_EMIT_WINDOW(13, 0, SETTLE_FRAME);                                                                     \
    if (reg(R_V0) != 0) {                                                                                      \
      advance(emitter());                                                                                      \
      KIT_CALL_NOADDR_WITH(14, game_task::actor_set_motion, emitter(), 15, 2, 34);                             \
    }                                                                                                          \
    goto tail;                                                                                                 \
                                                                                                               \
    KIT_LABEL(CLOSE);                                                                                          \
    KIT_CALL_NOADDR_WITH(15, em01_table_step, emitter(), 1);                                                   \
    if (!layer_running(emitter(), 1)) {                                                                        \
      advance(emitter());                                                                                      \
      KIT_CALL_NOADDR_WITH(16, em01_enter_action_2_14_or_15, emitter(), 0);                                    \
    }                                                                                                          \
                                                                                                               \
  tail:                                                                                                        \
    KIT_LABEL(EXIT);                                                                                           \
    guest_regs.f[1] = psp_load_float(emitter() + GAME_ACTOR_GROUND_HEIGHT);                                    \
    KIT_LABEL(CLAMP);                                                                                          \
    if (psp_load_float(emitter() + GAME_ACTOR_POSITION_Y) < guest_regs.f[1]) {                                 \
      psp_store_float(emitter() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);                                     \
    }                                                                                                          \
    KIT_FRAME_RETURN();                                                                                        \
    KIT_END();                                                                                                 \
  }

namespace game::em01 {

// 0x09d234d8 em01_action_turn_and_emit: both emissions on layer 1.
KIT_ENTRIES(em01_action_turn_and_emit, inner(0x09d23518), inner(0x09d2355c), inner(0x09d235e0), inner(0x09d2369c),
            inner(0x09d23760), inner(0x09d23794), inner(0x09d23798));
EM01_TURN_EMIT_ACTION(em01_action_turn_and_emit, kit::add(reg(R_A0), EM01_MONSTER_OWN_BLOCK), EM01_EMIT_TURN,
                      EM01_TURN_EMIT_STEPS, EMIT_STEPS, 0x09d23518, 0x09d2355c, 0x09d235e0, 0x09d2369c, 0x09d23760,
                      0x09d23794, 0x09d23798, 1, TURN_TASK_ANGLE)

// 0x09d22398 em01_act_air_double_volley: the first volley on layer 0; step 2 of its table leads
// straight to the exit.
KIT_ENTRIES(em01_act_air_double_volley, inner(0x09d223d8), inner(0x09d2241c), inner(0x09d224a0), inner(0x09d2255c),
            inner(0x09d22620), inner(0x09d22654), inner(0x09d22658));
EM01_TURN_EMIT_ACTION(em01_act_air_double_volley, kit::add(reg(R_A0), EM01_MONSTER_OWN_BLOCK), EM01_EMIT_TURN,
                      EM01_AIR_VOLLEY_STEPS, VOLLEY_STEPS, 0x09d223d8, 0x09d2241c, 0x09d224a0, 0x09d2255c, 0x09d22620,
                      0x09d22654, 0x09d22658, 0, TURN_TASK_ANGLE)

// 0x09d24710 em01_action_move_and_emit_t: s0 the direction byte (a1), ten units a frame along the
// yaw or against it in place of the turn, both emissions on layer 1.
KIT_ENTRIES(em01_action_move_and_emit_t, inner(0x09d24750), inner(0x09d24794), inner(0x09d24814), inner(0x09d248cc),
            inner(0x09d2498c), inner(0x09d249c0), inner(0x09d249c4));
EM01_TURN_EMIT_ACTION(em01_action_move_and_emit_t, reg(R_A1), EM01_EMIT_STEP, EM01_MOVE_EMIT_STEPS, MOVE_EMIT_STEPS,
                      0x09d24750, 0x09d24794, 0x09d24814, 0x09d248cc, 0x09d2498c, 0x09d249c0, 0x09d249c4, 1,
                      STEP_TASK_ANGLE)

// 0x09d244e8 em01_action_move_and_emit: the same run by comparisons with s0 = the actor and s1 =
// the direction byte (a1): one emission on layer 0's frame 6 in the step that also waits for frame
// 40, the settling on layer 0's end; its own tail raises the height to the floor.
constexpr kit::frame_layout FRAME_EMIT_FRAME_RA_S0_S1{EMIT_FRAME, {{R_RA, EMIT_RA}, {R_S1, EMIT_S1}, {R_S0, EMIT_S0}}};
KIT_BODY(em01_action_move_and_emit) {
  KIT_BEGIN(em01_action_move_and_emit);
  KIT_FRAME_OPEN(FRAME_EMIT_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 2);
    clear_start_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 49, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em01_substate_set, ::kit::reg(R_S0), 13);
  } else if (step_of(actor()) == 1) {
    EM01_MOVE_CARRY(3);
    EM01_FRAME_WINDOW(6, 0, TURN_END_FRAME);
    if (reg(R_V0) != 0) {
      advance(actor());
      KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 46, 0, 0);
      KIT_CALL_NOADDR_WITH(8, em01_substate_set, ::kit::reg(R_S0), 16);
    }
  } else if (step_of(actor()) == 2) {
    EM01_MOVE_CARRY(4);
    EM01_FRAME_WINDOW(9, 0, EMIT_FRAME_ON_LAYER);
    if (reg(R_V0) != 0) EM01_VOLLEY(10, 1, STEP_TASK_ANGLE);
    EM01_FRAME_WINDOW(11, 0, SETTLE_FRAME);
    if (reg(R_V0) != 0) {
      advance(actor());
      reg(R_A0) = actor();
      reg(R_A1) = 15;
      reg(R_A2) = 2;
      reg(R_A3) = 34;
      KIT_CALL_NOADDR(12, game_task::actor_set_motion);
    }
  } else if (step_of(actor()) == 3) {
    KIT_CALL_NOADDR_WITH(13, em01_table_step, ::kit::reg(R_S0), 1);
    if (!layer_running(actor(), 0)) {
      advance(actor());
      KIT_CALL_NOADDR_WITH(14, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  }
  EM01_FLOOR_CLAMP(actor());
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
