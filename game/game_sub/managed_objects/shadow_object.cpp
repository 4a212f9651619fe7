// Class 0x01, the ground shadow of an entity: its spawner, its two states (take the render
// slots, then follow the owner every frame), the queueing of its visible slots and its
// destructor. Game code: only with the CPU token, on the frame's thread.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/managed_objects/shadow_object.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_sub {
namespace {

constexpr u32 SHADOW_VARIANT2_SLOTS = 5;
constexpr u32 SHADOW_SLOT_TAG = 1;
constexpr u32 SHADOW_RENDER_LAYER = 6;
constexpr u32 SHADOW_PLACEMENT_JOINT = 2;
constexpr u32 SHADOW_VARIANT1_JOINT = 10;
constexpr u32 SHADOW_SPAWN_JOINT = 10;
constexpr u32 KIND_SLOT_FROM_TABLE_A = 12;

constexpr f32 SHADOW_MIN_CLEARANCE = 8.0f;
constexpr f32 SHADOW_FLOOR_LIFT = 5.0f;

void set_flags(u32 object, u32 set, u32 clear) {
  psp_store_u32(object + MANAGED_OBJECT_FLAGS, (psp_load_u32(object + MANAGED_OBJECT_FLAGS) & ~clear) | set);
}

}  // namespace

// 0x09c57ba0 spawn_class01_on_entity: a0 owner, a1 variant (low byte). 16-byte frame: s0 (the
// object) +0, s1 (owner) +4, s2 (variant) +8, ra +12.
constexpr kit::frame_layout SPAWN_CLASS01_ON_ENTITY_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(spawn_class01_on_entity) {
  KIT_BEGIN(spawn_class01_on_entity);
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(SPAWN_CLASS01_ON_ENTITY_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;
  if (reg(R_S2) == SHADOW_VARIANT_KIND_MODEL) {
    reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
    reg(R_A2) = 1;
  } else {
    reg(R_A1) = 0;
    reg(R_A2) = 0;
  }
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class01);
  if (reg(R_V0) == 0) goto done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT, reg(R_S2));
  managed_object_append(reg(R_S0));
  if (reg(R_S2) == SHADOW_VARIANT_TURNED && psp_load_u8(reg(R_S1) + GAME_ACTOR_CATEGORY) == 0) {
    if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & GAME_STATE_SHADOW_TABLE_B) == 0) {
      set_flags(reg(R_S0), MANAGED_OBJECT_FLAG_CLASS_04, 0);
    }
    goto done;
  }
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_64, psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
  reg(R_A2) = SHADOW_SPAWN_JOINT;
  KIT_CALL_NOADDR(3, eboot::model_joint_position_get);
  psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) == KIND_SLOT_FROM_TABLE_A) set_flags(reg(R_S0), MANAGED_OBJECT_FLAG_CLASS_04, 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c584f8 class01_draw (virtual +20): a0 object; queues every slot not hidden in render layer
// 6. 16-byte frame: s0 (object) +0, s1 (index) +4, s2 (slot) +8, ra +12, kept at the loop head.
constexpr kit::frame_layout CLASS01_DRAW_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(class01_draw, inner(0x09c58520), inner(0x09c5856c));
KIT_BODY(class01_draw) {
  KIT_BEGIN(class01_draw);
  KIT_FRAME_OPEN(CLASS01_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c58520);  // the loop head
    if (reg(R_S1) >= psp_load_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT)) break;
    reg(R_S2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_SIZE * reg(R_S1);
    if ((psp_load_u32(reg(R_S2) + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0) {
      reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
      reg(R_A1) = SHADOW_RENDER_LAYER;
      reg(R_A2) = reg(R_S2);
      reg(R_A3) = reg(R_S2) + MANAGED_SLOT_POSITION;
      reg(R_T0) = 0;
      KIT_CALL_NOADDR(1, eboot::draw_list_insert);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_LABEL(0x09c5856c);  // the exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c58588 class01_setup (the first state): a0 object; takes 5 slots (variant 2) or 1 and
// moves on to the running state, or to an ending state. 64-byte frame: the handler copy +16,
// s0 (object) +32, s1 (index) +36, s2 (first slot) +40, ra +44.
constexpr kit::frame_layout CLASS01_SETUP_FRAME{64, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(class01_setup, inner(0x09c586bc), inner(0x09c586f4), inner(0x09c58790), inner(0x09c587e8),
            inner(0x09c587ec));
KIT_BODY(class01_setup) {
  KIT_BEGIN(class01_setup);
  KIT_FRAME_OPEN(CLASS01_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    MANAGED_STATE_SET(1, reg(R_S0), SHADOW_END_BEFORE_SETUP, reg(R_SP) + 16);
    goto done;
  }
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == SHADOW_VARIANT_ON_FLOOR) {
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = SHADOW_VARIANT2_SLOTS;
    reg(R_A2) = SHADOW_SLOT_TAG;
    reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
    KIT_CALL_NOADDR(2, managed_slots_alloc);
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, reg(R_V0));
    if (reg(R_V0) == 0) {
      set_flags(reg(R_S0), 0, MANAGED_OBJECT_FLAG_DRAWN);
      MANAGED_STATE_SET(3, reg(R_S0), SHADOW_NO_SLOTS_VARIANT2, reg(R_SP) + 16);
      goto done;
    }
    reg(R_S2) = reg(R_V0);
    psp_store_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, SHADOW_VARIANT2_SLOTS);
    reg(R_S1) = 0;
    for (;;) {
      KIT_LABEL(0x09c586bc);  // the head of the slot loop
      reg(R_A0) = reg(R_S2) + MANAGED_SLOT_SIZE * reg(R_S1);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(4, managed_slot_set_owner);
      psp_store_u8(reg(R_S2) + MANAGED_SLOT_SIZE * reg(R_S1) + MANAGED_SLOT_INDEX, reg(R_S1));
      reg(R_S1) = kit::add(reg(R_S1), 1);
      if (reg(R_S1) >= SHADOW_VARIANT2_SLOTS) break;
    }
    goto start;
  }
  KIT_LABEL(0x09c586f4);  // one slot, from table A when bit 0x04 is set
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = SHADOW_SLOT_TAG;
  reg(R_A3) = (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_FLAG_CLASS_04) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(5, managed_slots_alloc);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) == 0) {
    set_flags(reg(R_S0), 0, MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(6, reg(R_S0), SHADOW_NO_SLOT, reg(R_SP) + 16);
    goto done;
  }
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, 1);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(7, managed_slot_set_owner);
start:
  KIT_LABEL(0x09c58790);  // the class's start hook, then the running state
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(8, psp_load_u32(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  member_pointer_copy(reg(R_SP) + 16, SHADOW_RUNNING);
  reg(R_A0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(9, eboot::member_pointer_is_set);
  if (reg(R_V0) == 0) goto done;
  KIT_LABEL(0x09c587e8);  // the running handler installed
  member_pointer_copy(reg(R_S0) + MANAGED_OBJECT_STATE, reg(R_SP) + 16);
done:
  KIT_LABEL(0x09c587ec);  // the exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c58800 class01_update (the running state): a0 object; hides every slot, then places and
// shows the ones to draw. 48-byte frame: the handler copy +0, s0 (object) +16, s1 (index) +20,
// s2 (slot) +24, s3 (owner) +28, ra +44.
constexpr kit::frame_layout CLASS01_UPDATE_FRAME{48, {
    {R_RA, 44}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(class01_update, inner(0x09c588b0), inner(0x09c588d8), inner(0x09c589d4), inner(0x09c58a8c),
            inner(0x09c58aa0), inner(0x09c58ac8), inner(0x09c58acc));
KIT_BODY(class01_update) {
  KIT_BEGIN(class01_update);
  KIT_FRAME_OPEN(CLASS01_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    set_flags(reg(R_S0), 0, MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(1, reg(R_S0), SHADOW_END_WHILE_RUNNING, reg(R_SP));
    goto done;
  }
  set_flags(reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN, 0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c588b0);  // every slot starts the frame hidden
    if (reg(R_S1) >= psp_load_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT)) break;
    reg(R_S2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_SIZE * reg(R_S1);
    psp_store_u32(reg(R_S2) + MANAGED_SLOT_FLAGS, psp_load_u32(reg(R_S2) + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_LABEL(0x09c588d8);  // is the owner to be shadowed this frame?
  reg(R_S3) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  if ((psp_load_u32(reg(R_S3) + GAME_ACTOR_FLAGS) & GAME_ACTOR_HIDDEN) != 0) goto done;
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_ENTRY_REFUSED) != 0) goto done;
  if (psp_load_u8(reg(R_S3) + GAME_ACTOR_CATEGORY) == 0 &&
      psp_load_u16(reg(R_S3) + GAME_ACTOR_TASK_SLOT) == psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX) &&
      psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_PAIR_BLOCK) != 0) {
    goto done;
  }
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == SHADOW_VARIANT_ON_FLOOR) {
    reg(R_S1) = 0;
    for (;;) {
      KIT_LABEL(0x09c589d4);  // one slot per joint, on the floor under it
      if (reg(R_S1) >= psp_load_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT)) goto done;
      reg(R_S2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_SIZE * reg(R_S1);
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = kit::sext16(psp_load_u16(SHADOW_VARIANT2_JOINTS + 2 * reg(R_S1)));
      KIT_CALL_NOADDR(3, eboot::actor_joint_plus208);
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(reg(R_S2) + MANAGED_SLOT_POSITION + i, psp_load_float(reg(R_V0) + MATRIX4_ROW_3 + i));
      }
      reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
      reg(R_A1) = reg(R_S2) + MANAGED_SLOT_POSITION;
      KIT_CALL_NOADDR(4, collision_floor_height_below);
      kit::fpu_compare(12, psp_load_float(reg(R_S2) + MANAGED_SLOT_POSITION + 4), guest_regs.f[0] + SHADOW_MIN_CLEARANCE);
      if (!kit::fpu_condition()) {
        psp_store_float(reg(R_S2) + MANAGED_SLOT_POSITION + 4, guest_regs.f[0] + SHADOW_FLOOR_LIFT);
        psp_store_u32(reg(R_S2) + MANAGED_SLOT_FLAGS, psp_load_u32(reg(R_S2) + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
      }
      reg(R_S1) = kit::add(reg(R_S1), 1);
    }
  }
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == SHADOW_VARIANT_TURNED) {
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = SHADOW_VARIANT1_JOINT;
    KIT_CALL_NOADDR(5, eboot::actor_joint_plus208);
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION, psp_load_float(reg(R_V0) + MATRIX4_ROW_3));
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = SHADOW_VARIANT1_JOINT;
    KIT_CALL_NOADDR(6, eboot::actor_joint_plus208);
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 8, psp_load_float(reg(R_V0) + MATRIX4_ROW_3 + 8));
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4, psp_load_float(reg(R_S3) + GAME_ACTOR_GROUND_HEIGHT));
    goto show;
  }
  KIT_LABEL(0x09c58a8c);  // at joint 2, at the owner's shadow height
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
  reg(R_A2) = SHADOW_PLACEMENT_JOINT;
  KIT_CALL_NOADDR(7, eboot::model_joint_position_get);
  psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4, psp_load_float(reg(R_S3) + GAME_ACTOR_GROUND_HEIGHT));
show:
  KIT_LABEL(0x09c58aa0);  // the first slot takes the placement and is shown
  reg(R_S2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(reg(R_S2) + MANAGED_SLOT_POSITION + i, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + i));
  }
  psp_store_u32(reg(R_S2) + MANAGED_SLOT_FLAGS, psp_load_u32(reg(R_S2) + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
done:
  KIT_LABEL(0x09c58ac8);  // the exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c58acc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09c58ae8 class01_destruct (virtual +8): a0 object, a1 flag (i16); v0 = the object, 0 for
// none. The slots are not freed here. 16-byte frame: s0 (object) +0, s1 (flag) +4, ra +12.
KIT_BODY(class01_destruct) {
  KIT_BEGIN(class01_destruct);
  MANAGED_CLASS_DESTRUCT(SHADOW_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
