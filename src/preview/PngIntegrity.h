#pragma once

// stb_image decodes a PNG without looking at its check values: a flipped bit
// in the image data gives other pixels, not an error. This walks the chunks
// first and checks what the format lets a reader check.

#include <cstdint>
#include <span>

namespace tellurin {

// True when every chunk up to IEND is whole with a matching CRC and the image
// data inflates to its end with a matching Adler-32. The signature is taken
// as already checked.
bool PngChecksHold(std::span<const std::uint8_t> file);

}  // namespace tellurin
