// The dispatchers of family 5's actions 2 and 3 (the actors that fam5_run_action runs): each picks
// the sub-action's case entry through its table in the game's data; the case entries run in the
// dispatcher's frame, and action 2's leave through its tail (hover bob and ground clamp). Only with
// the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 ACTION2_CASE_COUNT = 27;
constexpr u32 ACTION3_CASE_COUNT = 6;

f32 height(u32 actor) { return psp_load_float(actor + GAME_ACTOR_POSITION_Y); }
f32 ground(u32 actor) { return psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT); }

}  // namespace

// 0x09b59960 fam5_action2_dispatch: a0 actor; the sub-action's case entry through the table at
// 0x09C0F908, then the tail at 0x09b59b50 (hover bob and ground clamp). The case entries run in
// this 16-byte frame (ra +12, s0 (actor) +8); 0x09b59b54 is the tail with a0 already the actor.
constexpr kit::frame_layout FAM5_ACTION2_DISPATCH_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(fam5_action2_dispatch, inner(0x09b59998), inner(0x09b599a8), inner(0x09b599b8), inner(0x09b599c8),
            inner(0x09b599dc), inner(0x09b599f0), inner(0x09b59a04), inner(0x09b59a18), inner(0x09b59a28),
            inner(0x09b59a38), inner(0x09b59a48), inner(0x09b59a58), inner(0x09b59a68), inner(0x09b59a78),
            inner(0x09b59a88), inner(0x09b59a98), inner(0x09b59aa8), inner(0x09b59ab8), inner(0x09b59ac8),
            inner(0x09b59ad8), inner(0x09b59ae8), inner(0x09b59af8), inner(0x09b59b08), inner(0x09b59b18),
            inner(0x09b59b28), inner(0x09b59b38), inner(0x09b59b48), resume(0x09b59b50), inner(0x09b59b54));
KIT_BODY(fam5_action2_dispatch) {
  KIT_BEGIN(fam5_action2_dispatch);
  KIT_FRAME_OPEN(FAM5_ACTION2_DISPATCH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) < ACTION2_CASE_COUNT) {
    KIT_JUMP(psp_load_u32(ACTION2_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  }
  goto tail;
  KIT_LABEL(0x09b59998);
  KIT_CALL_NOADDR(1, fam5_act2_0_hover);
  reg(R_A0) = reg(R_S0);
  goto tail_with_actor;
  KIT_LABEL(0x09b599a8);
  KIT_CALL_NOADDR(2, fam5_act2_1_play_motion3);
  goto tail;
  KIT_LABEL(0x09b599b8);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, fam5_act2_travel);
  goto tail;
  KIT_LABEL(0x09b599c8);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, fam5_act2_circle);
  goto tail;
  KIT_LABEL(0x09b599dc);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(5, fam5_act2_circle);
  goto tail;
  KIT_LABEL(0x09b599f0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(6, fam5_act2_circle);
  goto tail;
  KIT_LABEL(0x09b59a04);
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(7, fam5_act2_circle);
  goto tail;
  KIT_LABEL(0x09b59a18);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(8, fam5_act2_leap_back);
  goto tail;
  KIT_LABEL(0x09b59a28);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(9, fam5_act2_leap_back);
  goto tail;
  KIT_LABEL(0x09b59a38);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(10, fam5_act2_motion11_raise);
  goto tail;
  KIT_LABEL(0x09b59a48);
  KIT_CALL_NOADDR(11, fam5_act2_turn_to_yaw);
  goto tail;
  KIT_LABEL(0x09b59a58);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(12, fam5_act2_motion11_raise);
  goto tail;
  KIT_LABEL(0x09b59a68);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(13, fam5_act2_change_height);
  goto tail;
  KIT_LABEL(0x09b59a78);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(14, fam5_act2_change_height);
  goto tail;
  KIT_LABEL(0x09b59a88);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(15, fam5_act2_motion11_raise);
  goto tail;
  KIT_LABEL(0x09b59a98);
  KIT_CALL_NOADDR(16, fam5_act2_fly_to_target);
  goto tail;
  KIT_LABEL(0x09b59aa8);
  KIT_CALL_NOADDR(17, fam5_act2_16_rise);
  goto tail;
  KIT_LABEL(0x09b59ab8);
  KIT_CALL_NOADDR(18, fam5_act2_17_timed_flight);
  goto tail;
  KIT_LABEL(0x09b59ac8);
  KIT_CALL_NOADDR(19, fam5_act2_turn_to_yaw);
  goto tail;
  KIT_LABEL(0x09b59ad8);
  KIT_CALL_NOADDR(20, fam5_act2_fly_to_target);
  goto tail;
  KIT_LABEL(0x09b59ae8);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(21, fam5_act2_travel);
  goto tail;
  KIT_LABEL(0x09b59af8);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(22, fam5_act2_drift);
  goto tail;
  KIT_LABEL(0x09b59b08);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(23, fam5_act2_drift);
  goto tail;
  KIT_LABEL(0x09b59b18);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(24, fam5_act2_drift);
  goto tail;
  KIT_LABEL(0x09b59b28);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(25, fam5_act2_drift);
  goto tail;
  KIT_LABEL(0x09b59b38);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(26, fam5_act2_drift);
  goto tail;
  KIT_LABEL(0x09b59b48);
  reg(R_A1) = 1;
  KIT_CALL(0x09b59b48, fam5_act2_change_height);  // runs on into the tail
tail:
  reg(R_A0) = reg(R_S0);
tail_with_actor:
  KIT_LABEL(0x09b59b54);
  KIT_CALL_NOADDR(28, fam5_hover_bob_update);
  if (height(reg(R_S0)) <= ground(reg(R_S0))) psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground(reg(R_S0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b59fe0 fam5_action3_dispatch: a0 actor; the sub-action's case entry through the table at
// 0x09C0F978. The case entries run in this 16-byte frame (ra +12) and leave through 0x09b5a06c.
constexpr kit::frame_layout FAM5_ACTION3_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(fam5_action3_dispatch, inner(0x09b5a014), inner(0x09b5a024), inner(0x09b5a034), inner(0x09b5a044),
            inner(0x09b5a054), inner(0x09b5a064), resume(0x09b5a06c));
KIT_BODY(fam5_action3_dispatch) {
  KIT_BEGIN(fam5_action3_dispatch);
  KIT_FRAME_OPEN(FAM5_ACTION3_DISPATCH_FRAME);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) < ACTION3_CASE_COUNT) {
    KIT_JUMP(psp_load_u32(FAM5_ACTION_DISPATCHERS_ACTION3_CASES + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER)));
  }
  goto done;
  KIT_LABEL(0x09b5a014);
  KIT_CALL_NOADDR(1, fam5_act3_0_spawn_at_46);
  goto done;
  KIT_LABEL(0x09b5a024);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, fam5_act3_hold_spawn);
  goto done;
  KIT_LABEL(0x09b5a034);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, fam5_act3_hold_spawn);
  goto done;
  KIT_LABEL(0x09b5a044);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(4, fam5_act3_hold_spawn);
  goto done;
  KIT_LABEL(0x09b5a054);
  KIT_CALL_NOADDR(5, fam5_act3_4_spawn_at_24);
  goto done;
  KIT_LABEL(0x09b5a064);
  KIT_CALL(0x09b5a064, fam5_act3_5_moving_spawns);  // runs on into the return
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
