// The em17 actions that end by a change with mode 3 or 4 and then sit in a hand-off step that
// repeats it while this machine controls the monster: the timed holds of motions 76, 96, 97, 116
// and 60 then 76, and the one-motion hand-offs of motions 65 (with its turn), 95 and 98. Each runs
// once per update from the action run with the monster in a0 (a1 the variant of motion 97). Main
// thread only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

// em17_action_motion_97_timed keeps its variant in s1 (+4) beside s0 (+8) and ra (+12).
constexpr u32 S1_SLOT = 4;
// The frame of the handlers that keep a1's low byte: s0 = the monster at +8, s1 at +4, ra at +12.
constexpr kit::frame_layout VARIANT_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, S1_SLOT}}};
constexpr u32 HAND_OVER = 4, HAND_OVER_3 = 3;
constexpr u32 FLAG_HELD = 0x20000;  // in the flag set +648
constexpr u32 MARK_975 = 4, MARK_975_95 = 3, BEHAVIOUR = 2;
constexpr f32 CLASS18_F1 = 150.0f, CLASS18_F2 = 3.0f;
constexpr u32 CLASS18_BYTE = 1, CLASS18_H1 = 34;
constexpr f32 TURN_RATE = 936.0f, MOTION60_FRAME = 52.0f, TURN_UNTIL = 122.0f;
constexpr u32 END_TURN = 8, SPECIAL_START = 50, SPECIAL_FLOOR = 5;

void monster_arg(u32 m) { reg(R_A0) = m; }
void action_start(u32 m) {
  set_step(m, 1);
  set_stance(m, 0);
  clear_motion_starting(m);
}
void mark_special(u32 m) { psp_store_u8(m + GAME_ACTOR_SPECIAL_DOWN, 5); }
// One count of the halfword +1914; true when it has run out (0 or less as a signed halfword).
bool count_down_1914(u32 m) {
  const u32 left = kit::sub(psp_load_u16(m + GAME_ACTOR_SLOT_SOURCE), 1) & 0xFFFF;
  psp_store_u16(m + GAME_ACTOR_SLOT_SOURCE, left);
  return kit::as_signed(kit::sext16(left)) <= 0;
}
// spawn_class18 (monster, 1, 34, D, 150.0, 3.0) with D = layer 0's end frame / 2 + the step timer.
void class18_args(u32 m) {
  const f32 d = psp_load_float(m + GAME_ACTOR_LAYER0_END) / 2.0f +
                static_cast<f32>(kit::as_signed(psp_load_u32(m + GAME_ACTOR_STEP_TIMER)));
  reg(R_A0) = m;
  reg(R_A1) = CLASS18_BYTE;
  reg(R_A2) = CLASS18_H1;
  reg(R_A3) = kit::trunc_w(d);
  guest_regs.f[12] = CLASS18_F1;
  guest_regs.f[13] = CLASS18_F2;
}
void byte975_args(u32 m, u32 value) {
  reg(R_A0) = m;
  reg(R_A1) = value;
}
void behaviour_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = BEHAVIOUR;
}

}  // namespace

// 0x09d24b40 em17_action_motion_76_timed: a0 the monster. Motion 76 while the step timer counts;
// then (0, 33) with mode 4, asked again while this machine controls the monster. Every update
// marks +975 with 4 first and runs the kind's behaviour 2 last.
KIT_BODY(em17_action_motion_76_timed) {
  KIT_BEGIN(em17_action_motion_76_timed);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  byte975_args(reg(R_S0), MARK_975);
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    action_start(reg(R_S0));
    monster_arg(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::actor_begin_action);
    motion_args(reg(R_S0), 76);
    KIT_CALL_NOADDR(3, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    if (count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_TO_NOADDR(4, change_args(reg(R_S0), 0, 33, HAND_OVER));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(5, change_args(reg(R_S0), 0, 33, HAND_OVER));
  }
  behaviour_args(reg(R_S0));
  KIT_CALL_NOADDR(6, game_task::kind_scaled_behaviour_call);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24d88 em17_action_motion_96_repeat_timed: a0 the monster. Motion 96 replayed whenever it
// ends while the halfword +1914 counts; then (2, 23) with mode 4, asked again at each end of the
// motion while this machine controls the monster. +1520 = 5 on every update.
KIT_BODY(em17_action_motion_96_repeat_timed) {
  KIT_BEGIN(em17_action_motion_96_repeat_timed);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  mark_special(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
    motion_args(reg(R_S0), 96);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_ended(reg(R_S0))) {
      motion_args(reg(R_S0), 96);
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    }
    if (count_down_1914(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 96);
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);
      KIT_CALL_TO_NOADDR(4, change_args(reg(R_S0), 2, 23, HAND_OVER));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (layer_ended(reg(R_S0)) && controlled(reg(R_S0))) {
      motion_args(reg(R_S0), 96);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
      KIT_CALL_TO_NOADDR(6, change_args(reg(R_S0), 2, 23, HAND_OVER));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24ec8 em17_action_motion_97_timed: a0 the monster, a1 the variant (its low byte). Motion 97
// while the step timer counts (variant 1 with a class-0x18 object); then the target triple and
// (4, 18) (variant 0) or (4, 23) with mode 3, asked again while this machine controls the monster.
KIT_BODY(em17_action_motion_97_timed) {
  KIT_BEGIN(em17_action_motion_97_timed);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (reg(R_S1) == 0) {
    byte975_args(reg(R_S0), MARK_975);
    KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
    behaviour_args(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::kind_scaled_behaviour_call);
  }
  mark_special(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
    motion_args(reg(R_S0), 97);
    KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    monster_arg(reg(R_S0));
    KIT_CALL_NOADDR(4, game_task::actor_begin_action);
    if (reg(R_S1) == 1) {
      class18_args(reg(R_S0));
      KIT_CALL_NOADDR(5, game_sub::spawn_class18);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    if (count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      monster_arg(reg(R_S0));
      KIT_CALL_NOADDR(6, game_task::actor_set_slot_triple);
      KIT_CALL_TO_NOADDR(7, change_args(reg(R_S0), 4, reg(R_S1) == 0 ? 18 : 23, HAND_OVER_3));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(8, change_args(reg(R_S0), 4, reg(R_S1) == 0 ? 18 : 23, HAND_OVER_3));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25110 em17_action_motion_116_timed: a0 the monster. Motion 116 with a class-0x18 object
// while the step timer counts, motion 118 to its end, then (0, 35) with mode 4, asked again while
// this machine controls the monster.
KIT_BODY(em17_action_motion_116_timed) {
  KIT_BEGIN(em17_action_motion_116_timed);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    action_start(reg(R_S0));
    monster_arg(reg(R_S0));
    KIT_CALL_NOADDR(1, game_task::actor_begin_action);
    motion_args(reg(R_S0), 116);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    class18_args(reg(R_S0));
    KIT_CALL_NOADDR(3, game_sub::spawn_class18);
  } else if (step_of(reg(R_S0)) == 1) {
    if (count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 118);
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_TO_NOADDR(5, change_args(reg(R_S0), 0, 35, HAND_OVER));
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(6, change_args(reg(R_S0), 0, 35, HAND_OVER));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d253d0 em17_action_motion_60_76_timed: a0 the monster. Motion 60 with flag 0x20000 until
// layer 0 reaches frame 52, motion 76 (blend 12) while the step timer counts, then (0, 34) with
// mode 4, asked again while this machine controls the monster. +1522 = 5 on every update.
KIT_BODY(em17_action_motion_60_76_timed) {
  KIT_BEGIN(em17_action_motion_60_76_timed);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  monster_arg(reg(R_S0));
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_1522_to_5);
  if (step_of(reg(R_S0)) == 0) {
    action_start(reg(R_S0));
    monster_arg(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::actor_begin_action);
    motion_args(reg(R_S0), 60);
    KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = FLAG_HELD;
    KIT_CALL_NOADDR(4, eboot::actor_flags_set);
  } else if (step_of(reg(R_S0)) == 1) {
    frame_args(reg(R_S0), MOTION60_FRAME);
    KIT_CALL_NOADDR(5, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 1) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 76);
      reg(R_A2) = 12;
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = FLAG_HELD;
      KIT_CALL_NOADDR(7, eboot::actor_flags_clear);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_TO_NOADDR(8, change_args(reg(R_S0), 0, 34, HAND_OVER));
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(9, change_args(reg(R_S0), 0, 34, HAND_OVER));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d243f0 em17_action_turn_motion_65: a0 the monster. Motion 65 turning the yaw down by
// 936 x the motion speed per update in frames [52, 122) of layer 0; at its end 8 more and (4, 17)
// with mode 3, asked again while this machine controls the monster. +862 = 5 on every update.
KIT_BODY(em17_action_turn_motion_65) {
  KIT_BEGIN(em17_action_turn_motion_65);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 5);
  if (step_of(reg(R_S0)) == 0) {
    action_start(reg(R_S0));
    monster_arg(reg(R_S0));
    KIT_CALL_NOADDR(1, game_task::actor_begin_action);
    motion_args(reg(R_S0), 65);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    frame_args(reg(R_S0), MOTION60_FRAME);
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 1) {
      frame_args(reg(R_S0), TURN_UNTIL);
      KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0) {
        const u32 t = kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED) * TURN_RATE) & 0xFFFF;
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), t));
      }
    }
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), END_TURN));
      KIT_CALL_TO_NOADDR(5, change_args(reg(R_S0), 4, 17, HAND_OVER_3));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(6, change_args(reg(R_S0), 4, 17, HAND_OVER_3));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24c40 em17_action_motion_95_hand_off: a0 the monster. Motion 95 with +1520 kept at 5 or
// more and +1206 = 2 while it plays; then (4, 13) with mode 3, asked again while this machine
// controls the monster. +975 = 3 on every update.
KIT_BODY(em17_action_motion_95_hand_off) {
  KIT_BEGIN(em17_action_motion_95_hand_off);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  byte975_args(reg(R_S0), MARK_975_95);
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  if (step_of(reg(R_S0)) == 0) {
    action_start(reg(R_S0));
    monster_arg(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::actor_begin_action);
    motion_args(reg(R_S0), 95);
    KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_START);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
  } else if (step_of(reg(R_S0)) == 1 || step_of(reg(R_S0)) == 2) {
    if (kit::slt(kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN)), SPECIAL_FLOOR)) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, SPECIAL_FLOOR);
    }
    if (step_of(reg(R_S0)) == 1) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
      if (layer_ended(reg(R_S0))) {
        set_step(reg(R_S0), 2);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
        KIT_CALL_TO_NOADDR(4, change_args(reg(R_S0), 4, 13, HAND_OVER_3));
      }
    } else if (controlled(reg(R_S0))) {
      KIT_CALL_TO_NOADDR(5, change_args(reg(R_S0), 4, 13, HAND_OVER_3));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d252d8 em17_action_motion_98_hand_off: a0 the monster. Motion 98 with +1206 = 2 while it
// plays; then the target triple and (4, 13) with mode 3, asked again while this machine controls
// the monster. +1520 = 5 on every update.
KIT_BODY(em17_action_motion_98_hand_off) {
  KIT_BEGIN(em17_action_motion_98_hand_off);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  mark_special(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    action_start(reg(R_S0));
    motion_args(reg(R_S0), 98);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 2);
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      monster_arg(reg(R_S0));
      KIT_CALL_NOADDR(2, game_task::actor_set_slot_triple);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
      KIT_CALL_TO_NOADDR(3, change_args(reg(R_S0), 4, 13, HAND_OVER_3));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (controlled(reg(R_S0))) KIT_CALL_TO_NOADDR(4, change_args(reg(R_S0), 4, 13, HAND_OVER_3));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
