// Family 4's per-frame update up to its reaction: the frame's bookkeeping (timers, state flags,
// the kind-61 part positions, the kind-89 sound, the per-area adjustments), the vitals step and
// the jump to the reaction block of its code; and the action-group switch that the update's tail
// runs. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/resident_family_4/fam4_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family4_actor.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using namespace fam4;
u32& reg(int r) { return kit::reg(r); }

// The update's 32-byte frame, kept by the reaction blocks and released by the tail: s0 (the
// family block) +0, s1 +4, s2 (the actor) +8, ra +12, the vitals' status byte +28.
constexpr u32 FRAME = 32, S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, RA_SLOT = 12, STATUS_SLOT = 28;
constexpr u32 REACTION_COUNT = 19;
constexpr u32 GROUP_COUNT = 8;
constexpr u32 GROUP_FRAME = 16, GROUP_RA = 12;
constexpr u32 VISIBLE_BIT = 0x8000, RAGE_BIT = 0x20;  // in the motion flags +1592
constexpr u32 PART_POINT_CHECK = 4;
constexpr u32 CHECKED_EVENT = 4;  // in the events byte +1211

// The actor's id as the area's first variant names it: the id itself unless the check table marks
// it for the other variant and the map gives it a counterpart.
u32 first_variant_id(u32 id) {
  id &= 0xFFFF;
  if (id == AREA_NONE) return id;
  if (psp_load_u16(AREA_SIDE_TABLE + 2 * id) == 0) return id;
  const u32 alt = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * id);
  return alt == AREA_NONE ? id : alt;
}
bool state_flags_a(u32 actor) {
  if (kind_52_85(actor)) return true;
  if (kind_of(actor) != 53 && kind_of(actor) != 89) return false;
  const u32 id = first_variant_id(psp_load_u16(actor + GAME_ACTOR_AREA));
  return id == 246 || id == 245 || id == 240 || id == 239;
}
bool keeps_status_flags(u32 actor) {
  const u32 group = psp_load_u8(actor + GAME_ACTOR_ACTION_SET);
  const u32 sub = psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER);
  return (group == 0 && sub == 2) || (group == 2 && (sub == 8 || sub == 9 || sub == 11));
}
// The area code: the map's halfword for the GameState's area selector, the selector itself where
// the map has none; its low byte.
u32 area_code() {
  const u32 selector = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
  const u32 mapped = psp_load_u16(MAP_VARIANT_TABLE + 2 * selector);
  return (mapped == 0xFFFF ? selector : mapped) & 0xFF;
}
// What the per-area adjustment calls, as bits: 1 adjust_1172, 2 adjust_1172_1324, 4 kind flags,
// 8 byte_1350.
u32 area_calls(u32 actor) {
  const u32 code = area_code();
  if (kind_51_84(actor)) {
    if (code == 27 || code == 3) return 8;
    if (code == 11) return 1 | 8;
    return 0;
  }
  if (!kind_52_85(actor)) return 0;
  if (code == 31 || code == 30 || code == 26 || code == 4) return 2 | 8;
  if (code == 22) return 2;
  if (code == 10 || code == 9) return 1;
  if (code == 6) return 2 | 4 | 8;
  return 0;
}
void pair_args(u32 group, u32 sub) {
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = group;
  reg(R_A2) = sub;
}

}  // namespace

#define FAM4_ON_S2(n, F)             \
  do {                               \
    kit::reg(R_A0) = kit::reg(R_S2); \
    KIT_CALL_NOADDR(n, F);           \
  } while (0)

// 0x09b3ffe8 fam4_frame_update: a0 = actor. The family-4 actor's update: the frame's bookkeeping,
// the vitals step and its reaction block, then the tail that runs the action and returns.
KIT_ENTRIES(fam4_frame_update, resume(0x09b40338), inner(0x09b40348));
KIT_BODY(fam4_frame_update) {
  KIT_BEGIN(fam4_frame_update);
  kit::frame_open(FRAME);
  kit::save(R_S0, S0_SLOT);
  kit::save(R_S1, S1_SLOT);
  kit::save(R_S2, S2_SLOT);
  kit::save(R_RA, RA_SLOT);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), GAME_ACTOR_NEAR_STATE);
  FAM4_ON_S2(1, family4_ramp_update);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_SET) < 5) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_FADE_LEVEL, 255);
    psp_store_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS) | VISIBLE_BIT);
  }
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_AREA_POINT_BLOCK) != 0) psp_store_u16(reg(R_S2) + GAME_ACTOR_SCAN_HOLD, 5);
  if (psp_load_u8(reg(R_S2) + FAMILY4_ACTOR_BYTE_2027) != 0) {
    psp_store_u8(reg(R_S2) + FAMILY4_ACTOR_BYTE_2027, kit::sub(psp_load_u8(reg(R_S2) + FAMILY4_ACTOR_BYTE_2027), 1));
  }
  psp_store_u8(reg(R_S2) + GAME_ACTOR_BYTE_1589, 0);
  FAM4_ON_S2(2, actor_status_tick);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S2)) + GAME_ACTOR_VT_CONTROL_QUERY));
  if ((reg(R_V0) & 0xFF) == 0) {
    if (state_flags_a(reg(R_S2))) {
      FAM4_ON_S2(4, actor_update_state_flags_a);
    } else {
      FAM4_ON_S2(5, actor_update_state_flags_b);
    }
  }
  if (!keeps_status_flags(reg(R_S2))) {
    pair_args(0, 1);
    KIT_CALL_NOADDR(6, actor_status_flag_update);
  }
  FAM4_ON_S2(7, family4_held_state_can_end);
  if (reg(R_V0) == 1) FAM4_ON_S2(8, family4_finish_action);
  pair_args(0, 24);
  KIT_CALL_NOADDR(9, eboot::actor_byte_pair_equals);
  if (reg(R_V0) != 0) {
    reg(R_S1) = psp_load_u8(reg(R_S2) + GAME_ACTOR_AREA_POINT_BLOCK);
    psp_store_u8(reg(R_S2) + GAME_ACTOR_AREA_POINT_BLOCK, 0);
  }
  if (kind_of(reg(R_S2)) == 61) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = kit::add(reg(R_S2), FAMILY4_ACTOR_POINTER_ENTRY);
    KIT_CALL_NOADDR(10, actor_find_area_point);
    if ((reg(R_V0) & 0xFF) != 0 && psp_load_u8(reg(R_S2) + GAME_ACTOR_AREA_POINT_BLOCK) == 0 &&
        psp_load_u8(reg(R_S2) + GAME_ACTOR_FRAME_MARK) == 0) {
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = PART_POINT_CHECK;
      KIT_CALL_NOADDR(11, actor_flag_level_reached);
      if ((reg(R_V0) & 0xFF) == 0) {
        psp_store_u8(reg(R_S2) + GAME_ACTOR_EVENTS_PENDING, psp_load_u8(reg(R_S2) + GAME_ACTOR_EVENTS_PENDING) | CHECKED_EVENT);
        psp_store_u8(reg(R_S2) + GAME_ACTOR_ACTION_END_FLAG, 1);
        goto sound;
      }
    }
    pair_args(0, 24);
    KIT_CALL_NOADDR(12, eboot::actor_byte_pair_equals);
    if (reg(R_V0) != 0) psp_store_u8(reg(R_S2) + GAME_ACTOR_AREA_POINT_BLOCK, reg(R_S1));
  }
sound:
  FAM4_ON_S2(13, f4a_kind89_flag_test);
  reg(R_A1) = reg(R_V0) == 1 ? 1 : 0;
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(14, actor_periodic_sound_step);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_HOLD_MARK_B) != 1 &&
      (psp_load_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS) & RAGE_BIT) == 0) {
    reg(R_S1) = area_calls(reg(R_S2));  // the calls to make, kept past them
    if (reg(R_S1) & 1) FAM4_ON_S2(15, actor_adjust_1172_by_kind);
    if (reg(R_S1) & 2) FAM4_ON_S2(16, actor_adjust_1172_1324_by_kind);
    if (reg(R_S1) & 4) FAM4_ON_S2(17, actor_kind_flags_1323_update);
    if (reg(R_S1) & 8) FAM4_ON_S2(18, actor_update_byte_1350);
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = kit::add(reg(R_SP), STATUS_SLOT);
  KIT_CALL(0x09b40330, actor_update_vitals);
  if ((reg(R_V0) & 0xFF) >= REACTION_COUNT) KIT_TAIL(fam4_frame_update_tail);
  KIT_LABEL(0x09b40348);  // the jump to the reaction block
  KIT_JUMP(psp_load_u32(FAM4_FRAME_UPDATE_REACTIONS + 4 * (reg(R_V0) & 0xFF)));
  KIT_END();
}

#undef FAM4_ON_S2

// 0x09b416e0 actor_run_action_group: a0 = actor. Runs one frame of the actor's action: the group
// byte +664 picks the group's entry, which runs the group's sub-action switch.
KIT_ENTRIES(actor_run_action_group, inner(0x09b41724), inner(0x09b41734), inner(0x09b41744), inner(0x09b41754),
            inner(0x09b41764), inner(0x09b41774), inner(0x09b41784), inner(0x09b41794), inner(0x09b4179c),
            inner(0x09b417a0));
KIT_BODY(actor_run_action_group) {
  KIT_BEGIN(actor_run_action_group);
  kit::frame_open(GROUP_FRAME);
  kit::save(R_RA, GROUP_RA);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) >= GROUP_COUNT) {
    kit::restore(R_RA, GROUP_RA);
    goto release;
  }
  KIT_JUMP(psp_load_u32(FAM4_FRAME_UPDATE_GROUPS + 4 * psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET)));
  KIT_LABEL(0x09b41724);  // group 0
  KIT_CALL_NOADDR(1, family4_dispatch_actions_a);
  goto leave;
  KIT_LABEL(0x09b41734);  // group 1
  KIT_CALL_NOADDR(2, family4_dispatch_actions_b);
  goto leave;
  KIT_LABEL(0x09b41744);  // group 2
  KIT_CALL_NOADDR(3, family4_dispatch_actions_c);
  goto leave;
  KIT_LABEL(0x09b41754);  // group 3
  KIT_CALL_NOADDR(4, actor_sub_action_dispatch_60);
  goto leave;
  KIT_LABEL(0x09b41764);  // group 4
  KIT_CALL_NOADDR(5, actor_sub_action_dispatch_34);
  goto leave;
  KIT_LABEL(0x09b41774);  // group 5
  KIT_CALL_NOADDR(6, actor_sub_action_dispatch_5);
  goto leave;
  KIT_LABEL(0x09b41784);  // group 6
  KIT_CALL_NOADDR(7, actor_sub_action_dispatch_11);
  goto leave;
  KIT_LABEL(0x09b41794);  // group 7 runs on into the exit
  KIT_CALL(0x09b41794, fam4_group7_dispatch);  // resumes at actor_run_action_group_exit
leave:
  kit::restore(R_RA, GROUP_RA);
release:
  KIT_LABEL(0x09b417a0);  // actor_run_action_group_ret
  kit::frame_close(GROUP_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
