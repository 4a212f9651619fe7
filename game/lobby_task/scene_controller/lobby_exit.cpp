// The lobby's exit: cover the screen and fade the music, let the notice list run empty, tear the
// lobby scene down, match the player slots to the network session's member order, and end the
// task with the next one its scene mode names (leaving network play first for mode 41 there).
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/peer_list.h"
#include "game_records/eboot/session_member.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 STEPS = 8;
constexpr u32 FADE_FRAMES = 16;
// The scene modes that ask for the exit, and the tasks they lead to.
constexpr u32 MODE_KEEP_SLOTS = 29, MODE_KEEP_SLOTS_TASK = 11;
constexpr u32 MODE_RETURN = 31, MODE_RETURN_TASK = 3;
constexpr u32 MODE_NETWORK = 41, MODE_NETWORK_TASK = 13;
constexpr u32 ENDING = 1;
constexpr u32 NET_PLAY = 0x1;
// The memory object's byte that keeps its per-slot data for the next task.
// The session object: busy bits of its asynchronous operations, and its member table.
constexpr u32 PEER_SLOT_BYTES = 8;
constexpr u32 PEER_SLOTS = 4;
constexpr u32 ADDRESS_BYTES = 6;
// Resource records of the record table freed by the teardown.
constexpr u32 LOBBY_RECORDS[] = {13, 14, 15};
constexpr u32 AREA_RECORD = 0, OBJECT_RECORD = 7;

u32 context() { return psp_load_u32(LOBBY_OBJECT_PTR); }
u32 mode() { return psp_load_u32(context() + LOBBY_CONTEXT_MODE); }
u32 net_play() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NET_PLAY; }
void set_step(u32 step) { psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP, step); }
// The task system destroys the controller and creates `task` in its slot.
void end_task(u32 task) {
  psp_store_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STATE, ENDING);
  psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_NEXT_TASK, task);
}
void clear_game_flags(u32 bits) {
  psp_store_u32(game_state() + GAME_STATE_FLAGS, psp_load_u32(game_state() + GAME_STATE_FLAGS) & ~bits);
}

}  // namespace

// 0x09a78518 lobby_scene_exit: one frame of the exit, by the step word through the step table;
// a step of 8 or more does nothing. 16-byte frame: s0 (the controller) +4, s1 +8, ra +12. The
// steps are 0x09a78554 (cover), 0x09a785a4 (wait for the cover), 0x09a78600 (notices),
// 0x09a78634 (teardown), 0x09a788fc .. 0x09a78984 (network end); each ends through the shared
// ending scene_return16 at the body's end.
constexpr kit::frame_layout LOBBY_SCENE_EXIT_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_scene_exit, inner(0x09a78554), inner(0x09a785a4), inner(0x09a78600), inner(0x09a78634),
            inner(0x09a788fc), inner(0x09a78918), inner(0x09a78948), inner(0x09a78984), inner(0x09a789b8),
            inner(0x09a789bc));
KIT_BODY(lobby_scene_exit) {
  KIT_BEGIN(lobby_scene_exit);
  KIT_FRAME_OPEN(LOBBY_SCENE_EXIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP);
  if (reg(R_V0) >= STEPS) goto return16;
  KIT_JUMP(psp_load_u32(EXIT_STEP_TABLE + 4 * reg(R_V0)));

  KIT_LABEL(0x09a78554);  // step 0: the music fades out under a black cover
  psp_store_u8(context() + LOBBY_CONTEXT_BUSY, 1);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = FADE_FRAMES;
  KIT_CALL_NOADDR(1, eboot::sound_slot_fade_out);
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(2, eboot::screen_fade_start_black);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, lobby_scene_frame_common);
  set_step(1);
  goto return16;

  KIT_LABEL(0x09a785a4);  // step 1: until the cover is in place; then on to step 2 at once
  if (!scene::fade_idle()) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, lobby_scene_frame_common);
    goto return16;
  }
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, eboot::voice_toggle);
  set_step(2);

  KIT_LABEL(0x09a78600);  // step 2: the notice list runs until it is empty; no scene frame from here
  KIT_CALL_NOADDR_WITH(6, lobby_notice_update, psp_load_u32(CHAR_QUEUE_PTR));
  KIT_CALL_NOADDR_WITH(7, word_is_nonzero, psp_load_u32(CHAR_QUEUE_PTR));
  if ((reg(R_V0) & 0xFF) == 0) set_step(3);
  goto return16;

  KIT_LABEL(0x09a78634);  // step 3: the teardown, then the next task by the scene mode
  KIT_CALL_NOADDR_WITH(8, lobby_block5_release, psp_load_u32(LOBBY_OBJECT_PTR));
  KIT_CALL_NOADDR_WITH(9, lobby_block4_release, psp_load_u32(LOBBY_OBJECT_PTR));
  KIT_CALL_NOADDR_WITH(10, eboot::area_objects_destroy_all, psp_load_u32(AREA_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(11, eboot::area_heap_reset, psp_load_u32(AREA_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(12, eboot::area_stage_release, psp_load_u32(AREA_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(13, eboot::area_resources_release, psp_load_u32(AREA_MANAGER_PTR));
  reg(R_A1) = AREA_RECORD;
  KIT_CALL_NOADDR_WITH(14, eboot::resource_record_release, psp_load_u32(FILE_CACHE_PTR));
  if (mode() == MODE_KEEP_SLOTS) {
    psp_store_u8(psp_load_u32(MEMORY_OBJECT_PTR) + MODEL_MEMORY_KEEP_REGION_A, 1);
  } else {
    psp_store_u8(psp_load_u32(MEMORY_OBJECT_PTR) + MODEL_MEMORY_KEEP_REGION_A, 0);
    KIT_CALL_NOADDR_WITH(15, eboot::player_slots_data_release_all, psp_load_u32(PLAYER_MANAGER_PTR));
    KIT_CALL_NOADDR_WITH(16, eboot::memory_object_release, psp_load_u32(MEMORY_OBJECT_PTR));
    KIT_CALL_NOADDR_WITH(17, eboot::memory_object_slots_reset, psp_load_u32(MEMORY_OBJECT_PTR));
  }
  KIT_CALL_NOADDR_WITH(18, lobby_chars_destroy_all, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
  KIT_CALL_NOADDR_WITH(19, lobby_char_records_release, psp_load_u32(LOBBY_CHARACTER_LIST_PTR));
  KIT_CALL_NOADDR_WITH(20, eboot::player_objects_destroy_all, psp_load_u32(PLAYER_MANAGER_PTR));
  reg(R_A1) = LOBBY_RECORDS[0];
  KIT_CALL_NOADDR_WITH(21, eboot::resource_record_release, psp_load_u32(FILE_CACHE_PTR));
  reg(R_A1) = LOBBY_RECORDS[1];
  KIT_CALL_NOADDR_WITH(22, eboot::resource_record_release, psp_load_u32(FILE_CACHE_PTR));
  reg(R_A1) = LOBBY_RECORDS[2];
  KIT_CALL_NOADDR_WITH(23, eboot::resource_record_release, psp_load_u32(FILE_CACHE_PTR));
  KIT_CALL_NOADDR_WITH(24, game_sub::managed_objects_destroy_all, psp_load_u32(OBJECT_MANAGER_PTR));
  reg(R_A1) = OBJECT_RECORD;
  KIT_CALL_NOADDR_WITH(25, eboot::resource_record_release, psp_load_u32(FILE_CACHE_PTR));
  KIT_CALL_NOADDR_WITH(26, eboot::resource_release_slot, psp_load_u32(MEMORY_OBJECT_PTR));
  KIT_CALL_NOADDR_WITH(27, eboot::model_resource_query, psp_load_u32(MEMORY_OBJECT_PTR));
  KIT_CALL_NOADDR_WITH(28, eboot::memory_records_release, psp_load_u32(MEMORY_OBJECT_PTR));
  if (net_play() != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(29, net_members_reorder);
  }
  clear_game_flags(0x1);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR_WITH(30, eboot::sound_record_reset, psp_load_u32(SOUND_MANAGER_PTR));
  KIT_CALL_NOADDR_WITH(31, lobby_block14_release, psp_load_u32(LOBBY_OBJECT_PTR));
  KIT_CALL_NOADDR(32, eboot::registry_id13_release);
  if (mode() == MODE_KEEP_SLOTS) {
    end_task(MODE_KEEP_SLOTS_TASK);
  } else if (mode() == MODE_RETURN) {
    psp_store_u8(game_state() + GAME_STATE_LOADER_FLAG, 1);
    end_task(MODE_RETURN_TASK);
  } else if (mode() == MODE_NETWORK) {
    clear_game_flags(0x4);
    clear_game_flags(0x100);
    if (net_play() != 0) {
      set_step(4);
    } else {
      end_task(MODE_NETWORK_TASK);
    }
  }
  goto return16;

  KIT_LABEL(0x09a788fc);  // step 4: the session's last asynchronous request
  KIT_CALL_NOADDR_WITH(33, eboot::net_session_async10, psp_load_u32(LOBBY_SESSION_PTR));
  set_step(5);
  goto return16;

  KIT_LABEL(0x09a78918);  // step 5: once the session is idle, it is left
  if (psp_load_u32(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_REQUESTS) == 0) {
    KIT_CALL_NOADDR_WITH(34, eboot::net_session_async4, psp_load_u32(LOBBY_SESSION_PTR));
    set_step(6);
  }
  goto return16;

  KIT_LABEL(0x09a78948);  // step 6: once idle again, closed, and the link's shutdown starts
  if (psp_load_u32(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_REQUESTS) == 0) {
    KIT_CALL_NOADDR_WITH(35, eboot::net_session_close, psp_load_u32(LOBBY_SESSION_PTR));
    KIT_CALL_NOADDR_WITH(36, eboot::adhoc_link_shutdown_start, psp_load_u32(ADHOC_LAYER_PTR));
    set_step(7);
  }
  goto return16;

  KIT_LABEL(0x09a78984);  // step 7: the link is down: network play ends with the task
  KIT_CALL_NOADDR_WITH(37, eboot::adhoc_link_shutdown_poll, psp_load_u32(ADHOC_LAYER_PTR));
  if ((reg(R_V0) & 0xFF) != 0) {
    KIT_CALL_NOADDR_WITH(38, eboot::work_area_net_bit_clear, psp_load_u32(WORK_AREA_PTR));
    end_task(MODE_NETWORK_TASK);
    set_step(0);
  }

return16:
  // 0x09a789b8 scene_return16: the ending of the steps, and of the other scene step routines
  // with a 16-byte frame (ra +12, s1 +8, s0 +4), which jump here as their last act and return to
  // their caller through it; 0x09a789bc is the same ending without the restore of ra.
  KIT_LABEL(0x09a789b8);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a789bc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a79338 net_members_reorder: the controller's four peer addresses (a0) are matched with
// the session's members, W[k] = the member whose address slot k holds, and the memory object's
// player slots are exchanged until slot k holds member k's data. 32-byte frame: s0 +0, s1 +4,
// s2 +8, ra +12, W[0..3] at +16. Member loop: a3 the count, t3 the member, t1 the session + 3004
// + 200 x member, a1 = t1 + 4 its address; slot loop: t2 the slot, t0 the
// controller + 8 x slot, t7 the byte compared, v1 and t4 the two bytes; the sort: s1 the pass,
// s0 the slot, s2 = &W[slot]. The loops are entered at 0x09a7937c (members), 0x09a79388 (slot
// test), 0x09a793c4 (compare), 0x09a7941c (next slot), 0x09a79420 (slot loop test), 0x09a7942c
// (next member), 0x09a7943c (sort), 0x09a79444 (a pass) and 0x09a79448 (a slot of the pass).
constexpr kit::frame_layout NET_MEMBERS_REORDER_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(net_members_reorder, inner(0x09a7937c), inner(0x09a79388), inner(0x09a793c4), inner(0x09a7941c),
            inner(0x09a79420), inner(0x09a7942c), inner(0x09a7943c), inner(0x09a79444), inner(0x09a79448));
KIT_BODY(net_members_reorder) {
  KIT_BEGIN(net_members_reorder);
  KIT_FRAME_OPEN(NET_MEMBERS_REORDER_FRAME);
  for (u32 k = 0; k < PEER_SLOTS; ++k) psp_store_u32(reg(R_SP) + 16 + 4 * k, 0xFFFFFFFFu);
  reg(R_A3) = psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_PEER_LIST + PEER_LIST_COUNT);
  reg(R_T1) = kit::add(psp_load_u32(LOBBY_SESSION_PTR), NET_SESSION_PEER_LIST);
  reg(R_T3) = 0;
member:
  KIT_LABEL(0x09a7937c);
  if (kit::slt(reg(R_T3), reg(R_A3)) == 0) goto sort;
  reg(R_A1) = kit::add(reg(R_T1), PEER_LIST_ENTRIES);  // the member's address
  reg(R_T2) = 0;
  reg(R_T0) = reg(R_A0);
slot:
  KIT_LABEL(0x09a79388);
  // A slot of six zero bytes holds no peer.
  reg(R_V1) = 0;
  for (u32 i = 0; i < ADDRESS_BYTES; ++i) reg(R_V1) |= psp_load_u8(reg(R_T0) + SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES + i);
  if (reg(R_V1) == 0) goto next_slot;
  reg(R_T7) = 0;
compare:
  KIT_LABEL(0x09a793c4);
  reg(R_V1) = psp_load_u8(reg(R_T0) + SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES + reg(R_T7));
  reg(R_T4) = psp_load_u8(reg(R_A1) + reg(R_T7));
  if (reg(R_V1) != reg(R_T4)) goto next_slot;
  reg(R_T7) = kit::add(reg(R_T7), 1);
  if (kit::slt(reg(R_T7), ADDRESS_BYTES) != 0) goto compare;
  // All six bytes match: slot t2 holds member t3, and the member's search ends.
  psp_store_u32(reg(R_SP) + 16 + 4 * reg(R_T2), reg(R_T3));
  goto next_member;
next_slot:
  KIT_LABEL(0x09a7941c);
  reg(R_T2) = kit::add(reg(R_T2), 1);
  reg(R_T0) = kit::add(reg(R_T0), PEER_SLOT_BYTES);
  KIT_LABEL(0x09a79420);
  if (kit::slt(reg(R_T2), PEER_SLOTS) != 0) goto slot;
next_member:
  KIT_LABEL(0x09a7942c);
  reg(R_T3) = kit::add(reg(R_T3), 1);
  reg(R_T1) = kit::add(reg(R_T1), SESSION_MEMBER_SIZE);
  goto member;
sort:
  KIT_LABEL(0x09a7943c);
  reg(R_S1) = 0;
pass:
  KIT_LABEL(0x09a79444);
  reg(R_S0) = 0;
  reg(R_S2) = kit::add(reg(R_SP), 16);
  do {
    KIT_LABEL(0x09a79448);
    // W holds four entries: a member index of 4 or more (a longer session) would reach past it
    // into the caller's frame, so such a slot is left as it is, like an unmatched one.
    reg(R_V0) = psp_load_u32(reg(R_S2));
    if (reg(R_V0) < PEER_SLOTS && reg(R_V0) != reg(R_S0)) {
      reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_V0);
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1, eboot::player_slots_swap);
      reg(R_V0) = psp_load_u32(reg(R_S2));
      psp_store_u32(reg(R_S2), psp_load_u32(reg(R_SP) + 16 + 4 * reg(R_V0)));
      psp_store_u32(reg(R_SP) + 16 + 4 * reg(R_V0), reg(R_V0));
    }
    reg(R_S0) = kit::add(reg(R_S0), 1);
    reg(R_S2) = kit::add(reg(R_S2), 4);
  } while (kit::slt(reg(R_S0), PEER_SLOTS) != 0);
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (kit::slt(reg(R_S1), PEER_SLOTS) != 0) goto pass;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
