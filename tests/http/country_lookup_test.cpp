// The country lookup against a loopback geolocation service.
#include "tracking/country_lookup.h"

#include <gtest/gtest.h>

#include "fresh_process.h"
#include "log_capture.h"
#include "loopback_server.h"
#include "main_loop.h"
#include "tracking/tracking_manager.h"

namespace {

using test_support::LoopbackServer;
using test_support::pumpUntil;

// Keeps the user properties that reach it.
class PropertyRecorder : public TrackingService {
public:
    // SetUp hands the recorder over to the manager, so the test reads the properties through this
    // vector, which the fixture owns.
    explicit PropertyRecorder(std::vector<std::pair<std::string, std::string>>& out) : out_(out) {}
    void LogEvent(std::string) override {}
    void LogEventWithParameters(std::string, engine::ValueMap) override {}
    void SetUserProperty(std::string name, std::string value) override {
        out_.emplace_back(std::move(name), std::move(value));
    }
    TrackingServiceId GetTrackingServiceId() override { return TrackingServiceId::Firebase; }

private:
    std::vector<std::pair<std::string, std::string>>& out_;
};

// One answer from the service, and the country that must end up stored because of it.
struct LookupCase {
    const char* name;
    int status;
    std::string body;
    const char* stored;  // nullptr: nothing stored
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name;
}

class CountryLookup : public ::testing::TestWithParam<LookupCase> {
protected:
    void SetUp() override {
        manager.AddTrackingService(std::make_unique<PropertyRecorder>(properties));
    }
    // The override is not part of the fixture and would outlive it; an empty address clears it for
    // the next test.
    void TearDown() override { tracking::setCountryLookupBaseUrlOverride(""); }

    // Declared first, so it is set up before the manager is built and torn down after the manager
    // is gone.
    test_support::FreshProcess fresh;
    TrackingManager manager;
    std::vector<std::pair<std::string, std::string>> properties;
};

TEST_P(CountryLookup, StoresOnlyACountryFromA200Answer) {
    const LookupCase& c = GetParam();
    LoopbackServer server;
    server.handle("/json", [&c](const httplib::Request&, httplib::Response& res) {
        res.status = c.status;
        res.set_content(c.body, "application/json");
    });
    ASSERT_TRUE(server.start());
    // A fatal check, because without the override the request would not go to the loopback server.
    ASSERT_TRUE(tracking::setCountryLookupBaseUrlOverride(server.url()));

    // Capturing starts before the request, so a quick refusal cannot be logged unseen and leave
    // the wait below without an end condition.
    test_support::LogCapture log;
    // The lookup only delivers the country; the store entry and the "Country" property checked
    // below both follow from handing it to the manager.
    tracking::requestCountry(
        [this](const std::string& country) { manager.onCountryFound(country); });
    // Done when the country is stored, or when the answer was turned down (with a log line).
    ASSERT_TRUE(pumpUntil([&] {
        return !engine::store().getString("ip_api_my_country").empty() ||
               log.contains("country lookup:") || log.contains("GET_COUNTRY");
    }));

    // Exactly one request: a refused answer must not have led to a second try by now.
    ASSERT_EQ(server.count(), 1u);
    const auto seen = server.seen().front();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.path, "/json");
    EXPECT_EQ(seen.header("Content-Type"), "application/json; charset=utf-8");
    if (c.stored) {
        EXPECT_EQ(engine::store().getString("ip_api_my_country"), c.stored);
        ASSERT_EQ(properties.size(), 1u);
        EXPECT_EQ(properties[0].first, "Country");
        EXPECT_EQ(properties[0].second, c.stored);
    } else {
        // Asks whether the key exists, so an empty string stored under it would fail too.
        EXPECT_FALSE(engine::store().has("ip_api_my_country"));
        EXPECT_TRUE(properties.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CountryLookup,
    ::testing::Values(
        LookupCase{"Found", 200, R"({"status":"success","country":"Viet Nam","city":"Hue"})",
                   "Viet Nam"},
        LookupCase{"NonAscii", 200, R"({"country":"C\u00f4te d'Ivoire"})", "C\xC3\xB4te d'Ivoire"},
        LookupCase{"NoCountry", 200, R"({"status":"fail","countryCode":"VN"})", nullptr},
        LookupCase{"CountryNotString", 200, R"({"country":42})", nullptr},
        LookupCase{"OtherStatus", 403, R"({"country":"Viet Nam"})", nullptr},
        LookupCase{"NotJson", 200, "<html>busy</html>", nullptr},
        LookupCase{"RootNotObject", 200, R"(["country","Viet Nam"])", nullptr},
        // A whole body cap of nesting: parsed without recursion, so turned down, not a crash.
        LookupCase{"NestedToTheBodyCap", 200,
                   std::string(engine::HttpClient::kDefaultMaxBodyBytes, '['), nullptr},
        LookupCase{"NestedAndClosed", 200,
                   std::string(engine::HttpClient::kDefaultMaxBodyBytes / 2, '[') +
                       std::string(engine::HttpClient::kDefaultMaxBodyBytes / 2, ']'),
                   nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CountryLookupOverride, RefusesAddressesOffThisMachine) {
    EXPECT_FALSE(tracking::setCountryLookupBaseUrlOverride("http://geo.example.invalid/"));
    // Accepting the address sends nothing, so no server has to listen on that port. The empty
    // address afterwards clears it again, or later lookups would still be pointed there.
    EXPECT_TRUE(tracking::setCountryLookupBaseUrlOverride("http://127.0.0.1:1/"));
    EXPECT_TRUE(tracking::setCountryLookupBaseUrlOverride(""));
}

}  // namespace
