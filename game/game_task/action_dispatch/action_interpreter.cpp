// The action-script interpreter: one slice of a GameActor's byte-coded script per call, up to
// 999 instructions, ending at a yield, a script end or an undefined opcode. Runs on the game
// task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

// Executes an actor's byte script by walking a position through it until something stops the walk.
// The list of opcode and routine pairs is spread at compile time into a table indexed by the
// opcode byte. The dispatcher takes its starting position from a pending event or else from the
// saved cursor; then each routine gets the actor in a0 and the address after the opcode in a1, and
// returns the next position in v0, with 0 for the end of the script. Yields and a few opcodes that
// restart, select or count are handled in the loop itself. The position lives in a register during
// the walk, and of the ways out the yield is the one that stores it back here.
struct OpcodeRoutine {
  u32 opcode;
  u32 routine;
};

// The opcode routines, each reached by its guest entry with a0 = actor, a1 = the operands.
constexpr OpcodeRoutine OPCODE_ROUTINES[] = {
    {1, psp_func_09ABA118::address},  // script_op_if_mask1752
    {2, psp_func_09ABA240::address},  // script_op_if_mask1283
    {3, psp_func_09ABCD90::address},  // script_op_if_target
    {6, psp_func_09AB8D48::address},  // script_op_set_target
    {8, psp_func_09ABCF08::address},  // script_op_if_state640_is_0
    {9, psp_func_09ABD108::address},  // script_op_if_state640_is_2
    {10, psp_func_09ABD208::address},  // script_op_set_975
    {11, psp_func_09AB7520::address},  // script_op_if_status
    {12, psp_func_09ABD218::address},  // script_op_run_cases_2
    {13, psp_func_09ABC758::address},  // script_op_run_cases
    {14, psp_func_09ABD380::address},  // script_op_if_id
    {15, psp_func_09ABD530::address},  // script_op_start_loop_script
    {16, psp_func_09ABC8B8::address},  // script_op_next_loop_point
    {17, psp_func_09AC2CE8::address},  // script_op_target_mask_player
    {18, psp_func_09ABA340::address},  // script_op_target_masked_player
    {19, psp_func_09ABA758::address},  // script_op_target_chosen_player
    {20, psp_func_09ABE938::address},  // script_op_if_facing_player
    {21, psp_func_09ABC500::address},  // script_op_select_id
    {22, psp_func_09ABD678::address},  // script_op_call_table36
    {23, psp_func_09ABD6C0::address},  // script_op_list_begin
    {24, psp_func_09ABD718::address},  // script_op_list_next
    {25, psp_func_09ABCB10::address},  // script_op_target_listed
    {26, psp_func_09ABDAD8::address},  // script_op_target_by_id
    {27, psp_func_09ABEC10::address},  // script_op_if_1348
    {28, psp_func_09ABED10::address},  // script_op_select_hp
    {29, psp_func_09ABEE68::address},  // script_op_select_1349
    {30, psp_func_09ABF008::address},  // script_op_clear_counters
    {31, psp_func_09ABD008::address},  // script_op_if_state640_is_1
    {32, psp_func_09ABF040::address},  // script_op_select_facing
    {33, psp_func_09ABF2B0::address},  // script_op_if_low_1176
    {34, psp_func_09ABF3D0::address},  // script_op_if_near_flat
    {36, psp_func_09ABF6C0::address},  // script_op_repeat
    {37, psp_func_09ABF7B0::address},  // script_op_clear_1355
    {38, psp_func_09ABF7C0::address},  // script_op_set_1325
    {39, psp_func_09ABB088::address},  // script_op_select_1198
    {40, psp_func_09ABBA10::address},  // script_op_if_player_linked
    {41, psp_func_09ABF7D0::address},  // script_op_if_timer_1358_out
    {42, psp_func_09ABF8D0::address},  // script_op_if_timer_1360_out
    {43, psp_func_09ABF9D0::address},  // script_op_if_indexed
    {44, psp_func_09ABAF40::address},  // script_op_select_progress
    {45, psp_func_09ABFD90::address},  // script_op_target_1356
    {46, psp_func_09ABB688::address},  // script_op_set_kind_value
    {47, psp_func_09ABFDB0::address},  // script_op_if_player_4408
    {48, psp_func_09ABFF18::address},  // script_op_mark_player_flag
    {49, psp_func_09ABCB30::address},  // script_op_target_mode8
    {50, psp_func_09ABFFB0::address},  // script_op_if_975
    {51, psp_func_09AC00B0::address},  // script_op_select_975
    {52, psp_func_09ABB570::address},  // script_op_if_action
    {53, psp_func_09AC01D0::address},  // script_op_if_flag20
    {54, psp_func_09ABF558::address},  // script_op_if_near
    {56, psp_func_09AC02D8::address},  // script_op_if_zone_flag
    {57, psp_func_09AB7420::address},  // script_op_if_counter
    {58, psp_func_09ABB228::address},  // script_op_if_1204_zero
    {59, psp_func_09ABB6B8::address},  // script_op_if_link_1476
    {60, psp_func_09ABC3D0::address},  // script_op_if_link_1476_state
    {61, psp_func_09AC0468::address},  // script_op_if_id_1342
    {62, psp_func_09AC06C8::address},  // script_op_select_id_1342
    {63, psp_func_09ABBC90::address},  // script_op_route_target
    {64, psp_func_09ABA788::address},  // script_op_set_status
    {65, psp_func_09AC0930::address},  // script_op_heal_by_kind
    {66, psp_func_09ABCB40::address},  // script_op_if_facing_target
    {67, psp_func_09ABB328::address},  // script_op_if_game_flag
    {68, psp_func_09ABB448::address},  // script_op_if_link_1476_same_id
    {69, psp_func_09AC0CC8::address},  // script_op_if_players_2
    {70, psp_func_09AC0F00::address},  // script_op_if_chosen_player_action
    {71, psp_func_09AC1058::address},  // script_op_if_flag40_take
    {72, psp_func_09AC1170::address},  // script_op_wait
    {73, psp_func_09AC1180::address},  // script_op_target_fixed
    {74, psp_func_09AC11E0::address},  // script_op_if_chosen_in_1299
    {75, psp_func_09AC12F8::address},  // script_op_clear_chosen_1672
    {76, psp_func_09AC1328::address},  // script_op_clear_chosen_score
    {77, psp_func_09AC1358::address},  // script_op_apply_target
    {78, psp_func_09AC1388::address},  // script_op_restore_1176
    {79, psp_func_09AC13D8::address},  // script_op_restore_1172
    {80, psp_func_09AC1428::address},  // script_op_restore_1180
    {81, psp_func_09AC1478::address},  // script_op_if_state640_is_4
    {82, psp_func_09AC1578::address},  // script_op_choose_player
    {83, psp_func_09ABA3B0::address},  // script_op_pick_player_by_score
    {84, psp_func_09ABB7B8::address},  // script_op_if_chosen_player_id
    {85, psp_func_09AC1908::address},  // script_op_if_chosen_score
    {86, psp_func_09AC1A20::address},  // script_op_select_1523
    {87, psp_func_09AC1BC0::address},  // script_op_select_1212_level
    {88, psp_func_09AC1D88::address},  // script_op_target_linked
    {89, psp_func_09AC1DC0::address},  // script_op_if_1321
    {90, psp_func_09AC1EC0::address},  // script_op_if_target_player_zone
    {91, psp_func_09AC2020::address},  // script_op_clear_1300
    {92, psp_func_09AC2078::address},  // script_op_if_area_id
    {93, psp_func_09AC21C0::address},  // script_op_if_target_point
    {94, psp_func_09ABBB90::address},  // script_op_if_658
    {95, psp_func_09AC2310::address},  // script_op_choose_player_zone
    {96, psp_func_09AC2740::address},  // script_op_if_game_bit2
    {97, psp_func_09AC2858::address},  // script_op_set_area_value
    {98, psp_func_09AC2880::address},  // script_op_select_player_zone
    {99, psp_func_09AC2A78::address},  // script_op_if_bits_1198
    {100, psp_func_09AC2B80::address},  // script_op_if_chosen_score_level
    {101, psp_func_09AC2CD0::address},  // script_op_clear_scores
    {102, psp_func_09AC2D40::address},  // script_op_if_player_668
    {103, psp_func_09AC2EA8::address},  // script_op_if_1755
    {104, psp_func_09AC2FC0::address},  // script_op_begin_action
    {105, psp_func_09AC0A70::address},  // script_op_if_facing_target_2
    {112, psp_func_09ABFBF0::address},  // script_op_select_kind
    {113, psp_func_09ABB908::address},  // script_op_if_1212_at_least
    {117, psp_func_09AC3A08::address},  // script_op_select_1170
    {118, psp_func_09AC3870::address},  // script_op_select_zero
    {119, psp_func_09AC3BA8::address},  // script_op_if_area
    {120, psp_func_09AC3EE0::address},  // script_op_if_facing_requested
    {121, psp_func_09AC3698::address},  // script_op_select_virtual
    {122, psp_func_09AC3CD0::address},  // script_op_select_area
    {124, psp_func_09AC3450::address},  // script_op_if_area_9_10_22
    {125, psp_func_09AC35A0::address},  // script_op_if_never
    {126, psp_func_09AC4178::address},  // script_op_select_target_distance
    {128, psp_func_09AB89E0::address},  // script_op_random_branch
    {129, psp_func_09ABA9F8::address},  // script_op_call_table4
    {130, psp_func_09ABAA38::address},  // script_op_call_group
    {131, psp_func_09ABA7F8::address},  // script_op_select_chosen_distance
    {133, psp_func_09AB8B88::address},  // script_op_random_branch_shifted
    {134, psp_func_09AC4560::address},  // script_op_choose_player_mask
    {135, psp_func_09AC4428::address},  // script_op_if_mask_players
    {144, psp_func_09AC2FE8::address},  // script_op_place_at_kind_point
    {145, psp_func_09AC3060::address},  // script_op_face_kind_point
    {146, psp_func_09AC3110::address},  // script_op_nop_hook
    {147, psp_func_09AC3118::address},  // script_op_nop
    {148, psp_func_09AC3120::address},  // script_op_select_task_word
    {153, psp_func_09AC30F8::address},  // script_op_set_yaw
    {255, psp_func_09AB6688::address},  // script_op_extended
};

// Has a slot for each value of a byte, so an opcode read from a script can index it without a
// range check.
struct OpcodeTable {
  u32 routine[256];
};

// Starts from all zeros and fills in the listed slots: opcode 147 gets its routine, while 35 is
// not listed and stays 0. If an opcode were listed twice the later row would win, and one above
// 255 would fail to compile, as the table is a compile-time constant.
constexpr OpcodeTable make_opcode_table() {
  OpcodeTable t{};
  for (const OpcodeRoutine& r : OPCODE_ROUTINES) t.routine[r.opcode] = r.routine;
  return t;
}

// 0: no routine; the interpreter's own opcodes are tested before the table is read.
constexpr OpcodeTable OPCODE_TABLE = make_opcode_table();

}  // namespace

// The actor lives in s0, the position p in s1 and the instruction count in s2 across every call.
// 0x09ab4b68 actor_run_action_dispatch
constexpr kit::frame_layout ACTOR_RUN_ACTION_DISPATCH_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}}};
// The two inner addresses are those of the KIT_LABELs in the body, the loop head and the exit
// block. Both lists have to be changed together.
KIT_ENTRIES(actor_run_action_dispatch, inner(0x09ab4bcc), inner(0x09ab6650));
// Expects the actor in a0. No C++ local is carried over a call: whatever is needed afterwards is
// read again from s0 to s2 or from guest memory. Keep to this when adding steps, since a0 to a3
// and v0 may be changed by any callee.
KIT_BODY(actor_run_action_dispatch) {
  KIT_BEGIN(actor_run_action_dispatch);
  {
    const u32 action = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_SET);
    // Returns before the frame is opened and before the first store, so there is no stack to undo
    // and a held actor keeps its frame mark, events and cursor.
    if (action == ACTION_SCRIPT_HELD_5 || action == ACTION_SCRIPT_HELD_6) KIT_RETURN();
  }
  // From here on the function must leave through KIT_FRAME_RETURN, which is why the loop ends by
  // break and not by a return.
  KIT_FRAME_OPEN(ACTOR_RUN_ACTION_DISPATCH_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);
  // a0 still holds the actor at this point; the later calls have to load it again from s0.
  KIT_CALL_NOADDR(1, actor_script_entry_reset);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, actor_script_take_event);
  kit::reg(R_S1) = kit::reg(R_V0);
  // An event's script goes before the saved cursor, which is asked for only when the event gives
  // 0. If the cursor is 0 as well, the first pass of the loop begins a new action.
  if (kit::reg(R_S1) == 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(3, actor_script_cursor_get);
    kit::reg(R_S1) = kit::reg(R_V0);
  }
  // Counts from 1 and stops when the count reaches the budget, so one instruction fewer than
  // SCRIPT_RUN_BUDGET can run: 999 of them take the count to 1000.
  kit::reg(R_S2) = 1;
  for (;;) {
    KIT_LABEL(0x09ab4bcc);  // the loop head
    // Tested before the script end. If the last permitted instruction returns 0, the loop leaves
    // here and no new action begins. The cursor is not stored on this way out, so the saved one is
    // still the position from before the run.
    if (kit::reg(R_S2) >= SCRIPT_RUN_BUDGET) break;
    // Position 0 means the script has ended, whether a routine returned it or there was none to
    // start with.
    if (kit::reg(R_S1) == 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(4, actor_begin_action);
      break;
    }
    // A yield is four bytes: the opcode, two arguments for the action change and the target mode.
    // It is handled ahead of the table lookup, so it is neither traced nor counted.
    if (psp_load_u8(kit::reg(R_S1)) == SCRIPT_OP_YIELD) {
      const u32 p = kit::reg(R_S1);
      // Stored whether or not the actor is controlled, and before the action change, so that the
      // called routine already sees the new mode.
      psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_TARGET_MODE, psp_load_u8(p + 3));
      // An actor with this byte at 0 keeps its action; the two argument bytes are then skipped
      // over unread.
      if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = psp_load_u8(p + 1);
        kit::reg(R_A2) = psp_load_u8(p + 2);
        kit::reg(R_A3) = 1;
        KIT_CALL_NOADDR(5, actor_change_action_by_script);
      }
      kit::reg(R_A0) = kit::reg(R_S0);
      // Steps over the whole yield: one at SCRIPT + 2 leaves the cursor at SCRIPT + 6. It is saved
      // after the action change, so this value stands even if the change sets a cursor of its own.
      kit::reg(R_A1) = kit::reg(R_S1) + 4;
      KIT_CALL_NOADDR(6, actor_script_cursor_set);
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(7, script_hook_noop);
      break;
    }
    {
      const u32 op = psp_load_u8(kit::reg(R_S1));
      // These four have no routine but are run by the loop below. Without this exception their
      // empty table slots would count as undefined opcodes.
      const bool own = op == SCRIPT_OP_RESTART_MAIN || op == SCRIPT_OP_SELECT_MAIN ||
                       op == SCRIPT_OP_COUNT_A || op == SCRIPT_OP_COUNT_B;
      // Keeps the call through the table from ever going to address 0. An undefined opcode is not
      // stepped over: the rest of the script is abandoned, a new action begins and the cursor is
      // left as it was.
      if (!own && OPCODE_TABLE.routine[op] == 0) {
        kit::reg(R_A0) = kit::reg(R_S0);
        KIT_CALL_NOADDR(8, actor_begin_action);
        break;
      }
    }
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S1);
    KIT_CALL_NOADDR(9, script_trace_byte);
    // The opcode is read again from the script at each test, because the earlier local ended with
    // its block and s1 is what survives the calls.
    if (psp_load_u8(kit::reg(R_S1)) == SCRIPT_OP_RESTART_MAIN) {
      // Must come before the lookup, which goes by this number. With 9 still stored the script
      // would continue at main script 9 and not at 0.
      psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_MAIN_SCRIPT, 0);
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(10, actor_script_main_get);
      // May be 0; the test at the loop head then treats it as a script end.
      kit::reg(R_S1) = kit::reg(R_V0);
    } else if (psp_load_u8(kit::reg(R_S1)) == SCRIPT_OP_COUNT_A ||
               psp_load_u8(kit::reg(R_S1)) == SCRIPT_OP_COUNT_B) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(11, actor_halfword802_increment);
      // These opcodes have no operands, so the next one is the very next byte. For the others the
      // called routine decides how far to move.
      kit::reg(R_S1) = kit::reg(R_S1) + 1;
    } else {
      // One opcode skips the trace of its first operand byte. The trace has no effect on the
      // actor, so this changes just the calls made and not the result.
      if (psp_load_u8(kit::reg(R_S1)) != SCRIPT_OP_ONE_TRACE) {
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = kit::reg(R_S1) + 1;
        KIT_CALL_NOADDR(12, script_trace_byte);
      }
      kit::reg(R_A0) = kit::reg(R_S0);
      // Operand address for whichever of the three calls below is taken. It is set after the trace
      // call, which takes its own a0 and a1.
      kit::reg(R_A1) = kit::reg(R_S1) + 1;
      if (psp_load_u8(kit::reg(R_S1)) == SCRIPT_OP_SELECT_MAIN) {
        KIT_CALL_NOADDR(13, actor_script_select_main);
        // The position comes from the selected main script, so nothing after this opcode's operand
        // is run in the old one.
        kit::reg(R_S1) = kit::reg(R_V0);
      } else if (psp_load_u8(kit::reg(R_S1)) == SCRIPT_OP_HOOKED) {
        KIT_CALL_TO_NOADDR(14, OPCODE_TABLE.routine[SCRIPT_OP_HOOKED]);
        // Taken from v0 before the hook is called, as a result register need not survive another
        // call.
        kit::reg(R_S1) = kit::reg(R_V0);
        kit::reg(R_A0) = kit::reg(R_S0);
        KIT_CALL_NOADDR(15, script_hook_noop);
      } else {
        // The slot is known to be filled: opcodes without a routine left the loop above, and the
        // loop's own four went to other branches.
        KIT_CALL_TO_NOADDR(16, OPCODE_TABLE.routine[psp_load_u8(kit::reg(R_S1))]);
        // The routine's result is the whole of the control flow: a position further on continues,
        // one elsewhere jumps, and 0 ends the script on the next pass.
        kit::reg(R_S1) = kit::reg(R_V0);
      }
    }
    // One count for each instruction carried out. Jumps backwards count too, so a script that
    // loops without a yield still ends the slice at the budget.
    kit::reg(R_S2) = kit::reg(R_S2) + 1;
  }
  KIT_LABEL(0x09ab6650);  // the exit block
  // Every break arrives here, and ra and s0 to s2 get the caller's values back.
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab6670 script_hook_noop
KIT_BODY(script_hook_noop) {
  // Touches neither v0 nor the argument registers, and both call sites in the dispatcher ignore
  // its result.
  KIT_ENTER(script_hook_noop);
  KIT_RETURN();
}

// 0x09ab6678 script_trace_byte
KIT_BODY(script_trace_byte) {
  // Leaves a0 and a1 as they came and changes v1 alone, so callers must not keep a value in v1
  // across it.
  KIT_ENTER(script_trace_byte);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));  // read and dropped: the hook has no effect
  KIT_RETURN();
}

}  // namespace game::game_task
