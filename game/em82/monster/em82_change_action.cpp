// The em82 monster's action change (its virtual +136): the bookkeeping of every request (initial
// target, kind row 0, the linked world object released), then the group's preparation, which sets
// what the new action reads (statuses, timers, budgets, target points), may replace the index and
// commits the pair through the actor core; groups 5 to 7 commit directly. Main thread only, while
// em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em82 {
namespace {

using kit::reg;
namespace vec = game_task::vec;

constexpr u32 GROUP_COUNT = 8;
constexpr u32 GROUP1_COUNT = 11, GROUP2_COUNT = 27, GROUP3_COUNT = 63;
constexpr u32 GROUP4_FIRST = 11, GROUP4_COUNT = 14;  // table words for indexes 11 to 24
constexpr u32 NO_OBJECT = 0xFFFFFFFF;
constexpr u32 RAISED = 2;
constexpr u32 NETWORK_PLAY = 1;    // in WORK_AREA_FLAGS
constexpr u32 SUB_INDEX_FLAG = 0x200;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 STEP_TIMER_CAP = 300, HOLD_TIMER = 500;
constexpr f32 NEAR = 1000.0f, STOP = 500.0f, START_SPEED = 20.0f, FAST = 50.0f;
constexpr f32 BUDGET_MIN = 2500.0f, BUDGET_MAX = 5000.0f;

// Frames (the group functions' register homes are this translation's choice): the change keeps
// the monster in s0, the group in s1, the index in s2 and the mode in s3; the preparations the
// monster in s0, the index in s1 and the mode in s2.
constexpr u32 CHANGE_FRAME = 32, CH_S0 = 12, CH_S1 = 16, CH_S2 = 20, CH_S3 = 24, CH_RA = 28;
constexpr u32 SMALL_FRAME = 16, SM_S0 = 0, SM_S1 = 4, SM_S2 = 8, SM_RA = 12;
constexpr u32 G1_FRAME = 32, G1_S0 = 16, G1_S1 = 20, G1_S2 = 24, G1_RA = 28;
constexpr u32 G2_FRAME = 96, G2_S0 = 80, G2_S1 = 84, G2_S2 = 88, G2_RA = 92;
constexpr u32 G3_FRAME = 160, G3_BUFFER = 0, G3_S0 = 144, G3_S1 = 148, G3_S2 = 152, G3_RA = 156;

inline u32 monster() { return kit::reg(R_S0); }
inline void set_speed_one() { psp_store_float(monster() + GAME_ACTOR_MOTION_SPEED, 1.0f); }
inline u32 control() { return psp_load_u8(monster() + GAME_ACTOR_CONTROLLED); }
inline void set_timer(u32 t) { psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, t); }

consteval kit::frame_layout start_frame(u32 size, u32 s0, u32 s1, u32 s2, u32 ra) {
  return {size, {{R_RA, ra}, {R_S2, s2}, {R_S1, s1}, {R_S0, s0}}};
}
// The starts of groups 1 and 2, whose return entry stands between the reload of ra and the rest.
constexpr kit::frame_layout G1_START_FRAME = start_frame(G1_FRAME, G1_S0, G1_S1, G1_S2, G1_RA);
constexpr kit::frame_layout G2_START_FRAME = start_frame(G2_FRAME, G2_S0, G2_S1, G2_S2, G2_RA);
// The arguments into s0 to s2, after the open.
void take_arguments() {
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
}

// ((+802) mod 120 + 180) / 2: 90 to 149 ticks.
u32 random_timer() { return (psp_load_u16(monster() + GAME_ACTOR_ACTION_SEED) % 120 + 180) / 2; }
// trunc(budget) / 7, toward zero.
u32 budget_timer() {
  kit::div(kit::trunc_w(psp_load_float(monster() + GAME_ACTOR_APPROACH_LEFT)), 7);
  return guest_regs.lo;
}

vec::Vec3 position() { return vec::load3(monster() + GAME_ACTOR_POSITION); }
vec::Vec3 target_point() { return vec::load3(monster() + GAME_ACTOR_TARGET_POINT); }
f32 full_distance() { return vec::distance(position(), target_point()); }
f32 level_distance() {
  vec::Vec3 a = position(), b = target_point();
  a.y = 0.0f;
  b.y = 0.0f;
  return vec::distance(a, b);
}
// trunc(1.5 x level distance / 50.0).
u32 travel_timer() { return kit::trunc_w(1.5f * level_distance() / FAST); }

// The area type of the GameState's area number.
u32 area_type() {
  const u32 b = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  const u32 type = psp_load_u16(MAP_VARIANT_TABLE + 2 * b);
  return type == 0xFFFF ? b : type;
}

void request_triple(u32 slot, u32 kind, u32 sub_index) {
  psp_store_u16(monster() + GAME_ACTOR_REQUEST_INDEX, slot);
  psp_store_u16(monster() + GAME_ACTOR_REQUEST_MODE, kind);
  psp_store_u16(monster() + GAME_ACTOR_REQUEST_PARAM, sub_index);
}

}  // namespace
}  // namespace game::em82

// actor_approach_budget_update(monster, FLAGS, NEAR_DISTANCE, STOP_DISTANCE).
#define EM82_APPROACH(N, FLAGS, NEAR_DISTANCE, STOP_DISTANCE) \
  ::kit::reg(R_A0) = ::kit::reg(R_S0);                        \
  ::kit::reg(R_A1) = (FLAGS);                                 \
  guest_regs.f[12] = (NEAR_DISTANCE);                         \
  guest_regs.f[13] = (STOP_DISTANCE);                         \
  KIT_CALL_NOADDR(N, game_task::actor_approach_budget_update)
// The monster's virtual operation +72.
#define EM82_AREA_MOVED(N)             \
  ::kit::reg(R_A0) = ::kit::reg(R_S0); \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(::kit::reg(R_A0)) + GAME_ACTOR_VT_AREA_MOVED))

namespace game::em82 {

// 0x09d1c2d0 em82_change_action: a0 the monster, a1 the group, a2 the index, a3 the mode. 32-byte
// frame (s0 monster, s1 group, s2 index, s3 mode, ra at the offsets above). With the control byte
// clear, mode 3 and 4 requests are dropped; every other request loads kind row 0, releases the
// linked world object and runs the group's case entry (groups 8 and up: nothing more). The case
// entries follow; they leave through 0x09d1c4c8 em82_change_action_exit (ra reloaded) and
// 0x09d1c4cc em82_change_action_epilogue.
KIT_ENTRIES(em82_change_action, inner(0x09d1c388), inner(0x09d1c3a0), inner(0x09d1c3b8), inner(0x09d1c3d0),
            inner(0x09d1c3e8), inner(0x09d1c400), inner(0x09d1c454), inner(0x09d1c4ac), inner(0x09d1c4c8),
            inner(0x09d1c4cc));
constexpr kit::frame_layout EM82_CHANGE_ACTION_FRAME{CHANGE_FRAME, {{R_RA, CH_RA}, {R_S3, CH_S3}, {R_S2, CH_S2},
                                                                   {R_S1, CH_S1}, {R_S0, CH_S0}}};
KIT_BODY(em82_change_action) {
  KIT_BEGIN(em82_change_action);
  KIT_FRAME_OPEN(EM82_CHANGE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (control() != 0) {
    KIT_CALL_NOADDR_WITH(1, game_task::actor_pick_initial_target, ::kit::reg(R_S0));
  } else if ((reg(R_S3) & 0xFF) == 3 || (reg(R_S3) & 0xFF) == 4) {
    goto exit;
  }
  reg(R_A0) = monster();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_task::actor_load_kind_params);
  reg(R_A1) = kit::sext8(psp_load_u8(monster() + EM82_MONSTER_LINKED_OBJECT));
  if (reg(R_A1) != NO_OBJECT) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    KIT_CALL_NOADDR(3, eboot::area_point_remove);
    psp_store_u8(monster() + EM82_MONSTER_LINKED_OBJECT, 0xFF);
  }
  reg(R_V0) = reg(R_S1) & 0xFFFF;
  if (reg(R_V0) >= GROUP_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(EM82_CHANGE_CASES + 4 * reg(R_V0)));

  KIT_LABEL(0x09d1c388);
  reg(R_A0) = monster();
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(4, em82_change_group0);
  goto exit;
  KIT_LABEL(0x09d1c3a0);
  reg(R_A0) = monster();
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(5, em82_change_group1);
  goto exit;
  KIT_LABEL(0x09d1c3b8);
  reg(R_A0) = monster();
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(6, em82_change_group2);
  goto exit;
  KIT_LABEL(0x09d1c3d0);
  reg(R_A0) = monster();
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(7, em82_change_group3);
  goto exit;
  KIT_LABEL(0x09d1c3e8);
  reg(R_A0) = monster();
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(8, em82_change_group4);
  goto exit;

  KIT_LABEL(0x09d1c400);  // index 3: placed from the area table when the record asks for it
  if ((reg(R_S2) & 0xFFFF) == 3) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = monster();
    KIT_CALL_NOADDR(9, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(10, game_task::actor_place_at_spawn, ::kit::reg(R_S0));
    }
  }
  set_speed_one();
  reg(R_A0) = monster();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(11, game_task::actor_change_action);
  goto exit;

  KIT_LABEL(0x09d1c454);  // index 16: raised, at the area's flight height
  if ((reg(R_S2) & 0xFFFF) == 16) {
    psp_store_u8(monster() + GAME_ACTOR_GROUND, RAISED);
    psp_store_u32(monster() + GAME_ACTOR_POSITION_Y,
                  psp_load_u32(AREA_HEIGHTS + 4 * psp_load_u16(monster() + GAME_ACTOR_AREA)));
  }
  set_speed_one();
  reg(R_A0) = monster();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(12, game_task::actor_change_action);
  goto exit;

  KIT_LABEL(0x09d1c4ac);  // the direct commit
  set_speed_one();
  reg(R_A0) = monster();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL(0x09d1c4c0, game_task::actor_change_action);
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1c4cc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1c4e8 em82_change_group0: a0 the monster, a1 the index, a2 the mode. The index's status
// routine (index 1 becomes 17 while the status byte is 1), the posture cleared, the commit.
KIT_BODY(em82_change_group0) {
  KIT_BEGIN(em82_change_group0);
  KIT_FRAME_OPEN(start_frame(SMALL_FRAME, SM_S0, SM_S1, SM_S2, SM_RA));
  take_arguments();
  set_speed_one();
  {
    const u32 index = reg(R_S1) & 0xFFFF;
    if (index == 1) {
      if (psp_load_u8(monster() + GAME_ACTOR_STATUS) == 1) reg(R_S1) = 17;
    } else if (index == 8) {
      psp_store_u8(monster() + GAME_ACTOR_COUNTER_1522, 0);
    } else if (index == 18) {
      KIT_CALL_NOADDR_WITH(1, game_task::actor_reset_gauge_block_b, ::kit::reg(R_S0));
    } else if (index == 20 || index == 29) {
      KIT_CALL_NOADDR_WITH(2, game_task::actor_timed_state0_start, ::kit::reg(R_S0));
    } else if (index == 23) {
      KIT_CALL_NOADDR_WITH(3, game_task::actor_reset_gauge_block, ::kit::reg(R_S0));
    } else if (index == 24) {
      KIT_CALL_NOADDR_WITH(4, game_task::actor_timed_state0_end, ::kit::reg(R_S0));
    } else if (index == 27 || index == 31) {
      KIT_CALL_NOADDR_WITH(5, game_task::actor_timed_state1_start, ::kit::reg(R_S0));
    } else if (index == 28) {
      KIT_CALL_NOADDR_WITH(6, game_task::actor_timed_state1_end, ::kit::reg(R_S0));
    } else if (index == 34) {
      KIT_CALL_NOADDR_WITH(7, game_task::actor_timed_state2_end, ::kit::reg(R_S0));
    } else if (index == 36) {
      KIT_CALL_NOADDR_WITH(8, game_task::actor_timed_state3_end, ::kit::reg(R_S0));
    } else if (index == 40) {
      reg(R_A0) = monster();
      reg(R_A1) = 10000;
      KIT_CALL_NOADDR(9, game_task::actor_select_slot_triple);
    }
  }
  psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = monster();
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(10, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c6a0 em82_change_group1: a0 the monster, a1 the index, a2 the mode. Posture 0, speed 1.0,
// then the index's case entry (11 and up: no change). The cases set the approach budget and the
// step timer and commit through em82_change_group1_commit, or leave through
// em82_change_group1_exit without a change.
KIT_ENTRIES(em82_change_group1, inner(0x09d1c6f8), inner(0x09d1c794), inner(0x09d1c7a0), inner(0x09d1c7b8),
            inner(0x09d1c840), inner(0x09d1c8dc), inner(0x09d1c8e4), inner(0x09d1c8e8), inner(0x09d1c8f8),
            inner(0x09d1c8fc));
KIT_BODY(em82_change_group1) {
  KIT_BEGIN(em82_change_group1);
  KIT_FRAME_OPEN(G1_START_FRAME);
  take_arguments();
  psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
  set_speed_one();
  if ((reg(R_S1) & 0xFFFF) >= GROUP1_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(EM82_GROUP1_CHANGE_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1c6f8);  // below the kind's share of the hit points: index 6
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(1, game_task::actor_kind_float_check);
  {
    const u32 hp = kit::sext16(psp_load_u16(monster() + GAME_ACTOR_HIT_POINTS));
    const f32 max_hp = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(monster() + GAME_ACTOR_HIT_POINTS_MAX))));
    const u32 share = kit::sext16(kit::trunc_w(max_hp * guest_regs.f[0]));
    if (kit::slt(hp, share)) {
      reg(R_S1) = 6;
      goto index_6;
    }
  }
  EM82_APPROACH(2, 0, NEAR, STOP);
  if (control() != 0 && psp_load_u16(monster() + GAME_ACTOR_REQUEST_MODE) == 0) {
    psp_store_u8(monster() + GAME_ACTOR_APPROACH, 0);
    set_timer(random_timer());
  }
  goto commit;

  KIT_LABEL(0x09d1c794);  // a new decision in place of the change
  psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 1);
  goto exit;

  KIT_LABEL(0x09d1c7a0);  // index 5 while the status byte is 1
  if (psp_load_u8(monster() + GAME_ACTOR_STATUS) == 1) reg(R_S1) = 5;
  goto commit;

  KIT_LABEL(0x09d1c7b8);  // the random timer without a target, else the budget's
  if (psp_load_u16(monster() + GAME_ACTOR_CURRENT_MODE) == 0) {
    psp_store_u8(monster() + GAME_ACTOR_APPROACH, 0);
    set_timer(random_timer());
  } else {
    EM82_APPROACH(3, 2, NEAR, STOP);
    set_timer(budget_timer());
  }
  goto commit;

index_6:
  KIT_LABEL(0x09d1c840);  // as 0x09d1c7b8 with the whole distance as budget, at most 300 ticks
  if (psp_load_u16(monster() + GAME_ACTOR_CURRENT_MODE) == 0) {
    psp_store_u8(monster() + GAME_ACTOR_APPROACH, 0);
    set_timer(random_timer());
  } else {
    EM82_APPROACH(4, 6, psp_load_float(monster() + GAME_ACTOR_APPROACH_LEFT), 0.0f);
    set_timer(budget_timer());
  }
  if (kit::slt(STEP_TIMER_CAP, psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER))) set_timer(STEP_TIMER_CAP);
  goto commit;

  KIT_LABEL(0x09d1c8dc);  // no change
  goto exit;

commit:
  KIT_LABEL(0x09d1c8e4);  // the commit: actor_change_action(monster, 1, index, mode)
  reg(R_A0) = monster();
  KIT_LABEL(0x09d1c8e8);
  reg(R_A1) = 1;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL(0x09d1c8f0, game_task::actor_change_action);
exit:  // 0x09d1c8f8, the call's resume: ra reloaded, then 0x09d1c8fc releases the frame
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1c8fc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1c918 em82_change_group2: a0 the monster, a1 the index, a2 the mode. 96-byte frame. Speed
// 1.0, then the index's case entry (27 and up: no change); the cases request and resolve target
// points, set the step timer, the forward speed or the leg counter, and commit through
// em82_change_group2_commit.
KIT_ENTRIES(em82_change_group2, inner(0x09d1c96c), inner(0x09d1c99c), inner(0x09d1ca78), inner(0x09d1cad4),
            inner(0x09d1cae4), inner(0x09d1cb24), inner(0x09d1cbec), inner(0x09d1cc38), inner(0x09d1ccc0),
            inner(0x09d1cd38), inner(0x09d1cd3c), inner(0x09d1cd4c), inner(0x09d1cd50));
KIT_BODY(em82_change_group2) {
  KIT_BEGIN(em82_change_group2);
  KIT_FRAME_OPEN(G2_START_FRAME);
  take_arguments();
  set_speed_one();
  if ((reg(R_S1) & 0xFFFF) >= GROUP2_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(EM82_GROUP2_CHANGE_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1c96c);  // index 18 when controlled at a forward speed of 50.0 or more
  if (control() != 0 && !(psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED) < FAST)) reg(R_S1) = 18;
  goto commit;

  KIT_LABEL(0x09d1c99c);  // the slot-point flight: four legs, a slot point by the random value
  psp_store_u8(monster() + EM82_MONSTER_FLIGHT_LEGS, 4);
  if (control() == 0) goto commit;
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NETWORK_PLAY) != 0 && (reg(R_S2) & 0xFF) == 0) {
    goto commit;
  }
  request_triple(psp_load_u16(monster() + GAME_ACTOR_ACTION_SEED) & 3, 2, 2);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_copy_slots_1284_to_1290, ::kit::reg(R_S0),
                       kit::add(::kit::reg(R_S0), GAME_ACTOR_TARGET_POINT));
  set_timer(travel_timer());
  goto commit;

  KIT_LABEL(0x09d1ca78);  // at 20.0 a tick, three times the whole ticks to the point
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
  psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, START_SPEED);
  set_timer(kit::mul(3, kit::trunc_w(full_distance() / psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED))));
  goto commit;

  KIT_LABEL(0x09d1cad4);  // the area-moved operation; controlled and not yet kind 3: (2, 0) instead
  EM82_AREA_MOVED(3);
  KIT_LABEL(0x09d1cae4);
  if (control() == 0 || psp_load_u16(monster() + GAME_ACTOR_REQUEST_MODE) == 3) goto commit;
  reg(R_A0) = monster();
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  goto exit;

  KIT_LABEL(0x09d1cb24);  // a point of kind 2, its sub-index by the motion flag
  if (control() != 0) {
    psp_store_u16(monster() + GAME_ACTOR_REQUEST_MODE, 2);
    if ((psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & SUB_INDEX_FLAG) != 0) {
      psp_store_u16(monster() + GAME_ACTOR_REQUEST_PARAM, 3);
      psp_store_u16(monster() + GAME_ACTOR_REQUEST_INDEX, area_type() == 6 ? 1 : 0);
    } else {
      psp_store_u16(monster() + GAME_ACTOR_REQUEST_PARAM, 0);
    }
    KIT_CALL_NOADDR_WITH(5, game_task::actor_copy_slots_1284_to_1290, ::kit::reg(R_S0),
                         kit::add(::kit::reg(R_S0), GAME_ACTOR_TARGET_POINT));
  }
  set_timer(HOLD_TIMER);
  EM82_AREA_MOVED(6);
  goto commit;

  KIT_LABEL(0x09d1cbec);  // slot 0, kind 2, sub-index 3 under the motion flag
  if (control() != 0) {
    if ((psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & SUB_INDEX_FLAG) != 0) request_triple(0, 2, 3);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_copy_slots_1284_to_1290, ::kit::reg(R_S0),
                         kit::add(::kit::reg(R_S0), GAME_ACTOR_TARGET_POINT));
  }
  set_timer(HOLD_TIMER);
  goto commit;

  KIT_LABEL(0x09d1cc38);  // one leg to the point already set
  psp_store_u8(monster() + EM82_MONSTER_FLIGHT_LEGS, 1);
  if (control() != 0) set_timer(travel_timer());
  goto commit;

  KIT_LABEL(0x09d1ccc0);  // the whole ticks to the point at the forward speed (20.0 at the least)
  if (psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED) <= 0.0f) {
    psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, START_SPEED);
  }
  if (control() != 0) set_timer(kit::trunc_w(full_distance() / psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED)));

commit:
  KIT_LABEL(0x09d1cd38);  // the commit: actor_change_action(monster, 2, index, mode)
  reg(R_A0) = monster();
  KIT_LABEL(0x09d1cd3c);
  reg(R_A1) = 2;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL(0x09d1cd44, game_task::actor_change_action);
exit:  // 0x09d1cd4c, the call's resume: ra reloaded, then 0x09d1cd50 releases the frame
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1cd50);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1cd68 em82_change_group3: a0 the monster, a1 the index, a2 the mode. 160-byte frame (the
// player's position buffer at its foot). Speed 1.0, then the index's case entry (63 and up: the
// commit): the variant byte, the bearing toward the target player, or the target point and the
// approach budget from the player's position; every case commits.
KIT_ENTRIES(em82_change_group3, inner(0x09d1cdbc), inner(0x09d1cdcc), inner(0x09d1cddc), inner(0x09d1cdf0),
            inner(0x09d1ce04), inner(0x09d1ce18), inner(0x09d1ce24), inner(0x09d1ce30), inner(0x09d1ce3c),
            inner(0x09d1cf58), inner(0x09d1cfdc), inner(0x09d1cfe0));
KIT_BODY(em82_change_group3) {
  KIT_BEGIN(em82_change_group3);
  KIT_FRAME_OPEN(start_frame(G3_FRAME, G3_S0, G3_S1, G3_S2, G3_RA));
  take_arguments();
  set_speed_one();
  if ((reg(R_S1) & 0xFFFF) >= GROUP3_COUNT) goto commit;
  KIT_JUMP(psp_load_u32(EM82_GROUP3_CHANGE_CASES + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1cdbc);
  goto bearing;
  KIT_LABEL(0x09d1cdcc);
  psp_store_u8(monster() + EM82_MONSTER_GROUP3_VARIANT, 0);
  goto bearing;
  KIT_LABEL(0x09d1cddc);
  psp_store_u8(monster() + EM82_MONSTER_GROUP3_VARIANT, 1);
  goto bearing;
  KIT_LABEL(0x09d1cdf0);
  psp_store_u8(monster() + EM82_MONSTER_GROUP3_VARIANT, 2);
  goto bearing;
  KIT_LABEL(0x09d1ce04);
  psp_store_u8(monster() + EM82_MONSTER_GROUP3_VARIANT, 3);
bearing:
  KIT_CALL_NOADDR_WITH(1, game_task::actor_target_player_select, ::kit::reg(R_S0));
  goto commit;
  KIT_LABEL(0x09d1ce18);
  psp_store_u8(monster() + EM82_MONSTER_GROUP3_VARIANT, 3);
  goto commit;
  KIT_LABEL(0x09d1ce24);
  psp_store_u8(monster() + EM82_MONSTER_GROUP3_VARIANT, 2);
  goto commit;
  KIT_LABEL(0x09d1ce30);
  psp_store_u8(monster() + EM82_MONSTER_GROUP3_VARIANT, 1);
  goto commit;

  KIT_LABEL(0x09d1ce3c);  // the target player's position, its level distance the budget
  KIT_CALL_NOADDR_WITH(2, game_task::actor_target_player_select, ::kit::reg(R_S0));
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(monster() + GAME_ACTOR_TARGET_PLAYER);
  KIT_CALL_NOADDR(3, eboot::player_table_get);
  if (reg(R_V0) == 0) {
    psp_store_float(monster() + GAME_ACTOR_APPROACH_LEFT, BUDGET_MIN);
    goto commit;
  }
  psp_store_u32(monster() + GAME_ACTOR_TARGET_OBJECT, reg(R_V0));
  // the buffer starts as the present target point, which a scan that finds no position leaves
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(reg(R_SP) + G3_BUFFER + i, psp_load_u32(monster() + GAME_ACTOR_TARGET_POINT + i));
  }
  reg(R_A0) = monster();
  reg(R_A1) = psp_load_u8(monster() + GAME_ACTOR_TARGET_PLAYER);
  reg(R_A2) = kit::add(reg(R_SP), G3_BUFFER);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, game_task::player_slots_position_scan);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(monster() + GAME_ACTOR_TARGET_POINT + i, psp_load_u32(reg(R_SP) + G3_BUFFER + i));
  }
  psp_store_float(monster() + GAME_ACTOR_TARGET_POINT_W, 1.0f);
  {
    const f32 d = level_distance();
    psp_store_float(monster() + GAME_ACTOR_APPROACH_LEFT, d);
    if (d > BUDGET_MAX) {
      psp_store_float(monster() + GAME_ACTOR_APPROACH_LEFT, BUDGET_MAX);
    } else if (d < BUDGET_MIN) {
      psp_store_float(monster() + GAME_ACTOR_APPROACH_LEFT, BUDGET_MIN);
    }
  }
  goto commit;

  KIT_LABEL(0x09d1cf58);  // the chosen target point and the timer to it
  if (control() != 0) {
    KIT_CALL_NOADDR_WITH(5, em82_pick_far_point, ::kit::reg(R_S0));
    set_timer(travel_timer());
  }
  goto commit;

commit:
  KIT_LABEL(0x09d1cfdc);  // the commit: actor_change_action(monster, 3, index, mode)
  reg(R_A0) = monster();
  KIT_LABEL(0x09d1cfe0);
  reg(R_A1) = 3;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(6, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d008 em82_change_group4: a0 the monster, a1 the index, a2 the mode. 16-byte frame. Speed
// 1.0; indexes 11 to 24 run their case entry's status routine first; all commit through
// em82_change_group4_commit with the index unchanged.
KIT_ENTRIES(em82_change_group4, inner(0x09d1d060), inner(0x09d1d070), inner(0x09d1d084), inner(0x09d1d094),
            inner(0x09d1d0a4), inner(0x09d1d0b4), inner(0x09d1d0c4), inner(0x09d1d0d8), inner(0x09d1d0e8),
            inner(0x09d1d0f8), inner(0x09d1d108), inner(0x09d1d110), inner(0x09d1d114));
KIT_BODY(em82_change_group4) {
  KIT_BEGIN(em82_change_group4);
  KIT_FRAME_OPEN(start_frame(SMALL_FRAME, SM_S0, SM_S1, SM_S2, SM_RA));
  take_arguments();
  set_speed_one();
  reg(R_V0) = kit::sub(reg(R_S1) & 0xFFFF, GROUP4_FIRST);
  if (reg(R_V0) >= GROUP4_COUNT) goto commit;
  KIT_JUMP(psp_load_u32(EM82_GROUP4_CHANGE_CASES + 4 * reg(R_V0)));
  KIT_LABEL(0x09d1d060);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_timed_state2_start, ::kit::reg(R_S0));
  goto commit;
  KIT_LABEL(0x09d1d070);
  psp_store_u8(monster() + GAME_ACTOR_SPECIAL_DOWN, 50);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_timed_states_end, ::kit::reg(R_S0));
  goto commit;
  KIT_LABEL(0x09d1d084);
  KIT_CALL_NOADDR_WITH(3, game_task::actor_timed_state2_start, ::kit::reg(R_S0));
  goto commit;
  KIT_LABEL(0x09d1d094);
  KIT_CALL_NOADDR_WITH(4, game_task::actor_timed_state2_end, ::kit::reg(R_S0));
  goto commit;
  KIT_LABEL(0x09d1d0a4);
  KIT_CALL_NOADDR_WITH(5, game_task::actor_timed_state0_end, ::kit::reg(R_S0));
  goto commit;
  KIT_LABEL(0x09d1d0b4);
  KIT_CALL_NOADDR_WITH(6, game_task::actor_timed_state1_end, ::kit::reg(R_S0));
  goto commit;
  KIT_LABEL(0x09d1d0c4);
  psp_store_u8(monster() + EM82_MONSTER_REACTION_FLAG, 0);
  reg(R_A0) = monster();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(7, game_task::actor_update_1908);
  goto commit;
  KIT_LABEL(0x09d1d0d8);
  KIT_CALL_NOADDR_WITH(8, game_task::actor_timed_state3_start, ::kit::reg(R_S0));
  goto commit;
  KIT_LABEL(0x09d1d0e8);
  KIT_CALL_NOADDR_WITH(9, game_task::actor_timed_state3_start, ::kit::reg(R_S0));
  goto commit;
  KIT_LABEL(0x09d1d0f8);
  KIT_CALL_NOADDR_WITH(10, game_task::actor_timed_state3_end, ::kit::reg(R_S0));
  goto commit;
  KIT_LABEL(0x09d1d108);
  KIT_CALL_NOADDR_WITH(11, game_task::actor_timed_states_end, ::kit::reg(R_S0));
  goto commit;

commit:
  KIT_LABEL(0x09d1d110);  // the commit: actor_change_action(monster, 4, index, mode)
  reg(R_A0) = monster();
  KIT_LABEL(0x09d1d114);
  reg(R_A1) = 4;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(12, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
