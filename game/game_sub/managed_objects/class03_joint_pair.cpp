// Class 0x03, the joint-pair effect: two model pieces at joints 14 and 18 of a kind-6 actor,
// blinking on alternate frames while the actor plays certain motions; their local points and
// sizes come from an entry chosen by the actor's key. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/managed_class03.h"
#include "game_records/game_sub/managed_class03_element.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 CLASS03_ENTRY_SIZE = 64;
constexpr u32 CLASS03_SLOT_TAG = 3;
constexpr u32 CLASS03_RENDER_LAYER = 7;
constexpr u32 CLASS03_PART = 59;
constexpr u32 CLASS03_DRAW_MODE = 1;

// ManagedClass03Element.
constexpr u32 ELEMENT_JOINTS[] = {14, 18};

constexpr u32 MOTION_ANY = 0x8000;
constexpr u32 MOTION_SHOWN = 1019, MOTION_LATE = 1018, MOTION_NEVER_A = 60, MOTION_NEVER_B = 61;
constexpr f32 SHOWN_UNTIL_FRAME = 22.0f;
constexpr f32 LATE_FROM_FRAME = 32.0f;
constexpr f32 POINT_SHIFT = 10.0f;

f32 ld(u32 address) { return psp_load_float(address); }
u32 element(u32 object, u32 i) { return object + MANAGED_CLASS03_ELEMENTS + MANAGED_CLASS03_ELEMENT_SIZE * i; }
u32 element_count(u32 object) {
  return kit::sext16(psp_load_u16(CLASS03_ELEMENT_COUNTS + 2 * psp_load_u8(object + MANAGED_OBJECT_VARIANT)));
}
u32 entry_of(u32 object) {
  return CLASS03_ENTRIES + kit::mul(kit::sext16(psp_load_u16(object + MANAGED_CLASS03_ENTRY_INDEX)), CLASS03_ENTRY_SIZE);
}

// The VFPU's sine and cosine of a quarter-turn count, on S000.
f32 quarter_trig(u32 op, f32 quarters) {
  psp_vfpu_write_reg(0, std::bit_cast<u32>(quarters));
  psp_vfpu_vunary(op, 0, 0, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}
constexpr u32 VFPU_SIN = 8, VFPU_COS = 9;

struct m3 {
  f32 a[3][3];
};
m3 rot_x(f32 quarters) {
  const f32 c = quarter_trig(VFPU_COS, quarters), s = quarter_trig(VFPU_SIN, quarters);
  return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
m3 rot_z(f32 quarters) {
  const f32 c = quarter_trig(VFPU_COS, quarters), s = quarter_trig(VFPU_SIN, quarters);
  return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}
m3 mul(const m3& x, const m3& y) {
  m3 r{};
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) r.a[i][j] = x.a[i][0] * y.a[0][j] + x.a[i][1] * y.a[1][j] + x.a[i][2] * y.a[2][j];
  }
  return r;
}

}  // namespace

// 0x09c5add0 spawn_class03_on_entity: a0 actor, a1 variant; its slots come from table A.
// 16-byte frame: s0 (object) +0, s1 (actor) +4, s2 (variant) +8, ra +12.
constexpr kit::frame_layout SPAWN_CLASS03_ON_ENTITY_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(spawn_class03_on_entity) {
  KIT_BEGIN(spawn_class03_on_entity);
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(SPAWN_CLASS03_ON_ENTITY_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class03);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_64, psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_CLASS_04);
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c5aea8 class03_draw_element (virtual +16): a0 object, a1 slot; the slot's piece with the
// joint's matrix at the slot's position, depth writes off. 96-byte frame: the matrix +16,
// s0 (object) +80, s1 (slot) +84, ra +92.
constexpr kit::frame_layout CLASS03_DRAW_ELEMENT_FRAME{96, {{R_RA, 92}, {R_S1, 84}, {R_S0, 80}}};
KIT_BODY(class03_draw_element) {
  KIT_BEGIN(class03_draw_element);
  KIT_FRAME_OPEN(CLASS03_DRAW_ELEMENT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = element(reg(R_S0), psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX));
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(1, class03_element_matrix);
  for (u32 i = 0; i < 12; i += 4) psp_store_float(reg(R_SP) + 16 + 48 + i, ld(reg(R_S1) + MANAGED_SLOT_POSITION + i));
  ge_emit(0xE7000001);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A2) = reg(R_SP) + 16;
  reg(R_A3) = CLASS03_PART;
  reg(R_T0) = CLASS03_DRAW_MODE;
  reg(R_T1) = psp_load_u32(CLASS03_DRAW_COLOUR);
  KIT_CALL_NOADDR(2, eboot::model_part_draw_tinted);
  ge_emit(0xE7000000);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c5af88 class03_draw (virtual +20): a0 object; queues the shown pieces in layer 7.
// 16-byte frame: s0 (object) +0, s1 (index) +4, s2 (count) +8, ra +12.
constexpr kit::frame_layout CLASS03_DRAW_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(class03_draw, inner(0x09c5afc0), inner(0x09c5b004));
KIT_BODY(class03_draw) {
  KIT_BEGIN(class03_draw);
  KIT_FRAME_OPEN(CLASS03_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = element_count(reg(R_S0));
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c5afc0);  // the loop head
    if (!kit::slt(reg(R_S1), reg(R_S2))) break;
    if ((psp_load_u16(element(reg(R_S0), reg(R_S1)) + MANAGED_CLASS03_ELEMENT_BLINK) & 1) != 0 &&
        psp_load_u32(element(reg(R_S0), reg(R_S1)) + MANAGED_CLASS03_ELEMENT_SLOT) != 0) {
      reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
      reg(R_A1) = CLASS03_RENDER_LAYER;
      reg(R_A2) = psp_load_u32(element(reg(R_S0), reg(R_S1)) + MANAGED_CLASS03_ELEMENT_SLOT);
      reg(R_A3) = reg(R_A2) + MANAGED_SLOT_POSITION;
      reg(R_T0) = 0;
      KIT_CALL_NOADDR(1, eboot::draw_list_insert);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_LABEL(0x09c5b004);  // the exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c5b020 class03_setup (the first state): a0 object; finds the owner's entry and takes a
// slot per piece. 48-byte frame: the handler copy +0, s0 (object) +16, s1 (index) +20,
// s2 (count) +24, s3 (element) +28, ra +44.
KIT_ENTRIES(class03_setup, inner(0x09c5b0fc), inner(0x09c5b158), inner(0x09c5b1a4), inner(0x09c5b1a8));
KIT_BODY(class03_setup) {
  KIT_BEGIN(class03_setup);
  kit::frame_open(48);
  kit::save(R_RA, 44);
  kit::save(R_S3, 28);
  kit::save(R_S2, 24);
  kit::save(R_S1, 20);
  kit::save(R_S0, 16);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_41, 0);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_42, 0);
  psp_store_u16(reg(R_S0) + MANAGED_CLASS03_AGE, 0);
  reg(R_S2) = element_count(reg(R_S0));
  if ((psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) goto no_entry;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  KIT_CALL_NOADDR(1, owner_kind6_entry_index);
  psp_store_u16(reg(R_S0) + MANAGED_CLASS03_ENTRY_INDEX, reg(R_V0));
  if (kit::sext16(reg(R_V0)) == 0xFFFFFFFF) goto no_entry;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c5b0fc);  // the loop head
    if (!kit::slt(reg(R_S1), reg(R_S2))) break;
    reg(R_S3) = element(reg(R_S0), reg(R_S1));
    psp_store_u16(reg(R_S3) + MANAGED_CLASS03_ELEMENT_INDEX, reg(R_S1));
    psp_store_u16(reg(R_S3) + MANAGED_CLASS03_ELEMENT_BLINK, reg(R_S1) & 1);
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = CLASS03_SLOT_TAG;
    reg(R_A3) = (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_FLAG_CLASS_04) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B;
    KIT_CALL_NOADDR(2, managed_slots_alloc);
    psp_store_u32(reg(R_S3) + MANAGED_CLASS03_ELEMENT_SLOT, reg(R_V0));
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(3, managed_slot_set_owner);
    }
    KIT_LABEL(0x09c5b158);  // the next piece
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  MANAGED_STATE_SET(4, reg(R_S0), CLASS03_RUNNING, reg(R_SP));
  goto done;
no_entry:
  MANAGED_STATE_SET(5, reg(R_S0), CLASS03_NO_ENTRY, reg(R_SP));
done:
  KIT_LABEL(0x09c5b1a4);  // the exit
  kit::restore(R_S0, 16);
  KIT_LABEL(0x09c5b1a8);
  kit::restore(R_S1, 20);
  kit::restore(R_S2, 24);
  kit::restore(R_S3, 28);
  kit::restore(R_RA, 44);
  kit::frame_close(48);
  KIT_RETURN();
  KIT_END();
}

// 0x09c5b1c0 class03_update (the running state): a0 object; drawn only while the owner plays a
// motion that shows the pieces, each piece on every other frame. 144-byte frame: the point +16,
// the matrix +32, the handler copy +96, s0 (object) +112, s1 (index) +116, s2 (count) +120,
// s3 (element) +124, ra +140.
KIT_ENTRIES(class03_update, inner(0x09c5b384), inner(0x09c5b430), inner(0x09c5b434));
KIT_BODY(class03_update) {
  KIT_BEGIN(class03_update);
  kit::frame_open(144);
  kit::save(R_RA, 140);
  kit::save(R_S3, 124);
  kit::save(R_S2, 120);
  kit::save(R_S1, 116);
  kit::save(R_S0, 112);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
  if ((psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    MANAGED_STATE_SET(1, reg(R_S0), CLASS03_ENDED, reg(R_SP) + 96);
    goto done;
  }
  reg(R_S3) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  if ((psp_load_u32(reg(R_S3) + GAME_ACTOR_FLAGS) & GAME_ACTOR_HIDDEN) != 0) goto done;
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) == 1) goto done;
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_ACTION_SET) == 2 || psp_load_u8(reg(R_S3) + GAME_ACTOR_ACTION_SET) == 6) goto done;
  if ((psp_load_u16(reg(R_S3) + PLAYER_CHARACTER_MIRROR_BITS) & MOTION_ANY) == 0) {
    if (psp_load_u16(reg(R_S3) + GAME_ACTOR_MOTION_ID) != MOTION_SHOWN) goto done;
    reg(R_A0) = reg(R_S3) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = SHOWN_UNTIL_FRAME;
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) goto done;
  }
  reg(R_S3) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  if (psp_load_u16(reg(R_S3) + GAME_ACTOR_MOTION_ID) == MOTION_LATE) {
    reg(R_A0) = reg(R_S3) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = LATE_FROM_FRAME;
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 0) goto done;
  }
  if (psp_load_u16(reg(R_S3) + GAME_ACTOR_MOTION_ID) == MOTION_NEVER_A ||
      psp_load_u16(reg(R_S3) + GAME_ACTOR_MOTION_ID) == MOTION_NEVER_B) {
    goto done;
  }
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_S2) = element_count(reg(R_S0));
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c5b384);  // one piece
    if (!kit::slt(reg(R_S1), reg(R_S2))) break;
    reg(R_S3) = element(reg(R_S0), reg(R_S1));
    psp_store_u16(reg(R_S3) + MANAGED_CLASS03_ELEMENT_BLINK, psp_load_u16(reg(R_S3) + MANAGED_CLASS03_ELEMENT_BLINK) ^ 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + 16;
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(5, class03_element_point);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + 32;
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(6, class03_element_matrix);
    {
      const u32 p = reg(R_SP) + 16, m = reg(R_SP) + 32;
      for (u32 j = 0; j < 3; ++j) {
        const u32 q = m + 16 * j;
        const f32 dot = ld(q) * ld(p) + ld(q + 4) * ld(p + 4) + ld(q + 8) * ld(p + 8);
        psp_store_float(reg(R_S3) + MANAGED_CLASS03_ELEMENT_POSITION + 4 * j, dot + ld(m + 48 + 4 * j));
      }
      psp_store_float(reg(R_S3) + MANAGED_CLASS03_ELEMENT_POSITION + 12, ld(m + 60));
    }
    if ((psp_load_u16(reg(R_S3) + MANAGED_CLASS03_ELEMENT_BLINK) & 1) != 0 && psp_load_u32(reg(R_S3) + MANAGED_CLASS03_ELEMENT_SLOT) != 0) {
      for (u32 i = 0; i < 16; i += 4) {
        psp_store_u32(psp_load_u32(reg(R_S3) + MANAGED_CLASS03_ELEMENT_SLOT) + MANAGED_SLOT_POSITION + i, psp_load_u32(reg(R_S3) + MANAGED_CLASS03_ELEMENT_POSITION + i));
      }
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
done:
  KIT_LABEL(0x09c5b430);  // the exit
  kit::restore(R_S0, 112);
  KIT_LABEL(0x09c5b434);
  kit::restore(R_S1, 116);
  kit::restore(R_S2, 120);
  kit::restore(R_S3, 124);
  kit::restore(R_RA, 140);
  kit::frame_close(144);
  KIT_RETURN();
  KIT_END();
}

// 0x09c5b450 class03_kill: a0 object; returns each piece's slot, then the base kill. 16-byte
// frame: s0 (object) +0, s1 (index) +4, s2 (count) +8, ra +12.
constexpr kit::frame_layout CLASS03_KILL_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(class03_kill, inner(0x09c5b490), inner(0x09c5b4c0));
KIT_BODY(class03_kill) {
  KIT_BEGIN(class03_kill);
  KIT_FRAME_OPEN(CLASS03_KILL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = element_count(reg(R_S0));
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c5b490);  // the loop head
    if (!kit::slt(reg(R_S1), reg(R_S2))) break;
    if (psp_load_u32(element(reg(R_S0), reg(R_S1)) + MANAGED_CLASS03_ELEMENT_SLOT) != 0) {
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(element(reg(R_S0), reg(R_S1)) + MANAGED_CLASS03_ELEMENT_SLOT);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, managed_slots_free);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_LABEL(0x09c5b4c0);  // the base kill
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c5b4e8 class03_element_matrix: a0 object, a1 out (4 x 4), a2 element, a3 mode. Mode 1:
// the joint's matrix; mode 0: its axes turned for the piece and scaled by the entry's size;
// any other mode writes nothing. 32-byte frame: s0 (object) +0, s1 (out) +4, s2 (element) +8,
// s3 (mode) +12, ra +28.
constexpr kit::frame_layout CLASS03_ELEMENT_MATRIX_FRAME{32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(class03_element_matrix) {
  KIT_BEGIN(class03_element_matrix);
  KIT_FRAME_OPEN(CLASS03_ELEMENT_MATRIX_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  reg(R_A1) = ELEMENT_JOINTS[psp_load_u16(reg(R_S2) + MANAGED_CLASS03_ELEMENT_INDEX) == 0 ? 0 : 1];
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  if (reg(R_S3) == 0 || reg(R_S3) == 1) {
    for (u32 i = 0; i < 64; i += 4) psp_store_u32(reg(R_S1) + i, psp_load_u32(reg(R_V0) + i));
  }
  if (reg(R_S3) == 0) {
    const bool second = psp_load_u16(reg(R_S2) + MANAGED_CLASS03_ELEMENT_INDEX) != 0;
    const m3 r = second ? mul(rot_x(1.0f), rot_z(2.0f)) : rot_x(1.0f);
    const u32 size = entry_of(reg(R_S0)) + (second ? 48 : 16);
    for (u32 c = 0; c < 3; ++c) {
      const u32 q = reg(R_S1) + 16 * c;
      const f32 col[3] = {ld(q), ld(q + 4), ld(q + 8)};
      for (u32 i = 0; i < 3; ++i) {
        const f32 turned = r.a[i][0] * col[0] + r.a[i][1] * col[1] + r.a[i][2] * col[2];
        psp_store_float(q + 4 * i, turned * ld(size + 4 * c));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c5b808 class03_element_point: a0 object, a1 out quad, a2 element; the piece's local
// point from the owner's entry, shifted 10 along x (outward for piece 0, inward for piece 1).
KIT_BODY(class03_element_point) {
  KIT_ENTER(class03_element_point);
  {
    const bool second = psp_load_u16(reg(R_A2) + MANAGED_CLASS03_ELEMENT_INDEX) != 0;
    const u32 point = entry_of(reg(R_A0)) + (second ? 32 : 0);
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_A1) + i, psp_load_u32(point + i));
    psp_store_float(reg(R_A1), second ? ld(point) - POINT_SHIFT : ld(point) + POINT_SHIFT);
  }
  KIT_RETURN();
}

// 0x09c5b880 class03_destruct (virtual +8): a0 object, a1 flag (i16); v0 = the object.
KIT_BODY(class03_destruct) {
  KIT_BEGIN(class03_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS03_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
