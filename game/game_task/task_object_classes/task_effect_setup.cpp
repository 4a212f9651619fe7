// TaskEffect's set-up: the head that places the effect at its owner's joint, gives it its
// starting velocity and gravity, its main draw slot and its element records, then the kind's
// case from the game's table, and the common finish (the kind's row, the row word, a serial and
// the state). The cases run in the head's 384-byte frame with its case context (s0 the effect,
// s1 and s3 the element count, s2 element 0, s4 the owner, f20 2 pi, f21 65536). This source
// holds the head, the finish and the tumbling cases. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_effect.h"
#include "game_records/game_task/task_object_element.h"
#include "game_records/game_task/globals.h"
#include "game/game_task/task_object_classes/task_effect_setup_context.h"

namespace game::game_task {
namespace {

using effect_setup::radians;

u32& reg(int r) { return kit::reg(r); }

constexpr u32 SETUP_FLAGS = 0x200;
constexpr u32 KIND_COUNT = 42;
constexpr u32 NO_SLOT_FIRST = 36, NO_SLOT_LAST = 39;
constexpr u32 UNLOADED_KIND = 8;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 ANGLE_SCALE = std::bit_cast<f32>(0x47800000u);  // 65536.0
constexpr u32 TUMBLE_VARIANT = 1;

// 384 bytes: ra +44, s5..s0 +40..+20, f21 +16, f20 +12.
constexpr u32 FRAME = 384, RA_SLOT = 44, F21_SLOT = 16, F20_SLOT = 12;
constexpr u32 S_SLOTS[] = {20, 24, 28, 32, 36, 40};  // s0..s5

u32 owner_by_slot(u32 effect) { return task_forms::slot_owner(effect); }

// The kind's joint offset turned by the joint's axes and added to the position, then copied to
// the second position.
void joint_offset(u32 effect, u32 m) {
  const u32 row = JOINT_OFFSETS + 12 * psp_load_u8(effect + TASK_OBJECT_KIND);
  const f32 x = psp_load_float(row), y = psp_load_float(row + 4), z = psp_load_float(row + 8);
  for (u32 j = 0; j < 3; ++j) {
    const f32 t = x * psp_load_float(m + 4 * j) + y * psp_load_float(m + 16 + 4 * j) + z * psp_load_float(m + 32 + 4 * j);
    psp_store_float(effect + TASK_OBJECT_POSITION + 4 * j, psp_load_float(effect + TASK_OBJECT_POSITION + 4 * j) + t);
  }
  task_object_copy_words(effect + TASK_OBJECT_SECOND_POSITION, effect + TASK_OBJECT_POSITION, 4);
}

// The velocity (0, 0, speed) turned by the pitch, then by the yaw; its fourth word kept.
void launch_velocity(u32 effect) {
  const f32 p = radians(psp_load_u32(effect + TASK_OBJECT_ANGLE_X));
  const f32 q = radians(psp_load_u32(effect + TASK_OBJECT_ANGLE_Y));
  f32 x = psp_load_float(effect + TASK_OBJECT_VELOCITY), y = psp_load_float(effect + TASK_OBJECT_VELOCITY + 4);
  f32 z = psp_load_float(effect + TASK_OBJECT_VELOCITY + 8);
  const f32 cp = vec::vcos(p), sp = vec::vsin(p);
  const f32 py = cp * y - sp * z, pz = sp * y + cp * z;
  y = py;
  z = pz;
  const f32 cq = vec::vcos(q), sq = vec::vsin(q);
  const f32 qx = cq * x + sq * z, qz = cq * z - sq * x;
  x = qx;
  z = qz;
  psp_store_float(effect + TASK_OBJECT_VELOCITY, x);
  psp_store_float(effect + TASK_OBJECT_VELOCITY + 4, y);
  psp_store_float(effect + TASK_OBJECT_VELOCITY + 8, z);
}

void reset_element(u32 element, u32 index) {
  psp_store_u8(element + TASK_OBJECT_ELEMENT_MODE, index);
  for (u32 h = TASK_OBJECT_ELEMENT_COUNTER; h <= TASK_OBJECT_ELEMENT_STEP_3; h += 2) psp_store_u16(element + h, 0);
  for (u32 b = 0; b < 4; ++b) psp_store_u8(element + TASK_OBJECT_ELEMENT_FLAG_BYTES + b, 0);
  for (u32 i = 0; i < 3; ++i) psp_store_float(element + 4 * i, 1.0f);
  psp_store_float(element + 12, 0.0f);
}

}  // namespace

// 0x09b77d18 task_effect_setup: a0 effect. 0x09b780c8 is the element loop's head (s5 the
// element), 0x09b78130 the kind switch (a kind of 42 or more goes to the finish).
KIT_ENTRIES(task_effect_setup, inner(0x09b780c8), inner(0x09b78130));
KIT_BODY(task_effect_setup) {
  KIT_BEGIN(task_effect_setup);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  for (u32 i = 0; i < 6; ++i) kit::save(R_S0 + static_cast<int>(i), S_SLOTS[i]);
  psp_store_float(reg(R_SP) + F21_SLOT, guest_regs.f[21]);
  psp_store_float(reg(R_SP) + F20_SLOT, guest_regs.f[20]);
  reg(R_S0) = reg(R_A0);
  reg(R_S4) = owner_by_slot(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SETUP_FLAGS;
  KIT_CALL_NOADDR(1, task_object_set_flags192);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_STOP_REQUEST, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, task_forms::owner_u16(reg(R_S4), GAME_ACTOR_AREA));
  for (u32 b = TASK_EFFECT_STRIKES_LEFT; b <= TASK_EFFECT_STRIKE_RANDOM_B; ++b) psp_store_u8(reg(R_S0) + b, 0);
  psp_store_u16(reg(R_S0) + TASK_EFFECT_OWNER_JOINT_INDEX, psp_load_u16(reg(R_S0) + TASK_EFFECT_INITIAL_JOINT));
  psp_store_u16(reg(R_S0) + TASK_EFFECT_PHASE_COUNTER, 0);
  psp_store_u16(reg(R_S0) + TASK_EFFECT_INITIAL_JOINT, 0);
  psp_store_float(reg(R_S0) + TASK_OBJECT_VELOCITY, 0.0f);
  psp_store_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 4, 0.0f);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VELOCITY + 8, psp_load_u32(SPEEDS + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND)));
  if (psp_load_u8(reg(R_S0) + TASK_EFFECT_NO_JOINT_OFFSET) != 1) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + TASK_EFFECT_OWNER_JOINT_INDEX));
    KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
    joint_offset(reg(R_S0), reg(R_V0));
  }
  launch_velocity(reg(R_S0));
  psp_store_float(reg(R_S0) + TASK_OBJECT_ACCELERATION, 0.0f);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ACCELERATION + 4,
                psp_load_u32(TASK_EFFECT_SETUP_GRAVITIES + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND)));
  psp_store_float(reg(R_S0) + TASK_OBJECT_ACCELERATION + 8, 0.0f);
  psp_store_float(reg(R_S0) + TASK_OBJECT_ACCELERATION + 12, 0.0f);
  psp_store_u8(reg(R_S0) + TASK_EFFECT_NO_JOINT_OFFSET, 0);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    if (kind < NO_SLOT_FIRST || kind > NO_SLOT_LAST) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      KIT_CALL_NOADDR(3, task_slot_alloc);
      psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, reg(R_V0));
      if (reg(R_V0) != 0) {
        psp_store_u32(reg(R_V0) + TASK_SLOT_ROLE, 0);
        reg(R_S5) = reg(R_V0);
        reg(R_A0) = MAIN_SLOT_RECORD;
        KIT_CALL_NOADDR(4, eboot::vec3_bits_nonzero);
        if (reg(R_V0) != 0) {
          psp_store_u32(reg(R_S5) + TASK_SLOT_TARGET, reg(R_S0));
          task_object_copy_words(reg(R_S5) + TASK_SLOT_DRAW_RECORD, MAIN_SLOT_RECORD, 3);
        }
      }
    }
  }
  psp_store_u32(reg(R_S0) + TASK_EFFECT_SECOND_SLOT, 0);
  reg(R_S1) = kit::sext16(psp_load_u16(TASK_EFFECT_UPDATE_ELEMENT_COUNTS + 2 * psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND)));
  reg(R_S3) = reg(R_S1);
  reg(R_S5) = 0;
  for (;;) {
    KIT_LABEL(0x09b780c8);  // task_effect_setup_elements
    if (kit::as_signed(reg(R_S5)) >= kit::as_signed(reg(R_S1))) break;
    reset_element(kit::add(reg(R_S0), kit::add(TASK_EFFECT_ELEMENTS, kit::mul(reg(R_S5), TASK_OBJECT_ELEMENT_SIZE))),
                  reg(R_S5));
    reg(R_S5) = kit::add(reg(R_S5), 1);
  }
  guest_regs.f[20] = TWO_PI;
  guest_regs.f[21] = ANGLE_SCALE;
  KIT_LABEL(0x09b78130);  // task_effect_setup_kind_switch
  reg(R_S2) = kit::add(reg(R_S0), TASK_EFFECT_ELEMENTS);
  reg(R_V1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  if (reg(R_V1) >= KIND_COUNT) KIT_JUMP(task_effect_setup_finish::address);
  KIT_JUMP(psp_load_u32(TASK_EFFECT_SETUP_SETUP_CASES + 4 * reg(R_V1)));
  KIT_END();
}

// The tumbling steps on element 0 (s2) with the scale SCALE (element +12 cleared when CLEAR12):
// three random angles and three random steps of -128..127 (calls N1..N6).
#define SETUP_TUMBLE(N, SCALE, CLEAR12)                                                           \
  do {                                                                                            \
    for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_S2) + 4 * i, (SCALE));                     \
    if (CLEAR12) psp_store_float(reg(R_S2) + 12, 0.0f);                                           \
    TUMBLE_DRAW(N##1, psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_1, reg(R_V0)));         \
    TUMBLE_DRAW(N##2, psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_2, reg(R_V0)));         \
    TUMBLE_DRAW(N##3, psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE, reg(R_V0)));           \
    TUMBLE_DRAW(N##4, psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_1, kit::sub(reg(R_V0) & 0xFF, 128))); \
    TUMBLE_DRAW(N##5, psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_2, kit::sub(reg(R_V0) & 0xFF, 128))); \
    TUMBLE_DRAW(N##6, psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_3, kit::sub(reg(R_V0) & 0xFF, 128))); \
  } while (0)
#define TUMBLE_DRAW(N, STORE)  \
  do {                         \
    TASK_EFFECT_RANDOM(N);     \
    STORE;                     \
  } while (0)

// 0x09b78f90 effect_setup_tumble_variant: variant 1 halves the gravity; then 0x09b78fb4
// (effect_setup_tumble_2: the scale 2.0 in v0) and 0x09b78fb8 (effect_setup_tumble: the steps
// with the scale in v0).
KIT_ENTRIES(effect_setup_tumble_variant, inner(0x09b78fb4), inner(0x09b78fb8));
KIT_BODY(effect_setup_tumble_variant) {
  KIT_BEGIN(effect_setup_tumble_variant);
  if (psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT) == TUMBLE_VARIANT) {
    psp_store_float(reg(R_S0) + TASK_OBJECT_ACCELERATION + 4, psp_load_float(reg(R_S0) + TASK_OBJECT_ACCELERATION + 4) * 0.5f);
  }
  KIT_LABEL(0x09b78fb4);  // effect_setup_tumble_2
  reg(R_V0) = std::bit_cast<u32>(2.0f);
  KIT_LABEL(0x09b78fb8);  // effect_setup_tumble
  SETUP_TUMBLE(1, std::bit_cast<f32>(reg(R_V0)), true);
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

// 0x09b79080 effect_setup_tumble_1_5: the steps with the scale 1.5.
KIT_BODY(effect_setup_tumble_1_5) {
  KIT_BEGIN(effect_setup_tumble_1_5);
  SETUP_TUMBLE(1, 1.5f, true);
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

// 0x09b7914c effect_setup_tumble_5: the steps with the scale 5.0, element +12 kept.
KIT_BODY(effect_setup_tumble_5) {
  KIT_BEGIN(effect_setup_tumble_5);
  SETUP_TUMBLE(1, 5.0f, false);
  TASK_EFFECT_SETUP_TO_FINISH();
  KIT_END();
}

// 0x09b791f0 effect_setup_tumble_3: the steps with the scale 3.0, then on into the finish
// 0x09b792b8 (v1 = the kind byte), 0x09b792bc (task_effect_setup_finish, v1 = the kind): the
// kind's row but for kind 8, the row word, a serial and the set-up's state; 0x09b79348 reloads
// ra and 0x09b7934c restores the head's frame and returns.
KIT_ENTRIES(effect_setup_tumble_3, inner(0x09b792b8), inner(0x09b792bc), inner(0x09b79348), inner(0x09b7934c));
KIT_BODY(effect_setup_tumble_3) {
  KIT_BEGIN(effect_setup_tumble_3);
  SETUP_TUMBLE(1, 3.0f, true);
  KIT_LABEL(0x09b792b8);  // task_effect_setup_finish_load_kind
  reg(R_V1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  KIT_LABEL(0x09b792bc);  // task_effect_setup_finish
  if (reg(R_V1) != UNLOADED_KIND) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
    KIT_CALL_NOADDR(7, task_effect_load_kind_record);
  }
  task_forms::take_row_word(reg(R_S0), TASK_EFFECT_SETUP_ROW_WORDS);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, task_object_take_serial);
  TASK_OBJECT_STATE_IF_SET(9, SETUP_STATE);
  KIT_LABEL(0x09b79348);  // task_effect_setup_return_ra
  kit::restore(R_RA, RA_SLOT);
  KIT_LABEL(0x09b7934c);  // task_effect_setup_return
  for (u32 i = 0; i < 6; ++i) kit::restore(R_S0 + static_cast<int>(i), S_SLOTS[i]);
  guest_regs.f[21] = psp_load_float(reg(R_SP) + F21_SLOT);
  guest_regs.f[20] = psp_load_float(reg(R_SP) + F20_SLOT);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
