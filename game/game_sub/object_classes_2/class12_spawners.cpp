// The class-0x12 effect's creation, its seven spawners (at positions, between two points, on
// an entity's joint), its two handler forwarders and its start, which hands the object to its
// variant's set-up. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/class12.h"
#include "game/game_sub/object_classes_2/handler_forward.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace vi = eboot::vfpu_inline;

constexpr u32 INDEXED_JOINT = 14, INDEXED_VARIANT = 12;

u32 o() { return kit::reg(R_S0); }
void copy_position(u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(from + k));
}

}  // namespace

// 0x09c85c68 create_class12: a0 variant; v0 the new object, size 1.0, linked as the newest of
// the manager's list, or 0. 16-byte frame: s0 (object) +0, s1 (variant) +4, ra +12.
constexpr kit::frame_layout CREATE_CLASS12_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(create_class12);
KIT_BODY(create_class12) {
  KIT_BEGIN(create_class12);
  KIT_FRAME_OPEN(CREATE_CLASS12_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class12);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S1));
  psp_store_float(o() + MANAGED_OBJECT_SIZE, 1.0f);
  managed_object_append(o());
done:
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The spawners' frame (32 bytes): s0 (object) +0, s1..s5 (a0..a3, t0) +4..+20, f12 +24, ra +28.
constexpr kit::frame_layout CLASS12_SPAWN_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 28}}};
#define CLASS12_SPAWN_OPEN()            \
  KIT_FRAME_OPEN(CLASS12_SPAWN_FRAME);  \
  managed_save_float(12, 24);           \
  reg(R_S0) = 0;                        \
  reg(R_S1) = reg(R_A0);                \
  reg(R_S2) = reg(R_A1);                \
  reg(R_S3) = reg(R_A2);                \
  reg(R_S4) = reg(R_A3);                \
  reg(R_S5) = reg(R_T0)

// create_class12 with the variant in VARIANT_REG; nothing more without an object.
#define CLASS12_SPAWN_CREATE(N, VARIANT_REG)  \
  reg(R_A0) = (VARIANT_REG);                  \
  KIT_CALL_NOADDR(N, create_class12);         \
  reg(R_S0) = reg(R_V0);                      \
  if (reg(R_S0) == 0) goto done

#define CLASS12_SPAWN_CLOSE()  \
  done:                        \
  reg(R_V0) = reg(R_S0);       \
  KIT_FRAME_RETURN()

#define CLASS12_F12() psp_load_float(reg(R_SP) + 24)

// 0x09c858d0 spawn_class12_on_entity_joint: a0 entity (of the current area), a1 joint, a2
// variant, f12 spread; v0 the object or 0.
KIT_ENTRIES(spawn_class12_on_entity_joint, resume(0x09c85904), resume(0x09c85918), inner(0x09c8592c),
            inner(0x09c85930));
KIT_BODY(spawn_class12_on_entity_joint) {
  KIT_BEGIN(spawn_class12_on_entity_joint);
  CLASS12_SPAWN_OPEN();
  if (reg(R_S1) == 0) goto done;
  reg(R_A0) = reg(R_S1);
  KIT_CALL(0x09c858fc, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = reg(R_S3);
  KIT_CALL(0x09c85910, create_class12);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  psp_store_u16(o() + MANAGED_CLASS12_JOINT, reg(R_S2));
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_float(o() + MANAGED_CLASS12_SPREAD, CLASS12_F12());
  KIT_LABEL(0x09c8592c);  // the object in v0
done:
  reg(R_V0) = reg(R_S0);
  KIT_LABEL(0x09c85930);  // the return
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_S3, 12);
  kit::restore(R_S4, 16);
  kit::restore(R_S5, 20);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x09c85948 spawn_class12_at_position: a0 position, a1 variant, a2 +43, a3 +96.
KIT_ENTRIES(spawn_class12_at_position);
KIT_BODY(spawn_class12_at_position) {
  KIT_BEGIN(spawn_class12_at_position);
  CLASS12_SPAWN_OPEN();
  CLASS12_SPAWN_CREATE(1, reg(R_S2));
  psp_store_u8(o() + MANAGED_CLASS12_PARAM43, reg(R_S3));
  copy_position(reg(R_S1));
  psp_store_u8(o() + MANAGED_CLASS12_PARAM96, reg(R_S4));
  CLASS12_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c859a8 spawn_class12_between_points: a0 point A, a1 two angle words, a2 point B, a3
// variant, t0 +43; at A, sized by half the distance from A to B.
KIT_ENTRIES(spawn_class12_between_points);
KIT_BODY(spawn_class12_between_points) {
  KIT_BEGIN(spawn_class12_between_points);
  CLASS12_SPAWN_OPEN();
  CLASS12_SPAWN_CREATE(1, reg(R_S4));
  psp_store_u8(o() + MANAGED_CLASS12_ANGLE41, psp_load_u32(reg(R_S2)) >> 8);
  psp_store_u8(o() + MANAGED_CLASS12_ANGLE42, psp_load_u32(reg(R_S2) + 4) >> 8);
  psp_store_u8(o() + MANAGED_CLASS12_PARAM43, reg(R_S5));
  copy_position(reg(R_S1));
  psp_store_float(o() + MANAGED_OBJECT_SIZE, 0.5f * vi::distance(reg(R_S1), reg(R_S3)));
  CLASS12_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c85a58 spawn_class12_on_entity: a0 entity (of the current area), a1 joint, a2 variant,
// a3 +43, f12 spread.
KIT_ENTRIES(spawn_class12_on_entity);
KIT_BODY(spawn_class12_on_entity) {
  KIT_BEGIN(spawn_class12_on_entity);
  CLASS12_SPAWN_OPEN();
  if (reg(R_S1) == 0) goto done;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  CLASS12_SPAWN_CREATE(2, reg(R_S3));
  psp_store_u8(o() + MANAGED_CLASS12_ANGLE42, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW) >> 8);
  psp_store_u8(o() + MANAGED_CLASS12_PARAM43, reg(R_S4));
  psp_store_u16(o() + MANAGED_CLASS12_JOINT, reg(R_S2));
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_float(o() + MANAGED_CLASS12_SPREAD, CLASS12_F12());
  CLASS12_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c85af0 spawn_class12_at_position_angles: a0 position, a1 variant, a2 +56, a3 +58; no owner.
KIT_ENTRIES(spawn_class12_at_position_angles);
KIT_BODY(spawn_class12_at_position_angles) {
  KIT_BEGIN(spawn_class12_at_position_angles);
  CLASS12_SPAWN_OPEN();
  CLASS12_SPAWN_CREATE(1, reg(R_S2));
  psp_store_u16(o() + MANAGED_CLASS12_COUNTER, reg(R_S3));
  psp_store_u16(o() + MANAGED_CLASS12_JOINT, reg(R_S4));
  copy_position(reg(R_S1));
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, 0);
  CLASS12_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c85b50 spawn_class12_at_position_sized: a0 position, a1 variant, a2 +43, f12 size.
KIT_ENTRIES(spawn_class12_at_position_sized);
KIT_BODY(spawn_class12_at_position_sized) {
  KIT_BEGIN(spawn_class12_at_position_sized);
  CLASS12_SPAWN_OPEN();
  CLASS12_SPAWN_CREATE(1, reg(R_S2));
  psp_store_u8(o() + MANAGED_CLASS12_PARAM43, reg(R_S3));
  copy_position(reg(R_S1));
  psp_store_float(o() + MANAGED_OBJECT_SIZE, CLASS12_F12());
  CLASS12_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c85bb0 spawn_class12_on_entity_indexed: a0 entity, a1 index; variant 12 on joint 14 with
// the parameter of the overlay's table at the index, spread 1.0.
KIT_ENTRIES(spawn_class12_on_entity_indexed);
KIT_BODY(spawn_class12_on_entity_indexed) {
  KIT_BEGIN(spawn_class12_on_entity_indexed);
  reg(R_A3) = psp_load_u8(INDEXED_PARAMS + kit::sext16(reg(R_A1)));
  reg(R_A1) = INDEXED_JOINT;
  reg(R_A2) = INDEXED_VARIANT;
  guest_regs.f[12] = 1.0f;
  KIT_TAIL(spawn_class12_on_entity);
  KIT_END();
}

// 0x09c85bd8 class12_call_handler_a: a0 the object, a1 the handler's argument.
KIT_ENTRIES(class12_call_handler_a);
KIT_BODY(class12_call_handler_a) {
  KIT_BEGIN(class12_call_handler_a);
  MANAGED_FORWARD_HANDLER(MANAGED_CLASS12_HANDLER_A);
  KIT_END();
}

// 0x09c85c28 class12_call_handler_b: a0 the object.
KIT_ENTRIES(class12_call_handler_b);
KIT_BODY(class12_call_handler_b) {
  KIT_BEGIN(class12_call_handler_b);
  MANAGED_FORWARD_HANDLER(MANAGED_CLASS12_HANDLER_B);
  KIT_END();
}

// 0x09c85d28 class12_start: a0 the object; its variant's set-up, entered by a jump with a0
// as it came.
KIT_ENTRIES(class12_start);
KIT_BODY(class12_start) {
  KIT_BEGIN(class12_start);
  if (psp_load_u8(reg(R_A0) + MANAGED_OBJECT_VARIANT) == MANAGED_CLASS12_VARIANT_FLUNG) KIT_TAIL(class12_fling_setup);
  if (psp_load_u8(reg(R_A0) + MANAGED_OBJECT_VARIANT) == MANAGED_CLASS12_VARIANT_SINGLE_SLOT) KIT_TAIL(class12_setup_single_slot);
  KIT_TAIL(class12_setup_elements);
  KIT_END();
}

}  // namespace game::game_sub
