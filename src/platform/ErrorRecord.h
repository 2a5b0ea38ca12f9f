#pragma once

#include <QString>
#include <exception>

// An error as the program reports it: a number, the routine or module that raised it, and
// the text shown to the user. Number 0 means "no error".
struct ErrorRecord {
    int number = 0;
    QString source;
    QString description;

    bool isSet() const { return number != 0; }
    friend bool operator==(const ErrorRecord&, const ErrorRecord&) = default;
};

// Thrown by routines whose errors interrupt their caller (a bad translation mode, an index
// outside the dictionary list).
class TonvikError : public std::exception {
public:
    explicit TonvikError(ErrorRecord record) : m_record(std::move(record)) {}
    const ErrorRecord& record() const { return m_record; }
    const char* what() const noexcept override { return "TonvikError"; }

private:
    ErrorRecord m_record;
};

// Numbers of the platform errors the program raises itself.
namespace ErrorNumbers {
constexpr int SubscriptOutOfRange = 9;
constexpr int PathFileAccess = 75;
} // namespace ErrorNumbers
