// Two summaries of the player character's state for other code: a code from four state fields,
// and the re-check of the use flag +5064 against its restrictions. Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/object_fields/pc_state_common.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/task_object.h"

namespace game::game_task {

using kit::reg;

namespace {

constexpr u32 CODE_BUSY = 0xFFFFFFFF;    // -1
constexpr u32 CODE_LINKED = 0xFFFFFFFE;  // -2
constexpr u32 BUSY_GROUP_FIRST = 2;      // the action groups 2, 3 and 4
constexpr u32 BUSY_GROUP_LAST = 4;

// The guest gives no slots: ra at 4, s0 at 0.
constexpr u32 USE_FRAME = 16;
constexpr u32 USE_RA = 4;
constexpr u32 USE_S0 = 0;

constexpr u32 TIED_CLASS = 9;
constexpr u32 TIED_SUBTYPE = 56;
constexpr u32 RECORD_FLAG_4 = 0x4;  // in COMPANION_CHARACTER_ABILITY_FLAGS_HI
constexpr u32 RECORD_FLAG_8 = 0x8;
constexpr u32 STATUS_16 = 16;        // status mask bits of the restrictions
constexpr u32 STATUS_512 = 512;
constexpr u32 STATUS_4096 = 4096;
constexpr u32 COUNT_LIMIT = 31;

bool sel_in(u32 sel, u32 first, u32 last) { return sel >= first && sel <= last; }
u32 sel_of(u32 pc) { return psp_load_u16(pc + GAME_ACTOR_LAST_HIT_TYPE); }
void withdraw(u32 pc) { psp_store_u8(pc + COMPANION_CHARACTER_REQUEST_33, 0); }

}  // namespace

// 0x09a878e8 player_state_code_get: -1 busy, -2 linked, else 1 when +5630 is set, 0 when not.
KIT_BODY(player_state_code_get) {
  KIT_ENTER(player_state_code_get);
  const u32 pc = reg(R_A0);
  const u32 group = psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP);
  if (psp_load_u8(pc + PLAYER_CHARACTER_FALL_STATE) != 0 || sel_in(group, BUSY_GROUP_FIRST, BUSY_GROUP_LAST)) {
    reg(R_V0) = CODE_BUSY;
  } else if (psp_load_u8(pc + PLAYER_CHARACTER_BYTE_1016) != 0) {
    reg(R_V0) = CODE_LINKED;
  } else {
    reg(R_V0) = psp_load_u16(pc + COMPANION_CHARACTER_SEQUENCE_FLAG) != 0 ? 1 : 0;
  }
  KIT_RETURN();
}

// One restriction that asks the status mask: the flag test, then the condition on the character.
#define USE_FLAG_STATUS_RULE(N, MASK, CONDITION) \
  reg(R_A0) = reg(R_S0);                         \
  reg(R_A1) = (MASK);                            \
  KIT_CALL_NOADDR(N, eboot::object_flag_word_test); \
  if (reg(R_V0) == 1 && (CONDITION)) withdraw(reg(R_S0))

// 0x09a87930 player_use_flag_update: every restriction is tested, in order, whether or not an
// earlier one has withdrawn the flag already; v0 = +5064 afterwards.
constexpr kit::frame_layout PLAYER_USE_FLAG_UPDATE_FRAME{USE_FRAME, {{R_RA, USE_RA}, {R_S0, USE_S0}}};
KIT_ENTRIES(player_use_flag_update);
KIT_BODY(player_use_flag_update) {
  KIT_BEGIN(player_use_flag_update);
  KIT_FRAME_OPEN(PLAYER_USE_FLAG_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 pc = reg(R_S0);
    const u32 sel = sel_of(pc);
    if (kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_PENDING_DAMAGE))) < 0) withdraw(pc);
    if (sel == 11 || sel == 14 || sel == 15 || sel == 16 || sel == 21) withdraw(pc);
    if ((psp_load_u8(pc + PLAYER_CHARACTER_IMPACT_BITS) & PLAYER_CHARACTER_BYTE_974_RESTRICT) != 0) withdraw(pc);
    const u32 tied = psp_load_u32(pc + MODEL_OBJECT_WORD752);
    if (tied != 0 && psp_load_u8(tied + TASK_OBJECT_CLASS_CODE) == TIED_CLASS &&
        psp_load_u8(tied + TASK_OBJECT_KIND) == TIED_SUBTYPE && psp_load_u32(tied + TASK_OBJECT_OWNER) == pc) {
      withdraw(pc);
    }
    reg(R_A0) = pc;
    reg(R_A1) = psp_load_u16(pc + PLAYER_CHARACTER_YAW);
    reg(R_A2) = psp_load_u16(pc + PLAYER_CHARACTER_STATE_DIRECTION);
  }
  KIT_CALL_NOADDR(1, angle_diff_outside_70);
  if (reg(R_V0) == 0) withdraw(reg(R_S0));
  {
    const u32 pc = reg(R_S0);
    const u32 sel = sel_of(pc);
    const bool sel_5_6 = sel == 5 || sel == 6;
    if (psp_load_u8(pc + PLAYER_CHARACTER_FALL_STATE) == 1 && sel_5_6) withdraw(pc);
    if ((psp_load_u32(pc + COMPANION_CHARACTER_ABILITY_FLAGS_HI) & RECORD_FLAG_4) != 0 && sel_5_6) withdraw(pc);
  }
  USE_FLAG_STATUS_RULE(2, STATUS_16, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATUS_BYTES_A + 4) != 0 && sel_of(reg(R_S0)) == 6);
  USE_FLAG_STATUS_RULE(3, STATUS_16, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATUS_BYTES_A + 4) >= 2 && sel_of(reg(R_S0)) == 5);
  USE_FLAG_STATUS_RULE(4, STATUS_16, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATUS_BYTES_A + 4) >= 3 && sel_of(reg(R_S0)) == 7);
  if ((psp_load_u32(reg(R_S0) + COMPANION_CHARACTER_ABILITY_FLAGS_HI) & RECORD_FLAG_8) != 0 && sel_in(sel_of(reg(R_S0)), 22, 30)) {
    withdraw(reg(R_S0));
  }
  USE_FLAG_STATUS_RULE(5, STATUS_512, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATUS_BYTES_A + 11) != 0 && sel_in(sel_of(reg(R_S0)), 22, 25));
  USE_FLAG_STATUS_RULE(6, STATUS_512, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATUS_BYTES_A + 11) >= 2 && sel_in(sel_of(reg(R_S0)), 26, 30));
  USE_FLAG_STATUS_RULE(7, STATUS_4096, sel_of(reg(R_S0)) == 19 || sel_of(reg(R_S0)) == 20);
  {
    const u32 pc = reg(R_S0);
    if (psp_load_u8(pc + COMPANION_CHARACTER_REQUEST_33) == 1) {
      const bool reached = psp_load_u16(pc + PLAYER_CHARACTER_STATE_LEVEL) >= COUNT_LIMIT;
      if (reached) withdraw(pc);
      psp_store_u8(pc + COMPANION_CHARACTER_REQUEST_30, reached ? 1 : 0);
    }
    reg(R_V0) = psp_load_u8(pc + COMPANION_CHARACTER_REQUEST_33);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef USE_FLAG_STATUS_RULE

}  // namespace game::game_task
