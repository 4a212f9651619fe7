// ResidentActorP: its set-up, the flag-0x20 query and its change_action: the target pick, the
// kind parameters and, by the major action, a case that prepares the action (gauges, turn rate,
// placement, motion speed) before the actor core changes it. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/resident_actors_1_3/resident_actor_p.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_WITH_AREAS = 8;
constexpr u32 HELD_AREA_A = 146, HELD_AREA_B = 149;
constexpr u32 HELD_VALUE = 5;
constexpr u32 SLOT_TRIPLE_ARGUMENT = 10000;
constexpr u32 TURN_FLAGS = 6;
constexpr f32 TURN_RATE_A = 1000.0f;
constexpr f32 TURN_RATE_B = 550.0f;
constexpr u32 FLAG_20 = 0x20;  // in GAME_ACTOR_COLLISION_FLAGS

void set_normal_speed(u32 actor) { psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, 1.0f); }

}  // namespace

// actor_change_action (a0, a1, a2, a3 from the registers named), call n.
#define P_CHANGE_ARGS(ACTOR, MAJOR, MINOR, MODE) \
  reg(R_A0) = (ACTOR);                           \
  reg(R_A1) = (MAJOR);                           \
  reg(R_A2) = (MINOR);                           \
  reg(R_A3) = (MODE)

// A case of the major dispatch that hands (actor, minor, mode) to the major's preparation.
#define P_PREPARE_CASE(CASE, n, PREPARE) \
  KIT_LABEL(CASE);                       \
  reg(R_A0) = reg(R_S3);                 \
  reg(R_A1) = reg(R_S1);                 \
  reg(R_A2) = reg(R_S0);                 \
  KIT_CALL_NOADDR(n, PREPARE);           \
  goto exit;

// 0x09ae8180 resident_p_change_action: a0 = the actor, a1 = the major, a2 = the minor (both 16
// bits), a3 = the mode (a byte). Without a target flag +1755, modes 3 and 4 change nothing. The
// cases run in this 32-byte frame (ra at +28, s3 the actor at +24, s2 the major at +20, s1 the
// minor at +16, s0 the mode at +12) and leave through 0x09ae83a8 (reload ra) and 0x09ae83ac.
constexpr kit::frame_layout RESIDENT_P_CHANGE_ACTION_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(resident_p_change_action, inner(0x09ae820c), inner(0x09ae8224), inner(0x09ae823c), inner(0x09ae8254),
            inner(0x09ae826c), inner(0x09ae8324), inner(0x09ae8370), inner(0x09ae838c), inner(0x09ae83a8),
            inner(0x09ae83ac));
KIT_BODY(resident_p_change_action) {
  KIT_BEGIN(resident_p_change_action);
  KIT_FRAME_OPEN(RESIDENT_P_CHANGE_ACTION_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = reg(R_A2) & 0xFFFF;
  reg(R_S0) = reg(R_A3) & 0xFF;
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_CONTROLLED) != 0) {
    KIT_CALL_NOADDR_WITH(1, actor_pick_initial_target, reg(R_S3));
  } else if (reg(R_S0) == 3 || reg(R_S0) == 4) {
    goto exit;
  }
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, actor_load_kind_params);
  if (reg(R_S2) >= RESIDENT_P_CHANGE_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(RESIDENT_P_CHANGES + 4 * reg(R_S2)));

  P_PREPARE_CASE(0x09ae820c, 3, resident_p_prepare_major0)  // resident_p_change_case_0
  P_PREPARE_CASE(0x09ae8224, 4, resident_p_prepare_major1)  // resident_p_change_case_1
  P_PREPARE_CASE(0x09ae823c, 5, resident_p_prepare_major2)  // resident_p_change_case_2
  P_PREPARE_CASE(0x09ae8254, 6, resident_p_prepare_major3)  // resident_p_change_case_3

  KIT_LABEL(0x09ae826c);  // resident_p_change_case_gauges
  if (reg(R_S1) == 23 || reg(R_S1) == 22) {
    KIT_CALL_NOADDR_WITH(7, actor_gauge3_end, reg(R_S3));
  } else if (reg(R_S1) == 21) {
    KIT_CALL_NOADDR_WITH(8, actor_gauge_dispatch, reg(R_S3));
  } else if (reg(R_S1) == 19) {
    KIT_CALL_NOADDR_WITH(9, actor_gauge2_raise_threshold, reg(R_S3));
  } else if (reg(R_S1) == 11 || reg(R_S1) == 7) {
    KIT_CALL_NOADDR_WITH(10, actor_gauge2_end, reg(R_S3));
  }
  set_normal_speed(reg(R_S3));
  P_CHANGE_ARGS(reg(R_S3), reg(R_S2), reg(R_S1), reg(R_S0));
  KIT_CALL_NOADDR(11, actor_change_action);
  goto exit;

  KIT_LABEL(0x09ae8324);  // resident_p_change_case_place
  if (reg(R_S1) == 4) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(12, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(13, actor_place_from_area_table, reg(R_S3));
    }
  }
  P_CHANGE_ARGS(reg(R_S3), reg(R_S2), reg(R_S1), reg(R_S0));
  KIT_CALL_NOADDR(14, actor_change_action);
  goto exit;

  KIT_LABEL(0x09ae8370);  // resident_p_change_case_plain
  P_CHANGE_ARGS(reg(R_S3), reg(R_S2), reg(R_S1), reg(R_S0));
  KIT_CALL_NOADDR(15, actor_change_action);
  goto exit;

  KIT_LABEL(0x09ae838c);  // resident_p_change_case_speed
  set_normal_speed(reg(R_S3));
  P_CHANGE_ARGS(reg(R_S3), reg(R_S2), reg(R_S1), reg(R_S0));
  KIT_CALL(0x09ae83a0, actor_change_action);  // resumes at 0x09ae83a8, the exit

exit:  // 0x09ae83a8 resident_p_change_action_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ae83ac);  // resident_p_change_action_restore
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ae83c8 resident_p_setup: a0 = the actor. The kind's virtual set-up; a kind-8 actor of the
// areas 146 and 149 (after the area's counterpart is taken) is held: status 0 and the counters at
// 5. The actor in s0.
constexpr kit::frame_layout RESIDENT_P_SETUP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resident_p_setup) {
  KIT_BEGIN(resident_p_setup);
  KIT_FRAME_OPEN(RESIDENT_P_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_kind_setup_virtual_calls);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) != KIND_WITH_AREAS) goto done;
  {
    u32 area = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);
    if (area == AREA_NONE) goto done;
    if (psp_load_u16(AREA_SIDE_TABLE + 2 * area) != 0) {
      const u32 alt = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area);
      if (alt != AREA_NONE) area = alt;
    }
    if (area != HELD_AREA_A && area != HELD_AREA_B) goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, actor_set_status);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, HELD_VALUE);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, HELD_VALUE);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, HELD_VALUE);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae84d8 resident_p_prepare_major0: a0 = the actor, a1 = the minor, a2 = the mode. The minor's
// gauge step, then the change to (0, minor). The actor in s2, the minor in s1, the mode in s0.
constexpr kit::frame_layout RESIDENT_P_PREPARE_MAJOR0_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resident_p_prepare_major0) {
  KIT_BEGIN(resident_p_prepare_major0);
  KIT_FRAME_OPEN(RESIDENT_P_PREPARE_MAJOR0_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  set_normal_speed(reg(R_S2));
  if (reg(R_S1) == 42 || reg(R_S1) == 17) {
    KIT_CALL_NOADDR_WITH(1, actor_gauge1_raise_threshold, reg(R_S2));
  } else if (reg(R_S1) == 41 || reg(R_S1) == 16) {
    KIT_CALL_NOADDR_WITH(2, actor_gauge1_end, reg(R_S2));
  } else if (reg(R_S1) == 40) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = SLOT_TRIPLE_ARGUMENT;
    KIT_CALL_NOADDR(3, actor_select_slot_triple);
  } else if (reg(R_S1) == 23) {
    KIT_CALL_NOADDR_WITH(4, actor_gauge3_raise_threshold, reg(R_S2));
  } else if (reg(R_S1) == 22) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_COUNTER_1522, 0);
  } else if (reg(R_S1) == 21) {
    KIT_CALL_NOADDR_WITH(5, actor_gauge2_raise_threshold, reg(R_S2));
  } else if (reg(R_S1) == 19) {
    KIT_CALL_NOADDR_WITH(6, actor_reset_gauge_block, reg(R_S2));
  } else if (reg(R_S1) == 18) {
    KIT_CALL_NOADDR_WITH(7, actor_reset_gauge_block_b, reg(R_S2));
  } else if (reg(R_S1) == 15 || reg(R_S1) == 6) {
    KIT_CALL_NOADDR_WITH(8, actor_gauge0_raise_threshold, reg(R_S2));
  } else if (reg(R_S1) == 14 || reg(R_S1) == 5) {
    KIT_CALL_NOADDR_WITH(9, actor_gauge0_end, reg(R_S2));
  }
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
  P_CHANGE_ARGS(reg(R_S2), 0, reg(R_S1), reg(R_S0));
  KIT_CALL_NOADDR(10, actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae86a0 resident_p_prepare_major1: a0 = the actor, a1 = the minor, a2 = the mode. Minor 0 of a
// low-health actor becomes 3; minors 0, 1 and 3 prepare the turn rate. The hit points in s3, the
// actor in s2, the minor in s1, the mode in s0.
constexpr kit::frame_layout RESIDENT_P_PREPARE_MAJOR1_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(resident_p_prepare_major1) {
  KIT_BEGIN(resident_p_prepare_major1);
  KIT_FRAME_OPEN(RESIDENT_P_PREPARE_MAJOR1_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
  set_normal_speed(reg(R_S2));
  if (reg(R_S1) == 0) {
    reg(R_S3) = kit::sext16(psp_load_u16(reg(R_S2) + GAME_ACTOR_HIT_POINTS));
    KIT_CALL_NOADDR_WITH(1, actor_kind_float_check, reg(R_S2));
    {
      const f32 max = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + GAME_ACTOR_HIT_POINTS_MAX))));
      const u32 threshold = kit::sext16(kit::trunc_w(max * guest_regs.f[0]) & 0xFFFF);
      if (kit::slt(reg(R_S3), threshold)) reg(R_S1) = 3;
    }
  }
  if (reg(R_S1) == 0 || reg(R_S1) == 1 || reg(R_S1) == 3) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = TURN_FLAGS;
    guest_regs.f[12] = TURN_RATE_A;
    guest_regs.f[13] = TURN_RATE_B;
    KIT_CALL_NOADDR(2, actor_turn_rate_update);
  }
  P_CHANGE_ARGS(reg(R_S2), 1, reg(R_S1), reg(R_S0));
  KIT_CALL_NOADDR(3, actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae8a20 resident_p_prepare_major3: a0 = the actor, a1 = the minor, a2 = the mode. Minors 0
// to 9 jump through the game's table; the cases keep a0 to a2 as they came and run in this
// 16-byte frame (ra at +12), leaving through 0x09ae8a80 (reload ra) and 0x09ae8a84 (release).
constexpr kit::frame_layout RESIDENT_P_PREPARE_MAJOR3_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resident_p_prepare_major3, inner(0x09ae8a60), inner(0x09ae8a74), inner(0x09ae8a80), inner(0x09ae8a84));
KIT_BODY(resident_p_prepare_major3) {
  KIT_BEGIN(resident_p_prepare_major3);
  KIT_FRAME_OPEN(RESIDENT_P_PREPARE_MAJOR3_FRAME);
  set_normal_speed(reg(R_A0));
  if (reg(R_A1) >= RESIDENT_P_MAJOR3_CASE_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(RESIDENT_P_MAJOR3_CASES + 4 * reg(R_A1)));
  KIT_LABEL(0x09ae8a60);  // resident_p_major3_case_flag
  psp_store_u8(reg(R_A0) + RESIDENT_ACTOR_P_ACTION3_FLAG, 1);
  KIT_LABEL(0x09ae8a74);  // resident_p_major3_case_change
  reg(R_A3) = reg(R_A2);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = 3;
  KIT_CALL(0x09ae8a78, actor_change_action);  // resumes at 0x09ae8a80, the exit
exit:  // 0x09ae8a80 resident_p_major3_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ae8a84);  // resident_p_major3_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09ae8c80 resident_p_flag20_test: a0 = the actor; v0 = bit 0x20 of +1040 as 0 or 1.
KIT_BODY(resident_p_flag20_test) {
  KIT_ENTER(resident_p_flag20_test);
  reg(R_V0) = (psp_load_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS) & FLAG_20) != 0 ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::game_task
