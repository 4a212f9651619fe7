// The sprite pieces' (class 0x10) set-up, which plays some kinds' spawn sound and gives every
// element of the kind a slot and its kind's start values; its sound by kind; the spin rate;
// the release and the deleting destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/class10.h"
#include "game/game_sub/object_classes_1/slot_runs.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class10;

constexpr u32 SPAWN_CASE_KINDS = 9;
constexpr u32 SOUND_FLAGS = 96;
constexpr f32 THOUSANDTH = std::bit_cast<f32>(0x3A83126Fu);
constexpr f32 FALL = std::bit_cast<f32>(0xBF4CCCCDu);  // -0.8

// The set-up's frame (64 bytes): the state record copy +0, the joint point +16, s0 (object)
// +32, s1 (element) +36, s2 (index) +40, s3 (count) +44, ra +60.
constexpr u32 SU_FRAME = 64, SU_STATE = 0, SU_POINT = 16;

u32 object() { return kit::reg(R_S0); }
u32 e() { return kit::reg(R_S1); }
u32 index() { return kit::reg(R_S2); }
f32 size() { return psp_load_float(object() + MANAGED_OBJECT_SIZE); }
// 0.5 x (0.001 x (r & 1023)) + 0.5.
f32 factor(u32 r) { return 0.5f * (THOUSANDTH * static_cast<f32>(r & 1023)) + 0.5f; }
void put16(u32 field, u32 value) { psp_store_u16(e() + field, value); }

}  // namespace

#define CLASS10_SLOT_WORD(I) (::game::game_sub::class10::element_at(kit::reg(R_S0), (I)) + CLASS10_ELEMENT_SLOT)

// 0x09c7ce40 class10_setup: a0 the object. The started state, age 0, the kind's spawn case,
// then for each element a slot of table B (tag 16), the kind's element case and the object's
// position; an owned object whose owner is being released gets the released state.
constexpr kit::frame_layout CLASS10_SETUP_FRAME{SU_FRAME, {{R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}, {R_RA, 60}}};
KIT_ENTRIES(class10_setup, inner(0x09c7cef8), inner(0x09c7cf0c), inner(0x09c7cf5c), inner(0x09c7cf64),
            inner(0x09c7cff0), inner(0x09c7d038), inner(0x09c7d06c), inner(0x09c7d104), inner(0x09c7d124),
            inner(0x09c7d178), inner(0x09c7d1e4), inner(0x09c7d250), inner(0x09c7d2bc), inner(0x09c7d310),
            inner(0x09c7d354));
KIT_BODY(class10_setup) {
  KIT_BEGIN(class10_setup);
  KIT_FRAME_OPEN(CLASS10_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  MANAGED_STATE_SET(1, object(), CLASS10_SETUP_STATE_STARTED, reg(R_SP) + SU_STATE);
  psp_store_u16(object() + MANAGED_CLASS10_AGE, 0);
  reg(R_S3) = element_count(object());
  reg(R_S1) = element_at(object(), 0);
  if (kind(object()) < SPAWN_CASE_KINDS) KIT_JUMP(psp_load_u32(CLASS10_SETUP_SPAWN_CASES + 4 * kind(object())));
  goto elements;

  KIT_LABEL(0x09c7cef8);  // the sound at the object
  reg(R_A0) = object();
  reg(R_A1) = object() + MANAGED_OBJECT_POSITION;
  KIT_CALL_NOADDR(2, class10_play_sound);
  goto elements;

  KIT_LABEL(0x09c7cf0c);  // the sound at the joint
  if ((psp_load_u32(object() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) == 0 &&
      psp_load_u8(object() + MANAGED_CLASS10_JOINT) != MANAGED_CLASS10_NO_JOINT) {
    reg(R_A0) = psp_load_u32(object() + MANAGED_OBJECT_OWNER);
    reg(R_A1) = reg(R_SP) + SU_POINT;
    reg(R_A2) = psp_load_u8(object() + MANAGED_CLASS10_JOINT);
    KIT_CALL_NOADDR(3, eboot::model_joint_position_get);
    reg(R_A0) = object();
    reg(R_A1) = reg(R_SP) + SU_POINT;
    KIT_CALL_NOADDR(4, class10_play_sound);
  }
  goto elements;

  KIT_LABEL(0x09c7cf5c);  // no elements at all
  goto done;

  KIT_LABEL(0x09c7cf64);  // no spawn step
elements:
  if (kit::as_signed(reg(R_S3)) < 1) goto finish;
  reg(R_S2) = 0;
element:
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_CLASS10_CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(5, managed_slots_alloc);
  psp_store_u32(e() + CLASS10_ELEMENT_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, index());
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = object();
    KIT_CALL_NOADDR(6, managed_slot_set_owner);
  }
  if (kind(object()) < MANAGED_CLASS10_KINDS) KIT_JUMP(psp_load_u32(ELEMENT_CASES + 4 * kind(object())));
  goto position;

  KIT_LABEL(0x09c7cff0);  // a falling piece
  put16(CLASS10_ELEMENT_VARIANT, index());
  if ((psp_load_u8(object() + MANAGED_CLASS10_FLAGS) & MANAGED_CLASS10_MODE_0) != 0) {
    put16(CLASS10_ELEMENT_TIMER, 0);
  } else {
    KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    put16(CLASS10_ELEMENT_TIMER, kit::sub(kit::neg(reg(R_V0) & 7), 10));
  }
  psp_store_float(e() + CLASS10_ELEMENT_SCALE, size());
  psp_store_float(e() + CLASS10_ELEMENT_RISE, FALL);
  goto position;

  KIT_LABEL(0x09c7d038);  // one after the other, opaque, random spin
  put16(CLASS10_ELEMENT_TIMER, kit::neg(index()));
  put16(CLASS10_ELEMENT_VARIANT, 0);
  put16(CLASS10_ELEMENT_ALPHA, 255);
  psp_store_float(e() + CLASS10_ELEMENT_SCALE, size());
  KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put16(CLASS10_ELEMENT_SPIN, reg(R_V0));
  goto position;

  KIT_LABEL(0x09c7d06c);  // three spread around the heading, the rest random
  if (kit::as_signed(index()) < 3) {
    put16(CLASS10_ELEMENT_VARIANT, 0);
    put16(CLASS10_ELEMENT_TIMER, kit::neg(index()));
    psp_store_float(e() + CLASS10_ELEMENT_SCALE, size());
    KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    put16(CLASS10_ELEMENT_SPIN, kit::add(kit::add((reg(R_V0) & 0xFFFF) / 3, kit::mul(10922, index())),
                           kit::sext16(psp_load_u16(object() + MANAGED_CLASS10_HEADING))));
  } else {
    put16(CLASS10_ELEMENT_VARIANT, 1);
    put16(CLASS10_ELEMENT_TIMER, 0);
    psp_store_float(e() + CLASS10_ELEMENT_SCALE, size());
    KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    put16(CLASS10_ELEMENT_SPIN, reg(R_V0));
  }
  put16(CLASS10_ELEMENT_ALPHA, 255);
  goto position;

  KIT_LABEL(0x09c7d104);  // all at once, the first opaque
  put16(CLASS10_ELEMENT_TIMER, 0);
  put16(CLASS10_ELEMENT_VARIANT, index());
  if (index() == 0) put16(CLASS10_ELEMENT_ALPHA, 255);
  psp_store_float(e() + CLASS10_ELEMENT_SCALE, size());
  goto position;

  KIT_LABEL(0x09c7d124);  // four frames apart, random size
  put16(CLASS10_ELEMENT_VARIANT, index());
  put16(CLASS10_ELEMENT_TIMER, kit::sub(kit::mul(index(), kit::neg(4)), 10));
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS10_ELEMENT_SCALE, factor(reg(R_V0)) * size());
  put16(CLASS10_ELEMENT_FRAME, 0);
  goto position;

  KIT_LABEL(0x09c7d178);  // twelve frames apart, random variant and size
  KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put16(CLASS10_ELEMENT_VARIANT, reg(R_V0) & 7);
  put16(CLASS10_ELEMENT_TIMER, kit::sub(kit::mul(index(), kit::neg(12)), 10));
  KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS10_ELEMENT_SCALE, factor(reg(R_V0)) * size());
  goto position;

  KIT_LABEL(0x09c7d1e4);  // ten frames apart, random variant and size
  KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put16(CLASS10_ELEMENT_VARIANT, reg(R_V0) & 7);
  put16(CLASS10_ELEMENT_TIMER, kit::mul(index(), kit::neg(10)));
  KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS10_ELEMENT_SCALE, factor(reg(R_V0)) * size());
  goto position;

  KIT_LABEL(0x09c7d250);  // the variant byte's frames apart, random variant and size
  KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put16(CLASS10_ELEMENT_VARIANT, reg(R_V0) & 7);
  put16(CLASS10_ELEMENT_TIMER, kit::mul(kit::neg(psp_load_u8(object() + MANAGED_CLASS10_VARIANT)), index()));
  KIT_CALL_NOADDR_WITH(17, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS10_ELEMENT_SCALE, factor(reg(R_V0)) * size());
  goto position;

  KIT_LABEL(0x09c7d2bc);  // random frame and spin, delayed by the variant byte, opaque
  put16(CLASS10_ELEMENT_VARIANT, index());
  KIT_CALL_NOADDR_WITH(18, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put16(CLASS10_ELEMENT_FRAME, reg(R_V0) & 3);
  KIT_CALL_NOADDR_WITH(19, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put16(CLASS10_ELEMENT_SPIN, reg(R_V0));
  put16(CLASS10_ELEMENT_TIMER, kit::neg(psp_load_u8(object() + MANAGED_CLASS10_VARIANT)));
  psp_store_float(e() + CLASS10_ELEMENT_SCALE, size());
  put16(CLASS10_ELEMENT_ALPHA, 255);
  goto position;

  KIT_LABEL(0x09c7d310);  // all at once, random size
  put16(CLASS10_ELEMENT_VARIANT, index());
  put16(CLASS10_ELEMENT_TIMER, 0);
  KIT_CALL_NOADDR_WITH(20, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS10_ELEMENT_SCALE, factor(reg(R_V0)) * size());
  put16(CLASS10_ELEMENT_FRAME, 0);
  goto position;

  KIT_LABEL(0x09c7d354);  // no element case
position:
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(e() + CLASS10_ELEMENT_VECTOR + k, psp_load_u32(object() + MANAGED_OBJECT_POSITION + k));
  reg(R_S2) = kit::add(reg(R_S2), 1);
  reg(R_S1) = kit::add(reg(R_S1), CLASS10_ELEMENT_SIZE);
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S3))) goto element;
finish:
  if (psp_load_u32(object() + MANAGED_OBJECT_OWNER) != 0 &&
      (psp_load_u32(object() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    MANAGED_STATE_SET(21, object(), STATE_RELEASED, reg(R_SP) + SU_STATE);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c7ee98 class10_release: a0 the object; every element's slot goes back to the manager (the
// elements keep the addresses) and the object is killed. 16-byte frame: s0 (object) +0, s1
// (index) +4, s2 (count) +8, ra +12.
KIT_ENTRIES(class10_release);
KIT_BODY(class10_release) {
  KIT_BEGIN(class10_release);
  SLOT_RUN_RELEASE_COUNTED(element_count(kit::reg(R_A0)), CLASS10_SLOT_WORD);
  KIT_END();
}

// 0x09c7ef30 class10_spin_step: a0 the object (not read), a1 the element's variant; v0 the spin
// of one frame by the variant's bits 1-2.
KIT_BODY(class10_spin_step) {
  KIT_ENTER(class10_spin_step);
  {
    const u32 rates[] = {273, kit::neg(272), 137, kit::neg(136)};
    reg(R_V0) = rates[(reg(R_A1) & 6) >> 1];
  }
  KIT_RETURN();
}

// 0x09c7ef70 class10_play_sound: a0 the object, a1 the position; the kind's sound when the
// object's sound switch is on. 32-byte frame: the request's stack words +0..+8, s0 (object)
// +16, ra +28.
constexpr kit::frame_layout CLASS10_PLAY_SOUND_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(class10_play_sound);
KIT_BODY(class10_play_sound) {
  KIT_BEGIN(class10_play_sound);
  KIT_FRAME_OPEN(CLASS10_PLAY_SOUND_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(object() + MANAGED_CLASS10_SOUND_ON) == 0) goto done;
  {
    const u32 k = kind(object());
    const u32 mode = psp_load_u8(object() + MANAGED_CLASS10_FLAGS) & MANAGED_CLASS10_MODE_MASK;
    u32 id = 0;
    if (k == 8) {
      id = 149;
    } else if (k == 6) {
      id = 99;
    } else if (k == 2 || k == 5) {
      if (psp_load_u8(object() + MANAGED_CLASS10_VARIANT) == 1 && mode == 0) id = 100;
      if (psp_load_u8(object() + MANAGED_CLASS10_VARIANT) == 1 && mode == MANAGED_CLASS10_MODE_3) id = 101;
    } else if (k == 0 || k == 16) {
      const f32 g = psp_load_float(CLASS10_SIZE_TABLE + 4 * (psp_load_u8(object() + MANAGED_CLASS10_FLAGS) & MANAGED_CLASS10_SIZE_INDEX_MASK));
      if (g <= 0.5f) {  // ordered: not a number counts as above
        id = 110;
      } else if (mode == MANAGED_CLASS10_MODE_3) {
        id = 111;
      } else if (mode == 0) {
        id = 110;
      }
    }
    if (id == 0) goto done;
    reg(R_T2) = reg(R_A1);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = id;
  }
  reg(R_A3) = 0;
  reg(R_T0) = SOUND_FLAGS;
  reg(R_T1) = psp_load_u32(object() + MANAGED_OBJECT_ID) >> 24;
  reg(R_T3) = 1;
  psp_store_u32(reg(R_SP), 0);
  psp_store_u32(reg(R_SP) + 4, 0);
  psp_store_u32(reg(R_SP) + 8, 0);
  KIT_CALL_NOADDR(1, eboot::sound_effect_request_at);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c7f220 class10_destroy (virtual +8): a0 the object or 0, a1 the flag; v0 the object.
KIT_ENTRIES(class10_destroy);
KIT_BODY(class10_destroy) {
  KIT_BEGIN(class10_destroy);
  MANAGED_CLASS_DESTRUCT(CLASS10_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
