// A network slot's HTTP steps: the set-up steps 0 to 3 (scheme, template, connection, request
// with its headers and redirect callback), the redirect callback, the sending step 4 and the
// receiving step 5 with their worker threads, and step 6. The steps run on the thread that
// updates the window list, one pass per call and never waiting; the workers are guest threads
// of their own that write only the buffer, RECEIVED and (under the network lock) DONE_BYTES.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/network_slots/net_slot_steps.h"
#include "game/kit/split_frame_close.h"
#include "game_records/download_task/dl_content_kind.h"
#include "game_records/download_task/dl_net_slot.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

constexpr u32 SCHEME_HTTP = 2;
constexpr u32 SCHEME_HTTPS = 3;
constexpr u32 METHOD_GET = 1;
constexpr u32 METHOD_POST = 2;
constexpr u32 TIME_OUT_US = 120000000;
constexpr u32 CONNECT_REFUSED = 0x80431062;
constexpr u32 WORKER_PRIORITY = 32;
constexpr u32 WORKER_STACK = 0x2C00;
constexpr u32 FIRST_COUNTDOWN = 7200;
constexpr u32 PROGRESS_COUNTDOWN = 3600;
constexpr u32 END_CHECK_DELAY_US = 2000;
constexpr u32 THREAD_UNKNOWN = 0x800201A2;
constexpr u32 THREAD_NOT_ENDED = 0x800201A4;
constexpr u32 ERR_NETWORK = 0x80431063;
constexpr u32 ERR_NETWORK_DOWN = 0x80010004;
constexpr u32 ERR_TIMED_OUT = 0x80431068;
constexpr u32 ERR_SSL = 0x80431075;
constexpr u32 ERR_RESOLVER_FIRST = 0x80410401;
constexpr u32 ERR_RESOLVER_LAST = 0x804104FF;
constexpr u32 READ_PIECE = 1024;
constexpr u32 STATUS_OK = 200;
constexpr u32 ABORTED_CODE = 9;
constexpr u32 ABORTED_CLASS = 6;

// The receiving step's frame.
constexpr u32 RECV_FRAME = 176;
constexpr u32 RECV_SLOT = 28;
constexpr u32 RECV_LENGTH = 32;
constexpr u32 RECV_KINDS = 44;
constexpr u32 RECV_HEADER = 140;
constexpr u32 RECV_HEADER_LENGTH = 156;
constexpr u32 RECV_LEFT = 160;
constexpr u32 RECV_POS = 164;
constexpr u32 RECV_RESULT = 168;
constexpr u32 RECV_INDEX = 172;
constexpr u32 KIND_TABLE_BYTES = 96;
constexpr u32 HEADER_RECORD_BYTES = 20;

u32 s8_of(u32 address) { return kit::sext8(psp_load_u8(address)); }

void fail(u32 slot, u32 code, u32 cls) {
  psp_store_u8(slot + DL_NET_SLOT_OUTCOME, code);
  psp_store_u32(slot + DL_NET_SLOT_DETAIL, cls);
  psp_store_u8(slot + DL_NET_SLOT_STEP, STEP_FAIL);
}

void advance(u32 slot) {
  psp_store_u8(slot + DL_NET_SLOT_STEP, kit::add(psp_load_u8(slot + DL_NET_SLOT_STEP), 1));
  psp_store_u8(slot + DL_NET_SLOT_SUBSTEP, 0);
}

// An abort asked by the owner ends the step before any firmware call.
bool aborted(u32 slot) {
  if (psp_load_u8(slot + DL_NET_SLOT_ABORT) == 0) return false;
  fail(slot, ABORTED_CODE, ABORTED_CLASS);
  return true;
}

void wait_state(u32 slot, u32 substep) {
  psp_store_u8(slot + DL_NET_SLOT_SUBSTEP, substep);
  psp_store_u16(slot + DL_NET_SLOT_COUNTDOWN, 0);
}

bool negative(u32 x) { return kit::slt(x, 0) != 0; }

}  // namespace

// The frames of the set-up steps: 16 bytes, s0 (the slot) at +0, ra at +12.
constexpr kit::frame_layout STEP_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};

// 0x09a69df8 dl_req_step_scheme: step 0, the URL's scheme checked and the ids set to none.
KIT_ENTRIES(dl_req_step_scheme);
KIT_BODY(dl_req_step_scheme) {
  KIT_BEGIN(dl_req_step_scheme);
  KIT_FRAME_OPEN(STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (aborted(reg(R_S0))) goto leave;
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_ADDRESS);
  KIT_CALL_NOADDR(1, dl_keyword_lookup);
  if (reg(R_V0) == SCHEME_HTTPS) {
    psp_store_u8(reg(R_S0) + DL_NET_SLOT_REQUESTED, 1);
  } else if (reg(R_V0) == SCHEME_HTTP) {
    psp_store_u8(reg(R_S0) + DL_NET_SLOT_REQUESTED, 0);
  } else {
    fail(reg(R_S0), 1, 1);
    goto leave;
  }
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_TEMPLATE_ID, 0xFFFFFFFFu);
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_CONNECTION_ID, 0xFFFFFFFFu);
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID, 0xFFFFFFFFu);
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_THREAD_ID, 0xFFFFFFFFu);
  advance(reg(R_S0));
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a69ec8 dl_req_step_template: step 1, the request template without cookies, cache or
// authentication.
KIT_ENTRIES(dl_req_step_template);
KIT_BODY(dl_req_step_template) {
  KIT_BEGIN(dl_req_step_template);
  KIT_FRAME_OPEN(STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (aborted(reg(R_S0))) goto leave;
  reg(R_A0) = DL_HTTP_AGENT;
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  KIT_IMPORT_NOADDR(1, sceHttpCreateTemplate);
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_TEMPLATE_ID, reg(R_V0));
  if (negative(reg(R_V0))) {
    fail(reg(R_S0), 1, 1);
    goto leave;
  }
  reg(R_A0) = reg(R_V0);
  KIT_IMPORT_NOADDR(2, sceHttpDisableCookie);
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_TEMPLATE_ID);
  KIT_IMPORT_NOADDR(3, sceHttpDisableCache);
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_TEMPLATE_ID);
  KIT_IMPORT_NOADDR(4, sceHttpDisableAuth);
  advance(reg(R_S0));
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a69f70 dl_req_step_connection: step 2, the connection and its three time-outs.
KIT_ENTRIES(dl_req_step_connection);
KIT_BODY(dl_req_step_connection) {
  KIT_BEGIN(dl_req_step_connection);
  KIT_FRAME_OPEN(STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (aborted(reg(R_S0))) goto leave;
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_TEMPLATE_ID);
  reg(R_A1) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_ADDRESS);
  reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(1, sceHttpCreateConnectionWithURL);
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_CONNECTION_ID, reg(R_V0));
  if (negative(reg(R_V0))) {
    if (reg(R_V0) == CONNECT_REFUSED) {
      fail(reg(R_S0), 4, 4);
    } else {
      fail(reg(R_S0), 1, 1);
    }
    goto leave;
  }
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = TIME_OUT_US;
  KIT_IMPORT_NOADDR(2, sceHttpSetConnectTimeOut);
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_CONNECTION_ID);
  reg(R_A1) = TIME_OUT_US;
  KIT_IMPORT_NOADDR(3, sceHttpSetSendTimeOut);
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_CONNECTION_ID);
  reg(R_A1) = TIME_OUT_US;
  KIT_IMPORT_NOADDR(4, sceHttpSetRecvTimeOut);
  advance(reg(R_S0));
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6a048 dl_req_redirect_cb: a3 the new location, t0 the address of the slot's SELF -> 0.
// The location is resolved against the last redirect's URL, or the request's own. 272-byte
// frame: the 256-byte buffer at +0, s0 (the slot) at +256, ra at +268.
constexpr kit::frame_layout DL_REQ_REDIRECT_CB_FRAME{272, {{R_RA, 268}, {R_S0, 256}}};
KIT_ENTRIES(dl_req_redirect_cb);
KIT_BODY(dl_req_redirect_cb) {
  KIT_BEGIN(dl_req_redirect_cb);
  KIT_FRAME_OPEN(DL_REQ_REDIRECT_CB_FRAME);
  reg(R_S0) = psp_load_u32(reg(R_T0));
  reg(R_A1) = reg(R_A3);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, dl_strcpy255);
  reg(R_A0) = psp_load_u8(reg(R_S0) + DL_NET_SLOT_FINAL_ADDRESS) != 0 ? reg(R_S0) + DL_NET_SLOT_FINAL_ADDRESS
                                                                     : psp_load_u32(reg(R_S0) + DL_NET_SLOT_ADDRESS);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(2, dl_url_resolve);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = DL_REDIRECT_FALLBACK_URL;
    KIT_CALL_NOADDR(3, dl_strcpy255);
  }
  reg(R_A0) = reg(R_S0) + DL_NET_SLOT_FINAL_ADDRESS;
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(4, dl_strcpy255);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// An extra header (a1 name, a2 value) added to the slot's request; a refusal fails the step.
#define ADD_HEADER(N, NAME, VALUE)                                   \
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID);      \
  reg(R_A1) = (NAME);                                                \
  reg(R_A2) = (VALUE);                                               \
  reg(R_A3) = 0;                                                     \
  KIT_IMPORT_NOADDR(N, sceHttpAddExtraHeader);                       \
  if (negative(reg(R_V0))) goto refused

// 0x09a6a0e0 dl_req_step_request: step 3, the request by method, its body, language and extra
// headers and the redirect callback. The method is tested before the abort request.
KIT_ENTRIES(dl_req_step_request);
KIT_BODY(dl_req_step_request) {
  KIT_BEGIN(dl_req_step_request);
  KIT_FRAME_OPEN(STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (s8_of(reg(R_S0) + DL_NET_SLOT_METHOD) != METHOD_GET && s8_of(reg(R_S0) + DL_NET_SLOT_METHOD) != METHOD_POST)
    goto refused;
  if (aborted(reg(R_S0))) goto leave;
  if (s8_of(reg(R_S0) + DL_NET_SLOT_METHOD) == METHOD_GET) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_CONNECTION_ID);
    reg(R_A1) = 0;
    reg(R_A2) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_ADDRESS);
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    KIT_IMPORT_NOADDR(1, sceHttpCreateRequestWithURL);
    psp_store_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID, reg(R_V0));
  } else if (psp_load_u32(DL_UPLOAD_LENGTH) == 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_BODY);
    KIT_CALL_NOADDR(2, eboot::strlen);
    reg(R_T0) = reg(R_V0);
    reg(R_T1) = 0;
    reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_CONNECTION_ID);
    reg(R_A1) = 1;
    reg(R_A2) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_ADDRESS);
    KIT_IMPORT_NOADDR(3, sceHttpCreateRequestWithURL);
    psp_store_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID, reg(R_V0));
    ADD_HEADER(4, DL_HDR_BODY_NAME, DL_HDR_BODY_TEXT_VALUE);
  } else {
    reg(R_T0) = psp_load_u32(DL_UPLOAD_LENGTH);
    reg(R_T1) = kit::sra(reg(R_T0), 31);
    reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_CONNECTION_ID);
    reg(R_A1) = 1;
    reg(R_A2) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_ADDRESS);
    KIT_IMPORT_NOADDR(5, sceHttpCreateRequestWithURL);
    psp_store_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID, reg(R_V0));
    ADD_HEADER(6, DL_HDR_BODY_NAME, DL_HDR_BODY_DATA_VALUE);
  }
  if (negative(psp_load_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID))) {
    fail(reg(R_S0), 1, 1);
    goto leave;
  }
  ADD_HEADER(7, DL_HDR_LANGUAGE_NAME,
             psp_load_u32(kit::add(DL_HDR_LANGUAGE_VALUES, kit::mul(psp_load_u32(DL_TEXT_LANGUAGE), 4))));
  if (psp_load_u32(reg(R_S0) + DL_NET_SLOT_REFERRER) != 0) {
    ADD_HEADER(8, DL_HDR_EXTRA_NAME, psp_load_u32(reg(R_S0) + DL_NET_SLOT_REFERRER));
  }
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_SELF, reg(R_S0));
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID);
  reg(R_A1) = dl_req_redirect_cb::address;
  reg(R_A2) = reg(R_S0) + DL_NET_SLOT_SELF;
  KIT_IMPORT_NOADDR(9, sceHttpSetRedirectCallback);
  if (negative(reg(R_V0))) goto refused;
  advance(reg(R_S0));
  goto leave;
refused:
  fail(reg(R_S0), 3, 1);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6a350 dl_net_thread: the sending worker; a1 the argument block holding the slot. Ends
// with the negated error of the send, or 0. 16-byte frame: s0 (the slot) at +0, s1 (the exit
// status) at +4, ra at +12.
constexpr kit::frame_layout DL_NET_THREAD_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_net_thread);
KIT_BODY(dl_net_thread) {
  KIT_BEGIN(dl_net_thread);
  KIT_FRAME_OPEN(DL_NET_THREAD_FRAME);
  reg(R_S0) = psp_load_u32(reg(R_A1));
  if (s8_of(reg(R_S0) + DL_NET_SLOT_METHOD) != METHOD_POST) {
    reg(R_A1) = 0;
    reg(R_A2) = 0;
  } else if (psp_load_u32(DL_UPLOAD_LENGTH) == 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_BODY);
    KIT_CALL_NOADDR(1, eboot::strlen);
    reg(R_A2) = reg(R_V0);
    reg(R_A1) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_BODY);
  } else {
    reg(R_A1) = DL_UPLOAD_BODY;
    reg(R_A2) = psp_load_u32(DL_UPLOAD_LENGTH);
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID);
  KIT_IMPORT_NOADDR(2, sceHttpSendRequest);
  reg(R_S1) = reg(R_V0) == 0 ? 0 : kit::neg(reg(R_V0));
  KIT_IMPORT_NOADDR(3, sceKernelGetThreadId);
  reg(R_A0) = reg(R_V0);
  KIT_IMPORT_NOADDR(4, sceNetFreeThreadinfo);
  reg(R_A0) = reg(R_S1);
  KIT_IMPORT_NOADDR(5, sceKernelExitThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The worker start of a transfer step (calls N0, N1): the slot in s0, the argument block at
// sp + ARG. A thread not created or not started fails the step.
#define WORKER_START(N, NAME, WORKER, ARG)                              \
  reg(R_A0) = (NAME);                                                   \
  reg(R_A1) = WORKER::address;                                          \
  reg(R_A2) = WORKER_PRIORITY;                                          \
  reg(R_A3) = WORKER_STACK;                                             \
  reg(R_T0) = 0;                                                        \
  reg(R_T1) = 0;                                                        \
  KIT_IMPORT_NOADDR(N##0, sceKernelCreateThread);                       \
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_THREAD_ID, reg(R_V0));          \
  if (kit::slt(0, reg(R_V0)) == 0) goto no_worker;                      \
  psp_store_u32(reg(R_SP) + (ARG), reg(R_S0));                          \
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_THREAD_ID);          \
  reg(R_A1) = 4;                                                        \
  reg(R_A2) = reg(R_SP) + (ARG);                                        \
  KIT_IMPORT_NOADDR(N##1, sceKernelStartThread);                        \
  if (reg(R_V0) != 0) goto no_worker;                                   \
  psp_store_u8(reg(R_S0) + DL_NET_SLOT_SUBSTEP, SUBSTEP_WAIT);          \
  psp_store_u16(reg(R_S0) + DL_NET_SLOT_COUNTDOWN, FIRST_COUNTDOWN);    \
  goto leave

// The owner's abort seen by a wait pass (call N): the request aborted, the worker awaited.
#define WAIT_ABORT(N)                                                   \
  if (psp_load_u8(reg(R_S0) + DL_NET_SLOT_ABORT) != 0) {                \
    reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID);       \
    KIT_IMPORT_NOADDR(N, sceHttpAbortRequest);                          \
    wait_state(reg(R_S0), SUBSTEP_ABORTED);                             \
    goto leave;                                                         \
  }

// The countdown of a wait pass (call N): once it has gone negative the request is aborted.
#define WAIT_COUNTDOWN(N)                                                                      \
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S0) + DL_NET_SLOT_COUNTDOWN));                    \
  psp_store_u16(reg(R_S0) + DL_NET_SLOT_COUNTDOWN, kit::sub(reg(R_V1), 1));                    \
  if (negative(reg(R_V1))) {                                                                   \
    reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID);                              \
    KIT_IMPORT_NOADDR(N, sceHttpAbortRequest);                                                 \
    wait_state(reg(R_S0), SUBSTEP_TIMED_OUT);                                                  \
    goto leave;                                                                                \
  }

// The end check after its delay (calls N0, N1): the worker's exit status into s1; a worker not
// ended leaves the substep, one ended is deleted; status 0 lets the next pass advance. Else s1
// becomes the worker's error code and the abort request or CLASSIFY decides the failure.
#define END_CHECK(N)                                                                            \
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_THREAD_ID);                                  \
  KIT_IMPORT_NOADDR(N##0, sceKernelGetThreadExitStatus);                                        \
  if (reg(R_V0) == THREAD_UNKNOWN || reg(R_V0) == THREAD_NOT_ENDED) goto leave;                 \
  if (negative(reg(R_V0))) {                                                                    \
    fail(reg(R_S0), 8, 1);                                                                      \
    goto leave;                                                                                 \
  }                                                                                             \
  reg(R_S1) = reg(R_V0);                                                                        \
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_THREAD_ID);                                  \
  KIT_IMPORT_NOADDR(N##1, sceKernelDeleteThread);                                               \
  if (reg(R_S1) == 0) {                                                                         \
    wait_state(reg(R_S0), SUBSTEP_ENDED);                                                       \
    goto leave;                                                                                 \
  }                                                                                             \
  wait_state(reg(R_S0), SUBSTEP_START);                                                         \
  reg(R_S1) = kit::neg(reg(R_S1));                                                              \
  if (aborted(reg(R_S0))) goto leave

// The network and TLS error codes of a worker (calls N0, N1; scratch words at sp + A and
// sp + B), each failing the step with its pair; other codes fall through to the caller's rule.
#define CLASSIFY_COMMON(N, A, B, DOWN_CODE, DOWN_CLASS, NET_CODE, NET_CLASS, SSL_CODE)          \
  if (reg(R_S1) == ERR_NETWORK) {                                                               \
    reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID);                               \
    reg(R_A1) = reg(R_SP) + (A);                                                                \
    KIT_IMPORT_NOADDR(N##0, sceHttpGetNetworkPspError);                                         \
    if (psp_load_u32(reg(R_SP) + (A)) == ERR_NETWORK_DOWN) {                                    \
      fail(reg(R_S0), DOWN_CODE, DOWN_CLASS);                                                   \
    } else {                                                                                    \
      fail(reg(R_S0), NET_CODE, NET_CLASS);                                                     \
    }                                                                                           \
    goto leave;                                                                                 \
  }                                                                                             \
  if (reg(R_S1) == ERR_TIMED_OUT) {                                                             \
    fail(reg(R_S0), DOWN_CODE, DOWN_CLASS);                                                     \
    goto leave;                                                                                 \
  }                                                                                             \
  if (reg(R_S1) == ERR_SSL) {                                                                   \
    reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID);                               \
    reg(R_A1) = reg(R_SP) + (A);                                                                \
    reg(R_A2) = reg(R_SP) + (B);                                                                \
    KIT_IMPORT_NOADDR(N##1, sceHttpsGetSslError);                                               \
    fail(reg(R_S0), SSL_CODE, 5);                                                               \
    goto leave;                                                                                 \
  }

// 0x09a6a400 dl_req_step_send: step 4, the request sent on the worker dl_net_thread. 32-byte
// frame: s1 (exit status, then error code) at +4, the argument block (later a scratch word) at
// +16, a scratch word at +20, s0 (the slot) at +24, ra at +28.
constexpr kit::frame_layout DL_REQ_STEP_SEND_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 4}}};
KIT_ENTRIES(dl_req_step_send);
KIT_BODY(dl_req_step_send) {
  KIT_BEGIN(dl_req_step_send);
  KIT_FRAME_OPEN(DL_REQ_STEP_SEND_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 substep = psp_load_u8(reg(R_S0) + DL_NET_SLOT_SUBSTEP);
    if (substep == SUBSTEP_ENDED) {
      advance(reg(R_S0));
      psp_store_u16(reg(R_S0) + DL_NET_SLOT_COUNTDOWN, 0);
      psp_store_u16(reg(R_S0) + DL_NET_SLOT_STEP_TIMER, 0);
      goto leave;
    }
    if (substep == SUBSTEP_ABORTED || substep == SUBSTEP_TIMED_OUT) goto end_check;
    if (substep == SUBSTEP_WAIT) goto wait_pass;
    if (substep != SUBSTEP_START) goto leave;
  }
  if (aborted(reg(R_S0))) goto leave;
  WORKER_START(1, DL_SEND_THREAD_NAME, dl_net_thread, 16);
wait_pass:
  WAIT_ABORT(2);
  WAIT_COUNTDOWN(3);
end_check:
  reg(R_A0) = END_CHECK_DELAY_US;
  KIT_IMPORT_NOADDR(4, sceKernelDelayThread);
  END_CHECK(5);
  CLASSIFY_COMMON(6, 20, 16, 4, 3, 4, 2, 5);
  if (reg(R_S1) >= ERR_RESOLVER_FIRST && reg(R_S1) <= ERR_RESOLVER_LAST) {
    fail(reg(R_S0), 4, 4);
  } else {
    fail(reg(R_S0), 5, 2);
  }
  goto leave;
no_worker:
  fail(reg(R_S0), 2, 1);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6a7e0 dl_net_thread_b: the reading worker; a1 the argument block holding the slot. Reads
// the body in pieces of at most 1,024 bytes into the slot's buffer, leaving room for a closing
// NUL, and counts them under the network lock while the status is 200. The read loop starts at
// 0x09a6a7fc (the count cleared) and 0x09a6a800 (a piece). 16-byte frame: s0 (the slot) at +0,
// s1 (bytes stored) at +4, s2 (the piece) at +8, ra at +12.
constexpr kit::frame_layout DL_NET_THREAD_B_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(dl_net_thread_b, inner(0x09a6a7fc), inner(0x09a6a800));
KIT_BODY(dl_net_thread_b) {
  KIT_BEGIN(dl_net_thread_b);
  KIT_FRAME_OPEN(DL_NET_THREAD_B_FRAME);
  reg(R_S0) = psp_load_u32(reg(R_A1));
  KIT_LABEL(0x09a6a7fc);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09a6a800);
    reg(R_A2) = kit::sub(kit::sub(psp_load_u32(reg(R_S0) + DL_NET_SLOT_CAPACITY), reg(R_S1)), 1);
    if (kit::slt(0, reg(R_A2)) == 0) break;
    if (kit::slt(READ_PIECE, reg(R_A2)) != 0) reg(R_A2) = READ_PIECE;
    reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID);
    reg(R_A1) = kit::add(psp_load_u32(reg(R_S0) + DL_NET_SLOT_BUFFER), reg(R_S1));
    KIT_IMPORT_NOADDR(1, sceHttpReadData);
    if (negative(reg(R_V0))) {
      reg(R_A0) = kit::neg(reg(R_V0));
      KIT_IMPORT_NOADDR(2, sceKernelExitThread);
    }
    if (reg(R_V0) == 0) break;
    reg(R_S2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(DL_NET_LOCK);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    KIT_IMPORT_NOADDR(3, sceKernelWaitSema);
    reg(R_S1) = kit::add(reg(R_S1), reg(R_S2));
    if (psp_load_u32(reg(R_S0) + DL_NET_SLOT_STATUS) == 0) {
      psp_store_u32(reg(R_S0) + DL_NET_SLOT_DONE_BYTES,
                    kit::add(psp_load_u32(reg(R_S0) + DL_NET_SLOT_DONE_BYTES), reg(R_S2)));
    }
    reg(R_A0) = psp_load_u32(DL_NET_LOCK);
    reg(R_A1) = 1;
    KIT_IMPORT_NOADDR(4, sceKernelSignalSema);
  }
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_RECEIVED, reg(R_S1));
  psp_store_u8(kit::add(psp_load_u32(reg(R_S0) + DL_NET_SLOT_BUFFER), reg(R_S1)), 0);
  KIT_IMPORT_NOADDR(5, sceKernelGetThreadId);
  reg(R_A0) = reg(R_V0);
  KIT_IMPORT_NOADDR(6, sceNetFreeThreadinfo);
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(7, sceKernelExitThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6a8d8 dl_req_step_receive: step 5, status, length and (when asked) the content kind, then
// the body read on the worker dl_net_thread_b. Every pass copies the header-name record and the
// content-kind table into its 176-byte frame (RECV_*) and leaves through 0x09a6aec4; s0 (the
// slot) at +16, s1 (status, error code) at +20, s2 (the header name's length) at +24.
constexpr kit::frame_layout DL_REQ_STEP_RECEIVE_FRAME{
    RECV_FRAME, {{R_RA, 12}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}}};
KIT_ENTRIES(dl_req_step_receive, inner(0x09a6a900), inner(0x09a6aa9c), inner(0x09a6aac0), inner(0x09a6ab3c),
            inner(0x09a6ab40), inner(0x09a6ab60), inner(0x09a6ac18), inner(0x09a6acbc), inner(0x09a6acc0),
            inner(0x09a6aea0), inner(0x09a6aec0), inner(0x09a6aec4));
KIT_BODY(dl_req_step_receive) {
  KIT_BEGIN(dl_req_step_receive);
  KIT_FRAME_OPEN(DL_REQ_STEP_RECEIVE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_SP) + RECV_SLOT, reg(R_S0));
  for (u32 i = 0; i < HEADER_RECORD_BYTES; i += 4)
    psp_store_u32(reg(R_SP) + RECV_HEADER + i, psp_load_u32(DL_CONTENT_HEADER_RECORD + i));
  reg(R_T0) = 0;
copy_kinds:
  KIT_LABEL(0x09a6a900);  // the content-kind table, a word at a time (t0 the offset)
  psp_store_u32(reg(R_SP) + RECV_KINDS + reg(R_T0), psp_load_u32(DL_CONTENT_KINDS + reg(R_T0)));
  reg(R_T0) = kit::add(reg(R_T0), 4);
  if (reg(R_T0) < KIND_TABLE_BYTES) goto copy_kinds;
  {
    const u32 substep = psp_load_u8(reg(R_S0) + DL_NET_SLOT_SUBSTEP);
    if (substep == SUBSTEP_ENDED) goto advance_step;
    if (substep == SUBSTEP_ABORTED || substep == SUBSTEP_TIMED_OUT) goto end_check;
    if (substep == SUBSTEP_WAIT) goto wait_pass;
    if (substep != SUBSTEP_START) goto leave;
  }
  if (aborted(reg(R_S0))) goto leave;
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID);
  reg(R_A1) = reg(R_S0) + DL_NET_SLOT_STATUS;
  KIT_IMPORT_NOADDR(1, sceHttpGetStatusCode);
  if (negative(reg(R_V0))) goto no_worker;
  if (psp_load_u32(reg(R_S0) + DL_NET_SLOT_STATUS) == STATUS_OK) psp_store_u32(reg(R_S0) + DL_NET_SLOT_STATUS, 0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID);
  reg(R_A1) = reg(R_SP) + RECV_LENGTH;
  KIT_IMPORT_NOADDR(2, sceHttpGetContentLength);
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_TOTAL, negative(reg(R_V0)) ? 0 : psp_load_u32(reg(R_SP) + RECV_LENGTH));
  if (psp_load_u8(reg(R_S0) + DL_NET_SLOT_TEXT) == 0) goto start_worker;
  psp_store_u8(reg(R_S0) + DL_NET_SLOT_ENCODING, 0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_NET_SLOT_REQUEST_ID);
  reg(R_A1) = reg(R_SP) + RECV_POS;
  reg(R_A2) = reg(R_SP) + RECV_LEFT;
  KIT_IMPORT_NOADDR(3, sceHttpGetAllHeader);
  if (reg(R_V0) != 0 || psp_load_u32(reg(R_SP) + RECV_POS) == 0) goto start_worker;
  reg(R_S2) = psp_load_u32(reg(R_SP) + RECV_HEADER_LENGTH);
scan:
  KIT_LABEL(0x09a6aa9c);  // the header block from RECV_POS, RECV_LEFT bytes left
  if (reg(R_S2) >= psp_load_u32(reg(R_SP) + RECV_LEFT)) goto start_worker;
  reg(R_A0) = psp_load_u32(reg(R_SP) + RECV_POS);
  reg(R_A1) = reg(R_SP) + RECV_HEADER;
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(4, eboot::strncasecmp);
  if (reg(R_V0) != 0) goto next_position;
  psp_store_u32(reg(R_SP) + RECV_INDEX, 0);
kind:
  KIT_LABEL(0x09a6aac0);  // content-kind record RECV_INDEX after a matching header name
  reg(R_A1) = reg(R_SP) + RECV_KINDS + DL_CONTENT_KIND_SIZE * psp_load_u32(reg(R_SP) + RECV_INDEX);
  reg(R_A2) = psp_load_u32(reg(R_A1) + DL_CONTENT_KIND_LENGTH);
  if (reg(R_A2) == 0) goto next_position;
  reg(R_A0) = kit::add(psp_load_u32(reg(R_SP) + RECV_POS), reg(R_S2));
  KIT_CALL_NOADDR(5, eboot::strncasecmp);
  psp_store_u32(reg(R_SP) + RECV_RESULT, reg(R_V0));
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S0) + DL_NET_SLOT_ENCODING,
                 psp_load_u32(reg(R_SP) + RECV_KINDS + DL_CONTENT_KIND_SIZE * psp_load_u32(reg(R_SP) + RECV_INDEX) +
                              DL_CONTENT_KIND_VALUE));
    goto start_worker;
  }
  KIT_LABEL(0x09a6ab3c);  // the next content-kind record
  psp_store_u32(reg(R_SP) + RECV_INDEX, kit::add(psp_load_u32(reg(R_SP) + RECV_INDEX), 1));
  goto kind;
next_position:
  KIT_LABEL(0x09a6ab40);  // the next position of the header block
  psp_store_u32(reg(R_SP) + RECV_POS, kit::add(psp_load_u32(reg(R_SP) + RECV_POS), 1));
  psp_store_u32(reg(R_SP) + RECV_LEFT, kit::sub(psp_load_u32(reg(R_SP) + RECV_LEFT), 1));
  goto scan;
start_worker:
  KIT_LABEL(0x09a6ab60);
  WORKER_START(6, DL_RECV_THREAD_NAME, dl_net_thread_b, RECV_SLOT);
wait_pass:
  KIT_LABEL(0x09a6ac18);
  WAIT_ABORT(7);
  // Progress since the last pass gives the transfer a fresh countdown.
  reg(R_A0) = psp_load_u32(DL_NET_LOCK);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(8, sceKernelWaitSema);
  if (psp_load_u32(reg(R_S0) + DL_NET_SLOT_SEEN_BYTES) != psp_load_u32(reg(R_S0) + DL_NET_SLOT_DONE_BYTES))
    psp_store_u16(reg(R_S0) + DL_NET_SLOT_COUNTDOWN, PROGRESS_COUNTDOWN);
  psp_store_u32(reg(R_S0) + DL_NET_SLOT_SEEN_BYTES, psp_load_u32(reg(R_S0) + DL_NET_SLOT_DONE_BYTES));
  reg(R_A0) = psp_load_u32(DL_NET_LOCK);
  reg(R_A1) = 1;
  KIT_IMPORT_NOADDR(9, sceKernelSignalSema);
  WAIT_COUNTDOWN(10);
end_check:
  KIT_LABEL(0x09a6acbc);
  reg(R_A0) = END_CHECK_DELAY_US;
  KIT_LABEL(0x09a6acc0);
  KIT_IMPORT_NOADDR(11, sceKernelDelayThread);
  END_CHECK(12);
  CLASSIFY_COMMON(13, RECV_RESULT, RECV_INDEX, 6, 3, 7, 2, 7);
  fail(reg(R_S0), 6, 3);
  goto leave;
no_worker:
  fail(reg(R_S0), 2, 1);
  goto leave;
advance_step:
  KIT_LABEL(0x09a6aea0);
  advance(reg(R_S0));
  psp_store_u16(reg(R_S0) + DL_NET_SLOT_COUNTDOWN, 0);
  psp_store_u16(reg(R_S0) + DL_NET_SLOT_STEP_TIMER, 0);
leave:
  KIT_LABEL(0x09a6aec0);
  KIT_FRAME_RELOAD_RA();
  KIT_FRAME_RESTORE_AFTER_RA();
  KIT_LABEL(0x09a6aec4);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a6aed0 dl_req_step_finish: step 6, on to the clean-up step 9 unless the owner aborted.
KIT_BODY(dl_req_step_finish) {
  KIT_ENTER(dl_req_step_finish);
  if (!aborted(reg(R_A0))) psp_store_u8(reg(R_A0) + DL_NET_SLOT_STEP, STEP_CLEANUP);
  KIT_RETURN();
}

}  // namespace game::download_task
