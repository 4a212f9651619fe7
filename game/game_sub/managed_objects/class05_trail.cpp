// Class 0x05, the joint trail of an actor: its spawner and its destructor. Game code: only with
// the CPU token, on the frame's thread.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/class05_trail.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_sub {
namespace {

constexpr u32 MODE5_KEY_FOR_MODE6 = 100;
constexpr u32 MOTION_ANY = 0x8000;

}  // namespace

// 0x09c5f6e0 managed_object_spawn_for_actor: a0 actor, a1 lifetime (i16, -1 unlimited), a2 mode
// (byte), a3 a second accepted motion code. Mode 3 (the permanent trail) skips the area test and
// takes its slots from table A. 32-byte frame: accepted +0, a3 +4, s0 (object) +8, s1 (actor)
// +12, s2 (lifetime) +16, s3 (mode) +20, ra +28.
constexpr kit::frame_layout FRAME_OF_MANAGED_OBJECT_SPAWN_FOR_ACTOR{32, {
    {R_RA, 28}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_BODY(managed_object_spawn_for_actor) {
  KIT_BEGIN(managed_object_spawn_for_actor);
  KIT_FRAME_OPEN(FRAME_OF_MANAGED_OBJECT_SPAWN_FOR_ACTOR);
  kit::save(R_A3, 4);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A2) & 0xFF;
  psp_store_u32(reg(R_SP), 0);
  if (reg(R_S3) == CLASS05_MODE_PROMOTED_FROM) {
    if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_KIND7_GAUGE) == MODE5_KEY_FOR_MODE6) reg(R_S3) = CLASS05_MODE_PROMOTED;
  } else if (reg(R_S3) == CLASS05_MODE_PERMANENT) {
    psp_store_u32(reg(R_SP), 1);
  } else if (reg(R_S3) == CLASS05_MODE_NOT_IN_ANY_MOTION) {
    if ((psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MIRROR_BITS) & MOTION_ANY) != 0) goto done;
  }
  if (psp_load_u32(reg(R_SP)) == 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
    if ((reg(R_V0) & 0xFF) == 0) goto done;
  }
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class05);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_object_init);
  managed_object_append(reg(R_S0));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u16(reg(R_S0) + MANAGED_CLASS05_LIFETIME, reg(R_S2));
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_64, psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT));
  psp_store_u16(reg(R_S0) + MANAGED_CLASS05_MOTION, psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID));
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S3));
  if (psp_load_u32(reg(R_SP)) == 1) {
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_CLASS_04);
  }
  psp_store_u16(reg(R_S0) + MANAGED_CLASS05_SECOND_MOTION, psp_load_u32(reg(R_SP) + 4));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c60c40 class05_destroy (virtual +8): a0 object, a1 flag (i16); v0 = the object.
KIT_BODY(class05_destroy) {
  KIT_BEGIN(class05_destroy);
  MANAGED_CLASS_DESTRUCT(CLASS05_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
