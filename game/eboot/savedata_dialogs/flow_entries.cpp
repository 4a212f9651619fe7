// Small routines and entries the savedata flows share: the clearing of the FileSystem's request
// word and the release of the savedata buffers.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {
constexpr u32 SAVE_BUFFERS_ID = 25;                // resource registry id of the SaveManager's buffers

}  // namespace

// 0x088b97a0 state_word_168712_clear: a0 the object holding the request block. Disarms it and
// clears its request bits; the words after them are left.
KIT_BODY(state_word_168712_clear) {
  KIT_ENTER(state_word_168712_clear);
  psp_store_u8(reg(R_A0) + FILE_SYSTEM_LOADING_SCREEN_ENABLE, 0);
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_LOADING_SCREEN_FLAGS, 0);
  KIT_RETURN();
}

// 0x088ba860 resource_free_by_block: frees every block of the SaveManager's buffers.
KIT_BODY(resource_free_by_block) {
  KIT_ENTER(resource_free_by_block);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = SAVE_BUFFERS_ID;
  KIT_TAIL(res_registry_free_id);
}

}  // namespace game::eboot
