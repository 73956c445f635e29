// Decoding height pictures: stb_image reads the PNG, stb_image_resize
// resamples a picture of another size. Both are compiled here and only here,
// with internal linkage, so that a test or another part of the program may
// compile its own copy of stb_image without a clash.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "level/FileMessages.h"
#include "preview/HeightPicture.h"
#include "preview/PngIntegrity.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO  // the file layer reads the bytes
#include <stb_image.h>

#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

namespace tellurin {

namespace {

using file_messages::WithThousands;

// Resampling reads the whole picture into memory: pictures with a side
// longer than a 4097 x 4097 terrain (a usual size of terrain tools) are
// refused. Bounding each side, not only the area, keeps a thin picture
// (1 x 16,777,216) from costing the resampler seconds and gigabytes.
constexpr long long kMaxResizedSide = 4097;

std::string SizeText(long long width, long long height) {
  return WithThousands(static_cast<std::uint64_t>(width)) + " x " + WithThousands(static_cast<std::uint64_t>(height));
}

FileResult WrongSize(long long width, long long height, const std::string& unit) {
  return FileResult::failure("The picture is " + SizeText(width, height) + " " + unit + "; a height picture has " +
                                 SizeText(kHeightPictureSize, kHeightPictureSize) + ".",
                             FileFailure::WrongSize);
}

FileResult TooLarge(long long width, long long height) {
  return FileResult::failure("The picture is " + SizeText(width, height) +
                             " pixels, more than can be resampled (at most 4,097 x 4,097).");
}

FileResult Damaged() { return FileResult::failure("The PNG picture is damaged or cut short."); }

// The bits per sample of a grey or palette PNG from its header (IHDR, the
// first chunk: depth at byte 24, colour type at byte 25); 8 for any other.
int SampleBits(std::span<const std::uint8_t> file) {
  constexpr std::size_t kDepth = 24;
  constexpr std::size_t kColourType = 25;
  if (file.size() <= kColourType || !std::equal(file.begin() + 12, file.begin() + 16, "IHDR")) return 8;
  const int colourType = file[kColourType];
  const bool greyOrPalette = colourType == 0 || colourType == 3 || colourType == 4;
  return greyOrPalette ? file[kDepth] : 8;
}

struct StbFree {
  void operator()(void* pixels) const { stbi_image_free(pixels); }
};

// Heights of a width x height picture resampled to 128 x 128.
bool Resample(const std::vector<std::uint16_t>& heights, int width, int height, HeightSamples& out) {
  return stbir_resize_uint16_generic(heights.data(), width, height, 0, out.data(), kHeightPictureSize,
                                     kHeightPictureSize, 0, 1, STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP,
                                     STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr) != 0;
}

// Takes the decoded pixels to one height per pixel, refusing colour and
// transparency. `Sample` is the decoded sample type (8 or 16 bits).
template <typename Sample>
FileResult ToHeights(const Sample* pixels, std::size_t count, int channels, int scale,
                     std::vector<std::uint16_t>& heights, bool& colour) {
  constexpr Sample kOpaque = static_cast<Sample>(~Sample{0});
  const bool alpha = channels == 2 || channels == 4;
  colour = channels >= 3;
  heights.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Sample* pixel = pixels + i * static_cast<std::size_t>(channels);
    if (alpha && pixel[channels - 1] != kOpaque)
      return FileResult::failure("The picture has transparent pixels; a height picture is opaque.");
    if (colour && (pixel[0] != pixel[1] || pixel[0] != pixel[2]))
      return FileResult::failure(
          "The picture is in colour; a height picture is grey (red, green and blue equal in every pixel).");
    heights[i] = static_cast<std::uint16_t>(pixel[0] * scale);
  }
  return FileResult::success();
}

FileResult DecodePng(std::span<const std::uint8_t> file, const HeightImportOptions& options, HeightSamples& out,
                     HeightSource& source) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), file.begin()))
    return FileResult::failure("The file is not a PNG picture.");
  if (file.size() > static_cast<std::size_t>(INT32_MAX) || !PngChecksHold(file)) return Damaged();
  const auto* bytes = file.data();
  const int length = static_cast<int>(file.size());

  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(bytes, length, &width, &height, &channels) == 0) return Damaged();
  const bool fits = width == kHeightPictureSize && height == kHeightPictureSize;
  if (!fits && !options.resize) return WrongSize(width, height, "pixels");
  if (width > kMaxResizedSide || height > kMaxResizedSide) return TooLarge(width, height);

  source.width = width;
  source.height = height;
  source.bits = stbi_is_16_bit_from_memory(bytes, length) != 0 ? 16 : 8;
  // stb_image widens 1, 2 and 4-bit samples to 8 bits; the file says what it had.
  if (source.bits == 8 && SampleBits(file) < 8) source.bits = SampleBits(file);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint16_t> heights;
  FileResult converted;
  int w = 0, h = 0;
  if (source.bits == 16) {
    const std::unique_ptr<stbi_us, StbFree> pixels(stbi_load_16_from_memory(bytes, length, &w, &h, &channels, 0));
    if (!pixels || w != width || h != height) return Damaged();
    converted = ToHeights(pixels.get(), count, channels, 1, heights, source.colour);
  } else {
    const std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(bytes, length, &w, &h, &channels, 0));
    if (!pixels || w != width || h != height) return Damaged();
    converted = ToHeights(pixels.get(), count, channels, options.scale, heights, source.colour);
  }
  if (!converted.ok) return converted;

  if (fits) {
    std::copy(heights.begin(), heights.end(), out.begin());
    return FileResult::success();
  }
  source.resized = true;
  if (!Resample(heights, width, height, out)) return FileResult::failure("The picture cannot be resampled.");
  return FileResult::success();
}

FileResult DecodeRaw(std::span<const std::uint8_t> file, const HeightImportOptions& options, HeightSamples& out,
                     HeightSource& source) {
  // A square of n x n heights, 2 n^2 bytes; terrain tools often use 2^k + 1 heights a side.
  long long side = 0;
  if (file.size() % 2 == 0) {
    const long long cells = static_cast<long long>(file.size() / 2);
    side = static_cast<long long>(std::sqrt(static_cast<double>(cells)));
    while (side * side > cells) --side;
    while ((side + 1) * (side + 1) <= cells) ++side;
    if (side * side != cells || side < 2) side = 0;
  }
  if (side > kMaxResizedSide) return TooLarge(side, side);
  if (side == 0)
    return FileResult::failure("The file is " + WithThousands(file.size()) + " bytes long; a .r16 height file of " +
                               SizeText(kHeightPictureSize, kHeightPictureSize) + " heights has " +
                               WithThousands(kRawHeightBytes) + " bytes.");
  const int n = static_cast<int>(side);
  if (n != kHeightPictureSize && !options.resize) return WrongSize(n, n, "heights");

  source.width = n;
  source.height = n;
  source.bits = 16;
  std::vector<std::uint16_t> heights(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < heights.size(); ++i)
    heights[i] = static_cast<std::uint16_t>(file[2 * i] | (file[2 * i + 1] << 8));
  if (n == kHeightPictureSize) {
    std::copy(heights.begin(), heights.end(), out.begin());
    return FileResult::success();
  }
  source.resized = true;
  if (!Resample(heights, n, n, out)) return FileResult::failure("The picture cannot be resampled.");
  return FileResult::success();
}

}  // namespace

FileResult DecodeHeightPicture(std::span<const std::uint8_t> file, HeightFormat format,
                               const HeightImportOptions& options, HeightSamples& out, HeightSource* source) {
  if (options.scale < 1 || options.scale > kMaxEightBitScale)
    return FileResult::failure("The scale must be 1 to " + std::to_string(kMaxEightBitScale) + ".");
  HeightSource read;
  HeightSamples samples{};
  const FileResult result =
      format == HeightFormat::Raw ? DecodeRaw(file, options, samples, read) : DecodePng(file, options, samples, read);
  if (!result.ok) return result;
  out = samples;
  if (source != nullptr) *source = read;
  return result;
}

}  // namespace tellurin
