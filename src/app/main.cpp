#include "forms/forms.h"
#include "ui/kvintor_calculator.h"

int main(int, char** argv)
{
    TApplication application(argv[0]);
    Application->SetTitle(QStringLiteral("Kvintor Calculator"));
    Application->CreateForm(KvintorForm);
    Application->Run();
    return 0;
}
