// The em20 start routines of action groups 2, 3 and 4: destination points, target players and
// counters from the distance to them for the travelling and approach actions, gauge steps for
// group 4; each ends in its group's commit block, which changes the action and releases the frame.
// Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/em20_group4_starts.h"
#include "game_records/em20/globals.h"

namespace game::em20 {
namespace {

using kit::reg;
namespace vec = game_task::vec;

// Groups 2, 3 and 4 share the save layout s0 (the mode) +0, s1 (the sub) +4, s2 (the actor) +8,
// ra +12; the frames differ in their scratch space.
constexpr u32 S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, RA_SLOT = 12;
constexpr u32 G2_FRAME = 96, G3_FRAME = 160, G4_FRAME = 16;
constexpr u32 WORK_BLOCK = 1936;
constexpr f32 NORMAL_SPEED = 1.0f;
constexpr u32 G2_SUBS = 25, G3_SUBS = 62;
constexpr u32 NO_VARIANT = 0xFFFF;
constexpr u32 NO_PLAYER = 0xFF;
constexpr u32 NETWORK_PLAY = 1;     // in WORK_AREA_FLAGS
constexpr u32 HIGH_TARGET = 0x200;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 KIND_A = 6, KIND_B = 38;
constexpr u32 TOWER_MAP = 28;
constexpr u32 SMALL_BELOW = 51;  // size percent
constexpr f32 FAST = 50.0f, CRUISE = 20.0f;
constexpr f32 COUNT_SCALE = 1.5f, COUNT_STEP = 50.0f;
constexpr f32 NEAR_LIMIT = 2500.0f, FAR_LIMIT = 5000.0f;
constexpr f32 CLOSE_STEP = 30.0f;
constexpr u32 CLOSE_BASE = 30;

inline u32 actor() { return kit::reg(R_S2); }
bool controlled() { return psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0; }
void set_count(u32 frames) { psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, frames); }

vec::Vec3 position() { return vec::load3(actor() + GAME_ACTOR_POSITION); }
vec::Vec3 target_point() { return vec::load3(actor() + GAME_ACTOR_TARGET_POINT); }
f32 distance() { return vec::distance(position(), target_point()); }
f32 flat_distance() {
  vec::Vec3 a = position(), b = target_point();
  a.y = 0.0f;
  b.y = 0.0f;
  return vec::distance(a, b);
}
// Frames to the target point at the cruise step: flat distance x 1.5 / 50.
u32 cruise_count() { return kit::trunc_w(flat_distance() * COUNT_SCALE / COUNT_STEP); }

// The area map number in the form the variant table gives it.
u32 mapped_map() {
  const u32 b = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  const u32 m = psp_load_u16(MAP_VARIANT_TABLE + 2 * b);
  return m == NO_VARIANT ? b : m;
}

void select(u32 index, u32 mode, u32 param) {
  psp_store_u16(actor() + GAME_ACTOR_REQUEST_INDEX, index);
  psp_store_u16(actor() + GAME_ACTOR_REQUEST_MODE, mode);
  psp_store_u16(actor() + GAME_ACTOR_REQUEST_PARAM, param);
}

}  // namespace

// 0x09d1bc98 em20_start_group2: a0 the actor, a1 the sub, a2 the mode. The case blocks
// 0x09d1bcec .. 0x09d1c0e0 (by the overlay's table) find actor, sub and mode in s2, s1, s0 and
// the work block in a2; 0x09d1c104 is block 9's controlled test (the switch byte in v0), and
// 0x09d1c158 loads the actor for the commit 0x09d1c15c (em20_commit_group2). The exit: 0x09d1c16c
// reloads ra, 0x09d1c170 restores the rest and releases the 96 bytes.
KIT_ENTRIES(em20_start_group2, inner(0x09d1bcec), inner(0x09d1bd1c), inner(0x09d1bdf8), inner(0x09d1be54),
            inner(0x09d1be64), inner(0x09d1bea4), inner(0x09d1c00c), inner(0x09d1c058), inner(0x09d1c0e0),
            inner(0x09d1c104), inner(0x09d1c158), inner(0x09d1c15c), resume(0x09d1c16c), inner(0x09d1c170));
constexpr kit::frame_layout FRAME_OF_EM20_START_GROUP2{
    G2_FRAME, {{R_RA, RA_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em20_start_group2) {
  KIT_BEGIN(em20_start_group2);
  KIT_FRAME_OPEN(FRAME_OF_EM20_START_GROUP2);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_float(actor() + GAME_ACTOR_MOTION_SPEED, NORMAL_SPEED);
  if ((reg(R_S1) & 0xFFFF) >= G2_SUBS) goto g2_leave;
  reg(R_A2) = kit::add(reg(R_S2), WORK_BLOCK);
  KIT_JUMP(psp_load_u32(EM20_GROUP2_STARTS + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1bcec);  // block 1: fast enough to take sub 18
  if (controlled() && psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED) >= FAST) reg(R_S1) = 18;
  goto commit;

  KIT_LABEL(0x09d1bd1c);  // block 2: a point of the target's choice, unless a networked self-start
  psp_store_u8(actor() + EM20_MONSTER_GROUP2_MARK, 4);
  if (!controlled()) goto commit;
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NETWORK_PLAY) != 0 && (reg(R_S0) & 0xFF) == 0) {
    goto commit;
  }
  select(psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED) & 3, 2, 2);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_target_choice_switch, reg(R_S2), kit::add(reg(R_S2), GAME_ACTOR_TARGET_POINT));
  set_count(cruise_count());
  goto commit;

  KIT_LABEL(0x09d1bdf8);  // block 3: from rest at the cruise speed, three steps per frame of it
  KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, reg(R_S2));
  psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, CRUISE);
  set_count(kit::mul(3, kit::trunc_w(distance() / psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED))));
  goto commit;

  KIT_LABEL(0x09d1be54);  // block 4: the area hook, then block 5
  KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(reg(R_S2) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_AREA_MOVED), reg(R_S2));
  KIT_LABEL(0x09d1be64);  // block 5: a controlled start without a point mode goes to (2, 0)
  if (!controlled() || psp_load_u16(actor() + GAME_ACTOR_REQUEST_MODE) == 3) goto commit;
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S2) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
  goto g2_leave;

  KIT_LABEL(0x09d1bea4);  // block 6: a point by the high-target flag, 500 frames
  if (controlled()) {
    psp_store_u16(actor() + GAME_ACTOR_REQUEST_MODE, 2);
    if ((psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & HIGH_TARGET) == 0) {
      psp_store_u16(actor() + GAME_ACTOR_REQUEST_PARAM, 0);
    } else {
      psp_store_u16(actor() + GAME_ACTOR_REQUEST_PARAM, 3);
      const u32 kind = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
      psp_store_u16(actor() + GAME_ACTOR_REQUEST_INDEX,
                    mapped_map() == TOWER_MAP && (kind == KIND_A || kind == KIND_B) ? 1 : 0);
    }
    KIT_CALL_NOADDR_WITH(5, game_task::actor_target_choice_switch, reg(R_S2), kit::add(reg(R_S2), GAME_ACTOR_TARGET_POINT));
  }
  set_count(500);
  KIT_CALL_TO_NOADDR_WITH(6, psp_load_u32(psp_load_u32(reg(R_S2) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_AREA_MOVED), reg(R_S2));
  goto commit;

  KIT_LABEL(0x09d1c00c);  // block 7: 500 frames toward a point, the high one when flagged
  if (controlled()) {
    if ((psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & HIGH_TARGET) != 0) select(0, 2, 3);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_target_choice_switch, reg(R_S2), kit::add(reg(R_S2), GAME_ACTOR_TARGET_POINT));
  }
  set_count(500);
  goto commit;

  KIT_LABEL(0x09d1c058);  // block 8
  psp_store_u8(actor() + EM20_MONSTER_GROUP2_MARK, 1);
  if (controlled()) set_count(cruise_count());
  goto commit;

  KIT_LABEL(0x09d1c0e0);  // block 9: at least the cruise speed, frames at that speed
  if (psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED) <= 0.0f) {
    psp_store_float(actor() + GAME_ACTOR_FORWARD_SPEED, CRUISE);
  }
  reg(R_V0) = psp_load_u8(actor() + GAME_ACTOR_CONTROLLED);
  KIT_LABEL(0x09d1c104);
  if (reg(R_V0) != 0) {
    set_count(kit::trunc_w(distance() / psp_load_float(actor() + GAME_ACTOR_FORWARD_SPEED)));
  }
commit:
  KIT_LABEL(0x09d1c158);
  reg(R_A0) = reg(R_S2);
  KIT_LABEL(0x09d1c15c);  // em20_commit_group2: the change to (2, sub)
  reg(R_A1) = 2;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL(0x09d1c164, game_task::actor_change_action);
g2_leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1c170);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1c188 em20_start_group3: a0 the actor, a1 the sub, a2 the mode. The case blocks
// 0x09d1c1d8 .. 0x09d1c3fc find actor, sub and mode in s2, s1, s0; 0x09d1c3e0 tests the target
// slot in v0 and block 8 (0x09d1c3fc) stores the approach flag it brings in v1. 0x09d1c46c loads
// the actor for the commit 0x09d1c470 (em20_commit_group3); its exit 0x09d1c480 restores the saved
// registers and releases the 160 bytes.
constexpr kit::frame_layout FRAME_G3_FRAME_RA_S0_S1_S2{
    G3_FRAME, {{R_RA, RA_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em20_start_group3, inner(0x09d1c1d8), inner(0x09d1c1e8), inner(0x09d1c214), inner(0x09d1c220),
            inner(0x09d1c33c), inner(0x09d1c3c4), inner(0x09d1c3dc), inner(0x09d1c3e0), inner(0x09d1c3fc),
            inner(0x09d1c46c), inner(0x09d1c470), resume(0x09d1c480));
KIT_BODY(em20_start_group3) {
  KIT_BEGIN(em20_start_group3);
  KIT_FRAME_OPEN(FRAME_G3_FRAME_RA_S0_S1_S2);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  reg(R_S2) = reg(R_A0);
  psp_store_float(actor() + GAME_ACTOR_MOTION_SPEED, NORMAL_SPEED);
  if ((reg(R_S1) & 0xFFFF) >= G3_SUBS) goto commit;
  KIT_JUMP(psp_load_u32(EM20_GROUP3_STARTS + 4 * (reg(R_S1) & 0xFFFF)));

  KIT_LABEL(0x09d1c1d8);  // block 1
  KIT_CALL_NOADDR_WITH(1, game_task::actor_target_yaw_update, reg(R_S2));
  goto commit;

  KIT_LABEL(0x09d1c1e8);  // block 2: a small monster takes the sub five on
  if (psp_load_u16(actor() + GAME_ACTOR_SIZE_PERCENT) < SMALL_BELOW) reg(R_S1) = kit::add(reg(R_S1), 5) & 0xFFFF;
  KIT_CALL_NOADDR_WITH(2, game_task::actor_target_yaw_update, reg(R_S2));
  goto commit;

  KIT_LABEL(0x09d1c214);  // block 3
  set_count(1800);
  goto commit;

  KIT_LABEL(0x09d1c220);  // block 4: the target player's place, the approach clamped to 2500..5000
  KIT_CALL_NOADDR_WITH(3, game_task::actor_target_yaw_update, reg(R_S2));
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER);
  KIT_CALL_NOADDR(4, eboot::player_table_get);
  if (reg(R_V0) == 0) {
    psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, NEAR_LIMIT);
    goto commit;
  }
  psp_store_u32(actor() + GAME_ACTOR_TARGET_OBJECT, reg(R_V0));
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER);
  reg(R_A2) = kit::add(reg(R_SP), 16);  // the vector in the frame's scratch space
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(5, game_task::target_slot_position_get);
  vec::store3(actor() + GAME_ACTOR_TARGET_POINT, vec::load3(kit::add(reg(R_SP), 16)));
  psp_store_float(actor() + GAME_ACTOR_TARGET_POINT_W, 1.0f);
  {
    const f32 d = flat_distance();
    psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, d > FAR_LIMIT ? FAR_LIMIT : d < NEAR_LIMIT ? NEAR_LIMIT : d);
  }
  goto commit;

  KIT_LABEL(0x09d1c33c);  // block 5: a far waypoint at the cruise count
  if (!controlled()) goto commit;
  KIT_CALL_NOADDR_WITH(6, em20_pick_far_waypoint, reg(R_S2));
  set_count(cruise_count());
  goto commit;

  KIT_LABEL(0x09d1c3c4);  // block 6: a small monster takes the next sub, then block 7
  if (psp_load_u16(actor() + GAME_ACTOR_SIZE_PERCENT) < SMALL_BELOW) reg(R_S1) = kit::add(reg(R_S1), 1) & 0xFFFF;
  KIT_LABEL(0x09d1c3dc);  // block 7: no target player, no approach
  reg(R_V0) = psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER);
  KIT_LABEL(0x09d1c3e0);
  if (reg(R_V0) == NO_PLAYER) {
    set_count(150);
    psp_store_u8(actor() + GAME_ACTOR_APPROACH, 0);
    goto commit;
  }
  reg(R_V1) = 1;
  KIT_LABEL(0x09d1c3fc);  // block 8: approach the target point over its flat distance
  psp_store_u8(actor() + GAME_ACTOR_APPROACH, reg(R_V1));
  {
    const f32 d = flat_distance();
    psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, d);
    set_count(kit::add(kit::trunc_w(d / CLOSE_STEP), CLOSE_BASE));
  }
commit:
  KIT_LABEL(0x09d1c46c);
  reg(R_A0) = reg(R_S2);
  KIT_LABEL(0x09d1c470);  // em20_commit_group3: the change to (3, sub)
  reg(R_A1) = 3;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL(0x09d1c478, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c498 em20_start_group4: a0 the actor, a1 the sub, a2 the mode. Subs 11 to 24 run a case
// block (0x09d1c4f0 .. 0x09d1c598, by the overlay's table) with the actor in a0 and the work
// block in a1; every block and every other sub commit through 0x09d1c5a0, which loads the actor
// for the commit 0x09d1c5a4 (em20_commit_group4); its exit 0x09d1c5b4 restores the saved
// registers and releases the 16 bytes.
constexpr kit::frame_layout EM20_START_GROUP4_FRAME{
    G4_FRAME, {{R_RA, RA_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em20_start_group4, inner(0x09d1c4f0), inner(0x09d1c500), inner(0x09d1c514), inner(0x09d1c524),
            inner(0x09d1c534), inner(0x09d1c544), inner(0x09d1c554), inner(0x09d1c568), inner(0x09d1c578),
            inner(0x09d1c588), inner(0x09d1c598), inner(0x09d1c5a0), inner(0x09d1c5a4), resume(0x09d1c5b4));
KIT_BODY(em20_start_group4) {
  KIT_BEGIN(em20_start_group4);
  KIT_FRAME_OPEN(EM20_START_GROUP4_FRAME);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = reg(R_A2);
  reg(R_A1) = kit::add(reg(R_A0), WORK_BLOCK);
  psp_store_float(actor() + GAME_ACTOR_MOTION_SPEED, NORMAL_SPEED);
  if (kit::sub(reg(R_S1) & 0xFFFF, EM20_GROUP4_STARTS_FIRST) >= EM20_GROUP4_STARTS_COUNT) goto commit;
  KIT_JUMP(psp_load_u32(EM20_GROUP4_STARTS + 4 * kit::sub(reg(R_S1) & 0xFFFF, EM20_GROUP4_STARTS_FIRST)));

#define EM20_G4_BLOCK(LABEL, N, ROUTINE) \
  KIT_LABEL(LABEL);                      \
  KIT_CALL_NOADDR(N, ROUTINE);           \
  goto commit
  EM20_G4_BLOCK(0x09d1c4f0, 1, game_task::actor_gauge2_end);
  KIT_LABEL(0x09d1c500);  // block 2
  psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, 50);
  KIT_CALL_NOADDR(2, game_task::actor_gauge_dispatch);
  goto commit;
  EM20_G4_BLOCK(0x09d1c514, 3, game_task::actor_gauge2_end);
  EM20_G4_BLOCK(0x09d1c524, 4, game_task::actor_gauge2_raise_threshold);
  EM20_G4_BLOCK(0x09d1c534, 5, game_task::actor_gauge0_raise_threshold);
  EM20_G4_BLOCK(0x09d1c544, 6, game_task::actor_gauge1_raise_threshold);
  KIT_LABEL(0x09d1c554);  // block 7: the indexed reactions off, the level step
  psp_store_u8(actor() + EM20_MONSTER_REACT_SWITCH, 0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(7, game_task::actor_update_1908);
  goto commit;
  EM20_G4_BLOCK(0x09d1c568, 8, game_task::actor_gauge3_end);
  EM20_G4_BLOCK(0x09d1c578, 9, game_task::actor_gauge3_end);
  EM20_G4_BLOCK(0x09d1c588, 10, game_task::actor_gauge3_raise_threshold);
  EM20_G4_BLOCK(0x09d1c598, 11, game_task::actor_gauge_dispatch);
#undef EM20_G4_BLOCK
commit:
  KIT_LABEL(0x09d1c5a0);  // block 12
  reg(R_A0) = reg(R_S2);
  KIT_LABEL(0x09d1c5a4);  // em20_commit_group4: the change to (4, sub)
  reg(R_A1) = 4;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL(0x09d1c5ac, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em20
