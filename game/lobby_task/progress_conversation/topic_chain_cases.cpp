// The story-chain topic cases: each records one step of the story chain in the progress flags,
// the reward cases only once their items were handed over. They run in the frame of
// talk_topic_step (s0 the partner LobbyCharacter, s2 the LobbyContext) and leave through the
// conversation end, talk_end_unmark. Lobby task thread only.
#include "game/kit/prelude.h"

#include "game/lobby_task/progress_conversation/topic_case_steps.h"

namespace game::lobby_task {

// The chain's stage flags up to stage k, always in this ascending order (calls N1, N2, ...).
#define CHAIN_STAGES_1(N) TOPIC_FLAG_SET(N##1, 369)
#define CHAIN_STAGES_2(N) CHAIN_STAGES_1(N); TOPIC_FLAG_SET(N##2, 370)
#define CHAIN_STAGES_3(N) CHAIN_STAGES_2(N); TOPIC_FLAG_SET(N##3, 371)
#define CHAIN_STAGES_4(N) CHAIN_STAGES_3(N); TOPIC_FLAG_SET(N##4, 373)
#define CHAIN_STAGES_5(N) CHAIN_STAGES_4(N); TOPIC_FLAG_SET(N##5, 375)
#define CHAIN_STAGES_6(N) CHAIN_STAGES_5(N); TOPIC_FLAG_SET(N##6, 377)
#define CHAIN_STAGES_7(N) CHAIN_STAGES_6(N); TOPIC_FLAG_SET(N##7, 379)
#define CHAIN_STAGES_8(N) CHAIN_STAGES_7(N); TOPIC_FLAG_SET(N##8, 459)
#define CHAIN_STAGES_9(N) CHAIN_STAGES_8(N); TOPIC_FLAG_SET(N##9, 461)
#define CHAIN_STAGES_10(N) CHAIN_STAGES_9(N); TOPIC_FLAG_SET(N##0, 463)

// A stage case: the stage flags up to its stage, then the conversation end.
#define TOPIC_CHAIN_STAGE(F, STAGES) \
  KIT_ENTRIES(F);                    \
  KIT_BODY(F) {                      \
    KIT_BEGIN(F);                    \
    STAGES(1);                       \
    KIT_TAIL(talk_end_unmark);       \
    KIT_END();                       \
  }

// A reward case: COUNT of item ITEM through give_item_if_room; only when they were given (the
// low byte 1) its reward flag and then the stage flags up to its stage.
#define TOPIC_CHAIN_REWARD(F, ITEM, COUNT, REWARD_FLAG, STAGES) \
  KIT_ENTRIES(F);                                               \
  KIT_BODY(F) {                                                 \
    KIT_BEGIN(F);                                               \
    TOPIC_GIVE(1, ITEM, COUNT);                                 \
    if (TOPIC_ANSWER_IS_1()) {                                  \
      TOPIC_FLAG_SET(2, REWARD_FLAG);                           \
      STAGES(3);                                                \
    }                                                           \
    KIT_TAIL(talk_end_unmark);                                  \
    KIT_END();                                                  \
  }

// 0x09a96f70 topic_flag_368: flag 368, which stands outside the chain.
KIT_ENTRIES(topic_flag_368);
KIT_BODY(topic_flag_368) {
  KIT_BEGIN(topic_flag_368);
  TOPIC_FLAG_SET(1, 368);
  KIT_TAIL(talk_end_unmark);
  KIT_END();
}

// 0x09a96f88 topic_chain_stage_1
TOPIC_CHAIN_STAGE(topic_chain_stage_1, CHAIN_STAGES_1)
// 0x09a96fa0 topic_chain_stage_2
TOPIC_CHAIN_STAGE(topic_chain_stage_2, CHAIN_STAGES_2)
// 0x09a96fc8 topic_chain_stage_3
TOPIC_CHAIN_STAGE(topic_chain_stage_3, CHAIN_STAGES_3)
// 0x09a97000 topic_chain_reward_372
TOPIC_CHAIN_REWARD(topic_chain_reward_372, 907, 10, 372, CHAIN_STAGES_3)
// 0x09a97068 topic_chain_stage_4
TOPIC_CHAIN_STAGE(topic_chain_stage_4, CHAIN_STAGES_4)
// 0x09a970b0 topic_chain_reward_374
TOPIC_CHAIN_REWARD(topic_chain_reward_374, 914, 1, 374, CHAIN_STAGES_4)
// 0x09a97128 topic_chain_stage_5
TOPIC_CHAIN_STAGE(topic_chain_stage_5, CHAIN_STAGES_5)
// 0x09a97180 topic_chain_reward_376
TOPIC_CHAIN_REWARD(topic_chain_reward_376, 908, 1, 376, CHAIN_STAGES_5)
// 0x09a97208 topic_chain_stage_6
TOPIC_CHAIN_STAGE(topic_chain_stage_6, CHAIN_STAGES_6)
// 0x09a97270 topic_chain_reward_378
TOPIC_CHAIN_REWARD(topic_chain_reward_378, 908, 2, 378, CHAIN_STAGES_6)
// 0x09a97308 topic_chain_stage_7
TOPIC_CHAIN_STAGE(topic_chain_stage_7, CHAIN_STAGES_7)
// 0x09a97380 topic_chain_reward_380
TOPIC_CHAIN_REWARD(topic_chain_reward_380, 915, 1, 380, CHAIN_STAGES_7)
// 0x09a97428 topic_chain_reward_381
TOPIC_CHAIN_REWARD(topic_chain_reward_381, 908, 5, 381, CHAIN_STAGES_7)
// 0x09a974d0 topic_chain_reward_458
TOPIC_CHAIN_REWARD(topic_chain_reward_458, 904, 3, 458, CHAIN_STAGES_7)
// 0x09a97578 topic_chain_stage_8
TOPIC_CHAIN_STAGE(topic_chain_stage_8, CHAIN_STAGES_8)
// 0x09a97600 topic_chain_reward_460
TOPIC_CHAIN_REWARD(topic_chain_reward_460, 904, 5, 460, CHAIN_STAGES_8)
// 0x09a976b8 topic_chain_stage_9
TOPIC_CHAIN_STAGE(topic_chain_stage_9, CHAIN_STAGES_9)
// 0x09a97750 topic_chain_reward_462
TOPIC_CHAIN_REWARD(topic_chain_reward_462, 905, 1, 462, CHAIN_STAGES_9)
// 0x09a97818 topic_chain_stage_10
TOPIC_CHAIN_STAGE(topic_chain_stage_10, CHAIN_STAGES_10)
// 0x09a978c0 topic_chain_reward_464
TOPIC_CHAIN_REWARD(topic_chain_reward_464, 905, 5, 464, CHAIN_STAGES_10)
// 0x09a97998 topic_chain_reward_382: stops at stage 7 although it lies after the stage-10 cases.
TOPIC_CHAIN_REWARD(topic_chain_reward_382, 226, 10, 382, CHAIN_STAGES_7)
// 0x09a97a40 topic_chain_reward_465
TOPIC_CHAIN_REWARD(topic_chain_reward_465, 228, 20, 465, CHAIN_STAGES_10)

}  // namespace game::lobby_task
