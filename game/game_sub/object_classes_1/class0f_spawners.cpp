// The five spawners of the sprite cluster (class 0x0f): at a position with or without an
// owner, on an entity, and with a fixed +58. Each makes the object with its factory, runs the
// base's init, writes its fields and appends the object to the manager's list. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/class0f.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_sub {
namespace {

using namespace class0f;

void copy_position(u32 object, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(object + MANAGED_OBJECT_POSITION + k, psp_load_u32(from + k));
}

}  // namespace

// The spawners' frame (32 bytes): s0 (object) +0, s1..s5 (a0..a3, t0) +4..+20, f12 +24, ra +28.
constexpr kit::frame_layout CLASS0F_SPAWN_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 28}}};
#define CLASS0F_SPAWN_OPEN()            \
  KIT_FRAME_OPEN(CLASS0F_SPAWN_FRAME);  \
  managed_save_float(12, 24);           \
  reg(R_S1) = reg(R_A0);                \
  reg(R_S2) = reg(R_A1);                \
  reg(R_S3) = reg(R_A2);                \
  reg(R_S4) = reg(R_A3);                \
  reg(R_S5) = reg(R_T0)

// The entity in REG must be non-zero and of the current area.
#define CLASS0F_SPAWN_ENTITY_TEST(REG)                        \
  if (reg(REG) == 0) goto done;                               \
  reg(R_A0) = reg(REG);                                       \
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);      \
  if ((reg(R_V0) & 0xFF) == 0) goto done

// The factory and the base's init; nothing more when the heap is full.
#define CLASS0F_SPAWN_CREATE()                                \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);               \
  KIT_CALL_NOADDR(2, new_managed_class0f);                    \
  if (reg(R_V0) == 0) goto done;                              \
  reg(R_S0) = reg(R_V0);                                      \
  reg(R_A0) = reg(R_S0);                                      \
  KIT_CALL_NOADDR(3, managed_object_init)

#define CLASS0F_SPAWN_CLOSE()        \
  managed_object_append(reg(R_S0));  \
  done:                              \
  KIT_FRAME_RETURN()

#define CLASS0F_SIZE() psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SIZE, psp_load_u32(reg(R_SP) + 24))

// 0x09c79178 spawn_class0f_at_position_owned: a0 position (four floats), a1 kind, a2 +58, a3
// owner (required, of the current area), f12 size.
KIT_ENTRIES(spawn_class0f_at_position_owned);
KIT_BODY(spawn_class0f_at_position_owned) {
  KIT_BEGIN(spawn_class0f_at_position_owned);
  CLASS0F_SPAWN_OPEN();
  CLASS0F_SPAWN_ENTITY_TEST(R_S4);
  CLASS0F_SPAWN_CREATE();
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  copy_position(reg(R_S0), reg(R_S1));
  psp_store_u16(reg(R_S0) + MANAGED_CLASS0F_ANGLE, reg(R_S3));
  psp_store_u8(reg(R_S0) + MANAGED_CLASS0F_VARIANT, 0);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S4));
  CLASS0F_SIZE();
  CLASS0F_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c79288 spawn_class0f_at_position (psp_func_09C79288): a0 position (four floats), a1 kind, a2 variant byte,
// f12 size; no owner. (The table keeps this row's placeholder name: spawn_class0f_at_position is an
// alias of 0x09c79178 that other code calls by.)
KIT_ENTRIES(psp_func_09C79288);
KIT_BODY(psp_func_09C79288) {
  KIT_BEGIN(psp_func_09C79288);
  CLASS0F_SPAWN_OPEN();
  CLASS0F_SPAWN_CREATE();
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  copy_position(reg(R_S0), reg(R_S1));
  psp_store_u8(reg(R_S0) + MANAGED_CLASS0F_VARIANT, reg(R_S3));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, 0);
  CLASS0F_SIZE();
  CLASS0F_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c79370 spawn_class0f_on_entity: a0 entity (required, of the current area), a1 kind, a2
// variant byte, f12 size; the position stays the factory's zeroes.
KIT_ENTRIES(spawn_class0f_on_entity);
KIT_BODY(spawn_class0f_on_entity) {
  KIT_BEGIN(spawn_class0f_on_entity);
  CLASS0F_SPAWN_OPEN();
  CLASS0F_SPAWN_ENTITY_TEST(R_S1);
  CLASS0F_SPAWN_CREATE();
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  psp_store_u8(reg(R_S0) + MANAGED_CLASS0F_VARIANT, reg(R_S3));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
  CLASS0F_SIZE();
  CLASS0F_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c79468 spawn_class0f_at_position_for: a0 position (four floats), a1 kind, a2 variant
// byte, a3 +58, t0 owner (stored as given, may be 0), f12 size.
KIT_ENTRIES(spawn_class0f_at_position_for);
KIT_BODY(spawn_class0f_at_position_for) {
  KIT_BEGIN(spawn_class0f_at_position_for);
  CLASS0F_SPAWN_OPEN();
  CLASS0F_SPAWN_CREATE();
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  copy_position(reg(R_S0), reg(R_S1));
  psp_store_u16(reg(R_S0) + MANAGED_CLASS0F_ANGLE, reg(R_S4));
  psp_store_u8(reg(R_S0) + MANAGED_CLASS0F_VARIANT, reg(R_S3));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S5));
  CLASS0F_SIZE();
  CLASS0F_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c79570 spawn_class0f_at_position_phase1: a0 position (four floats), a1 kind, a2 variant
// byte, f12 size; no owner, +58 = 1.
KIT_ENTRIES(spawn_class0f_at_position_phase1);
KIT_BODY(spawn_class0f_at_position_phase1) {
  KIT_BEGIN(spawn_class0f_at_position_phase1);
  CLASS0F_SPAWN_OPEN();
  CLASS0F_SPAWN_CREATE();
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  copy_position(reg(R_S0), reg(R_S1));
  psp_store_u8(reg(R_S0) + MANAGED_CLASS0F_VARIANT, reg(R_S3));
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, 0);
  CLASS0F_SIZE();
  psp_store_u16(reg(R_S0) + MANAGED_CLASS0F_ANGLE, 1);
  CLASS0F_SPAWN_CLOSE();
  KIT_END();
}

}  // namespace game::game_sub
