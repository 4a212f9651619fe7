// The item uses that put an object into the world (an object of the resident overlay in front
// of the user, or a task object of a kind the item chooses), and the per-player use counter. Run
// on every machine for every player's use; only the local player's pouch gives the item up.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_sync.h"
#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

// Both spawners' frame (the guest gives no slots): ra at 12, s0 (the user) at 8.
constexpr u32 SPAWN_FRAME = 16;
constexpr u32 SPAWN_RA = 12;
constexpr u32 SPAWN_S0 = 8;

constexpr u32 PLACED_OBJECT_KIND = 3;
constexpr u32 SAVE_LIST_LARGER_KIND = 8;
constexpr u32 PLACED_TASK_OBJECT_KIND = 4;

constexpr u32 ITEM_NO_OBJECT = 1260;

// The variant of the placed object of items 43 to 46 (not in item order).
u32 placed_variant(u32 item) { return item == 43 ? 0 : item == 44 ? 1 : item == 45 ? 3 : 2; }

}  // namespace

// 0x09aa95d0 item_use_spawn_kind_object: items 43-46 place an object of the resident overlay in
// front of the user; 80, 84, 85, 88 and 89 make a class-38 task object (kinds 22, 4 or 16, 16,
// 20 or 24, 24; the larger with save-list entry 8). Other items do nothing.
constexpr kit::frame_layout ITEM_USE_SPAWN_KIND_OBJECT_FRAME{SPAWN_FRAME, {{R_RA, SPAWN_RA}, {R_S0, SPAWN_S0}}};
KIT_ENTRIES(item_use_spawn_kind_object);
KIT_BODY(item_use_spawn_kind_object) {
  KIT_BEGIN(item_use_spawn_kind_object);
  KIT_FRAME_OPEN(ITEM_USE_SPAWN_KIND_OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE);
  if (reg(R_V1) >= 43 && reg(R_V1) <= 46) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = PLACED_OBJECT_KIND;
    reg(R_A2) = placed_variant(reg(R_V1));
    KIT_CALL_NOADDR(1, game_sub::spawn_class0c_in_front_of_actor);
  } else if (reg(R_V1) == 80 || reg(R_V1) == 85 || reg(R_V1) == 89) {
    reg(R_A2) = reg(R_V1) == 80 ? 22 : reg(R_V1) == 85 ? 16 : 24;
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, spawn_task_object_38_static);
  } else if (reg(R_V1) == 84 || reg(R_V1) == 88) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SAVE_LIST_LARGER_KIND;
    KIT_CALL_NOADDR(3, eboot::player_save_list_contains);
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE) == 84) {
      reg(R_A2) = reg(R_V0) != 0 ? 16 : 4;
    } else {
      reg(R_A2) = reg(R_V0) != 0 ? 24 : 20;
    }
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(4, spawn_task_object_38_static);
  } else {
    goto leave;
  }
  ITEM_USE_COUNT_AND_CONSUME(5)
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa97d8 item_use_count: the use counter of the character's player, its PlayerRecord byte
// POINT_SERIAL (GameState +59 + 140 x index), wrapping at 8 bits.
KIT_BODY(item_use_count) {
  KIT_ENTER(item_use_count);
  const u32 counter = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_RECORDS +
                      PLAYER_RECORD_SIZE * psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_PLAYER_INDEX) +
                      PLAYER_RECORD_POINT_SERIAL;
  psp_store_u8(counter, (psp_load_u8(counter) + 1) & 0xFF);
  KIT_RETURN();
}

// 0x09aa9f68 item_use_spawn_task_object: items 78 and 871 make the class-15 task object, 79 and
// 868 the placed item object of kind 4 at the user; 1260 and other items do nothing.
constexpr kit::frame_layout ITEM_USE_SPAWN_TASK_OBJECT_FRAME{SPAWN_FRAME, {{R_RA, SPAWN_RA}, {R_S0, SPAWN_S0}}};
KIT_ENTRIES(item_use_spawn_task_object);
KIT_BODY(item_use_spawn_task_object) {
  KIT_BEGIN(item_use_spawn_task_object);
  KIT_FRAME_OPEN(ITEM_USE_SPAWN_TASK_OBJECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE);
  if (reg(R_V1) == ITEM_NO_OBJECT) goto leave;
  if (reg(R_V1) == 78 || reg(R_V1) == 871) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(1, spawn_task_object_15);
  } else if (reg(R_V1) == 79 || reg(R_V1) == 868) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_A3) = PLACED_TASK_OBJECT_KIND;
    reg(R_T0) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_AREA);
    KIT_CALL_NOADDR(2, spawn_item_task_object);
  } else {
    goto leave;
  }
  ITEM_USE_COUNT_AND_CONSUME(3)
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
