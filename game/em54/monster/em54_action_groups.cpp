// The em54 action-group dispatchers of groups A to F: by the action number +665 a table
// dispatcher jumps to an arm, which calls its handler (a1 the arm's variant, or what the
// dispatcher left there) and continues at the group's tail (ra reloaded, the 16-byte frame
// released); group F compares the number with 3, 2, 1 and 0. Guest code: only with the CPU token.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em54.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em54/globals.h"

namespace game::em54 {

namespace {

constexpr u32 FRAME = 16, RA_SLOT = 12;
constexpr kit::frame_layout GROUP_FRAME{FRAME, {{R_RA, RA_SLOT}}};

}  // namespace

// The head of groups A to D: past BOUND the tail at OUT; else v1 = the arm, a1 = the table.
#define EM54_GROUP_HEAD(TABLE, BOUND, OUT)                                         \
  KIT_FRAME_OPEN(GROUP_FRAME);                                                     \
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);         \
  if (kit::reg(R_V0) >= (BOUND)) goto OUT;                                         \
  kit::reg(R_A1) = (TABLE);                                                        \
  kit::reg(R_V1) = psp_load_u32(kit::add(kit::reg(R_A1), kit::mul(4, kit::reg(R_V0)))); \
  KIT_JUMP(kit::reg(R_V1))
// An arm: HANDLER(a0, a1 = VARIANT), then the group's tail.
#define EM54_ARM(LABEL, N, HANDLER, VARIANT, TAIL) \
  KIT_LABEL(LABEL);                                \
  kit::reg(R_A1) = (VARIANT);                      \
  KIT_CALL_NOADDR(N, HANDLER);                     \
  goto TAIL
// An arm that leaves a1 as the dispatcher left it.
#define EM54_BARE_ARM(LABEL, N, HANDLER, TAIL) \
  KIT_LABEL(LABEL);                            \
  KIT_CALL_NOADDR(N, HANDLER);                 \
  goto TAIL
// The last arm, whose call returns into the tail.
#define EM54_LAST_ARM(LABEL, HANDLER, VARIANT) \
  KIT_LABEL(LABEL);                            \
  kit::reg(R_A1) = (VARIANT);                  \
  KIT_CALL(LABEL, HANDLER)
#define EM54_LAST_BARE_ARM(LABEL, HANDLER) \
  KIT_LABEL(LABEL);                        \
  KIT_CALL(LABEL, HANDLER)
// The tail right after the last arm, whose call's resume places its entry: ra reloaded, the frame
// released, the return.
#define EM54_GROUP_TAIL(C_LABEL)        \
  C_LABEL:                              \
  KIT_FRAME_RETURN()

// 0x09d2a898 em54_action_group_a: a0 the actor; the handler of the action number through the 29 arms
// 0x09d2a8cc .. 0x09d2aa8c (29 table words); a number of 29 or more calls nothing.
KIT_ENTRIES(em54_action_group_a, inner(0x09d2a8cc), inner(0x09d2a8dc), inner(0x09d2a8ec), inner(0x09d2a8fc),
            inner(0x09d2a90c), inner(0x09d2a91c), inner(0x09d2a92c), inner(0x09d2a93c), inner(0x09d2a94c),
            inner(0x09d2a95c), inner(0x09d2a96c), inner(0x09d2a97c), inner(0x09d2a98c), inner(0x09d2a99c),
            inner(0x09d2a9ac), inner(0x09d2a9bc), inner(0x09d2a9cc), inner(0x09d2a9dc), inner(0x09d2a9ec),
            inner(0x09d2a9fc), inner(0x09d2aa0c), inner(0x09d2aa1c), inner(0x09d2aa2c), inner(0x09d2aa3c),
            inner(0x09d2aa4c), inner(0x09d2aa5c), inner(0x09d2aa6c), inner(0x09d2aa7c), inner(0x09d2aa8c),
            inner(0x09d2aa94));
KIT_BODY(em54_action_group_a) {
  KIT_BEGIN(em54_action_group_a);
  EM54_GROUP_HEAD(EM54_GROUP_A_TABLE, 29, group_a_tail);
  EM54_BARE_ARM(0x09d2a8cc, 1, em54_act_a00, group_a_tail);
  EM54_BARE_ARM(0x09d2a8dc, 2, em54_act_a01, group_a_tail);
  EM54_BARE_ARM(0x09d2a8ec, 3, em54_act_a02, group_a_tail);
  EM54_BARE_ARM(0x09d2a8fc, 4, em54_act_a03, group_a_tail);
  EM54_ARM(0x09d2a90c, 5, em54_act_a04, 0, group_a_tail);
  EM54_ARM(0x09d2a91c, 6, em54_act_a05, 0, group_a_tail);
  EM54_BARE_ARM(0x09d2a92c, 7, em54_act_a06, group_a_tail);
  EM54_BARE_ARM(0x09d2a93c, 8, em54_act_a07, group_a_tail);
  EM54_BARE_ARM(0x09d2a94c, 9, em54_act_a08, group_a_tail);
  EM54_BARE_ARM(0x09d2a95c, 10, em54_act_a09, group_a_tail);
  EM54_BARE_ARM(0x09d2a96c, 11, em54_act_a10, group_a_tail);
  EM54_BARE_ARM(0x09d2a97c, 12, em54_act_a11, group_a_tail);
  EM54_BARE_ARM(0x09d2a98c, 13, em54_act_a12, group_a_tail);
  EM54_BARE_ARM(0x09d2a99c, 14, em54_act_a13, group_a_tail);
  EM54_BARE_ARM(0x09d2a9ac, 15, em54_act_a14, group_a_tail);
  EM54_ARM(0x09d2a9bc, 16, em54_act_a15, 0, group_a_tail);
  EM54_ARM(0x09d2a9cc, 17, em54_act_a15, 1, group_a_tail);
  EM54_ARM(0x09d2a9dc, 18, em54_act_a15, 1, group_a_tail);
  EM54_BARE_ARM(0x09d2a9ec, 19, em54_act_a18, group_a_tail);
  EM54_BARE_ARM(0x09d2a9fc, 20, em54_act_a19, group_a_tail);
  EM54_ARM(0x09d2aa0c, 21, em54_act_a15, 0, group_a_tail);
  EM54_BARE_ARM(0x09d2aa1c, 22, em54_act_a21, group_a_tail);
  EM54_BARE_ARM(0x09d2aa2c, 23, em54_act_a22, group_a_tail);
  EM54_BARE_ARM(0x09d2aa3c, 24, em54_act_a23, group_a_tail);
  EM54_BARE_ARM(0x09d2aa4c, 25, em54_act_a07, group_a_tail);
  EM54_ARM(0x09d2aa5c, 26, em54_act_a04, 1, group_a_tail);
  EM54_ARM(0x09d2aa6c, 27, em54_act_a05, 1, group_a_tail);
  EM54_BARE_ARM(0x09d2aa7c, 28, em54_act_a27, group_a_tail);
  EM54_LAST_ARM(0x09d2aa8c, em54_act_a15, 1);
  EM54_GROUP_TAIL(group_a_tail);
  KIT_END();
}

// 0x09d2aaa0 em54_action_group_b: a0 the actor; the handler of the action number through the 30 arms
// 0x09d2aad4 .. 0x09d2aca4 (31 table words); a number of 31 or more calls nothing.
KIT_ENTRIES(em54_action_group_b, inner(0x09d2aad4), inner(0x09d2aae4), inner(0x09d2aaf4), inner(0x09d2ab04),
            inner(0x09d2ab14), inner(0x09d2ab24), inner(0x09d2ab34), inner(0x09d2ab44), inner(0x09d2ab54),
            inner(0x09d2ab64), inner(0x09d2ab74), inner(0x09d2ab84), inner(0x09d2ab94), inner(0x09d2aba4),
            inner(0x09d2abb4), inner(0x09d2abc4), inner(0x09d2abd4), inner(0x09d2abe4), inner(0x09d2abf4),
            inner(0x09d2ac04), inner(0x09d2ac14), inner(0x09d2ac24), inner(0x09d2ac34), inner(0x09d2ac44),
            inner(0x09d2ac54), inner(0x09d2ac64), inner(0x09d2ac74), inner(0x09d2ac84), inner(0x09d2ac94),
            inner(0x09d2aca4), inner(0x09d2acac));
KIT_BODY(em54_action_group_b) {
  KIT_BEGIN(em54_action_group_b);
  EM54_GROUP_HEAD(EM54_GROUP_B_TABLE, 31, group_b_tail);
  EM54_BARE_ARM(0x09d2aad4, 1, em54_act_b00, group_b_tail);
  EM54_BARE_ARM(0x09d2aae4, 2, em54_act_b01, group_b_tail);
  EM54_BARE_ARM(0x09d2aaf4, 3, em54_act_b02, group_b_tail);
  EM54_BARE_ARM(0x09d2ab04, 4, em54_act_b03, group_b_tail);
  EM54_BARE_ARM(0x09d2ab14, 5, em54_act_b04, group_b_tail);
  EM54_BARE_ARM(0x09d2ab24, 6, em54_act_b05, group_b_tail);
  EM54_BARE_ARM(0x09d2ab34, 7, em54_act_b06, group_b_tail);
  EM54_ARM(0x09d2ab44, 8, em54_act_b07, 0, group_b_tail);
  EM54_ARM(0x09d2ab54, 9, em54_act_b08, 0, group_b_tail);
  EM54_ARM(0x09d2ab64, 10, em54_act_b08, 1, group_b_tail);
  EM54_ARM(0x09d2ab74, 11, em54_act_b08, 2, group_b_tail);
  EM54_ARM(0x09d2ab84, 12, em54_act_b08, 3, group_b_tail);
  EM54_ARM(0x09d2ab94, 13, em54_act_b08, 4, group_b_tail);
  EM54_ARM(0x09d2aba4, 14, em54_act_b13, 0, group_b_tail);
  EM54_ARM(0x09d2abb4, 15, em54_act_b13, 1, group_b_tail);
  EM54_ARM(0x09d2abc4, 16, em54_act_b13, 2, group_b_tail);
  EM54_ARM(0x09d2abd4, 17, em54_act_b13, 3, group_b_tail);
  EM54_ARM(0x09d2abe4, 18, em54_act_b13, 4, group_b_tail);
  EM54_ARM(0x09d2abf4, 19, em54_act_b07, 1, group_b_tail);
  EM54_BARE_ARM(0x09d2ac04, 20, em54_act_b19, group_b_tail);
  EM54_ARM(0x09d2ac14, 21, em54_act_b20, 0, group_b_tail);
  EM54_ARM(0x09d2ac24, 22, em54_act_b20, 1, group_b_tail);
  EM54_ARM(0x09d2ac34, 23, em54_act_b22, 0, group_b_tail);
  EM54_BARE_ARM(0x09d2ac44, 24, em54_act_b23, group_b_tail);
  EM54_BARE_ARM(0x09d2ac54, 25, em54_act_b24, group_b_tail);
  EM54_ARM(0x09d2ac64, 26, em54_act_b25, 0, group_b_tail);
  EM54_BARE_ARM(0x09d2ac74, 27, em54_act_b26, group_b_tail);
  EM54_ARM(0x09d2ac84, 28, em54_act_b22, 0, group_b_tail);
  EM54_ARM(0x09d2ac94, 29, em54_act_b22, 1, group_b_tail);
  EM54_LAST_ARM(0x09d2aca4, em54_act_b25, 1);
  EM54_GROUP_TAIL(group_b_tail);
  KIT_END();
}

// 0x09d2acb8 em54_action_group_c: a0 the actor; the handler of the action number through the 18 arms
// 0x09d2acec .. 0x09d2adfc (18 table words); a number of 18 or more calls nothing.
KIT_ENTRIES(em54_action_group_c, inner(0x09d2acec), inner(0x09d2acfc), inner(0x09d2ad0c), inner(0x09d2ad1c),
            inner(0x09d2ad2c), inner(0x09d2ad3c), inner(0x09d2ad4c), inner(0x09d2ad5c), inner(0x09d2ad6c),
            inner(0x09d2ad7c), inner(0x09d2ad8c), inner(0x09d2ad9c), inner(0x09d2adac), inner(0x09d2adbc),
            inner(0x09d2adcc), inner(0x09d2addc), inner(0x09d2adec), inner(0x09d2adfc), inner(0x09d2ae04));
KIT_BODY(em54_action_group_c) {
  KIT_BEGIN(em54_action_group_c);
  EM54_GROUP_HEAD(EM54_GROUP_C_TABLE, 18, group_c_tail);
  EM54_BARE_ARM(0x09d2acec, 1, em54_act_c00, group_c_tail);
  EM54_ARM(0x09d2acfc, 2, em54_act_c01, 0, group_c_tail);
  EM54_BARE_ARM(0x09d2ad0c, 3, em54_act_c02, group_c_tail);
  EM54_BARE_ARM(0x09d2ad1c, 4, em54_act_c03, group_c_tail);
  EM54_BARE_ARM(0x09d2ad2c, 5, em54_act_c04, group_c_tail);
  EM54_BARE_ARM(0x09d2ad3c, 6, em54_act_c05, group_c_tail);
  EM54_BARE_ARM(0x09d2ad4c, 7, em54_act_c06, group_c_tail);
  EM54_BARE_ARM(0x09d2ad5c, 8, em54_act_c07, group_c_tail);
  EM54_BARE_ARM(0x09d2ad6c, 9, em54_act_c08, group_c_tail);
  EM54_BARE_ARM(0x09d2ad7c, 10, em54_act_c09, group_c_tail);
  EM54_BARE_ARM(0x09d2ad8c, 11, em54_act_c10, group_c_tail);
  EM54_BARE_ARM(0x09d2ad9c, 12, em54_act_c11, group_c_tail);
  EM54_BARE_ARM(0x09d2adac, 13, em54_act_c12, group_c_tail);
  EM54_BARE_ARM(0x09d2adbc, 14, em54_act_c13, group_c_tail);
  EM54_ARM(0x09d2adcc, 15, em54_act_c01, 1, group_c_tail);
  EM54_ARM(0x09d2addc, 16, em54_act_c15, 0, group_c_tail);
  EM54_ARM(0x09d2adec, 17, em54_act_c15, 1, group_c_tail);
  EM54_LAST_ARM(0x09d2adfc, em54_act_c15, 2);
  EM54_GROUP_TAIL(group_c_tail);
  KIT_END();
}

// 0x09d2ae10 em54_action_group_d: a0 the actor; the handler of the action number through the 34 arms
// 0x09d2ae44 .. 0x09d2b054 (36 table words); a number of 36 or more calls nothing.
KIT_ENTRIES(em54_action_group_d, inner(0x09d2ae44), inner(0x09d2ae54), inner(0x09d2ae64), inner(0x09d2ae74),
            inner(0x09d2ae84), inner(0x09d2ae94), inner(0x09d2aea4), inner(0x09d2aeb4), inner(0x09d2aec4),
            inner(0x09d2aed4), inner(0x09d2aee4), inner(0x09d2aef4), inner(0x09d2af04), inner(0x09d2af14),
            inner(0x09d2af24), inner(0x09d2af34), inner(0x09d2af44), inner(0x09d2af54), inner(0x09d2af64),
            inner(0x09d2af74), inner(0x09d2af84), inner(0x09d2af94), inner(0x09d2afa4), inner(0x09d2afb4),
            inner(0x09d2afc4), inner(0x09d2afd4), inner(0x09d2afe4), inner(0x09d2aff4), inner(0x09d2b004),
            inner(0x09d2b014), inner(0x09d2b024), inner(0x09d2b034), inner(0x09d2b044), inner(0x09d2b054),
            inner(0x09d2b05c));
KIT_BODY(em54_action_group_d) {
  KIT_BEGIN(em54_action_group_d);
  EM54_GROUP_HEAD(EM54_GROUP_D_TABLE, 36, group_d_tail);
  EM54_BARE_ARM(0x09d2ae44, 1, em54_act_d00, group_d_tail);
  EM54_BARE_ARM(0x09d2ae54, 2, em54_act_d01, group_d_tail);
  EM54_BARE_ARM(0x09d2ae64, 3, em54_act_d02, group_d_tail);
  EM54_ARM(0x09d2ae74, 4, em54_act_d03, 0, group_d_tail);
  EM54_ARM(0x09d2ae84, 5, em54_act_d04, 0, group_d_tail);
  EM54_ARM(0x09d2ae94, 6, em54_act_d05, 0, group_d_tail);
  EM54_BARE_ARM(0x09d2aea4, 7, em54_act_d06, group_d_tail);
  EM54_ARM(0x09d2aeb4, 8, em54_act_d05, 1, group_d_tail);
  EM54_BARE_ARM(0x09d2aec4, 9, em54_act_d08, group_d_tail);
  EM54_BARE_ARM(0x09d2aed4, 10, em54_act_d09, group_d_tail);
  EM54_ARM(0x09d2aee4, 11, em54_act_d10, 0, group_d_tail);
  EM54_ARM(0x09d2aef4, 12, em54_act_d11, 0, group_d_tail);
  EM54_BARE_ARM(0x09d2af04, 13, em54_act_d12, group_d_tail);
  EM54_ARM(0x09d2af14, 14, em54_act_d13, 0, group_d_tail);
  EM54_ARM(0x09d2af24, 15, em54_act_d13, 1, group_d_tail);
  EM54_ARM(0x09d2af34, 16, em54_act_d15, 0, group_d_tail);
  EM54_ARM(0x09d2af44, 17, em54_act_d15, 1, group_d_tail);
  EM54_ARM(0x09d2af54, 18, em54_act_d15, 2, group_d_tail);
  EM54_ARM(0x09d2af64, 19, em54_act_d15, 16, group_d_tail);
  EM54_ARM(0x09d2af74, 20, em54_act_d15, 17, group_d_tail);
  EM54_ARM(0x09d2af84, 21, em54_act_d15, 18, group_d_tail);
  EM54_ARM(0x09d2af94, 22, em54_act_d10, 1, group_d_tail);
  EM54_ARM(0x09d2afa4, 23, em54_act_d10, 2, group_d_tail);
  EM54_ARM(0x09d2afb4, 24, em54_act_d15, 19, group_d_tail);
  EM54_BARE_ARM(0x09d2afc4, 25, em54_act_d24, group_d_tail);
  EM54_ARM(0x09d2afd4, 26, em54_act_d15, 20, group_d_tail);
  EM54_ARM(0x09d2afe4, 27, em54_act_d05, 2, group_d_tail);
  EM54_ARM(0x09d2aff4, 28, em54_act_d05, 3, group_d_tail);
  EM54_BARE_ARM(0x09d2b004, 29, em54_act_d00, group_d_tail);
  EM54_BARE_ARM(0x09d2b014, 30, em54_act_d01, group_d_tail);
  EM54_ARM(0x09d2b024, 31, em54_act_d04, 1, group_d_tail);
  EM54_ARM(0x09d2b034, 32, em54_act_d03, 1, group_d_tail);
  EM54_ARM(0x09d2b044, 33, em54_act_d05, 4, group_d_tail);
  EM54_LAST_ARM(0x09d2b054, em54_act_d11, 1);
  EM54_GROUP_TAIL(group_d_tail);
  KIT_END();
}

// 0x09d2b068 em54_action_group_e: a0 the actor; as the groups above over 16 arms (v0 the arm, v1 the
// table, a1 untouched); a number of 16 or more runs em54_act_e00 itself.
KIT_ENTRIES(em54_action_group_e, inner(0x09d2b0a4), inner(0x09d2b0ac), inner(0x09d2b0bc), inner(0x09d2b0cc),
            inner(0x09d2b0dc), inner(0x09d2b0ec), inner(0x09d2b0fc), inner(0x09d2b10c), inner(0x09d2b11c),
            inner(0x09d2b12c), inner(0x09d2b13c), inner(0x09d2b14c), inner(0x09d2b15c), inner(0x09d2b16c),
            inner(0x09d2b17c), inner(0x09d2b18c), inner(0x09d2b19c), inner(0x09d2b1a4));
KIT_BODY(em54_action_group_e) {
  KIT_BEGIN(em54_action_group_e);
  KIT_FRAME_OPEN(GROUP_FRAME);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (kit::reg(R_V0) >= 16) {
    KIT_CALL(0x09d2b09c, em54_act_e00);
    goto group_e_tail;
  }
  kit::reg(R_V1) = EM54_GROUP_E_TABLE;
  kit::reg(R_V0) = psp_load_u32(kit::add(kit::reg(R_V1), kit::mul(4, kit::reg(R_V0))));
  KIT_JUMP(kit::reg(R_V0));
  EM54_BARE_ARM(0x09d2b0ac, 1, em54_act_e00, group_e_tail);
  EM54_BARE_ARM(0x09d2b0bc, 2, em54_act_e01, group_e_tail);
  EM54_BARE_ARM(0x09d2b0cc, 3, em54_act_e02, group_e_tail);
  EM54_BARE_ARM(0x09d2b0dc, 4, em54_act_e03, group_e_tail);
  EM54_BARE_ARM(0x09d2b0ec, 5, em54_act_e04, group_e_tail);
  EM54_BARE_ARM(0x09d2b0fc, 6, em54_act_e05, group_e_tail);
  EM54_BARE_ARM(0x09d2b10c, 7, em54_act_e06, group_e_tail);
  EM54_BARE_ARM(0x09d2b11c, 8, em54_act_e07, group_e_tail);
  EM54_BARE_ARM(0x09d2b12c, 9, em54_act_e08, group_e_tail);
  EM54_BARE_ARM(0x09d2b13c, 10, em54_act_e09, group_e_tail);
  EM54_BARE_ARM(0x09d2b14c, 11, em54_act_e10, group_e_tail);
  EM54_BARE_ARM(0x09d2b15c, 12, em54_act_e11, group_e_tail);
  EM54_BARE_ARM(0x09d2b16c, 13, em54_act_e12, group_e_tail);
  EM54_BARE_ARM(0x09d2b17c, 14, em54_act_e13, group_e_tail);
  EM54_BARE_ARM(0x09d2b18c, 15, em54_act_e14, group_e_tail);
  EM54_LAST_BARE_ARM(0x09d2b19c, em54_act_e00);
  EM54_GROUP_TAIL(group_e_tail);
  KIT_END();
}

// 0x09d2b1b0 em54_action_group_f: a0 the actor; a1 = the action number for the handler: 3 em54_act_f03,
// 2 em54_act_f02, 1 and 0 em54_act_f00; any other number calls nothing.
KIT_ENTRIES(em54_action_group_f, inner(0x09d2b228), inner(0x09d2b22c));
KIT_BODY(em54_action_group_f) {
  KIT_BEGIN(em54_action_group_f);
  KIT_FRAME_OPEN(GROUP_FRAME);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (kit::reg(R_A1) == 3) {
    KIT_CALL(0x09d2b220, em54_act_f03);  // resumes at the tail 0x09d2b228
  } else if (kit::reg(R_A1) == 2) {
    KIT_CALL_NOADDR(1, em54_act_f02);    // site 0x09d2b210
  } else if (kit::reg(R_A1) == 1) {
    KIT_CALL_NOADDR(2, em54_act_f00);    // site 0x09d2b200
  } else if (kit::reg(R_A1) == 0) {
    KIT_CALL_NOADDR(3, em54_act_f00);    // site 0x09d2b1f0
  }
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d2b22c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
