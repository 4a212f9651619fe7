// Family 4's group 4: the single-motion actions, the timed holds of motions 63/77 and 65, and the
// chain openers of motions 73, 74 and 75 that hand the actor on to the next sub-action of the
// group. Each routine runs one frame of its action per call, with the actor in s0 and its
// variant in s1 (16-byte frame: ra +12, s0 +8, s1 +4). Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/fam4_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

using namespace fam4;

constexpr u32 HOLD_FRAMES_KIND84 = 200, HOLD_FRAMES = 90;
constexpr u32 DOWN_STATE = 5, ROARING = 50;
constexpr u32 BYTE_975_HELD = 4, BYTE_975_CHAIN = 3;
constexpr u32 BLINK_MARK = 5;

// The class-0x18 bar of the timed holds: (1, 17, half the end frame plus the countdown, 100.0,
// 2.0); the end frame is the one of the motion just started.
void bar_args() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 17;
  const f32 end = psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_END);
  const f32 countdown = static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)));
  reg(R_A3) = kit::trunc_w(end / 2.0f + countdown);
  guest_regs.f[12] = 100.0f;
  guest_regs.f[13] = 2.0f;
}
bool sets_bar(u32 variant) { return variant == 2 || variant == 3; }
void raise_special_down(u32 actor) {
  if (psp_load_u8(actor + GAME_ACTOR_SPECIAL_DOWN) < DOWN_STATE) psp_store_u8(actor + GAME_ACTOR_SPECIAL_DOWN, DOWN_STATE);
}
void mark_down(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(actor + GAME_ACTOR_COUNTDOWN_698_, BLINK_MARK);
}
u32 m75_next(u32 variant) {
  if (variant == 1) return 15;
  if (variant == 2) return 28;
  if (variant == 3) return 31;
  return 10;
}

}  // namespace

// One motion to its end, then (0, 1).
#define FAM4_ONE_MOTION(F, RECORD)                                             \
  KIT_BODY(F) {                                                                \
    KIT_BEGIN(F);                                                              \
    open_step_frame_with_variant();                                            \
    if (step_of(reg(R_S0)) == 0) {                                             \
      set_step(reg(R_S0), 1);                                                  \
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                          \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), RECORD, 0, 0); \
      KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));             \
    } else if (step_of(reg(R_S0)) == 1) {                                      \
      if (layer_stopped(reg(R_S0))) {                                          \
        set_step(reg(R_S0), 2);                                                \
        KIT_CALL_NOADDR_WITH(3, family4_finish_action, kit::reg(R_S0));        \
      }                                                                        \
    }                                                                          \
    close_step_frame_with_variant();                                           \
    KIT_RETURN();                                                              \
    KIT_END();                                                                 \
  }

// 0x09b3ba50 fam4_action_m61_once: motion 61 once.
FAM4_ONE_MOTION(fam4_action_m61_once, 61)
// 0x09b3bae0 fam4_action_m60_once: motion 60 once.
FAM4_ONE_MOTION(fam4_action_m60_once, 60)
#undef FAM4_ONE_MOTION

// 0x09b3bb70 fam4_action_m69_m70_timed: a1 = variant (low byte). Motions 69, 63 (held), 64 for the
// even variants, 70, 77 (held), 78 for the odd ones. Variants 2 and 3 keep the countdown they were
// given and show it with a class-0x18 bar; they end in (0, 25), the others in (0, 1).
KIT_BODY(fam4_action_m69_m70_timed) {
  KIT_BEGIN(fam4_action_m69_m70_timed);
  open_step_frame_with_variant();
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), (reg(R_S1) & 1) ? 70 : 69, 0, 0);
    if (sets_bar(reg(R_S1))) {
      bar_args();
      KIT_CALL_NOADDR(2, game_sub::spawn_class18);
    }
    KIT_CALL_NOADDR_WITH(3, actor_begin_action, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), (reg(R_S1) & 1) ? 77 : 63, 0, 0);
      if (!sets_bar(reg(R_S1))) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kind_of(reg(R_S0)) == 84 ? HOLD_FRAMES_KIND84 : HOLD_FRAMES);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (kit::as_signed(count_down_1044(reg(R_S0))) <= 0) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), (reg(R_S1) & 1) ? 78 : 64, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (layer_stopped(reg(R_S0))) {
      if (sets_bar(reg(R_S1))) {
        set_step(reg(R_S0), 4);
        FAM4_CHANGE(6, 0, 25, 4);
      } else {
        KIT_CALL_NOADDR_WITH(7, family4_finish_action, kit::reg(R_S0));
      }
    }
  } else if (step_of(reg(R_S0)) == 4) {
    if (handed_over(reg(R_S0))) FAM4_CHANGE(8, 0, 25, 4);
  }
  close_step_frame_with_variant();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3be08 fam4_action_m65_timed_to_0_10: motion 65 for the countdown +1044, then (0, 10); the
// kind's periodic effect on every frame.
KIT_BODY(fam4_action_m65_timed_to_0_10) {
  KIT_BEGIN(fam4_action_m65_timed_to_0_10);
  open_step_frame_with_variant();
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = BYTE_975_HELD;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 65, 0, 0);
    KIT_CALL_NOADDR_WITH(3, actor_begin_action, kit::reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (kit::as_signed(count_down_1044(reg(R_S0))) <= 0) {
      set_step(reg(R_S0), 2);
      FAM4_CHANGE(4, 0, 10, 4);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (handed_over(reg(R_S0))) FAM4_CHANGE(5, 0, 10, 4);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(6, kind_scaled_behaviour_call);
  close_step_frame_with_variant();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3bef8 fam4_action_m73_chain: a1 = option. Motion 73 with the down state held at 5 or more,
// then sub-action 6 (option 0) or 26 of group 4.
KIT_BODY(fam4_action_m73_chain) {
  KIT_BEGIN(fam4_action_m73_chain);
  open_step_frame_with_variant();
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = BYTE_975_CHAIN;
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 73, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, ROARING);
  } else if (step_of(reg(R_S0)) == 1) {
    raise_special_down(reg(R_S0));
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      FAM4_CHANGE(4, 4, reg(R_S1) == 0 ? 6 : 26, 3);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    raise_special_down(reg(R_S0));
    if (handed_over(reg(R_S0))) FAM4_CHANGE(5, 4, reg(R_S1) == 0 ? 6 : 26, 3);
  }
  close_step_frame_with_variant();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3c8a0 fam4_action_m75_timed_chain: a1 = variant 0..3. Motion 75 (kinds 51 and 84 first
// play motion 22 to frame 14 unless layer 0 already plays one of their down motions) for the
// countdown +1044, then sub-action 10, 15, 28 or 31 of group 4.
KIT_BODY(fam4_action_m75_timed_chain) {
  KIT_BEGIN(fam4_action_m75_timed_chain);
  open_step_frame_with_variant();
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, DOWN_STATE);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    if (opens_with_motion_22(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 22, 0, 0);
      mark_down(reg(R_S0));
    } else {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 75, 0, 0);
    }
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(3, actor_begin_action, kit::reg(R_S0));
    if (reg(R_S1) == 1) {
      bar_args();
      KIT_CALL_NOADDR(4, game_sub::spawn_class18);
    }
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) mark_down(reg(R_S0));
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = 14.0f;
    KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 75, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (kit::as_signed(count_down_1044(reg(R_S0))) <= 0) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(7, actor_set_slot_triple, kit::reg(R_S0));
      FAM4_CHANGE(8, 4, m75_next(reg(R_S1)), 3);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (handed_over(reg(R_S0))) FAM4_CHANGE(9, 4, m75_next(reg(R_S1)), 3);
  }
  if (reg(R_S1) != 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(10, kind_scaled_behaviour_call);
  }
  close_step_frame_with_variant();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3cbd8 fam4_action_m74_chain: a1 = variant 0..2. Motion 74 to its end, then sub-action 6, 26
// or 29 of group 4 (another variant stays where it is).
KIT_BODY(fam4_action_m74_chain) {
  KIT_BEGIN(fam4_action_m74_chain);
  open_step_frame_with_variant();
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, DOWN_STATE);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 74, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, actor_set_slot_triple, kit::reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
      if (reg(R_S1) < 3) FAM4_CHANGE(3, 4, reg(R_S1) == 0 ? 6 : reg(R_S1) == 1 ? 26 : 29, 3);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (handed_over(reg(R_S0)) && reg(R_S1) < 3) FAM4_CHANGE(4, 4, reg(R_S1) == 0 ? 6 : reg(R_S1) == 1 ? 26 : 29, 3);
  }
  close_step_frame_with_variant();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
