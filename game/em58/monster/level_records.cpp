// The em58 monster's two levels (A at +1936, B at +1937) in its network records: the test of
// level A, the stores into a record and the loads from one, and an empty method.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/em58.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/game_task/actor_sync_message.h"

namespace game::em58 {

using kit::reg;

namespace {

constexpr u32 REPORT_INTERVAL = 150;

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

// 0x09d21b50 em58_empty_method
KIT_BODY(em58_empty_method) {
  KIT_ENTER(em58_empty_method);
  KIT_RETURN();
}

}  // namespace game::em58
