// The em17 effect emitters: Em17Class39Emitter and Em17Class47Emitter, managed objects of game_sub
// attached to the monster that spawn class-0x21 objects at the steps of their emission tables.
// Constructors, deleting destructors, the spawners, the starts and the emit steps. Main thread
// only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include <bit>

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em17/em17_class39_emitter.h"
#include "game_records/em17/em17_class47_emitter.h"
#include "game_records/em17/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::em17 {
namespace {

using kit::reg;

constexpr u32 RANDOM_STREAM = 1;
constexpr f32 FULL_TURN = std::bit_cast<f32>(0x40C90FDBu);      // 6.2831855
constexpr f32 TILT_SCALE = std::bit_cast<f32>(0x3C0EFA36u);     // 0.0087266471
constexpr u32 CLASS39_ID = 4365, CLASS39_C = 74, CLASS39_D = 25;
constexpr u32 CLASS47_ID = 8525, CLASS47_D = 17, CLASS47_ENTRIES = 18, ENTRY_SIZE = 8;
constexpr u32 END_OF_TABLE = 0xFFFFFFFF;
// The emit steps' frame: the stack arguments +0..+15, the position +16, the rotation +32, the
// scale +48, the extra vector +64; s0 (the emitter) +80, s1 (the table entry) +84, s2 (the step)
// +88, ra +92.
constexpr u32 EMIT_FRAME = 96, POS = 16, ROT = 32, SCALE = 48, EXTRA = 64;
constexpr kit::frame_layout EMIT_LAYOUT{EMIT_FRAME, {{R_RA, 92}, {R_S0, 80}, {R_S1, 84}, {R_S2, 88}}};

// The random angle of a random16 draw, in radians, rounded step by step as the guest does.
f32 random_angle(u32 r) { return static_cast<f32>(kit::as_signed(r)) * 360.0f / 65536.0f / 360.0f * FULL_TURN; }
void random_args() {
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = RANDOM_STREAM;
}
void quad(u32 at, f32 a, f32 b, f32 c, f32 d) {
  psp_store_float(at, a);
  psp_store_float(at + 4, b);
  psp_store_float(at + 8, c);
  psp_store_float(at + 12, d);
}
u32 owner() { return psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER); }

}  // namespace

// A handler record into +76 .. +84 when any of its three words is not zero.
#define EM17_EMITTER_HANDLER(N, FROM)                                                        \
  reg(R_A0) = (FROM);                                                                        \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                          \
  if (reg(R_V0) != 0) task_object_copy_words(reg(R_S0) + MANAGED_OBJECT_STATE, (FROM), 3)

// The constructor: the base's, then the class's virtual table; v0 = the object.
constexpr kit::frame_layout EM17_EMITTER_CONSTRUCT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define EM17_EMITTER_CONSTRUCT(F, VTABLE)                        \
  KIT_BODY(F) {                                                  \
    KIT_BEGIN(F);                                                \
    KIT_FRAME_OPEN(EM17_EMITTER_CONSTRUCT_FRAME);                \
    reg(R_S0) = reg(R_A0);                                       \
    KIT_CALL_NOADDR(1, game_sub::managed_object_construct);      \
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, (VTABLE));  \
    reg(R_V0) = reg(R_S0);                                       \
    KIT_FRAME_RETURN();                                          \
    KIT_END();                                                   \
  }

// The deleting destructor: a0 the object or 0, a1 the flag; v0 = a0. 16-byte frame: s0 +4, s1
// (flag) +8, ra +12.
constexpr kit::frame_layout EM17_EMITTER_DESTRUCT_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
#define EM17_EMITTER_DESTRUCT(F, VTABLE)                                  \
  KIT_BODY(F) {                                                           \
    KIT_BEGIN(F);                                                         \
    KIT_FRAME_OPEN(EM17_EMITTER_DESTRUCT_FRAME);                          \
    reg(R_S0) = reg(R_A0);                                                \
    reg(R_S1) = reg(R_A1);                                                \
    if (reg(R_S0) != 0) {                                                 \
      psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, (VTABLE));         \
      reg(R_A0) = reg(R_S0);                                              \
      reg(R_A1) = 0;                                                      \
      KIT_CALL_NOADDR(1, game_sub::managed_object_destruct);              \
      if (kit::as_signed(kit::sext16(reg(R_S1) & 0xFFFF)) > 0) {          \
        reg(R_A0) = reg(R_S0);                                            \
        KIT_CALL_NOADDR(2, game_sub::managed_object_delete);              \
      }                                                                   \
    }                                                                     \
    reg(R_V0) = reg(R_S0);                                                \
    KIT_FRAME_RETURN();                                                   \
    KIT_END();                                                            \
  }

// The spawner: for a monster of the current area, the factory's object (FACTORY_ARGS sets a1 ..)
// initialised, owned by the monster and appended to the manager's list. 16-byte frame: s0 (the
// monster) +4, s1 (the object) +8, ra +12.
constexpr kit::frame_layout EM17_EMITTER_SPAWN_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
#define EM17_EMITTER_SPAWN(F, FACTORY, FACTORY_ARGS)                                          \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    KIT_FRAME_OPEN(EM17_EMITTER_SPAWN_FRAME);                                                 \
    reg(R_S0) = reg(R_A0);                                                                    \
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);                                    \
    if (reg(R_V0) == 0) goto done;                                                            \
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                             \
    FACTORY_ARGS;                                                                             \
    KIT_CALL_NOADDR(2, FACTORY);                                                              \
    reg(R_S1) = reg(R_V0);                                                                    \
    if (reg(R_S1) == 0) goto done;                                                            \
    reg(R_A0) = reg(R_S1);                                                                    \
    KIT_CALL_NOADDR(3, game_sub::managed_object_init);                                        \
    psp_store_u32(reg(R_S1) + MANAGED_OBJECT_OWNER, reg(R_S0));                               \
    {                                                                                         \
      const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);                                   \
      const u32 tail = psp_load_u32(manager + OBJECT_MANAGER_TAIL);                           \
      psp_store_u32(reg(R_S1) + MANAGED_OBJECT_NEXT, 0);                                      \
      psp_store_u32(reg(R_S1) + MANAGED_OBJECT_PREV, 0);                                      \
      if (tail != 0) {                                                                        \
        psp_store_u32(reg(R_S1) + MANAGED_OBJECT_PREV, tail);                                 \
        psp_store_u32(tail + MANAGED_OBJECT_NEXT, reg(R_S1));                                 \
      }                                                                                       \
      psp_store_u32(manager + OBJECT_MANAGER_TAIL, reg(R_S1));                                \
      psp_store_u32(manager + OBJECT_MANAGER_COUNT, kit::add(psp_load_u32(manager + OBJECT_MANAGER_COUNT), 1)); \
    }                                                                                         \
  done:                                                                                       \
    KIT_FRAME_RETURN();                                                                       \
    KIT_END();                                                                                \
  }

#define EM17_EMPTY_METHOD(F) \
  KIT_BODY(F) {              \
    KIT_ENTER(F);            \
    KIT_RETURN();            \
  }

// 0x09d2b7c8 em17_class39_construct: a0 the object; v0 = the object.
EM17_EMITTER_CONSTRUCT(em17_class39_construct, EM17_CLASS39_VTABLE)
// 0x09d2bd10 em17_class47_construct: a0 the object; v0 = the object.
EM17_EMITTER_CONSTRUCT(em17_class47_construct, EM17_CLASS47_VTABLE)
// 0x09d2b800 em17_class39_destruct
EM17_EMITTER_DESTRUCT(em17_class39_destruct, EM17_CLASS39_VTABLE)
// 0x09d2bd48 em17_class47_destruct
EM17_EMITTER_DESTRUCT(em17_class47_destruct, EM17_CLASS47_VTABLE)
// 0x09d2b860 em17_spawn_class39_on_actor: a0 the monster.
EM17_EMITTER_SPAWN(em17_spawn_class39_on_actor, game_sub::new_managed_class39, (void)0)
// 0x09d2bda8 em17_spawn_class47_on_actor: a0 the monster; the factory takes its kind.
EM17_EMITTER_SPAWN(em17_spawn_class47_on_actor, game_sub::new_managed_class47,
                   reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE))
// 0x09d2b920 em17_class39_noop_a
EM17_EMPTY_METHOD(em17_class39_noop_a)
// 0x09d2b928 em17_class39_noop_b
EM17_EMPTY_METHOD(em17_class39_noop_b)
// 0x09d2be68 em17_class47_noop_a
EM17_EMPTY_METHOD(em17_class47_noop_a)
// 0x09d2be70 em17_class47_noop_b
EM17_EMPTY_METHOD(em17_class47_noop_b)

// 0x09d2b930 em17_class39_start: a0 the emitter. The step counter, the size factor and the base
// yaw, the start handler record, then the object's slot +32.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em17_class39_start) {
  KIT_BEGIN(em17_class39_start);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::random_unit_float);
  psp_store_float(reg(R_S0) + EM17_CLASS39_EMITTER_SIZE_FACTOR, guest_regs.f[0] * 0.5f + 1.1f);
  random_args();
  KIT_CALL_NOADDR(2, eboot::random16);
  psp_store_float(reg(R_S0) + EM17_CLASS39_EMITTER_BASE_YAW, random_angle(reg(R_V0) & 0xFFFF));
  EM17_EMITTER_HANDLER(3, EM17_CLASS39_START_HANDLER);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2ba48 em17_class39_emit_step: a0 the emitter. One spawn per table entry whose step is the
// counter, the counter raised, and the end handler record unless the walk stopped short of the
// table's end while the owner is in action group 3. 0x09d2bac4 is the walk's head (s1 the entry,
// s2 the counter), 0x09d2bc68 its exit and 0x09d2bc6c the group test.
KIT_ENTRIES(em17_class39_emit_step, inner(0x09d2bac4), inner(0x09d2bc68), inner(0x09d2bc6c));
KIT_BODY(em17_class39_emit_step) {
  KIT_BEGIN(em17_class39_emit_step);
  KIT_FRAME_OPEN(EMIT_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56));
  reg(R_S1) = EM17_CLASS39_EMISSIONS;
  KIT_LABEL(0x09d2bac4);
  while (psp_load_u32(reg(R_S1)) != END_OF_TABLE && !kit::slt(reg(R_S2), psp_load_u32(reg(R_S1)))) {
    if (psp_load_u32(reg(R_S1)) == reg(R_S2)) {
      {
        const u32 w = owner(), sp = reg(R_SP);
        quad(sp + POS, psp_load_float(w + GAME_ACTOR_POSITION), psp_load_float(w + GAME_ACTOR_GROUND_HEIGHT),
             psp_load_float(w + GAME_ACTOR_POSITION_Z), psp_load_float(w + GAME_ACTOR_POSITION_W));
        const f32 size = psp_load_float(reg(R_S0) + EM17_CLASS39_EMITTER_SIZE_FACTOR);
        quad(sp + SCALE, size, size, 1.0f, 0.0f);
        psp_store_float(sp + ROT, 0.0f);
        psp_store_float(sp + ROT + 4, psp_load_float(reg(R_S0) + EM17_CLASS39_EMITTER_BASE_YAW) + psp_load_float(reg(R_S1) + 4));
        psp_store_float(sp + ROT + 12, 0.0f);
      }
      random_args();
      KIT_CALL_NOADDR(1, eboot::random16);
      psp_store_float(reg(R_SP) + ROT + 8, random_angle(reg(R_V0) & 0xFFFF));
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      KIT_CALL_NOADDR(2, eboot::random_signed_float);
      quad(reg(R_SP) + EXTRA, 0.0f, 0.0f, guest_regs.f[0] * TILT_SCALE, 0.0f);
      psp_store_u32(reg(R_SP), EM17_CLASS39_DATA_A);
      psp_store_u32(reg(R_SP) + 4, kit::add(reg(R_SP), EXTRA));
      psp_store_u32(reg(R_SP) + 8, EM17_CLASS39_DATA_B);
      psp_store_u32(reg(R_SP) + 12, EM17_CLASS39_DATA_C);
      reg(R_A0) = CLASS39_ID;
      reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
      reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
      reg(R_A3) = CLASS39_C;
      reg(R_T0) = CLASS39_D;
      reg(R_T1) = kit::add(reg(R_SP), POS);
      reg(R_T2) = kit::add(reg(R_SP), ROT);
      reg(R_T3) = kit::add(reg(R_SP), SCALE);
      KIT_CALL_NOADDR(3, game_sub::spawn_class21);
    }
    reg(R_S1) = kit::add(reg(R_S1), ENTRY_SIZE);
  }
  KIT_LABEL(0x09d2bc68);  // the walk's exit: s1 the entry it stopped at
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, kit::add(reg(R_S2), 1) & 0xFFFF);
  KIT_LABEL(0x09d2bc6c);
  if (psp_load_u8(owner() + GAME_ACTOR_ACTION_SET) == 3 && psp_load_u32(reg(R_S1)) != END_OF_TABLE) goto done;
  EM17_EMITTER_HANDLER(4, EM17_CLASS39_END_HANDLER);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2be78 em17_class47_start: a0 the emitter. The counters, the scale by the owner's size, the
// owner's position, the base yaw, the start handler record, then the object's slot +32.
KIT_BODY(em17_class47_start) {
  KIT_BEGIN(em17_class47_start);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58, 0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::random_unit_float);
  {
    const f32 f = 0.8f + 0.3f * guest_regs.f[0];
    const u32 w = owner();
    const f32 s = psp_load_float(w + GAME_ACTOR_SIZE) /
                  psp_load_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(w + GAME_ACTOR_KIND_BYTE) +
                                 ACTOR_KIND_PARAMS_REFERENCE_SIZE) *
                  f;
    quad(reg(R_S0) + EM17_CLASS47_EMITTER_SCALE, s, s, s, 0.0f);
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u32(reg(R_S0) + EM17_CLASS47_EMITTER_START_POSITION + 4 * i, psp_load_u32(w + GAME_ACTOR_POSITION + 4 * i));
    }
  }
  random_args();
  KIT_CALL_NOADDR(2, eboot::random16);
  psp_store_float(reg(R_S0) + EM17_CLASS47_EMITTER_BASE_YAW, random_angle(reg(R_V0) & 0xFFFF));
  EM17_EMITTER_HANDLER(3, EM17_CLASS47_START_HANDLER);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2c018 em17_class47_emit_step: a0 the emitter. One spawn (counted in +58) per entry of the
// 18 whose step is the counter, the counter raised, and the end handler record once 18 objects
// have been spawned. 0x09d2c064 is the walk's head (s1 the entry, s2 the counter).
KIT_ENTRIES(em17_class47_emit_step, inner(0x09d2c064));
KIT_BODY(em17_class47_emit_step) {
  KIT_BEGIN(em17_class47_emit_step);
  KIT_FRAME_OPEN(EMIT_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56));
  reg(R_S1) = EM17_CLASS47_EMISSIONS;
  KIT_LABEL(0x09d2c064);
  for (; reg(R_S1) < EM17_CLASS47_EMISSIONS + ENTRY_SIZE * CLASS47_ENTRIES; reg(R_S1) = kit::add(reg(R_S1), ENTRY_SIZE)) {
    if (kit::sext16(psp_load_u16(reg(R_S1))) != reg(R_S2)) continue;
    psp_store_float(reg(R_SP) + ROT, 0.0f);
    psp_store_float(reg(R_SP) + ROT + 4,
                    psp_load_float(reg(R_S0) + EM17_CLASS47_EMITTER_BASE_YAW) + psp_load_float(reg(R_S1) + 4));
    psp_store_float(reg(R_SP) + ROT + 12, 0.0f);
    random_args();
    KIT_CALL_NOADDR(1, eboot::random16);
    psp_store_float(reg(R_SP) + ROT + 8, random_angle(reg(R_V0) & 0xFFFF));
    psp_store_u32(reg(R_SP), EM17_CLASS47_DATA_B);
    psp_store_u32(reg(R_SP) + 4, EM17_CLASS47_DATA_C);
    psp_store_u32(reg(R_SP) + 8, psp_load_u32(kit::add(EM17_CLASS47_VARIANT_WORDS, kit::mul(kit::sext16(psp_load_u16(reg(R_S1) + 2)), 4))));  // s1 walks the emission entries here, whose s16 +2 picks the variant word
    reg(R_A0) = CLASS47_ID;
    reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
    reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
    reg(R_A3) = CLASS47_D;
    reg(R_T0) = kit::add(reg(R_S0), EM17_CLASS47_EMITTER_START_POSITION);
    reg(R_T1) = kit::add(reg(R_SP), ROT);
    reg(R_T2) = kit::add(reg(R_S0), EM17_CLASS47_EMITTER_SCALE);
    reg(R_T3) = EM17_CLASS47_DATA_A;
    KIT_CALL_NOADDR(2, game_sub::model_effect_spawn_8d);
    psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58, kit::add(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58), 1) & 0xFFFF);
  }
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, kit::add(reg(R_S2), 1) & 0xFFFF);
  if (psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58) >= CLASS47_ENTRIES) {
    EM17_EMITTER_HANDLER(3, EM17_CLASS47_END_HANDLER);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
