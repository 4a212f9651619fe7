// The burst effect (class 0x0b): ten frames of up to four overlapping pieces that follow joint
// 10 of an entity of kind 10, each growing, turning and fading on its own schedule; its spawner,
// start and run steps, draw-walk entry, slot draw and destructor, and class 0x0a's destructor.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/effect_math.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_object0b.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

// The entity kind and joint the burst follows, and its last frame.
constexpr u32 BURST_KIND = 10, BURST_JOINT = 10, BURST_LAST_AGE = 10;
constexpr u32 QUEUE_LAYER = 7;
// The owner kind's loaded model: record_halfword2_match's index into the manager's second set.
constexpr u32 PART_FLASH = 66, PART_STREAK = 0, PART_SHELL = 9;
constexpr u32 BLEND_ADDITIVE = 2;
constexpr u32 GE_ALPHA_TEST_ANY = 0xDBFF0006, GE_ALPHA_TEST_HALF = 0xDBFF8007, GE_DEPTH_WRITES_OFF = 0xE7000001;

// The slot draw's frame: the matrix at +0, s0 (object) +64, s1 (t) +68, s2 (piece model) +72,
// s3 (its auxiliary record) +76, s4 (u of pieces 2 and 3) +80, ra +84.
constexpr u32 DS_FRAME = 96, DS_MATRIX = 0;

f32 byte_angle(u32 object, u32 field) { return effect_math::angle_radians(psp_load_u8(object + field) * 256); }

// The piece matrix: diag(x, y, z) turned by r (and to face the camera), at the object's position.
void store_piece_matrix(u32 at, u32 object, f32 x, f32 y, f32 z, const mm::mat4& r, bool facing) {
  mm::store(at, mm::rotate3(mm::scale(x, y, z), r));
  if (facing) camera_facing::face_camera(at);
  for (u32 k = 0; k < 12; k += 4) psp_store_float(at + 48 + k, psp_load_float(object + MANAGED_OBJECT_POSITION + k));
}

}  // namespace

// One piece: the matrix at sp + DS_MATRIX becomes the world matrix (with the shared model's
// scale), part PART of MODEL takes colour (R, G, B), alpha A and additive blending and is drawn
// with AUX. N numbers the calls.
#define BURST_PIECE(N, MODEL, AUX, PART, R, G, B, A)                                            \
  reg(R_A0) = reg(R_SP) + DS_MATRIX;                                                            \
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL) + 16;                              \
  KIT_CALL_NOADDR(N##1, eboot::world_matrix_scaled_load);                                       \
  reg(R_A0) = (MODEL), reg(R_A1) = (PART), reg(R_A2) = (R), reg(R_A3) = (G), reg(R_T0) = (B);   \
  KIT_CALL_NOADDR(N##2, eboot::model_part_color_set);                                           \
  reg(R_A0) = (MODEL), reg(R_A1) = (PART), reg(R_A2) = (R), reg(R_A3) = (G), reg(R_T0) = (B);   \
  KIT_CALL_NOADDR(N##3, eboot::model_part_color2_set);                                          \
  reg(R_A0) = (MODEL), reg(R_A1) = (PART), reg(R_A2) = (A);                                     \
  KIT_CALL_NOADDR(N##4, eboot::model_part_alpha_set);                                           \
  reg(R_A0) = (MODEL), reg(R_A1) = (PART), reg(R_A2) = BLEND_ADDITIVE;                          \
  KIT_CALL_NOADDR(N##5, eboot::model_set_word4);                                                \
  reg(R_A0) = (MODEL), reg(R_A1) = 0, reg(R_A2) = (AUX), reg(R_A3) = (PART);                    \
  KIT_CALL_NOADDR(N##6, eboot::model_draw)

// 0x09c6a498 spawn_class0b_on_entity: a0 entity; only an entity of kind 10 gets a burst.
// 16-byte frame: s0 (object) +0, s1 (entity) +4, ra +12.
constexpr kit::frame_layout SPAWN_CLASS0B_ON_ENTITY_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(spawn_class0b_on_entity);
KIT_BODY(spawn_class0b_on_entity) {
  KIT_BEGIN(spawn_class0b_on_entity);
  KIT_FRAME_OPEN(SPAWN_CLASS0B_ON_ENTITY_FRAME);
  reg(R_S1) = reg(R_A0);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) != BURST_KIND) goto done;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class0b);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6b108 class0b_step_start: a0 the object; three random angle bytes and one slot (table A
// when flags bit 2 is set), then the run step, or the slotless step that is never drawn.
// 32-byte frame: the step record copy +0, s0 (object) +16, ra +28.
constexpr kit::frame_layout CLASS0B_STEP_START_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(class0b_step_start);
KIT_BODY(class0b_step_start) {
  KIT_BEGIN(class0b_step_start);
  KIT_FRAME_OPEN(CLASS0B_STEP_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT0B_AGE, 0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT0B_SPIN, reg(R_V0));
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT0B_TILT_A, reg(R_V0));
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT0B_TILT_B, reg(R_V0));
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24;
  reg(R_A3) = (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_FLAG_CLASS_04) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(4, managed_slots_alloc);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, 1);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(5, managed_slot_set_owner);
    MANAGED_STATE_SET(6, reg(R_S0), STEP_RUN, reg(R_SP));
  } else {
    MANAGED_STATE_SET(7, reg(R_S0), BURST_EFFECT_STEP_NO_SLOT, reg(R_SP));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6b268 class0b_step_run: a0 the object; ages it and, for ten frames while its owner
// stays, follows joint 10 with its slot; then it stops being drawn and takes the end step.
// 32-byte frame: the step record copy +0, s0 (object) +16, ra +28.
constexpr kit::frame_layout CLASS0B_STEP_RUN_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(class0b_step_run);
KIT_BODY(class0b_step_run) {
  KIT_BEGIN(class0b_step_run);
  KIT_FRAME_OPEN(CLASS0B_STEP_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT0B_AGE, kit::add(psp_load_u16(reg(R_S0) + MANAGED_OBJECT0B_AGE), 1));
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT0B_AGE))) <= static_cast<s32>(BURST_LAST_AGE) &&
      (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) == 0) {
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
    reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
    reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
    reg(R_A2) = BURST_JOINT;
    KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
    {
      const u32 slot = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS);
      for (u32 k = 0; k < 16; k += 4) {
        psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + k));
      }
    }
  } else {
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(2, reg(R_S0), BURST_EFFECT_STEP_ENDED, reg(R_SP));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6b060 class0b_draw (virtual +20): a0 the object; while it runs its queued step, has a
// slot and its owner is in the current area, the slot goes into layer 7. 32-byte frame: the
// step record copy +0, s0 (object) +16, ra +28.
constexpr kit::frame_layout CLASS0B_DRAW_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(class0b_draw);
KIT_BODY(class0b_draw) {
  KIT_BEGIN(class0b_draw);
  KIT_FRAME_OPEN(CLASS0B_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  member_pointer_copy(reg(R_SP), STEP_QUEUED);
  reg(R_A0) = reg(R_S0) + MANAGED_OBJECT_STATE;
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (reg(R_V0) != 0 || psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) == 0) goto done;
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
  if (reg(R_V0) != 1) goto done;
  MANAGED_QUEUE_SLOT(3, QUEUE_LAYER, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6a558 class0b_draw_slot (virtual +16): a0 the object, a1 its slot (not read). With
// t = age - 1 (0 when not positive): the flash (t 0 to 4), two streaks (t 2 to 5 and 3 to 6),
// all facing the camera, and the owner kind's tumbling shell (t 4 to 10), between alpha-test and
// depth-write commands written in pairs.
constexpr kit::frame_layout CLASS0B_DRAW_SLOT_FRAME{
    DS_FRAME, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_S4, 80}, {R_RA, 84}}};
KIT_ENTRIES(class0b_draw_slot);
KIT_BODY(class0b_draw_slot) {
  KIT_BEGIN(class0b_draw_slot);
  KIT_FRAME_OPEN(CLASS0B_DRAW_SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(kit::sub(psp_load_u16(reg(R_S0) + MANAGED_OBJECT0B_AGE), 1));
  if (kit::as_signed(reg(R_S1)) <= 0) reg(R_S1) = 0;
  ge_emit(GE_ALPHA_TEST_ANY);
  ge_emit(GE_DEPTH_WRITES_OFF);
  if (kit::as_signed(reg(R_S1)) < 5) {
    {
      const f32 s = 10.0f + 2.5f * static_cast<f32>(kit::as_signed(reg(R_S1)));
      store_piece_matrix(reg(R_SP) + DS_MATRIX, reg(R_S0), s, s, 1.0f, mm::rot_z(byte_angle(reg(R_S0), MANAGED_OBJECT0B_SPIN)), true);
    }
    BURST_PIECE(1, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD),
                PART_FLASH, 255, (255 - 8 * reg(R_S1)) & 0xFF, (239 - 11 * reg(R_S1)) & 0xFF, (255 - 59 * reg(R_S1)) & 0xFF);
  }
  // The two streaks: s4 = 2 for the first, 3 for the second (its start and its angle byte).
  for (reg(R_S4) = 2; reg(R_S4) < 4; reg(R_S4) += 1) {
    if (kit::as_signed(reg(R_S1)) < kit::as_signed(reg(R_S4)) || kit::as_signed(reg(R_S1)) >= kit::as_signed(reg(R_S4) + 4)) {
      continue;
    }
    {
      const f32 u = static_cast<f32>(kit::as_signed(reg(R_S1) - reg(R_S4)));
      const f32 sx = 0.4f + u * std::bit_cast<f32>(0x40222222u);
      const u32 tilt = reg(R_S4) == 2 ? MANAGED_OBJECT0B_TILT_A : MANAGED_OBJECT0B_TILT_B;
      store_piece_matrix(reg(R_SP) + DS_MATRIX, reg(R_S0), sx, 4.0f - u, 1.0f, mm::rot_z(byte_angle(reg(R_S0), tilt)), true);
    }
    BURST_PIECE(2, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL), psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD),
                PART_STREAK, 255, 255, 239, 255);
  }
  if (kit::as_signed(reg(R_S1)) >= 4 && kit::as_signed(reg(R_S1)) < 11) {
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);
    KIT_CALL_NOADDR(3, eboot::key_slot_index_get);
    // No model of the owner's kind loaded (-1): the shell is left out rather than drawn from
    // the words before the manager's second model set.
    if (kit::as_signed(kit::sext8(reg(R_V0) & 0xFF)) >= 0) {
      {
        const u32 i = kit::sext8(reg(R_V0) & 0xFF);
        const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
        reg(R_S2) = manager + OBJECT_MANAGER_SET2_MODELS + 32 * i;
        reg(R_S3) = manager + OBJECT_MANAGER_SET2_DRAWS + 16 * i;
        const u32 t = reg(R_S1), u = t - 4;
        const f32 uf = static_cast<f32>(kit::as_signed(u));
        f32 s, z;
        if (u < 3) {
          s = 0.1f + uf * std::bit_cast<f32>(0x3DCCCCCEu);
          z = 0.7f - uf * 0.25f;
        } else {
          s = 0.3f + uf * std::bit_cast<f32>(0x3CCCCCCCu);
          z = 0.2f + uf * 0.025f;
        }
        const u32 o = reg(R_S0);
        const u32 q = psp_load_u8(o + MANAGED_OBJECT0B_SPIN) * 64 / 6;  // never negative: a byte times 64
        const u32 spin = (psp_load_u8(o + MANAGED_OBJECT0B_TILT_A) * 256 + t * q) & 0xFFFF;
        mm::mat4 m = mm::rotate3(mm::scale(s, s, z), mm::rot_x(byte_angle(o, MANAGED_OBJECT0B_TILT_A)));
        m = mm::rotate3(m, mm::rot_y(byte_angle(o, MANAGED_OBJECT0B_TILT_B)));
        m = mm::rotate3(m, mm::rot_z(effect_math::angle_radians(spin)));
        mm::store(reg(R_SP) + DS_MATRIX, m);
        for (u32 k = 0; k < 12; k += 4) {
          psp_store_float(reg(R_SP) + DS_MATRIX + 48 + k, psp_load_float(o + MANAGED_OBJECT_POSITION + k));
        }
      }
      BURST_PIECE(4, reg(R_S2), reg(R_S3), PART_SHELL, 255, (255 - 5 * (reg(R_S1) - 4)) & 0xFF,
                  (239 - 7 * (reg(R_S1) - 4)) & 0xFF, (255 - 39 * (reg(R_S1) - 4)) & 0xFF);
    }
  }
  ge_emit(GE_DEPTH_WRITES_OFF);
  ge_emit(GE_ALPHA_TEST_HALF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6b348 managed_class0b_destroy (virtual +8): a0 object or 0, a1 flag (i16); v0 = a0.
KIT_ENTRIES(managed_class0b_destroy);
KIT_BODY(managed_class0b_destroy) {
  KIT_BEGIN(managed_class0b_destroy);
  MANAGED_CLASS_DESTRUCT(CLASS0B_VTABLE);
  KIT_END();
}

// 0x09c6a438 managed_class0a_destroy (virtual +8 of class 0x0a): a0 object or 0, a1 flag (i16);
// v0 = a0.
KIT_ENTRIES(managed_class0a_destroy);
KIT_BODY(managed_class0a_destroy) {
  KIT_BEGIN(managed_class0a_destroy);
  MANAGED_CLASS_DESTRUCT(CLASS0A_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
