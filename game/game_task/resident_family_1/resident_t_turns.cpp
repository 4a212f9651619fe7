// Turning and walking actions of the resident class with the alert network (ResidentActorT): the
// seeded turns to one side of a point, the player scan that turns away from a player, the turns
// of fixed rate, the turns toward and away from the target point and the walks to it. Each
// handler takes a0 = actor and runs one update of its action. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_1/resident_t_actions.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/resident_actor_t.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {


using resident_t::layer0_running;
using resident_t::motion_playing;
using resident_t::set_step;
using resident_t::step_of;

// Handlers' frame: ra at +12, s0 = actor at +8. The walks keep the root displacement at +0..+15
// of a 32-byte frame (ra at +28, s0 at +24).
constexpr u32 FRAME = 16;
// The 16 bytes at the bottom of the frame receive the four floats that actor_root_motion_scaled
// writes through a1. They end below the saved s0 at +24, so a change to the vector's size or
// offset must keep clear of the two saved registers.
constexpr u32 WALK_FRAME = 32, WALK_RA = 28, WALK_S0 = 24, WALK_DISPLACEMENT = 0;

// The turns compare the byte for equality with this value, so anything else lowers the yaw; 0 is
// what they store for that side. The byte is chosen once when the turn starts and keeps its
// direction until the next choice.
constexpr u32 SIDE_RAISE = 1;  // GAME_ACTOR_LAYER_NUMBER in the turns: the yaw rises
// With 65536 units to a full circle, 120 updates of this rate turn 7680 units, about 42 degrees,
// and 300 updates turn 19200, about 105 degrees. The time drawn in step 0 therefore decides the
// size of the turn.
constexpr u32 SEEDED_TURN_RATE = 64;

// The player scan: its step table and the two searches.
constexpr u32 SCAN_STEP_COUNT = 6;
// Slot number that stands for an empty search result. Both searches are checked against it before
// player_side is used, because the heading difference has a meaning only once a player was found.
constexpr u32 NO_PLAYER = 255;
// Written to the target distance in step 0, and only if motion 30 was not already playing; an
// actor still in that motion keeps the distance it had.
constexpr f32 SCAN_START_DISTANCE = 400.0f;
// In units of 65536 to the circle this is 30948, about 170 degrees. Step 1 passes it in a1, with
// the range in f12 and the band in f13.
constexpr u32 SCAN_NEAR_ANGLE = 0x78E4;
constexpr f32 SCAN_NEAR_RANGE = 700.0f, SCAN_NEAR_BAND = 300.0f;
// Half a circle, wider than the angle of the first search, while the range below is shorter: 500
// against 700. A player found by step 1 at a distance can therefore be missed by step 3, which
// then closes the action through step 5.
constexpr u32 SCAN_ALL_ANGLE = 0x8000;
constexpr f32 SCAN_ALL_RANGE = 500.0f, SCAN_ALL_BAND = 200.0f;
// Units of yaw per update. The slow rate belongs to step 3 and the quick one to step 4. If motion
// 33 or 34 advances two frames an update, its 116 frames from 6 to 122 give 58 updates, and 58 *
// 471 = 27318 units, about 150 degrees.
constexpr u32 SCAN_SLOW_TURN = 66, SCAN_QUICK_TURN = 471;
// Player sides by the heading difference d: ahead on either side, behind.
constexpr u32 AHEAD_RAISING_END = 0x3000, AHEAD_LOWERING_START = 0xD001;
// The start is included and the end is not, so 0x5401 to 0xA5FF count as behind. Differences from
// 0x3000 to 0x5400 and from 0xA600 to 0xD000 belong to neither group; step 1 sends them to the
// slow turn.
constexpr u32 BEHIND_START = 0x5401, BEHIND_END = 0xA600;

// The plus turn adds this and the minus turn adds its negation. At two frames an update the 128
// frames of the window below last 64 updates, which makes 64 * 256 = 16384 units, a quarter of a
// circle.
constexpr u32 FIXED_TURN_RATE = 256;
// The update that passes the opening frame already turns, and the one that passes the closing
// frame no longer does, since the action byte is changed before it is read. The byte is also
// cleared when the motion starts and when it ends, so no open window carries over.
constexpr f32 FIXED_WINDOW_OPEN = 42.0f, FIXED_WINDOW_CLOSE = 170.0f;

constexpr u32 WALK_TIME = 300;
// Added by the timed walk in step 0 when the request byte equals 1. It is combined with OR so the
// other bits of the 16-bit mask survive.
constexpr u32 WALK_SEGMENT_BIT = 0x80;

// The heading difference toward the chosen player, 0..65535.
u32 player_side(u32 actor) {
  // The mask makes the difference wrap around the circle, whatever the upper half of the yaw word
  // holds: goal 0x0100 with yaw 0xFF00 gives 0x0200, and the reverse gives 0xFE00. Values below
  // 0x8000 mean the goal lies on the side of rising yaw. Call it after a search that found a
  // player, so that the goal belongs to that player.
  return kit::sub(psp_load_u32(actor + GAME_ACTOR_TURN_GOAL), psp_load_u32(actor + GAME_ACTOR_YAW)) & 0xFFFF;
}
// Expects a difference already reduced to 0..65535, as player_side returns it; an unmasked
// negative value would fall outside the range and answer false.
bool behind(u32 d) { return d >= BEHIND_START && d < BEHIND_END; }
// A lowering turn passes a negated rate, which works because the 32-bit addition wraps. The result
// is not reduced to 16 bits here: yaw 0x20 less 64 becomes 0xFFFFFFE0. The seeded turns mask the
// word afterwards, and the code that takes differences masks them itself.
void add_yaw(u32 actor, u32 delta) {
  psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor + GAME_ACTOR_YAW), delta));
}

}  // namespace

// Asks about one frame of layer 0 and leaves the answer in v0. It overwrites a0, a1 and f12, so
// the actor has to be held in a saved register. It expands to several statements and must not be
// the body of an if without braces. N numbers the call within its handler, and each call there has
// its own number.
#define RT_FRAME_TEST(N, TEST, ACTOR, FRAME_NUMBER)          \
  reg(R_A0) = kit::add((ACTOR), GAME_ACTOR_ANIMATOR);        \
  reg(R_A1) = 0;                                             \
  freg(12) = (FRAME_NUMBER);                                 \
  KIT_CALL_NOADDR(N, TEST)

// Motion 11 for a seeded time, turning 64 units an update to the side of (x, z) chosen at the
// start; the yaw word is kept to 0..65535. The turn does not stop when it faces the point.
#define RT_SEEDED_TURN(F, POINT_X, POINT_Z, BASE)                                                        \
  KIT_BODY(F) {                                                                                          \
    KIT_BEGIN(F);                                                                                        \
    KIT_FRAME_OPEN(resident_t::FRAME16);                                                                 \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                     \
    {                                                                                                    \
      const u32 step = step_of(reg(R_S0));                                                               \
      if (step == 0) {                                                                                   \
        set_step(reg(R_S0), 1);                                                                          \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, resident_t::seeded_time(reg(R_S0), (BASE), 3)); \
        if (!motion_playing(reg(R_S0), 11)) {                                                            \
          KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 11, 0, 0);                                \
        }                                                                                                \
        const u32 goal = resident_t::heading_away_from(reg(R_S0), psp_load_float(reg(R_S0) + (POINT_X)), \
                                                       psp_load_float(reg(R_S0) + (POINT_Z)));           \
        const u32 d = kit::sub(goal, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF;                 \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, d >= 0x8001 ? SIDE_RAISE : 0);                 \
      } else if (step == 1 && !resident_t::animator_gated(reg(R_S0))) {                                  \
        if (!resident_t::count_down(reg(R_S0))) {                                                        \
          const bool raise = psp_load_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER) == SIDE_RAISE;             \
          add_yaw(reg(R_S0), raise ? SEEDED_TURN_RATE : kit::neg(SEEDED_TURN_RATE));                     \
          psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW) & 0xFFFF);  \
        } else {                                                                                         \
          reg(R_A0) = reg(R_S0);                                                                         \
          KIT_CALL_NOADDR(2, actor_enter_action_0_1_or_0_13);                                            \
        }                                                                                                \
      }                                                                                                  \
    }                                                                                                    \
    KIT_FRAME_RETURN();                                                                                  \
    KIT_END();                                                                                           \
  }

// 0x09aff738 resident_d_turn_to_anchor_timed: a0 = actor; 120 to 210 updates.
RT_SEEDED_TURN(resident_d_turn_to_anchor_timed, RESIDENT_ACTOR_T_INITIAL_POSITION,
               RESIDENT_ACTOR_T_INITIAL_POSITION + 8, 120)
// 0x09b002e8 resident_d_turn_to_target_point_timed: a0 = actor; 210 to 300 updates.
RT_SEEDED_TURN(resident_d_turn_to_target_point_timed, GAME_ACTOR_TARGET_POINT, GAME_ACTOR_TARGET_POINT + 8, 210)

// 0x09b005e0 resident_d_scan_and_turn: a0 = actor. A six-step machine through the game's step
// table: 16-byte frame with ra at +12 and s0, s1, s2 at +0, +4, +8; s1 = actor, s0 = the class
// block, a2 = the step for the step entries. Every step leaves through 0x09b009e0 (reload ra)
// and 0x09b009e4 (restore and release).
constexpr kit::frame_layout RESIDENT_D_SCAN_AND_TURN_FRAME{FRAME, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
// The first six addresses are the entries of steps 0 to 5 in order, the last two the shared way
// out. They must agree with the addresses in the guest's step table and with the labels below,
// since the jump at the top goes to whatever address the table holds.
KIT_ENTRIES(resident_d_scan_and_turn, inner(0x09b00624), inner(0x09b00660), inner(0x09b0078c), inner(0x09b007c0),
            inner(0x09b00918), inner(0x09b009c4), inner(0x09b009e0), inner(0x09b009e4));
// Step 0 leads to 1, which picks the quick turn (4), the slow turn (2, then 3), a change of action
// or the end. Step 3 goes to 4 when its time is up, and 4 returns to 2, so slow and quick turns
// alternate until a search finds nobody, which leads through 5 to the end, or finds the player
// behind, which asks for another action.
KIT_BODY(resident_d_scan_and_turn) {
  KIT_BEGIN(resident_d_scan_and_turn);
  KIT_FRAME_OPEN(RESIDENT_D_SCAN_AND_TURN_FRAME);
  // The actor stays in s1 because the calls below reuse the argument registers; s1 is saved in the
  // frame and restored on the way out.
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), RESIDENT_ACTOR_T_BLOCK);
  // Steps 0 and 2 compute their successor from a2, so it has to keep the step number until they
  // have stored the new one; neither makes a guest call before that.
  reg(R_A2) = step_of(reg(R_S1));
  // The check must come before the table is read, as a step of 6 or more would fetch a word past
  // its six entries. Such a step does nothing in this update.
  if (reg(R_A2) >= SCAN_STEP_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(RESIDENT_T_TURNS_SCAN_STEPS + 4 * reg(R_A2)));

  KIT_LABEL(0x09b00624);  // step 0: motion 30, the search distance reset unless it plays already
  set_step(reg(R_S1), kit::add(reg(R_A2), 1) & 0xFF);
  // This has to be asked before the motion is set below, or motion 30 could be found playing
  // because of this very step. The motion itself is started in both cases.
  if (!motion_playing(reg(R_S1), 30)) {
    psp_store_float(reg(R_S1) + GAME_ACTOR_TARGET_DISTANCE, SCAN_START_DISTANCE);
  }
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S1), 30, 0, 0);
  goto exit;

  KIT_LABEL(0x09b00660);  // step 1: once motion 30 stops, react to the side of the nearest player
  // The search waits until layer 0 has stopped, so the actor does not react to a player while
  // motion 30 is running.
  if (layer0_running(reg(R_S1))) goto exit;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = SCAN_NEAR_ANGLE;
  freg(12) = SCAN_NEAR_RANGE;
  freg(13) = SCAN_NEAR_BAND;
  KIT_CALL_NOADDR(2, actor_target_player_in_view);
  // With nobody found the action ends here directly, without the closing motion 35 that step 3
  // uses in the same case.
  if (reg(R_V0) == NO_PLAYER) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(3, actor_enter_action_0_1_or_0_13);
    goto exit;
  }
  // The player is within 0x3000 units, 67.5 degrees, on the side of rising yaw, so the turn lowers
  // the yaw. With d = 0x2000 each lowering step enlarges d toward 0x8000, where the actor faces
  // away.
  if (player_side(reg(R_S1)) < AHEAD_RAISING_END) {
    set_step(reg(R_S1), 4);
    KIT_CALL_NOADDR_WITH(4, actor_set_motion, reg(R_S1), 34, 0, 0);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 0);
    // A cleared byte means the window of the quick turn is shut. Without this, step 4 would start
    // turning at once instead of at frame 6 if an earlier turn had left the byte set.
    psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_T_ACTION_BYTE, 0);
  } else if (player_side(reg(R_S1)) >= AHEAD_LOWERING_START) {
    // The mirror case: d = 0xE000 puts the player 0x2000 units to the side of falling yaw, and
    // raising the yaw brings d down toward 0x8000.
    set_step(reg(R_S1), 4);
    KIT_CALL_NOADDR_WITH(5, actor_set_motion, reg(R_S1), 33, 0, 0);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, SIDE_RAISE);
    psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_T_ACTION_BYTE, 0);
  } else if (behind(player_side(reg(R_S1)))) {
    // The actor already has its back to the player, so no turn is needed. The request goes through
    // the class's virtual table, found at the actor's first word, with set 0, number 3 and mode 4.
    // The step byte is left as it is.
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    reg(R_A2) = 3;
    reg(R_A3) = 4;
    KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE));
  } else {
    // What remains is a player to the side, for example d = 0x4000. The actor starts with the slow
    // turn in motion 32 rather than the quick one.
    set_step(reg(R_S1), 2);
    KIT_CALL_NOADDR_WITH(7, actor_set_motion, reg(R_S1), 32, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09b0078c);  // step 2: wait for the animator, then a seeded slow turn
  // While the animator is gated the step stays at 2 and no time is drawn, so the 210 to 300
  // updates of the slow turn begin only after the wait.
  if (!resident_t::animator_gated(reg(R_S1))) {
    set_step(reg(R_S1), kit::add(reg(R_A2), 1) & 0xFF);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, resident_t::seeded_time(reg(R_S1), 210, 3));
  }
  goto exit;

  KIT_LABEL(0x09b007c0);  // step 3: the slow turn away from any player around
  // The search runs again in every update of this step, so the side follows a player who moves and
  // the direction of the slow turn can change midway.
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = SCAN_ALL_ANGLE;
  freg(12) = SCAN_ALL_RANGE;
  freg(13) = SCAN_ALL_BAND;
  KIT_CALL_NOADDR(8, actor_target_player_in_view);
  if (reg(R_V0) == NO_PLAYER) {
    set_step(reg(R_S1), 5);
    KIT_CALL_NOADDR_WITH(9, actor_set_motion, reg(R_S1), 35, 0, 0);
    goto exit;
  }
  // Tested before the timer and the frame check, so a player who is already behind ends the turn
  // at once, even before frame 14 and with time left.
  if (behind(player_side(reg(R_S1)))) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    reg(R_A2) = 3;
    reg(R_A3) = 4;
    KIT_CALL_TO_NOADDR(10, psp_load_u32(psp_load_u32(reg(R_S1)) + GAME_ACTOR_VT_ACTION_CHANGE));
    goto exit;
  }
  // The returned answer is not used; the timer word is read again below. The count runs from the
  // first update of the step, including those before frame 14 in which the yaw does not move yet.
  resident_t::count_down(reg(R_S1));
  RT_FRAME_TEST(11, eboot::animation_frame_reached_test, reg(R_S1), 14.0f);
  if (reg(R_V0) == 0) goto exit;
  // Below half a circle the player is on the side of rising yaw, so the yaw falls; otherwise it
  // rises. Either way d moves toward 0x8000.
  if (player_side(reg(R_S1)) < 0x8000) {
    // The comparison is signed so that a timer that has gone below zero also counts as run out; as
    // an unsigned word, -1 would look like a very long time.
    if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) <= 0) {
      set_step(reg(R_S1), 4);
      KIT_CALL_NOADDR_WITH(12, actor_set_motion, reg(R_S1), 34, 0, 0);
      psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 0);
      psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_T_ACTION_BYTE, 0);
    }
    // This also runs in the update that switches to step 4. With a player who stands still at d =
    // 0x4000, 16384, it takes 78 updates to reach 16384 + 78 * 66 = 21532, past the 21505 where
    // behind() becomes true, and the next update asks for the change of action.
    add_yaw(reg(R_S1), kit::neg(SCAN_SLOW_TURN));
  } else {
    if (kit::as_signed(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER)) <= 0) {
      set_step(reg(R_S1), 4);
      KIT_CALL_NOADDR_WITH(13, actor_set_motion, reg(R_S1), 33, 0, 0);
      psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, SIDE_RAISE);
      psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_T_ACTION_BYTE, 0);
    }
    // The same turn on the other side: from d = 0xC000, 49152, a still player counts as behind
    // after 101 updates, when d has fallen to 42486, below 0xA600.
    add_yaw(reg(R_S1), SCAN_SLOW_TURN);
  }
  goto exit;

  KIT_LABEL(0x09b00918);  // step 4: the quick turn between the motion's frames 6 and 122
  // When the motion ends the machine goes back to step 2, not 1, so the wider search of step 3
  // looks for players next. No search is made during the quick turn itself; its side stays as
  // chosen.
  if (!layer0_running(reg(R_S1))) {
    set_step(reg(R_S1), 2);
    KIT_CALL_NOADDR_WITH(14, actor_set_motion, reg(R_S1), 32, 0, 0);
    goto exit;
  }
  // The window test is meant to answer 1 in the single update whose advance covers the frame, so
  // the byte goes from 0 to 1 once and then holds the window open for the updates that follow.
  RT_FRAME_TEST(15, eboot::animation_frame_window_test, reg(R_S1), 6.0f);
  if (reg(R_V0) == 1) {
    psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_T_ACTION_BYTE,
                 kit::add(psp_load_u8(reg(R_S1) + RESIDENT_ACTOR_T_ACTION_BYTE), 1) & 0xFF);
  } else {
    // Asked only when the opening frame was not met in this update. Clearing the byte here, before
    // it is read below, means the update that passes frame 122 does not turn.
    RT_FRAME_TEST(16, eboot::animation_frame_window_test, reg(R_S1), 122.0f);
    if (reg(R_V0) == 1) psp_store_u8(reg(R_S1) + RESIDENT_ACTOR_T_ACTION_BYTE, 0);
  }
  // Any value other than 0 means open. The rate is applied per update and not per frame, so the
  // total angle depends on how many updates the window lasts.
  if (psp_load_u8(reg(R_S1) + RESIDENT_ACTOR_T_ACTION_BYTE) != 0) {
    const bool raise = psp_load_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER) == SIDE_RAISE;
    add_yaw(reg(R_S1), raise ? SCAN_QUICK_TURN : kit::neg(SCAN_QUICK_TURN));
  }
  goto exit;

  KIT_LABEL(0x09b009c4);  // step 5: the closing motion 35 to its end
  // Nothing happens until layer 0 stops. After that the action is handed over by the same call
  // that step 1 uses when it finds nobody.
  if (layer0_running(reg(R_S1))) goto exit;
  reg(R_A0) = reg(R_S1);
  KIT_CALL(0x09b009d8, actor_enter_action_0_1_or_0_13);  // runs on into the exit, 0x09b009e0
exit:
  // The return address is reloaded first and the saved s registers after the next label, so an
  // entry at 0x09b009e4 needs ra to hold the return address already.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b009e4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// A turning motion that turns at a fixed rate while its window, from frame 42 up to frame 170,
// is open (counted in the class's action byte).
#define RT_FIXED_TURN(F, RECORD, DELTA)                                                              \
  KIT_BODY(F) {                                                                                      \
    KIT_BEGIN(F);                                                                                    \
    KIT_FRAME_OPEN(resident_t::FRAME16);                                                             \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                 \
    {                                                                                                \
      const u32 step = step_of(reg(R_S0));                                                           \
      if (step == 0) {                                                                               \
        set_step(reg(R_S0), 1);                                                                      \
        KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), RECORD, 0, 0);                          \
        psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_T_ACTION_BYTE, 0);                                   \
      } else if (step == 1) {                                                                        \
        if (!layer0_running(reg(R_S0))) {                                                            \
          reg(R_A0) = reg(R_S0);                                                                     \
          KIT_CALL_NOADDR(2, actor_enter_action_0_1_or_0_13);                                        \
          psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_T_ACTION_BYTE, 0);                                 \
          goto done;                                                                                 \
        }                                                                                            \
        RT_FRAME_TEST(3, eboot::animation_frame_window_test, reg(R_S0), FIXED_WINDOW_OPEN);          \
        if (reg(R_V0) == 1) {                                                                        \
          psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_T_ACTION_BYTE,                                     \
                       kit::add(psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_T_ACTION_BYTE), 1) & 0xFF);   \
        } else {                                                                                     \
          RT_FRAME_TEST(4, eboot::animation_frame_window_test, reg(R_S0), FIXED_WINDOW_CLOSE);       \
          if (reg(R_V0) == 1) psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_T_ACTION_BYTE, 0);             \
        }                                                                                            \
        if (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_T_ACTION_BYTE) != 0) add_yaw(reg(R_S0), (DELTA)); \
      }                                                                                              \
    }                                                                                                \
  done:                                                                                              \
    KIT_FRAME_RETURN();                                                                              \
    KIT_END();                                                                                       \
  }

// 0x09b009f8 resident_d_fixed_turn_plus: a0 = actor.
RT_FIXED_TURN(resident_d_fixed_turn_plus, 21, FIXED_TURN_RATE)
// 0x09b00ae0 resident_d_fixed_turn_minus: a0 = actor.
RT_FIXED_TURN(resident_d_fixed_turn_minus, 22, kit::neg(FIXED_TURN_RATE))

// A turn relative to the target point: step 0 measures the turn T still needed (Y, the heading
// toward the point, plus OFFSET, less the yaw) into FIELD and starts the motion (LOW for T below
// 0x8000, else HIGH); step 1 spreads T / DIVISOR an update over the motion's frames F1 to F2.
#define RT_POINT_TURN(F, STORE_GOAL, OFFSET, FIELD, LOW, HIGH, F1, F2, DIVISOR)                             \
  KIT_BODY(F) {                                                                                             \
    KIT_BEGIN(F);                                                                                           \
    KIT_FRAME_OPEN(resident_t::FRAME16);                                                                    \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                        \
    {                                                                                                       \
      const u32 step = step_of(reg(R_S0));                                                                  \
      if (step == 0) {                                                                                      \
        set_step(reg(R_S0), 1);                                                                             \
        reg(R_A0) = reg(R_S0);                                                                              \
        reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);                                               \
        reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);                                           \
        KIT_CALL_NOADDR(1, yaw_between_points);                                                             \
        {                                                                                                   \
          const u32 y = reg(R_V0) & 0xFFFF;                                                                 \
          if (STORE_GOAL) psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, y);                               \
          const u32 t = kit::sub(kit::add(y, (OFFSET)), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF; \
          psp_store_u16(reg(R_S0) + (FIELD), t);                                                            \
          KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), t < 0x8000 ? (LOW) : (HIGH), 0, 0);          \
        }                                                                                                   \
      } else if (step == 1) {                                                                               \
        if (!layer0_running(reg(R_S0))) {                                                                   \
          reg(R_A0) = reg(R_S0);                                                                            \
          KIT_CALL_NOADDR(3, actor_enter_action_0_1_or_0_13);                                               \
          goto done;                                                                                        \
        }                                                                                                   \
        RT_FRAME_TEST(4, eboot::animation_frame_reached_test, reg(R_S0), (F1));                             \
        if (reg(R_V0) == 0) goto done;                                                                      \
        RT_FRAME_TEST(5, eboot::animation_frame_reached_test, reg(R_S0), (F2));                             \
        if (reg(R_V0) != 0) goto done;                                                                      \
        {                                                                                                   \
          const f32 t = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + (FIELD)))));   \
          add_yaw(reg(R_S0), kit::trunc_w(t / (DIVISOR)) & 0xFFFF);                                         \
        }                                                                                                   \
      }                                                                                                     \
    }                                                                                                       \
  done:                                                                                                     \
    KIT_FRAME_RETURN();                                                                                     \
    KIT_END();                                                                                              \
  }

// 0x09b00bc8 resident_d_turn_to_point: a0 = actor.
RT_POINT_TURN(resident_d_turn_to_point, true, 0, RESIDENT_ACTOR_T_POINT_TURN_AMOUNT, 21, 22, 42.0f, 170.0f, 66.0f)
// 0x09b00e60 resident_d_turn_away_from_point: a0 = actor.
RT_POINT_TURN(resident_d_turn_away_from_point, false, 0x8000, GAME_ACTOR_TURN_TARGET, 32, 32, 14.0f, 332.0f, 159.0f)
// 0x09b00fb0 resident_d_turn_away_from_point_quick: a0 = actor.
RT_POINT_TURN(resident_d_turn_away_from_point_quick, false, 0x8000, GAME_ACTOR_TURN_TARGET, 33, 34, 6.0f, 122.0f,
              58.0f)

// A walk toward the target point that counts down the distance left by the forward component of
// the root's displacement over the update; with the steering flag set the heading closes a
// sixteenth of its difference from the point's an update.
constexpr kit::frame_layout RT_WALK_FRAME{WALK_FRAME, {{R_RA, WALK_RA}, {R_S0, WALK_S0}}};
// Step 0 does not set the distance left, so it must be in place before the action starts. With 10
// left and 4 forward an update, it goes 6, 2, -2 and the walk ends in the third. The step byte
// moves to 2 before the closing call, and a step of 2 does nothing here. Steering takes the
// difference as signed 16 bits, the shorter way round: 0x0200 adds 32 and 0xFE00 takes off 32. The
// division truncates, so differences under 16 units are left uncorrected.
#define RT_WALK(F, RECORD, TIMED)                                                                                            \
  KIT_BODY(F) {                                                                                                              \
    KIT_BEGIN(F);                                                                                                            \
    KIT_FRAME_OPEN(RT_WALK_FRAME);                                                                                           \
    reg(R_S0) = reg(R_A0);                                                                                                   \
    {                                                                                                                        \
      const u32 step = step_of(reg(R_S0));                                                                                   \
      if (step == 0) {                                                                                                       \
        set_step(reg(R_S0), 1);                                                                                              \
        if (TIMED) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, WALK_TIME);                                              \
        if (!motion_playing(reg(R_S0), (RECORD))) {                                                                          \
          KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), RECORD, 0, 0);                                                \
        }                                                                                                                    \
        if ((TIMED) && psp_load_u8(reg(R_S0) + GAME_ACTOR_REQUEST_PENDING) == 1) {                                           \
          psp_store_u16(reg(R_S0) + GAME_ACTOR_SEGMENT_MASK,                                                                 \
                        psp_load_u16(reg(R_S0) + GAME_ACTOR_SEGMENT_MASK) | WALK_SEGMENT_BIT);                               \
        }                                                                                                                    \
      } else if (step == 1) {                                                                                                \
        if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {                                                             \
          reg(R_A0) = reg(R_S0);                                                                                             \
          reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);                                                              \
          reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);                                                          \
          KIT_CALL_NOADDR(2, yaw_between_points);                                                                            \
          const s32 d = kit::as_signed(kit::sext16(kit::sub(reg(R_V0), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF)); \
          add_yaw(reg(R_S0), static_cast<u32>(d / 16));                                                                      \
        }                                                                                                                    \
        reg(R_A0) = reg(R_S0);                                                                                               \
        reg(R_A1) = kit::add(reg(R_SP), WALK_DISPLACEMENT);                                                                  \
        KIT_CALL_NOADDR(3, actor_root_motion_scaled);                                                                        \
        {                                                                                                                    \
          const f32 left = psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) -                                            \
                           psp_load_float(reg(R_SP) + WALK_DISPLACEMENT + 8);                                                \
          psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, left);                                                       \
          if (left <= 0.0f) {                                                                                                \
            set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1) & 0xFF);                                                     \
            reg(R_A0) = reg(R_S0);                                                                                           \
            KIT_CALL_NOADDR(4, actor_enter_action_0_1_or_0_13);                                                              \
          }                                                                                                                  \
        }                                                                                                                    \
      }                                                                                                                      \
    }                                                                                                                        \
    KIT_FRAME_RETURN();                                                                                                      \
    KIT_END();                                                                                                               \
  }

// 0x09b00d50 resident_d_walk_to_point_timed: a0 = actor.
RT_WALK(resident_d_walk_to_point_timed, 13, true)
// 0x09b01138 resident_d_walk_to_point: a0 = actor.
RT_WALK(resident_d_walk_to_point, 11, false)

}  // namespace game::game_task
