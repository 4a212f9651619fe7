// The village characters' class, LobbyCharacter: its constructor over the zeroed block the
// character creators take from the game heap, and its destructor, which marks the managed
// objects the character still owns. Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/model_object.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

namespace game::lobby_task {
namespace {

constexpr u8 LIFE_CONSTRUCTED = 2;  // the ModelObject base leaves 3

}  // namespace

// 0x09ab82b0 lobby_character_construct: a0 = the zeroed block; v0 = a0.
constexpr kit::frame_layout FRAME_OF_LOBBY_CHARACTER_CONSTRUCT{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_character_construct) {
  KIT_BEGIN(lobby_character_construct);
  KIT_FRAME_OPEN(FRAME_OF_LOBBY_CHARACTER_CONSTRUCT);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::model_object_construct);
  psp_store_u32(reg(R_S0), LOBBY_CHARACTER_CLASS_TABLE);
  psp_store_u8(reg(R_S0) + MODEL_OBJECT_LIFE, LIFE_CONSTRUCTED);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab82f0 lobby_character_destruct: a0 = the object or 0, a1 = flags (signed halfword);
// v0 = a0. s0 = the object, s1 = the flags; v1 walks the managed objects from the newest.
constexpr kit::frame_layout FRAME_OF_LOBBY_CHARACTER_DESTRUCT{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(lobby_character_destruct, inner(0x09ab834c), inner(0x09ab8374), inner(0x09ab8378), inner(0x09ab8394),
            inner(0x09ab8398));
KIT_BODY(lobby_character_destruct) {
  KIT_BEGIN(lobby_character_destruct);
  KIT_FRAME_OPEN(FRAME_OF_LOBBY_CHARACTER_DESTRUCT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) == 0) goto result;
  psp_store_u32(reg(R_S0), LOBBY_CHARACTER_CLASS_TABLE);
  reg(R_V0) = psp_load_u32(OBJECT_MANAGER_PTR);
  if (psp_load_u32(reg(R_V0) + OBJECT_MANAGER_COUNT) == 0) goto walk_done;
  reg(R_V1) = psp_load_u32(reg(R_V0) + OBJECT_MANAGER_TAIL);
  KIT_LABEL(0x09ab834c);  // the walk's head: v1 = the node or 0
walk:
  if (reg(R_V1) != 0) {
    if (psp_load_u32(reg(R_V1) + MANAGED_OBJECT_OWNER) == reg(R_S0)) {
      psp_store_u32(reg(R_V1) + MANAGED_OBJECT_FLAGS,
                    psp_load_u32(reg(R_V1) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_OWNER_GONE);
    }
    reg(R_V1) = psp_load_u32(reg(R_V1) + MANAGED_OBJECT_PREV);
    goto walk;
  }
  KIT_LABEL(0x09ab8374);  // end of the walk
walk_done:
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09ab8378);  // the base destruction and the optional release
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::model_object_destruct);
  if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL(0x09ab838c, eboot::object_release_noop);  // resumes at 0x09ab8394, v0 = the object
  }
result:
  reg(R_V0) = reg(R_S0);
  KIT_LABEL(0x09ab8398);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
