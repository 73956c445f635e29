#include "preview/RasterFile.h"

#include <stb_image_write.h>

#include "level/SafeFile.h"

namespace tellurin {

namespace {

// stb_image_write hands the encoded picture over in pieces.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// No row filter and the quickest compression: the views' flat areas pack
// well anyway (a fifth larger than the smallest a slow setting makes) in
// under half the time, which a report of a thousand levels notices. The
// settings are stb_image_write's globals: set once, before any picture, since
// a report encodes pictures on several threads at once.
constexpr int kNoFilter = 0;
constexpr int kQuickest = 1;

int EncodePng(std::vector<std::uint8_t>& out, int side, const std::uint8_t* pixels, int rowBytes) {
  static const bool configured = [] {
    stbi_write_force_png_filter = kNoFilter;
    stbi_write_png_compression_level = kQuickest;
    return true;
  }();
  (void)configured;
  return stbi_write_png_to_func(Append, &out, side, side, 3, pixels, rowBytes);
}

}  // namespace

std::vector<std::uint8_t> EncodeRasterImage(const Raster& raster, ImageFormat format) {
  std::vector<std::uint8_t> out;
  const void* pixels = raster.bytes().data();
  constexpr int kChannels = 3;
  const int written =
      format == ImageFormat::Png
          ? EncodePng(out, raster.side(), static_cast<const std::uint8_t*>(pixels), static_cast<int>(raster.rowBytes()))
          : stbi_write_bmp_to_func(Append, &out, raster.side(), raster.side(), kChannels, pixels);
  if (written == 0) out.clear();
  return out;
}

std::vector<std::uint8_t> EncodeHalfSizePng(const Raster& raster) {
  const int kHalf = raster.side() / 2;
  constexpr int kChannels = 3;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kHalf * kHalf * kChannels));
  const auto source = raster.bytes();
  std::size_t at = 0;
  for (int y = 0; y < kHalf; ++y) {
    for (int x = 0; x < kHalf; ++x) {
      const std::size_t top =
          static_cast<std::size_t>(2 * y) * raster.rowBytes() + static_cast<std::size_t>(2 * x * kChannels);
      const std::size_t bottom = top + raster.rowBytes();
      for (std::size_t c = 0; c < kChannels; ++c) {
        const int sum =
            source[top + c] + source[top + kChannels + c] + source[bottom + c] + source[bottom + kChannels + c];
        pixels[at++] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  std::vector<std::uint8_t> out;
  if (EncodePng(out, kHalf, pixels.data(), kHalf * kChannels) == 0) out.clear();
  return out;
}

FileResult WriteRasterImage(const Raster& raster, const std::string& path, ImageFormat format) {
  const std::vector<std::uint8_t> encoded = EncodeRasterImage(raster, format);
  if (encoded.empty()) return FileResult::failure("The picture cannot be encoded.");
  // A file of its own in its folder entry: never written through a link into another file.
  return ReplaceFolderEntry(path, encoded);
}

}  // namespace tellurin
