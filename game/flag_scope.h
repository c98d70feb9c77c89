#pragma once
// Sets a flag for a scope and clears it when the scope ends, exceptions included: the guards
// against running a step inside itself.
namespace golvin {

class TFlagScope {
 public:
  explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~TFlagScope() { flag_ = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace golvin
