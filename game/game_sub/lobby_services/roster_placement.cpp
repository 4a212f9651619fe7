// The placement of the lobby's member and visitor characters in the LobbyRoster's slots, the
// slot accessors the lobby's character code reads them through, and the shuffled list order of
// the pair-pick dialog. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/game_sub/roster_slot.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/placement_weight_row.h"

namespace game::game_sub {

using kit::reg;

namespace {

// Seven rows (groups 0..6) of thirteen byte weights (spots 0..12), in this overlay's data.
constexpr u32 GROUPS = 7;
constexpr u32 SPOTS = PLACEMENT_WEIGHT_ROW_SPOTS;
constexpr u32 OWN_GROUP = 7;
constexpr u32 OWN_SPOT = 17;
// The paired spots of groups 0 and 1: base and base + 1, the base drawn from these two.
constexpr u32 PAIR_BASE_LOW = 13;
constexpr u32 PAIR_BASE_HIGH = 15;
constexpr u32 VISITOR_SLOTS_SHOWN = 3;
constexpr u32 PLACED_MODE = 1;
constexpr u32 ORDER_ENTRIES = 16;

u32 slot(u32 roster, u32 k) { return kit::add(kit::add(roster, LOBBY_ROSTER_SLOTS), kit::mul(k, ROSTER_SLOT_SIZE)); }
u32 weight(u32 g, u32 t) { return psp_load_u8(kit::add(PLACEMENT_WEIGHTS, kit::add(kit::mul(g, PLACEMENT_WEIGHT_ROW_SIZE), t))); }

// Whether spot T is the spot of one of slots 0 .. I - 1.
bool spot_used(u32 roster, u32 i, u32 t) {
  for (u32 j = 0; j < i; ++j)
    if (psp_load_u32(slot(roster, j) + ROSTER_SLOT_SPOT) == t) return true;
  return false;
}

// Whether member I is the own member: the own flag is 1, the own index is set and the identity
// of member I equals the own member's.
bool own_member(u32 i) {
  const u32 state = roster_game_state();
  if (psp_load_u8(state + GAME_STATE_OWN_MEMBER_FLAG) != 1) return false;
  const u32 own = kit::sext8(psp_load_u8(state + GAME_STATE_OWN_MEMBER_INDEX));
  if (own == 0xFFFFFFFFu) return false;
  for (u32 b = 0; b < 16; ++b) {
    if (psp_load_u8(roster_member(i) + ROSTER_RECORD_IDENTITY + b) !=
        psp_load_u8(roster_member(own) + ROSTER_RECORD_IDENTITY + b)) {
      return false;
    }
  }
  return true;
}

}  // namespace

// 0x09c1aec0 roster_placement_build: a0 the roster. In mode 1 every present member gets a
// group and a spot (the own member group 7, spot 17; the others a free random group and a
// weighted random spot no earlier slot holds), groups 0 and 1 given together take a pair of
// spots, present visitors 0..2 take running groups and their spot bytes, and the phase goes to
// 0; in every mode the refresh flag is cleared last. 32-byte frame: s0 (the roster) +0, s1 (the
// used-group mask) +4, s2 (the member or visitor index) +8, s3 (the group) +12, s4 (the draw)
// +16, s5 (the spot, the visitor number) +20, ra +28.
constexpr kit::frame_layout ROSTER_PLACEMENT_BUILD_FRAME{32, {
    {R_RA, 28}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(roster_placement_build, inner(0x09c1af18), inner(0x09c1b00c), inner(0x09c1b010),
            inner(0x09c1b034), inner(0x09c1b04c), inner(0x09c1b068), inner(0x09c1b06c),
            inner(0x09c1b078), inner(0x09c1b088), inner(0x09c1b094), inner(0x09c1b0a8),
            inner(0x09c1b0ac), inner(0x09c1b108), inner(0x09c1b13c), inner(0x09c1b148),
            inner(0x09c1b168), inner(0x09c1b180), inner(0x09c1b184), inner(0x09c1b1e4),
            inner(0x09c1b214), inner(0x09c1b288));
KIT_BODY(roster_placement_build) {
  KIT_BEGIN(roster_placement_build);
  KIT_FRAME_OPEN(ROSTER_PLACEMENT_BUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(roster_game_state() + GAME_STATE_ROSTER_MODE) != PLACED_MODE) goto refresh;
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  for (;;) {
    // Step 1: member s2.
    KIT_LABEL(0x09c1af18);
    if (psp_load_u8(roster_member(reg(R_S2)) + ROSTER_RECORD_STATE) == 0) goto next_member;
    KIT_LABEL(0x09c1b00c);
    if (own_member(reg(R_S2))) goto own;
    // The group: a random start, probed upward with a wrap.
    KIT_LABEL(0x09c1b010);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL(0x09c1b02c, eboot::random16);
    reg(R_S3) = (reg(R_V0) & 0xFFFF) % GROUPS;
    reg(R_S4) = 0;  // groups probed
    for (;;) {
      KIT_LABEL(0x09c1b04c);
      if ((reg(R_S1) & kit::sll(1, reg(R_S3))) != 0) goto probe_next;
      // A group not given yet is taken when one of its weighted spots is free.
      KIT_LABEL(0x09c1b068);
      reg(R_S5) = 0;
      for (;;) {
        KIT_LABEL(0x09c1b06c);
        if (weight(reg(R_S3), reg(R_S5)) != 0 && !spot_used(reg(R_S0), reg(R_S2), reg(R_S5))) goto taken;
        reg(R_S5) = kit::add(reg(R_S5), 1);
        if (reg(R_S5) == SPOTS) break;
      }
    probe_next:
      KIT_LABEL(0x09c1b078);
      reg(R_S3) = kit::add(reg(R_S3), 1);
      if (reg(R_S3) == GROUPS) reg(R_S3) = 0;
      KIT_LABEL(0x09c1b088);
      reg(R_S4) = kit::add(reg(R_S4), 1);
      // A weight table that leaves no group free would probe for ever: the member then keeps
      // its slot.
      if (reg(R_S4) == GROUPS) goto next_member;
    }
  taken:
    KIT_LABEL(0x09c1b094);
    psp_store_u32(slot(reg(R_S0), reg(R_S2)) + ROSTER_SLOT_GROUP, reg(R_S3));
    KIT_LABEL(0x09c1b0a8);
    reg(R_S1) = reg(R_S1) | kit::sll(1, reg(R_S3));
    // The spot: a weighted draw of 0..99, again while an earlier slot holds it.
    for (;;) {
      KIT_LABEL(0x09c1b0ac);
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL(0x09c1b100, eboot::random16);
      reg(R_S4) = (reg(R_V0) & 0xFFFF) % 100;
      reg(R_S5) = 0;
      for (;;) {
        KIT_LABEL(0x09c1b13c);
        if (reg(R_S4) < weight(reg(R_S3), reg(R_S5))) break;
        reg(R_S4) = kit::sub(reg(R_S4), weight(reg(R_S3), reg(R_S5)));
        reg(R_S5) = kit::add(reg(R_S5), 1);
        if (reg(R_S5) == SPOTS) {
          reg(R_S5) = 0;
          break;
        }
      }
      KIT_LABEL(0x09c1b148);
      if (!spot_used(reg(R_S0), reg(R_S2), reg(R_S5))) break;
      KIT_LABEL(0x09c1b168);
    }
    KIT_LABEL(0x09c1b180);
    psp_store_u32(slot(reg(R_S0), reg(R_S2)) + ROSTER_SLOT_SPOT, reg(R_S5));
    psp_store_u8(slot(reg(R_S0), reg(R_S2)) + ROSTER_SLOT_SHOWN, 1);
    psp_store_u8(slot(reg(R_S0), reg(R_S2)) + ROSTER_SLOT_MARK, 0);
    goto next_member;
  own:
    KIT_LABEL(0x09c1b184);
    psp_store_u32(slot(reg(R_S0), reg(R_S2)) + ROSTER_SLOT_GROUP, OWN_GROUP);
    psp_store_u32(slot(reg(R_S0), reg(R_S2)) + ROSTER_SLOT_SPOT, OWN_SPOT);
    psp_store_u8(slot(reg(R_S0), reg(R_S2)) + ROSTER_SLOT_SHOWN, 1);
    psp_store_u8(slot(reg(R_S0), reg(R_S2)) + ROSTER_SLOT_MARK, 0);
  next_member:
    KIT_LABEL(0x09c1b1e4);
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (!kit::slt(reg(R_S2), ROSTER_MEMBERS)) break;
  }
  // Step 2: groups 0 and 1 both given take spots base and base + 1.
  KIT_LABEL(0x09c1b214);
  if ((reg(R_S1) & 3) == 3) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, eboot::random16);
    reg(R_S5) = (reg(R_V0) & 0xFFFF) % 100 < 50 ? PAIR_BASE_LOW : PAIR_BASE_HIGH;
    for (u32 k = 0; k < ROSTER_MEMBERS; ++k) {
      const u32 group = psp_load_u32(slot(reg(R_S0), k) + ROSTER_SLOT_GROUP);
      if (group == 0) psp_store_u32(slot(reg(R_S0), k) + ROSTER_SLOT_SPOT, reg(R_S5));
      if (group == 1) psp_store_u32(slot(reg(R_S0), k) + ROSTER_SLOT_SPOT, kit::add(reg(R_S5), 1));
    }
  }
  // Step 3: the visitors, numbered from 6 or 3 (three), 1 (two) or 0 (one).
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, visitor_count_first3);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S2) == 3) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, eboot::random16);
    reg(R_S5) = (reg(R_V0) & 1) == 0 ? 6 : 3;
  } else {
    reg(R_S5) = reg(R_S2) == 2 ? 1 : 0;
  }
  for (u32 t = 0; t < VISITOR_SLOTS_SHOWN; ++t) {
    if (psp_load_u8(roster_visitor(t) + ROSTER_RECORD_STATE) == 0) continue;
    const u32 s = slot(reg(R_S0), LOBBY_ROSTER_VISITOR_SLOTS + t);
    psp_store_u32(s + ROSTER_SLOT_GROUP, reg(R_S5));
    reg(R_S5) = kit::add(reg(R_S5), 1);
    psp_store_u32(s + ROSTER_SLOT_SPOT, psp_load_u8(roster_game_state() + GAME_STATE_RECORD_MARKS + t));
  }
  // Step 4: phase 0.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, roster_phase_set);
refresh:
  KIT_LABEL(0x09c1b288);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, roster_refresh_clear);
  KIT_FRAME_RETURN();
  KIT_END();
}

// Answers slot a1's FIELD (LOAD) when 0 <= a1 < the member count, else NONE. 16-byte frame:
// s0 (the roster) +4, s1 (the index) +8, ra +12.
constexpr kit::frame_layout MEMBER_SLOT_QUERY_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
#define MEMBER_SLOT_QUERY(F, FIELD, LOAD, NONE)                                                \
  KIT_BODY(F) {                                                                                \
    KIT_BEGIN(F);                                                                              \
    KIT_FRAME_OPEN(MEMBER_SLOT_QUERY_FRAME);                                                   \
    reg(R_S0) = reg(R_A0);                                                                     \
    reg(R_S1) = reg(R_A1);                                                                     \
    KIT_CALL_NOADDR(1, game_state_byte_431868_get);                                            \
    reg(R_V0) = !kit::slt(reg(R_S1), 0) && kit::slt(reg(R_S1), reg(R_V0))                      \
                    ? LOAD(slot(reg(R_S0), reg(R_S1)) + (FIELD))                               \
                    : (NONE);                                                                  \
    KIT_FRAME_RETURN();                                                                        \
    KIT_END();                                                                                 \
  }

// 0x09c1b640 roster_slot_group_get: a0 the roster, a1 the member index; 0 for none.
MEMBER_SLOT_QUERY(roster_slot_group_get, ROSTER_SLOT_GROUP, psp_load_u32, 0)
// 0x09c1b698 roster_slot_spot_get: a0 the roster, a1 the member index; 18 for none.
MEMBER_SLOT_QUERY(roster_slot_spot_get, ROSTER_SLOT_SPOT, psp_load_u32, ROSTER_SLOT_NO_SPOT)
// 0x09c1b810 roster_slot_shown_get: a0 the roster, a1 the member index; 0 for none.
MEMBER_SLOT_QUERY(roster_slot_shown_get, ROSTER_SLOT_SHOWN, psp_load_u8, 0)

#undef MEMBER_SLOT_QUERY

// 0x09c1b7b0 roster_slot_shown_set: a0 the roster, a1 the member index, a2 the byte; stored
// when 0 <= a1 < the member count. 16-byte frame: s0 (the roster) +0, s1 (the index) +4, s2
// (the byte) +8, ra +12.
constexpr kit::frame_layout FRAME_OF_ROSTER_SLOT_SHOWN_SET{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(roster_slot_shown_set) {
  KIT_BEGIN(roster_slot_shown_set);
  KIT_FRAME_OPEN(FRAME_OF_ROSTER_SLOT_SHOWN_SET);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, game_state_byte_431868_get);
  if (!kit::slt(reg(R_S1), 0) && kit::slt(reg(R_S1), reg(R_V0))) {
    psp_store_u8(slot(reg(R_S0), reg(R_S1)) + ROSTER_SLOT_SHOWN, reg(R_S2) & 0xFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1b6f0 roster_visitor_slot_group_get: a0 the roster, a1 the visitor index; v0 = slot
// (5 + a1)'s group for a1 in 0..2, else 0.
KIT_BODY(roster_visitor_slot_group_get) {
  KIT_ENTER(roster_visitor_slot_group_get);
  reg(R_V0) = reg(R_A1) < VISITOR_SLOTS_SHOWN
                  ? psp_load_u32(slot(reg(R_A0), kit::add(reg(R_A1), LOBBY_ROSTER_VISITOR_SLOTS)) + ROSTER_SLOT_GROUP)
                  : 0;
  KIT_RETURN();
}

// 0x09c1b720 roster_visitor_slot_spot_get: a0 the roster, a1 the visitor index; v0 = slot
// (5 + a1)'s spot, or 0 for an index outside 0..2 and in roster modes 6 and 7.
KIT_BODY(roster_visitor_slot_spot_get) {
  KIT_ENTER(roster_visitor_slot_spot_get);
  reg(R_V1) = psp_load_u32(roster_game_state() + GAME_STATE_ROSTER_MODE);
  reg(R_V0) = reg(R_A1) < VISITOR_SLOTS_SHOWN && reg(R_V1) != 6 && reg(R_V1) != 7
                  ? psp_load_u32(slot(reg(R_A0), kit::add(reg(R_A1), LOBBY_ROSTER_VISITOR_SLOTS)) + ROSTER_SLOT_SPOT)
                  : 0;
  KIT_RETURN();
}

// 0x09c1b788 roster_visitor_slot_spot_set: a0 the roster, a1 the visitor index, a2 the spot;
// stored for a1 in 0..2.
KIT_BODY(roster_visitor_slot_spot_set) {
  KIT_ENTER(roster_visitor_slot_spot_set);
  if (reg(R_A1) < VISITOR_SLOTS_SHOWN) {
    psp_store_u32(slot(reg(R_A0), kit::add(reg(R_A1), LOBBY_ROSTER_VISITOR_SLOTS)) + ROSTER_SLOT_SPOT, reg(R_A2));
  }
  KIT_RETURN();
}

// 0x09c1ad18 roster_order_shuffle: a0 the roster. Entry i of the list order is a random
// 0..15, moved up (16 wraps to 0) past the values already given; then the MenuContext's
// lobby-menu byte is cleared. 16-byte frame: s0 (the roster) +0, s1 (i) +4, s2 (the used set)
// +8, ra +12; 0x09c1ad38 is the loop's head, 0x09c1ad7c the probe's, 0x09c1ada4 the store.
constexpr kit::frame_layout ROSTER_ORDER_SHUFFLE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(roster_order_shuffle, inner(0x09c1ad38), inner(0x09c1ad7c), inner(0x09c1ada4));
KIT_BODY(roster_order_shuffle) {
  KIT_BEGIN(roster_order_shuffle);
  KIT_FRAME_OPEN(ROSTER_ORDER_SHUFFLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = 0;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1ad38);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, eboot::random16);
    reg(R_V0) = reg(R_V0) & (ORDER_ENTRIES - 1);
    for (;;) {
      KIT_LABEL(0x09c1ad7c);
      if ((reg(R_S2) & kit::sll(1, reg(R_V0))) == 0) break;
      reg(R_V0) = kit::add(reg(R_V0), 1);
      if (reg(R_V0) == ORDER_ENTRIES) reg(R_V0) = 0;
    }
    KIT_LABEL(0x09c1ada4);
    psp_store_u32(kit::add(reg(R_S0) + LOBBY_ROSTER_LIST_ORDER, kit::sll(reg(R_S1), 2)), reg(R_V0));
    reg(R_S2) = (reg(R_S2) | kit::sll(1, reg(R_V0))) & 0xFFFF;
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (!kit::slt(reg(R_S1), ORDER_ENTRIES)) break;
  }
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_RANK_SOURCE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
