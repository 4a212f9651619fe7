// The EffectTaskObject's impact: where a travelling effect meets the ground or a target, the
// owner's impact sound, game_sub's managed effects, the follow-up task objects and, for some
// kinds, a camera effect at the contact point. Only for an effect in the current area. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_object_classes/task_object_sound.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/attack_effect_object.h"

namespace game::game_task {
namespace {


// 48 bytes: the sound request's three stack words at +0..+8, s0 +28, s1 +32, s2 +36, s3 +40, ra
// +44. s1 the effect, s0 the contact point, s2 the contact mode, s3 the owner.
constexpr u32 FRAME = 48, S0_SLOT = 28, S1_SLOT = 32, S2_SLOT = 36, S3_SLOT = 40, RA_SLOT = 44;
constexpr u32 MODE_GROUND = 0;                   // any other contact mode is one in the air
constexpr u32 BURST_SOUND = 57, BURST_EFFECT = 79, BURST_LEVEL = 17;
constexpr u32 IMPACT_CAMERA = 4, BURST_CAMERA = 5;

u32 effect() { return reg(R_S1); }
u32 owner_kind() { return psp_load_u8(reg(R_S3) + GAME_ACTOR_KIND_BYTE); }
u32 yaw() { return psp_load_u32(effect() + TASK_OBJECT_ANGLE_Y) & 0xFFFF; }
bool on_ground() { return (reg(R_S2) & 0xFFFF) == MODE_GROUND; }

}  // namespace

// The owner's sound ID at POS with the last parameter LAST (calls N1, N2).
#define EFFECT_IMPACT_SOUND(N, ID, POS, LAST)                                           \
  do {                                                                                  \
    reg(R_A0) = reg(R_S3);                                                              \
    KIT_CALL_NOADDR(N##1, eboot::model_draw_flags);                                     \
    reg(R_A3) = reg(R_V0);                                                              \
    reg(R_A0) = reg(R_S3);                                                              \
    reg(R_A1) = (ID);                                                                   \
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + owner_kind()));         \
    reg(R_T0) = 0;                                                                      \
    reg(R_T1) = (POS);                                                                  \
    reg(R_T2) = (LAST);                                                                 \
    KIT_CALL_NOADDR(N##2, actor_request_sound);                                         \
  } while (0)
// A class-c managed object of SUBTYPE at the point, turned by the effect's yaw, size 1.0 (call N).
#define EFFECT_IMPACT_CLASS_C(N, SUBTYPE)                              \
  do {                                                                 \
    reg(R_A0) = reg(R_S0);                                             \
    reg(R_A1) = yaw();                                                 \
    reg(R_A2) = (SUBTYPE);                                             \
    reg(R_A3) = owner_kind();                                          \
    freg(12) = 1.0f;                                                   \
    KIT_CALL_NOADDR(N, game_sub::managed_object_spawn_class_c);        \
  } while (0)
// A class-0x11 managed object of SUBTYPE at the point, turned by the yaw, of SIZE (call N).
#define EFFECT_IMPACT_CLASS11(N, SUBTYPE, SIZE)                        \
  do {                                                                 \
    reg(R_A0) = reg(R_S0);                                             \
    reg(R_A1) = yaw();                                                 \
    reg(R_A2) = (SUBTYPE);                                             \
    reg(R_A3) = 0;                                                     \
    freg(12) = (SIZE);                                                 \
    KIT_CALL_NOADDR(N, game_sub::spawn_class11_at_position);           \
  } while (0)

// 0x09b99608 effect_impact: a0 = effect, a1 = contact mode (0 on the ground or at a fixed point,
// else in the air), a2 = contact point. By kind: 13 and 2 a managed effect, a camera effect and a
// follow-up object; 9 by its sub-variant; 8 and 3 (which first sets the sound level by whether it
// flew away from the player) the impact burst; other kinds nothing.
constexpr kit::frame_layout EFFECT_IMPACT_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S3, S3_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(effect_impact);
KIT_BODY(effect_impact) {
  KIT_BEGIN(effect_impact);
  KIT_FRAME_OPEN(EFFECT_IMPACT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = kit::sext16(reg(R_A1));
  reg(R_S0) = reg(R_A2);
  reg(R_S3) = psp_load_u32(effect() + TASK_OBJECT_OWNER);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) == psp_load_u16(effect() + TASK_OBJECT_AREA_ID)) {
    const u32 kind = psp_load_u8(effect() + TASK_OBJECT_KIND);
    if (kind == 13) {
      EFFECT_IMPACT_SOUND(31, 37, kit::add(effect(), TASK_OBJECT_POSITION), 14);
      EFFECT_IMPACT_CLASS_C(2, 17);
      KIT_CALL_NOADDR_WITH(3, eboot::camera_effect_at_position, psp_load_u32(CAMERA_PTR), IMPACT_CAMERA, reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S3), reg(R_S0), 40);
    } else if (kind == 9) {
      if (psp_load_u8(effect() + ATTACK_EFFECT_OBJECT_VARIANT) == 1) {
        EFFECT_IMPACT_SOUND(32, 62, kit::add(effect(), TASK_OBJECT_POSITION), 3);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 29;
        reg(R_A2) = 0;
        freg(12) = 1.2f;
        KIT_CALL_NOADDR(6, game_sub::spawn_class14_at_position);
        KIT_CALL_NOADDR_WITH(7, spawn_task_object_07, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S3), reg(R_S0), 14);
      } else {
        EFFECT_IMPACT_SOUND(33, 59, kit::add(effect(), TASK_OBJECT_POSITION), 3);
        EFFECT_IMPACT_CLASS_C(9, 32);
        KIT_CALL_NOADDR_WITH(10, spawn_task_object_07, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S3), reg(R_S0), 7);
        if (on_ground()) EFFECT_IMPACT_CLASS_C(11, 33);
      }
    } else if (kind == 8 || kind == 3) {
      if (kind == 3) {
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        reg(R_A1) = kit::add(effect(), TASK_OBJECT_VELOCITY);
        reg(R_A2) = kit::add(effect(), TASK_OBJECT_POSITION);
        KIT_CALL_NOADDR(12, eboot::facing_cosine_to_player);
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        freg(12) = freg(0);
        KIT_CALL_NOADDR(13, eboot::sound_level_byte_set);
      }
      // The impact burst.
      reg(R_A0) = reg(R_S3);
      KIT_CALL_NOADDR(14, eboot::actor_id666_matches_record);
      if (reg(R_V0) == 1) EFFECT_IMPACT_SOUND(34, BURST_SOUND, kit::add(effect(), TASK_OBJECT_POSITION), BURST_LEVEL);
      TASK_OBJECT_SOUND_AT(35, R_S1, BURST_EFFECT, BURST_LEVEL);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      freg(12) = 0.45f;
      KIT_CALL_NOADDR(17, game_sub::spawn_class0e_at_position);
      EFFECT_IMPACT_CLASS11(18, 4, 0.45f);
      EFFECT_IMPACT_CLASS11(19, 9, 3.0f);
      if (on_ground()) {
        EFFECT_IMPACT_CLASS11(20, 11, 3.0f);
        KIT_CALL_NOADDR_WITH(21, eboot::camera_effect_at_position, psp_load_u32(CAMERA_PTR), BURST_CAMERA, reg(R_S0));
      }
    } else if (kind == 2) {
      EFFECT_IMPACT_SOUND(36, 15, reg(R_S0), 3);
      EFFECT_IMPACT_CLASS_C(23, 45);
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(24, actor_spawn_kind_object);
      KIT_CALL_NOADDR_WITH(25, eboot::camera_effect_at_position, psp_load_u32(CAMERA_PTR), IMPACT_CAMERA, reg(R_S0));
      KIT_CALL_NOADDR_WITH(26, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S3), reg(R_S0), 39);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
