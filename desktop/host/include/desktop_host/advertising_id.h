// The desktop host's advertising identifier: a random identifier made on the first start and
// kept in "advertising_id" in the data directory, so that every run of one installation gives
// the same one (a phone's host gives its device's). Answers the registration helper's and the
// utility's "getAdvertisingID" for as long as this object lives.
#pragma once

#include <filesystem>
#include <string>

namespace desktop_host {

class AdvertisingId {
public:
    explicit AdvertisingId(const std::filesystem::path& dataDir);
    ~AdvertisingId();
    AdvertisingId(const AdvertisingId&) = delete;
    AdvertisingId& operator=(const AdvertisingId&) = delete;

    const std::string& id() const { return id_; }
    const std::filesystem::path& file() const { return file_; }

    // Whether `text` has the identifier's form: 36 characters, lower-case hexadecimal digits in
    // groups of 8-4-4-4-12 joined by "-".
    static bool isWellFormed(const std::string& text);

private:
    std::filesystem::path file_;
    std::string id_;
};

}  // namespace desktop_host
