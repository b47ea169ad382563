// The random source is header-only; this unit keeps the library's file list uniform.
#include "common/core/random.h"
