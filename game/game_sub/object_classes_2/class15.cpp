// The class-0x15 thrown pieces: set-up, per-frame update, the piece step, release and
// destructor (the spawner and the drawing are the class's first methods). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include <bit>

#include "game_records/eboot/matrix4.h"
#include "game_records/eboot/globals.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/slot_runs.h"
#include "game/game_sub/object_classes_2/class15.h"
#include "game_records/eboot/model_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

// The centre's joint per variant (variant 1 by the owner's kind) and the offsets from it.
constexpr u32 JOINT_BACK = 39, JOINT_DEFAULT = 10, JOINT_KIND_A = 37, JOINT_KIND_B = 36;
constexpr u32 KIND_A1 = 60, KIND_A2 = 54, KIND_B1 = 47, KIND_B2 = 17;
constexpr u32 SLOT_TAG = MANAGED_CLASS15_CLASS_CODE;
constexpr u32 BOUNCE_COUNTDOWN = 100;
constexpr f32 GRAVITY = std::bit_cast<f32>(0xBFBA2E8Cu);  // -1.4545455 per frame, after the move

// Set-up frame (80 bytes): s0 (object) +0, s1 (piece index) +4, s2 (piece) +8, ra +12, f20 (the
// size factor k) +16, f21..f24 (the orientation's x and z of rows 0 and 2) +20..+32, the
// vec4_add offset +48..+60, the state record +64.
constexpr u32 SETUP_FRAME = 80, SETUP_OFFSET = 48, SETUP_RECORD = 64;

u32 o() { return kit::reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
f32 low16(u32 v) { return static_cast<f32>(v & 0xFFFF); }

// The throw centre at the joint's position row P plus y x R1 + z x R2 (x, y and z of each row).
void centre_at(u32 matrix, f32 y, f32 z) {
  for (u32 k = 0; k < 12; k += 4) {
    f32 v = ld(matrix + MATRIX4_ROW_3 + k) + y * ld(matrix + MATRIX4_ROW_1 + k);
    st(o() + MANAGED_OBJECT_POSITION + k, v + z * ld(matrix + MATRIX4_ROW_2 + k));
  }
}

}  // namespace

// 0x09c91988 class15_setup: a0 object. Finds the throw centre on the owner, throws the three
// pieces (ten draws each), takes one slot of table B per piece and enters the run state, or the
// no-slot record when no piece got a slot.
constexpr kit::frame_layout CLASS15_SETUP_FRAME{SETUP_FRAME, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class15_setup);
KIT_BODY(class15_setup) {
  KIT_BEGIN(class15_setup);
  KIT_FRAME_OPEN(CLASS15_SETUP_FRAME);
  for (u32 n = 20; n <= 24; ++n) managed_save_float(static_cast<int>(n), 16 + 4 * (n - 20));
  reg(R_S0) = reg(R_A0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 0);
  // The orientation of the throw: the world axes unless the variant turns it (variant 2).
  guest_regs.f[21] = 1.0f;  // row 0 x
  guest_regs.f[22] = 0.0f;  // row 0 z
  guest_regs.f[23] = 0.0f;  // row 2 x
  guest_regs.f[24] = 1.0f;  // row 2 z
  guest_regs.f[20] = 1.0f;  // k, where the variant leaves it unset
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 2) {
    reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
    reg(R_A1) = JOINT_BACK;
    KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
    centre_at(reg(R_V0), 30.0f, 100.0f);
    {
      // Half a turn about the joint's own y axis: O0 = c R0 - s R2, O2 = s R0 + c R2.
      const f32 c = eboot::vfpu_inline::unary(eboot::vfpu_inline::VCOS, 2.0f);
      const f32 s = eboot::vfpu_inline::unary(eboot::vfpu_inline::VSIN, 2.0f);
      const u32 m = reg(R_V0);
      guest_regs.f[21] = c * ld(m + MATRIX4_ROW_0) - s * ld(m + MATRIX4_ROW_2 + 0);
      guest_regs.f[22] = c * ld(m + MATRIX4_ROW_0 + 8) - s * ld(m + MATRIX4_ROW_2 + 8);
      guest_regs.f[23] = s * ld(m + MATRIX4_ROW_0) + c * ld(m + MATRIX4_ROW_2 + 0);
      guest_regs.f[24] = s * ld(m + MATRIX4_ROW_0 + 8) + c * ld(m + MATRIX4_ROW_2 + 8);
    }
    guest_regs.f[20] = 1.5f;
  } else if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 1) {
    {
      const u32 kind = psp_load_u8(psp_load_u32(o() + MANAGED_OBJECT_OWNER) + MODEL_OBJECT_KIND);
      reg(R_S1) = kind == KIND_A1 || kind == KIND_A2 ? 1 : kind == KIND_B1 || kind == KIND_B2 ? 2 : 0;
    }
    if (reg(R_S1) == 1) {
      reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
      reg(R_A1) = JOINT_KIND_A;
      KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
      for (u32 k = 0; k < 12; k += 4) {
        const u32 m = reg(R_V0);
        st(reg(R_SP) + SETUP_OFFSET + k, -45.0f * ld(m + MATRIX4_ROW_1 + k) + 165.0f * ld(m + MATRIX4_ROW_2 + k));
      }
      st(reg(R_SP) + SETUP_OFFSET + 12, 0.0f);
      reg(R_A0) = o() + MANAGED_OBJECT_POSITION;
      reg(R_A1) = reg(R_V0) + MATRIX4_ROW_3;
      reg(R_A2) = reg(R_SP) + SETUP_OFFSET;
      KIT_CALL_NOADDR(3, eboot::vec4_add);
      guest_regs.f[20] = 1.5f;
    } else if (reg(R_S1) == 2) {
      reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
      reg(R_A1) = JOINT_KIND_B;
      KIT_CALL_NOADDR(4, eboot::actor_joint_plus208);
      centre_at(reg(R_V0), 0.0f, 0.0f);
      guest_regs.f[20] = 1.5f;
    }
  } else {
    reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
    reg(R_A1) = JOINT_DEFAULT;
    KIT_CALL_NOADDR(5, eboot::actor_joint_plus208);
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_V0) + MATRIX4_ROW_3 + k));
    guest_regs.f[20] = 1.0f;
  }
  for (reg(R_S1) = 0, reg(R_S2) = o() + MANAGED_CLASS15_PIECES; reg(R_S1) < MANAGED_CLASS15_PIECE_COUNT;
       reg(R_S1) += 1, reg(R_S2) += CLASS15_PIECE_SIZE) {
    psp_store_u8(reg(R_S2) + CLASS15_PIECE_PHASE, CLASS15_PIECE_PHASE_WAITING);
    psp_store_u8(reg(R_S2) + CLASS15_PIECE_VISIBLE, 0);
    KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    st(reg(R_S2) + CLASS15_PIECE_SCALE, (low16(reg(R_V0) & 0x3F) * 0.01f + 0.3f) * guest_regs.f[20]);
    KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S2) + CLASS15_PIECE_COUNTDOWN, reg(R_V0) & 0xF);
    KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    st(reg(R_S2) + CLASS15_PIECE_POSITION, ld(o() + MANAGED_OBJECT_POSITION) + (low16(reg(R_V0) & 0x7F) - 64.0f));
    KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    st(reg(R_S2) + CLASS15_PIECE_POSITION + 4, ld(o() + MANAGED_OBJECT_POSITION + 4) + (low16(reg(R_V0) & 0x3F) - 32.0f));
    KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    st(reg(R_S2) + CLASS15_PIECE_POSITION + 8, ld(o() + MANAGED_OBJECT_POSITION + 8) + (low16(reg(R_V0) & 0x3F) * -1.0f - 32.0f));
    KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u32(reg(R_S2) + CLASS15_PIECE_ANGLES, reg(R_V0) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u32(reg(R_S2) + CLASS15_PIECE_ANGLES + 4, reg(R_V0) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u32(reg(R_S2) + CLASS15_PIECE_ANGLES + 8, reg(R_V0) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    st(reg(R_S2) + CLASS15_PIECE_VELOCITY, 0.1f * low16(reg(R_V0) & 0x3F) - 3.2f);  // vx until turned
    KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    {
      const f32 vx = ld(reg(R_S2) + CLASS15_PIECE_VELOCITY);
      const f32 vz = low16(reg(R_V0) & 0xF) * 0.1f + 2.0f;
      st(reg(R_S2) + CLASS15_PIECE_VELOCITY, vx * guest_regs.f[21] + vz * guest_regs.f[23]);
      st(reg(R_S2) + CLASS15_PIECE_VELOCITY + 4, 0.0f);
      st(reg(R_S2) + CLASS15_PIECE_VELOCITY + 8, vx * guest_regs.f[22] + vz * guest_regs.f[24]);
    }
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = SLOT_TAG;
    reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
    KIT_CALL_NOADDR(16, managed_slots_alloc);
    psp_store_u32(reg(R_S2) + CLASS15_PIECE_SLOT, reg(R_V0));
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S2) + CLASS15_PIECE_ACTIVE, 0);
      continue;
    }
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(17, managed_slot_set_owner);
    psp_store_u8(reg(R_S2) + CLASS15_PIECE_ACTIVE, 1);
  }
  st(o() + MANAGED_CLASS15_BOUNCE_HEIGHT, ld(psp_load_u32(o() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_GROUND_HEIGHT));
  {
    bool any = false;
    for (u32 i = 0; i < MANAGED_CLASS15_PIECE_COUNT; ++i) any = any || psp_load_u32(o() + MANAGED_CLASS15_PIECES + CLASS15_PIECE_SIZE * i + CLASS15_PIECE_SLOT) != 0;
    reg(R_S1) = any ? CLASS15_STATE_RUN : CLASS15_STATE_NO_SLOT;
  }
  MANAGED_STATE_SET(18, o(), reg(R_S1), reg(R_SP) + SETUP_RECORD);
  for (u32 n = 20; n <= 24; ++n) managed_restore_float(static_cast<int>(n), 16 + 4 * (n - 20));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c91fe0 class15_update: a0 object. Runs each active piece through its phase and shows the
// visible ones; ends when no piece is active or the owner left the area. 48-byte frame: s0
// (object) +0, s1 (piece) +4, s2 (all done) +8, s3 (pieces left) +12, ra +16, the end record +32.
constexpr kit::frame_layout CLASS15_UPDATE_FRAME{48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(class15_update);
KIT_BODY(class15_update) {
  KIT_BEGIN(class15_update);
  KIT_FRAME_OPEN(CLASS15_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_S2) = 1;
  for (reg(R_S1) = o() + MANAGED_CLASS15_PIECES, reg(R_S3) = MANAGED_CLASS15_PIECE_COUNT; reg(R_S3) != 0; reg(R_S1) += CLASS15_PIECE_SIZE, reg(R_S3) -= 1) {
    {
      const u32 slot = psp_load_u32(reg(R_S1) + CLASS15_PIECE_SLOT);
      if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
    }
    if (psp_load_u8(reg(R_S1) + CLASS15_PIECE_ACTIVE) == 0) continue;
    reg(R_S2) = 0;
    if (psp_load_u8(reg(R_S1) + CLASS15_PIECE_PHASE) == CLASS15_PIECE_PHASE_WAITING) {
      const u32 left = kit::sub(psp_load_u16(reg(R_S1) + CLASS15_PIECE_COUNTDOWN), 1);
      psp_store_u16(reg(R_S1) + CLASS15_PIECE_COUNTDOWN, left);
      if (kit::as_signed(kit::sext16(left)) < 1) {
        psp_store_u8(reg(R_S1) + CLASS15_PIECE_PHASE, CLASS15_PIECE_PHASE_FLYING);
        psp_store_u8(reg(R_S1) + CLASS15_PIECE_VISIBLE, 1);
      }
    } else if (psp_load_u8(reg(R_S1) + CLASS15_PIECE_PHASE) == CLASS15_PIECE_PHASE_FLYING) {
      reg(R_A0) = o();
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(1, class15_piece_step);
      if (ld(reg(R_S1) + CLASS15_PIECE_POSITION + 4) <= ld(o() + MANAGED_CLASS15_BOUNCE_HEIGHT)) {
        psp_store_u8(reg(R_S1) + CLASS15_PIECE_PHASE, CLASS15_PIECE_PHASE_BOUNCED);
        psp_store_u16(reg(R_S1) + CLASS15_PIECE_COUNTDOWN, BOUNCE_COUNTDOWN);
        st(reg(R_S1) + CLASS15_PIECE_POSITION + 4, ld(o() + MANAGED_CLASS15_BOUNCE_HEIGHT));
        st(reg(R_S1) + CLASS15_PIECE_VELOCITY, ld(reg(R_S1) + CLASS15_PIECE_VELOCITY) * 1.8f);
        st(reg(R_S1) + CLASS15_PIECE_VELOCITY + 8, ld(reg(R_S1) + CLASS15_PIECE_VELOCITY + 8) * 1.8f);
        KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        st(reg(R_S1) + CLASS15_PIECE_VELOCITY + 4, low16(reg(R_V0) & 0x1F) * 0.15f + 3.0f);
      }
    } else if (psp_load_u8(reg(R_S1) + CLASS15_PIECE_PHASE) == CLASS15_PIECE_PHASE_BOUNCED) {
      reg(R_A0) = o();
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(3, class15_piece_step);
      {
        const u32 left = kit::sub(psp_load_u16(reg(R_S1) + CLASS15_PIECE_COUNTDOWN), 1);
        psp_store_u16(reg(R_S1) + CLASS15_PIECE_COUNTDOWN, left);
        if (kit::as_signed(kit::sext16(left)) < 1) psp_store_u8(reg(R_S1) + CLASS15_PIECE_ACTIVE, 0);
      }
    }
    if (psp_load_u8(reg(R_S1) + CLASS15_PIECE_VISIBLE) != 0) {
      const u32 slot = psp_load_u32(reg(R_S1) + CLASS15_PIECE_SLOT);
      for (u32 k = 0; k < 16; k += 4) {
        psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(reg(R_S1) + CLASS15_PIECE_POSITION + k));
      }
      psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
    }
  }
  if (reg(R_S2) != 1) {
    reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
    KIT_CALL_NOADDR(4, eboot::actor_id666_matches_record);
    if (reg(R_V0) != 0) goto done;
  }
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
  MANAGED_STATE_SET(5, o(), CLASS15_STATE_END, reg(R_SP) + 32);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c922d8 class15_piece_step: a0 object (not read), a1 piece. The move, then gravity.
KIT_BODY(class15_piece_step) {
  KIT_ENTER(class15_piece_step);
  for (u32 k = 0; k < 12; k += 4) {
    st(reg(R_A1) + CLASS15_PIECE_POSITION + k, ld(reg(R_A1) + CLASS15_PIECE_POSITION + k) + ld(reg(R_A1) + CLASS15_PIECE_VELOCITY + k));
  }
  st(reg(R_A1) + CLASS15_PIECE_VELOCITY + 4, ld(reg(R_A1) + CLASS15_PIECE_VELOCITY + 4) + GRAVITY);
  KIT_RETURN();
}

// 0x09c92268 class15_kill: a0 object. Frees the pieces' slots (the slot words keep their
// values), then kills the object.
#define C15_SLOT_WORD(i) (kit::reg(R_S0) + MANAGED_CLASS15_PIECES + CLASS15_PIECE_SIZE * (i) + CLASS15_PIECE_SLOT)
KIT_ENTRIES(class15_kill);
KIT_BODY(class15_kill) {
  KIT_BEGIN(class15_kill);
  SLOT_RUN_RELEASE_COUNTED(MANAGED_CLASS15_PIECE_COUNT, C15_SLOT_WORD);
  KIT_END();
}
#undef C15_SLOT_WORD

// 0x09c92310 class15_destroy (virtual +8): a0 the object or 0, a1 the flag; v0 the object.
KIT_ENTRIES(class15_destroy);
KIT_BODY(class15_destroy) {
  KIT_BEGIN(class15_destroy);
  MANAGED_CLASS_DESTRUCT(CLASS15_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
