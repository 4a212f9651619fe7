// The family methods of stage modules 100 to 199: each stage's address getters, constant
// queries, empty methods, descriptor accessors, word tables and overlay data registered as
// code, one line of the family's form each. A body other stages have at the same address is
// written once, in its host's namespace here, and game/shared_bodies.tsv gives it to them.
#include "game/kit/prelude.h"

#include "game/stages/common/stage_methods.h"
#include "kit_gen/stage183.h"

namespace game::stage100 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D634A0u)
// 0x09d63428 psp_func_09D63428
STAGE_DATA_ENTRY(psp_func_09D63428)
// 0x09d63434 psp_func_09D63434
STAGE_DATA_ENTRY(psp_func_09D63434)
// 0x09d63440 psp_func_09D63440
STAGE_DATA_ENTRY(psp_func_09D63440)
}  // namespace game::stage100

namespace game::stage104 {
// 0x09d63138 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63A10u)
// 0x09d639bc psp_func_09D639BC
STAGE_DATA_ENTRY(psp_func_09D639BC)
// 0x09d639c8 psp_func_09D639C8
STAGE_DATA_ENTRY(psp_func_09D639C8)
}  // namespace game::stage104

namespace game::stage105 {
// 0x09d63268 psp_func_09D63268
STAGE_ADDRESS_GETTER(psp_func_09D63268, 0x09D63450u)
// 0x09d63278 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D63278)
// 0x09d63280 psp_func_09D63280
STAGE_ADDRESS_GETTER(psp_func_09D63280, 0x09D634E8u)
// 0x09d63290 psp_func_09D63290
STAGE_CONSTANT(psp_func_09D63290, 1u)
// 0x09d632b0 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D632B0, 0x09d632c8)
// 0x09d632d8 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D632D8, 0x09d632f0)
// 0x09d63300 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63300, 0x09d63318)
// 0x09d63328 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63328, 0x09d63340)
// 0x09d634e0 psp_func_09D634E0
STAGE_DATA_ENTRY(psp_func_09D634E0)
}  // namespace game::stage105

namespace game::stage106 {
// 0x09d632c0 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D632C0, 0x09D635E0u)
// 0x09d632d0 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D632D0)
// 0x09d63398 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63398, 0x09D63658u)
// 0x09d633a8 stage_query_a
STAGE_CONSTANT(psp_func_09D633A8, 1u)
// 0x09d633c0 stage_query_c
STAGE_CONSTANT(psp_func_09D633C0, 1u)
// 0x09d633c8 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D633C8, 0x09d633e0)
// 0x09d633f0 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D633F0, 0x09d63408)
// 0x09d63418 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63418, 0x09d63430)
// 0x09d63440 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63440, 0x09d63458)
}  // namespace game::stage106

namespace game::stage107 {
// 0x09d63138 psp_func_09D63138
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D633E0u)
}  // namespace game::stage107

namespace game::stage108 {
// 0x09d63200 psp_func_09D63200
STAGE_ADDRESS_GETTER(psp_func_09D63200, 0x09D635A0u)
// 0x09d63238 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63238, 0x09D636B0u)
// 0x09d63250 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63250, 0x09D63690u)
// 0x09d63654 psp_func_09D63654
STAGE_DATA_ENTRY(psp_func_09D63654)
// 0x09d6365c psp_func_09D6365C
STAGE_DATA_ENTRY(psp_func_09D6365C)
// 0x09d63668 psp_func_09D63668
STAGE_DATA_ENTRY(psp_func_09D63668)
}  // namespace game::stage108

namespace game::stage109 {
// 0x09d63208 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63208, 0x09D63460u)
// 0x09d63220 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63220, 0x09D63520u)
// 0x09d63248 stage_query_c
STAGE_CONSTANT(psp_func_09D63248, 1u)
}  // namespace game::stage109

namespace game::stage110 {
// 0x09d63250 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63250, 0x09D635E0u)
// 0x09d63260 stage_spawn_param_get
STAGE_TABLE_WORD(psp_func_09D63260, 0x09D633E8u)
// 0x09d63280 stage_spawn_count
STAGE_CONSTANT(psp_func_09D63280, 1u)
// 0x09d63288 stage_spawn_records_get
STAGE_ADDRESS_GETTER(psp_func_09D63288, 0x09D637E0u)
// 0x09d632a0 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D632A0, 0x09D636F8u)
// 0x09d632b8 stage_query_b
STAGE_CONSTANT(psp_func_09D632B8, 0u)
// 0x09d632c0 stage_query_c
STAGE_CONSTANT(psp_func_09D632C0, 0u)
// 0x09d632c8 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D632C8, 0x09d632e0)
// 0x09d632f0 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D632F0, 0x09d63308)
// 0x09d63318 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63318, 0x09d63330)
// 0x09d63340 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63340, 0x09d63358)
}  // namespace game::stage110

namespace game::stage111 {
// 0x09d63188 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D634D8u)
// 0x09d63508 psp_func_09D63508
STAGE_DATA_ENTRY(psp_func_09D63508)
}  // namespace game::stage111

namespace game::stage113 {
// 0x09d632d0 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D632D0, 0x09D636B0u)
// 0x09d632e0 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D632E0)
// 0x09d632e8 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D632E8, 0x09D637B8u)
// 0x09d632f8 stage_query_a
STAGE_CONSTANT(psp_func_09D632F8, 1u)
// 0x09d63300 stage_query_b
STAGE_CONSTANT(psp_func_09D63300, 0u)
// 0x09d63308 stage_query_c
STAGE_CONSTANT(psp_func_09D63308, 0u)
// 0x09d63310 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63310, 0x09d63328)
// 0x09d63338 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63338, 0x09d63350)
// 0x09d63360 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63360, 0x09d63378)
// 0x09d63388 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63388, 0x09d633a0)
}  // namespace game::stage113

namespace game::stage114 {
// 0x09d63290 psp_func_09D63290
STAGE_ADDRESS_GETTER(psp_func_09D63290, 0x09D635E8u)
// 0x09d632a8 psp_func_09D632A8
STAGE_CONSTANT(psp_func_09D632A8, 0u)
// 0x09d632b0 psp_func_09D632B0
STAGE_CONSTANT(psp_func_09D632B0, 0u)
// 0x09d635b0 psp_func_09D635B0
STAGE_DATA_ENTRY(psp_func_09D635B0)
// 0x09d635d8 psp_func_09D635D8
STAGE_DATA_ENTRY(psp_func_09D635D8)
}  // namespace game::stage114

namespace game::stage115 {
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63600u)
// 0x09d63560 psp_func_09D63560
STAGE_DATA_ENTRY(psp_func_09D63560)
}  // namespace game::stage115

namespace game::stage116 {
// 0x09d63188 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D63500u)
// 0x09d63198 stage_spawn_param_get
STAGE_TABLE_WORD(psp_func_09D63198, 0x09D63378u)
// 0x09d631c0 stage_spawn_records_get
STAGE_ADDRESS_GETTER(psp_func_09D631C0, 0x09D63790u)
// 0x09d631d8 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D631D8, 0x09D63670u)
}  // namespace game::stage116

namespace game::stage117 {
// 0x09d631c8 psp_func_09D631C8
STAGE_ADDRESS_GETTER(psp_func_09D631C8, 0x09D63470u)
// 0x09d631d8 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D631D8)
// 0x09d631e0 psp_func_09D631E0
STAGE_ADDRESS_GETTER(psp_func_09D631E0, 0x09D63530u)
// 0x09d63200 psp_func_09D63200
STAGE_CONSTANT(psp_func_09D63200, 0u)
// 0x09d63208 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63208, 0x09d63220)
// 0x09d63230 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63230, 0x09d63248)
// 0x09d63258 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63258, 0x09d63270)
// 0x09d63280 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63280, 0x09d63298)
// 0x09d63520 psp_func_09D63520
STAGE_DATA_ENTRY(psp_func_09D63520)
// 0x09d63524 psp_func_09D63524
STAGE_DATA_ENTRY(psp_func_09D63524)
// 0x09d63528 psp_func_09D63528
STAGE_DATA_ENTRY(psp_func_09D63528)
}  // namespace game::stage117

namespace game::stage118 {
// 0x09d63208 psp_func_09D63208
STAGE_ADDRESS_GETTER(psp_func_09D63208, 0x09D63598u)
}  // namespace game::stage118

namespace game::stage120 {
// 0x09d63278 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63278, 0x09D63458u)
// 0x09d63290 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63290, 0x09D63580u)
}  // namespace game::stage120

namespace game::stage121 {
// 0x09d631f0 psp_func_09D631F0
STAGE_ADDRESS_GETTER(psp_func_09D631F0, 0x09D63550u)
// 0x09d63200 stage_table_word
STAGE_TABLE_WORD(psp_func_09D63200, 0x09D633D0u)
// 0x09d63228 psp_func_09D63228
STAGE_ADDRESS_GETTER(psp_func_09D63228, 0x09D63620u)
// 0x09d63240 psp_func_09D63240
STAGE_ADDRESS_GETTER(psp_func_09D63240, 0x09D63608u)
// 0x09d635c8 psp_func_09D635C8
STAGE_DATA_ENTRY(psp_func_09D635C8)
// 0x09d635cc psp_func_09D635CC
STAGE_DATA_ENTRY(psp_func_09D635CC)
}  // namespace game::stage121

namespace game::stage122 {
// 0x09d631f0 psp_func_09D631F0
STAGE_ADDRESS_GETTER(psp_func_09D631F0, 0x09D63420u)
// 0x09d63208 psp_func_09D63208
STAGE_ADDRESS_GETTER(psp_func_09D63208, 0x09D634B8u)
// 0x09d634a8 psp_func_09D634A8
STAGE_DATA_ENTRY(psp_func_09D634A8)
// 0x09d634b0 psp_func_09D634B0
STAGE_DATA_ENTRY(psp_func_09D634B0)
}  // namespace game::stage122

namespace game::stage123 {
// 0x09d63120 psp_func_09D63120
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D63360u)
// 0x09d63138 psp_func_09D63138
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63408u)
}  // namespace game::stage123

namespace game::stage124 {
// 0x09d631b0 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D633D0u)
// 0x09d631c8 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D631C8, 0x09D63490u)
// 0x09d6343c psp_func_09D6343C
STAGE_DATA_ENTRY(psp_func_09D6343C)
}  // namespace game::stage124

namespace game::stage126 {
// 0x09d63120 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D632D0u)
// 0x09d63138 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D633C0u)
}  // namespace game::stage126

namespace game::stage127 {
// 0x09d63120 psp_func_09D63120
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D633E8u)
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D634A8u)
// 0x09d63488 psp_func_09D63488
STAGE_DATA_ENTRY(psp_func_09D63488)
}  // namespace game::stage127

namespace game::stage128 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D633D0u)
// 0x09d63210 psp_func_09D63210
STAGE_ADDRESS_GETTER(psp_func_09D63210, 0x09D634A0u)
}  // namespace game::stage128

namespace game::stage129 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63468u)
// 0x09d63210 psp_func_09D63210
STAGE_ADDRESS_GETTER(psp_func_09D63210, 0x09D63510u)
}  // namespace game::stage129

namespace game::stage130 {
// 0x09d63278 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63278, 0x09D635E0u)
// 0x09d632e8 stage_spawn_param_get
STAGE_TABLE_WORD(psp_func_09D632E8, 0x09D63440u)
// 0x09d63310 stage_spawn_records_get
STAGE_ADDRESS_GETTER(psp_func_09D63310, 0x09D637D0u)
// 0x09d63320 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D63320)
// 0x09d63328 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63328, 0x09D63648u)
// 0x09d63338 stage_query_a
STAGE_CONSTANT(psp_func_09D63338, 1u)
// 0x09d63348 stage_query_c
STAGE_CONSTANT(psp_func_09D63348, 0u)
// 0x09d63350 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63350, 0x09d63368)
// 0x09d63378 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63378, 0x09d63390)
// 0x09d633a0 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D633A0, 0x09d633b8)
// 0x09d633c8 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D633C8, 0x09d633e0)
}  // namespace game::stage130

namespace game::stage138 {
// 0x09d631c8 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D631C8, 0x09D63300u)
// 0x09d631e0 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D631E0, 0x09D633C8u)
}  // namespace game::stage138

namespace game::stage139 {
// 0x09d63260 psp_func_09D63260
STAGE_ADDRESS_GETTER(psp_func_09D63260, 0x09D63530u)
// 0x09d63270 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D63270)
// 0x09d63278 psp_func_09D63278
STAGE_ADDRESS_GETTER(psp_func_09D63278, 0x09D63688u)
// 0x09d63298 psp_func_09D63298
STAGE_CONSTANT(psp_func_09D63298, 0u)
// 0x09d632a0 psp_func_09D632A0
STAGE_CONSTANT(psp_func_09D632A0, 0u)
// 0x09d632a8 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D632A8, 0x09d632c0)
// 0x09d632d0 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D632D0, 0x09d632e8)
// 0x09d632f8 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D632F8, 0x09d63310)
// 0x09d63320 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63320, 0x09d63338)
}  // namespace game::stage139

namespace game::stage140 {
// 0x09d63170 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D634D8u)
}  // namespace game::stage140

namespace game::stage141 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D638E0u)
// 0x09d63870 psp_func_09D63870
STAGE_DATA_ENTRY(psp_func_09D63870)
// 0x09d638a0 psp_func_09D638A0
STAGE_DATA_ENTRY(psp_func_09D638A0)
}  // namespace game::stage141

namespace game::stage142 {
// 0x09d63208 psp_func_09D63208
STAGE_ADDRESS_GETTER(psp_func_09D63208, 0x09D63560u)
// 0x09d63218 stage_table_word
STAGE_TABLE_WORD(psp_func_09D63218, 0x09D633E8u)
// 0x09d63240 psp_func_09D63240
STAGE_ADDRESS_GETTER(psp_func_09D63240, 0x09D63990u)
// 0x09d63258 psp_func_09D63258
STAGE_ADDRESS_GETTER(psp_func_09D63258, 0x09D638B8u)
}  // namespace game::stage142

namespace game::stage143 {
// 0x09d63188 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D63568u)
}  // namespace game::stage143

namespace game::stage144 {
// 0x09d63228 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63228, 0x09D63568u)
}  // namespace game::stage144

namespace game::stage145 {
// 0x09d631d8 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D631D8, 0x09D634F0u)
// 0x09d631f0 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D631F0, 0x09D63A48u)
// 0x09d63208 psp_func_09D63208
STAGE_CONSTANT(psp_func_09D63208, 0u)
// 0x09d63990 psp_func_09D63990
STAGE_DATA_ENTRY(psp_func_09D63990)
// 0x09d639e0 psp_func_09D639E0
STAGE_DATA_ENTRY(psp_func_09D639E0)
// 0x09d63a00 psp_func_09D63A00
STAGE_DATA_ENTRY(psp_func_09D63A00)
}  // namespace game::stage145

namespace game::stage146 {
// 0x09d631e0 psp_func_09D631E0
STAGE_ADDRESS_GETTER(psp_func_09D631E0, 0x09D63400u)
// 0x09d631f0 stage_table_word
STAGE_TABLE_WORD(psp_func_09D631F0, 0x09D63358u)
// 0x09d63218 psp_func_09D63218
STAGE_ADDRESS_GETTER(psp_func_09D63218, 0x09D63540u)
// 0x09d63228 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D63228)
// 0x09d63230 psp_func_09D63230
STAGE_ADDRESS_GETTER(psp_func_09D63230, 0x09D63510u)
// 0x09d63240 psp_func_09D63240
STAGE_CONSTANT(psp_func_09D63240, 1u)
// 0x09d63250 psp_func_09D63250
STAGE_CONSTANT(psp_func_09D63250, 0u)
// 0x09d63258 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63258, 0x09d63270)
// 0x09d63280 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63280, 0x09d63298)
// 0x09d632a8 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D632A8, 0x09d632c0)
// 0x09d632d0 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D632D0, 0x09d632e8)
}  // namespace game::stage146

namespace game::stage148 {
// 0x09d63170 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D633B0u)
// 0x09d63188 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D63448u)
}  // namespace game::stage148

namespace game::stage149 {
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D633D0u)
// 0x09d63188 psp_func_09D63188
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D63498u)
}  // namespace game::stage149

namespace game::stage151 {
// 0x09d631b0 psp_func_09D631B0
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D63450u)
// 0x09d631c0 stage_table_word
STAGE_TABLE_WORD(psp_func_09D631C0, 0x09D63368u)
// 0x09d631e8 psp_func_09D631E8
STAGE_ADDRESS_GETTER(psp_func_09D631E8, 0x09D63520u)
// 0x09d63200 psp_func_09D63200
STAGE_ADDRESS_GETTER(psp_func_09D63200, 0x09D634F0u)
}  // namespace game::stage151

namespace game::stage154 {
// 0x09d631c0 psp_func_09D631C0
STAGE_ADDRESS_GETTER(psp_func_09D631C0, 0x09D63460u)
// 0x09d631f8 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D631F8, 0x09D63620u)
// 0x09d63210 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63210, 0x09D634E8u)
}  // namespace game::stage154

namespace game::stage159 {
// 0x09d63168 psp_func_09D63168
STAGE_ADDRESS_GETTER(psp_func_09D63168, 0x09D633A0u)
}  // namespace game::stage159

namespace game::stage160 {
// 0x09d63158 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D63390u)
// 0x09d63170 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63608u)
}  // namespace game::stage160

namespace game::stage161 {
// 0x09d63250 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63250, 0x09D635F0u)
}  // namespace game::stage161

namespace game::stage162 {
// 0x09d63170 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63B28u)
}  // namespace game::stage162

namespace game::stage164 {
// 0x09d63120 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D63268u)
// 0x09d63138 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D633D0u)
}  // namespace game::stage164

namespace game::stage165 {
// 0x09d63170 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63390u)
// 0x09d63188 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D634F8u)
}  // namespace game::stage165

namespace game::stage167 {
// 0x09d631b0 psp_func_09D631B0
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D63480u)
// 0x09d631c8 psp_func_09D631C8
STAGE_ADDRESS_GETTER(psp_func_09D631C8, 0x09D639C0u)
// 0x09d634f4 psp_func_09D634F4
STAGE_DATA_ENTRY(psp_func_09D634F4)
// 0x09d634fc psp_func_09D634FC
STAGE_DATA_ENTRY(psp_func_09D634FC)
// 0x09d639a8 psp_func_09D639A8
STAGE_DATA_ENTRY(psp_func_09D639A8)
}  // namespace game::stage167

namespace game::stage168 {
// 0x09d631d8 psp_func_09D631D8
STAGE_ADDRESS_GETTER(psp_func_09D631D8, 0x09D633C0u)
// 0x09d631f0 psp_func_09D631F0
STAGE_ADDRESS_GETTER(psp_func_09D631F0, 0x09D63488u)
}  // namespace game::stage168

namespace game::stage169 {
// 0x09d63158 psp_func_09D63158
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D633A0u)
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D634B0u)
// 0x09d6341c psp_func_09D6341C
STAGE_DATA_ENTRY(psp_func_09D6341C)
}  // namespace game::stage169

namespace game::stage176 {
// 0x09d631c0 psp_func_09D631C0
STAGE_ADDRESS_GETTER(psp_func_09D631C0, 0x09D63418u)
// 0x09d631d8 psp_func_09D631D8
STAGE_ADDRESS_GETTER(psp_func_09D631D8, 0x09D639B0u)
// 0x09d63988 psp_func_09D63988
STAGE_DATA_ENTRY(psp_func_09D63988)
}  // namespace game::stage176

namespace game::stage177 {
// 0x09d63120 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D63380u)
// 0x09d63138 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63440u)
}  // namespace game::stage177

namespace game::stage178 {
// 0x09d63190 psp_func_09D63190
STAGE_ADDRESS_GETTER(psp_func_09D63190, 0x09D63420u)
// 0x09d631a8 psp_func_09D631A8
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D634F8u)
}  // namespace game::stage178

namespace game::stage179 {
// 0x09d63200 psp_func_09D63200
STAGE_ADDRESS_GETTER(psp_func_09D63200, 0x09D63510u)
// 0x09d63210 stage_table_word
STAGE_TABLE_WORD(psp_func_09D63210, 0x09D633B0u)
// 0x09d63238 psp_func_09D63238
STAGE_ADDRESS_GETTER(psp_func_09D63238, 0x09D63670u)
// 0x09d63250 psp_func_09D63250
STAGE_ADDRESS_GETTER(psp_func_09D63250, 0x09D635C0u)
}  // namespace game::stage179

namespace game::stage183 {
// 0x09d63118 stage_init
STAGE_AREA_INIT(psp_func_09D63118)
// 0x09d63120 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D632C0u)
// 0x09d63130 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D63130)
// 0x09d63138 psp_func_09D63138
STAGE_CONSTANT(psp_func_09D63138, 1u)
// 0x09d63140 psp_func_09D63140
STAGE_CONSTANT(psp_func_09D63140, 0u)
// 0x09d63148 psp_func_09D63148
STAGE_CONSTANT(psp_func_09D63148, 0u)
// 0x09d63150 psp_func_09D63150
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63150, 0x09d63168)
// 0x09d63178 psp_func_09D63178
STAGE_DESCRIPTOR_WORD52(psp_func_09D63178, 0x09d63190)
// 0x09d631a0 psp_func_09D631A0
STAGE_DESCRIPTOR_BYTE64(psp_func_09D631A0, 0x09d631b8)
// 0x09d631c8 psp_func_09D631C8
STAGE_DESCRIPTOR_WORD56(psp_func_09D631C8, 0x09d631e0)
// 0x09d63200 psp_func_09D63200
STAGE_DATA_ENTRY(psp_func_09D63200)
// 0x09d63230 psp_func_09D63230
STAGE_DATA_ENTRY(psp_func_09D63230)
}  // namespace game::stage183

namespace game::stage184 {
// 0x09d63350 psp_func_09D63350
STAGE_ADDRESS_GETTER(psp_func_09D63350, 0x09D63680u)
// 0x09d63360 stage_table_word
STAGE_TABLE_WORD(psp_func_09D63360, 0x09D634D8u)
// 0x09d63380 psp_func_09D63380
STAGE_CONSTANT(psp_func_09D63380, 1u)
// 0x09d63388 psp_func_09D63388
STAGE_ADDRESS_GETTER(psp_func_09D63388, 0x09D637B0u)
// 0x09d63398 psp_func_09D63398
STAGE_EMPTY_METHOD(psp_func_09D63398)
// 0x09d633a0 psp_func_09D633A0
STAGE_ADDRESS_GETTER(psp_func_09D633A0, 0x09D63748u)
// 0x09d633b0 psp_func_09D633B0
STAGE_CONSTANT(psp_func_09D633B0, 1u)
// 0x09d633b8 psp_func_09D633B8
STAGE_CONSTANT(psp_func_09D633B8, 0u)
// 0x09d634f8 psp_func_09D634F8
STAGE_DATA_ENTRY(psp_func_09D634F8)
// 0x09d63720 psp_func_09D63720
STAGE_DATA_ENTRY(psp_func_09D63720)
// 0x09d63740 psp_func_09D63740
STAGE_DATA_ENTRY(psp_func_09D63740)
}  // namespace game::stage184

namespace game::stage185 {
// 0x09d63158 psp_func_09D63158
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D63420u)
}  // namespace game::stage185

namespace game::stage186 {
// 0x09d63188 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D635C8u)
// 0x09d63580 psp_func_09D63580
STAGE_DATA_ENTRY(psp_func_09D63580)
}  // namespace game::stage186

namespace game::stage187 {
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D633C0u)
// 0x09d631a8 psp_func_09D631A8
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D635F0u)
}  // namespace game::stage187

namespace game::stage188 {
// 0x09d63158 psp_func_09D63158
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D633E8u)
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63490u)
}  // namespace game::stage188

namespace game::stage189 {
// 0x09d63138 psp_func_09D63138
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63460u)
}  // namespace game::stage189

namespace game::stage190 {
// 0x09d63180 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D633E8u)
}  // namespace game::stage190

namespace game::stage191 {
// 0x09d63170 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D635F8u)
}  // namespace game::stage191

namespace game::stage192 {
// 0x09d63158 psp_func_09D63158
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D63540u)
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D635C8u)
}  // namespace game::stage192

namespace game::stage193 {
// 0x09d63148 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63148, 0x09D63428u)
}  // namespace game::stage193

namespace game::stage195 {
// 0x09d633e8 psp_func_09D633E8
STAGE_ADDRESS_GETTER(psp_func_09D633E8, 0x09D636F0u)
// 0x09d63420 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63420, 0x09D638C0u)
// 0x09d63430 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D63430)
// 0x09d63438 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63438, 0x09D63780u)
// 0x09d63448 psp_func_09D63448
STAGE_CONSTANT(psp_func_09D63448, 1u)
// 0x09d63450 psp_func_09D63450
STAGE_CONSTANT(psp_func_09D63450, 0u)
// 0x09d63458 psp_func_09D63458
STAGE_CONSTANT(psp_func_09D63458, 0u)
// 0x09d63460 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63460, 0x09d63478)
// 0x09d63488 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63488, 0x09d634a0)
// 0x09d634b0 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D634B0, 0x09d634c8)
// 0x09d634d8 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D634D8, 0x09d634f0)
// 0x09d63588 psp_func_09D63588
STAGE_DATA_ENTRY(psp_func_09D63588)
}  // namespace game::stage195

namespace game::stage196 {
// 0x09d63120 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D63250u)
// 0x09d63138 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63340u)
}  // namespace game::stage196

namespace game::stage197 {
// 0x09d63138 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63420u)
}  // namespace game::stage197
