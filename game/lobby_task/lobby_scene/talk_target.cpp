// The own character's talk target in the lobby: every frame the characters in front of it and
// near enough are chained in sweep order around its facing, and left / right step the target
// along that chain. Lobby characters and player characters share the talk fields. Game thread
// only.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/osk_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/lobby_character.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 MOTION_TALK_LOCKED = 31;  // the own character's motions that leave the target alone
constexpr u32 MOTION_DROP_A = 13;       // ... and those that drop it
constexpr u32 MOTION_DROP_B = 14;
constexpr u32 PAD_RIGHT = 0x20;
constexpr u32 PAD_LEFT = 0x80;
constexpr u32 SWEEP_RIGHT = 1;
constexpr u32 SWEEP_LEFT = 2;
constexpr u32 LOBBY_CHARACTERS = 20;
constexpr u32 OTHER_PLAYERS = 4;
constexpr u32 CHARACTER_WINDOW = 10923;  // 60 degrees either side
constexpr u32 PLAYER_WINDOW = 9102;      // 50 degrees
constexpr f32 NEAR_RADIUS = 250.0f;
constexpr f32 FAR_RADIUS = 400.0f;
constexpr f32 PLAYER_RADIUS = 300.0f;
constexpr u32 GUARDED_KIND = 4;  // a kind-4 lobby character leaves the candidates of areas 139 and 66 once progress is made
constexpr u32 SHARED_AREA = 85;  // the only area where other players are talk targets in network play
constexpr u32 TARGET_SOUND = 10;
constexpr u32 NO_RANK = 0xFFFF;

// own_player_input's frame: the chain head +16, s0..s4 +20..+36, ra +40.
constexpr u32 FRAME = 48;
constexpr u32 HEAD = 16;

u32 game_state(u32 field) { return kit::add(psp_load_u32(GAME_STATE_PTR), field); }
u32 area() { return psp_load_u16(game_state(GAME_STATE_AREA_ID)); }
u32 at(u32 object, u32 field) { return kit::add(object, field); }
f32 radius() {
  const u32 a = area();
  return a == 13 || a == 17 || a == 66 || a == 85 ? NEAR_RADIUS : FAR_RADIUS;
}
u32 rank(u32 c) { return kit::sext16(psp_load_u16(at(c, PLAYER_CHARACTER_TALK_RANK))); }
f32 distance(u32 c) { return psp_load_float(at(c, PLAYER_CHARACTER_TALK_DISTANCE)); }

}  // namespace

// 0x09a79a60 own_player_input: a0 the LobbyContext. s0 the context, s1 the own character, s2 the
// loop index, s3 the candidate, s4 the target the frame started with.
constexpr kit::frame_layout OWN_PLAYER_INPUT_FRAME{
    FRAME, {{R_RA, 40}, {R_S4, 36}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_BODY(own_player_input) {
  KIT_ENTER(own_player_input);
  KIT_FRAME_OPEN(OWN_PLAYER_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state(GAME_STATE_PLAYER_INDEX));
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 0) goto out;  // no own character (yet): nothing to face
  reg(R_S4) = psp_load_u32(at(reg(R_S1), PLAYER_CHARACTER_TALK_TARGET));
  reg(R_V1) = psp_load_u8(at(reg(R_S1), PLAYER_CHARACTER_ACTION_NUMBER));
  if (reg(R_V1) == MOTION_TALK_LOCKED) goto out;
  if (reg(R_V1) == MOTION_DROP_A || reg(R_V1) == MOTION_DROP_B) {
    psp_store_u32(at(reg(R_S1), PLAYER_CHARACTER_TALK_TARGET), 0);
    goto out;
  }
  reg(R_V1) = psp_load_u32(at(reg(R_S0), LOBBY_CONTEXT_MODE));
  if (psp_load_u8(at(reg(R_S0), LOBBY_CONTEXT_BUSY)) == 1 || reg(R_V1) != 0) {
    if (psp_load_u8(game_state(GAME_STATE_MENU_OPEN)) != 0 ||
        psp_load_u8(at(psp_load_u32(OSK_SYSTEM_PTR), OSK_SYSTEM_ACTIVE)) == 1 || reg(R_V1) != 0) {
      psp_store_u8(at(reg(R_S0), LOBBY_CONTEXT_BUSY_SEEN), 1);
    }
    goto out;
  }
  reg(R_V1) = psp_load_u32(at(reg(R_S1), PLAYER_CHARACTER_PAD_PRESSED));
  if ((reg(R_V1) & PAD_LEFT) != 0) {
    psp_store_u8(at(reg(R_S0), LOBBY_CONTEXT_TALK_SWEEP), SWEEP_LEFT);
  } else if ((reg(R_V1) & PAD_RIGHT) != 0) {
    psp_store_u8(at(reg(R_S0), LOBBY_CONTEXT_TALK_SWEEP), SWEEP_RIGHT);
  }
  psp_store_u32(at(reg(R_SP), HEAD), 0);

  for (reg(R_S2) = 0; reg(R_S2) < LOBBY_CHARACTERS; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(2, lobby_char_at);
    reg(R_S3) = reg(R_V0);
    if (reg(R_S3) == 0) break;
    if ((psp_load_u32(at(reg(R_S3), LOBBY_CHARACTER_FLAGS)) & 1) == 0) continue;
    if (psp_load_u8(at(reg(R_S3), LOBBY_CHARACTER_NO_TALK)) == 1) continue;
    if ((area() == 139 || area() == 66) && psp_load_u8(at(reg(R_S3), LOBBY_CHARACTER_KIND)) == GUARDED_KIND &&
        psp_load_u8(at(reg(R_S0), LOBBY_CONTEXT_PROGRESS_STAGE)) != 0) {
      continue;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = at(reg(R_SP), HEAD);
    reg(R_T0) = CHARACTER_WINDOW;
    guest_regs.f[12] = radius();
    KIT_CALL_NOADDR(3, target_candidate_test);
  }

  for (reg(R_S2) = 0; reg(R_S2) < OTHER_PLAYERS; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(4, eboot::player_table_get);
    reg(R_S3) = reg(R_V0);
    if (reg(R_S3) == 0) continue;
    if ((psp_load_u32(at(reg(R_S3), PLAYER_CHARACTER_OBJECT_FLAGS)) & 1) == 0) continue;
    if (psp_load_u16(at(reg(R_S3), PLAYER_CHARACTER_PLAYER_INDEX)) == psp_load_u8(game_state(GAME_STATE_PLAYER_INDEX))) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(5, player_is_targetable);
    if (reg(R_V0) == 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = at(reg(R_SP), HEAD);
    reg(R_T0) = PLAYER_WINDOW;
    guest_regs.f[12] = PLAYER_RADIUS;
    KIT_CALL_NOADDR(6, target_candidate_test);
  }

  reg(R_V0) = psp_load_u32(at(reg(R_SP), HEAD));                     // H
  reg(R_V1) = psp_load_u32(at(reg(R_S1), PLAYER_CHARACTER_TALK_TARGET));  // T
  if (reg(R_V0) == 0) {
    if (reg(R_V1) != 0) psp_store_u8(at(reg(R_V1), PLAYER_CHARACTER_TALK_MARK), 0);
    psp_store_u32(at(reg(R_S1), PLAYER_CHARACTER_TALK_TARGET), 0);
    goto out;
  }
  if (reg(R_V1) == 0) {
    psp_store_u32(at(reg(R_S1), PLAYER_CHARACTER_TALK_TARGET), reg(R_V0));
  } else {
    psp_store_u8(at(reg(R_V1), PLAYER_CHARACTER_TALK_MARK), 0);
    if ((psp_load_u32(at(reg(R_S1), PLAYER_CHARACTER_PAD_PRESSED)) & (PAD_LEFT | PAD_RIGHT)) != 0) {
      reg(R_A0) = psp_load_u32(at(reg(R_V1), PLAYER_CHARACTER_TALK_TARGET));  // T's successor
      psp_store_u32(at(reg(R_S1), PLAYER_CHARACTER_TALK_TARGET), reg(R_A0) != 0 ? reg(R_A0) : reg(R_V0));
    } else if (rank(reg(R_V1)) == 0xFFFFFFFFu) {
      psp_store_u32(at(reg(R_S1), PLAYER_CHARACTER_TALK_TARGET), reg(R_V0));
    }
  }
  if (psp_load_u32(at(reg(R_S1), PLAYER_CHARACTER_TALK_TARGET)) != reg(R_S4)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = TARGET_SOUND;
    KIT_CALL_NOADDR(7, lobby_menu_sound);
  }
  psp_store_u8(at(psp_load_u32(at(reg(R_S1), PLAYER_CHARACTER_TALK_TARGET)), PLAYER_CHARACTER_TALK_MARK), 1);
out:
  KIT_FRAME_RETURN();
}

// 0x09a79df0 target_candidate_test: a0 the context, a1 the own character, a2 the candidate, a3
// the chain head's address, t0 the angular window, f12 the radius; v0 1 when the candidate is in
// front and nearer than the radius (then ranked and chained), else 0 with rank -1. s0 the
// candidate (+0), s1 the head (+4), s2 the context (+8), ra +12.
constexpr kit::frame_layout TARGET_CANDIDATE_TEST_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(target_candidate_test) {
  KIT_ENTER(target_candidate_test);
  KIT_FRAME_OPEN(TARGET_CANDIDATE_TEST_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  reg(R_S2) = reg(R_A0);
  psp_store_u32(at(reg(R_S0), PLAYER_CHARACTER_TALK_TARGET), 0);
  psp_store_u8(at(reg(R_S0), PLAYER_CHARACTER_TALK_MARK), 0);
  {
    const f32 dx = psp_load_float(at(reg(R_S0), PLAYER_CHARACTER_POSITION_QUAD)) -
                   psp_load_float(at(reg(R_A1), PLAYER_CHARACTER_POSITION_QUAD));
    const f32 dy = psp_load_float(at(reg(R_S0), PLAYER_CHARACTER_Y)) - psp_load_float(at(reg(R_A1), PLAYER_CHARACTER_Y));
    const f32 dz = psp_load_float(at(reg(R_S0), PLAYER_CHARACTER_Z)) - psp_load_float(at(reg(R_A1), PLAYER_CHARACTER_Z));
    const f32 theta = std::atan2(-dz, dx);
    const u32 b = kit::trunc_w(theta * 65536.0f / 6.2831855f + 0.5f);
    const u32 bearing = kit::add(b, 0x4000) & 0xFFFF;
    reg(R_A3) = kit::sub(bearing, psp_load_u32(at(reg(R_A1), PLAYER_CHARACTER_YAW))) & 0xFFFF;  // the offset
    const f32 d = std::sqrt(dx * dx + dy * dy + dz * dz);
    const bool inside = reg(R_A3) < reg(R_T0) || reg(R_A3) > kit::sub(0xFFFF, reg(R_T0));
    if (!inside || !(d < guest_regs.f[12])) {
      psp_store_u16(at(reg(R_S0), PLAYER_CHARACTER_TALK_RANK), NO_RANK);
      reg(R_V0) = 0;
      goto out;
    }
    psp_store_float(at(reg(R_S0), PLAYER_CHARACTER_TALK_DISTANCE), d);
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(1, target_candidate_rank);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(2, target_chain_insert);
  reg(R_V0) = 1;
out:
  KIT_FRAME_RETURN();
}

// 0x09a7a0c8 target_candidate_rank: a0 the context, a1 the own character, a2 the candidate, a3
// its angular offset, t0 the window; the candidate's rank: its third of the window, counted
// from the facing on the side the sweep runs first and from the edge on the other.
KIT_BODY(target_candidate_rank) {
  KIT_ENTER(target_candidate_rank);
  const bool positive = reg(R_A3) < reg(R_T0);
  const u32 x = positive ? reg(R_A3) : kit::sub(0xFFFF, reg(R_A3));
  const f32 third = static_cast<f32>(kit::as_signed(reg(R_T0))) / 3.0f;
  const u32 band = kit::trunc_w(static_cast<f32>(kit::as_signed(x)) * (1.0f / third));
  u32 r = band;
  if (psp_load_u32(at(reg(R_A1), PLAYER_CHARACTER_TALK_TARGET)) != 0) {
    const u32 sweep = psp_load_u8(at(reg(R_A0), LOBBY_CONTEXT_TALK_SWEEP));
    if ((sweep == SWEEP_RIGHT && !positive) || (sweep >= SWEEP_LEFT && positive)) r = kit::sub(5, band);
  }
  psp_store_u16(at(reg(R_A2), PLAYER_CHARACTER_TALK_RANK), r & 0xFFFF);
  KIT_RETURN();
}

// 0x09a7a458 target_chain_insert: a1 the chain head's address, a2 the new candidate; it goes in
// front of the first entry ranked after it (by rank, then nearer first below rank 3 and farther
// first from rank 3), else last.
KIT_BODY(target_chain_insert) {
  KIT_ENTER(target_chain_insert);
  u32 link = reg(R_A1);
  const u32 mine = kit::as_signed(rank(reg(R_A2))) < 3 ? 0 : 1;
  for (u32 e = psp_load_u32(link); e != 0; e = psp_load_u32(link)) {
    const s32 re = kit::as_signed(rank(e));
    const s32 rn = kit::as_signed(rank(reg(R_A2)));
    if (re > rn) break;
    if (re == rn && (mine == 0 ? distance(e) > distance(reg(R_A2)) : distance(e) < distance(reg(R_A2)))) break;
    link = at(e, PLAYER_CHARACTER_TALK_TARGET);
  }
  psp_store_u32(at(reg(R_A2), PLAYER_CHARACTER_TALK_TARGET), psp_load_u32(link));
  psp_store_u32(link, reg(R_A2));
  KIT_RETURN();
}

// 0x09a7a508 player_is_targetable: a1 a PlayerCharacter; v0 1 when it is in the current area and,
// in network play, is the own player or the area is the shared one.
KIT_BODY(player_is_targetable) {
  KIT_ENTER(player_is_targetable);
  reg(R_V0) = 0;
  if (psp_load_u16(at(reg(R_A1), PLAYER_CHARACTER_AREA)) == area()) {
    if ((psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_FLAGS)) & 1) == 0 ||
        psp_load_u16(at(reg(R_A1), PLAYER_CHARACTER_PLAYER_INDEX)) == psp_load_u8(game_state(GAME_STATE_PLAYER_INDEX)) ||
        area() == SHARED_AREA) {
      reg(R_V0) = 1;
    }
  }
  KIT_RETURN();
}

}  // namespace game::lobby_task
