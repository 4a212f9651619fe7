// The class-0x15 object of an entity: its spawner, the draw of one of its three records (a mesh
// of the manager's model, turned, scaled and placed) and the queueing of the records' slots
// while its handler is the drawing one. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/effect_math.h"
#include "game/game_sub/object_classes_2/class15.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 MODEL_SCALE = 16;   // the model's scale vector
constexpr u32 QUEUE_LAYER = 7;

u32 sp() { return kit::reg(R_SP); }
u32 o() { return kit::reg(R_S0); }

}  // namespace

// 0x09c91548 managed_object_spawn_class_b: a0 entity or 0, a1 variant; an object of the entity
// when it is of the current area, linked as the newest. 16-byte frame: s0 (object) +0, s1
// (entity) +4, s2 (variant) +8, ra +12.
constexpr kit::frame_layout FRAME_OF_MANAGED_OBJECT_SPAWN_CLASS_B{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(managed_object_spawn_class_b);
KIT_BODY(managed_object_spawn_class_b) {
  KIT_BEGIN(managed_object_spawn_class_b);
  KIT_FRAME_OPEN(FRAME_OF_MANAGED_OBJECT_SPAWN_CLASS_B);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  if (reg(R_S1) == 0) goto done;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class15);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_object_init);
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(o() + MANAGED_CLASS15_OWNER_PLAYER, psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  managed_object_append(o());
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c91628 class15_slot_draw (virtual +16): a0 object, a1 slot; the record of the slot's
// index as mesh 43 (variant 0) or 41 (tinted for variant 2), turned Rz Ry Rx by its angles,
// scaled by its scale and placed at its position. 160-byte frame: the matrix +16, the scale
// matrix +80, s0 (object) +144, s1 (record) +148, s2 (mesh) +152, ra +156.
constexpr kit::frame_layout CLASS15_SLOT_DRAW_FRAME{160, {{R_S0, 144}, {R_S1, 148}, {R_S2, 152}, {R_RA, 156}}};
KIT_ENTRIES(class15_slot_draw);
KIT_BODY(class15_slot_draw) {
  KIT_BEGIN(class15_slot_draw);
  KIT_FRAME_OPEN(CLASS15_SLOT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(o() + MANAGED_CLASS15_PIECES, CLASS15_PIECE_SIZE * psp_load_u8(reg(R_A1) + MANAGED_SLOT_INDEX));
  {
    const u32 variant = psp_load_u8(o() + MANAGED_OBJECT_VARIANT);
    reg(R_S2) = variant == 0 ? 43 : 41;
    reg(R_A2) = variant == 2 ? 208 : 255;
    reg(R_A3) = variant == 2 ? 142 : 255;
    reg(R_T0) = variant == 2 ? 101 : 255;
  }
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::model_part_color2_set);
  {
    const u32 m = sp() + 16, sm = sp() + 80;
    const f32 s = psp_load_float(reg(R_S1) + CLASS15_PIECE_SCALE);
    for (u32 i = 0; i < 16; ++i) {
      psp_store_float(sm + 4 * i, i % 5 == 0 ? (i == 15 ? 1.0f : s) : 0.0f);
      psp_store_float(m + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    }
    for (u32 k = 0; k < 3; ++k) psp_store_float(m + 48 + 4 * k, psp_load_float(reg(R_S1) + CLASS15_PIECE_POSITION + 4 * k));
    f32 sn[3], cs[3];
    for (u32 k = 0; k < 3; ++k) {
      const f32 a = static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S1) + CLASS15_PIECE_ANGLES + 4 * k))) * 360.0f /
                    65536.0f / 360.0f * effect_math::TWO_PI;
      sn[k] = eboot::pulse::vfpu_trig(eboot::pulse::VSIN, a);
      cs[k] = eboot::pulse::vfpu_trig(eboot::pulse::VCOS, a);
    }
    const f32 rows[3][3] = {
        {cs[1] * cs[2], cs[1] * sn[2], -sn[1]},
        {sn[0] * sn[1] * cs[2] - cs[0] * sn[2], cs[0] * cs[2] + sn[0] * sn[1] * sn[2], sn[0] * cs[1]},
        {sn[0] * sn[2] + cs[0] * sn[1] * cs[2], cs[0] * sn[1] * sn[2] - sn[0] * cs[2], cs[0] * cs[1]},
    };
    // The scale matrix times the placement: the three axes scaled, the position kept.
    for (u32 j = 0; j < 3; ++j) {
      for (u32 k = 0; k < 3; ++k) psp_store_float(m + 16 * j + 4 * k, rows[j][k] * psp_load_float(sm + 20 * j));
    }
  }
  reg(R_A0) = sp() + 16;
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_MODEL) + MODEL_SCALE;
  KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(3, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c918c8 class15_draw (virtual +20): a0 object; only while its handler is the drawing one
// (bit for bit), each record's slot that is not hidden goes into layer 7. 16-byte frame: s0
// (object) +0, s1 (record index) +4, ra +12.
constexpr kit::frame_layout CLASS15_DRAW_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class15_draw);
KIT_BODY(class15_draw) {
  KIT_BEGIN(class15_draw);
  KIT_FRAME_OPEN(CLASS15_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = o() + MANAGED_OBJECT_STATE;
  reg(R_A1) = CLASS15_STATE_DRAW;
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (reg(R_V0) != 0) goto done;
  for (reg(R_S1) = 0; reg(R_S1) < MANAGED_CLASS15_PIECE_COUNT; reg(R_S1) += 1) {
    {
      const u32 slot = psp_load_u32(o() + MANAGED_CLASS15_PIECES + CLASS15_PIECE_SIZE * reg(R_S1) + CLASS15_PIECE_SLOT);
      reg(R_A2) = slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0 ? slot : 0;
    }
    if (reg(R_A2) != 0) MANAGED_QUEUE_SLOT(2, QUEUE_LAYER, reg(R_A2));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
