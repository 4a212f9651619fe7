// The em58 overlay's managed classes of game_sub: class 0x43, a drawn effect kept at joint 2 of
// the monster that loops its tracks while the monster keeps its motion and emits class-0x21
// particles, and class 0x45, a burst of six particles at the start of its life. Their
// constructors, destructors, spawners, starts and per-frame updates. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_sub.h"

#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/em58/em58_managed_object43.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;

namespace {

namespace vf = eboot::vfpu_inline;

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 TWO_OVER_PI = std::bit_cast<f32>(0x3F22F983u);
constexpr f32 PI_OVER_360 = std::bit_cast<f32>(0x3C0EFA35u);
constexpr u32 PARTICLE_CODE_43 = 4365;
constexpr u32 PARTICLE_CODE_45 = 4429;
constexpr u32 OWNER_JOINT = 2;
constexpr u32 RENDER_LAYER = 7;
constexpr u32 LOOP_END = 20;
constexpr u32 LOOP_START = 5;
constexpr u32 PLAY_OUT_END = 30;

// The overlay's data: particle records, the slot offset, the tracks and handler records.
constexpr u32 C43_SET1_RECORDS[3] = {0x09d2a768, 0x09d2a7a0, 0x09d2a7d8};
constexpr u32 C43_SET2_RECORDS[3] = {0x09d2a800, 0x09d2a838, 0x09d2a870};
constexpr u32 C43_SLOT_OFFSET = 0x09d2a8a0;
constexpr u32 C45_FIRST_RECORDS[3] = {0x09d2a968, 0x09d2a9a0, 0x09d2a9d8};
constexpr u32 C45_JOINT_FIRST[4] = {0x09d2aa00, 0x09d2aa98, 0x09d2ab08, 0x09d2ab78};
constexpr u32 C45_JOINT_THIRD[4] = {0x09d2aa38, 0x09d2aad0, 0x09d2ab40, 0x09d2abb0};
constexpr u32 C45_STARTED_STATE = 0x09d2abe8;

void store_quad(u32 at, f32 x, f32 y, f32 z, f32 w) {
  psp_store_float(at, x);
  psp_store_float(at + 4, y);
  psp_store_float(at + 8, z);
  psp_store_float(at + 12, w);
}

// A 16-bit angle (65536 = a full turn) in radians, in the guest's steps.
f32 radians_of(u32 units) {
  return static_cast<f32>(kit::as_signed(units)) * 360.0f / 65536.0f / 360.0f * TWO_PI;
}

}  // namespace

// The constructor of both classes: the base, then the class table. 16-byte frame: s0 at +8, ra
// at +12.
constexpr kit::frame_layout EM58_MANAGED_CONSTRUCT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define EM58_MANAGED_CONSTRUCT(F, VTABLE)                          \
  KIT_BODY(F) {                                                    \
    KIT_BEGIN(F);                                                  \
    KIT_FRAME_OPEN(EM58_MANAGED_CONSTRUCT_FRAME);                  \
    reg(R_S0) = reg(R_A0);                                         \
    KIT_CALL_NOADDR(1, game_sub::managed_object_construct);        \
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, VTABLE);      \
    reg(R_V0) = reg(R_S0);                                         \
    KIT_FRAME_RETURN();                                            \
    KIT_END();                                                     \
  }
// The spawner of both: for an actor of the current area, a new object of the class from its
// factory, initialised, owned by the actor and appended to the manager's list. 16-byte frame:
// s0 = actor at +4, s1 = the object at +8, ra at +12.
constexpr kit::frame_layout EM58_MANAGED_SPAWN_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
#define EM58_MANAGED_SPAWN(F, FACTORY)                                   \
  KIT_BODY(F) {                                                          \
    KIT_BEGIN(F);                                                        \
    KIT_FRAME_OPEN(EM58_MANAGED_SPAWN_FRAME);                            \
    reg(R_S0) = reg(R_A0);                                               \
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);               \
    if ((reg(R_V0) & 0xFF) == 0) goto done;                              \
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                        \
    reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);           \
    KIT_CALL_NOADDR(2, FACTORY);                                         \
    reg(R_S1) = reg(R_V0);                                               \
    if (reg(R_S1) == 0) goto done;                                       \
    reg(R_A0) = reg(R_S1);                                               \
    KIT_CALL_NOADDR(3, game_sub::managed_object_init);                   \
    psp_store_u32(reg(R_S1) + MANAGED_OBJECT_OWNER, reg(R_S0));          \
    managed_object_append(reg(R_S1));                                    \
  done:                                                                  \
    KIT_FRAME_RETURN();                                                  \
    KIT_END();                                                           \
  }

// 0x09d25da8 em58_class43_construct: a0 = storage; v0 = a0.
EM58_MANAGED_CONSTRUCT(em58_class43_construct, CLASS43_VTABLE)
// 0x09d25de0 em58_class43_destruct: a0 = object or 0, a1 = flags; v0 = a0.
MONSTER_CHECKED_DELETING_DESTRUCTOR(em58_class43_destruct, MANAGED_OBJECT_VTABLE, CLASS43_VTABLE,
                                    game_sub::managed_object_destruct, game_sub::managed_object_delete)
// 0x09d25e40 em58_spawn_class43: a0 = the em58 actor.
EM58_MANAGED_SPAWN(em58_spawn_class43, game_sub::new_managed_class43)
// 0x09d26900 em58_class45_construct: a0 = storage; v0 = a0.
EM58_MANAGED_CONSTRUCT(em58_class45_construct, CLASS45_VTABLE)
// 0x09d26938 em58_class45_destruct: a0 = object or 0, a1 = flags; v0 = a0.
MONSTER_CHECKED_DELETING_DESTRUCTOR(em58_class45_destruct, MANAGED_OBJECT_VTABLE, CLASS45_VTABLE,
                                    game_sub::managed_object_destruct, game_sub::managed_object_delete)
// 0x09d26998 em58_spawn_class45: a0 = the em58 actor.
EM58_MANAGED_SPAWN(em58_spawn_class45, game_sub::new_managed_class45)
#undef EM58_MANAGED_CONSTRUCT
#undef EM58_MANAGED_SPAWN

// 0x09d26298 em58_class43_start: a0 = object; a render slot of table B, marked drawn, with the
// started handler record and virtual +32; without a slot only the no-slot record. 48-byte frame:
// s0 = object at +8, ra at +12, the handler scratch at +16.
constexpr kit::frame_layout EM58_CLASS43_START_FRAME{48, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em58_class43_start) {
  KIT_BEGIN(em58_class43_start);
  KIT_FRAME_OPEN(EM58_CLASS43_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + EM58_MANAGED_OBJECT43_PHASE, 0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);
  psp_store_u16(reg(R_S0) + EM58_MANAGED_OBJECT43_TIME, 0);
  psp_store_u16(reg(R_S0) + EM58_MANAGED_OBJECT43_MOTION,
                psp_load_u16(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) + GAME_ACTOR_MOTION_ID));
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, game_sub::managed_slots_alloc);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) == 0) {
    MANAGED_STATE_SET(2, reg(R_S0), C43_NO_SLOT_STATE, kit::add(reg(R_SP), 16));
    goto done;
  }
  psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, 0);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, 1);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_sub::managed_slot_set_owner);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  MANAGED_STATE_SET(4, reg(R_S0), C43_STARTED_STATE, kit::add(reg(R_SP), 16));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26218 em58_class43_queue_render: a0 = object; while its handler record is the queued
// one, its slot goes into render list 7 at the depth of its position. 32-byte frame: s0 = object
// at +8, ra at +12, the record's copy at +16.
constexpr kit::frame_layout EM58_CLASS43_QUEUE_RENDER_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em58_class43_queue_render) {
  KIT_BEGIN(em58_class43_queue_render);
  KIT_FRAME_OPEN(EM58_CLASS43_QUEUE_RENDER_FRAME);
  reg(R_S0) = reg(R_A0);
  member_pointer_copy(kit::add(reg(R_SP), 16), C43_QUEUED_STATE);
  reg(R_A0) = kit::add(reg(R_S0), MANAGED_OBJECT_STATE);
  reg(R_A1) = kit::add(reg(R_SP), 16);
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (reg(R_V0) == 0) {
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = RENDER_LAYER;
    reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS);
    reg(R_A3) = kit::add(reg(R_A2), MANAGED_SLOT_POSITION);
    reg(R_T0) = 1;
    KIT_CALL_NOADDR(2, eboot::draw_list_insert);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// One emission of class 0x43's particles (the update's frame; calls N1 to N3): a random turn P
// at +64 and a random spin Q at +80, with the unit quad at +48 and the set's RECORDS.
#define EM58_C43_EMIT(N, SPIN_COUNT, RECORDS)                                                      \
  MANAGED_RANDOM(N##1);                                                                           \
  store_quad(kit::add(reg(R_SP), 64), 0.0f, 0.0f, radians_of(reg(R_V0) & 0xFFFF), 0.0f);          \
  KIT_CALL_NOADDR(N##2, eboot::random_unit_float);                                                \
  store_quad(kit::add(reg(R_SP), 80), 0.0f, 0.0f, guest_regs.f[0] * PI_OVER_360 + PI_OVER_360, 0.0f); \
  psp_store_u32(reg(R_SP), kit::add(reg(R_SP), 48));                                              \
  psp_store_u32(reg(R_SP) + 4, RECORDS[0]);                                                       \
  psp_store_u32(reg(R_SP) + 8, kit::add(reg(R_SP), 80));                                          \
  psp_store_u32(reg(R_SP) + 12, RECORDS[1]);                                                      \
  psp_store_u32(reg(R_SP) + 16, RECORDS[2]);                                                      \
  reg(R_A0) = PARTICLE_CODE_43;                                                                   \
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);                                     \
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);                                     \
  reg(R_A3) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);                               \
  reg(R_T0) = 2;                                                                                  \
  reg(R_T1) = SPIN_COUNT;                                                                         \
  reg(R_T2) = 2;                                                                                  \
  reg(R_T3) = kit::add(reg(R_SP), 64);                                                            \
  KIT_CALL_NOADDR(N##3, game_sub::spawn_class21_b);

// 0x09d263d8 em58_class43_update: a0 = object. While the owner keeps its motion the tracks loop
// over times 5 to 19 and particles go out every five frames; once it changes they play out to
// time 30 and the effect stops being drawn. Every frame before that the effect and its slot
// follow joint 2 (the slot offset turned by the owner's yaw) and the tracks give scale and colour.
// 208-byte frame: s0 = object at +40, ra at +44; the particles' stack words at +0, the unit quad
// at +48, the turn and spin at +64 and +80, the slot offset at +96, the handler scratch at +112.
constexpr kit::frame_layout EM58_CLASS43_UPDATE_FRAME{208, {{R_RA, 44}, {R_S0, 40}}};
KIT_BODY(em58_class43_update) {
  KIT_BEGIN(em58_class43_update);
  KIT_FRAME_OPEN(EM58_CLASS43_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + EM58_MANAGED_OBJECT43_PHASE) == 1) {
    if (psp_load_u16(reg(R_S0) + EM58_MANAGED_OBJECT43_TIME) < PLAY_OUT_END) goto follow;
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(1, reg(R_S0), C43_ENDED_STATE, kit::add(reg(R_SP), 112));
    goto done;
  }
  if (psp_load_u8(reg(R_S0) + EM58_MANAGED_OBJECT43_PHASE) != 0) goto follow;
  if (psp_load_u16(reg(R_S0) + EM58_MANAGED_OBJECT43_MOTION) !=
      psp_load_u16(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) + GAME_ACTOR_MOTION_ID)) {
    psp_store_u8(reg(R_S0) + EM58_MANAGED_OBJECT43_PHASE, 1);
    goto follow;
  }
  store_quad(kit::add(reg(R_SP), 48), 1.0f, 1.0f, 1.0f, 0.0f);
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56))) % 5 == 0) {
    EM58_C43_EMIT(2, 15, C43_SET1_RECORDS)
  }
  if (kit::as_signed(kit::sub(kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56)), 3)) % 5 == 0) {
    EM58_C43_EMIT(3, 13, C43_SET2_RECORDS)
  }
  if (psp_load_u16(reg(R_S0) + EM58_MANAGED_OBJECT43_TIME) >= LOOP_END) psp_store_u16(reg(R_S0) + EM58_MANAGED_OBJECT43_TIME, LOOP_START);
follow:
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  reg(R_A1) = kit::add(reg(R_S0), MANAGED_OBJECT_POSITION);
  reg(R_A2) = OWNER_JOINT;
  KIT_CALL_NOADDR(4, eboot::model_joint_position_get);
  {
    const u32 offset = kit::add(reg(R_SP), 96);
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(offset + i, psp_load_u32(C43_SLOT_OFFSET + i));
    const f32 t = radians_of(psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) + GAME_ACTOR_YAW));
    const f32 c = vf::unary(vf::VCOS, t * TWO_OVER_PI), s = vf::unary(vf::VSIN, t * TWO_OVER_PI);
    const f32 x = psp_load_float(offset), y = psp_load_float(offset + 4), z = psp_load_float(offset + 8);
    const u32 slot = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS);
    const u32 at = reg(R_S0) + MANAGED_OBJECT_POSITION;
    psp_store_float(slot + MANAGED_SLOT_POSITION, psp_load_float(at) + (x * c + z * s));
    psp_store_float(slot + MANAGED_SLOT_POSITION + 4, psp_load_float(at + 4) + y);
    psp_store_float(slot + MANAGED_SLOT_POSITION + 8, psp_load_float(at + 8) + (z * c - x * s));
    psp_store_u32(slot + MANAGED_SLOT_POSITION + 12, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_POSITION_W));
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = C43_SCALE_TRACK;
  reg(R_A2) = kit::add(reg(R_S0), EM58_MANAGED_OBJECT43_SCALE);
  guest_regs.f[12] = static_cast<f32>(psp_load_u16(reg(R_S0) + EM58_MANAGED_OBJECT43_TIME));
  KIT_CALL_NOADDR(5, eboot::key_lerp_vec3);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = C43_COLOUR_TRACK;
  reg(R_A2) = psp_load_u16(reg(R_S0) + EM58_MANAGED_OBJECT43_TIME);
  reg(R_A3) = kit::add(reg(R_S0), EM58_MANAGED_OBJECT43_COLOUR);
  KIT_CALL_NOADDR(6, eboot::key_lerp_rgba);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, kit::add(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56), 1) & 0xFFFF);
  psp_store_u16(reg(R_S0) + EM58_MANAGED_OBJECT43_TIME, kit::add(psp_load_u16(reg(R_S0) + EM58_MANAGED_OBJECT43_TIME),
                                                                 1) & 0xFFFF);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM58_C43_EMIT

namespace {

constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001;
constexpr u32 GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 GE_ALPHA_TEST_ANY = 0xDBFF0006;   // pass when alpha > 0, mask 0xFF
constexpr u32 GE_ALPHA_TEST_HALF = 0xDBFF8007;  // pass when alpha >= 0x80
constexpr u32 DRAWN_PART = 3;
constexpr f32 HALF_PI = std::bit_cast<f32>(0x3FC90FDBu);

// Row r of the 4 x 4 matrix at m (16 bytes a row) set to (a, b, c, d).
void set_row(u32 m, u32 r, f32 a, f32 b, f32 c, f32 d) { store_quad(m + 16 * r, a, b, c, d); }

// The 3 x 3 part of the matrix at m becomes the rotation rows at r times it (rows by columns,
// summed in column order); the rest of m is left.
void rotate_rows(u32 m, u32 r) {
  f32 src[3][3];
  for (u32 k = 0; k < 3; ++k) {
    for (u32 j = 0; j < 3; ++j) src[k][j] = psp_load_float(m + 16 * k + 4 * j);
  }
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      psp_store_float(m + 16 * i + 4 * j, psp_load_float(r + 16 * i) * src[0][j] + psp_load_float(r + 16 * i + 4) * src[1][j] +
                                              psp_load_float(r + 16 * i + 8) * src[2][j]);
    }
  }
}

void ge_words(u32 first, u32 second) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, first);
  psp_store_u32(cursor + 4, second);  // raw: the second command word of the GE list, not a record
  psp_store_u32(GE_LIST_CURSOR_PTR, kit::add(cursor, 8));
}

// The registers of the part colour and alpha setters for part 3 of the effect's model.
void part_args(u32 o, u32 a2) {
  reg(R_A0) = psp_load_u32(o + MANAGED_OBJECT_MODEL);
  reg(R_A1) = DRAWN_PART;
  reg(R_A2) = a2;
}

}  // namespace

// 0x09d25f00 em58_class43_draw: a0 = object; the model scaled by the scale track, turned by the
// owner's yaw and spun by the track time, drawn with depth writes off and any alpha passing in
// the part colour of the colour track. 224-byte frame: s0 = object at +8, ra at +12, the spin at
// +16, the yaw turn at +80, the world matrix at +144.
constexpr kit::frame_layout EM58_CLASS43_DRAW_FRAME{224, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em58_class43_draw) {
  KIT_BEGIN(em58_class43_draw);
  KIT_FRAME_OPEN(EM58_CLASS43_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 o = reg(R_S0), m = kit::add(reg(R_SP), 144), yaw = kit::add(reg(R_SP), 80), spin = kit::add(reg(R_SP), 16);
    set_row(m, 0, psp_load_float(o + EM58_MANAGED_OBJECT43_SCALE), 0.0f, 0.0f, 0.0f);
    set_row(m, 1, 0.0f, psp_load_float(o + EM58_MANAGED_OBJECT43_SCALE + 4), 0.0f, 0.0f);
    set_row(m, 2, 0.0f, 0.0f, psp_load_float(o + EM58_MANAGED_OBJECT43_SCALE + 8), 0.0f);
    set_row(m, 3, 0.0f, 0.0f, 0.0f, 1.0f);
    const f32 t = radians_of(psp_load_u32(psp_load_u32(o + MANAGED_OBJECT_OWNER) + GAME_ACTOR_YAW)) * TWO_OVER_PI;
    const f32 ct = vf::unary(vf::VCOS, t), st = vf::unary(vf::VSIN, t);
    set_row(yaw, 0, ct, 0.0f, -st, 0.0f);
    set_row(yaw, 1, 0.0f, 1.0f, 0.0f, 0.0f);
    set_row(yaw, 2, st, 0.0f, ct, 0.0f);
    set_row(yaw, 3, 0.0f, 0.0f, 0.0f, 1.0f);
    rotate_rows(m, yaw);
    const f32 a = static_cast<f32>(psp_load_u16(o + EM58_MANAGED_OBJECT43_TIME)) * HALF_PI * TWO_OVER_PI;
    const f32 ca = vf::unary(vf::VCOS, a), sa = vf::unary(vf::VSIN, a);
    set_row(spin, 0, ca, sa, 0.0f, 0.0f);
    set_row(spin, 1, -sa, ca, 0.0f, 0.0f);
    set_row(spin, 2, 0.0f, 0.0f, 1.0f, 0.0f);
    set_row(spin, 3, 0.0f, 0.0f, 0.0f, 1.0f);
    rotate_rows(m, spin);
    reg(R_A0) = m;
    reg(R_A1) = kit::add(psp_load_u32(o + MANAGED_OBJECT_MODEL), 16);
  }
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  ge_words(GE_DEPTH_WRITES_OFF, GE_ALPHA_TEST_ANY);
  part_args(reg(R_S0), psp_load_u8(reg(R_S0) + EM58_MANAGED_OBJECT43_COLOUR));
  reg(R_A3) = psp_load_u8(reg(R_S0) + EM58_MANAGED_OBJECT43_COLOUR + 1);
  reg(R_T0) = psp_load_u8(reg(R_S0) + EM58_MANAGED_OBJECT43_COLOUR + 2);
  KIT_CALL_NOADDR(2, eboot::model_part_color_set);
  part_args(reg(R_S0), psp_load_u8(reg(R_S0) + EM58_MANAGED_OBJECT43_COLOUR));
  reg(R_A3) = psp_load_u8(reg(R_S0) + EM58_MANAGED_OBJECT43_COLOUR + 1);
  reg(R_T0) = psp_load_u8(reg(R_S0) + EM58_MANAGED_OBJECT43_COLOUR + 2);
  KIT_CALL_NOADDR(3, eboot::model_part_color2_set);
  part_args(reg(R_S0), psp_load_u8(reg(R_S0) + EM58_MANAGED_OBJECT43_COLOUR + 3));
  KIT_CALL_NOADDR(4, eboot::model_part_alpha_set);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = DRAWN_PART;
  KIT_CALL_NOADDR(5, eboot::model_draw);
  ge_words(GE_DEPTH_WRITES_ON, GE_ALPHA_TEST_HALF);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d26a58 em58_class45_noop, and its copy at 0x09d26a60.
KIT_BODY(em58_class45_noop) {
  KIT_ENTER(em58_class45_noop);
  KIT_RETURN();
}
KIT_BODY(psp_func_09D26A60) {
  KIT_ENTER(psp_func_09D26A60);
  KIT_RETURN();
}

// 0x09d26a68 em58_class45_start: a0 = object; both counters 0, the started handler record and
// virtual +32. 32-byte frame: s0 = object at +8, ra at +12, the scratch at +16.
constexpr kit::frame_layout EM58_CLASS45_START_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em58_class45_start) {
  KIT_BEGIN(em58_class45_start);
  KIT_FRAME_OPEN(EM58_CLASS45_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58, 0);
  MANAGED_STATE_SET(1, reg(R_S0), C45_STARTED_STATE, kit::add(reg(R_SP), 16));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The random quads of a class-0x45 particle (calls N1 to N3): the turn P at +96, the spin Q at
// +112 (1.5 to 3.0345) and the stretch S at +128 (y 1.0 to 1.1023), from the constants in f20 to
// f25.
#define EM58_C45_RANDOM_QUADS(N)                                                                  \
  MANAGED_RANDOM(N##1);                                                                          \
  store_quad(kit::add(reg(R_SP), 96), 0.0f, 0.0f,                                                \
             static_cast<f32>(kit::as_signed(reg(R_V0) & 0xFFFF)) * guest_regs.f[20] / guest_regs.f[21] / \
                 guest_regs.f[20] * guest_regs.f[22], 0.0f);                                     \
  KIT_CALL_NOADDR(N##2, eboot::random_unit_float);                                               \
  store_quad(kit::add(reg(R_SP), 112), 0.0f, 0.0f, guest_regs.f[23] * guest_regs.f[0] + guest_regs.f[23], 0.0f); \
  KIT_CALL_NOADDR(N##3, eboot::random_unit_float);                                               \
  store_quad(kit::add(reg(R_SP), 128), guest_regs.f[24], guest_regs.f[25] * guest_regs.f[0] + guest_regs.f[24], \
             guest_regs.f[24], 0.0f);

// 0x09d26af0 em58_class45_update: a0 = object. At counter 0 and 4 one particle of the first
// kind, at counter 3 four particles at joint 2 of the owner; once six are out, the done handler
// record. 400-byte frame: s0 = object at +68, s1 = the joint particle (1 to 4) at +72, ra at +76,
// f20 to f26 at +36 to +60 (f20 = 360.0, f21 = 65536.0, f22 = 2 pi, f23 = 1.5, f24 = 1.0, f25 =
// 0.1); the stack words at +0, the joint point at +80, the quads at +96, +112 and +128, the
// scratch at +144. 0x09d26b64 heads the first-kind loop (s1 = i).
KIT_ENTRIES(em58_class45_update, inner(0x09d26b64));
constexpr kit::frame_layout EM58_CLASS45_UPDATE_FRAME{400, {{R_RA, 76}, {R_S1, 72}, {R_S0, 68},
                                                            {kit::float_reg(20), 36}, {kit::float_reg(21), 40},
                                                            {kit::float_reg(22), 44}, {kit::float_reg(23), 48},
                                                            {kit::float_reg(24), 52}, {kit::float_reg(25), 56},
                                                            {kit::float_reg(26), 60}}};
KIT_BODY(em58_class45_update) {
  KIT_BEGIN(em58_class45_update);
  KIT_FRAME_OPEN(EM58_CLASS45_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  guest_regs.f[20] = 360.0f;
  guest_regs.f[21] = 65536.0f;
  guest_regs.f[22] = TWO_PI;
  guest_regs.f[23] = 1.5f;
  guest_regs.f[24] = 1.0f;
  guest_regs.f[25] = 0.1f;
  reg(R_S1) = 0;
  KIT_LABEL(0x09d26b64);  // the particles of the first kind, at counters 0 and 4
  while (reg(R_S1) < 2) {
    if (kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56)) == kit::mul(4, reg(R_S1))) {
      EM58_C45_RANDOM_QUADS(1)
      psp_store_u32(reg(R_SP), kit::add(reg(R_SP), 128));
      psp_store_u32(reg(R_SP) + 4, C45_FIRST_RECORDS[0]);
      psp_store_u32(reg(R_SP) + 8, kit::add(reg(R_SP), 112));
      psp_store_u32(reg(R_SP) + 12, C45_FIRST_RECORDS[1]);
      psp_store_u32(reg(R_SP) + 16, C45_FIRST_RECORDS[2]);
      reg(R_A0) = PARTICLE_CODE_45;
      reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
      reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
      reg(R_A3) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
      reg(R_T0) = 77;
      reg(R_T1) = 30;
      reg(R_T2) = 2;
      reg(R_T3) = kit::add(reg(R_SP), 96);
      KIT_CALL_NOADDR(14, game_sub::spawn_class21_b);
      psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58, kit::add(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58),
                                                                 1) & 0xFFFF);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  if (kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56)) == 3) {
    for (reg(R_S1) = 0; reg(R_S1) < 4; reg(R_S1) = kit::add(reg(R_S1), 1)) {
      reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
      reg(R_A1) = kit::add(reg(R_SP), 80);
      reg(R_A2) = OWNER_JOINT;
      KIT_CALL_NOADDR(5, eboot::model_joint_position_get);
      EM58_C45_RANDOM_QUADS(6)
      psp_store_u32(reg(R_SP), C45_JOINT_FIRST[reg(R_S1)]);
      psp_store_u32(reg(R_SP) + 4, kit::add(reg(R_SP), 112));
      psp_store_u32(reg(R_SP) + 8, C45_JOINT_THIRD[reg(R_S1)]);
      psp_store_u32(reg(R_SP) + 12, C45_JOINT_FOURTH);
      reg(R_A0) = PARTICLE_CODE_45;
      reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
      reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
      reg(R_A3) = 77;
      reg(R_T0) = 30;
      reg(R_T1) = kit::add(reg(R_SP), 80);
      reg(R_T2) = kit::add(reg(R_SP), 96);
      reg(R_T3) = kit::add(reg(R_SP), 128);
      KIT_CALL_NOADDR(7, game_sub::spawn_class21);
      psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58, kit::add(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58),
                                                                 1) & 0xFFFF);
    }
  }
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, kit::add(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56), 1) & 0xFFFF);
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58))) >= 6) {
    MANAGED_STATE_SET(8, reg(R_S0), C45_DONE_STATE, kit::add(reg(R_SP), 144));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM58_C45_RANDOM_QUADS

}  // namespace game::em58
