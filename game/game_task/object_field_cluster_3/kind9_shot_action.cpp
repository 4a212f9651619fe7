// The kind-9 action set's shot action: one shot from shot_count with an opening motion from the
// game's tables (fired at once, after a second motion, or on a later frame by variant), the
// shot's visual objects on frame 2, and the follow-up windows: command 1 inside the preset's
// window, commands 2 and 3 from frame 30 through the game's follow-up table. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind9_action_calls.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

namespace k7 = kind7;

constexpr u32 VARIANTS = 7;
constexpr u32 DELAYED_VARIANT = 4;           // fires its shot in the main step
constexpr f32 WINDOW_END = 70.0f;
constexpr f32 COMMANDS_FROM = 30.0f;
constexpr f32 STICK_FOLLOW_FROM = 40.0f;
constexpr u32 STICK_FAR = 120;
constexpr u32 FOLLOW_BLEND = 12;
constexpr u32 NEUTRAL_BLEND = 6;

}  // namespace

// A shot: its task object, its gauge cost, and the contact latch +1044 cleared.
#define K9_SHOT(n, CH)                                                      \
  do {                                                                      \
    KIT_CALL_NOADDR_WITH(n##0, player_kind9_shot_spawn, kit::reg(CH));      \
    KIT_CALL_NOADDR_WITH(n##1, player_kind9_shot_gauge_cost, kit::reg(CH)); \
    psp_store_u32(kit::reg(CH) + PLAYER_CHARACTER_STEP_TIMER, 0);           \
  } while (0)

// 0x09bb3138 player_kind9_shot_action: a0 = the character, a1 = the variant (0..6 through the
// tables). The character in s2, the variant in s1, the follow-up action of the window in s0, the
// window's end in f20.
constexpr kit::frame_layout PLAYER_KIND9_SHOT_ACTION_FRAME{
    32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}, {kit::float_reg(20), 8}}};
KIT_ENTRIES(player_kind9_shot_action, inner(0x09bb33d8), inner(0x09bb33dc), inner(0x09bb33f0),
            inner(0x09bb3408), inner(0x09bb341c), inner(0x09bb3548), inner(0x09bb354c), inner(0x09bb356c),
            inner(0x09bb35fc), inner(0x09bb3644), inner(0x09bb3648));
KIT_BODY(player_kind9_shot_action) {
  KIT_BEGIN(player_kind9_shot_action);
  KIT_FRAME_OPEN(PLAYER_KIND9_SHOT_ACTION_FRAME);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A0);
  if (player_action::step_of(reg(R_S2)) == 0) {
    player_action::set_step(reg(R_S2), 1);
    set21::set_substep(reg(R_S2), 0);
    k7::set_aux(reg(R_S2), 0);
    psp_store_u8(reg(R_S2) + PLAYER_CHARACTER_BOUND_FILL, kit::sub(psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_BOUND_FILL), 1));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S2), 0, 1, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S2), kit::sext16(psp_load_u16(kit::add(OPENING_MOTIONS, kit::sll(reg(R_S1), 1)))), psp_load_u8(kit::add(OPENING_BLENDS, reg(R_S1))), 0);
    if (reg(R_S1) == DELAYED_VARIANT) {
      player_action::set_step(reg(R_S2), 2);
    } else if (reg(R_S1) <= 2) {
      player_action::set_step(reg(R_S2), 2);
      K9_SHOT(3, R_S2);
    }
    goto exit;
  }
  if (player_action::step_of(reg(R_S2)) == 1) {
    reg(R_V1) = psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_LAYER0_FLAGS);
    if ((reg(R_V1) & PLAYER_CHARACTER_LAYER0_RUNNING) != 0) goto exit;
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S2), reg(R_S1) == 6 ? 1403 : (reg(R_S1) == 5 ? 1402 : 1401), 0, 0);
    player_action::set_step(reg(R_S2), 2);
    K9_SHOT(5, R_S2);
    goto exit;
  }
  if (reg(R_S1) == DELAYED_VARIANT && k7::aux_of(reg(R_S2)) == 0 && psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_LAYER0_GATE) == 0) {
    k7::set_aux(reg(R_S2), 1);
    K9_SHOT(6, R_S2);
  }
  if (player_action::motion_ended(reg(R_S2))) {
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_update, kit::reg(R_S2), 0, NEUTRAL_BLEND, 0);
    goto exit;
  }
  guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(8, ::game::eboot::animation_frame_window_test, kit::reg(R_S2) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) {
    KIT_CALL_NOADDR_WITH(9, eboot::actor_id666_matches_record, kit::reg(R_S2));
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(10, game_sub::spawn_class12_by_table, kit::reg(R_S2), kit::sext16(reg(R_S1)));
      kit::divu(psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_SEQUENCE_VALUE_ROW), 3);
      KIT_CALL_NOADDR_WITH(11, game_sub::spawn_class1f_pair_sized, kit::reg(R_S2), guest_regs.hi == 0 ? 0 : (guest_regs.hi == 1 ? 2 : 1));
    }
  }
  if (reg(R_S1) < VARIANTS) KIT_JUMP(psp_load_u32(KIND9_SHOT_ACTION_PRESET_TABLE + 4 * reg(R_S1)));
  reg(R_V1) = std::bit_cast<u32>(32.0f);
  goto preset_24;

  KIT_LABEL(0x09bb33d8);  // the window from 32 with action 24
  reg(R_V1) = std::bit_cast<u32>(32.0f);
preset_24:
  KIT_LABEL(0x09bb33dc);  // from v1's frame with action 24
  guest_regs.f[12] = std::bit_cast<f32>(reg(R_V1));
  reg(R_S0) = 24;
  guest_regs.f[20] = WINDOW_END;
  goto window;
  KIT_LABEL(0x09bb33f0);
  guest_regs.f[12] = 28.0f;
  reg(R_S0) = 25;
  guest_regs.f[20] = WINDOW_END;
  goto window;
  KIT_LABEL(0x09bb3408);
  guest_regs.f[12] = 32.0f;
  reg(R_S0) = 26;
  guest_regs.f[20] = WINDOW_END;

window:
  KIT_LABEL(0x09bb341c);  // f12 = the window's start, f20 its end, s0 the follow-up action
  if (!pc_is_local(reg(R_S2))) goto exit;
  reg(R_A0) = reg(R_S2) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(12, eboot::animation_frame_reached_test);
  if ((reg(R_V0) & 0xFF) != 0) {
    guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(13, ::game::eboot::animation_frame_reached_test, kit::reg(R_S2) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) == 0 && psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_STATE_4384) == 1) {
      if (psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_BOUND_FILL) != 0) {
        KIT_CALL_NOADDR_WITH(14, player_gauge_level_positive, kit::reg(R_S2));
        KIT_CALL_NOADDR_WITH(15, ::game::game_task::cx_object_handler_call, kit::reg(R_S2), 1, reg(R_V0) != 0 ? reg(R_S0) & 0xFF : 14, FOLLOW_BLEND);
      } else {
        KIT_CALL_NOADDR_WITH(16, ::game::game_task::cx_object_handler_call, kit::reg(R_S2), 1, 14, FOLLOW_BLEND);
      }
      goto exit;
    }
  }
  guest_regs.f[12] = (COMMANDS_FROM); KIT_CALL_NOADDR_WITH(17, ::game::eboot::animation_frame_reached_test, kit::reg(R_S2) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) == 0) goto exit;
  if (psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_STATE_4384) == 2) {
    if (reg(R_S1) < VARIANTS) KIT_JUMP(psp_load_u32(COMMAND2_TABLE + 4 * reg(R_S1)));
    goto follow_28;
  }
  reg(R_A0) = 3;
  reg(R_A1) = psp_load_u32(reg(R_S2) + PLAYER_CHARACTER_STATE_4384);
  goto follow_command3;

follow_28:
  KIT_LABEL(0x09bb3548);
  reg(R_T9) = psp_load_u32(reg(R_S2));
  KIT_LABEL(0x09bb354c);  // with t9 = the character's table
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 1;
  reg(R_A2) = 28;
  reg(R_A3) = FOLLOW_BLEND;
  KIT_CALL_TO_NOADDR(18, psp_load_u32(reg(R_T9) + PLAYER_CHARACTER_VT_SET_ACTION));
  goto exit;

  KIT_LABEL(0x09bb356c);  // from frame 40: by the stick
  guest_regs.f[12] = (STICK_FOLLOW_FROM); KIT_CALL_NOADDR_WITH(19, ::game::eboot::animation_frame_reached_test, kit::reg(R_S2) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) == 0) goto exit;
  if (psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_STICK_MAGNITUDE) < STICK_FAR) {
    KIT_CALL_TO_NOADDR_WITH(20, psp_load_u32(psp_load_u32(kit::reg(R_S2)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S2), 1, 2, FOLLOW_BLEND);
    goto exit;
  }
  KIT_CALL_NOADDR_WITH(21, player_stick_sector_test, kit::reg(R_S2), 0);
  KIT_CALL_TO_NOADDR_WITH(22, psp_load_u32(psp_load_u32(kit::reg(R_S2)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S2), 1, reg(R_V0) == 1 ? 29 : 2, FOLLOW_BLEND);
  goto exit;

follow_command3:
  KIT_LABEL(0x09bb35fc);  // a0 = 3, a1 = the command
  if (reg(R_A1) != reg(R_A0)) goto exit;
  if (reg(R_S1) == 0 || reg(R_S1) == 3 || reg(R_S1) == 4) KIT_CALL_TO_NOADDR_WITH(23, psp_load_u32(psp_load_u32(kit::reg(R_S2)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S2), 1, 4, FOLLOW_BLEND);

exit:
  KIT_LABEL(0x09bb3644);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09bb3648);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
