// TaskRecordObject, the task object of class code 7: a snapshot of its owner actor (area,
// rotation, size, motion code) that carries one record row of its kind, a flag bit by kind and
// the class's state records. Made by spawn_task_object_07; everything else is reached through
// its virtual table. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 RECORD_OBJECT_CODE = 7;
constexpr u32 SIZED_KIND_A = 5, SIZED_KIND_B = 6;  // kinds that keep the owner's size
constexpr u32 QUAD_ALIGN = ~15u;

// The flag bit of +192 by kind: 0x200 for kind 7, 0x400 for kind 6, else 0x20.
u32 flags_for_kind(u32 kind) {
  if (kind == 7) return 0x200;
  return kind == 6 ? 0x400 : 0x20;
}

}  // namespace

// 0x09b72df0 task_record_object_construct: a0 object; table 0x089BD3E4. v0 = a0.
TASK_OBJECT_CONSTRUCT(task_record_object_construct, RECORD_OBJECT_TABLE)

// 0x09b72e28 task_record_object_destruct: a0 object or 0, a1 flag. v0 = a0.
TASK_OBJECT_DESTRUCT(task_record_object_destruct, RECORD_OBJECT_TABLE)

// 0x09b72e88 task_record_object_init: a0 object, a1 owner, a2 position (16 bytes, taken
// 16-byte aligned), a3 kind; class code 7, the owner's fields, its size for kinds 5 and 6, its
// bytes +829 and +1016 cleared; linked.
KIT_BODY(task_record_object_init) {
  KIT_ENTER(task_record_object_init);
  const u32 object = kit::reg(R_A0);
  const u32 owner = kit::reg(R_A1);
  task_forms::init_owner_fields(object, owner, kit::reg(R_A3) & 0xFF, RECORD_OBJECT_CODE);
  task_object_copy_words(object + TASK_OBJECT_POSITION, kit::reg(R_A2) & QUAD_ALIGN, 4);
  const u32 kind = psp_load_u8(object + TASK_OBJECT_KIND);
  if (kind == SIZED_KIND_A || kind == SIZED_KIND_B) {
    psp_store_u32(object + TASK_OBJECT_OWNER_SIZE, psp_load_u32(owner + GAME_ACTOR_SIZE));
  }
  task_forms::init_owner_done(object, owner);
  KIT_RETURN();
}

// 0x09b72f58 task_record_object_setup: a0 object. The flag bit of its kind, the kind's row, the
// row's word, the owner's area, the row delay after the owner's motion, a serial, virtual +36
// and the start state.
KIT_ENTRIES(task_record_object_setup);
KIT_BODY(task_record_object_setup) {
  KIT_BEGIN(task_record_object_setup);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  TASK_OBJECT_ROW_START(1, flags_for_kind(psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND)), RECORD_OBJECT_ROWS,
                        RECORD_OBJECT_WORDS, RECORD_OBJECT_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b73160 task_record_object_handler_if_row0: a0 object; the row-0 state while row 0 is
// loaded.
KIT_ENTRIES(task_record_object_handler_if_row0);
KIT_BODY(task_record_object_handler_if_row0) {
  KIT_BEGIN(task_record_object_handler_if_row0);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE) == 0) TASK_OBJECT_STATE_IF_SET(1, RECORD_OBJECT_ROW0_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b731d8 task_record_object_select_row0: a0 object; row 0 and its state.
KIT_ENTRIES(task_record_object_select_row0);
KIT_BODY(task_record_object_select_row0) {
  KIT_BEGIN(task_record_object_select_row0);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  TASK_OBJECT_STATE_IF_SET(1, RECORD_OBJECT_SELECT_STATE);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b73248 task_record_object_forward36: on to virtual +36.
TASK_OBJECT_FORWARD(task_record_object_forward36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09b73258 task_record_object_forward40_a: on to virtual +40.
TASK_OBJECT_FORWARD(task_record_object_forward40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b73268 task_record_object_forward40_b: on to virtual +40.
TASK_OBJECT_FORWARD(task_record_object_forward40_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b73278 task_record_object_forward40_c: on to virtual +40.
TASK_OBJECT_FORWARD(task_record_object_forward40_c, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09b73288 task_record_object_reset_handler: on to the base's default state.
KIT_BODY(task_record_object_reset_handler) {
  KIT_ENTER(task_record_object_reset_handler);
  KIT_TAIL(task_object_reset_vector120);
}

// 0x09b72f50 task_record_object_noop: a0 object.
TASK_OBJECT_EMPTY(task_record_object_noop)
// 0x09b73290 task_record_object_noop_b: a0 object.
TASK_OBJECT_EMPTY(task_record_object_noop_b)

}  // namespace game::game_task
