// TLS stays verified: a loopback https server with a self-signed certificate is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

#include "engine/log.h"
#include "engine/net/http_client.h"
#include "tests/engine/loopback_server.h"

namespace {

// A throw-away key and a certificate for 127.0.0.1 that no authority signed.
struct SelfSigned {
  // P-256 keeps key generation quick, and a fresh key per run means none has to be stored with the
  // tests.
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();

  SelfSigned() {
    // X.509 numbers its versions from zero, so 2 stands for version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject and the signature below uses the certificate's own key, which makes it
    // self-signed. Signing comes last because it covers the fields set above.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
  }
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

TEST(HttpTls, ASelfSignedCertificateIsRefused) {
  engine::setVerbose(false);
  SelfSigned identity;
  ASSERT_NE(identity.key, nullptr);
  testing_net::LoopbackServer net(
      std::make_unique<httplib::SSLServer>(identity.cert, identity.key));
  ASSERT_TRUE(net.server.is_valid());
  net.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("hello", "text/plain");
  });
  ASSERT_TRUE(net.start());

  engine::HttpClient client;
  engine::HttpResponse seen;
  bool called = false;
  client.get(net.url("/hello", "https"), {}, [&](engine::HttpResponse&& r) {
    seen = std::move(r);
    called = true;
  });
  // At most 5000 rounds of at least a millisecond each, so a client that does not finish fails the
  // assertion on `called` instead of hanging the run.
  for (int i = 0; i < 5000 && client.pending(); ++i) {
    client.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(called);
  EXPECT_EQ(seen.status, 0);
  EXPECT_THAT(seen.error, testing::HasSubstr("certificate"));
  EXPECT_TRUE(seen.body.empty());
  // The server counts a hit before routing, so zero shows that no request was handled after the
  // handshake.
  EXPECT_EQ(net.hits, 0);
}

}  // namespace
