#include "app/program_backend.h"
#include "forms/forms.h"
#include "ui/kvintor_calculator.h"

#include <cstdlib>

int main(int, char** argv)
{
    TApplication application(CreateProgramBackend(argv[0]));
    Application->SetTitle(u"Kvintor Calculator");
    // A main window that cannot be created is reported like any failure; without it there is
    // nothing to run.
    if (!Dispatch([] { Application->CreateForm(KvintorForm); }))
        return EXIT_FAILURE;
    Application->Run();
    return EXIT_SUCCESS;
}
