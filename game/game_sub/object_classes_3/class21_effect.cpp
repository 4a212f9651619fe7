// The model-part effect (class 0x21) itself: its set-up routines, start, per-frame run (curves
// and rates by its motion flags, the ride on an owner joint, the mesh-group steps), destructor,
// draw request and draw (the world matrix from its scale and angles, colour, alpha, blend and
// texture scroll of its mesh group, the GE state around the draw). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/model_part_effect.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/camera.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

// The helpers down to sp() read the object through s0, so a body may use them only after it has
// copied a0 there. class21_set_params and class21_queue_draw never load s0 and must address the
// object through a0.
u32 o() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 motion() { return psp_load_u16(o() + MODEL_PART_EFFECT_MOTION); }
u32 draw_flags() { return psp_load_u16(o() + MODEL_PART_EFFECT_DRAW_FLAGS); }
// Sign-extended, so the 0xFFFF that class21_start stores reads as -1 and the first class21_run
// brings it to frame 0.
u32 age() { return kit::sext16(psp_load_u16(o() + MANAGED_OBJECT_HALF_56)); }
f32 age_f() { return static_cast<f32>(kit::as_signed(age())); }
u32 model() { return psp_load_u32(o() + MANAGED_OBJECT_MODEL); }
u32 group() { return psp_load_u16(o() + MODEL_PART_EFFECT_MESH_GROUP); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }

constexpr u32 SCHEDULE_END = 0xFFFFFFFF;
// Bits 12 to 15 of the same halfword are not flags: class21_draw shifts them down into a number
// from 0 to 15 for model_set_word4. A new flag has to stay below 0x1000.
constexpr u32 DRAW_FACING = 0x0001, DRAW_FACING_2 = 0x0002, DRAW_NO_DEPTH = 0x0004, DRAW_KEEP = 0x0010,
              DRAW_AREA_TINT = 0x0020, DRAW_SCALED_OFFSET = 0x0040, DRAW_SHEET = 0x0080, DRAW_NO_YAW = 0x0100,
              DRAW_JOINT_TURN = 0x0200;
// GE alpha test commands, each with mask 0xFF: the first passes alpha greater than 0, the second
// alpha of 0x80 or more. class21_draw opens with the first and puts the second back at its end.
constexpr u32 GE_ALPHA_ABOVE_0 = 0xDBFF0006, GE_ALPHA_FROM_80 = 0xDBFF8007;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 GE_TEXTURE_U = 0x4A000000, GE_TEXTURE_V = 0x4B000000;
constexpr u32 EFFECT_LAYER = 7;

// A GE float argument is the upper 24 bits of an IEEE single, so the low 8 mantissa bits are
// dropped to leave room for the command byte. For U, 0.25 is 0x3E800000, which becomes 0x003E8000
// and is emitted as 0x4A3E8000.
void offset_command(u32 command, f32 offset) { ge_emit(command | kit::srl(std::bit_cast<u32>(offset), 8)); }

// The 3 x 3 rows of the guest matrix at address, as a mat4 with row 3 (0, 0, 0, 1).
mm::mat4 rows3(u32 address) {
  mm::mat4 m = mm::identity();
  for (u32 i = 0; i < 3; ++i) {
    // Guest rows are 16 bytes apart and the fourth word of each is skipped. A translation held in
    // the source matrix is never read either, so only its 3 x 3 part reaches the effect.
    for (u32 j = 0; j < 3; ++j) m.at(i, j) = ld(address + 16 * i + 4 * j);
  }
  return m;
}

}  // namespace

// The guarded state switch of this class.
#define CLASS21_STATE(N, RECORD) MANAGED_STATE_SET(N, o(), RECORD, sp(0))

// 0x09cafdd8 class21_set_params: a1 draw flags, a2 model, a3 draw state, t0 mesh group, t1 lifetime.
KIT_BODY(class21_set_params) {
  KIT_ENTER(class21_set_params);
  psp_store_u16(reg(R_A0) + MODEL_PART_EFFECT_DRAW_FLAGS, reg(R_A1));
  psp_store_u32(reg(R_A0) + MANAGED_OBJECT_MODEL, reg(R_A2));
  psp_store_u32(reg(R_A0) + MANAGED_OBJECT_DRAW_RECORD, reg(R_A3));
  psp_store_u16(reg(R_A0) + MODEL_PART_EFFECT_MESH_GROUP, reg(R_T0));
  psp_store_u16(reg(R_A0) + MODEL_PART_EFFECT_LIFETIME, reg(R_T1));
  KIT_RETURN();
}

// 0x09cafdf0 class21_attach_slot: one slot of table B; v0 1 when it got one. 16-byte frame:
// s0 (this) +0, ra +4.
constexpr kit::frame_layout CLASS21_ATTACH_SLOT_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(class21_attach_slot);
KIT_BODY(class21_attach_slot) {
  KIT_BEGIN(class21_attach_slot);
  KIT_FRAME_OPEN(CLASS21_ATTACH_SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  // The top byte of the object's id goes along as the third argument; an id of 0x21000005 would
  // give 0x21.
  reg(R_A2) = kit::srl(psp_load_u32(o() + MANAGED_OBJECT_ID), 24);
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(1, managed_slots_alloc);
  // Stored before the test, so a failed allocation leaves 0 in the field. class21_run and
  // class21_queue_draw both check for that 0 and then skip the slot. On this path v0 is still 0,
  // which is also the result returned.
  psp_store_u32(o() + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) == 0) goto attach_done;
  psp_store_u8(o() + MANAGED_OBJECT_SLOT_COUNT, 1);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = o();
  KIT_CALL_NOADDR(2, managed_slot_set_owner);
  // Set again because managed_slot_set_owner is free to change v0.
  reg(R_V0) = 1;
  attach_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cafe60 class21_init: the base's initialisation, then no flags, no motion, no curves.
constexpr kit::frame_layout CLASS21_INIT_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(class21_init);
KIT_BODY(class21_init) {
  KIT_BEGIN(class21_init);
  KIT_FRAME_OPEN(CLASS21_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, managed_object_init);
  psp_store_u16(o() + MODEL_PART_EFFECT_DRAW_FLAGS, 0);
  psp_store_u16(o() + MODEL_PART_EFFECT_MOTION, 0);
  // Clears a run of adjacent words, both ends included, so the curve pointers must stay contiguous
  // in the record. Run and draw pass a pointer on without testing it, so set-up code must fill in
  // a curve before it sets the matching motion flag.
  for (u32 k = MODEL_PART_EFFECT_OFFSET_CURVE; k <= MODEL_PART_EFFECT_ALPHA_CURVE; k += 4) psp_store_u32(o() + k, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cafea0 class21_start: shown from frame 0 again, unless the owner is gone. 32-byte frame:
// the handler copy +0, s0 (this) +16, ra +20.
constexpr kit::frame_layout CLASS21_START_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(class21_start);
KIT_BODY(class21_start) {
  KIT_BEGIN(class21_start);
  KIT_FRAME_OPEN(CLASS21_START_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    CLASS21_STATE(1, STATE_OWNER_GONE);
    goto start_done;
  }
  // One less than frame 0: class21_run increments before it does anything else, so its first pass
  // works with age 0.
  psp_store_u16(o() + MANAGED_OBJECT_HALF_56, 0xFFFF);
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_A0) = o();
  // The hook comes from the object's own vtable. It runs with the counter at -1 and the drawn flag
  // already set, but before the switch to the shown state, so a state it sets itself would be
  // replaced by the next step.
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(o() + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  CLASS21_STATE(3, CLASS21_EFFECT_STATE_SHOWN);
  start_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09caffa0 class21_run: one frame of the effect. 64-byte frame: the handler copy +0, the
// offset +16, s0 (this) +48, ra +52.
constexpr kit::frame_layout CLASS21_RUN_FRAME{64, {{R_S0, 48}, {R_RA, 52}}};
KIT_ENTRIES(class21_run);
KIT_BODY(class21_run) {
  KIT_BEGIN(class21_run);
  KIT_FRAME_OPEN(CLASS21_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(o() + MANAGED_OBJECT_HALF_56, age() + 1);
  // The lifetime is zero-extended while the age is signed, and the limit is inclusive: a lifetime
  // of 10 shows ages 0 to 10, eleven frames. The age cannot exceed 32767, so a lifetime of 0x7FFF
  // or more never runs out and only the two flags end the effect.
  if (kit::as_signed(psp_load_u16(o() + MODEL_PART_EFFECT_LIFETIME)) < kit::as_signed(age()) ||
      (psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & (MANAGED_OBJECT_FLAG_SUPERSEDED | MANAGED_OBJECT_OWNER_GONE)) != 0) {
    CLASS21_STATE(1, CLASS21_EFFECT_STATE_HIDDEN);
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    goto run_done;
  }
  if ((motion() & MODEL_PART_EFFECT_MOTION_ROTATE) != 0) {
    // Spin adds its rate to the stored angles on every pass, frame 0 included: from 0 with a rate
    // of 0.1 the angle is 0.5 at age 4. The curve instead gives the angles for the current age,
    // independent of earlier frames.
    if ((motion() & MODEL_PART_EFFECT_MOTION_SPIN) != 0) {
      for (u32 k = 0; k < 12; k += 4) {
        st(o() + MODEL_PART_EFFECT_ROTATION + k, ld(o() + MODEL_PART_EFFECT_ROTATION + k) + ld(o() + MODEL_PART_EFFECT_SPIN + k));
      }
    } else {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u32(o() + MODEL_PART_EFFECT_ROTATION_CURVE);
      reg(R_A2) = o() + MODEL_PART_EFFECT_ROTATION;
      guest_regs.f[12] = age_f();
      KIT_CALL_NOADDR(2, eboot::key_lerp_vec3);
    }
  }
  if ((motion() & MODEL_PART_EFFECT_MOTION_SCALE) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u32(o() + MODEL_PART_EFFECT_SCALE_CURVE);
    reg(R_A2) = o() + MODEL_PART_EFFECT_SCALE;
    guest_regs.f[12] = age_f();
    KIT_CALL_NOADDR(3, eboot::key_lerp_vec3);
    // The curve's value is multiplied in place by the base scale, so 0.5 on the curve with a base
    // of 2 gives 1. This relies on the curve call refilling the field each frame; without that the
    // base would compound.
    for (u32 k = 0; k < 12; k += 4) {
      st(o() + MODEL_PART_EFFECT_SCALE + k, ld(o() + MODEL_PART_EFFECT_SCALE + k) * ld(o() + MODEL_PART_EFFECT_BASE_SCALE + k));
    }
  }
  // The offset starts at zero because an effect with only the joint flag skips both branches that
  // fill it, yet still reads it below.
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(sp(16 + k), 0);
  // The joint's position replaces the base position on every frame, so a base position given at
  // set-up does not last once this flag is on.
  if ((motion() & MODEL_PART_EFFECT_MOTION_JOINT) != 0) {
    reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
    reg(R_A1) = o() + MODEL_PART_EFFECT_BASE_POSITION;
    reg(R_A2) = kit::sext16(psp_load_u16(o() + MODEL_PART_EFFECT_JOINT));
    KIT_CALL_NOADDR(4, eboot::model_joint_position_get);
  }
  // With neither flag the position stays as set up. The linear flag alone therefore moves nothing;
  // it needs the offset or the joint flag beside it.
  if ((motion() & (MODEL_PART_EFFECT_MOTION_OFFSET | MODEL_PART_EFFECT_MOTION_JOINT)) == 0) goto schedule;
  if ((motion() & MODEL_PART_EFFECT_MOTION_LINEAR) != 0) {
    // Computed from the age, not accumulated, so it is zero at frame 0. When the linear and offset
    // flags are both set, this branch wins and the offset curve is not read.
    for (u32 k = 0; k < 12; k += 4) st(sp(16 + k), ld(o() + MODEL_PART_EFFECT_VELOCITY + k) * age_f());
  } else if ((motion() & MODEL_PART_EFFECT_MOTION_OFFSET) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u32(o() + MODEL_PART_EFFECT_OFFSET_CURVE);
    reg(R_A2) = sp(16);
    guest_regs.f[12] = age_f();
    KIT_CALL_NOADDR(5, eboot::key_lerp_vec3);
  }
  {
    f32 x = ld(sp(16)), y = ld(sp(20)), z = ld(sp(24));
    // On a joint the velocity field also serves as a fixed offset in the joint's own axes, added
    // before the turn. Combined with the linear flag the sum is velocity times (age + 1).
    if ((motion() & MODEL_PART_EFFECT_MOTION_JOINT) != 0) {
      x = x + ld(o() + MODEL_PART_EFFECT_VELOCITY);
      y = y + ld(o() + MODEL_PART_EFFECT_VELOCITY + 4);
      z = z + ld(o() + MODEL_PART_EFFECT_VELOCITY + 8);
      const u32 joint = psp_load_u32(psp_load_u32(o() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_JOINTS) +
                        kit::mul(MODEL_JOINT_SIZE, kit::sext16(psp_load_u16(o() + MODEL_PART_EFFECT_JOINT))) + MODEL_JOINT_WORLD;
      // Row vector times the joint's 3 x 3 rows: an offset of (0, 0, 1) comes out as the third
      // row. The results go to t first because x, y and z are needed unchanged for all three
      // columns.
      f32 t[3];
      for (u32 c = 0; c < 3; ++c) {
        f32 s = x * ld(joint + 4 * c);
        s = s + y * ld(joint + 16 + 4 * c);
        s = s + z * ld(joint + 32 + 4 * c);
        t[c] = s;
      }
      x = t[0];
      y = t[1];
      z = t[2];
    }
    if ((draw_flags() & DRAW_SCALED_OFFSET) != 0) {
      // While the scale curve runs, the scale field holds the animated product, so the fixed base
      // scale is used and the offset does not grow and shrink with the curve.
      const u32 by = (motion() & MODEL_PART_EFFECT_MOTION_SCALE) != 0 ? MODEL_PART_EFFECT_BASE_SCALE : MODEL_PART_EFFECT_SCALE;
      x = x * ld(o() + by);
      y = y * ld(o() + by + 4);
      z = z * ld(o() + by + 8);
    }
    // Likewise for yaw: a running rotation changes the rotation field, so the offset is turned by
    // the fixed base yaw instead.
    const f32 yaw = (motion() & MODEL_PART_EFFECT_MOTION_ROTATE) != 0 ? ld(o() + MODEL_PART_EFFECT_BASE_ROTATION + 4)
                                                               : ld(o() + MODEL_PART_EFFECT_ROTATION + 4);
    const f32 c = mm::cos(yaw), s = mm::sin(yaw);
    // The position is rebuilt from the base each frame, so no error builds up. The yaw turns x and
    // z and leaves y alone: at a quarter turn an offset of (0, 0, 1) becomes (1, 0, 0).
    st(o() + MANAGED_OBJECT_POSITION, ld(o() + MODEL_PART_EFFECT_BASE_POSITION) + (x * c + z * s));
    st(o() + MANAGED_OBJECT_POSITION + 4, ld(o() + MODEL_PART_EFFECT_BASE_POSITION + 4) + y);
    st(o() + MANAGED_OBJECT_POSITION + 8, ld(o() + MODEL_PART_EFFECT_BASE_POSITION + 8) + (z * c - x * s));
  }
  schedule:
  if ((motion() & MODEL_PART_EFFECT_MOTION_SCHEDULE) != 0) {
    u32 e = psp_load_u32(o() + MODEL_PART_EFFECT_SCHEDULE);
    // The first entry's group applies even before its start frame. It is read ahead of the end
    // test, so the table needs at least one real entry.
    psp_store_u16(o() + MODEL_PART_EFFECT_MESH_GROUP, psp_load_u32(e + 4));
    // Entries are pairs of start frame and mesh group, and the last one reached wins, so start
    // frames must ascend. With (0, 3), (5, 4) and the end mark, age 4 shows group 3 and age 5
    // shows group 4.
    while (psp_load_u32(e) != SCHEDULE_END && age() >= psp_load_u32(e)) {
      psp_store_u16(o() + MODEL_PART_EFFECT_MESH_GROUP, psp_load_u32(e + 4));
      e = e + 8;
    }
  }
  if (psp_load_u32(o() + MANAGED_OBJECT_SLOTS) != 0) {
    // The slot carries its own copy of the position, and class21_queue_draw hands that copy to the
    // draw list, so it must be refreshed after the move above.
    for (u32 k = 0; k < 16; k += 4) {
      psp_store_u32(psp_load_u32(o() + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_POSITION + k,
                    psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
    }
  }
  run_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb0390 class21_destroy: a0 this or 0, a1 the delete flag.
KIT_ENTRIES(class21_destroy);
KIT_BODY(class21_destroy) {
  KIT_BEGIN(class21_destroy);
  MANAGED_CLASS_DESTRUCT(MODEL_PART_EFFECT_VTABLE);
  KIT_END();
}

// 0x09cafdb0 class21_queue_draw: the slot into layer 7, kept behind the camera with flag 0x10.
KIT_ENTRIES(class21_queue_draw);
KIT_BODY(class21_queue_draw) {
  KIT_BEGIN(class21_queue_draw);
  if (psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS) == 0) KIT_RETURN();
  // The flag and the slot are read before a0 is overwritten with the render system; moving that
  // load up would lose the object.
  reg(R_T0) = (psp_load_u16(reg(R_A0) + MODEL_PART_EFFECT_DRAW_FLAGS) & DRAW_KEEP) != 0 ? 1 : 0;
  reg(R_A2) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS);
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  reg(R_A1) = EFFECT_LAYER;
  reg(R_A3) = reg(R_A2) + MANAGED_SLOT_POSITION;
  KIT_TAIL(eboot::draw_list_insert);
  KIT_END();
}

// 0x09caf468 class21_draw: a0 this. 160-byte frame: the world matrix +16, the colour word +80,
// the alpha +84, the offsets +88 and +92, s0 (this) +144, s1 (the colour word's bytes) +148,
// ra +152.
constexpr kit::frame_layout CLASS21_DRAW_FRAME{160, {{R_S0, 144}, {R_S1, 148}, {R_RA, 152}}};
KIT_ENTRIES(class21_draw);
KIT_BODY(class21_draw) {
  KIT_BEGIN(class21_draw);
  KIT_FRAME_OPEN(CLASS21_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  ge_emit(GE_ALPHA_ABOVE_0);
  if ((draw_flags() & DRAW_NO_DEPTH) != 0) ge_emit(GE_DEPTH_WRITES_OFF);
  // The matrix address comes back in v0 and is used further down under the same condition. The two
  // conditions must stay alike, and no guest call may come between them.
  if ((motion() & MODEL_PART_EFFECT_MOTION_JOINT) != 0 && (draw_flags() & DRAW_JOINT_TURN) != 0) {
    reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
    reg(R_A1) = kit::sext16(psp_load_u16(o() + MODEL_PART_EFFECT_JOINT));
    KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  }
  {
    mm::mat4 a = mm::identity();
    // This flag drops the yaw from the drawn matrix only; class21_run still turns the offset by
    // it.
    if ((draw_flags() & DRAW_NO_YAW) == 0) a = mm::mul(mm::rot_y(ld(o() + MODEL_PART_EFFECT_ROTATION + 4)), a);
    a = mm::mul(mm::rot_x(ld(o() + MODEL_PART_EFFECT_ROTATION)), a);
    a = mm::mul(mm::rot_z(ld(o() + MODEL_PART_EFFECT_ROTATION + 8)), a);
    if ((motion() & MODEL_PART_EFFECT_MOTION_JOINT) != 0 && (draw_flags() & DRAW_JOINT_TURN) != 0) {
      a = mm::rotate3(a, rows3(reg(R_V0)));  // v0 the owner joint's matrix
    }
    mm::mat4 m = mm::rotate3(a, mm::scale(ld(o() + MODEL_PART_EFFECT_SCALE), ld(o() + MODEL_PART_EFFECT_SCALE + 4),
                                          ld(o() + MODEL_PART_EFFECT_SCALE + 8)));
    // Row 3 is the translation, written after the scale step so that the scale factors do not
    // reach it.
    m.at(3, 0) = ld(o() + MANAGED_OBJECT_POSITION);
    m.at(3, 1) = ld(o() + MANAGED_OBJECT_POSITION + 4);
    m.at(3, 2) = ld(o() + MANAGED_OBJECT_POSITION + 8);
    m.at(3, 3) = 1.0f;
    // With an animated rotation the base angles are applied on top of the current ones. Under spin
    // the base yaw is replaced by 0, although class21_run goes on using it for the offset.
    if ((motion() & MODEL_PART_EFFECT_MOTION_ROTATE) != 0) {
      m = mm::rotate3(m, mm::rot_z(ld(o() + MODEL_PART_EFFECT_BASE_ROTATION + 8)));
      m = mm::rotate3(m, mm::rot_x(ld(o() + MODEL_PART_EFFECT_BASE_ROTATION)));
      m = mm::rotate3(m, mm::rot_y((motion() & MODEL_PART_EFFECT_MOTION_SPIN) != 0 ? 0.0f
                                                                             : ld(o() + MODEL_PART_EFFECT_BASE_ROTATION + 4)));
    }
    // The first facing flag takes precedence when both are set.
    if ((draw_flags() & DRAW_FACING) != 0) {
      m = mm::rotate3(m, rows3(psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD));
    } else if ((draw_flags() & DRAW_FACING_2) != 0) {
      m = mm::rotate3(m, rows3(psp_load_u32(CAMERA_PTR) + CAMERA_YAW_MATRIX));
    }
    mm::store(sp(16), m);
  }
  reg(R_A0) = sp(16);
  reg(R_A1) = model() + 16;
  KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
  if ((motion() & MODEL_PART_EFFECT_MOTION_COLOUR) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u32(o() + MODEL_PART_EFFECT_COLOUR_CURVE);
    // This curve takes the age as an integer in a2, unlike the other curve calls, which take a
    // float in f12.
    reg(R_A2) = age();
    reg(R_A3) = sp(80);
    KIT_CALL_NOADDR(3, eboot::key_lerp_rgba);
  }
  if ((draw_flags() & DRAW_AREA_TINT) != 0) {
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = sp(80);
    KIT_CALL_NOADDR(4, table_word_by_state_id);
  }
  if ((motion() & MODEL_PART_EFFECT_MOTION_ALPHA) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u32(o() + MODEL_PART_EFFECT_ALPHA_CURVE);
    reg(R_A2) = sp(84);
    guest_regs.f[12] = age_f();
    KIT_CALL_NOADDR(5, eboot::key_lerp_scalar);
    // Byte 83 is the fourth byte of the colour word, so this must follow the colour curve to
    // replace the alpha it wrote. The product is truncated: 0.5 gives 127 and 1.0 gives 255.
    psp_store_u8(sp(83), kit::trunc_w(ld(sp(84)) * 255.0f));
  }
  // The colour word has no default, so it is passed on only when one of the steps above was asked
  // to fill it. An area tint alone does not count for the alpha call below, which leaves the
  // model's alpha as it is.
  if ((motion() & MODEL_PART_EFFECT_MOTION_COLOUR) != 0 || (draw_flags() & DRAW_AREA_TINT) != 0) {
    reg(R_A0) = model();
    reg(R_A1) = group();
    reg(R_A2) = psp_load_u8(sp(80));
    reg(R_A3) = psp_load_u8(sp(81));
    reg(R_T0) = psp_load_u8(sp(82));
    KIT_CALL_NOADDR(6, eboot::model_part_color_set);
    reg(R_A0) = model();
    reg(R_A1) = group();
    reg(R_A2) = psp_load_u8(sp(80));
    reg(R_A3) = psp_load_u8(sp(81));
    reg(R_T0) = psp_load_u8(sp(82));
    KIT_CALL_NOADDR(7, eboot::model_part_color2_set);
  }
  if ((motion() & (MODEL_PART_EFFECT_MOTION_COLOUR | MODEL_PART_EFFECT_MOTION_ALPHA)) != 0) {
    reg(R_A0) = model();
    reg(R_A1) = group();
    reg(R_A2) = psp_load_u8(sp(83));
    KIT_CALL_NOADDR(8, eboot::model_part_alpha_set);
  }
  reg(R_A0) = model();
  reg(R_A1) = group();
  reg(R_A2) = kit::srl(draw_flags(), 12);
  KIT_CALL_NOADDR(9, eboot::model_set_word4);
  if ((draw_flags() & DRAW_SHEET) != 0) {
    // A four-column sheet by the frame counter, divided as signed integers.
    kit::div(age(), 4);
    offset_command(GE_TEXTURE_U, 0.25f * static_cast<f32>(kit::as_signed(guest_regs.hi)));
    offset_command(GE_TEXTURE_V, 0.25f * static_cast<f32>(kit::as_signed(guest_regs.lo)));
  } else {
    if ((motion() & MODEL_PART_EFFECT_MOTION_U_SCROLL) != 0) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u32(o() + MODEL_PART_EFFECT_U_CURVE);
      reg(R_A2) = sp(88);
      guest_regs.f[12] = age_f();
      KIT_CALL_NOADDR(10, eboot::key_lerp_scalar);
      offset_command(GE_TEXTURE_U, ld(sp(88)));
    }
    if ((motion() & MODEL_PART_EFFECT_MOTION_V_SCROLL) != 0) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u32(o() + MODEL_PART_EFFECT_V_CURVE);
      reg(R_A2) = sp(92);
      guest_regs.f[12] = age_f();
      KIT_CALL_NOADDR(11, eboot::key_lerp_scalar);
      offset_command(GE_TEXTURE_V, ld(sp(92)));
    }
  }
  reg(R_A0) = model();
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  // Only the low 8 bits of the mesh group reach the draw, while the colour and alpha calls get all
  // 16, so group numbers have to stay below 256 to agree.
  reg(R_A3) = group() & 0xFF;
  KIT_CALL_NOADDR(12, eboot::model_draw);
  // Put back whatever the flags were, so later draws in the list do not inherit this effect's
  // state. The bare texture commands carry a zero argument, which is an offset of 0.0; a later
  // draw without scroll flags counts on that.
  ge_emit(GE_DEPTH_WRITES_ON);
  ge_emit(GE_ALPHA_FROM_80);
  ge_emit(GE_TEXTURE_U);
  ge_emit(GE_TEXTURE_V);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef CLASS21_STATE

}  // namespace game::game_sub
