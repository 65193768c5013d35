// TLS verification: a loopback HTTPS server whose certificate comes from a CA made for the test.
#include <gtest/gtest.h>

#include <optional>

#include "engine/http.h"
#include "loopback_server.h"
#include "main_loop.h"
#include "temp_dir.h"
#include "test_certificates.h"

namespace {

using test_support::LoopbackServer;
using test_support::pumpUntil;

class HttpTls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(certificates.ok()) << "openssl could not make the test CA";
    }

    // Starts an HTTPS server with the named certificate and fetches "/hello" from it.
    engine::HttpResponse fetch(const std::string& certName, const std::string& caFile,
                               const std::string& host = "127.0.0.1") {
        LoopbackServer server(certificates.certFile(certName), certificates.keyFile(certName));
        server.handle("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello over tls", "text/plain");
        });
        EXPECT_TRUE(server.start());
        engine::HttpClient client;
        client.setCaFile(caFile);
        std::optional<engine::HttpResponse> answer;
        engine::HttpRequest request;
        request.url = server.url("https", host) + "hello";
        request.callback = [&](const engine::HttpResponse& r) { answer = r; };
        client.send(std::move(request));
        EXPECT_TRUE(pumpUntil([&] { return answer.has_value(); }));
        return answer.value_or(engine::HttpResponse{});
    }

    test_support::TempDir dir;
    net_test::TestCertificates certificates{dir};
};

TEST_F(HttpTls, ServerIsReachedWhenItsCaIsGiven) {
    const auto byAddress = fetch("server", certificates.caFile());
    EXPECT_TRUE(byAddress.succeeded) << byAddress.errorText;
    EXPECT_EQ(byAddress.body, "hello over tls");
    const auto byName = fetch("server", certificates.caFile(), "localhost");
    EXPECT_TRUE(byName.succeeded) << byName.errorText;
}

TEST_F(HttpTls, ServerIsRefusedWithoutItsCa) {
    const auto answer = fetch("server", "");  // the system's store does not know the test CA
    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.statusCode, 0);
    EXPECT_EQ(answer.body, "");
    EXPECT_FALSE(answer.errorText.empty());
}

TEST_F(HttpTls, CertificateForAnotherHostIsRefused) {
    const auto answer = fetch("stranger", certificates.caFile());
    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.body, "");
}

}  // namespace
