// Family 4's per-frame update: the frame's bookkeeping (timers, state flags, the kind-61 part
// positions, the kind-89 sound, the per-area adjustments), the vitals step, the reaction block of
// its code, which picks the actor's next action from its kind, action pair and state bytes (every
// change with mode 2), and the tail: the entrance into group 6 for three game events, the action's
// run (a second time when it changed), the after-effects of +1555 and the return. The blocks and
// the tail are inner entries of the update and run in its 32-byte frame with the actor in s2. Also
// the action-group switch that the tail runs. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game/game_task/resident_family_4/fam4_steps.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family4_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using namespace fam4;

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

constexpr u32 PART_COUNT = 8;

u32 actor() { return reg(R_S2); }
u32 group() { return psp_load_u8(actor() + GAME_ACTOR_ACTION_SET); }
u32 sub() { return psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER); }
bool pair_is(u32 g, u32 s) { return group() == g && sub() == s; }
bool special_down() { return psp_load_u8(actor() + GAME_ACTOR_SPECIAL_DOWN) != 0; }
bool enraged() { return (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & RAGE_BIT) != 0; }
u32 part_counter(u32 part) {
  return psp_load_u8(actor() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * part + ACTOR_DAMAGE_GAUGE_BREAKS);
}
// The sum of the eight part counters, as a signed halfword.
s32 part_total() {
  u32 total = 0;
  for (u32 part = 0; part < PART_COUNT; ++part) total = kit::add(total, part_counter(part));
  return kit::as_signed(kit::sext16(total));
}
u32 recorded_part() { return psp_load_u8(actor() + GAME_ACTOR_RECORDED_PART); }

// The entrance into group 6 for the three game events: the event and the progress flag that ends
// it; the actor id it is for and the sub-action it enters.
struct Entrance {
  u32 event, flag;
};
bool entrance_for(u32 kind, Entrance& e) {
  const u32 event = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA);
  if (event == 10510 && (kind == 53 || kind == 89)) {
    e = {event, 342};
  } else if (event == 10302 && (kind == 51 || kind == 84 || kind == 61)) {
    e = {event, 330};
  } else if (event == 10111 && (kind == 52 || kind == 85)) {
    e = {event, 327};
  } else {
    return false;
  }
  return true;
}
u32 entrance_id(u32 event) {
  if (event == 10510) return 90;
  return event == 10302 ? 97 : 4;
}
u32 entrance_sub(u32 event) {
  if (event == 10510) return kit::sext16(psp_load_u16(actor() + GAME_ACTOR_SIZE_VARIANT)) != 0 ? 10 : 9;
  return event == 10302 ? 3 : 2;
}

}  // namespace

// The actor's change to (GROUP, SUB) with mode 2.
#define FAM4_REACT(n, GROUP, SUB)                                                     \
  do {                                                                                \
    kit::reg(R_A0) = kit::reg(R_S2);                                                  \
    kit::reg(R_A1) = (GROUP);                                                         \
    kit::reg(R_A2) = (SUB);                                                           \
    kit::reg(R_A3) = 2;                                                               \
    KIT_CALL_TO_NOADDR(n, ::game::game_task::fam4::change_action_of(kit::reg(R_S2))); \
  } while (0)
// 0x09b3ffe8 fam4_frame_update: a0 = actor. The family-4 actor's update: the frame's bookkeeping,
// the vitals step and its reaction block, then the tail that runs the action and returns.
constexpr kit::frame_layout FAM4_FRAME_UPDATE_FRAME{
    FRAME, {{R_S0, S0_SLOT}, {R_S1, S1_SLOT}, {R_S2, S2_SLOT}, {R_RA, RA_SLOT}}};
KIT_ENTRIES(fam4_frame_update, resume(0x09b40338), inner(0x09b40348), inner(0x09b40568), inner(0x09b40620),
            inner(0x09b40744), inner(0x09b40788), inner(0x09b408f8), inner(0x09b409e4), inner(0x09b40b20),
            inner(0x09b40c68), inner(0x09b40c8c), inner(0x09b41070), inner(0x09b41110), inner(0x09b4113c),
            inner(0x09b4124c));
KIT_BODY(fam4_frame_update) {
  KIT_BEGIN(fam4_frame_update);
  KIT_FRAME_OPEN(FAM4_FRAME_UPDATE_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), FAMILY4_ACTOR_FAMILY_BLOCK);
  KIT_CALL_NOADDR_WITH(1, family4_ramp_update, kit::reg(R_S2));
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_SET) < 5) {
    psp_store_u8(reg(R_S2) + GAME_ACTOR_FADE_LEVEL, 255);
    psp_store_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS) | VISIBLE_BIT);
  }
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_AREA_POINT_BLOCK) != 0) psp_store_u16(reg(R_S2) + GAME_ACTOR_SCAN_HOLD, 5);
  if (psp_load_u8(reg(R_S2) + FAMILY4_ACTOR_SOUND_COOLDOWN) != 0) {
    psp_store_u8(reg(R_S2) + FAMILY4_ACTOR_SOUND_COOLDOWN, kit::sub(psp_load_u8(reg(R_S2) + FAMILY4_ACTOR_SOUND_COOLDOWN), 1));
  }
  psp_store_u8(reg(R_S2) + GAME_ACTOR_BYTE_1589, 0);
  KIT_CALL_NOADDR_WITH(2, actor_status_tick, kit::reg(R_S2));
  reg(R_A0) = reg(R_S2);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S2)) + GAME_ACTOR_VT_CONTROL_QUERY));
  if ((reg(R_V0) & 0xFF) == 0) {
    if (state_flags_a(reg(R_S2))) {
      KIT_CALL_NOADDR_WITH(4, actor_update_state_flags_a, kit::reg(R_S2));
    } else {
      KIT_CALL_NOADDR_WITH(5, actor_update_state_flags_b, kit::reg(R_S2));
    }
  }
  if (!keeps_status_flags(reg(R_S2))) {
    pair_args(0, 1);
    KIT_CALL_NOADDR(6, actor_status_flag_update);
  }
  KIT_CALL_NOADDR_WITH(7, family4_held_state_can_end, kit::reg(R_S2));
  if (reg(R_V0) == 1) KIT_CALL_NOADDR_WITH(8, family4_finish_action, kit::reg(R_S2));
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
  KIT_CALL_NOADDR_WITH(13, f4a_kind89_flag_test, kit::reg(R_S2));
  reg(R_A1) = reg(R_V0) == 1 ? 1 : 0;
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(14, actor_periodic_sound_step);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_HOLD_MARK_B) != 1 &&
      (psp_load_u32(reg(R_S2) + GAME_ACTOR_MOTION_FLAGS) & RAGE_BIT) == 0) {
    reg(R_S1) = area_calls(reg(R_S2));  // the calls to make, kept past them
    if (reg(R_S1) & 1) KIT_CALL_NOADDR_WITH(15, actor_adjust_1172_by_kind, kit::reg(R_S2));
    if (reg(R_S1) & 2) KIT_CALL_NOADDR_WITH(16, actor_adjust_1172_1324_by_kind, kit::reg(R_S2));
    if (reg(R_S1) & 4) KIT_CALL_NOADDR_WITH(17, actor_kind_flags_1323_update, kit::reg(R_S2));
    if (reg(R_S1) & 8) KIT_CALL_NOADDR_WITH(18, actor_update_byte_1350, kit::reg(R_S2));
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = kit::add(reg(R_SP), STATUS_SLOT);
  KIT_CALL(0x09b40330, actor_update_vitals);
  if ((reg(R_V0) & 0xFF) >= REACTION_COUNT) goto tail;
  KIT_LABEL(0x09b40348);  // the jump to the reaction block
  KIT_JUMP(psp_load_u32(FAM4_FRAME_UPDATE_REACTIONS + 4 * (reg(R_V0) & 0xFF)));

  // 0x09b40568 fam4_reaction_to_group5: to group 5: sub-action 1 when down, 2 with +1555 set, 3 in the
  // air (+640 = 2), else 0.
  KIT_LABEL(0x09b40568);
  if (special_down()) {
    FAM4_REACT(19, 5, 1);
  } else {
    KIT_CALL_NOADDR_WITH(20, family4_flag_1555_is_set, kit::reg(R_S2));
    if ((reg(R_V0) & 0xFF) == 1) {
      FAM4_REACT(21, 5, 2);
    } else if (psp_load_u8(actor() + GAME_ACTOR_GROUND) == 2) {
      FAM4_REACT(22, 5, 3);
    } else {
      FAM4_REACT(23, 5, 0);
    }
  }
  goto tail;

  // 0x09b40620 fam4_reaction_to_4_5: unless down: (4, 24) for kind 53 calm and kind 89 enraged
  // without a gauge code; otherwise the countdown and slots are set and (4, 25) or (4, 5) follows.
  KIT_LABEL(0x09b40620);
  if (special_down()) goto done_0620;
  if (psp_load_u8(actor() + GAME_ACTOR_GAUGE_CODE) == 0 &&
      ((kind_of(actor()) == 53 && !enraged()) || (kind_of(actor()) == 89 && enraged()))) {
    FAM4_REACT(24, 4, 24);
    goto done_0620;
  }
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(reg(R_SP), STATUS_SLOT);
  KIT_CALL_NOADDR(25, actor_gauge_1914_set);
  KIT_CALL_NOADDR_WITH(26, actor_set_slot_triple, kit::reg(R_S2));
  KIT_CALL_NOADDR_WITH(27, f4a_kind52_85_variant_test, kit::reg(R_S2));
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_REACT(28, 4, 25);
  } else {
    FAM4_REACT(29, 4, 5);
  }
done_0620:
  goto tail;

  // 0x09b40744 fam4_reaction_to_4_7: to (4, 7) unless already there.
  KIT_LABEL(0x09b40744);
  if (!pair_is(4, 7)) FAM4_REACT(30, 4, 7);
  goto tail;

  // 0x09b40788 fam4_reaction_to_4_4: down, to the down hold that matches the current action (30 from
  // 29, 27 from 25 and 26, else 9); otherwise to (4, 4). Each with a fresh step timer.
  KIT_LABEL(0x09b40788);
  if (pair_is(4, 9) || pair_is(4, 27)) goto done_0788;
  if (special_down()) {
    KIT_CALL_NOADDR_WITH(31, actor_reset_step_timer_a, kit::reg(R_S2));
    if (pair_is(4, 29)) {
      FAM4_REACT(32, 4, 30);
    } else if (pair_is(4, 25) || pair_is(4, 26)) {
      FAM4_REACT(33, 4, 27);
    } else {
      FAM4_REACT(34, 4, 9);
    }
  } else if (!pair_is(4, 4) && !pair_is(4, 7)) {
    KIT_CALL_NOADDR_WITH(35, actor_reset_step_timer_a, kit::reg(R_S2));
    FAM4_REACT(36, 4, 4);
  }
done_0788:
  goto tail;

  // 0x09b408f8 fam4_reaction_to_0_37: down or held, to group 6's waits (0 or 1); otherwise to (0, 37).
  KIT_LABEL(0x09b408f8);
  KIT_CALL_NOADDR_WITH(37, actor_test_bytes_1520_1522, kit::reg(R_S2));
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(38, actor_reset_step_timer_e, kit::reg(R_S2));
    KIT_CALL_NOADDR_WITH(39, actor_kind_hp_fraction, kit::reg(R_S2));
    if (special_down()) {
      FAM4_REACT(40, 6, 0);
      goto done_08f8;
    }
    if (psp_load_u8(actor() + GAME_ACTOR_COUNTER_1522) != 0) {
      FAM4_REACT(41, 6, 1);
      goto done_08f8;
    }
  }
  if (!pair_is(0, 37) && !pair_is(4, 7)) {
    KIT_CALL_NOADDR_WITH(42, actor_reset_step_timer_e, kit::reg(R_S2));
    FAM4_REACT(43, 0, 37);
  }
done_08f8:
  goto tail;

  // 0x09b409e4 fam4_reaction_to_0_5: down, to the group-0 reaction that matches the current action
  // (45 from (4, 29), 44 from (4, 25) and (4, 26), else 19); otherwise to (0, 5).
  KIT_LABEL(0x09b409e4);
  if (special_down()) {
    KIT_CALL_NOADDR_WITH(44, actor_reset_step_timer_c, kit::reg(R_S2));
    if (pair_is(4, 29)) {
      FAM4_REACT(45, 0, 45);
    } else if (pair_is(4, 25) || pair_is(4, 26)) {
      FAM4_REACT(46, 0, 44);
    } else {
      FAM4_REACT(47, 0, 19);
    }
  } else if (!pair_is(0, 5) && !pair_is(4, 7)) {
    KIT_CALL_NOADDR_WITH(48, actor_reset_step_timer_c, kit::reg(R_S2));
    FAM4_REACT(49, 0, 5);
  }
  goto tail;

  // 0x09b40b20 fam4_reaction_advance: marks a new action, then moves the sub-action on by the
  // sub-action alone.
  KIT_LABEL(0x09b40b20);
  KIT_CALL_NOADDR_WITH(50, actor_begin_action, kit::reg(R_S2));
  if (sub() == 45) {
    FAM4_REACT(51, 4, 33);
  } else if (sub() == 44) {
    FAM4_REACT(52, 4, 32);
  } else if (sub() == 36) {
    FAM4_REACT(53, 4, 19);
  } else if (sub() == 19) {
    FAM4_REACT(54, 4, 11);
  } else if (sub() == 37) {
    FAM4_REACT(55, 0, 38);
  } else if (sub() == 5) {
    FAM4_REACT(56, 0, 4);
  } else if (sub() == 3) {
    FAM4_REACT(57, 0, 26);
  }
  goto tail;

  // 0x09b40c68 fam4_reaction_to_4_20: to (4, 20).
  KIT_LABEL(0x09b40c68);
  FAM4_REACT(58, 4, 20);
  goto tail;

  // 0x09b40c8c fam4_reaction_to_group4_parts: to the group-4 reaction of the part that was hit (+646),
  // by the kind, the part counters and the actor's query.
  KIT_LABEL(0x09b40c8c);
  KIT_CALL_NOADDR_WITH(59, actor_apply_1910_requests, kit::reg(R_S2));
  if (psp_load_u8(actor() + GAME_ACTOR_GROUND) == 2) {
    FAM4_REACT(60, 4, 7);
    goto done_0c8c;
  }
  KIT_CALL_NOADDR_WITH(61, family4_kind_is_52_62_85, kit::reg(R_S2));
  if ((reg(R_V0) & 0xFF) == 1) {
    if (kind_52_85(actor()) && recorded_part() == 4 && part_counter(4) >= 2) {
      reg(R_A0) = actor();
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(62, family4_flag_byte_is_clear);
      if ((reg(R_V0) & 0xFF) == 1) {
        FAM4_REACT(63, 4, 22);
        goto done_0c8c;
      }
      reg(R_A0) = actor();
      reg(R_A1) = 2;
      KIT_CALL_NOADDR(64, family4_flag_byte_is_clear);
      if ((reg(R_V0) & 0xFF) == 1) {
        FAM4_REACT(65, 4, 23);
        goto done_0c8c;
      }
      reg(R_A0) = actor();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(66, family4_flag_byte_is_clear);
      if ((reg(R_V0) & 0xFF) == 1) {
        FAM4_REACT(67, 4, 21);
        goto done_0c8c;
      }
    }
    if (part_total() < 4) {
      FAM4_REACT(68, 4, 0);
    } else if (recorded_part() == 3) {
      FAM4_REACT(69, 4, 3);
    } else if (recorded_part() == 2) {
      FAM4_REACT(70, 4, 2);
    } else if (recorded_part() == 0) {
      reg(R_A0) = actor();
      KIT_CALL_TO_NOADDR(71, psp_load_u32(psp_load_u32(actor()) + GAME_ACTOR_VT_CONTROL_QUERY));
      if ((reg(R_V0) & 0xFF) == 0) {
        FAM4_REACT(72, 4, 18);
      } else {
        FAM4_REACT(73, 4, 1);
      }
    } else {
      FAM4_REACT(74, 4, 1);
    }
    goto done_0c8c;
  }
  reg(R_A0) = actor();
  KIT_CALL_TO_NOADDR(75, psp_load_u32(psp_load_u32(actor()) + GAME_ACTOR_VT_CONTROL_QUERY));
  if ((reg(R_V0) & 0xFF) == 0 && part_total() < 4) {
    FAM4_REACT(76, 4, 0);
  } else if (recorded_part() == 2) {
    FAM4_REACT(77, 4, 2);
  } else if (recorded_part() == 1) {
    FAM4_REACT(78, 4, 3);
  } else {
    FAM4_REACT(79, 4, 1);
  }
done_0c8c:
  goto tail;

  // 0x09b41070 fam4_reaction_kind61_to_4_0: kind 61 on the ground goes to (4, 0); kinds 52 and 85 in
  // action (3, 10) with +1153 at 1 call their slot +248.
  KIT_LABEL(0x09b41070);
  if (kind_of(actor()) == 61) {
    if (psp_load_u8(actor() + GAME_ACTOR_GROUND) == 0) {
      psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
      FAM4_REACT(80, 4, 0);
    }
  } else if (kind_52_85(actor())) {
    if (pair_is(3, 10) && psp_load_u8(actor() + GAME_ACTOR_PART_LEVEL_FLAG) == 1) {
      reg(R_A0) = actor();
      KIT_CALL_TO_NOADDR(81, psp_load_u32(psp_load_u32(actor()) + GAME_ACTOR_VT_METHOD_248));
    }
  }
  goto tail;

  // 0x09b41110 fam4_reaction_to_4_16: to (4, 16) with a fresh step timer.
  KIT_LABEL(0x09b41110);
  KIT_CALL_NOADDR_WITH(82, actor_reset_step_timer_d, kit::reg(R_S2));
  FAM4_REACT(83, 4, 16);
  goto tail;

  // 0x09b4113c fam4_reaction_to_4_12_13: down, to (4, 14); otherwise to the turn toward the throw
  // direction +864, (4, 13) within half a turn ahead, else (4, 12). The update's tail follows it.
  KIT_LABEL(0x09b4113c);
  if (pair_is(4, 7) || pair_is(4, 14)) goto tail;
  if (special_down()) {
    KIT_CALL_NOADDR_WITH(84, actor_reset_step_timer_b, kit::reg(R_S2));
    FAM4_REACT(85, 4, 14);
  } else if (!pair_is(4, 12) && !pair_is(4, 13)) {
    KIT_CALL_NOADDR_WITH(86, actor_reset_step_timer_b, kit::reg(R_S2));
    reg(R_V1) = kit::sub(psp_load_u16(actor() + GAME_ACTOR_THROW_ANGLE), psp_load_u32(actor() + GAME_ACTOR_YAW)) & 0xFFFF;
    FAM4_REACT(87, 4, reg(R_V1) < 0x8001 ? 13 : 12);
  }
tail:
  // 0x09b4124c fam4_frame_update_tail: the entrance into group 6, the action's run (twice when it
  // changed), the after-effects of +1555, the pulsing colour, and the update's return.
  KIT_LABEL(0x09b4124c);
  {
    Entrance e{};
    if (!entrance_for(kind_of(actor()), e)) goto count;
    reg(R_S1) = e.event;  // kept past the calls
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = e.flag;
  }
  KIT_CALL_NOADDR(88, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) != 0) goto count;
  if (area_id_remap(psp_load_u16(actor() + GAME_ACTOR_AREA)) != entrance_id(reg(R_S1))) goto count;
  {
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    if (psp_load_u16(state + GAME_STATE_AREA_ID) != psp_load_u16(actor() + GAME_ACTOR_AREA) ||
        psp_load_u8(state + GAME_STATE_SCENE_RUNNING) != 1 || group() == 6) {
      goto run;
    }
  }
  reg(R_A0) = actor();
  reg(R_A1) = 6;
  reg(R_A2) = entrance_sub(reg(R_S1));
  reg(R_A3) = 1;
  KIT_CALL_TO_NOADDR(89, change_action_of(actor()));
  goto run;
count:
  KIT_CALL_NOADDR_WITH(90, actor_countdown_1912_tick, kit::reg(R_S2));
run:
  KIT_CALL_NOADDR_WITH(91, actor_clear_bytes_975_1555, kit::reg(R_S2));
  KIT_CALL_NOADDR_WITH(92, actor_run_action_group, kit::reg(R_S2));
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    KIT_CALL_NOADDR_WITH(93, actor_run_action_group, kit::reg(R_S2));
    psp_store_u8(actor() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  KIT_CALL_NOADDR_WITH(94, family4_flag_1555_is_set, kit::reg(R_S2));
  if ((reg(R_V0) & 0xFF) == 1) {
    psp_store_u8(actor() + GAME_ACTOR_SLOPE_HOLD, 2);
    psp_store_u8(actor() + GAME_ACTOR_ENTRY_REFUSED, 2);
    psp_store_u8(actor() + GAME_ACTOR_HIT_LOCKOUT, 2);
  }
  KIT_CALL_NOADDR_WITH(95, family4_tint_update, kit::reg(R_S2));
  KIT_FRAME_RETURN();

  KIT_END();
}

#undef FAM4_REACT

// 0x09b416e0 actor_run_action_group: a0 = actor. Runs one frame of the actor's action: the group
// byte +664 picks the group's entry, which runs the group's sub-action switch.
constexpr kit::frame_layout ACTOR_RUN_ACTION_GROUP_FRAME{GROUP_FRAME, {{R_RA, GROUP_RA}}};
KIT_ENTRIES(actor_run_action_group, inner(0x09b41724), inner(0x09b41734), inner(0x09b41744), inner(0x09b41754),
            inner(0x09b41764), inner(0x09b41774), inner(0x09b41784), inner(0x09b41794), inner(0x09b4179c),
            inner(0x09b417a0));
KIT_BODY(actor_run_action_group) {
  KIT_BEGIN(actor_run_action_group);
  KIT_FRAME_OPEN(ACTOR_RUN_ACTION_GROUP_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_GROUP, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER));
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) >= GROUP_COUNT) {
    KIT_FRAME_RELOAD_RA();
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
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09b417a0);  // actor_run_action_group_ret
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
