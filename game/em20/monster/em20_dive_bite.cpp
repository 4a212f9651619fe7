// The em20 dive-bite actions: fly to the target point, face the target player, wind up, dive at
// the player nose down and bite when in reach; then climb out and level off in the air, or fall
// and land. Each handler opens the frame its steps share and jumps to the step's entry through
// its table in the overlay's data; every step leaves through the handler's end of frame, which
// keeps the monster on its floor. Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/em20/monster/em20_forms.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace game::em20 {

using kit::reg;
namespace vec = game_task::vec;

namespace {

// The handlers' 64-byte frame: s0 +0, s1 +4, s2 +8, ra +12; the steps' scratch: the target
// player's position P +16, P offset by the player's area Q +32, the target player +48.
constexpr u32 DIVE_FRAME = 64, DIVE_S0 = 0, DIVE_S1 = 4, DIVE_S2 = 8, DIVE_RA = 12;
// The scratch starts right above ra at +12, so a store below +16 would spoil a saved register.
// Step 2 parks the player pointer at +48 because the calls after it are free to overwrite v0, and
// it needs the pointer again to read the player's area. It then takes P for the distance, against
// the monster's own position, and Q for the yaw, against the monster's world position; swapping
// them would compare points of different spaces. Step 5 fills P again and reads only its height.
constexpr u32 TARGET_AT = 16, TARGET_WORLD = 32, TARGET_SLOT = 48;
// The table is indexed with four bytes a step for steps 0 to 7, so this bound has to hold before
// the jump. Any step from 8 up goes straight to the tail and gets the floor clamp alone. The
// landing handler relies on that: its step 7 stores step 8 before em20_finish_forward, so a
// further call at step 8 does not run the landing a second time. A ninth step needs a new table
// entry, a new label and this bound raised together.
constexpr u32 DIVE_STEPS = 8;
// Added to the motion block's address this gives back the monster's address plus
// EM20_MONSTER_MOVE_ANGLES. The helpers below write the record through the monster, while the
// calls receive its address through the block register; both name the same twelve bytes, so a
// value stored by angles() is what the next move reads. Move one of the two offsets and both ways
// still agree, as this is derived from them.
constexpr u32 BLOCK_MOVE_ANGLES = EM20_MONSTER_MOVE_ANGLES - EM20_MONSTER_MOTION_BLOCK;
// Step 0 stores AIRBORNE in the ground byte, and the landing puts 0 back when it reaches the
// floor. Two ways of turning are in use. Steps 1 and 2, and the climb's 6 and 7, steer with
// actor_flight_update and STEER_FLAGS, and first store a fresh relative yaw in the turn target.
// Steps 3 to 5 call actor_turn_toward_target with TOWARD_PLAYER and store no turn target
// themselves. NO_TARGET is checked in step 5 before the player's position is asked for, and sends
// the aim to the steep branch.
constexpr u32 AIRBORNE = 2, STEER_FLAGS = 209, TOWARD_PLAYER = 2, NO_TARGET = 255;
// The 600 is loaded on leaving steps 1, 2, 3 and 4, before the same call reaches its own
// countdown, so the new count already loses its first frame there. Step 0 loads no timer: step 1
// counts down whatever the action was entered with. The 300 covers only the climb's step 7, as
// neither handler counts in step 6. The turn step 256 is stored as a word and read back as a
// halfword by steps 3 to 5, so it must fit 16 bits. The 15 goes into the move record's roll, not
// the actor's.
constexpr u32 STEP_FRAMES = 600, CLIMB_FRAMES = 300, WIND_UP_TURN = 256, WIND_UP_ROLL = 15;
// The relative yaw is a 16-bit angle that wraps, so facing the player is a band around 0 seen as
// two ranges: 0 to 0x800 and 0xF800 to 0xFFFF, both ends included. A yaw of 0x0100 toward the
// player and 0xFF00 for the monster gives 0x0200 after the mask, which is facing; 0x0801 is not.
// That is 11.25 degrees to either side. The two comparisons are joined by or; with and no value
// could pass. ROLL_BACK_DOWN is the half turn where roll_back changes direction.
constexpr u32 FACING_LEFT = 0x800, FACING_RIGHT = 0xF800, ROLL_BACK_DOWN = 0x8000;
// Each of these is requested once, on a step change: 44 from step 2 to 3, 87 from 3 to 4, 14 when
// the climbing bite ends, 41 when the falling monster touches the floor. The requests matter to
// the control flow, since step 3 waits for layer 0 to end the wind-up and the landing's step 7
// waits for it to end the landing motion. The bite motion is not among them: the handlers only
// recognise it by the code below.
constexpr u32 WIND_UP_MOTION = 44, DIVE_MOTION = 87, CLIMB_MOTION = 14, LANDING_MOTION = 41;
// Compared with the whole motion halfword, so the plain number 45 would not match. In step 4 it
// switches the pitch from following the player to levelling. In step 5 it has to hold together
// with the end of layer 0: the dive motion may still be the current one when the height limit
// brings the monster into step 5, and its end must not count as the end of a bite. Until the code
// appears, step 5 keeps aiming and moving, and only the watch can end it.
constexpr u32 BITE_CODE = 1045;
// The mode handed to em20_pitch_toward_target_step along with a height offset. FOLLOW is used with
// -200 in the dive, and in the wind-up of the landing handler once frame 46 is reached. NOSE_UP
// belongs to the climb's step 6. LEVEL serves the bite in both handlers and the climb's step 7,
// which ends on a pitch and roll that are both exactly 0, so another mode there would change when
// the action ends. These calls come before the move, which copies the actor's pitch where
// EM20_DB_MOVE is used.
constexpr u32 PITCH_FOLLOW = 0, PITCH_NOSE_UP = 1, PITCH_LEVEL = 2;
// Speeds step down without being capped at the limit. Step 1 takes 2 a call while above 100, so
// 105 runs 103, 101, 99, and only the fourth call looks at the distance to the point; a fast
// monster can thus pass within reach and fly on. Step 2 takes 1 a call down to 80, which is 19
// calls from 99. The wind-up takes 0.1 a call toward 50 after frame 46, and the dive then starts
// at 100 again, whatever was left.
constexpr f32 APPROACH_SPEED = 100.0f, FACE_SPEED = 80.0f, WIND_UP_SPEED = 50.0f;
// The first two are flat distances. A point at exactly 3000 is reached. A player at exactly 4000
// is too near, which ends the action, while the negated compare lets a NaN distance go on to the
// wind-up. The last two are heights over the area record's base. With a base of 500 the dive gives
// way to the bite at 1500 or lower, and the climb to the levelling at 1800 or higher. The dive
// makes its height test before its first call, while the area register still holds the record in
// both handlers.
constexpr f32 POINT_REACHED = 3000.0f, TOO_NEAR = 4000.0f, DIVE_FLOOR = 1000.0f, CLIMB_HEIGHT = 1300.0f;
// SINK has two jobs in step 3: it is taken from the speed after frame 46 and from the height on
// every call, so changing it alters both. From 80 the speed needs about 300 calls to reach 50. The
// height is lowered after the move, and the clamp at the tail still catches it if that passes the
// floor. FALL goes into the second and third floats of the acceleration when the landing's bite
// ends; step 6 clears the third, and the speed with it, once the forward speed is negative, so the
// monster does not slide backward.
constexpr f32 WIND_UP_FRAME = 46.0f, BITE_AIM_FRAME = 76.0f, SINK = 0.1f, LIFT = 30.0f, FALL = -10.0f;
// Heights relative to the target player, where negative means below. The dive aims 3000 under the
// player, which keeps its path steep even close by. Step 5 aims at -2000 when there is no target
// or the monster is more than 200 above the player, and at 50 otherwise. With the player at 500, a
// monster at 700 still takes 50 and one at 701 takes -2000; the negated compare sends a NaN height
// to -2000 too. TILT_BELOW concerns the body's pitch, not the path.
constexpr f32 TILT_BELOW = -200.0f, DIVE_DEPTH = -3000.0f, STEEP = -2000.0f, ABOVE_MARGIN = 200.0f;
// From frame 76 of the bite motion the aim no longer depends on the height difference: the landing
// handler keeps 50 over the player, and the climbing one goes to 300, so its path already turns
// upward before the climb. That branch jumps over the target check and the position call.
// LEVEL_AIM is the offset for the pitch step of the bite; the other level calls pass 0.
constexpr f32 BITE_AIM = 50.0f, CLIMB_BITE_AIM = 300.0f, LEVEL_AIM = 100.0f;

// Takes a full guest address, offset already added. The step macros use this and the helpers below
// unqualified, so they have to be expanded inside game::em20, where these names are found.
inline f32 f(u32 a) { return psp_load_float(a); }
// Read from guest memory each time, so a second test in the same step sees a speed stored a moment
// before.
inline f32 speed(u32 m) { return f(m + GAME_ACTOR_FORWARD_SPEED); }
// No limit is applied here. Callers test the old speed first and then store it less a fixed
// amount, which is why the value can end a little under the limit they tested.
inline void speed(u32 m, f32 v) { psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, v); }
// Sets the whole count for forms::count_down. It belongs next to a step change: a step entered
// without it goes on with what the last one left, as step 6 of both handlers does, since neither
// counts there.
inline void timer(u32 m, u32 frames) { psp_store_u32(m + GAME_ACTOR_STEP_TIMER, frames); }
// The length of a - b with both heights taken as 0 (sqrt of the dot product on the VFPU).
inline f32 flat(u32 a, u32 b) {
  // The points are copied into locals, so clearing the heights does not touch the monster's or the
  // player's position in guest memory. Both addresses must hold points of the same space; the
  // callers pair the monster's position with the target point or with P.
  vec::Vec3 p = vec::load3(a), q = vec::load3(b);
  p.y = 0.0f;
  // Both heights have to go. With one left in, a monster circling high over its target point would
  // never count as having reached it.
  q.y = 0.0f;
  // A true length, not a square, so it compares directly with 3000 and 4000. From (0, 500, 0) to
  // (300, -900, 400) it is 500; the 1400 of height does not count.
  return vec::distance(p, q);
}
// The move-angle record {pitch, yaw, roll}.
inline void angles(u32 m, u32 pitch, u32 yaw, u32 roll) {
  // This record steers the movement and is separate from the actor's own pitch, yaw and roll, so
  // the monster can travel one way while its body tilts another. Steps 4 and 5 do not use this
  // helper: EM20_DB_AIM is given the record's address for the pitch, and they store only the other
  // two words.
  psp_store_u32(m + EM20_MONSTER_MOVE_ANGLES, pitch);
  // Callers pass the actor's yaw after the turning call of the same step, so that the move follows
  // the new heading; taken earlier it would lag one call behind.
  psp_store_u32(m + EM20_MONSTER_MOVE_ANGLES + 4, yaw);
  // The word is 0 in every step but the wind-up, which passes 15, so a step that leaves it alone
  // after the wind-up would inherit that roll.
  psp_store_u32(m + EM20_MONSTER_MOVE_ANGLES + 8, roll);
}
// Before the move: with the contact word set the movement pitch is level.
inline void lift_before(u32 m) {
  // Has to stand between the aim, which supplies the pitch, and the move, which reads it. The dive
  // aims far below the player, and on contact that pitch would keep pressing the monster downward.
  // Yaw and roll stay, so it still travels forward along its heading.
  if (psp_load_u32(m + GAME_ACTOR_LIFTED) != 0) psp_store_u32(m + EM20_MONSTER_MOVE_ANGLES, 0);
}
// After the move: with the contact word set the monster rises out of its fall, and 30 more.
inline void lift_after(u32 m) {
  // The word is read again and not remembered from lift_before, so the decision follows its value
  // after the move. Only steps 4 and 5 use this pair.
  if (psp_load_u32(m + GAME_ACTOR_LIFTED) == 0) return;
  // The sign decides below: a negative value is a fall. It is read after the move, so it is the
  // speed as the move left it.
  const f32 vy = f(m + GAME_ACTOR_LIFT_A);
  // Subtracting a negative speed raises the monster: at height 100 with -12 it goes to 112. A
  // speed of 0 or more skips this, as subtracting it would push the monster down.
  if (vy < 0.0f) psp_store_float(m + GAME_ACTOR_POSITION_Y, f(m + GAME_ACTOR_POSITION_Y) - vy);
  // Given on any contact, falling or not, and the height is loaded again because the line above
  // may have changed it. The example goes on from 112 to 142, while a monster that was not falling
  // goes from 100 to 130.
  psp_store_float(m + GAME_ACTOR_POSITION_Y, f(m + GAME_ACTOR_POSITION_Y) + LIFT);
}
// The roll back toward 0 by the roll step, down from the lower half, up from the upper.
inline void roll_back(u32 m) {
  // Works on the actor's visible roll, not on the roll in the move record. Step 3 calls it first,
  // before the turn and the move, once per call.
  const u32 roll = psp_load_u32(m + GAME_ACTOR_ROLL);
  // With no roll there is nothing to undo. Without this return the subtraction below would take a
  // step from 0 and tip an upright monster over.
  if (roll == 0) return;
  // The amount comes from the monster's own record, so it can differ from one monster or moment to
  // another; nothing here sets it.
  const u32 step = psp_load_u32(m + EM20_MONSTER_WORD_1976);
  // Picks the shorter way round. With a step of 0x100, a roll of 0x0300 goes down to 0x0200, and
  // 0xFD00 goes up to 0xFE00 toward the full turn. Exactly 0x8000 lies equally far both ways and
  // goes down.
  psp_store_u32(m + GAME_ACTOR_ROLL,
                kit::as_signed(roll) <= static_cast<s32>(ROLL_BACK_DOWN) ? kit::sub(roll, step) : kit::add(roll, step));
}

}  // namespace
}  // namespace game::em20

// The relative yaw from FROM toward TO into the turn target (16 bits), numbered N.
#define EM20_DB_RELATIVE_YAW(N, M, FROM, TO)                                                       \
  reg(R_A0) = (M);                                                                                 \
  reg(R_A1) = (FROM);                                                                              \
  reg(R_A2) = (TO);                                                                                \
  KIT_CALL_NOADDR(N, game_task::yaw_between_points);                                               \
  psp_store_u16((M) + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);                                 \
  psp_store_u16((M) + GAME_ACTOR_TURN_TARGET,                                                      \
                kit::sub(psp_load_u16((M) + GAME_ACTOR_TURN_TARGET), psp_load_u32((M) + GAME_ACTOR_YAW)) & 0xFFFF)

// The move by (pitch, yaw, ROLL), numbered N.
#define EM20_DB_MOVE(N, M, BLOCK, ROLL)                                                        \
  angles((M), psp_load_u32((M) + GAME_ACTOR_PITCH), psp_load_u32((M) + GAME_ACTOR_YAW), ROLL); \
  KIT_CALL_NOADDR_WITH(N, game_task::actor_move_by_velocity, M, kit::add(BLOCK, BLOCK_MOVE_ANGLES))

// em20_pitch_toward_target_step(M, MODE, f12 = OFFSET), numbered N.
#define EM20_DB_PITCH(N, M, MODE, OFFSET) \
  reg(R_A0) = (M);                        \
  reg(R_A1) = (MODE);                     \
  guest_regs.f[12] = (OFFSET);            \
  KIT_CALL_NOADDR(N, em20_pitch_toward_target_step)

// The movement pitch toward the point HEIGHT above the target player, numbered N.
#define EM20_DB_AIM(N, M, BLOCK, HEIGHT)            \
  reg(R_A0) = (M);                                  \
  reg(R_A1) = kit::add(BLOCK, BLOCK_MOVE_ANGLES);   \
  guest_regs.f[12] = (HEIGHT);                      \
  guest_regs.f[13] = 0.0f;                          \
  KIT_CALL_NOADDR(N, game_task::actor_angle_to_target_player)

// animation_frame_reached_test(M + 128, layer 0, FRAME), numbered N.
#define EM20_DB_REACHED(N, M, FRAME)                      \
  reg(R_A0) = kit::add(M, GAME_ACTOR_ANIMATOR);           \
  reg(R_A1) = 0;                                          \
  guest_regs.f[12] = (FRAME);                             \
  KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test)

// The target watch: the timer counted down, then the target's validity; either lost ends the
// action. Numbered N0 .. N2.
#define EM20_DB_WATCH(N, M)                                           \
  if (forms::count_down(M)) {                                         \
    KIT_CALL_NOADDR_WITH(N##0, em20_enter_action_2_14_or_15, M, 1);   \
  } else {                                                            \
    reg(R_A0) = (M);                                                  \
    KIT_CALL_NOADDR(N##1, game_task::actor_target_player_in_area);    \
    if ((reg(R_V0) & 0xFF) == 0) {                                    \
      KIT_CALL_NOADDR_WITH(N##2, em20_enter_action_2_14_or_15, M, 1); \
    }                                                                 \
  }

// A dive-bite handler F: the monster in M (register MON_R), the motion block in BLOCK (BLOCK_R),
// the area record in AREA (AREA_R), the step in a2; steps S0 .. S7 through TABLE, the end of
// frame at TAIL and CLAMP (the floor height in f0). LAND picks the ending that falls and lands
// over the one that climbs out.
namespace game::em20 {
// Shared by both handlers, so s2 is saved in the landing one too, although its monster, block and
// area sit in other registers. The four saves fill +0 to +15 and the scratch follows. Each step
// must leave through the tail, also after it has entered another action, because the restore of
// these registers and of the stack pointer stands only there.
constexpr kit::frame_layout EM20_DIVE_BITE_FRAME{
    DIVE_FRAME, {{R_RA, DIVE_RA}, {R_S2, DIVE_S2}, {R_S1, DIVE_S1}, {R_S0, DIVE_S0}}};
}  // namespace game::em20
// One call runs one step. Storing a new step number takes effect at the next call, and the rest of
// the current step still runs, its move and countdown included. Entering another action does not
// leave the step either, unless a jump to the tail follows. Step 4 passes to 5 on the height limit
// or on the reach test, whose result counts only while the stored step is still 4. M, BLOCK and
// AREA are register expressions read anew at each use. Comments in the body need the block form,
// since every line is spliced to the next.
#define EM20_DIVE_BITE(F, M, MON_R, BLOCK, BLOCK_R, AREA, AREA_R, TABLE, S0, S1, S2, S3, S4, S5, S6, S7, TAIL, CLAMP, LAND)                             \
  KIT_BODY(F) {                                                                                                                                         \
    KIT_BEGIN(F);                                                                                                                                       \
    KIT_FRAME_OPEN(EM20_DIVE_BITE_FRAME);                                                                                                               \
    reg(MON_R) = reg(R_A0);                                                                                                                             \
    reg(BLOCK_R) = kit::add(reg(R_A0), EM20_MONSTER_MOTION_BLOCK);                                                                                      \
    reg(AREA_R) = kit::add(AREA_RECTS, kit::mul(AREA_RECT_SIZE, psp_load_u16(reg(R_A0) + GAME_ACTOR_AREA)));                                            \
    reg(R_A2) = forms::step_of(reg(R_A0));                                                                                                              \
    if (reg(R_A2) >= DIVE_STEPS) goto tail;                                                                                                             \
    KIT_JUMP(psp_load_u32((TABLE) + 4 * reg(R_A2)));                                                                                                    \
                                                                                                                                                        \
    KIT_LABEL(S0); /* the start: airborne, on to step 1 at once */                                                                                      \
    forms::set_step(M, kit::add(reg(R_A2), 1) & 0xFF);                                                                                                  \
    psp_store_u8(M + GAME_ACTOR_GROUND, AIRBORNE);                                                                                                      \
    forms::clear_flag_bit_1(M);                                                                                                                         \
    goto tail;                                                                                                                                          \
                                                                                                                                                        \
    KIT_LABEL(S1); /* fly to the target point, slowing to 100 first */                                                                                  \
    EM20_DB_RELATIVE_YAW(10, M, kit::add(M, GAME_ACTOR_POSITION), kit::add(M, GAME_ACTOR_TARGET_POINT));                                                \
    KIT_CALL_NOADDR_WITH(11, game_task::actor_flight_update, M, STEER_FLAGS, EM20_STEERING);                                                            \
    if (speed(M) > APPROACH_SPEED) {                                                                                                                    \
      speed(M, speed(M) - 2.0f);                                                                                                                        \
    } else if (flat(M + GAME_ACTOR_POSITION, M + GAME_ACTOR_TARGET_POINT) <= POINT_REACHED) {                                                           \
      forms::next_step(M);                                                                                                                              \
      timer(M, STEP_FRAMES);                                                                                                                            \
    }                                                                                                                                                   \
    EM20_DB_MOVE(12, M, BLOCK, 0);                                                                                                                      \
    if (forms::count_down(M)) {                                                                                                                         \
      KIT_CALL_NOADDR_WITH(13, em20_enter_action_2_14_or_15, M, 1);                                                                                     \
    }                                                                                                                                                   \
    goto tail;                                                                                                                                          \
                                                                                                                                                        \
    KIT_LABEL(S2); /* face the target: facing and far, the wind-up; facing and near, the end */                                                         \
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                                                                                       \
    reg(R_A1) = psp_load_u8(M + GAME_ACTOR_TARGET_PLAYER);                                                                                              \
    KIT_CALL_NOADDR(20, eboot::player_table_get);                                                                                                       \
    if (reg(R_V0) == 0) {                                                                                                                               \
      KIT_CALL_NOADDR_WITH(21, em20_enter_action_2_14_or_15, M, 1);                                                                                     \
      goto tail;                                                                                                                                        \
    }                                                                                                                                                   \
    psp_store_u32(kit::add(reg(R_SP), TARGET_SLOT), reg(R_V0));                                                                                         \
    if (speed(M) > FACE_SPEED) speed(M, speed(M) - 1.0f);                                                                                               \
    KIT_CALL_NOADDR_WITH(22, game_task::target_slot_position_get, M, psp_load_u8((M) + GAME_ACTOR_TARGET_PLAYER), kit::add(reg(R_SP), TARGET_AT), 0);   \
    reg(R_A0) = (M);                                                                                                                                    \
    reg(R_A1) = kit::add(reg(R_SP), TARGET_WORLD);                                                                                                      \
    reg(R_A2) = psp_load_u16(psp_load_u32(kit::add(reg(R_SP), TARGET_SLOT)) + GAME_ACTOR_AREA);                                                         \
    reg(R_A3) = kit::add(reg(R_SP), TARGET_AT);                                                                                                         \
    KIT_CALL_NOADDR(23, eboot::area_point_to_map);                                                                                                      \
    EM20_DB_RELATIVE_YAW(24, M, kit::add(M, GAME_ACTOR_WORLD_POSITION), kit::add(reg(R_SP), TARGET_WORLD));                                             \
    KIT_CALL_NOADDR_WITH(25, game_task::actor_flight_update, M, STEER_FLAGS, EM20_STEERING);                                                            \
    if (psp_load_u16(M + GAME_ACTOR_TURN_TARGET) <= FACING_LEFT ||                                                                                      \
        psp_load_u16(M + GAME_ACTOR_TURN_TARGET) >= FACING_RIGHT) {                                                                                     \
      if (!(flat(M + GAME_ACTOR_POSITION, kit::add(reg(R_SP), TARGET_AT)) <= TOO_NEAR)) {                                                               \
        forms::next_step(M);                                                                                                                            \
        psp_store_u32(M + EM20_MONSTER_TURN_STEP, WIND_UP_TURN);                                                                                        \
        reg(R_A0) = (M);                                                                                                                                \
        reg(R_A1) = WIND_UP_MOTION;                                                                                                                     \
        reg(R_A2) = 0;                                                                                                                                  \
        reg(R_A3) = 0;                                                                                                                                  \
        KIT_CALL_NOADDR(26, game_task::actor_set_motion);                                                                                               \
        timer(M, STEP_FRAMES);                                                                                                                          \
      } else {                                                                                                                                          \
        KIT_CALL_NOADDR_WITH(27, em20_enter_action_2_14_or_15, M, 1);                                                                                   \
      }                                                                                                                                                 \
    }                                                                                                                                                   \
    EM20_DB_MOVE(28, M, BLOCK, 0);                                                                                                                      \
    EM20_DB_WATCH(29, M);                                                                                                                               \
    goto tail;                                                                                                                                          \
                                                                                                                                                        \
    KIT_LABEL(S3); /* the wind-up: motion 44, rolling back, slowing after frame 46 */                                                                   \
    roll_back(M);                                                                                                                                       \
    EM20_DB_REACHED(30, M, WIND_UP_FRAME);                                                                                                              \
    if (reg(R_V0) != 0) {                                                                                                                               \
      if (LAND) {                                                                                                                                       \
        EM20_DB_PITCH(31, M, PITCH_FOLLOW, TILT_BELOW);                                                                                                 \
      }                                                                                                                                                 \
      if (speed(M) > WIND_UP_SPEED) speed(M, speed(M) - SINK);                                                                                          \
    }                                                                                                                                                   \
    if (forms::layer_ended(M, 0)) {                                                                                                                     \
      forms::next_step(M);                                                                                                                              \
      reg(R_A0) = (M);                                                                                                                                  \
      reg(R_A1) = DIVE_MOTION;                                                                                                                          \
      reg(R_A2) = 0;                                                                                                                                    \
      reg(R_A3) = 0;                                                                                                                                    \
      KIT_CALL_NOADDR(32, game_task::actor_set_motion);                                                                                                 \
      speed(M, APPROACH_SPEED);                                                                                                                         \
      timer(M, STEP_FRAMES);                                                                                                                            \
    }                                                                                                                                                   \
    KIT_CALL_NOADDR_WITH(33, game_task::actor_turn_toward_target, M, psp_load_u16((M) + EM20_MONSTER_TURN_STEP), TOWARD_PLAYER);                        \
    EM20_DB_MOVE(34, M, BLOCK, WIND_UP_ROLL);                                                                                                           \
    psp_store_float(M + GAME_ACTOR_POSITION_Y, f(M + GAME_ACTOR_POSITION_Y) - SINK);                                                                    \
    EM20_DB_WATCH(35, M);                                                                                                                               \
    goto tail;                                                                                                                                          \
                                                                                                                                                        \
    KIT_LABEL(S4); /* the dive at 3000 below the target, to 1000 above the area's reference */                                                          \
    if (f(M + GAME_ACTOR_POSITION_Y) <= f(AREA + AREA_RECT_BASE) + DIVE_FLOOR) {                                                                        \
      forms::set_step(M, kit::add(reg(R_A2), 1) & 0xFF);                                                                                                \
      timer(M, STEP_FRAMES);                                                                                                                            \
    }                                                                                                                                                   \
    reg(R_A0) = (M);                                                                                                                                    \
    KIT_CALL_NOADDR(40, em20_target_reach_test);                                                                                                        \
    if (reg(R_V0) != 0 && forms::step_of(M) == 4) {                                                                                                     \
      forms::set_step(M, 5);                                                                                                                            \
      timer(M, STEP_FRAMES);                                                                                                                            \
    }                                                                                                                                                   \
    if (psp_load_u16(M + GAME_ACTOR_MOTION_ID) == BITE_CODE) {                                                                                          \
      EM20_DB_PITCH(41, M, PITCH_LEVEL, 0.0f);                                                                                                          \
    } else {                                                                                                                                            \
      EM20_DB_PITCH(42, M, PITCH_FOLLOW, TILT_BELOW);                                                                                                   \
    }                                                                                                                                                   \
    KIT_CALL_NOADDR_WITH(43, game_task::actor_turn_toward_target, M, psp_load_u16((M) + EM20_MONSTER_TURN_STEP), TOWARD_PLAYER);                        \
    psp_store_u32(M + EM20_MONSTER_MOVE_ANGLES + 4, psp_load_u32(M + GAME_ACTOR_YAW));                                                                  \
    psp_store_u32(M + EM20_MONSTER_MOVE_ANGLES + 8, 0);                                                                                                 \
    EM20_DB_AIM(44, M, BLOCK, DIVE_DEPTH);                                                                                                              \
    lift_before(M);                                                                                                                                     \
    KIT_CALL_NOADDR_WITH(45, game_task::actor_move_by_velocity, M, kit::add(BLOCK, BLOCK_MOVE_ANGLES));                                                 \
    lift_after(M);                                                                                                                                      \
    EM20_DB_WATCH(46, M);                                                                                                                               \
    goto tail;                                                                                                                                          \
                                                                                                                                                        \
    KIT_LABEL(S5); /* the bite: motion 45 aimed at the target until it has run out */                                                                   \
    reg(R_A0) = (M);                                                                                                                                    \
    KIT_CALL_NOADDR(50, em20_target_reach_test);                                                                                                        \
    if (psp_load_u16(M + GAME_ACTOR_MOTION_ID) == BITE_CODE && forms::layer_ended(M, 0)) {                                                              \
      forms::set_step(M, 6);                                                                                                                            \
      if (LAND) {                                                                                                                                       \
        psp_store_float(M + GAME_ACTOR_ACCELERATION, 0.0f);                                                                                             \
        psp_store_float(M + GAME_ACTOR_ACCELERATION + 8, FALL);                                                                                         \
        psp_store_float(M + GAME_ACTOR_ACCELERATION + 4, FALL);                                                                                         \
      } else {                                                                                                                                          \
        reg(R_A0) = (M);                                                                                                                                \
        reg(R_A1) = CLIMB_MOTION;                                                                                                                       \
        reg(R_A2) = 0;                                                                                                                                  \
        reg(R_A3) = 0;                                                                                                                                  \
        KIT_CALL_NOADDR(51, game_task::actor_set_motion);                                                                                               \
        reg(R_A0) = (M);                                                                                                                                \
        KIT_CALL_NOADDR(52, em20_pick_far_waypoint);                                                                                                    \
      }                                                                                                                                                 \
    }                                                                                                                                                   \
    KIT_CALL_NOADDR_WITH(53, game_task::actor_turn_toward_target, M, psp_load_u16((M) + EM20_MONSTER_TURN_STEP), TOWARD_PLAYER);                        \
    EM20_DB_PITCH(54, M, PITCH_LEVEL, LEVEL_AIM);                                                                                                       \
    if (psp_load_u16(M + GAME_ACTOR_MOTION_ID) == BITE_CODE) {                                                                                          \
      EM20_DB_REACHED(55, M, BITE_AIM_FRAME);                                                                                                           \
      if (reg(R_V0) != 0) {                                                                                                                             \
        EM20_DB_AIM(56, M, BLOCK, (LAND) ? BITE_AIM : CLIMB_BITE_AIM);                                                                                  \
        goto bite_move;                                                                                                                                 \
      }                                                                                                                                                 \
    }                                                                                                                                                   \
    if (psp_load_u8(M + GAME_ACTOR_TARGET_PLAYER) == NO_TARGET) {                                                                                       \
      EM20_DB_AIM(57, M, BLOCK, STEEP);                                                                                                                 \
    } else {                                                                                                                                            \
      KIT_CALL_NOADDR_WITH(58, game_task::target_slot_position_get, M, psp_load_u8((M) + GAME_ACTOR_TARGET_PLAYER), kit::add(reg(R_SP), TARGET_AT), 0); \
      if (!(f(kit::add(reg(R_SP), TARGET_AT) + 4) + ABOVE_MARGIN >= f(M + GAME_ACTOR_POSITION_Y))) {                                                    \
        EM20_DB_AIM(59, M, BLOCK, STEEP);                                                                                                               \
      } else {                                                                                                                                          \
        EM20_DB_AIM(60, M, BLOCK, BITE_AIM);                                                                                                            \
      }                                                                                                                                                 \
    }                                                                                                                                                   \
  bite_move:                                                                                                                                            \
    psp_store_u32(M + EM20_MONSTER_MOVE_ANGLES + 4, psp_load_u32(M + GAME_ACTOR_YAW));                                                                  \
    psp_store_u32(M + EM20_MONSTER_MOVE_ANGLES + 8, 0);                                                                                                 \
    lift_before(M);                                                                                                                                     \
    KIT_CALL_NOADDR_WITH(61, game_task::actor_move_by_velocity, M, kit::add(BLOCK, BLOCK_MOVE_ANGLES));                                                 \
    lift_after(M);                                                                                                                                      \
    EM20_DB_WATCH(62, M);                                                                                                                               \
    goto tail;                                                                                                                                          \
                                                                                                                                                        \
    KIT_LABEL(S6);                                                                                                                                      \
    if (LAND) { /* the fall with the acceleration of the bite's end, to the floor */                                                                    \
      if (speed(M) < 0.0f) {                                                                                                                            \
        speed(M, 0.0f);                                                                                                                                 \
        psp_store_float(M + GAME_ACTOR_ACCELERATION + 8, 0.0f);                                                                                         \
      }                                                                                                                                                 \
      angles(M, 0, psp_load_u32(M + GAME_ACTOR_YAW), 0);                                                                                                \
      KIT_CALL_NOADDR_WITH(70, game_task::actor_move_and_accelerate, M, kit::add(BLOCK, BLOCK_MOVE_ANGLES));                                            \
      if (f(M + GAME_ACTOR_POSITION_Y) <= f(M + GAME_ACTOR_GROUND_HEIGHT)) {                                                                            \
        forms::next_step(M);                                                                                                                            \
        psp_store_u32(M + GAME_ACTOR_PITCH, 0);                                                                                                         \
        psp_store_u32(M + GAME_ACTOR_ROLL, 0);                                                                                                          \
        psp_store_float(M + GAME_ACTOR_POSITION_Y, f(M + GAME_ACTOR_GROUND_HEIGHT));                                                                    \
        psp_store_u8(M + GAME_ACTOR_GROUND, 0);                                                                                                         \
        reg(R_A0) = (M);                                                                                                                                \
        reg(R_A1) = LANDING_MOTION;                                                                                                                     \
        reg(R_A2) = 0;                                                                                                                                  \
        reg(R_A3) = 0;                                                                                                                                  \
        KIT_CALL_NOADDR(71, game_task::actor_set_motion);                                                                                               \
      }                                                                                                                                                 \
    } else { /* the climb nose up toward the target point, to 1300 above the reference */                                                               \
      EM20_DB_RELATIVE_YAW(72, M, kit::add(M, GAME_ACTOR_POSITION), kit::add(M, GAME_ACTOR_TARGET_POINT));                                              \
      EM20_DB_PITCH(73, M, PITCH_NOSE_UP, 0.0f);                                                                                                        \
      KIT_CALL_NOADDR_WITH(74, game_task::actor_flight_update, M, STEER_FLAGS, EM20_STEERING);                                                          \
      EM20_DB_MOVE(75, M, BLOCK, 0);                                                                                                                    \
      if (f(AREA + AREA_RECT_BASE) + CLIMB_HEIGHT <= f(M + GAME_ACTOR_POSITION_Y)) {                                                                    \
        forms::next_step(M);                                                                                                                            \
        timer(M, CLIMB_FRAMES);                                                                                                                         \
      }                                                                                                                                                 \
    }                                                                                                                                                   \
    goto tail;                                                                                                                                          \
                                                                                                                                                        \
    KIT_LABEL(S7);                                                                                                                                      \
    if (LAND) { /* the landing motion to its end, then the finish */                                                                                    \
      if (forms::layer_ended(M, 0)) {                                                                                                                   \
        forms::set_step(M, kit::add(reg(R_A2), 1) & 0xFF);                                                                                              \
        reg(R_A0) = (M);                                                                                                                                \
        KIT_CALL_NOADDR(80, em20_finish_forward);                                                                                                       \
      }                                                                                                                                                 \
    } else { /* back to the target point, levelling off; pitch and roll 0 or the timer end it */                                                        \
      EM20_DB_RELATIVE_YAW(81, M, kit::add(M, GAME_ACTOR_POSITION), kit::add(M, GAME_ACTOR_TARGET_POINT));                                              \
      EM20_DB_PITCH(82, M, PITCH_LEVEL, 0.0f);                                                                                                          \
      KIT_CALL_NOADDR_WITH(83, game_task::actor_flight_update, M, STEER_FLAGS, EM20_STEERING);                                                          \
      EM20_DB_MOVE(84, M, BLOCK, 0);                                                                                                                    \
      if (flat(M + GAME_ACTOR_POSITION, M + GAME_ACTOR_TARGET_POINT) <= POINT_REACHED) {                                                                \
        reg(R_A0) = (M);                                                                                                                                \
        KIT_CALL_NOADDR(85, em20_pick_far_waypoint);                                                                                                    \
      }                                                                                                                                                 \
      if (psp_load_u32(M + GAME_ACTOR_PITCH) == 0 && psp_load_u32(M + GAME_ACTOR_ROLL) == 0) {                                                          \
        psp_store_u32(M + GAME_ACTOR_ROLL, 0);                                                                                                          \
        KIT_CALL_NOADDR_WITH(86, em20_enter_action_2_14_or_15, M, 1);                                                                                   \
      } else if (forms::count_down(M)) {                                                                                                                \
        psp_store_u32(M + GAME_ACTOR_PITCH, 0);                                                                                                         \
        psp_store_u32(M + GAME_ACTOR_ROLL, 0);                                                                                                          \
        KIT_CALL_NOADDR_WITH(87, em20_enter_action_2_14_or_15, M, 1);                                                                                   \
      }                                                                                                                                                 \
    }                                                                                                                                                   \
                                                                                                                                                        \
  tail:                                                                                                                                                 \
    KIT_LABEL(TAIL);                                                                                                                                    \
    guest_regs.f[0] = f(M + GAME_ACTOR_GROUND_HEIGHT);                                                                                                  \
    KIT_LABEL(CLAMP);                                                                                                                                   \
    if (f(M + GAME_ACTOR_POSITION_Y) < guest_regs.f[0]) psp_store_float(M + GAME_ACTOR_POSITION_Y, guest_regs.f[0]);                                    \
    KIT_FRAME_RETURN();                                                                                                                                 \
    KIT_END();                                                                                                                                          \
  }

namespace game::em20 {

// 0x09d230b8 em20_dive_bite_climb: a0 the monster. s2 the monster, s1 its motion block, s0 the
// area record; steps 0 to 7 through the overlay's table; the climb-out ends in the air with
// (2, 15).
KIT_ENTRIES(em20_dive_bite_climb, inner(0x09d23110), inner(0x09d23134), inner(0x09d23254), inner(0x09d23428),
            inner(0x09d23570), inner(0x09d236e4), inner(0x09d238e0), inner(0x09d23984), inner(0x09d23a94),
            inner(0x09d23a98));
// The addresses are steps 0 to 7 in order, then the tail and the clamp. They have to match the
// inner entries above and the table's contents, since the jump goes to the address loaded from the
// table. The area record is in s0, which calls preserve, and the climb depends on it: step 6 reads
// the base for its 1300 limit only after the yaw, pitch, flight and move calls. With false, the
// end of the bite starts motion 14 and picks a new waypoint, which becomes the point that steps 6
// and 7 fly toward.
EM20_DIVE_BITE(em20_dive_bite_climb, reg(R_S2), R_S2, reg(R_S1), R_S1, reg(R_S0), R_S0, EM20_DIVE_CLIMB_STEPS,
               0x09d23110, 0x09d23134, 0x09d23254, 0x09d23428, 0x09d23570, 0x09d236e4, 0x09d238e0, 0x09d23984,
               0x09d23a94, 0x09d23a98, false)

// 0x09d23f38 em20_dive_bite_land: a0 the monster. s1 the monster, s0 its motion block, a3 the
// area record (read only before the steps' first call); steps 0 to 7 through the overlay's
// table; the fall lands with motion 41 and finishes at step 8.
KIT_ENTRIES(em20_dive_bite_land, inner(0x09d23f90), inner(0x09d23fb4), inner(0x09d240d4), inner(0x09d242a8),
            inner(0x09d24404), inner(0x09d24578), inner(0x09d24768), inner(0x09d247f8), inner(0x09d24818),
            inner(0x09d2481c));
// The area record is in a3, an argument register that calls may overwrite. This works because the
// one step that reads it here, the dive, does so before calling anything; the other reader is the
// climb's step 6, which true leaves out. A new read of the area after a call would need a
// preserved register. With true, the end of the bite sets the acceleration instead of a motion,
// step 6 falls until the height is at or under the ground height, and step 7 waits for the landing
// motion.
EM20_DIVE_BITE(em20_dive_bite_land, reg(R_S1), R_S1, reg(R_S0), R_S0, reg(R_A3), R_A3, EM20_DIVE_LAND_STEPS,
               0x09d23f90, 0x09d23fb4, 0x09d240d4, 0x09d242a8, 0x09d24404, 0x09d24578, 0x09d24768, 0x09d247f8,
               0x09d24818, 0x09d2481c, true)

}  // namespace game::em20
