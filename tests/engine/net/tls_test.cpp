// Certificates are checked: a TLS server whose certificate no trusted authority signed is refused,
// and nothing is exchanged with it.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>

#include "engine/net/WebRequest.h"
#include "tests/support/SandboxFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using engine::WebRequest;
using engine::WebRequestResult;

// Writes a self-signed certificate for 127.0.0.1 and its key; false when OpenSSL cannot.
bool WriteSelfSignedCertificate(const std::filesystem::path& certificate, const std::filesystem::path& key) {
  // The OpenSSL free functions act as deleters, so the early returns below release whatever was
  // created.
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(EVP_EC_gen("P-256"), EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> x509(X509_new(), X509_free);
  if (!pkey || !x509) return false;
  // The field counts from zero, so 2 means an X.509 version 3 certificate.
  X509_set_version(x509.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), 1);
  // Offsets are in seconds from now: valid at once and for one hour.
  X509_gmtime_adj(X509_getm_notBefore(x509.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(x509.get()), 3600);
  X509_set_pubkey(x509.get(), pkey.get());
  // Points into the certificate, which keeps ownership; adding the entry changes the subject in
  // place, and the name must not be freed here.
  X509_NAME* name = X509_get_subject_name(x509.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                             0);
  // The issuer equals the subject and the key below is the certificate's own, which is what makes
  // it self-signed.
  X509_set_issuer_name(x509.get(), name);
  // Signing comes last because the signature covers the fields set above.
  if (X509_sign(x509.get(), pkey.get(), EVP_sha256()) == 0) return false;
  std::unique_ptr<FILE, decltype(&std::fclose)> certificateFile(std::fopen(certificate.c_str(), "w"), std::fclose);
  std::unique_ptr<FILE, decltype(&std::fclose)> keyFile(std::fopen(key.c_str(), "w"), std::fclose);
  return certificateFile && keyFile && PEM_write_X509(certificateFile.get(), x509.get()) == 1 &&
         PEM_write_PrivateKey(keyFile.get(), pkey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
}

TEST(Tls, ServerWithAnUntrustedCertificateIsRefused) {
  testing_support::TemporaryFolder folder;
  ASSERT_TRUE(WriteSelfSignedCertificate(folder / "server.pem", folder / "server.key"));
  sandbox::Sandbox server;
  ASSERT_TRUE(server.StartTls(folder / "server.pem", folder / "server.key"));
  // The path really is served, so a client that skipped the check would succeed and fail this
  // test.
  server.ServeBytes("/hello", "hello", "text/plain");
  ASSERT_EQ(server.BaseUrl().rfind("https://", 0), 0u);

  WebRequest request = WebRequest::Get(server.BaseUrl() + "/hello");
  request.SendWebRequest();
  ASSERT_TRUE(testing_support::RunToCompletion(request));
  EXPECT_EQ(request.result(), WebRequestResult::ConnectionError);
  // Compares only the start of the message, leaving what follows open.
  EXPECT_EQ(request.error().rfind("Cannot verify the server's certificate", 0), 0u) << request.error();
  EXPECT_EQ(request.downloadHandler()->text(), "");
  // The refusal falls in the TLS handshake, before any HTTP request is sent, so the server has
  // none to count.
  EXPECT_EQ(server.RequestCount(), 0u);
}

}  // namespace
