// ResidentActorT: its initialisation with the first action, the alert it raises, the kind-70
// partner scan, and the frame update: the alert network of the area (its own one-frame point,
// the points and group members that reach it), the reaction to the frame's vitals result, the
// event override, the action step and the dispatch by action major. Main thread only, while
// the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game/game_task/resident_actors_1_3/resident_actor_t.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_sub/task_point_record.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_SMALL = 12;
constexpr u32 KIND_PAIRED = 70;
constexpr u32 KIND_LEADER = 25;
constexpr u32 PARTNER_VARIANT = 2;
constexpr u32 ALERT_LEVEL = 144;
constexpr u32 REASON_GROUP = 1;
constexpr u32 REASON_POINT = 2;
constexpr u32 REASON_PROXIMITY = 3;
constexpr u32 MAJOR_REACTED = 4;
constexpr u32 MAJOR_DOWN = 5;
constexpr u32 MAJOR_EVENT = 6;
constexpr u32 MAJOR_LAST = 7;
constexpr u32 REACTION_MODE = 2;
constexpr u32 EVENT_MODE = 1;
constexpr u32 FIRST_ACTION_MOTION = 11;
constexpr u32 IDLE_RECORD = 1;
constexpr u32 ALERT_POINT_TYPE = 2;
constexpr f32 ALERT_POINT_RADIUS = std::bit_cast<f32>(0x44FA0000u);  // 2000.0
constexpr f32 ONE_FIFTH = std::bit_cast<f32>(0x3E4CCCCDu);          // 0.2
constexpr u32 SIDE_LIMIT = 0x8000;  // a relative direction up to this is the first side

// The 64-byte frame of the update: ra at +28, s5..s0 at +24..+4, the vitals status byte at +60.
// s4 = the actor, s0 = its class block, s1 = the alerting flag; s2, s3 and s5 are the group
// scan's findings: a status-1 member, a status-0 member, a member in action 6.
constexpr int ACTOR = R_S4;
constexpr int BLOCK = R_S0;
constexpr int ALERTING = R_S1;
constexpr int FOUND_STATUS1 = R_S2;
constexpr int FOUND_STATUS0 = R_S3;
constexpr int FOUND_ACTION6 = R_S5;
constexpr u32 VITALS_STATUS_SLOT = 60;

u32 roster() { return psp_load_u32(TASK_ACTOR_SLOTS_PTR); }
u32 major_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_SET); }
u32 minor_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER); }
u32 kind_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
u32 variant_of(u32 actor) { return kit::sext16(psp_load_u16(actor + GAME_ACTOR_SIZE_VARIANT)); }
// The reaction direction relative to the yaw, as a 16-bit angle.
u32 relative_direction(u32 actor) {
  return kit::sub(psp_load_u16(actor + GAME_ACTOR_THROW_ANGLE), psp_load_u32(actor + GAME_ACTOR_YAW)) & 0xFFFF;
}

// The rows of the event override: while the event's flag is clear, an actor of the target area
// (the current one) keeps out of its action step.
struct EventRow {
  u32 event, flag, area;
};
constexpr EventRow EVENT_LEADER = {50002, 356, 76};
constexpr EventRow EVENT_A = {10004, 347, 109};
constexpr EventRow EVENT_B = {10401, 348, 106};

}  // namespace

// change_action (slot +136 of the actor's table) of the actor in s4, call n.
#define REST_CHANGE(n, MAJOR, MINOR, MODE)                                                       \
  do {                                                                                           \
    reg(R_A0) = reg(ACTOR);                                                                      \
    reg(R_A1) = (MAJOR);                                                                         \
    reg(R_A2) = (MINOR);                                                                         \
    reg(R_A3) = (MODE);                                                                          \
    KIT_CALL_TO_NOADDR(n, psp_load_u32(psp_load_u32(reg(ACTOR)) + GAME_ACTOR_VT_ACTION_CHANGE)); \
  } while (0)

// 0x09afe698 resident_t_init: a0 = the actor. The actor in s1, its class block in s0.
constexpr kit::frame_layout RESIDENT_T_INIT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_t_init) {
  KIT_BEGIN(resident_t_init);
  KIT_FRAME_OPEN(RESIDENT_T_INIT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A0) + RESIDENT_ACTOR_T_BLOCK;
  reg(R_A1) = IDLE_RECORD;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  // The hit-point column: kind 12 variants 0 and 5 and kind 70 variants other than 2 take 1.
  {
    const u32 kind = kind_of(reg(R_S1));
    const u32 v = variant_of(reg(R_S1));
    u32 column = 0;
    if (kind == KIND_SMALL) column = (v == 0 || v == 5) ? 1 : 0;
    if (kind == KIND_PAIRED) column = v == PARTNER_VARIANT ? 0 : 1;
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = column;
  }
  KIT_CALL_NOADDR(2, kind_value_scaled);
  psp_store_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS, reg(R_V0));
  psp_store_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0));
  {
    const u32 kind = kind_of(reg(R_S1));
    const u32 offset = kit::mul(4, variant_of(reg(R_S1)));
    if (kind == KIND_SMALL || kind == KIND_PAIRED) {
      const u32 scale = kit::add(kind == KIND_SMALL ? RESIDENT_T_KIND12_SCALES : RESIDENT_T_KIND70_SCALES, offset);
      for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S1) + GAME_ACTOR_SIZE + i, psp_load_float(scale));
    } else {
      for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S1) + GAME_ACTOR_SIZE + i, 1.0f);
    }
  }
  psp_store_float(reg(R_S1) + GAME_ACTOR_BASE_SCALE, psp_load_float(reg(R_S1) + GAME_ACTOR_SIZE));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3, actor_apply_size_percent);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 0);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GAUGE_EVENT, 1);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(reg(R_S1) + RESIDENT_ACTOR_T_INITIAL_POSITION + i,
                    psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION + i));
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(4, actor_set_flag_1755);
  psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_T_ALERT_POINT_STATE, RESIDENT_T_POINT_NEVER);
  psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_T_PARTNER_BUSY, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afe868 resident_t_init_with_action: a0 = the actor. Motion record 11 from a random even
// frame, then the first action by the roster's counter: (0, 5), (0, 6), (0, 7), (0, 1) in turn. The
// actor in s0.
constexpr kit::frame_layout RESIDENT_T_INIT_WITH_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resident_t_init_with_action) {
  KIT_BEGIN(resident_t_init_with_action);
  KIT_FRAME_OPEN(RESIDENT_T_INIT_WITH_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, resident_t_init);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, eboot::random16);
  reg(R_A3) = reg(R_V0) & 14;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FIRST_ACTION_MOTION;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, actor_set_motion);
  reg(R_A0) = roster();
  KIT_CALL_NOADDR(4, object_set_byte4624);
  {
    const u32 turn = reg(R_V0) & 3;
    reg(R_A2) = turn == 1 ? 5 : (turn == 2 ? 6 : (turn == 3 ? 7 : 1));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afe968 resident_t_reinit: a0 = the actor; resident_t_init returns to our caller.
KIT_BODY(resident_t_reinit) {
  KIT_ENTER(resident_t_reinit);
  KIT_TAIL(resident_t_init);
}

// 0x09afe970 resident_t_raise_alert: a0 = the actor, a1 = the reason (its low byte counts). Reason
// 2 is dropped while the partner is busy.
constexpr kit::frame_layout RESIDENT_T_RAISE_ALERT_FRAME{16, {{R_RA, 12}}};
KIT_BODY(resident_t_raise_alert) {
  KIT_BEGIN(resident_t_raise_alert);
  KIT_FRAME_OPEN(RESIDENT_T_RAISE_ALERT_FRAME);
  if ((reg(R_A1) & 0xFF) != REASON_POINT || psp_load_u8(reg(R_A0) + RESIDENT_ACTOR_T_PARTNER_BUSY) == 0) {
    reg(R_A2) = ALERT_LEVEL;
    KIT_CALL_NOADDR(1, actor_raise_alert_level);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09afe9b8 resident_t_partner_scan: a0 = the actor. A kind-70 actor of another variant than 2
// looks for a busy partner (variant 2 in action major 4 or 5) of its area among the roster's 20
// actors. A leaf: t0 = 70, a3 = 2, t1 = the class block, a2 = the roster, t4 = the slot index
// (16 bits), t2 = 4 x the index, t3 = the slot's actor; the loop head 0x09afe9e8 expects them.
KIT_ENTRIES(resident_t_partner_scan, inner(0x09afe9e8), inner(0x09afea84));
KIT_BODY(resident_t_partner_scan) {
  KIT_BEGIN(resident_t_partner_scan);
  reg(R_T0) = KIND_PAIRED;
  if (kind_of(reg(R_A0)) != reg(R_T0)) goto done;
  reg(R_A3) = PARTNER_VARIANT;
  if (variant_of(reg(R_A0)) == reg(R_A3)) goto done;
  reg(R_T1) = reg(R_A0) + RESIDENT_ACTOR_T_BLOCK;
  reg(R_A2) = roster();
  reg(R_T4) = 0;
  reg(R_T2) = 0;
  for (;;) {
    KIT_LABEL(0x09afe9e8);
    reg(R_T3) = psp_load_u32(reg(R_A2) + reg(R_T2) + TASK_ACTOR_SLOTS_ACTORS);
    if (reg(R_T3) != 0 && reg(R_T3) != reg(R_A0) &&
        psp_load_u16(reg(R_T3) + GAME_ACTOR_AREA) == psp_load_u16(reg(R_A0) + GAME_ACTOR_AREA) &&
        kind_of(reg(R_T3)) == reg(R_T0) && variant_of(reg(R_T3)) == reg(R_A3) &&
        kit::sub(major_of(reg(R_T3)), MAJOR_REACTED) < 2) {
      psp_store_u8(reg(R_T1) + (RESIDENT_ACTOR_T_PARTNER_BUSY - RESIDENT_ACTOR_T_BLOCK), 1);
      goto done;
    }
    reg(R_T4) = (reg(R_T4) + 1) & 0xFFFF;
    reg(R_T2) = kit::sll(reg(R_T4), 2);
    if (reg(R_T4) >= TASK_ACTOR_SLOTS_COUNT) break;
  }
done:
  KIT_LABEL(0x09afea84);
  KIT_RETURN();
  KIT_END();
}

// 0x09afea90 resident_t_frame_update: a0 = the actor. Every inner entry continues in the frame
// and registers above; the frame tail 0x09aff088 expects v1 = the alerted byte +1348. The group
// scan's loop (head 0x09afeb98) keeps the roster in t0 and 4 x the slot index in t1.
constexpr kit::frame_layout RESIDENT_T_FRAME_UPDATE_FRAME{
    64, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(resident_t_frame_update, inner(0x09afeacc), inner(0x09afeb98), inner(0x09afecac), inner(0x09afecb0),
            inner(0x09afed00), inner(0x09afed70), inner(0x09afedc4), inner(0x09afee18), inner(0x09afee58),
            inner(0x09afee60), inner(0x09afee70), inner(0x09afefb0), inner(0x09afefb8), inner(0x09aff088));
KIT_BODY(resident_t_frame_update) {
  KIT_BEGIN(resident_t_frame_update);
  KIT_FRAME_OPEN(RESIDENT_T_FRAME_UPDATE_FRAME);
  reg(ACTOR) = reg(R_A0);
  reg(BLOCK) = reg(R_A0) + RESIDENT_ACTOR_T_BLOCK;
  reg(ALERTING) = 0;
  reg(FOUND_STATUS1) = 0;
  reg(FOUND_STATUS0) = 0;
  reg(FOUND_ACTION6) = 0;
  KIT_CALL(0x09afeac4, resident_t_partner_scan);  // resumes at 0x09afeacc
  reg(R_A0) = reg(ACTOR);
  reg(R_A1) = reg(ACTOR) + RESIDENT_ACTOR_T_ALERT_POINT;
  KIT_CALL_NOADDR(1, actor_point_table_a_hit);
  // Reached by another actor's point before broadcasting its own.
  if (psp_load_u8(reg(ACTOR) + RESIDENT_ACTOR_T_ALERT_POINT_STATE) == RESIDENT_T_POINT_NEVER &&
      (reg(R_V0) & 0xFF) != 0) {
    psp_store_u8(reg(ACTOR) + GAME_ACTOR_EVENTS_PENDING, psp_load_u8(reg(ACTOR) + GAME_ACTOR_EVENTS_PENDING) | 4);
    psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_T_ALERT_POINT_STATE, RESIDENT_T_POINT_FINISHED);
    if (psp_load_u8(reg(ACTOR) + GAME_ACTOR_REQUEST_PENDING) != 1) KIT_CALL_NOADDR_WITH(2, resident_t_raise_alert, reg(ACTOR), REASON_POINT);
  }
  // The point broadcast in the previous frame leaves table A.
  if (psp_load_u8(reg(ACTOR) + RESIDENT_ACTOR_T_ALERT_POINT_STATE) == RESIDENT_T_POINT_REGISTERED) {
    reg(R_A0) = roster();
    reg(R_A1) = reg(ACTOR) + RESIDENT_ACTOR_T_ALERT_POINT;
    KIT_CALL_NOADDR(3, point_table_remove);
    psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_T_ALERT_POINT_STATE, RESIDENT_T_POINT_FINISHED);
  }
  if (psp_load_u8(reg(ACTOR) + GAME_ACTOR_REQUEST_PENDING) == 1 || major_of(reg(ACTOR)) == MAJOR_EVENT ||
      major_of(reg(ACTOR)) == MAJOR_LAST) {
    goto reaction;
  }
  // The group scan: the actor itself counts too.
  reg(R_T0) = roster();
  reg(R_T1) = 0;
  for (;;) {
    KIT_LABEL(0x09afeb98);  // resident_t_group_alert_scan
    reg(R_T2) = psp_load_u32(reg(R_T0) + reg(R_T1) + TASK_ACTOR_SLOTS_ACTORS);
    if (reg(R_T2) != 0 && psp_load_u16(reg(R_T2) + GAME_ACTOR_AREA) == psp_load_u16(reg(ACTOR) + GAME_ACTOR_AREA)) {
      const u32 kind = kind_of(reg(R_T2));
      const u32 params = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind;
      if ((psp_load_u8(params + ACTOR_KIND_PARAMS_FLAGS) & ACTOR_KIND_RESERVED_SLOTS) != 0) {
        const u32 status = psp_load_u8(reg(R_T2) + GAME_ACTOR_STATUS);
        if (status == 1) {
          reg(FOUND_STATUS1) = 1;
          break;
        }
        if (status == 0) reg(FOUND_STATUS0) = 1;
      } else if ((kind == KIND_SMALL || kind == KIND_PAIRED) && variant_of(reg(R_T2)) == 0 &&
                 major_of(reg(R_T2)) == MAJOR_EVENT) {
        reg(FOUND_ACTION6) = 1;
      }
    }
    reg(R_T1) += 4;
    if (reg(R_T1) >= 4 * TASK_ACTOR_SLOTS_COUNT) break;
  }
  if (reg(FOUND_STATUS1) != 0 || (reg(FOUND_STATUS0) != 0 && reg(FOUND_ACTION6) != 0)) {
    KIT_CALL_NOADDR_WITH(4, resident_t_raise_alert, reg(ACTOR), REASON_GROUP);
    psp_store_u8(reg(ACTOR) + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
reaction:
  KIT_LABEL(0x09afecac);  // resident_t_reaction_entry
  reg(R_A0) = reg(ACTOR);
  KIT_LABEL(0x09afecb0);  // resident_t_reaction_step
  KIT_CALL_NOADDR(5, actor_status_tick);
  if (major_of(reg(ACTOR)) == MAJOR_EVENT) {
    reg(R_V1) = psp_load_u8(reg(ACTOR) + GAME_ACTOR_REQUEST_PENDING);
    goto tail;
  }
  reg(R_A0) = reg(ACTOR);
  reg(R_A1) = reg(R_SP) + VITALS_STATUS_SLOT;
  KIT_CALL_NOADDR(6, actor_update_vitals);
  reg(R_V0) &= 0xFF;
  if (reg(R_V0) >= RESIDENT_T_REACTION_COUNT) goto join;
  KIT_JUMP(psp_load_u32(RESIDENT_T_REACTIONS + 4 * reg(R_V0)));

  KIT_LABEL(0x09afed00);  // resident_t_react_action5_side
  if (major_of(reg(ACTOR)) != MAJOR_DOWN) {
    REST_CHANGE(7, MAJOR_DOWN, relative_direction(reg(ACTOR)) <= SIDE_LIMIT ? 1 : 0, REACTION_MODE);
  }
  psp_store_u8(reg(ACTOR) + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto join;

  KIT_LABEL(0x09afed70);  // resident_t_react_action_4_6
  reg(ALERTING) = 1;
  if (major_of(reg(ACTOR)) != MAJOR_REACTED || minor_of(reg(ACTOR)) != 6) {
    reg(R_A0) = reg(ACTOR);
    KIT_CALL_NOADDR(8, actor_reset_step_timer_a);
    KIT_CALL_TO_NOADDR_WITH(9, psp_load_u32(psp_load_u32(reg(ACTOR)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(ACTOR), MAJOR_REACTED, 6, REACTION_MODE);
  }
  goto join;

  KIT_LABEL(0x09afedc4);  // resident_t_react_action_0_8
  reg(ALERTING) = 1;
  if (major_of(reg(ACTOR)) != 0 || minor_of(reg(ACTOR)) != 8) {
    reg(R_A0) = reg(ACTOR);
    KIT_CALL_NOADDR(10, actor_reset_step_timer_c);
    KIT_CALL_TO_NOADDR_WITH(11, psp_load_u32(psp_load_u32(reg(ACTOR)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(ACTOR), 0, 8, REACTION_MODE);
  }
  goto join;

  KIT_LABEL(0x09afee18);  // resident_t_react_action_0_9: any major with minor 8
  reg(ALERTING) = 1;
  if (minor_of(reg(ACTOR)) == 8) {
    KIT_CALL_TO_NOADDR_WITH(12, psp_load_u32(psp_load_u32(reg(ACTOR)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(ACTOR), 0, 9, REACTION_MODE);
    psp_store_u8(reg(ACTOR) + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  goto join;

  KIT_LABEL(0x09afee58);  // resident_t_react_alert_only
  reg(ALERTING) = 1;
  goto join;

  KIT_LABEL(0x09afee60);  // resident_t_react_unless_kind25
  if (kind_of(reg(ACTOR)) == KIND_LEADER) goto join;

  KIT_LABEL(0x09afee70);  // resident_t_react_action4_side
  reg(ALERTING) = 1;
  if ((kind_of(reg(ACTOR)) == KIND_SMALL || kind_of(reg(ACTOR)) == KIND_PAIRED) &&
      static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(ACTOR) + GAME_ACTOR_HIT_POINTS)))) >
          static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(ACTOR) + GAME_ACTOR_HIT_POINTS_MAX)))) *
              ONE_FIFTH) {
    REST_CHANGE(13, MAJOR_REACTED, relative_direction(reg(ACTOR)) <= SIDE_LIMIT ? 2 : 1, REACTION_MODE);
  } else if (major_of(reg(ACTOR)) != MAJOR_REACTED || (minor_of(reg(ACTOR)) != 3 && minor_of(reg(ACTOR)) != 4)) {
    REST_CHANGE(14, MAJOR_REACTED, relative_direction(reg(ACTOR)) <= SIDE_LIMIT ? 4 : 3, REACTION_MODE);
  }
  psp_store_u8(reg(ACTOR) + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto join;

  KIT_LABEL(0x09afefb0);  // resident_t_react_gauge3
  reg(R_A0) = reg(ACTOR);
  KIT_CALL(0x09afefb0, actor_gauge3_raise_threshold);  // resumes at 0x09afefb8, the join

join:  // 0x09afefb8 resident_t_reaction_join
  if (reg(ALERTING) != 0) {
    if (kind_of(reg(ACTOR)) == KIND_PAIRED && variant_of(reg(ACTOR)) != PARTNER_VARIANT) {
      psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_T_PARTNER_BUSY, 1);
    } else if (psp_load_u8(reg(ACTOR) + GAME_ACTOR_REQUEST_PENDING) != 1) {
      KIT_CALL_NOADDR_WITH(15, resident_t_raise_alert, reg(ACTOR), REASON_POINT);
    }
    if (psp_load_u8(reg(ACTOR) + RESIDENT_ACTOR_T_ALERT_POINT_STATE) == RESIDENT_T_POINT_NEVER) {
      const u32 point = reg(ACTOR) + RESIDENT_ACTOR_T_ALERT_POINT;
      for (u32 i = 0; i < 12; i += 4) psp_store_float(point + i, psp_load_float(reg(ACTOR) + GAME_ACTOR_POSITION + i));
      psp_store_float(point + VEC4_W, 0.0f);
      psp_store_float(point + TASK_POINT_RECORD_RANGE, ALERT_POINT_RADIUS);
      psp_store_u16(point + TASK_POINT_RECORD_ID, psp_load_u16(reg(ACTOR) + GAME_ACTOR_AREA));
      psp_store_u8(point + TASK_POINT_RECORD_STYLE, ALERT_POINT_TYPE);
      reg(R_A0) = roster();
      reg(R_A1) = point;
      KIT_CALL_NOADDR(16, point_table_add);  // a full table stores nothing; the state moves on
      psp_store_u8(reg(ACTOR) + RESIDENT_ACTOR_T_ALERT_POINT_STATE, RESIDENT_T_POINT_REGISTERED);
    }
  }
  reg(R_V1) = psp_load_u8(reg(ACTOR) + GAME_ACTOR_REQUEST_PENDING);

tail:
  KIT_LABEL(0x09aff088);  // resident_t_frame_tail
  if (reg(R_V1) != 1 && major_of(reg(ACTOR)) != MAJOR_LAST && major_of(reg(ACTOR)) != MAJOR_EVENT) {
    reg(R_A0) = reg(ACTOR);
    KIT_CALL_NOADDR(17, actor_in_point_table_b);
    if ((reg(R_V0) & 0xFF) == 1) {
      KIT_CALL_NOADDR_WITH(18, resident_t_raise_alert, reg(ACTOR), REASON_PROXIMITY);
      psp_store_u8(reg(ACTOR) + GAME_ACTOR_ACTION_END_FLAG, 1);
    }
  }
  // The event override: an actor of the event's area, while its flag is clear, skips its
  // action step (and may be put into an action of major 6).
  {
    const u32 event = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA);
    const EventRow* row = event == EVENT_LEADER.event ? &EVENT_LEADER
                          : event == EVENT_A.event    ? &EVENT_A
                          : event == EVENT_B.event    ? &EVENT_B
                                                      : nullptr;
    if (row == nullptr) goto action_step;
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = row->flag;
  }
  KIT_CALL_NOADDR(19, eboot::progress_flag_test);
  if (reg(R_V0) != 0) goto action_step;
  {
    const u32 event = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA);
    const u32 target = event == EVENT_LEADER.event ? EVENT_LEADER.area
                       : event == EVENT_A.event    ? EVENT_A.area
                                                   : EVENT_B.area;
    const u32 area = psp_load_u16(reg(ACTOR) + GAME_ACTOR_AREA);
    if (area_id_remap(area) != target) goto action_step;
    if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) != area) goto action_step;
    const u32 held = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING);
    if (event == EVENT_LEADER.event) {
      if (held != 0 && major_of(reg(ACTOR)) != MAJOR_EVENT && kind_of(reg(ACTOR)) == KIND_LEADER) {
        if (variant_of(reg(ACTOR)) == 1) {
          KIT_CALL_TO_NOADDR_WITH(20, psp_load_u32(psp_load_u32(reg(ACTOR)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(ACTOR), MAJOR_EVENT, 10, EVENT_MODE);
        } else if (variant_of(reg(ACTOR)) == 0) {
          KIT_CALL_TO_NOADDR_WITH(21, psp_load_u32(psp_load_u32(reg(ACTOR)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(ACTOR), MAJOR_EVENT, 9, EVENT_MODE);
        }
      }
    } else if (held == 1 && major_of(reg(ACTOR)) != MAJOR_EVENT) {
      KIT_CALL_TO_NOADDR_WITH(22, psp_load_u32(psp_load_u32(reg(ACTOR)) + GAME_ACTOR_VT_ACTION_CHANGE), reg(ACTOR), MAJOR_EVENT, event == EVENT_A.event ? 8 : 7, EVENT_MODE);
    }
  }
  goto after_step;
action_step:
  reg(R_A0) = reg(ACTOR);
  KIT_CALL_NOADDR(23, actor_action_step);
after_step:
  reg(R_A0) = reg(ACTOR);
  KIT_CALL_NOADDR(24, actor_set_byte_1555);
  reg(R_A0) = reg(ACTOR);
  KIT_CALL_NOADDR(25, resident_t_action_dispatch);
  if (psp_load_u8(reg(ACTOR) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(ACTOR);
    KIT_CALL_NOADDR(26, resident_t_action_dispatch);
    psp_store_u8(reg(ACTOR) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aff500 resident_t_action_dispatch: a0 = the actor. Majors 0 to 7 jump through the game's
// table to a case that calls the major's routine in this 16-byte frame (ra at +12) and leaves
// through 0x09aff59c (reload ra) and 0x09aff5a0 (release).
constexpr kit::frame_layout RESIDENT_T_ACTION_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resident_t_action_dispatch, inner(0x09aff534), inner(0x09aff544), inner(0x09aff554), inner(0x09aff564),
            inner(0x09aff574), inner(0x09aff584), inner(0x09aff594), inner(0x09aff59c), inner(0x09aff5a0));
KIT_BODY(resident_t_action_dispatch) {
  KIT_BEGIN(resident_t_action_dispatch);
  KIT_FRAME_OPEN(RESIDENT_T_ACTION_DISPATCH_FRAME);
  reg(R_V0) = major_of(reg(R_A0));
  if (reg(R_V0) >= RESIDENT_T_ACTION_COUNT) goto release;
  KIT_JUMP(psp_load_u32(RESIDENT_T_ACTIONS + 4 * reg(R_V0)));
  KIT_LABEL(0x09aff534);
  KIT_CALL_NOADDR(1, resident_d_run_set0_action);
  goto exit;
  KIT_LABEL(0x09aff544);
  KIT_CALL_NOADDR(2, resident_d_run_set1_action);
  goto exit;
  KIT_LABEL(0x09aff554);
  KIT_CALL_NOADDR(3, resident_d_run_set2_action);
  goto exit;
  KIT_LABEL(0x09aff564);
  KIT_CALL_NOADDR(4, resident_d_run_set3_action);
  goto exit;
  KIT_LABEL(0x09aff574);
  KIT_CALL_NOADDR(5, resident_d_run_set4_action);
  goto exit;
  KIT_LABEL(0x09aff584);
  KIT_CALL_NOADDR(6, resident_d_run_set5_action);
  goto exit;
  KIT_LABEL(0x09aff594);
  KIT_CALL(0x09aff594, resident_d_run_set6_action);  // resumes at 0x09aff59c
exit:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09aff5a0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
