// The em54 action handlers that spawn effects at motion frames, turn the monster toward a point,
// or walk it toward its target: motion 35 with its effects, motion 36 with its emission, the
// turn to a point during motion 32, motion 32 alone and the walk with motion 2. Game thread only,
// while em54 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game/em54/monster/em54_action_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em54 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 HANDOVER_MODE = 4;
constexpr u32 EFFECT_BYTE = 3;
constexpr u32 EFFECT_JOINT = 37;
constexpr f32 OFFSET_Y = -45.0f, OFFSET_Z = 165.0f;
constexpr u32 CLASS0D_BYTE = 20, CLASS02_BYTE = 9;
constexpr f32 CLASS0D_SIZE = 4.0f;
constexpr u32 CLASS14_POINT = 6;
constexpr u32 TURN_STEP = 512, TURN_SNAP = 1024;
constexpr u32 AFTER_31 = 1031;
constexpr f32 TURN_END_FRAME = 60.0f;

// The 32-byte frame of the motion-35 handler: the spawn point +16..+28, s0 (actor) +0, s1 (the
// selector) +4, ra +12.
constexpr u32 FRAME35 = 32, POINT_AT = 16;

bool small_kind(u32 a) {
  const u32 k = psp_load_u8(a + GAME_ACTOR_KIND_BYTE);
  return k == 54 || k == 60;
}
bool large_kind(u32 a) {
  const u32 k = psp_load_u8(a + GAME_ACTOR_KIND_BYTE);
  return k == 64 || k == 65;
}
// The countdown +1044 lowered by 1; true when it is now 0 or less.
bool count_down(u32 a) {
  const u32 left = kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}
// One turn step toward the target yaw: 512 units the short way, or onto it within 512.
u32 yaw_step(u32 yaw, u32 target) {
  const u32 d = kit::sub(target, yaw) & 0xFFFF;
  if ((kit::add(d, 512) & 0xFFFF) < TURN_SNAP) return target & 0xFFFF;
  return (d < 0x8000 ? kit::add(yaw, TURN_STEP) : kit::sub(yaw, TURN_STEP)) & 0xFFFF;
}

}  // namespace

// The start of motion 32: (10, 30) after motion 31, else (0, 0); N numbers the call.
#define EM54_MOTION_32(N)                                               \
  start(actor(), 0);                                                    \
  reg(R_A0) = actor();                                                  \
  reg(R_A1) = 32;                                                       \
  reg(R_A2) = motion_code(actor()) == AFTER_31 ? 10u : 0u;              \
  reg(R_A3) = motion_code(actor()) == AFTER_31 ? 30u : 0u;              \
  KIT_CALL_NOADDR(N, game_task::actor_set_motion)

// 0x09d21708 em54_motion_35_effects: a0 the actor, a1 the selector (0 for action (0, 4), 1 for
// (0, 25)). Motion 35 with its effects at frames 56 and 102 (selector 0) or 46, handing over to
// (0, 5) or (0, 26) at the third end of the motion.
constexpr kit::frame_layout EM54_MOTION_35_EFFECTS_FRAME{
    FRAME35, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em54_motion_35_effects) {
  KIT_BEGIN(em54_motion_35_effects);
  KIT_FRAME_OPEN(EM54_MOTION_35_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, EM54_ACTOR(), EFFECT_BYTE);
  if (step_of(actor()) == 0) {
    start(actor(), 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 35, 0, 0);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 3);
    goto done;
  }
  if (step_of(actor()) == 2) {
    if (psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {
      MONSTER_CHANGE_ACTION_NOADDR(3, actor(), 0, reg(R_S1) == 0 ? 5u : 26u, HANDOVER_MODE);
    }
    goto done;
  }
  if (step_of(actor()) != 1) goto done;
  if (reg(R_S1) == 0) {
    EM54_FRAME_CROSSED(4, 56.0f);
    if (reg(R_V0) == 0) {
      EM54_FRAME_CROSSED(5, 102.0f);
      if (reg(R_V0) == 0) goto end_test;
    }
    KIT_CALL_NOADDR_WITH(6, eboot::actor_id666_matches_record, EM54_ACTOR());
    if (reg(R_V0) != 1) goto end_test;
    KIT_CALL_NOADDR_WITH(7, game_sub::managed_object_spawn_class_b, EM54_ACTOR(), 1);
    KIT_CALL_NOADDR_WITH(8, eboot::actor_joint_plus208, EM54_ACTOR(), EFFECT_JOINT);
    {
      const u32 m = reg(R_V0), p = reg(R_SP) + POINT_AT;
      for (u32 k = 0; k < 3; ++k) {
        const f32 v = 0.0f * psp_load_float(m + 4 * k) + OFFSET_Y * psp_load_float(m + 16 + 4 * k) +
                      OFFSET_Z * psp_load_float(m + 32 + 4 * k) + psp_load_float(m + 48 + 4 * k);
        psp_store_float(p + 4 * k, v);
      }
    }
    reg(R_A0) = actor();
    reg(R_A1) = 0;
    reg(R_A2) = CLASS02_BYTE;
    reg(R_A3) = 0;
    reg(R_T0) = reg(R_SP) + POINT_AT;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(9, game_sub::spawn_class02_on_entity);
    reg(R_A0) = reg(R_SP) + POINT_AT;
    reg(R_A1) = CLASS0D_BYTE;
    guest_regs.f[12] = CLASS0D_SIZE;
    KIT_CALL_NOADDR(10, game_sub::spawn_class0d_at_position);
  } else {
    EM54_FRAME_CROSSED(11, 46.0f);
    if (reg(R_V0) == 0) goto end_test;
    KIT_CALL_NOADDR_WITH(12, eboot::actor_id666_matches_record, EM54_ACTOR());
    if (reg(R_V0) != 1) goto end_test;
    reg(R_A0) = actor();
    reg(R_A1) = CLASS14_POINT;
    reg(R_A2) = 0;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(13, game_sub::spawn_class14_at_entity_point);
  }
end_test:
  if (!layer_ended(actor(), 0) || !count_down(actor())) goto done;
  set_step(actor(), 2);
  MONSTER_CHANGE_ACTION_NOADDR(14, actor(), 0, reg(R_S1) == 0 ? 5u : 26u, HANDOVER_MODE);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d219f8 em54_play_motion_36_emit: a0 the actor, a1 the selector (0 for (0, 5), 1 for
// (0, 26)). Motion 36, kinds 54 and 60 emitting with selector 0; then the action end.
KIT_BODY(em54_play_motion_36_emit) {
  KIT_BEGIN(em54_play_motion_36_emit);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(actor()) == 0) {
    start(actor(), 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 36, 0, 0);
    if (small_kind(actor()) && variant() == 0) {
      reg(R_A0) = actor();
      reg(R_A1) = actor() + GAME_ACTOR_POSITION;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, game_task::actor_emit_object_and_sound);
    }
  } else if (step_of(actor()) == 1 && layer_ended(actor(), 0)) {
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(3, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d222c0 em54_turn_to_point_motion_32: a0 the actor, a1 the selector (0 for (0, 15) and
// (0, 20), 1 for (0, 16), (0, 17) and (0, 28)). Motion 32, turning toward the target point by
// 512 units a call until frame 60 (kinds 64 and 65 emitting there with selector 1), then the
// action end at the motion's end.
KIT_BODY(em54_turn_to_point_motion_32) {
  KIT_BEGIN(em54_turn_to_point_motion_32);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(actor()) == 0) {
    EM54_MOTION_32(1);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::yaw_between_points, EM54_ACTOR(),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_POSITION),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_TARGET_POINT));
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(actor()) == 1) {
    psp_store_u32(actor() + GAME_ACTOR_YAW,
                  yaw_step(psp_load_u32(actor() + GAME_ACTOR_YAW), psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET)));
    EM54_FRAME_REACHED(3, TURN_END_FRAME);
    if (reg(R_V0) != 0) {
      set_step(actor(), 2);
      if (variant() == 1 && large_kind(actor())) {
        reg(R_A0) = actor();
        reg(R_A1) = actor() + GAME_ACTOR_POSITION;
        reg(R_A2) = 0;
        KIT_CALL_NOADDR(4, game_task::actor_emit_object_and_sound);
      }
    }
  } else if (step_of(actor()) == 2 && layer_ended(actor(), 0)) {
    set_step(actor(), 3);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 0);
    KIT_CALL_NOADDR_WITH(5, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22850 em54_play_motion_32: action (0, 27). Motion 32 as the turn starts it, without a
// turn; the action end at its end.
KIT_BODY(em54_play_motion_32) {
  KIT_BEGIN(em54_play_motion_32);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    EM54_MOTION_32(1);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(actor()) == 1 && layer_ended(actor(), 0)) {
    set_step(actor(), 2);
    psp_store_u8(actor() + GAME_ACTOR_FRAME_MARK, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d22910 em54_walk_motion_2: action (1, 0). Motion 2, approaching the target until the
// walking distance is used up, then the action end.
KIT_BODY(em54_walk_motion_2) {
  KIT_BEGIN(em54_walk_motion_2);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    start(actor(), 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 2, 0, 0);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_approach_step, EM54_ACTOR(),
                         ::game::em54::steps::APPROACH_TURN, 0);
    if (reg(R_V0) == 1) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(3, ::game::em54::psp_func_09D211F8, EM54_ACTOR(), 0, 0);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
