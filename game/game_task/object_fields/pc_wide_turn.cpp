// The player character's wide-turn condition (reached through a pointer in the game's data) and
// its angle test. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

s32 half(u32 address) { return kit::as_signed(kit::sext16(psp_load_u16(address))); }

constexpr s32 COUNTER_NEEDED = 75;
constexpr u32 SKILL_TURN_GUARD = 44;      // needed while a bit of 0xC0 of +974 is set
constexpr u32 SKILL_TURN_FREE = 45;
constexpr u32 TURN_FLAG_MASK = 0x8000;
constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 NEAR_LOW = 3642;            // 20.0 degrees
constexpr u32 NEAR_HIGH = 29127;          // 160.0 degrees

}  // namespace

// 0x09a6ca50 angle_diff_outside_70: a1, a2 = angles (low halves); v0 = 1 when they differ by
// more than about 70 degrees either way, else 0.
KIT_BODY(angle_diff_outside_70) {
  KIT_ENTER(angle_diff_outside_70);
  const u32 d = (kit::add(kit::sub(reg(R_A1), reg(R_A2)) & 0xFFFF, QUARTER_TURN)) & 0xFFFF;
  reg(R_V0) = (d < NEAR_LOW || d >= NEAR_HIGH) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a6c868 pc_wide_turn_test: a0 = character; v0 = 1 when it may react to a wanted direction far
// from its facing, else 0 (at the first failing test). The character in s0, the free-turn mark in
// s1.
constexpr kit::frame_layout PC_WIDE_TURN_TEST_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(pc_wide_turn_test) {
  KIT_BEGIN(pc_wide_turn_test);
  KIT_FRAME_OPEN(PC_WIDE_TURN_TEST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (half(reg(R_S0) + PLAYER_CHARACTER_PENDING_DAMAGE) >= 0 && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STATE_NUMBER) != 14 &&
      psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STATE_NUMBER) != 15 && half(reg(R_S0) + PLAYER_CHARACTER_COUNTER) >= COUNTER_NEEDED) {
    reg(R_V0) = 1;
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_IMPACT_BITS) & 0xC0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = SKILL_TURN_GUARD;
      KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
      reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
    }
    if (reg(R_V0) != 0) {
      reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
      if (reg(R_V1) == 1) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(2, eboot::actor_halfword1260_kind_test);
        reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
      } else {
        reg(R_V0) = (reg(R_V1) == 0 || reg(R_V1) == 3 || reg(R_V1) == 4 || reg(R_V1) == 9) ? 1 : 0;
      }
    }
    if (reg(R_V0) != 0 && (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0 &&
        psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) < 2) {
      reg(R_S1) = 0;
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = SKILL_TURN_FREE;
      KIT_CALL_NOADDR(3, eboot::player_skill_list_contains);
      if ((reg(R_V0) & 0xFF) != 1) {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(4, eboot::actor_halfword1260_kind_test);
      }
      if ((reg(R_V0) & 0xFF) == 1 && (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_BIT_20) != 0) reg(R_S1) = 1;
      reg(R_V0) = 1;
      if (reg(R_S1) == 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = TURN_FLAG_MASK;
        KIT_CALL_NOADDR(5, eboot::actor_flag_mask_test);
        reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
      }
      if (reg(R_V0) != 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_YAW);
        reg(R_A2) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STATE_DIRECTION);
        KIT_CALL_NOADDR(6, angle_diff_outside_70);
        reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
      }
    } else {
      reg(R_V0) = 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
