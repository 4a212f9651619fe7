// The action script's repeat loop: 36/0 opens it with a pass count, 36/1 jumps back while passes
// remain, 37 ends the running loop at its next 36/1. One loop per actor, in +1272 and +1355.
// Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game_records/eboot/game_actor.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 OP_REPEAT = 36;
constexpr u32 REPEAT_START = 0, REPEAT_END = 1, REPEAT_SKIP_MARK = 2;
constexpr u32 SKIP_MARK_SLOT = 0;  // frame word: the pass-over stopped at a 36/2

s32 passes(u32 actor) { return kit::as_signed(kit::sext8(psp_load_u8(actor + GAME_ACTOR_LOOP_PASSES))); }
bool is_repeat(u32 p, u32 sub) { return psp_load_u8(p) == OP_REPEAT && psp_load_u8(p + 1) == sub; }

}  // namespace

// Command 36: a0 = actor, a1 = the sub-code; v0 = the next position. The frame holds the
// pass-over's marker flag at +0; the actor in s0, the position in a1.
// 0x09abf6c0 action_repeat
constexpr kit::frame_layout ACTION_REPEAT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(action_repeat, inner(0x09abf70c), inner(0x09abf780), inner(0x09abf79c), inner(0x09abf7a0));
KIT_BODY(action_repeat) {
  KIT_BEGIN(action_repeat);
  KIT_FRAME_OPEN(ACTION_REPEAT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  if (kit::reg(R_V1) == REPEAT_END) goto loop_end;
  if (kit::reg(R_V1) != REPEAT_START) {
    kit::reg(R_A1) = kit::reg(R_A1) + 1;
    goto tail;
  }
  psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_LOOP_PASSES, psp_load_u8(kit::reg(R_A1) + 1));
  kit::reg(R_A1) = kit::reg(R_A1) + 2;
  psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_LOOP_START, kit::reg(R_A1));
  if (passes(kit::reg(R_S0)) >= 1) goto tail;
  KIT_LABEL(0x09abf70c);  // a count below 1: past the body
  // The game's scan stops only at a 36/2, which loops are not written with: it would search
  // without end. This one also stops at the loop's own 36/1 (nested loops are passed whole by
  // the helper) and at the script's end, and steps past any other 36 marker.
  for (;;) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A2) = OP_REPEAT;
    kit::reg(R_A3) = REPEAT_END;
    KIT_CALL_NOADDR(1, actor_logic_helper);
    kit::reg(R_A1) = kit::reg(R_V0);
    if (psp_load_u8(kit::reg(R_A1)) == SCRIPT_OP_END) goto reload;
    const bool skip_mark = is_repeat(kit::reg(R_A1), REPEAT_SKIP_MARK);
    psp_store_u32(kit::reg(R_SP) + SKIP_MARK_SLOT, skip_mark ? 1 : 0);
    if (skip_mark || is_repeat(kit::reg(R_A1), REPEAT_END)) break;
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(2, actor_logic_switch);
    kit::reg(R_A1) = kit::reg(R_V0);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(3, actor_logic_switch);
  kit::reg(R_A1) = kit::reg(R_V0);
  if (psp_load_u32(kit::reg(R_SP) + SKIP_MARK_SLOT) != 0 && is_repeat(kit::reg(R_A1), REPEAT_END)) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(4, actor_logic_switch);
    kit::reg(R_A1) = kit::reg(R_V0);
  }
  goto reload;
loop_end:
  KIT_LABEL(0x09abf780);  // 36/1: count the pass, back to the start while passes remain
  psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_LOOP_PASSES, kit::sub(psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_LOOP_PASSES), 1));
  kit::reg(R_A1) = passes(kit::reg(R_S0)) > 0 ? psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_LOOP_START)
                                              : kit::reg(R_A1) + 1;
reload:
  KIT_LABEL(0x09abf79c);
  KIT_FRAME_RELOAD_RA();
tail:
  KIT_LABEL(0x09abf7a0);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// Command 37: a0 = actor, a1 = the next position, returned. A leaf.
// 0x09abf7b0 action_repeat_stop
KIT_BODY(action_repeat_stop) {
  KIT_ENTER(action_repeat_stop);
  psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_LOOP_PASSES, 0);
  kit::reg(R_V0) = kit::reg(R_A1);
  KIT_RETURN();
}

}  // namespace game::game_task
