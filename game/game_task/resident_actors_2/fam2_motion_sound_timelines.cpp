// The motion sound timelines of ResidentActorA and of its part-phasing sibling: once per update
// the actor's sound bank is refreshed for the current area, then the layer-0 motion code picks a
// fixed list of frame cues, each of which plays its sound when layer 0 passes its frame in this
// update. The lists are the routines' own code, one call per cue in the game's order. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/resident_actors_2/fam2_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_follower.h"
#include "game_records/game_task/resident_part_phaser.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_8 = 8;          // takes bank column 2 and the positioned cues of code 1025
constexpr u32 POSITIONED_SET = 6;  // the action set of those cues
constexpr u32 SUSTAINED_VALUE = 7;
constexpr f32 CLASS14_SIZE = 0.5f;
constexpr u32 CLASS14_FLAGS = 4;
constexpr u32 CLASS0D_FIRST = 2;

bool action_is(u32 actor, u32 set, u32 number) {
  return psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == set && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == number;
}
bool positioned_1025(u32 actor) {
  return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == KIND_8 && psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == POSITIONED_SET;
}
// The layer-0 motion code copied into the timeline's key halfword when it differs from the key
// read signed; the key read back signed.
s32 refresh_key(u32 actor, u32 key_offset) {
  const u32 code = psp_load_u16(actor + GAME_ACTOR_MOTION_ID);
  if (code != kit::sext16(psp_load_u16(actor + key_offset))) psp_store_u16(actor + key_offset, code);
  return kit::as_signed(kit::sext16(psp_load_u16(actor + key_offset)));
}

}  // namespace

// The bank refresh (calls N1, N2) for the actor in s0: for an actor of the current area, the
// sound manager's bank for its area in column COLUMN.
#define TIMELINE_BANK_REFRESH(N, COLUMN)                                           \
  do {                                                                             \
    KIT_CALL_NOADDR_WITH(N##1, eboot::actor_id666_matches_record, kit::reg(R_S0)); \
    if (reg(R_V0) == 1) {                                                          \
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                 \
      reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);                       \
      reg(R_A2) = (COLUMN);                                                        \
      KIT_CALL_NOADDR(N##2, eboot::sound_bank_select);                             \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));               \
    }                                                                              \
  } while (0)

// ResidentActorA's cue: sound S at joint J when layer 0 passes frame F, E passed on.
#define RESAT_CUE(n, F, S, J, E)                      \
  do {                                                \
    reg(R_A2) = (S);                                  \
    reg(R_A0) = reg(R_S0);                            \
    reg(R_A1) = (F);                                  \
    reg(R_A3) = (J);                                  \
    reg(R_T0) = (E);                                  \
    KIT_CALL_NOADDR(n, resident_a_frame_joint_sound); \
  } while (0)

// The same cue played at the joint's position (code 1025 of a kind-8 actor in set 6).
#define RESAT_POSITIONED(n, F, S, J)                \
  do {                                              \
    reg(R_A0) = reg(R_S0);                          \
    reg(R_A1) = (F);                                \
    reg(R_A2) = (S);                                \
    reg(R_A3) = (J);                                \
    KIT_CALL_NOADDR(n, actor_motion_frame_sound_d); \
  } while (0)

// Sound S at joint J from frame F0, refreshed until frame F1.
#define RESAT_SUSTAINED(n, F0, F1, S, J)            \
  do {                                              \
    reg(R_A0) = reg(R_S0);                          \
    reg(R_A1) = (F0);                               \
    reg(R_A2) = (F1);                               \
    reg(R_A3) = (S);                                \
    reg(R_T0) = (J);                                \
    reg(R_T1) = SUSTAINED_VALUE;                    \
    reg(R_T2) = 0;                                  \
    KIT_CALL_NOADDR(n, actor_motion_frame_sound_c); \
  } while (0)

// The weighted pick between SOUND and SOUND_B (weights W and W_B in eighths, else -1), in v0.
#define TIMELINE_PICK(n, SOUND, W, SOUND_B, W_B)         \
  do {                                                   \
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);         \
    reg(R_A1) = (SOUND);                                 \
    reg(R_A2) = (W);                                     \
    reg(R_A3) = (SOUND_B);                               \
    reg(R_T0) = (W_B);                                   \
    KIT_CALL_NOADDR(n, eboot::random_pick_two_weighted); \
  } while (0)
#define RESAT_PICK(n, SOUND, W) TIMELINE_PICK(n, SOUND, W, SOUND, W)
#define RESBT_PICK(n, SOUND, W, SOUND_B, W_B) TIMELINE_PICK(n, SOUND, W, SOUND_B, W_B)

// The sibling's cue: sound S at joint 0 when layer 0 passes frame F.
#define RESBT_CUE(n, F, S)                        \
  do {                                            \
    reg(R_A2) = (S);                              \
    reg(R_A0) = reg(R_S0);                        \
    reg(R_A1) = (F);                              \
    reg(R_A3) = 0;                                \
    KIT_CALL_NOADDR(n, actor_motion_frame_sound); \
  } while (0)

// Whether layer 0 passes frame F (not scaled by the speed) in this update, in v0.
#define RESBT_FRAME_TEST(n, F)                                 \
  do {                                                         \
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);      \
    reg(R_A1) = 0;                                             \
    guest_regs.f[12] = (F);                                    \
    KIT_CALL_NOADDR(n, eboot::animation_frame_window_test);    \
  } while (0)

#define RESBT_CLASS14(n, POINT)                                  \
  do {                                                           \
    reg(R_A0) = reg(R_S0);                                       \
    reg(R_A1) = (POINT);                                         \
    reg(R_A2) = CLASS14_FLAGS;                                   \
    guest_regs.f[12] = CLASS14_SIZE;                             \
    KIT_CALL_NOADDR(n, game_sub::spawn_class14_at_entity_point); \
  } while (0)

#define RESBT_CLASS0D(n, SECOND)                        \
  do {                                                  \
    reg(R_A0) = reg(R_S0);                              \
    reg(R_A1) = CLASS0D_FIRST;                          \
    reg(R_A2) = (SECOND);                               \
    KIT_CALL_NOADDR(n, game_sub::spawn_class0d_linked); \
  } while (0)

// 0x09af1c28 resident_a_motion_sound_timeline: a0 = actor. Bank column 2 for kind 8, else 1.
// Code 1001 draws two picks on every update; 1025 plays through the positioned path for a
// kind-8 actor in set 6; 1120's first cue plays only in action (2,29); 1104 and 1108 start a
// sustained sound. The guest gives no frame layout; 16 bytes: ra at +12, s0 (the actor) at +0.
KIT_BODY(resident_a_motion_sound_timeline) {
  KIT_BEGIN(resident_a_motion_sound_timeline);
  STEP_FRAME_OPEN();
  TIMELINE_BANK_REFRESH(100, psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_8 ? 2 : 1);
  const s32 key = refresh_key(reg(R_S0), RESIDENT_FOLLOWER_TIMELINE_MOTION_CODE);
  if (key == 1001) {
    RESAT_CUE(1, 64, 32, 35, 0);
    RESAT_PICK(2, 45, 2);
    RESAT_CUE(3, 200, reg(R_V0), 35, 0);
    RESAT_PICK(4, 33, 4);
    RESAT_CUE(5, 410, reg(R_V0), 35, 0);
  } else if (key == 1003) {
    RESAT_CUE(6, 52, 1, 20, 0);
    RESAT_CUE(7, 116, 1, 26, 0);
  } else if (key == 1004) {
    RESAT_CUE(8, 10, 86, 35, 0);
    RESAT_CUE(9, 28, 6, 20, 0);
    RESAT_CUE(10, 52, 6, 26, 0);
    RESAT_CUE(11, 76, 6, 20, 0);
    RESAT_CUE(12, 100, 6, 26, 0);
  } else if (key == 1005) {
    RESAT_CUE(13, 4, 33, 35, 0);
    RESAT_CUE(14, 26, 1, 20, 0);
    RESAT_CUE(15, 56, 1, 26, 0);
  } else if (key == 1006) {
    RESAT_CUE(16, 4, 33, 35, 0);
    RESAT_CUE(17, 26, 1, 20, 0);
    RESAT_CUE(18, 56, 1, 26, 0);
  } else if (key == 1010) {
    RESAT_CUE(19, 6, 89, 35, 0);
    RESAT_CUE(20, 6, 4, 26, 0);
    RESAT_CUE(21, 76, 0, 20, 0);
    RESAT_CUE(22, 28, 18, 20, 0);
  } else if (key == 1011) {
    RESAT_CUE(23, 4, 32, 35, 0);
    RESAT_CUE(24, 14, 11, 6, 0);
    RESAT_CUE(25, 18, 11, 12, 0);
    RESAT_CUE(26, 70, 11, 6, 0);
    RESAT_CUE(27, 66, 11, 12, 0);
    RESAT_CUE(28, 122, 11, 6, 0);
    RESAT_CUE(29, 126, 11, 12, 0);
  } else if (key == 1017) {
    RESAT_CUE(30, 6, 79, 35, 0);
    RESAT_CUE(31, 28, 6, 20, 0);
    RESAT_CUE(32, 56, 6, 26, 0);
  } else if (key == 1018) {
    RESAT_CUE(33, 56, 7, 26, 0);
    RESAT_CUE(34, 26, 13, 6, 0);
    RESAT_CUE(35, 30, 13, 12, 0);
    RESAT_CUE(36, 82, 11, 6, 0);
    RESAT_CUE(37, 86, 11, 12, 0);
    RESAT_CUE(38, 136, 11, 6, 0);
    RESAT_CUE(39, 140, 11, 12, 0);
    RESAT_CUE(40, 182, 11, 6, 0);
    RESAT_CUE(41, 186, 11, 12, 0);
  } else if (key == 1019) {
    RESAT_CUE(42, 2, 11, 6, 0);
    RESAT_CUE(43, 6, 11, 12, 0);
    RESAT_CUE(44, 12, 4, 26, 0);
    RESAT_CUE(45, 4, 1, 20, 0);
    RESAT_CUE(46, 14, 9, 0, 0);
  } else if (key == 1025) {
    if (positioned_1025(reg(R_S0))) {
      RESAT_POSITIONED(47, 4, 31, 35);
      RESAT_POSITIONED(48, 108, 34, 35);
      RESAT_POSITIONED(49, 170, 32, 35);
      RESAT_POSITIONED(50, 214, 34, 35);
      RESAT_POSITIONED(51, 276, 39, 35);
    } else {
      RESAT_CUE(52, 4, 31, 35, 0);
      RESAT_CUE(53, 108, 34, 35, 0);
      RESAT_CUE(54, 170, 32, 35, 0);
      RESAT_CUE(55, 214, 34, 35, 0);
      RESAT_CUE(56, 276, 39, 35, 0);
    }
  } else if (key == 1031) {
    RESAT_CUE(57, 2, 85, 35, 0);
    RESAT_CUE(58, 182, 85, 35, 0);
    RESAT_CUE(59, 364, 85, 35, 0);
  } else if (key == 1032) {
    RESAT_CUE(60, 4, 87, 35, 0);
    RESAT_CUE(61, 70, 0, 26, 0);
    RESAT_CUE(62, 142, 3, 20, 0);
    RESAT_CUE(63, 4, 30, 0, 0);
    RESAT_CUE(64, 4, 19, 0, 0);
  } else if (key == 1033) {
    RESAT_CUE(65, 70, 85, 35, 0);
    RESAT_CUE(66, 4, 32, 35, 0);
    RESAT_CUE(67, 126, 3, 26, 0);
    RESAT_CUE(68, 182, 3, 20, 0);
    RESAT_CUE(69, 56, 29, 0, 0);
  } else if (key == 1034) {
    RESAT_CUE(70, 36, 87, 35, 0);
  } else if (key == 1036) {
    RESAT_CUE(71, 36, 36, 35, 0);
    RESAT_CUE(72, 20, 0, 26, 0);
    RESAT_CUE(73, 40, 0, 20, 0);
    RESAT_CUE(74, 60, 21, 34, 0);
    RESAT_CUE(75, 60, 12, 12, 0);
    RESAT_CUE(76, 12, 12, 6, 0);
    RESAT_CUE(77, 166, 0, 26, 0);
  } else if (key == 1037) {
    RESAT_CUE(78, 30, 32, 35, 0);
    RESAT_CUE(79, 12, 12, 26, 0);
    RESAT_CUE(80, 28, 2, 26, 0);
    RESAT_CUE(81, 46, 3, 20, 0);
    RESAT_CUE(82, 72, 1, 26, 0);
  } else if (key == 1038) {
    RESAT_CUE(83, 4, 87, 35, 0);
    RESAT_CUE(84, 72, 22, 0, 0);
    RESAT_CUE(85, 164, 9, 0, 0);
    RESAT_CUE(86, 144, 3, 12, 0);
    RESAT_CUE(87, 136, 14, 6, 0);
    RESAT_CUE(88, 178, 4, 34, 0);
  } else if (key == 1043) {
    RESAT_CUE(89, 8, 35, 35, 0);
    RESAT_CUE(90, 14, 15, 6, 0);
    RESAT_CUE(91, 30, 20, 42, 0);
    RESAT_CUE(92, 42, 0, 26, 0);
    RESAT_CUE(93, 72, 1, 20, 0);
  } else if (key == 1047) {
    RESAT_CUE(94, 2, 18, 0, 0);
    RESAT_CUE(95, 80, 24, 35, 0);
    RESAT_CUE(96, 20, 40, 35, 0);
    RESAT_CUE(97, 74, 41, 35, 0);
    RESAT_CUE(98, 76, 13, 6, 0);
    RESAT_CUE(99, 72, 13, 12, 0);
    RESAT_CUE(100, 180, 19, 6, 0);
    RESAT_CUE(101, 187, 19, 12, 0);
    RESAT_CUE(102, 240, 18, 0, 0);
  } else if (key == 1048) {
    RESAT_CUE(103, 2, 34, 35, 0);
    RESAT_CUE(104, 34, 34, 35, 0);
    RESAT_CUE(105, 64, 34, 35, 0);
    RESAT_CUE(106, 114, 32, 35, 0);
    RESAT_CUE(107, 16, 1, 20, 0);
  } else if (key == 1059) {
    RESAT_CUE(108, 12, 29, 0, 0);
    RESAT_CUE(109, 6, 34, 35, 0);
    RESAT_CUE(110, 104, 3, 26, 0);
  } else if (key == 1060) {
    RESAT_CUE(111, 6, 83, 35, 0);
    RESAT_CUE(112, 148, 34, 35, 0);
    RESAT_CUE(113, 72, 19, 42, 0);
    RESAT_CUE(114, 48, 6, 26, 0);
    RESAT_CUE(115, 48, 17, 20, 0);
    RESAT_CUE(116, 48, 3, 20, 0);
    RESAT_CUE(117, 116, 3, 20, 0);
    RESAT_CUE(118, 148, 3, 26, 0);
    RESAT_CUE(119, 192, 3, 26, 0);
    RESAT_CUE(120, 52, 12, 6, 0);
    RESAT_CUE(121, 56, 13, 12, 0);
  } else if (key == 1061) {
    RESAT_CUE(122, 6, 83, 35, 0);
    RESAT_CUE(123, 10, 18, 26, 0);
    RESAT_CUE(124, 38, 6, 26, 0);
    RESAT_CUE(125, 78, 4, 20, 0);
    RESAT_CUE(126, 110, 3, 20, 0);
    RESAT_CUE(127, 90, 21, 0, 0);
    RESAT_CUE(128, 172, 3, 26, 0);
  } else if (key == 1062) {
    RESAT_CUE(129, 4, 79, 35, 0);
    RESAT_CUE(130, 86, 31, 35, 0);
    RESAT_CUE(131, 16, 3, 20, 0);
    RESAT_CUE(132, 4, 13, 6, 0);
    RESAT_CUE(133, 8, 13, 12, 0);
    RESAT_CUE(134, 98, 19, 42, 0);
  } else if (key == 1063) {
    RESAT_CUE(135, 4, 82, 35, 0);
    RESAT_CUE(136, 4, 19, 0, 0);
    RESAT_CUE(137, 14, 1, 26, 0);
    RESAT_CUE(138, 76, 31, 35, 0);
  } else if (key == 1064) {
    RESAT_CUE(139, 4, 42, 35, 0);
    RESAT_CUE(140, 4, 19, 0, 0);
    RESAT_CUE(141, 68, 32, 35, 0);
    RESAT_CUE(142, 122, 3, 26, 0);
  } else if (key == 1066) {
    RESAT_CUE(143, 4, 82, 35, 0);
    RESAT_CUE(144, 4, 19, 0, 0);
  } else if (key == 1067) {
    RESAT_CUE(145, 70, 85, 35, 0);
    RESAT_CUE(146, 70, 30, 0, 0);
  } else if (key == 1068) {
    RESAT_CUE(147, 26, 86, 35, 0);
    RESAT_CUE(148, 26, 48, 35, 1);
    RESAT_CUE(149, 46, 9, 0, 0);
    RESAT_CUE(150, 4, 20, 0, 0);
  } else if (key == 1069) {
    RESAT_CUE(151, 4, 82, 35, 0);
    RESAT_CUE(152, 4, 19, 42, 0);
    RESAT_CUE(153, 24, 9, 0, 0);
    RESAT_CUE(154, 24, 17, 0, 0);
  } else if (key == 1070) {
    RESAT_CUE(155, 4, 84, 35, 0);
    RESAT_CUE(156, 20, 8, 0, 0);
    RESAT_CUE(157, 36, 4, 34, 0);
    RESAT_CUE(158, 70, 8, 0, 0);
    RESAT_CUE(159, 42, 18, 0, 0);
  } else if (key == 1071) {
    RESAT_CUE(160, 4, 32, 35, 0);
    RESAT_CUE(161, 62, 1, 20, 0);
    RESAT_CUE(162, 56, 6, 26, 0);
    RESAT_CUE(163, 4, 29, 0, 0);
  } else if (key == 1074) {
    RESAT_CUE(164, 4, 82, 0, 0);
    RESAT_CUE(165, 4, 19, 42, 0);
    RESAT_CUE(166, 24, 9, 0, 0);
    RESAT_CUE(167, 24, 17, 0, 0);
  } else if (key == 1075) {
    RESAT_CUE(168, 20, 8, 0, 0);
    RESAT_CUE(169, 36, 4, 34, 0);
    RESAT_CUE(170, 4, 44, 35, 0);
    RESAT_CUE(171, 70, 8, 0, 0);
    RESAT_CUE(172, 42, 18, 0, 0);
  } else if (key == 1076) {
    RESAT_CUE(173, 16, 82, 35, 0);
    RESAT_CUE(174, 102, 43, 35, 0);
  } else if (key == 1079) {
    RESAT_CUE(175, 12, 36, 35, 0);
    RESAT_CUE(176, 36, 34, 35, 0);
    RESAT_CUE(177, 102, 34, 35, 0);
    RESAT_CUE(178, 164, 34, 35, 0);
  } else if (key == 1101) {
    RESAT_CUE(179, 4, 71, 35, 0);
    RESAT_CUE(180, 4, 22, 42, 0);
  } else if (key == 1102) {
    RESAT_CUE(181, 4, 23, 42, 0);
  } else if (key == 1103) {
    RESAT_CUE(182, 4, 36, 35, 0);
    RESAT_CUE(183, 4, 22, 0, 0);
    RESAT_CUE(184, 32, 21, 20, 0);
    RESAT_CUE(185, 36, 21, 26, 0);
    RESAT_CUE(186, 70, 23, 42, 0);
  } else if (key == 1104) {
    RESAT_SUSTAINED(187, 20, 140, 86, 35);
    RESAT_CUE(188, 4, 21, 35, 0);
    RESAT_CUE(189, 34, 48, 42, 0);
  } else if (key == 1105) {
    RESAT_CUE(190, 4, 21, 35, 0);
    RESAT_CUE(191, 30, 48, 42, 0);
    RESAT_CUE(192, 48, 48, 42, 0);
    RESAT_CUE(193, 4, 29, 34, 0);
  } else if (key == 1106) {
    RESAT_CUE(194, 4, 22, 0, 0);
  } else if (key == 1107) {
    RESAT_CUE(195, 4, 22, 0, 0);
  } else if (key == 1108) {
    RESAT_SUSTAINED(196, 4, 124, 86, 35);
    RESAT_CUE(197, 4, 22, 0, 0);
    RESAT_CUE(198, 48, 48, 42, 0);
    RESAT_CUE(199, 4, 22, 34, 0);
  } else if (key == 1112) {
    RESAT_CUE(200, 52, 81, 35, 0);
    RESAT_CUE(201, 52, 24, 35, 0);
    RESAT_CUE(202, 106, 22, 0, 0);
    RESAT_CUE(203, 4, 22, 0, 0);
    RESAT_CUE(204, 4, 25, 0, 0);
  } else if (key == 1113) {
    RESAT_CUE(205, 4, 91, 35, 0);
    RESAT_CUE(206, 2, 22, 42, 0);
  } else if (key == 1114) {
    RESAT_CUE(207, 4, 22, 42, 0);
  } else if (key == 1115) {
    RESAT_CUE(208, 4, 22, 42, 0);
  } else if (key == 1116) {
    RESAT_CUE(209, 122, 81, 35, 0);
    RESAT_CUE(210, 122, 24, 35, 1);
    RESAT_CUE(211, 162, 24, 35, 0);
    RESAT_CUE(212, 192, 24, 35, 0);
    RESAT_CUE(213, 26, 25, 35, 0);
    RESAT_CUE(214, 26, 26, 35, 0);
    RESAT_CUE(215, 4, 40, 35, 0);
  } else if (key == 1117) {
    RESAT_CUE(216, 122, 81, 35, 0);
    RESAT_CUE(217, 122, 24, 35, 1);
    RESAT_CUE(218, 162, 24, 35, 0);
    RESAT_CUE(219, 192, 24, 35, 0);
    RESAT_CUE(220, 26, 25, 35, 0);
    RESAT_CUE(221, 26, 26, 35, 0);
    RESAT_CUE(222, 4, 40, 35, 0);
  } else if (key == 1118) {
    RESAT_CUE(223, 38, 76, 35, 0);
    RESAT_CUE(224, 4, 22, 20, 0);
  } else if (key == 1119) {
    RESAT_CUE(225, 4, 35, 35, 0);
    RESAT_CUE(226, 66, 19, 34, 0);
  } else if (key == 1120) {
    if (action_is(reg(R_S0), 2, 29)) RESAT_CUE(227, 4, 91, 35, 0);
    RESAT_CUE(228, 4, 22, 35, 0);
    RESAT_CUE(229, 30, 18, 20, 0);
    RESAT_CUE(230, 30, 21, 0, 0);
    RESAT_CUE(231, 30, 20, 0, 0);
  } else if (key == 1121) {
    RESAT_CUE(232, 14, 16, 0, 0);
    RESAT_CUE(233, 10, 9, 0, 0);
    RESAT_CUE(234, 56, 8, 35, 0);
    RESAT_CUE(235, 56, 18, 20, 0);
    RESAT_CUE(236, 30, 32, 35, 0);
  } else if (key == 1122) {
    RESAT_CUE(237, 4, 53, 0, 0);
    RESAT_CUE(238, 4, 22, 0, 0);
    RESAT_CUE(239, 50, 53, 0, 0);
    RESAT_CUE(240, 70, 53, 0, 0);
  } else if (key == 1123) {
    RESAT_CUE(241, 8, 52, 0, 0);
    RESAT_CUE(242, 28, 21, 0, 0);
    RESAT_CUE(243, 56, 9, 0, 0);
  } else if (key == 1124) {
    RESAT_CUE(244, 24, 18, 20, 0);
    RESAT_CUE(245, 24, 21, 0, 0);
    RESAT_CUE(246, 54, 0, 20, 0);
    RESAT_CUE(247, 60, 4, 26, 0);
    RESAT_CUE(248, 4, 22, 0, 0);
  } else if (key == 1126) {
    RESAT_CUE(249, 4, 83, 35, 0);
    RESAT_CUE(250, 90, 48, 42, 0);
  } else if (key == 1127) {
    RESAT_CUE(251, 26, 84, 35, 0);
    RESAT_CUE(252, 46, 8, 0, 0);
    RESAT_CUE(253, 4, 20, 0, 0);
    RESAT_CUE(254, 26, 46, 35, 0);
  } else if (key == 1128) {
    RESAT_CUE(255, 4, 84, 35, 0);
    RESAT_CUE(256, 4, 16, 0, 0);
    RESAT_CUE(257, 50, 9, 0, 0);
    RESAT_CUE(258, 4, 29, 0, 0);
  } else if (key == 1129) {
    RESAT_CUE(259, 4, 82, 35, 0);
    RESAT_CUE(260, 4, 16, 0, 0);
    RESAT_CUE(261, 50, 9, 35, 0);
    RESAT_CUE(262, 4, 22, 35, 0);
  } else if (key == 1130) {
    RESAT_CUE(263, 4, 29, 0, 0);
    RESAT_CUE(264, 134, 29, 0, 0);
    RESAT_CUE(265, 134, 47, 35, 0);
  } else if (key == 1131) {
    RESAT_CUE(266, 4, 23, 0, 0);
    RESAT_CUE(267, 32, 22, 0, 0);
    RESAT_CUE(268, 110, 21, 35, 0);
  } else if (key == 1133) {
    RESAT_CUE(269, 10, 8, 20, 0);
    RESAT_CUE(270, 4, 31, 35, 0);
    RESAT_CUE(271, 10, 18, 20, 0);
  } else if (key == 1134) {
    RESAT_CUE(272, 4, 52, 35, 0);
    RESAT_CUE(273, 30, 48, 0, 0);
    RESAT_CUE(274, 4, 22, 34, 0);
  } else if (key == 1135) {
    RESAT_CUE(275, 4, 52, 35, 0);
    RESAT_CUE(276, 30, 48, 0, 0);
    RESAT_CUE(277, 4, 22, 34, 0);
  } else if (key == 1136) {
    RESAT_CUE(278, 4, 18, 26, 0);
    RESAT_CUE(279, 18, 6, 26, 0);
    RESAT_CUE(280, 102, 4, 20, 0);
    RESAT_CUE(281, 216, 1, 26, 0);
    RESAT_CUE(282, 264, 3, 20, 0);
    RESAT_CUE(283, 56, 21, 0, 0);
    RESAT_CUE(284, 56, 37, 0, 0);
    RESAT_CUE(285, 4, 31, 35, 0);
    RESAT_CUE(286, 84, 29, 0, 0);
  } else if (key == 1137) {
    RESAT_CUE(287, 4, 87, 35, 0);
    RESAT_CUE(288, 290, 85, 35, 0);
  } else if (key == 1138) {
    RESAT_CUE(289, 4, 82, 35, 0);
    RESAT_CUE(290, 80, 81, 35, 0);
    RESAT_CUE(291, 158, 84, 35, 0);
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09af83c0 resident_b_motion_sound_timeline: a0 = actor; every cue at joint 0. Code 1036's last
// cue depends on action (0,15); 1017 also spawns class-0x14 and class-0x0d objects at seven
// frames; a code without cues calls the empty routine. 16 bytes: ra at +12, s1 (the class block)
// at +4, s0 (the actor) at +0.
KIT_BODY(resident_b_motion_sound_timeline) {
  KIT_BEGIN(resident_b_motion_sound_timeline);
  FAM2_S1_FRAME_OPEN();
  reg(R_S1) = kit::add(reg(R_S0), RESIDENT_PART_PHASER_CLASS_BLOCK);
  TIMELINE_BANK_REFRESH(100, 1);
  const s32 key = refresh_key(reg(R_S0), RESIDENT_PART_PHASER_TIMELINE_MOTION_CODE);
  if (key == 1001) {
    RESBT_PICK(1, 18, 1, 18, 1);
    RESBT_CUE(2, 4, reg(R_V0));
  } else if (key == 1002) {
    RESBT_CUE(3, 18, 1);
    RESBT_CUE(4, 38, 1);
    RESBT_CUE(5, 114, 1);
    RESBT_CUE(6, 126, 1);
    RESBT_CUE(7, 152, 1);
    RESBT_CUE(8, 204, 12);
    RESBT_CUE(9, 8, 30);
    RESBT_CUE(10, 88, 30);
    RESBT_CUE(11, 208, 30);
  } else if (key == 1003) {
    RESBT_CUE(12, 38, 18);
    RESBT_CUE(13, 6, 30);
    RESBT_CUE(14, 22, 30);
    RESBT_CUE(15, 154, 30);
    RESBT_CUE(16, 164, 30);
  } else if (key == 1004) {
    RESBT_PICK(17, 9, 2, 9, 2);
    RESBT_CUE(18, 14, reg(R_V0));
    RESBT_PICK(19, 12, 2, 12, 2);
    RESBT_CUE(20, 76, reg(R_V0));
    RESBT_PICK(21, 9, 2, 9, 2);
    RESBT_CUE(22, 160, reg(R_V0));
    RESBT_PICK(23, 10, 2, 10, 2);
    RESBT_CUE(24, 200, reg(R_V0));
    RESBT_CUE(25, 8, 30);
    RESBT_CUE(26, 80, 30);
    RESBT_CUE(27, 140, 30);
    RESBT_CUE(28, 200, 30);
  } else if (key == 1005) {
    RESBT_CUE(29, 4, 23);
    RESBT_CUE(30, 14, 3);
  } else if (key == 1011) {
    RESBT_PICK(31, 18, 2, 18, 2);
    RESBT_CUE(32, 80, reg(R_V0));
    RESBT_CUE(33, 12, 30);
    RESBT_CUE(34, 30, 30);
    RESBT_CUE(35, 46, 30);
    RESBT_CUE(36, 66, 30);
    RESBT_CUE(37, 88, 30);
    RESBT_CUE(38, 118, 30);
    RESBT_CUE(39, 140, 30);
    RESBT_CUE(40, 152, 30);
    RESBT_CUE(41, 162, 30);
    RESBT_CUE(42, 174, 30);
    RESBT_CUE(43, 184, 30);
    RESBT_CUE(44, 194, 30);
  } else if (key == 1012) {
    RESBT_PICK(45, 14, 2, 14, 2);
    RESBT_CUE(46, 8, reg(R_V0));
    RESBT_CUE(47, 10, 30);
    RESBT_CUE(48, 22, 30);
    RESBT_CUE(49, 32, 30);
    RESBT_CUE(50, 46, 30);
    RESBT_CUE(51, 56, 30);
    RESBT_CUE(52, 68, 30);
    RESBT_CUE(53, 78, 30);
    RESBT_CUE(54, 88, 30);
    RESBT_CUE(55, 100, 30);
    RESBT_CUE(56, 112, 30);
  } else if (key == 1013) {
    RESBT_PICK(57, 13, 2, 13, 2);
    RESBT_CUE(58, 8, reg(R_V0));
    RESBT_CUE(59, 12, 33);
    RESBT_CUE(60, 12, 25);
    RESBT_CUE(61, 42, 23);
    RESBT_CUE(62, 46, 24);
  } else if (key == 1014) {
    RESBT_CUE(63, 8, 30);
    RESBT_CUE(64, 24, 30);
    RESBT_CUE(65, 40, 30);
  } else if (key == 1015) {
    RESBT_PICK(66, 0, 2, 0, 2);
    RESBT_CUE(67, 8, reg(R_V0));
    RESBT_CUE(68, 12, 24);
    RESBT_CUE(69, 18, 34);
    RESBT_CUE(70, 34, 24);
    RESBT_CUE(71, 40, 34);
  } else if (key == 1016) {
    RESBT_PICK(72, 17, 1, 17, 1);
    RESBT_CUE(73, 46, reg(R_V0));
    RESBT_CUE(74, 10, 23);
    RESBT_CUE(75, 24, 23);
    RESBT_CUE(76, 38, 23);
    RESBT_CUE(77, 50, 23);
  } else if (key == 1017) {
    RESBT_CUE(78, 16, 26);
    RESBT_CUE(79, 36, 26);
    RESBT_CUE(80, 58, 26);
    RESBT_CUE(81, 78, 26);
    RESBT_CUE(82, 126, 20);
    RESBT_CUE(83, 128, 25);
    RESBT_CUE(84, 120, 6);
    RESBT_CUE(85, 156, 27);
    RESBT_FRAME_TEST(86, 18.0f);
    if (reg(R_V0) != 0) RESBT_CLASS14(87, 3);
    RESBT_FRAME_TEST(88, 58.0f);
    if (reg(R_V0) != 0) RESBT_CLASS14(89, 3);
    RESBT_FRAME_TEST(90, 38.0f);
    if (reg(R_V0) != 0) RESBT_CLASS14(91, 2);
    RESBT_FRAME_TEST(92, 126.0f);
    if (reg(R_V0) != 0) RESBT_CLASS0D(93, 7);
    RESBT_FRAME_TEST(94, 158.0f);
    if (reg(R_V0) != 0) RESBT_CLASS0D(95, 3);
    RESBT_FRAME_TEST(96, 166.0f);
    if (reg(R_V0) != 0) RESBT_CLASS0D(97, 3);
    RESBT_FRAME_TEST(98, 176.0f);
    if (reg(R_V0) != 0) RESBT_CLASS0D(99, 3);
  } else if (key == 1021) {
    RESBT_CUE(100, 2, 22);
    RESBT_CUE(101, 14, 23);
    RESBT_CUE(102, 24, 3);
    RESBT_CUE(103, 72, 23);
  } else if (key == 1022) {
    RESBT_CUE(104, 2, 24);
    RESBT_CUE(105, 6, 33);
    RESBT_CUE(106, 16, 4);
  } else if (key == 1023) {
    RESBT_CUE(107, 18, 24);
    RESBT_CUE(108, 34, 23);
    RESBT_CUE(109, 42, 11);
    RESBT_CUE(110, 112, 15);
    RESBT_CUE(111, 170, 15);
    RESBT_CUE(112, 240, 13);
    RESBT_CUE(113, 104, 22);
    RESBT_CUE(114, 130, 23);
    RESBT_CUE(115, 138, 22);
    RESBT_CUE(116, 162, 23);
    RESBT_CUE(117, 168, 22);
    RESBT_CUE(118, 190, 23);
    RESBT_CUE(119, 200, 22);
    RESBT_CUE(120, 224, 23);
    RESBT_CUE(121, 230, 32);
    RESBT_CUE(122, 292, 23);
  } else if (key == 1024) {
    RESBT_CUE(123, 16, 30);
    RESBT_CUE(124, 26, 30);
    RESBT_CUE(125, 36, 30);
    RESBT_CUE(126, 48, 30);
    RESBT_CUE(127, 58, 30);
    RESBT_CUE(128, 70, 30);
    RESBT_CUE(129, 82, 30);
    RESBT_CUE(130, 146, 30);
  } else if (key == 1031) {
    RESBT_CUE(131, 14, 11);
    RESBT_CUE(132, 68, 19);
    RESBT_CUE(133, 82, 19);
    RESBT_CUE(134, 94, 19);
    RESBT_CUE(135, 68, 22);
    RESBT_CUE(136, 82, 22);
    RESBT_CUE(137, 94, 22);
    RESBT_CUE(138, 112, 28);
    RESBT_CUE(139, 114, 6);
  } else if (key == 1032) {
    RESBT_CUE(140, 4, 21);
    RESBT_CUE(141, 12, 24);
    RESBT_PICK(142, 5, 4, 7, 4);
    RESBT_CUE(143, 8, reg(R_V0));
    RESBT_CUE(144, 30, 21);
    RESBT_CUE(145, 54, 26);
  } else if (key == 1033) {
    RESBT_CUE(146, 8, 21);
    RESBT_CUE(147, 6, 25);
    RESBT_CUE(148, 38, 33);
    RESBT_CUE(149, 38, 26);
  } else if (key == 1034) {
    RESBT_CUE(150, 8, 23);
    RESBT_CUE(151, 12, 33);
    RESBT_CUE(152, 38, 33);
  } else if (key == 1035) {
    RESBT_CUE(153, 10, 23);
    RESBT_CUE(154, 14, 33);
    RESBT_PICK(155, 5, 4, 7, 4);
    RESBT_CUE(156, 14, reg(R_V0));
    RESBT_CUE(157, 22, 21);
    RESBT_CUE(158, 30, 21);
    RESBT_CUE(159, 38, 21);
    RESBT_CUE(160, 46, 21);
    RESBT_CUE(161, 52, 21);
    RESBT_CUE(162, 60, 21);
    RESBT_CUE(163, 68, 21);
    RESBT_CUE(164, 82, 23);
    RESBT_CUE(165, 108, 30);
  } else if (key == 1036) {
    RESBT_CUE(166, 4, 17);
    RESBT_CUE(167, 84, 25);
    RESBT_CUE(168, 94, 25);
    RESBT_CUE(169, 120, 24);
    if (action_is(reg(R_S0), 0, 15)) {
      RESBT_CUE(170, 62, 36);
    } else {
      RESBT_CUE(171, 70, 35);
    }
  } else if (key == 1037) {
    RESBT_CUE(172, 8, 24);
    RESBT_CUE(173, 14, 21);
    RESBT_CUE(174, 22, 21);
    RESBT_CUE(175, 30, 21);
    RESBT_CUE(176, 38, 21);
    RESBT_CUE(177, 46, 21);
    RESBT_CUE(178, 52, 21);
    RESBT_CUE(179, 68, 31);
    RESBT_CUE(180, 84, 31);
    RESBT_CUE(181, 114, 30);
  } else if (key == 1038) {
    RESBT_PICK(182, 8, 4, 10, 4);
    RESBT_CUE(183, 18, reg(R_V0));
    RESBT_PICK(184, 9, 4, 12, 4);
    RESBT_CUE(185, 60, reg(R_V0));
    RESBT_CUE(186, 16, 21);
    RESBT_CUE(187, 64, 21);
    RESBT_CUE(188, 16, 24);
    RESBT_CUE(189, 64, 24);
  } else if (key == 1060) {
    RESBT_PICK(190, 5, 4, 7, 4);
    RESBT_CUE(191, 4, reg(R_V0));
    RESBT_CUE(192, 50, 16);
    RESBT_CUE(193, 12, 30);
    RESBT_CUE(194, 22, 30);
    RESBT_CUE(195, 22, 30);
    RESBT_CUE(196, 32, 30);
    RESBT_CUE(197, 46, 30);
    RESBT_CUE(198, 70, 30);
    RESBT_CUE(199, 210, 28);
  } else if (key == 1061) {
    RESBT_PICK(200, 5, 4, 7, 4);
    RESBT_CUE(201, 4, reg(R_V0));
  } else if (key == 1062) {
    RESBT_PICK(202, 4, 2, 4, 2);
    RESBT_CUE(203, 4, reg(R_V0));
    RESBT_CUE(204, 4, 28);
    RESBT_CUE(205, 46, 29);
    RESBT_PICK(206, 6, 3, 6, 3);
    RESBT_CUE(207, 4, reg(R_V0));
    RESBT_CUE(208, 100, 28);
    RESBT_CUE(209, 10, 26);
    RESBT_CUE(210, 52, 26);
  } else if (key == 1063) {
    RESBT_CUE(211, 28, 21);
    RESBT_CUE(212, 40, 21);
    RESBT_CUE(213, 52, 21);
    RESBT_CUE(214, 64, 21);
    RESBT_CUE(215, 28, 17);
    RESBT_CUE(216, 102, 4);
    RESBT_CUE(217, 104, 22);
    RESBT_CUE(218, 128, 23);
    RESBT_CUE(219, 132, 24);
  } else if (key == 1064) {
    RESBT_CUE(220, 20, 30);
    RESBT_CUE(221, 34, 30);
    RESBT_CUE(222, 42, 30);
    RESBT_CUE(223, 70, 30);
    RESBT_CUE(224, 84, 30);
    RESBT_CUE(225, 108, 30);
    RESBT_CUE(226, 140, 19);
  } else if (key == 1065) {
    RESBT_CUE(227, 48, 19);
    RESBT_CUE(228, 4, 6);
  } else if (key == 1066) {
    RESBT_CUE(229, 4, 19);
    RESBT_CUE(230, 64, 26);
    RESBT_CUE(231, 90, 29);
  } else if (key == 1067) {
    RESBT_CUE(232, 4, 18);
    RESBT_CUE(233, 156, 29);
  } else if (key == 1070) {
    RESBT_CUE(234, 4, 12);
    RESBT_CUE(235, 256, 1);
  } else if (key == 1071) {
    RESBT_CUE(236, 16, 24);
    RESBT_CUE(237, 18, 24);
    RESBT_CUE(238, 36, 12);
  } else if (key == 1072) {
    RESBT_CUE(239, 48, 13);
    RESBT_CUE(240, 8, 30);
  } else if (key == 1073) {
    RESBT_CUE(241, 10, 18);
  } else if (key == 1074) {
    RESBT_CUE(242, 8, 10);
    RESBT_CUE(243, 52, 4);
    RESBT_CUE(244, 54, 33);
    RESBT_CUE(245, 54, 32);
    RESBT_CUE(246, 22, 24);
    RESBT_CUE(247, 30, 24);
    RESBT_CUE(248, 128, 24);
    RESBT_CUE(249, 148, 24);
  } else if (key == 1075) {
    RESBT_CUE(250, 14, 11);
  } else {
    KIT_CALL_NOADDR_WITH(251, resident_b_empty_routine, kit::reg(R_S0));
  }
  FAM2_S1_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
