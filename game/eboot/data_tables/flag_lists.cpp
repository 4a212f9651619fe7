// Id-list conditions over GameState's id flags: the lists of tables A and B and their groups,
// the fixed list, the count over eleven lists, the 64-bit event mask; and the small state
// queries over the pending counter, the player object's bit, the area value and the players'
// five-byte lists.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/area_manager.h"

namespace game::eboot {

using kit::reg;

namespace {
constexpr u32 COUNTED_LIST_COUNT = 11;
constexpr u32 FIXED_LIST_BYTES = 60;
constexpr u32 FIXED_LIST_FRAME = 80;      // s0 +8, s1 +12, ra +16, the copy +20
constexpr u32 FIXED_LIST_COPY = 20;
constexpr u32 UNCOUNTED_FIRST = 4001, UNCOUNTED_LAST = 4007;
constexpr u32 EVENT_MASK_STAMP = 8;       // the logged event's kind

constexpr u32 LIST_BYTES = 5;
constexpr u32 PLAYERS = 6;

constexpr kit::frame_layout FRAME16_LAYOUT{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
}  // namespace

// 0x08854bec flag_list_a_all_set: a0 GameState, a1 n; v0 = 1 when every id of list An has its
// flag (an empty list too). The loop (0x08854c1c) has s1 a0, s0 the id's address, a1 the id;
// 0x08854c48 restores and returns v0.
KIT_ENTRIES(flag_list_a_all_set, inner(0x08854c1c), inner(0x08854c48));
KIT_BODY(flag_list_a_all_set) {
  KIT_BEGIN(flag_list_a_all_set);
  KIT_FRAME_OPEN(FRAME16_LAYOUT);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u32(kit::add(ENTRY_MAIN_LISTS_NINE, kit::mul(4, reg(R_A1))));
  reg(R_A1) = psp_load_u16(reg(R_S0));
  reg(R_V0) = 1;
  if (reg(R_A1) == 0) goto done;
  KIT_LABEL(0x08854c1c);
  for (;;) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, record_id_flag_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_V0) = 0;
      break;
    }
    reg(R_S0) += 2;
    reg(R_A1) = psp_load_u16(reg(R_S0));
    if (reg(R_A1) == 0) {
      reg(R_V0) = 1;
      break;
    }
  }
done:
  KIT_LABEL(0x08854c48);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08854c5c flag_list_b_all_set: the same over list Bn; loop 0x08854c8c, exit 0x08854cb8.
KIT_ENTRIES(flag_list_b_all_set, inner(0x08854c8c), inner(0x08854cb8));
KIT_BODY(flag_list_b_all_set) {
  KIT_BEGIN(flag_list_b_all_set);
  KIT_FRAME_OPEN(FRAME16_LAYOUT);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u32(kit::add(ENTRY_MAIN_LISTS_ELEVEN, kit::mul(4, reg(R_A1))));
  reg(R_A1) = psp_load_u16(reg(R_S0));
  reg(R_V0) = 1;
  if (reg(R_A1) == 0) goto done;
  KIT_LABEL(0x08854c8c);
  for (;;) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, record_id_flag_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_V0) = 0;
      break;
    }
    reg(R_S0) += 2;
    reg(R_A1) = psp_load_u16(reg(R_S0));
    if (reg(R_A1) == 0) {
      reg(R_V0) = 1;
      break;
    }
  }
done:
  KIT_LABEL(0x08854cb8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The group tests: lists FIRST to LAST of one table in order, 0 at the first incomplete one.
// s0 the GameState, s1 the list number.
#define FLAG_LIST_GROUP(F, LIST_TEST, FIRST, LAST)   \
  KIT_BODY(F) {                                      \
    KIT_BEGIN(F);                                    \
    KIT_FRAME_OPEN(FRAME16_LAYOUT);                   \
    reg(R_S0) = reg(R_A0);                           \
    reg(R_S1) = FIRST;                               \
    do {                                             \
      reg(R_A0) = reg(R_S0);                         \
      reg(R_A1) = reg(R_S1);                         \
      KIT_CALL_NOADDR(1, LIST_TEST);                 \
      if ((reg(R_V0) & 0xFF) == 0) {                 \
        reg(R_V0) = 0;                               \
        goto done;                                   \
      }                                              \
      reg(R_S1) += 1;                                \
    } while (reg(R_S1) <= (LAST));                   \
    reg(R_V0) = 1;                                   \
  done:                                              \
    KIT_FRAME_CLOSE();                                 \
    KIT_RETURN();                                    \
    KIT_END();                                       \
  }

// 0x08854ccc flag_lists_a0_a1_set
FLAG_LIST_GROUP(flag_lists_a0_a1_set, flag_list_a_all_set, 0, 1)
// 0x08854d18 flag_lists_a2_a3_set
FLAG_LIST_GROUP(flag_lists_a2_a3_set, flag_list_a_all_set, 2, 3)
// 0x08854d64 flag_list_a4_set
FLAG_LIST_GROUP(flag_list_a4_set, flag_list_a_all_set, 4, 4)
// 0x08854d88 flag_lists_a0_to_a5_set
FLAG_LIST_GROUP(flag_lists_a0_to_a5_set, flag_list_a_all_set, 0, 5)
// 0x08854e44 flag_list_a6_set
FLAG_LIST_GROUP(flag_list_a6_set, flag_list_a_all_set, 6, 6)
// 0x08854e68 flag_list_a7_set
FLAG_LIST_GROUP(flag_list_a7_set, flag_list_a_all_set, 7, 7)
// 0x08854e8c flag_list_a8_set
FLAG_LIST_GROUP(flag_list_a8_set, flag_list_a_all_set, 8, 8)
// 0x08854eb0 flag_lists_b0_b1_set
FLAG_LIST_GROUP(flag_lists_b0_b1_set, flag_list_b_all_set, 0, 1)
// 0x08854efc flag_lists_b2_to_b4_set
FLAG_LIST_GROUP(flag_lists_b2_to_b4_set, flag_list_b_all_set, 2, 4)
// 0x08854f64 flag_lists_b5_to_b7_set
FLAG_LIST_GROUP(flag_lists_b5_to_b7_set, flag_list_b_all_set, 5, 7)
// 0x08854fcc flag_list_b8_set
FLAG_LIST_GROUP(flag_list_b8_set, flag_list_b_all_set, 8, 8)
// 0x08854ff0 flag_list_b9_set
FLAG_LIST_GROUP(flag_list_b9_set, flag_list_b_all_set, 9, 9)
// 0x08855014 flag_list_b10_set
FLAG_LIST_GROUP(flag_list_b10_set, flag_list_b_all_set, 10, 10)

#undef FLAG_LIST_GROUP

// 0x08855038 flag_lists_all_set: a0 GameState; v0 = 1 when all twenty lists are complete,
// tested A0 to A8 then B0 to B10 through the group tests. s0 the GameState.
KIT_BODY(flag_lists_all_set) {
  KIT_BEGIN(flag_lists_all_set);
  KIT_FRAME_OPEN(FRAME16_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  KIT_CALL_NOADDR(1, flag_lists_a0_to_a5_set);
  if ((reg(R_V0) & 0xFF) == 0) goto no;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 6;
  KIT_CALL_NOADDR(2, flag_list_a_all_set);
  if ((reg(R_V0) & 0xFF) == 0) goto no;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 7;
  KIT_CALL_NOADDR(3, flag_list_a_all_set);
  if ((reg(R_V0) & 0xFF) == 0) goto no;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 8;
  KIT_CALL_NOADDR(4, flag_list_a_all_set);
  if ((reg(R_V0) & 0xFF) == 0) goto no;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, flag_lists_b0_b1_set);
  if ((reg(R_V0) & 0xFF) == 0) goto no;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, flag_lists_b2_to_b4_set);
  if ((reg(R_V0) & 0xFF) == 0) goto no;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, flag_lists_b5_to_b7_set);
  if ((reg(R_V0) & 0xFF) == 0) goto no;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 8;
  KIT_CALL_NOADDR(8, flag_list_b_all_set);
  if ((reg(R_V0) & 0xFF) == 0) goto no;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 9;
  KIT_CALL_NOADDR(9, flag_list_b_all_set);
  if ((reg(R_V0) & 0xFF) == 0) goto no;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 10;
  KIT_CALL_NOADDR(10, flag_list_b_all_set);
  if ((reg(R_V0) & 0xFF) == 0) goto no;
  reg(R_V0) = 1;
  goto done;
no:
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08855160 flag_list_all_set: a0 GameState; v0 = 1 when every id of the fixed list (at most
// 30, copied into the frame) has its flag. Frame: s0 +8, s1 +12, ra +16, the copy +20. The
// copy loop (0x08855184) has a1 the source, a2 the copy, a3 the words left; the id test
// (0x088551b0) has s0 the id's address in the copy, s1 the GameState, a1 the id; 0x088551d8
// answers 1 and 0x088551dc returns v0.
constexpr kit::frame_layout FLAG_LIST_ALL_SET_FRAME{FIXED_LIST_FRAME, {{R_RA, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(flag_list_all_set, inner(0x08855184), inner(0x088551b0), inner(0x088551d8), inner(0x088551dc));
KIT_BODY(flag_list_all_set) {
  KIT_BEGIN(flag_list_all_set);
  KIT_FRAME_OPEN(FLAG_LIST_ALL_SET_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A1) = FIXED_LIST;
  reg(R_A2) = reg(R_SP) + FIXED_LIST_COPY;
  reg(R_A3) = FIXED_LIST_BYTES / 4;
  KIT_LABEL(0x08855184);
  for (; reg(R_A3) != 0; reg(R_A1) += 4, reg(R_A2) += 4, reg(R_A3) -= 1) {
    psp_store_u16(reg(R_A2), psp_load_u16(reg(R_A1)));
    psp_store_u16(reg(R_A2) + 2, psp_load_u16(reg(R_A1) + 2));
  }
  reg(R_S0) = reg(R_SP) + FIXED_LIST_COPY;
  reg(R_A1) = psp_load_u16(reg(R_S0));
  if (reg(R_A1) == 0) goto complete;
  KIT_LABEL(0x088551b0);
  for (;;) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, record_id_flag_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_S0) += 2;
    // The copy holds 30 ids: a list that fills it ends there.
    if (reg(R_S0) == reg(R_SP) + FIXED_LIST_COPY + FIXED_LIST_BYTES) break;
    reg(R_A1) = psp_load_u16(reg(R_S0));
    if (reg(R_A1) == 0) break;
  }
complete:
  KIT_LABEL(0x088551d8);
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x088551dc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088552e0 flag_lists_count_set: a0 GameState; v0 = the ids of the eleven lists whose flag is
// set, ids 4001-4007 left out. Frame: s0 +0 .. s3 +12, ra +16; s0 the GameState, s1 the count,
// s2 the list, s3 the id's address. A list starts at 0x08855308 (v0 = its number), an id is
// tested at 0x0885532c (a1 the id) and 0x088553ac ends a list.
constexpr kit::frame_layout FLAG_LISTS_COUNT_SET_FRAME{32, {{R_RA, 16}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}}};
KIT_ENTRIES(flag_lists_count_set, inner(0x08855308), inner(0x0885532c), inner(0x088553ac));
KIT_BODY(flag_lists_count_set) {
  KIT_BEGIN(flag_lists_count_set);
  KIT_FRAME_OPEN(FLAG_LISTS_COUNT_SET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_V0) = 0;
  KIT_LABEL(0x08855308);
  for (;;) {
    reg(R_S2) = reg(R_V0);
    reg(R_S3) = psp_load_u32(FLAG_COUNTED_LISTS + 4 * reg(R_S2));
    for (; (reg(R_A1) = psp_load_u16(reg(R_S3))) != 0; reg(R_S3) += 2) {
      if (reg(R_A1) >= UNCOUNTED_FIRST && reg(R_A1) <= UNCOUNTED_LAST) continue;
      KIT_LABEL(0x0885532c);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, record_id_flag_test);
      if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) += 1;
    }
    KIT_LABEL(0x088553ac);
    reg(R_V0) = reg(R_S2) + 1;
    if (reg(R_V0) >= COUNTED_LIST_COUNT) break;
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088551f0 save_mask64_set_bit: a0 GameState, a1 bit; the bit set in the 64-bit event mask
// and a dated event of kind 8 logged with it. Frame: s0 the GameState +0, s1 the bit +4, ra +8.
KIT_BODY(save_mask64_set_bit) {
  KIT_BEGIN(save_mask64_set_bit);
  KIT_FRAME_OPEN(FRAME16_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = 1;
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(1, u64_shift_left);
  psp_store_u32(reg(R_S0) + GAME_STATE_EVENT_MASK, psp_load_u32(reg(R_S0) + GAME_STATE_EVENT_MASK) | reg(R_V0));
  psp_store_u32(reg(R_S0) + GAME_STATE_EVENT_MASK + 4, psp_load_u32(reg(R_S0) + GAME_STATE_EVENT_MASK + 4) | reg(R_V1));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = EVENT_MASK_STAMP;
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(2, stamp_local_time);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08855278 save_mask64_test_bit: a0 GameState, a1 bit; v0 = the bit of the event mask.
// Frame: s0 the GameState +0, ra +8.
constexpr kit::frame_layout SAVE_MASK64_TEST_BIT_FRAME{16, {{R_RA, 8}, {R_S0, 0}}};
KIT_BODY(save_mask64_test_bit) {
  KIT_BEGIN(save_mask64_test_bit);
  KIT_FRAME_OPEN(SAVE_MASK64_TEST_BIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = reg(R_A1);
  reg(R_A0) = 1;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, u64_shift_left);
  reg(R_V0) = ((psp_load_u32(reg(R_S0) + GAME_STATE_EVENT_MASK + 4) & reg(R_V1)) |
               (psp_load_u32(reg(R_S0) + GAME_STATE_EVENT_MASK) & reg(R_V0))) != 0
                  ? 1
                  : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088553dc counter_696f0_flush_pending: a0 GameState; a pending amount moves into the capped
// counter. Frame: s0 the GameState +0, ra +4.
constexpr kit::frame_layout COUNTER_696F0_FLUSH_PENDING_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(counter_696f0_flush_pending) {
  KIT_BEGIN(counter_696f0_flush_pending);
  KIT_FRAME_OPEN(COUNTER_696F0_FLUSH_PENDING_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + GAME_STATE_WORD_1148);
  if (reg(R_A1) != 0) {
    KIT_CALL_NOADDR(1, counter_696f0_add_capped);
    psp_store_u32(reg(R_S0) + GAME_STATE_WORD_1148, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08855410 status_word_bit4_test: v0 = bit 0x10 of the player object's flag word.
KIT_BODY(status_word_bit4_test) {
  KIT_ENTER(status_word_bit4_test);
  reg(R_V0) = (psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_FLAGS) & 0x10) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x088564f8 stage_param_by_area: a0 GameState; v0 = 84 in area 124, 127 in area 197, else the
// u16 the area manager's entry of the area-value table points to.
KIT_BODY(stage_param_by_area) {
  KIT_ENTER(stage_param_by_area);
  const u32 area = psp_load_u16(reg(R_A0) + GAME_STATE_AREA_ID);
  if (area == 124) {
    reg(R_V0) = 84;
  } else if (area == 197) {
    reg(R_V0) = 127;
  } else {
    const u32 i = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
    reg(R_V0) = psp_load_u16(psp_load_u32(kit::add(HOME_AREA_TABLE, kit::mul(8, i))));
  }
  KIT_RETURN();
}

// 0x08856d60 player_save_list5_contains: a0 GameState, a1 byte; v0 = 1 when the local player's
// five-byte list holds it. The loop (0x08856d74) has v1 the list position.
KIT_ENTRIES(player_save_list5_contains, inner(0x08856d74));
KIT_BODY(player_save_list5_contains) {
  KIT_BEGIN(player_save_list5_contains);
  reg(R_V1) = 0;
  reg(R_V0) = 0;
  KIT_LABEL(0x08856d74);
  for (; reg(R_V1) < LIST_BYTES; reg(R_V1) += 1) {
    if (psp_load_u8(reg(R_A0) + GAME_STATE_LOCAL_ID_LIST + reg(R_V1)) == (reg(R_A1) & 0xFF)) {
      reg(R_V0) = 1;
      break;
    }
  }
  KIT_RETURN();
  KIT_END();
}

// 0x08856da0 player_list5_contains_any: a0 GameState, a1 byte; v0 = 1 when the local list holds
// it, or in network play when the list of an in-use PlayerRecord does. Frame: ra +12. A record
// starts at 0x08856de0 (a2 the record number), its bytes are tested from 0x08856df4 (a3 the
// record, t0 the position), 0x08856e18 goes on to the next record and 0x08856e28 returns v0.
constexpr kit::frame_layout PLAYER_LIST5_CONTAINS_ANY_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(player_list5_contains_any, inner(0x08856de0), inner(0x08856df4), inner(0x08856e18),
            inner(0x08856e28));
KIT_BODY(player_list5_contains_any) {
  KIT_BEGIN(player_list5_contains_any);
  KIT_FRAME_OPEN(PLAYER_LIST5_CONTAINS_ANY_FRAME);
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) {
    KIT_CALL_NOADDR(1, player_save_list5_contains);
    goto done;
  }
  reg(R_A2) = 0;
  KIT_LABEL(0x08856de0);
  for (;;) {
    reg(R_A3) = reg(R_A0) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * reg(R_A2);
    if (psp_load_u8(reg(R_A3) + PLAYER_RECORD_IN_USE) == 0) goto next_record;
    reg(R_T0) = 0;
    KIT_LABEL(0x08856df4);
    for (; reg(R_T0) < LIST_BYTES; reg(R_T0) += 1) {
      if (psp_load_u8(reg(R_A3) + PLAYER_RECORD_ID_LIST + reg(R_T0)) == (reg(R_A1) & 0xFF)) {
        reg(R_V0) = 1;
        goto done;
      }
    }
  next_record:
    KIT_LABEL(0x08856e18);
    reg(R_A2) += 1;
    if (reg(R_A2) >= PLAYERS) break;
  }
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x08856e28);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
