// The world object an actor owns: created from the kind's record, kept at the actor or on the
// ground under one of its joints, and released.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vitals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_point.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/kind_linked_object_record.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_70 = 70;
constexpr u32 KIND_70_ALT_TYPE = 1029;

// The request is an AreaPoint laid out in the frame, handed to the area manager to copy.

}  // namespace

// The anchor position into a2: the actor's own position, or the joint +1282's position (fetched
// into the vector at VECTOR) at the ground height +716. s0 = actor.
#define LINKED_OBJECT_ANCHOR(N, VECTOR)                                                         \
  do {                                                                                          \
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANCHOR_JOINT) == 0) {                                \
      reg(R_A2) = reg(R_S0) + GAME_ACTOR_POSITION;                                              \
    } else {                                                                                    \
      reg(R_A0) = reg(R_S0);                                                                    \
      reg(R_A1) = (VECTOR);                                                                     \
      reg(R_A2) = psp_load_u8(reg(R_S0) + GAME_ACTOR_ANCHOR_JOINT);                             \
      KIT_CALL_NOADDR(N, eboot::model_joint_position_get);                                      \
      psp_store_float((VECTOR) + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));      \
      reg(R_A2) = (VECTOR);                                                                     \
    }                                                                                           \
  } while (0)

// 0x09ac93d8 actor_create_linked_object: a0 = actor; v0 = the new handle (signed). The actor in s0,
// the record in s1; the frame holds the request at +16, the joint vector at +48.
constexpr kit::frame_layout ACTOR_CREATE_LINKED_OBJECT_FRAME{80, {{R_RA, 76}, {R_S0, 72}, {R_S1, 68}}};
KIT_BODY(actor_create_linked_object) {
  KIT_BEGIN(actor_create_linked_object);
  KIT_FRAME_OPEN(ACTOR_CREATE_LINKED_OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = KIND_LINKED_RECORDS + kit::mul(kit::sub(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE), 1), KIND_LINKED_OBJECT_RECORD_SIZE);
  {
    const u32 play = word(PLAY_STATE_PTR);
    const u32 variant = (word(play + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_VARIANT_6) != 0
                            ? 6
                            : kit::sext8(psp_load_u8(word(play + QUEST_CONTEXT_HEADER) + QUEST_DATA_MODE));
    psp_store_u16(reg(R_SP) + 16 + AREA_POINT_DRAW_TABLE, psp_load_u16(reg(R_S1) + KIND_LINKED_OBJECT_RECORD_TYPES + kit::mul(variant, 2)));
    const f32 scale = psp_load_float(reg(R_S1) + KIND_LINKED_OBJECT_RECORD_SCALE) * psp_load_float(reg(R_S0) + GAME_ACTOR_BASE_SCALE) *
                      static_cast<f32>(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_PERCENT)) / 100.0f;
    psp_store_float(reg(R_SP) + 16 + AREA_POINT_RADIUS, scale);
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_70) {
    reg(R_A0) = word(PLAY_STATE_PTR);
    KIT_CALL_NOADDR(1, eboot::input_word104_get);
    if (reg(R_V0) != 0) psp_store_u16(reg(R_SP) + 16 + AREA_POINT_DRAW_TABLE, KIND_70_ALT_TYPE);
  }
  psp_store_u16(reg(R_SP) + 16 + AREA_POINT_USES, psp_load_u8(reg(R_S1) + KIND_LINKED_OBJECT_RECORD_BYTE_42));
  psp_store_u16(reg(R_SP) + 16 + AREA_POINT_KIND, 2);
  psp_store_u16(reg(R_SP) + 16 + AREA_POINT_AREA, psp_load_u16(reg(R_S0) + MODEL_OBJECT_AREA));
  psp_store_u8(reg(R_SP) + 16 + AREA_POINT_FLAGS, psp_load_u8(reg(R_S1) + KIND_LINKED_OBJECT_RECORD_BYTE_50));
  psp_store_u16(reg(R_SP) + 16 + AREA_POINT_TIMER, psp_load_u16(reg(R_S1) + KIND_LINKED_OBJECT_RECORD_HALF_48));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ANCHOR_JOINT, psp_load_u8(reg(R_S1) + KIND_LINKED_OBJECT_RECORD_JOINT));
  LINKED_OBJECT_ANCHOR(2, reg(R_SP) + 48);
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(3, eboot::area_object_register);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_LINKED_OBJECT, static_cast<u8>(reg(R_V0)));
  reg(R_V0) = kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_LINKED_OBJECT));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac9558 actor_update_linked_object: a0 = actor; keeps the object at its anchor; v0 = -1
// without an object (or one the area manager has ended, which is released), else the entry's +22.
// The actor in s0; the frame holds the joint vector at +0.
constexpr kit::frame_layout ACTOR_UPDATE_LINKED_OBJECT_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(actor_update_linked_object) {
  KIT_BEGIN(actor_update_linked_object);
  KIT_FRAME_OPEN(ACTOR_UPDATE_LINKED_OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0xFFFFFFFF;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_LINKED_OBJECT) == 0xFF) goto done;
  if (psp_load_u16(word(AREA_MANAGER_PTR) + AREA_MANAGER_POINTS +
                   AREA_POINT_SIZE * kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_LINKED_OBJECT)) + AREA_POINT_USES) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, actor_release_linked_object);
    reg(R_V0) = 0xFFFFFFFF;
    goto done;
  }
  LINKED_OBJECT_ANCHOR(2, reg(R_SP));
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_LINKED_OBJECT));
  KIT_CALL_NOADDR(3, eboot::area_object_set_position);
  reg(R_V0) = psp_load_u16(word(AREA_MANAGER_PTR) + AREA_MANAGER_POINTS +
                           AREA_POINT_SIZE * kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_LINKED_OBJECT)) + AREA_POINT_USES);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac9608 actor_release_linked_object: a0 = actor; the area manager ends the object (it ignores
// -1), and the handle becomes none. The actor in s0.
constexpr kit::frame_layout ACTOR_RELEASE_LINKED_OBJECT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_release_linked_object) {
  KIT_BEGIN(actor_release_linked_object);
  KIT_FRAME_OPEN(ACTOR_RELEASE_LINKED_OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = word(PLAY_STATE_PTR);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_LINKED_OBJECT));
  KIT_CALL_NOADDR(1, eboot::area_manager_call_a);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_LINKED_OBJECT, 0xFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
