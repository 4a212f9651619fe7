// Attack rows of task objects: the loaders that copy a 24-byte AttackRow of a game-data table
// into an object (frame counts halved), the per-frame row timer that steps an object through
// delay, active and off and follows row chains, and the attack attributes (element and status)
// taken from the attack kind and the owner's equipment and skills. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_core/task_globals.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/equip_kind6_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 NO_COUNT = 255;
constexpr u32 NO_OWNER_INDEX = 255;
// Element flags an earlier load hands on: the low nine bits but 0x0008.
constexpr u32 KEPT_ELEMENT_FLAGS = 0x01F7;

enum RowPhase : u32 { ROW_OFF = 0, ROW_DELAY = 1, ROW_ACTIVE = 2 };

// The owner's equipment flags: word +12 of its 28-byte equipment record.
constexpr u32 STATUS_POISON = 0x0001;    // raised by equipment bit 0x200
constexpr u32 STATUS_PARALYSIS = 0x0002;  // raised by equipment bit 0x80
constexpr u32 STATUS_SLEEP = 0x0004;     // raised by equipment bit 0x100
constexpr u32 ELEMENT_FIXED = 0x4000;
constexpr u32 ELEMENT_CODE_NONE = 35;
constexpr u32 BOOST_SKILL = 67;
constexpr u32 BOOST_SAVED = 9;
constexpr f32 EQUIPMENT_BOOST = 1.5f;
constexpr f32 SKILL_BOOST = 1.125f;
constexpr f32 BYTE_LIMIT = 255.0f;
// The owner's weapon attributes read as elements, and the element bit of each.
constexpr u32 OWNER_ELEMENT_ATTRIBUTES[] = {0, 1, 2, 3, 7};
constexpr u32 OWNER_ELEMENT_BITS[] = {0x0010, 0x0020, 0x0040, 0x0100, 0x0080};

// Step 2 to 6 of a row load shared by both copies: the row, the phase and hit fields, the
// halving. Owner index as given.
void copy_and_halve(u32 object, u32 index, u32 owner_index) {
  const u32 row = psp_load_u32(psp_load_u32(object + TASK_OBJECT_ROW_TABLE)) + ATTACK_ROW_SIZE * index;
  for (u32 i = 0; i < ATTACK_ROW_SIZE; ++i) psp_store_u8(object + TASK_OBJECT_ROW_DELAY + i, psp_load_u8(row + i));
  psp_store_u8(object + TASK_OBJECT_ROW_OWNER_INDEX, owner_index);
  psp_store_u8(object + TASK_OBJECT_ROW_PHASE, ROW_DELAY);
  psp_store_u8(object + TASK_OBJECT_ROW_BYTE22, 0);
  psp_store_u32(object + TASK_OBJECT_HIT_TARGET, 0);
  psp_store_u32(object + TASK_OBJECT_HIT_JOINT, 0);
}

void halve_counts(u32 object) {
  psp_store_u8(object + TASK_OBJECT_ROW_DELAY, psp_load_u8(object + TASK_OBJECT_ROW_DELAY) >> 1);
  psp_store_u8(object + TASK_OBJECT_ROW_DURATION, psp_load_u8(object + TASK_OBJECT_ROW_DURATION) >> 1);
  const u32 count_a = psp_load_u8(object + TASK_OBJECT_ROW_COUNT_A);
  if (count_a != NO_COUNT) psp_store_u8(object + TASK_OBJECT_ROW_COUNT_A, count_a >> 1);
  psp_store_u8(object + TASK_OBJECT_ROW_COUNT_B, psp_load_u8(object + TASK_OBJECT_ROW_COUNT_B) >> 1);
}

}  // namespace

// 0x09b67338 task_object_copy_row: a0 object, a1 owner, a2 row index. Loads the row from the
// object's current table; status and element flags of the last load (but 0x0008) and their value
// survive when that value is non-zero. A new object id is drawn. The object lives in s0; the kept
// flags in t0 and value in t1 between the loads.
//
// A chained row of an object whose owner slot holds no player arrives with owner 0: the game
// would read the owner index from address 486; it is taken as ownerless (255) instead.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_COPY_ROW{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(task_object_copy_row);
KIT_BODY(task_object_copy_row) {
  KIT_BEGIN(task_object_copy_row);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_COPY_ROW);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_T0) = psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS) & KEPT_ELEMENT_FLAGS;
  kit::reg(R_T1) = kit::reg(R_T0) != 0 ? psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE) : 0;
  copy_and_halve(kit::reg(R_S0), kit::reg(R_A2),
                 kit::reg(R_A1) != 0 ? psp_load_u16(kit::reg(R_A1) + PLAYER_CHARACTER_PLAYER_INDEX) & 0xFF : NO_OWNER_INDEX);
  if (kit::reg(R_T1) != 0) {
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS,
                  psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS) | kit::reg(R_T0));
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE, kit::reg(R_T1));
  }
  halve_counts(kit::reg(R_S0));
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::game_state_next_object_id);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_OBJECT_ID, kit::reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b674c0 task_object_load_record: a0 object, a1 owner, a2 row index, a3 the word holding the
// table; element value and flags cleared, then on in task_object_copy_row.
KIT_BODY(task_object_load_record) {
  KIT_ENTER(task_object_load_record);
  psp_store_u32(kit::reg(R_A0) + TASK_OBJECT_ROW_TABLE, kit::reg(R_A3));
  psp_store_u8(kit::reg(R_A0) + TASK_OBJECT_ELEMENT_VALUE, 0);
  psp_store_u16(kit::reg(R_A0) + TASK_OBJECT_ELEMENT_FLAGS, 0);
  KIT_TAIL(task_object_copy_row);
}

// 0x09b674d0 task_object_copy_row_unowned: a0 object, a1 row index; the row without an owner (owner
// index 255) and without keeping earlier flags. The object lives in s0.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_COPY_ROW_UNOWNED{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(task_object_copy_row_unowned);
KIT_BODY(task_object_copy_row_unowned) {
  KIT_BEGIN(task_object_copy_row_unowned);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_COPY_ROW_UNOWNED);
  kit::reg(R_S0) = kit::reg(R_A0);
  copy_and_halve(kit::reg(R_S0), kit::reg(R_A1), NO_OWNER_INDEX);
  halve_counts(kit::reg(R_S0));
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::game_state_next_object_id);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_OBJECT_ID, kit::reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b67620 task_object_load_record_unowned: a0 object, a1 row index, a2 the word holding the
// table; on in task_object_copy_row_unowned.
KIT_BODY(task_object_load_record_unowned) {
  KIT_ENTER(task_object_load_record_unowned);
  psp_store_u32(kit::reg(R_A0) + TASK_OBJECT_ROW_TABLE, kit::reg(R_A2));
  KIT_TAIL(task_object_copy_row_unowned);
}

// 0x09b67698 task_object_row_step: a0 object; one frame of the row timer. Delay runs down, then the
// active phase, during which count a and then count b run down; a spent row chains to its next row
// (loaded for the owner's player slot) or switches the timer off. The object lives in s0.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_ROW_STEP{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(task_object_row_step);
KIT_BODY(task_object_row_step) {
  KIT_BEGIN(task_object_row_step);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_ROW_STEP);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_HOLD) != 0) goto done;
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE);
  if (kit::reg(R_V1) == ROW_OFF || kit::reg(R_V1) > ROW_ACTIVE) goto done;
  if (kit::reg(R_V1) == ROW_DELAY) {
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DELAY);
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DELAY, kit::reg(R_V1) - 1);
    if (kit::reg(R_V1) != 0) goto done;
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DELAY, 0);
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, ROW_ACTIVE);
  }
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION);
  if (kit::reg(R_V1) != 0) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, kit::reg(R_V1) - 1);
  } else if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_NEXT_ROW) == 0) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, ROW_OFF);
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DELAY, 0);
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
    goto done;
  } else {
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_INDEX);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_V0);
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_NEXT_ROW);
    KIT_CALL_NOADDR(2, task_object_copy_row);
    if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DELAY) != 0) {
      psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, ROW_DELAY);
      goto done;
    }
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, ROW_ACTIVE);
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION) - 1);
  }
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_COUNT_A);
  if (kit::reg(R_V1) != 0 && kit::reg(R_V1) != NO_COUNT) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_COUNT_A, kit::reg(R_V1) - 1);
  } else {
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_COUNT_B);
    if (kit::reg(R_V1) != 0) psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_COUNT_B, kit::reg(R_V1) - 1);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b67bf8 task_object_set_attack: a0 object, a1 attack kind, a2 element switch (low bytes).
// Kinds 2, 3, 4 and 6 give a status or fixed element; kind 1 with the switch raises the power by
// half; with the switch on, the other kinds take the owner's weapon elements. A status value is
// raised by the owner's equipment and two skills, any other value halved; a value that would end at
// 0 is 1. The object lives in s0, the owner in s1, the switch in s2, the factor in f20.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_SET_ATTACK{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}, {kit::float_reg(20), 16}}};
KIT_ENTRIES(task_object_set_attack);
KIT_BODY(task_object_set_attack) {
  KIT_BEGIN(task_object_set_attack);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_SET_ATTACK);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A2) & 0xFF;
  kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS, 0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE, 0);
  kit::reg(R_V1) = kit::reg(R_A1) & 0xFF;
  kit::reg(R_T0) = 0;
  if (kit::reg(R_V1) == 6) kit::reg(R_T0) = ELEMENT_FIXED;
  if (kit::reg(R_V1) == 4) kit::reg(R_T0) = STATUS_POISON;
  if (kit::reg(R_V1) == 3) kit::reg(R_T0) = STATUS_SLEEP;
  if (kit::reg(R_V1) == 2) kit::reg(R_T0) = STATUS_PARALYSIS;
  if (kit::reg(R_T0) != 0) {
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS, kit::reg(R_T0));
    if (kit::reg(R_S2) == 0) psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_CODE, ELEMENT_CODE_NONE);
  } else if (kit::reg(R_V1) == 1 && kit::reg(R_S2) != 0) {
    guest_regs.f[0] = static_cast<f32>(psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_POWER)) * EQUIPMENT_BOOST;
    if (guest_regs.f[0] > BYTE_LIMIT) guest_regs.f[0] = BYTE_LIMIT;
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_POWER, kit::trunc_w(guest_regs.f[0]));
  }
  if (kit::reg(R_S2) == 0) goto done;
  if (psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS) == 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S1);
    kit::reg(R_A2) = kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS;
    kit::reg(R_A3) = kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE;
    KIT_CALL_NOADDR(1, task_object_owner_elements);
  } else {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE, 2);
  }
  if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE) == 0) goto done;
  kit::reg(R_V1) = psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_FLAGS);
  if (kit::reg(R_V1) == STATUS_POISON || kit::reg(R_V1) == STATUS_PARALYSIS || kit::reg(R_V1) == STATUS_SLEEP) {
    kit::reg(R_T0) = psp_load_u32(EQUIPMENT_FLAGS + EQUIP_KIND6_RECORD_SIZE * psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_EQUIP_ID));
    guest_regs.f[20] = 1.0f;
    if ((kit::reg(R_V1) == STATUS_SLEEP && (kit::reg(R_T0) & 0x100) != 0) ||
        (kit::reg(R_V1) == STATUS_POISON && (kit::reg(R_T0) & 0x200) != 0) ||
        (kit::reg(R_V1) == STATUS_PARALYSIS && (kit::reg(R_T0) & 0x80) != 0)) {
      guest_regs.f[20] = EQUIPMENT_BOOST;
    }
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = BOOST_SKILL;
    KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
    if (kit::reg(R_V0) == 1) guest_regs.f[20] = guest_regs.f[20] * SKILL_BOOST;
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = BOOST_SAVED;
    KIT_CALL_NOADDR(3, eboot::player_save_list_contains);
    if (kit::reg(R_V0) == 1) guest_regs.f[20] = guest_regs.f[20] * SKILL_BOOST;
    guest_regs.f[0] = static_cast<f32>(psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE)) * guest_regs.f[20];
    if (guest_regs.f[0] > BYTE_LIMIT) guest_regs.f[0] = BYTE_LIMIT;
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE, kit::trunc_w(guest_regs.f[0]));
  } else {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE, psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE) / 2);
  }
  if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE) == 0) psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ELEMENT_VALUE, 1);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b67f60 task_object_owner_elements: a0 object (not read), a1 owner, a2 the u16 flags, a3 the
// byte value. Both cleared; each positive weapon attribute 0, 1, 2, 3, 7 sets its element bit and
// leaves its low byte as the value (the last one wins). s0 the owner, s1 the flags, s2 the value,
// s3 the attribute's index in the list.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_OWNER_ELEMENTS{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(task_object_owner_elements);
KIT_BODY(task_object_owner_elements) {
  KIT_BEGIN(task_object_owner_elements);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_OWNER_ELEMENTS);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A2);
  kit::reg(R_S2) = kit::reg(R_A3);
  psp_store_u16(kit::reg(R_S1), 0);
  psp_store_u8(kit::reg(R_S2), 0);
  for (kit::reg(R_S3) = 0; kit::reg(R_S3) < 5; kit::reg(R_S3) += 1) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = OWNER_ELEMENT_ATTRIBUTES[kit::reg(R_S3)];
    KIT_CALL_NOADDR(1, eboot::weapon_attribute_get);
    if (kit::as_signed(kit::sext16(kit::reg(R_V0))) > 0) {
      psp_store_u16(kit::reg(R_S1), psp_load_u16(kit::reg(R_S1)) | OWNER_ELEMENT_BITS[kit::reg(R_S3)]);
      psp_store_u8(kit::reg(R_S2), kit::reg(R_V0) & 0xFF);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
