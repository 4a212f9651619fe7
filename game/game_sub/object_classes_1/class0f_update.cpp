// The sprite cluster's (class 0x0f) per-frame update: lifetime, the kind-5 ride on an owner's
// joint, and the element walk with its start delays, relaunches and keyframed element steps;
// also the relaunch rule and the owner's effect joint. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/class0f.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

using namespace class0f;
namespace mm = eboot::model_math;

constexpr u32 KIND_EXTENDED = 4, KIND_RIDING = 5;
constexpr u32 SOUND_AGE = 5;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// The element steps M1..M7, by their rank in the step table.
enum : u32 { M1, M2, M3, M4, M5, M6, M7 };

// The update's frame (64 bytes): the offset O at +0, s0 (object) +16, s1 (index) +20, s2
// (element) +24, s3 (running keyframe index X) +28, s4 (lifetime, then the element lifetime
// EL) +32, s5 (count) +36, s6 (skip advance K) +40, s7 (first keyframe index T) +44, fp
// (per-element lifetime table) +48, ra +52, the single curve's value +56.
constexpr u32 UP_FRAME = 64, UP_OFFSET = 0, UP_VALUE = 56;

u32 sp() { return kit::reg(R_SP); }
u32 e() { return kit::reg(R_S2); }
f32 element_time() { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(e() + CLASS0F_ELEMENT_FRAME)))); }
f32 lifetime_f() { return static_cast<f32>(kit::as_signed(kit::sext16(reg(R_S4)))); }
void spin() { psp_store_u16(e() + CLASS0F_ELEMENT_SPIN, kit::add(psp_load_u16(e() + CLASS0F_ELEMENT_SPIN), psp_load_u16(e() + CLASS0F_ELEMENT_SPIN_STEP))); }
void advance(u32 by) { reg(R_S3) = kit::sext16(kit::add(reg(R_S3), by)); }
u32 curve(u32 step) { return psp_load_u32(CLASS0F_CURVES + 4 * kit::sext16(kit::add(reg(R_S3), step))); }
// O = C((0, 0, z)): the camera's axes turned by (0, 0, z).
void camera_offset(f32 z) {
  const u32 c = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
  for (u32 k = 0; k < 3; ++k) {
    const f32 v = 0.0f * psp_load_float(c + 4 * k) + 0.0f * psp_load_float(c + 16 + 4 * k) +
                  z * psp_load_float(c + 32 + 4 * k);
    psp_store_float(sp() + UP_OFFSET + 4 * k, v);
  }
}
// The low byte of a x 255 truncated toward zero (the guest's conversion of values of 2^31 and
// more: less 2^31, then bit 31 set).
u32 alpha_byte(f32 a) {
  const f32 x = a * 255.0f;
  if (x >= 2147483648.0f) return (kit::trunc_w(x - 2147483648.0f) | 0x80000000u) & 0xFF;
  return kit::trunc_w(x) & 0xFF;
}
f32 angle_radians(u32 h) {
  return static_cast<f32>(kit::as_signed(kit::sext16(h))) * 360.0f / 65536.0f / 360.0f * TWO_PI;
}

}  // namespace

// Ends the display of the object in s0 with the handler constant V and returns. N numbers the call.
#define CLASS0F_END_DISPLAY(N, V)                                                                  \
  do {                                                                                             \
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS,                                                \
                  psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);           \
    reg(R_A0) = (V);                                                                               \
    KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                              \
    if (reg(R_V0) != 0) member_pointer_copy(reg(R_S0) + MANAGED_OBJECT_STATE, (V));                \
    goto done;                                                                                     \
  } while (0)

// The keyframe lookup FN of the table STEP after X into DEST at the element's frame. N numbers it.
#define CLASS0F_CURVE(N, FN, STEP, DEST)             \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);          \
  reg(R_A1) = curve(STEP);                           \
  reg(R_A2) = (DEST);                                \
  guest_regs.f[12] = element_time();                 \
  KIT_CALL_NOADDR(N, FN)

// The size triple from the table at X, and the alpha from the table at X + 1 (N, N + 1).
#define CLASS0F_SIZE_CURVE(N) CLASS0F_CURVE(N, eboot::key_lerp_vec3, 0, e() + CLASS0F_ELEMENT_SIZE_VECTOR)
#define CLASS0F_ALPHA_CURVE(N)                                                              \
  CLASS0F_CURVE(N, eboot::key_lerp_scalar, 1, sp() + UP_VALUE);                             \
  psp_store_u8(e() + CLASS0F_ELEMENT_ALPHA, alpha_byte(psp_load_float(sp() + UP_VALUE)))

// 0x09c7a3b0 class0f_update: a0 the object. Drawn while it lives; kind 5 rides on its owner's
// effect joint; each element waits out its delay, lives its frames (kinds 4 and 5 relaunch)
// and runs its kind's step, then its slot is placed at its position plus the step's offset.
constexpr kit::frame_layout CLASS0F_UPDATE_FRAME{
    UP_FRAME, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_S7, 44},
         {R_FP, 48}, {R_RA, 52}}};
KIT_ENTRIES(class0f_update);
KIT_BODY(class0f_update) {
  KIT_BEGIN(class0f_update);
  KIT_FRAME_OPEN(CLASS0F_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 k = kind(reg(R_S0));
    reg(R_S4) = table16(CLASS0F_LIFETIMES, k);
    reg(R_S6) = table16(SKIP_ADVANCES, k);
    reg(R_S5) = table16(CLASS0F_COUNTS, k);
    reg(R_S7) = table16(CLASS0F_FIRST_CURVES, k);
    reg(R_FP) = psp_load_u32(ELEMENT_LIFETIME_TABLES + 4 * k);
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  }
  if (kind(reg(R_S0)) == KIND_RIDING) {
    if ((psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
      CLASS0F_END_DISPLAY(1, CLASS0F_UPDATE_STATE_OWNER_RELEASED);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, class0f_owner_effect_joint);
    if (kit::as_signed(reg(R_V0)) < 0) CLASS0F_END_DISPLAY(3, STATE_NO_JOINT);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
    reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
    KIT_CALL_NOADDR(4, eboot::model_joint_position_get);
    reg(R_S4) = kit::sext16(kit::add(reg(R_S4), kit::mul(10, psp_load_u8(reg(R_S0) + MANAGED_CLASS0F_VARIANT))));
  } else if (kind(reg(R_S0)) == KIND_EXTENDED) {
    reg(R_S4) = kit::sext16(kit::add(reg(R_S4), kit::mul(10, psp_load_u8(reg(R_S0) + MANAGED_CLASS0F_VARIANT))));
  } else if (psp_load_u16(reg(R_S0) + MANAGED_CLASS0F_AGE) == SOUND_AGE) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, class0f_play_kind_sound);
  }
  {
    const u32 age = kit::sext16(kit::add(psp_load_u16(reg(R_S0) + MANAGED_CLASS0F_AGE), 1));
    psp_store_u16(reg(R_S0) + MANAGED_CLASS0F_AGE, age);
    if (kit::as_signed(reg(R_S4)) < kit::as_signed(age)) CLASS0F_END_DISPLAY(6, CLASS0F_UPDATE_STATE_EXPIRED);
  }
  if (kit::as_signed(reg(R_S5)) < 1) goto done;
  reg(R_S3) = reg(R_S7);
  reg(R_S4) = table16(ELEMENT_LIFETIMES, kind(reg(R_S0)));
  reg(R_S1) = 0;
element:
  reg(R_S2) = element_at(reg(R_S0), reg(R_S1));
  {
    const u32 slot = psp_load_u32(e() + CLASS0F_ELEMENT_SLOT);
    if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  if (reg(R_FP) == 0) {
    reg(R_S3) = reg(R_S7);
  } else {
    reg(R_S4) = table16(reg(R_FP), reg(R_S1));
  }
  for (u32 k = 0; k < 12; k += 4) psp_store_float(sp() + UP_OFFSET + k, 0.0f);
  {
    const u32 frame = kit::sext16(kit::add(psp_load_u16(e() + CLASS0F_ELEMENT_FRAME), 1));
    psp_store_u16(e() + CLASS0F_ELEMENT_FRAME, frame);
    if (kit::as_signed(frame) < 1) goto skip;
    if (kit::as_signed(frame) <= kit::as_signed(reg(R_S4))) goto step;
  }
  if (kind(reg(R_S0)) != KIND_EXTENDED && kind(reg(R_S0)) != KIND_RIDING) goto skip;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = e();
  KIT_CALL_NOADDR(7, class0f_relaunch_element);
  if (reg(R_V0) == 0) goto skip;
step:
  if (kind(reg(R_S0)) >= MANAGED_CLASS0F_KINDS) goto place;
  reg(R_V1) = case_rank(CLASS0F_UPDATE_STEP_CASES, MANAGED_CLASS0F_KINDS, kind(reg(R_S0)));
  if (reg(R_V1) == M1) {
    CLASS0F_SIZE_CURVE(8);
    CLASS0F_ALPHA_CURVE(9);
    {
      const u32 role = kit::sext16(psp_load_u16(e() + CLASS0F_ELEMENT_INDEX));
      if (role == 0 || role == 2) {
        const f32 d = 100.0f / lifetime_f();
        const f32 theta = angle_radians(psp_load_u16(reg(R_S0) + MANAGED_CLASS0F_ANGLE));
        psp_store_float(e() + CLASS0F_ELEMENT_POSITION, psp_load_float(e() + CLASS0F_ELEMENT_POSITION) + mm::sin(theta) * d);
        psp_store_float(e() + CLASS0F_ELEMENT_POSITION + 8, psp_load_float(e() + CLASS0F_ELEMENT_POSITION + 8) + mm::cos(theta) * d);
      }
    }
    spin();
    advance(2);
  } else if (reg(R_V1) == M2) {
    CLASS0F_SIZE_CURVE(10);
    spin();
    psp_store_float(e() + CLASS0F_ELEMENT_POSITION + 4, psp_load_float(e() + CLASS0F_ELEMENT_POSITION + 4) + 60.0f / lifetime_f());
    camera_offset(10.0f * static_cast<f32>(kit::as_signed(reg(R_S1))));
    advance(1);
  } else if (reg(R_V1) == M3) {
    CLASS0F_SIZE_CURVE(11);
    spin();
    advance(1);
  } else if (reg(R_V1) == M4) {
    CLASS0F_SIZE_CURVE(12);
    CLASS0F_ALPHA_CURVE(13);
    advance(2);
  } else if (reg(R_V1) == M5 || reg(R_V1) == M6) {
    if (reg(R_V1) == M5) {
      for (u32 k = 0; k < 16; k += 4)
        psp_store_u32(e() + CLASS0F_ELEMENT_POSITION + k, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + k));
    }
    CLASS0F_SIZE_CURVE(14);
    CLASS0F_ALPHA_CURVE(15);
    camera_offset(20.0f - 5.0f * static_cast<f32>(kit::as_signed(reg(R_S1))));
    advance(2);
  }
place:
  {
    const u32 slot = psp_load_u32(e() + CLASS0F_ELEMENT_SLOT);
    if (slot != 0) {
      for (u32 k = 0; k < 12; k += 4) {
        psp_store_float(slot + MANAGED_SLOT_POSITION + k,
                        psp_load_float(e() + CLASS0F_ELEMENT_POSITION + k) + psp_load_float(sp() + UP_OFFSET + k));
      }
      psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
    }
  }
  goto next;
skip:
  advance(reg(R_S6));
next:
  reg(R_S1) = kit::sext16(kit::add(reg(R_S1), 1));
  if (kit::as_signed(reg(R_S1)) < kit::as_signed(reg(R_S5))) goto element;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c7ad80 class0f_relaunch_element: a0 the object, a1 the element; v0 = 1 when the element
// starts again this frame. Element 6 restarts at frame 1 with a new spin angle while the
// relaunch count is below the variant byte; elements 3 and 4 get a new delay. 16-byte frame:
// s0 (object) +0, s1 (element) +4, ra +12.
constexpr kit::frame_layout CLASS0F_RELAUNCH_ELEMENT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class0f_relaunch_element);
KIT_BODY(class0f_relaunch_element) {
  KIT_BEGIN(class0f_relaunch_element);
  KIT_FRAME_OPEN(CLASS0F_RELAUNCH_ELEMENT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S0) + MANAGED_CLASS0F_RELAUNCHES) >= psp_load_u8(reg(R_S0) + MANAGED_CLASS0F_VARIANT)) goto done;
  {
    const u32 role = kit::sext16(psp_load_u16(reg(R_S1) + CLASS0F_ELEMENT_INDEX));
    if (role == 3 || role == 4) {
      psp_store_u16(reg(R_S1) + CLASS0F_ELEMENT_FRAME, psp_load_u8(reg(R_S0) + MANAGED_CLASS0F_RELAUNCHES) == 0 ? kit::neg(14) : kit::neg(6));
      reg(R_V0) = 0;
      goto done;
    }
    if (role != 6) goto done;
  }
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(reg(R_S1) + CLASS0F_ELEMENT_SPIN, reg(R_V0));
  psp_store_u16(reg(R_S1) + CLASS0F_ELEMENT_FRAME, 1);
  psp_store_u8(reg(R_S0) + MANAGED_CLASS0F_RELAUNCHES, kit::add(psp_load_u8(reg(R_S0) + MANAGED_CLASS0F_RELAUNCHES), 1));
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

// The owner kinds' rows: a motion code of layer 0, the frame from which the joint applies, and
// the joint.
struct JointRow {
  u16 motion;
  f32 frame;
  u8 joint;
};
struct JointGroup {
  u8 kinds[6];
  u8 kind_count;
  JointRow rows[3];
  u8 row_count;
};
constexpr JointGroup JOINT_GROUPS[] = {
    {{1, 11, 37, 41, 42, 49}, 6, {{1054, 110.0f, 34}, {1051, 160.0f, 34}}, 2},
    {{17, 22, 47}, 3, {{1054, 110.0f, 34}, {1106, 110.0f, 34}}, 2},
    {{14, 26, 43, 44}, 4, {{1111, 112.0f, 34}, {1054, 110.0f, 34}, {1051, 160.0f, 34}}, 3},
    {{2, 36, 71}, 3, {{1032, 66.0f, 51}}, 1},
    {{15, 45}, 2, {{1105, 66.0f, 34}, {1054, 78.0f, 34}}, 2},
    {{7, 50}, 2, {{1007, 4.0f, 37}}, 1},
    {{40, 78}, 2, {{1040, 60.0f, 35}}, 1},
    {{51, 53, 84, 89}, 4, {{1052, 38.0f, 19}, {1059, 64.0f, 19}}, 2},
    {{52, 85}, 2, {{1086, 100.0f, 19}}, 1},
    {{54, 60, 64, 65}, 4, {{1032, 62.0f, 39}}, 1},
};

// The row of the owner's kind whose motion is the owner's, or null.
const JointRow* joint_row(u32 owner_kind, u32 motion) {
  for (const JointGroup& g : JOINT_GROUPS) {
    bool member = false;
    for (u32 k = 0; k < g.kind_count; ++k) member = member || g.kinds[k] == owner_kind;
    if (!member) continue;
    for (u32 r = 0; r < g.row_count; ++r) {
      if (g.rows[r].motion == motion) return &g.rows[r];
    }
    return nullptr;
  }
  return nullptr;
}

}  // namespace

// 0x09c7ae40 class0f_owner_effect_joint: a0 the object; v0 = the joint of the owner's kind and
// layer-0 motion once layer 0 has reached the row's frame, else -1. 16-byte frame: s0 (the
// row's joint) +0, ra +12.
constexpr kit::frame_layout CLASS0F_OWNER_EFFECT_JOINT_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class0f_owner_effect_joint);
KIT_BODY(class0f_owner_effect_joint) {
  KIT_BEGIN(class0f_owner_effect_joint);
  KIT_FRAME_OPEN(CLASS0F_OWNER_EFFECT_JOINT_FRAME);
  {
    const u32 owner = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_OWNER);
    const JointRow* row = joint_row(psp_load_u8(owner + GAME_ACTOR_KIND_BYTE), psp_load_u16(owner + GAME_ACTOR_MOTION_ID));
    reg(R_V0) = kit::neg(1);
    if (row == nullptr) goto done;
    reg(R_S0) = row->joint;
    reg(R_A0) = owner + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = row->frame;
  }
  KIT_CALL_NOADDR(1, eboot::animation_frame_reached_test);
  reg(R_V0) = reg(R_V0) != 0 ? reg(R_S0) : kit::neg(1);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
