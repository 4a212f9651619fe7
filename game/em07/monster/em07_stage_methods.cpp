// The em07 actor class's small methods: the encounter's stage and count bytes with their copy
// in a caller's state record (set, compare, store, load, merge), the periodic class-0x06 object,
// the empty methods and the deleting destructor. Main thread only, while em07 holds the slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em07.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em07/monster/em07_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"
#include "game_records/em07/globals.h"
#include "game_records/game_task/actor_sync_message.h"

namespace game::em07 {
namespace {

constexpr u32 SYNC_PERIOD = 150;
constexpr u32 SPAWN_PERIOD = 60;
constexpr f32 SPAWN_RISE = 50.0f;

void store_stage(u32 actor, u32 record) {
  psp_store_u8(record + ACTOR_SYNC_MESSAGE_CLASS_BYTE_31, psp_load_u8(actor + EM07_MONSTER_STATE_A));
  psp_store_u8(record + ACTOR_SYNC_MESSAGE_CLASS_BYTE_30, psp_load_u8(actor + EM07_MONSTER_STATE_B));
  psp_store_u16(actor + EM07_MONSTER_SYNC_COUNTDOWN, SYNC_PERIOD);
}

void load_stage(u32 actor, u32 record) {
  psp_store_u8(actor + EM07_MONSTER_STATE_A, psp_load_u8(record + ACTOR_SYNC_MESSAGE_CLASS_BYTE_31));
  psp_store_u8(actor + EM07_MONSTER_STATE_B, psp_load_u8(record + ACTOR_SYNC_MESSAGE_CLASS_BYTE_30));
  psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BYTE_911, psp_load_u8(record + ACTOR_SYNC_MESSAGE_CLASS_BYTE_30));
}

}  // namespace

// 0x09d21638 em07_set_stage_byte: a0 actor, a1 stage value; only in network play.
KIT_BODY(em07_set_stage_byte) {
  KIT_ENTER(em07_set_stage_byte);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_CONTROLLED) != 0) psp_store_u8(reg(R_A0) + EM07_MONSTER_STATE_A, reg(R_A1) & 0xFF);
  KIT_RETURN();
}

// 0x09d21650 em07_stage_byte_differs: a0 actor, a1 stage value; v0 = 1 when the stage byte is
// not a1's low byte.
KIT_BODY(em07_stage_byte_differs) {
  KIT_ENTER(em07_stage_byte_differs);
  reg(R_V0) = psp_load_u8(reg(R_A0) + EM07_MONSTER_STATE_A) != (reg(R_A1) & 0xFF) ? 1u : 0u;
  KIT_RETURN();
}

// 0x09d21668 em07_store_stage_a: a0 actor, a1 state record.
KIT_BODY(em07_store_stage_a) {
  KIT_ENTER(em07_store_stage_a);
  store_stage(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x09d21688 em07_store_stage_b: the same as em07_store_stage_a.
KIT_BODY(em07_store_stage_b) {
  KIT_ENTER(em07_store_stage_b);
  store_stage(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x09d216a8 em07_store_stage_c: the same as em07_store_stage_a.
KIT_BODY(em07_store_stage_c) {
  KIT_ENTER(em07_store_stage_c);
  store_stage(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x09d216c8 em07_store_stage_d: the same as em07_store_stage_a.
KIT_BODY(em07_store_stage_d) {
  KIT_ENTER(em07_store_stage_d);
  store_stage(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x09d216e8 em07_load_stage_a: a0 actor, a1 state record.
KIT_BODY(em07_load_stage_a) {
  KIT_ENTER(em07_load_stage_a);
  load_stage(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x09d21708 em07_load_stage_b: the same as em07_load_stage_a.
KIT_BODY(em07_load_stage_b) {
  KIT_ENTER(em07_load_stage_b);
  load_stage(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x09d21728 em07_load_stage_c: the same as em07_load_stage_a.
KIT_BODY(em07_load_stage_c) {
  KIT_ENTER(em07_load_stage_c);
  load_stage(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x09d21748 em07_merge_stage: a0 actor, a1 state record; raises the two bytes to the record's,
// and a record of another area clears the stage and begins a new action. 16-byte frame: s0 +0,
// s1 +4, s2 +8, ra +12; s0 the actor, s1 the record.
constexpr kit::frame_layout FRAME_16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em07_merge_stage);
KIT_BODY(em07_merge_stage) {
  KIT_BEGIN(em07_merge_stage);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + EM07_MONSTER_STATE_A) < psp_load_u8(reg(R_S1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_31)) {
    psp_store_u8(reg(R_S0) + EM07_MONSTER_STATE_A, psp_load_u8(reg(R_S1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_31));
  }
  if (kit::slt(kit::sext8(psp_load_u8(reg(R_S0) + EM07_MONSTER_STATE_B)), kit::sext8(psp_load_u8(reg(R_S1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_30)))) {
    psp_store_u8(reg(R_S0) + EM07_MONSTER_STATE_B, psp_load_u8(reg(R_S1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_30));
  }
  psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BYTE_911, psp_load_u8(reg(R_S0) + EM07_MONSTER_STATE_B));
  reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_60) & 15;
  KIT_CALL_NOADDR(1, eboot::area_id_at_current);
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) != (reg(R_V0) & 0xFFFF)) {
    psp_store_u8(reg(R_S0) + EM07_MONSTER_STATE_A, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::actor_begin_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d217e8 em07_periodic_class06: a0 the owner; a class-0x06 object 50 above it on every 60th
// count of the GameState's counter. 32-byte frame: ra +12, the vector +16.
constexpr kit::frame_layout FRAME_32_RA{32, {{R_RA, 12}}};
KIT_ENTRIES(em07_periodic_class06);
KIT_BODY(em07_periodic_class06) {
  KIT_BEGIN(em07_periodic_class06);
  KIT_FRAME_OPEN(FRAME_32_RA);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % SPAWN_PERIOD == 0) {
    psp_store_float(reg(R_SP) + 16, 0.0f);
    psp_store_float(reg(R_SP) + 20, SPAWN_RISE);
    psp_store_float(reg(R_SP) + 24, 0.0f);
    reg(R_A1) = 3;
    reg(R_A2) = 0;
    reg(R_A3) = kit::add(reg(R_SP), 16);
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21848 em07_empty_a
KIT_BODY(em07_empty_a) {
  KIT_ENTER(em07_empty_a);
  KIT_RETURN();
}

// 0x09d21850 em07_empty_b
KIT_BODY(em07_empty_b) {
  KIT_ENTER(em07_empty_b);
  KIT_RETURN();
}

// 0x09d218b8 em07_empty_c
KIT_BODY(em07_empty_c) {
  KIT_ENTER(em07_empty_c);
  KIT_RETURN();
}

// 0x09d21858 em07_actor_destruct: a0 actor or 0, a1 flags; v0 = a0.
MONSTER_DELETING_DESTRUCTOR(em07_actor_destruct, GAME_ACTOR_VTABLE, EM07_VTABLE,
                            game_task::actor_base_destructor, eboot::object_delete_noop)

}  // namespace game::em07
