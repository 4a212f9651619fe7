// Family 4's reaction blocks and the update's tail. After the vitals step a reaction block picks
// the actor's next action from its kind, action pair and state bytes (every change with mode 2);
// the tail then lets three kind groups enter group 6 for their game events, runs the action (a
// second time when it changed), applies the after-effects of +1555 and returns from the update.
// The blocks and the tail run in the update's 32-byte frame (s0 +0, s1 +4, s2 +8, ra +12, the
// status byte +28) with the actor in s2. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game/game_task/resident_family_4/fam4_steps.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

using namespace fam4;
u32& reg(int r) { return kit::reg(r); }

constexpr u32 FRAME = 32, S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, RA_SLOT = 12, STATUS_SLOT = 28;
constexpr u32 RAGE_BIT = 0x20;  // in the motion flags +1592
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
#define FAM4_REACT(n, GROUP, SUB)                                                       \
  do {                                                                                  \
    kit::reg(R_A0) = kit::reg(R_S2);                                                    \
    kit::reg(R_A1) = (GROUP);                                                           \
    kit::reg(R_A2) = (SUB);                                                             \
    kit::reg(R_A3) = 2;                                                                 \
    KIT_CALL_TO_NOADDR(n, ::game::game_task::fam4::change_action_of(kit::reg(R_S2)));  \
  } while (0)
#define FAM4_ON_S2(n, F)             \
  do {                               \
    kit::reg(R_A0) = kit::reg(R_S2); \
    KIT_CALL_NOADDR(n, F);           \
  } while (0)

// 0x09b40568 fam4_reaction_to_group5: to group 5: sub-action 1 when down, 2 with +1555 set, 3 in the
// air (+640 = 2), else 0.
KIT_BODY(fam4_reaction_to_group5) {
  KIT_BEGIN(fam4_reaction_to_group5);
  if (special_down()) {
    FAM4_REACT(1, 5, 1);
  } else {
    FAM4_ON_S2(2, family4_flag_1555_is_set);
    if ((reg(R_V0) & 0xFF) == 1) {
      FAM4_REACT(3, 5, 2);
    } else if (psp_load_u8(actor() + GAME_ACTOR_GROUND) == 2) {
      FAM4_REACT(4, 5, 3);
    } else {
      FAM4_REACT(5, 5, 0);
    }
  }
  KIT_TAIL(fam4_frame_update_tail);
  KIT_END();
}

// 0x09b40620 fam4_reaction_to_4_5: unless down: (4, 24) for kind 53 calm and kind 89 enraged
// without a gauge code; otherwise the countdown and slots are set and (4, 25) or (4, 5) follows.
KIT_BODY(fam4_reaction_to_4_5) {
  KIT_BEGIN(fam4_reaction_to_4_5);
  if (special_down()) goto leave;
  if (psp_load_u8(actor() + GAME_ACTOR_GAUGE_CODE) == 0 &&
      ((kind_of(actor()) == 53 && !enraged()) || (kind_of(actor()) == 89 && enraged()))) {
    FAM4_REACT(1, 4, 24);
    goto leave;
  }
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(reg(R_SP), STATUS_SLOT);
  KIT_CALL_NOADDR(2, actor_gauge_1914_set);
  FAM4_ON_S2(3, actor_set_slot_triple);
  FAM4_ON_S2(4, f4a_kind52_85_variant_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_REACT(5, 4, 25);
  } else {
    FAM4_REACT(6, 4, 5);
  }
leave:
  KIT_TAIL(fam4_frame_update_tail);
  KIT_END();
}

// 0x09b40744 fam4_reaction_to_4_7: to (4, 7) unless already there.
KIT_BODY(fam4_reaction_to_4_7) {
  KIT_BEGIN(fam4_reaction_to_4_7);
  if (!pair_is(4, 7)) FAM4_REACT(1, 4, 7);
  KIT_TAIL(fam4_frame_update_tail);
  KIT_END();
}

// 0x09b40788 fam4_reaction_to_4_4: down, to the down hold that matches the current action (30 from
// 29, 27 from 25 and 26, else 9); otherwise to (4, 4). Each with a fresh step timer.
KIT_BODY(fam4_reaction_to_4_4) {
  KIT_BEGIN(fam4_reaction_to_4_4);
  if (pair_is(4, 9) || pair_is(4, 27)) goto leave;
  if (special_down()) {
    FAM4_ON_S2(1, actor_reset_step_timer_a);
    if (pair_is(4, 29)) {
      FAM4_REACT(2, 4, 30);
    } else if (pair_is(4, 25) || pair_is(4, 26)) {
      FAM4_REACT(3, 4, 27);
    } else {
      FAM4_REACT(4, 4, 9);
    }
  } else if (!pair_is(4, 4) && !pair_is(4, 7)) {
    FAM4_ON_S2(5, actor_reset_step_timer_a);
    FAM4_REACT(6, 4, 4);
  }
leave:
  KIT_TAIL(fam4_frame_update_tail);
  KIT_END();
}

// 0x09b408f8 fam4_reaction_to_0_37: down or held, to group 6's waits (0 or 1); otherwise to (0, 37).
KIT_BODY(fam4_reaction_to_0_37) {
  KIT_BEGIN(fam4_reaction_to_0_37);
  FAM4_ON_S2(1, actor_test_bytes_1520_1522);
  if ((reg(R_V0) & 0xFF) == 1) {
    FAM4_ON_S2(2, actor_reset_step_timer_e);
    FAM4_ON_S2(3, actor_kind_hp_fraction);
    if (special_down()) {
      FAM4_REACT(4, 6, 0);
      goto leave;
    }
    if (psp_load_u8(actor() + GAME_ACTOR_COUNTER_1522) != 0) {
      FAM4_REACT(5, 6, 1);
      goto leave;
    }
  }
  if (!pair_is(0, 37) && !pair_is(4, 7)) {
    FAM4_ON_S2(6, actor_reset_step_timer_e);
    FAM4_REACT(7, 0, 37);
  }
leave:
  KIT_TAIL(fam4_frame_update_tail);
  KIT_END();
}

// 0x09b409e4 fam4_reaction_to_0_5: down, to the group-0 reaction that matches the current action
// (45 from (4, 29), 44 from (4, 25) and (4, 26), else 19); otherwise to (0, 5).
KIT_BODY(fam4_reaction_to_0_5) {
  KIT_BEGIN(fam4_reaction_to_0_5);
  if (special_down()) {
    FAM4_ON_S2(1, actor_reset_step_timer_c);
    if (pair_is(4, 29)) {
      FAM4_REACT(2, 0, 45);
    } else if (pair_is(4, 25) || pair_is(4, 26)) {
      FAM4_REACT(3, 0, 44);
    } else {
      FAM4_REACT(4, 0, 19);
    }
  } else if (!pair_is(0, 5) && !pair_is(4, 7)) {
    FAM4_ON_S2(5, actor_reset_step_timer_c);
    FAM4_REACT(6, 0, 5);
  }
  KIT_TAIL(fam4_frame_update_tail);
  KIT_END();
}

// 0x09b40b20 fam4_reaction_advance: marks a new action, then moves the sub-action on by the
// sub-action alone.
KIT_BODY(fam4_reaction_advance) {
  KIT_BEGIN(fam4_reaction_advance);
  FAM4_ON_S2(1, actor_begin_action);
  if (sub() == 45) {
    FAM4_REACT(2, 4, 33);
  } else if (sub() == 44) {
    FAM4_REACT(3, 4, 32);
  } else if (sub() == 36) {
    FAM4_REACT(4, 4, 19);
  } else if (sub() == 19) {
    FAM4_REACT(5, 4, 11);
  } else if (sub() == 37) {
    FAM4_REACT(6, 0, 38);
  } else if (sub() == 5) {
    FAM4_REACT(7, 0, 4);
  } else if (sub() == 3) {
    FAM4_REACT(8, 0, 26);
  }
  KIT_TAIL(fam4_frame_update_tail);
  KIT_END();
}

// 0x09b40c68 fam4_reaction_to_4_20: to (4, 20).
KIT_BODY(fam4_reaction_to_4_20) {
  KIT_BEGIN(fam4_reaction_to_4_20);
  FAM4_REACT(1, 4, 20);
  KIT_TAIL(fam4_frame_update_tail);
  KIT_END();
}

// 0x09b40c8c fam4_reaction_to_group4_parts: to the group-4 reaction of the part that was hit (+646),
// by the kind, the part counters and the actor's query.
KIT_BODY(fam4_reaction_to_group4_parts) {
  KIT_BEGIN(fam4_reaction_to_group4_parts);
  FAM4_ON_S2(1, actor_apply_1910_requests);
  if (psp_load_u8(actor() + GAME_ACTOR_GROUND) == 2) {
    FAM4_REACT(2, 4, 7);
    goto leave;
  }
  FAM4_ON_S2(3, family4_kind_is_52_62_85);
  if ((reg(R_V0) & 0xFF) == 1) {
    if (kind_52_85(actor()) && recorded_part() == 4 && part_counter(4) >= 2) {
      reg(R_A0) = actor();
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(4, family4_flag_byte_is_clear);
      if ((reg(R_V0) & 0xFF) == 1) {
        FAM4_REACT(5, 4, 22);
        goto leave;
      }
      reg(R_A0) = actor();
      reg(R_A1) = 2;
      KIT_CALL_NOADDR(6, family4_flag_byte_is_clear);
      if ((reg(R_V0) & 0xFF) == 1) {
        FAM4_REACT(7, 4, 23);
        goto leave;
      }
      reg(R_A0) = actor();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(8, family4_flag_byte_is_clear);
      if ((reg(R_V0) & 0xFF) == 1) {
        FAM4_REACT(9, 4, 21);
        goto leave;
      }
    }
    if (part_total() < 4) {
      FAM4_REACT(10, 4, 0);
    } else if (recorded_part() == 3) {
      FAM4_REACT(11, 4, 3);
    } else if (recorded_part() == 2) {
      FAM4_REACT(12, 4, 2);
    } else if (recorded_part() == 0) {
      reg(R_A0) = actor();
      KIT_CALL_TO_NOADDR(13, psp_load_u32(psp_load_u32(actor()) + GAME_ACTOR_VT_CONTROL_QUERY));
      if ((reg(R_V0) & 0xFF) == 0) {
        FAM4_REACT(14, 4, 18);
      } else {
        FAM4_REACT(15, 4, 1);
      }
    } else {
      FAM4_REACT(16, 4, 1);
    }
    goto leave;
  }
  reg(R_A0) = actor();
  KIT_CALL_TO_NOADDR(17, psp_load_u32(psp_load_u32(actor()) + GAME_ACTOR_VT_CONTROL_QUERY));
  if ((reg(R_V0) & 0xFF) == 0 && part_total() < 4) {
    FAM4_REACT(18, 4, 0);
  } else if (recorded_part() == 2) {
    FAM4_REACT(19, 4, 2);
  } else if (recorded_part() == 1) {
    FAM4_REACT(20, 4, 3);
  } else {
    FAM4_REACT(21, 4, 1);
  }
leave:
  KIT_TAIL(fam4_frame_update_tail);
  KIT_END();
}

// 0x09b41070 fam4_reaction_kind61_to_4_0: kind 61 on the ground goes to (4, 0); kinds 52 and 85 in
// action (3, 10) with +1153 at 1 call their slot +248.
KIT_BODY(fam4_reaction_kind61_to_4_0) {
  KIT_BEGIN(fam4_reaction_kind61_to_4_0);
  if (kind_of(actor()) == 61) {
    if (psp_load_u8(actor() + GAME_ACTOR_GROUND) == 0) {
      psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 0);
      FAM4_REACT(1, 4, 0);
    }
  } else if (kind_52_85(actor())) {
    if (pair_is(3, 10) && psp_load_u8(actor() + GAME_ACTOR_PART_LEVEL_FLAG) == 1) {
      reg(R_A0) = actor();
      KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(actor()) + GAME_ACTOR_VT_METHOD_248));
    }
  }
  KIT_TAIL(fam4_frame_update_tail);
  KIT_END();
}

// 0x09b41110 fam4_reaction_to_4_16: to (4, 16) with a fresh step timer.
KIT_BODY(fam4_reaction_to_4_16) {
  KIT_BEGIN(fam4_reaction_to_4_16);
  FAM4_ON_S2(1, actor_reset_step_timer_d);
  FAM4_REACT(2, 4, 16);
  KIT_TAIL(fam4_frame_update_tail);
  KIT_END();
}

// 0x09b4113c fam4_reaction_to_4_12_13: down, to (4, 14); otherwise to the turn toward the throw
// direction +864, (4, 13) within half a turn ahead, else (4, 12). The update's tail follows it.
KIT_ENTRIES(fam4_reaction_to_4_12_13, inner(0x09b4124c));
KIT_BODY(fam4_reaction_to_4_12_13) {
  KIT_BEGIN(fam4_reaction_to_4_12_13);
  if (pair_is(4, 7) || pair_is(4, 14)) goto tail;
  if (special_down()) {
    FAM4_ON_S2(1, actor_reset_step_timer_b);
    FAM4_REACT(2, 4, 14);
  } else if (!pair_is(4, 12) && !pair_is(4, 13)) {
    FAM4_ON_S2(3, actor_reset_step_timer_b);
    reg(R_V1) = kit::sub(psp_load_u16(actor() + GAME_ACTOR_THROW_ANGLE), psp_load_u32(actor() + GAME_ACTOR_YAW)) & 0xFFFF;
    FAM4_REACT(4, 4, reg(R_V1) < 0x8001 ? 13 : 12);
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
  KIT_CALL_NOADDR(5, eboot::progress_flag_test);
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
  KIT_CALL_TO_NOADDR(6, change_action_of(actor()));
  goto run;
count:
  FAM4_ON_S2(7, actor_countdown_1912_tick);
run:
  FAM4_ON_S2(8, actor_clear_bytes_975_1555);
  FAM4_ON_S2(9, actor_run_action_group);
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    FAM4_ON_S2(10, actor_run_action_group);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  FAM4_ON_S2(11, family4_flag_1555_is_set);
  if ((reg(R_V0) & 0xFF) == 1) {
    psp_store_u8(actor() + GAME_ACTOR_SLOPE_HOLD, 2);
    psp_store_u8(actor() + GAME_ACTOR_ENTRY_REFUSED, 2);
    psp_store_u8(actor() + GAME_ACTOR_HIT_LOCKOUT, 2);
  }
  FAM4_ON_S2(12, family4_tint_update);
  kit::restore(R_S0, S0_SLOT);
  kit::restore(R_S1, S1_SLOT);
  kit::restore(R_S2, S2_SLOT);
  kit::restore(R_RA, RA_SLOT);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

#undef FAM4_REACT
#undef FAM4_ON_S2

}  // namespace game::game_task
