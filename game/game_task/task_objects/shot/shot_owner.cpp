// What the owner brings to a shot: its multiplier, ammo byte and ammo record, the modifier flags
// its skills, saved bonuses and state condense into, and the per-level element code, level byte
// and power once the shot has a level. Game thread only.
#include <iterator>

#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/records/game_state.h"
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_object.h"

namespace game::game_task {
namespace {

// Owner actor fields.
constexpr u32 OWNER_SHOT_MULTIPLIER = 896;  // f32
constexpr u32 OWNER_PLAYER_SLOT = 486;      // u16
constexpr u32 OWNER_WEAPON_RECORD = 1256;
constexpr u32 OWNER_WEAPON_ID = 1258;       // u16
constexpr u32 OWNER_AMMO_SELECTION = 1260;  // u16
constexpr u32 OWNER_STANCE = 1542;          // u8
constexpr u32 OWNER_STATUS = 1556;          // u32
constexpr u32 OWNER_STATUS_B = 0x80000;
constexpr u32 OWNER_FLAG_CHARGED = 0x2000;

// Shot fields.
constexpr u32 SHOT_LEVEL_BYTE = 39;
constexpr u32 SHOT_AMMO_RECORD = 288;
constexpr u32 SHOT_AMMO_BYTE = 292;
constexpr u32 SHOT_MODIFIERS = 294;  // u16
constexpr u32 SHOT_BONUS_ROLL = 296;
constexpr u32 SHOT_WEAPON_CLASS = 297;

// The weapon records (byte +3: the ammo table index) and the ammo tables of the main executable.
constexpr u32 WEAPON_AMMO_INDEX = 0x08960B9F;
constexpr u32 WEAPON_RECORD_SIZE = 28;
constexpr u32 AMMO_TABLES = 0x08979448;
constexpr u32 AMMO_RECORD_SIZE = 24;
constexpr u32 EQUIPMENT_DATA_WORD = 0x08A62C54;
constexpr u32 PLAIN_WEAPON_CLASS = 1;

// The level tables.
constexpr u32 LEVEL_CASES = 0x09C0FD20;
constexpr u32 LEVEL_CODES_FIRST = 9;
constexpr u32 LEVEL_CODES = 8;
constexpr u32 LEVEL_CODE_TABLE_A = 0x09BFED68;
constexpr u32 LEVEL_CODE_TABLE_B = 0x09BFED78;
constexpr u32 LEVEL_BYTES = 0x09BFEDA0;
constexpr u32 LEVEL_POWER_FACTORS = 0x09BFED88;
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

void add_modifier(u32 shot, u32 bit) { psp_store_u16(shot + SHOT_MODIFIERS, psp_load_u16(shot + SHOT_MODIFIERS) | bit); }

}  // namespace

// 0x09b70070 shot_read_owner_weapon: a0 shot. The owner's shot multiplier and ammo byte copied,
// the ammo record of its weapon found (the ammo byte's low nibble picks it in the weapon's ammo
// table), and the weapon-class flag set for weapons of another class than 1. s0 the shot
// (16-byte frame: s0 +0, ra +12).
KIT_ENTRIES(shot_read_owner_weapon);
KIT_BODY(shot_read_owner_weapon) {
  KIT_BEGIN(shot_read_owner_weapon);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 12);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
  psp_store_float(kit::reg(R_S0) + SHOT_OWNER_FACTOR, psp_load_float(kit::reg(R_V1) + OWNER_SHOT_MULTIPLIER));
  psp_store_u8(kit::reg(R_S0) + SHOT_AMMO_BYTE, psp_load_u16(kit::reg(R_V1) + OWNER_AMMO_SELECTION) & 0xFF);
  {
    const u32 table = psp_load_u8(WEAPON_AMMO_INDEX + WEAPON_RECORD_SIZE * psp_load_u16(kit::reg(R_V1) + OWNER_WEAPON_ID));
    psp_store_u32(kit::reg(R_S0) + SHOT_AMMO_RECORD,
                  psp_load_u32(AMMO_TABLES + 4 * table) + AMMO_RECORD_SIZE * (psp_load_u8(kit::reg(R_S0) + SHOT_AMMO_BYTE) & 0x0F));
  }
  kit::reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_WORD);
  kit::reg(R_A1) = kit::reg(R_V1) + OWNER_WEAPON_RECORD;
  KIT_CALL_NOADDR(1, eboot::equip_entry_byte_table_get);
  psp_store_u8(kit::reg(R_S0) + SHOT_WEAPON_CLASS, (kit::reg(R_V0) & 0xFF) != PLAIN_WEAPON_CLASS ? 1 : 0);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// The owner's (s1) skill and saved-bonus tests, at call site N; v0 their answer.
#define SHOT_HAS_SKILL(N, SKILL)                          \
  kit::reg(R_A0) = kit::reg(R_S1);                        \
  kit::reg(R_A1) = (SKILL);                               \
  KIT_CALL_NOADDR(N, eboot::player_skill_list_contains)
#define SHOT_HAS_SAVED(N, ID)                             \
  kit::reg(R_A0) = kit::reg(R_S1);                        \
  kit::reg(R_A1) = (ID);                                  \
  KIT_CALL_NOADDR(N, eboot::player_save_list_contains)

// 0x09b70118 shot_collect_modifier_flags: a0 shot. The modifier flags (+294) rebuilt from the
// owner's skills and saved bonuses, and from its state while it has flag 0x2000. s0 the shot,
// s1 the owner, s2 the skill list index (16-byte frame: s0 +0, s1 +4, s2 +8, ra +12).
KIT_ENTRIES(shot_collect_modifier_flags);
KIT_BODY(shot_collect_modifier_flags) {
  KIT_BEGIN(shot_collect_modifier_flags);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 12);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
  psp_store_u16(kit::reg(R_S0) + SHOT_MODIFIERS, 0);
  for (kit::reg(R_S2) = 0; kit::reg(R_S2) < std::size(SKILL_MODIFIERS); kit::reg(R_S2) += 1) {
    SHOT_HAS_SKILL(1, SKILL_MODIFIERS[kit::reg(R_S2)].skill);
    if (kit::reg(R_V0) != 1 && SKILL_MODIFIERS[kit::reg(R_S2)].or_skill != 0) {
      SHOT_HAS_SKILL(2, SKILL_MODIFIERS[kit::reg(R_S2)].or_skill);
    }
    if (kit::reg(R_V0) == 1) add_modifier(kit::reg(R_S0), SKILL_MODIFIERS[kit::reg(R_S2)].bit);
  }
  SHOT_HAS_SKILL(3, SKILL_WIDE_SPREAD);
  if (kit::reg(R_V0) == 1) {
    add_modifier(kit::reg(R_S0), WIDE_SPREAD);
  } else {
    SHOT_HAS_SKILL(4, SKILL_NARROW_SPREAD);
    if (kit::reg(R_V0) == 1) {
      SHOT_HAS_SAVED(5, SAVED_SPREAD);
      if (kit::reg(R_V0) == 0) add_modifier(kit::reg(R_S0), NARROW_SPREAD);
    } else {
      SHOT_HAS_SAVED(6, SAVED_SPREAD);
      if (kit::reg(R_V0) == 1) add_modifier(kit::reg(R_S0), WIDE_SPREAD);
    }
  }
  SHOT_HAS_SAVED(7, SAVED_POWER);
  if (kit::reg(R_V0) != 0) add_modifier(kit::reg(R_S0), SAVED_POWER_BIT);
  SHOT_HAS_SAVED(8, SAVED_ELEMENT);
  if (kit::reg(R_V0) != 0) add_modifier(kit::reg(R_S0), SAVED_ELEMENT_BIT);
  SHOT_HAS_SKILL(9, SKILL_ELEMENT_KINDS);
  if (kit::reg(R_V0) == 1) add_modifier(kit::reg(R_S0), ELEMENT_KINDS_BIT);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = OWNER_FLAG_CHARGED;
  KIT_CALL_NOADDR(10, eboot::object_flag_word_test);
  if (kit::reg(R_V0) == 1) {
    bool state_a;
    if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX) == psp_load_u16(kit::reg(R_S1) + OWNER_PLAYER_SLOT)) {
      state_a = psp_load_u8(kit::reg(R_S1) + OWNER_STANCE) == 1;
    } else {
      state_a = (psp_load_u32(kit::reg(R_S1) + OWNER_STATUS) & OWNER_STATUS_B) == 0;
    }
    add_modifier(kit::reg(R_S0), state_a ? STATE_A_BIT : STATE_B_BIT);
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

#undef SHOT_HAS_SKILL
#undef SHOT_HAS_SAVED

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
    if (psp_load_u8(shot + TASK_OBJECT_POWER) == 0 || psp_load_u8(shot + SHOT_LEVEL) >= LEVELS) goto done;
    const u32 code = kit::sub(psp_load_u8(shot + TASK_OBJECT_ELEMENT_CODE) & ELEMENT_CODE_BITS, LEVEL_CODES_FIRST);
    if (code >= LEVEL_CODES) goto done;
    KIT_JUMP(psp_load_u32(LEVEL_CASES + 4 * code));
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
    const u32 level = psp_load_u8(shot + SHOT_LEVEL);
    u32 element = psp_load_u16(kit::reg(R_V1) + 2 * level) & 0xFF;
    const u32 roll = psp_load_u8(shot + SHOT_BONUS_ROLL);
    if (roll == ROLL_BONUS) element |= BONUS_BIT;
    if (roll == ROLL_MALUS) element |= MALUS_BIT;
    psp_store_u8(shot + TASK_OBJECT_ELEMENT_CODE, element);
    psp_store_u8(shot + SHOT_LEVEL_BYTE, psp_load_u16(LEVEL_BYTES + 2 * level) & 0xFF);
    const f32 power = psp_load_float(shot + SHOT_POWER);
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
