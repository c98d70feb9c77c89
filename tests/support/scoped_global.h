#pragma once
// Installs a value into a global pointer for a scope and puts the old one back on exit,
// exceptions included:  test::ScopedGlobal<TVyrCommonEvent> events(DbCommonEvents, &mine);
namespace golvin::test {

template <class T>
class ScopedGlobal {
 public:
  ScopedGlobal(T*& slot, T* value) : slot_(slot), old_(slot) { slot_ = value; }
  ~ScopedGlobal() { slot_ = old_; }
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;

 private:
  T*& slot_;
  T* old_;
};

}  // namespace golvin::test
