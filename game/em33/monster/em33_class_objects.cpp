// The em33 overlay's own managed-object classes on the game_sub base: the class-0x37 emitter
// (constructor, deleting destructor, spawner, setup and the per-frame update that emits class-0x21
// effects at three points of its owner) and the constructor, destructor and spawner of the
// class-0x41 object. Main thread only, while the em33 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em33.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/em33_class37_object.h"
#include "game_records/em33/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/actor_kind_params.h"

namespace game::em33 {
namespace {

using kit::reg;

constexpr u32 SHARED_FRAME = 16, SH_RA = 12, SH_S0 = 8;
// The update's 64 bytes: the stack arguments +0..+12, the angle quad +16, s0 (the emitter) +32,
// s1 (the row) +36, ra +44.
constexpr u32 UPDATE_FRAME = 64, U_ANGLES = 16, U_S0 = 32, U_S1 = 36, U_RA = 44;
constexpr u32 EFFECT_T1 = 2, EFFECT_T2 = 23;
constexpr f32 QUARTER_DOWN = -1.5707964f, TURNED = 2.9670596f;

// One emission row: the tick test (t - phase) mod period = 0, the effect, the point, the angle
// quad's x and z and the three parameter records (offsets into the overlay's record block).
constexpr struct {
  u32 phase, period, effect, point;
  f32 angle_x, angle_z;
  u32 records[3];
} EMISSIONS[] = {
    {0, 14, 8716, 11, 0.0f, 0.0f, {0x000, 0x028, 0x050}},
    {8, 14, 8716, 11, QUARTER_DOWN, TURNED, {0x068, 0x090, 0x0B8}},
    {4, 14, 8716, 12, 0.0f, 0.0f, {0x0D0, 0x0F8, 0x120}},
    {12, 14, 8716, 11, QUARTER_DOWN, TURNED, {0x138, 0x160, 0x188}},
    {0, 2, 8461, 6, 0.0f, 0.0f, {0x1A0, 0x1B8, 0x1E0}},
    {2, 2, 8461, 6, 0.0f, 0.0f, {0x1F8, 0x210, 0x238}},
};

u32 frame_at(u32 offset) { return kit::add(reg(R_SP), offset); }
s32 tick(u32 object) { return kit::as_signed(kit::sext16(psp_load_u16(object + MANAGED_OBJECT_HALF_56))); }
// The signed remainder, as the guest's div leaves it in hi.
bool on_phase(s32 t, u32 phase, u32 period) {
  kit::div(kit::sub(static_cast<u32>(t), phase), period);
  return guest_regs.hi == 0;
}

}  // namespace

// The class's constructor: the base's, then the class table. 16-byte frame: s0 (the storage) +8,
// ra +12.
constexpr kit::frame_layout EM33_CLASS_CONSTRUCT_FRAME{SHARED_FRAME, {{R_RA, SH_RA}, {R_S0, SH_S0}}};
#define EM33_CLASS_CONSTRUCT(F, VTABLE)                                  \
  KIT_BODY(F) {                                                          \
    KIT_BEGIN(F);                                                        \
    KIT_FRAME_OPEN(EM33_CLASS_CONSTRUCT_FRAME);                          \
    reg(R_S0) = reg(R_A0);                                               \
    KIT_CALL_NOADDR(1, game_sub::managed_object_construct);              \
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, (VTABLE));          \
    reg(R_V0) = reg(R_S0);                                               \
    KIT_FRAME_RETURN();                                                  \
    KIT_END();                                                           \
  }

// The class's deleting destructor (the game_sub classes' own form).
#define EM33_CLASS_DESTRUCT(F, VTABLE)         \
  KIT_BODY(F) {                                \
    KIT_BEGIN(F);                              \
    using game_sub::managed_object_destruct;   \
    using game_sub::managed_object_delete;     \
    MANAGED_CLASS_DESTRUCT(VTABLE);            \
    KIT_END();                                 \
  }

// A spawner for the em33 monster in a0: only in the shown area; the class factory's object is
// initialised, owned by the monster (OWN runs with the object in s1) and appended to the list.
// 32-byte frame: s0 (the monster) +16, s1 (the object) +20, s2 (a1) +24, ra +28.
constexpr kit::frame_layout EM33_CLASS_SPAWN_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
#define EM33_CLASS_SPAWN(F, FACTORY, OWN)                                          \
  KIT_BODY(F) {                                                                    \
    KIT_BEGIN(F);                                                                  \
    KIT_FRAME_OPEN(EM33_CLASS_SPAWN_FRAME);                                        \
    reg(R_S0) = reg(R_A0);                                                         \
    reg(R_S2) = reg(R_A1);                                                         \
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);                         \
    if (reg(R_V0) != 0) {                                                          \
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                \
      reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);                   \
      KIT_CALL_NOADDR(2, game_sub::FACTORY);                                       \
      reg(R_S1) = reg(R_V0);                                                       \
      if (reg(R_S1) != 0) {                                                        \
        reg(R_A0) = reg(R_S1);                                                     \
        KIT_CALL_NOADDR(3, game_sub::managed_object_init);                         \
        psp_store_u32(reg(R_S1) + MANAGED_OBJECT_OWNER, reg(R_S0));                \
        OWN;                                                                       \
        managed_object_append(reg(R_S1));                                          \
      }                                                                            \
    }                                                                              \
    KIT_FRAME_RETURN();                                                            \
    KIT_END();                                                                     \
  }

// 0x09d1fe50 em33_class37_construct: a0 zero-filled storage; v0 the object.
EM33_CLASS_CONSTRUCT(em33_class37_construct, EM33_CLASS37_VTABLE)

// 0x09d1fe88 em33_class37_destruct: a0 the object or 0, a1 the flag (s16); v0 = a0.
EM33_CLASS_DESTRUCT(em33_class37_destruct, EM33_CLASS37_VTABLE)

// 0x09d1fee8 em33_spawn_class37: a0 the monster, a1 its motion code (the emitter's +96).
EM33_CLASS_SPAWN(em33_spawn_class37, new_managed_class37,
                 psp_store_u16(reg(R_S1) + EM33_CLASS37_OBJECT_MOTION_CODE, reg(R_S2)))

// 0x09d20530 em33_class41_construct: a0 zero-filled storage; v0 the object.
EM33_CLASS_CONSTRUCT(em33_class41_construct, EM33_CLASS41_VTABLE)

// 0x09d20568 em33_class41_destruct: a0 the object or 0, a1 the flag (s16); v0 = a0.
EM33_CLASS_DESTRUCT(em33_class41_destruct, EM33_CLASS41_VTABLE)

// 0x09d205c8 em33_spawn_class41: a0 the monster.
EM33_CLASS_SPAWN(em33_spawn_class41, new_managed_class41, (void)0)

// 0x09d1ffc8 em33_class37_setup: a0 the emitter. The tick counter from 0, the scale quad from the
// owner's size against its kind's, the setup vector when not all zero, then the object's own
// start operation (virtual +32). 16-byte frame: s0 (the emitter) +8, ra +12.
constexpr kit::frame_layout FRAME_SHARED_FRAME_RA_S0{SHARED_FRAME, {{R_RA, SH_RA}, {R_S0, SH_S0}}};
KIT_BODY(em33_class37_setup) {
  KIT_BEGIN(em33_class37_setup);
  KIT_FRAME_OPEN(FRAME_SHARED_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);
  {
    const u32 owner = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
    const u32 kind = psp_load_u8(owner + GAME_ACTOR_KIND_BYTE);
    const f32 r = psp_load_float(owner + GAME_ACTOR_SIZE) /
                  psp_load_float(kit::add(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_REFERENCE_SIZE, kit::mul(kind, ACTOR_KIND_PARAMS_SIZE)));
    for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S0) + EM33_CLASS37_OBJECT_SCALE + i, r);
    psp_store_float(reg(R_S0) + EM33_CLASS37_OBJECT_SCALE + 12, 0.0f);
  }
  reg(R_A0) = EM33_CLASS37_SETUP_VECTOR;
  KIT_CALL_NOADDR(1, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) member_pointer_copy(reg(R_S0) + MANAGED_OBJECT_STATE, EM33_CLASS37_SETUP_VECTOR);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0)) + MANAGED_OBJECT_VT_START_HOOK));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d200b8 em33_class37_update: a0 the emitter. The six emission rows by the tick counter, the
// counter's step, and the stop vector once the owner has left the recorded motion.
constexpr kit::frame_layout FRAME_UPDATE_FRAME_RA_S0_S1{UPDATE_FRAME, {{R_S0, U_S0}, {R_S1, U_S1}, {R_RA, U_RA}}};
KIT_BODY(em33_class37_update) {
  KIT_BEGIN(em33_class37_update);
  KIT_FRAME_OPEN(FRAME_UPDATE_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < sizeof(EMISSIONS) / sizeof(EMISSIONS[0]); reg(R_S1) = kit::add(reg(R_S1), 1)) {
    const auto& row = EMISSIONS[reg(R_S1)];
    if (!on_phase(tick(reg(R_S0)), row.phase, row.period)) continue;
    psp_store_float(frame_at(U_ANGLES), row.angle_x);
    psp_store_float(frame_at(U_ANGLES + 4), 0.0f);
    psp_store_float(frame_at(U_ANGLES + 8), row.angle_z);
    psp_store_float(frame_at(U_ANGLES + 12), 0.0f);
    psp_store_u32(frame_at(0), kit::add(reg(R_S0), EM33_CLASS37_OBJECT_SCALE));
    for (u32 k = 0; k < 3; ++k) psp_store_u32(frame_at(4 + 4 * k), kit::add(EM33_CLASS37_RECORDS, row.records[k]));
    reg(R_A0) = row.effect;
    reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
    reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
    reg(R_A3) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
    reg(R_T0) = row.point;
    reg(R_T1) = EFFECT_T1;
    reg(R_T2) = EFFECT_T2;
    reg(R_T3) = frame_at(U_ANGLES);
    KIT_CALL_NOADDR(1, game_sub::spawn_class21_effect);
  }
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, kit::add(static_cast<u32>(tick(reg(R_S0))), 1));
  if (kit::sext16(psp_load_u16(reg(R_S0) + EM33_CLASS37_OBJECT_MOTION_CODE)) !=
      psp_load_u16(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) + GAME_ACTOR_MOTION_ID)) {
    reg(R_A0) = EM33_CLASS37_STOP_VECTOR;
    KIT_CALL_NOADDR(2, eboot::member_pointer_is_set);
    if (reg(R_V0) != 0) member_pointer_copy(reg(R_S0) + MANAGED_OBJECT_STATE, EM33_CLASS37_STOP_VECTOR);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em33
