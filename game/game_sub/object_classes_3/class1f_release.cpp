// The actor particle effect's (class 0x1f) release, deleting destructor and the owner-motion
// test of its owner-driven update. The release gives back the slots its particles or pieces
// hold and kills the object; the slot words stay, the object is dead. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/globals.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/actor_particle_effect.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

u32 record_slot(u32 object, u32 i) {
  return psp_load_u32(object + ACTOR_PARTICLE_EFFECT_RECORDS + CLASS1F_PARTICLE_SIZE * i + CLASS1F_PARTICLE_SLOT);
}

// The motions during which the owner-driven kinds go on.
constexpr u32 CLASS1F_GOING_MOTIONS[] = {1001, 1002, 1003, 1005, 1006, 1007, 1008, 1015, 1016, 1019,
                                         1021, 1023, 1025, 1038, 1045, 1051, 1052, 1053, 1054, 1056};
// Goes on while layer 0 is before frame 70 of it, when the owner's bit 0x20 is clear.
constexpr u32 CLASS1F_EARLY_MOTION = 1039;
constexpr u32 CLASS1F_MOTION_FLAG = 0x20;

bool going_motion(u32 code) {
  for (const u32 m : CLASS1F_GOING_MOTIONS) {
    if (m == code) return true;
  }
  return false;
}

}  // namespace

// One record case: s0 the object, s1 the record index (a byte); the count is read on every pass.
#define CLASS1F_RELEASE_RECORDS(N, CASE, LOOP, HEAD)                                         \
  KIT_LABEL(CASE);                                                                           \
  if (psp_load_u8(reg(R_S0) + ACTOR_PARTICLE_EFFECT_RECORD_COUNT) == 0) goto kill;           \
  reg(R_S1) = 0;                                                                             \
  KIT_LABEL(LOOP); /* record s1 */                                                           \
  HEAD:                                                                                      \
  if (record_slot(reg(R_S0), reg(R_S1)) != 0) {                                              \
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                            \
    reg(R_A1) = record_slot(reg(R_S0), reg(R_S1));                                           \
    reg(R_A2) = 1;                                                                           \
    KIT_CALL_NOADDR(N, managed_slots_free);                                                  \
  }                                                                                          \
  reg(R_S1) = (reg(R_S1) + 1) & 0xFF;                                                        \
  if (reg(R_S1) < psp_load_u8(reg(R_S0) + ACTOR_PARTICLE_EFFECT_RECORD_COUNT)) goto HEAD;    \
  goto kill

// 0x09cac9a8 class1f_release: a0 object. 32-byte frame: s0 (object) +0, s1 (index) +4, s2 +8,
// s3 +12, ra +16.
constexpr kit::frame_layout CLASS1F_RELEASE_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(class1f_release, inner(0x09cac9f4), inner(0x09caca00), inner(0x09caca3c), inner(0x09caca48),
            inner(0x09caca84), inner(0x09caca8c), inner(0x09cacacc), inner(0x09cacad8), inner(0x09cacb0c),
            inner(0x09cacb10));
KIT_BODY(class1f_release) {
  KIT_BEGIN(class1f_release);
  KIT_FRAME_OPEN(CLASS1F_RELEASE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) >= ACTOR_PARTICLE_EFFECT_KINDS) goto kill;
  KIT_JUMP(psp_load_u32(CLASS1F_RELEASE_CASES + 4 * psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT)));

  CLASS1F_RELEASE_RECORDS(1, 0x09cac9f4, 0x09caca00, records_a);
  CLASS1F_RELEASE_RECORDS(2, 0x09caca3c, 0x09caca48, records_b);

  KIT_LABEL(0x09caca84);  // the piece case: three single slots
  reg(R_S1) = 0;
  KIT_LABEL(0x09caca8c);  // piece s1
  pieces:
  if (psp_load_u32(reg(R_S0) + ACTOR_PARTICLE_EFFECT_PIECES + 4 * reg(R_S1)) != 0) {
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + ACTOR_PARTICLE_EFFECT_PIECES + 4 * reg(R_S1));
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(3, managed_slots_free);
  }
  reg(R_S1) += 1;
  if (reg(R_S1) < ACTOR_PARTICLE_EFFECT_PIECE_COUNT) goto pieces;
  goto kill;

  CLASS1F_RELEASE_RECORDS(4, 0x09cacacc, 0x09cacad8, records_c);

  KIT_LABEL(0x09cacb0c);  // the kill
  kill:
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09cacb10);  // the common tail
  KIT_CALL_NOADDR(5, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef CLASS1F_RELEASE_RECORDS

// 0x09cacb38 class1f_owner_motion_test: a0 object; v0 = 1 while the owner is in a motion during
// which the effect goes on. 16-byte frame: s0 (owner) +0, s1 (1 when the motion is listed) +4,
// ra +12.
constexpr kit::frame_layout CLASS1F_OWNER_MOTION_TEST_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class1f_owner_motion_test);
KIT_BODY(class1f_owner_motion_test) {
  KIT_BEGIN(class1f_owner_motion_test);
  KIT_FRAME_OPEN(CLASS1F_OWNER_MOTION_TEST_FRAME);
  reg(R_S0) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_OWNER);
  reg(R_S1) = going_motion(psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID)) ? 1 : 0;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, game_task::actor_byte2009_nonzero);
  if ((reg(R_V0) & 0xFF) != 0 && reg(R_S1) != 0) {
    reg(R_V0) = 1;
  } else if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & CLASS1F_MOTION_FLAG) != 0) {
    reg(R_V0) = reg(R_S1);
  } else {
    reg(R_V0) = 0;
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) == CLASS1F_EARLY_MOTION) {
      reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
      reg(R_A1) = 0;
      guest_regs.f[12] = 70.0f;
      KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
      reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? 1 : 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cacd00 class1f_destruct: a0 object or 0, a1 delete flag (i16); v0 = a0.
KIT_ENTRIES(class1f_destruct);
KIT_BODY(class1f_destruct) {
  KIT_BEGIN(class1f_destruct);
  MANAGED_CLASS_DESTRUCT(ACTOR_PARTICLE_EFFECT_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
