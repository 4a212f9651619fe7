// Em54TaskObjectD, the em54 overlay's class-39 effect piece: up to eight pieces of a chain placed
// around a point of the monster, each appearing when the one before it starts to animate, then
// turning and rising before it ends. Construction, the next piece, start, the per-update phase
// step, stop, the destructor and forwarders, and the scatter of a piece's offset. Game thread
// only, while em54 holds the monster slot.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/em54_task_object_d.h"
#include "game_records/em54/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em54 {

using game_task::task_object_delete;
using game_task::task_object_destruct;

namespace {

using kit::reg;
namespace forms = game_task::task_forms;

constexpr u32 START_FLAGS = 0x200;
constexpr u32 RECORD_ROW = 1;
constexpr u32 LAST_INDEX = 7;
constexpr u32 FIRST_DELAY = 0xFFF9;  // -7
constexpr u32 SOUND_APPEAR = 36, SOUND_RANGE = 14;
constexpr u32 SLOT_QUEUED = 4;
constexpr f32 SCATTER_UNIT = 1.5625e-5f;

u32 manager() { return psp_load_u32(TASK_OBJECT_MANAGER_PTR); }
u32 subtype_of(u32 o) { return psp_load_u8(o + TASK_OBJECT_KIND); }
bool single(u32 o) { return subtype_of(o) == 4 || subtype_of(o) == 5; }
u32 index_of(u32 o) { return psp_load_u8(o + TASK_OBJECT_STATE_BYTE2); }
u32 phase_length(u32 phase) { return kit::sext8(psp_load_u8(EM54_TASK_D_PHASE_LENGTHS + phase)); }
// trunc(r x 360 x 65536 / 360 + 0.5): a random angle, in single precision in the game's order.
u32 random_angle(f32 r) { return kit::trunc_w(r * 360.0f * 65536.0f / 360.0f + 0.5f) & 0xFFFF; }

// The start's 48-byte frame: the offset x, y, z +16..+24, s0 (object) +32, s1 (owner) +36, ra +44.
constexpr u32 SFRAME = 48, OFFSET_AT = 16, SS0_AT = 32, SS1_AT = 36, SRA_AT = 44;
// The frame of the other routines that call: the scratch record +0..+8, s0 (object) +16, s1 +20,
// s2 +24, s3 +28, ra +32.
constexpr u32 FRAME = 48, SCRATCH_AT = 0, S0_AT = 16, S1_AT = 20, S2_AT = 24, S3_AT = 28, RA_AT = 32;

}  // namespace

// The record at FROM into TO when any of its words is set, tested on a copy in the frame's
// scratch record at SCRATCH; N numbers the call.
#define EM54_D_INSTALL(N, TO, FROM, SCRATCH)                                        \
  do {                                                                             \
    task_object_copy_words(reg(R_SP) + (SCRATCH), (FROM), 3);                      \
    reg(R_A0) = reg(R_SP) + (SCRATCH);                                             \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                  \
    if (reg(R_V0) != 0) task_object_copy_words((TO), reg(R_SP) + (SCRATCH), 3);    \
  } while (0)
// The frame of the d object's routines: ra and s0-s3.
constexpr kit::frame_layout D_FRAME{FRAME, {{R_RA, RA_AT}, {R_S3, S3_AT}, {R_S2, S2_AT}, {R_S1, S1_AT}, {R_S0, S0_AT}}};

// 0x09d1dfa0 em54_task_object_d_destruct: a0 the piece or 0, a1 the flag (s16); v0 = a0. A slot
// still held is freed (its word kept).
KIT_BODY(em54_task_object_d_destruct) {
  KIT_BEGIN(em54_task_object_d_destruct);
  KIT_FRAME_OPEN(D_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM54_CODE39_TABLE);
    if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
      reg(R_A0) = manager();
      reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
      KIT_CALL_NOADDR(1, game_task::task_slot_free);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, game_task::task_object_destruct);
    if (kit::as_signed(kit::sext16(reg(R_S1) & 0xFFFF)) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, game_task::task_object_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e018 em54_task_object_d_construct: a0 the piece, a1 the owner, a2 the subtype, a3 the
// anchor flag, t0 the anchor position. The factory's first piece of a chain.
KIT_BODY(em54_task_object_d_construct) {
  KIT_ENTER(em54_task_object_d_construct);
  {
    const u32 o = reg(R_A0), owner = reg(R_A1);
    psp_store_u8(o + TASK_OBJECT_STATE_BYTE2, 0);
    psp_store_u8(o + TASK_OBJECT_STATE_CODE, 0);
    psp_store_u16(o + TASK_OBJECT_SEED, psp_load_u16(owner + GAME_ACTOR_ACTION_SEED));
    psp_store_u32(o + TASK_OBJECT_OWNER, owner);
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, EM54_TASK_OBJECT_D_CLASS_CODE);
    psp_store_u8(o + TASK_OBJECT_KIND, reg(R_A2) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
    psp_store_u16(o + TASK_OBJECT_AREA_ID, psp_load_u16(owner + GAME_ACTOR_AREA));
    psp_store_u8(o + EM54_TASK_OBJECT_D_ANCHOR_FLAG, reg(R_A3) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + GAME_ACTOR_YAW) & 0xFFFF);
    psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, single(o) ? 0u : FIRST_DELAY);
    if ((reg(R_A3) & 0xFF) == 1) task_object_copy_words(o + EM54_TASK_OBJECT_D_ANCHOR, reg(R_T0), 4);
    task_object_link_last(o);
  }
  KIT_RETURN();
}

// 0x09d1e0d8 em54_task_object_d_spawn_next: a1 the piece before, a2 the position, a3 the chain
// index (a0 unused). The next piece of the chain, built here; none for another area, a single
// subtype or a full heap.
KIT_BODY(em54_task_object_d_spawn_next) {
  KIT_BEGIN(em54_task_object_d_spawn_next);
  KIT_FRAME_OPEN(D_FRAME);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_A0) = psp_load_u32(reg(R_S1) + TASK_OBJECT_OWNER);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0 || subtype_of(reg(R_S1)) >= 5) goto done;
  reg(R_A0) = manager() + TASK_OBJECT_MANAGER_HEAP;
  reg(R_A1) = EM54_TASK_OBJECT_D_SIZE;
  reg(R_A2) = TASK_OBJECT_ALIGNMENT;
  KIT_CALL_NOADDR(2, eboot::heap_alloc);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = EM54_TASK_OBJECT_D_SIZE;
  KIT_CALL_NOADDR(3, eboot::memset);
  reg(R_A0) = EM54_TASK_OBJECT_D_SIZE;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(4, game_task::task_object_placement);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, game_task::task_object_construct);
  {
    const u32 o = reg(R_S0), p = reg(R_S1);
    psp_store_u32(o + TASK_OBJECT_VTABLE, EM54_CODE39_TABLE);
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(p + TASK_OBJECT_OWNER_STATE));
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u8(p + TASK_OBJECT_OWNER_INDEX));
    psp_store_u16(o + TASK_OBJECT_AREA_ID, psp_load_u16(p + TASK_OBJECT_AREA_ID));
    psp_store_u8(o + TASK_OBJECT_KIND, psp_load_u8(p + TASK_OBJECT_KIND));
    psp_store_u32(o + TASK_OBJECT_OWNER, psp_load_u32(p + TASK_OBJECT_OWNER));
    psp_store_u16(o + TASK_OBJECT_SEED, psp_load_u16(p + TASK_OBJECT_SEED));
    psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u16(p + TASK_OBJECT_OWNER_YAW));
    psp_store_u8(o + EM54_TASK_OBJECT_D_ANCHOR_FLAG, psp_load_u8(p + EM54_TASK_OBJECT_D_ANCHOR_FLAG));
    task_object_copy_words(o + EM54_TASK_OBJECT_D_ANCHOR, p + EM54_TASK_OBJECT_D_ANCHOR, 4);
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, EM54_TASK_OBJECT_D_CLASS_CODE);
    psp_store_u8(o + TASK_OBJECT_STATE_BYTE2, reg(R_S3) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_STATE_CODE, 0);
    psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, 0);
    task_object_copy_words(o + TASK_OBJECT_POSITION, reg(R_S2), 4);
    task_object_link_last(o);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e260 em54_task_object_d_start: a0 the piece. Record row 1, its place around the chain's
// base point (the anchored last piece at the anchor), size factor and spin, a slot and a serial
// and the first state; without a slot the base's reset.
constexpr kit::frame_layout START_FRAME{
    SFRAME, {{R_RA, SRA_AT}, {R_S1, SS1_AT}, {R_S0, SS0_AT}}};
KIT_BODY(em54_task_object_d_start) {
  KIT_BEGIN(em54_task_object_d_start);
  KIT_FRAME_OPEN(START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
  reg(R_A1) = START_FLAGS;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = RECORD_ROW;
  reg(R_A3) = EM54_TASK_D_RECORD_TABLE;
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  forms::take_row_word(reg(R_S0), EM54_TASK_D_ROW_WORDS);
  if (psp_load_u8(reg(R_S0) + EM54_TASK_OBJECT_D_ANCHOR_FLAG) == 1 && index_of(reg(R_S0)) == LAST_INDEX) {
    task_object_copy_words(reg(R_S0) + TASK_OBJECT_POSITION, reg(R_S0) + EM54_TASK_OBJECT_D_ANCHOR, 4);
    task_object_copy_words(reg(R_S0) + EM54_TASK_OBJECT_D_BASE_POSITION, reg(R_S0) + EM54_TASK_OBJECT_D_ANCHOR, 4);
    KIT_CALL_NOADDR(3, eboot::random_table_pick_a);
    psp_store_float(reg(R_S0) + EM54_TASK_OBJECT_D_SIZE_FACTOR, (guest_regs.f[0] * 20.0f + 90.0f) * 0.005f);
    goto spin;
  }
  {
    const u32 o = reg(R_S0), s = subtype_of(o), i = index_of(o);
    const f32 d = s == 1 ? 800.0f : s == 2 ? 1800.0f : s == 3 ? 400.0f : 800.0f;
    const u32 table = s == 1 || s == 2 ? EM54_TASK_D_ANGLES_B : EM54_TASK_D_ANGLES_A;
    const f32 theta = static_cast<f32>(psp_load_u16(o + TASK_OBJECT_OWNER_YAW)) * 360.0f / 65536.0f +
                      psp_load_float(table + 4 * i);
    const f32 radians = theta / 360.0f * 6.2831855f;
    psp_store_float(reg(R_SP) + OFFSET_AT, d * eboot::pulse::vfpu_sine_radians(radians));
    psp_store_float(reg(R_SP) + OFFSET_AT + 4, 0.0f);
    psp_store_float(reg(R_SP) + OFFSET_AT + 8,
                    d * eboot::pulse::vfpu_trig(eboot::pulse::VCOS, radians));
    reg(R_A1) = kit::mul(i, psp_load_u16(o + TASK_OBJECT_SEED)) & 0xFFFF;
    reg(R_A2) = 8;
  }
  KIT_CALL_NOADDR(4, em54_scatter_offset);
  {
    const u32 s = subtype_of(reg(R_S0));
    const f32 w = s == 1 ? 300.0f : s == 2 || s == 3 ? 200.0f : 400.0f;
    psp_store_float(reg(R_SP) + OFFSET_AT, psp_load_float(reg(R_SP) + OFFSET_AT) + guest_regs.f[0] * w);
    reg(R_A1) = kit::mul(index_of(reg(R_S0)), psp_load_u16(reg(R_S0) + TASK_OBJECT_SEED)) & 0xFFFF;
    reg(R_A2) = 14;
  }
  KIT_CALL_NOADDR(5, em54_scatter_offset);
  {
    const u32 s = subtype_of(reg(R_S0));
    const f32 w = s == 1 ? 300.0f : s == 2 || s == 3 ? 200.0f : 400.0f;
    psp_store_float(reg(R_SP) + OFFSET_AT + 8, psp_load_float(reg(R_SP) + OFFSET_AT + 8) + guest_regs.f[0] * w);
  }
  if (index_of(reg(R_S0)) == 0) {
    if (!single(reg(R_S0))) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY, kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY), 7) & 0xFF);
    }
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = single(reg(R_S0)) ? 17u : 1u;
    KIT_CALL_NOADDR(6, eboot::actor_joint_plus208);
    for (u32 k = 0; k < 3; ++k)
      psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 4 * k, psp_load_float(reg(R_V0) + 48 + 4 * k));
  }
  task_object_copy_words(reg(R_S0) + EM54_TASK_OBJECT_D_BASE_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
  for (u32 k = 0; k < 3; ++k) {
    const u32 at = reg(R_S0) + TASK_OBJECT_POSITION + 4 * k;
    psp_store_float(at, psp_load_float(at) + psp_load_float(reg(R_SP) + OFFSET_AT + 4 * k));
  }
  KIT_CALL_NOADDR(7, eboot::random_table_pick_a);
  if (single(reg(R_S0))) {
    const u32 o = reg(R_S0);
    psp_store_float(o + EM54_TASK_OBJECT_D_SIZE_FACTOR, (guest_regs.f[0] * 26.0f + 164.0f) * 0.005f);
    psp_store_float(o + TASK_OBJECT_POSITION + 4, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
    psp_store_float(o + EM54_TASK_OBJECT_D_BASE_POSITION + 4, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
  } else {
    psp_store_float(reg(R_S0) + EM54_TASK_OBJECT_D_SIZE_FACTOR, (guest_regs.f[0] * 20.0f + 100.0f) * 0.01f);
  }
spin:
  psp_store_u8(reg(R_S0) + EM54_TASK_OBJECT_D_PHASE, 0);
  KIT_CALL_NOADDR(8, eboot::random_table_pick_a);
  psp_store_u16(reg(R_S0) + EM54_TASK_OBJECT_D_SPIN, random_angle(guest_regs.f[0]));
  psp_store_u8(reg(R_S0) + EM54_TASK_OBJECT_D_SOUND_COUNTER, 0);
  reg(R_A0) = manager();
  KIT_CALL_NOADDR(9, game_task::task_slot_alloc);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, reg(R_V0));
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, game_task::task_object_reset_vector120);
    goto done;
  }
  psp_store_u32(reg(R_V0) + TASK_SLOT_ROLE, 0);
  task_object_copy_words(reg(R_SP) + OFFSET_AT, EM54_TASK_D_SLOT_CALLBACK, 3);
  reg(R_A0) = reg(R_SP) + OFFSET_AT;
  KIT_CALL_NOADDR(11, eboot::vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    const u32 slot = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    psp_store_u32(slot + TASK_SLOT_TARGET, reg(R_S0));
    task_object_copy_words(slot + TASK_SLOT_DRAW_RECORD, reg(R_SP) + OFFSET_AT, 3);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, game_task::task_object_take_serial);
  EM54_D_INSTALL(13, reg(R_S0) + TASK_OBJECT_STATE, EM54_TASK_D_START_STATE, OFFSET_AT);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e840 em54_task_object_d_step: a0 the piece. One count of its phase: phase 0 ends with the
// sound and the next piece, phase 1 with the draws of phase 2's spin and rise, phase 2 with the
// end state; a counting update puts the slot at the piece.
KIT_BODY(em54_task_object_d_step) {
  KIT_BEGIN(em54_task_object_d_step);
  KIT_FRAME_OPEN(D_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) == 0) {
    EM54_D_INSTALL(1, reg(R_S0) + TASK_OBJECT_STATE, EM54_TASK_D_NO_SLOT_STATE, SCRATCH_AT);
    goto done;
  }
  reg(R_S1) = kit::sext16(kit::add(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER), 1) & 0xFFFF);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, reg(R_S1) & 0xFFFF);
  if (kit::as_signed(reg(R_S1)) <= 0) goto done;
  reg(R_S2) = psp_load_u8(reg(R_S0) + EM54_TASK_OBJECT_D_PHASE);
  if (!kit::slt(phase_length(reg(R_S2)), reg(R_S1))) {
    if (reg(R_S2) == 2) {
      const u32 o = reg(R_S0);
      psp_store_u16(o + EM54_TASK_OBJECT_D_SPIN,
                    kit::add(psp_load_u16(o + EM54_TASK_OBJECT_D_SPIN), psp_load_u16(o + EM54_TASK_OBJECT_D_SPIN_STEP)) & 0xFFFF);
      psp_store_float(o + TASK_OBJECT_POSITION + 4,
                      psp_load_float(o + TASK_OBJECT_POSITION + 4) + psp_load_float(o + EM54_TASK_OBJECT_D_RISE));
    }
    goto refresh;
  }
  if (reg(R_S2) == 0) {
    psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 1);
    psp_store_u8(reg(R_S0) + EM54_TASK_OBJECT_D_PHASE, 1);
    if (psp_load_u8(reg(R_S0) + EM54_TASK_OBJECT_D_SOUND_COUNTER) == 0) {
      if (task_object_in_current_area(reg(R_S0))) {
        reg(R_S3) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
        reg(R_A0) = reg(R_S3);
        KIT_CALL_NOADDR(2, eboot::model_draw_flags);
        reg(R_A3) = reg(R_V0);
        reg(R_A0) = reg(R_S3);
        reg(R_A1) = SOUND_APPEAR;
        reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_S3) + GAME_ACTOR_KIND_BYTE)));
        reg(R_T0) = 0;
        reg(R_T1) = reg(R_S0) + TASK_OBJECT_POSITION;
        reg(R_T2) = SOUND_RANGE;
        KIT_CALL_NOADDR(3, game_task::actor_request_sound);
      }
      psp_store_u8(reg(R_S0) + EM54_TASK_OBJECT_D_SOUND_COUNTER, 1);
    }
    if (!single(reg(R_S0)) && index_of(reg(R_S0)) < LAST_INDEX) {
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_S0) + EM54_TASK_OBJECT_D_BASE_POSITION;
      reg(R_A3) = kit::add(index_of(reg(R_S0)), 1);
      KIT_CALL_NOADDR(4, em54_task_object_d_spawn_next);
    }
    goto refresh;
  }
  if (reg(R_S2) == 1) {
    psp_store_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, 1);
    psp_store_u8(reg(R_S0) + EM54_TASK_OBJECT_D_PHASE, 2);
    KIT_CALL_NOADDR(5, eboot::random_table_pick_a);
    psp_store_u16(reg(R_S0) + EM54_TASK_OBJECT_D_SPIN, random_angle(guest_regs.f[0]));
    KIT_CALL_NOADDR(6, eboot::random_table_pick_b);
    {
      const f32 length = static_cast<f32>(kit::as_signed(phase_length(2)));
      psp_store_u16(reg(R_S0) + EM54_TASK_OBJECT_D_SPIN_STEP,
                    kit::trunc_w(guest_regs.f[0] * 10.0f / length * 65536.0f / 360.0f + 0.5f) & 0xFFFF);
    }
    KIT_CALL_NOADDR(7, eboot::random_table_pick_a);
    psp_store_float(reg(R_S0) + EM54_TASK_OBJECT_D_RISE,
                    (100.0f + guest_regs.f[0] * 100.0f) / static_cast<f32>(kit::as_signed(phase_length(2))));
    goto refresh;
  }
  EM54_D_INSTALL(8, reg(R_S0) + TASK_OBJECT_STATE, EM54_TASK_D_END_STATE, SCRATCH_AT);
  goto done;
refresh: {
    const u32 slot = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    task_object_copy_words(slot + TASK_SLOT_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
    psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) & ~SLOT_QUEUED);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ebd8 em54_task_object_d_stop: a0 the piece. Its slot freed, the stop state installed.
KIT_BODY(em54_task_object_d_stop) {
  KIT_BEGIN(em54_task_object_d_stop);
  KIT_FRAME_OPEN(D_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  if (psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    reg(R_A0) = manager();
    reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    KIT_CALL_NOADDR(1, game_task::task_slot_free);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  }
  EM54_D_INSTALL(2, reg(R_S0) + TASK_OBJECT_STATE, EM54_TASK_D_STOP_STATE, SCRATCH_AT);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ec60 em54_task_object_d_call_slot36_a .. 0x09d1ec90 em54_task_object_d_call_slot36_d: the
// piece's virtual slot +36, every register as it came.
TASK_OBJECT_FORWARD(em54_task_object_d_call_slot36_a, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(em54_task_object_d_call_slot36_b, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(em54_task_object_d_call_slot36_c, TASK_OBJECT_VIRTUAL_SLOT36)
TASK_OBJECT_FORWARD(em54_task_object_d_call_slot36_d, TASK_OBJECT_VIRTUAL_SLOT36)

// 0x09d1eca0 em54_task_object_d_noop
TASK_OBJECT_EMPTY(em54_task_object_d_noop)

// 0x09d1eca8 em54_task_object_d_reset_state: the base's reset, with the same registers.
KIT_BODY(em54_task_object_d_reset_state) {
  KIT_ENTER(em54_task_object_d_reset_state);
  KIT_TAIL(game_task::task_object_reset_vector120);
}

// 0x09d1f148 em54_scatter_offset: a1 the phase P, a2 k (halfwords); f0 = s x 1.5625e-5 x
// float((P & (0xFFFF >> n)) << n) with n = |16 - k| and s = +1 for an odd n, -1 for an even one.
// 0x09d1f1b0 is the product, with n in t0, the mask in t1 and s in f1.
KIT_ENTRIES(em54_scatter_offset, inner(0x09d1f1b0));
KIT_BODY(em54_scatter_offset) {
  KIT_BEGIN(em54_scatter_offset);
  {
    const f32 diff = static_cast<f32>(kit::as_signed(kit::sub(16, reg(R_A2) & 0xFFFF)));
    reg(R_T0) = kit::trunc_w(diff < 0.0f ? -diff : diff);
    reg(R_T1) = kit::srl(0xFFFF, reg(R_T0));
    guest_regs.f[1] = (reg(R_T0) & 1) != 0 ? 1.0f : -1.0f;
  }
  KIT_LABEL(0x09d1f1b0);  // the product
  guest_regs.f[0] =
      guest_regs.f[1] * SCATTER_UNIT * static_cast<f32>(kit::as_signed(kit::sll(reg(R_A1) & reg(R_T1), reg(R_T0))));
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
