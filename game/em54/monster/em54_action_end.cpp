// The em54 action end: the follow-up action of an ended action, chosen by the selector +640,
// the action pair, the status and the motion code of layer 0, requested through the actor's
// action-request method (virtual +136, mode 0). Guest code: only with the CPU token.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em54.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em54/globals.h"

namespace game::em54 {

namespace {

constexpr u32 FRAME = 16, RA_SLOT = 12;
constexpr u32 LIST_END = 0xFFFF;
constexpr u32 SETTLE_GROUP = 0, SETTLE_NUMBER = 23;
constexpr u32 IDLE_GROUP = 0, IDLE_NUMBER = 1;

inline u32 request_method(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }

}  // namespace

// The action-request method with (a0, GROUP, NUMBER, mode 0).
#define EM54_REQUEST_ARGS(GROUP, NUMBER) \
  kit::reg(R_A1) = (GROUP);              \
  kit::reg(R_A2) = (NUMBER);             \
  kit::reg(R_A3) = 0

// 0x09d210d8 em54_action_end: a0 the actor (a1, a2 not read). Selector 1: (0, 2); selector 2:
// (2, 2); else (0, 23) after a motion of the settle list with the status clear, unless the
// action is (0, 23) itself, and (0, 1) otherwise; every request but (0, 23) sets +1205 first.
// The list search keeps the entry in t0, the motion code in t1, the pointer in t2 and the end
// marker in t3; the request at 0x09d211a8 takes "listed" in a2.
KIT_ENTRIES(em54_action_end, inner(0x09d2118c), inner(0x09d211a8), inner(0x09d211e8), inner(0x09d211ec),
            inner(0x09d211f8));
constexpr kit::frame_layout EM54_ACTION_END_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em54_action_end) {
  KIT_BEGIN(em54_action_end);
action_end_start:
  KIT_FRAME_OPEN(EM54_ACTION_END_FRAME);
  if (psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_GROUND) == 1) {
    psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
    EM54_REQUEST_ARGS(0, 2);
    KIT_CALL_TO_NOADDR(1, request_method(kit::reg(R_A0)));
    goto action_end_finish;
  }
  if (psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_GROUND) == 2) {
    psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
    EM54_REQUEST_ARGS(2, 2);
    KIT_CALL_TO_NOADDR(2, request_method(kit::reg(R_A0)));
    goto action_end_finish;
  }
  kit::reg(R_A2) = 0;
  if (psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_SET) == SETTLE_GROUP &&
      psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER) == SETTLE_NUMBER) {
    goto action_end_request;
  }
  if (psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_STATUS) != 0) goto action_end_request;
  kit::reg(R_T2) = EM54_SETTLE_MOTION_CODES;
  kit::reg(R_T0) = psp_load_u16(kit::reg(R_T2));
  kit::reg(R_T3) = LIST_END;
  if (kit::reg(R_T0) == kit::reg(R_T3)) goto action_end_request;
  kit::reg(R_T1) = psp_load_u16(kit::reg(R_A0) + GAME_ACTOR_MOTION_ID);
  for (;;) {
    KIT_LABEL(0x09d2118c);  // the search's loop head
    if (kit::reg(R_T0) == kit::reg(R_T1)) {
      kit::reg(R_A2) = 1;
      break;
    }
    kit::reg(R_T2) = kit::add(kit::reg(R_T2), 2);
    kit::reg(R_T0) = psp_load_u16(kit::reg(R_T2));
    if (kit::reg(R_T0) == kit::reg(R_T3)) {
      kit::reg(R_A2) = 0;
      break;
    }
  }
action_end_request:
  KIT_LABEL(0x09d211a8);  // the request, entered by jump with this frame in place
  if (kit::reg(R_A2) != 0) {
    EM54_REQUEST_ARGS(SETTLE_GROUP, SETTLE_NUMBER);
    KIT_CALL_TO_NOADDR(3, request_method(kit::reg(R_A0)));
    goto action_end_finish;
  }
  psp_store_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  EM54_REQUEST_ARGS(IDLE_GROUP, IDLE_NUMBER);
  KIT_CALL_TO(0x09d211e0, request_method(kit::reg(R_A0)));  // resumes at the finish 0x09d211e8
action_end_finish:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d211ec);  // the return other routines end through
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_LABEL(0x09d211f8);  // the second entry the handlers call: straight into the routine
  goto action_end_start;
  KIT_END();
}

}  // namespace game::em54
