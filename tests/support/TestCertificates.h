/*
 * Builds three key and certificate pairs in memory: a self-signed root, a server certificate
 * signed by that root, and a self-signed outsider that does not chain to it. The constructor does
 * all the generation through one shared routine, so the accessors work at once; writing the root
 * to disk is a separate, optional step. The object owns the keys, the certificates and the written
 * file, and its destructor releases them.
 */
#pragma once
// A throw-away certificate authority and a server certificate for 127.0.0.1/localhost, made
// at test time with the OpenSSL API. The CA is written as PEM to a file that the code under
// test can be told to trust.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace engine::testing {

class TestCertificates {
public:
    TestCertificates() {
        caKey_ = NewKey();
        ca_ = NewCert(caKey_, "Tolvern Test CA", nullptr, nullptr, true);
        serverKey_ = NewKey();
        server_ = NewCert(serverKey_, "127.0.0.1", ca_, caKey_, false);
        // A certificate signed by nobody we trust, for the refusal case.
        strangerKey_ = NewKey();
        // Carries the same common name and alternative names as the server certificate, so a
        // client that trusts only the CA refuses it for its signer, not for a host mismatch.
        stranger_ = NewCert(strangerKey_, "127.0.0.1", nullptr, nullptr, false);
    }
    ~TestCertificates() {
        X509_free(ca_);
        X509_free(server_);
        X509_free(stranger_);
        EVP_PKEY_free(caKey_);
        EVP_PKEY_free(serverKey_);
        EVP_PKEY_free(strangerKey_);
        if (!caFile_.empty()) std::remove(caFile_.c_str());
    }
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    // The accessors lend their pointers: the destructor frees them, so a caller that needs one for
    // longer must take its own reference.
    X509* serverCert() const { return server_; }
    EVP_PKEY* serverKey() const { return serverKey_; }
    X509* strangerCert() const { return stranger_; }
    EVP_PKEY* strangerKey() const { return strangerKey_; }

    // Writes the CA certificate as PEM into `folder` and returns the file's path.
    std::string WriteCaFile(const std::string& folder) {
        caFile_ = folder + "/test-ca.pem";
        FILE* f = std::fopen(caFile_.c_str(), "wb");
        if (!f) throw std::runtime_error("cannot write CA file");
        PEM_write_X509(f, ca_);
        std::fclose(f);
        return caFile_;
    }

private:
    static EVP_PKEY* NewKey() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        if (!key) throw std::runtime_error("key generation failed");
        return key;
    }

    static void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (ext) {
            // The certificate stores a copy, appended at the end because of -1, so the local
            // extension still has to be freed.
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
    }

    static X509* NewCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, bool isCa) {
        // Shared by all instances, so numbers keep rising across fixtures: the first gets 1, 2 and
        // 3, the next starts at 4.
        static long serial = 1;
        X509* cert = X509_new();
        // X.509 versions count from zero, so 2 means v3, the version that allows extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
        // Starts an hour in the past, so a slightly slow clock still accepts it.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1,
                                   -1, 0);
        // Without an issuer the certificate names itself, so its subject must already be filled in
        // here.
        X509* signer = issuer ? issuer : cert;
        X509_set_issuer_name(cert, X509_get_subject_name(signer));
        if (isCa) {
            AddExt(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
            AddExt(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        } else {
            AddExt(cert, signer, NID_basic_constraints, "CA:FALSE");
            AddExt(cert, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
            AddExt(cert, signer, NID_ext_key_usage, "serverAuth");
        }
        // "hash" digests the certificate's own public key, which must therefore be set before
        // this.
        AddExt(cert, signer, NID_subject_key_identifier, "hash");
        // Signing comes last because the signature covers every field and extension above.
        X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
        return cert;
    }

    EVP_PKEY *caKey_ = nullptr, *serverKey_ = nullptr, *strangerKey_ = nullptr;
    X509 *ca_ = nullptr, *server_ = nullptr, *stranger_ = nullptr;
    std::string caFile_;
};

}  // namespace engine::testing
