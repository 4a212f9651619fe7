// This machine's own member record (the member whose MAC is NetLobbyState's): the session
// state, display index, host flag and host, the trade offer fields, the member data and its
// publishing; and the queries over the members: trade offers, shared hosts, display indexes
// and the session's lowest MAC. Only with the CPU token.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "game_records/eboot/net_session.h"
#include "game_records/eboot/session_member.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

u32 list_count(u32 address) {
  const u32 n = kit::sext8(psp_load_u8(address));
  return kit::as_signed(n) > 4 ? 4 : n;
}
bool network_active() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }

}  // namespace

// The own member search: s0 the session, t3 NetLobbyState; the own member in t2, else on to
// not_found. The walk keeps i in t0 and the byte in t1.
#define OWN_MEMBER_SEARCH(LOOP, BYTES)                                                      \
  reg(R_T0) = 0;                                                                            \
  own_members:;                                                                             \
  KIT_LABEL(LOOP);                                                                          \
  if (!kit::slt(reg(R_T0), list_count(reg(R_S0) + NET_SESSION_MEMBER_COUNT))) goto not_found;       \
  reg(R_T2) = reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_T0);                            \
  reg(R_T1) = 0;                                                                            \
  own_bytes:;                                                                               \
  KIT_LABEL(BYTES);                                                                         \
  if (psp_load_u8(reg(R_T2) + reg(R_T1)) != psp_load_u8(reg(R_T3) + reg(R_T1))) {           \
    reg(R_T0) = kit::add(reg(R_T0), 1);                                                     \
    goto own_members;                                                                       \
  }                                                                                         \
  reg(R_T1) = kit::add(reg(R_T1), 1);                                                       \
  if (reg(R_T1) < 6) goto own_bytes;                                                        \
  goto found

// The setters' shape: a 32-byte frame (ra +28, s0 +24 the session, s1 +20 and s2 +16 the
// arguments, s3 +12 the own member), NetLobbyState fetched once.
constexpr kit::frame_layout SETTER_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};
#define SETTER_BEGIN(F)                   \
  KIT_BEGIN(F);                           \
  KIT_FRAME_OPEN(SETTER_FRAME);           \
  reg(R_S0) = reg(R_A0);                  \
  reg(R_S1) = reg(R_A1);                  \
  reg(R_S2) = reg(R_A2)
#define SETTER_END()                      \
  KIT_FRAME_RETURN();                     \
  KIT_END()

// 0x0889cf34 session_state_set: a0 session, a1 state; mirrored into the own member's +191.
KIT_ENTRIES(session_state_set, inner(0x0889cf64), inner(0x0889cf70), inner(0x0889cfe4), inner(0x0889cfe8));
KIT_BODY(session_state_set) {
  SETTER_BEGIN(session_state_set);
  psp_store_u8(reg(R_S0) + NET_SESSION_CURRENT_STATE, reg(R_S1));
  KIT_CALL_NOADDR(1, net_lobby_state_get);
  reg(R_T3) = reg(R_V0);
  OWN_MEMBER_SEARCH(0x0889cf64, 0x0889cf70);
not_found:;
  KIT_LABEL(0x0889cfe4);
  goto epilogue;
found:;
  KIT_LABEL(0x0889cfe8);
  psp_store_u8(reg(R_T2) + SESSION_MEMBER_STATE, psp_load_u8(reg(R_S0) + NET_SESSION_CURRENT_STATE));
epilogue:
  SETTER_END();
}

// 0x0889d008 own_member_display_index_set: a0 session, a1 the display index.
KIT_ENTRIES(own_member_display_index_set, inner(0x0889d03c), inner(0x0889d048), inner(0x0889d0bc),
            inner(0x0889d0c0));
KIT_BODY(own_member_display_index_set) {
  SETTER_BEGIN(own_member_display_index_set);
  KIT_CALL_NOADDR(1, net_lobby_state_get);
  reg(R_T3) = reg(R_V0);
  OWN_MEMBER_SEARCH(0x0889d03c, 0x0889d048);
not_found:;
  KIT_LABEL(0x0889d0bc);
  goto epilogue;
found:;
  KIT_LABEL(0x0889d0c0);
  psp_store_u8(reg(R_T2) + SESSION_MEMBER_DISPLAY_INDEX, reg(R_S1));
epilogue:
  SETTER_END();
}

// 0x0889d244 own_member_flag_set: a0 session, a1 host flag; the session's first, then mirrored.
KIT_ENTRIES(own_member_flag_set, inner(0x0889d274), inner(0x0889d280), inner(0x0889d2f4), inner(0x0889d2f8));
KIT_BODY(own_member_flag_set) {
  SETTER_BEGIN(own_member_flag_set);
  psp_store_u8(reg(R_S0) + NET_SESSION_HOST_FLAG, reg(R_S1));
  KIT_CALL_NOADDR(1, net_lobby_state_get);
  reg(R_T3) = reg(R_V0);
  OWN_MEMBER_SEARCH(0x0889d274, 0x0889d280);
not_found:;
  KIT_LABEL(0x0889d2f4);
  goto epilogue;
found:;
  KIT_LABEL(0x0889d2f8);
  psp_store_u8(reg(R_T2) + SESSION_MEMBER_HOST_FLAG, psp_load_u8(reg(R_S0) + NET_SESSION_HOST_FLAG));
epilogue:
  SETTER_END();
}

// 0x0889d318 own_member_host_set: a0 session, a1 the host's 6-byte MAC.
KIT_ENTRIES(own_member_host_set, inner(0x0889d34c), inner(0x0889d358), inner(0x0889d3cc), inner(0x0889d3d0));
KIT_BODY(own_member_host_set) {
  SETTER_BEGIN(own_member_host_set);
  KIT_CALL_NOADDR(1, net_lobby_state_get);
  reg(R_T3) = reg(R_V0);
  OWN_MEMBER_SEARCH(0x0889d34c, 0x0889d358);
not_found:;
  KIT_LABEL(0x0889d3cc);
  goto epilogue;
found:;
  KIT_LABEL(0x0889d3d0);
  reg(R_A0) = reg(R_T2) + SESSION_MEMBER_HOST;
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(2, memcpy);
epilogue:
  SETTER_END();
}

// 0x0889d3fc own_member_trade_offer_set: a0 session, a1 the partner's MAC, a2 item, a3 count.
KIT_ENTRIES(own_member_trade_offer_set, inner(0x0889d440), inner(0x0889d44c), inner(0x0889d4c0),
            inner(0x0889d4c4));
KIT_BODY(own_member_trade_offer_set) {
  SETTER_BEGIN(own_member_trade_offer_set);
  kit::save(R_S4, 8);  // the count, across the search's call
  reg(R_S4) = reg(R_A3);
  KIT_CALL_NOADDR(1, net_lobby_state_get);
  reg(R_T3) = reg(R_V0);
  OWN_MEMBER_SEARCH(0x0889d440, 0x0889d44c);
not_found:;
  KIT_LABEL(0x0889d4c0);
  goto epilogue;
found:;
  KIT_LABEL(0x0889d4c4);
  reg(R_S3) = reg(R_T2);
  reg(R_A0) = reg(R_S3) + SESSION_MEMBER_TRADE_PARTNER;
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(2, memcpy);
  psp_store_u16(reg(R_S3) + SESSION_MEMBER_TRADE_ITEM, reg(R_S2));
  psp_store_u16(reg(R_S3) + SESSION_MEMBER_TRADE_COUNT, reg(R_S4));
epilogue:
  kit::restore(R_S4, 8);
  SETTER_END();
}

// 0x0889d504 own_member_trade_key_set: a0 session, a1 the partner's MAC, a2 the 16-byte key.
KIT_ENTRIES(own_member_trade_key_set, inner(0x0889d540), inner(0x0889d54c), inner(0x0889d5c0),
            inner(0x0889d5c4));
KIT_BODY(own_member_trade_key_set) {
  SETTER_BEGIN(own_member_trade_key_set);
  KIT_CALL_NOADDR(1, net_lobby_state_get);
  reg(R_T3) = reg(R_V0);
  OWN_MEMBER_SEARCH(0x0889d540, 0x0889d54c);
not_found:;
  KIT_LABEL(0x0889d5c0);
  goto epilogue;
found:;
  KIT_LABEL(0x0889d5c4);
  reg(R_S3) = reg(R_T2);
  reg(R_A0) = reg(R_S3) + SESSION_MEMBER_TRADE_PARTNER;
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(2, memcpy);
  reg(R_A0) = reg(R_S3) + SESSION_MEMBER_TRADE_KEY;
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = 16;
  KIT_CALL_NOADDR(3, memcpy);
epilogue:
  SETTER_END();
}

// 0x0889d608 own_member_trade_clear: a0 session: no partner, no item, no count (the key stays).
KIT_ENTRIES(own_member_trade_clear, inner(0x0889d634), inner(0x0889d640), inner(0x0889d6b4), inner(0x0889d6b8));
KIT_BODY(own_member_trade_clear) {
  SETTER_BEGIN(own_member_trade_clear);
  KIT_CALL_NOADDR(1, net_lobby_state_get);
  reg(R_T3) = reg(R_V0);
  OWN_MEMBER_SEARCH(0x0889d634, 0x0889d640);
not_found:;
  KIT_LABEL(0x0889d6b4);
  goto epilogue;
found:;
  KIT_LABEL(0x0889d6b8);
  reg(R_S3) = reg(R_T2);
  reg(R_A0) = reg(R_S3) + SESSION_MEMBER_TRADE_PARTNER;
  reg(R_A1) = 0;
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(2, memset);
  psp_store_u16(reg(R_S3) + SESSION_MEMBER_TRADE_ITEM, 0);
  psp_store_u16(reg(R_S3) + SESSION_MEMBER_TRADE_COUNT, 0);
epilogue:
  SETTER_END();
}

// 0x0889d0e0 own_member_data_publish: a0 session, a1 member data, a2 its length. While network
// play is active in state 2, 3 or 4: the own member data replaced and published; the countdown
// restarts at 60. A length above the 164 bytes of member data is taken as 164.
KIT_ENTRIES(own_member_data_publish, inner(0x0889d170), inner(0x0889d17c), inner(0x0889d1fc), inner(0x0889d200),
            inner(0x0889d228), inner(0x0889d22c));
KIT_BODY(own_member_data_publish) {
  SETTER_BEGIN(own_member_data_publish);
  if (!network_active()) goto epilogue;
  {
    const u32 state = psp_load_u8(reg(R_S0) + NET_SESSION_CURRENT_STATE);
    if (state == 0 || state == 1 || state == 5) goto epilogue;
  }
  if (reg(R_S2) > SESSION_MEMBER_DATA_SIZE) reg(R_S2) = SESSION_MEMBER_DATA_SIZE;
  KIT_CALL_NOADDR(1, net_lobby_state_get);
  reg(R_T3) = reg(R_V0);
  OWN_MEMBER_SEARCH(0x0889d170, 0x0889d17c);
not_found:;
  KIT_LABEL(0x0889d1fc);
  goto countdown;
found:;
  KIT_LABEL(0x0889d200);
  reg(R_S3) = reg(R_T2);
  reg(R_A0) = reg(R_S3) + SESSION_MEMBER_DATA;
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, memcpy);
  reg(R_A0) = reg(R_S3) + SESSION_MEMBER_DATA;
  KIT_CALL_NOADDR(3, netsess_local_info_set);
countdown:
  psp_store_u32(reg(R_S0) + NET_SESSION_PUBLISH_COUNTDOWN, 60);
  KIT_LABEL(0x0889d228);
epilogue:;
  KIT_LABEL(0x0889d22c);
  SETTER_END();
}

// 0x0889d6ec own_member_publish: a0 session (s0). While network play is active: the own member
// data handed to the session layer; the countdown restarts at 60 either way. 16-byte frame:
// ra +12, s0 +8, s1 +4 (i), s2 +0 (NetLobbyState, fetched every pass); the byte in t1.
constexpr kit::frame_layout OWN_MEMBER_PUBLISH_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_ENTRIES(own_member_publish, inner(0x0889d738), inner(0x0889d748), inner(0x0889d7c8), inner(0x0889d7cc),
            inner(0x0889d7d4));
KIT_BODY(own_member_publish) {
  KIT_BEGIN(own_member_publish);
  KIT_FRAME_OPEN(OWN_MEMBER_PUBLISH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!network_active()) goto epilogue;
  reg(R_S1) = 0;
members:;
  KIT_LABEL(0x0889d738);
  KIT_CALL_NOADDR(1, net_lobby_state_get);
  reg(R_S2) = reg(R_V0);
  if (!kit::slt(reg(R_S1), list_count(reg(R_S0) + NET_SESSION_MEMBER_COUNT))) goto sixty;
  reg(R_T1) = 0;
bytes:;
  KIT_LABEL(0x0889d748);
  {
    const u32 m = reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_S1);
    if (psp_load_u8(m + reg(R_T1)) != psp_load_u8(reg(R_S2) + reg(R_T1))) {
      reg(R_S1) = kit::add(reg(R_S1), 1);
      goto members;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    if (reg(R_T1) < 6) goto bytes;
    reg(R_A0) = m + SESSION_MEMBER_DATA;
  }
  KIT_CALL_NOADDR(2, netsess_local_info_set);
sixty:;
  KIT_LABEL(0x0889d7c8);
  reg(R_V0) = 60;
  KIT_LABEL(0x0889d7cc);
  psp_store_u32(reg(R_S0) + NET_SESSION_PUBLISH_COUNTDOWN, reg(R_V0));
epilogue:;
  KIT_LABEL(0x0889d7d4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- Queries.

constexpr kit::frame_layout TRADE_QUERY_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The trade queries: a1 a member (s0) or 0 -> v0 its field when it offers this machine a trade
// of the kind. 16-byte frame: ra +12, s0 +8.
#define TRADE_QUERY(F, KEYED, FIELD)                                    \
  KIT_BEGIN(F);                                                         \
  KIT_FRAME_OPEN(TRADE_QUERY_FRAME);                                    \
  reg(R_S0) = reg(R_A1);                                                \
  reg(R_V0) = 0;                                                        \
  if (reg(R_S0) == 0) goto done;                                        \
  KIT_CALL_NOADDR(1, net_lobby_state_get);                              \
  reg(R_A1) = reg(R_V0);                                                \
  reg(R_A0) = reg(R_S0) + SESSION_MEMBER_TRADE_PARTNER;                         \
  reg(R_A2) = 6;                                                        \
  KIT_CALL_NOADDR(2, memcmp);                                           \
  if (reg(R_V0) != 0) {                                                 \
    reg(R_V0) = 0;                                                      \
    goto done;                                                          \
  }                                                                     \
  {                                                                     \
    const bool item = psp_load_u16(reg(R_S0) + SESSION_MEMBER_TRADE_ITEM) != 0; \
    reg(R_V0) = item != (KEYED) ? reg(R_S0) + (FIELD) : 0;              \
  }                                                                     \
  done:                                                                 \
  KIT_FRAME_RETURN();                                                   \
  KIT_END()

// 0x0889d7e8 member_trade_offer_get: the member's +180 (item, count) for an item offer.
KIT_BODY(member_trade_offer_get) { TRADE_QUERY(member_trade_offer_get, false, SESSION_MEMBER_TRADE_ITEM); }

// 0x0889d848 member_trade_key_get: the member's +156 (the key) for a keyed offer.
KIT_BODY(member_trade_key_get) { TRADE_QUERY(member_trade_key_get, true, SESSION_MEMBER_TRADE_KEY); }
#undef TRADE_QUERY

// 0x0889e1bc member_display_index_get: a0 session, a1 member index -> v0 its display index.
KIT_BODY(member_display_index_get) {
  KIT_ENTER(member_display_index_get);
  reg(R_V0) = psp_load_u8(reg(R_A0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * (reg(R_A1) & 0xFF) + SESSION_MEMBER_DISPLAY_INDEX);
  KIT_RETURN();
}

// 0x0889dfac member_shares_host: a0 session (s0), a1 member index (s1) -> v0 1 when this
// machine and the member are in one hosted session (states 3 to 5) whose host is a member.
// 32-byte frame: ra +28, s0 +24, s1 +20, s2 +16 (the own member, then the host member), s3 +12
// (the host search's j); the own member search keeps i in t0 and the byte in t1.
constexpr kit::frame_layout MEMBER_SHARES_HOST_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}}};
KIT_ENTRIES(member_shares_host, inner(0x0889dfec), inner(0x0889dff8), inner(0x0889e06c), inner(0x0889e070),
            inner(0x0889e08c), inner(0x0889e0dc), inner(0x0889e0e0));
KIT_BODY(member_shares_host) {
  KIT_BEGIN(member_shares_host);
  KIT_FRAME_OPEN(MEMBER_SHARES_HOST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = 0;
  KIT_CALL_NOADDR(1, net_lobby_state_get);
  reg(R_T3) = reg(R_V0);
  OWN_MEMBER_SEARCH(0x0889dfec, 0x0889dff8);
not_found:;
  KIT_LABEL(0x0889e06c);
  goto host_not_found;
found:;
  KIT_LABEL(0x0889e070);
  reg(R_S2) = reg(R_T2);
  if (kit::as_signed(list_count(reg(R_S0) + NET_SESSION_MEMBER_COUNT)) <= 0) goto host_not_found;
  reg(R_S3) = 0;
host_search:;
  KIT_LABEL(0x0889e08c);
  {
    const u32 n = psp_load_u8(reg(R_S0) + NET_SESSION_MEMBER_COUNT);
    if (reg(R_S3) >= (n > 4 ? 4 : n)) goto host_gone;
  }
  reg(R_A0) = reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_S3);
  reg(R_A1) = reg(R_S2) + SESSION_MEMBER_HOST;
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(2, memcmp);
  if (reg(R_V0) != 0) {
    reg(R_S3) = kit::add(reg(R_S3), 1);
    goto host_search;
  }
  reg(R_S2) = reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_S3);
  goto tests;
host_gone:
host_not_found:;
  KIT_LABEL(0x0889e0dc);
  reg(R_S2) = 0;
tests:;
  KIT_LABEL(0x0889e0e0);
  {
    const u32 state = psp_load_u8(reg(R_S0) + NET_SESSION_CURRENT_STATE);
    const u32 m = reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_S1);
    const u32 published = psp_load_u8(m + SESSION_MEMBER_STATE);
    if (state < 3 || state > 5 || reg(R_S2) == 0 || published < 3 || published > 5) {
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_A0) = m + SESSION_MEMBER_HOST;
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = 6;
  }
  KIT_CALL_NOADDR(3, memcmp);
  reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889df10 mac_shares_host: a0 session, a1 a MAC -> v0 member_shares_host of the first member
// with that MAC, 0 when none. 16-byte frame: ra +12; the walk keeps i in t0 and the byte in t1.
constexpr kit::frame_layout MAC_SHARES_HOST_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(mac_shares_host, inner(0x0889df30), inner(0x0889df38), inner(0x0889df9c), inner(0x0889dfa4));
KIT_BODY(mac_shares_host) {
  KIT_BEGIN(mac_shares_host);
  KIT_FRAME_OPEN(MAC_SHARES_HOST_FRAME);
  reg(R_T0) = 0;
members:;
  KIT_LABEL(0x0889df30);
  if (!kit::slt(reg(R_T0), list_count(reg(R_A0) + NET_SESSION_MEMBER_COUNT))) goto not_found;
  reg(R_T1) = 0;
bytes:;
  KIT_LABEL(0x0889df38);
  {
    const u32 m = reg(R_A0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_T0);
    if (psp_load_u8(m + reg(R_T1)) != psp_load_u8(reg(R_A1) + reg(R_T1))) {
      reg(R_T0) = kit::add(reg(R_T0), 1);
      goto members;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    if (reg(R_T1) < 6) goto bytes;
  }
  reg(R_A1) = reg(R_T0);
  KIT_CALL_NOADDR(1, member_shares_host);
  goto done;
not_found:;
  KIT_LABEL(0x0889df9c);
  reg(R_V0) = 0;
done:;
  KIT_LABEL(0x0889dfa4);
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef OWN_MEMBER_SEARCH
#undef SETTER_BEGIN
#undef SETTER_END

// 0x0889e1e0 session_lowest_address_get: a0 = the 8-byte result, a1 = the session. 32-byte
// frame: s0 +4 the session, s1 +8 the result, ra +12, the candidate +24. The candidate starts as
// this machine's 8 bytes (NetLobbyState's); a member not in state 4 or 5 whose MAC is lower
// replaces it with its own 8 bytes; the candidate goes to the result. The walk (lowest_mac_scan,
// 0x0889e20c, entered with a1 = 4 byte pairs, a2 = the candidate, a3 = NetLobbyState) keeps i in
// t0, the byte in t1. The tables give no site for the own address's call.
constexpr kit::frame_layout SESSION_LOWEST_ADDRESS_GET_FRAME{32, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(session_lowest_address_get, inner(0x0889e20c), inner(0x0889e254), inner(0x0889e294),
            inner(0x0889e2e8), inner(0x0889e318), inner(0x0889e31c), inner(0x0889e32c), inner(0x0889e334));
KIT_BODY(session_lowest_address_get) {
  KIT_BEGIN(session_lowest_address_get);
  KIT_FRAME_OPEN(SESSION_LOWEST_ADDRESS_GET_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, net_lobby_state_get);
  reg(R_A1) = 4;  // four byte pairs
  reg(R_A2) = kit::add(reg(R_SP), 24);
  reg(R_A3) = reg(R_V0);
  KIT_LABEL(0x0889e20c);  // lowest_mac_scan
  for (u32 k = 0; k < 8; k += 2) psp_store_u16(reg(R_A2) + k, psp_load_u16(reg(R_A3) + k));
  if (kit::slt(kit::sext8(psp_load_u8(reg(R_S0) + NET_SESSION_MEMBER_COUNT)), 1)) goto walked;
  reg(R_T0) = 0;
members:;
  KIT_LABEL(0x0889e254);
  {
    const u32 n = psp_load_u8(reg(R_S0) + NET_SESSION_MEMBER_COUNT);
    if (reg(R_T0) >= (n > 4 ? 4 : n)) goto walked;
    const u32 m = reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_T0), state = psp_load_u8(m + SESSION_MEMBER_STATE);
    if (state == 4 || state == 5) goto next;
    reg(R_T1) = 0;
  }
bytes:;
  KIT_LABEL(0x0889e294);
  {
    const u32 m = reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_T0);
    const u32 a = psp_load_u8(m + reg(R_T1)), b = psp_load_u8(reg(R_SP) + 24 + reg(R_T1));
    if (a > b) goto next;
    if (a == b) {
      reg(R_T1) = kit::add(reg(R_T1), 1);
      if (reg(R_T1) < 6) goto bytes;
      goto next;
    }
  }
  KIT_LABEL(0x0889e2e8);  // lower: the member's 8 bytes become the candidate
  for (u32 k = 0; k < 8; ++k)
    psp_store_u8(reg(R_SP) + 24 + k, psp_load_u8(reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_T0) + k));
next:;
  KIT_LABEL(0x0889e318);
  reg(R_T0) = kit::add(reg(R_T0), 1);
  goto members;
walked:;
  KIT_LABEL(0x0889e31c);
  for (u32 k = 0; k < 8; ++k) psp_store_u8(reg(R_S1) + k, psp_load_u8(reg(R_SP) + 24 + k));
  KIT_LABEL(0x0889e32c);
  KIT_FRAME_RESTORE_AFTER_RA();
  KIT_LABEL(0x0889e334);
  KIT_FRAME_RELOAD_RA();
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
