// A test CA made at run time with the openssl tool, and server certificates it signs.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "temp_dir.h"

namespace net_test {

class TestCertificates {
public:
    // The server certificate covers 127.0.0.1 and localhost; the stranger certificate, signed
    // by the same CA, covers only another name.
    explicit TestCertificates(const test_support::TempDir& dir) : dir_(dir) {
        const std::string d = dir.path().string();
        write("server.ext", "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
        write("stranger.ext", "subjectAltName=DNS:elsewhere.invalid\n");
        const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        ok_ = run("openssl req -x509" + key + " -days 2 -subj /CN=BlockgameTestCA -keyout " + d +
                  "/ca.key -out " + d + "/ca.pem") &&
              sign("server", "localhost") && sign("stranger", "elsewhere.invalid");
    }
    bool ok() const { return ok_; }
    std::string caFile() const { return dir_.file("ca.pem"); }
    std::string certFile(const std::string& name) const { return dir_.file(name + ".pem"); }
    std::string keyFile(const std::string& name) const { return dir_.file(name + ".key"); }

private:
    bool sign(const std::string& name, const std::string& commonName) {
        const std::string d = dir_.path().string();
        return run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj "
                   "/CN=" +
                   commonName + " -keyout " + d + "/" + name + ".key -out " + d + "/" + name +
                   ".csr") &&
               run("openssl x509 -req -days 2 -in " + d + "/" + name + ".csr -CA " + d +
                   "/ca.pem -CAkey " + d + "/ca.key -CAcreateserial -extfile " + d + "/" + name +
                   ".ext -out " + d + "/" + name + ".pem");
    }
    static bool run(const std::string& command) {
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_.file(name)) << text;
    }

    const test_support::TempDir& dir_;
    bool ok_ = false;
};

}  // namespace net_test
