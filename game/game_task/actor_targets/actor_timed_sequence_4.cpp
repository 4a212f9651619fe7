// The sub-action switch of action groups 6 and 7, and timed sequence 4 (sub-action 4): a fixed
// choreography of 20 steps, one step ending per pass at most, ending with the actor's record
// advanced and the hidden wait (5, 4).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_timed_sequence.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::count_down;
using action_step::set_step;
using timed_sequence::hide;
using timed_sequence::place;
using timed_sequence::set_count;
using timed_sequence::set_speed;
using timed_sequence::show;
using timed_sequence::count_and_turn;
using timed_sequence::wait_over;
using timed_sequence::waited;

constexpr u32 STEP_COUNT = 20;
constexpr u32 TURN_8 = 64445;      // -1091 in the low 16 bits, per pass while 16 or more are left
constexpr u32 TURN_16 = 1092;      // per pass of step 16 while 16 or more are left
constexpr u32 TURN_FROM = 16;

u32 actor() { return reg(R_S0); }

}  // namespace

#define MOTIONS(N, k, b, f) SEQUENCE_MOTIONS(N, R_S0, k, b, f)

// 0x09adec68 actor_timed_sequence_4: a0 = actor. Each step is a case entry of the game's table,
// entered in the sequence's 16-byte frame (ra at +12, s0 at +8) with a0 and s0 the actor and a2
// the step; each leaves through the tail (0x09adf644 reloads ra, 0x09adf648 restores s0 and
// releases the frame).
constexpr kit::frame_layout ACTOR_TIMED_SEQUENCE_4_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(actor_timed_sequence_4, inner(0x09adecc0), inner(0x09aded58), inner(0x09adedec), inner(0x09adee58),
            inner(0x09adeee8), inner(0x09adef30), inner(0x09adefe0), inner(0x09adf028), inner(0x09adf0d4),
            inner(0x09adf168), inner(0x09adf1b0), inner(0x09adf25c), inner(0x09adf2a4), inner(0x09adf354),
            inner(0x09adf384), inner(0x09adf404), inner(0x09adf490), inner(0x09adf520), inner(0x09adf5b4),
            inner(0x09adf5fc), inner(0x09adf644), inner(0x09adf648));
KIT_BODY(actor_timed_sequence_4) {
  KIT_BEGIN(actor_timed_sequence_4);
  KIT_FRAME_OPEN(ACTOR_TIMED_SEQUENCE_4_FRAME);
  reg(R_S0) = reg(R_A0);
  timed_sequence::mark_pass(actor());
  reg(R_A2) = action_step::step_of(actor());
  if (reg(R_A2) >= STEP_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(ACTOR_TIMED_SEQUENCE_4_STEPS + 4 * reg(R_A2)));

  KIT_LABEL(0x09adecc0);  // step 0: ends on its first pass
  set_step(actor(), reg(R_A2) + 1);
  place(actor(), 11629.7f, -88.0f, 10779.0f, 13781);
  psp_store_u32(actor() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor() + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
  reg(R_A0) = actor();
  KIT_CALL_NOADDR(81, actor_reset_size_percent);
  MOTIONS(11, 2, 0, 0);
  set_count(actor(), 284);
  goto tail;

  KIT_LABEL(0x09aded58);  // step 1
  if (!waited(actor())) goto tail;
  place(actor(), 14666.9f, 0.0f, 11136.0f, 273);
  MOTIONS(12, 6, 0, 0);
  set_speed(actor(), HALF_SPEED);
  set_count(actor(), 154);
  goto tail;

  KIT_LABEL(0x09adedec);  // step 2
  if (!waited(actor())) goto tail;
  MOTIONS(13, 6, 12, 4);
  set_count(actor(), 22);
  goto tail;

  KIT_LABEL(0x09adee58);  // step 3
  if (!waited(actor())) goto tail;
  place(actor(), 12154.4f, 0.0f, 10409.6f, 273);
  MOTIONS(14, 6, 0, 18);
  set_count(actor(), 91);
  goto tail;

  KIT_LABEL(0x09adeee8);  // step 4
  if (!waited(actor())) goto tail;
  hide(actor());
  set_count(actor(), 91);
  goto tail;

  KIT_LABEL(0x09adef30);  // step 5
  if (!waited(actor())) goto tail;
  place(actor(), 12032.0f, 0.0f, 10310.0f, 60895);
  set_speed(actor(), SPEED_ONE);
  MOTIONS(15, 6, 0, 20);
  set_count(actor(), 20);
  show(actor());
  goto tail;

  KIT_LABEL(0x09adefe0);  // step 6
  if (!waited(actor())) goto tail;
  hide(actor());
  set_count(actor(), 96);
  goto tail;

  KIT_LABEL(0x09adf028);  // step 7
  if (!waited(actor())) goto tail;
  place(actor(), 12131.0f, 0.0f, 10687.3f, 9830);
  MOTIONS(16, 22, 0, 20);
  set_count(actor(), 21);
  show(actor());
  goto tail;

  KIT_LABEL(0x09adf0d4);  // step 8: turns while 16 or more passes are left
  count_and_turn(actor(), TURN_8, TURN_FROM);
  if (!wait_over(actor())) goto tail;
  MOTIONS(17, 18, 6, 18);
  set_count(actor(), 32);
  goto tail;

  KIT_LABEL(0x09adf168);  // step 9
  if (!waited(actor())) goto tail;
  hide(actor());
  set_count(actor(), 61);
  goto tail;

  KIT_LABEL(0x09adf1b0);  // step 10
  if (!waited(actor())) goto tail;
  place(actor(), 12570.246f, 0.0f, 13051.486f, 2048);
  MOTIONS(18, 11, 0, 0);
  set_count(actor(), 51);
  show(actor());
  goto tail;

  KIT_LABEL(0x09adf25c);  // step 11
  if (!waited(actor())) goto tail;
  hide(actor());
  set_count(actor(), 52);
  goto tail;

  KIT_LABEL(0x09adf2a4);  // step 12
  if (!waited(actor())) goto tail;
  place(actor(), 14091.905f, 0.0f, 15531.56f, 5325);
  MOTIONS(19, 14, 0, 0);
  set_speed(actor(), 0.0f);
  show(actor());
  set_count(actor(), 35);
  goto tail;

  KIT_LABEL(0x09adf354);  // step 13
  if (!waited(actor())) goto tail;
  set_speed(actor(), SPEED_ONE);
  set_count(actor(), 13);
  goto tail;

  KIT_LABEL(0x09adf384);  // step 14
  count_down(actor());
  KIT_CALL_NOADDR_WITH(71, eboot::actor_flags_set, kit::reg(R_S0), GAME_ACTOR_FLAG_20000);
  if (!wait_over(actor())) goto tail;
  MOTIONS(20, 4, 4, 0);
  set_count(actor(), 15);
  goto tail;

  KIT_LABEL(0x09adf404);  // step 15
  count_down(actor());
  KIT_CALL_NOADDR_WITH(72, eboot::actor_flags_set, kit::reg(R_S0), GAME_ACTOR_FLAG_20000);
  if (!wait_over(actor())) goto tail;
  MOTIONS(21, 15, 4, 0);
  KIT_CALL_NOADDR_WITH(73, eboot::actor_flags_clear, kit::reg(R_S0), GAME_ACTOR_FLAG_20000);
  set_count(actor(), 31);
  goto tail;

  KIT_LABEL(0x09adf490);  // step 16: turns while 16 or more passes are left
  count_and_turn(actor(), TURN_16, TURN_FROM);
  if (!wait_over(actor())) goto tail;
  MOTIONS(22, 11, 4, 0);
  set_count(actor(), 7);
  goto tail;

  KIT_LABEL(0x09adf520);  // step 17
  if (!waited(actor())) goto tail;
  place(actor(), 13290.578f, 0.0f, 14851.507f, 8192);
  MOTIONS(23, 63, 0, 64);
  set_speed(actor(), 0.0f);
  set_count(actor(), 61);
  goto tail;

  KIT_LABEL(0x09adf5b4);  // step 18
  if (!waited(actor())) goto tail;
  hide(actor());
  set_count(actor(), 215);
  goto tail;

  KIT_LABEL(0x09adf5fc);  // step 19: the record advanced, on to the hidden wait
  if (!waited(actor())) goto tail;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = actor();
  KIT_CALL_NOADDR(82, eboot::record_sequence_step);
  reg(R_A0) = actor();
  reg(R_A1) = 5;
  reg(R_A2) = 4;
  reg(R_A3) = 4;
  KIT_CALL_TO_NOADDR(91, action_step::change_action_method(actor()));

tail:
  KIT_LABEL(0x09adf644);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09adf648);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09adf658 actor_subaction_switch_g6: a0 = actor. Sub-actions 4 down to 0, tested in that order;
// any other runs nothing.
constexpr kit::frame_layout ACTOR_SUBACTION_SWITCH_G6_FRAME{16, {{R_RA, 12}}};
KIT_BODY(actor_subaction_switch_g6) {
  KIT_BEGIN(actor_subaction_switch_g6);
  KIT_FRAME_OPEN(ACTOR_SUBACTION_SWITCH_G6_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) == 4) {
    KIT_CALL_NOADDR(1, actor_timed_sequence_4);
  } else if (reg(R_V0) == 3) {
    KIT_CALL_NOADDR(2, actor_timed_sequence_3);
  } else if (reg(R_V0) == 2) {
    KIT_CALL_NOADDR(3, actor_subaction_nop_6_2);
  } else if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR(4, actor_subaction_nop_6_1);
  } else if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR(5, actor_subaction_fade_out_steps);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
