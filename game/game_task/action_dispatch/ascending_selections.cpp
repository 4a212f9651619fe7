// Multi-way selections of the action script whose branch values are in ascending order: by the
// actor's kind (112), by its byte +1349 (29) and by its signed halfword +1198 (39). Runs on the
// game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/selection_block.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

constexpr u32 OP_SELECT_KIND = 112, OP_SELECT_1349 = 29, OP_SELECT_1198 = 39;

s32 kind_key(u32 actor) { return kit::as_signed(psp_load_u8(actor + GAME_ACTOR_KIND_BYTE)); }
s32 byte_1349_key(u32 actor) { return kit::as_signed(psp_load_u8(actor + GAME_ACTOR_REQUEST_CODE)); }
s32 halfword_1198_key(u32 actor) { return kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_SIZE_VARIANT))); }

}  // namespace

// Every handler: a0 = actor, a1 = the sub-code; v0 = the next position.
// 0x09abfbf0 action_select_by_kind
KIT_ENTRIES(action_select_by_kind, inner(0x09abfc54), inner(0x09abfc98), inner(0x09abfd08), inner(0x09abfd20),
            inner(0x09abfd24), inner(0x09abfd70), inner(0x09abfd74));
KIT_BODY(action_select_by_kind) {
  KIT_BEGIN(action_select_by_kind);
  SELECT_ASCENDING_HANDLER(OP_SELECT_KIND, kind_key(kit::reg(R_S2)), 0x09abfc54, 0x09abfc98, 0x09abfd08, 0x09abfd20,
                           0x09abfd24, 0x09abfd70, 0x09abfd74);
}

// 0x09abee68 action_select_by_byte_1349
KIT_ENTRIES(action_select_by_byte_1349, inner(0x09abeecc), inner(0x09abef10), inner(0x09abef80), inner(0x09abef98),
            inner(0x09abef9c), inner(0x09abefe8), inner(0x09abefec));
KIT_BODY(action_select_by_byte_1349) {
  KIT_BEGIN(action_select_by_byte_1349);
  SELECT_ASCENDING_HANDLER(OP_SELECT_1349, byte_1349_key(kit::reg(R_S2)), 0x09abeecc, 0x09abef10, 0x09abef80,
                           0x09abef98, 0x09abef9c, 0x09abefe8, 0x09abefec);
}

// 0x09abb088 action_select_by_halfword_1198
KIT_ENTRIES(action_select_by_halfword_1198, inner(0x09abb0ec), inner(0x09abb130), inner(0x09abb1a0), inner(0x09abb1b8),
            inner(0x09abb1bc), inner(0x09abb208), inner(0x09abb20c));
KIT_BODY(action_select_by_halfword_1198) {
  KIT_BEGIN(action_select_by_halfword_1198);
  SELECT_ASCENDING_HANDLER(OP_SELECT_1198, halfword_1198_key(kit::reg(R_S2)), 0x09abb0ec, 0x09abb130, 0x09abb1a0,
                           0x09abb1b8, 0x09abb1bc, 0x09abb208, 0x09abb20c);
}

}  // namespace game::game_task
