// Extended opcode 255 of the action script: script endings and returns to saved positions, the
// counted repeats and variants of a sub-script, and route following (sub-operations 4 and 5).
// Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/action_dispatch/route_data.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

// GameActor fields of the sub-script and the endings.
constexpr u32 MOTION_FLAG_ROUTE_JUMP = 0x200;
// Asked for at the end of a route by sub-operation 4. Without this bit the route ends in place,
// even when its entry names a linked area.
constexpr u32 MOTION_FLAG_LINK_ALLOWED = 0x2;
constexpr u32 END_MARK_ENDED = 2, END_MARK_MOVED = 1;
// How 254 picks the next variant. Any other mode value keeps the variant as it is, though the pass
// has been counted by then.
constexpr u32 VARIANT_RANDOM = 0, VARIANT_LISTED = 1, VARIANT_COUNTING = 2;
constexpr u32 VARIANT_LIST_SIZE = 12;            // bytes of the frame's candidate list

// The sub-operation is the byte at s0. Values outside this set, such as 9 or 244, match no case
// and return s0 itself.
constexpr u32 SUB_REPEAT = 255, SUB_VARIANT = 254, SUB_END_10 = 253, SUB_END_STATUS = 252,
              SUB_ROUTE_JUMP = 251, SUB_END_02 = 250, SUB_END_04 = 249, SUB_END_08 = 248,
              SUB_END_PLAYER = 247, SUB_END_A = 246, SUB_END_B = 245, SUB_ROUTE_LINK = 4,
              SUB_ROUTE = 5, SUB_RESUME_CALL = 3, SUB_RESUME_GROUP = 2, SUB_RESUME_SUB = 1,
              SUB_END = 0;

// Limits for the ground-plane distance to the target in 254. A distance equal to the limit still
// counts as in range.
constexpr f32 NEAR_RANGE = 500.0f, FAR_RANGE = 1000.0f;
constexpr u32 FAR_RANGE_KINDS[] = {2, 36, 71, 7, 50, 55};
// Kinds whose distance to a route point includes the height. For the others both y values are set
// to 0 before measuring.
constexpr u32 FULL_DISTANCE_KINDS[] = {58, 72};

// The guest frame (160 bytes): ra +24, s1 +20, s0 +16, the target point at TARGET (16 bytes)
// and the candidate list at LIST; the sub-operation pointer in s0, the actor in s1.
constexpr u32 FRAME = 160;
// The target point fills bytes 32 to 47 and the list bytes 48 to 59, directly behind it. Both lie
// above the saved registers, which end at byte 27, so a longer list must stay below byte 160.
constexpr u32 TARGET = 32, LIST = 48;

// The array size is deduced from the argument, so a kind added to one of the tables needs no
// change here.
template <u32 N>
bool kind_in(u32 kind, const u32 (&kinds)[N]) {
  for (const u32 k : kinds) {
    if (k == kind) return true;
  }
  return false;
}
u32 kind_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
// Works from the kind byte at the time of the call. The record starts with the signed halfword
// used by 252 and holds the pointer to the table set used by the route lookup.
u32 kind_record(u32 actor) { return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind_of(actor); }
// Sign-extends, so a stored 0xFF reads as -1. The step, pass and miss comparisons rely on this.
s32 s8_at(u32 a) { return kit::as_signed(kit::sext8(psp_load_u8(a))); }
s32 s16_at(u32 a) { return kit::as_signed(kit::sext16(psp_load_u16(a))); }
// The mask names the bits to keep: 0xEF drops 0x10 and leaves the other seven as they were.
void and_byte(u32 a, u32 mask) { psp_store_u8(a, psp_load_u8(a) & mask); }
// The sum is cut to a byte when stored: 0xFF plus 1 gives 0, and adding 0xFFFFFFFF counts down by
// one, so 2 becomes 1.
void add_s8(u32 a, u32 n) { psp_store_u8(a, kit::add(psp_load_u8(a), n)); }

// The route point's script index (the low byte of its halfword +18) into +1387.
void take_point_script(u32 actor, u32 pts) {
  // Reads the point index from the actor, so it has to run after the index has been clamped or
  // stepped. Otherwise the script of the point just left would be taken.
  const u32 p = pts + ROUTE_POINT_SIZE * psp_load_u8(actor + GAME_ACTOR_ROUTE_POINT);
  psp_store_u8(actor + GAME_ACTOR_ROUTE_SCRIPT, psp_load_u16(p + ROUTE_POINT_SCRIPT) & 0xFF);
}

// The mode 0 variant: the values 0 to n - 1 but the current one, into the frame's list; their
// number. The list holds 12 values: a larger count from the kind data lists the first 12 only
// (the rest would overwrite the frame).
u32 list_variants(u32 actor) {
  // The count is signed: 0x80 reads as -128, the loop does not run and the list stays empty.
  const s32 n = s8_at(actor + GAME_ACTOR_SUB_VARIANTS);
  const s32 current = s8_at(actor + GAME_ACTOR_SUB_VARIANT);
  u32 k = 0;
  // k grows only when a value is stored, so skipping the current one costs no room. With n = 4 and
  // current 2 the list is 0, 1, 3. With n = 20 and current 1 it is 0, 2, 3 up to 12, which is 12
  // values.
  for (s32 v = 0; v < n && k < VARIANT_LIST_SIZE; v = kit::as_signed(kit::add(static_cast<u32>(v), 1))) {
    if (v != current) psp_store_u8(kit::reg(R_SP) + LIST + k++, static_cast<u32>(v));
  }
  // 0 is a normal result, for instance with n = 1 and current 0. The caller has to test for it
  // before using it as a divisor.
  return k;
}

}  // namespace

// "After the main lookup": +1280 = 0, the main script into s0, then actor_mark_1758(actor, 2).
#define EXTENDED_BACK_TO_MAIN_MARKED(N)                                        \
  psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_MAIN_SCRIPT, 0);                   \
  kit::reg(R_A0) = kit::reg(R_S1);                                             \
  KIT_CALL_NOADDR(N##1, actor_base_level_script);                              \
  kit::reg(R_S0) = kit::reg(R_V0);                                             \
  kit::reg(R_A0) = kit::reg(R_S1);                                             \
  kit::reg(R_A1) = END_MARK_ENDED;                                             \
  KIT_CALL_NOADDR(N##2, actor_set_flag_1758)

// a0 = actor, a1 = the sub-operation byte; v0 = the next position (0 for a missing script).
// 0x09ab6688 script_op_extended
constexpr kit::frame_layout SCRIPT_OP_EXTENDED_FRAME{FRAME, {{R_RA, 24}, {R_S1, 20}, {R_S0, 16}}};
// Each inner address here has a KIT_LABEL with the same value in the body, and the two must stay
// in step. Values that cross a label travel in guest registers or the guest frame, as the list
// count does in v1, and not in C++ locals.
KIT_ENTRIES(script_op_extended, inner(0x09ab7048), inner(0x09ab7078), inner(0x09ab70a8), inner(0x09ab70c4),
            inner(0x09ab70cc), inner(0x09ab70d0), inner(0x09ab70e0), inner(0x09ab7114), inner(0x09ab7118));
// Reads the sub-operation byte and branches once on it. Each path leaves v0 as the next script
// position and meets at done; paths whose result is held in s0 pass through result_s0 first.
KIT_BODY(script_op_extended) {
  KIT_BEGIN(script_op_extended);
  KIT_FRAME_OPEN(SCRIPT_OP_EXTENDED_FRAME);
  // s0 and s1 keep their values across calls, while the argument registers do not. That is why a0
  // is loaded from s1 again before every call.
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0));
  if (kit::reg(R_V1) == SUB_REPEAT) goto repeat;
  if (kit::reg(R_V1) == SUB_VARIANT) goto variant;
  if (kit::reg(R_V1) == SUB_END_10) {
    and_byte(kit::reg(R_S1) + GAME_ACTOR_EVENTS_ACTIVE, 0xEF);
    // A sub-script still marked active goes on instead of the main script: 0x11 becomes 0x01 and
    // continues, while 0x10 becomes 0 and falls through to the ending.
    if (psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_EVENTS_ACTIVE) & SCRIPT_EVENT_SUB) goto continue_sub;
    psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_PENDING_LEVEL, END_MARK_ENDED);  // over a 1 as well
    // Cleared before the lookup, so that the lookup finds main script 0 and not the script that
    // was running.
    psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_MAIN_SCRIPT, 0);
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(1, actor_base_level_script);
    goto done;
  }
  if (kit::reg(R_V1) == SUB_END_STATUS) {
    if (psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_CONTROLLED) != 0) {
      kit::reg(R_A0) = kit::reg(R_S1);
      kit::reg(R_A1) = 1;
      // The first halfword of the kind record, sign-extended: 0xFFF6 is passed as 0xFFFFFFF6,
      // which is -10.
      kit::reg(R_A2) = kit::sext16(psp_load_u16(kind_record(kit::reg(R_S1))));
      KIT_CALL_NOADDR(2, actor_set_status);
      // Copied after the call, so the copy holds the status the call has left behind.
      psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_STATUS_COPY, psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_STATUS));
    }
    // Clears every event bit, the sub-script's included, so this ending never continues a
    // sub-script as 253 can.
    psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_EVENTS_ACTIVE, 0);
    EXTENDED_BACK_TO_MAIN_MARKED(3);
    goto result_s0;
  }
  if (kit::reg(R_V1) == SUB_ROUTE_JUMP) {
    psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_MOTION_FLAGS,
                  psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_MOTION_FLAGS) & ~MOTION_FLAG_ROUTE_JUMP);
    // Counts first and compares afterwards, both as signed bytes. With step 2 of 3 the new step 3
    // reaches the limit. With both bytes at 0xFF the step becomes 0, which is not below -1, so the
    // limit branch is taken as well.
    add_s8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_STEP, 1);
    if (s8_at(kit::reg(R_S1) + GAME_ACTOR_ROUTE_STEP) >= s8_at(kit::reg(R_S1) + GAME_ACTOR_ROUTE_STEPS)) {
      if (psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_JUMP_RESTARTS) != 0) {
        psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_STEP, 0);
      } else {
        // Both bytes at -1 form the idle state: another 251 counts the step to 0, finds it not
        // below -1 and, without restarts, puts both back to -1.
        psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_STEP, 0xFF);
        psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_STEPS, 0xFF);
      }
    }
    // The saved position is returned whichever way the counter went. It is not cleared here,
    // unlike the resume position at the end of a route.
    kit::reg(R_V0) = psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_ROUTE_RETURN);
    goto done;
  }
  if (kit::reg(R_V1) == SUB_END_02) {
    kit::reg(R_A0) = kit::reg(R_S1);
    KIT_CALL_NOADDR(4, actor_base_level_script);  // for its clearing of +1312 only
    // Drops bit 0x02. The position found by the call above is not used, since v0 is loaded anew on
    // both ways out of end_or_sub.
    and_byte(kit::reg(R_S1) + GAME_ACTOR_EVENTS_ACTIVE, 0xFD);
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, actor_set_1604_from_kind);
    goto end_or_sub;
  }
  if (kit::reg(R_V1) == SUB_END_04) {
    and_byte(kit::reg(R_S1) + GAME_ACTOR_EVENTS_ACTIVE, 0xFB);
    goto end_or_sub;
  }
  if (kit::reg(R_V1) == SUB_END_08) {
    and_byte(kit::reg(R_S1) + GAME_ACTOR_EVENTS_ACTIVE, 0xF7);
    goto end_or_sub;
  }
  if (kit::reg(R_V1) == SUB_END_PLAYER) {
    psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_EVENTS_ACTIVE, 0);
    EXTENDED_BACK_TO_MAIN_MARKED(6);
    if (psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_CHOSEN_PLAYER) != NO_PLAYER_SLOT) {
      // The whole byte is compared with NO_PLAYER_SLOT first, and only then are the low four bits
      // used as an index. For slot 2 the mask 0x0F becomes 0x0B, and the halfword at +4 and the
      // words at +8 of the three arrays are zeroed.
      const u32 i = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_CHOSEN_PLAYER) & 0x0F;
      psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_PLAYER_MASK_A,
                   psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_PLAYER_MASK_A) & ~(1u << i));
      psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_CONTACT_TIMES + 2 * i, 0);
      psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_RANGE_SCORES + 4 * i, 0);
      psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_NOTICE_SCORES + 4 * i, 0);
    }
    goto result_s0;
  }
  if (kit::reg(R_V1) == SUB_END_A || kit::reg(R_V1) == SUB_END_B || kit::reg(R_V1) == SUB_END) {
    psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_EVENTS_ACTIVE, 0);
    EXTENDED_BACK_TO_MAIN_MARKED(7);
    goto result_s0;
  }
  // Both share the whole route path and differ only at its end, where the byte at s0 is read
  // again. s0 must therefore still point at the sub-operation there.
  if (kit::reg(R_V1) == SUB_ROUTE || kit::reg(R_V1) == SUB_ROUTE_LINK) goto route;
  if (kit::reg(R_V1) == SUB_RESUME_CALL) {
    kit::reg(R_V0) = psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_RESUME_CALL);
    goto done;
  }
  if (kit::reg(R_V1) == SUB_RESUME_GROUP) {
    // The looked-up flag is set to 1 for this return and to 0 for the one by sub-operation 1,
    // while sub-operation 3 leaves it alone.
    psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_SCRIPT_LOOKED_UP, 1);
    kit::reg(R_V0) = psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_RESUME_GROUP);
    goto done;
  }
  if (kit::reg(R_V1) == SUB_RESUME_SUB) {
    psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_SCRIPT_LOOKED_UP, 0);
    kit::reg(R_V0) = psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_RESUME_SUB);
    goto done;
  }
  goto result_s0;  // an undefined sub-operation: its byte is read again as the next opcode

end_or_sub:  // 249, 248 and 250: the sub-script goes on, else the script ends
  // Tested after the ending has dropped its own bit, so only the sub-script bit decides. Other
  // event bits that are still set do not hold the script back.
  if (psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_EVENTS_ACTIVE) & SCRIPT_EVENT_SUB) goto continue_sub;
  EXTENDED_BACK_TO_MAIN_MARKED(8);
  goto result_s0;

route:
  // Sub-operations 4 and 5: the route of the actor's id in the kind's route table.
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = psp_load_u32(psp_load_u32(kind_record(kit::reg(R_S1)) + ACTOR_KIND_PARAMS_TABLE_SET) + KIND_TARGET_DATA_ROUTES);
  kit::reg(R_A2) = kit::sext16(psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_AREA));
  KIT_CALL_NOADDR(9, area_table_lookup);
  {
    const u32 actor = kit::reg(R_S1);
    // A table without the id's entry is taken as a route entry without routes.
    const u32 e = kit::reg(R_V0);
    if (e == 0) goto route_plain_end;
    const u32 base = psp_load_u32(e + ID_TABLE_ENTRY_POINTER);
    if (base == 0) goto route_plain_end;
    // The index is unsigned and the count signed. An index past the end is pulled back to the last
    // route and stored: 7 with two routes becomes 1. The points are looked up after this, with the
    // corrected index.
    if (kit::as_signed(psp_load_u8(actor + GAME_ACTOR_ROUTE_INDEX)) >= s16_at(e + ID_TABLE_ENTRY_COUNT)) {
      psp_store_u8(actor + GAME_ACTOR_ROUTE_INDEX, kit::sub(psp_load_u16(e + ID_TABLE_ENTRY_COUNT), 1));
    }
    const u32 pts = psp_load_u32(base + ROUTE_ENTRY_SIZE * psp_load_u8(actor + GAME_ACTOR_ROUTE_INDEX) + ROUTE_ENTRY_POINTS);
    if (kit::as_signed(psp_load_u8(actor + GAME_ACTOR_ROUTE_POINT)) >= s16_at(base + ROUTE_ENTRY_POINT_COUNT)) {
      psp_store_u8(actor + GAME_ACTOR_ROUTE_POINT, kit::sub(psp_load_u16(base + ROUTE_ENTRY_POINT_COUNT), 1));
    }
    if (psp_load_u8(actor + GAME_ACTOR_CONTROLLED) == 0) {
      // Standing still: the point's script while the target is the route, else main script 0.
      if (psp_load_u16(actor + GAME_ACTOR_CURRENT_MODE) == TARGET_MODE_ROUTE_POINT) {
        take_point_script(actor, pts);
        goto route_point_script;
      }
      // Unlike the endings, this leaves the event bits alone and sets no end mark.
      psp_store_u16(actor + GAME_ACTOR_MAIN_SCRIPT, 0);
      kit::reg(R_A0) = actor;
      KIT_CALL_NOADDR(10, actor_base_level_script);
      goto done;
    }
    const u32 p = pts + ROUTE_POINT_SIZE * psp_load_u8(actor + GAME_ACTOR_ROUTE_POINT);
    vec::Vec3 at = vec::load3(actor + GAME_ACTOR_POSITION), to = vec::load3(p);
    if (!kind_in(kind_of(actor), FULL_DISTANCE_KINDS)) at.y = to.y = 0.0f;
    const f32 d = vec::distance(to, at);
    if (!(d > psp_load_float(p + ROUTE_POINT_RADIUS))) {  // reached, also when unordered
      // Points are walked from the highest index down to 0, so reaching point 0 finishes the
      // route.
      if (psp_load_u8(actor + GAME_ACTOR_ROUTE_POINT) == 0) goto route_end;
      psp_store_u8(actor + GAME_ACTOR_ROUTE_MISSES, 0);
      add_s8(actor + GAME_ACTOR_ROUTE_POINT, 0xFFFFFFFFu);
    } else {
      // Counts visits to this operation that find the actor outside the radius. At the limit the
      // actor gives up the point and heads for point 0 with a fresh count; reaching the limit
      // there as well ends the route.
      add_s8(actor + GAME_ACTOR_ROUTE_MISSES, 1);
      if (s8_at(actor + GAME_ACTOR_ROUTE_MISSES) >= static_cast<s32>(ROUTE_MISS_LIMIT)) {
        if (psp_load_u8(actor + GAME_ACTOR_ROUTE_POINT) == 0) goto route_end;
        psp_store_u8(actor + GAME_ACTOR_ROUTE_POINT, 0);
        psp_store_u8(actor + GAME_ACTOR_ROUTE_MISSES, 0);
      }
    }
    // Aim at the point in use.
    psp_store_u16(actor + GAME_ACTOR_REQUEST_MODE, TARGET_MODE_ROUTE_POINT);
    psp_store_u16(actor + GAME_ACTOR_REQUEST_PARAM, psp_load_u8(actor + GAME_ACTOR_ROUTE_INDEX));
    psp_store_u16(actor + GAME_ACTOR_REQUEST_INDEX, psp_load_u8(actor + GAME_ACTOR_ROUTE_POINT));
    // The request is copied into the current target at once. Later visits test the current mode to
    // tell whether the actor was already on a route, both when it stands still and at the route's
    // end.
    psp_store_u16(actor + GAME_ACTOR_CURRENT_MODE, psp_load_u16(actor + GAME_ACTOR_REQUEST_MODE));
    psp_store_u16(actor + GAME_ACTOR_CURRENT_PARAM, psp_load_u16(actor + GAME_ACTOR_REQUEST_PARAM));
    psp_store_u16(actor + GAME_ACTOR_CURRENT_INDEX, psp_load_u16(actor + GAME_ACTOR_REQUEST_INDEX));
    // Runs after the step down, so the script belongs to the point now aimed at and not to the one
    // just reached.
    take_point_script(actor, pts);
    goto route_point_script;

  route_end:
    // A move needs an earlier visit that aimed at the route, and sub-operation 4. Sub-operation 5
    // ends the route in place.
    if (psp_load_u16(actor + GAME_ACTOR_CURRENT_MODE) != TARGET_MODE_ROUTE_POINT ||
        psp_load_u8(kit::reg(R_S0)) == SUB_ROUTE) {
      goto route_plain_end;
    }
    const u32 q = base + ROUTE_ENTRY_SIZE * psp_load_u16(actor + GAME_ACTOR_CURRENT_PARAM);
    if (psp_load_u16(q + ROUTE_ENTRY_LINK_ID) == ROUTE_ENTRY_NO_LINK ||
        (psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & MOTION_FLAG_LINK_ALLOWED) == 0) {
      goto route_plain_end;
    }
    // Into the linked area: the entry position and yaw, the id as the current map names it.
    const vec::Vec3 entry =
        vec::load3(base + ROUTE_ENTRY_SIZE * psp_load_u8(actor + GAME_ACTOR_ROUTE_INDEX) + ROUTE_ENTRY_POSITION);
    vec::store3(actor + GAME_ACTOR_POSITION, entry);
    vec::store3(actor + GAME_ACTOR_FRAME_START, entry);
    // The yaw halfword is zero-extended into the word: 0x8123 is stored as 0x00008123.
    psp_store_u32(actor + GAME_ACTOR_YAW, psp_load_u16(q + ROUTE_ENTRY_YAW));
    // Saved before the next line overwrites the area id.
    psp_store_u16(actor + GAME_ACTOR_PREVIOUS_AREA, psp_load_u16(actor + GAME_ACTOR_AREA));
    psp_store_u16(actor + GAME_ACTOR_AREA, area_id_remap(psp_load_u16(q + ROUTE_ENTRY_LINK_ID)));
  }
  kit::reg(R_A0) = kit::reg(R_S1);
  // A virtual call through the table whose address is the actor's first word. Position, yaw and
  // area are already the new ones when the method runs.
  KIT_CALL_TO_NOADDR(11, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + GAME_ACTOR_VT_AREA_MOVED));
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = END_MARK_MOVED;
  KIT_CALL_NOADDR(12, actor_set_flag_1758);
  // The floor is queried again because the actor now stands at the entry position. The call gets
  // the addresses of the actor's own position, ground and height fields.
  kit::reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = kit::reg(R_S1) + GAME_ACTOR_POSITION;
  kit::reg(R_A3) = kit::reg(R_S1) + GAME_ACTOR_GROUND_ATTRIBUTE;
  kit::reg(R_T0) = kit::reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT;
  kit::reg(R_T1) = kit::reg(R_S1) + GAME_ACTOR_REFERENCE_HEIGHT;
  KIT_CALL_NOADDR(13, game_sub::floor_contact_query);
route_plain_end:
  // Read before it is cleared, so the saved position serves for one route end. Both modes go back
  // to 0, so the next visit does not take the actor for one already on a route. The move into a
  // linked area ends here too.
  kit::reg(R_V0) = psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_ROUTE_RESUME);
  psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_ROUTE_RESUME, 0);
  psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_REQUEST_MODE, 0);
  psp_store_u16(kit::reg(R_S1) + GAME_ACTOR_CURRENT_MODE, 0);
  goto done;
route_point_script:
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_ROUTE_SCRIPT);
  KIT_CALL_NOADDR(14, script_table_entry_48);
  goto done;

variant:
  // Sub-operation 254: count and choose a variant while the target is in range.
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::reg(R_SP) + TARGET;
  KIT_CALL_NOADDR(15, actor_target_choice_switch);
  {
    const u32 actor = kit::reg(R_S1);
    vec::Vec3 t = vec::load3(kit::reg(R_SP) + TARGET), at = vec::load3(actor + GAME_ACTOR_POSITION);
    t.y = at.y = 0.0f;
    const f32 range = kind_in(kind_of(actor), FAR_RANGE_KINDS) ? FAR_RANGE : NEAR_RANGE;
    // Out of range the sub-script goes on without counting the pass, so the repeat limit comes no
    // nearer. The negated form also sends an unordered distance this way.
    if (!(vec::distance(t, at) <= range)) goto continue_sub;
    add_s8(actor + GAME_ACTOR_SUB_PASS, 1);
    kit::reg(R_V1) = psp_load_u8(actor + GAME_ACTOR_SUB_MODE);
    if (kit::reg(R_V1) == VARIANT_COUNTING) goto variant_counting;
    if (kit::reg(R_V1) == VARIANT_LISTED) goto variant_listed;
    if (kit::reg(R_V1) != VARIANT_RANDOM) goto continue_sub;
  }
  KIT_LABEL(0x09ab7048);  // mode 0: the candidate list
  kit::reg(R_V1) = list_variants(kit::reg(R_S1));
  KIT_LABEL(0x09ab7078);  // mode 0: the pick by the action counter
  // An empty list selects variant 0 and keeps the remainder below from dividing by zero.
  if (kit::reg(R_V1) == 0) {
    psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANT, 0);
  } else {
    // With the list 0, 1, 3 and a counter of 7, 7 % 3 = 1 picks the value 1.
    const u32 pick = psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_ACTION_SEED) % kit::reg(R_V1);
    psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANT, psp_load_u8(kit::reg(R_SP) + LIST + pick));
  }
  goto continue_sub;
variant_listed:
  KIT_LABEL(0x09ab70a8);  // mode 1: the listed variant of the new pass
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_LIST);
  KIT_CALL_NOADDR(16, script_table_entry_8);
  // The pass was already counted above, so a pass of 1 before this operation reads byte 2 of the
  // list.
  psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANT,
               psp_load_u8(kit::add(kit::reg(R_V0), static_cast<u32>(s8_at(kit::reg(R_S1) + GAME_ACTOR_SUB_PASS)))));
  goto continue_sub;
variant_counting:
  KIT_LABEL(0x09ab70c4);  // mode 2: the next variant, unbounded here
  add_s8(kit::reg(R_S1) + GAME_ACTOR_SUB_VARIANT, 1);
continue_sub:
  KIT_LABEL(0x09ab70cc);  // continue the sub-script
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_LABEL(0x09ab70d0);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_NEXT);
  KIT_CALL_NOADDR(17, script_set_level1_script);
  goto done;

repeat:
  KIT_LABEL(0x09ab70e0);  // sub-operation 255: repeat, or the sub-script is over
  // Signed comparison against the passes that 254 has counted; 255 does not count by itself. With
  // limit 3, pass 2 repeats and pass 3 ends the sub-script.
  if (s8_at(kit::reg(R_S1) + GAME_ACTOR_SUB_PASS) < s8_at(kit::reg(R_S1) + GAME_ACTOR_SUB_LIMIT)) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_SUB_REPEAT);
    KIT_CALL_NOADDR(18, script_set_level1_script);
    goto done;
  }
  // The sub-script bit goes before the cursor is fetched, so that the position returned belongs to
  // what remains active: 0x11 becomes 0x10, and the cursor of event 0x10 is resumed.
  and_byte(kit::reg(R_S1) + GAME_ACTOR_EVENTS_ACTIVE, 0xFE);
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_NOADDR(19, actor_script_cursor_get);
  goto done;

result_s0:
  KIT_LABEL(0x09ab7114);
  kit::reg(R_V0) = kit::reg(R_S0);
done:
  KIT_LABEL(0x09ab7118);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
