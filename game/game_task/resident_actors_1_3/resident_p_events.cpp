// ResidentActorP's per-motion frame events: by the layer-0 motion code (followed in its own
// halfword), the motion's list of events, each at a frame of the motion (of alternative frames
// the first that passes): the pose mode of the joint-angle slots, task objects, class-0x0d and
// 0x14 spawns at the actor's points, the periodic and phase spawns and a camera request; then the
// joint-angle slots' step. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/resident_actors_1_3/resident_actor_p.h"

namespace game::game_task {
namespace {

constexpr u32 PERIODIC_SPAWNS = 0x20;  // in GAME_ACTOR_MOTION_FLAGS
constexpr f32 GROUND_REACH = 1000.0f;
constexpr u32 PHASE_CODE = 34;
constexpr f32 PHASE_SIZE = 1.6f;
constexpr f32 PHASE_Y = 10.0f, PHASE_Z = 200.0f;
constexpr f32 RANDOM_SIZE_BASE = 8.0f;
constexpr f32 RANDOM_SIZE_STEP = std::bit_cast<f32>(0x3A03126Fu);  // 0.0005

// Frame 2 at the motion's speed: scaled only when the speed is not exactly 1.0.
f32 two_scaled(u32 actor) {
  const f32 speed = psp_load_float(actor + GAME_ACTOR_MOTION_SPEED);
  return speed != 1.0f ? 2.0f * speed : 2.0f;
}
u32 game_counter() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
f32 random_size(u32 r) { return static_cast<f32>(kit::as_signed(r & 1023)) * RANDOM_SIZE_STEP + RANDOM_SIZE_BASE; }

}  // namespace

#define EV_POSE(n, MODE)  \
  reg(R_A0) = reg(R_S0);  \
  reg(R_A1) = (MODE);     \
  KIT_CALL_NOADDR(n, actor_set_pose_mode)

#define EV_TASK(n, CODE)  \
  reg(R_A0) = reg(R_S0);  \
  reg(R_A1) = (CODE);     \
  KIT_CALL_NOADDR(n, actor_spawn_task_object_19_24)

// animation_frame_window_test (actor + 128, layer 0, FRAME) into v0.
#define EV_WINDOW(n, FRAME)                       \
  guest_regs.f[12] = (FRAME);                     \
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;    \
  reg(R_A1) = 0;                                  \
  KIT_CALL_NOADDR(n, eboot::animation_frame_window_test)

#define EV_REACHED(n, FRAME)                      \
  guest_regs.f[12] = (FRAME);                     \
  reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;    \
  reg(R_A1) = 0;                                  \
  KIT_CALL_NOADDR(n, eboot::animation_frame_reached_test)

#define EV_SPAWN(n, F, POINT, FLAGS, SIZE) \
  guest_regs.f[12] = (SIZE);               \
  reg(R_A0) = reg(R_S0);                   \
  reg(R_A1) = (POINT);                     \
  reg(R_A2) = (FLAGS);                     \
  KIT_CALL_NOADDR(n, F)

#define EV_RANDOM_SIZE(n)                       \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR); \
  reg(R_A1) = 1;                                \
  KIT_CALL_NOADDR(n, eboot::random16)

// The phase spawn with its position vector at +SLOT of the frame.
#define EV_PHASE(n, SLOT)                                  \
  psp_store_float(reg(R_SP) + (SLOT), 0.0f);               \
  psp_store_float(reg(R_SP) + (SLOT) + 4, PHASE_Y);        \
  psp_store_float(reg(R_SP) + (SLOT) + 8, PHASE_Z);        \
  reg(R_A0) = reg(R_S0);                                   \
  reg(R_A1) = PHASE_CODE;                                  \
  reg(R_A2) = reg(R_SP) + (SLOT);                          \
  guest_regs.f[12] = PHASE_SIZE;                           \
  KIT_CALL_NOADDR(n, behaviour_call_by_state_phase)

#define EV_CAMERA(n, FRAME, CODE) \
  reg(R_A0) = reg(R_S0);          \
  reg(R_A1) = (FRAME);            \
  reg(R_A2) = (CODE);             \
  KIT_CALL_NOADDR(n, actor_frame_camera_request)

// 0x09ae6ba0 resident_p_motion_events: a0 = the actor. 64-byte frame: ra at +12, s0 (the actor)
// at +8, the phase spawns' vectors at +16 (motion 1038), +32 (1034) and +48 (1031).
KIT_BODY(resident_p_motion_events) {
  KIT_BEGIN(resident_p_motion_events);
  kit::frame_open(64);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  {
    const u32 motion = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
    if (kit::sext16(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_P_EVENT_MOTION)) != motion) {
      psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_P_EVENT_MOTION, motion);
    }
  }
  {
    // The code is only compared before the chosen list's first call.
    const u32 code = kit::sext16(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_P_EVENT_MOTION));
  if (code == 1001 || code == 1025 || code == 1037 || code == 1062 || code == 1071 || code == 1076 || code == 1126) {
    EV_POSE(1, 3);
  } else if (code == 1003) {
    EV_POSE(2, 1);
    EV_WINDOW(3, two_scaled(reg(R_S0)));
    if (reg(R_V0) != 0) {
      EV_TASK(4, 2);
    }
    EV_WINDOW(5, 50.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(6, 3);
    }
    EV_WINDOW(7, 120.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(8, 4);
    }
  } else if (code == 1004) {
    EV_POSE(9, 0);
    EV_WINDOW(10, 22.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(11, 19);
    }
    EV_WINDOW(12, 16.0f);
    if (reg(R_V0) == 0) {
      EV_WINDOW(13, 56.0f);
    }
    if (reg(R_V0) == 0) {
      EV_WINDOW(14, 102.0f);
    }
    if (reg(R_V0) != 0) {
      EV_TASK(15, 20);
    }
    EV_WINDOW(16, 30.0f);
    if (reg(R_V0) == 0) {
      EV_WINDOW(17, 78.0f);
    }
    if (reg(R_V0) != 0) {
      EV_TASK(18, 21);
    }
    EV_WINDOW(19, 18.0f);
    if (reg(R_V0) == 0) {
      EV_WINDOW(20, 66.0f);
    }
    if (reg(R_V0) != 0) {
      EV_SPAWN(21, game_sub::spawn_class0d_at_entity_scaled, 26, 3, 4.0f);
    }
    EV_WINDOW(22, 42.0f);
    if (reg(R_V0) == 0) {
      EV_WINDOW(23, 90.0f);
    }
    if (reg(R_V0) != 0) {
      EV_SPAWN(24, game_sub::spawn_class0d_at_entity_scaled, 20, 3, 4.0f);
    }
  } else if (code == 1005) {
    EV_POSE(25, 1);
    EV_WINDOW(26, two_scaled(reg(R_S0)));
    if (reg(R_V0) != 0) {
      EV_TASK(27, 5);
    }
    EV_WINDOW(28, 30.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(29, 6);
    }
    if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & PERIODIC_SPAWNS) != 0) {
      EV_REACHED(30, 2.0f);
      if ((reg(R_V0) & 0xFF) != 0) {
        EV_REACHED(31, 78.0f);
        if ((reg(R_V0) & 0xFF) == 0 && (game_counter() & 3) == 0) {
          EV_SPAWN(32, game_sub::spawn_class14_at_entity_point, 26, 1, 1.0f);
        }
      }
    }
  } else if (code == 1006) {
    EV_POSE(33, 1);
    EV_WINDOW(34, 30.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(35, 7);
    }
    EV_WINDOW(36, two_scaled(reg(R_S0)));
    if (reg(R_V0) != 0) {
      EV_TASK(37, 8);
    }
    if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & PERIODIC_SPAWNS) != 0) {
      EV_REACHED(38, 2.0f);
      if ((reg(R_V0) & 0xFF) != 0) {
        EV_REACHED(39, 78.0f);
        if ((reg(R_V0) & 0xFF) == 0 && (game_counter() & 3) == 0) {
          EV_SPAWN(40, game_sub::spawn_class14_at_entity_point, 26, 0, 1.0f);
        }
      }
    }
  } else if (code == 1010) {
    EV_POSE(41, 1);
    EV_WINDOW(42, 42.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(43, 17);
    }
    EV_WINDOW(44, two_scaled(reg(R_S0)));
    if (reg(R_V0) != 0) {
      EV_TASK(45, 18);
    }
    EV_WINDOW(46, 74.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(47, 18);
    }
  } else if (code == 1011 || code == 1063 || code == 1064 || code == 1067 || code == 1095 || code == 1096) {
    EV_POSE(48, 1);
  } else if (code == 1018) {
    EV_POSE(49, 1);
    EV_WINDOW(50, 42.0f);
    if (reg(R_V0) == 0) {
      EV_WINDOW(51, 102.0f);
    }
    if (reg(R_V0) == 0) {
      EV_WINDOW(52, 156.0f);
    }
    if (reg(R_V0) != 0) {
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT) + GROUND_REACH) {
        EV_SPAWN(53, game_sub::spawn_class14_at_entity_point, 1, 0, 1.0f);
      }
    }
  } else if (code == 1019) {
    EV_POSE(54, 1);
    EV_WINDOW(55, two_scaled(reg(R_S0)));
    if (reg(R_V0) != 0) {
      EV_TASK(56, 13);
    }
    EV_WINDOW(57, 16.0f);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(58, actor_spawn_point11);
    }
  } else if (code == 1031) {
    EV_PHASE(59, 48);
  } else if (code == 1034) {
    EV_POSE(60, 3);
    EV_PHASE(61, 32);
  } else if (code == 1036) {
    EV_POSE(62, 3);
    EV_WINDOW(63, 50.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(64, 1);
    }
  } else if (code == 1038) {
    EV_POSE(65, 3);
    EV_WINDOW(66, 148.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(67, 15);
    }
    EV_PHASE(68, 16);
    EV_WINDOW(69, 156.0f);
    if (reg(R_V0) != 0) {
      EV_SPAWN(70, game_sub::spawn_class14_at_entity_point, 0, 0, 1.0f);
    }
  } else if (code == 1043) {
    EV_POSE(71, 1);
    EV_WINDOW(72, 30.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(73, 16);
    }
    if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & PERIODIC_SPAWNS) != 0) {
      EV_REACHED(74, 6.0f);
      if ((reg(R_V0) & 0xFF) != 0) {
        EV_REACHED(75, 38.0f);
        if ((reg(R_V0) & 0xFF) == 0 && (game_counter() & 3) == 0) {
          EV_SPAWN(76, game_sub::spawn_class14_at_entity_point, 26, 1, 1.0f);
        }
      }
    }
  } else if (code == 1047) {
    EV_POSE(77, 1);
    EV_WINDOW(78, 66.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(79, 25);
    }
  } else if (code == 1060) {
    EV_POSE(80, 1);
    EV_WINDOW(81, 44.0f);
    if (reg(R_V0) != 0) {
      EV_SPAWN(82, game_sub::spawn_class0d_at_entity_scaled, 27, 7, 1.0f);
    }
    EV_WINDOW(83, 62.0f);
    if (reg(R_V0) != 0) {
      EV_SPAWN(84, game_sub::spawn_class0d_at_entity_scaled, 22, 7, 1.0f);
    }
    EV_WINDOW(85, 80.0f);
    if (reg(R_V0) != 0) {
      EV_SPAWN(86, game_sub::spawn_class14_at_entity_point, 1, 128, 0.5f);
    }
  } else if (code == 1061) {
    EV_WINDOW(87, 24.0f);
    if (reg(R_V0) != 0) {
      EV_SPAWN(88, game_sub::spawn_class0d_at_entity_scaled, 26, 7, 1.0f);
    }
  } else if (code == 1066) {
    EV_POSE(89, 1);
    EV_WINDOW(90, 268.0f);
    if (reg(R_V0) != 0) {
      EV_SPAWN(91, game_sub::spawn_class14_at_entity_point, 0, 0, 0.9f);
    }
  } else if (code == 1068) {
    EV_POSE(92, 0);
    EV_WINDOW(93, 50.0f);
    if (reg(R_V0) != 0) {
      EV_SPAWN(94, game_sub::spawn_class14_at_entity_point, 0, 0, 0.8f);
    }
  } else if (code == 1069) {
    EV_POSE(95, 1);
    EV_WINDOW(96, 26.0f);
    if (reg(R_V0) != 0) {
      EV_SPAWN(97, game_sub::spawn_class14_at_entity_point, 18, 128, 1.0f);
    }
  } else if (code == 1070 || code == 1075) {
    EV_POSE(98, 3);
    EV_WINDOW(99, 16.0f);
    if (reg(R_V0) == 0) {
      EV_WINDOW(100, 66.0f);
    }
    if (reg(R_V0) != 0) {
      EV_SPAWN(101, game_sub::spawn_class0d_at_entity_scaled, 2, 6, 4.0f);
    }
  } else if (code == 1074) {
    EV_POSE(102, 1);
    EV_WINDOW(103, 26.0f);
    if (reg(R_V0) != 0) {
      EV_SPAWN(104, game_sub::spawn_class14_at_entity_point, 18, 129, 1.0f);
    }
  } else if (code == 1100 || code == 1101 || code == 1102 || code == 1104 || code == 1105 || code == 1106 || code == 1107 || code == 1111 || code == 1114 || code == 1115 || code == 1116 || code == 1117 || code == 1120 || code == 1124 || code == 1130 || code == 1131 || code == 1132 || code == 1135) {
    EV_POSE(105, 0);
  } else if (code == 1103) {
    EV_POSE(106, 0);
    EV_WINDOW(107, 10.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(108, 26);
    }
  } else if (code == 1108) {
    EV_POSE(109, 0);
    EV_WINDOW(110, 10.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(111, 14);
    }
  } else if (code == 1112) {
    EV_POSE(112, 0);
    EV_CAMERA(113, 26, 3);
    EV_WINDOW(114, 26.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(115, 29);
    }
  } else if (code == 1113) {
    EV_WINDOW(116, 28.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(117, 27);
    }
    EV_POSE(118, 0);
  } else if (code == 1119) {
    EV_POSE(119, 0);
    EV_WINDOW(120, two_scaled(reg(R_S0)));
    if (reg(R_V0) != 0) {
      EV_TASK(121, 24);
    }
  } else if (code == 1121) {
    EV_POSE(122, 0);
    EV_WINDOW(123, 10.0f);
    if (reg(R_V0) != 0) {
      EV_SPAWN(124, game_sub::spawn_class14_at_entity_point, 0, 137, 0.7f);
    }
  } else if (code == 1122) {
    EV_POSE(125, 0);
    EV_WINDOW(126, two_scaled(reg(R_S0)));
    if (reg(R_V0) != 0) {
      EV_TASK(127, 23);
    }
    EV_WINDOW(128, 24.0f);
    if (reg(R_V0) == 0) {
      EV_WINDOW(129, 42.0f);
    }
    if (reg(R_V0) == 0) {
      EV_WINDOW(130, 62.0f);
    }
    if (reg(R_V0) == 0) {
      EV_WINDOW(131, 82.0f);
    }
    if (reg(R_V0) != 0) {
      EV_RANDOM_SIZE(132);
      EV_SPAWN(133, game_sub::spawn_class0d_at_entity_scaled, 6, 3, random_size(reg(R_V0)));
    }
    EV_WINDOW(134, 10.0f);
    if (reg(R_V0) == 0) {
      EV_WINDOW(135, 32.0f);
    }
    if (reg(R_V0) == 0) {
      EV_WINDOW(136, 52.0f);
    }
    if (reg(R_V0) == 0) {
      EV_WINDOW(137, 74.0f);
    }
    if (reg(R_V0) != 0) {
      EV_RANDOM_SIZE(138);
      EV_SPAWN(139, game_sub::spawn_class0d_at_entity_scaled, 12, 3, random_size(reg(R_V0)));
    }
  } else if (code == 1127) {
    EV_POSE(140, 0);
    EV_WINDOW(141, 42.0f);
    if (reg(R_V0) != 0) {
      EV_SPAWN(142, game_sub::spawn_class0d_at_entity_scaled, 2, 6, 4.0f);
    }
  } else if (code == 1128) {
    EV_POSE(143, 3);
    EV_WINDOW(144, 42.0f);
    if (reg(R_V0) != 0) {
      EV_SPAWN(145, game_sub::spawn_class0d_at_entity_scaled, 2, 6, 4.0f);
    }
  } else if (code == 1129) {
    EV_POSE(146, 3);
    EV_WINDOW(147, 46.0f);
    if (reg(R_V0) != 0) {
      EV_SPAWN(148, game_sub::spawn_class0d_at_entity_scaled, 2, 6, 4.0f);
    }
  } else if (code == 1133) {
    EV_POSE(149, 0);
    EV_WINDOW(150, 6.0f);
    if (reg(R_V0) == 0) {
      EV_WINDOW(151, 10.0f);
    }
    if (reg(R_V0) != 0) {
      EV_SPAWN(152, game_sub::spawn_class0d_at_entity_scaled, 2, 3, 7.0f);
    }
  } else if (code == 1134) {
    EV_POSE(153, 0);
    EV_WINDOW(154, two_scaled(reg(R_S0)));
    if (reg(R_V0) != 0) {
      EV_TASK(155, 28);
    }
  } else if (code == 1136) {
    EV_POSE(156, 0);
    EV_WINDOW(157, 60.0f);
    if (reg(R_V0) != 0) {
      EV_TASK(158, 22);
    }
  }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(999, actor_joint_slots_step);
  kit::restore(R_RA, 12);
  kit::restore(R_S0, 8);
  kit::frame_close(64);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
