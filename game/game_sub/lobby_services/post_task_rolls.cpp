// The rolls that follow a finished game task: progress flags, the pick block, the draw records
// and the flagged record. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// The progress flags a finished task clears, in order.
constexpr u32 CLEARED_FLAGS[] = {64, 65, 97, 61};
// The entries (lobby and arcade tasks) after which the flagged record is not rolled.
constexpr u32 UNROLLED_ENTRIES[] = {1001, 1002, 1003, 1101, 1102, 1103, 2001, 2002, 2003,
                                    2101, 2102, 2103, 3001, 3002, 3003, 3004, 3005, 3101,
                                    3102, 10101, 10102, 10103, 10201, 10202, 10301};

bool rolled_entry(u32 entry) {
  for (const u32 e : UNROLLED_ENTRIES)
    if (e == entry) return false;
  return true;
}

}  // namespace

// 0x09c28be8 post_task_rolls: a0 the LobbyCheckService. After a game task: four progress flags
// cleared, the pick block rerolled, the draw records filled and, unless the finished entry is
// one of the listed ones, the flagged record rolled. 16-byte frame: s0 (the service) +4, s1 (the
// flag) +8, ra +12.
constexpr kit::frame_layout POST_TASK_ROLLS_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(post_task_rolls) {
  KIT_BEGIN(post_task_rolls);
  KIT_FRAME_OPEN(POST_TASK_ROLLS_FRAME);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < 4; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = CLEARED_FLAGS[reg(R_S1)];
    KIT_CALL_NOADDR(1, eboot::progress_flag_clear);
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::save_random_tables_init);
  KIT_CALL_NOADDR(3, draw_records_fill);
  if (rolled_entry(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, flagged_record_roll);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
