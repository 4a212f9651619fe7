// The motion sound switch of the timeline actors of kinds 87, 86, 67 and 48 and the case routines
// it names up to 0x09b2b2bc: each case runs in the switch's frame with s0 = the actor, plays its
// cue rows (one frame-cued sound each, some drawn first from a weighted pair of sounds; some cases
// keep one list for kinds 67 and 87 and another for the rest) and leaves through the shared exit.
// These cases register no resume entries. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_timelines_1/cue_rows.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 FIRST_CUE_MOTION = 1001;
constexpr u32 CUE_MOTIONS = 89;

}  // namespace

// 0x09b29180 cue_timeline_switch: a0 = actor, a1 = its timeline block (actor + 1936). Opens the
// frame every case runs in and jumps to the case the motion jump table gives for the timeline
// motion id (1001 to 1089; any other id leaves through the shared exit at once), with a1 = the
// table, v1 = the case and at = 1.
KIT_ENTRIES(cue_timeline_switch, inner(0x09b291bc));
KIT_BODY(cue_timeline_switch) {
  KIT_BEGIN(cue_timeline_switch);
  kit::frame_open(TIMELINE_FRAME);
  kit::save(R_RA, TIMELINE_FRAME_RA);
  kit::save(R_S0, TIMELINE_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_V0) = kit::sub(kit::sext16(psp_load_u16(timeline_field(kit::reg(R_A1), GAME_ACTOR_LAST_MOTION))), FIRST_CUE_MOTION);
  if (kit::reg(R_V0) >= CUE_MOTIONS) KIT_TAIL(timeline_shared_epilogue);
  kit::reg(R_A1) = TIMELINE_MOTION_JUMP_TABLE;
  kit::reg(R_V1) = psp_load_u32(TIMELINE_MOTION_JUMP_TABLE + kit::sll(kit::reg(R_V0), 2));
  kit::reg(R_AT) = 1;
  KIT_JUMP(kit::reg(R_V1));
  // 0x09b291bc cue_timeline_09b291bc: a case laid out in this body; it reloads ra itself and
  // leaves through the exit's second entry.
  KIT_LABEL(0x09b291bc);
  PICK(60, 6, 61, 2);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 34, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound_ex);
  PICK(61, 6, 62, 2);
  KIT_CALL_NOADDR(5, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 90, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound_ex);
  PICK(60, 6, 61, 2);
  KIT_CALL_NOADDR(7, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 150, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(9, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 222, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound_ex);
  PICK(61, 6, 62, 2);
  KIT_CALL_NOADDR(11, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 314, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound_ex);
  CUE(R_S0, 168, 4, 26);
  KIT_CALL_NOADDR(13, actor_motion_frame_sound);
  CUE(R_S0, 290, 5, 21);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  kit::restore(R_RA, TIMELINE_FRAME_RA);
  KIT_TAIL(timeline_shared_epilogue_no_ra);
  KIT_END();
}

// 0x09b29324 cue_timeline_09b29324
KIT_ENTRIES(cue_timeline_09b29324);
KIT_BODY(cue_timeline_09b29324) {
  KIT_BEGIN(cue_timeline_09b29324);
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 22, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  PICK(62, 4, 60, 4);
  KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 64, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound_ex);
  PICK(15, 4, 17, 4);
  KIT_CALL_NOADDR(5, eboot::random_pick_two_weighted);
  CUE(R_S0, 50, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  CUE(R_S0, 42, 0, 17);
  KIT_CALL_NOADDR(7, actor_motion_frame_sound);
  CUE(R_S0, 84, 1, 21);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  CUE(R_S0, 92, 0, 26);
  KIT_CALL_NOADDR(9, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 30);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b29414 cue_timeline_09b29414
KIT_ENTRIES(cue_timeline_09b29414);
KIT_BODY(cue_timeline_09b29414) {
  KIT_BEGIN(cue_timeline_09b29414);
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 20, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  PICK(62, 4, 60, 4);
  KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 72, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound_ex);
  PICK(15, 4, 17, 4);
  KIT_CALL_NOADDR(5, eboot::random_pick_two_weighted);
  CUE(R_S0, 50, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  CUE(R_S0, 2, 0, 17);
  KIT_CALL_NOADDR(7, actor_motion_frame_sound);
  CUE(R_S0, 60, 1, 21);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  CUE(R_S0, 52, 0, 26);
  KIT_CALL_NOADDR(9, actor_motion_frame_sound);
  CUE(R_S0, 8, 1, 30);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b29504 cue_timeline_09b29504
KIT_ENTRIES(cue_timeline_09b29504);
KIT_BODY(cue_timeline_09b29504) {
  KIT_BEGIN(cue_timeline_09b29504);
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 18, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 64, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound_ex);
  PICK(15, 4, 17, 4);
  KIT_CALL_NOADDR(5, eboot::random_pick_two_weighted);
  CUE(R_S0, 36, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  CUE(R_S0, 28, 0, 17);
  KIT_CALL_NOADDR(7, actor_motion_frame_sound);
  CUE(R_S0, 40, 1, 21);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  CUE(R_S0, 72, 0, 17);
  KIT_CALL_NOADDR(9, actor_motion_frame_sound);
  CUE(R_S0, 84, 1, 21);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 26);
  KIT_CALL_NOADDR(11, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 30);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound);
  CUE(R_S0, 62, 0, 26);
  KIT_CALL_NOADDR(13, actor_motion_frame_sound);
  CUE(R_S0, 78, 1, 30);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b29644 cue_timeline_09b29644
KIT_ENTRIES(cue_timeline_09b29644);
KIT_BODY(cue_timeline_09b29644) {
  KIT_BEGIN(cue_timeline_09b29644);
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 18, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 64, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound_ex);
  PICK(15, 4, 17, 4);
  KIT_CALL_NOADDR(5, eboot::random_pick_two_weighted);
  CUE(R_S0, 36, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  CUE(R_S0, 28, 0, 26);
  KIT_CALL_NOADDR(7, actor_motion_frame_sound);
  CUE(R_S0, 40, 1, 30);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  CUE(R_S0, 72, 0, 26);
  KIT_CALL_NOADDR(9, actor_motion_frame_sound);
  CUE(R_S0, 84, 1, 30);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 17);
  KIT_CALL_NOADDR(11, actor_motion_frame_sound);
  CUE(R_S0, 32, 1, 21);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound);
  CUE(R_S0, 62, 0, 17);
  KIT_CALL_NOADDR(13, actor_motion_frame_sound);
  CUE(R_S0, 78, 1, 21);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b29784 cue_timeline_09b29784
KIT_ENTRIES(cue_timeline_09b29784);
KIT_BODY(cue_timeline_09b29784) {
  KIT_BEGIN(cue_timeline_09b29784);
  PICK(63, 4, 64, 4);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  PICK(61, 6, 63, 2);
  KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 46, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound_ex);
  CUE(R_S0, 2, 8, 10);
  KIT_CALL_NOADDR(5, actor_motion_frame_sound);
  CUE(R_S0, 8, 9, 6);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  CUE(R_S0, 12, 0, 26);
  KIT_CALL_NOADDR(7, actor_motion_frame_sound);
  CUE(R_S0, 26, 1, 30);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  CUE(R_S0, 44, 0, 26);
  KIT_CALL_NOADDR(9, actor_motion_frame_sound);
  CUE(R_S0, 56, 1, 30);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 17);
  KIT_CALL_NOADDR(11, actor_motion_frame_sound);
  CUE(R_S0, 30, 1, 21);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound);
  CUE(R_S0, 52, 0, 17);
  KIT_CALL_NOADDR(13, actor_motion_frame_sound);
  CUE(R_S0, 62, 1, 21);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b298bc cue_timeline_09b298bc
KIT_ENTRIES(cue_timeline_09b298bc);
KIT_BODY(cue_timeline_09b298bc) {
  KIT_BEGIN(cue_timeline_09b298bc);
  PICK(63, 4, 64, 4);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  PICK(61, 6, 63, 2);
  KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 46, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound_ex);
  CUE(R_S0, 2, 8, 6);
  KIT_CALL_NOADDR(5, actor_motion_frame_sound);
  CUE(R_S0, 8, 9, 10);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  CUE(R_S0, 12, 0, 17);
  KIT_CALL_NOADDR(7, actor_motion_frame_sound);
  CUE(R_S0, 26, 1, 21);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  CUE(R_S0, 44, 0, 17);
  KIT_CALL_NOADDR(9, actor_motion_frame_sound);
  CUE(R_S0, 56, 1, 21);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 26);
  KIT_CALL_NOADDR(11, actor_motion_frame_sound);
  CUE(R_S0, 30, 1, 30);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound);
  CUE(R_S0, 54, 0, 26);
  KIT_CALL_NOADDR(13, actor_motion_frame_sound);
  CUE(R_S0, 62, 1, 30);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b299f4 cue_timeline_09b299f4
KIT_ENTRIES(cue_timeline_09b299f4);
KIT_BODY(cue_timeline_09b299f4) {
  KIT_BEGIN(cue_timeline_09b299f4);
  PICK(60, 6, 61, 2);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 34, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound_ex);
  PICK(61, 6, 62, 2);
  KIT_CALL_NOADDR(5, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 90, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound_ex);
  PICK(60, 6, 61, 2);
  KIT_CALL_NOADDR(7, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 150, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(9, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 222, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound_ex);
  PICK(61, 6, 62, 2);
  KIT_CALL_NOADDR(11, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 314, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound_ex);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b29b34 cue_timeline_09b29b34
KIT_ENTRIES(cue_timeline_09b29b34, inner(0x09b29d24));
KIT_BODY(cue_timeline_09b29b34) {
  KIT_BEGIN(cue_timeline_09b29b34);
  if (kind_is_67_or_87()) {
    CUE(R_S0, 44, 44, 14);
    KIT_CALL_NOADDR(1, actor_motion_frame_sound);
    CUE(R_S0, 110, 36, 14);
    KIT_CALL_NOADDR(2, actor_motion_frame_sound);
    CUE(R_S0, 110, 11, 2);
    KIT_CALL_NOADDR(3, actor_motion_frame_sound);
    CUE(R_S0, 112, 18, 2);
    KIT_CALL_NOADDR(4, actor_motion_frame_sound);
    CUE(R_S0, 32, 14, 2);
    KIT_CALL_NOADDR(5, actor_motion_frame_sound);
    CUE(R_S0, 74, 16, 2);
    KIT_CALL_NOADDR(6, actor_motion_frame_sound);
    CUE(R_S0, 36, 0, 26);
    KIT_CALL_NOADDR(7, actor_motion_frame_sound);
    CUE(R_S0, 82, 1, 30);
    KIT_CALL_NOADDR(8, actor_motion_frame_sound);
    CUE(R_S0, 98, 0, 17);
    KIT_CALL_NOADDR(9, actor_motion_frame_sound);
    CUE(R_S0, 50, 1, 21);
    KIT_CALL_NOADDR(10, actor_motion_frame_sound);
    KIT_TAIL(timeline_shared_epilogue);
  }
  CUE(R_S0, 48, 44, 14);
  KIT_CALL_NOADDR(11, actor_motion_frame_sound);
  CUE(R_S0, 94, 36, 14);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound);
  CUE(R_S0, 92, 11, 2);
  KIT_CALL_NOADDR(13, actor_motion_frame_sound);
  CUE(R_S0, 32, 14, 2);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  CUE(R_S0, 58, 16, 2);
  KIT_CALL_NOADDR(15, actor_motion_frame_sound);
  CUE(R_S0, 12, 0, 26);
  KIT_CALL_NOADDR(16, actor_motion_frame_sound);
  CUE(R_S0, 48, 1, 30);
  KIT_CALL_NOADDR(17, actor_motion_frame_sound);
  CUE(R_S0, 36, 0, 17);
  KIT_CALL_NOADDR(18, actor_motion_frame_sound);
  CUE(R_S0, 24, 1, 21);
  KIT_CALL_NOADDR(19, actor_motion_frame_sound);
  CUE(R_S0, 134, 14, 2);
  KIT_CALL_NOADDR(20, actor_motion_frame_sound);
  CUE(R_S0, 136, 44, 14);
  KIT_CALL_NOADDR(21, actor_motion_frame_sound);
  CUE(R_S0, 108, 15, 10);
  KIT_CALL_NOADDR(22, actor_motion_frame_sound);
  CUE(R_S0, 124, 17, 6);
  KIT_CALL_NOADDR(23, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  // 0x09b29d24 cue_timeline_09b29d24: another case routine laid out in this body
  KIT_LABEL(0x09b29d24);
  if (kind_is_67_or_87()) {
    PICK(60, 4, 61, 4);
    KIT_CALL_NOADDR(24, eboot::random_pick_two_weighted);
    CUE(R_S0, 40, kit::reg(R_V0), 14);
    KIT_CALL_NOADDR(25, actor_motion_frame_sound);
    PICK(60, 4, 61, 4);
    KIT_CALL_NOADDR(26, eboot::random_pick_two_weighted);
    CUE(R_S0, 110, kit::reg(R_V0), 14);
    KIT_CALL_NOADDR(27, actor_motion_frame_sound);
    PICK(60, 4, 61, 4);
    KIT_CALL_NOADDR(28, eboot::random_pick_two_weighted);
    CUE(R_S0, 186, kit::reg(R_V0), 14);
    KIT_CALL_NOADDR(29, actor_motion_frame_sound);
    CUE(R_S0, 6, 19, 2);
    KIT_CALL_NOADDR(30, actor_motion_frame_sound);
    CUE(R_S0, 116, 0, 26);
    KIT_CALL_NOADDR(31, actor_motion_frame_sound);
    CUE(R_S0, 158, 0, 17);
    KIT_CALL_NOADDR(32, actor_motion_frame_sound);
    CUE(R_S0, 132, 1, 21);
    KIT_CALL_NOADDR(33, actor_motion_frame_sound);
    CUE(R_S0, 174, 1, 30);
    KIT_CALL_NOADDR(34, actor_motion_frame_sound);
    CUE(R_S0, 194, 20, 10);
    KIT_CALL_NOADDR(35, actor_motion_frame_sound);
    CUE(R_S0, 196, 29, 6);
    KIT_CALL_NOADDR(36, actor_motion_frame_sound);
    CUE(R_S0, 62, 16, 2);
    KIT_CALL_NOADDR(37, actor_motion_frame_sound);
    CUE(R_S0, 88, 17, 2);
    KIT_CALL_NOADDR(38, actor_motion_frame_sound);
    CUE(R_S0, 158, 14, 2);
    KIT_CALL_NOADDR(39, actor_motion_frame_sound);
    KIT_TAIL(timeline_shared_epilogue);
  }
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(40, eboot::random_pick_two_weighted);
  CUE(R_S0, 54, kit::reg(R_V0), 14);
  KIT_CALL_NOADDR(41, actor_motion_frame_sound);
  CUE(R_S0, 6, 19, 2);
  KIT_CALL_NOADDR(42, actor_motion_frame_sound);
  CUE(R_S0, 4, 18, 2);
  KIT_CALL_NOADDR(43, actor_motion_frame_sound);
  CUE(R_S0, 8, 27, 2);
  KIT_CALL_NOADDR(44, actor_motion_frame_sound);
  CUE(R_S0, 136, 14, 2);
  KIT_CALL_NOADDR(45, actor_motion_frame_sound);
  CUE(R_S0, 182, 4, 17);
  KIT_CALL_NOADDR(46, actor_motion_frame_sound);
  CUE(R_S0, 166, 5, 21);
  KIT_CALL_NOADDR(47, actor_motion_frame_sound);
  CUE(R_S0, 148, 2, 26);
  KIT_CALL_NOADDR(48, actor_motion_frame_sound);
  CUE(R_S0, 196, 5, 30);
  KIT_CALL_NOADDR(49, actor_motion_frame_sound);
  CUE(R_S0, 98, 21, 10);
  KIT_CALL_NOADDR(50, actor_motion_frame_sound);
  CUE(R_S0, 130, 4, 6);
  KIT_CALL_NOADDR(51, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b29f9c cue_timeline_09b29f9c
KIT_ENTRIES(cue_timeline_09b29f9c);
KIT_BODY(cue_timeline_09b29f9c) {
  KIT_BEGIN(cue_timeline_09b29f9c);
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 22, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  PICK(62, 4, 60, 4);
  KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 64, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound_ex);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(5, eboot::random_pick_two_weighted);
  CUE(R_S0, 10, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(7, eboot::random_pick_two_weighted);
  CUE(R_S0, 40, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  CUE(R_S0, 34, 1, 30);
  KIT_CALL_NOADDR(9, actor_motion_frame_sound);
  CUE(R_S0, 66, 1, 21);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  CUE(R_S0, 62, 0, 26);
  KIT_CALL_NOADDR(11, actor_motion_frame_sound);
  CUE(R_S0, 32, 0, 17);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2a0bc cue_timeline_09b2a0bc
KIT_ENTRIES(cue_timeline_09b2a0bc);
KIT_BODY(cue_timeline_09b2a0bc) {
  KIT_BEGIN(cue_timeline_09b2a0bc);
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 8, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 72, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound_ex);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(5, eboot::random_pick_two_weighted);
  CUE(R_S0, 30, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(7, eboot::random_pick_two_weighted);
  CUE(R_S0, 50, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(9, eboot::random_pick_two_weighted);
  CUE(R_S0, 86, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 26);
  KIT_CALL_NOADDR(11, actor_motion_frame_sound);
  CUE(R_S0, 46, 0, 17);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound);
  CUE(R_S0, 72, 0, 26);
  KIT_CALL_NOADDR(13, actor_motion_frame_sound);
  CUE(R_S0, 96, 0, 17);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  CUE(R_S0, 30, 1, 30);
  KIT_CALL_NOADDR(15, actor_motion_frame_sound);
  CUE(R_S0, 52, 1, 21);
  KIT_CALL_NOADDR(16, actor_motion_frame_sound);
  CUE(R_S0, 84, 1, 30);
  KIT_CALL_NOADDR(17, actor_motion_frame_sound);
  CUE(R_S0, 106, 1, 21);
  KIT_CALL_NOADDR(18, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2a25c cue_timeline_09b2a25c
KIT_ENTRIES(cue_timeline_09b2a25c);
KIT_BODY(cue_timeline_09b2a25c) {
  KIT_BEGIN(cue_timeline_09b2a25c);
  PICK(60, 4, 61, 4);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 8, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  PICK(62, 6, 60, 2);
  KIT_CALL_NOADDR(3, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 72, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound_ex);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(5, eboot::random_pick_two_weighted);
  CUE(R_S0, 30, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(7, eboot::random_pick_two_weighted);
  CUE(R_S0, 50, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  PICK(16, 4, 17, 4);
  KIT_CALL_NOADDR(9, eboot::random_pick_two_weighted);
  CUE(R_S0, 86, kit::reg(R_V0), 2);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  CUE(R_S0, 18, 0, 17);
  KIT_CALL_NOADDR(11, actor_motion_frame_sound);
  CUE(R_S0, 46, 0, 26);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound);
  CUE(R_S0, 72, 0, 17);
  KIT_CALL_NOADDR(13, actor_motion_frame_sound);
  CUE(R_S0, 96, 0, 26);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  CUE(R_S0, 30, 1, 21);
  KIT_CALL_NOADDR(15, actor_motion_frame_sound);
  CUE(R_S0, 52, 1, 30);
  KIT_CALL_NOADDR(16, actor_motion_frame_sound);
  CUE(R_S0, 84, 1, 21);
  KIT_CALL_NOADDR(17, actor_motion_frame_sound);
  CUE(R_S0, 106, 1, 30);
  KIT_CALL_NOADDR(18, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2a3fc cue_timeline_09b2a3fc
KIT_ENTRIES(cue_timeline_09b2a3fc);
KIT_BODY(cue_timeline_09b2a3fc) {
  KIT_BEGIN(cue_timeline_09b2a3fc);
  PICK(60, 3, 61, 3);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  CUE(R_S0, 52, 0, 17);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  CUE(R_S0, 10, 1, 21);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound);
  CUE(R_S0, 2, 0, 26);
  KIT_CALL_NOADDR(5, actor_motion_frame_sound);
  CUE(R_S0, 52, 1, 30);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2a488 cue_timeline_09b2a488
KIT_ENTRIES(cue_timeline_09b2a488);
KIT_BODY(cue_timeline_09b2a488) {
  KIT_BEGIN(cue_timeline_09b2a488);
  PICK(60, 3, 61, 3);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  CUE(R_S0, 52, 0, 26);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  CUE(R_S0, 10, 1, 30);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound);
  CUE(R_S0, 2, 0, 17);
  KIT_CALL_NOADDR(5, actor_motion_frame_sound);
  CUE(R_S0, 52, 1, 21);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2a514 cue_timeline_09b2a514
KIT_ENTRIES(cue_timeline_09b2a514);
KIT_BODY(cue_timeline_09b2a514) {
  KIT_BEGIN(cue_timeline_09b2a514);
  CUE(R_S0, 22, 36, 14);
  KIT_CALL_NOADDR(1, actor_motion_frame_sound);
  CUE(R_S0, 18, 10, 2);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound);
  CUE(R_S0, 16, 18, 2);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  CUE(R_S0, 54, 15, 10);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound);
  CUE(R_S0, 56, 17, 6);
  KIT_CALL_NOADDR(5, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2a57c cue_timeline_09b2a57c
KIT_ENTRIES(cue_timeline_09b2a57c);
KIT_BODY(cue_timeline_09b2a57c) {
  KIT_BEGIN(cue_timeline_09b2a57c);
  CUE_P(R_S0, 4, 30, 14, 5);
  KIT_CALL_NOADDR(1, actor_motion_frame_sound_ex);
  CUE(R_S0, 4, 17, 26);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound);
  CUE(R_S0, 22, 9, 10);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2a5c0 cue_timeline_09b2a5c0
KIT_ENTRIES(cue_timeline_09b2a5c0);
KIT_BODY(cue_timeline_09b2a5c0) {
  KIT_BEGIN(cue_timeline_09b2a5c0);
  if (kind_is_67_or_87()) {
    CUE_P(R_S0, 4, 31, 14, 5);
    KIT_CALL_NOADDR(1, actor_motion_frame_sound_ex);
    CUE(R_S0, 12, 12, 10);
    KIT_CALL_NOADDR(2, actor_motion_frame_sound);
    CUE(R_S0, 20, 29, 10);
    KIT_CALL_NOADDR(3, actor_motion_frame_sound);
    CUE(R_S0, 24, 22, 10);
    KIT_CALL_NOADDR(4, actor_motion_frame_sound);
    CUE(R_S0, 58, 16, 2);
    KIT_CALL_NOADDR(5, actor_motion_frame_sound);
    CUE(R_S0, 110, 17, 10);
    KIT_CALL_NOADDR(6, actor_motion_frame_sound);
    KIT_TAIL(timeline_shared_epilogue);
  }
  CUE_P(R_S0, 4, 31, 14, 5);
  KIT_CALL_NOADDR(7, actor_motion_frame_sound_ex);
  CUE(R_S0, 12, 12, 10);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  CUE(R_S0, 20, 29, 10);
  KIT_CALL_NOADDR(9, actor_motion_frame_sound);
  CUE(R_S0, 58, 16, 2);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  CUE(R_S0, 88, 9, 6);
  KIT_CALL_NOADDR(11, actor_motion_frame_sound);
  CUE(R_S0, 110, 17, 10);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2a6dc cue_timeline_09b2a6dc
KIT_ENTRIES(cue_timeline_09b2a6dc);
KIT_BODY(cue_timeline_09b2a6dc) {
  KIT_BEGIN(cue_timeline_09b2a6dc);
  CUE(R_S0, 22, 2, 17);
  KIT_CALL_NOADDR(1, actor_motion_frame_sound);
  CUE(R_S0, 6, 3, 21);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound);
  CUE(R_S0, 24, 3, 30);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  CUE(R_S0, 2, 2, 26);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2a730 cue_timeline_09b2a730
KIT_ENTRIES(cue_timeline_09b2a730);
KIT_BODY(cue_timeline_09b2a730) {
  KIT_BEGIN(cue_timeline_09b2a730);
  if (kind_is_67_or_87()) {
    CUE(R_S0, 4, 32, 14);
    KIT_CALL_NOADDR(1, actor_motion_frame_sound);
    CUE(R_S0, 88, 16, 2);
    KIT_CALL_NOADDR(2, actor_motion_frame_sound);
    CUE(R_S0, 12, 12, 10);
    KIT_CALL_NOADDR(3, actor_motion_frame_sound);
    CUE(R_S0, 22, 29, 10);
    KIT_CALL_NOADDR(4, actor_motion_frame_sound);
    CUE(R_S0, 26, 22, 10);
    KIT_CALL_NOADDR(5, actor_motion_frame_sound);
    CUE(R_S0, 40, 2, 26);
    KIT_CALL_NOADDR(6, actor_motion_frame_sound);
    CUE(R_S0, 84, 0, 26);
    KIT_CALL_NOADDR(7, actor_motion_frame_sound);
    CUE(R_S0, 22, 2, 17);
    KIT_CALL_NOADDR(8, actor_motion_frame_sound);
    CUE(R_S0, 60, 0, 17);
    KIT_CALL_NOADDR(9, actor_motion_frame_sound);
    CUE(R_S0, 46, 1, 21);
    KIT_CALL_NOADDR(10, actor_motion_frame_sound);
    CUE(R_S0, 102, 5, 21);
    KIT_CALL_NOADDR(11, actor_motion_frame_sound);
    CUE(R_S0, 22, 3, 30);
    KIT_CALL_NOADDR(12, actor_motion_frame_sound);
    CUE(R_S0, 68, 1, 30);
    KIT_CALL_NOADDR(13, actor_motion_frame_sound);
    KIT_TAIL(timeline_shared_epilogue);
  }
  CUE(R_S0, 4, 32, 14);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  CUE(R_S0, 88, 16, 2);
  KIT_CALL_NOADDR(15, actor_motion_frame_sound);
  CUE(R_S0, 12, 12, 10);
  KIT_CALL_NOADDR(16, actor_motion_frame_sound);
  CUE(R_S0, 22, 29, 10);
  KIT_CALL_NOADDR(17, actor_motion_frame_sound);
  CUE(R_S0, 26, 9, 6);
  KIT_CALL_NOADDR(18, actor_motion_frame_sound);
  CUE(R_S0, 88, 8, 6);
  KIT_CALL_NOADDR(19, actor_motion_frame_sound);
  CUE(R_S0, 116, 9, 10);
  KIT_CALL_NOADDR(20, actor_motion_frame_sound);
  CUE(R_S0, 40, 2, 26);
  KIT_CALL_NOADDR(21, actor_motion_frame_sound);
  CUE(R_S0, 84, 0, 26);
  KIT_CALL_NOADDR(22, actor_motion_frame_sound);
  CUE(R_S0, 22, 2, 17);
  KIT_CALL_NOADDR(23, actor_motion_frame_sound);
  CUE(R_S0, 60, 0, 17);
  KIT_CALL_NOADDR(24, actor_motion_frame_sound);
  CUE(R_S0, 46, 1, 21);
  KIT_CALL_NOADDR(25, actor_motion_frame_sound);
  CUE(R_S0, 102, 5, 21);
  KIT_CALL_NOADDR(26, actor_motion_frame_sound);
  CUE(R_S0, 22, 3, 30);
  KIT_CALL_NOADDR(27, actor_motion_frame_sound);
  CUE(R_S0, 68, 1, 30);
  KIT_CALL_NOADDR(28, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2a984 cue_timeline_09b2a984
KIT_ENTRIES(cue_timeline_09b2a984);
KIT_BODY(cue_timeline_09b2a984) {
  KIT_BEGIN(cue_timeline_09b2a984);
  CUE(R_S0, 22, 2, 26);
  KIT_CALL_NOADDR(1, actor_motion_frame_sound);
  CUE(R_S0, 6, 3, 30);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound);
  CUE(R_S0, 24, 3, 21);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  CUE(R_S0, 2, 2, 17);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2a9d8 cue_timeline_09b2a9d8
KIT_ENTRIES(cue_timeline_09b2a9d8);
KIT_BODY(cue_timeline_09b2a9d8) {
  KIT_BEGIN(cue_timeline_09b2a9d8);
  if (kind_is_67_or_87()) {
    CUE(R_S0, 4, 32, 14);
    KIT_CALL_NOADDR(1, actor_motion_frame_sound);
    CUE(R_S0, 88, 16, 2);
    KIT_CALL_NOADDR(2, actor_motion_frame_sound);
    CUE(R_S0, 12, 12, 6);
    KIT_CALL_NOADDR(3, actor_motion_frame_sound);
    CUE(R_S0, 22, 29, 6);
    KIT_CALL_NOADDR(4, actor_motion_frame_sound);
    CUE(R_S0, 26, 22, 6);
    KIT_CALL_NOADDR(5, actor_motion_frame_sound);
    CUE(R_S0, 40, 2, 17);
    KIT_CALL_NOADDR(6, actor_motion_frame_sound);
    CUE(R_S0, 84, 0, 17);
    KIT_CALL_NOADDR(7, actor_motion_frame_sound);
    CUE(R_S0, 22, 2, 26);
    KIT_CALL_NOADDR(8, actor_motion_frame_sound);
    CUE(R_S0, 60, 0, 26);
    KIT_CALL_NOADDR(9, actor_motion_frame_sound);
    CUE(R_S0, 46, 1, 30);
    KIT_CALL_NOADDR(10, actor_motion_frame_sound);
    CUE(R_S0, 102, 5, 30);
    KIT_CALL_NOADDR(11, actor_motion_frame_sound);
    CUE(R_S0, 22, 3, 21);
    KIT_CALL_NOADDR(12, actor_motion_frame_sound);
    CUE(R_S0, 68, 1, 21);
    KIT_CALL_NOADDR(13, actor_motion_frame_sound);
    KIT_TAIL(timeline_shared_epilogue);
  }
  CUE(R_S0, 4, 32, 14);
  KIT_CALL_NOADDR(14, actor_motion_frame_sound);
  CUE(R_S0, 88, 16, 2);
  KIT_CALL_NOADDR(15, actor_motion_frame_sound);
  CUE(R_S0, 12, 12, 6);
  KIT_CALL_NOADDR(16, actor_motion_frame_sound);
  CUE(R_S0, 22, 29, 6);
  KIT_CALL_NOADDR(17, actor_motion_frame_sound);
  CUE(R_S0, 26, 9, 10);
  KIT_CALL_NOADDR(18, actor_motion_frame_sound);
  CUE(R_S0, 88, 8, 10);
  KIT_CALL_NOADDR(19, actor_motion_frame_sound);
  CUE(R_S0, 116, 9, 6);
  KIT_CALL_NOADDR(20, actor_motion_frame_sound);
  CUE(R_S0, 40, 2, 17);
  KIT_CALL_NOADDR(21, actor_motion_frame_sound);
  CUE(R_S0, 84, 0, 17);
  KIT_CALL_NOADDR(22, actor_motion_frame_sound);
  CUE(R_S0, 22, 2, 26);
  KIT_CALL_NOADDR(23, actor_motion_frame_sound);
  CUE(R_S0, 60, 0, 26);
  KIT_CALL_NOADDR(24, actor_motion_frame_sound);
  CUE(R_S0, 46, 1, 30);
  KIT_CALL_NOADDR(25, actor_motion_frame_sound);
  CUE(R_S0, 102, 5, 30);
  KIT_CALL_NOADDR(26, actor_motion_frame_sound);
  CUE(R_S0, 22, 3, 21);
  KIT_CALL_NOADDR(27, actor_motion_frame_sound);
  CUE(R_S0, 68, 1, 21);
  KIT_CALL_NOADDR(28, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2ac2c cue_timeline_09b2ac2c
KIT_ENTRIES(cue_timeline_09b2ac2c);
KIT_BODY(cue_timeline_09b2ac2c) {
  KIT_BEGIN(cue_timeline_09b2ac2c);
  CUE(R_S0, 4, 30, 14);
  KIT_CALL_NOADDR(1, actor_motion_frame_sound);
  CUE(R_S0, 4, 17, 17);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound);
  CUE(R_S0, 22, 9, 6);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2ac6c cue_timeline_09b2ac6c
KIT_ENTRIES(cue_timeline_09b2ac6c);
KIT_BODY(cue_timeline_09b2ac6c) {
  KIT_BEGIN(cue_timeline_09b2ac6c);
  if (kind_is_67_or_87()) {
    CUE_P(R_S0, 4, 31, 14, 5);
    KIT_CALL_NOADDR(1, actor_motion_frame_sound_ex);
    CUE(R_S0, 12, 12, 6);
    KIT_CALL_NOADDR(2, actor_motion_frame_sound);
    CUE(R_S0, 20, 29, 6);
    KIT_CALL_NOADDR(3, actor_motion_frame_sound);
    CUE(R_S0, 24, 22, 6);
    KIT_CALL_NOADDR(4, actor_motion_frame_sound);
    CUE(R_S0, 58, 16, 2);
    KIT_CALL_NOADDR(5, actor_motion_frame_sound);
    CUE(R_S0, 110, 17, 6);
    KIT_CALL_NOADDR(6, actor_motion_frame_sound);
    KIT_TAIL(timeline_shared_epilogue);
  }
  CUE_P(R_S0, 4, 31, 14, 5);
  KIT_CALL_NOADDR(7, actor_motion_frame_sound_ex);
  CUE(R_S0, 12, 12, 6);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  CUE(R_S0, 20, 29, 6);
  KIT_CALL_NOADDR(9, actor_motion_frame_sound);
  CUE(R_S0, 58, 16, 2);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  CUE(R_S0, 88, 9, 10);
  KIT_CALL_NOADDR(11, actor_motion_frame_sound);
  CUE(R_S0, 110, 17, 6);
  KIT_CALL_NOADDR(12, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2ad88 cue_timeline_09b2ad88
KIT_ENTRIES(cue_timeline_09b2ad88);
KIT_BODY(cue_timeline_09b2ad88) {
  KIT_BEGIN(cue_timeline_09b2ad88);
  CUE(R_S0, 4, 33, 14);
  KIT_CALL_NOADDR(1, actor_motion_frame_sound);
  PICK(67, 6, 66, 2);
  KIT_CALL_NOADDR(2, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 140, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound_ex);
  PICK(66, 6, 67, 2);
  KIT_CALL_NOADDR(4, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 188, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(5, actor_motion_frame_sound_ex);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2ae08 cue_timeline_09b2ae08
KIT_ENTRIES(cue_timeline_09b2ae08);
KIT_BODY(cue_timeline_09b2ae08) {
  KIT_BEGIN(cue_timeline_09b2ae08);
  CUE(R_S0, 12, 34, 14);
  KIT_CALL_NOADDR(1, actor_motion_frame_sound);
  CUE(R_S0, 58, 14, 2);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound);
  CUE(R_S0, 102, 13, 2);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  CUE(R_S0, 126, 8, 10);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound);
  CUE(R_S0, 128, 9, 6);
  KIT_CALL_NOADDR(5, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2ae70 cue_timeline_09b2ae70
KIT_ENTRIES(cue_timeline_09b2ae70, inner(0x09b2aee8));
KIT_BODY(cue_timeline_09b2ae70) {
  KIT_BEGIN(cue_timeline_09b2ae70);
  PICK(66, 6, 67, 2);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 10, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  CUE(R_S0, 78, 33, 14);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  CUE(R_S0, 16, 14, 2);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound);
  CUE(R_S0, 98, 14, 2);
  KIT_CALL_NOADDR(5, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  // 0x09b2aee8 cue_timeline_09b2aee8: another case routine laid out in this body
  KIT_LABEL(0x09b2aee8);
  if (kind_is_67_or_87()) {
    CUE(R_S0, 94, 44, 14);
    KIT_CALL_NOADDR(6, actor_motion_frame_sound);
    CUE(R_S0, 4, 27, 2);
    KIT_CALL_NOADDR(7, actor_motion_frame_sound);
    CUE(R_S0, 2, 26, 2);
    KIT_CALL_NOADDR(8, actor_motion_frame_sound);
    CUE(R_S0, 16, 22, 10);
    KIT_CALL_NOADDR(9, actor_motion_frame_sound);
    CUE(R_S0, 28, 22, 6);
    KIT_CALL_NOADDR(10, actor_motion_frame_sound);
    CUE(R_S0, 26, 29, 10);
    KIT_CALL_NOADDR(11, actor_motion_frame_sound);
    CUE(R_S0, 34, 29, 6);
    KIT_CALL_NOADDR(12, actor_motion_frame_sound);
    CUE(R_S0, 92, 6, 26);
    KIT_CALL_NOADDR(13, actor_motion_frame_sound);
    CUE(R_S0, 100, 4, 17);
    KIT_CALL_NOADDR(14, actor_motion_frame_sound);
    CUE(R_S0, 136, 3, 21);
    KIT_CALL_NOADDR(15, actor_motion_frame_sound);
    CUE(R_S0, 144, 1, 30);
    KIT_CALL_NOADDR(16, actor_motion_frame_sound);
    CUE(R_S0, 134, 0, 26);
    KIT_CALL_NOADDR(17, actor_motion_frame_sound);
    CUE(R_S0, 156, 0, 17);
    KIT_CALL_NOADDR(18, actor_motion_frame_sound);
    CUE(R_S0, 180, 1, 21);
    KIT_CALL_NOADDR(19, actor_motion_frame_sound);
    CUE(R_S0, 42, 15, 2);
    KIT_CALL_NOADDR(20, actor_motion_frame_sound);
    CUE(R_S0, 66, 15, 2);
    KIT_CALL_NOADDR(21, actor_motion_frame_sound);
    CUE(R_S0, 88, 15, 2);
    KIT_CALL_NOADDR(22, actor_motion_frame_sound);
    CUE(R_S0, 158, 14, 2);
    KIT_CALL_NOADDR(23, actor_motion_frame_sound);
    CUE(R_S0, 82, 25, 2);
    KIT_CALL_NOADDR(24, actor_motion_frame_sound);
    CUE(R_S0, 122, 26, 2);
    KIT_CALL_NOADDR(25, actor_motion_frame_sound);
    CUE(R_S0, 118, 22, 10);
    KIT_CALL_NOADDR(26, actor_motion_frame_sound);
    CUE(R_S0, 130, 22, 6);
    KIT_CALL_NOADDR(27, actor_motion_frame_sound);
    CUE(R_S0, 122, 29, 10);
    KIT_CALL_NOADDR(28, actor_motion_frame_sound);
    CUE(R_S0, 138, 29, 6);
    KIT_CALL_NOADDR(29, actor_motion_frame_sound);
    KIT_TAIL(timeline_shared_epilogue);
  }
  CUE(R_S0, 126, 44, 14);
  KIT_CALL_NOADDR(30, actor_motion_frame_sound);
  CUE(R_S0, 10, 26, 2);
  KIT_CALL_NOADDR(31, actor_motion_frame_sound);
  CUE(R_S0, 8, 15, 2);
  KIT_CALL_NOADDR(32, actor_motion_frame_sound);
  CUE(R_S0, 42, 15, 2);
  KIT_CALL_NOADDR(33, actor_motion_frame_sound);
  CUE(R_S0, 66, 15, 2);
  KIT_CALL_NOADDR(34, actor_motion_frame_sound);
  CUE(R_S0, 88, 15, 2);
  KIT_CALL_NOADDR(35, actor_motion_frame_sound);
  CUE(R_S0, 158, 14, 2);
  KIT_CALL_NOADDR(36, actor_motion_frame_sound);
  CUE(R_S0, 82, 25, 10);
  KIT_CALL_NOADDR(37, actor_motion_frame_sound);
  CUE(R_S0, 122, 25, 10);
  KIT_CALL_NOADDR(38, actor_motion_frame_sound);
  CUE(R_S0, 98, 7, 30);
  KIT_CALL_NOADDR(39, actor_motion_frame_sound);
  CUE(R_S0, 118, 6, 26);
  KIT_CALL_NOADDR(40, actor_motion_frame_sound);
  CUE(R_S0, 168, 1, 30);
  KIT_CALL_NOADDR(41, actor_motion_frame_sound);
  CUE(R_S0, 198, 0, 26);
  KIT_CALL_NOADDR(42, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2b1f0 cue_timeline_09b2b1f0
KIT_ENTRIES(cue_timeline_09b2b1f0);
KIT_BODY(cue_timeline_09b2b1f0) {
  KIT_BEGIN(cue_timeline_09b2b1f0);
  CUE(R_S0, 6, 35, 14);
  KIT_CALL_NOADDR(1, actor_motion_frame_sound);
  CUE(R_S0, 6, 14, 2);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound);
  CUE(R_S0, 46, 16, 2);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  CUE(R_S0, 72, 16, 2);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound);
  CUE(R_S0, 90, 16, 2);
  KIT_CALL_NOADDR(5, actor_motion_frame_sound);
  CUE(R_S0, 104, 17, 2);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  CUE(R_S0, 120, 16, 2);
  KIT_CALL_NOADDR(7, actor_motion_frame_sound);
  CUE(R_S0, 136, 16, 2);
  KIT_CALL_NOADDR(8, actor_motion_frame_sound);
  CUE(R_S0, 154, 17, 2);
  KIT_CALL_NOADDR(9, actor_motion_frame_sound);
  CUE(R_S0, 168, 15, 2);
  KIT_CALL_NOADDR(10, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

// 0x09b2b2bc cue_timeline_09b2b2bc
KIT_ENTRIES(cue_timeline_09b2b2bc);
KIT_BODY(cue_timeline_09b2b2bc) {
  KIT_BEGIN(cue_timeline_09b2b2bc);
  PICK(63, 4, 64, 4);
  KIT_CALL_NOADDR(1, eboot::random_pick_two_weighted);
  CUE_P(R_S0, 4, kit::reg(R_V0), 14, 5);
  KIT_CALL_NOADDR(2, actor_motion_frame_sound_ex);
  CUE(R_S0, 2, 2, 26);
  KIT_CALL_NOADDR(3, actor_motion_frame_sound);
  CUE(R_S0, 18, 2, 17);
  KIT_CALL_NOADDR(4, actor_motion_frame_sound);
  CUE(R_S0, 36, 3, 21);
  KIT_CALL_NOADDR(5, actor_motion_frame_sound);
  CUE(R_S0, 16, 3, 30);
  KIT_CALL_NOADDR(6, actor_motion_frame_sound);
  KIT_TAIL(timeline_shared_epilogue);
  KIT_END();
}

}  // namespace game::game_task
