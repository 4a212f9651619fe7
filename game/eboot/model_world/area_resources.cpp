// Area loading during a quest: the monster queues' cache reservations, the files an area needs
// (fixed extra kinds and the kinds of the area's current group), their cache slots, the area's
// objects set up and torn down, the quest monsters created with their size classes spread, and
// the monster sound banks. Game thread only.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_access.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/area_spot.h"

namespace game::eboot {
namespace {

using quest::load_s8;
using quest::load_s16;
using quest::monster_queue;

constexpr u32 MONSTER_FILE_BASE = 6111;
constexpr u32 KIND_18 = 18, KIND_10 = 10, KIND_74 = 74;
constexpr u32 KIND_LIST_WORDS = 4;
constexpr u32 NO_ENTRY = 0xFFFFFFFF;
constexpr u32 AREAS_A[] = {41, 194, 54, 148, 16, 151, 1, 110, 92, 101, 205, 227};
constexpr u32 AREAS_B[] = {21, 140, 151, 161, 110, 98, 247};

bool in_areas_a(u32 area) {
  for (const u32 a : AREAS_A) {
    if (area == a) return true;
  }
  return false;
}
bool in_areas_b(u32 area) {
  for (const u32 a : AREAS_B) {
    if (area == a) return true;
  }
  return false;
}
u32 current_area() { return psp_load_u16(game_state() + GAME_STATE_AREA_ID); }
u32 data_cache() { return psp_load_u32(FILE_CACHE_PTR); }
u32 task_object() { return psp_load_u32(TASK_ACTOR_SLOTS_PTR); }
bool is_list(u32 v) { return v != 0 && v != NO_ENTRY; }

// The kind that item i of an area's request walk makes available, or NO_ENTRY: items 0..2 the
// fixed extra kinds in the order 18, 10, 74 when each is needed, 3..6 the words of the area's
// kind list (when there is one) that are not -1.
u32 walk_kind(u32 i, u32 area, bool kind18_needed, u32 list) {
  const u32 flags = psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_FLAGS);
  if (i == 0) return kind18_needed ? KIND_18 : NO_ENTRY;
  if (i == 1) return (flags & (QUEST_CONTEXT_NO_KIND_10 | QUEST_CONTEXT_EXTRA_OBJECTS)) == 0 && in_areas_a(area) ? KIND_10 : NO_ENTRY;
  if (i == 2) return (flags & QUEST_CONTEXT_EXTRA_OBJECTS) != 0 && in_areas_b(area) ? KIND_74 : NO_ENTRY;
  if (!is_list(list)) return NO_ENTRY;
  const u32 word = psp_load_u32(list + 4 * (i - 3));
  return word == NO_ENTRY ? NO_ENTRY : word & 0xFF;
}
constexpr u32 WALK_ITEMS = 3 + KIND_LIST_WORDS;
constexpr u32 FIXED_KINDS[] = {KIND_18, KIND_10, KIND_74};
// Area objects: the spot tables (20-byte AreaSpot records) and their copies in the frame.
constexpr u32 SPOTS_B = 7, SPOTS_A = 12;
constexpr u32 SETUP_FRAME = 656;
constexpr u32 COPY_B = 16, COPY_A1 = COPY_B + SPOTS_B * AREA_SPOT_SIZE, COPY_A0 = COPY_A1 + SPOTS_A * AREA_SPOT_SIZE;
constexpr u32 KIND_CARRIER = 23;
constexpr u32 ACTION_FINISHED = 5;
// Size classes of one family spread apart.
constexpr u32 SIZE_CLASS_SPREAD = 200;
u32 family(u32 kind) { return psp_load_u16(KIND_RESOURCE_IDS + 6 * kind); }
// Monster sound banks: the working set in the frame.
constexpr u32 BANKS_FRAME = 128;
constexpr u32 BANK_SIZES = 84, BANK_KINDS = 100, BANK_THIRD_IDS = 104, BANK_SECOND_IDS = 112, BANK_FIRST_IDS = 120;

void set_args(u32 a0, u32 a1, u32 a2 = 0, u32 a3 = 0) {
  reg(R_A0) = a0;
  reg(R_A1) = a1;
  reg(R_A2) = a2;
  reg(R_A3) = a3;
}

// The sound manager's slot set-up for `slot`: its parameter (the signed halfword, or the whole
// word for the second form), the kind's three banks and the kind byte.
void bank_slot_args(u32 parameter, u32 kind, u32 kind_byte, u32 slot) {
  const u32 ids = KIND_RESOURCE_IDS + 6 * kind;
  set_args(psp_load_u32(SOUND_MANAGER_PTR), parameter, psp_load_u16(ids), psp_load_u16(ids + 2));
  reg(R_T0) = psp_load_u16(ids + 4);
  reg(R_T1) = kind_byte;
  reg(R_T2) = slot;
}

// The resource cache's four entries {u16 flags (bits 0-1 in use), u16 resource id, ...}.
constexpr u32 CACHE_ENTRIES = 108;
constexpr u32 NO_RESOURCE = 0xFFFF;
// The cached banks' frame of 64 bytes: the commit's stack argument +16, kinds +20, first ids
// +24, second ids +32, third ids +40, s0 +48 the first slot, s1 +52 the slot, s2 +56 the count
// set, ra +60.
constexpr u32 CACHED_FRAME = 64;
// The ninth argument of sound_monster_banks_load, the four buffer sizes' address: the word at the
// caller's sp+0 (the eight before it go in a0..a3, t0..t3).
constexpr u32 STACK_ARG_SIZES = 0;
constexpr u32 CACHED_KINDS = 20, CACHED_FIRST_IDS = 24, CACHED_SECOND_IDS = 32, CACHED_THIRD_IDS = 40;

}  // namespace

// 0x08870d40 monster_queue_files_reserve: each monster queue gets a cache entry (0 or 1) sized
// for its largest monster file; two queues starting with one kind share entry 0. s0 queue,
// s1 entry, s2 the queue, s3 reserved count. 48-byte frame: sizes +16/+20, reserved kinds
// +24/+25, s0 +28, s1 +32, s2 +36, s3 +40, ra +44. 0x08870d6c/0x08870d80 the size loops,
// 0x08870dc8 the next queue, 0x08870de8 the reservation loop, 0x08870e08 the earlier-kind test,
// 0x08870e28 the reservation, 0x08870e54 the exit.
constexpr kit::frame_layout FRAME_OF_MONSTER_QUEUE_FILES_RESERVE{
    48, {{R_RA, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32}, {R_S0, 28}}};
KIT_ENTRIES(monster_queue_files_reserve, inner(0x08870d6c), inner(0x08870d80), inner(0x08870dc8), inner(0x08870de8),
            inner(0x08870e08), inner(0x08870e28), inner(0x08870e54));
KIT_BODY(monster_queue_files_reserve) {
  KIT_BEGIN(monster_queue_files_reserve);
  KIT_FRAME_OPEN(FRAME_OF_MONSTER_QUEUE_FILES_RESERVE);
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x08870d6c);
    if (reg(R_S0) >= 2) break;
    reg(R_S2) = monster_queue(psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
    psp_store_u32(reg(R_SP) + 16 + 4 * reg(R_S0), 0);
    reg(R_S1) = 0;
    for (;;) {
      KIT_LABEL(0x08870d80);
      if (!kit::slt(reg(R_S1), load_s8(reg(R_S2) + MONSTER_QUEUE_COUNT))) break;
      set_args(psp_load_u32(FILE_SYSTEM_PTR), (MONSTER_FILE_BASE + psp_load_u8(reg(R_S2) + MONSTER_QUEUE_KINDS + reg(R_S1))) & 0xFFFF);
      KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SIZE));
      if (psp_load_u32(reg(R_SP) + 16 + 4 * reg(R_S0)) < reg(R_V0)) psp_store_u32(reg(R_SP) + 16 + 4 * reg(R_S0), reg(R_V0));
      reg(R_S1) += 1;
    }
    KIT_LABEL(0x08870dc8);
    reg(R_S0) += 1;
  }
  reg(R_S3) = 0;
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x08870de8);
    if (reg(R_S0) >= 2) break;
    reg(R_S2) = monster_queue(psp_load_u32(PLAY_STATE_PTR), reg(R_S0));
    if (kit::slt(load_s8(reg(R_S2) + MONSTER_QUEUE_COUNT), 1)) goto next;
    reg(R_S1) = 0;
    for (;;) {
      KIT_LABEL(0x08870e08);
      if (reg(R_S1) >= reg(R_S3)) break;
      if (psp_load_u8(reg(R_SP) + 24 + reg(R_S1)) == psp_load_u8(reg(R_S2) + MONSTER_QUEUE_KINDS)) goto next;
      reg(R_S1) += 1;
    }
    KIT_LABEL(0x08870e28);
    set_args(data_cache(), psp_load_u8(reg(R_S2) + MONSTER_QUEUE_KINDS), psp_load_u32(reg(R_SP) + 16 + 4 * reg(R_S0)), reg(R_S0));
    KIT_CALL_NOADDR(2, object_list_search);
    psp_store_u8(reg(R_SP) + 24 + reg(R_S3), psp_load_u8(reg(R_S2) + MONSTER_QUEUE_KINDS));
    reg(R_S3) += 1;
  next:
    reg(R_S0) += 1;
  }
  KIT_LABEL(0x08870e54);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08870e88 area_resources_request: the area's placement group steps on, then every file the
// area needs is made available: kinds 18, 10 and 74 when their conditions hold, then the kinds
// of the area's list at the reached level (+130 keeps that level). s0 context, s1 walk item,
// s2 the kind list, s3 kind 18 needed. 0x08871134 the walk, 0x088711a4 the exit.
// 32-byte frame: ra +16, s3 +12, s2 +8, s1 +4, s0 +0.
constexpr kit::frame_layout AREA_RESOURCES_REQUEST_FRAME{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(area_resources_request, inner(0x08871134), inner(0x088711a4));
KIT_BODY(area_resources_request) {
  KIT_BEGIN(area_resources_request);
  KIT_FRAME_OPEN(AREA_RESOURCES_REQUEST_FRAME);
  reg(R_S0) = reg(R_A0);
  set_args(psp_load_u32(PLAY_STATE_PTR), current_area());
  KIT_CALL_NOADDR(1, placement_group_advance_if_cleared);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(2, stage_param_by_area);
  reg(R_S3) = current_area() == reg(R_V0) ? 1 : 0;
  reg(R_S2) = 0;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x08871134);
    if (reg(R_S1) >= WALK_ITEMS) break;
    if (reg(R_S1) == 3) {  // the area's kind list, after the fixed kinds
      set_args(reg(R_S0), current_area(), 0, load_s8(reg(R_S0) + QUEST_CONTEXT_REACHED_LEVEL));
      KIT_CALL_NOADDR(3, slot_table_call_if_enabled);
      reg(R_S2) = reg(R_V0);
      psp_store_u8(reg(R_S0) + QUEST_CONTEXT_REQUEST_LEVEL, psp_load_u8(reg(R_S0) + QUEST_CONTEXT_REACHED_LEVEL));
    }
    reg(R_A1) = walk_kind(reg(R_S1), current_area(), reg(R_S3) != 0, reg(R_S2));
    if (reg(R_A1) != NO_ENTRY) {
      reg(R_V0) = 0;
      if (psp_load_u8(data_cache() + FILE_CACHE_POOL_HELD) != 0) {
        reg(R_A0) = data_cache();
        KIT_CALL_NOADDR(4, cache_file_present);
      }
      if (reg(R_V0) != 0) {
        set_args(data_cache(), walk_kind(reg(R_S1), current_area(), reg(R_S3) != 0, reg(R_S2)));
        KIT_CALL_NOADDR(5, cache_file_copy_in);
      } else {
        set_args(data_cache(), walk_kind(reg(R_S1), current_area(), reg(R_S3) != 0, reg(R_S2)), 0, NO_ENTRY);
        KIT_CALL_NOADDR(6, object_list_search);
      }
    }
    reg(R_S1) += 1;
  }
  KIT_LABEL(0x088711a4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088711c0 area_resources_assign: the kinds of area a1 get cache slots in the request's
// order, after the monster queues' entries. s0 context, s1 walk item, s2 the kind list, s3
// slot, s4 kind 18 needed; 0x088713d8 is the walk. 32-byte frame: ra +20, s4 +16, s3 +12,
// s2 +8, s1 +4, s0 +0; the area at +24.
constexpr kit::frame_layout AREA_RESOURCES_ASSIGN_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(area_resources_assign, inner(0x088713d8));
KIT_BODY(area_resources_assign) {
  KIT_BEGIN(area_resources_assign);
  KIT_FRAME_OPEN(AREA_RESOURCES_ASSIGN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;  // the area until the walk
  {
    const u32 q0 = monster_queue(psp_load_u32(PLAY_STATE_PTR), 0);
    const u32 q1 = monster_queue(psp_load_u32(PLAY_STATE_PTR), 1);
    reg(R_S3) = kit::slt(0, load_s8(q0 + MONSTER_QUEUE_COUNT)) ? 1 : 0;
    if (kit::slt(0, load_s8(q1 + MONSTER_QUEUE_COUNT)) && load_s8(q0 + MONSTER_QUEUE_KINDS) != load_s8(q1 + MONSTER_QUEUE_KINDS)) reg(R_S3) += 1;
  }
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, stage_param_by_area);
  reg(R_S4) = reg(R_S1) == reg(R_V0) ? 1 : 0;
  set_args(reg(R_S0), reg(R_S1), 0, load_s8(reg(R_S0) + QUEST_CONTEXT_REACHED_LEVEL));
  KIT_CALL_NOADDR(2, slot_table_call_if_enabled);
  reg(R_S2) = reg(R_V0);
  psp_store_u32(reg(R_SP) + 24, reg(R_S1));  // the area, kept in the frame for the walk
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x088713d8);
    if (reg(R_S1) >= WALK_ITEMS) break;
    reg(R_A1) = walk_kind(reg(R_S1), psp_load_u32(reg(R_SP) + 24), reg(R_S4) != 0, reg(R_S2));
    if (reg(R_A1) != NO_ENTRY) {
      reg(R_A0) = data_cache();
      reg(R_A2) = reg(R_S3);
      KIT_CALL_NOADDR(3, cache_slot_bind_kind);
      reg(R_S3) += 1;
    }
    reg(R_S1) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887142c file_read_pending: the file system's answer whether its read still runs.
KIT_BODY(file_read_pending) {
  KIT_ENTER(file_read_pending);
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
}

// 0x0887184c area_kind_needed: kinds 18, 10 and 74, and those of the area's list at the level
// of the last request (the list walked up to its first -1). v1 the list word; 0x088718c4 the
// walk, 0x088718e4 the exit. 16-byte frame: ra +12, s0 +8 (the kind).
constexpr kit::frame_layout AREA_KIND_NEEDED_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(area_kind_needed, inner(0x088718c4), inner(0x088718e4));
KIT_BODY(area_kind_needed) {
  KIT_BEGIN(area_kind_needed);
  KIT_FRAME_OPEN(AREA_KIND_NEEDED_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFF;
  reg(R_V0) = 1;
  if (reg(R_S0) == KIND_18 || reg(R_S0) == KIND_10 || reg(R_S0) == KIND_74) goto done;
  set_args(reg(R_A0), current_area(), 0, load_s8(reg(R_A0) + QUEST_CONTEXT_REQUEST_LEVEL));
  KIT_CALL_NOADDR(1, slot_table_call_if_enabled);
  if (!is_list(reg(R_V0))) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_V1) = reg(R_V0);
  for (;;) {
    KIT_LABEL(0x088718c4);
    if (psp_load_u32(reg(R_V1)) == NO_ENTRY) {
      reg(R_V0) = 0;
      break;
    }
    if ((psp_load_u32(reg(R_V1)) & 0xFF) == reg(R_S0)) {
      reg(R_V0) = 1;
      break;
    }
    reg(R_V1) += 4;
  }
done:
  KIT_LABEL(0x088718e4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088714f8 area_objects_setup: every listed actor's virtual +64, the monsters of the area's
// current group at the reached level, and the area's extra objects of kinds 10 and 74 at their
// spots. s0 index, s1 the record, s2 the spot, s3 context. 656-byte frame: the spot tables of
// kind 74 at +16, of kind 10 (bit 1) at +156 and (bit 0) at +396, s0 +636, s1 +640, s2 +644,
// s3 +648, ra +652. 0x08871524/0x0887154c/0x0887157c the table copies, 0x088715b8 the actor
// loop, 0x08871624 the group's records, 0x08871680 their loop, 0x08871760 the kind-10 object,
// 0x08871788 its spot search, 0x0887180c the kind-74 object, 0x08871834 the exit.
constexpr kit::frame_layout AREA_OBJECTS_SETUP_FRAME{
    SETUP_FRAME, {{R_RA, 652}, {R_S3, 648}, {R_S2, 644}, {R_S1, 640}, {R_S0, 636}}};
KIT_ENTRIES(area_objects_setup, inner(0x08871524), inner(0x0887154c), inner(0x0887157c), inner(0x088715b8),
            inner(0x08871624), inner(0x08871680), inner(0x08871760), inner(0x08871788), inner(0x0887180c),
            inner(0x08871834));
KIT_BODY(area_objects_setup) {
  KIT_BEGIN(area_objects_setup);
  KIT_FRAME_OPEN(AREA_OBJECTS_SETUP_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x08871524);
    if (reg(R_V1) >= SPOTS_B * AREA_SPOT_SIZE) break;
    psp_store_u32(reg(R_SP) + COPY_B + reg(R_V1), psp_load_u32(SPOT_TABLE_B + reg(R_V1)));
    reg(R_V1) += 4;
  }
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0887154c);
    if (reg(R_V1) >= SPOTS_A * AREA_SPOT_SIZE) break;
    psp_store_u32(reg(R_SP) + COPY_A1 + reg(R_V1), psp_load_u32(SPOT_TABLE_A1 + reg(R_V1)));
    reg(R_V1) += 4;
  }
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0887157c);
    if (reg(R_V1) >= SPOTS_A * AREA_SPOT_SIZE) break;
    psp_store_u32(reg(R_SP) + COPY_A0 + reg(R_V1), psp_load_u32(SPOT_TABLE_A0 + reg(R_V1)));
    reg(R_V1) += 4;
  }
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x088715b8);
    if (reg(R_S0) >= TASK_ACTOR_SLOTS_COUNT) break;
    reg(R_A0) = psp_load_u32(task_object() + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S0));
    if (reg(R_A0) != 0) KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_AREA_CHANGED));
    reg(R_S0) += 1;
  }
  KIT_LABEL(0x08871624);
  set_args(reg(R_S3), current_area(), 1, load_s8(reg(R_S3) + QUEST_CONTEXT_REACHED_LEVEL));
  KIT_CALL_NOADDR(2, slot_table_call_if_enabled);
  reg(R_S1) = reg(R_V0);
  if (is_list(reg(R_S1))) {
    for (;;) {
      KIT_LABEL(0x08871680);
      if (kit::slt(load_s16(reg(R_S1) + PLACEMENT_RECORD_KIND), 0)) break;
      if ((psp_load_u16(reg(R_S1) + PLACEMENT_RECORD_STATE) & 1) == 0) {
        set_args(task_object(), reg(R_S1));
        KIT_CALL_NOADDR(3, game_task::task_create_actor_from_record);
        if (reg(R_V0) == 0) break;
        psp_store_u16(reg(R_S1) + PLACEMENT_RECORD_AREA, current_area());
      }
      reg(R_S1) += PLACEMENT_RECORD_SIZE;
    }
  }
  KIT_LABEL(0x08871760);
  if ((psp_load_u32(reg(R_S3) + QUEST_CONTEXT_FLAGS) & (QUEST_CONTEXT_NO_KIND_10 | QUEST_CONTEXT_EXTRA_OBJECTS)) == 0 &&
      in_areas_a(current_area())) {
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(4, quest_rng_next);
    reg(R_S2) = reg(R_SP) + ((reg(R_V0) & 1) == 0 ? COPY_A0 : COPY_A1);
    reg(R_S0) = 0;
    for (;;) {
      KIT_LABEL(0x08871788);
      if (reg(R_S0) >= SPOTS_A) break;  // every area of the list has its spot
      if (psp_load_u16(reg(R_S2) + AREA_SPOT_AREA) == current_area()) {
        set_args(task_object(), KIND_10, reg(R_S2) + AREA_SPOT_POSITION, psp_load_u32(reg(R_S2) + AREA_SPOT_YAW));
        KIT_CALL_NOADDR(5, game_task::task_create_actor_at);
        break;
      }
      reg(R_S2) += AREA_SPOT_SIZE;
      reg(R_S0) += 1;
    }
  }
  KIT_LABEL(0x0887180c);
  if ((psp_load_u32(reg(R_S3) + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_EXTRA_OBJECTS) != 0 && in_areas_b(current_area())) {
    reg(R_S2) = reg(R_SP) + COPY_B;
    for (reg(R_S0) = 0; reg(R_S0) < SPOTS_B; reg(R_S0) += 1) {
      if (psp_load_u16(reg(R_S2) + AREA_SPOT_AREA) == current_area()) {
        set_args(task_object(), KIND_74, reg(R_S2) + AREA_SPOT_POSITION, psp_load_u32(reg(R_S2) + AREA_SPOT_YAW));
        KIT_CALL_NOADDR(6, game_task::task_create_actor_at);
        break;
      }
      reg(R_S2) += AREA_SPOT_SIZE;
    }
  }
  KIT_LABEL(0x08871834);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088718f4 area_objects_teardown: the actors of kinds the area needed leave: a monster still
// active keeps its hit points in its record, one being finished is booked as defeated; the
// players forget it and the list slot is emptied. Then the group is re-armed and the kinds are
// released. s0 index, s1 actor, s2 record, s3 the kind list, s4 context. 0x0887191c the actor
// loop, 0x08871ae4 the kind list walk, 0x08871b14/0x08871b18 the exit.
// 32-byte frame: ra +20, s4 +16, s3 +12, s2 +8, s1 +4, s0 +0.
KIT_ENTRIES(area_objects_teardown, inner(0x0887191c), inner(0x08871ae4), inner(0x08871b14), inner(0x08871b18));
KIT_BODY(area_objects_teardown) {
  KIT_BEGIN(area_objects_teardown);
  kit::frame_open(32);
  kit::save(R_RA, 20);
  kit::save(R_S4, 16);
  kit::save(R_S3, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S4) = reg(R_A0);
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x0887191c);
    if (reg(R_S0) >= TASK_ACTOR_SLOTS_COUNT) break;
    reg(R_S1) = psp_load_u32(task_object() + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S0));
    if (reg(R_S1) == 0) goto next_actor;
    set_args(reg(R_S4), psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
    KIT_CALL_NOADDR(1, area_kind_needed);
    if (reg(R_V0) == 0) goto next_actor;
    set_args(reg(R_S4), reg(R_S1));
    KIT_CALL_NOADDR(2, placement_find_for_actor);
    reg(R_S2) = reg(R_V0);
    if (reg(R_S2) != 0 && load_s16(reg(R_S2) + PLACEMENT_RECORD_STATE) != 1) {
      if (psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) == KIND_CARRIER) {
        reg(R_A0) = reg(R_S1);
        KIT_CALL_NOADDR(3, game_task::actor_carried_item_release);
      }
      if (psp_load_u8(reg(R_S1) + GAME_ACTOR_MODE) < 2 && psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SET) != ACTION_FINISHED) {
        psp_store_u16(reg(R_S2) + PLACEMENT_RECORD_HP, psp_load_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS));
      } else {
        set_args(reg(R_S4), reg(R_S1));
        KIT_CALL_NOADDR(4, record_sequence_step);
        if ((psp_load_u16(reg(R_S2) + PLACEMENT_RECORD_STATE) & 4) != 0) {
          psp_store_u16(reg(R_S2) + PLACEMENT_RECORD_STATE, 2);
          psp_store_u16(reg(R_S2) + PLACEMENT_RECORD_HP, 0xFFFF);
        }
      }
      psp_store_u8(reg(R_S2) + PLACEMENT_RECORD_SLOT, 0xFF);
    }
    set_args(reg(R_S4), reg(R_S1));
    KIT_CALL_NOADDR(5, players_forget_actor);
    set_args(task_object(), reg(R_S0));
    KIT_CALL_NOADDR(6, game_task::task_actor_release);
  next_actor:
    reg(R_S0) += 1;
  }
  set_args(reg(R_S4), current_area());
  KIT_CALL_NOADDR(7, placement_group_rearm);
  for (reg(R_S0) = 0; reg(R_S0) < 3; reg(R_S0) += 1) {
    set_args(task_object(), FIXED_KINDS[reg(R_S0)]);
    KIT_CALL_NOADDR(8, game_task::task_kind_release);
  }
  for (reg(R_S0) = 0; reg(R_S0) < 3; reg(R_S0) += 1) {
    set_args(data_cache(), FIXED_KINDS[reg(R_S0)]);
    KIT_CALL_NOADDR(9, cache_entries_act_on_id);
  }
  set_args(reg(R_S4), current_area(), 0, load_s8(reg(R_S4) + QUEST_CONTEXT_REQUEST_LEVEL));
  KIT_CALL_NOADDR(10, slot_table_call_if_enabled);
  reg(R_S3) = reg(R_V0);
  if (is_list(reg(R_S3))) {
    for (;;) {
      KIT_LABEL(0x08871ae4);
      if (psp_load_u32(reg(R_S3)) == NO_ENTRY) break;
      set_args(task_object(), psp_load_u32(reg(R_S3)) & 0xFF);
      KIT_CALL_NOADDR(11, game_task::task_kind_release);
      set_args(data_cache(), psp_load_u32(reg(R_S3)) & 0xFF);
      KIT_CALL_NOADDR(12, cache_entries_act_on_id);
      reg(R_S3) += 4;
    }
  }
  KIT_LABEL(0x08871b14);
  kit::restore(R_S0, 0);
  KIT_LABEL(0x08871b18);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_S3, 12);
  kit::restore(R_S4, 16);
  kit::restore(R_RA, 20);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x08871b34 players_forget_actor: a kind-18 actor is unlinked from every live player linked
// to it. s0 actor, s1 slot; 0x08871b60 the player loop, 0x08871bac the exit.
// 16-byte frame: ra +12, s2 +8, s1 +4, s0 +0.
constexpr kit::frame_layout PLAYERS_FORGET_ACTOR_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(players_forget_actor, inner(0x08871b60), inner(0x08871bac));
KIT_BODY(players_forget_actor) {
  KIT_BEGIN(players_forget_actor);
  KIT_FRAME_OPEN(PLAYERS_FORGET_ACTOR_FRAME);
  reg(R_S0) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) != KIND_18) goto done;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x08871b60);
    if (reg(R_S1) >= 4) break;
    set_args(psp_load_u32(PLAYER_MANAGER_PTR), reg(R_S1));
    KIT_CALL_NOADDR(1, player_table_get);
    if (reg(R_V0) != 0 && (psp_load_u32(reg(R_V0) + GAME_ACTOR_FLAGS) & 1) != 0 &&
        psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_RIDDEN_ACTOR) == reg(R_S0)) {
      psp_store_u32(reg(R_V0) + PLAYER_CHARACTER_RIDDEN_ACTOR, 0);
    }
    reg(R_S1) += 1;
  }
done:
  KIT_LABEL(0x08871bac);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08871bc4 area_monsters_create: the monsters of the common list's current group; the last
// tracked one is kept at +1824, and a monster of the first one's family whose size class lies
// within 200 of the reference is moved by 200 within the first kind's bounds. s0 context, s1
// record, s2 found, s3 reference kind, s4 reference percent, s5 reference class (r).
// 0x08871c08 the record loop, 0x08871d9c the tables reset. 32-byte frame: ra +28, s5 +20,
// s4 +16, s3 +12, s2 +8, s1 +4, s0 +0.
constexpr kit::frame_layout AREA_MONSTERS_CREATE_FRAME{
    32, {{R_RA, 28}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(area_monsters_create, inner(0x08871c08), inner(0x08871d9c));
KIT_BODY(area_monsters_create) {
  KIT_BEGIN(area_monsters_create);
  KIT_FRAME_OPEN(AREA_MONSTERS_CREATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, quest_list_address);
  reg(R_S1) = reg(R_V0);
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  reg(R_S4) = 0;
  reg(R_S5) = 0;
  if (reg(R_S1) == 0) goto tables;
  for (;;) {
    KIT_LABEL(0x08871c08);
    if (kit::slt(load_s16(reg(R_S1) + PLACEMENT_RECORD_KIND), 0)) break;
    set_args(task_object(), reg(R_S1));
    KIT_CALL_NOADDR(2, game_task::task_create_actor_from_record);
    if (reg(R_V0) != 0 && psp_load_u8(reg(R_S1) + PLACEMENT_RECORD_KIND_BIT) != 0) {
      const u32 actor = reg(R_V0);
      psp_store_u32(reg(R_S0) + QUEST_CONTEXT_SECOND_MONSTER, actor);
      if (family(psp_load_u8(actor + GAME_ACTOR_KIND_BYTE)) == family(reg(R_S3))) {
        const u32 s = load_s16(actor + GAME_ACTOR_SOUND_SIZE);
        const u32 diff = s - reg(R_S5);
        reg(R_S5) = kit::slt(diff, 0) ? 0 - diff : diff;
        if (kit::slt(reg(R_S5), SIZE_CLASS_SPREAD)) {
          const u32 p = psp_load_u16(actor + GAME_ACTOR_SIZE_PERCENT);
          const u32 lo = psp_load_u32(SIZE_CLASS_BOUNDS + 8 * reg(R_S3));
          const u32 hi = psp_load_u32(SIZE_CLASS_BOUNDS + 8 * reg(R_S3) + 4);
          u32 moved = s;
          if (reg(R_S4) < p) {
            moved = kit::slt(s - SIZE_CLASS_SPREAD, lo) ? s : s - SIZE_CLASS_SPREAD;
          } else if (p < reg(R_S4)) {
            moved = kit::slt(hi, s + SIZE_CLASS_SPREAD) ? s : s + SIZE_CLASS_SPREAD;
          } else if (!kit::slt(s - SIZE_CLASS_SPREAD, lo)) {
            psp_store_u16(actor + GAME_ACTOR_SOUND_SIZE, s - SIZE_CLASS_SPREAD);
            goto tables;  // equal percents moved down: the walk ends here
          } else {
            moved = kit::slt(hi, s + SIZE_CLASS_SPREAD) ? s : s + SIZE_CLASS_SPREAD;
          }
          psp_store_u16(actor + GAME_ACTOR_SOUND_SIZE, moved);
        }
      }
    }
    if (reg(R_S2) == 0 && reg(R_V0) != 0) {
      reg(R_S5) = load_s16(reg(R_V0) + GAME_ACTOR_SOUND_SIZE);
      reg(R_S3) = psp_load_u8(reg(R_V0) + GAME_ACTOR_KIND_BYTE);
      reg(R_S4) = psp_load_u16(reg(R_V0) + GAME_ACTOR_SIZE_PERCENT);
      reg(R_S2) = 1;
    }
    reg(R_S1) += PLACEMENT_RECORD_SIZE;
  }
tables:
  KIT_LABEL(0x08871d9c);
  reg(R_A0) = task_object();
  KIT_CALL_NOADDR(3, game_task::task_tables_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08871dcc monster_sound_banks_setup: the common kind list's kinds (up to its first -1) get
// monster sound banks with their resource ids; repeated ids are dropped, each queue's bank
// buffer is sized for its largest file, and the set goes to the sound manager. s0 context,
// s1 the kind list, s2 bank or queue, s3 banks, s4 file index, s5 repeated second id, s6 the
// queue. 128-byte frame: the sizes' address as the ninth argument +0, a0 +20, s0..s8 +24..+56,
// ra +60, sizes +84, kinds +100, third ids +104, second ids +112, first ids +120.
// 0x08871e94 the kind loop, 0x08872004/0x08872014/0x08872070 the queue loops, 0x0887209c the
// hand-over, 0x088720d8/0x088720dc the exit.
constexpr kit::frame_layout MONSTER_SOUND_BANKS_SETUP_FRAME{BANKS_FRAME, {
    {R_RA, 60}, {R_FP, 56}, {R_S7, 52}, {R_S6, 48}, {R_S5, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28},
    {R_S0, 24}}};
KIT_ENTRIES(monster_sound_banks_setup, inner(0x08871e94), inner(0x08872004), inner(0x08872014), inner(0x08872070),
            inner(0x0887209c), inner(0x088720d8), inner(0x088720dc));
KIT_BODY(monster_sound_banks_setup) {
  KIT_BEGIN(monster_sound_banks_setup);
  KIT_FRAME_OPEN(MONSTER_SOUND_BANKS_SETUP_FRAME);
  kit::save(R_A0, 20);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = 0;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, quest_list_address);
  reg(R_S1) = reg(R_V0);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(reg(R_SP) + BANK_SIZES + 4 * i, 0);
    psp_store_u8(reg(R_SP) + BANK_KINDS + i, 0);
    psp_store_u16(reg(R_SP) + BANK_THIRD_IDS + 2 * i, 0xFFFF);
    psp_store_u16(reg(R_SP) + BANK_SECOND_IDS + 2 * i, 0xFFFF);
    psp_store_u16(reg(R_SP) + BANK_FIRST_IDS + 2 * i, 0xFFFF);
  }
  if (reg(R_S1) == 0) goto done;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x08871e94);
    if (reg(R_S2) >= 4 || psp_load_u32(reg(R_S1) + 4 * reg(R_S2)) == NO_ENTRY) break;
    set_args(psp_load_u32(SOUND_MANAGER_PTR), reg(R_S2));
    KIT_CALL_NOADDR(2, sound_monster_bank_clear);
    {
      const u32 w = psp_load_u32(reg(R_S1) + 4 * reg(R_S2));
      const u32 ids = KIND_RESOURCE_IDS + 6 * w;
      psp_store_u16(reg(R_SP) + BANK_FIRST_IDS + 2 * reg(R_S2), psp_load_u16(ids));
      psp_store_u16(reg(R_SP) + BANK_SECOND_IDS + 2 * reg(R_S2), psp_load_u16(ids + 2));
      psp_store_u16(reg(R_SP) + BANK_THIRD_IDS + 2 * reg(R_S2), psp_load_u16(ids + 4));
      psp_store_u8(reg(R_SP) + BANK_KINDS + reg(R_S2), w);
    }
    set_args(psp_load_u32(SOUND_MANAGER_PTR), load_s16(BANK_PARAMETERS + 4 * reg(R_S2)),
             psp_load_u16(reg(R_SP) + BANK_FIRST_IDS + 2 * reg(R_S2)), psp_load_u16(reg(R_SP) + BANK_SECOND_IDS + 2 * reg(R_S2)));
    reg(R_T0) = psp_load_u16(reg(R_SP) + BANK_THIRD_IDS + 2 * reg(R_S2));
    reg(R_T1) = psp_load_u8(reg(R_SP) + BANK_KINDS + reg(R_S2));
    reg(R_T2) = reg(R_S2);
    KIT_CALL_NOADDR(3, sound_monster_bank_set);
    reg(R_S3) += 1;
    reg(R_S2) += 1;
  }
  if (kit::slt(reg(R_S3), 1)) goto done;
  if (psp_load_u8(reg(R_SP) + BANK_KINDS) == psp_load_u8(reg(R_SP) + BANK_KINDS + 1)) reg(R_S3) -= 1;
  set_args(psp_load_u32(SOUND_MANAGER_PTR), reg(R_SP) + BANK_FIRST_IDS, 0);
  KIT_CALL_NOADDR(4, sound_monster_bank_list_dedup);
  set_args(psp_load_u32(SOUND_MANAGER_PTR), reg(R_SP) + BANK_SECOND_IDS, 1);
  KIT_CALL_NOADDR(5, sound_monster_bank_list_dedup);
  reg(R_S5) = reg(R_V0) & 0xFF;
  set_args(psp_load_u32(SOUND_MANAGER_PTR), reg(R_SP) + BANK_THIRD_IDS, 2);
  KIT_CALL_NOADDR(6, sound_monster_bank_list_dedup);
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x08872004);
    if (!kit::slt(reg(R_S2), reg(R_S3))) break;
    reg(R_S6) = monster_queue(reg(R_S0), reg(R_S2));  // banks 3 and 4 read past the two queues
    reg(R_S4) = 0;
    for (;;) {
      KIT_LABEL(0x08872014);
      if (!kit::slt(reg(R_S4), load_s8(reg(R_S6) + MONSTER_QUEUE_COUNT))) break;
      set_args(psp_load_u32(FILE_SYSTEM_PTR),
               psp_load_u16(KIND_RESOURCE_IDS + 6 * load_s8(reg(R_S6) + MONSTER_QUEUE_KINDS + reg(R_S4)) + 2));
      KIT_CALL_TO_NOADDR(7, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SIZE));
      if (psp_load_u32(reg(R_SP) + BANK_SIZES + 4 * reg(R_S2)) < reg(R_V0)) {
        psp_store_u32(reg(R_SP) + BANK_SIZES + 4 * reg(R_S2), reg(R_V0));
      }
      reg(R_S4) += 1;
    }
    KIT_LABEL(0x08872070);
    if (reg(R_S2) == 1 && reg(R_S5) != 0) psp_store_u32(reg(R_SP) + BANK_SIZES + 4, 0);
    reg(R_S2) += 1;
  }
  KIT_LABEL(0x0887209c);
  set_args(psp_load_u32(SOUND_MANAGER_PTR), BANK_PARAMETERS, reg(R_SP) + BANK_FIRST_IDS, reg(R_SP) + BANK_SECOND_IDS);
  reg(R_T0) = reg(R_SP) + BANK_THIRD_IDS;
  reg(R_T1) = reg(R_SP) + BANK_KINDS;
  reg(R_T2) = reg(R_S3);
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP) + STACK_ARG_SIZES, reg(R_SP) + BANK_SIZES);
  KIT_CALL_NOADDR(8, sound_monster_banks_load);
  psp_store_u16(reg(R_S0) + QUEST_CONTEXT_SOUND_BANKS, reg(R_S3));
done:
  KIT_LABEL(0x088720d8);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088720dc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x08872108 target_sound_slot_set: a0 = QuestState, a1 = monster queue n (low byte); the
// queue's current kind takes sound slot n. s0 the slot, s1 the kind. 16-byte frame: s0 +4,
// s1 +8, ra +12. The tables give none of its call sites.
constexpr kit::frame_layout TARGET_SOUND_SLOT_SET_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(target_sound_slot_set) {
  KIT_BEGIN(target_sound_slot_set);
  KIT_FRAME_OPEN(TARGET_SOUND_SLOT_SET_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFF;
  {
    const u32 queue = monster_queue(reg(R_A0), reg(R_S0));
    reg(R_S1) = psp_load_u8(queue + MONSTER_QUEUE_KINDS + psp_load_u8(queue + MONSTER_QUEUE_CURRENT));
  }
  set_args(psp_load_u32(SOUND_MANAGER_PTR), reg(R_S0));
  KIT_CALL_NOADDR(1, sound_monster_bank_clear);
  bank_slot_args(load_s16(BANK_PARAMETERS + 4 * reg(R_S0)), reg(R_S1), reg(R_S1), reg(R_S0));
  KIT_CALL_NOADDR(2, sound_monster_bank_set);
  bank_slot_args(psp_load_u32(BANK_PARAMETERS + 4 * reg(R_S0)), reg(R_S1), reg(R_S1), reg(R_S0));
  KIT_CALL_NOADDR(3, voice_slot_load_request);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887221c cached_sound_banks_setup: a0 = QuestState. The slots after the quest's own kinds
// get the kinds of the resource cache's entries in use, and the set is committed with the start
// flag. The tables give none of its call sites.
constexpr kit::frame_layout CACHED_SOUND_BANKS_SETUP_FRAME{
    CACHED_FRAME, {{R_RA, 60}, {R_S2, 56}, {R_S1, 52}, {R_S0, 48}}};
KIT_BODY(cached_sound_banks_setup) {
  KIT_BEGIN(cached_sound_banks_setup);
  KIT_FRAME_OPEN(CACHED_SOUND_BANKS_SETUP_FRAME);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u8(reg(R_SP) + CACHED_KINDS + i, 0);
    psp_store_u16(reg(R_SP) + CACHED_FIRST_IDS + 2 * i, NO_RESOURCE);
    psp_store_u16(reg(R_SP) + CACHED_SECOND_IDS + 2 * i, NO_RESOURCE);
    psp_store_u16(reg(R_SP) + CACHED_THIRD_IDS + 2 * i, NO_RESOURCE);
  }
  reg(R_S0) = load_s16(reg(R_A0) + QUEST_CONTEXT_SOUND_BANKS);
  reg(R_S2) = 0;
  for (reg(R_S1) = reg(R_S0); kit::slt(reg(R_S1), 4); reg(R_S1) += 1) {
    set_args(psp_load_u32(SOUND_MANAGER_PTR), reg(R_S1));
    KIT_CALL_NOADDR(1, sound_monster_bank_clear);
    {
      const u32 entry = data_cache() + CACHE_ENTRIES + FILE_CACHE_ENTRY_SIZE * reg(R_S1);
      const u32 id = (psp_load_u16(entry) & 3) == 0 ? NO_RESOURCE : psp_load_u16(entry + FILE_CACHE_ENTRY_FILE_ID);
      if (id == NO_RESOURCE) continue;
      const u32 kind = (id - MONSTER_FILE_BASE) & 0xFF;
      const u32 ids = KIND_RESOURCE_IDS + 6 * kind;
      psp_store_u8(reg(R_SP) + CACHED_KINDS + reg(R_S1), (id + 33) & 0xFF);
      psp_store_u16(reg(R_SP) + CACHED_FIRST_IDS + 2 * reg(R_S1), psp_load_u16(ids));
      psp_store_u16(reg(R_SP) + CACHED_SECOND_IDS + 2 * reg(R_S1), psp_load_u16(ids + 2));
      psp_store_u16(reg(R_SP) + CACHED_THIRD_IDS + 2 * reg(R_S1), psp_load_u16(ids + 4));
      bank_slot_args(load_s16(BANK_PARAMETERS + 4 * reg(R_S1)), kind,
                     psp_load_u8(reg(R_SP) + CACHED_KINDS + reg(R_S1)), reg(R_S1));
    }
    KIT_CALL_NOADDR(2, sound_monster_bank_set);
    reg(R_S2) += 1;
  }
  if (reg(R_S2) != 0) {
    set_args(psp_load_u32(SOUND_MANAGER_PTR), reg(R_SP) + CACHED_FIRST_IDS, 0);
    KIT_CALL_NOADDR(3, sound_monster_bank_list_dedup);
    set_args(psp_load_u32(SOUND_MANAGER_PTR), reg(R_SP) + CACHED_SECOND_IDS, 1);
    KIT_CALL_NOADDR(4, sound_monster_bank_list_dedup);
    set_args(psp_load_u32(SOUND_MANAGER_PTR), reg(R_SP) + CACHED_THIRD_IDS, 2);
    KIT_CALL_NOADDR(5, sound_monster_bank_list_dedup);
    set_args(psp_load_u32(SOUND_MANAGER_PTR), BANK_PARAMETERS, reg(R_SP) + CACHED_FIRST_IDS,
             reg(R_SP) + CACHED_SECOND_IDS);
    reg(R_T0) = reg(R_SP) + CACHED_THIRD_IDS;
    reg(R_T1) = reg(R_SP) + CACHED_KINDS;
    reg(R_T2) = reg(R_S2) + reg(R_S0);
    reg(R_T3) = 1;
    psp_store_u32(reg(R_SP) + STACK_ARG_SIZES, 0);
    KIT_CALL_NOADDR(6, sound_monster_banks_load);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
