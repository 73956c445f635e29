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

}  // namespace

std::vector<std::uint8_t> EncodeRasterImage(const Raster& raster, ImageFormat format) {
  std::vector<std::uint8_t> out;
  const void* pixels = raster.bytes().data();
  constexpr int kChannels = 3;
  const int written =
      format == ImageFormat::Png
          ? stbi_write_png_to_func(Append, &out, Raster::kSize, Raster::kSize, kChannels, pixels,
                                   static_cast<int>(Raster::kRowBytes))
          : stbi_write_bmp_to_func(Append, &out, Raster::kSize, Raster::kSize, kChannels, pixels);
  if (written == 0) out.clear();
  return out;
}

FileResult WriteRasterImage(const Raster& raster, const std::string& path, ImageFormat format) {
  const std::vector<std::uint8_t> encoded = EncodeRasterImage(raster, format);
  if (encoded.empty()) return FileResult::failure("The picture cannot be encoded.");
  // A picture is the new bytes only: nothing of an older, longer file stays.
  return WriteFileSafely(path, encoded, OldTail::Drop);
}

}  // namespace tellurin
