// The one place stb_image_write's implementation is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO  // pictures reach the disk through the file layer only
#include <stb_image_write.h>
