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

// Read afresh at each use. By the MIPS calling convention s0 survives a call while a0 to a3 and v0
// do not, so the argument setup after an earlier call still finds the monster here.
inline u32 monster() { return reg(R_S0); }

// The record takes three floats, bytes 16 to 27, so it clears ra at 12 to 15 and ends inside the
// 32 bytes. Moving a slot or lengthening the record has to keep these ranges apart.
constexpr u32 FRAME = 32, RECORD_SLOT = 16, S0_SLOT = 8, RA_SLOT = 12;
constexpr f32 BEHAVIOUR_RECORD[3] = {0.0f, 10.0f, 200.0f};
// The size is held as float bits and turned into an f32 with bit_cast where it is used, so the
// exact pattern reaches f12.
constexpr u32 BEHAVIOUR_CODE = 34, BEHAVIOUR_SIZE = 0x3FCCCCCD;  // 1.6
constexpr u32 BANDED_BIT = 0x20;  // in the motion flags
constexpr u32 RANDOM_STREAM = 1;
// Also float bits. random_size() multiplies it by a ten-bit number, which keeps the added part
// between 0 and about 0.5115.
constexpr u32 SIZE_STEP = 0x3A03126F;  // 0.0005
constexpr f32 S_0_7 = 0.7f, S_0_8 = 0.8f;
// Added to the ground height in low_enough(), so it is a height above the ground and not an
// absolute Y.
constexpr f32 LOW_MARGIN = 1000.0f;

// The frame of the "2s" events: 2.0, times the motion speed when that is not exactly 1.0.
f32 speed_frame() {
  // At speed 1.5 the event frame becomes 3.0, and at 0.5 it becomes 1.0. The other event frames
  // are passed as plain constants and do not follow the speed.
  const f32 speed = psp_load_float(monster() + GAME_ACTOR_MOTION_SPEED);
  return speed == 1.0f ? 2.0f : 2.0f * speed;
}
bool banded() { return (psp_load_u32(monster() + GAME_ACTOR_MOTION_FLAGS) & BANDED_BIT) != 0; }
// Passes for counter values 0, 4, 8 and so on. The counter belongs to the game state and not to
// the motion, so the pacing inside a band does not start from the band's first frame.
bool fourth_counter() { return (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) == 0; }
// The draws, from the random number in v0.
u32 random_bit() { return (reg(R_V0) & 0xFFFF) & 1; }
// Takes the low ten bits of the draw: 0x3FF gives 1023 * 0.0005 + 8 = 8.5115, and 0x400 wraps to
// exactly 8.0. It reads v0, so it must be evaluated before another call replaces the random
// number.
f32 random_size() {
  return static_cast<f32>((reg(R_V0) & 0xFFFF) & 0x3FF) * std::bit_cast<f32>(SIZE_STEP) + 8.0f;
}
// The limit itself passes: with the ground at 50 a Y of 1050 is low enough and 1051 is not.
bool low_enough() {
  return psp_load_float(monster() + GAME_ACTOR_POSITION_Y) <= psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT) + LOW_MARGIN;
}

}  // namespace
}  // namespace game::em21

// The frame tests on layer 0 into v0.
#define EV_AT(N, F)                                                          \
  ::kit::reg(R_A0) = kit::add(::game::em21::monster(), GAME_ACTOR_ANIMATOR); \
  ::kit::reg(R_A1) = 0;                                                      \
  ::guest_regs.f[12] = (F);                                                  \
  KIT_CALL_NOADDR(N, ::game::eboot::animation_frame_window_test)
// Callers test only the low byte of v0 after this one, unlike EV_AT, whose whole v0 is compared
// with zero. Both macros expand to several statements, so under an if they need braces, or only
// the first assignment would be conditional.
#define EV_REACHED(N, F)                                                     \
  ::kit::reg(R_A0) = kit::add(::game::em21::monster(), GAME_ACTOR_ANIMATOR); \
  ::kit::reg(R_A1) = 0;                                                      \
  ::guest_regs.f[12] = (F);                                                  \
  KIT_CALL_NOADDR(N, ::game::eboot::animation_frame_reached_test)
// The class-0x0d object (A, B) of size S; the class-0x14 object at point A with flags B, size S.
#define EV_D(N, A, B, S)                                         \
  ::guest_regs.f[12] = (S);                                      \
  ::kit::reg(R_A0) = ::game::em21::monster();                    \
  ::kit::reg(R_A1) = (A);                                        \
  ::kit::reg(R_A2) = (B);                                        \
  KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class0d_at_entity_scaled)
// S is evaluated first and B last, and the assignments between them leave v0 alone. That is why
// random_bit() can be passed as B, and random_size() as S in EV_D, straight after the random call.
#define EV_P(N, A, B, S)                                         \
  ::guest_regs.f[12] = (S);                                      \
  ::kit::reg(R_A0) = ::game::em21::monster();                    \
  ::kit::reg(R_A1) = (A);                                        \
  ::kit::reg(R_A2) = (B);                                        \
  KIT_CALL_NOADDR(N, ::game::game_sub::spawn_class14_at_entity_point)
// The behaviour call with the record {0, 10, 200} in the frame.
#define EV_B(N)                                                                                                        \
  for (u32 i = 0; i < 3; ++i) {                                                                                        \
    psp_store_float(kit::add(::kit::reg(R_SP), ::game::em21::RECORD_SLOT + 4 * i), ::game::em21::BEHAVIOUR_RECORD[i]); \
  }                                                                                                                    \
  ::kit::reg(R_A0) = ::game::em21::monster();                                                                          \
  ::kit::reg(R_A1) = ::game::em21::BEHAVIOUR_CODE;                                                                     \
  ::kit::reg(R_A2) = kit::add(::kit::reg(R_SP), ::game::em21::RECORD_SLOT);                                            \
  ::guest_regs.f[12] = std::bit_cast<f32>(::game::em21::BEHAVIOUR_SIZE);                                               \
  KIT_CALL_NOADDR(N, ::game::game_task::behaviour_call_by_state_phase)

namespace game::em21 {

// 0x09d1ba68 em21_motion_frame_events: a0 the monster.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
// Brings the stored motion code up to date, runs the one branch that matches it, then steps the
// parts whatever the code was. The routine keeps no mark of its own for an event already fired: it
// asks the window test again on each call and acts on the answer. Unguarded calls in a branch,
// such as the mode call, are repeated on each update for as long as the motion code stays the
// same.
KIT_BODY(em21_motion_frame_events) {
  KIT_BEGIN(em21_motion_frame_events);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  // Has to follow the frame opening, which has a slot for the caller's s0, and to precede the
  // first monster() call, which reads s0.
  reg(R_S0) = reg(R_A0);
  {
    const u32 seen = kit::add(monster(), EM21_MONSTER_WORK) + EM21_WORK_EVENT_MOTION;
    // The work area keeps the last code this routine saw. After this block it holds the current
    // motion id whether or not the store ran.
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(seen))) {
      psp_store_u16(seen, psp_load_u16(monster() + GAME_ACTOR_MOTION_ID));
    }
  }
  // The lookup uses the stored copy, sign-extended from 16 bits. The listed codes, 1001 to 1137,
  // are far below 0x8000 and so unchanged by that; an id with the top bit set becomes a very large
  // u32 and matches no branch.
  reg(R_V1) = kit::sext16(psp_load_u16(kit::add(monster(), EM21_MONSTER_WORK) + EM21_WORK_EVENT_MOTION));
  {
  // Copied out of v1 before the calls below, which are free to overwrite that register.
  const u32 code = reg(R_V1);
  if (code == 1001) {
    KIT_CALL_NOADDR_WITH(1, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
  } else if (code == 1003) {
    // No frame test guards these two calls. They are made on each update of motion 1003, with 52
    // and 116 handed over as arguments.
    KIT_CALL_NOADDR_WITH(2, ::game::em21::em21_camera_request_at_frame, ::game::em21::monster(), 52, 1);
    KIT_CALL_NOADDR_WITH(3, ::game::em21::em21_camera_request_at_frame, ::game::em21::monster(), 116, 1);
    // The speed-scaled event: object 2 comes at frame 2.0 at normal speed and at 3.0 at speed 1.5,
    // while 50 and 120 below stay fixed.
    EV_AT(5, speed_frame());
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 2);
    }
    EV_AT(7, 50.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 3);
    }
    EV_AT(9, 120.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 4);
    }
    // This is the one branch where the mode call comes after the events; the others that make it
    // do so first. Keep the order, since the test compares the whole call sequence.
    KIT_CALL_NOADDR_WITH(10, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
  } else if (code == 1004) {
    KIT_CALL_NOADDR_WITH(11, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
    EV_AT(13, 22.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(12, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 19);
    }
    // Chained tests act as an "or": a later frame is tried only while v0 is still 0, and the
    // single check after the chain reads whichever result came last. If one update crosses both 56
    // and 102, the test at 56 hits, 102 is not asked about, and one object 20 is made.
    EV_AT(15, 16.0f);
    if (reg(R_V0) == 0) {
      EV_AT(16, 56.0f);
      if (reg(R_V0) == 0) {
        EV_AT(17, 102.0f);
      }
    }
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(14, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 20);
    }
    // A separate chain with its own check, so object 21 can be made in the same update as object
    // 20, for instance when 56 and 78 are both crossed.
    EV_AT(19, 30.0f);
    if (reg(R_V0) == 0) {
      EV_AT(20, 78.0f);
    }
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(18, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 21);
    }
    // Two alternating series: point 26 at frames 18 and 66, point 20 at 42 and 90, which is a step
    // of 24 frames from one to the next.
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
    KIT_CALL_NOADDR_WITH(27, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
    // Both objects can appear in one update, 5 before 6, because each test has its own check.
    EV_AT(29, speed_frame());
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(28, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 5);
    }
    EV_AT(31, 30.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(30, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 6);
    }
    // The band runs from frame 2 up to but not including 78: the first test must say reached and
    // the second not yet. At 77 it is still open and at 78 it is closed. Without the motion flag
    // neither test is called.
    if (banded()) {
      EV_REACHED(32, 2.0f);
      if ((reg(R_V0) & 0xFF) != 0) {
        EV_REACHED(33, 78.0f);
        if ((reg(R_V0) & 0xFF) == 0) goto band_1;
      }
    }
    // Reached when the flag is off, the band has not begun or it is over; each of these skips the
    // spawn.
    goto band_1_done;
    band_1:
    if (fourth_counter()) {
      EV_P(34, 26, 1, 1.0f);
    }
    // The empty statement after the label is needed because, before C++23, a label may not stand
    // directly in front of a closing brace.
    band_1_done:;
  } else if (code == 1006) {
    KIT_CALL_NOADDR_WITH(35, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
    // Frame 30 is tested before the speed-scaled frame, the reverse of motion 1005, so when both
    // hit, object 7 is made before object 8.
    EV_AT(37, 30.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(36, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 7);
    }
    EV_AT(39, speed_frame());
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(38, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 8);
    }
    // Same band as motion 1005, frames 2 to just under 78, but the object gets flags 0 instead of
    // 1.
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
    KIT_CALL_NOADDR_WITH(43, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
    EV_AT(45, 42.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(44, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 17);
    }
    EV_AT(47, speed_frame());
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(46, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 18);
    }
    // Object 18 has two separate tests here and not a chain, so an update that crosses both the
    // scaled frame and 74 makes it twice.
    EV_AT(49, 74.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(48, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 18);
    }
  } else if (code == 1011) {
    KIT_CALL_NOADDR_WITH(50, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
  } else if (code == 1018) {
    KIT_CALL_NOADDR_WITH(51, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
    // Three chances for the same object. The height is looked at only after a hit, and a hit while
    // the monster is too high is dropped, not kept for a later update.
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
    KIT_CALL_NOADDR_WITH(56, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
    EV_AT(58, speed_frame());
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(57, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 13);
    }
    // Unlike the EV_P events, this call gets no point, flags or size, just the monster.
    EV_AT(60, 16.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(59, ::game::em21::em21_effect_point11, ::game::em21::monster());
    }
  } else if (code == 1025) {
    KIT_CALL_NOADDR_WITH(61, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
  } else if (code == 1031) {
    // No mode call and no frame test: this branch leaves the parts' mode alone and makes the
    // behaviour call on each update of the motion.
    EV_B(62);
  } else if (code == 1034) {
    KIT_CALL_NOADDR_WITH(63, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
    // EV_B stores the record again each time it is used, so the frame slot need not keep its
    // contents between uses.
    EV_B(64);
  } else if (code == 1036) {
    KIT_CALL_NOADDR_WITH(65, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
    EV_AT(67, 50.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(66, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 1);
    }
  } else if (code == 1037) {
    KIT_CALL_NOADDR_WITH(68, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
  } else if (code == 1038) {
    KIT_CALL_NOADDR_WITH(69, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
    EV_AT(71, 148.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(70, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 15);
    }
    // Asks for the class-0x0d object at frame 170, and the same request follows the behaviour
    // call, so crossing 170 makes two objects with that call between them.
    EV_AT(73, 170.0f);
    if (reg(R_V0) != 0) {
      EV_D(72, 2, 6, 4.0f);
    }
    EV_B(74);
    // The frame has to be tested again because the calls in between may have replaced v0.
    EV_AT(76, 170.0f);
    if (reg(R_V0) != 0) {
      EV_D(75, 2, 6, 4.0f);
    }
  } else if (code == 1043) {
    KIT_CALL_NOADDR_WITH(77, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
    EV_AT(79, 30.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(78, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 16);
    }
    // A shorter band than in 1005, from frame 6 up to but not including 38, with the same point,
    // flags and size.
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
    KIT_CALL_NOADDR_WITH(83, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
    EV_AT(85, 66.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(84, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 25);
    }
  } else if (code == 1060) {
    KIT_CALL_NOADDR_WITH(86, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
    // Three independent events, at points 27, 22 and 1. The last differs from the others in class
    // as well as size, using EV_P with flags 128 and half size.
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
    // There is no mode call in this branch, so the parts keep the mode an earlier motion gave them
    // as far as this routine is concerned.
    EV_AT(94, 24.0f);
    if (reg(R_V0) != 0) {
      EV_D(93, 26, 7, 1.0f);
    }
  } else if (code == 1062) {
    KIT_CALL_NOADDR_WITH(95, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
  } else if (code == 1063) {
    KIT_CALL_NOADDR_WITH(96, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
  } else if (code == 1064) {
    KIT_CALL_NOADDR_WITH(97, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
  } else if (code == 1066) {
    KIT_CALL_NOADDR_WITH(98, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
  } else if (code == 1067) {
    KIT_CALL_NOADDR_WITH(99, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
  } else if (code == 1068) {
    KIT_CALL_NOADDR_WITH(100, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
    EV_AT(102, 50.0f);
    if (reg(R_V0) != 0) {
      EV_P(101, 0, 0, S_0_8);
    }
  } else if (code == 1069) {
    KIT_CALL_NOADDR_WITH(103, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
    // Motion 1074 has the same event at the same frame and point, and differs only in bit 0 of the
    // flags: 129 there against 128 here.
    EV_AT(105, 26.0f);
    if (reg(R_V0) != 0) {
      EV_P(104, 18, 128, 1.0f);
    }
  } else if (code == 1070) {
    KIT_CALL_NOADDR_WITH(106, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
    // Frames 16 and 66 share one check, so crossing both gives one object. Motion 1075 repeats
    // this branch exactly.
    EV_AT(108, 16.0f);
    if (reg(R_V0) == 0) {
      EV_AT(109, 66.0f);
    }
    if (reg(R_V0) != 0) {
      EV_D(107, 2, 6, 4.0f);
    }
  } else if (code == 1071) {
    KIT_CALL_NOADDR_WITH(110, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
  } else if (code == 1074) {
    KIT_CALL_NOADDR_WITH(111, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
    EV_AT(113, 26.0f);
    if (reg(R_V0) != 0) {
      EV_P(112, 18, 129, 1.0f);
    }
  } else if (code == 1075) {
    KIT_CALL_NOADDR_WITH(114, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
    EV_AT(116, 16.0f);
    if (reg(R_V0) == 0) {
      EV_AT(117, 66.0f);
    }
    if (reg(R_V0) != 0) {
      EV_D(115, 2, 6, 4.0f);
    }
  } else if (code == 1076) {
    KIT_CALL_NOADDR_WITH(118, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
  } else if (code == 1095) {
    KIT_CALL_NOADDR_WITH(119, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
    EV_AT(121, 10.0f);
    if (reg(R_V0) != 0) {
      EV_P(120, 11, 128, 1.0f);
    }
    // The band covers frame 4 up to but not including 60. It is tested apart from the frame 10
    // event above, so both can fire in one update.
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
      // Drawn only once the band and the counter have both passed, so updates that spawn nothing
      // here take no number from the random stream.
      KIT_CALL_NOADDR_WITH(124, ::game::eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::em21::RANDOM_STREAM);
      // The lowest bit of the draw becomes the flags: 0x1234 gives 0 and 0x1235 gives 1.
      EV_P(125, 26, random_bit(), 1.0f);
    }
    band_4_done:;
  } else if (code == 1096) {
    KIT_CALL_NOADDR_WITH(126, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 1);
    // Two bands share one spawn: 12 up to but not including 24, and 46 up to but not including 90.
    // At frame 30 the first is over and the second has not begun, so nothing is made; at 60 the
    // first pair fails and the second pair jumps to the spawn.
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
      KIT_CALL_NOADDR_WITH(131, ::game::eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::em21::RANDOM_STREAM);
      EV_P(132, 26, random_bit(), 1.0f);
    }
    band_5_done:;
  } else if (code == 1097) {
    KIT_CALL_NOADDR_WITH(133, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1101) {
    KIT_CALL_NOADDR_WITH(134, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1102) {
    KIT_CALL_NOADDR_WITH(135, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1103) {
    KIT_CALL_NOADDR_WITH(136, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1104) {
    KIT_CALL_NOADDR_WITH(137, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1105) {
    KIT_CALL_NOADDR_WITH(138, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1106) {
    KIT_CALL_NOADDR_WITH(139, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1107) {
    KIT_CALL_NOADDR_WITH(140, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1108) {
    KIT_CALL_NOADDR_WITH(141, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
    EV_AT(143, 10.0f);
    if (reg(R_V0) != 0) {
      // The object depends on the action number at the moment frame 10 is crossed: 26 for action
      // 12 and 14 for the others.
      KIT_CALL_NOADDR_WITH(142, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER) == 12 ? 26u : 14u);
    }
  } else if (code == 1111) {
    KIT_CALL_NOADDR_WITH(144, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1112) {
    KIT_CALL_NOADDR_WITH(145, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1113) {
    KIT_CALL_NOADDR_WITH(146, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1114) {
    KIT_CALL_NOADDR_WITH(147, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1115) {
    KIT_CALL_NOADDR_WITH(148, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1116) {
    KIT_CALL_NOADDR_WITH(149, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1117) {
    KIT_CALL_NOADDR_WITH(150, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1118) {
    KIT_CALL_NOADDR_WITH(151, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1119) {
    KIT_CALL_NOADDR_WITH(152, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
    EV_AT(154, 50.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(153, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 24);
    }
  } else if (code == 1120) {
    KIT_CALL_NOADDR_WITH(155, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1121) {
    KIT_CALL_NOADDR_WITH(156, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
    // Flags 137 are 0x89, that is 128 + 8 + 1, passed on unchanged with size 0.7.
    EV_AT(158, 10.0f);
    if (reg(R_V0) != 0) {
      EV_P(157, 0, 137, S_0_7);
    }
  } else if (code == 1122) {
    KIT_CALL_NOADDR_WITH(159, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
    EV_AT(161, speed_frame());
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(160, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 23);
    }
    // Point 6 at frames 24, 42, 62 and 82. One hit ends the chain, so an update makes at most one
    // object from this series.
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
      // Each series draws its own number after its own hit. When both hit in one update there are
      // two draws, point 6 first, and swapping them would swap which size each object gets.
      KIT_CALL_NOADDR_WITH(162, ::game::eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::em21::RANDOM_STREAM);
      EV_D(163, 6, 3, random_size());
    }
    // The second series, point 12 at 10, 32, 52 and 74, falls between the hits of the first.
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
      KIT_CALL_NOADDR_WITH(168, ::game::eboot::random16, psp_load_u32(WORK_AREA_PTR), ::game::em21::RANDOM_STREAM);
      EV_D(169, 12, 3, random_size());
    }
  } else if (code == 1124) {
    KIT_CALL_NOADDR_WITH(174, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1126) {
    // Mode 3 here, while its neighbours 1124 and 1127 use 0, so these branches cannot simply be
    // merged.
    KIT_CALL_NOADDR_WITH(175, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
  } else if (code == 1127) {
    KIT_CALL_NOADDR_WITH(176, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
    EV_AT(178, 50.0f);
    if (reg(R_V0) != 0) {
      EV_P(177, 0, 0, S_0_8);
    }
  } else if (code == 1128) {
    KIT_CALL_NOADDR_WITH(179, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
    // Motion 1129 repeats this branch exactly, so a change meant for both has to be made twice.
    EV_AT(181, 42.0f);
    if (reg(R_V0) != 0) {
      EV_D(180, 2, 6, 4.0f);
    }
  } else if (code == 1129) {
    KIT_CALL_NOADDR_WITH(182, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 3);
    EV_AT(184, 42.0f);
    if (reg(R_V0) != 0) {
      EV_D(183, 2, 6, 4.0f);
    }
  } else if (code == 1130) {
    KIT_CALL_NOADDR_WITH(185, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1131) {
    KIT_CALL_NOADDR_WITH(186, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1132) {
    KIT_CALL_NOADDR_WITH(187, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1133) {
    KIT_CALL_NOADDR_WITH(188, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
    // Frames 6 and 10 are close enough for one long update to cross both. The chain then stops at
    // 6 and makes a single object.
    EV_AT(190, 6.0f);
    if (reg(R_V0) == 0) {
      EV_AT(191, 10.0f);
    }
    if (reg(R_V0) != 0) {
      EV_D(189, 2, 3, 7.0f);
    }
  } else if (code == 1134) {
    KIT_CALL_NOADDR_WITH(192, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1135) {
    KIT_CALL_NOADDR_WITH(193, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
  } else if (code == 1136) {
    KIT_CALL_NOADDR_WITH(194, ::game::em21::em21_parts_set_mode, ::game::em21::monster(), 0);
    EV_AT(196, 54.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(195, ::game::game_task::spawn_task_object_em21, psp_load_u32(TASK_OBJECT_MANAGER_PTR), ::game::em21::monster(), 22);
    }
  } else if (code == 1137) {
    // Like 1031, just the behaviour call on each update, without a mode call.
    EV_B(197);
  }

  }
  // The branch may have used a0 for other arguments or lost it in a call, so the monster is loaded
  // again.
  reg(R_A0) = monster();
  // Runs for unlisted codes too. It comes after the branch, so a mode set in this update is
  // already in place when the parts are stepped.
  KIT_CALL_NOADDR(200, em21_parts_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em21
