#pragma once

// XXH3 from the system's library, whose functions pick the widest vector
// instructions the processor has when they are first called: several times
// the speed of the plainest build on a large file, and the same hash.
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>
#include <xxh_x86dispatch.h>
