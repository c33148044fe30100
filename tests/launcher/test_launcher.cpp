/*
 * Starts the RunOrvilab launcher four times at once, offscreen, each with its own arguments and
 * report file but one temporary settings folder shared by all four. After a two-second wait each
 * process must still be running, and the first line of its report must equal the expected first
 * tab title; each process is then killed.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

namespace {

// Starts RunOrvilab offscreen with its own settings folder.
std::unique_ptr<QProcess> launch(const QStringList& arguments, const QString& report, const QString& home) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", home);
    env.insert("ORVILAB_STARTUP_REPORT", report);
    p->setProcessEnvironment(env);
    // Forwarded channels send the launcher's output straight to the test's own console.
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(QStringLiteral(ORVI_BINARY_DIR "/bin/RunOrvilab"), arguments);
    return p;
}

QString readAll(const QString& path) {
    QFile f(path);
    // A missing or unreadable report gives an empty string, which splits into one element and so
    // fails the ten-line check below.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

// Each start must still be running after two seconds (no crash, no uncaught
// exception) and show its card in the language asked for.
TEST(Launcher, StartsAndStaysUp) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        QStringList arguments;
        const char* firstTab;
    } cases[] = {
        {{"/Language:English"}, "Labels by Items"},
        {{}, " מדבקות לפריטים"},
        {{"/SettingID:3", "/Language:English"}, "Labels by Items"},
        {{"/Language", "/SettingID:abc", "--bogus", "/:", "/Language:english"}, " מדבקות לפריטים"},
    };
    std::vector<std::unique_ptr<QProcess>> running;
    // All four are started before any waiting, so the single two-second sleep covers them
    // together.
    for (size_t i = 0; i < std::size(cases); ++i)
        running.push_back(
            launch(cases[i].arguments, dir.filePath(QString("report%1.txt").arg(i)), dir.path()));
    for (auto& p : running) ASSERT_TRUE(p->waitForStarted(10000));
    QThread::sleep(2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        QProcess& p = *running[i];
        EXPECT_EQ(p.state(), QProcess::Running) << "start " << i << " ended with " << p.exitCode();
        const QStringList tabs = readAll(dir.filePath(QString("report%1.txt").arg(i))).split('\n');
        ASSERT_GE(tabs.size(), 10) << "start " << i;
        EXPECT_EQ(tabs[0].toStdString(), cases[i].firstTab) << "start " << i;
        p.kill();
        p.waitForFinished(5000);
    }
}
