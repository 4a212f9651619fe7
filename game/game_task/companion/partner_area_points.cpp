// The nearest free waypoint of the partner's region: within 1000 horizontally and 600 up or
// down, with a count, and not inside the cover sphere of a kind-29 actor of the region. One
// routine whose record loop's branch targets are entries of its own, all in its frame
// (POINTS_FRAME). Main thread, inside the frame update.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/partner_character.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/gather_point.h"

namespace game::game_task {
namespace {

// The area's GatherPoint list, ended by a record whose x is END_MARK.
constexpr f32 END_MARK = -1.0f;

constexpr u32 COVER_KIND = 29;
constexpr u32 COVER_SELECTOR = 1;       // the kind's second vector: the cover sphere
constexpr f32 NO_POINT_YET = 1000.0f, HEIGHT_WINDOW = 600.0f;

// The frame: s0 the actor list, s1 the slot, s2 the covered flag, s3 the record, s4 the chosen
// record, s5 the partner; f20 -1.0, f21 600.0, f22 0.0, f23 1.0, f24 the record's distance, f25
// the chosen one's; the cover sphere (offset x, y, z, w and radius) at POINTS_SPHERE.
constexpr PartnerFrame POINTS_FRAME{192, 136, 6, 160, 164, 6};
constexpr u32 POINTS_SPHERE = 16;

f32& fr(int n) { return guest_regs.f[n]; }

// Whether the record s3 lies in the cover sphere of the kind-29 actor `actor`, whose sphere is in
// the frame.
bool covers(u32 actor) {
  const u32 sphere = reg(R_SP) + POINTS_SPHERE;
  f32 sum = 0.0f;
  for (u32 i = 0; i < 12; i += 4) {
    const f32 centre = psp_load_float(actor + PLAYER_CHARACTER_POSITION_QUAD + i) +
                       psp_load_float(sphere + i) * psp_load_float(actor + GAME_ACTOR_SIZE + i);
    const f32 d = psp_load_float(reg(R_S3) + GATHER_POINT_POSITION + i) - centre;
    sum = sum + d * d;
  }
  return vec::fsqrt(sum) <= psp_load_float(sphere + 16) * psp_load_float(actor + GAME_ACTOR_SIZE);
}

}  // namespace

// 0x09a84dd8 area_point_find_nearest: a0 = the partner; v0 = the chosen GatherPoint or 0. The
// record loop's test, cover scan, step and result are branch targets of this one routine, each an
// entry of its own, all in POINTS_FRAME.
KIT_ENTRIES(area_point_find_nearest, inner(0x09a84e8c), inner(0x09a84f64), inner(0x09a85068),
            inner(0x09a8506c), inner(0x09a85080), inner(0x09a85084));
KIT_BODY(area_point_find_nearest) {
  KIT_BEGIN(area_point_find_nearest);
  partner_frame_open(POINTS_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_S4) = 0;
  fr(25) = NO_POINT_YET;
  fr(20) = END_MARK;
  fr(21) = HEIGHT_WINDOW;
  fr(22) = 0.0f;
  fr(23) = 1.0f;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::byte46_kind_switch);
  if (reg(R_V0) != 0) goto scan_result;
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S5) + GAME_ACTOR_AREA);
  KIT_CALL_NOADDR(2, eboot::play_area_record);
  reg(R_S3) = reg(R_V0);
  if (reg(R_S3) == 0 || psp_load_float(reg(R_S3) + GATHER_POINT_POSITION) == fr(20)) goto scan_result;
  reg(R_V0) = psp_load_u16(reg(R_S3) + GATHER_POINT_TAKES);

  // area_point_scan_test: v0 = the record's count, s3 = the record. A record with a count, no
  // farther than the chosen one and within the height window goes to the cover check.
scan_test:
  KIT_LABEL(0x09a84e8c);  // area_point_scan_test
  if (reg(R_V0) == 0) goto scan_next;
  {
    const u32 record = reg(R_S3), partner = reg(R_S5);
    const f32 h = partner_horizontal_distance(partner, record + GATHER_POINT_POSITION);
    const f32 y = psp_load_float(partner + PLAYER_CHARACTER_Y);
    const f32 ry = psp_load_float(record + GATHER_POINT_POSITION + 4);
    if (!(h <= fr(25)) || !(ry - fr(21) <= y) || !(y <= ry + fr(21))) goto scan_next;
    fr(24) = h;
  }
  reg(R_S1) = 0;
  reg(R_S2) = 0;

  // area_point_cover_scan: s1 = 0, s2 = 0, f24 = the record's distance. Every slot is tested; an
  // uncovered record becomes the chosen one.
  KIT_LABEL(0x09a84f64);  // area_point_cover_scan
  reg(R_S0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  for (; reg(R_S1) < TASK_ACTOR_SLOTS_COUNT; reg(R_S1) = reg(R_S1) + 1) {
    {
      const u32 actor = psp_load_u32(reg(R_S0) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S1));
      if (actor == 0 || psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) != COVER_KIND ||
          psp_load_u16(actor + GAME_ACTOR_AREA) != psp_load_u16(reg(R_S5) + GAME_ACTOR_AREA)) {
        continue;
      }
    }
    reg(R_A1) = COVER_KIND;
    reg(R_A2) = COVER_SELECTOR;
    reg(R_A3) = reg(R_SP) + POINTS_SPHERE;
    KIT_CALL_NOADDR(3, kind_record_vector_read);
    if (covers(psp_load_u32(reg(R_S0) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S1)))) reg(R_S2) = 1;
  }
  if (reg(R_S2) == 0) {
    fr(25) = fr(24);
    reg(R_S4) = reg(R_S3);
  }

  // area_point_scan_next: s3 on to the next record; the loop test ends at the end mark (an exact
  // -1.0 in f20) or hands the record's count to the loop body.
scan_next:
  KIT_LABEL(0x09a85068);  // area_point_scan_next
  reg(R_S3) = reg(R_S3) + GATHER_POINT_SIZE;
  KIT_LABEL(0x09a8506c);  // area_point_scan_loop_test
  if (psp_load_float(reg(R_S3) + GATHER_POINT_POSITION) != fr(20)) {
    reg(R_V0) = psp_load_u16(reg(R_S3) + GATHER_POINT_TAKES);
    goto scan_test;
  }

  // area_point_scan_result: v0 = s4; the epilogue restores the saves and releases the frame.
scan_result:
  KIT_LABEL(0x09a85080);  // area_point_scan_result
  reg(R_V0) = reg(R_S4);
  KIT_LABEL(0x09a85084);  // area_point_scan_epilogue
  partner_frame_close(POINTS_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
