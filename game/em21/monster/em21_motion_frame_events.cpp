// The em21 monster's motion-frame events: for the motion layer 0 plays, the mode call and the
// events at given frames of it (em21 task objects, class-0x0d and class-0x14 objects at body
// points, camera requests, random sizes and flags, the phased behaviour call), then the step of
// the four animated parts. One fixed decision table of 67 motion codes. The routine keeps the
// monster in s0 and builds the behaviour record in its 32-byte frame (the record at +16, s0 at
// +8, ra at +12). Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/em21.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace game::em21 {
namespace {

inline u32 monster() { return reg(R_S0); }

constexpr u32 FRAME = 32, RECORD_SLOT = 16, S0_SLOT = 8, RA_SLOT = 12;
constexpr f32 BEHAVIOUR_RECORD[3] = {0.0f, 10.0f, 200.0f};
constexpr u32 BEHAVIOUR_CODE = 34, BEHAVIOUR_SIZE = 0x3FCCCCCD;  // 1.6
constexpr u32 BANDED_BIT = 0x20;  // in the motion flags
constexpr u32 RANDOM_STREAM = 1;
constexpr u32 SIZE_STEP = 0x3A03126F;  // 0.0005
constexpr f32 S_0_7 = 0.7f, S_0_8 = 0.8f;
constexpr f32 LOW_MARGIN = 1000.0f;

// The frame of the "2s" events: 2.0, times the motion speed when that is not exactly 1.0.
f32 speed_frame() {
  const f32 speed = psp_load_float(monster() + GAME_ACTOR_MOTION_SPEED);
  return speed == 1.0f ? 2.0f : 2.0f * speed;
}
bool banded() { return (psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & BANDED_BIT) != 0; }
bool fourth_counter() { return (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) == 0; }
// The draws, from the random number in v0.
u32 random_bit() { return (reg(R_V0) & 0xFFFF) & 1; }
f32 random_size() {
  return static_cast<f32>((reg(R_V0) & 0xFFFF) & 0x3FF) * std::bit_cast<f32>(SIZE_STEP) + 8.0f;
}
bool low_enough() {
  return psp_load_float(monster() + GAME_ACTOR_POSITION_Y) <= psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT) + LOW_MARGIN;
}

}  // namespace
}  // namespace game::em21

// The frame tests on layer 0 into v0.
#define EV_AT(N, F)                                              \
  ::kit::reg(R_A0) = kit::add(::game::em21::monster(), GAME_ACTOR_ANIMATOR); \
  ::kit::reg(R_A1) = 0;                                          \
  ::guest_regs.f[12] = (F);                                      \
  KIT_CALL_NOADDR(N, ::game::eboot::animation_frame_window_test)
#define EV_REACHED(N, F)                                         \
  ::kit::reg(R_A0) = kit::add(::game::em21::monster(), GAME_ACTOR_ANIMATOR); \
  ::kit::reg(R_A1) = 0;                                          \
  ::guest_regs.f[12] = (F);                                      \
  KIT_CALL_NOADDR(N, ::game::eboot::animation_frame_reached_test)
// The em21 task object of kind K.
#define EV_T(N, K)                                               \
  ::kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);      \
  ::kit::reg(R_A1) = ::game::em21::monster();                    \
  ::kit::reg(R_A2) = (K);                                        \
  KIT_CALL_NOADDR(N, ::game::game_task::spawn_task_object_em21)
// The class-0x0d object (A, B) of size S; the class-0x14 object at point A with flags B, size S.
#define EV_D(N, A, B, S)                                         \
  ::guest_regs.f[12] = (S);                                      \
  ::kit::reg(R_A0) = ::game::em21::monster();                    \
  ::kit::reg(R_A1) = (A);                                        \
  ::kit::reg(R_A2) = (B);                                        \
  KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class0d_at_entity_scaled)
#define EV_P(N, A, B, S)                                         \
  ::guest_regs.f[12] = (S);                                      \
  ::kit::reg(R_A0) = ::game::em21::monster();                    \
  ::kit::reg(R_A1) = (A);                                        \
  ::kit::reg(R_A2) = (B);                                        \
  KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class14_at_entity_point)
#define EV_P11(N)                                                \
  ::kit::reg(R_A0) = ::game::em21::monster();                    \
  KIT_CALL_NOADDR(N, ::game::em21::em21_effect_point11)
// The behaviour call with the record {0, 10, 200} in the frame.
#define EV_B(N)                                                                                  \
  for (u32 i = 0; i < 3; ++i) {                                                                  \
    psp_store_float(kit::add(::kit::reg(R_SP), ::game::em21::RECORD_SLOT + 4 * i), ::game::em21::BEHAVIOUR_RECORD[i]); \
  }                                                                                              \
  ::kit::reg(R_A0) = ::game::em21::monster();                                                    \
  ::kit::reg(R_A1) = ::game::em21::BEHAVIOUR_CODE;                                               \
  ::kit::reg(R_A2) = kit::add(::kit::reg(R_SP), ::game::em21::RECORD_SLOT);                      \
  ::guest_regs.f[12] = std::bit_cast<f32>(::game::em21::BEHAVIOUR_SIZE);                         \
  KIT_CALL_NOADDR(N, ::game::game_task::behaviour_call_by_state_phase)
// The mode call, the camera request at frame F of kind K, the random number of stream 1.
#define EV_M(N, K)                                               \
  ::kit::reg(R_A0) = ::game::em21::monster();                    \
  ::kit::reg(R_A1) = (K);                                        \
  KIT_CALL_NOADDR(N, ::game::em21::em21_parts_set_mode)
#define EV_C(N, F, K)                                            \
  ::kit::reg(R_A0) = ::game::em21::monster();                    \
  ::kit::reg(R_A1) = (F);                                        \
  ::kit::reg(R_A2) = (K);                                        \
  KIT_CALL_NOADDR(N, ::game::em21::em21_camera_request_at_frame)
#define EV_RANDOM(N)                                             \
  ::kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                \
  ::kit::reg(R_A1) = ::game::em21::RANDOM_STREAM;                \
  KIT_CALL_NOADDR(N, ::game::eboot::random16)

namespace game::em21 {

// 0x09d1ba68 em21_motion_frame_events: a0 the monster.
KIT_BODY(em21_motion_frame_events) {
  KIT_BEGIN(em21_motion_frame_events);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  kit::save(R_S0, S0_SLOT);
  reg(R_S0) = reg(R_A0);
  {
    const u32 seen = kit::add(monster(), EM21_MONSTER_WORK) + EM21_WORK_EVENT_MOTION;
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(seen))) {
      psp_store_u16(seen, psp_load_u16(monster() + GAME_ACTOR_MOTION_ID));
    }
  }
  reg(R_V1) = kit::sext16(psp_load_u16(kit::add(monster(), EM21_MONSTER_WORK) + EM21_WORK_EVENT_MOTION));
  {
  const u32 code = reg(R_V1);
  if (code == 1001) {
    EV_M(1, 3);
  } else if (code == 1003) {
    EV_C(2, 52, 1);
    EV_C(3, 116, 1);
    EV_AT(5, speed_frame());
    if (reg(R_V0) != 0) {
      EV_T(4, 2);
    }
    EV_AT(7, 50.0f);
    if (reg(R_V0) != 0) {
      EV_T(6, 3);
    }
    EV_AT(9, 120.0f);
    if (reg(R_V0) != 0) {
      EV_T(8, 4);
    }
    EV_M(10, 1);
  } else if (code == 1004) {
    EV_M(11, 0);
    EV_AT(13, 22.0f);
    if (reg(R_V0) != 0) {
      EV_T(12, 19);
    }
    EV_AT(15, 16.0f);
    if (reg(R_V0) == 0) {
      EV_AT(16, 56.0f);
      if (reg(R_V0) == 0) {
        EV_AT(17, 102.0f);
      }
    }
    if (reg(R_V0) != 0) {
      EV_T(14, 20);
    }
    EV_AT(19, 30.0f);
    if (reg(R_V0) == 0) {
      EV_AT(20, 78.0f);
    }
    if (reg(R_V0) != 0) {
      EV_T(18, 21);
    }
    EV_AT(22, 18.0f);
    if (reg(R_V0) == 0) {
      EV_AT(23, 66.0f);
    }
    if (reg(R_V0) != 0) {
      EV_D(21, 26, 3, 4.0f);
    }
    EV_AT(25, 42.0f);
    if (reg(R_V0) == 0) {
      EV_AT(26, 90.0f);
    }
    if (reg(R_V0) != 0) {
      EV_D(24, 20, 3, 4.0f);
    }
  } else if (code == 1005) {
    EV_M(27, 1);
    EV_AT(29, speed_frame());
    if (reg(R_V0) != 0) {
      EV_T(28, 5);
    }
    EV_AT(31, 30.0f);
    if (reg(R_V0) != 0) {
      EV_T(30, 6);
    }
    if (banded()) {
      EV_REACHED(32, 2.0f);
      if ((reg(R_V0) & 0xFF) != 0) {
        EV_REACHED(33, 78.0f);
        if ((reg(R_V0) & 0xFF) == 0) goto band_1;
      }
    }
    goto band_1_done;
    band_1:
    if (fourth_counter()) {
      EV_P(34, 26, 1, 1.0f);
    }
    band_1_done:;
  } else if (code == 1006) {
    EV_M(35, 1);
    EV_AT(37, 30.0f);
    if (reg(R_V0) != 0) {
      EV_T(36, 7);
    }
    EV_AT(39, speed_frame());
    if (reg(R_V0) != 0) {
      EV_T(38, 8);
    }
    if (banded()) {
      EV_REACHED(40, 2.0f);
      if ((reg(R_V0) & 0xFF) != 0) {
        EV_REACHED(41, 78.0f);
        if ((reg(R_V0) & 0xFF) == 0) goto band_2;
      }
    }
    goto band_2_done;
    band_2:
    if (fourth_counter()) {
      EV_P(42, 26, 0, 1.0f);
    }
    band_2_done:;
  } else if (code == 1010) {
    EV_M(43, 1);
    EV_AT(45, 42.0f);
    if (reg(R_V0) != 0) {
      EV_T(44, 17);
    }
    EV_AT(47, speed_frame());
    if (reg(R_V0) != 0) {
      EV_T(46, 18);
    }
    EV_AT(49, 74.0f);
    if (reg(R_V0) != 0) {
      EV_T(48, 18);
    }
  } else if (code == 1011) {
    EV_M(50, 1);
  } else if (code == 1018) {
    EV_M(51, 1);
    EV_AT(53, 42.0f);
    if (reg(R_V0) == 0) {
      EV_AT(54, 102.0f);
      if (reg(R_V0) == 0) {
        EV_AT(55, 156.0f);
      }
    }
    if (reg(R_V0) != 0) {
      if (low_enough()) {
        EV_P(52, 1, 0, 1.0f);
      }
    }
  } else if (code == 1019) {
    EV_M(56, 1);
    EV_AT(58, speed_frame());
    if (reg(R_V0) != 0) {
      EV_T(57, 13);
    }
    EV_AT(60, 16.0f);
    if (reg(R_V0) != 0) {
      EV_P11(59);
    }
  } else if (code == 1025) {
    EV_M(61, 3);
  } else if (code == 1031) {
    EV_B(62);
  } else if (code == 1034) {
    EV_M(63, 3);
    EV_B(64);
  } else if (code == 1036) {
    EV_M(65, 3);
    EV_AT(67, 50.0f);
    if (reg(R_V0) != 0) {
      EV_T(66, 1);
    }
  } else if (code == 1037) {
    EV_M(68, 3);
  } else if (code == 1038) {
    EV_M(69, 3);
    EV_AT(71, 148.0f);
    if (reg(R_V0) != 0) {
      EV_T(70, 15);
    }
    EV_AT(73, 170.0f);
    if (reg(R_V0) != 0) {
      EV_D(72, 2, 6, 4.0f);
    }
    EV_B(74);
    EV_AT(76, 170.0f);
    if (reg(R_V0) != 0) {
      EV_D(75, 2, 6, 4.0f);
    }
  } else if (code == 1043) {
    EV_M(77, 1);
    EV_AT(79, 30.0f);
    if (reg(R_V0) != 0) {
      EV_T(78, 16);
    }
    if (banded()) {
      EV_REACHED(80, 6.0f);
      if ((reg(R_V0) & 0xFF) != 0) {
        EV_REACHED(81, 38.0f);
        if ((reg(R_V0) & 0xFF) == 0) goto band_3;
      }
    }
    goto band_3_done;
    band_3:
    if (fourth_counter()) {
      EV_P(82, 26, 1, 1.0f);
    }
    band_3_done:;
  } else if (code == 1047) {
    EV_M(83, 1);
    EV_AT(85, 66.0f);
    if (reg(R_V0) != 0) {
      EV_T(84, 25);
    }
  } else if (code == 1060) {
    EV_M(86, 1);
    EV_AT(88, 44.0f);
    if (reg(R_V0) != 0) {
      EV_D(87, 27, 7, 1.0f);
    }
    EV_AT(90, 62.0f);
    if (reg(R_V0) != 0) {
      EV_D(89, 22, 7, 1.0f);
    }
    EV_AT(92, 80.0f);
    if (reg(R_V0) != 0) {
      EV_P(91, 1, 128, 0.5f);
    }
  } else if (code == 1061) {
    EV_AT(94, 24.0f);
    if (reg(R_V0) != 0) {
      EV_D(93, 26, 7, 1.0f);
    }
  } else if (code == 1062) {
    EV_M(95, 3);
  } else if (code == 1063) {
    EV_M(96, 1);
  } else if (code == 1064) {
    EV_M(97, 1);
  } else if (code == 1066) {
    EV_M(98, 1);
  } else if (code == 1067) {
    EV_M(99, 1);
  } else if (code == 1068) {
    EV_M(100, 0);
    EV_AT(102, 50.0f);
    if (reg(R_V0) != 0) {
      EV_P(101, 0, 0, S_0_8);
    }
  } else if (code == 1069) {
    EV_M(103, 1);
    EV_AT(105, 26.0f);
    if (reg(R_V0) != 0) {
      EV_P(104, 18, 128, 1.0f);
    }
  } else if (code == 1070) {
    EV_M(106, 3);
    EV_AT(108, 16.0f);
    if (reg(R_V0) == 0) {
      EV_AT(109, 66.0f);
    }
    if (reg(R_V0) != 0) {
      EV_D(107, 2, 6, 4.0f);
    }
  } else if (code == 1071) {
    EV_M(110, 3);
  } else if (code == 1074) {
    EV_M(111, 1);
    EV_AT(113, 26.0f);
    if (reg(R_V0) != 0) {
      EV_P(112, 18, 129, 1.0f);
    }
  } else if (code == 1075) {
    EV_M(114, 3);
    EV_AT(116, 16.0f);
    if (reg(R_V0) == 0) {
      EV_AT(117, 66.0f);
    }
    if (reg(R_V0) != 0) {
      EV_D(115, 2, 6, 4.0f);
    }
  } else if (code == 1076) {
    EV_M(118, 3);
  } else if (code == 1095) {
    EV_M(119, 1);
    EV_AT(121, 10.0f);
    if (reg(R_V0) != 0) {
      EV_P(120, 11, 128, 1.0f);
    }
    if (banded()) {
      EV_REACHED(122, 4.0f);
      if ((reg(R_V0) & 0xFF) != 0) {
        EV_REACHED(123, 60.0f);
        if ((reg(R_V0) & 0xFF) == 0) goto band_4;
      }
    }
    goto band_4_done;
    band_4:
    if (fourth_counter()) {
      EV_RANDOM(124);
      EV_P(125, 26, random_bit(), 1.0f);
    }
    band_4_done:;
  } else if (code == 1096) {
    EV_M(126, 1);
    if (banded()) {
      EV_REACHED(127, 12.0f);
      if ((reg(R_V0) & 0xFF) != 0) {
        EV_REACHED(128, 24.0f);
        if ((reg(R_V0) & 0xFF) == 0) goto band_5;
      }
      EV_REACHED(129, 46.0f);
      if ((reg(R_V0) & 0xFF) != 0) {
        EV_REACHED(130, 90.0f);
        if ((reg(R_V0) & 0xFF) == 0) goto band_5;
      }
    }
    goto band_5_done;
    band_5:
    if (fourth_counter()) {
      EV_RANDOM(131);
      EV_P(132, 26, random_bit(), 1.0f);
    }
    band_5_done:;
  } else if (code == 1097) {
    EV_M(133, 0);
  } else if (code == 1101) {
    EV_M(134, 0);
  } else if (code == 1102) {
    EV_M(135, 0);
  } else if (code == 1103) {
    EV_M(136, 0);
  } else if (code == 1104) {
    EV_M(137, 0);
  } else if (code == 1105) {
    EV_M(138, 0);
  } else if (code == 1106) {
    EV_M(139, 0);
  } else if (code == 1107) {
    EV_M(140, 0);
  } else if (code == 1108) {
    EV_M(141, 0);
    EV_AT(143, 10.0f);
    if (reg(R_V0) != 0) {
      EV_T(142, psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER) == 12 ? 26u : 14u);
    }
  } else if (code == 1111) {
    EV_M(144, 0);
  } else if (code == 1112) {
    EV_M(145, 0);
  } else if (code == 1113) {
    EV_M(146, 0);
  } else if (code == 1114) {
    EV_M(147, 0);
  } else if (code == 1115) {
    EV_M(148, 0);
  } else if (code == 1116) {
    EV_M(149, 0);
  } else if (code == 1117) {
    EV_M(150, 0);
  } else if (code == 1118) {
    EV_M(151, 0);
  } else if (code == 1119) {
    EV_M(152, 0);
    EV_AT(154, 50.0f);
    if (reg(R_V0) != 0) {
      EV_T(153, 24);
    }
  } else if (code == 1120) {
    EV_M(155, 0);
  } else if (code == 1121) {
    EV_M(156, 0);
    EV_AT(158, 10.0f);
    if (reg(R_V0) != 0) {
      EV_P(157, 0, 137, S_0_7);
    }
  } else if (code == 1122) {
    EV_M(159, 0);
    EV_AT(161, speed_frame());
    if (reg(R_V0) != 0) {
      EV_T(160, 23);
    }
    EV_AT(164, 24.0f);
    if (reg(R_V0) == 0) {
      EV_AT(165, 42.0f);
      if (reg(R_V0) == 0) {
        EV_AT(166, 62.0f);
        if (reg(R_V0) == 0) {
          EV_AT(167, 82.0f);
        }
      }
    }
    if (reg(R_V0) != 0) {
      EV_RANDOM(162);
      EV_D(163, 6, 3, random_size());
    }
    EV_AT(170, 10.0f);
    if (reg(R_V0) == 0) {
      EV_AT(171, 32.0f);
      if (reg(R_V0) == 0) {
        EV_AT(172, 52.0f);
        if (reg(R_V0) == 0) {
          EV_AT(173, 74.0f);
        }
      }
    }
    if (reg(R_V0) != 0) {
      EV_RANDOM(168);
      EV_D(169, 12, 3, random_size());
    }
  } else if (code == 1124) {
    EV_M(174, 0);
  } else if (code == 1126) {
    EV_M(175, 3);
  } else if (code == 1127) {
    EV_M(176, 0);
    EV_AT(178, 50.0f);
    if (reg(R_V0) != 0) {
      EV_P(177, 0, 0, S_0_8);
    }
  } else if (code == 1128) {
    EV_M(179, 3);
    EV_AT(181, 42.0f);
    if (reg(R_V0) != 0) {
      EV_D(180, 2, 6, 4.0f);
    }
  } else if (code == 1129) {
    EV_M(182, 3);
    EV_AT(184, 42.0f);
    if (reg(R_V0) != 0) {
      EV_D(183, 2, 6, 4.0f);
    }
  } else if (code == 1130) {
    EV_M(185, 0);
  } else if (code == 1131) {
    EV_M(186, 0);
  } else if (code == 1132) {
    EV_M(187, 0);
  } else if (code == 1133) {
    EV_M(188, 0);
    EV_AT(190, 6.0f);
    if (reg(R_V0) == 0) {
      EV_AT(191, 10.0f);
    }
    if (reg(R_V0) != 0) {
      EV_D(189, 2, 3, 7.0f);
    }
  } else if (code == 1134) {
    EV_M(192, 0);
  } else if (code == 1135) {
    EV_M(193, 0);
  } else if (code == 1136) {
    EV_M(194, 0);
    EV_AT(196, 54.0f);
    if (reg(R_V0) != 0) {
      EV_T(195, 22);
    }
  } else if (code == 1137) {
    EV_B(197);
  }

  }
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(200, em21_parts_update);
  kit::restore(R_S0, S0_SLOT);
  kit::restore(R_RA, RA_SLOT);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em21
