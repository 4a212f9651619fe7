// The em40 aimed motion-105 action by variant: the turn to the target, motion 105 with its three
// volleys (two class-0x11 objects at joint 36 and a task object from joint 34 whose elevation and
// yaw offset the variant chooses through the overlay's tables), the class-0x14 window and the
// hand-back. The body keeps a 16-byte frame (s0 = the variant +4, s1 = the actor +8, ra +12);
// the case and stage entries are entries of the body and run inside it, and the motion-end entry
// releases it. Guest code: only with the CPU token.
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
// when the frame is not crossed) on at NEXT. Calls N0 .. N2.
#define EM40_VOLLEY(N, FRAME, TABLE, NEXT)                           \
  EM40_VOLLEY_WINDOW(N##0, FRAME);                                   \
  if (reg(R_V0) == 1) {                                              \
    EM40_VOLLEY_SPARKS(N##1, N##2);                                  \
    if ((reg(R_S0) & 0xFF) < VARIANTS) {                             \
      KIT_JUMP(psp_load_u32((TABLE) + 4 * (reg(R_S0) & 0xFF)));       \
    }                                                                \
  }                                                                  \
  goto NEXT

// A case entry at ENTRY: the task object from joint 34 with elevation E and yaw offset Y (call N),
// then on at NEXT.
#define EM40_VOLLEY_CASE(ENTRY, N, E, Y, NEXT)                 \
  KIT_LABEL(ENTRY);                                            \
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);           \
  reg(R_A1) = actor();                                         \
  reg(R_A2) = TASK_JOINT;                                      \
  reg(R_A3) = 0;                                               \
  reg(R_T0) = 0;                                               \
  reg(R_T1) = (E);                                             \
  reg(R_T2) = (Y);                                             \
  KIT_CALL_NOADDR(N, game_task::spawn_task_object_08);         \
  goto NEXT

// 0x09d21d60 em40_aimed_motion105_variant: a0 the actor, a1 the variant. Step 0 sets up, step 1
// turns to the target and starts motion 105, step 2 runs the class-0x14 window and the volleys
// (on through the stage entries to the motion end). The volley tables' words are the addresses
// of the case entries below.
constexpr kit::frame_layout EM40_AIMED_MOTION105_VARIANT_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em40_aimed_motion105_variant, inner(0x09d21ed4), inner(0x09d21f00), inner(0x09d21f6c),
            inner(0x09d21f98), inner(0x09d21fc4), inner(0x09d21ff0), inner(0x09d22014), inner(0x09d22084),
            inner(0x09d220b0), inner(0x09d2211c), inner(0x09d22148), inner(0x09d22174), inner(0x09d221a0),
            inner(0x09d221c4), inner(0x09d22234), inner(0x09d22260), inner(0x09d222cc), inner(0x09d222f8),
            inner(0x09d22324), inner(0x09d22350), inner(0x09d22374));
KIT_BODY(em40_aimed_motion105_variant) {
  KIT_BEGIN(em40_aimed_motion105_variant);
  KIT_FRAME_OPEN(EM40_AIMED_MOTION105_VARIANT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    goto done;
  }
  if (step_of(actor()) == 1) {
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
    goto done;
  }
  if (step_of(actor()) != 2) goto done;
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
  EM40_VOLLEY(1, 78.0f, EM40_VOLLEY1_CASES, volley2);

  // 0x09d21ed4 .. 0x09d21ff0 em40_aimed_motion105_volley1_a .. _f: the task objects of the first
  // volley (elevation, no yaw offset).
  EM40_VOLLEY_CASE(0x09d21ed4, 101, degrees(8), 0, volley2);
  EM40_VOLLEY_CASE(0x09d21f00, 102, seeded_elevation(actor()), 0, volley2);
  EM40_VOLLEY_CASE(0x09d21f6c, 103, 0, 0, volley2);
  EM40_VOLLEY_CASE(0x09d21f98, 104, degrees(1), 0, volley2);
  EM40_VOLLEY_CASE(0x09d21fc4, 105, degrees(2), 0, volley2);
  EM40_VOLLEY_CASE(0x09d21ff0, 106, degrees(6), 0, volley2);

  // 0x09d22014 em40_aimed_motion105_volley2: the second volley at frame 120.
volley2:
  KIT_LABEL(0x09d22014);  // em40_aimed_motion105_volley2
  EM40_VOLLEY(2, 120.0f, EM40_VOLLEY2_CASES, volley3);

  // 0x09d22084 .. 0x09d221a0 em40_aimed_motion105_volley2_a .. _f: the second volley's task
  // objects, turned 20 or 18 degrees to the one side.
  EM40_VOLLEY_CASE(0x09d22084, 201, degrees(7), degrees(kit::neg(20)), volley3);
  EM40_VOLLEY_CASE(0x09d220b0, 202, seeded_elevation(actor()), degrees(kit::neg(20)), volley3);
  EM40_VOLLEY_CASE(0x09d2211c, 203, degrees(kit::neg(1)), degrees(kit::neg(20)), volley3);
  EM40_VOLLEY_CASE(0x09d22148, 204, 0, degrees(kit::neg(18)), volley3);
  EM40_VOLLEY_CASE(0x09d22174, 205, degrees(2), degrees(kit::neg(18)), volley3);
  EM40_VOLLEY_CASE(0x09d221a0, 206, degrees(5), degrees(kit::neg(20)), volley3);

  // 0x09d221c4 em40_aimed_motion105_volley3: the third volley at frame 164.
volley3:
  KIT_LABEL(0x09d221c4);  // em40_aimed_motion105_volley3
  EM40_VOLLEY(3, 164.0f, EM40_VOLLEY3_CASES, motion_end);

  // 0x09d22234 .. 0x09d22350 em40_aimed_motion105_volley3_a .. _f: the third volley's task
  // objects, turned 14 or 12 degrees to the other side.
  EM40_VOLLEY_CASE(0x09d22234, 301, degrees(6), degrees(14), motion_end);
  EM40_VOLLEY_CASE(0x09d22260, 302, seeded_elevation(actor()), degrees(14), motion_end);
  EM40_VOLLEY_CASE(0x09d222cc, 303, degrees(kit::neg(1)), degrees(14), motion_end);
  EM40_VOLLEY_CASE(0x09d222f8, 304, 0, degrees(12), motion_end);
  EM40_VOLLEY_CASE(0x09d22324, 305, degrees(2), degrees(12), motion_end);
  EM40_VOLLEY_CASE(0x09d22350, 306, degrees(4), degrees(14), motion_end);

  // 0x09d22374 em40_aimed_motion105_motion_end: once motion 105 has finished, the default action;
  // then the frame is released and the body returns.
motion_end:
  KIT_LABEL(0x09d22374);  // em40_aimed_motion105_motion_end
  if (forms::layer_ended(actor(), 0)) {
    set_step(actor(), 3);
    clear_collision_bit(actor());
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(401, em40_action_finish_a);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em40
