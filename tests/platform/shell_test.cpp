/*
 * Checks that ShellOpenUrl hands a URL to QDesktopServices. A recorder object registered as the
 * http handler receives the URL in place of a browser, so the test can compare what arrived.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace {

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    std::vector<QUrl> opened;

public Q_SLOTS:
    void Open(const QUrl& url) { opened.push_back(url); }
};

TEST(ShellOpenUrl, HandsTheAddressToTheDesktop)
{
    int argc = 1;
    char name[] = "shell_test";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    UrlRecorder recorder;
    // The slot is named by string, so Q_OBJECT and the moc include at the end let Qt find Open.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "Open");

    EXPECT_TRUE(ShellOpenUrl(QStringLiteral("http://kvintor.example.org/")));

    // The handler is unset before the asserts, so a failed ASSERT cannot leave it pointing at the
    // recorder.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_EQ(recorder.opened.size(), 1u);
    EXPECT_EQ(recorder.opened[0], QUrl(QStringLiteral("http://kvintor.example.org/")));
}

} // namespace

#include "shell_test.moc"
