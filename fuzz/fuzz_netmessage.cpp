// A network message as the server and the players' games receive it from a
// stranger: any bytes at all. The decoder must answer every packet without
// a crash or an allocation beyond the packet's size, and whatever it
// accepts must encode back to the very same bytes (the layout has one
// spelling per message, so a message cannot mean two things).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "net/NetMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TNetDecoded decoded = DecodeNetMessage(data, size);
  if (!decoded.Ok()) {
    if (decoded.what.empty()) {
      std::fprintf(stderr, "a refused message without a reason\n");
      std::abort();
    }
    return 0;
  }
  const std::vector<std::uint8_t> again = EncodeNetMessage(decoded.message);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) {
    std::fprintf(stderr, "a %s message does not encode back to its bytes\n", NetKindName(decoded.kind));
    std::abort();
  }
  return 0;
}
