#pragma once

// XXH3 from its header, inlined: no library to link or to ship with a
// program, but built for the processor the build targets at its plainest.
#define XXH_INLINE_ALL
#include <xxhash.h>
