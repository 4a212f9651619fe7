// The quest's sub-goals (defeats or pouch items that raise the reached level), its own random
// stream, the one-time quest alert (timed or after defeats) and the quest value notice.
// Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/system_services/notice_banner.h"
#include "game_records/eboot/work_area.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_message_ids.h"

namespace game::eboot {
namespace {

using quest::load_s8;

constexpr u32 NET_MESSAGE_LEVEL = 6;
constexpr u32 NET_MESSAGE_ALERT = 14;
constexpr u32 ALERT_SOUND = 119;
constexpr u32 FRAMES_PER_MINUTE = 1800;
constexpr u32 RANDOM_MODULUS = 65363;
constexpr u32 EMPTY_SEED = 451;
constexpr u32 SUBGOAL_DEFEATS = 1;
constexpr u32 SUBGOAL_ITEMS = 2;
// The data cache's stored entries 21..42 (12 bytes each) and the words copied when a level is
// reached.
constexpr u32 CACHE_STORED_FIRST = 21;
constexpr u32 CACHE_STORED_LAST = 42;
constexpr u32 CACHE_STORED_COPY_BIT = 0x2;
constexpr u32 QUEUE_REQUEST_TAG = 1;

u32 subgoal(u32 context, u32 k) { return context + QUEST_CONTEXT_SUBGOALS + QUEST_SUB_GOAL_SIZE * k; }

void build_message(u32 message, u32 type, u32 arg1) {
  psp_store_u8(message + QUEST_NET_MESSAGE_TYPE, type);
  psp_store_u16(message + QUEST_NET_MESSAGE_ZERO, 0);
  psp_store_u16(message + QUEST_NET_MESSAGE_ARG1, arg1);
  psp_store_u16(message + QUEST_NET_MESSAGE_ARG2, 0);
}

void set_notify_args(u32 message) {
  reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
  reg(R_A1) = NET_EVENT_QUEST_MESSAGE;
  reg(R_A2) = message;
}

// The alert's sound: 119 with parameter 1, every further parameter 0, the ninth in the first
// outgoing stack word (sp + 0 of the caller's frame) included.
void set_alert_sound_args() {
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = ALERT_SOUND;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP) + 0, 0);
}

}  // namespace

// 0x0886be50 quest_subgoals_load: the quest data's non-empty templates with order numbers 1
// and 2; 0x0886be60 is the template loop, v1 the template there.
KIT_ENTRIES(quest_subgoals_load, inner(0x0886be60));
KIT_BODY(quest_subgoals_load) {
  KIT_BEGIN(quest_subgoals_load);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0886be60);
    if (reg(R_V1) >= 2) break;
    const u32 source = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_HEADER) + QUEST_DATA_SUBGOALS + QUEST_SUB_GOAL_SIZE * reg(R_V1);
    const u32 target = subgoal(reg(R_A0), reg(R_V1));
    if (psp_load_u32(source + QUEST_SUB_GOAL_KIND) != 0) {
      psp_store_u32(target + QUEST_SUB_GOAL_KIND, psp_load_u32(source + QUEST_SUB_GOAL_KIND));
      psp_store_u16(target + QUEST_SUB_GOAL_ID, psp_load_u16(source + QUEST_SUB_GOAL_ID));
      psp_store_u8(target + QUEST_SUB_GOAL_COUNT, psp_load_u8(source + QUEST_SUB_GOAL_COUNT));
      psp_store_u8(target + QUEST_SUB_GOAL_ORDER, reg(R_V1) + 1);
    }
    reg(R_V1) += 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x0886be34 quest_subgoals_clear: kind, id and count of both; the order bytes stay.
KIT_BODY(quest_subgoals_clear) {
  KIT_ENTER(quest_subgoals_clear);
  for (u32 k = 0; k < 2; ++k) {
    psp_store_u32(subgoal(reg(R_A0), k) + QUEST_SUB_GOAL_KIND, 0);
    psp_store_u16(subgoal(reg(R_A0), k) + QUEST_SUB_GOAL_ID, 0);
    psp_store_u8(subgoal(reg(R_A0), k) + QUEST_SUB_GOAL_COUNT, 0);
  }
  KIT_RETURN();
}

// 0x0886bd84 quest_subgoals_count_event: one defeat of kind a1 for the defeat sub-goals. s0
// context, s1 kind, s2 index, s3 the sub-goal; 0x0886bdac is the sub-goal loop.
// 32-byte frame: ra +16, s3 +12, s2 +8, s1 +4, s0 +0.
constexpr kit::frame_layout QUEST_SUBGOALS_COUNT_EVENT_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(quest_subgoals_count_event, inner(0x0886bdac));
KIT_BODY(quest_subgoals_count_event) {
  KIT_BEGIN(quest_subgoals_count_event);
  KIT_FRAME_OPEN(QUEST_SUBGOALS_COUNT_EVENT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x0886bdac);
    if (reg(R_S2) >= 2) break;
    reg(R_S3) = subgoal(reg(R_S0), reg(R_S2));
    if (psp_load_u32(reg(R_S3) + QUEST_SUB_GOAL_KIND) == SUBGOAL_DEFEATS && psp_load_u16(reg(R_S3) + QUEST_SUB_GOAL_ID) == reg(R_S1)) {
      psp_store_u8(reg(R_S3) + QUEST_SUB_GOAL_COUNT, psp_load_u8(reg(R_S3) + QUEST_SUB_GOAL_COUNT) - 1);
      if (kit::slt(load_s8(reg(R_S3) + QUEST_SUB_GOAL_COUNT), 1)) {
        if (kit::slt(load_s8(reg(R_S0) + QUEST_CONTEXT_REACHED_LEVEL), load_s8(reg(R_S3) + QUEST_SUB_GOAL_ORDER))) {
          psp_store_u8(reg(R_S0) + QUEST_CONTEXT_REACHED_LEVEL, psp_load_u8(reg(R_S3) + QUEST_SUB_GOAL_ORDER));
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(1, quest_subgoal_reached);
        }
        psp_store_u32(reg(R_S3) + QUEST_SUB_GOAL_KIND, 0);
      }
    }
    reg(R_S2) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886bcd0 quest_subgoals_check_items: the item sub-goals against the pouch. s0 context, s1
// index, s2 the sub-goal; 0x0886bcf0 is the sub-goal loop. 16-byte frame: ra +12, s2 +8,
// s1 +4, s0 +0.
constexpr kit::frame_layout QUEST_SUBGOALS_CHECK_ITEMS_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(quest_subgoals_check_items, inner(0x0886bcf0));
KIT_BODY(quest_subgoals_check_items) {
  KIT_BEGIN(quest_subgoals_check_items);
  KIT_FRAME_OPEN(QUEST_SUBGOALS_CHECK_ITEMS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x0886bcf0);
    if (reg(R_S1) >= 2) break;
    reg(R_S2) = subgoal(reg(R_S0), reg(R_S1));
    if (psp_load_u32(reg(R_S2) + QUEST_SUB_GOAL_KIND) == SUBGOAL_ITEMS) {
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u16(reg(R_S2) + QUEST_SUB_GOAL_ID);
      KIT_CALL_NOADDR(1, pouch_count_item);
      if (!kit::slt(reg(R_V0), load_s8(reg(R_S2) + QUEST_SUB_GOAL_COUNT))) {
        if (kit::slt(load_s8(reg(R_S0) + QUEST_CONTEXT_REACHED_LEVEL), load_s8(reg(R_S2) + QUEST_SUB_GOAL_ORDER))) {
          psp_store_u8(reg(R_S0) + QUEST_CONTEXT_REACHED_LEVEL, psp_load_u8(reg(R_S2) + QUEST_SUB_GOAL_ORDER));
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(2, quest_subgoal_reached);
        }
        psp_store_u32(reg(R_S2) + QUEST_SUB_GOAL_KIND, 0);
      }
    }
    reg(R_S1) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA{32, {{R_RA, 28}}};

// 0x0886bbe4 quest_subgoal_reached: message type 6 with the reached level, the data cache's
// stored copies made askable again and the file system's matching requests completed.
// 0x0886bc34 is the cache entry loop (v1 the entry there). 32-byte frame: message +16, ra +28.
KIT_ENTRIES(quest_subgoal_reached, inner(0x0886bc34));
KIT_BODY(quest_subgoal_reached) {
  KIT_BEGIN(quest_subgoal_reached);
  KIT_FRAME_OPEN(FRAME32_RA);
  build_message(reg(R_SP) + 16, NET_MESSAGE_LEVEL, load_s8(reg(R_A0) + QUEST_CONTEXT_REACHED_LEVEL));
  set_notify_args(reg(R_SP) + 16);
  KIT_CALL_NOADDR(1, net_event_notify);
  {
    const u32 cache = psp_load_u32(FILE_CACHE_PTR);
    psp_store_u32(cache + FILE_CACHE_POOL_REMAINING, psp_load_u32(cache + FILE_CACHE_POOL_SIZE));
    psp_store_u32(cache + FILE_CACHE_POOL_CURSOR, psp_load_u32(cache + FILE_CACHE_POOL_BASE));
  }
  reg(R_V1) = CACHE_STORED_FIRST;
  for (;;) {
    KIT_LABEL(0x0886bc34);
    if (reg(R_V1) > CACHE_STORED_LAST) break;
    const u32 entry = psp_load_u32(FILE_CACHE_PTR) + FILE_CACHE_ENTRY_SIZE * reg(R_V1);
    psp_store_u16(entry, psp_load_u16(entry) & ~CACHE_STORED_COPY_BIT);
    reg(R_V1) += 1;
  }
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = QUEUE_REQUEST_TAG;
  KIT_CALL_NOADDR(2, request_queue_match_current);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886b7c0 quest_rng_seed: the sum of the seven halfwords at +285 (unaligned, little-endian);
// 0 becomes 451.
KIT_BODY(quest_rng_seed) {
  KIT_ENTER(quest_rng_seed);
  u32 s = 0;
  for (u32 k = 0; k < 7; ++k) {
    const u32 at = reg(R_A0) + QUEST_CONTEXT_SEEDS + 2 * k;
    s = (s + psp_load_u8(at + 1) * 256 + psp_load_u8(at)) & 0xFFFF;  // raw: +1 the second seed byte of pass k, taken as the high byte; the seed bytes are read in pairs, not as a record
  }
  psp_store_u16(reg(R_A0) + QUEST_CONTEXT_RANDOM_STATE, s == 0 ? EMPTY_SEED : s);
  KIT_RETURN();
}

// 0x0886b8dc quest_rng_next: x' = x * 176 mod 65363 (0 taken as 1), as random16 does; the
// divide leaves quotient and remainder in lo and hi.
KIT_BODY(quest_rng_next) {
  KIT_ENTER(quest_rng_next);
  u32 x = psp_load_u16(reg(R_A0) + QUEST_CONTEXT_RANDOM_STATE);
  if (x == 0) x = 1;
  kit::divu(x * 176, RANDOM_MODULUS);
  psp_store_u16(reg(R_A0) + QUEST_CONTEXT_RANDOM_STATE, guest_regs.hi);
  reg(R_V0) = guest_regs.hi;
  KIT_RETURN();
}

// 0x0886b918 quest_alert_timed_roll: in mode 1, the next step of the time class's list rolls
// once it is due; a raised alert also goes to the other players (type 14). s0 context, s1 the
// step. 48-byte frame: stack argument +0, message +24, s0 +36, s1 +40, ra +44.
constexpr kit::frame_layout QUEST_ALERT_TIMED_ROLL_FRAME{48, {{R_RA, 44}, {R_S1, 40}, {R_S0, 36}}};
KIT_BODY(quest_alert_timed_roll) {
  KIT_BEGIN(quest_alert_timed_roll);
  KIT_FRAME_OPEN(QUEST_ALERT_TIMED_ROLL_FRAME);
  reg(R_S0) = reg(R_A0);
  if (load_s8(reg(R_S0) + QUEST_CONTEXT_ALERT_MODE) != 1) goto done;
  reg(R_S1) = psp_load_u32(ALERT_STEP_LISTS + 4 * load_s8(reg(R_S0) + QUEST_CONTEXT_TIME_CLASS)) +
              2 * load_s8(reg(R_S0) + QUEST_CONTEXT_ALERT_STEP);
  if (kit::slt(psp_load_u8(reg(R_S1)) * FRAMES_PER_MINUTE, psp_load_u32(reg(R_S0) + QUEST_CONTEXT_TIME_LEFT))) goto done;
  psp_store_u8(reg(R_S0) + QUEST_CONTEXT_ALERT_STEP, psp_load_u8(reg(R_S0) + QUEST_CONTEXT_ALERT_STEP) + 1);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, random16);
  if ((reg(R_V0) & 0x7F) >= psp_load_u8(reg(R_S1) + 1)) goto done;
  psp_store_u8(reg(R_S0) + QUEST_CONTEXT_ALERT_MODE, 0);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(QUEST_MESSAGE_IDS + 2 * QUEST_MESSAGE_IDS_ALERT);
  KIT_CALL_NOADDR(2, game_data_table0_record);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(3, ui_request_push_word);
  set_alert_sound_args();
  KIT_CALL_NOADDR(4, sound_effect_request);
  build_message(reg(R_SP) + 24, NET_MESSAGE_ALERT, 0);
  set_notify_args(reg(R_SP) + 24);
  KIT_CALL_NOADDR(5, net_event_notify);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886ba50 quest_alert_kill_countdown: in mode 2, a defeat of the alert's kind (any kind
// when it is 0) counts down; the alert is raised at 0, for any kind only once a queue has lost
// a monster of its first entry. 32-byte frame: stack argument +0, ra +28.
KIT_BODY(quest_alert_kill_countdown) {
  KIT_BEGIN(quest_alert_kill_countdown);
  KIT_FRAME_OPEN(FRAME32_RA);
  if (load_s8(reg(R_A0) + QUEST_CONTEXT_ALERT_MODE) != 2) goto done;
  if (load_s8(reg(R_A0) + QUEST_CONTEXT_ALERT_KIND) != 0) {
    if (psp_load_u8(reg(R_A1) + GAME_ACTOR_KIND_BYTE) != load_s8(reg(R_A0) + QUEST_CONTEXT_ALERT_KIND)) goto done;
    psp_store_u8(reg(R_A0) + QUEST_CONTEXT_ALERT_COUNTDOWN, psp_load_u8(reg(R_A0) + QUEST_CONTEXT_ALERT_COUNTDOWN) - 1);
    if (kit::slt(0, load_s8(reg(R_A0) + QUEST_CONTEXT_ALERT_COUNTDOWN))) goto done;
  } else {
    const u32 q0 = quest::monster_queue(reg(R_A0), 0);
    const u32 q1 = quest::monster_queue(reg(R_A0), 1);
    const auto lost_one = [](u32 q) {
      return load_s8(q + MONSTER_QUEUE_COUNTS) != load_s8(psp_load_u32(q + MONSTER_QUEUE_DEFINITIONS) + PLACEMENT_RECORD_LEFT);
    };
    bool armed = false;
    if (psp_load_u8(q0 + MONSTER_QUEUE_COUNT) != 0) {
      armed = psp_load_u8(q1 + MONSTER_QUEUE_COUNT) == 0 || (lost_one(q0) && lost_one(q1));
    }
    if (kit::slt(0, load_s8(reg(R_A0) + QUEST_CONTEXT_ALERT_COUNTDOWN))) {
      psp_store_u8(reg(R_A0) + QUEST_CONTEXT_ALERT_COUNTDOWN, psp_load_u8(reg(R_A0) + QUEST_CONTEXT_ALERT_COUNTDOWN) - 1);
    }
    if (kit::slt(0, load_s8(reg(R_A0) + QUEST_CONTEXT_ALERT_COUNTDOWN)) || !armed) goto done;
  }
  psp_store_u8(reg(R_A0) + QUEST_CONTEXT_ALERT_MODE, 0);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(QUEST_MESSAGE_IDS + 2 * QUEST_MESSAGE_IDS_ALERT);
  KIT_CALL_NOADDR(1, game_data_table0_record);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, ui_request_push_word);
  set_alert_sound_args();
  KIT_CALL_NOADDR(3, sound_effect_request);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886d28c quest_value_notice_push: the quest's word +24 formatted into a 128-byte buffer
// (cut to 127 characters) and pushed as a copied text request. 160-byte frame: buffer +16,
// s0 +152, ra +156.
constexpr kit::frame_layout QUEST_VALUE_NOTICE_PUSH_FRAME{160, {{R_RA, 156}, {R_S0, 152}}};
KIT_BODY(quest_value_notice_push) {
  KIT_BEGIN(quest_value_notice_push);
  KIT_FRAME_OPEN(QUEST_VALUE_NOTICE_PUSH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(QUEST_MESSAGE_IDS + 2 * QUEST_MESSAGE_IDS_VALUE_NOTICE_FORMAT);
  KIT_CALL_NOADDR(1, game_data_table0_record);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A2) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_DEDUCTION);
  KIT_CALL_NOADDR(2, sprintf);
  psp_store_u8(reg(R_SP) + 16 + 127, 0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(3, ui_request_push_alloc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0886dfac quest_timers_tick: the time left and the second countdown go down by a1 frames
// (not below 0) unless the timers stand still; at 60 frames per second the time left goes down
// only on the calls on which slot 0's alternating bit turns to 1.
KIT_BODY(quest_timers_tick) {
  KIT_ENTER(quest_timers_tick);
  if (psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) != 0) KIT_RETURN();
  const u32 t = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_TIME_LEFT);
  if (kit::slt(0, t)) {
    u32 n = t - reg(R_A1);
    if (fps60_enabled() && fps60_alternate(0) == 0) n = t;
    psp_store_u32(reg(R_A0) + QUEST_CONTEXT_TIME_LEFT, kit::slt(n, 0) ? 0 : n);
  }
  const u32 u = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_SECOND_COUNTDOWN);
  if (kit::slt(0, u)) {
    const u32 left = u - reg(R_A1);
    psp_store_u32(reg(R_A0) + QUEST_CONTEXT_SECOND_COUNTDOWN, kit::slt(left, 0) ? 0 : left);
  }
  KIT_RETURN();
}

}  // namespace game::eboot
