// Multi-way blocks of the action script by the band of the actor's byte +1212 (87, signed count
// and case values) and by the class that the contact codes of the actor and its chosen player
// give (98, with its case search and its skip to the end). Runs on the game task's guest thread
// only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/switch_cases.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 OP_SWITCH_BAND = 87, OP_SWITCH_CONTACT = 98;
constexpr u32 CONTACT_END = 255;             // [98][255] ends the block
constexpr u32 SCRIPT_END = 149;

u32 signed_count(u32 p) { return kit::sext8(psp_load_u8(p + 1)); }
u32 signed_value(u32 address) { return kit::sext8(psp_load_u8(address)); }

}  // namespace

// The band 0, 1 or 2 of the actor's signed byte +1212.
#define BAND_SELECTOR(N)           \
  kit::reg(R_A0) = kit::reg(R_S2); \
  KIT_CALL_NOADDR(N, actor_byte1212_band)

// a0 = actor, a1 = the mode byte; v0 = the next position.
// 0x09ac1bc0 action_op_switch_1212_band
KIT_ENTRIES(action_op_switch_1212_band, inner(0x09ac1c40), inner(0x09ac1c84), inner(0x09ac1cf8), inner(0x09ac1d10),
            inner(0x09ac1d14), inner(0x09ac1d64), inner(0x09ac1d68));
KIT_BODY(action_op_switch_1212_band) {
  KIT_BEGIN(action_op_switch_1212_band);
  SWITCH_CASES_HANDLER(OP_SWITCH_BAND, signed_count, signed_value, BAND_SELECTOR, 4, 0x09ac1c40, 0x09ac1c84,
                       0x09ac1cf8, 0x09ac1d10, 0x09ac1d14, 0x09ac1d64, 0x09ac1d68);
}

// 0x09ac2880 action_op_switch_target_658: [98][0][98][1] class 1 ... [98][2] class 2 ... [98][3]
// class 3 ... [98][255]. The wanted label in s0, the search position in s2, the actor in s3. The
// class table's targets 0x09ac2988 (class 3), 0x09ac2994 (class 2) and 0x09ac299c (class 1) run
// into the class test 0x09ac29a0; the case search starts at 0x09ac29b0 and loops in
// action_case_find (0x09ac29bc); a label reached by running skips to the end in
// action_case_skip_to_end (0x09ac2a30, 0x09ac2a2c taking the start from s2). The exit 0x09ac2a54
// returns s2, 0x09ac2a58 the v0 set before it. A search that the marker search answers with the end
// of the script (byte 149, where it started) stops there rather than asking again for ever.
constexpr kit::frame_layout ACTION_OP_SWITCH_TARGET_658_FRAME{
    32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(action_op_switch_target_658, inner(0x09ac2988), inner(0x09ac2994), inner(0x09ac299c), inner(0x09ac29a0),
            inner(0x09ac29b0), inner(0x09ac29bc), inner(0x09ac2a2c), inner(0x09ac2a30), inner(0x09ac2a54),
            inner(0x09ac2a58));
KIT_BODY(action_op_switch_target_658) {
  KIT_BEGIN(action_op_switch_target_658);
  KIT_FRAME_OPEN(ACTION_OP_SWITCH_TARGET_658_FRAME);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  if (kit::reg(R_V1) >= 1 && kit::reg(R_V1) <= 3) {
    kit::reg(R_A1) = kit::reg(R_A1) + 1;
    goto skip_to_end;
  }
  if (kit::reg(R_V1) != 0) {
    kit::reg(R_V0) = kit::reg(R_A1) + 1;
    goto exit_v0;
  }
  kit::reg(R_S2) = kit::reg(R_A1) + 3;
  if (psp_load_u8(kit::reg(R_S3) + GAME_ACTOR_CHOSEN_PLAYER) == NO_PLAYER_SLOT) goto class_3;
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S3) + GAME_ACTOR_CHOSEN_PLAYER) & 15;
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  if (kit::reg(R_V0) == 0) goto class_3;
  kit::reg(R_V1) = psp_load_u16(kit::reg(R_V0) + PLAYER_CHARACTER_GROUND_REF2);
  if (psp_load_u16(kit::reg(R_S3) + GAME_ACTOR_CONTACT_CODE) == 1) {
    if (kit::reg(R_V1) == 2 || kit::reg(R_V1) == 3) goto class_2;
    goto class_3;
  }
  if (kit::sub(kit::reg(R_V1), 4) < 7) KIT_JUMP(psp_load_u32(BAND_CONTACT_SWITCHES_CLASS_TABLE + 4 * kit::sub(kit::reg(R_V1), 4)));
class_3:
  KIT_LABEL(0x09ac2988);
  kit::reg(R_S0) = 3;
  goto class_test;
class_2:
  KIT_LABEL(0x09ac2994);
  kit::reg(R_S0) = 2;
  goto class_test;
  KIT_LABEL(0x09ac299c);
  kit::reg(R_S0) = 1;
class_test:
  KIT_LABEL(0x09ac29a0);
  if (kit::reg(R_S0) == 1) {
    kit::reg(R_V0) = kit::reg(R_S2);
    goto exit_v0;
  }
  KIT_LABEL(0x09ac29b0);
  kit::reg(R_S1) = 1;
  for (;;) {
    KIT_LABEL(0x09ac29bc);  // action_case_find: behind [98][s0] or [98][255] at this level
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = kit::reg(R_S2);
    kit::reg(R_A2) = OP_SWITCH_CONTACT;
    kit::reg(R_A3) = CONTACT_END;
    KIT_CALL_NOADDR(2, actor_logic_helper);
    kit::reg(R_S2) = kit::reg(R_V0);
    if (psp_load_u8(kit::reg(R_S2)) == SCRIPT_END) goto exit_s2;
    kit::reg(R_S1) = psp_load_u8(kit::reg(R_S2)) == OP_SWITCH_CONTACT &&
                             (psp_load_u8(kit::reg(R_S2) + 1) == kit::reg(R_S0) ||
                              psp_load_u8(kit::reg(R_S2) + 1) == CONTACT_END)
                         ? 0
                         : 1;
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A1) = kit::reg(R_S2);
    KIT_CALL_NOADDR(3, actor_logic_switch);
    kit::reg(R_S2) = kit::reg(R_V0);
    if (kit::reg(R_S1) == 0) goto exit_s2;
  }
  KIT_LABEL(0x09ac2a2c);
  kit::reg(R_A1) = kit::reg(R_S2);
skip_to_end:
  for (;;) {
    KIT_LABEL(0x09ac2a30);  // action_case_skip_to_end: behind the next [98][255] at this level
    kit::reg(R_A0) = kit::reg(R_S3);
    kit::reg(R_A2) = OP_SWITCH_CONTACT;
    kit::reg(R_A3) = CONTACT_END;
    KIT_CALL_NOADDR(4, actor_logic_helper);
    if (psp_load_u8(kit::reg(R_V0)) == SCRIPT_END) {
      kit::reg(R_S2) = kit::reg(R_V0);
      goto exit_s2;
    }
    kit::reg(R_S2) = kit::reg(R_V0) + 2;  // raw: script bytes, not a record: past the [98][class] pair
    if (psp_load_u8(kit::reg(R_V0) + 1) == CONTACT_END) goto exit_s2;  // raw: the pair's class byte
    kit::reg(R_A1) = kit::reg(R_S2);
  }
exit_s2:
  KIT_LABEL(0x09ac2a54);
  kit::reg(R_V0) = kit::reg(R_S2);
exit_v0:
  KIT_LABEL(0x09ac2a58);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
