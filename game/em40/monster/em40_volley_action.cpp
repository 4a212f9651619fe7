// The em40 aimed motion-105 action by variant: the turn to the target, motion 105 with its three
// volleys (two class-0x11 objects at joint 36 and a task object from joint 34 whose elevation and
// yaw offset the variant chooses through the overlay's tables), the class-0x14 window and the
// hand-back. The body keeps a 16-byte frame (s0 = the variant +4, s1 = the actor +8, ra +12);
// the case and stage entries run inside it and the motion-end entry releases it.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/globals.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

constexpr u32 FRAME = 16, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12;
constexpr u32 VARIANTS = 6;
constexpr u32 TURN_TOLERANCE = 3640;
constexpr u32 VOLLEY_JOINT = 36, TASK_JOINT = 34, SPARK_POINT = 26;
constexpr f32 SPARK_FROM = 256.0f, SPARK_TO = 316.0f;

u32 actor() { return reg(R_S1); }
void clear_collision_bit(u32 a) {
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
}
// A whole number of degrees as a 16-bit angle: trunc(D x 65536 / 360 + 0.5) in single precision.
u32 degrees(u32 d) { return kit::trunc_w(static_cast<f32>(kit::as_signed(d)) * 65536.0f / 360.0f + 0.5f) & 0xFFFF; }
// The elevation of the `_b` entries: 2 degrees when bit 0 of the action's seed is set, else 0.
u32 seeded_elevation(u32 a) { return degrees(2 * (psp_load_u16(a + GAME_ACTOR_ACTION_SEED) & 1)); }

}  // namespace

// A volley's frame test: animation_frame_window_test(actor + 128, layer 0, FRAME).
#define EM40_VOLLEY_WINDOW(N, FRAME)                          \
  reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);         \
  reg(R_A1) = 0;                                              \
  guest_regs.f[12] = (FRAME);                                 \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)
// The volley's two class-0x11 objects at joint 36 (variants 1 and 2, size selector 0). Calls N0, N1.
#define EM40_VOLLEY_SPARKS(N0, N1)                       \
  reg(R_A0) = actor();                                   \
  reg(R_A1) = VOLLEY_JOINT;                              \
  reg(R_A2) = 1;                                         \
  reg(R_A3) = 0;                                         \
  KIT_CALL_NOADDR(N0, game_sub::spawn_class11_at_joint); \
  reg(R_A0) = actor();                                   \
  reg(R_A1) = VOLLEY_JOINT;                              \
  reg(R_A2) = 2;                                         \
  reg(R_A3) = 0;                                         \
  KIT_CALL_NOADDR(N1, game_sub::spawn_class11_at_joint)
// A volley: at FRAME the sparks and, for a variant below 6, the case entry of TABLE; else (and
// when the frame is not crossed) on at NEXT.
#define EM40_VOLLEY(FRAME, TABLE, NEXT)                              \
  EM40_VOLLEY_WINDOW(10, FRAME);                                     \
  if (reg(R_V0) == 1) {                                              \
    EM40_VOLLEY_SPARKS(11, 12);                                      \
    if ((reg(R_S0) & 0xFF) < VARIANTS) {                             \
      KIT_JUMP(psp_load_u32((TABLE) + 4 * (reg(R_S0) & 0xFF)));       \
    }                                                                \
  }                                                                  \
  KIT_TAIL(NEXT)

// A case entry: the task object from joint 34 with elevation E and yaw offset Y, then on at NEXT.
#define EM40_VOLLEY_CASE(F, E, Y, NEXT)                         \
  KIT_BODY(F) {                                                 \
    KIT_BEGIN(F);                                               \
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);          \
    reg(R_A1) = actor();                                        \
    reg(R_A2) = TASK_JOINT;                                     \
    reg(R_A3) = 0;                                              \
    reg(R_T0) = 0;                                              \
    reg(R_T1) = (E);                                            \
    reg(R_T2) = (Y);                                            \
    KIT_CALL_NOADDR(1, game_task::spawn_task_object_08);        \
    KIT_TAIL(NEXT);                                             \
    KIT_END();                                                  \
  }

// 0x09d21d60 em40_aimed_motion105_variant: a0 the actor, a1 the variant. Step 0 sets up, step 1
// turns to the target and starts motion 105, step 2 runs the class-0x14 window and the volleys
// (on through the stage entries to the motion end).
KIT_BODY(em40_aimed_motion105_variant) {
  KIT_BEGIN(em40_aimed_motion105_variant);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  kit::save(R_S1, S1_SLOT);
  kit::save(R_S0, S0_SLOT);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
  } else if (step_of(actor()) == 1) {
    reg(R_A0) = actor();
    reg(R_A1) = TURN_TOLERANCE;
    reg(R_A2) = 3;
    reg(R_A3) = 6;
    reg(R_T0) = 5;
    KIT_CALL_NOADDR(1, game_task::actor_turn_to_target_step);
    if (reg(R_V0) != 0) {
      set_step(actor(), 2);
      clear_collision_bit(actor());
      reg(R_A0) = actor();
      reg(R_A1) = 105;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    }
  } else if (step_of(actor()) == 2) {
    reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = SPARK_FROM;
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 1) {
      reg(R_A0) = kit::add(actor(), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      guest_regs.f[12] = SPARK_TO;
      KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0 && (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) == 0) {
        reg(R_A0) = actor();
        reg(R_A1) = SPARK_POINT;
        reg(R_A2) = 1;
        guest_regs.f[12] = 1.0f;
        KIT_CALL_NOADDR(5, game_sub::spawn_class14_at_entity_point);
      }
    }
    EM40_VOLLEY(78.0f, EM40_VOLLEY1_CASES, em40_aimed_motion105_volley2);
  }
  kit::restore(R_S0, S0_SLOT);
  kit::restore(R_S1, S1_SLOT);
  kit::restore(R_RA, RA_SLOT);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09d22014 em40_aimed_motion105_volley2: the second volley at frame 120, in the body's frame.
KIT_BODY(em40_aimed_motion105_volley2) {
  KIT_BEGIN(em40_aimed_motion105_volley2);
  EM40_VOLLEY(120.0f, EM40_VOLLEY2_CASES, em40_aimed_motion105_volley3);
  KIT_END();
}

// 0x09d221c4 em40_aimed_motion105_volley3: the third volley at frame 164, in the body's frame.
KIT_BODY(em40_aimed_motion105_volley3) {
  KIT_BEGIN(em40_aimed_motion105_volley3);
  EM40_VOLLEY(164.0f, EM40_VOLLEY3_CASES, em40_aimed_motion105_motion_end);
  KIT_END();
}

// 0x09d22374 em40_aimed_motion105_motion_end: once motion 105 has finished, the default action;
// then the body's frame is released and the body returns.
KIT_BODY(em40_aimed_motion105_motion_end) {
  KIT_BEGIN(em40_aimed_motion105_motion_end);
  if (forms::layer_ended(actor(), 0)) {
    set_step(actor(), 3);
    clear_collision_bit(actor());
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(1, em40_action_finish_a);
  }
  kit::restore(R_S0, S0_SLOT);
  kit::restore(R_S1, S1_SLOT);
  kit::restore(R_RA, RA_SLOT);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09d21ed4 .. 0x09d21ff0: the task objects of the first volley (elevation, no yaw offset).
EM40_VOLLEY_CASE(em40_aimed_motion105_volley1_a, degrees(8), 0, em40_aimed_motion105_volley2)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley1_b, seeded_elevation(actor()), 0, em40_aimed_motion105_volley2)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley1_c, 0, 0, em40_aimed_motion105_volley2)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley1_d, degrees(1), 0, em40_aimed_motion105_volley2)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley1_e, degrees(2), 0, em40_aimed_motion105_volley2)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley1_f, degrees(6), 0, em40_aimed_motion105_volley2)
// 0x09d22084 .. 0x09d221a0: the second volley, turned 20 or 18 degrees to the one side.
EM40_VOLLEY_CASE(em40_aimed_motion105_volley2_a, degrees(7), degrees(kit::neg(20)), em40_aimed_motion105_volley3)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley2_b, seeded_elevation(actor()), degrees(kit::neg(20)), em40_aimed_motion105_volley3)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley2_c, degrees(kit::neg(1)), degrees(kit::neg(20)), em40_aimed_motion105_volley3)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley2_d, 0, degrees(kit::neg(18)), em40_aimed_motion105_volley3)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley2_e, degrees(2), degrees(kit::neg(18)), em40_aimed_motion105_volley3)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley2_f, degrees(5), degrees(kit::neg(20)), em40_aimed_motion105_volley3)
// 0x09d22234 .. 0x09d22350: the third volley, turned 14 or 12 degrees to the other side.
EM40_VOLLEY_CASE(em40_aimed_motion105_volley3_a, degrees(6), degrees(14), em40_aimed_motion105_motion_end)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley3_b, seeded_elevation(actor()), degrees(14), em40_aimed_motion105_motion_end)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley3_c, degrees(kit::neg(1)), degrees(14), em40_aimed_motion105_motion_end)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley3_d, 0, degrees(12), em40_aimed_motion105_motion_end)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley3_e, degrees(2), degrees(12), em40_aimed_motion105_motion_end)
EM40_VOLLEY_CASE(em40_aimed_motion105_volley3_f, degrees(4), degrees(14), em40_aimed_motion105_motion_end)

}  // namespace game::em40
