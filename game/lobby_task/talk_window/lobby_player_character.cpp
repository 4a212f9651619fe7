// The lobby's own player-character class: its constructor over the main executable's player
// character, and its destructor, which first tells the managed objects the character owns that
// their owner is gone. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/lobby_task/lobby_player_character.h"

namespace game::lobby_task {

using kit::reg;

// 0x09aa9218 lobby_player_character_construct: a0 the zero-filled block; the base class, then this
// class's virtual table; v0 = the object. 16-byte frame (ours): s0 the object +0, ra +4.
constexpr kit::frame_layout FRAME_OF_LOBBY_PLAYER_CHARACTER_CONSTRUCT{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(lobby_player_character_construct) {
  KIT_BEGIN(lobby_player_character_construct);
  KIT_FRAME_OPEN(FRAME_OF_LOBBY_PLAYER_CHARACTER_CONSTRUCT);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::object_state_block_init);
  psp_store_u32(reg(R_S0), LOBBY_PLAYER_CHARACTER_VTABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa9250 lobby_player_character_destruct: a0 the object (0: nothing, v0 = 0), a1 the delete
// flag (low 16 bits signed, above 0 deletes). Marks the owner gone on every managed object the
// character owns, destroys the base without deleting, deletes on request; v0 = the object.
// 16-byte frame (ours): s0 the object +0, s1 the delete flag +4, ra +8. The walk (0x09aa92ac)
// keeps the object it looks at in v1.
constexpr kit::frame_layout FRAME_OF_LOBBY_PLAYER_CHARACTER_DESTRUCT{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(lobby_player_character_destruct, inner(0x09aa92ac), inner(0x09aa92d4), inner(0x09aa92d8),
            inner(0x09aa92f4), inner(0x09aa92f8));
KIT_BODY(lobby_player_character_destruct) {
  KIT_BEGIN(lobby_player_character_destruct);
  KIT_FRAME_OPEN(FRAME_OF_LOBBY_PLAYER_CHARACTER_DESTRUCT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) == 0) goto result;
  psp_store_u32(reg(R_S0), LOBBY_PLAYER_CHARACTER_VTABLE);
  reg(R_V1) = 0;
  if (psp_load_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_COUNT) != 0) {
    reg(R_V1) = psp_load_u32(psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_TAIL);
  }
  KIT_LABEL(0x09aa92ac);  // the walk from the tail through the links to older objects
  while (reg(R_V1) != 0) {
    const u32 owner = psp_load_u32(reg(R_V1) + MANAGED_OBJECT_OWNER);
    if (owner != 0 && owner == reg(R_S0)) {
      psp_store_u32(reg(R_V1) + MANAGED_OBJECT_FLAGS,
                    psp_load_u32(reg(R_V1) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_OWNER_GONE);
    }
    reg(R_V1) = psp_load_u32(reg(R_V1) + MANAGED_OBJECT_PREV);
  }
  KIT_LABEL(0x09aa92d4);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09aa92d8);  // a0 the object: the base destroyed, then the delete on request
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::object_state_block_destruct);
  if (kit::as_signed(kit::sext16(reg(R_S1) & 0xFFFF)) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::object_delete_nop);
  }
result:
  KIT_LABEL(0x09aa92f4);
  reg(R_V0) = reg(R_S0);
  KIT_LABEL(0x09aa92f8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
