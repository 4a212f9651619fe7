// The ground under an actor: the floor-height query and the two ground-contact updates, each
// choosing among up to five upward polygons of the point's ground cell, with the per-area
// fallbacks for an actor of another area or a point outside the grid. Their pieces (the scan,
// the selection loops, the stores, the exits) are entries of their own, so what lives between
// them stays in guest registers and the frame. They only read the map; game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/collision_map/floor_accept.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/area_rect.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {
namespace {

namespace fa = floor_accept;

constexpr u32 SURFACE_MARKED = 0x80, SURFACE_NOT_FLOOR = 0x20;
constexpr u32 GROUND_CANDIDATES = 5;
constexpr f32 STEP_LIMIT = 50.0f, MARKED_STEP_LIMIT = 100.0f, MARKED_TOLERANCE = 0.001f;

// AreaBounds, one per area id.

// GameActor.
constexpr u32 GROUND_FLAG_OVER = 0x20, GROUND_FLAG_MARKED = 0x40;
constexpr u32 FORCED_ATTRIBUTE_BYTE1 = 2;
constexpr u32 CATEGORY_MONSTER = 1, KIND_SECOND_DEFAULT_A = 21, KIND_SECOND_DEFAULT_B = 46;

// The frame of the three: the 2D points of floor_accept at +0 to +63; the candidate heights at
// +64 and their 8-byte attribute entries at +88; the second list (above, accepted or window) at
// +128 with entries at +152; the marked candidate's index list at +192; the marked and
// under-surface attributes at +212 and +216, the under-surface flag at +220; the height, special
// and count outs' addresses at +224, +228, +232; the result height at +236; s0 +240 (map), s1
// +244 (actor), s2 +248 (point), s3 +252 (attribute out, or the height out), s4 +256 (polygon,
// then the selection's index), s5 +260 (the scan's count), s6 +264 (list cursor, then the
// selection's count), s7 +268 (second list's count; the marked index during the scan), ra +272,
// f20 +276.
constexpr u32 GC_FRAME = 288;
constexpr u32 GC_HEIGHTS = 64, GC_ATTRS = 88, GC_SECOND = 128, GC_SECOND_ATTRS = 152, GC_INDICES = 192,
              GC_MARKED = 212, GC_UNDER = 216, GC_UNDER_SEEN = 220, GC_HEIGHT_OUT = 224, GC_SPECIAL_OUT = 228,
              GC_COUNT_OUT = 232, GC_RESULT = 236;

u32 sp() { return kit::reg(R_SP); }
f32 frame_f(u32 offset) { return psp_load_float(sp() + offset); }
void set_frame_f(u32 offset, f32 v) { psp_store_float(sp() + offset, v); }
u32 frame_w(u32 offset) { return psp_load_u32(sp() + offset); }
void set_frame_w(u32 offset, u32 v) { psp_store_u32(sp() + offset, v); }

f32 height(u32 list, u32 i) { return frame_f(list + 4 * i); }
u32 attrs_of(u32 list) { return list == GC_HEIGHTS ? GC_ATTRS : GC_SECOND_ATTRS; }
// Entry i of one list to entry j of another (or the same): the height and all 8 attribute bytes.
void copy_entry(u32 from, u32 i, u32 to, u32 j) {
  set_frame_f(to + 4 * j, height(from, i));
  for (u32 k = 0; k < 8; k += 4) set_frame_w(attrs_of(to) + 8 * j + k, frame_w(attrs_of(from) + 8 * i + k));
}
// A CollisionAttribute (two bytes and a halfword) from `from` to `to`.
void copy_attribute(u32 to, u32 from) {
  psp_store_u8(to, psp_load_u8(from));
  psp_store_u8(to + 1, psp_load_u8(from + 1));
  psp_store_u16(to + 2, psp_load_u16(from + 2));
}
void clear_attribute(u32 to) {
  psp_store_u8(to, 0);
  psp_store_u8(to + 1, 0);
  psp_store_u16(to + 2, 0);
}
f32 area_default(u32 area, u32 field) { return psp_load_float(AREA_RECTS + AREA_RECT_SIZE * area + field); }
u32 current_area() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID); }
void set_ground_flags(u32 set, u32 clear) {
  const u32 at = kit::reg(R_S1) + GAME_ACTOR_COLLISION_FLAGS;
  psp_store_u32(at, (psp_load_u32(at) & ~clear) | set);
}
bool ground_flag(u32 bit) { return (psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_COLLISION_FLAGS) & bit) != 0; }
// A stored height that compares equal to zero becomes +0.0.
void zero_normalise(u32 at) {
  if (psp_load_float(at) == 0.0f) psp_store_u32(at, 0);
}
// The chosen entry's height and attribute into the outs (the height out's address in the frame,
// the attribute out in s3).
void store_entry(u32 list, u32 i) {
  psp_store_float(frame_w(GC_HEIGHT_OUT), height(list, i));
  copy_attribute(kit::reg(R_S3), sp() + attrs_of(list) + 8 * i);
}
// The early answers of the contact queries: the fallback height, a zero special out and a
// cleared attribute, and the result in v0.
void fallback_outs(f32 height, u32 result) {
  psp_store_float(frame_w(GC_HEIGHT_OUT), height);
  psp_store_u32(frame_w(GC_SPECIAL_OUT), 0);
  clear_attribute(kit::reg(R_S3));
  kit::reg(R_V0) = result;
}
// Candidate 0 pre-filled with the point's y and the actor's current attribute.
void prefill_candidate() {
  set_frame_f(GC_HEIGHTS, psp_load_float(kit::reg(R_S2) + 4));
  copy_attribute(sp() + GC_ATTRS, kit::reg(R_S1) + GAME_ACTOR_GROUND_ATTRIBUTE);
}

}  // namespace

constexpr kit::frame_layout GROUND_FRAME{
    GC_FRAME, {{R_S0, 240}, {R_S1, 244}, {R_S2, 248}, {R_S3, 252}, {R_S4, 256}, {R_S5, 260}, {R_S6, 264}, {R_S7, 268},
         {R_RA, 272}}};
#define GROUND_FRAME_OPEN()                                  \
  KIT_FRAME_OPEN(GROUND_FRAME);                              \
  psp_store_float(kit::reg(R_SP) + 276, guest_regs.f[20])
#define GROUND_FRAME_CLOSE()                                 \
  guest_regs.f[20] = psp_load_float(kit::reg(R_SP) + 276);   \
  KIT_FRAME_CLOSE()

// The point's grid test, then the cell list into s6; OUTSIDE and EMPTY are where the two misses
// go. N numbers the calls.
#define GROUND_CELL(N, OUTSIDE, EMPTY)                       \
  kit::reg(R_A0) = kit::reg(R_S0);                           \
  kit::reg(R_A1) = kit::reg(R_S2);                           \
  KIT_CALL_NOADDR(N##1, collision_point_in_grid);            \
  if ((kit::reg(R_V0) & 0xFF) != 1) goto OUTSIDE;            \
  kit::reg(R_A0) = kit::reg(R_S0);                           \
  kit::reg(R_A1) = kit::reg(R_S2);                           \
  KIT_CALL_NOADDR(N##2, collision_cell_for_point);           \
  kit::reg(R_S6) = kit::reg(R_V0);                           \
  fa::store_point_2d(kit::reg(R_SP) + fa::Q, kit::reg(R_S2)); \
  if (psp_load_u32(kit::reg(R_S6)) == COLLISION_CELL_LIST_END) goto EMPTY

// The scan's test of the polygon at the cursor s6 into s4: v0 1 when it lies under the point and
// fewer than five candidates are held, its surface flags then in v1 (the table fetched through
// the area manager for each such polygon).
#define GROUND_POLYGON(N)                                                                     \
  kit::reg(R_S4) = psp_load_u32(kit::reg(R_S6));                                              \
  FLOOR_ACCEPT(N##0)                                                                          \
  if (kit::reg(R_V0) == 1 && kit::reg(R_S5) >= GROUND_CANDIDATES) kit::reg(R_V0) = 0;         \
  if (kit::reg(R_V0) == 1) {                                                                  \
    set_frame_f(GC_RESULT, fa::plane_height(kit::reg(R_S4), kit::reg(R_S2)));                 \
    kit::reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));                            \
    KIT_CALL_TO_NOADDR(N##1, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR)); \
    kit::reg(R_V1) = psp_load_u8(psp_load_u32(kit::reg(R_V0) + STAGE_DESCRIPTOR_GROUND_ATTR_TABLE) + \
                                 4 * psp_load_u8(kit::reg(R_S4) + COLLISION_POLYGON_SURFACE)); \
    kit::reg(R_V0) = 1;                                                                       \
  }

// The polygon in s4 with the height at GC_RESULT becomes candidate s5.
#define GROUND_TAKE_CANDIDATE()                                                          \
  set_frame_f(GC_HEIGHTS + 4 * kit::reg(R_S5), frame_f(GC_RESULT));                      \
  copy_attribute(kit::reg(R_SP) + GC_ATTRS + 8 * kit::reg(R_S5), kit::reg(R_S4));        \
  kit::reg(R_S5) += 1

// 0x09c3f640 floor_height_query: a0 map, a1 actor, a2 point, a3 the height out; v0 -1 for an
// actor of another area (its area's +24 default), 0 for a point outside the grid (the current
// area's +28 default), else 1 with the height: of up to five upward floors under the point
// (surfaces with flag 0x20 left out; one with flag 0x80 sets the actor's ground bit 0x40), the
// only one, else the lowest above the point's y, else the highest; the point's y without one.
KIT_ENTRIES(floor_height_query, inner(0x09c3f718), inner(0x09c3f9a8), inner(0x09c3f9d8), inner(0x09c3f9dc),
            inner(0x09c3fa04), inner(0x09c3fa40), inner(0x09c3fa58), inner(0x09c3fa94), inner(0x09c3faa0),
            inner(0x09c3fac4), inner(0x09c3fb04), inner(0x09c3fb0c), inner(0x09c3fb10), inner(0x09c3fb34));
KIT_BODY(floor_height_query) {
  KIT_BEGIN(floor_height_query);
  GROUND_FRAME_OPEN();
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  KIT_CALL_NOADDR_WITH(1, eboot::actor_id666_matches_record, kit::reg(R_S1));
  if ((kit::reg(R_V0) & 0xFF) == 0) {
    psp_store_float(kit::reg(R_S3), area_default(psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_AREA), AREA_RECT_BASE));
    kit::reg(R_V0) = 0xFFFFFFFF;
    goto done;
  }
  set_ground_flags(0, GROUND_FLAG_MARKED);
  set_frame_f(GC_HEIGHTS, psp_load_float(kit::reg(R_S2) + 4));
  kit::reg(R_S5) = 0;
  GROUND_CELL(2, outside, empty);
  KIT_LABEL(0x09c3f718);  // the scan (cursor s6, candidates s5)
scan:
  GROUND_POLYGON(3)
  if (kit::reg(R_V0) == 1) {
    if ((kit::reg(R_V1) & SURFACE_MARKED) != 0) set_ground_flags(GROUND_FLAG_MARKED, 0);
    if ((kit::reg(R_V1) & SURFACE_NOT_FLOOR) == 0) {
      set_frame_f(GC_HEIGHTS + 4 * kit::reg(R_S5), frame_f(GC_RESULT));
      kit::reg(R_S5) += 1;
    }
  }
  kit::reg(R_S6) += 4;
  if (psp_load_u32(kit::reg(R_S6)) != COLLISION_CELL_LIST_END) goto scan;
  goto empty;
outside:
  KIT_LABEL(0x09c3f9a8);  // outside the grid: the current area's second default
  psp_store_float(kit::reg(R_S3), area_default(current_area(), AREA_RECT_HEIGHT));
  kit::reg(R_V0) = 0;
  goto done;
empty:
  KIT_LABEL(0x09c3f9d8);  // the selection takes the scan's count
  kit::reg(R_S6) = kit::reg(R_S5);
  KIT_LABEL(0x09c3f9dc);  // the selection among s6 candidates
  if (kit::as_signed(kit::reg(R_S6)) < 2) goto slot0;
  kit::reg(R_S4) = 0;
  kit::reg(R_S7) = 0;
  KIT_LABEL(0x09c3fa04);  // the candidates above the point's y (index s4, above s7)
gather:
  if (kit::reg(R_S4) < kit::reg(R_S6)) {
    if (height(GC_HEIGHTS, kit::reg(R_S4)) > psp_load_float(kit::reg(R_S2) + 4)) {
      set_frame_f(GC_SECOND + 4 * kit::reg(R_S7), height(GC_HEIGHTS, kit::reg(R_S4)));
      kit::reg(R_S7) += 1;
    }
    kit::reg(R_S4) += 1;
    goto gather;
  }
  KIT_LABEL(0x09c3fa40);  // none above: the highest of all
  if (kit::reg(R_S7) != 0) goto above;
  set_frame_f(GC_RESULT, height(GC_HEIGHTS, 0));
  kit::reg(R_S4) = 1;
  KIT_LABEL(0x09c3fa58);  // the highest (index s4)
highest:
  if (kit::reg(R_S4) < kit::reg(R_S6)) {
    if (height(GC_HEIGHTS, kit::reg(R_S4)) > frame_f(GC_RESULT)) set_frame_f(GC_RESULT, height(GC_HEIGHTS, kit::reg(R_S4)));
    kit::reg(R_S4) += 1;
    goto highest;
  }
  KIT_LABEL(0x09c3fa94);  // the highest into the out
  psp_store_float(kit::reg(R_S3), frame_f(GC_RESULT));
  goto finish;
above:
  KIT_LABEL(0x09c3faa0);  // one above: that one; else the lowest above
  set_frame_f(GC_RESULT, height(GC_SECOND, 0));
  if (kit::reg(R_S7) == 1) goto store_lowest;
  kit::reg(R_S4) = 1;
  KIT_LABEL(0x09c3fac4);  // the lowest above (index s4)
lowest:
  if (kit::reg(R_S4) < kit::reg(R_S7)) {
    if (height(GC_SECOND, kit::reg(R_S4)) < frame_f(GC_RESULT)) set_frame_f(GC_RESULT, height(GC_SECOND, kit::reg(R_S4)));
    kit::reg(R_S4) += 1;
    goto lowest;
  }
store_lowest:
  KIT_LABEL(0x09c3fb04);  // the lowest above into the out
  psp_store_float(kit::reg(R_S3), frame_f(GC_RESULT));
  goto finish;
slot0:
  KIT_LABEL(0x09c3fb0c);  // slot 0 into the out
  psp_store_float(kit::reg(R_S3), height(GC_HEIGHTS, 0));
finish:
  KIT_LABEL(0x09c3fb10);  // never -0.0; result 1
  zero_normalise(kit::reg(R_S3));
  kit::reg(R_V0) = 1;
done:
  KIT_LABEL(0x09c3fb34);  // the common return, v0 set
  GROUND_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c3ed98 floor_contact_query: a0 map, a1 actor, a2 point, a3 the attribute out, t0 the
// height out, t1 the special out; v0 -1 (another area), 0 (outside the grid) or 1. Of up to
// five upward floors under the point, the only one, else the highest not above the step limit
// (50.0 over the point, 100.0 once a flag-0x80 surface lies under it), else the lowest. The last
// flag-0x80 or flag-0x20 surface writes the special out (a flag-0x20 one minus the actor's
// +680, and never a candidate); a flag-0x20 surface above the chosen floor lends its attribute
// and sets ground bit 0x20, a flag-0x80 one its attribute and bit 0x40.
KIT_ENTRIES(floor_contact_query, inner(0x09c3eef0), inner(0x09c3f1f4), inner(0x09c3f238), inner(0x09c3f23c),
            inner(0x09c3f280), inner(0x09c3f394), inner(0x09c3f3e8), inner(0x09c3f45c), inner(0x09c3f480),
            inner(0x09c3f490), inner(0x09c3f504), inner(0x09c3f528), inner(0x09c3f548), inner(0x09c3f608));
KIT_BODY(floor_contact_query) {
  KIT_BEGIN(floor_contact_query);
  GROUND_FRAME_OPEN();
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  set_frame_w(GC_HEIGHT_OUT, kit::reg(R_T0));
  set_frame_w(GC_SPECIAL_OUT, kit::reg(R_T1));
  set_ground_flags(0, GROUND_FLAG_OVER | GROUND_FLAG_MARKED);
  psp_store_u8(kit::reg(R_SP) + GC_UNDER_SEEN, 0);
  KIT_CALL_NOADDR_WITH(1, eboot::actor_id666_matches_record, kit::reg(R_S1));
  if ((kit::reg(R_V0) & 0xFF) == 0) {
    const u32 actor = kit::reg(R_S1);
    const u32 kind = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
    const bool second = psp_load_u8(actor + GAME_ACTOR_CATEGORY) == CATEGORY_MONSTER &&
                        (kind == KIND_SECOND_DEFAULT_A || kind == KIND_SECOND_DEFAULT_B);
    fallback_outs(area_default(psp_load_u16(actor + GAME_ACTOR_AREA), second ? AREA_RECT_HEIGHT : AREA_RECT_BASE),
                  0xFFFFFFFF);
    goto done;
  }
  prefill_candidate();
  kit::reg(R_S5) = 0;
  GROUND_CELL(2, outside, empty);
  KIT_LABEL(0x09c3eef0);  // the scan (cursor s6, candidates s5)
scan:
  GROUND_POLYGON(3)
  if (kit::reg(R_V0) == 1) {
    if ((kit::reg(R_V1) & SURFACE_MARKED) != 0) {
      set_ground_flags(GROUND_FLAG_MARKED, 0);
      psp_store_float(frame_w(GC_SPECIAL_OUT), frame_f(GC_RESULT));
      copy_attribute(kit::reg(R_SP) + GC_MARKED, kit::reg(R_S4));
    }
    if ((kit::reg(R_V1) & SURFACE_NOT_FLOOR) != 0) {
      psp_store_u8(kit::reg(R_SP) + GC_UNDER_SEEN, 1);
      psp_store_float(frame_w(GC_SPECIAL_OUT), frame_f(GC_RESULT) - psp_load_float(kit::reg(R_S1) + GAME_ACTOR_DEPTH));
      copy_attribute(kit::reg(R_SP) + GC_UNDER, kit::reg(R_S4));
    } else {
      GROUND_TAKE_CANDIDATE();
    }
  }
  kit::reg(R_S6) += 4;
  if (psp_load_u32(kit::reg(R_S6)) != COLLISION_CELL_LIST_END) goto scan;
  goto empty;
outside:
  KIT_LABEL(0x09c3f1f4);  // outside the grid: the current area's second default
  fallback_outs(area_default(current_area(), AREA_RECT_HEIGHT), 0);
  goto done;
empty:
  KIT_LABEL(0x09c3f238);  // the selection takes the scan's count
  kit::reg(R_S6) = kit::reg(R_S5);
  KIT_LABEL(0x09c3f23c);  // the selection among s6 candidates
  if (kit::as_signed(kit::reg(R_S6)) <= 1) goto candidate0;
  set_frame_f(GC_RESULT, psp_load_float(kit::reg(R_S2) + 4) + (ground_flag(GROUND_FLAG_MARKED) ? MARKED_STEP_LIMIT : STEP_LIMIT));
  kit::reg(R_S4) = 0;
  kit::reg(R_S7) = 0;
  KIT_LABEL(0x09c3f280);  // the candidates not above the limit (index s4, accepted s7)
accept:
  if (kit::reg(R_S4) < kit::reg(R_S6)) {
    if (height(GC_HEIGHTS, kit::reg(R_S4)) <= frame_f(GC_RESULT)) {
      copy_entry(GC_HEIGHTS, kit::reg(R_S4), GC_SECOND, kit::reg(R_S7));
      kit::reg(R_S7) += 1;
    }
    kit::reg(R_S4) += 1;
    goto accept;
  }
  KIT_LABEL(0x09c3f394);  // one accepted: that one; several: the highest; none: the lowest
  if (kit::reg(R_S7) == 1) goto store_second;
  if (kit::reg(R_S7) == 0) goto none_accepted;
  copy_entry(GC_SECOND, 0, GC_HEIGHTS, 0);
  kit::reg(R_S4) = 1;
  KIT_LABEL(0x09c3f3e8);  // the highest accepted, kept in candidate 0 (index s4)
highest:
  if (kit::reg(R_S4) < kit::reg(R_S7)) {
    if (height(GC_SECOND, kit::reg(R_S4)) > height(GC_HEIGHTS, 0)) copy_entry(GC_SECOND, kit::reg(R_S4), GC_HEIGHTS, 0);
    kit::reg(R_S4) += 1;
    goto highest;
  }
  KIT_LABEL(0x09c3f45c);  // the highest accepted into the outs
  store_entry(GC_HEIGHTS, 0);
  goto post;
none_accepted:
  KIT_LABEL(0x09c3f480);  // none accepted: the lowest of all
  copy_entry(GC_HEIGHTS, 0, GC_SECOND, 0);
  kit::reg(R_S4) = 1;
  KIT_LABEL(0x09c3f490);  // the lowest, kept in the accepted entry 0 (index s4)
lowest:
  if (kit::reg(R_S4) < kit::reg(R_S6)) {
    if (height(GC_HEIGHTS, kit::reg(R_S4)) < height(GC_SECOND, 0)) copy_entry(GC_HEIGHTS, kit::reg(R_S4), GC_SECOND, 0);
    kit::reg(R_S4) += 1;
    goto lowest;
  }
store_second:
  KIT_LABEL(0x09c3f504);  // the accepted entry 0 into the outs
  store_entry(GC_SECOND, 0);
  goto post;
candidate0:
  KIT_LABEL(0x09c3f528);  // candidate 0 into the outs
  store_entry(GC_HEIGHTS, 0);
post:
  KIT_LABEL(0x09c3f548);  // the flagged surfaces' attributes and bit 0x20; never -0.0; result 1
  {
    bool over = false;
    if (psp_load_u8(kit::reg(R_SP) + GC_UNDER_SEEN) != 0 &&
        psp_load_float(frame_w(GC_HEIGHT_OUT)) < psp_load_float(frame_w(GC_SPECIAL_OUT))) {
      copy_attribute(kit::reg(R_S3), kit::reg(R_SP) + GC_UNDER);
      over = true;
    }
    if (ground_flag(GROUND_FLAG_MARKED)) copy_attribute(kit::reg(R_S3), kit::reg(R_SP) + GC_MARKED);
    set_ground_flags(over ? GROUND_FLAG_OVER : 0, over ? 0 : GROUND_FLAG_OVER);
  }
  zero_normalise(frame_w(GC_HEIGHT_OUT));
  kit::reg(R_V0) = 1;
done:
  KIT_LABEL(0x09c3f608);  // the common return, v0 set
  GROUND_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c3e598 actor_ground_contact_update: a0 map, a1 actor, a2 point, a3 the attribute out, t0
// the height out, t1 a word zeroed on the early answers, t2 the count out or 0; v0 -1 (another
// area: its area's +24 default), 0 (outside the grid: the current area's +28 default) or 1. Of
// up to five upward floors under the point (flag-0x20 surfaces left out), the only one, else,
// after dropping those more than 0.001 below the last flag-0x80 one, the highest not more than
// 50.0 over the point, else the lowest. A non-zero actor byte +668 forces attribute byte 1 to 2.
KIT_ENTRIES(actor_ground_contact_update, inner(0x09c3e95c), inner(0x09c3e9a0), inner(0x09c3e9a4),
            inner(0x09c3ea40), inner(0x09c3eab0), inner(0x09c3ec28), inner(0x09c3ec4c), inner(0x09c3ecd0),
            inner(0x09c3ecf4), inner(0x09c3ed60));
KIT_BODY(actor_ground_contact_update) {
  KIT_BEGIN(actor_ground_contact_update);
  GROUND_FRAME_OPEN();
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = kit::reg(R_A3);
  set_frame_w(GC_HEIGHT_OUT, kit::reg(R_T0));
  set_frame_w(GC_SPECIAL_OUT, kit::reg(R_T1));
  set_frame_w(GC_COUNT_OUT, kit::reg(R_T2));
  set_ground_flags(0, GROUND_FLAG_OVER);
  if (kit::reg(R_T2) != 0) psp_store_u32(kit::reg(R_T2), 0);
  KIT_CALL_NOADDR_WITH(1, eboot::actor_id666_matches_record, kit::reg(R_S1));
  if ((kit::reg(R_V0) & 0xFF) == 0) {
    fallback_outs(area_default(psp_load_u16(kit::reg(R_S1) + GAME_ACTOR_AREA), AREA_RECT_BASE), 0xFFFFFFFF);
    goto done;
  }
  prefill_candidate();
  kit::reg(R_S7) = 0xFFFFFFFF;
  set_ground_flags(0, GROUND_FLAG_MARKED);
  kit::reg(R_S5) = 0;
  GROUND_CELL(2, outside, empty);
  for (; psp_load_u32(kit::reg(R_S6)) != COLLISION_CELL_LIST_END; kit::reg(R_S6) += 4) {
    GROUND_POLYGON(3)
    if (kit::reg(R_V0) == 1 && (kit::reg(R_V1) & SURFACE_NOT_FLOOR) == 0) {
      if ((kit::reg(R_V1) & SURFACE_MARKED) != 0) kit::reg(R_S7) = kit::reg(R_S5);
      GROUND_TAKE_CANDIDATE();
    }
  }
  goto selection;
outside:
  KIT_LABEL(0x09c3e95c);  // outside the grid: the current area's second default
  fallback_outs(area_default(current_area(), AREA_RECT_HEIGHT), 0);
  goto done;
empty:
  KIT_LABEL(0x09c3e9a0);  // an empty cell: no candidate
  kit::reg(R_S5) = 0;
selection:
  KIT_LABEL(0x09c3e9a4);  // the selection among s5 candidates, the marked one s7
  if (kit::as_signed(kit::reg(R_S5)) < 2) goto candidate0;
  if (kit::reg(R_S7) == 0xFFFFFFFF) goto step_limit;
  // The kept candidates' indices, in order, into the index list; s6 counts them.
  {
    const f32 floor = height(GC_HEIGHTS, kit::reg(R_S7)) - MARKED_TOLERANCE;
    kit::reg(R_S6) = 0;
    for (u32 i = 0; i < kit::reg(R_S5); ++i) {
      if (height(GC_HEIGHTS, i) >= floor) {
        set_frame_w(GC_INDICES + 4 * kit::reg(R_S6), i);
        kit::reg(R_S6) += 1;
      }
    }
  }
  kit::reg(R_S5) = kit::reg(R_S6);
  kit::reg(R_S4) = 0;
  KIT_LABEL(0x09c3ea40);  // the kept candidates to the front of the list (index s4 of s5)
compact:
  if (kit::reg(R_S4) < kit::reg(R_S5)) {
    copy_entry(GC_HEIGHTS, frame_w(GC_INDICES + 4 * kit::reg(R_S4)), GC_HEIGHTS, kit::reg(R_S4));
    kit::reg(R_S4) += 1;
    goto compact;
  }
step_limit:
  KIT_LABEL(0x09c3eab0);  // the candidates not above the point's y + 50.0 into the window
  set_frame_f(GC_RESULT, psp_load_float(kit::reg(R_S2) + 4) + STEP_LIMIT);
  kit::reg(R_S7) = 0;
  for (u32 i = 0; i < kit::reg(R_S5); ++i) {
    if (height(GC_HEIGHTS, i) <= frame_f(GC_RESULT)) {
      copy_entry(GC_HEIGHTS, i, GC_SECOND, kit::reg(R_S7));
      kit::reg(R_S7) += 1;
    }
  }
  if (kit::reg(R_S7) == 0) goto none_accepted;
  copy_entry(GC_SECOND, 0, GC_HEIGHTS, 0);
  for (u32 i = 1; i < kit::reg(R_S7); ++i) {
    if (height(GC_SECOND, i) > height(GC_HEIGHTS, 0)) copy_entry(GC_SECOND, i, GC_HEIGHTS, 0);
  }
  KIT_LABEL(0x09c3ec28);  // the highest in the window (kept in candidate 0) into the outs
  store_entry(GC_HEIGHTS, 0);
  goto finish;
none_accepted:
  KIT_LABEL(0x09c3ec4c);  // none in the window: the lowest of all
  copy_entry(GC_HEIGHTS, 0, GC_SECOND, 0);
  for (u32 i = 1; i < kit::reg(R_S5); ++i) {
    if (height(GC_HEIGHTS, i) < height(GC_SECOND, 0)) copy_entry(GC_HEIGHTS, i, GC_SECOND, 0);
  }
  KIT_LABEL(0x09c3ecd0);  // the lowest (kept in the window's entry 0) into the outs
  store_entry(GC_SECOND, 0);
  goto finish;
candidate0:
  KIT_LABEL(0x09c3ecf4);  // candidate 0 into the outs
  store_entry(GC_HEIGHTS, 0);
finish:
  zero_normalise(frame_w(GC_HEIGHT_OUT));
  if (psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_SPECIAL_STANCE) != 0) psp_store_u8(kit::reg(R_S3) + 1, FORCED_ATTRIBUTE_BYTE1);
  if (frame_w(GC_COUNT_OUT) != 0) psp_store_u32(frame_w(GC_COUNT_OUT), kit::reg(R_S5));
  kit::reg(R_V0) = 1;
done:
  KIT_LABEL(0x09c3ed60);  // the common return, v0 set
  GROUND_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
