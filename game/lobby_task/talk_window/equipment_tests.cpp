// The workshop's small equipment questions (extended ids, the part value of a part piece, the
// halved base value, the class of a main piece) and the refresh of the shown equipped set.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/talk_window/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 LAST_PLAIN_ID = 1500;
constexpr u32 FIRST_MAIN_KIND = 5;
constexpr u32 CLASS_SLOTS_A = 1;
constexpr u32 CLASS_SLOTS_B = 5;
constexpr u32 CLASS_10 = 10;

bool main_kind(u32 kind) { return (kind & 0xFF) >= FIRST_MAIN_KIND; }

}  // namespace

// A main piece's class test: 0 for kinds below 5, else the test on equip_attr_byte's class.
// 16-byte frame (ours): ra +0.
constexpr kit::frame_layout EQUIP_CLASS_TEST_FRAME{16, {{R_RA, 0}}};
#define EQUIP_CLASS_TEST(F, TEST)                                 \
  KIT_BODY(F) {                                                   \
    KIT_BEGIN(F);                                                 \
    if (!main_kind(reg(R_A1))) {                                  \
      reg(R_V0) = 0;                                              \
      KIT_RETURN();                                               \
    }                                                             \
    KIT_FRAME_OPEN(EQUIP_CLASS_TEST_FRAME);                       \
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                 \
    KIT_CALL_NOADDR(1, eboot::equip_attr_byte);                   \
    {                                                             \
      const u32 b = reg(R_V0) & 0xFF;                             \
      reg(R_V0) = (TEST) ? 1 : 0;                                 \
    }                                                             \
    KIT_FRAME_RETURN();                                           \
    KIT_END();                                                    \
  }

// The base value halved, the sign kept. 16-byte frame (ours): ra +0.
constexpr kit::frame_layout EQUIP_HALF_VALUE_FRAME{16, {{R_RA, 0}}};
#define EQUIP_HALF_VALUE(F)                                       \
  KIT_BODY(F) {                                                   \
    KIT_BEGIN(F);                                                 \
    KIT_FRAME_OPEN(EQUIP_HALF_VALUE_FRAME);                       \
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                 \
    KIT_CALL_NOADDR(1, eboot::equip_base_value);                  \
    reg(R_V0) = kit::sra(reg(R_V0), 1);                           \
    KIT_FRAME_RETURN();                                           \
    KIT_END();                                                    \
  }

// 0x09aa6520 equip_id_over_1500: a1 the id (low 16 bits); 1 for an extended id.
KIT_BODY(equip_id_over_1500) {
  KIT_ENTER(equip_id_over_1500);
  reg(R_V0) = (reg(R_A1) & 0xFFFF) > LAST_PLAIN_ID ? 1 : 0;
  KIT_RETURN();
}

// 0x09aa6530 equip_part_check: a0 the screen, a1 the kind, a2 the id; 1 when a part piece's part
// value for the screen's character is 0 (main pieces: 0). 16-byte frame (ours): s0 the screen +0,
// s1 the id +4, ra +8.
constexpr kit::frame_layout EQUIP_PART_CHECK_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(equip_part_check) {
  KIT_BEGIN(equip_part_check);
  if (main_kind(reg(R_A1))) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(EQUIP_PART_CHECK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::equip_kind_part_index);
  reg(R_A2) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(reg(R_S0) + ITEM_SCREEN_OWN_PLAYER) + PLAYER_CHARACTER_MOTION_SELECT);
  reg(R_A3) = reg(R_S1);
  reg(R_T0) = 1;
  KIT_CALL_NOADDR(2, eboot::game_data_vcall_b);
  reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa65a8 equip_half_value: a1 the kind, a2 the id.
EQUIP_HALF_VALUE(equip_half_value)
// 0x09aa65d0 equip_half_value_b: the same code at a second entry.
EQUIP_HALF_VALUE(equip_half_value_b)
// 0x09aa65f8 equip_class_is_10: a1 the kind, a2 the id.
EQUIP_CLASS_TEST(equip_class_is_10, b == CLASS_10)
// 0x09aa6638 equip_class_is_1
EQUIP_CLASS_TEST(equip_class_is_1, b == CLASS_SLOTS_A)
// 0x09aa6678 equip_class_takes_slots: the classes whose box records keep status and slot items.
EQUIP_CLASS_TEST(equip_class_takes_slots, b == CLASS_SLOTS_A || b == CLASS_SLOTS_B)

// 0x09aa66d0 equipped_set_refresh: rebuilds the equipped set and copies it, field by field, to the
// shown copy. 16-byte frame (ours): ra +0.
constexpr kit::frame_layout EQUIPPED_SET_REFRESH_FRAME{16, {{R_RA, 0}}};
KIT_BODY(equipped_set_refresh) {
  KIT_BEGIN(equipped_set_refresh);
  KIT_FRAME_OPEN(EQUIPPED_SET_REFRESH_FRAME);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::equipped_records_rebuild);
  for (u32 k = 0; k < GAME_STATE_EQUIPPED_POSITIONS; ++k) {
    equip_entry_copy(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE * k,
                     psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE * k);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
