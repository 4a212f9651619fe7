// Motion set 0: the per-frame dispatch of a character's behaviour by its motion number, with the
// point check that makes the local player give up a point another member holds, the steering of
// the other players' characters after their behaviour, and the member-record helpers it uses.
// Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_actors/lobby_actor_common.h"

#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

using lobby_actor::is_local_player;

constexpr u32 SET0_ARMS = 32;

u32 member_count(u32 session) { return kit::sext8(psp_load_u8(session + NET_SESSION_MEMBER_COUNT)); }

}  // namespace

// 0x09aaab10 lobby_key6_compare: a0, a1 = two 6-byte member addresses; v0 = -1, 0 or 1 by the
// first byte that differs (unsigned). t0 = the byte index.
KIT_ENTRIES(lobby_key6_compare, inner(0x09aaab18));
KIT_BODY(lobby_key6_compare) {
  KIT_BEGIN(lobby_key6_compare);
  reg(R_T0) = 0;
  KIT_LABEL(0x09aaab18);  // the byte loop
  for (; reg(R_T0) < SESSION_MEMBER_ADDRESS_SIZE; reg(R_T0) = kit::add(reg(R_T0), 1)) {
    const u32 p = psp_load_u8(reg(R_A0) + reg(R_T0));
    const u32 q = psp_load_u8(reg(R_A1) + reg(R_T0));
    if (p < q) {
      reg(R_V0) = static_cast<u32>(-1);
      KIT_RETURN();
    }
    if (p > q) {
      reg(R_V0) = 1;
      KIT_RETURN();
    }
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x09aaab60 lobby_member_at: a0 = SessionObject, a1 = member index (low byte); v0 = its record.
KIT_BODY(lobby_member_at) {
  KIT_ENTER(lobby_member_at);
  reg(R_V0) = netlink_member(reg(R_A0), reg(R_A1));
  KIT_RETURN();
}

// 0x09aaab88 lobby_member_find: a0 = SessionObject, a1 = a 6-byte member address; v0 = the first
// record with that address, or 0. t0 = record index, t1 = byte index, t2 = the count.
KIT_ENTRIES(lobby_member_find, inner(0x09aaaba0), inner(0x09aaaba8), inner(0x09aaac1c), inner(0x09aaac20));
KIT_BODY(lobby_member_find) {
  KIT_BEGIN(lobby_member_find);
  reg(R_T2) = member_count(reg(R_A0));
  reg(R_T0) = 0;
  if (!kit::slt(0, reg(R_T2))) goto not_found;
  KIT_LABEL(0x09aaaba0);  // the next record: t0
next_record:
  reg(R_V0) = netlink_member(reg(R_A0), reg(R_T0));
  reg(R_T1) = 0;
  KIT_LABEL(0x09aaaba8);  // byte t1 of record t0
byte_loop:
  if (reg(R_T1) < SESSION_MEMBER_ADDRESS_SIZE) {
    if (psp_load_u8(netlink_member(reg(R_A0), reg(R_T0)) + reg(R_T1)) == psp_load_u8(reg(R_A1) + reg(R_T1))) {
      reg(R_T1) = kit::add(reg(R_T1), 1);
      goto byte_loop;
    }
    reg(R_T0) = kit::add(reg(R_T0), 1);
    if (kit::slt(reg(R_T0), reg(R_T2))) goto next_record;
    goto not_found;
  }
  reg(R_V0) = netlink_member(reg(R_A0), reg(R_T0));
  goto done;
  KIT_LABEL(0x09aaac1c);  // not found
not_found:
  reg(R_V0) = 0;
  KIT_LABEL(0x09aaac20);  // return
done:
  KIT_RETURN();
  KIT_END();
}

// 0x09aaac28 lobby_session_state_2to5: a0 = SessionObject; v0 = 1 in link states 2 to 5.
KIT_BODY(lobby_session_state_2to5) {
  KIT_ENTER(lobby_session_state_2to5);
  const u32 state = psp_load_u8(reg(R_A0) + NET_SESSION_CURRENT_STATE);
  reg(R_V0) = (state >= 2 && state <= 5) ? 1 : 0;
  KIT_RETURN();
}

// One case arm: the behaviour of the number with a0 = the character (s3), then the end.
#define SET0_ARM(ENTRY, N, BEHAVIOUR) \
  KIT_LABEL(ENTRY);                   \
  reg(R_A0) = reg(R_S3);              \
  KIT_CALL_NOADDR(N, BEHAVIOUR);      \
  goto end

// An arm of a behaviour that serves two numbers: a1 = the arm's number.
#define SET0_ARM_NUMBERED(ENTRY, N, BEHAVIOUR) \
  KIT_LABEL(ENTRY);                            \
  reg(R_A0) = reg(R_S3);                       \
  reg(R_A1) = (N);                             \
  KIT_CALL_NOADDR(N, BEHAVIOUR);               \
  goto end

// 0x09aaa688 lobby_actor_motion_dispatch: a0 = a character in set 0; the point check, the
// behaviour of its number, then the steering of another player's character. s3 = character,
// s2 = SessionObject, s0 = the local member's point byte, s1 = member index, s4 = own address;
// v0 = the conflict result at the conflict test, v1 = the number at the jump.
constexpr kit::frame_layout LOBBY_ACTOR_MOTION_DISPATCH_FRAME{
    32, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(lobby_actor_motion_dispatch, inner(0x09aaa748), inner(0x09aaa7c4), inner(0x09aaa7c8),
            inner(0x09aaa808), inner(0x09aaa814), inner(0x09aaa888), inner(0x09aaa88c), resume(0x09aaa89c),
            inner(0x09aaa8a0), inner(0x09aaa8c8), inner(0x09aaa8d8), inner(0x09aaa8e8), inner(0x09aaa8f8),
            inner(0x09aaa908), inner(0x09aaa918), inner(0x09aaa928), inner(0x09aaa938), inner(0x09aaa948),
            inner(0x09aaa958), inner(0x09aaa968), inner(0x09aaa978), inner(0x09aaa988), inner(0x09aaa998),
            inner(0x09aaa9a8), inner(0x09aaa9b8), inner(0x09aaa9cc), inner(0x09aaa9e0), inner(0x09aaa9f0),
            inner(0x09aaaa00), inner(0x09aaaa10), inner(0x09aaaa20), inner(0x09aaaa30), inner(0x09aaaa40),
            inner(0x09aaaa50), inner(0x09aaaa60), inner(0x09aaaa70), inner(0x09aaaa80), inner(0x09aaaa90),
            inner(0x09aaaaa4), inner(0x09aaaab8), inner(0x09aaaac8), resume(0x09aaaad0));
KIT_BODY(lobby_actor_motion_dispatch) {
  KIT_BEGIN(lobby_actor_motion_dispatch);
  KIT_FRAME_OPEN(LOBBY_ACTOR_MOTION_DISPATCH_FRAME);
  reg(R_S3) = reg(R_A0);
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) == 0) goto switch_number;
  if (!is_local_player(reg(R_S3))) goto switch_number;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_ACTION_GROUP);
  reg(R_A2) = psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_ACTION_NUMBER);
  KIT_CALL_NOADDR(1, eboot::motion_pair_table_test);
  if (reg(R_V0) == 0) goto switch_number;
  reg(R_S2) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(2, lobby_session_state_2to5);
  if (reg(R_V0) != 1) goto switch_number;
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(3, eboot::net_lobby_state_get);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(4, lobby_member_find);
  reg(R_S0) = reg(R_V0) == 0 ? 0 : psp_load_u8(reg(R_V0) + SESSION_MEMBER_MARKER);
  if (reg(R_S0) == 0) goto no_conflict;
  reg(R_S1) = 0;
  if (!kit::slt(reg(R_S1), member_count(reg(R_S2)))) goto no_conflict;
  KIT_LABEL(0x09aaa748);  // conflict loop: one pass over record s1
conflict_pass:
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(5, eboot::net_lobby_state_get);
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, lobby_member_at);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(7, lobby_key6_compare);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(8, lobby_member_at);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_V0);
    KIT_CALL_NOADDR(9, lobby_member_find);
    if (psp_load_u8(reg(R_V0) + SESSION_MEMBER_MARKER) == reg(R_S0)) {
      reg(R_V0) = 1;  // another member holds the local member's point
      goto conflict_test;
    }
  }
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (kit::slt(reg(R_S1), member_count(reg(R_S2)))) goto conflict_pass;
  KIT_LABEL(0x09aaa7c4);  // no conflict
no_conflict:
  reg(R_V0) = 0;
  KIT_LABEL(0x09aaa7c8);  // the conflict test
conflict_test:
  if (reg(R_V0) == 0) goto switch_number;
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(10, lobby_actor_set_motion_pair);
  reg(R_S2) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(11, eboot::net_lobby_state_get);
  reg(R_S4) = reg(R_V0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09aaa808);  // the local-member search: record s1
scan_record:
  if (!kit::slt(reg(R_S1), member_count(reg(R_S2)))) goto not_found;
  reg(R_T0) = 0;
  KIT_LABEL(0x09aaa814);  // scan loop: byte t0 of record s1
scan_loop:
  if (reg(R_T0) < SESSION_MEMBER_ADDRESS_SIZE) {
    if (psp_load_u8(netlink_member(reg(R_S2), reg(R_S1)) + reg(R_T0)) != psp_load_u8(reg(R_S4) + reg(R_T0))) {
      reg(R_S1) = kit::add(reg(R_S1), 1);
      goto scan_record;
    }
    reg(R_T0) = kit::add(reg(R_T0), 1);
    goto scan_loop;
  }
  goto release;
  KIT_LABEL(0x09aaa888);  // not found: nothing to release
not_found:
  goto republish;
  KIT_LABEL(0x09aaa88c);  // release the local point (record s1)
release:
  psp_store_u8(netlink_member(reg(R_S2), reg(R_S1)) + SESSION_MEMBER_MARKER, 0);
republish:
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  KIT_CALL(0x09aaa894, eboot::netlink_local_member_republish);  // resumes at the switch
switch_number:
  reg(R_V1) = psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_ACTION_NUMBER);
  KIT_LABEL(0x09aaa8a0);  // the range test and the jump (v1 = number)
  if (reg(R_V1) >= SET0_ARMS) goto end;
  KIT_JUMP(psp_load_u32(SET0_ARM_TABLE + 4 * reg(R_V1)));
  SET0_ARM(0x09aaa8c8, 100, lobby_motion00_stand);
  SET0_ARM(0x09aaa8d8, 101, lobby_motion01_steer);
  SET0_ARM(0x09aaa8e8, 102, lobby_motion02_advance);
  SET0_ARM(0x09aaa8f8, 103, lobby_motion03_turn_start);
  SET0_ARM(0x09aaa908, 104, lobby_motion04_stop);
  SET0_ARM(0x09aaa918, 105, lobby_motion05_partner_link);
  SET0_ARM(0x09aaa928, 106, lobby_motion06_await_reply);
  SET0_ARM(0x09aaa938, 107, lobby_motion07_play_once);
  SET0_ARM(0x09aaa948, 108, lobby_motion08_play_once);
  SET0_ARM(0x09aaa958, 109, lobby_motion09_point_confirm);
  SET0_ARM(0x09aaa968, 110, lobby_motion10_panel_idle);
  SET0_ARM(0x09aaa978, 111, lobby_motion11_turn_about);
  SET0_ARM(0x09aaa988, 112, lobby_motion12_timed_pose);
  SET0_ARM(0x09aaa998, 113, lobby_motion13_wait_stick);
  SET0_ARM(0x09aaa9a8, 114, lobby_motion14_chain);
  SET0_ARM_NUMBERED(0x09aaa9b8, 15, lobby_rest_pose_update);
  SET0_ARM_NUMBERED(0x09aaa9cc, 16, lobby_rest_pose_update);
  SET0_ARM(0x09aaa9e0, 117, lobby_pad_action_restart_17);
  SET0_ARM(0x09aaa9f0, 118, lobby_pad_action_tally_18);
  SET0_ARM(0x09aaaa00, 119, lobby_pad_action_return_19);
  SET0_ARM(0x09aaaa10, 120, lobby_pad_action_hold_20);
  SET0_ARM(0x09aaaa20, 121, lobby_pad_action_return_21);
  SET0_ARM(0x09aaaa30, 122, lobby_pad_action_hold_22);
  SET0_ARM(0x09aaaa40, 123, lobby_pad_action_return_23);
  SET0_ARM(0x09aaaa50, 124, lobby_pad_action_hold_24);
  SET0_ARM(0x09aaaa60, 125, lobby_pad_action_return_25);
  SET0_ARM(0x09aaaa70, 126, lobby_pad_action_hold_26);
  SET0_ARM(0x09aaaa80, 127, lobby_pad_action_return_27);
  SET0_ARM_NUMBERED(0x09aaaa90, 28, lobby_motion28_29_timer);
  SET0_ARM_NUMBERED(0x09aaaaa4, 29, lobby_motion28_29_timer);
  SET0_ARM(0x09aaaab8, 130, lobby_motion30_sequence);
  KIT_LABEL(0x09aaaac8);
  reg(R_A0) = reg(R_S3);
  KIT_CALL(0x09aaaac8, lobby_motion31_partner_timing);  // returns onto the end
end:
  if (!is_local_player(reg(R_S3))) {
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(12, lobby_remote_actor_steer);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
