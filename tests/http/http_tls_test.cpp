// TLS verification: a loopback HTTPS server whose certificate comes from a CA made for the test.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/http.h"
#include "file_bytes.h"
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
                               const std::string& host = "127.0.0.1",
                               std::shared_ptr<const std::string> caBundle = nullptr) {
        LoopbackServer server(certificates.certFile(certName), certificates.keyFile(certName));
        server.handle("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello over tls", "text/plain");
        });
        EXPECT_TRUE(server.start());
        engine::HttpClient client;
        client.setCaFile(caFile);
        client.setCaBundle(std::move(caBundle));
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

// What a phone does: the CA certificates held in memory, no file. The right CA is trusted; the
// bundle of another CA is not, and neither is a file of that other CA named instead.
TEST_F(HttpTls, ACaBundleInMemoryVerifiesTheServerAndAnotherCaIsRefused) {
    auto pem = [](const std::string& file) {
        return std::make_shared<const std::string>(test_support::readBytes(file));
    };
    const auto trusted = fetch("server", "", "localhost", pem(certificates.caFile()));
    EXPECT_TRUE(trusted.succeeded) << trusted.errorText;
    EXPECT_EQ(trusted.body, "hello over tls");

    test_support::TempDir otherDir;
    net_test::TestCertificates other{otherDir};
    ASSERT_TRUE(other.ok());
    const auto refused = fetch("server", "", "127.0.0.1", pem(other.caFile()));
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.body, "");
    EXPECT_FALSE(refused.errorText.empty());
    // A file set wins over the bundle in memory.
    const auto byFile = fetch("server", other.caFile(), "127.0.0.1", pem(certificates.caFile()));
    EXPECT_FALSE(byFile.succeeded);
}

TEST_F(HttpTls, CertificateForAnotherHostIsRefused) {
    const auto answer = fetch("stranger", certificates.caFile());
    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.body, "");
}

}  // namespace
