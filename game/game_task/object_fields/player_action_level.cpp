// The player character's action level (0 to 4), set every frame: a base from the argument and the
// action set, then lowered or raised by the handler of the player's kind from its action, motion,
// timers, flags and skills. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 LEVEL_HANDLER_COUNT = 11;
constexpr u32 ARGUMENT_LOW_BASE = 2;
constexpr u32 MOTION_1002 = 1002, MOTION_1003 = 1003, MOTION_1009 = 1009, MOTION_1010 = 1010;
constexpr f32 FRAME_MARK_SHORT = 24.0f, FRAME_MARK_LONG = 36.0f;

void set_level(u32 level) { psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_STATE_BYTE, level); }
// Level 4 for the argument 2, else 3.
void set_high_level() { set_level(reg(R_S0) == ARGUMENT_LOW_BASE ? 4 : 3); }

}  // namespace

// Asks actor_byte_pair_equals (player in s1, S, NUM); the statement that follows runs when the
// pair holds.
#define PAIR_HOLDS(N, S, NUM)                          \
  reg(R_A0) = reg(R_S1);                               \
  reg(R_A1) = (S);                                     \
  reg(R_A2) = (NUM);                                   \
  KIT_CALL_NOADDR(N, eboot::actor_byte_pair_equals);   \
  if (reg(R_V0) != 0)

// 0x09a70498 player_action_level_update: a0 = player, a1 = argument. The argument in s0, the player
// in s1. The handlers, reached through the kind's word of the table at 0x09c0c260, run in that
// frame and end at 0x09a7091c (ra reloaded), which runs into the shared exit 0x09a70920.
constexpr kit::frame_layout PLAYER_ACTION_LEVEL_UPDATE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(player_action_level_update, inner(0x09a70508), inner(0x09a7054c), inner(0x09a70614), inner(0x09a70640),
            inner(0x09a706f4), inner(0x09a70724), inner(0x09a70748), inner(0x09a70844), inner(0x09a70864),
            inner(0x09a7089c), inner(0x09a7091c), inner(0x09a70920));
KIT_BODY(player_action_level_update) {
  KIT_BEGIN(player_action_level_update);
  KIT_FRAME_OPEN(PLAYER_ACTION_LEVEL_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_PREVIOUS_STATE, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_STATE_BYTE));
  if (reg(R_S0) == ARGUMENT_LOW_BASE) {
    set_level(0);
  } else {
    set_level(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP) == 1 ? 2 : 1);
  }
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND) >= LEVEL_HANDLER_COUNT) goto done;
  KIT_JUMP(word(LEVEL_HANDLERS + 4 * psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND)));

  KIT_LABEL(0x09a70508);  // the skill-charge grade
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::player_skill_condition);
  if ((reg(R_V0) & 0xFF) >= 2) {
    set_level(4);
    goto done;
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::player_skill_condition);
  if ((reg(R_V0) & 0xFF) != 0) set_level(3);
  goto done;

  KIT_LABEL(0x09a7054c);  // low-level actions; the kind-1 equipment state
  PAIR_HOLDS(3, 1, 1) goto low_level;
  PAIR_HOLDS(4, 1, 2) goto low_level;
  PAIR_HOLDS(5, 1, 3) goto low_level;
  PAIR_HOLDS(6, 1, 6) goto low_level;
  PAIR_HOLDS(7, 1, 7) goto low_level;
  goto kind_1;
low_level:
  set_level(1);
kind_1:
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND) != 1) goto done;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(8, eboot::actor_halfword1260_check);
  if ((reg(R_V0) & 0xFF) == 1) set_high_level();
  goto done;

  KIT_LABEL(0x09a70614);  // the kind's own level query
  reg(R_A0) = reg(R_S1);
  KIT_CALL_TO_NOADDR(9, word(word(reg(R_S1)) + PLAYER_CHARACTER_VT_LEVEL_QUERY));
  if ((reg(R_V0) & 0xFF) >= 2) set_level(3);
  goto done;

  KIT_LABEL(0x09a70640);  // the raising pairs of set 1
  PAIR_HOLDS(10, 1, 3) goto raise;
  PAIR_HOLDS(11, 1, 14) goto raise;
  PAIR_HOLDS(12, 1, 4) goto raise;
  PAIR_HOLDS(13, 1, 15) goto raise;
  PAIR_HOLDS(14, 1, 5) goto raise;
  PAIR_HOLDS(15, 1, 16) goto raise;
  PAIR_HOLDS(16, 1, 6) goto raise;
  goto done;

  KIT_LABEL(0x09a706f4);  // motions 1009 and 1003 lower it to 0
  {
    const u32 motion = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID);
    if (motion == MOTION_1009 || motion == MOTION_1003) set_level(0);
  }
  goto done;

  KIT_LABEL(0x09a70724);  // action flag 0x10
  if ((word(reg(R_S1) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_LEVEL) != 0) set_level(3);
  goto done;

  KIT_LABEL(0x09a70748);  // the kind-7 timer and nine pairs, unless the base is 0
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_STATE_BYTE) == 0) goto done;
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_KIND7_SWITCH) != 0) goto raise;
  PAIR_HOLDS(17, 1, 7) goto raise;
  PAIR_HOLDS(18, 1, 28) goto raise;
  PAIR_HOLDS(19, 1, 30) goto raise;
  PAIR_HOLDS(20, 1, 8) goto raise;
  PAIR_HOLDS(21, 1, 9) goto raise;
  PAIR_HOLDS(22, 1, 27) goto raise;
  PAIR_HOLDS(23, 1, 10) goto raise;
  PAIR_HOLDS(24, 1, 15) goto raise;
  PAIR_HOLDS(25, 1, 23) goto raise;
  goto done;

  KIT_LABEL(0x09a70844);  // the action's frame check
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(26, eboot::actor_action_frame_check);
  if ((reg(R_V0) & 0xFF) != 0) set_level(3);
  goto done;

  KIT_LABEL(0x09a70864);  // ailment flag 0x10
  if ((word(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_LEVEL) != 0) set_high_level();
  goto done;

  KIT_LABEL(0x09a7089c);  // motions 1003, 1010 and 1002 against their frame marks
  {
    const u32 motion = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID);
    if (motion == MOTION_1003) {
      reg(R_A0) = reg(R_S1) + PLAYER_CHARACTER_ANIMATOR;
      reg(R_A1) = 0;
      guest_regs.f[12] = FRAME_MARK_SHORT;
      KIT_CALL_NOADDR(27, eboot::animation_frame_reached_test);
      set_level((reg(R_V0) & 0xFF) == 1 ? 0 : 1);
    } else if (motion == MOTION_1010 || motion == MOTION_1002) {
      reg(R_A0) = reg(R_S1) + PLAYER_CHARACTER_ANIMATOR;
      reg(R_A1) = 0;
      guest_regs.f[12] = FRAME_MARK_LONG;
      KIT_CALL_NOADDR(28, eboot::animation_frame_reached_test);
      set_level((reg(R_V0) & 0xFF) == 1 ? 1 : 0);
    }
  }
  goto done;

raise:
  set_level(3);
done:
  KIT_LABEL(0x09a7091c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a70920);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef PAIR_HOLDS

}  // namespace game::game_task
