// One frame of the lobby menu window: opening it with its snapshots, the list of modes and
// each mode's entry, the variant list, the visitor picker, the mode handler's step and closing,
// then the window's drawing; and the dispatch of a mode handler. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// The step entries and the mode entries, six words each, in this overlay's data.
constexpr u32 STEPS = 6;
// Serves both as the cursor's row count and as the bound for the jump through MODE_ENTRIES, so the
// two stay in step.
constexpr u32 MODES = 6;
// Rows and first visitor of each picker page.
constexpr u32 PICKER_PAGES = 3;
// The variant lists' definitions in the lobby's data, for the window's drawing.
// The unlock bit that offers a third scene option.
constexpr u32 THIRD_SCENE_UNLOCK = 0x2000000;
constexpr u32 BUTTON_CROSS = 0x4000;
constexpr u32 BUTTON_CIRCLE = 0x2000;
constexpr u32 SOUND_ACCEPT = 0;
constexpr u32 SOUND_BACK = 3;
constexpr u32 SOUND_REFUSED = 7;
constexpr u32 STEP_MODES = 1;
constexpr u32 STEP_VARIANTS = 2;
constexpr u32 STEP_PICKER = 3;
constexpr u32 STEP_HANDLER = 4;
// Set by circle in the mode list or by choosing a scene option. That frame still returns 2 but
// draws nothing; the next one returns 0.
constexpr u32 STEP_CLOSING = 5;
constexpr u32 MODE_SETTINGS = 0;
constexpr u32 MODE_SHOP = 1;
constexpr u32 MODE_VISITOR_LIST = 2;
constexpr u32 MODE_SCENE = 3;
constexpr u32 MODE_JOIN = 4;
constexpr u32 MODE_WIRELESS = 5;
// Marks an empty move source, move target or help line.
constexpr u32 NONE = 0xFF;
// Bits 0x01, 0x04 and 0x08. Bit 0x01 is the one lobby_menu_draw tests to leave out the mode window
// while a list is up.
constexpr u32 LIST_FLAGS = 13;
constexpr u32 VISITORS_SNAPPED = 3;
// The first three bytes mirror the visitors' settings; bytes 3..12 are cleared.
constexpr u32 MIRROR_BYTES = 13;
// The handler's results: stay, done, back.
constexpr u32 HANDLER_DONE = 0;
constexpr u32 HANDLER_BACK = 3;

// The LobbyMenuRecord in s1.
u32 menu(u32 field) { return reg(R_S1) + field; }
u32 menu_u8(u32 field) { return psp_load_u8(menu(field)); }
// Stores the low byte only. Like the two readers above, it depends on s1 already holding the
// record.
void menu_set(u32 field, u32 value) { psp_store_u8(menu(field), value & 0xFF); }

}  // namespace

// 0x09c1fdf0 lobby_menu_frame: a0 the LobbyMenuRecord; v0 = 2 while the window stays, 0 on the
// frame it closes. Reads the pad once, runs the step through the step entries and draws the
// window unless the step is 5. Every step is an inner entry that runs in this 32-byte frame
// (s0 the result +12, s1 the record +16, s2 +20, s3 the buttons +24, ra +28) and leaves
// through the tail 0x09c20850 / 0x09c20854.
constexpr kit::frame_layout LOBBY_MENU_FRAME_FRAME{32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
// These addresses match the KIT_LABELs of the body one for one; the step and mode jumps take their
// targets from tables in data.
KIT_ENTRIES(lobby_menu_frame, inner(0x09c1fe4c), inner(0x09c1fe84), inner(0x09c2000c),
            inner(0x09c20038), inner(0x09c2009c), inner(0x09c200b0), inner(0x09c200dc),
            inner(0x09c2016c), inner(0x09c2019c), inner(0x09c20218), inner(0x09c20248),
            inner(0x09c20278), inner(0x09c202c0), inner(0x09c20320), inner(0x09c20334),
            inner(0x09c2035c), inner(0x09c203bc), inner(0x09c205b8), inner(0x09c20804),
            inner(0x09c2084c), inner(0x09c20850), inner(0x09c20854));
// A state machine kept in the record's step byte: 0 opens, 1 lists the modes, 2 lists a mode's
// variants, 3 picks a visitor, 4 runs the handler and 5 closes. One step runs per call, and a
// change of step takes its input on the next frame. s0 holds the result until the tail, s3 the
// buttons for every test in the frame.
KIT_BODY(lobby_menu_frame) {
  KIT_BEGIN(lobby_menu_frame);
  KIT_FRAME_OPEN(LOBBY_MENU_FRAME_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = 2;
  reg(R_A0) = roster_game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S3) = reg(R_V0) & 0xFFFF;
  reg(R_V1) = menu_u8(LOBBY_MENU_RECORD_STEP);
  // A step past 5 skips the jump; the frame then just draws the window and returns 2.
  if (reg(R_V1) < STEPS) KIT_JUMP(psp_load_u32(kit::add(LOBBY_MENU_FRAME_STEP_ENTRIES, kit::sll(reg(R_V1), 2))));
  goto tail;

  // Step 0: the window opens, visitors 0..2 and the settings are snapped.
  KIT_LABEL(0x09c1fe4c);
  // The step moves on at once, so the tail draws the window in this same frame, while the mode
  // list first takes input in the next one.
  menu_set(LOBBY_MENU_RECORD_STEP, STEP_MODES);
  menu_set(LOBBY_MENU_RECORD_MODE, 0);
  menu_set(LOBBY_MENU_RECORD_MOVE_SOURCE, NONE);
  menu_set(LOBBY_MENU_RECORD_HELP_LINE, NONE);
  menu_set(LOBBY_MENU_RECORD_SPECIAL_SALE, 0);
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x09c1fe84);
    roster_record_copy_fields(menu(LOBBY_MENU_RECORD_VISITOR_SNAPSHOT + ROSTER_RECORD_SIZE * reg(R_S2)), roster_visitor(reg(R_S2)));
    // The two loops below share this byte offset: the first runs up to the identity field and the
    // second goes on from there to the record's end. Both stop on equality while moving by 2, so
    // each span has to be even.
    reg(R_A1) = ROSTER_RECORD_NAME;
    for (;;) {
      KIT_LABEL(0x09c2000c);
      roster_record_copy_bytes(menu(ROSTER_RECORD_SIZE * reg(R_S2)), roster_visitor(reg(R_S2)), reg(R_A1), reg(R_A1) + 2);
      reg(R_A1) = kit::add(reg(R_A1), 2);
      if (reg(R_A1) == ROSTER_RECORD_IDENTITY) break;
    }
    for (;;) {
      KIT_LABEL(0x09c20038);
      roster_record_copy_bytes(menu(ROSTER_RECORD_SIZE * reg(R_S2)), roster_visitor(reg(R_S2)), reg(R_A1), reg(R_A1) + 2);
      reg(R_A1) = kit::add(reg(R_A1), 2);
      if (reg(R_A1) == ROSTER_RECORD_SIZE) break;
    }
    // The visitor's mark is read once and stored twice, so snapshot and mirror start out equal.
    reg(R_V1) = psp_load_u8(roster_game_state() + GAME_STATE_RECORD_MARKS + reg(R_S2));
    menu_set(LOBBY_MENU_RECORD_SETTING_SNAPSHOT + reg(R_S2), reg(R_V1));
    menu_set(LOBBY_MENU_RECORD_SETTING_MIRROR + reg(R_S2), reg(R_V1));
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (reg(R_S2) == VISITORS_SNAPPED) break;
  }
  KIT_LABEL(0x09c2009c);
  for (u32 k = VISITORS_SNAPPED; k < MIRROR_BYTES; ++k) menu_set(LOBBY_MENU_RECORD_SETTING_MIRROR + k, 0);
  KIT_LABEL(0x09c200b0);
  menu_set(LOBBY_MENU_RECORD_SCENE_SNAPSHOT, psp_load_u8(roster_game_state() + GAME_STATE_LOOK_VARIANT));
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_RANK_SOURCE, 1);
  goto tail;

  // Step 1: the list of modes.
  KIT_LABEL(0x09c200dc);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  // Passes the address of the mode byte, not its value, so the call can work on the cursor in
  // place. A result of 1 skips cross and circle for this frame and only refreshes the help line.
  reg(R_A1) = menu(LOBBY_MENU_RECORD_MODE);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = MODES;
  KIT_CALL_NOADDR(2, eboot::menu_cursor_input);
  if ((reg(R_V0) & 0xFF) == 1) goto help;
  if ((reg(R_S3) & BUTTON_CROSS) == 0) goto cancel;
  // Checked before anything is written, so a refused press leaves the record as it was.
  KIT_CALL_NOADDR(3, visitor_storage_status);
  if (reg(R_V0) == 0) goto refused;
  menu_set(LOBBY_MENU_RECORD_SUB_STATE, 0);
  menu_set(LOBBY_MENU_RECORD_ROW, 0);
  menu_set(LOBBY_MENU_RECORD_PAGE, 0);
  menu_set(LOBBY_MENU_RECORD_VARIANT, 0);
  // Every variant starts out enabled; the mode entries below only have to clear the ones they
  // refuse.
  for (u32 v = 0; v < 3; ++v) menu_set(LOBBY_MENU_RECORD_VARIANT_ENABLED + v, 1);
  reg(R_V1) = menu_u8(LOBBY_MENU_RECORD_MODE);
  if (reg(R_V1) < MODES) KIT_JUMP(psp_load_u32(kit::add(MODE_ENTRIES, kit::sll(reg(R_V1), 2))));
  goto tail;

  KIT_LABEL(0x09c2016c);  // mode 2, the visitor list
  // This entry, like those of the scene, shop and join modes, only prepares the variant list; step
  // 2 reads the count and the enabled bytes from the next frame on.
  menu_set(LOBBY_MENU_RECORD_VARIANT_COUNT, 2);
  psp_store_u32(menu(LOBBY_MENU_RECORD_VARIANT_LIST), VARIANTS_VISITOR_LIST);
  menu_set(LOBBY_MENU_RECORD_STEP, STEP_VARIANTS);
  KIT_CALL_NOADDR_WITH(4, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACCEPT);
  goto tail;

  KIT_LABEL(0x09c2019c);  // mode 3, the scene option: the current option is refused
  menu_set(LOBBY_MENU_RECORD_STEP, STEP_VARIANTS);
  menu_set(LOBBY_MENU_RECORD_VARIANT_COUNT, (psp_load_u32(roster_game_state() + GAME_STATE_SAVE_FLAG_LAST) & THIRD_SCENE_UNLOCK) != 0 ? 3 : 2);
  psp_store_u32(menu(LOBBY_MENU_RECORD_VARIANT_LIST), VARIANTS_SCENE);
  menu_set(LOBBY_MENU_RECORD_HELP_LINE, 7);
  // Clears the enabled byte of the option in use. With option 1 set, the second variant is refused
  // on cross while the others stay open.
  menu_set(kit::add(LOBBY_MENU_RECORD_VARIANT_ENABLED, psp_load_u8(roster_game_state() + GAME_STATE_LOOK_VARIANT)), 0);
  KIT_CALL_NOADDR_WITH(5, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACCEPT);
  goto tail;

  KIT_LABEL(0x09c20218);  // mode 0, the visitor settings: the picker
  // The settings have no variants, so this mode goes straight from the mode list to the picker.
  menu_set(LOBBY_MENU_RECORD_STEP, STEP_PICKER);
  menu_set(LOBBY_MENU_RECORD_HELP_LINE, 35);
  menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, LIST_FLAGS);
  KIT_CALL_NOADDR_WITH(6, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACCEPT);
  goto tail;

  KIT_LABEL(0x09c20248);  // mode 1, the shop
  menu_set(LOBBY_MENU_RECORD_VARIANT_COUNT, 2);
  psp_store_u32(menu(LOBBY_MENU_RECORD_VARIANT_LIST), VARIANTS_SHOP);
  menu_set(LOBBY_MENU_RECORD_STEP, STEP_VARIANTS);
  KIT_CALL_NOADDR_WITH(7, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACCEPT);
  goto tail;

  KIT_LABEL(0x09c20278);  // mode 4, the join: its first variant needs a free roster slot
  menu_set(LOBBY_MENU_RECORD_VARIANT_COUNT, 2);
  psp_store_u32(menu(LOBBY_MENU_RECORD_VARIANT_LIST), VARIANTS_JOIN);
  menu_set(LOBBY_MENU_RECORD_STEP, STEP_VARIANTS);
  KIT_CALL_NOADDR_WITH(8, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACCEPT);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(9, roster_has_free_slot);
  // Without a free slot only variant 0 is closed, so the list still opens and the second variant
  // can be chosen.
  if ((reg(R_V0) & 0xFF) == 0) menu_set(LOBBY_MENU_RECORD_VARIANT_ENABLED, 0);
  goto tail;

  KIT_LABEL(0x09c202c0);  // mode 5, the wireless exchange: only with visitors in both parts
  KIT_CALL_NOADDR(10, visitor_storage_status);
  // Status 1 passed the earlier check for 0 but is not enough here, and falls through to the
  // refusal with the step unchanged.
  if (reg(R_V0) == 2) {
    menu_set(LOBBY_MENU_RECORD_STEP, STEP_PICKER);
    menu_set(LOBBY_MENU_RECORD_HELP_LINE, 32);
    // Adds the list bits to the flags already set, where the settings mode overwrites them.
    menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, menu_u8(LOBBY_MENU_RECORD_DISPLAY_FLAGS) | LIST_FLAGS);
    KIT_CALL_NOADDR_WITH(11, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACCEPT);
    goto tail;
  }
// Reached from cross with storage status 0 and from the wireless entry above.
refused:
  KIT_LABEL(0x09c20320);
  KIT_CALL_NOADDR_WITH(12, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_REFUSED);
  goto tail;

// Without circle this falls through into the help update, so the help line is set again on idle
// frames too.
cancel:
  KIT_LABEL(0x09c20334);
  if ((reg(R_S3) & BUTTON_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(13, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_BACK);
    menu_set(LOBBY_MENU_RECORD_STEP, STEP_CLOSING);
    goto tail;
  }
help:
  KIT_LABEL(0x09c2035c);
  menu_set(LOBBY_MENU_RECORD_HELP_LINE, menu_u8(LOBBY_MENU_RECORD_MODE));
  KIT_CALL_NOADDR(14, visitor_storage_status);
  if (menu_u8(LOBBY_MENU_RECORD_MODE) == MODE_WIRELESS) {
    if (reg(R_V0) == 0) menu_set(LOBBY_MENU_RECORD_HELP_LINE, 19);
    if (reg(R_V0) == 1) menu_set(LOBBY_MENU_RECORD_HELP_LINE, 20);
  } else if (reg(R_V0) == 0) {
    menu_set(LOBBY_MENU_RECORD_HELP_LINE, 33);
  }
  goto tail;

  // Step 2: the variant list.
  KIT_LABEL(0x09c203bc);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = menu(LOBBY_MENU_RECORD_VARIANT);
  reg(R_A2) = reg(R_S3);
  // The count was set by the mode's entry: 2, or 3 for the scene option when its unlock bit is on.
  reg(R_A3) = menu_u8(LOBBY_MENU_RECORD_VARIANT_COUNT);
  KIT_CALL_NOADDR(15, eboot::menu_cursor_input);
  if ((reg(R_V0) & 0xFF) == 1) goto variant_help;
  if ((reg(R_S3) & BUTTON_CROSS) != 0) {
    // A closed variant only plays the refusal; the cursor, step and help line stay as they are.
    if (menu_u8(kit::add(LOBBY_MENU_RECORD_VARIANT_ENABLED, menu_u8(LOBBY_MENU_RECORD_VARIANT))) == 0) {
      KIT_CALL_NOADDR_WITH(16, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_REFUSED);
      goto tail;
    }
    // Clears the cursors left from an earlier choice before the step changes, so the picker or
    // handler starts at the first row of the first page.
    menu_set(LOBBY_MENU_RECORD_ROW, 0);
    menu_set(LOBBY_MENU_RECORD_CURSOR, 0);
    menu_set(LOBBY_MENU_RECORD_PAGE, 0);
    menu_set(LOBBY_MENU_RECORD_SECOND_ROW, 0);
    menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, LIST_FLAGS);
    reg(R_V1) = menu_u8(LOBBY_MENU_RECORD_MODE);
    if (reg(R_V1) == MODE_JOIN) {
      menu_set(LOBBY_MENU_RECORD_STEP, STEP_PICKER);
      menu_set(LOBBY_MENU_RECORD_HELP_LINE, menu_u8(LOBBY_MENU_RECORD_VARIANT) == 1 ? 39 : 38);
    } else if (reg(R_V1) == MODE_VISITOR_LIST) {
      // The visitor list has no picker step. Both of its variants go on to the handler, and the
      // second one first empties the move source and target.
      if (menu_u8(LOBBY_MENU_RECORD_VARIANT) == 0) {
        menu_set(LOBBY_MENU_RECORD_HELP_LINE, 6);
      } else {
        menu_set(LOBBY_MENU_RECORD_MOVE_SOURCE, NONE);
        menu_set(LOBBY_MENU_RECORD_MOVE_TARGET, NONE);
        menu_set(LOBBY_MENU_RECORD_HELP_LINE, 14);
      }
      menu_set(LOBBY_MENU_RECORD_SECOND_ROW, 0);
      menu_set(LOBBY_MENU_RECORD_STEP, STEP_HANDLER);
    } else if (reg(R_V1) == MODE_SCENE) {
      // The scene option has no handler: the choice is written to the game state here and the
      // window closes.
      psp_store_u8(roster_game_state() + GAME_STATE_LOOK_VARIANT, menu_u8(LOBBY_MENU_RECORD_VARIANT));
      menu_set(LOBBY_MENU_RECORD_STEP, STEP_CLOSING);
    } else if (reg(R_V1) == MODE_SHOP) {
      menu_set(LOBBY_MENU_RECORD_STEP, STEP_PICKER);
      menu_set(LOBBY_MENU_RECORD_HELP_LINE, menu_u8(LOBBY_MENU_RECORD_VARIANT) == 0 ? 36 : 37);
    }
    KIT_CALL_NOADDR_WITH(17, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACCEPT);
    goto tail;
  }
  if ((reg(R_S3) & BUTTON_CIRCLE) != 0) {
    menu_set(LOBBY_MENU_RECORD_STEP, STEP_MODES);
    // Clearing the flags also clears bit 0x01, so the mode window is drawn again.
    menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0);
    KIT_CALL_NOADDR_WITH(18, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_BACK);
    goto tail;
  }
variant_help:
  reg(R_V1) = menu_u8(LOBBY_MENU_RECORD_MODE);
  reg(R_V0) = menu_u8(LOBBY_MENU_RECORD_VARIANT);
  if (reg(R_V1) == MODE_SHOP) {
    menu_set(LOBBY_MENU_RECORD_HELP_LINE, kit::add(9, reg(R_V0)));
  } else if (reg(R_V1) == MODE_VISITOR_LIST) {
    menu_set(LOBBY_MENU_RECORD_HELP_LINE, kit::add(12, reg(R_V0)));
  } else if (reg(R_V1) == MODE_JOIN) {
    menu_set(LOBBY_MENU_RECORD_HELP_LINE,
             reg(R_V0) == 0 && menu_u8(LOBBY_MENU_RECORD_VARIANT_ENABLED) == 0 ? 18 : kit::add(16, reg(R_V0)));
  }
  goto tail;

  // Step 3: the visitor picker.
  KIT_LABEL(0x09c205b8);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = menu(LOBBY_MENU_RECORD_ROW);
  reg(R_A2) = reg(R_S3);
  // The number of rows depends on the page, so it is looked up anew each frame.
  reg(R_A3) = psp_load_u8(kit::add(PICKER_ROWS, menu_u8(LOBBY_MENU_RECORD_PAGE)));
  KIT_CALL_NOADDR(19, eboot::menu_cursor_input);
  if ((reg(R_V0) & 0xFF) == 1) goto tail;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = menu(LOBBY_MENU_RECORD_PAGE);
  reg(R_A2) = reg(R_S3);
  // The settings can only pick from the first page; the other modes can turn through three.
  reg(R_A3) = menu_u8(LOBBY_MENU_RECORD_MODE) == MODE_SETTINGS ? 1 : PICKER_PAGES;
  KIT_CALL_NOADDR(20, eboot::menu_cursor_input_lr);
  if ((reg(R_V0) & 0xFF) == 1) {
    // A new page starts at its first row, so a row from a longer page cannot carry over into a
    // shorter one.
    menu_set(LOBBY_MENU_RECORD_ROW, 0);
    goto tail;
  }
  if ((reg(R_S3) & BUTTON_CROSS) != 0) {
    // The page's first visitor plus the row gives the index: a first of 8 and row 1 pick visitor
    // 9.
    reg(R_V1) = roster_visitor(kit::add(psp_load_u8(kit::add(PICKER_FIRST, menu_u8(LOBBY_MENU_RECORD_PAGE))),
                                        menu_u8(LOBBY_MENU_RECORD_ROW)));
    // Stored before the checks below, so it also changes on a refused press; the step then stays
    // at the picker.
    psp_store_u32(menu(LOBBY_MENU_RECORD_SERVED_VISITOR), reg(R_V1));
    // A record with state 0 is refused in every mode. The shop's second variant also needs
    // something owned: the two words are joined with OR, so a single set bit in either is enough.
    if (psp_load_u8(reg(R_V1) + ROSTER_RECORD_STATE) == 0 ||
        (menu_u8(LOBBY_MENU_RECORD_MODE) == MODE_SHOP && menu_u8(LOBBY_MENU_RECORD_VARIANT) != 0 &&
         (psp_load_u32(reg(R_V1) + ROSTER_RECORD_OWNED_ITEMS) | psp_load_u32(reg(R_V1) + ROSTER_RECORD_OWNED_ITEMS + 4)) == 0)) {
      KIT_CALL_NOADDR_WITH(21, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_REFUSED);
      goto tail;
    }
    menu_set(LOBBY_MENU_RECORD_CURSOR, 0);
    menu_set(LOBBY_MENU_RECORD_STEP, STEP_HANDLER);
    menu_set(LOBBY_MENU_RECORD_SUB_STATE, 0);
    KIT_CALL_NOADDR_WITH(22, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACCEPT);
    if (menu_u8(LOBBY_MENU_RECORD_MODE) == MODE_SHOP) {
      // Adds a bit to the list flags, turning 13 into 45, so the mode window stays hidden.
      menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, menu_u8(LOBBY_MENU_RECORD_DISPLAY_FLAGS) | 0x20);
      menu_set(LOBBY_MENU_RECORD_HELP_LINE, NONE);
    } else if (menu_u8(LOBBY_MENU_RECORD_MODE) == MODE_WIRELESS) {
      // Replaces the picker's flags and keeps only the bit that hides the mode window.
      menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 1);
      menu_set(LOBBY_MENU_RECORD_HELP_LINE, NONE);
      menu_set(LOBBY_MENU_RECORD_WIRELESS_MESSAGE, 0);
      menu_set(LOBBY_MENU_RECORD_WIRELESS_BITS, 20);
      menu_set(LOBBY_MENU_RECORD_YES_NO, 1);
      psp_store_u8(roster_game_state() + GAME_STATE_RESUMED, 0);
    }
    goto tail;
  }
  if ((reg(R_S3) & BUTTON_CIRCLE) != 0) {
    // With bit 0x01 gone the mode window comes back. Shop and join return to their variant list,
    // wireless and settings to the mode list, since those two came from there.
    menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0);
    reg(R_V1) = menu_u8(LOBBY_MENU_RECORD_MODE);
    if (reg(R_V1) == MODE_JOIN) {
      menu_set(LOBBY_MENU_RECORD_STEP, STEP_VARIANTS);
      // The same line the variant list would show for this variant, set here because that step's
      // own update only runs on the next frame.
      menu_set(LOBBY_MENU_RECORD_HELP_LINE, kit::add(16, menu_u8(LOBBY_MENU_RECORD_VARIANT)));
    } else if (reg(R_V1) == MODE_SHOP) {
      menu_set(LOBBY_MENU_RECORD_STEP, STEP_VARIANTS);
      menu_set(LOBBY_MENU_RECORD_HELP_LINE, kit::add(9, menu_u8(LOBBY_MENU_RECORD_VARIANT)));
    } else if (reg(R_V1) == MODE_WIRELESS) {
      menu_set(LOBBY_MENU_RECORD_STEP, STEP_MODES);
      menu_set(LOBBY_MENU_RECORD_HELP_LINE, 5);
    } else if (reg(R_V1) == MODE_SETTINGS) {
      menu_set(LOBBY_MENU_RECORD_STEP, STEP_MODES);
      menu_set(LOBBY_MENU_RECORD_HELP_LINE, 0);
    }
    KIT_CALL_NOADDR_WITH(23, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_BACK);
  }
  goto tail;

  // Step 4: the mode's handler, with the sound of its result.
  KIT_LABEL(0x09c20804);
  // The handler's result only selects a sound: 3 plays back, 0 plays accept, and 2 plays nothing.
  // It does not reach s0, so the frame returns 2 whatever the handler reports.
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(24, lobby_menu_step);
  if (reg(R_V0) == HANDLER_BACK) {
    KIT_CALL_NOADDR_WITH(25, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_BACK);
  } else if (reg(R_V0) == HANDLER_DONE) {
    KIT_CALL_NOADDR_WITH(26, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACCEPT);
  }
  goto tail;

  // Step 5: the window has closed.
  KIT_LABEL(0x09c2084c);
  // The step stays at 5, so further calls keep returning 0 until the step is set back to 0 for a
  // new opening.
  reg(R_S0) = 0;
tail:
  KIT_LABEL(0x09c20850);
  // Read again rather than reused, because the step code or the handler may have changed it. After
  // circle in the mode list it is 5, and the window is not drawn even though this frame returns 2.
  reg(R_V1) = menu_u8(LOBBY_MENU_RECORD_STEP);
  KIT_LABEL(0x09c20854);
  if (reg(R_V1) != STEP_CLOSING) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(27, lobby_menu_draw);
  }
  // Set only after the draw call, which may overwrite v0; s0 carries the result across it.
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c20888 lobby_menu_step: a0 the LobbyMenuRecord; v0 = the result of the mode's handler
// (2 for the scene option and modes past 5). 16-byte frame: s0 (the record) +8, ra +12.
constexpr kit::frame_layout LOBBY_MENU_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Picks the handler by the mode byte and passes its v0 on untouched. The record is in a0 before
// the branches, as each handler takes it there.
KIT_BODY(lobby_menu_step) {
  KIT_BEGIN(lobby_menu_step);
  KIT_FRAME_OPEN(LOBBY_MENU_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_MODE);
  reg(R_A0) = reg(R_S0);
  if (reg(R_V1) == MODE_SETTINGS) {
    KIT_CALL_NOADDR(1, visitor_setting_menu_step);
  } else if (reg(R_V1) == MODE_SHOP) {
    KIT_CALL_NOADDR(2, shop_menu_step);
  } else if (reg(R_V1) == MODE_VISITOR_LIST) {
    KIT_CALL_NOADDR(3, visitor_list_menu_step);
  } else if (reg(R_V1) == MODE_JOIN) {
    KIT_CALL_NOADDR(4, visitor_join_menu_step);
  } else if (reg(R_V1) == MODE_WIRELESS) {
    KIT_CALL_NOADDR(5, wireless_menu_step);
  } else {
    // The same value as a handler that stays, so the caller plays no sound.
    reg(R_V0) = 2;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
