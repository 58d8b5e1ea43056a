// Result<T>: a value, or the short reason for the user why there is none. The one shape every
// layer uses for an operation whose failure is told rather than thrown; its accessors are those
// of std::expected<T, QString> (has_value(), value(), error(), value_or()).
#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace brantolo {

template <typename T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts to its success
    static Result failure(QString reason) {
        Result result;
        result.reason_ = std::move(reason);
        return result;
    }

    bool has_value() const { return value_.has_value(); }
    explicit operator bool() const { return has_value(); }

    // The value; throws std::bad_optional_access on a failure.
    const T& value() const& { return value_.value(); }
    T& value() & { return value_.value(); }
    T&& value() && { return std::move(value_).value(); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    T value_or(T fallback) const { return value_.value_or(std::move(fallback)); }

    // Why there is no value; empty on a success.
    const QString& error() const { return reason_; }

private:
    Result() = default;

    std::optional<T> value_;
    QString reason_;
};

// An operation that gives nothing but its success, or the reason for the user why it failed.
template <>
class Result<void> {
public:
    Result() = default;  // a success
    static Result success() { return Result(); }
    static Result failure(QString reason) {
        Result result;
        result.failed_ = true;
        result.reason_ = std::move(reason);
        return result;
    }

    bool has_value() const { return !failed_; }
    explicit operator bool() const { return has_value(); }
    // Why it failed; empty on a success.
    const QString& error() const { return reason_; }

private:
    bool failed_ = false;
    QString reason_;
};

}  // namespace brantolo
