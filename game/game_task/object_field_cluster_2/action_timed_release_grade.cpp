// The set-0 timed-release action: motion 803 with a loop sound while a timer counts at 30 per
// second; every frame the timer is graded against a window set by the held item and two skills,
// and when the local player releases (or at 330) the grade decides the item traded for item 43,
// its sounds and notices, and the next action (75 or 77). Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "host/core/game_hooks.h"
#include "kit_gen/game_task.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/music_controller.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 HOLD_COUNTDOWN = 2;         // PLAYER_CHARACTER_TIMER_698, every frame
constexpr u32 MOTION_RELEASE = 803;
constexpr u32 PARAMETER_MASK = 63;        // the motion parameter: the low six bits of a draw
constexpr u32 SOUND_LOOP = 6377;
constexpr u32 FPS60_SLOT_RELEASE = 2;
constexpr s32 EARLY_FROM = 170;           // before the window: grade 1 from here, else 0
// Compared with >=, so a count of 330 already releases; at 30 counts per second that is 11
// seconds.
constexpr s32 RELEASE_AUTO = 330;
constexpr u32 EVENT_RELEASE = 0x4000;     // in PLAYER_CHARACTER_PAD_PRESSED
constexpr u32 SKILL_WIDE = 182;
constexpr u32 SKILL_NARROW = 183;
constexpr u32 SAVE_LIFT = 4;              // this save-list entry lifts the grade
constexpr u32 ITEM_PAID = 43;
// The suffix is the grade that earns the item, and the item numbers do not follow grade order: 49
// belongs to grade 4 and 50 to grade 3.
constexpr u32 ITEM_FOR_1 = 47, ITEM_FOR_2 = 48, ITEM_FOR_4 = 49, ITEM_FOR_3 = 50;
constexpr u32 ITEM_NARROW = 866;
constexpr u32 ITEM_MIDDLE = 151;

// The values are labels, not a ranking: 3 lies past the window, while 4 is a band inside the
// stretch that gives 2. Compare them for equality, not by size.
enum : u32 { GRADE_NONE = 0, GRADE_EARLY = 1, GRADE_GOOD = 2, GRADE_LATE = 3, GRADE_BEST = 4 };

// The window covers start up to, but not including, start + length. The inner band begins at the
// offset inner from start, not at a timer value, and inner 0 means there is no band.
struct Window {
  s32 start, length, inner, inner_length;
};

// The window by the held item, widened by skill 182 or else narrowed by skill 183.
Window window_for(u32 item, bool wide, bool narrow) {
  // Without a skill the windows are 260 to 269 for item 866, 260 to 275 for item 151 and 260 to
  // 279 for any other item. Only the last has an inner band, 268 to 271.
  Window w = item == ITEM_NARROW ? Window{260, 10, 0, 0} : item == ITEM_MIDDLE ? Window{260, 16, 0, 0} : Window{260, 20, 8, 4};
  // Skill 182 is tested first, so a character with both skills gets the wide window and no
  // halving.
  if (wide) {
    w.start = 256;
    // The start moves 4 earlier and the length grows by 8, so the end moves 4 later. Item 866 gets
    // 256 to 273 with band 264 to 265, item 151 gets 256 to 279 with band 267 to 268, and other
    // items get 256 to 283 with band 266 to 273.
    w.length = static_cast<s32>(kit::add(static_cast<u32>(w.length), 8));
    if (item == ITEM_NARROW) {
      w.inner = 8;
      w.inner_length = 2;
    } else if (item == ITEM_MIDDLE) {
      w.inner = 11;
      w.inner_length = 2;
    } else {
      w.inner = static_cast<s32>(kit::add(static_cast<u32>(w.inner), 2));
      w.inner_length = static_cast<s32>(kit::add(static_cast<u32>(w.inner_length), 4));
    }
  } else if (narrow) {
    // The start stays at 260 and the rest is halved: lengths 10, 16 and 20 become 5, 8 and 10. The
    // default band becomes offset 4, length 2, which is 264 to 265; the bands that were 0 stay 0.
    w.length /= 2;
    w.inner /= 2;
    w.inner_length /= 2;
  }
  return w;
}
// Both ends are exclusive. With the default window 260 + 20, count 279 is still good and 280 is
// late; with band 268 + 4, count 271 is best and 272 is good again.
u32 grade_of(s32 c, const Window& w) {
  const s32 end = static_cast<s32>(kit::add(static_cast<u32>(w.start), static_cast<u32>(w.length)));
  if (c >= end) return GRADE_LATE;
  if (c < w.start) return c < EARLY_FROM ? GRADE_NONE : GRADE_EARLY;
  if (w.inner == 0) return GRADE_GOOD;
  const s32 from = static_cast<s32>(kit::add(static_cast<u32>(w.start), static_cast<u32>(w.inner)));
  const s32 to = static_cast<s32>(kit::add(static_cast<u32>(from), static_cast<u32>(w.inner_length)));
  return c >= from && c < to ? GRADE_BEST : GRADE_GOOD;
}
// Late drops to early, which still leads to action 75 but earns item 47 instead of 50. Early
// becomes good, which also moves the next action from 75 to 77. Grades 0 and 4 pass through
// unchanged.
u32 lifted(u32 g) {
  if (g == GRADE_LATE) return GRADE_EARLY;
  if (g == GRADE_GOOD) return GRADE_BEST;
  if (g == GRADE_EARLY) return GRADE_GOOD;
  return g;
}
// The halfword is read as signed, so a stored 0xFFFF counts as -1 and grades as 0 rather than
// late.
s32 timer(u32 pc) { return kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_RELEASE_TIMER))); }

}  // namespace

// One item ITEM handed over with its notices; a result of 3 adds the full-pouch notice.
#define RELEASE_HAND_OVER(n, ITEM)                                                                                                                                                                                 \
  do {                                                                                                                                                                                                             \
    KIT_CALL_NOADDR_WITH(n##1, ::game::eboot::ui_item_give_notify, ::game::game_task::set0::menu_context(), kit::reg(R_S0), ITEM, kit::sext16(psp_load_u16(kit::reg(R_S0) + ::PLAYER_CHARACTER_UI_TICKET)), 0, 1); \
    if (kit::sext16(reg(R_V0)) == 3) KIT_CALL_NOADDR_WITH(n##2, ::game::eboot::ui_request_push, ::game::game_task::set0::menu_context(), 1, 3, ITEM);                                                              \
  } while (0)

// Grades 2 and 4: item 43 paid, the sounds first, then the notice and the hand-over.
#define RELEASE_WINDOW_GRADE(n, SOUND_EN, SOUND_OTHER, ITEM)                                                                                                                                                                             \
  do {                                                                                                                                                                                                                                   \
    KIT_CALL_NOADDR_WITH(n##1, ::game::eboot::item_give_local, kit::reg(R_S0), ITEM_PAID, 0xFFFFFFFF, 0);                                                                                                                                \
    KIT_CALL_NOADDR_WITH(n##2, ::game::eboot::area_music_duck, ::game::game_task::set0::sound_object(), ::game::game_task::set0::AREA_SOUND_KIND);                                                                                       \
    KIT_CALL_NOADDR_WITH(n##3, ::game::eboot::sound_obj_start, ::game::game_task::set0::sound_object(), psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE) == 0                               ? (SOUND_EN) : (SOUND_OTHER)); \
    KIT_CALL_NOADDR_WITH(n##4, ::game::eboot::ui_request_push, ::game::game_task::set0::menu_context(), 1, 9, ITEM);                                                                                                                     \
    RELEASE_HAND_OVER(n##5, (ITEM));                                                                                                                                                                                                     \
  } while (0)

// 0x09aa2490 action_timed_release_grade: a0 = character (a1 is not read). 16-byte frame: s0
// (the character) at +8, ra at +12.
KIT_BODY(action_timed_release_grade) {
  // Step 0 sets the action up and returns, so counting starts on the following tick. Each later
  // tick counts, grades and lifts for every character; only the local player goes on to the
  // release, which pays out and asks for the next action.
  KIT_BEGIN(action_timed_release_grade);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  SET0_CLAIM(1, R_S0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::random16, psp_load_u32(::WORK_AREA_PTR), 1);
    // The motion parameter comes straight from the draw still in v0, so no other call may come
    // between the two. A draw of 0x1F7 gives 55.
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_RELEASE, 4, reg(R_V0) & PARAMETER_MASK);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_RELEASE_TIMER, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_TINT_ROW, GRADE_NONE);
    // Another player's character stops here, so the loop sound and its flag are set only for the
    // local player.
    if (!pc_is_local(reg(R_S0))) KIT_FRAME_RETURN();
    KIT_CALL_NOADDR_WITH(5, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::sound_obj_start, ::game::game_task::set0::sound_object(), SOUND_LOOP);
      // The flag is ORed in to keep the other bits of the word: 0x1 becomes 0x101.
      psp_store_u32(set0::sound_object() + MUSIC_CONTROLLER_FLAGS, psp_load_u32(set0::sound_object() + MUSIC_CONTROLLER_FLAGS) | MUSIC_CONTROLLER_FLAG_KEEP_JINGLE);
    }
    KIT_FRAME_RETURN();
  }
  {
    // At 60 frames per second the timer advances on every other frame.
    u32 c = kit::add(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_RELEASE_TIMER)), 1);
    // The count was already raised, so the skipped frame takes the 1 back and stores the old value
    // again.
    if (fps60_enabled() && fps60_alternate(FPS60_SLOT_RELEASE) == 0) c = kit::sub(c, 1);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_RELEASE_TIMER, c);
  }
  KIT_CALL_NOADDR_WITH(7, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_WIDE);
  reg(R_V1) = 0;
  // v0 and v1 act as the wide and narrow flags for the window below. The second lookup overwrites
  // v0, so its answer is moved to v1 first and v0 is then cleared; otherwise owning skill 183
  // would read as wide.
  if (reg(R_V0) != 1) {
    KIT_CALL_NOADDR_WITH(8, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_NARROW);
    reg(R_V1) = reg(R_V0) == 1 ? 1 : 0;
    reg(R_V0) = 0;
  }
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_TINT_ROW,
               grade_of(timer(reg(R_S0)),
                        window_for(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE), reg(R_V0) == 1, reg(R_V1) == 1)));
  KIT_CALL_NOADDR_WITH(9, eboot::player_save_list_contains, kit::reg(R_S0), SAVE_LIFT);
  // The lift does not build up over frames, because the grade is computed afresh from the timer
  // just before. At count 200 it goes from 1 to 2 on each tick.
  if (reg(R_V0) != 0) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_TINT_ROW, lifted(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_TINT_ROW)));
  if (!pc_is_local(reg(R_S0))) KIT_FRAME_RETURN();
  // The action goes on only while the button event is absent and the timer is below 330; either
  // one alone releases.
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & EVENT_RELEASE) == 0 && timer(reg(R_S0)) < RELEASE_AUTO) {
    KIT_FRAME_RETURN();
  }
  // This call form passes no arguments itself, so a0 is loaded by hand. It comes before the mode
  // rule, so the jingle is ended even when nothing is paid out.
  reg(R_A0) = set0::sound_object();
  KIT_CALL_NOADDR(10, eboot::area_music_jingle_end);
  KIT_CALL_NOADDR_WITH(11, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
  // A nonzero answer skips the items, sounds and notices, but the change of action below still
  // happens.
  if (reg(R_V0) == 0) {
    const u32 grade = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_TINT_ROW);
    // Too early a release shows a notice only; item 43 is not paid.
    if (grade == GRADE_NONE) {
      KIT_CALL_NOADDR_WITH(12, ::game::eboot::ui_request_push, ::game::game_task::set0::menu_context(), 0, 11, 0);
    } else if (grade == GRADE_EARLY) {
      KIT_CALL_NOADDR_WITH(13, ::game::eboot::item_give_local, kit::reg(R_S0), ITEM_PAID, 0xFFFFFFFF, 0);
      KIT_CALL_NOADDR_WITH(14, ::game::eboot::ui_request_push, ::game::game_task::set0::menu_context(), 1, 9, ITEM_FOR_1);
      KIT_CALL_NOADDR_WITH(15, ::game::eboot::area_music_duck, ::game::game_task::set0::sound_object(), ::game::game_task::set0::AREA_SOUND_KIND);
      KIT_CALL_NOADDR_WITH(16, ::game::eboot::sound_obj_start, ::game::game_task::set0::sound_object(), 6388);
      // The macro pastes digits onto its number, so 17 yields calls 171 and 172, and 18 below
      // yields 181 to 184, then 1851 and 1852. Keep the numbers distinct when adding a call.
      RELEASE_HAND_OVER(17, ITEM_FOR_1);
    } else if (grade == GRADE_GOOD) {
      RELEASE_WINDOW_GRADE(18, 6389, 6654, ITEM_FOR_2);
    } else if (grade == GRADE_BEST) {
      RELEASE_WINDOW_GRADE(19, 6387, 6655, ITEM_FOR_4);
    } else if (grade == GRADE_LATE) {
      // Late pays item 43 like the early grade but pushes notice 10 instead of 9. In both, the
      // notice goes before the sound, unlike grades 2 and 4.
      KIT_CALL_NOADDR_WITH(20, ::game::eboot::item_give_local, kit::reg(R_S0), ITEM_PAID, 0xFFFFFFFF, 0);
      KIT_CALL_NOADDR_WITH(21, ::game::eboot::ui_request_push, ::game::game_task::set0::menu_context(), 1, 10, ITEM_FOR_3);
      KIT_CALL_NOADDR_WITH(22, ::game::eboot::area_music_duck, ::game::game_task::set0::sound_object(), ::game::game_task::set0::AREA_SOUND_KIND);
      KIT_CALL_NOADDR_WITH(23, ::game::eboot::sound_obj_start, ::game::game_task::set0::sound_object(), 6378);
      RELEASE_HAND_OVER(24, ITEM_FOR_3);
    }
  }
  {
    // The grade is read again because this part also runs when the mode rule skipped the payout.
    // Grades 2 and 4 lead to action 77; 0, 1 and 3 lead to 75.
    const u32 grade = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_TINT_ROW);
    KIT_CALL_NOADDR_WITH(25, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, grade == GRADE_GOOD || grade == GRADE_BEST ? 77 : 75, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
