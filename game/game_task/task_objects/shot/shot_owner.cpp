// What the owner brings to a shot: its multiplier, ammo byte and ammo record, the modifier flags
// its skills, saved bonuses and state condense into, and the per-level element code, level byte
// and power once the shot has a level. Game thread only.
#include <bit>
#include <iterator>

#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/equip_kind6_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/ammo_record.h"

namespace game::game_task {
namespace {

// Owner actor fields.
constexpr u32 OWNER_STATUS_B = 0x80000;
constexpr u32 OWNER_FLAG_CHARGED = 0x2000;

// Shot fields.

// The weapon records (byte +3: the ammo table index) and the ammo tables of the main executable.
constexpr u32 PLAIN_WEAPON_CLASS = 1;

// The level tables.
constexpr u32 LEVEL_CODES_FIRST = 9;
constexpr u32 LEVEL_CODES = 8;
constexpr u32 LEVELS = 5;
constexpr u32 ELEMENT_CODE_BITS = 0x3F;
constexpr u32 BONUS_BIT = 0x80, MALUS_BIT = 0x40;
constexpr u32 ROLL_BONUS = 1, ROLL_MALUS = 2;

struct Modifier {
  u32 skill, or_skill, bit;
};
constexpr Modifier SKILL_MODIFIERS[] = {{55, 210, 0x0001}, {56, 210, 0x0002}, {57, 210, 0x0004}, {67, 0, 0x0008}};
constexpr u32 SKILL_WIDE_SPREAD = 172, SKILL_NARROW_SPREAD = 171, SAVED_SPREAD = 36;
constexpr u32 WIDE_SPREAD = 0x0010, NARROW_SPREAD = 0x0020;
constexpr u32 SAVED_POWER = 18, SAVED_ELEMENT = 9, SKILL_ELEMENT_KINDS = 68;
constexpr u32 SAVED_POWER_BIT = 0x0040, SAVED_ELEMENT_BIT = 0x0080, ELEMENT_KINDS_BIT = 0x0100;
constexpr u32 STATE_A_BIT = 0x0200, STATE_B_BIT = 0x0400;

// Power scaling: a float product to a power byte, through an unsigned conversion (truncation)
// whose low 16 bits are kept; clamp_power then lifts 0 to 1, both cap at 255.
u32 to_unsigned(f32 x) {
  if (x >= 2147483648.0f) return kit::trunc_w(x - 2147483648.0f) ^ 0x80000000u;
  return kit::trunc_w(x);
}
u32 cap_power(f32 x) {
  const u32 v = to_unsigned(x) & 0xFFFF;
  return v > 255 ? 255 : v;
}
u32 clamp_power(f32 x) {
  const u32 v = cap_power(x);
  return v == 0 ? 1 : v;
}
f32 byte_float(u32 address) { return static_cast<f32>(psp_load_u8(address)); }

constexpr u32 POWER_TYPE_SHOT_ONLY = 11;
constexpr u32 POWER_CASE_KINDS = 29;
constexpr u32 SAVED_BOOST = 36;
constexpr f32 F_1_05 = std::bit_cast<f32>(0x3F866666u);
constexpr f32 F_1_1 = std::bit_cast<f32>(0x3F8CCCCDu);
constexpr f32 F_1_3 = std::bit_cast<f32>(0x3FA66666u);
constexpr f32 F_1_125 = std::bit_cast<f32>(0x3F900000u);
constexpr f32 F_1_15 = std::bit_cast<f32>(0x3F933333u);
constexpr f32 F_1_2 = std::bit_cast<f32>(0x3F99999Au);
constexpr f32 F_1_25 = std::bit_cast<f32>(0x3FA00000u);
constexpr f32 F_0_75 = std::bit_cast<f32>(0x3F400000u);
constexpr u32 FLAG_POWER_A = 0x0001, FLAG_POWER_B = 0x0002, FLAG_POWER_C = 0x0004, FLAG_ELEMENT = 0x0008;

void scale_element_capped(u32 shot, f32 factor) {
  psp_store_u8(shot + TASK_OBJECT_ELEMENT_VALUE, cap_power(byte_float(shot + TASK_OBJECT_ELEMENT_VALUE) * factor));
}

void add_modifier(u32 shot, u32 bit) { psp_store_u16(shot + SHOT_TASK_OBJECT_MODIFIERS, psp_load_u16(shot + SHOT_TASK_OBJECT_MODIFIERS) | bit); }

}  // namespace

// 0x09b70070 shot_read_owner_weapon: a0 shot. The owner's shot multiplier and ammo byte copied, the
// ammo record of its weapon found (the ammo byte's low nibble picks it in the weapon's ammo table),
// and the weapon-class flag set for weapons of another class than 1. s0 the shot.
constexpr kit::frame_layout SHOT_READ_OWNER_WEAPON_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(shot_read_owner_weapon);
KIT_BODY(shot_read_owner_weapon) {
  KIT_BEGIN(shot_read_owner_weapon);
  KIT_FRAME_OPEN(SHOT_READ_OWNER_WEAPON_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
  psp_store_float(kit::reg(R_S0) + SHOT_TASK_OBJECT_OWNER_FACTOR, psp_load_float(kit::reg(R_V1) + PLAYER_CHARACTER_POWER_FACTOR));
  psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_AMMO_BYTE, psp_load_u16(kit::reg(R_V1) + PLAYER_CHARACTER_WEAPON_OPTIONS) & 0xFF);
  {
    const u32 table = psp_load_u8(WEAPON_AMMO_INDEX + EQUIP_KIND6_RECORD_SIZE * psp_load_u16(kit::reg(R_V1) + PLAYER_CHARACTER_EQUIP_ID));
    psp_store_u32(kit::reg(R_S0) + SHOT_TASK_OBJECT_AMMO_RECORD,
                  psp_load_u32(KIND6_BONUS_ROWS + 4 * table) + AMMO_RECORD_SIZE * (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_AMMO_BYTE) & 0x0F));
  }
  kit::reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  kit::reg(R_A1) = kit::reg(R_V1) + PLAYER_CHARACTER_EQUIPMENT;
  KIT_CALL_NOADDR(1, eboot::equip_entry_byte_table_get);
  psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_WEAPON_CLASS, (kit::reg(R_V0) & 0xFF) != PLAIN_WEAPON_CLASS ? 1 : 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b70118 shot_collect_modifier_flags: a0 shot. The modifier flags (+294) rebuilt from the
// owner's skills and saved bonuses, and from its state while it has flag 0x2000. s0 the shot, s1
// the owner, s2 the skill list index.
constexpr kit::frame_layout SHOT_COLLECT_MODIFIER_FLAGS_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(shot_collect_modifier_flags);
KIT_BODY(shot_collect_modifier_flags) {
  KIT_BEGIN(shot_collect_modifier_flags);
  KIT_FRAME_OPEN(SHOT_COLLECT_MODIFIER_FLAGS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
  psp_store_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_MODIFIERS, 0);
  for (kit::reg(R_S2) = 0; kit::reg(R_S2) < std::size(SKILL_MODIFIERS); kit::reg(R_S2) += 1) {
    KIT_CALL_NOADDR_WITH(1, eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_MODIFIERS[kit::reg(R_S2)].skill);
    if (kit::reg(R_V0) != 1 && SKILL_MODIFIERS[kit::reg(R_S2)].or_skill != 0) {
      KIT_CALL_NOADDR_WITH(2, eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_MODIFIERS[kit::reg(R_S2)].or_skill);
    }
    if (kit::reg(R_V0) == 1) add_modifier(kit::reg(R_S0), SKILL_MODIFIERS[kit::reg(R_S2)].bit);
  }
  KIT_CALL_NOADDR_WITH(3, eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_WIDE_SPREAD);
  if (kit::reg(R_V0) == 1) {
    add_modifier(kit::reg(R_S0), WIDE_SPREAD);
  } else {
    KIT_CALL_NOADDR_WITH(4, eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_NARROW_SPREAD);
    if (kit::reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(5, eboot::player_save_list_contains, kit::reg(R_S1), SAVED_SPREAD);
      if (kit::reg(R_V0) == 0) add_modifier(kit::reg(R_S0), NARROW_SPREAD);
    } else {
      KIT_CALL_NOADDR_WITH(6, eboot::player_save_list_contains, kit::reg(R_S1), SAVED_SPREAD);
      if (kit::reg(R_V0) == 1) add_modifier(kit::reg(R_S0), WIDE_SPREAD);
    }
  }
  KIT_CALL_NOADDR_WITH(7, eboot::player_save_list_contains, kit::reg(R_S1), SAVED_POWER);
  if (kit::reg(R_V0) != 0) add_modifier(kit::reg(R_S0), SAVED_POWER_BIT);
  KIT_CALL_NOADDR_WITH(8, eboot::player_save_list_contains, kit::reg(R_S1), SAVED_ELEMENT);
  if (kit::reg(R_V0) != 0) add_modifier(kit::reg(R_S0), SAVED_ELEMENT_BIT);
  KIT_CALL_NOADDR_WITH(9, eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_ELEMENT_KINDS);
  if (kit::reg(R_V0) == 1) add_modifier(kit::reg(R_S0), ELEMENT_KINDS_BIT);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = OWNER_FLAG_CHARGED;
  KIT_CALL_NOADDR(10, eboot::object_flag_word_test);
  if (kit::reg(R_V0) == 1) {
    bool state_a;
    if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX) == psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_PLAYER_INDEX)) {
      state_a = psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_BONUS_BYTE) == 1;
    } else {
      state_a = (psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & OWNER_STATUS_B) == 0;
    }
    add_modifier(kit::reg(R_S0), state_a ? STATE_A_BIT : STATE_B_BIT);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b703c8 shot_apply_power_modifiers: a0 shot. The power (+30) and element power (+42) scaled: a
// power of type 11 by the shot multiplier alone; otherwise by m, the owner and shot multipliers
// (with saved bonus 36), whose kind case (a word of the table at 0x09c0fca8, for kinds below 29)
// raises m by the power flags or scales the element power, then the element power by the owner's
// flags and the shot multiplier, and the power by m and the bonus roll. The cases run in this frame
// and go on with the element steps. s0 the shot, s1 its kind, f20 m.
constexpr kit::frame_layout SHOT_APPLY_POWER_MODIFIERS_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}, {kit::float_reg(20), 16}}};
KIT_ENTRIES(shot_apply_power_modifiers, inner(0x09b704e8), inner(0x09b70528), inner(0x09b7054c), inner(0x09b70570),
            inner(0x09b70600), inner(0x09b70728));
KIT_BODY(shot_apply_power_modifiers) {
  KIT_BEGIN(shot_apply_power_modifiers);
  KIT_FRAME_OPEN(SHOT_APPLY_POWER_MODIFIERS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
  if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ATTACK_CLASS) == POWER_TYPE_SHOT_ONLY) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_POWER,
                 clamp_power(psp_load_float(kit::reg(R_S0) + SHOT_TASK_OBJECT_INIT_VALUE) * byte_float(kit::reg(R_S0) + TASK_OBJECT_POWER)));
    goto done;
  }
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
  kit::reg(R_A1) = SAVED_BOOST;
  KIT_CALL_NOADDR(1, eboot::player_save_list_contains);
  guest_regs.f[20] = psp_load_float(kit::reg(R_S0) + SHOT_TASK_OBJECT_OWNER_FACTOR) * psp_load_float(kit::reg(R_S0) + SHOT_TASK_OBJECT_INIT_VALUE);
  if (kit::reg(R_V0) == 1) guest_regs.f[20] *= F_1_05;
  if (kit::reg(R_S1) < POWER_CASE_KINDS) KIT_JUMP(psp_load_u32(POWER_CASES + 4 * kit::reg(R_S1)));
  goto element;
  KIT_LABEL(0x09b704e8);  // the power flags A and the saved power bonus
  if ((psp_load_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_MODIFIERS) & FLAG_POWER_A) != 0) guest_regs.f[20] *= F_1_1;
  if ((psp_load_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_MODIFIERS) & SAVED_POWER_BIT) != 0) guest_regs.f[20] *= F_1_1;
  goto element;
  KIT_LABEL(0x09b70528);
  if ((psp_load_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_MODIFIERS) & FLAG_POWER_B) != 0) guest_regs.f[20] *= F_1_1;
  goto element;
  KIT_LABEL(0x09b7054c);
  if ((psp_load_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_MODIFIERS) & FLAG_POWER_C) != 0) guest_regs.f[20] *= F_1_3;
  goto element;
  KIT_LABEL(0x09b70570);  // the element power by m
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE,
               clamp_power(guest_regs.f[20] * byte_float(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE)));
  goto element;
  KIT_LABEL(0x09b70600);  // the element skill and the saved element bonus
  if ((psp_load_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_MODIFIERS) & FLAG_ELEMENT) != 0) scale_element_capped(kit::reg(R_S0), F_1_125);
  if ((psp_load_u16(kit::reg(R_S0) + SHOT_TASK_OBJECT_MODIFIERS) & SAVED_ELEMENT_BIT) != 0) scale_element_capped(kit::reg(R_S0), F_1_125);
  goto element;
  KIT_LABEL(0x09b70728);
element:
  {
    const u32 shot = kit::reg(R_S0);
    const u32 kind = kit::reg(R_S1);
    const u32 flags = psp_load_u16(shot + SHOT_TASK_OBJECT_MODIFIERS);
    if (kind >= 15 && kind <= 19 && (flags & ELEMENT_KINDS_BIT) != 0) scale_element_capped(shot, F_1_2);
    if ((flags & STATE_A_BIT) != 0) {
      scale_element_capped(shot, F_1_15);
    } else if ((flags & STATE_B_BIT) != 0) {
      scale_element_capped(shot, F_1_2);
    }
    if (kind < 15 || kind > 18) {
      psp_store_u8(shot + TASK_OBJECT_ELEMENT_VALUE,
                   clamp_power(psp_load_float(shot + SHOT_TASK_OBJECT_INIT_VALUE) * byte_float(shot + TASK_OBJECT_ELEMENT_VALUE)));
    }
    if (psp_load_u8(shot + TASK_OBJECT_POWER) != 0) {
      const u32 roll = psp_load_u8(shot + SHOT_TASK_OBJECT_BONUS_ROLL);
      if (roll == ROLL_BONUS) {
        psp_store_u8(shot + TASK_OBJECT_ELEMENT_CODE, psp_load_u8(shot + TASK_OBJECT_ELEMENT_CODE) | BONUS_BIT);
        guest_regs.f[20] *= F_1_25;
      } else if (roll == ROLL_MALUS) {
        psp_store_u8(shot + TASK_OBJECT_ELEMENT_CODE, psp_load_u8(shot + TASK_OBJECT_ELEMENT_CODE) | MALUS_BIT);
        guest_regs.f[20] *= F_0_75;
      }
      psp_store_u8(shot + TASK_OBJECT_POWER, clamp_power(byte_float(shot + TASK_OBJECT_POWER) * guest_regs.f[20]));
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b70af8 shot_apply_level_table: a0 shot. For a powered shot at levels 0 to 4 whose element
// code is 9 to 16, the code's case (a word of the table at 0x09c0fd20) picks the element-code
// table in v1 (0x09b70b5c, 0x09b70b68) and goes on at 0x09b70b7c: the element code and the level
// byte of the level, then the power from the float power and the level's factor. Every other
// case word is the shared return 0x09b70c9c. A leaf; a0 stays the shot throughout.
KIT_ENTRIES(shot_apply_level_table, inner(0x09b70b5c), inner(0x09b70b68), inner(0x09b70b7c), inner(0x09b70c9c));
KIT_BODY(shot_apply_level_table) {
  KIT_BEGIN(shot_apply_level_table);
  {
    const u32 shot = kit::reg(R_A0);
    if (psp_load_u8(shot + TASK_OBJECT_POWER) == 0 || psp_load_u8(shot + SHOT_TASK_OBJECT_LEVEL) >= LEVELS) goto done;
    const u32 code = kit::sub(psp_load_u8(shot + TASK_OBJECT_ELEMENT_CODE) & ELEMENT_CODE_BITS, LEVEL_CODES_FIRST);
    if (code >= LEVEL_CODES) goto done;
    KIT_JUMP(psp_load_u32(SHOT_OWNER_LEVEL_CASES + 4 * code));
  }
  KIT_LABEL(0x09b70b5c);
  kit::reg(R_V1) = LEVEL_CODE_TABLE_A;
  goto tables;
  KIT_LABEL(0x09b70b68);
  kit::reg(R_V1) = LEVEL_CODE_TABLE_B;
  KIT_LABEL(0x09b70b7c);
tables:
  {
    const u32 shot = kit::reg(R_A0);
    const u32 level = psp_load_u8(shot + SHOT_TASK_OBJECT_LEVEL);
    u32 element = psp_load_u16(kit::reg(R_V1) + 2 * level) & 0xFF;
    const u32 roll = psp_load_u8(shot + SHOT_TASK_OBJECT_BONUS_ROLL);
    if (roll == ROLL_BONUS) element |= BONUS_BIT;
    if (roll == ROLL_MALUS) element |= MALUS_BIT;
    psp_store_u8(shot + TASK_OBJECT_ELEMENT_CODE, element);
    psp_store_u8(shot + TASK_OBJECT_HIT_SOUND, psp_load_u16(LEVEL_BYTES + 2 * level) & 0xFF);
    const f32 power = psp_load_float(shot + SHOT_TASK_OBJECT_POWER);
    if (power == 0.0f) goto done;
    const f32 p = power * psp_load_float(LEVEL_POWER_FACTORS + 4 * level);
    if (p >= 255.0f) {
      psp_store_u8(shot + TASK_OBJECT_POWER, 255);
    } else if (p <= 1.0f) {
      psp_store_u8(shot + TASK_OBJECT_POWER, 1);
    } else {
      psp_store_u8(shot + TASK_OBJECT_POWER, kit::trunc_w(p));
    }
  }
  KIT_LABEL(0x09b70c9c);
done:
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
