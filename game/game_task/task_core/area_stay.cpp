// The routines that bracket the task's stay in an area: set-up after the area's data is loaded,
// teardown when it is left, and the check for an exit zone under the local player.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// Fields of the local player read by the exit-zone check.
constexpr u32 PLAYER_ACTION_BLOCKS = 4;

}  // namespace

// 0x09a62e70 area_enter_setup: a0 = GameTask (not read), a1 = area id. The area id in s0.
constexpr kit::frame_layout AREA_ENTER_SETUP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(area_enter_setup) {
  KIT_BEGIN(area_enter_setup);
  KIT_FRAME_OPEN(AREA_ENTER_SETUP_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::play_status_area_reset);
  reg(R_A0) = word(CAMERA_PTR);
  KIT_CALL_NOADDR(2, eboot::camera_area_reset);
  reg(R_A0) = word(LIGHT_SET_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::model_halfword348_set);
  reg(R_A0) = word(word(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
  KIT_CALL_NOADDR(4, eboot::stage_area_setup);
  reg(R_A0) = word(word(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
  KIT_CALL_TO_NOADDR(5, word(word(reg(R_A0)) + AREA_OBJECT_VT_AREA_LOADED));
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(6, eboot::play_status_area_finish);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a62ef0 area_leave_teardown: a0 = GameTask. GameTask in s0. Re-entering the same area keeps
// the area manager's data.
constexpr kit::frame_layout AREA_LEAVE_TEARDOWN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(area_leave_teardown) {
  KIT_BEGIN(area_leave_teardown);
  KIT_FRAME_OPEN(AREA_LEAVE_TEARDOWN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = word(TASK_OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, task_objects_destroy_all);
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::play_status_area_release);
  reg(R_A0) = word(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(3, eboot::area_call_pair_a);
  if ((word(reg(R_S0) + GAME_TASK_REQUESTS) & GAME_TASK_REQUEST_SAME_AREA) == 0) {
    reg(R_A0) = word(AREA_MANAGER_PTR);
    KIT_CALL_NOADDR(4, eboot::area_manager_clear);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a631a8 player_exit_zone_check: a0 = GameTask; v0 = 1 when the local player stands in one of
// the area's zones (kept in GameTask +0x4C), else 0. The player in s1, GameTask in s0.
constexpr kit::frame_layout PLAYER_EXIT_ZONE_CHECK_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(player_exit_zone_check) {
  KIT_BEGIN(player_exit_zone_check);
  KIT_FRAME_OPEN(PLAYER_EXIT_ZONE_CHECK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if ((word(word(GAME_STATE_PTR) + GAME_STATE_FLAGS) & GAME_STATE_NO_ZONE_CHECK) == 0) {
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    reg(R_S1) = reg(R_V0);
    if (reg(R_S1) != 0) {
      bool blocked = kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH))) <= 0 ||
                     psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP) == PLAYER_ACTION_BLOCKS;
      if (!blocked) {
        reg(R_A0) = word(GAME_STATE_PTR);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(2, eboot::byte46_kind_switch);
        blocked = (reg(R_V0) & 0xFF) == 1;
      }
      if (blocked) {
        if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_START_MODE) == 1) psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_START_MODE, 0);
        reg(R_V0) = 0;
      } else if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_START_MODE) != 0 || psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_START_DELAY) != 0) {
        reg(R_V0) = 0;
      } else {
        reg(R_A0) = word(AREA_MANAGER_PTR);
        reg(R_A1) = reg(R_S1) + PLAYER_CHARACTER_POSITION_QUAD;
        KIT_CALL_NOADDR(3, eboot::area_zone_at_point);
        psp_store_u32(reg(R_S0) + GAME_TASK_ZONE, reg(R_V0));
        reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
      }
    } else {
      reg(R_V0) = 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
