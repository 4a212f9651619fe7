// The em58 monster's two levels (A at +1936, B at +1937) in its network records: the test of
// level A, the stores into a record, the loads from one and the merge with one, the actor class's
// destructor and an empty method.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"
#include "game_records/game_task/actor_sync_message.h"

namespace game::em58 {

using kit::reg;

namespace {

constexpr u32 REPORT_INTERVAL = 150;
constexpr u32 AREA_SLOT_MASK = 0x0F;

}  // namespace

// 0x09d21958 em58_level_a_differs: a0 = monster, a1 = value (low byte); v0 = 1 when it differs
// from level A, else 0.
KIT_BODY(em58_level_a_differs) {
  KIT_ENTER(em58_level_a_differs);
  reg(R_V0) = (reg(R_A1) & 0xFF) != psp_load_u8(reg(R_A0) + EM58_MONSTER_STATE) ? 1 : 0;
  KIT_RETURN();
}

// The record store: levels A and B into the record (a1), the report countdown back to 150.
#define EM58_RECORD_STORE(F)                                                                        \
  KIT_BODY(F) {                                                                                     \
    KIT_ENTER(F);                                                                                   \
    psp_store_u8(reg(R_A1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_31, psp_load_u8(reg(R_A0) + EM58_MONSTER_STATE));          \
    psp_store_u8(reg(R_A1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_30, psp_load_u8(reg(R_A0) + EM58_MONSTER_EVENT_TALLY));    \
    psp_store_u16(reg(R_A0) + EM58_MONSTER_SYNC_COUNTDOWN, REPORT_INTERVAL);                        \
    KIT_RETURN();                                                                                   \
  }
// 0x09d21970 and 0x09d21990: further entries with the record store's code.
EM58_RECORD_STORE(psp_func_09D21970)
EM58_RECORD_STORE(psp_func_09D21990)
// 0x09d219b0 em58_record_store: a0 = monster, a1 = record; and its copy at 0x09d219d0.
EM58_RECORD_STORE(em58_record_store)
EM58_RECORD_STORE(psp_func_09D219D0)
#undef EM58_RECORD_STORE

// The record load: levels A and B from the record (a1), level B also into the GameState.
#define EM58_RECORD_LOAD(F)                                                                          \
  KIT_BODY(F) {                                                                                      \
    KIT_ENTER(F);                                                                                    \
    psp_store_u8(reg(R_A0) + EM58_MONSTER_STATE, psp_load_u8(reg(R_A1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_31));           \
    psp_store_u8(reg(R_A0) + EM58_MONSTER_EVENT_TALLY, psp_load_u8(reg(R_A1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_30));     \
    psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BYTE_911, psp_load_u8(reg(R_A1) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_30)); \
    KIT_RETURN();                                                                                    \
  }
// 0x09d219f0 em58_record_load: a0 = monster, a1 = record; and its copies at 0x09d21a10 and
// 0x09d21a30.
EM58_RECORD_LOAD(em58_record_load)
EM58_RECORD_LOAD(psp_func_09D21A10)
EM58_RECORD_LOAD(psp_func_09D21A30)
#undef EM58_RECORD_LOAD

// 0x09d21a50 em58_record_merge: a0 = monster, a1 = record. Raises levels A and B to the record's,
// publishes level B, and a record whose area slot names another area than the monster's clears
// level A and begins a new action. 16-byte frame: s0 +0 (the monster + 1936), s1 +4 (the monster),
// s2 +8 (the record, chosen here), ra +12. 0x09d21a80 and 0x09d21a98 are the joins after the two
// raises; 0x09d21adc is the shared release, entered with ra already reloaded.
KIT_ENTRIES(em58_record_merge, inner(0x09d21a80), inner(0x09d21a98), resume(0x09d21ac0), resume(0x09d21ad8),
            inner(0x09d21adc));
constexpr kit::frame_layout EM58_RECORD_MERGE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em58_record_merge) {
  KIT_BEGIN(em58_record_merge);
  KIT_FRAME_OPEN(EM58_RECORD_MERGE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM58_MONSTER_STATE);
  reg(R_S2) = reg(R_A1);
  if (psp_load_u8(reg(R_S0)) < psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_31)) {
    psp_store_u8(reg(R_S0), psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_31));
  }
  KIT_LABEL(0x09d21a80);
  if (kit::slt(kit::sext8(psp_load_u8(reg(R_S1) + EM58_MONSTER_EVENT_TALLY)),
               kit::sext8(psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_30)))) {
    psp_store_u8(reg(R_S1) + EM58_MONSTER_EVENT_TALLY, psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_30));
  }
  KIT_LABEL(0x09d21a98);
  psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BYTE_911, psp_load_u8(reg(R_S1) + EM58_MONSTER_EVENT_TALLY));
  reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_CLASS_BYTE_60) & AREA_SLOT_MASK;
  KIT_CALL(0x09d21ab8, eboot::game_state_byte_438032_get);
  // The area id comes back as a signed halfword against the unsigned one of the monster, so an id
  // with bit 15 set never matches.
  if (kit::sext16(reg(R_V0) & 0xFFFF) != psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA)) {
    psp_store_u8(reg(R_S0), 0);
    reg(R_A0) = reg(R_S1);
    KIT_CALL(0x09d21ad0, game_task::actor_begin_action);
  }
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d21adc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d21af0 em58_actor_destroy: a0 = the object or 0, a1 = the deletion flags (low halfword,
// signed: above 0 deletes); v0 = the object (0 for none). 16-byte frame: s0 (the flags) +4, s1
// (the object) +8, ra +12 (slots chosen here); 0x09d21b34 takes the object into v0 after the
// delete, 0x09d21b38 is the release.
constexpr kit::frame_layout EM58_ACTOR_DESTROY_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em58_actor_destroy, resume(0x09d21b20), resume(0x09d21b34), inner(0x09d21b38));
KIT_BODY(em58_actor_destroy) {
  KIT_BEGIN(em58_actor_destroy);
  KIT_FRAME_OPEN(EM58_ACTOR_DESTROY_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (reg(R_S1) == 0) goto result;
  psp_store_u32(reg(R_S1) + GAME_ACTOR_VTABLE, EM58_ACTOR_VTABLE);
  reg(R_A1) = 0;
  KIT_CALL(0x09d21b18, game_task::actor_base_destructor);
  if (kit::as_signed(kit::sext16(reg(R_S0) & 0xFFFF)) > 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL(0x09d21b2c, eboot::object_delete_noop);
  }
result:
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x09d21b38);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21b50 em58_empty_method
KIT_BODY(em58_empty_method) {
  KIT_ENTER(em58_empty_method);
  KIT_RETURN();
}

}  // namespace game::em58
