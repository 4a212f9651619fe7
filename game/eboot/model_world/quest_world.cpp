// The quest's item box and its hand-out, the quest text and list lookups, the monster-overlay
// and weighted-table queries over the quest data, and the choice of the start area.
// Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game/eboot/system_services/notice_banner.h"
#include "game_records/eboot/work_area.h"
#include "kit_gen/game_task.h"
#include "kit_gen/lobby_task.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/quest_box_stack.h"

namespace game::eboot {
namespace {

using quest::load_s8;

constexpr u32 CONSOLATION_ITEM = 246;
constexpr u32 SAVE_LIST_WHOLE_BOX = 3;
constexpr u32 LIST_END = 0xFFFFFFFF;
constexpr u32 NO_OVERLAY = 0xFFFF;
constexpr u32 WEIGHT_END = 255;
constexpr u32 CHOOSE_START_AREA = 255;
constexpr u32 SAVE_LIST_SECOND_AREAS = 31;

u32 stack(u32 owner, u32 i) { return owner + QUEST_CONTEXT_ITEM_BOX + QUEST_BOX_STACK_SIZE * i; }

void set_notice(u32 a1, u32 a2, u32 a3) {
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = a1;
  reg(R_A2) = a2;
  reg(R_A3) = a3;
}

}  // namespace

// 0x0886bfbc quest_box_count_of: the count of the first stack of item a1, 0 when absent;
// 0x0886bfc8 is the stack loop, v1 the stack there.
KIT_ENTRIES(quest_box_count_of, inner(0x0886bfc8));
KIT_BODY(quest_box_count_of) {
  KIT_BEGIN(quest_box_count_of);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886bfc8);
    if (reg(R_V1) >= QUEST_CONTEXT_ITEM_BOX_STACKS) break;
    if (psp_load_u16(stack(reg(R_A0), reg(R_V1))) == (reg(R_A1) & 0xFFFF)) {
      reg(R_V0) = load_s8(stack(reg(R_A0), reg(R_V1)) + QUEST_BOX_STACK_COUNT);
      KIT_RETURN();
    }
    reg(R_V1) += 1;
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x0886c008 quest_box_add: a2 (low byte) items of a1 into the box; the result code says what
// happened (0 new stack, 1 changed, 2 clamped, 3 at the limit, 4 freed, 5 overwrote the rotating
// stack). s0 owner, s1 item, s2 amount. 0x0886c04c the free-stack search, 0x0886c0f0 the
// overwrite, 0x0886c1c0/0x0886c1c4 the exit. 32-byte frame: ra +16, s3 +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(quest_box_add, inner(0x0886c04c), inner(0x0886c0f0), inner(0x0886c1c0), inner(0x0886c1c4));
KIT_BODY(quest_box_add) {
  KIT_BEGIN(quest_box_add);
  kit::frame_open(32);
  kit::save(R_RA, 16);
  kit::save(R_S3, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = kit::sext16(reg(R_A2));
  KIT_CALL_NOADDR(1, quest_box_count_of);
  if (reg(R_V0) != 0) goto existing;
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886c04c);
    if (reg(R_V1) >= QUEST_CONTEXT_ITEM_BOX_STACKS || !kit::slt(0, reg(R_S2))) break;
    if (psp_load_u16(stack(reg(R_S0), reg(R_V1))) == 0) {
      psp_store_u16(stack(reg(R_S0), reg(R_V1)), reg(R_S1));
      psp_store_u8(stack(reg(R_S0), reg(R_V1)) + QUEST_BOX_STACK_COUNT, reg(R_S2));
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_V1) += 1;
  }
  KIT_LABEL(0x0886c0f0);
  {
    const u32 j = load_s8(reg(R_S0) + QUEST_CONTEXT_BOX_NEXT);
    psp_store_u16(stack(reg(R_S0), j), reg(R_S1));
    psp_store_u8(stack(reg(R_S0), j) + QUEST_BOX_STACK_COUNT, reg(R_S2));
    psp_store_u8(reg(R_S0) + QUEST_CONTEXT_BOX_NEXT, kit::slt(j + 1, QUEST_CONTEXT_ITEM_BOX_STACKS) ? j + 1 : 0);
    reg(R_V0) = 5;
  }
  goto done;
existing:
  reg(R_V1) = 0;
  while (psp_load_u16(stack(reg(R_S0), reg(R_V1))) != reg(R_S1)) reg(R_V1) += 1;
  {
    const u32 s = stack(reg(R_S0), reg(R_V1));
    const u32 limit = load_s8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * reg(R_S1) + ITEM_DATA_TABLE_STACK_LIMIT);
    if (kit::slt(0, reg(R_S2)) && !kit::slt(load_s8(s + QUEST_BOX_STACK_COUNT), limit)) {
      psp_store_u8(s + QUEST_BOX_STACK_COUNT, limit);
      reg(R_V0) = 3;
      goto done;
    }
    const u32 updated = kit::sext8(psp_load_u8(s + QUEST_BOX_STACK_COUNT) + reg(R_S2));
    psp_store_u8(s + QUEST_BOX_STACK_COUNT, updated);
    if (!kit::slt(0, updated)) {
      psp_store_u16(s, 0);
      psp_store_u8(s + QUEST_BOX_STACK_COUNT, 0);
      reg(R_V0) = 4;
    } else if (kit::slt(limit, updated)) {
      psp_store_u8(s + QUEST_BOX_STACK_COUNT, limit);
      reg(R_V0) = 2;
    } else {
      reg(R_V0) = 1;
    }
  }
done:
  KIT_LABEL(0x0886c1c0);
  kit::restore(R_S3, 12);
  KIT_LABEL(0x0886c1c4);
  kit::restore(R_S2, 8);
  kit::restore(R_S1, 4);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 16);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x0886c1e0 quest_box_subtract: quest_box_add with the amount negated; the box is marked
// changed. 16-byte frame: ra +12, s0 +8.
constexpr kit::frame_layout QUEST_BOX_SUBTRACT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(quest_box_subtract) {
  KIT_BEGIN(quest_box_subtract);
  KIT_FRAME_OPEN(QUEST_BOX_SUBTRACT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = kit::sext16(0 - reg(R_A2));
  KIT_CALL_NOADDR(1, quest_box_add);
  psp_store_u8(reg(R_S0) + QUEST_CONTEXT_BOX_CHANGED, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886c218 quest_box_hand_out: a changed box goes to the character a1 by a roll of the
// outcome table: everything, one item 246 or nothing; then the box is emptied. Notices only
// for the local player. s0 owner, s1 character, s2 local, s3 stack, s4 given.
// 0x0886c2b0 nothing, 0x0886c3d8 one item 246, 0x0886c4d0 the stack loop, 0x0886c508 next
// stack, 0x0886c50c after the stacks, 0x0886c540 the box emptied, 0x0886c57c/0x0886c580 the exit.
// 32-byte frame: ra +20, s4 +16, s3 +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(quest_box_hand_out, inner(0x0886c2b0), inner(0x0886c3d8), inner(0x0886c4d0), inner(0x0886c508),
            inner(0x0886c50c), inner(0x0886c540), inner(0x0886c57c), inner(0x0886c580));
KIT_BODY(quest_box_hand_out) {
  KIT_BEGIN(quest_box_hand_out);
  kit::frame_open(32);
  kit::save(R_RA, 20);
  kit::save(R_S4, 16);
  kit::save(R_S3, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = quest::local_player() == psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT) ? 1 : 0;
  if (psp_load_u8(reg(R_S0) + QUEST_CONTEXT_BOX_CHANGED) == 0) {
    if (reg(R_S2) != 0) {
      set_notice(0, 0, 0);
      KIT_CALL_NOADDR(1, ui_request_push);
    }
    goto exit;
  }
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, random16);
  reg(R_S3) = load_s8(HAND_OUT_OUTCOMES + (reg(R_V0) & 7));  // the outcome until the stack loop
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = SAVE_LIST_WHOLE_BOX;
  KIT_CALL_NOADDR(3, player_save_list_contains);
  if (reg(R_V0) == 1) reg(R_S3) = 0;
  if (reg(R_S3) == 1) goto consolation;
  if (reg(R_S3) != 2) goto whole_box;
  KIT_LABEL(0x0886c2b0);
  if (reg(R_S2) != 0) {
    set_notice(0, 0, 0);
    KIT_CALL_NOADDR(4, ui_request_push);
  }
  goto empty;
consolation:
  KIT_LABEL(0x0886c3d8);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = CONSOLATION_ITEM;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(5, item_give_local);
  if (reg(R_V0) == 3) {
    if (reg(R_S2) != 0) {
      set_notice(1, 3, CONSOLATION_ITEM);
      KIT_CALL_NOADDR(6, ui_request_push);
    }
    if (reg(R_S2) != 0) {
      set_notice(0, 0, 0);
      KIT_CALL_NOADDR(7, ui_request_push);
    }
  } else if (reg(R_S2) != 0) {
    if (reg(R_V0) < 3) {
      set_notice(1, 0, CONSOLATION_ITEM);
    } else {
      set_notice(0, 0, 0);
    }
    KIT_CALL_NOADDR(8, ui_request_push);
  }
  goto empty;
whole_box:
  reg(R_S4) = 0;
  reg(R_S3) = 0;
  for (;;) {
    KIT_LABEL(0x0886c4d0);
    if (reg(R_S3) >= QUEST_CONTEXT_ITEM_BOX_STACKS) break;
    if (psp_load_u16(stack(reg(R_S0), reg(R_S3))) != 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = psp_load_u16(stack(reg(R_S0), reg(R_S3)));
      reg(R_A2) = load_s8(stack(reg(R_S0), reg(R_S3)) + QUEST_BOX_STACK_COUNT);
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(9, item_give_local);
      if (reg(R_V0) <= 3) {
        reg(R_S4) = 1;
        if (reg(R_S2) != 0) {
          set_notice(1, reg(R_V0) == 3 ? 3 : 0, psp_load_u16(stack(reg(R_S0), reg(R_S3))));
          KIT_CALL_NOADDR(10, ui_request_push);
        }
      }
    }
    KIT_LABEL(0x0886c508);
    reg(R_S3) += 1;
  }
  KIT_LABEL(0x0886c50c);
  if (reg(R_S4) == 0 && reg(R_S2) != 0) {
    set_notice(0, 0, 0);
    KIT_CALL_NOADDR(11, ui_request_push);
  }
empty:
  KIT_LABEL(0x0886c540);
  for (u32 i = 0; i < QUEST_CONTEXT_ITEM_BOX_STACKS; ++i) {
    psp_store_u16(stack(reg(R_S0), i), 0);
    psp_store_u8(stack(reg(R_S0), i) + QUEST_BOX_STACK_COUNT, 0);
  }
  psp_store_u8(reg(R_S0) + QUEST_CONTEXT_BOX_NEXT, 0);
  psp_store_u8(reg(R_S0) + QUEST_CONTEXT_BOX_CHANGED, 0);
exit:
  KIT_LABEL(0x0886c57c);
  kit::restore(R_S4, 16);
  KIT_LABEL(0x0886c580);
  kit::restore(R_S3, 12);
  kit::restore(R_S2, 8);
  kit::restore(R_S1, 4);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 20);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x0886bea4 indexed_table_ptr_or_overlay_call: quest text a1 in the system language, or the
// lobby task's text while the game state asks for it. 16-byte frame: ra +12.
KIT_BODY(indexed_table_ptr_or_overlay_call) {
  KIT_BEGIN(indexed_table_ptr_or_overlay_call);
  KIT_FRAME_OPEN(FRAME16_RA);
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & GAME_STATE_FLAG_LOBBY_TEXT) != 0) {
    reg(R_A0) = psp_load_u32(RANK_FLAG_WORD_PTR);
    KIT_CALL_NOADDR(1, lobby_task::lobby_text_lookup);
  } else {
    const u32 base = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_DATA);
    const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
    const u32 table = base + psp_load_u32(psp_load_u32(reg(R_A0) + QUEST_CONTEXT_TEXT_DIRECTORY) + 4 * language);
    reg(R_V0) = base + psp_load_u32(table + 4 * reg(R_A1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S2_S1_S0{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x0886bf28 quest_list_to_bytes: list 0 of the quest data into the byte array a1 (low bytes,
// up to its -1), only when list 1 exists too; v0 the count. s0 context, s1 array, s2 list 0.
// 0x0886bf80 the copy loop (v0 the count there), 0x0886bfa4 the answer.
// 16-byte frame: ra +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(quest_list_to_bytes, inner(0x0886bf80), inner(0x0886bfa4));
KIT_BODY(quest_list_to_bytes) {
  KIT_BEGIN(quest_list_to_bytes);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, quest_list_address);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, quest_list_address);
  if (reg(R_S2) == 0 || reg(R_V0) == 0) {
    reg(R_V0) = 0;
    goto answer;
  }
  reg(R_V0) = 0;
  for (;;) {
    KIT_LABEL(0x0886bf80);
    if (psp_load_u32(reg(R_S2)) == LIST_END) break;
    psp_store_u8(reg(R_S1) + reg(R_V0), psp_load_u32(reg(R_S2)));
    reg(R_V0) += 1;
    reg(R_S2) += 4;
  }
answer:
  KIT_LABEL(0x0886bfa4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08870ac4 quest_weighted_table_draw: a draw from weighted table a1 of the quest data.
// 16-byte frame: ra +12.
KIT_BODY(quest_weighted_table_draw) {
  KIT_BEGIN(quest_weighted_table_draw);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A1) &= 0xFFFF;
  KIT_CALL_NOADDR(1, quest_data_entry);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, weighted_table_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08871444 quest_monster_overlay_file: the overlay file the common monster list needs, the
// last kind that needs one deciding; 0xFFFF for none. s0 the list, s1 index, s2 result;
// 0x08871484 the kind loop, 0x088714b4 the exit. 16-byte frame: ra +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(quest_monster_overlay_file, inner(0x08871484), inner(0x088714b4));
KIT_BODY(quest_monster_overlay_file) {
  KIT_BEGIN(quest_monster_overlay_file);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, quest_list_address);
  reg(R_S0) = reg(R_V0);
  reg(R_S2) = NO_OVERLAY;
  if (reg(R_S0) == 0) goto done;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x08871484);
    if (reg(R_S1) >= 4) break;
    reg(R_A0) = psp_load_u32(reg(R_S0) + 4 * reg(R_S1)) & 0xFF;
    KIT_CALL_NOADDR(2, game_task::kind_overlay_file);
    if ((reg(R_V0) & 0xFFFF) != NO_OVERLAY) reg(R_S2) = reg(R_V0) & 0xFFFF;
    reg(R_S1) += 1;
  }
done:
  KIT_LABEL(0x088714b4);
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088714cc monster_queue_overlay_file: the overlay file of the current kind of queue a1.
KIT_BODY(monster_queue_overlay_file) {
  KIT_ENTER(monster_queue_overlay_file);
  const u32 q = quest::monster_queue(reg(R_A0), reg(R_A1) & 0xFF);
  reg(R_A0) = psp_load_u8(q + MONSTER_QUEUE_KINDS + load_s8(q + MONSTER_QUEUE_CURRENT));
  KIT_TAIL(game_task::kind_overlay_file);
}

// 0x0886a0b4 quest_start_area_choose: with a1 = 255 the quest's start area goes to the game
// state: the forced area, the selector's fixed area, or a draw by the player's random byte from
// the selector's weighted list; any other a1 only gives the local character the current area.
// s0 context, s1 selector, s2 the list. 0x0886a160 the weight sum, 0x0886a174 the draw,
// 0x0886a1c0 the walk, 0x0886a1e4 its answer, 0x0886a234 the character's area, 0x0886a2c0 the
// exit. 16-byte frame: ra +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(quest_start_area_choose, inner(0x0886a160), inner(0x0886a174), inner(0x0886a1c0), inner(0x0886a1e4),
            inner(0x0886a234), inner(0x0886a2c0));
KIT_BODY(quest_start_area_choose) {
  KIT_BEGIN(quest_start_area_choose);
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = psp_load_u32(AREA_LISTS + 4 * load_s8(psp_load_u32(reg(R_S0) + QUEST_CONTEXT_RECORD) + QUEST_DEFINITION_AREA_SELECTOR));
  {
    const u32 forced = psp_load_u8(game_state() + GAME_STATE_MESSAGE_VARIANT);
    const u32 mode = forced != 0 ? 0 : load_s8(psp_load_u32(reg(R_S0) + QUEST_CONTEXT_HEADER) + QUEST_DATA_AREA_MODE);
    if (mode == 0) {
      if (reg(R_S1) != CHOOSE_START_AREA) goto character;
      const u32 area = forced != 0
                           ? psp_load_u16(game_state() + GAME_STATE_FORCED_AREA)
                           : psp_load_u16(psp_load_u32(HOME_AREA_TABLE + 8 * psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER)));
      psp_store_u16(game_state() + GAME_STATE_AREA_ID, area);
      goto exit;
    }
    if (mode != 1) {
      reg(R_S2) = psp_load_u32(reg(R_S2) + 8);
      goto weighted;
    }
  }
  reg(R_A0) = game_state();
  reg(R_A1) = SAVE_LIST_SECOND_AREAS;
  KIT_CALL_NOADDR(1, player_save_list5_contains);
  reg(R_S2) = psp_load_u32(reg(R_S2) + (reg(R_V0) == 1 ? 4 : 0));
weighted:
  reg(R_V1) = 0;  // the total
  reg(R_T0) = reg(R_S2);
  for (;;) {
    KIT_LABEL(0x0886a160);
    if (psp_load_u16(reg(R_T0)) == WEIGHT_END) break;
    reg(R_V1) += psp_load_u16(reg(R_T0));
    reg(R_T0) += 4;
  }
  KIT_LABEL(0x0886a174);
  {
    const u32 player = reg(R_S1) == CHOOSE_START_AREA ? quest::local_player() : reg(R_S1);
    const u32 b = psp_load_u8(reg(R_S0) + QUEST_CONTEXT_SEEDS + player);
    reg(R_T1) = reg(R_V1) != 0 ? b % reg(R_V1) : b;  // x
  }
  reg(R_V0) = WEIGHT_END;
  reg(R_T2) = 0;  // the running sum
  if (psp_load_u16(reg(R_S2)) == WEIGHT_END) goto answer;
  for (;;) {
    KIT_LABEL(0x0886a1c0);
    reg(R_T2) += psp_load_u16(reg(R_S2));
    if (reg(R_T1) < reg(R_T2)) {
      reg(R_V0) = psp_load_u16(reg(R_S2) + 2);
      break;
    }
    if (psp_load_u16(reg(R_S2) + 4) == WEIGHT_END) break;
    reg(R_S2) += 4;
  }
answer:
  KIT_LABEL(0x0886a1e4);
  if (reg(R_S1) == CHOOSE_START_AREA) {
    psp_store_u16(game_state() + GAME_STATE_AREA_ID, reg(R_V0));
    goto exit;
  }
character:
  KIT_LABEL(0x0886a234);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = quest::local_player();
  KIT_CALL_NOADDR(2, player_table_get);
  psp_store_u16(reg(R_V0) + GAME_ACTOR_AREA, psp_load_u16(game_state() + GAME_STATE_AREA_ID));
exit:
  KIT_LABEL(0x0886a2c0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
