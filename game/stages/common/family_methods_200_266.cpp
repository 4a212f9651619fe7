// The family methods of stage modules 200 to 266: each stage's address getters, constant
// queries, empty methods, descriptor accessors, word tables and overlay data registered as
// code, one line of the family's form each. A body other stages have at the same address is
// written once, in its host's namespace here, and game/shared_bodies.tsv gives it to them.
#include "game/kit/prelude.h"

#include "game/stages/common/stage_methods.h"
#include "kit_gen/stage183.h"

namespace game::stage201 {
// 0x09d631b0 psp_func_09D631B0
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D634C0u)
// 0x09d631e8 psp_func_09D631E8
STAGE_ADDRESS_GETTER(psp_func_09D631E8, 0x09D63560u)
// 0x09d63200 psp_func_09D63200
STAGE_ADDRESS_GETTER(psp_func_09D63200, 0x09D63518u)
}  // namespace game::stage201

namespace game::stage203 {
// 0x09d631b0 psp_func_09D631B0
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D63540u)
// 0x09d631e8 stage_spawn_records_get
STAGE_ADDRESS_GETTER(stage_spawn_records_get, 0x09D635E0u)
// 0x09d63200 psp_func_09D63200
STAGE_ADDRESS_GETTER(psp_func_09D63200, 0x09D63598u)
}  // namespace game::stage203

namespace game::stage204 {
// 0x09d631e0 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D631E0, 0x09D63568u)
}  // namespace game::stage204

namespace game::stage205 {
// 0x09d631e8 stage_descriptor_get
STAGE_ADDRESS_GETTER(stage_descriptor_get, 0x09D633D8u)
// 0x09d63200 psp_func_09D63200
STAGE_ADDRESS_GETTER(psp_func_09D63200, 0x09D63498u)
}  // namespace game::stage205

namespace game::stage206 {
// 0x09d63198 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63380u)
}  // namespace game::stage206

namespace game::stage208 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63480u)
// 0x09d631a8 psp_func_09D631A8
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D63370u)
// 0x09d631b8 stage_table_word
STAGE_TABLE_WORD(psp_func_09D631B8, 0x09D63350u)
// 0x09d631e0 psp_func_09D631E0
STAGE_ADDRESS_GETTER(psp_func_09D631E0, 0x09D63580u)
// 0x09d631f8 psp_func_09D631F8
STAGE_ADDRESS_GETTER(psp_func_09D631F8, 0x09D634F8u)
}  // namespace game::stage208

namespace game::stage209 {
// 0x09d63198 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D633B8u)
// 0x09d631a8 stage_spawn_param_get
STAGE_TABLE_WORD(psp_func_09D631A8, 0x09D63350u)
// 0x09d631d0 stage_spawn_records_get
STAGE_ADDRESS_GETTER(psp_func_09D631D0, 0x09D634D0u)
// 0x09d631e8 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D631E8, 0x09D63430u)
}  // namespace game::stage209

namespace game::stage210 {
// 0x09d634b0 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D634B0, 0x09D64B90u)
// 0x09d634c0 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D634C0)
// 0x09d634c8 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D634C8, 0x09D64C50u)
// 0x09d634d8 psp_func_09D634D8
STAGE_CONSTANT(psp_func_09D634D8, 1u)
// 0x09d634e0 psp_func_09D634E0
STAGE_CONSTANT(psp_func_09D634E0, 0u)
// 0x09d634e8 psp_func_09D634E8
STAGE_CONSTANT(psp_func_09D634E8, 0u)
// 0x09d634f0 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D634F0, 0x09d63508)
// 0x09d63518 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63518, 0x09d63530)
// 0x09d63540 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63540, 0x09d63558)
// 0x09d63568 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63568, 0x09d63580)
// 0x09d64a48 psp_func_09D64A48
STAGE_EMPTY_METHOD(psp_func_09D64A48)
// 0x09d64c60 psp_func_09D64C60
STAGE_DATA_ENTRY(psp_func_09D64C60)
// 0x09d64d28 psp_func_09D64D28
STAGE_DATA_ENTRY(psp_func_09D64D28)
}  // namespace game::stage210

namespace game::stage212 {
// 0x09d631a8 psp_func_09D631A8
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D63540u)
// 0x09d631c0 psp_func_09D631C0
STAGE_ADDRESS_GETTER(psp_func_09D631C0, 0x09D63C70u)
// 0x09d63c30 psp_func_09D63C30
STAGE_DATA_ENTRY(psp_func_09D63C30)
}  // namespace game::stage212

namespace game::stage213 {
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63370u)
// 0x09d63188 psp_func_09D63188
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D633F8u)
}  // namespace game::stage213

namespace game::stage214 {
// 0x09d63230 stage_spawn_param_get
STAGE_TABLE_WORD(psp_func_09D63230, 0x09D633D0u)
// 0x09d63258 stage_spawn_records_get
STAGE_ADDRESS_GETTER(psp_func_09D63258, 0x09D63630u)
// 0x09d63268 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D63268)
// 0x09d63270 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63270, 0x09D63578u)
// 0x09d63288 stage_query_b
STAGE_CONSTANT(psp_func_09D63288, 0u)
// 0x09d63290 stage_query_c
STAGE_CONSTANT(psp_func_09D63290, 0u)
// 0x09d63298 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63298, 0x09d632b0)
// 0x09d632c0 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D632C0, 0x09d632d8)
// 0x09d632e8 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D632E8, 0x09d63300)
// 0x09d63310 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63310, 0x09d63328)
}  // namespace game::stage214

namespace game::stage216 {
// 0x09d63158 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63158, 0x09D63410u)
}  // namespace game::stage216

namespace game::stage217 {
// 0x09d63180 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63400u)
// 0x09d63198 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63478u)
}  // namespace game::stage217

namespace game::stage218 {
// 0x09d631e8 psp_func_09D631E8
STAGE_ADDRESS_GETTER(psp_func_09D631E8, 0x09D636B0u)
// 0x09d63200 psp_func_09D63200
STAGE_ADDRESS_GETTER(psp_func_09D63200, 0x09D635B8u)
}  // namespace game::stage218

namespace game::stage219 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63438u)
}  // namespace game::stage219

namespace game::stage220 {
// 0x09d63170 psp_func_09D63170
STAGE_ADDRESS_GETTER(psp_func_09D63170, 0x09D63458u)
// 0x09d631a8 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D63520u)
// 0x09d631c0 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D631C0, 0x09D634F8u)
}  // namespace game::stage220

namespace game::stage221 {
// 0x09d63188 psp_func_09D63188
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D63420u)
}  // namespace game::stage221

namespace game::stage222 {
// 0x09d631a8 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D63570u)
// 0x09d631c0 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D631C0, 0x09D63B68u)
}  // namespace game::stage222

namespace game::stage223 {
// 0x09d631b0 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D63408u)
}  // namespace game::stage223

namespace game::stage225 {
// 0x09d63188 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63188, 0x09D63340u)
}  // namespace game::stage225

namespace game::stage226 {
// 0x09d63120 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D632A0u)
// 0x09d63138 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63570u)
}  // namespace game::stage226

namespace game::stage227 {
// 0x09d631e0 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D631E0, 0x09D63338u)
// 0x09d631f8 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D631F8, 0x09D633E0u)
}  // namespace game::stage227

namespace game::stage228 {
// 0x09d63138 psp_func_09D63138
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63348u)
}  // namespace game::stage228

namespace game::stage229 {
// 0x09d63190 psp_func_09D63190
STAGE_ADDRESS_GETTER(psp_func_09D63190, 0x09D63400u)
// 0x09d631c8 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D631C8, 0x09D634C0u)
// 0x09d631e0 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D631E0, 0x09D634A0u)
}  // namespace game::stage229

namespace game::stage230 {
// 0x09d63138 psp_func_09D63138
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63378u)
}  // namespace game::stage230

namespace game::stage232 {
// 0x09d63168 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63168, 0x09D632E0u)
// 0x09d63180 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63340u)
}  // namespace game::stage232

namespace game::stage233 {
// 0x09d63138 psp_func_09D63138
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63508u)
}  // namespace game::stage233

namespace game::stage235 {
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63370u)
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63440u)
}  // namespace game::stage235

namespace game::stage236 {
// 0x09d63180 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63470u)
// 0x09d63190 stage_spawn_param_get
STAGE_TABLE_WORD(psp_func_09D63190, 0x09D63350u)
// 0x09d631b8 stage_spawn_records_get
STAGE_ADDRESS_GETTER(psp_func_09D631B8, 0x09D63570u)
// 0x09d631c8 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D631C8)
// 0x09d631d0 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D631D0, 0x09D63540u)
// 0x09d631f8 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D631F8, 0x09d63210)
// 0x09d63220 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63220, 0x09d63238)
// 0x09d63248 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63248, 0x09d63260)
// 0x09d63270 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63270, 0x09d63288)
}  // namespace game::stage236

namespace game::stage237 {
// 0x09d63180 psp_func_09D63180
STAGE_ADDRESS_GETTER(psp_func_09D63180, 0x09D63480u)
// 0x09d631b8 psp_func_09D631B8
STAGE_ADDRESS_GETTER(psp_func_09D631B8, 0x09D63580u)
// 0x09d631d0 psp_func_09D631D0
STAGE_ADDRESS_GETTER(psp_func_09D631D0, 0x09D63550u)
}  // namespace game::stage237

namespace game::stage238 {
// 0x09d63320 psp_func_09D63320
STAGE_DATA_ENTRY(psp_func_09D63320)
}  // namespace game::stage238

namespace game::stage239 {
// 0x09d63120 psp_func_09D63120
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D63520u)
// 0x09d63130 psp_func_09D63130
STAGE_ADDRESS_GETTER(psp_func_09D63130, 0x09D63328u)
// 0x09d63140 stage_table_word
STAGE_TABLE_WORD(psp_func_09D63140, 0x09D632D0u)
// 0x09d63160 psp_func_09D63160
STAGE_CONSTANT(psp_func_09D63160, 1u)
// 0x09d63168 psp_func_09D63168
STAGE_ADDRESS_GETTER(psp_func_09D63168, 0x09D635E0u)
// 0x09d632f8 psp_func_09D632F8
STAGE_DATA_ENTRY(psp_func_09D632F8)
}  // namespace game::stage239

namespace game::stage240 {
// 0x09d63120 psp_func_09D63120
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D63450u)
// 0x09d63130 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63130, 0x09D632C0u)
// 0x09d63148 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63148, 0x09D63500u)
}  // namespace game::stage240

namespace game::stage241 {
// 0x09d631a8 psp_func_09D631A8
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D634C8u)
// 0x09d631e0 psp_func_09D631E0
STAGE_ADDRESS_GETTER(psp_func_09D631E0, 0x09D635C0u)
// 0x09d631f8 psp_func_09D631F8
STAGE_ADDRESS_GETTER(psp_func_09D631F8, 0x09D63568u)
}  // namespace game::stage241

namespace game::stage242 {
// 0x09d631a0 psp_func_09D631A0
STAGE_ADDRESS_GETTER(psp_func_09D631A0, 0x09D63500u)
}  // namespace game::stage242

namespace game::stage243 {
// 0x09d63138 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63468u)
}  // namespace game::stage243

namespace game::stage244 {
// 0x09d63138 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63138, 0x09D63388u)
// 0x09d632b0 psp_func_09D632B0
STAGE_DATA_ENTRY(psp_func_09D632B0)
// 0x09d632d0 psp_func_09D632D0
STAGE_DATA_ENTRY(psp_func_09D632D0)
}  // namespace game::stage244

namespace game::stage245 {
// 0x09d63120 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63120, 0x09D63388u)
// 0x09d63130 stage_third_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63130, 0x09D63290u)
// 0x09d63148 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63148, 0x09D63440u)
}  // namespace game::stage245

namespace game::stage246 {
// 0x09d63148 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63148, 0x09D63488u)
}  // namespace game::stage246

namespace game::stage247 {
// 0x09d63198 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D633C8u)
// 0x09d631b0 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D637E8u)
}  // namespace game::stage247

namespace game::stage248 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63400u)
// 0x09d631b0 psp_func_09D631B0
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D63AC8u)
// 0x09d6356c psp_func_09D6356C
STAGE_DATA_ENTRY(psp_func_09D6356C)
// 0x09d63574 psp_func_09D63574
STAGE_DATA_ENTRY(psp_func_09D63574)
// 0x09d6358c psp_func_09D6358C
STAGE_DATA_ENTRY(psp_func_09D6358C)
// 0x09d63598 psp_func_09D63598
STAGE_DATA_ENTRY(psp_func_09D63598)
// 0x09d639c0 psp_func_09D639C0
STAGE_DATA_ENTRY(psp_func_09D639C0)
}  // namespace game::stage248

namespace game::stage249 {
// 0x09d63208 psp_func_09D63208
STAGE_ADDRESS_GETTER(psp_func_09D63208, 0x09D63538u)
// 0x09d63240 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63240, 0x09D638F0u)
// 0x09d63258 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63258, 0x09D63880u)
// 0x09d63584 psp_func_09D63584
STAGE_DATA_ENTRY(psp_func_09D63584)
// 0x09d636f0 psp_func_09D636F0
STAGE_DATA_ENTRY(psp_func_09D636F0)
// 0x09d63750 psp_func_09D63750
STAGE_DATA_ENTRY(psp_func_09D63750)
// 0x09d63770 psp_func_09D63770
STAGE_DATA_ENTRY(psp_func_09D63770)
// 0x09d63790 psp_func_09D63790
STAGE_DATA_ENTRY(psp_func_09D63790)
// 0x09d637b0 psp_func_09D637B0
STAGE_DATA_ENTRY(psp_func_09D637B0)
// 0x09d63830 psp_func_09D63830, with the two resume entries the module registers inside it
STAGE_DATA_ENTRY_RESUMING_TWICE(psp_func_09D63830, 0x09d63884, 0x09d63890)
}  // namespace game::stage249

namespace game::stage250 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D633E0u)
// 0x09d631b0 psp_func_09D631B0
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D63A08u)
// 0x09d63910 psp_func_09D63910
STAGE_DATA_ENTRY(psp_func_09D63910)
// 0x09d63930 psp_func_09D63930
STAGE_DATA_ENTRY(psp_func_09D63930)
}  // namespace game::stage250

namespace game::stage251 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D634D0u)
// 0x09d631a8 stage_table_word
STAGE_TABLE_WORD(psp_func_09D631A8, 0x09D63348u)
// 0x09d631d0 psp_func_09D631D0
STAGE_ADDRESS_GETTER(psp_func_09D631D0, 0x09D63890u)
// 0x09d631e8 psp_func_09D631E8
STAGE_ADDRESS_GETTER(psp_func_09D631E8, 0x09D63878u)
// 0x09d63518 psp_func_09D63518
STAGE_DATA_ENTRY(psp_func_09D63518)
// 0x09d6351c psp_func_09D6351C
STAGE_DATA_ENTRY(psp_func_09D6351C)
// 0x09d63800 psp_func_09D63800
STAGE_DATA_ENTRY(psp_func_09D63800)
}  // namespace game::stage251

namespace game::stage252 {
// 0x09d631a0 psp_func_09D631A0
STAGE_ADDRESS_GETTER(psp_func_09D631A0, 0x09D636D8u)
// 0x09d63670 psp_func_09D63670
STAGE_DATA_ENTRY(psp_func_09D63670)
}  // namespace game::stage252

namespace game::stage253 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D63410u)
// 0x09d631b0 psp_func_09D631B0
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D63550u)
}  // namespace game::stage253

namespace game::stage254 {
// 0x09d63200 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63200, 0x09D634D0u)
// 0x09d63210 stage_delete_noop
STAGE_EMPTY_METHOD(psp_func_09D63210)
// 0x09d63218 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D63218, 0x09D638A0u)
// 0x09d63228 stage_query_a
STAGE_CONSTANT(psp_func_09D63228, 1u)
// 0x09d63240 stage_desc_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63240, 0x09d63258)
// 0x09d63268 stage_desc_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63268, 0x09d63280)
// 0x09d63290 stage_desc_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63290, 0x09d632a8)
// 0x09d632b8 stage_desc_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D632B8, 0x09d632d0)
}  // namespace game::stage254

namespace game::stage255 {
// 0x09d631c0 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D631C0, 0x09D633D0u)
// 0x09d631d8 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D631D8, 0x09D634C8u)
}  // namespace game::stage255

namespace game::stage256 {
// 0x09d631a8 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D631A8, 0x09D63400u)
// 0x09d631c0 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D631C0, 0x09D63520u)
}  // namespace game::stage256

namespace game::stage257 {
// 0x09d63230 stage_get_descriptor
STAGE_ADDRESS_GETTER(psp_func_09D63230, 0x09D634C8u)
// 0x09d63240 stage_object_delete
STAGE_EMPTY_METHOD(psp_func_09D63240)
// 0x09d63248 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D63248, 0x09D638F0u)
// 0x09d63258 psp_func_09D63258
STAGE_CONSTANT(psp_func_09D63258, 1u)
// 0x09d63270 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D63270, 0x09d63288)
// 0x09d63298 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63298, 0x09d632b0)
// 0x09d632c0 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D632C0, 0x09d632d8)
// 0x09d632e8 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D632E8, 0x09d63300)
// 0x09d636a0 psp_func_09D636A0
STAGE_DATA_ENTRY(psp_func_09D636A0)
// 0x09d636d0 psp_func_09D636D0
STAGE_DATA_ENTRY(psp_func_09D636D0)
// 0x09d637c0 psp_func_09D637C0
STAGE_DATA_ENTRY(psp_func_09D637C0)
// 0x09d63820 psp_func_09D63820
STAGE_DATA_ENTRY(psp_func_09D63820)
}  // namespace game::stage257

namespace game::stage258 {
// 0x09d63238 psp_func_09D63238
STAGE_ADDRESS_GETTER(psp_func_09D63238, 0x09D63500u)
// 0x09d63250 psp_func_09D63250
STAGE_ADDRESS_GETTER(psp_func_09D63250, 0x09D63BD0u)
// 0x09d63674 psp_func_09D63674
STAGE_DATA_ENTRY(psp_func_09D63674)
// 0x09d636b0 psp_func_09D636B0
STAGE_DATA_ENTRY(psp_func_09D636B0)
// 0x09d63ac0 psp_func_09D63AC0
STAGE_DATA_ENTRY(psp_func_09D63AC0)
}  // namespace game::stage258

namespace game::stage259 {
// 0x09d63288 stage_descriptor_get
STAGE_ADDRESS_GETTER(psp_func_09D63288, 0x09D635B0u)
// 0x09d63298 stage_spawn_param_get
STAGE_TABLE_WORD(psp_func_09D63298, 0x09D63440u)
// 0x09d632c0 stage_spawn_records_get
STAGE_ADDRESS_GETTER(psp_func_09D632C0, 0x09D639C0u)
// 0x09d632d8 stage_second_record_get
STAGE_ADDRESS_GETTER(psp_func_09D632D8, 0x09D63900u)
}  // namespace game::stage259

namespace game::stage260 {
// 0x09d631b0 psp_func_09D631B0
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D639D8u)
// 0x09d638e0 psp_func_09D638E0
STAGE_DATA_ENTRY(psp_func_09D638E0)
// 0x09d63900 psp_func_09D63900
STAGE_DATA_ENTRY(psp_func_09D63900)
}  // namespace game::stage260

namespace game::stage261 {
// 0x09d63198 psp_func_09D63198
STAGE_ADDRESS_GETTER(psp_func_09D63198, 0x09D634C8u)
// 0x09d631a8 stage_table_word
STAGE_TABLE_WORD(psp_func_09D631A8, 0x09D63340u)
// 0x09d631d0 psp_func_09D631D0
STAGE_ADDRESS_GETTER(psp_func_09D631D0, 0x09D638B0u)
// 0x09d631e8 psp_func_09D631E8
STAGE_ADDRESS_GETTER(psp_func_09D631E8, 0x09D63898u)
// 0x09d63534 psp_func_09D63534
STAGE_DATA_ENTRY(psp_func_09D63534)
// 0x09d63628 psp_func_09D63628
STAGE_DATA_ENTRY(psp_func_09D63628)
// 0x09d63810 psp_func_09D63810
STAGE_DATA_ENTRY(psp_func_09D63810)
}  // namespace game::stage261

namespace game::stage262 {
// 0x09d631a0 psp_func_09D631A0
STAGE_ADDRESS_GETTER(psp_func_09D631A0, 0x09D636E8u)
// 0x09d63678 psp_func_09D63678
STAGE_DATA_ENTRY(psp_func_09D63678)
}  // namespace game::stage262

namespace game::stage263 {
// 0x09d631b0 psp_func_09D631B0
STAGE_ADDRESS_GETTER(psp_func_09D631B0, 0x09D63490u)
// 0x09d631c8 psp_func_09D631C8
STAGE_ADDRESS_GETTER(psp_func_09D631C8, 0x09D635D0u)
}  // namespace game::stage263

namespace game::stage264 {
// 0x09d632b8 psp_func_09D632B8
STAGE_ADDRESS_GETTER(psp_func_09D632B8, 0x09D635D0u)
// 0x09d632c8 stage_empty_method
STAGE_EMPTY_METHOD(psp_func_09D632C8)
// 0x09d632d0 psp_func_09D632D0
STAGE_ADDRESS_GETTER(psp_func_09D632D0, 0x09D639A0u)
// 0x09d632e0 stage_return_one
STAGE_CONSTANT(psp_func_09D632E0, 1u)
// 0x09d632e8 psp_func_09D632E8
STAGE_CONSTANT(psp_func_09D632E8, 0u)
// 0x09d632f8 stage_descriptor_byte63
STAGE_DESCRIPTOR_BYTE63(psp_func_09D632F8, 0x09d63310)
// 0x09d63320 stage_descriptor_word52
STAGE_DESCRIPTOR_WORD52(psp_func_09D63320, 0x09d63338)
// 0x09d63348 stage_descriptor_byte64
STAGE_DESCRIPTOR_BYTE64(psp_func_09D63348, 0x09d63360)
// 0x09d63370 stage_descriptor_word56
STAGE_DESCRIPTOR_WORD56(psp_func_09D63370, 0x09d63388)
// 0x09d63710 psp_func_09D63710
STAGE_DATA_ENTRY(psp_func_09D63710)
}  // namespace game::stage264

namespace game::stage265 {
// 0x09d63280 psp_func_09D63280
STAGE_ADDRESS_GETTER(psp_func_09D63280, 0x09D63548u)
}  // namespace game::stage265

namespace game::stage266 {
// 0x09d631c0 stage_get_record
STAGE_ADDRESS_GETTER(psp_func_09D631C0, 0x09D63538u)
}  // namespace game::stage266
