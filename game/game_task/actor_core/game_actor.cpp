// The GameActor base: its constructor, destructor and initialisation, its kind, the frame begin
// and pose step, and the small methods reached through the class tables.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 FIRST_ACTION = 7;
constexpr u32 FIRST_SUB_ACTION = 16;

u32 method(u32 object, u32 offset) { return word(word(object) + offset); }

}  // namespace

// 0x09ac46b0 actor_base_constructor: a0 = block; builds the ModelObject base and the GameActor
// fields; v0 = a0. The block in s0.
constexpr kit::frame_layout ACTOR_BASE_CONSTRUCTOR_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_base_constructor) {
  KIT_BEGIN(actor_base_constructor);
  KIT_FRAME_OPEN(ACTOR_BASE_CONSTRUCTOR_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::model_object_construct);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_VTABLE, GAME_ACTOR_TABLE);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_CATEGORY, 1);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_TABLE, 0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_A, 5);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, 0);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac4700 actor_base_destructor: a0 = actor or 0, a1 = release flag (low 16 bits, signed); marks
// the managed objects the actor owns, destroys the ModelObject base; v0 = a0. The flag in s1, the
// actor in s0. The list walk's head 0x09ac475c keeps the object in v1 and the actor in s0.
constexpr kit::frame_layout ACTOR_BASE_DESTRUCTOR_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_base_destructor, inner(0x09ac475c));
KIT_BODY(actor_base_destructor) {
  KIT_BEGIN(actor_base_destructor);
  KIT_FRAME_OPEN(ACTOR_BASE_DESTRUCTOR_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) == 0) {
    reg(R_V0) = 0;
  } else {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_VTABLE, GAME_ACTOR_TABLE);
    if (word(word(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_COUNT) != 0) {
      reg(R_V1) = word(word(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_TAIL);
      KIT_LABEL(0x09ac475c);
      while (reg(R_V1) != 0) {
        const u32 owner = word(reg(R_V1) + MANAGED_OBJECT_OWNER);
        if (owner != 0 && owner == reg(R_S0)) {
          psp_store_u32(reg(R_V1) + MANAGED_OBJECT_FLAGS,
                        word(reg(R_V1) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_OWNER_GONE);
        }
        reg(R_V1) = word(reg(R_V1) + MANAGED_OBJECT_PREV);
      }
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, eboot::model_object_destruct);
    if (kit::as_signed(kit::sext16(reg(R_S1) & 0xFFFF)) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::object_delete_noop);
    }
    reg(R_V0) = reg(R_S0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac47c0 actor_base_init: a0 = actor; the model state, mode and state bytes, control and the
// area id. The actor in s0.
constexpr kit::frame_layout ACTOR_BASE_INIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_base_init) {
  KIT_BEGIN(actor_base_init);
  KIT_FRAME_OPEN(ACTOR_BASE_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_model_state_init);
  const u32 a = reg(R_S0);
  psp_store_u8(a + GAME_ACTOR_LAYER_NUMBER, 0);
  psp_store_u8(a + GAME_ACTOR_ACTION_SUBSTEP, 0);
  psp_store_u8(a + GAME_ACTOR_STATE_BYTES, 0);
  psp_store_u8(a + GAME_ACTOR_MODE, 0);
  psp_store_u32(a + GAME_ACTOR_MOTION_FLAGS, 0);
  psp_store_u8(a + GAME_ACTOR_CONTROLLER, 0);
  psp_store_u8(a + GAME_ACTOR_CONTROLLED, 1);
  psp_store_u8(a + GAME_ACTOR_GROUND, 0);
  psp_store_u16(a + GAME_ACTOR_AREA, psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_AREA_ID));
  for (u32 i = 0; i < GAME_ACTOR_PAIR_WORDS; ++i) psp_store_u32(a + GAME_ACTOR_PAIRS + 4 * i, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac55e0 game_actor_set_kind: a0 = actor, a1 = kind (low byte); the kind's layer count and
// motion table.
KIT_BODY(game_actor_set_kind) {
  KIT_ENTER(game_actor_set_kind);
  const u32 kind = reg(R_A1) & 0xFF;
  psp_store_u16(reg(R_A0) + GAME_ACTOR_LAYER_COUNT, psp_load_u8(KIND_LAYER_COUNTS + kind));
  psp_store_u32(reg(R_A0) + GAME_ACTOR_MOTION_TABLE, word(KIND_MOTION_TABLES + 4 * kind));
  psp_store_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE, kind);
  KIT_RETURN();
}

// 0x09ac5200 actor_layers_apply_if_jointed: a0 = actor; applies the animation layers to the joints
// when it has a joint array.
constexpr kit::frame_layout ACTOR_LAYERS_APPLY_IF_JOINTED_FRAME{16, {{R_RA, 12}}};
KIT_BODY(actor_layers_apply_if_jointed) {
  KIT_BEGIN(actor_layers_apply_if_jointed);
  KIT_FRAME_OPEN(ACTOR_LAYERS_APPLY_IF_JOINTED_FRAME);
  if (word(reg(R_A0) + GAME_ACTOR_JOINTS) != 0) KIT_CALL_NOADDR(1, eboot::model_object_animate);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac4ca8 actor_frame_begin: a0 = actor; action (7, 16), the frame's start position, the class
// hook and the pose. The actor in s0.
constexpr kit::frame_layout ACTOR_FRAME_BEGIN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_frame_begin) {
  KIT_BEGIN(actor_frame_begin);
  KIT_FRAME_OPEN(ACTOR_FRAME_BEGIN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = FIRST_ACTION;
  reg(R_A2) = FIRST_SUB_ACTION;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(1, method(reg(R_S0), GAME_ACTOR_VT_ACTION_CHANGE));
  for (u32 i = 0; i < 3; ++i)
    psp_store_float(reg(R_S0) + GAME_ACTOR_FRAME_START + 4 * i, psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION + 4 * i));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(2, method(reg(R_S0), GAME_ACTOR_VT_FRAME_HOOK));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::actor_update_centre_point);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, actor_pose_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac51a0 actor_pose_update: a0 = actor; bounds, the class hook, the joint matrices from the
// world matrix at scale 1 and the anchor joints. The actor in s0.
constexpr kit::frame_layout ACTOR_POSE_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_pose_update) {
  KIT_BEGIN(actor_pose_update);
  KIT_FRAME_OPEN(ACTOR_POSE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_bounds_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(2, method(reg(R_S0), GAME_ACTOR_VT_POSE_HOOK));
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
  reg(R_A1) = reg(R_S0) + GAME_ACTOR_MATRIX;
  guest_regs.f[12] = 1.0f;
  guest_regs.f[13] = 1.0f;
  guest_regs.f[14] = 1.0f;
  KIT_CALL_NOADDR(3, eboot::animator_pose_update);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, actor_copy_anchor_matrices);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac4c30 actor_set_vector_1020_from_task: a0 = actor; marks it for its first frame and takes
// the task's default vector unless all three words are zero. The actor in s0.
constexpr kit::frame_layout ACTOR_SET_VECTOR_1020_FROM_TASK_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(actor_set_vector_1020_from_task) {
  KIT_BEGIN(actor_set_vector_1020_from_task);
  KIT_FRAME_OPEN(ACTOR_SET_VECTOR_1020_FROM_TASK_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_FLAGS, word(reg(R_S0) + GAME_ACTOR_FLAGS) | GAME_ACTOR_FLAG_FRAME);
  reg(R_A0) = DEFAULT_VECTOR_09BCF180;
  KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
  if (reg(R_V0) != 0) {
    for (u32 i = 0; i < 3; ++i)
      psp_store_u32(reg(R_S0) + GAME_ACTOR_DEFAULT_VECTOR + 4 * i, word(DEFAULT_VECTOR_09BCF180 + 4 * i));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac5130 actor_kind_size_pair: a0 = actor, a1/a2 = addresses of one float each; the kind's two
// sizes scaled by the actor's x and z size.
KIT_BODY(actor_kind_size_pair) {
  KIT_ENTER(actor_kind_size_pair);
  const u32 record = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE);
  psp_store_float(reg(R_A1), psp_load_float(record + ACTOR_KIND_PARAMS_SIZE_A) * psp_load_float(reg(R_A0) + GAME_ACTOR_SIZE));
  psp_store_float(reg(R_A2), psp_load_float(record + ACTOR_KIND_PARAMS_SIZE_B) * psp_load_float(reg(R_A0) + GAME_ACTOR_SIZE + 8));
  KIT_RETURN();
}

// 0x09ac4d28 actor_noop_a: an empty class method.
KIT_BODY(actor_noop_a) {
  KIT_ENTER(actor_noop_a);
  KIT_RETURN();
}

// 0x09ac51f8 actor_noop_b: an empty class method.
KIT_BODY(actor_noop_b) {
  KIT_ENTER(actor_noop_b);
  KIT_RETURN();
}

}  // namespace game::game_task
