/*
 * Loads a PEM file of extra certificate authorities and adds them to Qt's process-wide default TLS
 * configuration, failing start-up with a readable StartupError when the file cannot be opened or
 * holds no certificate.
 */
#include "universal_app_tavrinor/app/logic/startup/trusted_certificates.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

#include "shared/log.h"
#include "universal_app_tavrinor/app/logic/startup/startup_error.h"

namespace TrustedCertificates {

void addExtraCaFile(const QString &pemFile) {
    if (pemFile.isEmpty()) return;
    QFile file(pemFile);
    if (!file.open(QIODevice::ReadOnly))
        throw StartupError("The extra CA file cannot be read: " + pemFile.toStdString() + " (" +
                           file.errorString().toStdString() + ")");
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certificates.isEmpty())
        throw StartupError("The extra CA file holds no PEM certificate: " + pemFile.toStdString());
    // Copies the default, appends the certificates and stores the copy back; only sockets created
    // from the default afterwards see them, so this must run before connections are made.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    Log::i(QStringLiteral("Trusting %1 extra CA certificate(s) from %2").arg(certificates.size()).arg(pemFile),
           QStringLiteral("bootstrap"));
}

}  // namespace TrustedCertificates
