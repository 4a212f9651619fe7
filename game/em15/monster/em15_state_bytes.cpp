// The em15 area test and the monster's two state bytes: the ten special areas (after the area
// remapping), a condition test over them, and state bytes A and B, set only for kinds 15 and 45
// while the actor is controlled, compared, and copied to and from a record (+31 A, +30 B).
// Main thread only, while em15 is switched in.
#include "game/kit/prelude.h"

#include "kit_gen/em15.h"

#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"
#include "game_records/game_task/actor_sync_message.h"

namespace game::em15 {
namespace {

constexpr u32 KIND_EM15 = 15;
constexpr u32 KIND_EM15_ALT = 45;
constexpr u32 MODE_AREA = 0;
constexpr u32 MODE_GROUND = 1;
constexpr u32 SPECIAL_AREAS[10] = {236, 235, 232, 209, 208, 206, 159, 155, 154, 82};

bool may_set_state(u32 actor) {
  const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  return (kind == KIND_EM15 || kind == KIND_EM15_ALT) && psp_load_u8(actor + GAME_ACTOR_CONTROLLED) != 0;
}

void set_state(u32 field) {
  if (may_set_state(reg(R_A0))) psp_store_u8(reg(R_A0) + field, reg(R_A1) & 0xFF);
}

void state_differs(u32 field) {
  reg(R_V0) = psp_load_u8(reg(R_A0) + field) != (reg(R_A1) & 0xFF) ? 1 : 0;
}

void states_to_record() {
  psp_store_u8(reg(R_A1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_31, psp_load_u8(reg(R_A0) + EM15_MONSTER_STATUS_BYTE_A));
  psp_store_u8(reg(R_A1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_30, psp_load_u8(reg(R_A0) + EM15_MONSTER_STATUS_BYTE_B));
}

void states_from_record() {
  psp_store_u8(reg(R_A0) + EM15_MONSTER_STATUS_BYTE_A, psp_load_u8(reg(R_A1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_31));
  psp_store_u8(reg(R_A0) + EM15_MONSTER_STATUS_BYTE_B, psp_load_u8(reg(R_A1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_30));
}

}  // namespace

// 0x09d27c10 em15_special_area_test
KIT_BODY(em15_special_area_test) {
  KIT_ENTER(em15_special_area_test);
  {
    // A remapped area counts by its other form; 0xFFFF reads no table.
    const u32 id = game_task::area_id_variant(reg(R_A1), 0);
    u32 special = 0;
    for (const u32 area : SPECIAL_AREAS) special |= id == area ? 1 : 0;
    reg(R_V0) = special;
  }
  KIT_RETURN();
}

// 0x09d279d0 em15_condition_test
// The 16-byte frame keeps ra at +12 (the routine's own slot choice).
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_BODY(em15_condition_test) {
  KIT_BEGIN(em15_condition_test);
  KIT_FRAME_OPEN(FRAME_16_RA);
  if ((reg(R_A1) & 0xFF) == MODE_GROUND) {
    reg(R_V0) = psp_load_u8(reg(R_A0) + EM15_MONSTER_GROUND_CODE) != 0 ? 1 : 0;
  } else if ((reg(R_A1) & 0xFF) == MODE_AREA) {
    reg(R_A1) = psp_load_u16(reg(R_A0) + GAME_ACTOR_AREA);
    KIT_CALL_NOADDR(1, em15_special_area_test);
    reg(R_V0) = reg(R_V0) == 1 ? 1 : 0;
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d27a28 em15_set_state_byte_a
KIT_BODY(em15_set_state_byte_a) {
  KIT_ENTER(em15_set_state_byte_a);
  set_state(EM15_MONSTER_STATUS_BYTE_A);
  KIT_RETURN();
}

// 0x09d27a60 em15_state_byte_a_differs
KIT_BODY(em15_state_byte_a_differs) {
  KIT_ENTER(em15_state_byte_a_differs);
  state_differs(EM15_MONSTER_STATUS_BYTE_A);
  KIT_RETURN();
}

// 0x09d27a78 em15_set_state_byte_b
KIT_BODY(em15_set_state_byte_b) {
  KIT_ENTER(em15_set_state_byte_b);
  set_state(EM15_MONSTER_STATUS_BYTE_B);
  KIT_RETURN();
}

// 0x09d27ab0 em15_state_byte_b_differs
KIT_BODY(em15_state_byte_b_differs) {
  KIT_ENTER(em15_state_byte_b_differs);
  state_differs(EM15_MONSTER_STATUS_BYTE_B);
  KIT_RETURN();
}

// 0x09d27ac8 em15_state_bytes_to_record_a
KIT_BODY(em15_state_bytes_to_record_a) {
  KIT_ENTER(em15_state_bytes_to_record_a);
  states_to_record();
  KIT_RETURN();
}

// 0x09d27ae0 em15_state_bytes_to_record_b
KIT_BODY(em15_state_bytes_to_record_b) {
  KIT_ENTER(em15_state_bytes_to_record_b);
  states_to_record();
  KIT_RETURN();
}

// 0x09d27af8 em15_state_bytes_to_record_c
KIT_BODY(em15_state_bytes_to_record_c) {
  KIT_ENTER(em15_state_bytes_to_record_c);
  states_to_record();
  KIT_RETURN();
}

// 0x09d27b10 em15_state_bytes_from_record_a
KIT_BODY(em15_state_bytes_from_record_a) {
  KIT_ENTER(em15_state_bytes_from_record_a);
  states_from_record();
  KIT_RETURN();
}

// 0x09d27b28 em15_state_bytes_from_record_b
KIT_BODY(em15_state_bytes_from_record_b) {
  KIT_ENTER(em15_state_bytes_from_record_b);
  states_from_record();
  KIT_RETURN();
}

// 0x09d27b40 em15_state_bytes_from_record_and_begin
// The 16-byte frame keeps ra at +12; the monster stays in a0 up to the call.
KIT_BODY(em15_state_bytes_from_record_and_begin) {
  KIT_BEGIN(em15_state_bytes_from_record_and_begin);
  KIT_FRAME_OPEN(FRAME_16_RA);
  states_from_record();
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX) ==
          psp_load_u8(reg(R_A0) + GAME_ACTOR_CONTROLLER) &&
      psp_load_u8(reg(R_A0) + EM15_MONSTER_STATUS_BYTE_B) != 0) {
    KIT_CALL_NOADDR(1, game_task::actor_begin_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em15
