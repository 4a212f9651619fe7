// Six attacks of the kind-7 action set of one shape: a start (some after a prelude motion,
// some spending gauge with a floor effect), then an active phase of hit effects at fixed
// frames, an input window that buffers a combo move, its commit and an evade window; they
// differ in their motions, records, frames and combo rows. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind7_action_calls.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace k7 = kind7;

constexpr u32 WITH_PRELUDE = 1;  // the variant that plays a prelude motion
constexpr u32 BUSY_LONG = 60;
constexpr u32 BUSY_SHORT = 40;
constexpr f32 EVADE_BELOW = 160.0f;

// The start's flags: bit 0x800 of +1556, and with a prelude bit 8 of +1040.
void mark_start(u32 pc) { k7::set_bits(pc + PLAYER_CHARACTER_MAIN_FLAGS, PLAYER_CHARACTER_MAIN_BIT_800); }
void mark_prelude(u32 pc) {
  mark_start(pc);
  k7::set_bits(pc + PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_FLAGGED);
}

}  // namespace

// The active phase's head: the end of the motion returns to the neutral state, and where CONTACT
// holds the contact reaction may replace the action; either LEAVEs. NOADDR numbers n0 and n1.
#define K7_ACTIVE_HEAD(n, CH, CONTACT, LEAVE)                                                                 \
  do {                                                                                                        \
    if (player_action::motion_ended(kit::reg(CH))) {                                                          \
      KIT_CALL_NOADDR_WITH(n##0, ::game::game_task::cx_object_update, kit::reg(CH), 0, k7::NEUTRAL_BLEND, 0); \
      LEAVE;                                                                                                  \
    }                                                                                                         \
    if (CONTACT) {                                                                                            \
      K7_CONTACT(n##1, CH);                                                                                   \
      if (kit::reg(R_V0) == 1) LEAVE;                                                                         \
    }                                                                                                         \
  } while (0)

// An effect (A, B) in the frame whose step crosses FRAME. NOADDR numbers n0 and n1.
#define K7_EFFECT_AT(n, CH, FRAME, A, B)                                                                                                             \
  do {                                                                                                                                               \
    guest_regs.f[12] = (FRAME); KIT_CALL_NOADDR_WITH(n##0, ::game::eboot::animation_frame_window_test, kit::reg(CH) + PLAYER_CHARACTER_ANIMATOR, 0); \
    if ((kit::reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(n##1, ::game::game_sub::managed_object_spawn_for_actor, kit::reg(CH), A, B, 0);           \
  } while (0)

// 0x09babef8 player_kind7_attack_row11: a0 = the character (a1 is not read). 16-byte frame: ra
// at +12, s0 (the character) at +8.
KIT_BODY(player_kind7_attack_row11) {
  KIT_BEGIN(player_kind7_attack_row11);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (player_action::step_of(reg(R_S0)) == 0) {
    player_action::set_step(reg(R_S0), 1);
    k7::arm_attack(reg(R_S0));
    mark_start(reg(R_S0));
    K7_MOTION(1, R_S0, 1405, 4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 72, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, BUSY_LONG);
    KIT_FRAME_RETURN();
  }
  K7_ACTIVE_HEAD(3, R_S0, true, KIT_FRAME_RETURN());
  K7_EFFECT_AT(4, R_S0, 18.0f, 9, 5);
  K7_WINDOWS(8, R_S0, 11, 28.0f, 100.0f, 38.0f, 38.0f, EVADE_BELOW, KIT_FRAME_RETURN());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bac6e8 player_kind7_attack_row5: a0 = the character (a1 is not read). Step 1 plays motion
// 1423, step 2 the attack. 16-byte frame: ra at +12, s0 (the character) at +8.
KIT_BODY(player_kind7_attack_row5) {
  KIT_BEGIN(player_kind7_attack_row5);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (player_action::step_of(reg(R_S0)) == 0) {
    mark_start(reg(R_S0));
    player_action::set_step(reg(R_S0), 1);
    k7::arm_attack(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
    K7_MOTION(2, R_S0, 1423, 2, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, BUSY_LONG);
    KIT_FRAME_RETURN();
  }
  if (player_action::step_of(reg(R_S0)) == 1) {
    if (!player_action::motion_ended(reg(R_S0))) KIT_FRAME_RETURN();
    player_action::set_step(reg(R_S0), 2);
    K7_MOTION(3, R_S0, 1405, 0, 16);
    KIT_CALL_NOADDR_WITH(4, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 71, 0);
    KIT_FRAME_RETURN();
  }
  K7_ACTIVE_HEAD(5, R_S0, true, KIT_FRAME_RETURN());
  K7_EFFECT_AT(6, R_S0, 18.0f, 9, 5);
  K7_WINDOWS(8, R_S0, 5, 28.0f, 100.0f, 38.0f, 38.0f, EVADE_BELOW, KIT_FRAME_RETURN());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bac988 player_kind7_attack_row6: a0 = the character, a1 = the variant (1 plays the prelude
// 1424). 16-byte frame: ra at +12, s1 (the character) at +8, s0 (the variant) at +4.
KIT_BODY(player_kind7_attack_row6) {
  KIT_BEGIN(player_kind7_attack_row6);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    if (reg(R_S0) != WITH_PRELUDE) {
      mark_start(reg(R_S1));
      player_action::set_step(reg(R_S1), 1);
      k7::arm_attack(reg(R_S1));
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
      K7_MOTION(2, R_S1, 1406, 4, 0);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 73, 0);
      K7_GAUGE_SPEND(4, R_S1, 20);
      guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(5, ::game::game_sub::spawn_class08_pair_on_floor, kit::reg(R_S1), 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, BUSY_LONG);
    } else if (set21::substep_of(reg(R_S1)) == 0) {
      set21::set_substep(reg(R_S1), 1);
      mark_prelude(reg(R_S1));
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
      K7_MOTION(7, R_S1, 1424, 2, 0);
      K7_GAUGE_SPEND(9, R_S1, 20);
      guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(10, ::game::game_sub::spawn_class08_pair_on_floor, kit::reg(R_S1), 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, BUSY_LONG);
    } else if (player_action::motion_ended(reg(R_S1))) {
      player_action::set_step(reg(R_S1), 1);
      K7_MOTION(11, R_S1, 1406, 0, 24);
      KIT_CALL_NOADDR_WITH(12, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 73, 0);
      k7::arm_attack(reg(R_S1));
    }
    KIT_FRAME_RETURN();
  }
  K7_ACTIVE_HEAD(13, R_S1, false, KIT_FRAME_RETURN());
  K7_EFFECT_AT(14, R_S1, 28.0f, 8, 6);
  K7_WINDOWS(8, R_S1, 6, 34.0f, 100.0f, 44.0f, 62.0f, EVADE_BELOW, KIT_FRAME_RETURN());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bacce8 player_kind7_attack_row7: a0 = the character (a1 is not read). 16-byte frame: ra
// at +12, s0 (the character) at +8.
KIT_BODY(player_kind7_attack_row7) {
  KIT_BEGIN(player_kind7_attack_row7);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (player_action::step_of(reg(R_S0)) == 0) {
    mark_start(reg(R_S0));
    player_action::set_step(reg(R_S0), 1);
    k7::arm_attack(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
    K7_MOTION(2, R_S0, 1407, 4, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), 74, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, BUSY_LONG);
    KIT_FRAME_RETURN();
  }
  K7_ACTIVE_HEAD(4, R_S0, true, KIT_FRAME_RETURN());
  K7_EFFECT_AT(5, R_S0, 22.0f, 5, 5);
  K7_WINDOWS(8, R_S0, 7, 32.0f, 100.0f, 42.0f, 42.0f, EVADE_BELOW, KIT_FRAME_RETURN());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bacf40 player_kind7_attack_row12: a0 = the character, a1 = the variant (1 plays the
// prelude 1416). 16-byte frame: ra at +12, s1 (the character) at +8, s0 (the variant) at +4.
KIT_BODY(player_kind7_attack_row12) {
  KIT_BEGIN(player_kind7_attack_row12);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    if (reg(R_S0) != WITH_PRELUDE) {
      // This start makes no anim step and leaves the busy timer alone.
      player_action::set_step(reg(R_S1), 1);
      k7::arm_attack(reg(R_S1));
      mark_start(reg(R_S1));
      K7_MOTION(1, R_S1, 1407, 4, 0);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 75, 0);
    } else if (set21::substep_of(reg(R_S1)) == 0) {
      set21::set_substep(reg(R_S1), 1);
      mark_prelude(reg(R_S1));
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
      K7_MOTION(4, R_S1, 1416, 2, 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, BUSY_SHORT);
    } else if (player_action::motion_ended(reg(R_S1))) {
      player_action::set_step(reg(R_S1), 1);
      K7_MOTION(5, R_S1, 1407, 0, 20);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 75, 0);
      k7::arm_attack(reg(R_S1));
    }
    KIT_FRAME_RETURN();
  }
  K7_ACTIVE_HEAD(7, R_S1, true, KIT_FRAME_RETURN());
  K7_EFFECT_AT(9, R_S1, 22.0f, 5, 5);
  K7_WINDOWS(8, R_S1, 12, 32.0f, 100.0f, 42.0f, 42.0f, EVADE_BELOW, KIT_FRAME_RETURN());
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bad268 player_kind7_attack_row8: a0 = the character, a1 = the variant (1 plays the prelude
// 1419). In the active phase +470 guards the records of frames 34 (1) and 88 (2). 16-byte frame:
// ra at +12, s1 (the character) at +8, s0 (the variant) at +4.
KIT_BODY(player_kind7_attack_row8) {
  KIT_BEGIN(player_kind7_attack_row8);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    if (reg(R_S0) != WITH_PRELUDE) {
      mark_start(reg(R_S1));
      player_action::set_step(reg(R_S1), 1);
      set21::set_substep(reg(R_S1), 0);
      k7::arm_attack(reg(R_S1));
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
      K7_MOTION(2, R_S1, 1408, 4, 0);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 76, 0);
      K7_GAUGE_SPEND(4, R_S1, 25);
      guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(5, ::game::game_sub::spawn_class08_pair_on_floor, kit::reg(R_S1), 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, BUSY_LONG);
    } else if (set21::substep_of(reg(R_S1)) == 0) {
      set21::set_substep(reg(R_S1), 1);
      mark_prelude(reg(R_S1));
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
      K7_MOTION(7, R_S1, 1419, 2, 0);
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, BUSY_LONG);
      K7_GAUGE_SPEND(9, R_S1, 25);
      guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(10, ::game::game_sub::spawn_class08_pair_on_floor, kit::reg(R_S1), 0);
    } else if (player_action::motion_ended(reg(R_S1))) {
      player_action::set_step(reg(R_S1), 1);
      set21::set_substep(reg(R_S1), 0);
      K7_MOTION(11, R_S1, 1408, 0, 10);
      KIT_CALL_NOADDR_WITH(12, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 76, 0);
      k7::arm_attack(reg(R_S1));
    }
    KIT_FRAME_RETURN();
  }
  K7_ACTIVE_HEAD(13, R_S1, false, KIT_FRAME_RETURN());
  K7_EFFECT_AT(14, R_S1, 14.0f, 6, 6);
  K7_EFFECT_AT(15, R_S1, 34.0f, 6, 6);
  K7_EFFECT_AT(16, R_S1, 84.0f, 8, 6);
  guest_regs.f[12] = (34.0f); KIT_CALL_NOADDR_WITH(17, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0 && set21::substep_of(reg(R_S1)) != 1) {
    set21::set_substep(reg(R_S1), 1);
    KIT_CALL_NOADDR_WITH(18, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 77, 0);
  }
  guest_regs.f[12] = (88.0f); KIT_CALL_NOADDR_WITH(22, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0 && set21::substep_of(reg(R_S1)) != 2) {
    set21::set_substep(reg(R_S1), 2);
    KIT_CALL_NOADDR_WITH(23, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 80, 0);
  }
  K7_WINDOWS(8, R_S1, 8, 100.0f, 160.0f, 110.0f, 110.0f, EVADE_BELOW, KIT_FRAME_RETURN());
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
