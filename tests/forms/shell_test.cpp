/*
 * Tests that ShellOpenUrl hands an http address to the desktop services: a recorder registered as
 * the http handler must receive that address exactly once, and the call must report success.
 */
#include "forms_test_support.h"
#include "url_recorder.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <vector>

namespace {

class ShellOpenUrlTest : public FormsTest
{
};

TEST_F(ShellOpenUrlTest, HandsTheAddressToTheDesktop)
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "Open");

    EXPECT_TRUE(ShellOpenUrl(u"http://kvintor.example.org/"));

    // The handler is removed before the assertions, because a failing ASSERT_EQ returns at once
    // and would leave the recorder registered.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_EQ(recorder.opened.size(), 1u);
    EXPECT_EQ(recorder.opened[0], QUrl(QStringLiteral("http://kvintor.example.org/")));
}

} // namespace
