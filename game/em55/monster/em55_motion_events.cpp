// The em55 actor's motion-frame events: the layer-0 motion code kept in +1944 (its latch +1968
// cleared on a change), the four blend floats moved on, then the frame tests of that motion with
// their ground effects, task objects, class-0x14 and class-0x1C objects and the forward object.
// Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/em55_monster.h"

namespace game::em55 {
namespace {

// The frame: the forward object's point +16, f20 (the ground effects' size factor 2.0) +32,
// s0 (the actor) +36, s1 (the motion code) +40, ra +44.
constexpr u32 FRAME = 48, SAVE_RA = 44, SAVE_S1 = 40, SAVE_S0 = 36, FRAME_SAVE_F20 = 32;
// The point is three floats, so it fills +16 to +27 and ends below the f20 save at +32.
constexpr u32 FORWARD_POINT = 16;
// Kept in f20 for the whole body and copied to f12 for each ground effect.
constexpr f32 GROUND_SIZE_FACTOR = 2.0f;
// Scaled by the actor's third size float before use: a size of 1.5 puts the point 1650 units
// ahead.
constexpr f32 FORWARD_DISTANCE = 1100.0f;
// Passed in a2 when the forward object is spawned.
constexpr u32 FORWARD_BYTE = 17;

// Reads s0 afresh on each use, so it gives the actor only once the body has copied a0 into s0;
// before that s0 still belongs to the caller.
u32 actor() { return reg(R_S0); }
// Relative to the current sp, so the FRAME offsets hold only between the opening of the frame and
// its return.
u32 sp_at(u32 off) { return kit::add(reg(R_SP), off); }
f32 frame_2_by_speed() { return 2.0f * psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED); }
// The point FORWARD_DISTANCE x the third size float ahead of the actor along its yaw, on its
// ground height.
void forward_point(u32 at) {
  const u32 a = actor();
  // Size floats are four bytes apart, so +8 is the third one; the class-0x14 effects use the
  // first.
  const f32 d = FORWARD_DISTANCE * psp_load_float(a + GAME_ACTOR_SIZE + 8);
  // The yaw is taken as a signed integer before it becomes a float, so a small negative turn stays
  // small: -16384 is a quarter turn back and not a huge positive angle.
  const f32 w = static_cast<f32>(kit::as_signed(psp_load_u32(a + GAME_ACTOR_YAW)));
  // A full turn is 65536 yaw units, and theta comes out in radians. Yaw 16384 gives 16384 * 360 /
  // 65536 = 90, then 90 / 360 = 0.25, then about 1.5708. The steps round in single precision, so
  // folding them into one division may change the last bits of the result.
  const f32 theta = 6.2831855f * (w * 360.0f / 65536.0f / 360.0f);
  const f32 s = game_task::vec::vsin(theta), c = game_task::vec::vcos(theta);
  // Sine goes to x and cosine to z, so yaw 0 points along +z and yaw 16384 along +x.
  psp_store_float(at, psp_load_float(a + GAME_ACTOR_POSITION) + d * s);
  // The height is the actor's ground height and not its own y, so the point stays on that ground
  // level even when the actor is above it. It is the ground under the actor, not a height looked
  // up at the point ahead.
  psp_store_float(at + 4, psp_load_float(a + GAME_ACTOR_GROUND_HEIGHT));
  psp_store_float(at + 8, psp_load_float(a + GAME_ACTOR_POSITION + 8) + d * c);
}

}  // namespace
}  // namespace game::em55

// Layer 0's frame test at FRAME_; v0 non-zero when this update crosses it.
#define EM55_EV_W(N, FRAME_)                                     \
  do {                                                           \
    kit::reg(R_A0) = kit::reg(R_S0) + GAME_ACTOR_ANIMATOR;       \
    kit::reg(R_A1) = 0;                                          \
    guest_regs.f[12] = (FRAME_);                                 \
    KIT_CALL_NOADDR(N, eboot::animation_frame_window_test);      \
  } while (0)
// G(j, v, f): the ground effect under joint J, class-0x0D variant V, flags F, size factor f20.
#define EM55_EV_G(N, J, V, F)                                    \
  do {                                                           \
    kit::reg(R_A0) = kit::reg(R_S0);                             \
    kit::reg(R_A1) = (J);                                        \
    kit::reg(R_A2) = (V);                                        \
    kit::reg(R_A3) = (F);                                        \
    guest_regs.f[12] = guest_regs.f[20];                         \
    KIT_CALL_NOADDR(N, em55_joint_ground_effect);                \
  } while (0)
// P(p, b): the class-0x14 effect at point P with byte B, the actor's first size float its size.
#define EM55_EV_P(N, P, B)                                       \
  do {                                                           \
    kit::reg(R_A0) = kit::reg(R_S0);                             \
    kit::reg(R_A1) = (P);                                        \
    kit::reg(R_A2) = (B);                                        \
    guest_regs.f[12] = psp_load_float(kit::reg(R_S0) + GAME_ACTOR_SIZE); \
    KIT_CALL_NOADDR(N, game_sub::spawn_class14_at_entity_point); \
  } while (0)
// C(v): the class-0x1C object of variant V on the actor, size 1.0.
#define EM55_EV_C(N, V)                                          \
  do {                                                           \
    kit::reg(R_A0) = kit::reg(R_S0);                             \
    kit::reg(R_A1) = (V);                                        \
    guest_regs.f[12] = 1.0f;                                     \
    KIT_CALL_NOADDR(N, game_sub::spawn_class1c_on_entity_entry); \
  } while (0)
// F: for an actor of the current area, the class-0x1C object at the forward point, turned by the
// yaw's low halfword.
#define EM55_EV_FORWARD(N)                                                          \
  do {                                                                              \
    kit::reg(R_A0) = kit::reg(R_S0);                                                \
    KIT_CALL_NOADDR(N##1, eboot::actor_id666_matches_record);                       \
    if (kit::reg(R_V0) != 0) {                                                      \
      forward_point(sp_at(FORWARD_POINT));                                          \
      kit::reg(R_A0) = sp_at(FORWARD_POINT);                                        \
      kit::reg(R_A1) = psp_load_u32(actor() + GAME_ACTOR_YAW) & 0xFFFF;             \
      kit::reg(R_A2) = FORWARD_BYTE;                                                \
      kit::reg(R_A3) = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);                 \
      guest_regs.f[12] = 1.0f;                                                      \
      KIT_CALL_NOADDR(N##2, game_sub::managed_object_spawn_class_c);                \
    }                                                                               \
  } while (0)

namespace game::em55 {

// 0x09d1e908 em55_motion_frame_events: a0 the actor; no result. Every frame test of the motion's
// row is made on every call, in the listed order. The frame is described above.
constexpr kit::frame_layout EM55_MOTION_FRAME_EVENTS_FRAME{FRAME, {{R_RA, SAVE_RA}, {R_S1, SAVE_S1}, {R_S0, SAVE_S0}}};
// Works in three steps: bring the stored motion code up to date, run the blend step, then find the
// one row for that code and make its frame tests. The rows are exclusive, as each one ends in a
// jump to done. A code without a row falls through all the comparisons and makes no event, but
// still gets the first two steps. Each call number appears once in the body; the forward macro
// pastes a digit onto its own, so 84 becomes 841 and 842.
KIT_BODY(em55_motion_frame_events) {
  KIT_BEGIN(em55_motion_frame_events);
  // Saves ra, s1 and s0 as the layout lists them. f20 is not in that list, which is why it is
  // stored by hand next and reloaded by hand at done.
  KIT_FRAME_OPEN(EM55_MOTION_FRAME_EVENTS_FRAME);
  // Must come before f20 is given the size factor, or the caller's value is lost.
  psp_store_float(sp_at(FRAME_SAVE_F20), guest_regs.f[20]);
  // The actor moves to s0 because a0 is overwritten while the arguments of later calls are set up.
  // The frame has already saved the caller's s0 at this point.
  reg(R_S0) = reg(R_A0);
  // The live code is loaded zero-extended and the stored one sign-extended. The codes with a row
  // run from 1002 to 1059, far below 0x8000, so both forms are equal for them.
  if (psp_load_u16(actor() + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(actor() + EM55_MONSTER_MOTION_SEEN))) {
    // Cleared only when the code changes, so a motion that goes on over many updates keeps its
    // latch. This body does not read the latch itself.
    psp_store_u8(actor() + EM55_MONSTER_FRAME_EVENT_LATCH, 0);
    // Storing the new code makes the next call with the same motion skip this block. It also has
    // to happen before s1 is loaded below, since the row is chosen from this copy.
    psp_store_u16(actor() + EM55_MONSTER_MOTION_SEEN, psp_load_u16(actor() + GAME_ACTOR_MOTION_ID));
  }
  reg(R_A0) = actor();
  // Runs on every call, whether or not the motion has a row, and before any frame test.
  KIT_CALL_NOADDR(900, em55_blend_1952);
  // Read from the stored copy after the blend call. The block above has already brought it level
  // with the actor's motion code, so a motion that has just changed uses its new row in this same
  // call.
  reg(R_S1) = kit::sext16(psp_load_u16(actor() + EM55_MONSTER_MOTION_SEEN));
  // Set once here for all the rows. The ground effect macro copies it to f12 each time, because
  // f12 is also the argument that carries the frame number into each test.
  guest_regs.f[20] = GROUND_SIZE_FACTOR;
  // The rows are tried from the highest code down, apart from the last four, which take two codes
  // each. The order does not affect the result, as no code is in two rows.
  if (reg(R_S1) == 1059) {
    // The test leaves its answer in v0 and the next call may overwrite it, so the check of v0 has
    // to follow directly.
    EM55_EV_W(1, 414.0f);
    if (reg(R_V0) != 0) EM55_EV_P(2, 0, 40);
    goto done;
  }
  if (reg(R_S1) == 1058) {
    EM55_EV_W(3, 62.0f);
    // Frame 188 is tested only when frame 62 was not crossed, and the check below reads the answer
    // of whichever test ran last. Crossing 62 skips this test and makes the effect; otherwise 188
    // decides. One call therefore makes at most one effect, even if an update were to cross both
    // frames.
    if (reg(R_V0) == 0) EM55_EV_W(4, 188.0f);
    if (reg(R_V0) != 0) EM55_EV_G(5, 22, 7, 0);
    goto done;
  }
  // Codes 1055 to 1058 share the frames 62 and 188 and differ only in the joint: 26 for 1055, 18
  // for 1056, 30 for 1057 and 22 for 1058. A change of timing in one probably belongs in all four.
  if (reg(R_S1) == 1057) {
    EM55_EV_W(6, 62.0f);
    if (reg(R_V0) == 0) EM55_EV_W(7, 188.0f);
    if (reg(R_V0) != 0) EM55_EV_G(8, 30, 7, 0);
    goto done;
  }
  if (reg(R_S1) == 1056) {
    EM55_EV_W(9, 62.0f);
    if (reg(R_V0) == 0) EM55_EV_W(10, 188.0f);
    if (reg(R_V0) != 0) EM55_EV_G(11, 18, 7, 0);
    goto done;
  }
  if (reg(R_S1) == 1055) {
    EM55_EV_W(12, 62.0f);
    if (reg(R_V0) == 0) EM55_EV_W(13, 188.0f);
    if (reg(R_V0) != 0) EM55_EV_G(14, 26, 7, 0);
    goto done;
  }
  // Four independent tests, unlike the either-or pairs above: an update that crossed both 80 and
  // 126 would make both effects, first joint 10 and then joint 6.
  if (reg(R_S1) == 1054) {
    EM55_EV_W(15, 80.0f);
    if (reg(R_V0) != 0) EM55_EV_G(16, 10, 7, 0);
    EM55_EV_W(17, 126.0f);
    if (reg(R_V0) != 0) EM55_EV_G(18, 6, 7, 0);
    EM55_EV_W(19, 238.0f);
    if (reg(R_V0) != 0) EM55_EV_G(20, 30, 7, 0);
    EM55_EV_W(21, 338.0f);
    if (reg(R_V0) != 0) EM55_EV_G(22, 18, 7, 0);
    goto done;
  }
  // The tests are not in frame order. Frame 116 is tested before 90, so the class-0x14 effect
  // would come first if one update crossed both. The row for 1022 has the same shape, with frames
  // 94 and 50 and task object 24.
  if (reg(R_S1) == 1052) {
    EM55_EV_W(23, 116.0f);
    if (reg(R_V0) != 0) EM55_EV_P(24, 0, 0);
    EM55_EV_W(25, 90.0f);
    // The manager pointer is loaded from its global when the spawn is made, so no copy of it is
    // held between calls. The last argument, 25 here, is what differs between the task object
    // spawns of the rows.
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(26, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             25);
    goto done;
  }
  if (reg(R_S1) == 1050) {
    EM55_EV_W(27, 122.0f);
    if (reg(R_V0) != 0) EM55_EV_G(28, 22, 7, 0);
    EM55_EV_W(29, 178.0f);
    if (reg(R_V0) != 0) EM55_EV_G(30, 18, 7, 0);
    EM55_EV_W(31, 236.0f);
    if (reg(R_V0) != 0) EM55_EV_G(32, 26, 7, 0);
    EM55_EV_W(33, 288.0f);
    if (reg(R_V0) != 0) EM55_EV_G(34, 30, 7, 0);
    goto done;
  }
  // Joints 30 and 22 use variant 7 while 6 and 10 use variant 4. The row for 1015 has the same
  // joints, variants and order, with frames 170, 198, 270 and 292.
  if (reg(R_S1) == 1045) {
    EM55_EV_W(35, 176.0f);
    if (reg(R_V0) != 0) EM55_EV_G(36, 30, 7, 0);
    EM55_EV_W(37, 192.0f);
    if (reg(R_V0) != 0) EM55_EV_G(38, 6, 4, 0);
    EM55_EV_W(39, 270.0f);
    if (reg(R_V0) != 0) EM55_EV_G(40, 22, 7, 0);
    EM55_EV_W(41, 278.0f);
    if (reg(R_V0) != 0) EM55_EV_G(42, 10, 4, 0);
    goto done;
  }
  if (reg(R_S1) == 1044) {
    // The frame is not fixed here but twice the motion speed, worked out anew on each call. Code
    // 1014 uses the same test and the same variant.
    EM55_EV_W(43, frame_2_by_speed());
    if (reg(R_V0) != 0) EM55_EV_C(44, 26);
    goto done;
  }
  // Matches the row for 1013 except for two frames: joint 22 is at 148 here and 140 there, joint
  // 30 at 248 here and 240 there.
  if (reg(R_S1) == 1043) {
    EM55_EV_W(45, 88.0f);
    if (reg(R_V0) != 0) EM55_EV_G(46, 10, 7, 0);
    EM55_EV_W(47, 148.0f);
    if (reg(R_V0) != 0) EM55_EV_G(48, 22, 7, 0);
    EM55_EV_W(49, 158.0f);
    if (reg(R_V0) != 0) EM55_EV_G(50, 6, 7, 0);
    EM55_EV_W(51, 248.0f);
    if (reg(R_V0) != 0) EM55_EV_G(52, 30, 7, 0);
    EM55_EV_W(53, 380.0f);
    if (reg(R_V0) != 0) EM55_EV_C(54, 25);
    goto done;
  }
  // Two passes over the motion: first the task objects 12 to 17 by rising frame, then the effects,
  // which start again from frame 96. An update that reaches events of both kinds therefore makes
  // its task objects first.
  if (reg(R_S1) == 1042) {
    EM55_EV_W(55, 82.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(56, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             12);
    EM55_EV_W(57, 146.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(58, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             13);
    EM55_EV_W(59, 160.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(60, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             14);
    EM55_EV_W(61, 166.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(62, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             15);
    EM55_EV_W(63, 242.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(64, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             16);
    EM55_EV_W(65, 334.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(66, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             17);
    EM55_EV_W(67, 96.0f);
    // The ground effect and the extras are given the same joint number, 26 here, so the two
    // arguments have to be changed together.
    if (reg(R_V0) != 0) {
      EM55_EV_G(68, 26, 7, 0);
      KIT_CALL_NOADDR_WITH(69, em55_joint_ground_extras, kit::reg(R_S0), 26);
    }
    // Frame 160 was already tested for task object 14, but later tests have replaced v0 since
    // then, so it has to be asked again. On that frame both the task object and this effect are
    // made.
    EM55_EV_W(70, 160.0f);
    if (reg(R_V0) != 0) EM55_EV_P(71, 2, 38);
    EM55_EV_W(72, 176.0f);
    // One crossing makes two effects here, the class-0x14 one and the ground one. Joint 22 gets no
    // extras call in this row, though it does in the row for 1012.
    if (reg(R_V0) != 0) {
      EM55_EV_P(73, 3, 39);
      EM55_EV_G(74, 22, 7, 0);
    }
    EM55_EV_W(75, 256.0f);
    if (reg(R_V0) != 0) {
      EM55_EV_G(76, 18, 7, 0);
      KIT_CALL_NOADDR_WITH(77, em55_joint_ground_extras, kit::reg(R_S0), 18);
    }
    EM55_EV_W(78, 346.0f);
    if (reg(R_V0) != 0) {
      EM55_EV_G(79, 30, 7, 0);
      KIT_CALL_NOADDR_WITH(80, em55_joint_ground_extras, kit::reg(R_S0), 30);
    }
    goto done;
  }
  if (reg(R_S1) == 1041) {
    EM55_EV_W(81, 170.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(82, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             1);
    EM55_EV_W(83, 204.0f);
    // Crossing frame 204 is not enough on its own: the macro first asks whether the actor matches
    // the current area's record, and on zero nothing is spawned and the stack point stays
    // unwritten.
    if (reg(R_V0) != 0) EM55_EV_FORWARD(84);
    goto done;
  }
  // The four ground effects pass flags 1, as do those of 1006; the rows above pass 0.
  if (reg(R_S1) == 1035) {
    EM55_EV_W(85, 140.0f);
    if (reg(R_V0) != 0) EM55_EV_G(86, 18, 7, 1);
    EM55_EV_W(87, 238.0f);
    if (reg(R_V0) != 0) EM55_EV_G(88, 26, 7, 1);
    EM55_EV_W(89, 340.0f);
    if (reg(R_V0) != 0) EM55_EV_G(90, 22, 7, 1);
    EM55_EV_W(91, 438.0f);
    if (reg(R_V0) != 0) EM55_EV_G(92, 30, 7, 1);
    goto done;
  }
  // The joints come in the order 26, 22, 18, 30, the same as for 1002 and 1004, but with flags 0
  // instead of 3.
  if (reg(R_S1) == 1025) {
    EM55_EV_W(93, 34.0f);
    if (reg(R_V0) != 0) EM55_EV_G(94, 26, 7, 0);
    EM55_EV_W(95, 86.0f);
    if (reg(R_V0) != 0) EM55_EV_G(96, 22, 7, 0);
    EM55_EV_W(97, 132.0f);
    if (reg(R_V0) != 0) EM55_EV_G(98, 18, 7, 0);
    EM55_EV_W(99, 184.0f);
    if (reg(R_V0) != 0) EM55_EV_G(100, 30, 7, 0);
    goto done;
  }
  // Only three joints have an event in this motion: 6, 26 and 18.
  if (reg(R_S1) == 1024) {
    EM55_EV_W(101, 126.0f);
    if (reg(R_V0) != 0) EM55_EV_G(102, 6, 7, 0);
    EM55_EV_W(103, 238.0f);
    if (reg(R_V0) != 0) EM55_EV_G(104, 26, 7, 0);
    EM55_EV_W(105, 338.0f);
    if (reg(R_V0) != 0) EM55_EV_G(106, 18, 7, 0);
    goto done;
  }
  if (reg(R_S1) == 1022) {
    EM55_EV_W(107, 94.0f);
    if (reg(R_V0) != 0) EM55_EV_P(108, 0, 0);
    EM55_EV_W(109, 50.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(110, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             24);
    goto done;
  }
  if (reg(R_S1) == 1020) {
    EM55_EV_W(111, 74.0f);
    // Joint 18 has two frames in this motion, 74 and 178, joined as an either-or pair. The other
    // three joints have one frame each and are tested on their own, so 178 is asked before 122.
    if (reg(R_V0) == 0) EM55_EV_W(112, 178.0f);
    if (reg(R_V0) != 0) EM55_EV_G(113, 18, 7, 0);
    EM55_EV_W(114, 122.0f);
    if (reg(R_V0) != 0) EM55_EV_G(115, 22, 7, 0);
    EM55_EV_W(116, 236.0f);
    if (reg(R_V0) != 0) EM55_EV_G(117, 26, 7, 0);
    EM55_EV_W(118, 288.0f);
    if (reg(R_V0) != 0) EM55_EV_G(119, 30, 7, 0);
    goto done;
  }
  // The task object is made at frame 120 and the class-0x14 effect at 144, so the two are separate
  // events with no shared check.
  if (reg(R_S1) == 1016) {
    EM55_EV_W(120, 120.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(121, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             2);
    EM55_EV_W(122, 144.0f);
    if (reg(R_V0) != 0) EM55_EV_P(123, 11, 38);
    goto done;
  }
  if (reg(R_S1) == 1015) {
    EM55_EV_W(124, 170.0f);
    if (reg(R_V0) != 0) EM55_EV_G(125, 30, 7, 0);
    EM55_EV_W(126, 198.0f);
    if (reg(R_V0) != 0) EM55_EV_G(127, 6, 4, 0);
    EM55_EV_W(128, 270.0f);
    if (reg(R_V0) != 0) EM55_EV_G(129, 22, 7, 0);
    EM55_EV_W(130, 292.0f);
    if (reg(R_V0) != 0) EM55_EV_G(131, 10, 4, 0);
    goto done;
  }
  if (reg(R_S1) == 1014) {
    EM55_EV_W(132, frame_2_by_speed());
    if (reg(R_V0) != 0) EM55_EV_C(133, 26);
    goto done;
  }
  if (reg(R_S1) == 1013) {
    EM55_EV_W(134, 88.0f);
    if (reg(R_V0) != 0) EM55_EV_G(135, 10, 7, 0);
    EM55_EV_W(136, 140.0f);
    if (reg(R_V0) != 0) EM55_EV_G(137, 22, 7, 0);
    EM55_EV_W(138, 158.0f);
    if (reg(R_V0) != 0) EM55_EV_G(139, 6, 7, 0);
    EM55_EV_W(140, 240.0f);
    if (reg(R_V0) != 0) EM55_EV_G(141, 30, 7, 0);
    EM55_EV_W(142, 380.0f);
    if (reg(R_V0) != 0) EM55_EV_C(143, 25);
    goto done;
  }
  // The longest row, in two passes like 1042: task objects 5 to 11 at seven frames, then ground
  // effects with extras for six joints. Frames are not in order across the passes, as the second
  // starts again at 64 after the first has reached 334.
  if (reg(R_S1) == 1012) {
    EM55_EV_W(144, 48.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(145, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             5);
    EM55_EV_W(146, 82.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(147, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             6);
    EM55_EV_W(148, 110.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(149, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             7);
    EM55_EV_W(150, 160.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(151, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             8);
    EM55_EV_W(152, 190.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(153, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             9);
    EM55_EV_W(154, 240.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(155, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             10);
    EM55_EV_W(156, 334.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(157, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             11);
    EM55_EV_W(158, 64.0f);
    // Joint 6 has its event at 64 or at 206. Either one leads to the same block, so the ground
    // effect and its extras are made as a pair once per call at most.
    if (reg(R_V0) == 0) EM55_EV_W(159, 206.0f);
    if (reg(R_V0) != 0) {
      EM55_EV_G(160, 6, 7, 0);
      KIT_CALL_NOADDR_WITH(161, em55_joint_ground_extras, kit::reg(R_S0), 6);
    }
    EM55_EV_W(162, 96.0f);
    if (reg(R_V0) != 0) {
      EM55_EV_G(163, 26, 7, 0);
      KIT_CALL_NOADDR_WITH(164, em55_joint_ground_extras, kit::reg(R_S0), 26);
    }
    EM55_EV_W(165, 126.0f);
    if (reg(R_V0) != 0) {
      EM55_EV_G(166, 10, 7, 0);
      KIT_CALL_NOADDR_WITH(167, em55_joint_ground_extras, kit::reg(R_S0), 10);
    }
    EM55_EV_W(168, 176.0f);
    if (reg(R_V0) != 0) {
      EM55_EV_G(169, 22, 7, 0);
      KIT_CALL_NOADDR_WITH(170, em55_joint_ground_extras, kit::reg(R_S0), 22);
    }
    EM55_EV_W(171, 256.0f);
    if (reg(R_V0) != 0) {
      EM55_EV_G(172, 18, 7, 0);
      KIT_CALL_NOADDR_WITH(173, em55_joint_ground_extras, kit::reg(R_S0), 18);
    }
    EM55_EV_W(174, 346.0f);
    if (reg(R_V0) != 0) {
      EM55_EV_G(175, 30, 7, 0);
      KIT_CALL_NOADDR_WITH(176, em55_joint_ground_extras, kit::reg(R_S0), 30);
    }
    goto done;
  }
  // Has the same frames as the row for 1010: 124, 58 and 160. The differences are task object 4
  // against 3, joint 18 against 26, and byte 39 against 38.
  if (reg(R_S1) == 1011) {
    EM55_EV_W(177, 124.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(178, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             4);
    EM55_EV_W(179, 58.0f);
    if (reg(R_V0) != 0) EM55_EV_G(180, 18, 7, 0);
    EM55_EV_W(181, 160.0f);
    if (reg(R_V0) != 0) EM55_EV_P(182, 11, 39);
    goto done;
  }
  if (reg(R_S1) == 1010) {
    EM55_EV_W(183, 124.0f);
    if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(184, game_task::spawn_task_object_em55,
                                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S0),
                                             3);
    EM55_EV_W(185, 58.0f);
    if (reg(R_V0) != 0) EM55_EV_G(186, 26, 7, 0);
    EM55_EV_W(187, 160.0f);
    if (reg(R_V0) != 0) EM55_EV_P(188, 11, 38);
    goto done;
  }
  if (reg(R_S1) == 1006) {
    EM55_EV_W(189, 68.0f);
    if (reg(R_V0) != 0) EM55_EV_G(190, 26, 7, 1);
    EM55_EV_W(191, 136.0f);
    if (reg(R_V0) != 0) EM55_EV_G(192, 18, 7, 1);
    EM55_EV_W(193, 210.0f);
    if (reg(R_V0) != 0) EM55_EV_G(194, 30, 7, 1);
    EM55_EV_W(195, 278.0f);
    if (reg(R_V0) != 0) EM55_EV_G(196, 22, 7, 1);
    goto done;
  }
  // Two codes share this row. The ground effects of this row and the three after it pass flags 3.
  if (reg(R_S1) == 1002 || reg(R_S1) == 1031) {
    EM55_EV_W(197, 46.0f);
    if (reg(R_V0) != 0) EM55_EV_G(198, 26, 7, 3);
    EM55_EV_W(199, 148.0f);
    if (reg(R_V0) != 0) EM55_EV_G(200, 22, 7, 3);
    EM55_EV_W(201, 256.0f);
    if (reg(R_V0) != 0) EM55_EV_G(202, 18, 7, 3);
    EM55_EV_W(203, 358.0f);
    if (reg(R_V0) != 0) EM55_EV_G(204, 30, 7, 3);
    goto done;
  }
  // This is the 1002 row run backwards: each frame is 452 minus the one there, with the joints in
  // reverse. Joint 30 at 358 becomes 452 - 358 = 94, and joint 26 at 46 becomes 406.
  if (reg(R_S1) == 1003 || reg(R_S1) == 1032) {
    EM55_EV_W(205, 94.0f);
    if (reg(R_V0) != 0) EM55_EV_G(206, 30, 7, 3);
    EM55_EV_W(207, 196.0f);
    if (reg(R_V0) != 0) EM55_EV_G(208, 18, 7, 3);
    EM55_EV_W(209, 304.0f);
    if (reg(R_V0) != 0) EM55_EV_G(210, 22, 7, 3);
    EM55_EV_W(211, 406.0f);
    if (reg(R_V0) != 0) EM55_EV_G(212, 26, 7, 3);
    goto done;
  }
  if (reg(R_S1) == 1004 || reg(R_S1) == 1033) {
    EM55_EV_W(213, 38.0f);
    if (reg(R_V0) != 0) EM55_EV_G(214, 26, 7, 3);
    EM55_EV_W(215, 142.0f);
    if (reg(R_V0) != 0) EM55_EV_G(216, 22, 7, 3);
    EM55_EV_W(217, 248.0f);
    if (reg(R_V0) != 0) EM55_EV_G(218, 18, 7, 3);
    EM55_EV_W(219, 352.0f);
    if (reg(R_V0) != 0) EM55_EV_G(220, 30, 7, 3);
    goto done;
  }
  // Has the same four frames as the row for 1004, with the joints exchanged in pairs: 26 with 18,
  // and 22 with 30.
  if (reg(R_S1) == 1005 || reg(R_S1) == 1034) {
    EM55_EV_W(221, 38.0f);
    if (reg(R_V0) != 0) EM55_EV_G(222, 18, 7, 3);
    EM55_EV_W(223, 142.0f);
    if (reg(R_V0) != 0) EM55_EV_G(224, 30, 7, 3);
    EM55_EV_W(225, 248.0f);
    if (reg(R_V0) != 0) EM55_EV_G(226, 26, 7, 3);
    EM55_EV_W(227, 352.0f);
    if (reg(R_V0) != 0) EM55_EV_G(228, 22, 7, 3);
    goto done;
  }
// Every path ends here, with or without a row, so the restore below is written once. A new row has
// to leave by this label too, or the caller's f20 stays replaced by the size factor.
done:
  // Has to come before the frame is closed, since the address is taken from the current sp.
  guest_regs.f[20] = psp_load_float(sp_at(FRAME_SAVE_F20));
  // Gives back ra, s1 and s0. v0 still holds whatever the last call left there, so a caller must
  // not read it as a result.
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
