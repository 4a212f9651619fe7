// Em21TaskObject, the em21 overlay's task-object class: one row of the em21 record table carried
// for an owner actor, with the owner's index, id, yaw words and spawn-time motion code. The
// constructor, the deleting destructor, the init the resident factory runs, the set-up, refresh
// and reset methods and the small forwarding methods. Game thread only, while em21 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em21/globals.h"
#include "game_records/eboot/task_actor_slots.h"

namespace game::em21 {
namespace {

constexpr u32 CLASS_CODE = 20;
constexpr u32 ACTOR_SLOTS = 20;
constexpr u32 FLAG_ROW_OBJECT = 0x20;
constexpr u32 HELD_ROW = 99;
constexpr u32 FRAME = 16, S0_SLOT = 8, RA_SLOT = 12;
constexpr u32 SETUP_FRAME = 32, SETUP_S0_SLOT = 16, SETUP_S1_SLOT = 20, SETUP_RA_SLOT = 28;

// The object's actor by its index byte, or 0 for an index of 20 or more.
u32 indexed_actor(u32 o) {
  const u32 index = psp_load_u8(o + TASK_OBJECT_OWNER_INDEX);
  if (index >= ACTOR_SLOTS) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * index);
}
u32 actor_u16(u32 actor, u32 field) { return actor == 0 ? 0u : psp_load_u16(actor + field); }

// Variants whose row is held once the owner plays on.
bool held_variant(u32 variant) { return variant == 24 || variant == 23 || variant == 19 || variant == 14; }

}  // namespace

// The vector at `from` into +120 .. +128 when any of its words is not zero.
#define EM21_TASK_VECTOR(N, from)                                                          \
  do {                                                                                     \
    reg(R_A0) = (from);                                                                    \
    KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                      \
    if (reg(R_V0) != 0) task_object_copy_words(reg(R_S0) + TASK_OBJECT_STATE, (from), 3); \
  } while (0)

// 0x09d2a548 em21_task_object_construct: a0 the object; v0 = the object. 16-byte frame: s0
// (object) +8, ra +12.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em21_task_object_construct) {
  KIT_BEGIN(em21_task_object_construct);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::task_object_construct);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM21_TASK_VTABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2a580 em21_task_object_destroy: a0 the object or 0, a1 the flags; v0 = a0. The memory is
// given back only for a positive flag halfword. 16-byte frame: s0 (object) +4, s1 (flags) +8,
// ra +12.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, RA_SLOT}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em21_task_object_destroy) {
  KIT_BEGIN(em21_task_object_destroy);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM21_TASK_VTABLE);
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

// 0x09d2a5e0 em21_task_object_init: a0 the object, a1 the owner, a2 the variant; the owner's part
// of the fields, then the object at the head of the manager's list.
KIT_BODY(em21_task_object_init) {
  KIT_ENTER(em21_task_object_init);
  {
    const u32 o = reg(R_A0), w = reg(R_A1);
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, CLASS_CODE);
    psp_store_u8(o + TASK_OBJECT_KIND, reg(R_A2) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(w + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(w + GAME_ACTOR_CATEGORY));
    psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(w + GAME_ACTOR_MOTION_ID));
    psp_store_u32(o + TASK_OBJECT_OWNER, w);
    psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(w + GAME_ACTOR_YAW) & 0xFFFF);
    psp_store_u32(o + TASK_OBJECT_ANGLE_X, psp_load_u32(w + GAME_ACTOR_PITCH));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Y, psp_load_u32(w + GAME_ACTOR_YAW));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Z, psp_load_u32(w + GAME_ACTOR_ROLL));
    psp_store_u8(w + GAME_ACTOR_LANDING_SELECTOR, 0);
    psp_store_u8(w + GAME_ACTOR_SPAWN_HOLD, 0);
    task_object_link_last(o);
  }
  KIT_RETURN();
}

// 0x09d2a670 em21_task_object_noop_a
KIT_BODY(em21_task_object_noop_a) {
  KIT_ENTER(em21_task_object_noop_a);
  KIT_RETURN();
}

// 0x09d2a678 em21_task_object_setup: a0 the object; its row for the indexed actor, the row's
// word, the actor's id, the row's value byte by the actor's motion, the serial, the method of
// word +36 and the set-up vector. 32-byte frame: s0 (object) +16, s1 (actor) +20, ra +28.
constexpr kit::frame_layout FRAME_SETUP_FRAME_RA_S0_S1{
    SETUP_FRAME, {{R_RA, SETUP_RA_SLOT}, {R_S1, SETUP_S1_SLOT}, {R_S0, SETUP_S0_SLOT}}};
KIT_BODY(em21_task_object_setup) {
  KIT_BEGIN(em21_task_object_setup);
  KIT_FRAME_OPEN(FRAME_SETUP_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = indexed_actor(reg(R_S0));
  reg(R_A1) = FLAG_ROW_OBJECT;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = EM21_TASK_RECORDS;
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(EM21_TASK_ROW_WORDS + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, actor_u16(reg(R_S1), GAME_ACTOR_AREA));
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY) != 0) {
    const u32 blend = kit::sext16(actor_u16(reg(R_S1), GAME_ACTOR_MOTION_HALF_BLEND));
    const s32 rem = kit::as_signed(blend) % 100;
    const u32 a = rem < 0 ? kit::neg(static_cast<u32>(rem)) : static_cast<u32>(rem);
    const u32 value = kit::sub(kit::sub(kit::add(psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY), a),
                                        actor_u16(reg(R_S1), GAME_ACTOR_MOTION_START)), 1) & 0xFF;
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY, value >= 128 ? 0u : value);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  EM21_TASK_VECTOR(5, EM21_TASK_SETUP_VECTOR);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2a840 em21_task_object_refresh: a0 the object; the held rows are marked, and the row is
// dropped once the indexed actor plays another motion than the spawn-time one. 16-byte frame: s0
// (object) +8, ra +12.
KIT_BODY(em21_task_object_refresh) {
  KIT_BEGIN(em21_task_object_refresh);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (held_variant(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND))) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DURATION, HELD_ROW);
  }
  if (psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) == actor_u16(indexed_actor(reg(R_S0)), GAME_ACTOR_MOTION_ID) &&
      psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0) {
    goto done;
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM21_TASK_VECTOR(1, EM21_TASK_REFRESH_VECTOR);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2a940 em21_task_object_reset: a0 the object; the row dropped and the reset vector. 16-byte
// frame: s0 (object) +8, ra +12.
KIT_BODY(em21_task_object_reset) {
  KIT_BEGIN(em21_task_object_reset);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM21_TASK_VECTOR(1, EM21_TASK_RESET_VECTOR);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The forwarders: the object's virtual method of word SLOT with the arguments and ra unchanged.
#define EM21_TASK_FORWARD(F, SLOT)                                                         \
  KIT_BODY(F) {                                                                            \
    KIT_ENTER(F);                                                                          \
    KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + (SLOT)));         \
  }

// 0x09d2a9b0 em21_task_object_call_word36
EM21_TASK_FORWARD(em21_task_object_call_word36, TASK_OBJECT_VIRTUAL_SLOT36)
// 0x09d2a9c0 em21_task_object_call_word40_a
EM21_TASK_FORWARD(em21_task_object_call_word40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09d2a9d0 em21_task_object_call_word40_b
EM21_TASK_FORWARD(em21_task_object_call_word40_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09d2a9e0 em21_task_object_call_word40_c
EM21_TASK_FORWARD(em21_task_object_call_word40_c, TASK_OBJECT_VIRTUAL_SLOT40)

#undef EM21_TASK_FORWARD

// 0x09d2a9f0 em21_task_object_reset_vector: the base's reset of the vector at +120.
KIT_BODY(em21_task_object_reset_vector) {
  KIT_ENTER(em21_task_object_reset_vector);
  KIT_TAIL(game_task::task_object_clear_state);
}

// 0x09d2a9f8 em21_task_object_noop_b
KIT_BODY(em21_task_object_noop_b) {
  KIT_ENTER(em21_task_object_noop_b);
  KIT_RETURN();
}

}  // namespace game::em21
