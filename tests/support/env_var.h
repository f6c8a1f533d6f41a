// TEnv: an environment variable set (or removed) for the scope of a test, then restored.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class TEnv {
 public:
  // Sets `name` to `value`, or removes it when `value` is nullopt; the destructor puts back what was
  // there before (also its absence).
  TEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    Put(value);
  }
  ~TEnv() { Put(old_); }
  TEnv(const TEnv&) = delete;
  TEnv& operator=(const TEnv&) = delete;

 private:
  void Put(const std::optional<std::string>& value) const {
    if (value)
      setenv(name_.c_str(), value->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace testsupport
