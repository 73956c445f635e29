#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tellurin {

// A greyscale PNG with 16-bit samples (colour type 0, bit depth 16) of
// `width` x `height` samples, top row first. stb_image_write writes only
// 8-bit samples; this writer builds the chunks itself and compresses the
// rows with stb_image_write's zlib compressor. Empty when the samples do not
// fill the picture or compressing failed.
std::vector<std::uint8_t> EncodeGreyPng16(std::span<const std::uint16_t> samples, int width, int height);

}  // namespace tellurin
