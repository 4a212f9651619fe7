// The pair result page of a two-player quest: the two players' points counted up side by side,
// their sum against the quest's best pair total (a new best is kept with the partner's name),
// the reward paid into the GameState, and the page's drawing.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/menu_screens_a/page_draw.h"
#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/quest_context.h"

namespace game::eboot {

using kit::reg;

namespace {

// The update's table has nine states, 0 to 8. Confirming moves the step on to 9, which fails the
// range test, so later calls do nothing and return 0.
constexpr u32 PR_STATE_COUNT = 9;
constexpr u32 PR_STEP_FRAMES = 10;
constexpr u32 PR_JINGLE_FRAMES = 90;
// The countdown drops on each update call from the first state on, not just while the page waits
// for Cross. If the earlier states use up all 3600 calls, the confirm state ends the page on its
// first call.
constexpr u32 PR_COUNTDOWN_FRAMES = 3600;
// The division truncates, so the figure is exact only for multiples of 60: 120 points give a step
// of 2 and arrive after 60 frames, while 119 points give a step of 1 and take 119.
constexpr u32 PR_COUNT_FRAMES = 60;    // the larger count takes this many frames
constexpr u32 PR_BEST_CAP = 999999;

constexpr u32 SOUND_TICK_A = 16;
constexpr u32 SOUND_TICK_B = 17;
constexpr u32 SOUND_LOOP = 8;
constexpr u32 SOUND_PAID = 25;
constexpr u32 NOTICE_NEW_PAIR_BEST = 10;

constexpr u32 PAIR_FIRST_QUEST = 4001;
// The partner's name is copied as raw bytes. The drawing reads it in halfwords, so 18 bytes hold
// nine of them.
constexpr u32 PAIR_NAME_BYTES = 18;
constexpr u32 NETWORK_NAME_0 = 3016;
constexpr u32 NETWORK_NAME_1 = 3216;

u32 quest_state() { return psp_load_u32(PLAY_STATE_PTR); }
// This and the halfword helpers below address the record through s0, so they work only after a
// body has moved a0 there and before it puts s0 to another use.
u32 field(u32 offset) { return psp_load_u32(reg(R_S0) + offset); }
// The sign extension matters for the timers: a delay lowered from 0 is stored as 0xFFFF and must
// read back as -1, not 65535, for the signed tests to see it as run out.
u32 field16(u32 offset) { return kit::sext16(psp_load_u16(reg(R_S0) + offset)); }
void store16(u32 offset, u32 v) { psp_store_u16(reg(R_S0) + offset, v); }
void next_state(u32 by) { store16(NOTICE_PANEL_STATE_STEP, kit::add(field16(NOTICE_PANEL_STATE_STEP), by)); }
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
// The bests are words indexed by the quest number itself, so quest 4003 lies 16012 bytes into the
// table. The partner names start at quest 4001 instead and need that number subtracted first.
u32 pair_best_at() { return game_state() + GAME_STATE_PAIR_BEST + 4 * psp_load_u16(game_state() + GAME_STATE_PLAY_DATA); }
// The partner's name in the network-play object: the other of the two players.
u32 partner_name() {
  // The player with index 0 gets the name at 3216, and any other index gets the one at 3016. The
  // address is meaningful only in network play, so callers test network_play first.
  return psp_load_u32(LOBBY_SESSION_PTR) + (psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX) == 0 ? NETWORK_NAME_1 : NETWORK_NAME_0);
}
// The comparison is signed, like the tests that decide whether the count goes on, so both agree on
// when a target is reached.
u32 min_signed(u32 a, u32 b) { return kit::as_signed(a) < kit::as_signed(b) ? a : b; }

}  // namespace

// 0x0887a838 pair_result_init: a0 = the NoticePanelState. s0 holds the record.
constexpr kit::frame_layout PAIR_RESULT_INIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(pair_result_init) {
  KIT_ENTER(pair_result_init);
  KIT_FRAME_OPEN(PAIR_RESULT_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  store16(NOTICE_PANEL_STATE_STEP, 0);
  store16(NOTICE_PANEL_STATE_CLEARED, 0);
  store16(NOTICE_PANEL_STATE_COUNTDOWN, PR_COUNTDOWN_FRAMES);
  store16(NOTICE_PANEL_STATE_DELAY, PR_STEP_FRAMES);
  {
    // The quest keeps the counters in player order, while the record keeps them as own and
    // partner. With counters 60 and 40, player 0 gets own 60 and partner 40, and player 1 gets the
    // reverse.
    const bool first = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX) == 0;
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_OWN_POINTS, psp_load_u32(quest_state() + (first ? QUEST_CONTEXT_PLAYER_COUNTERS : QUEST_CONTEXT_PLAYER_COUNTERS + 4)));
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_PARTNER_POINTS, psp_load_u32(quest_state() + (first ? QUEST_CONTEXT_PLAYER_COUNTERS + 4 : QUEST_CONTEXT_PLAYER_COUNTERS)));
  }
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_PARTNER_COUNTED, 0);
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_OWN_COUNTED, 0);
  // The total must be stored before the two steps that follow, as the reward is computed from it
  // and the best is tested against it.
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_TOTAL, kit::add(field(NOTICE_PANEL_STATE_OWN_POINTS), field(NOTICE_PANEL_STATE_PARTNER_POINTS)));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = field(NOTICE_PANEL_STATE_TOTAL);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, scaled_value_by_record_flags);
  // This is the reward still to be paid, not a copy of the total. The payout state lowers it to 0,
  // and the drawing prints whatever is left.
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN, reg(R_V0));
  // The comparison is unsigned and strict: a total of 100 beats a best of 99 but not one of 100,
  // and a stored 0xFFFFFFFF cannot be beaten. Only the flag and the notice entry are made here.
  // The best itself stays as it was until the update's record check, which relies on this flag and
  // does not compare again.
  if (psp_load_u32(pair_best_at()) < field(NOTICE_PANEL_STATE_TOTAL)) {
    store16(NOTICE_PANEL_STATE_NEW_BEST, 1);
    reg(R_A0) = game_state();
    reg(R_A1) = quest_state() + QUEST_CONTEXT_NOTICE_LIST;
    reg(R_A2) = NOTICE_NEW_PAIR_BEST;
    reg(R_A3) = field(NOTICE_PANEL_STATE_TOTAL);
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(2, banded_slot_insert);
  } else {
    store16(NOTICE_PANEL_STATE_NEW_BEST, 0);
  }
  KIT_FRAME_RETURN();
}

// A wait state: the timer runs down below 1, then the next state with its sound.
#define PR_WAIT(N, SOUND)                                                            \
  store16(NOTICE_PANEL_STATE_DELAY, kit::sub(field16(NOTICE_PANEL_STATE_DELAY), 1)); \
  if (kit::as_signed(field16(NOTICE_PANEL_STATE_DELAY)) < 1) {                       \
    next_state(1);                                                                   \
    store16(NOTICE_PANEL_STATE_DELAY, PR_STEP_FRAMES);                               \
    KIT_CALL_NOADDR_WITH(N, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                            \
  }                                                                                  \
  goto update_exit

// 0x0887a950 pair_result_update: a0 = the NoticePanelState; v0 = 1 on the call that confirms the
// page. s0 holds the record.
constexpr kit::frame_layout PAIR_RESULT_UPDATE_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
// The first nine addresses are the states in step order, and the last two are the shared exits.
// Each must match a KIT_LABEL in the body.
KIT_ENTRIES(pair_result_update, inner(0x0887a99c), inner(0x0887a9fc), inner(0x0887aab0),
            inner(0x0887abc8), inner(0x0887ac28), inner(0x0887adb4), inner(0x0887ae20),
            inner(0x0887af0c), inner(0x0887af3c), inner(0x0887afa4), inner(0x0887afa8));
KIT_BODY(pair_result_update) {
  KIT_BEGIN(pair_result_update);
  KIT_FRAME_OPEN(PAIR_RESULT_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  // The tick comes before the state is chosen, so a countdown of 1 is already 0 when the confirm
  // state tests it on the same call. It stops at 0 and does not go negative.
  if (kit::as_signed(field16(NOTICE_PANEL_STATE_COUNTDOWN)) > 0) store16(NOTICE_PANEL_STATE_COUNTDOWN, kit::sub(field16(NOTICE_PANEL_STATE_COUNTDOWN), 1));
  reg(R_V0) = psp_load_u16(reg(R_S0) + NOTICE_PANEL_STATE_STEP);
  // The step is loaded unsigned and checked before it indexes the table, so a finished page or a
  // stray value cannot fetch a jump target from beyond the nine entries.
  if (reg(R_V0) >= PR_STATE_COUNT) goto update_exit;
  KIT_JUMP(psp_load_u32(PR_STATES + 4 * reg(R_V0)));

  KIT_LABEL(0x0887a99c);  // a wait
  // From a delay of 10 the tenth call brings it to 0 and moves on. The macro ends in a jump to the
  // exit, so control cannot run into the next state's label.
  PR_WAIT(1, SOUND_TICK_A);

  KIT_LABEL(0x0887a9fc);  // the count-up prepared
  // This wait is written out instead of using PR_WAIT, because the delay field must leave it
  // holding the count's step and not another 10 frames.
  store16(NOTICE_PANEL_STATE_DELAY, kit::sub(field16(NOTICE_PANEL_STATE_DELAY), 1));
  if (kit::as_signed(field16(NOTICE_PANEL_STATE_DELAY)) > 0) goto update_exit;
  next_state(1);
  {
    const u32 larger = kit::as_signed(field(NOTICE_PANEL_STATE_OWN_POINTS)) > kit::as_signed(field(NOTICE_PANEL_STATE_PARTNER_POINTS)) ? field(NOTICE_PANEL_STATE_OWN_POINTS) : field(NOTICE_PANEL_STATE_PARTNER_POINTS);
    // The quotient is left in the lo register, and both reads of it below must come before
    // anything else divides or multiplies.
    kit::div(larger, PR_COUNT_FRAMES);
    // A larger count of 1 to 59 gives a step of 0, with which the counts would never arrive and
    // the page would never end: such counts go one a frame.
    store16(NOTICE_PANEL_STATE_DELAY, kit::as_signed(guest_regs.lo) < 1 ? 1 : guest_regs.lo);
  }
  KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_TICK_B, 0, 0, 0, 0, 0, ::kit::stacked(0));
  // Clearing this lets the first count-up call start the looping sound. The flag then keeps later
  // calls from starting it again.
  store16(NOTICE_PANEL_STATE_SOUND_ON, 0);
  goto update_exit;

  KIT_LABEL(0x0887aab0);  // the count-up
  // The state goes on while either side is short of its target. Both rise by the same step and are
  // clamped separately, so with 120 and 60 at a step of 2 the smaller stops after 30 frames and
  // waits for the larger at 60. The sound is ended by one further call, which finds both complete.
  if (kit::as_signed(field(NOTICE_PANEL_STATE_OWN_COUNTED)) < kit::as_signed(field(NOTICE_PANEL_STATE_OWN_POINTS)) ||
      kit::as_signed(field(NOTICE_PANEL_STATE_PARTNER_COUNTED)) < kit::as_signed(field(NOTICE_PANEL_STATE_PARTNER_POINTS))) {
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_OWN_COUNTED, min_signed(kit::add(field(NOTICE_PANEL_STATE_OWN_COUNTED), field16(NOTICE_PANEL_STATE_DELAY)), field(NOTICE_PANEL_STATE_OWN_POINTS)));
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_PARTNER_COUNTED,
                  min_signed(kit::add(field(NOTICE_PANEL_STATE_PARTNER_COUNTED), field16(NOTICE_PANEL_STATE_DELAY)), field(NOTICE_PANEL_STATE_PARTNER_POINTS)));
    if (field16(NOTICE_PANEL_STATE_SOUND_ON) == 0) {
      KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_LOOP, 0, 0, 0, 0, 0, ::kit::stacked(0));
      // The request returns the voice's handle in v0. It must be saved at once, since the end of
      // the count needs it and the next call may overwrite v0.
      psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SOUND_HANDLE, reg(R_V0));
      store16(NOTICE_PANEL_STATE_SOUND_ON, 1);
    }
    goto update_exit;
  }
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = field(NOTICE_PANEL_STATE_SOUND_HANDLE);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, voice_call_if_nonzero);
  next_state(1);
  // The field held the count's step until now, so it has to become a timer again before the next
  // wait reads it.
  store16(NOTICE_PANEL_STATE_DELAY, PR_STEP_FRAMES);
  KIT_CALL_NOADDR_WITH(5, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_TICK_B, 0, 0, 0, 0, 0, ::kit::stacked(0));
  goto update_exit;

  KIT_LABEL(0x0887abc8);  // a wait
  PR_WAIT(6, SOUND_TICK_B);

  KIT_LABEL(0x0887ac28);  // the record check
  store16(NOTICE_PANEL_STATE_DELAY, kit::sub(field16(NOTICE_PANEL_STATE_DELAY), 1));
  if (kit::as_signed(field16(NOTICE_PANEL_STATE_DELAY)) > 0) goto update_exit;
  if (field16(NOTICE_PANEL_STATE_NEW_BEST) != 1) {
    // Moving two states on goes from 4 to 6 and passes over the jingle wait, whose busy flag is
    // raised only on the new-best path.
    next_state(2);  // no jingle to wait for
    store16(NOTICE_PANEL_STATE_DELAY, PR_STEP_FRAMES);
    KIT_CALL_NOADDR_WITH(7, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_TICK_A, 0, 0, 0, 0, 0, ::kit::stacked(0));
    // The count-up left this flag at 1. Both ways out of the record check clear it, or the payout
    // would start no looping sound and would keep the count's old handle.
    store16(NOTICE_PANEL_STATE_SOUND_ON, 0);
    goto update_exit;
  }
  next_state(1);
  store16(NOTICE_PANEL_STATE_DELAY, PR_JINGLE_FRAMES);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, result_page_open);
  // The jingle wait cannot end while this byte is set, however far the delay has run down. It is
  // set after the open call, so whatever that call leaves here is replaced by 1.
  psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_BUSY, 1);
  {
    const u32 name = network_play() ? partner_name() : 0;
    const u32 sum = field(NOTICE_PANEL_STATE_TOTAL);
    // The cap is tested as a signed value: 1000000 is stored as 999999, while 0x80000000 counts as
    // negative and is stored unchanged.
    psp_store_u32(pair_best_at(), kit::as_signed(sum) >= kit::as_signed(PR_BEST_CAP + 1) ? PR_BEST_CAP : sum);
    // The name slot is 18 bytes times the quest's distance from 4001, so quest 4003 uses offset
    // 36. The three argument registers are loaded before the branch and serve both paths: a1
    // decides between them, and a0 is the destination in each.
    reg(R_A0) = game_state() + GAME_STATE_PAIR_NAMES + kit::mul(PAIR_NAME_BYTES, kit::sub(psp_load_u16(game_state() + GAME_STATE_PLAY_DATA), PAIR_FIRST_QUEST));
    reg(R_A1) = name;
    reg(R_A2) = PAIR_NAME_BYTES;
  }
  if (reg(R_A1) != 0) {
    KIT_CALL_NOADDR(9, memcpy);
  } else {
    // Without a network partner only the first byte of the slot is cleared, and the other 17 keep
    // what they held.
    psp_store_u8(reg(R_A0), 0);
  }
  store16(NOTICE_PANEL_STATE_SOUND_ON, 0);
  goto update_exit;

  KIT_LABEL(0x0887adb4);  // the jingle's end awaited
  store16(NOTICE_PANEL_STATE_DELAY, kit::sub(field16(NOTICE_PANEL_STATE_DELAY), 1));
  // Both conditions are needed: the busy byte must have been cleared and the 90 frames must be
  // over. While the byte stays set, the delay goes on falling below 0.
  if (psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_BUSY) == 0 && kit::as_signed(field16(NOTICE_PANEL_STATE_DELAY)) < 1) {
    next_state(1);
    store16(NOTICE_PANEL_STATE_DELAY, PR_STEP_FRAMES);
    KIT_CALL_NOADDR_WITH(10, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_TICK_A, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto update_exit;

  KIT_LABEL(0x0887ae20);  // the payout, one unit a frame or the rest while Cross is held
  // The test for 0 comes first, so the call that pays the last unit does not end the state; the
  // next one does. A reward of 5 without Cross takes five paying calls and a sixth that ends the
  // sound. A reward of 0 pays nothing and moves on at once.
  if (field(NOTICE_PANEL_STATE_SHOWN) == 0) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = field(NOTICE_PANEL_STATE_SOUND_HANDLE);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(11, voice_call_if_nonzero);
    // No new delay is set here. The payout leaves the field alone, so the silent wait runs down
    // the 10 frames stored when the payout was entered.
    next_state(1);
    KIT_CALL_NOADDR_WITH(12, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAID, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto update_exit;
  }
  if (field16(NOTICE_PANEL_STATE_SOUND_ON) == 0) {
    KIT_CALL_NOADDR_WITH(13, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_LOOP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SOUND_HANDLE, reg(R_V0));
    store16(NOTICE_PANEL_STATE_SOUND_ON, kit::add(field16(NOTICE_PANEL_STATE_SOUND_ON), 1));
  }
  reg(R_A0) = game_state();
  // This reads the pad word directly, while the confirm state asks buttons_unless_blocked. Either
  // way the amount passed to the counter is exactly what is taken off the remaining reward, so the
  // two must change together.
  if ((psp_load_u32(PAD_PRESSED_WORD) & PAD_CROSS) != 0) {
    reg(R_A1) = field(NOTICE_PANEL_STATE_SHOWN);
    KIT_CALL_NOADDR(14, counter_696e8_add_capped);
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN, 0);
  } else {
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(15, counter_696e8_add_capped);
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN, kit::sub(field(NOTICE_PANEL_STATE_SHOWN), 1));
  }
  goto update_exit;

  KIT_LABEL(0x0887af0c);  // a silent wait
  store16(NOTICE_PANEL_STATE_DELAY, kit::sub(field16(NOTICE_PANEL_STATE_DELAY), 1));
  if (kit::as_signed(field16(NOTICE_PANEL_STATE_DELAY)) < 1) {
    next_state(1);
    store16(NOTICE_PANEL_STATE_DELAY, PR_STEP_FRAMES);
  }
  goto update_exit;

  KIT_LABEL(0x0887af3c);  // the confirm
  // Cross is asked for only while the countdown is above 0. At 0 the buttons are not read and the
  // page confirms itself.
  if (kit::as_signed(field16(NOTICE_PANEL_STATE_COUNTDOWN)) >= 1) {
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(16, buttons_unless_blocked);
    if ((reg(R_V0) & 0xFFFF & PAD_CROSS) == 0) goto update_exit;
  }
  // Leaving the table at step 9 makes the 1 returned below a one-time result, so a caller must act
  // on it in that call.
  next_state(1);
  KIT_CALL_NOADDR_WITH(17, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_V0) = 1;
  goto update_return;

update_exit:
  KIT_LABEL(0x0887afa4);  // pair_result_update_exit
  // By now v0 may hold the step number or a sound handle, so it must be cleared before returning.
  // The confirm path enters below this line to keep its 1.
  reg(R_V0) = 0;
update_return:
  KIT_LABEL(0x0887afa8);  // pair_result_update_return
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

constexpr u32 PD_STEP_COUNT = 8;
constexpr u32 PD_ATTR_OWN = 2;
constexpr u32 PD_ATTR_PARTNER = 14;
constexpr u32 PD_ATTR_NEW_BEST = 5;

// The frame's areas touch without overlapping: seven name offsets take 14 bytes from 40, twelve
// positions take 24 bytes from 56 up to 80, and the text buffer has the 256 bytes from 80 to the
// end. A longer table needs the layout moved.
constexpr u32 PD_FRAME = 336;
constexpr u32 PD_NAME_OFFSETS_COPY = 40;
constexpr u32 PD_POSITIONS_COPY = 56;
constexpr u32 PD_BUFFER = 80;

// This reads the copy on the stack, so it is valid only after the drawing's first loop has filled
// it.
u32 position(u32 i) { return kit::sext16(psp_load_u16(reg(R_SP) + PD_POSITIONS_COPY + 2 * i)); }
u32 pd_buffer() { return reg(R_SP) + PD_BUFFER; }
// The partner is drawn in network play with a name whose first character is not 0.
bool partner_shown() { return network_play() && reg(R_S1) != 0 && psp_load_u16(reg(R_S1)) != 0; }

// A bar part: the counted points' share of the sum over the bar's inner width, truncated and
// then rounded half up; a sum of 0 gives NaN and so no part.
u32 bar_length(u32 counted) {
  const f32 sum = static_cast<f32>(kit::as_signed(kit::add(field(NOTICE_PANEL_STATE_OWN_POINTS), field(NOTICE_PANEL_STATE_PARTNER_POINTS))));
  // The inner width is the border's width less 2 on each side. With a width of 200, counted points
  // of 30 out of 40 give 0.75 * 196 = 147.
  const f32 v = static_cast<f32>(kit::as_signed(counted)) / sum * static_cast<f32>(kit::as_signed(kit::sub(position(10), 4)));
  const u32 t = kit::sext16(kit::trunc_w(v));
  return v - static_cast<f32>(kit::as_signed(kit::trunc_w(v))) >= 0.5f ? kit::add(t, 1) : t;
}

}  // namespace

// The sections that set another attribute return it to 0 when they finish, because the sections
// after them print without setting one.
#define PD_ATTR(N, a) KIT_CALL_NOADDR_WITH(N, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), a)

// 0x0887afb8 pair_result_draw: a0 = the NoticePanelState. s0 holds the record (in the closing
// block the name line's x), s2 the MenuContext and, in network play, s1 the partner's name.
constexpr kit::frame_layout PAIR_RESULT_DRAW_FRAME{
    PD_FRAME, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(pair_result_draw, inner(0x0887afec), inner(0x0887b0dc), inner(0x0887b12c),
            inner(0x0887b1c0), inner(0x0887b250), inner(0x0887b340), inner(0x0887b5a0),
            inner(0x0887b630), inner(0x0887b69c));
KIT_BODY(pair_result_draw) {
  KIT_BEGIN(pair_result_draw);
  KIT_FRAME_OPEN(PAIR_RESULT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = 6;  // pairs of halfwords
  reg(R_A1) = reg(R_SP) + PD_POSITIONS_COPY;
  reg(R_A2) = PD_POSITIONS;
  KIT_LABEL(0x0887afec);  // the position table copied to the frame
  // Six words carry the twelve halfwords, which position() then reads one by one.
  for (; reg(R_A0) != 0; reg(R_A0) = reg(R_A0) - 1, reg(R_A1) = reg(R_A1) + 4, reg(R_A2) = reg(R_A2) + 4) {
    psp_store_u32(reg(R_A1), psp_load_u32(reg(R_A2)));
  }
  reg(R_S2) = psp_load_u32(MENU_CONTEXT_PTR);
  psp_store_u8(reg(R_S2) + MENU_CONTEXT_DRAW_LAYER, NOTICE_DRAW_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, result_panels_draw);
  PD_ATTR(4, 0);
  KIT_CALL_NOADDR_WITH(5, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 16);
  // Outside network play s1 still holds the caller's value. That is why partner_shown tests
  // network_play before it looks at s1.
  if (network_play()) reg(R_S1) = partner_name();
  reg(R_V0) = psp_load_u16(reg(R_S0) + NOTICE_PANEL_STATE_STEP);
  // The step picks where the chain of sections is entered. Each section runs on into the next, so
  // entering at one leaves out those above it and draws all those below. Steps of 8 and more make
  // no jump and draw everything.
  if (reg(R_V0) < PD_STEP_COUNT) KIT_JUMP(psp_load_u32(PD_STEPS + 4 * reg(R_V0)));

  KIT_LABEL(0x0887b0dc);  // the prompt
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 28;
  reg(R_A2) = 240;
  reg(R_A3) = NOTICE_PROMPT_SPRITE;
  KIT_CALL_NOADDR(6, ui_sprite_draw);
  KIT_CALL_NOADDR_WITH(7, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), 48, 242);
  PAGE_NOXY_MESSAGE(8, PD_MSG_PROMPT, reg(R_A2));

  KIT_LABEL(0x0887b12c);  // the best total and the new-best line
  // The best is read anew on each draw, so the number changes once the record check has stored the
  // new total. The flag tested below has been set since the page was initialised.
  KIT_CALL_NOADDR_WITH(9, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 244, 178, PAGE_NUMBER_FORMAT, psp_load_u32(pair_best_at()));
  if (field16(NOTICE_PANEL_STATE_NEW_BEST) != 0) {
    PD_ATTR(10, PD_ATTR_NEW_BEST);
    KIT_CALL_NOADDR_WITH(11, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(PD_MSG_NEW_BEST));
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 194;
    KIT_CALL_NOADDR(12, text_draw_centered);
    PD_ATTR(13, 0);
  }

  KIT_LABEL(0x0887b1c0);  // the sum and the reward
  PAGE_RIGHT_MESSAGE(14, 244, 128, NOTICE_MSG_FINAL_REWARD);
  KIT_CALL_NOADDR_WITH(15, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 244, 128, PAGE_NUMBER_FORMAT, field(NOTICE_PANEL_STATE_TOTAL));
  PAGE_RIGHT_MESSAGE(16, 244, 144, MSG_TRANSFER_LEFT);
  KIT_CALL_NOADDR_WITH(17, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 244, 144, PAGE_NUMBER_FORMAT, field(NOTICE_PANEL_STATE_SHOWN));

  KIT_LABEL(0x0887b250);  // the points as numbers, the partner's right-aligned
  PD_ATTR(18, PD_ATTR_OWN);
  reg(R_A0) = pd_buffer();
  reg(R_A1) = PD_POINTS_FORMAT;
  reg(R_A2) = field(NOTICE_PANEL_STATE_OWN_POINTS);
  KIT_CALL_NOADDR(19, sprintf);
  // The own text must be printed before the partner's points are formatted, since both use the
  // same buffer.
  KIT_CALL_NOADDR_WITH(20, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), position(4), position(5), NOTICE_ONE_STRING_FORMAT, pd_buffer());
  if (partner_shown()) {
    PD_ATTR(21, PD_ATTR_PARTNER);
    reg(R_A0) = pd_buffer();
    reg(R_A1) = PD_POINTS_FORMAT;
    reg(R_A2) = field(NOTICE_PANEL_STATE_PARTNER_POINTS);
    KIT_CALL_NOADDR(22, sprintf);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = pd_buffer();
    KIT_CALL_NOADDR(23, text_measure_lines);
    // The right edge is position 6, and each measured column takes 8 units: three columns at 160
    // start at 136.
    KIT_CALL_NOADDR_WITH(24, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), kit::sub(position(6), kit::mul(8, reg(R_V0))), position(7), NOTICE_ONE_STRING_FORMAT, pd_buffer());
  }
  PD_ATTR(25, 0);

  KIT_LABEL(0x0887b340);  // the names and the bar
  PD_ATTR(26, PD_ATTR_OWN);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = position(0);
  reg(R_A2) = position(1);
  reg(R_A3) = game_state() + GAME_STATE_CHARACTER;
  KIT_CALL_NOADDR(27, text_put_wide_at);
  if (partner_shown()) {
    PD_ATTR(28, PD_ATTR_PARTNER);
    reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(29, wide_string_length);
    reg(R_A1) = kit::sub(position(2), kit::mul(8, reg(R_V0)));
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A2) = position(3);
    reg(R_A3) = reg(R_S1);
    KIT_CALL_NOADDR(30, text_put_wide_at);
  }
  PD_ATTR(31, 0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = position(8);
  reg(R_A2) = position(9);
  reg(R_A3) = position(10);
  reg(R_T0) = position(11);
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(32, ui_sprite_border_draw);
  // The bar follows the counted points while the divisor is the sum of the full points, so the
  // parts grow during the count-up and fill the inner width when it ends.
  reg(R_A3) = bar_length(field(NOTICE_PANEL_STATE_OWN_COUNTED));
  if (kit::as_signed(reg(R_A3)) >= 1) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = kit::add(position(8), 2);
    reg(R_A2) = kit::add(position(9), 2);
    reg(R_T0) = kit::sub(position(11), 4);
    reg(R_T1) = 255;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(33, ui_fill_rect);
  }
  reg(R_A3) = bar_length(field(NOTICE_PANEL_STATE_PARTNER_COUNTED));
  if (kit::as_signed(reg(R_A3)) >= 1) {
    // The partner's part is a rectangle of negative width that starts at the right inner edge and
    // grows leftwards. With the border at 180 and 200 wide it starts at 378, and a length of 49 is
    // passed as -49. The length is tested before it is negated, as no negative value would pass
    // that test.
    reg(R_A3) = kit::sext16(kit::neg(reg(R_A3)));
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = kit::sub(kit::add(position(8), position(10)), 2);
    reg(R_A2) = kit::add(position(9), 2);
    reg(R_T0) = kit::sub(position(11), 4);
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 255;
    KIT_CALL_NOADDR(34, ui_fill_rect);
  }

  KIT_LABEL(0x0887b5a0);  // the title and the quest's name
  PAGE_TITLE_AND_QUEST(35, reg(R_S0), pd_buffer(), position(4));

  KIT_LABEL(0x0887b630);  // the countdown
  PAGE_COUNTDOWN(36, reg(R_S0));
  reg(R_A0) = reg(R_SP) + PD_NAME_OFFSETS_COPY;
  reg(R_A1) = PD_NAME_OFFSETS;
  reg(R_V1) = 7;
  KIT_LABEL(0x0887b69c);  // the closing block: its copy loop, the name line, two labels, the counter
  do {
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));
    reg(R_A1) = reg(R_A1) + 2;
    reg(R_A0) = reg(R_A0) + 2;
    reg(R_V1) = reg(R_V1) - 1;
  } while (kit::as_signed(reg(R_V1)) >= 1);
  {
    const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
    // The language indexes the seven copied offsets, so it must lie between 0 and 6. From here s0
    // is the name's x and no longer the record, so nothing below may use field() or field16().
    reg(R_S0) = kit::add(kit::sext16(psp_load_u16(reg(R_SP) + PD_NAME_OFFSETS_COPY + 2 * language)), 244);
  }
  PAGE_RIGHT_MESSAGE(37, reg(R_S0), 15, NOTICE_MSG_NAME_LABEL);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = kit::sext16(reg(R_S0));
  reg(R_A2) = 15;
  reg(R_A3) = game_state() + GAME_STATE_CHARACTER;
  KIT_CALL_NOADDR(38, text_put_wide_at);
  PAGE_RIGHT_MESSAGE(39, 244, 178, PD_MSG_BEST);
  PAGE_RIGHT_MESSAGE(40, 244, 210, THIRD_FOOTER_LABEL_ID);
  KIT_CALL_NOADDR_WITH(41, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 244, 210, PAGE_NUMBER_FORMAT, psp_load_u32(game_state() + GAME_STATE_SECOND_BALANCE));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
