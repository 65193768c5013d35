// The registration's bridge to the host: the advertising identifier, and the four failure
// reports the host logs. Static calls into "com/pelvon/utility/BRXHelper"; a host without a
// method gives "" or does nothing.
#pragma once

#include <string>

// The registration's host calls (a name kept from elsewhere: docs/glossary.md).
class BRXUtils {
public:
    static constexpr const char* kClassPath = "com/pelvon/utility/BRXHelper";

    // Empty when the host has no advertising identifier.
    static std::string getAID();
    static void LogBRXParseJsonException(const std::string& text);
    static void LogBRXMissingAIDException(const std::string& text);
    static void LogBRXServerReturnFalseException(const std::string& text);
    static void LogBRXServerException(const std::string& text);

    BRXUtils() = delete;
};
