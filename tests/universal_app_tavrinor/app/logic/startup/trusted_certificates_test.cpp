/*
 * Checks that addExtraCaFile adds a PEM file's certificates to the process-wide default SSL
 * configuration without dropping the CAs already there, and keeps peer verification on
 * AutoVerifyPeer. It also checks that an empty path is ignored, while a missing file or a file
 * with no PEM certificate throws StartupError.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include "tests/fixtures/fake_backend/test_certificates.h"
#include "universal_app_tavrinor/app/logic/startup/startup_error.h"
#include "universal_app_tavrinor/app/logic/startup/trusted_certificates.h"

namespace {

// Writes `content` to `name` inside the temporary directory and returns the full path, so a test
// can hand the file straight to addExtraCaFile.
QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &content) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// Returns the StartupError message, or "no error" when nothing is thrown, so a missing throw fails
// the `find` check instead of passing unnoticed.
std::string failureOf(const QString &path) {
    try {
        TrustedCertificates::addExtraCaFile(path);
    } catch (const StartupError &e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(TrustedCertificates, AFileOfPemCertificatesIsTrustedBesidesTheSystemOnes) {
    QTemporaryDir dir;
    const fake::TlsIdentity &identity = fake::TestCertificates::untrusted();
    const qsizetype before = QSslConfiguration::defaultConfiguration().caCertificates().size();
    // Without this precondition, `contains` below would pass even if nothing had been added.
    ASSERT_FALSE(QSslConfiguration::defaultConfiguration().caCertificates().contains(identity.ca));

    TrustedCertificates::addExtraCaFile(write(dir, QStringLiteral("extra.pem"), identity.ca.toPem()));
    const auto trusted = QSslConfiguration::defaultConfiguration().caCertificates();
    EXPECT_TRUE(trusted.contains(identity.ca));
    EXPECT_EQ(trusted.size(), before + 1);
    EXPECT_EQ(QSslConfiguration::defaultConfiguration().peerVerifyMode(), QSslSocket::AutoVerifyPeer);
}

TEST(TrustedCertificates, AnUnreadableFileOrOneWithoutCertificatesStopsTheStart) {
    QTemporaryDir dir;
    // An empty path means no extra file was given, so the start goes on without an error.
    EXPECT_NO_THROW(TrustedCertificates::addExtraCaFile(QString()));
    const QString missing = dir.filePath(QStringLiteral("missing.pem"));
    // The message must name the unreadable path so the user can see which file failed.
    EXPECT_NE(failureOf(missing).find("cannot be read: " + missing.toStdString()), std::string::npos);
    const QString empty = write(dir, QStringLiteral("empty.pem"), "not a certificate\n");
    EXPECT_NE(failureOf(empty).find("holds no PEM certificate"), std::string::npos);
}
