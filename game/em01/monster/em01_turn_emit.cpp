// The em01 turn-and-emit action: motion 49 turning toward the target player under sub-state 13,
// motion 46 twice with an emission at layer 1's frame 6, motion 15 on the table step, and the
// hand-over to (2, 14). Its step blocks are reached through the overlay's table and run in the
// head's frame. Main thread only, while em01 holds the monster slot.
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
constexpr u32 EMIT_STEPS = 7;
constexpr f32 TURN_END_FRAME = 60.0f, EMIT_FRAME_ON_LAYER1 = 6.0f, SETTLE_FRAME = 40.0f;
constexpr u32 CLASS11_JOINT = 36, TASK_JOINT = 34, TASK_VARIANT = 2, TASK_ANGLE = 7828;
constexpr u32 TURN_AT_PLAYER = 2;

inline u32 emitter() { return kit::reg(R_S1); }

}  // namespace
}  // namespace game::em01

// ROUTINE(the actor, ARG). N numbers the call.
#define EM01_EMIT_CALL(N, ROUTINE, ARG)  \
  do {                                   \
    reg(R_A0) = emitter();               \
    reg(R_A1) = (ARG);                   \
    KIT_CALL_NOADDR(N, ROUTINE);         \
  } while (0)

// actor_set_motion(the actor, RECORD, BLEND, START). N numbers the call.
#define EM01_EMIT_MOTION(N, RECORD, BLEND, START)             \
  do {                                                        \
    reg(R_A0) = emitter();                                    \
    reg(R_A1) = (RECORD);                                     \
    reg(R_A2) = (BLEND);                                      \
    reg(R_A3) = (START);                                      \
    KIT_CALL_NOADDR(N, game_task::actor_set_motion);          \
  } while (0)

// animation_frame_window_test(the animator, LAYER, FRAME_). N numbers the call.
#define EM01_EMIT_WINDOW(N, LAYER, FRAME_)                            \
  do {                                                                \
    reg(R_A0) = kit::add(emitter(), GAME_ACTOR_ANIMATOR);             \
    reg(R_A1) = (LAYER);                                              \
    guest_regs.f[12] = (FRAME_);                                      \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);           \
  } while (0)

// The sub-state's frame and the turn toward the target player. Numbers N0, N1.
#define EM01_EMIT_CARRY_AND_TURN(N)                                          \
  reg(R_A0) = emitter();                                                     \
  KIT_CALL_NOADDR(N##0, em01_substate_update);                               \
  reg(R_A0) = emitter();                                                     \
  reg(R_A1) = psp_load_u16(emitter() + EM01_MONSTER_YAW_STEP);               \
  reg(R_A2) = TURN_AT_PLAYER;                                                \
  KIT_CALL_NOADDR(N##1, game_task::actor_turn_toward_target)

// spawn_class11_at_joint(the actor, 36, VARIANT, 0). N numbers the call.
#define EM01_CLASS11_AT_JOINT(N, VARIANT)                                    \
  do {                                                                       \
    reg(R_A0) = emitter();                                                   \
    reg(R_A1) = CLASS11_JOINT;                                               \
    reg(R_A2) = (VARIANT);                                                   \
    reg(R_A3) = 0;                                                           \
    KIT_CALL_NOADDR(N, game_sub::spawn_class11_at_joint);                    \
  } while (0)

// The emission when layer 1 passes frame 6: two class-0x11 objects at joint 36 and the class-8
// task object at joint 34. Numbers N0-N3.
#define EM01_EMIT_GROUP(N)                                                   \
  EM01_EMIT_WINDOW(N##0, 1, EMIT_FRAME_ON_LAYER1);                           \
  if (reg(R_V0) != 0) {                                                      \
    EM01_CLASS11_AT_JOINT(N##1, 1);                                          \
    EM01_CLASS11_AT_JOINT(N##2, 2);                                          \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                       \
    reg(R_A1) = emitter();                                                   \
    reg(R_A2) = TASK_JOINT;                                                  \
    reg(R_A3) = 0;                                                           \
    reg(R_T0) = TASK_VARIANT;                                                \
    reg(R_T1) = TASK_ANGLE;                                                  \
    reg(R_T2) = 0;                                                           \
    KIT_CALL_NOADDR(N##3, game_task::spawn_task_object_08);                  \
  }

namespace game::em01 {

// 0x09d234d8 em01_action_turn_and_emit: steps 0 to 6 through the overlay's table with s1 = the
// actor, s0 = its block and a2 = the step: 0x09d23518 the start, 0x09d2355c the turn (two steps
// on at frame 60), 0x09d235e0 and 0x09d2369c the emissions, 0x09d23760 the settling; 0x09d23794
// loads the floor into f1 for the clamp at 0x09d23798, the end of every call.
KIT_ENTRIES(em01_action_turn_and_emit, inner(0x09d23518), inner(0x09d2355c), inner(0x09d235e0), inner(0x09d2369c),
            inner(0x09d23760), inner(0x09d23794), inner(0x09d23798));
KIT_BODY(em01_action_turn_and_emit) {
  KIT_BEGIN(em01_action_turn_and_emit);
  kit::frame_open(EMIT_FRAME);
  kit::save(R_RA, EMIT_RA);
  kit::save(R_S1, EMIT_S1);
  kit::save(R_S0, EMIT_S0);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  reg(R_A2) = step_of(emitter());
  if (reg(R_A2) < EMIT_STEPS) KIT_JUMP(psp_load_u32(EM01_TURN_EMIT_STEPS + 4 * reg(R_A2)));
  goto tail;

  KIT_LABEL(0x09d23518);
  set_step(emitter(), kit::add(reg(R_A2), 1));
  psp_store_u8(emitter() + GAME_ACTOR_GROUND, 2);
  clear_start_bit(emitter());
  EM01_EMIT_MOTION(1, 49, 0, 0);
  EM01_EMIT_CALL(2, em01_substate_set, 13);
  goto tail;

  KIT_LABEL(0x09d2355c);
  reg(R_A0) = emitter();
  reg(R_A1) = 120;
  reg(R_A2) = 32;
  reg(R_A3) = 35;
  KIT_CALL_NOADDR(3, em01_motion_frame_sound);
  EM01_EMIT_CARRY_AND_TURN(4);
  EM01_EMIT_WINDOW(5, 0, TURN_END_FRAME);
  if (reg(R_V0) != 0) {
    advance(emitter());
    advance(emitter());
    EM01_EMIT_MOTION(6, 46, 0, 0);
    EM01_EMIT_CALL(7, em01_substate_set, 16);
  }
  goto tail;

  KIT_LABEL(0x09d235e0);
  EM01_EMIT_CARRY_AND_TURN(8);
  EM01_EMIT_GROUP(9)
  if (!layer_running(emitter(), 0)) {
    advance(emitter());
    EM01_EMIT_MOTION(10, 46, 4, 0);
  }
  goto tail;

  KIT_LABEL(0x09d2369c);
  EM01_EMIT_CARRY_AND_TURN(11);
  EM01_EMIT_GROUP(12)
  EM01_EMIT_WINDOW(13, 0, SETTLE_FRAME);
  if (reg(R_V0) != 0) {
    advance(emitter());
    EM01_EMIT_MOTION(14, 15, 2, 34);
  }
  goto tail;

  KIT_LABEL(0x09d23760);
  EM01_EMIT_CALL(15, em01_table_step, 1);
  if (!layer_running(emitter(), 1)) {
    advance(emitter());
    EM01_EMIT_CALL(16, em01_enter_action_2_14_or_15, 0);
  }

tail:
  KIT_LABEL(0x09d23794);
  guest_regs.f[1] = psp_load_float(emitter() + GAME_ACTOR_GROUND_HEIGHT);
  KIT_LABEL(0x09d23798);
  if (psp_load_float(emitter() + GAME_ACTOR_POSITION_Y) < guest_regs.f[1]) {
    psp_store_float(emitter() + GAME_ACTOR_POSITION_Y, guest_regs.f[1]);
  }
  kit::restore(R_RA, EMIT_RA);
  kit::restore(R_S1, EMIT_S1);
  kit::restore(R_S0, EMIT_S0);
  kit::frame_close(EMIT_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em01
