// The player character's ready stance: motion 1405 with the aim pair 1406/1407, entered at once
// or after a lead-in; while the command is held and the gauge lasts the hold timer runs, the aim
// is adjusted and the next action chosen; on release the shot of the level reached is requested.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/pc_action_set.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 SETUP_COUNT = 6;
constexpr u32 STANCE_MOTION = 1405;
constexpr u32 FLOOR_EFFECT_KIND = 2;

}  // namespace

// Restarts the hold: hold timer and hold level cleared.
#define READY_HOLD_RESTART()                                      \
  psp_store_u16(kit::reg(R_S1) + PLAYER_CHARACTER_KIND_TIMER, 0); \
  psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_NET_1550, 0)

// spawn_class08_pair_on_floor (character, 2, 1.0).
#define READY_FLOOR_ARGS()                  \
  kit::reg(R_A0) = kit::reg(R_S1);          \
  kit::reg(R_A1) = FLOOR_EFFECT_KIND;       \
  guest_regs.f[12] = 1.0f
#define READY_FLOOR_EFFECT(n) \
  READY_FLOOR_ARGS();         \
  KIT_CALL_NOADDR(n, game_sub::spawn_class08_pair_on_floor)

// 0x09bb5340 pc_action_ready: a0 the character, a1 the variant (0..5). Its pieces share the
// 16-byte frame (ra +12, s1 the character +8, s0 the variant +4) and end in its epilogue
// (0x09bb571c reloads ra, 0x09bb5720 the two s-registers, then the frame is released).
KIT_ENTRIES(pc_action_ready, inner(0x09bb53c4), inner(0x09bb53c8), inner(0x09bb5450), inner(0x09bb54a4),
            inner(0x09bb54e8), inner(0x09bb5524), inner(0x09bb5528), inner(0x09bb556c), inner(0x09bb55f4),
            inner(0x09bb5608), inner(0x09bb560c), inner(0x09bb571c), inner(0x09bb5720));
KIT_BODY(pc_action_ready) {
  KIT_BEGIN(pc_action_ready);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  pc_set::hold_adjust_delay(kit::reg(R_S1));
  pc_set::set_action_flag(kit::reg(R_S1));
  kit::reg(R_V0) = pc_set::step_of(kit::reg(R_S1));
  if (kit::reg(R_V0) == 2) goto hold_step;
  if (kit::reg(R_V0) == 1) goto lead_in_step;
  if (kit::reg(R_V0) != 0) goto hold_step;
  if (kit::reg(R_S0) < SETUP_COUNT) KIT_JUMP(psp_load_u32(PC_ACTION_READY_SETUP_TABLE + 4 * kit::reg(R_S0)));

  // pc_ready_setup_direct: variants 0 and 2 restart the hold, the others keep it stepping.
  KIT_LABEL(0x09bb53c4);
  pc_set::set_step(kit::reg(R_S1), 2);
  KIT_LABEL(0x09bb53c8);
  KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_step_b, kit::reg(R_S1), 1406, 1407);
  if (kit::reg(R_S0) == 0 || kit::reg(R_S0) == 2) {
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), STANCE_MOTION, 0, 0);
    READY_HOLD_RESTART();
    psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
    READY_FLOOR_EFFECT(3);
  } else {
    psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), STANCE_MOTION, 0, 120);
    KIT_CALL_NOADDR_WITH(5, pc_hold_timer_step, kit::reg(R_S1));
  }
  goto setup_finish;

  KIT_LABEL(0x09bb5450);  // pc_ready_setup_1418
  pc_set::set_step(kit::reg(R_S1), 1);
  KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_step_b, kit::reg(R_S1), 1419, 1420);
  KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1418, 0, 0);
  READY_HOLD_RESTART();
  psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
  READY_FLOOR_EFFECT(8);
  goto setup_finish;

  KIT_LABEL(0x09bb54a4);  // pc_ready_setup_1013
  pc_set::set_step(kit::reg(R_S1), 1);
  KIT_CALL_NOADDR_WITH(9, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1013, 4, 0);
  READY_HOLD_RESTART();
  psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
  READY_FLOOR_EFFECT(10);
  goto setup_finish;

  KIT_LABEL(0x09bb54e8);  // pc_ready_setup_1012, which falls into the common end
  pc_set::set_step(kit::reg(R_S1), 1);
  psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
  KIT_CALL_NOADDR_WITH(11, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1012, 0, 0);
  READY_HOLD_RESTART();
  READY_FLOOR_ARGS();
  KIT_CALL(0x09bb551c, game_sub::spawn_class08_pair_on_floor);  // resumes at 0x09bb5524
setup_finish:
  // pc_ready_setup_finish: +1040 is read into v0 at its first entry, or-ed at its second.
  kit::reg(R_V0) = psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS);
  KIT_LABEL(0x09bb5528);
  psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS, kit::reg(R_V0) | PLAYER_CHARACTER_ACT_FLAGGED);
  {
    const u32 limit = psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_CAPACITY);
    const u32 count = kit::sext16(psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_STOCK));
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_BOUND_FILL, kit::slt(count, limit) != 0 ? count & 0xFF : limit);
  }
  KIT_CALL_NOADDR_WITH(12, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 0);
  goto epilogue;

lead_in_step:
  KIT_LABEL(0x09bb556c);  // pc_ready_lead_in_step: the stance starts once the lead-in has ended
  KIT_CALL_NOADDR_WITH(13, pc_hold_timer_step, kit::reg(R_S1));
  if (pc_set::motion_running(kit::reg(R_S1))) goto epilogue;
  pc_set::set_step(kit::reg(R_S1), 2);
  KIT_CALL_NOADDR_WITH(14, ::game::game_task::cx_object_step_b, kit::reg(R_S1), 1406, 1407);
  if (kit::reg(R_S0) == 4) goto lead_in_end;
  kit::reg(R_A3) = kit::reg(R_S0) == 3 ? 40 : 30;
lead_in_motion:
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = STANCE_MOTION;
  kit::reg(R_A2) = 0;
  KIT_CALL_NOADDR(15, eboot::actor_layer_motion_code_set);
  goto epilogue;
lead_in_end:
  KIT_LABEL(0x09bb55f4);  // pc_ready_lead_in_end: variant 4's stance starts at frame 14
  kit::reg(R_A3) = 14;
  goto lead_in_motion;

hold_step:
  KIT_LABEL(0x09bb5608);  // pc_ready_hold_step
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_LABEL(0x09bb560c);
  KIT_CALL_NOADDR(16, pc_hold_timer_step);
  guest_regs.f[12] = (40.0f); KIT_CALL_NOADDR_WITH(17, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((kit::reg(R_V0) & 0xFF) == 0) goto epilogue;
  if (!pc_is_local(kit::reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(18, ::game::game_task::cx_object_step_b, kit::reg(R_S1), 1406, 1407);
    goto epilogue;
  }
  if (psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_HELD_COMMAND) == 2 && pc_set::gauge(kit::reg(R_S1)) > 0) {
    KIT_CALL_NOADDR_WITH(19, pc_dpad_value_adjust, kit::reg(R_S1), 1);
    {
      const u32 timer = psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER);
      if (kit::as_signed(timer) > 0) psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(timer, 1));
    }
    if (kit::as_signed(psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER)) <= 0) {
      KIT_CALL_NOADDR_WITH(20, pc_next_action_select, kit::reg(R_S1), 0);
    }
    goto epilogue;
  }
  // Released: the level is kept in s0 (the variant is not needed any more) across the refresh.
  KIT_CALL_NOADDR_WITH(21, pc_hold_level_compute, kit::reg(R_S1));
  kit::reg(R_S0) = kit::reg(R_V0) & 0xFF;
  KIT_CALL_NOADDR_WITH(22, pc_item_slot_param_refresh, kit::reg(R_S1));
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = kit::reg(R_S0) != 0 ? 0 : 14;
  kit::reg(R_A3) = 5;
  KIT_CALL(0x09bb5714, cx_object_handler_call);  // resumes at 0x09bb571c
epilogue:
  kit::restore(R_RA, 12);
  KIT_LABEL(0x09bb5720);
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
