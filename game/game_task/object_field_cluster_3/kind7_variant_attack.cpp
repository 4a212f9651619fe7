// The kind-7 action set's attack on motion 1404 in six variants: the game's start table picks a
// direct start (variants 0 and 1) or a prelude on motion 1425 or 1426 (2 to 5); even variants
// spend gauge with a floor effect and buffer through combo row 4, odd ones react to contact and
// use row 13. A once-flagged effect fires from frame 40. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind7_action_calls.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

namespace k7 = kind7;

constexpr u32 VARIANT_COUNT = 6;
constexpr u32 MOTION = 1404;
constexpr u32 RECORD_EVEN = 69;
constexpr u32 RECORD_ODD = 79;
constexpr u32 BUSY = 35;
constexpr u32 DIRECT_GAUGE = 15;
constexpr u32 PRELUDE_GAUGE = 20;
constexpr u32 ATTACH_KIND = 4;
constexpr f32 EFFECT_FROM = 40.0f;

// The even variants: gauge, floor effect, record 69, row 4, pair (6, 6), no contact check.
bool even_variant(u32 v) { return v == 0 || v == 2 || v == 4; }
bool checks_contact(u32 v) { return v == 1 || v == 3 || v == 5; }
// Variants 2 and 3 play prelude 1425 and start the attack at 30; 4 and 5 play 1426 and start at 44.
bool short_prelude(u32 v) { return kit::sub(v, 2) < 2; }
void mark_start(u32 pc) {
  k7::set_bits(pc + PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_FLAGGED);
  k7::clear_bits(pc + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_EFFECT_ONCE);
}

}  // namespace

// 0x09bac138 player_kind7_variant_attack: a0 = the character, a1 = the variant. 16-byte frame:
// ra at +12, s1 (the character) at +8, s0 (the variant) at +4.
KIT_ENTRIES(player_kind7_variant_attack, inner(0x09bac190), inner(0x09bac194), inner(0x09bac26c),
            inner(0x09bac448), inner(0x09bac44c), inner(0x09bac6d0), inner(0x09bac6d4));
KIT_BODY(player_kind7_variant_attack) {
  KIT_BEGIN(player_kind7_variant_attack);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) != 0) goto active;
  if (reg(R_S0) < VARIANT_COUNT) KIT_JUMP(psp_load_u32(KIND7_VARIANT_ATTACK_START_TABLE + 4 * reg(R_S0)));

  KIT_LABEL(0x09bac190);  // the direct start
  reg(R_A0) = psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS);
  KIT_LABEL(0x09bac194);  // takes +1556 from a0
  psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS, reg(R_A0) | PLAYER_CHARACTER_MAIN_BIT_800);
  mark_start(reg(R_S1));
  player_action::advance_step(reg(R_S1));
  k7::arm_attack(reg(R_S1));
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
  K7_MOTION(2, R_S1, MOTION, 4, 8);
  if (reg(R_S0) == 0) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), RECORD_EVEN, 0);
    K7_GAUGE_SPEND(4, R_S1, DIRECT_GAUGE);
    guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(5, ::game::game_sub::spawn_class08_pair_on_floor, kit::reg(R_S1), 0);
  } else {
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), RECORD_ODD, 0);
  }
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, BUSY);
  goto exit;

  KIT_LABEL(0x09bac26c);  // the prelude start
  if (set21::substep_of(reg(R_S1)) == 0) {
    set21::set_substep(reg(R_S1), 1);
    k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS, PLAYER_CHARACTER_MAIN_BIT_800);
    mark_start(reg(R_S1));
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    if (short_prelude(reg(R_S0))) {
      K7_MOTION(9, R_S1, 1425, 2, 0);
    } else {
      K7_MOTION(1, R_S1, 1426, 4, 0);
    }
    if (reg(R_S0) == 2 || reg(R_S0) == 4) {
      K7_GAUGE_SPEND(12, R_S1, PRELUDE_GAUGE);
      guest_regs.f[12] = 1.0f; KIT_CALL_NOADDR_WITH(13, ::game::game_sub::spawn_class08_pair_on_floor, kit::reg(R_S1), 0);
    }
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, BUSY);
    if (kit::sub(reg(R_S0), 4) < 2 && psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST) != 0) {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST, 0);
      KIT_CALL_NOADDR_WITH(14, game_sub::managed_object_attach_joint, kit::reg(R_S1), ATTACH_KIND);
    }
    goto exit;
  }
  if (!player_action::motion_ended(reg(R_S1))) goto exit;
  player_action::advance_step(reg(R_S1));
  if (short_prelude(reg(R_S0))) {
    K7_MOTION(15, R_S1, MOTION, 0, 30);
  } else {
    K7_MOTION(16, R_S1, MOTION, 0, 44);
  }
  KIT_CALL_NOADDR_WITH(17, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), reg(R_S0) == 2 || reg(R_S0) == 4 ? RECORD_EVEN : RECORD_ODD, 0);
  k7::arm_attack(reg(R_S1));
  k7::clear_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_ENTERED);
  goto exit;

active:
  KIT_LABEL(0x09bac448);
  reg(R_V0) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_LAYER0_FLAGS);
  KIT_LABEL(0x09bac44c);  // the active phase, with the layer-0 flags in v0
  if ((reg(R_V0) & PLAYER_CHARACTER_LAYER0_RUNNING) == 0) {
    KIT_CALL_NOADDR_WITH(18, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, k7::NEUTRAL_BLEND, 0);
    goto exit;
  }
  if (checks_contact(reg(R_S0))) {
    K7_CONTACT(19, R_S1);
    if (reg(R_V0) == 1) goto exit;
  }
  guest_regs.f[12] = (EFFECT_FROM); KIT_CALL_NOADDR_WITH(22, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0 && (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) & k7::QUEST_EFFECT_ONCE) == 0) {
    k7::set_bits(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, k7::QUEST_EFFECT_ONCE);
    KIT_CALL_NOADDR_WITH(23, ::game::game_sub::managed_object_spawn_for_actor, kit::reg(R_S1), 6, even_variant(reg(R_S0)) ? 6 : 5, 0);
  }
  K7_WINDOWS(8, R_S1, even_variant(reg(R_S0)) ? 4 : 13, 46.0f, 100.0f, 56.0f, 56.0f, 160.0f, goto exit);

exit:
  KIT_LABEL(0x09bac6d0);
  kit::restore(R_RA, 12);
  KIT_LABEL(0x09bac6d4);
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
