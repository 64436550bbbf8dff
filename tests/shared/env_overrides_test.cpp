#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "shared/build_config.h"
#include "support/test_support.h"

// The environment overrides of the build settings exist only where wanted: a
// probe over the real sources is configured and built twice, once as a
// Release build and once as a development build, and run under the same
// TAVRINOR_* environment.
namespace {

const QString kProbeSource = QStringLiteral(TAVRINOR_PROJECT_SOURCE_DIR "/tests/shared/env_overrides_probe");

// Runs a program to its end (real processes: cmake, the compiler, the probe).
QString run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = {}) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty()) process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(240'000);
    const QString output = QString::fromUtf8(process.readAll());
    if (!finished) process.kill();
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << " " << arguments.join(QLatin1Char(' ')).toStdString() << "\n"
        << output.toStdString();
    return output;
}

// Configures and builds the probe as `buildType`, runs it with overrides for
// every kind of setting in its environment, and returns its name=value lines.
QMap<QString, QString> probe(const QString &buildType) {
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString build = dir.filePath(QStringLiteral("build"));
    QStringList configure = {QStringLiteral("-S"),
                             kProbeSource,
                             QStringLiteral("-B"),
                             build,
                             QStringLiteral("-G"),
                             QStringLiteral("Ninja"),
                             QStringLiteral("-DCMAKE_BUILD_TYPE=") + buildType,
                             QStringLiteral("-DTAVRINOR_SOURCE_DIR=" TAVRINOR_PROJECT_SOURCE_DIR),
                             QStringLiteral("-DCMAKE_CXX_COMPILER=" TAVRINOR_CXX_COMPILER),
                             QStringLiteral("-DCMAKE_MAKE_PROGRAM=" TAVRINOR_MAKE_PROGRAM)};
    if (!QStringLiteral(TAVRINOR_CXX_COMPILER_LAUNCHER).isEmpty())
        configure << QStringLiteral("-DCMAKE_CXX_COMPILER_LAUNCHER=" TAVRINOR_CXX_COMPILER_LAUNCHER);
    run(QStringLiteral(TAVRINOR_CMAKE_COMMAND), configure);
    run(QStringLiteral(TAVRINOR_CMAKE_COMMAND), {QStringLiteral("--build"), build});

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TAVRINOR_API_HOST_PRIMARY"), QStringLiteral("127.0.0.1:9"));
    environment.insert(QStringLiteral("TAVRINOR_FLAVOR"), QStringLiteral("develop"));
    environment.insert(QStringLiteral("TAVRINOR_DEV_PANEL_DIGEST"), QStringLiteral("0123abcd"));
    environment.insert(QStringLiteral("TAVRINOR_TIME_SCALE"), QStringLiteral("0.25"));
    const QString output = run(build + QStringLiteral("/env_overrides_probe"), {}, environment);
    QMap<QString, QString> values;
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0) values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

}  // namespace

TEST(EnvironmentOverrides, AReleaseBuildIgnoresThemAndADevelopmentBuildHonoursThem) {
    const auto release = probe(QStringLiteral("Release"));
    EXPECT_EQ(release.value(QStringLiteral("overrides")), QStringLiteral("off"));
    EXPECT_NE(release.value(QStringLiteral("apiHostPrimary")), QStringLiteral("127.0.0.1:9"));
    EXPECT_EQ(release.value(QStringLiteral("apiHostPrimary")), release.value(QStringLiteral("apiHostPrimaryDefault")));
    EXPECT_EQ(release.value(QStringLiteral("flavor")), QStringLiteral("production"));
    EXPECT_EQ(release.value(QStringLiteral("devPanelDigest")), QString());
    EXPECT_EQ(release.value(QStringLiteral("timeScale")), QStringLiteral("1"));

    const auto development = probe(QStringLiteral("Debug"));
    EXPECT_EQ(development.value(QStringLiteral("overrides")), QStringLiteral("on"));
    EXPECT_EQ(development.value(QStringLiteral("apiHostPrimary")), QStringLiteral("127.0.0.1:9"));
    EXPECT_EQ(development.value(QStringLiteral("flavor")), QStringLiteral("develop"));
    EXPECT_EQ(development.value(QStringLiteral("devPanelDigest")), QStringLiteral("0123abcd"));
    EXPECT_EQ(development.value(QStringLiteral("timeScale")), QStringLiteral("0.25"));
}

TEST(EnvironmentOverrides, TheTestBuildItselfHonoursThem) {
    // The suites point the clients at loopback fakes through these variables.
    ASSERT_TRUE(BuildConfig::environmentOverrides());
    test::ScopedEnv host("TAVRINOR_API_HOST_PRIMARY", QStringLiteral("127.0.0.1:9"));
    EXPECT_EQ(BuildConfig::apiHostPrimary(), QStringLiteral("127.0.0.1:9"));
}
