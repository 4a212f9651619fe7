// Actions 157 and 170, the long scripted appearance of a slot character: lowered out of sight
// and raised again with its area record, a chain of motions while it turns and spawns game_sub
// objects, its conversation, and then either a reaction or the closing that hands its slot over,
// plays the closing sound and slows the character's animation down. The frame routine
// (lobby_action_show_steps) opens a 16-byte frame, s0 +8 and ra +12, keeps the character in s0
// and jumps to the step's block from a table in the lobby data; every block runs in that frame
// and leaves through the common tail, which releases it.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 STEPS = 25;
constexpr f32 SINK_DEPTH = 500.0f;
constexpr f32 FLOOR_DROP = 100.0f;
constexpr u32 TALK_PAGE = 261;
constexpr u32 TALK_SOUND = 12;
constexpr u32 CLOSING_SOUND = 6652;
constexpr u32 REACTION_SOUND = 6653;
constexpr u32 SOUND_CATEGORY = 1;
constexpr u32 PROMOTED_STATE = 4;      // the roster state the hand-over looks for
constexpr u32 HANDED_OVER_MARK = 0x10;  // in a saved record's state byte
constexpr u32 SAVED_RECORD_COUNT = 13;
constexpr u32 ROSTER_MEMBER_COUNT = 5;
constexpr u32 TURN_STEP = 4096;
constexpr u32 HALF_TURN = 0x8000;
constexpr f32 SLOW_STEP = 0.05f;
constexpr f32 SLOWEST = 0.2f;

u32 ch() { return reg(R_S0); }
u32 byte_timer(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_2); }
void set_byte_timer(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_2, v); }
void set_outcome(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_3, v); }
// The byte countdown: one off, done when it reaches 0 (a 0 wraps to 255 and waits on).
bool byte_countdown_done(u32 c) {
  const u32 left = kit::sub(byte_timer(c), 1) & 0xFF;
  set_byte_timer(c, left);
  return left == 0;
}
void copy_quad(u32 to, u32 from) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}
void add_height(u32 c, f32 by) {
  psp_store_float(c + LOBBY_CHARACTER_POSITION + 4, psp_load_float(c + LOBBY_CHARACTER_POSITION + 4) + by);
}
bool multiple_of_4(u32 v) { return kit::as_signed(v) % 4 == 0; }

}  // namespace

// Leave through the common tail with a0 = the step.
#define SEQ_LEAVE()                  \
  reg(R_A0) = cs::step_of(ch());     \
  goto tail

// 0x09ad3758 lobby_action_show_steps: the step's block from the step table (a1 the table, v1 the
// block's address); 25 and above go straight to the common exit. One guest routine in a 16-byte
// frame (s0 +8 the character, ra +12): the step blocks, reached only through the table, and the
// talk step's hand-over blocks run in it and end in the tail 0x09ad3ef4 (0x09ad3ef0 with the
// step loaded first), which releases it. The calls are numbered by block: bnn for block b in
// address order.
constexpr kit::frame_layout LOBBY_ACTION_SHOW_STEPS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(lobby_action_show_steps, inner(0x09ad3790), inner(0x09ad37f0), inner(0x09ad3848),
            inner(0x09ad3884), inner(0x09ad38d0), inner(0x09ad38f4), inner(0x09ad3924), inner(0x09ad393c),
            inner(0x09ad3940), inner(0x09ad3978), inner(0x09ad39e8), inner(0x09ad3a24), inner(0x09ad3a88),
            inner(0x09ad3af4), inner(0x09ad3b30), inner(0x09ad3be0), inner(0x09ad3cb0), inner(0x09ad3d04),
            inner(0x09ad3d10), inner(0x09ad3d70), inner(0x09ad3db0), inner(0x09ad3df0), inner(0x09ad3e4c),
            inner(0x09ad3ef0), inner(0x09ad3ef4));
KIT_BODY(lobby_action_show_steps) {
  KIT_BEGIN(lobby_action_show_steps);
  KIT_FRAME_OPEN(LOBBY_ACTION_SHOW_STEPS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = cs::step_of(ch());
  if (reg(R_V0) < STEPS) {
    reg(R_A1) = SEQ157_STEPS;
    reg(R_V1) = psp_load_u32(reg(R_A1) + 4 * reg(R_V0));
    KIT_JUMP(reg(R_V1));
  }
  goto load_step;

  // 0x09ad3790 lobby_seq157_sink: out of sight, 500 below, for 46 frames.
  KIT_LABEL(0x09ad3790);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(101, lobby_char_area13_flags_clear);
  psp_store_float(ch() + LOBBY_CHARACTER_GROUND_HEIGHT, psp_load_float(ch() + LOBBY_CHARACTER_GROUND_HEIGHT) - FLOOR_DROP);
  KIT_CALL_NOADDR_WITH(102, psp_func_09ABD108, reg(R_S0), 1001, 0, 0, 0);
  add_height(ch(), -SINK_DEPTH);
  set_byte_timer(ch(), 46);
  cs::step_advance(ch());
  SEQ_LEAVE();

  // 0x09ad37f0 lobby_seq157_rise: back up with its area record (kind 39).
  KIT_LABEL(0x09ad37f0);
  if (byte_countdown_done(ch())) {
    set_byte_timer(ch(), 7);
    add_height(ch(), SINK_DEPTH);
    reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(201, eboot::area_create_actor_attached_model);
    set_outcome(ch(), 0);
    cs::step_advance(ch());
  }
  SEQ_LEAVE();

  // 0x09ad3848 lobby_seq157_wait_then_1071
  KIT_LABEL(0x09ad3848);
  if (byte_countdown_done(ch())) {
    KIT_CALL_NOADDR_WITH(301, psp_func_09ABD108, reg(R_S0), 1071, 4, 0, 0);
    cs::step_advance(ch());
  }
  SEQ_LEAVE();

  // 0x09ad3884 lobby_seq157_frame90_to_1085: once layer 0 passes frame 90.
  KIT_LABEL(0x09ad3884);
  reg(R_A0) = kit::add(reg(R_S0), LOBBY_CHARACTER_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 90.0f;
  KIT_CALL_NOADDR(401, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(402, psp_func_09ABD108, reg(R_S0), 1085, 16, 0, 0);
    set_byte_timer(ch(), 16);
    cs::step_advance(ch());
  }
  SEQ_LEAVE();

  // 0x09ad38d0 lobby_seq157_gate_wait: on once layer 0's frame gate is open.
  KIT_LABEL(0x09ad38d0);
  if (psp_load_u8(ch() + LOBBY_CHARACTER_LAYER0_GATE) == 0) {
    set_byte_timer(ch(), 2);
    cs::step_advance(ch());
  }
  goto load_step;

  // 0x09ad38f4 lobby_seq157_count_8
  KIT_LABEL(0x09ad38f4);
  if (byte_countdown_done(ch())) {
    set_byte_timer(ch(), 8);
    cs::step_advance(ch());
  }
  goto load_step;

  // 0x09ad3924 lobby_seq157_scene_turn: on the last frame of the count the scene record, whose
  // call returns into the turn's entry; otherwise straight on into the turn with v1 the count.
  KIT_LABEL(0x09ad3924);
  if (byte_timer(ch()) != 1) {
    reg(R_V1) = byte_timer(ch());
    goto turn_steps;
  }
  reg(R_A0) = ch();
  reg(R_A1) = 2;
  KIT_CALL(0x09ad3934, scene_rec_init_b);

  // 0x09ad393c lobby_seq157_turn_entry (the scene record's return): an eighth of a turn a frame,
  // 8 frames (0x09ad3940 the turn, which the scene's turn enters too).
  KIT_LABEL(0x09ad3940);
turn_steps:
  {
    const bool done = byte_countdown_done(ch());
    cs::set_yaw(ch(), kit::add(cs::yaw(ch()), TURN_STEP));
    if (done) {
      set_byte_timer(ch(), 8);
      cs::step_advance(ch());
    }
  }
  goto load_step;

  // 0x09ad3978 lobby_seq157_turn_about: spawns at 8 and 4, then faces about.
  KIT_LABEL(0x09ad3978);
  if (byte_timer(ch()) == 8 || byte_timer(ch()) == 4) {
    KIT_CALL_NOADDR_WITH(901, scene_rec_init_b, reg(R_S0), 2);
  }
  if (byte_countdown_done(ch())) {
    cs::set_yaw(ch(), HALF_TURN);
    KIT_CALL_NOADDR_WITH(902, psp_func_09ABD108, reg(R_S0), 1047, 24, 52, 0);
    cs::step_advance(ch());
  }
  SEQ_LEAVE();

  // 0x09ad39e8 lobby_seq157_end_to_1001
  KIT_LABEL(0x09ad39e8);
  if (cs::layer0_ended(ch())) {
    KIT_CALL_NOADDR_WITH(1001, psp_func_09ABD108, reg(R_S0), 1001, 10, 0, 0);
    set_byte_timer(ch(), 10);
    cs::step_advance(ch());
  }
  SEQ_LEAVE();

  // 0x09ad3a24 lobby_seq157_wait_then_1012: the outcome mark tells the chain's two placings apart.
  KIT_LABEL(0x09ad3a24);
  if (byte_countdown_done(ch())) {
    KIT_CALL_NOADDR_WITH(1101, psp_func_09ABD108, reg(R_S0), 1012, 4, 0, 0);
    set_outcome(ch(), cs::step_of(ch()) == 9 ? 1 : 2);
    cs::set_countdown(ch(), 60);
    cs::step_advance(ch());
  }
  SEQ_LEAVE();

  // 0x09ad3a88 lobby_seq157_spawns_then_1011: a spawn on every fourth frame of the wait.
  KIT_LABEL(0x09ad3a88);
  if (cs::countdown_done(ch())) {
    KIT_CALL_NOADDR_WITH(1201, psp_func_09ABD108, reg(R_S0), 1011, 4, 0, 0);
    cs::set_countdown(ch(), 30);
    cs::step_advance(ch());
  }
  if (multiple_of_4(psp_load_u32(ch() + LOBBY_CHARACTER_ACTION_COUNTDOWN))) {
    KIT_CALL_NOADDR_WITH(1202, scene_rec_init_b, reg(R_S0), 2);
  }
  SEQ_LEAVE();

  // 0x09ad3af4 lobby_seq157_wait_then_1001
  KIT_LABEL(0x09ad3af4);
  if (cs::countdown_done(ch())) {
    KIT_CALL_NOADDR_WITH(1301, psp_func_09ABD108, reg(R_S0), 1001, 4, 0, 0);
    set_byte_timer(ch(), 4);
    cs::step_advance(ch());
  }
  SEQ_LEAVE();

  // 0x09ad3b30 lobby_seq157_talk_begin: anchors the character and opens its conversation on page
  // 261, choice 1.
  KIT_LABEL(0x09ad3b30);
  if (byte_countdown_done(ch())) {
    copy_quad(ch() + LOBBY_CHARACTER_WALK_TARGET, ch() + LOBBY_CHARACTER_POSITION);
    reg(R_A0) = cs::talk_context();
    reg(R_A1) = psp_load_u8(ch() + LOBBY_CHARACTER_TALK_ID);
    KIT_CALL_NOADDR(1401, talk_find_script);
    psp_store_u32(cs::talk_context() + LOBBY_CONTEXT_TALK_SCRIPT, reg(R_V0));
    psp_store_u8(cs::talk_context() + LOBBY_CONTEXT_TALK_ID, psp_load_u8(ch() + LOBBY_CHARACTER_TALK_ID));
    reg(R_A0) = cs::talk_context();
    KIT_CALL_NOADDR(1402, talk_page_count);
    psp_store_u16(cs::talk_context() + LOBBY_CONTEXT_TALK_PAGE_COUNT, reg(R_V0) & 0xFFFF);
    reg(R_A0) = cs::talk_context();
    reg(R_A1) = TALK_SOUND;
    KIT_CALL_NOADDR(1403, lobby_menu_sound);
    reg(R_A0) = cs::talk_context();
    reg(R_A1) = TALK_PAGE;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(1404, talk_set_page);
    cs::step_advance(ch());
  }
  SEQ_LEAVE();

  // 0x09ad3be0 lobby_seq157_talk_step: pinned to the anchor while it talks; result 3 closes the
  // scene with the hand-over (the roster's leaving member for action 157, a saved record's mark
  // otherwise), result 0 answers with the reaction.
  KIT_LABEL(0x09ad3be0);
  copy_quad(ch() + LOBBY_CHARACTER_POSITION, ch() + LOBBY_CHARACTER_WALK_TARGET);
  reg(R_A0) = cs::talk_context();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1501, talk_update);
  if (reg(R_V0) == 3) {
    KIT_CALL_NOADDR_WITH(1502, psp_func_09ABD108, reg(R_S0), 1085, 16, 0, 0);
    set_outcome(ch(), 3);
    set_byte_timer(ch(), 16);
    cs::set_step(ch(), 20);
    if (psp_load_u8(ch() + LOBBY_CHARACTER_ACTION_NUMBER) == 157) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = reg(R_A0);
      reg(R_A2) = 0;
      reg(R_V1) = PROMOTED_STATE;
      goto promote_state4;
    }
    // Any other action (170): the block that loads the records' arguments, entered with v0 the
    // upper half of the GameState word's address.
    reg(R_V1) = psp_load_u32(GAME_STATE_PTR);
    reg(R_V0) = GAME_STATE_PTR_UPPER;
    goto records_handover;
  }
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(1503, psp_func_09ABD108, reg(R_S0), 1047, 24, 52, 0);
    KIT_CALL_NOADDR_WITH(1504, eboot::music_play, psp_load_u32(SOUND_MANAGER_PTR), SOUND_CATEGORY, REACTION_SOUND);
    cs::set_step(ch(), 15);
  }
  SEQ_LEAVE();

  // 0x09ad3cb0 lobby_slots_promote_state4: a1 the GameState, a2 the first member, v1 the state
  // sought; the first member in it takes the roster's previous state.
  KIT_LABEL(0x09ad3cb0);
promote_state4:
  for (u32 i = reg(R_A2); i < ROSTER_MEMBER_COUNT; ++i) {
    const u32 rec = kit::add(reg(R_A1), GAME_STATE_ROSTER_RECORDS + i * ROSTER_RECORD_SIZE);
    if (psp_load_u8(rec + ROSTER_RECORD_STATE) == reg(R_V1)) {
      psp_store_u8(rec + ROSTER_RECORD_STATE,
                   psp_load_u8(psp_load_u32(RANK_SKIP_OBJECT_PTR) + LOBBY_ROSTER_PREVIOUS_STATE));
      break;
    }
  }
  goto talk_finish;

  // 0x09ad3d04 lobby_records_handover: the talk step's block for action 170, v0 the upper half of
  // the GameState word's address (v1 already the GameState): a0 the GameState, a1 0 (the first
  // record), on into the saved records' mark clearing.
  KIT_LABEL(0x09ad3d04);
records_handover:
  reg(R_A0) = psp_load_u32(kit::add(reg(R_V0), GAME_STATE_PTR - GAME_STATE_PTR_UPPER));
  reg(R_A1) = 0;
  goto records_clear_bit10;

  // 0x09ad3d10 lobby_records_clear_bit10: v1 the GameState, a1 the first record; the first saved
  // record with the mark loses it.
  KIT_LABEL(0x09ad3d10);
records_clear_bit10:
  for (u32 i = reg(R_A1); i < SAVED_RECORD_COUNT; ++i) {
    const u32 rec = kit::add(reg(R_V1), GAME_STATE_SAVED_RECORDS + i * ROSTER_RECORD_SIZE);
    const u32 bits = psp_load_u8(rec + ROSTER_RECORD_STATE);
    if ((bits & HANDED_OVER_MARK) != 0) {
      psp_store_u8(rec + ROSTER_RECORD_STATE, bits & ~HANDED_OVER_MARK);
      break;
    }
  }
  goto talk_finish;

  // 0x09ad3d70 lobby_seq157_talk_finish: the closing's area record (kind 36), sound entry 0 set to
  // 8, the closing sound, and 130 frames for the closing.
  KIT_LABEL(0x09ad3d70);
talk_finish:
  reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(1901, eboot::area_create_scrolling_texture_scene);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(1902, eboot::music_fade_out);
  KIT_CALL_NOADDR_WITH(1903, eboot::music_play, psp_load_u32(SOUND_MANAGER_PTR), SOUND_CATEGORY, CLOSING_SOUND);
  cs::set_countdown(ch(), 130);
  SEQ_LEAVE();

  // 0x09ad3db0 lobby_seq157_face_front
  KIT_LABEL(0x09ad3db0);
  if (byte_countdown_done(ch())) {
    cs::set_yaw(ch(), 0);
    KIT_CALL_NOADDR_WITH(2001, psp_func_09ABD108, reg(R_S0), 1012, 4, 0, 0);
    cs::step_advance(ch());
  }
  SEQ_LEAVE();

  // 0x09ad3df0 lobby_seq157_spawns_count: spawns on every fourth frame, the roster's count once the
  // wait is out.
  KIT_LABEL(0x09ad3df0);
  if (cs::countdown_done(ch())) {
    KIT_CALL_NOADDR_WITH(2101, game_sub::roster_tally_step, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    cs::step_advance(ch());
  }
  if (multiple_of_4(psp_load_u32(ch() + LOBBY_CHARACTER_ACTION_COUNTDOWN))) {
    KIT_CALL_NOADDR_WITH(2102, scene_rec_init_b, reg(R_S0), 2);
  }
  SEQ_LEAVE();

  // 0x09ad3e4c lobby_seq157_slow_down: the animation slows to a fifth over the closing's last 55
  // frames, motion 1084 on its last, the roster's count at 34. 0x09ad3ef0 loads the step (a step
  // that does nothing when the table names it) and 0x09ad3ef4 is the tail of every step routine:
  // steps 20 to 23 count the frame timer down once more, then the entry's frame is released.
  KIT_LABEL(0x09ad3e4c);
  if (cs::countdown_done(ch())) {
    cs::step_advance(ch());
  } else {
    if (psp_load_u32(ch() + LOBBY_CHARACTER_ACTION_COUNTDOWN) == 1) {
      KIT_CALL_NOADDR_WITH(2201, psp_func_09ABD108, reg(R_S0), 1084, 6, 16, 0);
    } else if (kit::as_signed(psp_load_u32(ch() + LOBBY_CHARACTER_ACTION_COUNTDOWN)) < 56) {
      const f32 speed = psp_load_float(ch() + LOBBY_CHARACTER_ANIM_SPEED) - SLOW_STEP;
      psp_store_float(ch() + LOBBY_CHARACTER_ANIM_SPEED, speed < SLOWEST ? SLOWEST : speed);
    }
    if (psp_load_u32(ch() + LOBBY_CHARACTER_ACTION_COUNTDOWN) == 34) {
      KIT_CALL_NOADDR_WITH(2202, game_sub::roster_tally_step, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    }
  }
  KIT_LABEL(0x09ad3ef0);
load_step:
  reg(R_A0) = cs::step_of(ch());
  KIT_LABEL(0x09ad3ef4);  // lobby_seq157_tail
tail:
  if (kit::sub(reg(R_A0), 20) < 4) {
    psp_store_u32(ch() + LOBBY_CHARACTER_ACTION_COUNTDOWN,
                  kit::sub(psp_load_u32(ch() + LOBBY_CHARACTER_ACTION_COUNTDOWN), 1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
