// Class 0x07, an effect attached to an owner actor in six variants: its spawner, its set-up
// (the draw slot or the three part slots) and its draw-queue operation. Game code: only with
// the CPU token, on the frame's thread.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/class07.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_task/family5_actor_b.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

constexpr u32 SHARED_TABLES = 255;
constexpr u32 KIND_TABLES_VARIANT_EXTRA = 4;
constexpr u32 PLACE_JOINT = 11;
constexpr u32 EXTRA_POINT = 12;

constexpr u32 PASS_FRONT = 5, PASS_DEPTH = 7;

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

f32 ld(u32 address) { return psp_load_float(address); }
u32 obj(u32 field) { return kit::reg(R_S0) + field; }
f32 radians(u32 units) { return static_cast<f32>(kit::as_signed(units)) * 360.0f / 65536.0f / 360.0f * TWO_PI; }

}  // namespace

// Applies the default vector at ADDRESS to +76..+84 unless its three words are zero.
#define CLASS07_DEFAULT_VECTOR(N, ADDRESS) MANAGED_STATE_SET(N, reg(R_S0), (ADDRESS), reg(R_SP) + 16)

// 0x09c64bd0 spawn_class07_for_actor: a0 actor, a1 variant; the variant's table entry picks the
// drawing tables (the actor's kind, or 255 the shared ones). Variant 4 also spawns a class-0x0e
// effect at the actor's point 12. 32-byte frame: s0 (object) +16, s1 (actor) +20, s2 (variant)
// +24, ra +28. The entries: 0x09c64c34 the kind's tables, 0x09c64c3c the shared ones, 0x09c64c40
// the factory call, with a1 the tables.
constexpr kit::frame_layout SPAWN_CLASS07_FOR_ACTOR_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(spawn_class07_for_actor, inner(0x09c64c34), inner(0x09c64c3c), inner(0x09c64c40));
KIT_BODY(spawn_class07_for_actor) {
  KIT_BEGIN(spawn_class07_for_actor);
  KIT_FRAME_OPEN(SPAWN_CLASS07_FOR_ACTOR_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;
  if (reg(R_S1) == 0) goto done;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  if (reg(R_S2) < MANAGED_CLASS07_VARIANTS) KIT_JUMP(psp_load_u32(CLASS07_SPAWN_CASES + 4 * reg(R_S2)));
  // A variant the callers never pass: the shared tables.
  goto shared;
  KIT_LABEL(0x09c64c34);  // the tables of the actor's kind
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
  goto factory;
shared:
  KIT_LABEL(0x09c64c3c);  // the shared tables
  reg(R_A1) = SHARED_TABLES;
factory:
  KIT_LABEL(0x09c64c40);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class07);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  if (reg(R_S2) == KIND_TABLES_VARIANT_EXTRA) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = EXTRA_POINT;
    reg(R_A2) = 0;
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(3, spawn_class0e_at_entity);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, managed_object_init);
  psp_store_u32(obj(MANAGED_OBJECT_OWNER), reg(R_S1));
  psp_store_u8(obj(MANAGED_OBJECT_VARIANT), reg(R_S2));
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c659b0 class07_draw (virtual +20): a0 object; queues its slot or part slots for an owner
// of the current area, by the variant's case. 32-byte frame: s0 (object) +16, s1 (owner) +20,
// s2 (part index) +24, ra +28; the cases keep them.
constexpr kit::frame_layout CLASS07_DRAW_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(class07_draw, inner(0x09c65a0c), inner(0x09c65a98), inner(0x09c65ad0), inner(0x09c65aec),
            inner(0x09c65b40), inner(0x09c65b98), inner(0x09c65c00), inner(0x09c65c04));
KIT_BODY(class07_draw) {
  KIT_BEGIN(class07_draw);
  KIT_FRAME_OPEN(CLASS07_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(obj(MANAGED_OBJECT_OWNER));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) >= MANAGED_CLASS07_VARIANTS) goto done;
  reg(R_A1) = obj(MANAGED_CLASS07_JOINT_COPY);
  KIT_JUMP(psp_load_u32(CLASS07_DRAW_CASES + 4 * psp_load_u8(obj(MANAGED_OBJECT_VARIANT))));

// Queues the slot in s2... by a register: PASS and SLOT are expressions.
#define CLASS07_QUEUE(N, PASS, SLOT)                      \
  do {                                                    \
    reg(R_A2) = (SLOT);                                   \
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);          \
    reg(R_A1) = (PASS);                                   \
    reg(R_A3) = reg(R_A2) + MANAGED_SLOT_POSITION;        \
    reg(R_T0) = 0;                                        \
    KIT_CALL_NOADDR(N, eboot::draw_list_insert);          \
  } while (0)

  KIT_LABEL(0x09c65a0c);  // variant 0: the spark while its counter runs
  {
    const u32 state = psp_load_u8(obj(MANAGED_CLASS07_STATE));
    const s32 counter = kit::as_signed(kit::sext16(psp_load_u16(obj(MANAGED_CLASS07_COUNTER))));
    if (!((state == 2 && counter < 12) || (state == 1 && counter < 10))) goto done;
  }
  CLASS07_QUEUE(2, PASS_FRONT, psp_load_u32(obj(MANAGED_OBJECT_SLOTS)));
  goto done;

  KIT_LABEL(0x09c65a98);  // variant 1: while the owner's motion shows it
  if ((psp_load_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS) & 0x20) == 0) goto done;
  CLASS07_QUEUE(3, PASS_DEPTH, psp_load_u32(obj(MANAGED_OBJECT_SLOTS)));
  goto done;

  KIT_LABEL(0x09c65ad0);  // variant 2: the part slots, part 2 only with its flag
  if ((psp_load_u32(reg(R_S1) + GAME_ACTOR_FLAGS) & 0x4) != 0) goto done;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x09c65aec);  // one part
    if (reg(R_S2) >= 3) goto done;
    if (psp_load_u32(obj(MANAGED_CLASS07_PART_SLOTS) + 4 * reg(R_S2)) != 0 &&
        !(reg(R_S2) == 2 && psp_load_u8(obj(MANAGED_CLASS07_FLAG_43)) == 0)) {
      CLASS07_QUEUE(4, PASS_DEPTH, psp_load_u32(obj(MANAGED_CLASS07_PART_SLOTS) + 4 * reg(R_S2)));
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }

  KIT_LABEL(0x09c65b40);  // variant 3
  if (psp_load_u32(obj(MANAGED_OBJECT_SLOTS)) == 0) goto done;
  CLASS07_QUEUE(5, psp_load_u8(obj(MANAGED_CLASS07_FLAG_43)) == 3 ? PASS_DEPTH : PASS_FRONT, psp_load_u32(obj(MANAGED_OBJECT_SLOTS)));
  goto done;

  KIT_LABEL(0x09c65b98);  // variant 4: by the owner's opacity
  if (psp_load_u8(reg(R_S1) + FAMILY5_ACTOR_B_FADED) != 0 || psp_load_u32(obj(MANAGED_OBJECT_SLOTS)) == 0) goto done;
  CLASS07_QUEUE(6, psp_load_u8(reg(R_S1) + GAME_ACTOR_FADE_LEVEL) == 0xFF ? PASS_FRONT : PASS_DEPTH,
                psp_load_u32(obj(MANAGED_OBJECT_SLOTS)));
  goto done;

  KIT_LABEL(0x09c65c00);  // variant 5: the part slots in pass 5
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x09c65c04);  // one part
    if (reg(R_S2) >= 3) goto done;
    if (psp_load_u32(obj(MANAGED_CLASS07_PART_SLOTS) + 4 * reg(R_S2)) != 0) {
      CLASS07_QUEUE(7, PASS_FRONT, psp_load_u32(obj(MANAGED_CLASS07_PART_SLOTS) + 4 * reg(R_S2)));
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c65c50 class07_setup: a0 object; the draw slot (variants 0, 1, 3, 4 and any other) or the
// three part slots (variants 2 and 5, placed around the owner for 5). 48-byte frame: the vector
// copy +16, s0 (object) +32, s1 (owner) +36, s2 (part) +40, ra +44.
constexpr kit::frame_layout CLASS07_SETUP_FRAME{48, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(class07_setup, inner(0x09c65d94), inner(0x09c65dfc), inner(0x09c65e98), inner(0x09c65ed4),
            inner(0x09c65fd8));
KIT_BODY(class07_setup) {
  KIT_BEGIN(class07_setup);
  KIT_FRAME_OPEN(CLASS07_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(obj(MANAGED_OBJECT_FLAGS)) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    CLASS07_DEFAULT_VECTOR(1, DEFAULT_VECTOR_1);
    goto done;
  }
  reg(R_S1) = psp_load_u32(obj(MANAGED_OBJECT_OWNER));
  psp_store_u8(obj(MANAGED_CLASS07_STATE), 0);
  psp_store_u16(obj(MANAGED_CLASS07_COUNTER), 0);
  psp_store_u16(obj(MANAGED_CLASS07_HALF_58), 0);
  CLASS07_DEFAULT_VECTOR(2, DEFAULT_VECTOR_2);
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) == 5) goto variant5;
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) == 4) {
    psp_store_u8(obj(MANAGED_CLASS07_FLAG_43), 5);
    goto tail;
  }
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) == 3) goto variant3;
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) == 2) goto variant2;
  goto tail;

variant2:
  KIT_LABEL(0x09c65d94);  // three part slots
  for (reg(R_S2) = 0; reg(R_S2) < 3; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    KIT_CALL_NOADDR_WITH(3, managed_slots_alloc, psp_load_u32(OBJECT_MANAGER_PTR), 1,
                         psp_load_u32(obj(MANAGED_OBJECT_ID)) >> 24, OBJECT_MANAGER_SLOT_TABLE_B);
    psp_store_u32(obj(MANAGED_CLASS07_PART_SLOTS) + 4 * reg(R_S2), reg(R_V0));
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S2));
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(4, managed_slot_set_owner);
    }
  }
  goto done;

variant3:
  KIT_LABEL(0x09c65dfc);  // at the owner's joint 11, by its area group
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, owner_area_group);
  psp_store_u8(obj(MANAGED_CLASS07_FLAG_43), reg(R_V0));
  psp_store_u16(obj(MANAGED_CLASS07_SPIN), 0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = PLACE_JOINT;
  KIT_CALL_NOADDR(6, eboot::actor_joint_plus208);
  for (u32 k = 0; k < 64; k += 4) psp_store_u32(obj(MANAGED_CLASS07_JOINT_COPY) + k, psp_load_u32(reg(R_V0) + k));
  class07_place_at_joint(reg(R_S0), obj(MANAGED_CLASS07_JOINT_COPY), CLASS07_JOINT_OFFSETS + 16 * psp_load_u8(obj(MANAGED_CLASS07_FLAG_43)));
  goto tail;

variant5:
  KIT_LABEL(0x09c65e98);  // three part slots around the owner, turned by its yaw
  psp_store_u16(obj(MANAGED_CLASS07_COUNTER), 70);
  psp_store_float(obj(MANAGED_OBJECT_SIZE), 0.7f);
  psp_store_u16(obj(MANAGED_CLASS07_SPIN), 0);
  reg(R_S2) = 0;
  do {
    KIT_LABEL(0x09c65ed4);  // one part
    KIT_CALL_NOADDR_WITH(7, managed_slots_alloc, psp_load_u32(OBJECT_MANAGER_PTR), 1,
                         psp_load_u32(obj(MANAGED_OBJECT_ID)) >> 24, OBJECT_MANAGER_SLOT_TABLE_B);
    psp_store_u32(obj(MANAGED_CLASS07_PART_SLOTS) + 4 * reg(R_S2), reg(R_V0));
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S2));
      reg(R_A0) = reg(R_V0);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(8, managed_slot_set_owner);
    }
    {
      const f32 theta = radians(psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
      const f32 c = mm::cos(theta), s = mm::sin(theta);
      const u32 o = CLASS07_PART_OFFSETS + 16 * reg(R_S2);
      const u32 slot = psp_load_u32(obj(MANAGED_CLASS07_PART_SLOTS) + 4 * reg(R_S2));
      if (slot != 0) {
        psp_store_float(slot + MANAGED_SLOT_POSITION, ld(reg(R_S1) + GAME_ACTOR_POSITION) + (ld(o) * c + ld(o + 8) * s));
        psp_store_float(slot + MANAGED_SLOT_POSITION + 4, ld(reg(R_S1) + GAME_ACTOR_POSITION + 4) + ld(o + 4));
        psp_store_float(slot + MANAGED_SLOT_POSITION + 8, ld(reg(R_S1) + GAME_ACTOR_POSITION + 8) + (ld(o + 8) * c - ld(o) * s));
        psp_store_u32(slot + MANAGED_SLOT_POSITION + 12, psp_load_u32(reg(R_S1) + (GAME_ACTOR_POSITION_W)));
      }
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  } while (reg(R_S2) < 3);
  goto done;

tail:
  KIT_LABEL(0x09c65fd8);  // the common tail: one draw slot
  KIT_CALL_NOADDR_WITH(9, managed_slots_alloc, psp_load_u32(OBJECT_MANAGER_PTR), 1,
                       psp_load_u32(obj(MANAGED_OBJECT_ID)) >> 24, OBJECT_MANAGER_SLOT_TABLE_B);
  psp_store_u32(obj(MANAGED_OBJECT_SLOTS), reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(obj(MANAGED_OBJECT_SLOT_COUNT), 1);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(10, managed_slot_set_owner);
  } else {
    CLASS07_DEFAULT_VECTOR(11, DEFAULT_VECTOR_3);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
