// The runner of the player character's action group 2: the per-run clears of the record, then
// a jump by the action number through the 40-word table in the overlay's data to a case entry
// that calls the action's handler (with a variant in a1 for the handlers that take one). Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 GROUP2_COUNT = 40;
constexpr u32 MAIN_CLEARED_PER_RUN = 0x2 | 0x200;  // in PLAYER_CHARACTER_MAIN_FLAGS
constexpr u32 FLAG_CLEARED_PER_RUN = 0x80000;      // of the ModelObject flag set
constexpr u32 ATTACH_JOINT_MODE = 4;

}  // namespace

// A case entry: a0 = the character (s0), the handler, then the shared return.
#define GROUP2_CASE(ENTRY, N, HANDLER) \
  KIT_LABEL(ENTRY);                    \
  reg(R_A0) = reg(R_S0);               \
  KIT_CALL_NOADDR(N, HANDLER);         \
  goto shared_return
// The same with the handler's variant in a1.
#define GROUP2_CASE_WITH(ENTRY, N, HANDLER, VARIANT) \
  KIT_LABEL(ENTRY);                                  \
  reg(R_A0) = reg(R_S0);                             \
  reg(R_A1) = (VARIANT);                             \
  KIT_CALL_NOADDR(N, HANDLER);                       \
  goto shared_return

// 0x09a8ccc0 action_group2_dispatch: a0 = the character. S0 (the character, which the cases rely
// on). The cases (entered only through the table) leave through 0x09a8d05c (ra reloaded), which
// falls into the frame release 0x09a8d060; numbers of 40 and above take the default 0x09a8d04c, the
// stance with blend 4.
constexpr kit::frame_layout ACTION_GROUP2_DISPATCH_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(action_group2_dispatch,
            inner(0x09a8cd60), inner(0x09a8cd70), inner(0x09a8cd84), inner(0x09a8cd94), inner(0x09a8cda8),
            inner(0x09a8cdb8), inner(0x09a8cdc8), inner(0x09a8cdd8), inner(0x09a8cdec), inner(0x09a8cdfc),
            inner(0x09a8ce10), inner(0x09a8ce24), inner(0x09a8ce34), inner(0x09a8ce48), inner(0x09a8ce5c),
            inner(0x09a8ce70), inner(0x09a8ce84), inner(0x09a8ce98), inner(0x09a8ceac), inner(0x09a8cec0),
            inner(0x09a8ced0), inner(0x09a8cee0), inner(0x09a8cef0), inner(0x09a8cf04), inner(0x09a8cf14),
            inner(0x09a8cf28), inner(0x09a8cf3c), inner(0x09a8cf50), inner(0x09a8cf64), inner(0x09a8cf74),
            inner(0x09a8cf88), inner(0x09a8cf9c), inner(0x09a8cfac), inner(0x09a8cfbc), inner(0x09a8cfd0),
            inner(0x09a8cfe4), inner(0x09a8cff8), inner(0x09a8d00c), inner(0x09a8d020), inner(0x09a8d034),
            inner(0x09a8d04c), resume(0x09a8d05c), inner(0x09a8d060));
KIT_BODY(action_group2_dispatch) {
  KIT_BEGIN(action_group2_dispatch);
  KIT_FRAME_OPEN(ACTION_GROUP2_DISPATCH_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, object_reset_1556);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~MAIN_CLEARED_PER_RUN);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_NO_START_MENU, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FLAG_CLEARED_PER_RUN;
  KIT_CALL_NOADDR(2, eboot::actor_flags_clear);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) != PLAYER_CHARACTER_KIND_KEEPS_1650) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_KIND_TIMER, 0);
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST) != 0) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = ATTACH_JOINT_MODE;
    KIT_CALL_NOADDR(3, game_sub::managed_object_attach_joint);
  }
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER);
  if (reg(R_V1) >= GROUP2_COUNT) goto fallback;
  KIT_JUMP(psp_load_u32(GROUP2_TABLE + 4 * reg(R_V1)));
  GROUP2_CASE(0x09a8cd60, 4, two_stage_motion_action_a);
  GROUP2_CASE_WITH(0x09a8cd70, 5, slide_back_action, 0);
  GROUP2_CASE(0x09a8cd84, 6, leap_action_a);
  GROUP2_CASE_WITH(0x09a8cd94, 7, kind_motion_hold_action, 0);
  GROUP2_CASE(0x09a8cda8, 8, spawn_pulse_motion_action);
  GROUP2_CASE(0x09a8cdb8, 9, leap_action_b);
  GROUP2_CASE(0x09a8cdc8, 10, two_stage_motion_action_b);
  GROUP2_CASE_WITH(0x09a8cdd8, 11, leap_action_c, 0);
  GROUP2_CASE(0x09a8cdec, 12, psp_func_09A8EDB0);
  GROUP2_CASE_WITH(0x09a8cdfc, 13, psp_func_09A8EED0, 0);
  GROUP2_CASE_WITH(0x09a8ce10, 14, slide_back_action, 1);
  GROUP2_CASE(0x09a8ce24, 15, psp_func_09A8F138);
  GROUP2_CASE_WITH(0x09a8ce34, 16, kind_motion_hold_action, 1);
  GROUP2_CASE_WITH(0x09a8ce48, 17, psp_func_09A8EED0, 1);
  GROUP2_CASE_WITH(0x09a8ce5c, 18, leap_action_c, 1);
  GROUP2_CASE_WITH(0x09a8ce70, 19, psp_func_09A8F258, 0);
  GROUP2_CASE_WITH(0x09a8ce84, 20, psp_func_09A8F500, 4);
  GROUP2_CASE_WITH(0x09a8ce98, 21, psp_func_09A8F500, 3);
  GROUP2_CASE_WITH(0x09a8ceac, 22, psp_func_09A8F500, 2);
  GROUP2_CASE(0x09a8cec0, 23, psp_func_09A8F620);
  GROUP2_CASE(0x09a8ced0, 24, psp_func_09A8F7F0);
  GROUP2_CASE(0x09a8cee0, 25, psp_func_09A8F890);
  GROUP2_CASE_WITH(0x09a8cef0, 26, psp_func_09A8FAF0, 0);
  GROUP2_CASE(0x09a8cf04, 27, psp_func_09A8FE98);
  GROUP2_CASE_WITH(0x09a8cf14, 28, psp_func_09A8FAF0, 1);
  GROUP2_CASE_WITH(0x09a8cf28, 29, psp_func_09A8F500, 1);
  GROUP2_CASE_WITH(0x09a8cf3c, 30, psp_func_09A8F258, 1);
  GROUP2_CASE_WITH(0x09a8cf50, 31, psp_func_09A8FF88, 0);
  GROUP2_CASE(0x09a8cf64, 32, psp_func_09A90090);
  GROUP2_CASE_WITH(0x09a8cf74, 33, psp_func_09A90138, 0);
  GROUP2_CASE_WITH(0x09a8cf88, 34, psp_func_09A8FF88, 1);
  GROUP2_CASE(0x09a8cf9c, 35, psp_func_09A90208);
  GROUP2_CASE(0x09a8cfac, 36, psp_func_09A90348);
  GROUP2_CASE_WITH(0x09a8cfbc, 37, psp_func_09A904F0, 0);
  GROUP2_CASE_WITH(0x09a8cfd0, 38, psp_func_09A907F0, 0);
  GROUP2_CASE_WITH(0x09a8cfe4, 39, psp_func_09A907F0, 1);
  GROUP2_CASE_WITH(0x09a8cff8, 40, psp_func_09A904F0, 1);
  GROUP2_CASE_WITH(0x09a8d00c, 41, psp_func_09A90138, 1);
  GROUP2_CASE_WITH(0x09a8d020, 42, kind_motion_hold_action, 2);
  GROUP2_CASE_WITH(0x09a8d034, 43, leap_action_c, 2);
fallback:;
  KIT_LABEL(0x09a8d04c);  // action_group2_default
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 4;
  reg(R_A3) = 0;
  KIT_CALL(0x09a8d054, cx_object_update);
shared_return:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a8d060);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
