// The em33 monster's emit actions of group 3: a motion that emits a class-8 task object from
// joint 23 when it crosses a fixed frame, some with a class-0x04 object bound to the monster and
// one with an em33 class-0x41 object; the action ends with the motion. The flag in a1 (low
// byte) picks the emitted variant. Main thread only, while the em33 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em33.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em33 {
namespace {

constexpr u32 EMIT_JOINT = 23;
constexpr u32 EMIT_TYPE = 8;
constexpr u32 BOUND_BYTE = 8;
constexpr u32 BOUND_FRAMES = 90;
constexpr f32 BOUND_SIZE = 1.0f;
constexpr f32 FIRST_EMIT_FRAME = 22.0f;
constexpr f32 EMIT_FRAME = 90.0f;
constexpr f32 CLASS41_FRAME = 72.0f;

u32 actor() { return reg(R_S0); }
u32 step() { return psp_load_u8(actor() + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 s) { psp_store_u8(actor() + GAME_ACTOR_STATE_BYTES, s); }
void advance() { set_step(kit::add(step(), 1)); }
bool stopped() { return (psp_load_u16(actor() + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }
u32 variant(u32 v0, u32 v1) { return (reg(R_S1) & 0xFF) == 0 ? v0 : v1; }

void motion_args(u32 record) {
  reg(R_A0) = actor();
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
void frame_args(f32 frame) {
  reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}
void emit_args(u32 v) {
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = actor();
  reg(R_A2) = EMIT_JOINT;
  reg(R_A3) = EMIT_TYPE;
  reg(R_T0) = v;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
}
void bound_args() {
  reg(R_A0) = actor();
  reg(R_A1) = BOUND_BYTE;
  reg(R_A2) = BOUND_FRAMES;
  reg(R_A3) = psp_load_u16(actor() + GAME_ACTOR_MOTION_ID);
  guest_regs.f[12] = BOUND_SIZE;
}

}  // namespace

// The emit handlers' 16-byte frame: ra +12, s1 (the flag) +8, s0 (the monster) +4.
constexpr kit::frame_layout EMIT_LAYOUT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Emit at frame F with variant V0 or V1, then the end once the motion has stopped (numbers N0,
// N1 and N2 for the calls).
#define EM33_EMIT_AND_END(N, F, V0, V1)                            \
  frame_args(F);                                                   \
  KIT_CALL_NOADDR(N##0, eboot::animation_frame_window_test);       \
  if (reg(R_V0) != 0) {                                            \
    emit_args(variant((V0), (V1)));                                \
    KIT_CALL_NOADDR(N##1, game_task::spawn_task_object_08);        \
  }                                                                \
  if (stopped()) {                                                 \
    advance();                                                     \
    reg(R_A0) = actor();                                           \
    KIT_CALL_NOADDR(N##2, em33_return_to_rest);                    \
  }

// 0x09d1c340 em33_action_emit_0: motion 24, emitting variant 0 (or 6) at frame 22.
KIT_BODY(em33_action_emit_0) {
  KIT_BEGIN(em33_action_emit_0);
  KIT_FRAME_OPEN(EMIT_LAYOUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step() == 0) {
    set_step(1);
    motion_args(24);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step() == 1) {
    EM33_EMIT_AND_END(2, FIRST_EMIT_FRAME, 0, 6);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The emit family: motion M, the class-0x04 object one update later, the emission at frame 90
// with variant V0 (or V1), the end with the motion.
#define EM33_EMIT_FAMILY(F, M, V0, V1)                               \
  KIT_BODY(F) {                                                      \
    KIT_BEGIN(F);                                                    \
    KIT_FRAME_OPEN(EMIT_LAYOUT_FRAME);                               \
    reg(R_S0) = reg(R_A0);                                           \
    reg(R_S1) = reg(R_A1);                                           \
    if (step() == 0) {                                               \
      set_step(1);                                                   \
      motion_args(M);                                                \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);               \
    } else if (step() == 1 || step() == 2) {                         \
      if (step() == 1) {                                             \
        bound_args();                                                \
        KIT_CALL_NOADDR(2, game_sub::spawn_class04_timed_on_entity); \
        advance();                                                   \
      }                                                              \
      EM33_EMIT_AND_END(3, EMIT_FRAME, (V0), (V1));                  \
    }                                                                \
    KIT_FRAME_RETURN();                                              \
    KIT_END();                                                       \
  }

// 0x09d1c440 em33_action_emit_1: motion 40, variants 1 and 7.
EM33_EMIT_FAMILY(em33_action_emit_1, 40, 1, 7)
// 0x09d1c570 em33_action_emit_2: motion 39, variants 2 and 10.
EM33_EMIT_FAMILY(em33_action_emit_2, 39, 2, 10)
// 0x09d1c6a0 em33_action_emit_3: motion 40, variants 3 and 11.
EM33_EMIT_FAMILY(em33_action_emit_3, 40, 3, 11)
// 0x09d1c7d0 em33_action_emit_4: motion 39, variants 4 and 10.
EM33_EMIT_FAMILY(em33_action_emit_4, 39, 4, 10)
// 0x09d1c900 em33_action_emit_5: motion 40, variants 5 and 11.
EM33_EMIT_FAMILY(em33_action_emit_5, 40, 5, 11)
// 0x09d1cbb0 em33_action_emit_14: motion 40, variants 14 and 15.
EM33_EMIT_FAMILY(em33_action_emit_14, 40, 14, 15)

// 0x09d1ca30 em33_action_emit_12: lead-in motion 41 to its end, then motion 39 with the class-0x04
// object, the class-0x41 object at frame 72 and the emission (12 or 13) at frame 90.
KIT_BODY(em33_action_emit_12) {
  KIT_BEGIN(em33_action_emit_12);
  KIT_FRAME_OPEN(EMIT_LAYOUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step() == 0) {
    set_step(1);
    motion_args(41);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step() == 1) {
    if (stopped()) {
      set_step(2);
      motion_args(39);
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
      bound_args();
      KIT_CALL_NOADDR(3, game_sub::spawn_class04_timed_on_entity);
    }
  } else if (step() == 2) {
    frame_args(CLASS41_FRAME);
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(5, em33_spawn_class41);
    }
    EM33_EMIT_AND_END(6, EMIT_FRAME, 12, 13);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em33
