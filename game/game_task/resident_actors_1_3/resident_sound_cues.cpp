// The sound-cue timelines of ResidentActorX and ResidentActorY: one cue-list runner over a table
// per class. The layer-0 motion code picks a list; every cue of it asks actor_motion_frame_sound
// to play its sound (or the weighted pick of two) at its joint when the motion passes its frame.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_actor_x.h"
#include "game/game_task/resident_actors_1_3/resident_cues.h"
#include "game/game_task/resident_actors_1_3/resident_actor_y.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

using namespace resident_cues;

constexpr u32 HEAD = 23;  // the joint of ResidentActorX's voice cues

// ResidentActorX's cues, list after list in the order of its table.
constexpr Cue X_CUES[] = {
    // 1002 (0)
    snd(92, 13, HEAD), snd(122, 13, HEAD), snd(146, 13, HEAD), snd(182, 13, HEAD), snd(210, 13, HEAD),
    snd(240, 13, HEAD), snd(270, 13, HEAD),
    // 1003 (7)
    snd(14, 11, HEAD),
    // 1004 (8)
    snd(6, 4, HEAD), snd(26, 19), snd(32, 19), snd(50, 0),
    // 1005 (12)
    pick(4, 16, 17, HEAD), pick(84, 17, 18, HEAD), pick(200, 16, 18, HEAD),
    // 1006 (15)
    snd(22, 14, HEAD), snd(58, 14, HEAD),
    // 1009 (17)
    snd(10, 0), snd(28, 0), snd(58, 0), snd(64, 0),
    // 1010 (21)
    snd(6, 19), snd(14, 19), snd(18, 19), snd(26, 19),
    // 1011 (25), the last four for kind 69 only
    snd(16, 19), snd(26, 19), snd(12, 19), snd(20, 19), snd(46, 19), snd(50, 19), snd(52, 19), snd(58, 19),
    // 1012, 1013 (33)
    snd(12, 1), snd(32, 19), snd(36, 19),
    // 1014 (36)
    snd(12, 19), snd(16, 19), snd(46, 0),
    // 1015, 1022 (39)
    snd(12, 0), snd(16, 0), snd(22, 19), snd(30, 1), snd(56, 19), snd(58, 19),
    // 1016 (45)
    snd(4, 7, HEAD), snd(62, 8, HEAD), snd(76, 9, HEAD), snd(148, 10, HEAD), snd(18, 0), snd(24, 0),
    // 1017 (51)
    snd(14, 2, HEAD), snd(24, 1), snd(46, 0), snd(48, 0),
    // 1018 (55)
    snd(24, 1), snd(26, 19), snd(44, 19), snd(46, 19),
    // 1020 (59)
    snd(12, 19), snd(14, 19), snd(24, 19),
    // 1024 (62)
    snd(12, 3, HEAD), snd(54, 0), snd(58, 0),
    // 1038 (65)
    snd(12, 0), snd(46, 0), snd(64, 1), snd(4, 17),
    // 1060, 1061 (69)
    snd(4, 5, HEAD), snd(20, 0), snd(28, 0), snd(34, 0),
    // 1062 (73)
    snd(4, 1, HEAD), snd(4, 5),
    // 1063 (75), the first for the action pair (5, 0) only
    snd(62, 12), snd(4, 6), snd(44, 20),
    // 1064 (78)
    snd(14, 1), snd(50, 1), snd(24, 0), snd(44, 0), snd(58, 0), snd(76, 0),
    // 1065 (84)
    snd(14, 0), snd(38, 0), snd(66, 0), snd(124, 20), snd(98, 1), snd(4, 4),
    // 1068 (90)
    snd(4, 15, HEAD), snd(88, 19), snd(138, 15, HEAD),
    // 1069 (93)
    pick(4, 16, 17, HEAD), snd(10, 0), snd(20, 0),
};

constexpr u32 KIND_WITH_MORE_CUES = 69;

constexpr KeyRow X_ROWS[] = {
    {1001, EMPTY},      {1067, EMPTY},      {1002, {0, 7}},     {1003, {7, 8}},     {1004, {8, 12}},
    {1005, {12, 15}},   {1006, {15, 17}},   {1009, {17, 21}},   {1010, {21, 25}},   {1011, {25, 29}},
    {1012, {33, 36}},   {1013, {33, 36}},   {1014, {36, 39}},   {1015, {39, 45}},   {1022, {39, 45}},
    {1016, {45, 51}},   {1017, {51, 55}},   {1018, {55, 59}},   {1020, {59, 62}},   {1024, {62, 65}},
    {1038, {65, 69}},   {1060, {69, 73}},   {1061, {69, 73}},   {1062, {73, 75}},   {1063, {76, 78}},
    {1064, {78, 84}},   {1065, {84, 90}},   {1068, {90, 93}},   {1069, {93, 96}},
};
Row x_row(s32 key, u32 actor) {
  Row row = find_row(X_ROWS, key);
  if (key == 1011 && psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) == KIND_WITH_MORE_CUES) row.end = 33;
  if (key == 1063 && psp_load_u8(actor + GAME_ACTOR_ACTION_SET) == 5 && psp_load_u8(actor + GAME_ACTOR_ACTION_NUMBER) == 0) {
    row.begin = 75;
  }
  return row;
}

static_assert(std::size(X_CUES) == 96);

}  // namespace

// The common part of both timelines (the actor in s0): the sound bank word +1036 refreshed for
// an actor of the current area, from column 1 of its bank record.
#define CUES_BANK_REFRESH(N)                                                       \
  do {                                                                             \
    KIT_CALL_NOADDR_WITH(N##1, eboot::actor_id666_matches_record, kit::reg(R_S0)); \
    if (reg(R_V0) == 1) {                                                          \
      reg(R_A0) = 0; /* ignored */                                                 \
      reg(R_A1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA);                       \
      reg(R_A2) = 1;                                                               \
      KIT_CALL_NOADDR(N##2, eboot::sound_group_byte_get);                          \
      psp_store_u32(reg(R_S0) + GAME_ACTOR_SOUND_WORD_B, reg(R_V0) & 0xFF);        \
    }                                                                              \
  } while (0)

// 0x09adfbb8 resx_sound_cues: a0 = actor. A motion code without a row runs the actor core's base
// timeline; 1001 and 1067 have an empty row. The guest gives no frame layout; 16 bytes: ra at
// +12, s2 (the row's end) at +8, s1 (the cue) at +4, s0 (the actor) at +0.
constexpr kit::frame_layout RESX_SOUND_CUES_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resx_sound_cues) {
  KIT_BEGIN(resx_sound_cues);
  KIT_FRAME_OPEN(RESX_SOUND_CUES_FRAME);
  reg(R_S0) = reg(R_A0);
  CUES_BANK_REFRESH(1);
  {
    const Row row = x_row(refresh_key(reg(R_S0), RESIDENT_ACTOR_X_SOUND_KEY), reg(R_S0));
    reg(R_S1) = row.begin;
    reg(R_S2) = row.end;
  }
  if (reg(R_S1) == NO_ROW.begin) {
    KIT_CALL_NOADDR_WITH(3, empty_leaf_09adf8a0, kit::reg(R_S0));
  } else {
    CUES_RUN(4, X_CUES, R_S0, R_S1, reg(R_S2), 0)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae3ef8 resy_sound_cues: a0 = actor. Three rows depend on the kind; a motion code without a
// row plays nothing. 16 bytes as resx_sound_cues.
constexpr kit::frame_layout RESY_SOUND_CUES_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resy_sound_cues) {
  KIT_BEGIN(resy_sound_cues);
  KIT_FRAME_OPEN(RESY_SOUND_CUES_FRAME);
  reg(R_S0) = reg(R_A0);
  CUES_BANK_REFRESH(1);
  {
    const Row row = y_row(refresh_key(reg(R_S0), RESIDENT_ACTOR_Y_SOUND_KEY), reg(R_S0));
    reg(R_S1) = row.begin;
    reg(R_S2) = row.end;
  }
  if (reg(R_S1) != NO_ROW.begin) {
    CUES_RUN(3, Y_CUES, R_S0, R_S1, reg(R_S2), 0)
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
