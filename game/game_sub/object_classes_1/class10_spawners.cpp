// The four spawners of the sprite pieces (class 0x10): on an entity (at one of its joints, in
// the joint's own axes), at a position, on an entity at a position, and at a position with a
// random heading. Each makes the object with its factory, appends it to the manager's list,
// runs the base's init and writes its fields. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/class10.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_sub {
namespace {

using namespace class10;
namespace vi = eboot::vfpu_inline;

constexpr u32 KIND_RANDOM_HEADING = 6;
constexpr u32 LIFE_JOINT = 10;  // the joint of an entity whose life state is 0
constexpr u32 SPAWN_MODE_0 = 0, SPAWN_MODE_3 = 3;
constexpr u32 SPECIAL_PLAYERS[] = {56, 24, 80, 19, 23, 9};
constexpr u32 LOOK_SELECTORS[] = {17, 8, 7, 6, 37, 36, 35, 34, 16, 14, 12, 10, 15, 13, 11, 9};

// The spawners' frame (112 bytes): a copy of the joint matrix at +0, s0 (object) +64, s1..s6
// (a0..a3, t0, t1) +68..+88, ra +92, f12 +96.
constexpr u32 SP_FRAME = 112, SP_MATRIX = 0, SP_SIZE = 96;

u32 object() { return kit::reg(R_S0); }
void put_position(u32 from) {
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(object() + MANAGED_OBJECT_POSITION + k, psp_load_u32(from + k));
}
void zero_position() {
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(object() + MANAGED_OBJECT_POSITION + k, 0);
}
u32 mode_flags(u32 mode) {
  const u32 m = mode & 0xFF;
  return m == SPAWN_MODE_0 ? MANAGED_CLASS10_MODE_0 : (m == SPAWN_MODE_3 ? MANAGED_CLASS10_MODE_3 : 0);
}
void or_flags(u32 bits) { psp_store_u8(object() + MANAGED_CLASS10_FLAGS, psp_load_u8(object() + MANAGED_CLASS10_FLAGS) | bits); }

// The offset of the point P from the joint whose matrix copy is at M, in the joint's axes:
// d = P - T, then each component (axis . d) / |axis|^2.
void joint_local_offset(u32 m, u32 p) {
  const u32 o = object() + MANAGED_OBJECT_POSITION;
  f32 d[3];
  for (u32 c = 0; c < 3; ++c) {
    d[c] = psp_load_float(p + 4 * c) - psp_load_float(m + 48 + 4 * c);
    psp_store_float(o + 4 * c, d[c]);
  }
  f32 lengths[3];
  for (u32 a = 0; a < 3; ++a) {
    const u32 axis = m + 16 * a;
    f32 dot = psp_load_float(axis) * psp_load_float(axis);
    dot = dot + psp_load_float(axis + 4) * psp_load_float(axis + 4);
    dot = dot + psp_load_float(axis + 8) * psp_load_float(axis + 8);
    lengths[a] = vi::unary(vi::VSQRT, dot);
  }
  for (u32 a = 0; a < 3; ++a) {
    const u32 axis = m + 16 * a;
    f32 dot = psp_load_float(axis) * d[0];
    dot = dot + psp_load_float(axis + 4) * d[1];
    dot = dot + psp_load_float(axis + 8) * d[2];
    psp_store_float(o + 4 * a, dot / (lengths[a] * lengths[a]));
  }
}
void copy_matrix(u32 from) {
  for (u32 k = 0; k < 64; k += 4) psp_store_u32(kit::reg(R_SP) + SP_MATRIX + k, psp_load_u32(from + k));
}

}  // namespace

constexpr kit::frame_layout CLASS10_SPAWN_FRAME{
    SP_FRAME, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_S4, 80}, {R_S5, 84}, {R_S6, 88}, {R_RA, 92}}};
#define CLASS10_SPAWN_OPEN()            \
  KIT_FRAME_OPEN(CLASS10_SPAWN_FRAME);  \
  managed_save_float(12, SP_SIZE);      \
  reg(R_S1) = reg(R_A0);                \
  reg(R_S2) = reg(R_A1);                \
  reg(R_S3) = reg(R_A2);                \
  reg(R_S4) = reg(R_A3);                \
  reg(R_S5) = reg(R_T0);                \
  reg(R_S6) = reg(R_T1)

// The factory, the list append and the base's init; nothing more when the heap is full.
#define CLASS10_SPAWN_CREATE()                         \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);        \
  KIT_CALL_NOADDR(2, new_managed_class10);             \
  if (reg(R_V0) == 0) goto done;                       \
  reg(R_S0) = reg(R_V0);                               \
  managed_object_append(reg(R_S0));                    \
  reg(R_A0) = reg(R_S0);                               \
  KIT_CALL_NOADDR(3, managed_object_init)

#define CLASS10_SPAWN_CLOSE()  \
  done:                        \
  KIT_FRAME_RETURN()

#define CLASS10_SIZE() psp_store_u32(object() + MANAGED_OBJECT_SIZE, psp_load_u32(reg(R_SP) + SP_SIZE))

// The random heading into +58. N numbers the call.
#define CLASS10_RANDOM_HEADING(N)                   \
  KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
  psp_store_u16(object() + MANAGED_CLASS10_HEADING, reg(R_V0))

// 0x09c7b588 spawn_class10_on_entity_b: a0 entity (of the current area), a1 joint (255 none),
// a2 kind, a3 mode, t0 position (three floats), t1 sound switch, f12 size. Tied to a joint, the
// position is kept as an offset in the joint's axes; kind 6 stands at the position.
KIT_ENTRIES(spawn_class10_on_entity_b);
KIT_BODY(spawn_class10_on_entity_b) {
  KIT_BEGIN(spawn_class10_on_entity_b);
  CLASS10_SPAWN_OPEN();
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  CLASS10_SPAWN_CREATE();
  psp_store_u8(object() + MANAGED_OBJECT_VARIANT, reg(R_S3));
  psp_store_u32(object() + MANAGED_OBJECT_OWNER, reg(R_S1));
  CLASS10_SIZE();
  psp_store_u8(object() + MANAGED_CLASS10_COLOUR_KIND, 0);
  psp_store_u8(object() + MANAGED_CLASS10_SOUND_ON, reg(R_S6));
  psp_store_u8(object() + MANAGED_CLASS10_FLAGS, mode_flags(reg(R_S4)));
  if ((reg(R_S3) & 0xFF) == KIND_RANDOM_HEADING) {
    put_position(reg(R_S5));
    CLASS10_RANDOM_HEADING(4);
    psp_store_u8(object() + MANAGED_CLASS10_JOINT, MANAGED_CLASS10_NO_JOINT);
    goto done;
  }
  psp_store_u16(object() + MANAGED_CLASS10_HEADING, kit::add(psp_load_u16(reg(R_S1) + GAME_ACTOR_THROW_ANGLE), 0x8000));
  psp_store_u8(object() + MANAGED_CLASS10_FLAGS, psp_load_u8(object() + MANAGED_CLASS10_FLAGS) & MANAGED_CLASS10_MODE_MASK);
  {
    const u32 life = psp_load_u8(reg(R_S1) + GAME_ACTOR_CATEGORY);
    const u32 k = reg(R_S3) & 0xFF;
    if (life == 1) {
      psp_store_u8(object() + MANAGED_CLASS10_COLOUR_KIND, psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
      const u32 player = psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT);
      for (u32 p : SPECIAL_PLAYERS) {
        if (player == p) or_flags(MANAGED_CLASS10_FLAG_SPECIAL_PLAYER);
      }
      if ((reg(R_S2) & 0xFF) == MANAGED_CLASS10_NO_JOINT) {
        psp_store_u8(object() + MANAGED_CLASS10_JOINT, MANAGED_CLASS10_NO_JOINT);
        put_position(reg(R_S5));
        goto done;
      }
      psp_store_u8(object() + MANAGED_CLASS10_JOINT, reg(R_S2));
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = reg(R_S2) & 0xFF;
    } else if (life == 0) {
      or_flags(MANAGED_CLASS10_FLAG_NO_LIFE);
      psp_store_u8(object() + MANAGED_CLASS10_JOINT, LIFE_JOINT);
      if (k == 8 || k == 9) {
        zero_position();
      } else {
        copy_matrix(class10::joint_matrix(reg(R_S1), LIFE_JOINT));
        joint_local_offset(reg(R_SP) + SP_MATRIX, reg(R_S5));
      }
      goto done;
    } else if (life == 2) {
      psp_store_u8(object() + MANAGED_CLASS10_JOINT, 2);
      if (k == 8 || k == 9) zero_position();
      goto done;
    } else {
      psp_store_u8(object() + MANAGED_CLASS10_JOINT, MANAGED_CLASS10_NO_JOINT);
      put_position(reg(R_S5));
      goto done;
    }
  }
  KIT_CALL_NOADDR(5, eboot::actor_joint_plus208);
  copy_matrix(reg(R_V0));
  joint_local_offset(reg(R_SP) + SP_MATRIX, reg(R_S5));
  CLASS10_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c7ba90 spawn_class10_at_position: a0 position (three floats), a1 kind, a2 heading, a3
// variant, t0 sound switch, f12 size; no owner.
KIT_ENTRIES(spawn_class10_at_position);
KIT_BODY(spawn_class10_at_position) {
  KIT_BEGIN(spawn_class10_at_position);
  CLASS10_SPAWN_OPEN();
  CLASS10_SPAWN_CREATE();
  psp_store_u8(object() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  psp_store_u16(object() + MANAGED_CLASS10_HEADING, reg(R_S3));
  CLASS10_SIZE();
  psp_store_u8(object() + MANAGED_CLASS10_VARIANT, reg(R_S4));
  psp_store_u8(object() + MANAGED_CLASS10_JOINT, MANAGED_CLASS10_NO_JOINT);
  put_position(reg(R_S1));
  psp_store_u8(object() + MANAGED_CLASS10_SOUND_ON, reg(R_S5));
  CLASS10_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c7bba8 spawn_class10_on_entity: a0 entity (of the current area), a1 position (three
// floats), a2 kind, a3 mode, t0 look selector (s16), t1 sound switch, f12 size; a random heading.
KIT_ENTRIES(spawn_class10_on_entity);
KIT_BODY(spawn_class10_on_entity) {
  KIT_BEGIN(spawn_class10_on_entity);
  CLASS10_SPAWN_OPEN();
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 1) goto done;
  CLASS10_SPAWN_CREATE();
  psp_store_u8(object() + MANAGED_OBJECT_VARIANT, reg(R_S3));
  psp_store_u32(object() + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(object() + MANAGED_CLASS10_COLOUR_KIND, 0);
  psp_store_u8(object() + MANAGED_CLASS10_SOUND_ON, reg(R_S6));
  psp_store_u8(object() + MANAGED_CLASS10_FLAGS, mode_flags(reg(R_S4)) & 0x3F);
  {
    const s32 selector = kit::as_signed(kit::sext16(reg(R_S5)));
    bool look = false;
    for (u32 v : LOOK_SELECTORS) look = look || selector == static_cast<s32>(v);
    psp_store_u8(object() + MANAGED_CLASS10_VARIANT, look ? 1 : 0);
    if (!look && psp_load_u8(reg(R_S1) + GAME_ACTOR_CATEGORY) == 1) {
      psp_store_u8(object() + MANAGED_CLASS10_COLOUR_KIND, psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
    }
  }
  CLASS10_SIZE();
  put_position(reg(R_S2));
  CLASS10_RANDOM_HEADING(4);
  psp_store_u8(object() + MANAGED_CLASS10_JOINT, MANAGED_CLASS10_NO_JOINT);
  CLASS10_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c7be20 spawn_class10_at_position_random: a0 position (four floats), a1 kind, a2 sound
// switch, f12 size; no owner, a random heading.
KIT_ENTRIES(spawn_class10_at_position_random);
KIT_BODY(spawn_class10_at_position_random) {
  KIT_BEGIN(spawn_class10_at_position_random);
  CLASS10_SPAWN_OPEN();
  CLASS10_SPAWN_CREATE();
  psp_store_u8(object() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  psp_store_u32(object() + MANAGED_OBJECT_OWNER, 0);
  psp_store_u8(object() + MANAGED_CLASS10_COLOUR_KIND, 0);
  CLASS10_SIZE();
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(object() + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_S1) + k));
  CLASS10_RANDOM_HEADING(4);
  psp_store_u8(object() + MANAGED_CLASS10_JOINT, MANAGED_CLASS10_NO_JOINT);
  psp_store_u8(object() + MANAGED_CLASS10_SOUND_ON, reg(R_S3));
  CLASS10_SPAWN_CLOSE();
  KIT_END();
}

}  // namespace game::game_sub
