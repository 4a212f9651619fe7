// Timed sequence 3 (action group 6, sub-action 3): a fixed choreography of 24 steps, one step
// ending per pass at most, with two stretches along keyframed paths and a throw, ending in the
// collapse in place (5, 6).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_timed_sequence.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::count_down;
using action_step::motion_over;
using action_step::set_step;
using timed_sequence::hide;
using timed_sequence::place;
using timed_sequence::set_count;
using timed_sequence::set_speed;
using timed_sequence::show;
using timed_sequence::count_and_turn;
using timed_sequence::wait_over;
using timed_sequence::waited;

constexpr u32 STEP_COUNT = 24;
constexpr u32 WORK_BLOCK = 1936;   // s0 = the actor + 1936; the move angles are its +16
constexpr u32 MOVE_ANGLES_IN_BLOCK = GAME_ACTOR_MOVE_ANGLES - WORK_BLOCK;
constexpr u32 TURN_9 = 1456;       // per pass of step 9 while 11 or more passes are left
constexpr u32 TURN_9_FROM = 11;
constexpr u32 TURN_15 = 2563;      // per pass of step 15 while 15 or more are left
constexpr u32 TURN_15_FROM = 15;
constexpr u32 PATH_SECOND = 1;     // the path of steps 10 and 11
constexpr u32 PATH_FIRST = 0;      // the path of steps 15 and 16
constexpr f32 THROW_UP = std::bit_cast<f32>(0x42700000u);       // 60.0
constexpr f32 THROW_BACK = std::bit_cast<f32>(0xC2900000u);     // -72.0
constexpr f32 THROW_GRAVITY = std::bit_cast<f32>(0xC0A66666u);  // -5.2
constexpr f32 THROW_PUSH = std::bit_cast<f32>(0xC0200000u);     // -2.5

u32 actor() { return reg(R_S1); }

// The angle reset of the moves: x and z angles 0, the yaw the actor's own.
void reset_move_angles(u32 a) {
  action_step::level_move_angles(a);
  psp_store_u32(a + GAME_ACTOR_MOVE_YAW, psp_load_u32(a + GAME_ACTOR_YAW));
}

}  // namespace

#define MOTIONS(N, k, b, f) SEQUENCE_MOTIONS(N, R_S1, k, b, f)
// One pass along the keyframed path: the path sets the velocity, the actor moves by it.
#define PATH_MOVE(N)                                                  \
  do {                                                                \
    reg(R_A0) = actor();                                              \
    KIT_CALL_NOADDR(N##1, key_path_step);                             \
    reg(R_A0) = actor();                                              \
    reg(R_A1) = reg(R_S0) + MOVE_ANGLES_IN_BLOCK;                     \
    KIT_CALL_NOADDR(N##2, actor_move_by_velocity);                    \
  } while (0)

// 0x09addf58 actor_timed_sequence_3: a0 = actor. Each step is a case entry of the game's table,
// entered in the sequence's 16-byte frame (ra at +12, s1 at +8, s0 at +4) with a0 and s1 the
// actor, s0 the actor + 1936, a1 = 5 and a3 the step; each leaves through the tail (0x09adec54
// reloads ra, 0x09adec58 restores s1 and s0 and releases the frame).
constexpr kit::frame_layout ACTOR_TIMED_SEQUENCE_3_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(actor_timed_sequence_3, inner(0x09addfb8), inner(0x09ade004), inner(0x09ade070), inner(0x09ade0e8),
            inner(0x09ade180), inner(0x09ade274), inner(0x09ade2bc), inner(0x09ade370), inner(0x09ade3b8),
            inner(0x09ade464), inner(0x09ade4f4), inner(0x09ade594), inner(0x09ade658), inner(0x09ade6e8),
            inner(0x09ade754), inner(0x09ade7c0), inner(0x09ade8a0), inner(0x09ade928), inner(0x09ade9b8),
            inner(0x09adea2c), inner(0x09adeae0), inner(0x09adeba4), inner(0x09adebc8), inner(0x09adec18),
            inner(0x09adec54), inner(0x09adec58));
KIT_BODY(actor_timed_sequence_3) {
  KIT_BEGIN(actor_timed_sequence_3);
  KIT_FRAME_OPEN(ACTOR_TIMED_SEQUENCE_3_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A0) + WORK_BLOCK;
  reg(R_A1) = SEQUENCE_PASS_MARK;
  timed_sequence::mark_pass(actor());
  reg(R_A3) = action_step::step_of(actor());
  if (reg(R_A3) >= STEP_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(ACTOR_TIMED_SEQUENCE_3_STEPS + 4 * reg(R_A3)));

  KIT_LABEL(0x09addfb8);  // step 0: ends on its first pass
  set_step(actor(), reg(R_A3) + 1);
  place(actor(), 12011.5f, 0.0f, 10462.5f, 8465);
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(81, actor_reset_size_percent);
  set_count(actor(), 50);
  goto tail;

  KIT_LABEL(0x09ade004);  // step 1
  if (!waited(actor())) goto tail;
  MOTIONS(11, 1, 0, 0);
  set_count(actor(), 234);
  goto tail;

  KIT_LABEL(0x09ade070);  // step 2: counts on while its motion runs; step 3 waits for the rest
  count_down(actor());
  if (!motion_over(actor())) goto tail;
  advance_step(actor());
  MOTIONS(12, 5, 0, 0);
  goto tail;

  KIT_LABEL(0x09ade0e8);  // step 3
  if (!waited(actor())) goto tail;
  place(actor(), 14671.8f, 0.0f, 11358.2f, 34680);
  MOTIONS(13, 5, 0, 104);
  set_speed(actor(), HALF_SPEED);
  set_count(actor(), 176);
  goto tail;

  KIT_LABEL(0x09ade180);  // step 4: the motion starts again each time it runs out
  count_down(actor());
  if (motion_over(actor())) MOTIONS(14, 5, 18, 0);
  if (!wait_over(actor())) goto tail;
  place(actor(), 12159.3f, 0.0f, 10631.8f, 34680);
  MOTIONS(15, 5, 0, 104);
  set_count(actor(), 91);
  goto tail;

  KIT_LABEL(0x09ade274);  // step 5
  if (!waited(actor())) goto tail;
  hide(actor());
  set_count(actor(), 91);
  goto tail;

  KIT_LABEL(0x09ade2bc);  // step 6
  if (!waited(actor())) goto tail;
  place(actor(), 11985.5f, 0.0f, 10557.4f, 39468);
  MOTIONS(16, 5, 0, 0);
  set_speed(actor(), SPEED_ONE);
  show(actor());
  set_count(actor(), 20);
  goto tail;

  KIT_LABEL(0x09ade370);  // step 7
  if (!waited(actor())) goto tail;
  hide(actor());
  set_count(actor(), 96);
  goto tail;

  KIT_LABEL(0x09ade3b8);  // step 8
  if (!waited(actor())) goto tail;
  place(actor(), 11986.8f, 0.0f, 10519.738f, 60895);
  MOTIONS(17, 15, 0, 10);
  show(actor());
  set_count(actor(), 26);
  goto tail;

  KIT_LABEL(0x09ade464);  // step 9: turns while 11 or more passes are left
  count_and_turn(actor(), TURN_9, TURN_9_FROM);
  if (!wait_over(actor())) goto tail;
  MOTIONS(18, 18, 6, 18);
  set_count(actor(), 27);
  goto tail;

  KIT_LABEL(0x09ade4f4);  // step 10: the second path starts
  if (!waited(actor())) goto tail;
  place(actor(), 13220.813f, 0.0f, 11571.419f, 273);
  psp_store_u32(actor() + GAME_ACTOR_MOVE_YAW, 273);
  MOTIONS(19, 11, 0, 0);
  KIT_CALL_NOADDR_WITH(61, path_motion_start, actor(), PATH_SECOND);
  set_count(actor(), 61);
  goto tail;

  KIT_LABEL(0x09ade594);  // step 11: along the path
  count_down(actor());
  KIT_CALL_NOADDR_WITH(71, eboot::actor_flags_set, kit::reg(R_S1), GAME_ACTOR_FLAG_20000);
  PATH_MOVE(41);
  if (!wait_over(actor())) goto tail;
  place(actor(), 12931.398f, 0.0f, 12153.914f, 2458);
  MOTIONS(20, 11, 0, 10);
  KIT_CALL_NOADDR_WITH(72, eboot::actor_flags_clear, kit::reg(R_S1), GAME_ACTOR_FLAG_20000);
  set_count(actor(), 51);
  goto tail;

  KIT_LABEL(0x09ade658);  // step 12
  if (!waited(actor())) goto tail;
  place(actor(), 13424.219f, 0.0f, 14488.873f, 65400);
  MOTIONS(21, 11, 0, 10);
  set_count(actor(), 8);
  goto tail;

  KIT_LABEL(0x09ade6e8);  // step 13
  if (!waited(actor())) goto tail;
  MOTIONS(22, 14, 4, 10);
  set_count(actor(), 16);
  goto tail;

  KIT_LABEL(0x09ade754);  // step 14
  if (!waited(actor())) goto tail;
  MOTIONS(23, 15, 8, 10);
  set_count(actor(), 28);
  goto tail;

  KIT_LABEL(0x09ade7c0);  // step 15: turns while 15 or more passes are left; the first path starts
  count_and_turn(actor(), TURN_15, TURN_15_FROM);
  if (!wait_over(actor())) goto tail;
  place(actor(), 14682.626f, 253.5411f, 16373.933f, 36455);
  MOTIONS(24, 62, 0, 0);
  reset_move_angles(actor());
  KIT_CALL_NOADDR_WITH(62, path_motion_start, actor(), PATH_FIRST);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
  set_count(actor(), 45);
  goto tail;

  KIT_LABEL(0x09ade8a0);  // step 16: along the path
  count_down(actor());
  PATH_MOVE(42);
  if (!wait_over(actor())) goto tail;
  MOTIONS(25, 63, 2, 0);
  set_count(actor(), 56);
  goto tail;

  KIT_LABEL(0x09ade928);  // step 17: the motion stands still once it is over
  count_down(actor());
  KIT_CALL_NOADDR_WITH(73, eboot::actor_flags_set, kit::reg(R_S1), GAME_ACTOR_FLAG_20000);
  if (motion_over(actor())) set_speed(actor(), 0.0f);
  if (!wait_over(actor())) goto tail;
  psp_store_float(actor() + GAME_ACTOR_POSITION, 13766.262f);
  psp_store_float(actor() + GAME_ACTOR_POSITION_Y, 0.0f);
  psp_store_float(actor() + GAME_ACTOR_POSITION_Z, 15138.141f);
  psp_store_u32(actor() + GAME_ACTOR_PITCH, 450);
  psp_store_u32(actor() + GAME_ACTOR_YAW, 4915);
  psp_store_u32(actor() + GAME_ACTOR_ROLL, 0);
  set_count(actor(), 30);
  KIT_CALL_NOADDR_WITH(74, eboot::actor_flags_clear, kit::reg(R_S1), GAME_ACTOR_FLAG_20000);
  goto tail;

  KIT_LABEL(0x09ade9b8);  // step 18
  if (!waited(actor())) goto tail;
  set_speed(actor(), SPEED_ONE);
  MOTIONS(26, 15, 0, 32);
  set_count(actor(), 2);
  goto tail;

  KIT_LABEL(0x09adea2c);  // step 19: the throw
  if (!waited(actor())) goto tail;
  MOTIONS(27, 62, 0, 0);
  psp_store_u32(actor() + GAME_ACTOR_YAW, 5312);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(82, eboot::actor_clear_velocity_acceleration);
  action_step::throw_start(actor(), THROW_UP, THROW_BACK, THROW_GRAVITY, THROW_PUSH);
  reset_move_angles(actor());
  goto tail;

  KIT_LABEL(0x09adeae0);  // step 20: the flight, until the landing height
  KIT_CALL_NOADDR_WITH(75, eboot::actor_flags_set, kit::reg(R_S1), GAME_ACTOR_FLAG_20000);
  STEP_THROW_MOVE(83, R_S1, reg(R_S0) + MOVE_ANGLES_IN_BLOCK);
  if (!action_step::landed(actor())) goto tail;
  advance_step(actor());
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
  MOTIONS(28, 63, 0, 0);
  KIT_CALL_NOADDR_WITH(76, eboot::actor_flags_clear, kit::reg(R_S1), GAME_ACTOR_FLAG_20000);
  goto tail;

  KIT_LABEL(0x09adeba4);  // step 21: the count is the pass's a1
  if (!motion_over(actor())) goto tail;
  set_step(actor(), reg(R_A3) + 1);
  set_count(actor(), reg(R_A1));
  goto tail;

  KIT_LABEL(0x09adebc8);  // step 22
  if (!waited(actor())) goto tail;
  place(actor(), 13165.437f, 0.0f, 14484.482f, 9284);
  set_speed(actor(), 0.0f);
  set_count(actor(), 211);
  goto tail;

  KIT_LABEL(0x09adec18);  // step 23: on to the collapse in place
  if (!waited(actor())) goto tail;
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) | GAME_ACTOR_STATE_LINK_PENDING);
  reg(R_A0) = actor();
  reg(R_A1) = 5;
  reg(R_A2) = 6;
  reg(R_A3) = 4;
  KIT_CALL_TO_NOADDR(91, action_step::change_action_method(actor()));

tail:
  KIT_LABEL(0x09adec54);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09adec58);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
