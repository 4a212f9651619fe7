// The class-0x18 ring's drawing: its shown slots queued into render layer 5 while the ring runs
// and its owner is in the area, and each slot drawn as a camera-facing sprite. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_2/class18.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 QUEUE_LAYER = 5;
constexpr u32 SPRITE_PART = 118;  // the shared model's mesh group of the sprite
constexpr u32 FULL = 255;
constexpr u32 MODEL_SCALE = 16;   // the model's scale vector

u32 o() { return kit::reg(R_S0); }

}  // namespace

// 0x09c97368 class18_draw (virtual +20): a0 object. Only in the run state and with the owner in
// the area; every held slot not hidden goes into layer 5. 32-byte frame: s0 (object) +0, s1
// (slot index) +4, ra +12, the run record +16.
constexpr kit::frame_layout CLASS18_DRAW_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class18_draw);
KIT_BODY(class18_draw) {
  KIT_BEGIN(class18_draw);
  KIT_FRAME_OPEN(CLASS18_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  member_pointer_copy(reg(R_SP) + 16, CLASS18_STATE_DRAW);
  reg(R_A0) = o() + MANAGED_OBJECT_STATE;
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (reg(R_V0) != 0) goto done;
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) != 1) goto done;
  for (reg(R_S1) = 0; reg(R_S1) < MANAGED_CLASS18_SLOT_COUNT; reg(R_S1) += 1) {
    {
      const u32 slot = psp_load_u32(o() + MANAGED_CLASS18_SLOTS + 4 * reg(R_S1));
      reg(R_A2) = slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0 ? slot : 0;
    }
    if (reg(R_A2) != 0) MANAGED_QUEUE_SLOT(3, QUEUE_LAYER, reg(R_A2));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c97258 class18_draw_slot (virtual +16): a0 object, a1 slot. One sprite, full white and
// opaque, along the camera's axes scaled by +60, at the slot's position. 96-byte frame: the
// world matrix +16, s0 (object) +80, s1 (slot) +84, ra +92.
constexpr kit::frame_layout CLASS18_DRAW_SLOT_FRAME{96, {{R_S0, 80}, {R_S1, 84}, {R_RA, 92}}};
KIT_ENTRIES(class18_draw_slot);
KIT_BODY(class18_draw_slot) {
  KIT_BEGIN(class18_draw_slot);
  KIT_FRAME_OPEN(CLASS18_DRAW_SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = SPRITE_PART;
  reg(R_A2) = FULL;
  reg(R_A3) = FULL;
  reg(R_T0) = FULL;
  KIT_CALL_NOADDR(1, eboot::model_part_color2_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = SPRITE_PART;
  reg(R_A2) = FULL;
  KIT_CALL_NOADDR(2, eboot::model_part_alpha_set);
  {
    const u32 m = reg(R_SP) + 16;
    const u32 camera = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
    const f32 scale = psp_load_float(o() + MANAGED_OBJECT_SIZE);
    for (u32 j = 0; j < 3; ++j) {
      for (u32 k = 0; k < 3; ++k) psp_store_float(m + 16 * j + 4 * k, psp_load_float(camera + 16 * j + 4 * k) * scale);
      psp_store_float(m + 16 * j + 12, 0.0f);
    }
    for (u32 k = 0; k < 3; ++k) psp_store_float(m + 48 + 4 * k, psp_load_float(reg(R_S1) + MANAGED_SLOT_POSITION + 4 * k));
    psp_store_float(m + 60, 1.0f);
  }
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_MODEL) + MODEL_SCALE;
  KIT_CALL_NOADDR(3, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = SPRITE_PART;
  KIT_CALL_NOADDR(4, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
