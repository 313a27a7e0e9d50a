// Waiting for the user between screens.
#pragma once

#include "platform/input.h"
#include "platform/stream.h"

namespace horoscope {

// Asks for a key and waits for one, read without echo and without Enter on a terminal; the
// rest of a typed line stays for the next line read. Returns at once at end of input.
void PRESSAKEY(OutputStream& screen, Input& input);

}  // namespace horoscope
