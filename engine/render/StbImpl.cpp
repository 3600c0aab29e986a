// The one place the PNG encoder is compiled (decoding is libpng's, in engine/platform/Image.cpp).
// It only ever sees pixels the engine made.

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
