// Class 0x06, the joint-attached element effect: its set-up. The variant's object block (a jump
// table of the overlay's data) gives the object its start values, then every record gets the
// common start, the variant's record block (scatter, stagger, index blocks...) and a slot.
// Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/class06.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 CLASS06_BLOCK_COUNT = 14, CLASS06_INDEX_BLOCK_COUNT = 6;
constexpr u32 CLASS06_SLOT_TAG = 6;

// The 80-byte frame: f20 to f27 +0 to +28, s0 to s7 +32 to +60, fp +64, ra +68.
constexpr u32 SETUP_FRAME = 80, SETUP_F20 = 0, SETUP_S0 = 32, SETUP_FP = 64, SETUP_RA = 68;

f32 ld(u32 address) { return psp_load_float(address); }
u32 obj(u32 field) { return kit::reg(R_S4) + field; }
u32 rec(u32 field) { return kit::reg(R_S3) + field; }
u32 variant() { return psp_load_u8(obj(MANAGED_OBJECT_VARIANT)); }
u32 index() { return kit::sext16(kit::reg(R_S1)); }
u32 record_state() { return kit::sext16(psp_load_u16(rec(MANAGED_CLASS06_RECORD_STATE))); }
void set_half(u32 field, u32 value) { psp_store_u16(rec(field), value); }
void lower_size(u32 r) {
  psp_store_float(obj(MANAGED_OBJECT_SIZE), ld(obj(MANAGED_OBJECT_SIZE)) - 0.0004f * static_cast<f32>(r & 1023));
}
// The record count of the variant, at most the six records the object holds.
u32 record_count() {
  const u32 n = kit::sext16(psp_load_u16(CLASS06_RECORD_COUNTS + 2 * variant()));
  return kit::slt(MANAGED_CLASS06_MAX_RECORDS, n) ? MANAGED_CLASS06_MAX_RECORDS : n;
}
void copy_vector(u32 to, u32 from) {
  for (u32 c = 0; c < 12; c += 4) psp_store_u32(to + c, psp_load_u32(from + c));
}

}  // namespace

// random16 into v0, then FIELD of the record = its low 16 bits.
#define CLASS06_RANDOM_TO(N, FIELD)   \
  do {                                \
    KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
    set_half((FIELD), reg(R_V0));     \
  } while (0)

// Axis AXIS of the record's position: a fresh random value mod the range s0, less half the range.
#define CLASS06_SCATTER_AXIS(N, AXIS)                                                      \
  do {                                                                                     \
    KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
    kit::divu(reg(R_V0) & 0xFFFF, reg(R_S0));                                              \
    psp_store_float(rec(MANAGED_CLASS06_RECORD_POSITION + 4 * (AXIS)),                             \
                    static_cast<f32>(kit::as_signed(kit::sub(guest_regs.hi, reg(R_S0) / 2)))); \
  } while (0)

// One slot of table A (flag 0x04) or B for record s1 at s3; 0 when none is free.
#define MANAGED_CLASS06_RECORD_SLOT(N)                                                                        \
  do {                                                                                                \
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                                     \
    reg(R_A1) = 1;                                                                                    \
    reg(R_A2) = CLASS06_SLOT_TAG;                                                                     \
    reg(R_A3) = (psp_load_u32(obj(MANAGED_OBJECT_FLAGS)) & MANAGED_OBJECT_FLAG_CLASS_04) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B; \
    KIT_CALL_NOADDR(N##1, managed_slots_alloc);                                                       \
    psp_store_u32(rec(MANAGED_CLASS06_RECORD_SLOT), reg(R_V0));                                               \
    if (reg(R_V0) != 0) {                                                                             \
      psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));                                        \
      reg(R_A0) = reg(R_V0);                                                                          \
      reg(R_A1) = reg(R_S4);                                                                          \
      KIT_CALL_NOADDR(N##2, managed_slot_set_owner);                                                  \
    }                                                                                                 \
    reg(R_S1) = kit::sext16(kit::add(reg(R_S1), 1));                                                  \
    reg(R_S3) = kit::add(reg(R_S3), MANAGED_CLASS06_RECORD_SIZE);                                             \
  } while (0)

// 0x09c61d58 class06_setup: a0 object. The object blocks, the record loops, the record and
// index blocks and the slot step share the frame above and s1 record index, s3 record, s4
// object, s5 record count, s0 the scatter range, s6 0xCC5FBFFF, s7 0xFFFFFFFF, fp 0xFFFF and the
// constants f20 to f27; a1 holds the owner until the object block.
KIT_ENTRIES(class06_setup, inner(0x09c61ee0), inner(0x09c61ef4), inner(0x09c61f48), inner(0x09c61f60),
            inner(0x09c62030), inner(0x09c620c0), inner(0x09c620d0), inner(0x09c6211c), inner(0x09c62120),
            inner(0x09c62124), inner(0x09c62128), inner(0x09c62190), inner(0x09c621dc), inner(0x09c62234),
            inner(0x09c622a0), inner(0x09c622bc), inner(0x09c62534), inner(0x09c625dc), inner(0x09c62638),
            inner(0x09c62664), inner(0x09c6267c), inner(0x09c62690), inner(0x09c626a0), inner(0x09c626a4),
            inner(0x09c626b8), inner(0x09c626e4), inner(0x09c62734), inner(0x09c62738));
constexpr kit::frame_layout CLASS06_SETUP_FRAME{SETUP_FRAME, {
    {R_RA, SETUP_RA}, {R_FP, SETUP_FP}, {R_S7, SETUP_S0 + 28}, {R_S6, SETUP_S0 + 24}, {R_S5, SETUP_S0 + 20},
    {R_S4, SETUP_S0 + 16}, {R_S3, SETUP_S0 + 12}, {R_S2, SETUP_S0 + 8}, {R_S1, SETUP_S0 + 4}, {R_S0, SETUP_S0},
    {kit::float_reg(27), SETUP_F20 + 28}, {kit::float_reg(26), SETUP_F20 + 24}, {kit::float_reg(25), SETUP_F20 + 20},
    {kit::float_reg(24), SETUP_F20 + 16}, {kit::float_reg(23), SETUP_F20 + 12}, {kit::float_reg(22), SETUP_F20 + 8},
    {kit::float_reg(21), SETUP_F20 + 4}, {kit::float_reg(20), SETUP_F20}}};
KIT_BODY(class06_setup) {
  KIT_BEGIN(class06_setup);
  KIT_FRAME_OPEN(CLASS06_SETUP_FRAME);
  reg(R_S4) = reg(R_A0);
  psp_store_u16(obj(MANAGED_CLASS06_COUNTER), 0);
  psp_store_u8(obj(MANAGED_CLASS06_STATE), 0);
  reg(R_S5) = record_count();
  reg(R_A0) = CLASS06_SETUP_START_VECTOR;
  KIT_CALL_NOADDR(1, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) copy_vector(obj(MANAGED_OBJECT_STATE), CLASS06_SETUP_START_VECTOR);
  reg(R_A1) = psp_load_u32(obj(MANAGED_OBJECT_OWNER));
  if (reg(R_A1) != 0 && (psp_load_u32(obj(MANAGED_OBJECT_FLAGS)) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    if (kit::slt(0, reg(R_S5))) psp_store_u32(obj(MANAGED_CLASS06_RECORDS + MANAGED_CLASS06_RECORD_SLOT), 0);
    psp_store_u32(obj(MANAGED_OBJECT_FLAGS), psp_load_u32(obj(MANAGED_OBJECT_FLAGS)) & ~MANAGED_OBJECT_FLAG_DRAWN);
    reg(R_A0) = HIDE_VECTOR;
    KIT_CALL_NOADDR(2, eboot::member_pointer_is_set);
    if (reg(R_V0) != 0) copy_vector(obj(MANAGED_OBJECT_STATE), HIDE_VECTOR);
    goto leave;
  }
  if (variant() >= CLASS06_BLOCK_COUNT) {
    // Without an owner the facing angle is 0 (the guest would read through a null owner).
    reg(R_V1) = reg(R_A1) != 0 ? psp_load_u32(reg(R_A1) + GAME_ACTOR_YAW) : 0;
    goto store_start;
  }
  KIT_JUMP(psp_load_u32(CLASS06_OBJECT_BLOCKS + 4 * variant()));

  KIT_LABEL(0x09c61ee0);  // the variant's cue at the object
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = obj(MANAGED_OBJECT_POSITION);
  KIT_CALL_NOADDR(3, class06_play_sound);
  goto load_count;

  KIT_LABEL(0x09c61ef4);  // a random start, a slightly smaller size
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(obj(MANAGED_CLASS06_TOGGLE), reg(R_V0));
  lower_size(reg(R_V0));
  goto load_count;

  KIT_LABEL(0x09c61f48);  // the staggered trail records
  psp_store_u16(obj(MANAGED_CLASS06_TOGGLE), 2);
  reg(R_S1) = 0;
  reg(R_S3) = obj(MANAGED_CLASS06_RECORDS);
  while (kit::slt(reg(R_S1), reg(R_S5))) {
    KIT_LABEL(0x09c61f60);  // one trail record
    set_half(MANAGED_CLASS06_RECORD_PHASE, kit::mul(120, index()));
    set_half(MANAGED_CLASS06_RECORD_INDEX, kit::mul(30, index()));
    psp_store_float(rec(MANAGED_CLASS06_RECORD_SCALE), ld(obj(MANAGED_OBJECT_SIZE)));
    for (u32 c = 0; c < 16; c += 4) psp_store_u32(rec(MANAGED_CLASS06_RECORD_POSITION + c), psp_load_u32(obj(MANAGED_OBJECT_POSITION + c)));
    psp_store_u32(rec(MANAGED_CLASS06_RECORD_COLOUR), 0xFFFFFFFF);
    CLASS06_RANDOM_TO(5, MANAGED_CLASS06_RECORD_ANGLE_Y);
    set_half(MANAGED_CLASS06_RECORD_STATE, 0);
    MANAGED_CLASS06_RECORD_SLOT(6);
  }
  goto leave;

  KIT_LABEL(0x09c62030);  // a random start, a smaller size, 20 up from the origin
  KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(obj(MANAGED_CLASS06_TOGGLE), reg(R_V0));
  lower_size(reg(R_V0));
  psp_store_float(obj(MANAGED_OBJECT_POSITION), 0.0f);
  psp_store_float(obj(MANAGED_OBJECT_POSITION + 4), 20.0f);
  psp_store_float(obj(MANAGED_OBJECT_POSITION + 8), 0.0f);
  psp_store_float(obj(MANAGED_OBJECT_POSITION_W), 0.0f);
  goto load_count;

  KIT_LABEL(0x09c620c0);  // off the owner's joint
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(8, class06_place_at_joint_offset);
  goto load_count;

  KIT_LABEL(0x09c620d0);  // a random start and a random size
  KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(obj(MANAGED_CLASS06_TOGGLE), reg(R_V0));
  psp_store_float(obj(MANAGED_OBJECT_SIZE), 0.0008f * static_cast<f32>(reg(R_V0) & 1023));
  goto load_count;

  KIT_LABEL(0x09c6211c);  // the owner's facing angle
  reg(R_V1) = reg(R_A1) != 0 ? psp_load_u32(reg(R_A1) + GAME_ACTOR_YAW) : 0;
store_start:
  KIT_LABEL(0x09c62120);  // v1 the start value
  psp_store_u16(obj(MANAGED_CLASS06_TOGGLE), reg(R_V1));
load_count:
  KIT_LABEL(0x09c62124);
  reg(R_V1) = reg(R_S5);
  KIT_LABEL(0x09c62128);  // the record loop: v1 the count
  if (!kit::slt(0, reg(R_V1))) goto leave;
  freg(20) = 0.8f;
  freg(21) = 0.5f;
  freg(22) = 360.0f;
  freg(23) = 65536.0f;
  freg(24) = 0.001f;
  freg(25) = 1.0f;
  freg(26) = 0.0002f;
  freg(27) = 0.1f;
  reg(R_S6) = 0xCC5FBFFF;
  reg(R_S7) = 0xFFFFFFFF;
  reg(R_FP) = 0xFFFF;
  reg(R_S1) = 0;
  reg(R_S3) = obj(MANAGED_CLASS06_RECORDS);

record_step:
  KIT_LABEL(0x09c62190);  // the common start of record s1
  set_half(MANAGED_CLASS06_RECORD_PHASE, 0);
  psp_store_float(rec(MANAGED_CLASS06_RECORD_SCALE), ld(obj(MANAGED_OBJECT_SIZE)));
  for (u32 c = 0; c < 16; c += 4) psp_store_u32(rec(MANAGED_CLASS06_RECORD_POSITION + c), psp_load_u32(obj(MANAGED_OBJECT_POSITION + c)));
  psp_store_u32(rec(MANAGED_CLASS06_RECORD_COLOUR), reg(R_S7));
  if (variant() >= CLASS06_BLOCK_COUNT) goto slot_step;
  KIT_JUMP(psp_load_u32(CLASS06_RECORD_BLOCKS + 4 * variant()));

  KIT_LABEL(0x09c621dc);  // record 2 apart
  set_half(MANAGED_CLASS06_RECORD_ANGLE_X, 0);
  set_half(MANAGED_CLASS06_RECORD_ANGLE_Y, 0);
  if (index() == 2) {
    set_half(MANAGED_CLASS06_RECORD_COLOUR_CYCLE, 0);
    set_half(MANAGED_CLASS06_RECORD_ANGLE_Z, 0);
    set_half(MANAGED_CLASS06_RECORD_STEP, 0);
    set_half(MANAGED_CLASS06_RECORD_STATE, 1);
  } else {
    set_half(MANAGED_CLASS06_RECORD_STATE, kit::slt(index(), 2) ? 0 : 2);
    set_half(MANAGED_CLASS06_RECORD_COLOUR_CYCLE, 1);
    set_half(MANAGED_CLASS06_RECORD_ANGLE_Z, 0);
    set_half(MANAGED_CLASS06_RECORD_STEP, 0);
  }
  goto slot_step;

  KIT_LABEL(0x09c62234);  // staggered by three, growing
  CLASS06_RANDOM_TO(10, MANAGED_CLASS06_RECORD_ANGLE_X);
  CLASS06_RANDOM_TO(11, MANAGED_CLASS06_RECORD_ANGLE_Y);
  set_half(MANAGED_CLASS06_RECORD_ANGLE_Z, 0);
  set_half(MANAGED_CLASS06_RECORD_STEP, 0xEC50);  // -5040
  set_half(MANAGED_CLASS06_RECORD_COLOUR_CYCLE, 1);
  set_half(MANAGED_CLASS06_RECORD_STATE, index());
  set_half(MANAGED_CLASS06_RECORD_PHASE, kit::neg(kit::mul(3, index())));
  psp_store_float(rec(MANAGED_CLASS06_RECORD_SCALE),
                  ld(rec(MANAGED_CLASS06_RECORD_SCALE)) + freg(27) * static_cast<f32>(kit::as_signed(index())));
  goto slot_step;

  KIT_LABEL(0x09c622a0);  // staggered by two
  set_half(MANAGED_CLASS06_RECORD_STATE, index());
  set_half(MANAGED_CLASS06_RECORD_COLOUR_CYCLE, 0);
  set_half(MANAGED_CLASS06_RECORD_PHASE, kit::neg(kit::mul(2, index())));
  goto slot_step;

  KIT_LABEL(0x09c622bc);  // scattered about the object
  KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(rec(MANAGED_CLASS06_RECORD_SCALE),
                  ld(obj(MANAGED_OBJECT_SIZE)) * (freg(25) + freg(26) * static_cast<f32>(reg(R_V0) & 1023)));
  set_half(MANAGED_CLASS06_RECORD_COLOUR_CYCLE, 1);
  reg(R_S0) = 32;  // the guest sets no range for other variants; 32 as for variants 3 and 13
  if (variant() == 13) {
    set_half(MANAGED_CLASS06_RECORD_STATE, index() & 1);
    set_half(MANAGED_CLASS06_RECORD_PHASE, psp_load_u16(PHASES_13 + 2 * index()));
  } else if (variant() == 12) {
    set_half(MANAGED_CLASS06_RECORD_STATE, kit::sub(index(), 1) & 1);
    set_half(MANAGED_CLASS06_RECORD_PHASE, psp_load_u16(PHASES_12 + 2 * index()));
    reg(R_S0) = 128;
  } else if (variant() == 3) {
    set_half(MANAGED_CLASS06_RECORD_STATE, index() & 1);
    set_half(MANAGED_CLASS06_RECORD_PHASE, psp_load_u16(PHASES_3 + 2 * index()));
  }
  set_half(MANAGED_CLASS06_RECORD_ANGLE_X, 0);
  set_half(MANAGED_CLASS06_RECORD_ANGLE_Y, 0);
  if (record_state() == 0) {
    CLASS06_RANDOM_TO(13, MANAGED_CLASS06_RECORD_ANGLE_Z);
    CLASS06_SCATTER_AXIS(14, 0);
    CLASS06_SCATTER_AXIS(25, 1);
    CLASS06_SCATTER_AXIS(26, 2);
  } else {
    set_half(MANAGED_CLASS06_RECORD_ANGLE_Z, 0);
    if (variant() == 12) {
      KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      set_half(MANAGED_CLASS06_RECORD_STATE, kit::add(record_state(), reg(R_V0) & 1));
      set_half(MANAGED_CLASS06_RECORD_STEP, 0);
    } else {
      KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      kit::divu(reg(R_V0) & 0xFFFF, 3);
      set_half(MANAGED_CLASS06_RECORD_STATE, kit::add(record_state(), guest_regs.hi));
      KIT_CALL_NOADDR_WITH(17, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      set_half(MANAGED_CLASS06_RECORD_STEP,
               kit::trunc_w(static_cast<f32>(reg(R_V0) & 1023) * freg(24) * freg(23) / freg(22) + freg(21)) & reg(R_FP));
    }
  }
  goto slot_step;

  KIT_LABEL(0x09c62534);  // by index, phases from the table
  set_half(MANAGED_CLASS06_RECORD_STATE, index());
  set_half(MANAGED_CLASS06_RECORD_COLOUR_CYCLE, 1);
  set_half(MANAGED_CLASS06_RECORD_PHASE, psp_load_u16(PHASES_INDEXED + 2 * index()));
  set_half(MANAGED_CLASS06_RECORD_ANGLE_X, 0);
  set_half(MANAGED_CLASS06_RECORD_ANGLE_Y, 0);
  if (index() == 0) {
    set_half(MANAGED_CLASS06_RECORD_ANGLE_Z, 0);
  } else {
    CLASS06_RANDOM_TO(18, MANAGED_CLASS06_RECORD_ANGLE_Z);
    if (index() != 1) {
      KIT_CALL_NOADDR_WITH(19, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      kit::divu(reg(R_V0) & 0xFFFF, 3);
      set_half(MANAGED_CLASS06_RECORD_STATE, kit::add(record_state(), guest_regs.hi));
    }
  }
  set_half(MANAGED_CLASS06_RECORD_STEP, 0);
  goto slot_step;

  KIT_LABEL(0x09c625dc);  // tumbling
  set_half(MANAGED_CLASS06_RECORD_STATE, index());
  for (u32 c = 0; c < 12; c += 4) psp_store_float(rec(MANAGED_CLASS06_RECORD_FACTORS + c), freg(25));
  set_half(MANAGED_CLASS06_RECORD_COLOUR_CYCLE, 0);
  set_half(MANAGED_CLASS06_RECORD_PHASE, 0);
  CLASS06_RANDOM_TO(20, MANAGED_CLASS06_RECORD_ANGLE_X);
  CLASS06_RANDOM_TO(21, MANAGED_CLASS06_RECORD_ANGLE_Y);
  CLASS06_RANDOM_TO(22, MANAGED_CLASS06_RECORD_ANGLE_Z);
  set_half(MANAGED_CLASS06_RECORD_STEP, 0);
  goto slot_step;

  KIT_LABEL(0x09c62638);  // the index blocks
  if ((reg(R_S1) & 0xFFFF) < CLASS06_INDEX_BLOCK_COUNT) KIT_JUMP(psp_load_u32(CLASS06_INDEX_BLOCKS + 4 * (reg(R_S1) & 0xFFFF)));
  set_half(MANAGED_CLASS06_RECORD_ANGLE_Z, 0);
  goto index_join;

  KIT_LABEL(0x09c62664);  // delayed by five per index
  set_half(MANAGED_CLASS06_RECORD_STATE, 0);
  set_half(MANAGED_CLASS06_RECORD_PHASE, kit::neg(kit::mul(5, index())));
  set_half(MANAGED_CLASS06_RECORD_ANGLE_Z, 0);
  goto index_join;

  KIT_LABEL(0x09c6267c);  // the tinted one
  set_half(MANAGED_CLASS06_RECORD_STATE, 1);
  set_half(MANAGED_CLASS06_RECORD_PHASE, 0);
  psp_store_u32(rec(MANAGED_CLASS06_RECORD_COLOUR), reg(R_S6));
  set_half(MANAGED_CLASS06_RECORD_ANGLE_Z, 0);
  goto index_join;

  KIT_LABEL(0x09c62690);
  set_half(MANAGED_CLASS06_RECORD_STATE, 2);
  set_half(MANAGED_CLASS06_RECORD_PHASE, 0xFFFE);  // -2
  KIT_LABEL(0x09c626a0);
  set_half(MANAGED_CLASS06_RECORD_ANGLE_Z, 0);
index_join:
  KIT_LABEL(0x09c626a4);
  set_half(MANAGED_CLASS06_RECORD_STEP, 0);
  set_half(MANAGED_CLASS06_RECORD_COLOUR_CYCLE, 1);
  set_half(MANAGED_CLASS06_RECORD_MODE, 0);
  goto slot_step;

  KIT_LABEL(0x09c626b8);  // a fixed scale, a slow spin
  set_half(MANAGED_CLASS06_RECORD_STATE, index());
  psp_store_float(rec(MANAGED_CLASS06_RECORD_SCALE), freg(20));
  CLASS06_RANDOM_TO(23, MANAGED_CLASS06_RECORD_ANGLE_Z);
  set_half(MANAGED_CLASS06_RECORD_STEP, 546);
  set_half(MANAGED_CLASS06_RECORD_COLOUR_CYCLE, 1);

slot_step:
  KIT_LABEL(0x09c626e4);  // a slot for record s1, then the next record
  MANAGED_CLASS06_RECORD_SLOT(24);
  if (kit::slt(reg(R_S1), reg(R_S5))) goto record_step;

leave:
  KIT_LABEL(0x09c62734);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c62738);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
