// The family-4 residents' action protocol and set-up: the two ways an action ends, the kind-group
// predicates, the flag triple, and the set-up of a new actor (part bits, health, tint, companion
// objects, the special placement of two quests and the first action). Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/family4_action_kit.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using namespace family4;

constexpr u32 NO_PICK = 0xFFFF;
constexpr u32 SPECIAL_QUEST = 10111;     // GameState PLAY_DATA halfword of the quest with the placement
constexpr u32 GROWN_QUEST_A = 10510;     // quests in which kinds 53/89 of mode 1 start grown
constexpr u32 GROWN_QUEST_B = 3213;
constexpr u32 PLACEMENT_FLAG = 327;      // progress flag that ends the special placement
constexpr u32 GROWTH = 39;               // size points

// The frames: 16 bytes, ra at +12, s0 = actor at +8.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 NUMBER_SLOT = 4;  // the spawn initialiser's first action number across a call

u32 flag_byte(u32 actor, u32 index) { return kit::add(actor, FAMILY4_ACTOR_FLAG_TRIPLE + index); }
// The first kind's colour of each set-up group.
void store_tint(u32 actor, u32 r, u32 g, u32 b) {
  psp_store_u8(actor + FAMILY4_ACTOR_TINT, r);
  psp_store_u8(actor + FAMILY4_ACTOR_TINT + 1, g);
  psp_store_u8(actor + FAMILY4_ACTOR_TINT + 2, b);
}

}  // namespace

// 0x09b31a10 family4_finish_action: a0 = actor. Back to the neutral action (0, 1, 0) through the
// actor's change-action operation, which answers our caller.
KIT_BODY(family4_finish_action) {
  KIT_ENTER(family4_finish_action);
  psp_store_float(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_TURNING, 0);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(change_action_of(reg(R_A0)));
}

// 0x09b31a40 family4_finish_action_b: a0 = actor. Into the held state (2, 3, 0).
KIT_BODY(family4_finish_action_b) {
  KIT_ENTER(family4_finish_action_b);
  psp_store_float(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 0);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, 2);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_TURNING, 0);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  reg(R_A1) = 2;
  reg(R_A2) = 3;
  reg(R_A3) = 0;
  KIT_JUMP(change_action_of(reg(R_A0)));
}

// 0x09b31cb8 family4_kind_is_61_62: a0 = actor; v0 = 1 for kinds 61 and 62.
KIT_BODY(family4_kind_is_61_62) {
  KIT_ENTER(family4_kind_is_61_62);
  reg(R_V0) = kind_of(reg(R_A0)) == 61 || kind_of(reg(R_A0)) == 62 ? 1 : 0;
  KIT_RETURN();
}

// 0x09b31cc8 family4_kind_is_51_61_84: a0 = actor; v0 = 1 for kinds 51, 61 and 84.
KIT_BODY(family4_kind_is_51_61_84) {
  KIT_ENTER(family4_kind_is_51_61_84);
  reg(R_V0) = kind_51_84(reg(R_A0)) || kind_of(reg(R_A0)) == 61 ? 1 : 0;
  KIT_RETURN();
}

// 0x09b31d00 family4_kind_is_52_62_85: a0 = actor; v0 = 1 for kinds 52, 62 and 85.
KIT_BODY(family4_kind_is_52_62_85) {
  KIT_ENTER(family4_kind_is_52_62_85);
  reg(R_V0) = kind_52_85(reg(R_A0)) || kind_of(reg(R_A0)) == 62 ? 1 : 0;
  KIT_RETURN();
}

// 0x09b31d38 family4_kind_is_53_89: a0 = actor; v0 = 1 for kinds 53 and 89.
KIT_BODY(family4_kind_is_53_89) {
  KIT_ENTER(family4_kind_is_53_89);
  reg(R_V0) = kind_53_89(reg(R_A0)) ? 1 : 0;
  KIT_RETURN();
}

// 0x09b31ba8 family4_flag_byte_set: a0 = actor, a1 = index (halfword); indexes 0-2 only.
KIT_BODY(family4_flag_byte_set) {
  KIT_ENTER(family4_flag_byte_set);
  if ((reg(R_A1) & 0xFFFF) < 3) psp_store_u8(flag_byte(reg(R_A0), reg(R_A1) & 0xFFFF), 1);
  KIT_RETURN();
}

// 0x09b31be8 family4_flag_byte_clear: a0 = actor, a1 = index (halfword); indexes 0-2 only.
KIT_BODY(family4_flag_byte_clear) {
  KIT_ENTER(family4_flag_byte_clear);
  if ((reg(R_A1) & 0xFFFF) < 3) psp_store_u8(flag_byte(reg(R_A0), reg(R_A1) & 0xFFFF), 0);
  KIT_RETURN();
}

// 0x09b31c18 family4_flag_byte_is_clear: a0 = actor, a1 = index (halfword); v0 = 1 when the flag
// of index 0-2 is 0; index 6 answers from bit 2 of the carried bits; any other index 1.
constexpr kit::frame_layout FAMILY4_FLAG_BYTE_IS_CLEAR_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(family4_flag_byte_is_clear) {
  KIT_BEGIN(family4_flag_byte_is_clear);
  {
    const u32 index = reg(R_A1) & 0xFFFF;
    if (index < 3) {
      reg(R_V0) = psp_load_u8(flag_byte(reg(R_A0), index)) == 0 ? 1 : 0;
      KIT_RETURN();
    }
    if (index != 6) {
      reg(R_V0) = 1;
      KIT_RETURN();
    }
  }
  KIT_FRAME_OPEN(FAMILY4_FLAG_BYTE_IS_CLEAR_FRAME);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, actor_halfword_1908_get);
  reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 0 : 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b30660 family4_kind_setup_entry: the kind's virtual set-up calls, unchanged.
KIT_BODY(family4_kind_setup_entry) {
  KIT_ENTER(family4_kind_setup_entry);
  KIT_TAIL(actor_kind_setup_virtual_calls);
}

// 0x09b30c90 family4_init_state_entry: the state set-up, unchanged.
KIT_BODY(family4_init_state_entry) {
  KIT_ENTER(family4_init_state_entry);
  KIT_TAIL(family4_init_state);
}

// 0x09b30668 family4_attach_objects: a0 = actor. The class-0x01 object (3 when the control
// query answers 0, else 0) and, for kind 89, its companion object.
constexpr kit::frame_layout FAMILY4_ATTACH_OBJECTS_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(family4_attach_objects) {
  KIT_BEGIN(family4_attach_objects);
  KIT_FRAME_OPEN(FAMILY4_ATTACH_OBJECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_TO_NOADDR(1, virtual_of(reg(R_S0), GAME_ACTOR_VT_CONTROL_QUERY));
  reg(R_A1) = (reg(R_V0) & 0xFF) == 0 ? 3 : 0;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, game_sub::spawn_class01_on_entity);
  if (kind_of(reg(R_S0)) == 89) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, motion_emitter_spawn);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b306d8 family4_init_state: a0 = actor. Per-kind state: part bits, motion 1, health, the
// family block, the flag triple (one flag cleared by the area's pick for kinds 52/85), the tint.
constexpr kit::frame_layout FAMILY4_INIT_STATE_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(family4_init_state) {
  KIT_BEGIN(family4_init_state);
  KIT_FRAME_OPEN(FAMILY4_INIT_STATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kind_51_84(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, actor_part_scale_enable);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, actor_part_scale_enable);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(3, actor_part_scale_enable);
  } else if (kind_52_85(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(4, actor_part_scale_enable);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 3;
    KIT_CALL_NOADDR(5, actor_part_scale_enable);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(6, actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  if (kind_of(reg(R_S0)) == 89) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_PART_STATE, 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(8, actor_condition_bit_preset);
  } else {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_VARIANT_768, 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & 0xFFFFBFFFu);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(9, virtual_of(reg(R_S0), GAME_ACTOR_VT_CONTROL_QUERY));
  if ((reg(R_V0) & 0xFF) == 1) psp_store_u8(reg(R_S0) + GAME_ACTOR_CONTROLLER, 0);
  psp_store_u16(reg(R_S0) + FAMILY4_ACTOR_RAMP_COUNTER, 0);
  psp_store_u16(reg(R_S0) + FAMILY4_ACTOR_HALF_2016, 0);
  psp_store_u8(reg(R_S0) + FAMILY4_ACTOR_POINTER_ENTERED, 0);
  psp_store_u8(reg(R_S0) + FAMILY4_ACTOR_PERIODIC_SOUND_COUNTER, 0);
  psp_store_u8(reg(R_S0) + FAMILY4_ACTOR_REPEAT_COUNT, 0);
  for (u32 i = 0; i < 3; ++i) psp_store_u8(flag_byte(reg(R_S0), i), 1);
  if (kind_52_85(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(reg(R_S0) + FAMILY4_ACTOR_PICK_RANDOM);
    KIT_CALL_NOADDR(10, family4_weighted_pick_by_area);
    if ((reg(R_V0) & 0xFFFF) != NO_PICK) {
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(11, family4_flag_byte_clear);
    }
  }
  psp_store_u8(reg(R_S0) + FAMILY4_ACTOR_NUMBER_MARK, 0);
  {
    const u32 kind = kind_of(reg(R_S0));
    if (kind == 52 || kind == 62 || kind == 85) {
      store_tint(reg(R_S0), 153, 128, 115);
    } else if (kind == 51 || kind == 84) {
      store_tint(reg(R_S0), 115, 235, 255);
    } else if (kind == 61) {
      store_tint(reg(R_S0), 205, 145, 195);
    } else {
      store_tint(reg(R_S0), 255, 255, 255);
    }
  }
  psp_store_u8(reg(R_S0) + FAMILY4_ACTOR_SOUND_COOLDOWN, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(12, virtual_of(reg(R_S0), GAME_ACTOR_VT_OPERATION));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b31a80 family4_weighted_pick_by_area: a0 = actor, a1 = a 16-bit random value; v0 = the
// value of the area's weighted list that the value falls on, 0xFFFF when the area has no list,
// the list is empty or the draw passes its end. The loops keep their state in the registers the
// inner entries name.
KIT_ENTRIES(family4_weighted_pick_by_area, inner(0x09b31b30), inner(0x09b31b48), inner(0x09b31b70),
            inner(0x09b31b98), inner(0x09b31b9c));
KIT_BODY(family4_weighted_pick_by_area) {
  KIT_BEGIN(family4_weighted_pick_by_area);
  {
    const u32 area = area_number();
    if (area == 4) {
      reg(R_A3) = PICK_LIST_AREA_4;
    } else if (area == 6 || area == 26 || area == 30 || area == 31) {
      reg(R_A3) = PICK_LIST_OTHERS;
    } else {
      goto none;
    }
  }
  reg(R_V1) = NO_PICK;
  reg(R_A0) = reg(R_A3);
  reg(R_A2) = psp_load_u16(reg(R_A3));
  reg(R_V0) = reg(R_A2);
  reg(R_T0) = 0;
  if (reg(R_V0) == reg(R_V1)) goto summed;
  KIT_LABEL(0x09b31b30);  // the sum of the weights
sum_loop:
  reg(R_T0) = kit::add(reg(R_T0), reg(R_V0)) & 0xFFFF;
  reg(R_A0) = kit::add(reg(R_A0), 4);
  reg(R_V0) = psp_load_u16(reg(R_A0));
  if (reg(R_V0) != reg(R_V1)) goto sum_loop;
summed:
  KIT_LABEL(0x09b31b48);  // the draw modulo the total; an empty list gives none
  if (reg(R_A2) == NO_PICK) goto none;
  kit::divu(reg(R_A1) & 0xFFFF, reg(R_T0) & 0xFFFF);
  reg(R_V1) = guest_regs.hi & 0xFFFF;
  reg(R_A1) = 0;
  reg(R_V0) = reg(R_A2);
  KIT_LABEL(0x09b31b70);  // the pick: the first entry whose running sum passes the remainder
pick_loop:
  reg(R_A1) = kit::add(reg(R_A1), reg(R_V0)) & 0xFFFF;
  if (reg(R_V1) < reg(R_A1)) {
    reg(R_V0) = psp_load_u16(reg(R_A3) + 2);
    goto done;
  }
  reg(R_A3) = kit::add(reg(R_A3), 4);
  reg(R_V0) = psp_load_u16(reg(R_A3));
  if (reg(R_V0) != NO_PICK) goto pick_loop;
none:
  KIT_LABEL(0x09b31b98);
  reg(R_V0) = NO_PICK;
done:
  KIT_LABEL(0x09b31b9c);
  KIT_RETURN();
  KIT_END();
}

// 0x09b30938 family4_init_spawn: a0 = actor. The state set-up, the placement of kinds 52/85 in
// the one quest that places them, and the first action.
constexpr kit::frame_layout FAMILY4_INIT_SPAWN_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(family4_init_spawn) {
  KIT_BEGIN(family4_init_spawn);
  KIT_FRAME_OPEN(FAMILY4_INIT_SPAWN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kind_52_85(reg(R_S0))) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    KIT_CALL_NOADDR(1, eboot::quest_rng_next);
    psp_store_u16(reg(R_S0) + FAMILY4_ACTOR_PICK_RANDOM, reg(R_V0));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, family4_init_state);
  if (kind_52_85(reg(R_S0)) && psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == SPECIAL_QUEST) {
    reg(R_A0) = game_state();
    reg(R_A1) = PLACEMENT_FLAG;
    KIT_CALL_NOADDR(3, eboot::progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA, area_id_remap(4));
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION, 11870.0f);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, 0.0f);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Z, 10100.0f);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 0x9000);
    }
  }
  {
    const u32 quest = psp_load_u16(game_state() + GAME_STATE_PLAY_DATA);
    const bool mode_1 = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT)) == 1;
    reg(R_A1) = 0;
    reg(R_A3) = 0;
    if (kind_53_89(reg(R_S0)) && mode_1 && (quest == GROWN_QUEST_A || quest == GROWN_QUEST_B)) {
      psp_store_u32(kit::add(reg(R_SP), NUMBER_SLOT), quest == GROWN_QUEST_A ? 42 : 43);
    } else if (kind_of(reg(R_S0)) == 61 && mode_1) {
      reg(R_A2) = 24;
      goto request;
    } else if (area_number() == 22 && kind_51_84(reg(R_S0))) {
      goto area_22_motion;
    } else {
      reg(R_A2) = area_number() == 22 && mode_1 ? 2 : 1;
      goto request;
    }
  }
  // The grown start: the number waits in the frame across the size change.
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SIZE_PERCENT,
                kit::add(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_PERCENT), GROWTH));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, actor_apply_size_percent);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  reg(R_A2) = psp_load_u32(kit::add(reg(R_SP), NUMBER_SLOT));
  reg(R_A1) = 0;
  reg(R_A3) = 0;
  goto request;
area_22_motion:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(5, actor_set_motion_from_kind_table);
  reg(R_A1) = 2;
  reg(R_A2) = 18;
  reg(R_A3) = 0;
request:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(6, change_action_of(reg(R_S0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
