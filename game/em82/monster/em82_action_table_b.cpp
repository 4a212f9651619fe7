// The em82 monster's action table B: the action number +665 picks one of 24 entries through the
// overlay's table, each of which calls its action handler inside the table's 16-byte frame and
// leaves through the shared exit. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em82.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em82/globals.h"

namespace game::em82 {

using kit::reg;

namespace {
constexpr u32 ACTION_COUNT = 25;
}  // namespace

// 0x09d25d08 em82_action_table_b: a0 the monster. 16-byte frame, ra +12. The entry of the action
// number (25 and up: nothing, through 0x09d25eb8 with ra reloaded); every entry leaves through
// 0x09d25eb4 em82_action_b_exit; the last runs into it.
KIT_ENTRIES(em82_action_table_b, inner(0x09d25d3c), inner(0x09d25d4c), inner(0x09d25d5c), inner(0x09d25d6c),
            inner(0x09d25d7c), inner(0x09d25d8c), inner(0x09d25d9c), inner(0x09d25dac), inner(0x09d25dbc),
            inner(0x09d25dcc), inner(0x09d25ddc), inner(0x09d25dec), inner(0x09d25dfc), inner(0x09d25e0c),
            inner(0x09d25e1c), inner(0x09d25e2c), inner(0x09d25e3c), inner(0x09d25e4c), inner(0x09d25e5c),
            inner(0x09d25e6c), inner(0x09d25e7c), inner(0x09d25e8c), inner(0x09d25e9c), inner(0x09d25eac),
            inner(0x09d25eb4), inner(0x09d25eb8));
constexpr kit::frame_layout EM82_ACTION_TABLE_B_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em82_action_table_b) {
  KIT_BEGIN(em82_action_table_b);
  KIT_FRAME_OPEN(EM82_ACTION_TABLE_B_FRAME);
  reg(R_V1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V1) >= ACTION_COUNT) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  KIT_JUMP(psp_load_u32(EM82_ACTION_TABLE_B + 4 * reg(R_V1)));
  KIT_LABEL(0x09d25d3c);
  KIT_CALL_NOADDR(1, em82_motion_60_action);
  goto exit;
  KIT_LABEL(0x09d25d4c);
  KIT_CALL_NOADDR(2, em82_motion_66_action);
  goto exit;
  KIT_LABEL(0x09d25d5c);
  KIT_CALL_NOADDR(3, em82_motion_63_action_a);
  goto exit;
  KIT_LABEL(0x09d25d6c);
  KIT_CALL_NOADDR(4, em82_motion_64_action);
  goto exit;
  KIT_LABEL(0x09d25d7c);
  KIT_CALL_NOADDR(5, em82_action_noop_a);
  goto exit;
  KIT_LABEL(0x09d25d8c);
  KIT_CALL_NOADDR(6, em82_timed_hold_action_a);
  goto exit;
  KIT_LABEL(0x09d25d9c);
  KIT_CALL_NOADDR(7, em82_timed_hold_action_b);
  goto exit;
  KIT_LABEL(0x09d25dac);
  KIT_CALL_NOADDR(8, em82_drop_action);
  goto exit;
  KIT_LABEL(0x09d25dbc);
  KIT_CALL_NOADDR(9, em82_fall_land_action);
  goto exit;
  KIT_LABEL(0x09d25dcc);
  KIT_CALL_NOADDR(10, em82_fall_land_steer_action);
  goto exit;
  KIT_LABEL(0x09d25ddc);
  KIT_CALL_NOADDR(11, em82_motion_61_action);
  goto exit;
  KIT_LABEL(0x09d25dec);
  KIT_CALL_NOADDR(12, em82_timed_motion_76_action);
  goto exit;
  KIT_LABEL(0x09d25dfc);
  KIT_CALL_NOADDR(13, em82_motion_95_handover_action);
  goto exit;
  KIT_LABEL(0x09d25e0c);
  KIT_CALL_NOADDR(14, em82_looped_motion_96_action_a);
  goto exit;
  KIT_LABEL(0x09d25e1c);
  KIT_CALL_NOADDR(15, em82_timed_motion_97_action);
  goto exit;
  KIT_LABEL(0x09d25e2c);
  KIT_CALL_NOADDR(16, em82_action_noop_b);
  goto exit;
  KIT_LABEL(0x09d25e3c);
  KIT_CALL_NOADDR(17, em82_looped_motion_96_action_b);
  goto exit;
  KIT_LABEL(0x09d25e4c);
  KIT_CALL_NOADDR(18, em82_motion_98_handover_action_a);
  goto exit;
  KIT_LABEL(0x09d25e5c);
  KIT_CALL_NOADDR(19, em82_motion_98_handover_action_b);
  goto exit;
  KIT_LABEL(0x09d25e6c);
  KIT_CALL_NOADDR(20, em82_motion_63_action_b);
  goto exit;
  KIT_LABEL(0x09d25e7c);
  KIT_CALL_NOADDR(21, em82_three_motion_emit_action);
  goto exit;
  KIT_LABEL(0x09d25e8c);
  KIT_CALL_NOADDR(22, em82_timed_motion_97_emit_action);
  goto exit;
  KIT_LABEL(0x09d25e9c);
  KIT_CALL_NOADDR(23, em82_looped_motion_96_action_c);
  goto exit;
  KIT_LABEL(0x09d25eac);
  KIT_CALL(0x09d25eac, em82_motion_60_76_action);
exit:
  KIT_FRAME_RELOAD_RA();
release:
  KIT_LABEL(0x09d25eb8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
