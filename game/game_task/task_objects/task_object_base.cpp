// TaskObjectBase: the base methods of every task object (construction and destruction, the state
// record that drives an object frame by frame, the serial and sound tag, the state-code switch,
// the status flags, the motion steps and two small game rules). Derived classes and the monster
// overlays call them by guest address. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"

namespace game::game_task {
namespace {

constexpr u32 STATE_CODE_KEEP = 255;  // a code or byte of 255 leaves its field as it is
constexpr u32 STATE_CODE_RECORDS = 10;  // codes 0..9 carry a state record
constexpr u32 STATE_CODE_NO_ROLL = 9;
constexpr u32 ROLL_CHANCE = 40;         // percent
constexpr f32 LARGE_KIND_FACTOR = 1.25f;
// Actor kinds whose task objects are made a quarter larger.
constexpr u32 LARGE_KINDS[] = {81, 75, 89, 53, 44, 26, 43, 14, 47, 17, 46, 21};

void copy_record(u32 to, u32 from) {
  for (u32 i = 0; i < MEMBER_FUNCTION_POINTER_SIZE; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

u32 virtual_slot(u32 object, u32 slot) {
  return psp_load_u32(psp_load_u32(object + TASK_OBJECT_VTABLE) + slot);
}

}  // namespace

// Every conditional state copy below: a0 = the constant record, vec3_bits_nonzero, and the copy
// into the object (in s0) only when it answered non-zero. N numbers the call in its body.
#define COPY_STATE_IF_SET(N, RECORD)                                          \
  do {                                                                        \
    kit::reg(R_A0) = (RECORD);                                                \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                             \
    if (kit::reg(R_V0) != 0) copy_record(kit::reg(R_S0) + TASK_OBJECT_STATE, (RECORD)); \
  } while (0)

// 0x09b67078 task_object_construct: a0 object; the base table and defaults, and the construction
// state when that record is set. v0 = a0. The object lives in s0.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_CONSTRUCT{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(task_object_construct);
KIT_BODY(task_object_construct) {
  KIT_BEGIN(task_object_construct);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_CONSTRUCT);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, TASK_OBJECT_BASE_TABLE);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET_KIND, 3);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_HIT_TARGET_INDEX, 255);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_CLAIMED, 0);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_BYTE217, 0);
  COPY_STATE_IF_SET(1, TASK_STATE_CONSTRUCT);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b67110 task_object_destruct: a0 object or 0, a1 flag; the base table back, and the empty
// deleting step for a flag whose low halfword is positive. v0 = a0. The object lives in s0.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_DESTRUCT{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(task_object_destruct);
KIT_BODY(task_object_destruct) {
  KIT_BEGIN(task_object_destruct);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_DESTRUCT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (kit::reg(R_S0) != 0) {
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, TASK_OBJECT_BASE_TABLE);
    if (kit::as_signed(kit::sext16(kit::reg(R_A1))) > 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(1, task_object_delete);
    }
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b67158 task_object_placement: a0 size, a1 place; v0 = a1.
KIT_BODY(task_object_placement) {
  KIT_ENTER(task_object_placement);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_RETURN();
}

// 0x09b67160 task_object_delete: the deleting step; the walks free the memory themselves.
KIT_BODY(task_object_delete) {
  KIT_ENTER(task_object_delete);
  KIT_RETURN();
}

// 0x09b67168 task_object_run_state: a0 object; its state record called on it when set. The object
// lives in s0.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_RUN_STATE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(task_object_run_state);
KIT_BODY(task_object_run_state) {
  KIT_BEGIN(task_object_run_state);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_RUN_STATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_STATE;
  KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_T9) = kit::reg(R_S0) + TASK_OBJECT_STATE;
    KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b671a8 task_object_empty_a: returns at once.
KIT_BODY(task_object_empty_a) {
  KIT_ENTER(task_object_empty_a);
  KIT_RETURN();
}

// 0x09b671b0 task_object_noop: the base draw; class draws end in it.
KIT_BODY(task_object_noop) {
  KIT_ENTER(task_object_noop);
  KIT_RETURN();
}

// 0x09b67330 task_object_empty_b: returns at once.
KIT_BODY(task_object_empty_b) {
  KIT_ENTER(task_object_empty_b);
  KIT_RETURN();
}

// 0x09b68150 task_object_empty_c: returns at once.
KIT_BODY(task_object_empty_c) {
  KIT_ENTER(task_object_empty_c);
  KIT_RETURN();
}

// 0x09b68148 task_object_return_zero: v0 = 0.
KIT_BODY(task_object_return_zero) {
  KIT_ENTER(task_object_return_zero);
  kit::reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09b671b8 task_object_take_serial: a0 object; its serial byte = the manager's next serial. The
// object lives in s0.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_TAKE_SERIAL{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(task_object_take_serial);
KIT_BODY(task_object_take_serial) {
  KIT_BEGIN(task_object_take_serial);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_TAKE_SERIAL);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, task_next_serial);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_SERIAL, kit::reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b67be8 task_object_sound_tag: a0 object; v0 = its serial byte | 0xA0, the tag its sound
// requests carry.
KIT_BODY(task_object_sound_tag) {
  KIT_ENTER(task_object_sound_tag);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + TASK_OBJECT_SERIAL) | 0xA0;
  KIT_RETURN();
}

// 0x09b671e8 task_object_start: a0 object; the start state when that record is set. The object
// lives in s0.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_START{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(task_object_start);
KIT_BODY(task_object_start) {
  KIT_BEGIN(task_object_start);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_START);
  kit::reg(R_S0) = kit::reg(R_A0);
  COPY_STATE_IF_SET(1, TASK_STATE_START);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b67258 task_object_finish: a0 object; the row timer off, then the finish state when that
// record is set. The object lives in s0.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_FINISH{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(task_object_finish);
KIT_BODY(task_object_finish) {
  KIT_BEGIN(task_object_finish);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_FINISH);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  COPY_STATE_IF_SET(1, TASK_STATE_FINISH);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b672c8 task_object_call_slot36: a0 object; a jump to its virtual +36 with every argument
// as it came, so that routine's result is ours.
KIT_BODY(task_object_call_slot36) {
  KIT_ENTER(task_object_call_slot36);
  KIT_JUMP(virtual_slot(kit::reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT36));
}

// 0x09b672d8 task_object_call_slot40_a: a0 object; a jump to its virtual +40, arguments as they came.
KIT_BODY(task_object_call_slot40_a) {
  KIT_ENTER(task_object_call_slot40_a);
  KIT_JUMP(virtual_slot(kit::reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT40));
}

// 0x09b672e8 task_object_call_slot40_b: the same as task_object_call_slot40_a.
KIT_BODY(task_object_call_slot40_b) {
  KIT_ENTER(task_object_call_slot40_b);
  KIT_JUMP(virtual_slot(kit::reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT40));
}

// 0x09b67320 task_object_call_slot40_c: the same as task_object_call_slot40_a.
KIT_BODY(task_object_call_slot40_c) {
  KIT_ENTER(task_object_call_slot40_c);
  KIT_JUMP(virtual_slot(kit::reg(R_A0), TASK_OBJECT_VIRTUAL_SLOT40));
}

// 0x09b672f8 task_object_clear_state: a0 object; state = the null record, copied unconditionally:
// the next update walk releases the object.
KIT_BODY(task_object_clear_state) {
  KIT_ENTER(task_object_clear_state);
  copy_record(kit::reg(R_A0) + TASK_OBJECT_STATE, NULL_MEMBER_POINTER);
  KIT_RETURN();
}

// 0x09b67670 task_object_is_finished: a0 object; v0 = 1 when its state record is all zero.
KIT_BODY(task_object_is_finished) {
  KIT_ENTER(task_object_is_finished);
  const u32 state = kit::reg(R_A0) + TASK_OBJECT_STATE;
  kit::reg(R_V0) = (psp_load_u32(state) | psp_load_u32(state + 4) | psp_load_u32(state + 8)) == 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09b677b8 task_object_set_state_code: a0 object, a1 code, a2-a3 and t0 three state bytes (low
// bytes; 255 leaves a field as it is). Codes 0..9 first take their state record when it is set;
// every code but 255 is then stored. The object lives in s0, the three bytes in s1-s3; the code is
// read back from the object after the record test.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_SET_STATE_CODE{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(task_object_set_state_code);
KIT_BODY(task_object_set_state_code) {
  KIT_BEGIN(task_object_set_state_code);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_SET_STATE_CODE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A2) & 0xFF;
  kit::reg(R_S2) = kit::reg(R_A3) & 0xFF;
  kit::reg(R_S3) = kit::reg(R_T0) & 0xFF;
  kit::reg(R_A1) &= 0xFF;
  if (kit::reg(R_A1) != STATE_CODE_KEEP) {
    if (kit::reg(R_A1) < STATE_CODE_RECORDS) {
      psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_CODE, kit::reg(R_A1));
      COPY_STATE_IF_SET(1, TASK_STATE_CODES + TASK_STATE_RECORD_STRIDE * psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_CODE));
    } else {
      psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_CODE, kit::reg(R_A1));
    }
  }
  if (kit::reg(R_S1) != STATE_CODE_KEEP) psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE1, kit::reg(R_S1));
  if (kit::reg(R_S2) != STATE_CODE_KEEP) psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2, kit::reg(R_S2));
  if (kit::reg(R_S3) != STATE_CODE_KEEP) psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3, kit::reg(R_S3));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b67628 task_object_test_flags192: a0 object, a1 mask; v0 = status flags & mask.
KIT_BODY(task_object_test_flags192) {
  KIT_ENTER(task_object_test_flags192);
  kit::reg(R_V0) = psp_load_u16(kit::reg(R_A0) + TASK_OBJECT_STATUS_FLAGS) & kit::reg(R_A1);
  KIT_RETURN();
}

// 0x09b67638 task_object_set_flags192: a0 object, a1 mask; v0 = the old flags & mask, then the
// mask is set.
KIT_BODY(task_object_set_flags192) {
  KIT_ENTER(task_object_set_flags192);
  const u32 flags = psp_load_u16(kit::reg(R_A0) + TASK_OBJECT_STATUS_FLAGS);
  kit::reg(R_V0) = flags & kit::reg(R_A1);
  psp_store_u16(kit::reg(R_A0) + TASK_OBJECT_STATUS_FLAGS, flags | kit::reg(R_A1));
  KIT_RETURN();
}

// 0x09b67650 task_object_clear_flags192: a0 object, a1 mask; v0 = the old flags & mask, then the
// mask is cleared.
KIT_BODY(task_object_clear_flags192) {
  KIT_ENTER(task_object_clear_flags192);
  const u32 flags = psp_load_u16(kit::reg(R_A0) + TASK_OBJECT_STATUS_FLAGS);
  kit::reg(R_V0) = flags & kit::reg(R_A1);
  psp_store_u16(kit::reg(R_A0) + TASK_OBJECT_STATUS_FLAGS, flags & ~kit::reg(R_A1));
  KIT_RETURN();
}

// 0x09b67b98 task_object_move: a0 object; position += velocity (x, y, z).
KIT_BODY(task_object_move) {
  KIT_ENTER(task_object_move);
  const u32 object = kit::reg(R_A0);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(object + TASK_OBJECT_POSITION + i,
                    psp_load_float(object + TASK_OBJECT_POSITION + i) + psp_load_float(object + TASK_OBJECT_VELOCITY + i));
  }
  KIT_RETURN();
}

// 0x09b67bb8 task_object_integrate: a0 object; velocity += acceleration, then position += the new
// velocity (x, y, z each).
KIT_BODY(task_object_integrate) {
  KIT_ENTER(task_object_integrate);
  const u32 object = kit::reg(R_A0);
  for (u32 i = 0; i < 12; i += 4) {
    const f32 v = psp_load_float(object + TASK_OBJECT_VELOCITY + i) + psp_load_float(object + TASK_OBJECT_ACCELERATION + i);
    psp_store_float(object + TASK_OBJECT_VELOCITY + i, v);
    psp_store_float(object + TASK_OBJECT_POSITION + i, psp_load_float(object + TASK_OBJECT_POSITION + i) + v);
  }
  KIT_RETURN();
}

// 0x09b68068 task_object_roll_40: a0 object, a1 value (low 16 bits); v0 = 1 when value mod 100 is
// below 40, 0 for an object whose state code is 9.
KIT_BODY(task_object_roll_40) {
  KIT_ENTER(task_object_roll_40);
  kit::reg(R_V0) = 0;
  if (psp_load_u8(kit::reg(R_A0) + TASK_OBJECT_STATE_CODE) != STATE_CODE_NO_ROLL) {
    kit::divu(kit::reg(R_A1) & 0xFFFF, 100);
    kit::reg(R_V0) = guest_regs.hi < ROLL_CHANCE ? 1 : 0;
  }
  KIT_RETURN();
}

// 0x09b68098 kind_size_factor: a0 object, a1 actor kind (low 16 bits), f12 value; f0 = value x
// 1.25 for the large kinds, else the value.
KIT_BODY(kind_size_factor) {
  KIT_ENTER(kind_size_factor);
  const u32 kind = kit::reg(R_A1) & 0xFFFF;
  guest_regs.f[0] = guest_regs.f[12];
  for (const u32 large : LARGE_KINDS) {
    if (kind == large) {
      guest_regs.f[0] = guest_regs.f[12] * LARGE_KIND_FACTOR;
      break;
    }
  }
  KIT_RETURN();
}

}  // namespace game::game_task
