// Command 26 of the action script: the area an actor heads for next on its way to a target area
// of the map, chosen among the areas adjoining its own by their bearing from its area's centre on
// the map, hopping on from a choice outside the kind's range (up to 20 hops). Runs on the game
// task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/area_rect.h"

namespace game::game_task {
namespace {

constexpr u32 ADJACENT_LIMIT = 8;
constexpr u32 HOP_LIMIT = 20;

// The guest frame (256 bytes): the centre of the actor's area at +16 and the target's at +32
// (points of four floats, x and z set), the candidates' centres at +48 (16 bytes each) and their
// low id bytes at +176, the best candidate at +184 and its score at +188, the candidate count at
// +192, the target's yaw at +196 and the accepted area at +200; s0-s7, fp and ra from +216.
constexpr u32 FRAME = 256;
constexpr u32 OWN_CENTRE = 16, TARGET_CENTRE = 32, CENTRES = 48, IDS = 176;
constexpr u32 BEST = 184, BEST_SCORE = 188, COUNT = 192, TARGET_YAW = 196, ACCEPTED = 200;
constexpr u32 NO_BEST = 0xFFFFFFFF;

// The centre of an area's map rectangle into the point at `point`.
void area_centre(u32 area, u32 point) {
  const u32 rect = AREA_RECTS + AREA_RECT_SIZE * area;
  psp_store_float(point, psp_load_float(rect + AREA_RECT_ORIGIN_X) + psp_load_float(rect + AREA_RECT_EXTENT_X) / 2.0f);
  psp_store_float(point + VEC4_Z, psp_load_float(rect + AREA_RECT_ORIGIN_Z) + psp_load_float(rect + AREA_RECT_EXTENT_Z) / 2.0f);
}

// The angular distance (0 to a half turn) between two yaws.
u32 yaw_gap(u32 a, u32 b) {
  const u32 d = (a - b) & 0xFFFF;
  return d >= 0x8001 ? 0x10000 - d : d;
}

u32 adjacent(u32 list, u32 i) { return psp_load_u16(list + 2 * i); }

}  // namespace

// a0 = actor, a1 = the target area (high byte first); v0 = a1 + 2. Registers across the calls:
// s0 = actor, s1 = a1, s2 = the hop's target T, s3 = the previous area P, s4 = the area to
// avoid A, s5 = the adjacent-area list L, s6 = the hop count, s7 = the chosen area N, fp = the
// index into the list.
// 0x09abdad8 actor_next_area_toward
constexpr kit::frame_layout ACTOR_NEXT_AREA_TOWARD_FRAME{
    FRAME, {{R_S0, 216}, {R_S1, 220}, {R_S2, 224}, {R_S3, 228}, {R_S4, 232}, {R_S5, 236}, {R_S6, 240}, {R_S7, 244},
         {R_FP, 248}, {R_RA, 252}}};
KIT_ENTRIES(actor_next_area_toward, inner(0x09abdbec), inner(0x09abdc30), inner(0x09abde4c), inner(0x09abdf98),
            inner(0x09abe0dc), inner(0x09abe100), inner(0x09abe3b8));
KIT_BODY(actor_next_area_toward) {
  KIT_BEGIN(actor_next_area_toward);
  KIT_FRAME_OPEN(ACTOR_NEXT_AREA_TOWARD_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = psp_load_u8(kit::reg(R_S1)) << 8 | psp_load_u8(kit::reg(R_S1) + 1);
  kit::reg(R_S4) = psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_PREVIOUS_AREA);
  kit::reg(R_S3) = psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_AREA);
  psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_MODE, TARGET_MODE_ID);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, actor_adjacent_areas);
  kit::reg(R_S5) = kit::reg(R_V0);
  if (kit::reg(R_S5) == 0) {
    psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA, area_id_remap(kit::reg(R_S2)));
    goto end;
  }
  kit::reg(R_S6) = 0;
  for (;;) {
    KIT_LABEL(0x09abdbec);  // a hop
    kit::reg(R_FP) = 0;
    KIT_LABEL(0x09abdc30);  // the target among the adjacent areas
    while (kit::reg(R_FP) < ADJACENT_LIMIT && adjacent(kit::reg(R_S5), kit::reg(R_FP)) != AREA_NONE) {
      if (area_id_remap(adjacent(kit::reg(R_S5), kit::reg(R_FP))) == area_id_remap(kit::reg(R_S2))) {
        psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA, area_id_remap(kit::reg(R_S2)));
        goto end;
      }
      kit::reg(R_FP) = kit::reg(R_FP) + 1;
    }
    KIT_LABEL(0x09abde4c);  // the candidates: each adjacent area's low id byte and centre
    area_centre(psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_AREA), kit::reg(R_SP) + OWN_CENTRE);
    area_centre(kit::reg(R_S2), kit::reg(R_SP) + TARGET_CENTRE);
    kit::reg(R_FP) = 0;
    while (kit::reg(R_FP) < ADJACENT_LIMIT && adjacent(kit::reg(R_S5), kit::reg(R_FP)) != AREA_NONE) {
      psp_store_u8(kit::reg(R_SP) + IDS + kit::reg(R_FP), adjacent(kit::reg(R_S5), kit::reg(R_FP)));
      area_centre(adjacent(kit::reg(R_S5), kit::reg(R_FP)), kit::reg(R_SP) + CENTRES + 16 * kit::reg(R_FP));
      kit::reg(R_FP) = kit::reg(R_FP) + 1;
    }
    psp_store_u32(kit::reg(R_SP) + COUNT, kit::reg(R_FP));
    if (kit::reg(R_FP) == 1) {
      // The only way on is taken without a look at its bearing or at the area to avoid.
      kit::reg(R_S7) = area_id_remap(psp_load_u8(kit::reg(R_SP) + IDS));
      goto accept;
    }
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_SP) + OWN_CENTRE;
    kit::reg(R_A2) = kit::reg(R_SP) + TARGET_CENTRE;
    KIT_CALL_NOADDR(2, yaw_between_points);
    psp_store_u32(kit::reg(R_SP) + TARGET_YAW, kit::reg(R_V0));
    psp_store_u32(kit::reg(R_SP) + BEST, NO_BEST);
    kit::reg(R_FP) = 0;
    KIT_LABEL(0x09abdf98);  // scoring: the bearing nearest the target's, the first of equals
    while (kit::reg(R_FP) < psp_load_u32(kit::reg(R_SP) + COUNT)) {
      if (kit::reg(R_S4) == AREA_NONE || area_id_remap(adjacent(kit::reg(R_S5), kit::reg(R_FP))) != kit::reg(R_S4)) {
        kit::reg(R_A0) = kit::reg(R_S0);
        kit::reg(R_A1) = kit::reg(R_SP) + OWN_CENTRE;
        kit::reg(R_A2) = kit::reg(R_SP) + CENTRES + 16 * kit::reg(R_FP);
        KIT_CALL_NOADDR(3, yaw_between_points);
        const u32 d = yaw_gap(kit::reg(R_V0), psp_load_u32(kit::reg(R_SP) + TARGET_YAW));
        if (psp_load_u32(kit::reg(R_SP) + BEST) == NO_BEST || d < psp_load_u32(kit::reg(R_SP) + BEST_SCORE)) {
          psp_store_u32(kit::reg(R_SP) + BEST, kit::reg(R_FP));
          psp_store_u32(kit::reg(R_SP) + BEST_SCORE, d);
        }
      }
      kit::reg(R_FP) = kit::reg(R_FP) + 1;
    }
    KIT_LABEL(0x09abe0dc);  // the best candidate, as listed; the target itself when none scored
    kit::reg(R_S7) = psp_load_u32(kit::reg(R_SP) + BEST) == NO_BEST
                         ? kit::reg(R_S2)
                         : adjacent(kit::reg(R_S5), psp_load_u32(kit::reg(R_SP) + BEST));
  accept:
    KIT_LABEL(0x09abe100);  // accepted when in the kind's range, else a hop on from it
    psp_store_u32(kit::reg(R_SP) + ACCEPTED, area_id_remap(kit::reg(R_S7)));
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_SP) + ACCEPTED);
    KIT_CALL_NOADDR(4, actor_area_in_range);
    if (kit::reg(R_V0) == 1) {
      psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA, psp_load_u32(kit::reg(R_SP) + ACCEPTED));
      goto end;
    }
    kit::reg(R_S4) = kit::reg(R_S3);
    kit::reg(R_S3) = psp_load_u32(kit::reg(R_SP) + ACCEPTED);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S7);
    KIT_CALL_NOADDR(5, actor_adjacent_areas_of);
    kit::reg(R_S5) = kit::reg(R_V0);
    if (kit::reg(R_S5) == 0) {
      psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA, psp_load_u32(kit::reg(R_SP) + ACCEPTED));
      goto end;
    }
    kit::reg(R_S6) = kit::reg(R_S6) + 1;
    if (kit::reg(R_S6) >= HOP_LIMIT) goto end;
    kit::reg(R_S2) = kit::reg(R_S7);
  }
end:
  KIT_LABEL(0x09abe3b8);  // the request takes the next area as it now stands
  psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_INDEX, psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA));
  psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_REQUEST_PARAM, psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_ROUTE_TARGET_AREA));
  kit::reg(R_V0) = kit::reg(R_S1) + 2;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
