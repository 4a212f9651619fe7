// The player character's action set 0: its dispatcher, which runs one frame of the current
// action by the action number through the 128-word table in the overlay's data to one of the
// case entries, each of which calls its handler with or without a variant. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Only ra is saved in the frame, at +12, so either exit has just that one register to restore.
constexpr u32 SET0_FRAME = 16;
// The table holds 128 words, so the last usable number is 127, at byte offset 4 * 127 = 508.
constexpr u32 SET0_ACTION_COUNT = 128;

}  // namespace

// One case entry: a1 = its variant (or left as it arrived, for handlers that take none), the
// handler, then the return through 0x09a9b0d4.
#define SET0_ENTRY(E, N, F, SET_VARIANT) \
  KIT_LABEL(E);                          \
  SET_VARIANT;                           \
  KIT_CALL_NOADDR(N, F);                 \
  goto leave
// Expands to a statement inside the case entry, after its label, so a1 is set only once the table
// jump has landed there. It is set anew on every dispatch, and a handler therefore sees the same
// variant on each frame of its action.
#define VARIANT(n) reg(R_A1) = (n)
// An empty statement that fills the macro's slot. The handler then gets whatever a1 the dispatcher
// was called with, so only handlers that don't read a1 belong with it.
#define NO_VARIANT static_cast<void>(0)

// 0x09a9a8e0 player_action_set_dispatch: a0 = character. Jumps by the action number +665 through
// the table at 0x09c0c948; 128 and above take the default case 0x09a9b0c8, the return to the
// default action with blend frames 4. 0x09a9b0d4 reloads ra and 0x09a9b0d8 releases the frame.
constexpr kit::frame_layout PLAYER_ACTION_SET_DISPATCH_FRAME{SET0_FRAME, {{R_RA, 12}}};
// Lists the addresses inside the body where control can arrive. The 123 case entries lie 16 bytes
// apart, so entry N is at 0x09a9a914 + 16 * (N - 1): entry 123 is at 0x09a9b0b4. The last four
// belong to the default case and the exit; 0x09a9b0d4 is 8 past the call at 0x09a9b0cc, where a
// MIPS jal returns. An entry added or moved below has to be matched here.
KIT_ENTRIES(player_action_set_dispatch, inner(0x09a9a914), inner(0x09a9a924), inner(0x09a9a934),
            inner(0x09a9a944), inner(0x09a9a954), inner(0x09a9a964), inner(0x09a9a974), inner(0x09a9a984),
            inner(0x09a9a994), inner(0x09a9a9a4), inner(0x09a9a9b4), inner(0x09a9a9c4), inner(0x09a9a9d4),
            inner(0x09a9a9e4), inner(0x09a9a9f4), inner(0x09a9aa04), inner(0x09a9aa14), inner(0x09a9aa24),
            inner(0x09a9aa34), inner(0x09a9aa44), inner(0x09a9aa54), inner(0x09a9aa64), inner(0x09a9aa74),
            inner(0x09a9aa84), inner(0x09a9aa94), inner(0x09a9aaa4), inner(0x09a9aab4), inner(0x09a9aac4),
            inner(0x09a9aad4), inner(0x09a9aae4), inner(0x09a9aaf4), inner(0x09a9ab04), inner(0x09a9ab14),
            inner(0x09a9ab24), inner(0x09a9ab34), inner(0x09a9ab44), inner(0x09a9ab54), inner(0x09a9ab64),
            inner(0x09a9ab74), inner(0x09a9ab84), inner(0x09a9ab94), inner(0x09a9aba4), inner(0x09a9abb4),
            inner(0x09a9abc4), inner(0x09a9abd4), inner(0x09a9abe4), inner(0x09a9abf4), inner(0x09a9ac04),
            inner(0x09a9ac14), inner(0x09a9ac24), inner(0x09a9ac34), inner(0x09a9ac44), inner(0x09a9ac54),
            inner(0x09a9ac64), inner(0x09a9ac74), inner(0x09a9ac84), inner(0x09a9ac94), inner(0x09a9aca4),
            inner(0x09a9acb4), inner(0x09a9acc4), inner(0x09a9acd4), inner(0x09a9ace4), inner(0x09a9acf4),
            inner(0x09a9ad04), inner(0x09a9ad14), inner(0x09a9ad24), inner(0x09a9ad34), inner(0x09a9ad44),
            inner(0x09a9ad54), inner(0x09a9ad64), inner(0x09a9ad74), inner(0x09a9ad84), inner(0x09a9ad94),
            inner(0x09a9ada4), inner(0x09a9adb4), inner(0x09a9adc4), inner(0x09a9add4), inner(0x09a9ade4),
            inner(0x09a9adf4), inner(0x09a9ae04), inner(0x09a9ae14), inner(0x09a9ae24), inner(0x09a9ae34),
            inner(0x09a9ae44), inner(0x09a9ae54), inner(0x09a9ae64), inner(0x09a9ae74), inner(0x09a9ae84),
            inner(0x09a9ae94), inner(0x09a9aea4), inner(0x09a9aeb4), inner(0x09a9aec4), inner(0x09a9aed4),
            inner(0x09a9aee4), inner(0x09a9aef4), inner(0x09a9af04), inner(0x09a9af14), inner(0x09a9af24),
            inner(0x09a9af34), inner(0x09a9af44), inner(0x09a9af54), inner(0x09a9af64), inner(0x09a9af74),
            inner(0x09a9af84), inner(0x09a9af94), inner(0x09a9afa4), inner(0x09a9afb4), inner(0x09a9afc4),
            inner(0x09a9afd4), inner(0x09a9afe4), inner(0x09a9aff4), inner(0x09a9b004), inner(0x09a9b014),
            inner(0x09a9b024), inner(0x09a9b034), inner(0x09a9b044), inner(0x09a9b054), inner(0x09a9b064),
            inner(0x09a9b074), inner(0x09a9b084), inner(0x09a9b094), inner(0x09a9b0a4), inner(0x09a9b0b4),
            inner(0x09a9b0c4), inner(0x09a9b0c8), inner(0x09a9b0d4), inner(0x09a9b0d8));
// Nothing in the body writes a0, so the handler or the default call receives the character exactly
// as the dispatcher did. The table jump, the handler call and one of the two exits follow in that
// order.
KIT_BODY(player_action_set_dispatch) {
  KIT_BEGIN(player_action_set_dispatch);
  KIT_FRAME_OPEN(PLAYER_ACTION_SET_DISPATCH_FRAME);
  // The number is an unsigned byte, so this one comparison covers its whole range: 0 to 127 index
  // the table, and 128 to 255 fall through to the default case without a read beyond its end.
  if (psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER) < SET0_ACTION_COUNT) {
    // The table word is itself the address to go to: number 3 reads the word at offset 12 and
    // continues at the label with that address. Which number reaches which entry is thus settled
    // by the table's data and not by the order of the entries below.
    KIT_JUMP(psp_load_u32(SET0_ACTION_TABLE + 4 * psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER)));
  }
  // Numbers from 128 clear a1 on their way to the default case, as the entry of the table's
  // empty slots does.
  KIT_LABEL(0x09a9b0c4);
  // Runs for entry at 0x09a9b0c4 and for numbers from 128. A jump straight to 0x09a9b0c8 skips it
  // and hands its own a1 to the call.
  reg(R_A1) = 0;
  KIT_LABEL(0x09a9b0c8);
  // With a1 cleared above, the call becomes cx_object_update(character, 0, 4, 0). These two lines
  // belong to both ways into the default case and must stay below the second label.
  reg(R_A2) = 4;
  reg(R_A3) = 0;
  KIT_CALL(0x09a9b0cc, cx_object_update);
// The common exit of the default case and of every entry built with SET0_ENTRY. The call made
// before it has overwritten ra, so ra must come back from the frame before the frame is released.
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a9b0d8);
// Enters the exit past the reload of ra, so whoever jumps here must have reloaded it already;
// otherwise the return would go back to the point after the handler call.
release:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();

  // The first entry reloads ra itself and leaves through 0x09a9b0d8.
  KIT_LABEL(0x09a9a914);
  // Written out by hand because SET0_ENTRY ends at leave, which would reload ra a second time.
  // Here the reload must stay between the handler call and the jump to release.
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, action_default_idle);
  KIT_FRAME_RELOAD_RA();
  goto release;
  // From here on, the number after the address identifies the call within this body and has to be
  // unique. It is not taken from the action number, which reaches an entry only through the table.
  // The jump to leave that closes each entry keeps it from running into the next one.
  SET0_ENTRY(0x09a9a924, 2, action_short_motion_countdown, VARIANT(0));
  SET0_ENTRY(0x09a9a934, 3, action_item_use_wait, NO_VARIANT);
  // This handler serves nine entries, with variants 0 and 2 to 9; variant 1 is not passed from
  // here. The variants don't follow the order of the entries, so a new one has to be checked
  // against all nine.
  SET0_ENTRY(0x09a9a944, 4, action_short_motion_countdown, VARIANT(2));
  SET0_ENTRY(0x09a9a954, 5, action_idle_mode_motion, VARIANT(0));
  // Six entries share this handler with variants 0 to 5, and here the variants do rise with the
  // entries.
  SET0_ENTRY(0x09a9a964, 6, action_idle_mode_motion, VARIANT(1));
  SET0_ENTRY(0x09a9a974, 7, action_leap_and_land, VARIANT(0));
  SET0_ENTRY(0x09a9a984, 8, action_short_motion_countdown, VARIANT(8));
  SET0_ENTRY(0x09a9a994, 9, action_motion8_hold, VARIANT(0));
  SET0_ENTRY(0x09a9a9a4, 10, action_leap_and_land, VARIANT(1));
  SET0_ENTRY(0x09a9a9b4, 11, action_idle_mode_motion, VARIANT(2));
  // Variant 1 comes before variant 0 here, and variant 2 follows only at entry 110, so the pairs
  // can't be filled in by counting.
  SET0_ENTRY(0x09a9a9c4, 12, action_item_use, VARIANT(1));
  SET0_ENTRY(0x09a9a9d4, 13, action_motion28_to_action2, VARIANT(0));
  SET0_ENTRY(0x09a9a9e4, 14, action_motion28_to_action2, VARIANT(1));
  SET0_ENTRY(0x09a9a9f4, 15, action_item_use, VARIANT(0));
  SET0_ENTRY(0x09a9aa04, 16, action_idle_mode_motion, VARIANT(3));
  SET0_ENTRY(0x09a9aa14, 17, action_idle_mode_motion, VARIANT(4));
  SET0_ENTRY(0x09a9aa24, 18, action_hang_wait_input, VARIANT(0));
  SET0_ENTRY(0x09a9aa34, 19, action_short_motion_countdown, VARIANT(3));
  SET0_ENTRY(0x09a9aa44, 20, action_short_motion_countdown, VARIANT(4));
  SET0_ENTRY(0x09a9aa54, 21, action_item_apply_motion, VARIANT(1));
  SET0_ENTRY(0x09a9aa64, 22, action_jump_fall_land, VARIANT(0));
  SET0_ENTRY(0x09a9aa74, 23, action_motion26_move_or_idle, NO_VARIANT);
  SET0_ENTRY(0x09a9aa84, 24, action_idle_mode_motion, VARIANT(5));
  SET0_ENTRY(0x09a9aa94, 25, action_item_apply_motion, VARIANT(0));
  SET0_ENTRY(0x09a9aaa4, 26, action_motion7_then_24, NO_VARIANT);
  SET0_ENTRY(0x09a9aab4, 27, action_short_motion_countdown, VARIANT(5));
  SET0_ENTRY(0x09a9aac4, 28, action_hang_wait_input, VARIANT(1));
  // The four variants of this handler are spread out: 0 here, 3 at entry 37, 1 at entry 45 and 2
  // at entry 122.
  SET0_ENTRY(0x09a9aad4, 29, action_motion28_kind_follow, VARIANT(0));
  SET0_ENTRY(0x09a9aae4, 30, action_motion8_hold, VARIANT(1));
  SET0_ENTRY(0x09a9aaf4, 31, action_step_forward_55, NO_VARIANT);
  SET0_ENTRY(0x09a9ab04, 32, action_gauge_advance_fast, VARIANT(0));
  SET0_ENTRY(0x09a9ab14, 33, action_gauge_advance_slow, VARIANT(0));
  SET0_ENTRY(0x09a9ab24, 34, action_gauge_rest, NO_VARIANT);
  SET0_ENTRY(0x09a9ab34, 35, action_gauge_advance_slow, VARIANT(1));
  SET0_ENTRY(0x09a9ab44, 36, action_short_motion_countdown, VARIANT(6));
  SET0_ENTRY(0x09a9ab54, 37, action_motion28_kind_follow, VARIANT(3));
  SET0_ENTRY(0x09a9ab64, 38, action_motion19_camera, NO_VARIANT);
  SET0_ENTRY(0x09a9ab74, 39, action_motion34_35_enter, NO_VARIANT);
  // The hold handlers for motions 34 and 35 each return with variant 1 at entries 115 and 116, so
  // a change to either affects two entries.
  SET0_ENTRY(0x09a9ab84, 40, action_motion34_hold, VARIANT(0));
  SET0_ENTRY(0x09a9ab94, 41, action_motion35_hold, VARIANT(0));
  SET0_ENTRY(0x09a9aba4, 42, action_motion36_advance, NO_VARIANT);
  SET0_ENTRY(0x09a9abb4, 43, action_motion34_advance, NO_VARIANT);
  SET0_ENTRY(0x09a9abc4, 44, action_motion30_follow, NO_VARIANT);
  SET0_ENTRY(0x09a9abd4, 45, action_motion28_kind_follow, VARIANT(1));
  SET0_ENTRY(0x09a9abe4, 46, action_motion405_410, NO_VARIANT);
  SET0_ENTRY(0x09a9abf4, 47, action_item_use_410, NO_VARIANT);
  SET0_ENTRY(0x09a9ac04, 48, action_jump_fall_land, VARIANT(1));
  SET0_ENTRY(0x09a9ac14, 49, action_motion1012_kind_follow, VARIANT(0));
  SET0_ENTRY(0x09a9ac24, 50, action_motion1012_kind_follow, VARIANT(1));
  SET0_ENTRY(0x09a9ac34, 51, action_motion426_then_52, NO_VARIANT);
  SET0_ENTRY(0x09a9ac44, 52, action_motion427_loop_53, NO_VARIANT);
  SET0_ENTRY(0x09a9ac54, 53, action_turn_about_429, NO_VARIANT);
  SET0_ENTRY(0x09a9ac64, 54, action_motion414_lean, VARIANT(0));
  SET0_ENTRY(0x09a9ac74, 55, action_motion211_212_camera, NO_VARIANT);
  SET0_ENTRY(0x09a9ac84, 56, action_jump_fall_land, VARIANT(2));
  SET0_ENTRY(0x09a9ac94, 57, action_motion9_once, NO_VARIANT);
  SET0_ENTRY(0x09a9aca4, 58, action_motion18_once, NO_VARIANT);
  SET0_ENTRY(0x09a9acb4, 59, action_motion10_hold, NO_VARIANT);
  SET0_ENTRY(0x09a9acc4, 60, action_motion8_timed, NO_VARIANT);
  SET0_ENTRY(0x09a9acd4, 61, action_motion37_hold, NO_VARIANT);
  SET0_ENTRY(0x09a9ace4, 62, action_motion41_once, NO_VARIANT);
  SET0_ENTRY(0x09a9acf4, 63, action_motion42_turn, NO_VARIANT);
  SET0_ENTRY(0x09a9ad04, 64, action_forward_leap, NO_VARIANT);
  SET0_ENTRY(0x09a9ad14, 65, action_gauge_advance_slow, VARIANT(2));
  SET0_ENTRY(0x09a9ad24, 66, action_gauge_advance_fast, VARIANT(1));
  // Six entries use this handler, with variants 0, 3, 4, 5, 2 and 7 in the order of the list; 1
  // and 6 are not passed from here. The timed handler further down is a separate function with its
  // own variants 0 to 3.
  SET0_ENTRY(0x09a9ad34, 67, action_collect, VARIANT(0));
  SET0_ENTRY(0x09a9ad44, 68, action_motion414_item873, NO_VARIANT);
  SET0_ENTRY(0x09a9ad54, 69, action_short_motion_countdown, VARIANT(7));
  SET0_ENTRY(0x09a9ad64, 70, action_collect, VARIANT(3));
  // Variant 1 plays motion 802, and variant 0, two entries on, plays 801.
  SET0_ENTRY(0x09a9ad74, 71, action_motion801_802_once, VARIANT(1));
  SET0_ENTRY(0x09a9ad84, 72, action_motion800_camera, NO_VARIANT);
  SET0_ENTRY(0x09a9ad94, 73, action_motion801_802_once, VARIANT(0));
  SET0_ENTRY(0x09a9ada4, 74, action_motion1_wait60, VARIANT(1));
  SET0_ENTRY(0x09a9adb4, 75, action_motion805_spawn, NO_VARIANT);
  // Only variant 1 is passed, so this dispatcher reaches the handler's motion 806; its motion 804
  // needs variant 0.
  SET0_ENTRY(0x09a9adc4, 76, action_motion804_806_wait, VARIANT(1));
  SET0_ENTRY(0x09a9add4, 77, action_collect, VARIANT(4));
  SET0_ENTRY(0x09a9ade4, 78, action_collect, VARIANT(5));
  SET0_ENTRY(0x09a9adf4, 79, action_staged_hand_over, NO_VARIANT);
  // Variant 0 takes one of the item away at frame 120; variant 1, at entry 96, leaves the item
  // count alone and pushes a different UI entry.
  SET0_ENTRY(0x09a9ae04, 80, action_motion809_item_use, VARIANT(0));
  SET0_ENTRY(0x09a9ae14, 81, action_timed_release_grade, NO_VARIANT);
  SET0_ENTRY(0x09a9ae24, 82, action_motion415_world_timer, NO_VARIANT);
  SET0_ENTRY(0x09a9ae34, 83, action_idle_settle, VARIANT(0));
  SET0_ENTRY(0x09a9ae44, 84, action_motion406_416_speed, VARIANT(0));
  SET0_ENTRY(0x09a9ae54, 85, action_motion409_then_20, NO_VARIANT);
  SET0_ENTRY(0x09a9ae64, 86, action_motion406_416_speed, VARIANT(1));
  SET0_ENTRY(0x09a9ae74, 87, action_idle_hold60, NO_VARIANT);
  SET0_ENTRY(0x09a9ae84, 88, action_collect, VARIANT(2));
  SET0_ENTRY(0x09a9ae94, 89, action_collect_timed, VARIANT(0));
  SET0_ENTRY(0x09a9aea4, 90, action_motion420_424_loops, VARIANT(0));
  SET0_ENTRY(0x09a9aeb4, 91, action_item_use_roll, VARIANT(0));
  SET0_ENTRY(0x09a9aec4, 92, action_collect_timed, VARIANT(1));
  SET0_ENTRY(0x09a9aed4, 93, action_item_consume_gauge, NO_VARIANT);
  SET0_ENTRY(0x09a9aee4, 94, action_motion420_424_loops, VARIANT(1));
  SET0_ENTRY(0x09a9aef4, 95, action_item_use_roll, VARIANT(1));
  SET0_ENTRY(0x09a9af04, 96, action_motion809_item_use, VARIANT(1));
  // Variant 0 starts with motion 7 and goes on to 8 when that ends; variant 1, in the next entry,
  // starts with motion 8 at once. The handler looks at the variant on its first frame only.
  SET0_ENTRY(0x09a9af14, 97, action_aim_mode, VARIANT(0));
  SET0_ENTRY(0x09a9af24, 98, action_aim_mode, VARIANT(1));
  SET0_ENTRY(0x09a9af34, 99, player_ui_wait_action, NO_VARIANT);
  SET0_ENTRY(0x09a9af44, 100, action_idle_wait_response, NO_VARIANT);
  SET0_ENTRY(0x09a9af54, 101, action_motion61_ui_hold, NO_VARIANT);
  SET0_ENTRY(0x09a9af64, 102, action_motion640_ui_hold, NO_VARIANT);
  SET0_ENTRY(0x09a9af74, 103, action_motion1014_shift_follow, VARIANT(0));
  SET0_ENTRY(0x09a9af84, 104, action_motion1014_shift_follow, VARIANT(1));
  SET0_ENTRY(0x09a9af94, 105, action_motion1014_shift_follow, VARIANT(2));
  SET0_ENTRY(0x09a9afa4, 106, action_motion1014_shift_follow, VARIANT(3));
  SET0_ENTRY(0x09a9afb4, 107, action_motion432_to_112, NO_VARIANT);
  SET0_ENTRY(0x09a9afc4, 108, action_motion432_item_object, NO_VARIANT);
  SET0_ENTRY(0x09a9afd4, 109, action_item_effect_use, VARIANT(1));
  SET0_ENTRY(0x09a9afe4, 110, action_item_use, VARIANT(2));
  SET0_ENTRY(0x09a9aff4, 111, action_motion1_wait60, VARIANT(0));
  SET0_ENTRY(0x09a9b004, 112, action_short_motion_countdown, VARIANT(9));
  SET0_ENTRY(0x09a9b014, 113, action_item_effect_use, VARIANT(0));
  // The same handler as the first entry, with variant 1 in place of 0, but leaving through the
  // common exit.
  SET0_ENTRY(0x09a9b024, 114, action_default_idle, VARIANT(1));
  SET0_ENTRY(0x09a9b034, 115, action_motion34_hold, VARIANT(1));
  SET0_ENTRY(0x09a9b044, 116, action_motion35_hold, VARIANT(1));
  SET0_ENTRY(0x09a9b054, 117, action_collect_timed, VARIANT(2));
  SET0_ENTRY(0x09a9b064, 118, action_motion414_lean, VARIANT(1));
  SET0_ENTRY(0x09a9b074, 119, action_idle_settle, VARIANT(1));
  SET0_ENTRY(0x09a9b084, 120, action_collect, VARIANT(7));
  SET0_ENTRY(0x09a9b094, 121, action_collect_timed, VARIANT(3));
  SET0_ENTRY(0x09a9b0a4, 122, action_motion28_kind_follow, VARIANT(2));
  // The last entry also ends with the jump to leave, so control never runs off the end of the
  // body.
  SET0_ENTRY(0x09a9b0b4, 123, action_motion1_wait1800, NO_VARIANT);
  KIT_END();
}

}  // namespace game::game_task
