// The player character class of the task overlay: construction, destruction and its override of
// the base class's set-up operation. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::game_task {
namespace {

constexpr u32 JOINT_EFFECT_CLASS = 7;
constexpr u32 KIND_6 = 6;
constexpr u32 KIND_8 = 8;
constexpr u32 KIND_10 = 10;
constexpr u32 CLEARED_HALVES = 8;   // per pass of the set-up's clearing loop

bool is_local(u32 pc) {
  return psp_load_u16(pc + PLAYER_CHARACTER_PLAYER_INDEX) == psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
}

}  // namespace

// 0x09a652a0 pc_construct: a0 = the object's memory; the base constructor, then this class's table;
// v0 = a0. The object in s0.
constexpr kit::frame_layout PC_CONSTRUCT_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(pc_construct) {
  KIT_BEGIN(pc_construct);
  KIT_FRAME_OPEN(PC_CONSTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::object_state_block_init);
  psp_store_u32(reg(R_S0), PLAYER_CHARACTER_TABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a652d8 pc_destruct: a0 = object or 0, a1 = release flag (s16); v0 = a0. Marks the managed
// objects it owns as ended (they are not deleted here), runs the base destructor and, for a
// positive flag, the release routine. The object in s0, the flag in s1; the list walk 0x09a65334
// keeps the object in v1.
constexpr kit::frame_layout PC_DESTRUCT_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(pc_destruct, inner(0x09a65334));
KIT_BODY(pc_destruct) {
  KIT_BEGIN(pc_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(PC_DESTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S0), PLAYER_CHARACTER_TABLE);
  reg(R_V0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_V1) = 0;
  if (psp_load_u32(reg(R_V0) + OBJECT_MANAGER_COUNT) != 0) reg(R_V1) = psp_load_u32(reg(R_V0) + OBJECT_MANAGER_TAIL);
  for (;;) {
    KIT_LABEL(0x09a65334);
    if (reg(R_V1) == 0) break;
    if (psp_load_u32(reg(R_V1) + MANAGED_OBJECT_OWNER) == reg(R_S0)) {
      psp_store_u32(reg(R_V1) + MANAGED_OBJECT_FLAGS,
                    psp_load_u32(reg(R_V1) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_OWNER_GONE);
    }
    reg(R_V1) = psp_load_u32(reg(R_V1) + MANAGED_OBJECT_PREV);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::player_base_destruct);
  // The release routine is the main executable's empty one: the character's memory belongs to
  // the world-object heap, which player_character_remove gives it back to after this call.
  if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::object_delete_noop);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65398 pc_quest_setup: a0 = character. The base set-up, the gauge from the equipment, the
// pouch of the local player, the kind's owned objects, then the per-quest fields cleared. The
// character in s0; the clearing loop 0x09a654a8 counts its passes in v0 with the halfword address
// in v1.
constexpr kit::frame_layout PC_QUEST_SETUP_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(pc_quest_setup, inner(0x09a654a8));
KIT_BODY(pc_quest_setup) {
  KIT_BEGIN(pc_quest_setup);
  KIT_FRAME_OPEN(PC_QUEST_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::player_base_setup);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::player_stat_from_equip);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX));
  KIT_CALL_NOADDR(3, eboot::equip_value_compute);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_LEVEL, reg(R_V0));
  if (is_local(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, eboot::player_pouch_restore);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = JOINT_EFFECT_CLASS;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  guest_regs.f[12] = 1.0f;
  KIT_CALL_NOADDR(5, game_sub::spawn_class06_at_joint);
  reg(R_V0) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
  if (reg(R_V0) == KIND_8) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = JOINT_EFFECT_CLASS;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(6, game_sub::spawn_class08_pair_on_floor);
  } else if (reg(R_V0) == KIND_10) {
    if (is_local(reg(R_S0))) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, game_sub::owned_object_spawn_kind10);
    }
  } else if (reg(R_V0) == KIND_6) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0xFFFFFFFFu;
    reg(R_A2) = 3;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(8, game_sub::managed_object_spawn_for_actor);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(9, game_sub::owned_object_spawn_kind6);
  }
  reg(R_V0) = 0;
  reg(R_V1) = reg(R_S0) + PLAYER_CHARACTER_HALF_830;
  for (;;) {
    KIT_LABEL(0x09a654a8);
    for (u32 i = 0; i < CLEARED_HALVES; ++i) psp_store_u16(reg(R_V1) + 2 * i, 0);
    reg(R_V0) = reg(R_V0) + 1;
    reg(R_V1) = reg(R_V1) + 2 * CLEARED_HALVES;
    if (kit::as_signed(reg(R_V0)) >= 2) break;
  }
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SERIAL_RING_NEXT, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1086, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
