// The identifier lookups of stage089, stage127, stage128 and stage129 and the state tests of
// stage097, stage100, stage105, stage106 and stage109: each stage's own, one line of the family's
// form each.
#include "game/kit/prelude.h"

#include <initializer_list>

#include "game/stages/common/stage_id_methods.h"
#include "kit_gen/stage183.h"

namespace game::stage089 {
// 0x09d63190 stage_record_for_id
STAGE_RECORD_FOR_ID(psp_func_09D63190, {22u, 0x09D63438u}, {10u, 0x09D63400u}, {9u, 0x09D633C8u})
// 0x09d631d8 stage_value_for_id
STAGE_VALUE_FOR_ID(psp_func_09D631D8, 1u, 22u, 10u, 9u)
}  // namespace game::stage089

namespace game::stage127 {
// 0x09d63130 stage_record_for_id
STAGE_RECORD_FOR_ID(psp_func_09D63130, {15u, 0x09D63380u}, {14u, 0x09D63318u})
// 0x09d63168 stage_value_for_id
STAGE_VALUE_FOR_ID(psp_func_09D63168, 2u, 15u, 14u)
}  // namespace game::stage127

namespace game::stage128 {
// 0x09d631a8 stage_record_for_id
STAGE_RECORD_FOR_ID(psp_func_09D631A8, {15u, 0x09D63368u}, {14u, 0x09D63300u})
// 0x09d631e0 stage_value_for_id
STAGE_VALUE_FOR_ID(psp_func_09D631E0, 2u, 15u, 14u)
}  // namespace game::stage128

namespace game::stage129 {
// 0x09d631a8 stage_record_for_id
STAGE_RECORD_FOR_ID(psp_func_09D631A8, {15u, 0x09D63400u}, {14u, 0x09D63398u})
// 0x09d631e0 stage_value_for_id
STAGE_VALUE_FOR_ID(psp_func_09D631E0, 2u, 15u, 14u)
}  // namespace game::stage129

namespace game::stage097 {
// 0x09d63378 stage_query_b
STAGE_STATE_IS_TWO(psp_func_09D63378)
}  // namespace game::stage097

namespace game::stage100 {
// 0x09d631b0 stage_state_is_two
STAGE_STATE_IS_TWO(psp_func_09D631B0)
}  // namespace game::stage100

namespace game::stage105 {
// 0x09d63298 stage_state_is_two
STAGE_STATE_IS_TWO(psp_func_09D63298)
}  // namespace game::stage105

namespace game::stage106 {
// 0x09d633b0 stage_query_b
STAGE_STATE_IS_TWO(psp_func_09D633B0)
}  // namespace game::stage106

namespace game::stage109 {
// 0x09d63238 stage_query_b
STAGE_STATE_IS_TWO(psp_func_09D63238)
}  // namespace game::stage109
