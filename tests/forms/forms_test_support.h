#pragma once

// A Qt application for the whole test program, and per test a fresh TApplication whose message
// boxes are recorded instead of shown.

#include "forms/forms.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

// Waits until window itself is the active window: Qt counts a transient window as active while
// its main window is (QWindow::isActive), so qWaitForWindowActive returns too early for it.
inline bool WaitUntilActiveWindow(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

class FormsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "forms-test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv); // lives as long as the test program
        }
    }

    FormsTest()
    {
        application.SetTitle("Test Title");
        application.SetMessageBoxSink(
            [this](const TMessageBoxRequest& request) { boxes.push_back(request); });
    }

    TApplication application{"forms-test"};
    std::vector<TMessageBoxRequest> boxes;
};
