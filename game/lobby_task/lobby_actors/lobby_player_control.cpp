// The local player's control update in the lobby: the movement class turned into the movement
// pairs, the menu action, talks and member menus with the current target, and the interaction
// point the character stands at, through its table entry and the arm of its kind. Guest thread
// of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_actors/lobby_actor_common.h"

#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/lobby_task/lobby_actors/lobby_actor_angles.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/peer_slot_entry.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/stage_desc_entry.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/lobby_player_character.h"

namespace game::lobby_task {
namespace {

using lobby_actor::is_local_player;

// Tables of the module's data.
constexpr u32 POINT_KINDS = 22;

// Bits of the pressed-buttons word. Cross serves the current target, the other three serve the
// interaction point.
constexpr u32 BUTTON_TRIANGLE = 0x1000;
constexpr u32 BUTTON_CIRCLE = 0x2000;
constexpr u32 BUTTON_CROSS = 0x4000;
constexpr u32 BUTTON_SQUARE = 0x8000;
// Triangle, circle and square together: 0x1000 + 0x2000 + 0x8000. Cross is left out, so a cross
// press alone never reaches the point arms.
constexpr u32 POINT_BUTTONS = 0xB000;

// Target categories that cross reacts to. A target of another category falls through to the point
// handling.
constexpr u32 TARGET_PLAYER = 0;
constexpr u32 TARGET_TALK = 2;

// Point kinds with special treatment before the switch: kind 1 goes through the table entry and
// its conditions, kind 2 is the one kind admitted in mode 8.
constexpr u32 POINT_KIND_TABLE = 1;
constexpr u32 POINT_KIND_CODE8 = 2;
// Values of the lobby's mode word. Mode 0 is the one in which targets can be used; points also
// work in mode 8, within the limit on their kind.
constexpr u32 MODE_MEMBER_VIEW = 4;
constexpr u32 MODE_POINTS_ONLY = 8;
constexpr u32 MODE_POINT_REQUEST = 20;
constexpr u32 MODE_ACCEPTED = 54;
// Start value of the countdown set with a point request. While it is nonzero, further presses on
// such a point are dropped.
constexpr u32 POINT_REQUEST_WAIT = 90;
constexpr u32 POINT_GLIDE = 5;
constexpr u32 AREA_85 = 85;

// The control update's frame: s0 = LobbyContext, s1 = character, s2 = point record, s3 = its
// facing; the table entry at sp+16, the arm's saved value at sp+20, the point vector at sp+48.
constexpr u32 CONTROL_FRAME = 64;
// The stand arm reuses this stack word for a ninth call argument, which works because the table
// entry is not read after the switch.
constexpr u32 SAVED_ENTRY = 16;
constexpr u32 SAVED_VALUE = 20;
// Sixteen bytes from 48 to the frame's end at 64, directly above the saved ra at 44. A larger
// vector would run out of the frame.
constexpr u32 POINT_VECTOR = 48;

// Bit 0 of the work area's flags, read anew on each call.
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
u32 pressed(u32 c) { return psp_load_u32(c + PLAYER_CHARACTER_PAD_PRESSED); }
u32 mode(u32 lobby) { return psp_load_u32(lobby + LOBBY_CONTEXT_MODE); }
void set_mode(u32 lobby, u32 m) { psp_store_u32(lobby + LOBBY_CONTEXT_MODE, m); }
// The value must be exactly 1: lobby_actor_move_class then answers 0 for the local player, so no
// walk or run is started from the stick.
void set_busy(u32 lobby) { psp_store_u8(lobby + LOBBY_CONTEXT_BUSY, 1); }
u32 entry_id(u32 point) { return psp_load_u16(point + STAGE_DESC_ENTRY_PARAMETER); }
// Read through its global pointer at each use, so no copy of the pointer is held across calls.
u32 selection() { return psp_load_u32(GAME_SUB_PROGRESS_PTR); }

// The point is accepted: mode 54 and the point's entry id in the selection object.
void accept_point(u32 lobby, u32 point) {
  set_mode(lobby, MODE_ACCEPTED);
  psp_store_u32(selection(), entry_id(point));
}

}  // namespace

// Onto the point vector with a glide of 5 frames (WITH_YAW: the point's facing as target yaw).
#define MOVE_TO_VECTOR(N, WITH_YAW)                                                        \
  lobby_angles::copy_quad(reg(R_S1) + PLAYER_CHARACTER_MOVE_TARGET, reg(R_SP) + POINT_VECTOR); \
  if (WITH_YAW) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(reg(R_S3))); \
  reg(R_A0) = reg(R_S1);                                                                   \
  reg(R_A1) = POINT_GLIDE;                                                                 \
  KIT_CALL_NOADDR(N, eboot::actor_glide_start)

// Points the character where the stick points, for the local player only; others keep their yaw
// target. The call can change the scratch registers, so the uses below load v1 again afterwards or
// no longer need it.
#define STICK_HEADING(N)                                                                   \
  if (is_local_player(reg(R_S1))) {                                                        \
    reg(R_A0) = reg(R_S1);                                                                 \
    KIT_CALL_NOADDR(N, eboot::actor_stick_heading);                                        \
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(reg(R_V0)));   \
  }

// The tally flag of the lobby flags consumed: the count cleared, the default restarted and the
// new pair reported at once.
#define TALLY_RESET(N)                                                                                                   \
  if ((psp_load_u32(reg(R_S1) + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS) & LOBBY_PLAYER_CHARACTER_TALLY_REACHED) != 0) {      \
    psp_store_u32(reg(R_S1) + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS,                                                        \
                  psp_load_u32(reg(R_S1) + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS) & ~LOBBY_PLAYER_CHARACTER_TALLY_REACHED); \
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_TALLY_COUNT, 0);                                                           \
    reg(R_A0) = reg(R_S1);                                                                                               \
    reg(R_A1) = 0;                                                                                                       \
    reg(R_A2) = static_cast<u32>(-4);                                                                                    \
    reg(R_A3) = 0;                                                                                                       \
    KIT_CALL_NOADDR(N##1, lobby_actor_restart);                                                                          \
    reg(R_A0) = reg(R_S1);                                                                                               \
    reg(R_A1) = 0;                                                                                                       \
    reg(R_A2) = 1;                                                                                                       \
    KIT_CALL_NOADDR(N##2, lobby_actor_motion_report);                                                                    \
  }

// A point's request through ctl_request_mode16, refused with a message while the lobby is in
// the network modes 3 to 5; on a refusal the update ends.
#define POINT_REQUEST16(N, FLAG)                                                           \
  reg(R_A0) = reg(R_S0);                                                                   \
  KIT_CALL_NOADDR(N##1, lobby_flag_or_mode_3to5);                                          \
  if (reg(R_V0) == 1) {                                                                    \
    reg(R_A0) = reg(R_S0);                                                                 \
    reg(R_A1) = 0;                                                                         \
    KIT_CALL_NOADDR(N##2, lobby_post_msg_throttled);                                       \
    goto exit;                                                                             \
  }                                                                                        \
  reg(R_A0) = reg(R_S0);                                                                   \
  reg(R_A1) = entry_id(reg(R_S2));                                                         \
  reg(R_A2) = (FLAG);                                                                      \
  KIT_CALL_NOADDR(N##3, ctl_request_mode16)

// Plays the menu sound, fetches the text and opens the panel with it. MESSAGE is the address of a
// halfword holding the message id. The text lookup's v0 is moved to a2 before the panel's other
// arguments are loaded. N is pasted with 1 to 3, so N = 32 gives the call numbers 321 to 323.
#define AREA85_PANEL(N, MESSAGE, STYLE)                                                    \
  reg(R_A0) = reg(R_S0);                                                                   \
  reg(R_A1) = 0;                                                                           \
  KIT_CALL_NOADDR(N##1, lobby_menu_sound);                                                 \
  reg(R_A0) = reg(R_S0);                                                                   \
  reg(R_A1) = psp_load_u16(MESSAGE);                                                       \
  KIT_CALL_NOADDR(N##2, lobby_msg_text);                                                   \
  reg(R_A2) = reg(R_V0);                                                                   \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                                                \
  reg(R_A1) = (STYLE);                                                                     \
  reg(R_A3) = 18;                                                                          \
  KIT_CALL_NOADDR(N##3, game_sub::text_panel_init)

// 0x09aad250 lobby_player_control_update: a0 = the local player's character.
constexpr kit::frame_layout LOBBY_PLAYER_CONTROL_UPDATE_FRAME{
    CONTROL_FRAME, {{R_RA, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32}, {R_S0, 28}}};
// Addresses inside the body at which execution can also be entered. They match the labels below,
// except 0x09aae254, the return point eight bytes past the last call. Values needed across a label
// therefore live in guest registers or on the guest stack, not in C++ locals.
KIT_ENTRIES(lobby_player_control_update, inner(0x09aad48c), inner(0x09aad498), inner(0x09aad51c), inner(0x09aad698),
            inner(0x09aad954), inner(0x09aad980), inner(0x09aad988), inner(0x09aadc84), inner(0x09aadcc8),
            inner(0x09aadd30), inner(0x09aadd6c), inner(0x09aadd70), inner(0x09aadd7c), inner(0x09aadd98),
            inner(0x09aadde8), inner(0x09aaddf0), inner(0x09aade2c), inner(0x09aade50), inner(0x09aade74),
            inner(0x09aade94), inner(0x09aadea8), inner(0x09aadee0), inner(0x09aadf34), inner(0x09aadf54),
            inner(0x09aadf8c), inner(0x09aae018), inner(0x09aae078), inner(0x09aae0d8), inner(0x09aae134),
            inner(0x09aae194), inner(0x09aae204), inner(0x09aae254), inner(0x09aae258));
// Works in falling priority: movement first, then a pending pose, then cross on a target, then the
// other buttons on a point. A handled step jumps to exit, so later steps see the frame's buttons
// only when the earlier ones decline them. The frame stays open until the shared epilogue, so a
// path must leave through exit and not return directly.
KIT_BODY(lobby_player_control_update) {
  KIT_BEGIN(lobby_player_control_update);
  KIT_FRAME_OPEN(LOBBY_PLAYER_CONTROL_UPDATE_FRAME);
  // a0 does not survive calls, so the character is kept in s1. It is still in a0 for the movement
  // class call below.
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u32(LOBBY_OBJECT_PTR);
  // 1. movement
  KIT_CALL_NOADDR(1, lobby_actor_move_class);
  // The class is a byte result, so the upper bits are dropped before the comparisons.
  reg(R_V0) &= 0xFF;
  reg(R_V1) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER);
  // Classes 1 and 3 start action 1 unless action 1 or 2 is already running, which avoids
  // restarting it each frame. Class 0 starts nothing here.
  if (reg(R_V0) >= 1 && reg(R_V0) <= 3) {
    if (reg(R_V1) != 1 && reg(R_V1) != 2) {
      STICK_HEADING(2)
      KIT_CALL_TO_NOADDR_WITH(3, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 0, 1, 0);
    }
  } else if (reg(R_V0) == 5 && reg(R_V1) != 2 && reg(R_V1) != 3) {
    // The new heading has to be stored before the turn test below, which compares it with the
    // current yaw.
    STICK_HEADING(4)
    reg(R_V1) = kit::sub(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_YAW_TARGET), psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_YAW)) & 0xFFFF;
    // The difference wraps at 16 bits, so 0x8000 is a half turn and the range covers an eighth of
    // a turn to either side of it. Yaw 0x1000 with target 0x9800 gives 0x8800 and starts action 3.
    // Yaw 0xF000 with target 0x1000 wraps to 0x2000 and starts action 2.
    if (reg(R_V1) >= 0x6000 && reg(R_V1) <= 0xA000) {
      KIT_CALL_NOADDR_WITH(5, obj_vcall27_mark, reg(R_S1), 0, 3, 0);
    } else {
      // The character's first word points to its function table, from which the action setter is
      // taken.
      KIT_CALL_TO_NOADDR_WITH(6, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 0, 2, 0);
    }
  }
  // 2. the menu action
  if (!is_local_player(reg(R_S1))) goto exit;
  // A pending pose takes the rest of the update: targets and points are not looked at in this
  // frame.
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_PENDING_POSE) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(7, eboot::object_byte1381_vcall);
    goto exit;
  }
  // 3. the target: s2 = t
  reg(R_S2) = psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PRESENCE_ACTOR);
  // A target does not block points: without cross, a press of another button still goes on to the
  // point.
  if (reg(R_S2) == 0 || (pressed(reg(R_S1)) & BUTTON_CROSS) == 0) goto point;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 3;
  reg(R_T0) = 0;
  // Runs for a cross press on a target of whatever category, before category and mode are tested.
  KIT_CALL_NOADDR(8, eboot::ui_list_cursor_update);
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_CATEGORY) == TARGET_PLAYER && mode(reg(R_S0)) == 0) {
    // the member record of the target player's address: s3 = the key, t0 = record, t1 = byte
    reg(R_S3) = psp_load_u32(NETLINK_PEER_TABLE_PTR) + SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES +
                PEER_SLOT_ENTRY_SIZE * psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_PLAYER_INDEX);
    // t0 counts records. v0 starts at 0 and is replaced only by a full match, so running out of
    // records leaves 0 as the answer.
    reg(R_T0) = 0;
    reg(R_V0) = 0;
    KIT_LABEL(0x09aad48c);  // member search: record t0
  member_search:
    // The count is read again on each pass as a signed byte, so zero or a negative count ends the
    // search at once.
    if (kit::slt(reg(R_T0), kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_MEMBER_COUNT)))) {
      reg(R_T1) = 0;
      KIT_LABEL(0x09aad498);  // byte t1 of record t0
    byte_compare:
      // A record matches when t1 reaches the address size without a difference. The first
      // differing byte moves on to the next record, where t1 starts at 0 again.
      if (reg(R_T1) < SESSION_MEMBER_ADDRESS_SIZE) {
        if (psp_load_u8(netlink_member(psp_load_u32(LOBBY_SESSION_PTR), reg(R_T0)) + reg(R_T1)) !=
            psp_load_u8(reg(R_S3) + reg(R_T1))) {
          reg(R_T0) = kit::add(reg(R_T0), 1);
          goto member_search;
        }
        reg(R_T1) = kit::add(reg(R_T1), 1);
        goto byte_compare;
      }
      reg(R_V0) = netlink_member(psp_load_u32(LOBBY_SESSION_PTR), reg(R_T0));
    }
    KIT_LABEL(0x09aad51c);  // after the search: v0 = the member record or 0
    // s3 changes its meaning here: the address key is no longer needed and the found record takes
    // its place, since it must outlive the next calls.
    reg(R_S3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(9, eboot::menu_member_has_request);
    if (reg(R_V0) == 0) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      KIT_CALL_NOADDR(10, eboot::menu_target_member_open);
      // Only a result of 1 switches to the member view and ends the update. Otherwise the press
      // falls through to the point.
      if (reg(R_V0) == 1) {
        set_busy(reg(R_S0));
        set_mode(reg(R_S0), MODE_MEMBER_VIEW);
        goto exit;
      }
    } else if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_MESSAGE_WAIT) == 0) {
      reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
      reg(R_A1) = reg(R_S3);
      KIT_CALL_NOADDR(11, eboot::net_lobby_member_get);
      // Both steps take the same arguments, so they are loaded before the branch. Loading them
      // leaves v0, the result being tested, untouched.
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = reg(R_S3);
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR(12, eboot::menu_member_pending_step);
      } else {
        KIT_CALL_NOADDR(13, eboot::menu_member_plain_step);
      }
    }
    // With cross alone the point section merely runs its hold mark. A point button pressed in the
    // same frame is still served.
    goto point;
  }
  if (psp_load_u8(reg(R_S2) + GAME_ACTOR_CATEGORY) == TARGET_TALK && mode(reg(R_S0)) == 0) {
    // A character whose counter byte is 1, or an end delay still running, ends the update without
    // trying the point.
    if (psp_load_u8(reg(R_S2) + GAME_ACTOR_PLAYER_COUNTERS) == 1 ||
        psp_load_u16(reg(R_S0) + LOBBY_CONTEXT_END_DELAY) != 0) {
      goto exit;
    }
    // Links the talk partner back to the player before the talk begins.
    psp_store_u32(reg(R_S2) + GAME_ACTOR_PEER_OBJECT, reg(R_S1));
    if (psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE) == 0) {
      // The parameter is a signed byte: 0xFF extends to 0xFFFFFFFF and means that there is none,
      // so the three lobby fields keep their values. A byte of 5 would be stored as 5.
      reg(R_V1) = kit::sext8(psp_load_u8(TALK_PARAMETERS + psp_load_u8(reg(R_S2) + GAME_ACTOR_LINK_FLAG)));
      if (reg(R_V1) != 0xFFFFFFFF) {
        psp_store_u32(reg(R_S0) + LOBBY_CONTEXT_WORD_12, reg(R_S2));
        psp_store_u8(reg(R_S0) + LOBBY_CONTEXT_BYTE_29, 20);
        psp_store_u8(reg(R_S0) + LOBBY_CONTEXT_BYTE_30, static_cast<u8>(reg(R_V1)));
      }
    }
    // Consumes the tally flag before the talk starts, so the restart to the default motion comes
    // first.
    TALLY_RESET(14)
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(15, lobby_char_talk_begin);
    goto exit;
  }
  // 4. the point
  KIT_LABEL(0x09aad698);
point:
  // s2 held the target until now and becomes the point record. It is 0 when the character stands
  // at no point.
  reg(R_S2) = psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_SPOT);
  // Without a point, a point button or a fitting mode, the hold mark still runs. The refusals
  // further down skip it.
  if (reg(R_S2) == 0 || (pressed(reg(R_S1)) & POINT_BUTTONS) == 0 ||
      (mode(reg(R_S0)) != 0 && mode(reg(R_S0)) != MODE_POINTS_ONLY)) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(16, lobby_actor_action_hold_mark);
    goto exit;
  }
  if (psp_load_u16(reg(R_S0) + LOBBY_CONTEXT_END_DELAY) != 0) goto exit;
  // In mode 8 points of kind 2 alone go on; the others are ignored without a message.
  if (mode(reg(R_S0)) == MODE_POINTS_ONLY && psp_load_u16(reg(R_S2) + STAGE_DESC_ENTRY_KIND) != POINT_KIND_CODE8) goto exit;
  // Copies the position's three words, so an arm can shift the copy without changing the stage's
  // record.
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(reg(R_SP) + POINT_VECTOR + i, psp_load_u32(reg(R_S2) + STAGE_DESC_ENTRY_POSITION + i));
  }
  psp_store_float(reg(R_SP) + POINT_VECTOR + 12, 0.0f);
  reg(R_S3) = psp_load_u16(reg(R_S2) + STAGE_DESC_ENTRY_FACING);
  // Kinds other than 1 have no table entry and no conditions here, but they answer to square
  // alone.
  if (psp_load_u16(reg(R_S2) + STAGE_DESC_ENTRY_KIND) != POINT_KIND_TABLE) {
    if ((pressed(reg(R_S1)) & BUTTON_SQUARE) == 0) goto exit;
    goto point_switch;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = entry_id(reg(R_S2));
  KIT_CALL_NOADDR(17, lobby_table20_entry);
  // Kept on the stack because the entry's bytes 2 and 3 are needed after further calls.
  psp_store_u32(reg(R_SP) + SAVED_ENTRY, reg(R_V0));
  reg(R_V1) = psp_load_u16(reg(R_V0));
  // Entry codes 13, 46 and 85 are tied to a game condition; 46 asks for condition 5 and 85 for
  // condition 7. Other codes count as fulfilled, and a result of 0 ends the update.
  if (reg(R_V1) == 13) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(18, game_sub::game_state_word_431860_get);
  } else if (reg(R_V1) == 46 || reg(R_V1) == 85) {
    reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
    reg(R_A1) = reg(R_V1) == 46 ? 5 : 7;
    KIT_CALL_NOADDR(19, game_sub::id_condition_checks);
  } else {
    reg(R_V0) = 1;
  }
  if (reg(R_V0) == 0) goto exit;
  // With bit 0 set, the point takes two forms of request: square sends flag 0 and circle flag 1.
  // Square wins if both are pressed, and triangle goes to the switch without a request.
  if ((psp_load_u8(psp_load_u32(reg(R_SP) + SAVED_ENTRY) + 2) & 1) != 0) {
    if ((pressed(reg(R_S1)) & BUTTON_SQUARE) != 0) {
      POINT_REQUEST16(20, 0);
    } else if ((pressed(reg(R_S1)) & BUTTON_CIRCLE) != 0) {
      POINT_REQUEST16(21, 1);
    }
    goto point_switch;
  }
  // With bit 0 clear, square sends the request and triangle starts the id's service. Circle alone
  // ends the update.
  if ((pressed(reg(R_S1)) & BUTTON_SQUARE) != 0) {
    POINT_REQUEST16(22, 0);
    goto point_switch;
  }
  if ((pressed(reg(R_S1)) & BUTTON_TRIANGLE) == 0) goto exit;
  reg(R_A0) = psp_load_u32(LOBBY_BYTE_TEST_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(reg(R_SP) + SAVED_ENTRY) + 3);
  KIT_CALL_NOADDR(23, lobby_id_in_0_to_4);
  // An id that does not pass the test skips the service but still reaches the switch.
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    // The same refusal as in POINT_REQUEST16: a result of 1 posts the message and ends the update
    // before the service starts.
    KIT_CALL_NOADDR(24, lobby_flag_or_mode_3to5);
    if (reg(R_V0) == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(25, lobby_post_msg_throttled);
      goto exit;
    }
    reg(R_A0) = psp_load_u32(LOBBY_BYTE_TEST_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(reg(R_SP) + SAVED_ENTRY) + 3);
    KIT_CALL_NOADDR(26, lobby_id_service_start);
  }
  // 5. the switch over the point's kind
point_switch:
  // Loads the record from the character again, so the switch uses the spot as it is after the
  // calls above.
  reg(R_S2) = psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_SPOT);
  KIT_LABEL(0x09aad954);  // s2 = the point record
  reg(R_V1) = psp_load_u16(reg(R_S2) + STAGE_DESC_ENTRY_KIND);
  // The bound check must stay ahead of the jump, since the kind indexes a table of 22 words. Kind
  // 2 reads the word at offset 8; kind 22 and above end the update.
  if (reg(R_V1) >= POINT_KINDS) goto exit;
  KIT_JUMP(psp_load_u32(POINT_ARM_TABLE + 4 * reg(R_V1)));

  KIT_LABEL(0x09aad980);  // nothing
  goto exit;

  KIT_LABEL(0x09aad988);  // the area-85 arm
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(27, lobby_flag_or_mode_3to5);
  // The sense is the reverse of the other arms: here a result of 0 ends the update and a nonzero
  // one lets it go on.
  if (reg(R_V0) == 0) goto exit;
  // Outside area 85 the point's id goes into a mode 29 request. Inside it, play without a network
  // takes mode 62 and network play goes on to the panels.
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) != AREA_85) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = entry_id(reg(R_S2));
    KIT_CALL_NOADDR(28, ctl_request_mode29);
    goto exit;
  }
  if (!network_play()) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = entry_id(reg(R_S2));
    KIT_CALL_NOADDR(29, ctl_request_mode62);
    goto exit;
  }
  TALLY_RESET(30)
  if (psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_HOST_FLAG) != 0) {
    // The host already in mode 7 or 8 gets no panel.
    if (mode(reg(R_S0)) == 7 || mode(reg(R_S0)) == 8) goto exit;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(31, lobby_own_member_byte86);
    psp_store_u32(reg(R_SP) + SAVED_VALUE, kit::sext8(reg(R_V0)));
    // A signed test whether the own member value exceeds the layer status plus one. With status 1
    // the limit is 2: a value of 3 opens the first panel and mode 27, a value of 2 the second and
    // mode 28.
    if (kit::slt(kit::add(kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_LAYER_STATUS)), 1),
                 psp_load_u32(reg(R_SP) + SAVED_VALUE))) {
      AREA85_PANEL(32, MSG_AREA85_FULL, 3);
      KIT_CALL_NOADDR_WITH(33, game_sub::record_byte4_set, psp_load_u32(TEXT_PANEL_PTR), 1);
      set_mode(reg(R_S0), 27);
    } else {
      AREA85_PANEL(34, MSG_AREA85_OPEN, 3);
      KIT_CALL_NOADDR_WITH(35, game_sub::record_byte4_set, psp_load_u32(TEXT_PANEL_PTR), 0);
      set_mode(reg(R_S0), 28);
    }
    set_busy(reg(R_S0));
    // Keeps the point's id with the mode, so it is available after this update has ended.
    psp_store_u16(reg(R_S0) + LOBBY_CONTEXT_MODE29_ARG, static_cast<u16>(entry_id(reg(R_S2))));
    goto exit;
  }
  // Reached without the host flag. In mode 8 the answer is a panel and mode 33, and no entry id is
  // stored.
  if (mode(reg(R_S0)) == MODE_POINTS_ONLY) {
    AREA85_PANEL(36, MSG_AREA85_CODE8, 3);
    KIT_CALL_NOADDR_WITH(37, game_sub::record_byte4_set, psp_load_u32(TEXT_PANEL_PTR), 1);
    set_mode(reg(R_S0), 33);
    set_busy(reg(R_S0));
    goto exit;
  }
  AREA85_PANEL(38, HOST_WAIT_TEXT_ID, 65);
  set_mode(reg(R_S0), 22);
  // The step counter is set back to 0 together with the new mode, so no step of an earlier wait
  // carries over.
  psp_store_u8(reg(R_S0) + LOBBY_CONTEXT_SESSION_STEP, 0);
  psp_store_u16(reg(R_S0) + LOBBY_CONTEXT_MODE29_ARG, static_cast<u16>(entry_id(reg(R_S2))));
  goto exit;

  KIT_LABEL(0x09aadc84);  // the spot stand with its sound
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP) + POINT_VECTOR;
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(39, lobby_actor_point_stand);
  // Eight arguments travel in a0 to a3 and t0 to t3, and the ninth goes on the stack at sp+16.
  psp_store_u32(reg(R_SP) + 16, 0);  // the ninth argument
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = 19;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(40, eboot::sound_effect_request);
  goto exit;

  KIT_LABEL(0x09aadcc8);  // the point occupation
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  KIT_CALL_NOADDR(41, eboot::net_own_address_is_lowest);
  // When the own address is not the lowest, this console may not take the point itself. It sends a
  // request and waits in mode 20 with the busy byte set.
  if (reg(R_V0) == 0) {
    // A request made shortly before is still counting down, so a repeated press sends nothing.
    if (psp_load_u16(reg(R_S0) + LOBBY_CONTEXT_MODE20_COUNTDOWN) != 0) goto exit;
    psp_store_u16(reg(R_S0) + LOBBY_CONTEXT_MODE20_COUNTDOWN, POINT_REQUEST_WAIT);
    set_mode(reg(R_S0), MODE_POINT_REQUEST);
    set_busy(reg(R_S0));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S2) + STAGE_DESC_ENTRY_ID));
    KIT_CALL_NOADDR(42, lobby_point_request_send);
    goto exit;
  }
  KIT_LABEL(0x09aadd30);  // this console decides
  // Without network play there are no members to ask, so the occupancy loop is skipped.
  if (!network_play()) goto move_to_point;
  reg(R_T0) = 0;
  KIT_LABEL(0x09aadd6c);  // the occupancy loop: record t0
occupancy:
  // Reaching the member count means that no record holds the point, so it is free to move onto.
  if (!kit::slt(reg(R_T0), kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_MEMBER_COUNT)))) {
    goto move_to_point;
  }
  KIT_LABEL(0x09aadd70);  // record t0 holds the point?
  // The marker holds the point's id plus one, so a marker of 0 does not match id 0. Point 3 is
  // taken when some record's marker is 4, and the update then ends without a move.
  if (psp_load_u8(netlink_member(psp_load_u32(LOBBY_SESSION_PTR), reg(R_T0)) + SESSION_MEMBER_MARKER) ==
      kit::add(kit::sext8(psp_load_u8(reg(R_S2) + STAGE_DESC_ENTRY_ID)), 1)) {
    goto exit;
  }
  KIT_LABEL(0x09aadd7c);  // the next record
  reg(R_T0) = kit::add(reg(R_T0), 1);
  goto occupancy;
  KIT_LABEL(0x09aadd98);  // the move onto the point
move_to_point:
  // Arrived at with the point free or without network play. s3 still holds the facing read before
  // the switch.
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP) + POINT_VECTOR;
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = kit::sext8(psp_load_u8(reg(R_S2) + STAGE_DESC_ENTRY_ID));
  KIT_CALL_NOADDR(43, lobby_actor_move_to_point);
  goto exit;

  KIT_LABEL(0x09aadde8);  // nothing
  goto exit;

  KIT_LABEL(0x09aaddf0);  // network play: the member screen
  if (network_play()) {
    set_busy(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(44, ctl_request_mode1);
  }
  goto exit;

  KIT_LABEL(0x09aade2c);
  // This arm and the next open the same sub-record; a1 and the mode tell them apart: 0 with mode
  // 23, 1 with mode 25.
  reg(R_A0) = reg(R_S0) + LOBBY_CONTEXT_POINT_SUB_RECORD;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(45, lobby_sub43144_open);
  set_mode(reg(R_S0), 23);
  set_busy(reg(R_S0));
  goto exit;

  KIT_LABEL(0x09aade50);
  reg(R_A0) = reg(R_S0) + LOBBY_CONTEXT_POINT_SUB_RECORD;
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(46, lobby_sub43144_open);
  set_mode(reg(R_S0), 25);
  set_busy(reg(R_S0));
  goto exit;

  KIT_LABEL(0x09aade74);
  // The screen's state is reset before mode 32 is set, so the mode starts from a fresh state.
  reg(R_A0) = psp_load_u32(MODE32_SCREEN_PTR);
  KIT_CALL_NOADDR(47, lobby_menu_state_reset_b);
  set_mode(reg(R_S0), 32);
  set_busy(reg(R_S0));
  goto exit;

  KIT_LABEL(0x09aade94);
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  KIT_CALL_NOADDR(48, game_sub::gs_code63_start);
  goto exit;

  KIT_LABEL(0x09aadea8);  // into motion set 7
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(49, game_sub::gs_byte_69936_get);
  // A nonzero byte blocks the arm without a message. Otherwise the character is moved first and
  // mode 39 requested afterwards.
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_SP) + POINT_VECTOR;
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(50, lobby_actor_move_and_enter_set7);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(51, ctl_request_mode39);
  }
  goto exit;

  KIT_LABEL(0x09aadee0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(52, lobby_flag_or_mode_3to5);
  // Refused with the throttled message, like the table points, before the condition is even
  // checked.
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(53, lobby_post_msg_throttled);
    goto exit;
  }
  KIT_CALL_NOADDR(54, eboot::condition_check_1);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(55, ctl_request_mode41);
  }
  goto exit;

  KIT_LABEL(0x09aadf34);
  reg(R_A0) = psp_load_u32(INFO_MENU_PTR);
  KIT_CALL_NOADDR(56, lobby_menu_state_reset);
  set_mode(reg(R_S0), 42);
  set_busy(reg(R_S0));
  goto exit;

  KIT_LABEL(0x09aadf54);
  reg(R_A0) = selection();
  KIT_CALL_NOADDR(57, game_sub::gs_list8a_level);
  // Accepts when the level is at least the point's id: with id 2, level 1 does nothing and level 2
  // requests mode 47.
  if (!kit::slt(reg(R_V0), psp_load_u16(reg(R_S2) + STAGE_DESC_ENTRY_ID))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = entry_id(reg(R_S2));
    KIT_CALL_NOADDR(58, ctl_request_mode47);
    set_busy(reg(R_S0));
  }
  goto exit;

  KIT_LABEL(0x09aadf8c);
  reg(R_A0) = selection();
  reg(R_A1) = entry_id(reg(R_S2));
  KIT_CALL_NOADDR(59, game_sub::gs_list8a_entry_present);
  if (reg(R_V0) != 0) {
    accept_point(reg(R_S0), reg(R_S2));
    // The stop position lies 80 units lower in x than the point. The shift must precede the macro,
    // which copies the vector into the move target: x 500 becomes 420.
    psp_store_float(reg(R_SP) + POINT_VECTOR, psp_load_float(reg(R_SP) + POINT_VECTOR) - 80.0f);
    MOVE_TO_VECTOR(60, true);
    // The action starts after the glide is set up. The arms from here on use first argument 8 and
    // differ in the second.
    KIT_CALL_NOADDR_WITH(61, obj_vcall27_mark, reg(R_S1), 8, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09aae018);
  reg(R_A0) = selection();
  reg(R_A1) = entry_id(reg(R_S2));
  KIT_CALL_NOADDR(62, game_sub::gs_list8b_entry_present);
  if (reg(R_V0) != 0) {
    accept_point(reg(R_S0), reg(R_S2));
    // No glide here: the character starts the action where it stands, through its own function
    // table.
    KIT_CALL_TO_NOADDR_WITH(63, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 8, 1, 0);
  }
  goto exit;

  KIT_LABEL(0x09aae078);
  reg(R_A0) = selection();
  KIT_CALL_NOADDR(64, game_sub::gs_slot16_present);
  if (reg(R_V0) != 0) {
    // Only the mode is set. This check takes no entry id, so the selection object's stored id
    // stays as it was.
    set_mode(reg(R_S0), MODE_ACCEPTED);
    MOVE_TO_VECTOR(65, true);
    KIT_CALL_NOADDR_WITH(66, obj_vcall27_mark, reg(R_S1), 8, 2, 0);
  }
  goto exit;

  KIT_LABEL(0x09aae0d8);
  reg(R_A0) = selection();
  KIT_CALL_NOADDR(67, game_sub::gs_slot12_present);
  if (reg(R_V0) != 0) {
    set_mode(reg(R_S0), MODE_ACCEPTED);
    // Position only: the point's facing is not taken over and the yaw target stays as it was.
    MOVE_TO_VECTOR(68, false);
    KIT_CALL_NOADDR_WITH(69, obj_vcall27_mark, reg(R_S1), 8, 3, 0);
  }
  goto exit;

  KIT_LABEL(0x09aae134);
  reg(R_A0) = selection();
  // Follows the pattern of the two slot arms, with facing and second argument 4. A result of 0
  // leaves mode and character unchanged.
  KIT_CALL_NOADDR(70, game_sub::gs_byte_6a23f_set);
  if (reg(R_V0) != 0) {
    set_mode(reg(R_S0), MODE_ACCEPTED);
    MOVE_TO_VECTOR(71, true);
    KIT_CALL_NOADDR_WITH(72, obj_vcall27_mark, reg(R_S1), 8, 4, 0);
  }
  goto exit;

  KIT_LABEL(0x09aae194);
  reg(R_A0) = selection();
  reg(R_A1) = entry_id(reg(R_S2));
  KIT_CALL_NOADDR(73, game_sub::gs_list40_entry_present);
  if (reg(R_V0) != 0) {
    accept_point(reg(R_S0), reg(R_S2));
    // Set here in addition to the mode, so the stick gives movement class 0 from the next query
    // on.
    set_busy(reg(R_S0));
    KIT_CALL_TO_NOADDR_WITH(74, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S1), 8, 8, 0);
  }
  goto exit;

  KIT_LABEL(0x09aae204);
  // This arm has no condition of its own: reaching it is enough to accept the point.
  set_mode(reg(R_S0), MODE_ACCEPTED);
  set_busy(reg(R_S0));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 8;
  reg(R_A2) = 24;
  reg(R_A3) = 0;
  // Falls through into exit after the call, so a new arm must not be placed between the two.
  KIT_CALL_TO(0x09aae24c, psp_load_u32(psp_load_u32(reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION));  // onto the exit
// Shared way out. ra is reloaded ahead of the epilogue label, so an entry at 0x09aae258 must
// already have ra in place; the remaining saved registers and the frame are restored after it.
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aae258);  // epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
