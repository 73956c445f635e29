// The one place stb_image_write's implementation is compiled. Its PNG
// pictures are compressed by zlib, which at its quickest setting packs a view
// as small as stb_image_write's own compressor in two fifths of the time: a
// report of a thousand levels encodes three thousand pictures.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>

namespace {

unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int quality) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));  // stb_image_write frees it with free()
  if (out == nullptr) return nullptr;
  if (compress2(out, &size, data, static_cast<uLong>(length), std::clamp(quality, 1, 9)) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO  // pictures reach the disk through the file layer only
#include <stb_image_write.h>
