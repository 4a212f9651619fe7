// Em59AttackObject, the em59 overlay's attack task object: one row of the overlay's attack table
// carried for the monster that spawned it, ended once the monster leaves the motion it was made
// in. Constructor, deleting destructor, initialiser, start, owner tracking, stop, the forwarding
// methods, and the hit query the monster's logic asks of it. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em59/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_task/task_object_manager.h"

namespace game::em59 {
namespace {

constexpr u32 CLASS_CODE = 40;
constexpr u32 SLOT_COUNT = 20;
constexpr u32 FLAG_ROW_OBJECT = 0x20;
constexpr u32 MOTION_HOLD_A = 1043;  // motions a variant-9 attack outlasts
constexpr u32 MOTION_HOLD_B = 1053;
constexpr u32 FULL_SPAN = 99;
constexpr u32 PLAYER_SLOTS = 4;

// The owner found again through the actor slot table by the object's slot byte; 0 for none.
u32 slot_actor(u32 o) {
  const u32 slot = psp_load_u8(o + TASK_OBJECT_OWNER_INDEX);
  if (slot >= SLOT_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}

// A halfword of the owner; an absent owner reads as 0.
u32 owner_u16(u32 owner, u32 field) { return owner == 0 ? 0u : psp_load_u16(owner + field); }

// The new object goes to the front of the manager's list and is counted.
void link_front(u32 o) {
  const u32 manager = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  const u32 head = psp_load_u32(manager + TASK_OBJECT_MANAGER_HEAD);
  if (head != 0) {
    psp_store_u32(o + TASK_OBJECT_NEXT, head);
    psp_store_u32(o + TASK_OBJECT_PREV, 0);
    psp_store_u32(head + TASK_OBJECT_PREV, o);
  }
  psp_store_u32(manager + TASK_OBJECT_MANAGER_HEAD, o);
  psp_store_u32(manager + TASK_OBJECT_MANAGER_COUNT, kit::add(psp_load_u32(manager + TASK_OBJECT_MANAGER_COUNT), 1));
}

}  // namespace

// The keep-alive vector at `from` into +120 .. +128 of the object in s0 when any of its words
// has a bit set (a vector of zeros would remove the object).
#define EM59_KEEPALIVE_FROM(N, from)                                                   \
  do {                                                                                 \
    reg(R_A0) = (from);                                                                \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                      \
    if (reg(R_V0) != 0) {                                                              \
      for (u32 i = 0; i < 3; ++i)                                                      \
        psp_store_u32(reg(R_S0) + TASK_OBJECT_STATE + 4 * i, psp_load_u32((from) + 4 * i)); \
    }                                                                                  \
  } while (0)

// 0x09d1a1c0 em59_entry_40: no code of its own; runs on into the constructor.
KIT_BODY(em59_entry_40) {
  KIT_ENTER(em59_entry_40);
  KIT_TAIL(em59_attack_object_construct);
}

// 0x09d1a200 em59_attack_object_construct: a0 the object; v0 = the object. 16-byte frame: s0
// (object) +8, ra +12.
constexpr kit::frame_layout EM59_ATTACK_OBJECT_CONSTRUCT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em59_attack_object_construct);
KIT_BODY(em59_attack_object_construct) {
  KIT_BEGIN(em59_attack_object_construct);
  KIT_FRAME_OPEN(EM59_ATTACK_OBJECT_CONSTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::task_object_construct);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM59_ATTACK_VTABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a238 em59_attack_object_destruct: a0 the object or 0, a1 flags (freed when the halfword
// is above 0 signed); v0 = the object. 16-byte frame: s0 (object) +4, s1 (flags) +8, ra +12.
constexpr kit::frame_layout EM59_ATTACK_OBJECT_DESTRUCT_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em59_attack_object_destruct);
KIT_BODY(em59_attack_object_destruct) {
  KIT_BEGIN(em59_attack_object_destruct);
  KIT_FRAME_OPEN(EM59_ATTACK_OBJECT_DESTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM59_ATTACK_VTABLE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, game_task::task_object_destruct);
    if (kit::as_signed(kit::sext16(reg(R_S1) & 0xFFFF)) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, game_task::task_object_delete);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a298 em59_entry_118: a0 the object, a1 the owner, a2 the variant; v0 unchanged (the
// factory returns what the constructor left there).
KIT_BODY(em59_entry_118) {
  KIT_ENTER(em59_entry_118);
  {
    const u32 o = reg(R_A0), w = reg(R_A1), variant = reg(R_A2) & 0xFF;
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, CLASS_CODE);
    psp_store_u8(o + TASK_OBJECT_KIND, variant);
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(w + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(w + GAME_ACTOR_CATEGORY));
    psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(w + GAME_ACTOR_MOTION_ID));
    psp_store_u32(o + TASK_OBJECT_OWNER, w);
    u32 yaw = psp_load_u32(w + GAME_ACTOR_YAW) & 0xFFFF;
    if (variant == 7 || variant == 4) yaw = kit::add(yaw, 0x8000) & 0xFFFF;  // faces the other way
    psp_store_u16(o + TASK_OBJECT_OWNER_YAW, yaw);
    psp_store_u32(o + TASK_OBJECT_ANGLE_X, psp_load_u32(w + GAME_ACTOR_PITCH));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Y, psp_load_u32(w + GAME_ACTOR_YAW));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Z, psp_load_u32(w + GAME_ACTOR_ROLL));
    psp_store_u8(w + GAME_ACTOR_LANDING_SELECTOR, 0);
    psp_store_u8(w + GAME_ACTOR_SPAWN_HOLD, 0);
    link_front(o);
  }
  KIT_RETURN();
}

// 0x09d1a358 em59_attack_object_noop_a
KIT_BODY(em59_attack_object_noop_a) {
  KIT_ENTER(em59_attack_object_noop_a);
  KIT_RETURN();
}

// 0x09d1a7f8 em59_attack_object_noop_b
KIT_BODY(em59_attack_object_noop_b) {
  KIT_ENTER(em59_attack_object_noop_b);
  KIT_RETURN();
}

// 0x09d1a360 em59_attack_object_start: a0 the object; loads the variant's row for the slot
// owner, the row's word, the area, and shifts the start delay by the owner's motion timing.
// 32-byte frame: s0 (object) +16, s1 (owner) +20, ra +28.
constexpr kit::frame_layout EM59_ATTACK_OBJECT_START_FRAME{
    32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(em59_attack_object_start);
KIT_BODY(em59_attack_object_start) {
  KIT_BEGIN(em59_attack_object_start);
  KIT_FRAME_OPEN(EM59_ATTACK_OBJECT_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = slot_actor(reg(R_S0));
  reg(R_A1) = FLAG_ROW_OBJECT;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = EM59_ATTACK_ROWS;
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(EM59_ATTACK_ROW_WORDS + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, owner_u16(reg(R_S1), GAME_ACTOR_AREA));
  psp_store_float(reg(R_S0) + TASK_OBJECT_OWNER_SIZE, 1.0f);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY) != 0) {
    const u32 layer = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == 3 ? 2u : 0u;  // variant 3: layer 1
    const u32 blend = kit::sext16(owner_u16(reg(R_S1), GAME_ACTOR_MOTION_HALF_BLEND + layer));
    const s32 rem = kit::as_signed(blend) % 100;
    const u32 r = rem < 0 ? kit::neg(static_cast<u32>(rem)) : static_cast<u32>(rem);
    const u32 d = kit::sub(kit::sub(r, owner_u16(reg(R_S1), GAME_ACTOR_MOTION_START + layer)), 1);
    const u32 delay = kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY), d) & 0xFF;
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY, (delay & 0x80) != 0 ? 0u : delay);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  EM59_KEEPALIVE_FROM(5, EM59_ATTACK_START_VECTOR);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a5d0 em59_attack_object_track_owner: a0 the object; ends it once the slot owner's
// layer-0 motion is not the one it was made in (variant 9 also keeps motions 1043 and 1053);
// variant 6 keeps its active span full. 16-byte frame: s0 (object) +8, ra +12.
constexpr kit::frame_layout EM59_ATTACK_OBJECT_TRACK_OWNER_FRAME{
    16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em59_attack_object_track_owner);
KIT_BODY(em59_attack_object_track_owner) {
  KIT_BEGIN(em59_attack_object_track_owner);
  KIT_FRAME_OPEN(EM59_ATTACK_OBJECT_TRACK_OWNER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = owner_u16(slot_actor(reg(R_S0)), GAME_ACTOR_MOTION_ID);  // m, read before the tests
  {
    const u32 variant = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    const u32 m = reg(R_V1);
    const bool same = m == kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER));
    const bool running = psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0;
    if (variant == 6) psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, FULL_SPAN);
    if (variant == 9) {
      if ((m == MOTION_HOLD_A || m == MOTION_HOLD_B || same) && running) goto done;
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      reg(R_V1) = 9;
    } else {
      if (same && running) goto done;
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
      reg(R_V1) = 0;
    }
  }
  if (reg(R_V1) == 9) {
    EM59_KEEPALIVE_FROM(1, EM59_ATTACK_VARIANT9_END_VECTOR);
  } else {
    EM59_KEEPALIVE_FROM(2, EM59_ATTACK_END_VECTOR);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a740 em59_attack_object_stop: a0 the object; ends it. 16-byte frame: s0 (object) +8,
// ra +12.
constexpr kit::frame_layout EM59_ATTACK_OBJECT_STOP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em59_attack_object_stop);
KIT_BODY(em59_attack_object_stop) {
  KIT_BEGIN(em59_attack_object_stop);
  KIT_FRAME_OPEN(EM59_ATTACK_OBJECT_STOP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM59_KEEPALIVE_FROM(1, EM59_ATTACK_STOP_VECTOR);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a7b0 em59_attack_object_call_36: a0 the object; jumps to its method at byte 36 with ra
// unchanged.
KIT_BODY(em59_attack_object_call_36) {
  KIT_BEGIN(em59_attack_object_call_36);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_END();
}

// 0x09d1a7c0 em59_attack_object_call_40_a, and _b (0x09d1a7d0), _c (0x09d1a7e0): a0 the object;
// each jumps to its method at byte 40 with ra unchanged.
KIT_BODY(em59_attack_object_call_40_a) {
  KIT_BEGIN(em59_attack_object_call_40_a);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_END();
}

KIT_BODY(em59_attack_object_call_40_b) {
  KIT_BEGIN(em59_attack_object_call_40_b);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_END();
}

KIT_BODY(em59_attack_object_call_40_c) {
  KIT_BEGIN(em59_attack_object_call_40_c);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_END();
}

// 0x09d1a7f0 em59_attack_object_reset_keepalive: a0 the object; goes on into the base's reset
// of the keep-alive vector.
KIT_BODY(em59_attack_object_reset_keepalive) {
  KIT_BEGIN(em59_attack_object_reset_keepalive);
  KIT_TAIL(game_task::task_object_reset_vector120);
  KIT_END();
}

// 0x09d1dd28 em59_hit_by_attack_1_or_2: a0 the monster; v0 = 1 when its last hit landed on a
// player (slot 0 to 3, still in the player table, flag bit 0 set) by an em59 attack object of
// variant 1 or 2, else 0. 16-byte frame: s0 (the hit target) +0, s1 (the actor) +4, ra +12.
constexpr kit::frame_layout EM59_HIT_BY_ATTACK_1_OR_2_FRAME{
    16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em59_hit_by_attack_1_or_2);
KIT_BODY(em59_hit_by_attack_1_or_2) {
  KIT_BEGIN(em59_hit_by_attack_1_or_2);
  KIT_FRAME_OPEN(EM59_HIT_BY_ATTACK_1_OR_2_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_LANDING_SELECTOR) == 0) goto out;
  reg(R_S0) = psp_load_u32(reg(R_S1) + GAME_ACTOR_PEER_OBJECT);
  if (reg(R_S0) == 0) goto out;
  reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_TASK_SLOT);
  if (reg(R_A1) >= PLAYER_SLOTS) goto out;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if (reg(R_V0) != reg(R_S0)) {
    reg(R_V0) = 0;
    goto out;
  }
  reg(R_V0) = 0;
  {
    const u32 o = psp_load_u32(reg(R_S1) + GAME_ACTOR_PEER_RECORD);
    if (o == 0 || psp_load_u8(o + TASK_OBJECT_CLASS_CODE) != CLASS_CODE) goto out;
    if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_FLAGS) & 1) == 0) goto out;
    const u32 variant = psp_load_u8(o + TASK_OBJECT_KIND);
    if (variant == 1 || variant == 2) reg(R_V0) = 1;
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
