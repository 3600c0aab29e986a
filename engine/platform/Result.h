#pragma once
// The outcome of an operation on outside data or the file system: a value, or a readable error text.
// Failures of the player's world come back as values; only misuse (reading the value of a failure)
// throws.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

struct Error {
  std::string message;
};

inline Error Fail(std::string message) { return Error{std::move(message)}; }

template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Error error) : error_(std::move(error.message)) {}

  bool ok() const noexcept { return value_.has_value(); }
  explicit operator bool() const noexcept { return ok(); }
  // The failure's text; empty on success.
  const std::string& error() const noexcept { return error_; }

  T& value() & { return Checked(); }
  const T& value() const& { return const_cast<Result*>(this)->Checked(); }
  T&& value() && { return std::move(Checked()); }
  T& operator*() & { return Checked(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &Checked(); }
  const T* operator->() const { return &value(); }

 private:
  T& Checked() {
    if (!value_) throw std::logic_error("value of a failed result: " + error_);
    return *value_;
  }
  std::optional<T> value_;
  std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : ok_(false), error_(std::move(error.message)) {}

  bool ok() const noexcept { return ok_; }
  explicit operator bool() const noexcept { return ok_; }
  const std::string& error() const noexcept { return error_; }

 private:
  bool ok_ = true;
  std::string error_;
};

}  // namespace engine
