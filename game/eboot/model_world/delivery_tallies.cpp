// Player delivery tallies: the four {item, count} pairs every player character keeps towards the
// quest's delivery objectives, read, set from another player's announcement, announced, and
// filled by handing pouch stacks over. Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game/eboot/system_services/notice_banner.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

using quest::load_s16;
using quest::objective;

constexpr u32 NET_MESSAGE_TALLY = 9;
constexpr u32 TALLIES = 4;
constexpr u32 POUCH_SLOTS = 24;
constexpr u32 GATED_ITEM = 928;            // delivered only once the point counters reach 2000
constexpr u32 GATED_ITEM_POINTS = 2000;

u32 tally(u32 player, u32 k) { return player + PLAYER_CHARACTER_TALLIES + DELIVERY_TALLY_SIZE * k; }

void set_player_lookup(u32 slot) {
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = slot;
}

}  // namespace

// 0x0886c768 lookup_id_in_four_pairs: a tally of item a1: mode a2 = 1 the local player's, 2..5
// player slot a2 - 2 (first matching pair), 0 the sum of every matching pair of players 0..3
// (wrapping at 16 bits). s0 item, s1 player slot, s2 sum. 0x0886c7a0 local player, 0x0886c7bc
// a given slot, 0x0886c7e8 its pairs, 0x0886c820 the sum's player loop, 0x0886c868 a player's
// pairs, 0x0886c890 the sum answered, 0x0886c894 the exit. 16-byte frame: ra +12, s2 +8,
// s1 +4, s0 +0.
constexpr kit::frame_layout LOOKUP_ID_IN_FOUR_PAIRS_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(lookup_id_in_four_pairs, inner(0x0886c7a0), inner(0x0886c7bc), inner(0x0886c7e8),
            inner(0x0886c820), inner(0x0886c868), inner(0x0886c890), inner(0x0886c894));
KIT_BODY(lookup_id_in_four_pairs) {
  KIT_BEGIN(lookup_id_in_four_pairs);
  KIT_FRAME_OPEN(LOOKUP_ID_IN_FOUR_PAIRS_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = 0;
  if (reg(R_A2) == 0) goto sum;
  if (reg(R_A2) == 1) {
    KIT_LABEL(0x0886c7a0);
    set_player_lookup(quest::local_player());
  } else {
    KIT_LABEL(0x0886c7bc);
    set_player_lookup(reg(R_A2) - 2);
  }
  KIT_CALL_NOADDR(1, player_table_get);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886c7e8);  // v0 the player, v1 the pair
    if (reg(R_V0) == 0 || reg(R_V1) >= TALLIES) {
      reg(R_V0) = 0;
      goto done;
    }
    if (psp_load_u16(tally(reg(R_V0), reg(R_V1))) == reg(R_S0)) {
      reg(R_V0) = load_s16(tally(reg(R_V0), reg(R_V1)) + 2);
      goto done;
    }
    reg(R_V1) += 1;
  }
sum:
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x0886c820);
    if (reg(R_S1) >= 4) break;
    set_player_lookup(reg(R_S1));
    KIT_CALL_NOADDR(2, player_table_get);
    if (reg(R_V0) != 0) {
      reg(R_V1) = 0;
      for (;;) {
        KIT_LABEL(0x0886c868);
        if (reg(R_V1) >= TALLIES) break;
        if (psp_load_u16(tally(reg(R_V0), reg(R_V1))) == reg(R_S0)) {
          reg(R_S2) = kit::sext16(reg(R_S2) + psp_load_u16(tally(reg(R_V0), reg(R_V1)) + 2));
        }
        reg(R_V1) += 1;
      }
    }
    reg(R_S1) += 1;
  }
  KIT_LABEL(0x0886c890);
  reg(R_V0) = reg(R_S2);
done:
  KIT_LABEL(0x0886c894);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886c59c player_tally_set: another player's announced tally of item a2 (count a3) is stored
// in the character a1 while a delivery objective still needs the item: 0 nothing stored (or
// stored as new while the amount falls short), 1 updated, 2 the amount covers what is needed.
// s0 character, s1 item, s2 count, s3 still needed, s4 objective slot, s5 its target.
// 0x0886c5d0 objective loop, 0x0886c654 the need test, 0x0886c694 the pair scan, 0x0886c6f0
// a new pair, 0x0886c6f8 the free-pair search, 0x0886c744 the update.
// 32-byte frame: ra +28, s5 +20, s4 +16, s3 +12, s2 +8, s1 +4, s0 +0.
constexpr kit::frame_layout PLAYER_TALLY_SET_FRAME{
    32, {{R_RA, 28}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(player_tally_set, inner(0x0886c5d0), inner(0x0886c654), inner(0x0886c694), inner(0x0886c6f0),
            inner(0x0886c6f8), inner(0x0886c744));
KIT_BODY(player_tally_set) {
  KIT_BEGIN(player_tally_set);
  KIT_FRAME_OPEN(PLAYER_TALLY_SET_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2) & 0xFFFF;
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = 0;
  reg(R_S4) = 0;
  for (;;) {
    KIT_LABEL(0x0886c5d0);
    if (reg(R_S4) >= 2) break;
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(1, slot8_entry_value_if_id);
    reg(R_S5) = reg(R_V0);
    if (!kit::slt(kit::sext16(reg(R_S5)), 0)) {
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(2, objective_item_count);
      const u32 diff = kit::sext16(reg(R_S5) - reg(R_V0));
      if (kit::slt(reg(R_S3), diff)) reg(R_S3) = diff;
    }
    reg(R_S4) += 1;
  }
  KIT_LABEL(0x0886c654);
  if (kit::slt(reg(R_S3), 1)) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_V0) = 0;  // the count found, the last matching pair's
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886c694);
    if (reg(R_V1) >= TALLIES) break;
    if (psp_load_u16(tally(reg(R_S0), reg(R_V1))) == reg(R_S1)) reg(R_V0) = load_s16(tally(reg(R_S0), reg(R_V1)) + 2);
    reg(R_V1) += 1;
  }
  if (reg(R_V0) != 0) goto update;
  KIT_LABEL(0x0886c6f0);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886c6f8);
    if (reg(R_V1) >= TALLIES) {
      reg(R_V0) = 0;
      goto done;
    }
    if (psp_load_u16(tally(reg(R_S0), reg(R_V1))) == 0) break;
    reg(R_V1) += 1;
  }
  psp_store_u16(tally(reg(R_S0), reg(R_V1)), reg(R_S1));
  psp_store_u16(tally(reg(R_S0), reg(R_V1)) + 2, kit::sext8(reg(R_S2)));
  reg(R_V0) = kit::slt(kit::sext16(reg(R_S2)), reg(R_S3)) ? 0 : 2;
  goto done;
update:
  KIT_LABEL(0x0886c744);
  reg(R_V1) = 0;
  while (psp_load_u16(tally(reg(R_S0), reg(R_V1))) != reg(R_S1)) reg(R_V1) += 1;
  psp_store_u16(tally(reg(R_S0), reg(R_V1)) + 2, kit::sext8(reg(R_S2)));
  reg(R_V0) = kit::slt(kit::sext16(reg(R_S2)), reg(R_S3)) ? 1 : 2;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886c8ac player_tally_announce: message type 9 with the local player's tally of item a1,
// then the delivery notice. s0 the item. 32-byte frame: message +16, s0 +24, ra +28.
constexpr kit::frame_layout PLAYER_TALLY_ANNOUNCE_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(player_tally_announce) {
  KIT_BEGIN(player_tally_announce);
  KIT_FRAME_OPEN(PLAYER_TALLY_ANNOUNCE_FRAME);
  reg(R_S0) = reg(R_A1);
  psp_store_u8(reg(R_SP) + 16 + QUEST_NET_MESSAGE_TYPE, NET_MESSAGE_TALLY);
  psp_store_u16(reg(R_SP) + 16 + QUEST_NET_MESSAGE_ZERO, 0);
  psp_store_u16(reg(R_SP) + 16 + QUEST_NET_MESSAGE_ARG1, reg(R_S0));
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1, lookup_id_in_four_pairs);
  psp_store_u16(reg(R_SP) + 16 + QUEST_NET_MESSAGE_ARG2, reg(R_V0));
  reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
  reg(R_A1) = NET_EVENT_QUEST_MESSAGE;
  reg(R_A2) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(2, net_event_notify);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 8;
  reg(R_A3) = kit::sext16(reg(R_S0));
  KIT_CALL_NOADDR(3, ui_request_push);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886c914 quest_deliver_from_pouch: every pouch stack of an open delivery objective's item
// goes to the character's item routine; each one handed over is announced. s0 context, s1
// character, s2 objective slot, s3 the objective, s4 pouch slot, s5 delivered, s6 the pouch
// entry. 0x0886c960 objective loop, 0x0886c9b8 pouch loop, 0x0886ca38 next pouch slot,
// 0x0886ca3c next objective, 0x0886ca4c the answer.
// 32-byte frame: ra +28, s6 +24, s5 +20, s4 +16, s3 +12, s2 +8, s1 +4, s0 +0.
constexpr kit::frame_layout QUEST_DELIVER_FROM_POUCH_FRAME{
    32, {{R_RA, 28}, {R_S6, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(quest_deliver_from_pouch, inner(0x0886c960), inner(0x0886c9b8), inner(0x0886ca38),
            inner(0x0886ca3c), inner(0x0886ca4c));
KIT_BODY(quest_deliver_from_pouch) {
  KIT_BEGIN(quest_deliver_from_pouch);
  KIT_FRAME_OPEN(QUEST_DELIVER_FROM_POUCH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S5) = 0;
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, record_mode46_check);
  if (reg(R_V0) != 0) goto answer;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x0886c960);
    if (reg(R_S2) >= 2) break;
    reg(R_S3) = objective(reg(R_S0), reg(R_S2));
    if ((psp_load_u32(reg(R_S3) + QUEST_OBJECTIVE_FLAGS) & QUEST_OBJECTIVE_DONE) != 0 ||
        psp_load_u16(reg(R_S3) + QUEST_OBJECTIVE_ID) == 0) {
      goto next_objective;
    }
    if (psp_load_u16(reg(R_S3) + QUEST_OBJECTIVE_ID) == GATED_ITEM &&
        (psp_load_u32(reg(R_S0) + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_EXTRA_OBJECTS) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, sum_words_1456_1460);
      if (kit::slt(reg(R_V0), GATED_ITEM_POINTS)) goto next_objective;
    }
    reg(R_S4) = 0;
    for (;;) {
      KIT_LABEL(0x0886c9b8);
      if (reg(R_S4) >= POUCH_SLOTS) break;
      reg(R_A0) = game_state();
      reg(R_A1) = reg(R_S4);
      KIT_CALL_NOADDR(3, pouch_slot_ptr);
      reg(R_S6) = reg(R_V0);
      if (psp_load_u16(reg(R_S6)) == psp_load_u16(reg(R_S3) + QUEST_OBJECTIVE_ID)) {
        reg(R_A0) = reg(R_S1);
        reg(R_A1) = psp_load_u16(reg(R_S6));
        reg(R_A2) = load_s16(reg(R_S6) + 2);
        KIT_CALL_NOADDR(4, player_item_op_forward);
        if ((reg(R_V0) & 0xFFFF) != 0) {
          reg(R_S5) = 1;
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = psp_load_u16(reg(R_S3) + QUEST_OBJECTIVE_ID);
          KIT_CALL_NOADDR(5, player_tally_announce);
        }
      }
      KIT_LABEL(0x0886ca38);
      reg(R_S4) += 1;
    }
  next_objective:
    KIT_LABEL(0x0886ca3c);
    reg(R_S2) += 1;
  }
answer:
  KIT_LABEL(0x0886ca4c);
  reg(R_V0) = reg(R_S5);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
