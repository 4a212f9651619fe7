// The em02 monster's frame events: the dispatcher that keeps the layer-0 motion code and the
// sound word up to date and jumps, by that code, into the cue block of the motion; each block
// plays its fixed sound cues at their frames and leaves through the shared epilogue. Main thread
// only, while em02 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {


constexpr u32 FIRST_CODE = 1001, BLOCK_COUNT = 41;
constexpr u32 SOUND_SELECTOR = 2;
constexpr u32 KIND_2 = 2, KIND_36 = 36, EVENT_GROUP = 6;
constexpr u32 WINDOW_STEP = 4, WINDOW_END = 86;
constexpr u32 FIXED_FALLOFF = 10;

u32 monster() { return reg(R_S1); }
// The sustained form of a cue of the kind-2 event: in step 4 with the step timer in [low, 86).
bool sustained_window(u32 low) {
  const u32 m = monster();
  const s32 t = kit::as_signed(psp_load_u32(m + GAME_ACTOR_STEP_TIMER));
  return steps::kind_of(m) == KIND_2 && steps::group_of(m) == EVENT_GROUP && steps::step_of(m) == WINDOW_STEP &&
         t >= kit::as_signed(low) && t < kit::as_signed(WINDOW_END);
}
u32 kind_falloff() { return kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_FALLOFFS + steps::kind_of(monster()))); }

}  // namespace
}  // namespace game::em02

// A plain cue: sound S at joint J when layer 0 passes frame F.
#define EM02_CUE(N, F, S, J)                                   \
  do {                                                         \
    kit::reg(R_A0) = kit::reg(R_S1);                           \
    kit::reg(R_A1) = (F);                                      \
    kit::reg(R_A2) = (S);                                      \
    kit::reg(R_A3) = (J);                                      \
    KIT_CALL_NOADDR(N, game_task::actor_motion_frame_sound);   \
  } while (0)
// A sustained cue: sound S at joint J from frame F1, followed up every fourth tick up to F2.
#define EM02_CUE_SUSTAINED(N, F1, F2, S, J, FALLOFF)           \
  do {                                                         \
    kit::reg(R_A0) = kit::reg(R_S1);                           \
    kit::reg(R_A1) = (F1);                                     \
    kit::reg(R_A2) = (F2);                                     \
    kit::reg(R_A3) = (S);                                      \
    kit::reg(R_T0) = (J);                                      \
    kit::reg(R_T1) = (FALLOFF);                                \
    kit::reg(R_T2) = 0;                                        \
    KIT_CALL_NOADDR(N, game_task::actor_motion_frame_sound_c); \
  } while (0)
// The cue sent to the sound manager directly.
#define EM02_CUE_DIRECT(N, F, S, J)                            \
  do {                                                         \
    kit::reg(R_A0) = kit::reg(R_S1);                           \
    kit::reg(R_A1) = (F);                                      \
    kit::reg(R_A2) = (S);                                      \
    kit::reg(R_A3) = (J);                                      \
    KIT_CALL_NOADDR(N, game_task::actor_motion_frame_sound_d); \
  } while (0)

namespace game::em02 {

// 0x09d266c0 em02_motion_frame_events: a0 the monster. 16-byte frame: s0 (the own block) +4, s1
// (the monster) +8, ra +12. The cue blocks 0x09d26748 .. 0x09d284c0 run in it and leave through
// em02_epilogue_16 (0x09d2854c), which reloads ra; its second entry 0x09d28550 restores s1 and s0
// and closes the frame.
KIT_ENTRIES(em02_motion_frame_events, inner(0x09d26748), inner(0x09d267c0), inner(0x09d2682c),
            inner(0x09d268c0), inner(0x09d26954), inner(0x09d26a10), inner(0x09d26a7c), inner(0x09d26b4c),
            inner(0x09d26be0), inner(0x09d26d50), inner(0x09d26ebc), inner(0x09d26f64), inner(0x09d270ac),
            inner(0x09d2712c), inner(0x09d271ac), inner(0x09d2727c), inner(0x09d272fc), inner(0x09d27390),
            inner(0x09d2744c), inner(0x09d27558), inner(0x09d2763c), inner(0x09d27770), inner(0x09d278a4),
            inner(0x09d27a14), inner(0x09d27a6c), inner(0x09d27b3c), inner(0x09d27c48), inner(0x09d27d18),
            inner(0x09d27dc0), inner(0x09d27e18), inner(0x09d27e84), inner(0x09d27f44), inner(0x09d280a0),
            inner(0x09d28148), inner(0x09d281b4), inner(0x09d282e8), inner(0x09d28368), inner(0x09d283e8),
            inner(0x09d28440), inner(0x09d284c0), inner(0x09d2854c), inner(0x09d28550));
KIT_BODY(em02_motion_frame_events) {
  KIT_BEGIN(em02_motion_frame_events);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (psp_load_u16(monster() + EM02_MONSTER_MOTION_CODE) != psp_load_u16(monster() + GAME_ACTOR_MOTION_ID)) {
    psp_store_u16(monster() + EM02_MONSTER_MOTION_CODE, psp_load_u16(monster() + GAME_ACTOR_MOTION_ID));
  }
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(900, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(monster() + GAME_ACTOR_AREA);
    reg(R_A2) = SOUND_SELECTOR;
    KIT_CALL_NOADDR(901, eboot::sound_bank_select);
    psp_store_u32(monster() + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  {
    const u32 k = kit::sub(kit::sext16(psp_load_u16(monster() + EM02_MONSTER_MOTION_CODE)), FIRST_CODE);
    if (k < BLOCK_COUNT) {
      reg(R_A0) = EM02_EVENT_BLOCKS;
      KIT_JUMP(psp_load_u32(EM02_EVENT_BLOCKS + 4 * k));
    }
  }
  goto events_done;

  KIT_LABEL(0x09d26748);
  if (steps::kind_of(monster()) == KIND_2 && steps::group_of(monster()) == EVENT_GROUP) goto events_done;
  EM02_CUE(1, 6, 91, 52);
  EM02_CUE(2, 280, 84, 52);
  EM02_CUE(3, 48, 9, 34);
  EM02_CUE(4, 52, 9, 40);
  goto events_done;

  KIT_LABEL(0x09d267c0);
  EM02_CUE(5, 20, 82, 52);
  EM02_CUE(6, 16, 1, 9);
  EM02_CUE(7, 86, 1, 5);
  EM02_CUE(8, 12, 14, 11);
  EM02_CUE(9, 82, 14, 11);
  goto events_done;

  KIT_LABEL(0x09d2682c);
  EM02_CUE(10, 6, 70, 52);
  EM02_CUE(11, 6, 22, 0);
  EM02_CUE(12, 96, 42, 52);
  EM02_CUE(13, 28, 1, 5);
  EM02_CUE(14, 94, 1, 9);
  EM02_CUE(15, 60, 26, 17);
  EM02_CUE(16, 108, 25, 17);
  goto events_done;

  KIT_LABEL(0x09d268c0);
  EM02_CUE(17, 6, 70, 52);
  EM02_CUE(18, 6, 22, 0);
  EM02_CUE(19, 96, 42, 52);
  EM02_CUE(20, 28, 1, 9);
  EM02_CUE(21, 94, 1, 5);
  EM02_CUE(22, 60, 26, 17);
  EM02_CUE(23, 108, 25, 17);
  goto events_done;

  KIT_LABEL(0x09d26954);
  EM02_CUE(24, 18, 70, 52);
  EM02_CUE(25, 68, 38, 52);
  EM02_CUE(26, 34, 3, 29);
  EM02_CUE(27, 38, 6, 24);
  EM02_CUE(28, 112, 2, 29);
  EM02_CUE(29, 28, 9, 34);
  EM02_CUE(30, 32, 9, 40);
  EM02_CUE(31, 46, 16, 11);
  EM02_CUE(32, 28, 26, 11);
  goto events_done;

  KIT_LABEL(0x09d26a10);
  EM02_CUE(33, 46, 70, 52);
  EM02_CUE(34, 6, 22, 0);
  EM02_CUE(35, 58, 26, 11);
  EM02_CUE(36, 128, 1, 9);
  EM02_CUE(37, 46, 1, 5);
  goto events_done;

  KIT_LABEL(0x09d26a7c);
  EM02_CUE(38, 24, 35, 52);
  EM02_CUE(39, 4, 17, 17);
  EM02_CUE(40, 36, 4, 9);
  EM02_CUE(41, 68, 4, 5);
  EM02_CUE(42, 98, 4, 9);
  EM02_CUE(43, 134, 4, 5);
  EM02_CUE(44, 30, 2, 24);
  EM02_CUE(45, 62, 2, 29);
  EM02_CUE(46, 92, 2, 24);
  EM02_CUE(47, 126, 2, 29);
  goto events_done;

  KIT_LABEL(0x09d26b4c);
  EM02_CUE(48, 50, 70, 52);
  EM02_CUE(49, 4, 15, 17);
  EM02_CUE(50, 4, 22, 0);
  EM02_CUE(51, 102, 4, 5);
  EM02_CUE(52, 134, 4, 9);
  EM02_CUE(53, 80, 13, 34);
  EM02_CUE(54, 84, 13, 40);
  goto events_done;

  KIT_LABEL(0x09d26be0);
  EM02_CUE(55, 4, 74, 52);
  EM02_CUE(56, 52, 42, 52);
  EM02_CUE(57, 22, 17, 17);
  EM02_CUE(58, 140, 7, 9);
  EM02_CUE(59, 12, 10, 34);
  EM02_CUE(60, 18, 10, 40);
  EM02_CUE(61, 76, 10, 34);
  EM02_CUE(62, 80, 10, 40);
  EM02_CUE(63, 124, 10, 34);
  EM02_CUE(64, 130, 10, 40);
  EM02_CUE(65, 186, 10, 34);
  EM02_CUE(66, 190, 10, 40);
  EM02_CUE(67, 246, 10, 34);
  EM02_CUE(68, 250, 10, 40);
  EM02_CUE(69, 312, 10, 34);
  EM02_CUE(70, 316, 10, 40);
  EM02_CUE(71, 384, 10, 34);
  EM02_CUE(72, 388, 10, 40);
  goto events_done;

  KIT_LABEL(0x09d26d50);
  EM02_CUE(73, 30, 10, 34);
  EM02_CUE(74, 34, 10, 40);
  if (sustained_window(49)) {
    EM02_CUE_SUSTAINED(75, 100, 154, 10, 34, kind_falloff());
  } else {
    EM02_CUE(76, 100, 10, 34);
  }
  if (sustained_window(51)) {
    EM02_CUE_SUSTAINED(77, 104, 154, 10, 40, kind_falloff());
  } else {
    EM02_CUE(78, 104, 10, 40);
  }
  EM02_CUE(79, 46, 24, 17);
  goto events_done;

  KIT_LABEL(0x09d26ebc);
  EM02_CUE(80, 4, 89, 52);
  EM02_CUE(81, 28, 10, 34);
  EM02_CUE(82, 32, 10, 40);
  EM02_CUE(83, 90, 12, 34);
  EM02_CUE(84, 94, 12, 40);
  EM02_CUE(85, 140, 12, 34);
  EM02_CUE(86, 144, 12, 40);
  EM02_CUE(87, 46, 26, 17);
  goto events_done;

  KIT_LABEL(0x09d26f64);
  EM02_CUE(88, 20, 70, 52);
  EM02_CUE(89, 122, 75, 52);
  EM02_CUE(90, 16, 3, 5);
  EM02_CUE(91, 20, 5, 9);
  EM02_CUE(92, 26, 8, 0);
  EM02_CUE(93, 44, 10, 24);
  EM02_CUE(94, 44, 6, 29);
  EM02_CUE(95, 142, 2, 29);
  EM02_CUE(96, 154, 4, 5);
  EM02_CUE(97, 182, 3, 24);
  EM02_CUE(98, 16, 13, 34);
  EM02_CUE(99, 20, 13, 40);
  EM02_CUE(100, 46, 10, 34);
  EM02_CUE(101, 50, 10, 40);
  EM02_CUE(102, 108, 13, 34);
  EM02_CUE(103, 112, 13, 40);
  goto events_done;

  KIT_LABEL(0x09d270ac);
  EM02_CUE(104, 20, 71, 52);
  EM02_CUE(105, 86, 72, 52);
  EM02_CUE(106, 94, 27, 52);
  EM02_CUE(107, 176, 33, 52);
  EM02_CUE(108, 4, 23, 0);
  EM02_CUE(109, 96, 26, 17);
  goto events_done;

  KIT_LABEL(0x09d2712c);
  EM02_CUE(110, 4, 71, 52);
  EM02_CUE(111, 88, 72, 52);
  EM02_CUE(112, 94, 27, 52);
  EM02_CUE(113, 176, 33, 52);
  EM02_CUE(114, 4, 23, 0);
  EM02_CUE(115, 96, 26, 17);
  goto events_done;

  KIT_LABEL(0x09d271ac);
  EM02_CUE(116, 82, 75, 52);
  EM02_CUE(117, 4, 15, 11);
  EM02_CUE(118, 180, 15, 11);
  EM02_CUE(119, 30, 28, 52);
  EM02_CUE(120, 238, 42, 52);
  EM02_CUE(121, 86, 25, 51);
  EM02_CUE(122, 44, 1, 9);
  EM02_CUE(123, 94, 1, 5);
  EM02_CUE(124, 250, 1, 5);
  EM02_CUE(125, 300, 1, 5);
  goto events_done;

  KIT_LABEL(0x09d2727c);
  EM02_CUE(126, 20, 72, 52);
  EM02_CUE(127, 20, 27, 52);
  EM02_CUE(128, 12, 12, 34);
  EM02_CUE(129, 16, 12, 40);
  EM02_CUE(130, 92, 12, 34);
  EM02_CUE(131, 966, 12, 40);
  goto events_done;

  KIT_LABEL(0x09d272fc);
  EM02_CUE(132, 32, 74, 52);
  EM02_CUE(133, 148, 33, 52);
  EM02_CUE(134, 18, 4, 5);
  EM02_CUE(135, 144, 4, 5);
  EM02_CUE(136, 44, 26, 29);
  EM02_CUE(137, 22, 15, 11);
  EM02_CUE(138, 80, 15, 11);
  goto events_done;

  KIT_LABEL(0x09d27390);
  EM02_CUE(139, 108, 70, 52);
  EM02_CUE(140, 4, 28, 52);
  EM02_CUE(141, 50, 29, 52);
  EM02_CUE(142, 56, 26, 51);
  EM02_CUE(143, 14, 1, 5);
  EM02_CUE(144, 172, 4, 5);
  EM02_CUE(145, 4, 17, 17);
  EM02_CUE(146, 62, 17, 17);
  EM02_CUE(147, 142, 17, 17);
  goto events_done;

  KIT_LABEL(0x09d2744c);
  EM02_CUE(148, 4, 76, 52);
  EM02_CUE(149, 170, 78, 52);
  EM02_CUE(150, 88, 41, 52);
  EM02_CUE(151, 10, 23, 0);
  EM02_CUE(152, 16, 1, 9);
  EM02_CUE(153, 184, 4, 9);
  EM02_CUE(154, 206, 4, 5);
  EM02_CUE(155, 20, 17, 11);
  EM02_CUE(156, 134, 15, 11);
  EM02_CUE(157, 18, 9, 34);
  EM02_CUE(158, 22, 9, 40);
  EM02_CUE(159, 122, 9, 34);
  EM02_CUE(160, 126, 9, 40);
  goto events_done;

  KIT_LABEL(0x09d27558);
  EM02_CUE(161, 4, 79, 52);
  EM02_CUE(162, 100, 80, 52);
  EM02_CUE(163, 26, 1, 9);
  EM02_CUE(164, 54, 1, 5);
  EM02_CUE(165, 196, 1, 9);
  EM02_CUE(166, 226, 1, 5);
  EM02_CUE(167, 72, 6, 24);
  EM02_CUE(168, 10, 23, 0);
  EM02_CUE(169, 32, 9, 34);
  EM02_CUE(170, 36, 9, 40);
  EM02_CUE(171, 160, 15, 11);
  goto events_done;

  KIT_LABEL(0x09d2763c);
  EM02_CUE(172, 4, 79, 52);
  EM02_CUE(173, 194, 78, 52);
  EM02_CUE(174, 120, 41, 52);
  EM02_CUE(175, 22, 20, 9);
  EM02_CUE(176, 30, 3, 5);
  EM02_CUE(177, 56, 3, 24);
  EM02_CUE(178, 60, 6, 24);
  EM02_CUE(179, 32, 9, 34);
  EM02_CUE(180, 36, 9, 40);
  EM02_CUE(181, 74, 16, 11);
  EM02_CUE(182, 20, 15, 11);
  EM02_CUE(183, 70, 24, 17);
  EM02_CUE(184, 168, 1, 9);
  EM02_CUE(185, 156, 24, 17);
  EM02_CUE(186, 262, 0, 5);
  goto events_done;

  KIT_LABEL(0x09d27770);
  EM02_CUE(187, 4, 79, 52);
  EM02_CUE(188, 194, 78, 52);
  EM02_CUE(189, 120, 41, 52);
  EM02_CUE(190, 30, 6, 9);
  EM02_CUE(191, 34, 20, 5);
  EM02_CUE(192, 162, 1, 5);
  EM02_CUE(193, 64, 3, 24);
  EM02_CUE(194, 66, 6, 24);
  EM02_CUE(195, 26, 9, 34);
  EM02_CUE(196, 30, 9, 40);
  EM02_CUE(197, 4, 16, 11);
  EM02_CUE(198, 70, 15, 11);
  EM02_CUE(199, 26, 26, 17);
  EM02_CUE(200, 64, 24, 11);
  EM02_CUE(201, 248, 0, 5);
  goto events_done;

  KIT_LABEL(0x09d278a4);
  EM02_CUE(202, 4, 73, 52);
  EM02_CUE(203, 112, 53, 52);
  EM02_CUE(204, 406, 53, 52);
  EM02_CUE(205, 640, 41, 52);
  EM02_CUE(206, 18, 3, 9);
  EM02_CUE(207, 130, 1, 5);
  EM02_CUE(208, 274, 18, 9);
  EM02_CUE(209, 310, 6, 0);
  EM02_CUE(210, 92, 10, 34);
  EM02_CUE(211, 88, 10, 40);
  EM02_CUE(212, 234, 10, 34);
  EM02_CUE(213, 238, 10, 40);
  EM02_CUE(214, 418, 25, 0);
  EM02_CUE(215, 408, 22, 0);
  EM02_CUE(216, 88, 26, 17);
  EM02_CUE(217, 216, 17, 11);
  EM02_CUE(218, 230, 26, 17);
  EM02_CUE(219, 596, 17, 11);
  goto events_done;

  KIT_LABEL(0x09d27a14);
  EM02_CUE(220, 4, 76, 52);
  EM02_CUE(221, 4, 14, 34);
  EM02_CUE(222, 8, 14, 40);
  EM02_CUE(223, 4, 24, 17);
  goto events_done;

  KIT_LABEL(0x09d27a6c);
  EM02_CUE(224, 14, 83, 52);
  EM02_CUE(225, 14, 8, 0);
  EM02_CUE(226, 52, 6, 51);
  EM02_CUE(227, 120, 2, 24);
  EM02_CUE(228, 134, 2, 29);
  EM02_CUE(229, 280, 4, 5);
  EM02_CUE(230, 220, 4, 9);
  EM02_CUE(231, 166, 21, 0);
  EM02_CUE(232, 138, 33, 52);
  EM02_CUE(233, 204, 2, 24);
  goto events_done;

  KIT_LABEL(0x09d27b3c);
  EM02_CUE(234, 4, 73, 52);
  EM02_CUE(235, 296, 86, 52);
  EM02_CUE(236, 82, 47, 52);
  EM02_CUE(237, 172, 48, 52);
  EM02_CUE(238, 36, 3, 29);
  EM02_CUE(239, 36, 7, 24);
  EM02_CUE(240, 56, 6, 51);
  EM02_CUE(241, 134, 22, 0);
  EM02_CUE(242, 4, 17, 11);
  EM02_CUE(243, 24, 26, 17);
  EM02_CUE(244, 96, 24, 17);
  EM02_CUE(245, 142, 26, 17);
  EM02_CUE(246, 312, 24, 17);
  goto events_done;

  KIT_LABEL(0x09d27c48);
  if (steps::kind_of(monster()) == KIND_36 && steps::group_of(monster()) == EVENT_GROUP) {
    EM02_CUE_DIRECT(247, 4, 80, 52);
    goto events_done;
  }
  EM02_CUE(248, 4, 80, 52);
  EM02_CUE(249, 140, 90, 52);
  EM02_CUE(250, 302, 89, 52);
  EM02_CUE(251, 4, 21, 0);
  EM02_CUE(252, 140, 23, 0);
  EM02_CUE(253, 220, 3, 29);
  EM02_CUE(254, 220, 6, 24);
  goto events_done;

  KIT_LABEL(0x09d27d18);
  EM02_CUE(255, 4, 80, 52);
  EM02_CUE(256, 120, 53, 52);
  EM02_CUE(257, 354, 50, 52);
  EM02_CUE(258, 354, 43, 52);
  EM02_CUE(259, 430, 53, 52);
  EM02_CUE(260, 4, 21, 0);
  EM02_CUE(261, 80, 24, 17);
  EM02_CUE(262, 318, 15, 11);
  goto events_done;

  KIT_LABEL(0x09d27dc0);
  EM02_CUE(263, 8, 91, 52);
  EM02_CUE(264, 186, 33, 52);
  EM02_CUE(265, 22, 9, 34);
  EM02_CUE(266, 26, 9, 40);
  goto events_done;

  KIT_LABEL(0x09d27e18);
  EM02_CUE(267, 4, 31, 52);
  EM02_CUE(268, 28, 10, 34);
  EM02_CUE(269, 32, 10, 40);
  EM02_CUE(270, 106, 10, 34);
  EM02_CUE(271, 110, 10, 40);
  goto events_done;

  KIT_LABEL(0x09d27e84);
  EM02_CUE_SUSTAINED(272, 4, 200, 85, 52, FIXED_FALLOFF);
  EM02_CUE_SUSTAINED(273, 4, 200, 45, 52, FIXED_FALLOFF);
  EM02_CUE(274, 62, 12, 34);
  EM02_CUE(275, 66, 12, 40);
  EM02_CUE(276, 4, 15, 17);
  EM02_CUE(277, 120, 17, 17);
  EM02_CUE(278, 4, 24, 11);
  EM02_CUE(279, 52, 24, 11);
  goto events_done;

  KIT_LABEL(0x09d27f44);
  EM02_CUE(280, 4, 71, 52);
  EM02_CUE(281, 80, 72, 52);
  EM02_CUE(282, 94, 27, 52);
  EM02_CUE(283, 130, 33, 52);
  EM02_CUE(284, 156, 30, 52);
  EM02_CUE(285, 56, 10, 34);
  EM02_CUE(286, 60, 10, 40);
  EM02_CUE(287, 122, 12, 34);
  EM02_CUE(288, 126, 12, 40);
  EM02_CUE(289, 180, 12, 34);
  EM02_CUE(290, 186, 12, 40);
  EM02_CUE(291, 244, 12, 34);
  EM02_CUE(292, 148, 12, 40);
  EM02_CUE(293, 62, 7, 5);
  EM02_CUE(294, 4, 23, 0);
  EM02_CUE(295, 4, 15, 17);
  EM02_CUE(296, 76, 26, 17);
  goto events_done;

  KIT_LABEL(0x09d280a0);
  EM02_CUE(297, 4, 90, 52);
  EM02_CUE(298, 150, 80, 52);
  EM02_CUE(299, 320, 51, 52);
  EM02_CUE(300, 420, 52, 52);
  EM02_CUE(301, 4, 23, 0);
  EM02_CUE(302, 248, 6, 29);
  EM02_CUE(303, 266, 8, 51);
  EM02_CUE(304, 234, 25, 51);
  goto events_done;

  KIT_LABEL(0x09d28148);
  EM02_CUE(305, 18, 14, 34);
  EM02_CUE(306, 22, 14, 40);
  EM02_CUE(307, 70, 12, 34);
  EM02_CUE(308, 74, 12, 40);
  EM02_CUE(309, 22, 5, 9);
  goto events_done;

  KIT_LABEL(0x09d281b4);
  EM02_CUE(310, 4, 63, 51);
  EM02_CUE(311, 4, 64, 40);
  EM02_CUE(312, 8, 64, 34);
  EM02_CUE(313, 4, 34, 51);
  EM02_CUE(314, 38, 12, 34);
  EM02_CUE(315, 40, 12, 40);
  EM02_CUE(316, 78, 10, 34);
  EM02_CUE(317, 82, 10, 40);
  EM02_CUE(318, 158, 9, 34);
  EM02_CUE(319, 162, 9, 40);
  EM02_CUE(320, 44, 32, 52);
  EM02_CUE(321, 36, 18, 5);
  EM02_CUE(322, 62, 5, 9);
  EM02_CUE(323, 158, 1, 9);
  EM02_CUE(324, 84, 6, 0);
  goto events_done;

  KIT_LABEL(0x09d282e8);
  EM02_CUE(325, 16, 73, 52);
  EM02_CUE(326, 24, 14, 34);
  EM02_CUE(327, 28, 14, 40);
  EM02_CUE(328, 4, 63, 51);
  EM02_CUE(329, 4, 64, 40);
  EM02_CUE(330, 8, 64, 34);
  goto events_done;

  KIT_LABEL(0x09d28368);
  EM02_CUE(331, 4, 63, 51);
  EM02_CUE(332, 4, 64, 40);
  EM02_CUE(333, 8, 64, 34);
  EM02_CUE(334, 34, 65, 51);
  EM02_CUE(335, 34, 64, 40);
  EM02_CUE(336, 38, 64, 34);
  goto events_done;

  KIT_LABEL(0x09d283e8);
  EM02_CUE(337, 4, 63, 51);
  EM02_CUE(338, 4, 64, 40);
  EM02_CUE(339, 8, 64, 34);
  EM02_CUE(340, 4, 34, 51);
  goto events_done;

  KIT_LABEL(0x09d28440);
  EM02_CUE(341, 4, 63, 51);
  EM02_CUE(342, 4, 64, 40);
  EM02_CUE(343, 8, 64, 34);
  EM02_CUE(344, 34, 65, 51);
  EM02_CUE(345, 34, 64, 40);
  EM02_CUE(346, 38, 64, 34);
  goto events_done;

  KIT_LABEL(0x09d284c0);
  EM02_CUE(347, 32, 74, 52);
  EM02_CUE(348, 148, 33, 52);
  EM02_CUE(349, 18, 4, 9);
  EM02_CUE(350, 144, 4, 9);
  EM02_CUE(351, 44, 26, 24);
  EM02_CUE(352, 22, 15, 11);
  EM02_CUE(353, 80, 15, 11);
  goto events_done;

events_done:
  KIT_LABEL(0x09d2854c);  // em02_epilogue_16
  kit::restore(R_RA, 12);
  KIT_LABEL(0x09d28550);  // ra reloaded
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em02
