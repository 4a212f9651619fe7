// The class-0x17 roaming objects: the group spawner and the spawner, set-up, the per-frame
// update with its area clamp, drawing and destructor. Game thread only.
#include "game/kit/prelude.h"
#include "game_records/game_sub/globals.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include <cmath>

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/class17.h"
#include "game/game_sub/object_classes_2/turn.h"

namespace game::game_sub {
namespace {

using namespace class17;
namespace mm = eboot::model_math;

constexpr u32 QUEUE_LAYER = 5;
constexpr u32 MODEL_SCALE = 16;

u32 o() { return kit::reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
f32 angle_at(u32 a) { return turn::radians(static_cast<f32>(kit::as_signed(psp_load_u32(a)))); }

}  // namespace

// 0x09c94810 spawn_class17_group: a0 Class17GroupRecord, a1 weight table. The record's count of
// objects at its centre. 16-byte frame: s0 (record) +0, s1 (table) +4, s2 (left) +8, ra +12.
constexpr kit::frame_layout SPAWN_CLASS17_GROUP_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(spawn_class17_group, resume(0x09c9483c));
KIT_BODY(spawn_class17_group) {
  KIT_BEGIN(spawn_class17_group);
  if (kit::as_signed(psp_load_u32(reg(R_A0) + CLASS17_GROUP_RECORD_COUNT)) < 1) KIT_RETURN();
  KIT_FRAME_OPEN(SPAWN_CLASS17_GROUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u32(reg(R_S0) + CLASS17_GROUP_RECORD_COUNT);
  do {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    guest_regs.f[12] = ld(reg(R_S0) + CLASS17_GROUP_RECORD_RADIUS);
    KIT_CALL(0x09c94834, spawn_class17);
    reg(R_S2) -= 1;
  } while (reg(R_S2) != 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c94b10 spawn_class17: a0 weight table, a1 position, f12 radius. Makes and links one object
// at the position, its home. 32-byte frame: s0 (object) +0, s1 (table) +4, s2 (position) +8, ra
// +12, f20 (radius) +16.
constexpr kit::frame_layout SPAWN_CLASS17_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(spawn_class17);
KIT_BODY(spawn_class17) {
  KIT_BEGIN(spawn_class17);
  KIT_FRAME_OPEN(SPAWN_CLASS17_FRAME);
  managed_save_float(20, 16);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  guest_regs.f[20] = guest_regs.f[12];
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class17);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  for (u32 k = 0; k < 16; k += 4) {
    psp_store_u32(o() + MANAGED_CLASS17_HOME + k, psp_load_u32(reg(R_S2) + k));
    psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_S2) + k));
  }
  psp_store_u32(o() + MANAGED_CLASS17_WEIGHTS, reg(R_S1));
  st(o() + MANAGED_CLASS17_RADIUS, guest_regs.f[20]);
  managed_object_append(o());
done:
  managed_restore_float(20, 16);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c94bf0 class17_setup: a0 object. One slot of table B, the draw bit and the run state, then
// virtual +32; without a slot the no-slot record. 32-byte frame: s0 (object) +0, ra +12, the
// state record +16.
constexpr kit::frame_layout CLASS17_SETUP_FRAME{32, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class17_setup);
KIT_BODY(class17_setup) {
  KIT_BEGIN(class17_setup);
  KIT_FRAME_OPEN(CLASS17_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(o() + MANAGED_CLASS17_STATE, MANAGED_CLASS17_STATE_APPEAR);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_ID) >> 24;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(1, managed_slots_alloc);
  psp_store_u32(o() + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) == 0) {
    MANAGED_STATE_SET(2, o(), CLASS17_STATE_NO_SLOT, reg(R_SP) + 16);
    goto done;
  }
  psp_store_u8(o() + MANAGED_OBJECT_SLOT_COUNT, 1);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = o();
  KIT_CALL_NOADDR(3, managed_slot_set_owner);
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  MANAGED_STATE_SET(4, o(), CLASS17_STATE_RUN, reg(R_SP) + 16);
  reg(R_A0) = o();
  KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(o() + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c94d10 class17_update: a0 object. The state's handler; in states 0 to 2 the object is put
// back on its area's rim when it left it; the position goes to the slot. 16-byte frame: s0
// (object) +0, ra +12.
constexpr kit::frame_layout CLASS17_UPDATE_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class17_update);
KIT_BODY(class17_update) {
  KIT_BEGIN(class17_update);
  KIT_FRAME_OPEN(CLASS17_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = o();
  if (psp_load_u8(o() + MANAGED_CLASS17_STATE) == MANAGED_CLASS17_STATE_APPEAR) {
    KIT_CALL_NOADDR(1, class17_state_appear);
  } else if (psp_load_u8(o() + MANAGED_CLASS17_STATE) == MANAGED_CLASS17_STATE_ROAM) {
    KIT_CALL_NOADDR(2, class17_state_roam);
  } else if (psp_load_u8(o() + MANAGED_CLASS17_STATE) == MANAGED_CLASS17_STATE_ENGAGE) {
    KIT_CALL_NOADDR(3, class17_state_engage);
  } else if (psp_load_u8(o() + MANAGED_CLASS17_STATE) == MANAGED_CLASS17_STATE_HOLD) {
    KIT_CALL_NOADDR(4, class17_state_hold);
  } else if (psp_load_u8(o() + MANAGED_CLASS17_STATE) == MANAGED_CLASS17_STATE_HIDE) {
    KIT_CALL_NOADDR(5, class17_state_hide);
  }
  if (psp_load_u8(o() + MANAGED_CLASS17_STATE) <= MANAGED_CLASS17_STATE_ENGAGE) {
    const f32 dx = ld(o() + MANAGED_OBJECT_POSITION) - ld(o() + MANAGED_CLASS17_HOME);
    const f32 dz = ld(o() + MANAGED_OBJECT_POSITION + 8) - ld(o() + MANAGED_CLASS17_HOME + 8);
    const f32 length = std::sqrt(dx * dx + dz * dz);
    if (length > ld(o() + MANAGED_CLASS17_RADIUS)) {
      const f32 r = ld(o() + MANAGED_CLASS17_RADIUS);
      st(o() + MANAGED_OBJECT_POSITION, ld(o() + MANAGED_CLASS17_HOME) + dx / length * r);
      st(o() + MANAGED_OBJECT_POSITION + 4, ld(o() + MANAGED_CLASS17_HOME + 4));
      st(o() + MANAGED_OBJECT_POSITION + 8, ld(o() + MANAGED_CLASS17_HOME + 8) + dz / length * r);
    }
  }
  {
    // Only a set-up with a slot reaches here in the game; without one there is nothing to copy to.
    const u32 slot = psp_load_u32(o() + MANAGED_OBJECT_SLOTS);
    if (slot != 0) {
      for (u32 k = 0; k < 16; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c94af0 class17_draw (virtual +20): a0 object. The slot into layer 5. 16-byte frame: ra +12.
constexpr kit::frame_layout CLASS17_DRAW_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(class17_draw);
KIT_BODY(class17_draw) {
  KIT_BEGIN(class17_draw);
  KIT_FRAME_OPEN(CLASS17_DRAW_FRAME);
  MANAGED_QUEUE_SLOT(1, QUEUE_LAYER, psp_load_u32(kit::reg(R_A0) + MANAGED_OBJECT_SLOTS));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c94878 class17_render: a0 object. The variant's model part, scaled, rolled, pitched and
// turned by heading plus wobble, at the position, in the variant's colour. 96-byte frame: the
// matrix +16, s0 (object) +80, s1 (variant record) +84, ra +92.
constexpr kit::frame_layout CLASS17_RENDER_FRAME{96, {{R_S0, 80}, {R_S1, 84}, {R_RA, 92}}};
KIT_ENTRIES(class17_render);
KIT_BODY(class17_render) {
  KIT_BEGIN(class17_render);
  KIT_FRAME_OPEN(CLASS17_RENDER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = variant_record(psp_load_u8(o() + MANAGED_CLASS17_VARIANT));
  {
    const f32 heading = turn::radians(static_cast<f32>(
        kit::as_signed(kit::add(psp_load_u32(o() + MANAGED_CLASS17_HEADING), psp_load_u32(o() + MANAGED_CLASS17_WOBBLE)))));
    mm::mat4 m = mm::scale(ld(o() + MANAGED_CLASS17_SCALE), ld(o() + MANAGED_CLASS17_SCALE + 4), ld(o() + MANAGED_CLASS17_SCALE + 8));
    m = mm::mul(m, mm::rot_z(angle_at(o() + MANAGED_CLASS17_ROLL)));
    m = mm::mul(m, mm::rot_x(angle_at(o() + MANAGED_CLASS17_PITCH)));
    m = mm::mul(m, mm::rot_y(heading));
    for (u32 k = 0; k < 3; ++k) {
      m.at(k, 3) = 0.0f;
      m.at(3, k) = ld(o() + MANAGED_OBJECT_POSITION + 4 * k);
    }
    m.at(3, 3) = 1.0f;
    mm::store(reg(R_SP) + 16, m);
  }
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_MODEL) + MODEL_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  {
    const u32 w = ITEM_VISUAL_COLOURS + 4 * psp_load_u16(reg(R_S1) + CLASS17_VARIANT_RECORD_COLOUR);
    reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
    reg(R_A1) = psp_load_u16(reg(R_S1) + CLASS17_VARIANT_RECORD_PART);
    reg(R_A2) = psp_load_u8(w);
    reg(R_A3) = psp_load_u8(w + 1);
    reg(R_T0) = psp_load_u8(w + 2);
  }
  KIT_CALL_NOADDR(2, eboot::model_part_color_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u16(reg(R_S1) + CLASS17_VARIANT_RECORD_PART);
  reg(R_A2) = psp_load_u8(CLASS17_LIFE_GREY);
  reg(R_A3) = psp_load_u8(CLASS17_LIFE_GREY);
  reg(R_T0) = psp_load_u8(CLASS17_LIFE_GREY);
  KIT_CALL_NOADDR(3, eboot::model_part_color2_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u16(reg(R_S1) + CLASS17_VARIANT_RECORD_PART);
  reg(R_A2) = psp_load_u8(ITEM_VISUAL_COLOURS + 4 * psp_load_u16(reg(R_S1) + CLASS17_VARIANT_RECORD_COLOUR) + 3);
  KIT_CALL_NOADDR(4, eboot::model_part_alpha_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = psp_load_u16(reg(R_S1) + CLASS17_VARIANT_RECORD_PART) & 0xFF;
  KIT_CALL_NOADDR(5, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c96fc0 class17_destroy (virtual +8): a0 the object or 0, a1 the flag; v0 the object.
KIT_ENTRIES(class17_destroy);
KIT_BODY(class17_destroy) {
  KIT_BEGIN(class17_destroy);
  MANAGED_CLASS_DESTRUCT(CLASS17_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
