#include "forms/forms.h"
#include "ui/kvintor_calculator.h"

#include <QGuiApplication>

#include <cstdlib>

int main(int, char** argv)
{
    TApplication application(argv[0]);
    Application->SetTitle(QStringLiteral("Kvintor Calculator"));
    // Lets Wayland compositors match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kvintor.Calculator"));
    // A main window that cannot be created is reported like any failure; without it there is
    // nothing to run.
    if (!Dispatch([] { Application->CreateForm(KvintorForm); }))
        return EXIT_FAILURE;
    Application->Run();
    return EXIT_SUCCESS;
}
