// The family-5 class-D resident: its per-frame update (the actor core's status, flag and vitals
// steps, the reaction blocks the vitals code picks through the overlay's reaction table, and the
// shared tail with its area rule), the action dispatcher over the eight main actions with its
// case blocks, the motion-cued effects and the periodic effect, and the set-up, destructor and
// small methods. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/resident_families_2_3/resident_forms.h"
#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_actor_d.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 REACTION_CODES = 19;
constexpr u32 MAIN_ACTIONS = 8;
// The update's frame: 32 bytes, ra at +12, s0 (the actor) at +8, the status copy at +28; the
// dispatcher's 16 bytes with ra at +12.
constexpr u32 UPDATE_FRAME = 32;
constexpr u32 UPDATE_RA = 12;
constexpr u32 UPDATE_S0 = 8;
constexpr u32 UPDATE_STATUS_COPY = 28;
constexpr u32 RUN_FRAME = 16;
constexpr u32 RUN_RA = 12;
// The effect timeline's frame: 32 bytes, ra at +12, s1 at +8, s0 (the actor) at +4, the ground
// effects' vector at +16; the periodic effect's 16 bytes with ra at +12; the set-up's 16 bytes
// with ra at +12 and s0 at +8.
constexpr u32 EFFECT_FRAME = 32;
constexpr u32 EFFECT_RA = 12;
constexpr u32 EFFECT_S1 = 8;
constexpr u32 EFFECT_S0 = 4;
constexpr u32 EFFECT_VECTOR = 16;
constexpr u32 SMALL_FRAME = 16;
constexpr u32 SMALL_RA = 12;
constexpr u32 SMALL_S0 = 8;
constexpr u32 RULE_PLAY_DATA = 10105;  // the play the area rule belongs to
constexpr u32 RULE_AREA = 96;
constexpr u32 RULE_FLAG = 320;
constexpr u32 SHOWN_KIND = 68;         // the kind some effect lists are for
constexpr u32 PERIODIC_MOTIONS[] = {1001, 1002, 1003, 1004, 1005, 1007, 1010, 1011, 1014, 1017};
constexpr u32 MOTION_FLAG_PERIODIC = 0x20;

u32 actor() { return reg(R_S0); }
u32 main_action() { return psp_load_u8(actor() + GAME_ACTOR_ACTION_SET); }
u32 sub_action() { return psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER); }
bool skip_pair(u32 a, u32 b) { return main_action() == 4 && (sub_action() == a || sub_action() == b); }
f32 size() { return psp_load_float(actor() + GAME_ACTOR_SIZE); }
bool passed() { return (reg(R_V0) & 0xFF) == 1; }

}  // namespace

#define REACT_REQUEST(N, ACTION, SUB) FAMILY5_REQUEST(N, actor(), ACTION, SUB, 2)

// 0x09b60288 resident_d_update: a0 = actor. Countdown, status and flag steps, the area class's
// byte-1350 update, the vitals step, then the reaction block of its code (or the tail). The
// reaction blocks are entries of this body: each runs inside the update's frame and goes on in
// its tail 0x09b60640 (resident_d_update_tail).
constexpr kit::frame_layout RESIDENT_D_UPDATE_FRAME{UPDATE_FRAME, {{R_S0, UPDATE_S0}, {R_RA, UPDATE_RA}}};
KIT_ENTRIES(resident_d_update, inner(0x09b60390), inner(0x09b603b4), inner(0x09b60404), inner(0x09b60468),
            inner(0x09b6048c), inner(0x09b604e8), inner(0x09b6054c), inner(0x09b605a0), inner(0x09b605c4),
            inner(0x09b6061c), inner(0x09b60640));
KIT_BODY(resident_d_update) {
  KIT_BEGIN(resident_d_update);
  KIT_FRAME_OPEN(RESIDENT_D_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(actor() + RESIDENT_ACTOR_D_COUNTDOWN) != 0)
    psp_store_u16(actor() + RESIDENT_ACTOR_D_COUNTDOWN, psp_load_u16(actor() + RESIDENT_ACTOR_D_COUNTDOWN) - 1);
  KIT_CALL_NOADDR(1, actor_status_tick);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(2, actor_update_state_flags_b);
  reg(R_A0) = actor();
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(3, actor_status_flag_update);
  if (psp_load_u8(actor() + GAME_ACTOR_HOLD_MARK_B) != 1 && psp_load_u8(actor() + GAME_ACTOR_STATUS) == 1) {
    const u32 index = psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER);
    u32 area_class = psp_load_u16(MAP_VARIANT_TABLE + 2 * index);
    if (area_class == 0xFFFF) area_class = index;
    if (area_class == 11 || area_class == 4 || area_class == 6) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(4, actor_update_byte_1350);
    }
  }
  reg(R_A0) = actor();
  reg(R_A1) = reg(R_SP) + UPDATE_STATUS_COPY;
  KIT_CALL_NOADDR(5, actor_update_vitals);
  reg(R_V0) &= 0xFF;
  if (reg(R_V0) >= REACTION_CODES) goto tail;
  KIT_JUMP(psp_load_u32(FAMILY5_RESIDENT_D_REACTION_TABLE + kit::sll(reg(R_V0), 2)));

  KIT_LABEL(0x09b60390);  // resident_d_react_5_0
  REACT_REQUEST(111, 5, 0);
  goto tail;

  KIT_LABEL(0x09b603b4);  // resident_d_react_4_2
  if (!skip_pair(1, 2)) {
    REACT_REQUEST(121, 4, 2);
  }
  goto tail;

  KIT_LABEL(0x09b60404);  // resident_d_react_4_3
  if (!skip_pair(1, 2)) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(131, actor_begin_action);
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(132, actor_reset_step_timer_a);
    REACT_REQUEST(133, 4, 3);
  }
  goto tail;

  KIT_LABEL(0x09b60468);  // resident_d_react_6_0
  REACT_REQUEST(141, 6, 0);
  goto tail;

  KIT_LABEL(0x09b6048c);  // resident_d_react_0_11
  if (!skip_pair(1, 2)) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(151, actor_reset_step_timer_c);
    REACT_REQUEST(152, 0, 11);
  }
  goto tail;

  KIT_LABEL(0x09b604e8);  // resident_d_react_0_12
  if (sub_action() == 14) {
    REACT_REQUEST(161, 0, 15);
  } else {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(162, actor_begin_action);
    REACT_REQUEST(163, 0, 12);
  }
  goto tail;

  KIT_LABEL(0x09b6054c);  // resident_d_react_4_0
  {
    const u32 side = (psp_load_u8(actor() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS) & 3) != 0 ? 0 : 1;
    REACT_REQUEST(171, 4, side);
  }
  goto tail;

  KIT_LABEL(0x09b605a0);  // resident_d_react_4_1
  REACT_REQUEST(181, 4, 1);
  goto tail;

  KIT_LABEL(0x09b605c4);  // resident_d_react_4_4
  if (!skip_pair(4, 2)) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(191, actor_reset_step_timer_b);
    REACT_REQUEST(192, 4, 4);
  }
  goto tail;

  // 0x09b6061c resident_d_react_4_5: the last reaction block; followed by the update's tail.
  KIT_LABEL(0x09b6061c);  // resident_d_react_4_5
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(201, actor_reset_step_timer_d);
  REACT_REQUEST(202, 4, 5);
  // 0x09b60640 resident_d_update_tail: the area rule (or the pending countdown), then the
  // current action, once more when it changed, and the update's return.
tail:
  KIT_LABEL(0x09b60640);  // resident_d_update_tail
  if (psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == RULE_PLAY_DATA) {
    reg(R_A0) = game_state();
    reg(R_A1) = RULE_FLAG;
    KIT_CALL_NOADDR(303, eboot::progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      const u32 area = psp_load_u16(actor() + GAME_ACTOR_AREA);
      if (area_counts_as(area) == RULE_AREA && area == psp_load_u16(game_state() + GAME_STATE_AREA_ID) &&
          psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 1 && main_action() != 6) {
        FAMILY5_REQUEST(304, actor(), 6, 1, 1);
      }
    } else {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(305, actor_init_counter_1912);
    }
  } else {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(309, actor_init_counter_1912);
  }
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(306, actor_set_byte_1555);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(307, resident_d_run_action);
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(308, resident_d_run_action);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b607b8 resident_d_run_action: a0 = actor. Jumps to the case block of the main action
// (0 to 7) with a1 = the action table, inside a 16-byte frame. The case blocks are entries of
// this body; each calls its action's handler and leaves through the exit 0x09b60864
// (resident_d_run_action_exit, which reloads ra) and 0x09b60868 (resident_d_run_action_return).
constexpr kit::frame_layout RESIDENT_D_RUN_ACTION_FRAME{RUN_FRAME, {{R_RA, RUN_RA}}};
KIT_ENTRIES(resident_d_run_action, inner(0x09b607ec), inner(0x09b607fc), inner(0x09b6080c), inner(0x09b6081c),
            inner(0x09b6082c), inner(0x09b6083c), inner(0x09b6084c), inner(0x09b6085c), inner(0x09b60864),
            inner(0x09b60868));
KIT_BODY(resident_d_run_action) {
  KIT_BEGIN(resident_d_run_action);
  KIT_FRAME_OPEN(RESIDENT_D_RUN_ACTION_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET);
  if (reg(R_V0) >= MAIN_ACTIONS) {
    KIT_FRAME_RELOAD_RA();
    goto run_return;
  }
  reg(R_A1) = FAMILY5_RESIDENT_D_ACTION_TABLE;
  KIT_JUMP(psp_load_u32(FAMILY5_RESIDENT_D_ACTION_TABLE + kit::sll(reg(R_V0), 2)));

  KIT_LABEL(0x09b607ec);  // resident_d_run_action_case0
  KIT_CALL_NOADDR(1, action0_dispatch);
  goto run_exit;
  KIT_LABEL(0x09b607fc);  // resident_d_run_action_case1
  KIT_CALL_NOADDR(2, action1_dispatch);
  goto run_exit;
  KIT_LABEL(0x09b6080c);  // resident_d_run_action_case2
  KIT_CALL_NOADDR(3, action2_dispatch);
  goto run_exit;
  KIT_LABEL(0x09b6081c);  // resident_d_run_action_case3
  KIT_CALL_NOADDR(4, action3_dispatch);
  goto run_exit;
  KIT_LABEL(0x09b6082c);  // resident_d_run_action_case4
  KIT_CALL_NOADDR(5, action4_dispatch);
  goto run_exit;
  KIT_LABEL(0x09b6083c);  // resident_d_run_action_case5
  KIT_CALL_NOADDR(6, action5_dispatch);
  goto run_exit;
  KIT_LABEL(0x09b6084c);  // resident_d_run_action_case6
  KIT_CALL_NOADDR(7, action6_dispatch);
  goto run_exit;
  // 0x09b6085c resident_d_run_action_case7: action 7's handler, whose call returns into the exit.
  KIT_LABEL(0x09b6085c);  // resident_d_run_action_case7
  KIT_CALL(0x09b6085c, action7_dispatch);
run_exit:
  // 0x09b60864 resident_d_run_action_exit (the call's resume)
  KIT_FRAME_RELOAD_RA();
run_return:
  KIT_LABEL(0x09b60868);  // resident_d_run_action_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// The effect cues (s0 = the actor): the frame test on layer 0, and the three spawns.
// A ground effect under joint J: in the current area, at the joint's x and z on the floor height.
#define GROUND_EFFECT(N, J, V, S)                                                                       \
  reg(R_A0) = actor();                                                                                  \
  KIT_CALL_NOADDR(N##0, eboot::actor_id666_matches_record);                                             \
  if (reg(R_V0) == 1) {                                                                                 \
    reg(R_A0) = actor();                                                                                \
    reg(R_A1) = reg(R_SP) + EFFECT_VECTOR;                                                              \
    reg(R_A2) = (J);                                                                                    \
    KIT_CALL_NOADDR(N##1, eboot::model_joint_position_get);                                             \
    psp_store_float(reg(R_SP) + EFFECT_VECTOR + 4, psp_load_float(actor() + GAME_ACTOR_GROUND_HEIGHT)); \
    reg(R_A0) = reg(R_SP) + EFFECT_VECTOR;                                                              \
    reg(R_A1) = (V);                                                                                    \
    guest_regs.f[12] = size() * (S);                                                                    \
    KIT_CALL_NOADDR(N##2, game_sub::spawn_class0d_at_position_b);                                       \
  }

// 0x09b60870 resident_d_motion_effects: a0 = actor. Keys the timeline by the layer-0 motion, runs
// the periodic effect, then the cues of the motion.
constexpr kit::frame_layout RESIDENT_D_MOTION_EFFECTS_FRAME{
    EFFECT_FRAME, {{R_S0, EFFECT_S0}, {R_S1, EFFECT_S1}, {R_RA, EFFECT_RA}}};
KIT_ENTRIES(resident_d_motion_effects);
KIT_BODY(resident_d_motion_effects) {
  KIT_BEGIN(resident_d_motion_effects);
  KIT_FRAME_OPEN(RESIDENT_D_MOTION_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u16(actor() + GAME_ACTOR_MOTION_ID);
  if (kit::sext16(psp_load_u16(actor() + RESIDENT_ACTOR_D_MOTION_CODE)) != reg(R_V0))
    psp_store_u16(actor() + RESIDENT_ACTOR_D_MOTION_CODE, reg(R_V0));
  reg(R_A1) = kit::sext16(psp_load_u16(actor() + RESIDENT_ACTOR_D_MOTION_CODE));
  KIT_CALL_NOADDR(1, resident_d_periodic_effect);
  reg(R_S1) = kit::sext16(psp_load_u16(actor() + RESIDENT_ACTOR_D_MOTION_CODE));  // the code, in s1
  if (reg(R_S1) == 1014) {
    guest_regs.f[12] = (66.0f); KIT_CALL_NOADDR_WITH(2, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { guest_regs.f[12] = (0.7f); KIT_CALL_NOADDR_WITH(3, game_sub::spawn_class0d_at_entity_scaled, actor(), 6, 3); }
  } else if (reg(R_S1) == 1015) {
    guest_regs.f[12] = (16.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(5, game_sub::spawn_class0d_at_entity_scaled, actor(), 4, 3); }
    guest_regs.f[12] = (30.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { guest_regs.f[12] = (3.5f); KIT_CALL_NOADDR_WITH(7, game_sub::spawn_class0d_at_entity_scaled, actor(), 17, 3); }
  } else if (reg(R_S1) == 1016) {
    guest_regs.f[12] = (10.0f); KIT_CALL_NOADDR_WITH(8, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (!passed()) { guest_regs.f[12] = (14.0f); KIT_CALL_NOADDR_WITH(9, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0); }
    if (passed()) {
      guest_regs.f[12] = (1.2f); KIT_CALL_NOADDR_WITH(10, game_sub::spawn_class0d_at_entity_scaled, actor(), 6, 3);
      guest_regs.f[12] = (1.2f); KIT_CALL_NOADDR_WITH(11, game_sub::spawn_class0d_at_entity_scaled, actor(), 9, 3);
    }
  } else if (reg(R_S1) == 1063) {
    const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
    guest_regs.f[12] = (speed == 1.0f ? 2.0f : 2.0f * speed); KIT_CALL_NOADDR_WITH(12, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { guest_regs.f[12] = (0.8f); KIT_CALL_NOADDR_WITH(13, game_sub::spawn_class0d_at_entity_scaled, actor(), 2, 7); }
  } else if (reg(R_S1) == 1071) {
    guest_regs.f[12] = (34.0f); KIT_CALL_NOADDR_WITH(14, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(15, game_sub::spawn_class0d_at_entity_scaled, actor(), 2, 6); }
  } else if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == SHOWN_KIND) {
    if (reg(R_S1) == 1018 || reg(R_S1) == 1019) {
      guest_regs.f[12] = (54.0f); KIT_CALL_NOADDR_WITH(16, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (!passed()) { guest_regs.f[12] = (168.0f); KIT_CALL_NOADDR_WITH(17, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0); }
      if (passed()) { GROUND_EFFECT(18, 10, 7, 0.8f) }
    } else if (reg(R_S1) == 1021) {
      guest_regs.f[12] = (34.0f); KIT_CALL_NOADDR_WITH(19, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) { GROUND_EFFECT(20, 6, 4, 2.4f) }
    } else if (reg(R_S1) == 1022) {
      guest_regs.f[12] = (24.0f); KIT_CALL_NOADDR_WITH(21, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (!passed()) { guest_regs.f[12] = (94.0f); KIT_CALL_NOADDR_WITH(22, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0); }
      if (!passed()) { guest_regs.f[12] = (154.0f); KIT_CALL_NOADDR_WITH(23, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0); }
      if (passed()) { guest_regs.f[12] = size() * (0.5f); KIT_CALL_NOADDR_WITH(24, game_sub::spawn_class14_at_entity_point, actor(), 2, 46); }
      guest_regs.f[12] = (62.0f); KIT_CALL_NOADDR_WITH(25, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (!passed()) { guest_regs.f[12] = (118.0f); KIT_CALL_NOADDR_WITH(26, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0); }
      if (!passed()) { guest_regs.f[12] = (178.0f); KIT_CALL_NOADDR_WITH(27, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0); }
      if (passed()) { guest_regs.f[12] = size() * (0.5f); KIT_CALL_NOADDR_WITH(28, game_sub::spawn_class14_at_entity_point, actor(), 3, 45); }
      guest_regs.f[12] = (234.0f); KIT_CALL_NOADDR_WITH(29, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) { GROUND_EFFECT(30, 3, 7, 1.0f) }
    } else if (reg(R_S1) == 1023) {
      guest_regs.f[12] = (24.0f); KIT_CALL_NOADDR_WITH(31, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) { guest_regs.f[12] = size() * (0.25f); KIT_CALL_NOADDR_WITH(32, game_sub::spawn_class14_at_entity_point, actor(), 11, 0); }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b60da8 resident_d_periodic_effect: a0 = actor, a1 = motion code. For ten motions with the
// periodic flag set, a class-0x1c effect on every 45th count of the game state.
constexpr kit::frame_layout RESIDENT_D_PERIODIC_EFFECT_FRAME{SMALL_FRAME, {{R_RA, SMALL_RA}}};
KIT_ENTRIES(resident_d_periodic_effect);
KIT_BODY(resident_d_periodic_effect) {
  KIT_BEGIN(resident_d_periodic_effect);
  KIT_FRAME_OPEN(RESIDENT_D_PERIODIC_EFFECT_FRAME);
  {
    bool listed = false;
    for (u32 code : PERIODIC_MOTIONS) listed = listed || reg(R_A1) == code;
    if (listed && (psp_load_u32(reg(R_A0) + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_PERIODIC) != 0 &&
        psp_load_u16(game_state() + GAME_STATE_FRAME_COUNTER) % 45 == 0) {
      reg(R_A1) = 13;
      guest_regs.f[12] = psp_load_float(reg(R_A0) + GAME_ACTOR_SIZE) * 0.4f;
      KIT_CALL_NOADDR(1, game_sub::spawn_class1c_on_entity_entry);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b60e90 resident_d_destruct: a0 = object (may be 0), a1 = delete flag (signed halfword).
RESIDENT_DESTROY(resident_d_destruct, FAMILY5_RESIDENT_D_CLASS_VTABLE)

// 0x09b60ef0 resident_d_init: a0 = actor. The starting state: action (0, 0), motion 1, home
// position and yaw, 200 hit points, unit sizes, then the virtual operation +244.
constexpr kit::frame_layout RESIDENT_D_INIT_FRAME{SMALL_FRAME, {{R_S0, SMALL_S0}, {R_RA, SMALL_RA}}};
KIT_ENTRIES(resident_d_init);
KIT_BODY(resident_d_init) {
  KIT_BEGIN(resident_d_init);
  KIT_FRAME_OPEN(RESIDENT_D_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(actor() + GAME_ACTOR_SCAN_HOLD, 99);
  psp_store_u16(actor() + GAME_ACTOR_COUNTDOWN_698_, 99);
  psp_store_u16(actor() + GAME_ACTOR_HALF_1132, 0);
  psp_store_u16(actor() + RESIDENT_ACTOR_D_HALF_1938, 0);
  psp_store_u16(actor() + RESIDENT_ACTOR_D_HALF_1940, 0);
  psp_store_u8(actor() + RESIDENT_ACTOR_D_BYTE_2038, 0);
  psp_store_u8(actor() + GAME_ACTOR_NEAR_STATE, 1);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, actor_change_action_seeded);
  KIT_CALL_NOADDR_WITH(2, actor_set_motion, actor(), 1, 0, 0);
  for (u32 i = 0; i < 3; ++i)
    psp_store_float(actor() + GAME_ACTOR_HOME_POSITION + 4 * i, psp_load_float(actor() + GAME_ACTOR_POSITION + 4 * i));
  psp_store_u16(actor() + GAME_ACTOR_HOME_YAW, psp_load_u32(actor() + GAME_ACTOR_YAW) & 0xFFFF);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
  psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 0);
  psp_store_u16(actor() + GAME_ACTOR_HIT_POINTS, 200);
  psp_store_u16(actor() + GAME_ACTOR_HIT_POINTS_MAX, 200);
  for (u32 i = 0; i < 3; ++i) psp_store_float(actor() + GAME_ACTOR_SIZE + 4 * i, 1.0f);
  psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 1);
  psp_store_u32(actor() + RESIDENT_ACTOR_D_EXTRA_WORD, 0);
  reg(R_A0) = actor();
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(actor() + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_OPERATION));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b60fb8 resident_d_attach_class01: a0 = actor. A class-0x01 object on it (a tail call with
// a1 = 0; a2 passed on).
KIT_BODY(resident_d_attach_class01) {
  KIT_ENTER(resident_d_attach_class01);
  reg(R_A1) = 0;
  KIT_TAIL(game_sub::spawn_class01_on_entity);
}

// 0x09b60fc0 resident_d_nop_a, 0x09b60fc8 resident_d_nop_b: return at once.
KIT_BODY(resident_d_nop_a) {
  KIT_ENTER(resident_d_nop_a);
  KIT_RETURN();
}
KIT_BODY(resident_d_nop_b) {
  KIT_ENTER(resident_d_nop_b);
  KIT_RETURN();
}

}  // namespace game::game_task
