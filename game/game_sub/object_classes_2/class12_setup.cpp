// The class-0x12 effect's set-up of the shared variants: the placement on the owner's joint or
// the orientation by two angles, a draw slot and start values per element (the element blocks
// are entered through the overlay's variant table), the first update and the handler records.
// One guest body: every block runs in the set-up's frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/class12.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 JITTER_UP = std::bit_cast<f32>(0x3BA3D70Au);      // 0.005
constexpr f32 JITTER_ACROSS = std::bit_cast<f32>(0x3C23D70Au);  // 0.01
// The offset of the joint placement, in the joint's frame turned half a turn.
constexpr f32 JOINT_OFFSET[3] = {-10.0f, -15.0f, 87.0f};

// The frame (256 bytes; the guest gives no layout, so this one is ours): the joint matrix copy
// +16, the handler record copy +80, f20..f26 +96..+120, s0..s6 +128..+152, ra +156.
constexpr u32 FRAME = 256, SP_MATRIX = 16, SP_RECORD = 80, SP_F20 = 96, SP_S0 = 128, SP_RA = 156;

u32 sp() { return kit::reg(R_SP); }
u32 o() { return kit::reg(R_S4); }
u32 e() { return kit::reg(R_S1); }
u32 index() { return kit::reg(R_S3); }
u32 variant() { return psp_load_u8(o() + MANAGED_OBJECT_VARIANT); }
void set16(u32 field, u32 v) { psp_store_u16(e() + field, v); }
f32 centred(u32 r) { return static_cast<f32>(kit::as_signed(kit::sub(r & 0x3FF, 512))); }
f32 radians(u32 half) {
  return (((static_cast<f32>(kit::as_signed(kit::sext16(half))) * 360.0f) / 65536.0f) / 360.0f) * TWO_PI;
}
void base_at_object() {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(e() + CLASS12_ELEMENT_BASE + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
}
// Block 3's form: the random value scaled into -0.75 .. 0.75 and truncated.
u32 scaled_form(u32 r) {
  return kit::trunc_w(((freg(25) * static_cast<f32>(kit::as_signed(r & 0xFFFF))) / freg(24) - freg(23)) / freg(22));
}

}  // namespace

// 0x09c85d80 class12_setup_elements: a0 the object. The object stays in s4, the element count
// in s6, the element number in s3, the element in s1 and the last even element's random value
// in s2; f20..f26 hold 0.005, 0.01, 20, 15, 65535, 30 and 1.
constexpr kit::frame_layout CLASS12_SETUP_ELEMENTS_FRAME{FRAME, {
    {R_RA, SP_RA}, {R_S0, SP_S0}, {R_S1, SP_S0 + 4}, {R_S2, SP_S0 + 8}, {R_S3, SP_S0 + 12}, {R_S4, SP_S0 + 16},
    {R_S5, SP_S0 + 20}, {R_S6, SP_S0 + 24}, {kit::float_reg(20), SP_F20}, {kit::float_reg(21), SP_F20 + 4},
    {kit::float_reg(22), SP_F20 + 8}, {kit::float_reg(23), SP_F20 + 12}, {kit::float_reg(24), SP_F20 + 16},
    {kit::float_reg(25), SP_F20 + 20}, {kit::float_reg(26), SP_F20 + 24}}};
KIT_ENTRIES(class12_setup_elements, inner(0x09c86104), inner(0x09c86160), inner(0x09c8616c), inner(0x09c86234),
            inner(0x09c862b8), inner(0x09c86340), inner(0x09c863a4), inner(0x09c863d4), inner(0x09c864ec),
            inner(0x09c86584), inner(0x09c86678), inner(0x09c8667c), inner(0x09c86690));
KIT_BODY(class12_setup_elements) {
  KIT_BEGIN(class12_setup_elements);
  KIT_FRAME_OPEN(CLASS12_SETUP_ELEMENTS_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S1) = o() + MANAGED_CLASS12_ELEMENTS;
  reg(R_S6) = kit::sext16(psp_load_u16(CLASS12_ELEMENT_COUNTS + 2 * variant()));
  {
    const u32 v = variant();
    // The joint placement reads the owner unchecked; an object without one stays where it is.
    if ((v == 0 || v == 1 || v == 5 || v == 6) && psp_load_u32(o() + MANAGED_OBJECT_OWNER) != 0) {
      reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
      reg(R_A1) = kit::sext16(psp_load_u16(o() + MANAGED_CLASS12_JOINT));
      KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
      mm::mat4 t = mm::load(reg(R_V0));
      for (u32 k = 0; k < 3; ++k) psp_store_float(o() + MANAGED_OBJECT_POSITION + 4 * k, t.at(3, k));
      const f32 c = mm::cos(PI), s = mm::sin(PI);
      for (u32 k = 0; k < 3; ++k) {
        const f32 x = t.at(0, k), z = t.at(2, k);
        t.at(0, k) = c * x - s * z;
        t.at(2, k) = s * x + c * z;
      }
      for (u32 k = 0; k < 3; ++k) {
        const f32 off = (JOINT_OFFSET[0] * t.at(0, k) + JOINT_OFFSET[1] * t.at(1, k)) + JOINT_OFFSET[2] * t.at(2, k);
        psp_store_float(o() + MANAGED_OBJECT_POSITION + 4 * k, psp_load_float(o() + MANAGED_OBJECT_POSITION + 4 * k) + off);
      }
      mm::store(sp() + SP_MATRIX, t);
      for (u32 k = 0; k < 64; k += 4) psp_store_u32(o() + MANAGED_CLASS12_MATRIX + k, psp_load_u32(sp() + SP_MATRIX + k));
    } else if (v == 10 || v == 11) {
      const mm::mat4 m = mm::rotate3(mm::rotate3(mm::identity(), mm::rot_x(radians(psp_load_u16(o() + MANAGED_CLASS12_COUNTER)))),
                                     mm::rot_y(radians(psp_load_u16(o() + MANAGED_CLASS12_JOINT))));
      mm::store(o() + MANAGED_CLASS12_MATRIX, m);
    }
  }
  psp_store_u16(o() + MANAGED_CLASS12_COUNTER, 0);
  reg(R_S3) = 0;
  if (kit::as_signed(reg(R_S6)) < 1) goto finish;
  // Room for eight elements: a larger count from the tables would run past the object.
  if (kit::as_signed(reg(R_S6)) > kit::as_signed(MANAGED_CLASS12_MAX_ELEMENTS)) reg(R_S6) = MANAGED_CLASS12_MAX_ELEMENTS;
  freg(20) = JITTER_UP;
  freg(21) = JITTER_ACROSS;
  freg(22) = 20.0f;
  freg(23) = 15.0f;
  freg(24) = 65535.0f;
  freg(25) = 30.0f;
  freg(26) = 1.0f;

  KIT_LABEL(0x09c86104);  // the element's draw slot, then its block
slot:
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_CLASS12_CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(2, managed_slots_alloc);
  psp_store_u32(e() + CLASS12_ELEMENT_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, index() & 0xFF);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(3, managed_slot_set_owner);
  }
  if (variant() < MANAGED_CLASS12_VARIANTS) KIT_JUMP(psp_load_u32(ELEMENT_BLOCKS + 4 * variant()));
  goto next;

  KIT_LABEL(0x09c86160);  // block 1: form i, at once
  set16(CLASS12_ELEMENT_FORM, index());
  set16(CLASS12_ELEMENT_TIMER, 0);
  goto next;

  KIT_LABEL(0x09c8616c);  // block 2: pairs sharing a random angle, the even one sized
  set16(CLASS12_ELEMENT_FORM, index() & 1);
  if ((index() & 1) == 0) {
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    set16(CLASS12_ELEMENT_ANGLE, reg(R_V0));
    reg(R_S2) = psp_load_u16(e() + CLASS12_ELEMENT_ANGLE);
    {
      const f32 length = psp_load_float(PAIR_LENGTHS + 4 * kit::as_signed(kit::sra(index(), 1))) *
                         psp_load_float(o() + MANAGED_CLASS12_SPREAD);
      for (u32 k = 0; k < 3; ++k) psp_store_float(e() + CLASS12_ELEMENT_SCALE + 4 * k, length);
    }
  } else {
    set16(CLASS12_ELEMENT_ANGLE, reg(R_S2));
  }
  set16(CLASS12_ELEMENT_TIMER, kit::neg(4));
  psp_store_float(e() + CLASS12_ELEMENT_LEVEL, freg(26));
  set16(CLASS12_ELEMENT_SHEET, index() == 2 ? 1 : (index() == 4 ? 3 : kit::neg(1)));
  goto next;

  KIT_LABEL(0x09c86234);  // block 3: a random form and angle, three frames apart
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set16(CLASS12_ELEMENT_FORM, scaled_form(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set16(CLASS12_ELEMENT_ANGLE, reg(R_V0));
  set16(CLASS12_ELEMENT_TIMER, kit::sub(kit::neg(kit::mul(3, index())), 4));
  goto next;

  KIT_LABEL(0x09c862b8);  // block 4: as block 3, delayed by the parameter
  KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set16(CLASS12_ELEMENT_FORM, scaled_form(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set16(CLASS12_ELEMENT_ANGLE, reg(R_V0));
  set16(CLASS12_ELEMENT_TIMER, kit::sub(kit::neg(psp_load_u8(o() + MANAGED_CLASS12_PARAM43)), kit::mul(3, index())));
  goto next;

  KIT_LABEL(0x09c86340);  // block 5: form i; element 4 a frame late, 2 and 4 at random angles
  set16(CLASS12_ELEMENT_FORM, index());
  if (index() == 4) {
    set16(CLASS12_ELEMENT_TIMER, kit::neg(1));
    KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    set16(CLASS12_ELEMENT_ANGLE, reg(R_V0));
  } else {
    set16(CLASS12_ELEMENT_TIMER, 0);
    if (index() == 2) {
      KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      set16(CLASS12_ELEMENT_ANGLE, reg(R_V0));
    } else {
      set16(CLASS12_ELEMENT_ANGLE, 0);
    }
  }
  goto next;

  KIT_LABEL(0x09c863a4);  // block 6: form i at a random angle, two frames apart
  set16(CLASS12_ELEMENT_FORM, index());
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set16(CLASS12_ELEMENT_ANGLE, reg(R_V0));
  set16(CLASS12_ELEMENT_TIMER, kit::sub(kit::neg(kit::mul(2, index())), 5));
  goto next;

  KIT_LABEL(0x09c863d4);  // block 7: element 0 on the object at once, the others jittered
  if (index() == 0) {
    set16(CLASS12_ELEMENT_FORM, 0);
    set16(CLASS12_ELEMENT_ANGLE, 0);
    set16(CLASS12_ELEMENT_TIMER, 0);
    base_at_object();
    goto next;
  }
  set16(CLASS12_ELEMENT_FORM, index());
  goto jitter;

  KIT_LABEL(0x09c864ec);  // block 8: timers from the table, on the object
  set16(CLASS12_ELEMENT_TIMER, psp_load_u16(START_TIMERS + 2 * index()));
  base_at_object();
  if (index() == 0 || index() == 1) {
    set16(CLASS12_ELEMENT_FORM, index());
    set16(CLASS12_ELEMENT_ANGLE, 0);
  } else {
    set16(CLASS12_ELEMENT_FORM, 2);
    KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    set16(CLASS12_ELEMENT_ANGLE, reg(R_V0));
  }
  goto next;

  KIT_LABEL(0x09c86584);  // block 9: form i + 1, spinning, jittered around the object
  set16(CLASS12_ELEMENT_FORM, kit::add(index(), 1));
jitter:
  KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set16(CLASS12_ELEMENT_ANGLE, reg(R_V0));
  KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  set16(CLASS12_ELEMENT_ANGLE_STEP, kit::sub(reg(R_V0) & 0x1FF, 256));
  set16(CLASS12_ELEMENT_TIMER, kit::sub(kit::neg(kit::mul(5, kit::sub(index(), 1))), 6));
  KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS12_ELEMENT_BASE, psp_load_float(o() + MANAGED_OBJECT_POSITION) + centred(reg(R_V0)) * freg(21));
  KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS12_ELEMENT_BASE + 4, psp_load_float(o() + MANAGED_OBJECT_POSITION + 4) + centred(reg(R_V0)) * freg(20));
  KIT_CALL_NOADDR_WITH(17, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_float(e() + CLASS12_ELEMENT_BASE + 8, psp_load_float(o() + MANAGED_OBJECT_POSITION + 8) + centred(reg(R_V0)) * freg(21));

  KIT_LABEL(0x09c86678);  // the next element
next:
  reg(R_S3) = kit::sext16(kit::add(index(), 1));
  KIT_LABEL(0x09c8667c);  // the loop test
  reg(R_S1) = kit::add(reg(R_S1), CLASS12_ELEMENT_SIZE);
  if (kit::as_signed(index()) < kit::as_signed(reg(R_S6))) goto slot;

  KIT_LABEL(0x09c86690);  // the first update, the handler records, the return
finish:
  reg(R_A0) = o();
  KIT_CALL_NOADDR(18, class12_update);
  MANAGED_STATE_SET(19, o(), CLASS12_SETUP_STATE_RUN, sp() + SP_RECORD);
  MANAGED_RECORD_SET(20, o(), HANDLER_A_RECORD, sp() + SP_RECORD, MANAGED_CLASS12_HANDLER_A);
  MANAGED_RECORD_SET(21, o(), HANDLER_B_RECORD, sp() + SP_RECORD, MANAGED_CLASS12_HANDLER_B);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
