// Em82TaskObject, the em82 overlay's task-object class (class code 47): one row of the em82
// record table carried for an owner actor. Its initialiser (called by the resident factory), its
// set-up, the owner-motion check and deactivation that each take a vector of em82's data, the
// forwarding methods, and the deleting destructor; all but the initialiser are reached through
// the class's table in the game's data. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em82/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em82 {
namespace {

using kit::reg;
namespace forms = game_task::task_forms;

constexpr u32 CLASS_CODE = 47;
constexpr u32 FLAG_ROW_OBJECT = 0x20;
constexpr u32 FULL_DURATION = 99;  // duration byte of the records that last as long as their motion

// The class routines that call keep the object in s0 and the slot actor in s1. 32-byte frame:
// the vector buffer +0 to +11, s0 +16, s1 +20, ra +28 (the frame is this translation's choice).
constexpr u32 FRAME = 32, VECTOR_SLOT = 0, S0_SLOT = 16, S1_SLOT = 20, RA_SLOT = 28;

bool keeps_full_duration(u32 record) { return record == 28 || record == 23 || record == 19; }

}  // namespace

// The vector at `from`, copied to the frame's buffer; into +120 .. +128 when any of its bits is set
// (a -0.0 counts; all zero bits leave the object's vector as it was).
#define EM82_VECTOR_STEP(N, from)                                                                         \
  do {                                                                                                    \
    task_object_copy_words(reg(R_SP) + VECTOR_SLOT, (from), 3);                                           \
    reg(R_A0) = reg(R_SP) + VECTOR_SLOT;                                                                  \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                         \
    if (reg(R_V0) != 0) task_object_copy_words(reg(R_S0) + TASK_OBJECT_STATE, reg(R_SP) + VECTOR_SLOT, 3); \
  } while (0)
constexpr kit::frame_layout OBJECT_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};

// 0x09d303b8 em82_task_object_init: a0 the object, a1 the owner actor, a2 the record index.
// Copies the owner's slot, life byte, layer-0 motion code, yaw and angle words, clears the
// owner's bytes +829 and +1016, and puts the object at the head of the task-object list.
KIT_BODY(em82_task_object_init) {
  KIT_ENTER(em82_task_object_init);
  forms::init_owner_fields(reg(R_A0), reg(R_A1), reg(R_A2), CLASS_CODE);
  // the fourth angle word too
  psp_store_u32(reg(R_A0) + TASK_OBJECT_ANGLE_W, psp_load_u32(reg(R_A1) + GAME_ACTOR_ANGLE_W));
  forms::init_owner_done(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x09d30450 em82_task_object_setup: a0 the object. Loads its row for the slot actor, the row's
// word, the slot actor's area id, the delay run ahead by the actor's motion, a serial and the
// set-up vector.
KIT_ENTRIES(em82_task_object_setup);
KIT_BODY(em82_task_object_setup) {
  KIT_BEGIN(em82_task_object_setup);
  KIT_FRAME_OPEN(OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = forms::slot_owner(reg(R_S0));
  reg(R_A1) = FLAG_ROW_OBJECT;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = EM82_TASK_RECORD_TABLE;
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  forms::take_row_word(reg(R_S0), EM82_TASK_WORD_TABLE);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, forms::owner_u16(reg(R_S1), GAME_ACTOR_AREA));
  forms::adjust_row_delay(reg(R_S0), reg(R_S1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);
  EM82_VECTOR_STEP(4, EM82_SETUP_VECTOR);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d30608 em82_task_object_check_motion: a0 the object. Records 19, 23 and 28 last as long as
// their motion; the object goes inactive (and takes the check vector) once the slot actor's
// layer-0 motion is no longer its creation motion, or when it already was inactive.
KIT_ENTRIES(em82_task_object_check_motion);
KIT_BODY(em82_task_object_check_motion) {
  KIT_BEGIN(em82_task_object_check_motion);
  KIT_FRAME_OPEN(OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = forms::slot_owner(reg(R_S0));
  if (keeps_full_duration(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND))) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, FULL_DURATION);
  }
  if (kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)) == forms::owner_u16(reg(R_S1), GAME_ACTOR_MOTION_ID) &&
      psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0) {
    goto done;
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM82_VECTOR_STEP(1, EM82_CHECK_VECTOR);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d306f8 em82_task_object_deactivate: a0 the object; inactive, with the deactivation vector.
KIT_ENTRIES(em82_task_object_deactivate);
KIT_BODY(em82_task_object_deactivate) {
  KIT_BEGIN(em82_task_object_deactivate);
  KIT_FRAME_OPEN(OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM82_VECTOR_STEP(1, EM82_DEACTIVATE_VECTOR);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d30768 em82_task_object_reset_vector: a0 the object; the base's default vector (a jump:
// the base routine returns to our caller).
KIT_BODY(em82_task_object_reset_vector) {
  KIT_BEGIN(em82_task_object_reset_vector);
  KIT_TAIL(game_task::task_object_clear_state);
  KIT_END();
}

// 0x09d30770 em82_task_object_call_vslot36: on in the object's own virtual slot +36, arguments
// and ra as they came; the table is read at each call.
TASK_OBJECT_FORWARD(em82_task_object_call_vslot36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09d30780 em82_task_object_call_vslot40_a, 0x09d30790 em82_task_object_call_vslot40_b and
// 0x09d307a0 em82_task_object_call_vslot40_c: on in the object's own virtual slot +40.
TASK_OBJECT_FORWARD(em82_task_object_call_vslot40_a, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(em82_task_object_call_vslot40_b, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(em82_task_object_call_vslot40_c, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09d307b0 em82_task_object_noop
TASK_OBJECT_EMPTY(em82_task_object_noop)

// 0x09d307b8 em82_task_object_destruct: a0 the object or 0, a1 the flag (a signed halfword);
// v0 = the object. The class's table back, the base destructor without freeing, and the empty
// delete for a positive flag; the manager unlinks and frees the memory. 16-byte frame (this
// translation's choice): s0 (object) +0, s1 (flag) +4, ra +12.
constexpr kit::frame_layout EM82_TASK_OBJECT_DESTRUCT_FRAME{
    16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(em82_task_object_destruct);
KIT_BODY(em82_task_object_destruct) {
  KIT_BEGIN(em82_task_object_destruct);
  KIT_FRAME_OPEN(EM82_TASK_OBJECT_DESTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM82_TABLE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, game_task::task_object_destruct);
    if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, game_task::task_object_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
