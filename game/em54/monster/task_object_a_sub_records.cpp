// The two routines of Em54TaskObjectA's sub-record loop: the spin of a sub-record's Z angle and
// its look (alpha and scale from the game-data tracks at the sub-record's frame, and its slot's
// position). Game thread only, while em54 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"

#include "game/em54/monster/task_object_a_steps.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 SPIN_FORWARD = 4;
constexpr u32 TYPE_SMALL = 0, TYPE_WIDE = 2;  // type 1 is the drawn-part type
constexpr u32 SLOT_QUEUED = 4;

// The frame of the look: the alpha lookup's output float +0, s0 (object) +16, s1 (sub-record) +20,
// ra +24.
constexpr u32 FRAME = 32, ALPHA_AT = 0, S0_AT = 16, S1_AT = 20, RA_AT = 24;

u32 type_of(u32 s) { return psp_load_u8(s + EM54_SUB_RECORD_TYPE); }
f32 frame_time(u32 s) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(s + EM54_SUB_RECORD_FRAME)))); }

}  // namespace

// 0x09d1c010 em54_task_object_a_spin_sub_record: a1 the sub-record, a2 the step (halfword); a0 is
// not read. Its Z angle turns by the step, the way its flags' bit 4 gives.
KIT_BODY(em54_task_object_a_spin_sub_record) {
  KIT_ENTER(em54_task_object_a_spin_sub_record);
  {
    const u32 s = reg(R_A1), angle = psp_load_u16(s + EM54_SUB_RECORD_ANGLES + 4);
    const bool forward = (psp_load_u8(s + EM54_SUB_RECORD_FLAGS) & SPIN_FORWARD) != 0;
    psp_store_u16(s + EM54_SUB_RECORD_ANGLES + 4,
                  (forward ? kit::add(angle, reg(R_A2)) : kit::sub(angle, reg(R_A2))) & 0xFFFF);
  }
  KIT_RETURN();
}

// 0x09d1c050 em54_task_object_a_sub_record_look: a0 the object, a1 the sub-record. Alpha and scale
// from the tracks of its type at its frame; a type-1 sub-record without a slot stops after the
// alpha.
constexpr kit::frame_layout SUB_RECORD_LOOK_FRAME{
    FRAME, {{R_RA, RA_AT}, {R_S1, S1_AT}, {R_S0, S0_AT}}};
KIT_BODY(em54_task_object_a_sub_record_look) {
  KIT_BEGIN(em54_task_object_a_sub_record_look);
  KIT_FRAME_OPEN(SUB_RECORD_LOOK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 t = type_of(reg(R_S1));
    const u32 j = t == TYPE_WIDE ? 2u : t == TYPE_SMALL ? 1u : 0u;
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u32(EM54_TASK_A_ALPHA_TRACKS + 4 * j);
    reg(R_A2) = reg(R_SP) + ALPHA_AT;
    guest_regs.f[12] = frame_time(reg(R_S1));
  }
  KIT_CALL_NOADDR(1, eboot::data_lookup_f_neg1);
  psp_store_u8(reg(R_S1) + EM54_SUB_RECORD_ALPHA, kit::trunc_w(psp_load_float(reg(R_SP) + ALPHA_AT) * 255.0f) & 0xFF);
  {
    const u32 t = type_of(reg(R_S1));
    u32 m = t == TYPE_WIDE ? 5u : 4u;
    if (t != TYPE_WIDE && t != TYPE_SMALL) {
      const u32 slot = psp_load_u32(reg(R_S1) + EM54_SUB_RECORD_SLOT);
      if (slot == 0) goto done;
      m = kit::add(kit::sext16(psp_load_u16(slot + TASK_SLOT_ROLE)), 1);
    }
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u32(kit::add(EM54_TASK_A_SCALE_TRACKS, kit::mul(4, m)));
    reg(R_A2) = reg(R_S1) + EM54_SUB_RECORD_SCALE;
    guest_regs.f[12] = frame_time(reg(R_S1));
    if (t == TYPE_WIDE || t == TYPE_SMALL) goto vector_track;
  }
  KIT_CALL_NOADDR(2, eboot::game_data_lookup_entry_c);
  goto scaled;
vector_track:
  KIT_CALL_NOADDR(3, eboot::game_data_lookup_entry_a);
scaled:
  for (u32 k = 0; k < 3; ++k) {
    const u32 at = reg(R_S1) + EM54_SUB_RECORD_SCALE + 4 * k;
    psp_store_float(at, psp_load_float(at) * task_a::size_scale(reg(R_S0)));
  }
  {
    const u32 kind = task_a::kind_of(reg(R_S0)), slot = psp_load_u32(reg(R_S1) + EM54_SUB_RECORD_SLOT);
    if ((kind == 0 || kind == 2) && slot != 0) {
      task_object_copy_words(slot + TASK_SLOT_POSITION, reg(R_S1) + EM54_SUB_RECORD_POSITION, 4);
      psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) & ~SLOT_QUEUED);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em54
