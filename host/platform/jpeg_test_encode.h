// Test support: small JPEG streams made with the host's encoder.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// A JPEG of width x height pixels with 1 (greyscale), 3 (RGB) or 4 (CMYK) components; `sample`
// answers the value of component c of pixel (x, y). Quality 95, so decoded samples stay within
// a few steps of the input.
std::vector<std::uint8_t> jpeg_test_encode(std::uint32_t width, std::uint32_t height, int components,
                                           const std::function<std::uint8_t(std::uint32_t x, std::uint32_t y, int c)>& sample,
                                           bool progressive = false);

}  // namespace platform
