#pragma once
// The error both JSON readers raise for text they cannot read, and the bounds they apply to it.

#include <cstddef>
#include <stdexcept>

namespace engine {

// Malformed or over-large JSON text, a top-level value of the wrong kind, or (typed reader only) a
// member whose JSON kind does not fit its field. The message names the place and the reason.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Replies are outside input: texts above these bounds are refused before they are parsed.
struct JsonLimits {
  std::size_t maxBytes = std::size_t{16} << 20;
  int maxDepth = 64;
};

}  // namespace engine
