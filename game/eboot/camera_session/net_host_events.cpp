// The session event callbacks of events 10 to 20: event bits, hosts found and lost with their
// sounds, the status record and a host byte taken into the host list, members' new member data
// with the notices of a change to or from the shared game, and a result code. Only with the
// CPU token.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "game_records/eboot/net_session.h"
#include "game_records/eboot/net_status_record.h"
#include "game_records/eboot/session_member.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 EVENT_CONTEXT = 8;
constexpr u32 EVENT_CODE = 16;
constexpr u32 SOUND_HOST_FOUND = 28;
constexpr u32 SOUND_HOST_LOST = 29;
constexpr u32 INFO_DATA = 8;                     // the member data in the session layer's record
constexpr u32 INFO_STATE = 167;                  // its state byte (the member's +191)

void event_copy(u32 record) {
  for (u32 w = 0; w < 5; ++w) psp_store_u32(reg(R_SP) + 16 + 4 * w, psp_load_u32(record + 4 * w));
}
u32 event_session() { return psp_load_u32(reg(R_SP) + 16 + EVENT_CONTEXT); }
bool sounds_off() { return psp_load_u8(psp_load_u32(FILE_SYSTEM_PTR) + FILE_SYSTEM_LOADING_SCREEN_ENABLE) != 0; }

// sound_effect_request's arguments: bank 3, the id, nothing else; the stack word at sp + 16.
void sound_args(u32 id) {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 3;
  reg(R_A2) = id;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP) + 16, 0);
}

}  // namespace

constexpr kit::frame_layout EVENT_MARK_FRAME{48, {}};
// The marks: an event bit set on the session, in a 32-byte frame (the record +0).
#define EVENT_MARK(F, BIT, WHEN)                                                 \
  KIT_BODY(F) {                                                                  \
    KIT_ENTER(F);                                                                \
    KIT_FRAME_OPEN(EVENT_MARK_FRAME);                                            \
    event_copy(reg(R_A0));                                                       \
    {                                                                            \
      const u32 s = event_session();                                             \
      if (WHEN) psp_store_u32(s + NET_SESSION_EVENTS, psp_load_u32(s + NET_SESSION_EVENTS) | (BIT)); \
    }                                                                            \
    KIT_FRAME_RETURN();                                                          \
  }

// 0x0889be7c net_event10_mark: event bit 0x40.
EVENT_MARK(net_event10_mark, 0x40, true)
// 0x0889c48c net_event20_mark: event bit 0x8000.
EVENT_MARK(net_event20_mark, 0x8000, true)
// 0x0889c0d4 net_event14_mark: event bit 0x400 while in a session (states 3 to 5).
EVENT_MARK(net_event14_mark, 0x400, psp_load_u8(s + NET_SESSION_CURRENT_STATE) >= 3 && psp_load_u8(s + NET_SESSION_CURRENT_STATE) <= 5)
#undef EVENT_MARK

// 0x0889c4d0 net_event19_result: the result code recorded and the error flag set.
constexpr kit::frame_layout NET_EVENT19_RESULT_FRAME{48, {}};
KIT_BODY(net_event19_result) {
  KIT_ENTER(net_event19_result);
  KIT_FRAME_OPEN(NET_EVENT19_RESULT_FRAME);
  event_copy(reg(R_A0));
  psp_store_u32(event_session() + NET_SESSION_RESULT_CODE, psp_load_u16(reg(R_SP) + 16 + EVENT_CODE));
  psp_store_u8(event_session() + NET_SESSION_ERROR, 1);
  KIT_FRAME_RETURN();
}

// 0x0889bec0 net_event11_message: the copied record handed to net_message_received, a1 and a2
// passed on. 48-byte frame: the record +16, ra +44.
constexpr kit::frame_layout NET_EVENT11_MESSAGE_FRAME{48, {{R_RA, 44}}};
KIT_BODY(net_event11_message) {
  KIT_BEGIN(net_event11_message);
  KIT_FRAME_OPEN(NET_EVENT11_MESSAGE_FRAME);
  event_copy(reg(R_A0));
  reg(R_A0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, net_message_received);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889bf08 net_host_found: the newest host record into the host list, then sound 28.
// 160-byte frame: the sound's stack word +16, the record +20, the host record +48, ra +156,
// s0 +152.
constexpr kit::frame_layout NET_HOST_FOUND_FRAME{160, {{R_RA, 156}, {R_S0, 152}}};
KIT_BODY(net_host_found) {
  KIT_BEGIN(net_host_found);
  KIT_FRAME_OPEN(NET_HOST_FOUND_FRAME);
  for (u32 w = 0; w < 5; ++w) psp_store_u32(reg(R_SP) + 20 + 4 * w, psp_load_u32(reg(R_A0) + 4 * w));
  reg(R_S0) = psp_load_u32(reg(R_SP) + 20 + EVENT_CONTEXT);
  reg(R_A0) = reg(R_SP) + 48;
  KIT_CALL_NOADDR(1, netsess_host_record_copy);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 48;
  KIT_CALL_NOADDR(2, host_list_upsert);
  if (!sounds_off()) {
    sound_args(SOUND_HOST_FOUND);
    KIT_CALL_NOADDR(3, sound_effect_request);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME64_RA_S0{64, {{R_RA, 60}, {R_S0, 56}}};

// 0x0889bfa0 net_host_lost: the host off the host list; when it is the joined host, event bit
// 0x200, then sound 29 and, under mode bit 3, the joined host key forgotten. The second half
// (0x0889bff4) runs with s0 the session, a1 the lost key's frame address and a2 0. 64-byte
// frame: the sound's stack word +16, the record +20, the key +48, ra +60, s0 +56.
KIT_ENTRIES(net_host_lost, inner(0x0889bff4));
KIT_BODY(net_host_lost) {
  KIT_BEGIN(net_host_lost);
  KIT_FRAME_OPEN(FRAME64_RA_S0);
  for (u32 w = 0; w < 5; ++w) psp_store_u32(reg(R_SP) + 20 + 4 * w, psp_load_u32(reg(R_A0) + 4 * w));
  reg(R_S0) = psp_load_u32(reg(R_SP) + 20 + EVENT_CONTEXT);
  reg(R_A0) = reg(R_SP) + 48;
  KIT_CALL_NOADDR(1, netsess_host_key_copy);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 48;
  KIT_CALL_NOADDR(2, host_list_remove);
  reg(R_A1) = reg(R_SP) + 48;
  reg(R_A2) = 0;
  KIT_LABEL(0x0889bff4);
  {
    u32 k = 0;
    while (k < 6 && psp_load_u8(reg(R_S0) + NET_SESSION_JOINED_HOST_KEY + k) == psp_load_u8(reg(R_A1) + k)) ++k;
    if (k != 6) goto done;
  }
  psp_store_u32(reg(R_S0) + NET_SESSION_EVENTS, psp_load_u32(reg(R_S0) + NET_SESSION_EVENTS) | 0x200);
  if (sounds_off()) goto done;
  sound_args(SOUND_HOST_LOST);
  KIT_CALL_NOADDR(3, sound_effect_request);
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 0x8) != 0) {
    reg(R_A0) = reg(R_S0) + NET_SESSION_JOINED_HOST_KEY;
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    KIT_CALL_NOADDR(4, memset);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout STATUS_TAKE_FRAME{160, {{R_RA, 156}, {R_S0, 152}}};
// The status record into the host list, then an event bit. 160-byte frame: the record +16,
// the status record +40, ra +156, s0 +152.
#define STATUS_TAKE(F, BIT)                                                              \
  KIT_BODY(F) {                                                                          \
    KIT_BEGIN(F);                                                                        \
    KIT_FRAME_OPEN(STATUS_TAKE_FRAME);                                                   \
    event_copy(reg(R_A0));                                                               \
    reg(R_S0) = event_session();                                                         \
    reg(R_A0) = reg(R_SP) + 40;                                                          \
    KIT_CALL_NOADDR(1, netsess_status_copy);                                             \
    reg(R_A0) = reg(R_S0);                                                               \
    reg(R_A1) = reg(R_SP) + 40;                                                          \
    KIT_CALL_NOADDR(2, host_list_upsert);                                                \
    psp_store_u32(reg(R_S0) + NET_SESSION_EVENTS, psp_load_u32(reg(R_S0) + NET_SESSION_EVENTS) | (BIT)); \
    KIT_FRAME_RETURN();                                                                  \
    KIT_END();                                                                           \
  }

// 0x0889c144 net_event15_status_take: event bit 0x800.
STATUS_TAKE(net_event15_status_take, 0x800)
// 0x0889c1ac net_event16_status_take: event bit 0x1000.
STATUS_TAKE(net_event16_status_take, 0x1000)
#undef STATUS_TAKE

// 0x0889c214 net_host_byte_set: the event's host byte into +86 of every listed host with its
// MAC. 64-byte frame: the record +16, the key +36, the byte +44, s0 +56 (the session), ra +60;
// the walk keeps i in t0 and the byte in t1.
KIT_ENTRIES(net_host_byte_set, inner(0x0889c274), inner(0x0889c27c), inner(0x0889c2e0));
KIT_BODY(net_host_byte_set) {
  KIT_BEGIN(net_host_byte_set);
  KIT_FRAME_OPEN(FRAME64_RA_S0);
  event_copy(reg(R_A0));
  reg(R_S0) = event_session();
  reg(R_A0) = reg(R_SP) + 36;
  reg(R_A1) = reg(R_SP) + 44;
  KIT_CALL_NOADDR(1, netsess_host_byte_copy);
  reg(R_T0) = 0;
hosts:;
  KIT_LABEL(0x0889c274);
  {
    const u32 n = kit::sext8(psp_load_u8(reg(R_S0) + NET_SESSION_HOST_COUNT));
    if (!kit::slt(reg(R_T0), kit::as_signed(n) > 4 ? 4 : n)) goto done;
    reg(R_T1) = 0;
  }
bytes:;
  KIT_LABEL(0x0889c27c);
  {
    const u32 h = reg(R_S0) + NET_SESSION_HOSTS + NET_STATUS_RECORD_SIZE * reg(R_T0);
    if (psp_load_u8(h + reg(R_T1)) == psp_load_u8(reg(R_SP) + 36 + reg(R_T1))) {
      reg(R_T1) = kit::add(reg(R_T1), 1);
      if (reg(R_T1) < 6) goto bytes;
      psp_store_u8(h + NET_STATUS_RECORD_MEMBERS, psp_load_u8(reg(R_SP) + 44));
    }
    reg(R_T0) = kit::add(reg(R_T0), 1);
    goto hosts;
  }
done:;
  KIT_LABEL(0x0889c2e0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889c2f0 net_member_info_update: a member's new member data; a change of its state to 5
// posts notice 1, from 5 notice 2. 224-byte frame: the record +16, the member info +40, ra +212,
// s0 +216 (the session), s1 +220 (the member); the walk keeps i in t0 and the byte in t1.
constexpr kit::frame_layout FRAME_OF_NET_MEMBER_INFO_UPDATE{224, {{R_RA, 212}, {R_S0, 216}, {R_S1, 220}}};
KIT_ENTRIES(net_member_info_update, inner(0x0889c358), inner(0x0889c360), inner(0x0889c470), inner(0x0889c474));
KIT_BODY(net_member_info_update) {
  KIT_BEGIN(net_member_info_update);
  KIT_FRAME_OPEN(FRAME_OF_NET_MEMBER_INFO_UPDATE);
  event_copy(reg(R_A0));
  reg(R_S0) = event_session();
  reg(R_A0) = reg(R_SP) + 40;
  KIT_CALL_NOADDR(1, netsess_member_info_copy);
  reg(R_T0) = 0;
members:;
  KIT_LABEL(0x0889c358);
  {
    const u32 n = kit::sext8(psp_load_u8(reg(R_S0) + NET_SESSION_MEMBER_COUNT));
    if (!kit::slt(reg(R_T0), kit::as_signed(n) > 4 ? 4 : n)) goto epilogue;
    reg(R_T1) = 0;
  }
bytes:;
  KIT_LABEL(0x0889c360);
  reg(R_S1) = reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_T0);
  if (psp_load_u8(reg(R_S1) + reg(R_T1)) != psp_load_u8(reg(R_SP) + 40 + reg(R_T1))) {
    reg(R_T0) = kit::add(reg(R_T0), 1);
    goto members;
  }
  reg(R_T1) = kit::add(reg(R_T1), 1);
  if (reg(R_T1) < 6) goto bytes;
  {
    const u32 now = psp_load_u8(reg(R_SP) + 40 + INFO_STATE), before = psp_load_u8(reg(R_S1) + SESSION_MEMBER_STATE);
    reg(R_A2) = now == before ? 0 : now == 5 ? 1 : before == 5 ? 2 : 0;
  }
  if (reg(R_A2) != 0) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S1) + SESSION_MEMBER_NAME;
    KIT_CALL_NOADDR(2, menu_notice_push);
  }
  reg(R_A0) = reg(R_S1) + SESSION_MEMBER_DATA;
  reg(R_A1) = reg(R_SP) + 40 + INFO_DATA;
  reg(R_A2) = SESSION_MEMBER_DATA_SIZE;
  KIT_CALL_NOADDR(3, memcpy);
epilogue:;
  KIT_LABEL(0x0889c470);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x0889c474);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
