// The motion-sequence sub-actions of action groups 1, 3 and 4: one to four motion records played
// one after the other on layer 0, each started when the one before has run to its end, and then
// the return to action (0, 1).
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

// A motion start: the record index, its blend length and start frame (0: the record's own).
struct MotionStart {
  u32 record, blend, frame;
};

constexpr MotionStart M12 = {12, 0, 0};
constexpr MotionStart M13 = {13, 0, 0};
constexpr MotionStart M14_AT_26 = {14, 0, 26};
constexpr MotionStart M17 = {17, 0, 0};
constexpr MotionStart M18 = {18, 0, 0};
constexpr MotionStart M20 = {20, 0, 0};
constexpr MotionStart M24_AT_8 = {24, 0, 8};
constexpr MotionStart M60 = {60, 0, 0};
constexpr MotionStart M61 = {61, 0, 0};
constexpr MotionStart M16 = {16, 0, 0};
constexpr MotionStart M38 = {38, 0, 0};
constexpr u32 KIND_3 = 3;      // kinds 3 and 69 play record 16 as their motion of (3, 0)
constexpr u32 KIND_69 = 69;

constexpr MotionStart SEQ_12_14[] = {M12, M14_AT_26};
constexpr MotionStart SEQ_13_14[] = {M13, M14_AT_26};
constexpr MotionStart SEQ_18[] = {M18};
constexpr MotionStart SEQ_12_13_TWICE[] = {M12, M13, M12, M13};
constexpr MotionStart SEQ_17_14[] = {M17, M14_AT_26};
constexpr MotionStart SEQ_20_24[] = {M20, M24_AT_8};
constexpr MotionStart SEQ_60[] = {M60};
constexpr MotionStart SEQ_61[] = {M61};
constexpr MotionStart SEQ_16_OR_38[] = {M16};  // one record, chosen by the kind in step 0

void load_start(u32 actor, const MotionStart& m) {
  reg(R_A0) = actor;
  reg(R_A1) = m.record;
  reg(R_A2) = m.blend;
  reg(R_A3) = m.frame;
}

}  // namespace

// The steps after step 0, told once for a sequence SEQ of k records: step i (1 to k - 1) starts
// record i when layer 0 is over, step k returns to action (0, 1); the step byte is set to the
// step read plus one before that call. Any other step does nothing.
#define SEQUENCE_NEXT_STEPS(SEQ)                          \
  {                                                       \
    const u32 k = sizeof(SEQ) / sizeof(SEQ[0]);           \
    const u32 s = step_of(reg(R_S0));                     \
    if (s >= 1 && s <= k && motion_over(reg(R_S0))) {     \
      set_step(reg(R_S0), s + 1);                         \
      if (s < k) {                                        \
        load_start(reg(R_S0), SEQ[s]);                    \
        KIT_CALL_NOADDR(3, actor_set_motion_with_layer1); \
      } else {                                            \
        reg(R_A0) = reg(R_S0);                            \
        KIT_CALL_NOADDR(4, actor_enter_action_0_1);       \
      }                                                   \
    }                                                     \
  }

// A member: step 0 starts the first record and, for the members of group 4 (BEGINS), ends the
// actor's script run (actor_begin_action) after the motion start.
#define SEQUENCE_BODY(F, SEQ, BEGINS)                                          \
  KIT_BODY(F) {                                                                \
    KIT_BEGIN(F);                                                              \
    STEP_FRAME_OPEN();                                                         \
    if (step_of(reg(R_S0)) == 0) {                                             \
      set_step(reg(R_S0), 1);                                                  \
      load_start(reg(R_S0), SEQ[0]);                                           \
      KIT_CALL_NOADDR(1, actor_set_motion_with_layer1);                        \
      if (BEGINS) KIT_CALL_NOADDR_WITH(2, actor_begin_action, kit::reg(R_S0)); \
    } else                                                                     \
      SEQUENCE_NEXT_STEPS(SEQ)                                                 \
    STEP_FRAME_CLOSE();                                                        \
    KIT_RETURN();                                                              \
    KIT_END();                                                                 \
  }

// 0x09adc3e8 actor_subaction_motion_12_14: a0 = actor (group 1, sub-action 4).
SEQUENCE_BODY(actor_subaction_motion_12_14, SEQ_12_14, false)
// 0x09adc490 actor_subaction_motion_13_14: a0 = actor (group 1, sub-action 5).
SEQUENCE_BODY(actor_subaction_motion_13_14, SEQ_13_14, false)
// 0x09adc6d8 actor_subaction_play_motion_18: a0 = actor (group 1, sub-action 8).
SEQUENCE_BODY(actor_subaction_play_motion_18, SEQ_18, false)
// 0x09adc748 actor_subaction_motion_12_13_twice: a0 = actor (group 1, sub-action 11).
SEQUENCE_BODY(actor_subaction_motion_12_13_twice, SEQ_12_13_TWICE, false)
// 0x09add0b0 actor_subaction_motion_17_14: a0 = actor (group 3, sub-action 1).
SEQUENCE_BODY(actor_subaction_motion_17_14, SEQ_17_14, false)
// 0x09add158 actor_subaction_motion_20_24: a0 = actor (group 3, sub-action 2).
SEQUENCE_BODY(actor_subaction_motion_20_24, SEQ_20_24, false)
// 0x09add278 actor_subaction_begin_motion_60: a0 = actor (group 4, sub-action 0).
SEQUENCE_BODY(actor_subaction_begin_motion_60, SEQ_60, true)
// 0x09add2f8 actor_subaction_begin_motion_61: a0 = actor (group 4, sub-action 1).
SEQUENCE_BODY(actor_subaction_begin_motion_61, SEQ_61, true)

// 0x09add010 actor_subaction_play_motion_16_or_38: a0 = actor (group 3, sub-action 0). Record 16
// for kinds 3 and 69, record 38 for every other; the kind is read after step 1 is stored.
KIT_BODY(actor_subaction_play_motion_16_or_38) {
  KIT_BEGIN(actor_subaction_play_motion_16_or_38);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    const u32 kind = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
    load_start(reg(R_S0), kind == KIND_3 || kind == KIND_69 ? SEQ_16_OR_38[0] : M38);
    KIT_CALL_NOADDR(1, actor_set_motion_with_layer1);
  } else
    SEQUENCE_NEXT_STEPS(SEQ_16_OR_38)
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
