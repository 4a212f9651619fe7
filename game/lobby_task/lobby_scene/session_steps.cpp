// The lobby's network-session step sequences (one step a frame: start session operations, wait for
// the operation word to clear, play a cue), the per-frame check that lets a session event interrupt
// the scene, and the local flag that stands in for the session state outside network play.
// Game thread only; the session operations complete outside these routines.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/net_session.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_status_record.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 NETWORK_PLAY = 0x1;      // of WORK_AREA_FLAGS
constexpr u32 EVENT_BIT = 0x1;         // of NET_SESSION_EVENTS
constexpr u32 EVENT_INTERRUPT = 0x400;
constexpr u32 EVENT_INTERRUPT_B = 0x200;
constexpr u32 STATE_CLOSING = 5;       // NET_SESSION_CURRENT_STATE
constexpr u32 INTERRUPT_MODE = 17;
constexpr u32 CUE_BANK = 3;
constexpr u32 CUE_START = 31;
constexpr u32 CUE_DONE = 30;
constexpr u32 SEQUENCE_A_STEPS = 7;
constexpr u32 RUNNING = 2;

u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
bool network_play() {
  return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NETWORK_PLAY) != 0;
}
bool session_idle() { return psp_load_u32(session() + NET_SESSION_REQUESTS) == 0; }

// The step counter of the running sequence, read as the guest's signed byte.
u32 step_of(u32 ctx) { return kit::sext8(psp_load_u8(ctx + LOBBY_CONTEXT_SESSION_STEP)); }
void step_to(u32 ctx, u32 step) { psp_store_u8(ctx + LOBBY_CONTEXT_SESSION_STEP, step & 0xFF); }
void step_on(u32 ctx) { step_to(ctx, kit::add(psp_load_u8(ctx + LOBBY_CONTEXT_SESSION_STEP), 1)); }

// Arguments of a cue: sound_effect_request(SoundManager, bank 3, id, 0, 0, 0, 0, 0, stack 0).
void cue_args(u32 id) {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = CUE_BANK;
  reg(R_A2) = id;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP), 0);
}

// voice_query_positive(SoundManager, 3, 0, 0): 0 once the cue has ended.
void voice_args() {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = CUE_BANK;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}

}  // namespace

// 0x09a7bf30 lobby_local_flag_set
KIT_BODY(lobby_local_flag_set) {
  KIT_ENTER(lobby_local_flag_set);
  if (!network_play()) psp_store_u8(reg(R_A0) + LOBBY_CONTEXT_LOCAL_FLAG, 1);
  KIT_RETURN();
}

// 0x09a7bf70 lobby_local_flag_clear
KIT_BODY(lobby_local_flag_clear) {
  KIT_ENTER(lobby_local_flag_clear);
  if (!network_play()) psp_store_u8(reg(R_A0) + LOBBY_CONTEXT_LOCAL_FLAG, 0);
  KIT_RETURN();
}

// 0x09a7bfa8 lobby_flag_or_mode_3to5: in network play whether the session state is 3, 4 or 5,
// else whether the local flag is set.
KIT_BODY(lobby_flag_or_mode_3to5) {
  KIT_ENTER(lobby_flag_or_mode_3to5);
  if (network_play()) {
    const u32 state = psp_load_u8(session() + NET_SESSION_CURRENT_STATE);
    reg(R_V0) = (state >= 3 && state <= 5) ? 1 : 0;
  } else {
    reg(R_V0) = psp_load_u8(reg(R_A0) + LOBBY_CONTEXT_LOCAL_FLAG) != 0 ? 1 : 0;
  }
  KIT_RETURN();
}

// 0x09a7c028 session_sequence_a: request 0x800, wait, request 0x2000, wait, request 0x4000, wait,
// cue, wait for the cue; the case of a step comes from SESSION_SEQUENCE_A_CASES. 32-byte frame:
// s0 (the LobbyContext) at +16, ra at +20 (the offsets are ours); the cue's stack argument at sp+0.
constexpr kit::frame_layout SESSION_SEQUENCE_A_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_ENTRIES(session_sequence_a, inner(0x09a7c064), inner(0x09a7c080), inner(0x09a7c0a0),
            inner(0x09a7c0bc), inner(0x09a7c0dc), inner(0x09a7c0f8), inner(0x09a7c14c),
            inner(0x09a7c178), inner(0x09a7c17c));
KIT_BODY(session_sequence_a) {
  KIT_BEGIN(session_sequence_a);
  KIT_FRAME_OPEN(SESSION_SEQUENCE_A_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = step_of(reg(R_S0));
  if (reg(R_A1) < SEQUENCE_A_STEPS) KIT_JUMP(psp_load_u32(SESSION_SEQUENCE_A_CASES + 4 * reg(R_A1)));
  goto running;

  KIT_LABEL(0x09a7c064);  // request 0x800
  reg(R_A0) = session();
  KIT_CALL_NOADDR(1, eboot::session_request_800);
  step_on(reg(R_S0));
  goto running;

  KIT_LABEL(0x09a7c080);  // wait, then request 0x2000 in the same frame
  if (!session_idle()) goto running;
  step_on(reg(R_S0));
  KIT_LABEL(0x09a7c0a0);
  reg(R_A0) = session();
  KIT_CALL_NOADDR(2, eboot::session_request_2000);
  step_on(reg(R_S0));
  goto running;

  KIT_LABEL(0x09a7c0bc);  // wait, then request 0x4000 in the same frame
  if (!session_idle()) goto running;
  step_on(reg(R_S0));
  KIT_LABEL(0x09a7c0dc);
  reg(R_A0) = session();
  KIT_CALL_NOADDR(3, eboot::session_request_4000);
  step_on(reg(R_S0));
  goto running;

  KIT_LABEL(0x09a7c0f8);  // wait, then the cue
  if (!session_idle()) goto running;
  cue_args(CUE_START);
  KIT_CALL_NOADDR(4, eboot::sound_effect_request);
  step_on(reg(R_S0));
  goto running;

  KIT_LABEL(0x09a7c14c);  // wait for the cue to end
  voice_args();
  KIT_CALL_NOADDR(5, eboot::voice_query_positive);
  if (reg(R_V0) != 0) goto running;
  step_to(reg(R_S0), 0);
  reg(R_V0) = 0;
  goto done;

running:
  KIT_LABEL(0x09a7c178);
  reg(R_V0) = RUNNING;
done:
  KIT_LABEL(0x09a7c17c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7c190 session_sequence_b: request 0x800 marked as a wait, then the done cue. 32-byte frame:
// s0 at +16, ra at +20 (ours); the cue's stack argument at sp+0.
constexpr kit::frame_layout SESSION_SEQUENCE_B_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(session_sequence_b) {
  KIT_BEGIN(session_sequence_b);
  KIT_FRAME_OPEN(SESSION_SEQUENCE_B_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = RUNNING;
  if (step_of(reg(R_S0)) == 0) {
    reg(R_A0) = session();
    psp_store_u32(reg(R_A0) + NET_SESSION_EVENTS, psp_load_u32(reg(R_A0) + NET_SESSION_EVENTS) & ~EVENT_BIT);
    KIT_CALL_NOADDR(1, eboot::session_request_800);
    psp_store_u8(reg(R_S0) + LOBBY_CONTEXT_SESSION_BUSY, 1);
    step_on(reg(R_S0));
    reg(R_V0) = RUNNING;
  } else if (step_of(reg(R_S0)) == 1 && session_idle()) {
    psp_store_u8(reg(R_S0) + LOBBY_CONTEXT_SESSION_BUSY, 0);
    step_to(reg(R_S0), 0);
    cue_args(CUE_DONE);
    KIT_CALL_NOADDR(2, eboot::sound_effect_request);
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7c270 session_sequence_c: request 0x4000, wait, cue, wait for the cue. 32-byte frame: s0
// at +16, ra at +20 (ours); the cue's stack argument at sp+0.
constexpr kit::frame_layout SESSION_SEQUENCE_C_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(session_sequence_c) {
  KIT_BEGIN(session_sequence_c);
  KIT_FRAME_OPEN(SESSION_SEQUENCE_C_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = RUNNING;
  if (step_of(reg(R_S0)) == 0) {
    reg(R_A0) = session();
    KIT_CALL_NOADDR(1, eboot::session_request_4000);
    step_on(reg(R_S0));
    reg(R_V0) = RUNNING;
  } else if (step_of(reg(R_S0)) == 1) {
    if (session_idle()) {
      cue_args(CUE_START);
      KIT_CALL_NOADDR(2, eboot::sound_effect_request);
      step_on(reg(R_S0));
    }
    reg(R_V0) = RUNNING;
  } else if (step_of(reg(R_S0)) == 2) {
    voice_args();
    KIT_CALL_NOADDR(3, eboot::voice_query_positive);
    if (reg(R_V0) == 0) {
      step_to(reg(R_S0), 0);
      reg(R_V0) = 0;
    } else {
      reg(R_V0) = RUNNING;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7c350 session_sequence_d: request 0x1000 marked as a wait; at its end 1 when the session's
// outcome byte is 0 (success), else 0. 16-byte frame: s0 at +0, ra at +4 (ours).
constexpr kit::frame_layout SESSION_SEQUENCE_D_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(session_sequence_d) {
  KIT_BEGIN(session_sequence_d);
  KIT_FRAME_OPEN(SESSION_SEQUENCE_D_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = RUNNING;
  if (step_of(reg(R_S0)) == 0) {
    reg(R_A0) = session();
    KIT_CALL_NOADDR(1, eboot::session_request_1000);
    psp_store_u8(reg(R_S0) + LOBBY_CONTEXT_SESSION_BUSY, 1);
    step_on(reg(R_S0));
    reg(R_V0) = RUNNING;
  } else if (step_of(reg(R_S0)) == 1 && session_idle()) {
    psp_store_u8(reg(R_S0) + LOBBY_CONTEXT_SESSION_BUSY, 0);
    step_to(reg(R_S0), 0);
    reg(R_V0) = psp_load_u8(session() + NET_SESSION_RESULT) == 0 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7c408 session_member_byte86: byte +86 of the session's record for the lobby state (no test
// for a missing record). 16-byte frame, ra at +0 (ours).
constexpr kit::frame_layout FRAME_OF_SESSION_MEMBER_BYTE86{16, {{R_RA, 0}}};
KIT_BODY(session_member_byte86) {
  KIT_BEGIN(session_member_byte86);
  KIT_FRAME_OPEN(FRAME_OF_SESSION_MEMBER_BYTE86);
  KIT_CALL_NOADDR(1, eboot::net_lobby_state_get);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = session();
  KIT_CALL_NOADDR(2, eboot::net_state_byte4824_call);
  reg(R_V0) = psp_load_u8(reg(R_V0) + NET_STATUS_RECORD_MEMBERS);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7c440 lobby_session_interrupt_check: 1 when a pending session interrupt switched the scene
// to mode 17, else 0.
KIT_BODY(lobby_session_interrupt_check) {
  KIT_ENTER(lobby_session_interrupt_check);
  reg(R_V0) = 0;
  if (network_play() && psp_load_u8(reg(R_A0) + LOBBY_CONTEXT_SESSION_BUSY) == 0) {
    const u32 net = session();
    if (psp_load_u8(net + NET_SESSION_CURRENT_STATE) != STATE_CLOSING &&
        (psp_load_u32(net + NET_SESSION_EVENTS) & EVENT_INTERRUPT) != 0) {
      psp_store_u32(net + NET_SESSION_EVENTS, psp_load_u32(net + NET_SESSION_EVENTS) & ~EVENT_INTERRUPT);
      psp_store_u32(net + NET_SESSION_EVENTS, psp_load_u32(net + NET_SESSION_EVENTS) & ~EVENT_INTERRUPT_B);
      psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_MODE, INTERRUPT_MODE);
      reg(R_V0) = 1;
    }
  }
  KIT_RETURN();
}

}  // namespace game::lobby_task
