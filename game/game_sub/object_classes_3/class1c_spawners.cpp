// Class 0x1c's seven spawners (on an entity or at a position, with a selector, a second point,
// a heading or angles), its set-up with the chain parts of kinds 0 and 11, and the draw hooks
// that send the chain kinds and the others to their routines. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/class1c.h"

namespace game::game_sub {
namespace {

constexpr u32 KIND_UNCHECKED_A = 12, KIND_UNCHECKED_B = 29;  // spawned whatever the owner's area
constexpr u32 CHAIN_JOINT = 37;
constexpr u32 CHAIN_FIRST_STEP = 182;  // about a degree per frame
constexpr f32 CHAIN_SIZE_STEP = std::bit_cast<f32>(0x3E4CCCCDu);  // 0.2 per part

u32 o() { return kit::reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
void copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}
bool chain_kind(u32 object) {
  const u32 k = psp_load_u8(object + MANAGED_OBJECT_VARIANT);
  return k == MANAGED_CLASS1C_KIND_LINKS_B || k == MANAGED_CLASS1C_KIND_LINKS_A;
}

}  // namespace

// The spawners' shared frame (32 bytes): s0 (object) +0, s1..s4 (the arguments kept) +4..+16,
// ra +28, f20 (size) +20.
constexpr kit::frame_layout C1C_SPAWN_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 28}}};
#define C1C_SPAWN_OPEN()            \
  KIT_FRAME_OPEN(C1C_SPAWN_FRAME);  \
  managed_save_float(20, 20)
#define C1C_SPAWN_CLOSE()         \
  managed_restore_float(20, 20);  \
  KIT_FRAME_CLOSE()
// The object from the factory and the base's initialisation into s0; s0 = 0 when the heap is
// full. N numbers the calls.
#define C1C_MAKE(N)                                   \
  do {                                                \
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);     \
    KIT_CALL_NOADDR(N##0, new_managed_class1c);       \
    reg(R_S0) = reg(R_V0);                            \
    if (reg(R_S0) != 0) {                             \
      reg(R_A0) = reg(R_S0);                          \
      KIT_CALL_NOADDR(N##1, managed_object_init);     \
    }                                                 \
  } while (0)

// 0x09c9c0b8 spawn_class1c_on_entity: a0 entity, a1 kind, f12 size. v0 = the object, or 0 when
// the entity is out of the current area (kinds 12 and 29 excepted) or the heap is full.
KIT_ENTRIES(spawn_class1c_on_entity);
KIT_BODY(spawn_class1c_on_entity) {
  KIT_BEGIN(spawn_class1c_on_entity);
  C1C_SPAWN_OPEN();
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  guest_regs.f[20] = guest_regs.f[12];
  if ((reg(R_S2) & 0xFF) != KIND_UNCHECKED_A && (reg(R_S2) & 0xFF) != KIND_UNCHECKED_B) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_V0) = 0;
      goto done;
    }
  }
  C1C_MAKE(2);
  if (reg(R_S0) == 0) {
    reg(R_V0) = 0;
    goto done;
  }
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  st(o() + MANAGED_OBJECT_SIZE, guest_regs.f[20]);
  psp_store_u8(o() + MANAGED_CLASS1C_OWNER_KIND, psp_load_u8(reg(R_S1) + MODEL_OBJECT_KIND));
  managed_object_append(o());
  reg(R_V0) = o();
done:
  C1C_SPAWN_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c9baf0: the entry the overlays call spawn_class1c_on_entity by, with the arguments as
// they are.
KIT_ENTRIES(psp_func_09C9BAF0);
KIT_BODY(psp_func_09C9BAF0) {
  KIT_BEGIN(psp_func_09C9BAF0);
  KIT_TAIL(spawn_class1c_on_entity);
  KIT_END();
}

// 0x09c9baf8 spawn_class1c_on_entity_b: a0 entity, a1 kind, a2 selector, f12 size. The same,
// with the selector in +43 of a made object; v0 the object or 0. 16-byte frame: s0 (selector)
// +0, ra +12.
constexpr kit::frame_layout SPAWN_CLASS1C_ON_ENTITY_B_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(spawn_class1c_on_entity_b);
KIT_BODY(spawn_class1c_on_entity_b) {
  KIT_BEGIN(spawn_class1c_on_entity_b);
  KIT_FRAME_OPEN(SPAWN_CLASS1C_ON_ENTITY_B_FRAME);
  reg(R_S0) = reg(R_A2);
  KIT_CALL_NOADDR(1, spawn_class1c_on_entity);
  if (reg(R_V0) != 0) psp_store_u8(reg(R_V0) + MANAGED_CLASS1C_SELECTOR, reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c9bb28 spawn_class1c_at_position: a0 position, a1 kind, a2 owner kind, f12 size.
KIT_ENTRIES(spawn_class1c_at_position);
KIT_BODY(spawn_class1c_at_position) {
  KIT_BEGIN(spawn_class1c_at_position);
  C1C_SPAWN_OPEN();
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  guest_regs.f[20] = guest_regs.f[12];
  C1C_MAKE(1);
  if (reg(R_S0) == 0) goto done;
  copy_quad(o() + MANAGED_OBJECT_POSITION, reg(R_S1));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  st(o() + MANAGED_OBJECT_SIZE, guest_regs.f[20]);
  psp_store_u8(o() + MANAGED_CLASS1C_OWNER_KIND, reg(R_S3));
  managed_object_append(o());
done:
  C1C_SPAWN_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c9bc10 spawn_class1c_with_point: a0 position, a1 second point, a2 kind, a3 owner kind,
// f12 size.
KIT_ENTRIES(spawn_class1c_with_point);
KIT_BODY(spawn_class1c_with_point) {
  KIT_BEGIN(spawn_class1c_with_point);
  C1C_SPAWN_OPEN();
  reg(R_S1) = reg(R_A0);
  reg(R_S4) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  guest_regs.f[20] = guest_regs.f[12];
  C1C_MAKE(1);
  if (reg(R_S0) == 0) goto done;
  copy_quad(o() + MANAGED_OBJECT_POSITION, reg(R_S1));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  st(o() + MANAGED_OBJECT_SIZE, guest_regs.f[20]);
  psp_store_u8(o() + MANAGED_CLASS1C_OWNER_KIND, reg(R_S3));
  copy_quad(o() + MANAGED_CLASS1C_SECOND_POINT, reg(R_S4));
  managed_object_append(o());
done:
  C1C_SPAWN_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c9bd10 managed_object_spawn_class_c: a0 position, a1 heading, a2 kind, a3 owner kind, f12
// size.
KIT_ENTRIES(managed_object_spawn_class_c);
KIT_BODY(managed_object_spawn_class_c) {
  KIT_BEGIN(managed_object_spawn_class_c);
  C1C_SPAWN_OPEN();
  reg(R_S1) = reg(R_A0);
  reg(R_S4) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  guest_regs.f[20] = guest_regs.f[12];
  C1C_MAKE(1);
  if (reg(R_S0) == 0) goto done;
  copy_quad(o() + MANAGED_OBJECT_POSITION, reg(R_S1));
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, reg(R_S4));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  st(o() + MANAGED_OBJECT_SIZE, guest_regs.f[20]);
  psp_store_u8(o() + MANAGED_CLASS1C_OWNER_KIND, reg(R_S3));
  managed_object_append(o());
done:
  C1C_SPAWN_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c9be08 spawn_class1c_at_position_angles: a0 position, a1 pitch, a2 heading, a3 kind, t0
// owner kind, f12 size. 48-byte frame: the spawners' slots and s5 (owner kind) +32.
constexpr kit::frame_layout SPAWN_CLASS1C_AT_POSITION_ANGLES_FRAME{48, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 32}, {R_RA, 28}}};
KIT_ENTRIES(spawn_class1c_at_position_angles);
KIT_BODY(spawn_class1c_at_position_angles) {
  KIT_BEGIN(spawn_class1c_at_position_angles);
  KIT_FRAME_OPEN(SPAWN_CLASS1C_AT_POSITION_ANGLES_FRAME);
  managed_save_float(20, 20);
  reg(R_S1) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S4) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S5) = reg(R_T0);
  guest_regs.f[20] = guest_regs.f[12];
  C1C_MAKE(1);
  if (reg(R_S0) == 0) goto done;
  copy_quad(o() + MANAGED_OBJECT_POSITION, reg(R_S1));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  st(o() + MANAGED_OBJECT_SIZE, guest_regs.f[20]);
  psp_store_u8(o() + MANAGED_CLASS1C_OWNER_KIND, reg(R_S5));
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, reg(R_S4));
  psp_store_u16(o() + MANAGED_CLASS1C_ELEVATION, reg(R_S3));
  managed_object_append(o());
done:
  managed_restore_float(20, 20);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c9bf10 spawn_class1c_on_entity_angles: a0 entity, a1 kind, a2 pitch, a3 heading, f12
// size. Only for an entity in the current area, whatever the kind.
KIT_ENTRIES(spawn_class1c_on_entity_angles);
KIT_BODY(spawn_class1c_on_entity_angles) {
  KIT_BEGIN(spawn_class1c_on_entity_angles);
  C1C_SPAWN_OPEN();
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S4) = reg(R_A3);
  guest_regs.f[20] = guest_regs.f[12];
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  C1C_MAKE(2);
  if (reg(R_S0) == 0) goto done;
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  st(o() + MANAGED_OBJECT_SIZE, guest_regs.f[20]);
  psp_store_u16(o() + MANAGED_CLASS1C_HEADING, reg(R_S4));
  psp_store_u16(o() + MANAGED_CLASS1C_ELEVATION, reg(R_S3));
  psp_store_u8(o() + MANAGED_CLASS1C_OWNER_KIND, psp_load_u8(reg(R_S1) + MODEL_OBJECT_KIND));
  managed_object_append(o());
done:
  C1C_SPAWN_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c9c068 class1c_draw (virtual +20): a0 object. The chain kinds' or the parts' queueing.
KIT_ENTRIES(class1c_draw);
KIT_BODY(class1c_draw) {
  KIT_BEGIN(class1c_draw);
  if (chain_kind(reg(R_A0))) KIT_TAIL(class1c_queue_link_slots);
  KIT_TAIL(class1c_queue_particle_slots);
  KIT_END();
}

// 0x09c9c018 class1c_draw_slot (virtual +16): a0 object, a1 slot. The chain kinds' or the parts'
// slot draw.
KIT_ENTRIES(class1c_draw_slot);
KIT_BODY(class1c_draw_slot) {
  KIT_BEGIN(class1c_draw_slot);
  if (chain_kind(reg(R_A0))) KIT_TAIL(psp_func_09CA2870);
  KIT_TAIL(class1c_particle_draw);
  KIT_END();
}

// 0x09c9c1d0 class1c_setup: a0 object. A stopped object only takes the stopped record; any
// other has its age cleared, its parts set up and the next state. 32-byte frame: s0 (object)
// +0, ra +12, the state record +16.
constexpr kit::frame_layout CLASS1C_SETUP_FRAME{32, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class1c_setup);
KIT_BODY(class1c_setup) {
  KIT_BEGIN(class1c_setup);
  KIT_FRAME_OPEN(CLASS1C_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    MANAGED_STATE_SET(1, o(), CLASS1C_STATE_STOPPED, reg(R_SP) + 16);
    goto done;
  }
  psp_store_u16(o() + MANAGED_CLASS1C_AGE, 0);
  reg(R_A0) = o();
  if (chain_kind(o())) {
    KIT_CALL_NOADDR(2, class1c_setup_chain_parts);
  } else {
    KIT_CALL_NOADDR(4, class1c_setup_parts);
  }
  MANAGED_STATE_SET(3, o(), CLASS1C_STATE_SET_UP, reg(R_SP) + 16);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c9c2e8 class1c_setup_chain_parts: a0 object (kinds 0 and 11). Index, size and a hidden
// slot of table B for every part; kind 0's parts are also placed along the chain from joint 37,
// one frame apart, with their angles, sizes and colour. 48-byte frame: s0 (object) +0, s1 (part)
// +4, s2 (index) +8, s3 (count) +12, s4 (joint matrix) +16, ra +28.
constexpr kit::frame_layout CLASS1C_SETUP_CHAIN_PARTS_FRAME{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 28}}};
KIT_ENTRIES(class1c_setup_chain_parts, inner(0x09c9c358), inner(0x09c9c478));
KIT_BODY(class1c_setup_chain_parts) {
  KIT_BEGIN(class1c_setup_chain_parts);
  KIT_FRAME_OPEN(CLASS1C_SETUP_CHAIN_PARTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = kit::sext16(psp_load_u16(CLASS1C_RECORD_COUNTS + 2 * psp_load_u8(o() + MANAGED_OBJECT_VARIANT)));
  reg(R_S1) = o() + MANAGED_CLASS1C_RECORDS;
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == MANAGED_CLASS1C_KIND_LINKS_A) {
    reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
    reg(R_A1) = CHAIN_JOINT;
    KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
    reg(R_S4) = reg(R_V0);
  }
  if (kit::as_signed(reg(R_S3)) < 1) goto done;
  reg(R_S2) = 0;
part:
  KIT_LABEL(0x09c9c358);  // the loop: part s2 at s1
  psp_store_u16(reg(R_S1) + CLASS1C_LINK_FRAMES, 0);
  psp_store_u16(reg(R_S1) + CLASS1C_LINK_INDEX, reg(R_S2));
  st(reg(R_S1) + CLASS1C_LINK_SIZE_FACTOR, ld(o() + MANAGED_OBJECT_SIZE));
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == MANAGED_CLASS1C_KIND_LINKS_A) {
    reg(R_A0) = o();
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kit::sub(reg(R_S1), CLASS1C_LINK_SIZE);
    reg(R_A3) = reg(R_S4);
    reg(R_T0) = o() + MANAGED_CLASS1C_CHAIN_WORK;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(2, psp_func_09CA4EC0);
    psp_store_u16(reg(R_S1) + CLASS1C_LINK_FRAMES, kit::sub(8, reg(R_S2)));
    psp_store_u16(reg(R_S1) + CLASS1C_LINK_LIFE, kit::neg(kit::add(reg(R_S2), 1)));
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(reg(R_S1) + CLASS1C_LINK_SPIN, reg(R_V0));
    psp_store_u16(reg(R_S1) + CLASS1C_LINK_SPIN_STEP,
                  psp_load_u16(reg(R_S1) + CLASS1C_LINK_INDEX) == 0 ? CHAIN_FIRST_STEP : 0);
    st(reg(R_S1) + CLASS1C_LINK_SIZE_FACTOR, CHAIN_SIZE_STEP * static_cast<f32>(kit::as_signed(reg(R_S2))) +
                                          ld(reg(R_S1) + CLASS1C_LINK_SIZE_FACTOR));
    for (u32 k = 0; k < 12; k += 4) st(reg(R_S1) + CLASS1C_LINK_SCALE + k, 1.0f);
    psp_store_u32(reg(R_S1) + CLASS1C_LINK_COLOUR, 0xFFFFFFFF);
  }
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_ID) >> 24;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(4, managed_slots_alloc);
  psp_store_u32(reg(R_S1) + CLASS1C_LINK_SLOT, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S2));
    psp_store_u32(reg(R_V0) + MANAGED_SLOT_FLAGS, psp_load_u32(reg(R_V0) + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(5, managed_slot_set_owner);
  }
  reg(R_S2) = kit::add(reg(R_S2), 1) & 0xFFFF;
  reg(R_S1) += CLASS1C_LINK_SIZE;
  if (kit::as_signed(kit::sext16(reg(R_S2))) < kit::as_signed(reg(R_S3))) goto part;
done:
  KIT_LABEL(0x09c9c478);  // the exit
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
