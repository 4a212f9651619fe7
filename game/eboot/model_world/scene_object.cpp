// SceneObject, the root of every 3D object, its ModelAnimator member and ObjectBase; and
// ModelObject, the acting object built on it: constructors, destructors and the placement and
// release routines of the objects' creators. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/destructor.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/scene_object.h"
#include "game_records/eboot/texture_set.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"

namespace game::eboot {

using kit::reg;

namespace {

bool releases(u32 flags) { return kit::slt(0, kit::sext16(flags)) != 0; }

}  // namespace

// 0x088614dc scene_object_construct: a0 object; tables of ObjectBase then SceneObject, the
// instance, animator and texture set cleared; v0 = a0 (kept in s0 across the clears).
constexpr kit::frame_layout FRAME_OF_SCENE_OBJECT_CONSTRUCT{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(scene_object_construct) {
  KIT_BEGIN(scene_object_construct);
  KIT_FRAME_OPEN(FRAME_OF_SCENE_OBJECT_CONSTRUCT);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0), OBJECT_BASE_VTABLE);
  psp_store_u32(reg(R_S0), SCENE_OBJECT_VTABLE);
  reg(R_A0) = reg(R_S0) + SCENE_OBJECT_INSTANCE;
  reg(R_A1) = 0;
  reg(R_A2) = MODEL_INSTANCE_SIZE;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_S0) + SCENE_OBJECT_ANIMATOR;
  reg(R_A1) = 0;
  reg(R_A2) = MODEL_ANIMATOR_SIZE;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = reg(R_S0) + SCENE_OBJECT_TEXTURES;
  reg(R_A1) = 0;
  reg(R_A2) = TEXTURE_SET_SIZE;
  KIT_CALL_NOADDR(3, memset);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886159c model_animator_destruct: a0 animator or 0, a1 flags; freed when the signed low
// half of a1 is above 0; v0 = a0 (s0 across the free).
GAME_DESTRUCTOR_BODY(model_animator_destruct, psp_store_u32(reg(R_S0), MODEL_ANIMATOR_VTABLE), operator_delete)

// 0x088615e4 object_base_destruct: a0 object or 0; the ObjectBase table back, nothing freed.
KIT_BODY(object_base_destruct) {
  KIT_ENTER(object_base_destruct);
  if (reg(R_A0) != 0) psp_store_u32(reg(R_A0), OBJECT_BASE_VTABLE);
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x08861604 scene_object_destruct: a0 object or 0, a1 flags; the tables of the object, its
// animator member and ObjectBase in turn, the empty release when the signed low half of a1 is
// above 0; v0 = a0 (s0 across the release).
GAME_DESTRUCTOR_BODY(scene_object_destruct,
                     psp_store_u32(reg(R_S0), SCENE_OBJECT_VTABLE);
                     psp_store_u32(reg(R_S0) + SCENE_OBJECT_ANIMATOR, MODEL_ANIMATOR_VTABLE);
                     psp_store_u32(reg(R_S0), OBJECT_BASE_VTABLE), scene_object_release)

// 0x088626dc scene_object_release: the release of SceneObject storage, which its creators own.
KIT_BODY(scene_object_release) {
  KIT_ENTER(scene_object_release);
  KIT_RETURN();
}

// 0x08864440 model_object_construct: a0 object; the SceneObject part, the ModelObject table and
// its cleared state, life state 3 and the default per-frame callback when the game's data sets
// one (tested on a copy at sp+16); v0 = a0 (s0).
constexpr kit::frame_layout FRAME_OF_MODEL_OBJECT_CONSTRUCT{32, {{R_S0, 0}, {R_RA, 12}}};
KIT_BODY(model_object_construct) {
  KIT_BEGIN(model_object_construct);
  KIT_FRAME_OPEN(FRAME_OF_MODEL_OBJECT_CONSTRUCT);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, scene_object_construct);
  psp_store_u32(reg(R_S0), MODEL_OBJECT_VTABLE);
  psp_store_u32(reg(R_S0) + MODEL_OBJECT_WORLD_NEXT, 0);
  psp_store_u32(reg(R_S0) + MODEL_OBJECT_WORLD_PREV, 0);
  for (u32 k = 4; k-- > 0;) psp_store_u8(reg(R_S0) + MODEL_OBJECT_STATE468 + k, 0);
  psp_store_u32(reg(R_S0) + MODEL_OBJECT_WORD1044, 0);
  psp_store_u8(reg(R_S0) + MODEL_OBJECT_LIFE, 3);
  psp_store_u32(reg(R_S0) + MODEL_OBJECT_STATE_FLAGS, 0);
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_SP) + 16 + k, psp_load_u32(MODEL_OBJECT_DEFAULT_CALLBACK + k));
  reg(R_A0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(2, member_pointer_is_set);
  if (reg(R_V0) != 0) {
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_S0) + MODEL_OBJECT_CALLBACK + k, psp_load_u32(reg(R_SP) + 16 + k));
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088644e8 model_object_destruct: a0 object or 0, a1 flags; the ModelObject table back, the
// SceneObject part destroyed (flag 0), the empty release when the signed low half of a1 is above
// 0; v0 = a0. The object in s0, the flags in s1.
constexpr kit::frame_layout FRAME_OF_MODEL_OBJECT_DESTRUCT{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_BODY(model_object_destruct) {
  KIT_BEGIN(model_object_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME_OF_MODEL_OBJECT_DESTRUCT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S0), MODEL_OBJECT_VTABLE);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, scene_object_destruct);
  if (releases(reg(R_S1))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, object_delete_noop);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08864544 object_placement_new: a0 size, a1 address; v0 = a1.
KIT_BODY(object_placement_new) {
  KIT_ENTER(object_placement_new);
  reg(R_V0) = reg(R_A1);
  KIT_RETURN();
}

// 0x0886454c object_delete_noop: the release of objects placed in memory their creators own.
KIT_BODY(object_delete_noop) {
  KIT_ENTER(object_delete_noop);
  KIT_RETURN();
}

}  // namespace game::eboot
