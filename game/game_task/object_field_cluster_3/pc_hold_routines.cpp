// The player character's hold timer and hold level, the item parameter of the selected pouch
// slot, the aim adjustment with the direction buttons, the hold query of game_sub's level
// object and the offset table of the overlay. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/pc_action_set.h"
#include "game_records/eboot/equip_kind6_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/vec4.h"

namespace game::game_task {
namespace {

constexpr u32 SKILL_HOLD_FAST = 215;  // the hold timer counts 1.25 times
constexpr u32 SKILL_HOLD_SLOW = 216;  // and 0.8333333 times
constexpr u32 SKILL_HOLD_CAP = 170;   // one level more under the equipment's ceiling
constexpr f32 HOLD_FAST_FACTOR = 1.25f;
constexpr f32 HOLD_SLOW_FACTOR = std::bit_cast<f32>(0x3F555555u);
constexpr u32 HOLD_FRAMES_PER_LEVEL = 30;

constexpr u32 PAD_UP = 0x10;
constexpr u32 PAD_RIGHT = 0x20;
constexpr u32 PAD_DOWN = 0x40;
constexpr u32 PAD_LEFT = 0x80;
constexpr u32 AIM_LEVEL_STEP = 5;
constexpr u32 AIM_HEADING_STEP = 576;
constexpr u32 DELAY_AFTER_HEADING = 10;
constexpr u32 DELAY_AFTER_LEVEL = 5;
constexpr u32 QUEST_ADJUST_BLOCKED = 0x8;  // in PLAYER_CHARACTER_QUEST_FLAGS: set by the one-shot requesters

constexpr u32 OFFSET_RECORDS = 15;
constexpr u32 OFFSET_RECORD_SIZE = 32;

constexpr f32 HOLD_TEST_FRAME = 30.0f;
constexpr u32 STANCE_MOTION_CODE = 1405;

}  // namespace

// 0x09bb6c10 pc_hold_timer_step: a0 the character; the hold timer ticks and the gauge drains by
// one. 16-byte frame: ra +12, s0 the character +8.
KIT_BODY(pc_hold_timer_step) {
  KIT_BEGIN(pc_hold_timer_step);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, hold_timer_tick, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, cx_gauge_drain, kit::reg(R_S0), 0xFFFFFFFFu);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb6c40 pc_item_slot_param_refresh: a0 the character; +1372 = the item parameter of the
// selected slot's item, 0 without a selection.
KIT_BODY(pc_item_slot_param_refresh) {
  KIT_ENTER(pc_item_slot_param_refresh);
  const u32 pc = kit::reg(R_A0);
  const u32 slot = psp_load_u8(pc + PLAYER_CHARACTER_BOUND_COPY);
  if (slot == NO_POUCH_SLOT) {
    psp_store_u8(pc + PLAYER_CHARACTER_BOUND_CATEGORY, 0);
  } else {
    const u32 item = pc_set::pouch_item(slot);
    psp_store_u8(pc + PLAYER_CHARACTER_BOUND_CATEGORY,
                 psp_load_u16(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + ITEM_DATA_TABLE_CATEGORY) & 0xFF);
  }
  KIT_RETURN();
}

// 0x09bb6a68 pc_hold_level_compute: a0 the character; v0 the hold level (0..3): the hold timer
// scaled by the hold skills, a level per 30 frames, under the ceiling of the kind-6 equipment.
// Only the local player's level is stored; another's stored level is returned. 16-byte frame:
// ra +12, s1 the character +8, s0 the level +4.
KIT_BODY(pc_hold_level_compute) {
  KIT_BEGIN(pc_hold_level_compute);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S0) = kit::sext16(psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_KIND_TIMER));
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_HOLD_FAST);
  if ((kit::reg(R_V0) & 0xFF) != 0) {
    kit::reg(R_S0) = kit::sext16(kit::trunc_w(static_cast<f32>(kit::as_signed(kit::reg(R_S0))) * HOLD_FAST_FACTOR));
  } else {
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_HOLD_SLOW);
    if ((kit::reg(R_V0) & 0xFF) != 0) {
      kit::reg(R_S0) = kit::sext16(kit::trunc_w(static_cast<f32>(kit::as_signed(kit::reg(R_S0))) * HOLD_SLOW_FACTOR));
    }
  }
  kit::div(kit::reg(R_S0), HOLD_FRAMES_PER_LEVEL);
  kit::reg(R_S0) = guest_regs.lo & 0xFF;
  {
    const u32 level_class = psp_load_u8(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_EQUIP_ID) +
                                        EQUIP_KIND6_RECORD_LEVEL_CLASS);
    if (level_class == 4) {
      kit::reg(R_V0) = 3;
      goto capped;
    }
  }
  KIT_CALL_NOADDR_WITH(3, ::game::eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_HOLD_CAP);
  {
    const u32 level_class = psp_load_u8(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_EQUIP_ID) +
                                        EQUIP_KIND6_RECORD_LEVEL_CLASS);
    const bool has_cap_skill = (kit::reg(R_V0) & 0xFF) != 0;
    if (level_class == 2) {
      kit::reg(R_V0) = has_cap_skill ? 2 : 1;
    } else {
      kit::reg(R_V0) = has_cap_skill ? 3 : 2;
    }
  }
capped:
  if (kit::reg(R_S0) > kit::reg(R_V0)) kit::reg(R_S0) = kit::reg(R_V0);
  if (kit::reg(R_S0) != 0) {
    psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) & ~QUEST_ADJUST_BLOCKED);
  }
  if (pc_is_local(kit::reg(R_S1))) {
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_NET_1550, kit::reg(R_S0));
    kit::reg(R_V0) = kit::reg(R_S0);
  } else {
    kit::reg(R_V0) = psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_NET_1550);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb6c98 pc_dpad_value_adjust: a0 the character, a1 the pose pair (0: 1402/1403, 1:
// 1406/1407). The local player, while the trigger is held in a stance, steps the aim level
// with up and down and the aim heading with left and right. 16-byte frame: ra +12, s1 the
// character +8, s0 the mode +4.
KIT_BODY(pc_dpad_value_adjust) {
  KIT_BEGIN(pc_dpad_value_adjust);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (!pc_is_local(kit::reg(R_S1))) KIT_FRAME_RETURN();
  if (psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_PAIR_BLOCK) != 0 || pc_set::trigger_kept(kit::reg(R_S1))) {
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_PAIR_BLOCK, DELAY_AFTER_HEADING);
  } else if ((psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_PAD_HELD_COPY) & PLAYER_CHARACTER_PAD_DPAD_LOCK) != 0) {
    KIT_FRAME_RETURN();
  }
  if (!pc_set::trigger_held(kit::reg(R_S1))) KIT_FRAME_RETURN();
  if ((psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) & QUEST_ADJUST_BLOCKED) != 0) KIT_FRAME_RETURN();
  if (pc_set::held(kit::reg(R_S1), PAD_UP | PAD_DOWN)) {
    {
      const u32 option = kit::sext8(psp_load_u8(game_state() + GAME_STATE_STEER_OPTION));
      const u32 d = option == 1 || option == 2 ? kit::neg(AIM_LEVEL_STEP) : AIM_LEVEL_STEP;
      kit::reg(R_A0) = kit::reg(R_S1);
      kit::reg(R_A1) = pc_set::held(kit::reg(R_S1), PAD_UP) ? d : kit::neg(d);
    }
    KIT_CALL_NOADDR(1, eboot::player_aim_level_add);
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_PAIR_BLOCK, DELAY_AFTER_LEVEL);
  }
  {
    const u32 pc = kit::reg(R_S1);
    const bool swapped = kit::sext8(psp_load_u8(game_state() + GAME_STATE_STEER_OPTION)) == 2;
    if (pc_set::held(pc, PAD_LEFT)) {
      psp_store_u8(pc + PLAYER_CHARACTER_PAIR_BLOCK, DELAY_AFTER_HEADING);
      const u32 heading = psp_load_u16(pc + PLAYER_CHARACTER_YAW_TARGET);
      psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, swapped ? kit::sub(heading, AIM_HEADING_STEP) : kit::add(heading, AIM_HEADING_STEP));
    }
    if (pc_set::held(pc, PAD_RIGHT)) {
      psp_store_u8(pc + PLAYER_CHARACTER_PAIR_BLOCK, DELAY_AFTER_HEADING);
      const u32 heading = psp_load_u16(pc + PLAYER_CHARACTER_YAW_TARGET);
      psp_store_u16(pc + PLAYER_CHARACTER_YAW_TARGET, swapped ? kit::add(heading, AIM_HEADING_STEP) : kit::sub(heading, AIM_HEADING_STEP));
    }
  }
  if (kit::reg(R_S0) == 1) {
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_step_b, kit::reg(R_S1), 1406, 1407);
  } else if (kit::reg(R_S0) == 0) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_step_b, kit::reg(R_S1), 1402, 1403);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb6ed8 pc_action_hold_test: a0 the character, a1 a flag (u16); v0 1 while the current
// action of the set holds for game_sub's level object, else 0. 16-byte frame: ra +12, s1 the
// character +8, s0 the flag +4.
KIT_BODY(pc_action_hold_test) {
  KIT_BEGIN(pc_action_hold_test);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S0) = kit::reg(R_S0) & 0xFFFF;
  if (psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP) != 1) {
    kit::reg(R_V0) = 0;
    KIT_FRAME_RETURN();
  }
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (kit::reg(R_V1) == 6) {
    kit::reg(R_V0) = kit::reg(R_S0) != 0 ? 1 : 0;
  } else if (kit::reg(R_V1) == 5 || kit::reg(R_V1) == 7) {
    if (kit::reg(R_S0) != 0 || !pc_is_local(kit::reg(R_S1))) {
      kit::reg(R_V0) = 1;
    } else if (!pc_set::trigger_held(kit::reg(R_S1))) {
      kit::reg(R_V0) = 0;
    } else {
      kit::reg(R_V0) = kit::sext8(psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_LAYER0_GATE)) == 1 ? 0 : 1;
    }
  } else if (kit::reg(R_V1) == 1 || kit::reg(R_V1) == 9 || kit::reg(R_V1) == 11 || kit::reg(R_V1) == 15 ||
             kit::reg(R_V1) == 19 || kit::reg(R_V1) == 20) {
    kit::reg(R_V0) = 0;
    if (kit::reg(R_S0) == 0 && pc_is_local(kit::reg(R_S1)) && !pc_set::trigger_held(kit::reg(R_S1))) {
      KIT_FRAME_RETURN();
    }
    if (psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) == STANCE_MOTION_CODE) {
      guest_regs.f[12] = (HOLD_TEST_FRAME); KIT_CALL_NOADDR_WITH(1, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
      kit::reg(R_V0) = (kit::reg(R_V0) & 0xFF) != 0 ? 1 : 0;
    }
  } else {
    kit::reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb70c8 pc_offset_table_get: a1 the index (s16), a2 the vector out (4 floats), a3 the value
// out (float), t0 the count out (s16); index 0..14 reads that record of the overlay's offset
// table, any other writes nothing. a0 is not read.
KIT_BODY(pc_offset_table_get) {
  KIT_ENTER(pc_offset_table_get);
  const u32 index = kit::sext16(kit::reg(R_A1));
  if (index < OFFSET_RECORDS) {
    const u32 record = OFFSET_TABLE + OFFSET_RECORD_SIZE * index;
    const u32 vector = kit::reg(R_A2);
    psp_store_float(vector, 0.0f);
    psp_store_float(vector + VEC4_Y, 0.0f);
    psp_store_float(vector + VEC4_Z, psp_load_float(record + 4));
    psp_store_float(vector + VEC4_W, 0.0f);
    psp_store_float(kit::reg(R_A3), psp_load_float(record + 12));
    psp_store_u16(kit::reg(R_T0), psp_load_u16(record + 28));
  }
  KIT_RETURN();
}

}  // namespace game::game_task
