// The em59 monster's per-frame update: the actor core's status and state steps, the class step,
// the frame's hits turned into a reaction (a change of action chosen through the overlay's
// reaction and part tables), the special and leave rules of action group 6, the action dispatch
// (twice when the action changed), the sub-state step and the fade of the model's opacity. The
// reactions are continuations in the update's frame. Main thread only, while em59 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_flight.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/em59_monster.h"
#include "game_records/em59/globals.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

// 32-byte frame: ra +12, s1 (the monster) +8, s0 (its own block) +4, the vitals' status byte +16
// (its slot chosen here).
constexpr u32 FRAME = 32, STATUS_SLOT = 16;
constexpr u32 SKIP_CLASS_STEP = 1, SKIP_CLASS_MOTION_FLAG = 0x20;
constexpr u32 NO_CLASS = 0xFFFF;
constexpr u32 REACTION_CODES = 19, PART_CODES = 7;
constexpr u32 HEAVY_LEVEL = 2;
constexpr u32 REACT_MODE = 2;
constexpr u32 SPECIAL_SETUP = 10415, SPECIAL_FLAG = 341, SPECIAL_AREA = 36;
constexpr u32 NO_AREA = 0xFFFF;
constexpr u32 OPAQUE = 255, ALMOST_OPAQUE = 254;

u32 group_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_ACTION_SET); }
u32 index_of(u32 m) { return psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER); }
bool current(u32 m, u32 g, u32 i) { return group_of(m) == g && index_of(m) == i; }
bool airborne(u32 m) { return psp_load_u8(m + GAME_ACTOR_GROUND) == MOVING; }
bool in_current_area(u32 m) { return psp_load_u16(m + GAME_ACTOR_AREA) == psp_load_u16(game_state() + GAME_STATE_AREA_ID); }
u32 query_of(u32 m) { return geometry::virtual_of(m, EM59_MONSTER_VT_MODE_QUERY); }
u32 part_level(u32 m, u32 k) { return psp_load_u8(kit::add(m + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, kit::mul(8, k))); }

// The area number +666 after the area tables' remap: the counterpart of an area whose side differs
// from the one the zone set's variant gives, unless none is named.
u32 remapped_area(u32 m) {
  u32 a = psp_load_u16(m + GAME_ACTOR_AREA);
  if (a == NO_AREA) return a;
  const u32 w = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  const u32 side = psp_load_u16(kit::add(MAP_VARIANT_TABLE, kit::mul(2, w))) != NO_CLASS ? 1 : 0;
  if (psp_load_u16(AREA_SIDE_TABLE + 2 * a) != side) {
    const u32 r = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * a);
    if (r != NO_AREA) a = r;
  }
  return a;
}

}  // namespace

// The change of action (g, i, 2) of a reaction, on the monster in s1; its call numbered N.
#define EM59_REACT(N, G, I)                                    \
  do {                                                         \
    change_args(reg(R_S1), G, I, REACT_MODE);                  \
    KIT_CALL_TO_NOADDR(N, change_action_of(reg(R_S1)));        \
  } while (0)

// 0x09d248c8 em59_frame_update: a0 the monster. The reactions 0x09d249e4 to 0x09d24e44 are entered
// by the words of the reaction and part tables with s1 = the monster, s0 = its own block (and k
// in a0 for the part reactions; v0 = +640 at 0x09d24ccc, k at 0x09d24de8); every one ends in the
// tail 0x09d24ec4, the only return.
constexpr kit::frame_layout EM59_FRAME_UPDATE_FRAME{
    FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em59_frame_update, inner(0x09d249e4), inner(0x09d24a30), inner(0x09d24a74), inner(0x09d24ae0),
            inner(0x09d24b48), inner(0x09d24bac), inner(0x09d24bd0), inner(0x09d24c48), inner(0x09d24cc8),
            inner(0x09d24ccc), inner(0x09d24d2c), inner(0x09d24d88), inner(0x09d24de4), inner(0x09d24de8),
            inner(0x09d24e44), inner(0x09d24ec4));
KIT_BODY(em59_frame_update) {
  KIT_BEGIN(em59_frame_update);
  KIT_FRAME_OPEN(EM59_FRAME_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM59_MONSTER_OWN_BLOCK);
  KIT_CALL_NOADDR(1, game_task::actor_status_tick);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, game_task::actor_update_state_flags_a);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_HOLD_MARK_B) != SKIP_CLASS_STEP &&
      (psp_load_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS) & SKIP_CLASS_MOTION_FLAG) == 0) {
    {
      const u32 n = psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER);
      u32 c = psp_load_u16(MAP_VARIANT_TABLE + 2 * n);
      if (c == NO_CLASS) c = n;
      reg(R_V1) = c;
    }
    if (reg(R_V1) == 6 || reg(R_V1) == 2) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(3, game_task::actor_update_byte_1350);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(4, game_task::actor_kind_flags_1323_update);
    } else if (reg(R_V1) == 4) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(5, game_task::actor_update_byte_1350);
    }
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_SP), STATUS_SLOT);
  KIT_CALL_NOADDR(6, game_task::actor_update_vitals);
  if ((reg(R_V0) & 0xFF) >= REACTION_CODES) goto tail;
  KIT_JUMP(psp_load_u32(EM59_REACTIONS + 4 * (reg(R_V0) & 0xFF)));

  KIT_LABEL(0x09d249e4);  // R1: the fade-out, from the air or on the ground
  EM59_REACT(7, 5, airborne(reg(R_S1)) ? 2 : 0);
  goto tail;

  KIT_LABEL(0x09d24a30);  // R2
  if (!current(reg(R_S1), 4, 8)) EM59_REACT(8, 4, 8);
  goto tail;

  KIT_LABEL(0x09d24a74);  // R3
  if (!current(reg(R_S1), 4, 11) && !current(reg(R_S1), 4, 8)) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(9, game_task::actor_reset_step_timer_a);
    EM59_REACT(10, 4, 11);
  }
  goto tail;

  KIT_LABEL(0x09d24ae0);  // R4
  if (!current(reg(R_S1), 0, 20) && !current(reg(R_S1), 4, 8)) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(11, game_task::actor_reset_step_timer_c);
    EM59_REACT(12, 0, 20);
  }
  goto tail;

  KIT_LABEL(0x09d24b48);  // R5: by the index alone, the rest's rise
  if (index_of(reg(R_S1)) == 20) {
    EM59_REACT(13, 0, 24);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
  } else if (index_of(reg(R_S1)) == 18) {
    EM59_REACT(14, 0, 23);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  goto tail;

  KIT_LABEL(0x09d24bac);  // R6
  EM59_REACT(15, 4, 4);
  goto tail;

  KIT_LABEL(0x09d24bd0);  // R7: with the mode flag up and mode 0 only
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(16, em59_mode_flag_test);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(17, em59_state_classifier);
    if ((reg(R_V0) & 0xFF) == 0) EM59_REACT(18, 4, airborne(reg(R_S1)) ? 13 : 12);
  }
  goto tail;

  KIT_LABEL(0x09d24c48);  // R8: with the mode flag up and the class's query answering 0
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(19, em59_mode_flag_test);
  if (reg(R_V0) != 1) goto by_part;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_TO_NOADDR(20, query_of(reg(R_S1)));
  if ((reg(R_V0) & 0xFF) != 0) goto by_part;
  EM59_REACT(21, 4, airborne(reg(R_S1)) ? 13 : 12);
  goto tail;

by_part:
  KIT_LABEL(0x09d24cc8);  // R9: by the body part hit last
  reg(R_V0) = psp_load_u8(reg(R_S1) + GAME_ACTOR_GROUND);
  KIT_LABEL(0x09d24ccc);
  if (reg(R_V0) == MOVING) {
    EM59_REACT(22, 4, 8);
    goto tail;
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(23, game_task::actor_forward_138101);
  reg(R_A0) = psp_load_u8(reg(R_S1) + GAME_ACTOR_RECORDED_PART);
  if (reg(R_A0) < PART_CODES) KIT_JUMP(psp_load_u32(EM59_PART_REACTIONS + 4 * reg(R_A0)));
  goto part_c;

  KIT_LABEL(0x09d24d2c);  // P1
  EM59_REACT(24, 4, part_level(reg(R_S1), reg(R_A0)) >= HEAVY_LEVEL ? 2 : 1);
  goto tail;

  KIT_LABEL(0x09d24d88);  // P2
  EM59_REACT(25, 4, part_level(reg(R_S1), reg(R_A0)) >= HEAVY_LEVEL ? 2 : 0);
  goto tail;

part_c:
  KIT_LABEL(0x09d24de4);  // P3
  reg(R_V0) = reg(R_A0);
  KIT_LABEL(0x09d24de8);
  EM59_REACT(26, 4, part_level(reg(R_S1), reg(R_V0)) >= HEAVY_LEVEL ? 3 : 1);
  goto tail;

  KIT_LABEL(0x09d24e44);  // R10
  if (!current(reg(R_S1), 4, 8) && !current(reg(R_S1), 4, 5)) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(27, game_task::actor_reset_step_timer_b);
    EM59_REACT(28, 4, 5);
  }

tail:
  KIT_LABEL(0x09d24ec4);  // the tail: the rules of group 6, the dispatch, the sub-state and the fade
  if (psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == SPECIAL_SETUP) {
    reg(R_A0) = game_state();
    reg(R_A1) = SPECIAL_FLAG;
    KIT_CALL_NOADDR(29, eboot::progress_flag_test);
    if (reg(R_V0) == 0) {
      if (remapped_area(reg(R_S1)) == SPECIAL_AREA && in_current_area(reg(R_S1)) &&
          psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 1 && group_of(reg(R_S1)) != 6) {
        change_args(reg(R_S1), 6, 0, 1);
        KIT_CALL_TO_NOADDR(30, change_action_of(reg(R_S1)));
      }
      goto dispatch;
    }
  }
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(31, eboot::record_mode46_check);
  if (reg(R_V0) != 0 && group_of(reg(R_S1)) != 6 && group_of(reg(R_S1)) != 5) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_END_FLAG, 0);
    if (airborne(reg(R_S1))) {
      change_args(reg(R_S1), 6, 2, 0);
      KIT_CALL_TO_NOADDR(32, change_action_of(reg(R_S1)));
    } else {
      if (in_current_area(reg(R_S1))) {
        reg(R_A0) = psp_load_u32(CAMERA_PTR);
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(33, eboot::camera_actor_request);
      }
      change_args(reg(R_S1), 6, 1, 0);
      KIT_CALL_TO_NOADDR(34, change_action_of(reg(R_S1)));
    }
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(35, game_task::actor_init_counter_1912);
dispatch:
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(36, game_task::actor_set_byte_1555);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(37, em59_action_dispatch);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(38, em59_action_dispatch);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  if (group_of(reg(R_S1)) == 2 && kit::sext8(psp_load_u8(reg(R_S1) + EM59_MONSTER_CRUISE_FLAG)) == 1) {
    psp_store_u8(reg(R_S1) + GAME_ACTOR_HIT_LOCKOUT, 2);
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(39, em59_substate_step);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_TO_NOADDR(40, query_of(reg(R_S1)));
  psp_store_u8(reg(R_S1) + GAME_ACTOR_PART_LEVEL_FLAG, (reg(R_V0) & 0xFF) == 1 ? 1 : 0);
  if (group_of(reg(R_S1)) == 5) {
    psp_store_u8(reg(R_S1) + EM59_MONSTER_FADE_LEVEL, OPAQUE);
  } else {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_TO_NOADDR(41, query_of(reg(R_S1)));
    psp_store_u8(reg(R_S1) + EM59_MONSTER_FADE_TARGET, (reg(R_V0) & 0xFF) == 1 ? 0 : OPAQUE);
    {
      const u32 target = psp_load_u8(reg(R_S1) + EM59_MONSTER_FADE_TARGET);
      const u32 level = psp_load_u8(reg(R_S1) + EM59_MONSTER_FADE_LEVEL);
      const u32 d = static_cast<u32>(kit::as_signed(kit::sub(target, level)) / 10);
      psp_store_u8(reg(R_S1) + EM59_MONSTER_FADE_LEVEL, (d == 0 ? target : kit::add(level, d)) & 0xFF);
    }
    psp_store_u8(reg(R_S1) + GAME_ACTOR_FADE_LEVEL,
                 psp_load_u8(reg(R_S1) + EM59_MONSTER_FADE_LEVEL) == OPAQUE ? OPAQUE : ALMOST_OPAQUE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
