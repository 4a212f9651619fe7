// Em54TaskObjectB and Em54TaskObjectC, the em54 overlay's two motion-following task objects (class
// codes 30 and 35): one design over two virtual tables and two sets of game-data tables. An object
// takes its owner's slot, rotation and motion code, loads the task record of its variant and lets
// the base's record timer run while the slot actor keeps the motion; its follow routine holds or
// sets the record's second countdown by the variant's trigger motion and installs the variant's
// handler once the motion is left. Game thread only, while em54 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/globals.h"

namespace game::em54 {

using game_task::task_object_construct;
using game_task::task_object_delete;
using game_task::task_object_destruct;

namespace {

using kit::reg;
namespace forms = game_task::task_forms;

constexpr u32 CLASS_CODE_B = 30, CLASS_CODE_C = 35;
constexpr u32 ROW_OBJECT_FLAG = 32;
constexpr u32 HELD = 99;
constexpr u32 KIND_64 = 64;

// What tells the two classes apart.
struct Class {
  u32 records, words, start, motion8, motion8_kind64, motion9, motion29, motion_end, stop;
  bool has_36;  // variant 36's rules (class C)
};
constexpr Class B = {EM54_TASK_B_RECORD_TABLE,   EM54_TASK_B_ROW_WORDS,     EM54_TASK_B_START_STATE,
                     EM54_TASK_B_MOTION8_STATE,  EM54_TASK_B_MOTION8_STATE, EM54_TASK_B_MOTION9_STATE,
                     EM54_TASK_B_MOTION29_STATE, EM54_TASK_B_MOTION_END_STATE, EM54_TASK_B_STOP_STATE,
                     false};
constexpr Class C = {EM54_TASK_C_RECORD_TABLE,   EM54_TASK_C_ROW_WORDS,            EM54_TASK_C_START_STATE,
                     EM54_TASK_C_MOTION8_STATE,  EM54_TASK_C_MOTION8_KIND64_STATE, EM54_TASK_C_MOTION9_STATE,
                     EM54_TASK_C_MOTION29_STATE, EM54_TASK_C_MOTION_END_STATE,     EM54_TASK_C_STOP_STATE,
                     true};

// The frame of the routines that call: the scratch record +0..+8, s0 (object) +16, s1 (slot
// actor) +20, ra +28.
constexpr u32 FRAME = 32, SCRATCH_AT = 0, S0_AT = 16, S1_AT = 20, RA_AT = 28;

u32 variant_of(u32 o) { return psp_load_u8(o + TASK_OBJECT_KIND); }

// The second countdown by the variant's trigger motion (step 2 of the follow routine).
void second_countdown(const Class& k, u32 o, u32 motion) {
  const u32 v = variant_of(o);
  if (v == 8 || v == 25) {
    psp_store_u8(o + TASK_OBJECT_ROW_DURATION, HELD);
    return;
  }
  u32 trigger = 0, length = 0;
  if (v == 29) {
    trigger = k.has_36 ? 1076 : 1033;
    length = k.has_36 ? 12 : 32;
  } else if (v == 36 && k.has_36) {
    trigger = 1076;
    length = 12;
  } else if (v == 26) {
    trigger = 1014;
    length = 1;
  } else if (v == 9) {
    trigger = 1014;
    length = 31;
  } else {
    return;
  }
  if (psp_load_u8(o + TASK_OBJECT_STATE_BYTE1) != 0) return;
  if (motion == trigger) {
    psp_store_u8(o + TASK_OBJECT_STATE_BYTE1, 1);
    psp_store_u8(o + TASK_OBJECT_ROW_DURATION, length);
  } else {
    psp_store_u8(o + TASK_OBJECT_ROW_DURATION, HELD);
  }
}

// Whether the motion keeps the phase, and the handler that ends it (step 3).
bool keeps_phase(const Class& k, u32 o, u32 actor, u32 motion, u32& handler) {
  const u32 v = variant_of(o);
  auto any = [motion](u32 a, u32 b, u32 c) { return motion == a || motion == b || motion == c; };
  if (v == 29 || (v == 36 && k.has_36)) {
    handler = k.motion29;
    return motion == 1041 || motion == 1033 || (k.has_36 && motion == 1076);
  }
  if (v == 26 || v == 9) {
    handler = k.motion9;
    return any(1012, 1013, 1014);
  }
  if (v == 8) {
    if (k.has_36 && psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == KIND_64) {
      handler = k.motion8_kind64;
      return any(1077, 1078, 1079);
    }
    handler = k.motion8;
    return any(1021, 1022, 1023);
  }
  handler = k.motion_end;
  return motion == kit::sext16(psp_load_u16(o + TASK_OBJECT_FRAME_COUNTER));
}

// Init (a0 object, a1 owner, a2 variant): the owner's fields, its byte +829 cleared, the object
// first in the manager's list.
void init(u32 code) {
  const u32 o = reg(R_A0), owner = reg(R_A1);
  forms::init_owner_fields(o, owner, reg(R_A2) & 0xFF, code);
  psp_store_u8(owner + GAME_ACTOR_LANDING_SELECTOR, 0);
  task_object_link_last(o);
}

}  // namespace

// The record at FROM into the handler of the object in s0 when any of its words is set, tested
// on a copy in the frame's scratch record; N numbers the call.
#define EM54_BC_INSTALL(N, FROM)                                                                  \
  do {                                                                                            \
    task_object_copy_words(reg(R_SP) + SCRATCH_AT, (FROM), 3);                                    \
    reg(R_A0) = reg(R_SP) + SCRATCH_AT;                                                           \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                 \
    if (reg(R_V0) != 0) task_object_copy_words(reg(R_S0) + TASK_OBJECT_STATE, reg(R_SP) + SCRATCH_AT, 3); \
  } while (0)
// The frame of the b and c objects' routines: ra, s1 and s0 (the object).
constexpr kit::frame_layout BC_FRAME{FRAME, {{R_RA, RA_AT}, {R_S1, S1_AT}, {R_S0, S0_AT}}};

// The start (a0 object): flags, the variant's record for the slot actor, its word, the slot
// actor's area, the delay taken over from its motion, a serial, virtual +36, the after-start
// handler.
#define EM54_BC_START_STEPS(K)                                                                   \
  reg(R_S1) = forms::slot_owner(reg(R_S0));                                                      \
  reg(R_A0) = reg(R_S0);                                                                         \
  reg(R_A1) = ROW_OBJECT_FLAG;                                                                   \
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);                                       \
  reg(R_A0) = reg(R_S0);                                                                         \
  reg(R_A1) = reg(R_S1);                                                                         \
  reg(R_A2) = variant_of(reg(R_S0));                                                             \
  reg(R_A3) = (K).records;                                                                       \
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);                                        \
  forms::take_row_word(reg(R_S0), (K).words);                                                    \
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, forms::owner_u16(reg(R_S1), GAME_ACTOR_AREA));  \
  forms::adjust_row_delay(reg(R_S0), reg(R_S1));                                                 \
  reg(R_A0) = reg(R_S0);                                                                         \
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);                                        \
  reg(R_A0) = reg(R_S0);                                                                         \
  KIT_CALL_TO_NOADDR(4, forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));             \
  EM54_BC_INSTALL(5, (K).start)

// The follow routine (a0 object), run as the state handler.
#define EM54_BC_FOLLOW(F, K)                                                                      \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    KIT_FRAME_OPEN(BC_FRAME);                                                                     \
    reg(R_S0) = reg(R_A0);                                                                        \
    reg(R_S1) = forms::slot_owner(reg(R_S0));                                                     \
    {                                                                                             \
      const u32 motion = forms::owner_u16(reg(R_S1), GAME_ACTOR_MOTION_ID);                       \
      u32 handler = 0;                                                                            \
      second_countdown((K), reg(R_S0), motion);                                                   \
      if (keeps_phase((K), reg(R_S0), reg(R_S1), motion, handler) &&                              \
          psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0)                                    \
        goto done;                                                                                \
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);                                         \
      reg(R_S1) = handler;                                                                        \
    }                                                                                             \
    EM54_BC_INSTALL(1, reg(R_S1));                                                                \
  done:                                                                                           \
    KIT_FRAME_RETURN();                                                                           \
    KIT_END();                                                                                    \
  }

// The stop (a0 object): the timer's phase ended, the after-stop handler.
#define EM54_BC_STOP(F, K)              \
  KIT_BODY(F) {                         \
    KIT_BEGIN(F);                       \
    KIT_FRAME_OPEN(BC_FRAME);           \
    reg(R_S0) = reg(R_A0);              \
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0); \
    EM54_BC_INSTALL(1, (K).stop);       \
    KIT_FRAME_RETURN();                 \
    KIT_END();                          \
  }

// ---- Em54TaskObjectB ----

// 0x09d1d050 em54_task_object_b_construct: a0 the object; v0 = the object.
TASK_OBJECT_CONSTRUCT(em54_task_object_b_construct, CLASS_TABLE_B)
// 0x09d1d088 em54_task_object_b_destruct: a0 the object or 0, a1 the flag; v0 = a0.
TASK_OBJECT_DESTRUCT(em54_task_object_b_destruct, CLASS_TABLE_B)

// 0x09d1d0e8 em54_task_object_b_init: a0 the object, a1 the owner, a2 the variant.
KIT_BODY(em54_task_object_b_init) {
  KIT_ENTER(em54_task_object_b_init);
  init(CLASS_CODE_B);
  KIT_RETURN();
}

// 0x09d1d178 em54_task_object_b_noop_a
TASK_OBJECT_EMPTY(em54_task_object_b_noop_a)

// 0x09d1d180 em54_task_object_b_start: a0 the object; 0x09d1d188 is its first step after the
// frame's set-up.
KIT_ENTRIES(em54_task_object_b_start, inner(0x09d1d188));
KIT_BODY(em54_task_object_b_start) {
  KIT_BEGIN(em54_task_object_b_start);
  KIT_FRAME_OPEN(BC_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_LABEL(0x09d1d188);
  EM54_BC_START_STEPS(B);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d348 em54_task_object_b_follow_motion: a0 the object.
EM54_BC_FOLLOW(em54_task_object_b_follow_motion, B)
// 0x09d1d6d8 em54_task_object_b_stop: a0 the object.
EM54_BC_STOP(em54_task_object_b_stop, B)

// 0x09d1d748 em54_task_object_b_call_slot36 .. 0x09d1d778 em54_task_object_b_call_slot40_c: the
// object's virtual slot, every register as it came.
TASK_OBJECT_FORWARD(em54_task_object_b_call_slot36, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(em54_task_object_b_call_slot40_a, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(em54_task_object_b_call_slot40_b, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(em54_task_object_b_call_slot40_c, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09d1d788 em54_task_object_b_reset_state: the base's reset, with the same registers.
KIT_BODY(em54_task_object_b_reset_state) {
  KIT_ENTER(em54_task_object_b_reset_state);
  KIT_TAIL(game_task::task_object_reset_vector120);
}

// 0x09d1d790 em54_task_object_b_noop_b
TASK_OBJECT_EMPTY(em54_task_object_b_noop_b)

// ---- Em54TaskObjectC ----

// 0x09d1d798 em54_task_object_c_construct: a0 the object; v0 = the object.
TASK_OBJECT_CONSTRUCT(em54_task_object_c_construct, CLASS_TABLE_C)
// 0x09d1d7d0 em54_task_object_c_destruct: a0 the object or 0, a1 the flag; v0 = a0.
TASK_OBJECT_DESTRUCT(em54_task_object_c_destruct, CLASS_TABLE_C)

// 0x09d1d830 em54_task_object_c_init: a0 the object, a1 the owner, a2 the variant.
KIT_BODY(em54_task_object_c_init) {
  KIT_ENTER(em54_task_object_c_init);
  init(CLASS_CODE_C);
  KIT_RETURN();
}

// 0x09d1d8c0 em54_task_object_c_noop_a
TASK_OBJECT_EMPTY(em54_task_object_c_noop_a)

// 0x09d1d8c8 em54_task_object_c_start: a0 the object.
KIT_BODY(em54_task_object_c_start) {
  KIT_BEGIN(em54_task_object_c_start);
  KIT_FRAME_OPEN(BC_FRAME);
  reg(R_S0) = reg(R_A0);
  EM54_BC_START_STEPS(C);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1da90 em54_task_object_c_follow_motion: a0 the object.
EM54_BC_FOLLOW(em54_task_object_c_follow_motion, C)
// 0x09d1dee0 em54_task_object_c_stop: a0 the object.
EM54_BC_STOP(em54_task_object_c_stop, C)

// 0x09d1df50 em54_task_object_c_call_slot36 .. 0x09d1df80 em54_task_object_c_call_slot40_c
TASK_OBJECT_FORWARD(em54_task_object_c_call_slot36, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(em54_task_object_c_call_slot40_a, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(em54_task_object_c_call_slot40_b, TASK_OBJECT_VIRTUAL_SLOT40)
TASK_OBJECT_FORWARD(em54_task_object_c_call_slot40_c, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09d1df90 em54_task_object_c_reset_state: the base's reset, with the same registers.
KIT_BODY(em54_task_object_c_reset_state) {
  KIT_ENTER(em54_task_object_c_reset_state);
  KIT_TAIL(game_task::task_object_reset_vector120);
}

// 0x09d1df98 em54_task_object_c_noop_b
TASK_OBJECT_EMPTY(em54_task_object_c_noop_b)

}  // namespace game::em54
