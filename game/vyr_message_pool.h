#pragma once
// The queue of lines that rules write for the message window: level-ups and learned skills on the
// field, the victory report and action lines in battle. The consumers own the paging.
#include <deque>
#include <string>

namespace golvin {

class TVyrMessagePool {
 public:
  int Count() const { return static_cast<int>(lines_.size()); }
  void Clear() { lines_.clear(); }
  void Add(const std::string& line) { lines_.push_back(line); }
  // Takes the front line away. Callers test Count first; an empty pool is a programming error.
  std::string PopFront();

 private:
  std::deque<std::string> lines_;
};

// Created by the main form; rules that write to it skip the write while it is absent.
extern TVyrMessagePool* MessagePool;

}  // namespace golvin
