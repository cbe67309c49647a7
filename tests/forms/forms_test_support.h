#pragma once

// A Qt application for the whole test program, and per test a fresh TApplication on the Qt
// backend whose message boxes are recorded instead of shown.

#include "forms/controls.h"
#include "forms/extctrls.h"
#include "forms/forms.h"
#include "forms/menus.h"
#include "forms/qt/qt_backend.h"
#include "forms/qt/qt_peers.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The widgets behind the model's objects, reached from the pointers the forms hold.
inline QWidget* QtWindowOf(const TForm* form)
{
    return QtWindowOf(*form);
}
inline QWidget* QtClientAreaOf(const TForm* form)
{
    return QtClientAreaOf(*form);
}
inline QWidget* QtWidgetOf(const TControl* control)
{
    return QtWidgetOf(*control);
}
inline std::vector<QRadioButton*> QtButtonsOf(const TRadioGroup* group)
{
    return QtButtonsOf(*group);
}
inline QMenuBar* QtBarOf(const TMainMenu* menu)
{
    return QtBarOf(*menu);
}
inline QAction* QtActionOf(const TMenuItem* item)
{
    return QtActionOf(*item);
}
inline QMenu* QtSubmenuOf(const TMenuItem* item)
{
    return QtSubmenuOf(*item);
}

// The form's control whose widget holds the focus widget (a radio group's button too), or null.
inline const TControl* QtControlHolding(const TForm& form, const QWidget* focus)
{
    for (const TComponent* component : form.Components())
        if (const auto* control = dynamic_cast<const TControl*>(component))
            if (QWidget* widget = QtWidgetOf(*control);
                focus && (widget == focus || widget->isAncestorOf(focus)))
                return control;
    return nullptr;
}

// Waits until window itself is the active window: Qt counts a transient window as active while
// its main window is (QWindow::isActive), so qWaitForWindowActive returns too early for it.
inline bool WaitUntilActiveWindow(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// A Qt application for the whole test program, made by the first test that needs one.
inline void EnsureQtApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "forms-test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv); // lives as long as the test program
    }
}

// Reads the message box that the call made next shows (null if none is shown), then closes it
// whatever the reading finds: a failed ASSERT returns from read, and the box's own event loop
// would then wait for ever.
inline void ReadTheNextMessageBox(std::function<void(QMessageBox*)> read)
{
    QTimer::singleShot(0, [read = std::move(read)] {
        const auto closeBoxes = qScopeGuard([] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                    box->done(0);
        });
        read(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
    });
}

class FormsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }

    FormsTest()
    {
        application.SetTitle(u"Test Title");
        application.SetMessageBoxSink(
            [this](const TMessageBoxRequest& request) { boxes.push_back(request); });
    }

    TApplication application{CreateQtBackend("forms-test")};
    std::vector<TMessageBoxRequest> boxes;
};
