// TaskPlacedTrap (class code 12), the trap a player character sets down 80 units ahead of
// itself: its constructor, deleting destructor, initialiser, start, the two end steps and the
// count of the local player's traps. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_placed_trap.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr f32 AHEAD = 80.0f;

// 16 bytes: s0 the object +0, s1 +4, ra +12 (task_forms::OBJECT_FRAME).

}  // namespace

// 0x09b854f0 task_placed_trap_construct: a0 object; v0 = object.
TASK_OBJECT_CONSTRUCT(task_placed_trap_construct, TASK_PLACED_TRAP_VTABLE)

// 0x09b85528 task_placed_trap_destruct: a0 object, a1 s16 flag; v0 = object.
TASK_NODE_OBJECT_DESTRUCT(task_placed_trap_destruct, TASK_PLACED_TRAP_VTABLE)

// 0x09b855a0 task_placed_trap_init: a0 object, a1 owner, a2 sub-kind. 80 units ahead along the
// owner's yaw, the owner's fields, the start through virtual +68, then the list link.
KIT_ENTRIES(task_placed_trap_init);
KIT_BODY(task_placed_trap_init) {
  KIT_BEGIN(task_placed_trap_init);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_CLASS_CODE, TASK_PLACED_TRAP_CODE);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_KIND, reg(R_A2) & 0xFF);
  {
    const f32 theta = node_forms::turn_radians(psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
    const f32 c = vec::vcos(theta), s = vec::vsin(theta);
    const f32 x = c * 0.0f + s * AHEAD;
    const f32 z = c * AHEAD - s * 0.0f;
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION, psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION) + x);
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 4, psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) + 0.0f);
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 8, psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Z) + z);
  }
  psp_store_u32(reg(R_S0) + TASK_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(reg(R_S0) + TASK_OBJECT_OWNER_INDEX, psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT) & 0xFF);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA));
  psp_store_u8(reg(R_S0) + TASK_OBJECT_PERSISTENT, 1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_TO_NOADDR(1, task_forms::virtual_slot(reg(R_S0), TASK_PLACED_TRAP_VIRTUAL_START));
  task_object_link_last(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b85d78 task_placed_trap_start: a0 object. State 0, the row of sub-kind + 1, a draw node
// drawing through the trap's draw record, a serial and the per-frame step; without a free node
// the default state and nothing more.
KIT_ENTRIES(task_placed_trap_start);
KIT_BODY(task_placed_trap_start) {
  KIT_BEGIN(task_placed_trap_start);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_PLACED_TRAP_BOUND, 0);
  psp_store_u8(reg(R_S0) + TASK_PLACED_TRAP_STATE, 0);
  psp_store_u16(reg(R_S0) + TASK_PLACED_TRAP_LIFE, 0);
  psp_store_u16(reg(R_S0) + TASK_PLACED_TRAP_STATE_COUNTER, 0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_OWNER_STATE, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND), 1);
  reg(R_A2) = RECORD_TABLE;
  KIT_CALL_NOADDR(2, task_object_load_record_plain);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD, psp_load_u32(TASK_PLACED_TRAP_START_WORD));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(3, task_slot_alloc);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, reg(R_V0));
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, task_object_reset_vector120);
  } else {
    reg(R_A0) = TASK_PLACED_TRAP_DRAW_RECORD;
    KIT_CALL_NOADDR(5, eboot::vec3_bits_nonzero);
    if (reg(R_V0) != 0) {
      const u32 node = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
      psp_store_u32(node + TASK_SLOT_TARGET, reg(R_S0));
      task_object_copy_words(node + TASK_SLOT_DRAW_RECORD, TASK_PLACED_TRAP_DRAW_RECORD, 3);
    }
    psp_store_u16(reg(R_S0) + TASK_OBJECT_OBJECT_ID, 0xFFFF);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, task_object_take_serial);
    TASK_OBJECT_STATE_IF_SET(7, TASK_PLACED_TRAP_STEP_RECORD);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b865e8 task_placed_trap_finish: a0 object. The record flag off, the finished state when
// set, and the draw node given back.
KIT_ENTRIES(task_placed_trap_finish);
KIT_BODY(task_placed_trap_finish) {
  KIT_BEGIN(task_placed_trap_finish);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  TASK_OBJECT_STATE_IF_SET(1, TASK_PLACED_TRAP_FINISHED_RECORD);
  if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    KIT_CALL_NOADDR(2, task_slot_free);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b86678 task_placed_trap_release: a0 object. A counted trap gives its count back through
// virtual +72 (the mark stays), then the default state.
KIT_ENTRIES(task_placed_trap_release);
KIT_BODY(task_placed_trap_release) {
  KIT_BEGIN(task_placed_trap_release);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(reg(R_S0) + TASK_PLACED_TRAP_PLAYER_COUNTED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(1, task_forms::virtual_slot(reg(R_S0), TASK_PLACED_TRAP_VIRTUAL_UNCOUNT));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, task_object_reset_vector120);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b867e0 task_placed_trap_count_player: a0 object, a1 actor. The local player's trap counts
// in GameState byte +910 and is marked counted.
KIT_BODY(task_placed_trap_count_player) {
  KIT_ENTER(task_placed_trap_count_player);
  node_forms::count_local_player(reg(R_A0), reg(R_A1), GAME_STATE_TASK_COUNTER_B, TASK_PLACED_TRAP_PLAYER_COUNTED, 1);
  KIT_RETURN();
}

// 0x09b86820 task_placed_trap_uncount_player: GameState byte +910 one lower, whatever the mark.
KIT_BODY(task_placed_trap_uncount_player) {
  KIT_ENTER(task_placed_trap_uncount_player);
  node_forms::uncount_local_player(GAME_STATE_TASK_COUNTER_B);
  KIT_RETURN();
}

}  // namespace game::game_task
