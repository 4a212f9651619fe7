// The em58 monster's motion sounds: the dispatcher that runs the sound-cue timeline of the motion
// layer 0 plays, and the fifty timelines, each a fixed list of cues (a sound at a joint when the
// motion passes a frame, some with a sound drawn from two by weight), ending in its epilogue.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/em58_monster.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;

namespace {

constexpr u32 FIRST_TIMED_MOTION = 1001;
constexpr u32 TIMED_MOTIONS = 67;
constexpr u32 SOUND_BANK_KIND = 2;

}  // namespace

// The registers of a cue: the actor (s1), the frame, the sound and the joint.
#define EM58_CUE_ARGS(F, S, J)      \
  reg(R_A0) = reg(R_S1);            \
  reg(R_A1) = static_cast<u32>(F);  \
  reg(R_A2) = static_cast<u32>(S);  \
  reg(R_A3) = static_cast<u32>(J)
// A cue: sound S at joint J when the motion passes frame F; with X, X in place of the kind's value.
#define EM58_CUE(N, F, S, J) \
  EM58_CUE_ARGS(F, S, J);    \
  KIT_CALL_NOADDR(N, game_task::actor_motion_frame_sound);
#define EM58_CUE_X(N, F, S, J, X)     \
  EM58_CUE_ARGS(F, S, J);             \
  reg(R_T0) = static_cast<u32>(X);    \
  KIT_CALL_NOADDR(N, game_task::actor_motion_frame_sound_ex);
// The pick of a cue's sound: A with weight a, B with weight b (in eighths); the sound in v0.
#define EM58_PICK(N, A, WA, B, WB)              \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);  \
  reg(R_A1) = static_cast<u32>(A);              \
  reg(R_A2) = static_cast<u32>(WA);             \
  reg(R_A3) = static_cast<u32>(B);              \
  reg(R_T0) = static_cast<u32>(WB);             \
  KIT_CALL_NOADDR(N, eboot::random_pick_two_weighted);

// 0x09d21b58 em58_motion_sound_dispatch: a0 = monster; notes the layer-0 motion, refreshes the
// sound word in the current area, and runs the timeline of motions 1001 to 1067 through the motion
// table. 16-byte frame: s0 = monster + 1936 at +4, s1 = monster at +8, ra at +12, which the
// timelines run inside (the actor in s1); 0x09d258d8 is their epilogue (0x09d258dc its release).
KIT_ENTRIES(em58_motion_sound_dispatch, inner(0x09d21b80), inner(0x09d21b88), inner(0x09d21bac), inner(0x09d21bb4),
            inner(0x09d21be0), inner(0x09d21e68), inner(0x09d21f8c), inner(0x09d220e0),
            inner(0x09d2213c), inner(0x09d2234c), inner(0x09d22480), inner(0x09d225a0),
            inner(0x09d22694), inner(0x09d227d0), inner(0x09d22860), inner(0x09d22ad4),
            inner(0x09d22c74), inner(0x09d22da4), inner(0x09d22e34), inner(0x09d22f04),
            inner(0x09d22fb4), inner(0x09d23064), inner(0x09d231a8), inner(0x09d23310),
            inner(0x09d23478), inner(0x09d235b4), inner(0x09d236f0), inner(0x09d2392c),
            inner(0x09d23b68), inner(0x09d23cc0), inner(0x09d23e48), inner(0x09d23f6c),
            inner(0x09d23fc4), inner(0x09d240bc), inner(0x09d241ac), inner(0x09d242cc),
            inner(0x09d243d8), inner(0x09d24494), inner(0x09d24610), inner(0x09d24738),
            inner(0x09d24790), inner(0x09d24844), inner(0x09d24968), inner(0x09d24a70),
            inner(0x09d24b7c), inner(0x09d24d54), inner(0x09d24ebc), inner(0x09d24f6c),
            inner(0x09d250c4), inner(0x09d25224), inner(0x09d25490), inner(0x09d255a0),
            inner(0x09d256b0), inner(0x09d2579c), inner(0x09d258d8), inner(0x09d258dc));
KIT_BODY(em58_motion_sound_dispatch) {
  KIT_BEGIN(em58_motion_sound_dispatch);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 8);
  kit::save(R_S0, 4);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM58_MONSTER_STATE);
  if (kit::sext16(psp_load_u16(reg(R_S1) + EM58_MONSTER_LAST_MOTION)) != psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID)) {
    psp_store_u16(reg(R_S1) + EM58_MONSTER_LAST_MOTION, psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID));
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL(0x09d21b78, eboot::actor_id666_matches_record);
  reg(R_V0) &= 0xFF;
  KIT_LABEL(0x09d21b88);  // in the current area: the sound word from the actor's area
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA);
    reg(R_A2) = SOUND_BANK_KIND;
    KIT_CALL(0x09d21ba4, eboot::sound_group_byte_get);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0));
  }
  KIT_LABEL(0x09d21bb4);  // the timeline of the motion
  reg(R_V1) = kit::sub(kit::sext16(psp_load_u16(reg(R_S1) + EM58_MONSTER_LAST_MOTION)), FIRST_TIMED_MOTION);
  if (reg(R_V1) < TIMED_MOTIONS) {
    reg(R_A0) = EM58_MOTION_TIMELINES;
    KIT_JUMP(psp_load_u32(EM58_MOTION_TIMELINES + 4 * reg(R_V1)));
  }
  kit::restore(R_RA, 12);
  goto release;
  // The timelines, in the overlay's order; the last one's last call returns into the epilogue.
  KIT_LABEL(0x09d21be0);
  EM58_PICK(100, 13, 4, 15, 4)
  EM58_CUE(101, 90, reg(R_V0), 3)
  EM58_PICK(102, 101, 4, 102, 4)
  EM58_CUE_X(103, 8, reg(R_V0), 3, 4)
  EM58_PICK(104, 101, 4, 103, 4)
  EM58_CUE_X(105, 112, reg(R_V0), 3, 4)
  EM58_PICK(106, 101, 4, 102, 4)
  EM58_CUE_X(107, 216, reg(R_V0), 3, 4)
  EM58_PICK(108, 101, 4, 103, 4)
  EM58_CUE_X(109, 320, reg(R_V0), 3, 4)
  EM58_PICK(110, 3, 5, 4, 3)
  EM58_CUE(111, 12, reg(R_V0), 7)
  EM58_PICK(112, 4, 3, 5, 5)
  EM58_CUE(113, 16, reg(R_V0), 11)
  EM58_PICK(114, 3, 5, 4, 3)
  EM58_CUE(115, 116, reg(R_V0), 7)
  EM58_PICK(116, 4, 3, 5, 5)
  EM58_CUE(117, 120, reg(R_V0), 11)
  EM58_PICK(118, 3, 5, 4, 3)
  EM58_CUE(119, 220, reg(R_V0), 7)
  EM58_PICK(120, 4, 3, 5, 5)
  EM58_CUE(121, 224, reg(R_V0), 11)
  EM58_PICK(122, 3, 5, 4, 3)
  EM58_CUE(123, 324, reg(R_V0), 7)
  EM58_PICK(124, 4, 3, 5, 5)
  EM58_CUE(125, 328, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d21e68);
  EM58_CUE(126, 96, 76, 36)
  EM58_PICK(127, 13, 4, 15, 4)
  EM58_CUE(128, 6, reg(R_V0), 3)
  EM58_CUE_X(129, 6, 101, 3, 4)
  EM58_CUE_X(130, 158, 103, 3, 4)
  EM58_CUE_X(131, 92, 102, 3, 4)
  EM58_PICK(132, 3, 5, 4, 3)
  EM58_CUE(133, 98, reg(R_V0), 7)
  EM58_PICK(134, 4, 3, 5, 5)
  EM58_CUE(135, 104, reg(R_V0), 11)
  EM58_PICK(136, 13, 4, 15, 4)
  EM58_CUE(137, 92, reg(R_V0), 3)
  goto epilogue;
  KIT_LABEL(0x09d21f8c);
  EM58_CUE(138, 96, 76, 36)
  EM58_PICK(139, 13, 4, 15, 4)
  EM58_CUE(140, 6, reg(R_V0), 3)
  EM58_CUE_X(141, 6, 101, 3, 4)
  EM58_CUE_X(142, 158, 103, 3, 4)
  EM58_CUE_X(143, 92, 102, 3, 4)
  EM58_PICK(144, 3, 5, 4, 3)
  EM58_CUE(145, 98, reg(R_V0), 7)
  EM58_PICK(146, 13, 4, 15, 4)
  EM58_CUE(147, 92, reg(R_V0), 3)
  EM58_PICK(148, 4, 3, 5, 5)
  EM58_CUE(149, 136, reg(R_V0), 11)
  EM58_PICK(150, 4, 3, 5, 5)
  EM58_CUE(151, 248, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d220e0);
  EM58_CUE(152, 6, 83, 36)
  EM58_CUE(153, 68, 44, 3)
  EM58_CUE(154, 6, 11, 3)
  EM58_CUE_X(155, 12, 103, 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d2213c);
  EM58_CUE_X(156, 12, 103, 3, 4)
  EM58_CUE_X(157, 104, 102, 3, 4)
  EM58_CUE_X(158, 106, 45, 16, 4)
  EM58_PICK(159, 12, 4, 14, 4)
  EM58_CUE(160, 4, reg(R_V0), 23)
  EM58_PICK(161, 12, 4, 14, 4)
  EM58_CUE(162, 22, reg(R_V0), 29)
  EM58_CUE(163, 30, 18, 26)
  EM58_CUE(164, 36, 19, 32)
  EM58_PICK(165, 12, 4, 14, 4)
  EM58_CUE(166, 18, reg(R_V0), 8)
  EM58_CUE(167, 46, 19, 10)
  EM58_CUE(168, 36, 21, 15)
  EM58_PICK(169, 12, 4, 14, 4)
  EM58_CUE(170, 104, reg(R_V0), 23)
  EM58_PICK(171, 12, 4, 14, 4)
  EM58_CUE(172, 122, reg(R_V0), 29)
  EM58_CUE(173, 130, 18, 26)
  EM58_CUE(174, 136, 19, 32)
  EM58_PICK(175, 12, 4, 14, 4)
  EM58_CUE(176, 118, reg(R_V0), 8)
  EM58_CUE(177, 146, 19, 10)
  EM58_CUE(178, 136, 21, 15)
  goto epilogue;
  KIT_LABEL(0x09d2234c);
  EM58_CUE(179, 6, 76, 36)
  EM58_CUE(180, 12, 40, 36)
  EM58_CUE(181, 48, 17, 3)
  EM58_PICK(182, 3, 5, 4, 3)
  EM58_CUE(183, 8, reg(R_V0), 7)
  EM58_PICK(184, 4, 3, 5, 5)
  EM58_CUE(185, 12, reg(R_V0), 11)
  EM58_PICK(186, 3, 5, 4, 3)
  EM58_CUE(187, 112, reg(R_V0), 7)
  EM58_PICK(188, 4, 3, 5, 5)
  EM58_CUE(189, 116, reg(R_V0), 11)
  EM58_CUE_X(190, 50, 102, 3, 4)
  EM58_CUE_X(191, 148, 101, 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d22480);
  EM58_CUE(192, 4, 81, 36)
  EM58_PICK(193, 12, 4, 14, 4)
  EM58_CUE(194, 4, reg(R_V0), 26)
  EM58_PICK(195, 12, 4, 14, 4)
  EM58_CUE(196, 8, reg(R_V0), 32)
  EM58_PICK(197, 12, 4, 14, 4)
  EM58_CUE(198, 34, reg(R_V0), 10)
  EM58_PICK(199, 12, 4, 14, 4)
  EM58_CUE(200, 38, reg(R_V0), 15)
  EM58_CUE_X(201, 12, 101, 3, 4)
  EM58_CUE_X(202, 82, 101, 3, 4)
  EM58_CUE(203, 84, 10, 3)
  goto epilogue;
  KIT_LABEL(0x09d225a0);
  EM58_CUE(204, 76, 75, 36)
  EM58_CUE_X(205, 34, 68, 3, 4)
  EM58_CUE_X(206, 38, 6, 3, 4)
  EM58_CUE_X(207, 34, 69, 3, 4)
  EM58_PICK(208, 12, 4, 14, 4)
  EM58_CUE(209, 172, reg(R_V0), 23)
  EM58_PICK(210, 13, 4, 15, 4)
  EM58_CUE(211, 184, reg(R_V0), 29)
  EM58_PICK(212, 12, 4, 14, 4)
  EM58_CUE(213, 230, reg(R_V0), 8)
  goto epilogue;
  KIT_LABEL(0x09d22694);
  EM58_CUE(214, 6, 76, 36)
  EM58_CUE(215, 4, 22, 26)
  EM58_CUE(216, 8, 22, 32)
  EM58_CUE(217, 4, 22, 10)
  EM58_CUE(218, 8, 22, 15)
  EM58_CUE_X(219, 18, 9, 10, 4)
  EM58_CUE_X(220, 22, 9, 15, 4)
  EM58_CUE(221, 18, 19, 42)
  EM58_CUE(222, 22, 20, 47)
  EM58_CUE_X(223, 66, 103, 3, 4)
  EM58_PICK(224, 3, 5, 4, 3)
  EM58_CUE(225, 68, reg(R_V0), 7)
  EM58_PICK(226, 4, 3, 5, 5)
  EM58_CUE(227, 72, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d227d0);
  EM58_CUE(228, 4, 88, 36)
  EM58_CUE(229, 6, 11, 3)
  EM58_PICK(230, 3, 5, 4, 3)
  EM58_CUE(231, 8, reg(R_V0), 7)
  EM58_PICK(232, 4, 3, 5, 5)
  EM58_CUE(233, 12, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d22860);
  EM58_CUE(234, 4, 70, 36)
  EM58_CUE(235, 180, 88, 36)
  EM58_CUE(236, 188, 40, 36)
  EM58_CUE_X(237, 180, 102, 3, 4)
  EM58_PICK(238, 12, 4, 14, 4)
  EM58_CUE(239, 14, reg(R_V0), 26)
  EM58_PICK(240, 12, 4, 14, 4)
  EM58_CUE(241, 38, reg(R_V0), 32)
  EM58_CUE(242, 210, 10, 29)
  EM58_CUE(243, 260, 19, 32)
  EM58_PICK(244, 12, 4, 14, 4)
  EM58_CUE(245, 242, reg(R_V0), 26)
  EM58_CUE(246, 60, 19, 42)
  EM58_CUE(247, 88, 20, 47)
  EM58_PICK(248, 3, 5, 4, 3)
  EM58_CUE(249, 132, reg(R_V0), 7)
  EM58_PICK(250, 4, 3, 5, 5)
  EM58_CUE(251, 136, reg(R_V0), 11)
  EM58_PICK(252, 3, 5, 4, 3)
  EM58_CUE(253, 244, reg(R_V0), 7)
  EM58_PICK(254, 4, 3, 5, 5)
  EM58_CUE(255, 248, reg(R_V0), 11)
  EM58_PICK(256, 13, 4, 15, 4)
  EM58_CUE(257, 220, reg(R_V0), 10)
  EM58_PICK(258, 13, 4, 15, 4)
  EM58_CUE(259, 266, reg(R_V0), 15)
  EM58_CUE_X(260, 20, 101, 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d22ad4);
  EM58_CUE(261, 4, 82, 36)
  EM58_PICK(262, 3, 5, 4, 3)
  EM58_CUE(263, 14, reg(R_V0), 7)
  EM58_PICK(264, 4, 3, 5, 5)
  EM58_CUE(265, 18, reg(R_V0), 11)
  EM58_CUE(266, 4, 18, 26)
  EM58_PICK(267, 13, 4, 15, 4)
  EM58_CUE(268, 4, reg(R_V0), 23)
  EM58_CUE(269, 68, 19, 26)
  EM58_PICK(270, 13, 4, 15, 4)
  EM58_CUE(271, 12, reg(R_V0), 29)
  EM58_CUE(272, 98, 21, 32)
  EM58_PICK(273, 13, 4, 15, 4)
  EM58_CUE(274, 22, reg(R_V0), 13)
  EM58_CUE(275, 86, 19, 15)
  EM58_PICK(276, 13, 4, 15, 4)
  EM58_CUE(277, 18, reg(R_V0), 8)
  EM58_CUE(278, 96, 20, 10)
  goto epilogue;
  KIT_LABEL(0x09d22c74);
  EM58_PICK(279, 3, 5, 4, 3)
  EM58_CUE(280, 12, reg(R_V0), 7)
  EM58_PICK(281, 4, 3, 5, 5)
  EM58_CUE(282, 16, reg(R_V0), 11)
  EM58_PICK(283, 3, 5, 4, 3)
  EM58_CUE(284, 116, reg(R_V0), 7)
  EM58_PICK(285, 4, 3, 5, 5)
  EM58_CUE(286, 120, reg(R_V0), 11)
  EM58_PICK(287, 101, 4, 102, 4)
  EM58_CUE_X(288, 8, reg(R_V0), 3, 4)
  EM58_PICK(289, 101, 4, 103, 4)
  EM58_CUE_X(290, 112, reg(R_V0), 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d22da4);
  EM58_CUE(291, 12, 82, 36)
  EM58_PICK(292, 0, 5, 1, 3)
  EM58_CUE(293, 4, reg(R_V0), 7)
  EM58_PICK(294, 1, 3, 2, 5)
  EM58_CUE(295, 8, reg(R_V0), 11)
  EM58_CUE(296, 6, 17, 36)
  goto epilogue;
  KIT_LABEL(0x09d22e34);
  EM58_CUE(297, 52, 76, 36)
  EM58_CUE(298, 72, 6, 3)
  EM58_PICK(299, 3, 5, 4, 3)
  EM58_CUE(300, 166, reg(R_V0), 7)
  EM58_PICK(301, 4, 3, 5, 5)
  EM58_CUE(302, 170, reg(R_V0), 11)
  EM58_CUE(303, 6, 10, 3)
  EM58_CUE(304, 72, 16, 3)
  EM58_CUE_X(305, 142, 103, 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d22f04);
  EM58_PICK(306, 101, 4, 102, 4)
  EM58_CUE_X(307, 18, reg(R_V0), 3, 4)
  EM58_CUE(308, 18, 70, 36)
  EM58_PICK(309, 3, 5, 4, 3)
  EM58_CUE(310, 24, reg(R_V0), 7)
  EM58_PICK(311, 4, 3, 5, 5)
  EM58_CUE(312, 28, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d22fb4);
  EM58_PICK(313, 101, 4, 102, 4)
  EM58_CUE_X(314, 4, reg(R_V0), 3, 4)
  EM58_CUE(315, 18, 70, 36)
  EM58_PICK(316, 3, 5, 4, 3)
  EM58_CUE(317, 4, reg(R_V0), 7)
  EM58_PICK(318, 4, 3, 5, 5)
  EM58_CUE(319, 8, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d23064);
  EM58_CUE(320, 4, 71, 36)
  EM58_PICK(321, 13, 4, 15, 4)
  EM58_CUE(322, 50, reg(R_V0), 26)
  EM58_PICK(323, 13, 4, 15, 4)
  EM58_CUE(324, 68, reg(R_V0), 32)
  EM58_PICK(325, 101, 4, 101, 4)
  EM58_CUE_X(326, 4, reg(R_V0), 3, 4)
  EM58_PICK(327, 103, 4, 102, 4)
  EM58_CUE_X(328, 92, reg(R_V0), 3, 4)
  EM58_PICK(329, 3, 5, 4, 3)
  EM58_CUE(330, 52, reg(R_V0), 7)
  EM58_PICK(331, 4, 3, 5, 5)
  EM58_CUE(332, 56, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d231a8);
  EM58_CUE_X(333, 4, 72, 36, 4)
  EM58_CUE(334, 4, 10, 29)
  EM58_CUE(335, 64, 21, 32)
  EM58_CUE_X(336, 68, 7, 32, 4)
  EM58_CUE(337, 98, 12, 23)
  EM58_CUE(338, 156, 21, 26)
  EM58_CUE_X(339, 172, 7, 32, 4)
  EM58_PICK(340, 0, 5, 1, 3)
  EM58_CUE(341, 212, reg(R_V0), 7)
  EM58_PICK(342, 1, 3, 2, 5)
  EM58_CUE(343, 216, reg(R_V0), 11)
  EM58_PICK(344, 101, 4, 102, 4)
  EM58_CUE_X(345, 122, reg(R_V0), 3, 4)
  EM58_PICK(346, 101, 4, 102, 4)
  EM58_CUE_X(347, 222, reg(R_V0), 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d23310);
  EM58_CUE_X(348, 4, 72, 36, 4)
  EM58_CUE(349, 6, 10, 23)
  EM58_CUE(350, 64, 21, 26)
  EM58_CUE_X(351, 68, 7, 32, 4)
  EM58_CUE(352, 98, 12, 29)
  EM58_CUE(353, 156, 21, 32)
  EM58_CUE_X(354, 172, 7, 32, 4)
  EM58_PICK(355, 0, 5, 1, 3)
  EM58_CUE(356, 212, reg(R_V0), 7)
  EM58_PICK(357, 1, 3, 2, 5)
  EM58_CUE(358, 216, reg(R_V0), 11)
  EM58_PICK(359, 101, 4, 102, 4)
  EM58_CUE_X(360, 122, reg(R_V0), 3, 4)
  EM58_PICK(361, 101, 4, 102, 4)
  EM58_CUE_X(362, 222, reg(R_V0), 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d23478);
  EM58_CUE_X(363, 4, 71, 36, 4)
  EM58_CUE(364, 4, 10, 29)
  EM58_CUE_X(365, 108, 6, 32, 4)
  EM58_CUE(366, 104, 21, 32)
  EM58_CUE(367, 200, 15, 32)
  EM58_PICK(368, 0, 5, 1, 3)
  EM58_CUE(369, 230, reg(R_V0), 7)
  EM58_PICK(370, 1, 3, 2, 5)
  EM58_CUE(371, 234, reg(R_V0), 11)
  EM58_PICK(372, 101, 4, 102, 4)
  EM58_CUE_X(373, 180, reg(R_V0), 3, 4)
  EM58_PICK(374, 101, 4, 102, 4)
  EM58_CUE_X(375, 280, reg(R_V0), 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d235b4);
  EM58_CUE_X(376, 4, 71, 36, 4)
  EM58_CUE(377, 4, 10, 23)
  EM58_CUE_X(378, 108, 6, 32, 4)
  EM58_CUE(379, 104, 21, 26)
  EM58_CUE(380, 200, 15, 26)
  EM58_PICK(381, 0, 5, 1, 3)
  EM58_CUE(382, 230, reg(R_V0), 7)
  EM58_PICK(383, 1, 3, 2, 5)
  EM58_CUE(384, 234, reg(R_V0), 11)
  EM58_PICK(385, 101, 4, 102, 4)
  EM58_CUE_X(386, 180, reg(R_V0), 3, 4)
  EM58_PICK(387, 101, 4, 102, 4)
  EM58_CUE_X(388, 280, reg(R_V0), 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d236f0);
  EM58_PICK(389, 13, 4, 15, 4)
  EM58_CUE(390, 4, reg(R_V0), 13)
  EM58_PICK(391, 12, 4, 14, 4)
  EM58_CUE(392, 62, reg(R_V0), 15)
  EM58_CUE(393, 58, 21, 15)
  EM58_CUE(394, 78, 19, 15)
  EM58_PICK(395, 13, 4, 15, 4)
  EM58_CUE(396, 52, reg(R_V0), 8)
  EM58_PICK(397, 12, 4, 14, 4)
  EM58_CUE(398, 132, reg(R_V0), 10)
  EM58_CUE(399, 128, 21, 10)
  EM58_CUE(400, 156, 19, 10)
  EM58_PICK(401, 13, 4, 15, 4)
  EM58_CUE(402, 194, reg(R_V0), 10)
  EM58_PICK(403, 3, 5, 4, 3)
  EM58_CUE(404, 220, reg(R_V0), 7)
  EM58_PICK(405, 4, 3, 5, 5)
  EM58_CUE(406, 224, reg(R_V0), 11)
  EM58_PICK(407, 3, 5, 4, 3)
  EM58_CUE(408, 116, reg(R_V0), 7)
  EM58_PICK(409, 4, 3, 5, 5)
  EM58_CUE(410, 120, reg(R_V0), 11)
  EM58_PICK(411, 101, 4, 102, 4)
  EM58_CUE_X(412, 200, reg(R_V0), 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d2392c);
  EM58_PICK(413, 13, 4, 15, 4)
  EM58_CUE(414, 4, reg(R_V0), 8)
  EM58_PICK(415, 12, 4, 14, 4)
  EM58_CUE(416, 62, reg(R_V0), 10)
  EM58_CUE(417, 58, 21, 10)
  EM58_CUE(418, 78, 19, 10)
  EM58_PICK(419, 13, 4, 15, 4)
  EM58_CUE(420, 52, reg(R_V0), 13)
  EM58_PICK(421, 12, 4, 14, 4)
  EM58_CUE(422, 132, reg(R_V0), 15)
  EM58_CUE(423, 128, 21, 15)
  EM58_CUE(424, 156, 19, 15)
  EM58_PICK(425, 13, 4, 15, 4)
  EM58_CUE(426, 194, reg(R_V0), 15)
  EM58_PICK(427, 3, 5, 4, 3)
  EM58_CUE(428, 220, reg(R_V0), 7)
  EM58_PICK(429, 4, 3, 5, 5)
  EM58_CUE(430, 224, reg(R_V0), 11)
  EM58_PICK(431, 3, 5, 4, 3)
  EM58_CUE(432, 116, reg(R_V0), 7)
  EM58_PICK(433, 4, 3, 5, 5)
  EM58_CUE(434, 120, reg(R_V0), 11)
  EM58_PICK(435, 101, 4, 102, 4)
  EM58_CUE_X(436, 200, reg(R_V0), 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d23b68);
  EM58_CUE_X(437, 22, 71, 36, 4)
  EM58_CUE(438, 122, 72, 36)
  EM58_CUE_X(439, 4, 103, 3, 4)
  EM58_CUE_X(440, 228, 101, 3, 4)
  EM58_CUE(441, 6, 10, 3)
  EM58_CUE(442, 158, 23, 26)
  EM58_CUE(443, 162, 23, 32)
  EM58_CUE(444, 160, 21, 26)
  EM58_CUE(445, 164, 21, 32)
  EM58_PICK(446, 3, 5, 4, 3)
  EM58_CUE(447, 224, reg(R_V0), 7)
  EM58_PICK(448, 4, 3, 5, 5)
  EM58_CUE(449, 226, reg(R_V0), 11)
  EM58_CUE_X(450, 174, 69, 29, 4)
  EM58_CUE_X(451, 184, 7, 23, 4)
  goto epilogue;
  KIT_LABEL(0x09d23cc0);
  EM58_PICK(452, 13, 4, 15, 4)
  EM58_CUE(453, 20, reg(R_V0), 29)
  EM58_PICK(454, 12, 4, 14, 4)
  EM58_CUE(455, 100, reg(R_V0), 32)
  EM58_PICK(456, 13, 4, 15, 4)
  EM58_CUE(457, 90, reg(R_V0), 23)
  EM58_CUE_X(458, 22, 101, 3, 4)
  EM58_CUE_X(459, 122, 101, 3, 4)
  EM58_PICK(460, 3, 5, 4, 3)
  EM58_CUE(461, 4, reg(R_V0), 7)
  EM58_PICK(462, 4, 3, 5, 5)
  EM58_CUE(463, 6, reg(R_V0), 11)
  EM58_PICK(464, 3, 5, 4, 3)
  EM58_CUE(465, 104, reg(R_V0), 7)
  EM58_PICK(466, 4, 3, 5, 5)
  EM58_CUE(467, 106, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d23e48);
  EM58_CUE_X(468, 6, 86, 36, 4)
  EM58_CUE(469, 144, 39, 36)
  EM58_PICK(470, 13, 4, 15, 4)
  EM58_CUE(471, 6, reg(R_V0), 26)
  EM58_PICK(472, 13, 4, 15, 4)
  EM58_CUE(473, 10, reg(R_V0), 32)
  EM58_PICK(474, 13, 4, 15, 4)
  EM58_CUE(475, 20, reg(R_V0), 10)
  EM58_PICK(476, 13, 4, 15, 4)
  EM58_CUE(477, 24, reg(R_V0), 15)
  EM58_CUE_X(478, 40, 103, 3, 4)
  EM58_CUE_X(479, 144, 103, 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d23f6c);
  EM58_CUE(480, 6, 88, 36)
  EM58_CUE(481, 8, 17, 3)
  EM58_CUE(482, 38, 12, 26)
  EM58_CUE(483, 44, 14, 32)
  goto epilogue;
  KIT_LABEL(0x09d23fc4);
  EM58_CUE_X(484, 22, 78, 36, 4)
  EM58_CUE_X(485, 106, 39, 36, 4)
  EM58_CUE_X(486, 260, 40, 36, 4)
  EM58_CUE_X(487, 136, 39, 42, 4)
  EM58_CUE_X(488, 228, 39, 47, 4)
  EM58_CUE_X(489, 284, 39, 42, 4)
  EM58_CUE_X(490, 314, 60, 36, 4)
  EM58_CUE_X(491, 258, 60, 36, 4)
  EM58_CUE_X(492, 238, 62, 36, 4)
  EM58_CUE_X(493, 296, 62, 36, 4)
  goto epilogue;
  KIT_LABEL(0x09d240bc);
  EM58_CUE(494, 6, 88, 36)
  EM58_CUE(495, 8, 17, 3)
  EM58_PICK(496, 3, 5, 4, 3)
  EM58_CUE(497, 4, reg(R_V0), 7)
  EM58_PICK(498, 4, 3, 5, 5)
  EM58_CUE(499, 8, reg(R_V0), 11)
  EM58_PICK(500, 3, 5, 4, 3)
  EM58_CUE(501, 116, reg(R_V0), 7)
  EM58_PICK(502, 4, 3, 5, 5)
  EM58_CUE(503, 120, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d241ac);
  EM58_CUE(504, 4, 77, 36)
  EM58_CUE(505, 58, 20, 47)
  EM58_CUE(506, 62, 22, 42)
  EM58_CUE_X(507, 80, 9, 42, 4)
  EM58_CUE_X(508, 76, 9, 47, 4)
  EM58_CUE_X(509, 80, 69, 42, 4)
  EM58_PICK(510, 102, 4, 103, 4)
  EM58_CUE_X(511, 6, reg(R_V0), 3, 4)
  EM58_PICK(512, 3, 5, 4, 3)
  EM58_CUE(513, 94, reg(R_V0), 7)
  EM58_PICK(514, 4, 3, 5, 5)
  EM58_CUE(515, 98, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d242cc);
  EM58_CUE_X(516, 4, 77, 36, 4)
  EM58_CUE(517, 50, 22, 42)
  EM58_CUE(518, 54, 20, 47)
  EM58_CUE_X(519, 56, 9, 47, 4)
  EM58_CUE_X(520, 56, 69, 42, 4)
  EM58_PICK(521, 102, 4, 103, 4)
  EM58_CUE_X(522, 6, reg(R_V0), 3, 4)
  EM58_PICK(523, 3, 5, 4, 3)
  EM58_CUE(524, 60, reg(R_V0), 7)
  EM58_PICK(525, 4, 3, 5, 5)
  EM58_CUE(526, 60, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d243d8);
  EM58_CUE(527, 18, 9, 42)
  EM58_CUE(528, 20, 8, 47)
  EM58_PICK(529, 3, 5, 4, 3)
  EM58_CUE(530, 102, reg(R_V0), 7)
  EM58_PICK(531, 4, 3, 5, 5)
  EM58_CUE(532, 106, reg(R_V0), 11)
  EM58_CUE_X(533, 16, 101, 3, 4)
  EM58_CUE(534, 18, 10, 3)
  goto epilogue;
  KIT_LABEL(0x09d24494);
  EM58_CUE(535, 4, 76, 36)
  EM58_CUE(536, 130, 70, 36)
  EM58_CUE(537, 4, 11, 3)
  EM58_PICK(538, 13, 4, 15, 4)
  EM58_CUE(539, 108, reg(R_V0), 26)
  EM58_PICK(540, 13, 4, 15, 4)
  EM58_CUE(541, 112, reg(R_V0), 32)
  EM58_CUE_X(542, 152, 103, 3, 4)
  EM58_PICK(543, 3, 5, 4, 3)
  EM58_CUE(544, 30, reg(R_V0), 7)
  EM58_PICK(545, 4, 3, 5, 5)
  EM58_CUE(546, 32, reg(R_V0), 11)
  EM58_PICK(547, 3, 5, 4, 3)
  EM58_CUE(548, 142, reg(R_V0), 7)
  EM58_PICK(549, 4, 3, 5, 5)
  EM58_CUE(550, 144, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d24610);
  EM58_CUE_X(551, 4, 71, 36, 4)
  EM58_PICK(552, 102, 4, 102, 4)
  EM58_CUE_X(553, 30, reg(R_V0), 3, 4)
  EM58_CUE(554, 4, 16, 3)
  EM58_PICK(555, 12, 4, 14, 4)
  EM58_CUE(556, 52, reg(R_V0), 26)
  EM58_PICK(557, 12, 4, 14, 4)
  EM58_CUE(558, 48, reg(R_V0), 32)
  EM58_PICK(559, 12, 4, 14, 4)
  EM58_CUE(560, 50, reg(R_V0), 10)
  EM58_PICK(561, 12, 4, 14, 4)
  EM58_CUE(562, 46, reg(R_V0), 15)
  goto epilogue;
  KIT_LABEL(0x09d24738);
  EM58_CUE(563, 2, 18, 26)
  EM58_CUE(564, 18, 18, 32)
  EM58_CUE(565, 2, 20, 15)
  EM58_CUE(566, 18, 20, 32)
  goto epilogue;
  KIT_LABEL(0x09d24790);
  EM58_CUE(567, 2, 19, 26)
  EM58_CUE(568, 18, 19, 32)
  EM58_CUE(569, 2, 21, 15)
  EM58_CUE(570, 18, 21, 32)
  EM58_CUE(571, 4, 88, 36)
  EM58_PICK(572, 102, 4, 102, 4)
  EM58_CUE_X(573, 30, reg(R_V0), 3, 4)
  EM58_CUE(574, 4, 16, 3)
  goto epilogue;
  KIT_LABEL(0x09d24844);
  EM58_CUE_X(575, 6, 86, 36, 4)
  EM58_PICK(576, 13, 4, 15, 4)
  EM58_CUE(577, 6, reg(R_V0), 26)
  EM58_PICK(578, 13, 4, 15, 4)
  EM58_CUE(579, 10, reg(R_V0), 32)
  EM58_PICK(580, 13, 4, 15, 4)
  EM58_CUE(581, 20, reg(R_V0), 10)
  EM58_PICK(582, 13, 4, 15, 4)
  EM58_CUE(583, 24, reg(R_V0), 15)
  EM58_CUE(584, 142, 40, 36)
  EM58_CUE_X(585, 40, 103, 3, 4)
  EM58_CUE_X(586, 138, 103, 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d24968);
  EM58_PICK(587, 12, 4, 14, 4)
  EM58_CUE(588, 6, reg(R_V0), 26)
  EM58_PICK(589, 12, 4, 14, 4)
  EM58_CUE(590, 10, reg(R_V0), 32)
  EM58_PICK(591, 12, 4, 14, 4)
  EM58_CUE(592, 12, reg(R_V0), 10)
  EM58_PICK(593, 12, 4, 14, 4)
  EM58_CUE(594, 8, reg(R_V0), 15)
  EM58_CUE(595, 4, 18, 42)
  EM58_CUE(596, 6, 20, 47)
  EM58_CUE_X(597, 40, 102, 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d24a70);
  EM58_CUE_X(598, 4, 87, 36, 4)
  EM58_CUE(599, 208, 11, 3)
  EM58_PICK(600, 13, 4, 15, 4)
  EM58_CUE(601, 56, reg(R_V0), 26)
  EM58_PICK(602, 13, 4, 15, 4)
  EM58_CUE(603, 60, reg(R_V0), 32)
  EM58_CUE_X(604, 160, 49, 11, 4)
  EM58_CUE_X(605, 168, 49, 7, 4)
  EM58_CUE_X(606, 176, 49, 3, 4)
  EM58_CUE_X(607, 40, 103, 3, 4)
  EM58_CUE_X(608, 322, 102, 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d24b7c);
  EM58_CUE(609, 44, 71, 36)
  EM58_PICK(610, 13, 4, 15, 4)
  EM58_CUE(611, 12, reg(R_V0), 10)
  EM58_PICK(612, 13, 4, 15, 4)
  EM58_CUE(613, 8, reg(R_V0), 15)
  EM58_CUE(614, 68, 12, 3)
  EM58_CUE_X(615, 136, 69, 3, 4)
  EM58_CUE_X(616, 138, 7, 3, 4)
  EM58_CUE_X(617, 134, 68, 3, 4)
  EM58_CUE_X(618, 40, 103, 3, 4)
  EM58_CUE(619, 144, 8, 26)
  EM58_CUE(620, 148, 8, 32)
  EM58_PICK(621, 0, 5, 1, 3)
  EM58_CUE(622, 180, reg(R_V0), 7)
  EM58_PICK(623, 1, 3, 2, 5)
  EM58_CUE(624, 184, reg(R_V0), 11)
  EM58_PICK(625, 3, 5, 4, 3)
  EM58_CUE(626, 300, reg(R_V0), 7)
  EM58_PICK(627, 4, 3, 5, 5)
  EM58_CUE(628, 304, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d24d54);
  EM58_CUE(629, 68, 70, 36)
  EM58_CUE(630, 6, 11, 3)
  EM58_PICK(631, 13, 4, 15, 4)
  EM58_CUE(632, 6, reg(R_V0), 26)
  EM58_PICK(633, 13, 4, 15, 4)
  EM58_CUE(634, 10, reg(R_V0), 32)
  EM58_CUE_X(635, 84, 103, 3, 4)
  EM58_PICK(636, 3, 5, 4, 3)
  EM58_CUE(637, 4, reg(R_V0), 7)
  EM58_PICK(638, 4, 3, 5, 5)
  EM58_CUE(639, 8, reg(R_V0), 11)
  EM58_PICK(640, 3, 5, 4, 3)
  EM58_CUE(641, 114, reg(R_V0), 7)
  EM58_PICK(642, 4, 3, 5, 5)
  EM58_CUE(643, 118, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d24ebc);
  EM58_CUE(644, 4, 73, 36)
  EM58_PICK(645, 13, 6, 15, 2)
  EM58_CUE(646, 4, reg(R_V0), 26)
  EM58_PICK(647, 13, 2, 15, 6)
  EM58_CUE(648, 10, reg(R_V0), 32)
  EM58_PICK(649, 102, 4, 103, 4)
  EM58_CUE_X(650, 8, reg(R_V0), 3, 4)
  goto epilogue;
  KIT_LABEL(0x09d24f6c);
  EM58_CUE(651, 4, 74, 36)
  EM58_PICK(652, 12, 4, 14, 4)
  EM58_CUE(653, 4, reg(R_V0), 26)
  EM58_PICK(654, 13, 4, 15, 4)
  EM58_CUE(655, 10, reg(R_V0), 32)
  EM58_CUE(656, 70, 17, 3)
  EM58_PICK(657, 102, 4, 103, 4)
  EM58_CUE_X(658, 8, reg(R_V0), 3, 4)
  EM58_PICK(659, 102, 4, 103, 4)
  EM58_CUE_X(660, 92, reg(R_V0), 3, 4)
  EM58_PICK(661, 3, 5, 4, 3)
  EM58_CUE(662, 74, reg(R_V0), 7)
  EM58_PICK(663, 4, 3, 5, 5)
  EM58_CUE(664, 78, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d250c4);
  EM58_CUE(665, 4, 74, 36)
  EM58_PICK(666, 102, 4, 103, 4)
  EM58_CUE_X(667, 8, reg(R_V0), 3, 4)
  EM58_PICK(668, 14, 4, 16, 4)
  EM58_CUE(669, 4, reg(R_V0), 32)
  EM58_PICK(670, 13, 4, 15, 4)
  EM58_CUE(671, 4, reg(R_V0), 26)
  EM58_CUE(672, 84, 19, 42)
  EM58_CUE(673, 88, 20, 47)
  EM58_CUE(674, 102, 9, 42)
  EM58_CUE(675, 106, 9, 47)
  EM58_PICK(676, 3, 5, 4, 3)
  EM58_CUE(677, 22, reg(R_V0), 7)
  EM58_PICK(678, 4, 3, 5, 5)
  EM58_CUE(679, 26, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d25224);
  EM58_CUE(680, 4, 75, 36)
  EM58_CUE(681, 220, 70, 36)
  EM58_CUE_X(682, 172, 68, 3, 4)
  EM58_CUE(683, 162, 18, 42)
  EM58_CUE(684, 176, 9, 42)
  EM58_CUE(685, 182, 20, 47)
  EM58_CUE(686, 194, 8, 47)
  EM58_CUE(687, 4, 17, 26)
  EM58_PICK(688, 13, 6, 15, 2)
  EM58_CUE(689, 146, reg(R_V0), 26)
  EM58_PICK(690, 13, 2, 15, 6)
  EM58_CUE(691, 310, reg(R_V0), 26)
  EM58_PICK(692, 13, 6, 15, 2)
  EM58_CUE(693, 306, reg(R_V0), 10)
  EM58_PICK(694, 13, 2, 15, 6)
  EM58_CUE(695, 310, reg(R_V0), 15)
  EM58_CUE(696, 12, 17, 32)
  EM58_PICK(697, 13, 6, 15, 2)
  EM58_CUE(698, 246, reg(R_V0), 32)
  EM58_CUE(699, 336, 8, 32)
  EM58_CUE_X(700, 12, 103, 3, 4)
  EM58_CUE_X(701, 84, 101, 3, 4)
  EM58_CUE_X(702, 172, 102, 3, 4)
  EM58_PICK(703, 3, 5, 4, 3)
  EM58_CUE(704, 74, reg(R_V0), 7)
  EM58_PICK(705, 4, 3, 5, 5)
  EM58_CUE(706, 78, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d25490);
  EM58_CUE(707, 4, 73, 36)
  EM58_PICK(708, 14, 4, 16, 4)
  EM58_CUE(709, 4, reg(R_V0), 32)
  EM58_PICK(710, 102, 4, 103, 4)
  EM58_CUE_X(711, 8, reg(R_V0), 3, 4)
  EM58_PICK(712, 13, 4, 15, 4)
  EM58_CUE(713, 82, reg(R_V0), 26)
  EM58_PICK(714, 3, 5, 4, 3)
  EM58_CUE(715, 8, reg(R_V0), 7)
  EM58_PICK(716, 4, 3, 5, 5)
  EM58_CUE(717, 12, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d255a0);
  EM58_CUE(718, 4, 73, 36)
  EM58_PICK(719, 14, 4, 16, 4)
  EM58_CUE(720, 4, reg(R_V0), 26)
  EM58_PICK(721, 102, 4, 103, 4)
  EM58_CUE_X(722, 8, reg(R_V0), 3, 4)
  EM58_PICK(723, 13, 4, 15, 4)
  EM58_CUE(724, 82, reg(R_V0), 32)
  EM58_PICK(725, 3, 5, 4, 3)
  EM58_CUE(726, 8, reg(R_V0), 7)
  EM58_PICK(727, 4, 3, 5, 5)
  EM58_CUE(728, 12, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d256b0);
  EM58_CUE(729, 4, 73, 36)
  EM58_CUE(730, 62, 18, 47)
  EM58_CUE(731, 84, 19, 47)
  EM58_PICK(732, 12, 4, 14, 4)
  EM58_CUE(733, 8, reg(R_V0), 3)
  EM58_CUE_X(734, 12, 103, 3, 4)
  EM58_PICK(735, 3, 5, 4, 3)
  EM58_CUE(736, 34, reg(R_V0), 7)
  EM58_PICK(737, 4, 3, 5, 5)
  EM58_CUE(738, 38, reg(R_V0), 11)
  goto epilogue;
  KIT_LABEL(0x09d2579c);
  EM58_CUE(739, 4, 75, 36)
  EM58_PICK(740, 12, 4, 14, 4)
  EM58_CUE(741, 4, reg(R_V0), 23)
  EM58_PICK(742, 12, 4, 14, 4)
  EM58_CUE(743, 24, reg(R_V0), 29)
  EM58_PICK(744, 3, 5, 4, 3)
  EM58_CUE(745, 48, reg(R_V0), 7)
  EM58_PICK(746, 4, 3, 5, 5)
  EM58_CUE(747, 52, reg(R_V0), 11)
  EM58_PICK(748, 103, 4, 103, 4)
  EM58_CUE_X(749, 8, reg(R_V0), 3, 4)
  EM58_PICK(750, 102, 4, 103, 4)
  EM58_CUE_ARGS(78, reg(R_V0), 3); reg(R_T0) = 4; KIT_CALL(0x09d258d0, game_task::actor_motion_frame_sound_ex);
epilogue:
  kit::restore(R_RA, 12);
  KIT_LABEL(0x09d258dc);
release:
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}
#undef EM58_CUE_ARGS
#undef EM58_CUE
#undef EM58_CUE_X
#undef EM58_PICK

}  // namespace game::em58
