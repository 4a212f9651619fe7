// The class-0x1a marker: a red mesh drawn above the target of its owner (a lobby character),
// turning and bobbing: spawner, set-up, per-frame update, drawing and destructor. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class1a.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"

namespace game::game_sub {
namespace {

constexpr u32 CLASS_CODE = 0x1A;

// The owner (a lobby character) and its target.
constexpr u32 OWNER_SHOWN = 0x2;          // in GAME_ACTOR_FLAGS: the marker may show
constexpr u32 OWNER_ACTION_BITS = 0x6;    // in the byte MODEL_OBJECT_ACTION: a draw is wanted
constexpr u32 LIFE_STATE_RAISED = 2;
constexpr u32 HEIGHT_RAISED = 5;
constexpr u32 MARKER_PART = 134;
constexpr u32 QUEUE_LAYER = 5;
constexpr f32 MARKER_SIZE = 7.0f, BOB_HEIGHT = 4.0f;
constexpr u32 MODEL_SCALE = 16;

u32 o() { return kit::reg(R_S0); }
u32 owner() { return psp_load_u32(o() + MANAGED_OBJECT_OWNER); }
s32 counter() { return kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_CLASS1A_COUNTER))); }

}  // namespace

// 0x09c9a010 spawn_class1a_on_entity: a0 owner or 0. Makes and links one marker for an owner in
// the current area. 16-byte frame: s0 (object) +0, s1 (owner) +4, ra +12.
constexpr kit::frame_layout SPAWN_CLASS1A_ON_ENTITY_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(spawn_class1a_on_entity);
KIT_BODY(spawn_class1a_on_entity) {
  KIT_BEGIN(spawn_class1a_on_entity);
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(SPAWN_CLASS1A_ON_ENTITY_FRAME);
  reg(R_S1) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class1a);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_object_init);
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_64, psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT));
  managed_object_append(o());
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c9a2c8 class1a_setup: a0 object. Takes one slot of table B and enters the run state, or
// the no-slot record without one. 32-byte frame: s0 (object) +0, ra +12, the state record +16.
constexpr kit::frame_layout CLASS1A_SETUP_FRAME{32, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class1a_setup);
KIT_BODY(class1a_setup) {
  KIT_BEGIN(class1a_setup);
  KIT_FRAME_OPEN(CLASS1A_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(1, managed_slots_alloc);
  psp_store_u32(o() + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) == 0) {
    MANAGED_STATE_SET(2, o(), CLASS1A_STATE_NO_SLOT, reg(R_SP) + 16);
    goto done;
  }
  psp_store_u8(o() + MANAGED_OBJECT_SLOT_COUNT, 1);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = o();
  KIT_CALL_NOADDR(3, managed_slot_set_owner);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 0);
  psp_store_u16(o() + MANAGED_CLASS1A_COUNTER, 0);
  MANAGED_STATE_SET(4, o(), CLASS1A_STATE_RUN, reg(R_SP) + 16);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c9a3c8 class1a_update: a0 object. Shown only while the owner has a target, is marked to
// show it and is in the current area; then the counter runs and the slot goes above the
// target, bobbing. 16-byte frame: s0 (object) +0, s1 (target) +4, ra +12.
constexpr kit::frame_layout CLASS1A_UPDATE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class1a_update);
KIT_BODY(class1a_update) {
  KIT_BEGIN(class1a_update);
  KIT_FRAME_OPEN(CLASS1A_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_S1) = psp_load_u32(owner() + GAME_ACTOR_TARGET_OBJECT);
  if (reg(R_S1) == 0) goto done;
  if ((psp_load_u32(owner() + GAME_ACTOR_FLAGS) & OWNER_SHOWN) == 0) goto done;
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  psp_store_u16(o() + MANAGED_CLASS1A_COUNTER, kit::add(psp_load_u16(o() + MANAGED_CLASS1A_COUNTER), 1));
  {
    const u32 t = reg(R_S1);
    u32 k = 0;
    if (psp_load_u8(t + MODEL_OBJECT_LIFE) == LIFE_STATE_RAISED) {
      if (psp_load_u8(t + LOBBY_CHARACTER_NO_TALK) == 1) goto done;  // the target hidden
      const u32 state = psp_load_u8(t + LOBBY_CHARACTER_BEHAVIOUR_VARIANT);  // 3 or 2: raised
      k = state == 3 || state == 2 ? HEIGHT_RAISED : psp_load_u8(t + MODEL_OBJECT_KIND);
    }
    const u32 b = kit::sll(static_cast<u32>(counter()), 10) & 0xFFFF;
    const f32 bob = BOB_HEIGHT * turn::sin_of(static_cast<f32>(b));
    // Only a set-up with a slot enters this state; a slot word of 0 is never written through.
    const u32 slot = psp_load_u32(o() + MANAGED_OBJECT_SLOTS);
    if (slot != 0) psp_store_float(slot + MANAGED_SLOT_POSITION, psp_load_float(t + MODEL_OBJECT_POSITION));
    if (slot != 0) psp_store_float(slot + MANAGED_SLOT_POSITION + 4,
                    (psp_load_float(t + MODEL_OBJECT_POSITION + 4) + psp_load_float(HEIGHTS + 4 * k)) + bob);
    if (slot != 0) psp_store_float(slot + MANAGED_SLOT_POSITION + 8, psp_load_float(t + MODEL_OBJECT_POSITION + 8));
  }
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c9a2a8 class1a_draw (virtual +20): a0 object. The slot into layer 5. 16-byte frame: ra
// +12.
constexpr kit::frame_layout CLASS1A_DRAW_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(class1a_draw);
KIT_BODY(class1a_draw) {
  KIT_BEGIN(class1a_draw);
  KIT_FRAME_OPEN(CLASS1A_DRAW_FRAME);
  // A slot word of 0 (a set-up without a slot) is never queued.
  if (psp_load_u32(kit::reg(R_A0) + MANAGED_OBJECT_SLOTS) != 0) {
    MANAGED_QUEUE_SLOT(1, QUEUE_LAYER, psp_load_u32(kit::reg(R_A0) + MANAGED_OBJECT_SLOTS));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c9a0e0 class1a_draw_slot (virtual +16): a0 object, a1 slot. Outside the lobby only while
// the owner's action wants it, no hide request is pending and the local player is not in state
// 1: mesh 134 in red, seven times its size, turned by the counter, at the slot. 96-byte frame:
// the world matrix +16, s0 (object) +80, s1 (slot) +84, ra +92.
constexpr kit::frame_layout CLASS1A_DRAW_SLOT_FRAME{96, {{R_S0, 80}, {R_S1, 84}, {R_RA, 92}}};
KIT_ENTRIES(class1a_draw_slot);
KIT_BODY(class1a_draw_slot) {
  KIT_BEGIN(class1a_draw_slot);
  KIT_FRAME_OPEN(CLASS1A_DRAW_SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u32(owner() + GAME_ACTOR_TARGET_OBJECT) == 0) goto done;
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) == 0) {
    if ((psp_load_u8(owner() + MODEL_OBJECT_ACTION) & OWNER_ACTION_BITS) == 0) goto done;
    {
      const u32 record = psp_load_u32(LOBBY_OBJECT_PTR);
      if (psp_load_u8(record + LOBBY_CONTEXT_BUSY_SEEN) != 0) {  // a request to skip one draw
        psp_store_u8(record + LOBBY_CONTEXT_BUSY_SEEN, 0);
        goto done;
      }
    }
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (psp_load_u8(reg(R_V0) + PLAYER_CHARACTER_FALL_STATE) == 1) goto done;
  }
  {
    const f32 theta = turn::radians(static_cast<f32>(kit::as_signed(kit::sll(static_cast<u32>(counter()), 8))));
    const f32 c = eboot::model_math::cos(theta), s = eboot::model_math::sin(theta);
    const u32 m = reg(R_SP) + 16;
    const f32 rows[12] = {MARKER_SIZE * c, 0.0f, -(MARKER_SIZE * s), 0.0f, 0.0f, MARKER_SIZE, 0.0f, 0.0f,
                          MARKER_SIZE * s, 0.0f, MARKER_SIZE * c, 0.0f};
    for (u32 k = 0; k < 12; ++k) psp_store_float(m + 4 * k, rows[k]);
    for (u32 k = 0; k < 3; ++k) psp_store_float(m + 48 + 4 * k, psp_load_float(reg(R_S1) + MANAGED_SLOT_POSITION + 4 * k));
    psp_store_float(m + 60, 1.0f);
  }
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_MODEL) + MODEL_SCALE;
  KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = MARKER_PART;
  reg(R_A2) = 255;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, eboot::model_part_color_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = MARKER_PART;
  KIT_CALL_NOADDR(4, eboot::model_draw);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = MARKER_PART;
  reg(R_A2) = 253;
  reg(R_A3) = 253;
  reg(R_T0) = 254;
  KIT_CALL_NOADDR(5, eboot::model_part_color_set);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c9a590 class1a_destroy (virtual +8): a0 the object or 0, a1 the flag; v0 the object.
KIT_ENTRIES(class1a_destroy);
KIT_BODY(class1a_destroy) {
  KIT_BEGIN(class1a_destroy);
  MANAGED_CLASS_DESTRUCT(CLASS1A_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
