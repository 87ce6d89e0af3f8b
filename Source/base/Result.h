#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace orlavo {

// Why an operation failed, in words the user can be shown ("Cannot write file "x". No
// space left on device").
struct Error {
  QString message;
};

// The value of an operation that can fail, or why it failed. The caller decides what a
// failure means: show it, log it, or go on with a default. Used for everything that
// touches files, so that no failure travels as an exception through Qt's event loop.
template <class T> class [[nodiscard]] Result {
public:
  Result(T value) : m_state(std::move(value)) {}
  Result(Error error) : m_state(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(m_state); }
  explicit operator bool() const { return ok(); }
  const T &value() const & { return std::get<T>(m_state); }
  T &value() & { return std::get<T>(m_state); }
  T &&value() && { return std::get<T>(std::move(m_state)); }
  T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }
  const QString &errorMessage() const { return std::get<Error>(m_state).message; }
  const Error &error() const { return std::get<Error>(m_state); }

private:
  std::variant<T, Error> m_state;
};

// The outcome of an operation that gives no value: success, or why it failed.
class [[nodiscard]] Status {
public:
  Status() = default;
  Status(Error error) : m_error(std::move(error)) {}

  bool ok() const { return !m_error.has_value(); }
  explicit operator bool() const { return ok(); }
  const QString &errorMessage() const { return m_error->message; }
  const Error &error() const { return *m_error; }

private:
  std::optional<Error> m_error;
};

} // namespace orlavo
