// The kind-7 action set's attack of combo row 3 on motion 1403, in seven variants: the game's
// tables pick by the variant a direct start or one of five prelude motions, and the frame the
// main motion starts from once the prelude has ended. All variants share one active phase: the
// hit effect at 22, the input window [28, 68), the commit from 68 and the evade in [80, 128).
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind7_action_calls.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

namespace k7 = kind7;

constexpr u32 VARIANT_COUNT = 7;
constexpr u32 MOTION = 1403;
constexpr u32 RECORD = 59;
constexpr u32 BUSY = 40;
constexpr u32 ROW = 3;
constexpr f32 EFFECT_FRAME = 22.0f;
constexpr f32 INPUT_FROM = 28.0f;
constexpr f32 INPUT_BELOW = 68.0f;
constexpr f32 COMMIT_FROM = 68.0f;
constexpr f32 EVADE_FROM = 80.0f;
constexpr f32 EVADE_BELOW = 128.0f;

}  // namespace

// 0x09bab940 player_kind7_attack_row3: a0 = the character, a1 = the variant (below 7 through
// the tables; the blocks read it from a1, which no call has changed when they test it). 16-byte
// frame: ra at +12, s0 (the character) at +8.
KIT_ENTRIES(player_kind7_attack_row3, inner(0x09bab990), inner(0x09bab994), inner(0x09baba0c),
            inner(0x09baba5c), inner(0x09baba74), inner(0x09baba8c), inner(0x09babaa4), inner(0x09bababc),
            inner(0x09babacc), inner(0x09babad0), inner(0x09babaf8), inner(0x09babb38), inner(0x09babb50),
            inner(0x09babb68), inner(0x09babb80), inner(0x09babb90), inner(0x09babb94), inner(0x09babbbc),
            inner(0x09babbc0), inner(0x09babd64), inner(0x09babd68));
KIT_BODY(player_kind7_attack_row3) {
  KIT_BEGIN(player_kind7_attack_row3);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (player_action::step_of(reg(R_S0)) != 0) goto active;
  if (reg(R_A1) >= VARIANT_COUNT) goto direct;
  KIT_JUMP(psp_load_u32(KIND7_ROW3_ATTACK_START_TABLE + 4 * reg(R_A1)));

direct:
  KIT_LABEL(0x09bab990);  // the direct start
  reg(R_V0) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS);
  KIT_LABEL(0x09bab994);  // takes +1556 from v0
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, reg(R_V0) | PLAYER_CHARACTER_MAIN_BIT_800);
  player_action::set_step(reg(R_S0), 1);
  k7::arm_attack(reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
  K7_MOTION(2, R_S0, MOTION, 4, 0);
  KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), RECORD, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, BUSY);
  goto exit;

  KIT_LABEL(0x09baba0c);  // the prelude
  if (set21::substep_of(reg(R_S0)) == 1) goto prelude_end;
  if (set21::substep_of(reg(R_S0)) != 0) goto exit;
  k7::set_bits(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, PLAYER_CHARACTER_MAIN_BIT_800);
  set21::set_substep(reg(R_S0), 1);
  if (reg(R_A1) >= VARIANT_COUNT) goto no_prelude_motion;
  KIT_JUMP(psp_load_u32(PRELUDE_TABLE + 4 * reg(R_A1)));
  KIT_LABEL(0x09baba5c);
  KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1410, 2, 0);
  goto prelude_tail;
  KIT_LABEL(0x09baba74);
  KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1417, 2, 0);
  goto prelude_tail;
  KIT_LABEL(0x09baba8c);
  KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1418, 2, 0);
  goto prelude_tail;
  KIT_LABEL(0x09babaa4);
  KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1421, 4, 0);
  goto prelude_tail;
  KIT_LABEL(0x09bababc);
  KIT_CALL_NOADDR_WITH(9, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1422, 2, 0);
  goto prelude_tail;
no_prelude_motion:
  KIT_LABEL(0x09babacc);  // no prelude motion: only the character for the tail
  reg(R_A0) = reg(R_S0);
prelude_tail:
  KIT_LABEL(0x09babad0);
  KIT_CALL_NOADDR_WITH(10, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
  KIT_CALL_NOADDR_WITH(11, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, BUSY);
  goto exit;

prelude_end:
  KIT_LABEL(0x09babaf8);
  if (!player_action::motion_ended(reg(R_S0))) goto exit;
  player_action::set_step(reg(R_S0), 1);
  k7::arm_attack(reg(R_S0));
  if (reg(R_A1) >= VARIANT_COUNT) goto no_main_motion;
  KIT_JUMP(psp_load_u32(KIND7_ROW3_ATTACK_MAIN_TABLE + 4 * reg(R_A1)));
  KIT_LABEL(0x09babb38);
  KIT_CALL_NOADDR_WITH(12, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION, 2, 18);
  goto main_tail;
  KIT_LABEL(0x09babb50);
  KIT_CALL_NOADDR_WITH(13, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION, 0, 20);
  goto main_tail;
  KIT_LABEL(0x09babb68);
  KIT_CALL_NOADDR_WITH(14, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION, 0, 16);
  goto main_tail;
  KIT_LABEL(0x09babb80);
  KIT_CALL_NOADDR_WITH(15, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION, 0, 12);
  goto main_tail;
no_main_motion:
  KIT_LABEL(0x09babb90);  // no main motion: only the character for the tail
  reg(R_A0) = reg(R_S0);
main_tail:
  KIT_LABEL(0x09babb94);
  KIT_CALL_NOADDR_WITH(16, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
  KIT_CALL_NOADDR_WITH(17, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0), RECORD, 0);
  goto exit;

active:
  KIT_LABEL(0x09babbbc);
  reg(R_V0) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FLAGS);
  KIT_LABEL(0x09babbc0);  // the active phase, with the layer-0 flags in v0
  if ((reg(R_V0) & PLAYER_CHARACTER_LAYER0_RUNNING) == 0) {
    KIT_CALL_NOADDR_WITH(18, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, k7::NEUTRAL_BLEND, 0);
    goto exit;
  }
  K7_CONTACT(19, R_S0);
  if (reg(R_V0) == 1) goto exit;
  guest_regs.f[12] = (EFFECT_FRAME); KIT_CALL_NOADDR_WITH(22, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(23, ::game::game_sub::managed_object_spawn_for_actor, kit::reg(R_S0), 17, 5, 0);
  K7_WINDOWS(8, R_S0, ROW, INPUT_FROM, INPUT_BELOW, COMMIT_FROM, EVADE_FROM, EVADE_BELOW, goto exit);

exit:
  KIT_LABEL(0x09babd64);
  kit::restore(R_RA, 12);
  KIT_LABEL(0x09babd68);
  kit::restore(R_S0, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
