// The slot characters' talk reaction (action 100): opened by the handler of the slot's behaviour
// number (a bridging motion, the first step, the route step), a ten-frame turn to the own
// player, gestures that follow the talk page, the wait for the end of the talk, the turn back and
// the closing handler, which leaves to the waypoint's action, the route or the behaviour
// (action 147). Every step and handler is a registered entry of the one routine and leaves
// through its tail. 32-byte frame (the layout is ours): s0 +16 the character, ra +28.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_characters/route_steering.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;
namespace rs = route_steering;

namespace {

// Bounds the jump through TALK_OPENINGS. A behaviour number of 18 or more leaves the step at 0, so
// the lookup is made again on the next call.
constexpr u32 OPENINGS = 18;
constexpr u32 CLOSINGS = 17;
constexpr u32 BEHAVIOUR_ACTION = 147;

// s0 is a callee-saved register, so the character is still there after each call, and handlers
// reached through a jump table read it the same way as the steps do.
u32 ch() { return reg(R_S0); }
u32 motion(u32 c) { return psp_load_u16(c + LOBBY_CHARACTER_MOTION_CODE); }
// The same byte is later the argument of the route advance, read as signed, so what an opening
// writes here has to last through the whole talk.
void set_route_step(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_2, v); }
u32 page() { return psp_load_u16(cs::talk_context() + LOBBY_CONTEXT_TALK_PAGE); }
// Only a byte of exactly 1 suppresses the turn; other nonzero values still turn.
bool no_turn(u32 c) { return kit::sext8(psp_load_u8(c + LOBBY_CHARACTER_NO_TURN)) == 1; }
u32 slot_of(u32 c) { return psp_load_u16(c + LOBBY_CHARACTER_RECORD); }

}  // namespace

// Layer-0 motion CODE with BLEND from frame PARAM.
#define TALK_MOTION(N, CODE, BLEND, PARAM) KIT_CALL_NOADDR_WITH(N, psp_func_09ABD108, kit::reg(R_S0), CODE, BLEND, PARAM, 0)
// The talk is over for the character: v0's low byte 1.
#define TALK_OVER(N) KIT_CALL_NOADDR_WITH(N, rec_type_flag, cs::talk_context(), kit::reg(R_S0))
// The ten-frame turn to the own player prepared (the difference and its tenth stored).
#define TALK_PREPARE_TURN(N)                                                                        \
  cs::set_turn_frames(ch(), 10);                                                                    \
  RS_OWN_PLAYER(N, R_V0);                                                                           \
  psp_store_u16(ch() + LOBBY_CHARACTER_TURN_STEP,                                                   \
                cs::facing_turn(ch(), rs::fl(reg(R_V0) + PLAYER_CHARACTER_POSITION_QUAD),           \
                                rs::fl(reg(R_V0) + PLAYER_CHARACTER_Z)))
// lobby_route_advance(the character, the route step) and the flag update.
#define TALK_ROUTE_ON(N)                                                     \
  reg(R_A0) = ch();                                                          \
  reg(R_A1) = kit::sext8(psp_load_u8(ch() + LOBBY_CHARACTER_ACTION_STEP_2)); \
  KIT_CALL_NOADDR(N##0, lobby_char_route_advance);                           \
  KIT_CALL_NOADDR_WITH(N##1, lobby_char_flag1157_update, ch())
// animation_frame_window_test(the animator, layer 0, FRAME_NO).
#define TALK_PASSED(N, FRAME_NO)                           \
  reg(R_A0) = kit::add(ch(), LOBBY_CHARACTER_ANIMATOR);    \
  reg(R_A1) = 0;                                           \
  guest_regs.f[12] = (FRAME_NO);                           \
  KIT_CALL_NOADDR(N, eboot::animation_frame_window_test)
// An opening or closing: the next step, then the tail.
#define TALK_NEXT(STEP)          \
  {                              \
    cs::set_step(ch(), (STEP));  \
    goto tail;                   \
  }

// 0x09acecb0 lobby_talk_reaction_by_behaviour
constexpr kit::frame_layout LOBBY_TALK_REACTION_BY_BEHAVIOUR_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
// A handler's address is listed here and again at its KIT_LABEL in the body. The jump tables lead
// to these addresses, so the two must stay in agreement.
KIT_ENTRIES(lobby_talk_reaction_by_behaviour, inner(0x09acee9c), inner(0x09aceea8), inner(0x09aceed4),
            inner(0x09acef00), inner(0x09acef50), inner(0x09acefc0), inner(0x09acefcc), inner(0x09acf000),
            inner(0x09acf024), inner(0x09acf088), inner(0x09acf0ec), inner(0x09acf158), inner(0x09acf18c),
            inner(0x09acf198), inner(0x09acf1c0), inner(0x09acf1cc), inner(0x09acf1e0), inner(0x09acf1f4),
            inner(0x09acf494), inner(0x09acf4dc), inner(0x09acf58c), inner(0x09acf5c8), inner(0x09acf660),
            inner(0x09acf6d4), inner(0x09acf700), inner(0x09acf74c), inner(0x09acf780), inner(0x09acf7b4),
            inner(0x09acf7c0), inner(0x09acf7ec), inner(0x09acf818), inner(0x09acf83c), inner(0x09acf848),
            inner(0x09acf854), inner(0x09acf87c), inner(0x09acf8a0), inner(0x09acf8c4), inner(0x09acf8d0),
            inner(0x09acf8dc), inner(0x09acf8e8), inner(0x09acf928), inner(0x09acf964), inner(0x09acfbec),
            inner(0x09acfc20), inner(0x09acfc6c), inner(0x09acfc90), inner(0x09acfcbc), inner(0x09acfce0),
            inner(0x09acfd30), inner(0x09acfd58), inner(0x09acfd8c), inner(0x09acfda4), inner(0x09acfdec),
            inner(0x09acfe40), inner(0x09acfe44));
// One call runs one step, and a step number stored here takes effect on the next call. The common
// path is 0, 10, 100, 101, 102 with its gestures, 110, 111, 112 and then a step from 200 up that
// hands the character over. Some openings branch to 5, 115 and 116, to 120 up to 124, or to 130,
// and these paths bypass steps 100 to 112.
KIT_BODY(lobby_talk_reaction_by_behaviour) {
  KIT_BEGIN(lobby_talk_reaction_by_behaviour);
  KIT_FRAME_OPEN(LOBBY_TALK_REACTION_BY_BEHAVIOUR_FRAME);
  reg(R_S0) = reg(R_A0);
  // Done before the dispatch, so calls at steps without a case mark it too.
  cs::mark_reaction(ch());
  {
    const u32 s = cs::step_of(ch());
    if (s == 5) goto step5;
    if (s == 10) goto step10;
    if (s == 100) goto step100;
    if (s == 101) goto step101;
    if (s == 102) goto step102;
    if (s == 103) goto step103;
    if (s == 104) goto step104;
    if (s == 105) goto step105;
    if (s == 106) goto step106;
    if (s == 110) goto step110;
    if (s == 111) goto step111;
    if (s == 112) goto step112;
    if (s == 115) goto step115;
    if (s == 116) goto step116;
    if (s == 120) goto step120;
    if (s == 121) goto step121;
    if (s == 122) goto step122;
    if (s == 123) goto step123;
    if (s == 124) goto step124;
    if (s == 130) goto step130;
    if (s == 200) goto step200;
    if (s == 205) goto step205;
    if (s == 210) goto step210;
    if (s == 215) goto step215;
    if (s == 220) goto step220;
    if (s == 225) goto step225;
    if (s == 226) goto step226;
    if (s != 0) goto tail;
  }
  // Step 0: the opening of the slot's behaviour.
  RS_OWN_PLAYER(1, R_V0);
  {
    const u32 front = psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_TALK_TARGET);
    // The slot is a halfword, so 0xFFFFFFFF can equal none of them: with no talk target the flags
    // are left alone.
    const u32 theirs = front == 0 ? 0xFFFFFFFF : psp_load_u16(front + LOBBY_CHARACTER_RECORD);
    if (theirs == slot_of(ch())) {
      reg(R_A0) = ch();
      KIT_CALL_NOADDR(2, lobby_char_flags1157_clear_area13);
    }
  }
  KIT_CALL_NOADDR_WITH(3, game_sub::gs_char_slot_behaviour, psp_load_u32(RANK_SKIP_OBJECT_PTR), slot_of(ch()));
  if (reg(R_V0) < OPENINGS) KIT_JUMP(psp_load_u32(TALK_OPENINGS + 4 * reg(R_V0)));
  goto tail;

  KIT_LABEL(0x09acee9c);
  TALK_NEXT(100);
  KIT_LABEL(0x09aceea8);
  psp_store_u8(ch() + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
  TALK_MOTION(4, 1047, 4, 0);
  TALK_NEXT(10);
  KIT_LABEL(0x09aceed4);
  psp_store_u8(ch() + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
  TALK_MOTION(5, 1042, 4, 0);
  TALK_NEXT(10);
  KIT_LABEL(0x09acef00);
  // Motion 1034 already playing is left to run out, 1032 is first switched to 1034 from frame 4,
  // and with other motions there is nothing to wait for.
  if (motion(ch()) == 1034) TALK_NEXT(10);
  if (motion(ch()) == 1032) {
    TALK_MOTION(6, 1034, 4, 4);
    TALK_NEXT(10);
  }
  TALK_NEXT(100);
  KIT_LABEL(0x09acef50);
  if (motion(ch()) == 1031) {
    TALK_MOTION(7, 1063, 4, 0);
  }
  // 1031 is in the list as well, so the step is 10 whether or not the call above has already
  // changed the motion code.
  TALK_NEXT(motion(ch()) == 1063 || motion(ch()) == 1084 || motion(ch()) == 1031 ? 10 : 100);
  KIT_LABEL(0x09acefc0);
  TALK_NEXT(5);
  KIT_LABEL(0x09acefcc);
  set_route_step(ch(), motion(ch()) == 1002 ? 1 : 0);
  TALK_NEXT(100);
  KIT_LABEL(0x09acf000);
  TALK_MOTION(8, 1034, 4, 0);
  TALK_NEXT(10);
  KIT_LABEL(0x09acf024);
  if (motion(ch()) == 1014) {
    TALK_MOTION(9, 1034, 4, 0);
  }
  // The code is read after the motion call, not before: 0 is stored only if the field still holds
  // 1014 at this point, and 1 for any other code.
  set_route_step(ch(), motion(ch()) == 1014 ? 0 : 1);
  TALK_NEXT(motion(ch()) == 1034 || motion(ch()) == 1014 ? 10 : 100);
  KIT_LABEL(0x09acf088);
  if (motion(ch()) == 1015) {
    TALK_MOTION(10, 1034, 4, 0);
  }
  set_route_step(ch(), motion(ch()) == 1015 ? 0 : 1);
  TALK_NEXT(motion(ch()) == 1034 || motion(ch()) == 1015 ? 10 : 100);
  KIT_LABEL(0x09acf0ec);
  {
    // 1084 gives route step 1 and waits at step 10; 1083, 1049 and 1004 also give route step 1 but
    // go straight to 100.
    const u32 c = motion(ch());
    set_route_step(ch(), c == 1084 || c == 1083 || c == 1049 || c == 1004 ? 1 : 0);
    TALK_NEXT(c == 1084 ? 10 : 100);
  }
  KIT_LABEL(0x09acf158);
  set_route_step(ch(), motion(ch()) == 1078 ? 1 : 0);
  TALK_NEXT(120);
  KIT_LABEL(0x09acf18c);
  TALK_NEXT(100);
  KIT_LABEL(0x09acf198);
  TALK_NEXT(motion(ch()) == 1053 ? 10 : 100);
  KIT_LABEL(0x09acf1c0);
  TALK_NEXT(130);

  KIT_LABEL(0x09acf1cc);
step5:
  if (cs::layer0_ended(ch())) cs::set_step(ch(), 115);
  goto tail;
  KIT_LABEL(0x09acf1e0);
step10:
  if (cs::layer0_ended(ch())) cs::set_step(ch(), 100);
  goto tail;
  KIT_LABEL(0x09acf1f4);
step100:
  // With 0 frames the turn is reported done on its first call, and the cleared amount and step
  // keep values of an earlier turn from being applied now or in the turn back.
  if (no_turn(ch())) {
    cs::set_turn_frames(ch(), 0);
    psp_store_u16(ch() + LOBBY_CHARACTER_TURN_AMOUNT, 0);
    psp_store_u16(ch() + LOBBY_CHARACTER_TURN_STEP, 0);
  } else {
    // A player a quarter turn away gives 16384 / 10 = 1638 per frame, so ten frames reach 16380, 4
    // units short.
    TALK_PREPARE_TURN(11);
  }
  psp_store_u8(ch() + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
  TALK_MOTION(12, 1001, 10, 0);
  TALK_NEXT(101);
  KIT_LABEL(0x09acf494);
step101:
  if (cs::turn_frame(ch(), false)) {
    TALK_MOTION(13, 1070, 4, 0);
    cs::set_step(ch(), 102);
  }
  goto tail;
  KIT_LABEL(0x09acf4dc);
step102:
  if (page() == 10 || page() == 11 || page() == 29) {
    TALK_MOTION(14, 1092, 4, 0);
    cs::set_step(ch(), 103);
  } else if (page() >= 12 && page() <= 27) {
    TALK_MOTION(15, 1075, 4, 0);
    cs::set_step(ch(), 104);
  }
  // Tested after the page, so the end of the talk wins: on page 29 motion 1092 starts and step 103
  // is set, then 110 replaces it.
  TALK_OVER(16);
  goto talk_over_test;
  KIT_LABEL(0x09acf58c);
step103:
  // No page is read here: once the motion has ended, this step asks about the talk on each call
  // and leaves only when it is over.
  if (!cs::layer0_ended(ch())) goto tail;
  TALK_OVER(17);
  goto talk_over_test;
  KIT_LABEL(0x09acf5c8);
step104:
  // Pages 28 and 30 act at once, even in the middle of the gesture; the talk test below waits for
  // its end.
  if (page() == 28) {
    TALK_MOTION(18, 1071, 6, 0);
    TALK_NEXT(105);
  }
  if (page() == 30) {
    TALK_MOTION(19, 1001, 8, 0);
    cs::set_countdown(ch(), 8);
    TALK_NEXT(106);
  }
  if (!cs::layer0_ended(ch())) goto tail;
  TALK_OVER(20);
talk_over_test:
  // Steps 102, 103 and 104 share this. It needs v0 straight from TALK_OVER, so no other call may
  // come between.
  if ((reg(R_V0) & 0xFF) == 1) {
    cs::set_countdown(ch(), 16);
    cs::set_step(ch(), 110);
  }
  goto tail;
  KIT_LABEL(0x09acf660);
step105:
  // No talk test is made in this step: a talk that ends meanwhile is noticed at step 103 or, by
  // way of 106, at step 102.
  TALK_PASSED(21, 90.0f);
  if (reg(R_V0) != 0) {
    if (page() == 28) {
      TALK_MOTION(22, 1092, 4, 0);
      TALK_NEXT(103);
    }
    TALK_MOTION(23, 1001, 8, 0);
    cs::set_countdown(ch(), 8);
    cs::set_step(ch(), 106);
  }
  goto tail;
  KIT_LABEL(0x09acf6d4);
step106:
  if (cs::countdown_done(ch())) {
    TALK_MOTION(24, 1070, 4, 0);
    cs::set_step(ch(), 102);
  }
  goto tail;
  KIT_LABEL(0x09acf700);
step110:
  if (cs::countdown_done(ch())) {
    // Only the frame count is renewed. TURN_STEP must still hold the value from step 100, since
    // step 111 takes the same turn back with it.
    cs::set_turn_frames(ch(), no_turn(ch()) ? 0 : 10);
    TALK_MOTION(25, 1001, 10, 0);
    cs::set_step(ch(), 111);
  }
  goto tail;
  KIT_LABEL(0x09acf74c);
step111:
  if (cs::turn_frame(ch(), true)) cs::set_step(ch(), 112);
  goto tail;
  KIT_LABEL(0x09acf780);
step112:
  // The behaviour is looked up again here, not remembered from step 0. A number of 17 or more
  // keeps the character at this step.
  KIT_CALL_NOADDR_WITH(26, game_sub::gs_char_slot_behaviour, psp_load_u32(RANK_SKIP_OBJECT_PTR), slot_of(ch()));
  if (reg(R_V0) < CLOSINGS) KIT_JUMP(psp_load_u32(TALK_CLOSINGS + 4 * reg(R_V0)));
  goto tail;

  KIT_LABEL(0x09acf7b4);
  TALK_NEXT(200);
  KIT_LABEL(0x09acf7c0);
  psp_store_u8(ch() + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
  TALK_MOTION(27, 1048, 4, 0);
  TALK_NEXT(205);
  KIT_LABEL(0x09acf7ec);
  psp_store_u8(ch() + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 2);
  TALK_MOTION(28, 1040, 4, 0);
  TALK_NEXT(205);
  KIT_LABEL(0x09acf818);
  TALK_MOTION(29, 1032, 4, 33);
  TALK_NEXT(205);
  KIT_LABEL(0x09acf83c);
  TALK_NEXT(225);
  KIT_LABEL(0x09acf848);
  TALK_NEXT(220);
  KIT_LABEL(0x09acf854);
  TALK_MOTION(30, 1033, 4, 0);
  // This closing restarts the route step at 0; the next two play the same motion but keep the
  // value set by the opening.
  set_route_step(ch(), 0);
  TALK_NEXT(215);
  KIT_LABEL(0x09acf87c);
  TALK_MOTION(31, 1033, 4, 0);
  TALK_NEXT(215);
  KIT_LABEL(0x09acf8a0);
  TALK_MOTION(32, 1033, 4, 0);
  TALK_NEXT(215);
  KIT_LABEL(0x09acf8c4);
  TALK_NEXT(220);
  KIT_LABEL(0x09acf8d0);
  TALK_NEXT(200);
  KIT_LABEL(0x09acf8dc);
  TALK_NEXT(200);

  KIT_LABEL(0x09acf8e8);
step115:
  // Each restart of motion 1038 puts the character back on the walk target; steps 115 and 116
  // alternate in this way until the talk is over.
  rs::copy4(ch() + LOBBY_CHARACTER_POSITION, ch() + LOBBY_CHARACTER_WALK_TARGET);
  TALK_MOTION(33, 1038, 4, 0);
  TALK_NEXT(116);
  KIT_LABEL(0x09acf928);
step116:
  if (cs::layer0_ended(ch())) TALK_NEXT(115);
  TALK_OVER(34);
  if ((reg(R_V0) & 0xFF) == 1) cs::set_step(ch(), 205);
  goto tail;
  KIT_LABEL(0x09acf964);
step120:
  // The no-turn byte is not consulted on this path, neither here nor for the turn back prepared at
  // step 123.
  TALK_PREPARE_TURN(35);
  psp_store_u8(ch() + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0);
  TALK_MOTION(36, 1078, 10, 0);
  TALK_NEXT(121);
  KIT_LABEL(0x09acfbec);
step121:
  if (cs::turn_frame(ch(), false)) cs::set_step(ch(), 122);
  goto tail;
  KIT_LABEL(0x09acfc20);
step122:
  reg(R_A0) = ch();
  // Set again on each call before the talk test. The clear comes after that test, so the call that
  // sees the talk end leaves the flag down.
  reg(R_A1) = LOBBY_CHARACTER_FLAG_SET_HOLD;
  KIT_CALL_NOADDR(37, eboot::actor_flags_set);
  TALK_OVER(38);
  if ((reg(R_V0) & 0xFF) == 1) {
    cs::set_countdown(ch(), 16);
    cs::set_step(ch(), 123);
    reg(R_A0) = ch();
    reg(R_A1) = LOBBY_CHARACTER_FLAG_SET_HOLD;
    KIT_CALL_NOADDR(39, eboot::actor_flags_clear);
  }
  goto tail;
  KIT_LABEL(0x09acfc6c);
step123:
  if (cs::countdown_done(ch())) {
    cs::set_turn_frames(ch(), 10);
    cs::set_step(ch(), 124);
  }
  goto tail;
  KIT_LABEL(0x09acfc90);
step124:
  if (cs::turn_frame(ch(), true)) cs::set_step(ch(), 220);
  goto tail;
  KIT_LABEL(0x09acfcbc);
step130:
  TALK_OVER(40);
  if ((reg(R_V0) & 0xFF) == 1) cs::set_step(ch(), 205);
  goto tail;
  KIT_LABEL(0x09acfce0);
step200:
  // A waypoint's own action wins over 147 here, while step 205 goes to 147 alone.
  KIT_CALL_NOADDR_WITH(41, lobby_obj_set_motion, kit::reg(R_S0), 0, cs::route_action_or(ch(), BEHAVIOUR_ACTION));
  KIT_CALL_NOADDR_WITH(42, lobby_char_flag1157_update, ch());
  goto tail;
  KIT_LABEL(0x09acfd30);
step205:
  if (cs::layer0_ended(ch())) {
    KIT_CALL_NOADDR_WITH(43, lobby_obj_set_motion, kit::reg(R_S0), 0, BEHAVIOUR_ACTION);
    KIT_CALL_NOADDR_WITH(44, lobby_char_flag1157_update, ch());
  }
  goto tail;
  KIT_LABEL(0x09acfd58);
step215:
  TALK_PASSED(45, 46.0f);
  if (reg(R_V0) != 0) {
    TALK_ROUTE_ON(46);
  }
  goto tail;
  KIT_LABEL(0x09acfd8c);
step220:
  TALK_ROUTE_ON(47);
  goto tail;
  KIT_LABEL(0x09acfda4);
step225:
  cs::set_turn_frames(ch(), 10);
  {
    // Storing 16 bits folds the difference into half a turn either way. A placed yaw of 0xF000 is
    // -4096; against a yaw of 0x10000 the difference is -69632, kept as -4096, and its tenth is
    // -409.
    const u32 d = kit::sub(kit::sext16(psp_load_u16(ch() + LOBBY_CHARACTER_PLACED_YAW)), cs::yaw(ch()));
    psp_store_u16(ch() + LOBBY_CHARACTER_TURN_AMOUNT, d);
    kit::div(kit::sext16(d & 0xFFFF), 10);
    psp_store_u16(ch() + LOBBY_CHARACTER_TURN_STEP, guest_regs.lo);
  }
  TALK_NEXT(226);
  KIT_LABEL(0x09acfdec);
step226:
  if (cs::turn_frame(ch(), false)) {
    KIT_CALL_NOADDR_WITH(48, lobby_obj_set_motion, kit::reg(R_S0), 0, BEHAVIOUR_ACTION);
    // The order counts: the action is set first and the step raised afterwards, so action 147 is
    // entered at step 1 instead of 0. The route-step byte is raised by one as well.
    cs::step_advance(ch());
    set_route_step(ch(), kit::add(psp_load_u8(ch() + LOBBY_CHARACTER_ACTION_STEP_2), 1));
    KIT_CALL_NOADDR_WITH(49, lobby_char_flag1157_update, ch());
  }
// Handlers and steps jump here instead of returning, because the frame opened on entry must be
// closed.
tail:
  KIT_LABEL(0x09acfe40);
  KIT_FRAME_RELOAD_RA();
step210:
  KIT_LABEL(0x09acfe44);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
