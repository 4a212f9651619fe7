// One id of the PlayState that keeps the best-ranked value offered so far, ranked by a priority
// list in the game's data.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"

namespace game::eboot {
namespace {

constexpr u32 PRIORITY_LIST_PAIRS = 10;
constexpr u32 LIST_COPY = 8;               // the copy's place in the frame

}  // namespace

// 0x08858f1c ranked_id_promote: a0 GameState, a1 the offered id (low 16 bits). Stores it at
// PlayState +1666 when it stands earlier in the priority list than the id held there, unless
// bit 0 of GameState +0x6AF14 blocks it. 48-byte frame, the list's copy at +8. The registers at
// the entries: the copy t1 (source), t0 (destination), a3 (pairs left); the held scan a0 (held
// id), a3 (list pointer), t0 (index); the offered scan a0 (offered id), a2 (list pointer), a3
// (index), t0 (held position).
KIT_ENTRIES(ranked_id_promote, inner(0x08858f30), inner(0x08858f88), inner(0x08858fa4), inner(0x08858fa8),
            inner(0x08858fb8), inner(0x08858fd8), inner(0x08858fec));
KIT_BODY(ranked_id_promote) {
  KIT_BEGIN(ranked_id_promote);
  kit::frame_open(48);
  reg(R_T1) = PRIORITY_LIST;
  reg(R_T0) = reg(R_SP) + LIST_COPY;
  reg(R_A3) = PRIORITY_LIST_PAIRS;
  KIT_LABEL(0x08858f30);  // the copy loop
  do {
    psp_store_u32(reg(R_T0), psp_load_u32(reg(R_T1)));
    reg(R_T1) += 4;
    reg(R_T0) += 4;
    reg(R_A3) -= 1;
  } while (reg(R_A3) != 0);
  if ((psp_load_u32(reg(R_A0) + GAME_STATE_FLAGS) & 1) != 0) goto done;
  if (psp_load_u16(reg(R_SP) + LIST_COPY) == 0) goto done;
  reg(R_A0) = psp_load_u16(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_NOTABLE_ITEM);
  reg(R_A3) = reg(R_SP) + LIST_COPY;
  reg(R_T0) = 0;
  KIT_LABEL(0x08858f88);  // the held id's position
  while (psp_load_u16(reg(R_A3)) != reg(R_A0)) {
    reg(R_A3) += 2;
    reg(R_T0) += 1;
    if (psp_load_u16(reg(R_A3)) == 0) break;
  }
  KIT_LABEL(0x08858fa4);
  reg(R_A3) = 0;
  KIT_LABEL(0x08858fa8);  // the offered id's position
  reg(R_A0) = reg(R_A1) & 0xFFFF;
  reg(R_A2) = reg(R_SP) + LIST_COPY;
  KIT_LABEL(0x08858fb8);
  while (psp_load_u16(reg(R_A2)) != reg(R_A0)) {
    reg(R_A2) += 2;
    reg(R_A3) += 1;
    if (psp_load_u16(reg(R_A2)) == 0) break;
  }
  reg(R_AT) = kit::sltu(reg(R_A3), reg(R_T0));
  KIT_LABEL(0x08858fd8);  // the decision
  if (reg(R_AT) != 0) psp_store_u16(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_NOTABLE_ITEM, reg(R_A0));
  KIT_LABEL(0x08858fec);
done:
  kit::frame_close(48);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
