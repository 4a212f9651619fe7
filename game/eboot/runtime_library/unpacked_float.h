// UnpackedFloat: the intermediate form of the software floating point, a guest record of class,
// sign, unbiased exponent and a wide fraction with guard bits (double form 24 bytes, single 16).
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

// FpClass codes.
constexpr u32 FP_CLASS_SNAN = 0;
constexpr u32 FP_CLASS_QNAN = 1;
constexpr u32 FP_CLASS_ZERO = 2;
constexpr u32 FP_CLASS_NUMBER = 3;
constexpr u32 FP_CLASS_INFINITY = 4;

// Double form: value = fraction * 2^(exponent - 60); a number's leading 1 is bit 60.
constexpr u32 UNPACKED_CLASS = 0;
constexpr u32 UNPACKED_SIGN = 4;
constexpr u32 UNPACKED_EXPONENT = 8;
constexpr u32 UNPACKED_FRACTION_LO = 16;
constexpr u32 UNPACKED_FRACTION_HI = 20;
constexpr u32 UNPACKED_DOUBLE_SIZE = 24;

// Single form: value = fraction * 2^(exponent - 30); a number's leading 1 is bit 30.
constexpr u32 UNPACKED_SINGLE_FRACTION = 12;
constexpr u32 UNPACKED_SINGLE_SIZE = 16;

// The default NaN (a double-form record in the executable's data) returned by invalid operations.
// The double that __floatsidf returns for -2^31 (low word, high word at +4).
