#pragma once

// The level's height map as a picture that image editors and terrain tools
// read and write: 128 x 128 samples, one per cell, as the north pole view
// shows the map (the top row is map row 127, the left column is column 0),
// each sample the cell's height, unscaled.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "level/FileResult.h"
#include "level/LevelImage.h"

namespace tellurin {

inline constexpr int kHeightPictureSize = kMapCells;                       // 128 x 128 samples
inline constexpr std::size_t kRawHeightBytes = 2 * kMapCells * kMapCells;  // 32,768

// Samples top row first, left to right.
using HeightSamples = std::array<std::uint16_t, kMapCells * kMapCells>;

enum class HeightFormat {
  Png,  // greyscale PNG with 16-bit samples
  Raw,  // .r16: 16-bit little-endian samples, top row first, no header
};

// The format a file name asks for by its ending (.png or .r16, any case).
std::optional<HeightFormat> HeightFormatForPath(const std::string& path);

HeightSamples HeightsOf(const LevelImage& level);
// Changes the height map only; every other byte of the level stays.
void SetHeights(LevelImage& level, const HeightSamples& samples);

std::vector<std::uint8_t> EncodeHeights(const HeightSamples& samples, HeightFormat format);

// Writes the level's heights through the file layer's safe writer: the file
// is either fully written or left as it was; read-only targets are refused.
FileResult WriteHeightPicture(const LevelImage& level, const std::string& path, HeightFormat format);

struct HeightImportOptions {
  int scale = 4;        // height = sample x scale for 8-bit pictures (1..257)
  bool resize = false;  // resample a picture of another size to 128 x 128
};
inline constexpr int kMaxEightBitScale = 257;  // 255 x 257 = 65,535

// What was read, for the messages that report it.
struct HeightSource {
  int width = 0;
  int height = 0;
  int bits = 16;        // bits per sample in the file: 16, or 8 (and less) for scaled pictures
  bool colour = false;  // an RGB picture whose channels are equal
  bool resized = false;
};

// Decodes a height picture from a file's bytes. Accepts 16-bit grey PNG,
// 8-bit (or fewer bits) grey PNG scaled by `options.scale`, a colour PNG
// whose three channels are equal in every pixel, an opaque alpha channel,
// and raw 16-bit heights. Anything else, and a picture of another size
// unless `options.resize` is set, is refused with the reason; `out` is then
// untouched.
FileResult DecodeHeightPicture(std::span<const std::uint8_t> file, HeightFormat format,
                               const HeightImportOptions& options, HeightSamples& out, HeightSource* source = nullptr);

// Reads and decodes a height picture file; the format follows its name
// (.r16 raw, anything else PNG).
FileResult ReadHeightPicture(const std::string& path, const HeightImportOptions& options, HeightSamples& out,
                             HeightSource* source = nullptr);

// "16-bit grey PNG", "8-bit grey PNG, heights = value x 4", "raw 16-bit heights", with ", resampled from
// W x H" when it was.
std::string DescribeHeightSource(const HeightSource& source, HeightFormat format, int scale);

}  // namespace tellurin
