// stb's PNG reading (world textures, interface pictures) and writing (screenshots),
// compiled into the game rather than linked as a shared library that every start
// would load and bind before main().

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
