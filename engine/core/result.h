// A result type for I/O: either a value or an error message that callers must look at.
#pragma once
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Error {
  std::string message;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : data(std::move(value)) {}
  Result(Error error) : data(std::move(error)) {}
  bool ok() const { return data.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(data); }
  const T& value() const { return std::get<0>(data); }
  const std::string& error() const { return std::get<1>(data).message; }

 private:
  std::variant<T, Error> data;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : failed(true), message(std::move(error.message)) {}
  bool ok() const { return !failed; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return message; }

 private:
  bool failed = false;
  std::string message;
};

}  // namespace engine
