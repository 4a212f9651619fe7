// The common frame of the task's own managed-object classes (the effect emitters of classes 0x33,
// 0x35, 0x3A, 0x3B, 0x44 and the owner model overlay of class 0x48): constructors, deleting
// destructors, the spawn routines that create an object and append it to the ObjectManager's list,
// the empty methods, and the start routines of the emitters.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_effects.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_effect33.h"
#include "game_records/game_task/task_effect35.h"
#include "game_records/game_task/task_effect3_a.h"

namespace game::game_task {
namespace {

constexpr u32 BURST_SOUND = 54;
constexpr u32 RANDOM_STREAM = 1;

u32 manager() { return word(OBJECT_MANAGER_PTR); }
u32 owner_of(u32 object) { return word(object + MANAGED_OBJECT_OWNER); }

// The new object joins the manager's list at its newest end.
void append_to_manager(u32 object) {
  const u32 m = manager();
  psp_store_u32(object + MANAGED_OBJECT_NEXT, 0);
  psp_store_u32(object + MANAGED_OBJECT_PREV, 0);
  const u32 newest = word(m + OBJECT_MANAGER_TAIL);
  if (newest != 0) {
    psp_store_u32(object + MANAGED_OBJECT_PREV, newest);
    psp_store_u32(newest + MANAGED_OBJECT_NEXT, object);
  }
  psp_store_u32(m + OBJECT_MANAGER_TAIL, object);
  psp_store_u32(m + OBJECT_MANAGER_COUNT, word(m + OBJECT_MANAGER_COUNT) + 1);
}

}  // namespace

// A constructor: the ManagedObject base, then the class's table; v0 = a0. The object in s0.
constexpr kit::frame_layout EFFECT_CONSTRUCTOR_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
#define EFFECT_CONSTRUCTOR(F, TABLE)                    \
  KIT_BODY(F) {                                         \
    KIT_BEGIN(F);                                       \
    KIT_FRAME_OPEN(EFFECT_CONSTRUCTOR_FRAME);           \
    reg(R_S0) = reg(R_A0);                              \
    KIT_CALL_NOADDR(1, game_sub::managed_object_construct); \
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, TABLE); \
    reg(R_V0) = reg(R_S0);                              \
    KIT_FRAME_RETURN();                                 \
    KIT_END();                                          \
  }

// A deleting destructor: a0 = object or 0, a1 = flag; v0 = a0. The storage belongs to the manager's
// heap, so the delete step is the base's empty one. The flag in s1, the object in s0.
constexpr kit::frame_layout EFFECT_DESTRUCTOR_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
#define EFFECT_DESTRUCTOR(F, TABLE)                                  \
  KIT_BODY(F) {                                                      \
    KIT_BEGIN(F);                                                    \
    if (reg(R_A0) == 0) {                                            \
      reg(R_V0) = 0;                                                 \
      KIT_RETURN();                                                  \
    }                                                                \
    KIT_FRAME_OPEN(EFFECT_DESTRUCTOR_FRAME);                         \
    reg(R_S0) = reg(R_A0);                                           \
    reg(R_S1) = reg(R_A1);                                           \
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE, TABLE);         \
    reg(R_A1) = 0;                                                   \
    KIT_CALL_NOADDR(1, game_sub::managed_object_destruct);           \
    if (kit::slt(0, kit::sext16(reg(R_S1) & 0xFFFF))) {              \
      reg(R_A0) = reg(R_S0);                                         \
      KIT_CALL_NOADDR(2, game_sub::managed_object_delete);           \
    }                                                                \
    reg(R_V0) = reg(R_S0);                                           \
    KIT_FRAME_RETURN();                                              \
    KIT_END();                                                       \
  }

#define EFFECT_EMPTY_METHOD(F) \
  KIT_BODY(F) {                \
    KIT_ENTER(F);              \
    KIT_RETURN();              \
  }

// 0x09aad318 burst_emitter_construct
EFFECT_CONSTRUCTOR(burst_emitter_construct, BURST_TABLE)
// 0x09aad350 burst_emitter_destruct
EFFECT_DESTRUCTOR(burst_emitter_destruct, BURST_TABLE)
// 0x09aadf30 joint_trail_emitter_construct
EFFECT_CONSTRUCTOR(joint_trail_emitter_construct, JOINT_TRAIL_TABLE)
// 0x09aadf68 joint_trail_emitter_destruct
EFFECT_DESTRUCTOR(joint_trail_emitter_destruct, JOINT_TRAIL_TABLE)
// 0x09aaeb08 motion_emitter_construct
EFFECT_CONSTRUCTOR(motion_emitter_construct, MOTION_TABLE)
// 0x09aaeb40 motion_emitter_destruct
EFFECT_DESTRUCTOR(motion_emitter_destruct, MOTION_TABLE)
// 0x09aaff88 burst_emitter_3b_construct
EFFECT_CONSTRUCTOR(burst_emitter_3b_construct, BURST_3B_TABLE)
// 0x09aaffc0 burst_emitter_3b_destruct
EFFECT_DESTRUCTOR(burst_emitter_3b_destruct, BURST_3B_TABLE)
// 0x09ab05d0 burst_emitter_44_construct
EFFECT_CONSTRUCTOR(burst_emitter_44_construct, BURST_44_TABLE)
// 0x09ab0608 burst_emitter_44_destruct
EFFECT_DESTRUCTOR(burst_emitter_44_destruct, BURST_44_TABLE)
// 0x09ab0b30 owner_model_overlay_construct
EFFECT_CONSTRUCTOR(owner_model_overlay_construct, OWNER_OVERLAY_TABLE)
// 0x09ab0b68 owner_model_overlay_destruct
EFFECT_DESTRUCTOR(owner_model_overlay_destruct, OWNER_OVERLAY_TABLE)

// 0x09aad498 burst_emitter_nop_a
EFFECT_EMPTY_METHOD(burst_emitter_nop_a)
// 0x09aad4a0 psp_func_09AAD4A0
EFFECT_EMPTY_METHOD(psp_func_09AAD4A0)
// 0x09aae088 joint_trail_emitter_nop_a
EFFECT_EMPTY_METHOD(joint_trail_emitter_nop_a)
// 0x09aae090 psp_func_09AAE090
EFFECT_EMPTY_METHOD(psp_func_09AAE090)
// 0x09aaec50 motion_emitter_nop_a
EFFECT_EMPTY_METHOD(motion_emitter_nop_a)
// 0x09aaec58 psp_func_09AAEC58
EFFECT_EMPTY_METHOD(psp_func_09AAEC58)
// 0x09ab00f8 burst_emitter_3b_nop_a
EFFECT_EMPTY_METHOD(burst_emitter_3b_nop_a)
// 0x09ab0100 psp_func_09AB0100
EFFECT_EMPTY_METHOD(psp_func_09AB0100)
// 0x09ab0740 burst_emitter_44_nop_a
EFFECT_EMPTY_METHOD(burst_emitter_44_nop_a)
// 0x09ab0748 psp_func_09AB0748
EFFECT_EMPTY_METHOD(psp_func_09AB0748)

// The tail of every spawn routine: the factory's object (in v0) initialised, filled by FILL (with
// the object in s0) and appended to the manager's list; nothing when the factory gave 0. N numbers
// the call within the body.
#define EFFECT_SPAWN_TAIL(N, FILL)                          \
  do {                                                      \
    if (reg(R_V0) != 0) {                                   \
      reg(R_S0) = reg(R_V0);                                \
      reg(R_A0) = reg(R_S0);                                \
      KIT_CALL_NOADDR(N, game_sub::managed_object_init);    \
      FILL;                                                 \
      append_to_manager(reg(R_S0));                         \
    }                                                       \
  } while (0)

// 0x09aad3b0 burst_emitter_spawn: a0 = address of a 16-byte position, a1 = owner word, a2 = variant
// (low byte), f12 = size. The variant in s3, the owner in s2, the position in s1, the object in s0,
// the size in f20.
constexpr kit::frame_layout BURST_EMITTER_SPAWN_FRAME{
    32, {{R_RA, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}, {kit::float_reg(20), 0}}};
KIT_BODY(burst_emitter_spawn) {
  KIT_BEGIN(burst_emitter_spawn);
  KIT_FRAME_OPEN(BURST_EMITTER_SPAWN_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  guest_regs.f[20] = guest_regs.f[12];
  reg(R_A0) = manager();
  KIT_CALL_NOADDR(1, game_sub::new_managed_class33);
  EFFECT_SPAWN_TAIL(2, {
    for (u32 i = 0; i < 4; ++i)
      psp_store_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + 4 * i, word(reg(R_S1) + 4 * i));
    psp_store_float(reg(R_S0) + TASK_EFFECT33_SCALE, guest_regs.f[20]);
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S2));
    psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S3) & 0xFF);
  });
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aadfc8 joint_trail_emitter_spawn: a0 = the actor; only for an actor in the current area. The
// actor in s1, the object in s0.
constexpr kit::frame_layout JOINT_TRAIL_EMITTER_SPAWN_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(joint_trail_emitter_spawn) {
  KIT_BEGIN(joint_trail_emitter_spawn);
  KIT_FRAME_OPEN(JOINT_TRAIL_EMITTER_SPAWN_FRAME);
  reg(R_S1) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 0) {
    reg(R_A0) = manager();
    KIT_CALL_NOADDR(2, game_sub::new_managed_class35);
    EFFECT_SPAWN_TAIL(3, psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaeba0 motion_emitter_spawn: a0 = the actor; the factory takes its kind. The actor in s1, the
// object in s0.
constexpr kit::frame_layout MOTION_EMITTER_SPAWN_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(motion_emitter_spawn) {
  KIT_BEGIN(motion_emitter_spawn);
  KIT_FRAME_OPEN(MOTION_EMITTER_SPAWN_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = manager();
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(1, game_sub::new_managed_class3a);
  EFFECT_SPAWN_TAIL(2, psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The spawn of the one-shot bursts: a0 = the actor, a1 = address of a 16-byte position; only for an
// actor in the current area. The position in s2, the actor in s1, the object in s0.
constexpr kit::frame_layout BURST_AT_OWNER_SPAWN_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
#define BURST_AT_OWNER_SPAWN(F, FACTORY)                                                           \
  KIT_BODY(F) {                                                                                    \
    KIT_BEGIN(F);                                                                                  \
    KIT_FRAME_OPEN(BURST_AT_OWNER_SPAWN_FRAME);                                                    \
    reg(R_S1) = reg(R_A0);                                                                         \
    reg(R_S2) = reg(R_A1);                                                                         \
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);                                         \
    if ((reg(R_V0) & 0xFF) != 0) {                                                                 \
      reg(R_A0) = manager();                                                                       \
      reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);                                   \
      KIT_CALL_NOADDR(2, FACTORY);                                                                 \
      EFFECT_SPAWN_TAIL(3, {                                                                       \
        psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));                                \
        for (u32 i = 0; i < 4; ++i)                                                                \
          psp_store_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + 4 * i, word(reg(R_S2) + 4 * i));     \
      });                                                                                          \
    }                                                                                              \
    KIT_FRAME_RETURN();                                                                            \
    KIT_END();                                                                                     \
  }

// 0x09ab0020 burst_emitter_3b_spawn
BURST_AT_OWNER_SPAWN(burst_emitter_3b_spawn, game_sub::new_managed_class3b)
// 0x09ab0668 burst_emitter_44_spawn
BURST_AT_OWNER_SPAWN(burst_emitter_44_spawn, game_sub::new_managed_class44)

// 0x09ab0bc8 owner_model_overlay_spawn: a0 = the actor; the factory takes its kind. The actor in
// s1, the object in s0.
constexpr kit::frame_layout OWNER_MODEL_OVERLAY_SPAWN_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(owner_model_overlay_spawn) {
  KIT_BEGIN(owner_model_overlay_spawn);
  KIT_FRAME_OPEN(OWNER_MODEL_OVERLAY_SPAWN_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = manager();
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(1, game_sub::new_managed_class48);
  EFFECT_SPAWN_TAIL(2, psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// The object's start hook (its virtual +32), with a0 = the object in s0. N numbers the call.
#define EFFECT_START_HOOK(N)                                                                 \
  do {                                                                                       \
    reg(R_A0) = reg(R_S0);                                                                   \
    KIT_CALL_TO_NOADDR(N, word(word(reg(R_S0)) + MANAGED_OBJECT_VT_START_HOOK));            \
  } while (0)

// 0x09aad4a8 effect33_start: a0 = the object. Two random angles, the start hook, the burst's sound
// for the owner, the run handler. The object in s0; the frame holds the handler record's copy at
// +0.
constexpr kit::frame_layout EFFECT33_START_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(effect33_start) {
  KIT_BEGIN(effect33_start);
  KIT_FRAME_OPEN(EFFECT33_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = word(WORK_AREA_PTR);
  reg(R_A1) = RANDOM_STREAM;
  KIT_CALL_NOADDR(1, eboot::random16);
  psp_store_u16(reg(R_S0) + TASK_EFFECT33_ANGLE_A, reg(R_V0) & 0xFFFF);
  reg(R_A0) = word(WORK_AREA_PTR);
  reg(R_A1) = RANDOM_STREAM;
  KIT_CALL_NOADDR(2, eboot::random16);
  psp_store_u16(reg(R_S0) + TASK_EFFECT33_ANGLE_B, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58, 0);
  EFFECT_START_HOOK(3);
  reg(R_A0) = owner_of(reg(R_S0));
  KIT_CALL_NOADDR(4, eboot::model_draw_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = owner_of(reg(R_S0));
  reg(R_A1) = BURST_SOUND;
  reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE)));
  reg(R_T0) = 0;
  reg(R_T1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
  reg(R_T2) = 1;
  KIT_CALL_NOADDR(5, actor_request_sound);
  MEMBER_RECORD_INSTALL(6, reg(R_S0) + MANAGED_OBJECT_STATE, BURST_RUN_RECORD, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aae098 effect35_start: a0 = the object; the clock at 0.0, the start hook, the run handler.
// The object in s0; the frame holds the handler record's copy at +0.
constexpr kit::frame_layout EFFECT35_START_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(effect35_start) {
  KIT_BEGIN(effect35_start);
  KIT_FRAME_OPEN(EFFECT35_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + TASK_EFFECT35_CLOCK, 0);
  EFFECT_START_HOOK(1);
  MEMBER_RECORD_INSTALL(2, reg(R_S0) + MANAGED_OBJECT_STATE, JOINT_TRAIL_RUN_RECORD, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaec60 effect3a_start: a0 = the object. With the hold bit set only the held record is
// installed; otherwise the frame counter, the scale from the owner's size over its kind's base
// size, the start hook and the run handler. The object in s0; the frame holds the handler record's
// copy at +0.
constexpr kit::frame_layout EFFECT3A_START_FRAME{64, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(effect3a_start) {
  KIT_BEGIN(effect3a_start);
  KIT_FRAME_OPEN(EFFECT3A_START_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((word(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_FLAG_HOLD) != 0) {
    MEMBER_RECORD_INSTALL(1, reg(R_S0) + MANAGED_OBJECT_STATE, TASK_EFFECTS_MOTION_HELD_RECORD, 0);
  } else {
    psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);
    {
      const u32 owner = owner_of(reg(R_S0));
      const u32 kind = psp_load_u8(owner + GAME_ACTOR_KIND_BYTE);
      const f32 s = psp_load_float(owner + GAME_ACTOR_SIZE) /
                    psp_load_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_REFERENCE_SIZE);
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_S0) + TASK_EFFECT3_A_SCALE + 4 * i, s);
      psp_store_float(reg(R_S0) + TASK_EFFECT3_A_SCALE + 12, 0.0f);
    }
    EFFECT_START_HOOK(2);
    MEMBER_RECORD_INSTALL(3, reg(R_S0) + MANAGED_OBJECT_STATE, MOTION_RUN_RECORD, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0108 effect3b_start: a0 = the object. The burst's height from the owner's ground height,
// the frame counter, the run handler, then the start hook. The object in s0; the frame holds the
// handler record's copy at +0.
constexpr kit::frame_layout EFFECT3B_START_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(effect3b_start) {
  KIT_BEGIN(effect3b_start);
  KIT_FRAME_OPEN(EFFECT3B_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + 4, word(owner_of(reg(R_S0)) + GAME_ACTOR_GROUND_HEIGHT));
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);
  MEMBER_RECORD_INSTALL(1, reg(R_S0) + MANAGED_OBJECT_STATE, BURST_3B_RUN_RECORD, 0);
  EFFECT_START_HOOK(2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0750 effect44_start: a0 = the object. The frame and piece counters, the run handler, then
// the start hook. The object in s0; the frame holds the handler record's copy at +0.
constexpr kit::frame_layout EFFECT44_START_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(effect44_start) {
  KIT_BEGIN(effect44_start);
  KIT_FRAME_OPEN(EFFECT44_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56, 0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58, 0);
  MEMBER_RECORD_INSTALL(1, reg(R_S0) + MANAGED_OBJECT_STATE, BURST_44_RUN_RECORD, 0);
  EFFECT_START_HOOK(2);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef EFFECT_CONSTRUCTOR
#undef EFFECT_DESTRUCTOR
#undef EFFECT_EMPTY_METHOD
#undef EFFECT_SPAWN_TAIL
#undef BURST_AT_OWNER_SPAWN
#undef EFFECT_START_HOOK

}  // namespace game::game_task
