#pragma once
#include <stdexcept>
#include <string>

namespace hr {

// A content mistake in a scene or template document; the message names file, object path and field.
class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace hr
