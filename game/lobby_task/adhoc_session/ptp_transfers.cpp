// The link thread's whole-buffer transfers over a connected PTP socket: the bare bytes go in
// chunks of at most 1,444 bytes with no framing of their own, and any negative firmware answer
// ends the transfer with that answer. Link thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 CHUNK = 1444;
constexpr u32 TIMEOUT_US = 10000000;

// The 1,488-byte frame of both routines (its layout chosen here): the chunk buffer +16..+1459,
// the length word +1460, s0 (socket) +1464, s1 (the caller's buffer) +1468, s2 (the total size)
// +1472, s3 (the bytes still to move) +1476, ra +1480.
constexpr u32 FRAME = 1488, CHUNK_BUFFER = 16, LENGTH_WORD = 1460;
constexpr u32 SAVE_S0 = 1464, SAVE_S1 = 1468, SAVE_S2 = 1472, SAVE_S3 = 1476, SAVE_RA = 1480;

constexpr kit::frame_layout TRANSFER_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}, {R_S1, SAVE_S1}, {R_S2, SAVE_S2}, {R_S3, SAVE_S3}}};

// The next chunk's length: what is left, at most one chunk; stored in the length word.
void set_chunk_length() {
  const u32 length = kit::slt(reg(R_S3), CHUNK) != 0 ? reg(R_S3) : CHUNK;
  psp_store_u32(kit::add(reg(R_SP), LENGTH_WORD), length);
}

// The offset of the next chunk in the caller's buffer: total - remaining.
u32 chunk_offset() { return kit::sub(reg(R_S2), reg(R_S3)); }

// a0 = the socket, a1 = the chunk buffer, a2 = the length word, a3 = time-out, t0 = 0 (blocking).
void set_transfer_arguments() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_SP), CHUNK_BUFFER);
  reg(R_A2) = kit::add(reg(R_SP), LENGTH_WORD);
  reg(R_A3) = TIMEOUT_US;
  reg(R_T0) = 0;
}

}  // namespace

// 0x09aef2f0 ptp_recv_all
KIT_ENTRIES(ptp_recv_all, inner(0x09aef320), inner(0x09aef37c), inner(0x09aef384));
KIT_BODY(ptp_recv_all) {
  KIT_BEGIN(ptp_recv_all);
  KIT_FRAME_OPEN(TRANSFER_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_A3);
  if (kit::as_signed(reg(R_S3)) <= 0) goto all_arrived;
  KIT_LABEL(0x09aef320);  // the chunk loop's head
next_chunk:
  set_chunk_length();
  set_transfer_arguments();
  KIT_IMPORT_NOADDR(1, sceNetAdhocPtpRecv);
  if (kit::as_signed(reg(R_V0)) < 0) goto leave;
  reg(R_A0) = kit::add(reg(R_S1), chunk_offset());
  reg(R_A1) = kit::add(reg(R_SP), CHUNK_BUFFER);
  reg(R_A2) = psp_load_u32(kit::add(reg(R_SP), LENGTH_WORD));
  reg(R_S3) = kit::sub(reg(R_S3), reg(R_A2));
  KIT_CALL_NOADDR(2, eboot::memcpy);
  if (kit::as_signed(reg(R_S3)) > 0) goto next_chunk;
  KIT_LABEL(0x09aef37c);  // everything has arrived
all_arrived:
  reg(R_V0) = 0;
  KIT_LABEL(0x09aef384);  // the common return
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aef3a0 ptp_send_all
KIT_ENTRIES(ptp_send_all, inner(0x09aef3d0), inner(0x09aef428), inner(0x09aef450));
KIT_BODY(ptp_send_all) {
  KIT_BEGIN(ptp_send_all);
  KIT_FRAME_OPEN(TRANSFER_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_A3);
  if (kit::as_signed(reg(R_S3)) <= 0) goto flush;
  KIT_LABEL(0x09aef3d0);  // the chunk loop's head
send_chunk:
  set_chunk_length();
  reg(R_A0) = kit::add(reg(R_SP), CHUNK_BUFFER);
  reg(R_A1) = kit::add(reg(R_S1), chunk_offset());
  reg(R_A2) = psp_load_u32(kit::add(reg(R_SP), LENGTH_WORD));
  KIT_CALL_NOADDR(1, eboot::memcpy);
  set_transfer_arguments();
  KIT_IMPORT_NOADDR(2, sceNetAdhocPtpSend);
  if (kit::as_signed(reg(R_V0)) < 0) goto leave;
  reg(R_S3) = kit::sub(reg(R_S3), psp_load_u32(kit::add(reg(R_SP), LENGTH_WORD)));
  if (kit::as_signed(reg(R_S3)) >= 1) goto send_chunk;
  KIT_LABEL(0x09aef428);  // the flush step
flush:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = TIMEOUT_US;
  reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(3, sceNetAdhocPtpFlush);
  if (kit::as_signed(reg(R_V0)) >= 0) reg(R_V0) = 0;
  KIT_LABEL(0x09aef450);  // the common return
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
