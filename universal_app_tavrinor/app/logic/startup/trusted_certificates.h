#pragma once

#include <QString>

// Certificate authorities trusted besides the system's (TAVRINOR_EXTRA_CA_FILE:
// a file of PEM certificates, for a backend with a private CA). Verification
// stays on for every connection.
namespace TrustedCertificates {
// Adds the certificates of `pemFile` to the default TLS configuration; an
// empty path does nothing. A file that cannot be read or holds no certificate
// throws StartupError.
void addExtraCaFile(const QString &pemFile);
}  // namespace TrustedCertificates
