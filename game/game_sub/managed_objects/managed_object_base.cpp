// The ManagedObject base methods (init, kill, table binding, the empty defaults) and the small
// utility routines the classes share. Game code: only with the CPU token, on the frame's thread.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 KIND_FOR_KEY_LIST = 6;
constexpr u32 FLOAT_0_3_BITS = 0x3E99999A;

}  // namespace

// 0x09c56ea8 managed_object_noop_a
KIT_BODY(managed_object_noop_a) {
  KIT_ENTER(managed_object_noop_a);
  KIT_RETURN();
}

// 0x09c56eb0 managed_object_noop_b
KIT_BODY(managed_object_noop_b) {
  KIT_ENTER(managed_object_noop_b);
  KIT_RETURN();
}

// 0x09c56eb8 managed_object_bind_tables: a0 object, a1 model handle, a2 320-byte record, a3
// 16-byte record; the third argument goes to +52 and the fourth to +48.
KIT_BODY(managed_object_bind_tables) {
  KIT_ENTER(managed_object_bind_tables);
  psp_store_u32(reg(R_A0) + MANAGED_OBJECT_MODEL, reg(R_A1));
  psp_store_u32(reg(R_A0) + MANAGED_OBJECT_ANIMATOR, reg(R_A2));
  psp_store_u32(reg(R_A0) + MANAGED_OBJECT_DRAW_RECORD, reg(R_A3));
  KIT_RETURN();
}

// 0x09c56ec8 managed_object_placement: a0 size (unused), a1 storage; v0 = a1.
KIT_BODY(managed_object_placement) {
  KIT_ENTER(managed_object_placement);
  reg(R_V0) = reg(R_A1);
  KIT_RETURN();
}

// 0x09c56ed0 managed_object_delete: empty; the update walk frees an object's memory.
KIT_BODY(managed_object_delete) {
  KIT_ENTER(managed_object_delete);
  KIT_RETURN();
}

// 0x09c56ed8 managed_object_init: a0 object; no slots, alive and nothing else, and the default
// state handler when it is set. 32-byte frame: the handler copy at +0, s0 (object) +24, ra +28.
constexpr kit::frame_layout FRAME_OF_MANAGED_OBJECT_INIT{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(managed_object_init) {
  KIT_BEGIN(managed_object_init);
  KIT_FRAME_OPEN(FRAME_OF_MANAGED_OBJECT_INIT);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, 0);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, 0);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, MANAGED_OBJECT_FLAG_ALIVE);
  MANAGED_STATE_SET(1, reg(R_S0), MANAGED_DEFAULT_STATE, reg(R_SP));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c56f58 managed_object_noop_c
KIT_BODY(managed_object_noop_c) {
  KIT_ENTER(managed_object_noop_c);
  KIT_RETURN();
}

// 0x09c56f60 managed_object_noop_d
KIT_BODY(managed_object_noop_d) {
  KIT_ENTER(managed_object_noop_d);
  KIT_RETURN();
}

// 0x09c56f68 managed_object_kill: a0 object; clears the alive bit and returns the held slots, but
// keeps +65 and +68 (the update walk unlinks the object). 16-byte frame: ra +12.
constexpr kit::frame_layout FRAME_OF_MANAGED_OBJECT_KILL{16, {{R_RA, 12}}};
KIT_BODY(managed_object_kill) {
  KIT_BEGIN(managed_object_kill);
  KIT_FRAME_OPEN(FRAME_OF_MANAGED_OBJECT_KILL);
  psp_store_u32(reg(R_A0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_A0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_ALIVE);
  if (psp_load_u8(reg(R_A0) + MANAGED_OBJECT_SLOT_COUNT) != 0 && psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS) != 0) {
    reg(R_A2) = psp_load_u8(reg(R_A0) + MANAGED_OBJECT_SLOT_COUNT);
    reg(R_A1) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS);
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    KIT_CALL_NOADDR(1, managed_slots_free);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c56fb0 vec_scale_by_0_3: a1 a 16-byte-aligned quad; x, y and z times 0.3 in place.
// 32-byte frame: the factor at +0, s0 (the quad) +24, ra +28.
constexpr kit::frame_layout VEC_SCALE_BY_0_3_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(vec_scale_by_0_3) {
  KIT_BEGIN(vec_scale_by_0_3);
  KIT_FRAME_OPEN(VEC_SCALE_BY_0_3_FRAME);
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR(1, float_0_3_get);
  psp_store_float(reg(R_SP), guest_regs.f[0]);
  {
    const u32 quad = reg(R_S0) & ~15u;
    const f32 factor = psp_load_float(reg(R_SP));
    for (u32 i = 0; i < 12; i += 4) psp_store_float(quad + i, psp_load_float(quad + i) * factor);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c56ff0 float_0_3_get: f0 = 0.3, v0 = its bits.
KIT_BODY(float_0_3_get) {
  KIT_ENTER(float_0_3_get);
  reg(R_V0) = FLOAT_0_3_BITS;
  guest_regs.f[0] = std::bit_cast<f32>(FLOAT_0_3_BITS);
  KIT_RETURN();
}

// 0x09c57000 owner_kind6_entry_index: a1 entity; v0 = the index of its key (halfword +1332,
// unsigned) in the i16 list at 0x09CE5440, or -1. Across the loop head: a1 entity, a2 key,
// v0 index, v1 the entry at that index.
KIT_ENTRIES(owner_kind6_entry_index, inner(0x09c57034), inner(0x09c57064));
KIT_BODY(owner_kind6_entry_index) {
  KIT_BEGIN(owner_kind6_entry_index);
  reg(R_V0) = 0xFFFFFFFF;
  if (psp_load_u8(reg(R_A1) + GAME_ACTOR_KIND_BYTE) != KIND_FOR_KEY_LIST) goto done;
  reg(R_V1) = kit::sext16(psp_load_u16(KIND6_KEY_LIST));
  if (reg(R_V1) == 0xFFFFFFFF) goto done;
  reg(R_A2) = psp_load_u16(reg(R_A1) + PLAYER_CHARACTER_ITEM_MODEL);
  reg(R_V0) = 0;
  for (;;) {
    KIT_LABEL(0x09c57034);  // the scan's head
    if (reg(R_V1) == reg(R_A2)) {
      reg(R_V0) = kit::sext16(reg(R_V0));
      goto done;
    }
    reg(R_V0) = kit::add(reg(R_V0), 1);
    reg(R_V1) = kit::sext16(psp_load_u16(KIND6_KEY_LIST + kit::sll(reg(R_V0), 1)));
    if (reg(R_V1) == 0xFFFFFFFF) {
      reg(R_V0) = 0xFFFFFFFF;
      goto done;
    }
  }
done:
  KIT_LABEL(0x09c57064);  // the return
  KIT_RETURN();
  KIT_END();
}

// 0x09c57070 kind_in_set_a: a0 kind (low byte); v0 = 1 for the kinds of the set, else 0.
KIT_BODY(kind_in_set_a) {
  KIT_ENTER(kind_in_set_a);
  {
    static constexpr u8 KINDS[] = {82, 78, 40, 45, 15, 22, 39, 20, 8, 38, 6};
    const u32 kind = reg(R_A0) & 0xFF;
    reg(R_V0) = 0;
    for (const u8 k : KINDS) {
      if (kind == k) reg(R_V0) = 1;
    }
  }
  KIT_RETURN();
}

}  // namespace game::game_sub
