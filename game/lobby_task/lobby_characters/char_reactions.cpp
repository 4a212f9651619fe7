// The village characters' action-number handlers (each runs the routine of the character's
// current action, else its idle), the face-the-player talk reactions, the random idles, and the
// route walk and route motions. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/game_state.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

// Actions are held in one byte, so a handler compares numbers from 0 to 255. This is the value the
// handlers choose a routine by. The step that a routine keeps is stored apart from it, so a
// routine that starts afresh needs its step at 0 as well as its number here.
u32 action_number(u32 ch) { return psp_load_u8(ch + LOBBY_CHARACTER_ACTION_NUMBER); }
// Second progress byte beside the main step. The three-motion idle uses it to tell "about to
// start" (0) from "already started" (1) within one main step.
u32 sub_step(u32 ch) { return psp_load_u8(ch + LOBBY_CHARACTER_ACTION_STEP_2); }
void set_sub_step(u32 ch, u32 v) { psp_store_u8(ch + LOBBY_CHARACTER_ACTION_STEP_2, v); }
u32 route_record(u32 ch) {
  // The address is table + index * record size. The index is a signed halfword, so 0xFFFF means -1
  // and would point one record before the table. Nothing here compares it with the table's length,
  // so the index must name a real record before this is called.
  return kit::add(psp_load_u32(ch + LOBBY_CHARACTER_ROUTE_TABLE),
                  kit::mul(kit::sext16(psp_load_u16(ch + LOBBY_CHARACTER_ROUTE_INDEX)), LOBBY_ROUTE_RECORD_SIZE));
}
// Step 0 of a routine: the action it started with, the display override cleared.
void note_start(u32 ch) {
  // Copies the current action number, so the start action stays readable in its own byte even if
  // the action number is changed later.
  psp_store_u8(ch + LOBBY_CHARACTER_START_ACTION, action_number(ch));
  psp_store_u8(ch + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
}

}  // namespace

// A 32-byte frame with the character in s0 (+16) and ra (+28).
constexpr kit::frame_layout REACT_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};

// 0x09abfbd8 lobby_char_actions_listen: 116 listens, 100 faces the player (1007), else the
// three-motion idle.
KIT_BODY(lobby_char_actions_listen) {
  KIT_ENTER(lobby_char_actions_listen);
  // The number is read once and a0 is left alone, so the routine reached by the tail jump gets the
  // same character the handler was given. The handlers open no stack frame, since nothing runs in
  // them after the jump.
  const u32 a = action_number(reg(R_A0));
  if (a == 116) KIT_TAIL(lobby_action_listen);
  if (a == 100) KIT_TAIL(lobby_action_face_player_1007);
  // Reached for every number other than 116 and 100, so an action this character has no routine
  // for shows as idling and not as an error.
  KIT_TAIL(lobby_action_idle_pick3);
}

// 0x09abfff0 lobby_char_actions_face_1007: 100 faces the player (1007), else idle variant 1.
KIT_BODY(lobby_char_actions_face_1007) {
  KIT_ENTER(lobby_char_actions_face_1007);
  if (action_number(reg(R_A0)) == 100) KIT_TAIL(lobby_action_face_player_1007);
  // The idle takes its variant in a1. It is set only on this path, after the test for 100, because
  // whatever the caller left in a1 would otherwise choose the variant.
  reg(R_A1) = 1;
  KIT_TAIL(lobby_action_idle);
}

// 0x09ac04b0 lobby_char_actions_face_1029: 100 faces the player (1029), else idle variant 1.
KIT_BODY(lobby_char_actions_face_1029) {
  KIT_ENTER(lobby_char_actions_face_1029);
  if (action_number(reg(R_A0)) == 100) KIT_TAIL(lobby_action_face_player_1029);
  // Same rule as in the 1007 handler: a1 must hold 1 before the jump, as the incoming a1 has no
  // meaning to this handler.
  reg(R_A1) = 1;
  KIT_TAIL(lobby_action_idle);
}

// 0x09ac0970 lobby_char_actions_side_turn: 100 the side turn, else the idle with its effect.
KIT_BODY(lobby_char_actions_side_turn) {
  KIT_ENTER(lobby_char_actions_side_turn);
  if (action_number(reg(R_A0)) == 100) KIT_TAIL(lobby_action_side_turn);
  // This idle reads only the character from a0, so no variant is loaded into a1 first.
  KIT_TAIL(lobby_action_idle_effect);
}

// 0x09ac0d48 lobby_char_actions_118_130: the scripted routines and poses by action number, in
// the order they are tested, else the four-motion idle.
KIT_BODY(lobby_char_actions_118_130) {
  KIT_ENTER(lobby_char_actions_118_130);
  // One read serves the whole chain of tests. The numbers are distinct, so the order does not
  // change which routine is chosen, and a new number can be added anywhere before the final idle.
  const u32 a = action_number(reg(R_A0));
  if (a == 169) KIT_TAIL(lobby_char_action169);
  if (a == 125) KIT_TAIL(lobby_char_action125);
  if (a == 130) KIT_TAIL(lobby_char_action130);
  if (a == 129) KIT_TAIL(lobby_char_action129);
  if (a == 128) KIT_TAIL(lobby_char_action128);
  if (a == 127) KIT_TAIL(lobby_char_action127);
  if (a == 126) KIT_TAIL(lobby_char_action126);
  if (a == 124) KIT_TAIL(lobby_action_pose_1049);
  // Action and motion numbers run in opposite directions here: 123 plays motion 1002 and 122 plays
  // motion 1004. Both then move the route on when the motion ends.
  if (a == 123) KIT_TAIL(lobby_action_route_motion_1002);
  if (a == 122) KIT_TAIL(lobby_action_route_motion_1004);
  if (a == 121) KIT_TAIL(lobby_action_idle_1057);
  if (a == 120) KIT_TAIL(lobby_action_turn_sweep);
  // Action 100 goes to a different routine here than in the 1007 and 1029 handlers, so a change to
  // the shared talk reaction above does not reach this character.
  if (a == 100) KIT_TAIL(lobby_action_face_player_resume);
  if (a == 119) KIT_TAIL(lobby_action_pose_1073);
  if (a == 118) KIT_TAIL(lobby_action_walk_route_1011);
  // Numbers outside the list, such as 117 or 131, end up here. The four-motion idle notes the
  // action number it started with, so the unlisted number is still recorded.
  KIT_TAIL(lobby_action_idle_pick4);
}

// The face-the-player talk reaction with TURN and LISTEN motions: a 10-frame turn to the local
// player (none with the no-turn flag, or without a player object), the listening motion while the
// talk concerns the character, 16 frames, motion 1001 and the turn back, the placed position,
// then the route's action or 106. Every step marks the reaction. 32-byte frame: s0 +16, ra +28.
#define FACE_PLAYER_TALK(F, TURN, LISTEN)                                                                      \
  KIT_BODY(F) {                                                                                                \
    KIT_BEGIN(F);                                                                                              \
    KIT_FRAME_OPEN(REACT_FRAME);                                                                               \
    reg(R_S0) = reg(R_A0);                                                                                     \
    if (cs::step_of(reg(R_S0)) == 0) {                                                                         \
      cs::mark_reaction(reg(R_S0));                                                                            \
      if (kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_NO_TURN)) == 1) goto no_turn;                     \
      cs::set_turn_frames(reg(R_S0), 10);                                                                      \
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                                            \
      reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);                         \
      KIT_CALL_NOADDR(1, eboot::player_table_get);                                                             \
      if (reg(R_V0) == 0) goto no_turn;                                                                        \
      psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_TURN_STEP,                                                     \
                    cs::facing_turn(reg(R_S0), psp_load_float(reg(R_V0) + LOBBY_CHARACTER_POSITION),           \
                                    psp_load_float(reg(R_V0) + LOBBY_CHARACTER_POSITION + 8)));                \
      goto turn_motion;                                                                                        \
    no_turn:                                                                                                   \
      cs::set_turn_frames(reg(R_S0), 0);                                                                       \
      psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_TURN_AMOUNT, 0);                                               \
      psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_TURN_STEP, 0);                                                 \
    turn_motion:                                                                                               \
      KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), TURN, 8, 0, 0);                               \
      cs::set_step(reg(R_S0), 1);                                                                              \
    } else if (cs::step_of(reg(R_S0)) == 1) {                                                                  \
      cs::mark_reaction(reg(R_S0));                                                                            \
      if (cs::turn_frame(reg(R_S0), false)) cs::set_step(reg(R_S0), 2);                                        \
    } else if (cs::step_of(reg(R_S0)) == 2) {                                                                  \
      cs::mark_reaction(reg(R_S0));                                                                            \
      if (cs::layer0_ended(reg(R_S0))) {                                                                       \
        KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, kit::reg(R_S0), LISTEN, 8, 0, 0);                           \
      } else {                                                                                                 \
        KIT_CALL_NOADDR_WITH(4, rec_type_flag, cs::talk_context(), kit::reg(R_S0));                                                           \
        if ((reg(R_V0) & 0xFF) == 1) {                                                                         \
          cs::set_countdown(reg(R_S0), 16);                                                                    \
          cs::set_step(reg(R_S0), 3);                                                                          \
        }                                                                                                      \
      }                                                                                                        \
    } else if (cs::step_of(reg(R_S0)) == 3) {                                                                  \
      cs::mark_reaction(reg(R_S0));                                                                            \
      if (cs::countdown_done(reg(R_S0))) {                                                                     \
        cs::set_turn_frames(reg(R_S0),                                                                         \
                            kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_NO_TURN)) == 1 ? 0 : 10);       \
        KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, kit::reg(R_S0), 1001, 10, 0, 0);                            \
        cs::set_step(reg(R_S0), 4);                                                                            \
      }                                                                                                        \
    } else if (cs::step_of(reg(R_S0)) == 4) {                                                                  \
      cs::mark_reaction(reg(R_S0));                                                                            \
      if (cs::turn_frame(reg(R_S0), true)) {                                                                   \
        for (u32 i = 0; i < 16; i += 4) {                                                                      \
          psp_store_u32(reg(R_S0) + LOBBY_CHARACTER_POSITION + i,                                              \
                        psp_load_u32(reg(R_S0) + LOBBY_CHARACTER_PLACED_POSITION + i));                        \
        }                                                                                                      \
        KIT_CALL_NOADDR_WITH(6, lobby_obj_set_motion, kit::reg(R_S0), 0, cs::route_action_or(reg(R_S0), 106)); \
      }                                                                                                        \
    }                                                                                                          \
    KIT_FRAME_RETURN();                                                                                        \
    KIT_END();                                                                                                 \
  }

// 0x09ac0030 lobby_action_face_player_1007
FACE_PLAYER_TALK(lobby_action_face_player_1007, 1007, 1008)
// 0x09ac04f0 lobby_action_face_player_1029
FACE_PLAYER_TALK(lobby_action_face_player_1029, 1029, 1030)

// 0x09abfc38 lobby_action_idle_pick3: 1001 for 0 to 255 frames, then 40 % another wait, 40 %
// motion 1005, 20 % motion 1006 (step and sub-step). 32-byte frame: s0 +16, ra +28.
KIT_BODY(lobby_action_idle_pick3) {
  // The main step names what is playing (0 the wait, 1 motion 1005, 2 motion 1006) and the
  // sub-step says whether it has been started. One call handles one frame and one state. Pairs
  // that are not listed, such as step 3, fall through to the exit and change nothing.
  KIT_BEGIN(lobby_action_idle_pick3);
  KIT_FRAME_OPEN(REACT_FRAME);
  // The character is kept in s0 because the calls below are free to overwrite a0. s0 belongs to
  // the caller under the MIPS convention, which is why the frame saves it and every path must
  // leave through the frame return.
  reg(R_S0) = reg(R_A0);
  {
    // Both values are read before anything is stored, so a step set during this call takes effect
    // on the next frame and not in this one.
    const u32 step = cs::step_of(reg(R_S0)), sub = sub_step(reg(R_S0));
    if (step == 0 && sub == 0) goto wait_start;
    if (step == 0 && sub == 1) goto wait;
    if ((step == 1 || step == 2) && sub == 0) goto one_shot;
    if ((step == 1 || step == 2) && sub == 1) {
      // Step and sub-step are cleared together once the motion has ended. Clearing only the step
      // would leave the pair (0, 1), which is a wait already under way, with no new countdown and
      // no return to motion 1001.
      if (cs::layer0_ended(reg(R_S0))) {
        cs::set_step(reg(R_S0), 0);
        set_sub_step(reg(R_S0), 0);
      }
    }
    goto leave;
  }
wait_start:
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  // Only the low byte of the random value is used: 0x1203 gives a wait of 3, which runs out on the
  // third frame after this one. A draw of 0 runs out on the very next frame.
  cs::set_countdown(reg(R_S0), reg(R_V0) & 0xFF);
  // Marks the wait as started. Without it the next frame would draw a new length and restart
  // motion 1001, and the wait would never run down.
  set_sub_step(reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1001, 4, 0, 0);
  goto leave;
wait:
  if (cs::idle_countdown_done(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // The value is cut to 16 bits before the remainder is taken, so 0x10000 + 99 counts as 99. As
    // 65536 is not a multiple of 100, remainders 0 to 35 come up very slightly more often than the
    // rest.
    const u32 p = (reg(R_V0) & 0xFFFF) % 100;
    // With the limits at 40 and 80, a draw of 139 leaves 39 and waits again, 140 leaves 40 and
    // picks motion 1005, and 180 leaves 80 and picks motion 1006.
    cs::set_step(reg(R_S0), p < 40 ? 0 : (p < 80 ? 1 : 2));
    // Sub-step 0 makes the next frame start whatever was picked. This matters for step 0 too,
    // since a repeated wait needs a fresh countdown.
    set_sub_step(reg(R_S0), 0);
  }
  goto leave;
one_shot:
  // Both motions share this label, so the step is read again to tell them apart. It stays
  // unchanged while the motion plays, and the sub-step alone records that it was started.
  if (cs::step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, kit::reg(R_S0), 1005, 4, 0, 0);
  } else {
    KIT_CALL_NOADDR_WITH(5, psp_func_09ABD108, kit::reg(R_S0), 1006, 4, 0, 0);
  }
  set_sub_step(reg(R_S0), 1);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac09b0 lobby_action_idle_effect: 1031 for 128 to 255 frames (a joint-12 object on every
// 16th counter value while fully shown), then one time in four motion 1032. 48-byte frame: the
// joint position +16, s0 +32, ra +44.
constexpr kit::frame_layout LOBBY_ACTION_IDLE_EFFECT_FRAME{48, {{R_S0, 32}, {R_RA, 44}}};
KIT_BODY(lobby_action_idle_effect) {
  // Steps run 0 (start the wait), 1 (wait and spawn), then either back to 0 or on to 10 (start
  // motion 1032) and 11 (hold until it ends). Other step values do nothing.
  KIT_BEGIN(lobby_action_idle_effect);
  KIT_FRAME_OPEN(LOBBY_ACTION_IDLE_EFFECT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    // Masking to 0 to 127 and adding 128 gives a wait that is never shorter than 128 frames and
    // still fits in a byte: 0x7F becomes 255.
    cs::set_countdown(reg(R_S0), kit::add(reg(R_V0) & 0x7F, 128));
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1031, 0, 0, 0);
    cs::set_step(reg(R_S0), 1);
  } else if (cs::step_of(reg(R_S0)) == 1) {
    // The low four bits of the shared frame counter are zero at 0, 16, 32, 48 and so on, so spawns
    // follow the global counter and not the start of this wait. At an alpha of 254 or less nothing
    // is spawned, and neither is anything during motion 1032, as this test belongs to step 1.
    if (psp_load_u8(reg(R_S0) + LOBBY_CHARACTER_ALPHA) == 255 &&
        (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 0xF) == 0) {
      // Clears the fourth word of the vector at sp+16 to sp+31, which ends just below the saved s0
      // at sp+32. The word is cleared before the joint call, so the spawn call does not read
      // leftover stack data there.
      psp_store_u32(reg(R_SP) + 28, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_SP), 16);
      reg(R_A2) = 12;
      KIT_CALL_NOADDR(3, eboot::model_joint_position_get);
      reg(R_A0) = kit::add(reg(R_SP), 16);
      reg(R_A1) = 11;
      // The float argument travels in f12, apart from the integer registers, so it has to be set
      // by hand beside a0 (the joint position) and a1 (11).
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(4, game_sub::gs_object_spawn_at_position);
    }
    // Tested on each frame of step 1, whether or not an object was spawned, so spawning never
    // lengthens the wait.
    if (cs::idle_countdown_done(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      // Both low bits must be zero to play motion 1032: a draw of 4 goes to step 10, while 5 goes
      // back to step 0 for a new wait.
      cs::set_step(reg(R_S0), (reg(R_V0) & 3) == 0 ? 10 : 0);
    }
  } else if (cs::step_of(reg(R_S0)) == 10) {
    KIT_CALL_NOADDR_WITH(6, psp_func_09ABD108, kit::reg(R_S0), 1032, 8, 0, 0);
    // Moving on at once keeps motion 1032 from being restarted on every frame. Step 11 then only
    // watches for its end.
    cs::set_step(reg(R_S0), 11);
  } else if (cs::step_of(reg(R_S0)) == 11 && cs::layer0_ended(reg(R_S0))) {
    // Motion 1031 is brought back with blend 8 in the frame that sees 1032 end. Step 0 starts it
    // once more on the next frame, with blend 0 and a new countdown.
    KIT_CALL_NOADDR_WITH(7, psp_func_09ABD108, kit::reg(R_S0), 1031, 8, 0, 0);
    cs::set_step(reg(R_S0), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac0f10 lobby_action_idle_pick4: step 0 notes the action and runs step 1 at once; 1001 for
// 128 to 255 frames, then by two random bits another wait or motion 1002, 1003 or 1004.
// 32-byte frame: s0 +16, ra +28.
KIT_BODY(lobby_action_idle_pick4) {
  KIT_BEGIN(lobby_action_idle_pick4);
  KIT_FRAME_OPEN(REACT_FRAME);
  reg(R_S0) = reg(R_A0);
  // This is a separate test and not part of the chain below, so the first frame goes on into step
  // 1 and already has a motion and a countdown. Later waits return to step 1, not 0, so the start
  // action is noted only once.
  if (cs::step_of(reg(R_S0)) == 0) {
    note_start(reg(R_S0));
    cs::set_step(reg(R_S0), 1);
  }
  if (cs::step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    cs::set_countdown(reg(R_S0), kit::add(reg(R_V0) & 0x7F, 128));
    KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, kit::reg(R_S0), 1001, 4, 0, 0);
    // Goes from 1 to 2, the waiting step. The countdown must be set before this, because step 2
    // starts counting on the next frame.
    cs::step_advance(reg(R_S0));
  } else if (cs::step_of(reg(R_S0)) == 2) {
    if (cs::idle_countdown_done(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
      const u32 pick = reg(R_V0) & 3;
      // Each value of the two bits has its own target: 3 waits again, 2 goes to step 20, 1 to step
      // 10 and 0 to step 30, so each outcome has one chance in four.
      cs::set_step(reg(R_S0), pick == 3 ? 1 : (pick == 2 ? 20 : (pick == 1 ? 10 : 30)));
    }
  } else if (cs::step_of(reg(R_S0)) == 10 || cs::step_of(reg(R_S0)) == 20 || cs::step_of(reg(R_S0)) == 30) {
    // The motion is worked out from the step: 10 gives 1002, 20 gives 1003 and 30 gives 1004. The
    // steps must therefore stay multiples of ten in the order of the motions.
    KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, kit::reg(R_S0), 1002 + (cs::step_of(reg(R_S0)) / 10 - 1), 4, 0, 0);
    // Leads to 11, 21 or 31, where the routine holds until the motion has ended.
    cs::step_advance(reg(R_S0));
  } else if ((cs::step_of(reg(R_S0)) == 11 || cs::step_of(reg(R_S0)) == 21 || cs::step_of(reg(R_S0)) == 31) &&
             cs::layer0_ended(reg(R_S0))) {
    // Returns to the wait and not to step 0, which would note the action again and clear the
    // display override a second time.
    cs::set_step(reg(R_S0), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// Step 0 of the route routines: the action noted, MOTION with blend 4, step 1.
#define ROUTE_ROUTINE_START(N, MOTION)                                         \
  note_start(reg(R_S0));                                                       \
  KIT_CALL_NOADDR_WITH(N, psp_func_09ABD108, kit::reg(R_S0), MOTION, 4, 0, 0); \
  cs::set_step(reg(R_S0), 1)

// 0x09ac1130 lobby_action_walk_route_1011: walking motion 1011, a tenth of the turn towards the
// current route point each frame, the next record within 50.0 (height included). 32-byte frame:
// s0 +16, ra +28.
KIT_BODY(lobby_action_walk_route_1011) {
  KIT_BEGIN(lobby_action_walk_route_1011);
  KIT_FRAME_OPEN(REACT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(reg(R_S0)) == 0) {
    // The first frame only starts the walk. Steering and the distance test begin on the next call,
    // and the routine then stays in step 1 without changing the step itself.
    ROUTE_ROUTINE_START(1, 1011);
  } else if (cs::step_of(reg(R_S0)) == 1) {
    // The record is looked up anew each frame, so a changed route index is followed from the next
    // call on. A record begins with its position: x at +0, height at +4 and z at +8.
    const u32 r = route_record(reg(R_S0));
    // Only x and z go into the angle, so a point's height does not affect the heading. The step is
    // recomputed from the angle still left, so the turn eases off as the character lines up: 0x100
    // units off gives a step of 25.
    psp_store_u16(reg(R_S0) + LOBBY_CHARACTER_TURN_STEP,
                  cs::facing_turn(reg(R_S0), psp_load_float(r), psp_load_float(r + 8)));
    // Reads back the step stored just above, so the store has to come first. Otherwise the yaw
    // would move by last frame's step.
    cs::set_yaw(reg(R_S0), kit::add(cs::yaw(reg(R_S0)), cs::turn_step(reg(R_S0))));
    // The limit itself counts as reached: a point exactly 50.0 above the character advances the
    // route, one 50.5 above does not.
    if (cs::distance_to(reg(R_S0), r) <= 50.0f) {
      KIT_CALL_NOADDR_WITH(2, lobby_char_route_advance, reg(R_S0), 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A route motion: MOTION once, then the next record. 32-byte frame: s0 +16, ra +28.
#define ROUTE_MOTION(F, MOTION)                                              \
  KIT_BODY(F) {                                                              \
    KIT_BEGIN(F);                                                            \
    KIT_FRAME_OPEN(REACT_FRAME);                                             \
    reg(R_S0) = reg(R_A0);                                                   \
    if (cs::step_of(reg(R_S0)) == 0) {                                       \
      ROUTE_ROUTINE_START(1, MOTION);                                        \
    } else if (cs::step_of(reg(R_S0)) == 1 && cs::layer0_ended(reg(R_S0))) { \
      KIT_CALL_NOADDR_WITH(2, lobby_char_route_advance, reg(R_S0), 1);       \
    }                                                                        \
    KIT_FRAME_RETURN();                                                      \
    KIT_END();                                                               \
  }

// 0x09ac1470 lobby_action_route_motion_1004
ROUTE_MOTION(lobby_action_route_motion_1004, 1004)
// 0x09ac14f0 lobby_action_route_motion_1002
ROUTE_MOTION(lobby_action_route_motion_1002, 1002)

}  // namespace game::lobby_task
