// Start-up benchmark: the program and a baseline (a minimal Qt Quick window),
// five runs each, alternating, in the display this runner was started on (run
// it under one xvfb-run). Every run starts in a fresh home (fresh data
// directory), without a keychain service, with the API hosts on a loopback
// port nobody listens on. Measured from the process start to its "First frame"
// line on standard error, then the resident memory after 3 s idle.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/startup/startup_bench [--runs N]
//       [--program build/bin/universal_app_tavrinor] [--baseline build/bench/startup/startup_baseline]
//       [--env NAME=VALUE ...]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// One measured start of a program.
struct Run {
    double firstFrameMs = 0;
    double idleRssMb = 0;
    // Filled only when the line reads "First frame N ms after process start"; the baseline prints
    // a bare "First frame", so it stays empty for it.
    std::optional<double> ownFirstFrameMs;  // as the program logged it
};

// Port 0 lets the system pick a free port; the server closes it when it goes out of scope, so
// connections to it are refused.
quint16 unusedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();  // released again: nobody listens there
}

// VmRSS is given in kB and divided by 1024, so 51200 kB reads as 50.0. It returns -1 when the file
// cannot be opened or has no such line.
double residentMb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    const auto match = rss.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : -1;
}

std::optional<Run> measure(const QString &program, const QStringList &extraEnvironment) {
    // Deleted with its contents when measure returns, so the next run starts from an empty home.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
    // No keychain service: a session bus address that cannot connect (an unset
    // one would make libdbus launch a bus on the X display).
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
    // Split at the first '=' only: "A=b=c" sets A to "b=c", and a setting without '=' sets its
    // name to an empty value.
    for (const QString &setting : extraEnvironment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    const QString host = QStringLiteral("127.0.0.1:%1").arg(unusedPort());
    for (const char *name : {"TAVRINOR_API_HOST_PRIMARY", "TAVRINOR_API_HOST_FALLBACK", "TAVRINOR_API_HOST_DEVELOP"})
        env.insert(QString::fromLatin1(name), host);

    QProcess process;
    process.setProcessEnvironment(env);
    // Merged so the "First frame" line written to standard error arrives through the same readLine
    // calls.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    std::optional<double> firstFrame;
    std::optional<double> ownFirstFrame;
    QElapsedTimer clock;
    static const QRegularExpression own(QStringLiteral("First frame (\\d+) ms after process start"));
    // Reads only whole lines; a partial line waits for its newline in the next readyRead. Only the
    // first matching line is timed, and later lines are drained and ignored.
    QObject::connect(&process, &QProcess::readyRead, &loop, [&] {
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine());
            if (firstFrame || !line.contains(QStringLiteral("First frame"))) continue;
            // The clock starts before process.start, so the figure includes launching the process.
            firstFrame = clock.nsecsElapsed() / 1e6;
            if (const auto match = own.match(line); match.hasMatch()) ownFirstFrame = match.captured(1).toDouble();
            loop.quit();
        }
    });
    // Ends the wait at once when the program exits or crashes, instead of waiting out the 30 s
    // cap.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30'000, &loop, &QEventLoop::quit);
    clock.start();
    process.start(program, {});
    loop.exec();
    // A process that printed its frame but has already exited counts as a failure too, since its
    // idle memory cannot be read.
    if (!firstFrame || process.state() != QProcess::Running) {
        std::fprintf(stderr, "startup_bench: %s showed no first frame:\n%s\n", qPrintable(program),
                     process.readAll().constData());
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    // Reuses the same loop for a 3 s idle wait before the memory is read.
    QTimer::singleShot(3'000, &loop, &QEventLoop::quit);
    loop.exec();
    Run run{*firstFrame, residentMb(process.processId()), ownFirstFrame};
    process.kill();
    process.waitForFinished();
    return run;
}

// Sorts a copy; an even count averages the middle two, so {1, 3, 5, 7} gives 4.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The pointer to member selects which figure of every run is gathered, so one function serves both
// time and memory.
double median(const std::vector<Run> &runs, double Run::*field) {
    std::vector<double> values;
    for (const Run &run : runs) values.push_back(run.*field);
    return median(values);
}

void report(const char *name, const std::vector<Run> &runs) {
    QString each;
    std::vector<double> own;
    for (const Run &run : runs) {
        // Each run appears as "ms/MB", for example " 812/143.2".
        each += QStringLiteral(" %1/%2").arg(run.firstFrameMs, 0, 'f', 0).arg(run.idleRssMb, 0, 'f', 1);
        if (run.ownFirstFrameMs) own.push_back(*run.ownFirstFrameMs);
    }
    std::printf("%-9s first frame median %6.0f ms   idle RSS median %6.1f MB   (runs ms/MB:%s)\n", name,
                median(runs, &Run::firstFrameMs), median(runs, &Run::idleRssMb), qPrintable(each));
    // Printed only when some run logged its own time, so never for the baseline.
    if (!own.empty()) std::printf("%-9s first frame as the program logged it, median %6.0f ms\n", name, median(own));
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    QCommandLineParser parser;
    parser.addOption(
        {QStringLiteral("runs"), QStringLiteral("Runs of each program."), QStringLiteral("N"), QStringLiteral("5")});
    // The default path goes two levels up from this runner's folder and into bin.
    parser.addOption({QStringLiteral("program"), QStringLiteral("The program."), QStringLiteral("PATH"),
                      dir + QStringLiteral("/../../bin/universal_app_tavrinor")});
    parser.addOption({QStringLiteral("baseline"), QStringLiteral("The baseline."), QStringLiteral("PATH"),
                      dir + QStringLiteral("/startup_baseline")});
    parser.addOption({QStringLiteral("env"),
                      QStringLiteral("NAME=VALUE for both programs, e.g. QT_QUICK_BACKEND=software (repeatable)."),
                      QStringLiteral("SETTING")});
    parser.process(app);
    // Without an X display neither program can show a window, so no first frame could ever be
    // seen; the exit code 2 tells this apart from a failed run.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "startup_bench: no display; run it under xvfb-run\n");
        return 2;
    }
    const int count = parser.value(QStringLiteral("runs")).toInt();
    std::vector<Run> program, baseline;
    // Each round runs the program and then the baseline, so any slow drift of the machine during
    // the session falls on both alike.
    for (int i = 0; i < count; ++i) {
        for (auto [path, runs] : {std::pair{parser.value(QStringLiteral("program")), &program},
                                  std::pair{parser.value(QStringLiteral("baseline")), &baseline}}) {
            const auto run = measure(path, parser.values(QStringLiteral("env")));
            // One failed run ends the whole benchmark with code 1, before anything is reported.
            if (!run) return 1;
            runs->push_back(*run);
        }
    }
    report("program", program);
    report("baseline", baseline);
    // Ratios of medians: a program median of 900 ms against 300 ms for the baseline prints 3.00.
    std::printf("ratio     first frame %.2f x baseline, idle RSS %.2f x baseline\n",
                median(program, &Run::firstFrameMs) / median(baseline, &Run::firstFrameMs),
                median(program, &Run::idleRssMb) / median(baseline, &Run::idleRssMb));
    return 0;
}
