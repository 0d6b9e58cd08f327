// A library that loads, but has no entry point.
#include "Plugin.h"

namespace Tessaro::Testing {

const ThisLibrary<LibraryScript> kLibrary;

} // namespace Tessaro::Testing
