// DeployedObject start-up: once after the factory, the set-up of the object's category (a thrown
// object's launch and gravity, a fused charge's pulse span and its effect or, for kind 22, its
// pair of sprite draw entries, a launched charge's reset), then its first draw entry, serial and
// first state. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/game_task/task_slot.h"

namespace game::game_task {
namespace {

constexpr u32 SKILL_FAR_THROW = 46;
constexpr u32 SKILL_BOOST = 67;
constexpr u32 SKILL_CHARGE = 69;
constexpr u32 SAVED_BOOST = 9;
constexpr u32 SAVED_DOUBLE_POWER = 25;
constexpr f32 FAR_THROW = 1.5f;
constexpr f32 BOOST = 1.125f;
constexpr f32 BYTE_LIMIT = 255.0f;
constexpr f32 GRAVITY = -0.8f;         // 0xBF4CCCCD
constexpr f32 GRAVITY_LIGHT = -0.04f;  // 0xBD23D70A
constexpr f32 PAIR_LIFT_FIRST = 5.0f;
constexpr f32 PAIR_LIFT_SECOND = 1060.0f;
constexpr u32 FUSED_PULSE_SPAN = 75;
constexpr u32 PAIR_FRAME_COUNTER = 30;
constexpr u32 PAIR_KIND = 22;
constexpr u32 THROW_MOTION_417 = 417;

u32 kind_of(u32 object) { return psp_load_u8(object + TASK_OBJECT_KIND); }
u32 category_of(u32 object) { return kit::sext8(psp_load_u8(DEPLOYED_CATEGORIES + kind_of(object))); }

// Status bits of a thrown kind.
u32 thrown_flags(u32 kind) {
  if (kind == 6 || kind == 10 || kind == 12 || kind == 13 || kind == 14 || kind == 15 || kind == 21) return 0x1000;
  if (kind == 8) return 0x1010;
  if (kind == 18) return 0x400;
  return 0;
}
bool light_kind(u32 kind) { return kind == 21 || kind == 15 || kind == 14 || kind == 13 || kind == 12; }

// trunc(min(value x 1.125, 255)) for a non-zero element value.
void boost_element(u32 object) {
  const u32 value = psp_load_u8(object + TASK_OBJECT_ELEMENT_VALUE);
  if (value == 0) return;
  f32 boosted = static_cast<f32>(value) * BOOST;
  if (boosted > BYTE_LIMIT) boosted = BYTE_LIMIT;
  psp_store_u8(object + TASK_OBJECT_ELEMENT_VALUE, kit::trunc_w(boosted));
}

}  // namespace

// A record (state or draw) copied into TO when it is set (call N).
#define DEPLOYED_RECORD_IF_SET(N, TO, RECORD)                           \
  do {                                                                  \
    kit::reg(R_A0) = (RECORD);                                          \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                       \
    if (kit::reg(R_V0) != 0) task_object_copy_words((TO), (RECORD), 3); \
  } while (0)

// 0x09b6ae68 deployed_object_start: a0 object. Its category's set-up, the start point kept as the
// previous position, the first draw entry (none free: the object is finished at once), the serial,
// its virtual +36 and the first state. The object lives in s0.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(deployed_object_start);
KIT_BODY(deployed_object_start) {
  KIT_BEGIN(deployed_object_start);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (category_of(kit::reg(R_S0)) == DEPLOYED_LAUNCHED) {
    KIT_CALL_NOADDR(1, deployed_object_setup_launched);
  } else if (category_of(kit::reg(R_S0)) == DEPLOYED_FUSED) {
    KIT_CALL_NOADDR(2, deployed_object_setup_fused);
  } else {
    KIT_CALL_NOADDR(3, deployed_object_setup_thrown);
  }
  task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_SECOND_POSITION, kit::reg(R_S0) + TASK_OBJECT_POSITION, 4);
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(4, task_slot_alloc);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, kit::reg(R_V0));
  if (kit::reg(R_V0) == 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(5, task_object_clear_state);
    goto done;
  }
  kit::reg(R_A0) = FIRST_ENTRY_DRAW;
  KIT_CALL_NOADDR(6, eboot::vec3_bits_nonzero);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    psp_store_u32(kit::reg(R_V1) + TASK_SLOT_TARGET, kit::reg(R_S0));
    task_object_copy_words(kit::reg(R_V1) + TASK_SLOT_DRAW_RECORD, FIRST_ENTRY_DRAW, 3);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(7, task_object_take_serial);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_TO_NOADDR(8, psp_load_u32(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  DEPLOYED_RECORD_IF_SET(9, kit::reg(R_S0) + TASK_OBJECT_STATE, FIRST_STATE);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6afe8 deployed_object_setup_thrown: a0 object. Status bits by kind, the kind's row (its
// timer off where the kind table says so), gravity and the launch row of the mode byte; skill 46
// throws half as far again, skill 67 and saved id 9 each raise the element value by 1/8, saved id
// 25 doubles the power (as a byte). The launch turns the forward speed by the owner's facing;
// velocities are twice the row's. s0 the object, s1 the owner, s2 the launch row, f20 the forward
// speed.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_SETUP_THROWN{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}, {kit::float_reg(20), 16}}};
KIT_ENTRIES(deployed_object_setup_thrown);
KIT_BODY(deployed_object_setup_thrown) {
  KIT_BEGIN(deployed_object_setup_thrown);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_SETUP_THROWN);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
  KIT_CALL_NOADDR_WITH(1, task_object_set_flags192, kit::reg(R_S0), thrown_flags(kind_of(kit::reg(R_S0))));
  KIT_CALL_NOADDR_WITH(2, task_object_load_record, kit::reg(R_S0), kit::reg(R_S1), psp_load_u8(DEPLOYED_ROW_INDEX + kind_of(kit::reg(R_S0))), DEPLOYED_ROW_TABLE);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(DEPLOYED_SHAPES + 4 * psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID, psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_AREA));
  if (psp_load_u8(DEPLOYED_ROW_TIMED + kind_of(kit::reg(R_S0))) == 0) psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  if (light_kind(kind_of(kit::reg(R_S0)))) {
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 4, GRAVITY_LIGHT);
    kit::reg(R_S2) = LAUNCH_ROWS_LIGHT;
  } else {
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 4, GRAVITY);
    kit::reg(R_S2) = psp_load_u16(kit::reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) == THROW_MOTION_417 ? LAUNCH_ROWS_417 : LAUNCH_ROWS;
  }
  kit::reg(R_S2) += 8 * psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3);
  guest_regs.f[20] = psp_load_float(kit::reg(R_S2));
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2, 0);
  KIT_CALL_NOADDR_WITH(3, eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_FAR_THROW);
  if (kit::reg(R_V0) == 1) {
    guest_regs.f[20] = guest_regs.f[20] * FAR_THROW;
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2, psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2) | 2);
  }
  KIT_CALL_NOADDR_WITH(4, eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_BOOST);
  if (kit::reg(R_V0) == 1) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2, psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2) | 4);
    boost_element(kit::reg(R_S0));
  }
  KIT_CALL_NOADDR_WITH(5, eboot::player_save_list_contains, kit::reg(R_S1), SAVED_BOOST);
  if (kit::reg(R_V0) == 1) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2, psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2) | 4);
    boost_element(kit::reg(R_S0));
  }
  {
    f32 d[3];
    for (u32 j = 0; j < 3; ++j) {
      d[j] = 0.0f * psp_load_float(kit::reg(R_S1) + PLAYER_CHARACTER_ORIENTATION_ROWS + 4 * j) +
             0.0f * psp_load_float(kit::reg(R_S1) + PLAYER_CHARACTER_ORIENTATION_ROWS + MATRIX4_ROW_1 + 4 * j) +
             guest_regs.f[20] * psp_load_float(kit::reg(R_S1) + PLAYER_CHARACTER_AXIS_Z + 4 * j);
    }
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY, 2.0f * d[0]);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 4, 2.0f * psp_load_float(kit::reg(R_S2) + 4));
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_VELOCITY + 8, 2.0f * d[2]);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION, 0.0f);
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 8, 0.0f);
  }
  KIT_CALL_NOADDR_WITH(6, eboot::player_save_list_contains, kit::reg(R_S1), SAVED_DOUBLE_POWER);
  if (kit::reg(R_V0) == 1) psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_POWER, psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_POWER) * 2);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6b428 deployed_object_setup_fused: a0 object. The kind's row with its timer off, the mark of
// skill 69, a pulse span of 75; kind 22 takes its pair of sprite entries and starts its frame
// counter at 30, any other kind makes its class-0x10 effect (13, 75, 10, 1, size 1.0) at a copy of
// its position when in the current area. s0 the object, s1 the owner; the copy at +16.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_SETUP_FUSED{48, {{R_S0, 32}, {R_S1, 36}, {R_RA, 44}}};
KIT_ENTRIES(deployed_object_setup_fused);
KIT_BODY(deployed_object_setup_fused) {
  KIT_BEGIN(deployed_object_setup_fused);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_SETUP_FUSED);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
  KIT_CALL_NOADDR_WITH(1, task_object_set_flags192, kit::reg(R_S0), 0);
  KIT_CALL_NOADDR_WITH(2, task_object_load_record, kit::reg(R_S0), kit::reg(R_S1), psp_load_u8(DEPLOYED_ROW_INDEX + kind_of(kit::reg(R_S0))), DEPLOYED_ROW_TABLE);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD, 0);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  KIT_CALL_NOADDR_WITH(3, eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_CHARGE);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2, kit::reg(R_V0) == 1 ? 1 : 0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3, 0);
  psp_store_u16(kit::reg(R_S0) + DEPLOYED_OBJECT_PULSE_SPAN, FUSED_PULSE_SPAN);
  if (kind_of(kit::reg(R_S0)) == PAIR_KIND) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(4, deployed_object_take_entry_pair);
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, PAIR_FRAME_COUNTER);
  } else if (psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID) ==
             psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
    task_object_copy_words(kit::reg(R_SP) + 16, kit::reg(R_S0) + TASK_OBJECT_POSITION, 4);
    kit::reg(R_A0) = kit::reg(R_SP) + 16;
    kit::reg(R_A1) = 13;
    kit::reg(R_A2) = 75;
    kit::reg(R_A3) = 10;
    kit::reg(R_T0) = 1;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(5, game_sub::spawn_class10_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6b528 deployed_object_setup_launched: a0 object. The kind's row with its timer off, its
// shape word, the mark of skill 69 and no pulse span. s0 the object, s1 the owner.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_SETUP_LAUNCHED{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(deployed_object_setup_launched);
KIT_BODY(deployed_object_setup_launched) {
  KIT_BEGIN(deployed_object_setup_launched);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_SETUP_LAUNCHED);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
  KIT_CALL_NOADDR_WITH(1, task_object_set_flags192, kit::reg(R_S0), 0);
  KIT_CALL_NOADDR_WITH(2, task_object_load_record, kit::reg(R_S0), kit::reg(R_S1), psp_load_u8(DEPLOYED_ROW_INDEX + kind_of(kit::reg(R_S0))), DEPLOYED_ROW_TABLE);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(DEPLOYED_SHAPES + 4 * psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  KIT_CALL_NOADDR_WITH(3, eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_CHARGE);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2, kit::reg(R_V0) == 1 ? 1 : 0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3, 0);
  psp_store_u16(kit::reg(R_S0) + DEPLOYED_OBJECT_PULSE_SPAN, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6b5d0 deployed_object_take_entry_pair: a0 object. For records 0 and 1 (the pass from
// draw_entry_pair_take, 0x09b6b610): the record reset, a draw entry for it (none free: that record
// stays without one) that draws the effect sprite, numbered by the record and placed at the object
// lifted by 5.0 (record 0) or 1060.0 (record 1). s1 the record index, s2 the record, s3 the object,
// f20 1060.0, f21 5.0.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_TAKE_ENTRY_PAIR{
    48, {{R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}, {kit::float_reg(20), 20}, {kit::float_reg(21), 24}}};
KIT_ENTRIES(deployed_object_take_entry_pair, inner(0x09b6b610));
KIT_BODY(deployed_object_take_entry_pair) {
  KIT_BEGIN(deployed_object_take_entry_pair);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_TAKE_ENTRY_PAIR);
  kit::reg(R_S3) = kit::reg(R_A0);
  guest_regs.f[20] = PAIR_LIFT_SECOND;
  guest_regs.f[21] = PAIR_LIFT_FIRST;
  kit::reg(R_S1) = 0;
  kit::reg(R_S2) = kit::reg(R_S3) + DEPLOYED_OBJECT_RECORDS;
  KIT_LABEL(0x09b6b610);  // draw_entry_pair_take: one pass per record
pass:
  psp_store_u16(kit::reg(R_S2) + DRAW_ENTRY_RECORD_MODE, kit::reg(R_S1));
  psp_store_u16(kit::reg(R_S2) + DRAW_ENTRY_RECORD_COUNTER_A, 0);
  psp_store_u16(kit::reg(R_S2) + DRAW_ENTRY_RECORD_COUNTER_B, 0);
  psp_store_u16(kit::reg(R_S2) + DRAW_ENTRY_RECORD_WORD_12, 0);
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, task_slot_alloc);
  psp_store_u32(kit::reg(R_S2) + DRAW_ENTRY_RECORD_ENTRY, kit::reg(R_V0));
  if (kit::reg(R_V0) != 0) {
    psp_store_u32(kit::reg(R_V0) + TASK_SLOT_ROLE, kit::reg(R_S1));
    kit::reg(R_A0) = PAIR_ENTRY_DRAW;
    KIT_CALL_NOADDR(2, eboot::vec3_bits_nonzero);
    kit::reg(R_V1) = psp_load_u32(kit::reg(R_S2) + DRAW_ENTRY_RECORD_ENTRY);
    if (kit::reg(R_V0) != 0) {
      psp_store_u32(kit::reg(R_V1) + TASK_SLOT_TARGET, kit::reg(R_S3));
      task_object_copy_words(kit::reg(R_V1) + TASK_SLOT_DRAW_RECORD, PAIR_ENTRY_DRAW, 3);
    }
    task_object_copy_words(kit::reg(R_V1) + TASK_SLOT_POSITION, kit::reg(R_S3) + TASK_OBJECT_POSITION, 4);
    psp_store_float(kit::reg(R_V1) + TASK_SLOT_POSITION + 4,
                    psp_load_float(kit::reg(R_V1) + TASK_SLOT_POSITION + 4) +
                        (kit::reg(R_S1) == 0 ? guest_regs.f[21] : guest_regs.f[20]));
  }
  kit::reg(R_S1) += 1;
  kit::reg(R_S2) += DRAW_ENTRY_RECORD_SIZE;
  if (kit::reg(R_S1) < DEPLOYED_OBJECT_RECORD_COUNT) goto pass;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
