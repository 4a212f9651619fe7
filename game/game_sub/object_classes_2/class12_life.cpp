// The class-0x12 effect's variant 3 (one slot of its own: set-up, lifetime-only update, drawing),
// the finish that returns every slot and kills the object, the variant-7 sound step and the
// destructor. Game thread only.
#include "game/kit/prelude.h"
#include "game_records/game_sub/globals.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game_records/eboot/game_state.h"
#include "game/game_sub/sound_cues/sound_cue_entity.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_2/class12.h"
#include "game/kit/split_frame_close.h"

namespace game::game_sub {
namespace {

constexpr u32 VARIANT7_STEP_COUNT = 6;             // a code address by param43
constexpr u32 SINGLE_MESH = 88, SINGLE_BLEND = 2, QUEUE_LAYER = 7;
constexpr u32 VARIANT7_SOUND = 38;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

u32 sp() { return kit::reg(R_SP); }
u32 o() { return kit::reg(R_S0); }
void set_drawn(u32 object, bool drawn) {
  const u32 f = psp_load_u32(object + MANAGED_OBJECT_FLAGS);
  psp_store_u32(object + MANAGED_OBJECT_FLAGS, drawn ? f | MANAGED_OBJECT_FLAG_DRAWN : f & ~MANAGED_OBJECT_FLAG_DRAWN);
}

}  // namespace

// 0x09c88848 class12_setup_single_slot: a0 the object (variant 3). A random angle, one slot of
// table B at the object's position, and the three records; without a slot the object is
// undrawn and gets the fallback record. 32-byte frame (ours): the record copy +0, s0 (object)
// +16, s1 (slot) +20, ra +28.
constexpr kit::frame_layout CLASS12_SETUP_SINGLE_SLOT_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_ENTRIES(class12_setup_single_slot);
KIT_BODY(class12_setup_single_slot) {
  KIT_BEGIN(class12_setup_single_slot);
  KIT_FRAME_OPEN(CLASS12_SETUP_SINGLE_SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(o() + MANAGED_CLASS12_JOINT, reg(R_V0));
  psp_store_u16(o() + MANAGED_CLASS12_COUNTER, 0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_CLASS12_CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(2, managed_slots_alloc);
  reg(R_S1) = reg(R_V0);
  psp_store_u32(o() + MANAGED_OBJECT_SLOTS, reg(R_S1));
  if (reg(R_S1) == 0) {
    set_drawn(o(), false);
    MANAGED_STATE_SET(3, o(), SINGLE_NO_SLOT, sp());
  } else {
    psp_store_u8(o() + MANAGED_OBJECT_SLOT_COUNT, 1);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(4, managed_slot_set_owner);
    for (u32 k = 0; k < 16; k += 4) {
      psp_store_u32(reg(R_S1) + MANAGED_SLOT_POSITION + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
    }
    MANAGED_STATE_SET(5, o(), SINGLE_RUN, sp());
    MANAGED_RECORD_SET(6, o(), SINGLE_HANDLER_A, sp(), MANAGED_CLASS12_HANDLER_A);
    MANAGED_RECORD_SET(7, o(), SINGLE_HANDLER_B, sp(), MANAGED_CLASS12_HANDLER_B);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c88a10 class12_update_lifetime_only: a0 the object; drawn while its frame counter is within
// the variant's limit, then undrawn with the end record. 32-byte frame (ours): the record copy
// +0, s0 (object) +16, ra +28.
constexpr kit::frame_layout CLASS12_UPDATE_LIFETIME_ONLY_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(class12_update_lifetime_only);
KIT_BODY(class12_update_lifetime_only) {
  KIT_BEGIN(class12_update_lifetime_only);
  KIT_FRAME_OPEN(CLASS12_UPDATE_LIFETIME_ONLY_FRAME);
  reg(R_S0) = reg(R_A0);
  set_drawn(o(), true);
  psp_store_u16(o() + MANAGED_CLASS12_COUNTER, kit::add(psp_load_u16(o() + MANAGED_CLASS12_COUNTER), 1));
  if (kit::as_signed(kit::sext16(psp_load_u16(FRAME_LIMITS + 2 * psp_load_u8(o() + MANAGED_OBJECT_VARIANT)))) <
      kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_CLASS12_COUNTER)))) {
    set_drawn(o(), false);
    MANAGED_STATE_SET(1, o(), SINGLE_EXPIRED, sp());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c88ad0 class12_single_slot_draw: a0 the object, a1 its slot; mesh 88 at the slot, facing
// the camera and turned by the object's angle, scaled and tinted red by the tracks at the frame
// counter. 144-byte frame (ours): the matrix +0, the scale +64, the rotation +80, the level +96,
// s0 (object) +112, s1 (slot) +116, ra +124.
constexpr kit::frame_layout CLASS12_SINGLE_SLOT_DRAW_FRAME{144, {{R_S0, 112}, {R_S1, 116}, {R_RA, 124}}};
KIT_ENTRIES(class12_single_slot_draw);
KIT_BODY(class12_single_slot_draw) {
  KIT_BEGIN(class12_single_slot_draw);
  KIT_FRAME_OPEN(CLASS12_SINGLE_SLOT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u32(SINGLE_SCALE_TRACK);
  reg(R_A2) = sp() + 64;
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_CLASS12_COUNTER))));
  KIT_CALL_NOADDR(1, eboot::key_lerp_vec3);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u32(SINGLE_LEVEL_TRACK);
  reg(R_A2) = sp() + 96;
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_CLASS12_COUNTER))));
  KIT_CALL_NOADDR(2, eboot::key_lerp_scalar);
  psp_store_float(sp() + 80, 0.0f);
  psp_store_float(sp() + 84, 0.0f);
  psp_store_float(sp() + 88,
                  (((static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_CLASS12_JOINT)))) * 360.0f) / 65536.0f) / 360.0f) *
                      TWO_PI);
  reg(R_A0) = sp() + 64;
  reg(R_A1) = sp() + 80;
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
  reg(R_A3) = 3;
  reg(R_T0) = sp();
  KIT_CALL_NOADDR(3, eboot::transform_matrix_compose);
  camera_facing::face_camera(sp());
  {
    const f32 x = psp_load_float(sp() + 96) * 255.0f;
    reg(R_T1) = x >= 2147483648.0f ? kit::trunc_w(x - 2147483648.0f) | 0x80000000u : kit::trunc_w(x);
  }
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A2) = sp();
  reg(R_A3) = SINGLE_MESH;
  reg(R_T0) = SINGLE_BLEND;
  KIT_CALL_NOADDR(4, eboot::model_part_draw_tinted);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c88c60 class12_single_draw: a0 the object; its own slot into layer 7 (hidden or not).
// 16-byte frame (ours): ra +12.
constexpr kit::frame_layout CLASS12_SINGLE_DRAW_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(class12_single_draw);
KIT_BODY(class12_single_draw) {
  KIT_BEGIN(class12_single_draw);
  KIT_FRAME_OPEN(CLASS12_SINGLE_DRAW_FRAME);
  if (psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS) != 0) {
    MANAGED_QUEUE_SLOT(1, QUEUE_LAYER, psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c89708 class12_finish: a0 the object; every element's slot back (at element +4 for
// variant 4, +48 for the others), then the object killed. 32-byte frame (ours): s0 (object) +0,
// s1 (element) +4, s2 (index) +8, s3 (count) +12, ra +28.
constexpr kit::frame_layout CLASS12_FINISH_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};
KIT_ENTRIES(class12_finish, inner(0x09c89758), inner(0x09c897bc));
KIT_BODY(class12_finish) {
  KIT_BEGIN(class12_finish);
  KIT_FRAME_OPEN(CLASS12_FINISH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = kit::sext16(psp_load_u16(CLASS12_ELEMENT_COUNTS + 2 * psp_load_u8(o() + MANAGED_OBJECT_VARIANT)));
  reg(R_S2) = 0;
  reg(R_S1) = o() + MANAGED_CLASS12_ELEMENTS;
  if (kit::as_signed(reg(R_S3)) < 1) goto kill;
  KIT_LABEL(0x09c89758);  // the slot loop
loop:
  {
    const u32 slot =
        psp_load_u32(reg(R_S1) + (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == MANAGED_CLASS12_VARIANT_FLUNG ? CLASS12_FLUNG_PIECE_SLOT : CLASS12_ELEMENT_SLOT));
    if (slot != 0) {
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      reg(R_A1) = slot;
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, managed_slots_free);
    }
  }
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), 1));
  reg(R_S1) = kit::add(reg(R_S1), CLASS12_ELEMENT_SIZE);
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S3))) goto loop;
  KIT_LABEL(0x09c897bc);  // the kill and the return
kill:
  reg(R_A0) = o();
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c897e8 class12_variant7_step: a0 the object, a1 a position; for variant 7 the step that
// the table names by param43 (the sound 38 at the position, or nothing). 32-byte frame: the
// sound request's stack words +0..+8, ra +28.
constexpr kit::frame_layout CLASS12_VARIANT7_STEP_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(class12_variant7_step, inner(0x09c89834), inner(0x09c89870), inner(0x09c89874));
KIT_BODY(class12_variant7_step) {
  KIT_BEGIN(class12_variant7_step);
  KIT_FRAME_OPEN(CLASS12_VARIANT7_STEP_FRAME);
  if (psp_load_u8(reg(R_A0) + MANAGED_OBJECT_VARIANT) != MANAGED_CLASS12_VARIANT_SOUND) goto leave;
  if (psp_load_u8(reg(R_A0) + MANAGED_CLASS12_PARAM43) >= VARIANT7_STEP_COUNT) goto leave;
  KIT_JUMP(psp_load_u32(VARIANT7_STEPS + 4 * psp_load_u8(reg(R_A0) + MANAGED_CLASS12_PARAM43)));

  KIT_LABEL(0x09c89834);  // the sound 38 at the position
  reg(R_T2) = reg(R_A1);
  reg(R_T1) = kit::srl(psp_load_u32(reg(R_A0) + MANAGED_OBJECT_ID), 24);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = VARIANT7_SOUND;
  reg(R_A3) = 0;
  reg(R_T0) = 96;
  reg(R_T3) = 1;
  psp_store_u32(sp(), 0);
  psp_store_u32(sp() + 4, 0);
  psp_store_u32(sp() + 8, 0);
  KIT_CALL(0x09c89868, eboot::sound_effect_request_at);  // resumes where the plain return starts
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c89874);  // the frame released
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c89880 class12_destruct: a0 the object or 0, a1 the flag (s16); v0 = a0.
KIT_ENTRIES(class12_destruct);
KIT_BODY(class12_destruct) {
  KIT_BEGIN(class12_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS12_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
