/*
 * Defines the pool's global, null at first, and hands out lines oldest first, throwing when none
 * is left.
 */
#include "game/vyr_message_pool.h"

#include <stdexcept>

namespace golvin {

TVyrMessagePool* MessagePool = nullptr;

std::string TVyrMessagePool::PopFront() {
  if (lines_.empty()) throw std::out_of_range("message pool is empty");
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

}  // namespace golvin
