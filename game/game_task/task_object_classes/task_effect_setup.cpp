// TaskEffect's set-up: the head that places the effect at its owner's joint, gives it its
// starting velocity and gravity, its main draw slot and its element records, then the kind's
// case from the game's table, and the common finish (the kind's row, the row word, a serial and
// the state). One guest routine in a 384-byte frame: the cases are entries of it reached through
// the kind table, and they work on its case context (s0 the effect, s1 and s3 the element count,
// s2 element 0, s4 the owner from the slot list, f20 2 pi, f21 65536). The cases tie the effect
// to its owner or the ground, take the second draw slot and spin the elements, or tumble
// element 0. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/game_task/task_effect.h"
#include "game_records/game_task/task_object_element.h"
#include "game_records/game_task/globals.h"
#include "game/game_task/task_object_classes/task_effect_setup_context.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using effect_setup::element;
using effect_setup::radians;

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
  const f32 x = psp_load_float(row), y = psp_load_float(row + VEC4_Y), z = psp_load_float(row + VEC4_Z);
  for (u32 j = 0; j < 3; ++j) {
    const f32 t = x * psp_load_float(m + 4 * j) + y * psp_load_float(m + MATRIX4_ROW_1 + 4 * j) + z * psp_load_float(m + MATRIX4_ROW_2 + 4 * j);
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
  psp_store_float(element + TASK_OBJECT_ELEMENT_VALUES + 4 * 3, 0.0f);
}

constexpr u32 JOINT_SPIN_STEP = 1820, FOLLOW_STEP = 4096, GROUND_SPIN_STEP = 1820;
constexpr u32 PLAYER_VARIANT_A = 12, PLAYER_VARIANT_B = 13;
constexpr u32 PLAYER_START = 0xFFF2, STRIKE_START = 0xFFF9;  // element 0 counters -14, -7

// The pitch and relative-yaw turns of an attached effect, against the yaw of OWNER.
void joint_turns(u32 effect, u32 owner) {
  psp_store_u8(effect + TASK_EFFECT_JOINT_PITCH_TURNS, kit::sra(psp_load_u32(effect + TASK_OBJECT_ANGLE_X), 8));
  psp_store_u8(effect + TASK_EFFECT_JOINT_YAW_TURNS,
               kit::sra(kit::sub(psp_load_u32(effect + TASK_OBJECT_ANGLE_Y), psp_load_u32(owner + GAME_ACTOR_YAW)), 8));
  psp_store_u16(effect + TASK_EFFECT_OWNER_MOTION,
                psp_load_u16(psp_load_u32(effect + TASK_OBJECT_OWNER) + GAME_ACTOR_MOTION_ID));
}

void element_scale(u32 el, f32 s) {
  for (u32 i = 0; i < 3; ++i) psp_store_float(el + TASK_OBJECT_ELEMENT_VALUES + 4 * i, s);
}

constexpr u32 SPIN_STEP = 6554, HALVED_SPIN_STEP = 3277, SLOW_SPIN_STEP = 4369;
constexpr u32 FAR_ANGLE = 0xC000;
constexpr u32 SOUND_28 = 28, SOUND_VARIANT_1 = 39, SOUND_OTHER = 24, SOUND_HEIGHT = 55;
constexpr f32 FORWARD_STEP = 10.0f;

// The offset (x, 0 or y, z) turned by the yaw and added to the position x, y, z.
void move_by_yaw(u32 effect, f32 x, f32 y, f32 z) {
  const f32 q = radians(psp_load_u32(effect + TASK_OBJECT_ANGLE_Y));
  const f32 c = vec::vcos(q), s = vec::vsin(q);
  const f32 tx = c * x + s * z, tz = c * z - s * x;
  psp_store_float(effect + TASK_OBJECT_POSITION, psp_load_float(effect + TASK_OBJECT_POSITION) + tx);
  psp_store_float(effect + TASK_OBJECT_POSITION + 4, psp_load_float(effect + TASK_OBJECT_POSITION + 4) + y);
  psp_store_float(effect + TASK_OBJECT_POSITION + 8, psp_load_float(effect + TASK_OBJECT_POSITION + 8) + tz);
}

// A turn of -1.6 to +1.5 degrees from a random value's low five bits, in 16-bit units.
u32 jitter(u32 r) {
  const f32 degrees = static_cast<f32>(kit::as_signed(kit::sub(r & 0x1F, 16))) * 0.1f;
  return kit::trunc_w(degrees * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
}

bool doubles(u32 kind, u32 variant) {
  return (kind == 9 && variant >= 2) || ((kind == 23 || kind == 28 || kind == 40) && variant != 0);
}
bool leveled(u32 kind) { return kind == 3 || kind == 26 || kind == 27; }

void scale_velocity(u32 effect, f32 f) {
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(effect + TASK_OBJECT_VELOCITY + i, psp_load_float(effect + TASK_OBJECT_VELOCITY + i) * f);
  }
}

}  // namespace

// On to the finish with v1 = the kind.
#define SETUP_TO_FINISH()                                  \
  do {                                                     \
    reg(R_V1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND); \
    goto finish;                                           \
  } while (0)

// The ground height under the effect (call N).
#define ATTACHED_GROUND_HEIGHT(N)                                            \
  do {                                                                       \
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);                             \
    reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);                   \
    reg(R_A2) = 0;                                                           \
    KIT_CALL_NOADDR(N, game_sub::collision_probe_a);                         \
    psp_store_float(reg(R_S0) + TASK_EFFECT_GROUND_HEIGHT, guest_regs.f[0]); \
  } while (0)

// The ground spin's steps: the second slot, element 0 at scale 3.0 with a random roll, the yaw
// and a spin of 1820, the ground height and the owner's motion (calls N11, N12, N13, N14).
#define ATTACHED_GROUND_SPIN(N)                                                                                                \
  do {                                                                                                                         \
    TASK_EFFECT_SECOND_SLOT(N##1, GROUND_SPIN_SLOT);                                                                           \
    reg(R_S2) = element(reg(R_S0), 0);                                                                                         \
    element_scale(reg(R_S2), 3.0f);                                                                                            \
    KIT_CALL_NOADDR_WITH(N##13, eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::game_task::effect_setup::RANDOM_STREAM); \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_1, reg(R_V0));                                                         \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_2, psp_load_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y));                     \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE, 0);                                                                   \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_1, GROUND_SPIN_STEP);                                                   \
    ATTACHED_GROUND_HEIGHT(N##14);                                                                                             \
    psp_store_u16(reg(R_S0) + TASK_EFFECT_OWNER_MOTION,                                                                        \
                  psp_load_u16(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_MOTION_ID));                           \
  } while (0)

// The owner's sound ID at the effect (calls N1, N2), T0 the request's t0.
#define SPINS_OWNER_SOUND(N, ID, T0)                                                                             \
  do {                                                                                                           \
    reg(R_A0) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);                                                     \
    KIT_CALL_NOADDR(N##1, eboot::model_draw_flags);                                                              \
    reg(R_A3) = reg(R_V0);                                                                                       \
    reg(R_A0) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);                                                     \
    reg(R_A1) = (ID);                                                                                            \
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE))); \
    reg(R_T0) = (T0);                                                                                            \
    reg(R_T1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);                                                       \
    reg(R_T2) = 1;                                                                                               \
    KIT_CALL_NOADDR(N##2, actor_request_sound);                                                                  \
  } while (0)

// The spin loop at LABEL over the elements (s1 the element, s2 at it): mode 0, the counter
// four frames apart, a random start angle and the spin STEP (call N).
#define SPINS_LOOP(N, LABEL, STEP)                                                                                         \
  reg(R_S1) = 0;                                                                                                           \
  for (;;) {                                                                                                               \
    KIT_LABEL(LABEL);                                                                                                      \
    if (kit::as_signed(reg(R_S1)) >= kit::as_signed(reg(R_S3))) break;                                                     \
    reg(R_S2) = element(reg(R_S0), reg(R_S1));                                                                             \
    psp_store_u8(reg(R_S2) + TASK_OBJECT_ELEMENT_MODE, 0);                                                                 \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_COUNTER, kit::mul(reg(R_S1), 0xFFFFFFFCu));                              \
    KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::game_task::effect_setup::RANDOM_STREAM); \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE, reg(R_V0));                                                       \
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_3, (STEP));                                                         \
    reg(R_S1) = kit::add(reg(R_S1), 1);                                                                                    \
  }

// The tumbling steps on element 0 (s2) with the scale SCALE (its fourth value cleared when CLEAR12):
// three random angles and three random steps of -128..127 (calls N1..N6).
#define SETUP_TUMBLE(N, SCALE, CLEAR12)                                                                        \
  do {                                                                                                         \
    for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_S2) + TASK_OBJECT_ELEMENT_VALUES + 4 * i, (SCALE));      \
    if (CLEAR12) psp_store_float(reg(R_S2) + TASK_OBJECT_ELEMENT_VALUES + 4 * 3, 0.0f);                        \
    TUMBLE_DRAW(N##1, psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_1, reg(R_V0)));                      \
    TUMBLE_DRAW(N##2, psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_2, reg(R_V0)));                      \
    TUMBLE_DRAW(N##3, psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE, reg(R_V0)));                        \
    TUMBLE_DRAW(N##4, psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_1, kit::sub(reg(R_V0) & 0xFF, 128))); \
    TUMBLE_DRAW(N##5, psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_2, kit::sub(reg(R_V0) & 0xFF, 128))); \
    TUMBLE_DRAW(N##6, psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_3, kit::sub(reg(R_V0) & 0xFF, 128))); \
  } while (0)
#define TUMBLE_DRAW(N, STORE)                                                                                              \
  do {                                                                                                                     \
    KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::game_task::effect_setup::RANDOM_STREAM); \
    STORE;                                                                                                                 \
  } while (0)

// 0x09b77d18 task_effect_setup: a0 effect. 0x09b780c8 is the element loop's head (s5 the
// element), 0x09b78130 the kind switch (a kind of 42 or more goes to the finish); the kind cases
// and the finish follow.
constexpr kit::frame_layout FRAME_OF_TASK_EFFECT_SETUP{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, 20}, {R_S1, 24}, {R_S2, 28}, {R_S3, 32}, {R_S4, 36}, {R_S5, 40},
            {kit::float_reg(21), F21_SLOT}, {kit::float_reg(20), F20_SLOT}}};
KIT_ENTRIES(task_effect_setup, inner(0x09b780c8), inner(0x09b78130), inner(0x09b7815c), inner(0x09b78260),
            inner(0x09b782f4), inner(0x09b78434), inner(0x09b78474), inner(0x09b784b8), inner(0x09b78564),
            inner(0x09b78568), inner(0x09b78700), inner(0x09b78780), inner(0x09b78804), inner(0x09b7884c),
            inner(0x09b788fc), inner(0x09b78980), inner(0x09b789cc), inner(0x09b78a1c), inner(0x09b78a50),
            inner(0x09b78b18), inner(0x09b78b70), inner(0x09b78c74), inner(0x09b78c8c), inner(0x09b78ccc),
            inner(0x09b78d40), inner(0x09b78d44), inner(0x09b78d54), inner(0x09b78d7c), inner(0x09b78dcc),
            inner(0x09b78ea4), inner(0x09b78f90), inner(0x09b78fb4), inner(0x09b78fb8), inner(0x09b79080),
            inner(0x09b7914c), inner(0x09b791f0), inner(0x09b792b8), inner(0x09b792bc), inner(0x09b79348),
            inner(0x09b7934c));
KIT_BODY(task_effect_setup) {
  KIT_BEGIN(task_effect_setup);
  KIT_FRAME_OPEN(FRAME_OF_TASK_EFFECT_SETUP);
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
  if (reg(R_V1) >= KIND_COUNT) goto finish;
  KIT_JUMP(psp_load_u32(TASK_EFFECT_SETUP_SETUP_CASES + 4 * reg(R_V1)));

  // 0x09b7815c effect_setup_offset_by_variant: the variant's offset turned by the yaw, the second
  // position copied, then the jittered angles.
  KIT_LABEL(0x09b7815c);  // effect_setup_offset_by_variant
  {
    const u32 row = VARIANT_OFFSETS + 12 * psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT);
    move_by_yaw(reg(R_S0), psp_load_float(row), psp_load_float(row + VEC4_Y), psp_load_float(row + VEC4_Z));
  }
  task_object_copy_words(reg(R_S0) + TASK_OBJECT_SECOND_POSITION, reg(R_S0) + TASK_OBJECT_POSITION, 4);
  goto jitter_angles;

  // 0x09b78260 effect_setup_jitter_angles: the second slot, then element 0 a random angle, elements
  // 1 and 2 their base steps jittered, the others at three quarters of a turn (0x09b782f4 the
  // loop's head, s3 the element).
  KIT_LABEL(0x09b78260);  // effect_setup_jitter_angles
jitter_angles:
  TASK_EFFECT_SECOND_SLOT(1021, JITTER_SLOT);
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x09b782f4);  // one element
    if (kit::as_signed(reg(R_S3)) >= kit::as_signed(reg(R_S1))) break;
    reg(R_S2) = element(reg(R_S0), reg(R_S3));
    if (reg(R_S3) == 0) {
      KIT_CALL_NOADDR_WITH(10203, eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::game_task::effect_setup::RANDOM_STREAM);
      psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE, reg(R_V0));
    } else if (reg(R_S3) <= 2) {
      KIT_CALL_NOADDR_WITH(10204, eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::game_task::effect_setup::RANDOM_STREAM);
      psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_1,
                    kit::add(psp_load_u16(BASE_STEPS_1 + 2 * kit::sub(reg(R_S3), 1)), jitter(reg(R_V0))));
      KIT_CALL_NOADDR_WITH(10205, eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::game_task::effect_setup::RANDOM_STREAM);
      psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_2,
                    kit::add(psp_load_u16(BASE_STEPS_2 + 2 * kit::sub(reg(R_S3), 1)), jitter(reg(R_V0))));
    } else {
      psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_1, FAR_ANGLE);
    }
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  SETUP_TO_FINISH();

  // 0x09b78434 effect_setup_joint_spin: the turns against the slot-list owner, on the joint,
  // element 0 spinning 1820 a frame.
  KIT_LABEL(0x09b78434);  // effect_setup_joint_spin
  joint_turns(reg(R_S0), reg(R_S4));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10301, task_effect_attach_to_owner_joint);
  psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_3, JOINT_SPIN_STEP);
  SETUP_TO_FINISH();

  // 0x09b78474 effect_setup_sound_28: the owner's sound 28, then the spins by speed.
  KIT_LABEL(0x09b78474);  // effect_setup_sound_28
  SPINS_OWNER_SOUND(1041, SOUND_28, 0);
  reg(R_V1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  goto speed_by_variant;

  // 0x09b784b8 effect_setup_sound_by_variant: the variant's value, sound 39 (variant 1) or 24, then
  // through 0x09b78564 (v1 = the kind) the spins by speed.
  KIT_LABEL(0x09b784b8);  // effect_setup_sound_by_variant
  psp_store_u32(reg(R_S0) + TASK_EFFECT_VARIANT_VALUE,
                psp_load_u32(VARIANT_SIZE_FACTORS + 4 * psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT)));
  SPINS_OWNER_SOUND(1051, psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT) == 1 ? SOUND_VARIANT_1 : SOUND_OTHER, 0);
  KIT_LABEL(0x09b78564);
  reg(R_V1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  goto speed_by_variant;

  // 0x09b78568 effect_setup_speed_by_variant: v1 = kind. The velocity doubled or scaled by the level,
  // the second slot, then the spin loop (0x09b78700; kind 30 spins at half the step).
  KIT_LABEL(0x09b78568);  // effect_setup_speed_by_variant
speed_by_variant:
  {
    const u32 kind = reg(R_V1);
    const u32 variant = psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT);
    const u32 level = psp_load_u8(reg(R_S0) + TASK_EFFECT_LEVEL);
    if (doubles(kind, variant)) {
      scale_velocity(reg(R_S0), 2.0f);
    } else if (leveled(kind) && level != 0) {
      scale_velocity(reg(R_S0), psp_load_float(TASK_EFFECT_SETUP_SPINS_LEVEL_FACTORS + 4 * level));
    }
  }
  TASK_EFFECT_SECOND_SLOT(1061, SPEED_SLOT);
  SPINS_LOOP(10603, 0x09b78700,
             psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == 30 ? HALVED_SPIN_STEP : SPIN_STEP)
  SETUP_TO_FINISH();

  // 0x09b78780 effect_setup_spin_forward: the second slot, the spin loop (0x09b78804), then
  // 0x09b7884c: 10.0 forward along the yaw (v0 = the step), the second position kept.
  KIT_LABEL(0x09b78780);  // effect_setup_spin_forward
  TASK_EFFECT_SECOND_SLOT(1071, FORWARD_SLOT);
  SPINS_LOOP(10703, 0x09b78804, SPIN_STEP)
  reg(R_V0) = std::bit_cast<u32>(FORWARD_STEP);
  KIT_LABEL(0x09b7884c);  // the forward move
  move_by_yaw(reg(R_S0), 0.0f, 0.0f, std::bit_cast<f32>(reg(R_V0)));
  SETUP_TO_FINISH();

  // 0x09b788fc effect_setup_spin_slow: the second slot and the slow spin loop (0x09b78980).
  KIT_LABEL(0x09b788fc);  // effect_setup_spin_slow
  TASK_EFFECT_SECOND_SLOT(1081, SLOW_SLOT);
  SPINS_LOOP(10803, 0x09b78980, SLOW_SPIN_STEP)
  SETUP_TO_FINISH();

  // 0x09b789cc effect_setup_joint_follow: the turns against the creation owner, on the joint, the
  // level kept aside, the mode-0 elements spinning 4096 a frame (0x09b78a1c the loop's head, s1 the
  // element, s2 at it).
  KIT_LABEL(0x09b789cc);  // effect_setup_joint_follow
  joint_turns(reg(R_S0), psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10901, task_effect_attach_to_owner_joint);
  psp_store_u8(reg(R_S0) + TASK_EFFECT_LEVEL_COPY, psp_load_u8(reg(R_S0) + TASK_EFFECT_LEVEL));
  psp_store_u8(reg(R_S0) + TASK_EFFECT_LEVEL, 0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09b78a1c);  // one element
    if (kit::as_signed(reg(R_S1)) >= kit::as_signed(reg(R_S3))) break;
    reg(R_S2) = element(reg(R_S0), reg(R_S1));
    if (psp_load_u8(reg(R_S2) + TASK_OBJECT_ELEMENT_MODE) == 0) psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_STEP_3, FOLLOW_STEP);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  SETUP_TO_FINISH();

  // 0x09b78a50 effect_setup_owner_height: at the slot-list owner's landing height, the owner's sound
  // 55 with the variant, the second slot, then the elements (0x09b78b18): their index as the mode,
  // element 5 mode 4 and counter -5, a random angle from element 1 on.
  KIT_LABEL(0x09b78a50);  // effect_setup_owner_height
  psp_store_u32(reg(R_S0) + TASK_OBJECT_POSITION + 4, psp_load_u32(reg(R_S4) + GAME_ACTOR_GROUND_HEIGHT));
  SPINS_OWNER_SOUND(1101, SOUND_HEIGHT, psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT));
  TASK_EFFECT_SECOND_SLOT(1103, HEIGHT_SLOT);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09b78b18);  // one element
    if (kit::as_signed(reg(R_S1)) >= kit::as_signed(reg(R_S3))) break;
    reg(R_S2) = element(reg(R_S0), reg(R_S1));
    psp_store_u8(reg(R_S2) + TASK_OBJECT_ELEMENT_MODE, reg(R_S1));
    if (reg(R_S1) != 0) {
      if (reg(R_S1) == 5) {
        psp_store_u8(reg(R_S2) + TASK_OBJECT_ELEMENT_MODE, 4);
        psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_COUNTER, 0xFFFB);
      }
      KIT_CALL_NOADDR_WITH(11005, eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::game_task::effect_setup::RANDOM_STREAM);
      psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE, reg(R_V0));
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  SETUP_TO_FINISH();

  // 0x09b78b70 effect_setup_burst: the strikes and the owner's position; variants 12 and 13 start
  // at the owner's player (without one: the no-player state and the set-up's return, no finish),
  // the others at the first strike point.
  KIT_LABEL(0x09b78b70);  // effect_setup_burst
  psp_store_u8(reg(R_S0) + TASK_EFFECT_STRIKES_LEFT,
               kit::add(psp_load_u16(BURST_COUNTS + 2 * psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT)) & 0xFF, 1));
  task_object_copy_words(reg(R_S0) + TASK_EFFECT_PATTERN_CENTRE, psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_POSITION, 4);
  if (psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT) == PLAYER_VARIANT_A || psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT) == PLAYER_VARIANT_B) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_TARGET_PLAYER);
    KIT_CALL_NOADDR(11101, eboot::player_table_get);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, 0);
      TASK_OBJECT_STATE_IF_SET(11102, NO_PLAYER_STATE);
      goto return_ra;
    }
    task_object_copy_words(reg(R_S0) + TASK_OBJECT_POSITION, reg(R_V0) + GAME_ACTOR_POSITION, 4);
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_COUNTER, PLAYER_START);
  } else {
    psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_COUNTER, STRIKE_START);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(11103, task_effect_next_burst_point);
  }
  SETUP_TO_FINISH();

  // 0x09b78c74 effect_setup_grounded: the effect on the floor below it.
  KIT_LABEL(0x09b78c74);  // effect_setup_grounded
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = kit::add(reg(R_S0), TASK_OBJECT_POSITION);
  KIT_CALL_NOADDR(11201, game_sub::collision_floor_height_below);
  psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 4, guest_regs.f[0]);
  SETUP_TO_FINISH();

  // 0x09b78c8c effect_setup_unit_scale: scale 1.0 for every element, their fourth words kept. The
  // guest runs counts of 9 and more eight at a time first (0x09b78ccc), the rest one at a time
  // (0x09b78d44 and 0x09b78d54, joined at 0x09b78d40); s1 counts the elements, s2 walks them.
  KIT_LABEL(0x09b78c8c);  // effect_setup_unit_scale
  reg(R_S1) = 0;
  reg(R_S2) = element(reg(R_S0), 0);
  for (;;) {
    KIT_LABEL(0x09b78ccc);  // eight elements
    if (kit::as_signed(reg(R_S3)) < 9 || kit::as_signed(kit::add(reg(R_S1), 8)) > kit::as_signed(reg(R_S3))) break;
    for (u32 i = 0; i < 8; ++i) element_scale(kit::add(reg(R_S2), TASK_OBJECT_ELEMENT_SIZE * i), 1.0f);
    reg(R_S1) = kit::add(reg(R_S1), 8);
    reg(R_S2) = kit::add(reg(R_S2), TASK_OBJECT_ELEMENT_SIZE * 8);
  }
  KIT_LABEL(0x09b78d40);  // the join
  for (;;) {
    KIT_LABEL(0x09b78d44);  // one element
    if (kit::as_signed(reg(R_S1)) >= kit::as_signed(reg(R_S3))) break;
    element_scale(reg(R_S2), 1.0f);
    KIT_LABEL(0x09b78d54);  // the next
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S2) = kit::add(reg(R_S2), TASK_OBJECT_ELEMENT_SIZE);
  }
  SETUP_TO_FINISH();

  // 0x09b78d7c effect_setup_rise_by_variant: the vertical speed x3 (variant 2) or x2 (variant 1),
  // then the ground spin.
  KIT_LABEL(0x09b78d7c);  // effect_setup_rise_by_variant
  {
    const u32 variant = psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT);
    const f32 vy = psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 4);
    if (variant == 2) psp_store_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 4, vy * 3.0f);
    if (variant == 1) psp_store_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 4, vy * 2.0f);
  }
  goto ground_spin;

  // 0x09b78dcc effect_setup_ground_spin: the ground spin's steps.
  KIT_LABEL(0x09b78dcc);  // effect_setup_ground_spin
ground_spin:
  ATTACHED_GROUND_SPIN(115);
  SETUP_TO_FINISH();

  // 0x09b78ea4 effect_setup_ground_flat: the second slot, element 0 flat at scale 2.5, the ground
  // height and the owner's motion.
  KIT_LABEL(0x09b78ea4);  // effect_setup_ground_flat
  TASK_EFFECT_SECOND_SLOT(1161, GROUND_FLAT_SLOT);
  reg(R_S2) = element(reg(R_S0), 0);
  element_scale(reg(R_S2), 2.5f);
  psp_store_float(reg(R_S2) + TASK_OBJECT_ELEMENT_VALUES + 4 * 3, 0.0f);
  psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_1, 0xC001);
  psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE_2, 0x4000);
  psp_store_u16(reg(R_S2) + TASK_OBJECT_ELEMENT_ANGLE, 0x4000);
  ATTACHED_GROUND_HEIGHT(11603);
  psp_store_u16(reg(R_S0) + TASK_EFFECT_OWNER_MOTION,
                psp_load_u16(psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER) + GAME_ACTOR_MOTION_ID));
  SETUP_TO_FINISH();

  // 0x09b78f90 effect_setup_tumble_variant: variant 1 halves the gravity; then 0x09b78fb4
  // (effect_setup_tumble_2: the scale 2.0 in v0) and 0x09b78fb8 (effect_setup_tumble: the steps
  // with the scale in v0).
  KIT_LABEL(0x09b78f90);  // effect_setup_tumble_variant
  if (psp_load_u8(reg(R_S0) + TASK_EFFECT_VARIANT) == TUMBLE_VARIANT) {
    psp_store_float(reg(R_S0) + TASK_OBJECT_ACCELERATION + 4, psp_load_float(reg(R_S0) + TASK_OBJECT_ACCELERATION + 4) * 0.5f);
  }
  KIT_LABEL(0x09b78fb4);  // effect_setup_tumble_2
  reg(R_V0) = std::bit_cast<u32>(2.0f);
  KIT_LABEL(0x09b78fb8);  // effect_setup_tumble
  SETUP_TUMBLE(1171, std::bit_cast<f32>(reg(R_V0)), true);
  SETUP_TO_FINISH();

  // 0x09b79080 effect_setup_tumble_1_5: the steps with the scale 1.5.
  KIT_LABEL(0x09b79080);  // effect_setup_tumble_1_5
  SETUP_TUMBLE(1181, 1.5f, true);
  SETUP_TO_FINISH();

  // 0x09b7914c effect_setup_tumble_5: the steps with the scale 5.0, element +12 kept.
  KIT_LABEL(0x09b7914c);  // effect_setup_tumble_5
  SETUP_TUMBLE(1191, 5.0f, false);
  SETUP_TO_FINISH();

  // 0x09b791f0 effect_setup_tumble_3: the steps with the scale 3.0, then on into the finish
  // 0x09b792b8 (v1 = the kind byte), 0x09b792bc (task_effect_setup_finish, v1 = the kind): the
  // kind's row but for kind 8, the row word, a serial and the set-up's state; 0x09b79348 reloads
  // ra and 0x09b7934c restores the head's frame and returns.
  KIT_LABEL(0x09b791f0);  // effect_setup_tumble_3
  SETUP_TUMBLE(1201, 3.0f, true);
  KIT_LABEL(0x09b792b8);  // task_effect_setup_finish_load_kind
  reg(R_V1) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  KIT_LABEL(0x09b792bc);  // task_effect_setup_finish
finish:
  if (reg(R_V1) != UNLOADED_KIND) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_OWNER);
    KIT_CALL_NOADDR(12007, task_effect_load_kind_record);
  }
  task_forms::take_row_word(reg(R_S0), TASK_EFFECT_SETUP_ROW_WORDS);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12008, task_object_take_serial);
  TASK_OBJECT_STATE_IF_SET(12009, SETUP_STATE);
  KIT_LABEL(0x09b79348);  // task_effect_setup_return_ra
return_ra:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b7934c);  // task_effect_setup_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
