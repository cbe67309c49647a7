#pragma once

// A Qt application for the whole test program, and per test a fresh TApplication whose message
// boxes are recorded instead of shown.

#include "forms/forms.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <vector>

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
