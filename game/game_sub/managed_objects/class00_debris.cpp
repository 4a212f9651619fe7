// Class 0x00, a debris burst: nine model pieces thrown from a point that spin and fall for 30
// frames, each with its own render slot; and random_centered_vec3, which scatters points.
// Game code: only with the CPU token, on the frame's thread.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_class00.h"
#include "game_records/game_sub/managed_class00_element.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/vec4.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

constexpr u32 CLASS00_PIECES = 9;
constexpr u32 CLASS00_LIFETIME = 30;
constexpr u32 CLASS00_RENDER_LAYER = 5;

// ManagedClass00Element.
constexpr u32 PIECE_SPIN[] = {512, 576, 768};

constexpr u32 VARIANT_LOW_THROW = 0;
constexpr u32 VARIANT_HIGH_THROW = 1;
constexpr u32 PART_SELECTOR_0 = 32, PART_SELECTOR_1 = 43, PART_OTHER = 73;

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

f32 ld(u32 address) { return psp_load_float(address); }
u32 piece(u32 object, u32 i) { return object + MANAGED_CLASS00_ELEMENTS + MANAGED_CLASS00_ELEMENT_SIZE * i; }

f32 angle_radians(u32 word) {
  return static_cast<f32>(kit::as_signed(word)) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI;
}

// out = r x m on the 3 x 3 parts, m's fourth row kept: the next rotation applied after m's.
mm::mat4 rotate_by(const mm::mat4& r, const mm::mat4& m) {
  mm::mat4 out = m;
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      f32 s = r.at(i, 0) * m.at(0, j);
      for (u32 k = 1; k < 3; ++k) s = s + r.at(i, k) * m.at(k, j);
      out.at(i, j) = s;
    }
  }
  return out;
}

}  // namespace

// 0x09c57110 random_centered_vec3: a1 out quad, a2 range; x, y, z = random16 mod range (signed)
// - range / 2, as floats; w = 0. 32-byte frame: s0 (out) +16, s1 (range) +20, ra +28.
constexpr kit::frame_layout RANDOM_CENTERED_VEC3_FRAME{32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(random_centered_vec3) {
  KIT_BEGIN(random_centered_vec3);
  KIT_FRAME_OPEN(RANDOM_CENTERED_VEC3_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  kit::div(reg(R_V0) & 0xFFFF, reg(R_S1));
  psp_store_float(reg(R_S0), static_cast<f32>(kit::as_signed(kit::sub(guest_regs.hi, kit::sra(reg(R_S1), 1)))));
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  kit::div(reg(R_V0) & 0xFFFF, reg(R_S1));
  psp_store_float(reg(R_S0) + VEC4_Y, static_cast<f32>(kit::as_signed(kit::sub(guest_regs.hi, kit::sra(reg(R_S1), 1)))));
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  kit::div(reg(R_V0) & 0xFFFF, reg(R_S1));
  psp_store_float(reg(R_S0) + VEC4_Z, static_cast<f32>(kit::as_signed(kit::sub(guest_regs.hi, kit::sra(reg(R_S1), 1)))));
  psp_store_u32(reg(R_S0) + VEC4_W, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c571d0 spawn_class00_on_entity: a0 entity, a1 variant, a2 centre (a quad), a3 model-part
// selector. 32-byte frame: s0 (object) +16, s1 (entity) +20, ra +28; a1 to a3 at +0 to +8.
constexpr kit::frame_layout SPAWN_CLASS00_ON_ENTITY_FRAME{32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(spawn_class00_on_entity) {
  KIT_BEGIN(spawn_class00_on_entity);
  KIT_FRAME_OPEN(SPAWN_CLASS00_ON_ENTITY_FRAME);
  kit::save(R_A1, 0);
  kit::save(R_A2, 4);
  kit::save(R_A3, 8);
  reg(R_S1) = reg(R_A0);
  if (reg(R_S1) == 0) goto done;
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class00);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_object_init);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + i, psp_load_u32((psp_load_u32(reg(R_SP) + 4) & ~15u) + i));
  }
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, psp_load_u32(reg(R_SP)));
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_43, psp_load_u32(reg(R_SP) + 8));
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c572d0 class00_draw_element (virtual +16): a0 object, a1 slot; the piece of the slot's
// index, moved and turned about x, then y, then z. 96-byte frame: the matrix +16, s0 (object)
// +80, s1 (piece part) +84, ra +92.
constexpr kit::frame_layout CLASS00_DRAW_ELEMENT_FRAME{96, {{R_RA, 92}, {R_S1, 84}, {R_S0, 80}}};
KIT_BODY(class00_draw_element) {
  KIT_BEGIN(class00_draw_element);
  KIT_FRAME_OPEN(CLASS00_DRAW_ELEMENT_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 e = piece(reg(R_S0), psp_load_u8(reg(R_A1) + MANAGED_SLOT_INDEX));
    const u32 selector = psp_load_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_43);
    reg(R_S1) = selector == 0 ? PART_SELECTOR_0 : (selector == 1 ? PART_SELECTOR_1 : PART_OTHER);
    mm::mat4 m = mm::identity();
    m = rotate_by(mm::rot_x(angle_radians(psp_load_u32(e + MANAGED_CLASS00_ELEMENT_ANGLES))), m);
    m = rotate_by(mm::rot_y(angle_radians(psp_load_u32(e + MANAGED_CLASS00_ELEMENT_ANGLES + 4))), m);
    m = rotate_by(mm::rot_z(angle_radians(psp_load_u32(e + MANAGED_CLASS00_ELEMENT_ANGLES + 8))), m);
    for (u32 j = 0; j < 3; ++j) m.at(3, j) = ld(e + MANAGED_CLASS00_ELEMENT_POSITION + 4 * j);
    mm::store(reg(R_SP) + 16, m);
  }
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL) + 16;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c574c8 class00_draw (virtual +20): a0 object; queues every piece's slot in layer 5.
// 16-byte frame: s0 (object) +0, s1 (piece index) +4, ra +12, kept at the loop head.
constexpr kit::frame_layout CLASS00_DRAW_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(class00_draw, inner(0x09c574e0));
KIT_BODY(class00_draw) {
  KIT_BEGIN(class00_draw);
  KIT_FRAME_OPEN(CLASS00_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c574e0);  // the loop head
    if (psp_load_u32(piece(reg(R_S0), reg(R_S1)) + MANAGED_CLASS00_ELEMENT_SLOT) != 0) {
      reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
      reg(R_A1) = CLASS00_RENDER_LAYER;
      reg(R_A2) = psp_load_u32(piece(reg(R_S0), reg(R_S1)) + MANAGED_CLASS00_ELEMENT_SLOT);
      reg(R_A3) = reg(R_A2) + MANAGED_SLOT_POSITION;
      reg(R_T0) = 0;
      KIT_CALL_NOADDR(1, eboot::draw_list_insert);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (reg(R_S1) >= CLASS00_PIECES) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c57528 class00_setup (the first state): a0 object; places the nine pieces at the centre
// with random angles and a throw by the variant, one slot each, then the running state.
// 48-byte frame: the handler copy +0, s0 (object) +16, s1 (index) +20, s2 (piece) +24, ra +44.
constexpr kit::frame_layout CLASS00_SETUP_FRAME{48, {{R_RA, 44}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(class00_setup, inner(0x09c57550));
KIT_BODY(class00_setup) {
  KIT_BEGIN(class00_setup);
  KIT_FRAME_OPEN(CLASS00_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_41, 0);
  psp_store_u16(reg(R_S0) + MANAGED_CLASS00_AGE, 0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c57550);  // one piece
    reg(R_S2) = piece(reg(R_S0), reg(R_S1));
    for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_S2) + MANAGED_CLASS00_ELEMENT_POSITION + i, ld(reg(R_S0) + MANAGED_OBJECT_POSITION + i));
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u32(reg(R_S2) + MANAGED_CLASS00_ELEMENT_ANGLES, reg(R_V0) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u32(reg(R_S2) + MANAGED_CLASS00_ELEMENT_ANGLES + 4, reg(R_V0) & 0xFFFF);
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u32(reg(R_S2) + MANAGED_CLASS00_ELEMENT_ANGLES + 8, reg(R_V0) & 0xFFFF);
    if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == VARIANT_LOW_THROW ||
        psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == VARIANT_HIGH_THROW) {
      KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      kit::divu(reg(R_V0) & 0xFFFF, 10);
      psp_store_float(reg(R_S2) + MANAGED_CLASS00_ELEMENT_VELOCITY, (static_cast<f32>(guest_regs.hi) * 0.3f + 3.0f) * 2.0f);
      KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      kit::divu(reg(R_V0) & 0xFFFF, 10);
      if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == VARIANT_LOW_THROW) {
        psp_store_float(reg(R_S2) + MANAGED_CLASS00_ELEMENT_VELOCITY + 4, (static_cast<f32>(guest_regs.hi) * 0.4f + 5.0f) * 2.0f);
      } else {
        psp_store_float(reg(R_S2) + MANAGED_CLASS00_ELEMENT_VELOCITY + 4, (static_cast<f32>(guest_regs.hi) * 0.5f + 10.0f) * 1.5f * 2.0f);
      }
      KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      kit::divu(reg(R_V0) & 0xFFFF, 10);
      psp_store_float(reg(R_S2) + MANAGED_CLASS00_ELEMENT_VELOCITY + 8, (static_cast<f32>(guest_regs.hi) * 0.3f + 3.0f) * 2.0f);
    }
    {
      const u32 quadrant = reg(R_S1) & 3;
      if (quadrant == 1 || quadrant == 2) psp_store_float(reg(R_S2) + MANAGED_CLASS00_ELEMENT_VELOCITY, -ld(reg(R_S2) + MANAGED_CLASS00_ELEMENT_VELOCITY));
      if (quadrant == 1 || quadrant == 3) psp_store_float(reg(R_S2) + MANAGED_CLASS00_ELEMENT_VELOCITY + 8, -ld(reg(R_S2) + MANAGED_CLASS00_ELEMENT_VELOCITY + 8));
    }
    psp_store_float(reg(R_S2) + MANAGED_CLASS00_ELEMENT_ACCELERATION, 0.0f);
    psp_store_float(reg(R_S2) + MANAGED_CLASS00_ELEMENT_ACCELERATION + 8, 0.0f);
    psp_store_float(reg(R_S2) + MANAGED_CLASS00_ELEMENT_ACCELERATION + 4, -ld(reg(R_S2) + MANAGED_CLASS00_ELEMENT_VELOCITY + 4) / 15.0f * 2.0f);
    KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    kit::divu(reg(R_V0) & 0xFFFF, 5);
    psp_store_u16(reg(R_S2) + MANAGED_CLASS00_ELEMENT_RANDOM, guest_regs.hi);
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24;
    reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
    KIT_CALL_NOADDR(8, managed_slots_alloc);
    psp_store_u32(reg(R_S2) + MANAGED_CLASS00_ELEMENT_SLOT, reg(R_V0));
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(9, managed_slot_set_owner);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (reg(R_S1) >= CLASS00_PIECES) break;
  }
  MANAGED_STATE_SET(10, reg(R_S0), CLASS00_RUNNING, reg(R_SP));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c57960 class00_update (the running state): a0 object; 30 frames of flight, then not drawn
// and the ending state. 32-byte frame: the handler copy +0, s0 (object) +16, ra +28. Across the
// motion loop's head: s0 object, v1 piece index.
constexpr kit::frame_layout CLASS00_UPDATE_FRAME{32, {{R_RA, 28}, {R_S0, 16}}};
KIT_ENTRIES(class00_update, inner(0x09c579fc), inner(0x09c57abc), inner(0x09c57ac0));
KIT_BODY(class00_update) {
  KIT_BEGIN(class00_update);
  KIT_FRAME_OPEN(CLASS00_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 old = kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_CLASS00_AGE));
    psp_store_u16(reg(R_S0) + MANAGED_CLASS00_AGE, kit::add(old, 1));
    if (!kit::slt(old, CLASS00_LIFETIME)) goto ended;
  }
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x09c579fc);  // one piece moves, then its velocity changes
    {
      const u32 e = piece(reg(R_S0), reg(R_V1));
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(e + MANAGED_CLASS00_ELEMENT_POSITION + i, ld(e + MANAGED_CLASS00_ELEMENT_POSITION + i) + ld(e + MANAGED_CLASS00_ELEMENT_VELOCITY + i));
        psp_store_float(e + MANAGED_CLASS00_ELEMENT_VELOCITY + i, ld(e + MANAGED_CLASS00_ELEMENT_VELOCITY + i) + ld(e + MANAGED_CLASS00_ELEMENT_ACCELERATION + i));
      }
      for (u32 i = 0; i < 3; ++i) psp_store_u32(e + MANAGED_CLASS00_ELEMENT_ANGLES + 4 * i, kit::add(psp_load_u32(e + MANAGED_CLASS00_ELEMENT_ANGLES + 4 * i), PIECE_SPIN[i]));
      const u32 slot = psp_load_u32(e + MANAGED_CLASS00_ELEMENT_SLOT);
      if (slot != 0) {
        for (u32 i = 0; i < 12; i += 4) psp_store_float(slot + MANAGED_SLOT_POSITION + i, ld(e + MANAGED_CLASS00_ELEMENT_POSITION + i));
      }
    }
    reg(R_V1) = kit::add(reg(R_V1), 1);
    if (reg(R_V1) >= CLASS00_PIECES) goto done;
  }
ended:
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
  MANAGED_STATE_SET(1, reg(R_S0), CLASS00_ENDED, reg(R_SP));
done:
  KIT_LABEL(0x09c57abc);  // the shared exit
  KIT_FRAME_RESTORE_AFTER_RA();
  KIT_LABEL(0x09c57ac0);
  KIT_FRAME_RELOAD_RA();
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c57ad0 class00_kill: a0 object; returns each piece's slot, then the base kill. 16-byte
// frame: s0 (object) +0, s1 (index) +4, ra +12.
constexpr kit::frame_layout CLASS00_KILL_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(class00_kill, inner(0x09c57af0));
KIT_BODY(class00_kill) {
  KIT_BEGIN(class00_kill);
  KIT_FRAME_OPEN(CLASS00_KILL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c57af0);  // the loop head
    if (psp_load_u32(piece(reg(R_S0), reg(R_S1)) + MANAGED_CLASS00_ELEMENT_SLOT) != 0) {
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(piece(reg(R_S0), reg(R_S1)) + MANAGED_CLASS00_ELEMENT_SLOT);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, managed_slots_free);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (reg(R_S1) >= CLASS00_PIECES) break;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c57b40 class00_destruct (virtual +8): a0 object, a1 flag (i16); v0 = the object.
KIT_BODY(class00_destruct) {
  KIT_BEGIN(class00_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS00_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
