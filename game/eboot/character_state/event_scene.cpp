// The quest's event scenes: arming the four slots when a quest starts, choosing the slot that
// plays, the step machine that plays it (fades, camera shot, sound, skip votes, the short and
// the long ending), its finish kinds, the fade cues and the sound bank reload afterwards.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/event_scene.h"
#include "game/eboot/character_state/player_manager.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/input_system.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/music_controller.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 QUEST_FLAGS_NO_AREA_SCENE = 0x104;

constexpr u32 BANK_ENTRY = 42;                  // the cache entry that holds the area's bank
constexpr u32 BANK_SLOT = 18;                   // the sound slot it is copied to
constexpr u32 BANK_FILE_LONG = 6525;            // the bank with its volume per start placement
constexpr u32 LONG_CAMERA_SHOT_BANK = 59;
constexpr u32 TASK_ACTOR_COUNT = 20;
constexpr u32 FINISH_KIND_COUNT = 12;
constexpr u32 SELECTED_CAMERA_MODE = 106;
constexpr u32 SOUND_FULL_LEVEL = 127;
constexpr u32 SKIP_BUTTON = 0x1;
constexpr u32 NET_SKIP_VOTE = 13;

struct quest_scene {
  u32 quest;
  u32 desc;
};
// The quests whose start arms slot 0 with one descriptor.
constexpr quest_scene QUEST_SCENES[] = {
    {11201, 0x089B6064}, {11005, 0x089B6020}, {50002, 0x089B5FDC}, {10401, 0x089B5DB8},
    {10004, 0x089B5D74}, {10304, 0x089B5C64}, {10510, 0x089B5C20}, {10415, 0x089B5BDC},
    {10307, 0x089B5B98}, {10402, 0x089B5B54}, {10414, 0x089B5B10}, {10406, 0x089B59BC},
    {10313, 0x089B5978}, {10211, 0x089B5934}, {10302, 0x089B58F0}, {10203, 0x089B58AC},
    {10318, 0x089B5868}, {10111, 0x089B5824}, {10210, 0x089B57E0}, {10213, 0x089B579C},
    {10116, 0x089B5758}, {10110, 0x089B5714}, {10104, 0x089B56D0}, {10109, 0x089B568C},
    {10105, 0x089B5648}, {20006, 0x089B6284}, {20005, 0x089B6240}, {20004, 0x089B61FC},
    {20001, 0x089B60A8}, {10413, 0x089B5A44}, {10317, 0x089B5A00}, {10506, 0x089B5A88},
    {10411, 0x089B5ACC},
};
constexpr u32 QUEST_ALL_SLOTS = 20003;  // arms all four slots
constexpr u32 QUEST_ALL_SLOT_DESCS[] = {0x089B60EC, 0x089B6130, 0x089B6174, 0x089B61B8};

struct target_scene {
  u32 id;
  u32 flag;
  u32 desc;
};
// The target ids that arm slot 0 (clearing their flag first), in the order they are compared.
constexpr target_scene TARGET_SCENES[] = {
    {88, 355, 0x089B5F50}, {58, 354, 0x089B5F0C}, {76, 352, 0x089B5EC8},
    {55, 346, 0x089B5D30}, {71, 351, 0x089B5E84}, {36, 350, 0x089B5E40},
    {2, 349, 0x089B5DFC},  {50, 345, 0x089B5CEC}, {7, 344, 0x089B5CA8},
};
constexpr u32 NO_TARGET_SCENE = 9;
u32 target_scene_index(u32 id) {
  for (u32 i = 0; i < NO_TARGET_SCENE; ++i)
    if (TARGET_SCENES[i].id == id) return i;
  return NO_TARGET_SCENE;
}

// The area step's descriptor for slot 3 by the aliased area kind, 0 for none.
struct area_scene {
  u32 kind;
  u32 desc;
};
constexpr area_scene AREA_SCENES[] = {
    {30, 0x089B64A4}, {14, 0x089B6460}, {15, 0x089B6460}, {11, 0x089B641C}, {6, 0x089B63D8},
    {5, 0x089B6394},  {4, 0x089B6350},  {3, 0x089B630C},  {2, 0x089B62C8},
};
u32 area_scene_desc(u32 v) {
  for (const area_scene& a : AREA_SCENES)
    if (a.kind == v) return a.desc;
  return 0;
}

u32 camera() { return psp_load_u32(CAMERA_PTR); }
u32 sound_manager() { return psp_load_u32(SOUND_MANAGER_PTR); }
u32 cache() { return psp_load_u32(FILE_CACHE_PTR); }
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
bool bank_ready_to_reload() {
  return (psp_load_u16(cache() + FILE_CACHE_LOAD_FLAGS) & 2) != 0 && psp_load_u32(cache() + FILE_CACHE_WORD_508) != 0;
}
void fade_args(u32 frames, u32 direction) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = frames;
  reg(R_A2) = direction;
}
void sound_request_args(u32 id, u32 level) {
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  reg(R_A2) = id;
  reg(R_A3) = level;
}
void camera_request_args(u32 mode, u32 target) {
  reg(R_A0) = camera();
  reg(R_A1) = mode;
  reg(R_A2) = target;
  reg(R_A3) = 0;
}
// The selected slot's descriptor.
u32 selected_desc(u32 control) {
  return psp_load_u32(event_slot_at(control, psp_load_u8(control + EVENT_SCENE_CONTROL_SELECTED)) + EVENT_SLOT_DESC);
}

}  // namespace

// 0x088cc828 event_scene_setup: a0 EventSceneControl; clears the record and arms its slots for
// the quest: the target-list scene, else the area scene, then the quest's own scenes. 16-byte
// frame: s0 +0 the control, ra +12.
KIT_BODY(event_scene_setup) {
  KIT_BEGIN(event_scene_setup);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(game_state() + GAME_STATE_SCENE_RUNNING, 0);
  psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_STATE, 0);
  psp_store_u32(reg(R_S0) + EVENT_SCENE_CONTROL_REQUESTED, 0);
  for (u32 i = 0; i < EVENT_SCENE_CONTROL_SLOT_COUNT; ++i) psp_store_u32(event_slot_at(reg(R_S0), i), 0);
  psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_VOTES, 0);
  psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_SKIPPED, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, event_scene_arm_by_target_list);
  if ((reg(R_V0) & 0xFFFF) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, event_scene_arm_by_area);
    if (psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == QUEST_ALL_SLOTS) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = event_slot_at(reg(R_S0), 0);
      reg(R_A2) = QUEST_ALL_SLOT_DESCS[0];
      KIT_CALL_NOADDR(3, event_slot_arm);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = event_slot_at(reg(R_S0), 1);
      reg(R_A2) = QUEST_ALL_SLOT_DESCS[1];
      KIT_CALL_NOADDR(4, event_slot_arm);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = event_slot_at(reg(R_S0), 2);
      reg(R_A2) = QUEST_ALL_SLOT_DESCS[2];
      KIT_CALL_NOADDR(5, event_slot_arm);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = event_slot_at(reg(R_S0), 3);
      reg(R_A2) = QUEST_ALL_SLOT_DESCS[3];
      KIT_CALL_NOADDR(6, event_slot_arm);
    } else {
      reg(R_A2) = 0;
      for (const quest_scene& q : QUEST_SCENES)
        if (q.quest == psp_load_u16(game_state() + GAME_STATE_PLAY_DATA)) reg(R_A2) = q.desc;
      if (reg(R_A2) != 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = event_slot_at(reg(R_S0), 0);
        KIT_CALL_NOADDR(7, event_slot_arm);
      }
    }
  }
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088ccda4 event_slot_arm: a0 control (not read), a1 EventSlot, a2 EventSceneDesc; binds the
// descriptor while its progress flag is clear (v0 0), else leaves the slot (v0 -1). 16-byte
// frame: s0 +0 the slot, s1 +4 the descriptor, ra +12.
KIT_BODY(event_slot_arm) {
  KIT_BEGIN(event_slot_arm);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(reg(R_S1) + EVENT_SCENE_DESC_FLAG);
  KIT_CALL_NOADDR(1, progress_flag_test);
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S0) + EVENT_SLOT_ARMED, 1);
    psp_store_u32(reg(R_S0) + EVENT_SLOT_DESC, reg(R_S1));
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = 0xFFFFFFFF;
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088ccdfc event_scene_arm_by_target_list: a0 control; arms slot 0 for the first listed id of
// the quest's target list (its flag cleared first) and returns the id, else 0. 96-byte frame:
// the target list's bytes at +16 (64), s0 +80 the control, s1 +84 the byte index, s2 +88 the
// count, ra +92; the scan loop keeps those registers.
KIT_ENTRIES(event_scene_arm_by_target_list, inner(0x088cce64), inner(0x088cd034));
KIT_BODY(event_scene_arm_by_target_list) {
  KIT_BEGIN(event_scene_arm_by_target_list);
  kit::frame_open(96);
  kit::save(R_S0, 80);
  kit::save(R_S1, 84);
  kit::save(R_S2, 88);
  kit::save(R_RA, 92);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_LIST_GATE, 1);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, quest_target_list_get);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S2) == 0) psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_LIST_GATE, 0);
  reg(R_V0) = 0;
  if (kit::slt(reg(R_S2), 1) == 0) {
    reg(R_S1) = 0;
    for (;;) {
      KIT_LABEL(0x088cce64);  // event_target_list_scan: the next byte
      if (kit::slt(reg(R_S1), reg(R_S2)) == 0) {
        reg(R_V0) = 0;
        break;
      }
      if (target_scene_index(psp_load_u8(reg(R_SP) + 16 + reg(R_S1))) != NO_TARGET_SCENE) {
        reg(R_A0) = game_state();
        reg(R_A1) = TARGET_SCENES[target_scene_index(psp_load_u8(reg(R_SP) + 16 + reg(R_S1)))].flag;
        KIT_CALL_NOADDR(2, progress_flag_clear);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = event_slot_at(reg(R_S0), 0);
        reg(R_A2) = TARGET_SCENES[target_scene_index(psp_load_u8(reg(R_SP) + 16 + reg(R_S1)))].desc;
        KIT_CALL_NOADDR(3, event_slot_arm);
        reg(R_V0) = psp_load_u8(reg(R_SP) + 16 + reg(R_S1));
        break;
      }
      psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_LIST_GATE, 0);
      reg(R_S1) = kit::add(reg(R_S1), 1);
    }
  }
  KIT_LABEL(0x088cd034);  // event_target_scan_return
  kit::restore(R_S0, 80);
  kit::restore(R_S1, 84);
  kit::restore(R_S2, 88);
  kit::restore(R_RA, 92);
  kit::frame_close(96);
  KIT_RETURN();
  KIT_END();
}

// 0x088cd044 event_scene_arm_by_area: a0 control; outside network play and the quest modes that
// forbid it, arms slot 3 with the scene of the (aliased) area kind; v0 0. 16-byte frame, ra +12.
KIT_BODY(event_scene_arm_by_area) {
  KIT_BEGIN(event_scene_arm_by_area);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  if (!network_play() && (psp_load_u32(game_state() + GAME_STATE_FLAGS) & QUEST_FLAGS_NO_AREA_SCENE) == 0 &&
      (psp_load_u8(game_state() + GAME_STATE_MESSAGE_VARIANT) != 0 ||
       psp_load_u8(psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_HEADER) + QUEST_DATA_AREA_MODE) ==
           0)) {
    const u32 k = psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER);
    u32 v = psp_load_u16(MAP_VARIANT_TABLE + 2 * k);
    if (v == 0xFFFF) v = k;
    reg(R_A2) = area_scene_desc(v);
    if (reg(R_A2) != 0) {
      reg(R_A1) = event_slot_at(reg(R_A0), 3);
      KIT_CALL_NOADDR(1, event_slot_arm);
    }
  }
  reg(R_V0) = 0;
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088cd230 event_scene_update: a0 control; plays the running scene one step (ending it when
// its play is over), starts a selected one, or else updates the menu's pending notice. 16-byte
// frame: s0 +0 the control, ra +12.
KIT_BODY(event_scene_update) {
  KIT_BEGIN(event_scene_update);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + EVENT_SCENE_CONTROL_STATE) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = event_slot_at(reg(R_S0), psp_load_u8(reg(R_S0) + EVENT_SCENE_CONTROL_SELECTED));
    KIT_CALL_NOADDR(1, event_slot_play);
    if (reg(R_V0) == 0) goto done;
    psp_store_u8(game_state() + GAME_STATE_SCENE_RUNNING, 0);
    psp_store_u32(reg(R_S0) + EVENT_SCENE_CONTROL_REQUESTED, 0);
    psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_STATE, 0);
  } else if (psp_load_u8(reg(R_S0) + EVENT_SCENE_CONTROL_STATE) != 0) {
    goto done;
  }
  if (psp_load_u32(reg(R_S0) + EVENT_SCENE_CONTROL_REQUESTED) != 0) {
    psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_STATE, 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = event_slot_at(reg(R_S0), psp_load_u8(reg(R_S0) + EVENT_SCENE_CONTROL_SELECTED));
    KIT_CALL_NOADDR(2, event_slot_play);
  } else {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    KIT_CALL_NOADDR(3, menu_pending_notice_update);
  }
done:
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088cd2d4 event_slot_applies_here: a0 control (not read), a1 EventSlot; v0 -1 while no scene
// may play or once its flag is set (the slot then disarmed), else 1 when the descriptor's area is
// the current (aliased) one, 0 otherwise. 16-byte frame: s0 +0 the slot, s1 +4 its descriptor,
// ra +12.
KIT_BODY(event_slot_applies_here) {
  KIT_BEGIN(event_slot_applies_here);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = psp_load_u32(reg(R_S0) + EVENT_SLOT_DESC);
  reg(R_A0) = game_state();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, byte46_kind_switch);
  if (reg(R_V0) == 1) {
    reg(R_V0) = 0xFFFFFFFF;
  } else {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S1) + EVENT_SCENE_DESC_FLAG);
    KIT_CALL_NOADDR(2, progress_flag_test);
    if (reg(R_V0) != 0) {
      psp_store_u32(reg(R_S0), 0);
      reg(R_V0) = 0xFFFFFFFF;
    } else {
      u32 area = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
      if (area != 0xFFFF && psp_load_u16(AREA_SIDE_TABLE + 2 * area) != 0 &&
          psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area) != 0xFFFF)
        area = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area);
      reg(R_V0) = psp_load_u16(reg(R_S1) + EVENT_SCENE_DESC_AREA) == area ? 1 : 0;
    }
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088cd3fc event_slot_play: a0 control, a1 EventSlot; runs the slot's current play step,
// then (unless the step ended the scene) the common tail that starts the quest bank's load;
// v0 1 when the scene is over, else 0. 32-byte frame: s0 +0 the control, s1 +4 the slot, s2 +8
// its descriptor, ra +28.
KIT_BODY(event_slot_play) {
  KIT_BEGIN(event_slot_play);
  kit::frame_open(32);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 28);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u32(reg(R_S1) + EVENT_SLOT_DESC);
  if (psp_load_u8(reg(R_S1) + EVENT_SLOT_STEP) == 0) {
    psp_store_u8(game_state() + GAME_STATE_SCENE_RUNNING, 1);
    psp_store_u32(reg(R_S0) + EVENT_SCENE_CONTROL_REQUESTED, 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, event_camera_start);
    if (psp_load_u16(reg(R_S2) + EVENT_SCENE_DESC_SOUND) != 0) {
      sound_request_args(psp_load_u16(reg(R_S2) + EVENT_SCENE_DESC_SOUND), SOUND_FULL_LEVEL);
      KIT_CALL_NOADDR(2, sound_request_queue);
      reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S2) + EVENT_SCENE_DESC_SOUND);
      KIT_CALL_NOADDR(3, sound_record_halfword8_set);
    }
    fade_args(1, 1);
    KIT_CALL_NOADDR(4, screen_fade_start_black);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(5, event_fade_cues_run);
    psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_STARTED, 1);
    psp_store_u8(reg(R_S1) + EVENT_SLOT_STEP, 1);
  } else if (psp_load_u8(reg(R_S1) + EVENT_SLOT_STEP) == 1 || psp_load_u8(reg(R_S1) + EVENT_SLOT_STEP) == 2) {
    if (psp_load_u8(reg(R_S1) + EVENT_SLOT_STEP) == 1) {
      fade_args(16, 0);
      KIT_CALL_NOADDR(6, screen_fade_start_black);
      psp_store_u8(reg(R_S1) + EVENT_SLOT_STEP, 2);
    }
    reg(R_A0) = 0;
    KIT_IMPORT_NOADDR(7, sceKernelPowerTick);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, event_players_ready_check);
    if (reg(R_V0) != 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(9, event_fade_cues_run);
    } else if (psp_load_u8(reg(R_S0) + EVENT_SCENE_CONTROL_SKIPPED) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(10, event_slot_finish);
      if (reg(R_V0) != 0) {
        reg(R_V0) = 1;
        goto out;
      }
      psp_store_u8(reg(R_S1) + EVENT_SLOT_STEP, 3);
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(11, event_slot_finish);
      psp_store_u8(game_state() + GAME_STATE_LONG_ENDING, 1);
      fade_args(1, 1);
      KIT_CALL_NOADDR(12, screen_fade_start_black);
      reg(R_A0) = sound_manager();
      reg(R_A1) = 16;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(13, voice_channels_op_a);
      psp_store_u32(reg(R_S0) + EVENT_SCENE_CONTROL_COUNTDOWN, 16);
      psp_store_u8(reg(R_S1) + EVENT_SLOT_STEP, 10);
    }
  } else if (psp_load_u8(reg(R_S1) + EVENT_SLOT_STEP) == 3) {
    reg(R_A0) = camera();
    KIT_CALL_NOADDR(14, camera_effect_reset);
    fade_args(1, 0);
    KIT_CALL_NOADDR(15, screen_fade_start_black);
    psp_store_u32(reg(R_S1), 0);
    reg(R_V0) = 1;
    goto out;
  } else if (psp_load_u8(reg(R_S1) + EVENT_SLOT_STEP) == 10) {
    psp_store_u32(reg(R_S0) + EVENT_SCENE_CONTROL_COUNTDOWN,
                  kit::sub(psp_load_u32(reg(R_S0) + EVENT_SCENE_CONTROL_COUNTDOWN), 1));
    if (kit::slt(psp_load_u32(reg(R_S0) + EVENT_SCENE_CONTROL_COUNTDOWN), 0) != 0) {
      reg(R_A0) = sound_manager();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(16, voice_toggle);
      KIT_CALL_NOADDR(17, sound_record_reset);
      psp_store_u8(reg(R_S1) + EVENT_SLOT_STEP, 11);
    }
  } else if (psp_load_u8(reg(R_S1) + EVENT_SLOT_STEP) == 11) {
    if (psp_load_u8(game_state() + GAME_STATE_MESSAGE_VARIANT) == 0 && bank_ready_to_reload()) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(18, event_sound_bank_reload);
      psp_store_u8(reg(R_S1) + EVENT_SLOT_STEP, 12);
    }
  } else if (psp_load_u8(reg(R_S1) + EVENT_SLOT_STEP) == 12) {
    psp_store_u8(game_state() + GAME_STATE_LONG_ENDING, 0);
    fade_args(16, 0);
    KIT_CALL_NOADDR(19, screen_fade_start_black);
    reg(R_A0) = sound_manager();
    reg(R_A1) = 16;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(20, voice_channels_op_b);
    {
      const u32 id = psp_load_u16(psp_load_u32(SOUND_OBJECT_PTR) + MUSIC_CONTROLLER_SCENE_TRACK);
      u32 level = SOUND_FULL_LEVEL;
      if (id == BANK_FILE_LONG)
        level = psp_load_u16(AREA_MUSIC_TABLE + 4 * psp_load_u16(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER) + 2);
      sound_request_args(id, level);
    }
    KIT_CALL_NOADDR(21, sound_request_queue);
    reg(R_A0) = camera();
    KIT_CALL_NOADDR(22, camera_effect_reset);
    psp_store_u32(reg(R_S1), 0);
    reg(R_V0) = 1;
    goto out;
  }
  // The common tail: once a scene of a listed quest has started, the quest's bank file is loaded
  // into cache entry 42 whenever nothing else is being read.
  reg(R_V0) = 0;
  if (psp_load_u8(game_state() + GAME_STATE_MESSAGE_VARIANT) != 0 || psp_load_u8(reg(R_S0) + EVENT_SCENE_CONTROL_LIST_GATE) == 0 ||
      psp_load_u8(reg(R_S0) + EVENT_SCENE_CONTROL_STARTED) == 0)
    goto out;
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(23, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) != 0) {
    reg(R_V0) = 0;
    goto out;
  }
  if ((psp_load_u16(cache() + FILE_CACHE_LOAD_FLAGS) & 3) != 0 && psp_load_u16(cache() + FILE_CACHE_CURRENT_FILE) != 0xFFFF) {
    reg(R_V0) = 0;
    goto out;
  }
  {
    const u32 desc = psp_load_u32(psp_load_u32(EVENT_OBJECT_PTR) + EVENT_SCENE_CONTROL_SLOTS + EVENT_SLOT_DESC);
    reg(R_V0) = desc != 0 ? psp_load_u8(desc + EVENT_SCENE_DESC_CAMERA) : 0;
  }
  if (reg(R_V0) == LONG_CAMERA_SHOT_BANK) {
    reg(R_A2) = BANK_FILE_LONG;
  } else {
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
    KIT_CALL_NOADDR(24, game_task::area_bank_file_id_get);
    reg(R_A2) = reg(R_V0);
  }
  reg(R_A0) = cache();
  reg(R_A1) = BANK_ENTRY;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(25, file_entry_load);
  reg(R_V0) = 0;
out:
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x088cd804 event_slot_finish: a0 control, a1 EventSlot; marks the scene seen and ends its
// running state, then performs its finish kind through the table of cases; v0 1 when GameState
// byte +1152 holds every finish kind back, else 0. 16-byte frame: s0 +0 the control, s1 +4 the
// descriptor, ra +12; the cases keep s0.
KIT_ENTRIES(event_slot_finish, inner(0x088cd898), inner(0x088cd8bc), inner(0x088cd8d4), inner(0x088cd940),
            inner(0x088cd950));
KIT_BODY(event_slot_finish) {
  KIT_BEGIN(event_slot_finish);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_A1) + EVENT_SLOT_DESC);
  reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, sound_record_byte24_set);
  psp_store_u32(reg(R_S0) + EVENT_SCENE_CONTROL_REQUESTED, 0);
  psp_store_u8(game_state() + GAME_STATE_SCENE_RUNNING, 0);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(reg(R_S1) + EVENT_SCENE_DESC_FLAG);
  KIT_CALL_NOADDR(2, progress_flag_set);
  if (psp_load_u8(game_state() + GAME_STATE_MESSAGE_VARIANT) != 0) {
    reg(R_V0) = 1;
    goto finish_return;
  }
  if (psp_load_u8(reg(R_S1) + EVENT_SCENE_DESC_FINISH_KIND) >= FINISH_KIND_COUNT) goto finish_tail;
  KIT_JUMP(psp_load_u32(FINISH_KINDS + 4 * psp_load_u8(reg(R_S1) + EVENT_SCENE_DESC_FINISH_KIND)));

  KIT_LABEL(0x088cd898);  // event_finish_case_a
  KIT_CALL_NOADDR(3, sound_record_reset);
  reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
  KIT_CALL_NOADDR(4, game_task::record_word4_set_10);
  goto finish_tail;

  KIT_LABEL(0x088cd8bc);  // event_finish_case_b
  reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, game_task::record_word4_mode_set);
  goto finish_tail;

  KIT_LABEL(0x088cd8d4);  // event_finish_case_c
  if (psp_load_u8(reg(R_S0) + EVENT_SCENE_CONTROL_SKIPPED) != 0) goto finish_tail;
  KIT_CALL_NOADDR(6, sound_record_reset);
  if (psp_load_u8(game_state() + GAME_STATE_MESSAGE_VARIANT) == 0 && bank_ready_to_reload()) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, event_sound_bank_reload);
  }
  reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(8, game_task::record_word4_mode_set);

finish_tail:
  KIT_LABEL(0x088cd940);  // event_finish_tail
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(9, players_after_scene_reset);
  reg(R_V0) = 0;

finish_return:
  KIT_LABEL(0x088cd950);  // event_finish_return
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088cd964 event_camera_start: a0 control (not read), a1 EventSceneDesc; requests the scene's
// shot, aimed at the first active task actor of the descriptor's kind class when it names one
// (no request when none is found). 32-byte frame: s0 +0 the descriptor, s1 +4 the actor index,
// s2 +8 the actor, ra +28.
KIT_BODY(event_camera_start) {
  KIT_BEGIN(event_camera_start);
  kit::frame_open(32);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 28);
  reg(R_S0) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + EVENT_SCENE_DESC_TARGET_KIND) == 0) {
    reg(R_S2) = 0;
  } else {
    for (reg(R_S1) = 0; reg(R_S1) < TASK_ACTOR_COUNT; reg(R_S1) = kit::add(reg(R_S1), 1)) {
      reg(R_S2) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S1));
      if (reg(R_S2) == 0 || (psp_load_u32(reg(R_S2) + GAME_ACTOR_FLAGS) & 1) == 0) continue;
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE);
      KIT_CALL_NOADDR(1, id_list_first_byte);
      if (reg(R_V0) == psp_load_u8(reg(R_S0) + EVENT_SCENE_DESC_TARGET_KIND)) break;
    }
    if (reg(R_S1) >= TASK_ACTOR_COUNT) goto out;
  }
  reg(R_A0) = camera();
  KIT_CALL_NOADDR(2, camera_effect_reset);
  camera_request_args(psp_load_u8(reg(R_S0) + EVENT_SCENE_DESC_CAMERA), reg(R_S2));
  KIT_CALL_NOADDR(3, camera_request);
out:
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x088cda74 event_players_ready_check: a0 control; v0 1 when the scene's camera has finished or
// a skip is accepted (+153 := 1: one press alone, every present player's vote in network play),
// else 0. 16-byte frame: s0 +0 the control, ra +12.
KIT_BODY(event_players_ready_check) {
  KIT_BEGIN(event_players_ready_check);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = camera();
  KIT_CALL_NOADDR(1, camera_mode_check);
  if (kit::slt(reg(R_V0), 1) != 0) {
    reg(R_V0) = 1;
    goto out;
  }
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S0) + EVENT_SCENE_CONTROL_LIST_GATE) == 0) goto out;
  if (!network_play()) {
    if ((psp_load_u32(PAD_PRESSED_WORD) & SKIP_BUTTON) != 0 && psp_load_u8(game_state() + GAME_STATE_MESSAGE_VARIANT) == 0) {
      psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_SKIPPED, 1);
      reg(R_V0) = 1;
    }
    goto out;
  }
  {
    const u32 own = kit::sll(1, psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
    const u32 votes = psp_load_u8(reg(R_S0) + EVENT_SCENE_CONTROL_VOTES);
    if ((own & votes) != 0 || (psp_load_u32(PAD_PRESSED_WORD) & SKIP_BUTTON) == 0) goto count;
    psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_VOTES, (votes | own) & 0xFF);
  }
  reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
  reg(R_A1) = NET_SKIP_VOTE;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, net_event_notify);
count:
  reg(R_V0) = 1;
  for (u32 p = 0; p < 4; ++p)
    if (psp_load_u8(game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * p) != 0 &&
        (psp_load_u8(reg(R_S0) + EVENT_SCENE_CONTROL_VOTES) >> p & 1) == 0)
      reg(R_V0) = 0;
  if (reg(R_V0) == 1) psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_SKIPPED, 1);
out:
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088cdbf4 event_slot_select: a0 control (a1 not read); selects the first armed slot that
// plays in this area (+136 := 1, +1 := its index, camera mode 106), else clears +136. 16-byte
// frame: s0 +0 the control, s1 +4 the slot index, ra +12.
KIT_BODY(event_slot_select) {
  KIT_BEGIN(event_slot_select);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < EVENT_SCENE_CONTROL_SLOT_COUNT; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    if (psp_load_u8(event_slot_at(reg(R_S0), reg(R_S1)) + EVENT_SLOT_ARMED) == 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = event_slot_at(reg(R_S0), reg(R_S1));
    KIT_CALL_NOADDR(1, event_slot_applies_here);
    if (kit::slt(0, reg(R_V0)) == 0) continue;
    psp_store_u32(reg(R_S0) + EVENT_SCENE_CONTROL_REQUESTED, 1);
    psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_SELECTED, reg(R_S1) & 0xFF);
    camera_request_args(SELECTED_CAMERA_MODE, 0);
    KIT_CALL_NOADDR(2, camera_request);
    goto out;
  }
  psp_store_u32(reg(R_S0) + EVENT_SCENE_CONTROL_REQUESTED, 0);
out:
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088cdc8c event_slot_sound_id_get: a0 control; v0 the selected descriptor's sound id, 0xFFFF
// for none.
KIT_BODY(event_slot_sound_id_get) {
  KIT_ENTER(event_slot_sound_id_get);
  reg(R_V0) = psp_load_u16(selected_desc(reg(R_A0)) + EVENT_SCENE_DESC_SOUND);
  if (reg(R_V0) == 0) reg(R_V0) = 0xFFFF;
  KIT_RETURN();
}

// 0x088cdcb0 event_slot_finish_kind_get: a0 control; v0 the selected descriptor's finish kind.
KIT_BODY(event_slot_finish_kind_get) {
  KIT_ENTER(event_slot_finish_kind_get);
  reg(R_V0) = psp_load_u8(selected_desc(reg(R_A0)) + EVENT_SCENE_DESC_FINISH_KIND);
  KIT_RETURN();
}

// 0x088cdcc8 event_slot_flag_id_get: a0 control; v0 -1 while idle, else the selected
// descriptor's progress flag.
KIT_BODY(event_slot_flag_id_get) {
  KIT_ENTER(event_slot_flag_id_get);
  if (psp_load_u8(reg(R_A0) + EVENT_SCENE_CONTROL_STATE) == 0)
    reg(R_V0) = 0xFFFFFFFF;
  else
    reg(R_V0) = psp_load_u16(selected_desc(reg(R_A0)) + EVENT_SCENE_DESC_FLAG);
  KIT_RETURN();
}

// 0x088cdcf4 event_slot_auto_test: a0 control; v0 0 while idle, else bit 0 of the selected
// descriptor's flags.
KIT_BODY(event_slot_auto_test) {
  KIT_ENTER(event_slot_auto_test);
  if (psp_load_u8(reg(R_A0) + EVENT_SCENE_CONTROL_STATE) == 0)
    reg(R_V0) = 0;
  else
    reg(R_V0) = psp_load_u8(selected_desc(reg(R_A0)) + EVENT_SCENE_DESC_FLAGS) & 1;
  KIT_RETURN();
}

// 0x088cdd24 event_auto_slot_pending: a0 control; v0 1 when an armed slot that starts by itself
// plays in this area, else 0. 16-byte frame: s0 +0 the control, s1 +4 the slot index, ra +12.
KIT_BODY(event_auto_slot_pending) {
  KIT_BEGIN(event_auto_slot_pending);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < EVENT_SCENE_CONTROL_SLOT_COUNT; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    if (psp_load_u8(event_slot_at(reg(R_S0), reg(R_S1)) + EVENT_SLOT_ARMED) == 0) continue;
    if ((psp_load_u8(psp_load_u32(event_slot_at(reg(R_S0), reg(R_S1)) + EVENT_SLOT_DESC) + EVENT_SCENE_DESC_FLAGS) & 1) == 0)
      continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = event_slot_at(reg(R_S0), reg(R_S1));
    KIT_CALL_NOADDR(1, event_slot_applies_here);
    if (kit::slt(0, reg(R_V0)) != 0) {
      reg(R_V0) = 1;
      goto out;
    }
  }
  reg(R_V0) = 0;
out:
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088cddac event_sound_bank_reload: a0 control; lays sound slots 18 to 20 out again for the
// area bank's size, copies cache entry 42 into slot 18 by DMA, releases the entry and clears
// +155. 32-byte frame: s0 +0 the control, s1 +4 the bank's file id, ra +28.
KIT_BODY(event_sound_bank_reload) {
  KIT_BEGIN(event_sound_bank_reload);
  kit::frame_open(32);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 28);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u16(psp_load_u32(SOUND_OBJECT_PTR) + MUSIC_CONTROLLER_SCENE_TRACK);
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SIZE));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = sound_manager();
  reg(R_A1) = BANK_SLOT;
  KIT_CALL_NOADDR(2, sound_slot_size_set);
  reg(R_A0) = sound_manager();
  reg(R_A1) = BANK_SLOT + 1;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, sound_slot_size_set);
  reg(R_A0) = sound_manager();
  reg(R_A1) = BANK_SLOT + 2;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, sound_slot_size_set);
  reg(R_A0) = psp_load_u32(MUSIC_TABLE_PTR);
  reg(R_A1) = BANK_SLOT;
  KIT_CALL_NOADDR(5, music_slot_empty);
  reg(R_A0) = psp_load_u32(MUSIC_TABLE_PTR);
  reg(R_A1) = BANK_SLOT + 1;
  KIT_CALL_NOADDR(6, music_slot_empty);
  reg(R_A0) = psp_load_u32(MUSIC_TABLE_PTR);
  reg(R_A1) = BANK_SLOT + 2;
  KIT_CALL_NOADDR(7, music_slot_empty);
  reg(R_A0) = sound_manager();
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(8, sound_group_layout);
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_TO_NOADDR(9, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SIZE));
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MUSIC_TABLE_PTR);
  reg(R_A1) = BANK_SLOT;
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(10, sound_entry_set);
  reg(R_A0) = psp_load_u32(MUSIC_TABLE_PTR);
  reg(R_A1) = BANK_SLOT;
  KIT_CALL_NOADDR(11, sound_entry_address_get);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = cache();
  reg(R_A2) = BANK_ENTRY;
  reg(R_A3) = 0xFFFFFFFF;
  KIT_CALL_NOADDR(12, dma_copy_chain);
  reg(R_A0) = cache();
  reg(R_A1) = BANK_ENTRY;
  KIT_CALL_NOADDR(13, resource_record_release);
  psp_store_u8(reg(R_S0) + EVENT_SCENE_CONTROL_STARTED, 0);
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x088cdedc area_timer_test: a0 control, a1 frame count, a2 mode; v0 0 with no scene selected,
// 1 from 120 frames on, else (mode 0 only) 1 in areas 110, 1 and 117.
KIT_BODY(area_timer_test) {
  KIT_ENTER(area_timer_test);
  if (psp_load_u32(reg(R_A0) + EVENT_SCENE_CONTROL_REQUESTED) == 0) {
    reg(R_V0) = 0;
  } else if (reg(R_A1) >= 120) {
    reg(R_V0) = 1;
  } else if (reg(R_A2) != 0) {
    reg(R_V0) = 0;
  } else {
    const u32 area = psp_load_u16(game_state() + GAME_STATE_AREA_ID);
    reg(R_V0) = area == 110 || area == 1 || area == 117 ? 1 : 0;
  }
  KIT_RETURN();
}

// 0x088cdf5c event_fade_cues_run: a0 control, a1 EventSceneDesc; fires, in list order, every fade
// cue of the camera script's current step. 16-byte frame: s0 +0 the control, s1 +4 the cue, s2
// +8 the step, ra +12.
KIT_BODY(event_fade_cues_run) {
  KIT_BEGIN(event_fade_cues_run);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = camera();
  KIT_CALL_NOADDR(1, camera_event_step_get);
  reg(R_S2) = reg(R_V0);
  if (kit::slt(reg(R_S2), 0) == 0 && psp_load_u32(reg(R_S1) + EVENT_SCENE_DESC_FADE_CUES) != 0) {
    for (reg(R_S1) = psp_load_u32(reg(R_S1) + EVENT_SCENE_DESC_FADE_CUES);
         psp_load_u32(reg(R_S1) + EVENT_FADE_CUE_STEP) != 0xFFFFFFFF &&
         kit::slt(reg(R_S2), psp_load_u32(reg(R_S1) + EVENT_FADE_CUE_STEP)) == 0;
         reg(R_S1) = kit::add(reg(R_S1), EVENT_FADE_CUE_SIZE)) {
      if (psp_load_u32(reg(R_S1) + EVENT_FADE_CUE_STEP) != reg(R_S2)) continue;
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(2, event_fade_cue_apply);
    }
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088cdff8 event_fade_cue_apply: a0 control (not read), a1 EventFadeCue; kind 2 fades from
// level 0, kind 1 from 255, over the cue's frames; other kinds do nothing. 16-byte frame, ra +12.
KIT_BODY(event_fade_cue_apply) {
  KIT_BEGIN(event_fade_cue_apply);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  if (psp_load_u32(reg(R_A1) + EVENT_FADE_CUE_KIND) == 2) {
    fade_args(psp_load_u32(reg(R_A1) + EVENT_FADE_CUE_FRAMES), 0);
    KIT_CALL_NOADDR(1, screen_fade_start_black);
  } else if (psp_load_u32(reg(R_A1) + EVENT_FADE_CUE_KIND) == 1) {
    fade_args(psp_load_u32(reg(R_A1) + EVENT_FADE_CUE_FRAMES), 1);
    KIT_CALL_NOADDR(2, screen_fade_start_black);
  }
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
