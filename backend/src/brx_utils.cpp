/*
 * Passes the registration's calls on to HostBridge by method name and class path. The names are
 * plain strings that the compiler cannot check, so a method must be renamed here and on the host
 * together.
 */
#include "backend/brx_utils.h"

#include "host/host_bridge.h"

std::string BRXUtils::getAID() {
    return HostBridge::jniCommonStringCall("getAdvertisingID", kClassPath);
}

void BRXUtils::LogBRXParseJsonException(const std::string& text) {
    HostBridge::jniCommonVoidCall("LogBRXParseJsonException", kClassPath, text);
}

void BRXUtils::LogBRXMissingAIDException(const std::string& text) {
    HostBridge::jniCommonVoidCall("LogBRXMissingAIDException", kClassPath, text);
}

void BRXUtils::LogBRXServerReturnFalseException(const std::string& text) {
    HostBridge::jniCommonVoidCall("LogBRXServerReturnFalseException", kClassPath, text);
}

void BRXUtils::LogBRXServerException(const std::string& text) {
    HostBridge::jniCommonVoidCall("LogBRXServerException", kClassPath, text);
}
