// Player tracking of an actor: distance, ground distance and direction of each of the first four
// players, the range and contact bits, the facing cone a player stands in, the score that the
// distance bands add to and the noticed bits of the players whose score reached the threshold.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_task/actor_core/player_zone.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 SKILL_NO_SCORE = 15;                   // a player with it scores at level 4 only
constexpr u32 FLAG_LEVEL_16 = 16;
constexpr u32 SLOTS = 4;
constexpr u32 BANDS = 4;
constexpr u32 CONES = 4;

u32 kind_params(u32 actor) {
  return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
}
u32 threshold_of(u32 actor) { return word(SCORE_THRESHOLDS + 4 * psp_load_u8(actor + GAME_ACTOR_SCORE_CLASS)); }
u32 score_at(u32 actor, u32 slot) { return actor + GAME_ACTOR_RANGE_SCORES + 4 * slot; }

// The slot leaves the range bits and its score starts again from 0.
void forget(u32 actor, u32 slot) {
  psp_store_u8(actor + GAME_ACTOR_PLAYER_MASK, psp_load_u8(actor + GAME_ACTOR_PLAYER_MASK) & ~kit::sll(1, slot) & 0xFF);
  psp_store_u32(score_at(actor, slot), 0);
}

// The tracking's 144-byte frame.
constexpr u32 FRAME = 144;
constexpr u32 FRAME_PLAYER = 16;         // 4 x f32 the player's position
constexpr u32 FRAME_ACTOR_GROUND = 32;   // (x, 0, z, 1) of the actor
constexpr u32 FRAME_PLAYER_GROUND = 48;  // (x, 0, z, 1) of the player
constexpr u32 FRAME_F20 = 104;
constexpr u32 FRAME_F21 = 108;
constexpr u32 FRAME_S0 = 112;            // s0 to s6
constexpr u32 FRAME_RA = 140;

}  // namespace

// 0x09acca18 actor_check_player_scores: a0 = actor; marks each tracked player whose score reached
// the threshold of the actor's score class as noticed and starts its score again. The slot loop
// (0x09acca54) keeps s3 the actor, s2 the slot, s1 the actor + 4 x slot and s0 the threshold.
constexpr kit::frame_layout ACTOR_CHECK_PLAYER_SCORES_FRAME{
    32, {{R_RA, 16}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}}};
KIT_ENTRIES(actor_check_player_scores, inner(0x09acca54));
KIT_BODY(actor_check_player_scores) {
  KIT_BEGIN(actor_check_player_scores);
  KIT_FRAME_OPEN(ACTOR_CHECK_PLAYER_SCORES_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S0) = threshold_of(reg(R_S3));
  reg(R_S2) = 0;
  reg(R_S1) = reg(R_S3);
  for (;;) {
    KIT_LABEL(0x09acca54);
    reg(R_A0) = reg(R_S3);
    reg(R_A1) = FLAG_LEVEL_16;
    KIT_CALL_NOADDR(1, actor_flag_level_reached);
    if (reg(R_V0) == 0 && psp_load_u8(reg(R_S3) + GAME_ACTOR_STATUS) != 1 &&
        psp_load_u8(reg(R_S3) + GAME_ACTOR_FRAME_MARK) == 0) {
      const u32 actor = reg(R_S3);
      const u32 bit = kit::sll(1, reg(R_S2));
      const u32 score = reg(R_S1) + GAME_ACTOR_RANGE_SCORES;
      if (!kit::slt(word(score), reg(R_S0)) && (psp_load_u8(actor + GAME_ACTOR_PLAYER_MASK) & bit) != 0) {
        psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1);
        psp_store_u8(actor + GAME_ACTOR_EVENTS_PENDING, psp_load_u8(actor + GAME_ACTOR_EVENTS_PENDING) | 0x10);
        psp_store_u8(actor + GAME_ACTOR_NOTICED_PLAYERS, psp_load_u8(actor + GAME_ACTOR_NOTICED_PLAYERS) | bit);
        psp_store_u32(score, 0);
      }
    }
    reg(R_S2) = reg(R_S2) + 1;
    reg(R_S1) = reg(R_S1) + 4;
    if (reg(R_S2) >= SLOTS) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09accaf8 actor_update_player_tracking: a0 = actor; measures each player of slots 0 to 3 and
// keeps the range, contact and score state (reached through the actor's virtual table). The slot
// loop (0x09accb38) keeps s5 the actor, s4 the slot, s0 the player, s1 the cone range row, s2
// the cone, s3 the band, f20 = 0.0 and f21 = 1.0; the distance lives in the actor's +1624.
constexpr kit::frame_layout ACTOR_UPDATE_PLAYER_TRACKING_FRAME{
    FRAME, {{R_RA, FRAME_RA}, {R_S0, FRAME_S0}, {R_S1, FRAME_S0 + 4}, {R_S2, FRAME_S0 + 8}, {R_S3, FRAME_S0 + 12},
            {R_S4, FRAME_S0 + 16}, {R_S5, FRAME_S0 + 20}, {R_S6, FRAME_S0 + 24}, {kit::float_reg(20), FRAME_F20},
            {kit::float_reg(21), FRAME_F21}}};
KIT_ENTRIES(actor_update_player_tracking, inner(0x09accb38));
KIT_BODY(actor_update_player_tracking) {
  KIT_BEGIN(actor_update_player_tracking);
  KIT_FRAME_OPEN(ACTOR_UPDATE_PLAYER_TRACKING_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_S4) = 0;
  guest_regs.f[20] = 0.0f;
  guest_regs.f[21] = 1.0f;
  for (;;) {
    KIT_LABEL(0x09accb38);
    reg(R_A0) = word(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    reg(R_S0) = reg(R_V0);
    if (reg(R_S0) == 0 || (word(reg(R_S0) + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) == 0) goto next;
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, actor_player_exempt);
    if ((reg(R_V0) & 0xFF) == 1) goto next;
    if (psp_load_u16(reg(R_S0) + MODEL_OBJECT_AREA) != psp_load_u16(reg(R_S5) + GAME_ACTOR_AREA) ||
        psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 3) {
      forget(reg(R_S5), reg(R_S4));
      goto next;
    }
    reg(R_S1) = kit::add(CONE_RANGE_ROWS,
                         kit::sll(kit::sext8(psp_load_u8(kind_params(reg(R_S5)) + ACTOR_KIND_PARAMS_CONE_ROW)), 4));
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = reg(R_SP) + FRAME_PLAYER;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, player_slots_position_scan);
    {
      const u32 actor = reg(R_S5);
      const u32 sp = reg(R_SP);
      const f32 d = eboot::vfpu_inline::distance(actor + GAME_ACTOR_POSITION, sp + FRAME_PLAYER);
      psp_store_float(actor + GAME_ACTOR_PLAYER_DISTANCES + 4 * reg(R_S4), d);
      const u32 points[2][2] = {{sp + FRAME_ACTOR_GROUND, actor + GAME_ACTOR_POSITION},
                                {sp + FRAME_PLAYER_GROUND, sp + FRAME_PLAYER}};
      for (const auto& p : points) {
        psp_store_float(p[0], psp_load_float(p[1]));
        psp_store_float(p[0] + 4, guest_regs.f[20]);
        psp_store_float(p[0] + 8, psp_load_float(p[1] + 8));
        psp_store_float(p[0] + 12, guest_regs.f[21]);
      }
      psp_store_float(actor + GAME_ACTOR_PLAYER_GROUND_DISTANCES + 4 * reg(R_S4),
                      eboot::vfpu_inline::distance(sp + FRAME_ACTOR_GROUND, sp + FRAME_PLAYER_GROUND));
    }
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_SP) + FRAME_ACTOR_GROUND;
    reg(R_A2) = reg(R_SP) + FRAME_PLAYER_GROUND;
    KIT_CALL_NOADDR(4, yaw_between_points);
    psp_store_u16(reg(R_S5) + GAME_ACTOR_PLAYER_DIRECTIONS + 2 * reg(R_S4), reg(R_V0) & 0xFFFF);
    {
      const u32 actor = reg(R_S5);
      const f32 d = psp_load_float(actor + GAME_ACTOR_PLAYER_DISTANCES + 4 * reg(R_S4));
      if (!(d <= psp_load_float(word(actor + GAME_ACTOR_ZONE_PARAMS) + KIND_ZONE_PARAMS_TRACKING_RANGE))) {
        forget(actor, reg(R_S4));
        goto next;
      }
      const u32 range = actor + GAME_ACTOR_PLAYER_MASK;
      psp_store_u8(range, psp_load_u8(range) | kit::sll(1, reg(R_S4)));
    }
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(5, actor_player_facing_cone);
    reg(R_S2) = reg(R_V0);
    {
      const u32 actor = reg(R_S5);
      const f32 d = psp_load_float(actor + GAME_ACTOR_PLAYER_DISTANCES + 4 * reg(R_S4));
      if (d <= psp_load_float(kit::add(reg(R_S1), kit::sll(reg(R_S2), 2)))) {
        const u32 contact = actor + GAME_ACTOR_PLAYER_MASK_A;
        psp_store_u8(contact, psp_load_u8(contact) | kit::sll(1, reg(R_S4)));
        psp_store_u16(actor + GAME_ACTOR_CONTACT_TIMES + 2 * reg(R_S4),
                      psp_load_u16(kind_params(actor) + ACTOR_KIND_PARAMS_CONTACT_TIME));
      }
    }
    for (reg(R_S3) = 0; reg(R_S3) < BANDS; reg(R_S3) = reg(R_S3) + 1) {
      const u32 actor = reg(R_S5);
      const f32 d = psp_load_float(actor + GAME_ACTOR_PLAYER_DISTANCES + 4 * reg(R_S4));
      const f32 limit = psp_load_float(actor + GAME_ACTOR_SCORE_BANDS + 4 * reg(R_S3));
      if (d <= limit && guest_regs.f[20] <= limit) break;
    }
    if (reg(R_S3) < BANDS) {
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = reg(R_S3) + 3;
      reg(R_A2) = reg(R_S4);
      KIT_CALL_NOADDR(6, actor_score_entry_get);
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = word(reg(R_V0));
      reg(R_A2) = word(reg(R_V0) + 4);
      reg(R_A3) = reg(R_S4);
      KIT_CALL_NOADDR(7, actor_add_player_value);
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = reg(R_S4);
      reg(R_A2) = reg(R_S3);
      reg(R_A3) = reg(R_S2);
      KIT_CALL_NOADDR(8, actor_add_player_score);
    }
  next:
    reg(R_S4) = reg(R_S4) + 1;
    if (reg(R_S4) >= SLOTS) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09accfa0 actor_player_facing_cone: a0 = actor, a1 = slot; v0 = the first facing cone 0 to 3
// whose half-width holds the player's direction around the yaw, else 4. The loop (0x09accfb4)
// walks the half-widths in a0, with a2 the yaw, a3 the direction and t0 the cone.
KIT_ENTRIES(actor_player_facing_cone, inner(0x09accfb4));
KIT_BODY(actor_player_facing_cone) {
  KIT_BEGIN(actor_player_facing_cone);
  reg(R_A3) = psp_load_u16(reg(R_A0) + GAME_ACTOR_PLAYER_DIRECTIONS + 2 * (reg(R_A1) & 0xFF));
  reg(R_A2) = word(reg(R_A0) + GAME_ACTOR_YAW);
  reg(R_A0) = reg(R_A0) + GAME_ACTOR_CONE_HALF_WIDTHS;
  reg(R_T0) = 0;
  KIT_LABEL(0x09accfb4);
  for (; reg(R_T0) < CONES; reg(R_T0) = reg(R_T0) + 1, reg(R_A0) = reg(R_A0) + 2) {
    const u32 w = psp_load_u16(reg(R_A0));
    if ((kit::add(kit::sub(w, reg(R_A2)), reg(R_A3)) & 0xFFFF) <= 2 * w) break;
  }
  reg(R_V0) = reg(R_T0);
  KIT_RETURN();
  KIT_END();
}

// 0x09accff8 actor_add_player_score: a0 = actor, a1 = slot, a2 = band 0 to 3, a3 = cone 0 to 4;
// raises the slot's score by the kind's band and cone amounts for the player's level while it is
// below the class threshold and the actor is calm. S0 the actor, s1 the slot, s2 the band, s3 the
// cone, s4 the player, s5 the level.
constexpr kit::frame_layout ACTOR_ADD_PLAYER_SCORE_FRAME{
    48, {{R_RA, 32}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}}};
KIT_BODY(actor_add_player_score) {
  KIT_BEGIN(actor_add_player_score);
  KIT_FRAME_OPEN(ACTOR_ADD_PLAYER_SCORE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_S3) = reg(R_A3) & 0xFF;
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S4) = reg(R_V0);
  if (reg(R_S4) == 0) goto done;
  reg(R_S7) = threshold_of(reg(R_S0));
  if (!kit::slt(word(score_at(reg(R_S0), reg(R_S1))), reg(R_S7))) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FLAG_LEVEL_16;
  KIT_CALL_NOADDR(2, actor_flag_level_reached);
  if (reg(R_V0) != 0 || psp_load_u8(reg(R_S0) + GAME_ACTOR_STATUS) != 0) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, player_level_get);
  reg(R_S5) = reg(R_V0) & 0xFF;
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = SKILL_NO_SCORE;
  KIT_CALL_NOADDR(4, eboot::player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1 && reg(R_S5) != 4) goto done;
  {
    const u32 actor = reg(R_S0);
    const u32 level = reg(R_S5);
    const u32 tables = word(SCORE_TABLES + 4 * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE));
    const s32 cone = kit::as_signed(kit::sext8(reg(R_S3)));
    u32 row;
    if (cone == 0 || cone == 4) {
      row = word(tables + 4);
    } else if (cone == 1 && level != 0) {
      row = word(tables + 8);
    } else if (cone == 2 && level >= 2) {
      row = word(tables + 12);
    } else if (cone == 3 && level >= 3) {
      row = word(tables + 16);
    } else {
      goto done;
    }
    const u32 at = score_at(actor, reg(R_S1));
    psp_store_u32(at, kit::add(word(at), word(word(tables) + 4 * reg(R_S2))));
    psp_store_u32(at, kit::add(word(at), word(row + 16 * level + 4 * reg(R_S2))));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
