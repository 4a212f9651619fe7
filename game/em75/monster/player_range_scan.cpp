// The em75 monster's player range scan: for the first four player slots, the horizontal and range
// distances and the yaw toward the player, the in-range and noticed bits, and the interest of the
// first distance band that holds the player. Main thread only, while em75 holds the monster slot.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/player_zone.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em75 {
namespace {

using kit::reg;
namespace vec = game_task::vec;

// The 144-byte frame: f20 +12, f21 +16, s0 +20, s1 +24, s2 +28, s3 +32, s4 +36, s5 +40, ra +44;
// the player's position P3 +48, the level points A +64 and P +80. s4 the actor, s3 the slot, s5
// the player, s2 the range distance d (its bits), s1 the sector, s0 the band; f20 = 0.0 and
// f21 = 1.0 throughout.
constexpr u32 FRAME = 144, F20_AT = 12, F21_AT = 16, S0_AT = 20, S1_AT = 24, S2_AT = 28, S3_AT = 32;
constexpr u32 S4_AT = 36, S5_AT = 40, RA_AT = 44, PLAYER_POINT = 48, LEVEL_A = 64, LEVEL_P = 80;
constexpr u32 SLOTS = 4, BANDS = 4, KIND_LEVEL_RANGE = 81, LEVEL_RANGE_MODE = 2, EXCLUDED_ACTION = 3;
constexpr u32 BAND_STIMULUS = 3;  // the stimulus code of band 0; band n has 3 + n

u32 slot_bit() { return kit::sll(1, reg(R_S3)); }
u32 actor() { return reg(R_S4); }
// Out of range: the in-range bit cleared and the slot's accumulator set to 0.
void out_of_range() {
  psp_store_u8(actor() + GAME_ACTOR_PLAYER_MASK, psp_load_u8(actor() + GAME_ACTOR_PLAYER_MASK) & ~slot_bit() & 0xFF);
  psp_store_u32(actor() + GAME_ACTOR_RANGE_SCORES + 4 * reg(R_S3), 0);
}
u32 kind_params(u32 a) { return kit::add(ACTOR_KIND_PARAMS, kit::mul(psp_load_u8(a + GAME_ACTOR_KIND_BYTE), ACTOR_KIND_PARAMS_SIZE)); }
f32 range_of() { return std::bit_cast<f32>(reg(R_S2)); }

}  // namespace

// 0x09d3f580 em75_player_range_scan: a0 the actor. The entry saves the frame and starts the slot
// loop at 0x09d3f5bc (s4 the actor, s3 = 0, f20 = 0.0, f21 = 1.0, v0 their bits).
KIT_ENTRIES(em75_player_range_scan, inner(0x09d3f5bc));
constexpr kit::frame_layout EM75_PLAYER_RANGE_SCAN_FRAME{FRAME, {{R_RA, RA_AT}, {R_S5, S5_AT}, {R_S4, S4_AT},
                                                                {R_S3, S3_AT}, {R_S2, S2_AT}, {R_S1, S1_AT},
                                                                {R_S0, S0_AT}, {kit::float_reg(21), F21_AT},
                                                                {kit::float_reg(20), F20_AT}}};
KIT_BODY(em75_player_range_scan) {
  KIT_BEGIN(em75_player_range_scan);
  KIT_FRAME_OPEN(EM75_PLAYER_RANGE_SCAN_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = 0;
  guest_regs.f[20] = 0.0f;
  reg(R_V0) = 0x3F800000;
  guest_regs.f[21] = 1.0f;
  for (;;) {
    KIT_LABEL(0x09d3f5bc);
    if (reg(R_S3) >= SLOTS) break;
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    reg(R_S5) = reg(R_V0);
    if (reg(R_S5) == 0 || (psp_load_u32(reg(R_S5) + GAME_ACTOR_FLAGS) & 1) == 0) goto next;
    reg(R_A0) = actor();
    reg(R_A1) = reg(R_S5);
    KIT_CALL_NOADDR(2, game_task::actor_player_exempt_check);
    if (reg(R_V0) == 1) goto next;
    if (psp_load_u16(reg(R_S5) + GAME_ACTOR_AREA) != psp_load_u16(actor() + GAME_ACTOR_AREA) ||
        psp_load_u8(reg(R_S5) + GAME_ACTOR_ACTION_SET) == EXCLUDED_ACTION) {
      out_of_range();
      goto next;
    }
    reg(R_A0) = actor();
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = kit::add(reg(R_SP), PLAYER_POINT);
    reg(R_A3) = reg(R_S5);
    KIT_CALL_NOADDR(3, game_task::player_slots_position_scan);
    {
      // The level points A (the actor) and P (the player) with y = 0.0 and w = 1.0.
      const u32 sp = reg(R_SP), a = actor();
      psp_store_float(sp + LEVEL_A, psp_load_float(a + GAME_ACTOR_POSITION));
      psp_store_float(sp + LEVEL_A + 4, guest_regs.f[20]);
      psp_store_float(sp + LEVEL_A + 8, psp_load_float(a + GAME_ACTOR_POSITION_Z));
      psp_store_float(sp + LEVEL_A + 12, guest_regs.f[21]);
      psp_store_float(sp + LEVEL_P, psp_load_float(sp + PLAYER_POINT));
      psp_store_float(sp + LEVEL_P + 4, guest_regs.f[20]);
      psp_store_float(sp + LEVEL_P + 8, psp_load_float(sp + PLAYER_POINT + 8));
      psp_store_float(sp + LEVEL_P + 12, guest_regs.f[21]);
      psp_store_float(a + GAME_ACTOR_PLAYER_GROUND_DISTANCES + 4 * reg(R_S3),
                      vec::distance(vec::load3(sp + LEVEL_A), vec::load3(sp + LEVEL_P)));
    }
    reg(R_A0) = actor();
    reg(R_A1) = kit::add(reg(R_SP), LEVEL_A);
    reg(R_A2) = kit::add(reg(R_SP), LEVEL_P);
    KIT_CALL_NOADDR(4, game_task::yaw_between_points);
    psp_store_u16(actor() + GAME_ACTOR_PLAYER_DIRECTIONS + 2 * reg(R_S3), reg(R_V0) & 0xFFFF);
    {
      const u32 a = actor();
      const f32 d = psp_load_u8(a + GAME_ACTOR_KIND_BYTE) == KIND_LEVEL_RANGE &&
                            psp_load_u8(a + GAME_ACTOR_REACTION_CLASS) == LEVEL_RANGE_MODE
                        ? psp_load_float(a + GAME_ACTOR_PLAYER_GROUND_DISTANCES + 4 * reg(R_S3))
                        : vec::distance(vec::load3(a + GAME_ACTOR_POSITION), vec::load3(reg(R_SP) + PLAYER_POINT));
      psp_store_float(a + GAME_ACTOR_PLAYER_DISTANCES + 4 * reg(R_S3), d);
      reg(R_S2) = std::bit_cast<u32>(d);
      if (!(d <= psp_load_float(psp_load_u32(a + GAME_ACTOR_ZONE_PARAMS) + KIND_ZONE_PARAMS_TRACKING_RANGE))) {
        out_of_range();
        goto next;
      }
      psp_store_u8(a + GAME_ACTOR_PLAYER_MASK, psp_load_u8(a + GAME_ACTOR_PLAYER_MASK) | slot_bit());
    }
    reg(R_A0) = actor();
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(5, game_task::actor_player_sector_index);
    reg(R_S1) = kit::sext8(reg(R_V0) & 0xFF);
    {
      const u32 params = kind_params(actor());
      const u32 row = kit::add(CONE_RANGE_ROWS, kit::mul(kit::sext8(psp_load_u8(params + ACTOR_KIND_PARAMS_CONE_ROW)), 16));
      if (range_of() <= psp_load_float(kit::add(row, kit::mul(reg(R_S1), 4)))) {
        psp_store_u8(actor() + GAME_ACTOR_PLAYER_MASK_A, psp_load_u8(actor() + GAME_ACTOR_PLAYER_MASK_A) | slot_bit());
        psp_store_u16(actor() + GAME_ACTOR_CONTACT_TIMES + 2 * reg(R_S3), psp_load_u16(params + ACTOR_KIND_PARAMS_CONTACT_TIME));
      }
    }
    for (reg(R_S0) = 0; reg(R_S0) < BANDS; reg(R_S0) = kit::add(reg(R_S0), 1)) {
      const f32 limit = psp_load_float(actor() + GAME_ACTOR_SCORE_BANDS + 4 * reg(R_S0));
      if (!(limit >= range_of()) || !(limit >= 0.0f)) continue;
      reg(R_A0) = actor();
      reg(R_A1) = kit::add(BAND_STIMULUS, reg(R_S0));
      reg(R_A2) = reg(R_S3) & 0xFF;
      KIT_CALL_NOADDR(6, game_task::actor_interest_gain_entry);
      reg(R_A0) = actor();
      reg(R_A1) = psp_load_u32(reg(R_V0));
      reg(R_A2) = psp_load_u32(reg(R_V0) + 4);
      reg(R_A3) = reg(R_S3);
      KIT_CALL_NOADDR(7, game_task::actor_player_interest_add);
      reg(R_A0) = actor();
      reg(R_A1) = reg(R_S3);
      reg(R_A2) = reg(R_S0);
      reg(R_A3) = reg(R_S1);
      KIT_CALL_NOADDR(8, game_task::actor_player_range_accumulate);
      break;
    }
  next:
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
