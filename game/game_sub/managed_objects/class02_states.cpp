// The two states of class 0x02: the setup (its start age, a random or joint placement by the
// variant's case, one render slot) and the per-frame update (the age, the variant's lifetime,
// the slot moved to the object, for some variants falling or offset toward the camera). The
// variant's case and lifetime entries are reached through jump tables of the overlay's data.
// Game code: only with the CPU token, on the frame's thread.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/class02.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/camera.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 CLASS02_SETUP_CASE_COUNT = 13;

constexpr u32 JOINT_ROWS = 208;      // 3 rows of 16 bytes
constexpr u32 JOINT_POSITION = 256;  // 3 x f32

constexpr f32 SIZE_STEP = std::bit_cast<f32>(0x39D1B718u);  // 0.0004
constexpr f32 SIZE_BASE = 0.8f;
constexpr f32 JOINT_OFFSET_STEP = std::bit_cast<f32>(0x3C23D70Bu);  // 0.01
constexpr f32 SINK_PER_AGE = std::bit_cast<f32>(0xBECCCCCDu);      // -0.4

constexpr u32 LAYER_PLAIN = 5;
constexpr u32 LAYER_CAMERA_OFFSET = 7;

// The setup's 64-byte frame: the handler copy +16, the joint offsets dx +32 and dy +36, s0
// (object) +56, ra +60. The update's 48-byte frame: the handler copy +16, s0 +40, ra +44.
constexpr u32 SETUP_FRAME = 64;
constexpr u32 UPDATE_FRAME = 48;

f32 ld(u32 address) { return psp_load_float(address); }

}  // namespace

#define O(FIELD) (reg(R_S0) + (FIELD))

// 0x09c5a640 class02_setup (the first state): a0 object. The cases and the common tail share
// its frame; s0 = object throughout.
constexpr kit::frame_layout CLASS02_SETUP_FRAME{SETUP_FRAME, {{R_RA, 60}, {R_S0, 56}}};
KIT_ENTRIES(class02_setup, inner(0x09c5a67c), inner(0x09c5a688), inner(0x09c5a6a0), inner(0x09c5a6f0),
            inner(0x09c5a754), inner(0x09c5a77c), inner(0x09c5a878), inner(0x09c5a8e0), inner(0x09c5a8e8),
            inner(0x09c5a95c));
KIT_BODY(class02_setup) {
  KIT_BEGIN(class02_setup);
  KIT_FRAME_OPEN(CLASS02_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(O(MANAGED_CLASS02_AGE), 0);
  if (psp_load_u8(O(MANAGED_OBJECT_VARIANT)) < CLASS02_SETUP_CASE_COUNT) {
    KIT_JUMP(psp_load_u32(CLASS02_SETUP_CASES + 4 * psp_load_u8(O(MANAGED_OBJECT_VARIANT))));
  }
  goto jitter;

  KIT_LABEL(0x09c5a67c);  // class02_setup_delay4
  psp_store_u16(O(MANAGED_CLASS02_AGE), 0xFFFC);
  goto finish;

  KIT_LABEL(0x09c5a688);  // class02_setup_random_angle
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(O(MANAGED_CLASS02_ANGLE), reg(R_V0));
  goto finish;

  KIT_LABEL(0x09c5a6a0);  // class02_setup_random_size
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(O(MANAGED_OBJECT_SIZE),
                  (static_cast<f32>(reg(R_V0) & 0x3FF) * SIZE_STEP + SIZE_BASE) * ld(O(MANAGED_OBJECT_SIZE)));
  goto finish;

  KIT_LABEL(0x09c5a6f0);  // class02_setup_random_size_angle
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(O(MANAGED_OBJECT_SIZE),
                  (static_cast<f32>(reg(R_V0) & 0x3FF) * SIZE_STEP + SIZE_BASE) * ld(O(MANAGED_OBJECT_SIZE)));
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(O(MANAGED_CLASS02_ANGLE), reg(R_V0));
  goto finish;

  KIT_LABEL(0x09c5a754);  // class02_setup_random_pick3
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  kit::divu(reg(R_V0) & 0xFFFF, 3);
  psp_store_u8(O(MANAGED_OBJECT_BYTE_42), guest_regs.hi);
  goto finish;

  KIT_LABEL(0x09c5a77c);  // class02_setup_at_joint: near a joint of the owner
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_SP) + 32, JOINT_OFFSET_STEP * static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x3FF, 512))));
  KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(reg(R_SP) + 36, 5.0f + JOINT_OFFSET_STEP * static_cast<f32>(reg(R_V0) & 0x3FF));
  reg(R_A0) = psp_load_u32(O(MANAGED_OBJECT_OWNER)) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = psp_load_u8(O(MANAGED_OBJECT_BYTE_41));
  KIT_CALL_NOADDR(8, eboot::model_joint_at);
  {
    const f32 d[3] = {ld(reg(R_SP) + 32), ld(reg(R_SP) + 36), 0.0f};
    for (u32 j = 0; j < 3; ++j) {
      f32 offset = d[0] * ld(reg(R_V0) + JOINT_ROWS + 4 * j);
      for (u32 k = 1; k < 3; ++k) offset = offset + d[k] * ld(reg(R_V0) + JOINT_ROWS + 16 * k + 4 * j);
      psp_store_float(O(MANAGED_OBJECT_POSITION + 4 * j), ld(reg(R_V0) + JOINT_POSITION + 4 * j) + offset);
    }
  }
  goto finish;

  KIT_LABEL(0x09c5a878);  // class02_setup_random_angles
  if ((psp_load_u8(O(MANAGED_OBJECT_BYTE_41)) & 1) != 0) psp_store_u16(O(MANAGED_CLASS02_AGE), 0xFFF8);
  KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(O(MANAGED_OBJECT_BYTE_42), (reg(R_V0) & 0xFFFF) >> 8);
  KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(O(MANAGED_OBJECT_BYTE_43), (reg(R_V0) & 0xFFFF) >> 8);
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(O(MANAGED_CLASS02_ANGLE), reg(R_V0));
  goto finish;

  KIT_LABEL(0x09c5a8e0);  // class02_setup_size2_jitter
  psp_store_float(O(MANAGED_OBJECT_SIZE), 2.0f);
jitter:
  KIT_LABEL(0x09c5a8e8);  // class02_setup_jitter
  KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(O(MANAGED_OBJECT_BYTE_42), (reg(R_V0) & 0xFFFF) >> 8);
  KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(O(MANAGED_OBJECT_BYTE_43),
               kit::add(psp_load_u8(O(MANAGED_OBJECT_BYTE_43)), kit::sra(kit::sub(reg(R_V0) & 0xFFF, 2048), 8) & 0xFF));
  KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(O(MANAGED_CLASS02_ANGLE), kit::add(psp_load_u16(O(MANAGED_CLASS02_ANGLE)), kit::sub(reg(R_V0) & 0xFFF, 2048)));

finish:
  KIT_LABEL(0x09c5a95c);  // class02_setup_finish: one slot of table B
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = CLASS02_SLOT_TAG;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(15, managed_slots_alloc);
  psp_store_u32(O(MANAGED_OBJECT_SLOTS), reg(R_V0));
  if (reg(R_V0) == 0) {
    psp_store_u32(O(MANAGED_OBJECT_FLAGS), psp_load_u32(O(MANAGED_OBJECT_FLAGS)) & ~MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(16, reg(R_S0), CLASS02_NO_SLOT, reg(R_SP) + 16);
  } else {
    psp_store_u8(O(MANAGED_OBJECT_SLOT_COUNT), 1);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(17, managed_slot_set_owner);
    MANAGED_STATE_SET(18, reg(R_S0), CLASS02_RUNNING, reg(R_SP) + 16);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c5aa50 class02_update (the running state): a0 object. The lifetime entries set v1 = the
// limit and continue in the body with s0 = object and a2 = variant.
constexpr kit::frame_layout CLASS02_UPDATE_FRAME{UPDATE_FRAME, {{R_RA, 44}, {R_S0, 40}}};
KIT_ENTRIES(class02_update, inner(0x09c5aaa4), inner(0x09c5aaac), inner(0x09c5aab4), inner(0x09c5aabc),
            inner(0x09c5aac4), inner(0x09c5aacc), inner(0x09c5aad4), inner(0x09c5aadc), inner(0x09c5aae0));
KIT_BODY(class02_update) {
  KIT_BEGIN(class02_update);
  KIT_FRAME_OPEN(CLASS02_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(O(MANAGED_OBJECT_FLAGS), psp_load_u32(O(MANAGED_OBJECT_FLAGS)) | MANAGED_OBJECT_FLAG_DRAWN);
  psp_store_u16(O(MANAGED_CLASS02_AGE), kit::add(psp_load_u16(O(MANAGED_CLASS02_AGE)), 2));
  reg(R_A2) = psp_load_u8(O(MANAGED_OBJECT_VARIANT));
  if (kit::sub(reg(R_A2), MANAGED_CLASS02_LIFETIME_CASE_FIRST) < MANAGED_CLASS02_LIFETIME_CASES) {
    KIT_JUMP(psp_load_u32(CLASS02_LIFETIME_CASES + 4 * kit::sub(reg(R_A2), MANAGED_CLASS02_LIFETIME_CASE_FIRST)));
  }
  goto limit30;

  KIT_LABEL(0x09c5aaa4);  // class02_update_limit8_a
  reg(R_V1) = 8;
  goto body;
  KIT_LABEL(0x09c5aaac);  // class02_update_limit24_a
  reg(R_V1) = 24;
  goto body;
  KIT_LABEL(0x09c5aab4);  // class02_update_limit8_b
  reg(R_V1) = 8;
  goto body;
  KIT_LABEL(0x09c5aabc);  // class02_update_limit24_b
  reg(R_V1) = 24;
  goto body;
  KIT_LABEL(0x09c5aac4);  // class02_update_limit32
  reg(R_V1) = 32;
  goto body;
  KIT_LABEL(0x09c5aacc);  // class02_update_limit16
  reg(R_V1) = 16;
  goto body;
  KIT_LABEL(0x09c5aad4);  // class02_update_limit8_c
  reg(R_V1) = 8;
  goto body;
limit30:
  KIT_LABEL(0x09c5aadc);  // class02_update_limit30
  reg(R_V1) = 30;

body:
  KIT_LABEL(0x09c5aae0);  // class02_update_body
  {
    const u32 age = kit::sext16(psp_load_u16(O(MANAGED_CLASS02_AGE)));
    if (kit::as_signed(age) < 1) goto done;
    if (kit::slt(reg(R_V1), age)) {
      psp_store_u32(O(MANAGED_OBJECT_FLAGS), psp_load_u32(O(MANAGED_OBJECT_FLAGS)) & ~MANAGED_OBJECT_FLAG_DRAWN);
      goto ended;
    }
    const u32 slot = psp_load_u32(O(MANAGED_OBJECT_SLOTS));
    if (slot == 0) goto done;
    f32 d = 0.0f;
    bool camera = false;
    if (reg(R_A2) == 8) {
      psp_store_float(O(MANAGED_OBJECT_POSITION + 4), ld(O(MANAGED_OBJECT_POSITION + 4)) + SINK_PER_AGE * static_cast<f32>(kit::as_signed(age)));
    } else if (reg(R_A2) == 0 || reg(R_A2) == 2) {
      if (kit::as_signed(age) >= 16) psp_store_float(O(MANAGED_OBJECT_POSITION + 4), ld(O(MANAGED_OBJECT_POSITION + 4)) - 4.0f);
    } else if (reg(R_A2) == 3) {
      if (kit::as_signed(age) >= 10) psp_store_float(O(MANAGED_OBJECT_POSITION + 4), ld(O(MANAGED_OBJECT_POSITION + 4)) - 5.0f);
    } else if (reg(R_A2) == 4) {
      camera = true;
      d = -20.0f;
    } else if (reg(R_A2) == 6 || reg(R_A2) == 12) {
      camera = true;
      d = 50.0f;
    }
    if (!camera) {
      for (u32 i = 0; i < 12; i += 4) psp_store_float(slot + MANAGED_SLOT_POSITION + i, ld(O(MANAGED_OBJECT_POSITION + i)));
      psp_store_u8(O(MANAGED_CLASS02_RENDER_LAYER), LAYER_PLAIN);
      goto done;
    }
    // (0, 0, d) times the camera's view rows: d times the third row, summed as the guest does.
    const u32 k = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
    for (u32 j = 0; j < 3; ++j) {
      const f32 offset = 0.0f * ld(k + 4 * j) + 0.0f * ld(k + 16 + 4 * j) + d * ld(k + 32 + 4 * j);
      psp_store_float(slot + MANAGED_SLOT_POSITION + 4 * j, ld(O(MANAGED_OBJECT_POSITION + 4 * j)) + offset);
    }
    psp_store_u8(O(MANAGED_CLASS02_RENDER_LAYER), LAYER_CAMERA_OFFSET);
    goto done;
  }
ended:
  MANAGED_STATE_SET(1, reg(R_S0), CLASS02_ENDED, reg(R_SP) + 16);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef O

}  // namespace game::game_sub
