// The two action dispatchers the em33 and em55 monster overlays share, apart from their addresses
// and callees: the top-level dispatcher (by the action set +664, through the overlay's table of
// eight case entries, each a call and a branch to the shared exit) and the dispatcher of action
// set 5 (by the action number +665: 0 and 1 have a handler). Both keep a 16-byte frame with ra at
// +12. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_actor.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task::monster_dispatch {

// The top-level dispatcher's close is split: the exit reloads ra, the release entry after it
// (which the head reaches with ra reloaded) frees the frame.
inline constexpr kit::frame_layout FRAME{16, {{R_RA, 12}}};
constexpr u32 SET_COUNT = 8;

inline u32 action_set(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_SET); }
inline u32 action_number(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER); }

}  // namespace game::game_task::monster_dispatch

// The top-level dispatcher's head: the frame, then the case entry of the set through TABLE (a1 =
// the table, as the guest leaves it); a set of 8 or more leaves through EXIT_RELEASE with ra
// reloaded.
#define MONSTER_ACTION_DISPATCH_HEAD(TABLE)                                                         \
  KIT_FRAME_OPEN(::game::game_task::monster_dispatch::FRAME);                                       \
  if (::game::game_task::monster_dispatch::action_set(::kit::reg(R_A0)) >=                          \
      ::game::game_task::monster_dispatch::SET_COUNT) {                                             \
    KIT_FRAME_RELOAD_RA();               \
    goto monster_dispatch_release;                                                                  \
  }                                                                                                 \
  ::kit::reg(R_A1) = (TABLE);                                                                       \
  KIT_JUMP(psp_load_u32(kit::add(::kit::reg(R_A1),                                                  \
                                 4 * ::game::game_task::monster_dispatch::action_set(::kit::reg(R_A0)))))

// A case entry: the set's routine with a0 = the actor, then the shared exit.
#define MONSTER_ACTION_DISPATCH_CASE(LABEL, N, ROUTINE) \
  KIT_LABEL(LABEL);                                     \
  KIT_CALL_NOADDR(N, ROUTINE);                          \
  goto monster_dispatch_exit

// The last case entry, whose call returns straight into the exit EXIT (= LABEL + 8), then the
// exit: ra reloaded, and at RELEASE the frame released and the return.
#define MONSTER_ACTION_DISPATCH_TAIL(LABEL, ROUTINE, RELEASE)                           \
  KIT_LABEL(LABEL);                                                                      \
  KIT_CALL(LABEL, ROUTINE);                                                              \
  monster_dispatch_exit:                                                               \
  KIT_FRAME_RELOAD_RA();    \
  monster_dispatch_release:                                                            \
  KIT_LABEL(RELEASE);                                                                  \
  KIT_FRAME_CLOSE_AFTER_RA(); \
  KIT_RETURN()

// The set-5 dispatcher F: number 1 runs HANDLER_1, number 0 HANDLER_0, any other nothing.
#define MONSTER_SET5_DISPATCH(F, HANDLER_0, HANDLER_1)                                   \
  KIT_BODY(F) {                                                                          \
    KIT_BEGIN(F);                                                                        \
    KIT_FRAME_OPEN(::game::game_task::monster_dispatch::FRAME);                          \
    if (::game::game_task::monster_dispatch::action_number(::kit::reg(R_A0)) == 1) {     \
      KIT_CALL_NOADDR(1, HANDLER_1);                                                     \
    } else if (::game::game_task::monster_dispatch::action_number(::kit::reg(R_A0)) == 0) { \
      KIT_CALL_NOADDR(2, HANDLER_0);                                                     \
    }                                                                                    \
    KIT_FRAME_RETURN();                                                                  \
    KIT_END();                                                                           \
  }
