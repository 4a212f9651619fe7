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

// Bit tested in the actor's motion flags by motions 1005, 1006 and 1043. While it is clear, their
// repeated class-0x14 spawns are skipped, but their one-frame events still run.
constexpr u32 PERIODIC_SPAWNS = 0x20;  // in GAME_ACTOR_MOTION_FLAGS
// Largest height above the ground height at which motion 1018 still spawns. The comparison
// includes the limit: with ground at 200.0, a Y of 1200.0 spawns and anything higher does not.
constexpr f32 GROUND_REACH = 1000.0f;
// The next three lines are fixed arguments of EV_PHASE, shared by motions 1031, 1034 and 1038.
// Changing one of them changes all three motions.
constexpr u32 PHASE_CODE = 34;
constexpr f32 PHASE_SIZE = 1.6f;
constexpr f32 PHASE_Y = 10.0f, PHASE_Z = 200.0f;
constexpr f32 RANDOM_SIZE_BASE = 8.0f;
// Given by its bit pattern so that the float is exactly this one, whatever way a decimal literal
// would be rounded. It is the size added per unit of the random number in random_size.
constexpr f32 RANDOM_SIZE_STEP = std::bit_cast<f32>(0x3A03126Fu);  // 0.0005

// Frame 2 at the motion's speed: scaled only when the speed is not exactly 1.0.
f32 two_scaled(u32 actor) {
  // At speed 1.5 the tested frame becomes 3.0 and at 0.5 it becomes 1.0. Only events at frame 2 go
  // through this helper; the later frames in the lists are plain numbers that ignore the speed.
  const f32 speed = psp_load_float(actor + GAME_ACTOR_MOTION_SPEED);
  return speed != 1.0f ? 2.0f * speed : 2.0f;
}
// Follows the game-state pointer afresh on each call and reads a 16-bit counter. The counter is
// the game's and not the motion's, so callers that test its low two bits pass on one value in
// four, and the wrap from 65535 to 0 keeps that rhythm because 65536 is a multiple of four.
u32 game_counter() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }
// Keeps the low ten bits, so the result runs from 8.0 (r & 1023 is 0) to about 8.51 (1023); 512
// gives about 8.256. The mask also keeps the value non-negative, so the signed conversion cannot
// turn it below the base.
f32 random_size(u32 r) { return static_cast<f32>(kit::as_signed(r & 1023)) * RANDOM_SIZE_STEP + RANDOM_SIZE_BASE; }

}  // namespace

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

// 0x09ae6ba0 resident_p_motion_events: a0 = the actor. 64-byte frame: ra at +12, s0 (the actor)
// at +8, the phase spawns' vectors at +16 (motion 1038), +32 (1034) and +48 (1031).
constexpr kit::frame_layout RESIDENT_P_MOTION_EVENTS_FRAME{64, {{R_RA, 12}, {R_S0, 8}}};
// One pass does three things in order: it brings the actor's own copy of the motion code up to
// date, runs at most one branch of the code chain, and steps the joint-angle slots. No record of
// fired events is kept here, so whether an event fires depends wholly on the animator's frame
// tests in that pass.
KIT_BODY(resident_p_motion_events) {
  KIT_BEGIN(resident_p_motion_events);
  KIT_FRAME_OPEN(RESIDENT_P_MOTION_EVENTS_FRAME);
  // The actor moves to s0 because a0 is loaded anew for each call below. s0 is a saved register,
  // so it holds the actor through all the calls, and the frame gives the caller's value back at
  // the end.
  reg(R_S0) = reg(R_A0);
  {
    // The motion id is read without a sign while the stored copy is sign-extended for the
    // comparison. The two agree for ids below 0x8000, which covers every code listed here, so the
    // halfword is then written only when the motion has changed.
    const u32 motion = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
    if (kit::sext16(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_P_TIMELINE_MOTION_CODE)) != motion) {
      psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_P_TIMELINE_MOTION_CODE, motion);
    }
  }
  {
    // The code is only compared before the chosen list's first call.
    const u32 code = kit::sext16(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_P_TIMELINE_MOTION_CODE));
  // These codes share pose mode 3 and have no timed events. A code that matches no branch in the
  // chain changes nothing and goes straight to the slots' step at the end.
  if (code == 1001 || code == 1025 || code == 1037 || code == 1062 || code == 1071 || code == 1076 || code == 1126) {
    // The pose mode is set on each pass while the motion plays, not just on its first frame. The
    // same holds for the other branches that set one.
    KIT_CALL_NOADDR_WITH(1, actor_set_pose_mode, reg(R_S0), 3);
  } else if (code == 1003) {
    KIT_CALL_NOADDR_WITH(2, actor_set_pose_mode, reg(R_S0), 1);
    // Pattern of all the timed events: the frame goes into f12, the float argument, the actor's
    // animator and 0 go in as the integer arguments, and a non-zero v0 means the event is due. f12
    // has to be set again before each test because a call may overwrite it.
    guest_regs.f[12] = (two_scaled(reg(R_S0))); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(4, actor_spawn_task_object_19_24, reg(R_S0), 2);
    }
    // A fresh test that does not depend on the one for frame 2: v0 is overwritten, so each of the
    // three objects (2, 3 and 4) is decided on its own.
    guest_regs.f[12] = (50.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(6, actor_spawn_task_object_19_24, reg(R_S0), 3);
    }
    guest_regs.f[12] = (120.0f); KIT_CALL_NOADDR_WITH(7, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(8, actor_spawn_task_object_19_24, reg(R_S0), 4);
    }
  } else if (code == 1004) {
    KIT_CALL_NOADDR_WITH(9, actor_set_pose_mode, reg(R_S0), 0);
    // The tests of this motion are not in frame order: 22 comes before 16. That does not matter
    // between separate events, since each group begins with its own unconditional test.
    guest_regs.f[12] = (22.0f); KIT_CALL_NOADDR_WITH(10, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(11, actor_spawn_task_object_19_24, reg(R_S0), 19);
    }
    // Frames 16, 56 and 102 are alternatives for one event. Each later test runs only while v0 is
    // still 0, so the first that passes leaves v0 set, skips the rest and leads to a single spawn
    // of object 20 in that pass. Putting a call between these tests would destroy the v0 they hand
    // on.
    guest_regs.f[12] = (16.0f); KIT_CALL_NOADDR_WITH(12, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (56.0f); KIT_CALL_NOADDR_WITH(13, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (102.0f); KIT_CALL_NOADDR_WITH(14, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(15, actor_spawn_task_object_19_24, reg(R_S0), 20);
    }
    // Same chaining with two frames: object 21 appears at 30 and again at 78.
    guest_regs.f[12] = (30.0f); KIT_CALL_NOADDR_WITH(16, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (78.0f); KIT_CALL_NOADDR_WITH(17, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(18, actor_spawn_task_object_19_24, reg(R_S0), 21);
    }
    // Together with the next group this makes a spawn every 24 frames with alternating arguments:
    // 18 (26), 42 (20), 66 (26) and 90 (20), all at size 4.0.
    guest_regs.f[12] = (18.0f); KIT_CALL_NOADDR_WITH(19, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (66.0f); KIT_CALL_NOADDR_WITH(20, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (4.0f); KIT_CALL_NOADDR_WITH(21, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 26, 3);
    }
    guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(22, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (90.0f); KIT_CALL_NOADDR_WITH(23, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (4.0f); KIT_CALL_NOADDR_WITH(24, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 20, 3);
    }
  } else if (code == 1005) {
    KIT_CALL_NOADDR_WITH(25, actor_set_pose_mode, reg(R_S0), 1);
    guest_regs.f[12] = (two_scaled(reg(R_S0))); KIT_CALL_NOADDR_WITH(26, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(27, actor_spawn_task_object_19_24, reg(R_S0), 5);
    }
    guest_regs.f[12] = (30.0f); KIT_CALL_NOADDR_WITH(28, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(29, actor_spawn_task_object_19_24, reg(R_S0), 6);
    }
    // The repeated spawn needs four things: the motion flag, frame 2 reached, frame 78 not yet
    // reached, and a game counter that is a multiple of four. If the motion and the counter both
    // advance by one per pass, that is about 19 spawns over the 76 frames.
    if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & PERIODIC_SPAWNS) != 0) {
      guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(30, eboot::animation_frame_reached_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
      // Only the low byte of v0 is looked at for the reached test, while results of the window
      // test are compared as a whole word. Keep the mask when copying this block.
      if ((reg(R_V0) & 0xFF) != 0) {
        guest_regs.f[12] = (78.0f); KIT_CALL_NOADDR_WITH(31, eboot::animation_frame_reached_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
        // The counter is read only once the frame range has passed. Because it runs independently
        // of the motion, the motion frames that spawn differ from one playing to the next.
        if ((reg(R_V0) & 0xFF) == 0 && (game_counter() & 3) == 0) {
          guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(32, game_sub::spawn_class14_at_entity_point, reg(R_S0), 26, 1);
        }
      }
    }
  } else if (code == 1006) {
    KIT_CALL_NOADDR_WITH(33, actor_set_pose_mode, reg(R_S0), 1);
    guest_regs.f[12] = (30.0f); KIT_CALL_NOADDR_WITH(34, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(35, actor_spawn_task_object_19_24, reg(R_S0), 7);
    }
    guest_regs.f[12] = (two_scaled(reg(R_S0))); KIT_CALL_NOADDR_WITH(36, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(37, actor_spawn_task_object_19_24, reg(R_S0), 8);
    }
    // Same range and rhythm as in motion 1005; only the last argument of the spawn differs, 0 here
    // against 1 there.
    if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & PERIODIC_SPAWNS) != 0) {
      guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(38, eboot::animation_frame_reached_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) != 0) {
        guest_regs.f[12] = (78.0f); KIT_CALL_NOADDR_WITH(39, eboot::animation_frame_reached_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
        if ((reg(R_V0) & 0xFF) == 0 && (game_counter() & 3) == 0) {
          guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(40, game_sub::spawn_class14_at_entity_point, reg(R_S0), 26, 0);
        }
      }
    }
  } else if (code == 1010) {
    KIT_CALL_NOADDR_WITH(41, actor_set_pose_mode, reg(R_S0), 1);
    guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(42, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(43, actor_spawn_task_object_19_24, reg(R_S0), 17);
    }
    guest_regs.f[12] = (two_scaled(reg(R_S0))); KIT_CALL_NOADDR_WITH(44, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(45, actor_spawn_task_object_19_24, reg(R_S0), 18);
    }
    // Object 18 is spawned a second time here. This is a separate test and not an alternative to
    // the frame-2 one above, though both lead to the same object.
    guest_regs.f[12] = (74.0f); KIT_CALL_NOADDR_WITH(46, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(47, actor_spawn_task_object_19_24, reg(R_S0), 18);
    }
  } else if (code == 1011 || code == 1063 || code == 1064 || code == 1067 || code == 1095 || code == 1096) {
    KIT_CALL_NOADDR_WITH(48, actor_set_pose_mode, reg(R_S0), 1);
  } else if (code == 1018) {
    KIT_CALL_NOADDR_WITH(49, actor_set_pose_mode, reg(R_S0), 1);
    // Three alternative frames, 42, 102 and 156, lead to one shared height check and spawn.
    guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(50, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (102.0f); KIT_CALL_NOADDR_WITH(51, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (156.0f); KIT_CALL_NOADDR_WITH(52, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) != 0) {
      // An actor too far above the ground gets no spawn, and the event is not held over: if the
      // actor comes lower after the frame has passed, nothing happens until the next listed frame.
      // There is no lower limit, so an actor below the ground height also passes.
      if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT) + GROUND_REACH) {
        guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(53, game_sub::spawn_class14_at_entity_point, reg(R_S0), 1, 0);
      }
    }
  } else if (code == 1019) {
    KIT_CALL_NOADDR_WITH(54, actor_set_pose_mode, reg(R_S0), 1);
    guest_regs.f[12] = (two_scaled(reg(R_S0))); KIT_CALL_NOADDR_WITH(55, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(56, actor_spawn_task_object_19_24, reg(R_S0), 13);
    }
    guest_regs.f[12] = (16.0f); KIT_CALL_NOADDR_WITH(57, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(58, actor_spawn_point11);
    }
  } else if (code == 1031) {
    // This branch sets no pose mode, so it leaves whatever mode was set before. The phase spawn
    // has no frame test here and is called on each pass. Its vector (0, 10, 200) takes 12 bytes
    // from +48, which ends at +60, inside the 64-byte frame.
    EV_PHASE(59, 48);
  } else if (code == 1034) {
    KIT_CALL_NOADDR_WITH(60, actor_set_pose_mode, reg(R_S0), 3);
    // The vector lies at +32 to +43, clear of the saved registers at +8 and +12. It is written
    // again on each pass because the stack frame does not outlive the call.
    EV_PHASE(61, 32);
  } else if (code == 1036) {
    KIT_CALL_NOADDR_WITH(62, actor_set_pose_mode, reg(R_S0), 3);
    guest_regs.f[12] = (50.0f); KIT_CALL_NOADDR_WITH(63, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(64, actor_spawn_task_object_19_24, reg(R_S0), 1);
    }
  } else if (code == 1038) {
    KIT_CALL_NOADDR_WITH(65, actor_set_pose_mode, reg(R_S0), 3);
    guest_regs.f[12] = (148.0f); KIT_CALL_NOADDR_WITH(66, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(67, actor_spawn_task_object_19_24, reg(R_S0), 15);
    }
    // The phase call stands between the two timed events but depends on neither: it runs on each
    // pass, and the test for frame 156 afterwards sets v0 anew.
    EV_PHASE(68, 16);
    guest_regs.f[12] = (156.0f); KIT_CALL_NOADDR_WITH(69, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(70, game_sub::spawn_class14_at_entity_point, reg(R_S0), 0, 0);
    }
  } else if (code == 1043) {
    KIT_CALL_NOADDR_WITH(71, actor_set_pose_mode, reg(R_S0), 1);
    guest_regs.f[12] = (30.0f); KIT_CALL_NOADDR_WITH(72, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(73, actor_spawn_task_object_19_24, reg(R_S0), 16);
    }
    // The same repeated spawn as in motion 1005 over a shorter range, from frame 6 until frame 38
    // is reached.
    if ((psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & PERIODIC_SPAWNS) != 0) {
      guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(74, eboot::animation_frame_reached_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) != 0) {
        guest_regs.f[12] = (38.0f); KIT_CALL_NOADDR_WITH(75, eboot::animation_frame_reached_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
        if ((reg(R_V0) & 0xFF) == 0 && (game_counter() & 3) == 0) {
          guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(76, game_sub::spawn_class14_at_entity_point, reg(R_S0), 26, 1);
        }
      }
    }
  } else if (code == 1047) {
    KIT_CALL_NOADDR_WITH(77, actor_set_pose_mode, reg(R_S0), 1);
    guest_regs.f[12] = (66.0f); KIT_CALL_NOADDR_WITH(78, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(79, actor_spawn_task_object_19_24, reg(R_S0), 25);
    }
  } else if (code == 1060) {
    KIT_CALL_NOADDR_WITH(80, actor_set_pose_mode, reg(R_S0), 1);
    // Three independent events follow, at frames 44, 62 and 80. The first two call the class-0x0d
    // spawn with different second arguments (27, then 22); the last calls the class-0x14 spawn at
    // half size.
    guest_regs.f[12] = (44.0f); KIT_CALL_NOADDR_WITH(81, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(82, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 27, 7);
    }
    guest_regs.f[12] = (62.0f); KIT_CALL_NOADDR_WITH(83, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(84, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 22, 7);
    }
    guest_regs.f[12] = (80.0f); KIT_CALL_NOADDR_WITH(85, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (0.5f); KIT_CALL_NOADDR_WITH(86, game_sub::spawn_class14_at_entity_point, reg(R_S0), 1, 128);
    }
  } else if (code == 1061) {
    // No pose mode is set for this motion either, so the slots' step below works with the mode
    // left from earlier.
    guest_regs.f[12] = (24.0f); KIT_CALL_NOADDR_WITH(87, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(88, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 26, 7);
    }
  } else if (code == 1066) {
    KIT_CALL_NOADDR_WITH(89, actor_set_pose_mode, reg(R_S0), 1);
    guest_regs.f[12] = (268.0f); KIT_CALL_NOADDR_WITH(90, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (0.9f); KIT_CALL_NOADDR_WITH(91, game_sub::spawn_class14_at_entity_point, reg(R_S0), 0, 0);
    }
  } else if (code == 1068) {
    KIT_CALL_NOADDR_WITH(92, actor_set_pose_mode, reg(R_S0), 0);
    guest_regs.f[12] = (50.0f); KIT_CALL_NOADDR_WITH(93, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (0.8f); KIT_CALL_NOADDR_WITH(94, game_sub::spawn_class14_at_entity_point, reg(R_S0), 0, 0);
    }
  } else if (code == 1069) {
    KIT_CALL_NOADDR_WITH(95, actor_set_pose_mode, reg(R_S0), 1);
    guest_regs.f[12] = (26.0f); KIT_CALL_NOADDR_WITH(96, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(97, game_sub::spawn_class14_at_entity_point, reg(R_S0), 18, 128);
    }
  } else if (code == 1070 || code == 1075) {
    KIT_CALL_NOADDR_WITH(98, actor_set_pose_mode, reg(R_S0), 3);
    // Frames 16 and 66 are alternatives for the same spawn, and both codes of this branch share
    // them.
    guest_regs.f[12] = (16.0f); KIT_CALL_NOADDR_WITH(99, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (66.0f); KIT_CALL_NOADDR_WITH(100, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (4.0f); KIT_CALL_NOADDR_WITH(101, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 2, 6);
    }
  } else if (code == 1074) {
    // Matches motion 1069 in pose mode, frame and size; only the last spawn argument differs, 129
    // against 128.
    KIT_CALL_NOADDR_WITH(102, actor_set_pose_mode, reg(R_S0), 1);
    guest_regs.f[12] = (26.0f); KIT_CALL_NOADDR_WITH(103, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(104, game_sub::spawn_class14_at_entity_point, reg(R_S0), 18, 129);
    }
  } else if (code == 1100 || code == 1101 || code == 1102 || code == 1104 || code == 1105 || code == 1106 || code == 1107 || code == 1111 || code == 1114 || code == 1115 || code == 1116 || code == 1117 || code == 1120 || code == 1124 || code == 1130 || code == 1131 || code == 1132 || code == 1135) {
    // Pose mode 0 and no timed events. A code that needs an event of its own must leave this list,
    // since only the first matching branch of the chain runs.
    KIT_CALL_NOADDR_WITH(105, actor_set_pose_mode, reg(R_S0), 0);
  } else if (code == 1103) {
    KIT_CALL_NOADDR_WITH(106, actor_set_pose_mode, reg(R_S0), 0);
    guest_regs.f[12] = (10.0f); KIT_CALL_NOADDR_WITH(107, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(108, actor_spawn_task_object_19_24, reg(R_S0), 26);
    }
  } else if (code == 1108) {
    KIT_CALL_NOADDR_WITH(109, actor_set_pose_mode, reg(R_S0), 0);
    guest_regs.f[12] = (10.0f); KIT_CALL_NOADDR_WITH(110, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(111, actor_spawn_task_object_19_24, reg(R_S0), 14);
    }
  } else if (code == 1112) {
    KIT_CALL_NOADDR_WITH(112, actor_set_pose_mode, reg(R_S0), 0);
    // Called on each pass, outside the test that gates object 29. The frame test that follows
    // overwrites v0, so the call's result is not used.
    KIT_CALL_NOADDR_WITH(113, actor_frame_camera_request, reg(R_S0), 26, 3);
    guest_regs.f[12] = (26.0f); KIT_CALL_NOADDR_WITH(114, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(115, actor_spawn_task_object_19_24, reg(R_S0), 29);
    }
  } else if (code == 1113) {
    // Here the event is tested before the pose mode is set, the reverse of the other branches that
    // do both. The mode is still set on each pass, whether or not object 27 is spawned.
    guest_regs.f[12] = (28.0f); KIT_CALL_NOADDR_WITH(116, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(117, actor_spawn_task_object_19_24, reg(R_S0), 27);
    }
    KIT_CALL_NOADDR_WITH(118, actor_set_pose_mode, reg(R_S0), 0);
  } else if (code == 1119) {
    KIT_CALL_NOADDR_WITH(119, actor_set_pose_mode, reg(R_S0), 0);
    guest_regs.f[12] = (two_scaled(reg(R_S0))); KIT_CALL_NOADDR_WITH(120, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(121, actor_spawn_task_object_19_24, reg(R_S0), 24);
    }
  } else if (code == 1121) {
    KIT_CALL_NOADDR_WITH(122, actor_set_pose_mode, reg(R_S0), 0);
    guest_regs.f[12] = (10.0f); KIT_CALL_NOADDR_WITH(123, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (0.7f); KIT_CALL_NOADDR_WITH(124, game_sub::spawn_class14_at_entity_point, reg(R_S0), 0, 137);
    }
  } else if (code == 1122) {
    KIT_CALL_NOADDR_WITH(125, actor_set_pose_mode, reg(R_S0), 0);
    guest_regs.f[12] = (two_scaled(reg(R_S0))); KIT_CALL_NOADDR_WITH(126, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(127, actor_spawn_task_object_19_24, reg(R_S0), 23);
    }
    // Two interleaved groups of four alternative frames: this one at 24, 42, 62 and 82, the one
    // below at 10, 32, 52 and 74. Over the motion the spawns therefore alternate between the two,
    // starting with the lower group at frame 10.
    guest_regs.f[12] = (24.0f); KIT_CALL_NOADDR_WITH(128, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(129, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (62.0f); KIT_CALL_NOADDR_WITH(130, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (82.0f); KIT_CALL_NOADDR_WITH(131, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) != 0) {
      // The random number is drawn only when one of the frames has passed, so other passes do not
      // advance the generator on this account. v0 now holds the number instead of the test result,
      // and the next line must use it before the spawn call replaces it.
      KIT_CALL_NOADDR_WITH(132, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      guest_regs.f[12] = (random_size(reg(R_V0))); KIT_CALL_NOADDR_WITH(133, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 6, 3);
    }
    guest_regs.f[12] = (10.0f); KIT_CALL_NOADDR_WITH(134, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (32.0f); KIT_CALL_NOADDR_WITH(135, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (52.0f); KIT_CALL_NOADDR_WITH(136, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (74.0f); KIT_CALL_NOADDR_WITH(137, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) != 0) {
      // A second, separate draw, so the two groups get sizes that do not depend on each other,
      // each from 8.0 to about 8.51.
      KIT_CALL_NOADDR_WITH(138, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      guest_regs.f[12] = (random_size(reg(R_V0))); KIT_CALL_NOADDR_WITH(139, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 12, 3);
    }
  } else if (code == 1127) {
    KIT_CALL_NOADDR_WITH(140, actor_set_pose_mode, reg(R_S0), 0);
    guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(141, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (4.0f); KIT_CALL_NOADDR_WITH(142, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 2, 6);
    }
  } else if (code == 1128) {
    KIT_CALL_NOADDR_WITH(143, actor_set_pose_mode, reg(R_S0), 3);
    // Same spawn at the same frame as motion 1127, with pose mode 3 instead of 0. Motion 1129
    // repeats it four frames later, at 46.
    guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(144, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (4.0f); KIT_CALL_NOADDR_WITH(145, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 2, 6);
    }
  } else if (code == 1129) {
    KIT_CALL_NOADDR_WITH(146, actor_set_pose_mode, reg(R_S0), 3);
    guest_regs.f[12] = (46.0f); KIT_CALL_NOADDR_WITH(147, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (4.0f); KIT_CALL_NOADDR_WITH(148, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 2, 6);
    }
  } else if (code == 1133) {
    KIT_CALL_NOADDR_WITH(149, actor_set_pose_mode, reg(R_S0), 0);
    // Frames 6 and 10 lie close together but are still alternatives: if both tests would pass in
    // one pass, only the first is made and a single spawn results.
    guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(150, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) == 0) {
      guest_regs.f[12] = (10.0f); KIT_CALL_NOADDR_WITH(151, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    }
    if (reg(R_V0) != 0) {
      guest_regs.f[12] = (7.0f); KIT_CALL_NOADDR_WITH(152, game_sub::spawn_class0d_at_entity_scaled, reg(R_S0), 2, 3);
    }
  } else if (code == 1134) {
    KIT_CALL_NOADDR_WITH(153, actor_set_pose_mode, reg(R_S0), 0);
    guest_regs.f[12] = (two_scaled(reg(R_S0))); KIT_CALL_NOADDR_WITH(154, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(155, actor_spawn_task_object_19_24, reg(R_S0), 28);
    }
  } else if (code == 1136) {
    KIT_CALL_NOADDR_WITH(156, actor_set_pose_mode, reg(R_S0), 0);
    guest_regs.f[12] = (60.0f); KIT_CALL_NOADDR_WITH(157, eboot::animation_frame_window_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(158, actor_spawn_task_object_19_24, reg(R_S0), 22);
    }
  }
  }
  // Reached from each branch and also when no code matched, so the slots are stepped once per pass
  // in any case. It comes after the chain so that the step already sees the pose mode chosen for
  // the current motion. The actor is taken from s0 because a0 no longer holds it after the calls
  // above.
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(999, actor_joint_slots_step);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
